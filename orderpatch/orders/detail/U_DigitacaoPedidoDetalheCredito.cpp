// The order detail window's client credit: the credit query and the three limit tests the save
// rules and the item windows call.
#include "orderpatch/orders/Pedido.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "platform/ui/DBGrid.h"
#include "platform/db/StoredProc.h"
#include "framework/U_MERIX.h"

#include <QEventLoop>
#include <QTimer>

namespace {

// Computes the credit live through the database package. Available is limit plus tolerance, less
// financial debt and pending orders: a limit of 10000 with 5 percent tolerance, 3000 of debt and
// 2000 pending leaves 10000 + 500 - 3000 - 2000 = 5500. The NVL calls keep one null part from
// turning the whole sum null, and ROWNUM = 1 stops the head office subquery from failing when
// several clients share its CGC. The two ATUALIZACAO columns are constants here so that readers
// find the same columns as in the replicated query.
const char* const kCreditoCliente =
    "SELECT UPPER(REPLACE(REPLACE(REPLACE(TRIM(C.INSCRICAO_ESTADUAL), '.', ''), '-', ''), '/', '')) INSCRICAO_ESTADUAL,"
    " C.UF, C.TIPO_PESSOA, C.CODIGO_CLIENTE, C.FORMA_ANALISE_CREDITO, S.DESCRICAO DESCRICAO_SITUACAO,"
    " NVL(C.BLOQUEIO_LIMITE, 0) BLOQUEIO_LIMITE_CLIENTE, NVL(C.LIMITE_PEDIDO, 0) VALOR_LIMITE_PEDIDO,"
    " NVL((SELECT M.LIMITE_PEDIDO FROM MERIX_FIN.CLIENTE M WHERE M.CGC = C.CGC_MATRIZ AND ROWNUM = 1), 0)"
    " VALOR_LIMITE_PEDIDO_REDE,"
    " MERIX_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE) VALOR_CREDITO_TOTAL,"
    " NVL(MERIX_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE), 0) * NVL((SELECT CAT.TOLERANCIA"
    " FROM MERIX_VEN.CATEGORIA_PEDIDO CAT WHERE CAT.SEQUENCIAL_CATEGORIA_PEDIDO = :sequencial_categoria_pedido), 0)"
    " / 100 VALOR_TOLERANCIA_CTG,"
    " MERIX_FIN.PKG_CLIENTE.VALOR_DEBITO(C.CODIGO_CLIENTE) VALOR_DEBITO_FINANCEIRO,"
    " MERIX_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0) VALOR_DEBITO_PEDIDOS_PENDENTES,"
    " MERIX_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0) VALOR_DEBITO_PED_EXIBICAO,"
    " NVL(MERIX_FIN.PKG_CLIENTE.VALOR_DEBITO(C.CODIGO_CLIENTE), 0)"
    " + NVL(MERIX_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0), 0) VALOR_DEBITO_TOTAL,"
    " NVL(MERIX_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE), 0)"
    " + NVL(MERIX_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE), 0) * NVL((SELECT CAT.TOLERANCIA"
    " FROM MERIX_VEN.CATEGORIA_PEDIDO CAT WHERE CAT.SEQUENCIAL_CATEGORIA_PEDIDO = :sequencial_categoria_pedido), 0) / 100"
    " - NVL(MERIX_FIN.PKG_CLIENTE.VALOR_DEBITO(C.CODIGO_CLIENTE), 0)"
    " - NVL(MERIX_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0), 0) VALOR_DISPONIVEL,"
    " NVL(MERIX_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE), 0)"
    " + NVL(MERIX_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE), 0) * NVL((SELECT CAT.TOLERANCIA"
    " FROM MERIX_VEN.CATEGORIA_PEDIDO CAT WHERE CAT.SEQUENCIAL_CATEGORIA_PEDIDO = :sequencial_categoria_pedido), 0) / 100"
    " - NVL(MERIX_FIN.PKG_CLIENTE.VALOR_DEBITO(C.CODIGO_CLIENTE), 0)"
    " - NVL(MERIX_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0), 0) VALOR_DISPONIVEL_EXIBICAO,"
    " SUBSTR(MERIX_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS(:data_entrega, :sequencial_condicao_pagamento, :codigo_empresa), 1, 100)"
    " VENCIMENTOS,"
    " ' ' OBSERVACAO_ATUALIZACAO, 1 SITUACAO_ATUALIZACAO"
    " FROM MERIX_FIN.CLIENTE C, MERIX_FIN.SITUACAO_CLIENTE S"
    " WHERE S.SEQUENCIAL_SITUACAO_CLIENTE (+) = C.SEQUENCIAL_SITUACAO_CLIENTE AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE";


// The same columns from the newest replicated history row of the client (zeros and "LIMITE
// DESATUALIZADO!!!" without one); the order being viewed leaves the replicated debt.
const char* const kCreditoClienteRpl =
    "SELECT UPPER(REPLACE(REPLACE(REPLACE(TRIM(C.INSCRICAO_ESTADUAL), '.', ''), '-', ''), '/', '')) INSCRICAO_ESTADUAL,"
    " C.UF, C.TIPO_PESSOA, C.CODIGO_CLIENTE, C.FORMA_ANALISE_CREDITO, S.DESCRICAO DESCRICAO_SITUACAO,"
    " NVL(C.BLOQUEIO_LIMITE, 0) BLOQUEIO_LIMITE_CLIENTE, NVL(C.LIMITE_PEDIDO, 0) VALOR_LIMITE_PEDIDO,"
    " NVL((SELECT M.LIMITE_PEDIDO FROM MERIX_FIN.CLIENTE M WHERE M.CGC = C.CGC_MATRIZ AND ROWNUM = 1), 0)"
    " VALOR_LIMITE_PEDIDO_REDE,"
    " NVL(L.VALOR_CREDITO_TOTAL, 0) VALOR_CREDITO_TOTAL,"
    " NVL(L.VALOR_CREDITO_TOTAL, 0) * NVL((SELECT CAT.TOLERANCIA FROM MERIX_VEN.CATEGORIA_PEDIDO CAT"
    " WHERE CAT.SEQUENCIAL_CATEGORIA_PEDIDO = :sequencial_categoria_pedido), 0) / 100 VALOR_TOLERANCIA_CTG,"
    " NVL(L.VALOR_DEBITO_FINANCEIRO, 0) VALOR_DEBITO_FINANCEIRO,"
    " NVL(L.VALOR_DEBITO_PEDIDOS_PENDENTES, 0) VALOR_DEBITO_PEDIDOS_PENDENTES,"
    " NVL(L.VALOR_DEBITO_PEDIDOS_PENDENTES, 0) VALOR_DEBITO_PED_EXIBICAO,"
    " NVL(L.VALOR_DEBITO_TOTAL, 0) - NVL((SELECT SUM(/*VALOR_ITEM*/) FROM MERIX_VEN.ITEM_PEDIDO IT, MERIX_VEN.PRODUTO PR,"
    " MERIX_VEN.PEDIDO P WHERE PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO AND P.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO"
    " AND P.SEQUENCIAL_PEDIDO = :sequencial_pedido AND P.CODIGO_CLIENTE = C.CODIGO_CLIENTE), 0) VALOR_DEBITO_TOTAL,"
    " NVL(L.VALOR_DISPONIVEL, 0) + NVL(L.VALOR_CREDITO_TOTAL, 0) * NVL((SELECT CAT.TOLERANCIA"
    " FROM MERIX_VEN.CATEGORIA_PEDIDO CAT WHERE CAT.SEQUENCIAL_CATEGORIA_PEDIDO = :sequencial_categoria_pedido), 0) / 100"
    " VALOR_DISPONIVEL,"
    " NVL(L.VALOR_DISPONIVEL, 0) + NVL(L.VALOR_CREDITO_TOTAL, 0) * NVL((SELECT CAT.TOLERANCIA"
    " FROM MERIX_VEN.CATEGORIA_PEDIDO CAT WHERE CAT.SEQUENCIAL_CATEGORIA_PEDIDO = :sequencial_categoria_pedido), 0) / 100"
    " VALOR_DISPONIVEL_EXIBICAO,"
    " SUBSTR(MERIX_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS(:data_entrega, :sequencial_condicao_pagamento, :codigo_empresa), 1, 100)"
    " VENCIMENTOS,"
    " NVL(L.OBSERVACAO_ATUALIZACAO, 'LIMITE DESATUALIZADO!!!') OBSERVACAO_ATUALIZACAO,"
    " NVL(L.SITUACAO_ATUALIZACAO, 0) SITUACAO_ATUALIZACAO"
    " FROM MERIX_FIN.CLIENTE C LEFT JOIN MERIX_FIN.SITUACAO_CLIENTE S"
    " ON S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE"
    " LEFT JOIN MERIX_VEN.HISTORICO_LIMITE_CREDITO_RPL L ON L.ID_HISTORICO_LIMITE_CREDITO = (SELECT MAX(H.ID_HISTORICO_LIMITE_CREDITO)"
    " FROM MERIX_VEN.HISTORICO_LIMITE_CREDITO_RPL H WHERE H.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND H.DATA_ATUALIZACAO ="
    " (SELECT MAX(H2.DATA_ATUALIZACAO) FROM MERIX_VEN.HISTORICO_LIMITE_CREDITO_RPL H2 WHERE H2.CODIGO_CLIENTE = C.CODIGO_CLIENTE))"
    " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE";

// Waits keeping the window painted.
void espera(int ms) {
    // The local loop handles user input as well as painting, so other handlers of the window can
    // run before this returns. Callers must not assume that the state stood still meanwhile.
    QEventLoop laco;
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    laco.exec();
}

}  // namespace

// Asks the database to refresh the client's credit history, trying up to three times. Errors while
// preparing the procedure or setting its first parameters lie outside the inner try and reach the
// caller, which catches them.
void TF_DigitacaoPedidoDetalhe::AtualizaHistoricoCredito(double codigoCliente) {
    db::StoredProc prc("Data_Base");
    prc.StoredProcName = "MERIX_VEN.ATUALIZA_HIST_CREDITO_CLIENTE";
    prc.Prepare();
    prc.ParamByName("P_CODIGO_CLIENTE").AsFloat(codigoCliente);
    prc.ParamByName("P_EMPRESA_LOCAL").AsVariant(H().FieldByName("CODIGO_EMPRESA").AsVariant());
    db::Database& banco = prc.database();
    // The loop ends at the first attempt that reports P_ATUALIZOU = 1. An attempt that returns
    // something else without an exception is followed by the next one at once; the wait comes only
    // after an exception.
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        // Only a transaction of its own is committed: the caller's stays the caller's.
        const bool propria = !banco.InTransaction();
        if (propria) banco.StartTransaction();
        bool atualizou = false;
        try {
            // Reset on each attempt so that a value left by an earlier one is not read as this
            // one's result.
            prc.ParamByName("P_ATUALIZOU").AsInteger(0);
            prc.ExecProc();
            atualizou = prc.ParamByName("P_ATUALIZOU").AsInteger() == 1;
        } catch (const std::exception&) {
            espera(EsperaAtualizacaoCredito);
        }
        // InTransaction is asked again because the transaction may have ended during the call, and
        // then there is nothing left to commit.
        if (propria && banco.InTransaction()) banco.Commit();
        if (atualizou) break;
    }
}

// Reloads the client row and then its credit, choosing between the live and the replicated query.
// The order matters: the credit query takes its client code from Q_Cliente, not from the header.
void TF_DigitacaoPedidoDetalhe::AtualizaCreditoCliente() {
    db::Query& m = H();
    AjustaPainelSituacaoCliente();
    // Closed before anything can return early. If no client is found the query stays closed, which
    // the limit tests take as no credit data rather than reading the previous client's figures.
    Q_Credito_Cliente.Close();
    // The show read the same client row a few steps before: not read again.
    const bool lido = clienteLidoNaMostra && mostrando && Q_Cliente.Active();
    // The flag is good for one use and falls even when the row was not reused, so the next refresh
    // reads the client again.
    clienteLidoNaMostra = false;
    if (!lido) {
        Q_Cliente.Close();
        Q_Cliente.ParamByName("CODIGO_ENTIDADE").AsVariant(m.FieldByName("CODIGO_ENTIDADE_CLIENTE").AsVariant());
        Q_Cliente.ParamByName("CODIGO_EMPRESA").AsVariant(m.FieldByName("CODIGO_EMPRESA").AsVariant());
        Q_Cliente.Open();
    }
    if (Q_Cliente.IsEmpty() || Q_Cliente.FieldByName("CODIGO_CLIENTE").IsNull()) return;
    // A null setting, or a value other than 1, selects the live query.
    const bool replicado = !vUtilizaLimiteCreditoRpl.isNull() && vUtilizaLimiteCreditoRpl.asFloat() == 1;
    if (!replicado) {
        Q_Credito_Cliente.SQL.setText(kCreditoCliente);
    } else {
        // The replicated text carries a placeholder inside SUM that must be replaced before
        // opening, as the SQL would otherwise have an empty sum. That sum is the value of the
        // order on screen, which the query takes off the replicated total debt.
        Q_Credito_Cliente.SQL.setText(U_MERIX::SubstituiTexto(kCreditoClienteRpl, "/*VALOR_ITEM*/", pedido::SqlValorItem(false, false)));
        const std::string entidade = m.FieldByName("CODIGO_ENTIDADE_CLIENTE").AsString();
        if (!vExecutouAtualizacaoLimiteCredCliente && entidade.find_first_not_of(' ') != std::string::npos) {
            try {
                AtualizaHistoricoCredito(Q_Cliente.FieldByName("CODIGO_CLIENTE").AsFloat());
            } catch (const std::exception&) {
                // A refresh that cannot even start leaves the last history row.
            }
            // Set after a failure as well. A refresh that keeps failing would otherwise repeat its
            // three attempts and their waits on each credit reload.
            vExecutouAtualizacaoLimiteCredCliente = true;
        }
        // Only the replicated query has this parameter, so it is set inside this branch, after the
        // SQL text that defines it.
        Q_Credito_Cliente.ParamByName("sequencial_pedido").AsFloat(m.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    }
    Q_Credito_Cliente.ParamByName("CODIGO_CLIENTE").AsVariant(Q_Cliente.FieldByName("CODIGO_CLIENTE").AsVariant());
    Q_Credito_Cliente.ParamByName("sequencial_categoria_pedido")
        .AsVariant(m.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").AsVariant());
    Q_Credito_Cliente.ParamByName("data_entrega").AsVariant(m.FieldByName("DATA_ENTREGA").AsVariant());
    Q_Credito_Cliente.ParamByName("sequencial_condicao_pagamento")
        .AsVariant(m.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsVariant());
    Q_Credito_Cliente.ParamByName("codigo_empresa").AsVariant(m.FieldByName("CODIGO_EMPRESA").AsVariant());
    Q_Credito_Cliente.Open();
}

// Returns the limit for a single order, loading the credit first if it is closed. The client's own
// limit wins over the head office's: own 5000 gives 5000, own 0 with network 8000 gives 8000, and
// own -1 gives 0 even with network 8000. Callers treat 0 as no limit to enforce.
double TF_DigitacaoPedidoDetalhe::LimitePedido() {
    try {
        if (!Q_Credito_Cliente.Active()) AtualizaCreditoCliente();
        if (!Q_Credito_Cliente.Active() || Q_Credito_Cliente.IsEmpty()) return 0;
        const double proprio = Q_Credito_Cliente.FieldByName("VALOR_LIMITE_PEDIDO").AsFloat();
        if (proprio > 0) return proprio;
        if (proprio < 0) return 0;  // a negative limit means none, also under a head office
        const double rede = Q_Credito_Cliente.FieldByName("VALOR_LIMITE_PEDIDO_REDE").AsFloat();
        return rede > 0 ? rede : 0;
    } catch (const std::exception&) {
        return 0;  // a limit that cannot be read counts as none
    }
}

// Orders with "CT" leave the credit test and the single order test before any credit is loaded.
bool TF_DigitacaoPedidoDetalhe::PedidoCartao() const {
    return Lista->MainTable.FieldByName("TIPO_ESPECIE_COBRANCA").AsString() == "CT";
}

// Compares only the pending value with the available credit; the order's total is not added here.
// With atualizaItem it also writes the available credit into the current item, whatever the answer
// turns out to be.
bool TF_DigitacaoPedidoDetalhe::UltrapassouLimiteCredito(double valorPendente, bool atualizaItem) {
    if (PedidoCartao()) return false;
    // The replicated credit is not reloaded while it is open.
    const bool replicado = !vUtilizaLimiteCreditoRpl.isNull() && vUtilizaLimiteCreditoRpl.asFloat() == 1;
    // Live credit is reloaded on each call, so the answer reflects the current debt at the cost of
    // rerunning the client and credit queries. Callers should expect Q_Cliente to be reopened as
    // well.
    if (!Q_Credito_Cliente.Active() || !replicado) AtualizaCreditoCliente();
    if (!Q_Credito_Cliente.Active() || Q_Credito_Cliente.IsEmpty()) return false;
    const double disponivel = Q_Credito_Cliente.FieldByName("VALOR_DISPONIVEL").AsFloat();
    if (atualizaItem && Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty()) {
        // The row must be in edit or insert state before the field is written. Calling Edit only
        // when it is in neither keeps an insert in progress as it is.
        if (Q_Item_Pedido.State() != db::dsEdit && Q_Item_Pedido.State() != db::dsInsert) Q_Item_Pedido.Edit();
        if (db::Field* f = Q_Item_Pedido.FindField("LIMITE_CREDITO_CLIENTE")) f->AsFloat(disponivel);
    }
    db::Query cat("Data_Base");
    cat.SQL.setText("SELECT NVL(BLOQUEIO_POR_LIMITE, 0) FROM MERIX_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C");
    cat.ParamByName("C").AsVariant(Lista->MainTable.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").AsVariant());
    cat.Open();
    // Exceeding needs three things at once: the category blocks by limit, the client blocks by
    // limit, and the value is above the credit. With 5500 available, 5500 passes and 5501 exceeds.
    // A category that is not found never blocks.
    return !cat.Eof() && cat.Fields(0).AsInteger() == 1 &&
           Q_Credito_Cliente.FieldByName("BLOQUEIO_LIMITE_CLIENTE").AsInteger() == 1 && valorPendente > disponivel;
}

// Adds the pending value to the order's current total. With a limit of 5000 and a total of 4800, a
// further 200 still fits and 201 exceeds; a limit of 0 answers false without looking at the total.
bool TF_DigitacaoPedidoDetalhe::UltrapassouLimitePedido(double valorPendente) {
    if (PedidoCartao()) return false;
    const double limite = LimitePedido();
    return limite > 0 && Lista->MainTable.FieldByName("VALOR_TOTAL").AsFloat() + valorPendente > limite;
}

// Applies the order limit to a whole day of issue: the other orders of that day use it up first,
// and this order has to fit into what remains.
bool TF_DigitacaoPedidoDetalhe::UltrapassouLimiteDia(double valorPendente) {
    db::Query& m = Lista->MainTable;
    const double limite = LimitePedido();
    if (limite <= 0) return false;
    // Relies on LimitePedido having run just above, since that call opens the credit query. The
    // value does not change the limit itself; it decides whose orders the sum below covers.
    const double rede = Q_Credito_Cliente.Active() && !Q_Credito_Cliente.IsEmpty()
                            ? Q_Credito_Cliente.FieldByName("VALOR_LIMITE_PEDIDO_REDE").AsFloat()
                            : 0;
    db::Query dia("Data_Base");
    // With a network limit of 0 only the client's own orders count; above 0 the sum takes in the
    // head office and the clients that share its CGC_MATRIZ. Situation 'C' is left out, and so is
    // this order, because its total is added from the header afterwards and would be counted
    // twice.
    dia.SQL.setText(
        "SELECT NVL(SUM(" + pedido::SqlValorItem(true, false) + "), 0) FROM MERIX_VEN.ITEM_PEDIDO IT, MERIX_VEN.PRODUTO PR,"
        " MERIX_VEN.PEDIDO P WHERE PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO AND P.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO"
        " AND TRUNC(P.DATA_EMISSAO) = TRUNC(:P_DATA_EMISSAO) AND P.SEQUENCIAL_PEDIDO <> :P_SEQUENCIAL_PEDIDO"
        " AND P.SITUACAO <> 'C' AND (P.CODIGO_CLIENTE = :P_CODIGO_CLIENTE AND NVL(:LIMITE_REDE, 0) = 0"
        " OR NVL(:LIMITE_REDE, 0) > 0 AND P.CODIGO_CLIENTE IN (SELECT R.CODIGO_CLIENTE FROM MERIX_FIN.CLIENTE R,"
        " MERIX_FIN.CLIENTE X WHERE X.CODIGO_CLIENTE = :P_CODIGO_CLIENTE AND (R.CGC_MATRIZ = X.CGC_MATRIZ AND R.CGC <> X.CGC_MATRIZ"
        " OR R.CGC = X.CGC_MATRIZ)))");
    // Drops the time of day by cutting the fraction: 45000.75 becomes 45000, the start of the same
    // day.
    dia.ParamByName("P_DATA_EMISSAO").AsDateTime(db::DateTime{double(int64_t(m.FieldByName("DATA_EMISSAO").AsFloat()))});
    dia.ParamByName("P_SEQUENCIAL_PEDIDO").AsVariant(m.FieldByName("SEQUENCIAL_PEDIDO").AsVariant());
    dia.ParamByName("P_CODIGO_CLIENTE").AsVariant(m.FieldByName("CODIGO_CLIENTE").AsVariant());
    dia.ParamByName("LIMITE_REDE").AsFloat(rede);
    dia.Open();
    // What the other orders of the day leave of the limit; an order over a rest of 0 or less
    // exceeds it too.
    const double resto = limite - dia.Fields(0).AsFloat();
    // With a limit of 5000 and 4000 in other orders the rest is 1000: a total of 800 plus 200
    // pending fits exactly, 201 exceeds.
    return m.FieldByName("VALOR_TOTAL").AsFloat() + valorPendente > resto;
}

// The network's credit is shown for a branch that does not ignore its head office's limit; only
// such a client may distribute an order to the network's stores.
void TF_DigitacaoPedidoDetalhe::ExibeLimitesRede() {
    // The client query must be open and hold a row before its fields are read. A head office code
    // that is null or an empty text both mean that the client has none.
    const bool rede = Q_Cliente.Active() && !Q_Cliente.IsEmpty() && !Q_Cliente.FieldByName("CGC_MATRIZ").IsNull() &&
                      !Q_Cliente.FieldByName("CGC_MATRIZ").AsString().empty() &&
                      Q_Cliente.FieldByName("IGNORAR_LIMITE_CREDITO_MATRIZ").AsInteger() != 1;
    // Columns are picked by "_REDE" in their field name, so a new network column follows this rule
    // only if its name contains it. The other columns keep their visibility.
    for (auto& c : gridCredito->Columns()) {
        const bool colunaRede = c.FieldName.find("_REDE") != std::string::npos;
        if (colunaRede) c.Visible = rede;
    }
    if (rede) {
        // An order that came from another one, with SEQUENCIAL_PEDIDO_ORIGEM filled, cannot be
        // distributed again.
        ckbDistribuicaoRede->setEnabled(Lista->MainTable.FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull());
    } else {
        // The mark is removed along with the access, so a tick set for an earlier client does not
        // stay on a disabled box.
        pedido::MarcaSemEvento(ckbDistribuicaoRede, false);
        ckbDistribuicaoRede->setEnabled(false);
    }
}

void TF_DigitacaoPedidoDetalhe::AjustaPainelSituacaoCliente() {
    int altura = 168;
    // isVisibleTo answers whether the panel would show once this window does, so the height also
    // comes out right before the window is on screen, when isVisible would still be false.
    if (pnlSituacaoPagamento->isVisibleTo(this)) altura += pnlSituacaoPagamento->sizeHint().height();
    // The height is worked out from the fixed base on each call, so repeated calls do not make the
    // box grow.
    gbSituacaoCliente->setMinimumHeight(altura);
}
