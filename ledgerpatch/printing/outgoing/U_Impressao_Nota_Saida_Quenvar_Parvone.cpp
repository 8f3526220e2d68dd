#include "ledgerpatch/printing/outgoing/U_Impressao_Nota_Saida_Quenvar_Parvone.h"

#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Quenvar_Comum.h"

namespace {

using namespace impressao::quenvar;

// 88 rows by 165 columns, 24 body rows per sheet; no amount in words and no freight line; nine
// receivables in two groups.
Formulario FormularioParvone() {
    Formulario f;
    f.linhas = 88;
    f.colunas = 165;
    f.xx = {3, 104};
    f.numero = {1, 147};
    f.natureza = {9, 2};
    f.naturezaCondensada = true;
    f.naturezaComp20 = true;
    f.cfop = {9, 48};
    f.nome = {13, 3};
    f.documento = {13, 104};
    f.emissao = {13, 150};
    f.endereco = {16, 3};
    f.bairro = {16, 90};
    f.cep = {16, 119};
    f.saida = {16, 150};
    f.cidade = {19, 3};
    f.fone = {19, 66};
    f.uf = {19, 95};
    f.inscricao = {19, 103};
    f.hora = {19, 150};
    f.numeroFolha = {81, 147};
    f.titulos = {{22, 22, 34, 50}, {23, 22, 34, 50}, {24, 22, 34, 50}, {25, 22, 34, 50}, {22, 60, 75, 85},
                 {23, 60, 75, 85}, {24, 60, 75, 85}, {25, 60, 75, 85}, {26, 60, 75, 85}};
    f.maxTitulos = 9;
    f.linhaItens = 27;
    f.limiteFolha = 24;
    f.cCodigo = 1;
    f.cDescricao = 10;
    f.cQuantidade = 53;
    f.cClassificacao = 64;
    f.cSituacao = 70;
    f.cUnidade = 75;
    f.cPeso = 79;
    f.cUnitario = 88;
    f.cTotal = 110;
    f.cAliquota = 132;
    f.cTexto = 10;
    f.cTotalTexto = 140;
    f.larguraObservacao = 143;
    f.cCorpo = 11;
    f.linhaImpostos = 53;
    f.linhaTotais = 56;
    f.colunasTotais[0] = 18, f.colunasTotais[1] = 45, f.colunasTotais[2] = 80, f.colunasTotais[3] = 110,
    f.colunasTotais[4] = 145;
    f.colunaFreteTotais = 19;
    f.linhaFrete = false;
    f.substituicao = true;
    f.transportadora = {60, 3};
    f.tipoFrete = {60, 92};
    f.placa = {60, 98};
    f.placaCondensada = true;
    f.cgcTransportadora = {60, 133};
    f.enderecoTransportadora = {62, 3};
    f.cidadeTransportadora = {62, 80};
    f.ufTransportadora = {62, 119};
    f.ieTransportadora = {62, 133};
    f.volumes = {65, 11};
    f.especie = {65, 23};
    f.marca = {65, 55};
    f.pesoBruto = {65, 117};
    f.pesoLiquido = {65, 145};
    f.larguraPesos = 10;
    f.pedido = {67, 23};
    f.produtor = {68, 3};
    f.suframa = {69, 3};
    f.linhaResumo = 71;
    f.colunasResumo[0] = 3, f.colunasResumo[1] = 10, f.colunasResumo[2] = 26, f.colunasResumo[3] = 44,
    f.colunasResumo[4] = 60;
    f.larguraObservacaoResumo = 22;
    // The form has no room for reference prices: the block's last row is its heading's.
    f.tituloPauta = {71, 3};
    f.cabecalhoPauta = 72;
    f.ultimaPauta = 72;
    f.voltaPauta = 73;
    f.cCodigoPauta = 3;
    f.cPrecoPauta = 11;
    f.deslocaPauta = 24;
    f.classificacaoCorrida = {73, 3};
    f.classificacoesPorLinha = 1;
    f.motorista = {76, 2};
    f.larguraMotorista = 80;
    f.linhaCanhoto = 84;
    f.cClienteCanhoto = 2;
    f.larguraCliente = 60;
    f.cValorCanhoto = 68;
    for (int c : {18, 45, 80, 110, 145}) f.estrelas.push_back({53, c, "********"});
    for (int c : {19, 45, 80, 110, 145}) f.estrelas.push_back({56, c, "********"});
    f.estrelas.insert(f.estrelas.end(), {{60, 2, "********"},
                                         {60, 98, "********"},
                                         {60, 133, "********"},
                                         {60, 92, "*"},
                                         {62, 3, "********"},
                                         {62, 80, "********"},
                                         {62, 133, "********"},
                                         {62, 119, "**"},
                                         {65, 5, "********"},
                                         {65, 23, "********"},
                                         {65, 117, "********"},
                                         {65, 145, "********"}});
    f.comentario = "/*PRG#7780*/";
    return f;
}

}  // namespace

void ImprimeNotaSaidaQuenvarParvone(TF_Nota_Faturada*& Janela) {
    // A plant's selection prints on the plant's form; the call then ends normally.
    if (EntregaPorEmpresa(Janela)) return;
    static const Formulario f = FormularioParvone();
    ImprimeFormularioContinuo(Janela, f);
}
