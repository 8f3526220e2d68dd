// The framework's transaction helper, seen from a second workstation.
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/Transacao.h"
#include "framework/tests/FrameworkTest.h"
#include "platform/db/Query.h"

namespace {

using Transacao = FrameworkTest;

// Each case runs fw::EmTransacao on the fixture's database and checks whether the exception got
// out, whether a transaction is still open, and how many rows a second session can read. That
// session sees committed rows only, so its count tells a commit from an insert that is merely
// pending.
TEST_F(Transacao, CommitsAndRollsBackOnlyWhatItOwnsUnlessItSettlesTheOpenOne) {
    using fw::TransacaoAberta;
    conn->exec("CREATE TABLE MERIX_VEN.TESTE_TRANSACAO (CODIGO NUMBER(5) NOT NULL)");
    conn->exec("CREATE USER CONFERENTE IDENTIFIED BY conf_1");
    conn->exec("GRANT MERIX_USER TO CONFERENTE");
    conn->exec("GRANT SELECT ON MERIX_VEN.TESTE_TRANSACAO TO CONFERENTE");
    // Opened after CREATE USER and the grants, because this logon needs the account and its SELECT
    // needs the table privilege.
    auto outra = erpdb::open(path(), "CONFERENTE", "conf_1");
    auto visiveis = [&] {
        auto c = outra->execute("SELECT COUNT(*) FROM MERIX_VEN.TESTE_TRANSACAO");
        return c->next() ? c->value(0).asString() : std::string("?");
    };
    struct Caso {
        const char* nome;
        bool abertaAntes;
        TransacaoAberta modo;
        bool falha;
        const char* visiveis;  // rows the other workstation sees afterwards
        bool abertaDepois;
    };
    const Caso casos[] = {
        {"own, done", false, TransacaoAberta::DoDono, false, "1", false},
        {"own, failed", false, TransacaoAberta::DoDono, true, "0", false},
        {"caller's, done", true, TransacaoAberta::DoDono, false, "0", true},
        {"caller's, failed: the caller rolls back", true, TransacaoAberta::DoDono, true, "0", true},
        {"settled here, done", true, TransacaoAberta::Encerrada, false, "1", false},
        {"settled here, failed", true, TransacaoAberta::Encerrada, true, "0", false},
    };
    db::Database& banco = dm->Database1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // With the caller's transaction open and DoDono, a finished insert stays pending: the
        // other session reads 0 and InTransaction() stays true. The same start with Encerrada
        // commits, giving 1 and false.
        if (c.abertaAntes) banco.StartTransaction();
        bool propagou = false;
        try {
            fw::EmTransacao(
                banco,
                [&] {
                    db::Query q("Data_Base");
                    q.SQL.Add("INSERT INTO MERIX_VEN.TESTE_TRANSACAO (CODIGO) VALUES (1)");
                    q.ExecSQL();
                    if (c.falha) throw std::runtime_error("falhou");
                },
                c.modo);
        } catch (const std::runtime_error&) {
            propagou = true;
        }
        EXPECT_EQ(propagou, c.falha);
        EXPECT_EQ(banco.InTransaction(), c.abertaDepois);
        EXPECT_EQ(visiveis(), c.visiveis);
        // Ends the caller's transaction where a case leaves it open; otherwise the next case would
        // start inside it.
        if (banco.InTransaction()) banco.Rollback();
        conn->exec("DELETE FROM MERIX_VEN.TESTE_TRANSACAO");
    }
}

}  // namespace
