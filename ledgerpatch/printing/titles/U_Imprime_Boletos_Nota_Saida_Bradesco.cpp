/*
 * Prints bank slips by handing the shared ImprimeBoletos a page size and a callback that places
 * the current record's fields at fixed rows and columns, reading the dataset but never moving it.
 */
#include "ledgerpatch/printing/titles/U_Imprime_Boletos_Nota_Saida_Bradesco.h"

#include "ledgerpatch/printing/titles/U_Imprime_Boletos_Comum.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Comum.h"

void ImprimeBoletosNotaSaidaBradesco(db::Query*& Dados, print::TRDprint*& Impressora) {
    using namespace impressao::boleto;
    // Passed by address, so it is static and stays valid after this function returns.
    static const Pagina pagina{24, 82, false};
    ImprimeBoletos(*Dados, *Impressora, &pagina, [](db::Query& d, print::TRDprint& rd, double numero) {
        auto C = [&](const char* nome) { return d.FieldByName(nome).AsString(); };
        auto F = [&](const char* nome) { return d.FieldByName(nome).AsFloat(); };
        rd.ImpF(1, 68, Data(d.FieldByName("DATA_VENCIMENTO")), kNegrito12);
        rd.Imp(2, 1, C("CIDADE"));
        rd.Imp(5, 1, Data(d.FieldByName("DATA_EMISSAO")));
        rd.Imp(5, 13, C("NUMERO_TITULO"));
        rd.Imp(5, 43, Data(d.FieldByName("DATA_EMISSAO")));
        // The column given is the right edge, so amounts of different lengths line up at their
        // last digit.
        ImpDireita(rd, 6, 78, N2(F("VALOR")));
        rd.Imp(8, 1, Moeda(F("VALOR_DESCONTO")));
        rd.Imp(8, 23, Data(d.FieldByName("DATA_DESCONTO")));
        rd.Imp(8, 35, Moeda(F("MORA_DIARIA")));
        rd.Imp(10, 1, N0(numero));
        rd.Imp(11, 1, "CNPJ cedente: " + C("CNPJ"));
        rd.Imp(12, 1, "PROTESTAR 05 DIAS APÓS O VENCIMENTO");
        // The fee the charging kind adds to a slip below its minimum value.
        if (F("VALOR_MINIMO_BOLETO") > F("VALOR"))
            rd.Imp(13, 1, "Taxa Adicional: " + impressao::Formata("###,##0.00", F("TAXA_ADICIONAL")));
        // Row 13 stays blank unless the value is strictly below the minimum: for a value of 3000,
        // a minimum of 3000 prints no fee and 3000.01 does. The rows from here on keep their place
        // either way.
        rd.Imp(14, 1, C("observacao_especie"));
        rd.Imp(15, 5, C("RAZAO_SOCIAL") + " - " + C("CNPJ_CLIENTE"));
        rd.Imp(16, 5, C("ENDERECO") + " - " + C("BAIRRO"));
        rd.Imp(17, 5, C("CEP") + " - " + C("CIDADE") + " - " + C("UF"));
        ImpDireita(rd, 17, 78, C("CODIGO_CLIENTE") + "/" + C("CODIGO_REPRESENTANTE"));
    });
}
