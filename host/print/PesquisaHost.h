#pragma once
// The search of a code in the host's own windows ("Pesquisa"): the rows of a statement in a grid,
// narrowed by the text typed above it, the confirmed row's first column returned. The libraries'
// global search windows live in the framework, above the host, so the host has this small one.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Value.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/Form.h"

class TF_PesquisaHost : public ui::TForm {
    Q_OBJECT
public:
    // `sql` reads the typed text as the parameter :TEXTO (bound, never pasted into the statement);
    // `colunas` are the grid's fields and titles, the first being the value returned.
    TF_PesquisaHost(std::shared_ptr<db::Connection> conexao, const QString& titulo, const std::string& sql,
                    const std::vector<std::pair<std::string, QString>>& colunas, QWidget* parent = nullptr);

    db::Database Data_Base;
    db::Query Query;
    ui::TDataSource* DataSource1;
    ui::TEdit* Word_Search;
    ui::DBGrid* DBGrid1;
    ui::TButton* B_OK;
    ui::TButton* B_Cancela;

    // The rows of the text typed.
    void Pesquisa();
    // Modal; the first column of the confirmed row, Null when cancelled or when nothing was chosen.
    db::Value Abre(const std::string& texto = {});

private:
    std::string campoResultado_;
    db::Value resultado_;
};
