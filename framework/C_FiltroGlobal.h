#pragma once
// The filter dialog of the generation 2 browse windows: an expression builder whose criterion is
// text in a memo, and a sort list. The resulting statement wraps the base statement as a
// subquery with the criterion and the sort.
//
// The criterion never reaches the statement as typed: it is read in the checked expression language
// (framework/ExpressaoSQL.h) over the fields of the filtered query and written again from what was
// read; what the language refuses gets the filter's error message.
#include <QListWidget>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/C_Filter.h"
#include "framework/ExpressaoSQL.h"
#include "platform/db/Query.h"

// One parameter of the filtered query, as the dialog hands it back to the caller.
struct TParametroFiltro {
    db::Value valor;
    std::string nome;
    db::FieldType tipo = db::FieldType::Unknown;
};

namespace fw {

// A criterion the filter cannot accept; what() tells the user why.
class CriterioInvalido : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The criterion text written again in its safe form; raises CriterioInvalido. `campos` are the
// field names that may be named (case-insensitive; written with the name as listed).
std::string ReescreveCriterio(const std::string& criterio, const std::vector<std::string>& campos);

// A number in SQL notation ("12", "-3.5") from text in SQL notation or in the locale's ("3,5");
// false when the text is not a number.
bool NumeroSQL(const std::string& texto, std::string& sql);

// The old run time's comma text of a list: entries joined by commas, an entry holding a blank,
// a comma or a double quote written between double quotes (inner quotes doubled).
std::string CommaText(const std::vector<std::string>& itens);
std::vector<std::string> DeCommaText(const std::string& texto);

}  // namespace fw

class TF_FiltroGlobal : public TFilter {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal(QWidget* owner = nullptr);
    ~TF_FiltroGlobal() override;

    // Page "Critério de Seleção".
    ui::TPageControl* PageControl1;
    ui::TTabSheet* TabSheet1;
    ui::TTabSheet* TabSheet2;
    QListWidget* ListFieldWhere;
    ui::TMemo* MemoWhere;
    ui::TButton* B_Limpar;
    ui::TButton* B_Restaurar;
    ui::TGroupBox* GroupBox_Operadores;
    ui::TButton* B_Igual;
    ui::TButton* B_Diferente;
    ui::TButton* B_Menor;
    ui::TButton* B_Maior;
    ui::TButton* B_MenorIgual;
    ui::TButton* B_MaiorIgual;
    ui::TButton* B_IniciadoPor;
    ui::TButton* B_Contendo;
    ui::TButton* B_FinalizadoPor;
    ui::TButton* B_Periodo;
    ui::TButton* B_E;
    ui::TButton* B_OU;
    ui::TButton* B_AbreParentese;
    ui::TButton* B_FechaParentese;
    // Page "Classificação".
    QListWidget* ListFieldOrder;
    QListWidget* ListFieldOrderSelect;
    ui::TCheckBox* ckDesc;
    ui::TButton* B_Adiciona;
    ui::TButton* B_Remove;

    db::Query Query1;

    std::string SQLCommand;     // not used
    std::string ResultCommand;  // the resulting statement
    std::vector<TParametroFiltro> ParametersValues;
    int ParametersCount = 0;
    std::string Valor;  // not used
    std::string SQL_MAINTABLE;
    std::string CONDICAO_EXTRA;

    // Returns the resulting statement; with `Oculto` the dialog is not shown and the statement is
    // computed from the state the caller put into it. Cancel (or a criterion that cannot be used)
    // returns the query's SQL text unchanged.
    std::string Filtro(db::Query& MainTable, bool Oculto);

    // The sort list as the caller keeps it (comma text of ListFieldOrderSelect).
    std::string Ordenacao() const;
    void setOrdenacao(const std::string& commaText);

    // One comparison for the selected field, appended to the memo.
    void Expressao(const std::string& titulo, const std::string& operador);
    // 1 "Iniciado por", 2 "Contendo", 3 "Finalizado por".
    void ExpressaoLike(int opcao);
    void Periodo();
    // The value in SQL for the type of the selected field; a date that does not parse shows the
    // date message and ends the action silently.
    std::string FormataValor(const std::string& valor);
    std::string FormataOrdenacao();

    void B_OKClick() override;
    void B_CancelaClick() override;
    void AdicionaOrdem();
    void RemoveOrdem();

    static std::vector<ui::Translation> textos();

private:
    std::string CampoSelecionado() const;
    void Acrescenta(const std::string& texto);
    // The OK step: builds and tests the statement; false (message shown) when it cannot be used.
    bool Aplica();

    db::Query* MTable = nullptr;
    std::string StrWhere;
    bool confirmado_ = false;
};

extern TF_FiltroGlobal* F_FiltroGlobal;
