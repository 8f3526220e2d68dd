// The demo rows as the printed forms read them: registration documents stored as digits (the
// forms' masks place the digits by position) and invoice headers that agree with their items.
#include "ErpTestDb.h"

namespace erpdb::testing {
namespace {

class DemoDocuments : public ErpDbTest {
protected:
    // Every row of the statement, its columns joined by " ", one row a line.
    static std::string listing(db::Connection& c, const std::string& sql) {
        auto cur = c.execute(sql);
        std::string s;
        while (cur->next()) {
            for (int i = 0; i < cur->columnCount(); ++i) {
                const db::Value v = cur->value(i);
                s += (i ? " " : "") + (v.isNull() ? std::string("NULL")
                                                  : v.isFloat() ? db::formatNumber(v.asFloat()) : v.asString());
            }
            s += "\n";
        }
        return s;
    }
};

// The documents the forms print (of companies, clients, entities, suppliers, carriers, agents and
// rural properties) hold digits only. The entity's CPF_CNPJ and the employee's CPF keep the text as
// typed through the windows' edit masks; the entity's digits are its CGC_CPF.
TEST_F(DemoDocuments, RegistrationDocumentsHoldDigitsOnly) {
    const char* const sql =
        "SELECT T, CHAVE, DOCUMENTO FROM (\n"
        "  SELECT 'EMPRESA' T, CODIGO_EMPRESA CHAVE, CGC DOCUMENTO FROM MERIX_FIS.EMPRESA\n"
        "  UNION ALL SELECT 'CLIENTE', CODIGO_CLIENTE, CGC FROM MERIX_FIN.CLIENTE\n"
        "  UNION ALL SELECT 'CLIENTE MATRIZ', CODIGO_CLIENTE, CGC_MATRIZ FROM MERIX_FIN.CLIENTE\n"
        "  UNION ALL SELECT 'ENTIDADE', ID_ENTIDADE, CGC_CPF FROM MERIX_VEN.ENTIDADE\n"
        "  UNION ALL SELECT 'PRE_CADASTRO', ID_ENTIDADE_PRE_CADASTRO, CPF_CNPJ FROM MERIX_VEN.ENTIDADE_PRE_CADASTRO\n"
        "  UNION ALL SELECT 'FORNECEDOR', CODIGO_FORNECEDOR, CGC FROM MERIX_MAT.FORNECEDOR\n"
        "  UNION ALL SELECT 'TRANSPORTADORA', SEQUENCIAL_TRANSPORTADORA, CGC FROM MERIX_VEN.TRANSPORTADORA\n"
        "  UNION ALL SELECT 'REPRESENTANTE', CODIGO_REPRESENTANTE, CGC_CPF FROM MERIX_FIN.REPRESENTANTE\n"
        "  UNION ALL SELECT 'PROPRIEDADE', SEQUENCIAL_PROPRIEDADE, CGC_CPF FROM MERIX_COOP.PROPRIEDADE_RURAL\n"
        "  UNION ALL SELECT 'PROPRIEDADE CNPJ', SEQUENCIAL_PROPRIEDADE, CNPJ FROM MERIX_COOP.PROPRIEDADE_RURAL)\n"
        " WHERE DOCUMENTO IS NOT NULL AND DOCUMENTO <> MERIX.SO_NUMERO(DOCUMENTO)\n"
        " ORDER BY T, CHAVE";
    EXPECT_EQ(listing(*owner_, sql), "");
}

// An invoice's products total is the sum of its items: an outgoing invoice's item totals; an
// entry invoice's returned items as the return forms value them (weight times price for a
// product sold by the kilo, quantity times price otherwise; Dulvero's forms value every item by
// its quantity).
TEST_F(DemoDocuments, InvoiceTotalsEqualTheirItems) {
    const char* const sql =
        "SELECT T, CHAVE, TOTAL, ITENS FROM (\n"
        "  SELECT 'NOTA_SAIDA' T, N.SEQUENCIAL_NOTA_SAIDA CHAVE, N.TOTAL_PRODUTOS TOTAL, SUM(I.TOTAL_ITEM) ITENS\n"
        "    FROM MERIX_MAT.NOTA_SAIDA N, MERIX_MAT.ITEM_NOTA_SAIDA I\n"
        "   WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
        "   GROUP BY N.SEQUENCIAL_NOTA_SAIDA, N.TOTAL_PRODUTOS\n"
        "  UNION ALL\n"
        "  SELECT 'NOTA_ENTRADA', E.SEQUENCIAL_NOTA_ENTRADA, E.TOTAL_PRODUTOS,\n"
        "         SUM(DECODE(P.CODIGO_UNIDADE_MEDIDA, 'KG', DECODE(E.CODIGO_EMPRESA, 390, I.QUANTIDADE, 391, I.QUANTIDADE,\n"
        "             I.PESO), I.QUANTIDADE) * I.VALOR_UNITARIO)\n"
        "    FROM MERIX_MAT.NOTA_ENTRADA E, MERIX_VEN.DEVOLUCAO_CLIENTE D, MERIX_VEN.DEVOLUCAO_CLIENTE_NOTA DN,\n"
        "         MERIX_VEN.DEVOLUCAO_CLIENTE_ITEM I, MERIX_VEN.PRODUTO P\n"
        "   WHERE D.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA\n"
        "     AND DN.ID_DEVOLUCAO_CLIENTE = D.ID_DEVOLUCAO_CLIENTE\n"
        "     AND I.ID_DEVOLUCAO_CLIENTE_NOTA = DN.ID_DEVOLUCAO_CLIENTE_NOTA\n"
        "     AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        "   GROUP BY E.SEQUENCIAL_NOTA_ENTRADA, E.TOTAL_PRODUTOS)\n"
        " WHERE ABS(NVL(TOTAL, 0) - ROUND(ITENS, 2)) > 0.005\n"
        " ORDER BY T, CHAVE";
    EXPECT_EQ(listing(*owner_, sql), "");
    // The two statements above see the demo's documents (an empty listing is not an empty join).
    EXPECT_GT(rows(*owner_, "SELECT 1 FROM MERIX_MAT.NOTA_ENTRADA E, MERIX_VEN.DEVOLUCAO_CLIENTE D "
                            "WHERE D.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA"),
              30);
}

}  // namespace
}  // namespace erpdb::testing
