// The cooperative member window over the demo's member 1012: payment form and bank data, the
// account of the connection's company or its head office, the save with its kind row and a
// second workstation.
#include <gtest/gtest.h>

#include <QApplication>

#include "framework/tests/ModalHelpers.h"
#include "ledgerpatch/entities/tests/EntidadesFixture.h"
#include "ledgerpatch/staff/tests/JanelaInativa.h"
#include "ledgerpatch/staff/U_Entidade2_Cooperado.h"
#include "platform/db/OraError.h"
#include "platform/ui/Dispatch.h"

namespace {

using D = TF_Entidade2_Detalhe;

// The connection's company is set to 1 before a window opens, because the account test depends on
// it: company 1 is a branch of company 2, so accounts of both are accepted. The kind's
// registration is undone before the base tear-down.
class Cooperado : public EntidadesBase {
protected:
    void SetUp() override {
        EntidadesBase::SetUp();
        user->exec("BEGIN MERIX.PKG_MERIX.SET_EMPRESA(1); END;");
        D::RegistraJanelaTipo(D::Cooperado, F_Entidade2_Cooperado);
    }
    void TearDown() override {
        D::RegistraJanelaTipo(D::Cooperado, {});
        EntidadesBase::TearDown();
    }
};

// Holds the detail window and, over it, the member window. The order of the members matters:
// detalhe exists before w is made and outlives its Free. Unlike a window that opens in edit, this
// one leaves it to the tests to call Edit or Append.
struct Janela {
    explicit Janela(double entidade) : detalhe(entidade, false) {
        F_Entidade2_Cooperado = new TF_Entidade2_Cooperado();
        w = F_Entidade2_Cooperado;
        w->Show();
        QApplication::processEvents();
    }
    // Cancels an open edit and the pending updates before the free, so a test that ends on a
    // refused save leaves nothing waiting to be written.
    ~Janela() {
        db::Query& q = w->QryCooperado;
        if (q.State() == db::dsEdit || q.State() == db::dsInsert) q.Cancel();
        q.CancelUpdates();
        w->Free();
    }
    Janela(const Janela&) = delete;
    Janela& operator=(const Janela&) = delete;
    db::Field& f(const char* c) { return w->QryCooperado.FieldByName(c); }
    bool grava() {
        return ui::dispatch([this] { w->GravaCooperado(); }, w);
    }
    Detalhe detalhe;
    TF_Entidade2_Cooperado* w;
};

// The bank code is set to 41 before each form, so a null afterwards can only come from the click
// handler. With N the 41 stays and the bank field shows; with D and C the code is cleared and the
// field hidden.
TEST_F(Cooperado, PaymentFormShowsOrClearsTheBankData) {
    Janela j(1012);
    EXPECT_FALSE(j.w->DBEdit2->isHidden());  // bank deposit
    EXPECT_EQ(j.w->DBText3->text().toStdString(), "BANRISUL");
    j.w->QryCooperado.Edit();
    struct Caso {
        const char* forma;
        bool banco;
    };
    for (const Caso& c : {Caso{"D", false}, Caso{"N", true}, Caso{"C", false}}) {
        SCOPED_TRACE(c.forma);
        j.f("CODIGO_BANCO").AsInteger(41);
        j.f("FORMA_PAGAMENTO").AsString(c.forma);
        j.w->VuzuzeDBRadioGroup1Click();
        EXPECT_EQ(j.w->DBEdit2->isHidden(), !c.banco);
        EXPECT_EQ(j.f("CODIGO_BANCO").IsNull(), !c.banco);
    }
}

// A case without a message expects the save to succeed. The cases share the stored row: 2101
// stores code 2, 2201 then stores 4, and the unknown 9999 is accepted but empties the code, which
// the null in place of the earlier 4 proves.
TEST_F(Cooperado, AccountMustBeOfTheLastLevelAndOfTheCompanyOrItsHeadOffice) {
    struct Caso {
        const char* conta;
        const char* mensagem;
        const char* codigo;  // stored CODIGO_CONTA_CONTABIL
    };
    const Caso casos[] = {{"2", "A conta contábil não é do último nível !", nullptr},
                          {"2101", nullptr, "2"},
                          {"2201", nullptr, "4"},  // company 2, whose branch company 1 is
                          {"9999", nullptr, "<null>"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.conta);
        Janela j(1012);
        j.w->QryCooperado.Edit();
        j.f("NUMERO_CONTA").AsString(c.conta);
        ui::Messages::clearLog();
        EXPECT_EQ(j.grava(), c.mensagem == nullptr);
        if (c.mensagem) {
            EXPECT_EQ(ultimaMensagem(), c.mensagem);
        } else {
            EXPECT_EQ(valor("SELECT CODIGO_CONTA_CONTABIL FROM MERIX_COOP.COOPERADO WHERE ID_ENTIDADE = 1012"), c.codigo);
        }
    }
}

// Entity 1007 has no member row, so the window opens empty and the defaults appear with Append.
// The member's code is the entity's id. The second save updates the same row, and the count of 1
// shows that it adds no second kind row.
TEST_F(Cooperado, ANewMemberStartsOnTheFirstEditAndGetsItsKindRowOnce) {
    Janela j(1007);
    ASSERT_TRUE(j.w->QryCooperado.IsEmpty());
    EXPECT_TRUE(j.w->DBEdit2->isHidden());
    j.w->QryCooperado.Append();
    EXPECT_EQ(j.f("FORMA_PAGAMENTO").AsString(), "C");
    EXPECT_EQ(j.f("CODIGO_COOPERADO").AsInteger(), 1007);
    EXPECT_EQ(j.f("TIPO_PESSOA").AsString(), "F");
    j.f("NUMERO_MATRICULA").AsString("M-77");
    ASSERT_TRUE(j.grava()) << ultimaMensagem();
    j.w->QryCooperado.Edit();
    j.f("NUMERO_LIVRO").AsString("3");
    ASSERT_TRUE(j.grava()) << ultimaMensagem();
    EXPECT_EQ(valor("SELECT NUMERO_MATRICULA || '/' || NUMERO_LIVRO FROM MERIX_COOP.COOPERADO WHERE ID_ENTIDADE = 1007"), "M-77/3");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 1007 AND ID_TIPO_ENTIDADE = 9"),
              "1");
}

// Both sides change the same column: 2000 is typed here, 1800 is stored meanwhile. The save is
// refused and 1800 stays.
TEST_F(Cooperado, ASecondWorkstationsChangeIsReportedAndKept) {
    Janela j(1012);
    j.w->QryCooperado.Edit();
    j.f("VALOR_COTA_CAPITAL_SOCIAL").AsFloat(2000);
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    outra->exec("UPDATE MERIX_COOP.COOPERADO SET VALOR_COTA_CAPITAL_SOCIAL = 1800 WHERE ID_ENTIDADE = 1012");
    std::string erro;
    fechaErro(erro);
    EXPECT_FALSE(j.grava());
    EXPECT_NE(erro.find(db::kRecordChangedText), std::string::npos) << erro;
    EXPECT_EQ(valor("SELECT VALOR_COTA_CAPITAL_SOCIAL FROM MERIX_COOP.COOPERADO WHERE ID_ENTIDADE = 1012"), "1800");
}

TEST_F(Cooperado, DetailButtonOpensTheWindowAndSaves) {
    Detalhe x(1012, false);
    ASSERT_TRUE(x.d->cbCooperado->isChecked());
    x.d->rbCooperado->setChecked(true);
    bool aberta = false;
    // The watch is armed before the button is pressed, since the member window runs inside that
    // call. The cast lets other windows pass untouched.
    modal::Watch w([&](QWidget* janela) {
        auto* c = qobject_cast<TF_Entidade2_Cooperado*>(janela);
        if (!c) return;
        aberta = true;
        c->QryCooperado.Edit();
        c->QryCooperado.FieldByName("FAVORECIDO").AsString("COOPERVALE");
        c->B_Grava->Click();
    });
    ui::dispatch([&] { x.d->bbEditTipoEntidadeClick(); }, x.d);
    EXPECT_TRUE(aberta);
    EXPECT_EQ(valor("SELECT FAVORECIDO FROM MERIX_COOP.COOPERADO WHERE ID_ENTIDADE = 1012"), "COOPERVALE");
}

TEST_F(Cooperado, AnInactiveEntityOpensReadOnlyAndNoSearchChangesIt) {
    // Made inactive before the window opens, so that the opening itself meets the inactive entity.
    conn->exec("UPDATE MERIX_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 1012");
    Janela j(1012);
    confereJanelaInativa(j.w, j.w->DBEdit1, {j.w->DBEdit2, j.w->DBEdit19}, j.w->QryCooperado);
}

}  // namespace
