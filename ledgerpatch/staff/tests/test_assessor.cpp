// The livestock assessor window over the demo's assessor 1011: its types and their descriptions,
// the save with its kind row, a second workstation, and the close question.
#include <gtest/gtest.h>

#include <QApplication>

#include "framework/tests/ModalHelpers.h"
#include "ledgerpatch/entities/tests/EntidadesFixture.h"
#include "ledgerpatch/staff/tests/JanelaInativa.h"
#include "ledgerpatch/staff/U_Entidade2_AssessorPecuario.h"
#include "platform/db/OraError.h"
#include "platform/ui/Dispatch.h"

namespace {

using D = TF_Entidade2_Detalhe;

// Registers the assessor kind's window after the base set-up and takes it out again before the
// base tear-down. The registration is made on the class, not on an object, so it would outlast the
// test if it were left in place.
class Assessor : public EntidadesBase {
protected:
    void SetUp() override {
        EntidadesBase::SetUp();
        D::RegistraJanelaTipo(D::Assessor, F_Entidade2_AssessorPecuario);
    }
    void TearDown() override {
        D::RegistraJanelaTipo(D::Assessor, {});
        EntidadesBase::TearDown();
    }
};

// Needs the entity's detail window alive first: detalhe is built in the initializer list, before
// the kind window in the body, and is destroyed after the destructor has freed w. Copying is
// deleted because two copies would free the same window.
struct Janela {
    explicit Janela(double entidade) : detalhe(entidade, false) {
        F_Entidade2_AssessorPecuario = new TF_Entidade2_AssessorPecuario();
        w = F_Entidade2_AssessorPecuario;
        w->Show();
        QApplication::processEvents();
    }
    // Drops a half-made edit first, then the updates still pending, so the window is freed with
    // nothing left to write, even after a refused save.
    ~Janela() {
        db::Query& q = w->Q_AssessorPecuario;
        if (q.State() == db::dsEdit || q.State() == db::dsInsert) q.Cancel();
        q.CancelUpdates();
        w->Free();
    }
    Janela(const Janela&) = delete;
    Janela& operator=(const Janela&) = delete;
    db::Field& f(const char* c) { return w->Q_AssessorPecuario.FieldByName(c); }
    bool grava() {
        return ui::dispatch([this] { w->GravaAssessorPecuario(); }, w);
    }
    Detalhe detalhe;
    TF_Entidade2_AssessorPecuario* w;
};

// The stored 99 has no description row and has to survive both the opening and a save that changes
// the other type, hence 2/99 at the end.
TEST_F(Assessor, OpensInEditWithTheTypesAndKeepsAStoredClosingTypeWithoutItsRow) {
    conn->exec("UPDATE MERIX_PEC.ASSESSOR_PECUARIO SET ID_TIPO_FECHAMENTO_COMISSAO = 99 WHERE ID_ENTIDADE = 1011");
    Janela j(1011);
    EXPECT_EQ(j.w->Q_AssessorPecuario.State(), db::dsEdit);
    EXPECT_EQ(j.w->DBText2->text().toStdString(), "POR CABECA");
    EXPECT_EQ(j.f("ID_TIPO_FECHAMENTO_COMISSAO").AsInteger(), 99);
    EXPECT_EQ(j.w->lblAssessor->text().toStdString(), "1011 - JOSE ANTONIO PEREIRA");
    j.f("ID_TIPO_COMISSAO").AsInteger(2);
    // The value was set through the field, so no focus left the control; the exit handler is
    // called by hand to look up the description.
    j.w->DBEdit1Exit();
    EXPECT_EQ(j.f("DESCRICAO_TIPO_COMISSAO").AsString(), "PERCENTUAL SOBRE O LOTE");
    ASSERT_TRUE(j.grava()) << ultimaMensagem();
    EXPECT_EQ(valor("SELECT ID_TIPO_COMISSAO || '/' || ID_TIPO_FECHAMENTO_COMISSAO FROM MERIX_PEC.ASSESSOR_PECUARIO "
                    "WHERE ID_ENTIDADE = 1011"),
              "2/99");
    // Saving an entity that already has its kind row must not add a second one.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 1011 AND ID_TIPO_ENTIDADE = 6"),
              "1");
}

// Entity 1007 has no assessor row, so the window opens inserting. The key stays null until the
// save assigns it.
TEST_F(Assessor, ANewAssessorGetsItsKeyAtTheSaveAndItsKindRow) {
    Janela j(1007);
    ASSERT_EQ(j.w->Q_AssessorPecuario.State(), db::dsInsert);
    EXPECT_TRUE(j.f("ID_ASSESSOR_PECUARIO").IsNull());
    j.f("ID_TIPO_COMISSAO").AsInteger(1);
    ASSERT_TRUE(j.grava()) << ultimaMensagem();
    EXPECT_FALSE(j.f("ID_ASSESSOR_PECUARIO").IsNull());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 1007 AND ID_TIPO_ENTIDADE = 6"),
              "1");
}

// The other workstation changes a different column from the one typed here, and the save is still
// refused. The stored 1/2 shows that the typed type 2 did not replace the 1.
TEST_F(Assessor, ASecondWorkstationsChangeIsReportedAndKept) {
    Janela j(1011);
    j.f("ID_TIPO_COMISSAO").AsInteger(2);
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    outra->exec("UPDATE MERIX_PEC.ASSESSOR_PECUARIO SET ID_TIPO_FECHAMENTO_COMISSAO = 2 WHERE ID_ENTIDADE = 1011");
    std::string erro;
    // Armed before the save, because the error window opens during it and its text is wanted in
    // erro.
    fechaErro(erro);
    EXPECT_FALSE(j.grava());
    EXPECT_NE(erro.find(db::kRecordChangedText), std::string::npos) << erro;
    EXPECT_EQ(valor("SELECT ID_TIPO_COMISSAO || '/' || ID_TIPO_FECHAMENTO_COMISSAO FROM MERIX_PEC.ASSESSOR_PECUARIO "
                    "WHERE ID_ENTIDADE = 1011"),
              "1/2");
    EXPECT_EQ(j.w->Q_AssessorPecuario.State(), db::dsEdit);
}

TEST_F(Assessor, DetailButtonOpensItAndAnUnchangedRowClosesWithoutAsking) {
    Detalhe x(1011, false);
    ASSERT_TRUE(x.d->cbAssessorPecuario->isChecked());
    x.d->rbAssessorPecuario->setChecked(true);
    bool aberta = false;
    modal::Watch w([&](QWidget* janela) {
        auto* a = qobject_cast<TF_Entidade2_AssessorPecuario*>(janela);
        if (!a) return;
        aberta = true;
        // Cleared just before leaving, so the log checked below holds just what closing the window
        // showed.
        ui::Messages::clearLog();
        a->B_Sair->Click();
    });
    ui::dispatch([&] { x.d->bbEditTipoEntidadeClick(); }, x.d);
    EXPECT_TRUE(aberta);
    EXPECT_TRUE(ui::Messages::log().empty()) << ultimaMensagem();
    EXPECT_EQ(F_Entidade2_AssessorPecuario, nullptr);
}

TEST_F(Assessor, RemovingTheKindDeletesTheAssessorRow) {
    Detalhe x(1011, false);
    x.d->rbAssessorPecuario->setChecked(true);
    ASSERT_TRUE(x.d->bbDelTipoEntidade->isEnabled());
    // The answer is set beforehand because the removal asks inside the click handler.
    ui::Messages::answer(ui::IDYES);
    EXPECT_TRUE(ui::dispatch([&] { x.d->bbDelTipoEntidadeClick(); }, x.d)) << ultimaMensagem();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_PEC.ASSESSOR_PECUARIO WHERE ID_ENTIDADE = 1011"), "0");
    EXPECT_FALSE(x.d->cbAssessorPecuario->isChecked());
}

TEST_F(Assessor, AnInactiveEntityOpensReadOnlyAndNoSearchChangesIt) {
    conn->exec("UPDATE MERIX_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 1011");
    Janela j(1011);
    confereJanelaInativa(j.w, j.w->DBEdit1, {j.w->DBEdit1, j.w->DBEdit2}, j.w->Q_AssessorPecuario);
}

}  // namespace
