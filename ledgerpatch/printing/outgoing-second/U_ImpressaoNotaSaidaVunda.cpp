#include "ledgerpatch/printing/outgoing-second/U_ImpressaoNotaSaidaVunda.h"

#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Trelbom_Comum.h"

namespace {

using namespace impressao::quenvar;

Formulario FormularioVunda() {
    Formulario f = impressao::trelbom::FormularioOito();
    f.numero = {1, 127};
    f.natureza = {11, 12};
    f.cfop = {11, 58};
    f.nome = {15, 12};
    f.documento = {15, 110};
    f.emissao = {15, 149};
    f.endereco = {18, 12};
    f.bairro = {18, 86};
    f.cep = {18, 120};
    f.saida = {18, 149};
    f.cidade = {20, 12};
    f.fone = {20, 66};
    f.uf = {20, 97};
    f.inscricao = {20, 104};
    f.linhasTituloColuna[0] = 23, f.linhasTituloColuna[1] = 24, f.linhasTituloColuna[2] = 26;
    f.linhaItens = 31;
    f.linhaImpostos = 58;
    f.linhaTotais = 61;
    f.transportadora = {65, 12};
    f.tipoFrete = {65, 102};
    f.placa = {65, 107};
    f.cgcTransportadora = {65, 133};
    f.enderecoTransportadora = {67, 12};
    f.cidadeTransportadora = {67, 87};
    f.ufTransportadora = {67, 127};
    f.ieTransportadora = {67, 133};
    f.volumes = {70, 15};
    f.especie = {70, 28};
    f.marca = {70, 59};
    f.pesoBruto = {70, 120};
    f.pesoLiquido = {70, 141};
    f.pedido = {71, 43};
    f.suframa = {76, 12};
    f.cabecalhoResumo = {75, 97};
    f.linhaResumo = 76;
    f.tituloPauta = {75, 12};
    f.cabecalhoPauta = f.voltaPauta = 76;
    f.ultimaPauta = 81;  // the classification grid starts on row 82
    f.linhaClassificacao = 82;
    return f;
}

}  // namespace

void ImprimeNotaSaidaVunda(TF_Nota_Faturada*& Janela) { impressao::trelbom::Imprime(Janela, FormularioVunda()); }
