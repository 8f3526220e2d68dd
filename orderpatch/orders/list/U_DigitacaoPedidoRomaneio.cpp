// The order list's part in loading lists: handing the listed orders to the company's builder, and
// the two checks the builders call back (one freight modality per list; a supervisor for an order
// of a client with overdue titles).
#include <QDate>

#include <cmath>

#include "framework/U_Login_Confirmacao.h"
#include "framework/U_MERIX.h"
#include "orderpatch/loading/U_Adiciona_Pedido_Romaneio.h"
#include "orderpatch/loading/U_Adiciona_Pedido_Romaneio_Carregamento.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "platform/db/DisplayFormat.h"
#include "platform/ui/Messages.h"

namespace {
// Hands the listed orders to a loading list window and answers that window's questions about them.
// B_CarregamentoClick checks the user's right, writes the listed orders to key list 2 and opens
// one of two windows, chosen by a company parameter, with its queries narrowed to those keys. The
// two validation methods return true to let an order in, and they show their own messages when
// they refuse. When validaClienteInadimplenteRomaneio accepts, it also records who answers for the
// inclusion and when, in usuarioInclusaoRomaneio and dataInclusaoRomaneio.
double dia(const QDate& d) { return double(QDate(1899, 12, 30).daysTo(d)); }
}  // namespace

double TF_DigitacaoPedido::CodigoEmpresa() const { return ComboEmpresa->KeyValue().asFloat(); }

// Gives the date bound to the list's query, which can differ from DataEdit once the user changes
// the editor without searching again. The cast is there because ParamByName is called from a const
// method.
double TF_DigitacaoPedido::DataInicialPesquisa() const {
    return const_cast<db::Query&>(static_cast<const db::Query&>(MainTable)).ParamByName("DATA").AsFloat();
}

double TF_DigitacaoPedido::DataFinalPesquisa() const {
    return const_cast<db::Query&>(static_cast<const db::Query&>(MainTable)).ParamByName("DATA_FINAL").AsFloat();
}

double TF_DigitacaoPedido::DataEdit() const { return dia(Data->date()); }
double TF_DigitacaoPedido::DataFinalEdit() const { return dia(DataFinal->date()); }

// Opens the permission query on first use and reuses it while it stays active. A user without a
// row gets 0, the same as a right not granted.
int TF_DigitacaoPedido::Permissao(const std::string& campo) {
    if (!Q_VerificaPermissao.Active()) {
        Q_VerificaPermissao.ParamByName("USUARIO").AsString(U_MERIX::UsuarioAtual());
        Q_VerificaPermissao.Open();
    }
    return Q_VerificaPermissao.IsEmpty() ? 0 : int(Q_VerificaPermissao.FieldByName(campo).AsFloat());
}

// Closed or empty parameters count as 0, which leads to the window without loading order.
int TF_DigitacaoPedido::UtilizaOrdemCarregamento() const {
    auto& p = const_cast<db::Query&>(static_cast<const db::Query&>(Q_Parametros));
    return p.Active() && !p.IsEmpty() ? int(p.FieldByName("UTILIZA_ORDEM_CARREGAMENTO").AsFloat()) : 0;
}

void TF_DigitacaoPedido::B_CarregamentoClick() {
    if (!B_Carregamento->isEnabled()) return;
    db::Query direito("Data_Base");
    // The right is looked up by the database session's USER. The check comes before key list 2 is
    // cleared, so a refusal leaves the list as it was.
    direito.SQL.Add("SELECT PERMITE_GERAR_ROM_TELA_PEDIDO FROM MERIX_RH.FUNCIONARIO WHERE USERNAME = USER");
    direito.Open();
    if (direito.Eof() || direito.Fields(0).AsFloat() != 1) {
        ui::Messages::MessageDlg("Atenção! Usuário sem permissão para gerar romaneio! Verifique!", ui::MsgDlgType::mtWarning,
                                 ui::mbOK);
        ui::Abort();
    }
    U_MERIX::LimpaClausulaIn(2);
    bool selecao = false;
    if (MainTable.Active() && !MainTable.IsEmpty()) {
        // Keeps the bound controls still while the loop walks the whole list; it lasts until the
        // cursor is back on the first record.
        db::DisableControlsScope pausa(MainTable);
        for (MainTable.First(); !MainTable.Eof(); MainTable.Next())
            if (MainTable.FieldByName("PRIMEIRA_LINHA").AsInteger() == 1) {
                U_MERIX::InsereClausulaIn(2, db::Value(MainTable.FieldByName("SEQUENCIAL_PEDIDO").AsFloat()));
                selecao = true;
            }
        MainTable.First();
    }
    const std::string filtro = " AND EXISTS (SELECT 1 FROM MERIX.CLAUSULA_IN WHERE CHAVE = 2 AND NUMERO = PEDIDO.SEQUENCIAL_PEDIDO) ";
    // Generic because the two windows are separate types with their own global pointers; both must
    // offer vFiltro_digitacao_pedido, Q_PedidosRegiao and Q_PedidosEquipe.
    auto mostra = [&](auto*& global, auto* janela) {
        using Janela = std::remove_pointer_t<std::decay_t<decltype(janela)>>;
        fw::JanelaTemporaria<Janela> guarda(global, janela);
        janela->vFiltro_digitacao_pedido = vFiltro_digitacao_pedido;
        // The filters go in before ShowModal, so the window works on them from the start. With no
        // listed order the markers are left alone and the window's queries are not narrowed.
        if (selecao) {
            U_MERIX::SubstituiTextoSQL(janela->Q_PedidosRegiao, "/*FILTRO_PEDIDOS*/", filtro);
            U_MERIX::SubstituiTextoSQL(janela->Q_PedidosEquipe, "/*FILTRO_PEDIDOS*/", filtro);
        }
        janela->ShowModal();
    };
    if (UtilizaOrdemCarregamento() != 0)
        mostra(F_AdicionaPedidoRomaneioCarregamento, new TF_AdicionaPedidoRomaneioCarregamento(this, this));
    else
        mostra(F_AdicionaPedidoRomaneio, new TF_AdicionaPedidoRomaneio(this, this));
    LocalizaAposJanela();
}

bool TF_DigitacaoPedido::ValidaTipoFretePedidoRomaneio(double pSequencialRomaneio) {
    // The check is skipped only when a parameter row is there and says 0; with closed or empty
    // parameters it still runs.
    if (Q_Parametros.Active() && !Q_Parametros.IsEmpty() &&
        Q_Parametros.FieldByName("VALIDAR_TIPO_FRETE_ROMANEIO").AsFloat() == 0)
        return true;
    db::Query q("Data_Base");
    // One row per modality, then counted: orders with modalities 1, 1 and 2 give 2 and are
    // refused. Orders without a modality form a group of their own, so they do not mix with the
    // others either. A list without orders gives 0 and passes.
    q.SQL.Add("SELECT COUNT(*) FROM (SELECT codigo_modalidade_frete FROM merix_ven.pedido");
    q.SQL.Add(" WHERE sequencial_romaneio = :sequencial_romaneio GROUP BY codigo_modalidade_frete)");
    q.ParamByName("sequencial_romaneio").AsFloat(pSequencialRomaneio);
    q.Open();
    if (q.Fields(0).AsFloat() <= 1) return true;
    ui::Messages::MessageBox("Atenção!\rNão podem ser misturados em um mesmo Romaneio pedidos com Modalidades de Frete "
                             "diferentes. Verifique!",
                             "Atenção", ui::MB_OK | ui::MB_ICONWARNING);
    return false;
}

// Looks for open titles past their due date and for open cheques with a movement of type 2. A
// title due today is not yet overdue, since its date is compared with the start of the day. Both
// halves require the company's VALIDA_CLIENTE_DEV_ROMANEIO to be 1, so with the parameter off no
// row comes back and the client passes. On a refusal the recorded user and date keep their earlier
// values.
bool TF_DigitacaoPedido::validaClienteInadimplenteRomaneio(double codigoCliente, double codigoEmpresa) {
    db::Query q("Data_Base");
    q.SQL.Add("SELECT * FROM (");
    q.SQL.Add("SELECT T.NUMERO_TITULO NUMERO, T.DATA_VENCIMENTO, T.VALOR");
    q.SQL.Add("  FROM MERIX_FIN.TITULO_RECEBER T, MERIX_FIN.ESPECIE_COBRANCA E, MERIX_VEN.PARAMETROS PA");
    q.SQL.Add(" WHERE E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA AND E.TIPO IN ('CO', 'CA')");
    q.SQL.Add("   AND T.DATA_BAIXA IS NULL AND T.DATA_VENCIMENTO < TRUNC(SYSDATE)");
    q.SQL.Add("   AND T.CODIGO_EMPRESA_LOCAL = :EMPRESA AND T.CODIGO_CLIENTE = :CLIENTE");
    q.SQL.Add("   AND PA.CODIGO_EMPRESA = :EMPRESA AND PA.VALIDA_CLIENTE_DEV_ROMANEIO = 1");
    q.SQL.Add("UNION ALL");
    q.SQL.Add("SELECT CH.NUMERO_CHEQUE, CH.DATA_VENCIMENTO, CH.VALOR");
    q.SQL.Add("  FROM MERIX_FIN.CHEQUE_PRE CH, MERIX_VEN.PARAMETROS PA");
    q.SQL.Add(" WHERE CH.DATA_BAIXA IS NULL");
    q.SQL.Add("   AND EXISTS (SELECT 1 FROM MERIX_FIN.MOVIMENTO_CHEQUE_PRE M");
    q.SQL.Add("                WHERE M.SEQUENCIAL_CHEQUE_PRE = CH.SEQUENCIAL_CHEQUE_PRE AND M.TIPO = 2)");
    q.SQL.Add("   AND CH.CODIGO_EMPRESA = :EMPRESA AND CH.CODIGO_CLIENTE = :CLIENTE");
    q.SQL.Add("   AND PA.CODIGO_EMPRESA = :EMPRESA AND PA.VALIDA_CLIENTE_DEV_ROMANEIO = 1)");
    // Puts the earliest due date in the first row, the one the message quotes.
    q.SQL.Add(" ORDER BY DATA_VENCIMENTO");
    q.ParamByName("EMPRESA").AsFloat(codigoEmpresa);
    q.ParamByName("CLIENTE").AsFloat(codigoCliente);
    q.Open();
    if (q.Eof()) {
        // Nothing is pending, so the current user answers for the inclusion and no confirmation is
        // asked.
        usuarioInclusaoRomaneio = U_MERIX::UsuarioAtual();
        dataInclusaoRomaneio = U_MERIX::DataHoraServidor();
        return true;
    }
    db::Query c("Data_Base");
    c.SQL.Add("SELECT RAZAO_SOCIAL FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE");
    c.ParamByName("CLIENTE").AsFloat(codigoCliente);
    c.Open();
    const std::string vencimento = db::formatDateTime("dd/mm/yyyy", q.FieldByName("DATA_VENCIMENTO").AsFloat());
    // If the client row is not found the name stays empty, but the question is still asked.
    const std::string texto = "O cliente \"" + romaneio::ListaChaves({codigoCliente}) + " - " +
                              (c.Eof() ? std::string() : c.Fields(0).AsString()) + "\" possui título vencido desde " +
                              vencimento + ". Confirma a inclusão deste pedido no Romaneio?";
    if (ui::Messages::MessageBox(texto, ".:Aviso:.", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) return false;
    fw::JanelaTemporaria<TF_Login_Confirmacao> janela(F_Login_Confirmacao, new TF_Login_Confirmacao(this));
    F_Login_Confirmacao->ShowModal();
    // Closing the login window without connecting counts as a refusal, with no further message.
    if (F_Login_Confirmacao->conectou != 1) return false;
    if (!F_Login_Confirmacao->permiteClienteDevRomaneio()) {
        ui::Messages::MessageBox("O usuário informado não possue permissão para incluir Cliente Inadimplente na Montagem de "
                                 "Romaneio!",
                                 ".:Aviso:.", ui::MB_OK | ui::MB_ICONERROR);
        return false;
    }
    // Records the user who logged in to confirm, not the one running the list. It is read while
    // janela still holds the window.
    usuarioInclusaoRomaneio = F_Login_Confirmacao->current_user;
    dataInclusaoRomaneio = U_MERIX::DataHoraServidor();
    return true;
}
