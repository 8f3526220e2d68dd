#include "orderpatch/pricing/C_LiberacaoPrecoDetalhe.h"

#include <QGridLayout>

namespace {

ui::TSpeedButton* botaoPesquisa(QWidget* pai, const char* nome, const char* dica) {
    auto* b = ui::component<ui::TSpeedButton>(pai, nome);
    b->setCaption(QStringLiteral("..."));
    b->setToolTip(QString::fromUtf8(dica));
    return b;
}

ui::TDBCheckBox* caixa(QWidget* pai, const char* nome, const char* texto) {
    auto* c = ui::component<ui::TDBCheckBox>(pai, nome);
    c->setText(QString::fromUtf8(texto));
    c->ValueChecked = "1";
    c->ValueUnchecked = "0";
    return c;
}

}  // namespace

TCF_LiberacaoPrecoDetalhe::TCF_LiberacaoPrecoDetalhe(QWidget* parent, const char* name) : TF_DetailGrid5(parent, name) {
    setCaption(QStringLiteral("Detalhes da Liberação de Preço"));

    Panel1 = ui::component<ui::TPanel>(ClientArea, "Panel1");
    auto* g1 = new QGridLayout(Panel1);
    int linha = 0;
    auto rotulo = [](QWidget* pai, const char* texto) { return new ui::TLabel(QString::fromUtf8(texto), pai); };
    auto busca = [&](const char* texto, ui::TDBEdit*& edit, const char* nomeEdit, ui::TDBText*& nome,
                     const char* nomeTexto, ui::TSpeedButton*& botao, const char* nomeBotao, const char* dica) {
        edit = ui::component<ui::TDBEdit>(Panel1, nomeEdit);
        nome = ui::component<ui::TDBText>(Panel1, nomeTexto);
        botao = botaoPesquisa(Panel1, nomeBotao, dica);
        ui::setSearchButton(edit, botao);
        g1->addWidget(rotulo(Panel1, texto), linha, 0);
        g1->addWidget(edit, linha, 1);
        g1->addWidget(botao, linha, 2);
        g1->addWidget(nome, linha, 3);
        ++linha;
    };
    busca("Representante", DBEdit3, "DBEdit3", DBText3, "DBText3", SpeedButton2, "SpeedButton2",
          "Pesquisa Representantes");
    busca("Cliente", DBEdit1, "DBEdit1", DBText1, "DBText1", SpeedButton8, "SpeedButton8", "Pesquisa Clientes");
    ckhLiberarRede = caixa(Panel1, "ckhLiberarRede", "Liberar Rede");
    g1->addWidget(ckhLiberarRede, linha++, 1);
    busca("Tabela de Preço", DBEdit5, "DBEdit5", DBText5, "DBText5", SpeedButton3, "SpeedButton3",
          "Pesquisa Tabela de Preços");
    busca("Condição", DBEdit6, "DBEdit6", DBText6, "DBText6", SpeedButton4, "SpeedButton4",
          "Pesquisa Condições de Pagamento");
    busca("Produto", DBEdit2, "DBEdit2", DBText2, "DBText2", SpeedButton1, "SpeedButton1", "Pesquisa Produtos");
    VuzuzeDBDateTimeEdit1 = ui::component<ui::TDBDateEdit>(Panel1, "VuzuzeDBDateTimeEdit1");
    g1->addWidget(rotulo(Panel1, "Data"), linha, 0);
    g1->addWidget(VuzuzeDBDateTimeEdit1, linha++, 1);
    ClientLayout->addWidget(Panel1);
    // The header's tab order: agent, client, network flag, table, condition, product, date.
    QWidget* ordem[] = {DBEdit3, DBEdit1, ckhLiberarRede, DBEdit5, DBEdit6, DBEdit2, VuzuzeDBDateTimeEdit1};
    for (size_t i = 1; i < std::size(ordem); ++i) QWidget::setTabOrder(ordem[i - 1], ordem[i]);

    Panel2 = ui::component<ui::TPanel>(ClientArea, "Panel2");
    auto* g2 = new QGridLayout(Panel2);
    DBEdit9 = ui::component<ui::TDBEdit>(Panel2, "DBEdit9");
    g2->addWidget(rotulo(Panel2, "Quantidade Prevista"), 0, 0);
    g2->addWidget(DBEdit9, 0, 1);
    ClientLayout->addWidget(Panel2);

    Panel3 = ui::component<ui::TPanel>(ClientArea, "Panel3");
    auto* g3 = new QGridLayout(Panel3);
    DBText4 = ui::component<ui::TDBText>(Panel3, "DBText4");
    g3->addWidget(rotulo(Panel3, "Preço Anterior"), 0, 0);
    g3->addWidget(DBText4, 0, 1);
    Label4 = rotulo(Panel3, "Preço Liberado");
    Label4->setObjectName(QStringLiteral("Label4"));
    DBEdit4 = ui::component<ui::TDBEdit>(Panel3, "DBEdit4");
    g3->addWidget(Label4, 1, 0);
    g3->addWidget(DBEdit4, 1, 1);
    DBChk_VendaLiberada = caixa(Panel3, "DBChk_VendaLiberada", "Forçar Venda Liberada");
    DBChk_VendaLiberada->setToolTip(QStringLiteral(
        "A venda para o produto ficará liberada, independentemente de estar bloqueada na tabela de preços"));
    g3->addWidget(DBChk_VendaLiberada, 1, 2);
    DBText8 = ui::component<ui::TDBText>(Panel3, "DBText8");
    g3->addWidget(rotulo(Panel3, "Preço Custo Anterior"), 2, 0);
    g3->addWidget(DBText8, 2, 1);
    DBEdit8 = ui::component<ui::TDBEdit>(Panel3, "DBEdit8");
    cxDBCheckBox1 = caixa(Panel3, "cxDBCheckBox1", "Altera Preço Custo");
    g3->addWidget(rotulo(Panel3, "Preço Custo Liberado"), 3, 0);
    g3->addWidget(DBEdit8, 3, 1);
    g3->addWidget(cxDBCheckBox1, 3, 2);
    DBEdit7 = ui::component<ui::TDBEdit>(Panel3, "DBEdit7");
    VuzuzeDBCheckBox1 = caixa(Panel3, "VuzuzeDBCheckBox1", "Altera Comissão");
    g3->addWidget(rotulo(Panel3, "Comissão"), 4, 0);
    g3->addWidget(DBEdit7, 4, 1);
    g3->addWidget(VuzuzeDBCheckBox1, 4, 2);
    DBText7 = ui::component<ui::TDBText>(Panel3, "DBText7");
    g3->addWidget(rotulo(Panel3, "Usuário Liberação"), 5, 0);
    g3->addWidget(DBText7, 5, 1);
    ClientLayout->addWidget(Panel3);

    FirstTabField = DBEdit3;

    Q_Entidade.Name = "Q_Entidade";
    Q_Entidade.DatabaseName = "Data_Base";
    Q_Entidade.SQL.Add("SELECT ID_ENTIDADE FROM MERIX_VEN.V_ENTIDADE WHERE CODIGO_ENTIDADE = :CODIGO_ENTIDADE");
}

void TCF_LiberacaoPrecoDetalhe::LigaDados(ui::TDataSource* ds) {
    auto liga = [ds](auto* c, const char* campo) {
        c->setDataSource(ds);
        c->setDataField(campo);
    };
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
