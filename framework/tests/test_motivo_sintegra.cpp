// The release-reason dialog: "&Ok" needs a reason, "&Cancelar" always leaves with ok false.
#include "FrameworkTest.h"
#include "ModalHelpers.h"
#include "framework/U_MotivoSintegra.h"

namespace {

// Plays one first action on the reason dialog per case and checks whether it closes, what it
// leaves in ok and whether it warns. The table at the end feeds the test; a watch acts while
// ShowModal blocks, and the results are checked after it returns. When the first action is
// refused, the watch enters a reason and confirms, so the modal loop always gets a second attempt
// to end.
enum class Acao { Ok, Cancelar, Esc };

struct Case {
    const char* name;
    const char* motivo;
    Acao acao;
    // Whether the first action alone closes the dialog.
    bool fecha;
    // Expected ok after the first action; a refused case ends with true after its second attempt.
    bool ok;
    bool aviso;
};

class MotivoSintegraTest : public FrameworkTest, public ::testing::WithParamInterface<Case> {};

}  // namespace

TEST_P(MotivoSintegraTest, ClosesOnlyWithAReasonOrWhenCancelled) {
    const Case c = GetParam();
    F_MotivoSintegra = new TF_MotivoSintegra();
    F_MotivoSintegra->ok = true;  // the show resets it
    // Starts true so that only a false read from the shown dialog can satisfy the check below.
    bool aberta = false, okNaTela = true;
    modal::Watch watch([&](QWidget* w) {
        modal::activate(w);
        TF_MotivoSintegra& f = *F_MotivoSintegra;
        okNaTela = f.ok;
        f.Memo1->setText(c.motivo);
        switch (c.acao) {
        case Acao::Ok: f.B_Sair->Click(); break;
        case Acao::Cancelar: f.SpeedButton1->Click(); break;
        // Esc behaves like Ok, not like Cancelar: with a reason it confirms, without one it warns.
        case Acao::Esc: modal::key(f.Memo1, Qt::Key_Escape); break;
        }
        aberta = f.isVisible();
        if (aberta) {
            EXPECT_FALSE(f.ok);
            f.Memo1->setText("Cliente regularizou a inscrição");
            f.B_Sair->Click();
        }
    });
    F_MotivoSintegra->ShowModal();
    ASSERT_TRUE(watch.fired());
    EXPECT_FALSE(okNaTela);
    EXPECT_EQ(!aberta, c.fecha);
    const auto& log = ui::Messages::log();
    if (c.aviso) {
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].text, "Informe um Motivo!");
        EXPECT_EQ(log[0].icon, ui::MsgIcon::Warning);
        EXPECT_TRUE(F_MotivoSintegra->ok);  // confirmed on the second try
        EXPECT_EQ(F_MotivoSintegra->Memo1->Text(), "Cliente regularizou a inscrição");
    } else {
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(F_MotivoSintegra->ok, c.ok);
    }
    delete F_MotivoSintegra;
    F_MotivoSintegra = nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, MotivoSintegraTest,
    ::testing::Values(Case{"OkSemMotivo", "", Acao::Ok, false, false, true},
                      Case{"OkComMotivo", "Inscrição em análise na SEFAZ", Acao::Ok, true, true, false},
                      Case{"EscComMotivo", "Liberado pelo gerente", Acao::Esc, true, true, false},
                      Case{"EscSemMotivo", "", Acao::Esc, false, false, true},
                      Case{"CancelarSemMotivo", "", Acao::Cancelar, true, false, false},
                      Case{"CancelarComMotivo", "qualquer", Acao::Cancelar, true, false, false}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });
