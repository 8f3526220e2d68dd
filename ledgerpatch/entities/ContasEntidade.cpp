/*
 * Builds and runs the SQL that decides which accounts a supplier or client may use, with
 * TipoContas supplying the names that differ between the two kinds. parametros and
 * contasFolhaDoTipo make fragments shared by the searches and the checks, so a change there moves
 * both. Functions that return a statement leave its parameters for the caller to bind; the account
 * checks run at once and do not return when they refuse.
 */
#include "ledgerpatch/entities/ContasEntidade.h"

#include <QString>
#include <QWidget>

#include "ledgerpatch/entities/Pesquisas.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe_Comum.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace entidade {

// The first three texts are joined into SQL as a table and two column names, which bind parameters
// cannot stand for, so they must stay fixed constants.
const TipoContas kContasFornecedor{"MERIX_FIS.CONTA_CONTABIL_FORNECEDOR", "CRIAR_CONTA_ANALIT_FORNECEDOR",
                                   "TIPO_CLASSIFICACAO_FORNEC", "Fornecedor"};
const TipoContas kContasCliente{"MERIX_FIS.CONTA_CONTABIL_CLIENTE", "CRIAR_CONTA_ANALIT_CLIENTE",
                                "TIPO_CLASSIFICACAO_CLIENTE", "Cliente"};

// Reaches one level up and one down, not sideways: if 5 and 6 are branches of 1, :EMPRESA = 1
// gives 1, 5 and 6, while 5, with no branches of its own, gives 5 and 1 but not 6.
const char* const kGrupoEmpresa =
    "(SELECT :EMPRESA FROM DUAL UNION SELECT F.CODIGO_EMPRESA_FILIAL FROM MERIX_FIS.FILIAL F WHERE F.CODIGO_EMPRESA = "
    ":EMPRESA UNION SELECT F.CODIGO_EMPRESA FROM MERIX_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA)";

namespace {

// A refusal: the box, the focus on the control and the end of the handler.
[[noreturn]] void recusa(const std::string& texto, unsigned icone, QWidget* foco) {
    entidade::Recusa(texto, icone, foco, {});
}

// Gives the first column of the first row, so the statement's ORDER BY decides among several. No
// row and a null column both come back as null.
db::Value valor(const std::string& sql, const db::Value& empresa) {
    db::Query q("Data_Base");
    q.SQL.Add(sql);
    q.ParamByName("EMPRESA").AsVariant(empresa);
    q.Open();
    return q.Eof() ? db::Value() : q.Fields(0).AsVariant();
}

std::string parametros(const TipoContas& t) {
    return std::string("FROM MERIX_FIS.PARAMETROS P WHERE P.") + t.criaAnalitica +
           " = 1 AND P.UTILIZA_CONTAS_ANALITICAS = 1 AND P.CODIGO_EMPRESA IN " + kGrupoEmpresa;
}

}  // namespace

std::string TextoClassificacao(const std::string& tipo) {
    if (tipo == "D") return "Despesas";
    if (tipo == "R") return "Receitas";
    if (tipo == "C") return "Custo";
    if (tipo == "A") return "Ativo";
    if (tipo == "P") return "Passivo";
    return {};
}

// Leading zeros and outer blanks go: " 00123 " gives "123". Text such as "12a", an empty text or a
// number beyond 64 bits gives "0".
std::string NumeroConta(const std::string& texto) {
    bool ok = false;
    const qlonglong n = QString::fromStdString(texto).trimmed().toLongLong(&ok);
    return std::to_string(ok ? n : 0);
}

db::Value EmpresaComPlano(const db::Value& empresa) {
    return valor("SELECT E.RAZAO_SOCIAL FROM MERIX_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :EMPRESA AND EXISTS "
                 "(SELECT 1 FROM MERIX_FIS.CONTA_CONTABIL C WHERE C.CODIGO_EMPRESA = E.CODIGO_EMPRESA)",
                 empresa);
}

namespace {
// Ends in an open WHERE over the alias C, so callers add their conditions with AND. EXISTS keeps
// an account to one row even if the kind's table lists it twice.
std::string contasFolhaDoTipo(const TipoContas& tipo) {
    return std::string(" FROM MERIX_FIS.CONTA_CONTABIL C WHERE C.ATIVA = 1"
                       " AND MERIX_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0"
                       " AND EXISTS (SELECT 1 FROM ") +
           tipo.contas + " CF WHERE CF.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL)";
}
// Covers the company and the one it is a branch of, but not its own branches. The outer
// parentheses keep the OR from escaping a preceding AND.
const char* const kEmpresaOuFiliais =
    " (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM MERIX_FIS.FILIAL F"
    " WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))";
}  // namespace

std::string PesquisaContasCategoria(const TipoContas& tipo) {
    return "SELECT C.CONTA \"Conta Contábil\", C.DESCRICAO \"Descrição\", C.CLASSIFICACAO \"Classificação\"" +
           contasFolhaDoTipo(tipo) + " AND" + kEmpresaOuFiliais + " ORDER BY C.CLASSIFICACAO";
}

// With empresa 0 the first half of the OR is true for each row, so accounts of any company count.
// COUNT(*) returns a row even when nothing matches, hence no Eof test. The box only informs; the
// caller goes on.
void VerificaContasParametrizadas(const TipoContas& tipo, double empresa) {
    db::Query q("Data_Base");
    q.SQL.Add("SELECT COUNT(*)" + contasFolhaDoTipo(tipo) + " AND (:EMPRESA = 0 OR" + kEmpresaOuFiliais + ")");
    q.ParamByName("EMPRESA").AsFloat(empresa);
    q.Open();
    if (q.Fields(0).AsInteger() == 0)
        ui::Messages::MessageBox("Atenção: Por favor, parametrizar as contas na tela de \"Parâmetros Contábeis\"",
                                 ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONINFORMATION);
}

db::Value PesquisaEmpresaComPlano() {
    return PesquisaGlobal5(
        "SELECT E.CODIGO_EMPRESA \"Código\", E.RAZAO_SOCIAL \"Razão Social\" FROM MERIX_FIS.EMPRESA E "
        "WHERE MERIX.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1 AND EXISTS (SELECT 1 FROM "
        "MERIX_FIS.CONTA_CONTABIL C WHERE C.CODIGO_EMPRESA = E.CODIGO_EMPRESA) "
        "ORDER BY 2",
        1, 2, 3, "");
}

ContaEmpresa ContaDaEmpresa(const TipoContas* tipo, const db::Value& conta, const db::Value& empresa, QWidget* foco) {
    db::Query q("Data_Base");
    std::string sql =
        "SELECT C.DESCRICAO, C.CODIGO_CONTA_CONTABIL, C.ATIVA, "
        "MERIX_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) FILHOS FROM MERIX_FIS.CONTA_CONTABIL C "
        "WHERE C.CONTA = :CONTA AND C.CODIGO_EMPRESA = :EMPRESA";
    // An account outside the kind's list is filtered out here, so it gets the same message as an
    // unknown number.
    if (tipo)
        sql += std::string(" AND EXISTS (SELECT 1 FROM ") + tipo->contas +
               " L WHERE L.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL)";
    q.SQL.Add(sql);
    q.ParamByName("CONTA").AsVariant(conta);
    q.ParamByName("EMPRESA").AsVariant(empresa);
    q.Open();
    // Eof comes first because the later tests read the row. An account that both has children and
    // is inactive is refused for the children.
    if (q.Eof()) recusa("Conta inexistente ou não cadastrada para esta empresa!", ui::MB_ICONERROR, foco);
    if (q.FieldByName("FILHOS").AsFloat() != 0) recusa("A conta não é do último nível !", ui::MB_ICONERROR, foco);
    if (q.FieldByName("ATIVA").AsFloat() == 0) recusa("Conta Contábil informada está desativada!", ui::MB_ICONERROR, foco);
    return {q.FieldByName("CODIGO_CONTA_CONTABIL").AsVariant(), q.FieldByName("DESCRICAO").AsVariant()};
}

bool ContaAnaliticaAutomaticaAtiva(const TipoContas& tipo, int empresa) {
    // A row comes back only if a company of the group has both switches at 1, and the selected 1
    // cannot be null, so null means switched off.
    return !valor("SELECT 1 " + parametros(tipo), db::Value(int64_t(empresa))).isNull();
}

std::string PesquisaContasSinteticas(const TipoContas& tipo) {
    return std::string("SELECT /*PRG#4358*/ DISTINCT C.DESCRICAO \"Descrição\", C.CONTA \"Conta\", C.CLASSIFICACAO "
                       "\"Classificação\" FROM MERIX_FIS.CONTA_CONTABIL C WHERE C.ATIVA = 1 "
                       "AND MERIX_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 1 "
                       "AND C.TIPO_CLASSIFICACAO IN (SELECT P.") +
           tipo.classificacao + " " + parametros(tipo) + ") AND C.DESCRICAO LIKE :WordSearch ORDER BY C.CLASSIFICACAO";
}

std::string ValidaContaSintetica(const TipoContas& tipo, const std::string& texto, int empresa, QWidget* foco) {
    db::Query q("Data_Base");
    q.SQL.Add(
        "SELECT C.DESCRICAO, C.ATIVA, C.TIPO_CLASSIFICACAO, "
        "MERIX_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) FILHOS FROM MERIX_FIS.CONTA_CONTABIL C "
        "WHERE C.CONTA = :CONTA ORDER BY C.CODIGO_CONTA_CONTABIL");
    // The number is looked up without a company; `empresa` serves only the parameters below. If
    // several rows share the number, the lowest CODIGO_CONTA_CONTABIL is the one checked and
    // described.
    q.ParamByName("CONTA").AsString(NumeroConta(texto));
    q.Open();
    if (q.Eof()) recusa("Atenção! Conta não cadastrada.", ui::MB_ICONWARNING, foco);
    if (q.FieldByName("ATIVA").AsFloat() == 0) recusa("Atenção! Conta cadastrada e não ativa.", ui::MB_ICONWARNING, foco);
    if (q.FieldByName("FILHOS").AsFloat() == 0) recusa("Atenção! A conta não é Sintética.", ui::MB_ICONWARNING, foco);
    const std::string conta = q.FieldByName("TIPO_CLASSIFICACAO").AsString();
    // Takes the first type in order among the group's parameters; a null skips the comparison.
    // With "R" there and "D" on the account, the refusal names Despesas as informed and Receitas
    // as parametrized.
    const db::Value parametro =
        valor(std::string("SELECT DISTINCT P.") + tipo.classificacao + " " + parametros(tipo) + " ORDER BY 1",
              db::Value(int64_t(empresa)));
    if (!parametro.isNull() && parametro.asString() != conta)
        recusa("Atenção! O Tipo da Conta Sintética Informada \"" + TextoClassificacao(conta) +
                   "\" não é o mesmo tipo de conta parametrizado em Parâmetros Contábil, "
                   "Aba Contas Contábeis/Conta Analítica Automática/" + tipo.nome + " \"" +
                   TextoClassificacao(parametro.asString()) + "\".",
               ui::MB_ICONWARNING, foco);
    return q.FieldByName("DESCRICAO").AsString();
}

}  // namespace entidade
