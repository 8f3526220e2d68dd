// The order detail window's minimum prices: the "Preço Mínimo" column of the item grid, the
// recalculation of a mix order's prices at its planned quantity ("&Calcular"), and the change of
// an item from the grid.
#include <cmath>
#include <functional>
#include <map>

#include "framework/U_MERIX.h"
#include "framework/Transacao.h"
#include "orderpatch/orders/EstadoPedido.h"
#include "orderpatch/orders/Pedido.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "orderpatch/orders/items/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/ui/Dispatch.h"
#include "platform/db/DisplayFormat.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace {

double num(db::Dataset& d, const char* campo) {
    db::Field* f = d.FindField(campo);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

}  // namespace

void TF_DigitacaoPedidoDetalhe::cxGridItensFocusedRecordChanged() {
    if (Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty()) Q_Item_PedidoAfterScroll();
}

void TF_DigitacaoPedidoDetalhe::AtualizaPrecoMinimoGrade(bool rolaAoFim) {
    db::Query& m = H();
    if (m.FieldByName("FECHADO").AsFloat() > 0) return;  // a closed order keeps the last texts
    if (m.FieldByName("VARIACAO_UNIDADE_VENDIDA").AsFloat() > 0) pnlMensagemGrid->setVisible(false);
    db::Query& itens = Q_Item_Pedido;
    if (!itens.Active() || itens.IsEmpty() || itens.State() != db::dsBrowse) return;
    const bool mix = Lista->vExibirQtdeNegociadaMixProduto;
    std::map<double, std::string> precos;
    struct Rola {
        TF_DigitacaoPedidoDetalhe* d;
        bool rola;
        ~Rola() {
            if (!rola) return;
            // Run from a destructor (the prices' read may have failed): its own failure is told
            // to the clerk here, not thrown over the one already on its way.
            try {
                d->Q_Item_PedidoAfterScroll();
            } catch (...) {
                ui::reportCurrentException(d);
            }
        }
    } rola{this, rolaAoFim};
    // The rows are read where they are kept, the current record left where it is: walking the
    // cursor over them scrolled the dataset at every row and told the grid and every control of
    // the items of the whole list again at the end, for values that no control shows.
    itens.fetchAll();
    auto indice = [&](const char* campo) {
        db::Field* f = itens.FindField(campo);
        return f && f->Kind() == db::FieldKind::Data ? f->Index() : -1;
    };
    auto valor = [&](int linha, int campo) {
        if (campo < 0) return 0.0;
        const db::Value& v = itens.cellValue(linha, campo);
        return v.isNull() ? 0.0 : v.asFloat();
    };
    const int total = indice("TOTAL_QUANTIDADE_ITEM"), fator = indice("QUANTIDADE_ITEM_FATOR"),
              tabelaItem = indice("SEQUENCIAL_TABELA_PRECO"), produto = indice("SEQUENCIAL_PRODUTO"),
              linhaProduto = indice("SEQUENCIAL_LINHA"), item = indice("SEQUENCIAL_ITEM_PEDIDO"),
              campanha = indice("ID_CAMPANHA_FIFO");
    // The order's own values do not change while its items are read.
    const double prevista = num(m, "QUANTIDADE_PREVISTA"), tabelaPedido = num(m, "SEQUENCIAL_TABELA_PRECO"),
                 empresa = num(m, "CODIGO_EMPRESA"), cliente = num(m, "CODIGO_CLIENTE"),
                 condicao = num(m, "SEQUENCIAL_CONDICAO_PAGAMENTO"), regiao = num(m, "SEQUENCIAL_REGIAO_VENDA"),
                 representante = num(m, "CODIGO_REPRESENTANTE"), especie = num(m, "ID_ESPECIE_COBRANCA"),
                 secao = num(m, "ID_SECAO_COMERCIAL");
    const db::Value emissao = m.FieldByName("DATA_EMISSAO").AsVariant();
    for (int r = 0; r < itens.fetchedCount(); ++r) {
        const double quantidade = mix ? std::max(prevista, valor(r, total)) : valor(r, fator);
        const double tabela = valor(r, tabelaItem) ? valor(r, tabelaItem) : tabelaPedido;
        ConsultaPrecoTabela(tabela, valor(r, produto), empresa, cliente, condicao, valor(r, linhaProduto), regiao,
                            representante, especie, secao, 0, quantidade, valor(r, item), valor(r, campanha), emissao);
        const double minimo = Q_PPL_TABELA_PRECO.Eof() ? 0 : num(Q_PPL_TABELA_PRECO, "PRECO_MINIMO");
        precos[valor(r, item)] = db::formatFloat("###,##0.0000", minimo);
    }
    // The column shows the texts; nothing of them is written (no item statement names it), and
    // the item rows are not put in edit for a display value.
    precosMinimos = std::move(precos);
    if (db::Field* f = itens.FindField("PRECO_MINIMO"))
        f->OnGetText = [this](db::Field& campo, std::string& texto, bool) {
            db::Field* item = campo.DataSet().FindField("SEQUENCIAL_ITEM_PEDIDO");
            auto it = item ? precosMinimos.find(item->AsFloat()) : precosMinimos.end();
            if (it != precosMinimos.end()) texto = it->second;
        };
    cxGridItens->viewport()->update();
}

void TF_DigitacaoPedidoDetalhe::btnCalcularClick() {
    if (!btnCalcular->isEnabled()) return;
    db::Query& m = H();
    auto gravaOuCancela = [&] {
        if (alterarPedido()) Grava();
        else m.Cancel();
        editaCabecalho();
    };
    if (num(m, "RESTANTE_MIX_PRODUTO") > 0) {
        if (ui::Messages::MessageDlg("ATENÇÃO! A Quantidade Prevista Negociada não foi atingida. Deseja atualizar a "
                                     "quantidade prevista e prosseguir?\r\n(Obs: O Valor Unitário Mínimo será calculado com "
                                     "base na nova quantidade prevista).",
                                     ui::MsgDlgType::mtConfirmation, ui::mbYesNo) != ui::mrYes)
            return;
        if (editando()) {
            modifica_item = true;
            gravaOuCancela();
            m.FieldByName("QUANTIDADE_PREVISTA").AsFloat(std::nearbyint(TotalQuantidadeItens()));
            m.FieldByName("RESTANTE_MIX_PRODUTO").AsFloat(0);
        }
    }
    if (editando()) {
        modifica_item = false;
        gravaOuCancela();
    }
    db::Query& itens = Q_Item_Pedido;
    if (cxGridItens->isEnabled() && cxGridItens->isVisible()) cxGridItens->setFocus();
    if (itens.State() != db::dsBrowse) itens.Cancel();
    const double total = TotalQuantidadeItens();
    // The items are read again once the controls follow again (the later object ends first),
    // so that the grid shows the reopen.
    struct Reabre {
        TF_DigitacaoPedidoDetalhe* d;
        ~Reabre() {
            try {
                d->ReabreItens();
            } catch (const std::exception&) {
            }
        }
    } reabre{this};
    db::DisableControlsScope pausa(itens);
    // Every row with its own product line and its own key; all rows change together or none does.
    // Another workstation closed the order meanwhile: nothing priced, the order read again.
    try {
        fw::EmTransacao([&] { ConfereEstadoPedido(); });
    } catch (const pedido::EstadoPedidoMudou&) {
        RelePedido();
        throw;
    }
    fw::EmTransacao([&] {
        ConfereEstadoPedido();
        for (itens.First(); !itens.Eof(); itens.Next()) {
            ConsultaPrecoTabela(num(m, "SEQUENCIAL_TABELA_PRECO"), num(itens, "SEQUENCIAL_PRODUTO"), num(m, "CODIGO_EMPRESA"),
                                num(m, "CODIGO_CLIENTE"), num(m, "SEQUENCIAL_CONDICAO_PAGAMENTO"),
                                num(itens, "SEQUENCIAL_LINHA"), num(m, "SEQUENCIAL_REGIAO_VENDA"),
                                num(m, "CODIGO_REPRESENTANTE"), num(m, "ID_ESPECIE_COBRANCA"), num(m, "ID_SECAO_COMERCIAL"), 0,
                                total, num(itens, "SEQUENCIAL_ITEM_PEDIDO"), num(itens, "ID_CAMPANHA_FIFO"),
                                m.FieldByName("DATA_EMISSAO").AsVariant());
            db::Query& p = Q_PPL_TABELA_PRECO;
            if (!p.Eof() && num(p, "PRECO_MINIMO") > 0) {
                db::Query up("Data_Base");
                up.SQL.setText(
                    "UPDATE MERIX_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = :MINIMO, VALOR_UNITARIO_MINIMO = :MINIMO,"
                    " VALOR_UNITARIO_TABELA = :TABELA, PESO_MINIMO_NEGOCIADO = :PESO WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM");
                up.ParamByName("MINIMO").AsFloat(num(p, "PRECO_MINIMO"));
                up.ParamByName("TABELA").AsVariant(p.FieldByName("PRECO_MINIMO_TABELA").AsVariant());
                up.ParamByName("PESO").AsVariant(p.FieldByName("PESO_MINIMO_NEGOCIADO").AsVariant());
                up.ParamByName("ITEM").AsFloat(num(itens, "SEQUENCIAL_ITEM_PEDIDO"));
                up.ExecSQL();
            }
            if (itens.State() != db::dsBrowse) itens.Cancel();
        }
    });
}

void TF_DigitacaoPedidoDetalhe::B_AlteraClick() {
    db::Query& itens = Q_Item_Pedido;
    if (!itens.Active() || itens.IsEmpty()) {
        realiza_consulta = 1;
        return;
    }
    realiza_consulta = 0;
    auto clique = std::move(B_Altera->OnClick);
    B_Altera->OnClick = nullptr;
    struct Depois {
        TF_DigitacaoPedidoDetalhe* d;
        std::function<void()> clique;
        ~Depois() {
            try {
                d->Q_Peso.Close();
                d->Q_Peso.ParamByName("sequencial_pedido").AsFloat(d->H().FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
                d->Q_Peso.Open();
            } catch (const std::exception&) {
            }
            d->B_Altera->OnClick = std::move(clique);
            delete F_DigitacaoPedidoDetalheProduto;
            F_DigitacaoPedidoDetalheProduto = nullptr;
        }
    } depois{this, std::move(clique)};
    F_DigitacaoPedidoDetalheProduto = new TF_DigitacaoPedidoDetalheProduto(this);
    if (!B_Altera->isEnabled()) return;
    if (editando()) {
        modifica_item = true;
        if (alterarPedido()) Grava();
        else H().Cancel();
        editaCabecalho();
    }
    F_DigitacaoPedidoDetalheProduto->AlteraRegistro(itens);
    ReabreItens();
    RelePedidoSeMudou();
}
