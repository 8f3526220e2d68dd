/*
 * Lays out a small modal dialog and places it on the screen. The TFilter constructor creates the
 * two buttons first, has fw::MontaBarraFerramentas put them in the white strip, and then adds the
 * client area below. Clicks go through virtual handlers, so a derived dialog changes what a button
 * does by overriding the handler. Centring waits for the first show event, when the contents have
 * been added and their size can be worked out.
 */
#include "framework/C_Filter.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QShowEvent>

#include "platform/ui/Lang.h"

namespace fw {

// The panel, line, strip and bar come back through reference parameters, so dialog bases without a
// common toolbar member can share this code. The strip is appended to the layout, so it is on top
// only if this runs before the client area is added.
void MontaBarraFerramentas(ui::TForm* form, QVBoxLayout* layout, ui::TPanel*& panel, QFrame*& bevel,
                           ui::TPanel*& strip, QToolBar*& bar, const std::vector<ui::TSpeedButton*>& buttons) {
    panel = ui::component<ui::TPanel>(form, "Panel_ToolBar");
    // Without this a child widget does not paint its own background, and the white set below would
    // not show.
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Qt::white);
    panel->setPalette(pal);
    auto* col = new QVBoxLayout(panel);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    strip = ui::component<ui::TPanel>(panel, "Panel_TopToolBar");
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(2, 2, 2, 2);
    bar = ui::component<QToolBar>(strip, "ToolBar1");
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (ui::TSpeedButton* b : buttons) {
        b->setParent(bar);
        bar->addWidget(b);
    }
    row->addWidget(bar);
    row->addStretch();
    col->addWidget(strip);
    bevel = ui::component<QFrame>(panel, "Bevel_Panel");
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    col->addWidget(bevel);
    layout->addWidget(panel);
}

// The frame rectangle is used because move() places the outer frame, title bar included. On an
// available area of 1920 by 1040 at 0,0, a frame of 400 by 300 goes to 760,370.
void CentraNaTela(QWidget* w) {
    QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    QRect area = s->availableGeometry();
    QRect g = w->frameGeometry();
    g.moveCenter(area.center());
    w->move(g.topLeft());
}

}  // namespace fw

std::vector<ui::Translation> TFilter::textos() {
    return {
        {"", "Caption", {"Filter", "Filter", "Filter"}},
        {"B_OK", "Caption", {"&OK", "&OK", "&OK"}},
        {"B_Cancela", "Caption", {"&Cancela", "&Cancelar", "&Cancel"}},
    };
}

TFilter::TFilter(QWidget* owner, const char* name) : ui::TForm(owner, name) {
    setWindowTitle("Filter");
    KeyPreview = true;
    EnterMovesFocus = true;
    EnterMovesGridColumn = true;
    EnterKeepsMemoNewLine = true;

    B_OK = ui::component<ui::TSpeedButton>(this, "B_OK", QString("&OK"));
    B_Cancela = ui::component<ui::TSpeedButton>(this, "B_Cancela", QString("&Cancela"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Single border: the dialog keeps the size its contents ask for.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    fw::MontaBarraFerramentas(this, layout, Panel_ToolBar, Bevel_Panel, Panel_TopToolBar, ToolBar1, {B_OK, B_Cancela});
    ClientArea = ui::component<QWidget>(this, "ClientArea");
    layout->addWidget(ClientArea, 1);

    B_OK->OnClick = [this] { B_OKClick(); };
    B_Cancela->OnClick = [this] { B_CancelaClick(); };

    // The static initialiser runs once per process, so later dialogs skip the registration and
    // only attach.
    static const bool registered = [] {
        ui::LangDispatcher::instance().registerClass("TFilter", textos());
        return true;
    }();
    (void)registered;
    ui::LangDispatcher::instance().attach(this, "TFilter");
}

void TFilter::B_OKClick() { Close(); }

void TFilter::B_CancelaClick() { Close(); }

void TFilter::showEvent(QShowEvent* e) {
    // Spontaneous show events come from the window system, for example after a restore. Together
    // with the flag this keeps a dialog where the user moved it.
    if (!centred_ && !e->spontaneous()) {
        centred_ = true;
        adjustSize();
        fw::CentraNaTela(this);
    }
    ui::TForm::showEvent(e);
}
