/*
 * Edits price releases in a grid for one header: company, client, agent, price table, payment
 * condition and period. Leaving the client box cascades through agent, table and condition, each
 * step filling the next box and storing its code in a v_ member, and an accepted condition reloads
 * the grid. Opening the product query binds the current header to it, so a reload is just a close
 * and an open. Rows are held in a cache that has no SQL of its own; the real write happens in the
 * query's BeforePost, after the condition and the user's bands were checked. A refusal there must
 * stop the post, and with it whatever the user started, such as a reload, a new row or leaving the
 * window.
 */
#include "orderpatch/pricing/U_LiberacaoPrecoProduto.h"

#include <QItemSelectionModel>
#include <cmath>
#include <utility>

#include "framework/C_PesquisaGlobal5.h"
#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "orderpatch/pricing/LiberacaoPreco.h"
#include "orderpatch/pricing/U_LiberacaoPrecoProdutoPadrao.h"
#include "platform/db/DisplayFormat.h"
#include "platform/ui/Messages.h"
#include "ui_U_LiberacaoPrecoProduto.h"

TF_LiberacaoPrecoProduto* F_LiberacaoPrecoProduto = nullptr;

using liberacao::Numero;
using liberacao::Recusa;

namespace {

// Shown under the grid only while the cursor is in the VENDA_LIBERADA column;
// DTVProdutoFocusedItemChanged sets and clears it.
constexpr const char* kDica =
    "* Forçar Venda Liberada: A Venda para o produto ficará liberada independentemente de estar bloqueada na tabela "
    "de preço";

// True while the current row has a change that is not posted yet, on a new row or an existing one.
// Callers test it before Post and before writing fields, since both need a row in one of these two
// states.
bool editando(const db::Dataset& d) { return d.State() == db::dsEdit || d.State() == db::dsInsert; }

// The header's releases of a product: company, agent, client, table, condition (0 matches a
// release without one) and a validity that holds both chosen dates.
const char* const kReleasesDoCabecalho =
    "   AND L.CODIGO_EMPRESA = :empresa AND L.CODIGO_REPRESENTANTE = :representante"
    "   AND L.CODIGO_CLIENTE = :cliente AND L.SEQUENCIAL_TABELA_PRECO = :tabela_preco"
    "   AND NVL(L.SEQUENCIAL_CONDICAO_PAGAMENTO, 0) = :condicao_pagamento"
    "   AND :data_vencimento BETWEEN L.DATA_VENCIMENTO AND NVL(L.DATA_VENCIMENTO_FINAL, L.DATA_VENCIMENTO)"
    "   AND :data_vencimento_final BETWEEN L.DATA_VENCIMENTO AND NVL(L.DATA_VENCIMENTO_FINAL, L.DATA_VENCIMENTO)";

// Joins three sets that cannot overlap: default products with a release for the header, default
// products without one, and other products that have one. A default product is therefore listed
// even before anything was released for it, while another product shows up only through its
// release. ORDEM turns the product code into a number so that 9 sorts before 10, which a text sort
// would reverse.
std::string sqlProdutos() {
    // Several releases of a product can match the header at once, so they are folded into one row:
    // the lowest prices, the highest commission and minimum weight. Releases of 9.50 and 9.80 show
    // as 9.50. The text ends in a comma because each use appends its own PADRAO value.
    const std::string liberados =
        "SELECT P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO,"
        "       TO_NUMBER(SUBSTR(MERIX.SO_NUMERO(P.CODIGO_PRODUTO), 1, 50)) ORDEM, P.DESCRICAO,"
        "       MIN(L.PRECO_ANTERIOR) PRECO_ANTERIOR, MIN(L.PRECO_LIBERADO) PRECO_LIBERADO,"
        "       MAX(L.ALTERA_COMISSAO) ALTERA_COMISSAO, MAX(L.COMISSAO) COMISSAO,"
        "       MAX(L.PESO_MINIMO_LIBERACAO) PESO_MINIMO_LIBERACAO, L.SEQUENCIAL_CONDICAO_PAGAMENTO,"
        "       NVL(L.VENDA_LIBERADA, 0) VENDA_LIBERADA, ";
    // Must name the plain columns of the select list above, or Oracle rejects the query.
    // VENDA_LIBERADA is part of the key, so a product with one forced and one normal release gives
    // two rows. PADRAO is a constant and needs no entry.
    const std::string agrupa =
        " GROUP BY P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO, L.SEQUENCIAL_CONDICAO_PAGAMENTO,"
        "          NVL(L.VENDA_LIBERADA, 0)";
    // Used as it stands and with NOT in front, which keeps the first and the third set apart. An
    // EXISTS is used so that the test cannot multiply the product's rows the way a join could.
    const std::string padrao =
        "EXISTS (SELECT 1 FROM MERIX_VEN.LIBERACAO_PRECO_PRODUTO PP WHERE PP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO)";
    // The period filter wants a release that holds both chosen dates. With 10 to 15 in the boxes,
    // a release valid from 1 to 31 matches and one valid from 1 to 12 does not, because 15 falls
    // outside it. A release without a final date counts as valid on its first day only, so it
    // matches only when both boxes hold that day.
    return "SELECT /*PRG #6575*/ * FROM (" + liberados + "1 PADRAO" +
           "  FROM MERIX_VEN.LIBERACAO_PRECO L, MERIX_VEN.PRODUTO P"
           " WHERE P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO AND " + padrao + kReleasesDoCabecalho + agrupa +
           " UNION ALL "
           "SELECT P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO,"
           "       TO_NUMBER(SUBSTR(MERIX.SO_NUMERO(P.CODIGO_PRODUTO), 1, 50)) ORDEM, P.DESCRICAO,"
           "       MERIX_VEN.PKG_TABELA_PRECO.PRECO_MINIMO(:tabela_preco, P.SEQUENCIAL_PRODUTO, :empresa, :cliente,"
           "         :condicao_pagamento, :data_vencimento, P.SEQUENCIAL_LINHA,"
           "         (SELECT C.SEQUENCIAL_REGIAO_VENDA FROM MERIX_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :cliente),"
           "         :representante) PRECO_ANTERIOR,"
           "       0 PRECO_LIBERADO, 0 ALTERA_COMISSAO, 0 COMISSAO, 0 PESO_MINIMO_LIBERACAO,"
           "       0 SEQUENCIAL_CONDICAO_PAGAMENTO, 0 VENDA_LIBERADA, 1 PADRAO"
           "  FROM MERIX_VEN.PRODUTO P"
           " WHERE " + padrao +
           "   AND NOT EXISTS (SELECT 1 FROM MERIX_VEN.LIBERACAO_PRECO L"
           "                    WHERE L.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO" + kReleasesDoCabecalho + ")"
           " UNION ALL " + liberados + "0 PADRAO" +
           "  FROM MERIX_VEN.LIBERACAO_PRECO L, MERIX_VEN.PRODUTO P"
           " WHERE P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO AND NOT " + padrao + kReleasesDoCabecalho + agrupa +
           ") ORDER BY ORDEM";
}

// Update the header's release of the product for the period, else insert one; a released price
// of 0 writes nothing.
const char* const kAtualiza = R"(BEGIN
  IF :preco_liberado <> 0 THEN
    UPDATE MERIX_VEN.LIBERACAO_PRECO L
       SET PRECO_ANTERIOR = :preco_anterior, PRECO_LIBERADO = :preco_liberado,
           PESO_MINIMO_LIBERACAO = DECODE(:rede, 1, NULL, :peso_minimo_liberacao),
           DATA_VENCIMENTO = :data_vencimento, DATA_VENCIMENTO_FINAL = :data_vencimento_final,
           COMISSAO = :comissao, ALTERA_COMISSAO = :altera_comissao, REDE = :rede,
           VENDA_LIBERADA = :venda_liberada, LIBERADO_PRECO_FORA_ALCADA = :liberado_preco_fora_alcada,
           USUARIO = USER
     WHERE L.SEQUENCIAL_PRODUTO = :sequencial_produto AND L.CODIGO_EMPRESA = :codigo_empresa
       AND L.CODIGO_REPRESENTANTE = :codigo_representante AND L.CODIGO_CLIENTE = :codigo_cliente
       AND L.SEQUENCIAL_TABELA_PRECO = :sequencial_tabela_preco
       AND NVL(L.SEQUENCIAL_CONDICAO_PAGAMENTO, 0) = :sequencial_condicao_pagamento
       AND :data_vencimento BETWEEN L.DATA_VENCIMENTO AND NVL(L.DATA_VENCIMENTO_FINAL, L.DATA_VENCIMENTO)
       AND :data_vencimento_final BETWEEN L.DATA_VENCIMENTO AND NVL(L.DATA_VENCIMENTO_FINAL, L.DATA_VENCIMENTO);
    IF SQL%ROWCOUNT = 0 THEN
      INSERT INTO MERIX_VEN.LIBERACAO_PRECO
        (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO,
         SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO, PESO_MINIMO_LIBERACAO,
         DATA_VENCIMENTO, DATA_VENCIMENTO_FINAL, COMISSAO, ALTERA_COMISSAO, REDE, VENDA_LIBERADA,
         LIBERADO_PRECO_FORA_ALCADA, USUARIO)
      VALUES
        (:id_liberacao_preco, :codigo_empresa, :codigo_cliente, :codigo_representante, :sequencial_tabela_preco,
         DECODE(:sequencial_condicao_pagamento, 0, NULL, :sequencial_condicao_pagamento), :sequencial_produto,
         :preco_anterior, :preco_liberado, DECODE(:rede, 1, NULL, :peso_minimo_liberacao),
         :data_vencimento, :data_vencimento_final, :comissao, :altera_comissao, :rede, :venda_liberada,
         :liberado_preco_fora_alcada, USER);
    END IF;
  END IF;
  COMMIT;
END;)";

}  // namespace

// Sets up queries, controls, columns and events but opens nothing; FormShow does that once the
// dates and the company are in their boxes.
TF_LiberacaoPrecoProduto::TF_LiberacaoPrecoProduto(QWidget* parent) : TF_Single_Form5(parent, "F_LiberacaoPrecoProduto") {
    setCaption(QStringLiteral("Planilha de Liberação"));

    QEmpresa.Name = "QEmpresa";
    QEmpresa.DatabaseName = "Data_Base";
    // Code 0 is also what EmpresaCaixa returns when nothing is chosen, and CabecalhoCompleto
    // treats it as missing. Choosing "<Todas>" therefore leaves the grid disabled.
    QEmpresa.SQL.Add("SELECT 0 CODIGO_EMPRESA, '<Todas>' RAZAO_SOCIAL FROM DUAL");
    QEmpresa.SQL.Add("UNION ALL");
    QEmpresa.SQL.Add("SELECT CODIGO_EMPRESA, '(' || TO_CHAR(CODIGO_EMPRESA, '09') || ') ' || RAZAO_SOCIAL");
    QEmpresa.SQL.Add("  FROM MERIX_FIS.EMPRESA WHERE MERIX.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1");
    QEmpresa.SQL.Add(" ORDER BY 2");
    DS_Empresa = new ui::TDataSource("DS_Empresa", this, &QEmpresa);

    auto* planilha = ui::component<QWidget>(ClientArea, "Pn_Planilha");
    // This object only carries pointers to the widgets that setupUi creates under planilha. The
    // widgets outlive it, which is why the pointers are copied to the members before the
    // constructor ends.
    Ui::TF_LiberacaoPrecoProduto tela;
    tela.setupUi(planilha);
    ClientLayout->addWidget(planilha, 1);
    dblEmpresa = tela.dblEmpresa;
    NumEdit2 = tela.NumEdit2; SpeedButton8 = tela.SpeedButton8; Label5 = tela.Label5;
    NumEdit1 = tela.NumEdit1; SpeedButton2 = tela.SpeedButton2; Label2 = tela.Label2;
    NumEdit3 = tela.NumEdit3; SpeedButton3 = tela.SpeedButton3; Label6 = tela.Label6;
    NumEdit4 = tela.NumEdit4; SpeedButton4 = tela.SpeedButton4; Label9 = tela.Label9;
    CheckBox1 = tela.CheckBox1; VuzuzeDateTimeEdit1 = tela.VuzuzeDateTimeEdit1;
    VuzuzeDateTimeEdit2 = tela.VuzuzeDateTimeEdit2; b_execute = tela.b_execute;
    DTVProduto = tela.DTVProduto; B_Adiciona = tela.B_Adiciona; B_Exclui = tela.B_Exclui; b_produtos = tela.b_produtos;
    Panel1 = tela.Panel1; LabelDica = tela.LabelDica;
    dblEmpresa->KeyField = "CODIGO_EMPRESA";
    dblEmpresa->ListField = "RAZAO_SOCIAL";
    dblEmpresa->setListSource(DS_Empresa);
    // Client and agent are numeric entity codes without decimals. Table and condition are read as
    // text by their exit handlers.
    NumEdit2->setDecimals(0);
    NumEdit1->setDecimals(0);
    for (auto [edit, botao] : {std::pair<QWidget*, QAbstractButton*>{NumEdit2, SpeedButton8}, {NumEdit1, SpeedButton2},
                               {NumEdit3, SpeedButton3}, {NumEdit4, SpeedButton4}})
        ui::setSearchButton(edit, botao);

    Q_Produtos.Name = "Q_Produtos";
    Q_Produtos.DatabaseName = "Data_Base";
    Q_Produtos.SQL.Add(sqlProdutos());
    // The query is a grouped UNION, so its rows do not stand for single table rows that could be
    // updated in place. Edits stay in the cache, and the update object below gets comments in
    // place of statements so that applying a row runs no SQL of its own.
    Q_Produtos.CachedUpdates = true;
    UPD_Produtos.Name = "UPD_Produtos";  // no statements: the rows are written by Q_Atualiza
    UPD_Produtos.ModifySQL.Add("/* gravado por Q_Atualiza */");
    UPD_Produtos.InsertSQL.Add("/* gravado por Q_Atualiza */");
    UPD_Produtos.DeleteSQL.Add("/* gravado por Q_Atualiza */");
    Q_Produtos.UpdateObject = &UPD_Produtos;
    DataSource1 = new ui::TDataSource("DataSource1", this, &Q_Produtos);

    DTVProduto->ReadOnly = false;
    DTVProduto->NewItemText = QStringLiteral("Clique aqui para incluir um novo registro");
    DTVProduto->setDataSource(DataSource1);
    DTVProduto->addColumn("CODIGO_PRODUTO", QStringLiteral("Código"), 80);
    // Description and table price are read-only because CarregaProdutoPlanilha fills them from the
    // product code. The code column has to stay the first one: the key handler below returns to
    // column 0 to start a new row.
    DTVProduto->addColumn("DESCRICAO", QStringLiteral("Descrição"), 260).ReadOnly = true;
    // Title, format and the read-only flag of this column are only starting values;
    // Q_ProdutosAfterOpen sets them again from the price table and the company's parameter.
    DTVProduto->addColumn("PESO_MINIMO_LIBERACAO", QStringLiteral("Peso Mínimo"), 90).DisplayFormat = "###,##0.000";
    DTVProduto->addColumn("PRECO_ANTERIOR", QStringLiteral("Preço Tabela"), 90).ReadOnly = true;
    DTVProduto->addColumn("PRECO_LIBERADO", QStringLiteral("Preço Liberado"), 90);
    {
        ui::TColumn& c = DTVProduto->addColumn("VENDA_LIBERADA", QStringLiteral("Forçar Venda Liberada"), 60);
        c.CheckBox = true;
    }
    {
        ui::TColumn& c = DTVProduto->addColumn("ALTERA_COMISSAO", QStringLiteral(" "), 30);
        c.CheckBox = true;
    }
    DTVProduto->addColumn("COMISSAO", QStringLiteral("Comissão"), 70);
    // The column settings above are changed through references after addColumn has returned, so
    // the grid is told once all of them are in place. Code that changes a column later makes the
    // same call.
    DTVProduto->columnsChanged();
    // A click on a check box column edits the row (the release is written when the row posts).
    DTVProduto->OnCheckClick = [this](int, const ui::TColumn& c, bool marcado) {
        if (!editando(Q_Produtos)) Q_Produtos.Edit();
        Q_Produtos.FieldByName(c.FieldName).AsFloat(marcado ? 1 : 0);
    };
    DTVProduto->OnDblClick = [this] { SpeedButton8->Click(); };
    // The menu entries press the buttons instead of calling the handlers, so button, menu and
    // shortcut take one path.
    PopupMenu1 = ui::component<ui::TPopupMenu>(this, "PopupMenu1");
    PopupMenu1->add("Incluir1", QStringLiteral("&Incluir"), QKeySequence(Qt::CTRL | Qt::Key_Insert),
                    [this] { B_Adiciona->Click(); });
    PopupMenu1->add("Excluir1", QStringLiteral("&Excluir"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                    [this] { B_Exclui->Click(); });
    PopupMenu1->addSeparator();
    PopupMenu1->add("ProdutosPadrao1", QStringLiteral("&Produtos Padrão"), {}, [this] { b_produtos->Click(); });
    PopupMenu1->add("Execute1", QStringLiteral("Execute"), QKeySequence(Qt::Key_F9), [this] { b_execute->Click(); });
    ui::setPopupMenu(this, PopupMenu1);
    ui::setPopupMenu(DTVProduto, PopupMenu1);

    Q_Entidade.Name = "Q_Entidade";
    Q_Entidade.DatabaseName = "Data_Base";
    Q_Entidade.SQL.Add("SELECT ID_ENTIDADE, NOME_FANTASIA FROM MERIX_VEN.V_ENTIDADE WHERE CODIGO_ENTIDADE = :CODIGO_ENTIDADE");
    Q_Parametros.Name = "Q_Parametros";
    Q_Parametros.DatabaseName = "Data_Base";
    Q_Parametros.SQL.Add("SELECT /*PRG #6575*/ LIBERAR_PRECO_ACORDO_QTDE_NEG FROM MERIX_VEN.PARAMETROS");
    Q_Parametros.SQL.Add(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    Q_PermissaoUsuario.Name = "Q_PermissaoUsuario";
    Q_PermissaoUsuario.DatabaseName = "Data_Base";
    Q_PermissaoUsuario.SQL.Add(liberacao::SqlPermissaoUsuario());
    Q_Atualiza.Name = "Q_Atualiza";
    Q_Atualiza.DatabaseName = "Data_Base";
    // The block first tries the update and inserts only when no row was hit, with the same filter
    // on header and period as the grid. The update also sets the period to the chosen dates: a
    // release from 1 to 31, saved with 10 to 15 in the boxes, ends up as 10 to 15. With rede = 1
    // the minimum weight is stored as NULL, and condition 0 is inserted as NULL, which the NVL in
    // the filter reads back as 0.
    Q_Atualiza.SQL.setText(kAtualiza);

    // These handlers carry the work of the grid: BeforeOpen binds the header, AfterOpen prepares
    // columns and field events, BeforePost checks and writes. Code that opens or posts Q_Produtos
    // relies on them and does none of this itself.
    Q_Produtos.BeforeOpen = [this](db::Dataset&) { Q_ProdutosBeforeOpen(); };
    Q_Produtos.AfterOpen = [this](db::Dataset&) { Q_ProdutosAfterOpen(); };
    Q_Produtos.AfterInsert = [this](db::Dataset&) { Q_ProdutosAfterInsert(); };
    Q_Produtos.AfterScroll = [this](db::Dataset&) { Q_ProdutosAfterScroll(); };
    Q_Produtos.BeforePost = [this](db::Dataset&) { Q_ProdutosBeforePost(); };

    dblEmpresa->OnClick = [this] { dblEmpresaClick(); };
    VuzuzeDateTimeEdit2->OnExit = [this] { VuzuzeDateTimeEdit2Exit(); };
    NumEdit2->OnExit = [this] { NumEdit2Exit(); };
    NumEdit1->OnExit = [this] { NumEdit1Exit(); };
    NumEdit3->OnExit = [this] { NumEdit3Exit(); };
    NumEdit4->OnExit = [this] { NumEdit4Exit(); };
    CheckBox1->OnClick = [this] { CheckBox1Click(); };
    SpeedButton8->OnClick = [this] { SpeedButton8Click(); };
    SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
    SpeedButton3->OnClick = [this] { SpeedButton3Click(); };
    SpeedButton4->OnClick = [this] { SpeedButton4Click(); };
    b_execute->OnClick = [this] { b_executeClick(); };
    B_Adiciona->OnClick = [this] { B_AdicionaClick(); };
    B_Exclui->OnClick = [this] { B_ExcluiClick(); };
    b_produtos->OnClick = [this] { b_produtosClick(); };
    // F3 in the code column searches a product.
    OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && DTVProduto->hasFocus() && DTVProduto->currentIndex().isValid() &&
            DTVProduto->column(DTVProduto->currentIndex().column()).FieldName == "CODIGO_PRODUTO") {
            // Zeroing the key marks it as handled, so the grid does not act on it as well.
            key = 0;
            DTVProdutoCODIGO_PRODUTOPropertiesButtonClick();
        }
        // Tab or Enter past the commission of a new row saves it and starts the next one.
        if ((key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Enter) && DTVProduto->hasFocus() &&
            DTVProduto->currentIndex().isValid() &&
            DTVProduto->column(DTVProduto->currentIndex().column()).FieldName == "COMISSAO" &&
            Q_Produtos.State() == db::dsInsert) {
            key = 0;
            // If the post is refused, the exception leaves the handler here: no new row is started
            // and the user stays on the one to be corrected.
            Q_Produtos.Post();
            Q_Produtos.Append();
            // The new row is current after Append, so only the column has to change: the cursor
            // goes back to the product code.
            const int linha = DTVProduto->currentIndex().isValid() ? DTVProduto->currentIndex().row() : 0;
            DTVProduto->setCurrentIndex(DTVProduto->model()->index(linha, 0));
        }
    };
    // Lets the form see keys before the grid does. Without it OnKeyDown would not get F3, Tab or
    // Enter in time.
    KeyPreview = true;
    // Qt gives a view a new selection model whenever its model is set, so this connection has to
    // come after the grid has its model. A model set later would lose it.
    connect(DTVProduto->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { ui::dispatch([this] { DTVProdutoFocusedItemChanged(); }, this); });
}

// No choice reads as 0, the same as "<Todas>". Callers need to test only for 0.
double TF_LiberacaoPrecoProduto::EmpresaCaixa() const {
    db::Value v = dblEmpresa->KeyValue();
    return v.isNull() ? 0 : v.asFloat();
}

static double leData(const ui::TEdit* e) {
    double d = 0;
    if (!db::parseDateTimeLocale(e->Text(), d)) return 0;
    return std::floor(d);
}

double TF_LiberacaoPrecoProduto::DataInicial() const { return leData(VuzuzeDateTimeEdit1); }
double TF_LiberacaoPrecoProduto::DataFinal() const { return leData(VuzuzeDateTimeEdit2); }

// The payment condition is left out on purpose: 0 is a valid value there and stands for releases
// without a condition.
bool TF_LiberacaoPrecoProduto::CabecalhoCompleto() const {
    return EmpresaCaixa() != 0 && v_codigo_representante != 0 && v_codigo_cliente != 0 && v_sequencial_tabela_preco != 0;
}

// The parameter row belongs to one company, so it has to be read again whenever the company box
// may have changed. Q_ProdutosBeforeOpen does so at each reload.
void TF_LiberacaoPrecoProduto::ReabreParametros() {
    Q_Parametros.Close();
    Q_Parametros.ParamByName("CODIGO_EMPRESA").AsFloat(EmpresaCaixa());
    Q_Parametros.Open();
}

// Opens the parameters on first use, so it can be called before any reload. A company without a
// parameter row counts as not releasing by quantity.
bool TF_LiberacaoPrecoProduto::LiberaPorQuantidade() {
    if (!Q_Parametros.Active()) ReabreParametros();
    return !Q_Parametros.Eof() && Numero(Q_Parametros, "LIBERAR_PRECO_ACORDO_QTDE_NEG") == 1;
}

// Translates the entity code the user types into the internal id, or null when the code is
// unknown. The query stays open on the row found, and NomeEntidade depends on that.
db::Value TF_LiberacaoPrecoProduto::IdEntidade(double codigo) {
    Q_Entidade.Close();
    Q_Entidade.ParamByName("CODIGO_ENTIDADE").AsFloat(codigo);
    Q_Entidade.Open();
    return Q_Entidade.Eof() ? db::Value() : Q_Entidade.FieldByName("ID_ENTIDADE").AsVariant();
}

// Ignores its argument and reads the row left open by the last IdEntidade call. It must be called
// before the next IdEntidade, or it returns the name of the other entity.
std::string TF_LiberacaoPrecoProduto::NomeEntidade(const db::Value&) {
    return Q_Entidade.Active() && !Q_Entidade.Eof() ? Q_Entidade.FieldByName("NOME_FANTASIA").AsString() : std::string();
}

void TF_LiberacaoPrecoProduto::FormShow() {
    TF_Single_Form5::FormShow();
    v_codigo_empresa = U_MERIX::EmpresaAtual();
    // The server's clock sets the default day, so a wrong clock on the workstation does not shift
    // the period. The floor keeps just the date.
    const double hoje = std::floor(U_MERIX::DataHoraServidor());
    VuzuzeDateTimeEdit1->setText(db::formatDateTime("dd/mm/yyyy", hoje));
    VuzuzeDateTimeEdit2->setText(VuzuzeDateTimeEdit1->Text());
    QEmpresa.Close();
    QEmpresa.Open();
    // The list has to be open before the key is set, so that the box can find the matching company
    // name.
    dblEmpresa->setKeyValue(db::Value(v_codigo_empresa));
    Q_Produtos.Close();
    // Comes after the dates and the company are set, because BeforeOpen reads them from the boxes.
    Q_Produtos.Open();
    if (dblEmpresa->isVisible() && dblEmpresa->isEnabled()) dblEmpresa->setFocus(Qt::OtherFocusReason);
    ReabreParametros();
    LabelDica->clear();
}

// Posting is what writes a release, through Q_ProdutosBeforePost. When that refuses the row, the
// exception also leaves the calling method, so the step that follows PostaLinha there does not
// run.
void TF_LiberacaoPrecoProduto::PostaLinha() {
    if (editando(Q_Produtos)) Q_Produtos.Post();
}

void TF_LiberacaoPrecoProduto::B_SairClick() {
    // Saved before the window closes; a refused row keeps the window open because the inherited
    // call is not reached.
    PostaLinha();
    TF_Single_Form5::B_SairClick();
}

void TF_LiberacaoPrecoProduto::b_executeClick() {
    // Must come before Close, which would drop the row still being edited. The query is then
    // opened again with the header as it stands now.
    PostaLinha();
    Q_Produtos.Close();
    Q_Produtos.Open();
}

void TF_LiberacaoPrecoProduto::dblEmpresaClick() { b_execute->Click(); }

void TF_LiberacaoPrecoProduto::VuzuzeDateTimeEdit2Exit() { b_execute->Click(); }

// ---------------------------------------------------------------------------- header

void TF_LiberacaoPrecoProduto::NumEdit2Exit() {
    // Starts the cascade. The client code is cleared first, so a refusal or an unknown code on the
    // way leaves the header incomplete and the grid cannot write for the previous client.
    v_codigo_cliente = 0;
    db::Value id = IdEntidade(NumEdit2->Value());
    Label5->setText(QString::fromStdString(NomeEntidade(id)));
    if (!id.isNull()) {
        // Entity id and client code are different numbers. The releases are stored by client code,
        // so the id is translated once more.
        db::Value cli = U_MERIX::BuscaCampo("MERIX_FIN.CLIENTE", "CODIGO_CLIENTE", "ID_ENTIDADE", "", id);
        if (!cli.isNull()) v_codigo_cliente = cli.asFloat();
    }
    if (!id.isNull() && id.asFloat() != 0 && U_MERIX::EntidadeAtiva(id.asFloat()) == 0) {
        // Cleared again before the message, because the lookup above has already stored the code
        // of the inactive client.
        v_codigo_cliente = 0;
        Recusa("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
               ui::MsgDlgType::mtError);
    }
    // Only links that were not excluded count. The highest agent code comes first: with agents 12
    // and 40 linked, 40 is suggested and the user may change it.
    db::Query agentes("Data_Base");
    agentes.SQL.Add("SELECT E.CODIGO_ENTIDADE FROM MERIX_FIN.CLIENTE_REPRESENTANTE CR, MERIX_FIN.REPRESENTANTE R,");
    agentes.SQL.Add("       MERIX_VEN.V_ENTIDADE E");
    agentes.SQL.Add(" WHERE CR.CODIGO_CLIENTE = :CODIGO_CLIENTE AND R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE");
    agentes.SQL.Add("   AND E.ID_ENTIDADE = R.ID_ENTIDADE");
    agentes.SQL.Add("   AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL");
    agentes.SQL.Add("  ORDER BY 1 DESC ");
    agentes.ParamByName("CODIGO_CLIENTE").AsFloat(v_codigo_cliente);
    agentes.Open();
    // An unknown client reaches the query as client 0 and gets this message too. The lines below
    // read the first row, so they count on Recusa not returning.
    if (agentes.Eof())
        Recusa("Atenção! O cliente informado não está parametrizado em nenhum Representante. Por favor, verifique!",
               ui::MsgDlgType::mtError);
    NumEdit1->setValue(agentes.Fields(0).AsFloat());
    // Setting the box from code does not count as leaving it, so its exit handler is called by
    // hand. It has to run before the table query below, which needs v_codigo_representante.
    NumEdit1Exit();
    db::Query tabelas("Data_Base");
    tabelas.SQL.Add("SELECT T.NUMERO_TABELA FROM MERIX_VEN.TABELA_PRECO_REPRESENTANTE R, MERIX_VEN.TABELA_PRECO T");
    tabelas.SQL.Add(" WHERE T.SEQUENCIAL_TABELA_PRECO = R.SEQUENCIAL_TABELA_PRECO");
    tabelas.SQL.Add("   AND R.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE AND NVL(T.CANCELADO, 0) <> 1");
    // A table without a company is valid for all of them. With company 3 in the box, a table with
    // NULL matches as 3 = 3, a table of company 3 matches and one of company 5 does not.
    tabelas.SQL.Add("   AND NVL(T.CODIGO_EMPRESA, :CODIGO_EMPRESA) = :CODIGO_EMPRESA");
    tabelas.ParamByName("CODIGO_REPRESENTANTE").AsFloat(v_codigo_representante);
    tabelas.ParamByName("CODIGO_EMPRESA").AsFloat(EmpresaCaixa());
    tabelas.Open();
    NumEdit3->setText(tabelas.Eof() ? std::string() : tabelas.Fields(0).AsString());
    // Runs even when the agent has no table: NumEdit3Exit then looks for one among the client's
    // own tables.
    NumEdit3Exit();
}

void TF_LiberacaoPrecoProduto::NumEdit1Exit() {
    v_codigo_representante = 0;
    db::Value id = IdEntidade(NumEdit1->Value());
    // Taken now, while Q_Entidade is still on the row that IdEntidade found.
    const std::string nome = NomeEntidade(id);
    db::Value rep = U_MERIX::BuscaCampo("MERIX_FIN.REPRESENTANTE", "CODIGO_REPRESENTANTE", "ID_ENTIDADE", "", id);
    if (!rep.isNull()) {
        v_codigo_representante = rep.asFloat();
        if (id.asFloat() != 0 && U_MERIX::EntidadeAtiva(id.asFloat()) == 0) {
            // The same rule as for the client: the code is dropped before the refusal, so an
            // inactive agent leaves the header incomplete.
            v_codigo_representante = 0;
            Recusa("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                   ui::MsgDlgType::mtError);
        }
    }
    Label2->setText(QString::fromStdString(nome));
}

void TF_LiberacaoPrecoProduto::NumEdit3Exit() {
    // Cleared first, so that a number that is found nowhere leaves the header without a table.
    v_sequencial_tabela_preco = 0;
    db::Query q("Data_Base");
    q.SQL.Add("SELECT SEQUENCIAL_TABELA_PRECO, DESCRICAO, TIPO_PRECO, NVL(VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO");
    q.SQL.Add("  FROM MERIX_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :NUMERO_TABELA");
    q.SQL.Add("   AND NVL(CODIGO_EMPRESA, :CODIGO_EMPRESA) = :CODIGO_EMPRESA");
    q.ParamByName("NUMERO_TABELA").AsString(Rotinas::TiraEspacos(NumEdit3->Text()));
    q.ParamByName("CODIGO_EMPRESA").AsFloat(EmpresaCaixa());
    q.Open();
    if (!q.Eof()) {
        v_sequencial_tabela_preco = Numero(q, "SEQUENCIAL_TABELA_PRECO");
        Label6->setText(QString::fromStdString(q.FieldByName("DESCRICAO").AsString()));
        // Decides later how the grid handles quantities: with 1, a typed quantity looks up the
        // table price again and the weight column becomes "Qtde Prevista".
        v_variacao_unidade_vendida = Numero(q, "VARIACAO");
        // Only tables of another type than "UN" take a payment condition. The one tied to the
        // client's situation is suggested, and NumEdit4Exit then checks it and reloads the grid.
        if (q.FieldByName("TIPO_PRECO").AsString() != "UN") {
            NumEdit4->setEnabled(true);
            SpeedButton4->setEnabled(true);
            db::Query cond("Data_Base");
            cond.SQL.Add("SELECT CP.CODIGO_CONDICAO_PAGAMENTO FROM MERIX_FIN.CLIENTE C, MERIX_FIN.CONDICAO_SITUACAO S,");
            cond.SQL.Add("       MERIX_VEN.CONDICAO_PAGAMENTO CP");
            cond.SQL.Add(" WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE");
            cond.SQL.Add("   AND S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE");
            cond.SQL.Add("   AND CP.SEQUENCIAL_CONDICAO_PAGAMENTO = S.SEQUENCIAL_CONDICAO_PAGAMENTO");
            cond.ParamByName("CODIGO_CLIENTE").AsFloat(v_codigo_cliente);
            cond.Open();
            NumEdit4->setText(cond.Eof() ? std::string() : cond.Fields(0).AsString());
            NumEdit4Exit();
        } else {
            NumEdit4->clear();
            NumEdit4->setEnabled(false);
            SpeedButton4->setEnabled(false);
            Label9->clear();
            // Without a condition the code must be 0, since the filters compare NVL(condition, 0)
            // with it. A value left from the previous table would hide the releases of this one.
            v_sequencial_condicao_pagamento = 0;
        }
        // The fallback below is only for a number that was not found.
        return;
    }
    // An unknown number falls back to the client's tables of the chosen company only.
    db::Query cliente("Data_Base");
    cliente.SQL.Add("SELECT T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, T.DESCRICAO");
    cliente.SQL.Add("  FROM MERIX_FIN.CLIENTE_TABELA_PRECO C, MERIX_VEN.TABELA_PRECO T");
    cliente.SQL.Add(" WHERE T.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO");
    cliente.SQL.Add("   AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE AND NVL(T.CANCELADO, 0) <> 1");
    // With "<Todas>" the last test is false for each row, so no table is suggested.
    cliente.SQL.Add("   AND NVL(T.CODIGO_EMPRESA, :CODIGO_EMPRESA) = :CODIGO_EMPRESA AND :CODIGO_EMPRESA <> 0");
    cliente.ParamByName("CODIGO_CLIENTE").AsFloat(v_codigo_cliente);
    cliente.ParamByName("CODIGO_EMPRESA").AsFloat(EmpresaCaixa());
    cliente.Open();
    if (cliente.Eof()) {
        Label6->clear();
        return;
    }
    v_sequencial_tabela_preco = Numero(cliente, "SEQUENCIAL_TABELA_PRECO");
    NumEdit3->setText(cliente.FieldByName("NUMERO_TABELA").AsString());
    Label6->setText(QString::fromStdString(cliente.FieldByName("DESCRICAO").AsString()));
}

void TF_LiberacaoPrecoProduto::NumEdit4Exit() {
    // Cleared first: an empty box means no condition, and 0 is the value that stands for it in the
    // queries.
    v_sequencial_condicao_pagamento = 0;
    const std::string codigo = Rotinas::TiraEspacos(NumEdit4->Text());
    if (codigo.empty()) return;
    double valor = 0;
    db::Value seq;
    // Text that is not a number skips the lookup and leaves seq null, so it gets the same message
    // as a code that does not exist.
    if (db::parseNumberLocale(codigo, valor))
        seq = U_MERIX::BuscaCampo("MERIX_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
                                  "CODIGO_CONDICAO_PAGAMENTO", "", db::Value(valor));
    if (seq.isNull()) {
        ui::Messages::MessageBox("Condição não informada ou não cadastrada!", "Atenção", ui::MB_OK | ui::MB_ICONWARNING);
        if (NumEdit4->isVisible()) NumEdit4->setFocus(Qt::OtherFocusReason);
        return;
    }
    v_sequencial_condicao_pagamento = seq.asFloat();
    // Checks the condition against the client and the table, so both must be set before this runs.
    // The cascade keeps to that order.
    if (liberacao::CondicaoPermitida(v_codigo_cliente, v_sequencial_tabela_preco, v_sequencial_condicao_pagamento)) {
        Label9->setText(QString::fromStdString(
            U_MERIX::BuscaCampo("MERIX_VEN.CONDICAO_PAGAMENTO", "DESCRICAO", "SEQUENCIAL_CONDICAO_PAGAMENTO", "", seq)
                .asString()));
        // The last step of the cascade: with the condition accepted, the grid is loaded for the
        // new header.
        b_execute->Click();
    } else {
        ui::Messages::MessageDlg("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !",
                                 ui::MsgDlgType::mtWarning, ui::mbOK);
        // The code was stored before the check, so it has to be taken back; otherwise the next
        // reload would use a condition that was just rejected.
        v_sequencial_condicao_pagamento = 0;
        if (NumEdit4->isVisible()) NumEdit4->setFocus(Qt::OtherFocusReason);
        Label9->clear();
    }
}

// Finds the column by field name, so adding or moving columns does not break the callers. They
// must handle -1.
int TF_LiberacaoPrecoProduto::ColunaPeso() const {
    const auto& cols = DTVProduto->Columns();
    for (size_t i = 0; i < cols.size(); ++i)
        if (cols[i].FieldName == "PESO_MINIMO_LIBERACAO") return int(i);
    return -1;
}

void TF_LiberacaoPrecoProduto::CheckBox1Click() {
    const int c = ColunaPeso();
    if (c < 0) return;
    // With the box checked the release is written with rede = 1 and its minimum weight is stored
    // as NULL, so typing one would have no effect. Unchecked, the company's parameter decides.
    DTVProduto->Columns()[size_t(c)].ReadOnly = CheckBox1->Checked() || !LiberaPorQuantidade();
    DTVProduto->columnsChanged();
}

// ---------------------------------------------------------------------------- searches

void TF_LiberacaoPrecoProduto::Pesquisa(QWidget* caixa, const std::string& sql, int resultado, int coluna,
                                        void (TF_LiberacaoPrecoProduto::*saida)()) {
    // Shared by the searches for client, agent and table. resultado is the position, counted from
    // 1, of the select column whose value comes back; it goes into the box as a number or as text,
    // depending on the type of the box. A null result leaves the box and the header as they were.
    if (!F_PesquisaGlobal5) return;
    db::Value v = F_PesquisaGlobal5->Open(sql, resultado, coluna, 3, pgWordSearch);
    if (v.isNull()) return;
    if (auto* n = qobject_cast<ui::TNumEdit*>(caixa))
        n->setValue(v.asFloat());
    else if (auto* e = qobject_cast<ui::TEdit*>(caixa))
        e->setText(v.asString());
    (this->*saida)();
}

// lado names the table that X stands for, and restricao has to tie X to the link table CR, or the
// query would pair each X with each link. It is appended as it stands, so it must begin with a
// blank and AND. DISTINCT is needed because a client with three agents has three links and would
// be listed three times.
static std::string sqlEntidadesLigadas(const std::string& lado, const std::string& restricao) {
    return "SELECT DISTINCT E.CODIGO_ENTIDADE \"Código\", E.NOME_FANTASIA \"Fantasia\", E.NOME \"Razão Social\","
           "       E.CGC_CPF \"CNPJ\""
           "  FROM MERIX_FIN.CLIENTE_REPRESENTANTE CR, " + lado + " X, MERIX_VEN.V_ENTIDADE E"
           " WHERE E.ID_ENTIDADE = X.ID_ENTIDADE AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL" +
           restricao + " ORDER BY 2";
}

void TF_LiberacaoPrecoProduto::SpeedButton8Click() {
    Pesquisa(NumEdit2, sqlEntidadesLigadas("MERIX_FIN.CLIENTE", " AND X.CODIGO_CLIENTE = CR.CODIGO_CLIENTE"), 1, 2,
             &TF_LiberacaoPrecoProduto::NumEdit2Exit);
}

void TF_LiberacaoPrecoProduto::SpeedButton2Click() {
    // Offers only the agents linked to the current client, so the client has to be resolved first.
    Pesquisa(NumEdit1,
             sqlEntidadesLigadas("MERIX_FIN.REPRESENTANTE",
                                 " AND X.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE AND CR.CODIGO_CLIENTE = " +
                                     liberacao::NumeroSQL(v_codigo_cliente)),
             1, 2, &TF_LiberacaoPrecoProduto::NumEdit1Exit);
}

void TF_LiberacaoPrecoProduto::SpeedButton3Click() {
    // Applies the same rules as the suggestion in NumEdit2Exit: tables of the current agent, not
    // cancelled, and valid for the chosen company or for all.
    Pesquisa(NumEdit3,
             "SELECT T.NUMERO_TABELA \"Número Tabela\", T.DESCRICAO \"Descrição\""
             "  FROM MERIX_VEN.TABELA_PRECO T, MERIX_VEN.TABELA_PRECO_REPRESENTANTE R"
             " WHERE R.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND NVL(T.CANCELADO, 0) <> 1"
             "   AND R.CODIGO_REPRESENTANTE = " + liberacao::NumeroSQL(v_codigo_representante) +
                 "   AND NVL(T.CODIGO_EMPRESA, " + liberacao::NumeroSQL(EmpresaCaixa()) + ") = " +
                 liberacao::NumeroSQL(EmpresaCaixa()),
             1, 1, &TF_LiberacaoPrecoProduto::NumEdit3Exit);
}

void TF_LiberacaoPrecoProduto::SpeedButton4Click() {
    if (!F_PesquisaGlobal5) return;
    // The code is the second column of this select, hence result column 2, where the other header
    // searches use 1.
    db::Value v = F_PesquisaGlobal5->Open(
        liberacao::SqlCondicoesPermitidas("DISTINCT CP.DESCRICAO \"Descrição\", CP.CODIGO_CONDICAO_PAGAMENTO \"Código\"",
                                          liberacao::NumeroSQL(v_codigo_cliente),
                                          liberacao::NumeroSQL(v_sequencial_tabela_preco)),
        2, 1, 3, pgWordSearch);
    if (v.isNull()) return;
    NumEdit4->setText(v.asString());
    NumEdit4Exit();
}

// ---------------------------------------------------------------------------- grid

void TF_LiberacaoPrecoProduto::B_AdicionaClick() {
    // A pending row is saved first; if it is refused, no new row is added.
    PostaLinha();
    Q_Produtos.Append();
    if (DTVProduto->isVisible()) DTVProduto->setFocus(Qt::OtherFocusReason);
}

void TF_LiberacaoPrecoProduto::B_ExcluiClick() {
    if (ui::Messages::MessageDlg("Deseja excluir registro?", ui::MsgDlgType::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    if (Q_Produtos.State() == db::dsInsert)
        Q_Produtos.Cancel();
    else if (Q_Produtos.State() == db::dsEdit)
        Q_Produtos.Post();
    if (!Q_Produtos.Active() || Q_Produtos.IsEmpty()) return;
    // Uses the same header filter as the grid, so it removes each release that was folded into the
    // row and not just one of them.
    db::Query q("Data_Base");
    q.SQL.Add("DELETE FROM MERIX_VEN.LIBERACAO_PRECO L WHERE L.SEQUENCIAL_PRODUTO = :produto");
    q.SQL.Add(kReleasesDoCabecalho);
    q.ParamByName("produto").AsVariant(Q_Produtos.FieldByName("SEQUENCIAL_PRODUTO").AsVariant());
    q.ParamByName("empresa").AsFloat(EmpresaCaixa());
    q.ParamByName("representante").AsFloat(v_codigo_representante);
    q.ParamByName("cliente").AsFloat(v_codigo_cliente);
    q.ParamByName("tabela_preco").AsFloat(v_sequencial_tabela_preco);
    q.ParamByName("condicao_pagamento").AsFloat(v_sequencial_condicao_pagamento);
    q.ParamByName("data_vencimento").AsDateTime(db::DateTime{DataInicial()});
    q.ParamByName("data_vencimento_final").AsDateTime(db::DateTime{DataFinal()});
    q.ExecSQL();
    // The row is removed by a separate statement that the cache knows nothing about, so the grid
    // has to be read again.
    Q_Produtos.Close();
    Q_Produtos.Open();
}

void TF_LiberacaoPrecoProduto::b_produtosClick() {
    {
        // The inner block ends the temporary window before the reload.
        // F_LiberacaoPrecoProdutoPadrao is used only inside it, while janela exists.
        fw::JanelaTemporaria<TF_LiberacaoPrecoProdutoPadrao> janela(F_LiberacaoPrecoProdutoPadrao,
                                                                    new TF_LiberacaoPrecoProdutoPadrao(this));
        F_LiberacaoPrecoProdutoPadrao->ShowModal();
    }
    // The default list decides which products appear without a release and which rows carry PADRAO
    // 1, so a change there alters the grid.
    Q_Produtos.Close();
    Q_Produtos.Open();
}

void TF_LiberacaoPrecoProduto::DTVProdutoCODIGO_PRODUTOPropertiesButtonClick() {
    if (!F_PesquisaGlobal5) return;
    // Default products are left out of the search because the grid already lists them, with or
    // without a release.
    db::Value v = F_PesquisaGlobal5->Open(
        "SELECT P.CODIGO_PRODUTO \"Código\", P.DESCRICAO \"Descrição\" FROM MERIX_VEN.PRODUTO P"
        " WHERE NOT EXISTS (SELECT 1 FROM MERIX_VEN.LIBERACAO_PRECO_PRODUTO L"
        "                    WHERE L.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO)",
        1, 2, 1, pgWordSearch);
    if (v.isNull()) return;
    if (!editando(Q_Produtos)) Q_Produtos.Edit();
    // Setting the code fires the field's OnChange, which would load the product. The flag holds
    // that back, so the lookup runs once, below.
    atualizandoCodigo_ = true;
    try {
        Q_Produtos.FieldByName("CODIGO_PRODUTO").AsVariant(v);
    } catch (...) {
        // The flag is lowered on failure too; if it stayed up, codes typed later would no longer
        // be looked up.
        atualizandoCodigo_ = false;
        throw;
    }
    atualizandoCodigo_ = false;
    CarregaProdutoPlanilha();
}

// Fills the current row from its product code and the header. The table price is the one valid on
// the first day of the period. The row must be in edit or insert state, because the fields are
// written directly.
void TF_LiberacaoPrecoProduto::CarregaProdutoPlanilha() {
    db::Query q("Data_Base");
    q.SQL.Add("SELECT P.SEQUENCIAL_PRODUTO, P.DESCRICAO,");
    q.SQL.Add("       MERIX_VEN.PKG_TABELA_PRECO.PRECO_MINIMO(:tabela_preco, P.SEQUENCIAL_PRODUTO, :empresa, :cliente,");
    q.SQL.Add("         :condicao_pagamento, :DATA, P.SEQUENCIAL_LINHA,");
    q.SQL.Add("         (SELECT C.SEQUENCIAL_REGIAO_VENDA FROM MERIX_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :cliente))");
    q.SQL.Add("         PRECO_ANTERIOR");
    q.SQL.Add("  FROM MERIX_VEN.PRODUTO P WHERE P.CODIGO_PRODUTO = :codigo_produto");
    q.ParamByName("tabela_preco").AsFloat(v_sequencial_tabela_preco);
    q.ParamByName("empresa").AsFloat(EmpresaCaixa());
    q.ParamByName("cliente").AsFloat(v_codigo_cliente);
    q.ParamByName("condicao_pagamento").AsFloat(v_sequencial_condicao_pagamento);
    q.ParamByName("DATA").AsDateTime(db::DateTime{DataInicial()});
    q.ParamByName("codigo_produto").AsVariant(Q_Produtos.FieldByName("CODIGO_PRODUTO").AsVariant());
    q.Open();
    if (q.Eof()) {
        ui::Messages::MessageDlg("Produto não encontrado!", ui::MsgDlgType::mtError, ui::mbOK);
        // Clearing the code fires OnChange again. Without the flag the method would call itself
        // with an empty code and show the message a second time.
        atualizandoCodigo_ = true;
        Q_Produtos.FieldByName("CODIGO_PRODUTO").Clear();
        atualizandoCodigo_ = false;
        try {
            Q_Produtos.Post();  // a row without a product is discarded by the save
        } catch (const ui::EAbort&) {
        }
        return;
    }
    Q_Produtos.FieldByName("DESCRICAO").AsVariant(q.FieldByName("DESCRICAO").AsVariant());
    Q_Produtos.FieldByName("SEQUENCIAL_PRODUTO").AsVariant(q.FieldByName("SEQUENCIAL_PRODUTO").AsVariant());
    Q_Produtos.FieldByName("PRECO_ANTERIOR").AsVariant(q.FieldByName("PRECO_ANTERIOR").AsVariant());
    // A price or commission typed for the previous product must not carry over to the new one. A
    // price of 0 also means that nothing is released until the user types one.
    Q_Produtos.FieldByName("PRECO_LIBERADO").AsFloat(0);
    Q_Produtos.FieldByName("COMISSAO").AsFloat(0);
    Q_Produtos.FieldByName("ALTERA_COMISSAO").AsFloat(0);
}

void TF_LiberacaoPrecoProduto::DTVProdutoPESO_MINIMOPropertiesValidate(const std::string& digitado) {
    // Only tables whose price varies with the quantity sold need the new lookup; for the others
    // the typed weight is just stored.
    if (v_variacao_unidade_vendida != 1 || !editando(Q_Produtos)) return;
    double quantidade = 0;
    // Text that is not a number is priced as quantity 0.
    if (!db::parseNumberLocale(digitado, quantidade)) quantidade = 0;
    auto preco = liberacao::ConsultaPrecoTabela(v_sequencial_tabela_preco, Numero(Q_Produtos, "SEQUENCIAL_PRODUTO"),
                                                v_sequencial_condicao_pagamento, quantidade);
    // With no price found the row keeps the table price it had.
    if (!preco) return;
    Q_Produtos.FieldByName("PRECO_ANTERIOR").AsFloat(preco->preco);
    // Written as a number, which does not go through OnSetText, so this does not start the
    // validation again.
    Q_Produtos.FieldByName("PESO_MINIMO_LIBERACAO").AsFloat(quantidade);
}

void TF_LiberacaoPrecoProduto::DTVProdutoFocusedItemChanged() {
    QModelIndex i = DTVProduto->currentIndex();
    const bool venda = i.isValid() && DTVProduto->column(i.column()).FieldName == "VENDA_LIBERADA";
    LabelDica->setText(venda ? QString::fromUtf8(kDica) : QString());
}

// Runs at each open, so callers only close and open the query to apply a changed header.
void TF_LiberacaoPrecoProduto::Q_ProdutosBeforeOpen() {
    Q_Produtos.ParamByName("empresa").AsFloat(EmpresaCaixa());
    Q_Produtos.ParamByName("representante").AsFloat(v_codigo_representante);
    Q_Produtos.ParamByName("cliente").AsFloat(v_codigo_cliente);
    Q_Produtos.ParamByName("tabela_preco").AsFloat(v_sequencial_tabela_preco);
    Q_Produtos.ParamByName("condicao_pagamento").AsFloat(v_sequencial_condicao_pagamento);
    Q_Produtos.ParamByName("data_vencimento").AsDateTime(db::DateTime{DataInicial()});
    Q_Produtos.ParamByName("data_vencimento_final").AsDateTime(db::DateTime{DataFinal()});
    // The company may have changed since the last load, and Q_ProdutosAfterOpen is about to ask
    // the parameter whether the weight column can be edited.
    ReabreParametros();
}

void TF_LiberacaoPrecoProduto::Q_ProdutosAfterOpen() {
    const bool completo = CabecalhoCompleto();
    // With an incomplete header the query still opens, but nothing can be typed or added.
    B_Adiciona->setEnabled(completo);
    DTVProduto->setEnabled(completo);
    Q_ProdutosAfterScroll();
    Q_Produtos.FieldByName("PRECO_ANTERIOR").DisplayFormat = ",0.00";
    Q_Produtos.FieldByName("PRECO_LIBERADO").DisplayFormat = ",0.00";
    Q_Produtos.FieldByName("COMISSAO").DisplayFormat = ",0.00";
    Q_Produtos.FieldByName("PESO_MINIMO_LIBERACAO").DisplayFormat = ",0.000";
    // A product typed in the code column is looked up; a quantity typed prices its band.
    Q_Produtos.FieldByName("CODIGO_PRODUTO").OnChange = [this](db::Field&) {
        // The flag marks changes made by the code itself; only a code entered by the user starts
        // the lookup here.
        if (!atualizandoCodigo_ && editando(Q_Produtos)) CarregaProdutoPlanilha();
    };
    // Takes over the conversion of typed text. Text that is not a number empties the field, and
    // the validation then prices the text by quantity if the table asks for it.
    Q_Produtos.FieldByName("PESO_MINIMO_LIBERACAO").OnSetText = [this](db::Field& f, const std::string& texto) {
        double v = 0;
        if (db::parseNumberLocale(texto, v))
            f.AsFloat(v);
        else
            f.Clear();
        DTVProdutoPESO_MINIMOPropertiesValidate(texto);
    };
    const int c = ColunaPeso();
    if (c < 0) return;
    ui::TColumn& peso = DTVProduto->Columns()[size_t(c)];
    const bool porQuantidade = !CheckBox1->Checked() && LiberaPorQuantidade();
    // Open for typing when either reason holds. With the box unchecked, the parameter at 1 and a
    // variation of 0, the column is an editable "Peso Mínimo"; with a variation of 1 it is "Qtde
    // Prevista" without decimals, whatever the box says. With neither reason it is read-only and
    // keeps its last title.
    peso.ReadOnly = !(porQuantidade || v_variacao_unidade_vendida != 0);
    if (v_variacao_unidade_vendida == 1) {
        peso.Title = QStringLiteral("Qtde Prevista");
        peso.DisplayFormat = ",0";
    } else if (porQuantidade) {
        peso.Title = QStringLiteral("Peso Mínimo");
        peso.DisplayFormat = ",0.000";
    }
    DTVProduto->columnsChanged();
}

void TF_LiberacaoPrecoProduto::Q_ProdutosAfterInsert() {
    // A row added by hand is not a default product. The two check box fields start at 0, so they
    // hold a definite value even if the user does not touch them.
    Q_Produtos.FieldByName("PADRAO").AsFloat(0);
    Q_Produtos.FieldByName("ALTERA_COMISSAO").AsFloat(0);
    Q_Produtos.FieldByName("VENDA_LIBERADA").AsFloat(0);
}

void TF_LiberacaoPrecoProduto::Q_ProdutosAfterScroll() {
    const bool linha = Q_Produtos.Active() && !Q_Produtos.IsEmpty();
    // Default products stay in the grid even without a release, so their rows cannot be deleted
    // here.
    B_Exclui->setEnabled(CabecalhoCompleto() && linha && Numero(Q_Produtos, "PADRAO") != 1);
}

void TF_LiberacaoPrecoProduto::Q_ProdutosBeforePost() {
    db::Dataset& d = Q_Produtos;
    if (d.FieldByName("CODIGO_PRODUTO").IsNull()) {
        // Cancel drops the row without a product, and Abort then stops the post that is still
        // running. CarregaProdutoPlanilha uses this to get rid of a row whose code was not found.
        d.Cancel();
        ui::Abort();
    }
    if (Numero(d, "PRECO_LIBERADO") == 0) {
        // A commission makes sense only together with a released price, so it is reset before
        // anything is checked or written.
        d.FieldByName("COMISSAO").AsFloat(0);
        d.FieldByName("ALTERA_COMISSAO").AsFloat(0);
    }
    // Checked again although NumEdit4Exit has done so, because client or table may have changed
    // since. Condition 0 needs no check.
    if (v_sequencial_condicao_pagamento != 0 &&
        !liberacao::CondicaoPermitida(v_codigo_cliente, v_sequencial_tabela_preco, v_sequencial_condicao_pagamento))
        Recusa("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !",
               ui::MsgDlgType::mtWarning);
    // Each band by itself, as the release list does: a grouped range would cover the gaps
    // between two bands of one type. A price of 0 releases nothing (the block writes nothing),
    // so it needs no band.
    liberacao::Alcada a;
    // The permission is passed as a function, so it is looked up only if the band check asks for
    // it.
    if (Numero(d, "PRECO_LIBERADO") != 0)
        a = liberacao::ChecaAlcada(Numero(d, "PRECO_ANTERIOR"), Numero(d, "PRECO_LIBERADO"), liberacao::FaixasUsuario(),
                                   [this] { return liberacao::PermiteForaFaixa(Q_PermissaoUsuario); });
    // The write below must not run for a refused price, so this counts on Recusa not returning.
    if (a.resultado == liberacao::Alcada::Resultado::Recusada) Recusa(a.aviso, ui::MsgDlgType::mtWarning);
    // Stored with the release, so that a price accepted outside the user's bands can be told apart
    // later.
    const double fora = a.resultado == liberacao::Alcada::Resultado::ForaDaFaixa ? 1 : 0;
    // Writes use the company of the box, the one the grid lists; "<Todas>" writes nothing.
    if (EmpresaCaixa() == 0 || !CabecalhoCompleto()) return;
    // Taken before it is known whether the block inserts or updates. An update does not use it, so
    // gaps in the ids are normal.
    Q_Atualiza.ParamByName("id_liberacao_preco").AsFloat(U_MERIX::ProximoSequencial("MERIX_VEN.SQ_LIBERACAO_PRECO"));
    Q_Atualiza.ParamByName("codigo_cliente").AsFloat(v_codigo_cliente);
    Q_Atualiza.ParamByName("codigo_empresa").AsFloat(EmpresaCaixa());
    Q_Atualiza.ParamByName("codigo_representante").AsFloat(v_codigo_representante);
    Q_Atualiza.ParamByName("sequencial_tabela_preco").AsFloat(v_sequencial_tabela_preco);
    Q_Atualiza.ParamByName("sequencial_condicao_pagamento").AsFloat(v_sequencial_condicao_pagamento);
    Q_Atualiza.ParamByName("sequencial_produto").AsVariant(d.FieldByName("SEQUENCIAL_PRODUTO").AsVariant());
    Q_Atualiza.ParamByName("preco_anterior").AsFloat(Numero(d, "PRECO_ANTERIOR"));
    Q_Atualiza.ParamByName("preco_liberado").AsFloat(Numero(d, "PRECO_LIBERADO"));
    Q_Atualiza.ParamByName("peso_minimo_liberacao").AsFloat(Numero(d, "PESO_MINIMO_LIBERACAO"));
    Q_Atualiza.ParamByName("comissao").AsFloat(Numero(d, "COMISSAO"));
    Q_Atualiza.ParamByName("altera_comissao").AsFloat(Numero(d, "ALTERA_COMISSAO"));
    // Both dates serve twice in the block: they select the release to update and become its new
    // period.
    Q_Atualiza.ParamByName("data_vencimento").AsDateTime(db::DateTime{DataInicial()});
    Q_Atualiza.ParamByName("data_vencimento_final").AsDateTime(db::DateTime{DataFinal()});
    Q_Atualiza.ParamByName("rede").AsFloat(CheckBox1->Checked() ? 1 : 0);
    Q_Atualiza.ParamByName("venda_liberada").AsInteger(int64_t(Numero(d, "VENDA_LIBERADA")));
    Q_Atualiza.ParamByName("liberado_preco_fora_alcada").AsFloat(fora);
    // The block commits by itself, so the release is stored for good at this point. All checks
    // therefore have to come before it.
    Q_Atualiza.ExecSQL();
}
