#pragma once
// TF_EntryGrid5: the browse window of the fifth generation, with its own main query (cached
// updates through UPD_MainTable) and the criteria of the last filter kept between two uses of the
// filter dialog. The buttons follow the rights and whether the query has rows.
#include <string>
#include <vector>

#include "framework/C_Global_Form5.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/Form.h"
#include "platform/ui/Lang.h"

class TF_FiltroGlobal2;
class TF_Relatorio_Default;

class TF_EntryGrid5 : public ui::TForm {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget* parent = nullptr, const char* name = "F_EntryGrid5");
    ~TF_EntryGrid5() override;

    ui::TPanel* Template_Panel1;
    QToolBar* ToolBar1;
    QWidget* ClientArea;
    QVBoxLayout* ClientLayout;
    ui::TSpeedButton* B_Novo;
    ui::TSpeedButton* B_Altera;
    ui::TSpeedButton* B_Exclui;
    ui::TSpeedButton* B_Localiza;
    ui::TSpeedButton* B_Pesquisa_Principal;
    ui::TSpeedButton* B_Filtro;
    ui::TSpeedButton* B_Print;
    ui::TSpeedButton* B_Sair;
    ui::TPopupMenu* PopupMenu1;
    ui::TMenuItem* Novo1;
    ui::TMenuItem* Altera1;
    ui::TMenuItem* Exclui1;
    ui::TMenuItem* Filtro1;
    ui::TMenuItem* Imprime1;
    ui::TMenuItem* Sair1;

    db::Query MainTable;
    db::UpdateSQL UPD_MainTable;
    ui::TDataSource* DS_MainTable;
    db::Query Q_Criterio_Filtro2;
    db::UpdateSQL Upd_Criterio;

    TF_Relatorio_Default* Report = nullptr;  // for descendants
    ui::DBGrid* Grid = nullptr;
    ui::DBGrid* cxGridTV = nullptr;
    ui::DBGrid* cxGridBandTV = nullptr;
    std::vector<std::string> ReportFields;  // for descendants
    std::string Log_Merix;                  // for descendants

    void Ativa_Desativa_Botoes();
    // Title click of a DB grid: ascending sort of the grid's query by the column.
    void CliqueTitulo(ui::DBGrid& Grid, const ui::TColumn& Column);
    // Title click of a grid view: the column's sort turns over (ascending first).
    void CliqueTituloCxGrid(ui::DBGrid& pGrid, const ui::TColumn& Column);

    virtual void FormShow();
    virtual void B_NovoClick() {}
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    virtual void B_LocalizaClick();
    virtual void B_FiltroClick();
    virtual void B_PrintClick();
    virtual void B_SairClick();

    // Copies every row of `origem` into `destino` (closed and reopened first), fields by position.
    static void CopiaCriterios(db::Dataset& origem, db::Dataset& destino);
    static std::vector<ui::Translation> textos();

private:
    TF_FiltroGlobal2* F_FiltroGlobal2 = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    int dsSub_ = 0;
};
