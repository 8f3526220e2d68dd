/*
 * Runs a batch of bank slips as a single print job and records the slip numbers afterwards.
 * ImprimeBoletos walks the dataset, lets the form's callback compose each page and collects title
 * and number pairs in memory. GravaNumeros stores those pairs only after the job has been
 * confirmed, closed and reported as printed. The remaining functions are formatting helpers for
 * the forms' callbacks.
 */
#include "ledgerpatch/printing/titles/U_Imprime_Boletos_Comum.h"

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/Rotinas.h"
#include "framework/Transacao.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Comum.h"
#include "platform/db/DisplayFormat.h"

namespace impressao::boleto {

namespace {

// One statement is rebound for each title inside one transaction, so either all the numbers are
// stored or none. An empty list returns before a transaction is begun.
void GravaNumeros(const std::vector<std::pair<db::Value, double>>& numeros) {
    if (numeros.empty()) return;
    db::Query grava("data_base");
    fw::EmTransacao(grava.database(), [&] {
        grava.SQL.Add("update MERIX_FIN.TITULO_RECEBER");
        grava.SQL.Add("set NUMERO_TITULO_BANCO = :numero_titulo_banco, SITUACAO = 'I'");
        grava.SQL.Add("where SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber");
        for (const auto& [titulo, numero] : numeros) {
            grava.ParamByName("numero_titulo_banco").AsFloat(numero);
            grava.ParamByName("sequencial_titulo_receber").AsVariant(titulo);
            grava.ExecSQL();
        }
    });
}

}  // namespace

void ImprimeBoletos(db::Query& dados, print::TRDprint& rd, const Pagina* pagina, const Linhas& linhas) {
    if (!dados.Active()) dados.Open();
    // The first number is read from the dataset itself, and only when there is a row to read. An
    // empty dataset leaves the list empty, so nothing is written.
    double numero = dados.Eof() ? 0 : dados.FieldByName("numero_primeiro_boleto").AsFloat();
    dados.First();
    // The page size and font are set before Abrir opens the job.
    if (pagina) {
        rd.TamanhoQteLinhas = pagina->linhas;
        rd.TamanhoQteColunas = pagina->colunas;
        if (pagina->oitoPorPolegada) rd.TamanhoQteLPP = print::Oito;
        rd.FonteTamanhoPadrao = print::S12cpp;
    }
    rd.Abrir();
    // Left by an error: the slips composed so far are not sent, and nothing was written.
    struct Abandono {
        print::TRDprint& rd;
        bool ativo = true;
        ~Abandono() {
            if (!ativo) return;
            // This destructor also runs while an exception is unwinding the stack, where a second
            // one escaping would end the program. The original error must reach the caller.
            try {
                rd.Abandona();
            } catch (...) {
            }
        }
    } abandono{rd};
    std::vector<std::pair<db::Value, double>> numeros;
    while (!dados.Eof()) {
        if (dados.FieldByName("VALOR").IsNull())
            throw std::runtime_error("O título " + dados.FieldByName("NUMERO_TITULO").AsString() +
                                     " é corrigido por um índice sem valor na data base: nenhum boleto foi impresso.");
        linhas(dados, rd, numero);
        // Taken before Next moves the row. A first number of 100 and three rows give 100, 101 and
        // 102.
        numeros.emplace_back(dados.FieldByName("sequencial_titulo_receber").AsVariant(), numero);
        dados.Next();
        numero += 1;
        // Only between rows, so no blank page follows the last slip.
        if (!dados.Eof()) rd.Novapagina();
    }
    const bool confirmado = rd.Setup();
    // Every page is composed by now, so the job is closed in the normal way instead of being
    // abandoned.
    abandono.ativo = false;
    rd.Fechar();
    // The numbers are the bank's once the slips are on their way to the printer.
    if (confirmado && rd.Impresso() && !rd.SaidaFalhou()) GravaNumeros(numeros);
}

std::string N2(double valor) { return Formata("#,##0.00", valor); }
std::string N0(double valor) { return Formata("#,##0", valor); }
std::string Moeda(double valor) { return "R$ " + Formata("#,##0.00", valor); }

std::string Data(const db::Field& campo) {
    if (campo.IsNull()) return {};
    return db::formatDateTime("dd/mm/yyyy", campo.AsDateTime().days);
}

void ImpDireita(print::TRDprint& rd, int linha, int coluna, const std::string& texto) {
    // An eight-character amount with coluna 72 starts at column 64 and ends at 71.
    rd.Imp(linha, coluna - Rotinas::Comprimento(texto), texto, print::clNone);
}

std::string NotaDoTitulo(db::Query& dados) {
    const db::Value cooperativa = U_MERIX::BuscaConfig("CODIGO_COOPERATIVA");
    if (cooperativa.isNull() || cooperativa.asFloat() <= 0) return {};
    db::Query observacao("Data_Base");
    observacao.SQL.Add("select Observacao2 from MERIX_FIN.TITULO_RECEBER_OBSERVACAO");
    observacao.SQL.Add(" where sequencial_titulo_receber = :seq");
    observacao.SQL.Add(" order by id_titulo_receber_observacao");
    // The key is read as a floating-point number and rounded to the nearest integer before
    // binding.
    observacao.ParamByName("seq").AsInteger(std::llround(dados.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat()));
    observacao.Open();
    std::string nota;
    for (; !observacao.Eof(); observacao.Next())
        nota += (nota.empty() ? "Nota Fiscal: " : "/") + observacao.FieldByName("Observacao2").AsString();
    return nota;
}

}  // namespace impressao::boleto
