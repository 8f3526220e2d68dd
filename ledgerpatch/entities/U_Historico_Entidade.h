#pragma once
// TF_Historico_Entidade: the changes the database logged in MERIX.PARAMETRO_LOG for the entity
// tables, over a date range and one table or all, each with the code of the entity concerned.
#include "framework/C_EntryGrid5.h"
#include "platform/ui/DBControls.h"

class TF_Historico_Entidade : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_Historico_Entidade(QWidget* parent = nullptr);

    ui::TComboBox* cboTabela;
    ui::TEdit* dtAlteracaoInicial;
    ui::TEdit* dtAlteracaoFinal;
    ui::TSpeedButton* b_executa;
    ui::DBGrid* cxGrid1;

    // The seventeen logged tables, in the chooser's order after "<<TODAS>>".
    static const std::vector<std::string>& Tabelas();

    void FormShow() override;
    void b_executaClick();
};

extern TF_Historico_Entidade* F_Historico_Entidade;
