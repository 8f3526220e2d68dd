// The order detail window's price release of the current item: the matching release opened for
// change (one made for this item before a general one), else a new release filled from the order
// and the item, through the hidden release list the window owns.
#include <cmath>

#include "framework/U_MERIX.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "orderpatch/pricing/U_LiberacaoPreco.h"
#include "orderpatch/pricing/U_LiberacaoPrecoDetalhe.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace {

// A column of the item row, else of the stored item (the item rows may not list it).
db::Value campoItem(db::Query& itens, const char* campo, const char* coluna) {
    // The two names exist because the row may expose a column under another name than the table
    // does: the quantity is QUANTIDADE_ITEM_FATOR in the rows but QUANTIDADE in ITEM_PEDIDO. The
    // fallback needs SEQUENCIAL_ITEM_PEDIDO in the row, as that is its key.
    if (db::Field* f = itens.FindField(campo)) return f->AsVariant();
    return U_MERIX::BuscaCampo("MERIX_VEN.ITEM_PEDIDO", coluna, "SEQUENCIAL_ITEM_PEDIDO", "",
                               itens.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsVariant());
}

// A null quantity counts as zero, so asFloat is not called on a null value.
double numero(const db::Value& v) { return v.isNull() ? 0 : v.asFloat(); }

}  // namespace

void TF_DigitacaoPedidoDetalhe::btnLiberarPrecoVendaClick() {
    db::Query& itens = Q_Item_Pedido;
    if (!itens.Active() || itens.IsEmpty()) return;
    db::Query& m = H();
    // edtQuantidadePrevistaExit writes this remainder and never below zero, so items that exceed
    // the planned quantity pass here and only a shortfall blocks the release.
    if (m.FieldByName("RESTANTE_MIX_PRODUTO").AsFloat() > 0) {
        ui::Messages::MessageDlg("Não é permitido lançar Liberação de Preço enquanto a quantidade restante for maior que zero",
                                 ui::MsgDlgType::mtError, ui::mbOK);
        return;
    }
    if (!F_LiberacaoPreco) {
        // Made at the first release and kept hidden with this window: most orders never release
        // a price, and its list and detail window are a good part of this window's opening.
        F_LiberacaoPreco = new TF_LiberacaoPreco(this);
        F_LiberacaoPreco->hide();
    }
    TF_LiberacaoPrecoDetalhe* detalhe = F_LiberacaoPreco->Detalhe;
    const double item = itens.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat();
    // From here on, every way out, early return or exception, clears the prefill record and
    // reloads the items. The record must outlive B_NovoClick, which is why it is cleared here and
    // not after each call. ReabreItens is wrapped because an exception leaving a destructor would
    // end the program.
    struct Depois {
        TF_DigitacaoPedidoDetalhe* d;
        TF_LiberacaoPrecoDetalhe* detalhe;
        ~Depois() {
            detalhe->vLiberacaoTelaPedido.clear();
            try {
                d->ReabreItens();
            } catch (const std::exception&) {
            }
        }
    } depois{this, detalhe};

    const db::Value produto = campoItem(itens, "SEQUENCIAL_PRODUTO", "SEQUENCIAL_PRODUTO");
    Q_LiberacaoPreco.Close();
    // Only the first row is used, so the ordering makes the choice: with one release for item 7
    // and one with a null item, NULLS LAST puts item 7 first. Releases of other items are filtered
    // out. TRUNC compares days without the time, and NVL lets a null minimum weight match a zero
    // quantity.
    Q_LiberacaoPreco.SQL.setText(
        "SELECT ID_LIBERACAO_PRECO FROM MERIX_VEN.LIBERACAO_PRECO WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE"
        " AND CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE AND SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO"
        " AND SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO AND CODIGO_EMPRESA = :CODIGO_EMPRESA"
        " AND TRUNC(DATA_VENCIMENTO) = TRUNC(:DATA_VENCIMENTO) AND NVL(PESO_MINIMO_LIBERACAO, 0) = NVL(:QUANTIDADE, 0)"
        " AND (SEQUENCIAL_ITEM_PEDIDO IS NULL OR SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO)"
        " ORDER BY SEQUENCIAL_ITEM_PEDIDO NULLS LAST");
    Q_LiberacaoPreco.ParamByName("CODIGO_CLIENTE").AsVariant(m.FieldByName("CODIGO_CLIENTE").AsVariant());
    Q_LiberacaoPreco.ParamByName("CODIGO_REPRESENTANTE").AsVariant(m.FieldByName("CODIGO_REPRESENTANTE").AsVariant());
    Q_LiberacaoPreco.ParamByName("SEQUENCIAL_TABELA_PRECO").AsVariant(m.FieldByName("SEQUENCIAL_TABELA_PRECO").AsVariant());
    Q_LiberacaoPreco.ParamByName("SEQUENCIAL_PRODUTO").AsVariant(produto);
    Q_LiberacaoPreco.ParamByName("CODIGO_EMPRESA").AsVariant(m.FieldByName("CODIGO_EMPRESA").AsVariant());
    Q_LiberacaoPreco.ParamByName("DATA_VENCIMENTO").AsDateTime(m.FieldByName("DATA_EMISSAO").AsDateTime());
    Q_LiberacaoPreco.ParamByName("QUANTIDADE").AsVariant(m.FieldByName("QUANTIDADE_PREVISTA").AsVariant());
    Q_LiberacaoPreco.ParamByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat(item);
    Q_LiberacaoPreco.Open();

    F_LiberacaoPreco->DBLookupComboBox1->setKeyValue(m.FieldByName("CODIGO_EMPRESA").AsVariant());
    detalhe->vLiberacaoTelaPedido.assign(1, TLiberacaoTelaPedido{});
    F_LiberacaoPreco->B_LocalizaClick();
    // This is a reference into the vector, so the vector must not be resized or cleared while the
    // fields below are being filled.
    TLiberacaoTelaPedido& e = detalhe->vLiberacaoTelaPedido.front();
    const double valorUnitario = itens.FieldByName("VALOR_UNITARIO").AsFloat();
    if (!Q_LiberacaoPreco.IsEmpty()) {
        F_LiberacaoPreco->MainTable.Locate("ID_LIBERACAO_PRECO", Q_LiberacaoPreco.FieldByName("ID_LIBERACAO_PRECO").AsVariant());
        // An existing release receives only the item's price; the other fields of the record keep
        // their initial values.
        e.PRECO_LIBERADO = valorUnitario;
        F_LiberacaoPreco->B_NovoClick(F_LiberacaoPreco->B_Altera);
        return;
    }
    // The new release takes the ENTIDADE codes of client and representative, while the search
    // above binds CODIGO_CLIENTE and CODIGO_REPRESENTANTE. They are separate header fields, not to
    // be swapped.
    e.CODIGO_CLIENTE = m.FieldByName("CODIGO_ENTIDADE_CLIENTE").AsFloat();
    e.CODIGO_EMPRESA = m.FieldByName("CODIGO_EMPRESA").AsFloat();
    e.CODIGO_REPRESENTANTE = m.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").AsFloat();
    e.SEQUENCIAL_TABELA_PRECO = m.FieldByName("SEQUENCIAL_TABELA_PRECO").AsFloat();
    e.NUMERO_TABELA = m.FieldByName("NUMERO_TABELA").AsString();
    e.CODIGO_PRODUTO = itens.FieldByName("CODIGO_PRODUTO").AsFloat();
    e.PRECO_ANTERIOR = 0;
    e.PRECO_LIBERADO = valorUnitario;
    e.DATA = m.FieldByName("DATA_EMISSAO").AsDateTime();
    const std::string tipo = m.FieldByName("TIPO_QTDE_NEGOCIADA").AsString();
    // "P" takes the quantity planned for the whole order, "I" that of this item alone; with
    // another type the minimum weight keeps its initial value.
    if (tipo == "P") e.PESO_MINIMO_LIBERACAO = m.FieldByName("QUANTIDADE_PREVISTA").AsFloat();
    else if (tipo == "I") e.PESO_MINIMO_LIBERACAO = numero(campoItem(itens, "QUANTIDADE_ITEM_FATOR", "QUANTIDADE"));
    e.SEQUENCIAL_CONDICAO_PAGAMENTO = m.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsFloat();
    e.CODIGO_CONDICAO_PAGAMENTO = m.FieldByName("CODIGO_CONDICAO_PAGAMENTO").AsString();
    e.SEQUENCIAL_ITEM_PEDIDO = item;
    // The same handler serves both cases, and the button passed to it tells a new release from a
    // change.
    F_LiberacaoPreco->B_NovoClick(F_LiberacaoPreco->B_Novo);
}

// ---------------------------------------------------------------------------------------------
// Planned quantity of the product mix

void TF_DigitacaoPedidoDetalhe::edtQuantidadePrevistaExit() {
    if (!Lista->vExibirQtdeNegociadaMixProduto) return;
    db::Query& m = H();
    editaCabecalho();
    // Rounded to a whole number: 100 planned with 79.7 in items leaves 20, and a remainder of 0.4
    // becomes 0, which no longer blocks a price release.
    const double restante = std::nearbyint(m.FieldByName("QUANTIDADE_PREVISTA").AsFloat() - TotalQuantidadeItens());
    m.FieldByName("RESTANTE_MIX_PRODUTO").AsFloat(restante < 0 ? 0 : restante);
    // Set before the test below, which reads it together with the other header flags.
    QuantidadePrevista_OK = m.FieldByName("QUANTIDADE_PREVISTA").AsFloat() > 0;
    // Only a header still being inserted, with every check passed, goes on to B_Adiciona by
    // itself; when editing a saved order, leaving the field just updates the remainder and the
    // grid's minimum prices.
    if (m.State() == db::dsInsert && Agente_OK && Cliente_OK && Categoria_OK && DataEntrega_OK && TabelaPreco_OK &&
        CondicaoPagamento_OK && EspeciePagamento_OK && NotaDevolucao_Ok && QuantidadePrevista_OK)
        B_Adiciona->click();
    AtualizaPrecoMinimoGrade();
}
