#include "ledgerpatch/printing/outgoing/U_Impressao_Nota_Saida_Quenvar_Calvimor.h"

#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Quenvar_Comum.h"
#include "ledgerpatch/printing/outgoing/U_Impressao_Nota_Saida_Quenvar_Continuo.h"

namespace {

using namespace impressao::quenvar;

// The Continuo form at other positions, with six receivables, the freight always in its CIF
// wording, the form number again on row 69.
Formulario FormularioCalvimor() {
    Formulario f = impressao::quenvar::FormularioContinuo();
    f.estrelas.clear();
    f.xx = {2, 102};
    f.numero = {3, 145};
    f.natureza = {9, 3};
    f.cfop = {9, 55};
    f.nome = {12, 3};
    f.documento = {12, 104};
    f.emissao = {12, 150};
    f.endereco = {14, 3};
    f.bairro = {14, 90};
    f.cep = {14, 119};
    f.saida = {14, 150};
    f.cidade = {16, 3};
    f.fone = {16, 64};
    f.uf = {16, 93};
    f.inscricao = {16, 103};
    f.hora = {16, 150};
    f.numeroFolha = {83, 145};
    f.extenso = {19, 17};
    f.titulos = {{19, 107, 130, 149}};
    f.maxTitulos = 6;
    f.linhaItens = 26;
    f.linhaAntesObservacoes = true;
    f.freteMS = false;
    f.linhaImpostos = 52;
    f.linhaTotais = 54;
    f.transportadora = {58, 3};
    f.tipoFrete = {58, 99};
    f.placa = {58, 107};
    f.cgcTransportadora = {58, 133};
    f.enderecoTransportadora = {60, 3};
    f.cidadeTransportadora = {60, 96};
    f.ufTransportadora = {60, 126};
    f.ieTransportadora = {60, 133};
    f.volumes = {62, 11};
    f.especie = {62, 23};
    f.marca = {62, 55};
    f.pesoBruto = {62, 125};
    f.pesoLiquido = {62, 149};
    f.pedido = {65, 3};
    f.produtor = {66, 3};
    f.produtorEmpresa9 = true;
    f.suframa = {67, 3};
    f.linhaResumo = 69;
    f.colunasResumo[0] = 3, f.colunasResumo[1] = 12, f.colunasResumo[2] = 26, f.colunasResumo[3] = 46,
    f.colunasResumo[4] = 65;
    // The form has no room for reference prices: the block's last row is its heading's.
    f.tituloPauta = {70, 3};
    f.cabecalhoPauta = 71;
    f.ultimaPauta = 71;
    f.classificacaoCorrida = {70, 3};
    f.classificacoesPorLinha = 1;
    f.motorista = {75, 2};
    f.linhaCanhoto = 84;
    f.numeroRepetido = {69, 108};
    for (int c : {19, 50, 85, 115, 145}) {
        f.estrelas.push_back({52, c, "********"});
        f.estrelas.push_back({54, c, "********"});
    }
    f.estrelas.insert(f.estrelas.end(), {{58, 2, "********"},
                                         {58, 107, "********"},
                                         {58, 133, "********"},
                                         {58, 99, "*"},
                                         {60, 3, "********"},
                                         {60, 96, "********"},
                                         {60, 133, "********"},
                                         {60, 126, "**"},
                                         {62, 5, "********"},
                                         {62, 23, "********"},
                                         {62, 125, "********"},
                                         {62, 149, "********"}});
    return f;
}

}  // namespace

void ImprimeNotaSaidaQuenvarCalvimor(TF_Nota_Faturada*& Janela) {
    // A plant's selection prints on the plant's form; the call then ends normally.
    if (EntregaPorEmpresa(Janela)) return;
    static const Formulario f = FormularioCalvimor();
    ImprimeFormularioContinuo(Janela, f);
}
