#pragma once
// The twin of TF_PesquisaGlobal5 whose rows come from a connection of its own to the same database
// (logged in with the hand-over parameters of "Data_Base": SERVER NAME, USER NAME, PASSWORD),
// read through a provider into a client dataset that the grid shows.
#include "framework/C_PesquisaGlobal.h"

// Hands the rows of its dataset to a client dataset.
struct TDataSetProvider {
    db::Query* DataSet = nullptr;
};

// A dataset fed by a provider: opening runs the provider's statement with its parameters.
class TClientDataSet : public db::Dataset {
public:
    TDataSetProvider* Provider = nullptr;
    db::Database& database() override;

protected:
    std::unique_ptr<db::Cursor> openCursor(db::Database& db) override;
};

class TF_PesquisaGlobalXE : public TF_PesquisaGlobalBusca {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobalXE(QWidget* parent = nullptr);
    ~TF_PesquisaGlobalXE() override;

    db::Database DBXConnection{"DBXConnection"};
    db::Query query;
    TDataSetProvider dspMain;
    TClientDataSet cdsMain;
    ui::TSpeedButton* B_Localiza;

    // As TF_PesquisaGlobal5::Open. Connects first when not connected; a refused login reaches the
    // caller as the database's error and the window is not shown.
    db::Value Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                   const std::string& OrderField = {});

    // Connects with the login lines of `params` (only SERVER NAME, USER NAME and PASSWORD are taken).
    void Conecta(const db::StringList& params);

protected:
    db::StringList& Sql() override { return query.SQL; }
    db::Dataset& Dados() override { return cdsMain; }
};

// The library's one instance (orderpatch), created at start-up and freed by LibExit.
extern TF_PesquisaGlobalXE* F_PesquisaGlobalXE;
