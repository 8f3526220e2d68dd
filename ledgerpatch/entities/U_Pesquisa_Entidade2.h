#pragma once
// TF_Pesquisa_Entidade2: re-opens the entity list with only the kinds ticked here (non-modal).
#include <array>

#include "framework/C_Filter.h"
#include "platform/db/Query.h"

class TF_Entidade2;

class TF_Pesquisa_Entidade2 : public TFilter {
    Q_OBJECT
public:
    explicit TF_Pesquisa_Entidade2(TF_Entidade2* lista, QWidget* owner = nullptr);

    ui::TCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5, *CheckBox6, *CheckBox7, *CheckBox8,
        *CheckBox9;

    void B_OKClick() override;

private:
    TF_Entidade2* lista_;
};

extern TF_Pesquisa_Entidade2* F_Pesquisa_Entidade2;
