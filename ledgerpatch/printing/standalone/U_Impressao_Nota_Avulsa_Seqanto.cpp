/*
 * Prints the Seqanto stand-alone invoice. The entry point fills a FormularioAvulso with the page
 * size, the invoice statement, the write-back and the ImprimeNota callback, and hands it to
 * ImprimeNotasAvulsas. For an invoice, ImprimeNota prints the heading and titles, counts the lines
 * its items need, prints them through FolhasOrcadas and ends with the totals and carrier boxes.
 * When the items go over a sheet, the quebra callback stars the unused boxes, numbers the foot and
 * repeats the heading on the next page. The counting and the printing must agree on how many lines
 * a row takes, so both go through Linhas and NomeProduto.
 */
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Seqanto.h"

#include <QTime>
#include <algorithm>

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Comum.h"

using namespace avulsa;
using impressao::Formata;
using Rotinas::AlinhaDireita;
using Rotinas::Copia;

namespace {

// The invoices come from the keys held in MERIX.CLAUSULA_IN under CHAVE 0, so that list has to be
// filled before the statement runs. The carrier is outer joined, which keeps an invoice without
// one, while an invoice without an order category drops out. A customer with UF 'EX' gets blank
// tax number, state registration, postal code and UF. Freight type 'C' becomes '1'; other values,
// null included, become '2'.
constexpr const char* kNotas =
    "SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.SITUACAO, NOTA_SAIDA.CODIGO_EMPRESA,\n"
    "       NOTA_SAIDA.DATA_SAIDA, NOTA_SAIDA.DATA_EMISSAO, NOTA_SAIDA.TOTAL_PRODUTOS, NOTA_SAIDA.VALOR_TOTAL,\n"
    "       NOTA_SAIDA.FRETE, NOTA_SAIDA.OBSERVACOES_CORPO, NOTA_SAIDA.QUANTIDADE_VOLUMES, NOTA_SAIDA.ESPECIE_VOLUMES,\n"
    "       NOTA_SAIDA.PESO_BRUTO, NOTA_SAIDA.PESO_LIQUIDO, NOTA_SAIDA.VALOR_IPI, NOTA_SAIDA.PLACA_VEICULO,\n"
    "       DECODE(NOTA_SAIDA.TIPO_FRETE, 'C','1','2') TIPO_FRETE,\n"
    "       CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CLIENTE.ENDERECO ||' '|| CLIENTE.NUMERO ENDERECO_CLIENTE,\n"
    "       CLIENTE.BAIRRO BAIRRO_CLIENTE, CLIENTE.CIDADE CIDADE_CLIENTE, CLIENTE.TIPO_PESSOA,\n"
    "       DECODE(CLIENTE.UF,'EX','',CLIENTE.CGC) CGC_CLIENTE,\n"
    "       DECODE(CLIENTE.UF,'EX','',CLIENTE.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_CLIENTE,\n"
    "       DECODE(CLIENTE.UF,'EX','',CLIENTE.CEP) CEP_CLIENTE, DECODE(CLIENTE.UF,'EX','',CLIENTE.UF) UF_CLIENTE,\n"
    "       (CASE WHEN (TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN '' ELSE TRANSPORTADORA.RAZAO_SOCIAL END) "
    "RAZAO_SOCIAL_TRANSPORTADORA,\n"
    "       TRANSPORTADORA.ENDERECO ||' '|| TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA,\n"
    "       TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA, TRANSPORTADORA.UF UF_TRANSPORTADORA,\n"
    "       TRANSPORTADORA.CGC CGC_TRANSPORTADORA, TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,\n"
    "       MERIX_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,\n"
    "       MERIX_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,\n"
    "       MERIX_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,\n"
    "       MERIX_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS\n"
    "  FROM MERIX_MAT.NOTA_SAIDA, MERIX_FIN.CLIENTE, MERIX_VEN.TRANSPORTADORA, MERIX_VEN.CATEGORIA_PEDIDO,\n"
    "       MERIX_FIN.TIPO_CLIENTE\n"
    " WHERE TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA\n"
    "   AND CLIENTE.SEQUENCIAL_TIPO_CLIENTE = TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE (+)\n"
    "   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE\n"
    "   AND CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM MERIX.CLAUSULA_IN WHERE CHAVE = 0)";

// The items and, after them (no product code), the ICMS-group observations that apply.
std::string ConsultaItensSeqanto() {
    // Both halves of the UNION ALL must keep the same 13 columns in the same order. Oracle sorts
    // nulls last in ascending order, which is what puts the observations after the coded products.
    // ID_ITEM_SAIDA_PRODUTO is 0 on observation rows, and the printing tells the two kinds apart
    // by it, not by the product code, which an item may lack too.
    return " SELECT V.* FROM ( "
           "SELECT NULL OBSERVACAO, I.SEQUENCIAL_ITEM_NOTA_SERVICO ID_ITEM_SAIDA_PRODUTO, I.CODIGO_SITUACAO_TRIBUTARIA,\n"
           "       I.CODIGO_UNIDADE_MEDIDA, I.QUANTIDADE, I.VALOR_UNITARIO, I.DESCRICAO NOME_PRODUTO, I.ICMS ALIQUOTA_ICMS,\n"
           "       I.IPI ALIQUOTA_IPI, I.IPI_VALOR VALOR_IPI, I.VALOR_TOTAL VALOR_TOTAL_PRODUTO, C.CODIGO_CLASSIFICACAO,\n"
           "       I.CODIGO_PRODUTO\n"
           "  FROM MERIX_MAT.ITEM_NOTA_SERVICO I, MERIX_VEN.PRODUTO P, MERIX_FIS.CLASSIFICACAO_FISCAL C\n"
           " WHERE I.SEQUENCIAL_NOTA_SAIDA  = :sequencial_nota\n"
           "   AND I.CODIGO_PRODUTO = P.CODIGO_PRODUTO (+)\n"
           "   AND P.ID_CLASSIFICACAO_FISCAL = C.ID_CLASSIFICACAO_FISCAL (+)\n"
           "UNION ALL\n"
           "SELECT DISTINCT(ITEM_GRUPO_ICMS.OBSERVACAO) OBSERVACAO, 0 ID_ITEM_SAIDA_PRODUTO, NULL CODIGO_SITUACAO_TRIBUTARIA,\n"
           "       NULL CODIGO_UNIDADE_MEDIDA, 0 QUANTIDADE, 0 VALOR_UNITARIO, NULL NOME_PRODUTO, 0 ALIQUOTA_ICMS,\n"
           "       0 ALIQUOTA_IPI, 0 VALOR_IPI, 0 VALOR_TOTAL_PRODUTO, NULL CODIGO_CLASSIFICACAO, NULL CODIGO_PRODUTO\n" +
           FonteObservacoesGrupo() + ") V  ORDER BY V.CODIGO_PRODUTO ";
}

// The titles by their due date (the date itself: its text put 02/01 before 15/12).
constexpr const char* kTitulos =
    "SELECT V.NUMERO_TITULO, V.VALOR_PARCELA, V.VENCIMENTO FROM (\n"
    "SELECT T.NUMERO_TITULO, T.VALOR VALOR_PARCELA,\n"
    "       decode(C.impressao_vencimento_fat, 'O', TO_CHAR(T.DATA_VENCIMENTO_ORIGINAL), TO_CHAR(T.DATA_VENCIMENTO)) "
    "VENCIMENTO,\n"
    "       decode(C.impressao_vencimento_fat, 'O', T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO) DATA_VENCIMENTO\n"
    "  FROM MERIX.CONFIG_MERIX C, MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER R, MERIX_FIN.TITULO_RECEBER T\n"
    " WHERE R.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
    "   AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
    ") V ORDER BY V.DATA_VENCIMENTO";

// Fourteen rows counted from linhaInicial 20 are rows 20 to 33. The body notes start at row 36 and
// the totals at 42, so a larger value has to be checked against both.
constexpr int kCapacidade = 14;

// The number through its decimal text, its last six characters when longer.
std::string Numero(const NotaAvulsa& n) {
    // 1234567 prints as 234567, while 123456 or anything shorter prints whole.
    const std::string t = impressao::TextoNumero(n.numero);
    return t.size() > 6 ? t.substr(t.size() - 6) : t;
}

// Runs for the first sheet and again for each continued one. natureza is the width the operation's
// description is cut to: 25 characters on the first sheet, 30 on the others, which from column 2
// still ends before the code at column 47.
void Cabecalho(NotaAvulsa& n, int natureza) {
    print::TRDprint& rd = n.rd;
    rd.Imp(2, 90, "X");
    rd.Imp(3, 124, Numero(n));
    rd.Imp(7, 2, Copia(n.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, natureza));
    rd.Imp(7, 47, n.Texto("CODIGO_NATUREZA_OPERACAO"));
    rd.Imp(10, 2, n.Texto("RAZAO_SOCIAL_CLIENTE"));
    rd.Imp(10, 90, n.documento);
    rd.Imp(10, 125, n.Texto("DATA_EMISSAO"));
    rd.Imp(12, 2, n.Texto("ENDERECO_CLIENTE"));
    rd.Imp(12, 65, n.Texto("BAIRRO_CLIENTE"));
    rd.Imp(12, 104, n.Texto("CEP_CLIENTE"));
    // Ten characters keep the date and drop a time that may follow it.
    rd.Imp(12, 125, Copia(n.Texto("DATA_SAIDA"), 1, 10));
    rd.Imp(14, 2, n.Texto("CIDADE_CLIENTE"));
    rd.Imp(14, 84, n.Texto("UF_CLIENTE"));
    rd.Imp(14, 90, n.Texto("INSCRICAO_ESTADUAL_CLIENTE"));
    // This is the clock of the machine that prints, read when the heading is printed, so a
    // continued sheet can show a later time than the first.
    rd.Imp(14, 126, QTime::currentTime().toString("hh:mm:ss").toStdString());
}

// Belongs to sheets that continue: called from quebra before the page changes, it fills with stars
// the totals and carrier boxes whose real values ImprimeNota prints after the last item.
void AnulaQuadrosFolha(print::TRDprint& rd) {
    for (int linha : {42, 44})
        for (int coluna : {14, 40, 63, 93, 123}) rd.Imp(linha, coluna, "******");
    AnulaTransporte(rd, {.transportadora = {47, 6}, .tipoFrete = {}, .placa = {47, 87}, .cgc = {47, 114},
                         .endereco = {49, 6}, .cidade = {49, 65}, .uf = {49, 102}, .inscricao = {49, 114},
                         .volumes = {51, 6}, .especie = {51, 28}, .bruto = {51, 103}, .liquido = {51, 127}});
    // The freight type's box and the one beside the plate take three.
    rd.Imp(47, 82, "***");
    rd.Imp(47, 102, "***");
}

// The same cleaned text is measured by Linhas and sliced by ImprimeNota. Cleaning it in one place
// and not the other could change its length and make the counted lines differ from the printed
// ones.
std::string NomeProduto(db::Query& itens) {
    return U_MERIX::JuntaLinhas(Rotinas::RemoveAcentosSimbolos(itens.FieldByName("NOME_PRODUTO").AsString()));
}

// The lines an item-query row takes: a product its name's slices of 50 (four at most); an
// observation a blank line and one or two pieces.
int Linhas(db::Query& itens) {
    // Adding 49 before dividing rounds up: 50 characters give 99 / 50 = 1 line and 51 give 100 /
    // 50 = 2. An empty name gives 0 and is raised to 1, because the item's columns need a row
    // anyway; 230 characters give 5 and are held to 4.
    if (itens.FieldByName("ID_ITEM_SAIDA_PRODUTO").AsFloat() != 0)
        return std::clamp((Rotinas::Comprimento(NomeProduto(itens)) + 49) / 50, 1, 4);
    // The limit of 55 has to match the one that splits the observation in ImprimeNota, or the
    // count no longer fits what is printed.
    return Rotinas::Comprimento(itens.FieldByName("OBSERVACAO").AsString()) > 55 ? 3 : 2;
}

void ImprimeNota(NotaAvulsa& n) {
    print::TRDprint& rd = n.rd;
    Cabecalho(n, 25);

    db::Query titulos("Data_Base");
    AbrePorNota(titulos, kTitulos, "SEQUENCIAL_NOTA_SAIDA", n.Chave());
    int linha = 17;
    for (int k = 0; !titulos.Eof(); ++k, titulos.Next()) {
        // The row moves down before each even title but the first: titles 0 and 1 go on row 17, 2
        // and 3 on row 18, 4 and 5 on row 19. Item lines begin at row 20, so six titles fit above
        // them.
        if (k > 0 && k % 2 == 0) ++linha;
        const int c = k % 2 == 0 ? 0 : 1;
        rd.Imp(linha, c ? 70 : 2, titulos.FieldByName("NUMERO_TITULO").AsString());
        rd.Imp(linha, c ? 89 : 24, titulos.FieldByName("VENCIMENTO").AsString());
        rd.Imp(linha, c ? 108 : 44, AlinhaDireita(Formata("###,###,##0.00", titulos.FieldByName("VALOR_PARCELA")), 21));
    }
    titulos.Close();

    db::Query itens;
    AbrePorNota(itens, ConsultaItensSeqanto(), "sequencial_nota", n.Chave());
    FolhasOrcadas folhas(rd, {.capacidade = kCapacidade,
                              .linhaInicial = 20,
                              .aTransportar = {28, "A TRANSPORTAR....    ", "##,###,##0.00"},
                              .deTransporte = {10, "DE TRANSPORTE .....  ", "###,###,##0.00"},
                              .quebra = [&] {
                                  // The order matters: the stars and the foot number belong to the
                                  // sheet being closed, so they go before Novapagina, and the
                                  // heading after it.
                                  AnulaQuadrosFolha(rd);
                                  rd.Imp(63, 124, Numero(n));
                                  rd.Novapagina();
                                  Cabecalho(n, 30);
                              },
                              .testeDepois = true,
                              .linhaContinuacao = 19,
                              .saltoATransportar = 2});
    // The lines of the whole invoice are counted before the first one is requested, so the sheet
    // logic starts with the full amount. The query is then taken back to its first row for the
    // printing pass.
    folhas.contagem = 0;
    for (itens.First(); !itens.Eof(); itens.Next()) folhas.contagem += Linhas(itens);
    for (itens.First(); !itens.Eof(); itens.Next()) {
        if (itens.FieldByName("ID_ITEM_SAIDA_PRODUTO").AsFloat() != 0) {
            const int r = folhas.ProximaLinha();
            auto campo = [&](const char* nome) -> const db::Field& { return itens.FieldByName(nome); };
            rd.Imp(r, 1, AlinhaDireita(campo("CODIGO_PRODUTO").AsString(), 8));
            rd.Imp(r, 62, campo("CODIGO_CLASSIFICACAO").AsString());
            rd.Imp(r, 67, campo("CODIGO_SITUACAO_TRIBUTARIA").AsString());
            rd.Imp(r, 74, campo("CODIGO_UNIDADE_MEDIDA").AsString());
            rd.Imp(r, 84, AlinhaDireita(Formata(",0.00", campo("QUANTIDADE")), 6));
            rd.Imp(r, 95, AlinhaDireita(Formata("#,##0.00####", campo("VALOR_UNITARIO")), 12));
            rd.Imp(r, 115, AlinhaDireita(Formata("###,###,##0.00", campo("VALOR_TOTAL_PRODUTO")), 14));
            // The mask depends on whether the rate is null: an item without a rate goes out with
            // ##%, while a rate of zero uses 0%, which shows its digit.
            rd.Imp(r, 132, AlinhaDireita(Formata(campo("ALIQUOTA_ICMS").IsNull() ? "##%" : "0%", campo("ALIQUOTA_ICMS")), 5));
            // Added after the item's row has been handed out, so a sheet closed while getting that
            // row carries the earlier items' sum. The further name lines come later and find the
            // value already included, as it was printed beside the first line.
            folhas.total += campo("VALOR_TOTAL_PRODUTO").AsFloat();
            const std::string nome = NomeProduto(itens);
            rd.Imp(r, 10, Pedaco(nome, 1, 50));
            for (int k = 2; k <= Linhas(itens); ++k) rd.Imp(folhas.ProximaLinha(), 10, Pedaco(nome, k, 50));
            continue;
        }
        // An observation row: a blank line, then its pieces in comp17.
        const std::string observacao = itens.FieldByName("OBSERVACAO").AsString();
        folhas.ProximaLinha();
        // An observation of 120 characters prints 55 on the first line and 65 on the second. The
        // second piece takes at most 100, so text after character 155 is left out.
        if (Rotinas::Comprimento(observacao) > 55) {
            rd.ImpF(folhas.ProximaLinha(), 7, Copia(observacao, 1, 55), print::comp17);
            rd.ImpF(folhas.ProximaLinha(), 7, Copia(observacao, 56, 100), print::comp17);
        } else {
            rd.ImpF(folhas.ProximaLinha(), 7, observacao, print::comp17);
        }
    }
    folhas.Conclui();

    const std::string corpo = U_MERIX::JuntaLinhas(n.Texto("OBSERVACOES_CORPO"));
    // A further piece is tried when the text goes past the earlier ones: 200 characters pass 90
    // and 180 but not 270, giving rows 36, 37 and 38. Four pieces of 90 hold 360 characters, and
    // row 39 is the last used before the totals at 42.
    for (int k = 1; k <= 4 && (k == 1 || Rotinas::Comprimento(corpo) > (k - 1) * 90); ++k)
        if (!corpo.empty()) rd.Imp(35 + k, 7, Pedaco(corpo, k, 90));

    const char* m = "###,###,##0.00";
    rd.Imp(42, 10, AlinhaDireita(n.Formata(m, "BASE_ICMS"), 15));
    rd.Imp(42, 35, AlinhaDireita(n.Formata(m, "IMPOSTO_ICMS"), 15));
    rd.Imp(42, 72, "0,00");
    rd.Imp(42, 99, "0,00");
    rd.Imp(42, 114, AlinhaDireita(n.Formata(m, "TOTAL_PRODUTOS"), 21));
    rd.Imp(44, 10, AlinhaDireita(n.Formata(m, "FRETE"), 15));
    rd.Imp(44, 72, "0,00");
    rd.Imp(44, 91, AlinhaDireita(n.Formata(m, "VALOR_IPI"), 12));
    rd.Imp(44, 114, AlinhaDireita(n.Formata(m, "VALOR_TOTAL"), 21));
    rd.Imp(47, 2, n.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    rd.Imp(47, 81, n.Texto("TIPO_FRETE"));
    rd.Imp(47, 85, n.Texto("PLACA_VEICULO"));
    rd.Imp(47, 107, n.Texto("CGC_TRANSPORTADORA"));
    rd.Imp(49, 2, n.Texto("ENDERECO_TRANSPORTADORA"));
    rd.Imp(49, 64, n.Texto("CIDADE_TRANSPORTADORA"));
    rd.Imp(49, 101, n.Texto("UF_TRANSPORTADORA"));
    rd.Imp(49, 107, n.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    rd.Imp(51, 4, n.Texto("QUANTIDADE_VOLUMES"));
    rd.Imp(51, 21, n.Texto("ESPECIE_VOLUMES"));
    rd.Imp(51, 103, AlinhaDireita(n.Formata("#,##0.000", "PESO_BRUTO"), 9));
    rd.Imp(51, 126, AlinhaDireita(n.Formata("#,##0.000", "PESO_LIQUIDO"), 9));
    // The closing sheet gets its foot number here; the sheets before it got theirs in quebra, at
    // the same place.
    rd.Imp(63, 124, Numero(n));
}

}  // namespace

void ImprimeNotaAvulsaSeqanto(TF_Nota_Avulsa* janela, print::TRDprint* rd) {
    FormularioAvulso f;
    f.linhas = 66;
    f.colunas = 140;
    f.lpp = print::Seis;
    f.fonte = print::S17cpp;
    f.setup = false;
    f.consulta = kNotas;
    // Every sheet shows the invoice's own number; with the forms controlled by the installation the
    // series becomes 'U' (the number is still the invoice's: the count it once printed started at 0).
    const db::Value controla = U_MERIX::BuscaConfig("controla_formulario");
    // A setting that is null counts as controlled, just as any number other than 0 does. Only a
    // stored 0 keeps the series out of the update.
    const bool controlada = controla.isNull() || controla.asFloat() != 0;
    // The statement sets SITUACAO to 'I' and, when controlled, adds ", SERIE = 'U'" before the
    // WHERE. The leading comma travels with the optional part, so the text is valid SQL either
    // way.
    f.gravacaoPropria = std::string(" UPDATE MERIX_MAT.NOTA_SAIDA \n   SET SITUACAO = 'I' ") +
                        (controlada ? ",\n       SERIE = 'U' " : "") + "\n WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida ";
    f.regravaImpressas = true;
    f.imprime = ImprimeNota;
    ImprimeNotasAvulsas(*janela, *rd, f);
}
