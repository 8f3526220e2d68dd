#pragma once
// TF_EntryGrid2: the browse window of the second generation. The descendant sets MainTable (and
// Grid) and implements New, Change and Delete; the base brings the rights for the window, the
// filter dialog over the statement the window had when it was shown, the title-click sort and
// the printed listing of the grid.
#include <string>
#include <vector>

#include "framework/C_Global_Form5.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"

class TF_Relatorio_Default;

class TF_EntryGrid2 : public ui::TForm {
    Q_OBJECT
public:
    explicit TF_EntryGrid2(QWidget* parent = nullptr, const char* name = "F_EntryGrid2");
    ~TF_EntryGrid2() override;

    ui::TPanel* Panel_ToolBar;
    QToolBar* ToolBar1;
    QWidget* ClientArea;
    QVBoxLayout* ClientLayout;
    ui::TSpeedButton* B_Novo;
    ui::TSpeedButton* B_Altera;
    ui::TSpeedButton* B_Exclui;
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
    ui::TMenuItem* Permisses1;

    std::string SQL_INICIAL_Filtro;
    std::string ULTIMO_CRITERIO_Filtro;
    std::string ULTIMO_ORDER_BY_Filtro;
    std::string ULTIMA_CONDICAO_EXTRA;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    db::Query* MainTableFiltro = nullptr;
    TF_Relatorio_Default* Report = nullptr;  // for descendants
    ui::DBGrid* Grid = nullptr;
    ui::DBGrid* cxGridTV = nullptr;
    ui::DBGrid* cxGridBandTV = nullptr;
    db::Query* MainTable = nullptr;
    std::vector<std::string> ReportFields;  // for descendants
    std::string Log_Merix;                  // for descendants

    void SetMaintableFiltro(db::Query& Query) { MainTableFiltro = &Query; }
    std::string GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    std::string GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
    // The last criterion and sort with `Condicao` as the extra condition, without the dialog.
    void AplicaFiltro(const std::string& Condicao);
    // Rereads the current row of MainTable (keyed by the unique field `pChaveUnica`) from the
    // database without writing to it.
    void AtualizaValueFields(const std::string& pChaveUnica);
    // Title click: sorts the grid's query by the column, a second click descending.
    void OnCliqueTitulo(ui::DBGrid& grid, const ui::TColumn& Column);

    virtual void FormShow();
    virtual void FormDestroy();
    // Reads the rights for the window `form` and sets the buttons by them (the show step's part).
    void AplicaDireitos(const std::string& form);
    virtual void B_NovoClick() {}
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    virtual void B_FiltroClick();
    virtual void B_PrintClick();
    virtual void B_SairClick();

private:
    void Filtra(bool oculto, const std::string& condicaoExtra);
};
