// Routines of the entity registration: the CNPJ check of MERIX_MAT, the document formats of MERIX and
// the confirmation of a client's pre-registration.
#include <iterator>
#include <tuple>

#include "erpdb/packages/Packages.h"

namespace erpdb::packages {

namespace {

// 'S' when the text's digits are fourteen with both CNPJ check digits right, else 'N'.
std::string cnpjValido(const std::string& texto) {
    std::string d;
    for (char c : texto)
        if (c >= '0' && c <= '9') d += c;
    // Punctuation was dropped above, so 11.222.333/0001-81 and 11222333000181 are the same input.
    // Leading zeros are not restored: a number that lost one has thirteen digits and gives N.
    if (d.size() != 14) return "N";
    // Computes the check digit that follows the first `n` digits. The weights are aligned to end
    // at 2, so n = 12 starts at the 5 and n = 13 at the 6. For 112223330001 the sum is 102, the
    // remainder 3 and the digit 8; with that 8 appended the sum is 120, the remainder 10 and the
    // digit 1, giving the ending 81.
    auto digito = [&d](size_t n) {
        static const int pesos[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
        int soma = 0;
        const int* p = pesos + (13 - n);
        for (size_t i = 0; i < n; ++i) soma += (d[i] - '0') * p[i];
        int r = soma % 11;
        return r < 2 ? 0 : 11 - r;
    };
    // The second sum includes d[12], which the first comparison has already confirmed.
    return digito(12) == d[12] - '0' && digito(13) == d[13] - '0' ? "S" : "N";
}

// The digits of `texto` read as a number, zero-filled to `largura` digits and punctuated with
// `mascara` ('9' a digit). Null when there are no digits.
db::Value formata(const db::Value& v, size_t largura, const char* mascara) {
    if (v.isNull()) return {};
    std::string d;
    for (char c : v.asString())
        if (c >= '0' && c <= '9') d += c;
    // Leading zeros go first so that they don't count towards the width: a long zero-padded text
    // still fits if its significant digits do.
    size_t primeiro = d.find_first_not_of('0');
    d = primeiro == std::string::npos ? std::string() : d.substr(primeiro);
    // Looks at the original text because `d` is empty both for no digits and for all zeros. The
    // text "0" goes on and becomes 000.000.000-00 with the CPF mask.
    if (v.asString().find_first_of("0123456789") == std::string::npos) return {};
    // More significant digits than the mask holds: the value is returned as it came rather than
    // cut.
    if (d.size() > largura) return v;
    // 1234567890 at width 11 becomes 01234567890, then 012.345.678-90. The mask must hold exactly
    // `largura` nines, or the loop would read past the digits or leave some out.
    d.insert(0, largura - d.size(), '0');
    std::string r;
    size_t k = 0;
    for (const char* m = mascara; *m; ++m) r += *m == '9' ? d[k++] : *m;
    return db::Value(r);
}

// Turns pending pre-registration `id` into an entity with its client row and client kind, and
// writes the entity's id back into the pre-registration.
void efetivaPreCadastro(db::Connection& conn, const db::Value& id) {
    db::ParamList p;
    p.add("ID", id);
    auto cur = conn.execute(
        "SELECT RAZAO_SOCIAL, FANTASIA, ENDERECO, ENDERECO_NUMERO, ENDERECO_COMPLEMENTO, ENDERECO_BAIRRO, CIDADE, CEP, "
        "UF, ID_PAIS, E_MAIL, CAIXA_POSTAL, FONE, FAX, CELULAR, CONTATO, TIPO_ENTIDADE, CPF_CNPJ, RG_INSCRICAO, "
        "INSCRICAO_MUNICIPAL, DATA_NASCIMENTO, OBSERVACAO, SITUACAO FROM MERIX_VEN.ENTIDADE_PRE_CADASTRO "
        "WHERE ID_ENTIDADE_PRE_CADASTRO = :ID",
        &p);
    if (!cur->next()) throw db::OraError(20001, "ORA-20001: Pré cadastro não encontrado.");
    // Column 22 is SITUACAO, the last one selected. Only P may pass; the final UPDATE sets E, so
    // confirming the same pre-registration again stops here.
    if (cur->value(22).asString() != "P") throw db::OraError(20002, "ORA-20002: Pré cadastro não está pendente.");
    // Bind names for columns 0 to 21 of the SELECT, paired by position. Reordering either list
    // alone would put values under the wrong names; RAZAO_SOCIAL, for instance, is bound as NOME.
    const char* const nomes[] = {"NOME", "FANTASIA", "ENDERECO", "NUMERO", "COMPLEMENTO_ENDERECO", "BAIRRO", "CIDADE",
                                 "CEP", "UF", "ID_PAIS", "E_MAIL", "CAIXA_POSTAL", "FONE", "FAX", "CELULAR", "CONTATO",
                                 "TIPO_ENTIDADE", "CPF_CNPJ", "RG_INSCRICAO", "INSCRICAO_MUNICIPAL", "DATA_NASCIMENTO",
                                 "OBSERVACAO"};
    db::ParamList e;
    for (size_t i = 0; i < std::size(nomes); ++i) e.add(nomes[i], cur->value(int(i)));
    const bool juridica = cur->value(16).asString() == "J";
    // Kind J gets the CNPJ mask and any other kind the CPF mask. The bare CPF_CNPJ stays bound
    // too, because the entity row stores both forms.
    e.add("DOCUMENTO", juridica ? formata(cur->value(17), 14, "99.999.999/9999-99") : formata(cur->value(17), 11, "999.999.999-99"));
    // The key is drawn before the inserts because the entity, the client, the relationship and the
    // pre-registration all have to carry the same one.
    const db::Value entidade = queryValue(conn, "SELECT MERIX_VEN.SQ_ENTIDADE.NEXTVAL FROM DUAL");
    e.add("ID_ENTIDADE", entidade);
    // ID_ENTIDADE also serves as CODIGO_ENTIDADE. CGC_CPF takes the document as typed, CPF_CNPJ
    // the punctuated one.
    conn.exec(
        "INSERT INTO MERIX_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, NOME_FANTASIA, FANTASIA, ENDERECO, NUMERO, "
        "COMPLEMENTO_ENDERECO, BAIRRO, CIDADE, CEP, UF, ID_PAIS, E_MAIL, CAIXA_POSTAL, FONE, FAX, CELULAR, CONTATO, "
        "TIPO_PESSOA, TIPO_ENTIDADE, CGC_CPF, CPF_CNPJ, INSCRICAO_ESTADUAL, RG_INSCRICAO, INSCRICAO_MUNICIPAL, "
        "DATA_NASCIMENTO, OBSERVACAO, APROVACAO, DATA_CADASTRO, USUARIO, ATIVA) VALUES (:ID_ENTIDADE, :ID_ENTIDADE, "
        ":NOME, :FANTASIA, :FANTASIA, :ENDERECO, :NUMERO, :COMPLEMENTO_ENDERECO, :BAIRRO, :CIDADE, :CEP, :UF, :ID_PAIS, "
        ":E_MAIL, :CAIXA_POSTAL, :FONE, :FAX, :CELULAR, :CONTATO, :TIPO_ENTIDADE, :TIPO_ENTIDADE, :CPF_CNPJ, "
        ":DOCUMENTO, :RG_INSCRICAO, :RG_INSCRICAO, :INSCRICAO_MUNICIPAL, :DATA_NASCIMENTO, :OBSERVACAO, 'S', "
        "TRUNC(SYSDATE), USER, 1)",
        &e);
    // A client has a situation: the confirmed one starts in the first the registry lists.
    conn.exec(
        "INSERT INTO MERIX_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, NOME_FANTAZIA, TIPO_PESSOA, CGC, "
        "INSCRICAO_ESTADUAL, CEP, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CAIXA_POSTAL, E_MAIL, FONE, FAX, ORIGEM, "
        "DATA_CADASTRO, SEQUENCIAL_SITUACAO_CLIENTE) SELECT NVL(MAX(CODIGO_CLIENTE), 0) + 1, :ID_ENTIDADE, :NOME, :FANTASIA, :TIPO_ENTIDADE, "
        "SUBSTR(MERIX.SO_NUMERO(:DOCUMENTO), 1, 14), NVL(:RG_INSCRICAO, '0'), :CEP, :ENDERECO, :NUMERO, :BAIRRO, :CIDADE, :UF, :CAIXA_POSTAL, :E_MAIL, "
        ":FONE, :FAX, 'C', TRUNC(SYSDATE), (SELECT MIN(S.SEQUENCIAL_SITUACAO_CLIENTE) FROM MERIX_FIN.SITUACAO_CLIENTE S) "
        "FROM MERIX_FIN.CLIENTE",
        &e);
    // The kind is looked up by its code, 1, not by its id. If no kind has that code the SELECT
    // yields no row and the entity is left without a relationship.
    conn.exec(
        "INSERT INTO MERIX_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE) "
        "SELECT MERIX_VEN.SQ_RELACIONAMENTO_ENTIDADE.NEXTVAL, :ID_ENTIDADE, T.ID_TIPO_ENTIDADE "
        "FROM MERIX_VEN.TIPO_ENTIDADE T WHERE T.CODIGO_TIPO_ENTIDADE = 1",
        &e);
    db::ParamList u;
    u.add("ID", id);
    u.add("ID_ENTIDADE", entidade);
    conn.exec(
        "UPDATE MERIX_VEN.ENTIDADE_PRE_CADASTRO SET ID_ENTIDADE = :ID_ENTIDADE, SITUACAO = 'E', "
        "DATA_EFETIVACAO = SYSDATE, USUARIO_CRIACAO_EFETIVA = USER WHERE ID_ENTIDADE_PRE_CADASTRO = :ID",
        &u);
}

}  // namespace

// Adds the routines to `reg`. Those with isFunction set return a result;
// EFETIVAR_PRE_CADASTRO_CLIENTE and INCLUIR leave it unset and hand back an empty Value. The
// bodies read arguments by position, so the order in `params` is part of the contract.
void registerEntidades(db::Registry& reg) {
    db::Routine cnpj;
    cnpj.name = "MERIX_MAT.CNPJ";
    cnpj.isFunction = true;
    cnpj.resultType = db::FieldType::String;
    cnpj.params = {in("P_CNPJ", db::FieldType::String)};
    cnpj.body = [](db::Connection&, std::vector<db::Value>& args) {
        const db::Value& v = args.at(0);
        // A Null document answers N, not Null, so a caller's comparison with S or N still works.
        return db::Value(v.isNull() ? std::string("N") : cnpjValido(v.asString()));
    };
    reg.add(cnpj);

    for (auto [nome, largura, mascara] : {std::tuple{"MERIX.FORMATA_CNPJ", size_t(14), "99.999.999/9999-99"},
                                          std::tuple{"MERIX.FORMATA_CPF", size_t(11), "999.999.999-99"}}) {
        db::Routine f;
        f.name = nome;
        f.isFunction = true;
        f.resultType = db::FieldType::String;
        f.params = {in("P_DOCUMENTO", db::FieldType::String)};
        // The init-captures copy the width and the mask pointer, as C++17 doesn't let a lambda
        // capture structured bindings by name. The pointer outlives the loop because it refers to
        // a string literal.
        f.body = [largura = largura, mascara = mascara](db::Connection&, std::vector<db::Value>& args) {
            return formata(args.at(0), largura, mascara);
        };
        reg.add(f);
    }

    db::Routine efetiva;
    efetiva.name = "MERIX_VEN.PKG_ENTIDADE.EFETIVAR_PRE_CADASTRO_CLIENTE";
    efetiva.params = {in("P_ID_ENTIDADE_PRE_CADASTRO", db::FieldType::Float)};
    efetiva.body = [](db::Connection& conn, std::vector<db::Value>& args) {
        efetivaPreCadastro(conn, args.at(0));
        return db::Value();
    };
    reg.add(efetiva);

    // Links the active groups of a family to a supplier; family 0 stands for every family and
    // group 0 for every group of the family. Links that exist already are kept.
    db::Routine incluiGrupos;
    incluiGrupos.name = "MERIX_MAT.PKG_GRUPO_FORNECEDOR.INCLUIR";
    incluiGrupos.params = {in("P_CODIGO_FAMILIA", db::FieldType::Float), in("P_CODIGO_FORNECEDOR", db::FieldType::Float),
                           in("P_CODIGO_GRUPO", db::FieldType::Float)};
    incluiGrupos.body = [](db::Connection& conn, std::vector<db::Value>& args) {
        // The supplier has no "all" value as family and group do, so Null is refused here.
        if (args.at(1).isNull()) throw db::OraError(20001, "ORA-20001: Fornecedor não informado.");
        db::ParamList p;
        // Null becomes 0, meaning every family. Left Null, both :FAMILIA comparisons would be
        // unknown in SQL and no group would be selected.
        p.add("FAMILIA", args.at(0).isNull() ? db::Value(0.0) : args.at(0));
        p.add("FORNECEDOR", args.at(1));
        p.add("GRUPO", args.at(2).isNull() ? db::Value(0.0) : args.at(2));
        // Family 3 with group 0 links each active group of family 3; 0 and 0 links the active
        // groups of every family. NOT EXISTS lets the call be repeated without duplicating links.
        conn.exec(
            "INSERT INTO MERIX_MAT.GRUPO_FORNECEDOR (CODIGO_FORNECEDOR, CODIGO_FAMILIA, CODIGO_GRUPO) "
            "SELECT :FORNECEDOR, G.CODIGO_FAMILIA, G.CODIGO_GRUPO FROM MERIX_MAT.GRUPO G "
            " WHERE G.ATIVO = 1 AND (:FAMILIA = 0 OR G.CODIGO_FAMILIA = :FAMILIA) "
            "   AND (:GRUPO = 0 OR G.CODIGO_GRUPO = :GRUPO) "
            "   AND NOT EXISTS (SELECT 1 FROM MERIX_MAT.GRUPO_FORNECEDOR L WHERE L.CODIGO_FORNECEDOR = :FORNECEDOR "
            "                      AND L.CODIGO_FAMILIA = G.CODIGO_FAMILIA AND L.CODIGO_GRUPO = G.CODIGO_GRUPO)",
            &p);
        return db::Value();
    };
    reg.add(incluiGrupos);

    // 1 when some account names the account as its parent (a synthetic account), else 0.
    db::Routine possuiFilhos;
    possuiFilhos.name = "MERIX_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS";
    possuiFilhos.isFunction = true;
    possuiFilhos.resultType = db::FieldType::Integer;
    possuiFilhos.params = {in("P_CODIGO_CONTA_CONTABIL", db::FieldType::Float)};
    possuiFilhos.body = [](db::Connection& conn, std::vector<db::Value>& args) {
        // A Null account equals no parent code, so the answer is 0 without a query.
        if (args.at(0).isNull()) return db::Value(int64_t(0));
        db::ParamList p;
        p.add("CONTA", args.at(0));
        db::Value n = queryValue(conn,
                                 "SELECT COUNT(*) FROM MERIX_FIS.CONTA_CONTABIL WHERE CODIGO_CONTA_PAI = :CONTA", &p);
        // Reduces the count to a flag: three child accounts give 1, not 3.
        return db::Value(int64_t(!n.isNull() && n.asInt() > 0 ? 1 : 0));
    };
    reg.add(possuiFilhos);
}

}  // namespace erpdb::packages
