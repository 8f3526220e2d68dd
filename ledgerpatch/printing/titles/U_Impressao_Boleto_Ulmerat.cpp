/*
 * Fills one Ulmerat slip per dataset row by handing ImprimeBoletos a lambda that only places text
 * by line and column; the shared run turns the pages, asks for the set-up and stores the slip
 * numbers.
 */
#include "ledgerpatch/printing/titles/U_Impressao_Boleto_Ulmerat.h"

#include "ledgerpatch/printing/titles/U_Imprime_Boletos_Comum.h"

void ImprimeBoletoUlmerat(db::Query*& Dados, print::TRDprint*& Impressora) {
    using namespace impressao::boleto;
    // The null page keeps the printer's own size and font. The unnamed double is the slip number:
    // this form does not print it, but the run still counts it and stores it.
    ImprimeBoletos(*Dados, *Impressora, nullptr, [](db::Query& d, print::TRDprint& rd, double) {
        auto C = [&](const char* nome) { return d.FieldByName(nome).AsString(); };
        rd.Imp(2, 2, C("CIDADE"));
        rd.Imp(2, 62, Data(d.FieldByName("DATA_VENCIMENTO")));
        rd.Imp(6, 2, Data(d.FieldByName("DATA_EMISSAO")));
        rd.Imp(6, 14, C("NUMERO_TITULO"));
        rd.Imp(6, 30, "DUPL.");
        rd.Imp(6, 39, "N");
        ImpDireita(rd, 7, 72, N2(d.FieldByName("VALOR").AsFloat()));
        // The daily late charge as the form has it: the value times the late-charge rate.
        rd.Imp(9, 36, Moeda(d.FieldByName("VALOR").AsFloat() * d.FieldByName("MORA").AsFloat()));
        rd.Imp(11, 2, "PROTESTAR APOS 03 DIAS DO VENCIMENTO");
        rd.Imp(12, 2, "NAO EFETUAR DEPOSITOS");
        rd.Imp(16, 9, C("NOME_CGC_CLIENTE"));
        rd.Imp(17, 9, C("ENDERECO") + " - " + C("BAIRRO"));
        rd.Imp(18, 9, C("CEP") + " - " + C("CIDADE"));
    });
}
