// MERIX_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL: the available stock of one material in one
// company on a day, per product (the order windows' view of the stock balance; the warehouse and
// the shipping date are accepted and do not narrow it).
#include "erpdb/packages/Packages.h"

namespace erpdb::packages {

void registerPkgSaldoEstoque(db::Registry& reg) {
    db::TableFunction saldo;
    saldo.name = "MERIX_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL";
    saldo.columns = ColunasSaldoEstoque();
    saldo.body = [](db::Connection& conn, const std::vector<db::Value>& a) {
        std::vector<std::vector<db::Value>> linhas;
        if (a.size() < 3 || a[0].isNull() || a[2].isNull()) return linhas;
        std::string colunas;
        for (const auto& c : ColunasSaldoEstoque()) colunas += (colunas.empty() ? "" : ", ") + c.first;
        db::ParamList p;
        p.add("EMPRESA", a[0]);
        p.add("MATERIAL", a[2]);
        auto c = conn.execute("SELECT " + colunas + " FROM MERIX_MAT.SALDO_ESTOQUE_VENDAS"
                              " WHERE CODIGO_MATERIAL = :MATERIAL AND CODIGO_EMPRESA = :EMPRESA",
                              &p);
        while (c->next()) {
            std::vector<db::Value> linha;
            for (size_t i = 0; i < ColunasSaldoEstoque().size(); ++i) linha.push_back(c->value(int(i)));
            linhas.push_back(std::move(linha));
        }
        return linhas;
    };
    reg.add(std::move(saldo));
}

}  // namespace erpdb::packages
