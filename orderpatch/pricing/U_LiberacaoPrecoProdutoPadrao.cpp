/*
 * Lists the default products in a grid and lets the user add or drop one. The grid reads
 * Q_ProdutosPadrao through DataSource1, while additions and deletions go straight to
 * LIBERACAO_PRECO_PRODUTO through queries of their own. Each change must therefore close and
 * reopen the list query to show up. Showing the window reloads the list in the same way.
 */
#include "orderpatch/pricing/U_LiberacaoPrecoProdutoPadrao.h"

#include "framework/C_PesquisaGlobal5.h"
#include "platform/ui/Messages.h"
#include "ui_U_LiberacaoPrecoProdutoPadrao.h"

TF_LiberacaoPrecoProdutoPadrao* F_LiberacaoPrecoProdutoPadrao = nullptr;

TF_LiberacaoPrecoProdutoPadrao::TF_LiberacaoPrecoProdutoPadrao(QWidget* parent)
    : TF_Single_Form5(parent, "F_LiberacaoPrecoProdutoPadrao") {
    setCaption(QStringLiteral("Produtos Padrão"));
    Q_ProdutosPadrao.Name = "Q_ProdutosPadrao";
    Q_ProdutosPadrao.DatabaseName = "Data_Base";
    Q_ProdutosPadrao.SQL.Add("SELECT L.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO,");
    // The alias ORDEM is a number, so the list sorts by value: 900 comes before 1010, which a text
    // sort would reverse.
    Q_ProdutosPadrao.SQL.Add("       TO_NUMBER(SUBSTR(MERIX.SO_NUMERO(P.CODIGO_PRODUTO), 1, 50)) ORDEM");
    Q_ProdutosPadrao.SQL.Add("  FROM MERIX_VEN.LIBERACAO_PRECO_PRODUTO L, MERIX_VEN.PRODUTO P");
    Q_ProdutosPadrao.SQL.Add(" WHERE P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO");
    Q_ProdutosPadrao.SQL.Add(" ORDER BY ORDEM");
    DataSource1 = new ui::TDataSource("DataSource1", this, &Q_ProdutosPadrao);

    auto* produtos = ui::component<QWidget>(ClientArea, "Pn_Produtos");
    Ui::TF_LiberacaoPrecoProdutoPadrao tela;
    tela.setupUi(produtos);
    ClientLayout->addWidget(produtos, 1);
    DBGrid1 = tela.DBGrid1; Panel2 = tela.Panel2; B_Adiciona = tela.B_Adiciona; B_Exclui = tela.B_Exclui;
    DBGrid1->setDataSource(DataSource1);
    DBGrid1->addColumn("CODIGO_PRODUTO", QStringLiteral("Produto"), 90);
    DBGrid1->addColumn("DESCRICAO", QStringLiteral("Descrição"), 300);
    B_Adiciona->OnClick = [this] { B_AdicionaClick(); };
    B_Exclui->OnClick = [this] { B_ExcluiClick(); };
}

void TF_LiberacaoPrecoProdutoPadrao::FormShow() {
    TF_Single_Form5::FormShow();
    Q_ProdutosPadrao.Close();
    Q_ProdutosPadrao.Open();
}

void TF_LiberacaoPrecoProdutoPadrao::B_AdicionaClick() {
    if (!F_PesquisaGlobal5) return;
    // NOT EXISTS keeps products that are already defaults out of the search, so one is not offered
    // a second time.
    db::Value codigo = F_PesquisaGlobal5->Open(
        "SELECT P.CODIGO_PRODUTO \"Código\", P.DESCRICAO \"Descrição\" FROM MERIX_VEN.PRODUTO P"
        " WHERE NOT EXISTS (SELECT 1 FROM MERIX_VEN.LIBERACAO_PRECO_PRODUTO L"
        "                    WHERE L.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO)",
        1, 2, 1, pgWordSearch);
    // A null result means no product was chosen, and nothing is inserted.
    if (codigo.isNull()) return;
    db::Query q("Data_Base");
    q.SQL.Add("INSERT INTO merix_ven.liberacao_preco_produto(id_liberacao_preco_produto, sequencial_produto)");
    q.SQL.Add("SELECT merix_ven.sq_liberacao_preco_produto.NEXTVAL, p.sequencial_produto");
    q.SQL.Add("  FROM merix_ven.produto p WHERE p.codigo_produto = :codigo_produto");
    q.ParamByName("codigo_produto").AsVariant(codigo);
    q.ExecSQL();
    Q_ProdutosPadrao.Close();
    Q_ProdutosPadrao.Open();
}

void TF_LiberacaoPrecoProdutoPadrao::B_ExcluiClick() {
    if (ui::Messages::MessageDlg("Deseja excluir registro?", ui::MsgDlgType::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    // Without a current row there is no product key to delete by, so an empty or closed list ends
    // here even after a yes.
    if (!Q_ProdutosPadrao.Active() || Q_ProdutosPadrao.IsEmpty()) return;
    db::Query q("Data_Base");
    // The key is the product, and releases already written for it in LIBERACAO_PRECO are not
    // touched.
    q.SQL.Add("DELETE FROM merix_ven.liberacao_preco_produto WHERE sequencial_produto = :sequencial_produto");
    q.ParamByName("sequencial_produto").AsVariant(Q_ProdutosPadrao.FieldByName("SEQUENCIAL_PRODUTO").AsVariant());
    q.ExecSQL();
    Q_ProdutosPadrao.Close();
    Q_ProdutosPadrao.Open();
}
