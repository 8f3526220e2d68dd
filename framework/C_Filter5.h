#pragma once
// The resizable dialog base: the white tool bar strip with OK (SpeedButton2) and Cancel
// (SpeedButton1); Enter moves to the next control everywhere but in a grid, where it moves one
// column to the right. Each button first takes the focus away from the current control, so its
// exit handling runs, then closes with its result.
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/ui/Form.h"
#include "platform/ui/Lang.h"

class TFilter5 : public ui::TForm {
    Q_OBJECT
public:
    explicit TFilter5(QWidget* owner = nullptr, const char* name = "Filter5");

    ui::TPanel* Panel_ToolBar;
    QFrame* Bevel_Panel;
    ui::TPanel* Panel_TopToolBar;
    QToolBar* ToolBar1;
    ui::TSpeedButton* SpeedButton2;  // OK
    ui::TSpeedButton* SpeedButton1;  // Cancel
    QWidget* ClientArea;

    virtual void SpeedButton2Click();
    virtual void SpeedButton1Click();

    static std::vector<ui::Translation> textos();

private:
    bool LeaveActiveControl();
};
