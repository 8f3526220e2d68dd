#pragma once
// The small modal dialog base: a white tool bar strip at the top with OK and Cancel, Enter moving
// to the next field (one column to the right in a grid, a new line in a memo). Both buttons close
// the dialog, which then has the cancel result; a dialog that must know which one was pressed
// keeps its own flag.
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/ui/Form.h"
#include "platform/ui/Lang.h"

class TFilter : public ui::TForm {
    Q_OBJECT
public:
    explicit TFilter(QWidget* owner = nullptr, const char* name = "Filter");

    ui::TPanel* Panel_ToolBar;
    QFrame* Bevel_Panel;
    ui::TPanel* Panel_TopToolBar;
    QToolBar* ToolBar1;
    ui::TSpeedButton* B_OK;
    ui::TSpeedButton* B_Cancela;
    // Where derived dialogs put their controls (below the tool bar).
    QWidget* ClientArea;

    virtual void B_OKClick();
    virtual void B_CancelaClick();

    // The class's texts in the three languages; derived dialogs register theirs with these.
    static std::vector<ui::Translation> textos();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool centred_ = false;
};

namespace fw {
// The white tool bar strip shared by the dialog bases: the panel, its bottom line, the strip and
// the tool bar with the given buttons, at the top of `form`'s layout.
void MontaBarraFerramentas(ui::TForm* form, QVBoxLayout* layout, ui::TPanel*& panel, QFrame*& bevel,
                           ui::TPanel*& strip, QToolBar*& bar, const std::vector<ui::TSpeedButton*>& buttons);
// Puts a window in the middle of its screen.
void CentraNaTela(QWidget* w);
}  // namespace fw
