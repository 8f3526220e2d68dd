/*
 * Prints returns on a 66-row form described by a table of positions. The entry point gives its
 * table to Imprime, which turns it into the settings of the common return printing and adds a
 * callback. For a return, the callback sets a short-lived Folha over the table and the current
 * Devolucao, and Folha places the fields from the top of the form to its foot. There is no
 * continuation sheet here: the item count is checked against the form's limit instead.
 */
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_MurlaneNorte.h"

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"

namespace devolucao::norte {

namespace {

// Holds references only, so the table and the return must both outlive it; it is built and used
// within one callback call.
struct Folha {
    const FormaNorte& f;
    Devolucao& d;

    std::string Numero() const { return impressao::TextoNumero(d.numero); }

    // Characters 1-150 of the joined observation, and 151-450 on the next row when it is longer
    // than 120.
    void Observacao() const {
        const std::string texto = U_MERIX::JuntaLinhas(d.Texto("OBSERVACOES"));
        // The threshold is 120 but the first row takes 150, so a text of 130 characters goes
        // through the split and leaves the second row an empty string. Anything after character
        // 450 is dropped.
        if (Rotinas::Comprimento(texto) <= 120) {
            d.Imp(f.observacao, texto);
            return;
        }
        d.Imp(f.observacao, Rotinas::Copia(texto, 1, 150));
        d.Imp({f.observacao.linha + 1, f.observacao.coluna}, Rotinas::Copia(texto, 151, 300));
    }

    // Prints the tax lines of the entry invoice, so the query is keyed by the invoice's sequence
    // and not by the return as the items are. With no rows, the heading stands alone.
    void Tributacao() const {
        d.Imp(f.tributacao, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
        db::Query q;
        AbrePorDevolucao(q, ConsultaTributacao(), "SEQUENCIAL_NOTA_ENTRADA",
                         d.Campo("SEQUENCIAL_NOTA_ENTRADA").AsVariant());
        // Five columns are read, c[0] to c[4]. They are tied to the spacing inside the heading
        // text: it starts at column 4 and "Base" is its tenth character, which gives column 13 for
        // c[1].
        const int* c = f.colunasTributacao;
        // The heading is on row 52, so the first line falls on row 53 and the eighth on row 60,
        // the last before the counterfoil number on row 61.
        for (int linha = f.tributacao.linha + 1; !q.Eof(); ++linha, q.Next()) {
            d.rd.Imp(linha, c[0], Rotinas::AlinhaDireita(q.FieldByName("CODIGO_NATUREZA_OPERACAO").AsString(), 7));
            d.rd.Imp(linha, c[1],
                     Rotinas::AlinhaDireita(impressao::Formata("#,###,##0.00", q.FieldByName("BASE_CALCULO")), 12));
            d.rd.Imp(linha, c[2], Rotinas::AlinhaEsquerda(q.FieldByName("OBSERVACAO").AsString(), 22));
            d.rd.Imp(linha, c[3],
                     Rotinas::AlinhaDireita(impressao::Formata("#,###,##0.00", q.FieldByName("IMPOSTO_CREDITADO")), 12));
            d.rd.Imp(linha, c[4], impressao::Formata("##0.00", q.FieldByName("ALIQUOTA")));
        }
    }

    void Imprime() const {
        d.Imp(f.xx, "XX");
        d.ImpF(f.numero, Numero(), print::expandido);
        ImprimeCliente(d, f.cliente);
        db::Query itens;
        AbrePorDevolucao(itens, ConsultaItens({}, true), "ID_DEVOLUCAO_CLIENTE", d.Chave());
        // linhaItens plus limite, 21 + 14, gives 35, one less than the observation's row 36. The
        // items are already placed when the limit is checked, because the check takes
        // ImprimeItens' result.
        int linha = f.linhaItens;
        // Items past the form's item rows would print over the observation and the totals.
        impressao::VerificaLimiteItens(ImprimeItens(d, itens, linha, f.itens), f.limite);
        Observacao();
        ImprimeTotais(d, f.totais, f.substituicao);
        ImprimeTransporte(d, f.transporte);
        Tributacao();
        d.ImpF(f.canhotoNumero, Numero(), print::expandido);
    }
};

}  // namespace

void Imprime(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd, const FormaNorte& forma) {
    FormularioDevolucao f;
    f.dialogo = true;
    f.linhas = forma.linhas;
    f.colunas = forma.colunas;
    f.lpp = print::Seis;
    f.fonte = print::S20cpp;
    f.preview = forma.preview;
    f.setup = false;
    // The same substituicao flag also goes to ImprimeTotais, so the header data and the totals
    // follow one setting.
    f.cabecalho = {.horaEntrada = false,
                   .tipoNota = false,
                   .substituicao = forma.substituicao,
                   .propriedade = false,
                   .observacaoDevolucao = true,
                   .volumesZero = true,
                   .comentario = {}};
    f.numeracao = Numeracao::Alocada;
    // With "IC", a return whose entry invoice is printed or cancelled is not written back and
    // draws no number.
    f.entradaSemGravacao = forma.entradaSemGravacao;
    // The table is captured by reference, which holds because the callback is used while the
    // caller's table is still alive.
    f.imprime = [&forma](Devolucao& d) { Folha{forma, d}.Imprime(); };
    ImprimeDevolucoes(*janela, *rd, f);
}

}  // namespace devolucao::norte

void ImprimeNotaDevolucaoMurlaneNorte(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd) {
    using namespace devolucao::norte;
    static const FormaNorte kNorte{
        .linhas = 66, .colunas = 166, .preview = false, .substituicao = false, .entradaSemGravacao = "IC",
        .xx = {2, 101}, .numero = {2, 145}, .cliente = {.natureza = {7, 2}, .fonteNatureza = print::comp17, .cfop = {7, 51},
        .nome = {10, 2}, .documento = {10, 110}, .emissao = {10, 145}, .endereco = {12, 2}, .bairro = {12, 90},
        .cep = {12, 123}, .entrada = {12, 145}, .cidade = {14, 2}, .fone = {14, 64}, .uf = {14, 94},
        .inscricao = {14, 110}},
        .linhaItens = 21, .limite = 14,
        .itens = {.codigo = 2, .descricao = 11, .quantidade = 97, .classificacao = 0, .situacao = 86, .unidade = 91,
                  .peso = 105, .unitario = 117, .total = 138, .aliquota = 157, .larguraDescricao = 53,
                  .larguraPeso = 12, .textoLinhas = 11},
        .observacao = {36, 11},
        .totais = {40, 42, {12, 44, 80, 110, 138}},
        .transporte = {.transportadora = {45, 4}, .tipoFrete = {45, 94}, .placa = {45, 103}, .cgc = {45, 128},
        .endereco = {47, 4}, .cidade = {47, 82}, .uf = {47, 120}, .inscricao = {47, 128},
        .volumes = {49, 15}, .especie = {49, 34}, .bruto = {49, 116}, .liquido = {49, 142}, .mascaraPeso = "###.000", .larguraPeso = 0},
        .tributacao = {52, 4}, .colunasTributacao = {4, 13, 26, 51, 68},
        .canhotoNumero = {61, 142}};
    Imprime(janela, rd, kNorte);
}
