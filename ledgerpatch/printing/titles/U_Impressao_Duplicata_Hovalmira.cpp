/*
 * Builds one selection out of two halves and prints it as raw text blocks. The first half gives
 * the real titles of each invoice, the second makes up instalments for invoices whose order has no
 * linked title at all. Both halves return the same columns in the same order, so the block-filling
 * lambda handles their rows alike. Positions on the form come from counted blanks, not from
 * printer coordinates.
 */
#include "ledgerpatch/printing/titles/U_Impressao_Duplicata_Hovalmira.h"

#include "framework/Rotinas.h"
#include "ledgerpatch/printing/U_Impressao_Duplicata_Comum.h"

namespace {

// The titles of the selected invoices, and for an invoice whose order has no titles one duplicate
// per instalment of the order's payment condition (the invoice's total each, as the form has it).
void AbreTitulosENotas(TF_Nota_Faturada& w) {
    // Never opened: it serves only to assemble the text, which is then copied into the window's
    // query.
    db::Query selecao("Data_base");
    selecao.SQL.Add("SELECT * FROM (");
    selecao.SQL.Add("SELECT NF.SEQUENCIAL_NOTA_SAIDA, T.SEQUENCIAL_TITULO_RECEBER, NF.DATA_EMISSAO, T.NUMERO_TITULO,");
    selecao.SQL.Add("       DECODE(E.IMPRESSAO_VENCIMENTO_FAT, 'O', T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO) DATA_VENCIMENTO,");
    selecao.SQL.Add("       T.VALOR, NF.NOTA_SAIDA, C.RAZAO_SOCIAL,");
    selecao.SQL.Add("       EN.ENDERECO || DECODE(EN.NUMERO, NULL, NULL, ', ' || EN.NUMERO) ENDERECO, EN.CEP, EN.CGC_CPF CGC,");
    selecao.SQL.Add("       EN.INSCRICAO_ESTADUAL, NVL(CI.DESCRICAO, EN.CIDADE) DESCRICAO, NVL(CI.UF, EN.UF) UF, EN.BAIRRO,");
    selecao.SQL.Add("       'titulo' TIPO");
    selecao.SQL.Add("  FROM MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER R, MERIX_FIN.TITULO_RECEBER T, MERIX_MAT.NOTA_SAIDA NF,");
    selecao.SQL.Add("       MERIX_FIN.CLIENTE C, MERIX_VEN.ENTIDADE EN, MERIX_FIN.CIDADE CI, MERIX_FIN.ESPECIE_COBRANCA E");
    selecao.SQL.Add(" WHERE R.SEQUENCIAL_PEDIDO = NF.SEQUENCIAL_PEDIDO");
    // A link without an invoice number counts for every invoice of the order; a link with one
    // counts for that invoice alone.
    selecao.SQL.Add("   AND (R.SEQUENCIAL_NOTA_SAIDA IS NULL OR R.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA)");
    selecao.SQL.Add("   AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER");
    // Titles of other charging kinds are left out of this half.
    selecao.SQL.Add("   AND E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA AND E.TIPO = 'CA'");
    selecao.SQL.Add("   AND C.CODIGO_CLIENTE = NF.CODIGO_CLIENTE AND EN.ID_ENTIDADE = C.ID_ENTIDADE");
    selecao.SQL.Add("   AND CI.CODIGO(+) = EN.CODIGO_CIDADE");
    selecao.SQL.Add("UNION ALL");
    // An invoice of 10 March with instalments at 30 and 60 days gives two rows, due on 9 April and
    // 9 May. The 0 stands where a title's key would be, and the invoice number serves as the title
    // number.
    selecao.SQL.Add("SELECT NF.SEQUENCIAL_NOTA_SAIDA, 0, NF.DATA_EMISSAO, TO_CHAR(NF.NOTA_SAIDA), NF.DATA_EMISSAO + PC.DIAS,");
    selecao.SQL.Add("       NF.VALOR_TOTAL, NF.NOTA_SAIDA, C.RAZAO_SOCIAL,");
    selecao.SQL.Add("       EN.ENDERECO || DECODE(EN.NUMERO, NULL, NULL, ', ' || EN.NUMERO), EN.CEP, EN.CGC_CPF,");
    selecao.SQL.Add("       EN.INSCRICAO_ESTADUAL, NVL(CI.DESCRICAO, EN.CIDADE), NVL(CI.UF, EN.UF), EN.BAIRRO,");
    selecao.SQL.Add("       'nota_fiscal'");
    selecao.SQL.Add("  FROM MERIX_MAT.NOTA_SAIDA NF, MERIX_VEN.PEDIDO PE, MERIX_VEN.PARCELA_CONDICAO PC,");
    selecao.SQL.Add("       MERIX_FIN.CLIENTE C, MERIX_VEN.ENTIDADE EN, MERIX_FIN.CIDADE CI");
    selecao.SQL.Add(" WHERE PE.SEQUENCIAL_PEDIDO = NF.SEQUENCIAL_PEDIDO");
    selecao.SQL.Add("   AND PC.CODIGO_CONDICAO_PAGAMENTO = PE.CODIGO_CONDICAO_PAGAMENTO");
    // Looks for any link of the order, whatever the charging kind. An order whose titles are all
    // of a kind other than 'CA' therefore prints nothing from either half.
    selecao.SQL.Add("   AND NOT EXISTS (SELECT 1 FROM MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER R");
    selecao.SQL.Add("                    WHERE R.SEQUENCIAL_PEDIDO = NF.SEQUENCIAL_PEDIDO)");
    selecao.SQL.Add("   AND C.CODIGO_CLIENTE = NF.CODIGO_CLIENTE AND EN.ID_ENTIDADE = C.ID_ENTIDADE");
    selecao.SQL.Add("   AND CI.CODIGO(+) = EN.CODIGO_CIDADE");
    // Placed outside the union so that one filter on key 0 covers both halves. The column names
    // used here and in the ordering are those of the first half.
    selecao.SQL.Add(") WHERE SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM MERIX.CLAUSULA_IN WHERE CHAVE = 0)");
    selecao.SQL.Add(" ORDER BY NOTA_SAIDA, DATA_VENCIMENTO, NUMERO_TITULO");
    db::Query& q = w.Q_Impressao_Duplicata;
    q.Close();
    q.SQL.Clear();
    q.SQL.setText(selecao.SQL.Text());
    q.Open();
}

}  // namespace

void ImprimeDuplicataHovalmira(TF_Nota_Faturada*& Janela) {
    using namespace impressao::duplicata;
    using Rotinas::Espacos;
    TF_Nota_Faturada& w = *Janela;
    AbreTitulosENotas(w);
    // The closing false differs from the Ulmerat form's true: here rows may carry 0 instead of a
    // title's key, so there is not always a title to mark.
    ImprimeBlocos(w, w.Q_Impressao_Duplicata, [&w](db::Query& q, Bloco& b) {
        auto C = [&](const char* nome) { return q.FieldByName(nome).AsString(); };
        b[7] = Espacos(98) + Data(q.FieldByName("data_emissao"));
        b[11] = LinhaValores(q, 35, 13);
        b[16] = Espacos(39) + C("razao_social");
        // Trimmed and then padded to 66, so for any address up to that length the district starts
        // after 39 + 66 + 10 = 115 characters.
        b[17] = Espacos(39) + Rotinas::PreencheDireita(Rotinas::TiraEspacos(C("endereco")), 66) + Espacos(10) +
                C("bairro");
        // The same padding puts the state after 39 + 62 + 3 = 104 characters.
        b[18] = Espacos(39) + Rotinas::PreencheDireita(Rotinas::TiraEspacos(C("descricao")), 62) + Espacos(3) + C("uf") +
                Espacos(8) + C("cep");
        b[19] = Espacos(39) + C("descricao") + " - " + C("uf");
        // Not padded: the state registration shifts with the length of the tax number. After 18
        // characters it starts at 39 + 18 + 44 = 101, after 14 at 97.
        b[20] = Espacos(39) + C("cgc") + Espacos(44) + C("inscricao_estadual");
        const auto extenso = ExtensoNoventa(w, q.FieldByName("valor").AsFloat());
        for (int k = 0; k < 3; ++k) b[22 + k] = Espacos(39) + extenso[std::size_t(k)];
    }, false);
}
