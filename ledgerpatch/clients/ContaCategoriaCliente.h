#pragma once
// The client window's accounts per order category are edited in the category-account window
// (TF_Entidade2ClienteContaCategoria, over the client window's DS_CategoriaSaida). The client
// window opens it through here and keeps the row's checks (ValidaContaCategoria, run before each
// post of Q_CategoriaSaida). Another opener may be registered in its place (tests do).
#include <functional>

class QWidget;
class TF_Entidade2_Cliente;

namespace cliente {

enum class OperacaoContaCategoria { Novo, Altera, Exclui };  // NovoRegistro, AlteraRegistro, ExcluiRegistro
using AberturaContaCategoria = std::function<void(TF_Entidade2_Cliente&, OperacaoContaCategoria)>;

// The controls of the category-account window the checks focus ("Categoria", "Conta Contábil",
// "Histórico"); null ones are skipped.
struct CamposContaCategoria {
    QWidget* categoria = nullptr;
    QWidget* conta = nullptr;
    QWidget* historico = nullptr;
};

void RegistraContaCategoria(AberturaContaCategoria abre, std::function<CamposContaCategoria()> campos = {});
// The registered opener, else the category-account window; true when something opened.
bool AbreContaCategoria(TF_Entidade2_Cliente& janela, OperacaoContaCategoria operacao);
CamposContaCategoria CamposAtuais();
// The category-account window itself, and its controls while it is open.
void AbreJanelaContaCategoria(TF_Entidade2_Cliente& janela, OperacaoContaCategoria operacao);
CamposContaCategoria CamposDaJanela();

// The six checks of a category-account row before it is posted, in order; each refusal is an
// error box, the focus on the window's control and an abort. Sets the account's and the
// history's keys.
void ValidaContaCategoria(TF_Entidade2_Cliente& janela, const CamposContaCategoria& foco);

}  // namespace cliente
