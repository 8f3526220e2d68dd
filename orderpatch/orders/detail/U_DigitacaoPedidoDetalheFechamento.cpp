// The order detail window's close and reopen: the tool-bar button that does both, the database
// validation and closing block, the store orders of a distributed order, the automatic close of an
// order on a loading list, the close offered by Save and New, and the card payment link the close
// creates (and deletes again when the closing block refuses).
#include <cmath>

#include "framework/Transacao.h"
#include "framework/U_MERIX.h"
#include "orderpatch/orders/EstadoPedido.h"
#include "orderpatch/payments/Cielo.API.Checkout.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace {

// Runs `fim` on every way out of a scope.
template <class F>
struct AoSair {
    F fim;
    ~AoSair() { fim(); }
};
template <class F>
AoSair(F) -> AoSair<F>;

void aviso(const std::string& texto, ui::MsgDlgType tipo = ui::MsgDlgType::mtWarning) {
    ui::Messages::MessageDlg(texto, tipo, ui::mbOK);
}

// The validation raises the package's text as application error -20001; the closing block does the
// same before it closes the order, so a refusal between the two leaves nothing written.
const char* const kValidaPedido =
    "DECLARE V_ERRO VARCHAR2(250); BEGIN"
    " V_ERRO := MERIX_VEN.PKG_PEDIDO.VALIDAR_PEDIDO(:SEQUENCIAL_PEDIDO);"
    " IF V_ERRO IS NOT NULL THEN RAISE_APPLICATION_ERROR(-20001, V_ERRO); END IF;";

void executa(const std::string& sql, double pedido) {
    db::Query q("Data_Base");
    q.SQL.setText(sql);
    q.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(pedido);
    q.ExecSQL();
}

// A block that changes the order's state (it commits itself), run under the order's lock once the
// order is found in the state the window read it in: two workstations closing or reopening one
// order at once cannot both write.
void mudaEstado(TF_DigitacaoPedidoDetalhe& d, const std::string& sql, double pedido) {
    db::Query q("Data_Base");
    fw::EmTransacao(q.database(), [&] {
        d.ConfereEstadoPedido();
        executa(sql, pedido);
    });
    d.AdotaEstadoGravado();
}

// Whole number, ties to even.
double inteiroPar(double v) { return std::nearbyint(v); }

}  // namespace

void TF_DigitacaoPedidoDetalhe::ligaCicloPedido() {
    B_FecharPedido->OnClick = [this] { B_FecharPedidoClick(); };
    Q_EspecieCobranca.Name = "Q_EspecieCobranca";
    Q_EspecieCobranca.SQL.setText(
        "SELECT TIPO, NVL(ID_INTEGRACAO_API, 0) ID_INTEGRACAO_API, NVL(TIPO_INTEGRACAO_API, 0) TIPO_INTEGRACAO_API,"
        " ID_AUTO_TEXTO_INTEGRACAO FROM MERIX_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA");
    ligaDistribuicao();
    ligaGradeItens();
    ligaRefaturamento();
    btnLiberarPrecoVenda->setToolTip(QStringLiteral("Liberar Preço de Venda"));
    btnLiberarPrecoVenda->OnClick = [this] { btnLiberarPrecoVendaClick(); };
    edtQuantidadePrevista->OnExit = [this] { edtQuantidadePrevistaExit(); };
    btnCalcular->setText(QStringLiteral("&Calcular"));
    btnCalcular->OnClick = [this] { btnCalcularClick(); };
    B_Altera->setToolTip(QStringLiteral("Altera Itens Pedido"));
    B_Altera->OnClick = [this] { B_AlteraClick(); };
    cxGridItens->OnDblClick = [this] { B_AlteraClick(); };
}

// ---------------------------------------------------------------------------------------------
// Closing

void TF_DigitacaoPedidoDetalhe::B_FecharPedidoClick() {
    db::Query& m = H();
    struct Fim {
        TF_DigitacaoPedidoDetalhe* d;
        ~Fim() {
            // The common end, also after a refusal.
            try {
                d->AtualizaQuadroMix();
                d->cxGridItensFocusedRecordChanged();
                d->btnLiberarPrecoVenda->setEnabled(d->B_FecharPedido->text() == QStringLiteral("&Fechar") &&
                                                    d->H().FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull());
                d->atualizaSituacao();
                d->ModalidadeFretePadrao();
                if (d->FEdicaoDoRomaneio) d->B_Novo->setEnabled(false);
            } catch (const std::exception&) {
            }
        }
    };
    if (B_FecharPedido->text() != QStringLiteral("&Fechar")) {
        Fim fim{this};
        ReabrePedido();
        return;
    }
    Fim fim{this};
    if (m.FieldByName("DISTRIBUICAO_REDE").AsInteger() == 1) cxGridDistribuicaoRedeExit();
    FechandoPedido = true;
    AoSair limpa{[this] { FechandoPedido = false; }};
    ValidaValorMinimoPedido();
    ValidaFechamentoPedido();
    const double pedido = m.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
    if (m.FieldByName("FECHADO").AsInteger() == 1) {
        if (m.FieldByName("DISTRIBUICAO_REDE").AsInteger() == 1) {
            Q_BuscaSituacao.Close();
            Q_BuscaSituacao.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(pedido);
            Q_BuscaSituacao.Open();
            const std::string s = Q_BuscaSituacao.Eof() ? std::string() : Q_BuscaSituacao.FieldByName("SITUACAO_PED").AsString();
            if (s == "Cancelado")
                aviso("Atenção! A Distribuição Rede foi gerada com sucesso! Este pedido será cancelado.",
                      ui::MsgDlgType::mtInformation);
            else if (s == "Pendente")
                aviso("Atenção! Para gerar a Distribuição o pedido precisa primeiro ser Aprovado, sendo que no momento da "
                      "aprovação a distribuição será gerada automativamente!");
        }
    }
    // Re-invoicing: the return report behind the order is pending again.
    if (gbAdicionaItensBO->isVisibleTo(this)) {
        executa("UPDATE MERIX_VEN.BOLETIM_OCORRENCIA_DEV SET PENDENTE_REFATURAMENTO = 1"
                " WHERE ID_BOLETIM_OCORRENCIA_DEV = (SELECT MAX(B.ID_BOLETIM_OCORRENCIA_DEV)"
                " FROM MERIX_VEN.BOLETIM_PEDIDO_REFATURADO B WHERE B.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)"
                " AND EXISTS (SELECT 1 FROM MERIX_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
                " AND I.MODO_EMBARQUE = 'B')",
                pedido);
    }
    if (m.FieldByName("FECHADO").AsInteger() == 1 && !fechandoJanela) Close();
}

double TF_DigitacaoPedidoDetalhe::TotalQuantidadeItens() {
    if (Q_Item_Pedido.Active()) {
        if (db::Field* f = Q_Item_Pedido.FindField("TOTAL_QUANTIDADE_ITEM")) {
            if (!Q_Item_Pedido.IsEmpty()) return f->AsFloat();
        }
    }
    // Without the item rows' total: the stored quantities of the order's items.
    db::Query q("Data_Base");
    q.SQL.setText("SELECT NVL(SUM(NVL(QUANTIDADE, 0)), 0) FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P");
    q.ParamByName("P").AsFloat(H().FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    q.Open();
    return q.Fields(0).AsFloat();
}

void TF_DigitacaoPedidoDetalhe::ValidaFechamentoPedido() {
    db::Query& m = H();
    AoSair fim{[this] {
        try {
            AtualizaPrecoMinimoGrade();
        } catch (const std::exception&) {
        }
        exibeMensagem = false;
    }};
    cxGridDistribuicaoRedeExit();
    if (!editando()) return;
    if (!CheckBox1->isChecked()) m.FieldByName("DATA_ENTREGA").Clear();
    Grava();
    editaCabecalho();
    if (tabRemessaContaOrdem->TabVisible() && m.FieldByName("CODIGO_CLIENTE_REMESSA").AsFloat() <= 0) {
        aviso("Atenção! É necessário informar o Cliente na aba Remessa por Conta e Ordem. Por favor verifique.");
        ui::Abort();
    }
    if (!Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty()) {
        ReabreItens();
        if (Q_Item_Pedido.IsEmpty()) {
            aviso("Atenção! É Necessário informar os itens do pedido.");
            ui::Abort();
        }
    }
    const bool mix = Lista->vExibirQtdeNegociadaMixProduto;
    if (mix) {
        edtQuantidadePrevistaExit();
        if (m.FieldByName("QUANTIDADE_PREVISTA").AsFloat() > TotalQuantidadeItens()) {
            aviso("Atenção! O Total de itens do Pedido não atingiu a quantidade Prevista! Ajuste a Quantidade Prevista para "
                  "realizar o Fechamento do Pedido!",
                  ui::MsgDlgType::mtError);
            ui::Abort();
        }
    }
    const double pedido = m.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
    // The database's validation first: the card link is made only for an order that passed it.
    executa(std::string(kValidaPedido) + " END;", pedido);
    bool comLink = false;
    {
        Q_EspecieCobranca.Close();
        Q_EspecieCobranca.ParamByName("ID_ESPECIE_COBRANCA").AsVariant(m.FieldByName("ID_ESPECIE_COBRANCA").AsVariant());
        Q_EspecieCobranca.Open();
        comLink = !Q_EspecieCobranca.IsEmpty() && Q_EspecieCobranca.FieldByName("TIPO").AsString() == "CT" &&
                  Q_EspecieCobranca.FieldByName("TIPO_INTEGRACAO_API").AsInteger() == 1;
    }
    if (GeraSuperLinkCartao()) AdotaEstadoGravado();
    try {
        mudaEstado(*this,
                   std::string(kValidaPedido) +
                       " UPDATE MERIX_VEN.PEDIDO SET FECHADO = 1, REVALIDAR_PEDIDO = 0"
                       " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;"
                       " MERIX_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE(:SEQUENCIAL_PEDIDO); COMMIT; END;",
                   pedido);
    } catch (...) {
        // The block refused after the link was made: the order stays open without a link.
        if (comLink) {
            try {
                ExcluiSuperLinkCartao();
            } catch (const std::exception&) {
                // The refusal of the close is what the user must see; the deletion's failure is
                // in the integration log.
            }
        }
        if (estadoMudou) RelePedido();
        throw;
    }
    // The row says closed before the header's save, which checks the stored state against it.
    m.FieldByName("FECHADO").AsInteger(1);
    if (mix) m.FieldByName("QUANTIDADE_PREVISTA").AsFloat(inteiroPar(TotalQuantidadeItens()));
    Grava();
    editaCabecalho();
    btnCalcular->setEnabled(false);
    B_FecharPedido->setText(QStringLiteral("&Reabrir"));
}

void TF_DigitacaoPedidoDetalhe::AdotaEstadoGravado() {
    db::Query& m = H();
    db::Query q("Data_Base");
    // The cancellation date too: the store orders' generation cancels the order, and the header's
    // save writes that column.
    q.SQL.setText("SELECT NVL(FECHADO, 0) FECHADO, SITUACAO, DATA_CANCELAMENTO FROM MERIX_VEN.PEDIDO"
                  " WHERE SEQUENCIAL_PEDIDO = :P");
    q.ParamByName("P").AsFloat(m.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    q.Open();
    if (q.Eof()) return;
    for (const char* c : {"FECHADO", "SITUACAO", "DATA_CANCELAMENTO"}) {
        db::Field& f = m.FieldByName(c);
        const db::Value v = q.FieldByName(c).AsVariant();
        if (f.AsVariant() == v) continue;
        editaCabecalho();
        f.AsVariant(v);
    }
}

// ---------------------------------------------------------------------------------------------
// Reopening

bool TF_DigitacaoPedidoDetalhe::PedidoDistribuicaoGerado() {
    db::Query& m = H();
    if (!m.FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull() || m.FieldByName("DISTRIBUICAO_REDE").AsInteger() != 1)
        return false;
    db::Query q("Data_Base");
    q.SQL.setText("SELECT COUNT(*) FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = :P");
    q.ParamByName("P").AsFloat(m.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    q.Open();
    return q.Fields(0).AsInteger() > 0;
}

void TF_DigitacaoPedidoDetalhe::ReabrePedido() {
    db::Query& m = H();
    if (editando()) {
        const double pedido = m.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
        const std::string numero = m.FieldByName("NUMERO_PEDIDO").AsString();
        {
            db::Query q("Data_Base");
            q.SQL.setText("SELECT NVL(PERMITE_REABRIR_PEDIDO, 0) FROM MERIX_RH.FUNCIONARIO WHERE USERNAME = USER");
            q.Open();
            if (q.Eof() || q.Fields(0).AsInteger() != 1) {
                aviso("Atenção! Usuário sem permissão para Reabrir pedido. Verifique!");
                ui::Abort();
            }
        }
        Q_EspecieCobranca.Close();
        Q_EspecieCobranca.ParamByName("ID_ESPECIE_COBRANCA").AsVariant(m.FieldByName("ID_ESPECIE_COBRANCA").AsVariant());
        Q_EspecieCobranca.Open();
        const db::Value cartao =
            U_MERIX::BuscaCampo("MERIX_VEN.PEDIDO", "CARTAO_SITUACAO", "SEQUENCIAL_PEDIDO", "", db::Value(pedido));
        if (!Q_EspecieCobranca.IsEmpty() && Q_EspecieCobranca.FieldByName("TIPO").AsString() == "CT" && !cartao.isNull() &&
            !cartao.asString().empty()) {
            aviso("Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui Pagamento por meio de "
                  "Cartão de Crédito, porque já foi enviado Requisição de Pré-Autorização para a Operadora do Cartão!",
                  ui::MsgDlgType::mtError);
            ui::Abort();
        }
        {
            db::Query q("Data_Base");
            q.SQL.setText("SELECT COUNT(*) FROM MERIX_PCP.ORDEM_TRANSFERENCIA WHERE TRANSF_SEQUENCIAL_PEDIDO = :P");
            q.ParamByName("P").AsFloat(pedido);
            q.Open();
            if (q.Fields(0).AsInteger() > 0) {
                aviso("Operação não permitida! O Pedido " + numero +
                          " é proveniente de uma transferência e não pode ser alterado nesta tela.",
                      ui::MsgDlgType::mtError);
                ui::Abort();
            }
        }
        if (Lista->origem != "BO") {
            db::Query q("Data_Base");
            q.SQL.setText(
                "SELECT COUNT(*) FROM MERIX_VEN.PEDIDO P, MERIX_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"
                " AND P.SEQUENCIAL_PEDIDO = :P AND R.PLACA_VEICULO IS NOT NULL AND R.NUMERO_LACRE IS NOT NULL");
            q.ParamByName("P").AsFloat(pedido);
            q.Open();
            if (q.Fields(0).AsInteger() > 0) {
                aviso("Operação não permitida! O Pedido " + numero + " já teve seu romaneio encerrado ao receber o lacre.",
                      ui::MsgDlgType::mtError);
                ui::Abort();
            }
        }
        // The reopen writes at once: under the order's lock, and only on the state it was read in.
        auto reabre = [&](const std::string& sql) {
            try {
                mudaEstado(*this, sql, pedido);
            } catch (const pedido::EstadoPedidoMudou&) {
                RelePedido();
                throw;
            }
        };
        if (PedidoDistribuicaoGerado()) {
            reabre("BEGIN UPDATE MERIX_VEN.PEDIDO SET SITUACAO = 'A', DATA_CANCELAMENTO = NULL,"
                   " SEQUENCIAL_MOTIVO_CANCELAMENTO = NULL, FECHADO = 0"
                   " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;"
                   " MERIX_VEN.PKG_PEDIDO.DESFAZ_PEDIDO_DISTRIB_REDE(:SEQUENCIAL_PEDIDO); COMMIT; END;");
            m.FieldByName("FECHADO").AsInteger(0);
            // The header's next save writes the cancellation date: it is cleared here as well.
            m.FieldByName("DATA_CANCELAMENTO").Clear();
        } else {
            // The order is validated again when it is closed again: set in the reopen's own block.
            reabre("BEGIN UPDATE MERIX_VEN.PEDIDO SET FECHADO = 0, REVALIDAR_PEDIDO = 1"
                   " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO; COMMIT; END;");
            m.FieldByName("FECHADO").AsInteger(0);
            if (m.FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull()) {
                HabilitaTela(true);
                cxGridItens->setEnabled(true);
            } else {
                pnlDataEntrega->setEnabled(true);
            }
            editaCabecalho();
        }
        btnCalcular->setEnabled(false);
    }
    B_FecharPedido->setText(QStringLiteral("&Fechar"));
    exibeMensagem = true;
}

// ---------------------------------------------------------------------------------------------
// Automatic close and the close offered by Save and New

void TF_DigitacaoPedidoDetalhe::ValidaFecharAutomatico() {
    if (Lista->origem == "BO") return;
    db::Query& m = H();
    const db::Value romaneio = U_MERIX::BuscaCampo("MERIX_VEN.PEDIDO", "SEQUENCIAL_ROMANEIO", "SEQUENCIAL_PEDIDO", "",
                                                   m.FieldByName("SEQUENCIAL_PEDIDO").AsVariant());
    if (B_FecharPedido->text() != QStringLiteral("&Fechar") || romaneio.isNull() || romaneio.asFloat() <= 0) return;
    editaCabecalho();
    B_FecharPedidoClick();
}

void TF_DigitacaoPedidoDetalhe::OfereceFechamento() {
    // The save or new record that follows ends the window's order: the close does not end the
    // window first.
    fechandoJanela = true;
    AoSair limpa{[this] { fechandoJanela = false; }};
    ValidaFecharAutomatico();
    db::Query& m = H();
    const db::Value romaneio = U_MERIX::BuscaCampo("MERIX_VEN.PEDIDO", "SEQUENCIAL_ROMANEIO", "SEQUENCIAL_PEDIDO", "",
                                                   m.FieldByName("SEQUENCIAL_PEDIDO").AsVariant());
    if (!romaneio.isNull() && romaneio.asFloat() > 0) return;
    if (m.FieldByName("FECHADO").AsInteger() == 1) return;
    if (ui::Messages::MessageDlg("Fechar o pedido?", ui::MsgDlgType::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    // The card link is made inside the close, once the order passed its checks.
    ValidaFechamentoPedido();
}

// ---------------------------------------------------------------------------------------------
// Card payment link

namespace {

// One call of the card payment-link client for the order; any failure becomes the link error.
void chamaCheckout(const std::string& pedido,
                   std::string (TCieloCheckout::*operacao)(const std::string&, std::string&)) {
    std::string resultado;
    try {
        TCieloCheckout checkout;
        std::string json;
        resultado = (checkout.*operacao)(pedido, json);
    } catch (const std::exception& e) {
        resultado = e.what();
    }
    if (resultado != "OK") throw std::runtime_error("Erro ao comunicar com a Cielo \r" + resultado);
}

}  // namespace

bool TF_DigitacaoPedidoDetalhe::GeraSuperLinkCartao() {
    db::Query& m = H();
    if (editando()) {
        Grava();
        editaCabecalho();
    }
    Q_EspecieCobranca.Close();
    Q_EspecieCobranca.ParamByName("ID_ESPECIE_COBRANCA").AsVariant(m.FieldByName("ID_ESPECIE_COBRANCA").AsVariant());
    Q_EspecieCobranca.Open();
    if (Q_EspecieCobranca.IsEmpty() || Q_EspecieCobranca.FieldByName("TIPO").AsString() != "CT" ||
        Q_EspecieCobranca.FieldByName("TIPO_INTEGRACAO_API").AsInteger() != 1)
        return false;
    chamaCheckout(m.FieldByName("SEQUENCIAL_PEDIDO").AsString(), &TCieloCheckout::CriarLinkPagamento);
    return true;
}

bool TF_DigitacaoPedidoDetalhe::ExcluiSuperLinkCartao() {
    db::Query& m = H();
    Q_EspecieCobranca.Close();
    Q_EspecieCobranca.ParamByName("ID_ESPECIE_COBRANCA").AsVariant(m.FieldByName("ID_ESPECIE_COBRANCA").AsVariant());
    Q_EspecieCobranca.Open();
    if (Q_EspecieCobranca.IsEmpty() || Q_EspecieCobranca.FieldByName("TIPO").AsString() != "CT") return false;
    const db::Value numero = U_MERIX::BuscaCampo("MERIX_VEN.PEDIDO", "ORDER_NUMBER_LINK", "SEQUENCIAL_PEDIDO", "",
                                                 m.FieldByName("SEQUENCIAL_PEDIDO").AsVariant());
    if (!numero.isNull() && !numero.asString().empty())
        throw std::runtime_error(
            "Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui Pagamento por meio de "
            "Cartão de Crédito, porque já foi enviado Requisição de Pré-Autorização para a Operadora do Cartão!");
    if (Q_EspecieCobranca.FieldByName("TIPO_INTEGRACAO_API").AsInteger() != 1) return false;
    chamaCheckout(m.FieldByName("SEQUENCIAL_PEDIDO").AsString(), &TCieloCheckout::ExcluirLinkPagamento);
    return false;
}
