/*
 * Lays out each slip through a callback run by the shared ImprimeBoletos, with the late-payment
 * terms, the title's invoice note split over two rows, and the client's name and address at fixed
 * positions.
 */
#include "ledgerpatch/printing/titles/U_Imprime_Boletos_Nota_Saida_Credinosp.h"

#include "framework/Rotinas.h"
#include "ledgerpatch/printing/titles/U_Imprime_Boletos_Comum.h"

void ImprimeBoletosNotaSaidaCredinosp(db::Query*& Dados, print::TRDprint*& Impressora) {
    using namespace impressao::boleto;
    // At 8 lines per inch, 32 rows make a form four inches high.
    static const Pagina pagina{32, 82, true};
    ImprimeBoletos(*Dados, *Impressora, &pagina, [](db::Query& d, print::TRDprint& rd, double) {
        auto C = [&](const char* nome) { return d.FieldByName(nome).AsString(); };
        rd.ImpF(3, 62, Data(d.FieldByName("DATA_VENCIMENTO")), kNegrito12);
        rd.Imp(7, 1, Data(d.FieldByName("DATA_EMISSAO")));
        rd.Imp(7, 13, C("NUMERO_TITULO"));
        rd.ImpF(7, 44, Data(d.FieldByName("DATA_EMISSAO")), print::comp17);
        ImpDireita(rd, 9, 70, N2(d.FieldByName("VALOR").AsFloat()));
        rd.ImpF(12, 1, "APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA", print::comp12);
        rd.ImpF(13, 1, "DE 5% AO MES", print::comp12);
        const std::string nota = NotaDoTitulo(d);
        rd.ImpF(15, 1, Rotinas::Copia(nota, 1, 55), print::comp20);
        // The last argument is a length, not an end position: this row takes characters 56 to 166,
        // and the rest of a longer note is dropped.
        rd.ImpF(16, 1, Rotinas::Copia(nota, 56, 111), print::comp20);
        rd.ImpF(21, 3, C("RAZAO_SOCIAL") + " - " + C("CNPJ_CLIENTE"), print::comp20);
        rd.ImpF(22, 3, C("ENDERECO") + " - " + C("BAIRRO"), print::comp20);
        rd.ImpF(23, 3, C("CEP") + " - " + C("CIDADE") + " - " + C("UF"), print::comp20);
    });
}
