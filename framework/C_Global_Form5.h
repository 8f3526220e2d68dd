#pragma once
// TF_Global_Form5: the bare window of the fifth generation, a white toolbar strip on top and the
// client area below it, where descendants put their controls. Also the pieces every base window
// shares: its toolbar strip, the user's rights for the window and the title-click sort of the
// fifth generation.
#include <QToolBar>
#include <QVBoxLayout>

#include <string>

#include "platform/db/Query.h"
#include "platform/ui/Form.h"

namespace fw {

// The white strip with a toolbar at the top of `form`, and the client area under it.
struct BarraJanela {
    ui::TPanel* Panel_ToolBar = nullptr;
    QFrame* Bevel_Panel = nullptr;
    ui::TPanel* Panel_TopToolBar = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QWidget* ClientArea = nullptr;
    QVBoxLayout* ClientLayout = nullptr;
    QVBoxLayout* top = nullptr;  // the window's own layout
};
BarraJanela MontaBarra(ui::TForm* form, QWidget* stripParent = nullptr);
// A toolbar button of the strip's size (height 26, width 70).
ui::TSpeedButton* BotaoBarra(QToolBar* bar, const char* name, const QString& caption, const QString& hint);

// The user's rights for a window (true = forbidden).
struct Direitos {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};
// Reads the three rights of the connected user for a window. A browse window names itself
// (`form`, its component name) to the rights package first; a detail window passes an empty name
// and so gets the rights of the browse window that opened it.
Direitos LeDireitos(const std::string& form);

// The fifth generation's title-click sort: everything from the last ORDER BY marker on is
// replaced by an ascending ORDER BY of the field; the WHERE marker is written when missing.
void OrdenaQueryPorCampo(db::Query& query, const std::string& campo);

}  // namespace fw

class TF_Global_Form5 : public ui::TForm {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr, const char* name = "F_Global_Form5");

    ui::TPanel* Panel_ToolBar;
    QFrame* Bevel_Panel;
    ui::TPanel* Panel_TopToolBar;
    QToolBar* ToolBar1;
    ui::TPanel* Panel_Separator_1;
    QWidget* ClientArea;          // the window's body
    QVBoxLayout* ClientLayout;    // layout of ClientArea

    // Adds a toolbar button of the strip's size.
    ui::TSpeedButton* addToolButton(const char* name, const QString& caption, const QString& hint);
};
