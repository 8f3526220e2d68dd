#pragma once
// The client window's accounts per order category are edited in the category-account window
// (TF_Entidade2ClienteContaCategoria, over the client window's DS_CategoriaSaida). That window's
// unit registers how it is opened and which of its controls a refused row sends the focus to; the
// client window calls it through here and keeps the row's checks (ValidaContaCategoria, run before
// each post of Q_CategoriaSaida).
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
// False when no window is registered (nothing opens).
bool AbreContaCategoria(TF_Entidade2_Cliente& janela, OperacaoContaCategoria operacao);
CamposContaCategoria CamposAtuais();

// The six checks of a category-account row before it is posted, in order; each refusal is an
// error box, the focus on the window's control and an abort. Sets the account's and the
// history's keys.
void ValidaContaCategoria(TF_Entidade2_Cliente& janela, const CamposContaCategoria& foco);

}  // namespace cliente
