// The order list's grid: bands and columns of the orders, the item level, row colours, the
// print marks, the key list of the listed orders and the spreadsheet export.
#include "framework/U_MERIX.h"
#include "framework/U_MERIX_Exportacao.h"
#include "orderpatch/orders/Pedido.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"

namespace {

// Builds the order grid once and then keeps it in step with MainTable. After the list opens,
// CarregaItensPedidos writes the listed orders to key list 2, takes the footer sums from it and
// opens the item query empty; expanding rows opens that query again through AbreItensPedidos.
// Scrolling leads to FocusedRecordChanged, which sets the buttons for the current order. Print
// marks are posted through MainTable itself, with vSelecao raised to tell that post from an
// ordinary save. Totals live in totaisLista_, which the footers read through totalLista.
ui::TColumn& coluna(ui::DBGrid& g, int band, const char* campo, const QString& titulo, const char* formato = "") {
    ui::TColumn& c = g.addColumn(campo, titulo);
    c.Band = band;
    c.DisplayFormat = formato;
    return c;
}

}  // namespace

// Columns fall into the bands by the index addBand returned, so the bands come first. Each column
// reference is finished with before the next column is added, so nothing here relies on a
// reference outliving a later addColumn.
void TF_DigitacaoPedido::criaGrade() {
    grd_Pedido = ui::component<ui::DBGrid>(ClientArea, "grd_Pedido");
    cxGridBandTV = grd_Pedido;
    ClientLayout->addWidget(grd_Pedido, 1);
    ui::DBGrid& g = *grd_Pedido;
    const int fixa = g.addBand({});
    const int pedido = g.addBand(QStringLiteral("Pedido"));
    const int condicoes = g.addBand(QStringLiteral("Condições Comerciais"));
    const int cliente = g.addBand(QStringLiteral("Cliente"));
    const int faturamento = g.addBand(QStringLiteral("Faturamento"));
    const int criacao = g.addBand(QStringLiteral("Criação"));
    const int alteracao = g.addBand(QStringLiteral("Alteração"));
    const int cancelamento = g.addBand(QStringLiteral("Cancelamento"));
    const int direita = g.addBand({});
    coluna(g, fixa, "SITUACAO_PED", QStringLiteral("Situação"));
    coluna(g, fixa, "CODIGO_EMPRESA", QStringLiteral("Emp."));
    ui::TColumn& numero = coluna(g, fixa, "NUMERO_PEDIDO", QStringLiteral("Nº Pedido"));
    numero.Footer = ui::FooterKind::Sum;
    numero.FooterField = "QTD_PEDIDOS";  // an order listed per invoice counts once
    numero.FooterText = [](double n) { return n == 0 ? QString() : QString::number(qint64(n)) + " Pedidos"; };
    // The total comes from totaisLista_, not from the rows fetched so far. The name passed must be
    // one of the four that CarregaItensPedidos stores.
    numero.FooterTotal = [this] { return totalLista("QTD_PEDIDOS"); };
    coluna(g, pedido, "SEQUENCIAL_ROMANEIO", QStringLiteral("Romaneio"));
    coluna(g, pedido, "CATEGORIA", QStringLiteral("Categoria"));
    coluna(g, pedido, "CODIGO_CLIENTE", QStringLiteral("Cliente"));
    coluna(g, pedido, "NOME_CLIENTE", QStringLiteral("Nome Fantasia"));
    coluna(g, pedido, "DATA_ENTREGA", QStringLiteral("Data Entrega"), "dd/mm/yyyy");
    ui::TColumn& peso = coluna(g, pedido, "PESO", QStringLiteral("Peso Total"), ",0.000");
    peso.Footer = ui::FooterKind::Sum;
    // The footer sums a field other than the one displayed, as the discount column does too;
    // VALOR_TOTAL_GRID serves as both, so it names no FooterField.
    peso.FooterField = "PESO_GRID";
    peso.FooterTotal = [this] { return totalLista("PESO_GRID"); };
    ui::TColumn& valor = coluna(g, pedido, "VALOR_TOTAL_GRID", QStringLiteral("Valor Total"), ",0.00");
    valor.Footer = ui::FooterKind::Sum;
    valor.FooterTotal = [this] { return totalLista("VALOR_TOTAL_GRID"); };
    ui::TColumn& desconto = coluna(g, pedido, "TOTAL_DESCONTOS", QStringLiteral("Desconto"), ",0.00");
    desconto.Footer = ui::FooterKind::Sum;
    desconto.FooterField = "TOTAL_DESCONTOS_GRID";
    desconto.FooterTotal = [this] { return totalLista("TOTAL_DESCONTOS_GRID"); };
    coluna(g, condicoes, "CODIGO_REPRESENTANTE", QStringLiteral("Agente Vendas"));
    coluna(g, condicoes, "FANTASIA_REPRESENTANTE", QStringLiteral("Nome"));
    coluna(g, condicoes, "NUMERO_TABELA", QStringLiteral("Tabela de Preço"));
    coluna(g, condicoes, "DESCRICAO_CONDICAO_PAGAMENTO", QStringLiteral("Condição Pagamento"));
    coluna(g, condicoes, "DESCRICAO_ESPECIE_COBRANCA", QStringLiteral("Espécie Cobrança"));
    coluna(g, cliente, "REGIAO_VENDA", QStringLiteral("Região de Venda"));
    coluna(g, cliente, "CGC_CLIENTE", QStringLiteral("CNPJ/CPF"));
    coluna(g, cliente, "TIPO_PESSOA", QStringLiteral("Tipo Pessoa"));
    coluna(g, cliente, "CEP_CLIENTE", QStringLiteral("CEP"));
    coluna(g, cliente, "CIDADE_CLIENTE", QStringLiteral("Cidade"));
    coluna(g, cliente, "UF_CLIENTE", QStringLiteral("UF"));
    coluna(g, faturamento, "DATA_FATURAMENTO", QStringLiteral("Data"), "dd/mm/yyyy");
    coluna(g, faturamento, "NUMERO_NOTA_FISCAL", QStringLiteral("Nota Fiscal"));
    coluna(g, faturamento, "ESPECIE_NOTA", QStringLiteral("Espécie"));
    coluna(g, faturamento, "SERIE_NOTA", QStringLiteral("Série"));
    coluna(g, faturamento, "SITUACAO_NF", QStringLiteral("Situação"));
    coluna(g, faturamento, "MODELO_NF", QStringLiteral("Modelo"));
    coluna(g, criacao, "DATA_CRIACAO", QStringLiteral("Data"), "dd/mm/yyyy hh:nn");
    coluna(g, criacao, "USUARIO_CRIACAO", QStringLiteral("Usuário"));
    coluna(g, alteracao, "DATA_ALTERACAO", QStringLiteral("Data"), "dd/mm/yyyy hh:nn");
    coluna(g, alteracao, "USUARIO_ALTERACAO", QStringLiteral("Usuário"));
    coluna(g, cancelamento, "DATA_CANCELAMENTO", QStringLiteral("Data"), "dd/mm/yyyy");
    coluna(g, cancelamento, "USUARIO_CANCELAMENTO", QStringLiteral("Usuário"));
    ui::TColumn& imprime = coluna(g, direita, "SELECIONA", QStringLiteral("Imprime"));
    imprime.CheckBox = true;
    g.setDataSource(DS_MainTable);
    g.OnCheckClick = [this](int row, const ui::TColumn&, bool marca) { MarcaImpressao(row, marca); };
    // Only the text colour is replaced, and only when CorLinha gives a valid colour; otherwise the
    // grid's own colours stand.
    g.OnRowColor = [this](int row, QColor&, QColor& texto) {
        QColor c = CorLinha(row);
        if (c.isValid()) texto = c;
    };
    g.OnDblClick = [this] { B_AlteraClick(); };

    // These columns belong to the item level, so they go to DetailColumns and take no band.
    for (auto [campo, titulo, formato] : std::initializer_list<std::tuple<const char*, QString, const char*>>{
             {"CODIGO_PRODUTO", QStringLiteral("Produto"), ""},
             {"NOME", QStringLiteral("Descrição"), ""},
             {"QUANTIDADE", QStringLiteral("Quantidade"), "0.000"},
             {"QUANTIDADE_ORIGINAL", QStringLiteral("Qtde Original"), "0.000"},
             {"PESO_LIQUIDO", QStringLiteral("Peso"), "0.000"},
             {"TIPO_UNIDADE", QStringLiteral("Und."), ""},
             {"VALOR_UNITARIO", QStringLiteral("Unitário"), ",0.00"},
             {"VALOR_TOTAL", QStringLiteral("Total"), ",0.00"}}) {
        ui::TColumn c;
        c.FieldName = campo;
        c.Title = titulo;
        c.DisplayFormat = formato;
        g.DetailColumns().push_back(c);
    }
    // Items hang under their order by SEQUENCIAL_PEDIDO on both sides; AbreItensPedidos filters by
    // the same key.
    g.setDetailLevel(DS_ItemPedido, "SEQUENCIAL_PEDIDO", "SEQUENCIAL_PEDIDO");
    // The grid passes row numbers, which AbreItensPedidos turns into order keys. The guard matters
    // because those keys are read from the list's rows.
    g.OnExpandRows = [this](const std::vector<int>& linhas) {
        if (MainTable.Active() && !MainTable.IsEmpty()) AbreItensPedidos(linhas);
    };

    // The subscription is kept in a member so that it lasts beyond this method.
    dsMainSub_ = DS_MainTable->subscribe([this](const db::DataEvent& e) {
        if (e.kind == db::DataEventKind::DataSetScroll) FocusedRecordChanged();
    });
}

// Works from the state shown in the given row, not from the current record, since any row may be
// painted.
QColor TF_DigitacaoPedido::CorLinha(int row) const {
    return pedido::CorSituacaoLista(grd_Pedido->rowValue(row, "SITUACAO_PED").asString());
}

void TF_DigitacaoPedido::MainTableAfterOpen() {
    Ativa_Desativa_Botoes();
    // FindField lets a statement without one of these columns pass; the column is then just not
    // formatted.
    for (const char* f : {"DESCONTO_ESPECIAL", "DESCONTO_DUPLICATA", "VALOR_FRETE"})
        if (db::Field* c = MainTable.FindField(f)) c->DisplayFormat = ",0.00";
    if (db::Field* c = MainTable.FindField("DESCONTO_PROMOCIONAL")) c->DisplayFormat = ",0.000000";
    CarregaItensPedidos();
}

// A missing sum has two meanings. While abrindoLista_ is set the footer gets 0, since the sums are
// still to come; otherwise it gets no value, which says that there is no ready total for that
// column.
std::optional<double> TF_DigitacaoPedido::totalLista(const char* coluna) const {
    auto it = totaisLista_.find(coluna);
    if (it == totaisLista_.end()) return abrindoLista_ ? std::optional<double>(0) : std::nullopt;
    return it->second;
}

void TF_DigitacaoPedido::CarregaItensPedidos() {
    // Old sums go first, so that a failure further down cannot leave the previous list's totals in
    // the footers.
    totaisLista_.clear();
    abrindoLista_ = false;
    // With no orders there is nothing to sum or expand, so the items are closed and the footers
    // redrawn without stored totals.
    if (MainTable.IsEmpty()) {
        Q_ItemPedido.Close();
        grd_Pedido->refreshFooters();
        return;
    }
    // Key list 2 holds the listed orders: one INSERT ... SELECT over the list's own statement and
    // binds, so the list is neither read to its end here nor written one order at a time. It
    // reads only the key and the columns the search's conditions name: the list's other columns
    // (item totals, look-ups) are not computed again.
    U_MERIX::LimpaClausulaIn(2);
    {
        const std::string lista = pedido::SqlListaParaChaves(MainTable.SQL.Text());
        db::Query chaves;
        chaves.DatabaseName = MainTable.DatabaseName;
        chaves.DatabaseObject = MainTable.DatabaseObject;
        // PRIMEIRA_LINHA = 1 keeps one row per order. An order listed on three rows, one per
        // invoice, enters the key list once and is summed once.
        chaves.SQL.setText("INSERT INTO MERIX.CLAUSULA_IN (CHAVE, NUMERO) SELECT 2, L.SEQUENCIAL_PEDIDO FROM (" + lista +
                           ") L WHERE L.PRIMEIRA_LINHA = 1");
        // The shortened statement may name fewer binds than the list does, so a parameter it lacks
        // is skipped. The type goes along with the value, so both statements bind alike.
        for (const db::Param& p : MainTable.Params.list())
            if (db::Param* q = chaves.Params.FindParam(p.name)) {
                q->value = p.value;
                q->type = p.type;
            }
        chaves.ExecSQL();
        // The footers sum every listed row: one statement over key list 2 gives the sums, so the
        // grid reads only the rows it shows (each row's look-ups and item totals are its cost).
        db::Query somas;
        // Must run after the INSERT above, since it reads the keys just written, and on the same
        // database as the list.
        somas.DatabaseName = MainTable.DatabaseName;
        somas.DatabaseObject = MainTable.DatabaseObject;
        somas.SQL.setText(pedido::SqlTotaisChaves());
        somas.Open();
        for (const char* c : {"QTD_PEDIDOS", "PESO_GRID", "VALOR_TOTAL_GRID", "TOTAL_DESCONTOS_GRID"})
            totaisLista_[c] = somas.FieldByName(c).AsFloat();
    }
    grd_Pedido->refreshFooters();
    // An empty selection yields 1 = 0: the item query is open and has its columns, but holds no
    // rows until an order is expanded.
    AbreItensPedidos({});
}

void TF_DigitacaoPedido::AbreItensPedidos(const std::vector<int>& expandidas) {
    // The item level shows the items of the expanded orders only, so it reads those orders' items
    // by their key (an expand costs its order, not every listed order's items); every fetched
    // order expanded reads the listed orders of key list 2. The expanded rows are listed orders,
    // so their keys need no look at key list 2, whose whole set SQLite would gather first.
    std::string filtro = " AND IT.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM MERIX.CLAUSULA_IN WHERE CHAVE = 2) ";
    // With 50 orders fetched and 3 expanded, the three keys are written into the statement; with
    // all 50 expanded, the key list filter stands.
    if (expandidas.empty() || int(expandidas.size()) < MainTable.fetchedCount()) {
        filtro.clear();
        std::string chaves;
        int n = 0;
        for (int r : expandidas) {
            const db::Value k = grd_Pedido->rowValue(r, "SEQUENCIAL_PEDIDO");
            // A row without a key is skipped and not counted, so n stays the number of keys
            // written and the separators stay right.
            if (k.isNull()) continue;
            // Oracle takes at most 1,000 items in one IN list.
            chaves += n == 0 ? "" : n % 1000 == 0 ? ") OR IT.SEQUENCIAL_PEDIDO IN (" : ", ";
            chaves += std::to_string(int64_t(k.asFloat()));
            ++n;
        }
        // The outer parentheses hold the OR between the IN lists together. With 1,001 keys the
        // second list holds one, and without them the OR would escape the statement's other
        // conditions.
        filtro += n == 0 ? " AND 1 = 0 " : " AND (IT.SEQUENCIAL_PEDIDO IN (" + chaves + ")) ";
    }
    Q_ItemPedido.Close();
    // Starts again from the base text each time, so the marker is there to replace and no earlier
    // filter lingers.
    Q_ItemPedido.SQL.setText(SqlItemPedido);
    U_MERIX::SubstituiTextoSQL(Q_ItemPedido, "/*FILTRO*/", filtro);
    Q_ItemPedido.Open();
}

void TF_DigitacaoPedido::MarcaImpressao(int row, bool marca) {
    // Rows count from 0 and record numbers from 1, hence row + 1. The move is skipped when the
    // record is already current, which spares a scroll event.
    if (MainTable.currentRow() != row) MainTable.setRecNo(row + 1);
    // A mark that already has the wanted value causes no edit and no post.
    if (MainTable.FieldByName("SELECIONA").AsInteger() == (marca ? 1 : 0)) return;
    MainTable.Edit();  // clears vSelecao: only the mark's own post skips the save rules
    vSelecao = true;
    MainTable.FieldByName("SELECIONA").AsInteger(marca ? 1 : 0);
    MainTable.Post();
    vSelecao = false;
}

// A negative modo inverts each mark, 1 marks every row and any other value clears them. With rows
// marked 1, 0, 1, modo -1 leaves 0, 1, 0.
void TF_DigitacaoPedido::MarcaTodos(int modo) {
    if (!MainTable.Active() || MainTable.IsEmpty()) return;
    const int onde = MainTable.RecNo();
    // Rows not yet fetched must be marked too, so the whole list is read before the loop takes its
    // count.
    MainTable.fetchAll();
    for (int r = 0; r < MainTable.fetchedCount(); ++r) {
        const bool marcado = grd_Pedido->rowValue(r, "SELECIONA").asFloat() == 1;
        const bool marca = modo < 0 ? !marcado : modo == 1;
        if (marca != marcado) MarcaImpressao(r, marca);
    }
    vSelecao = false;
    // MarcaImpressao moves the current record, so the user's position is put back at the end.
    MainTable.setRecNo(onde);
}

void TF_DigitacaoPedido::FocusedRecordChanged() {
    // Outside browse state the buttons are left as they are, so a scroll event during an edit does
    // not change them.
    if (!MainTable.Active() || MainTable.IsEmpty() || MainTable.State() != db::dsBrowse) return;
    BuscaPermissaoUsuario();
    B_Carregamento->setEnabled(MainTable.FieldByName("ROM_EXPEDIDO").AsInteger() == 0);
    // All three columns must agree before the order counts as cancelled.
    const bool cancelado = MainTable.FieldByName("SITUACAO").AsString() == "C" &&
                           MainTable.FieldByName("SITUACAO_PEDIDO").AsString() == "CA" &&
                           MainTable.FieldByName("CONDICAO_PEDIDO").AsString() == "CANCELADO";
    if (cancelado) {
        B_Cancela->setEnabled(false);
        // Comes after the ROM_EXPEDIDO rule on purpose: a cancelled order cannot be loaded,
        // whatever that rule decided.
        B_Carregamento->setEnabled(false);
    } else {
        B_Cancela->setEnabled(!Q_VerificaPermissao.IsEmpty() &&
                              Q_VerificaPermissao.FieldByName("CANCELAR_PEDIDO").AsInteger() == 1);
    }
    // An order tied to a contract cannot be altered from the list.
    B_Altera->setEnabled(MainTable.FieldByName("ID_CONTRATO").IsNull());
}

void TF_DigitacaoPedido::ExportaExcel() {
    // Nothing is exported while MainTableOriginal is empty.
    if (!MainTableOriginal.empty()) U_MERIX::ExportaGridExcel(*grd_Pedido);
}
