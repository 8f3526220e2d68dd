#include "host/print/ListaChaves.h"

#include <string>

namespace host {

namespace {

// The statement that adds `n` numbers of one key, in their order: one row from DUAL a number.
const std::string& InsercaoDe(std::size_t n) {
    static std::string textos[kMaxNumerosPorInsercao + 1];
    std::string& t = textos[n];
    if (t.empty()) {
        t = "INSERT INTO MERIX.CLAUSULA_IN (CHAVE, NUMERO)";
        for (std::size_t i = 1; i <= n; ++i)
            t += (i == 1 ? " SELECT :chave, :n" : " UNION ALL SELECT :chave, :n") + std::to_string(i) + " FROM DUAL";
    }
    return t;
}

}  // namespace

void GravaListaChaves(db::Connection& c, int chave, const std::vector<long long>& numeros) {
    db::ParamList k;
    k.add("chave", db::Value(chave));
    c.exec("DELETE FROM MERIX.CLAUSULA_IN WHERE CHAVE = :chave", &k);
    // A few statements of many rows, not one a number: a batch of a thousand invoices otherwise
    // pays a statement's round of work a thousand times. The sizes are halved down from the
    // largest, so a list of any length is written with a handful of statement texts.
    std::size_t feitos = 0;
    for (std::size_t n = kMaxNumerosPorInsercao; n > 0; n /= 2) {
        while (numeros.size() - feitos >= n) {
            db::ParamList p;
            p.add("chave", db::Value(chave));
            for (std::size_t i = 1; i <= n; ++i) p.add("n" + std::to_string(i), db::Value(numeros[feitos + i - 1]));
            c.exec(InsercaoDe(n), &p);
            feitos += n;
        }
    }
}

}  // namespace host
