// The stock packages the stock-for-sales inquiry reads: the stock balance per product and
// company of one material (MERIX_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL_VENDAS, a table
// function over the stock movements and the orders' reservations; the order windows' balance
// functions read the same figures), the shipped volume and the
// average weight of MERIX_VEN.PKG_ITEM_PEDIDO, and the job queue's run (SYS.DBMS_IJOB.RUN) with the
// automatic stock update job it runs.
#include <map>

#include "erpdb/packages/Packages.h"
#include "platform/db/OraError.h"

namespace erpdb::packages {

namespace {

double num(const db::Value& v) { return v.isNumber() ? v.asFloat() : 0.0; }


struct Saldo {
    double peso = 0, qtde = 0, pesoRes = 0, qtdeRes = 0, pesoDia = 0, qtdeDia = 0, pesoBloq = 0, qtdeBloq = 0;
};

db::Routine procedure(const std::string& name, std::vector<db::RoutineParam> params,
                      std::function<void(db::Connection&, std::vector<db::Value>&)> body) {
    db::Routine r;
    r.name = name;
    r.params = std::move(params);
    r.body = [body = std::move(body)](db::Connection& conn, std::vector<db::Value>& a) {
        body(conn, a);
        return db::Value();
    };
    return r;
}

}  // namespace

// Stock up to the end of the first day (movements, blocked ones, that day's production) and the
// reservations of orders waiting or approved due up to the second day; available = stock -
// reserved - blocked, less the day's production in the first pair.
std::vector<std::vector<db::Value>> SaldoDisponivel(db::Connection& conn, const db::Value& material,
                                                    const db::Value& de, const db::Value& ateDado,
                                                    const db::Value& empresa) {
    std::vector<std::vector<db::Value>> out;
    if (material.isNull()) return out;
    const db::Value ate = ateDado.isNull() ? de : ateDado;
    std::map<std::pair<double, double>, Saldo> saldos;  // (product, company)
    {
        db::ParamList p;
        p.add("MATERIAL", material);
        p.add("DE", de);
        p.add("EMPRESA", empresa);
        auto c = conn.execute(
            "select m.sequencial_produto, m.codigo_empresa, sum(m.peso), sum(m.quantidade),"
            " sum(case when m.bloqueado = 1 then m.peso else 0 end),"
            " sum(case when m.bloqueado = 1 then m.quantidade else 0 end),"
            " sum(case when m.producao = 1 and m.data_movimento >= trunc(:DE) then m.peso else 0 end),"
            " sum(case when m.producao = 1 and m.data_movimento >= trunc(:DE) then m.quantidade else 0 end)"
            " from merix_mat.movimento_estoque m"
            " where m.codigo_material = :MATERIAL and m.data_movimento < trunc(:DE) + 1"
            " and (:EMPRESA is null or m.codigo_empresa = :EMPRESA)"
            " group by m.sequencial_produto, m.codigo_empresa",
            &p);
        while (c->next()) {
            Saldo& s = saldos[{num(c->value(0)), num(c->value(1))}];
            s.peso = num(c->value(2));
            s.qtde = num(c->value(3));
            s.pesoBloq = num(c->value(4));
            s.qtdeBloq = num(c->value(5));
            s.pesoDia = num(c->value(6));
            s.qtdeDia = num(c->value(7));
        }
    }
    {
        db::ParamList p;
        p.add("MATERIAL", material);
        p.add("ATE", ate);
        p.add("EMPRESA", empresa);
        auto c = conn.execute(
            "select r.sequencial_produto_principal, p.codigo_empresa, sum(r.quantidade_reservada_peso),"
            " sum(r.quantidade_reservada)"
            " from merix_ven.produto pr, merix_ven.estoque_reservado r, merix_ven.pedido p"
            " where pr.codigo_material = :MATERIAL and r.sequencial_produto_principal = pr.sequencial_produto"
            " and p.sequencial_pedido = r.sequencial_pedido and p.situacao in ('E', 'A')"
            " and nvl(p.data_entrega, p.data_emissao) < trunc(:ATE) + 1"
            " and (:EMPRESA is null or p.codigo_empresa = :EMPRESA)"
            " group by r.sequencial_produto_principal, p.codigo_empresa",
            &p);
        while (c->next()) {
            Saldo& s = saldos[{num(c->value(0)), num(c->value(1))}];
            s.pesoRes = num(c->value(2));
            s.qtdeRes = num(c->value(3));
        }
    }
    for (const auto& [k, s] : saldos) {
        const double pesoProd = s.peso - s.pesoRes - s.pesoBloq, qtdeProd = s.qtde - s.qtdeRes - s.qtdeBloq;
        out.push_back({material, db::Value(k.first), db::Value(k.second), db::Value(s.peso), db::Value(s.qtde),
                       db::Value(s.pesoRes), db::Value(s.qtdeRes), db::Value(s.pesoDia), db::Value(s.qtdeDia),
                       db::Value(s.pesoBloq), db::Value(s.qtdeBloq), db::Value(pesoProd - s.pesoDia),
                       db::Value(qtdeProd - s.qtdeDia), db::Value(pesoProd), db::Value(qtdeProd)});
    }
    return out;
}

const std::vector<std::pair<std::string, db::FieldType>>& ColunasSaldoEstoque() {
    static const std::vector<std::pair<std::string, db::FieldType>> colunas = {
        {"CODIGO_MATERIAL", db::FieldType::Float},
        {"SEQUENCIAL_PRODUTO", db::FieldType::Float},
        {"CODIGO_EMPRESA", db::FieldType::Float},
        {"PESO_ESTOQUE", db::FieldType::Float},
        {"QUANTIDADE_ESTOQUE", db::FieldType::Float},
        {"PESO_RESERVADO_PRODUTO", db::FieldType::Float},
        {"QUANTIDADE_RESERVADA_PRODUTO", db::FieldType::Float},
        {"PESO_DIA", db::FieldType::Float},
        {"QUANTIDADE_DIA", db::FieldType::Float},
        {"PESO_BLOQUEADO", db::FieldType::Float},
        {"QUANTIDADE_BLOQUEADA", db::FieldType::Float},
        {"PESO_DISPONIVEL", db::FieldType::Float},
        {"QUANTIDADE_DISPONIVEL", db::FieldType::Float},
        {"PESO_DISPONIVEL_PRODUCAO", db::FieldType::Float},
        {"QTDE_DISPONIVEL_PRODUCAO", db::FieldType::Float},
    };
    return colunas;
}

void registerPkgEstoque(db::Registry& reg) {
    db::TableFunction saldo;
    saldo.name = "MERIX_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL_VENDAS";
    saldo.columns = ColunasSaldoEstoque();
    saldo.body = [](db::Connection& conn, const std::vector<db::Value>& a) {
        auto arg = [&](size_t i) { return i < a.size() ? a[i] : db::Value(); };
        return SaldoDisponivel(conn, arg(0), arg(1), arg(2));
    };
    reg.add(std::move(saldo));

    // The shipped volume of an item: its shipped box count ('U') or weight ('P'); 0 until shipped.
    reg.add(function("MERIX_VEN.PKG_ITEM_PEDIDO.VOLUMETOTALEXPEDIDO", db::FieldType::Float,
                     {in("P_SEQUENCIAL_ITEM_PEDIDO", db::FieldType::Float), in("P_TIPO", db::FieldType::String)},
                     [](db::Connection& conn, std::vector<db::Value>& a) {
                         db::ParamList p;
                         p.add("ITEM", a[0]);
                         p.add("TIPO", a[1]);
                         return queryValue(conn,
                                           "select case when nvl(it.expedido, 0) <> 1 then 0"
                                           " when :TIPO = 'U' then nvl(it.quantidade_expedido, 0)"
                                           " else nvl(it.quantidade_peso, 0) end"
                                           " from merix_ven.item_pedido it where it.sequencial_item_pedido = :ITEM",
                                           &p);
                     }));

    // The average weight of a box of the product's stock of the company up to the date (the
    // warehouse's company when the company is not given); the product's net weight when there is
    // no stock.
    reg.add(function("MERIX_VEN.PKG_ITEM_PEDIDO.PESO_MEDIO", db::FieldType::Float,
                     {in("P_SEQUENCIAL_PRODUTO", db::FieldType::Float), inOptional("P_CODIGO_EMPRESA"),
                      inOptional("P_DATA"), inOptional("P_CODIGO_ALMOXARIFADO")},
                     [](db::Connection& conn, std::vector<db::Value>& a) {
                         db::ParamList p;
                         p.add("PRODUTO", a[0]);
                         p.add("EMPRESA", a[1]);
                         p.add("DATA", a[2]);
                         db::Value medio = queryValue(
                             conn,
                             "select case when sum(m.quantidade) > 0 then round(sum(m.peso) / sum(m.quantidade), 3) end"
                             " from merix_mat.movimento_estoque m where m.sequencial_produto = :PRODUTO"
                             " and (:EMPRESA is null or m.codigo_empresa = :EMPRESA)"
                             " and (:DATA is null or m.data_movimento < trunc(:DATA) + 1)",
                             &p);
                         if (!medio.isNull()) return medio;
                         db::ParamList q;
                         q.add("PRODUTO", a[0]);
                         db::Value liquido = queryValue(
                             conn, "select peso_liquido from merix_ven.produto where sequencial_produto = :PRODUTO", &q);
                         return liquido.isNull() ? db::Value(0.0) : liquido;
                     }));

    // Runs a job of the queue now: its WHAT as a block; the run's date goes to LAST_DATE; a failing
    // job's error is raised (and the run undone with the calling statement).
    reg.add(procedure("SYS.DBMS_IJOB.RUN", {in("JOB", db::FieldType::Float), inOptional("FORCE")},
                      [](db::Connection& conn, std::vector<db::Value>& a) {
                          db::ParamList p;
                          p.add("JOB", a[0]);
                          db::Value what = queryValue(conn, "select what from sys.dba_jobs where job = :JOB", &p);
                          if (what.isNull())
                              throw db::OraError(23421, "job number " + (a[0].isNull() ? std::string() : a[0].asString()) +
                                                            " is not a job in the job queue");
                          conn.execute("begin " + what.asString() + " end;");
                          db::ParamList d;
                          d.add("JOB", a[0]);
                          conn.execute("update sys.dba_jobs set last_date = sysdate, failures = 0 where job = :JOB", &d);
                      }));

    // The stand-in computes the stock balance from the movements at every call, so the automatic
    // update has nothing to bring up to date; it exists so the job queue has its job to run.
    reg.add(procedure("MERIX_PCP.PKG_CONTA_CORRENTE_LOTE.ATUALIZA_ESTOQUE_AUTOMATICO", {},
                      [](db::Connection&, std::vector<db::Value>&) {}));
}

}  // namespace erpdb::packages
