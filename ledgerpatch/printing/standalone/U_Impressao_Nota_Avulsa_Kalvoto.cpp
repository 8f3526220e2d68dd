/*
 * Describes Kalvoto's form as a map of rows and columns and passes it to Trelbom's print routine,
 * which does all the printing; a box is moved by changing its pair here.
 */
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Kalvoto.h"

#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Trelbom.h"

void ImprimeNotaAvulsaKalvoto(TF_Nota_Avulsa* janela, print::TRDprint* rd) {
    using avulsa::trelbom::Mapa;
    // Built once, on the first call. The named members must stay in the order Mapa declares them,
    // or this does not compile.
    static const Mapa kKalvoto{
        .xx = {}, .numero = {7, 106}, .numeroExpandido = false,
        .cabecalho = {{13, 12}, {13, 58}, {17, 12}, {17, 110}, {17, 149}, {20, 12}, {20, 86},
                      {20, 120}, {19, 149}, {22, 12}, {22, 66}, {22, 97}, {22, 104}},
        .linhaTitulos = 27, .linhaItens = 33, .linhaTotais1 = 60, .linhaTotais2 = 63,
        .transporte = {.transportadora = {67, 12}, .tipoFrete = {67, 99}, .placa = {67, 104}, .cgc = {67, 133},
                       .endereco = {70, 12}, .cidade = {70, 87}, .uf = {70, 127}, .inscricao = {70, 133},
                       .volumes = {72, 15}, .especie = {72, 45}, .bruto = {72, 120}, .liquido = {72, 141}},
        .linhaAdicionais = 79, .linhaDetalhamento = 0, .linhaClassificacoes = 0, .semTransportadoraEmBranco = true};
    avulsa::trelbom::Imprime(janela, rd, kKalvoto);
}
