/*
 * Holds the layout of Dastrel's CP form and hands it to the shared ImprimeNotas. Compared with
 * Dastrel's common form, the header and body start five rows lower, the totals and carrier rows
 * three rows lower, and a sheet takes 13 items instead of 14. The layout is built on the first
 * call and reused, so it must hold nothing that depends on an invoice.
 */
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_DastrelCP.h"

#include "framework/U_MERIX.h"
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Dastrel_Comum.h"

namespace {

using namespace impressao;
using namespace impressao::dastrel;

Formulario DastrelCP() {
    Formulario f{};
    f.comentario = "/*PRG#6721*/";
    // This entry makes ImprimeNotas open the printer set-up for each invoice, after its port is
    // chosen; cancelling it ends the whole run.
    f.entrada = Entrada::PortaSetup;
    // The form reaches column 156: the line holds every position.
    f.colunas = 166;
    f.gerenciador = true;
    f.capacidade = 13;
    f.omiteLacreVazio = false;
    f.xx = {8, 102};
    f.numero = {4, 144};
    f.natureza = {14, 2};
    f.cfop = {14, 49};
    f.nome = {17, 2};
    f.documento = {17, 104};
    f.emissao = {17, 148};
    f.endereco = {19, 4};
    f.bairro = {19, 79};
    f.cep = {19, 124};
    f.saida = {19, 148};
    f.cidade = {21, 4};
    f.fone = {21, 66};
    f.uf = {21, 95};
    f.inscricao = {21, 106};
    f.selo = {22, 10};
    f.linhaCorpo = 24;
    f.cCodigo = 2, f.cDescricao = 12, f.cPeso = 72, f.cClassificacao = 83, f.cCst = 88, f.cUnidade = 94;
    f.cQuantidade = 99, f.cUnitario = 119, f.cTotal = 145, f.cIcms = 156, f.mascaraIcms = "#0.0";
    // Column zero leaves the IPI rate and value out of the item rows; the IPI total still appears
    // among the totals.
    f.cIpi = 0, f.cValorIpi = 0;
    f.cTextoDescricao = 12, f.cTextoTotal = 120, f.cObservacaoCorpo = 3;
    f.linhaObservacoes = 37;
    // The observations are printed whether or not the product total equals the ICMS base.
    f.soForaDaBase = false;
    f.linhaNotaPedido = 39;
    f.larguraNotaPedido = 85;
    f.pecas[0] = f.pecas[1] = f.pecas[2] = {143, 3};
    f.autorizacao = {39, 88};
    f.autorizacaoContinua = {39, 12};
    f.observacoes = {38, 40};
    f.linhaTotais = 42, f.linhaTotais2 = 44;
    f.linhaTransp = 47, f.cRazao = 2, f.cTipoFrete = 99, f.cPlaca = 102, f.cCgc = 128;
    f.linhaTransp2 = 49, f.cEndereco = 2, f.cCidade = 82, f.cUfTransp = 120, f.cInscricaoTransp = 128;
    f.linhaVolumes = 51, f.cVolumes = 12, f.cEspecie = 20, f.cMarca = 50, f.cPesoBruto = 116, f.cPesoLiquido = 142;
    f.pedido = {52, 30};
    f.contrato = {52, 60};
    f.resumo = {53, 2};
    // The classification grid takes row 60: the reference prices end above it.
    f.linhaPauta = 55, f.ultimaPauta = 59, f.ultimaPautaFolhas = 59;
    // On a domestic invoice of kind NS and category 99, the address lines replace the reference
    // prices; other domestic invoices still get the prices.
    f.novoEndereco = true;
    f.linhaObsExportacao = 53, f.pecasObsExportacao = 7;
    f.cotacao = {55, 2};
    // The sheet number stands on row 52, above the reference prices, so the price limit is row 59
    // for one sheet and for several.
    f.folha = {52, 2}, f.folhaExterior = {52, 2}, f.folhaContinua = {52, 2};
    // A row given here fixes the classification grid; zero would place it just below the sheet
    // number's row.
    f.linhaGrade = 60;
    f.colunasGrade[0] = 2, f.colunasGrade[1] = 18, f.colunasGrade[2] = 34, f.colunasGrade[3] = 50;
    f.linhaCanhoto = 63, f.cCliente = 63, f.larguraCliente = 50, f.cValorTotal = 115;
    f.textoValorTotal = "Total: ";
    f.cLocalEntrega = 30;
    f.numeroCanhoto = {63, 144};
    // The asterisks cover the boxes that Totais fills on linhaTotais and linhaTotais2, so a change
    // to those rows or to the columns there must be repeated here.
    for (int linha : {42, 44})
        for (int coluna : {12, 44, 80, 110, 138}) f.estrelas.push_back({linha, coluna, "******"});
    f.estrelas.insert(f.estrelas.end(), {{47, 2, "****************"},
                                         {47, 98, "**"},
                                         {47, 102, "********"},
                                         {47, 128, "********"},
                                         {49, 2, "****************"},
                                         {49, 82, "****************"},
                                         {49, 120, "***"},
                                         {49, 128, "*********"},
                                         {51, 12, "***"},
                                         {51, 20, "*****"},
                                         {51, 116, "*******"},
                                         {51, 142, "*******"}});
    return f;
}

}  // namespace

void ImprimeNotaSaidaDastrelCP(TF_Nota_Faturada*& Janela) {
    U_MERIX::BuscaConfig("calculo_faturamento");
    static const Formulario f = DastrelCP();
    ImprimeNotas(Janela, f);
}
