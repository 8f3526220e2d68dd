/*
 * Prints a 66-line, 160-column invoice form whose items may run over several sheets. The entry
 * point fills a FormularioAvulso and passes ImprimeNota to the shared ImprimeNotasAvulsas as the
 * callback that prints one invoice. ImprimeNota sends the header, lets a FolhasOrcadas hand out
 * the item rows and turn the sheets, and then fills the fixed boxes below. Those boxes must come
 * after the item loop, because they belong to the sheet on which the items end.
 */
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Orvalen.h"

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Comum.h"

using namespace avulsa;
using impressao::Formata;
using Rotinas::Copia;
using Rotinas::PreencheEsquerda;

namespace {

// Runs for the first sheet and again from the sheet-turning callback, so it prints only invoice
// data and nothing that depends on the items.
void Cabecalho(NotaAvulsa& n) {
    print::TRDprint& rd = n.rd;
    rd.ImpF(3, 103, "XX", print::comp12);
    rd.ImpF(3, 144, n.NumeroFormulario(), print::comp12);
    rd.Imp(8, 1, Copia(n.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 40));
    rd.Imp(8, 56, n.CodigoNatureza());
    rd.Imp(11, 1, n.Texto("NOME_CLIENTE"));
    rd.Imp(11, 104, n.DocumentoImpresso());
    rd.Imp(11, 146, n.Texto("DATA_EMISSAO"));
    rd.Imp(13, 1, n.Texto("ENDERECO_CLIENTE"));
    rd.Imp(13, 80, n.Texto("BAIRRO_CLIENTE"));
    rd.Imp(13, 124, n.Texto("CEP_CLIENTE"));
    rd.Imp(13, 146, n.Texto("DATA_SAIDA"));
    rd.Imp(15, 1, n.Texto("CIDADE_CLIENTE"));
    rd.Imp(15, 66, n.Texto("FONE_CLIENTE"));
    rd.Imp(15, 97, n.Texto("UF_CLIENTE"));
    rd.Imp(15, 106, n.InscricaoImpressa());
}

// Closes each sheet, both when one is full and at the end of the invoice. The amount is the whole
// invoice's VALOR_TOTAL, not the running total of the sheet.
void Canhoto(NotaAvulsa& n) {
    n.rd.Imp(63, 40, Copia(n.Texto("NOME_CLIENTE"), 1, 60));
    n.rd.Imp(63, 105, "Valor Total: " + n.Formata("###,###,##0.00", "VALOR_TOTAL"));
    n.rd.ImpF(63, 144, n.NumeroFormulario(), print::expandido);
}

// Strikes out the totals and transport boxes of a sheet that is continued, since their values
// print only on the last one. The positions follow those of ImprimeNota, so a box moved there has
// to move here too.
void AnulaQuadrosFolha(print::TRDprint& rd) {
    for (int linha : {42, 44})
        for (int coluna : {12, 44, 80, 110, 138}) rd.Imp(linha, coluna, "******");
    const struct {
        int linha, coluna;
        const char* texto;
    } quadros[] = {{47, 2, "****************"}, {47, 94, "**"},       {47, 102, "********"}, {47, 128, "********"},
                   {49, 2, "****************"}, {49, 82, "****************"}, {49, 120, "***"}, {49, 128, "*********"},
                   {51, 5, "***"},              {51, 20, "*****"},    {51, 116, "*******"},  {51, 142, "*******"}};
    for (const auto& q : quadros) rd.Imp(q.linha, q.coluna, q.texto);
}

void ImprimeNota(NotaAvulsa& n) {
    print::TRDprint& rd = n.rd;
    db::Query itens;
    AbrePorNota(itens, ConsultaItens({.observacaoCorpo = true, .comentario = "/*PRG#7593*/"}), "SEQ_NOTA", n.Chave());
    Cabecalho(n);

    // The callback closes the full sheet before opening the next. The asterisks and the stub have
    // to reach the printer before Novapagina, and the header after it, or they would land on the
    // wrong sheet.
    FolhasOrcadas folhas(rd, {17, 18, {28, "A TRANSPORTAR....    ", "##,###,##0.00"},
                              {10, "DE TRANSPORTE .....  ", "###,###,##0.00"}, [&] {
                                  AnulaQuadrosFolha(rd);
                                  Canhoto(n);
                                  rd.Novapagina();
                                  Cabecalho(n);
                              }});
    while (!itens.Eof()) {
        // A row without a product code is no item: it can only bring a body observation, which
        // takes item lines but adds nothing to the running total.
        if (itens.FieldByName("CODIGO_PRODUTO").IsNull()) {
            if (!itens.FieldByName("OBSERVACAO_CORPO").IsNull())
                folhas.ImprimeTextoLinhas(itens.FieldByName("OBSERVACAO_CORPO").AsString(), 1);
            itens.Next();
            continue;
        }
        const int r = folhas.ProximaLinha();
        const std::string unidade = itens.FieldByName("CODIGO_UNIDADE_MEDIDA").AsString();
        // The unit decides the columns. A KG item shows its quantity at column 58 and its weight
        // at 91; another unit shows only its quantity, at column 94, and leaves it blank when it
        // is zero.
        const bool kg = unidade == "KG";
        const std::string descricao = U_MERIX::JuntaLinhas(Rotinas::RemoveAcentosSimbolos(itens.FieldByName("DESCRICAO").AsString()));
        rd.Imp(r, 2, PreencheEsquerda(itens.FieldByName("CODIGO_PRODUTO").AsString(), 7));
        rd.Imp(r, 14, Pedaco(descricao, 1, 40));
        if (kg) rd.Imp(r, 58, PreencheEsquerda(Formata("00#.###", itens.FieldByName("QUANTIDADE")), 7));
        rd.Imp(r, 70, Copia(itens.FieldByName("CODIGO_CLASSIFICACAO").AsString(), 1, 4));
        rd.Imp(r, 77, itens.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").AsString());
        rd.Imp(r, 85, Copia(unidade, 1, 3));
        if (kg) rd.Imp(r, 91, PreencheEsquerda(Formata("#,###,###.000", itens.FieldByName("PESO")), 12));
        if (!kg && itens.FieldByName("QUANTIDADE").AsFloat() != 0)
            rd.Imp(r, 94, PreencheEsquerda(Formata("00#.###", itens.FieldByName("QUANTIDADE")), 7));
        rd.Imp(r, 106, PreencheEsquerda(Formata("###,###,##0.0000", itens.FieldByName("VALOR_UNITARIO")), 10));
        rd.Imp(r, 126, PreencheEsquerda(Formata("###,###,##0.00", itens.FieldByName("VALOR_TOTAL")), 10));
        rd.Imp(r, 140, Formata("#0.0", itens.FieldByName("ICMS")));
        rd.Imp(r, 146, Formata("#0.0", itens.FieldByName("IPI")));
        rd.Imp(r, 150, PreencheEsquerda(Formata("###,###,##0.00", itens.FieldByName("IPI_VALOR")), 8));
        // Added once the item's first row is printed and before its description goes on. A sheet
        // that turns inside the description then carries forward an amount that already stands on
        // the sheet being closed.
        folhas.total += itens.FieldByName("VALOR_TOTAL").AsFloat();
        // A row is taken only when there is text for it. A description of 95 characters passes the
        // tests against 40 and 80 but not 120, so it takes three rows; text after the fifth piece,
        // beyond 200 characters, is not printed.
        for (int k = 2; k <= 5 && Rotinas::Comprimento(descricao) > (k - 1) * 40; ++k)
            rd.Imp(folhas.ProximaLinha(), 14, Pedaco(descricao, k, 40));
        itens.Next();
    }

    // ICMS-group observations from row 37.
    db::Query observacoes;
    AbrePorNota(observacoes, ConsultaObservacoesGrupo(), "sequencial_nota", n.Chave());
    int linha = 37;
    while (!observacoes.Eof()) {
        const std::string texto = U_MERIX::JuntaLinhas(observacoes.FieldByName("OBSERVACAO").AsString());
        // Each observation gives at most three pieces of 152 characters. The row advances only for
        // a piece that is printed, so an empty observation leaves no gap.
        for (int k = 1; k <= 3; ++k)
            if (std::string p = Pedaco(texto, k, 152); !p.empty()) rd.Imp(linha++, 1, p);
        observacoes.Next();
    }

    const char* m = "###,###,##0.00";
    rd.Imp(42, 12, n.Formata(m, "BASE_ICMS"));
    rd.Imp(42, 44, n.Formata(m, "IMPOSTO_ICMS"));
    rd.Imp(42, 80, "0,00");
    rd.Imp(42, 110, "0,00");
    rd.Imp(42, 138, n.Formata(m, "TOTAL_PRODUTOS"));
    rd.Imp(44, 12, n.Formata(m, "FRETE"));
    rd.Imp(44, 44, "0,00");
    rd.Imp(44, 80, n.Formata(m, "DESPESAS_ACESSORIAS"));
    rd.Imp(44, 110, n.Formata(m, "VALOR_TOTAL_IPI"));
    rd.Imp(44, 138, n.Formata(m, "VALOR_TOTAL"));

    rd.Imp(47, 1, n.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    rd.Imp(47, 94, n.Texto("TIPO_FRETE"));
    rd.ImpF(47, 102, n.Texto("PLACA_VEICULO"), print::comp12);
    rd.Imp(47, 128, n.DocumentoTransportadora(n.Texto("TIPO_PESSOA_TRANSP")));
    rd.Imp(49, 1, n.Texto("ENDERECO_TRANSPORTADORA"));
    rd.Imp(49, 82, n.Texto("CIDADE_TRANSPORTADORA"));
    rd.Imp(49, 120, n.Texto("UF_TRANSPORTADORA"));
    rd.Imp(49, 128, n.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    rd.Imp(51, 5, n.Texto("QUANTIDADE_VOLUMES"));
    rd.Imp(51, 20, n.Texto("ESPECIE_VOLUMES"));
    rd.Imp(51, 116, n.Formata("###.000", "PESO_BRUTO"));
    rd.Imp(51, 142, n.Formata("###.000", "PESO_LIQUIDO"));

    // The row it gives back is where the additional observations start, so this call has to come
    // before them.
    linha = ImprimeDetalhamentoIcms(n, 54, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota",
                                    {2, 2, 11, 24, 49, 66});

    if (!n.Campo("OBSERVACOES_ADICIONAIS").IsNull()) {
        const std::string texto =
            U_MERIX::JuntaLinhas(Rotinas::RemoveAcentosSimbolos(n.Texto("OBSERVACOES_ADICIONAIS")));
        const int tamanho = Rotinas::Comprimento(texto);
        if (tamanho <= 78) {
            rd.Imp(linha, 1, texto);
        } else {
            rd.Imp(linha, 1, Pedaco(texto, 1, 79));
            // Further pieces print while text is left: 200 characters pass the tests against 79
            // and 158 but not 237, which makes three rows.
            for (int k = 2; k <= 5 && tamanho > (k - 1) * 79; ++k) {
                // The fifth piece is dropped once row 59 is reached. Starting at row 55 the fourth
                // piece is on 58 and the fifth still prints on 59; starting at 56 the fourth is
                // already on 59 and the text stops there.
                if (k == 5 && linha >= 59) break;
                rd.Imp(++linha, 1, Pedaco(texto, k, 79));
            }
        }
    }

    ImprimeClassificacoes(n, 59, {1, 18, 34, 50});
    Canhoto(n);
}

}  // namespace

void ImprimeNotaAvulsaOrvalen(TF_Nota_Avulsa* janela, print::TRDprint* rd) {
    FormularioAvulso f;
    f.dialogo = Dialogo::DepoisDaConsulta;
    f.linhas = 66;
    f.colunas = 160;
    f.lpp = print::Seis;
    f.fonte = print::S20cpp;
    // ImprimeNota reads TIPO_PESSOA_TRANSP to print the carrier's document, so this option has to
    // stay with that code.
    f.consulta = ConsultaNotas({.tipoPessoaTransportadora = true});
    f.imprime = ImprimeNota;
    ImprimeNotasAvulsas(*janela, *rd, f);
}
