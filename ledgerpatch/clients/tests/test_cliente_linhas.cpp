// The client's product lines: the list with the SIF establishments refused for each line, the
// line dialog with its search, its unknown-line refusal and its SIF rows, each change as a second
// workstation reads it.
#include <QApplication>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/C_PesquisaGlobal5.h"
#include "framework/PaginasSobDemanda.h"
#include "framework/tests/ModalHelpers.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "ledgerpatch/clients/U_Entidade2_ClienteLinha.h"
#include "ledgerpatch/clients/tests/ClienteFixture.h"

namespace {

using L = TF_Entidade2_ClienteLinha;

// The fixture opens the client window, drives the line search and counts stored SIF rows over a
// second connection, so the tests compare what the window shows with what was really written. In
// the tests, a button of the client window opens the line dialog, the dialog edits the line, and
// its SIF rows live in the client window's own Q_RestricaoSIFCliente. Dialog steps therefore
// switch between `d` and `c`, and the list is checked again once the dialog has closed.
class ClienteLinhas : public ClienteBase {
protected:
    // The client window of entity 1005 (client 601, line 101 refusing SIF 1234 and 4321).
    void comCliente(const std::function<void(TF_Entidade2_Cliente&)>& age) {
        // The window's pages made, as the clerk's opening each would (their lists read then).
        EXPECT_TRUE(ClienteBase::comCliente(1005, [&](TF_Entidade2_Cliente& c) {
            fw::ConstroiPaginas(&c);
            age(c);
        }));
    }
    // The line search of `d`: the codes it offers; the row `escolha` is chosen.
    static std::vector<std::string> pesquisaLinha(L& d, int escolha) {
        std::vector<std::string> oferecidas;
        // Set up before the click, because the search is modal: the lambda runs while Click()
        // below is still waiting for the window to close.
        modal::Watch w([&](QWidget* janela) {
            auto* s = qobject_cast<TF_PesquisaGlobal5*>(janela);
            ASSERT_NE(s, nullptr);
            // The loop leaves the cursor past the last row, so Locate has to come after it to put
            // the chosen line under B_OK.
            for (s->Query.First(); !s->Query.Eof(); s->Query.Next()) oferecidas.push_back(s->Query.Fields(0).AsString());
            ASSERT_TRUE(s->Query.Locate("Linha", db::Value(escolha)));
            s->B_OK->Click();
        });
        d.psqLinha->Click();
        EXPECT_TRUE(w.fired());
        return oferecidas;
    }
    std::string sifsNaOutra(int linha) {
        return naOutra("SELECT COUNT(*) FROM MERIX_VEN.RESTRICAO_SIF_CLIENTE R JOIN MERIX_VEN.LINHA_CLIENTE LC ON "
                       "LC.ID_LINHA_CLIENTE = R.ID_LINHA_CLIENTE WHERE LC.CODIGO_CLIENTE = 601 AND LC.SEQUENCIAL_LINHA = " +
                       std::to_string(linha));
    }
};

}  // namespace

TEST_F(ClienteLinhas, ANewLineStoresTheClientThenItselfBeforeItsFirstSif) {
    comCliente([&](TF_Entidade2_Cliente& c) {
        ASSERT_EQ(c.Q_Cliente_Linha.RecordCount(), 1);
        EXPECT_EQ(c.Q_Cliente_Linha.FieldByName("CODIGO_LINHA").AsString(), "101");
        EXPECT_EQ(c.Q_Cliente_Linha.FieldByName("SIF_BLOQUEADO").AsString(), "1234, 4321");
        // The demo row lacks what the client's save asks for.
        f(c, "CODIGO_SITUACAO").AsInteger(1);
        f(c, "CEP_COBRANCA").AsString("90010-150");
        // An edit left unsaved in the window, used as a marker: the second connection can read it
        // only if something saved the client.
        f(c, "CONTATO").AsString("CONTATO ANTES DA LINHA");
        naJanela<L>([&] { c.B_Adiciona_linha->Click(); },
                    [&](L& d) {
                        // Read before anything is done in the dialog, so the client was already
                        // saved and committed when "Adiciona" brought the dialog up.
                        EXPECT_EQ(naOutra("SELECT CONTATO FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = 601"),
                                  "CONTATO ANTES DA LINHA");
                        const auto oferecidas = pesquisaLinha(d, 102);
                        EXPECT_EQ(std::count(oferecidas.begin(), oferecidas.end(), "101"), 0);  // the client has it
                        EXPECT_EQ(std::count(oferecidas.begin(), oferecidas.end(), "102"), 1);
                        EXPECT_EQ(d.Dados()->FieldByName("DESCRICAO").AsString(), "DIANTEIRO");
                        d.Dados()->FieldByName("LIMITE_DATA_PRODUCAO").AsInteger(15);
                        EXPECT_EQ(sifsNaOutra(102), "0");
                        // A SIF row points to its line through ID_LINHA_CLIENTE, so the line has
                        // to be stored first. This click does that, which is why the 15 days typed
                        // above can be read outside before B_Grava is pressed.
                        d.b_addRestricao->Click();
                        EXPECT_EQ(naOutra("SELECT LIMITE_DATA_PRODUCAO FROM MERIX_VEN.LINHA_CLIENTE WHERE "
                                          "CODIGO_CLIENTE = 601 AND SEQUENCIAL_LINHA = 102"),
                                  "15");
                        // The same click leaves the SIF query on a new row. The test stops here
                        // otherwise, since the field below could not be filled in.
                        ASSERT_EQ(c.Q_RestricaoSIFCliente.State(), db::dsInsert);
                        c.Q_RestricaoSIFCliente.FieldByName("CODIGO_SIF").AsString("777");
                        c.Q_RestricaoSIFCliente.Post();
                        EXPECT_EQ(sifsNaOutra(102), "1");
                        d.B_Grava->Click();
                        EXPECT_FALSE(d.isVisible());
                    });
        // The list is read again, the refused SIFs with it.
        ASSERT_EQ(c.Q_Cliente_Linha.RecordCount(), 2);
        ASSERT_TRUE(c.Q_Cliente_Linha.Locate("CODIGO_LINHA", db::Value(102)));
        EXPECT_EQ(c.Q_Cliente_Linha.FieldByName("SIF_BLOQUEADO").AsString(), "777");
    });
    EXPECT_EQ(naOutra("SELECT COUNT(*) FROM MERIX_VEN.LINHA_CLIENTE WHERE CODIGO_CLIENTE = 601"), "2");
}

TEST_F(ClienteLinhas, SifRowsMustHoldAWholeNumberAndAreDeletedWithoutAQuestion) {
    comCliente([&](TF_Entidade2_Cliente& c) {
        naJanela<L>([&] { c.b_modifica_linha->Click(); },
                    [&](L& d) {
                        ASSERT_EQ(c.Q_RestricaoSIFCliente.RecordCount(), 2);  // opened for the line by the show
                        // An empty code has its own message. "-5" is a whole number to a parser
                        // but gets the same refusal as "12A", so a check that only tries to
                        // convert the text would not be enough.
                        const struct {
                            const char* sif;
                            const char* mensagem;
                        } recusados[] = {{"", "Atenção! É necessário informar o Código SIF."},
                                         {"12A", "Atenção! O Código SIF deve ser um número inteiro."},
                                         {"-5", "Atenção! O Código SIF deve ser um número inteiro."}};
                        for (const auto& r : recusados) {
                            SCOPED_TRACE(r.sif);
                            d.b_addRestricao->Click();
                            c.Q_RestricaoSIFCliente.FieldByName("CODIGO_SIF").AsString(r.sif);
                            ui::Messages::clearLog();
                            EXPECT_ANY_THROW(c.Q_RestricaoSIFCliente.Post());
                            EXPECT_EQ(ultimaMensagem(), r.mensagem);
                            // The refused Post leaves the new row pending. Cancel drops it, so the
                            // next case starts from the two stored rows.
                            c.Q_RestricaoSIFCliente.Cancel();
                            EXPECT_EQ(sifsNaOutra(101), "2");
                        }
                        // A typed change of a stored SIF is written at once.
                        c.Q_RestricaoSIFCliente.First();
                        // The cursor is on the first row, which the query below expects to be ID
                        // 1; a different list order would break that check.
                        c.Q_RestricaoSIFCliente.Edit();
                        c.Q_RestricaoSIFCliente.FieldByName("CODIGO_SIF").AsString("1235");
                        c.Q_RestricaoSIFCliente.Post();
                        EXPECT_EQ(naOutra("SELECT CODIGO_SIF FROM MERIX_VEN.RESTRICAO_SIF_CLIENTE WHERE "
                                          "ID_RESTRICAO_SIF_CLIENTE = 1"),
                                  "1235");
                        ui::Messages::clearLog();
                        // Two clicks for the two stored rows. The log is read only after both, so
                        // a question asked by either one would show up; the third click meets an
                        // empty list and gets the warning.
                        d.b_ExcluiRestricao->Click();
                        d.b_ExcluiRestricao->Click();
                        EXPECT_TRUE(ui::Messages::log().empty());
                        EXPECT_EQ(sifsNaOutra(101), "0");
                        d.b_ExcluiRestricao->Click();
                        EXPECT_EQ(ultimaMensagem(), "Não existe nenhum registro para ser excluído!");
                        d.B_Grava->Click();
                    });
        ASSERT_EQ(c.Q_Cliente_Linha.RecordCount(), 1);
        // With no SIF left the column is null, not an empty text or a stray separator.
        EXPECT_TRUE(c.Q_Cliente_Linha.FieldByName("SIF_BLOQUEADO").IsNull());
    });
}

TEST_F(ClienteLinhas, AnUnknownLineIsRefusedAndADeletedLineTakesItsSifs) {
    comCliente([&](TF_Entidade2_Cliente& c) {
        naJanela<L>([&] { c.b_modifica_linha->Click(); },
                    [&](L& d) {
                        d.Dados()->Edit();
                        d.Dados()->FieldByName("CODIGO_LINHA").AsInteger(999);
                        ui::Messages::clearLog();
                        // The exit handler is called directly, as if the clerk left the field. It
                        // throws for code 999 and leaves SEQUENCIAL_LINHA at 101, so the refused
                        // code never replaces the line's key.
                        EXPECT_ANY_THROW(d.dbCodigoLinhaExit());
                        EXPECT_EQ(ultimaMensagem(), "Linha não cadastrada!");
                        EXPECT_EQ(d.Dados()->FieldByName("SEQUENCIAL_LINHA").AsString(), "101");  // kept
                        // An emptied code empties the line.
                        d.Dados()->FieldByName("CODIGO_LINHA").Clear();
                        d.dbCodigoLinhaExit();
                        EXPECT_TRUE(d.Dados()->FieldByName("SEQUENCIAL_LINHA").IsNull());
                        d.Dados()->FieldByName("CODIGO_LINHA").AsInteger(101);
                        // Looks the line up again from its code. Without this the row would go to
                        // B_Grava with the null key left by the emptied code, and the "45/101"
                        // below would not hold.
                        d.dbCodigoLinhaExit();
                        d.Dados()->FieldByName("LIMITE_DATA_PRODUCAO").AsInteger(45);
                        d.B_Grava->Click();
                        EXPECT_FALSE(d.isVisible());
                    });
        EXPECT_EQ(naOutra("SELECT LIMITE_DATA_PRODUCAO || '/' || SEQUENCIAL_LINHA FROM MERIX_VEN.LINHA_CLIENTE WHERE "
                          "ID_LINHA_CLIENTE = 1"),
                  "45/101");
        // The answer is queued before the click because the question is asked during it. "Não"
        // must leave the row, then "Sim" removes it.
        ui::Messages::answer(ui::IDNO);
        c.B_Exclui_Linha->Click();
        EXPECT_EQ(naOutra("SELECT COUNT(*) FROM MERIX_VEN.LINHA_CLIENTE WHERE CODIGO_CLIENTE = 601"), "1");
        ui::Messages::answer(ui::IDYES);
        c.B_Exclui_Linha->Click();
        EXPECT_EQ(naOutra("SELECT COUNT(*) FROM MERIX_VEN.LINHA_CLIENTE WHERE CODIGO_CLIENTE = 601"), "0");
        // Counted by the line's ID without sifsNaOutra, whose join would report "0" for orphaned
        // SIF rows too once the line is gone.
        EXPECT_EQ(naOutra("SELECT COUNT(*) FROM MERIX_VEN.RESTRICAO_SIF_CLIENTE WHERE ID_LINHA_CLIENTE = 1"), "0");
    });
}

TEST_F(ClienteLinhas, ALineAnotherClerkChangedMeanwhileIsNotOverwritten) {
    comCliente([&](TF_Entidade2_Cliente& c) {
        auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
        // Runs after the window has read its list and before the dialog opens, so the dialog
        // starts from the old number of days while the table already holds 99.
        outra->exec("UPDATE MERIX_VEN.LINHA_CLIENTE SET LIMITE_DATA_PRODUCAO = 99 WHERE ID_LINHA_CLIENTE = 1");
        naJanela<L>([&] { c.b_modifica_linha->Click(); },
                    [&](L& d) {
                        d.Dados()->FieldByName("LIMITE_DATA_PRODUCAO").AsInteger(45);
                        try {
                            // Called directly rather than through B_Grava, so that the exception
                            // reaches this catch and its text can be checked. If nothing is
                            // thrown, ADD_FAILURE records it without leaving the lambda, and the
                            // answer for the close question is still queued.
                            d.Grava();
                            ADD_FAILURE() << "the other clerk's change was overwritten";
                        } catch (const std::exception& e) {
                            EXPECT_NE(std::string(e.what()).find("alterado por outro usuário"), std::string::npos)
                                << e.what();
                        }
                        ui::Messages::answer(ui::IDNO);  // the close question: not saved
                    });
        EXPECT_EQ(naOutra("SELECT LIMITE_DATA_PRODUCAO FROM MERIX_VEN.LINHA_CLIENTE WHERE ID_LINHA_CLIENTE = 1"), "99");
        // The list is read again: it shows the other clerk's value.
        EXPECT_EQ(c.Q_Cliente_Linha.FieldByName("LIMITE_DATA_PRODUCAO").AsString(), "99");
    });
}
