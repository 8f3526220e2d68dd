/*
 * Formats database errors in Oracle's style and turns those a user can act on into a Portuguese
 * sentence. The constructor keeps a positive code and the bare text, and saveErrorText switches on
 * that code, then cuts the constraint, column or limit out of the text. The cutting relies on the
 * wording of the messages, so a text in another form ends in an empty string or a more general
 * sentence. What the text cannot tell, such as captions and constraint columns, comes from the
 * callbacks in SaveErrorContext.
 */
#include "platform/db/OraError.h"

#include "platform/db/DepthRefusal.h"

#include <cstdio>

namespace db {

namespace {
std::string formatOra(int code, const std::string& text) {
    char prefix[24];
    // The sign is dropped, so -1400 and 1400 both give "ORA-01400: ".
    std::snprintf(prefix, sizeof prefix, "ORA-%05d: ", code < 0 ? -code : code);
    return prefix + text;
}
}  // namespace

OraError::OraError(int code, const std::string& text)
    : std::runtime_error(formatOra(code, text)), code_(code < 0 ? -code : code), text_(text) {}

namespace {
// The last name of a column path as Oracle writes it: ("MERIX_VEN"."ENTIDADE"."NOME") or
// "MERIX_VEN"."ENTIDADE"."NOME" -> NOME.
std::string lastColumn(const std::string& path) {
    // Closing parentheses and blanks are stepped over, so ("S"."T"."NOME") is read from the quote
    // after NOME.
    size_t end = path.find_last_not_of(") ");
    if (end == std::string::npos) return {};
    if (path[end] == '"') {
        size_t open = path.rfind('"', end - 1);
        return open == std::string::npos ? std::string() : path.substr(open + 1, end - open - 1);
    }
    // An unquoted name starts after the last dot, parenthesis or blank: (S.T.NOME) gives NOME, and
    // a bare NOME is taken whole.
    size_t start = path.find_last_of(".( ", end);
    return path.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// "S.NAME" of "... constraint (S.NAME) violated ...", "" when the text names none.
std::string constraintOf(const std::string& t) {
    size_t open = t.find("constraint (");
    if (open == std::string::npos) return {};
    // 12 is the length of "constraint (", so the name starts right after the parenthesis.
    open += 12;
    size_t close = t.find(')', open);
    if (close == std::string::npos) return {};
    std::string name;
    // Quotes and blanks are left out, so "S"."NAME" and S.NAME give the same key for columnsOf.
    for (size_t i = open; i < close; ++i)
        if (t[i] != '"' && t[i] != ' ') name += t[i];
    return name;
}

std::string codeSuffix(int code) {
    char buf[24];
    std::snprintf(buf, sizeof buf, " (ORA-%05d)", code);
    return buf;
}
}  // namespace

bool isDepthRefusal(const OraError& e) {
    // The code is shared with other unimplemented features, so the text decides too; rfind from
    // position 0 can match only at the start.
    return e.code() == ora::Unsupported && (e.text().rfind("nesting deeper than", 0) == 0 ||
                                            e.text().rfind("statement too large", 0) == 0);
}

std::string saveErrorText(const OraError& e, const SaveErrorContext& ctx) {
    const std::string& t = e.text();
    auto caption = [&](const std::string& column) { return ctx.caption ? ctx.caption(column) : column; };
    switch (e.code()) {
    case ora::LockWaitTimeout:
    case ora::ResourceBusy:
        return "O registro está sendo alterado em outra estação; tente de novo." + codeSuffix(e.code());
    case ora::UniqueViolated:
    case ora::ParentKeyNotFound:
    case ora::ChildRecordFound: {
        // "unique constraint (S.NAME) violated", "integrity constraint (S.NAME) violated - ..."
        const std::string name = constraintOf(t);
        // Without a name or a callback the list stays empty, which selects the general sentences
        // below.
        std::vector<std::string> columns = name.empty() || !ctx.columnsOf ? std::vector<std::string>{} : ctx.columnsOf(name);
        std::string campos;
        // Three columns read "A, B e C" and two read "A e B".
        for (size_t i = 0; i < columns.size(); ++i)
            campos += (i == 0 ? "" : i + 1 == columns.size() ? " e " : ", ") + caption(columns[i]);
        std::string texto;
        if (e.code() == ora::UniqueViolated)
            texto = columns.empty()       ? "Já existe outro registro com estes dados."
                    : columns.size() == 1 ? "O valor informado em " + campos + " já existe em outro registro."
                                          : "Os valores informados em " + campos + " já existem em outro registro.";
        else if (e.code() == ora::ParentKeyNotFound)
            texto = columns.empty() ? "Um valor informado não existe no cadastro a que se refere."
                                    : "O valor informado em " + campos + " não existe no cadastro a que se refere.";
        else
            texto = "O registro não pode ser excluído nem ter sua chave alterada: há outros registros que dependem dele.";
        char buf[24];
        // The parenthesis stays open so that the constraint name can follow the code: " (ORA-00001
        // S.PK_X)".
        std::snprintf(buf, sizeof buf, " (ORA-%05d", e.code());
        return texto + buf + (name.empty() ? std::string() : " " + name) + ")";
    }
    case ora::CannotInsertNull:
    case ora::CannotUpdateToNull: {
        // "cannot insert NULL into (...)", "cannot update (...) to NULL"
        const size_t fim = e.code() == ora::CannotUpdateToNull ? t.rfind(')') : std::string::npos;
        // The update message goes on with " to NULL" after the path, so it is cut behind its last
        // parenthesis; the insert message is passed whole.
        std::string column = lastColumn(fim == std::string::npos ? t : t.substr(0, fim + 1));
        if (column.empty()) return {};
        if (ctx.shown && !ctx.shown(column))
            return "A gravação não foi feita: falta " + caption(column) +
                   ", que esta tela preenche sozinha; avise o suporte." + codeSuffix(e.code());
        return "O campo " + caption(column) + " é obrigatório." + codeSuffix(e.code());
    }
    case ora::ValueTooLarge: {
        // value too large for column "S"."T"."C" (actual: 120, maximum: 100)
        size_t paren = t.rfind(" (actual: ");
        size_t maxAt = t.rfind("maximum: ");
        if (paren == std::string::npos || maxAt == std::string::npos) return {};
        // Cutting before " (actual: " leaves the quoted path at the end, where lastColumn looks
        // for it.
        std::string column = lastColumn(t.substr(0, paren));
        std::string max;
        // Skips the 9 characters of "maximum: " and reads digits up to the first other character,
        // so "100)" gives 100.
        for (size_t i = maxAt + 9; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) max += t[i];
        if (column.empty() || max.empty()) return {};
        if (ctx.shown && !ctx.shown(column))
            return "A gravação não foi feita: o valor que esta tela preenche em " + caption(column) + " passa de " + max +
                   " caracteres; avise o suporte." + codeSuffix(e.code());
        return "O campo " + caption(column) + " aceita no máximo " + max + " caracteres." + codeSuffix(e.code());
    }
    case ora::PrecisionExceeded: {
        // An unset callback gives an empty name, and so the sentence without a field.
        auto [name, digits] = ctx.tooPrecise ? ctx.tooPrecise() : std::pair<std::string, int>{};
        if (name.empty()) return "O valor de um campo numérico excede a precisão permitida." + codeSuffix(e.code());
        return "O campo " + name + " aceita no máximo " + std::to_string(digits) + " dígitos antes da vírgula." +
               codeSuffix(e.code());
    }
    default:
        return {};
    }
}

}  // namespace db
