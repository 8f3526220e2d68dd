// The sales-agent window's tab change and its clients grid, as the clerk meets them.
#include <QApplication>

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
