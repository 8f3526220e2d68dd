// A bound check box whose click handler writes its own field back (a refused tick) loads the
// field inside its own load: the box ends showing what the field holds, and nothing loops.
#include <QTest>

#include "UiDbTest.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Form.h"

using namespace ui;
using uitest::UiDbTest;

TEST_F(UiDbTest, ACheckBoxWhoseClickWritesItsFieldBackShowsTheFieldOnce) {
    auto q = itemQuery();
    q->Open();
    TForm f(nullptr, "F_Caixa");
    auto* ds = new TDataSource("DS_Item", &f, q.get());
    auto* caixa = component<TDBCheckBox>(&f, "CB_Ativo");
    caixa->ValueChecked = "S";
    caixa->ValueUnchecked = "N";
    caixa->setDataSource(ds);
    caixa->setDataField("ATIVO");
    q->Edit();
    q->FieldByName("ATIVO").AsString("N");
    int cliques = 0;
    caixa->OnClick = [&] {
        ++cliques;
        // The refusal: the tick is taken back by writing the field.
        if (caixa->isChecked()) q->FieldByName("ATIVO").AsString("N");
    };
    f.show();
    QTest::mouseClick(caixa, Qt::LeftButton, {}, QPoint(8, caixa->height() / 2));
    EXPECT_EQ(q->FieldByName("ATIVO").AsString(), "N");
    EXPECT_FALSE(caixa->isChecked());
    EXPECT_LE(cliques, 4);
}
