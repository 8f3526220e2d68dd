#pragma once
// The filter dialog of the generation 5 browse windows: rows of criteria (connector, field,
// operator, one or two values) that become the WHERE part of the filtered query between its
// markers. Values reach the statement only as literals (texts with their quotes doubled, numbers
// checked, dates through TO_DATE); fields only when they are fields of the query; operators only
// from the operator table.
#include <QLabel>

#include <string>
#include <vector>

#include "framework/C_Filter5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"

class TF_FiltroGlobal2 : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget* owner = nullptr);
    ~TF_FiltroGlobal2() override;

    // The criteria: the list of rows and the editors of the current row.
    ui::TLabel* Label_Titulo;  // "Critério de Seleção"
    ui::DBGrid* DBCtrlGrid1;
    ui::TLabel* Label_Campo;
    ui::TLabel* Label_Operador;
    ui::TLabel* Label_Valor;
    ui::TDBComboBox* DBComboBox3;  // CONECTOR
    ui::TDBComboBox* DBComboBox1;  // CAMPO
    ui::TDBComboBox* DBComboBox2;  // OPERADOR
    ui::TDBEdit* DBEdit1;          // VALOR1
    ui::TDBEdit* DBEdit2;          // VALOR2 ("ENTRE" only)
    QWidget* DBNavigator1;
    ui::TSpeedButton* nbInsert;
    ui::TSpeedButton* nbDelete;

    db::Query Q_Criterio;
    db::UpdateSQL Upd_Criterio;
    db::DataSource DS_Criterio;
    db::Query QryTeste;

    bool OK = false;  // the filter was applied

    // Shows the dialog; on OK rewrites the WHERE part of MTable, tests it and reopens MTable.
    void Filtro(db::Query& MTable);

    // The criteria rows written into `linhas` (the copied SQL lines); false when a row cannot be
    // used (message shown). Public for the browse windows' hidden filters.
    bool MontaCriterio(const db::Query& MTable, std::vector<std::string>& linhas, std::vector<std::string>& cauda);

    static const std::vector<std::string>& Operadores();
    static std::vector<ui::Translation> textos();

private:
    void AjustaValores();  // which value editors can be typed into, for the current operator
    void OperadorMudou();
    bool TestaCriterio(const std::vector<std::string>& linhas, bool comCriterios);
    void bindParametros(db::Query& q);

    std::vector<db::Param> ParametersValues;
    std::string CampoDefault;
    int dsSub_ = 0;
};
