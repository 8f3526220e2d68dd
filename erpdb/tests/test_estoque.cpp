// The stock packages on the demo: the balance function (stock, reservations by delivery date,
// blocked stock, the day's production), the shipped volume, the average weight and the job
// queue's run of the stock update job.
#include "ErpTestDb.h"

namespace erpdb::testing {
namespace {

using db::ParamList;
using db::Value;

class Estoque : public ErpDbTest {};

TEST_F(Estoque, BalanceOfAMaterialUpToTheDeliveryDate) {
    struct Case {
        int material;
        int dias;  // delivery date = today + dias
        const char* expected;  // stock, reserved, day, blocked, available, available with the day (weights; boxes)
    };
    const Case cases[] = {
        // Reservations of 56001 (+2 days) and 56003 (today); blocked and the day's production count.
        {1, 30, "1200/48 400/16 100/4 50/2 650/26 750/30"},
        {1, 0, "1200/48 100/4 100/4 50/2 950/38 1050/42"},
        // Below zero; the cancelled order's reservation does not count.
        {3, 30, "-60/-5 120/10 0/0 0/0 -180/-15 -180/-15"},
        // A movement dated after today is not stock yet.
        {2, 30, "400/16 0/0 0/0 0/0 400/16 400/16"},
    };
    for (const Case& c : cases) {
        ParamList p;
        p.add("MATERIAL", Value(double(c.material)));
        p.add("DIAS", Value(double(c.dias)));
        auto cur = owner_->execute(
            "select s.peso_estoque || '/' || s.quantidade_estoque || ' ' || s.peso_reservado_produto || '/' ||"
            " s.quantidade_reservada_produto || ' ' || s.peso_dia || '/' || s.quantidade_dia || ' ' ||"
            " s.peso_bloqueado || '/' || s.quantidade_bloqueada || ' ' || s.peso_disponivel || '/' ||"
            " s.quantidade_disponivel || ' ' || s.peso_disponivel_producao || '/' || s.qtde_disponivel_producao"
            " from table(merix_mat.pkg_saldo_estoque.ppl_saldo_disponivel_vendas(:MATERIAL, trunc(sysdate),"
            " trunc(sysdate) + :DIAS)) s where s.codigo_empresa = 1",
            &p);
        ASSERT_TRUE(cur->next()) << c.material;
        EXPECT_EQ(cur->value(0).asString(), c.expected) << c.material << " +" << c.dias;
        EXPECT_FALSE(cur->next());
    }
    // Called per row of an outer table, as the inquiry's statements do.
    EXPECT_EQ(scalar(*owner_,
                     "select count(*) from merix_ven.produto p,"
                     " table(merix_mat.pkg_saldo_estoque.ppl_saldo_disponivel_vendas(p.codigo_material, trunc(sysdate),"
                     " trunc(sysdate))) s where s.sequencial_produto = p.sequencial_produto and p.sequencial_produto <= 3"),
              "3");
}

TEST_F(Estoque, ShippedVolumeAndAverageWeight) {
    EXPECT_EQ(scalar(*owner_, "select merix_ven.pkg_item_pedido.volumetotalexpedido(56105, 'U') from dual"), "4");
    EXPECT_EQ(scalar(*owner_, "select merix_ven.pkg_item_pedido.volumetotalexpedido(56105, 'P') from dual"), "100");
    EXPECT_EQ(scalar(*owner_, "select merix_ven.pkg_item_pedido.volumetotalexpedido(56101, 'P') from dual"), "0");
    // 1200 kg in 48 boxes; liver has boxes below zero, so its net weight stands in.
    EXPECT_EQ(scalar(*owner_, "select merix_ven.pkg_item_pedido.peso_medio(1, 1, trunc(sysdate), 1) from dual"), "25");
    EXPECT_EQ(scalar(*owner_, "select merix_ven.pkg_item_pedido.peso_medio(3, 1, trunc(sysdate), 2) from dual"), "12");
}

TEST_F(Estoque, JobQueueRunsTheJobSetsItsDateAndRaisesForAnUnknownOne) {
    owner_->exec("update sys.dba_jobs set last_date = null");
    owner_->exec("begin sys.dbms_ijob.run(41, true); end;");
    EXPECT_EQ(scalar(*owner_, "select count(*) from dba_jobs where job = 41 and last_date is not null"), "1");
    EXPECT_THROW(owner_->exec("begin sys.dbms_ijob.run(99, true); end;"), db::OraError);
    // A job whose block fails passes its error on.
    owner_->exec("update sys.dba_jobs set what = 'raise_application_error(-20001, ''falhou'');' where job = 41");
    EXPECT_THROW(owner_->exec("begin sys.dbms_ijob.run(41, true); end;"), db::OraError);
}

}  // namespace
}  // namespace erpdb::testing
