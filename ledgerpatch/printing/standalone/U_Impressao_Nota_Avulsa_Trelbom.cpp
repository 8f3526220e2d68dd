/*
 * Puts one invoice on one sheet, at the rows and columns a Mapa gives. Imprime fills a
 * FormularioAvulso with the page size, the statement and a callback, and hands it to
 * ImprimeNotasAvulsas; the callback, ImprimeNota, prints the blocks from the header down. Each
 * block starts at its own fixed row, so a long body doesn't push the totals down. Corpo therefore
 * counts the lines it prints and has the count checked against the limit.
 */
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Trelbom.h"

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Tavrex.h"

namespace avulsa::trelbom {

namespace {

using impressao::Formata;
using Rotinas::AlinhaDireita;
using Rotinas::Copia;
using Rotinas::PreencheEsquerda;

// The limit holds for every Mapa, so a form needs 20 free rows between linhaItens and
// linhaTotais1. With Trelbom's rows the body runs from 35 to 54 and the totals start at 61.
constexpr int kLimiteCorpo = 20;

// The row has four places of 20 columns, so a fifth title isn't printed. With fewer titles the
// remaining places stay blank.
void Titulos(const Mapa& m, NotaAvulsa& n) {
    db::Query q("Data_Base");
    AbrePorNota(q, ConsultaReceber(), "SEQUENCIAL_NOTA_SAIDA", n.Chave());
    const int colunas[] = {59, 85, 113, 139};
    for (int k = 0; k < 4 && !q.Eof(); ++k, q.Next()) {
        n.rd.Imp(m.linhaTitulos, colunas[k], AlinhaDireita(q.FieldByName("numero_titulo").AsString(), 20));
        n.rd.Imp(m.linhaTitulos + 2, colunas[k], AlinhaDireita(q.FieldByName("data_vencimento").AsString(), 20));
        n.rd.Imp(m.linhaTitulos + 3, colunas[k], AlinhaDireita(Formata("###,###,##0.00", q.FieldByName("VALOR")), 20));
    }
}

// Items, their description chunks, the body and the ICMS-group observations, each a line of the
// body: more than the form's 20 refuse the invoice.
void Corpo(const Mapa& m, NotaAvulsa& n) {
    print::TRDprint& rd = n.rd;
    int linha = m.linhaItens;
    // Moves together with linha: whatever takes a row must raise both, or the limit test at the
    // end no longer matches the sheet.
    int contagem = 0;
    db::Query itens;
    AbrePorNota(itens, ConsultaItens(), "SEQ_NOTA", n.Chave());
    for (; !itens.Eof(); itens.Next()) {
        ++linha;
        ++contagem;
        auto campo = [&](const char* nome) -> const db::Field& { return itens.FieldByName(nome); };
        rd.Imp(linha, 11, PreencheEsquerda(campo("CODIGO_PRODUTO").AsString(), 7));
        rd.Imp(linha, 79, PreencheEsquerda(Formata("00#.###", campo("QUANTIDADE")), 7));
        rd.Imp(linha, 91, campo("CODIGO_SITUACAO_TRIBUTARIA").AsString());
        rd.Imp(linha, 99, Copia(campo("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3));
        rd.Imp(linha, 109, PreencheEsquerda(Formata("#####.00", campo("PESO")), 6));
        rd.Imp(linha, 124, PreencheEsquerda(Formata("###,###,##0.0000", campo("VALOR_UNITARIO")), 10));
        rd.Imp(linha, 145, PreencheEsquerda(Formata("###,###,##0.00", campo("VALOR_TOTAL")), 10));
        rd.Imp(linha, 157, Formata("#0.0", campo("ICMS")));
        const std::string descricao =
            U_MERIX::JuntaLinhas(Rotinas::RemoveAcentosSimbolos(campo("DESCRICAO").AsString()));
        rd.Imp(linha, 20, Pedaco(descricao, 1, 45));
        // The first piece shares the item's row and each further one takes a new row. A
        // description of 100 characters passes the tests for 45 and 90 but not 135, so the item
        // takes three lines; text after character 180 isn't printed.
        for (int k = 2; k <= 4 && Rotinas::Comprimento(descricao) > (k - 1) * 45; ++k) {
            ++linha;
            ++contagem;
            rd.Imp(linha, 20, Pedaco(descricao, k, 45));
        }
    }
    // From here linha is the next free row, where the loop above kept it on the last row used;
    // pedacos prints first and then moves on. Blank pieces take no row and aren't counted.
    ++linha;
    auto pedacos = [&](const std::string& texto, int quantos) {
        for (int k = 1; k <= quantos; ++k)
            if (const std::string p = Pedaco(texto, k, 133); !p.empty()) {
                rd.Imp(linha++, 20, p);
                ++contagem;
            }
    };
    pedacos(U_MERIX::JuntaLinhas(n.Texto("OBSERVACOES_CORPO")), 2);
    db::Query grupo;
    AbrePorNota(grupo, ConsultaObservacoesGrupo(), "sequencial_nota", n.Chave());
    for (; !grupo.Eof(); grupo.Next()) pedacos(U_MERIX::JuntaLinhas(grupo.FieldByName("OBSERVACAO").AsString()), 3);
    // The total is known only once the last observation is cut, so the test follows the printing.
    impressao::VerificaLimiteItens(contagem, kLimiteCorpo);
}

void ImprimeNota(const Mapa& m, NotaAvulsa& n) {
    print::TRDprint& rd = n.rd;
    if (m.xx.linha) rd.Imp(m.xx.linha, m.xx.coluna, "XX");
    rd.ImpF(m.numero.linha, m.numero.coluna, n.NumeroFormulario(), m.numeroExpandido ? print::expandido : print::comp12);
    ImprimeCabecalho(n, m.cabecalho);
    Titulos(m, n);
    Corpo(m, n);
    ImprimeTotais(n, m.linhaTotais1, m.linhaTotais2, {23, 52, 83, 111, 141}, true, false);
    ImprimeTransporte(n, m.transporte, "###.000", 0);
    if (!n.Campo("OBSERVACOES_ADICIONAIS").IsNull()) {
        const std::string texto = U_MERIX::JuntaLinhas(n.Texto("OBSERVACOES_ADICIONAIS"));
        int linha = m.linhaAdicionais;
        // Six pieces from Trelbom's row 79 end at row 84 at the latest, just above the
        // classification list on 85.
        for (int k = 1; k <= 6; ++k)
            if (const std::string p = Pedaco(texto, k, 70); !p.empty()) rd.Imp(linha++, 12, p);
    }
    if (m.linhaDetalhamento)
        ImprimeDetalhamentoIcms(n, m.linhaDetalhamento, "Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota",
                                {97, 98, 104, 117, 135, 152});
    if (m.linhaClassificacoes) ImprimeClassificacoes(n, m.linhaClassificacoes, {91, 107, 123, 139});
}

// The edits find their places by literal text, so a change of wording or spacing in ConsultaNotas
// must be repeated here. The DECODE gives a base of 0 when the ICMS value is 0 and the stored base
// otherwise, and keeps the alias BASE_ICMS for whoever reads the column by name.
std::string Consulta(const Mapa& m) {
    const std::string sql = ConsultaNotas();
    if (!m.semTransportadoraEmBranco) return sql;
    return U_MERIX::SubstituiTexto(
        U_MERIX::SubstituiTexto(sql, "THEN 'O PROPRIO'", "THEN ' '"),
        "MERIX_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS",
        "DECODE(MERIX_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA),0,0,"
        "MERIX_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA)) BASE_ICMS");
}

}  // namespace

void Imprime(TF_Nota_Avulsa* janela, print::TRDprint* rd, const Mapa& m) {
    FormularioAvulso f;
    f.entregas = {{3, ImprimeNotaAvulsaTavrex}};
    f.linhas = 100;
    f.colunas = 165;
    f.lpp = print::Oito;
    f.fonte = print::S20cpp;
    f.consulta = Consulta(m);
    // The map is captured by reference and must outlive the calls of this callback; kTrelbom is
    // static and does.
    f.imprime = [&m](NotaAvulsa& n) { ImprimeNota(m, n); };
    ImprimeNotasAvulsas(*janela, *rd, f);
}

}  // namespace avulsa::trelbom

void ImprimeNotaAvulsaTrelbom(TF_Nota_Avulsa* janela, print::TRDprint* rd) {
    using avulsa::trelbom::Mapa;
    // The header's thirteen pairs are given by position and follow the field order of
    // PosicoesCabecalho, so reordering that struct would silently move boxes on the paper.
    static const Mapa kTrelbom{
        .xx = {6, 108}, .numero = {4, 106}, .numeroExpandido = false,
        .cabecalho = {{14, 12}, {14, 58}, {18, 12}, {18, 110}, {18, 149}, {21, 12}, {21, 86},
                      {21, 120}, {20, 149}, {23, 12}, {23, 66}, {23, 97}, {23, 104}},
        .linhaTitulos = 26, .linhaItens = 34, .linhaTotais1 = 61, .linhaTotais2 = 64,
        .transporte = {.transportadora = {68, 12}, .tipoFrete = {68, 99}, .placa = {68, 104}, .cgc = {68, 133},
                       .endereco = {71, 12}, .cidade = {71, 87}, .uf = {71, 127}, .inscricao = {71, 133},
                       .volumes = {73, 15}, .especie = {73, 28}, .bruto = {73, 120}, .liquido = {73, 141}},
        .linhaAdicionais = 79, .linhaDetalhamento = 78, .linhaClassificacoes = 85, .semTransportadoraEmBranco = false};
    avulsa::trelbom::Imprime(janela, rd, kTrelbom);
}
