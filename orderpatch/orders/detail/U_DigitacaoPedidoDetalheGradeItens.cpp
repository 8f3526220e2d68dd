// The order detail window's item grid: the colours of its rows (cancelled, fully cut, a price
// below the minimum the user may release) and the hint of the "Nº Itens" column.
#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

#include <optional>
#include <string>

#include "orderpatch/orders/Pedido.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"

namespace {

// Builds the item grid's columns, picks the text colour of each row and shows a hint over the
// sold-units column. ligaGradeItens connects everything once: the grid calls the colour method
// through OnRowColor, and an event filter on the viewport passes mouse moves and leaves to the two
// hint methods. Those two share registroDica, the record whose hint is showing, with -1 for none.
// The colour method reads row values by field name and prefers the minimum prices held in
// precosMinimos over the row's own.
const char* const kHintUnidadesVendidas = "Base de calculo para variação de preços por unidade vendida";

// The grid's mouse over its cells: the hint of the sold-units column, shown once per record.
class DicaItens : public QObject {
public:
    // The window is the QObject parent, so it deletes this filter and d_ needs no separate
    // clean-up.
    explicit DicaItens(TF_DigitacaoPedidoDetalhe* d) : QObject(d), d_(d) {}
    bool eventFilter(QObject* alvo, QEvent* e) override {
        if (e->type() == QEvent::MouseMove) {
            const auto* m = static_cast<QMouseEvent*>(e);
            d_->cxGridItensDBTVMouseMove(m->position().toPoint(), m->globalPosition().toPoint());
        } else if (e->type() == QEvent::Leave) {
            d_->cxGridItensDBTVMouseLeave();
        } else if (e->type() == QEvent::ToolTip) {
            return true;  // the grid's own tool tips would hide ours
        }
        // Moves and leaves are passed on after the hint is handled, so the grid still reacts to
        // them.
        return QObject::eventFilter(alvo, e);
    }

private:
    TF_DigitacaoPedidoDetalhe* d_;
};

db::Value valorLinha(ui::DBGrid* g, int row, const char* campo) {
    db::Dataset* ds = g->DataSet();
    // A missing dataset or field gives an empty value instead of an error, so painting goes on
    // when a query lacks the column.
    if (!ds || !ds->FindField(campo)) return {};
    return g->rowValue(row, campo);
}

// A number read from the row, or nothing when the text is not one.
std::optional<double> numero(const db::Value& v) {
    if (v.isNull()) return std::nullopt;
    if (v.isNumber()) return v.asFloat();
    // Text is read in Brazilian notation: dots are dropped and the comma becomes the decimal
    // point, so "1.234,50" turns into "1234.50" and gives 1234.5.
    std::string t = v.asString();
    std::string limpo;
    for (char c : t)
        if (c != '.') limpo += c == ',' ? '.' : c;
    try {
        size_t usado = 0;
        const double r = std::stod(limpo, &usado);
        // stod stops at the first character it cannot use. For "12kg" it reads 2 of 4 characters,
        // and the text is rejected rather than taken as 12.
        if (usado != limpo.size()) return std::nullopt;
        return r;
    } catch (const std::exception&) {
        // stod throws on empty text, on text with no leading number and on a value out of range;
        // all of these count as no number.
        return std::nullopt;
    }
}

}  // namespace

void TF_DigitacaoPedidoDetalhe::ligaGradeItens() {
    // The item rows as the clerk reads them, in this order; the keys stay out of sight, "Nº Itens"
    // and "Preço Mínimo" show with a price table that varies by units sold.
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
        bool visivel;
        const char* rodape;  // the footer's sum, nullptr = none
    };
    static const Coluna colunas[] = {
        {"CODIGO_PRODUTO", "Produto", 70, true, nullptr},
        {"NOME", "Descrição", 260, true, nullptr},
        {"DATA_VALIDADE", "Validade", 80, true, nullptr},
        {"QUANTIDADE_ITEM_FATOR", "Nº Itens", 70, false, ",##0"},
        {"QUANTIDADE_ITEM", "Quantidade", 80, true, "###,##0"},
        {"PESO_ITEM", "Peso", 90, true, "###,##0.000"},
        {"TIPO_UNIDADE_MEDIDA", "Und", 40, true, nullptr},
        {"VALOR_UNITARIO", "Unitário", 90, true, nullptr},
        {"PRECO_MINIMO", "Preço Mínimo", 90, false, nullptr},
        {"VALOR_TOTAL", "Total", 100, true, "###,##0.00"},
        {"QUANTIDADE_ORIGINAL", "Qtde Original", 90, true, "###,##0.000"},
        {"QUANTIDADE_EXPEDIDO", "Unidade", 70, false, nullptr},
        {"SEQUENCIAL_ITEM_PEDIDO", "Sequencial Item", 0, false, nullptr},
        {"SEQUENCIAL_PRODUTO", "Sequencial Produto", 0, false, nullptr},
        {"NUMERO_TABELA", "Código", 60, true, nullptr},
        {"DESCRICAO_TABELA", "Tabela de Preço", 180, true, nullptr},
    };
    for (const Coluna& c : colunas) {
        ui::TColumn& col = cxGridItens->addColumn(c.campo, QString::fromUtf8(c.titulo), c.largura);
        col.Visible = c.visivel;
        if (c.rodape) {
            col.Footer = ui::FooterKind::Sum;
            col.FooterFormat = c.rodape;
        }
    }
    // Called after the loop because visibility and footers are set on each column after addColumn
    // has returned.
    cxGridItens->columnsChanged();
    cxGridItens->setSelectionColors(pedido::CorJanela(6956042), Qt::white);
    cxGridItens->OnRowColor = [this](int row, QColor& fundo, QColor& texto) { cxGridItensDBTVCustomDrawCell(row, fundo, texto); };
    // Without tracking, Qt reports mouse moves only while a button is held, and the hint would not
    // appear on plain hovering.
    cxGridItens->viewport()->setMouseTracking(true);
    // The filter sits on the viewport because that widget receives the mouse events over the
    // cells; its positions are also the ones indexAt expects.
    cxGridItens->viewport()->installEventFilter(new DicaItens(this));
}

void TF_DigitacaoPedidoDetalhe::cxGridItensDBTVCustomDrawCell(int row, QColor&, QColor& cor) {
    ui::DBGrid* g = cxGridItens;
    // Later rules override earlier ones: black by default, then red for cancelled or dark green
    // for fully cut, and last the price rule, whose red replaces the green.
    cor = Qt::black;
    const bool cancelado = valorLinha(g, row, "ROTULO").asString() == "CANCELADO";
    if (cancelado) {
        cor = Qt::red;
    } else {
        const db::Value q = valorLinha(g, row, "QUANTIDADE");
        const db::Value corte = valorLinha(g, row, "QUANTIDADE_CORTE");
        // Both conditions are needed: quantity 0 with 5 cut is green, while quantity 3 with 5 cut
        // stays black.
        if (!q.isNull() && q.asFloat() == 0 && !corte.isNull() && corte.asFloat() > 0) cor = QColor(Qt::darkGreen);
    }
    // Prices are compared only for a user who may release them, and not while an item is being
    // edited or inserted.
    if (vPERMITE_LIBERAR_PRECO_VENDA && Q_Item_Pedido.State() == db::dsBrowse) {
        const auto valor = numero(valorLinha(g, row, "VALOR_UNITARIO"));
        const db::Value item = valorLinha(g, row, "SEQUENCIAL_ITEM_PEDIDO");
        const auto texto = item.isNull() ? precosMinimos.end() : precosMinimos.find(item.asFloat());
        // An entry in the map wins even when its text is not a number; the row then has no minimum
        // and does not fall back to PRECO_MINIMO.
        const auto minimo = texto != precosMinimos.end() ? numero(db::Value(texto->second))
                                                         : numero(valorLinha(g, row, "PRECO_MINIMO"));
        // The comparison is strict: 9.90 against a minimum of 10.00 turns red, 10.00 does not. A
        // missing price or minimum marks nothing.
        if (valor && minimo && *valor < *minimo) {
            cor = Qt::red;
            // Painting a single such row is enough to show the message panel; this method does not
            // hide it again.
            pnlMensagemGrid->setVisible(true);
        }
    }
}

void TF_DigitacaoPedidoDetalhe::cxGridItensDBTVMouseMove(const QPoint& ponto, const QPoint& tela) {
    const QModelIndex i = cxGridItens->indexAt(ponto);
    const bool naColuna = i.isValid() && i.column() < cxGridItens->columnCount() &&
                          cxGridItens->column(i.column()).FieldName == "QUANTIDADE_ITEM_FATOR";
    // A negative number stands for both "another column" and a grid row without a record, so one
    // test covers the two.
    const int registro = naColuna ? cxGridItens->datasetRowOf(i.row()) : -1;
    if (registro < 0) {
        cxGridItensDBTVMouseLeave();
        return;
    }
    // Moves inside the same record stop here, so the hint is not shown again at each mouse step.
    if (registro == registroDica) return;
    registroDica = registro;
    QToolTip::showText(tela, QString::fromUtf8(kHintUnidadesVendidas), cxGridItens->viewport());
}

void TF_DigitacaoPedidoDetalhe::cxGridItensDBTVMouseLeave() {
    // Forgetting the record lets the hint appear again when the mouse returns to the same row.
    registroDica = -1;
    QToolTip::hideText();
}
