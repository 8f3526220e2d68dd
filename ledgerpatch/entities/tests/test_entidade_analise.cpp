// The entity detail window opened for credit analysis: set before the show, the view leaves only
// the exit; without it the same entity opens editable.
#include <gtest/gtest.h>

#include <QApplication>

#include "framework/tests/Caminhada.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/entities/tests/EntidadesFixture.h"
#include "platform/ui/Messages.h"

namespace {

class EntidadeAnalise : public EntidadesBase {
protected:
    void SetUp() override {
        EntidadesBase::SetUp();
        ui::Messages::script();
    }
    void TearDown() override {
        ui::Messages::unscript();
        EntidadesBase::TearDown();
    }
};

// The ordinary view runs first, on the same entity, to prove that the controls disabled in the
// second pass are disabled by the flag.
TEST_F(EntidadeAnalise, TheCreditAnalysisViewSetBeforeTheShowLeavesOnlyTheExit) {
    for (bool analise : {false, true}) {
        SCOPED_TRACE(analise ? "credit analysis" : "ordinary");
        F_Entidade2_Detalhe = new TF_Entidade2_Detalhe();
        TF_Entidade2_Detalhe* d = F_Entidade2_Detalhe;
        d->PreparaDetalhe(1001, false);
        d->situacao = "A";
        // The flag is set before the show, the order this test covers.
        d->SetFlagAnaliseCreditoDetalhes(analise);
        d->Show();
        QApplication::processEvents();
        // Each control must be enabled exactly when the view is the ordinary one.
        for (QWidget* w : std::initializer_list<QWidget*>{d->TabDados, d->TabEmail, d->TabTelefones, d->B_Novo,
                                                          d->B_Historico, d->B_Bloquear})
            EXPECT_EQ(w->isEnabled(), !analise) << w->objectName().toStdString();
        EXPECT_EQ(d->Novo1->isEnabled(), !analise);
        EXPECT_FALSE(d->Grava1->isEnabled());  // nothing changed yet
        // Saving is disabled in both passes, so it does not tell the two views apart.
        EXPECT_FALSE(d->B_Grava->isEnabled());
        EXPECT_TRUE(d->B_Sair->isEnabled());
        walk::clica(d->B_Sair);
        // Leaving only hides the window. The object is still there to be asked, and is freed
        // afterwards.
        EXPECT_FALSE(d->isVisible());
        d->Free();
    }
}

}  // namespace
