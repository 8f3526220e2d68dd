#include "ledgerpatch/printing/outgoing/U_Impressao_Nota_Saida_Quenvar_Soltari.h"

#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Quenvar_Comum.h"

namespace {

using namespace impressao::quenvar;

Formulario FormularioSoltari() {
    Formulario f;
    f.linhas = 96;
    f.colunas = 150;
    f.xx = {3, 87};
    f.numero = {3, 120};
    f.natureza = {8, 5};
    f.cfop = {8, 48};
    f.nome = {11, 5};
    f.documento = {11, 92};
    f.emissao = {11, 123};
    f.endereco = {13, 5};
    f.bairro = {13, 81};
    f.cep = {13, 104};
    f.saida = {13, 123};
    f.cidade = {15, 5};
    f.fone = {15, 61};
    f.uf = {15, 83};
    f.inscricao = {15, 92};
    f.hora = {15, 123};
    f.titulos = {{17, 12, 38, 57}, {17, 79, 104, 123}, {18, 12, 38, 57}, {18, 79, 104, 123}, {19, 79, 104, 123}};
    f.maxTitulos = 5;
    f.linhaItens = 21;
    f.cCodigo = 6;
    f.cDescricao = 16;
    f.cQuantidade = 68;
    f.cSituacao = 78;
    f.cUnidade = 82;
    f.cPeso = 91;
    f.cUnitario = 104;
    f.cTotal = 122;
    f.cAliquota = 134;
    f.cTexto = 16;
    f.cTotalTexto = 122;
    f.larguraObservacao = 122;
    f.linhaImpostos = 43;
    f.linhaTotais = 45;
    f.colunasTotais[0] = 21, f.colunasTotais[1] = 46, f.colunasTotais[2] = 75, f.colunasTotais[3] = 101,
    f.colunasTotais[4] = 126;
    f.transportadora = {48, 5};
    f.tipoFrete = {48, 89};
    f.placa = {48, 92};
    f.cgcTransportadora = {48, 120};
    f.enderecoTransportadora = {50, 5};
    f.cidadeTransportadora = {50, 74};
    f.ufTransportadora = {50, 102};
    f.ieTransportadora = {50, 120};
    f.volumes = {52, 11};
    f.especie = {52, 32};
    f.marca = {52, 52};
    f.pesoBruto = {52, 100};
    f.pesoLiquido = {52, 120};
    f.pedido = {54, 30};
    f.produtor = {55, 5};
    f.pedacoProdutor = 48;
    f.suframa = {55, 5};
    f.linhaResumo = 55;
    f.colunasResumo[0] = 54, f.colunasResumo[1] = 63, f.colunasResumo[2] = 76, f.colunasResumo[3] = 95,
    f.colunasResumo[4] = 111;
    f.tituloPauta = {56, 5};
    f.cabecalhoPauta = 57;
    f.ultimaPauta = 61;
    f.voltaPauta = 57;
    f.cCodigoPauta = 5;
    f.cPrecoPauta = 14;
    f.deslocaPauta = 27;
    f.linhaClassificacao = 62;
    f.colunasClassificacao[0] = 54, f.colunasClassificacao[1] = 70, f.colunasClassificacao[2] = 86,
    f.colunasClassificacao[3] = 102;
    f.motorista = {63, 5};
    f.linhaCanhoto = 66;
    f.cDataCanhoto = 20;
    f.cClienteCanhoto = 36;
    f.cValorCanhoto = 90;
    f.cNumeroCanhoto = 118;
    f.canhotoComItens = true;
    f.comentario = "/*PRG#7889*/";
    return f;
}

}  // namespace

void ImprimeNotaSaidaQuenvarSoltari(TF_Nota_Faturada*& Janela) {
    static const Formulario f = FormularioSoltari();
    ImprimeFormulario(Janela, f);
}
