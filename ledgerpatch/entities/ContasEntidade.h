#pragma once
// What the accounting tabs of the supplier and the client windows share: the accounts a kind of
// entity may use (a leaf, active, listed for the kind), the checks of a company's account typed
// in a per-company grid, and the synthetic account under which the database creates an entity's
// analytic account.
#include <string>

#include "platform/db/Value.h"

class QWidget;

namespace entidade {

// The accounts of one kind of entity in the chart of accounts and its accounting parameters.
struct TipoContas {
    const char* contas;        // the list of the kind's accounts (MERIX_FIS.CONTA_CONTABIL_CLIENTE)
    const char* criaAnalitica; // the parameter switch "create the analytic account"
    const char* classificacao; // the parameter's account type of that analytic account
    const char* nome;          // the kind as the parameters' tab names it ("Cliente")
};
extern const TipoContas kContasFornecedor;
extern const TipoContas kContasCliente;

// The companies of :EMPRESA's group: itself, the company it is a branch of and its branches.
extern const char* const kGrupoEmpresa;

// The name of an account type ('D' "Despesas", ...), empty for an unknown one.
std::string TextoClassificacao(const std::string& tipo);
// A typed account number as the number it is; "0" when it is none.
std::string NumeroConta(const std::string& texto);

// The company's name when it has a chart of accounts, else null.
db::Value EmpresaComPlano(const db::Value& empresa);

struct ContaEmpresa {
    db::Value codigo, descricao;
};
// A company's account by number, of the kind's list when `tipo` is set: refuses (error, focus on
// `foco`, abort) an unknown one, one with children and an inactive one.
ContaEmpresa ContaDaEmpresa(const TipoContas* tipo, const db::Value& conta, const db::Value& empresa, QWidget* foco);

// What the category-account windows of the supplier and the client share:
// the kind's active leaf accounts of company :EMPRESA and of the companies that report to it, as
// searched ("Conta Contábil", "Descrição", "Classificação", by classification);
std::string PesquisaContasCategoria(const TipoContas& tipo);
// the box telling that the company (0: any company) has no such account yet;
void VerificaContasParametrizadas(const TipoContas& tipo, double empresa);
// the search of the companies the user may use that have a chart of accounts (null: cancelled).
db::Value PesquisaEmpresaComPlano();

// The company's group creates the kind's analytic accounts.
bool ContaAnaliticaAutomaticaAtiva(const TipoContas& tipo, int empresa);
// The search statement of the synthetic accounts the group's parameters allow (:EMPRESA,
// :WordSearch).
std::string PesquisaContasSinteticas(const TipoContas& tipo);
// The typed synthetic account's description; refuses (warning, focus on `foco`, abort) an unknown,
// inactive or analytic account and one whose type is not the parameters'.
std::string ValidaContaSintetica(const TipoContas& tipo, const std::string& texto, int empresa, QWidget* foco);

}  // namespace entidade
