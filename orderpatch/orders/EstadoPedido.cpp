/*
 * Compares the order state a window read earlier with the row now stored, and raises a Portuguese
 * message when they differ. EstadoLido captures the state from a list row, ConfereEstado later
 * rereads it under a row lock, and TextoEstadoMudou words the difference. The caller must already
 * be in the transaction of its write, since the lock lasts only that long.
 */
#include "orderpatch/orders/EstadoPedido.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace pedido {

namespace {

std::string nomeSituacao(const std::string& codigo) {
    if (codigo == "A") return "Aprovado";
    if (codigo == "E") return "Pendente";
    if (codigo == "C") return "Cancelado";
    if (codigo == "F") return "Faturado";
    if (codigo == "R") return "Reprovado";
    return codigo.empty() ? std::string("sem situação") : codigo;
}

}  // namespace

EstadoPedido EstadoLido(db::Dataset& linha) {
    EstadoPedido e;
    e.fechado = linha.FieldByName("FECHADO").AsInteger();
    e.situacao = linha.FieldByName("SITUACAO").AsString();
    return e;
}

std::string TextoEstadoMudou(const std::string& numeroPedido, const EstadoPedido& lido, const EstadoPedido* atual) {
    const std::string pedido = "O pedido " + numeroPedido;
    const std::string fim = " Nada foi gravado; o pedido foi lido novamente.";
    if (!atual) return pedido + " foi excluído em outra estação de trabalho. Nada foi gravado.";
    // FECHADO is reported before SITUACAO: an order both closed and moved from "E" to "A" gives
    // only "foi fechado".
    if (atual->fechado != lido.fechado)
        return pedido + (atual->fechado == 1 ? " foi fechado" : " foi reaberto") + " em outra estação de trabalho." + fim;
    return pedido + " passou de " + nomeSituacao(lido.situacao) + " para " + nomeSituacao(atual->situacao) +
           " em outra estação de trabalho." + fim;
}

void ConfereEstado(db::Database& banco, double sequencialPedido, const std::string& numeroPedido,
                   const EstadoPedido& lido) {
    db::ParamList p;
    p.add("P", db::Value(sequencialPedido), db::FieldType::Float);
    // NVL makes a null FECHADO count as 0, open. In Oracle, FOR UPDATE waits while another session
    // holds the row, so the values compared are the committed ones.
    auto cur = banco.connection().execute(
        "SELECT NVL(FECHADO, 0), SITUACAO FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P FOR UPDATE", &p);
    if (!cur->next()) throw EstadoPedidoMudou(TextoEstadoMudou(numeroPedido, lido, nullptr));
    EstadoPedido atual;
    atual.fechado = int(cur->value(0).asFloat());
    const db::Value s = cur->value(1);
    atual.situacao = s.isNull() ? std::string() : s.asString();
    if (atual.fechado != lido.fechado || atual.situacao != lido.situacao)
        throw EstadoPedidoMudou(TextoEstadoMudou(numeroPedido, lido, &atual));
}

}  // namespace pedido
