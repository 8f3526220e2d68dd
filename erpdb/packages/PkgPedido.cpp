// MERIX_VEN.PKG_PEDIDO: what the card payment-link checkout asks of the sales package. The amount
// to pre-authorise is the order's item value plus the pre-authorisation margin of its charging
// kind, copied onto the order when the link is made.
#include "erpdb/packages/Packages.h"

#include <regex>
#include <utility>

namespace erpdb::packages {

namespace {

db::ParamList orderParam(const db::Value& seq) {
    db::ParamList p;
    p.add("P", seq);
    return p;
}


// The order sequence a company's parameters name, checked to be a plain owner.name before it
// goes into the statement text; a company without one numbers from the shared sequence.
std::string sequenciaPedido(db::Connection& conn, const db::Value& empresa) {
    db::ParamList p;
    p.add("E", empresa);
    const db::Value v = queryValue(conn, "SELECT SQ_PEDIDO FROM MERIX_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E", &p);
    const std::string nome = v.isNull() ? std::string() : v.asString();
    if (nome.empty()) return "MERIX_VEN.SQ_PEDIDO";
    static const std::regex valido("^[A-Za-z_][A-Za-z0-9_$]*\\.[A-Za-z_][A-Za-z0-9_$]*$");
    if (!std::regex_match(nome, valido))
        throw db::OraError(20102, "ORA-20102: Sequência de pedidos inválida nos parâmetros da empresa " + empresa.asString() + ".");
    return nome;
}

// Copies the rows `select` reads into `tabela`, every column as read but those in `troca`.
void copiaLinhas(db::Connection& conn, const std::string& tabela, const std::string& select, db::ParamList* params,
                 const std::function<void(std::vector<std::pair<std::string, db::Value>>&)>& troca) {
    auto cur = conn.execute(select, params);
    std::vector<std::vector<std::pair<std::string, db::Value>>> linhas;
    while (cur->next()) {
        std::vector<std::pair<std::string, db::Value>> linha;
        for (int i = 0; i < cur->columnCount(); ++i) linha.emplace_back(cur->columnName(i), cur->value(i));
        linhas.push_back(std::move(linha));
    }
    cur.reset();
    for (auto& linha : linhas) {
        troca(linha);
        std::string colunas, valores;
        db::ParamList p;
        for (size_t i = 0; i < linha.size(); ++i) {
            colunas += (i ? ", " : "") + linha[i].first;
            valores += (i ? ", :C" : ":C") + std::to_string(i);
            p.add("C" + std::to_string(i), linha[i].second);
        }
        conn.exec("INSERT INTO " + tabela + " (" + colunas + ") VALUES (" + valores + ")", &p);
    }
}

void troca(std::vector<std::pair<std::string, db::Value>>& linha, const std::string& coluna, const db::Value& v) {
    for (auto& [nome, valor] : linha)
        if (nome == coluna) valor = v;
}

}  // namespace

void registerPkgPedido(db::Registry& reg) {
    db::Routine valor;
    valor.name = "MERIX_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO";
    valor.isFunction = true;
    valor.resultType = db::FieldType::Float;
    valor.params = {in("P_SEQUENCIAL_PEDIDO", db::FieldType::Integer)};
    valor.body = [](db::Connection& conn, std::vector<db::Value>& args) {
        db::ParamList p = orderParam(args[0]);
        return queryValue(conn,
                          "SELECT ROUND(SUM(NVL(I.QUANTIDADE, 0) * NVL(I.VALOR_UNITARIO, 0))"
                          "             * (1 + NVL(MAX(P.PERCENTUAL_PRE_AUTORIZACAO), 0) / 100), 2)"
                          "  FROM MERIX_VEN.PEDIDO P, MERIX_VEN.ITEM_PEDIDO I"
                          " WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND P.SEQUENCIAL_PEDIDO = :P",
                          &p);
    };
    reg.add(valor);

    db::Routine perc;
    perc.name = "MERIX_VEN.PKG_PEDIDO.ATUALIZA_PERC_PRE_AUTORIZACAO";
    perc.params = {in("P_SEQUENCIAL_PEDIDO", db::FieldType::Integer)};
    perc.body = [](db::Connection& conn, std::vector<db::Value>& args) {
        db::ParamList p = orderParam(args[0]);
        conn.exec("UPDATE MERIX_VEN.PEDIDO P SET PERCENTUAL_PRE_AUTORIZACAO ="
                  " (SELECT NVL(E.PERCENTUAL_PRE_AUTORIZACAO, 0) FROM MERIX_FIN.ESPECIE_COBRANCA E"
                  "   WHERE E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA)"
                  " WHERE P.SEQUENCIAL_PEDIDO = :P",
                  &p);
        return db::Value();
    };
    reg.add(perc);

    db::Routine notifica;
    notifica.name = "MERIX_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO";
    notifica.params = {in("P_SEQUENCIAL_PEDIDO", db::FieldType::Integer)};
    notifica.body = [](db::Connection& conn, std::vector<db::Value>& args) {
        db::ParamList p = orderParam(args[0]);
        conn.exec("INSERT INTO MERIX_VEN.NOTIFICACAO_LINK_PAGAMENTO (SEQUENCIAL_PEDIDO, DATA, URL_LINK)"
                  " SELECT SEQUENCIAL_PEDIDO, SYSDATE, URL_LINK FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P",
                  &p);
        return db::Value();
    };
    reg.add(notifica);
    // Cancels the order: state "C", the date given, the reason and the connected user.
    db::Routine cancelar;
    cancelar.name = "MERIX_VEN.PKG_PEDIDO.CANCELAR";
    cancelar.params = {in("P_SEQUENCIAL_PEDIDO", db::FieldType::Integer), in("P_DATA", db::FieldType::DateTime),
                       in("P_SEQUENCIAL_MOTIVO", db::FieldType::Integer)};
    cancelar.body = [](db::Connection& conn, std::vector<db::Value>& args) {
        db::ParamList p;
        p.add("P", args[0]);
        p.add("D", args[1]);
        p.add("M", args[2]);
        p.add("U", db::Value(conn.user()));
        conn.exec("UPDATE MERIX_VEN.PEDIDO SET SITUACAO = 'C', DATA_CANCELAMENTO = :D,"
                  " SEQUENCIAL_MOTIVO_CANCELAMENTO = :M, USUARIO_CANCELAMENTO = :U WHERE SEQUENCIAL_PEDIDO = :P",
                  &p);
        return db::Value();
    };
    reg.add(cancelar);

    // Moves the order to another company: cancelled in its own (reason 1), recreated with its items
    // in the destination under that company's numbering.
    db::Routine mover;
    mover.name = "MERIX_VEN.PKG_PEDIDO.MOVER_PEDIDO_EMPRESA";
    mover.params = {in("P_SEQUENCIAL_PEDIDO_ORIGEM", db::FieldType::Integer),
                    in("P_CODIGO_EMPRESA_DESTINO", db::FieldType::Integer)};
    mover.body = [](db::Connection& conn, std::vector<db::Value>& args) {
        db::ParamList p = orderParam(args[0]);
        const db::Value origem = queryValue(conn, "SELECT CODIGO_EMPRESA FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P", &p);
        if (origem.isNull()) throw db::OraError(20100, "ORA-20100: Pedido não encontrado.");
        db::ParamList e;
        e.add("E", args[1]);
        if (args[1].isNull() || queryValue(conn, "SELECT 1 FROM MERIX_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E", &e).isNull())
            throw db::OraError(20101, "ORA-20101: Empresa destino não encontrada.");
        if (origem.asFloat() == args[1].asFloat())
            throw db::OraError(20103, "ORA-20103: A empresa destino é a empresa do pedido.");
        const db::Value novo = queryValue(conn, "SELECT " + sequenciaPedido(conn, args[1]) + ".NEXTVAL FROM DUAL");
        copiaLinhas(conn, "MERIX_VEN.PEDIDO", "SELECT * FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P", &p,
                    [&](auto& linha) {
                        troca(linha, "SEQUENCIAL_PEDIDO", novo);
                        troca(linha, "NUMERO_PEDIDO", novo);
                        troca(linha, "CODIGO_EMPRESA", args[1]);
                    });
        copiaLinhas(conn, "MERIX_VEN.ITEM_PEDIDO", "SELECT * FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P", &p,
                    [&](auto& linha) {
                        troca(linha, "SEQUENCIAL_ITEM_PEDIDO",
                              queryValue(conn, "SELECT MERIX_VEN.SQ_ITEM_PEDIDO.NEXTVAL FROM DUAL"));
                        troca(linha, "SEQUENCIAL_PEDIDO", novo);
                    });
        p.add("U", db::Value(conn.user()));
        conn.exec("UPDATE MERIX_VEN.PEDIDO SET SITUACAO = 'C', DATA_CANCELAMENTO = SYSDATE,"
                  " SEQUENCIAL_MOTIVO_CANCELAMENTO = 1, USUARIO_CANCELAMENTO = :U WHERE SEQUENCIAL_PEDIDO = :P",
                  &p);
        return db::Value();
    };
    reg.add(mover);
}

}  // namespace erpdb::packages
