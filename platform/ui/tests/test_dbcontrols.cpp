// Data-aware controls over a real dataset: showing the current record, following scrolls,
// writing the field (on leaving, before a post, at once for choice controls), AutoEdit, refused
// values, read-only datasets.
#include <algorithm>
#include <functional>

#include <QBuffer>
#include <QClipboard>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QImage>
#include <QVBoxLayout>
#include <stdexcept>

#include "UiDbTest.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"

using namespace ui;
using uitest::UiDbTest;

namespace {

// A form with a control of each common kind over the columns of ITEM. The constructor binds all of
// them but the look-up, which needs a second query and waits for bindLookup. The sources keep
// pointers to the queries passed in, so a test declares its queries before the form and they
// outlive it.
class TF_Item : public TForm {
public:
    explicit TF_Item(db::Query& q) : TForm(nullptr, "F_Item") {
        auto* lay = new QVBoxLayout(this);
        DS_Item = new TDataSource("DS_Item", this, &q);
        E_Nome = component<TDBEdit>(this, "E_Nome");
        E_Valor = component<TDBNumEdit>(this, "E_Valor");
        E_Data = component<TDBDateEdit>(this, "E_Data");
        CB_Ativo = component<TDBCheckBox>(this, "CB_Ativo");
        RG_Tipo = component<TDBRadioGroup>(this, "RG_Tipo");
        LC_Classe = component<TDBLookupComboBox>(this, "LC_Classe");
        L_Nome = component<TDBText>(this, "L_Nome");
        E_Outro = component<TEdit>(this, "E_Outro");
        for (QWidget* w : std::initializer_list<QWidget*>{E_Nome, E_Valor, E_Data, CB_Ativo, RG_Tipo, LC_Classe,
                                                          L_Nome, E_Outro})
            lay->addWidget(w);
        E_Nome->setDataSource(DS_Item);
        E_Nome->setDataField("NOME");
        E_Valor->setDataSource(DS_Item);
        E_Valor->setDataField("VALOR");
        E_Data->setDataSource(DS_Item);
        E_Data->setDataField("DATA");
        CB_Ativo->ValueChecked = "S";
        CB_Ativo->ValueUnchecked = "N";
        CB_Ativo->setDataSource(DS_Item);
        CB_Ativo->setDataField("ATIVO");
        // Captions and stored values pair by position: F is button 0 and J is button 1, the
        // indexes that ItemIndex and button use in the tests.
        RG_Tipo->setItems({"Física", "Jurídica"});
        RG_Tipo->setValues({"F", "J"});
        RG_Tipo->setDataSource(DS_Item);
        RG_Tipo->setDataField("TIPO");
        L_Nome->setDataSource(DS_Item);
        L_Nome->setDataField("NOME");
    }
    // Ties the look-up to two datasets: the list supplies the rows to choose from, matched by
    // CODIGO and shown by DESCRICAO, while CLASSE of the current item holds the chosen key. With
    // CLASSE = 1 the box shows "Bovinos".
    void bindLookup(db::Query& list) {
        DS_Classe = new TDataSource("DS_Classe", this, &list);
        LC_Classe->KeyField = "CODIGO";
        LC_Classe->ListField = "DESCRICAO";
        LC_Classe->setListSource(DS_Classe);
        LC_Classe->setDataSource(DS_Item);
        LC_Classe->setDataField("CLASSE");
    }
    TDataSource* DS_Item;
    TDataSource* DS_Classe = nullptr;
    TDBEdit* E_Nome;
    TDBNumEdit* E_Valor;
    TDBDateEdit* E_Data;
    TDBCheckBox* CB_Ativo;
    TDBRadioGroup* RG_Tipo;
    TDBLookupComboBox* LC_Classe;
    TDBText* L_Nome;
    // Bound to no field. The tests move the focus here to make a bound edit lose it, which is the
    // moment that edit writes its field.
    TEdit* E_Outro;
};

// The lookup list of LC_Classe, open.
std::unique_ptr<db::Query> openClasses() {
    auto classes = std::make_unique<db::Query>("Data_Base");
    // The order fixes the positions the tests rely on: index 0 is "Bovinos" with key 1, index 1 is
    // "Suínos" with key 2.
    classes->SQL.Add("SELECT CODIGO, DESCRICAO FROM MERIX.CLASSE ORDER BY CODIGO");
    classes->Open();
    return classes;
}

}  // namespace

// Walks the three fixture rows with Next and compares each control with the text expected for that
// row. Nothing is typed or focused, so the edits are seen in their display form.
TEST_F(UiDbTest, ControlsShowTheCurrentRecordAndFollowScrolls) {
    auto q = itemQuery();
    q->Open();
    auto classes = openClasses();
    TF_Item f(*q);
    f.bindLookup(*classes);
    struct Row {
        QString nome, valor, data;
        bool ativo;
        int tipo;
        QString classe;
    };
    // These follow CODIGO order, as the query does. VALOR 1234.5 shows as "1.234,50", with two
    // decimals and Brazilian separators. The Null dates of rows 2 and 3 and the Null class of row
    // 3 must come out as empty text, not as the previous row's value.
    const Row rows[] = {
        {"Picanha", "1.234,50", "05/03/2024", true, 0, "Bovinos"},
        {"Costela", "20,00", "", false, 1, "Suínos"},
        {"Lombo", "7,25", "", true, 0, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.nome.toStdString());
        EXPECT_EQ(f.E_Nome->text(), r.nome);
        EXPECT_EQ(f.L_Nome->text(), r.nome);
        EXPECT_EQ(f.E_Valor->displayText(), r.valor);
        EXPECT_EQ(f.E_Data->text(), r.data);
        EXPECT_EQ(f.CB_Ativo->isChecked(), r.ativo);
        EXPECT_EQ(f.RG_Tipo->ItemIndex(), r.tipo);
        EXPECT_EQ(f.LC_Classe->currentText(), r.classe);
        q->Next();
    }
    // A closed dataset has no current record, so the edit must be empty and the radio group must
    // have no button chosen, which is index -1.
    q->Close();
    EXPECT_EQ(f.E_Nome->text(), "");
    EXPECT_EQ(f.RG_Tipo->ItemIndex(), -1);
}

// Follows typed text along its two ways into the field: the edit losing the focus, and a post made
// while the edit still has it. The dataset enters edit state at the keys, before the field itself
// changes.
TEST_F(UiDbTest, TypingPutsTheDatasetInEditAndLeavingWritesTheField) {
    auto q = itemQuery();
    q->Open();
    TF_Item f(*q);
    uitest::activate(&f);
    f.E_Nome->setFocus();
    QApplication::processEvents();
    // Selects "Picanha" so that the first letter replaces it; otherwise the new name would be
    // mixed with the old one.
    f.E_Nome->selectAll();
    uitest::type(f.E_Nome, "Alcatra");
    EXPECT_EQ(q->State(), db::dsEdit);
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "Picanha");  // not yet: written on leaving
    f.E_Outro->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "Alcatra");
    EXPECT_EQ(f.L_Nome->text(), "Alcatra");

    // Text typed and never left is written before the post.
    f.E_Valor->setFocus();
    QApplication::processEvents();
    uitest::type(f.E_Valor, "99,5");
    // The focus is still in E_Valor, so Post has to collect the pending text itself. The decimal
    // comma is read on the way: "99,5" becomes 99.5.
    q->Post();
    EXPECT_DOUBLE_EQ(q->FieldByName("VALOR").AsFloat(), 99.5);
    EXPECT_EQ(q->State(), db::dsBrowse);
}

// Through its dataset's state changes (no key typed), an edit with the focus shows the field's
// edit text and one without it the display text, both the value the field now holds; a closed
// dataset leaves both empty and its next open fills them again.
TEST_F(UiDbTest, EditsFollowTheirDatasetsStateChanges) {
    auto q = itemQuery();
    q->Open();
    TF_Item f(*q);
    auto* focada = component<TDBEdit>(&f, "E_ValorTexto");
    auto* outra = component<TDBEdit>(&f, "E_ValorOutro");
    f.layout()->addWidget(focada);
    f.layout()->addWidget(outra);
    // The format is what sets the two texts apart. With 99.5 in the field, the focused edit shows
    // "99,5" and the other shows "99,50"; without a format, a mix-up between edit text and display
    // text could go unnoticed.
    q->FieldByName("VALOR").DisplayFormat = "#,##0.00";
    for (TDBEdit* e : {focada, outra}) {
        e->setDataSource(f.DS_Item);
        e->setDataField("VALOR");
    }
    uitest::activate(&f);
    focada->setFocus();
    QApplication::processEvents();
    // The expected texts depend on which edit has the focus, so there is no point in going on if
    // the window did not get it.
    ASSERT_TRUE(focada->hasFocus());
    // One step of a sequence. The steps share the dataset and run in the order listed, each
    // starting from the state the one before left: the cancel undoes the 99.5, and the reopening
    // follows the close.
    struct Passo {
        const char* nome;
        std::function<void()> faz;
        const char *edicao, *exibicao;  // expected texts; null: the field's own
    };
    const Passo passos[] = {
        {"browse", [] {}, nullptr, nullptr},
        {"edit", [&] { q->Edit(); }, nullptr, nullptr},
        {"value set in edit", [&] { q->FieldByName("VALOR").AsFloat(99.5); }, "99,5", "99,50"},
        {"cancel", [&] { q->Cancel(); }, nullptr, nullptr},
        {"close", [&] { q->Close(); }, "", ""},
        {"open again", [&] { q->Open(); }, nullptr, nullptr},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.nome);
        p.faz();
        // campo is null while the dataset is closed, and the texts below read it when a step gives
        // none of its own. A step that leaves the dataset closed must therefore give both texts,
        // as "close" does with two empty strings.
        db::Field* campo = q->Active() ? &q->FieldByName("VALOR") : nullptr;
        const QString edicao = p.edicao ? QString::fromUtf8(p.edicao) : QString::fromStdString(campo->Text());
        const QString exibicao = p.exibicao ? QString::fromUtf8(p.exibicao) : QString::fromStdString(campo->DisplayText());
        EXPECT_EQ(focada->text(), edicao);
        EXPECT_EQ(outra->text(), exibicao);
    }
}

// Each case sets one barrier at a different level: the source, the dataset, the field or the
// control. The typed key must then leave the text as it was and the dataset in browse state.
TEST_F(UiDbTest, TypingIsRefusedWhenTheDatasetCannotChange) {
    struct Case {
        const char* name;
        std::function<void(db::Query&, TF_Item&)> setUp;
    };
    const Case cases[] = {
        {"AutoEdit off", [](db::Query&, TF_Item& f) { f.DS_Item->AutoEdit = false; }},
        {"read-only dataset", [](db::Query& q, TF_Item&) { q.ReadOnly = true; }},
        {"read-only field", [](db::Query& q, TF_Item&) { q.FieldByName("NOME").ReadOnly = true; }},
        {"read-only control", [](db::Query&, TF_Item& f) { f.E_Nome->ReadOnly = true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto q = itemQuery();
        q->Open();
        TF_Item f(*q);
        // Runs after the query is open and the form is bound, so a barrier raised late has to work
        // too: the controls must look at it when the key arrives.
        c.setUp(*q, f);
        uitest::activate(&f);
        f.E_Nome->setFocus();
        QApplication::processEvents();
        uitest::type(f.E_Nome, "x");
        EXPECT_EQ(f.E_Nome->text(), "Picanha");
        EXPECT_EQ(q->State(), db::dsBrowse);
        f.CB_Ativo->click();
        // The last two barriers concern NOME or its edit alone and say nothing about ATIVO, so the
        // tick is checked just for the first two. There the click must be taken back: Picanha has
        // ATIVO = 'S', so the box stays ticked.
        if (std::string(c.name) != "read-only field" && std::string(c.name) != "read-only control") {
            EXPECT_TRUE(f.CB_Ativo->isChecked());
            EXPECT_EQ(q->FieldByName("ATIVO").AsString(), "S");
        }
    }
}

// Check box, radio group, look-up and combo store the choice as soon as it is made, with no need
// to leave the control. The test reads the field straight after each choice, then cancels and
// expects the controls to show the stored row again.
TEST_F(UiDbTest, ChoiceControlsWriteAtOnce) {
    auto q = itemQuery();
    q->Open();
    auto classes = openClasses();
    TF_Item f(*q);
    f.bindLookup(*classes);
    f.CB_Ativo->click();
    EXPECT_EQ(q->State(), db::dsEdit);
    EXPECT_EQ(q->FieldByName("ATIVO").AsString(), "N");
    f.RG_Tipo->button(1)->click();
    EXPECT_EQ(q->FieldByName("TIPO").AsString(), "J");
    int clicks = 0;
    f.LC_Classe->OnClick = [&] { ++clicks; };
    // QComboBox emits activated for a choice made by the user, not for a change made in code, so
    // the signal is emitted by hand. That does not move the current index, so the control must go
    // by the index it is given: 1 is "Suínos", hence key 2.
    emit f.LC_Classe->activated(1);
    EXPECT_EQ(q->FieldByName("CLASSE").AsInteger(), 2);
    // One choice raises OnClick once, even though the field it writes notifies the same control
    // again.
    EXPECT_EQ(clicks, 1);
    TDBComboBox combo;
    combo.setItems({"F", "J"});
    combo.setDataSource(f.DS_Item);
    combo.setDataField("TIPO");
    // The combo is bound in the middle of the edit and shows the pending "J", not the "F" still
    // stored in the table.
    EXPECT_EQ(combo.currentText(), "J");
    emit combo.activated(0);
    EXPECT_EQ(q->FieldByName("TIPO").AsString(), "F");
    EXPECT_EQ(f.RG_Tipo->ItemIndex(), 0);  // every control on the field follows
    // Cancel drops all the pending choices together: TIPO goes back to F, ATIVO to S and CLASSE to
    // 1, and the controls must follow without being touched.
    q->Cancel();
    EXPECT_EQ(combo.currentText(), "F");
    EXPECT_TRUE(f.CB_Ativo->isChecked());
    EXPECT_EQ(f.RG_Tipo->ItemIndex(), 0);
    EXPECT_EQ(f.LC_Classe->currentText(), "Bovinos");
    // A choice made while the row is not being edited puts it into editing and is kept.
    ASSERT_EQ(q->State(), db::dsBrowse);
    f.RG_Tipo->button(1)->click();
    EXPECT_EQ(q->State(), db::dsEdit);
    EXPECT_EQ(q->FieldByName("TIPO").AsString(), "J");
    EXPECT_EQ(f.RG_Tipo->ItemIndex(), 1);
    q->Cancel();
}

// A window may set a look-up's source, key and list fields, its data field and open the list
// in any order: the list fills and shows the record's row every time, and follows the list's
// dataset when it is read again.
TEST_F(UiDbTest, LookupListFillsWhateverTheOrderOfItsSetUp) {
    auto q = itemQuery();
    q->Open();
    enum Step { Source, Key, List, Field, OpenList };
    // Starts in ascending order because next_permutation runs up to the last arrangement and then
    // returns false. From a sorted start it passes through all 120 orders; from any other start it
    // would skip some. The do loop tests the sorted order itself before the first call.
    std::vector<int> order = {Source, Key, List, Field, OpenList};
    const char* names[] = {"source", "key", "list", "field", "open"};
    do {
        std::string trace;
        for (int s : order) trace += std::string(names[s]) + " ";
        SCOPED_TRACE(trace);
        // The query, source and form are new for each order, so nothing filled in one round helps
        // the next. They are declared in the order of dependence and so are destroyed in reverse,
        // the form first.
        db::Query classes("Data_Base");
        classes.SQL.Add("SELECT CODIGO, DESCRICAO FROM MERIX.CLASSE ORDER BY CODIGO");
        TDataSource source(nullptr, &classes);
        TF_Item f(*q);
        TDBLookupComboBox* c = f.LC_Classe;
        // A step may be the last one, with nothing after it to start the filling. In the order
        // source, open, field, key, list, the plain assignment to ListField has to fill the box,
        // so assigning these names must do more than store them.
        for (int s : order) {
            switch (s) {
            case Source: c->setListSource(&source); break;
            case Key: c->KeyField = "CODIGO"; break;
            case List: c->ListField = "DESCRICAO"; break;
            case Field:
                c->setDataSource(f.DS_Item);
                c->setDataField("CLASSE");
                break;
            case OpenList: classes.Open(); break;
            }
        }
        ASSERT_EQ(c->count(), 2);
        EXPECT_EQ(c->itemText(1), "Suínos");
        EXPECT_EQ(c->currentText(), "Bovinos");
    } while (std::next_permutation(order.begin(), order.end()));

    // One key and list name set at once, on a list already open; then a row added elsewhere
    // comes with the list read again.
    auto classes = openClasses();
    TDataSource source(nullptr, classes.get());
    TF_Item f(*q);
    f.LC_Classe->setListSource(&source);
    // The assignment runs from right to left, so ListField gets the name first and KeyField next.
    // With both on CODIGO, the rows are listed by their keys and the first one reads "1".
    f.LC_Classe->KeyField = f.LC_Classe->ListField = "CODIGO";
    ASSERT_EQ(f.LC_Classe->count(), 2);
    EXPECT_EQ(f.LC_Classe->itemText(0), "1");
    f.LC_Classe->ListField = "DESCRICAO";
    EXPECT_EQ(f.LC_Classe->itemText(0), "Bovinos");
    f.LC_Classe->setDataSource(f.DS_Item);
    f.LC_Classe->setDataField("CLASSE");
    auto other = db::Connection::openAsOwner(path);
    other->exec("INSERT INTO MERIX.CLASSE VALUES (3, 'Ovinos')");
    // The row was added through another connection, so this list learns of it by reading again.
    // The refill must also keep the record's own row chosen, which is why "Bovinos" is checked
    // after the count.
    classes->Refresh();
    ASSERT_EQ(f.LC_Classe->count(), 3);
    EXPECT_EQ(f.LC_Classe->itemText(2), "Ovinos");
    EXPECT_EQ(f.LC_Classe->currentText(), "Bovinos");
}

// A field's caption, formats and mask set after its controls were bound (a window's AfterOpen or
// show) reach those controls without the record moving.
TEST_F(UiDbTest, FieldPropertiesSetAfterBindingReachTheControls) {
    auto q = itemQuery();
    q->Open();
    TF_Item f(*q);
    auto* valor = component<TDBEdit>(&f, "E_ValorTexto");
    valor->setDataSource(f.DS_Item);
    valor->setDataField("VALOR");
    auto* rotulo = component<TDBText>(&f, "L_Valor");
    rotulo->setDataSource(f.DS_Item);
    rotulo->setDataField("VALOR");
    auto* grade = component<DBGrid>(&f, "G_Item");
    grade->setDataSource(f.DS_Item);
    f.layout()->addWidget(valor);
    f.layout()->addWidget(grade);
    uitest::activate(&f);
    // Finds the column by field name, so the test does not depend on the grid's column order. It
    // returns -1 when VALOR has no column, and the ASSERT_GE below stops the test before a cell is
    // read with that index.
    auto colunaValor = [&] {
        for (int i = 0; i < grade->columnCount(); ++i)
            if (grade->column(i).FieldName == "VALOR") return i;
        return -1;
    };
    auto celula = [&] { return grade->model()->index(0, colunaValor()).data().toString(); };
    auto titulo = [&] { return grade->model()->headerData(colunaValor(), Qt::Horizontal).toString(); };
    ASSERT_GE(colunaValor(), 0);
    ASSERT_EQ(valor->text(), "1234,5");

    // One property change and one place to look for it. The cases share the form and run in order:
    // those with an empty set check that the format given in the first case also reached the label
    // and the grid. Adding a case between them could change what they see.
    struct Case {
        const char* name;
        std::function<void()> set;
        std::function<QString()> shown;
        QString expected;
    };
    // The format "##0.00" has no thousands separator, so 1234.5 reads "1234,50". The mask case
    // takes its expected text from EditMask itself, so it checks that the mask arrives at the edit
    // and not how it is translated.
    const Case cases[] = {
        {"display format in the edit", [&] { q->FieldByName("VALOR").DisplayFormat = "##0.00"; },
         [&] { return valor->text(); }, "1234,50"},
        {"display format in the label", [] {}, [&] { return rotulo->text(); }, "1234,50"},
        {"display format in the grid", [] {}, celula, "1234,50"},
        {"display label in the grid", [&] { q->FieldByName("VALOR").DisplayLabel = "Valor (R$)"; }, titulo,
         "Valor (R$)"},
        {"edit mask on the edit", [&] { q->FieldByName("NOME").EditMask = "000.000.000-00;0;_"; },
         [&] { return f.E_Nome->inputMask(); }, EditMask("000.000.000-00;0;_").qtMask()},
        {"edit mask cleared", [&] { q->FieldByName("NOME").EditMask.clear(); }, [&] { return f.E_Nome->inputMask(); },
         ""},
        {"edit format while typing", [&] {
             // The edit format shows while the edit has the focus, so the focus is given after the
             // format is set. The text then goes from "1234,50" to "1234,500", with the three
             // decimals of "0.000".
             q->FieldByName("VALOR").EditFormat = "0.000";
             valor->setFocus(Qt::TabFocusReason);
             QApplication::processEvents();
         },
         [&] { return valor->text(); }, "1234,500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        EXPECT_EQ(c.shown(), c.expected);
    }
}

// A validator that throws must stop the value on its way from the edit to the field. The field
// keeps its old value, the message reaches the application's handler, and the focus stays where
// the mistake can be corrected.
TEST_F(UiDbTest, RefusedValueKeepsTheFocusAndTheOldValue) {
    auto q = itemQuery();
    q->Open();
    // The limit is three characters, so the two letters of "ab" are refused. The throw comes from
    // inside the write to the field, before the new value takes hold.
    q->FieldByName("NOME").OnValidate = [](db::Field& fld) {
        if (fld.AsString().size() < 3) throw std::runtime_error("Nome muito curto");
    };
    TF_Item f(*q);
    std::string reported;
    // The write is started by a focus change and not by a call in the test, so the error is
    // received through the application's handler. The handler stores the text in a local variable,
    // and the fixture's TearDown replaces it before the next test.
    Application::instance().setExceptionHandler([&](QObject*, const std::exception& e) { reported = e.what(); });
    uitest::activate(&f);
    f.E_Nome->setFocus();
    QApplication::processEvents();
    f.E_Nome->selectAll();
    uitest::type(f.E_Nome, "ab");
    f.E_Outro->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(reported, "Nome muito curto");
    EXPECT_EQ(f.ActiveControl(), f.E_Nome);
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "Picanha");
    EXPECT_EQ(f.E_Nome->text(), "ab");  // the typed text stays for correction
}

// First checks the parser alone on good and bad texts, then the whole way through the control: a
// typed date is stored on leaving, and an emptied edit stores Null.
TEST_F(UiDbTest, DateEditParsesTypedDates) {
    struct Case {
        QString text;
        bool valid;
        int y, m, d;
    };
    // The day comes first, and the separators may be left out when there are eight digits.
    // Two-digit years fall in two centuries: 24 is read as 2024 and 99 as 1999. Dates missing from
    // the calendar are errors, not rolled over: 2023 has no 29 February, and April has 30 days.
    const Case cases[] = {
        {"05/03/2024", true, 2024, 3, 5}, {"5/3/24", true, 2024, 3, 5},  {"05032024", true, 2024, 3, 5},
        {"29/02/2024", true, 2024, 2, 29}, {"29/02/2023", false, 0, 0, 0}, {"31/04/2024", false, 0, 0, 0},
        {"ab/cd/efgh", false, 0, 0, 0},    {"1/1/99", true, 1999, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        if (c.valid) {
            EXPECT_EQ(TDBDateEdit::parseDate(c.text), db::encodeDate(c.y, c.m, c.d));
        } else {
            EXPECT_THROW(TDBDateEdit::parseDate(c.text), std::runtime_error);
        }
    }
    // Blank text is a valid answer meaning no date, so it gives nullopt where a bad text throws.
    // That difference lets a clerk empty a date without an error.
    EXPECT_EQ(TDBDateEdit::parseDate("  "), std::nullopt);

    auto q = itemQuery();
    q->Open();
    TF_Item f(*q);
    uitest::activate(&f);
    f.E_Data->setFocus();
    QApplication::processEvents();
    f.E_Data->selectAll();
    uitest::type(f.E_Data, "01/12/2025");
    f.E_Outro->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(q->FieldByName("DATA").AsDateTime().days, db::encodeDate(2025, 12, 1));
    f.E_Data->setFocus();
    QApplication::processEvents();
    f.E_Data->clear();
    f.E_Outro->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(q->FieldByName("DATA").IsNull());
}

// Loads a picture through the control and follows it into the blob field and back to the screen.
// It also checks that bytes which are no picture are turned away and that a cancel removes the
// loaded one.
TEST_F(UiDbTest, ImageKeepsPicturesInABlobField) {
    conn->exec("CREATE TABLE MERIX.FOTO (CODIGO NUMBER(5) PRIMARY KEY, IMAGEM BLOB)");
    // IMAGEM is left out, so the row starts with a Null blob and the control must report no
    // picture.
    conn->exec("INSERT INTO MERIX.FOTO (CODIGO) VALUES (1)");
    db::Query q("Data_Base");
    q.SQL.Add("SELECT * FROM MERIX.FOTO");
    q.RequestLive = true;
    q.CachedUpdates = true;
    q.Open();
    db::DataSource ds(&q);
    TDBImage image;
    image.setDataSource(&ds);
    image.setDataField("IMAGEM");
    EXPECT_FALSE(image.hasPicture());

    // A small BMP is built in memory, so the test needs no image file. Its uneven size of 4 by 3
    // lets the later check show that the pixmap was decoded from these bytes with width and height
    // in the right order.
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "BMP"));
    db::Blob blob(bytes.begin(), bytes.end());

    // The refusal must come before the dataset is touched, so the state is checked right after it:
    // a bad file must not leave the record in edit.
    EXPECT_FALSE(image.LoadPicture(db::Blob{'n', 'o', 't'}));  // not a picture: refused
    EXPECT_EQ(q.State(), db::dsBrowse);
    ASSERT_TRUE(image.LoadPicture(blob));
    EXPECT_EQ(q.State(), db::dsEdit);
    // The field holds the very bytes that were given, not a picture encoded again from the pixmap.
    EXPECT_EQ(q.FieldByName("IMAGEM").AsBlob(), blob);
    EXPECT_TRUE(image.hasPicture());
    EXPECT_EQ(image.pixmap().size(), QSize(4, 3));
    q.Cancel();
    EXPECT_FALSE(image.hasPicture());
}

// The source lives in an inner block and is destroyed before the edit bound to it. The edit must
// drop its pointer at once, since a later use would reach a dead object; its text is checked after
// the event loop has run.
TEST_F(UiDbTest, ControlsLetGoOfADestroyedDataSource) {
    auto q = itemQuery();
    q->Open();
    TDBEdit edit;
    {
        db::DataSource ds(q.get());
        edit.setDataSource(&ds);
        edit.setDataField("NOME");
        EXPECT_EQ(edit.text(), "Picanha");
    }
    EXPECT_EQ(edit.DataSource(), nullptr);
    QApplication::processEvents();
    EXPECT_EQ(edit.text(), "");
    q->Next();  // nothing listens any more; nothing breaks
}

// A clerk cannot type past a column: texts stop at the column's size, numbers refuse letters and
// keep to the column's digits; a mask still decides its own edit, and a computed column has no
// limit.
TEST_F(UiDbTest, EditsKeepToTheirColumn) {
    auto q = itemQuery();
    q->SQL.Clear();
    // APELIDO is an expression and has no declared size, which makes it the column without a
    // limit. The plain columns bring theirs from the table: NOME 40 characters, CODIGO 10 digits,
    // VALOR 12 digits with 2 of them decimals.
    q->SQL.Add("SELECT CODIGO, NOME, VALOR, NOME || '' APELIDO FROM MERIX.ITEM ORDER BY CODIGO");
    q->Open();
    TForm f(nullptr, "F_Limites");
    auto* lay = new QVBoxLayout(&f);
    TDataSource ds("DS", &f, q.get());
    auto* nome = component<TDBEdit>(&f, "E_Nome");
    auto* codigo = component<TDBEdit>(&f, "E_Codigo");
    auto* valorTexto = component<TDBEdit>(&f, "E_ValorTexto");
    auto* valor = component<TDBNumEdit>(&f, "E_Valor");
    auto* memo = component<TDBMemo>(&f, "M_Nome");
    auto* apelido = component<TDBEdit>(&f, "E_Apelido");
    auto* curto = component<TDBEdit>(&f, "E_Curto");
    curto->setMaxLength(5);  // the window's own limit stays
    const std::pair<QWidget*, const char*> binds[] = {{nome, "NOME"},   {codigo, "CODIGO"},   {valorTexto, "VALOR"},
                                                      {valor, "VALOR"}, {memo, "NOME"},       {apelido, "APELIDO"},
                                                      {curto, "NOME"}};
    for (auto [w, field] : binds) {
        lay->addWidget(w);
        if (auto* e = dynamic_cast<TDBEdit*>(w)) e->setDataSource(&ds), e->setDataField(field);
        if (auto* e = dynamic_cast<TDBNumEdit*>(w)) e->setDataSource(&ds), e->setDataField(field);
        if (auto* e = dynamic_cast<TDBMemo*>(w)) e->setDataSource(&ds), e->setDataField(field);
    }
    uitest::activate(&f);
    // Puts the focus in the control and selects its text, so each case replaces what the previous
    // one left in the same control. The keys go one by one to the widget with the focus, so every
    // character passes the limits as in real typing.
    auto typeInto = [](QWidget* w, const QString& keys) {
        w->setFocus();
        QApplication::processEvents();
        if (auto* l = qobject_cast<QLineEdit*>(w)) l->selectAll();
        if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), keys);
    };
    const QString fifty(50, QChar('x'));
    // Fifty letters exceed the 40 of NOME and the window's own limit of 5, but not the computed
    // column. In CODIGO, "12a3-b4" loses its letters and the inner minus and leaves 1234. VALOR
    // has room for 12 - 2 = 10 whole digits, so twelve typed digits stop at ten, and "12x,345"
    // stops at two decimals as "12,34".
    struct Case {
        QWidget* edit;
        QString keys;
        QString expect;
    } cases[] = {
        {nome, fifty, QString(40, QChar('x'))},
        {memo, fifty, QString(40, QChar('x'))},
        {apelido, fifty, fifty},
        {curto, fifty, "xxxxx"},
        {codigo, "12a3-b4", "1234"},
        {codigo, "123456789012", "1234567890"},
        {valorTexto, "12x,345", "12,34"},
        {valorTexto, "123456789012", "1234567890"},
        {valor, "1q2w3", "123"},
        {valor, "123456789012", "1234567890"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit->objectName().toStdString() + " <- " + c.keys.toStdString());
        typeInto(c.edit, c.keys);
        const QString shown = qobject_cast<QLineEdit*>(c.edit) ? static_cast<QLineEdit*>(c.edit)->text()
                                                                : static_cast<QPlainTextEdit*>(c.edit)->toPlainText();
        EXPECT_EQ(shown, c.expect);
    }
    q->Cancel();

    // A pasted text goes in only as far as the column takes it.
    QApplication::clipboard()->setText(QString(45, QChar('y')) + "\n" + QString(10, QChar('z')));
    memo->setFocus();
    memo->selectAll();
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    // The clipboard holds 45 + 1 + 10 = 56 characters, counting the line break. The old text is
    // selected and gives up its room, so exactly 40 go in and the rest is cut off.
    EXPECT_EQ(memo->toPlainText().size(), 40);
    q->Cancel();

    // An edit mask keeps its own length and literals.
    q->FieldByName("NOME").EditMask = "00000\\-000;1;_";
    nome->setDataField("NOME");
    nome->setFocus();
    QApplication::processEvents();
    q->Edit();
    // Keys land at the cursor in a masked edit, so it is put at the first place. The eight digits
    // then fill the places around the fixed hyphen, giving "12345-678" with nine characters.
    nome->setCursorPosition(0);
    QTest::keyClicks(nome, "12345678");
    EXPECT_EQ(nome->text(), "12345-678");
    q->Cancel();
}

// A window's reads keep the session's snapshot between statements while nothing is committed;
// once the event loop goes idle the kept snapshots are let go, so another workstation's
// checkpoint can empty the WAL (a kept one would hold it back while the clerk sits idle).
TEST_F(UiDbTest, KeptSnapshotsAreLetGoWhenTheEventLoopIdles) {
    TForm form(nullptr, "TF_Idle");
    auto other = db::Connection::openAsOwner(path);
    // A plain SQLite handle, apart from the platform's connections, plays the other workstation
    // that runs the checkpoint. The connection in other plays the one that commits changes.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_exec(raw, "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr);  // finds the WAL
    auto q = itemQuery(false);
    // The second round shows that letting go is not a one-time event: after the idle time the
    // query must again see the newest commit, keep its snapshot and release it once more.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        other->exec("UPDATE MERIX.ITEM SET VALOR = VALOR + 1 WHERE CODIGO = 1");
        for (int i = 0; i < 3; ++i) {
            q->Open();
            // The value starts at 1234.5 and grows by one in each round, so the reads expect
            // 1235.5 and then 1236.5. Both are exact in binary, so comparing them with EXPECT_EQ
            // is sound.
            EXPECT_EQ(q->FieldByName("VALOR").AsFloat(), 1235.5 + round);  // another's commit is seen
            q->Close();
        }
        // Runs a real event loop for 20 ms, since the release under test happens when the loop has
        // nothing to do. Without this wait the snapshot of the last read could still be held.
        QEventLoop idle;
        QTimer::singleShot(20, &idle, &QEventLoop::quit);
        idle.exec();
        int log = -1, done = -1;
        // A truncating checkpoint needs all readers to be off the old snapshot and reports
        // SQLITE_BUSY otherwise. On success the WAL is cut to nothing and log is 0; starting it at
        // -1 keeps an unset result from passing as that.
        EXPECT_EQ(sqlite3_wal_checkpoint_v2(raw, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &log, &done), SQLITE_OK);
        EXPECT_EQ(log, 0);
    }
    sqlite3_close(raw);
}

// A text field's edit mask lays its stored value out in the label and the grid as the edit shows
// it; what the edit stores is the value as before (here the mask drops its literals).
TEST_F(UiDbTest, AMaskedTextShowsLaidOutEverywhereAndIsStoredAsBefore) {
    // Changed before the query opens, so the first read already has the fourteen digits without
    // punctuation. The mask puts two dots, a slash and a hyphen between them for display.
    conn->exec("UPDATE MERIX.ITEM SET NOME = '33445566000186' WHERE CODIGO = 1");
    auto q = itemQuery();
    q->Open();
    TF_Item f(*q);
    auto* grade = component<DBGrid>(&f, "G_Item");
    grade->setDataSource(f.DS_Item);
    f.layout()->addWidget(grade);
    q->FieldByName("NOME").EditMask = "99.999.999/9999-99;0;_";
    uitest::activate(&f);
    int nome = -1;
    for (int i = 0; i < grade->columnCount(); ++i)
        if (grade->column(i).FieldName == "NOME") nome = i;
    ASSERT_GE(nome, 0);
    EXPECT_EQ(f.L_Nome->text(), "33.445.566/0001-86");
    EXPECT_EQ(grade->model()->index(0, nome).data().toString(), "33.445.566/0001-86");
    EXPECT_EQ(f.E_Nome->displayText(), "33.445.566/0001-86");

    f.E_Nome->setFocus();
    QApplication::processEvents();
    f.E_Nome->selectAll();
    // Moving the cursor also drops the selection. In a masked edit typed characters overwrite
    // those at the cursor, so fourteen digits typed from the first place replace the whole old
    // value and step over the fixed signs.
    f.E_Nome->setCursorPosition(0);
    QTest::keyClicks(f.E_Nome, "11222333000181");
    f.E_Outro->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "11222333000181");
    EXPECT_EQ(f.L_Nome->text(), "11.222.333/0001-81");
    q->Cancel();
}

// An edit entered by Tab has its whole text selected, so the first key typed replaces it. When
// that key is what puts an empty dataset into insert, the new record's defaults show in the edit
// before the key lands: the key replaces the default as it would have replaced any text the Tab
// selected, and the field gets what was typed, not the default with the typed text after it.
TEST_F(UiDbTest, FirstKeyOfANewRecordReplacesTheDefaultTheInsertShows) {
    // One default and one typed text, with the value the field must end with. For the default 20
    // and the keys "12" the field must hold 12; had the typed text been put after the default, it
    // would hold 2012.
    struct Caso {
        const char* controle;
        const char* campo;
        db::Value padrao;
        const char* digitado;
        db::Value esperado;
    };
    const Caso casos[] = {
        {"edit over a number", "VALOR", db::Value(20.0), "12", db::Value(12.0)},
        {"edit over a text", "NOME", db::Value(std::string("Novo")), "Acem", db::Value(std::string("Acem"))},
        {"number edit", "VALOR", db::Value(20.0), "12", db::Value(12.0)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.controle);
        auto q = std::make_unique<db::Query>("Data_Base");
        // No fixture row has this code, so the dataset opens empty and there is no record to edit.
        // That is what makes the first key start an insert.
        q->SQL.Add("SELECT * FROM MERIX.ITEM WHERE CODIGO = 99");
        q->RequestLive = true;
        q->CachedUpdates = true;
        // Sets the default while the insert is under way, so it reaches the edit between the press
        // of the first key and the landing of its character.
        q->AfterInsert = [&](db::Dataset& ds) { ds.FieldByName(c.campo).AsVariant(c.padrao); };
        q->Open();
        TForm form(nullptr, "TF_Novo");
        auto* lay = new QVBoxLayout(&form);
        auto* ds = new TDataSource("DS_Novo", &form, q.get());
        auto* antes = component<TEdit>(&form, "E_Antes");
        lay->addWidget(antes);
        QLineEdit* edit = nullptr;
        if (std::string(c.controle) == "number edit") {
            auto* e = component<TDBNumEdit>(&form, "E_Campo");
            e->setDataSource(ds);
            e->setDataField(c.campo);
            edit = e;
        } else {
            auto* e = component<TDBEdit>(&form, "E_Campo");
            e->setDataSource(ds);
            e->setDataField(c.campo);
            edit = e;
        }
        lay->addWidget(edit);
        lay->addWidget(component<TEdit>(&form, "E_Depois"));
        uitest::activate(&form);
        // The focus starts one control earlier, so the edit is entered by a real Tab key. The
        // selection that Tab makes is the thing under test; a direct setFocus on the edit would
        // not make it.
        antes->setFocus();
        QApplication::processEvents();
        QTest::keyClick(antes, Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_TRUE(edit->hasFocus());
        // The first character starts the insert and must replace the default; the second must be
        // added to it and not replace it in turn. Checking the whole text covers both.
        QTest::keyClicks(edit, c.digitado);
        EXPECT_EQ(q->State(), db::dsInsert);
        EXPECT_EQ(edit->text().toStdString(), c.digitado);
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
        // The Tab just before wrote the field. Both sides are compared as text, so a number
        // matches whichever way the variant holds it.
        EXPECT_EQ(q->FieldByName(c.campo).AsVariant().asString(), c.esperado.asString());
        q->Cancel();
    }
}

// A field set reaches the controls of that field however their field's name is written, and
// only them: what is being typed in another field's control stays.
TEST_F(UiDbTest, AFieldSetReachesTheControlsOfThatFieldWhateverTheCaseOfItsName) {
    auto q = itemQuery();
    q->Open();
    TForm f(nullptr, "TF_Nomes");
    auto* lay = new QVBoxLayout(&f);
    TDataSource ds("DS_Nomes", &f, q.get());
    auto* upper = component<TDBText>(&f, "L_Upper");
    auto* lower = component<TDBText>(&f, "L_Lower");
    auto* valor = component<TDBEdit>(&f, "E_Valor");
    for (QWidget* w : std::initializer_list<QWidget*>{upper, lower, valor}) lay->addWidget(w);
    upper->setDataSource(&ds);
    upper->setDataField("NOME");
    lower->setDataSource(&ds);
    // The same column as the label above, written in lower case, while VALOR is bound below in
    // mixed case. The names must be matched without regard to case both when binding and when a
    // change is sent out.
    lower->setDataField("nome");
    valor->setDataSource(&ds);
    valor->setDataField("Valor");
    f.show();
    EXPECT_EQ(lower->text(), "Picanha");
    valor->setFocus();
    valor->selectAll();
    QTest::keyClicks(valor, "99");
    // Set from code while "99" is still waiting in the other edit. Reloading all the controls of
    // the record here would put the stored 1234.5 back over the typed text.
    q->FieldByName("NOME").AsString("Fraldinha");
    EXPECT_EQ(upper->text(), "Fraldinha");
    EXPECT_EQ(lower->text(), "Fraldinha");
    EXPECT_EQ(valor->text(), "99");
}
