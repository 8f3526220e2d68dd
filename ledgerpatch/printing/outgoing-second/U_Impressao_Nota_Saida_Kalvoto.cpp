#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Kalvoto.h"

#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Trelbom_Comum.h"

namespace {

using namespace impressao::quenvar;

// Kalvoto's form names the load's driver in the carrier's place, states the ICMS substitution
// and has neither an ICMS summary nor a classification grid.
Formulario FormularioKalvoto() {
    Formulario f = impressao::trelbom::FormularioOito();
    f.numero = {7, 106};
    f.natureza = {13, 12};
    f.cfop = {13, 58};
    f.nome = {17, 12};
    f.documento = {17, 110};
    f.emissao = {17, 149};
    f.endereco = {19, 12};
    f.bairro = {19, 86};
    f.cep = {19, 120};
    f.saida = {19, 149};
    f.cidade = {22, 12};
    f.fone = {22, 66};
    f.uf = {22, 97};
    f.inscricao = {22, 104};
    f.linhasTituloColuna[0] = 25, f.linhasTituloColuna[1] = 27, f.linhasTituloColuna[2] = 28;
    f.linhaItens = 33;
    f.cCodigo = 10;
    f.cUnidade = 98;
    f.cUnitario = 115;
    f.cTotal = 143;
    f.cAliquota = 156;
    f.linhaImpostos = 60;
    f.linhaTotais = 63;
    f.substituicao = true;
    f.motorista = {67, 12};
    f.documentoMotorista = {67, 133};
    f.tipoFrete = {67, 99};
    f.placa = {67, 104};
    f.volumes = {72, 15};
    f.especie = {72, 45};
    f.pesoBruto = {72, 125};
    f.pesoLiquido = {72, 145};
    f.pedido = {76, 10};
    // Below the order line rather than over it, as the family's other forms place it.
    f.suframa = {79, 12};
    f.tituloPauta = {78, 12};
    f.cabecalhoPauta = f.voltaPauta = 79;
    f.ultimaPauta = 85;
    f.comentario = "/*PRG#8163*/";
    return f;
}

}  // namespace

void ImprimeNotaSaidaKalvoto(TF_Nota_Faturada*& Janela) { impressao::trelbom::Imprime(Janela, FormularioKalvoto()); }
