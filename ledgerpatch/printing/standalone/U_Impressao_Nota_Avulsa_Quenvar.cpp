/*
 * Prints single-sheet invoice forms from a FormaUnica, a table of positions, widths and switches,
 * so that several layouts can share one routine. Imprime turns the table into a FormularioAvulso
 * and gives ImprimeNotasAvulsas a lambda that builds a Folha for the invoice and runs it. Folha
 * goes down the sheet block by block, and some blocks hand the next free row to the one after. The
 * switches also shape the invoice query, so a field may be read only under the switch that selects
 * it. ImprimeNotaAvulsaQuenvar supplies its own table and names two other forms for the values 4
 * and 5.
 */
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Quenvar.h"

#include <QString>

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Quenvar_Comum.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Comum.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Quenvar_Drenvik.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Quenvar_Soltari.h"
#include "platform/kits/Extenso.h"

namespace avulsa::folha {

namespace {

using impressao::Formata;
using Rotinas::AlinhaDireita;
using Rotinas::Copia;
using Rotinas::PreencheEsquerda;

// Binds one layout to one invoice while it is printed. It holds only references, so both must
// outlive it. Throughout, a row or column of 0 in an optional entry of the table means that the
// form has no such box.
struct Folha {
    const FormaUnica& f;
    NotaAvulsa& n;

    // Lets the callers print every box without asking whether the form has it: an entry left as {}
    // has row 0 and is skipped.
    void Imp(Pos p, const std::string& texto) const {
        if (p.linha > 0) n.rd.Imp(p.linha, p.coluna, texto);
    }
    void Imp12(Pos p, const std::string& texto) const {
        if (p.linha > 0) n.rd.ImpF(p.linha, p.coluna, texto, print::comp12);
    }
    std::string Sql(const std::string& sql) const { return Comentada(sql, f.comentario); }

    void Cabecalho() const {
        Imp(f.xx, "XX");
        Imp12(f.numero, n.NumeroFormulario());
        Imp(f.natureza, Copia(n.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 40));
        Imp(f.cfop, n.CodigoNatureza());
        Imp(f.nome, n.Texto("NOME_CLIENTE"));
        Imp(f.documento, n.DocumentoImpresso());
        Imp(f.emissao, n.Texto("DATA_EMISSAO"));
        Imp(f.endereco, n.Texto("ENDERECO_CLIENTE"));
        Imp(f.bairro, n.Texto("BAIRRO_CLIENTE"));
        Imp(f.cep, n.Texto("CEP_CLIENTE"));
        Imp(f.saida, n.Texto("DATA_SAIDA"));
        Imp(f.cidade, n.Texto("CIDADE_CLIENTE"));
        Imp(f.fone, n.Texto("FONE_CLIENTE"));
        Imp(f.uf, n.Texto("UF_CLIENTE"));
        Imp(f.inscricao, n.InscricaoImpressa());
        // Imp would skip row 0 by itself, but its argument would be read first. The query is asked
        // for the time only when substituicaoFixa is off, so the field must not be touched on a
        // form without this box, and a form with the box needs that switch off.
        if (f.hora.linha) Imp(f.hora, n.Texto("HORA_SAIDA"));
    }

    // The amount in words, in upper case, 80 characters a row; gives its last row.
    int Extenso() const {
        kits::TExtenso extenso;
        extenso.Value = n.Valor("VALOR_TOTAL");
        // Upper case goes through QString because it works on Unicode letters and not on single
        // bytes: "três" becomes "TRÊS", where a bytewise conversion would leave the accented
        // letter small.
        const std::string texto = Rotinas::RemoveAcentosSimbolos(
            QString::fromStdString(extenso.Text()).toUpper().toStdString());
        // Starts at the first row, so an empty text still gives a usable row. From row 25, a text
        // of 100 characters ends on 26 and one of 170 on 27.
        int ultima = f.titulosDoExtenso.linha;
        for (int k = 1; k <= 3; ++k) {
            const std::string p = Pedaco(texto, k, 80);
            if (p.empty()) continue;
            ultima = f.titulosDoExtenso.linha + k - 1;
            n.rd.Imp(ultima, 14, p);
        }
        return ultima;
    }

    // Titles one after another along the rows from `linhaRecebiveisCorridos`, each
    // "number  due date  amount", wrapped at column 146; they stop above the item area.
    void RecebiveisCorridos() const {
        constexpr int kUltimaLinha = 20;
        db::Query q;
        AbrePorNota(q, Sql(ConsultaReceber()), "SEQUENCIAL_NOTA_SAIDA", n.Chave());
        int linha = f.linhaRecebiveisCorridos, coluna = 1;
        for (; !q.Eof(); q.Next()) {
            const std::string texto = q.FieldByName("numero_titulo").AsString() + "  " +
                                      q.FieldByName("data_vencimento").AsString() + "  " +
                                      Formata("###,###,##0.00", q.FieldByName("VALOR"));
            const int tamanho = Rotinas::Comprimento(texto);
            // The test comes before printing, so a title is never split across rows. With texts of
            // 30 characters the columns are 1, 41 and 81; the next would start at 121, and 30 +
            // 121 passes 146, so it moves to column 1 of the next row.
            if (tamanho + coluna > 146) {
                ++linha;
                coluna = 1;
            }
            // Checked after the wrap, so the first title that would fall below row 20 ends the
            // list and the remaining ones are not printed.
            if (linha > kUltimaLinha) break;
            n.rd.Imp(linha, coluna, texto);
            coluna += tamanho + 10;
        }
    }

    void Receber() const {
        // Running titles take precedence: with that row set, neither the fixed places nor the
        // amount in words is used.
        if (f.linhaRecebiveisCorridos) return RecebiveisCorridos();
        // A copy, because the table is constant and shared by all invoices, while the places under
        // the amount in words depend on the length of that text.
        std::vector<Titulo> lugares = f.titulos;
        if (f.extenso) {
            // The amount in words prints first, since the titles start beside its last row. In
            // kQuenvar a text of one row puts the five places on rows 25 to 29, and one of three
            // rows on 27 to 31, still above the first item on 33.
            const int primeira = Extenso();
            lugares.clear();
            for (int i = 0; i < 5; ++i)
                lugares.push_back({primeira + i, f.titulosDoExtenso.numero, f.titulosDoExtenso.vencimento,
                                   f.titulosDoExtenso.valor});
        }
        db::Query q;
        AbrePorNota(q, Sql(ConsultaReceber()), "SEQUENCIAL_NOTA_SAIDA", n.Chave());
        // Stops at whichever ends first. Unused places stay blank, and titles beyond the last
        // place are not printed.
        for (std::size_t i = 0; i < lugares.size() && !q.Eof(); ++i, q.Next()) {
            const Titulo& t = lugares[i];
            n.rd.Imp(t.linha, t.numero, q.FieldByName("numero_titulo").AsString());
            n.rd.Imp(t.linha, t.vencimento, q.FieldByName("data_vencimento").AsString());
            n.rd.Imp(t.linha, t.valor, AlinhaDireita(Formata("###,###,##0.00", q.FieldByName("VALOR")), 10));
        }
    }

    // Items, body and ICMS-group observations and the CIF line; gives the row it ends on.
    int Corpo() const {
        print::TRDprint& rd = n.rd;
        // Holds the last row used while items print, so the table gives the row above the first
        // item: 32 puts the first one on 33.
        int linha = f.linhaItens;
        // Counts printed rows for the limit check at the end. It is kept apart from linha, which
        // also moves over blank rows.
        int contagem = 0;
        db::Query itens;
        AbrePorNota(itens, Sql(ConsultaItens({.unidadeDoItem = f.unidadeDoItem})), "SEQ_NOTA", n.Chave());
        for (; !itens.Eof(); itens.Next()) {
            ++linha;
            ++contagem;
            // With descricaoInteira the description prints exactly as stored, in one call.
            // Otherwise it is cleaned and joined into one line first, so that it can be cut into
            // pieces of 50.
            const std::string descricao =
                f.descricaoInteira
                    ? itens.FieldByName("DESCRICAO").AsString()
                    : U_MERIX::JuntaLinhas(Rotinas::RemoveAcentosSimbolos(itens.FieldByName("DESCRICAO").AsString()));
            rd.Imp(linha, f.cCodigo, PreencheEsquerda(itens.FieldByName("CODIGO_PRODUTO").AsString(), f.tCodigo));
            rd.Imp(linha, f.cDescricao, f.descricaoInteira ? descricao : Pedaco(descricao, 1, 50));
            // Quantity, classification and IPI are optional columns, and 0 leaves them out. The
            // other columns have no such test, so a table must set them.
            if (f.cQuantidade)
                rd.Imp(linha, f.cQuantidade, PreencheEsquerda(Formata("00#.###", itens.FieldByName("QUANTIDADE")), 7));
            if (f.cClassificacao) rd.Imp(linha, f.cClassificacao, Copia(itens.FieldByName("Codigo_Classificacao").AsString(), 1, 4));
            rd.Imp(linha, f.cSituacao, itens.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").AsString());
            rd.Imp(linha, f.cUnidade, Copia(itens.FieldByName("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3));
            rd.Imp(linha, f.cPeso, PreencheEsquerda(Formata(f.mascaraPeso, itens.FieldByName("PESO")), 6));
            rd.Imp(linha, f.cUnitario,
                   PreencheEsquerda(Formata("###,###,##0.0000", itens.FieldByName("VALOR_UNITARIO")), f.tUnitario));
            rd.Imp(linha, f.cTotal, PreencheEsquerda(Formata("###,###,##0.00", itens.FieldByName("VALOR_TOTAL")), 10));
            rd.Imp(linha, f.cIcms, Formata("#0.0", itens.FieldByName("ICMS")));
            if (f.cIpi) rd.Imp(linha, f.cIpi, Formata("#0.0", itens.FieldByName("IPI")));
            // Never runs for a whole description. Otherwise a text of 120 characters passes the
            // tests against 50 and 100 but not 150 and takes three rows; text after the fourth
            // piece is not printed.
            for (int k = 2; !f.descricaoInteira && k <= 4 && Rotinas::Comprimento(descricao) > (k - 1) * 50; ++k) {
                ++linha;
                ++contagem;
                rd.Imp(linha, f.cDescricao, Pedaco(descricao, k, 50));
            }
        }
        // From here linha is the next free row instead of the last used one, which is why the code
        // below prints first and advances afterwards.
        ++linha;
        const std::string corpo = U_MERIX::JuntaLinhas(n.Texto("OBSERVACOES_CORPO"));
        for (int k = 1; k <= 2; ++k)
            if (const std::string p = Pedaco(corpo, k, f.larguraCorpo); !p.empty()) {
                rd.Imp(linha++, f.colunaCorpo, p);
                ++contagem;
            }
        db::Query grupo;
        AbrePorNota(grupo, Sql(ConsultaObservacoesGrupo()), "sequencial_nota", n.Chave());
        for (; !grupo.Eof(); grupo.Next()) {
            const std::string texto = U_MERIX::JuntaLinhas(grupo.FieldByName("OBSERVACAO").AsString());
            for (int k = 1; k <= 3; ++k)
                if (const std::string p = Pedaco(texto, k, f.larguraGrupo); !p.empty()) {
                    // The first piece and the ones that follow can start at different columns,
                    // which allows a layout to indent the continuation.
                    rd.Imp(linha++, k == 1 ? f.colunaGrupo : f.colunaGrupoSeguinte, p);
                    ++contagem;
                }
        }
        // A short body gets a blank row before the freight line. It is not counted, because
        // nothing is printed on it.
        if (contagem < f.linhaVaziaAbaixoDe) ++linha;
        // Type "1" freight is shown here as text, while Totais fills the freight box only for type
        // "2". The amount therefore never appears in both places.
        if (n.Texto("TIPO_FRETE") == "1" && n.Valor("FRETE") > 0) {
            ++contagem;
            rd.Imp(linha, f.colunaFrete, impressao::TextoFreteCif(n.Campo("FRETE")));
        }
        // Comes last because only now does the count include items, description continuations,
        // both kinds of observation and the freight line.
        impressao::VerificaLimiteItens(contagem, f.limiteCorpo);
        return linha;
    }

    void Totais() const {
        const char* m = "###,###,##0.00";
        // The first row of values goes to linhaTotais1 and the second to linhaTotais2, under the
        // same five columns. With substituicaoFixa the substitution fields are not selected by the
        // query, so the constant stands in before they are read. valorSubstituicao has to choose
        // the same field name here as it does in the query.
        const std::string valores[2][5] = {
            {n.Formata(m, "BASE_ICMS"), n.Formata(m, "IMPOSTO_ICMS"),
             f.substituicaoFixa ? "0,00" : n.Formata(m, "BASE_ICMS_SUBSTITUICAO"),
             f.substituicaoFixa ? "0,00"
                                : n.Formata(m, f.valorSubstituicao ? "VALOR_ICMS_SUBSTITUICAO" : "IMPOSTO_ICMS_SUBSTITUICAO"),
             n.Formata(m, "TOTAL_PRODUTOS")},
            {n.Texto("TIPO_FRETE") == "2" ? n.Formata(m, "FRETE") : "0,00", "0,00", n.Formata(m, "DESPESAS_ACESSORIAS"),
             n.Formata(m, "VALOR_TOTAL_IPI"), n.Formata(m, "VALOR_TOTAL")}};
        for (int c = 0; c < 5; ++c) {
            n.rd.Imp(f.linhaTotais1, f.colunasTotais[c], valores[0][c]);
            n.rd.Imp(f.linhaTotais2, f.colunasTotais[c], valores[1][c]);
        }
        ImprimeTransporte(n, f.transporte, f.mascaraPesoTotal, 0);
    }

    // The producer line from `linha`; gives the row below its last piece (`linha` when it prints
    // nothing).
    int Produtor(int linha) const {
        // Nothing is printed when the form has no producer box, when the invoice has no SIF, or
        // for company 15 unless the form allows it. The row comes back unchanged, so the
        // additional observations can move up into it.
        if (f.produtor.linha == 0 || n.Campo("SIF").IsNull() || (!f.produtorNaEmpresa15 && n.Valor("CODIGO_EMPRESA") == 15)) return linha;
        const std::string texto = U_MERIX::JuntaLinhas(impressao::quenvar::TextoProdutor(
            n.Valor("CODIGO_EMPRESA"), n.Texto("RAZAO_SOCIAL_EMPRESA"), n.Texto("SIF")));
        // A piece width of 0 means the whole text on one row. In kQuenvar that is row 71, and 72
        // is given back.
        if (f.pedacoProdutor == 0) {
            n.rd.Imp(linha, f.produtor.coluna, texto);
            return linha + 1;
        }
        for (int k = 1; k <= 3; ++k)
            if (const std::string p = Pedaco(texto, k, f.pedacoProdutor); !p.empty()) n.rd.Imp(linha++, f.produtor.coluna, p);
        return linha;
    }

    void Adicionais(int linha) const {
        // A count of 0 pieces switches the block off for a form.
        if (f.pedacosAdicionais == 0 || n.Campo("OBSERVACOES_ADICIONAIS").IsNull()) return;
        const std::string texto = U_MERIX::JuntaLinhas(n.Texto("OBSERVACOES_ADICIONAIS"));
        for (int k = 1; k <= f.pedacosAdicionais; ++k)
            if (const std::string p = Pedaco(texto, k, f.larguraAdicionais); !p.empty())
                n.rd.Imp(linha++, f.colunaAdicionais, p);
    }

    // Each box depends on its own table entry. In kQuenvar the date and the number are left empty,
    // so the stub shows only the customer and the total, both on row 86.
    void Canhoto() const {
        Imp(f.canhotoData, n.Texto("DATA_EMISSAO"));
        Imp(f.canhotoCliente, Copia("Cliente: " + n.Texto("NOME_CLIENTE"), 1, f.larguraCanhotoCliente));
        Imp(f.canhotoTotal, "Valor Total: " + n.Formata("###,###,##0.00", "VALOR_TOTAL"));
        Imp12(f.canhotoNumero, n.NumeroFormulario());
    }

    void ListaInferior() const {
        if (!f.linhaListaInferior) return;
        const int l = f.linhaListaInferior;
        n.rd.Imp(l, 11, Copia(n.Texto("NOME_CLIENTE"), 1, 52));
        n.rd.Imp(l, 75, n.NumeroFormulario());
        n.rd.Imp(l, 114, n.Texto("DATA_EMISSAO"));
        db::Query itens;
        AbrePorNota(itens, Sql(ConsultaItens()), "SEQ_NOTA", n.Chave());
        // The loop advances before printing, so one row stays free under the heading: with the
        // heading on row 70 the first item would be on 72.
        int linha = l + 1;
        // Reads the items a second time for this shorter list. Each one takes a single row, with
        // the description cut at 50 characters and never continued.
        for (; !itens.Eof(); itens.Next()) {
            ++linha;
            n.rd.Imp(linha, 9, PreencheEsquerda(itens.FieldByName("CODIGO_PRODUTO").AsString(), 7));
            n.rd.Imp(linha, 17,
                     Copia(U_MERIX::JuntaLinhas(Rotinas::RemoveAcentosSimbolos(itens.FieldByName("DESCRICAO").AsString())),
                           1, 50));
            n.rd.Imp(linha, 101, PreencheEsquerda(Formata("#####.00", itens.FieldByName("PESO")), 6));
            n.rd.Imp(linha, 108, PreencheEsquerda(Formata("###,###,##0.0000", itens.FieldByName("VALOR_UNITARIO")), 12));
            n.rd.Imp(linha, 122, PreencheEsquerda(Formata("###,###,##0.00", itens.FieldByName("VALOR_TOTAL")), 10));
        }
    }

    void Imprime() const {
        Cabecalho();
        Receber();
        // Runs before the blocks below it, so that the limit check comes before the totals are
        // sent.
        const int fimCorpo = Corpo();  // refuses an invoice whose body does not fit
        Totais();
        // Without a producer line the additional observations still start at its row, below the
        // totals, rather than on the body's rows.
        (void)fimCorpo;
        const int aposProdutor = Produtor(f.produtor.linha);
        // The additional observations print once, either here under the producer line or after the
        // ICMS detail, depending on the switch.
        if (!f.adicionaisAposDetalhamento) Adicionais(aposProdutor);
        const auto& d = f.colunasDetalhamento;
        // The detail is called with an empty heading and a start one row above linhaDetalhamento.
        // The first column is passed twice because the call takes six columns and the table holds
        // five.
        const int aposDetalhamento =
            f.linhaDetalhamento == 0 ? 0
                                     : ImprimeDetalhamentoIcms(n, f.linhaDetalhamento - 1, "",
                                                               {d[0], d[0], d[1], d[2], d[3], d[4]}, f.comentario);
        if (f.adicionaisAposDetalhamento)
            Adicionais(aposDetalhamento == f.linhaDetalhamento - 1 ? f.linhaDetalhamento : aposDetalhamento);
        const auto& c = f.colunasClassificacoes;
        if (f.linhaClassificacoes) ImprimeClassificacoes(n, f.linhaClassificacoes, {c[0], c[1], c[2], c[3]}, f.comentario);
        Canhoto();
        ListaInferior();
    }
};

}  // namespace

void Imprime(TF_Nota_Avulsa* janela, print::TRDprint* rd, const FormaUnica& forma,
             std::vector<std::pair<int, LayoutAvulsa>> entregas) {
    FormularioAvulso f;
    f.entregas = std::move(entregas);
    f.linhas = forma.linhas;
    f.colunas = forma.colunas;
    f.lpp = forma.seis ? print::Seis : print::Oito;
    f.fonte = print::S20cpp;
    // Forms at six lines per inch go through the spooler; those at eight keep the default of
    // FormularioAvulso.
    if (forma.seis) f.spooler = true;
    // These options decide which fields the invoice row has, and Folha reads the time and the
    // substitution values under the same switches. Change one side only together with the other.
    f.consulta = Comentada(ConsultaNotas({.horaSaida = !forma.substituicaoFixa,
                                          .empresa = true,
                                          .substituicao = !forma.substituicaoFixa,
                                          .substituicaoComoValor = forma.valorSubstituicao}),
                           forma.comentario);
    f.comentario = forma.comentario;
    // Holds the table by reference, so it has to live until ImprimeNotasAvulsas returns; the
    // invoice itself comes in with each call.
    f.imprime = [&forma](NotaAvulsa& n) { Folha{forma, n}.Imprime(); };
    ImprimeNotasAvulsas(*janela, *rd, f);
}

}  // namespace avulsa::folha

void ImprimeNotaAvulsaQuenvar(TF_Nota_Avulsa* janela, print::TRDprint* rd) {
    using namespace avulsa::folha;
    // Static, so it is built once and outlives the lambda that refers to it. titulos stays empty
    // because extenso makes Receber work out the places itself. The items start on row 33 and the
    // totals stand on 56 and 59, so a longer item area means moving the blocks below it as well.
    static const FormaUnica kQuenvar{
        .linhas = 86, .colunas = 160, .comentario = "", .valorSubstituicao = true,
        .xx = {6, 98}, .numero = {4, 98}, .natureza = {12, 1}, .cfop = {12, 52}, .nome = {16, 1},
        .documento = {16, 96}, .emissao = {16, 140}, .endereco = {19, 1}, .bairro = {19, 83}, .cep = {19, 112},
        .saida = {19, 140}, .cidade = {21, 1}, .fone = {21, 61}, .uf = {21, 89}, .inscricao = {21, 96},
        .hora = {21, 140},
        .titulos = {}, .extenso = true, .titulosDoExtenso = {25, 101, 123, 145},
        .linhaItens = 32, .cCodigo = 1, .cDescricao = 11, .cQuantidade = 60, .cClassificacao = 70, .cSituacao = 76,
        .cUnidade = 84, .cPeso = 97, .cUnitario = 113, .tUnitario = 10, .cTotal = 135, .cIcms = 149, .cIpi = 155,
        .mascaraPeso = "#####.00", .larguraCorpo = 150, .colunaCorpo = 11, .larguraGrupo = 143, .colunaGrupo = 11,
        .colunaGrupoSeguinte = 11, .colunaFrete = 11,
        .linhaTotais1 = 56, .linhaTotais2 = 59, .colunasTotais = {19, 50, 85, 115, 145},
        .transporte = {{63, 2}, {63, 95}, {63, 100}, {63, 126},
                        {65, 2}, {65, 90}, {65, 120}, {65, 126},
                        {68, 11}, {68, 20}, {68, 120}, {68, 146}},
        .produtor = {71, 2}, .pedacoProdutor = 0, .produtorNaEmpresa15 = false,
        .linhaDetalhamento = 72, .colunasDetalhamento = {81, 90, 103, 128, 145}, .adicionaisAposDetalhamento = true,
        .colunaAdicionais = 2, .larguraAdicionais = 70, .pedacosAdicionais = 2,
        .linhaClassificacoes = 77, .colunasClassificacoes = {84, 100, 116, 132},
        .canhotoData = {}, .canhotoCliente = {86, 36}, .canhotoTotal = {86, 104}, .canhotoNumero = {},
        .larguraCanhotoCliente = 60, .linhaListaInferior = 0};
    // The pairs tie the values 4 and 5 to two other print functions, while kQuenvar is the layout
    // of this form itself.
    Imprime(janela, rd, kQuenvar, {{4, ImprimeNotaAvulsaQuenvarSoltari}, {5, ImprimeNotaAvulsaQuenvarDrenvik}});
}
