// What a clerk types or pastes into bound edits, memos and masked edits: control characters,
// numbers past a column's range, separators of the locale, impossible dates. Each row says what
// the field holds once the focus left the control and what message was shown; the row then goes
// to the database and another workstation reads it back.
#include <QClipboard>
#include <QTest>
#include <QVBoxLayout>

#include "UiDbTest.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Form.h"

using namespace ui;
using uitest::UiDbTest;

namespace {

// Form over one record. E_Valor and N_Valor are bound to the same column, VALOR, so the two kinds
// of edit can be compared on the same input.
class TF_Ficha : public TForm {
public:
    explicit TF_Ficha(db::Query& q) : TForm(nullptr, "F_Ficha") {
        auto* lay = new QVBoxLayout(this);
        DS_Ficha = new TDataSource("DS_Ficha", this, &q);
        // Creates a bound edit and adds it to the layout; the source must exist before this is
        // called.
        auto edit = [&](const char* nome, const char* campo) {
            auto* e = component<TDBEdit>(this, nome);
            e->setDataSource(DS_Ficha);
            e->setDataField(campo);
            lay->addWidget(e);
            return e;
        };
        E_Nome = edit("E_Nome", "NOME");
        E_Quantidade = edit("E_Quantidade", "QUANTIDADE");
        E_Valor = edit("E_Valor", "VALOR");
        E_Documento = edit("E_Documento", "DOCUMENTO");
        E_Emissao = edit("E_Emissao", "EMISSAO");
        N_Valor = component<TDBNumEdit>(this, "N_Valor");
        N_Valor->setDataSource(DS_Ficha);
        N_Valor->setDataField("VALOR");
        lay->addWidget(N_Valor);
        M_Obs = component<TDBMemo>(this, "M_Obs");
        M_Obs->setDataSource(DS_Ficha);
        M_Obs->setDataField("OBS");
        lay->addWidget(M_Obs);
        // Bound to no field: it is only the place the focus goes to when a control is left.
        E_Fim = component<TEdit>(this, "E_Fim");
        lay->addWidget(E_Fim);
    }
    TDataSource* DS_Ficha;
    TDBEdit *E_Nome, *E_Quantidade, *E_Valor, *E_Documento, *E_Emissao;
    TDBNumEdit* N_Valor;
    TDBMemo* M_Obs;
    TEdit* E_Fim;
};

}  // namespace

TEST_F(UiDbTest, TypedAndPastedInputReachesTheFieldCleanOrIsRefusedWithItsText) {
    conn->exec(
        "CREATE TABLE MERIX.FICHA (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), QUANTIDADE INTEGER, "
        "VALOR NUMBER(12,2), DOCUMENTO VARCHAR2(11), EMISSAO DATE, OBS VARCHAR2(30))");
    // Columns other than ID start as Null.
    conn->exec("INSERT INTO MERIX.FICHA (ID) VALUES (1)");
    db::Query q("Data_Base");
    q.SQL.Add("SELECT * FROM MERIX.FICHA WHERE ID = 1");
    q.RequestLive = true;
    // The fields can be looked up once the query is open, so the masks are set here, before the
    // form is built over it. The first mask stores digits without its punctuation, which is why 11
    // characters are enough for DOCUMENTO; the second keeps its slashes in the text.
    q.AfterOpen = [](db::Dataset& d) {
        d.FieldByName("DOCUMENTO").EditMask = "000.000.000-00;0;_";
        d.FieldByName("EMISSAO").EditMask = "!99/99/9999;1;_";
    };
    q.Open();
    TF_Ficha f(q);
    uitest::activate(&f);

    enum How { Typed, Pasted };
    struct Case {
        const char* name;
        QWidget* control;
        How how;
        QString input;
        const char* field;
        const char* stored;   // the field's text after the exit ("" = Null)
        const char* message;  // a part of the message shown ("" = none)
    };
    // Control characters without a printed form, added to pasted text to show that they are
    // dropped.
    const QString controls = QString(QChar(0x01)) + QChar(0x1b) + QChar(0x7f);
    // 1234567890123456789 is below the 64-bit limit of 9223372036854775807, and one digit more is
    // past it. "7.25" is refused by the plain bound edit, as two digits after a point are no
    // thousands group, while the number edit takes the point as its decimal separator. Typed,
    // "1e9" loses only the letter and leaves 19; pasted, "1e999" is dropped whole. The 40 letters
    // are cut to the 30 that OBS holds.
    const Case cases[] = {
        {"controls pasted into an edit go, a TAB is a space", f.E_Nome, Pasted,
         "Ana\tMaria" + controls + "\r\nSilva", "NOME", "Ana MariaSilva", ""},
        {"a control typed into an edit is not taken", f.E_Nome, Typed, "Ana" + QString(QChar(0x01)) + "Bia", "NOME",
         "AnaBia", ""},
        {"a memo keeps its line breaks and TABs", f.M_Obs, Pasted, "linha 1\r\nlinha 2\tfim" + controls, "OBS",
         "linha 1\nlinha 2\tfim", ""},
        {"a memo stops at its column's size", f.M_Obs, Pasted, QString(40, QChar('m')), "OBS",
         "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmm", ""},
        {"19 digits fit an integer", f.E_Quantidade, Typed, "1234567890123456789", "QUANTIDADE",
         "1234567890123456789", ""},
        {"20 digits do not", f.E_Quantidade, Typed, "12345678901234567890", "QUANTIDADE", "",
         "12345678901234567890"},
        {"nor do 23", f.E_Quantidade, Pasted, "12345678901234567890123", "QUANTIDADE", "", "12345678901234567890123"},
        {"an exponent is no number typed", f.E_Valor, Pasted, "1e999", "VALOR", "", ""},
        {"letters are refused as they are typed", f.E_Valor, Typed, "1e9", "VALOR", "19", ""},
        {"a decimal comma with thousands", f.E_Valor, Typed, "1.500,75", "VALOR", "1500.75", ""},
        {"pasted with thousands", f.E_Valor, Pasted, "1.500,75", "VALOR", "1500.75", ""},
        {"a point that is no thousands separator", f.E_Valor, Typed, "7.25", "VALOR", "", "7.25"},
        {"the number edit takes thousands typed", f.N_Valor, Typed, "1.500,75", "VALOR", "1500.75", ""},
        {"and a point as the decimal separator", f.N_Valor, Typed, "7.25", "VALOR", "7.25", ""},
        {"the number edit takes them pasted", f.N_Valor, Pasted, "1.500,75", "VALOR", "1500.75", ""},
        {"letters pasted into the number edit", f.N_Valor, Pasted, "abc", "VALOR", "", ""},
        {"a mask takes its digits", f.E_Documento, Pasted, "12345678901", "DOCUMENTO", "12345678901", ""},
        {"a mask takes only what it holds", f.E_Documento, Pasted, "123" + controls + "45678901", "DOCUMENTO",
         "12345678901", ""},
        {"a day the month has not", f.E_Emissao, Typed, "31022026", "EMISSAO", "", "31/02/2026"},
        {"typed in a masked edit", f.E_Documento, Typed, "12345678901", "DOCUMENTO", "12345678901", ""},
        {"a day the month has", f.E_Emissao, Typed, "28022026", "EMISSAO", "28/02/2026", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (q.State() != db::dsBrowse) q.Cancel();
        // The column is emptied before the row runs. Several rows expect 1500.75 in VALOR, and a
        // value left by an earlier one would pass the check without any input being taken.
        conn->exec(std::string("UPDATE MERIX.FICHA SET ") + c.field + " = NULL WHERE ID = 1");
        q.Refresh();
        // A row expects exactly one message or none, so the log has to start empty here.
        Messages::script();
        c.control->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), c.control);
        // Everything is selected first, so the input replaces what the control shows, the blanks
        // of a mask included.
        QTest::keyClick(c.control, Qt::Key_A, Qt::ControlModifier);
        if (c.how == Typed) {
            for (QChar ch : c.input) {
                // A control character comes as the key event a terminal or scanner sends for it.
                if (ch.unicode() < 0x20 || ch.unicode() == 0x7f) uitest::key(c.control, Qt::Key_unknown, Qt::NoModifier, QString(ch));
                else QTest::keyClicks(c.control, QString(ch));
            }
        } else {
            QApplication::clipboard()->setText(c.input);
            QTest::keyClick(c.control, Qt::Key_V, Qt::ControlModifier);
        }
        // The clerk clicks into the next field.
        auto leave = [&] {
            QTest::mouseClick(f.E_Fim, Qt::LeftButton, Qt::NoModifier, QPoint(4, f.E_Fim->height() / 2));
            QApplication::processEvents();
        };
        leave();
        // Read from the query before anything is posted. Numbers come back with a point whatever
        // was typed: "1.500,75" gives "1500.75". A refused value leaves the field Null, which
        // reads as "".
        EXPECT_EQ(q.FieldByName(c.field).AsString(), c.stored);
        if (*c.message) {
            // An assertion that ends the test, because the lines below read the first entry of the
            // log.
            ASSERT_EQ(Messages::log().size(), 1u);
            EXPECT_NE(Messages::log()[0].text.find(c.message), std::string::npos) << Messages::log()[0].text;
            EXPECT_FALSE(Messages::log()[0].caption.empty());
            EXPECT_EQ(QApplication::focusWidget(), c.control) << "a refused value keeps the focus";
            // A refused value holds the focus, so the text is deleted and the control left again.
            // The field is then empty and the row can go on to be posted as Null.
            QTest::keyClick(c.control, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(c.control, Qt::Key_Delete);
            leave();
        } else {
            // The text after << is evaluated only when the check fails, so the first entry is not
            // read from an empty log.
            EXPECT_TRUE(Messages::log().empty()) << Messages::log()[0].text;
        }
        // What was taken is what the database keeps, as another workstation reads it.
        if (q.State() == db::dsBrowse) continue;
        // Reached only when the input put the query into editing. A row whose input was dropped
        // whole can leave it browsing, with nothing to post.
        q.Post();
        // A second connection makes the value come from the database and not from the buffer of q.
        auto other = db::Connection::openAsOwner(path);
        db::Query lida("Data_Base");
        db::Database outra("Outra_Estacao");
        outra.attach(other);
        // Directs the query to the second connection in place of the database named in its
        // constructor.
        lida.DatabaseObject = &outra;
        lida.SQL.Add(std::string("SELECT ") + c.field + " FROM MERIX.FICHA WHERE ID = 1");
        lida.Open();
        EXPECT_EQ(lida.Fields(0).AsString(), c.stored);
    }
}
