// The supply tab's searches as a clerk uses them: the column chosen in its list by the arrows,
// the text typed beside it finding the first row that starts with it, codes taking digits only.
#include <gtest/gtest.h>

#include <QApplication>

#include "framework/tests/Caminhada.h"
#include "ledgerpatch/entities/tests/EntidadesFixture.h"
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor.h"

namespace {

// Clears the search text with backspaces (the code columns take no other key, Ctrl+A included)
// and types `texto`.
void retipa(ui::TEdit* edit, const QString& texto) {
    walk::clica(edit);
    walk::tecla(Qt::Key_End);
    for (qsizetype n = QString::fromStdString(edit->Text()).size(); n > 0; --n) walk::tecla(Qt::Key_Backspace);
    QTest::keyClicks(edit, texto);
    QApplication::processEvents();
}

class FornecedorPesquisa : public EntidadesBase {
protected:
    void SetUp() override {
        EntidadesBase::SetUp();
        ui::Messages::script();
        // Supplier 1 (entity 1004) supplies every group of families 10 and 20.
        conn->exec("INSERT INTO MERIX_MAT.GRUPO_FORNECEDOR (CODIGO_FORNECEDOR, CODIGO_FAMILIA, CODIGO_GRUPO) "
                   "SELECT 1, G.CODIGO_FAMILIA, G.CODIGO_GRUPO FROM MERIX_MAT.GRUPO G WHERE NOT EXISTS "
                   "(SELECT 1 FROM MERIX_MAT.GRUPO_FORNECEDOR GF WHERE GF.CODIGO_FORNECEDOR = 1 "
                   "AND GF.CODIGO_FAMILIA = G.CODIGO_FAMILIA AND GF.CODIGO_GRUPO = G.CODIGO_GRUPO)");
    }
    void TearDown() override {
        ui::Messages::unscript();
        EntidadesBase::TearDown();
    }
};

TEST_F(FornecedorPesquisa, TheGroupSearchFindsByTheChosenColumnAndCodesTakeDigitsOnly) {
    Detalhe e(1004, false);
    auto* w = new TF_Entidade2_Fornecedor();
    w->Show();
    QApplication::processEvents();
    ASSERT_TRUE(walk::abreAba(w->PageControl1, QStringLiteral("Fornecimento")));
    db::Query& g = w->qryGrupoFornecedor_;
    ASSERT_EQ(g.RecordCount(), 5);
    struct Caso {
        const char* coluna;   // chosen in the list
        const char* digitado;
        const char* mostrado;  // what the search edit then holds
        const char* linha;     // family/group of the row found
    };
    const Caso casos[] = {
        {"Código Família", "20", "20", "20/1"},
        {"Código Família", "x10", "10", "10/1"},  // a letter is not taken
        {"Descrição Família", "bovinos", "bovinos", "10/1"},
        {"Código Grupo", "3", "3", "10/3"},
        {"Descrição Grupo", "lin", "lin", "20/2"},
        {"Descrição Grupo", "cortes d", "cortes d", "10/2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.coluna) + " " + c.digitado);
        const int antes = w->cbColunaGrupo->ItemIndex();
        ASSERT_TRUE(walk::escolhe(w->cbColunaGrupo, QString::fromUtf8(c.coluna)));
        if (w->cbColunaGrupo->ItemIndex() != antes) {
            EXPECT_EQ(walk::foco(), w->edtPesquisaGrupo);  // a new column sends the clerk to its text
        }
        retipa(w->edtPesquisaGrupo, QString::fromUtf8(c.digitado));
        EXPECT_EQ(w->edtPesquisaGrupo->Text(), c.mostrado);
        EXPECT_EQ(g.FieldByName("CODIGO_FAMILIA").AsString() + "/" + g.FieldByName("CODIGO_GRUPO").AsString(), c.linha);
    }
    // The column list takes no typed letter: the column stays the one chosen.
    walk::clica(w->cbColunaGrupo);
    QTest::keyClicks(w->cbColunaGrupo, "c");
    EXPECT_EQ(w->cbColunaGrupo->ItemIndex(), 3);
    w->Free();
}

}  // namespace
