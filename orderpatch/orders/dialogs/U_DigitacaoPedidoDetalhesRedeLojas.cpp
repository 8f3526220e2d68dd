/*
 * Lets the user tick which stores of the client's network share an order, and saves the choice in
 * the store columns of the order's distribution rows. Opening the window loads the stores with
 * their present selection and the number already placed. Each accepted tick changes the cached row
 * and the counter qtdeAdicionada together, and the save relies on both: the counter decides
 * between deleting the distribution and updating it, and the rows tell which stores changed.
 * Occupied columns are read again during the save instead of being taken from the list on screen.
 */
#include "orderpatch/orders/dialogs/U_DigitacaoPedidoDetalhesRedeLojas.h"

#include <map>
#include <set>
#include <stdexcept>
#include <vector>

#include "framework/Transacao.h"
#include "orderpatch/orders/Pedido.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

TF_DigitacaoPedidoDetalhesRedeLojas* F_DigitacaoPedidoDetalhesRedeLojas = nullptr;

namespace {

constexpr int kMaximoLojas = 50;

// Each store carries its mark twice: SELECIONADO follows the check box while OLD_SELECAO keeps the
// value loaded, and the save compares the two. The network is the set of clients whose CGC_MATRIZ
// equals that of the order's client, or its own CGC when that client has no CGC_MATRIZ. The
// blocking state comes from the latest history entry, with the higher ID winning on equal dates,
// and a client with no history counts as 'D'.
std::string SqlRedesLojas() {
    const std::string localiza = "(" + pedido::SqlLocalizaColuna() + ")";
    return "SELECT R.*, CASE WHEN R.COLUNA IS NULL THEN 0 ELSE 1 END SELECIONADO,"
           " CASE WHEN R.COLUNA IS NULL THEN 0 ELSE 1 END OLD_SELECAO,"
           " CASE WHEN R.SITUACAO_CLIENTE = 'B' THEN 'Bloqueado' ELSE 'Desbloqueado' END DESCRICAO_SIT_CLIENTE\n"
           "FROM (SELECT C.CODIGO_CLIENTE, C.CGC, C.NOME_FANTAZIA, C.RAZAO_SOCIAL,\n"
           " (SELECT MIN(LC.COLUNA) FROM " + localiza + " LC WHERE LC.CODIGO_CLIENTE = C.CODIGO_CLIENTE) COLUNA,\n"
           " (SELECT COUNT(*) FROM " + localiza + " LQ) QTDE_ADICIONADA,\n"
           " NVL((SELECT H.TIPO FROM MERIX_FIN.HISTORICO_BLOQUEIO_CLIENTE H WHERE H.CODIGO_CLIENTE = C.CODIGO_CLIENTE"
           " AND NOT EXISTS (SELECT 1 FROM MERIX_FIN.HISTORICO_BLOQUEIO_CLIENTE H2"
           " WHERE H2.CODIGO_CLIENTE = H.CODIGO_CLIENTE AND (H2.DATA > H.DATA OR (H2.DATA = H.DATA"
           " AND H2.ID_HISTORICO_BLOQUEIO > H.ID_HISTORICO_BLOQUEIO)))), 'D') SITUACAO_CLIENTE\n"
           " FROM MERIX_FIN.CLIENTE C\n"
           " WHERE C.CGC_MATRIZ = (SELECT NVL(CP.CGC_MATRIZ, CP.CGC) FROM MERIX_VEN.PEDIDO P, MERIX_FIN.CLIENTE CP"
           " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND CP.CODIGO_CLIENTE = P.CODIGO_CLIENTE)) R\n"
           "ORDER BY CASE WHEN R.COLUNA IS NULL THEN 1 ELSE 0 END, R.COLUNA, R.RAZAO_SOCIAL, R.CODIGO_CLIENTE";
}

// A null cliente means the statement has no :CODIGO_CLIENTE parameter, so it is bound only when a
// value is given.
void Executa(const std::string& sql, double pedido, const db::Value& cliente = {}) {
    db::Query q("Data_Base");
    q.SQL.setText(sql);
    q.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(pedido);
    if (!cliente.isNull()) q.ParamByName("CODIGO_CLIENTE").AsVariant(cliente);
    q.ExecSQL();
}

// Starts with a space because it is appended straight to a DELETE or UPDATE. It reaches the
// distribution rows of all items of the order, so a store column changes in all of them at once.
const char* const kLinhasDoPedido =
    " WHERE SEQUENCIAL_ITEM_PEDIDO IN (SELECT I.SEQUENCIAL_ITEM_PEDIDO FROM MERIX_VEN.ITEM_PEDIDO I"
    " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";

}  // namespace

TF_DigitacaoPedidoDetalhesRedeLojas::TF_DigitacaoPedidoDetalhesRedeLojas(QWidget* owner)
    : TF_Single_Form5(owner, "F_DigitacaoPedidoDetalhesRedeLojas") {
    setCaption(QStringLiteral("Redes Lojas"));
    B_Adicionar = addToolButton("B_Adicionar", QStringLiteral("&Confirmar"), QStringLiteral("Adicionar Lojas Selecionadas"));
    B_Adicionar->OnClick = [this] { B_AdicionarClick(); };

    Q_RedesLojas.Name = "Q_RedesLojas";
    Q_RedesLojas.SQL.setText(SqlRedesLojas());
    // The check marks live in the window's rows only; the save writes the distribution.
    Q_RedesLojas.CachedUpdates = true;
    Q_LocalizaColuna.Name = "Q_LocalizaColuna";
    Q_LocalizaColuna.SQL.setText(pedido::SqlLocalizaColuna());
    DS_RedesLojas = new ui::TDataSource("DS_RedesLojas", this, &Q_RedesLojas);

    cxGridRedesLojasDBTV = ui::component<ui::DBGrid>(ClientArea, "cxGridRedesLojasDBTV");
    ui::TColumn& sel = cxGridRedesLojasDBTV->addColumn("SELECIONADO", {}, 30);
    sel.CheckBox = true;
    cxGridRedesLojasDBTV->addColumn("CODIGO_CLIENTE", QStringLiteral("Código"), 70);
    cxGridRedesLojasDBTV->addColumn("CGC", QStringLiteral("CNPJ"), 130);
    cxGridRedesLojasDBTV->addColumn("NOME_FANTAZIA", QStringLiteral("Fantasia"), 160);
    cxGridRedesLojasDBTV->addColumn("RAZAO_SOCIAL", QStringLiteral("Razão Social"), 220);
    cxGridRedesLojasDBTV->addColumn("DESCRICAO_SIT_CLIENTE", QStringLiteral("Situação"), 100);
    for (const char* oculta : {"OLD_SELECAO", "COLUNA", "SITUACAO_CLIENTE"})
        cxGridRedesLojasDBTV->addColumn(oculta).Visible = false;
    cxGridRedesLojasDBTV->OnCheckClick = [this](int row, const ui::TColumn&, bool marcado) {
        cxGridRedesLojasDBTVSELECIONADOPropertiesChange(row, marcado);
    };
    cxGridRedesLojasDBTV->OnRowColor = [this](int row, QColor& fundo, QColor& texto) {
        cxGridRedesLojasDBTVCustomDrawCell(row, fundo, texto);
    };
    cxGridRedesLojasDBTV->setDataSource(DS_RedesLojas);
    ClientLayout->addWidget(cxGridRedesLojasDBTV, 1);
    resize(760, 420);
}

TF_DigitacaoPedidoDetalhesRedeLojas::~TF_DigitacaoPedidoDetalhesRedeLojas() {
    // The query is a member and is destroyed before the base class part of the window, so the grid
    // lets go of it here, while it still exists.
    cxGridRedesLojasDBTV->setDataSource(nullptr);
}

double TF_DigitacaoPedidoDetalhesRedeLojas::pedido() const {
    if (SequencialPedido != 0) return SequencialPedido;
    if (F_DigitacaoPedido && F_DigitacaoPedido->MainTable.Active() && !F_DigitacaoPedido->MainTable.IsEmpty())
        return F_DigitacaoPedido->MainTable.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
    return 0;
}

void TF_DigitacaoPedidoDetalhesRedeLojas::FormShow() {
    OrdenaBotoes({nullptr, B_Adicionar, B_Sair});
    Q_RedesLojas.Close();
    Q_RedesLojas.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(pedido());
    Q_RedesLojas.Open();
    // QTDE_ADICIONADA is the same total on each row, so the first row is enough; an empty list has
    // no row to read and starts from 0.
    qtdeAdicionada = Q_RedesLojas.IsEmpty() ? 0 : Q_RedesLojas.FieldByName("QTDE_ADICIONADA").AsInteger();
}

void TF_DigitacaoPedidoDetalhesRedeLojas::marca(int row, int valor) {
    // Grid rows count from 0 and records from 1, so row 0 is record 1.
    Q_RedesLojas.setRecNo(row + 1);
    Q_RedesLojas.Edit();
    Q_RedesLojas.FieldByName("SELECIONADO").AsInteger(valor);
    Q_RedesLojas.Post();
}

void TF_DigitacaoPedidoDetalhesRedeLojas::cxGridRedesLojasDBTVSELECIONADOPropertiesChange(int row, bool marcado) {
    Q_RedesLojas.setRecNo(row + 1);
    if (!marcado) {
        marca(row, 0);
        --qtdeAdicionada;
        return;
    }
    // A refusal clears the mark and leaves the counter alone, as the store was never counted. The
    // code after each call relies on Abort not returning; otherwise the store would be marked
    // after all.
    auto recusa = [&](const char* texto) {
        ui::Messages::MessageDlg(texto, ui::MsgDlgType::mtError, ui::mbOK);
        marca(row, 0);
        ui::Abort();
    };
    if (Q_RedesLojas.FieldByName("SITUACAO_CLIENTE").AsString() == "B")
        recusa("ATENÇÃO! O Cliente está Bloqueado. Por favor verifique.");
    // With 49 stores chosen, 49 + 1 is not above 50 and the tick is accepted; with 50 chosen it is
    // refused.
    if (qtdeAdicionada + 1 > kMaximoLojas)
        recusa("ATENÇÃO! É permitido selecionar apenas 50 Lojas para a distribuição. Por favor verifique.");
    marca(row, 1);
    ++qtdeAdicionada;
}

void TF_DigitacaoPedidoDetalhesRedeLojas::cxGridRedesLojasDBTVCustomDrawCell(int row, QColor& fundo, QColor& texto) {
    if (!Q_RedesLojas.Active()) return;
    const bool bloqueado = cxGridRedesLojasDBTV->rowValue(row, "SITUACAO_CLIENTE").asString() == "B";
    texto = bloqueado ? QColor(Qt::red) : QColor(Qt::black);
    // Comes last so that the current row's white on dark blue replaces the red of a blocked
    // client.
    if (row == Q_RedesLojas.currentRow()) {
        fundo = QColor(10, 36, 106);
        texto = QColor(Qt::white);
    }
}

void TF_DigitacaoPedidoDetalhesRedeLojas::B_AdicionarClick() {
    GravaSelecaoLojas();
    Close();
}

void TF_DigitacaoPedidoDetalhesRedeLojas::GravaSelecaoLojas() {
    const double p = pedido();
    // The whole selection is one transaction: a failure leaves the distribution as it was.
    fw::EmTransacao([&] {
        // With no store left, the distribution rows are removed entirely instead of being kept
        // with empty columns.
        if (qtdeAdicionada <= 0) {
            Executa(std::string("DELETE FROM MERIX_VEN.PEDIDO_DISTRIBUICAO_REDE") + kLinhasDoPedido, p);
        } else {
            // Adds the missing row for items without one, because the store columns are written by
            // UPDATE and would miss those items.
            Executa("INSERT INTO MERIX_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO)"
                    " SELECT MERIX_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, I.SEQUENCIAL_ITEM_PEDIDO"
                    " FROM MERIX_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
                    " AND NOT EXISTS (SELECT 1 FROM MERIX_VEN.PEDIDO_DISTRIBUICAO_REDE D"
                    " WHERE D.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)",
                    p);
            std::vector<db::Value> novas, removidas;
            for (Q_RedesLojas.First(); !Q_RedesLojas.Eof(); Q_RedesLojas.Next()) {
                // Just the stores whose mark changed are collected; the others keep their column.
                const int antes = Q_RedesLojas.FieldByName("OLD_SELECAO").AsInteger();
                const int agora = Q_RedesLojas.FieldByName("SELECIONADO").AsInteger();
                if (antes == 0 && agora == 1) novas.push_back(Q_RedesLojas.FieldByName("CODIGO_CLIENTE").AsVariant());
                if (antes == 1 && agora == 0) removidas.push_back(Q_RedesLojas.FieldByName("CODIGO_CLIENTE").AsVariant());
            }
            // Where each store stands now: the deselected ones free their columns first, then each
            // new store takes the lowest free column.
            std::map<double, int> colunaDe;
            std::set<int> usadas;
            Q_LocalizaColuna.Close();
            Q_LocalizaColuna.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(p);
            Q_LocalizaColuna.Open();
            for (; !Q_LocalizaColuna.Eof(); Q_LocalizaColuna.Next()) {
                const int c = Q_LocalizaColuna.FieldByName("COLUNA").AsInteger();
                usadas.insert(c);
                colunaDe.emplace(Q_LocalizaColuna.FieldByName("CODIGO_CLIENTE").AsFloat(), c);
            }
            Q_LocalizaColuna.Close();
            for (const db::Value& loja : removidas) {
                auto it = colunaDe.find(loja.asFloat());
                if (it == colunaDe.end()) continue;
                // A column name cannot be a bound parameter, so it is built into the text from the
                // column number.
                Executa("UPDATE MERIX_VEN.PEDIDO_DISTRIBUICAO_REDE SET " + pedido::ColunaLojaDistribuicao(it->second) +
                            " = NULL" + kLinhasDoPedido,
                        p);
                usadas.erase(it->second);
            }
            for (const db::Value& loja : novas) {
                // Gaps are filled first: with columns 1, 2 and 4 in use, two new stores get 3 and
                // then 5.
                int livre = 1;
                while (usadas.count(livre)) ++livre;
                // The limit is tested again on the columns just read, because the window's counter
                // started from the total found when it was opened.
                if (livre > kMaximoLojas)
                    throw std::runtime_error(
                        "ATENÇÃO! É permitido selecionar apenas 50 Lojas para a distribuição. Por favor verifique.");
                Executa("UPDATE MERIX_VEN.PEDIDO_DISTRIBUICAO_REDE SET " + pedido::ColunaLojaDistribuicao(livre) +
                            " = :CODIGO_CLIENTE" + kLinhasDoPedido,
                        p, loja);
                usadas.insert(livre);
            }
        }
    });
}
