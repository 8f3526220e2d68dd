#pragma once
// The bookkeeping of re-invoicing orders of a return report: the loading list the report's
// re-invoicing orders travel on, the link report - loading list - order, the undo of a
// re-invoicing order and the report's re-invoicing state. The return-report windows belong to
// the host; what the routines read of its detail window comes in TDetalheBoletim.
#include <string>

#include "platform/db/Query.h"

class QObject;

struct TDetalheBoletim {
    db::Dataset* Pedido = nullptr;    // the re-invoicing order: Codigo_Empresa, Data_Emissao, Sequencial_regiao_venda
    db::Dataset* Romaneio = nullptr;  // the returned order's loading list: plates, seal, carrier, vehicle
    db::Dataset* Boletim = nullptr;   // the report: id_boletim_ocorrencia_dev, PENDENTE_REFATURAMENTO, DESC_RAFATURAMENTO
    // Whether the detail window's tested control is visible (the pending flag is cleared only when
    // it is hidden).
    bool ControleVisivel = false;
};

namespace boletim {

// A plate of exactly 7 characters (after trimming) as its first 3, a space and the other 4;
// any other plate as it is.
std::string FormataPlaca(const std::string& placa);

}  // namespace boletim

// The loading list of the report's re-invoicing orders not invoiced yet; 0 when none.
double RetornaRomaneioBoletim(QObject* owner, double idBoletim);
// Ties the order to the report's loading list (created when there is none) and records the link:
// one transaction, so a failure leaves neither list, link nor order change.
void GeraRomaneioRefaturamento(const TDetalheBoletim& detalhe, double sequencialPedido, double idBoletim);
// Records the link report - loading list - order once.
void RelacionaPedidoBoletim(QObject* owner, double sequencialRomaneio, double sequencialPedido, double idBoletim);
// Deletes the re-invoicing order with its items and links, and the loading list it was on when no
// other order or link uses it; then refreshes the report's state.
void DesfazPedidoRefaturamento(const TDetalheBoletim& detalhe, double sequencialPedido);
// The report's pending flag and its text, copied into the report dataset while it is edited.
void RetornaSituacaoRefaturamento(const TDetalheBoletim& detalhe);
