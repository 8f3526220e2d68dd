// The sales-agent window's tab change and its clients grid, as the clerk meets them.
#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/tests/Caminhada.h"
#include "framework/tests/ModalHelpers.h"
#include "ledgerpatch/JanelasTipos.h"
#include "ledgerpatch/agents/U_Entidade2_Representante.h"
#include "ledgerpatch/entities/tests/EntidadesFixture.h"

namespace {

class RepresentanteAbas : public EntidadesBase {
protected:
    void SetUp() override {
        EntidadesBase::SetUp();
        entidade::RegistraJanelasTipos();
    }
};

}  // namespace

// After a mere tab change "Grava" is enabled for an active entity, so the closing checks of the
// save button (region and grouping) run; an inactive entity keeps it disabled.
TEST_F(RepresentanteAbas, ATabChangeEnablesGravaOnlyForAnActiveEntity) {
    for (int ativa : {1, 0}) {
        SCOPED_TRACE(ativa);
        conn->exec("UPDATE MERIX_VEN.ENTIDADE SET ATIVA = " + std::to_string(ativa) + " WHERE ID_ENTIDADE = 1009");
        Detalhe x(1009, false);
        auto* w = new TF_Entidade2_Representante(nullptr, x.d);
        F_Entidade2_Representante = w;
        w->Show();
        QApplication::processEvents();
        EXPECT_FALSE(w->B_Grava->isEnabled());
        ASSERT_TRUE(walk::abreAba(w->PageControl1, "Preferências"));
        EXPECT_EQ(w->B_Grava->isEnabled(), ativa == 1);
        // The clients grid's tick column carries no heading.
        ASSERT_TRUE(walk::abreAba(w->PageControl1, "Clientes"));
        EXPECT_TRUE(w->DBGrid3->columnCaption(0).trimmed().isEmpty()) << w->DBGrid3->columnCaption(0).toStdString();
        if (w->qryRepresentante.State() != db::dsBrowse && w->qryRepresentante.Active()) w->qryRepresentante.Cancel();
        w->qryRepresentante.CancelUpdates();
        w->OnClose = nullptr;
        w->Free();
    }
}

// The client tab reads its list when the clerk first opens the tab, not when the window opens
// (an agent may have thousands of links, read sorted): what the tab shows then is what the file
// holds then, a link another workstation made meanwhile included; a tool that makes every page
// (pictures, control look-ups) gets the list read as well.
TEST_F(RepresentanteAbas, TheClientTabReadsItsListWhenFirstShown) {
    for (bool pelaAba : {true, false}) {
        SCOPED_TRACE(pelaAba);
        Detalhe x(1009, false);
        auto* w = new TF_Entidade2_Representante(nullptr, x.d);
        F_Entidade2_Representante = w;
        w->Show();
        QApplication::processEvents();
        EXPECT_FALSE(w->Q_Cliente_Representante.Active());
        auto outra = walk::outraEstacao(path());
        outra->exec("INSERT INTO MERIX_FIN.CLIENTE_REPRESENTANTE (ID_CLIENTE_REPRESENTANTE, CODIGO_CLIENTE,"
                    " CODIGO_REPRESENTANTE) VALUES (" + std::string(pelaAba ? "31" : "32") + ", 604, 20)");
        outra->exec("COMMIT");
        if (pelaAba)
            ASSERT_TRUE(walk::abreAba(w->PageControl1, "Clientes"));
        else
            fw::ConstroiPaginas(w);
        ASSERT_TRUE(w->Q_Cliente_Representante.Active());
        std::vector<std::string> codigos;
        for (w->Q_Cliente_Representante.First(); !w->Q_Cliente_Representante.Eof(); w->Q_Cliente_Representante.Next())
            codigos.push_back(w->Q_Cliente_Representante.FieldByName("CODIGO_CLIENTE").AsString());
        std::sort(codigos.begin(), codigos.end());
        EXPECT_EQ(codigos, (pelaAba ? std::vector<std::string>{"602", "603", "604"}
                                    : std::vector<std::string>{"602", "603", "604", "604"}));
        EXPECT_EQ(w->DBGrid3->model()->rowCount(), int(codigos.size()));
        w->OnClose = nullptr;
        w->Free();
    }
}

// A page whose list cannot be read when it is made reports the error and keeps its controls: the
// clerk sees the message and the tab's grid and buttons, and nothing is left pointing at
// controls that went away.
TEST_F(RepresentanteAbas, AClientListThatCannotBeReadLeavesTheTabsControls) {
    Detalhe x(1009, false);
    auto* w = new TF_Entidade2_Representante(nullptr, x.d);
    F_Entidade2_Representante = w;
    w->Show();
    QApplication::processEvents();
    w->Q_Cliente_Representante.SQL.Add(" AND AND");  // the statement the database refuses
    std::string erro;
    fechaErro(erro);
    ASSERT_TRUE(walk::abreAba(w->PageControl1, "Clientes"));
    QApplication::processEvents();
    EXPECT_FALSE(erro.empty());
    EXPECT_FALSE(w->Q_Cliente_Representante.Active());
    EXPECT_EQ(w->findChild<ui::DBGrid*>(QStringLiteral("DBGrid3")), w->DBGrid3);
    EXPECT_EQ(w->findChild<QRadioButton*>(QStringLiteral("rbAtivo")), w->rbAtivo);
    EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("btnExcluiCliente")), w->btnExcluiCliente);
    w->OnClose = nullptr;
    w->Free();
}

// The preferences tab's lists, the block history and the substitutes are made, and read, the
// first time their page is shown: a price table another workstation linked meanwhile is listed; a
// page made later takes the entity's state (an inactive entity's list buttons come disabled, an
// active one's enabled).
TEST_F(RepresentanteAbas, ThePreferencesListsAreReadWhenTheirPageIsFirstShown) {
    for (int ativa : {1, 0}) {
        SCOPED_TRACE(ativa);
        conn->exec("UPDATE MERIX_VEN.ENTIDADE SET ATIVA = " + std::to_string(ativa) + " WHERE ID_ENTIDADE = 1009");
        Detalhe x(1009, false);
        auto* w = new TF_Entidade2_Representante(nullptr, x.d);
        F_Entidade2_Representante = w;
        w->Show();
        QApplication::processEvents();
        EXPECT_FALSE(w->Q_Tabela_Preco.Active());
        EXPECT_FALSE(w->Q_Setor.Active());
        auto outra = walk::outraEstacao(path());
        outra->exec("DELETE FROM MERIX_VEN.TABELA_PRECO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20");
        outra->exec("INSERT INTO MERIX_VEN.TABELA_PRECO_REPRESENTANTE (ID_TABELA_PRECO_REPRESENTANTE, CODIGO_REPRESENTANTE,"
                    " SEQUENCIAL_TABELA_PRECO) VALUES (9001, 20, 4)");
        outra->exec("COMMIT");
        ASSERT_TRUE(walk::abreAba(w->PageControl1, "Preferências"));
        EXPECT_TRUE(w->Q_Categoria_Pedido.Active());  // the page shown with the tab
        EXPECT_FALSE(w->Q_Tabela_Preco.Active());
        ASSERT_TRUE(walk::abreAba(w->PageControl2, "Tabelas de Preço"));
        ASSERT_TRUE(w->Q_Tabela_Preco.Active());
        ASSERT_EQ(w->Q_Tabela_Preco.RecordCount(), 1);
        EXPECT_EQ(w->Q_Tabela_Preco.FieldByName("SEQUENCIAL_TABELA_PRECO").AsInteger(), 4);
        auto* adiciona = w->findChild<QWidget*>(QStringLiteral("btnAdiciona_tsTabelasPreco"));
        ASSERT_NE(adiciona, nullptr);
        EXPECT_EQ(adiciona->isEnabled(), ativa == 1);
        ASSERT_TRUE(walk::abreAba(w->PageControl2, "Regiões de Venda"));
        EXPECT_TRUE(w->Q_Setor.Active());
        ASSERT_NE(w->DBGridSetor, nullptr);
        EXPECT_EQ(w->DBGridSetor->model()->rowCount(), w->Q_Setor.RecordCount());
        // The block history and the substitutes, tabs of their own, alike.
        EXPECT_FALSE(w->Q_Bloqueio.Active());
        EXPECT_FALSE(w->Q_Suplente.Active());
        ASSERT_TRUE(walk::abreAba(w->PageControl1, "Histórico Bloqueio"));
        EXPECT_TRUE(w->Q_Bloqueio.Active());
        ASSERT_NE(w->DBGridBloqueio, nullptr);
        ASSERT_TRUE(walk::abreAba(w->PageControl1, "Suplente"));
        EXPECT_TRUE(w->Q_Suplente.Active());
        auto* suplente = w->findChild<QWidget*>(QStringLiteral("SpeedButton12"));
        ASSERT_NE(suplente, nullptr);
        EXPECT_EQ(suplente->isEnabled(), ativa == 1);
        if (w->qryRepresentante.State() != db::dsBrowse && w->qryRepresentante.Active()) w->qryRepresentante.Cancel();
        w->qryRepresentante.CancelUpdates();
        w->OnClose = nullptr;
        w->Free();
    }
}

// A new agent's first key in "% Máx. Item" is what puts the agent into insert, whose default (20)
// shows in the edit at once: the Tab into the edit selected its text, so what the clerk types
// replaces the default ("12", not "2012"), and the save stores it.
TEST_F(RepresentanteAbas, TheFirstKeyTypedIntoANewAgentsFieldReplacesTheInsertsDefault) {
    Detalhe x(1010, false);
    auto* w = new TF_Entidade2_Representante(nullptr, x.d);
    F_Entidade2_Representante = w;
    w->Show();
    QApplication::processEvents();
    ASSERT_EQ(w->qryRepresentante.State(), db::dsBrowse);
    ASSERT_TRUE(walk::abreAba(w->PageControl1, "Preferências"));
    walk::clica(w->DBEdit19);
    walk::tab();
    ASSERT_EQ(walk::foco(), w->DBEdit6);
    QTest::keyClicks(w->DBEdit6, "12");
    EXPECT_EQ(w->qryRepresentante.State(), db::dsInsert);
    EXPECT_EQ(w->DBEdit6->text(), "12");
    walk::tab();
    walk::clica(w->B_Grava);
    EXPECT_EQ(walk::le(walk::outraEstacao(path()),
                       "SELECT PERCENTUAL_LIMITE_PEDIDO FROM MERIX_FIN.REPRESENTANTE WHERE ID_ENTIDADE = 1010")
                  .asFloat(),
              12.0)
        << ultimaMensagem();
    if (w->qryRepresentante.State() != db::dsBrowse && w->qryRepresentante.Active()) w->qryRepresentante.Cancel();
    w->qryRepresentante.CancelUpdates();
    w->OnClose = nullptr;
    w->Free();
}
