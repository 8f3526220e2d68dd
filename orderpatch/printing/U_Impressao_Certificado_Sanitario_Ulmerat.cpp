/*
 * Prints the certificate row by row from the window's item query, without a layout table. Items,
 * asterisks and observation pieces share one row counter and make the same page check before they
 * print, and each page ends with ImprimeDadosCertificadoUlmerat. Running totals are copied into
 * the window after each item, so they are there before that block is printed.
 */
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Ulmerat.h"

#include "framework/Rotinas.h"
#include "framework/certificados/Certificado.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

constexpr int kPrimeiraLinha = 12;
constexpr int kLinhasPorPagina = 10;
// The observation's pieces: 126 characters each, three at most.
constexpr int kPeca = 126;
constexpr int kPecas = 3;

}  // namespace

void ImprimeCertificadoSanitarioUlmerat(TF_CertificadoInspecao*& janela) {
    // Under the "METODO_C" billing every item column moves 10 to the left (the data block does not).
    const int S = certificados::CalculoMetodoC() ? -10 : 0;
    int linha = kPrimeiraLinha;
    int ultimaLinha = kPrimeiraLinha;
    int impressos = 0;
    double quantidade = 0, peso = 0;
    db::Query& itens = janela->Q_Relatorio;
    itens.First();
    const std::string consignatario = itens.FieldByName("CONSIGNATARIO").AsString();
    const std::string destino = itens.FieldByName("DESTINO").AsString();
    const char tipo = certificados::TipoDocumento(*janela);
    // An empty statement stamps nothing but still gets its data block at the end.
    if (!itens.IsEmpty()) certificados::MarcaLotesDocumento(tipo, janela->NumeroDocumento, "6111");

    auto imprime = [&](int l, int c, const std::string& texto, print::TFonte f = print::comp17) {
        janela->RDprint1.ImpF(l, c, texto, f, print::clNone);
    };
    // Turns the page only when a further row is waiting: ten items leave the counter at row 22,
    // and the eleventh closes the form, puts CONTINUA... on row 21 and starts again on row 12 with
    // totals at zero.
    auto continuacao = [&] {
        if (linha - kPrimeiraLinha != kLinhasPorPagina) return;
        ImprimeDadosCertificadoUlmerat(*janela);
        imprime(ultimaLinha, S + 140, "CONTINUA...");
        linha = kPrimeiraLinha;
        janela->RDprint1.Novapagina();
        quantidade = 0;
        peso = 0;
    };

    while (!itens.Eof()) {
        continuacao();
        imprime(linha, S + 20, itens.FieldByName("DESCRICAO").AsString());
        imprime(linha, S + 98, certificados::Numero(itens.FieldByName("PESO").AsFloat(), ",0.000", 15));
        imprime(linha, S + 117, certificados::Numero(itens.FieldByName("QUANTIDADE").AsFloat(), ",0.00", 12));
        imprime(linha, S + 137, itens.FieldByName("NATUREZA_VOLUME").AsString());
        quantidade += itens.FieldByName("QUANTIDADE").AsFloat();
        peso += itens.FieldByName("PESO").AsFloat();
        itens.Next();
        ultimaLinha = linha;
        ++linha;
        ++impressos;
        TF_CertificadoInspecao& j = *janela;
        j.UltimoConsignatario = consignatario;
        j.UltimoDestino = destino;
        j.QuantidadeTotal = quantidade;
        j.PesoTotal = peso;
        VerificaConsignatarioDestino(j);
    }
    // Counts the whole print, not the page: 9 items leave the mark out, 10 put it on row 21.
    if (impressos > 9) imprime(ultimaLinha, S + 140, "FINALIZADO   ");

    // Ten items without a memo get no asterisks, as the form is full; with a memo the page turns
    // first, and a still empty page gets none either.
    if (!janela->LinhasMemo1().empty() || linha - kPrimeiraLinha < kLinhasPorPagina) {
        continuacao();
        if (linha != kPrimeiraLinha) {
            imprime(linha, S + 15, Rotinas::RepeteCaracter("*", 89), print::normal);
            ++linha;
        }
    }

    // The pieces follow each other without a gap: the third starts at character 253.
    const std::string memo = janela->Memo1->Text();
    const int L = certificados::Tamanho(Rotinas::TiraEspacos(memo));
    // A piece needs text past its start: 200 characters give two pieces, 300 give three, a single
    // character none.
    for (int p = 0; p < kPecas && L > (p == 0 ? 1 : p * kPeca); ++p) {
        continuacao();
        const std::string peca = certificados::Inicio(certificados::Resto(memo, p * kPeca), kPeca);
        imprime(linha, S + 15, SubstituiQuebraLinha(Rotinas::TiraEspacos(peca)));
        ++linha;
    }
    ImprimeDadosCertificadoUlmerat(*janela);
}
