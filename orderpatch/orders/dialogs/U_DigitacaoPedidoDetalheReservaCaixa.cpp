// The box-selection dialog and what both reservation dialogs share: the available boxes, the
// reserving statements that check and insert together, and the select-all of the grid's rows.
#include "orderpatch/orders/dialogs/U_DigitacaoPedidoDetalheReservaCaixa.h"

#include <QHBoxLayout>

#include "orderpatch/orders/items/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

// Offers the boxes of a product that can still be reserved and reserves the ticked ones for an
// order item. The statement from SqlCaixasDisponiveis feeds Q_Selecao, where ticks are held in
// SELECIONADO; B_GravaClick walks that dataset and calls ReservaCaixa for each ticked row. The
// list can be out of date by then, so the inserts check again whether the box or its pallet is
// taken. The functions in pedido::reserva and the frame TSelecaoReserva also serve the pallet
// dialog.
TF_DigitacaoPedidoDetalheReservaCaixa* F_DigitacaoPedidoDetalheReservaCaixa = nullptr;

namespace pedido::reserva {

std::string SqlCaixasDisponiveis() {
    // SELECIONADO starts at 0, so nothing is ticked after opening. The production date is the
    // first one filled among printed, label and production date, and the age test uses that same
    // date. TEMPO_INCUBACAO is divided by 24 to turn hours into days: with 36, a box must be at
    // least 1.5 days old. The NVL to -1 matters when no separation chamber is set, since a
    // comparison with NULL would drop every box. UNIDADES is the box's own quantity for products
    // moved as 'L' and 1 for others, which lets the pallet dialog sum it.
    return "SELECT 0 SELECIONADO, L.ID_LOTE_ENTRADA, L.NUMERO_CAIXA, P.CODIGO_PRODUTO, P.DESCRICAO,"
           " NVL(L.DATA_IMPRESSA, NVL(L.DATA_ETIQUETA, L.DATA_PRODUCAO)) DATA_PRODUCAO, L.DATA_VALIDADE,"
           " C.CODIGO_CAMARA, C.ID_CAMARA, C.DESCRICAO CAMARA_DESCRICAO, E.DESCRICAO ENDERECO_DESCRICAO, L.ID_PALLET,"
           " E.ID_ENDERECO, CASE WHEN P.FORMA_MOVIMENTACAO = 'L' THEN NVL(L.QUANTIDADE, 0) ELSE 1 END UNIDADES"
           " FROM MERIX_PCP.LOTE_ENTRADA L, MERIX_VEN.PRODUTO P, MERIX_PCP.PALLET PL, MERIX_MAT.ENDERECO_ALMOXARIFADO E,"
           " MERIX_MAT.CAMARA C"
           " WHERE L.SEQUENCIAL_PRODUTO = :sequencial_produto AND P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO"
           " AND NVL(P.PRINCIPAL, 0) = 1"
           " AND NVL(L.DATA_IMPRESSA, NVL(L.DATA_ETIQUETA, L.DATA_PRODUCAO)) <= SYSDATE - NVL(P.TEMPO_INCUBACAO, 0) / 24"
           " AND PL.ID_PALLET = L.ID_PALLET AND PL.SITUACAO IN ('C', 'I')"
           " AND NVL(L.EXPEDIDO, 0) = 0 AND NVL(L.CANCELADO, 0) = 0"
           " AND E.ID_ENDERECO = NVL(PL.ID_ENDERECO, L.ID_ENDERECO) AND C.ID_CAMARA = E.ID_CAMARA"
           " AND NVL(C.NAO_DISPONIVEL_VENDA, 0) = 0"
           " AND C.ID_CAMARA <> NVL((SELECT MAX(PA.ID_CAMARA_SEPARACAO) FROM MERIX_VEN.PARAMETROS PA, MERIX_MAT.ALMOXARIFADO A"
           " WHERE A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO AND PA.CODIGO_EMPRESA = A.CODIGO_EMPRESA), -1)"
           " AND NOT EXISTS (SELECT 1 FROM MERIX_VEN.LOTE_SEPARACAO_OCORRENCIA O WHERE O.ID_PALLET = L.ID_PALLET"
           " AND O.DATA_ESTORNO IS NULL)"
           " AND NOT EXISTS (SELECT 1 FROM MERIX_VEN.ITEM_RESERVA_PALLET RP WHERE RP.ID_PALLET = L.ID_PALLET)"
           " AND NOT EXISTS (SELECT 1 FROM MERIX_VEN.ITEM_RESERVA_CAIXA RC WHERE RC.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA)";
}

namespace {

// One insert that only happens while nothing holds the box or pallet; the unique keys of the two
// tables stop a second workstation that checked at the same moment.
bool insere(const std::string& sql, std::initializer_list<std::pair<const char*, double>> binds) {
    db::Query q("Data_Base");
    q.SQL.setText(sql);
    // A name is bound once even when the statement repeats it, as :LOTE and :PALLET are.
    for (const auto& [n, v] : binds) q.ParamByName(n).AsFloat(v);
    try {
        q.ExecSQL();
    } catch (const db::OraError& e) {
        // Only Oracle's unique key error counts as "already reserved"; any other error goes on to
        // the caller, so a real failure is not reported as a lost race.
        if (e.code() == 1) return false;  // unique key: reserved by another workstation
        throw;
    }
    // No row inserted means a NOT EXISTS condition found a reservation, which is a normal refusal
    // and raises no error.
    return q.RowsAffected() > 0;
}

}  // namespace

// A box is refused when it is reserved itself or when the whole pallet it stands on is reserved.
bool ReservaCaixa(double sequencialItemPedido, double idLoteEntrada) {
    return insere(
        "INSERT INTO MERIX_VEN.ITEM_RESERVA_CAIXA (ID_ITEM_RESERVA_CAIXA, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE_ENTRADA,"
        " DATA_RESERVA, USUARIO_RESERVA) SELECT MERIX_VEN.SQ_ITEM_RESERVA_CAIXA.NEXTVAL, :ITEM, :LOTE, SYSDATE, USER FROM DUAL"
        " WHERE NOT EXISTS (SELECT 1 FROM MERIX_VEN.ITEM_RESERVA_CAIXA R WHERE R.ID_LOTE_ENTRADA = :LOTE)"
        " AND NOT EXISTS (SELECT 1 FROM MERIX_VEN.ITEM_RESERVA_PALLET RP, MERIX_PCP.LOTE_ENTRADA L"
        " WHERE L.ID_LOTE_ENTRADA = :LOTE AND RP.ID_PALLET = L.ID_PALLET)",
        {{"ITEM", sequencialItemPedido}, {"LOTE", idLoteEntrada}});
}

// The mirror of ReservaCaixa: one reserved box is enough to refuse its whole pallet. The two
// conditions must stay in step, or a box could be promised both singly and with its pallet.
bool ReservaPallet(double sequencialItemPedido, double idPallet, double quantidade) {
    return insere(
        "INSERT INTO MERIX_VEN.ITEM_RESERVA_PALLET (ID_ITEM_RESERVA_PALLET, SEQUENCIAL_ITEM_PEDIDO, ID_PALLET, DATA_RESERVA,"
        " USUARIO_RESERVA, QUANTIDADE_RESERVADA) SELECT MERIX_VEN.SQ_ITEM_RESERVA_PALLET.NEXTVAL, :ITEM, :PALLET, SYSDATE,"
        " USER, :QUANTIDADE FROM DUAL"
        " WHERE NOT EXISTS (SELECT 1 FROM MERIX_VEN.ITEM_RESERVA_PALLET R WHERE R.ID_PALLET = :PALLET)"
        " AND NOT EXISTS (SELECT 1 FROM MERIX_VEN.ITEM_RESERVA_CAIXA RC, MERIX_PCP.LOTE_ENTRADA L"
        " WHERE L.ID_PALLET = :PALLET AND RC.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA)",
        {{"ITEM", sequencialItemPedido}, {"PALLET", idPallet}, {"QUANTIDADE", quantidade}});
}

// Works in two passes: the keys of the rows on view are collected first, and only then are rows
// edited, so posting a change cannot disturb the walk over the grid. Rows that the grid does not
// show keep their tick.
void MarcaTodos(ui::DBGrid& grade, db::Query& selecao, const std::string& chave, int valor) {
    if (!selecao.Active()) return;
    std::vector<db::Value> chaves;
    for (int r = 0; r < grade.viewRowCount(); ++r) {
        const ui::TViewRow v = grade.viewRow(r);
        // Group headings and view rows without a record have nothing to tick.
        if (v.Group || v.Record < 0) continue;
        // The grid counts records from 0 and the dataset from 1, so Record 4 is RecNo 5.
        selecao.setRecNo(v.Record + 1);
        chaves.push_back(selecao.FieldByName(chave).AsVariant());
    }
    for (const db::Value& k : chaves) {
        if (!selecao.Locate(chave, k)) continue;
        selecao.Edit();
        selecao.FieldByName("SELECIONADO").AsFloat(valor);
        selecao.Post();
    }
}

// Opens the selection again for the search text, bound as a LIKE pattern.
void Pesquisa(db::Query& q, const std::string& original, const std::string& coluna, const std::string& ordem,
              const std::string& texto, double produto) {
    // The query is closed before its text changes. Opening it again reads every row afresh with
    // SELECIONADO at 0, so ticks made before a search are lost.
    q.Close();
    std::string sql = original;
    std::string busca = texto;
    while (!busca.empty() && busca.back() == ' ') busca.pop_back();
    while (!busca.empty() && busca.front() == ' ') busca.erase(0, 1);
    // Blank text adds no condition and lists everything; " 12 " is trimmed and bound as "%12%",
    // which also finds 7123. A WHERE can simply be appended because `original` wraps its own
    // conditions in an inner select.
    if (!busca.empty()) sql += " WHERE " + coluna + " LIKE :BUSCA";
    // The text is set before the binds because :BUSCA exists only when the condition was added.
    q.SQL.setText(sql + ordem);
    if (!busca.empty()) q.ParamByName("BUSCA").AsString("%" + busca + "%");
    q.ParamByName("sequencial_produto").AsFloat(produto);
    q.Open();
}

}  // namespace pedido::reserva

TSelecaoReserva::TSelecaoReserva(TF_DigitacaoPedidoDetalheProduto* item, const char* nome, const QString& pesquisa)
    : TF_DetailGrid5(item, nome), Item(item) {
    B_Novo->setVisible(false);
    B_Grava->setText(QStringLiteral("&Reservar"));
    auto* barra = new QWidget(ClientArea);
    auto* h = new QHBoxLayout(barra);
    Word_Search = ui::component<ui::TEdit>(barra, "Word_Search");
    B_Pesquisa = ui::component<ui::TButton>(barra, "B_Pesquisa");
    B_Pesquisa->setText(pesquisa);
    b_SelecionarTodos = ui::component<ui::TButton>(barra, "b_SelecionarTodos");
    b_SelecionarTodos->setText(QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = ui::component<ui::TButton>(barra, "b_DesmarcarTodos");
    b_DesmarcarTodos->setText(QStringLiteral("Desmarcar Todos"));
    for (QWidget* w : std::initializer_list<QWidget*>{Word_Search, B_Pesquisa, b_SelecionarTodos, b_DesmarcarTodos})
        h->addWidget(w);
    ClientLayout->addWidget(barra);
    DBGrid1 = ui::component<ui::DBGrid>(ClientArea, "DBGrid1");
    ClientLayout->addWidget(DBGrid1, 1);
    // The selection is kept in memory only: its statements are comments.
    Upd_Selecao.ModifySQL.setText("/* selection only */");
    Upd_Selecao.InsertSQL.setText("/* selection only */");
    Upd_Selecao.DeleteSQL.setText("/* selection only */");
    Q_Selecao.CachedUpdates = true;
    Q_Selecao.UpdateObject = &Upd_Selecao;
    DS_Selecao = new ui::TDataSource("DS_Selecao", this, &Q_Selecao);
    DBGrid1->setDataSource(DS_Selecao);
    auto& tick = DBGrid1->addColumn("SELECIONADO", {});
    tick.CheckBox = true;
    // B_PesquisaClick and MarcaTodos are pure virtual in this class. The lambdas call them on a
    // click, when the derived dialog is complete; calling them from this constructor would not
    // work.
    B_Pesquisa->OnClick = [this] { B_PesquisaClick(); };
    Word_Search->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) B_Pesquisa->click();
    };
    b_SelecionarTodos->OnClick = [this] { MarcaTodos(1); };
    b_DesmarcarTodos->OnClick = [this] { MarcaTodos(0); };
}

TF_DigitacaoPedidoDetalheReservaCaixa::TF_DigitacaoPedidoDetalheReservaCaixa(TF_DigitacaoPedidoDetalheProduto* item)
    : TSelecaoReserva(item, "F_DigitacaoPedidoDetalheReservaCaixa", QStringLiteral("&Pesquisar Caixa")) {
    setCaption(QStringLiteral("Detalhe - Seleção de Caixas"));
    DBGrid1->addColumn("NUMERO_CAIXA", QStringLiteral("Caixa"));
    DBGrid1->addColumn("ID_PALLET", QStringLiteral("Pallet"));
    DBGrid1->addColumn("CAMARA_DESCRICAO", QStringLiteral("Câmara"));
    DBGrid1->addColumn("ENDERECO_DESCRICAO", QStringLiteral("Endereço"));
    DBGrid1->addColumn("DATA_PRODUCAO", QStringLiteral("Data Produção"));
    DBGrid1->addColumn("DATA_VALIDADE", QStringLiteral(" Data Validade"));
    // Runs after the last addColumn so that it covers every column: only the tick can be changed
    // by the user.
    for (auto& c : DBGrid1->Columns()) c.ReadOnly = c.FieldName != "SELECIONADO";
    DBGrid1->columnsChanged();
    // Kept without ORDER BY, so that a search can put its WHERE between this text and the order.
    // The alias T is used by both.
    SQL_Original = "SELECT * FROM (" + pedido::reserva::SqlCaixasDisponiveis() + ") T";
    Q_Selecao.SQL.setText(SQL_Original + " ORDER BY T.DATA_PRODUCAO, T.ENDERECO_DESCRICAO");
}

void TF_DigitacaoPedidoDetalheReservaCaixa::B_PesquisaClick() {
    pedido::reserva::Pesquisa(Q_Selecao, SQL_Original, "T.NUMERO_CAIXA", " ORDER BY T.DATA_PRODUCAO, T.ENDERECO_DESCRICAO",
             Word_Search->Text(), Item->I().FieldByName("SEQUENCIAL_PRODUTO").AsFloat());
}

void TF_DigitacaoPedidoDetalheReservaCaixa::MarcaTodos(int valor) {
    pedido::reserva::MarcaTodos(*DBGrid1, Q_Selecao, "ID_LOTE_ENTRADA", valor);
}

// Replaces the base save without calling it: the reservations are written by their own inserts,
// not through the dataset.
void TF_DigitacaoPedidoDetalheReservaCaixa::B_GravaClick() {
    if (ui::Messages::MessageDlg("Deseja incluir as Caixas selecionados na reserva?", ui::MsgDlgType::mtConfirmation,
                                 ui::mbYesNo) != ui::mrYes)
        return;
    // Posts a tick still being edited, so the last box clicked is counted in the walk.
    if (Q_Selecao.State() == db::dsEdit) Q_Selecao.Post();
    const double item = Item->I().FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat();
    std::string recusadas;
    // Boxes are not limited by the missing quantity.
    for (Q_Selecao.First(); !Q_Selecao.Eof(); Q_Selecao.Next()) {
        if (Q_Selecao.FieldByName("SELECIONADO").AsFloat() != 1) continue;
        // Each box has its own insert, so a refused one is noted by number and the walk goes on
        // with the rest.
        if (!pedido::reserva::ReservaCaixa(item, Q_Selecao.FieldByName("ID_LOTE_ENTRADA").AsFloat()))
            recusadas += (recusadas.empty() ? "" : ", ") + Q_Selecao.FieldByName("NUMERO_CAIXA").AsString();
    }
    // Comes after the last insert, so the item window reads the new reservations, and before the
    // warning, so they are already there while it is shown.
    Item->AtualizaDadosReserva();
    if (!recusadas.empty())
        ui::Messages::MessageDlg("Caixa(s) já reservada(s) por outro pedido: " + recusadas + ".", ui::MsgDlgType::mtWarning,
                                 ui::mbOK);
    Close();
}
