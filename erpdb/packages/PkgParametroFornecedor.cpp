// MERIX_FIS.PKG_PARAMETRO_FORNECEDOR: a supplier's own analytic ledger account. The account made
// for a supplier hangs under a synthetic account of the company's group and is numbered as its
// parent followed by the supplier code in six digits; it is listed for suppliers and becomes the
// supplier row's account.
#include "erpdb/packages/Packages.h"

namespace erpdb::packages {

namespace {

// The companies of `empresa`'s group: itself and the company it is a branch of.
const char* const kGrupo =
    "(SELECT :EMPRESA FROM DUAL UNION SELECT F.CODIGO_EMPRESA_FILIAL FROM MERIX_FIS.FILIAL F "
    "WHERE F.CODIGO_EMPRESA = :EMPRESA UNION SELECT F.CODIGO_EMPRESA FROM MERIX_FIS.FILIAL F "
    "WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA)";

db::ParamList chaves(const db::Value& empresa, const db::Value& fornecedor) {
    db::ParamList p;
    p.add("EMPRESA", empresa);
    p.add("FORNECEDOR", fornecedor);
    return p;
}

db::Value sn(bool b) { return db::Value(std::string(b ? "S" : "N")); }

}  // namespace

void registerPkgParametroFornecedor(db::Registry& reg) {
    const std::string pkg = "MERIX_FIS.PKG_PARAMETRO_FORNECEDOR.";
    reg.add(function(pkg + "EXISTE_CONTA_CONTABIL_FORNEC", db::FieldType::String,
                     {in("P_CODIGO_EMPRESA", db::FieldType::Float), in("P_CODIGO_FORNECEDOR", db::FieldType::Float)},
                     [](db::Connection& conn, std::vector<db::Value>& a) {
                         db::ParamList p = chaves(a.at(0), a.at(1));
                         return sn(!queryValue(conn,
                                               std::string("SELECT 1 FROM MERIX_MAT.FORNECEDOR F, MERIX_FIS.CONTA_CONTABIL C, "
                                                           "MERIX_FIS.CONTA_CONTABIL P WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR "
                                                           "AND C.CODIGO_CONTA_CONTABIL = F.CODIGO_CONTA_CONTABIL "
                                                           "AND P.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_PAI "
                                                           "AND C.CONTA = P.CONTA || LPAD(F.CODIGO_FORNECEDOR, 6, '0') "
                                                           "AND C.CODIGO_EMPRESA IN ") +
                                                   kGrupo,
                                               &p)
                                        .isNull());
                     }));
    reg.add(function(pkg + "EXISTE_CONTA_VINCULADA", db::FieldType::String,
                     {in("P_CODIGO_EMPRESA", db::FieldType::Float), in("P_CODIGO_FORNECEDOR", db::FieldType::Float)},
                     [](db::Connection& conn, std::vector<db::Value>& a) {
                         db::ParamList p = chaves(a.at(0), a.at(1));
                         return sn(!queryValue(conn,
                                               "SELECT 1 FROM MERIX_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR "
                                               "AND F.CODIGO_CONTA_CONTABIL IS NOT NULL",
                                               &p)
                                        .isNull());
                     }));

    db::Routine insere;
    insere.name = pkg + "INSERE_CONTA_ANALITICA_FORNEC";
    insere.params = {in("P_CODIGO_EMPRESA", db::FieldType::Float), in("P_CODIGO_FORNECEDOR", db::FieldType::Float),
                     in("P_CONTA_SINTETICA", db::FieldType::Float)};
    insere.body = [](db::Connection& conn, std::vector<db::Value>& a) {
        db::ParamList p = chaves(a.at(0), a.at(1));
        p.add("SINTETICA", a.at(2).isNull() ? db::Value() : db::Value(std::to_string(int64_t(a.at(2).asFloat()))));
        auto pai = conn.execute(std::string("SELECT C.CODIGO_CONTA_CONTABIL, C.CODIGO_EMPRESA FROM MERIX_FIS.CONTA_CONTABIL C "
                                            "WHERE C.CONTA = :SINTETICA AND C.ATIVA = 1 AND C.CODIGO_EMPRESA IN ") +
                                    kGrupo + " ORDER BY C.CODIGO_CONTA_CONTABIL",
                                &p);
        if (!pai->next()) throw db::OraError(20001, "ORA-20001: Conta sintética não encontrada para a empresa.");
        const db::Value codigoPai = pai->value(0);
        if (queryValue(conn, "SELECT RAZAO_SOCIAL FROM MERIX_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :FORNECEDOR", &p)
                .isNull())
            throw db::OraError(20002, "ORA-20002: Fornecedor não encontrado.");
        p.add("PAI", codigoPai);
        db::Value conta = queryValue(conn,
                                     "SELECT C.CODIGO_CONTA_CONTABIL FROM MERIX_FIS.CONTA_CONTABIL C, MERIX_FIS.CONTA_CONTABIL P "
                                     "WHERE P.CODIGO_CONTA_CONTABIL = :PAI AND C.CODIGO_CONTA_PAI = P.CODIGO_CONTA_CONTABIL "
                                     "AND C.CONTA = P.CONTA || LPAD(:FORNECEDOR, 6, '0')",
                                     &p);
        if (conta.isNull()) {
            conta = queryValue(conn, "SELECT MERIX_FIS.SQ_CONTA_CONTABIL.NEXTVAL FROM DUAL");
            p.add("CONTA", conta);
            conn.exec(
                "INSERT INTO MERIX_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CLASSIFICACAO, ATIVA, "
                "CODIGO_EMPRESA, CODIGO_CONTA_PAI, TIPO_CLASSIFICACAO) SELECT :CONTA, P.CONTA || LPAD(:FORNECEDOR, 6, '0'), "
                "SUBSTR(F.RAZAO_SOCIAL, 1, 80), SUBSTR(P.CLASSIFICACAO || '.' || :FORNECEDOR, 1, 30), 1, P.CODIGO_EMPRESA, "
                "P.CODIGO_CONTA_CONTABIL, P.TIPO_CLASSIFICACAO FROM MERIX_FIS.CONTA_CONTABIL P, MERIX_MAT.FORNECEDOR F "
                "WHERE P.CODIGO_CONTA_CONTABIL = :PAI AND F.CODIGO_FORNECEDOR = :FORNECEDOR",
                &p);
            conn.exec("INSERT INTO MERIX_FIS.CONTA_CONTABIL_FORNECEDOR (CODIGO_CONTA_CONTABIL) VALUES (:CONTA)", &p);
        } else {
            p.add("CONTA", conta);
        }
        conn.exec("UPDATE MERIX_MAT.FORNECEDOR SET CODIGO_CONTA_CONTABIL = :CONTA WHERE CODIGO_FORNECEDOR = :FORNECEDOR", &p);
        return db::Value();
    };
    reg.add(insere);
}

}  // namespace erpdb::packages
