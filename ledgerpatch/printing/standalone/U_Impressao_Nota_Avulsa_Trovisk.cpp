/*
 * Prints an invoice that may run over several sheets, with products and services in separate
 * areas. ImprimeNota describes the form in a FormaServicos and lets ImprimeAreas print the header,
 * titles and items, calling back here for the header and for what closes a continued sheet. Only
 * then does it print the observations, totals, carrier and stub, which thus land on the last
 * sheet. The observations need the row ImprimeAreas returns, so that order can't change.
 */
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Trovisk.h"

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Comum.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Tavrex.h"
#include "platform/db/DisplayFormat.h"

using namespace avulsa;
using impressao::Formata;
using Rotinas::Copia;
using Rotinas::PreencheEsquerda;

namespace {

// The products, then one row per ICMS-group observation of the invoice: a row without product
// that takes a blank row of the product area (:SEQ_NOTA).
std::string ConsultaProdutosObservacoes() {
    std::string fonte = FonteObservacoesGrupo();
    const std::string parametro = ":sequencial_nota";
    // Only the first occurrence is renamed, so that both halves of the union bind the same
    // parameter. If the name were missing from the text, find would return npos and replace would
    // throw std::out_of_range.
    fonte.replace(fonte.find(parametro), parametro.size(), ":SEQ_NOTA");
    // Both halves must keep the same columns in the same order: a column added to ConsultaProdutos
    // needs its counterpart in the second SELECT. The products come unordered because the outer
    // ORDER BY sorts the whole; the large ORDEM puts observations after the items.
    return "SELECT TMP.* FROM (\n" +
           duas_areas::ConsultaProdutos(",\n       NULL OBSERVACOES_CORPO, NS.SEQUENCIAL_ITEM_NOTA_SERVICO ORDEM", true) +
           "UNION ALL\n"
           "SELECT NULL CODIGO_PRODUTO, NULL TIPO, NULL DESCRICAO, 0 QUANTIDADE, 0 PESO, 0 VALOR_UNITARIO, 0 VALOR_TOTAL,\n"
           "       0 INSS, 0 IRRF, 0 IPI, 0 IPI_VALOR, 0 ICMS, NULL CODIGO_SITUACAO_TRIBUTARIA, NULL CODIGO_UNIDADE_MEDIDA,\n"
           "       NULL Codigo_Classificacao, NULL Classificacao_Fiscal, NULL CODIGO_NATUREZA_OPERACAO,\n"
           "       V.OBSERVACAO OBSERVACOES_CORPO, 9999999999 ORDEM\n"
           "  FROM (SELECT DISTINCT ITEM_GRUPO_ICMS.OBSERVACAO OBSERVACAO\n" +
           fonte + ") V\n) TMP ORDER BY TMP.ORDEM, TMP.OBSERVACOES_CORPO";
}

void Cabecalho(NotaAvulsa& n, bool continuacao) {
    print::TRDprint& rd = n.rd;
    rd.Imp(4, 110, "XX");
    rd.Imp(4, 155, n.NumeroFormulario());
    PosicoesCabecalho p;
    p.natureza = {11, 2};
    p.codigoNatureza = {11, 62};
    p.nome = {15, 2};
    p.documento = {15, 110};
    p.emissao = {15, 151};
    p.endereco = {17, 2};
    p.bairro = {17, 90};
    p.cep = {17, 130};
    p.saida = {17, 151};
    p.cidade = {20, 2};
    p.fone = {20, 75};
    p.uf = {20, 103};
    p.inscricao = {20, 115};
    ImprimeCabecalho(n, p);
    // Continued sheets also get the server's time, in the column beside the exit date's, three
    // rows lower.
    if (continuacao) rd.Imp(20, 152, db::formatDateTime("hh:nn:ss", U_MERIX::DataHoraServidor()));
}

// The stub: the client's trade name, the plate and the form number.
void Canhoto(NotaAvulsa& n) {
    n.rd.Imp(90, 80, n.Texto("NOME_FANTAZIA"));
    n.rd.Imp(90, 132, n.Texto("PLACA_VEICULO"));
    n.rd.Imp(90, 151, n.NumeroFormulario());
}

// Stars the boxes that stay without amounts on a continued sheet. The positions repeat those of
// the totals and carrier blocks in ImprimeNota by hand, so moving a box there means moving its
// stars here.
void AnulaQuadros(print::TRDprint& rd) {
    const std::string dez = Rotinas::RepeteCaracter("*", 10), vinte = Rotinas::RepeteCaracter("*", 20);
    for (int linha : {60, 63})
        for (int coluna : {3, 40, 77, 115, 145}) rd.Imp(linha, coluna, dez);
    rd.Imp(67, 3, vinte);
    rd.Imp(67, 89, "**");
    rd.Imp(67, 105, dez);
    rd.Imp(67, 124, "**");
    rd.Imp(67, 135, dez);
    rd.Imp(69, 3, vinte);
    rd.Imp(69, 75, vinte);
    rd.Imp(69, 124, "**");
    rd.Imp(69, 135, dez);
    rd.Imp(72, 3, "**");
    for (int coluna : {30, 45, 75, 105, 150}) rd.Imp(72, coluna, dez);
}

void ImprimeNota(NotaAvulsa& n) {
    print::TRDprint& rd = n.rd;
    // The preview keeps its print button: what is printed from it is written back.
    rd.OpcoesPreview.BotaoImprimir = print::Ativo;
    duas_areas::FormaServicos forma;
    // Ten product lines take rows 31 to 40 and the five service lines start at 45. The empty font
    // leaves the descriptions in the page's font.
    forma.posicoes = duas_areas::PosicoesServicos(31, 45, 11, {});
    // Columns left out stay 0 and aren't printed: here the nature of operation and the IPI rate.
    forma.colunas = {.codigo = 1, .classificacao = 87, .situacao = 93, .unidade = 100, .peso = 69,
                     .mascaraPeso = "##,###.000", .larguraPeso = 12, .quantidade = 103, .unitario = 122,
                     .total = 145, .icms = 160};
    forma.produtos = ConsultaProdutosObservacoes();
    // An ICMS-group observation's row (no TIPO) takes a blank row of the product area.
    forma.semProduto = [](db::Query& i) { return i.FieldByName("TIPO").AsString() != "I"; };
    forma.cabecalho = Cabecalho;
    // Each pair is due date, then amount, although the amount stands further left on the paper. A
    // third title returns to the first pair on a lower row.
    forma.receber = [](NotaAvulsa& nota) { duas_areas::ImprimeTitulos(nota, 25, {{90, 52}, {149, 120}}); };
    forma.anula = [](NotaAvulsa& nota, const duas_areas::DuasAreas&, bool) {
        AnulaQuadros(nota.rd);
        Canhoto(nota);
    };
    const duas_areas::AreasImpressas areas = duas_areas::ImprimeAreas(n, forma);

    // The body and ICMS-group observations below the last product row, as many rows as they take.
    int linha = areas.linhaProduto;
    // Cuts the text until only blanks are left: 320 characters at width 150 take three rows, of
    // 150, 150 and 20. A blank text takes none, but a blank piece with text after it still uses a
    // row.
    auto fatias = [&](std::string texto, int largura) {
        while (!Rotinas::TiraEspacos(texto).empty()) {
            rd.Imp(linha++, 1, Copia(texto, 1, largura));
            texto = Copia(texto, largura + 1, Rotinas::Comprimento(texto));
        }
    };
    fatias(U_MERIX::JuntaLinhas(n.Texto("OBSERVACOES_CORPO")), 150);
    {
        db::Query observacoes;
        AbrePorNota(observacoes, Comentada(ConsultaObservacoesGrupo(), "/*PRG#7962*/"), "sequencial_nota", n.Chave());
        for (; !observacoes.Eof(); observacoes.Next())
            fatias(U_MERIX::JuntaLinhas(observacoes.FieldByName("OBSERVACAO").AsString()), 145);
    }

    // By position: ICMS base, ICMS and products' total on row 60; freight, expenses, IPI and
    // invoice total on row 63.
    duas_areas::ImprimeTotaisServicos(n, 60, {3, 40, 145}, 63, {3, 60, 110, 145});

    // The plate and the carrier's number are left out of q because the lines below print them, the
    // number through CnpjTransportadora for its punctuation.
    const QuadrosTransporte q{.transportadora = {67, 2}, .tipoFrete = {67, 89}, .endereco = {69, 2}, .cidade = {69, 75},
                              .uf = {69, 124}, .inscricao = {69, 135}, .volumes = {72, 6}, .especie = {72, 30},
                              .bruto = {72, 90}, .liquido = {72, 150}};
    ImprimeTransporte(n, q, "###.00", 10);
    rd.Imp(67, 105, n.Texto("PLACA_VEICULO"));
    rd.Imp(67, 135, duas_areas::CnpjTransportadora(n));
    rd.Imp(72, 50, n.Texto("MARCA"));

    if (!n.Campo("OBSERVACOES_ADICIONAIS").IsNull()) {
        const std::string adicionais = U_MERIX::JuntaLinhas(n.Texto("OBSERVACOES_ADICIONAIS"));
        rd.Imp(82, 26, Copia(adicionais, 1, 60));
        // Two rows of 60 are all the box gets, so text after character 120 isn't printed.
        if (Rotinas::Comprimento(adicionais) > 60) rd.Imp(83, 26, Copia(adicionais, 61, 60));
    }
    Canhoto(n);
}

}  // namespace

// The grid is 96 rows by 175 columns; the stub on row 90 is the lowest thing printed here.
void ImprimeNotaAvulsaTrovisk(TF_Nota_Avulsa* janela, print::TRDprint* rd) {
    FormularioAvulso f;
    f.dialogo = Dialogo::DepoisDaConsulta;
    f.linhas = 96;
    f.colunas = 175;
    f.lpp = print::Oito;
    f.fonte = print::S20cpp;
    f.spooler = true;
    f.preview = true;
    f.consulta = ConsultaNotas({.colunas = ", CATEGORIA_PEDIDO.VENDA_ORGAO_PUBLICO"});
    f.imprime = ImprimeNota;
    ImprimeNotasAvulsas(*janela, *rd, f);
}
