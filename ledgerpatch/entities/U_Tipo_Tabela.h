#pragma once
// TF_Tipo_Tabela: the price-table types of MERIX_VEN.TIPO_TABELA (approval, cost or sales table,
// sales campaign, price change).
#include "framework/C_EntryGrid2.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

class TF_Tipo_Tabela : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Tipo_Tabela(QWidget* parent = nullptr);
    ~TF_Tipo_Tabela() override;

    db::Query Q_Tipo_Tabela;
    db::UpdateSQL Upd_Tipo_Tabela;
    ui::TDataSource* DS_Tipo_Tabela;
    ui::DBGrid* DBGrid1;

    void B_NovoClick() override { Acao(B_Novo); }
    void B_AlteraClick() override { Acao(B_Altera); }
    void B_ExcluiClick() override { Acao(B_Exclui); }
    // New, change and delete share one handler that tells them apart by the sender.
    void Acao(QObject* sender);
};

extern TF_Tipo_Tabela* F_Tipo_Tabela;
