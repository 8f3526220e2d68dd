#pragma once
// The pending request for a client's first credit limit ("Entidade Novo"): written by the client
// window's save and by the entity window alike, so both write the same row.
#include "platform/db/Query.h"

namespace limite_credito {

// One pending request ('P', origin 'EN', "LIMITE DE CRÉDITO INICIAL", the connected user and the
// server's date) for `cliente`'s CODIGO_CLIENTE with its LIMITE_CREDITO_AJUSTADO as the value.
// Runs at once on the shared connection and commits nothing: it belongs to the caller's
// transaction.
void InsereLimiteInicial(db::Dataset& cliente);

}  // namespace limite_credito
