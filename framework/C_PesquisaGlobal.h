#pragma once
// The shared modal search windows. The caller hands over a statement; the window shows its rows
// in a read-only grid, narrows them with a word search, sorts them by a clicked title and returns
// one field of the row the user confirms (Null when the user cancels).
//
// This unit carries the first generation (TF_PesquisaGlobal), the form every later generation
// shares (TF_PesquisaGlobalBusca: field and operator word search over the statement layout of
// C_ClausulaSQL) and OrdenaPorColuna, the title-click sort for any grid over a query.
#include <QRadioButton>
#include <functional>
#include <string>
#include <vector>

#include "framework/C_ClausulaSQL.h"
#include "platform/db/Query.h"
#include "platform/db/Value.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/Form.h"

class QBoxLayout;

enum pgStyle { pgSingle, pgWordSearch };

// The title-click sort of list windows: rewrites the grid's query to sort by the clicked column,
// toggling between ascending and descending on repeated clicks of the same title. A grid whose
// dataset is not a query is left alone. A statement that fails to open is put back ("Erro no
// filtro!").
void OrdenaPorColuna(ui::DBGrid& grid, const ui::TColumn& column);

// The command bar (OK, Cancela and the hidden Tabela) and the two shortcut menus every search
// window carries: PopupMenu1 on the window and its grid, PopupMenu2 on the search field or panel.
struct PesquisaComandos {
    ui::TSpeedButton* B_OK = nullptr;
    ui::TSpeedButton* B_Cancela = nullptr;
    ui::TSpeedButton* B_Tabela = nullptr;
    ui::TPopupMenu* PopupMenu1 = nullptr;
    ui::TMenuItem* Pesquisar1 = nullptr;
    ui::TMenuItem* OK1 = nullptr;
    ui::TMenuItem* Cancela1 = nullptr;
    ui::TPopupMenu* PopupMenu2 = nullptr;
    ui::TMenuItem* Pesquisar2 = nullptr;

protected:
    // The buttons, owned by `form`, in a row added to `raiz`.
    void criaBarra(ui::TForm* form, QBoxLayout* raiz);
    // Both menus. `pesquisar` captions the search items; `pesquisa` runs from F3 on the window,
    // `pesquisaPainel` from Return on `painel`.
    void criaMenus(ui::TForm* form, ui::DBGrid* grade, QWidget* painel, const char* pesquisar,
                   std::function<void()> pesquisa, std::function<void()> pesquisaPainel);
};

// First generation: the caller fills Query's SQL itself (using :WordSearch in a LIKE when a word
// search is wanted), sets ResultField and WordSearch, then calls Open.
class TF_PesquisaGlobal : public ui::TForm, public PesquisaComandos {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal() override;

    db::Query Query;
    ui::TDataSource* DataSource1;
    ui::DBGrid* DBGrid1;
    ui::TPanel* Panel1;
    ui::TLabel* Label1;  // "Modo de Pesquisa:"
    ui::TEdit* Word_Search;
    QRadioButton* RadioButton1;  // "Conteúdo"
    QRadioButton* RadioButton2;  // "Iniciado por"
    QRadioButton* RadioButton3;  // "Finalizado por"
    ui::TSpeedButton* B_Pesquisa;

    int ResultField = 1;      // 1-based field to return
    bool WordSearch = false;  // show the search panel

    db::Value Open();
    // Field Index (1-based) of the row confirmed by the last Open; Null when there is none.
    db::Value GetResults(int Index) const;

    // The value the parameter :WordSearch receives for the current text and mode.
    std::string ValorPesquisa() const;

private:
    void FormShow();
    void B_PesquisaClick();
    void defineParametro();
    std::vector<db::Value> Results;
};

// The form of generations 2 and 5 (and their variants): a combo of the statement's fields, a combo
// of operators and the letter-case options. The statement is written in the marker layout; a word
// search replaces what lies between the markers, a title click what follows the ORDER BY marker.
class TF_PesquisaGlobalBusca : public ui::TForm, public PesquisaComandos {
    Q_OBJECT
public:
    ~TF_PesquisaGlobalBusca() override;

    ui::TDataSource* DataSource1;
    ui::DBGrid* DBGrid1;
    ui::TPanel* Panel1;
    ui::TEdit* Word_Search;
    ui::TComboBox* ComboBox1;  // field names
    ui::TComboBox* ComboBox2;  // operators
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;

    // Named parameters of a search's statement and their values.
    using Binds = std::vector<std::pair<std::string, db::Value>>;

    // Kept for callers; Open does not use them.
    int ResultField = 1;
    bool WordSearch = false;
    int Tag = 0;

    std::string Predicado(const std::string& operador, const std::string& valor) const {
        return ClausulaSQL::Predicado(operador, valor);
    }
    const std::vector<std::string>& Operadores() const;
    ClausulaSQL::Caixa CaixaEscolhida() const;

protected:
    // geracao: 2 or 5 (5 also for its variants).
    TF_PesquisaGlobalBusca(QWidget* parent, const char* name, int geracao);

    // The statement lines and the dataset the grid shows.
    virtual db::StringList& Sql() = 0;
    virtual db::Dataset& Dados() = 0;
    // Closes and opens the dataset (generation 5 hides the ROWID columns after every opening).
    virtual void Reabre();

    // The search button: B_Pesquisa (generation 2) or B_Localiza (generation 5).
    ui::TSpeedButton* botaoBusca_;
    int geracao_;

    // Opening: the layout, the first opening, the field and operator lists; then modal. Returns
    // field ResultField of the confirmed row, Null on cancel.
    // `binds` give the statement's parameters (kept through every search the clerk runs).
    db::Value AbrePesquisa(const std::string& sql, int resultField, int defaultField, int defaultOperator,
                           pgStyle style, const std::string& orderField, const Binds& binds = {});
    // Step 2/3 of opening: the search panel and the lists.
    void PreparaPainel(int defaultField, int defaultOperator, pgStyle style);
    // The word search; `pelaPessoa` when the user started it (then one row confirms at once).
    virtual void ExecutaPesquisa(bool pelaPessoa);
    // Writes the search condition line between the markers.
    void EscreveCondicao();
    // The title click: ascending sort by that field, the condition kept.
    void OrdenaTitulo(const std::string& campo);
    // After a user's search: one row confirms it, more go back to the first row.
    void ConfirmaSeUnico();
    void OcultaRowid();
    void FormShow();
};

// The library's one instance, created at start-up and freed by LibExit.
extern TF_PesquisaGlobal* F_PesquisaGlobal;
