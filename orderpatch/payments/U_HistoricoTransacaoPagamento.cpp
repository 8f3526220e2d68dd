/*
 * Shows one order's card-payment events in a grid, filled by a single query that turns operation
 * and status codes into words. The constructor sets up the SQL, the data source and the columns
 * but opens nothing. FormShow binds the order and runs the query, and the after-open hook then
 * formats the amount. The order has to be given through SetSequencialPedido before the form is
 * shown, because the bound value starts as 0.
 */
#include "orderpatch/payments/U_HistoricoTransacaoPagamento.h"

TF_HistoricoTransacaoPagamento* F_HistoricoTransacaoPagamento = nullptr;

TF_HistoricoTransacaoPagamento::TF_HistoricoTransacaoPagamento(QWidget* owner)
    : TF_Single_Form5(owner, "F_HistoricoTransacaoPagamento") {
    setCaption(QStringLiteral("Histórico Transação Pagamento"));
    Q_HistoricoTransacaoPagamento.Name = "Q_HistoricoTransacaoPagamento";
    // The operation list has no default, so an unlisted letter shows as empty, while the status
    // list ends in one, which is how code 8 shows as 'Chargeback'. The (+) keeps events whose
    // reason code has no row in the reason table; a plain join would drop them from the grid.
    Q_HistoricoTransacaoPagamento.SQL.setText(
        "SELECT DECODE(H.OPERACAO, 'A', 'Pré-Autorização Crédito', 'C', 'Cancelamento',"
        "              'P', 'Consulta Pré-Autorização', 'F', 'Consulta Faturamento',"
        "              'V', 'Captura de Valor') OPERACAO,"
        "       H.DATA, H.DATA_EVENTO, H.VIGENCIA_AUTORIZACAO, H.VALOR,"
        "       DECODE(H.STATUS, 1, 'Pendente', 2, 'Pago', 3, 'Negado', 4, 'Expirado', 5, 'Cancelado',"
        "              6, 'Não Finalizado', 7, 'Autorizado', 'Chargeback') STATUS,"
        "       M.SIGNIFICADO MOTIVO"
        "  FROM MERIX_VEN.HISTORICO_TRANSACAO_CARTAO H, MERIX_VEN.MOTIVO_AUTORIZACAO_PAGAMENTO M"
        " WHERE M.CODIGO_RESPOSTA (+) = H.MOTIVO"
        "   AND H.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
        " ORDER BY H.DATA, H.DATA_EVENTO");
    Q_HistoricoTransacaoPagamento.AfterOpen = [this](db::Dataset&) { Q_HistoricoTransacaoPagamentoAfterOpen(); };
    DS_HistoricoTransacaoPagamento = new ui::TDataSource("DS_HistoricoTransacaoPagamento", this, &Q_HistoricoTransacaoPagamento);

    cxGridHistorico = ui::component<ui::DBGrid>(ClientArea, "cxGridHistorico");
    cxGridHistorico->addColumn("OPERACAO", QStringLiteral("Operação"), 170);
    cxGridHistorico->addColumn("DATA", QStringLiteral("Data"), 120);
    cxGridHistorico->addColumn("DATA_EVENTO", QStringLiteral("Data Evento"), 120);
    cxGridHistorico->addColumn("VIGENCIA_AUTORIZACAO", QStringLiteral("Vigência"), 120);
    cxGridHistorico->addColumn("VALOR", QStringLiteral("Valor"), 90);
    cxGridHistorico->addColumn("STATUS", QStringLiteral("Status"), 100);
    cxGridHistorico->addColumn("MOTIVO", QStringLiteral("Motivo"), 200);
    cxGridHistorico->setDataSource(DS_HistoricoTransacaoPagamento);
    ClientLayout->addWidget(cxGridHistorico, 1);
    resize(900, 360);
}

void TF_HistoricoTransacaoPagamento::FormShow() {
    // Closing first lets the same form be shown again for another order: the query runs anew with
    // the value bound here.
    Q_HistoricoTransacaoPagamento.Close();
    Q_HistoricoTransacaoPagamento.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(VSequencialPedido);
    Q_HistoricoTransacaoPagamento.Open();
}

void TF_HistoricoTransacaoPagamento::Q_HistoricoTransacaoPagamentoAfterOpen() {
    // Two decimals and a thousands separator; set on the field of the opened result, so each
    // opening applies it again.
    Q_HistoricoTransacaoPagamento.FieldByName("VALOR").DisplayFormat = ",0.00";
}
