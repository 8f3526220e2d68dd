/*
 * Describes Trovisk's invoice form as one table of positions, type sizes and switches, and prints
 * the window's selection by giving that table to the shared ImprimeNotas. The first part places
 * the header, body, totals, carrier and stub; the last part lists the groups of asterisks that
 * cover the totals, carrier and volume boxes. No invoice data enters the table.
 */
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Trovisk.h"

#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Pexaron_Comum.h"

namespace {

using namespace impressao;
using namespace impressao::previa;

Formulario Trovisk() {
    Formulario f{};
    f.linhas = 96, f.colunas = 175, f.lpp = print::Oito, f.pitch = print::S20cpp;
    f.porta = false;
    f.capacidade = 20, f.capacidadeContinua = 19;
    f.xx = {4, 110};
    f.numero = {4, 155};
    f.natureza = {11, 2, nullptr, 40};
    f.cfop = {11, 62};
    f.nome = {15, 2};
    f.documento = {15, 110};
    f.emissao = {15, 151};
    f.endereco = {17, 2};
    f.bairro = {17, 90};
    f.cep = {17, 130};
    f.saida = {17, 151};
    f.cidade = {20, 2};
    f.fone = {20, 75};
    f.uf = {20, 103};
    f.inscricao = {20, 115};
    f.hora = {20, 152};
    f.horaTodas = true;
    f.linhaParcelas = 25;
    f.parcelas = {{90, 52}, {149, 120}};
    f.itensPexaron = false;
    f.linhaCorpo = 31;
    f.fonteItem = nullptr;
    f.cCodigo = 1, f.cDescricao = 11, f.cNatureza = 0, f.cClassificacao = 87, f.cCst = 93, f.cUnidade = 100;
    f.cPeso = 69, f.cQuantidade = 103, f.cUnitario = 122, f.cTotal = 145, f.cIcms = 160;
    f.regraKg = false;
    f.cTextoDescricao = 2, f.cLacreDescricao = 11, f.cTextoTotal = 65;
    f.cObservacaoCorpo = 2, f.fonteObservacaoCorpo = &print::comp20;
    f.linhaTotais = 60, f.cBase = 3, f.cImposto = 40, f.cProdutos = 145;
    f.linhaTotais2 = 63, f.cFrete = 3, f.cDespesas = 40, f.cIpi = 110, f.cValorTotal = 145;
    f.linhaTransp = 67, f.cRazao = 2, f.cTipoFrete = 89, f.cPlaca = 105, f.cDocumentoTransp = 135;
    f.linhaTransp2 = 69, f.cEndereco = 2, f.cCidade = 75, f.cUfTransp = 124, f.cInscricaoTransp = 135;
    f.linhaVolumes = 72, f.cVolumes = 6, f.cEspecie = 30, f.cMarca = 50, f.cPesoBruto = 90, f.cPesoLiquido = 150;
    f.vendedor = false;
    f.folha = {89, 153};
    f.continua = nullptr;
    f.gradeQuatro = false;
    f.linhaClassificacao = 77;
    f.canhotoFantasia = {90, 80};
    f.canhotoPlaca = {90, 132};
    f.canhotoNumero = {90, 151};
    f.mascaraCanhoto = "#0.00";
    const char* dez = "**********";
    // Five groups on each of the two totals rows, ten in all. The rows repeat linhaTotais and
    // linhaTotais2 as plain numbers, so moving either means changing it here too.
    for (int linha : {60, 63})
        for (int coluna : {3, 40, 77, 115, 145}) f.estrelas.push_back({linha, coluna, dez});
    // Ten more groups for carrier rows 67 and 69 and the first volumes box; the two-asterisk ones
    // fit narrow boxes, such as the state at row 69, column 124.
    f.estrelas.insert(f.estrelas.end(), {{67, 3, "********************"},
                                         {67, 89, "**"},
                                         {67, 105, dez},
                                         {67, 124, "**"},
                                         {67, 135, dez},
                                         {69, 3, "********************"},
                                         {69, 75, "********************"},
                                         {69, 124, "**"},
                                         {69, 135, dez},
                                         {72, 3, "**"}});
    // The other five boxes of the volumes row, which bring the list to 25 groups.
    for (int coluna : {30, 45, 75, 105, 150}) f.estrelas.push_back({72, coluna, dez});
    return f;
}

}  // namespace

void ImprimeNotaSaidaTrovisk(TF_Nota_Faturada*& Janela) {
    // Built on the first call and kept for later ones, which works because nothing in the table
    // depends on the window or the invoice.
    static const Formulario f = Trovisk();
    ImprimeNotas(Janela, f);
}
