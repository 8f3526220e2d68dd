// The control grid: the bound controls stand on the current record's panel, the other panels show
// their records' values, moving past the end inserts nothing and leaving an edited record posts it.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "platform/ui/DBCtrlGrid.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/tests/UiDbTest.h"

using namespace ui;
using uitest::UiDbTest;

namespace {

struct Grade {
    explicit Grade(db::Query& q, int linhas = 2, int colunas = 1) : ds("DS", nullptr, &q) {
        g.setRowCount(linhas);
        g.setColCount(colunas);
        g.setPanelSize(313, 40);
        nome = new TDBEdit(g.Panel());
        nome->setGeometry(4, 8, 150, 24);
        nome->setDataSource(&ds);
        nome->setDataField("NOME");
        valor = new TDBText(g.Panel());
        valor->setGeometry(160, 8, 100, 24);
        valor->setDataSource(&ds);
        valor->setDataField("VALOR");
        g.setDataSource(&ds);
        g.Refresh();
        g.show();
    }
    // What each panel shows of NOME, top to bottom, each row left to right.
    std::vector<std::string> nomes() const {
        std::vector<std::string> r;
        for (int i = 0; i < g.RowCount() * g.ColCount(); ++i) r.push_back(g.PanelText(i, "NOME").toStdString());
        return r;
    }
    void tecla(int k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(&g, &e);
    }
    TDataSource ds;
    TDBCtrlGrid g;
    TDBEdit* nome;
    TDBText* valor;
};

}  // namespace

TEST_F(UiDbTest, ControlGridShowsTheCurrentRecordInItsControlsAndTheOthersBesideThem) {
    auto q = itemQuery();
    q->Open();
    Grade x(*q);
    EXPECT_EQ(x.g.PanelIndex(), 0);
    EXPECT_EQ(x.nomes(), (std::vector<std::string>{"Picanha", "Costela"}));
    // Down moves the controls to the second panel; again, the panels scroll to the third record.
    x.tecla(Qt::Key_Down);
    EXPECT_EQ(x.g.PanelIndex(), 1);
    EXPECT_EQ(x.nome->text().toStdString(), "Costela");
    EXPECT_EQ(x.nomes(), (std::vector<std::string>{"Picanha", "Costela"}));
    x.tecla(Qt::Key_Down);
    EXPECT_EQ(x.nomes(), (std::vector<std::string>{"Costela", "Lombo"}));
    EXPECT_EQ(x.g.PanelIndex(), 1);
    // Past the last record nothing is added.
    x.tecla(Qt::Key_Down);
    EXPECT_EQ(q->RecordCount(), 3);
    EXPECT_EQ(q->State(), db::dsBrowse);
    EXPECT_EQ(q->RecNo(), 3);
    // A click on the upper panel makes its record current.
    QWidget* painel = x.g.childAt(300, 20);
    while (painel && painel->parentWidget() != &x.g) painel = painel->parentWidget();
    ASSERT_NE(painel, nullptr);
    QMouseEvent clique(QEvent::MouseButtonPress, QPointF(300, 20), QPointF(300, 20), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(painel, &clique);
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_EQ(x.g.PanelIndex(), 0);
}

TEST_F(UiDbTest, ControlGridWithColumnsFillsEachRowLeftToRightAndScrollsByWholeRows) {
    auto q = itemQuery();
    q->Open();
    Grade x(*q, 1, 2);
    EXPECT_GT(x.g.width(), 2 * 313);  // two panels side by side
    EXPECT_EQ(x.nomes(), (std::vector<std::string>{"Picanha", "Costela"}));
    struct Passo {
        int tecla;
        int registro;  // 1-based, after the key
        int painel;
        std::vector<std::string> nomes;
    };
    const Passo passos[] = {
        {Qt::Key_Right, 2, 1, {"Picanha", "Costela"}},
        {Qt::Key_Right, 3, 0, {"Lombo", ""}},  // the next row of panels, its second one empty
        {Qt::Key_Left, 2, 1, {"Picanha", "Costela"}},
        {Qt::Key_Up, 2, 1, {"Picanha", "Costela"}},  // no row above: stays
        {Qt::Key_Left, 1, 0, {"Picanha", "Costela"}},
        {Qt::Key_Down, 3, 0, {"Lombo", ""}},  // a whole row down
    };
    for (const Passo& p : passos) {
        x.tecla(p.tecla);
        SCOPED_TRACE(p.registro);
        EXPECT_EQ(q->RecNo(), p.registro);
        EXPECT_EQ(x.g.PanelIndex(), p.painel);
        EXPECT_EQ(x.nomes(), p.nomes);
    }
    EXPECT_EQ(x.g.PanelRecord(1), -1);
    EXPECT_EQ(q->RecordCount(), 3);
}

TEST_F(UiDbTest, ControlGridPostsTheEditedRecordWhenLeavingItAndShowsNoRecordsEmpty) {
    auto q = itemQuery();
    int postados = 0;
    q->AfterPost = [&](db::Dataset&) { ++postados; };
    q->Open();
    Grade x(*q);
    q->Edit();
    q->FieldByName("NOME").AsString("Alcatra");
    x.tecla(Qt::Key_Down);
    EXPECT_EQ(postados, 1);
    EXPECT_EQ(q->State(), db::dsBrowse);
    EXPECT_EQ(x.nomes(), (std::vector<std::string>{"Alcatra", "Costela"}));

    conn->exec("DELETE FROM MERIX.ITEM");
    q->Close();
    q->Open();
    EXPECT_EQ(x.nomes(), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(x.g.PanelRecord(1), -1);
}
