// The order detail window's small header rules: freight modality and charge, the default payment
// species, the dollar index, the reserved invoice number panel, transfer orders, the default sales
// team, derived orders, the client's purchase-order number, the category flags and panel heights.

#include "framework/U_MERIX.h"
#include "orderpatch/orders/ItemPedido.h"
#include "orderpatch/orders/Pedido.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "framework/PaginasSobDemanda.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace {

// Gates both ValidaIndiceDolar and ExibeNumeroReservado. The setting is read again on each call
// and compared as text, so a stored value with other formatting would not match.
bool paisReservado() { return pedido::item::Configuracao("CODIGO_PAIS_EMPRESA").asString() == "5860"; }

}  // namespace

// Looks up the defaults for the row's client and company. No row found leaves the order as it is.
// The modality is filled in only while the order is being inserted, so an order already stored
// keeps the modality it has.
void TF_DigitacaoPedidoDetalhe::ModalidadeFretePadrao() {
    db::Query& m = H();
    Q_ModalidadePadrao.Close();
    Q_ModalidadePadrao.ParamByName("CODIGO_CLIENTE").AsVariant(m.FieldByName("CODIGO_CLIENTE").AsVariant());
    Q_ModalidadePadrao.ParamByName("CODIGO_EMPRESA").AsVariant(m.FieldByName("CODIGO_EMPRESA").AsVariant());
    Q_ModalidadePadrao.Open();
    if (Q_ModalidadePadrao.IsEmpty()) return;
    if (m.State() == db::dsInsert) {
        const db::Value primeira = Q_ModalidadePadrao.FieldByName("CODIGO_MODALIDADE_FRETE").AsVariant();
        m.FieldByName("CODIGO_MODALIDADE_FRETE").AsVariant(primeira);
        if (dblkModalidadeFrete) dblkModalidadeFrete->setKeyValue(primeira);
        // Runs the modality's own rules at once. With a default of 1, for example,
        // COBRAR_FRETE_VENDA becomes 0 and freteCobrancaLivre becomes false before the default
        // charge is looked at.
        dblkModalidadeFreteCloseUp();
    }
    if (!chkCobrarFrete || chkCobrarFrete->isEnabled() || !chkCobrarFrete->ReadOnly) {
        const bool cobra = Q_ModalidadePadrao.FieldByName("COBRAR_FRETE_VENDA").AsInteger() == 1;
        if (editando()) m.FieldByName("COBRAR_FRETE_VENDA").AsInteger(cobra ? 1 : 0);
        cxDBCheckBox1PropertiesChange();
    }
}

// Derives from the modality whether freight may be charged, then lets
// cxDBCheckBox1PropertiesChange bring the freight value in line. It works without the freight
// page: the decision is kept in freteCobrancaLivre and the widgets are touched only if they exist.
void TF_DigitacaoPedidoDetalhe::dblkModalidadeFreteCloseUp() {
    db::Query& m = H();
    // Without the freight page the header's modality is the one chosen.
    const db::Value chave = dblkModalidadeFrete ? dblkModalidadeFrete->KeyValue() : db::Value();
    const double modalidade = chave.isNull() ? m.FieldByName("CODIGO_MODALIDADE_FRETE").AsFloat() : chave.asFloat();
    // Written back only when the combo supplied the key; otherwise the value was read from this
    // same field.
    if (editando() && !chave.isNull()) m.FieldByName("CODIGO_MODALIDADE_FRETE").AsFloat(modalidade);
    // Only 0 and 3 allow the charge, the same pair the save rule on charged freight accepts.
    // Modality 1 sets the charge to 0 and locks it; 3 frees it while FECHADO is 0. For a closed
    // order with 0 or 3 the flag keeps its former state.
    if (modalidade != 0 && modalidade != 3) {
        if (editando()) m.FieldByName("COBRAR_FRETE_VENDA").AsInteger(0);
        freteCobrancaLivre = false;
    } else if (m.FieldByName("FECHADO").AsInteger() == 0) {
        freteCobrancaLivre = true;
    }
    // freteCobrancaLivre is an optional: until a decision was made it holds nothing and must not
    // be dereferenced.
    if (chkCobrarFrete && freteCobrancaLivre) chkCobrarFrete->setEnabled(*freteCobrancaLivre);
    cxDBCheckBox1PropertiesChange();
}

// Keeps the freight value consistent with the charge: without a charge the edit is read-only and a
// positive value is reset to 0. With a charge the edit opens only while FECHADO is 0.
void TF_DigitacaoPedidoDetalhe::cxDBCheckBox1PropertiesChange() {
    db::Query& m = H();
    // The value's edit follows the charge when its page is made (that page calls this again).
    if (m.FieldByName("COBRAR_FRETE_VENDA").AsInteger() != 1) {
        if (edtValorFrete) {
            edtValorFrete->setReadOnly(true);
            pedido::CorFundo(edtValorFrete, false);
        }
        if (editando() && m.FieldByName("VALOR_FRETE").AsFloat() > 0) m.FieldByName("VALOR_FRETE").AsFloat(0);
    } else if (m.FieldByName("FECHADO").AsInteger() == 0 && edtValorFrete) {
        edtValorFrete->setReadOnly(false);
        pedido::CorFundo(edtValorFrete, true);
    }
}

// Searches in three steps and stops at the first id other than 0: the client's own species
// permitted for the payment condition, the one marked PADRAO first; then the newest order with
// SITUACAO 'F' of the same client, company and category; then the company parameter. A result of 0
// means that no step found one.
double TF_DigitacaoPedidoDetalhe::buscaEspecieCobrancaPadrao(double codigoEmpresa, double codigoCliente,
                                                              double codigoCategoria, double sequencialCondicaoPagamento) {
    db::Query q("Data_Base");
    q.SQL.setText(
        "SELECT E.ID_ESPECIE_COBRANCA FROM MERIX_FIN.ESPECIE_COBRANCA E, MERIX_FIN.ESPECIE_COBRANCA_CLIENTE C"
        " WHERE C.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA AND C.CODIGO_CLIENTE = :CLIENTE"
        " AND MERIX_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(E.ID_ESPECIE_COBRANCA, :CONDICAO) = 1"
        " ORDER BY NVL(C.PADRAO, 0) DESC, E.ID_ESPECIE_COBRANCA");
    q.ParamByName("CLIENTE").AsFloat(codigoCliente);
    q.ParamByName("CONDICAO").AsFloat(sequencialCondicaoPagamento);
    q.Open();
    double id = 0;
    if (!q.Eof()) {
        id = q.Fields(0).AsFloat();
    } else {
        db::Query u("Data_Base");
        u.SQL.setText(
            "SELECT ID_ESPECIE_COBRANCA FROM MERIX_VEN.PEDIDO WHERE CODIGO_CLIENTE = :CLIENTE AND CODIGO_EMPRESA = :EMPRESA"
            " AND SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA AND SITUACAO = 'F' ORDER BY DATA_CRIACAO DESC");
        u.ParamByName("CLIENTE").AsFloat(codigoCliente);
        u.ParamByName("EMPRESA").AsFloat(codigoEmpresa);
        u.ParamByName("CATEGORIA").AsFloat(codigoCategoria);
        u.Open();
        if (!u.Eof()) id = u.Fields(0).AsFloat();
    }
    if (id == 0) {
        // The parameter dataset may be closed or empty, and FindField may give null for a column
        // it lacks; in those cases id stays 0.
        db::Field* f = Lista->Q_Parametros.Active() && !Lista->Q_Parametros.IsEmpty()
                           ? Lista->Q_Parametros.FindField("ID_ESPECIE_COBRANCA_PADRAO")
                           : nullptr;
        if (f) id = f->AsFloat();
    }
    return id;
}

// Sets IndiceDolar to the index of the order's price table. A table that is not found, or one
// without an index, gives 0, so the value of a table chosen earlier does not linger.
void TF_DigitacaoPedidoDetalhe::ValidaIndiceDolar() {
    if (!paisReservado()) return;
    db::Query q("Data_Base");
    q.SQL.setText(
        "SELECT NVL(I.CODIGO_INDICE, 0) FROM MERIX_VEN.TABELA_PRECO T LEFT JOIN MERIX_FIN.INDICE I"
        " ON I.CODIGO_INDICE = T.CODIGO_INDICE WHERE T.NUMERO_TABELA = :NUMERO AND T.CODIGO_EMPRESA = :EMPRESA");
    q.ParamByName("NUMERO").AsString(H().FieldByName("NUMERO_TABELA").AsString());
    // The list's company is preferred; the order's own company is the fallback when that dataset
    // is closed or empty.
    q.ParamByName("EMPRESA").AsVariant(Lista->Q_Empresa.Active() && !Lista->Q_Empresa.IsEmpty()
                                           ? Lista->Q_Empresa.FieldByName("CODIGO_EMPRESA").AsVariant()
                                           : H().FieldByName("CODIGO_EMPRESA").AsVariant());
    q.Open();
    IndiceDolar = q.Eof() ? 0 : q.Fields(0).AsFloat();
}

// The panel's visibility counts beyond the screen: the save rule for the reserved number runs only
// while pnlNumeroReservado is visible. A category that is not found hides it.
void TF_DigitacaoPedidoDetalhe::ExibeNumeroReservado() {
    if (!paisReservado()) return;
    const db::Value v = U_MERIX::BuscaCampo("MERIX_VEN.CATEGORIA_PEDIDO", "NVL(UTILIZA_NUMERACAO_NF_RESERVADA, 0) RESERVADA",
                                            "SEQUENCIAL_CATEGORIA_PEDIDO", "",
                                            H().FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").AsVariant());
    Paineis->Mostra(pnlNumeroReservado, !v.isNull() && v.asFloat() == 1);
}

// Sets the flag that BloqueiaPedidoTransferencia reads, so it has to run first for the same order.
void TF_DigitacaoPedidoDetalhe::VerificaOrdemTransferencia(double sequencialPedido) {
    db::Query q("Data_Base");
    q.SQL.setText("SELECT COUNT(*) FROM MERIX_PCP.ORDEM_TRANSFERENCIA WHERE TRANSF_SEQUENCIAL_PEDIDO = :PEDIDO");
    q.ParamByName("PEDIDO").AsFloat(sequencialPedido);
    q.Open();
    v_gerado_automatico_ordem_transferencia = q.Fields(0).AsInteger() > 0;
}

void TF_DigitacaoPedidoDetalhe::BloqueiaPedidoTransferencia() {
    if (!v_gerado_automatico_ordem_transferencia) return;
    HabilitaTela(false);
    // Must follow HabilitaTela(false), so that the exit button ends up enabled and the user can
    // leave the locked window.
    B_Sair->setEnabled(true);
    ui::Messages::MessageDlg("Pedido Gerado Automaticamente através do processo de Ordem de Transferência. Somente é "
                             "permitido visualizar os dados",
                             ui::MsgDlgType::mtInformation, ui::mbOK);
}

// Returns a team only when the choice is unambiguous: one match gives its code, none or two give
// an empty string. An agent of 0 drops the agent filter, leaving the teams of the connected user
// that have a member.
std::string TF_DigitacaoPedidoDetalhe::EquipeVendaPadrao(double codigoRepresentante) {
    db::Query q("Data_Base");
    q.SQL.setText(
        "SELECT DISTINCT EV.CODIGO_EQUIPE_VENDA FROM MERIX_VEN.EQUIPE_VENDA EV, MERIX_VEN.EQUIPE_VENDA_USUARIO U,"
        " MERIX_VEN.EQUIPE_VENDA_MEMBRO M WHERE U.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA AND U.USERNAME = USER"
        " AND M.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA AND (:AGENTE = 0 OR M.CODIGO_ENTIDADE IN (SELECT R.ID_ENTIDADE"
        " FROM MERIX_FIN.REPRESENTANTE R WHERE R.CODIGO_REPRESENTANTE = :AGENTE))");
    q.ParamByName("AGENTE").AsFloat(codigoRepresentante);
    q.Open();
    if (q.Eof()) return {};
    const std::string equipe = q.Fields(0).AsString();
    // Stepping to a second row is the test for ambiguity. The code was copied out before, as the
    // field then belongs to the next row.
    q.Next();
    return q.Eof() ? equipe : std::string();
}

// False for an order without an origin. Otherwise true when no note of type 1 (a null type counts
// as 1) with SITUACAO 'A' is found for this order's own SEQUENCIAL_PEDIDO.
bool TF_DigitacaoPedidoDetalhe::PedidoOrigemSemNotaAutorizada() {
    db::Query& m = H();
    if (m.FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull()) return false;
    db::Query q("Data_Base");
    q.SQL.setText(
        "SELECT COUNT(*) FROM MERIX_MAT.NOTA_SAIDA NS, MERIX_NFE.NOTA_FISCAL NF WHERE NS.SEQUENCIAL_PEDIDO = :PEDIDO"
        " AND NF.SEQUENCIAL_NOTA = NS.SEQUENCIAL_NOTA_SAIDA AND NVL(NF.TIPO_DOCUMENTO, 1) = 1 AND NF.SITUACAO = 'A'");
    q.ParamByName("PEDIDO").AsFloat(m.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    q.Open();
    return q.Fields(0).AsInteger() == 0;
}

// Applies only when vExigeInfPedidoCompraXML is 1 and the order has items. The text "S/N" counts
// as not filled in. Passing sets sair and permiteFechar; refusing clears both along with
// GravandoPedido before the abort, so the flags do not claim that a save is under way.
void TF_DigitacaoPedidoDetalhe::ValidaPedidoCliente() {
    if (vExigeInfPedidoCompraXML != 1 || !Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty()) return;
    const std::string pedidoCliente = H().FieldByName("PEDIDO_CLIENTE").AsString();
    if (!pedidoCliente.empty() && pedidoCliente != "S/N") {
        sair = true;
        permiteFechar = true;
        return;
    }
    ui::Messages::MessageDlg("Atenção! É obrigatório informar o Pedido Cliente na aba entrega! Por Favor verifique!",
                             ui::MsgDlgType::mtError, ui::mbOK);
    GravandoPedido = sair = permiteFechar = false;
    ui::Abort();
}

// Both flags are computed anew on each opening. Without a category row they fall to 0 and false,
// so the demands of the previous category do not carry over.
void TF_DigitacaoPedidoDetalhe::Q_CategoriaAfterOpen() {
    const bool comLinha = !Q_Categoria.IsEmpty();
    vExigeInfQtdeAuxiliar = comLinha && Lista->vCalculoFaturamento == "METODO_M"
                                ? Q_Categoria.FieldByName("INFORMAR_QTDE_AUX_MOV_ESTOQUE").AsInteger()
                                : 0;
    vValidarCotaEstoqueComercial = comLinha && Q_Categoria.FieldByName("UTILIZA_COTA_ESTOQUE").AsInteger() == 1;
}

void TF_DigitacaoPedidoDetalhe::AjustaAlturaPaineis() {
    // The header's panels stack in layouts that take the height of what they show, the hidden
    // panels none: a height summed by hand would only leave gaps (the registry group stands in the
    // credit column here, not beside the category). No event loop here: this runs inside the
    // exits of the header's edits, that is while a mouse press that moved the focus is still on
    // its way to its button, and events let through now would deliver that click's release
    // first, so the click would be lost.
    for (QWidget* w : std::initializer_list<QWidget*>{Panel_Categoria_Tabela_Condi_Esp, Panel_Abaixo_DbEdits}) {
        // Lifts the lower bound on the height; updateGeometry then tells the parent layout that
        // the size hint has to be read again.
        w->setMinimumHeight(0);
        w->updateGeometry();
    }
}

// Rounds to cents by the third decimal alone: 10.125 gives 12 cents and a third digit of 5, hence
// 10.13, while 10.1249 has a third digit of 4 and stays 10.12. The integer part must fit in an
// int64_t.
double TF_DigitacaoPedidoDetalhe::Truncar(double valor) {
    const double inteiro = double(int64_t(valor));
    const double fracao = valor - inteiro;
    // The 0.0001 makes up for binary fractions: 0.29 * 100 comes out just below 29 and would
    // otherwise be cut to 28 cents.
    const double centavos = double(int64_t(fracao * 100 + 0.0001));
    const double milesimo = double(int64_t(fracao * 1000 + 0.0001)) - centavos * 10;
    return inteiro + centavos / 100 + (milesimo >= 5 ? 0.01 : 0);
}

// The text comes first here but the client comes first in the pedido helper. The kind is fixed to
// "O", whereas the registry check records its answers as "Z".
void TF_DigitacaoPedidoDetalhe::InsereOcorrenciaCliente(const std::string& historico, double codigoCliente) {
    pedido::InsereOcorrenciaCliente(codigoCliente, "O", historico);
}
