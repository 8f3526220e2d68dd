// Language dispatcher: windows attached to it follow the active language.
#include "UiTest.h"
#include "platform/ui/Form.h"
#include "platform/ui/Lang.h"

using namespace ui;
using uitest::UiTest;

namespace {

// Test window holding the kinds of text that registerTexts translates: button captions, a hint, a
// menu item and the lines of a radio group.
class TF_Lista : public TForm {
public:
    TF_Lista() : TForm(nullptr, "F_Lista") {
        B_Altera = component<TSpeedButton>(this, "B_Altera", "&Altera");
        B_Localiza = component<TSpeedButton>(this, "B_Localiza", "&Localiza");
        Tipo = component<TRadioGroup>(this, "Tipo");
        Tipo->setItems({"Cliente", "Fornecedor"});
        Menu = new TPopupMenu(this);
        Altera1 = Menu->add("Altera1", "&Altera");
        // Attached last, once the components named in the texts exist. A window built while
        // English is active must show "&Find" as soon as its constructor ends. The callback counts
        // language changes only: the first change in the test below expects 1, not 2.
        LangDispatcher::instance().attach(this, "TF_Lista", [this] { ++switches; });
    }
    TSpeedButton* B_Altera;
    TSpeedButton* B_Localiza;
    TRadioGroup* Tipo;
    TPopupMenu* Menu;
    TMenuItem* Altera1;
    int switches = 0;
};

// A row names a component, a property and its Portuguese, Spanish and English texts. An empty
// component name means the window itself, "Items" takes one line per radio button, and IDS_0 has
// no property because it is read through text().
void registerTexts() {
    LangDispatcher::instance().registerClass(
        "TF_Lista", {
                        {"", "Caption", {"Pedidos", "Pedidos", "Orders"}},
                        {"B_Altera", "Caption", {"&Altera", "&Edita", "&Edit"}},
                        {"B_Altera", "Hint", {"Altera o registro corrente", "", "Change the current record"}},
                        {"B_Localiza", "Caption", {"&Localiza", "En&contra", "&Find"}},
                        {"Altera1", "Caption", {"&Altera", "&Edita", "&Edit"}},
                        {"Tipo", "Items", {"Cliente\nFornecedor", "Cliente\nProveedor", "Client\nSupplier"}},
                        {"IDS_0", "", {"Listagem ", "Listado", "Report"}},
                    });
}

}  // namespace

TEST_F(UiTest, LanguageSwitchRewritesAttachedWindows) {
    registerTexts();
    auto& d = LangDispatcher::instance();
    d.setActiveLanguage(lgPortuguese);
    // Two windows open together show that one change reaches both.
    TF_Lista a, b;
    struct Case {
        int language;
        QString caption, altera, localiza, hint, item1;
        std::string ids0;
    };
    // The order matters: the last case leaves Portuguese active, which the out-of-range check
    // after the loop expects to find unchanged.
    const Case cases[] = {
        {lgEnglish, "Orders", "&Edit", "&Find", "Change the current record", "Supplier", "Report"},
        {lgSpanish, "Pedidos", "&Edita", "En&contra", "Altera o registro corrente", "Proveedor", "Listado"},
        {lgPortuguese, "Pedidos", "&Altera", "&Localiza", "Altera o registro corrente", "Fornecedor", "Listagem "},
    };
    int switches = 0;
    for (const auto& c : cases) {
        d.setActiveLanguage(c.language);
        ++switches;
        for (TF_Lista* w : {&a, &b}) {
            EXPECT_EQ(w->windowTitle(), c.caption);
            EXPECT_EQ(w->B_Altera->text(), c.altera);
            EXPECT_EQ(w->B_Localiza->text(), c.localiza);
            EXPECT_EQ(w->B_Altera->toolTip(), c.hint);  // empty Spanish text falls back to Portuguese
            EXPECT_EQ(w->Altera1->text(), c.altera);
            EXPECT_EQ(w->Tipo->button(1)->text(), c.item1);
            EXPECT_EQ(w->switches, switches);
        }
        EXPECT_EQ(d.text("TF_Lista", "IDS_0"), c.ids0);
    }
    // An identifier without a registered text comes back as itself.
    EXPECT_EQ(d.text("TF_Lista", "IDS_9"), "IDS_9");
    d.setActiveLanguage(7);  // out of range: ignored
    EXPECT_EQ(d.ActiveLanguage(), lgPortuguese);
}

TEST_F(UiTest, NewWindowsOpenInTheActiveLanguageAndDestroyedOnesAreDropped) {
    registerTexts();
    auto& d = LangDispatcher::instance();
    d.setActiveLanguage(lgEnglish);
    {
        // The callback of this window captures its this pointer, so the dispatcher must forget the
        // window when the block ends.
        TF_Lista gone;
        EXPECT_EQ(gone.B_Localiza->text(), "&Find");
    }
    TF_Lista w;
    EXPECT_EQ(w.B_Localiza->text(), "&Find");
    d.setActiveLanguage(lgSpanish);  // the destroyed window is not touched
    EXPECT_EQ(w.B_Localiza->text(), "En&contra");
    // The dispatcher is shared and outlives the test, so the language is put back.
    d.setActiveLanguage(lgPortuguese);
}
