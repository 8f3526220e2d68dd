// Routines of the entity registration: the CNPJ check of MERIX_MAT.
#include "erpdb/packages/Packages.h"

namespace erpdb::packages {

namespace {

// 'S' when the text's digits are fourteen with both CNPJ check digits right, else 'N'.
std::string cnpjValido(const std::string& texto) {
    std::string d;
    for (char c : texto)
        if (c >= '0' && c <= '9') d += c;
    if (d.size() != 14) return "N";
    auto digito = [&d](size_t n) {
        static const int pesos[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
        int soma = 0;
        const int* p = pesos + (13 - n);
        for (size_t i = 0; i < n; ++i) soma += (d[i] - '0') * p[i];
        int r = soma % 11;
        return r < 2 ? 0 : 11 - r;
    };
    return digito(12) == d[12] - '0' && digito(13) == d[13] - '0' ? "S" : "N";
}

}  // namespace

void registerEntidades(db::Registry& reg) {
    db::Routine cnpj;
    cnpj.name = "MERIX_MAT.CNPJ";
    cnpj.isFunction = true;
    cnpj.resultType = db::FieldType::String;
    cnpj.params = {in("P_CNPJ", db::FieldType::String)};
    cnpj.body = [](db::Connection&, std::vector<db::Value>& args) {
        const db::Value& v = args.at(0);
        return db::Value(v.isNull() ? std::string("N") : cnpjValido(v.asString()));
    };
    reg.add(cnpj);
}

}  // namespace erpdb::packages
