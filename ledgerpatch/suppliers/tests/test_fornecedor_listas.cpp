// The supplier's look-up lists ("Órgão Sanitário", "Forma Recepção Produtos/Materiais",
// "Natureza Estabelecimento") over the demo database: each shows the rows of its list and the
// stored choice, whatever order the window set them up in.
#include <gtest/gtest.h>

#include <QApplication>

#include "framework/PaginasSobDemanda.h"
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor.h"
#include "ledgerpatch/entities/tests/EntidadesFixture.h"

namespace {

class FornecedorListas : public EntidadesBase {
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

TEST_F(FornecedorListas, EachListShowsItsRowsAndTheStoredChoice) {
    Detalhe e(1004, false);
    auto* w = new TF_Entidade2_Fornecedor();
    w->Show();
    QApplication::processEvents();
    fw::ConstroiPaginas(w);
    struct Case {
        const char* name;
        ui::TDBLookupComboBox* combo;
        db::Query& list;
        const char* field;
    };
    const Case cases[] = {
        {"órgão sanitário", w->cbOrgaoSanitario, w->Q_Orgao_Sanitario, "ORGAO_SANITARIO"},
        {"forma de recepção", w->cbFormaRecepcao, w->Qry_FormaRecepcao, "FORMA_RECEPCAO_PROD_MAT"},
        {"natureza do estabelecimento", w->cbNaturezaEstabelecimento, w->Q_NaturezaEstabelecimento,
         "NATUREZA_ESTABELECIMENTO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.combo, nullptr);
        ASSERT_TRUE(c.list.Active());
        const int rows = c.list.RecordCount();
        ASSERT_GT(rows, 0);
        EXPECT_EQ(c.combo->count(), rows);
        const std::string stored = w->qryFornecedor.FieldByName(c.field).AsString();
        if (!stored.empty()) {
            EXPECT_GE(c.combo->currentIndex(), 0) << stored;
        }
    }
    w->Free();
}

}  // namespace
