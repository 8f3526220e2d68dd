#include "ledgerpatch/printing/outgoing/U_Impressao_Nota_Saida_Quenvar_Drenvik.h"

#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Quenvar_Comum.h"

namespace {

using namespace impressao::quenvar;

Formulario FormularioDrenvik() {
    Formulario f;
    f.linhas = 96;
    f.colunas = 150;
    f.xx = {2, 85};
    f.numero = {2, 120};
    f.natureza = {7, 5};
    f.cfop = {7, 47};
    f.nome = {10, 5};
    f.documento = {11, 88};
    f.emissao = {11, 123};
    f.endereco = {12, 5};
    f.bairro = {13, 81};
    f.cep = {13, 103};
    f.saida = {13, 123};
    f.cidade = {14, 5};
    f.fone = {15, 61};
    f.uf = {15, 81};
    f.inscricao = {15, 92};
    f.hora = {15, 123};
    f.titulos = {{17, 12, 38, 57}, {17, 79, 104, 123}, {18, 12, 38, 57}, {18, 79, 104, 123}};
    f.maxTitulos = 4;
    f.linhaItens = 20;
    f.cCodigo = 6;
    f.cDescricao = 16;
    f.cQuantidade = 72;
    f.cSituacao = 83;
    f.cUnidade = 87;
    f.cPeso = 91;
    f.cUnitario = 100;
    f.cTotal = 118;
    f.cAliquota = 133;
    f.cTexto = 16;
    f.cTotalTexto = 122;
    f.larguraObservacao = 122;
    f.linhaImpostos = 39;
    f.linhaTotais = 41;
    f.colunasTotais[0] = 21, f.colunasTotais[1] = 46, f.colunasTotais[2] = 75, f.colunasTotais[3] = 101,
    f.colunasTotais[4] = 126;
    f.transportadora = {45, 5};
    f.tipoFrete = {45, 89};
    f.placa = {45, 92};
    f.cgcTransportadora = {45, 120};
    f.enderecoTransportadora = {46, 5};
    f.cidadeTransportadora = {47, 74};
    f.ufTransportadora = {47, 102};
    f.ieTransportadora = {47, 120};
    f.volumes = {48, 11};
    f.especie = {48, 32};
    f.marca = {48, 52};
    f.pesoBruto = {49, 100};
    f.pesoLiquido = {49, 120};
    f.pedido = {50, 30};
    f.produtor = {51, 5};
    f.pedacoProdutor = 48;
    f.suframa = {55, 5};
    f.linhaResumo = 51;
    f.colunasResumo[0] = 54, f.colunasResumo[1] = 63, f.colunasResumo[2] = 76, f.colunasResumo[3] = 95,
    f.colunasResumo[4] = 111;
    f.tituloPauta = {59, 5};
    f.cabecalhoPauta = 60;
    f.ultimaPauta = 61;
    f.voltaPauta = 57;
    f.cCodigoPauta = 5;
    f.cPrecoPauta = 14;
    f.deslocaPauta = 27;
    f.linhaClassificacao = 59;
    f.colunasClassificacao[0] = 54, f.colunasClassificacao[1] = 70, f.colunasClassificacao[2] = 86,
    f.colunasClassificacao[3] = 102;
    f.motorista = {61, 5};
    f.linhaCanhoto = 64;
    f.cDataCanhoto = 20;
    f.cClienteCanhoto = 36;
    f.cValorCanhoto = 90;
    f.cNumeroCanhoto = 118;
        f.comentario = "/*PRG#7926*/";
    return f;
}

}  // namespace

void ImprimeNotaSaidaQuenvarDrenvik(TF_Nota_Faturada*& Janela) {
    static const Formulario f = FormularioDrenvik();
    ImprimeFormulario(Janela, f);
}
