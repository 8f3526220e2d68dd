// Two workstations give one entity the same kind at once: the supplier and the carrier windows
// each look for the kind's relation and add it when missing. When the other workstation's
// relation is committed between the look-up and the insert, the unique key refuses the second
// one: the save goes through and the entity keeps one relation.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>

#include "erpdb/Erpdb.h"
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor.h"
#include "ledgerpatch/carriers/tests/TransportadoraFixture.h"

namespace {

class RelacaoConcorrente : public TransportadoraBase {};

// The look-up as it read before the other workstation's relation was committed.
void ConsultaAntesDaOutra(db::Query& q) {
    q.Close();
    q.SQL.Clear();
    q.SQL.Add(
        "SELECT ID_RELACIONAMENTO_ENTIDADE FROM MERIX_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = :ID_ENTIDADE "
        "AND ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE AND 1 = 0");
}

TEST_F(RelacaoConcorrente, TheRelationAddedMeanwhileAtAnotherWorkstationCountsAsPresent) {
    struct Caso {
        const char* janela;
        double entidade;
        int tipo;
        const char* linha;  // the row the save writes, counted by the other workstation
        // Opens the window, makes its look-up blind to the other relation, starts the new row
        // and saves; true when the save went through.
        std::function<bool()> grava;
    };
    const Caso casos[] = {
        {"fornecedor", 1001, 3, "SELECT COUNT(*) FROM MERIX_MAT.FORNECEDOR WHERE ID_ENTIDADE = 1001",
         [] {
             Detalhe e(1001, false);
             auto* w = new TF_Entidade2_Fornecedor();
             w->Show();
             QApplication::processEvents();
             ConsultaAntesDaOutra(w->qryRelacEntidade);
             w->PoeEmEdicao();
             bool ok = false;
             try {
                 ok = w->GravaFornecedor();
             } catch (...) {
             }
             if (w->EditandoFornecedor()) w->qryFornecedor.Cancel();
             w->qryFornecedor.CancelUpdates();
             w->Free();
             return ok;
         }},
        {"transportadora", 1010, 4, "SELECT COUNT(*) FROM MERIX_VEN.TRANSPORTADORA WHERE ID_ENTIDADE = 1010",
         [] {
             JanelaTransportadora j(1010);
             ConsultaAntesDaOutra(j.t->qryRelacEntidade);
             j.edita();
             try {
                 return j.grava();
             } catch (...) {
                 return false;
             }
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.janela);
        auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
        const std::string id = std::to_string(int(c.entidade)), tipo = std::to_string(c.tipo);
        outra->exec("DELETE FROM MERIX_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = " + id + " AND ID_TIPO_ENTIDADE = " +
                    tipo);
        outra->exec("INSERT INTO MERIX_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, "
                    "ID_TIPO_ENTIDADE) VALUES (MERIX_VEN.SQ_RELACIONAMENTO_ENTIDADE.NEXTVAL, " + id + ", " + tipo + ")");
        EXPECT_TRUE(c.grava());
        auto conta = [&](const std::string& sql) {
            auto cur = outra->execute(sql);
            cur->next();
            return cur->value(0).asInt();
        };
        EXPECT_EQ(conta(c.linha), 1) << "the row written";
        EXPECT_EQ(conta("SELECT COUNT(*) FROM MERIX_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = " + id +
                        " AND ID_TIPO_ENTIDADE = " + tipo),
                  1);
    }
}

}  // namespace
