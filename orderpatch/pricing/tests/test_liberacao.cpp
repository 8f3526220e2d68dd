// The price release on the demo database as ANA (bands: 0 to 5 % and up to R$ 0,50 a unit, no
// out-of-band right): the table price and allowed conditions, the save rules of the release
// dataset, a release made from an order item through the hidden list window, the worksheet and
// its default products.
#include <QApplication>
#include <QKeyEvent>

#include "framework/tests/ModalHelpers.h"
#include "orderpatch/pricing/LiberacaoPreco.h"
#include "orderpatch/pricing/U_LiberacaoPreco.h"
#include "orderpatch/pricing/U_LiberacaoPrecoDetalhe.h"
#include "orderpatch/pricing/U_LiberacaoPrecoProduto.h"
#include "orderpatch/pricing/U_LiberacaoPrecoProdutoPadrao.h"
#include "orderpatch/orders/tests/OrdersTest.h"
#include "platform/db/DisplayFormat.h"

namespace {

// Base of the three fixtures: a list window that is never shown, already searched for company 2.
// The tests drive its MainTable and handlers directly and then read the database to see what was
// really stored.
class LiberacaoTest : public OrdersTest {
protected:
    void SetUp() override {
        OrdersTest::SetUp();
        janela = new TF_LiberacaoPreco(nullptr);
        F_LiberacaoPreco = janela;
        janela->DBLookupComboBox1->setKeyValue(db::Value(2));
        janela->B_LocalizaClick();
    }
    void TearDown() override {
        // The window goes first, because its datasets still work on what the base fixture sets up.
        delete janela;
        OrdersTest::TearDown();
    }
    // Today as the database sees it, as a day number. Taking it from SYSDATE keeps the tests on
    // the same clock as the stored releases, and whole days can be added to it.
    double hoje() { return scalar("SELECT TRUNC(SYSDATE) FROM DUAL").asFloat(); }
    // Sets ANA's out-of-band right: with 0 a price outside her bands is refused, with 1 it is
    // accepted and the release is marked.
    void direitoForaFaixa(int v) {
        exec("UPDATE MERIX_RH.FUNCIONARIO SET PERMITE_PREC_FORA_FX_LIBERACAO = " + std::to_string(v) +
             " WHERE USERNAME = 'ANA'");
    }
    // A new release of client 501 / agent 7 in the list's dataset, as the detail window leaves it.
    void novaLiberacao(const char* numeroTabela, double tabela, double produto, db::Value condicao, double liberado) {
        db::Query& m = janela->MainTable;
        m.Insert();
        // Client and agent each carry two codes: 501 and 1001 are the same client, 7 and 1107 the
        // same agent. The first of each pair is what the release stores, the second is the entity
        // code.
        m.FieldByName("CODIGO_CLIENTE").AsFloat(501);
        m.FieldByName("CODIGO_ENTIDADE_CLIENTE").AsFloat(1001);
        m.FieldByName("CODIGO_REPRESENTANTE").AsFloat(7);
        m.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").AsFloat(1107);
        // The table's number and its key are set separately, so a case can pair an unknown number
        // such as 999 with the valid key 1.
        m.FieldByName("Número Tabela").AsString(numeroTabela);
        m.FieldByName("SEQUENCIAL_TABELA_PRECO").AsFloat(tabela);
        // Passed as a variant so that a release can also be made without a condition, with a null.
        m.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsVariant(condicao);
        m.FieldByName("SEQUENCIAL_PRODUTO").AsFloat(produto);
        m.FieldByName("Preço Anterior").AsFloat(0);  // stale: the save refreshes it
        m.FieldByName("Preço Liberado").AsFloat(liberado);
    }
    // Posts and applies; false when a rule refused (the record stays in insert or edit).
    bool grava() {
        db::Query& m = janela->MainTable;
        try {
            // The save rules run inside Post and refuse with EAbort. Nothing has reached the
            // database at that point.
            m.Post();
        } catch (const ui::EAbort&) {
            return false;
        }
        // Post only keeps the change in the dataset; ApplyUpdates writes it. It stands outside the
        // try, so a write conflict leaves this method as an exception and is not mistaken for a
        // refused rule.
        m.ApplyUpdates();
        m.CommitUpdates();
        return true;
    }
    std::string ultimoAviso() { return ui::Messages::log().empty() ? "" : ui::Messages::log().back().text; }

    TF_LiberacaoPreco* janela = nullptr;
};

TEST_F(LiberacaoTest, TablePriceByConditionQuantityAndKind) {
    // In condicao and quantidade, 0 means none. Condition 2 adds 2 % to the 30 of table 1, giving
    // 30.6. The first band of the mix table includes its limit: quantity 100 still costs 31, while
    // 150 costs 30.
    struct Caso {
        const char* nome;
        double tabela, produto, condicao, quantidade;
        double preco, custo;
    } casos[] = {
        {"CA table", 1, 1, 1, 0, 30, 21},
        {"CA table with the condition's 2 % increase", 1, 1, 2, 0, 30.6, 21},
        {"UN table, no condition", 3, 2, 0, 0, 24, 16},
        {"CO table: the condition's own item", 2, 1, 1, 0, 29.9, 0},
        {"mix table up to 100", 4, 1, 0, 100, 31, 22},
        {"mix table above 100", 4, 1, 0, 150, 30, 22},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto p = liberacao::ConsultaPrecoTabela(c.tabela, c.produto, c.condicao, c.quantidade);
        // ASSERT ends the test here when no price is found, so the lines below never read an empty
        // result.
        ASSERT_TRUE(p);
        // Compared with a tolerance, because a price with a percentage applied, such as 30.6, has
        // no exact binary form.
        EXPECT_NEAR(p->preco, c.preco, 1e-9);
        EXPECT_NEAR(p->precoCusto, c.custo, 1e-9);
    }
    EXPECT_FALSE(liberacao::ConsultaPrecoTabela(3, 3, 0, 0));  // no item for the product
}

TEST_F(LiberacaoTest, ConditionsAllowedByClientSituationAndTableKind) {
    // The client's situation and the table both have a say. Condition 1 is refused to client 502
    // in table 1 but allowed to client 501 in table 2. Condition 2 fails for client 501 in table
    // 2, which has no price under it, although table 1 lists it.
    struct Caso {
        const char* nome;
        double cliente, tabela, condicao;
        bool permitida;
    } casos[] = {
        {"CA listed for the table", 501, 1, 2, true},
        {"CA, condition not of the client's situation", 502, 1, 1, false},
        {"CO priced under the condition", 501, 2, 1, true},
        {"CO not priced under the condition", 501, 2, 2, false},
        {"UN any condition of the situation", 502, 3, 2, true},
        {"no condition is never allowed", 501, 3, 0, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(liberacao::CondicaoPermitida(c.cliente, c.tabela, c.condicao), c.permitida);
    }
}

TEST_F(LiberacaoTest, PackagesOfTheWorksheet) {
    // The database package must agree with the program's own lookup: product 1 costs 30 in table 1
    // and 29.9 in table 2, as ConsultaPrecoTabela gives for condition 1.
    EXPECT_DOUBLE_EQ(scalar("SELECT MERIX_VEN.PKG_TABELA_PRECO.PRECO_MINIMO(1, 1, 2, 501, 1, SYSDATE, 1, 1) FROM DUAL")
                         .asFloat(),
                     30);
    EXPECT_DOUBLE_EQ(
        scalar("SELECT MERIX_VEN.PKG_TABELA_PRECO.PRECO_MINIMO(2, 1, 2, 501, 1, SYSDATE, 1, 1, 7) FROM DUAL").asFloat(),
        29.9);
    // Table 3 has no item for product 3, so the package answers null and not 0, which would read
    // as a price.
    EXPECT_TRUE(scalar("SELECT MERIX_VEN.PKG_TABELA_PRECO.PRECO_MINIMO(3, 3, 2, 501, 0, SYSDATE, 1, 1) FROM DUAL").isNull());
    EXPECT_EQ(scalar("SELECT MERIX.PERMISSAO_EMPRESA(2) FROM DUAL").asInt(), 1);
    // The right to a company is a row in USUARIO_EMPRESA. Once the row is gone the function gives
    // 0, and a null company gives 0 as well, not null.
    exec("DELETE FROM MERIX.USUARIO_EMPRESA WHERE USERNAME = 'ANA' AND CODIGO_EMPRESA = 1");
    EXPECT_EQ(scalar("SELECT MERIX.PERMISSAO_EMPRESA(1) FROM DUAL").asInt(), 0);
    EXPECT_EQ(scalar("SELECT MERIX.PERMISSAO_EMPRESA(NULL) FROM DUAL").asInt(), 0);
}

TEST_F(LiberacaoTest, CreatedHiddenWithCompaniesParametersAndTheCompanysReleases) {
    EXPECT_FALSE(janela->isVisible());
    ASSERT_NE(F_LiberacaoPrecoDetalhe, nullptr);
    // Compared with a count from the database, so that the test does not depend on how many
    // companies the demo data gives ANA.
    EXPECT_EQ(janela->Q_Empresa.RecordCount(),  // ANA's companies
              scalar("SELECT COUNT(*) FROM MERIX.USUARIO_EMPRESA WHERE USERNAME = 'ANA'").asInt());
    EXPECT_EQ(janela->MainTable.RecordCount(), 2);
    janela->MainTable.First();
    EXPECT_EQ(janela->MainTable.FieldByName("ID_LIBERACAO_PRECO").AsInteger(), 2);  // newest first
    EXPECT_TRUE(janela->MainTable.FieldByName("Condição Pagamento").IsNull());      // a UN release is listed
    // The display text has a decimal comma and four places; the field itself holds the number
    // 23.5.
    EXPECT_EQ(janela->MainTable.FieldByName("Preço Liberado").DisplayText(), "23,5000");
    // The parameters follow the company of the list on every path.
    exec("UPDATE MERIX_VEN.PARAMETROS SET TABELA_PRECO_DESCENTRALIZADA = 1 WHERE CODIGO_EMPRESA = 2");
    // Company 2 was searched in SetUp, before the update above. Going to company 1 and back shows
    // that the search reads the parameters again and does not keep those of an earlier company.
    janela->DBLookupComboBox1->setKeyValue(db::Value(1));
    janela->B_LocalizaClick();
    EXPECT_FALSE(liberacao::TabelaDescentralizada(janela->Q_Parametros));
    janela->DBLookupComboBox1->setKeyValue(db::Value(2));
    janela->B_LocalizaClick();
    EXPECT_TRUE(liberacao::TabelaDescentralizada(janela->Q_Parametros));
}

TEST_F(LiberacaoTest, SaveRulesOfANewRelease) {
    // Traced against the price of 30: 29 is 3.33 % below and 28.5 exactly 5 %, so both fit the
    // percent band, limit included. 31 gives no discount. 25 is 16.67 % or R$ 5,00 below, outside
    // both bands, and needs the right. anterior and fora are compared for accepted rows only, and
    // aviso is the start of the expected notice.
    struct Caso {
        const char* nome;
        int direito;
        const char* numero;
        double tabela, produto;
        db::Value condicao;
        double liberado;
        bool aceita;
        double anterior, fora;
        const char* aviso;
    } casos[] = {
        {"in the percent band", 0, "100", 1, 1, 1.0, 29, true, 30, 0, ""},
        {"at the band's maximum", 0, "100", 1, 1, 1.0, 28.5, true, 30, 0, ""},
        {"above the table", 0, "100", 1, 1, 1.0, 31, true, 30, 0, ""},
        // A stale previous price of 0 would have skipped the check: the refresh comes first.
        {"outside the bands", 0, "100", 1, 1, 1.0, 25, false, 30, 0, "Usuário não tem permissão de liberação de preço de "},
        {"outside the bands with the right", 1, "100", 1, 1, 1.0, 25, true, 30, 1, ""},
        {"condition not priced in a CO table", 0, "200", 2, 1, 2.0, 29.9, false, 29.9, 0,
         "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"},
        {"unknown table", 0, "999", 1, 1, 1.0, 29, false, 30, 0,
         "Tabela de Preço não existente ou não permitida para a empresa selecionada! "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Set anew for each case, because the cases share one database and the right would
        // otherwise carry over.
        direitoForaFaixa(c.direito);
        // An empty log makes sure that the last notice read below comes from this case.
        ui::Messages::clearLog();
        novaLiberacao(c.numero, c.tabela, c.produto, c.condicao, c.liberado);
        const bool aceita = grava();
        EXPECT_EQ(aceita, c.aceita);
        db::Query& m = janela->MainTable;
        if (!aceita) {
            // A refusal must leave the record in insert, so the clerk can correct it without
            // typing everything again.
            EXPECT_EQ(m.State(), db::dsInsert);
            // rfind with position 0 is a starts-with test. The band notice ends with the refused
            // discount, which the table of cases leaves out.
            EXPECT_EQ(ultimoAviso().rfind(c.aviso, 0), 0u) << ultimoAviso();
            // Drops the refused record, so that the next case starts from a clean insert.
            m.Cancel();
            continue;
        }
        // novaLiberacao sets no key, so a value here was filled in on the way through the save.
        const std::string id = m.FieldByName("ID_LIBERACAO_PRECO").AsString();
        // Read back with a separate query, so the check sees the stored row and not the dataset's
        // copy. User and company were not set by novaLiberacao either; the save must supply them.
        db::Query r("Data_Base");
        r.SQL.Add("SELECT PRECO_ANTERIOR, LIBERADO_PRECO_FORA_ALCADA, USUARIO, CODIGO_EMPRESA FROM MERIX_VEN.LIBERACAO_PRECO"
                  " WHERE ID_LIBERACAO_PRECO = " + id);
        r.Open();
        ASSERT_FALSE(r.Eof());
        EXPECT_DOUBLE_EQ(r.FieldByName("PRECO_ANTERIOR").AsFloat(), c.anterior);
        EXPECT_DOUBLE_EQ(r.FieldByName("LIBERADO_PRECO_FORA_ALCADA").AsFloat(), c.fora);
        EXPECT_EQ(r.FieldByName("USUARIO").AsString(), "ANA");
        EXPECT_EQ(r.FieldByName("CODIGO_EMPRESA").AsInteger(), 2);
    }
}

TEST_F(LiberacaoTest, UnTableDropsTheConditionAndMixTableNeedsAQuantity) {
    // Condition 1 is handed over on purpose: the save must drop it for a UN table and store null.
    // The price of 23.5 is R$ 0,50 below 24, still within the bands.
    novaLiberacao("300", 3, 2, 1.0, 23.5);
    ASSERT_TRUE(grava());
    EXPECT_TRUE(scalar("SELECT SEQUENCIAL_CONDICAO_PAGAMENTO FROM MERIX_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = " +
                       janela->MainTable.FieldByName("ID_LIBERACAO_PRECO").AsString())
                    .isNull());

    novaLiberacao("400", 4, 1, db::Value(), 29.9);
    // With this flag at 1 the table is priced by quantity, and a save without an expected quantity
    // is refused.
    janela->MainTable.FieldByName("VARIACAO_UNIDADE_VENDIDA").AsFloat(1);
    EXPECT_FALSE(grava());
    EXPECT_EQ(ultimoAviso(), "A Tabela de Preço informada exige que seja informado a Quantidade Prevista. Por favor verifique.");
    // The refused record is still in insert, so filling in the quantity and posting again is
    // enough. 150 falls in the second band, and the previous price becomes 30.
    janela->MainTable.FieldByName("PESO_MINIMO_LIBERACAO").AsFloat(150);  // second band: 30
    ASSERT_TRUE(grava());
    EXPECT_DOUBLE_EQ(janela->MainTable.FieldByName("Preço Anterior").AsFloat(), 30);
}

TEST_F(LiberacaoTest, AnEditRewritesTheUserAndTheOutOfBandFlag) {
    // ANA has the right here, which shows that the flag follows the price and not the right: 29.5
    // is R$ 0,50 below 30, inside the bands, so the stored 1 must go back to 0.
    direitoForaFaixa(1);
    exec("UPDATE MERIX_VEN.LIBERACAO_PRECO SET USUARIO = 'BRUNO', LIBERADO_PRECO_FORA_ALCADA = 1 WHERE ID_LIBERACAO_PRECO = 1");
    // The row was changed behind the dataset's back; searching again loads it before the edit.
    janela->B_LocalizaClick();
    db::Query& m = janela->MainTable;
    ASSERT_TRUE(m.Locate("ID_LIBERACAO_PRECO", db::Value(1)));
    m.Edit();
    m.FieldByName("Preço Liberado").AsFloat(29.5);
    ASSERT_TRUE(grava());
    // Joins the columns with slashes to compare them at once: user, flag and released price.
    EXPECT_EQ(scalar("SELECT USUARIO || '/' || LIBERADO_PRECO_FORA_ALCADA || '/' || PRECO_LIBERADO"
                     "  FROM MERIX_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = 1")
                  .asString(),
              "ANA/0/29.5");
}

// Two workstations on one release: the second one's save of the price the first has just changed
// is refused with the conflict text, writes nothing and keeps the clerk's price on screen; read
// again, it saves.
TEST_F(LiberacaoTest, ASecondReleaseOfTheSameRowIsRefusedAndLosesNothing) {
    db::Query& m = janela->MainTable;
    ASSERT_TRUE(m.Locate("ID_LIBERACAO_PRECO", db::Value(1)));
    m.Edit();
    m.FieldByName("Preço Liberado").AsFloat(29.5);
    // A second connection under another user plays the other workstation. Its update comes after
    // the list has read the row, so the price the list remembers no longer matches the stored one.
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    outra->exec("UPDATE MERIX_VEN.LIBERACAO_PRECO SET PRECO_LIBERADO = 28 WHERE ID_LIBERACAO_PRECO = 1");
    std::string recusa;
    try {
        grava();
        // Reached only if the save went through, which would mean that the other price was
        // overwritten unnoticed.
        ADD_FAILURE() << "saved over the other workstation's price";
    } catch (const std::exception& e) {
        recusa = e.what();
    }
    EXPECT_NE(recusa.find("O registro foi alterado por outro usuário. Feche e abra novamente para ver a alteração."),
              std::string::npos)
        << recusa;
    // Both prices survive the refusal: 28 in the database and the typed 29.5 in the dataset.
    EXPECT_DOUBLE_EQ(scalar("SELECT PRECO_LIBERADO FROM MERIX_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = 1").asFloat(), 28);
    EXPECT_DOUBLE_EQ(m.FieldByName("Preço Liberado").AsFloat(), 29.5);
    // The refused change is still pending. It has to be dropped before the search, so that the
    // next edit starts from the stored 28 and no longer conflicts.
    m.CancelUpdates();
    janela->B_LocalizaClick();
    ASSERT_TRUE(m.Locate("ID_LIBERACAO_PRECO", db::Value(1)));
    m.Edit();
    m.FieldByName("Preço Liberado").AsFloat(29.5);
    ASSERT_TRUE(grava());
    EXPECT_DOUBLE_EQ(scalar("SELECT PRECO_LIBERADO FROM MERIX_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = 1").asFloat(), 29.5);
}

TEST_F(LiberacaoTest, DetailSuggestsTheClientsTableThenTheAgentsOnlyOne) {
    TF_LiberacaoPrecoDetalhe& d = *F_LiberacaoPrecoDetalhe;
    db::Query& m = janela->MainTable;
    // Agent and client are entity codes here. An empty text in tabela or condicao means that
    // nothing may be suggested: with three tables of the agent there is no single one to take.
    struct Caso {
        const char* nome;
        double agente, cliente;
        const char* tabela;
        const char* condicao;
    } casos[] = {
        {"the client's default table and the situation's main condition", 1107, 1001, "100", "1"},
        {"no table of the client, three of the agent: none", 1107, 1002, "", ""},
        {"no table of the client, the agent's only one", 1100, 1506, "100", "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        m.Insert();
        // The agent is filled in before the client, so a suggestion that has to fall back on the
        // agent's tables finds one to look under.
        m.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").AsFloat(c.agente);
        // dispatch runs the handler as an event would and returns false when the handler refuses,
        // as the refusal checks in the next test rely on.
        ASSERT_TRUE(ui::dispatch([&] { d.DBEdit3Exit(); }));
        m.FieldByName("CODIGO_ENTIDADE_CLIENTE").AsFloat(c.cliente);
        ASSERT_TRUE(ui::dispatch([&] { d.DBEdit1Exit(); }));
        EXPECT_EQ(m.FieldByName("Número Tabela").AsString(), c.tabela);
        EXPECT_EQ(m.FieldByName("CODIGO_CONDICAO_PAGAMENTO").AsString(), c.condicao);
        m.Cancel();
    }
}

TEST_F(LiberacaoTest, DetailTableKindLocksTheConditionOrShowsTheQuantity) {
    TF_LiberacaoPrecoDetalhe& d = *F_LiberacaoPrecoDetalhe;
    db::Query& m = janela->MainTable;
    m.Insert();
    m.FieldByName("CODIGO_CLIENTE").AsFloat(501);
    // Starts with a condition in place, so that the change to table 300 has something to clear.
    m.FieldByName("CODIGO_CONDICAO_PAGAMENTO").AsFloat(1);
    m.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsFloat(1);
    m.FieldByName("Número Tabela").AsString("300");
    ASSERT_TRUE(ui::dispatch([&] { d.DBEdit5Exit(); }));
    EXPECT_TRUE(m.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").IsNull());
    EXPECT_TRUE(d.DBEdit6->ReadOnly);
    EXPECT_TRUE(d.Panel2->isHidden());
    // The same record moves on to the mix table: the quantity panel must appear and the quantity
    // flag be set, undoing the state left by the UN table.
    m.FieldByName("Número Tabela").AsString("400");
    ASSERT_TRUE(ui::dispatch([&] { d.DBEdit5Exit(); }));
    EXPECT_FALSE(d.Panel2->isHidden());
    EXPECT_EQ(m.FieldByName("VARIACAO_UNIDADE_VENDIDA").AsInteger(), 1);
    // A condition the CO table does not price is refused and cleared.
    m.FieldByName("Número Tabela").AsString("200");
    ASSERT_TRUE(ui::dispatch([&] { d.DBEdit5Exit(); }));
    m.FieldByName("CODIGO_CONDICAO_PAGAMENTO").AsFloat(2);
    EXPECT_FALSE(ui::dispatch([&] { d.DBEdit6Exit(); }));
    // Both the code the clerk typed and the key behind it must go; a key left alone would be saved
    // without showing.
    EXPECT_TRUE(m.FieldByName("CODIGO_CONDICAO_PAGAMENTO").IsNull());
    EXPECT_TRUE(m.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").IsNull());
    // An unknown agent is refused.
    m.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").AsFloat(4242);
    EXPECT_FALSE(ui::dispatch([&] { d.DBEdit3Exit(); }));
    EXPECT_EQ(ultimoAviso(), "Representante não cadastrado!");
    m.Cancel();
}

// ---------------------------------------------------------------------------- from an order item

class LiberacaoPedidoTest : public LiberacaoTest {
protected:
    // Builds what an order item hands over: the table by its number and the product by its code,
    // not by their keys. Item number 777 marks the release, and doItem finds it again by that
    // number.
    TLiberacaoTelaPedido item(const char* tabela, double produto, double liberado) {
        TLiberacaoTelaPedido e;
        e.CODIGO_CLIENTE = 1001;  // entity codes
        e.CODIGO_EMPRESA = 2;
        e.CODIGO_REPRESENTANTE = 1107;
        e.NUMERO_TABELA = tabela;
        e.CODIGO_PRODUTO = produto;
        e.PRECO_LIBERADO = liberado;
        e.DATA = db::DateTime{hoje()};
        e.SEQUENCIAL_CONDICAO_PAGAMENTO = 1;
        e.CODIGO_CONDICAO_PAGAMENTO = "1";
        e.SEQUENCIAL_ITEM_PEDIDO = 777;
        return e;
    }
    // The order detail window's path: company box, element 0, search, new release; the modal
    // detail saves. Returns whether the release was written; `durante` looks at the window.
    bool liberaItem(const TLiberacaoTelaPedido& e, std::function<void(TF_LiberacaoPrecoDetalhe&)> durante = {}) {
        // Company and element must be in place before the search and the new release, since the
        // detail window works from both as it opens.
        janela->DBLookupComboBox1->setKeyValue(db::Value(e.CODIGO_EMPRESA));
        F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido = {e};
        janela->B_LocalizaClick();
        const int antes = janela->MainTable.RecordCount();
        bool fechou = false;
        // The watch has to exist before B_NovoClick, because that call does not return until the
        // modal window is closed. The lambda runs while the window is open.
        modal::Watch w([&](QWidget*) {
            TF_LiberacaoPrecoDetalhe& d = *F_LiberacaoPrecoDetalhe;
            if (durante) durante(d);
            d.B_Grava->Click();
            QApplication::processEvents();
            if (d.isVisible()) {  // refused: the release stays in insert with the window open
                // The insert is cancelled before the window is closed, so no half-made release
                // stays in the dataset for the next call.
                d.MainTable->Cancel();
                d.B_Sair->Click();
            } else {
                fechou = true;
            }
        });
        janela->B_NovoClick(janela->B_Novo);
        // Emptied right after use, or a later opening of the detail window would again take this
        // item's data.
        F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido.clear();
        EXPECT_TRUE(w.fired());
        // A fresh search makes the count below speak of stored rows. Success needs both signs: the
        // window closed by itself and exactly one more release.
        janela->B_LocalizaClick();
        return fechou && janela->MainTable.RecordCount() == antes + 1;
    }
    // Reads one column or expression of the release made from item 777. The result is null when
    // there is no such release, which the refusal test uses by asking for the constant 1.
    db::Value doItem(const char* coluna) {
        return scalar(std::string("SELECT ") + coluna + " FROM MERIX_VEN.LIBERACAO_PRECO WHERE SEQUENCIAL_ITEM_PEDIDO = 777");
    }
};

TEST_F(LiberacaoPedidoTest, InBandTakesTheOrdersHeaderAndTheTablePrice) {
    // What the window shows can only be read while it is open, so the lambda copies it into these
    // variables and the checks follow after it has closed.
    bool travado = false, precoLivre = false, semNovo = false;
    QString cliente, agente;
    ASSERT_TRUE(liberaItem(item("100", 1010, 29), [&](TF_LiberacaoPrecoDetalhe& d) {
        travado = !d.DBEdit3->isEnabled() && !d.DBEdit2->isEnabled() && !d.SpeedButton1->isEnabled();
        precoLivre = d.DBEdit4->isEnabled() && d.DBChk_VendaLiberada->isEnabled();
        semNovo = !d.B_Novo->isEnabled();
        cliente = d.DBText1->text();
        agente = d.DBText3->text();
    }));
    // Both names show, also the client's, registered with the registration's trade name only.
    EXPECT_EQ(cliente, "BOA CARNE");
    EXPECT_EQ(agente, "CARLOS VENDAS");
    EXPECT_TRUE(travado);
    EXPECT_TRUE(precoLivre);
    EXPECT_TRUE(semNovo);
    // The entity codes 1001 and 1107 and the product code 1010 must arrive as the keys 501, 7 and
    // 1, with table number 100 stored as key 1.
    EXPECT_EQ(doItem("CODIGO_CLIENTE || '/' || CODIGO_REPRESENTANTE || '/' || SEQUENCIAL_TABELA_PRECO || '/' ||"
                     " SEQUENCIAL_CONDICAO_PAGAMENTO || '/' || SEQUENCIAL_PRODUTO || '/' || CODIGO_EMPRESA")
                  .asString(),
              "501/7/1/1/1/2");
    EXPECT_DOUBLE_EQ(doItem("PRECO_ANTERIOR").asFloat(), 30);  // the 0 handed over is replaced
    EXPECT_DOUBLE_EQ(doItem("PRECO_CUSTO_ANTERIOR").asFloat(), 21);
    EXPECT_DOUBLE_EQ(doItem("LIBERADO_PRECO_FORA_ALCADA").asFloat(), 0);
    EXPECT_EQ(doItem("USUARIO").asString(), "ANA");
}

TEST_F(LiberacaoPedidoTest, OutOfBandWithTheRightAndRefusedWithout) {
    ui::Messages::clearLog();
    // 25 is 16.67 % or R$ 5,00 below the table's 30, outside both bands.
    EXPECT_FALSE(liberaItem(item("100", 1010, 25)));
    EXPECT_TRUE(doItem("1").isNull());
    bool avisou = false;
    // The whole log is searched, so the check does not depend on which band's notice comes last.
    for (const auto& m : ui::Messages::log())
        avisou |= m.text == "Usuário não tem permissão de liberação de preço de R$ 25,0000";  // the value band is last
    EXPECT_TRUE(avisou);

    direitoForaFaixa(1);
    ASSERT_TRUE(liberaItem(item("100", 1010, 25)));
    EXPECT_DOUBLE_EQ(doItem("LIBERADO_PRECO_FORA_ALCADA").asFloat(), 1);
}

TEST_F(LiberacaoPedidoTest, UnTableKeepsNoConditionAndLocksIt) {
    bool condicaoTravada = false;
    // The item brings condition 1 along, yet a UN table has no use for it: the window locks the
    // field and the save stores null. 23.8 is only R$ 0,20 below the price of 24.
    ASSERT_TRUE(liberaItem(item("300", 1020, 23.8),
                           [&](TF_LiberacaoPrecoDetalhe& d) { condicaoTravada = d.DBEdit6->ReadOnly && !d.CondicaoAplicavel(); }));
    EXPECT_TRUE(condicaoTravada);
    EXPECT_TRUE(doItem("SEQUENCIAL_CONDICAO_PAGAMENTO").isNull());
    EXPECT_DOUBLE_EQ(doItem("PRECO_ANTERIOR").asFloat(), 24);
}

TEST_F(LiberacaoPedidoTest, AnExistingReleaseTakesOnlyTheItemsPrice) {
    janela->B_LocalizaClick();
    ASSERT_TRUE(janela->MainTable.Locate("ID_LIBERACAO_PRECO", db::Value(1)));
    // Everything but the price is left at its default. If the window copied more than the price,
    // the table key checked below would change.
    TLiberacaoTelaPedido e;
    e.PRECO_LIBERADO = 29.2;
    F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido = {e};
    bool somenteLeitura = false;
    modal::Watch w([&](QWidget*) {
        TF_LiberacaoPrecoDetalhe& d = *F_LiberacaoPrecoDetalhe;
        somenteLeitura = d.DBEdit3->ReadOnly && d.DBEdit5->ReadOnly && !d.SpeedButton3->isEnabled();
        d.B_Grava->Click();
    });
    // The button passed in selects the action: B_Altera opens the located release for editing,
    // where B_Novo would insert one.
    janela->B_NovoClick(janela->B_Altera);
    F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido.clear();
    EXPECT_TRUE(somenteLeitura);
    EXPECT_EQ(scalar("SELECT PRECO_LIBERADO || '/' || PRECO_ANTERIOR || '/' || SEQUENCIAL_TABELA_PRECO"
                     "  FROM MERIX_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = 1")
                  .asString(),
              "29.2/30/1");
}

TEST_F(LiberacaoPedidoTest, DeleteOnlyWhileTheButtonIsEnabled) {
    janela->B_Exclui->setEnabled(false);
    // The handler is called directly, which gets past the block a disabled button puts on clicks.
    // The handler must check the button's state itself, and the count must stay at 2.
    janela->B_NovoClick(janela->B_Exclui);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.LIBERACAO_PRECO WHERE CODIGO_EMPRESA = 2").asInt(), 2);
    janela->B_Exclui->setEnabled(true);
    janela->MainTable.First();
    // Places the answer before the call, because the confirmation is asked inside the handler.
    ui::Messages::answer(ui::mrYes);
    janela->B_NovoClick(janela->B_Exclui);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.LIBERACAO_PRECO WHERE CODIGO_EMPRESA = 2").asInt(), 1);
}

TEST_F(LiberacaoPedidoTest, ShownTheListOpensOnTheUsersCompany) {
    janela->Show();
    QApplication::processEvents();
    // SetUp had searched company 2. Showing the window goes back to the user's company 1 and an
    // empty list, and with no row to act on, change and delete are off.
    EXPECT_EQ(janela->DBLookupComboBox1->KeyValue().asInt(), 1);
    EXPECT_EQ(janela->MainTable.RecordCount(), 0);
    EXPECT_FALSE(janela->B_Altera->isEnabled());
    EXPECT_FALSE(janela->B_Exclui->isEnabled());
    janela->Hide();
}

// ---------------------------------------------------------------------------- worksheet

class PlanilhaTest : public LiberacaoTest {
protected:
    void SetUp() override {
        LiberacaoTest::SetUp();
        p = new TF_LiberacaoPrecoProduto(nullptr);
        F_LiberacaoPrecoProduto = p;
        // FormShow comes before the header is filled, because showing selects the user's own
        // company and would replace the 2 set next.
        p->FormShow();
        p->dblEmpresa->setKeyValue(db::Value(2));
        p->NumEdit2->setValue(1001);
        ASSERT_TRUE(ui::dispatch([this] { p->NumEdit2Exit(); }));  // agent 1107 and the agent's table
        // The order follows the screen: the table before the condition, since leaving the table
        // field can clear and lock the condition.
        p->NumEdit3->setText("100");
        p->NumEdit3Exit();
        p->NumEdit4->setText("1");
        p->NumEdit4Exit();  // refreshes the grid
    }
    void TearDown() override {
        // The worksheet is deleted and its global cleared before the base fixture takes down the
        // list window and the database.
        delete p;
        F_LiberacaoPrecoProduto = nullptr;
        LiberacaoTest::TearDown();
    }
    // Types a product and a price in a new row and posts it; false when refused.
    bool salva(double codigo, double liberado) {
        // Every call starts a new row, even for a product saved before. Whether that inserts or
        // updates a release is left to the save, and several tests rest on this. A refused row
        // stays open and the caller must cancel it.
        p->B_AdicionaClick();
        p->Q_Produtos.FieldByName("CODIGO_PRODUTO").AsFloat(codigo);
        p->Q_Produtos.FieldByName("PRECO_LIBERADO").AsFloat(liberado);
        try {
            p->Q_Produtos.Post();
        } catch (const ui::EAbort&) {
            return false;
        }
        return true;
    }
    // Counts the product's releases for company 2, table 1 and client 501, whatever their period.
    // For product 1 the demo release is included, so 1 means that nothing was added.
    int64_t liberacoes(double produto) {
        return scalar("SELECT COUNT(*) FROM MERIX_VEN.LIBERACAO_PRECO WHERE CODIGO_EMPRESA = 2 AND SEQUENCIAL_PRODUTO = " +
                      liberacao::NumeroSQL(produto) + " AND SEQUENCIAL_TABELA_PRECO = 1 AND CODIGO_CLIENTE = 501")
            .asInt();
    }
    TF_LiberacaoPrecoProduto* p = nullptr;
};

TEST_F(PlanilhaTest, HeaderFromTheClientAndDefaultProductsListed) {
    // The client's entity code 1001 alone led to client 501, agent 7 and table 1; the header keeps
    // these keys, not the typed codes.
    EXPECT_DOUBLE_EQ(p->v_codigo_cliente, 501);
    EXPECT_DOUBLE_EQ(p->v_codigo_representante, 7);
    EXPECT_DOUBLE_EQ(p->v_sequencial_tabela_preco, 1);
    EXPECT_DOUBLE_EQ(p->v_sequencial_condicao_pagamento, 1);
    EXPECT_TRUE(p->B_Adiciona->isEnabled());
    // Release 1 lies before today: only the default product (the liver, priced by the table).
    ASSERT_EQ(p->Q_Produtos.RecordCount(), 1);
    p->Q_Produtos.First();
    EXPECT_EQ(p->Q_Produtos.FieldByName("CODIGO_PRODUTO").AsInteger(), 2030);
    EXPECT_DOUBLE_EQ(p->Q_Produtos.FieldByName("PRECO_ANTERIOR").AsFloat(), 18);
    // Price 0 stands for not released: the row is listed because the product is a default one,
    // with the table price of 18 beside it.
    EXPECT_DOUBLE_EQ(p->Q_Produtos.FieldByName("PRECO_LIBERADO").AsFloat(), 0);
    EXPECT_EQ(p->Q_Produtos.FieldByName("PADRAO").AsInteger(), 1);
    EXPECT_FALSE(p->B_Exclui->isEnabled());  // a default product cannot be deleted
}

TEST_F(PlanilhaTest, SavingTwiceUpdatesTheOneRelease) {
    ASSERT_TRUE(salva(1010, 29));
    ASSERT_TRUE(salva(1010, 28.8));
    EXPECT_EQ(liberacoes(1), 2);  // the demo release of yesterday and today's one
    // The condition on the final date picks the release written by the worksheet and leaves out
    // the demo one, so the query gives a single price.
    EXPECT_DOUBLE_EQ(scalar("SELECT PRECO_LIBERADO FROM MERIX_VEN.LIBERACAO_PRECO WHERE CODIGO_EMPRESA = 2"
                            " AND SEQUENCIAL_PRODUTO = 1 AND DATA_VENCIMENTO_FINAL IS NOT NULL")
                         .asFloat(),
                     28.8);
    EXPECT_EQ(scalar("SELECT USUARIO FROM MERIX_VEN.LIBERACAO_PRECO WHERE CODIGO_EMPRESA = 2"
                     " AND SEQUENCIAL_PRODUTO = 1 AND DATA_VENCIMENTO_FINAL IS NOT NULL")
                  .asString(),
              "ANA");
    // Two rows were typed for the product, but after a reload it appears once, next to the default
    // product.
    p->b_executeClick();
    EXPECT_EQ(p->Q_Produtos.RecordCount(), 2);  // the default product and the released one
}

TEST_F(PlanilhaTest, UpdateOrInsertByHeaderAndPeriod) {
    ASSERT_TRUE(salva(1010, 29));
    const double d = hoje();
    auto data = [](double v) { return db::formatDateTime("dd/mm/yyyy", v); };
    // linhasDepois is a running total, as the cases build on each other. The first save covers
    // today. Case 2 adds condition 2, and case 3 runs to today + 5, past the stored end, so both
    // insert. Case 4, today + 1 to today + 2, lies inside that last period and updates it, leaving
    // 3.
    struct Caso {
        const char* nome;
        double inicio, fim;
        const char* tabela;
        const char* condicao;
        int64_t linhasDepois;
    } casos[] = {
        {"the same day updates", d, d, "100", "1", 1},
        {"another condition inserts", d, d, "100", "2", 2},
        {"a period reaching beyond inserts", d, d + 5, "100", "1", 3},
        {"a period inside the last one updates it", d + 1, d + 2, "100", "1", 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        p->VuzuzeDateTimeEdit1->setText(data(c.inicio));
        p->VuzuzeDateTimeEdit2->setText(data(c.fim));
        p->NumEdit3->setText(c.tabela);
        p->NumEdit3Exit();
        p->NumEdit4->setText(c.condicao);
        p->NumEdit4Exit();
        ASSERT_TRUE(salva(1010, 28.9));
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.LIBERACAO_PRECO WHERE CODIGO_EMPRESA = 2 AND SEQUENCIAL_PRODUTO = 1"
                         " AND DATA_VENCIMENTO_FINAL IS NOT NULL")
                      .asInt(),
                  c.linhasDepois);
    }
    // The update also takes over the new dates: the release that ran from today to today + 5 now
    // covers today + 1 to today + 2.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.LIBERACAO_PRECO WHERE CODIGO_EMPRESA = 2 AND SEQUENCIAL_PRODUTO = 1"
                     " AND DATA_VENCIMENTO = " + liberacao::NumeroSQL(d + 1) + " AND DATA_VENCIMENTO_FINAL = " +
                     liberacao::NumeroSQL(d + 2))
                  .asInt(),
              1);
}

TEST_F(PlanilhaTest, PriceZeroWritesNothingAndKeepsAStoredRelease) {
    // Posting a row without a price is accepted, but writes no release.
    ASSERT_TRUE(salva(1020, 0));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.LIBERACAO_PRECO WHERE SEQUENCIAL_PRODUTO = 2 AND CODIGO_EMPRESA = 2"
                     " AND SEQUENCIAL_TABELA_PRECO = 1")
                  .asInt(),
              0);
    ASSERT_TRUE(salva(1010, 29));
    // A zero does not withdraw a release either: the stored 29 stays.
    ASSERT_TRUE(salva(1010, 0));
    EXPECT_DOUBLE_EQ(scalar("SELECT PRECO_LIBERADO FROM MERIX_VEN.LIBERACAO_PRECO WHERE CODIGO_EMPRESA = 2"
                            " AND SEQUENCIAL_PRODUTO = 1 AND DATA_VENCIMENTO_FINAL IS NOT NULL")
                         .asFloat(),
                     29);
}

TEST_F(PlanilhaTest, EachBandByItselfAndTheRightMarksTheRelease) {
    // Two percent bands with a gap: a grouped range 0 to 8 % would cover 6 %.
    exec("INSERT INTO MERIX_VEN.FAIXA_LIBERACAO_PRECO VALUES (3, 7, 8, 'P')");
    exec("INSERT INTO MERIX_VEN.FAIXA_LIBERACAO_PRECO_USER VALUES (3, 'ANA')");
    ui::Messages::clearLog();
    // The discount is 1.80 on 30: 6 % lies between the bands 0 to 5 and 7 to 8, and R$ 1,80 is
    // above the R$ 0,50 band.
    EXPECT_FALSE(salva(1010, 28.2));  // 6 % of 30
    EXPECT_EQ(ultimoAviso(), "Usuário não tem permissão de liberação de preço de 6%");
    // The refused row is still in insert and has to be dropped before the next one is started.
    p->Q_Produtos.Cancel();
    EXPECT_EQ(liberacoes(1), 1);
    // 2.25 on 30 is 7.5 %. Fitting one band is enough, even though the first one refuses it.
    EXPECT_TRUE(salva(1010, 27.75));  // 7.5 %: the second band
    direitoForaFaixa(1);
    // The price refused above now passes thanks to the right, and the release is marked as out of
    // band.
    EXPECT_TRUE(salva(1010, 28.2));
    EXPECT_DOUBLE_EQ(scalar("SELECT LIBERADO_PRECO_FORA_ALCADA FROM MERIX_VEN.LIBERACAO_PRECO WHERE CODIGO_EMPRESA = 2"
                            " AND SEQUENCIAL_PRODUTO = 1 AND DATA_VENCIMENTO_FINAL IS NOT NULL")
                         .asFloat(),
                     1);
}

TEST_F(PlanilhaTest, DeleteRemovesTheProductsReleasesOfTheHeader) {
    ASSERT_TRUE(salva(1010, 29));
    // The reload turns the typed row into a listed one, on which the delete button is enabled
    // because the product is not a default one.
    p->b_executeClick();
    ASSERT_TRUE(p->Q_Produtos.Locate("CODIGO_PRODUTO", db::Value(1010)));
    EXPECT_TRUE(p->B_Exclui->isEnabled());
    ui::Messages::answer(ui::mrYes);
    p->B_ExcluiClick();
    EXPECT_EQ(liberacoes(1), 1);  // yesterday's release is not of the chosen period
    // The row disappears with its release; a default product would still be listed.
    EXPECT_FALSE(p->Q_Produtos.Locate("CODIGO_PRODUTO", db::Value(1010)));
}

TEST_F(PlanilhaTest, MixTablePricesTheTypedQuantityAndKeepsNoCondition) {
    p->NumEdit3->setText("400");
    // Leaving the field with a mix table drops the condition and locks its box, as the two checks
    // show.
    p->NumEdit3Exit();
    EXPECT_DOUBLE_EQ(p->v_sequencial_condicao_pagamento, 0);
    EXPECT_FALSE(p->NumEdit4->isEnabled());
    p->b_executeClick();
    p->B_AdicionaClick();
    p->Q_Produtos.FieldByName("CODIGO_PRODUTO").AsFloat(1010);
    // Without a quantity the price is that of the first band, 31.
    EXPECT_DOUBLE_EQ(p->Q_Produtos.FieldByName("PRECO_ANTERIOR").AsFloat(), 31);
    // setText enters the quantity as typed text, and the price must follow at once, before the row
    // is posted: 150 moves it to the second band.
    p->Q_Produtos.FieldByName("PESO_MINIMO_LIBERACAO").setText("150");
    EXPECT_DOUBLE_EQ(p->Q_Produtos.FieldByName("PRECO_ANTERIOR").AsFloat(), 30);
    p->Q_Produtos.FieldByName("PRECO_LIBERADO").AsFloat(29.5);
    p->Q_Produtos.Post();
    // NVL shows a null condition as 0, so the last part proves that none was stored.
    EXPECT_EQ(scalar("SELECT PESO_MINIMO_LIBERACAO || '/' || PRECO_ANTERIOR || '/' || NVL(SEQUENCIAL_CONDICAO_PAGAMENTO, 0)"
                     "  FROM MERIX_VEN.LIBERACAO_PRECO WHERE SEQUENCIAL_TABELA_PRECO = 4")
                  .asString(),
              "150/30/0");
}

TEST_F(PlanilhaTest, EnterPastTheCommissionSavesTheRowAndStartsAnother) {
    p->Show();  // shows on the user's company: back to the header's
    modal::activate(p);
    p->dblEmpresa->setKeyValue(db::Value(2));
    p->b_executeClick();
    p->B_AdicionaClick();
    p->Q_Produtos.FieldByName("CODIGO_PRODUTO").AsFloat(1010);
    p->Q_Produtos.FieldByName("PRECO_LIBERADO").AsFloat(29);
    p->DTVProduto->setFocus();
    p->DTVProduto->setCurrentIndex(p->DTVProduto->model()->index(p->Q_Produtos.currentRow(), 7));  // "Comissão"
    // The key is sent straight to the grid with the cursor in the commission column, where Enter
    // means that the row is finished.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(p->DTVProduto, &enter);
    // One release from the demo data and one from this row, so Enter alone has posted it. The grid
    // is then in insert again, with the cursor in the first column ready for the next code.
    EXPECT_EQ(liberacoes(1), 2);
    EXPECT_EQ(p->Q_Produtos.State(), db::dsInsert);
    EXPECT_EQ(p->DTVProduto->currentIndex().column(), 0);
    p->Q_Produtos.Cancel();
    p->Hide();
}

TEST_F(PlanilhaTest, ACodeTypedIntoTheNewItemRowStartsARow) {
    auto* m = p->DTVProduto->model();
    const int novo = p->DTVProduto->gridModel()->newItemRow();
    ASSERT_EQ(novo, 1);  // after the default product
    // Writes through the grid's model, as a cell editor does. The row does not exist in the
    // dataset until this value starts the insert, and the product's name and price are filled in
    // with it.
    ASSERT_TRUE(m->setData(m->index(novo, 0), "1010", Qt::EditRole));
    EXPECT_EQ(p->Q_Produtos.State(), db::dsInsert);
    EXPECT_EQ(p->Q_Produtos.FieldByName("DESCRICAO").AsString(), "CARNE BOVINA TRASEIRO RESFRIADO");
    EXPECT_DOUBLE_EQ(p->Q_Produtos.FieldByName("PRECO_ANTERIOR").AsFloat(), 30);
    p->Q_Produtos.Cancel();
}

TEST_F(PlanilhaTest, RowsWithoutAKnownProductAreDiscarded) {
    ui::Messages::clearLog();
    p->B_AdicionaClick();
    p->Q_Produtos.FieldByName("CODIGO_PRODUTO").AsFloat(4242);
    EXPECT_EQ(ultimoAviso(), "Produto não encontrado!");
    // The unknown code throws away the whole row at once: the dataset is back in browse, so there
    // is nothing to cancel.
    EXPECT_EQ(p->Q_Produtos.State(), db::dsBrowse);
    EXPECT_EQ(p->Q_Produtos.RecordCount(), 1);  // only the default product
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.LIBERACAO_PRECO").asInt(), 2);
}

TEST_F(PlanilhaTest, AllCompaniesListsNoReleaseAndWritesNothing) {
    // Key 0 is the entry for all companies. A release belongs to one company, so the grid and the
    // add button are off.
    p->dblEmpresa->setKeyValue(db::Value(0));
    p->b_executeClick();
    EXPECT_FALSE(p->B_Adiciona->isEnabled());
    EXPECT_FALSE(p->DTVProduto->isEnabled());
    // An unknown table number falls back only to the chosen company's tables: none here.
    p->NumEdit3->setText("999");
    p->NumEdit3Exit();
    EXPECT_DOUBLE_EQ(p->v_sequencial_tabela_preco, 0);
}

TEST_F(PlanilhaTest, DefaultProductsAddedOnceAndDeletedWithoutTouchingReleases) {
    ASSERT_TRUE(salva(1010, 29));
    TF_LiberacaoPrecoProdutoPadrao w;
    w.FormShow();
    EXPECT_EQ(w.Q_ProdutosPadrao.RecordCount(), 1);
    db::Query q("Data_Base");
    // Inserted directly, because B_AdicionaClick would open the modal search window.
    q.SQL.Add("INSERT INTO merix_ven.liberacao_preco_produto(id_liberacao_preco_produto, sequencial_produto)"
              " SELECT merix_ven.sq_liberacao_preco_produto.NEXTVAL, p.sequencial_produto"
              "   FROM merix_ven.produto p WHERE p.codigo_produto = 1010");
    q.ExecSQL();
    // Showing the window again reopens its query; until then the new row would not be listed.
    w.FormShow();
    ASSERT_EQ(w.Q_ProdutosPadrao.RecordCount(), 2);
    ASSERT_TRUE(w.Q_ProdutosPadrao.Locate("CODIGO_PRODUTO", db::Value(1010)));
    ui::Messages::answer(ui::mrYes);
    w.B_ExcluiClick();
    EXPECT_EQ(w.Q_ProdutosPadrao.RecordCount(), 1);
    EXPECT_EQ(liberacoes(1), 2);  // its releases stay
    p->b_executeClick();
    ASSERT_TRUE(p->Q_Produtos.Locate("CODIGO_PRODUTO", db::Value(1010)));
    // The product is still listed, now because of its release and no longer as a default, hence
    // the 0.
    EXPECT_EQ(p->Q_Produtos.FieldByName("PADRAO").AsInteger(), 0);
}

}  // namespace
