#pragma once
// Second generation of the shared search window: word search by field, operator ("Contendo"
// first) and letter case over the caller's statement.
#include "framework/C_PesquisaGlobal.h"

class TF_PesquisaGlobal2 : public TF_PesquisaGlobalBusca {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal2() override;

    db::Query Query;
    ui::TSpeedButton* B_Pesquisa;

    // Field ResultField (1-based, a ROWID column counts) of the confirmed row; Null on cancel.
    // `Binds` give the statement's named parameters.
    db::Value Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                   const Binds& Binds = {});

protected:
    db::StringList& Sql() override { return Query.SQL; }
    db::Dataset& Dados() override { return Query; }
};

// The library's one instance, created at start-up and freed by LibExit.
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
