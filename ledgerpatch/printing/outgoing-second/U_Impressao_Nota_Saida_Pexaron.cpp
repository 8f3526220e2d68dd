/*
 * Describes one narrow invoice form as a table of rows, columns and fonts and gives it to the
 * shared engine, ImprimeNotas, which does the printing. The table is filled once, on the first
 * call, and read unchanged by later ones. A row or column left at zero switches off the optional
 * field it belongs to, so the table also chooses which of the engine's parts this form has.
 */
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Pexaron.h"

#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Pexaron_Comum.h"

namespace {

using namespace impressao;
using namespace impressao::previa;

Formulario Pexaron() {
    const print::TFonte* c12 = &print::comp12;
    const print::TFonte* c17 = &print::comp17;
    // The braces start the table from zeros, nulls and defaults. canhotoFantasia and canhotoPlaca
    // are not set below, so they keep row 0 and Imp drops them.
    Formulario f{};
    f.linhas = 72, f.colunas = 83, f.lpp = print::Seis, f.pitch = print::S10cpp;
    f.porta = true;
    // The carried amount of a continued sheet takes the row of the eleventh item: the sheet's
    // last row stays clear of the CAT line on row 37.
    f.capacidade = 11, f.capacidadeContinua = 10;
    f.xx = {6, 52};
    f.numero = {6, 70, &print::expandido};
    f.natureza = {11, 2, c17, 40};
    f.cfop = {11, 28, &print::comp20};
    f.nome = {14, 2, c17, 94};
    f.documento = {14, 53};
    f.emissao = {14, 73};
    f.endereco = {16, 2, c17, 77};
    f.bairro = {16, 49, c17, 23};
    f.cep = {16, 62};
    f.saida = {16, 73};
    f.cidade = {18, 2};
    f.fone = {18, 38, c17};
    f.uf = {18, 49};
    f.inscricao = {18, 53};
    f.hora = {18, 74};
    f.horaTodas = false;
    f.selo = {19, 14};
    f.linhaParcelas = 21;
    // Slots fill left to right: the fifth receivable has k = 4, so it takes slot 4 % 3 = 1,
    // columns 34 and 45, on row 21 + 4 / 3 = 22.
    f.parcelas = {{8, 19}, {34, 45}, {60, 71}};
    f.itensPexaron = true;
    f.linhaCorpo = 24;
    f.fonteItem = c12;
    f.cCodigo = 2, f.cDescricao = 8, f.cNatureza = 31, f.cClassificacao = 36, f.cCst = 40, f.cUnidade = 44;
    // Column 0 keeps the separate weight column off this form; a KG item shows its weight as the
    // quantity, through regraKg.
    f.cPeso = 0, f.cQuantidade = 45, f.cUnitario = 55, f.cTotal = 65, f.cIcms = 76;
    f.regraKg = true;
    f.cTextoDescricao = 8, f.cLacreDescricao = 8, f.cTextoTotal = 65;
    f.cObservacaoCorpo = 2, f.fonteObservacaoCorpo = c17;
    f.autorizacao = {37, 8};
    f.linhaFiscal = 59;
    f.linhaObservacoes = 60;
    f.pecas[0] = f.pecas[1] = f.pecas[2] = {70, 2};
    f.fonteObservacoes = c17;
    f.linhaTotais = 47, f.cBase = 3, f.cImposto = 20, f.cProdutos = 70;
    f.linhaTotais2 = 49, f.cFrete = 3, f.cDespesas = 36, f.cIpi = 50, f.cValorTotal = 70;
    f.linhaTransp = 52, f.cRazao = 2, f.cTipoFrete = 50, f.cPlaca = 53, f.cDocumentoTransp = 65, f.fontePlaca = c12;
    f.linhaTransp2 = 54, f.cEndereco = 2, f.cCidade = 44, f.cUfTransp = 63, f.cInscricaoTransp = 66;
    f.linhaVolumes = 56, f.cVolumes = 6, f.cEspecie = 19, f.cMarca = 33, f.cPesoBruto = 56, f.cPesoLiquido = 70;
    f.vendedor = true;
    f.folha = {65, 13};
    // A non-null text also brings in the word before the numbers: the first of three sheets reads
    // "Folha 01 / 03 - Continua...", the last "Folha 03 / 03".
    f.continua = " - Continua...";
    f.gradeQuatro = true;
    f.fonteGrade = c17;
    f.canhotoNome = {69, 24, c17, 60};
    f.canhotoValor = {69, 57};
    f.canhotoNumero = {69, 71, &print::expandido};
    f.mascaraCanhoto = "#0.00";
    const char* dez = "**********";
    // The stars share the rows Totais prints on, 47, 49, 52, 54 and 56, so moving a totals row
    // means moving its stars too.
    for (int linha : {47, 49})
        for (int coluna : {2, 20, 36, 50, 67}) f.estrelas.push_back({linha, coluna, dez});
    f.estrelas.insert(f.estrelas.end(), {{52, 2, "********************"},
                                         {52, 53, dez},
                                         {52, 63, "**"},
                                         {52, 67, dez},
                                         {54, 2, "********************"},
                                         {54, 44, "********************"},
                                         {54, 63, "**"},
                                         {54, 67, dez},
                                         {56, 2, "**"}});
    for (int coluna : {15, 33, 44, 57, 71}) f.estrelas.push_back({56, coluna, dez});
    return f;
}

}  // namespace

void ImprimeNotaSaidaPexaron(TF_Nota_Faturada*& Janela) {
    static const Formulario f = Pexaron();
    ImprimeNotas(Janela, f);
}
