#pragma once
// Loading lists: what the two builders share with the order list that opens them, and the
// statements they run. A list (MERIX_VEN.ROMANEIO) groups closed orders of one company that leave
// on one load; each order on it has a load position (1 = first).
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Value.h"

namespace romaneio {

// What a builder reads of the order list window while it is shown. The order list implements
// it; the builders never write anything back into it.
class ListaPedidos {
public:
    virtual ~ListaPedidos() = default;
    virtual double CodigoEmpresa() const = 0;
    // The emission-date range the list was opened with (its MainTable's DATA and DATA_FINAL).
    virtual double DataInicialPesquisa() const = 0;
    virtual double DataFinalPesquisa() const = 0;
    // The list's date edits.
    virtual double DataEdit() const = 0;
    virtual double DataFinalEdit() const = 0;
    // The user's rights row (ALTERAR_PEDIDOS, VISUALIZA_PEDIDOS_USUARIO), re-read when it is closed.
    virtual int Permissao(const std::string& campo) = 0;
    virtual std::string EqpVenda() const = 0;
    virtual std::string RegVenda() const = 0;
    virtual int UtilizaOrdemCarregamento() const = 0;
    // The overdue-client check before an order goes onto a list; on True the stamps below are set.
    virtual bool validaClienteInadimplenteRomaneio(double codigoCliente, double codigoEmpresa) = 0;
    virtual std::string UsuarioInclusaoRomaneio() const = 0;
    virtual double DataInclusaoRomaneio() const = 0;
    // All orders of a list share one freight modality (when the company asks for it).
    virtual bool ValidaTipoFretePedidoRomaneio(double sequencialRomaneio) = 0;
    // The database the send's transaction runs on.
    virtual db::Database& BancoPedidos() = 0;
};

// Which builder a statement belongs to: by order, or by loading order.
enum class Construtor { PorPedido, PorCarregamento };

const char* Ticket(Construtor c);  // "/*PRG# 0231*/" or "/*PRG# 6544*/"

// The candidate orders of a builder, by region or by sales team, with or without the
// delivery-date filter. Parameters: CODIGO_EMPRESA, DATA, DATA_FINAL, SEQUENCIAL_REGIAO_VENDA or
// CODIGO_EQUIPE_VENDA, VISUALIZA_PEDIDOS_USUARIO, and FILTRAR_DATA (by order, base statements) or
// DATA_INICIAL_FILTRO/DATA_FINAL_FILTRO (delivery-date statements). The by-order base statements
// carry the line "/*FILTRO_PEDIDOS*/" for the order list's selection; every statement ends with
// the sort markers, so a title click replaces its ORDER BY.
std::string SqlCandidatos(Construtor c, bool regiao, bool filtroData);

// The orders of one list (CODIGO_EMPRESA, ROMANEIO), in load order, with POSICAO 1, 2, ... and
// the item-lot count QDTE_EXPEDIDO (of the whole list by order, of each order by loading order).
std::string SqlListaRomaneio(Construtor c);

// "k1,k2,..." of whole order keys; the builders put only keys read from the database in an IN list.
std::string ListaChaves(const std::vector<double>& chaves);

// The routing system's name by the company's LAYOUT_EXPORTACAO_DADOS.
std::string NomeRoteirizador(int layout);

}  // namespace romaneio
