/*
 * Prints stand-alone invoices from a table of positions, with the flags principal and quimica
 * switching queries, columns and rows between the forms. Imprime fills a FormularioAvulso with
 * page settings, the invoice query and a callback, and passes it to ImprimeNotasAvulsas; the
 * callback runs ImprimeNota on an invoice. ImprimeNota counts the item rows, prints them through
 * FolhasOrcadas, which handles the change of sheet and the carried amount, and then fills the
 * lower part of the last sheet. The count and the print loop share the same helpers and have to
 * stay in step.
 */
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Dastrel.h"

#include <algorithm>
#include <vector>

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Dastrel_Quimica.h"

namespace avulsa::dastrel {

namespace {

using impressao::Formata;
using Rotinas::Copia;
using Rotinas::PreencheEsquerda;

constexpr const char* kComentario = "/*PRG#6201*/";
// Starts with AND, so it can only follow an existing WHERE condition. A group flagged 1 passes
// only for a client also flagged 1, and a group flagged 0 passes for any client.
constexpr const char* kRegime =
    "   AND (((ITEM_GRUPO_ICMS.REGIME_RICMS_DECRETO_49113 = 1) AND (CLIENTE.REGIME_RICMS_DECRETO_49113 = 1))\n"
    "        OR (ITEM_GRUPO_ICMS.REGIME_RICMS_DECRETO_49113 = 0))\n";

std::string Comentario(const Mapa& m) { return m.principal ? kComentario : ""; }

// Runs once for the first sheet and again after each Novapagina, so a continuation sheet bears the
// same number and header.
void Cabecalho(const Mapa& m, NotaAvulsa& n) {
    n.rd.ImpF(m.xx.linha, m.xx.coluna, "XX", print::comp12);
    n.rd.ImpF(m.numero.linha, m.numero.coluna, n.NumeroFormulario(), print::comp12);
    ImprimeCabecalho(n, m.cabecalho);
}

// estrelas is true when a sheet is closed because the invoice goes on, and false for the real
// totals on the last sheet.
void Totais(const Mapa& m, NotaAvulsa& n, bool estrelas) {
    ImprimeTotais(n, m.linhaTotais, m.linhaTotais + 2, {12, 44, 80, 110, 138}, false, estrelas);
}

// Used for counting and for printing alike. Measuring the raw text instead could give another
// number of rows than the cleaned text takes.
std::string Descricao(db::Query& itens) {
    return U_MERIX::JuntaLinhas(Rotinas::RemoveAcentosSimbolos(itens.FieldByName("DESCRICAO").AsString()));
}

// A product row of the main form: a quantity, kind 'P'. Every row of the other forms is one.
bool Produto(const Mapa& m, db::Query& itens) {
    return !m.principal ||
           (itens.FieldByName("QUANTIDADE").AsFloat() != 0 && itens.FieldByName("TIPO").AsString() == "P");
}

// Splits a text into rows of largura characters, rounding up: 85 characters at width 40 give (85 +
// 39) / 40 = 3 rows. Empty text still takes one row, as the item itself needs it, and text beyond
// limite rows is not printed.
struct Fatias {
    int largura, limite;
    int Quantas(const std::string& texto) const {
        const int n = (Rotinas::Comprimento(texto) + largura - 1) / largura;
        return std::clamp(n, 1, limite);
    }
};
// A product of the main form gets up to 10 rows of 40 characters, its text rows up to 10 of 140,
// and the other forms up to 5 of 40.
Fatias FatiasDe(const Mapa& m, bool produto) { return {m.principal && !produto ? 140 : 40, m.principal ? 10 : 5}; }

// The code goes out before the product test, so a text row of the main form shows its code, and
// the caller adds the description. Optional columns are tested against 0 before printing.
void ImprimeItem(const Mapa& m, NotaAvulsa& n, db::Query& itens, int r) {
    print::TRDprint& rd = n.rd;
    auto campo = [&](const char* nome) -> const db::Field& { return itens.FieldByName(nome); };
    rd.Imp(r, m.cCodigo, PreencheEsquerda(campo("CODIGO_PRODUTO").AsString(), 7));
    if (!Produto(m, itens)) return;
    if (m.cPeso) rd.Imp(r, m.cPeso, PreencheEsquerda(Formata("#####.00", campo("PESO")), 6));
    rd.Imp(r, m.cClassificacao, Copia(campo("CODIGO_CLASSIFICACAO").AsString(), 1, 4));
    rd.Imp(r, m.cSituacao, campo("CODIGO_SITUACAO_TRIBUTARIA").AsString());
    rd.Imp(r, m.cUnidade, Copia(campo("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3));
    rd.Imp(r, m.cQuantidade, PreencheEsquerda(Formata("00#.###", campo("QUANTIDADE")), 7));
    rd.Imp(r, m.cUnitario, PreencheEsquerda(Formata("###,###,##0.0000", campo("VALOR_UNITARIO")), 10));
    rd.Imp(r, m.cTotal, PreencheEsquerda(Formata("###,###,##0.00", campo("VALOR_TOTAL")), 10));
    rd.Imp(r, m.cIcms, Formata(m.mascaraIcms, campo("ICMS")));
    if (m.cIpi) rd.Imp(r, m.cIpi, Formata(m.mascaraIcms, campo(m.quimica ? "ALIQUOTA_IPI" : "IPI")));
    // The chemicals form reads the alias VALOR_IPI that ImprimeNota adds to its query, the other
    // branch IPI_VALOR. CP's table keeps this column at 0 and so reads neither.
    if (m.cValorIpi) {
        if (m.quimica) rd.Imp(r, m.cValorIpi, Formata("###,###,##0.00", campo("VALOR_IPI")));
        else rd.Imp(r, m.cValorIpi, PreencheEsquerda(Formata("###,###,##0.00", campo("IPI_VALOR")), 8));
    }
}

// "Data Vencimento: " and the invoice's due date, or each of its due dates after " / ". (The
// statement's row number told one date from several only when the first date had one title: two
// titles due on two dates printed the first date alone.)
std::string LinhaVencimento(NotaAvulsa& n) {
    db::Query q("Data_Base");
    // Grouping by date makes several titles due on the same day one row, so the number of rows is
    // the number of distinct dates.
    q.SQL.setText(
        "SELECT tr.Data_Vencimento, max(ROWNUM) num\n"
        "  FROM MERIX_MAT.nota_saida ns, merix_fin.titulo_receber tr, merix_fin.relacionamento_titulo_receber rtr\n"
        " WHERE ns.sequencial_nota_saida = :sequencial_nota_saida\n"
        "   AND ns.codigo_empresa = :codigo_empresa\n"
        "   AND ns.SEQUENCIAL_NOTA_SAIDA(+) = rtr.SEQUENCIAL_NOTA_SAIDA\n"
        "   AND tr.sequencial_titulo_receber(+) = rtr.sequencial_titulo_receber\n"
        " GROUP BY tr.Data_Vencimento");
    q.ParamByName("sequencial_nota_saida").AsVariant(n.Chave());
    q.ParamByName("codigo_empresa").AsFloat(n.Valor("CODIGO_EMPRESA"));
    q.Open();
    std::vector<std::string> datas;
    for (; !q.Eof(); q.Next()) datas.push_back(q.FieldByName("Data_Vencimento").AsString());
    std::string linha = "Data Vencimento: ";
    // Two dates give the label followed by " / first / second", with the separator before the
    // first one too. Without titles only the label remains.
    if (datas.size() == 1) linha += datas[0];
    else
        for (const auto& d : datas) linha += " / " + d;
    // The label takes 17 of the 60 characters; with dates of ten characters and their separators,
    // three fit whole (17 + 3 * 13 = 56) and a fourth is cut.
    return Copia(linha, 1, 60);
}

void ImprimeNota(const Mapa& m, NotaAvulsa& n) {
    print::TRDprint& rd = n.rd;
    Cabecalho(m, n);
    db::Query itens;
    OpcoesItens opcoes{.comentario = Comentario(m)};
    // Produto reads TIPO only when principal is set, so only that query needs the column. The
    // chemicals assignment below replaces colunas, so a table with both flags set would lose TIPO.
    if (m.principal) opcoes.colunas = ", NS.TIPO";
    else opcoes.semValorIpi = true;
    if (m.quimica) opcoes.colunas = ",\n       NS.IPI       ALIQUOTA_IPI, NS.IPI_VALOR VALOR_IPI";
    AbrePorNota(itens, ConsultaItens(opcoes), "SEQ_NOTA", n.Chave());

    FolhasOrcadas folhas(rd, {m.capacidade,
                              m.linhaItens - 1,
                              {28, "A TRANSPORTAR....    ", "##,###,##0.00"},
                              {10, "DE TRANSPORTE .....  ", "###,###,##0.00"},
                              [&] {
                                  // Whatever belongs to the full sheet must be printed before
                                  // Novapagina: starred totals, voided transport boxes and the
                                  // stub's number. The header comes after it, on the new sheet.
                                  Totais(m, n, true);
                                  AnulaTransporte(rd, m.transporte);
                                  rd.ImpF(m.canhotoNumero.linha, m.canhotoNumero.coluna, n.NumeroFormulario(),
                                          print::expandido);
                                  rd.Novapagina();
                                  Cabecalho(m, n);
                              },
                              true,
                              m.linhaContinuacao});
    // Every line the invoice prints takes a row: the sheets break by the lines, chunks included.
    folhas.contagem = 0;
    // Must equal the number of ProximaLinha calls in the loop below: one for the item and one for
    // each further piece of its description.
    for (itens.First(); !itens.Eof(); itens.Next())
        folhas.contagem += FatiasDe(m, Produto(m, itens)).Quantas(Descricao(itens));
    for (itens.First(); !itens.Eof(); itens.Next()) {
        const bool produto = Produto(m, itens);
        const std::string descricao = Descricao(itens);
        const Fatias fatias = FatiasDe(m, produto);
        const int r = folhas.ProximaLinha();
        ImprimeItem(m, n, itens, r);
        // Added before the further description rows are taken, so an amount carried over between
        // them already includes this item.
        if (produto) folhas.total += itens.FieldByName("VALOR_TOTAL").AsFloat();
        rd.Imp(r, m.cDescricao, Pedaco(descricao, 1, fatias.largura));
        for (int k = 2; k <= fatias.Quantas(descricao); ++k)
            rd.Imp(folhas.ProximaLinha(), m.cDescricao, Pedaco(descricao, k, fatias.largura));
    }
    folhas.Conclui();

    // ICMS-group observations in pieces of 139, 159 and 152 characters.
    db::Query observacoes;
    AbrePorNota(observacoes,
                Comentada(ConsultaObservacoesGrupo(m.quimica ? kRegime : ""), Comentario(m)), "sequencial_nota",
                n.Chave());
    // On the chemicals form a short body pulls the observations up: with folhas.linha at 21 they
    // start on row 22, while from 23 on they start on linhaGrupo.
    int linha = m.quimica && folhas.linha < 23 ? folhas.linha + 1 : m.linhaGrupo;
    for (; !observacoes.Eof(); observacoes.Next()) {
        const std::string texto = U_MERIX::JuntaLinhas(observacoes.FieldByName("OBSERVACAO").AsString());
        // The pieces cover characters 1 to 139, 140 to 298 and 299 to 450; later text is left out.
        // The row advances only for a piece that has text, so short observations leave no gaps.
        for (auto [inicio, tamanho] : {std::pair{1, 139}, {140, 159}, {299, 152}})
            if (std::string p = Copia(texto, inicio, tamanho); !p.empty()) rd.Imp(linha++, 6, p);
    }

    const std::string corpo = U_MERIX::JuntaLinhas(n.Texto("OBSERVACOES_CORPO"));
    for (int k = 0; k < 2; ++k)
        if (std::string p = Pedaco(corpo, k + 1, 150); !p.empty()) rd.Imp(m.corpo.linha + k, m.corpo.coluna, p);
    Totais(m, n, false);
    ImprimeTransporte(n, m.transporte, "###.000", 0);

    const int d = m.detalhamento.coluna, c = m.colunaDetalhamento;
    linha = ImprimeDetalhamentoIcms(n, m.detalhamento.linha,
                                    "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota",
                                    {d, c, c + 9, c + 22, c + 47, c + 64}, Comentario(m));
    // An unchanged row counts as no breakdown printed, and the additional observations then start
    // on the heading's own row. Otherwise they start on a fixed row, however many rates were
    // listed.
    if (linha != m.detalhamento.linha) linha = m.linhaAposDetalhamento;
    if (!n.Campo("OBSERVACOES_ADICIONAIS").IsNull())
        ImprimeAdicionais(rd, linha, m.colunaAdicionais, U_MERIX::JuntaLinhas(n.Texto("OBSERVACOES_ADICIONAIS")));
    if (m.quimica) rd.Imp(m.vencimento.linha, m.vencimento.coluna, LinhaVencimento(n));
    const int k = m.colunaClassificacoes;
    ImprimeClassificacoes(n, m.linhaClassificacoes, {k, 18, 34, 50}, Comentario(m));

    // The limit of 60 includes the label, which leaves 51 characters for the name.
    rd.Imp(m.canhotoCliente.linha, m.canhotoCliente.coluna, Copia("Cliente: " + n.Texto("NOME_CLIENTE"), 1, 60));
    rd.Imp(m.canhotoTotal.linha, m.canhotoTotal.coluna, "Valor Total: " + n.Formata("###,###,##0.00", "VALOR_TOTAL"));
    rd.ImpF(m.canhotoNumero.linha, m.canhotoNumero.coluna, n.NumeroFormulario(), print::expandido);
}

}  // namespace

// The row test comes before the row advances. From row 50 all seven chunks fit (rows 50 to 56, 490
// characters); from 53 the fifth lands on 57 and the sixth is stopped; from 59 only four are
// printed. The first chunk is sent even when the text is empty.
void ImprimeAdicionais(print::TRDprint& rd, int linha, int coluna, const std::string& texto) {
    const int tamanho = Rotinas::Comprimento(texto);
    rd.Imp(linha, coluna, Pedaco(texto, 1, 70));
    for (int k = 2; k <= 7 && tamanho > (k - 1) * 70; ++k) {
        if (k >= 5 && linha >= 57) break;
        rd.Imp(++linha, coluna, Pedaco(texto, k, 70));
    }
}

void Imprime(TF_Nota_Avulsa* janela, print::TRDprint* rd, const Mapa& m) {
    FormularioAvulso f;
    // Only the main form hands over. The chemicals table has principal off, so that form, which
    // comes back through this same function, does not hand over to itself.
    if (m.principal) f.entregas = {{6, ImprimeNotaAvulsaDastrelQuimica}};
    f.dialogo = Dialogo::DepoisDaConsulta;
    f.linhas = 66;
    f.colunas = 166;
    f.lpp = print::Seis;
    f.fonte = print::S20cpp;
    f.setup = m.principal;
    OpcoesConsultaNotas consulta{.comentario = Comentario(m)};
    if (m.quimica) consulta.colunas = ",\n       CLIENTE.REGIME_RICMS_DECRETO_49113";
    f.consulta = ConsultaNotas(consulta);
    f.comentario = Comentario(m);
    // Holds the table by reference, so it must outlive the print run; the callers pass static
    // tables.
    f.imprime = [&m](NotaAvulsa& n) { ImprimeNota(m, n); };
    ImprimeNotasAvulsas(*janela, *rd, f);
}

}  // namespace avulsa::dastrel

void ImprimeNotaAvulsaDastrel(TF_Nota_Avulsa* janela, print::TRDprint* rd) {
    using avulsa::dastrel::Mapa;
    // vencimento stays empty because only the chemicals form prints the due-date line.
    static const Mapa kDastrel{
        .principal = true, .quimica = false, .capacidade = 12, .linhaItens = 20, .linhaContinuacao = 20,
        .xx = {4, 106}, .numero = {4, 144}, .cabecalho = {{9, 2}, {9, 49}, {12, 2}, {12, 104}, {12, 148}, {14, 4}, {14, 90},
                       {14, 124}, {14, 148}, {16, 4}, {16, 66}, {16, 95}, {16, 106}},
        .cCodigo = 2, .cDescricao = 12, .cPeso = 58, .cClassificacao = 70, .cSituacao = 75, .cUnidade = 81,
        .cQuantidade = 87, .cUnitario = 100, .cTotal = 120, .cIcms = 136, .cIpi = 142, .cValorIpi = 150,
        .mascaraIcms = "#0.0", .linhaGrupo = 32, .corpo = {35, 2}, .linhaTotais = 39,
        .transporte = {.transportadora = {44, 2}, .tipoFrete = {44, 98}, .placa = {44, 102}, .cgc = {44, 128},
                       .endereco = {46, 2}, .cidade = {46, 82}, .uf = {46, 120}, .inscricao = {46, 128},
                       .volumes = {48, 12}, .especie = {48, 20}, .bruto = {48, 116}, .liquido = {48, 142}},
        .detalhamento = {50, 2}, .colunaDetalhamento = 2, .linhaAposDetalhamento = 53, .colunaAdicionais = 2,
        .vencimento = {}, .linhaClassificacoes = 57, .colunaClassificacoes = 2, .canhotoCliente = {61, 30},
        .canhotoTotal = {61, 95}, .canhotoNumero = {62, 142}};
    avulsa::dastrel::Imprime(janela, rd, kDastrel);
}
