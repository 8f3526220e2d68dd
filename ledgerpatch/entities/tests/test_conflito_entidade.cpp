// Two workstations on one entity: the detail window refuses to save over a change or a deletion
// the other made since it read the row, keeps the clerk's edit, and can be closed without saving.
#include <gtest/gtest.h>

#include <QApplication>

#include "erpdb/Erpdb.h"
#include "framework/U_Login_Confirmacao.h"
#include "framework/tests/ModalHelpers.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/entities/tests/EntidadesFixture.h"
#include "platform/db/OraError.h"
#include "platform/ui/Messages.h"

namespace {

class ConflitoEntidade : public EntidadesBase {
protected:
    void SetUp() override {
        BasesTest::SetUp();
        conn->exec("UPDATE MERIX.CONFIG_MERIX SET VALIDAR_INSCRICAO_ESTADUAL = 0, UTILIZA_WEBSERVICE_CEP = 0");
        // The postal codes of the entities these tests save.
        conn->exec("INSERT INTO MERIX_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE, BAIRRO)"
                   " SELECT E.CEP, 'RUA', MIN(C.CODIGO), 'CENTRO' FROM MERIX_VEN.ENTIDADE E, MERIX_FIN.CIDADE C"
                   " WHERE E.ID_ENTIDADE IN (1001, 1010, 1019) AND E.CEP IS NOT NULL"
                   " AND NOT EXISTS (SELECT 1 FROM MERIX_FIN.CEP P WHERE P.CEP = E.CEP) GROUP BY E.CEP");
    }
};

struct Janela {
    explicit Janela(double id) {
        F_Entidade2_Detalhe = new TF_Entidade2_Detalhe();
        d = F_Entidade2_Detalhe;
        d->PreparaDetalhe(id, false);
        d->situacao = "A";
        d->Show();
        QApplication::processEvents();
    }
    ~Janela() {
        if (d->qryEntidade.State() == db::dsEdit || d->qryEntidade.State() == db::dsInsert) d->qryEntidade.Cancel();
        d->qryEntidade.CancelUpdates();
        d->Free();
    }
    db::Field& f(const char* nome) { return d->qryEntidade.FieldByName(nome); }
    TF_Entidade2_Detalhe* d;
};

const std::string kRecusa = std::string("Erro durante a gravação dos dados.\r") + db::kRecordChangedText;

TEST_F(ConflitoEntidade, APhoneChangedAtAnotherWorkstationIsNotOverwritten) {
    Janela x(1001);
    const std::string nome = x.f("NOME").AsString();
    x.d->qryEntidade.Edit();
    x.f("CONTATO").AsString("MARIA");
    // Meanwhile the other workstation changes the phone and commits.
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    outra->exec("UPDATE MERIX_VEN.ENTIDADE SET FONE = '(51) 3000-1234' WHERE ID_ENTIDADE = 1001");
    ui::Messages::clearLog();
    EXPECT_FALSE(ui::dispatch([&] { x.d->GravaEntidade(); }));
    EXPECT_EQ(ultimaMensagem(), kRecusa);
    EXPECT_EQ(valor("SELECT FONE FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = 1001"), "(51) 3000-1234");
    EXPECT_EQ(valor("SELECT NVL(CONTATO, '-') FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = 1001"), "-");
    // The edit is on screen, and the window closes when the clerk gives it up.
    EXPECT_EQ(x.d->qryEntidade.State(), db::dsEdit);
    EXPECT_EQ(x.f("CONTATO").AsString(), "MARIA");
    bool fecha = true;
    ui::Messages::answer(ui::IDYES);  // save: refused again, the window stays
    ui::dispatch([&] { x.d->OnCloseQuery(fecha); });
    EXPECT_FALSE(fecha);
    EXPECT_EQ(ultimaMensagem(), kRecusa);
    ui::Messages::answer(ui::IDNO);  // do not save: it closes
    fecha = true;
    ui::dispatch([&] { x.d->OnCloseQuery(fecha); });
    EXPECT_TRUE(fecha);
    EXPECT_EQ(valor("SELECT FONE FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = 1001"), "(51) 3000-1234");
    EXPECT_EQ(valor("SELECT NOME FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = 1001"), nome);

    // Opened again, the window shows the other's phone and saves the clerk's change over it.
    Janela y(1001);
    EXPECT_EQ(y.f("FONE").AsString(), "(51) 3000-1234");
    y.d->qryEntidade.Edit();
    y.f("CONTATO").AsString("MARIA");
    EXPECT_TRUE(y.d->GravaEntidade());
    EXPECT_EQ(valor("SELECT CONTATO || ' ' || FONE FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = 1001"),
              "MARIA (51) 3000-1234");
}

TEST_F(ConflitoEntidade, AnEntityDeletedAtAnotherWorkstation) {
    Janela x(1019);
    x.d->qryEntidade.Edit();
    x.f("FONE").AsString("(51) 3999-0000");
    auto outra = erpdb::open(path(), "ANA", "ana2024demo");
    outra->exec("DELETE FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = 1019");
    ui::Messages::clearLog();
    EXPECT_FALSE(ui::dispatch([&] { x.d->GravaEntidade(); }));
    EXPECT_EQ(ultimaMensagem(), kRecusa);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = 1019"), "0");
    EXPECT_EQ(x.f("FONE").AsString(), "(51) 3999-0000");
    bool fecha = true;
    ui::Messages::answer(ui::IDNO);
    ui::dispatch([&] { x.d->OnCloseQuery(fecha); });
    EXPECT_TRUE(fecha);
}

// The window's own activation, committed at once while the clerk edits the entity, is no other
// workstation's change: the edit saves over it.
TEST_F(ConflitoEntidade, TheWindowsOwnActivationWhileEditingIsNoConflict) {
    Janela x(1010);
    x.d->qryEntidade.Edit();
    x.f("CONTATO").AsString("JOAO");
    modal::Watch w([](QWidget* janela) {
        auto* f = qobject_cast<TF_Login_Confirmacao*>(janela);
        if (!f) return;
        modal::activate(f);
        f->Usuario->setText(kCarla.nome);
        f->Senha->setText(kCarla.senha);
        f->B_OK->Click();
    });
    ui::dispatch([&] { x.d->B_BloquearClick(); });
    ASSERT_EQ(valor("SELECT ATIVA FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = 1010"), "0");
    ui::Messages::clearLog();
    EXPECT_TRUE(ui::dispatch([&] { x.d->GravaEntidade(); })) << ultimaMensagem();
    EXPECT_EQ(valor("SELECT CONTATO || ' ' || ATIVA FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = 1010"), "JOAO 0");
}

}  // namespace
