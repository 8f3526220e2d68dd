// What the loading-list builders ask of the sales schema: an order's weight, and moving an order
// one place earlier or later on its list by swapping positions with its neighbour.
#include "erpdb/packages/Packages.h"

namespace erpdb::packages {

namespace {

// Swaps the order's load position with the nearest order of the same list before it (earlier)
// or after it; the first or last order stays where it is.
void trocaOrdem(db::Connection& conn, const db::Value& romaneio, const db::Value& pedido, bool antes) {
    db::ParamList p;
    p.add("R", romaneio);
    p.add("P", pedido);
    const db::Value atual = queryValue(
        conn, "SELECT NVL(ORDEM_CARREGAMENTO, 0) FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P AND SEQUENCIAL_ROMANEIO = :R",
        &p);
    if (atual.isNull()) return;
    db::ParamList q;
    q.add("R", romaneio);
    q.add("P", pedido);
    q.add("O", atual);
    const std::string vizinho =
        antes ? "SELECT SEQUENCIAL_PEDIDO, ORDEM_CARREGAMENTO FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :R"
                "   AND SEQUENCIAL_PEDIDO <> :P AND NVL(ORDEM_CARREGAMENTO, 0) <= :O"
                " ORDER BY NVL(ORDEM_CARREGAMENTO, 0) DESC, SEQUENCIAL_PEDIDO DESC"
              : "SELECT SEQUENCIAL_PEDIDO, ORDEM_CARREGAMENTO FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :R"
                "   AND SEQUENCIAL_PEDIDO <> :P AND NVL(ORDEM_CARREGAMENTO, 0) >= :O"
                " ORDER BY NVL(ORDEM_CARREGAMENTO, 0), SEQUENCIAL_PEDIDO";
    db::Value outro, ordemOutro;
    {
        auto cur = conn.execute(vizinho, &q);
        if (!cur->next()) return;
        outro = cur->value(0);
        ordemOutro = cur->value(1);
    }
    const double a = atual.asFloat();
    double b = ordemOutro.isNull() ? 0 : ordemOutro.asFloat();
    // Two orders sharing a position move apart by one.
    if (b == a) b = antes ? a - 1 : a + 1;
    if (b < 0) return;
    db::ParamList u;
    u.add("O", db::Value(b));
    u.add("P", pedido);
    conn.exec("UPDATE MERIX_VEN.PEDIDO SET ORDEM_CARREGAMENTO = :O WHERE SEQUENCIAL_PEDIDO = :P", &u);
    db::ParamList v;
    v.add("O", db::Value(a));
    v.add("P", outro);
    conn.exec("UPDATE MERIX_VEN.PEDIDO SET ORDEM_CARREGAMENTO = :O WHERE SEQUENCIAL_PEDIDO = :P", &v);
}

}  // namespace

void registerPkgRomaneio(db::Registry& reg) {
    // An order's weight in kg: a weighed item counts its quantity, any other its quantity times
    // the product's gross weight.
    reg.add(function("MERIX_VEN.CALCULA_PESO_ITENS_PEDIDO", db::FieldType::Float,
                     {in("P_SEQUENCIAL_PEDIDO", db::FieldType::Integer)},
                     [](db::Connection& conn, std::vector<db::Value>& args) {
                         db::ParamList p;
                         p.add("P", args[0]);
                         return queryValue(conn,
                                           "SELECT NVL(SUM(NVL(DECODE(I.TIPO_UNIDADE_MEDIDA, 'P', I.QUANTIDADE,"
                                           "                          I.QUANTIDADE * PR.PESO_BRUTO), 0)), 0)"
                                           "  FROM MERIX_VEN.ITEM_PEDIDO I, MERIX_VEN.PRODUTO PR"
                                           " WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
                                           "   AND I.SEQUENCIAL_PEDIDO = :P",
                                           &p);
                     }));
    for (bool antes : {true, false}) {
        db::Routine r;
        r.name = antes ? "MERIX_VEN.PKG_PEDIDO.ADIANTA_ORDEM_CARREGAMENTO" : "MERIX_VEN.PKG_PEDIDO.RETARDA_ORDEM_CARREGAMENTO";
        r.params = {in("P_SEQUENCIAL_ROMANEIO", db::FieldType::Integer), in("P_SEQUENCIAL_PEDIDO", db::FieldType::Integer)};
        r.body = [antes](db::Connection& conn, std::vector<db::Value>& args) {
            trocaOrdem(conn, args[0], args[1], antes);
            return db::Value();
        };
        reg.add(r);
    }
}

}  // namespace erpdb::packages
