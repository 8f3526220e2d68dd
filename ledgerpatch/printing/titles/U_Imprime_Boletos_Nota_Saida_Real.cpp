/*
 * Supplies the page size and the field positions of one slip to the shared ImprimeBoletos; the
 * slip number passed to the callback is left unnamed because this form does not print it.
 */
#include "ledgerpatch/printing/titles/U_Imprime_Boletos_Nota_Saida_Real.h"

#include "framework/Rotinas.h"
#include "ledgerpatch/printing/titles/U_Imprime_Boletos_Comum.h"

void ImprimeBoletosNotaSaidaReal(db::Query*& Dados, print::TRDprint*& Impressora) {
    using namespace impressao::boleto;
    static const Pagina pagina{24, 82, false};
    ImprimeBoletos(*Dados, *Impressora, &pagina, [](db::Query& d, print::TRDprint& rd, double) {
        auto C = [&](const char* nome) { return d.FieldByName(nome).AsString(); };
        rd.Imp(2, 1, C("CIDADE"));
        rd.ImpF(2, 68, Data(d.FieldByName("DATA_VENCIMENTO")), kNegrito12);
        rd.Imp(6, 1, Data(d.FieldByName("DATA_EMISSAO")));
        rd.Imp(6, 13, C("NUMERO_TITULO"));
        rd.Imp(6, 47, Data(d.FieldByName("DATA_EMISSAO")));
        ImpDireita(rd, 7, 78, N2(d.FieldByName("VALOR").AsFloat()));
        rd.Imp(9, 1, "APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA DE 5%");
        rd.Imp(10, 1, "AO MES");
        // Built once and cut into two rows; without a cooperative configured it is empty and both
        // rows stay blank.
        const std::string nota = NotaDoTitulo(d);
        rd.ImpF(12, 1, Rotinas::Copia(nota, 1, 55), print::comp20);
        // Takes up to 111 characters from position 56: a note of 60 puts 55 on row 12 and the last
        // 5 here.
        rd.ImpF(13, 1, Rotinas::Copia(nota, 56, 111), print::comp20);
        rd.ImpF(15, 5, C("RAZAO_SOCIAL") + " - " + C("CNPJ_CLIENTE"), print::comp20);
        rd.ImpF(16, 5, C("ENDERECO") + " - " + C("BAIRRO"), print::comp20);
        rd.ImpF(17, 5, C("CEP") + " - " + C("CIDADE") + " - " + C("UF"), print::comp20);
    });
}
