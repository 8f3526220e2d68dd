/*
 * Builds the resizable dialog base and closes it with an OK or Cancel result. The constructor
 * shares the toolbar strip with TFilter through fw::MontaBarraFerramentas but sets no fixed size
 * constraint on the layout. Both click handlers go through LeaveActiveControl, and the modal
 * result is set only if that succeeds.
 */
#include "framework/C_Filter5.h"

#include "framework/C_Filter.h"

std::vector<ui::Translation> TFilter5::textos() {
    return {
        {"", "Caption", {"Filter5", "Filter5", "Filter5"}},
        {"SpeedButton2", "Caption", {"&OK", "&OK", "&OK"}},
        {"SpeedButton1", "Caption", {"&Cancela", "&Cancelar", "&Cancel"}},
    };
}

TFilter5::TFilter5(QWidget* owner, const char* name) : ui::TForm(owner, name) {
    setWindowTitle("Filter5");
    KeyPreview = true;
    EnterMovesFocus = true;
    EnterMovesGridColumn = true;
    EnterKeepsMemoNewLine = false;

    SpeedButton2 = ui::component<ui::TSpeedButton>(this, "SpeedButton2", QString("&OK"));
    SpeedButton1 = ui::component<ui::TSpeedButton>(this, "SpeedButton1", QString("&Cancela"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    fw::MontaBarraFerramentas(this, layout, Panel_ToolBar, Bevel_Panel, Panel_TopToolBar, ToolBar1,
                              {SpeedButton2, SpeedButton1});
    ClientArea = ui::component<QWidget>(this, "ClientArea");
    layout->addWidget(ClientArea, 1);

    // The lambda calls a virtual method at click time, so an override in a derived dialog takes
    // effect.
    SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };

    static const bool registered = [] {
        ui::LangDispatcher::instance().registerClass("TFilter5", textos());
        return true;
    }();
    (void)registered;
    ui::LangDispatcher::instance().attach(this, "TFilter5");
}

// A control whose exit handling refuses its value keeps the focus, and the dialog stays open.
bool TFilter5::LeaveActiveControl() {
    QWidget* before = ActiveControl();
    setActiveControl(nullptr);
    // False only when a control was active before and one is still active after the attempt to
    // clear it. With no active control at the start the result is true.
    return !(before && ActiveControl());
}

void TFilter5::SpeedButton2Click() {
    if (LeaveActiveControl()) setModalResult(ui::mrOk);
}

// Cancel is held to the same rule as OK, so a control that refuses to give up the focus keeps the
// dialog open here too.
void TFilter5::SpeedButton1Click() {
    if (LeaveActiveControl()) setModalResult(ui::mrCancel);
}
