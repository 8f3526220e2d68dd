/*
 * Builds the printer text of a run's stand-alone invoices row by row, sends it as one raw block
 * and then marks the notes in the database. The entry function walks the selected notes, and for
 * each one ImprimeNota adds whole sheets to a single shared Texto, with Cabecalho opening each
 * sheet. The text holds no form feed, so the paper stays aligned only because a sheet adds exactly
 * 36 rows. A row added or dropped anywhere has to be made up in a blank run of the same sheet.
 */
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Hexilu.h"

#include <cmath>
#include <vector>

#include "framework/Rotinas.h"
#include "framework/Transacao.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/printing/U_Impressao_Duplicata_Comum.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Comum.h"
#include "platform/print/Output.h"

using impressao::Formata;
using Rotinas::Espacos;
using Rotinas::PreencheEsquerda;

namespace {

// A sheet is 16 heading rows, 14 item rows and 6 closing rows (3 for observations and total, 3
// blank), 36 in all.
constexpr int kLinhasFolha = 36;
constexpr int kLinhasCabecalho = 16;
constexpr int kLinhasItens = 14;  // the item area, lines 17 to 30
// Two rows fewer than the item area: an instalments' heading printed after row 11 brings the count
// to 13 with its first instalment, and the A TRANSPORTAR row then takes the fourteenth.
constexpr int kItensPorFolha = 12;

// Kept apart from the character that follows it: written as one literal, "\x1b0" would take the 0
// as another hex digit of the escape.
const std::string kEsc = "\x1b";

// The text followed by blanks up to the width, cut to exactly the width.
std::string PreencheDireita(const std::string& texto, int largura) {
    // The blanks go on before the cut, so there are always enough characters: "ABC" at width 5
    // gains two blanks, "ABCDEFG" becomes "ABCDE".
    return Rotinas::Copia(texto + Espacos(largura), 1, largura);
}

// The notes are those whose keys stand in MERIX.CLAUSULA_IN under CHAVE 0, so that list must be
// filled before printing. Carrier and customer type are outer joins: a note without a carrier
// still prints, with 'O PROPRIO'. SITUACAO is not filtered, so a note already marked 'I' can be
// printed again.
std::string ConsultaNotas() {
    return "SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.SITUACAO, NOTA_SAIDA.SERIE,\n"
           "       NOTA_SAIDA.CODIGO_EMPRESA, NOTA_SAIDA.DATA_EMISSAO, NOTA_SAIDA.VALOR_TOTAL,\n"
           "       NOTA_SAIDA.OBSERVACOES_CORPO OBSERVACAO_NOTA, CLIENTE.TIPO_PESSOA, CLIENTE.CGC CGC_CLIENTE,\n"
           "       CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CLIENTE.ENDERECO || ' ' || CLIENTE.NUMERO ENDERECO_CLIENTE,\n"
           "       CLIENTE.BAIRRO BAIRRO_CLIENTE, CLIENTE.CIDADE CIDADE_CLIENTE, CLIENTE.UF UF_CLIENTE,\n"
           "       CLIENTE.CEP CEP_CLIENTE, CLIENTE.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_CLIENTE,\n"
           "       TIPO_CLIENTE.DESCRICAO RAMO_ATIVIDADE,\n"
           "       (CASE WHEN (TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN 'O PROPRIO'\n"
           "             ELSE TRANSPORTADORA.RAZAO_SOCIAL END) RAZAO_SOCIAL_TRANSPORTADORA,\n"
           "       MERIX_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,\n"
           "       MERIX_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO\n"
           "  FROM MERIX_MAT.NOTA_SAIDA, MERIX_FIN.CLIENTE, MERIX_VEN.TRANSPORTADORA, MERIX_FIN.TIPO_CLIENTE\n"
           " WHERE CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE\n"
           "   AND TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA\n"
           "   AND TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE (+) = CLIENTE.SEQUENCIAL_TIPO_CLIENTE\n"
           "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM MERIX.CLAUSULA_IN WHERE CHAVE = 0)\n"
           "   AND NOTA_SAIDA.ORIGEM = 'M'";
}

// The note's items ('I'), its discounts ('D') and its instalments ('T', titles of equal due date
// and value once). An item without quantity or price has no discount rate (nothing is divided
// by zero).
std::string ConsultaItens() {
    // The three branches share eleven columns by position, and the meaning shifts with TIPO: for
    // 'D' VALOR_UNITARIO holds the percentage and VALOR_TOTAL the amount, for 'T' VALOR_UNITARIO
    // holds the instalment's value and DESCRICAO its due date. A column added to one branch must
    // be added to all three.
    return "SELECT 'I' TIPO, NS.DESCRICAO, NS.QUANTIDADE, NS.VALOR_UNITARIO, NS.VALOR_TOTAL, NS.INSS, NS.IRRF, NS.IPI,\n"
           "       NS.ICMS,\n"
           "       DECODE(NVL(NS.PERCENTUAL_DESCONTO, 0), 0,\n"
           "              DECODE(NVL(NS.QUANTIDADE, 0) * NVL(NS.VALOR_UNITARIO, 0), 0, 0,\n"
           "                     ROUND(NVL(NS.VALOR_DESCONTO, 0) * 100 / (NS.QUANTIDADE * NS.VALOR_UNITARIO), 2)),\n"
           "              NS.PERCENTUAL_DESCONTO) PERCENTUAL_DESCONTO,\n"
           "       (SELECT ROUND(SUM(DECODE(NVL(X.IPI_VALOR, 0), 0, X.VALOR_TOTAL * NVL(X.IPI, 0) / 100, X.IPI_VALOR)), 2)\n"
           "          FROM MERIX_MAT.ITEM_NOTA_SERVICO X WHERE X.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA) VALOR_IPI\n"
           "  FROM MERIX_MAT.ITEM_NOTA_SERVICO NS\n"
           " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
           "UNION ALL\n"
           "SELECT 'D' TIPO, DECODE(D.TIPO, 'PR', 'DESCONTO PROMOCIONAL', 'ES', '(#) DESCONTO ESPECIAL',\n"
           "                        'CO', 'DESCONTO CONCEDIDO', 'TR', 'DESCONTO PROMOCIONAL **', '') DESCRICAO,\n"
           "       0, D.PERCENTUAL, D.VALOR, 0, 0, 0, 0, 0, 0\n"
           "  FROM MERIX_MAT.NOTA_SAIDA_DESCONTO D\n"
           " WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
           "UNION ALL\n"
           "SELECT 'T' TIPO, NVL(TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY'), 'C/APRES') DESCRICAO, 0, NVL(T.VALOR, 0), 0,\n"
           "       0, 0, 0, 0, 0, 0\n"
           "  FROM MERIX_FIN.TITULO_RECEBER T, MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
           " WHERE R.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
           "   AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
           " GROUP BY T.DATA_VENCIMENTO, T.VALOR";
}

// The lines of the run's notes, and the write-back each note waits for.
struct Texto {
    // One entry is one row of paper; a line break inside an entry would push everything below it
    // down.
    std::vector<std::string> linhas;
    void Linha(const std::string& l) { linhas.push_back(l); }
    // A zero or negative count adds nothing.
    void PulaLinhas(int n) {
        for (int i = 0; i < n; ++i) linhas.emplace_back();
    }
};

// Adds exactly kLinhasCabecalho entries, and the row arithmetic in ImprimeNota relies on that
// count.
void Cabecalho(Texto& t, db::Query& n, double numero, const std::string& documento) {
    auto c = [&](const char* nome) { return n.FieldByName(nome).AsString(); };
    // The control codes stand on rows of their own and feed paper too, so they count among the 16.
    // ESC G and ESC H switch double strike on and off around the form number.
    t.Linha(kEsc + "0");
    t.Linha(kEsc + "2");
    t.Linha(kEsc + "G");
    t.Linha(kEsc + "\x12" + Espacos(69) + PreencheEsquerda(Formata("#######0", numero), 8));
    t.Linha(kEsc + "H");
    t.PulaLinhas(1);
    t.Linha(Espacos(60) + PreencheDireita(c("CODIGO_NATUREZA_OPERACAO"), 7));
    t.Linha(Espacos(60) + c("DATA_EMISSAO"));
    t.PulaLinhas(2);
    // In this row and the next two the right-hand field starts after 56 characters: 8+44+4,
    // 8+35+13 and 8+27+21. A changed width needs the opposite change in its gap.
    t.Linha(Espacos(8) + PreencheDireita(c("RAZAO_SOCIAL_CLIENTE"), 44) + Espacos(4) + c("CEP_CLIENTE"));
    t.Linha(Espacos(8) + PreencheDireita(c("ENDERECO_CLIENTE"), 35) + Espacos(13) + PreencheDireita(c("BAIRRO_CLIENTE"), 17));
    t.Linha(Espacos(8) + PreencheDireita(c("CIDADE_CLIENTE"), 27) + Espacos(21) + c("UF_CLIENTE"));
    t.Linha(Espacos(8) + PreencheDireita(documento, 23) + Espacos(24) +
            PreencheDireita(c("INSCRICAO_ESTADUAL_CLIENTE"), 16));
    t.PulaLinhas(2);
}

// One note's sheets: a sheet breaks once its item area holds 12 lines (the carried line and the
// instalments' heading among them), the amount carried being the items printed so far.
void ImprimeNota(Texto& t, db::Query& n, double numero) {
    // Worked out once per note, since each sheet's heading repeats it.
    const std::string documento =
        avulsa::DocumentoCliente(n.FieldByName("TIPO_PESSOA").AsString(), n.FieldByName("CGC_CLIENTE").AsString());
    db::Query itens;
    avulsa::AbrePorNota(itens, ConsultaItens(), "SEQ_NOTA", n.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsVariant());

    Cabecalho(t, n, numero, documento);
    int linhas = 0;      // item-area lines of the current sheet
    double soma = 0;     // the items' values so far
    bool transporte = false;
    bool titulo = true;  // the instalments' heading is still due
    for (; !itens.Eof(); itens.Next()) {
        auto f = [&](const char* nome) -> const db::Field& { return itens.FieldByName(nome); };
        // The carried line waits for the next row instead of being printed at the break, and it
        // takes one of the new sheet's rows.
        if (transporte && soma != 0) {
            t.Linha(Espacos(7) + "DE TRANSPORTE" + Espacos(40) + PreencheEsquerda(Formata("##,###,##0.00", soma), 12));
            transporte = false;
            ++linhas;
        }
        const std::string tipo = f("TIPO").AsString();
        if (tipo == "I") {
            // The amount starts after 60 characters (1+8+1+38+1+9+2) and is 10 wide, so it ends at
            // column 70, where a discount's amount ends too (2+40+16+12).
            t.Linha(" " + PreencheEsquerda(Formata("#,###,##0", f("QUANTIDADE")), 8) + " " +
                    PreencheDireita(U_MERIX::JuntaLinhas(f("DESCRICAO").AsString()), 38) + " " +
                    PreencheEsquerda(Formata("##,###,##0.0000", f("VALOR_UNITARIO")), 9) + "  " +
                    PreencheEsquerda(Formata("#,###,##0.00", f("VALOR_TOTAL")), 10));
            // Only items enter the carried amount; discounts and instalments are printed without
            // changing it.
            soma += f("VALOR_TOTAL").AsFloat();
        } else if (tipo == "D") {
            t.Linha("  " +
                    PreencheDireita(f("DESCRICAO").AsString() + " (" +
                                        PreencheEsquerda(Formata("##0.00%", f("VALOR_UNITARIO")), 7) + " )",
                                    40) +
                    Espacos(16) + PreencheEsquerda(Formata("##,###,##0.00", f("VALOR_TOTAL")), 12));
        } else {
            // The flag is cleared for the whole note, so instalments that run on to another sheet
            // get no second heading.
            if (titulo) {
                t.Linha(Espacos(12) + "VENCIMENTO(s):");
                ++linhas;
                titulo = false;
            }
            t.Linha(Espacos(13) + f("DESCRICAO").AsString() + "  -  " +
                    PreencheEsquerda(Formata("##,###,##0.00", f("VALOR_UNITARIO")), 12));
        }
        ++linhas;
        // Tested after the row is added, so the heading and its first instalment are never split
        // between two sheets.
        if (linhas >= kItensPorFolha) {
            transporte = true;
            t.Linha(kEsc + "\x12" + Espacos(5) + "A TRANSPORTAR" + Espacos(40) +
                    PreencheEsquerda(Formata("##,###,##0.00", soma), 12));
            // Fills the sheet to 36 rows, the 1 being the A TRANSPORTAR row: 12 rows used leave
            // 36-16-12-1 = 7 blanks, 13 leave 6.
            t.PulaLinhas(kLinhasFolha - kLinhasCabecalho - linhas - 1);
            Cabecalho(t, n, numero, documento);
            linhas = 0;
        }
    }
    t.PulaLinhas(kLinhasItens - linhas);

    const std::string obs = U_MERIX::JuntaLinhas(n.FieldByName("OBSERVACAO_NOTA").AsString());
    const std::string total = PreencheEsquerda(Formata("#,###,##0.00", n.FieldByName("VALOR_TOTAL")), 12);
    if (!obs.empty()) {
        // The observations take three rows of 55 characters, from positions 1, 56 and 111, with
        // the total at the end of the third. Without observations two blank rows replace the first
        // two, so both branches add three rows.
        t.Linha(" " + Rotinas::Copia(obs, 1, 55));
        t.Linha(" " + PreencheDireita(Rotinas::Copia(obs, 56, 55), 55));
        t.Linha(" " + PreencheDireita(Rotinas::Copia(obs, 111, 55), 55) + " " + total);
    } else {
        t.PulaLinhas(2);
        t.Linha(Espacos(58) + total);
    }
    // 36-16-14-3 = 3 blank rows, which put the next note's heading at the top of a new sheet.
    t.PulaLinhas(kLinhasFolha - kLinhasCabecalho - kLinhasItens - 3);
}

}  // namespace

// Collects the text and keys of all notes first, then sends, then writes back in one transaction.
void ImprimeNotaAvulsaHexilu(TF_Nota_Avulsa* janela, print::TRDprint* rd) {
    (void)janela;
    db::Query notas("Data_Base");
    notas.SQL.setText(ConsultaNotas());
    notas.Open();
    // A missing setting counts as off, the same as zero.
    db::Value controla = U_MERIX::BuscaConfig("controla_formulario");
    const bool controlada = !controla.isNull() && controla.asFloat() != 0;

    Texto texto;
    struct Nota {
        db::Value chave;
        double numero;
    };
    // Keeps what the updates need, because the query is closed before the send and its fields can
    // no longer be read then.
    std::vector<Nota> gravar;
    for (; !notas.Eof(); notas.Next()) {
        // The note's own number in either mode: the form prints it and the write-back keeps it.
        const double numero = notas.FieldByName("NOTA_SAIDA").AsFloat();
        ImprimeNota(texto, notas, numero);
        gravar.push_back({notas.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsVariant(), numero});
    }
    notas.Close();

    std::string bytes;
    // The conversion comes before the line ends are added, at one byte per character as the
    // printer's raw text needs.
    for (const std::string& l : texto.linhas) bytes += print::ToWindows1252(l) + "\r\n";
    // The notes are marked printed only once the printer has them; a failed send marks nothing.
    impressao::duplicata::EnviaBruto(*rd, bytes, "notas", "As notas");
    if (gravar.empty()) return;
    db::Query grava("Data_Base");
    fw::EmTransacao(grava.database(), [&] {
        // The statement is set once and run for each note with new parameters; only the controlled
        // form also writes series and number.
        grava.SQL.setText(controlada ? "UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'I', SERIE = 'U', NOTA_SAIDA = :nota "
                                       "WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"
                                     : "UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida");
        for (const Nota& n : gravar) {
            grava.ParamByName("sequencial_nota_saida").AsVariant(n.chave);
            // The parameter "nota" exists only in the controlled statement, so it is bound only
            // there.
            if (controlada) grava.ParamByName("nota").AsFloat(n.numero);
            grava.ExecSQL();
        }
    });
}
