// The order detail window's New, Save and Exit, the change permission before an item action, and
// the enabling of an order blocked at the state registry.
#include "framework/U_Login_Confirmacao.h"
#include "framework/U_MERIX.h"
#include "framework/U_MotivoSintegra.h"
#include "ledgerpatch/clients/credit/U_Solicita_Alteracao_Limite_Credito.h"
#include "orderpatch/orders/EstadoPedido.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

void TF_DigitacaoPedidoDetalhe::Grava() {
    // The header is posted (its save rules run) before the save's transaction starts, so that what
    // a rule records at once stays; the rest is written in the transaction.
    db::Query& m = *MainTable;
    if (m.State() == db::dsEdit || m.State() == db::dsInsert) {
        try {
            m.Post();
        } catch (...) {
            // A refusal after the post (the delivery-date limit) leaves the header unsaved, in edit.
            if (m.State() == db::dsBrowse) m.Edit();
            throw;
        }
    }
    try {
        GravaEmTransacao([this] { Lista->AplicaEfeitosGravacao(); }, false, [this] { Altera(); });
        // The observations are written once the header row exists (their post applies at once).
        db::Query& obs = Lista->Q_Observacoes;
        if (obs.Active() && (obs.State() == db::dsEdit || obs.State() == db::dsInsert)) obs.Post();
    } catch (const pedido::EstadoPedidoMudou&) {
        RelePedido();
        throw;
    }
}

void TF_DigitacaoPedidoDetalhe::ConfereEstadoPedido() {
    try {
        Lista->ConfereEstadoPedido(H());
    } catch (const pedido::EstadoPedidoMudou&) {
        estadoMudou = true;
        throw;
    }
}

void TF_DigitacaoPedidoDetalhe::RelePedido() {
    estadoMudou = false;
    db::Query& m = H();
    const db::Value chave = m.FieldByName("SEQUENCIAL_PEDIDO").AsVariant();
    if (m.State() != db::dsBrowse) m.Cancel();
    m.CancelUpdates();
    db::Query& obs = Lista->Q_Observacoes;
    if (obs.Active() && obs.State() != db::dsBrowse) obs.Cancel();
    if (obs.Active()) obs.CancelUpdates();
    Lista->AtualizaPedidos();
    if (!m.Active() || !m.Locate("SEQUENCIAL_PEDIDO", chave)) {
        // The order left the list (deleted or moved elsewhere): nothing is left to edit here.
        Close();
        return;
    }
    m.Edit();
    FormShow();
}

void TF_DigitacaoPedidoDetalhe::RelePedidoSeMudou() {
    if (estadoMudou) RelePedido();
}

namespace {

// Runs a step of a save with GravandoPedido set, cleared again on every way out.
template <class F>
void gravando(bool& flag, F&& passo) {
    flag = true;
    struct Limpa {
        bool& f;
        ~Limpa() { f = false; }
    } limpa{flag};
    passo();
}

}  // namespace

void TF_DigitacaoPedidoDetalhe::B_GravaClick() {
    if (Q_ItemDistribuicaoRede.Active() && Q_ItemDistribuicaoRede.State() == db::dsEdit) Q_ItemDistribuicaoRede.Post();
    gravando(GravandoPedido, [this] {
        ValidaValorMinimoPedido();
        ValidaPedidoCliente();
        OfereceFechamento();
        TF_DetailGrid5::B_GravaClick();
    });
}

void TF_DigitacaoPedidoDetalhe::B_NovoClick() {
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1, DBEdit4}) w->setEnabled(true);
    LiberaBuscasAgenteCliente(true, true);
    for (ui::TDBEdit* e : {DBEdit1, DBEdit4}) pedido::CorHabilitado(e, true);
    gravando(GravandoPedido, [this] {
        ValidaValorMinimoPedido();
        ValidaPedidoCliente();
        Lista->altera = false;
        QWidget* foco = vFiltro_digitacao_pedido == "R" ? static_cast<QWidget*>(DBEdit1) : dbEquipeVenda;
        if (foco && foco->isEnabled() && foco->isVisible()) foco->setFocus();
        realiza_consulta = Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty() ? 0 : 1;
        AtualizaQuadroMix();
        OfereceFechamento();
        TF_DetailGrid5::B_NovoClick();
        realiza_consulta = 1;
    });
    Lista->novo = true;
    Lista->altera = false;
    vExecutouAtualizacaoLimiteCredCliente = false;
}

void TF_DigitacaoPedidoDetalhe::B_SairClick() {
    GravandoPedido = false;
    sair = true;
    TF_DetailGrid5::B_SairClick();
}

bool TF_DigitacaoPedidoDetalhe::alterarPedido() {
    db::Query& m = H();
    const std::string origem = Lista->origem;
    const std::string condicao = m.FieldByName("CONDICAO_PEDIDO").AsString();
    if (!m.FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull()) return false;
    if (m.FieldByName("FECHADO").AsInteger() == 1) return false;
    if (m.FieldByName("SITUACAO_PED").AsString() == "Faturado") return false;
    if (m.FieldByName("PEDIDO_REFATURADO").AsInteger() == 1 && origem != "BO") return false;
    if (condicao == "FATURADO") return false;
    if (condicao == "CANCELADO") {
        // Orders already generated from the store distribution keep the header open.
        db::Query q("Data_Base");
        q.SQL.setText("SELECT COUNT(*) FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = :P");
        q.ParamByName("P").AsFloat(m.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
        q.Open();
        if (q.Fields(0).AsInteger() == 0) return false;
    }
    if (origem != "CA" && origem != "BO") return false;
    return m.FieldByName("NUMERO_LACRE").IsNull();
}

void TF_DigitacaoPedidoDetalhe::B_SolicitaCreditoClick() {
    db::Field& cliente = H().FieldByName("CODIGO_ENTIDADE_CLIENTE");
    if (cliente.IsNull() || cliente.AsString().empty()) {
        ui::Messages::MessageDlg("É Necessário Selecionar um Cliente Para Solicitar Crédito", ui::MsgDlgType::mtInformation,
                                 ui::mbOK);
        if (DBEdit4->isEnabled() && DBEdit4->isVisible()) DBEdit4->setFocus();
        ui::Abort();
    }
    SolicitaLimiteCredito(H().FieldByName("CODIGO_CLIENTE").AsFloat(), "PD");
}

namespace {

bool liberaSemSintegra(const std::string& usuario) {
    db::Query q("Data_Base");
    q.SQL.setText("SELECT NVL(LIBERA_PEDIDO_SEM_SINTEGRA, 0) FROM MERIX_RH.FUNCIONARIO WHERE USERNAME = UPPER(TRIM(:U))");
    q.ParamByName("U").AsString(usuario);
    q.Open();
    return !q.Eof() && q.Fields(0).AsInteger() == 1;
}

}  // namespace

void TF_DigitacaoPedidoDetalhe::btnHabilitaPedidoClick() {
    auto semPermissao = [] {
        ui::Messages::MessageDlg("Usuário sem permissão para Habilitar o Pedido", ui::MsgDlgType::mtWarning, ui::mbOK);
        ui::Abort();
    };
    if (!liberaSemSintegra(U_MERIX::UsuarioAtual())) semPermissao();
    F_Login_Confirmacao = new TF_Login_Confirmacao(this);
    struct Libera {
        ~Libera() {
            delete F_Login_Confirmacao;
            F_Login_Confirmacao = nullptr;
        }
    } libera;
    F_Login_Confirmacao->ShowModal();
    if (!F_Login_Confirmacao->conectou) return;
    // The release is the confirming user's decision: that user needs the right too.
    if (!liberaSemSintegra(F_Login_Confirmacao->current_user)) semPermissao();
    db::Query& m = H();
    {
        F_MotivoSintegra = new TF_MotivoSintegra(this);
        struct LiberaMotivo {
            ~LiberaMotivo() {
                delete F_MotivoSintegra;
                F_MotivoSintegra = nullptr;
            }
        } liberaMotivo;
        F_MotivoSintegra->setCaption(QStringLiteral("Motivo para Liberação do Pedido"));
        F_MotivoSintegra->ShowModal();
        if (F_MotivoSintegra->ok) {
            txtSituacaoConsultaSefaz->setText(QStringLiteral("HABILITADO PELO USUÁRIO"));
            editaCabecalho();
            m.FieldByName("SITUACAO_SINTEGRA").AsString("F");
            InsereOcorrenciaCliente(F_MotivoSintegra->Memo1->Text(), m.FieldByName("CODIGO_CLIENTE").AsFloat());
            btnHabilitaPedido->setEnabled(false);
        }
    }
    Grava();
    editaCabecalho();
}
