// Edit masks in the old engine's syntax: what the line edit is given, what is stored for what was
// typed, and a masked data-aware edit writing its field.
#include <QLineEdit>

#include "UiDbTest.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/Form.h"

using namespace ui;
using uitest::UiDbTest;
using uitest::UiTest;

namespace {

TEST_F(UiTest, EditMaskStoresTypedTextWithOrWithoutTheLiteralsAsItSays) {
    struct Caso {
        const char* mascara;
        const char* digitado;  // typed into a QLineEdit carrying the translated mask
        const char* guardado;
    };
    const Caso casos[] = {
        {"00000\\-000;1;_", "95900000", "95900-000"},
        {"00000\\-000;0;_", "95900000", "95900000"},
        {"00000\\-000;1;_", "", ""},  // nothing typed: no value, not the bare literals
        {"99.999.999/9999-99", "23145678000168", "23.145.678/0001-68"},
        {"999.999.999-99;0;_", "24681357928", "24681357928"},
        {">ll", "rs", "RS"},
        {"!(99) 9999-9999;0;_", "5137102200", "5137102200"},
        // Letters Qt reads as codes are plain literals in this syntax.
        {"\\N\\F 000;1;_", "123", "NF 123"},
    };
    for (const Caso& c : casos) {
        EditMask m(c.mascara);
        QLineEdit e;
        e.setInputMask(m.qtMask());
        e.setFocus();
        e.setCursorPosition(0);
        e.insert(QString::fromUtf8(c.digitado));
        EXPECT_EQ(m.stored(e.displayText()), c.guardado) << c.mascara << " <- " << c.digitado;
    }
    EXPECT_TRUE(EditMask("").empty());
    EXPECT_EQ(EditMask("00000\\-000;1;_").qtMask(), "99999-999;_");
    EXPECT_FALSE(EditMask("00000\\-000;0;_").keepsLiterals());
}

TEST_F(UiDbTest, MaskedEditShowsTheStoredValueAndWritesWhatTheMaskKeeps) {
    auto q = itemQuery();
    q->Open();
    TForm f(nullptr, "F_Mascara");
    auto* ds = new TDataSource("DS", &f, q.get());
    auto* nome = component<TDBEdit>(&f, "E_Nome");
    nome->setDataSource(ds);
    q->FieldByName("NOME").EditMask = "00000\\-000;0;_";
    nome->setDataField("NOME");
    q->Edit();
    q->FieldByName("NOME").AsString("95900000");
    EXPECT_EQ(nome->displayText(), "95900-000");  // the value without literals fills the mask
    nome->setFocus();
    nome->selectAll();
    nome->setCursorPosition(0);
    nome->insert("01010000");
    nome->UpdateRecord();
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "01010000");
}

}  // namespace
