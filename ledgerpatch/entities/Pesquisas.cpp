/*
 * Runs a search on one of three generations of search window and returns the chosen value. Each
 * function hands comJanela a lambda that sets up and opens the window, and comJanela settles which
 * instance the lambda gets.
 */
#include "ledgerpatch/entities/Pesquisas.h"

#include <memory>

#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/C_PesquisaGlobal5.h"

namespace entidade {

namespace {
template <class T>
db::Value comJanela(T* global, const std::function<db::Value(T&)>& abre) {
    // Declared outside the if so that a window made here lives until `abre` has returned its
    // value, and is destroyed on leaving. `global` is a copy of the pointer, so the library's own
    // global stays null.
    std::unique_ptr<T> propria;
    if (!global) {
        propria = std::make_unique<T>();
        global = propria.get();
    }
    return abre(*global);
}
}  // namespace

db::Value PesquisaGlobal(const std::string& sql, int resultado, bool palavra,
                         const std::vector<std::pair<std::string, db::Value>>& binds) {
    return comJanela<TF_PesquisaGlobal>(F_PesquisaGlobal, [&](TF_PesquisaGlobal& p) {
        // The window may be a shared one that still holds an earlier search, so its statement is
        // cleared first. The binds follow the new SQL because they name its parameters.
        p.Query.Close();
        p.Query.SQL.Clear();
        p.Query.SQL.Add(sql);
        for (const auto& [nome, valor] : binds) p.Query.ParamByName(nome).AsVariant(valor);
        p.ResultField = resultado;
        p.WordSearch = palavra;
        return p.Open();
    });
}

db::Value PesquisaGlobal2(const std::string& sql, int resultado, int campo, int operador,
                          const std::vector<std::pair<std::string, db::Value>>& binds) {
    return comJanela<TF_PesquisaGlobal2>(F_PesquisaGlobal2, [&](TF_PesquisaGlobal2& p) {
        return p.Open(sql, resultado, campo, operador, pgWordSearch, binds);
    });
}

db::Value PesquisaGlobal5(const std::string& sql, int resultado, int campo, int operador, const std::string& ordem,
                          const std::vector<std::pair<std::string, db::Value>>& binds) {
    return comJanela<TF_PesquisaGlobal5>(F_PesquisaGlobal5, [&](TF_PesquisaGlobal5& p) {
        return p.Open(sql, resultado, campo, operador, pgWordSearch, ordem, binds);
    });
}

db::Value PesquisaGlobal5Unica(const std::string& sql, int resultado, const std::string& ordem) {
    return comJanela<TF_PesquisaGlobal5>(F_PesquisaGlobal5, [&](TF_PesquisaGlobal5& p) {
        return p.Open(sql, resultado, 1, 1, pgSingle, ordem);
    });
}

}  // namespace entidade
