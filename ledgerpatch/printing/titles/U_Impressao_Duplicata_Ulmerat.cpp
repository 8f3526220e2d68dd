/*
 * Writes each title of the selected invoices into a text block, placing fields by counted blanks;
 * AbreTitulosPorNotas supplies the rows and ImprimeBlocos drives the lambda.
 */
#include "ledgerpatch/printing/titles/U_Impressao_Duplicata_Ulmerat.h"

#include "framework/Rotinas.h"
#include "ledgerpatch/printing/U_Impressao_Duplicata_Comum.h"

void ImprimeDuplicataUlmerat(TF_Nota_Faturada*& Janela) {
    using namespace impressao::duplicata;
    using Rotinas::Espacos;
    TF_Nota_Faturada& w = *Janela;
    ImprimeBlocos(w, AbreTitulosPorNotas(w), [&w](db::Query& q, Bloco& b) {
        auto C = [&](const char* nome) { return q.FieldByName(nome).AsString(); };
        b[8] = Espacos(90) + Data(q.FieldByName("data_emissao"));
        b[11] = LinhaValores(q, 38, 9);
        b[16] = Espacos(47) + C("razao_social");
        b[17] = Espacos(47) + C("endereco");
        // Trimmed but not padded, so state and CEP move with the city's length: a five-letter city
        // puts the state after 47 + 5 + 11 = 63 characters.
        b[18] = Espacos(47) + Rotinas::TiraEspacos(C("descricao")) + Espacos(11) + C("uf") + Espacos(8) + C("cep");
        b[19] = Espacos(47) + C("descricao") + " - " + C("uf");
        b[20] = Espacos(47) + C("cgc") + Espacos(43) + C("inscricao_estadual");
        const auto extenso = ExtensoNoventa(w, q.FieldByName("valor").AsFloat());
        for (int k = 0; k < 3; ++k) b[22 + k] = Espacos(47) + extenso[std::size_t(k)];
    }, true);
}
