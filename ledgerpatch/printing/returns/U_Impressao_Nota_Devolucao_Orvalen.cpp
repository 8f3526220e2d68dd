/*
 * Prints returns on Orvalen's form by handing the shared Dastrel engine a table of positions and a
 * callback for product rows. ImprimeNotaDevolucaoOrvalen builds the table once, as a static
 * constant, and passes it with the window and the printer to Imprime, which the using-directive
 * brings in from devolucao::dastrel. ProdutoOrvalen reaches the engine through the table's produto
 * member and writes one product's row from the query's current record. It has its own column
 * numbers, so a change to the item area can touch both the function and the table.
 */
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Orvalen.h"

#include "framework/Rotinas.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Dastrel.h"

namespace {

// A product sold by weight carries its quantity in the description and its weight twice.
void ProdutoOrvalen(devolucao::Devolucao& d, db::Query& itens, int linha) {
    using impressao::Formata;
    using Rotinas::PreencheEsquerda;
    auto campo = [&](const char* nome) -> const db::Field& { return itens.FieldByName(nome); };
    // The test takes the exact code "KG", while the unit column below prints the first three
    // characters of whatever code is stored.
    const bool kg = campo("CODIGO_UNIDADE_MEDIDA").AsString() == "KG";
    const std::string peso = PreencheEsquerda(Formata("#,###,###.000", campo("PESO")), 12);
    d.rd.Imp(linha, 2, PreencheEsquerda(Formata("#######", campo("CODIGO_PRODUTO")), 7));
    d.rd.Imp(linha, 14,
             Rotinas::Copia(campo("DESCRICAO_PRODUTO").AsString(), 1, 40) +
                 (kg ? " - " + Formata("00#.###", campo("QUANTIDADE")) : std::string()));
    d.rd.Imp(linha, 55, peso);
    d.rd.Imp(linha, 77, campo("CODIGO_SITUACAO_TRIBUTARIA").AsString());
    d.rd.Imp(linha, 85, Rotinas::Copia(campo("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3));
    // The quantity column holds the weight of a KG product and the quantity of any other; a zero
    // quantity leaves it blank. Three pieces weighing 12.5 print the weight at column 55 and the 3
    // at column 94, whereas a KG product prints its 12.5 at both 55 and 91.
    if (kg) d.rd.Imp(linha, 91, peso);
    else if (campo("QUANTIDADE").AsFloat() != 0)
        d.rd.Imp(linha, 94, PreencheEsquerda(Formata("00#.###", campo("QUANTIDADE")), 7));
    d.rd.Imp(linha, 106, PreencheEsquerda(Formata("###,###,##0.00", campo("VALOR_UNITARIO")), 10));
    d.rd.Imp(linha, 126, PreencheEsquerda(Formata("###,###,##0.00", campo("VALOR_TOTAL_PRODUTO")), 10));
    d.rd.Imp(linha, 140, Formata("#0.0", campo("ALIQUOTA_ICMS")));
}

}  // namespace

// ProdutoOrvalen prints from the columns written in its body, so most of the table's itens columns
// stay 0; descricao 14 and total 126 repeat that function's columns. The first ten star groups
// repeat the two rows and five columns of totais, so a total box that moves needs its stars moved
// too.
void ImprimeNotaDevolucaoOrvalen(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd) {
    using namespace devolucao::dastrel;
    // Dastrel's layout at Orvalen's positions: 17 lines a sheet, continued only for a further
    // row; the return's observation in three rows; a foot line on every sheet; the carrier's
    // document punctuated by its kind.
    static const FormaDastrel kOrvalen{
        .comentario = "/*PRG#7595*/", .serieSeis = false, .ipi = false, .linhaItens = 18, .linhaContinuacao = 18,
        .capacidade = 17, .xx = {3, 119}, .numero = {3, 144},
        .cliente = {.natureza = {8, 1}, .fonteNatureza = print::comp17, .cfop = {8, 56}, .nome = {11, 1},
                    .documento = {11, 104}, .emissao = {11, 146}, .endereco = {13, 1}, .bairro = {13, 80},
                    .cep = {13, 124}, .entrada = {13, 146}, .cidade = {15, 1}, .fone = {15, 66}, .uf = {15, 97},
                    .inscricao = {15, 106}, .hora = {}},
        .itens = {.codigo = 0, .descricao = 14, .quantidade = 0, .classificacao = 0, .situacao = 0, .unidade = 0,
                  .peso = 0, .unitario = 0, .total = 126, .aliquota = 0, .textoLinhas = 14},
        .colunaAliquotaIpi = 0, .colunaValorIpi = 0,
        .totais = {42, 44, {12, 44, 80, 110, 138}},
        .transporte = {.transportadora = {47, 1}, .tipoFrete = {47, 94}, .placa = {47, 102}, .cgc = {},
                       .endereco = {49, 1}, .cidade = {49, 82}, .uf = {49, 120}, .inscricao = {49, 128},
                       .volumes = {51, 5}, .especie = {51, 20}, .bruto = {51, 116}, .liquido = {51, 142},
                       .mascaraPeso = "###.00", .larguraPeso = 0},
        .marca = {}, .autorizacao = {39, 12}, .folha = {59, 2}, .canhoto = {63, 144},
        .estrelas = {{42, 12, "******"}, {42, 44, "******"}, {42, 80, "******"}, {42, 110, "******"},
                     {42, 138, "******"}, {44, 12, "******"}, {44, 44, "******"}, {44, 80, "******"},
                     {44, 110, "******"}, {44, 138, "******"}, {47, 2, "****************"}, {47, 94, "**"},
                     {47, 102, "********"}, {47, 128, "********"}, {49, 2, "****************"},
                     {49, 82, "****************"}, {49, 120, "***"}, {49, 128, "*********"}, {51, 5, "***"},
                     {51, 20, "*****"}, {51, 116, "*******"}, {51, 142, "*******"}},
        .primeiraReferencia = 54, .ultimaReferencia = 58, .colunaReferencias = 23,
        .observacoesCorpo = false, .soAntesDaLinha = true, .colunaEmissaoContinuacao = 148,
        .produto = ProdutoOrvalen, .observacao = {37, 1}, .rodapeCliente = {63, 40}, .rodapeTotal = {63, 105},
        .documentoTransportadora = {47, 128}};
    Imprime(janela, rd, kOrvalen);
}
