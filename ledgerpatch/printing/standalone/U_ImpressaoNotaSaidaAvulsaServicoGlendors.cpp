/*
 * Prints service invoices one after another: the entry function sets up the printer and walks the
 * window's invoice query, and for its current row Servico prints header, items, remarks and tax
 * line. A shared row counter drives the sheet breaks, as the item loop advances it and the header
 * routine acts once it passes the last item row. Each finished invoice goes to the job object with
 * the update of its e-invoice record, before the query moves on.
 */
#include "ledgerpatch/printing/standalone/U_ImpressaoNotaSaidaAvulsaServicoGlendors.h"

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Comum.h"
#include "platform/db/DisplayFormat.h"

using namespace avulsa;
using impressao::Formata;
using Rotinas::AlinhaDireita;
using Rotinas::AlinhaEsquerda;
using Rotinas::Copia;

namespace {

// Both ends are included, which gives 24 item rows a sheet.
constexpr int kPrimeiraLinha = 22, kUltimaLinha = 45;

// One instance serves the whole run; Imprime resets both counters for each invoice. It reads
// whatever row Q_NotaSaida stands on, so the caller must not move that query while an invoice
// prints.
struct Servico {
    TF_Nota_Avulsa& janela;
    print::TRDprint& rd;
    int linha = 0;
    bool iniciada = false;  // the invoice's first sheet is under way

    std::string Texto(const char* campo) const { return janela.Q_NotaSaida.FieldByName(campo).AsString(); }

    // A new sheet with the header once the item rows are used up (the first sheet of an invoice
    // without the page break).
    void ImprimeCabecalhoNota() {
        // Row 45 still takes a line; 46 opens a sheet and puts the counter back to 22.
        if (linha <= kUltimaLinha) return;
        // An invoice's first sheet needs no break here, because the entry loop has already made
        // the one between invoices; a second would leave a blank sheet.
        if (iniciada) rd.Novapagina();
        const std::string documento = DocumentoCliente(Texto("TIPO_PESSOA"), Texto("CNPJ_CLIENTE"));
        rd.Imp(13, 2, AlinhaEsquerda(Texto("DESCRICAO_NATUREZA_OPERACAO"), 30));
        rd.Imp(13, 42, Texto("CODIGO_NATUREZA_OPERACAO"));
        rd.Imp(13, 60, db::formatDateTime("dd/mm/yyyy", janela.Q_NotaSaida.FieldByName("DATA_EMISSAO").AsDateTime().days));
        rd.ImpF(13, 140, Texto("NOTA_SAIDA"), print::comp17);
        rd.Imp(16, 13, Texto("NOME_CLIENTE"));
        rd.Imp(17, 13, Texto("ENDERECO_CLIENTE"));
        rd.Imp(17, 100, Texto("CIDADE_CLIENTE"));
        rd.Imp(17, 150, Texto("UF_CLIENTE"));
        rd.Imp(18, 13, documento);
        rd.Imp(18, 75, Texto("INSCRICAO_ESTADUAL_CLIENTE"));
        linha = kPrimeiraLinha;
    }

    // The text's lines at column 2, one row each; the row stays on the last one.
    void ImprimeTextoLinhas(std::string texto) {
        // Dropping the line feeds leaves the carriage return as the only separator: "A\r\nB"
        // prints A on the current row and B on the next, where the counter stays.
        texto = U_MERIX::SubstituiTexto(Rotinas::RemoveAcentosSimbolos(texto), "\n", "");
        for (auto fim = texto.find('\r'); fim != std::string::npos; fim = texto.find('\r')) {
            rd.Imp(linha, 2, texto.substr(0, fim));
            texto = texto.substr(fim + 1);
            ++linha;
        }
        rd.Imp(linha, 2, texto);
    }

    void Itens() {
        db::Query& itens = janela.Q_Itens;
        itens.Close();
        // The key is bound while the query is closed, so that Open reads this invoice's items.
        itens.ParamByName("SEQUENCIAL_NOTA_SAIDA").AsVariant(janela.Q_NotaSaida.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsVariant());
        itens.Open();
        linha = kPrimeiraLinha;
        for (; !itens.Eof(); itens.Next()) {
            const std::string descricao =
                U_MERIX::JuntaLinhas(Rotinas::RemoveAcentosSimbolos(itens.FieldByName("DESCRICAO").AsString()));
            rd.Imp(linha, 1, AlinhaDireita(itens.FieldByName("CODIGO_PRODUTO").AsString(), 7));
            // A zero quantity leaves its column blank.
            if (itens.FieldByName("QUANTIDADE").AsFloat() != 0)
                rd.Imp(linha, 20, AlinhaDireita(Formata("00#.###", itens.FieldByName("QUANTIDADE")), 7));
            rd.Imp(linha, 31, AlinhaEsquerda(Pedaco(descricao, 1, 84), 84));
            // The description prints in pieces of 84 characters, four at most, so text past 336 is
            // not printed. With 200 characters, 200 > 84 and 200 > 168 hold but 200 > 252 does
            // not: three rows.
            for (int k = 2; k <= 4 && Rotinas::Comprimento(descricao) > (k - 1) * 84; ++k) {
                ++linha;
                // Checked for each piece, so a long description can continue on the next sheet.
                ImprimeCabecalhoNota();
                rd.Imp(linha, 31, Pedaco(descricao, k, 84));
            }
            // The amounts stand on the description's last row, as the counter has moved down with
            // it.
            rd.Imp(linha, 124, AlinhaDireita(Formata("###,###,##0.00", itens.FieldByName("VALOR_UNITARIO")), 10));
            rd.Imp(linha, 150, AlinhaDireita(Formata("###,###,##0.00", itens.FieldByName("VALOR_TOTAL")), 10));
            ++linha;
            ImprimeCabecalhoNota();
        }
        itens.Close();
    }

    void Imprime() {
        iniciada = false;
        // Any value above 45 would do: it makes the header routine print at once.
        linha = kUltimaLinha + 10;
        ImprimeCabecalhoNota();
        iniciada = true;
        Itens();
        // Itens leaves the counter at 45 or less, so the remarks start on row 47.
        linha = std::max(linha, 47);
        if (!janela.Q_NotaSaida.FieldByName("OBSERVACOES_CORPO").IsNull()) {
            const std::string corpo = Texto("OBSERVACOES_CORPO");
            ImprimeTextoLinhas(Rotinas::TiraEspacos(Copia(corpo, 1, 140)));
            // Up to three pieces of 140 characters: 300 characters give all three, and text past
            // 420 is dropped.
            for (int k = 2; k <= 3 && Rotinas::Comprimento(corpo) > (k - 1) * 140; ++k) {
                // Each piece on a row of its own (they overwrote the row the piece before ended on).
                ++linha;
                ImprimeTextoLinhas(Pedaco(corpo, k, 140));
            }
        }
        // Remarks of up to eight rows (47 to 54) leave the tax line on row 54; a ninth pushes it
        // to 55.
        linha = std::max(linha, 54);
        db::Query& iss = janela.Q_Tributacao;
        iss.Close();
        iss.ParamByName("SEQUENCIAL_NOTA_SAIDA").AsVariant(janela.Q_NotaSaida.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsVariant());
        iss.Open();
        // An invoice without a tax row prints zeros. Only the first row is read, and its values
        // are copied out before the query closes.
        const double base = iss.Eof() ? 0 : iss.FieldByName("BASE_CALCULO").AsFloat();
        const double aliquota = iss.Eof() ? 0 : iss.FieldByName("ALIQUOTA").AsFloat();
        const double imposto = iss.Eof() ? 0 : iss.FieldByName("IMPOSTO_DEBITADO").AsFloat();
        iss.Close();
        rd.Imp(linha, 30, AlinhaDireita(Formata("###,###,##0.00", base), 7));
        rd.Imp(linha, 48, AlinhaDireita(Formata("00#.###", aliquota), 7));
        rd.Imp(linha, 79, AlinhaDireita(Formata("###,###,##0.00", imposto), 10));
        rd.Imp(linha, 150, AlinhaDireita(Formata("###,###,##0.00", janela.Q_NotaSaida.FieldByName("VALOR_TOTAL")), 10));
    }
};

}  // namespace

void ImprimeNotaSaidaAvulsaServicoGlendors(TF_Nota_Avulsa* janela, print::TRDprint* rd) {
    rd->TamanhoQteLinhas = 64;
    rd->TamanhoQteColunas = 165;
    rd->TamanhoQteLPP = print::Oito;
    rd->FonteTamanhoPadrao = print::S20cpp;
    rd->UsaGerenciadorImpr = true;
    // The e-invoice record is marked only for the invoices whose pages reach a printer; a
    // cancelled set-up ends the run with nothing printed or marked.
    impressao::TrabalhoNotas trabalho(*rd);
    rd->Abrir();
    if (!rd->Setup()) {
        trabalho.Fecha();
        return;
    }
    db::Query& notas = janela->Q_NotaSaida;
    notas.Close();
    notas.Open();
    notas.First();
    Servico s{*janela, *rd};
    while (!notas.Eof()) {
        s.Imprime();
        // The update keeps its own copy of the key, so it does not depend on the query's row,
        // which moves on below.
        const db::Value chave = notas.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsVariant();
        trabalho.NotaConcluida({[chave] {
                                    db::Query q("Data_Base");
                                    q.SQL.setText(
                                        " UPDATE merix_nfe.nota_fiscal t"
                                        "    SET t.situacao = 'A' "
                                        "  WHERE t.id_nota_fiscal in (  SELECT s.id_nota_fiscal "
                                        "                                 FROM merix_mat.nota_saida s  "
                                        "                                WHERE s.sequencial_nota_saida = :sequencial_nota_saida ) ");
                                    q.ParamByName("sequencial_nota_saida").AsVariant(chave);
                                    q.ExecSQL();
                                },
                                notas.FieldByName("NOTA_SAIDA").AsFloat()});
        notas.Next();
        // Breaks fall only between invoices: three invoices make two, and no empty sheet follows
        // the last.
        if (!notas.Eof()) rd->Novapagina();
    }
    notas.Close();
    trabalho.Fecha();
}
