/*
 * Fills the database registry with functions that SQL statements can call by name: one formats a
 * registration number in memory, the others run a one-row lookup on an invoice key over the
 * connection they are given. Registration goes through a local helper that skips names already
 * present, so calling it again adds nothing. It has to run before a statement that uses these
 * names.
 */
#pragma once
// Database functions the invoice statements call. erpdb registers the ERP's packages; these are
// registered here only when the registry does not hold them yet, with the same behaviour.
#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Registry.h"

namespace nota_teste {

// Binds the key as :chave, so the statement must use that name. Gives the first column of the
// first row and ignores further rows; no row gives a null value.
inline db::Value PrimeiroValor(db::Connection& c, const std::string& sql, const db::Value& chave) {
    db::ParamList p;
    p.add("chave", chave);
    auto cur = c.execute(sql, &p);
    if (!cur->next()) return {};
    return cur->value(0);
}

inline void RegistraFuncoesNotas() {
    auto& reg = db::Registry::instance();
    auto add = [&](const char* nome, std::vector<const char*> params, db::FieldType tipo,
                   std::function<db::Value(db::Connection&, std::vector<db::Value>&)> corpo) {
        if (reg.routine(nome)) return;
        db::Routine r;
        r.name = nome;
        r.isFunction = true;
        r.resultType = tipo;
        for (const char* p : params) r.params.push_back({p});
        r.body = std::move(corpo);
        reg.add(std::move(r));
    };
    add("MERIX.FORMATA_RG_INSCRICAO", {"INSCRICAO", "TIPO_PESSOA", "UF"}, db::FieldType::String,
        [](db::Connection&, std::vector<db::Value>& a) -> db::Value {
            if (a[0].isNull()) return {};
            std::string ie = a[0].asString();
            std::string digitos;
            for (char ch : ie)
                if (ch >= '0' && ch <= '9') digitos += ch;
            // Without "J" the digits alone come back: "12.345-6" gives "123456". Text with no
            // digits, such as "ISENTO", returns unchanged for either kind.
            if (a[1].asString() != "J" || digitos.empty()) return db::Value(digitos.empty() ? ie : digitos);
            if (a[2].asString() == "SP" && digitos.size() == 12)
                return db::Value(digitos.substr(0, 3) + "." + digitos.substr(3, 3) + "." + digitos.substr(6, 3) + "." +
                                 digitos.substr(9, 3));
            // Other states or lengths keep the punctuation they came with.
            return db::Value(ie);
        });
    auto daNota = [&](const char* nome, const char* coluna) {
        // NVL covers an empty column only; an invoice that does not exist still yields null, not
        // 0.
        std::string sql = std::string("SELECT NVL(") + coluna +
                          ", 0) FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :chave";
        // The statement is captured by value because the body runs after this local string is
        // gone.
        add(nome, {"SEQ_NOTA"}, db::FieldType::Float,
            [sql](db::Connection& c, std::vector<db::Value>& a) { return PrimeiroValor(c, sql, a[0]); });
    };
    daNota("MERIX_FIS.BASE_ICMS", "BASE_ICMS");
    daNota("MERIX_FIS.VALOR_ICMS", "IMPOSTO_ICMS");
    daNota("MERIX_FIS.BASE_ICMS_SUBSTITUICAO", "BASE_ICMS_SUBSTITUICAO");
    daNota("MERIX_FIS.VALOR_ICMS_SUBSTITUICAO", "IMPOSTO_ICMS_SUBSTITUICAO");
    add("MERIX_VEN.CODIGO_NATUREZA", {"SEQ_NOTA"}, db::FieldType::String,
        [](db::Connection& c, std::vector<db::Value>& a) {
            return PrimeiroValor(
                c, "SELECT CODIGO_NATUREZA_OPERACAO FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :chave", a[0]);
        });
    add("MERIX_VEN.DESCRICAO_NATUREZA", {"SEQ_NOTA"}, db::FieldType::String,
        [](db::Connection& c, std::vector<db::Value>& a) {
            // The join yields null when the invoice's code has no matching row.
            return PrimeiroValor(c,
                                 "SELECT O.DESCRICAO FROM MERIX_MAT.NOTA_SAIDA N, MERIX_FIS.NATUREZA_OPERACAO O "
                                 "WHERE N.SEQUENCIAL_NOTA_SAIDA = :chave "
                                 "AND O.CODIGO_NATUREZA_OPERACAO = N.CODIGO_NATUREZA_OPERACAO",
                                 a[0]);
        });
}

}  // namespace nota_teste
