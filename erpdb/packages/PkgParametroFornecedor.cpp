// MERIX_FIS.PKG_PARAMETRO_FORNECEDOR: a supplier's own analytic ledger account. The account made
// for a supplier (and, by the same rule, for a client: PkgParametroCliente.cpp) hangs under a
// synthetic account of the company's group and is numbered as its parent followed by the
// supplier code in six digits; it is listed for suppliers and becomes the supplier row's account.
#include "erpdb/packages/Packages.h"

namespace erpdb::packages {

namespace {

// The companies of `empresa`'s group: itself and the company it is a branch of.
const char* const kGrupo =
    "(SELECT :EMPRESA FROM DUAL UNION SELECT F.CODIGO_EMPRESA_FILIAL FROM MERIX_FIS.FILIAL F "
    "WHERE F.CODIGO_EMPRESA = :EMPRESA UNION SELECT F.CODIGO_EMPRESA FROM MERIX_FIS.FILIAL F "
    "WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA)";

// Company and entity code, bound by name so that kGrupo can mention :EMPRESA three times. The
// create routine goes on adding SINTETICA, PAI and CONTA to this same list as it finds them, so
// one list serves statements that name only some of its entries.
db::ParamList chaves(const db::Value& empresa, const db::Value& codigo) {
    db::ParamList p;
    p.add("EMPRESA", empresa);
    p.add("CODIGO", codigo);
    return p;
}

// The flag the two EXISTE functions answer with: text "S" or "N", not a number or a boolean.
db::Value sn(bool b) { return db::Value(std::string(b ? "S" : "N")); }

}  // namespace

// Table, column and routine names from `e` are joined into the SQL text because identifiers cannot
// be bound; the codes and account numbers travel as parameters. The bodies capture `e` or
// `registro` by copy, since they run long after this call has returned.
void registerContaAnaliticaEntidade(db::Registry& reg, const ContaAnaliticaEntidade& e) {
    const std::string pkg = e.pacote + ".";
    // Ends with a space so that a further AND condition can be appended directly.
    const std::string registro = std::string("SELECT 1 FROM ") + e.tabela + " X WHERE X." + e.codigo + " = :CODIGO ";
    // Answers "S" only when the linked account is the entity's own: numbered as its parent plus
    // the padded code, and owned by a company of the group. With parent 21101 and code 42 the
    // linked account must be 21101000042; a link to a shared account gives "N".
    reg.add(function(pkg + e.existe, db::FieldType::String,
                     {in("P_CODIGO_EMPRESA", db::FieldType::Float), in(e.parametro, db::FieldType::Float)},
                     [e](db::Connection& conn, std::vector<db::Value>& a) {
                         db::ParamList p = chaves(a.at(0), a.at(1));
                         // The query selects the constant 1, so a null can only mean that no row
                         // matched.
                         return sn(!queryValue(conn,
                                               std::string("SELECT 1 FROM ") + e.tabela + " X, MERIX_FIS.CONTA_CONTABIL C, "
                                                           "MERIX_FIS.CONTA_CONTABIL P WHERE X." + e.codigo + " = :CODIGO "
                                                           "AND C.CODIGO_CONTA_CONTABIL = X.CODIGO_CONTA_CONTABIL "
                                                           "AND P.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_PAI "
                                                           "AND C.CONTA = P.CONTA || LPAD(X." + e.codigo + ", 6, '0') "
                                                           "AND C.CODIGO_EMPRESA IN " +
                                                   kGrupo,
                                               &p)
                                        .isNull());
                     }));
    // Looser than the function above: a link to any account counts, whatever its number or
    // company.
    reg.add(function(pkg + e.vinculada, db::FieldType::String,
                     {in("P_CODIGO_EMPRESA", db::FieldType::Float), in(e.parametro, db::FieldType::Float)},
                     [registro](db::Connection& conn, std::vector<db::Value>& a) {
                         db::ParamList p = chaves(a.at(0), a.at(1));
                         return sn(!queryValue(conn, registro + "AND X.CODIGO_CONTA_CONTABIL IS NOT NULL", &p).isNull());
                     }));

    db::Routine insere;
    insere.name = pkg + e.insere;
    insere.params = {in("P_CODIGO_EMPRESA", db::FieldType::Float), in(e.parametro, db::FieldType::Float),
                     in("P_CONTA_SINTETICA", db::FieldType::Float)};
    // Finds the parent, checks the entity, finds or creates the account, then links it. Both
    // errors are raised before the first write, so a refused call leaves no rows behind.
    insere.body = [e](db::Connection& conn, std::vector<db::Value>& a) {
        db::ParamList p = chaves(a.at(0), a.at(1));
        // The account number is bound as whole-number text: 21101.0 becomes "21101", where
        // to_string on the double itself would give "21101.000000". A null stays null, equals no
        // CONTA and so ends in ORA-20001.
        p.add("SINTETICA", a.at(2).isNull() ? db::Value() : db::Value(std::to_string(int64_t(a.at(2).asFloat()))));
        // Several companies of the group may hold the same synthetic number; the ordering makes
        // the lowest account code win each time.
        auto pai = conn.execute(std::string("SELECT C.CODIGO_CONTA_CONTABIL, C.CODIGO_EMPRESA FROM MERIX_FIS.CONTA_CONTABIL C "
                                            "WHERE C.CONTA = :SINTETICA AND C.ATIVA = 1 AND C.CODIGO_EMPRESA IN ") +
                                    kGrupo + " ORDER BY C.CODIGO_CONTA_CONTABIL",
                                &p);
        if (!pai->next()) throw db::OraError(20001, "ORA-20001: Conta sintética não encontrada para a empresa.");
        const db::Value codigoPai = pai->value(0);
        const std::string daEntidade = std::string(" FROM ") + e.tabela + " X WHERE X." + e.codigo + " = :CODIGO";
        // A missing row and an entity with no RAZAO_SOCIAL both read as null and are refused
        // alike; the name is needed for the new account's description.
        if (queryValue(conn, "SELECT X.RAZAO_SOCIAL" + daEntidade, &p).isNull())
            throw db::OraError(20002, std::string("ORA-20002: ") + e.nome + " não encontrado.");
        p.add("PAI", codigoPai);
        // Looked up by parent and number before creating, so a repeated call reuses the account
        // made earlier instead of adding a second one.
        db::Value conta = queryValue(conn,
                                     "SELECT C.CODIGO_CONTA_CONTABIL FROM MERIX_FIS.CONTA_CONTABIL C, MERIX_FIS.CONTA_CONTABIL P "
                                     "WHERE P.CODIGO_CONTA_CONTABIL = :PAI AND C.CODIGO_CONTA_PAI = P.CODIGO_CONTA_CONTABIL "
                                     "AND C.CONTA = P.CONTA || LPAD(:CODIGO, 6, '0')",
                                     &p);
        if (conta.isNull()) {
            // Drawn once and bound, because the account row, the listing and the entity's link
            // must all carry the same code.
            conta = queryValue(conn, "SELECT MERIX_FIS.SQ_CONTA_CONTABIL.NEXTVAL FROM DUAL");
            p.add("CONTA", conta);
            // Company and classification type come from the parent, not from P_CODIGO_EMPRESA. The
            // code is padded in CONTA but not in CLASSIFICACAO: under a parent classified 2.1.1,
            // code 42 gives 2.1.1.42.
            conn.exec(
                "INSERT INTO MERIX_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CLASSIFICACAO, ATIVA, "
                "CODIGO_EMPRESA, CODIGO_CONTA_PAI, TIPO_CLASSIFICACAO) SELECT :CONTA, P.CONTA || LPAD(:CODIGO, 6, '0'), "
                "SUBSTR(X.RAZAO_SOCIAL, 1, 80), SUBSTR(P.CLASSIFICACAO || '.' || :CODIGO, 1, 30), 1, P.CODIGO_EMPRESA, "
                "P.CODIGO_CONTA_CONTABIL, P.TIPO_CLASSIFICACAO FROM MERIX_FIS.CONTA_CONTABIL P, " + std::string(e.tabela) +
                    " X WHERE P.CODIGO_CONTA_CONTABIL = :PAI AND X." + e.codigo + " = :CODIGO",
                &p);
            conn.exec(std::string("INSERT INTO ") + e.contas + " (CODIGO_CONTA_CONTABIL) VALUES (:CONTA)", &p);
        } else {
            // Both branches must leave CONTA bound, as the update below reads it.
            p.add("CONTA", conta);
        }
        // Runs for a found account as well as a new one, and replaces whatever account the entity
        // was linked to before.
        conn.exec(std::string("UPDATE ") + e.tabela + " SET CODIGO_CONTA_CONTABIL = :CONTA WHERE " + e.codigo + " = :CODIGO",
                  &p);
        return db::Value();
    };
    reg.add(insere);
}

// Only names differ from the client's registration; a change to the numbering or linking rule
// belongs in registerContaAnaliticaEntidade and affects both.
void registerPkgParametroFornecedor(db::Registry& reg) {
    registerContaAnaliticaEntidade(
        reg, {.pacote = "MERIX_FIS.PKG_PARAMETRO_FORNECEDOR", .existe = "EXISTE_CONTA_CONTABIL_FORNEC",
              .vinculada = "EXISTE_CONTA_VINCULADA", .insere = "INSERE_CONTA_ANALITICA_FORNEC",
              .parametro = "P_CODIGO_FORNECEDOR", .tabela = "MERIX_MAT.FORNECEDOR", .codigo = "CODIGO_FORNECEDOR",
              .contas = "MERIX_FIS.CONTA_CONTABIL_FORNECEDOR", .nome = "Fornecedor"});
}

}  // namespace erpdb::packages
