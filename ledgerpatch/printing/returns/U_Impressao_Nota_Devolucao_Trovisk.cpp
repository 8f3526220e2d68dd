#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Trovisk.h"

#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Pexaron.h"

void ImprimeNotaDevolucaoTrovisk(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd) {
    using namespace devolucao::pexaron;
    // Every text in the page's pitch; the weight and the quantity in columns of their own, no
    // nature of operation on the item rows; no authorisation text, no ICMS observations, the stub
    // is the number alone.
    static const char* const k10 = "**********";
    static const char* const k20 = "********************";
    static const FormaPexaron kTrovisk{
        .dialogo = false, .linhas = 96, .colunas = 175, .lpp = print::Oito, .pitch = print::S20cpp,
        .capacidade = 15, .linhaItens = 31,
        .xx = {{4, 125}}, .numero = {{4, 155}}, .natureza = {{11, 2}, nullptr, 40}, .cfop = {{11, 62}},
        .nome = {{15, 2}}, .documento = {{15, 110}}, .emissao = {{15, 151}}, .endereco = {{17, 2}},
        .bairro = {{17, 90}}, .cep = {{17, 130}}, .entrada = {{17, 151}}, .cidade = {{20, 2}}, .fone = {{20, 75}},
        .uf = {{20, 103}}, .inscricao = {{20, 115}},
        .fonteItens = nullptr, .cCodigo = 1, .cDescricao = 11, .cNatureza = 0, .cClassificacao = 87, .cSituacao = 93,
        .cUnidade = 100, .cPeso = 69, .cQuantidade = 103, .cUnitario = 122, .cTotal = 145, .cAliquota = 160,
        .regraKg = false,
        .linhaTotais = 60, .cBase = 3, .cImposto = 40, .cProdutos = 145,
        .linhaTotais2 = 63, .cFrete = 3, .cDespesas = 40, .cIpi = 110, .cValorTotal = 145,
        .transporte = {.transportadora = {67, 2}, .tipoFrete = {67, 89}, .placa = {}, .cgc = {}, .endereco = {69, 2},
                       .cidade = {69, 75}, .uf = {69, 124}, .inscricao = {69, 135}, .volumes = {72, 6},
                       .especie = {72, 30}, .bruto = {72, 90}, .liquido = {72, 150}, .mascaraPeso = "###.00",
                       .larguraPeso = 10},
        .placa = {{67, 105}}, .documentoTransportadora = {{67, 135}},
        .autorizacao = {}, .folha = {{89, 153}}, .palavraFolha = false,
        .primeiraReferencia = 50, .ultimaReferencia = 56, .observacoesIcms = false,
        .canhotoNome = {}, .canhotoValor = {}, .canhotoNumero = {{90, 151}},
        .estrelas = {{60, 3, k10}, {60, 40, k10}, {60, 77, k10}, {60, 115, k10}, {60, 145, k10},
                     {63, 3, k10}, {63, 40, k10}, {63, 77, k10}, {63, 115, k10}, {63, 145, k10},
                     {67, 3, k20}, {67, 89, "**"}, {67, 105, k10}, {67, 124, "**"}, {67, 135, k10},
                     {69, 3, k20}, {69, 75, k20}, {69, 124, "**"}, {69, 135, k10},
                     {72, 3, "**"}, {72, 30, k10}, {72, 45, k10}, {72, 75, k10}, {72, 105, k10}, {72, 150, k10}}};
    Imprime(janela, rd, kTrovisk);
}
