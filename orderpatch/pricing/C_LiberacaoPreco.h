#pragma once
// TCF_LiberacaoPreco: the form of the price-release list, on the browse base: the company box,
// the grid of the company's releases, the worksheet button, the release dataset with its cached
// statements and the queries of the companies, the company's parameters and the user's
// out-of-band right.
#include "framework/C_EntryGrid5.h"
#include "platform/ui/DBControls.h"

class TCF_LiberacaoPreco : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TCF_LiberacaoPreco(QWidget* parent = nullptr, const char* name = "F_LiberacaoPreco");

    ui::TPanel* Panel1;
    ui::TLabel* Label1;
    ui::TDBLookupComboBox* DBLookupComboBox1;
    ui::DBGrid* DBGrid1;
    ui::TPanel* Panel2;
    ui::TSpeedButton* SpeedButton1;

    db::Query Q_Empresa;
    ui::TDataSource* DS_Empresa;
    db::Query Q_Parametros;
    db::Query Q_PermissaoUsuario;

    // The list statement (one company's releases, newest first), wrapped so that the title sort
    // can append its clauses.
    static std::string SqlLiberacoes(const std::string& restricao, const std::string& ordem);
};
