/*
 * Lays out the Banco do Brasil slip for ImprimeBoletos, with a page size of its own; the callback
 * fills one page from the current row and the slip number it is given.
 */
#include "ledgerpatch/printing/titles/U_Imprime_Boletos_Nota_Saida_Banco_do_Brasil.h"

#include "ledgerpatch/printing/titles/U_Imprime_Boletos_Comum.h"

void ImprimeBoletosNotaSaidaBancoDoBrasil(db::Query*& Dados, print::TRDprint*& Impressora) {
    using namespace impressao::boleto;
    // 24 lines by 82 columns. The false leaves the printer's line spacing as it was, while passing
    // any page at all also makes 12 cpi the standard font.
    static const Pagina pagina{24, 82, false};
    ImprimeBoletos(*Dados, *Impressora, &pagina, [](db::Query& d, print::TRDprint& rd, double numero) {
        auto C = [&](const char* nome) { return d.FieldByName(nome).AsString(); };
        rd.ImpF(2, 67, Data(d.FieldByName("DATA_VENCIMENTO")), kNegrito12);
        rd.Imp(5, 2, Data(d.FieldByName("DATA_EMISSAO")));
        rd.Imp(5, 14, C("NUMERO_TITULO"));
        rd.Imp(5, 38, "DM");
        rd.Imp(5, 47, "N");
        rd.Imp(5, 51, Data(d.FieldByName("DATA_EMISSAO")));
        // The amount ends at column 80, whatever its length.
        ImpDireita(rd, 6, 81, N2(d.FieldByName("VALOR").AsFloat()));
        // Shown without decimals and with thousands separators; the same number is later stored on
        // the title.
        rd.Imp(8, 2, N0(numero));
        rd.Imp(9, 2, "Permanencia por dia: " + Moeda(d.FieldByName("MORA_DIARIA").AsFloat()));
        rd.Imp(10, 2, "Apos o vencimento pagar somente no Banco do Brasil.");
        rd.Imp(11, 2, "CNPJ cedente : " + C("CNPJ"));
        rd.Imp(12, 2, "PROTESTAR 05 DIAS APÓS O VENCIMENTO");
        rd.Imp(15, 6, C("NOME_CGC_CLIENTE"));
        rd.Imp(16, 6, C("ENDERECO") + " - " + C("BAIRRO"));
        rd.Imp(17, 6, C("CEP") + " - " + C("CIDADE"));
        ImpDireita(rd, 17, 81, C("CODIGO_CLIENTE_REPRESENTANTE"));
    });
}
