/*
 * Prints one stand-alone invoice on a page where each value has a fixed row and column. The entry
 * function fills a form description and hands it to the shared engine, with ImprimeNota as the
 * callback that lays out an invoice. That callback reads the company's parameters once, prints the
 * header, spreads the items over as many sheets as they need, and then prints the totals, carrier,
 * freight and closing notes on the last sheet. The header routine and the carrier layout serve
 * both the normal path and the sheet break, so a moved box changes in both places.
 */
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Ulmerat.h"

#include <algorithm>

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Comum.h"
#include "platform/settings/Settings.h"

using namespace avulsa;
using impressao::Formata;
using Rotinas::AlinhaDireita;
using Rotinas::Copia;
using Rotinas::PreencheEsquerda;

namespace {

// Handed to the shared query and to the form description; the statements written out below carry
// the same tag in their own text, so a change here does not reach them.
constexpr const char* kComentario = "/*PRG# 4453*/";

struct Parametros {
    bool xx = false;   // IMPRIME_TIPO_NOTA 1 or 3
    bool ipi = false;  // IMPRIME_IPI_NOTA 1: the item columns with IPI
};

// The two parameters change the layout, not the values. A company without a parameter row gets
// both flags false: no XX mark and the item columns without IPI.
Parametros LeParametros(const NotaAvulsa& n) {
    db::Query q("Data_Base");
    q.SQL.setText(" SELECT /*PRG# 4453*/ IMPRIME_TIPO_NOTA, IMPRIME_IPI_NOTA  FROM MERIX_VEN.PARAMETROS "
                  "  WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA ");
    q.ParamByName("CODIGO_EMPRESA").AsFloat(n.Valor("CODIGO_EMPRESA"));
    q.Open();
    if (q.Eof()) return {};
    const double tipo = q.FieldByName("IMPRIME_TIPO_NOTA").AsFloat();
    return {tipo == 1 || tipo == 3, q.FieldByName("IMPRIME_IPI_NOTA").AsFloat() == 1};
}

// Runs for the first sheet and again from the sheet break, so whatever is added here appears on
// every sheet of the invoice.
void Cabecalho(NotaAvulsa& n, const Parametros& p) {
    print::TRDprint& rd = n.rd;
    if (p.xx) rd.Imp(8, 105, "XX");
    rd.ImpF(7, 148, n.NumeroFormulario(), print::expandido);
    rd.ImpF(14, 5, Copia(n.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 40), print::comp17);
    rd.Imp(14, 48, n.Texto("CODIGO_NATUREZA_OPERACAO"));
    // The document position is left empty in this list because the document is printed separately
    // just below, at row 17, column 115.
    ImprimeCabecalho(n, {.nome = {17, 5}, .documento = {}, .emissao = {17, 150}, .endereco = {19, 5},
                         .bairro = {19, 85}, .cep = {19, 128}, .saida = {19, 150}, .cidade = {21, 5},
                         .fone = {21, 70}, .uf = {21, 98}});
    rd.Imp(17, 115, n.documento);
    // A natural person counts as exempt only without a rural property; with one, the state
    // registration is printed as for a company.
    const bool isento = n.Texto("TIPO_PESSOA") == "F" && n.Campo("ID_PROPRIEDADE_RURAL").IsNull();
    rd.Imp(21, 120, isento ? "ISENTO" : n.Texto("INSCRICAO_ESTADUAL_CLIENTE"));
}

// ImprimeTransporte fills these positions on the last sheet and AnulaTransporte receives the same
// ones on a sheet that continues, so both work from one set of coordinates.
const QuadrosTransporte kTransporte{
    .transportadora = {50, 9}, .tipoFrete = {50, 94}, .placa = {50, 103}, .cgc = {50, 138},
    .endereco = {52, 9}, .cidade = {52, 79}, .uf = {52, 122}, .inscricao = {52, 138},
    .volumes = {54, 20}, .especie = {54, 34}, .bruto = {54, 130}, .liquido = {54, 152}};

// Both the line count and the printing take the description from here. Measuring the raw field
// instead could give another length and so another number of lines.
std::string Descricao(db::Query& itens) {
    return U_MERIX::JuntaLinhas(Rotinas::RemoveAcentosSimbolos(itens.FieldByName("DESCRICAO").AsString()));
}
// Rounds the length up to whole pieces of 53, with at least one line and at most four. A length of
// 53 gives 105 / 53 = 1, 54 gives 106 / 53 = 2, an empty text is raised from 0 to 1, and 300
// characters give 6, cut to 4, so text past character 212 is not printed.
int Pedacos(const std::string& descricao) { return std::clamp((Rotinas::Comprimento(descricao) + 52) / 53, 1, 4); }

// Prints the item's code and figures on row r, while the caller prints the description from column
// 15. With IPI the columns move left to make room for the rate at 148 and the value at 154; the
// two sets of columns must be kept apart when one is changed.
void Item(NotaAvulsa& n, db::Query& itens, int r, const Parametros& p) {
    print::TRDprint& rd = n.rd;
    auto campo = [&](const char* nome) -> const db::Field& { return itens.FieldByName(nome); };
    rd.Imp(r, 5, PreencheEsquerda(campo("CODIGO_PRODUTO").AsString(), 7));
    rd.Imp(r, p.ipi ? 70 : 77, PreencheEsquerda(Formata("#,###,###.000", campo("PESO")), 12));
    rd.Imp(r, p.ipi ? 86 : 92, campo("CODIGO_SITUACAO_TRIBUTARIA").AsString());
    rd.Imp(r, p.ipi ? 92 : 97, Copia(campo("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3));
    rd.Imp(r, p.ipi ? 95 : 105, PreencheEsquerda(Formata("00#.###", campo("QUANTIDADE")), 7));
    rd.Imp(r, p.ipi ? 103 : 121, PreencheEsquerda(Formata("###,###,##0.00", campo("VALOR_UNITARIO")), 10));
    rd.Imp(r, p.ipi ? 127 : 147, PreencheEsquerda(Formata("###,###,##0.00", campo("VALOR_TOTAL")), 10));
    rd.Imp(r, p.ipi ? 142 : 159, Formata("##0.00", campo("ICMS")));
    if (p.ipi) {
        rd.Imp(r, 148, Formata("##0.00", campo("IPI")));
        rd.Imp(r, 154, AlinhaDireita(Formata("##0.00", campo("IPI_VALOR")), 8));
    }
}

// The transport service's ICMS when the company's freight is taxed that way, else the ICMS
// breakdown under its heading.
void Frete(NotaAvulsa& n) {
    print::TRDprint& rd = n.rd;
    db::Query q("Data_Base");
    q.SQL.setText(" select /*PRG# 4453*/ percentual_base, imprime_frete_nota from merix_ven.parametros "
                  "  where codigo_empresa = :codigo_empresa ");
    q.ParamByName("codigo_empresa").AsFloat(n.Valor("CODIGO_EMPRESA"));
    q.Open();
    // Without a parameter row both values become 0, which leads to the ICMS breakdown below.
    const double percentual = q.Eof() ? 0 : q.FieldByName("percentual_base").AsFloat();
    const int imprime = q.Eof() ? 0 : int(q.FieldByName("imprime_frete_nota").AsFloat());
    q.Close();
    // Both conditions are needed: a base percentage above zero and the company's flag set to 1.
    // With a freight of 1000, a percentage of 80 and a freight rate of 12, the base is 800 and the
    // ICMS 96.
    if (percentual > 0 && imprime == 1) {
        const double frete = n.Valor("FRETE");
        const double base = frete * percentual / 100;
        auto valor = [](double v) { return AlinhaDireita(Formata("#,###,##0.00", v), 12); };
        rd.Imp(57, 10, "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)");
        rd.Imp(58, 10, "VALOR DA PRESTACAO R$        " + valor(frete));
        rd.Imp(59, 10, "BASE DE CALCULO    R$        " + valor(base));
        rd.Imp(60, 10, "ICMS A SER RETIDO  R$        " + valor(base * n.Valor("aliquota_frete") / 100));
        // The name comes from the installation's settings; the literal is what prints when the key
        // is not set.
        rd.Imp(61, 10, "RESPONSAVEL PELO ICMS - " +
                           settings::value("notas/ulmerat_responsavel_icms", "PINTEL EXPORT. DE ALIM. E LOGISTICA LTDA."));
        // The two blocks share the rows from 57 on, so the breakdown must not run after this one.
        return;
    }
    rd.Imp(57, 10, "Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota");
    db::Query d;
    AbrePorNota(d,
                "SELECT /*PRG# 4453*/ DISTINCT TRUNC(CODIGO_NATUREZA_OPERACAO) CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, "
                "ALIQUOTA, IMPOSTO_DEBITADO,\n"
                "       SUBSTR(OBSERVACOES,1,20) OBSERVACAO \n"
                "  FROM MERIX_FIS.TRIBUTACAO_SAIDA \n"
                " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
                "   AND CODIGO_TIPO_IMPOSTO = 1 \n"
                "   AND CODIGO_TIPO_TRIBUTACAO = 1 ",
                "SEQUENCIAL_NOTA_SAIDA", n.Chave());
    // Row 57 holds the heading, so the first breakdown row goes on 58 and each further one a row
    // lower.
    for (int linha = 58; !d.Eof(); ++linha, d.Next()) {
        rd.Imp(linha, 10, AlinhaDireita(d.FieldByName("CODIGO_NATUREZA_OPERACAO").AsString(), 7));
        rd.Imp(linha, 19, AlinhaDireita(Formata("#,###,##0.00", d.FieldByName("BASE_CALCULO")), 12));
        rd.Imp(linha, 32, Rotinas::AlinhaEsquerda(d.FieldByName("OBSERVACAO").AsString(), 22));
        rd.Imp(linha, 57, AlinhaDireita(Formata("#,###,##0.00", d.FieldByName("IMPOSTO_DEBITADO")), 12));
        rd.Imp(linha, 74, Formata("##0.00", d.FieldByName("ALIQUOTA")));
    }
}

void ImprimeNota(NotaAvulsa& n) {
    print::TRDprint& rd = n.rd;
    const Parametros p = LeParametros(n);
    Cabecalho(n, p);

    // The item query stays open for the whole routine because it is walked twice, first to count
    // lines and then to print.
    db::Query itens;
    AbrePorNota(itens,
                " SELECT /*PRG# 4453*/    TO_CHAR(CODIGO_PRODUTO, '9999999') CODIGO_PRODUTO, DESCRICAO,\n"
                "    DECODE(CODIGO_UNIDADE_MEDIDA,'0',0,QUANTIDADE) QUANTIDADE, PESO,\n"
                "    (CASE WHEN (CODIGO_UNIDADE_MEDIDA <> '0') THEN VALOR_UNITARIO ELSE 0 END) VALOR_UNITARIO,\n"
                "    VALOR_TOTAL, INSS, IRRF, IPI, ICMS, CODIGO_SITUACAO_TRIBUTARIA, CODIGO_UNIDADE_MEDIDA, IPI_VALOR\n"
                " FROM MERIX_MAT.ITEM_NOTA_SERVICO\n"
                "WHERE SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
                "ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO",
                "SEQ_NOTA", n.Chave());
    // The break callback works on the sheet being left until Novapagina and on the new one after
    // it. The stars, the voided carrier boxes and the form number must therefore come before the
    // page change, and the header after it.
    FolhasOrcadas folhas(rd, {.capacidade = 14,
                              .linhaInicial = 27,
                              .aTransportar = {28, "A TRANSPORTAR....    ", "##,###,##0.00"},
                              .deTransporte = {10, "DE TRANSPORTE .....  ", "###,###,##0.00"},
                              .quebra = [&] {
                                  // Stars go into the two rows of total boxes, since the totals
                                  // themselves are printed once, after the last item.
                                  for (int linha : {45, 47})
                                      for (int coluna : {26, 60, 90, 120, 148}) rd.Imp(linha, coluna, "******");
                                  AnulaTransporte(rd, kTransporte);
                                  rd.ImpF(68, 107, n.NumeroFormulario(), print::expandido);
                                  rd.Novapagina();
                                  Cabecalho(n, p);
                              },
                              .testeDepois = true,
                              .linhaContinuacao = 26});
    // The line count has to be complete before the first line is requested. It adds the pieces of
    // each description: lengths of 40, 54 and 200 give 1 + 2 + 4 = 7 lines, the same number of
    // ProximaLinha calls the printing loop makes.
    folhas.contagem = 0;
    for (itens.First(); !itens.Eof(); itens.Next()) folhas.contagem += Pedacos(Descricao(itens));
    // The counting loop left the query at its end, so First is needed again before printing.
    for (itens.First(); !itens.Eof(); itens.Next()) {
        const int r = folhas.ProximaLinha();
        Item(n, itens, r, p);
        // The value is added after the item's first line is taken and before its further pieces
        // ask for lines. A break on the first line therefore finds the total of the earlier items,
        // and a break inside the description finds this item included.
        folhas.total += itens.FieldByName("VALOR_TOTAL").AsFloat();
        const std::string descricao = Descricao(itens);
        rd.Imp(r, 15, Pedaco(descricao, 1, 53));
        for (int k = 2; k <= Pedacos(descricao); ++k) rd.Imp(folhas.ProximaLinha(), 15, Pedaco(descricao, k, 53));
    }
    // Closes the item area before the boxes of the last sheet are filled.
    folhas.Conclui();

    const std::string corpo = U_MERIX::JuntaLinhas(n.Texto("OBSERVACOES_CORPO"));
    if (Rotinas::Comprimento(corpo) <= 120) {
        if (!corpo.empty()) rd.Imp(41, 9, corpo);
    } else {
        // A long text gets 150 characters on row 41 and up to 300 more on row 42, so anything past
        // character 450 is left out. A text of 200 prints as 150 and 50.
        rd.Imp(41, 9, Copia(corpo, 1, 150));
        if (Rotinas::Comprimento(corpo) > 150) rd.Imp(42, 9, Copia(corpo, 151, 300));
    }

    // Under ICMS substitution the company's own ICMS boxes print "0,00", unless it trades soap.
    const char* m = "###,###,##0.00";
    const bool substituicao = n.Valor("BASE_ICMS_SUBSTITUICAO") > 0 &&
                              U_MERIX::RamoAtividadeEmpresa(int(n.Valor("CODIGO_EMPRESA"))) != "SOAP";
    // The fourth box of both total rows moves four columns left in the layout with IPI.
    const int c4 = p.ipi ? 116 : 120;
    rd.Imp(45, 26, substituicao ? "0,00" : n.Formata(m, "BASE_ICMS"));
    rd.Imp(45, 60, substituicao ? "0,00" : n.Formata(m, "IMPOSTO_ICMS"));
    rd.Imp(45, 85, n.Formata(m, "BASE_ICMS_SUBSTITUICAO"));
    rd.Imp(45, c4, n.Formata(m, "IMPOSTO_ICMS_SUBSTITUICAO"));
    rd.Imp(45, 148, n.Formata(m, "TOTAL_PRODUTOS"));
    rd.Imp(47, 26, n.Formata(m, "FRETE"));
    rd.Imp(47, 60, "0,00");
    rd.Imp(47, 85, n.Formata(m, "DESPESAS_ACESSORIAS"));
    rd.Imp(47, c4, n.Formata(m, "VALOR_TOTAL_IPI"));
    rd.Imp(47, 148, n.Formata(m, "VALOR_TOTAL"));
    ImprimeTransporte(n, kTransporte, "###.000", 0);

    Frete(n);

    // From here linha is the last row used or set aside, and each later text moves it on before
    // printing. Four pieces of observation end at 64, the ICMS base then takes 65 and the stub
    // request 66, which stays above the form number on 68.
    int linha = 61;
    if (!n.Campo("OBSERVACOES_ADICIONAIS").IsNull()) {
        const std::string texto = U_MERIX::JuntaLinhas(n.Texto("OBSERVACOES_ADICIONAIS"));
        rd.Imp(linha, 1, Pedaco(texto, 1, 80));
        // The length test stops before an empty piece: 160 characters fill two rows, and 161 start
        // a third.
        for (int k = 2; k <= 4 && Rotinas::Comprimento(texto) > (k - 1) * 80; ++k) rd.Imp(++linha, 1, Pedaco(texto, k, 80));
    }
    db::Query icms("Data_Base");
    // A sum without grouping returns a row even when nothing matches, so the outer condition is
    // what makes the result empty. It removes a null or zero tax, and the inner filter limits the
    // line to company 6.
    AbrePorNota(icms,
                "SELECT *\n"
                "  FROM(SELECT SUM(base_calculo) base_calculo,\n"
                "              SUM(t.imposto_debitado) imposto_debitado\n"
                "         FROM merix_mat.nota_saida n, merix_fis.tributacao_saida t\n"
                "        WHERE n.sequencial_nota_saida = t.sequencial_nota_saida\n"
                "          AND t.codigo_tipo_imposto   = 1\n"
                "          AND n.codigo_empresa        = 6\n"
                "          AND n.sequencial_nota_saida = :sequencial_nota_saida\n"
                "      )WHERE imposto_debitado > 0",
                "sequencial_nota_saida", n.Chave());
    if (!icms.Eof())
        rd.Imp(++linha, 10, "BASE ICMS(R$ " + Formata("##,###,##0.00", icms.FieldByName("base_calculo")) + ")");
    rd.Imp(++linha, 10, "FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO.");
    rd.ImpF(68, 107, n.NumeroFormulario(), print::expandido);
    // Only company 60 gets its order number printed under the form number.
    if (n.Valor("CODIGO_EMPRESA") == 60) rd.Imp(69, 115, "Pedido No. - " + n.Texto("SEQUENCIAL_PEDIDO"));
}

}  // namespace

void ImprimeNotaAvulsaUlmerat(TF_Nota_Avulsa* janela, print::TRDprint* rd) {
    FormularioAvulso f;
    f.dialogo = Dialogo::Antes;
    f.linhas = 0;
    f.colunas = 0;
    f.preview = true;
    f.setup = false;
    // The two added columns are read by the layout: the freight rate by Frete, and the rural
    // property by the exemption test in Cabecalho.
    f.consulta = ConsultaNotas({.substituicao = true,
                                .comentario = kComentario,
                                .colunas = ",\n       NOTA_SAIDA.aliquota_frete, NOTA_SAIDA.ID_PROPRIEDADE_RURAL"});
    f.numeracao = Numeracao::AlocadaControlada;
    f.regraSeisDigitos = false;
    f.gravaNumero = true;
    f.comentario = kComentario;
    f.imprime = ImprimeNota;
    ImprimeNotasAvulsas(*janela, *rd, f);
}
