// The sales-agent window's tab change and its clients grid, as the clerk meets them.
#include <QApplication>
#include <QTest>

#include "framework/tests/Caminhada.h"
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
