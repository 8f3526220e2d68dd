#include "ledgerpatch/staff/U_PropriedadeRuralTalhaoDetalhe.h"

#include <QLabel>

#include "ledgerpatch/staff/PropriedadeRural.h"

TF_PropriedadeRuralTalhaoDetalhe* F_PropriedadeRuralTalhaoDetalhe = nullptr;

TF_PropriedadeRuralTalhaoDetalhe::TF_PropriedadeRuralTalhaoDetalhe(QWidget* owner)
    : TDetalheRegistro5(owner, "F_PropriedadeRuralTalhaoDetalhe", QStringLiteral("Propriedade Rural Talhão")) {
    using propriedade::CampoLista;
    DBEdit1 = Campo<ui::TDBEdit>("DBEdit1", "Nome", QStringLiteral("Nome"));
    DBEdit2 = Campo<ui::TDBEdit>("DBEdit2", "Área", QStringLiteral("Área"));
    UnidadeArea = CampoLista(*this, DBEdit3, b_UnidadeArea, "DBEdit3", "b_UnidadeArea", "Unidade Área",
                             QStringLiteral("Unidade Área"), "Desc Unidade Área", "MERIX_MAT.UNIDADE_MEDIDA", "descricao",
                             "codigo_unidade_medida", propriedade::PesquisaUnidade);
    DBEdit4 = Campo<ui::TDBEdit>("DBEdit4", "Coordenada Geo Referenciada", QStringLiteral("Coord. Geo Referenciada"));
    Form->addRow(new QLabel(QStringLiteral("<b>Cultura</b>"), Campos));
    CulturaAnterior = CampoLista(*this, DBEdit10, b_CulturaAnterior, "DBEdit10", "b_CulturaAnterior", "Cultura Anterior",
                                 QStringLiteral("Anterior"), "Descrição Cultura Anterior", "MERIX_AGR.CULTURA", "descricao",
                                 "codigo_cultura", propriedade::PesquisaCultura);
    CulturaAtual = CampoLista(*this, DBEdit12, b_CulturaAtual, "DBEdit12", "b_CulturaAtual", "Cultura Atual",
                              QStringLiteral("Atual"), "Descrição Cultura Atual", "MERIX_AGR.CULTURA", "descricao",
                              "codigo_cultura", propriedade::PesquisaCultura);
    Form->addRow(new QLabel(QStringLiteral("<b>Variedade</b>"), Campos));
    VariedadeAnterior = CampoLista(*this, DBEdit6, b_VariedadeAnterior, "DBEdit6", "b_VariedadeAnterior", "Variedade Anterior",
                                   QStringLiteral("Anterior"), "Descrição Variedade Anterior", "MERIX_AGR.VARIEDADE",
                                   "descricao", "codigo_variedade", propriedade::PesquisaVariedade);
    VariedadeAtual = CampoLista(*this, DBEdit8, b_VariedadeAtual, "DBEdit8", "b_VariedadeAtual", "Variedade Atual",
                                QStringLiteral("Atual"), "Descrição Variedade Atual", "MERIX_AGR.VARIEDADE", "descricao",
                                "codigo_variedade", propriedade::PesquisaVariedade);
    b_UnidadeArea->setToolTip(QStringLiteral("Pesquisa Unidade de Medida"));
    for (ui::TSpeedButton* b : {b_CulturaAnterior, b_CulturaAtual}) b->setToolTip(QStringLiteral("Pesquisa Cultura"));
    for (ui::TSpeedButton* b : {b_VariedadeAnterior, b_VariedadeAtual}) b->setToolTip(QStringLiteral("Pesquisa Variedade"));
    PrimeiroCampo = DBEdit1;
    setMinimumWidth(520);
}
