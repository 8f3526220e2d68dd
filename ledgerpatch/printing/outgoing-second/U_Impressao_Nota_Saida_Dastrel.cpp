/*
 * Chooses the form for a Dastrel selection and holds the layout of the common one. The companies
 * of the whole selection are checked first, then the list's current invoice decides between
 * company 6's own routine and the shared ImprimeNotas. The layout is plain data: positions as row
 * and column, limits and switches that the shared printing code reads. It is built on the first
 * call that needs it and reused afterwards, so nothing that varies by invoice belongs in it.
 */
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Dastrel.h"

#include <set>
#include <stdexcept>
#include <string>

#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Comum.h"
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Dastrel_Comum.h"
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Dastrel_Quimica.h"

namespace {

using namespace impressao;
using namespace impressao::dastrel;

// Company codes are compared as doubles; a whole number such as 6 is held exactly, so the equality
// and the set lookup are reliable.
constexpr double kEmpresaQuimica = 6;

Formulario Dastrel() {
    Formulario f{};
    f.comentario = "/*PRG#6197*/";
    f.entrada = Entrada::Porta;
    // The form reaches column 156: the line holds every position.
    f.colunas = 166;
    f.gerenciador = false;
    f.capacidade = 14;
    f.omiteLacreVazio = false;
    f.xx = {4, 106};
    f.numero = {4, 144};
    f.natureza = {9, 2};
    f.cfop = {9, 49};
    f.nome = {12, 2};
    f.documento = {12, 104};
    f.emissao = {12, 148};
    f.endereco = {14, 4};
    f.bairro = {14, 90};
    f.cep = {14, 124};
    f.saida = {14, 148};
    f.cidade = {16, 4};
    f.fone = {16, 66};
    f.uf = {16, 95};
    f.inscricao = {16, 106};
    f.selo = {17, 10};
    f.linhaCorpo = 19;
    f.cCodigo = 2, f.cDescricao = 12, f.cPeso = 58, f.cClassificacao = 70, f.cCst = 75, f.cUnidade = 81;
    f.cQuantidade = 87, f.cUnitario = 100, f.cTotal = 120, f.cIcms = 136, f.mascaraIcms = "#0.0";
    f.cIpi = 0, f.cValorIpi = 0;
    f.cTextoDescricao = 12, f.cTextoTotal = 120, f.cObservacaoCorpo = 2;
    f.linhaObservacoes = 34;
    // The observations are printed when the product total differs from the ICMS base: 1000 against
    // a base of 700 prints them, 1000 against 1000 does not.
    f.soForaDaBase = true;
    f.linhaNotaPedido = 36;
    f.larguraNotaPedido = 85;
    f.pecas[0] = f.pecas[1] = f.pecas[2] = {143, 2};
    f.autorizacao = {36, 88};
    f.autorizacaoContinua = {36, 12};
    f.observacoes = {38, 40};
    f.linhaTotais = 39, f.linhaTotais2 = 41;
    f.linhaTransp = 44, f.cRazao = 2, f.cTipoFrete = 99, f.cPlaca = 102, f.cCgc = 128;
    f.linhaTransp2 = 46, f.cEndereco = 2, f.cCidade = 82, f.cUfTransp = 120, f.cInscricaoTransp = 128;
    f.linhaVolumes = 48, f.cVolumes = 12, f.cEspecie = 20, f.cMarca = 50, f.cPesoBruto = 116, f.cPesoLiquido = 142;
    f.pedido = {49, 30};
    f.contrato = {49, 60};
    f.resumo = {50, 2};
    // With the heading on row 52, a single sheet has rows 53 to 56 for prices. An invoice of
    // several sheets stops at 55, because row 56 then carries the sheet number.
    f.linhaPauta = 52, f.ultimaPauta = 56, f.ultimaPautaFolhas = 55;
    f.linhaObsExportacao = 50, f.pecasObsExportacao = 3;
    f.cotacao = {53, 2};
    f.folha = {56, 2}, f.folhaExterior = {58, 2}, f.folhaContinua = {56, 2};
    f.linhaGrade = 0;
    f.colunasGrade[0] = 2, f.colunasGrade[1] = 18, f.colunasGrade[2] = 34, f.colunasGrade[3] = 50;
    f.linhaCanhoto = 61, f.cCliente = 30, f.larguraCliente = 60, f.cValorTotal = 95;
    f.textoValorTotal = "Valor Total: ";
    f.cLocalEntrega = 30;
    f.numeroCanhoto = {62, 144};
    // These rows and columns repeat linhaTotais, linhaTotais2 and the columns written in Totais;
    // move them together or the asterisks miss the boxes they fill.
    for (int linha : {39, 41})
        for (int coluna : {12, 44, 80, 110, 138}) f.estrelas.push_back({linha, coluna, "******"});
    f.estrelas.insert(f.estrelas.end(), {{44, 2, "****************"},
                                         {44, 98, "**"},
                                         {44, 102, "********"},
                                         {44, 128, "********"},
                                         {46, 2, "****************"},
                                         {46, 82, "****************"},
                                         {46, 120, "***"},
                                         {46, 128, "*********"},
                                         {48, 12, "***"},
                                         {48, 20, "*****"},
                                         {48, 116, "*******"},
                                         {48, 142, "*******"}});
    return f;
}

}  // namespace

void ImprimeNotaSaidaDastrel(TF_Nota_Faturada*& Janela) {
    // Company 6 prints on its own form. The list's current invoice chooses, as the clerk sees it;
    // a selection mixing company 6 with other companies would put some invoices on a form that is
    // not theirs, so it is refused before anything prints.
    const std::set<double> empresas = EmpresasDaSelecao();
    // A selection of company 6 alone passes, and so does one of companies 1 and 2; 6 together with
    // 2 is refused.
    if (empresas.count(kEmpresaQuimica) && empresas.size() > 1)
        throw std::runtime_error("A seleção mistura notas da empresa 6, que tem formulário próprio, com notas das "
                                 "empresas " + TextoEmpresas(empresas, kEmpresaQuimica) +
                                 ": imprima-as separadamente. Nada foi impresso.");
    if (EmpresaDaLista(*Janela) == kEmpresaQuimica) {
        ImprimeNotaSaidaDastrelQuimica(Janela);
        return;
    }
    // The static layout outlives the call, and ImprimeNotas takes it by const reference.
    static const Formulario f = Dastrel();
    ImprimeNotas(Janela, f);
}
