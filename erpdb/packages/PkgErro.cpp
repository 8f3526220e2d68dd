// MERIX.PKG_ERRO.MENSAGEM_ERRO: the text a window shows for a raw database error. Constraint names
// and Oracle codes map to user texts through MERIX.MENSAGEM_ERRO; an application error
// (ORA-20000..20999) already carries the user text; anything else is shown as it came.
#include <cctype>

#include "erpdb/packages/Packages.h"
#include "platform/db/DepthRefusal.h"

namespace erpdb::packages {

namespace {

using db::Value;

// The first "ORA-NNNNN" code of the text, -1 when there is none.
int oraCode(const std::string& text, size_t* where = nullptr) {
    for (size_t pos = text.find("ORA-"); pos != std::string::npos; pos = text.find("ORA-", pos + 1)) {
        size_t i = pos + 4, digits = 0;
        int code = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && digits < 5) {
            code = code * 10 + (text[i] - '0');
            ++i;
            ++digits;
        }
        if (digits == 5) {
            if (where) *where = i;
            return code;
        }
    }
    return -1;
}

// "OWNER.NAME" of "... constraint (OWNER.NAME) violated ...", empty when absent.
std::string constraintName(const std::string& text) {
    std::string up = upper(text);
    size_t k = up.find("CONSTRAINT");
    if (k == std::string::npos) return {};
    size_t open = up.find('(', k);
    if (open == std::string::npos) return {};
    size_t close = up.find(')', open);
    if (close == std::string::npos || close - open > 200) return {};
    std::string name;
    for (size_t i = open + 1; i < close; ++i)
        if (up[i] != '"' && !std::isspace(static_cast<unsigned char>(up[i]))) name += up[i];
    return name;
}

Value lookupByConstraint(db::Connection& conn, const std::string& name) {
    db::ParamList p;
    p.add("NOME", Value(name));
    return queryValue(conn,
                      "SELECT MENSAGEM FROM MERIX.MENSAGEM_ERRO WHERE UPPER(NOME_CONSTRAINT) = :NOME", &p);
}

// A save's refusal already put in the clerk's words ends with the code and the constraint:
// "... já existe em outro registro. (ORA-00001 MERIX_FIN.UK_CLIENTE_ENTIDADE)". The constraint's
// name, "" for any other text.
std::string translatedConstraint(const std::string& text) {
    size_t at = text.rfind(" (ORA-");
    if (at == std::string::npos || text.empty() || text.back() != ')') return {};
    size_t i = at + 6, digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    if (digits != 5 || i >= text.size() || text[i] != ' ') return {};
    std::string name = upper(text.substr(i + 1, text.size() - 1 - (i + 1)));
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '$' || c == '#')) return {};
    return name;
}

Value mensagemErro(db::Connection& conn, const Value& arg) {
    if (arg.isNull()) return {};
    const std::string text = arg.asString();
    // The table's row for that constraint wins, then its row for the code; else the text stands.
    if (std::string cons = translatedConstraint(text); !cons.empty()) {
        Value m = lookupByConstraint(conn, cons);
        if (m.isNull())
            if (size_t dot = cons.find('.'); dot != std::string::npos) m = lookupByConstraint(conn, cons.substr(dot + 1));
        if (!m.isNull()) return m;
    }
    size_t afterCode = 0;
    int code = oraCode(text, &afterCode);

    std::string cons = constraintName(text);
    if (!cons.empty()) {
        Value m = lookupByConstraint(conn, cons);
        if (m.isNull()) {
            size_t dot = cons.find('.');
            if (dot != std::string::npos) m = lookupByConstraint(conn, cons.substr(dot + 1));
        }
        if (!m.isNull()) return m;
    }
    if (code >= 0) {
        db::ParamList p;
        p.add("CODIGO", Value(code));
        Value m = queryValue(conn,
                             "SELECT MENSAGEM FROM MERIX.MENSAGEM_ERRO "
                             " WHERE CODIGO_ERRO = :CODIGO AND NOME_CONSTRAINT IS NULL",
                             &p);
        if (!m.isNull()) return m;
    }
    // The database's own bound on a statement's depth: a criterion nested too deep.
    if (code == db::ora::Unsupported && (text.find("ORA-03001: nesting deeper than") != std::string::npos ||
                                         text.find("ORA-03001: statement too large") != std::string::npos))
        return Value(std::string(db::kDepthRefusalText));
    if (code >= 20000 && code <= 20999) {
        // "ORA-20001: text\nORA-06512: at ..." -> "text"
        size_t b = afterCode;
        if (b < text.size() && text[b] == ':') ++b;
        while (b < text.size() && text[b] == ' ') ++b;
        size_t e = text.find("\nORA-", b);
        std::string user = text.substr(b, e == std::string::npos ? std::string::npos : e - b);
        while (!user.empty() && std::isspace(static_cast<unsigned char>(user.back()))) user.pop_back();
        if (!user.empty()) return Value(user);
    }
    return Value(text);
}

}  // namespace

void registerPkgErro(db::Registry& reg) {
    db::Routine r;
    r.name = "MERIX.PKG_ERRO.MENSAGEM_ERRO";
    r.isFunction = true;
    r.resultType = db::FieldType::String;
    r.params = {in("P_MENSAGEM", db::FieldType::String)};
    r.body = [](db::Connection& conn, std::vector<Value>& args) { return mensagemErro(conn, args.at(0)); };
    reg.add(r);
}

}  // namespace erpdb::packages
