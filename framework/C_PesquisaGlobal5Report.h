#pragma once
// The fifth-generation search window for report parameters: several rows can be ticked and all
// their codes come back, and lists with an active/inactive flag can be narrowed to active rows,
// inactive rows or both. The caller fills parametrosPesquisa before every Open.
#include <QStringList>
#include <memory>

#include "framework/C_PesquisaGlobal.h"
#include "platform/db/UpdateSQL.h"

struct TParametrosPesquisa {
    std::string Sql;
    db::Value ResultField = 1;
    db::Value DefaultField = 2;
    db::Value DefaultOperator = 3;  // "Contendo"
    std::string nomeCampoAtivo;     // upper-case name of the 1/0 status field; empty = detect
    pgStyle Style = pgWordSearch;   // kept for callers; the search panel always shows
    bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public TF_PesquisaGlobalBusca {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal5Report() override;

    // Rows are ticked in memory only: cached updates through an update object without statements.
    db::Query Query;
    db::UpdateSQL UpdateSQL1;
    ui::DBGrid* cxGrid1;  // the grid (DBGrid1 of the form is not shown)
    ui::TPanel* pnlAtivo;
    ui::TCheckBox* chkAtivos;
    ui::TCheckBox* chkInativos;
    ui::TPanel* pnlMultiplasSelecao;
    ui::TSpeedButton* b_SelecionarTodos;
    ui::TSpeedButton* b_DesmarcarTodos;
    ui::TSpeedButton* b_InverterSelecao;
    ui::TSpeedButton* B_Localiza;

    TParametrosPesquisa parametrosPesquisa;

    // The chosen values as text; nullptr when the user cancels or the search cannot open.
    std::unique_ptr<QStringList> Open();
    void LimpaParametros();

    // Grid columns: 0 the selection ("grdColunSelecionado"), 1..9 the fields, 10 the status
    // ("grdAtivo", always hidden).
    static constexpr int kColunas = 11;

    static const char* const kMsgSituacao;  // "Informe uma das situações, "Ativo" ou "Inativo" !"

protected:
    db::StringList& Sql() override { return Query.SQL; }
    db::Dataset& Dados() override { return Query; }
    void ExecutaPesquisa(bool pelaPessoa) override;

private:
    void MontaConsulta();
    void LigaGrade();
    void MarcaTodos(int modo);  // 1 tick, 0 untick, -1 invert
    void FormShowReport();
    int posicaoAtivo_ = -1;      // list position of the status field
    int posicaoSel_ = -1;        // list position of SEL (multi-select)
    bool mudandoCaixas_ = false;  // ticking the boxes on show runs no search
};

// The library's one instance (ledgerpatch and stockpatch), created at start-up and freed by LibExit.
extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
