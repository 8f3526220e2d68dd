/*
 * Checks that Inicializa builds the field maps with the expected sizes and field types, and that
 * Finaliza sets the map pointers tested here back to null.
 */
#include <gtest/gtest.h>

#include "framework/UDeDadosParaJSON.h"

using namespace UDeDadosParaJSON;

TEST(JsonMaps, BuiltAndFreed) {
    Inicializa();
    ASSERT_NE(MapaTitulo, nullptr);
    // These counts are exact, so adding or removing a field in a map means changing its number
    // here.
    EXPECT_EQ(MapaTitulo->Count(), 58);
    EXPECT_EQ(MapaImpressao->Count(), 1);
    EXPECT_EQ(MapaCedente->Count(), 11);
    EXPECT_EQ(MapaConta->Count(), 10);
    EXPECT_EQ(MapaConvenio->Count(), 15);

    auto* valor = MapaTitulo->Find("VALOR");
    ASSERT_NE(valor, nullptr);
    EXPECT_EQ(valor->NomeColunaAPI, "TituloValor");
    EXPECT_EQ(valor->TipoDoCampoJSON, TJSONTipoCampo::tpMoney);

    auto* vazio = MapaTitulo->Find("");
    ASSERT_NE(vazio, nullptr);
    EXPECT_EQ(vazio->NomeColunaAPI, "TituloCodDesconto");
    EXPECT_EQ(MapaConvenio->Find("Conta")->TipoDoCampoJSON, TJSONTipoCampo::tpInteger);
    EXPECT_EQ(MapaImpressao->Find("TIPO_IMPRESSAO_PLUGBOLETO")->TipoDoCampoJSON, TJSONTipoCampo::tpInteger);

    Finaliza();
    EXPECT_EQ(MapaTitulo, nullptr);
    EXPECT_EQ(MapaConvenio, nullptr);
}
