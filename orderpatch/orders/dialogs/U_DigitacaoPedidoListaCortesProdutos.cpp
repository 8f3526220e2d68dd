/*
 * Lists the quantities cut from a client's order items and lets the user discard the ticked ones
 * or bring them back into the current order. Both lists bind their parameters in BeforeOpen, so
 * closing and reopening them is enough to apply a new filter. The two actions hand the ticked
 * items over through the table CLAUSULA_IN under one key, which is cleared before it is filled.
 * Recovery checks the credit limits first, then moves what the stock covers in one transaction and
 * raises QUANTIDADE_RESGATADA on the source items, which lowers their pending cut.
 */
#include "orderpatch/orders/dialogs/U_DigitacaoPedidoListaCortesProdutos.h"

#include <QHBoxLayout>

#include <algorithm>
#include <map>

#include "framework/U_MERIX.h"
#include "framework/Transacao.h"
#include "orderpatch/orders/Pedido.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

TF_DigitacaoPedidoListaCortesProdutos* F_DigitacaoPedidoListaCortesProdutos = nullptr;

namespace {

// The SQL texts of the discard and the recovery spell the same key out as CHAVE = 19, so a change
// here has to be made there too.
constexpr int kChaveCortes = 19;

// Today's available stock of the item's product in the current order's company (alias E).
std::string SqlSaldo(const char* coluna) {
    // A correlated subquery: the query around it must supply the aliases E, PR and IT. NVL turns a
    // product without balance rows into 0 rather than null, so the availability tests can compare
    // numbers.
    return std::string("(SELECT NVL(SUM(S.") + coluna +
           "), 0) FROM MERIX_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL(E.CODIGO_EMPRESA, 0, PR.CODIGO_MATERIAL,"
           " TRUNC(SYSDATE)) S WHERE S.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO)";
}

// Joined without a condition, which works because the key selects a single order. If the order
// does not exist the view is empty and the whole join returns no rows, even when the list covers
// all orders of the client.
const char* const kEmpresaDoPedido =
    " (SELECT CODIGO_EMPRESA FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO) E";

// The cut items of the client's orders (or of the current one): the cut still pending in the
// item's own unit (what recovery has not taken yet), with its weight and box count; an empty or
// zero average weight falls back to the product's net weight, and without one there is no box
// count.
std::string SqlCortes(bool pendentes) {
    const std::string pendente = "(NVL(IT.QUANTIDADE_CORTE, 0) - NVL(IT.QUANTIDADE_RESGATADA, 0))";
    const std::string medio = "NVL(NULLIF(IT.PESO_MEDIO_ESTOQUE, 0), NULLIF(PR.PESO_LIQUIDO, 0))";
    // An item held by weight already has its cut in kilograms; others are converted, so 10 boxes
    // at an average of 12.5 weigh 125.000.
    const std::string peso = "CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'P' THEN " + pendente + " ELSE ROUND(" + pendente +
                             " * " + medio + ", 3) END";
    // Adding 0.499 before ROUND rounds boxes up: 101 kg at 12.5 is 8.08, plus 0.499 is 8.579,
    // hence 9, while exactly 100 kg gives 8.499 and stays at 8. An excess below a thousandth of a
    // box is ignored.
    const std::string qtde = "CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN " + pendente + " ELSE ROUND(" + pendente +
                             " / " + medio + " + 0.499) END";
    std::string s =
        std::string(pendentes ? "SELECT /*PRG #8959*/ 0 FLAG," : "SELECT") +
        " PR.CODIGO_PRODUTO, PR.DESCRICAO DESCRICAO_PRODUTO, PR.CODIGO_UNIDADE_MEDIDA UNIDADE_MEDIDA_PRODUTO,"
        " P.NUMERO_PEDIDO, " + peso + " PESO_CORTE, " + qtde + " QTDE_CORTE,"
        " CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'P' THEN 'KG' ELSE 'UN' END CODIGO_UNIDADE_MEDIDO, IT.VALOR_UNITARIO,"
        " IT.DATA_CORTE, IT.USUARIO_CORTE, IT.JUSTIFICATIVA_CORTE, IT.DATA_DESCARTE, IT.USUARIO_DESCARTE,"
        " IT.SEQUENCIAL_ITEM_PEDIDO, IT.TIPO_UNIDADE_MEDIDA, " + pendente + " QUANTIDADE_PENDENTE";
    // The total follows the product's unit, not the item's: a 'KG' product multiplies the price by
    // the weight, another by the boxes. So 10 boxes of 12.5 kg at 8.00 make 1000.00 in the first
    // case and 80.00 in the second.
    if (pendentes)
        s += ", " + SqlSaldo("QTDE_DISPONIVEL_PRODUCAO") + " DISPONIVEL_CAIXA, " + SqlSaldo("PESO_DISPONIVEL_PRODUCAO") +
             " DISPONIVEL_PESO,"
             " ROUND(CASE WHEN PR.CODIGO_UNIDADE_MEDIDA = 'KG' THEN " + peso + " ELSE " + qtde +
             " END * IT.VALOR_UNITARIO, 2) VALOR_TOTAL_ITEM";
    // Both filters switch off on 0: client code 0 lets any client through, and LISTA_PEDIDOS 0
    // lets any order of the client through. :SEQUENCIAL_PEDIDO is needed even then, since it also
    // finds the company whose stock is shown.
    s += std::string(" FROM MERIX_VEN.ITEM_PEDIDO IT, MERIX_VEN.PEDIDO P, MERIX_VEN.PRODUTO PR,") + kEmpresaDoPedido +
         " WHERE P.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO AND PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO"
         " AND (:CODIGO_CLIENTE = 0 OR P.CODIGO_CLIENTE = :CODIGO_CLIENTE)"
         " AND (:LISTA_PEDIDOS = 0 OR P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";
    // An item belongs to the pending list while both discard fields are empty and to the other
    // list once both are filled. Product codes are sorted as numbers, so 9 comes before 10.
    if (pendentes)
        s += " AND IT.DATA_DESCARTE IS NULL AND IT.USUARIO_DESCARTE IS NULL AND NVL(IT.QUANTIDADE_CORTE, 0) > 0"
             " AND " + pendente + " <> 0"
             " ORDER BY TO_NUMBER(PR.CODIGO_PRODUTO), IT.DATA_CORTE";
    else
        s += " AND IT.DATA_DESCARTE IS NOT NULL AND IT.USUARIO_DESCARTE IS NOT NULL"
             " ORDER BY TO_NUMBER(PR.CODIGO_PRODUTO), IT.DATA_DESCARTE DESC";
    return s;
}

void Aviso(const char* texto) { ui::Messages::MessageDlg(texto, ui::MsgDlgType::mtWarning, ui::mbOK); }

}  // namespace

TF_DigitacaoPedidoListaCortesProdutos::TF_DigitacaoPedidoListaCortesProdutos(QWidget* owner)
    : TF_Single_Form5(owner, "F_DigitacaoPedidoListaCortesProdutos") {
    setCaption(QStringLiteral("Lista de Cortes de Produtos"));
    btnRecuperar = addToolButton("btnRecuperar", QStringLiteral("&Recuperar"), QStringLiteral("Recuperar "));
    btnDescartar = addToolButton("btnDescartar", QStringLiteral("&Descartar"), QStringLiteral("Descartar"));
    btnRecuperar->OnClick = [this] { btnRecuperarClick(); };
    btnDescartar->OnClick = [this] { btnDescartarClick(); };

    Q_Pendentes.Name = "Q_Pendentes";
    Q_Pendentes.SQL.setText(SqlCortes(true));
    // The marks stay in the window's rows: nothing of this list is ever written back.
    Q_Pendentes.CachedUpdates = true;
    // Binding here covers every open of the query. The handler reads rdgTipoFiltro, which is
    // created further down, so the query must not be opened before that point.
    Q_Pendentes.BeforeOpen = [this](db::Dataset&) { parametros(Q_Pendentes); };
    Q_Pendentes.AfterOpen = [this](db::Dataset&) { Q_PendentesAfterOpen(); };
    Q_Descartados.Name = "Q_Descartados";
    Q_Descartados.SQL.setText(SqlCortes(false));
    Q_Descartados.BeforeOpen = [this](db::Dataset&) { parametros(Q_Descartados); };
    Q_Descartados.AfterOpen = [this](db::Dataset&) {
        Q_Descartados.FieldByName("VALOR_UNITARIO").DisplayFormat = "###,##0.0000";
        Q_Descartados.FieldByName("PESO_CORTE").DisplayFormat = "###,##0.000";
    };
    DS_Pendentes = new ui::TDataSource("DS_Pendentes", this, &Q_Pendentes);
    DS_Descartados = new ui::TDataSource("DS_Descartados", this, &Q_Descartados);

    rdgTipoFiltro = new ui::TRadioGroup(QStringLiteral(""), ClientArea);
    rdgTipoFiltro->setObjectName(QStringLiteral("rdgTipoFiltro"));
    // The position of each caption is the value sent as LISTA_PEDIDOS: 0 for the client's orders,
    // 1 for the current one. Reordering the captions would change the filter.
    rdgTipoFiltro->setItems({QStringLiteral("Todos"), QStringLiteral("Meu Pedido")});
    rdgTipoFiltro->setColumns(2);
    rdgTipoFiltro->setItemIndex(0);
    rdgTipoFiltro->OnClick = [this] { rdgTipoFiltroClick(); };
    ClientLayout->addWidget(rdgTipoFiltro);

    pgCtlListaCortesProdutos = ui::component<ui::TPageControl>(ClientArea, "pgCtlListaCortesProdutos");
    ui::TTabSheet* pendentes = pgCtlListaCortesProdutos->addSheet("tabPendentes", QStringLiteral("Pendentes"));
    ui::TTabSheet* descartados = pgCtlListaCortesProdutos->addSheet("tabDescartados", QStringLiteral("Descartados"));
    auto* vp = new QVBoxLayout(pendentes);
    pnlBotoes = ui::component<ui::TPanel>(pendentes, "pnlBotoes");
    auto* hb = new QHBoxLayout(pnlBotoes);
    btnSelecionarTodos = new ui::TButton(QStringLiteral("Selecionar Todos"), pnlBotoes);
    btnDesmarcarTodos = new ui::TButton(QStringLiteral("Desmarcar Todos"), pnlBotoes);
    btnInverterSelecao = new ui::TButton(QStringLiteral("Inverter Seleção"), pnlBotoes);
    for (ui::TButton* b : {btnSelecionarTodos, btnDesmarcarTodos, btnInverterSelecao}) hb->addWidget(b);
    hb->addStretch(1);
    btnSelecionarTodos->OnClick = [this] { btnSelecionarTodosClick(); };
    btnDesmarcarTodos->OnClick = [this] { btnDesmarcarTodosClick(); };
    btnInverterSelecao->OnClick = [this] { btnInverterSelecaoClick(); };
    vp->addWidget(pnlBotoes);

    grdPendentes = ui::component<ui::DBGrid>(pendentes, "grdPendentes");
    const int corte = grdPendentes->addBand(QStringLiteral("Corte"));
    const int estoque = grdPendentes->addBand(QStringLiteral("Estoque Diponível"));
    ui::TColumn& flag = grdPendentes->addColumn("FLAG", QStringLiteral("..."), 30);
    flag.CheckBox = true;
    grdPendentes->addColumn("CODIGO_PRODUTO", QStringLiteral("Código"), 60);
    grdPendentes->addColumn("DESCRICAO_PRODUTO", QStringLiteral("Descrição"), 200);
    grdPendentes->addColumn("NUMERO_PEDIDO", QStringLiteral("Pedido"), 70);
    struct Col { const char* campo; const char* titulo; int banda; ui::FooterKind rodape; };
    const Col cols[] = {{"QTDE_CORTE", "Qtde", corte, ui::FooterKind::Sum},
                        {"PESO_CORTE", "KG", corte, ui::FooterKind::Sum},
                        {"CODIGO_UNIDADE_MEDIDO", "Unid.", -1, ui::FooterKind::None},
                        {"VALOR_UNITARIO", "Vlr. Unit.", -1, ui::FooterKind::None},
                        {"VALOR_TOTAL_ITEM", "Vlr. Total Item", -1, ui::FooterKind::None},
                        {"DISPONIVEL_CAIXA", "Qtde", estoque, ui::FooterKind::Sum},
                        {"DISPONIVEL_PESO", "KG", estoque, ui::FooterKind::Sum},
                        {"DATA_CORTE", "Data Corte", -1, ui::FooterKind::None},
                        {"USUARIO_CORTE", "Usuário Corte", -1, ui::FooterKind::None},
                        {"JUSTIFICATIVA_CORTE", "Justificativa Corte", -1, ui::FooterKind::None}};
    for (const Col& c : cols) {
        ui::TColumn& col = grdPendentes->addColumn(c.campo, QString::fromUtf8(c.titulo), 80);
        col.Band = c.banda;
        col.Footer = c.rodape;
    }
    grdPendentes->OnCheckClick = [this](int row, const ui::TColumn&, bool marcado) { Marca(row, marcado); };
    grdPendentes->setDataSource(DS_Pendentes);
    vp->addWidget(grdPendentes, 1);

    auto* vd = new QVBoxLayout(descartados);
    grdDescartados = ui::component<ui::DBGrid>(descartados, "grdDescartados");
    const int corteD = grdDescartados->addBand(QStringLiteral("Corte"));
    grdDescartados->addColumn("CODIGO_PRODUTO", QStringLiteral("Código"), 60);
    grdDescartados->addColumn("DESCRICAO_PRODUTO", QStringLiteral("Descrição"), 200);
    grdDescartados->addColumn("NUMERO_PEDIDO", QStringLiteral("Pedido"), 70);
    for (const char* campo : {"QTDE_CORTE", "PESO_CORTE"}) {
        ui::TColumn& col = grdDescartados->addColumn(campo, std::string(campo) == "QTDE_CORTE" ? QStringLiteral("Qtde")
                                                                                                : QStringLiteral("KG"), 80);
        col.Band = corteD;
        col.Footer = ui::FooterKind::Sum;
    }
    grdDescartados->addColumn("CODIGO_UNIDADE_MEDIDO", QStringLiteral("Unid."), 50);
    grdDescartados->addColumn("VALOR_UNITARIO", QStringLiteral("Vlr. Unit."), 80);
    grdDescartados->addColumn("DATA_DESCARTE", QStringLiteral("Data Descarte"), 110);
    grdDescartados->addColumn("USUARIO_DESCARTE", QStringLiteral("Usuário Descarte"), 110);
    grdDescartados->setDataSource(DS_Descartados);
    vd->addWidget(grdDescartados, 1);
    ClientLayout->addWidget(pgCtlListaCortesProdutos, 1);
    resize(1000, 480);
}

TF_DigitacaoPedidoListaCortesProdutos::~TF_DigitacaoPedidoListaCortesProdutos() {
    // Both queries are members and are destroyed ahead of the base window, so the grids are
    // detached while the queries still exist.
    grdPendentes->setDataSource(nullptr);
    grdDescartados->setDataSource(nullptr);
}

double TF_DigitacaoPedidoListaCortesProdutos::pedido() const {
    if (SequencialPedido != 0) return SequencialPedido;
    if (F_DigitacaoPedido && F_DigitacaoPedido->MainTable.Active() && !F_DigitacaoPedido->MainTable.IsEmpty())
        return F_DigitacaoPedido->MainTable.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
    return 0;
}

double TF_DigitacaoPedidoListaCortesProdutos::cliente() const {
    // A result of 0 also turns the client filter of the lists off, since the SQL reads 0 as any
    // client.
    if (CodigoCliente != 0) return CodigoCliente;
    if (F_DigitacaoPedido && F_DigitacaoPedido->MainTable.Active() && !F_DigitacaoPedido->MainTable.IsEmpty())
        return F_DigitacaoPedido->MainTable.FieldByName("CODIGO_CLIENTE").AsFloat();
    return 0;
}

void TF_DigitacaoPedidoListaCortesProdutos::parametros(db::Query& q) {
    q.ParamByName("CODIGO_CLIENTE").AsFloat(cliente());
    q.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(pedido());
    q.ParamByName("LISTA_PEDIDOS").AsInteger(rdgTipoFiltro->ItemIndex());
}

void TF_DigitacaoPedidoListaCortesProdutos::abreListas() {
    // Reopening runs BeforeOpen again and so picks up the current filter. Ticks not yet acted on
    // are lost, because FLAG comes back as 0.
    Q_Pendentes.Close();
    Q_Pendentes.Open();
    Q_Descartados.Close();
    Q_Descartados.Open();
}

void TF_DigitacaoPedidoListaCortesProdutos::FormShow() {
    pgCtlListaCortesProdutos->setCurrentIndex(0);
    abreListas();
}

void TF_DigitacaoPedidoListaCortesProdutos::Q_PendentesAfterOpen() {
    Q_Pendentes.FieldByName("VALOR_UNITARIO").DisplayFormat = "###,##0.0000";
    Q_Pendentes.FieldByName("VALOR_TOTAL_ITEM").DisplayFormat = "###,##0.00";
    Q_Pendentes.FieldByName("PESO_CORTE").DisplayFormat = "###,##0.000";
    Q_Pendentes.FieldByName("DISPONIVEL_PESO").DisplayFormat = "###,##0.000";
    // The click handlers of both actions test these button states, so an empty list blocks
    // discarding and recovery as well as the marking panel.
    const bool linhas = !Q_Pendentes.IsEmpty();
    btnRecuperar->setEnabled(linhas);
    btnDescartar->setEnabled(linhas);
    pnlBotoes->setEnabled(linhas);
}

void TF_DigitacaoPedidoListaCortesProdutos::rdgTipoFiltroClick() { abreListas(); }

void TF_DigitacaoPedidoListaCortesProdutos::Marca(int row, bool marcado) {
    Q_Pendentes.setRecNo(row + 1);
    if (Q_Pendentes.FieldByName("FLAG").AsInteger() == (marcado ? 1 : 0)) return;
    Q_Pendentes.Edit();
    Q_Pendentes.FieldByName("FLAG").AsInteger(marcado ? 1 : 0);
    Q_Pendentes.Post();
}

// A modo of 1 marks the rows, 0 clears them and -1 inverts each one.
void TF_DigitacaoPedidoListaCortesProdutos::marcaTodos(int modo) {
    if (!Q_Pendentes.Active() || Q_Pendentes.IsEmpty()) return;
    const int onde = Q_Pendentes.RecNo();
    // The loop runs up to fetchedCount, so the remaining rows are fetched first; otherwise those
    // not yet read would keep their old mark.
    Q_Pendentes.fetchAll();
    for (int r = 0; r < Q_Pendentes.fetchedCount(); ++r) {
        Q_Pendentes.setRecNo(r + 1);
        const bool marcado = Q_Pendentes.FieldByName("FLAG").AsInteger() == 1;
        Marca(r, modo < 0 ? !marcado : modo == 1);
    }
    // Marca moves the current record, so the user's position is put back at the end.
    Q_Pendentes.setRecNo(onde);
}

void TF_DigitacaoPedidoListaCortesProdutos::btnSelecionarTodosClick() { marcaTodos(1); }
void TF_DigitacaoPedidoListaCortesProdutos::btnDesmarcarTodosClick() { marcaTodos(0); }
void TF_DigitacaoPedidoListaCortesProdutos::btnInverterSelecaoClick() { marcaTodos(-1); }

void TF_DigitacaoPedidoListaCortesProdutos::btnDescartarClick() {
    if (!btnDescartar->isEnabled()) return;
    // Removes what an earlier run left under the key, including one that ended with a "no" to the
    // question below, so that old items are not discarded along with the new ones.
    U_MERIX::LimpaClausulaIn(kChaveCortes);
    const int onde = Q_Pendentes.RecNo();
    int selecionados = 0;
    for (Q_Pendentes.First(); !Q_Pendentes.Eof(); Q_Pendentes.Next()) {
        if (Q_Pendentes.FieldByName("FLAG").AsInteger() != 1) continue;
        U_MERIX::InsereClausulaIn(kChaveCortes, Q_Pendentes.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsVariant());
        ++selecionados;
    }
    Q_Pendentes.setRecNo(onde);
    if (selecionados == 0) {
        Aviso("Não há itens selecionados para realizar o descarte!");
        return;
    }
    if (ui::Messages::MessageDlg("Os itens selecionados serão descartados e não aparecerão mais como corte a ser "
                                 "resgatado. Confirma Operação?",
                                 ui::MsgDlgType::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    db::Query q("Data_Base");
    // Date and user come from the database session, and both must be filled for the item to appear
    // in the discarded list. The block commits by itself, so the discard stands once it has run.
    q.SQL.setText(
        "BEGIN\n"
        "  UPDATE MERIX_VEN.ITEM_PEDIDO SET DATA_DESCARTE = SYSDATE, USUARIO_DESCARTE = USER\n"
        "   WHERE SEQUENCIAL_ITEM_PEDIDO IN (SELECT NUMERO FROM MERIX.CLAUSULA_IN WHERE CHAVE = 19);\n"
        "  COMMIT;\n"
        "END;");
    q.ExecSQL();
    abreListas();
}

void TF_DigitacaoPedidoListaCortesProdutos::verificaCredito(double pendente) {
    TF_DigitacaoPedidoDetalhe* detalhe = F_DigitacaoPedidoDetalhe;
    // The limits are calculated by the order detail window; when it does not exist, no limit is
    // checked.
    if (!detalhe) return;
    // Each refusal ends in Abort, which must not return, or the recovery in btnRecuperarClick
    // would go on. At that point no order item has been changed yet.
    auto recusa = [](const char* texto) {
        ui::Messages::MessageBox(texto, ".:: Advertência ::.", ui::MB_ICONWARNING | ui::MB_OK);
        ui::Abort();
    };
    if (detalhe->UltrapassouLimiteCredito(pendente, true))
        recusa("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !");
    const std::string tipo = U_MERIX::BuscaCampo("MERIX_FIN.CLIENTE", "TIPO_LIMITE_PEDIDO", "CODIGO_CLIENTE", "",
                                                 db::Value(cliente()))
                                 .asString();
    // Clients of type 'D' are measured per day; any other value, an empty one included, is
    // measured per order. The credit limit above applies to both.
    if (tipo != "D" && detalhe->UltrapassouLimitePedido(pendente))
        recusa("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !");
    if (tipo == "D" && detalhe->UltrapassouLimiteDia(pendente))
        recusa("Valor do Pedido Ultrapassou o limite por Dia do Cliente !");
}

void TF_DigitacaoPedidoListaCortesProdutos::btnRecuperarClick() {
    if (!btnRecuperar->isEnabled()) return;
    U_MERIX::LimpaClausulaIn(kChaveCortes);
    int selecionados = 0;
    double valorPendente = 0;
    const int onde = Q_Pendentes.RecNo();
    for (Q_Pendentes.First(); !Q_Pendentes.Eof(); Q_Pendentes.Next()) {
        if (Q_Pendentes.FieldByName("FLAG").AsInteger() != 1) continue;
        ++selecionados;
        const double caixa = Q_Pendentes.FieldByName("DISPONIVEL_CAIXA").AsFloat();
        const double peso = Q_Pendentes.FieldByName("DISPONIVEL_PESO").AsFloat();
        // Such a row counts as selected but is not handed over, and its value stays out of the
        // credit check. Both balances must be above zero, whichever unit the item uses.
        if (caixa <= 0 || peso <= 0) continue;
        U_MERIX::InsereClausulaIn(kChaveCortes, Q_Pendentes.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsVariant());
        valorPendente += Q_Pendentes.FieldByName("VALOR_TOTAL_ITEM").AsFloat();
    }
    Q_Pendentes.setRecNo(onde);
    verificaCredito(valorPendente);
    if (selecionados == 0) {
        Aviso("Não há itens selecionados para recuperar!");
        return;
    }
    recuperaCortes();
    Q_Pendentes.Close();
    Q_Pendentes.Open();
    Close();
}

void TF_DigitacaoPedidoListaCortesProdutos::recuperaCortes() {
    const double destino = pedido();
    // The recovery is one transaction: it commits whole or leaves nothing.
    fw::EmTransacao([&] {
        db::Query origens("Data_Base");
        // Pending quantities and stock are read again here instead of being taken from the list,
        // which may be out of date. The stock is that of the destination order's company, even for
        // cuts from other orders. Sorting by item gives the lowest item number first claim on
        // scarce stock.
        origens.SQL.setText(
            "SELECT /*PRG #8959*/ IT.SEQUENCIAL_ITEM_PEDIDO, IT.SEQUENCIAL_PRODUTO, IT.TIPO_UNIDADE_MEDIDA,"
            " IT.VALOR_UNITARIO, IT.MODO_EMBARQUE, IT.VALOR_UNITARIO_TABELA,"
            " NVL(IT.QUANTIDADE_CORTE, 0) - NVL(IT.QUANTIDADE_RESGATADA, 0) PENDENTE, " +
            SqlSaldo("QTDE_DISPONIVEL_PRODUCAO") + " DISPONIVEL_CAIXA, " + SqlSaldo("PESO_DISPONIVEL_PRODUCAO") +
            " DISPONIVEL_PESO FROM MERIX_VEN.ITEM_PEDIDO IT, MERIX_VEN.PRODUTO PR," + kEmpresaDoPedido +
            " WHERE PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO"
            " AND IT.SEQUENCIAL_ITEM_PEDIDO IN (SELECT NUMERO FROM MERIX.CLAUSULA_IN WHERE CHAVE = 19)"
            " ORDER BY IT.SEQUENCIAL_ITEM_PEDIDO");
        origens.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(destino);
        origens.Open();
        // What each product's stock still covers as the cuts take it: boxes and kilograms.
        std::map<double, std::pair<double, double>> saldo;
        for (; !origens.Eof(); origens.Next()) {
            const double produto = origens.FieldByName("SEQUENCIAL_PRODUTO").AsFloat();
            const std::string unidade = origens.FieldByName("TIPO_UNIDADE_MEDIDA").AsString();
            // The first cut of a product stores its balances and later ones find what is left.
            // With 10 boxes in stock and cuts of 6 and 7, the first takes 6, the second gets
            // min(7, 4) = 4, and 3 stay pending.
            auto [it, novo] = saldo.try_emplace(produto, origens.FieldByName("DISPONIVEL_CAIXA").AsFloat(),
                                                origens.FieldByName("DISPONIVEL_PESO").AsFloat());
            // This is a reference, so the subtraction below changes the balance kept in the map.
            // 'P' items draw on kilograms and the rest on boxes.
            double& disponivel = unidade == "P" ? it->second.second : it->second.first;
            const double recuperado = std::min(origens.FieldByName("PENDENTE").AsFloat(), disponivel);
            // With no stock left, nothing is written and the cut stays pending.
            if (recuperado <= 0) continue;
            disponivel -= recuperado;

            db::Query alvo("Data_Base");
            // MIN returns one row even without a match, holding null, hence the IsNull test rather
            // than a test for no rows. The query runs again for each cut, so a second cut of the
            // same product and unit joins the item inserted for the first. For a cut that belongs
            // to the destination order, the target may be the cut item itself.
            alvo.SQL.setText(
                "SELECT MIN(SEQUENCIAL_ITEM_PEDIDO) FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO"
                " AND SEQUENCIAL_PRODUTO = :PRODUTO AND TIPO_UNIDADE_MEDIDA = :UNIDADE");
            alvo.ParamByName("PEDIDO").AsFloat(destino);
            alvo.ParamByName("PRODUTO").AsFloat(produto);
            alvo.ParamByName("UNIDADE").AsString(unidade);
            alvo.Open();
            db::Query grava("Data_Base");
            if (!alvo.Fields(0).IsNull()) {
                // Right-hand sides in an UPDATE see the row as it was, so the CASE has to repeat
                // the sum. An item at 0 that receives 5 ends with quantity 5 and EXPEDIDO 0. Its
                // price is left as it is.
                grava.SQL.setText(
                    "UPDATE MERIX_VEN.ITEM_PEDIDO SET QUANTIDADE = NVL(QUANTIDADE, 0) + :RECUPERADO,"
                    " EXPEDIDO = CASE WHEN NVL(QUANTIDADE, 0) + :RECUPERADO = 0 THEN 1 ELSE 0 END"
                    " WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM");
                grava.ParamByName("ITEM").AsFloat(alvo.Fields(0).AsFloat());
            } else {
                // The new item takes its prices, shipping mode and unit from the cut item.
                // QUANTIDADE_ORIGINAL starts as the recovered amount, not as the quantity the
                // source item had.
                grava.SQL.setText(
                    "INSERT INTO MERIX_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, SEQUENCIAL_PEDIDO,"
                    " QUANTIDADE, QUANTIDADE_ORIGINAL, VALOR_UNITARIO, MODO_EMBARQUE, VALOR_UNITARIO_TABELA,"
                    " TIPO_UNIDADE_MEDIDA) SELECT MERIX_VEN.SQ_ITEM_PEDIDO.NEXTVAL, :PRODUTO, :PEDIDO, :RECUPERADO,"
                    " :RECUPERADO, VALOR_UNITARIO, MODO_EMBARQUE, VALOR_UNITARIO_TABELA, TIPO_UNIDADE_MEDIDA"
                    " FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM");
                grava.ParamByName("PRODUTO").AsFloat(produto);
                grava.ParamByName("PEDIDO").AsFloat(destino);
                grava.ParamByName("ITEM").AsFloat(origens.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat());
            }
            grava.ParamByName("RECUPERADO").AsFloat(recuperado);
            grava.ExecSQL();
            db::Query resgate("Data_Base");
            // The pending cut is QUANTIDADE_CORTE minus this field, and QUANTIDADE_CORTE itself
            // stays unchanged. After recovering 4 of 10 the item is listed with 6; once all 10 are
            // recovered it drops off the list.
            resgate.SQL.setText(pedido::BlocoModoReplicacao(
                "/*PRG #8959*/", "",
                "  UPDATE MERIX_VEN.ITEM_PEDIDO SET QUANTIDADE_RESGATADA = NVL(QUANTIDADE_RESGATADA, 0) + :RECUPERADO\n"
                "   WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM;\n",
                false));
            resgate.ParamByName("RECUPERADO").AsFloat(recuperado);
            resgate.ParamByName("ITEM").AsFloat(origens.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat());
            resgate.ExecSQL();
        }
    });
}
