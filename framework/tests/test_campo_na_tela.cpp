// A save the database refuses names the field as the window shows it (the label bound to its
// edit, unless the field has a caption of its own), brings the edit's tab forward and puts the
// focus on it; a column no edit shows is the window's own fault and is said so.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "framework/CampoNaTela.h"
#include "framework/tests/FrameworkTest.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/Form.h"

namespace {

class CampoNaTela : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        conn->exec("CREATE TABLE MERIX.TESTE_VINCULO (ID NUMBER(4) PRIMARY KEY, NOME VARCHAR2(10) NOT NULL,"
                   " APELIDO VARCHAR2(5), CODIGO_EMPRESA NUMBER(4) NOT NULL)");
        conn->exec("INSERT INTO MERIX.TESTE_VINCULO VALUES (1, 'ALFA', 'A', 1)");
        q.SQL.Add("SELECT ID, NOME, APELIDO, CODIGO_EMPRESA FROM MERIX.TESTE_VINCULO");
        upd.ModifySQL.setText("UPDATE MERIX.TESTE_VINCULO SET NOME = :NOME, APELIDO = :APELIDO,"
                              " CODIGO_EMPRESA = :CODIGO_EMPRESA WHERE ID = :OLD_ID");
        q.UpdateObject = &upd;
        q.Open();
        // The name on the second tab, its label bound to it; the nickname on the first, with a
        // caption of the field's own; the company a code no edit shows.
        janela = new ui::TForm(nullptr, "F_Vinculo");
        auto* abas = new ui::TPageControl(janela);
        auto* geral = abas->addSheet("tsGeral", QStringLiteral("Geral"));
        auto* dados = abas->addSheet("tsDados", QStringLiteral("Dados"));
        fonte = new ui::TDataSource("DS_Vinculo", janela, &q);
        auto* apelido = new ui::TDBEdit(geral);
        apelido->setDataSource(fonte);
        apelido->setDataField("APELIDO");
        auto* rotuloApelido = new QLabel(QStringLiteral("Apelido:"), geral);
        rotuloApelido->setBuddy(apelido);
        nome = new ui::TDBEdit(dados);
        nome->setDataSource(fonte);
        nome->setDataField("NOME");
        auto* rotuloNome = new QLabel(QStringLiteral("&Nome do vínculo:"), dados);
        rotuloNome->setBuddy(nome);
        (new QVBoxLayout(janela))->addWidget(abas);
        q.FieldByName("APELIDO").DisplayLabel = "Apelido do vínculo";
        janela->show();
        QApplication::setActiveWindow(janela);
        abas->setCurrentWidget(geral);
        apelido->setFocus();
        QApplication::processEvents();
        this->abas = abas;
        this->dados = dados;
    }
    void TearDown() override {
        if (q.State() != db::dsBrowse) q.Cancel();
        delete janela;
        FrameworkTest::TearDown();
    }
    std::string grava(const char* campo, const db::Value& v) {
        if (q.State() != db::dsBrowse) q.Cancel();
        q.Edit();
        q.FieldByName(campo).AsVariant(v);
        try {
            q.Post();
        } catch (const db::OraError& e) {
            return e.what();
        }
        return {};
    }
    db::Query q;
    db::UpdateSQL upd;
    ui::TForm* janela = nullptr;
    ui::TDataSource* fonte = nullptr;
    ui::TDBEdit* nome = nullptr;
    ui::TPageControl* abas = nullptr;
    QWidget* dados = nullptr;
};

TEST_F(CampoNaTela, ARefusedFieldIsNamedAsTheWindowShowsItAndTakesTheFocus) {
    struct Caso {
        const char* nome;
        const char* campo;
        db::Value valor;
        const char* texto;
        bool focaNome;  // the refused field's edit (the name's, on the second tab) has the focus
    } casos[] = {
        {"empty name, by its label", "NOME", db::Value(), "O campo Nome do vínculo é obrigatório. (ORA-01407)", true},
        {"long name, by its label", "NOME", db::Value("ABCDEFGHIJKL"),
         "O campo Nome do vínculo aceita no máximo 10 caracteres. (ORA-12899)", true},
        {"long nickname, by the field's own caption", "APELIDO", db::Value("ABCDEFG"),
         "O campo Apelido do vínculo aceita no máximo 5 caracteres. (ORA-12899)", false},
        {"a code the window fills itself", "CODIGO_EMPRESA", db::Value(),
         "A gravação não foi feita: falta CODIGO_EMPRESA, que esta tela preenche sozinha; avise o suporte. (ORA-01407)",
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        abas->setCurrentIndex(0);
        QApplication::processEvents();
        EXPECT_EQ(grava(c.campo, c.valor), c.texto);
        QApplication::processEvents();
        EXPECT_EQ(abas->currentWidget() == dados, c.focaNome);
        EXPECT_EQ(QApplication::focusWidget() == nome, c.focaNome);
    }
    auto linha = conn->execute("SELECT NOME || '/' || APELIDO || '/' || CODIGO_EMPRESA FROM MERIX.TESTE_VINCULO");
    ASSERT_TRUE(linha->next());
    EXPECT_EQ(linha->value(0).asString(), "ALFA/A/1");
}

// A dataset no window shows is a query of code: its refusals read as before.
TEST_F(CampoNaTela, ADatasetNoWindowShowsKeepsTheFieldsOwnNames) {
    db::Query solta;
    db::UpdateSQL grava;
    solta.SQL.Add("SELECT ID, NOME, CODIGO_EMPRESA FROM MERIX.TESTE_VINCULO");
    grava.ModifySQL.setText("UPDATE MERIX.TESTE_VINCULO SET NOME = :NOME, CODIGO_EMPRESA = :CODIGO_EMPRESA WHERE ID = :OLD_ID");
    solta.UpdateObject = &grava;
    solta.Open();
    solta.Edit();
    solta.FieldByName("CODIGO_EMPRESA").Clear();
    try {
        solta.Post();
        ADD_FAILURE() << "saved";
    } catch (const db::OraError& e) {
        EXPECT_EQ(std::string(e.what()), "O campo CODIGO_EMPRESA é obrigatório. (ORA-01407)");
    }
    solta.Cancel();
}

}  // namespace
