// MERIX_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL(company, warehouse, material, from[, to]): the
// available stock of one material in one company, per product (the order windows' view of the
// stock balance); the warehouse does not narrow it. The figures are the inquiry's own
// (SaldoDisponivel), so an order and the stock inquiry never disagree on what is available.
#include "erpdb/packages/Packages.h"

namespace erpdb::packages {

void registerPkgSaldoEstoque(db::Registry& reg) {
    db::TableFunction saldo;
    saldo.name = "MERIX_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL";
    saldo.columns = ColunasSaldoEstoque();
    saldo.body = [](db::Connection& conn, const std::vector<db::Value>& a) {
        if (a.size() < 4 || a[0].isNull()) return std::vector<std::vector<db::Value>>{};
        return SaldoDisponivel(conn, a[2], a[3], a.size() > 4 ? a[4] : db::Value(), a[0]);
    };
    reg.add(std::move(saldo));
}

}  // namespace erpdb::packages
