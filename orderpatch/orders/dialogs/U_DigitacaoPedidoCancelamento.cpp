/*
 * Asks for a cancellation reason and cancels one order, settling the card payment at the provider
 * before touching the database. The caller sets pedido; FormShow reloads the reasons, and
 * btnConfirmarClick runs CancelaTransacaoCartao and then the database procedure.
 * CancelaTransacaoCartao returns true when there is nothing to undo or the provider steps went
 * through, and throws otherwise, so a failed provider step leaves the order uncancelled and the
 * window open.
 */
#include "orderpatch/orders/dialogs/U_DigitacaoPedidoCancelamento.h"

#include <QLabel>

#include <cmath>
#include <stdexcept>

#include "framework/U_MERIX.h"
#include "orderpatch/payments/Cielo.API.Checkout.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

TF_DigitacaoPedidoCancelamento* F_DigitacaoPedidoCancelamento = nullptr;

namespace {

// The refusal of a void the provider already holds as voided: the order may still be cancelled.
const char* const kJaCancelado = "A Transação já está cancelado no sistema Cielo, Verifique.";

// A provider step that fails (raises, or answers with a refusal the cancellation cannot pass)
// stops the cancellation with the step's name and the provider's text.
[[noreturn]] void FalhaProvedor(const std::string& etapa, const std::string& texto) {
    throw std::runtime_error(etapa + "\r" + texto);
}

}  // namespace

TF_DigitacaoPedidoCancelamento::TF_DigitacaoPedidoCancelamento(QWidget* owner)
    : TF_Single_Form5(owner, "F_DigitacaoPedidoCancelamento") {
    setCaption(QStringLiteral("Motivo Cancelamento Pedido"));
    B_Sair->setToolTip(QStringLiteral("Fechar tela"));
    btnConfirmar = addToolButton("btnConfirmar", QStringLiteral("&Confirmar"), QStringLiteral("Confirmar o Cancelamento"));
    btnConfirmar->OnClick = [this] { btnConfirmarClick(); };

    Q_Motivo.Name = "Q_Motivo";
    // The blank row with code 0 stands for no choice yet, and ORDER BY 1 sorts by code, which puts
    // it ahead of the positive ones. Code 1 is kept out of the list.
    Q_Motivo.SQL.setText(
        "SELECT 0 SEQUENCIAL_MOTIVO_CANCELAMENTO, ' ' DESCRICAO FROM DUAL"
        " UNION ALL"
        " SELECT SEQUENCIAL_MOTIVO_CANCELAMENTO, DESCRICAO FROM MERIX_VEN.MOTIVO_CANCELAMENTO"
        "  WHERE SEQUENCIAL_MOTIVO_CANCELAMENTO <> 1"
        " ORDER BY 1");
    DS_Motivo = new ui::TDataSource("DS_Motivo", this, &Q_Motivo);

    Q_Pedido.Name = "Q_Pedido";
    // The outer join (+) still returns the order when it has no payment kind; TIPO is then null
    // and CancelaTransacaoCartao finds no card payment to undo.
    Q_Pedido.SQL.setText(
        "SELECT P.ID_LINK, P.ORDER_NUMBER_LINK, E.TIPO, E.TIPO_INTEGRACAO_API"
        "  FROM MERIX_VEN.PEDIDO P, MERIX_FIN.ESPECIE_COBRANCA E"
        " WHERE E.ID_ESPECIE_COBRANCA (+) = P.ID_ESPECIE_COBRANCA"
        "   AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");

    ClientLayout->addWidget(new QLabel(QStringLiteral("Motivo"), ClientArea));
    cmbMotivo = ui::component<ui::TDBLookupComboBox>(ClientArea, "cmbMotivo");
    cmbMotivo->KeyField = "SEQUENCIAL_MOTIVO_CANCELAMENTO";
    cmbMotivo->ListField = "DESCRICAO";
    cmbMotivo->setListSource(DS_Motivo);
    ClientLayout->addWidget(cmbMotivo);
    ClientLayout->addStretch(1);
    resize(420, 140);
}

void TF_DigitacaoPedidoCancelamento::FormShow() {
    OrdenaBotoes({btnConfirmar, B_Sair});
    Q_Motivo.Close();
    Q_Motivo.Open();
    // Starts on the blank row, whose code 0 btnConfirmarClick refuses, so a reason left from an
    // earlier showing is not carried over to this order.
    cmbMotivo->setKeyValue(db::Value(0.0));
}

void TF_DigitacaoPedidoCancelamento::btnConfirmarClick() {
    const db::Value motivo = cmbMotivo->KeyValue();
    if (motivo.isNull() || motivo.asFloat() == 0) {
        ui::Messages::MessageDlg("É Necessário Informar o Motivo de Cancelamento!", ui::MsgDlgType::mtWarning,
                                 ui::mbOK);
        ui::Abort();
    }
    // The rounding to a whole number matters because std::to_string on the double itself would
    // give 1234.000000 instead of 1234. The provider goes first: if this call throws, the block
    // below does not run.
    if (CancelaTransacaoCartao(std::to_string(static_cast<long long>(std::llround(pedido))))) {
        db::Query q("Data_Base");
        q.SQL.Add(" BEGIN /*PRG# 0263*/ ");
        q.SQL.Add("   merix_ven.pkg_pedido.cancelar(:sequencial_pedido, :data, :sequencial_motivo ); ");
        q.SQL.Add("   COMMIT;  ");
        q.SQL.Add(" END;       ");
        q.ParamByName("sequencial_pedido").AsFloat(pedido);
        q.ParamByName("data").AsDateTime(db::DateTime{U_MERIX::DataHoraServidor()});
        q.ParamByName("sequencial_motivo").AsFloat(motivo.asFloat());
        q.ExecSQL();
    }
    Close();
}

bool TF_DigitacaoPedidoCancelamento::CancelaTransacaoCartao(const std::string& idPedido) {
    Q_Pedido.Close();
    Q_Pedido.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(pedido);
    Q_Pedido.Open();
    if (Q_Pedido.IsEmpty() || Q_Pedido.FieldByName("TIPO").AsString() != "CT") return true;
    // A card kind outside the checkout integration has nothing at the provider to undo.
    const db::Value integracao = Q_Pedido.FieldByName("TIPO_INTEGRACAO_API").AsVariant();
    if (integracao.isNull() || integracao.asFloat() != 1) return true;
    if (Q_Pedido.FieldByName("ID_LINK").AsString().empty()) return true;

    // Copied before Close, because the field is read from the open row.
    std::string orderNumber = Q_Pedido.FieldByName("ORDER_NUMBER_LINK").AsString();
    Q_Pedido.Close();
    TCieloCheckout checkout;
    std::string json;
    // Without a stored order number the provider is asked for it. An answer other than OK leaves
    // it empty, which skips the void and goes straight to removing the link; only an exception
    // stops the cancellation here.
    if (orderNumber.empty()) {
        const char* etapa = "Erro cancelamento Cielo (ConsultarPagamentoIDLink) ";
        try {
            if (checkout.ConsultarPagamentoIDLink(idPedido, json) == "OK")
                orderNumber = checkout.getCamposJsonString(json, "orderNumber");
        } catch (const std::exception& e) {
            FalhaProvedor(etapa, e.what());
        }
    }
    if (!orderNumber.empty()) {
        const char* etapa = "Erro cancelamento Cielo (CancelarTransacao) ";
        std::string resultado;
        try {
            json.clear();
            resultado = checkout.CancelarTransacao(idPedido, json);
        } catch (const std::exception& e) {
            FalhaProvedor(etapa, e.what());
        }
        // Tested outside the try block, so the exception raised here does not reach the handler
        // above and get the step name twice. Accepting kJaCancelado lets a repeated attempt get
        // past a void done earlier.
        if (resultado != "OK" && resultado != kJaCancelado) FalhaProvedor(etapa, resultado);
    }
    const char* etapa = "Erro cancelamento Cielo(ExcluirLinkPagamento) ";
    std::string resultado;
    try {
        json.clear();
        resultado = checkout.ExcluirLinkPagamento(idPedido, json);
    } catch (const std::exception& e) {
        FalhaProvedor(etapa, e.what());
    }
    // Removing the link has no tolerated refusal: an answer other than OK stops the cancellation.
    if (resultado != "OK") FalhaProvedor(etapa, resultado);
    return true;
}
