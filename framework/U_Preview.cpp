/*
 * Shows a report in a viewer with paging, zoom, printing and a status line. Execute binds the
 * report and runs the window modally; toolbar, popup menu and keyboard handlers then drive
 * ppViewer1, whose callbacks write the page number and the status back to the widgets. Generation
 * of all pages is put off until the page box first gets the focus, and Executed remembers that
 * this has happened in the current show.
 */
#include "framework/U_Preview.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/ui/Lang.h"

TF_Preview* F_Preview = nullptr;

namespace {

const char* const kClass = "TF_Preview";

// Registers the texts once per process. The three strings of each entry are Portuguese, Spanish
// and English, in that order.
void registerTexts() {
    static bool done = false;
    if (done) return;
    done = true;
    ui::LangDispatcher::instance().registerClass(
        kClass,
        {
            {"", "Caption", {"Visualização", "Visualización", "Preview"}},
            {"B_Sair", "Caption", {"&Sair", "&Salir", "E&xit"}},
            {"B_Sair", "Hint", {"Fechar a janela", "Cerrar la ventana", "Close the window"}},
            {"B_Imprime", "Caption", {"&Imprime", "&Imprime", "&Print"}},
            {"B_Imprime", "Hint", {"Imprimir o relatório", "Imprimir el informe", "Print the report"}},
            {"SpeedButton3", "Hint", {"Primeira página", "Primera página", "First page"}},
            {"SpeedButton4", "Hint", {"Página anterior", "Página anterior", "Previous page"}},
            {"SpeedButton5", "Hint", {"Próxima página", "Página siguiente", "Next page"}},
            {"SpeedButton6", "Hint", {"Última página", "Última página", "Last page"}},
            {"Label1", "Caption", {"Paginação", "Paginación", "Page"}},
            {"NumEdit1", "Hint", {"Ir para a página ...", "Ir a la página ...", "Go to page ..."}},
            {"Label2", "Caption", {"Zoom", "Zoom", "Zoom"}},
            {"VuzuzeComboBox1", "Items",
             {"Largura da Página\nPágina Inteira\nTamanho Normal\n10%\n25%\n50%\n75%\n100%\n150%",
              "Ancho de la Página\nPágina Entera\nTamaño Normal\n10%\n25%\n50%\n75%\n100%\n150%",
              "Page Width\nWhole Page\nNormal Size\n10%\n25%\n50%\n75%\n100%\n150%"}},
            {"Imprime1", "Caption", {"Imprime", "Imprime", "Print"}},
            {"Irparapgina1", "Caption", {"Ir para página ...", "Ir a la página ...", "Go to page ..."}},
            {"Zoom1", "Caption", {"Zoom", "Zoom", "Zoom"}},
            {"Sair1", "Caption", {"Sair", "Salir", "Exit"}},
            {"STATUS", "", {"Página %1 de %2", "Página %1 de %2", "Page %1 of %2"}},
            {"STATUS_PARCIAL", "", {"Página %1", "Página %1", "Page %1"}},
        });
}

}  // namespace

TF_Preview::TF_Preview(QWidget* parent) : ui::TForm(parent, "F_Preview") {
    registerTexts();
    setCaption(QStringLiteral("Visualização"));
    setWindowState(windowState() | Qt::WindowMaximized);
    resize(1000, 720);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);

    ToolBar1 = ui::component<QToolBar>(this, "ToolBar1");
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    top->addWidget(ToolBar1);
    // Builds a toolbar button; clicks are wired further down, once the viewer and the other
    // targets exist.
    auto button = [this](const char* name, const QString& caption, const QString& hint) {
        auto* b = ui::component<ui::TSpeedButton>(ToolBar1, name);
        b->setText(caption);
        b->setToolTip(hint);
        b->setMinimumSize(26, 26);
        ToolBar1->addWidget(b);
        return b;
    };
    B_Sair = button("B_Sair", QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    B_Imprime = button("B_Imprime", QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"));
    ToolBar1->addSeparator();
    SpeedButton3 = button("SpeedButton3", QStringLiteral("|<"), QStringLiteral("Primeira página"));
    SpeedButton4 = button("SpeedButton4", QStringLiteral("<"), QStringLiteral("Página anterior"));
    SpeedButton5 = button("SpeedButton5", QStringLiteral(">"), QStringLiteral("Próxima página"));
    SpeedButton6 = button("SpeedButton6", QStringLiteral(">|"), QStringLiteral("Última página"));
    ToolBar1->addSeparator();
    Label1 = ui::component<ui::TLabel>(ToolBar1, "Label1");
    Label1->setText(QStringLiteral("Paginação"));
    ToolBar1->addWidget(Label1);
    NumEdit1 = ui::component<ui::TNumEdit>(ToolBar1, "NumEdit1");
    // Page numbers are whole, so the box takes no decimals.
    NumEdit1->setDecimals(0);
    NumEdit1->setAlignment(Qt::AlignCenter);
    NumEdit1->setValue(1);
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->setMaximumWidth(70);
    ToolBar1->addWidget(NumEdit1);
    Label2 = ui::component<ui::TLabel>(ToolBar1, "Label2");
    Label2->setText(QStringLiteral("Zoom"));
    ToolBar1->addWidget(Label2);
    VuzuzeComboBox1 = ui::component<ui::TComboBox>(ToolBar1, "VuzuzeComboBox1");
    VuzuzeComboBox1->setStyle(ui::TComboBox::csDropDownList);
    // The order is a contract with VuzuzeComboBox1Change, which works by index: three named modes,
    // then six percentages. Any change must be repeated in the three translated lists and in its
    // percents table.
    VuzuzeComboBox1->setItems({QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"),
                               QStringLiteral("Tamanho Normal"), QStringLiteral("10%"), QStringLiteral("25%"),
                               QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
                               QStringLiteral("150%")});
    ToolBar1->addWidget(VuzuzeComboBox1);

    ppViewer1 = ui::component<report::TViewer>(this, "ppViewer1");
    ppViewer1->DeadSpace = 30;
    ppViewer1->setFocusPolicy(Qt::StrongFocus);
    ppViewer1->setZoomSetting(report::ZoomSetting::zsPageWidth);
    // Stretch 1 gives the viewer the height left over by the toolbar and the status panel.
    top->addWidget(ppViewer1, 1);

    Panel1 = ui::component<ui::TPanel>(this, "Panel1");
    auto* status = new QHBoxLayout(Panel1);
    status->setContentsMargins(6, 2, 6, 2);
    L_Status = ui::component<ui::TLabel>(Panel1, "L_Status");
    status->addWidget(L_Status, 1);
    top->addWidget(Panel1);

    PopupMenu1 = ui::component<ui::TPopupMenu>(this, "PopupMenu1");
    Imprime1 = PopupMenu1->add("Imprime1", QStringLiteral("Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P),
                               [this] { B_ImprimeClick(); });
    // This entry and the zoom one just move the focus. Focusing the page box also runs
    // NumEdit1Enter, and with it the generation of all pages.
    Irparapgina1 = PopupMenu1->add("Irparapgina1", QStringLiteral("Ir para página ..."),
                                   QKeySequence(Qt::CTRL | Qt::Key_G), [this] { NumEdit1->setFocus(); });
    Zoom1 = PopupMenu1->add("Zoom1", QStringLiteral("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z),
                            [this] { VuzuzeComboBox1->setFocus(); });
    Sair1 = PopupMenu1->add("Sair1", QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape), [this] { B_SairClick(); });
    ui::setPopupMenu(this, PopupMenu1);

    B_Sair->OnClick = [this] { B_SairClick(); };
    B_Imprime->OnClick = [this] { B_ImprimeClick(); };
    SpeedButton3->OnClick = [this] { ppViewer1->FirstPage(); };
    SpeedButton4->OnClick = [this] { ppViewer1->PriorPage(); };
    SpeedButton5->OnClick = [this] { ppViewer1->NextPage(); };
    SpeedButton6->OnClick = [this] { ppViewer1->LastPage(); };
    VuzuzeComboBox1->OnChange = [this] { VuzuzeComboBox1Change(); };
    NumEdit1->OnEnter = [this] { NumEdit1Enter(); };
    NumEdit1->OnExit = [this] { NumEdit1Exit(); };
    NumEdit1->OnKeyDown = [this](int& key, Qt::KeyboardModifiers shift) { NumEdit1KeyDown(key, shift); };
    // Keeps the box in step with the viewer whichever way the page was changed: buttons, keys or
    // GotoPage.
    ppViewer1->OnPageChange = [this] { NumEdit1->setValue(ppViewer1->AbsolutePageNo()); };
    ppViewer1->OnStatusChange = [this] { L_Status->setText(ppViewer1->Status()); };
    OnShow = [this] { FormShow(); };

    // The callback repeats textosDaLingua on a language change; the direct call below sets the
    // texts for the first time.
    ui::LangDispatcher::instance().attach(this, kClass, [this] { textosDaLingua(); });
    textosDaLingua();
    DoCreate();
}

TF_Preview::~TF_Preview() {
    // Detaching comes first, so that no language change can call back into a form being destroyed.
    // The viewer then lets go of the report, which belongs to the caller and is not deleted here.
    ui::LangDispatcher::instance().detach(this);
    ppViewer1->setReport(nullptr);
}

void TF_Preview::textosDaLingua() {
    auto& lang = ui::LangDispatcher::instance();
    const QString all = QString::fromStdString(lang.text(kClass, "STATUS"));
    const QString partial = QString::fromStdString(lang.text(kClass, "STATUS_PARCIAL"));
    // The lambda keeps its own copies of both patterns, so a new language needs a new lambda. Page
    // 3 of 12 reads "Página 3 de 12" once the count is final, and "Página 3" while pages are still
    // being generated.
    ppViewer1->StatusText = [all, partial](int page, int count, bool complete) {
        return complete ? all.arg(page).arg(count) : partial.arg(page);
    };
    // No report is bound yet when the constructor calls this, so there is no page to go to.
    if (ppViewer1->Report()) {
        // Rewrites the status in the new language.
        ppViewer1->GotoPage(ppViewer1->AbsolutePageNo());
    }
}

// The report pointer stays bound after the window closes, until another setReport or the
// destructor, so the report has to live that long.
void TF_Preview::Execute(report::TReport* Report) {
    ppViewer1->setReport(Report);
    ShowModal();
}

void TF_Preview::FormShow() {
    // Each show may bring another report, whose pages have not been generated.
    Executed = false;
    // Selecting the first item must not run VuzuzeComboBox1Change: it would focus the page box and
    // so generate all pages at opening.
    const QSignalBlocker block(VuzuzeComboBox1);
    VuzuzeComboBox1->setItemIndex(0);
    // The page starts with the focus, so that entering the page box is the user's own step.
    ppViewer1->setFocus();
}

void TF_Preview::VuzuzeComboBox1Change() {
    static const int percents[] = {10, 25, 50, 75, 100, 150};
    const int i = VuzuzeComboBox1->ItemIndex();
    if (i == 0)
        ppViewer1->setZoomSetting(report::ZoomSetting::zsPageWidth);
    else if (i == 1)
        ppViewer1->setZoomSetting(report::ZoomSetting::zsWholePage);
    else if (i == 2)
        ppViewer1->setZoomPercentage(100);
    else if (i >= 3 && i < 3 + int(std::size(percents)))
        ppViewer1->setZoomPercentage(percents[i - 3]);
    // Moves the keyboard from the list to the page box, where arrows and paging keys scroll the
    // report. The first time, this also generates all pages.
    NumEdit1->setFocus();
}

void TF_Preview::NumEdit1Enter() {
    // Generates once per show. The flag is set after the work, so an exception leaves it false and
    // the next entry tries again.
    if (Executed) return;
    ppViewer1->GenerateAllPages();
    Executed = true;
}

// Leaving the box goes to the typed page, just as Enter does.
void TF_Preview::NumEdit1Exit() { ppViewer1->GotoPage(int(NumEdit1->Value())); }

// Lets the page box steer the viewer without losing the focus. Handled keys end with Key = 0,
// while the default branch returns with Key unchanged, so digits still reach the box.
void TF_Preview::NumEdit1KeyDown(int& Key, Qt::KeyboardModifiers Shift) {
    report::TViewer* v = ppViewer1;
    const bool ctrl = Shift & Qt::ControlModifier;
    switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        v->GotoPage(int(NumEdit1->Value()));
        break;
    case Qt::Key_PageUp:
        // At the top of page 3 this goes to the bottom of page 2, so reading upwards continues
        // without a gap. On page 1, or further down a page, it scrolls ten times the step of an
        // arrow key.
        if (v->AtTop() && v->AbsolutePageNo() > 1) {
            v->PriorPage();
            v->ScrollToBottom();
        } else {
            v->ScrollBy(0, -10);
        }
        break;
    case Qt::Key_PageDown:
        // While generation is incomplete, PageCount may not be the final number, so the last known
        // page does not block moving on.
        if (v->AtBottom() && (v->AbsolutePageNo() < v->PageCount() || !v->AllPagesGenerated())) {
            v->NextPage();
            v->ScrollToTop();
        } else {
            v->ScrollBy(0, 10);
        }
        break;
    case Qt::Key_Home:
        // Ctrl switches from the edge of the current page to the first page; End does the same
        // with the last one.
        if (ctrl)
            v->FirstPage();
        else
            v->ScrollToTop();
        break;
    case Qt::Key_End:
        if (ctrl) {
            v->LastPage();
        } else {
            v->ScrollToBottom();
        }
        break;
    case Qt::Key_Left: v->ScrollBy(-1, 0); break;
    case Qt::Key_Right: v->ScrollBy(1, 0); break;
    case Qt::Key_Up: v->ScrollBy(0, -1); break;
    case Qt::Key_Down: v->ScrollBy(0, 1); break;
    default: return;
    }
    Key = 0;
}

void TF_Preview::B_ImprimeClick() { ppViewer1->Print(); }

void TF_Preview::B_SairClick() { Close(); }
