#pragma once
// TF_Single_Form5: the plain single window on TF_Global_Form5: the close button "&Sair" (also Esc
// through its popup menu) and Enter moving to the next control. Descendants override FormCreate
// and FormShow and call these first.
#include "framework/C_Global_Form5.h"

#include <string>
#include <vector>

#include "platform/ui/Lang.h"

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr, const char* name = "F_Single_Form5");

    ui::TSpeedButton* B_Sair;
    ui::TPopupMenu* PopupMenu3;
    ui::TMenuItem* Sair1;

    virtual void FormCreate();
    virtual void FormShow() {}
    virtual void B_SairClick();

    // The base's texts in the three languages, for descendants to register with their own.
    static std::vector<ui::Translation> baseTranslations();
};
