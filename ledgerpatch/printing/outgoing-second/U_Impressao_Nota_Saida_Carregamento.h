#pragma once
// The blocks of the forms that print from the loading list's own statement (Seqanto, Brivonel):
// the sheet header on rows 2 to 14 and the carrier and volume rows 47, 49 and 51, at each form's
// columns.
#include <string>

#include "platform/db/Query.h"
#include "platform/print/RDprint.h"

namespace impressao::carregamento {

// Columns of the header; the operation text, client, address and city stand at column 2.
struct Cabecalho {
    int xx, cfop, documento, emissao, bairro, cep, saida, uf, inscricao;
};
void ImprimeCabecalho(print::TRDprint& rd, db::Query& n, const Cabecalho& c, const std::string& documento);

// Columns of the carrier rows (name, freight type, plate, document; address, city, state,
// registration) and the volume row (quantity, kind, gross and net weight, right 9).
struct Transporte {
    int nome, tipoFrete, placa, documento;
    int endereco, cidade, uf, inscricao;
    int volumes, especie, pesoBruto, pesoLiquido;
    bool comMotorista;       // the carrier with the load's driver, condensed (TRANSPORTATORA_E_MOTORISTA)
    const char* comentario;  // the ticket comment of the carrier-document statement
};
void ImprimeTransporte(print::TRDprint& rd, db::Query& n, const Transporte& t);

}  // namespace impressao::carregamento
