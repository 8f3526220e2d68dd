#include "framework/C_Consult_Form5.h"

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent, const char* name) : TF_Single_Form5(parent, name) {
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));
    Divisor = ui::component<QFrame>(ToolBar1, "Divisor");
    Divisor->setFrameShape(QFrame::VLine);
    Divisor->setFrameShadow(QFrame::Sunken);
    ToolBar1->addWidget(Divisor);
    B_Localiza = addToolButton("B_Localiza", QStringLiteral("&Localizar"), QStringLiteral("Localiza um registro"));
    b_detalhe = addToolButton("b_detalhe", QStringLiteral("&Detalhes"), QStringLiteral("Exibir detalhes do item selecionado"));
    b_imprime = addToolButton("b_imprime", QStringLiteral("&Imprime"), QStringLiteral("Imprimir os dados da consulta"));
    b_grafico = addToolButton("b_grafico", QStringLiteral("&Gráfico"), QStringLiteral("Exibir o gráfico da consulta"));
    mostraBotao(b_grafico, false);
    B_Localiza->OnClick = [this] { B_LocalizaClick(); };
}

void TF_Consult_Form5::mostraBotao(QWidget* botao, bool visivel) {
    for (QAction* a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == botao) a->setVisible(visivel);
}

void TF_Consult_Form5::B_LocalizaClick() { setActiveControl(nullptr); }

void TF_Consult_Form5::CliqueTitulo(ui::DBGrid& Grid, const ui::TColumn& Column) {
    if (auto* q = dynamic_cast<db::Query*>(Grid.DataSet())) fw::OrdenaQueryPorCampo(*q, Column.FieldName);
}
