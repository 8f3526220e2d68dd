// The check group over a text field: the ticked values, in the items' order, joined by commas.
#include "platform/ui/DBControls.h"
#include "platform/ui/tests/UiDbTest.h"

using namespace ui;
using uitest::UiDbTest;

namespace {

// A seven-box group bound to the text column NOME. Items and values pair by position, so box i
// stands for the value i + 1. The source is declared before the group, so the group is destroyed
// first, while its source still exists.
struct Dias {
    explicit Dias(db::Query& q) : ds("DS", nullptr, &q) {
        g.setItems({"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sab"});
        g.setValues({"1", "2", "3", "4", "5", "6", "7"});
        g.setColumns(7);
        g.setDataSource(&ds);
        g.setDataField("NOME");
    }
    std::vector<int> marcados() const {
        std::vector<int> r;
        for (int i = 0; i < 7; ++i)
            if (g.Checked(i)) r.push_back(i + 1);
        return r;
    }
    TDataSource ds;
    TDBCheckGroup g;
};

}  // namespace

TEST_F(UiDbTest, CheckGroupTicksTheStoredDays) {
    auto q = itemQuery();
    q->Open();
    Dias d(*q);
    // Spaces around a value are ignored and the boxes are read in item order, so " 3 , 2 " gives
    // {2, 3}. Values outside the list, such as 9 and x, tick nothing.
    struct Caso {
        const char* texto;  // nullptr: Null
        std::vector<int> dias;
    } casos[] = {
        {"1,7", {1, 7}},
        {" 3 , 2 ", {2, 3}},
        {"9,x,", {}},
        {"", {}},
        {nullptr, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto ? c.texto : "<null>");
        q->Edit();
        c.texto ? q->FieldByName("NOME").AsString(c.texto) : q->FieldByName("NOME").Clear();
        EXPECT_EQ(d.marcados(), c.dias);
        // Drops the text just set, so the next case starts from the stored row in browse state.
        q->Cancel();
    }
}

TEST_F(UiDbTest, CheckGroupWritesTheTickedDaysInOrderAndFollowsTheRow) {
    auto q = itemQuery();
    q->Open();
    Dias d(*q);
    // The last box is clicked before the second one, so "2,7" shows that the order comes from the
    // items and not from the clicks.
    d.g.box(6)->click();  // Sab
    d.g.box(1)->click();  // Seg
    EXPECT_EQ(q->State(), db::dsEdit);
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "2,7");
    d.g.box(6)->click();
    d.g.box(1)->click();
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "");
    d.g.box(0)->click();
    q->Post();
    q->Next();
    EXPECT_EQ(d.marcados(), std::vector<int>{});  // "Costela": no day
    q->Prior();
    EXPECT_EQ(d.marcados(), std::vector<int>{1});

    // Read-only: the tick is taken back and nothing is written.
    d.g.ReadOnly = true;
    d.g.box(3)->click();
    EXPECT_FALSE(d.g.Checked(3));
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "1");
}
