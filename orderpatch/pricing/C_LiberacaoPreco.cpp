/*
 * Supplies the browse form of price releases with its SQL and wires its widgets to the data. One
 * SELECT feeds the grid, and the update, insert and delete statements write changes back row by
 * row, keyed on ID_LIBERACAO_PRECO. The column aliases of that SELECT tie the parts together,
 * because the grid columns and the parameters of the write statements use the same names. The
 * constructor itself calls Open on no query, so :CODIGO_EMPRESA has to be given a value before
 * MainTable or Q_Parametros is opened.
 */
#include "orderpatch/pricing/C_LiberacaoPreco.h"

#include "orderpatch/pricing/LiberacaoPreco.h"
#include "ui_C_LiberacaoPreco.h"

// Both arguments are appended as raw SQL right after the last join condition, so restricao must
// start with its own AND and ordem with a space and ORDER BY. The condition is outer-joined, which
// keeps a release without a payment condition in the list with empty condition columns; the other
// joins are inner and drop a release whose client, agent, product or table has no match. A null
// VENDA_LIBERADA reads as 1. Renaming a quoted alias here also means changing the grid columns,
// the write statements and the bindings of the detail form.
std::string TCF_LiberacaoPreco::SqlLiberacoes(const std::string& restricao, const std::string& ordem) {
    return "SELECT L.ID_LIBERACAO_PRECO, L.CODIGO_EMPRESA, L.CODIGO_CLIENTE,"
           "       EC.CODIGO_ENTIDADE CODIGO_ENTIDADE_CLIENTE, C.CGC CGC_CLIENTE, EC.NOME_FANTASIA \"Cliente\","
           "       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, L.CODIGO_REPRESENTANTE,"
           "       ER.CODIGO_ENTIDADE CODIGO_ENTIDADE_REPRESENTANTE, ER.NOME RAZAO_SOCIAL_REPRESENTANTE,"
           "       ER.NOME_FANTASIA \"Representante\", L.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO,"
           "       P.DESCRICAO \"Produto\", L.DATA_VENCIMENTO \"Data\", L.PRECO_ANTERIOR \"Preço Anterior\","
           "       L.PRECO_LIBERADO \"Preço Liberado\", L.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA \"Número Tabela\","
           "       T.DESCRICAO \"Tabela Preço\", L.SEQUENCIAL_CONDICAO_PAGAMENTO, CP.CODIGO_CONDICAO_PAGAMENTO,"
           "       CP.DESCRICAO \"Condição Pagamento\", L.COMISSAO, L.ALTERA_COMISSAO, L.USUARIO \"Usuário Liberação\","
           "       L.PRECO_CUSTO_ANTERIOR, L.PRECO_CUSTO_LIBERADO, L.ALTERA_PRECO_CUSTO,"
           "       NVL(L.VENDA_LIBERADA, 1) VENDA_LIBERADA, L.LIBERADO_PRECO_FORA_ALCADA, L.PESO_MINIMO_LIBERACAO,"
           "       NVL(T.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA, L.REDE, L.SEQUENCIAL_ITEM_PEDIDO"
           "  FROM MERIX_VEN.LIBERACAO_PRECO L, MERIX_VEN.TABELA_PRECO T, MERIX_FIN.CLIENTE C,"
           "       MERIX_FIN.REPRESENTANTE R, MERIX_VEN.V_ENTIDADE EC, MERIX_VEN.V_ENTIDADE ER,"
           "       MERIX_VEN.PRODUTO P, MERIX_VEN.CONDICAO_PAGAMENTO CP"
           " WHERE T.SEQUENCIAL_TABELA_PRECO = L.SEQUENCIAL_TABELA_PRECO"
           "   AND C.CODIGO_CLIENTE = L.CODIGO_CLIENTE"
           "   AND R.CODIGO_REPRESENTANTE = L.CODIGO_REPRESENTANTE"
           "   AND EC.ID_ENTIDADE = C.ID_ENTIDADE"
           "   AND ER.ID_ENTIDADE = R.ID_ENTIDADE"
           "   AND P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO"
           "   AND CP.SEQUENCIAL_CONDICAO_PAGAMENTO(+) = L.SEQUENCIAL_CONDICAO_PAGAMENTO" +
           restricao + ordem;
}

TCF_LiberacaoPreco::TCF_LiberacaoPreco(QWidget* parent, const char* name) : TF_EntryGrid5(parent, name) {
    setCaption(QStringLiteral("Liberação de Preço"));
    auto* lista = ui::component<QWidget>(ClientArea, "Pn_Lista");
    // The generated struct is a local that only holds pointers. The widgets themselves hang under
    // lista, so they outlive it, and copying the pointers into the members is what keeps them
    // reachable after the constructor ends.
    Ui::TCF_LiberacaoPreco tela;
    tela.setupUi(lista);
    ClientLayout->addWidget(lista, 1);
    Panel1 = tela.Panel1; Label1 = tela.Label1; DBLookupComboBox1 = tela.DBLookupComboBox1;
    DBGrid1 = tela.DBGrid1; Panel2 = tela.Panel2; SpeedButton1 = tela.SpeedButton1;
    DBGrid1->setDataSource(DS_MainTable);
    // The first argument is the dataset field and must match an alias of SqlLiberacoes letter for
    // letter, accents and spaces included; the second is the heading the user sees.
    DBGrid1->addColumn("Data", QStringLiteral("Data"), 80);
    DBGrid1->addColumn("Cliente", QStringLiteral("Cliente"), 200);
    DBGrid1->addColumn("Produto", QStringLiteral("Produto"), 220);
    DBGrid1->addColumn("Preço Anterior", QStringLiteral("Anterior"), 90);
    DBGrid1->addColumn("Preço Liberado", QStringLiteral("Liberado"), 90);
    DBGrid1->addColumn("Representante", QStringLiteral("Representante"), 180);
    ui::setPopupMenu(DBGrid1, PopupMenu1);

    MainTable.SQL.Add("SELECT /*PRG#295*/ * FROM(");
    // Releases that share a due date are ordered by descending ID, which keeps their order fixed
    // from one opening to the next. The whole list sits inside the outer SELECT, so a clause added
    // after the closing parenthesis can name the aliases, such as \"Produto\", as plain columns.
    MainTable.SQL.Add(SqlLiberacoes("   AND L.CODIGO_EMPRESA = :CODIGO_EMPRESA",
                                    " ORDER BY L.DATA_VENCIMENTO DESC, L.ID_LIBERACAO_PRECO DESC"));
    MainTable.SQL.Add(")");
    MainTable.SQL.Add("/* Clausula WHERE */");
    MainTable.SQL.Add("/* Clausula ORDER BY */");

    // Only the released prices, the commission, the flags, the minimum weight and the user are
    // rewritten. Client, agent, product, table, condition, due date and the previous prices are
    // stored by the INSERT alone, so a change to one of them on an existing row is not saved by
    // this statement. Parameters with spaces or accents are quoted to match the field aliases.
    UPD_MainTable.ModifySQL.setText(
        "UPDATE /*PRG#295*/ MERIX_VEN.LIBERACAO_PRECO"
        "   SET PRECO_LIBERADO = :\"Preço Liberado\", PRECO_CUSTO_LIBERADO = :PRECO_CUSTO_LIBERADO,"
        "       ALTERA_PRECO_CUSTO = :ALTERA_PRECO_CUSTO, ALTERA_COMISSAO = :ALTERA_COMISSAO,"
        "       COMISSAO = :COMISSAO, VENDA_LIBERADA = :VENDA_LIBERADA,"
        "       LIBERADO_PRECO_FORA_ALCADA = :LIBERADO_PRECO_FORA_ALCADA,"
        "       PESO_MINIMO_LIBERACAO = :PESO_MINIMO_LIBERACAO, REDE = :REDE,"
        "       USUARIO = :\"Usuário Liberação\""
        " WHERE ID_LIBERACAO_PRECO = :OLD_ID_LIBERACAO_PRECO");
    // The ID is a parameter like the rest, so the row must already carry its ID_LIBERACAO_PRECO
    // when this runs. The codes and names joined in for display are left out, and the key columns
    // are what gets stored.
    UPD_MainTable.InsertSQL.setText(
        "INSERT /*PRG#295*/ INTO MERIX_VEN.LIBERACAO_PRECO"
        "  (ID_LIBERACAO_PRECO, CODIGO_CLIENTE, CODIGO_EMPRESA, CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO,"
        "   SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO, DATA_VENCIMENTO,"
        "   COMISSAO, ALTERA_COMISSAO, PRECO_CUSTO_ANTERIOR, PRECO_CUSTO_LIBERADO, ALTERA_PRECO_CUSTO,"
        "   VENDA_LIBERADA, LIBERADO_PRECO_FORA_ALCADA, PESO_MINIMO_LIBERACAO, REDE, SEQUENCIAL_ITEM_PEDIDO,"
        "   USUARIO)"
        " VALUES (:ID_LIBERACAO_PRECO, :CODIGO_CLIENTE, :CODIGO_EMPRESA, :CODIGO_REPRESENTANTE,"
        "   :SEQUENCIAL_TABELA_PRECO, :SEQUENCIAL_CONDICAO_PAGAMENTO, :SEQUENCIAL_PRODUTO, :\"Preço Anterior\","
        "   :\"Preço Liberado\", :\"Data\", :COMISSAO, :ALTERA_COMISSAO, :PRECO_CUSTO_ANTERIOR,"
        "   :PRECO_CUSTO_LIBERADO, :ALTERA_PRECO_CUSTO, :VENDA_LIBERADA, :LIBERADO_PRECO_FORA_ALCADA,"
        "   :PESO_MINIMO_LIBERACAO, :REDE, :SEQUENCIAL_ITEM_PEDIDO, :\"Usuário Liberação\")");
    UPD_MainTable.DeleteSQL.setText(
        "DELETE /*PRG#295*/ FROM MERIX_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = :OLD_ID_LIBERACAO_PRECO");
    // The criteria of the filter are never written anywhere.
    Upd_Criterio.ModifySQL.Clear();
    Upd_Criterio.DeleteSQL.Clear();

    Q_Empresa.Name = "Q_Empresa";
    Q_Empresa.DatabaseName = "Data_Base";
    Q_Empresa.SQL.Add("SELECT CODIGO_EMPRESA,");
    // The label starts with the code padded to two digits, and TO_CHAR keeps a blank for the sign:
    // company 5 shows as "( 05) " and its name. ORDER BY 2 sorts on this label, so the padding
    // puts 05 before 10, where unpadded text would put 10 first.
    Q_Empresa.SQL.Add("       '(' || TO_CHAR(CODIGO_EMPRESA, '09') || ') ' || RAZAO_SOCIAL RAZAO_SOCIAL");
    Q_Empresa.SQL.Add("  FROM MERIX_FIS.EMPRESA");
    Q_Empresa.SQL.Add(" WHERE MERIX.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1");
    Q_Empresa.SQL.Add(" ORDER BY 2");
    DS_Empresa = new ui::TDataSource("DS_Empresa", this, &Q_Empresa);
    DBLookupComboBox1->KeyField = "CODIGO_EMPRESA";
    DBLookupComboBox1->ListField = "RAZAO_SOCIAL";
    DBLookupComboBox1->setListSource(DS_Empresa);

    // These settings belong to one company, so the query has to be run again when the company
    // changes. liberacao::TabelaDescentralizada tests the TABELA_PRECO_DESCENTRALIZADA column by
    // name.
    Q_Parametros.Name = "Q_Parametros";
    Q_Parametros.DatabaseName = "Data_Base";
    Q_Parametros.SQL.Add("SELECT UTILIZA_ORDEM_CARREGAMENTO, CONSULTA_SINTEGRA, CONSULTA_SINTEGRA_MARCHANT,");
    Q_Parametros.SQL.Add("       UTILIZA_FRETE_PEDIDO, DIAS_MAXIMO_ENTREGA, TABELA_PRECO_DESCENTRALIZADA,");
    Q_Parametros.SQL.Add("       FILTRO_DIGITACAO_PEDIDO");
    Q_Parametros.SQL.Add("  FROM MERIX_VEN.PARAMETROS");
    Q_Parametros.SQL.Add(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");

    Q_PermissaoUsuario.Name = "Q_PermissaoUsuario";
    Q_PermissaoUsuario.DatabaseName = "Data_Base";
    // The text comes from the same module as PermiteForaFaixa, which reads the answer from the
    // first column by position, so the two have to change together.
    Q_PermissaoUsuario.SQL.Add(liberacao::SqlPermissaoUsuario());
}
