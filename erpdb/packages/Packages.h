#pragma once
// The ERP's stored packages, one registration function per package; erpdb::registerPackages()
// calls them all once.
#include <functional>
#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Registry.h"

namespace erpdb::packages {

void registerPkgMerix(db::Registry& reg);          // MERIX.PKG_MERIX
void registerPkgRpl(db::Registry& reg);            // MERIX.PKG_RPL
void registerPkgErro(db::Registry& reg);           // MERIX.PKG_ERRO
void registerFunctions(db::Registry& reg);         // MERIX.SO_NUMERO, MERIX.SET_NLS_PARAMETERS
void registerPkgInconsistenciaContabil(db::Registry& reg);  // MERIX_FIS.PKG_INCONSISTENCIA_CONTABIL
void registerFiscal(db::Registry& reg);            // MERIX.POS, MERIX.FORMATA_RG_INSCRICAO, invoice amounts
void registerEntidades(db::Registry& reg);        // MERIX_MAT.CNPJ, MERIX.FORMATA_CNPJ/CPF, MERIX_VEN.PKG_ENTIDADE
void registerPkgVendas(db::Registry& reg);         // MERIX_FIN.PKG_CLIENTE, MERIX_VEN.PKG_ITEM_PEDIDO
void registerPkgPedido(db::Registry& reg);         // MERIX_VEN.PKG_PEDIDO (card pre-authorisation)
void registerPkgTabelaPreco(db::Registry& reg);    // MERIX_VEN.PKG_TABELA_PRECO, MERIX.PERMISSAO_EMPRESA
void registerPkgEstoque(db::Registry& reg);        // MERIX_MAT.PKG_SALDO_ESTOQUE, SYS.DBMS_IJOB, stock job
void registerPkgSaldoEstoque(db::Registry& reg);   // MERIX_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL
// The columns of a stock-balance row, in the order both stock-balance table functions return them.
const std::vector<std::pair<std::string, db::FieldType>>& ColunasSaldoEstoque();
// The balance rows (ColunasSaldoEstoque) of one material per product and company, from the stock
// movements and the orders' reservations: stock to the end of `de`, reservations due up to `ate`
// (`de` when null); `empresa` (when not null) keeps that company's rows only. Every stock-balance
// table function answers from it.
std::vector<std::vector<db::Value>> SaldoDisponivel(db::Connection& conn, const db::Value& material,
                                                    const db::Value& de, const db::Value& ate,
                                                    const db::Value& empresa = db::Value());
void registerPkgRomaneio(db::Registry& reg);       // order weight, load positions of a loading list
void registerPkgNotaSaida(db::Registry& reg);      // MERIX_VEN.PKG_NOTA_SAIDA, MERIX_FRO.DESCRICAO_EQUIPAMENTO
void registerPkgItemPedido(db::Registry& reg);     // order items: price row, commission, quota, factor, gross weight
void registerDevolucao(db::Registry& reg);         // entry-invoice functions, MERIX_VEN.PKG_DEVOLUCAO_CLIENTE_ITEM
void registerPkgFuncionario(db::Registry& reg);     // MERIX.VALIDA_PIS, MERIX_RH.PKG_FUNCIONARIO, RUC digit
void registerPkgParametroFornecedor(db::Registry& reg);  // MERIX_FIS.PKG_PARAMETRO_FORNECEDOR
void registerPkgCpr(db::Registry& reg);            // MERIX_AGR.PKG_CPR (guarantee products of the credit)
void registerPkgParametroCliente(db::Registry& reg);     // merix_fis.pkg_parametro_cliente

// The analytic-account package of a kind of entity (supplier, client): its three routine names,
// the name of its code parameter, the kind's table and code column, the list of the kind's
// accounts and the kind's name in the "not found" error.
struct ContaAnaliticaEntidade {
    std::string pacote, existe, vinculada, insere, parametro;
    const char* tabela;
    const char* codigo;
    const char* contas;
    const char* nome;
};
void registerContaAnaliticaEntidade(db::Registry& reg, const ContaAnaliticaEntidade& e);

// Session variables the packages keep (db::Session::vars).
inline const std::string kVarEmpresa = "PKG_MERIX.EMPRESA";
inline const std::string kVarForm = "PKG_MERIX.FORM";
inline const std::string kVarReplication = "PKG_RPL.REPLICATION_MODE";

// Helpers shared by the package bodies.
db::RoutineParam in(const std::string& name, db::FieldType type = db::FieldType::Unknown);
db::RoutineParam inOptional(const std::string& name, db::FieldType type = db::FieldType::Unknown);
// First column of the first row, Null when there is none.
db::Value queryValue(db::Connection& conn, const std::string& sql, db::ParamList* params = nullptr);
std::string upper(std::string s);
// A function routine with its result type, parameters and body.
db::Routine function(const std::string& name, db::FieldType result, std::vector<db::RoutineParam> params,
                     std::function<db::Value(db::Connection&, std::vector<db::Value>&)> body);

}  // namespace erpdb::packages
