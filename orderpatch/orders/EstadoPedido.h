#pragma once
// The state an order window read an order in (FECHADO, SITUACAO) and the check every write of the
// order makes against it inside its own transaction: another workstation may have closed,
// reopened, approved or cancelled the order since, and a write on the old state would add items
// to a closed order or undo the other's close.
#include <stdexcept>
#include <string>

namespace db {
class Database;
class Dataset;
}  // namespace db

namespace pedido {

struct EstadoPedido {
    int fechado = 0;
    std::string situacao;
};

// The stored state is not the one the window read: nothing was written.
class EstadoPedidoMudou : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What `linha` (a row of the order list: FECHADO, SITUACAO) says of the order.
EstadoPedido EstadoLido(db::Dataset& linha);

// Run inside the write's transaction (fw::EmTransacao): locks the order's row to the end of it and
// compares its stored FECHADO and SITUACAO with `lido`; raises EstadoPedidoMudou, naming what
// changed, when they differ or the order is gone. The lock makes the check and the write that
// follows one step for every other writer of the order's state.
void ConfereEstado(db::Database& banco, double sequencialPedido, const std::string& numeroPedido,
                   const EstadoPedido& lido);

// The refusal's text.
std::string TextoEstadoMudou(const std::string& numeroPedido, const EstadoPedido& lido, const EstadoPedido* atual);

}  // namespace pedido
