// The order detail window's store distribution: the switch, the distribution rows of the order's
// items (one per item, store n in column n on every row), the grid with one column per chosen
// store, the check of each cell against the item quantity, and the choice of the stores.
#include <QApplication>

#include "framework/PaginasSobDemanda.h"
#include "framework/U_MERIX.h"
#include "framework/Transacao.h"
#include "orderpatch/orders/Pedido.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "orderpatch/orders/dialogs/U_DigitacaoPedidoDetalhesRedeLojas.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"
#include "ui_U_DigitacaoPedidoDetalheDistribuicaoRede.h"

namespace {

// Keeps, for each order item, one row that spreads its quantity over up to 50 stores, and shows it
// in a grid. ligaDistribuicao sets up the queries and events once; opening the tab runs
// MontaGradeDistribuicaoRede, which has PreparaDistribuicaoRede complete the stored rows, then
// reloads them and shows the columns that have a store. A typed cell is checked on its own, the
// whole row again before posting, and the posted row is then applied to the database. Leaving the
// grid posts a pending row, so an edit follows the same path without an explicit save.
const char* const kTotalExcedido =
    "Operação não permitida! A quantidade total distribuída não pode ultrapassar a quantidade do pedido. Por favor "
    "verifique.";

std::string n(int i) { return std::to_string(i); }

// Builds the select from numbered columns, since the table holds the stores side by side. The left
// join also returns items that have no distribution row yet.
std::string sqlItemDistribuicaoRede() {
    std::string colunas, total;
    for (int i = 1; i <= 50; ++i) {
        colunas += " D.CODIGO_CLIENTE_" + n(i) + ", D.QUANTIDADE_" + n(i) + ",";
        colunas += " (SELECT C.NOME_FANTAZIA FROM MERIX_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = D.CODIGO_CLIENTE_" + n(i) +
                   ") NOME_FANTASIA_" + n(i) + ",";
        // The company name is selected for the first 15 stores; a field RAZAO_SOCIAL_16 does not
        // exist in the result.
        if (i <= 15)
            colunas += " (SELECT C.RAZAO_SOCIAL FROM MERIX_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = D.CODIGO_CLIENTE_" + n(i) +
                       ") RAZAO_SOCIAL_" + n(i) + ",";
        // NVL is needed on every term, because one null quantity would make the whole sum null.
        total += std::string(i > 1 ? " + " : "") + "NVL(D.QUANTIDADE_" + n(i) + ", 0)";
    }
    // The weight of one unit: the average stock weight, or the product's net weight when that is
    // null or zero, or 0. An average of 0 and a net weight of 2.5 give 2.5.
    const std::string pesoUnidade = "NVL(NULLIF(IT.PESO_MEDIO_ESTOQUE, 0), NVL(PR.PESO_LIQUIDO, 0))";
    // Weight and count are derived from each other by unit type while the item is not shipped.
    // With a unit weight of 2.5, a 'U' item of 4 weighs 10, and a 'P' item of 25 counts as 10
    // units. A 'P' item that comes to less than one unit, or has no unit weight, counts as 1.
    // Shipped items use the shipped figures where these are not zero.
    return "SELECT D.ID_PEDIDO_DISTRIBUICAO_REDE," + colunas + " " + total +
           " TOTAL_DISTRIBUIDO,"
           " PR.CODIGO_PRODUTO, PR.DESCRICAO, IT.QUANTIDADE, IT.SEQUENCIAL_ITEM_PEDIDO,"
           " CASE WHEN IT.EXPEDIDO = 1 THEN NVL(NULLIF(NVL(IT.QUANTIDADE_PESO, 0), 0), IT.QUANTIDADE)"
           " WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN IT.QUANTIDADE * " + pesoUnidade +
           " ELSE NVL(IT.QUANTIDADE, 0) END PESO_ITEM,"
           " CASE WHEN IT.EXPEDIDO = 1 THEN NVL(NULLIF(IT.QUANTIDADE_EXPEDIDO, 0), IT.QUANTIDADE)"
           " WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(IT.QUANTIDADE, 1)"
           " WHEN " + pesoUnidade + " > 0 AND IT.QUANTIDADE / " + pesoUnidade + " >= 1 THEN IT.QUANTIDADE / " + pesoUnidade +
           " ELSE 1 END QUANTIDADE_ITEM,"
           " CASE IT.TIPO_UNIDADE_MEDIDA WHEN 'U' THEN 'UN' WHEN 'P' THEN 'KG' END TIPO_UNIDADE_MEDIDA"
           " FROM MERIX_VEN.ITEM_PEDIDO IT JOIN MERIX_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO"
           " LEFT JOIN MERIX_VEN.PEDIDO_DISTRIBUICAO_REDE D ON D.SEQUENCIAL_ITEM_PEDIDO = IT.SEQUENCIAL_ITEM_PEDIDO"
           " WHERE IT.SEQUENCIAL_PEDIDO = :sequencial_pedido ORDER BY IT.SEQUENCIAL_ITEM_PEDIDO";
}

// An empty cell counts as 0, so callers can add up the columns without testing each one.
double quantidade(db::Query& q, int coluna) {
    db::Field& f = q.FieldByName("QUANTIDADE_" + n(coluna));
    return f.IsNull() ? 0 : f.AsFloat();
}

// The row's total as stored, before the changes of the edit.
double totalGravado(db::Query& q) {
    double total = 0;
    for (int i = 1; i <= 50; ++i) {
        // OldValue gives the value from before the edit, which is what lets the checks tell a
        // lowered total from a raised one.
        const db::Value v = q.FieldByName("QUANTIDADE_" + n(i)).OldValue();
        total += v.isNull() ? 0 : v.asFloat();
    }
    return total;
}

}  // namespace

void TF_DigitacaoPedidoDetalhe::ligaDistribuicao() {
    db::Query& q = Q_ItemDistribuicaoRede;
    q.SQL.setText(sqlItemDistribuicaoRede());
    // Post leaves the change in the cache; the ApplyUpdates in AfterPost then sends it through
    // ModifySQL. Without that call an edited row would stay in memory.
    q.CachedUpdates = true;
    std::string sets;
    for (int i = 1; i <= 50; ++i) sets += std::string(i > 1 ? ", " : "") + "QUANTIDADE_" + n(i) + " = :QUANTIDADE_" + n(i);
    // Just the quantities are written back. The stores are written by PreparaDistribuicaoRede, and
    // the totals and product data are calculated or joined. The OLD_ parameter finds the row by
    // its key as it was read.
    UPD_ItemDistribuicaoRede.ModifySQL.setText("UPDATE MERIX_VEN.PEDIDO_DISTRIBUICAO_REDE SET " + sets +
                                               " WHERE ID_PEDIDO_DISTRIBUICAO_REDE = :OLD_ID_PEDIDO_DISTRIBUICAO_REDE");
    q.UpdateObject = &UPD_ItemDistribuicaoRede;
    // Formats and validators are put on the fields at each opening of the query. The column number
    // is captured by value, so each validator keeps its own.
    q.AfterOpen = [this](db::Dataset&) {
        db::Query& d = Q_ItemDistribuicaoRede;
        for (const char* f : {"TOTAL_DISTRIBUIDO", "PESO_ITEM"}) d.FieldByName(f).DisplayFormat = "###,###0.000";
        d.FieldByName("QUANTIDADE_ITEM").DisplayFormat = "###,##0.#";
        for (int i = 1; i <= 50; ++i)
            d.FieldByName("QUANTIDADE_" + n(i)).OnValidate = [this, i](db::Field& f) {
                cxGridDistribuicaoRedeQuantidadeValidate(i, f.AsVariant());
            };
    };
    q.BeforePost = [this](db::Dataset&) { Q_ItemDistribuicaoRedeBeforePost(); };
    q.AfterPost = [this](db::Dataset&) { Q_ItemDistribuicaoRede.ApplyUpdates(); };
    Q_LocalizaColuna.Name = "Q_LocalizaColuna";
    Q_LocalizaColuna.SQL.setText(pedido::SqlLocalizaColuna());
    // The switch sits with the item buttons on the product tab (see the window's layout), where
    // it is reachable while the distribution tab is hidden.
    ckbDistribuicaoRede->OnClick = [this] { ckbDistribuicaoRedeClick(); };
    // Leaving the grid posts the row in edit.
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* agora) {
        // The null test on gridDistribuicaoRede matters because focus also changes before the page
        // has been made.
        auto dentro = [this](QWidget* w) {
            return w && gridDistribuicaoRede && (w == gridDistribuicaoRede || gridDistribuicaoRede->isAncestorOf(w));
        };
        // Moving between the grid and its cell editors stays inside and posts nothing. A null new
        // widget, as when the application loses focus, counts as outside and posts the row.
        if (dentro(antes) && !dentro(agora)) {
            try {
                cxGridDistribuicaoRedeExit();
            } catch (const std::exception&) {
                // The refusal was shown; the row stays in edit.
            }
        }
    });
    // The earlier handler is copied into the new one and runs first, so what was already attached
    // to the page change keeps working.
    PageControl1->OnChange = [this, anterior = PageControl1->OnChange] {
        if (anterior) anterior();
        // The grid is rebuilt on each visit, which picks up items and stores changed since the
        // last one.
        if (PageControl1->ActivePage() == tabDistribuicaoRede) MontaGradeDistribuicaoRede();
    };
}

void TF_DigitacaoPedidoDetalhe::CriaDistribuicaoRede() {
    Ui::TF_DigitacaoPedidoDetalhe_DistribuicaoRede tela;
    tela.setupUi(tabDistribuicaoRede);
    btnDestinos = tela.btnDestinos;
    gridDistribuicaoRede = tela.gridDistribuicaoRede;
    btnDestinos->OnClick = [this] { btnDestinosClick(); };
    // The grid: the product band fixed, then one column per chosen store.
    ui::DBGrid* g = gridDistribuicaoRede;
    g->ReadOnly = false;
    // The order of the two bands matters: MontaGradeDistribuicaoRede finds the store columns by
    // band number 1, the second one.
    const int produto = g->addBand(QString());
    const int distribuicao = g->addBand(QStringLiteral("Distribuição"), false);
    auto fixa = [&](const char* campo, const QString& titulo, int largura) {
        ui::TColumn& c = g->addColumn(campo, titulo, largura);
        c.ReadOnly = true;
        c.Band = produto;
    };
    fixa("CODIGO_PRODUTO", QStringLiteral("Produto"), 60);
    fixa("DESCRICAO", QStringLiteral("Descrição"), 200);
    fixa("QUANTIDADE_ITEM", QStringLiteral("Qtde"), 60);
    fixa("PESO_ITEM", QStringLiteral("Peso"), 70);
    fixa("TIPO_UNIDADE_MEDIDA", QStringLiteral("Und."), 40);
    fixa("TOTAL_DISTRIBUIDO", QStringLiteral("Total   Distribuido"), 101);
    for (int i = 1; i <= 50; ++i) {
        ui::TColumn& c = g->addColumn("QUANTIDADE_" + n(i), QString(), 100);
        c.Band = distribuicao;
        // All 50 columns are made once and start hidden; MontaGradeDistribuicaoRede shows and
        // titles those in use.
        c.Visible = false;
        c.DisplayFormat = "###,##0.000";
        // A negative value leaves the column's own setting alone, 0 makes it read-only and a
        // positive value makes it editable.
        if (distribuicaoEditavel >= 0) c.ReadOnly = distribuicaoEditavel == 0;
    }
    g->columnsChanged();
    g->setDataSource(DS_ItemDistribuicaoRede);
}

void TF_DigitacaoPedidoDetalhe::ckbDistribuicaoRedeClick() {
    if (!ckbDistribuicaoRede->isEnabled()) return;
    db::Query& m = H();
    const bool marcado = ckbDistribuicaoRede->isChecked();
    // The header field follows the switch just while the order is being edited; otherwise the
    // click affects the tab and the query alone.
    if (editando()) m.FieldByName("DISTRIBUICAO_REDE").AsInteger(marcado ? 1 : 0);
    // Closed in both cases: the query must take the order's key before it is opened again, and an
    // unchecked switch leaves it closed. The stored distribution rows are not deleted.
    Q_ItemDistribuicaoRede.Close();
    if (marcado) {
        tabDistribuicaoRede->setTabVisible(true);
        Q_ItemDistribuicaoRede.ParamByName("sequencial_pedido").AsFloat(m.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
        Q_ItemDistribuicaoRede.Open();
    } else {
        tabDistribuicaoRede->setTabVisible(false);
    }
}

void TF_DigitacaoPedidoDetalhe::PreparaDistribuicaoRede() {
    db::Query& m = H();
    const double pedido = m.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
    // The missing rows and the spreading of each column's store are one transaction, committed
    // together whatever the order's state.
    fw::EmTransacao([&] {
        db::Query ins("Data_Base");
        // NOT EXISTS makes this repeatable: an order with three items, two of them already with a
        // row, gets one new row, and a second run adds none.
        ins.SQL.setText(
            "INSERT INTO MERIX_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO)"
            " SELECT MERIX_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, IT.SEQUENCIAL_ITEM_PEDIDO FROM MERIX_VEN.ITEM_PEDIDO IT"
            " WHERE IT.SEQUENCIAL_PEDIDO = :P AND NOT EXISTS (SELECT 1 FROM MERIX_VEN.PEDIDO_DISTRIBUICAO_REDE D"
            " WHERE D.SEQUENCIAL_ITEM_PEDIDO = IT.SEQUENCIAL_ITEM_PEDIDO)");
        ins.ParamByName("P").AsFloat(pedido);
        ins.ExecSQL();
        Q_LocalizaColuna.Close();
        Q_LocalizaColuna.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(pedido);
        Q_LocalizaColuna.Open();
        // An order in situation "C" still gets its missing rows, but its stores are not written
        // again.
        if (m.FieldByName("SITUACAO").AsString() != "C") {
            for (; !Q_LocalizaColuna.Eof(); Q_LocalizaColuna.Next()) {
                const int coluna = Q_LocalizaColuna.FieldByName("COLUNA").AsInteger();
                db::Query up("Data_Base");
                // A column name cannot be a bound parameter, so it is built into the text while
                // the values are bound. COLUNA 3 with client 120 writes 120 into the third store
                // column of every item's row, including rows just inserted.
                up.SQL.setText("UPDATE MERIX_VEN.PEDIDO_DISTRIBUICAO_REDE SET " + pedido::ColunaLojaDistribuicao(coluna) +
                               " = :LOJA WHERE SEQUENCIAL_ITEM_PEDIDO IN"
                               " (SELECT SEQUENCIAL_ITEM_PEDIDO FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P)");
                up.ParamByName("LOJA").AsFloat(Q_LocalizaColuna.FieldByName("CODIGO_CLIENTE").AsFloat());
                up.ParamByName("P").AsFloat(pedido);
                up.ExecSQL();
            }
        }
        Q_LocalizaColuna.Close();
    });
}

void TF_DigitacaoPedidoDetalhe::MontaGradeDistribuicaoRede() {
    // This comes first because the grid used below is created with the page.
    Paginas->Garante(tabDistribuicaoRede);
    // The rows must be completed before the query is opened again; otherwise an item without a row
    // would come back with a null key and no stores.
    PreparaDistribuicaoRede();
    db::Query& d = Q_ItemDistribuicaoRede;
    d.Close();
    d.ParamByName("sequencial_pedido").AsFloat(H().FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    d.Open();
    ui::DBGrid* g = gridDistribuicaoRede;
    auto& colunas = g->Columns();
    int lojas = 0;
    for (auto& c : colunas) {
        if (c.Band != 1) continue;
        c.Visible = false;
        if (d.Active() && !d.IsEmpty()) {
            // The number is taken from the field name, so QUANTIDADE_12 leads to
            // CODIGO_CLIENTE_12. Reading the first row is enough, since a store has the same
            // column on every row.
            const std::string sufixo = c.FieldName.substr(std::string("QUANTIDADE_").size());
            db::Field& loja = d.FieldByName("CODIGO_CLIENTE_" + sufixo);
            if (!loja.IsNull()) {
                // The name is cut to 11 characters and goes on a second title line, below the
                // store's code.
                const QString nome = QString::fromStdString(d.FieldByName("NOME_FANTASIA_" + sufixo).AsString()).left(11);
                c.Title = QString::fromStdString(loja.AsString()) + QChar(13) + nome;
                c.Visible = true;
                ++lojas;
            }
        }
    }
    // With no store chosen the whole band is hidden. The width kept next is 80 per store: three
    // stores give 240.
    g->Bands()[1].Visible = lojas > 0;
    larguraBandaDistribuicao = lojas * 80;
    g->columnsChanged();
}

void TF_DigitacaoPedidoDetalhe::btnDestinosClick() {
    // Pending changes are saved before the dialog opens, and the header is then put back in edit
    // so the user can go on where they were.
    if (editando()) {
        Grava();
        editaCabecalho();
    }
    // Rebuilds the grid however the dialog ends. The exception is caught here because one leaving
    // a destructor would end the program.
    struct Depois {
        TF_DigitacaoPedidoDetalhe* d;
        ~Depois() {
            delete F_DigitacaoPedidoDetalhesRedeLojas;
            F_DigitacaoPedidoDetalhesRedeLojas = nullptr;
            try {
                d->MontaGradeDistribuicaoRede();
            } catch (const std::exception&) {
            }
        }
    } depois{this};
    F_DigitacaoPedidoDetalhesRedeLojas = new TF_DigitacaoPedidoDetalhesRedeLojas(this);
    F_DigitacaoPedidoDetalhesRedeLojas->SequencialPedido = H().FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
    F_DigitacaoPedidoDetalhesRedeLojas->ShowModal();
}

// Adds up the row as it would be with the new value in place of the given column. With 2 and 3
// stored, a 5 typed in column 2 gives 7. Without an open row the result is 0.
double TF_DigitacaoPedidoDetalhe::calculaTotalDistribuido(const db::Value& novoValor, int coluna) {
    db::Query& d = Q_ItemDistribuicaoRede;
    if (!d.Active() || d.IsEmpty()) return 0;
    double novo = 0;
    // A cleared cell may arrive as null or as an empty string; both count as 0, and the string is
    // kept away from the number conversion.
    if (!novoValor.isNull() && !(novoValor.isString() && novoValor.asString().empty())) novo = novoValor.asFloat();
    double total = 0;
    for (int i = 1; i <= 50; ++i) total += i == coluna ? novo : quantidade(d, i);
    return total;
}

// Refuses a cell by throwing, so the value is rejected before it reaches the row. For an item of
// 10 whose row holds 12, a change to 11 passes, while one that leaves 12 or more is refused.
void TF_DigitacaoPedidoDetalhe::cxGridDistribuicaoRedeQuantidadeValidate(int coluna, const db::Value& valor) {
    db::Query& d = Q_ItemDistribuicaoRede;
    const double total = calculaTotalDistribuido(valor, coluna);
    // A row already above a lowered item quantity still takes a change that lowers its total.
    if (total > d.FieldByName("QUANTIDADE").AsFloat() && total >= totalGravado(d)) throw std::runtime_error(kTotalExcedido);
}

void TF_DigitacaoPedidoDetalhe::Q_ItemDistribuicaoRedeBeforePost() {
    db::Query& d = Q_ItemDistribuicaoRede;
    double soma = 0;
    for (int i = 1; i <= 50; ++i) soma += quantidade(d, i);
    // The same rule as for a single cell, applied to the row as it is about to be posted. Abort
    // stops the post, so AfterPost does not run and nothing is sent.
    if (d.FieldByName("QUANTIDADE").AsFloat() < soma && soma >= totalGravado(d)) {
        ui::Messages::MessageDlg(kTotalExcedido, ui::MsgDlgType::mtError, ui::mbOK);
        ui::Abort();
    }
    // The total came calculated from the select, so it is renewed here for the grid to agree with
    // the new quantities.
    d.FieldByName("TOTAL_DISTRIBUIDO").AsFloat(soma);
}

void TF_DigitacaoPedidoDetalhe::cxGridDistribuicaoRedeExit() {
    db::Query& d = Q_ItemDistribuicaoRede;
    // Post is limited to a row in edit or insert, so leaving an untouched grid does nothing. A
    // refusal in BeforePost comes out of here as an exception, which the focus handler catches.
    if (d.Active() && (d.State() == db::dsEdit || d.State() == db::dsInsert)) d.Post();
}
