#include "host/print/ListaChaves.h"

namespace host {

void GravaListaChaves(db::Connection& c, int chave, const std::vector<long long>& numeros) {
    db::ParamList k;
    k.add("chave", db::Value(chave));
    c.exec("DELETE FROM MERIX.CLAUSULA_IN WHERE CHAVE = :chave", &k);
    for (long long numero : numeros) {
        db::ParamList p;
        p.add("chave", db::Value(chave));
        p.add("numero", db::Value(numero));
        c.exec("INSERT INTO MERIX.CLAUSULA_IN (CHAVE, NUMERO) VALUES (:chave, :numero)", &p);
    }
}

}  // namespace host
