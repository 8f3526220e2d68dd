#pragma once
// Fifth generation of the shared search window, the one the order windows use: operators
// "Iniciado", "Finalizado", "Contendo", ...; ROWID columns hidden; a search that leaves exactly one
// row confirms it at once.
#include "framework/C_PesquisaGlobal.h"

class TF_PesquisaGlobal5 : public TF_PesquisaGlobalBusca {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal5() override;

    db::Query Query;
    ui::TSpeedButton* B_Localiza;

    // Field ResultField (1-based, a ROWID column counts) of the confirmed row; Null on cancel.
    // A non-blank OrderField sorts the first opening by that field.
    db::Value Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                   const std::string& OrderField = {}, const Binds& Binds = {});

protected:
    TF_PesquisaGlobal5(QWidget* parent, const char* name);  // variants of the same form
    db::StringList& Sql() override { return Query.SQL; }
    db::Dataset& Dados() override { return Query; }
};

// The library's one instance, created at start-up and freed by LibExit.
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
