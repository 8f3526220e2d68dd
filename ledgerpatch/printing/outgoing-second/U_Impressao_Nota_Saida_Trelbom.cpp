/*
 * Holds Trelbom's invoice form as a table of {row, column} positions and passes it, with the
 * window, to the print routine its family shares. The table starts from the family's common values
 * and then sets what differs here, so a change of paper is a change of numbers in this table and
 * needs no printing code.
 */
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Trelbom.h"

#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Trelbom_Comum.h"

namespace {

using namespace impressao::quenvar;

Formulario FormularioTrelbom() {
    Formulario f = impressao::trelbom::FormularioOito();
    f.numero = {4, 106};
    f.xx = {6, 108};
    f.natureza = {14, 12};
    f.cfop = {14, 58};
    f.nome = {18, 12};
    f.documento = {18, 110};
    f.emissao = {18, 149};
    f.endereco = {21, 12};
    f.bairro = {21, 86};
    f.cep = {21, 120};
    f.saida = {20, 149};
    f.cidade = {23, 12};
    f.fone = {23, 66};
    f.uf = {23, 97};
    f.inscricao = {23, 104};
    f.linhasTituloColuna[0] = 26, f.linhasTituloColuna[1] = 28, f.linhasTituloColuna[2] = 29;
    f.linhaItens = 34;
    f.linhaImpostos = 61;
    f.linhaTotais = 64;
    f.transportadora = {68, 12};
    f.tipoFrete = {68, 99};
    f.placa = {68, 104};
    f.cgcTransportadora = {68, 133};
    f.enderecoTransportadora = {71, 12};
    f.cidadeTransportadora = {71, 87};
    f.ufTransportadora = {71, 127};
    f.ieTransportadora = {71, 133};
    f.volumes = {73, 15};
    f.especie = {73, 28};
    f.marca = {73, 59};
    f.pesoBruto = {73, 120};
    f.pesoLiquido = {73, 141};
    f.pedido = {75, 23};
    f.suframa = {79, 12};
    f.cabecalhoResumo = {78, 97};
    f.linhaResumo = 79;
    f.tituloPauta = {78, 12};
    f.cabecalhoPauta = f.voltaPauta = 79;
    f.ultimaPauta = 85;
    // Shares row 85 with the last reference price. The two do not meet because the price groups
    // stop at column 97, where the classification grid begins.
    f.linhaClassificacao = 85;
    return f;
}

}  // namespace

void ImprimeNotaSaidaTrelbom(TF_Nota_Faturada*& Janela) { impressao::trelbom::Imprime(Janela, FormularioTrelbom()); }
