// MERIX.PKG_MERIX: the session's current company and window, and the connected user's rights on
// that window.
#include <cctype>
#include <cmath>
#include <set>

#include "erpdb/packages/Packages.h"

namespace erpdb::packages {

namespace {

using db::FieldType;
using db::Value;

// A number as the package keeps it: integral values as integers, so "select ... from dual" shows 1,
// not 1.0.
Value numberValue(const Value& v) {
    if (v.isNull()) return {};
    double d = v.asFloat();
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15) return Value(static_cast<long long>(d));
    return Value(d);
}

Value getEmpresa(db::Connection& conn) {
    auto& vars = conn.session().vars;
    if (auto it = vars.find(kVarEmpresa); it != vars.end() && !it->second.isNull()) return it->second;
    // Not set in this session: the company of the user's staff row, else the first company.
    Value staff = queryValue(conn,
                             "SELECT CODIGO_EMPRESA FROM MERIX_RH.FUNCIONARIO "
                             "WHERE USERNAME = USER AND CODIGO_EMPRESA IS NOT NULL "
                             "ORDER BY CODIGO_FUNCIONARIO");
    if (!staff.isNull()) return numberValue(staff);
    return Value(1);
}

// The words of a SECURITY.ACTION text ("LOAD,INSERT UPDATE"), upper case.
std::set<std::string> actionWords(const std::string& action) {
    std::set<std::string> words;
    std::string w;
    for (char c : action + " ") {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            w += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        } else if (!w.empty()) {
            words.insert(w);
            w.clear();
        }
    }
    return words;
}

// 1 when the connected user may not do `action` on the window, 0 when allowed, Null when the window
// is not under rights control (no form given or set, or no MERIX.MENU row for it).
Value forbidden(db::Connection& conn, const Value& formArg, const std::string& action) {
    Value form = formArg;
    if (form.isNull()) {
        auto& vars = conn.session().vars;
        if (auto it = vars.find(kVarForm); it != vars.end()) form = it->second;
    }
    if (form.isNull() || form.asString().empty()) return {};

    db::ParamList p;
    p.add("FORM", Value(form.asString()));
    Value menus = queryValue(conn, "SELECT COUNT(*) FROM MERIX.MENU WHERE UPPER(FORM) = UPPER(:FORM)", &p);
    if (menus.isNull() || menus.asInt() == 0) return {};
    // The schema owner is not limited by the rights tables.
    if (upper(conn.user()) == "MERIX") return Value(0);

    auto cur = conn.execute(
        "SELECT S.ACTION FROM MERIX.SECURITY S, MERIX.MENU M "
        " WHERE S.ID_MENU = M.ID_MENU AND UPPER(M.FORM) = UPPER(:FORM) AND S.USUARIO = USER",
        &p);
    std::set<std::string> words;
    while (cur->next()) {
        Value a = cur->value(0);
        if (!a.isNull())
            for (auto& w : actionWords(a.asString())) words.insert(w);
    }
    bool allowed = words.count("ALL") || words.count(action);
    return Value(allowed ? 0 : 1);
}

db::Routine noRight(const std::string& suffix, const std::string& action) {
    db::Routine r;
    r.name = "MERIX.PKG_MERIX.GET_NO_" + suffix;
    r.isFunction = true;
    r.resultType = FieldType::Integer;
    r.params = {inOptional("P_FORM", FieldType::String)};
    r.body = [action](db::Connection& conn, std::vector<Value>& args) {
        return forbidden(conn, args.empty() ? Value() : args[0], action);
    };
    return r;
}

}  // namespace

void registerPkgMerix(db::Registry& reg) {
    db::Routine setEmpresa;
    setEmpresa.name = "MERIX.PKG_MERIX.SET_EMPRESA";
    setEmpresa.params = {in("P_CODIGO_EMPRESA", FieldType::Float)};
    setEmpresa.body = [](db::Connection& conn, std::vector<Value>& args) {
        Value v = numberValue(args.at(0));
        if (v.isNull())
            conn.session().vars.erase(kVarEmpresa);
        else
            conn.session().vars[kVarEmpresa] = v;
        return Value();
    };
    reg.add(setEmpresa);

    db::Routine get;
    get.name = "MERIX.PKG_MERIX.GET_EMPRESA";
    get.isFunction = true;
    get.resultType = FieldType::Integer;
    get.body = [](db::Connection& conn, std::vector<Value>&) { return getEmpresa(conn); };
    reg.add(get);

    // The window whose rights GET_NO_INSERT/UPDATE/DELETE answer when called without a form.
    db::Routine setForm;
    setForm.name = "MERIX.PKG_MERIX.SET_FORM";
    setForm.params = {in("P_FORM", FieldType::String)};
    setForm.body = [](db::Connection& conn, std::vector<Value>& args) {
        const Value& v = args.at(0);
        if (v.isNull() || v.asString().empty())
            conn.session().vars.erase(kVarForm);
        else
            conn.session().vars[kVarForm] = Value(v.asString());
        return Value();
    };
    reg.add(setForm);

    db::Routine getForm;
    getForm.name = "MERIX.PKG_MERIX.GET_FORM";
    getForm.isFunction = true;
    getForm.resultType = FieldType::String;
    getForm.body = [](db::Connection& conn, std::vector<Value>&) {
        auto& vars = conn.session().vars;
        auto it = vars.find(kVarForm);
        return it == vars.end() ? Value() : it->second;
    };
    reg.add(getForm);

    reg.add(noRight("INSERT", "INSERT"));
    reg.add(noRight("UPDATE", "UPDATE"));
    reg.add(noRight("DELETE", "DELETE"));
}

}  // namespace erpdb::packages
