#pragma once
// Errors of the database stand-in carry Oracle's code and text, because windows map constraint
// names and codes to their own messages: what() is "ORA-00001: unique constraint
// (MERIX_VEN.PK_PEDIDO) violated".
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace db {

class OraError : public std::runtime_error {
public:
    OraError(int code, const std::string& text);
    int code() const { return code_; }
    const std::string& text() const { return text_; }  // without the "ORA-NNNNN: " prefix

private:
    int code_;
    std::string text_;
};

// Oracle codes the stand-in raises.
namespace ora {
constexpr int UniqueViolated = 1;            // unique constraint (%s) violated
constexpr int TableNotExists = 942;          // table or view does not exist
constexpr int InvalidIdentifier = 904;       // "%s": invalid identifier
constexpr int NotAllVariablesBound = 1008;   // not all variables bound
constexpr int InvalidLogon = 1017;           // invalid username/password; logon denied
constexpr int NoDataFound = 1403;            // no data found
constexpr int CannotInsertNull = 1400;       // cannot insert NULL into (%s)
constexpr int CannotUpdateToNull = 1407;     // cannot update (%s) to NULL
constexpr int InvalidNumber = 1722;          // invalid number
constexpr int LiteralFormat = 1861;          // literal does not match format string
constexpr int TooManyRows = 1422;            // exact fetch returns more than requested number of rows
constexpr int CheckViolated = 2290;          // check constraint (%s) violated
constexpr int ParentKeyNotFound = 2291;      // integrity constraint (%s) violated - parent key not found
constexpr int ChildRecordFound = 2292;       // integrity constraint (%s) violated - child record found
constexpr int SequenceNotExists = 2289;      // sequence does not exist
constexpr int SqlNotEnded = 933;             // SQL command not properly ended
constexpr int MissingExpression = 936;       // missing expression
constexpr int InvalidSql = 900;              // invalid SQL statement
constexpr int Unsupported = 3001;            // unimplemented feature (names the construct)
constexpr int PlsqlCompile = 6550;           // PLS-nnnnn inside: block does not compile
constexpr int PlsqlUnhandled = 6510;         // PL/SQL: unhandled user-defined exception
constexpr int ResourceBusy = 54;             // resource busy and acquire with NOWAIT specified
constexpr int RoleNotGranted = 1924;         // role '%s' not granted or does not exist
constexpr int InvalidRolePassword = 1979;    // missing or invalid password for role '%s'
constexpr int LockWaitTimeout = 30006;       // resource busy; acquire with WAIT timeout expired
constexpr int ValueTooLarge = 12899;         // value too large for column %s (actual: %d, maximum: %d)
constexpr int PrecisionExceeded = 1438;      // value larger than specified precision allowed for this column
}  // namespace ora

// The text a save shows when its row changed or vanished under it (another workstation wrote or
// deleted it since this one read it).
inline constexpr const char* kRecordChangedText =
    "O registro foi alterado por outro usuário. Feche e abra novamente para ver a alteração.";

// What a save's database error says to the clerk: a Portuguese sentence with the Oracle code after
// it ("O campo Nome é obrigatório. (ORA-01400)"; for a constraint its name after the code, which
// the windows' and MERIX.PKG_ERRO's own texts for that constraint look for), or "" when the error is not one of those the
// clerk can act on (the raw message then stands). `caption` gives a column's field caption (the
// column name when no field reads it); `wholeDigits` the whole digits allowed for the field that
// overflowed a NUMBER(p,s), "" with its caption when it is not known.
struct SaveErrorContext {
    std::function<std::string(const std::string& column)> caption;
    std::function<std::pair<std::string, int>()> tooPrecise;  // caption and whole digits, or {"", 0}
    // The columns of a named constraint ("MERIX_FIN.UK_CLIENTE_ENTIDADE"), empty when unknown.
    std::function<std::vector<std::string>(const std::string& constraint)> columnsOf;
    // Whether a control of the window shows the column's field; one no control shows is a value
    // the window fills itself, so the clerk is told the window left it out. Unset: shown.
    std::function<bool(const std::string& column)> shown;
};
std::string saveErrorText(const OraError& e, const SaveErrorContext& ctx);

}  // namespace db
