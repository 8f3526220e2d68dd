// merix_fis.pkg_parametro_cliente: a client's own analytic ledger account, made as a supplier's is
// (PkgParametroFornecedor.cpp): under a synthetic account of the company's group, numbered as its
// parent followed by the client code in six digits, listed for clients and become the client
// row's account.
#include "erpdb/packages/Packages.h"

namespace erpdb::packages {

void registerPkgParametroCliente(db::Registry& reg) {
    registerContaAnaliticaEntidade(
        reg, {.pacote = "MERIX_FIS.PKG_PARAMETRO_CLIENTE", .existe = "EXISTE_CONTA_CONTABIL_CLIENTE",
              .vinculada = "EXISTE_CONTA_VINCULADA", .insere = "INSERE_CONTA_ANALITICA_CLIENTE",
              .parametro = "P_CODIGO_CLIENTE", .tabela = "MERIX_FIN.CLIENTE", .codigo = "CODIGO_CLIENTE",
              .contas = "MERIX_FIS.CONTA_CONTABIL_CLIENTE", .nome = "Cliente"});
}

}  // namespace erpdb::packages
