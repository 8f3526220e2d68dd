#pragma once
// The company's print parameters of sanitary certificates (series, degrees, copies and whether the
// inspection number is asked for), as every certificate window's parameter query reads them.
#include <string>

#include "platform/db/Query.h"

namespace host {

struct ParametrosImpressao {
    std::string serie;
    std::string graus;
    int vias = 0;
    bool informaSif = false;
};

// Reads the parameters of `empresa` through `q` (columns SERIE, GRAUS and VIAS, parameter
// CODIGO_EMPRESA; `informaSif` also reads INFORMAR_NUMERO_SIF); false, with nothing read, for a
// company without parameters.
bool LeParametrosImpressao(db::Query& q, long long empresa, ParametrosImpressao& p, bool informaSif = false);

}  // namespace host
