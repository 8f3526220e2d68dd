#pragma once
// TF_ConsultaPedidosDetalheCliente ("Detalhes do Cliente"): the contact, address and phones of an
// order item's client, shown from the stock inquiry's order grid.
#include "framework/C_Form5.h"
#include "platform/db/Query.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataLink.h"

class TF_ConsultaPedidosDetalheCliente : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ConsultaPedidosDetalheCliente(QWidget* parent = nullptr);

    db::Query Q_Cliente{"Data_Base"};
    ui::TDataSource* DS_Cliente;
    // The values under their captions, by field: CONTATO, E_MAIL, ENDERECO, BAIRRO, CIDADE, UF, CEP,
    // FONE, FAX.
    std::vector<ui::TDBText*> Valores;
};

extern TF_ConsultaPedidosDetalheCliente* F_ConsultaPedidosDetalheCliente;
