#include "ledgerpatch/printing/outgoing/U_Impressao_Nota_Saida_Quenvar.h"

#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Quenvar_Comum.h"

namespace {

using namespace impressao::quenvar;

// The 86-row main form: the amount in words with the receivables beside it and the ICMS
// substitution values.
Formulario FormularioPrincipal() {
    Formulario f;
    f.linhas = 86;
    f.colunas = 160;
    f.numero = {4, 98};
    f.xx = {6, 98};
    f.natureza = {12, 1};
    f.naturezaCondensada = true;
    f.cfop = {12, 51};
    f.nome = {16, 1};
    f.documento = {16, 96};
    f.emissao = {16, 140};
    f.endereco = {19, 1};
    f.bairro = {19, 83};
    f.cep = {19, 112};
    f.saida = {19, 140};
    f.cidade = {21, 1};
    f.fone = {21, 61};
    f.uf = {21, 89};
    f.inscricao = {21, 96};
    f.hora = {21, 140};
    f.extenso = {25, 14};
    f.colunasTitulo[0] = 101, f.colunasTitulo[1] = 123, f.colunasTitulo[2] = 145;
    f.maxTitulos = 5;
    f.linhaItens = 32;
    f.cCodigo = 1;
    f.cDescricao = 11;
    f.cQuantidade = 60;
    f.cClassificacao = 69;
    f.cSituacao = 76;
    f.cUnidade = 84;
    f.cPeso = 97;
    f.cUnitario = 113;
    f.cTotal = 135;
    f.cAliquota = 149;
    f.cTexto = 11;
    f.cTotalTexto = 135;
    f.larguraObservacao = 143;
    f.linhaImpostos = 56;
    f.linhaTotais = 59;
    f.colunasTotais[0] = 19, f.colunasTotais[1] = 50, f.colunasTotais[2] = 85, f.colunasTotais[3] = 115,
    f.colunasTotais[4] = 145;
    f.substituicao = true;
    f.transportadora = {63, 2};
    f.tipoFrete = {63, 95};
    f.placa = {63, 100};
    f.placaCondensada = true;
    f.cgcTransportadora = {63, 126};
    f.enderecoTransportadora = {65, 2};
    f.cidadeTransportadora = {65, 90};
    f.ufTransportadora = {65, 120};
    f.ieTransportadora = {65, 126};
    f.volumes = {68, 11};
    f.especie = {68, 20};
    f.marca = {68, 51};
    f.pesoBruto = {68, 120};
    f.pesoLiquido = {68, 146};
    f.pedido = {70, 23};
    f.produtor = {71, 2};
    f.suframa = {73, 2};
    f.linhaResumo = 72;
    f.colunasResumo[0] = 81, f.colunasResumo[1] = 90, f.colunasResumo[2] = 103, f.colunasResumo[3] = 128,
    f.colunasResumo[4] = 145;
    f.larguraObservacaoResumo = 22;
    f.tituloPauta = {72, 2};
    f.cabecalhoPauta = 73;
    f.ultimaPauta = 77;
    f.voltaPauta = 73;
    f.cCodigoPauta = 2;
    f.cPrecoPauta = 11;
    f.deslocaPauta = 24;
    f.linhaClassificacao = 77;
    f.colunasClassificacao[0] = 84, f.colunasClassificacao[1] = 100, f.colunasClassificacao[2] = 116,
    f.colunasClassificacao[3] = 132;
    f.motorista = {78, 2};
    f.larguraMotorista = 80;
    f.linhaCanhoto = 86;
    f.cClienteCanhoto = 36;
    f.larguraCliente = 60;
    f.cValorCanhoto = 104;
    f.comentario = "/*PRG#7780*/";
    return f;
}

}  // namespace

void ImprimeNotaSaidaQuenvar(TF_Nota_Faturada*& Janela) {
    // A plant's selection prints on the plant's form; the call then ends normally.
    if (EntregaPorEmpresa(Janela)) return;
    static const Formulario f = FormularioPrincipal();
    ImprimeFormulario(Janela, f);
}
