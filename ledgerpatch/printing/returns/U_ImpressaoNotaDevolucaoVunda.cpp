/*
 * Describes another return form for the same shared Imprime, on a sheet of 86 rows by 160 columns,
 * and passes the window and printer straight through to it.
 */
#include "ledgerpatch/printing/returns/U_ImpressaoNotaDevolucaoVunda.h"

#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Quenvar.h"

// The table depends on neither argument: it is set up once and stays the same whatever invoice the
// window holds. A position changed here moves that field on every print of this form.
void ImprimeNotaDevolucaoVunda(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd) {
    using namespace devolucao::folha;
    // Trelbom's layout at Vunda's positions.
    static const FormaUnica kVunda{
        .linhas = 86, .colunas = 160, .seis = false, .comentario = "", .substituicao = false, .horaEntrada = false,
        .tipoNota = false,
        .xx = {}, .numero = {1, 127}, .cliente = {.natureza = {11, 12}, .fonteNatureza = {}, .cfop = {11, 59},
        .nome = {15, 12}, .documento = {15, 114}, .emissao = {15, 149}, .endereco = {17, 12}, .bairro = {17, 89},
        .cep = {17, 121}, .entrada = {17, 149}, .cidade = {20, 12}, .fone = {20, 66}, .uf = {20, 98},
        .inscricao = {20, 106}, .hora = {}},
        .linhaItens = 25,
        .itens = {.codigo = 11, .descricao = 21, .quantidade = 79, .classificacao = 0, .situacao = 91, .unidade = 99,
                  .peso = 109, .unitario = 124, .total = 145, .aliquota = 157, .descontoDescricao = 20,
                  .descontoValor = 133, .textoLinhas = 8},
        .limite = 20, .larguraObservacoes = 133, .colunaObservacoes = 22,
        .totais = {58, 61, {23, 52, 83, 111, 141}},
        .transporte = {.transportadora = {65, 12}, .tipoFrete = {65, 102}, .placa = {65, 107}, .cgc = {65, 133},
        .endereco = {67, 12}, .cidade = {67, 87}, .uf = {67, 128}, .inscricao = {67, 133},
        .volumes = {70, 15}, .especie = {70, 28}, .bruto = {70, 120}, .liquido = {70, 141}},
        .primeiraReferencia = 74, .ultimaReferencia = 85, .colunaReferencias = 12,
        .canhotoNumero = {}, .linhaListaInferior = 0, .listaInferior = {}};
    // The ranges have to stay clear of each other when one is moved: the transport block's last
    // row is 70, the references take rows 74 to 85, twelve in all, and the sheet ends at 86.
    // Observations 133 wide from column 22 end at column 154.
    Imprime(janela, rd, kVunda);
}
