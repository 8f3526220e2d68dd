// The order detail window's re-invoicing mode (the list opened from a return report): the report's
// items copied into the order, an item replaced by its product's components, and the order's
// return invoice, which must be an open invoice of the order's own client.
#include <cmath>

#include "framework/U_MERIX.h"
#include "orderpatch/orders/ItemPedido.h"
#include "orderpatch/pricing/LiberacaoPreco.h"
#include "orderpatch/orders/Pedido.h"
#include "orderpatch/orders/detail/U_BoletimOcorrencia.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace {

// One list feeds both the SELECT and the INSERT of Q_IncluirItemRefaturamento, so the two cannot
// drift apart. A column added here must exist in MERIX_VEN.ITEM_PEDIDO, and it also becomes a
// parameter of the INSERT under its own name, so AdicionaItensBoletim has to fill it unless
// ligaRefaturamento gives it a fixed expression.
const char* const kColunasRefaturamento[] = {
    "SEQUENCIAL_ITEM_PEDIDO", "SEQUENCIAL_PEDIDO",           "SEQUENCIAL_PRODUTO",         "QUANTIDADE",
    "VALOR_UNITARIO",         "TIPO_UNIDADE_MEDIDA",         "MODO_EMBARQUE",              "PERMITE_CARREGAR_PRODUCAO_DIA",
    "EXPEDIDO",               "UNIDADE_MEDIDA_FATURAMENTO",  "VALOR_UNITARIO_FATURAMENTO", "QUANTIDADE_FATURAMENTO",
    "SEQUENCIAL_PRODUTO_FATURAMENTO", "VALOR_UNITARIO_TABELA", "QUANTIDADE_EXPEDIDO",      "QUANTIDADE_PESO",
    "QUANTIDADE_PESO_BRUTO",  "TRAVA_QTDE_ITEM_REFATURADO"};

// The return invoices a re-invoicing order may name: open, of a category that asks for a return
// report, issued by the order's client.
const char* const kNotaDevolucaoAberta =
    " NE.SITUACAO NOT IN ('F', 'C') AND CNE.SOLICITAR_BOLETIM_OCORRENCIA = 1"
    " AND CNE.SEQUENCIAL_CATEGORIA_ENTRADA = NE.SEQUENCIAL_CATEGORIA_ENTRADA";

// Reads one column of a product by its key. The value stays a db::Value, so it can be handed on to
// a field or a parameter without a conversion.
db::Value produto(const char* coluna, const db::Value& sequencial) {
    return U_MERIX::BuscaCampo("MERIX_VEN.PRODUTO", coluna, "SEQUENCIAL_PRODUTO", "", sequencial);
}

}  // namespace

// Prepares the statements and handlers of the re-invoicing mode without opening any query; the
// click handlers set the parameters and open them. It has to run before the first click, because
// the INSERT text, the credit check and the button handlers are all bound here.
void TF_DigitacaoPedidoDetalhe::ligaRefaturamento() {
    Q_boletim_ocorrencia_dev_item.Name = "Q_boletim_ocorrencia_dev_item";
    // The item, and with it the unit and the prices, comes by a left join: a report line without
    // an order item still appears, with unit 'P' and null prices. Prices and units are part of the
    // grouping, so one product sold at 5.00 and at 5.50 gives two rows. Lines destined to another
    // client are left out, while those without a destination are offered to whichever client the
    // order has.
    Q_boletim_ocorrencia_dev_item.SQL.setText(
        "SELECT BI.SEQUENCIAL_PRODUTO, BI.ID_BOLETIM_OCORRENCIA_DEV, SUM(NVL(BI.PESO, 0)) PESO_BO,"
        " SUM(NVL(BI.QUANTIDADE, 0)) QUANTIDADE_BO, NVL(BI.CODIGO_UNIDADE_MEDIDA, 'KG') CODIGO_UNIDADE_MEDIDA_BO,"
        " NVL(IT.TIPO_UNIDADE_MEDIDA, 'P') TIPO_UNIDADE_MEDIDA, IT.VALOR_UNITARIO, IT.VALOR_UNITARIO_TABELA,"
        " IT.VALOR_UNITARIO_FATURAMENTO, IT.UNIDADE_MEDIDA_FATURAMENTO, IT.SEQUENCIAL_PRODUTO_FATURAMENTO,"
        " IT.QUANTIDADE_FATURAMENTO, IT.MODO_EMBARQUE, NVL(PAR.RASTREABILIDADE_REFATURAMENTO, 0) RASTREABILIDADE_REFATURAMENTO,"
        " BI.CLIENTE_DESTINO_REFATURAMENTO"
        " FROM MERIX_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI"
        " JOIN MERIX_VEN.BOLETIM_OCORRENCIA_DEV B ON B.ID_BOLETIM_OCORRENCIA_DEV = BI.ID_BOLETIM_OCORRENCIA_DEV"
        " LEFT JOIN MERIX_VEN.ITEM_PEDIDO IT ON IT.SEQUENCIAL_ITEM_PEDIDO = BI.SEQUENCIAL_ITEM_PEDIDO"
        " LEFT JOIN MERIX_VEN.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = B.CODIGO_EMPRESA"
        " WHERE BI.ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV"
        " AND (BI.CLIENTE_DESTINO_REFATURAMENTO IS NULL OR BI.CLIENTE_DESTINO_REFATURAMENTO = :CLIENTE_REFATURAMENTO)"
        " GROUP BY BI.SEQUENCIAL_PRODUTO, BI.ID_BOLETIM_OCORRENCIA_DEV, NVL(BI.CODIGO_UNIDADE_MEDIDA, 'KG'),"
        " NVL(IT.TIPO_UNIDADE_MEDIDA, 'P'), IT.VALOR_UNITARIO, IT.VALOR_UNITARIO_TABELA, IT.VALOR_UNITARIO_FATURAMENTO,"
        " IT.UNIDADE_MEDIDA_FATURAMENTO, IT.SEQUENCIAL_PRODUTO_FATURAMENTO, IT.QUANTIDADE_FATURAMENTO, IT.MODO_EMBARQUE,"
        " NVL(PAR.RASTREABILIDADE_REFATURAMENTO, 0), BI.CLIENTE_DESTINO_REFATURAMENTO"
        " ORDER BY BI.SEQUENCIAL_PRODUTO");
    std::string colunas, valores;
    // Builds the column list and the value list in step, so the position of each value matches its
    // column. EXPEDIDO is written as 1 whatever the dataset's field holds.
    for (const char* c : kColunasRefaturamento) {
        const std::string nome = c;
        colunas += (colunas.empty() ? "" : ", ") + nome;
        std::string v = ":" + nome;
        if (nome == "EXPEDIDO") v = "1";
        // The inner ROUND already gives a whole number and adding 0.499 never reaches the next
        // one: 2.4 becomes 2, then 2.499, then 2, while 2.5 becomes 3, then 3.499, then 3.
        if (nome == "QUANTIDADE_EXPEDIDO") v = "ROUND(ROUND(:QUANTIDADE_EXPEDIDO)+0.499)";
        valores += (valores.empty() ? "" : ", ") + v;
    }
    Q_IncluirItemRefaturamento.Name = "Q_IncluirItemRefaturamento";
    // This SELECT gives the insert dataset its fields; the rows it returns are not read in this
    // unit.
    Q_IncluirItemRefaturamento.SQL.setText("SELECT " + colunas +
                                           " FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P_SEQUENCIAL_PEDIDO");
    // With cached updates a Post stays in memory until ApplyUpdates runs the InsertSQL below.
    // AfterPost calls it at once, so rows are written one by one and a later failure does not take
    // back the earlier ones.
    Q_IncluirItemRefaturamento.CachedUpdates = true;
    UpdQ_Item_Refaturado.InsertSQL.setText("INSERT INTO MERIX_VEN.ITEM_PEDIDO (" + colunas + ") VALUES (" + valores + ")");
    Q_IncluirItemRefaturamento.UpdateObject = &UpdQ_Item_Refaturado;
    // The credit check sits before the Post: when it aborts, AfterPost is not reached and no
    // INSERT is sent for that row.
    Q_IncluirItemRefaturamento.BeforePost = [this](db::Dataset&) { Q_IncluirItemRefaturamentoBeforePost(); };
    Q_IncluirItemRefaturamento.AfterPost = [this](db::Dataset&) { Q_IncluirItemRefaturamento.ApplyUpdates(); };
    Q_Composicao.Name = "Q_Composicao";
    Q_Composicao.SQL.setText(
        "SELECT SEQUENCIAL_PRODUTO_COMPONENTE SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE FROM MERIX_VEN.COMPOSICAO"
        " WHERE SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO ORDER BY SEQUENCIAL_PRODUTO_COMPONENTE");
    B_AdicionaItens->setToolTip(QStringLiteral("Inclui Produto do Boletim de Ocorrência"));
    b_Composicao->setToolTip(QStringLiteral("Inclui Produto Composição"));
    // The pop-up items reach the handlers also while the buttons are disabled.
    B_AdicionaItens->OnClick = [this] { B_AdicionaItensClick(); };
    // Because the pop-up items share these handlers, the enabled state is tested inside the
    // handlers; taking that test out would open the action to the pop-up while its button is
    // disabled.
    b_Composicao->OnClick = [this] { b_ComposicaoClick(); };
    IncluirBoletim5->OnClick = [this] { B_AdicionaItensClick(); };
    IncluirComposicao5->OnClick = [this] { b_ComposicaoClick(); };
    // The return note's search and exit are bound with its panel (made when shown).
}

// The report's header and order datasets go to the report detail window before its routines run.
void TF_DigitacaoPedidoDetalhe::EntregaPedidoAoBoletim() {
    // The order is saved first, so that the report's routines, which get the order by its key,
    // find it in the database. The report window is then given the address of this window's header
    // dataset, not a copy, and the header goes back to edit for the steps that follow.
    Grava();
    DetalheBoletim.Pedido = &H();
    editaCabecalho();
}

// Runs in a fixed order: the report's routine for the order, the client's tax situation, the
// items, the shipped mark and the reopening. When called from the pop-up with the button disabled,
// the tax check and the reopening still run, but nothing is generated or added.
void TF_DigitacaoPedidoDetalhe::B_AdicionaItensClick() {
    db::Query& m = H();
    const bool habilitado = B_AdicionaItens->isEnabled();
    const double pedido = m.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
    // An order that is not being edited skips this step and goes straight to the tax check and the
    // items.
    if (habilitado && editando()) {
        EntregaPedidoAoBoletim();
        try {
            GeraRomaneioRefaturamento(DetalheBoletim, pedido, IdBoletimOcorrenciaDev);
        } catch (const std::exception& e) {
            // The reason is copied before the undo runs, and the clerk gets it behind the general
            // message. If the undo itself throws, that error leaves here in place of this one.
            const std::string motivo = e.what();
            DesfazPedidoRefaturamento(DetalheBoletim, pedido);
            throw std::runtime_error("Não foi possível incluir o pedido. \r" + motivo);
        }
    }
    // "B" stops the inclusion outright and "N" needs the clerk's answer and then the enabling;
    // other values pass without a question.
    const std::string sintegra = m.FieldByName("SITUACAO_SINTEGRA").AsString();
    if (sintegra == "B") {
        ui::Messages::MessageDlg("Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz.",
                                 ui::MsgDlgType::mtError, ui::mbOK);
        ui::Abort();
    }
    if (sintegra == "N") {
        if (ui::Messages::MessageBox("Não foi possível consultar o Cliente na Sefaz.\rDeseja continuar a digitação do "
                                     "pedido?\rObs.: Pode ocasionar problema ao enviar a nota para a Sefaz caso o cliente "
                                     "tenha restrição.",
                                     "", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
            ui::Abort();
        // The order is released only through the enabling (its right, the confirming login and the
        // reason), never by the answer alone.
        btnHabilitaPedidoClick();
        // The field is read again because the enabling may have been given up or refused: only a
        // change to "F" lets the items in.
        if (m.FieldByName("SITUACAO_SINTEGRA").AsString() != "F") ui::Abort();
    }
    if (habilitado) {
        AdicionaItensBoletim();
        db::Query& itens = Q_boletim_ocorrencia_dev_item;
        // AdicionaItensBoletim leaves the cursor where its loop ended, so it is brought back to
        // the first row. One row is enough, since RASTREABILIDADE_REFATURAMENTO comes from the
        // parameters of the report's company and is the same on every row; a company without
        // parameters counts as 0.
        itens.First();
        if (!itens.Eof() && itens.FieldByName("RASTREABILIDADE_REFATURAMENTO").AsInteger() == 0) {
            db::Query q("Data_Base");
            q.SQL.setText("UPDATE MERIX_VEN.PEDIDO SET EXPEDIDO = 1 WHERE SEQUENCIAL_PEDIDO = :P");
            q.ParamByName("P").AsFloat(pedido);
            q.ExecSQL();
        }
    }
    // Reopened on every path that gets this far, as the new rows were written through another
    // dataset and the grid's own does not hold them.
    ReabreItens();
}

// Walks the report's rows for the order's client and inserts one item for each product the order
// does not have yet, with the quantity and weight the database package still allows. Prices and
// units come from the item originally sold. Errors inside the loop end it without being thrown on,
// so the caller carries on with its own next steps.
void TF_DigitacaoPedidoDetalhe::AdicionaItensBoletim() {
    db::Query& m = H();
    const double pedido = m.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
    db::Query& bo = Q_boletim_ocorrencia_dev_item;
    bo.Close();
    bo.ParamByName("ID_BOLETIM_OCORRENCIA_DEV").AsFloat(IdBoletimOcorrenciaDev);
    // The client is taken from the header at the moment of the click, so a client changed since
    // the last opening gets its own set of rows.
    bo.ParamByName("CLIENTE_REFATURAMENTO").AsVariant(m.FieldByName("CODIGO_CLIENTE").AsVariant());
    bo.Open();
    db::Query& ins = Q_IncluirItemRefaturamento;
    for (bo.First(); !bo.Eof(); bo.Next()) {
        const db::Value prod = bo.FieldByName("SEQUENCIAL_PRODUTO").AsVariant();
        try {
            const db::Value permite = produto("PERMITE_CARREGAR_PRODUCAO_DIA", prod);
            // Makes a second click harmless, and also covers a product that the query returns in
            // several rows: the quantity below is asked per product, not per row, so once the
            // first row is inserted the others must be passed over or the product would be counted
            // twice.
            db::Query existe("Data_Base");
            existe.SQL.setText("SELECT 1 FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = :PR AND SEQUENCIAL_PEDIDO = :P");
            existe.ParamByName("PR").AsVariant(prod);
            existe.ParamByName("P").AsFloat(pedido);
            existe.Open();
            if (!existe.Eof()) continue;
            db::StoredProc sp("Data_Base");
            sp.StoredProcName = "MERIX_VEN.PKG_BOLETIM_PEDIDO_REFATURADO.QUANTIDADEREFATURAMENTO";
            sp.Prepare();
            sp.ParamByName("P_ID_BOLETIM_OCORRENCIA").AsFloat(IdBoletimOcorrenciaDev);
            sp.ParamByName("P_SEQUENCIAL_PRODUTO").AsVariant(prod);
            sp.ParamByName("P_SEQUENCIAL_PEDIDO_REFATURA").AsFloat(0);
            sp.ParamByName("P_CLIENTE_DESTINO").AsVariant(bo.FieldByName("CLIENTE_DESTINO_REFATURAMENTO").AsVariant());
            sp.ExecProc();
            const double quantidade = sp.ParamByName("P_QUANTIDADE_REFATURAR").AsFloat();
            const double peso = sp.ParamByName("P_PESO_REFATURAR").AsFloat();
            // Both figures must be positive. With 5 pieces and a weight of 0 the product is
            // skipped, and the loop goes on to the next one.
            if (quantidade <= 0 || peso <= 0) continue;
            // Drawn after the checks, so a skipped product uses up no sequence number.
            const double chave = U_MERIX::ProximoSequencial("MERIX_VEN.SQ_ITEM_PEDIDO");
            // Opened at the first product that is really inserted and then kept open. The order's
            // key is therefore also set on each new row instead of being left to the parameter
            // used here.
            if (!ins.Active()) {
                ins.ParamByName("P_SEQUENCIAL_PEDIDO").AsFloat(pedido);
                ins.Open();
            }
            ins.Append();
            // Any unit other than "P" is counted in pieces. For 12 pieces weighing 30.5,
            // QUANTIDADE becomes 30.5 with unit "P" and 12 with another unit.
            const bool unidade = bo.FieldByName("TIPO_UNIDADE_MEDIDA").AsString() != "P";
            ins.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat(chave);
            ins.FieldByName("SEQUENCIAL_PEDIDO").AsFloat(pedido);
            ins.FieldByName("SEQUENCIAL_PRODUTO").AsVariant(prod);
            ins.FieldByName("QUANTIDADE").AsFloat(unidade ? quantidade : peso);
            ins.FieldByName("QUANTIDADE_PESO_BRUTO").AsVariant(sp.ParamByName("P_QTDE_PESO_BRUTO_REFATURA").AsVariant());
            for (const char* c : {"VALOR_UNITARIO", "TIPO_UNIDADE_MEDIDA", "VALOR_UNITARIO_TABELA", "UNIDADE_MEDIDA_FATURAMENTO",
                                  "VALOR_UNITARIO_FATURAMENTO", "SEQUENCIAL_PRODUTO_FATURAMENTO"})
                ins.FieldByName(c).AsVariant(bo.FieldByName(c).AsVariant());
            ins.FieldByName("PERMITE_CARREGAR_PRODUCAO_DIA").AsVariant(permite);
            // With traceability on, and a shipping mode other than "B", the item starts with
            // nothing shipped and its quantity locked, so shipping has still to be recorded. In
            // the other cases the whole quantity and weight count as shipped from the start.
            if (bo.FieldByName("RASTREABILIDADE_REFATURAMENTO").AsInteger() != 0 && bo.FieldByName("MODO_EMBARQUE").AsString() != "B") {
                ins.FieldByName("MODO_EMBARQUE").AsString("L");
                ins.FieldByName("TRAVA_QTDE_ITEM_REFATURADO").AsInteger(1);
                ins.FieldByName("QUANTIDADE_EXPEDIDO").AsFloat(0);
                ins.FieldByName("QUANTIDADE_PESO").AsFloat(0);
            } else {
                ins.FieldByName("MODO_EMBARQUE").AsString("B");
                ins.FieldByName("TRAVA_QTDE_ITEM_REFATURADO").AsInteger(0);
                ins.FieldByName("QUANTIDADE_EXPEDIDO").AsFloat(quantidade);
                ins.FieldByName("QUANTIDADE_PESO").AsFloat(peso);
            }
            // The invoicing quantity is filled only when the original item had one, and then with
            // the report's figure, not the old one. With 4 boxes weighing 60, a report unit other
            // than "KG" gives 4 and "KG" gives 60; the query turns a missing unit into "KG".
            if (bo.FieldByName("QUANTIDADE_FATURAMENTO").IsNull())
                ins.FieldByName("QUANTIDADE_FATURAMENTO").Clear();
            else
                ins.FieldByName("QUANTIDADE_FATURAMENTO")
                    .AsVariant(bo.FieldByName(bo.FieldByName("CODIGO_UNIDADE_MEDIDA_BO").AsString() != "KG" ? "QUANTIDADE_BO"
                                                                                                          : "PESO_BO")
                                   .AsVariant());
            // Everything must be filled by now: Post runs the credit check, which reads the price
            // and the quantity, and then the INSERT.
            ins.Post();
        } catch (const std::exception&) {
            // A refusal (its message was shown) or a database failure ends the loop; what was
            // inserted before stays.
            if (ins.Active() && ins.State() != db::dsBrowse) ins.Cancel();
            // Shows the items that were written before the loop stopped.
            ReabreItens();
            return;
        }
    }
}

// Runs inside the Post of each copied item. It works out the item's value, sets it against the
// client's limits and, when it is accepted, adds it to the order's total. A refusal leaves by an
// exception, so the total stays as it was.
void TF_DigitacaoPedidoDetalhe::Q_IncluirItemRefaturamentoBeforePost() {
    db::Query& ins = Q_IncluirItemRefaturamento;
    db::Query& m = H();
    // Rounded to cents before it is compared and added: 3.333 times 12.5 is 41.6625 and counts as
    // 41.66.
    const double pendente =
        pedido::item::ArredondaCasas(2, ins.FieldByName("VALOR_UNITARIO").AsFloat() * ins.FieldByName("QUANTIDADE").AsFloat());
    if (ins.State() == db::dsInsert && pendente > 0) {
        // The client is read again for each row, so the kind of limit tested below is the one
        // registered now, and the credit rows of an earlier reading are no longer open.
        Q_Credito_Cliente.Close();
        Q_Cliente.Close();
        Q_Cliente.ParamByName("CODIGO_ENTIDADE").AsVariant(m.FieldByName("CODIGO_ENTIDADE_CLIENTE").AsVariant());
        Q_Cliente.ParamByName("CODIGO_EMPRESA").AsVariant(m.FieldByName("CODIGO_EMPRESA").AsVariant());
        Q_Cliente.Open();
        std::string recusa;
        // The overall credit is tested first, then one further limit: per order for a client whose
        // type is not "D", per day for type "D" or when no client row was found. The first refusal
        // decides the message.
        if (UltrapassouLimiteCredito(pendente, true)) {
            recusa = "Valor do Pedido Ultrapassou o limite de Crédito do Cliente !";
        } else if (!Q_Cliente.IsEmpty() && Q_Cliente.FieldByName("TIPO_LIMITE_PEDIDO").AsString() != "D") {
            if (UltrapassouLimitePedido(pendente)) recusa = "Valor do Pedido Ultrapassou o limite por Pedido do Cliente !";
        } else if (UltrapassouLimiteDia(pendente)) {
            recusa = "Valor do Pedido Ultrapassou o limite por Dia do Cliente !";
        }
        if (!recusa.empty()) {
            ui::Messages::MessageBox(recusa, ".:: Advertência ::.", ui::MB_OK | ui::MB_ICONWARNING);
            // The message has already been shown, so the row is dropped and the abort goes out
            // silently through Post to the loop in AdicionaItensBoletim, which stops there.
            ins.Cancel();
            ui::Abort();
        }
    }
    // The header may be in browse by now, and a field can be written only in edit. The new total
    // stays in the header's dataset: with 100.00 there and an item of 41.66 it becomes 141.66, and
    // nothing here saves it.
    if (m.State() == db::dsBrowse) m.Edit();
    m.FieldByName("VALOR_TOTAL").AsFloat(m.FieldByName("VALOR_TOTAL").AsFloat() + pendente);
}

// Replaces the current item by the components of its product. Whatever depends on the current row
// is read before the row is deleted, and a product without components ends the click with the item
// untouched.
void TF_DigitacaoPedidoDetalhe::b_ComposicaoClick() {
    db::Query& itens = Q_Item_Pedido;
    // A row still being inserted is refused because the lookup below needs an item already stored
    // under its key.
    if (!b_Composicao->isEnabled() || !itens.Active() || itens.IsEmpty() || itens.State() == db::dsInsert) return;
    if (editando()) EntregaPedidoAoBoletim();
    // The product is looked up in the table by the item's key, so it is the stored one, not a
    // value changed on the screen.
    const db::Value prod = U_MERIX::BuscaCampo("MERIX_VEN.ITEM_PEDIDO", "SEQUENCIAL_PRODUTO", "SEQUENCIAL_ITEM_PEDIDO", "",
                                               itens.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsVariant());
    Q_Composicao.Close();
    Q_Composicao.ParamByName("SEQUENCIAL_PRODUTO").AsVariant(prod);
    Q_Composicao.Open();
    if (Q_Composicao.IsEmpty()) {
        ui::Messages::MessageDlg("Este produto não possui composição!", ui::MsgDlgType::mtInformation, ui::mbOK);
        ui::Abort();
    }
    // The components take the unit of the report row in hand; before the report's items were read
    // there is none, and they take the replaced item's own unit.
    db::Query& bo = Q_boletim_ocorrencia_dev_item;
    const std::string unidade =
        bo.Active() && !bo.Eof() ? bo.FieldByName("TIPO_UNIDADE_MEDIDA").AsString()
                                 : U_MERIX::BuscaCampo("MERIX_VEN.ITEM_PEDIDO", "TIPO_UNIDADE_MEDIDA", "SEQUENCIAL_ITEM_PEDIDO",
                                                       "", itens.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsVariant())
                                       .asString();
    const double pedido = H().FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
    // From here on the cursor no longer stands on the replaced item, which is why its product,
    // unit and order were taken beforehand.
    itens.Delete();
    for (Q_Composicao.First(); !Q_Composicao.Eof(); Q_Composicao.Next()) {
        const db::Value filho = Q_Composicao.FieldByName("SEQUENCIAL_PRODUTO_FILHO").AsVariant();
        db::Query q("Data_Base");
        // Components enter with quantity and price 0, to be filled in afterwards. These inserts go
        // past Q_IncluirItemRefaturamento and its credit check; at 0 times 0 they would add
        // nothing to the order's total.
        q.SQL.setText(
            "INSERT INTO MERIX_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,"
            " VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, PERMITE_CARREGAR_PRODUCAO_DIA)"
            " VALUES (MERIX_VEN.SQ_ITEM_PEDIDO.NEXTVAL, :P, :PR, 0, 0, :U, 'B', :PERMITE)");
        q.ParamByName("P").AsFloat(pedido);
        q.ParamByName("PR").AsVariant(filho);
        q.ParamByName("U").AsString(unidade.empty() ? "P" : unidade);
        q.ParamByName("PERMITE").AsVariant(produto("PERMITE_CARREGAR_PRODUCAO_DIA", filho));
        q.ExecSQL();
    }
    ReabreItens();
}

// Lets the clerk pick the return invoice from a list limited to the order's company and client.
// Giving up the search leaves the order as it was.
void TF_DigitacaoPedidoDetalhe::b_nota_devClick() {
    db::Query& m = H();
    // The field belongs to a panel made on demand, so it may not exist yet.
    if (DBNotaDevolucao && DBNotaDevolucao->isEnabled()) DBNotaDevolucao->setFocus();
    // Only numbers read from the order go into the statement.
    const std::string empresa = liberacao::NumeroSQL(m.FieldByName("CODIGO_EMPRESA").AsFloat());
    const std::string cliente = liberacao::NumeroSQL(m.FieldByName("CODIGO_CLIENTE").AsFloat());
    db::Value escolha;
    // The list uses the same kNotaDevolucaoAberta condition as the check on exit; a change made to
    // only one of them would offer invoices that are then refused.
    if (!pesquisa("SELECT NE.SEQUENCIAL_NOTA_ENTRADA \"Chave\", NE.ESPECIE \"Espécie\", NE.SERIE \"Série\","
                  " NE.NOTA_ENTRADA \"Documento\", NE.DATA_EMISSAO \"Data Emissão\", NE.DATA_ENTRADA \"Data Entrada\","
                  " C.CODIGO_CLIENTE \"Código Cliente\", C.RAZAO_SOCIAL \"Razão Social\", C.CGC \"CNPJ\""
                  " FROM MERIX_MAT.NOTA_ENTRADA NE, MERIX_MAT.CATEGORIA_NOTA_ENTRADA CNE, MERIX_FIN.CLIENTE C"
                  " WHERE NE.CODIGO_EMPRESA = " + empresa + " AND C.CODIGO_CLIENTE = NE.CODIGO_CLIENTE"
                  " AND NE.CODIGO_CLIENTE = " + cliente + " AND" + kNotaDevolucaoAberta +
                  " ORDER BY NE.SEQUENCIAL_NOTA_ENTRADA DESC",
                  1, 4, 3, escolha))
        return;
    editaCabecalho();
    m.FieldByName("NOTA_DEVOLUCAO").AsVariant(escolha);
    // Called directly so that a chosen invoice passes the same check as a typed one and fills the
    // same descriptions.
    DBNotaDevolucaoExit();
}

// Checks the invoice named in the order and records the result in NotaDevolucao_Ok. Outside
// editing, or with no invoice given, it returns at once and the flag keeps its last value.
void TF_DigitacaoPedidoDetalhe::DBNotaDevolucaoExit() {
    db::Query& m = H();
    if (!editando() || m.FieldByName("NOTA_DEVOLUCAO").AsFloat() == 0) return;
    db::Query q("Data_Base");
    q.SQL.setText(std::string("SELECT NE.NOTA_ENTRADA, NE.SERIE FROM MERIX_MAT.NOTA_ENTRADA NE, MERIX_MAT.CATEGORIA_NOTA_ENTRADA CNE"
                              " WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND NE.CODIGO_CLIENTE = :CLIENTE AND") +
                  kNotaDevolucaoAberta);
    q.ParamByName("NOTA").AsVariant(m.FieldByName("NOTA_DEVOLUCAO").AsVariant());
    q.ParamByName("CLIENTE").AsVariant(m.FieldByName("CODIGO_CLIENTE").AsVariant());
    q.Open();
    if (q.Eof()) {
        // Set before the abort, since nothing after it runs; the refused number stays in the field
        // for the clerk to correct.
        NotaDevolucao_Ok = false;
        ui::Messages::MessageDlg("Atenção! Nota de Devolução não está aberta ou não pertence ao cliente informado neste "
                                 "pedido! Por favor Verifique!",
                                 ui::MsgDlgType::mtError, ui::mbOK);
        ui::Abort();
    }
    m.FieldByName("DESC_ENTRADA_DEV").AsString("Nota: " + q.FieldByName("NOTA_ENTRADA").AsString() +
                                               " Série: " + q.FieldByName("SERIE").AsString());
    // Filled only when the header's query brings this column.
    if (db::Field* f = m.FindField("NRO_NOTA_DEV")) f->AsVariant(q.FieldByName("NOTA_ENTRADA").AsVariant());
    NotaDevolucao_Ok = true;
    // A new order goes on to its first item once every part of the header is settled; a single
    // flag still false leaves the clerk in the header. An order already stored never opens an item
    // from here.
    if (m.State() == db::dsInsert && Agente_OK && Cliente_OK && Categoria_OK && DataEntrega_OK && TabelaPreco_OK &&
        CondicaoPagamento_OK && EspeciePagamento_OK && NotaDevolucao_Ok && QuantidadePrevista_OK)
        B_Adiciona->click();
}
