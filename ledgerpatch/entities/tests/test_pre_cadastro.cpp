// The pre-registration review: who sees which pending rows, the cancellation reason, and the
// confirmation into an entity.
#include <gtest/gtest.h>

#include <QApplication>

#include "ledgerpatch/entities/tests/EntidadesFixture.h"
#include "ledgerpatch/entities/U_ConsultaPreCadastroEntidade.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/entities/U_PreCadastroEntidadeMotivoCancelamento.h"

namespace {

// Adds to the entity fixture a reader for the review list, used by the tests to compare which
// pending rows a user sees.
class PreCadastro : public EntidadesBase {
protected:
    // Returns the keys in list order, so an expected value such as {1, 3} also fixes the sorting.
    // It rewinds first and leaves the query at its end, so a test that needs a current row has to
    // call Locate again.
    static std::vector<int64_t> ids(db::Query& q) {
        std::vector<int64_t> r;
        for (q.First(); !q.Eof(); q.Next()) r.push_back(q.FieldByName("ID_ENTIDADE_PRE_CADASTRO").AsInteger());
        return r;
    }
};

// A review window that is already searched: shown, given its pending events, then filled through
// the window's own search. The window is a member by value and ends with the struct, so every test
// block works on a list of its own.
struct Revisao {
    Revisao() {
        w.Show();
        QApplication::processEvents();
        w.B_LocalizaClick();
    }
    TF_ConsultaPreCadastroEntidade w;
};

// Ana gets all three pending rows, Bruno 1 and 2, and Carla an empty list, not an error.
TEST_F(PreCadastro, PendingRowsOfTheUserOrAllWithTheRight) {
    for (auto [u, esperado] : {std::pair{kAna, std::vector<int64_t>{1, 2, 3}}, std::pair{kBruno, std::vector<int64_t>{1, 2}},
                               std::pair{kCarla, std::vector<int64_t>{}}}) {
        SCOPED_TRACE(u.nome);
        // The user must be connected before the window is built, because the rows listed depend on
        // who is connected.
        entra(u);
        Revisao r;
        EXPECT_EQ(ids(r.w.MainTable), esperado);
    }
    entra(kAna);
    Revisao r;
    ASSERT_TRUE(r.w.MainTable.Locate("ID_ENTIDADE_PRE_CADASTRO", db::Value(int64_t(3))));
    EXPECT_EQ(r.w.MainTable.FieldByName("DESCRICAO_REPRESENTANTE").AsString(), "");  // no agent: empty, not "-"
    ASSERT_TRUE(r.w.MainTable.Locate("ID_ENTIDADE_PRE_CADASTRO", db::Value(int64_t(1))));
    EXPECT_EQ(r.w.MainTable.FieldByName("DESCRICAO_REPRESENTANTE").AsString(), "7-CARLOS VENDAS");
    // 18 characters are a formatted CNPJ: 14 digits, two dots, a slash and a hyphen. A formatted
    // CPF would have 14.
    EXPECT_EQ(r.w.MainTable.FieldByName("CPF_CNPJ_FORMATADO").AsString().size(), 18u);

    // A search by the agent column, the value bound.
    r.w.cmbCampo->setItemIndex(6);
    r.w.cmbOperador->setItemIndex(0);
    // The agent is stored as "CARLOS VENDAS", so the lower-case text also checks that case does
    // not matter. Row 3 has no agent and drops out.
    r.w.edtConteudo->setText("carlos");
    r.w.B_LocalizaClick();
    EXPECT_EQ(ids(r.w.MainTable), (std::vector<int64_t>{1, 2}));
}

// The limit is tested on both sides, 9 characters refused and 10 accepted, and surrounding blanks
// do not count: three spaces are an empty reason, while "  DEZ LETRAS  " holds exactly 10
// characters once trimmed.
TEST_F(PreCadastro, CancellationReasonNeedsTenCharacters) {
    TF_PreCadastroEntidadeMotivoCancelamento d;
    struct Caso {
        const char* motivo;
        const char* mensagem;  // nullptr: accepted
    };
    for (const Caso& c : {Caso{"   ", "ATENÇÃO! O Motivo de Cancelamento deve ser preenchido. Por favor verifique."},
                          Caso{"  DEZ LETRAS  ", nullptr}, Caso{"123456789", "ATENÇÃO! O Motivo de Cancelamento deve "
                                                                         "conter no mínimo 10 (dez) caracteres. Por "
                                                                         "favor verifique."},
                          Caso{"1234567890", nullptr}}) {
        SCOPED_TRACE(c.motivo);
        d.mmMotivoCancelamento->setText(c.motivo);
        // Done in each pass, so that neither a message nor an unused answer of one case reaches
        // the next.
        ui::Messages::script();  // fresh queues and log
        // Queued before the call because an accepted reason leads to a confirmation question.
        ui::Messages::answer(ui::mrOk);
        const bool aceito = ui::dispatch([&] { d.ConfirmaMotivoCancelamento(); });
        if (c.mensagem) {
            EXPECT_FALSE(aceito);
            EXPECT_EQ(ultimaMensagem(), c.mensagem);
        } else {
            EXPECT_TRUE(aceito);
            EXPECT_EQ(ultimaMensagem(), "Deseja Confirmar o cancelamento do Pré Cadastro de Cliente?");
        }
    }
    // The handler receives the character by reference and replaces it: 'a' comes back as 'A',
    // while the ç is left as typed.
    QChar a('a'), acento(QChar(0xe7));  // ç
    d.mmMotivoCancelamento->OnKeyPress(a);
    d.mmMotivoCancelamento->OnKeyPress(acento);
    EXPECT_EQ(a, QChar('A'));
    EXPECT_EQ(acento, QChar(0xe7));
}

TEST_F(PreCadastro, CancelledRowLeavesTheListWithReasonAndTime) {
    Revisao r;
    ASSERT_TRUE(r.w.MainTable.Locate("ID_ENTIDADE_PRE_CADASTRO", db::Value(int64_t(2))));
    // The watch must stand before the click, since the click stays inside the modal reason window
    // until something closes it. The answer in turn is queued before B_Confirmar asks its
    // question.
    modal::Watch m([](QWidget* janela) {
        auto* d = qobject_cast<TF_PreCadastroEntidadeMotivoCancelamento*>(janela);
        ASSERT_NE(d, nullptr);
        d->mmMotivoCancelamento->setText("CLIENTE DESISTIU DA COMPRA");
        ui::Messages::answer(ui::mrOk);
        d->B_Confirmar->Click();
    });
    ui::dispatch([&] { r.w.B_CancelarClick(); });
    // No new search is made here: the cancellation itself has to refresh the list.
    EXPECT_EQ(ids(r.w.MainTable), (std::vector<int64_t>{1, 3}));
    EXPECT_EQ(valor("SELECT SITUACAO || ' ' || MOTIVO_CANCELAMENTO FROM MERIX_VEN.ENTIDADE_PRE_CADASTRO "
                    "WHERE ID_ENTIDADE_PRE_CADASTRO = 2"),
              "C CLIENTE DESISTIU DA COMPRA");
    // Only the presence of a time is checked, as its value depends on when the test runs.
    EXPECT_NE(valor("SELECT DATA_CANCELAMENTO FROM MERIX_VEN.ENTIDADE_PRE_CADASTRO WHERE ID_ENTIDADE_PRE_CADASTRO = 2"),
              "<null>");
}

TEST_F(PreCadastro, ConfirmationMakesAClientEntityAndOpensIt) {
    Revisao r;
    ASSERT_TRUE(r.w.MainTable.Locate("ID_ENTIDADE_PRE_CADASTRO", db::Value(int64_t(3))));
    // Filled inside the watch while the detail window is up; it stays empty if no detail opens,
    // and the comparison after the click then fails.
    std::string aberta;
    modal::Watch m([&aberta](QWidget* janela) {
        auto* d = qobject_cast<TF_Entidade2_Detalhe*>(janela);
        ASSERT_NE(d, nullptr);
        // Name, situation and the client kind in one string, the last as 0 or 1, so "EMPORIO DO
        // SUL LTDA|A|1" is an active entity that is a client.
        aberta = d->qryEntidade.FieldByName("NOME").AsString() + "|" + d->situacao + "|" +
                 std::to_string(d->PossuiTipo(TF_Entidade2_Detalhe::Cliente));
        d->Close();
    });
    ui::dispatch([&] { r.w.B_EfetivarClick(); });
    EXPECT_EQ(aberta, "EMPORIO DO SUL LTDA|A|1");
    // The confirmed row keeps the key of the entity made from it, and that key leads to the entity
    // and client rows checked next.
    const std::string id = valor("SELECT ID_ENTIDADE FROM MERIX_VEN.ENTIDADE_PRE_CADASTRO WHERE ID_ENTIDADE_PRE_CADASTRO = 3");
    EXPECT_EQ(valor("SELECT CPF_CNPJ FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = " + id), "25.836.914/0001-18");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_FIN.CLIENTE WHERE ID_ENTIDADE = " + id), "1");
    EXPECT_EQ(ids(r.w.MainTable), (std::vector<int64_t>{1, 2}));

    // Nothing to confirm: the failure message.
    entra(kCarla);
    // Carla's list is empty, so the confirmation has no current row to work on.
    Revisao vazia;
    vazia.w.B_EfetivarClick();
    // rfind from position 0 is a starts-with test; the detail after the line break is not
    // compared.
    EXPECT_EQ(ultimaMensagem().rfind("Falha ao efetivar Pré Cadastro de Cliente.\r", 0), 0u);
}

}  // namespace
