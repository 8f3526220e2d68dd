// MERIX_FIS.PKG_INCONSISTENCIA_CONTABIL: the on-line accounting collects the inconsistencies it
// finds in the session (REGISTRA_INCONSISTENCIA) before it raises its CTB_ONLINE error; the error
// window then writes them to MERIX_FIS.INCONSISTENCIA_CONTABILIZACAO (GRAVA_INCONSISTENCIA), lists
// them and clears them (ZERA_INCONSISTENCIA and a DELETE of the table).
#include "erpdb/packages/Packages.h"

namespace erpdb::packages {

namespace {

using db::FieldType;
using db::Value;

// Namespace of this package's entries in the session variables, which other packages share. kCount
// is built from it, so it must stay defined first.
const std::string kPrefix = "PKG_INCONSISTENCIA_CONTABIL.";
const std::string kCount = kPrefix + "N";
// The order must match the parameters of REGISTRA_INCONSISTENCIA, which are stored by position.
// The names also serve as bind names in the INSERT of GRAVA_INCONSISTENCIA.
const char* const kFields[] = {"CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO"};
constexpr size_t kFieldCount = sizeof kFields / sizeof kFields[0];

// Entry 0 keeps its date under "PKG_INCONSISTENCIA_CONTABIL.0.DATA".
std::string key(int64_t i, const char* field) { return kPrefix + std::to_string(i) + "." + field; }

// Entries are numbered from 0 to this count less one. A missing or null counter means none, and
// looking it up with find does not create it.
int64_t pending(db::Connection& conn) {
    auto& vars = conn.session().vars;
    auto it = vars.find(kCount);
    return it == vars.end() || it->second.isNull() ? 0 : it->second.asInt();
}

// The counter is read before anything is erased, since it tells which numbered entries exist.
void clearPending(db::Connection& conn) {
    auto& vars = conn.session().vars;
    int64_t n = pending(conn);
    for (int64_t i = 0; i < n; ++i)
        for (auto f : kFields) vars.erase(key(i, f));
    vars.erase(kCount);
}

}  // namespace

void registerPkgInconsistenciaContabil(db::Registry& reg) {
    db::Routine add;
    add.name = "MERIX_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA";
    add.params = {in("P_CODIGO_EMPRESA", FieldType::Float), in("P_DATA", FieldType::DateTime),
                  in("P_CHAVE", FieldType::String),         in("P_ESPECIE", FieldType::String),
                  in("P_DOCUMENTO", FieldType::String),     in("P_DESCRICAO_ERRO", FieldType::String)};
    add.body = [](db::Connection& conn, std::vector<Value>& args) {
        auto& vars = conn.session().vars;
        int64_t n = pending(conn);
        // The current count is the index of the next free entry: with two pending, the new one is
        // stored as number 2.
        for (size_t f = 0; f < kFieldCount; ++f) vars[key(n, kFields[f])] = args.at(f);
        // Raised only after all fields are stored, so an entry that failed halfway is not counted
        // and the next call overwrites it.
        vars[kCount] = Value(static_cast<long long>(n + 1));
        return Value();
    };
    reg.add(add);

    db::Routine grava;
    grava.name = "MERIX_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA";
    grava.body = [](db::Connection& conn, std::vector<Value>&) {
        auto& vars = conn.session().vars;
        int64_t n = pending(conn);
        for (int64_t i = 0; i < n; ++i) {
            db::ParamList p;
            // A null date is passed on as it is; the INSERT's NVL replaces it with the current
            // day.
            for (auto f : kFields) p.add(f, vars[key(i, f)]);
            conn.exec(
                "INSERT INTO MERIX_FIS.INCONSISTENCIA_CONTABILIZACAO "
                "(ID_INCONSISTENCIA, CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO, USUARIO) "
                "VALUES (MERIX_FIS.SQ_INCONSISTENCIA_CONTABILIZACAO.NEXTVAL, :CODIGO_EMPRESA, "
                "NVL(:DATA, TRUNC(SYSDATE)), :CHAVE, :ESPECIE, :DOCUMENTO, :DESCRICAO_ERRO, USER)",
                &p);
        }
        // Reached only when every INSERT succeeded; if one throws, the entries stay pending in the
        // session. Clearing them keeps a second call from writing the same rows again.
        clearPending(conn);
        return Value();
    };
    reg.add(grava);

    db::Routine zera;
    zera.name = "MERIX_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA";
    zera.body = [](db::Connection& conn, std::vector<Value>&) {
        // Drops the session's entries only; rows already written to the table remain.
        clearPending(conn);
        return Value();
    };
    reg.add(zera);
}

}  // namespace erpdb::packages
