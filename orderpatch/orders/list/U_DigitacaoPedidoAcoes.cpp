// The order list's actions: new and edit in the order detail window on the list's own
// MainTable, cancel and move through their dialogs, the stock balance and the order print.
#include <QAccessible>
#include <QPixmap>
#include <QTimer>
#include <memory>
#include <vector>

#include "framework/U_MERIX.h"
#include "orderpatch/orders/EstadoPedido.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/dialogs/U_DigitacaoPedidoCancelamento.h"
#include "orderpatch/orders/dialogs/U_DigitacaoPedidoConsultaSaldo.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "orderpatch/orders/dialogs/U_DigitacaoPedidoMover.h"
#include "orderpatch/orders/dialogs/U_DigitacaoPedidoParametroRelatorio.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace {

void aviso(const std::string& texto) { ui::Messages::MessageDlg(texto, ui::MsgDlgType::mtWarning, ui::mbOK); }

}  // namespace

// A clerk opens order after order from the list, and the detail window is some two hundred
// controls: making them, polishing them for the style and laying them out is most of an open's
// work, and none of it depends on the order or reads the database. So the next window is made on
// the list's first idle turn after the list shows and after each detail window closes, and the
// click takes it: a window as new as one made at the click, the click left to read the order and
// paint it. There is at most one detail window at a time, spare or open.
TF_DigitacaoPedidoDetalhe* TF_DigitacaoPedido::TomaDetalhe() {
    TF_DigitacaoPedidoDetalhe* d = reservaDetalhe_;
    reservaDetalhe_ = nullptr;
    return d ? d : new TF_DigitacaoPedidoDetalhe(this);
}

void TF_DigitacaoPedido::PreparaReservaDetalhe() {
    if (reservaAgendada_ || reservaDetalhe_) return;
    reservaAgendada_ = true;
    QTimer::singleShot(0, this, [this] {
        reservaAgendada_ = false;
        if (reservaDetalhe_ || F_DigitacaoPedidoDetalhe || !isVisible()) return;
        reservaDetalhe_ = new TF_DigitacaoPedidoDetalhe(this);
        // Polished and laid out hidden, as its first show would do it. Qt lays a hidden window
        // out, and gives its widgets the sizes they wait for, when the window is first rendered:
        // a render of one pixel does that now, not at the click.
        QPixmap ponto(1, 1);
        reservaDetalhe_->render(&ponto, QPoint(), QRegion(0, 0, 1, 1));
        // Then what its show will set from this list, laid out the same way (the observation
        // widths follow the laid-out panel).
        reservaDetalhe_->AntecipaLayoutDaLista();
        reservaDetalhe_->render(&ponto, QPoint(), QRegion(0, 0, 1, 1));
        // Qt makes a widget's accessibility interface at the first change of its text or state
        // (a label's text set, a control enabled or made read-only), whether or not a reader
        // listens: made now for every control, not one by one as the show fills them.
        for (QWidget* w : reservaDetalhe_->findChildren<QWidget*>()) QAccessible::queryAccessibleInterface(w);
    });
}

void TF_DigitacaoPedido::LiberaReservaDetalhe() {
    if (reservaDetalhe_) reservaDetalhe_->Free();
    reservaDetalhe_ = nullptr;
}

void TF_DigitacaoPedido::AbreDetalhe(bool novo) {
    struct Libera {
        TF_DigitacaoPedido* lista;
        ~Libera() {
            if (F_DigitacaoPedidoDetalhe) F_DigitacaoPedidoDetalhe->Free();
            F_DigitacaoPedidoDetalhe = nullptr;
            lista->PreparaReservaDetalhe();
        }
    } libera{this};
    F_DigitacaoPedidoDetalhe = TomaDetalhe();
    F_DigitacaoPedidoDetalhe->realiza_consulta = 1;
    F_DigitacaoPedidoDetalhe->btnHabilitaPedido->setEnabled(false);
    double chave = 0;
    auto depois = [&] {
        if (MainTable.Active() && !MainTable.IsEmpty()) chave = MainTable.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
        LocalizaAposJanela();
        if (chave != 0) MainTable.Locate("SEQUENCIAL_PEDIDO", db::Value(chave));
    };
    try {
        if (novo)
            F_DigitacaoPedidoDetalhe->NovoRegistro(MainTable);
        else
            F_DigitacaoPedidoDetalhe->AlteraRegistro(MainTable);
    } catch (...) {
        depois();
        throw;
    }
    depois();
}

void TF_DigitacaoPedido::B_NovoClick() { AbreDetalhe(true); }

void TF_DigitacaoPedido::B_AlteraClick() {
    if (!MainTable.Active() || MainTable.IsEmpty()) return;
    BuscaPermissaoUsuario();
    // A refused edit ends as an edit does: the list is searched again and the order found again,
    // so the buttons follow the order as it now stands.
    auto recusa = [this](const std::string& texto) {
        aviso(texto);
        B_Altera->setEnabled(false);
        const double chave = MainTable.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
        LocalizaAposJanela();
        MainTable.Locate("SEQUENCIAL_PEDIDO", db::Value(chave));
    };
    if (origem == "CA") {
        const bool permissoes = !Q_VerificaPermissao.IsEmpty();
        const bool expedido = MainTable.FieldByName("CONDICAO_PEDIDO").AsString() == "EXPEDIDO" ||
                              MainTable.FieldByName("MODO_EMBARQUE").AsFloat() > 0;
        if (expedido) {
            if (!permissoes || Q_VerificaPermissao.FieldByName("ALTERAR_PEDIDOS").AsInteger() != 1) {
                recusa("ATENÇÃO! Usuário sem permissão para alterar pedido Expedido! Verifique as permissões do "
                       "funcionário!");
                return;
            }
        } else if (MainTable.FieldByName("CATG_NECESSITA_APROVACAO").AsString() == "S" &&
                   MainTable.FieldByName("SITUACAO").AsString() == "A" &&
                   MainTable.FieldByName("SITUACAO_PED").AsString() == "Aprovado") {
            if (!permissoes || Q_VerificaPermissao.FieldByName("ALTERA_PEDIDO_APROVADO").AsInteger() != 1) {
                recusa("ATENÇÃO! Usuário sem permissão para alterar pedido Aprovado! Verifique as permissões do "
                       "funcionário!");
                return;
            }
        }
    }
    AbreDetalhe(false);
}

void TF_DigitacaoPedido::LocalizaAposJanela() {
    ChamadaTelaDetalhe = true;
    try {
        B_LocalizaClick();
    } catch (...) {
        ChamadaTelaDetalhe = false;
        throw;
    }
    ChamadaTelaDetalhe = false;
}

void TF_DigitacaoPedido::ConfereEstadoPedido(db::Dataset& linha) {
    pedido::ConfereEstado(linha.database(), linha.FieldByName("SEQUENCIAL_PEDIDO").AsFloat(),
                          linha.FieldByName("NUMERO_PEDIDO").AsString(), pedido::EstadoLido(linha));
}

void TF_DigitacaoPedido::AtualizaPedidos() {
    db::Bookmark b = MainTable.GetBookmark();
    MainTable.Close();
    MainTable.Open();
    if (b && MainTable.BookmarkValid(b)) MainTable.GotoBookmark(b);
}

void TF_DigitacaoPedido::B_CancelaClick() {
    if (!MainTable.Active() || MainTable.IsEmpty()) return;
    if (ui::Messages::MessageDlg("Deseja cancelar o pedido selecionado ?", ui::MsgDlgType::mtConfirmation,
                                 ui::mbYesNo) != ui::mrYes)
        return;
    const double pedido = MainTable.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
    Q_VerificaBoletimOcorrencia.Close();
    Q_VerificaBoletimOcorrencia.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(pedido);
    Q_VerificaBoletimOcorrencia.Open();
    if (!Q_VerificaBoletimOcorrencia.Eof()) {
        aviso("Não é possivel Cancelar o Pedido " + MainTable.FieldByName("SEQUENCIAL_PEDIDO").AsString() +
              ", ele esta vinculado ao Boletim de Ocorrencia " +
              Q_VerificaBoletimOcorrencia.FieldByName("ID_BOLETIM_OCORRENCIA_DEV").AsString());
        ui::Abort();
    }
    if (MainTable.FieldByName("CONDICAO_PEDIDO").AsString() == "FATURADO") {
        Q_Nota_Saida.Close();
        Q_Nota_Saida.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(pedido);
        Q_Nota_Saida.Open();
        if (Q_Nota_Saida.FieldByName("QTDE").AsInteger() > 0) {
            aviso("É necessário cancelar a(s) nota(s) referente(s) a este pedido! ");
            return;
        }
        if (ui::Messages::MessageDlg("Confirma o cancelamento do pedido?", ui::MsgDlgType::mtConfirmation,
                                     ui::mbYesNo) != ui::mrYes)
            return;
    }
    // The route-planner check runs before the cancellation dialog.
    db::Query q("Data_Base");
    q.SQL.setText(
        "SELECT ID_RETORNO_ROTEIRIZADOR FROM MERIX_VEN.RETORNO_ROTEIRIZADOR_PEDIDO"
        " WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND CODIGO_EMPRESA = :EMPRESA");
    q.ParamByName("PEDIDO").AsFloat(pedido);
    q.ParamByName("EMPRESA").AsFloat(MainTable.FieldByName("CODIGO_EMPRESA").AsFloat());
    q.Open();
    if (!q.Eof() && q.Fields(0).AsFloat() > 0 &&
        ui::Messages::MessageDlg("O pedido que está tentando cancelar está vinculado ao roteirizador " +
                                     q.Fields(0).AsString() + ", deseja realmente cancelar o pedido?",
                                 ui::MsgDlgType::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        ui::Abort();
    // The reason, the card void and the cancellation itself are the dialog's; the list is searched
    // again whatever the dialog did.
    std::unique_ptr<TF_DigitacaoPedidoCancelamento> dialogo(new TF_DigitacaoPedidoCancelamento(this));
    F_DigitacaoPedidoCancelamento = dialogo.get();
    dialogo->pedido = pedido;
    try {
        dialogo->ShowModal();
    } catch (...) {
        F_DigitacaoPedidoCancelamento = nullptr;
        throw;
    }
    F_DigitacaoPedidoCancelamento = nullptr;
    dialogo.reset();
    AtualizaPedidos();
}

void TF_DigitacaoPedido::B_MoverPedidoClick() {
    if (!MainTable.Active() || MainTable.IsEmpty()) return;
    if (MainTable.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat() > 0) {
        aviso("Atenção! Não é possível mover este pedido pois o mesmo já foi adicionado no Romaneio " +
              MainTable.FieldByName("SEQUENCIAL_ROMANEIO").AsString() + "! Por favor verifique.");
        return;
    }
    if (MainTable.FieldByName("CONDICAO_PEDIDO").AsString() == "CANCELADO") {
        aviso("Atenção! Não é possível mover este pedido pois o mesmo encontra-se cancelado! Por favor verifique.");
        return;
    }
    if (MainTable.FieldByName("FECHADO").AsInteger() == 0) {
        aviso("Atenção! Não é possível mover este pedido pois o mesmo encontra-se aberto! Por favor verifique.");
        return;
    }
    {
        fw::JanelaTemporaria<TF_DigitacaoPedidoMover> dialogo(F_DigitacaoPedidoMover, new TF_DigitacaoPedidoMover(this));
        F_DigitacaoPedidoMover->ShowModal();
    }
    AtualizaPedidos();
}

void TF_DigitacaoPedido::B_EstoqueClick() {
    fw::JanelaTemporaria<TF_DigitacaoPedidoConsultaSaldo> janela(F_DigitacaoPedidoConsultaSaldo,
                                                                 new TF_DigitacaoPedidoConsultaSaldo(this));
    F_DigitacaoPedidoConsultaSaldo->ShowModal();
}

void TF_DigitacaoPedido::B_PrintClick() {
    if (!MainTable.Active() || MainTable.IsEmpty()) return;
    U_MERIX::LimpaClausulaIn(2);
    // Key list 2 takes each order once (an order listed once per invoice is marked on its first row).
    const int onde = MainTable.RecNo();
    MainTable.fetchAll();
    std::vector<double> marcados;
    for (int r = 0; r < MainTable.fetchedCount(); ++r)
        if (grd_Pedido->rowValue(r, "SELECIONA").asFloat() == 1 && grd_Pedido->rowValue(r, "QTD_PEDIDOS").asFloat() == 1)
            marcados.push_back(grd_Pedido->rowValue(r, "SEQUENCIAL_PEDIDO").asFloat());
    MainTable.setRecNo(onde);
    if (marcados.empty()) marcados.push_back(MainTable.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    for (double chave : marcados) U_MERIX::InsereClausulaIn(2, db::Value(chave));
    fw::JanelaTemporaria<TF_DigitacaoPedidoParametroRelatorio> janela(F_DigitacaoPedidoParametroRelatorio,
                                                                      new TF_DigitacaoPedidoParametroRelatorio(this));
    F_DigitacaoPedidoParametroRelatorio->ShowModal();
}
