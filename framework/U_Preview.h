#pragma once
// TF_Preview: a report on screen with page navigation, zoom and printing. Callers create it into
// F_Preview, call Execute with the report and release it afterwards.
#include <QToolBar>

#include "platform/report/Report.h"
#include "platform/report/Viewer.h"
#include "platform/ui/Form.h"
#include "platform/ui/NumEdit.h"

class TF_Preview : public ui::TForm {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* parent = nullptr);
    ~TF_Preview() override;

    report::TViewer* ppViewer1;
    ui::TPanel* Panel1;
    ui::TLabel* L_Status;
    QToolBar* ToolBar1;
    ui::TSpeedButton* B_Sair;
    ui::TSpeedButton* B_Imprime;
    ui::TSpeedButton* SpeedButton3;  // first page
    ui::TSpeedButton* SpeedButton4;  // previous page
    ui::TSpeedButton* SpeedButton5;  // next page
    ui::TSpeedButton* SpeedButton6;  // last page
    ui::TLabel* Label1;              // "Paginação"
    ui::TNumEdit* NumEdit1;
    ui::TLabel* Label2;              // "Zoom"
    ui::TComboBox* VuzuzeComboBox1;
    ui::TPopupMenu* PopupMenu1;
    ui::TMenuItem* Imprime1;
    ui::TMenuItem* Irparapgina1;
    ui::TMenuItem* Zoom1;
    ui::TMenuItem* Sair1;

    // Binds the report to the viewer and shows the window modally.
    void Execute(report::TReport* Report);

    // Whether every page has been generated once in this show.
    bool isExecuted() const { return Executed; }

    void FormShow();
    void VuzuzeComboBox1Change();
    void NumEdit1Enter();
    void NumEdit1Exit();
    void NumEdit1KeyDown(int& Key, Qt::KeyboardModifiers Shift);
    void B_ImprimeClick();
    void B_SairClick();

private:
    void textosDaLingua();
    bool Executed = false;
};

extern TF_Preview* F_Preview;
