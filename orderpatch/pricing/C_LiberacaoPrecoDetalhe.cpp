/*
 * Builds the detail form of a price release and binds its controls to the release dataset. The
 * constructor places the widgets, pairs the code boxes with their search buttons and prepares the
 * entity lookup, but connects no data. The controls get their fields only when LigaDados is called
 * with a data source, whose dataset must offer the column aliases of
 * TCF_LiberacaoPreco::SqlLiberacoes.
 */
#include "orderpatch/pricing/C_LiberacaoPrecoDetalhe.h"

#include <utility>

#include "ui_C_LiberacaoPrecoDetalhe.h"

TCF_LiberacaoPrecoDetalhe::TCF_LiberacaoPrecoDetalhe(QWidget* parent, const char* name) : TF_DetailGrid5(parent, name) {
    setCaption(QStringLiteral("Detalhes da Liberação de Preço"));

    auto* detalhe = ui::component<QWidget>(ClientArea, "Pn_Detalhe");
    Ui::TCF_LiberacaoPrecoDetalhe tela;
    tela.setupUi(detalhe);
    ClientLayout->addWidget(detalhe);
    Panel1 = tela.Panel1; Panel2 = tela.Panel2; Panel3 = tela.Panel3;
    DBEdit3 = tela.DBEdit3; DBText3 = tela.DBText3; SpeedButton2 = tela.SpeedButton2;
    DBEdit1 = tela.DBEdit1; DBText1 = tela.DBText1; SpeedButton8 = tela.SpeedButton8;
    ckhLiberarRede = tela.ckhLiberarRede;
    DBEdit5 = tela.DBEdit5; DBText5 = tela.DBText5; SpeedButton3 = tela.SpeedButton3;
    DBEdit6 = tela.DBEdit6; DBText6 = tela.DBText6; SpeedButton4 = tela.SpeedButton4;
    DBEdit2 = tela.DBEdit2; DBText2 = tela.DBText2; SpeedButton1 = tela.SpeedButton1;
    VuzuzeDBDateTimeEdit1 = tela.VuzuzeDBDateTimeEdit1; DBEdit9 = tela.DBEdit9;
    DBText4 = tela.DBText4; Label4 = tela.Label4; DBEdit4 = tela.DBEdit4; DBChk_VendaLiberada = tela.DBChk_VendaLiberada;
    DBText8 = tela.DBText8; DBEdit8 = tela.DBEdit8; cxDBCheckBox1 = tela.cxDBCheckBox1;
    DBEdit7 = tela.DBEdit7; VuzuzeDBCheckBox1 = tela.VuzuzeDBCheckBox1; DBText7 = tela.DBText7;
    // Only the first pair names its type; the bare braces after it take theirs from it, so that
    // std::pair has to stay on the first entry.
    for (auto [edit, botao] : {std::pair{DBEdit3, SpeedButton2}, {DBEdit1, SpeedButton8}, {DBEdit5, SpeedButton3},
                               {DBEdit6, SpeedButton4}, {DBEdit2, SpeedButton1}})
        ui::setSearchButton(edit, botao);
    // The flags are stored as 1 and 0, and the boxes must write those same values because other
    // code compares the columns with numbers.
    for (ui::TDBCheckBox* c : {ckhLiberarRede, DBChk_VendaLiberada, cxDBCheckBox1, VuzuzeDBCheckBox1}) {
        c->ValueChecked = "1";
        c->ValueUnchecked = "0";
    }
    // The header's tab order: agent, client, network flag, table, condition, product, date.
    QWidget* ordem[] = {DBEdit3, DBEdit1, ckhLiberarRede, DBEdit5, DBEdit6, DBEdit2, VuzuzeDBDateTimeEdit1};
    // Each call links one widget to the next, so the loop starts at 1 and makes six links for the
    // seven widgets. A new header control takes its place in the tab sequence by its position in
    // the array.
    for (size_t i = 1; i < std::size(ordem); ++i) QWidget::setTabOrder(ordem[i - 1], ordem[i]);

    FirstTabField = DBEdit3;

    // Turns the entity code a user types into the ID_ENTIDADE that the client and agent tables are
    // joined on. :CODIGO_ENTIDADE has to be set before each opening.
    Q_Entidade.Name = "Q_Entidade";
    Q_Entidade.DatabaseName = "Data_Base";
    Q_Entidade.SQL.Add("SELECT ID_ENTIDADE FROM MERIX_VEN.V_ENTIDADE WHERE CODIGO_ENTIDADE = :CODIGO_ENTIDADE");
}

void TCF_LiberacaoPrecoDetalhe::LigaDados(ui::TDataSource* ds) {
    // The parameter is auto because edits, texts, check boxes and the date control are unrelated
    // types here that merely share these two setters.
    auto liga = [ds](auto* c, const char* campo) {
        c->setDataSource(ds);
        c->setDataField(campo);
    };
    // The agent and client boxes show entity codes, and the table, condition and product boxes
    // likewise show the codes users know. The keys the INSERT stores, such as CODIGO_REPRESENTANTE
    // or SEQUENCIAL_PRODUTO, are bound to no control here, so typing a code does not by itself
    // fill the key.
    liga(DBEdit3, "CODIGO_ENTIDADE_REPRESENTANTE");
    liga(DBText3, "Representante");
    liga(DBEdit1, "CODIGO_ENTIDADE_CLIENTE");
    liga(DBText1, "Cliente");
    liga(ckhLiberarRede, "REDE");
    liga(DBEdit5, "Número Tabela");
    liga(DBText5, "Tabela Preço");
    liga(DBEdit6, "CODIGO_CONDICAO_PAGAMENTO");
    liga(DBText6, "Condição Pagamento");
    liga(DBEdit2, "CODIGO_PRODUTO");
    liga(DBText2, "Produto");
    liga(VuzuzeDBDateTimeEdit1, "Data");
    liga(DBEdit9, "PESO_MINIMO_LIBERACAO");
    liga(DBText4, "Preço Anterior");
    liga(DBEdit4, "Preço Liberado");
    liga(DBChk_VendaLiberada, "VENDA_LIBERADA");
    liga(DBText8, "PRECO_CUSTO_ANTERIOR");
    liga(DBEdit8, "PRECO_CUSTO_LIBERADO");
    liga(cxDBCheckBox1, "ALTERA_PRECO_CUSTO");
    liga(DBEdit7, "COMISSAO");
    liga(VuzuzeDBCheckBox1, "ALTERA_COMISSAO");
    liga(DBText7, "Usuário Liberação");
}
