#include "ledgerpatch/printing/outgoing/U_Impressao_Nota_Saida_Quenvar_Continuo.h"

#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Quenvar_Comum.h"

namespace impressao::quenvar {

// 88 rows by 165 columns, 25 body rows per sheet.
Formulario FormularioContinuo() {
    Formulario f;
    f.linhas = 88;
    f.colunas = 165;
    f.xx = {3, 102};
    f.numero = {4, 147};
    f.natureza = {10, 3};
    f.naturezaCondensada = true;
    f.cfop = {10, 55};
    f.nome = {13, 3};
    f.documento = {13, 104};
    f.emissao = {13, 150};
    f.endereco = {15, 3};
    f.bairro = {15, 90};
    f.cep = {15, 119};
    f.saida = {15, 150};
    f.cidade = {17, 3};
    f.fone = {17, 64};
    f.uf = {17, 93};
    f.inscricao = {17, 103};
    f.hora = {17, 150};
    f.numeroFolha = {85, 147};
    f.extenso = {20, 17};
    f.titulos = {{21, 107, 130, 149}};
    f.maxTitulos = 4;
    f.linhaItens = 27;
    f.limiteFolha = 25;
    f.cCodigo = 2;
    f.cDescricao = 14;
    f.cQuantidade = 61;
    f.cClassificacao = 71;
    f.cSituacao = 79;
    f.cUnidade = 89;
    f.cPeso = 100;
    f.cUnitario = 120;
    f.cTotal = 140;
    f.cAliquota = 153;
    f.cTexto = 14;
    f.cTotalTexto = 140;
    f.larguraObservacao = 143;
    f.cCorpo = 11;
    f.linhaImpostos = 57;
    f.linhaTotais = 59;
    f.colunasTotais[0] = 19, f.colunasTotais[1] = 50, f.colunasTotais[2] = 85, f.colunasTotais[3] = 115,
    f.colunasTotais[4] = 145;
    f.substituicao = true;
    f.transportadora = {63, 3};
    f.tipoFrete = {63, 99};
    f.placa = {63, 107};
    f.placaCondensada = true;
    f.cgcTransportadora = {63, 133};
    f.enderecoTransportadora = {65, 3};
    f.cidadeTransportadora = {65, 96};
    f.ufTransportadora = {65, 126};
    f.ieTransportadora = {65, 133};
    f.volumes = {67, 11};
    f.especie = {67, 23};
    f.marca = {67, 55};
    f.pesoBruto = {67, 125};
    f.pesoLiquido = {67, 149};
    f.larguraPesos = 10;
    f.pedido = {70, 23};
    f.produtor = {71, 3};
    f.suframa = {73, 3};
    f.linhaResumo = 72;
    f.colunasResumo[0] = 87, f.colunasResumo[1] = 93, f.colunasResumo[2] = 110, f.colunasResumo[3] = 125,
    f.colunasResumo[4] = 143;
    f.larguraObservacaoResumo = 22;
    f.tituloPauta = {72, 3};
    f.cabecalhoPauta = 73;
    f.ultimaPauta = 77;
    f.voltaPauta = 73;
    f.cCodigoPauta = 3;
    f.cPrecoPauta = 11;
    f.deslocaPauta = 24;
    f.classificacaoCorrida = {76, 88};
    f.motorista = {78, 2};
    f.larguraMotorista = 80;
    f.linhaCanhoto = 85;
    f.cClienteCanhoto = 40;
    f.larguraCliente = 60;
    f.cValorCanhoto = 108;
    for (int c : {19, 50, 85, 115, 145}) {
        f.estrelas.push_back({57, c, "********"});
        f.estrelas.push_back({59, c, "********"});
    }
    f.estrelas.insert(f.estrelas.end(), {{63, 2, "********"},
                                         {63, 107, "********"},
                                         {63, 133, "********"},
                                         {63, 99, "*"},
                                         {65, 2, "********"},
                                         {65, 96, "********"},
                                         {65, 133, "********"},
                                         {65, 126, "**"},
                                         {67, 5, "********"},
                                         {67, 23, "********"},
                                         {67, 128, "********"},
                                         {67, 151, "********"}});
    f.comentario = "/*PRG#7780*/";
    return f;
}

}  // namespace impressao::quenvar

void ImprimeNotaSaidaQuenvarContinuo(TF_Nota_Faturada*& Janela) {
    // A plant's selection prints on the plant's form; the call then ends normally.
    if (impressao::quenvar::EntregaPorEmpresa(Janela)) return;
    static const impressao::quenvar::Formulario f = impressao::quenvar::FormularioContinuo();
    impressao::quenvar::ImprimeFormularioContinuo(Janela, f);
}
