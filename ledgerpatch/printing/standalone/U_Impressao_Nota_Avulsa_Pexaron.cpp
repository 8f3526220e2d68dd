/*
 * Prints an invoice with separate product and service areas on a 72-line form at 10 characters per
 * inch. The entry point sets up the job and ImprimeNotasAvulsas calls ImprimeNota for an invoice.
 * ImprimeNota describes the layout in a FormaServicos, with the header, receivables and voiding
 * routines as callbacks, and lets duas_areas::ImprimeAreas print the areas. What remains, from the
 * additional data to the stub, goes to the sheet on which the areas end, so it has to follow that
 * call.
 */
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Pexaron.h"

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

constexpr const char* kValor = "###,###,##0.00";

// The ICMS a public body keeps: the items' ICMS on their reduced base, the IPI recovered (under
// the setting) and the ISS, each base less the invoice's discount percentages.
constexpr const char* kIcmsOrgaoPublico =
    "SELECT ROUND(SUM(V.BASE * V.ALIQUOTA)) / 100 VALOR_ICMS\n"
    "  FROM (SELECT NS.VALOR_TOTAL * (1 - NVL(ST.REDUCAO_BASE_ICMS,0) / 100) * (1 - D.PERCENTUAL / 100) BASE,\n"
    "               NS.ICMS ALIQUOTA\n"
    "          FROM MERIX_MAT.ITEM_NOTA_SERVICO NS, MERIX_FIS.SITUACAO_TRIBUTARIA ST,\n"
    "               (SELECT NVL(SUM(PERCENTUAL),0) PERCENTUAL FROM MERIX_MAT.NOTA_SAIDA_DESCONTO\n"
    "                 WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida) D\n"
    "         WHERE NS.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
    "           AND ST.CODIGO_SITUACAO_TRIBUTARIA = NS.CODIGO_SITUACAO_TRIBUTARIA\n"
    "        UNION ALL\n"
    "        SELECT NS.VALOR_TOTAL * (1 - D.PERCENTUAL / 100), NS.IPI\n"
    "          FROM MERIX_MAT.ITEM_NOTA_SERVICO NS, MERIX.CONFIG_MERIX,\n"
    "               (SELECT NVL(SUM(PERCENTUAL),0) PERCENTUAL FROM MERIX_MAT.NOTA_SAIDA_DESCONTO\n"
    "                 WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida) D\n"
    "         WHERE NS.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
    "           AND NS.VALOR_TOTAL > 0\n"
    "           AND CONFIG_MERIX.RECUPERA_IPI       = 1\n"
    "        UNION ALL\n"
    "        SELECT NS.VALOR_TOTAL * (1 - NVL(ST.REDUCAO_BASE_ICMS,0) / 100) * (1 - D.PERCENTUAL / 100), NS.ISS\n"
    "          FROM MERIX_MAT.ITEM_NOTA_SERVICO NS, MERIX_FIS.SITUACAO_TRIBUTARIA ST,\n"
    "               (SELECT NVL(SUM(PERCENTUAL),0) PERCENTUAL FROM MERIX_MAT.NOTA_SAIDA_DESCONTO\n"
    "                 WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida) D\n"
    "         WHERE NS.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
    "           AND ST.CODIGO_SITUACAO_TRIBUTARIA = NS.CODIGO_SITUACAO_TRIBUTARIA\n"
    "           AND NS.ISS > 0) V";

// The reduced ICMS bases by rate: the taxation rows of an invoice whose items have a reduced base
// under their ICMS group.
std::string ConsultaBaseReduzida() {
    // The shared source text opens with its own "  FROM "; cutting that prefix lets its tables
    // continue the list begun here, so the source must keep exactly that beginning. The join
    // repeats a taxation row for each matching item, and DISTINCT folds the copies before the sum:
    // a base of 100 matched by three items counts as 100, not 300. Rate 12 gives the label "Base
    // Calc.Reduzida12%.R$".
    return "SELECT 'Base Calc.Reduzida' || V.aliquota || '%.R$' OBSERVACAO, SUM(V.BASE_CALCULO) BASE_CALCULO\n"
           "  FROM (SELECT DISTINCT T.ALIQUOTA, T.BASE_CALCULO\n"
           "  FROM MERIX_FIS.TRIBUTACAO_SAIDA T, MERIX_FIS.SITUACAO_TRIBUTARIA ST,\n" +
           FonteObservacoesGrupo().substr(std::string("  FROM ").size()) +
           "   AND T.SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA\n"
           "   AND ST.CODIGO_SITUACAO_TRIBUTARIA = ITEM_NOTA_SERVICO.CODIGO_SITUACAO_TRIBUTARIA\n"
           "   AND ST.REDUCAO_BASE_ICMS > 0\n"
           "   AND ITEM_GRUPO_ICMS.REDUCAO > 0\n"
           "   AND T.ALIQUOTA > 0) V\n"
           " GROUP BY V.aliquota";
}

// Used as a yes or no question: DadosAdicionais looks only at whether a row comes back. One does
// when the invoice has at least one item whose code is found in PRODUTO.
constexpr const char* kItemComProduto =
    "SELECT N.SEQUENCIAL_NOTA_SAIDA\n"
    "  FROM MERIX_MAT.NOTA_SAIDA N, MERIX_FIN.CLIENTE C\n"
    " WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
    "   AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
    "   AND EXISTS (SELECT 1 FROM MERIX_MAT.ITEM_NOTA_SERVICO I, MERIX_VEN.PRODUTO P\n"
    "                WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
    "                  AND P.CODIGO_PRODUTO = I.CODIGO_PRODUTO)";

// Has the signature the two-area engine expects of its header callback. With continuacao set, the
// server's time is added on row 18.
void Cabecalho(NotaAvulsa& n, bool continuacao) {
    print::TRDprint& rd = n.rd;
    rd.Imp(6, 52, "XX");
    rd.ImpF(6, 70, n.NumeroFormulario(), print::expandido);
    rd.ImpF(11, 2, Copia(n.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 40), print::comp17);
    rd.ImpF(11, 28, n.CodigoNatureza(), print::comp20);
    rd.ImpF(14, 2, Copia(n.Texto("NOME_CLIENTE"), 1, 94), print::comp17);
    rd.Imp(14, 53, n.DocumentoImpresso());
    rd.Imp(14, 73, n.Texto("DATA_EMISSAO"));
    // The cut lengths are counted in the narrow print, while the columns are those of the
    // 10-per-inch form. At 17 characters per inch, 77 characters take about 45 columns, so the
    // address ends before column 49, where the next field begins.
    rd.ImpF(16, 2, Copia(n.Texto("ENDERECO_CLIENTE"), 1, 77), print::comp17);
    rd.ImpF(16, 49, Copia(n.Texto("BAIRRO_CLIENTE"), 1, 23), print::comp17);
    rd.Imp(16, 62, n.Texto("CEP_CLIENTE"));
    rd.Imp(16, 73, n.Texto("DATA_SAIDA"));
    rd.Imp(18, 2, n.Texto("CIDADE_CLIENTE"));
    rd.ImpF(18, 38, n.Texto("FONE_CLIENTE"), print::comp17);
    rd.Imp(18, 49, n.Texto("UF_CLIENTE"));
    rd.Imp(18, 53, n.InscricaoImpressa());
    if (continuacao) rd.Imp(18, 74, db::formatDateTime("hh:nn:ss", U_MERIX::DataHoraServidor()));
}

// A text joined into one line, in pieces of `largura` (at most `pedacos`) from `linha` down in
// comp17; the row after the last piece.
int Pedacos17(NotaAvulsa& n, const std::string& texto, int pedacos, int largura, int linha) {
    // The first empty piece ends the loop, so an empty text prints nothing and gives back the row
    // it was given. With a width of 70, a text of 150 characters starting at row 59 fills three
    // rows and gives back 62.
    for (int k = 1; k <= pedacos; ++k) {
        const std::string p = Pedaco(texto, k, largura);
        if (p.empty()) break;
        n.rd.ImpF(linha++, 2, p, print::comp17);
    }
    return linha;
}

// The additional data from row 59: the public body's ICMS or the reduced bases, the additional
// observations, the ICMS-group observations.
void DadosAdicionais(NotaAvulsa& n) {
    // The next free row, shared by all the blocks below. The lambda holds it by reference, so
    // whatever it prints pushes the later observations down.
    int linha = 59;
    auto adicionais = [&] {
        if (n.Campo("OBSERVACOES_ADICIONAIS").IsNull()) return;
        linha = Pedacos17(n, U_MERIX::JuntaLinhas(n.Texto("OBSERVACOES_ADICIONAIS")), 4, 70, linha);
    };
    if (n.Valor("VENDA_ORGAO_PUBLICO") != 0) {
        db::Query icms;
        // The query sums without grouping, so it gives exactly one row and needs no Eof test. It
        // rounds base times percentage before dividing by 100, which leaves whole cents: 123.45 at
        // 12 gives 1481.4, then 1481, then 14.81. Discount percentages are added together first,
        // and an invoice without any counts as 0.
        AbrePorNota(icms, kIcmsOrgaoPublico, "sequencial_nota_saida", n.Chave());
        // A value of zero prints no line and uses no row, so the additional observations then
        // begin on row 59 itself.
        if (icms.FieldByName("VALOR_ICMS").AsFloat() > 0)
            n.rd.ImpF(linha++, 2, "Valor do ICMS descontado R$ " + Formata("#,###,##0.00", icms.FieldByName("VALOR_ICMS")),
                      print::comp12);
        adicionais();
    } else {
        db::Query bases;
        AbrePorNota(bases, ConsultaBaseReduzida(), "sequencial_nota", n.Chave());
        // Reduced bases take the place of the additional observations: when there is at least one,
        // those are not printed in this branch.
        if (!bases.Eof()) {
            // One row for each rate, with the label at column 2 and the amount at column 29. The
            // loop moves the row along with the cursor, so it ends on the first free row.
            for (; !bases.Eof(); bases.Next(), ++linha) {
                n.rd.ImpF(linha, 2, bases.FieldByName("OBSERVACAO").AsString(), print::comp17);
                n.rd.ImpF(linha, 29, PreencheEsquerda(Formata(kValor, bases.FieldByName("BASE_CALCULO")), 10),
                          print::comp17);
            }
        } else {
            db::Query itens;
            AbrePorNota(itens, kItemComProduto, "sequencial_nota_saida", n.Chave());
            // Without reduced bases the additional observations print only if no item of the
            // invoice has a registered product, as on an invoice of services alone.
            if (itens.Eof()) adicionais();
        }
    }
    db::Query observacoes;
    AbrePorNota(observacoes, ConsultaObservacoesGrupo(), "sequencial_nota", n.Chave());
    // Each observation goes on from the row the one before it ended on, with at most four pieces
    // of 70 characters; longer text is cut.
    for (; !observacoes.Eof(); observacoes.Next())
        linha = Pedacos17(n, U_MERIX::JuntaLinhas(observacoes.FieldByName("OBSERVACAO").AsString()), 4, 70, linha);
}

void ImprimeNota(NotaAvulsa& n) {
    print::TRDprint& rd = n.rd;
    // The preview shows the job; only a job printed without it is written back.
    rd.OpcoesPreview.BotaoImprimir = rd.OpcoesPreview.Preview ? print::Inativo : print::Ativo;
    duas_areas::FormaServicos forma;
    forma.posicoes = duas_areas::PosicoesServicos(25, 39, 8, print::comp12);
    forma.colunas = {.fonte = print::comp12, .codigo = 2, .natureza = 31, .classificacao = 36, .situacao = 40,
                     .unidade = 44, .quantidade = 46, .unitario = 55, .total = 65, .icms = 76};
    forma.produtos = duas_areas::ConsultaProdutos();
    // From here on the layout is given as callbacks. The engine decides when they run, so they
    // must not rely on anything ImprimeNota prints later.
    forma.cabecalho = Cabecalho;
    // The lambda supplies what the engine does not pass: row 21 and three pairs of columns for
    // titles placed side by side.
    forma.receber = [](NotaAvulsa& nota) { duas_areas::ImprimeTitulos(nota, 21, {{8, 19}, {34, 45}, {60, 71}}); };
    forma.anula = duas_areas::AnulaFolha;
    // Has to run before everything below, because the areas decide on which sheet the invoice
    // ends. The result also tells whether there were services, which the tax and total further
    // down depend on.
    const duas_areas::AreasImpressas areas = duas_areas::ImprimeAreas(n, forma);

    DadosAdicionais(n);
    const std::string corpo = U_MERIX::JuntaLinhas(n.Texto("OBSERVACOES_CORPO"));
    // Copia counts from 1, so the two rows take characters 1 to 95 and 96 to 190. Anything after
    // that is not printed.
    rd.ImpF(36, 2, Copia(corpo, 1, 95), print::comp12);
    rd.ImpF(37, 2, Copia(corpo, 96, 95), print::comp12);
    // The ISS and the service total are queried and printed only for an invoice with services;
    // otherwise their boxes stay blank. Each query names its invoice parameter differently, so the
    // name passed to AbrePorNota has to match the query it goes with.
    if (areas.comServicos) {
        db::Query iss, total;
        AbrePorNota(iss, duas_areas::ConsultaIss(), "SEQUENCIAL_NOTA_SAIDA", n.Chave());
        AbrePorNota(total, duas_areas::ConsultaTotalTipo("S", "valor_total_servico"), "Sequencial", n.Chave());
        rd.Imp(42, 70, PreencheEsquerda(Formata(kValor, iss.FieldByName("Valor_ISS")), 10));
        rd.Imp(44, 70, PreencheEsquerda(Formata(kValor, total.FieldByName("valor_total_servico")), 10));
    }
    duas_areas::ImprimeTotaisServicos(n, 47, {3, 20, 70}, 49, {3, 36, 50, 70});

    const QuadrosTransporte q{.transportadora = {52, 2}, .tipoFrete = {52, 50}, .placa = {52, 53}, .endereco = {54, 2},
                              .cidade = {54, 44}, .uf = {54, 62}, .inscricao = {54, 66}, .volumes = {56, 6},
                              .especie = {56, 19}, .bruto = {56, 56}, .liquido = {56, 70}};
    ImprimeTransporte(n, q, "###.00", 10);
    // The carrier's document and the brand of the volumes are not among the positions in q, so
    // they are printed on their own, on the same rows 52 and 56 as the boxes around them.
    rd.Imp(52, 65, duas_areas::CnpjTransportadora(n));
    rd.Imp(56, 33, n.Texto("MARCA"));

    rd.ImpF(69, 24, Copia(n.Texto("NOME_CLIENTE"), 1, 60), print::comp17);
    rd.Imp(69, 57, PreencheEsquerda(n.Formata("#0.00", "VALOR_TOTAL"), 10));
    rd.ImpF(69, 71, n.NumeroFormulario(), print::expandido);
}

}  // namespace

void ImprimeNotaAvulsaPexaron(TF_Nota_Avulsa* janela, print::TRDprint* rd) {
    FormularioAvulso f;
    f.linhas = 72;
    f.colunas = 83;
    f.lpp = print::Seis;
    f.fonte = print::S10cpp;
    f.spooler = true;
    // ImprimeNota reads the printer's preview option to choose whether the preview's print button
    // is active.
    f.preview = true;
    // Added to the select list, hence the leading comma. DadosAdicionais reads VENDA_ORGAO_PUBLICO
    // from the invoice row to choose its branch.
    f.consulta = ConsultaNotas({.colunas = ", CATEGORIA_PEDIDO.VENDA_ORGAO_PUBLICO"});
    f.imprime = ImprimeNota;
    ImprimeNotasAvulsas(*janela, *rd, f);
}
