// The order item window's quantity, unit type, average weight or units, the proposed price from
// the price table, the item total, the unit-price exit that completes the item, and the billing
// criterion (another product, unit and price to invoice the item as).
#include <cmath>

#include "framework/C_PesquisaGlobal5.h"
#include "framework/U_MERIX.h"
#include "orderpatch/orders/ItemPedido.h"
#include "orderpatch/orders/Pedido.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "orderpatch/orders/items/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/db/DisplayFormat.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace {

using pedido::item::Configuracao;


// Reads a field as a number and falls back to 0 when the dataset is closed, the field is absent or
// null, or the conversion throws. A null and a real zero therefore look the same to callers; code
// that must tell them apart tests IsNull on the field itself, as DBEdit2Exit does for the unit
// price.
double valorCampo(db::Dataset& d, const char* campo) {
    db::Field* f = d.Active() ? d.FindField(campo) : nullptr;
    if (!f || f->IsNull()) return 0;
    try {
        return f->AsFloat();
    } catch (const std::exception&) {
        return 0;
    }
}


}  // namespace

double TF_DigitacaoPedidoDetalheProduto::Arredonda(int casas, double valor) {
    return pedido::item::ArredondaCasas(casas, valor);
}

// Keeps the number and the label in step. ValorMedia holds the value before formatting, so a
// weight of 2.3456 shows three decimals while BuscaPrecoItem still multiplies by 2.3456.
void TF_DigitacaoPedidoDetalheProduto::mostraMedia(double valor, const char* formato) {
    ValorMedia = valor;
    lbMedia->setText(QString::fromStdString(db::formatFloat(formato, valor)));
}

// Records the quantity on entry so that DBEdit2Exit can tell whether it changed. A null quantity
// is recorded as 0, so entering and leaving an empty field counts as no change and triggers no
// pricing.
void TF_DigitacaoPedidoDetalheProduto::DBEdit2Enter() {
    vUnidadeMedida = I().FieldByName("TIPO_UNIDADE_MEDIDA").AsString() == "U" ? "UN" : "KG";
    if (Codigo_Produto->Text().empty()) Codigo_Produto->setFocus(Qt::OtherFocusReason);
    Old_quantidade = valorCampo(I(), "QUANTIDADE");
}

// Checks the new quantity against what was shipped, then reprices the item if needed and
// recomputes its total. VerificaExpedicao throws on a refused quantity, which ends the exit before
// any price or total is touched.
void TF_DigitacaoPedidoDetalheProduto::DBEdit2Exit() {
    db::Query& i = I();
    db::Query& m = H();
    if (ActiveControl()) VerificaExpedicao();
    New_quantidade = valorCampo(i, "QUANTIDADE");
    if (!editandoItem() || Old_quantidade == New_quantidade) return;
    // The price counts as free only when AlteraPreco is set and the order's
    // CONDICAO_DESCONTO_ACRESCER is not 1; a free price is left alone by the insert and edit
    // branches below.
    const bool livre = AlteraPreco && m.FieldByName("CONDICAO_DESCONTO_ACRESCER").AsFloat() != 1;
    const std::string codigo = Codigo_Produto->Text();
    // With vQtdeNegociadaPorItem the price is looked up again on each quantity change, whether the
    // price is free or not.
    if (Detalhe->Lista->vQtdeNegociadaPorItem) {
        i.FieldByName("VALOR_UNITARIO").AsFloat(BuscaPrecoItem(codigo));
    } else if (inserindoItem()) {
        // On insert the lookup waits for vExigeInfQtdeAuxiliar to be 1. On edit, the next branch
        // fills only a null price, so one already stored survives a quantity change; a stored 0 is
        // not null and is kept too.
        if (Detalhe->vExigeInfQtdeAuxiliar == 1 && !livre) i.FieldByName("VALOR_UNITARIO").AsFloat(BuscaPrecoItem(codigo));
    } else if (!livre && i.FieldByName("VALOR_UNITARIO").IsNull()) {
        i.FieldByName("VALOR_UNITARIO").AsFloat(BuscaPrecoItem(codigo));
    }
    // Campaign prices follow the quantity.
    if (valorCampo(i, "ID_CAMPANHA_FIFO") != 0) i.FieldByName("VALOR_UNITARIO").AsFloat(BuscaPrecoItem(codigo));
    // Must come last, because the total is computed from the VALOR_UNITARIO that the branches
    // above may just have written.
    Valor_Total();
}

// Throws when the item's quantity is below what was already shipped. The shipped sum is in pieces
// or in weight according to the item's unit type, so both sides of the comparison share a unit:
// with 120.5 shipped by weight, 100 is refused and 120.5 passes. Orders whose origem is "BO" are
// exempt.
void TF_DigitacaoPedidoDetalheProduto::VerificaExpedicao() {
    db::Query& i = I();
    const bool unidade = i.FieldByName("TIPO_UNIDADE_MEDIDA").AsString() == "U" || i.FieldByName("TIPO_UNIDADE_MEDIDA").AsString() == "UN";
    db::Query q("Data_Base");
    q.SQL.setText(unidade ? "SELECT SUM(NVL(QUANTIDADE_EXPEDIDO, 0)) FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :I"
                          : "SELECT SUM(NVL(QUANTIDADE_PESO, 0)) FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :I");
    q.ParamByName("I").AsVariant(i.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsVariant());
    q.Open();
    // SUM without matching rows still returns one row holding null, so the null test is what gives
    // a new item 0 shipped and lets it through.
    const double expedido = q.Eof() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsFloat();
    if (expedido > 0 && Detalhe->Lista->origem != "BO" && valorCampo(i, "QUANTIDADE") < expedido)
        throw std::runtime_error("Este Item está Expedido. Somente quantidades maiores do que a expedida (" +
                                 db::formatFloat("###,###,##0.000", expedido) + ") serão aceitas.");
}

// Drops the quantity when the unit type is clicked, since a number typed as pieces does not hold
// as a weight. The user has to enter it again.
void TF_DigitacaoPedidoDetalheProduto::dbRgTipoUnidadeMedidaClick() {
    if (!editandoItem()) return;
    I().FieldByName("QUANTIDADE").Clear();
}

// Brings what depends on the unit type up to date: the unit description, the average label and,
// from the code in the product box, the product name.
void TF_DigitacaoPedidoDetalheProduto::dbRgTipoUnidadeMedidaExit() {
    if (!editandoItem()) return;
    db::Query& i = I();
    i.FieldByName("QUANTIDADE").DisplayFormat = "###,###,##0.000";
    i.FieldByName("DESC_UNIDADE").AsString(i.FieldByName("TIPO_UNIDADE_MEDIDA").AsString() == "U" ? "UNIDADE" : "QUILOS");
    CalculaMedia();
    i.FieldByName("NOME").AsVariant(U_MERIX::BuscaCampo("MERIX_VEN.PRODUTO", "DESCRICAO", "CODIGO_PRODUTO", "",
                                                        db::Value(Codigo_Produto->Text())));
}

// Works out the average shown beside the quantity and leaves its parts in members: xPeso feeds
// Valor_Total and ValorMedia feeds BuscaPrecoItem. An item already shipped uses its real weights
// and pieces and returns early; otherwise the weight comes from the product. By weight the label
// shows a count of pieces, by unit it shows a weight per piece.
void TF_DigitacaoPedidoDetalheProduto::CalculaMedia() {
    db::Query& i = I();
    db::Query& m = H();
    xPeso = MediaQuantidade = MediaPeso = 0;
    const std::string tipo = i.FieldByName("TIPO_UNIDADE_MEDIDA").AsString();
    const bool porPeso = tipo == "P" || tipo == "KG";
    // For an item sold by unit, a weight is displayed only if its measure is KG. Any other measure
    // shows 0, which BuscaPrecoItem later turns into a factor of 1.
    const bool kg = i.FieldByName("CODIGO_UNIDADE_MEDIDA").AsString() == "KG";
    double pesoExpedido = 0, quantidadeExpedida = 0;
    {
        db::Query q("Data_Base");
        q.SQL.setText("SELECT SUM(NVL(QUANTIDADE_PESO, 0)), SUM(NVL(QUANTIDADE_EXPEDIDO, 0)) FROM MERIX_VEN.ITEM_PEDIDO"
                      " WHERE SEQUENCIAL_ITEM_PEDIDO = :I");
        q.ParamByName("I").AsVariant(i.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsVariant());
        q.Open();
        if (!q.Eof()) {
            pesoExpedido = q.Fields(0).IsNull() ? 0 : q.Fields(0).AsFloat();
            quantidadeExpedida = q.Fields(1).IsNull() ? 0 : q.Fields(1).AsFloat();
        }
    }
    // Starts both members from the shipped weight. They keep it when the item is sold by weight
    // and shipped, or when the plain product lookup below finds no weight.
    xPeso = MediaPeso = pesoExpedido;
    // Both sums must be non-zero, which also guards the division below. With 250 kg shipped in 100
    // pieces, an item sold by weight shows 100 and a KG item sold by unit shows 250 / 100 = 2.500.
    if (valorCampo(i, "EXPEDIDO_ITEM") == 1 && pesoExpedido != 0 && quantidadeExpedida != 0) {
        if (porPeso) {
            lbDescMedia->setText(QStringLiteral("Unidade Média :"));
            MediaQuantidade = std::trunc(quantidadeExpedida);
            mostraMedia(MediaQuantidade, ",0");
        } else {
            lbDescMedia->setText(QStringLiteral("Peso Médio :"));
            if (!kg) {
                mostraMedia(0, ",0.000");
            } else {
                xPeso = pesoExpedido / quantidadeExpedida;
                mostraMedia(xPeso, ",0.000");
            }
        }
        return;
    }
    // A closed or empty parameter query, an absent column or a null all mean that reserved stock
    // is not in use.
    const bool reservado = [&] {
        db::Query& par = Detalhe->Lista->Q_Parametros;
        db::Field* f = par.Active() && !par.IsEmpty() ? par.FindField("UTILIZA_ESTOQUE_RESERVADO") : nullptr;
        return f && !f->IsNull() && f->AsFloat() == 1;
    }();
    db::Query p("Data_Base");
    if (!reservado) {
        p.SQL.setText("SELECT PESO_LIQUIDO FROM MERIX_VEN.PRODUTO WHERE CODIGO_PRODUTO = :CODIGO");
        p.ParamByName("CODIGO").AsVariant(i.FieldByName("CODIGO_PRODUTO").AsVariant());
    } else {
        // With reserved stock the weight comes from a database function that depends on the
        // company, the warehouse and the server's date, so the same product can give different
        // averages.
        p.SQL.setText("SELECT MERIX_VEN.PKG_ITEM_PEDIDO.PESO_MEDIO(P.SEQUENCIAL_PRODUTO, :EMPRESA, :DATA, :ALMOXARIFADO)"
                      " FROM MERIX_VEN.PRODUTO P WHERE P.CODIGO_PRODUTO = :CODIGO");
        p.ParamByName("CODIGO").AsVariant(i.FieldByName("CODIGO_PRODUTO").AsVariant());
        p.ParamByName("EMPRESA").AsVariant(m.FieldByName("CODIGO_EMPRESA").AsVariant());
        p.ParamByName("DATA").AsDateTime(db::DateTime(U_MERIX::DataHoraServidor()));
        p.ParamByName("ALMOXARIFADO").AsFloat(Codigo_Almoxarifado);
    }
    p.Open();
    const bool achou = !p.Eof() && !p.Fields(0).IsNull();
    if (achou) xPeso = MediaPeso = p.Fields(0).AsFloat();
    // Falls back to the product's net weight when the reserved-stock average is missing or zero.
    // Here MediaPeso becomes the weight of the whole line while xPeso stays per piece: 2.5 kg and
    // 40 pieces give 100 and 2.5.
    if (reservado && (!achou || xPeso == 0)) {
        const db::Value liquido = U_MERIX::BuscaCampo("MERIX_VEN.PRODUTO", "PESO_LIQUIDO", "CODIGO_PRODUTO", "",
                                                      i.FieldByName("CODIGO_PRODUTO").AsVariant());
        xPeso = liquido.isNull() ? 0 : liquido.asFloat();
        MediaPeso = xPeso * valorCampo(i, "QUANTIDADE");
    }
    if (porPeso) {
        lbDescMedia->setText(QStringLiteral("Unidade Média :"));
        const double q = valorCampo(i, "QUANTIDADE");
        // Estimates the pieces in the typed weight: 50 kg at 2.5 kg each is 20. A positive weight
        // never shows less than one piece, so 1 kg at 2.5 kg (0.4) gives 1. A zero weight or
        // quantity gives 0 and avoids the division.
        MediaQuantidade = xPeso <= 0 || q <= 0 ? 0 : std::max(1, U_MERIX::ArredondaDezMilesimos(q / xPeso));
        mostraMedia(MediaQuantidade, ",0");
    } else {
        lbDescMedia->setText(QStringLiteral("Peso Médio :"));
        mostraMedia(kg ? xPeso : 0, ",0.000");
    }
}

// Looks up the item's price for the current order, quantity and table, and returns it without
// writing VALOR_UNITARIO, which is left to the caller. The code passed in is ignored: the product
// is sequencial_produto and the table vSequencialTabelaPreco, so both must be current before the
// call. It also sets v_preco_tabela and the price description label.
double TF_DigitacaoPedidoDetalheProduto::BuscaPrecoItem(const std::string& codigoProduto) {
    (void)codigoProduto;
    db::Query& i = I();
    db::Query& m = H();
    TF_DigitacaoPedido* lista = Detalhe->Lista;
    lb_descricao_preco->setText({});
    // The factor is the number the average label shows (read as that number, never as its text).
    if (ValorMedia <= 0) CalculaMedia();
    // An average of 0 becomes 1, so an item without a known average weight is priced on its plain
    // quantity instead of on a weight of 0.
    const double fator = ValorMedia > 0 ? ValorMedia : 1;
    double peso = 0, prevista = 0;
    // Only one of the two measures is filled and the other goes to the query as 0: the negotiated
    // quantity in this mode, the item's weight otherwise.
    if (lista->vExibirQtdeNegociadaMixProduto) {
        const double total = valorCampo(i, "TOTAL_QUANTIDADE_ITEM");
        // Takes the larger of the items' total and the order's forecast: a total of 300 against a
        // forecast of 500 prices at 500, and a total of 600 prices at 600.
        prevista = total > valorCampo(m, "QUANTIDADE_PREVISTA") ? total : valorCampo(m, "QUANTIDADE_PREVISTA");
    } else {
        const std::string tipo = i.FieldByName("TIPO_UNIDADE_MEDIDA").AsString();
        // Pieces are turned into weight, 10 at 2.5 giving 25. A quantity already in weight goes
        // unchanged; in that case the factor holds a count of pieces and must not be applied.
        peso = tipo != "P" && tipo != "KG" ? valorCampo(i, "QUANTIDADE") * fator : valorCampo(i, "QUANTIDADE");
    }
    // The company of Q_Empresa wins when that query has a row; otherwise the order's own company
    // is used.
    const double empresa = lista->Q_Empresa.Active() && !lista->Q_Empresa.IsEmpty() && lista->Q_Empresa.FindField("CODIGO_EMPRESA")
                               ? lista->Q_Empresa.FieldByName("CODIGO_EMPRESA").AsFloat()
                               : valorCampo(m, "CODIGO_EMPRESA");
    Detalhe->ConsultaPrecoTabela(vSequencialTabelaPreco, sequencial_produto, empresa, valorCampo(m, "CODIGO_CLIENTE"),
                                 valorCampo(m, "SEQUENCIAL_CONDICAO_PAGAMENTO"), Detalhe->sequencial_linha,
                                 valorCampo(m, "SEQUENCIAL_REGIAO_VENDA"), valorCampo(m, "CODIGO_REPRESENTANTE"),
                                 valorCampo(m, "ID_ESPECIE_COBRANCA"), valorCampo(m, "ID_SECAO_COMERCIAL"), peso, prevista,
                                 valorCampo(i, "SEQUENCIAL_ITEM_PEDIDO"), valorCampo(i, "ID_CAMPANHA_FIFO"),
                                 m.FieldByName("DATA_EMISSAO").AsVariant());
    // The call above leaves its result in this shared query, so it is read at once. A price the
    // query lacks reaches EscolhePreco as 0.
    db::Query& pp = Detalhe->Q_PPL_TABELA_PRECO;
    const auto p = pedido::item::EscolhePreco(valorCampo(pp, "PRECO_MINIMO"), valorCampo(pp, "PRECO_TABELA"),
                                              valorCampo(pp, "PRECO_LIBERADO"), valorCampo(pp, "PRECO_PROMOCAO"),
                                              valorCampo(pp, "PRECO_ACORDO"));
    v_preco_tabela = p.precoTabela;
    lb_descricao_preco->setText(QString::fromStdString(p.descricao));
    return p.preco;
}

// Recomputes VALOR_TOTAL from the item's current fields. The exits of the quantity, price and
// commission boxes call it before they go on, so a saved item carries a total that matches what
// was typed.
void TF_DigitacaoPedidoDetalheProduto::Valor_Total() {
    db::Query& i = I();
    // Must run before the total, which takes the xPeso it sets.
    CalculaMedia();
    const std::string tipo = i.FieldByName("TIPO_UNIDADE_MEDIDA").AsString();
    // Both tests must hold: the company's configured country and the price table's index matching
    // the configured foreign currency.
    const bool estrangeira = Configuracao("CODIGO_PAIS_EMPRESA").asFloat() == 5860 &&
                             Configuracao("MOEDA_ESTRANGEIRA1").asFloat() == Detalhe->CodigoIndiceTabelaPreco;
    const double total = pedido::item::ValorTotal(valorCampo(i, "VALOR_UNITARIO"), valorCampo(i, "QUANTIDADE"),
                                                  valorCampo(i, "DESCONTO"), tipo == "P" || tipo == "KG",
                                                  i.FieldByName("CODIGO_UNIDADE_MEDIDA").AsString(), xPeso, estrangeira);
    editaItem();
    i.FieldByName("VALOR_TOTAL").AsFloat(total);
}

// Billing total as quantity times price, 12 at 3.50 giving 42. A null in either field counts as 0,
// so the total stays 0 until both are entered.
void TF_DigitacaoPedidoDetalheProduto::CalculaValorFaturamento() {
    if (!editandoItem()) return;
    I().FieldByName("VALOR_TOTAL_FATURAMENTO")
        .AsFloat(valorCampo(I(), "QUANTIDADE_FATURAMENTO") * valorCampo(I(), "VALOR_UNITARIO_FATURAMENTO"));
}

// Leaving the unit price saves the item, unless a later box is still to be filled. When DBEdit5 or
// DBEdit1 is visible, the exit of that box completes the item instead. A price or quantity of zero
// or less also leaves the item open.
void TF_DigitacaoPedidoDetalheProduto::DBEdit3Exit() {
    Valor_Total();
    db::Query& i = I();
    if (Detalhe->Lista->origem == "BO" || DBEdit5->isVisible() || DBEdit1->isVisible() ||
        valorCampo(i, "VALOR_UNITARIO") <= 0 || valorCampo(i, "QUANTIDADE") <= 0 || TabExportacao->TabVisible())
        return;
    Codigo_Produto->setEnabled(B_Produto->isEnabled());
    // An existing item is just saved; otherwise GravaENovo(true) takes over.
    if (i.State() == db::dsEdit) B_GravaClick();
    else GravaENovo(true);
}

// Completes the item when DBEdit1 is hidden and there is a positive price. If DBEdit1 is visible,
// its own exit does the saving, so the item is not stored twice.
void TF_DigitacaoPedidoDetalheProduto::DBEdit5Exit() {
    Valor_Total();
    if (!DBEdit1->isVisible() && valorCampo(I(), "VALOR_UNITARIO") > 0) {
        Codigo_Produto->setEnabled(true);
        GravaENovo(true);
    }
}

void TF_DigitacaoPedidoDetalheProduto::b_DescFaturamentoClick() {
    const db::Value escolha = F_PesquisaGlobal5->Open(
        "SELECT DESCRICAO \"Descrição\", CODIGO_PRODUTO \"Cod. Produto\" FROM MERIX_VEN.PRODUTO ORDER BY DESCRICAO", 2, 1, 3,
        pgWordSearch);
    if (escolha.isNull()) return;
    // The item has to be in edit state before DBEdit4Exit is called, since that method returns at
    // once otherwise and the product name would stay old.
    editaItem();
    I().FieldByName("CODIGO_PRODUTO_FATURAMENTO").AsVariant(escolha);
    DBEdit4Exit();
}

// Fills in the billing product's name from its code. It serves both a typed code and one picked in
// the search.
void TF_DigitacaoPedidoDetalheProduto::DBEdit4Exit() {
    if (!editandoItem()) return;
    I().FieldByName("NOME_PRODUTO_FATURAMENTO")
        .AsVariant(U_MERIX::BuscaCampo("MERIX_VEN.PRODUTO", "DESCRICAO", "CODIGO_PRODUTO", "",
                                       I().FieldByName("CODIGO_PRODUTO_FATURAMENTO").AsVariant()));
}

// Offers only the units that have a conversion registered for the product's material. The product
// is the billing one if given, else the item's own; DBEdit6Exit uses the same rule, and the two
// must agree or a unit picked here would be refused there.
void TF_DigitacaoPedidoDetalheProduto::btnUnidadeClick() {
    db::Query& i = I();
    const std::string produto = i.FieldByName("CODIGO_PRODUTO_FATURAMENTO").AsString().empty()
                                    ? i.FieldByName("CODIGO_PRODUTO").AsString()
                                    : i.FieldByName("CODIGO_PRODUTO_FATURAMENTO").AsString();
    const db::Value escolha = F_PesquisaGlobal5->Open(
        "SELECT U.DESCRICAO \"Descrição\", U.CODIGO_UNIDADE_MEDIDA \"Código\" FROM MERIX_MAT.UNIDADE_MEDIDA U"
        " WHERE U.CODIGO_UNIDADE_MEDIDA IN (SELECT C.UNIDADE_MEDIDA_CONVERSAO FROM MERIX_MAT.CONVERSAO_UNIDADE C,"
        " MERIX_VEN.PRODUTO P WHERE C.CODIGO_MATERIAL = P.CODIGO_MATERIAL AND P.CODIGO_PRODUTO = " +
            pedido::TextoSQL(produto) + ") ORDER BY U.DESCRICAO",
        2, 1, 3, pgWordSearch);
    if (escolha.isNull()) return;
    editaItem();
    i.FieldByName("UNIDADE_MEDIDA_FATURAMENTO").AsVariant(escolha);
    DBEdit6Exit();
}

// Checks a billing unit, typed or picked, against the product's conversions and fills in its
// description. An empty unit is accepted and simply clears the description.
void TF_DigitacaoPedidoDetalheProduto::DBEdit6Exit() {
    db::Query& i = I();
    if (!editandoItem()) return;
    const std::string unidade = i.FieldByName("UNIDADE_MEDIDA_FATURAMENTO").AsString();
    if (unidade.empty()) {
        i.FieldByName("DESC_UNIDADE_MEDIDA_FAT").Clear();
        return;
    }
    db::Query q("Data_Base");
    q.SQL.setText("SELECT U.DESCRICAO FROM MERIX_MAT.UNIDADE_MEDIDA U, MERIX_MAT.CONVERSAO_UNIDADE C, MERIX_VEN.PRODUTO P"
                  " WHERE U.CODIGO_UNIDADE_MEDIDA = C.UNIDADE_MEDIDA_CONVERSAO AND C.CODIGO_MATERIAL = P.CODIGO_MATERIAL"
                  " AND C.UNIDADE_MEDIDA_CONVERSAO = :CODIGO_UNIDADE_FATURAMENTO AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO");
    q.ParamByName("CODIGO_UNIDADE_FATURAMENTO").AsString(unidade);
    q.ParamByName("CODIGO_PRODUTO").AsString(i.FieldByName("CODIGO_PRODUTO_FATURAMENTO").AsString().empty()
                                                 ? i.FieldByName("CODIGO_PRODUTO").AsString()
                                                 : i.FieldByName("CODIGO_PRODUTO_FATURAMENTO").AsString());
    q.Open();
    // No row means the product has no conversion to this unit. The old description is cleared
    // before the abort, so it cannot stand beside a refused unit; the abort also keeps the last
    // line from reading an empty result.
    if (q.Eof()) {
        ui::Messages::MessageDlg("Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida nas "
                                 "conversões de unidade do cadastro de produto.",
                                 ui::MsgDlgType::mtWarning, ui::mbOK);
        i.FieldByName("DESC_UNIDADE_MEDIDA_FAT").Clear();
        ui::Abort();
    }
    i.FieldByName("DESC_UNIDADE_MEDIDA_FAT").AsVariant(q.Fields(0).AsVariant());
}
