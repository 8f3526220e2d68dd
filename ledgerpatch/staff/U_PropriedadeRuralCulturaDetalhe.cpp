/*
 * Builds the entry window for one crop row, binding its controls to the quoted column names of the
 * property window's crop query. Units, culture and variety are code fields made by CampoLista,
 * which pairs a code with its description field and a search. The row itself comes from the
 * property window, which passes its query when it adds, changes or removes a crop.
 */
#include "ledgerpatch/staff/U_PropriedadeRuralCulturaDetalhe.h"

#include "ledgerpatch/staff/PropriedadeRural.h"

// Made by the property window's constructor and freed by its destructor.
TF_PropriedadeRuralCulturaDetalhe* F_PropriedadeRuralCulturaDetalhe = nullptr;

TF_PropriedadeRuralCulturaDetalhe::TF_PropriedadeRuralCulturaDetalhe(QWidget* owner)
    : TDetalheRegistro5(owner, "F_PropriedadeRuralCulturaDetalhe", QStringLiteral("Propriedade Rural Cultura")) {
    RgPlantio = Campo<ui::TDBRadioGroup>("RgPlantio", "Safra / Safrinha", QStringLiteral("Período"));
    RgPlantio->setItems({QStringLiteral("Safra"), QStringLiteral("Safrinha")});
    // These texts must stay as the crop query's DECODE spells them: Safra is stored as 1 and any
    // other text as 0.
    RgPlantio->setValues({"Safra", "Safrinha"});
    RgPlantio->setColumns(2);
    DBEdit2 = Campo<ui::TDBEdit>("DBEdit2", "Área Plantio", QStringLiteral("Área Plantio"));
    // The returned object is kept in a member so that it lives as long as the window.
    UnidadePlantio = propriedade::CampoLista(*this, DBEdit3, b_UnidadePlantio, "DBEdit3", "b_UnidadePlantio", "Unidade Plantio",
                           QStringLiteral("Unidade Plantio"), "Desc Unidade Plantio", "MERIX_MAT.UNIDADE_MEDIDA", "descricao",
                           "codigo_unidade_medida", propriedade::PesquisaUnidade);
    DBEdit4 = Campo<ui::TDBEdit>("DBEdit4", "Produtividade Estimada", QStringLiteral("Produtividade Estimada"));
    UnidadeProdutividade = propriedade::CampoLista(*this, DBEdit5, b_UnidadeProdutividade, "DBEdit5", "b_UnidadeProdutividade",
                                 "Unidade Produtividade", QStringLiteral("Unidade Produtividade"), "Desc Unidade Produtividade",
                                 "MERIX_MAT.UNIDADE_MEDIDA", "descricao", "codigo_unidade_medida", propriedade::PesquisaUnidade);
    Cultura = propriedade::CampoLista(*this, DBEdit6, b_Cultura, "DBEdit6", "b_Cultura", "Cultura", QStringLiteral("Cultura"), "Descrição Cultura",
                    "MERIX_AGR.CULTURA", "descricao", "codigo_cultura", propriedade::PesquisaCultura);
    Variedade = propriedade::CampoLista(*this, DBEdit7, b_variedade, "DBEdit7", "b_variedade", "Variedade", QStringLiteral("Variedade"),
                      "Descrição Variedade", "MERIX_AGR.VARIEDADE", "descricao", "codigo_variedade",
                      propriedade::PesquisaVariedade);
    PrimeiroCampo = RgPlantio;
    setMinimumWidth(520);
}
