/*
 * Prints stand-alone invoices on continuous stationery, with each form described by a
 * FormaContinua table. The public Imprime sets up the page, the main query and the plant handover,
 * then gives ImprimeNotasAvulsas a callback that builds one Continua per invoice. Continua prints
 * the header, the amount in words and the receivables, then the body, and last the totals, carrier
 * and lower blocks. The body shares a FolhasContinuas object with the header: it holds the current
 * row and the running total, and gets the header as its callback for further sheets. Totals and
 * footer must follow the body, since only then is the last sheet reached.
 */
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Quenvar_Continuo.h"

#include <QString>

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Quenvar_Comum.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Comum.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Quenvar_Drenvik.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Quenvar_Soltari.h"
#include "platform/kits/Extenso.h"

namespace avulsa::continuo {

namespace {

using impressao::Formata;
using Rotinas::AlinhaDireita;
using Rotinas::Copia;

// Goes into the main query, the queries opened through Sql() and the ICMS breakdown, so that the
// form's statements carry the same tag.
constexpr const char* kComentario = "/*PRG#7962*/";

// The pieces of `largura` characters of a text, as they stand, until what is left is blank.
std::vector<std::string> Pedacos(std::string texto, int largura) {
    // Cuts by position, not at words: 100 characters at a width of 45 give pieces of 45, 45 and
    // 10. Blank text gives no piece, so callers print no row for it, and a blank tail is dropped.
    // largura must be at least 1; with 0 the remainder would never shrink and the loop would not
    // end.
    std::vector<std::string> pedacos;
    while (!Rotinas::TiraEspacos(texto).empty()) {
        pedacos.push_back(Copia(texto, 1, largura));
        texto = Copia(texto, largura + 1, Rotinas::Comprimento(texto));
    }
    return pedacos;
}

// Holds only references, so the form and the invoice must outlive it. One is built per invoice and
// keeps no state between invoices.
struct Continua {
    const FormaContinua& f;
    NotaAvulsa& n;

    // Row 0 means that the form lacks the field: an empty {} position, such as canhotoNumero on
    // the Continuo form, prints nothing.
    void Imp(Pos p, const std::string& t) const {
        if (p.linha > 0) n.rd.Imp(p.linha, p.coluna, t);
    }
    void Imp12(Pos p, const std::string& t) const {
        if (p.linha > 0) n.rd.ImpF(p.linha, p.coluna, t, print::comp12);
    }
    std::string Sql(const std::string& sql) const { return Comentada(sql, kComentario); }

    // Runs directly for the first sheet and as the callback of folhas for further ones, so it may
    // print only what belongs on each sheet. It ends by putting the row and the line count back to
    // the start of the body; without that, items on a new sheet would go on from the old position.
    void Cabecalho(impressao::FolhasContinuas& folhas) const {
        Imp(f.xx, "XX");
        // The bold number and the comp20 nature below call ImpF directly and skip the row check,
        // so a form that turns either flag on must give that field a real position.
        if (f.numeroNegrito) n.rd.ImpF(f.numero.linha, f.numero.coluna, n.NumeroFormulario(), print::negrito | print::comp12);
        else Imp12(f.numero, n.NumeroFormulario());
        Imp12(f.numeroPe, n.NumeroFormulario());
        const std::string natureza = Copia(n.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 40);
        if (f.naturezaComp20) n.rd.ImpF(f.natureza.linha, f.natureza.coluna, natureza, print::comp20);
        else Imp(f.natureza, natureza);
        Imp(f.cfop, n.CodigoNatureza());
        Imp(f.nome, n.Texto("NOME_CLIENTE"));
        Imp(f.documento, n.DocumentoImpresso());
        Imp(f.emissao, n.Texto("DATA_EMISSAO"));
        Imp(f.saida, n.Texto("DATA_SAIDA"));
        Imp(f.endereco, n.Texto("ENDERECO_CLIENTE"));
        Imp(f.bairro, n.Texto("BAIRRO_CLIENTE"));
        Imp(f.cep, n.Texto("CEP_CLIENTE"));
        Imp(f.cidade, n.Texto("CIDADE_CLIENTE"));
        Imp(f.fone, n.Texto("FONE_CLIENTE"));
        Imp(f.uf, n.Texto("UF_CLIENTE"));
        Imp(f.hora, n.Texto("HORA_SAIDA"));
        Imp(f.inscricao, n.InscricaoImpressa());
        folhas.linha = f.linhaItens;
        folhas.contagem = 0;
    }

    // The first piece goes one row below linhaExtenso, so 18 starts on row 19. Pieces of 80 from
    // column 17 end at column 96, which leaves the receivables at column 107 free on the same
    // rows. Upper-casing goes through QString so that accented letters change too, before the
    // accents are removed.
    void Extenso() const {
        if (!f.linhaExtenso) return;
        kits::TExtenso extenso;
        extenso.Value = n.Valor("VALOR_TOTAL");
        int linha = f.linhaExtenso;
        for (const std::string& p : Pedacos(QString::fromStdString(extenso.Text()).toUpper().toStdString(), 80))
            n.rd.Imp(++linha, 17, Rotinas::RemoveAcentosSimbolos(p));
    }

    void Titulos() const {
        db::Query q;
        AbrePorNota(q, Sql(ConsultaReceber()), "SEQUENCIAL_NOTA_SAIDA", n.Chave());
        // Both end rows count: 19 to 24 gives six receivables, 21 to 24 gives four. Receivables
        // past the last row are not printed.
        for (int linha = f.linhaTitulos; linha <= f.ultimaLinhaTitulos && !q.Eof(); ++linha, q.Next()) {
            n.rd.Imp(linha, f.cNumeroTitulo, q.FieldByName("numero_titulo").AsString());
            n.rd.Imp(linha, f.cVencimento, q.FieldByName("data_vencimento").AsString());
            n.rd.Imp(linha, f.cValor, AlinhaDireita(Formata("###,###,##0.00", q.FieldByName("VALOR")), 10));
        }
    }

    void Itens(impressao::FolhasContinuas& folhas) const {
        print::TRDprint& rd = n.rd;
        // Must be cleared before the first ProximaLinha, because the amount carried to a further
        // sheet comes from this sum.
        folhas.total = 0;
        db::Query itens;
        AbrePorNota(itens, Sql(ConsultaItens()), "SEQ_NOTA", n.Chave());
        for (; !itens.Eof(); itens.Next()) {
            folhas.ProximaLinha();
            // The item's columns stay on this row, while folhas.linha may move on, even to another
            // sheet, as the description continues.
            const int r = folhas.linha;
            rd.Imp(r, f.cCodigo, Rotinas::PreencheEsquerda(itens.FieldByName("CODIGO_PRODUTO").AsString(), 8));
            rd.Imp(r, f.cQuantidade, AlinhaDireita(Formata(f.mascaraQuantidade, itens.FieldByName("QUANTIDADE")), 8));
            rd.Imp(r, f.cClassificacao, Copia(itens.FieldByName("CODIGO_CLASSIFICACAO").AsString(), 1, 5));
            rd.Imp(r, f.cSituacao, itens.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").AsString());
            rd.Imp(r, f.cUnidade, Copia(itens.FieldByName("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3));
            // Column 0 means that the form has no weight column; cIpi below follows the same rule.
            if (f.cPeso) rd.Imp(r, f.cPeso, AlinhaDireita(Formata("#####.00", itens.FieldByName("PESO")), 10));
            rd.Imp(r, f.cUnitario, AlinhaDireita(Formata("###,###,##0.0000", itens.FieldByName("VALOR_UNITARIO")), 10));
            rd.Imp(r, f.cTotal, AlinhaDireita(Formata("###,###,##0.00", itens.FieldByName("VALOR_TOTAL")), 10));
            rd.Imp(r, f.cIcms, Formata("#0.0", itens.FieldByName("ICMS")));
            if (f.cIpi) rd.Imp(r, f.cIpi, Formata("#0.0", itens.FieldByName("IPI")));
            // Added after the item's own row is taken and before its description continues. A
            // sheet change at the item's first row therefore finds the sum of the earlier items,
            // and one inside the description finds this item included.
            folhas.total += itens.FieldByName("VALOR_TOTAL").AsFloat();
            const auto pedacos = Pedacos(
                U_MERIX::JuntaLinhas(Rotinas::RemoveAcentosSimbolos(itens.FieldByName("DESCRICAO").AsString())), 45);
            for (std::size_t k = 0; k < pedacos.size(); ++k) {
                // The first piece shares the item's row; only later pieces take a new one. An item
                // with a blank description still keeps its row of values.
                if (k > 0) folhas.ProximaLinha();
                rd.Imp(folhas.linha, f.cDescricao, pedacos[k]);
            }
        }
        // Notes use up body rows just as items do, so a long note can also run on to another
        // sheet.
        auto linhas = [&](const std::string& texto, int largura, int coluna) {
            for (const std::string& p : Pedacos(texto, largura)) {
                folhas.ProximaLinha();
                rd.Imp(folhas.linha, coluna, p);
            }
        };
        linhas(U_MERIX::JuntaLinhas(n.Texto("OBSERVACOES_CORPO")), 150, f.cCorpo);
        db::Query grupo;
        AbrePorNota(grupo, Sql(ConsultaObservacoesGrupo()), "sequencial_nota", n.Chave());
        for (; !grupo.Eof(); grupo.Next()) linhas(U_MERIX::JuntaLinhas(grupo.FieldByName("OBSERVACAO").AsString()), 145, f.cGrupo);
        // Freight type 1 with a positive amount becomes a text line in the body, while type 2 goes
        // to the freight box in Quadros. The box shows "0,00" for types other than 2.
        if (f.cFrete && n.Texto("TIPO_FRETE") == "1" && n.Valor("FRETE") > 0) {
            folhas.ProximaLinha();
            rd.Imp(folhas.linha, f.cFrete, impressao::TextoFreteCif(n.Campo("FRETE")));
        }
    }

    void Quadros() const {
        const char* m = "###,###,##0.00";
        // First index: upper or lower row of boxes; second: the box from left to right, matching
        // colunasTotais1 and colunasTotais2. Reordering values here moves them to other printed
        // boxes.
        const std::string valores[2][5] = {
            {n.Formata(m, "BASE_ICMS"), n.Formata(m, "IMPOSTO_ICMS"), n.Formata(m, "BASE_ICMS_SUBSTITUICAO"),
             n.Formata(m, "VALOR_ICMS_SUBSTITUICAO"), n.Formata(m, "TOTAL_PRODUTOS")},
            {n.Texto("TIPO_FRETE") == "2" ? n.Formata(m, "FRETE") : "0,00", "0,00", n.Formata(m, "DESPESAS_ACESSORIAS"),
             n.Formata(m, "VALOR_TOTAL_IPI"), n.Formata(m, "VALOR_TOTAL")}};
        for (int c = 0; c < 5; ++c) {
            n.rd.Imp(f.linhaTotais1, f.colunasTotais1[c], valores[0][c]);
            n.rd.Imp(f.linhaTotais2, f.colunasTotais2[c], valores[1][c]);
        }
        ImprimeTransporte(n, f.transporte, "###.00", 10);
    }

    void Rodape() const {
        // With produtorProprio the line prints for every company, even with a null SIF. Otherwise
        // company 15 and invoices with a null SIF get none.
        if (f.produtorProprio)
            Imp(f.produtor, "MERCADORIA PRODUZIDA POR " + n.Texto("RAZAO_SOCIAL_EMPRESA") + " SIF " + n.Texto("SIF"));
        else if (n.Valor("CODIGO_EMPRESA") != 15 && !n.Campo("SIF").IsNull())
            Imp(f.produtor, impressao::quenvar::TextoProdutor(n.Valor("CODIGO_EMPRESA"), n.Texto("RAZAO_SOCIAL_EMPRESA"),
                                                              n.Texto("SIF"), f.produtorEmpresa9));
        if (!n.Campo("OBSERVACOES_ADICIONAIS").IsNull()) {
            const std::string texto = U_MERIX::JuntaLinhas(n.Texto("OBSERVACOES_ADICIONAIS"));
            // At most two rows of 70 characters: a text of 100 prints 70 and 30, and anything past
            // 140 is left out.
            n.rd.Imp(f.linhaAdicionais + 1, 3, Copia(texto, 1, 70));
            if (Rotinas::Comprimento(texto) > 70) n.rd.Imp(f.linhaAdicionais + 2, 3, Copia(texto, 71, 70));
        }
        const auto& d = f.colunasDetalhamento;
        // The five columns of the form fill six places, so the first is passed twice.
        if (f.linhaDetalhamento)
            ImprimeDetalhamentoIcms(n, f.linhaDetalhamento, "", {d[0], d[0], d[1], d[2], d[3], d[4]}, kComentario);
        if (f.linhaClassificacoes) Classificacoes();
        // The limit of 60 includes the 9 characters of the label, which leaves 51 for the name.
        Imp(f.canhotoCliente, Copia("Cliente: " + n.Texto("NOME_CLIENTE"), 1, 60));
        Imp(f.canhotoTotal, "Valor Total: " + n.Formata("###,###,##0.00", "VALOR_TOTAL"));
        Imp(f.canhotoNumero, n.NumeroFormulario());
    }

    // Fills each row from left to right in steps of 16 columns. With 4 per row from row 76 and
    // column 88, the sixth entry (i = 5) lands on row 77, column 104. classificacoesPorLinha must
    // be at least 1, as it is the divisor.
    void Classificacoes() const {
        db::Query classificacoes;
        AbrePorNota(classificacoes, Sql(ConsultaClassificacoes()), "SEQ_NOTA", n.Chave());
        int linha = f.linhaClassificacoes, i = 0;
        for (; !classificacoes.Eof(); classificacoes.Next(), ++i) {
            if (i > 0 && i % f.classificacoesPorLinha == 0) ++linha;
            n.rd.Imp(linha, f.colunaClassificacoes + 16 * (i % f.classificacoesPorLinha),
                     classificacoes.FieldByName("Codigo_Classificacao").AsString() + "-" +
                         classificacoes.FieldByName("Classificacao_Fiscal").AsString());
        }
    }

    void Imprime() const {
        impressao::FolhasContinuas* corrente = nullptr;
        // The callback needs the very object being constructed, so it reaches it through corrente,
        // which is null until the next statement. It must not run before then.
        impressao::FolhasContinuas folhas(n.rd, f.limite, 10, f.estrelas, [this, &corrente] { Cabecalho(*corrente); });
        corrente = &folhas;
        Cabecalho(folhas);
        Extenso();
        Titulos();
        Itens(folhas);
        Quadros();
        Rodape();
    }
};

}  // namespace

// Both pointers are dereferenced, so neither may be null.
void Imprime(TF_Nota_Avulsa* janela, print::TRDprint* rd, const FormaContinua& forma) {
    FormularioAvulso f;
    // Company codes 4 and 5 are paired with the single-sheet forms of the plants; a form with
    // entregaPlantas false keeps those selections here.
    if (forma.entregaPlantas) f.entregas = {{4, ImprimeNotaAvulsaQuenvarSoltari}, {5, ImprimeNotaAvulsaQuenvarDrenvik}};
    // 88 rows at eight to the inch make an 11-inch sheet; the rows in the form tables count on
    // this pitch.
    f.linhas = 88;
    f.colunas = 165;
    f.lpp = print::Oito;
    f.fonte = print::S20cpp;
    f.spooler = true;
    // These options match fields read later: HORA_SAIDA in the header, the company's data in the
    // producer line and the ICMS substitution base and value in the totals.
    f.consulta = Comentada(ConsultaNotas({.horaSaida = true,
                                          .empresa = true,
                                          .substituicao = true,
                                          .substituicaoComoValor = true}),
                           kComentario);
    f.comentario = kComentario;
    // Captures the form by reference, so it must live until the run ends; the callers pass static
    // tables.
    f.imprime = [&forma](NotaAvulsa& n) { Continua{forma, n}.Imprime(); };
    ImprimeNotasAvulsas(*janela, *rd, f);
}

}  // namespace avulsa::continuo

void ImprimeNotaAvulsaQuenvarContinuo(TF_Nota_Avulsa* janela, print::TRDprint* rd) {
    using namespace avulsa::continuo;
    // The producer line takes row 71 and the additional notes 72 and 73, ending at column 72, so
    // the ICMS breakdown can start on row 71 from column 87. Four classifications per row stand at
    // columns 88, 104, 120 and 136.
    static const FormaContinua kContinuo{
        .linhaItens = 27, .limite = 25,
        .xx = {3, 103}, .numero = {4, 149}, .numeroPe = {85, 149}, .natureza = {10, 3}, .naturezaComp20 = false,
        .cfop = {10, 55}, .nome = {13, 3}, .documento = {13, 104}, .emissao = {13, 150}, .saida = {15, 150},
        .endereco = {15, 3}, .bairro = {15, 90}, .cep = {15, 119}, .cidade = {17, 3}, .fone = {17, 66},
        .uf = {17, 95}, .hora = {17, 150}, .inscricao = {17, 103},
        .linhaExtenso = 19, .linhaTitulos = 21, .ultimaLinhaTitulos = 24, .cNumeroTitulo = 107, .cVencimento = 130,
        .cValor = 149,
        .cCodigo = 2, .cQuantidade = 61, .cClassificacao = 71, .cSituacao = 79, .cUnidade = 89, .cPeso = 100,
        .cUnitario = 120, .cTotal = 140, .cIcms = 153, .cIpi = 157, .cDescricao = 14, .cCorpo = 7, .cGrupo = 14,
        .cFrete = 11,
        .linhaTotais1 = 57, .linhaTotais2 = 59, .colunasTotais1 = {19, 50, 85, 115, 145},
        .colunasTotais2 = {19, 50, 85, 115, 145},
        .transporte = {{63, 3}, {63, 99}, {63, 107}, {63, 133},
                        {65, 3}, {65, 96}, {65, 127}, {65, 130},
                        {67, 11}, {67, 23}, {67, 125}, {67, 149}},
        .produtor = {71, 3}, .produtorEmpresa9 = nullptr, .linhaAdicionais = 71, .linhaDetalhamento = 71,
        .colunasDetalhamento = {87, 93, 110, 125, 143},
        .linhaClassificacoes = 76, .colunaClassificacoes = 88, .classificacoesPorLinha = 4,
        .canhotoCliente = {85, 40}, .canhotoTotal = {85, 108}, .canhotoNumero = {},
        .estrelas = {{57, 19, "********"}, {57, 50, "********"}, {57, 85, "********"}, {57, 115, "********"},
                     {57, 145, "********"}, {59, 19, "********"}, {59, 50, "********"}, {59, 85, "********"},
                     {59, 115, "********"}, {59, 145, "********"}, {63, 3, "********"}, {63, 99, "*"},
                     {63, 107, "********"}, {63, 133, "********"}, {65, 3, "********"}, {65, 96, "********"},
                     {65, 126, "**"}, {65, 133, "********"}, {67, 5, "********"}, {67, 23, "********"},
                     {67, 128, "********"}, {67, 151, "********"}}};
    Imprime(janela, rd, kContinuo);
}
