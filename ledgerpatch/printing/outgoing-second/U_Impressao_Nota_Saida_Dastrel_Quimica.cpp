#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Dastrel_Quimica.h"

#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Dastrel_Comum.h"

namespace {

using namespace impressao;
using namespace impressao::dastrel;

Formulario Quimica() {
    Formulario f{};
    f.comentario = "/*PRG#6811*/";
    f.entrada = Entrada::Dialogo;
    f.colunas = 166;
    f.gerenciador = true;
    f.capacidade = 15;
    f.omiteLacreVazio = true;
    f.xx = {4, 108};
    f.numero = {4, 144};
    f.natureza = {9, 5};
    f.cfop = {9, 50};
    f.nome = {12, 5};
    f.documento = {12, 105};
    f.emissao = {12, 148};
    f.endereco = {14, 5};
    f.bairro = {14, 90};
    f.cep = {14, 124};
    f.saida = {14, 148};
    f.cidade = {16, 5};
    f.fone = {16, 66};
    f.uf = {16, 96};
    f.inscricao = {16, 106};
    f.linhaCorpo = 19;
    f.cCodigo = 6, f.cDescricao = 22, f.cPeso = 0, f.cClassificacao = 63, f.cCst = 67, f.cUnidade = 75;
    f.cQuantidade = 82, f.cUnitario = 97, f.cTotal = 112, f.cIcms = 135, f.mascaraIcms = "#0";
    f.cIpi = 142, f.cValorIpi = 150;
    f.cTextoDescricao = 12, f.cTextoTotal = 120, f.cObservacaoCorpo = 3;
    f.linhaObservacoes = 36;
    f.soForaDaBase = false;
    f.observacaoPorRegime = true;
    f.linhaNotaPedido = 37;
    f.larguraNotaPedido = 140;
    f.pecas[0] = {150, 3}, f.pecas[1] = {145, 3}, f.pecas[2] = {150, 6};
    f.observacoes = {38, 40};
    f.linhaTotais = 39, f.linhaTotais2 = 41;
    f.linhaTransp = 44, f.cRazao = 4, f.cTipoFrete = 100, f.cPlaca = 104, f.cCgc = 128;
    f.linhaTransp2 = 46, f.cEndereco = 4, f.cCidade = 84, f.cUfTransp = 122, f.cInscricaoTransp = 128;
    f.linhaVolumes = 48, f.cVolumes = 12, f.cEspecie = 22, f.cMarca = 52, f.cPesoBruto = 118, f.cPesoLiquido = 144;
    f.pedido = {50, 30};
    f.contrato = {50, 60};
    f.resumo = {51, 3};
    // The due dates take row 56: the reference prices end above them.
    f.linhaPauta = 52, f.ultimaPauta = 55, f.ultimaPautaFolhas = 55;
    f.vencimentos = {56, 5};
    f.linhaObsExportacao = 51, f.pecasObsExportacao = 2;
    f.cotacao = {53, 2};
    f.folha = {56, 45}, f.folhaExterior = {56, 45}, f.folhaContinua = {56, 3};
    f.linhaGrade = 57;
    f.colunasGrade[0] = 3, f.colunasGrade[1] = 18, f.colunasGrade[2] = 34, f.colunasGrade[3] = 50;
    f.linhaCanhoto = 61, f.cCliente = 31, f.larguraCliente = 60, f.cValorTotal = 96;
    f.textoValorTotal = "Valor Total: ";
    f.cLocalEntrega = 31;
    f.numeroCanhoto = {62, 142};
    for (int linha : {39, 41})
        for (int coluna : {12, 44, 80, 110, 138}) f.estrelas.push_back({linha, coluna, "******"});
    f.estrelas.insert(f.estrelas.end(), {{44, 4, "****************"},
                                         {44, 100, "**"},
                                         {44, 104, "********"},
                                         {44, 128, "********"},
                                         {46, 4, "****************"},
                                         {46, 84, "****************"},
                                         {46, 122, "***"},
                                         {46, 128, "*********"},
                                         {48, 12, "***"},
                                         {48, 22, "*****"},
                                         {48, 118, "*******"},
                                         {48, 144, "*******"}});
    return f;
}

}  // namespace

void ImprimeNotaSaidaDastrelQuimica(TF_Nota_Faturada*& Janela) {
    static const Formulario f = Quimica();
    ImprimeNotas(Janela, f);
}
