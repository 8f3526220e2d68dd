// Stand-alone routines of the MERIX schema.
#include <cctype>

#include "erpdb/packages/Packages.h"

namespace erpdb::packages {

void registerFunctions(db::Registry& reg) {
    // The digits 0-9 of a text, in order; Null when there are none (Oracle's empty string).
    db::Routine soNumero;
    soNumero.name = "MERIX.SO_NUMERO";
    soNumero.isFunction = true;
    soNumero.resultType = db::FieldType::String;
    soNumero.params = {in("P_TEXTO", db::FieldType::String)};
    soNumero.body = [](db::Connection&, std::vector<db::Value>& args) {
        const db::Value& v = args.at(0);
        if (v.isNull()) return db::Value();
        std::string digits;
        for (char c : v.asString())
            if (c >= '0' && c <= '9') digits += c;
        return digits.empty() ? db::Value() : db::Value(digits);
    };
    reg.add(soNumero);

    // The Brazilian installation's session settings: decimal comma, dot for thousands, dates as
    // day/month/four-digit year.
    db::Routine nls;
    nls.name = "MERIX.SET_NLS_PARAMETERS";
    nls.body = [](db::Connection& conn, std::vector<db::Value>&) {
        conn.session().nlsNumericChars = ",.";
        conn.session().nlsDateFormat = "DD/MM/YYYY";
        return db::Value();
    };
    reg.add(nls);
}

}  // namespace erpdb::packages
