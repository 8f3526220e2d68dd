// MERIX_VEN.PKG_PEDIDO: what the card payment-link checkout asks of the sales package. The amount
// to pre-authorise is the order's item value plus the pre-authorisation margin of its charging
// kind, copied onto the order when the link is made.
#include "erpdb/packages/Packages.h"

#include <regex>
#include <utility>

namespace erpdb::packages {

namespace {

// The order's sequence bound as P, the name the order statements below use; callers add further
// binds to the returned list when a later statement needs them.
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
    // A company with no parameter row and one whose SQ_PEDIDO is null both come back null here and
    // fall through to the shared sequence.
    const db::Value v = queryValue(conn, "SELECT SQ_PEDIDO FROM MERIX_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E", &p);
    const std::string nome = v.isNull() ? std::string() : v.asString();
    if (nome.empty()) return "MERIX_VEN.SQ_PEDIDO";
    static const std::regex valido("^[A-Za-z_][A-Za-z0-9_$]*\\.[A-Za-z_][A-Za-z0-9_$]*$");
    // The whole name has to match, owner included: MERIX_VEN.SQ_PEDIDO_2 is accepted, while
    // SQ_PEDIDO_2 alone raises ORA-20102. The check matters because a sequence name cannot be
    // bound and is concatenated before .NEXTVAL by the callers.
    if (!std::regex_match(nome, valido))
        throw db::OraError(20102, "ORA-20102: Sequência de pedidos inválida nos parâmetros da empresa " + empresa.asString() + ".");
    return nome;
}

// Copies the rows `select` reads into `tabela`, every column as read but those in `troca`.
void copiaLinhas(db::Connection& conn, const std::string& tabela, const std::string& select, db::ParamList* params,
                 const std::function<void(std::vector<std::pair<std::string, db::Value>>&)>& troca) {
    // The rows are read completely before the first insert. Callers copy within one table, so the
    // select must not still be running while new rows are added to it.
    auto cur = conn.execute(select, params);
    std::vector<std::vector<std::pair<std::string, db::Value>>> linhas;
    while (cur->next()) {
        std::vector<std::pair<std::string, db::Value>> linha;
        // Column names come from the cursor, so with SELECT * a column added to the table is
        // copied without a change here. If it must differ in the copy, the caller's replacements
        // need a new entry.
        for (int i = 0; i < cur->columnCount(); ++i) linha.emplace_back(cur->columnName(i), cur->value(i));
        linhas.push_back(std::move(linha));
    }
    // Closed before the loop below, which inserts and whose callback may itself query on the same
    // connection.
    cur.reset();
    for (auto& linha : linhas) {
        // Called once per row, right before that row's insert, so a callback that draws a sequence
        // number gets a fresh one for each row.
        troca(linha);
        std::string colunas, valores;
        db::ParamList p;
        // Values are bound by position: a row of columns A and B becomes "(A, B) VALUES (:C0,
        // :C1)", with C0 and C1 added in the same pass so that names, placeholders and values stay
        // aligned.
        for (size_t i = 0; i < linha.size(); ++i) {
            colunas += (i ? ", " : "") + linha[i].first;
            valores += (i ? ", :C" : ":C") + std::to_string(i);
            p.add("C" + std::to_string(i), linha[i].second);
        }
        conn.exec("INSERT INTO " + tabela + " (" + colunas + ") VALUES (" + valores + ")", &p);
    }
}

// Replaces the value of one column in a row that is about to be inserted. The name is compared
// exactly, including case, with what the cursor reports; a name the row does not have changes
// nothing and raises nothing, so a misspelt column would leave the original's value in the copy.
void troca(std::vector<std::pair<std::string, db::Value>>& linha, const std::string& coluna, const db::Value& v) {
    for (auto& [nome, valor] : linha)
        if (nome == coluna) valor = v;
}

}  // namespace

// The order's close: its validation, the store orders of a distributed order and their undoing.
static void registerPkgPedidoFechamento(db::Registry& reg) {
    // An empty text for an order that may be closed, else what stops it.
    db::Routine validar;
    validar.name = "MERIX_VEN.PKG_PEDIDO.VALIDAR_PEDIDO";
    validar.isFunction = true;
    validar.resultType = db::FieldType::String;
    validar.params = {in("P_SEQUENCIAL_PEDIDO", db::FieldType::Integer)};
    // The checks run in order and the first failure is the text returned, so the caller sees one
    // problem at a time.
    validar.body = [](db::Connection& conn, std::vector<db::Value>& args) -> db::Value {
        db::ParamList p = orderParam(args[0]);
        if (queryValue(conn, "SELECT 1 FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P", &p).isNull())
            return db::Value(std::string("Pedido não encontrado."));
        // COUNT gives a row even when nothing matches, so the value can be read without a null
        // test.
        if (queryValue(conn, "SELECT COUNT(*) FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P", &p).asFloat() == 0)
            return db::Value(std::string("O pedido não possui itens."));
        // Only items with a positive quantity need a price: quantity 3 with a null price is
        // reported, quantity 0 with price 0 is not. The ordering makes the earliest such item the
        // one named in the message.
        const db::Value zerado = queryValue(conn,
                                            "SELECT PR.CODIGO_PRODUTO || ' - ' || PR.DESCRICAO FROM MERIX_VEN.ITEM_PEDIDO I,"
                                            " MERIX_VEN.PRODUTO PR WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
                                            " AND I.SEQUENCIAL_PEDIDO = :P AND NVL(I.VALOR_UNITARIO, 0) <= 0"
                                            " AND NVL(I.QUANTIDADE, 0) > 0 ORDER BY I.SEQUENCIAL_ITEM_PEDIDO",
                                            &p);
        if (!zerado.isNull()) return db::Value("O produto " + zerado.asString() + " está com o valor unitário zerado.");
        return db::Value();
    };
    reg.add(validar);

    // A distributed order becomes one order per store column (its quantities), each pointing back
    // to it, and is cancelled; one still awaiting approval ("E") keeps its distribution for then.
    db::Routine gera;
    gera.name = "MERIX_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE";
    gera.params = {in("P_SEQUENCIAL_PEDIDO", db::FieldType::Integer)};
    // Order of work: read the header, collect the stores, write one order per store, and cancel
    // the original last.
    gera.body = [](db::Connection& conn, std::vector<db::Value>& args) {
        db::ParamList p = orderParam(args[0]);
        auto cab = conn.execute("SELECT NVL(DISTRIBUICAO_REDE, 0), SITUACAO, CODIGO_EMPRESA FROM MERIX_VEN.PEDIDO"
                                " WHERE SEQUENCIAL_PEDIDO = :P", &p);
        // An unknown order, or one not flagged as distributed, ends here unchanged and without an
        // error, so the routine can be called for an ordinary order too.
        if (!cab->next() || cab->value(0).asFloat() != 1) return db::Value();
        const std::string situacao = cab->value(1).isNull() ? std::string() : cab->value(1).asString();
        const db::Value empresa = cab->value(2);
        cab.reset();
        std::vector<std::pair<int, db::Value>> lojas;  // column, store
        // The distribution row of an item holds up to 50 pairs of columns, CODIGO_CLIENTE_n and
        // QUANTIDADE_n. MAX reduces a column to one store for the whole order and skips items
        // where it is null.
        for (int n = 1; n <= 50; ++n) {
            const std::string c = "CODIGO_CLIENTE_" + std::to_string(n);
            const db::Value loja = queryValue(conn,
                                              "SELECT MAX(D." + c + ") FROM MERIX_VEN.PEDIDO_DISTRIBUICAO_REDE D,"
                                              " MERIX_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_ITEM_PEDIDO = D.SEQUENCIAL_ITEM_PEDIDO"
                                              " AND I.SEQUENCIAL_PEDIDO = :P", &p);
            // The column number is kept beside the store because empty columns are skipped: with
            // stores in columns 1 and 3, the second entry must still read QUANTIDADE_3.
            if (!loja.isNull()) lojas.emplace_back(n, loja);
        }
        // Tested before the approval state, so an order awaiting approval is also refused when it
        // names no store.
        if (lojas.empty())
            throw db::OraError(20002, "ORA-20002: Pedido de Distribuição Rede sem lojas de destino informadas.");
        if (situacao == "E") return db::Value();
        // Example: item 10 has quantities 4 and 6 for columns 1 and 2, item 11 has 0 and 5. Store
        // 1 gets an order with one line of 4; store 2 gets an order with two lines, 6 and 5.
        for (const auto& [n, loja] : lojas) {
            const std::string q = "QUANTIDADE_" + std::to_string(n);
            // A store with no positive quantity is passed over before a sequence number is drawn,
            // so it neither gets an empty order nor uses up a number.
            if (queryValue(conn, "SELECT COUNT(*) FROM MERIX_VEN.PEDIDO_DISTRIBUICAO_REDE D, MERIX_VEN.ITEM_PEDIDO I"
                                 " WHERE I.SEQUENCIAL_ITEM_PEDIDO = D.SEQUENCIAL_ITEM_PEDIDO AND I.SEQUENCIAL_PEDIDO = :P"
                                 " AND NVL(D." + q + ", 0) > 0", &p).asFloat() == 0)
                continue;
            const db::Value novo = queryValue(conn, "SELECT " + sequenciaPedido(conn, empresa) + ".NEXTVAL FROM DUAL");
            // The header is copied while the original still has its own state, so the store order
            // starts in the state the original had.
            copiaLinhas(conn, "MERIX_VEN.PEDIDO", "SELECT * FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P", &p,
                        [&](auto& linha) {
                            troca(linha, "SEQUENCIAL_PEDIDO", novo);
                            troca(linha, "NUMERO_PEDIDO", novo);
                            troca(linha, "CODIGO_CLIENTE", loja);
                            // This link is how DESFAZ_PEDIDO_DISTRIB_REDE finds the store orders
                            // again; without it they could not be undone.
                            troca(linha, "SEQUENCIAL_PEDIDO_ORIGEM", args[0]);
                            // With the flag at 0, a store order passed to this routine returns at
                            // the header check instead of being distributed again.
                            troca(linha, "DISTRIBUICAO_REDE", db::Value(int64_t(0)));
                            // The copy must not inherit the original's place on a loading list.
                            troca(linha, "SEQUENCIAL_ROMANEIO", db::Value());
                        });
            // Only the items the store takes, with the store's quantity.
            auto itens = conn.execute("SELECT I.SEQUENCIAL_ITEM_PEDIDO, D." + q +
                                      " FROM MERIX_VEN.PEDIDO_DISTRIBUICAO_REDE D, MERIX_VEN.ITEM_PEDIDO I"
                                      " WHERE I.SEQUENCIAL_ITEM_PEDIDO = D.SEQUENCIAL_ITEM_PEDIDO AND I.SEQUENCIAL_PEDIDO = :P"
                                      " AND NVL(D." + q + ", 0) > 0 ORDER BY I.SEQUENCIAL_ITEM_PEDIDO", &p);
            // Gathered first so that the cursor is closed before the copies below run their own
            // statements.
            std::vector<std::pair<db::Value, db::Value>> quantidades;
            while (itens->next()) quantidades.emplace_back(itens->value(0), itens->value(1));
            itens.reset();
            // Copied one item at a time, since each takes a different quantity and the callback
            // has no other way to tell which item it is handling.
            for (const auto& [item, quantidade] : quantidades) {
                db::ParamList pi;
                pi.add("I", item);
                copiaLinhas(conn, "MERIX_VEN.ITEM_PEDIDO", "SELECT * FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :I",
                            &pi, [&](auto& linha) {
                                // A new key for each line; keeping the old one would repeat the
                                // original item's sequence.
                                troca(linha, "SEQUENCIAL_ITEM_PEDIDO",
                                      queryValue(conn, "SELECT MERIX_VEN.SQ_ITEM_PEDIDO.NEXTVAL FROM DUAL"));
                                troca(linha, "SEQUENCIAL_PEDIDO", novo);
                                troca(linha, "QUANTIDADE", quantidade);
                            });
            }
        }
        p.add("U", db::Value(conn.user()));
        // Must stay after the loop: the header copies read this same row, and cancelling it first
        // would make each store order be born in state 'C'.
        conn.exec("UPDATE MERIX_VEN.PEDIDO SET SITUACAO = 'C', DATA_CANCELAMENTO = SYSDATE, SEQUENCIAL_MOTIVO_CANCELAMENTO = 1,"
                  " USUARIO_CANCELAMENTO = :U WHERE SEQUENCIAL_PEDIDO = :P",
                  &p);
        return db::Value();
    };
    reg.add(gera);

    // Removes the store orders generated from the order (their items first).
    db::Routine desfaz;
    desfaz.name = "MERIX_VEN.PKG_PEDIDO.DESFAZ_PEDIDO_DISTRIB_REDE";
    desfaz.params = {in("P_SEQUENCIAL_PEDIDO", db::FieldType::Integer)};
    // Works through SEQUENCIAL_PEDIDO_ORIGEM, which GERA_PEDIDO_DISTRIBUICAO_REDE sets on the
    // copies. The original's own row is not touched here, so its state stays as it is.
    desfaz.body = [](db::Connection& conn, std::vector<db::Value>& args) {
        db::ParamList p = orderParam(args[0]);
        // The items are found through their orders, so deleting the orders first would leave this
        // subquery with nothing to match and the items orphaned.
        conn.exec("DELETE FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO IN"
                  " (SELECT SEQUENCIAL_PEDIDO FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = :P)",
                  &p);
        conn.exec("DELETE FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = :P", &p);
        return db::Value();
    };
    reg.add(desfaz);

    // What is still to be re-invoiced of a product of a return report for a destination client:
    // the report's returned quantity and weight less what the report's other re-invoicing orders
    // (not cancelled) already carry; the gross weight of that rest from the product.
    db::Routine refaturar;
    refaturar.name = "MERIX_VEN.PKG_BOLETIM_PEDIDO_REFATURADO.QUANTIDADEREFATURAMENTO";
    refaturar.params = {in("P_ID_BOLETIM_OCORRENCIA", db::FieldType::Integer),
                        in("P_SEQUENCIAL_PRODUTO", db::FieldType::Integer),
                        in("P_SEQUENCIAL_PEDIDO_REFATURA", db::FieldType::Integer),
                        in("P_CLIENTE_DESTINO", db::FieldType::Integer),
                        {"P_QUANTIDADE_REFATURAR", db::ParamDir::Output, db::FieldType::Float},
                        {"P_PESO_REFATURAR", db::ParamDir::Output, db::FieldType::Float},
                        {"P_QTDE_PESO_BRUTO_REFATURA", db::ParamDir::Output, db::FieldType::Float}};
    // Example: 10 units and 25 kg were returned, and other orders already carry 4 units and 10 kg,
    // so 6 units and 15 kg remain. With a product gross weight of 2.6 the third output is 15.6;
    // without one it is the remaining 15.
    refaturar.body = [](db::Connection& conn, std::vector<db::Value>& args) {
        db::ParamList p;
        p.add("B", args[0]);
        p.add("PR", args[1]);
        p.add("PED", args[2]);
        p.add("C", args[3]);
        auto num = [](const db::Value& v) { return v.isNull() ? 0.0 : v.asFloat(); };
        // A return item with no destination client counts for whichever client is asked about, and
        // a null client parameter counts the items of all destinations.
        auto dev = conn.execute("SELECT NVL(SUM(QUANTIDADE), 0), NVL(SUM(PESO), 0) FROM MERIX_VEN.BOLETIM_OCORRENCIA_DEV_ITEM"
                                " WHERE ID_BOLETIM_OCORRENCIA_DEV = :B AND SEQUENCIAL_PRODUTO = :PR"
                                " AND (CLIENTE_DESTINO_REFATURAMENTO IS NULL OR :C IS NULL OR CLIENTE_DESTINO_REFATURAMENTO = :C)",
                                &p);
        double quantidade = 0, peso = 0;
        if (dev->next()) {
            quantidade = num(dev->value(0));
            peso = num(dev->value(1));
        }
        dev.reset();
        // P_SEQUENCIAL_PEDIDO_REFATURA leaves that order out of the sum, so an order being edited
        // does not reduce its own remainder; null or 0 leaves none out. An item without
        // QUANTIDADE_PESO contributes its quantity as its weight.
        auto feito = conn.execute(
            "SELECT NVL(SUM(I.QUANTIDADE), 0), NVL(SUM(NVL(I.QUANTIDADE_PESO, I.QUANTIDADE)), 0)"
            " FROM MERIX_VEN.ITEM_PEDIDO I, MERIX_VEN.PEDIDO P, MERIX_VEN.BOLETIM_PEDIDO_REFATURADO B"
            " WHERE B.ID_BOLETIM_OCORRENCIA_DEV = :B AND P.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO AND P.SITUACAO <> 'C'"
            " AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND I.SEQUENCIAL_PRODUTO = :PR"
            " AND (:PED IS NULL OR :PED = 0 OR P.SEQUENCIAL_PEDIDO <> :PED)",
            &p);
        if (feito->next()) {
            quantidade -= num(feito->value(0));
            peso -= num(feito->value(1));
        }
        feito.reset();
        // When more has been re-invoiced than was returned, the rest is zero, not negative. This
        // comes before the gross weight, which is worked out from the limited quantity.
        if (quantidade < 0) quantidade = 0;
        if (peso < 0) peso = 0;
        const double bruto = num(queryValue(conn, "SELECT PESO_BRUTO FROM MERIX_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :PR", &p));
        // Outputs are written by position: 4, 5 and 6 must match the order of the three Output
        // entries in params.
        args[4] = db::Value(quantidade);
        args[5] = db::Value(peso);
        args[6] = db::Value(bruto > 0 ? bruto * quantidade : peso);
        return db::Value();
    };
    reg.add(refaturar);
}

void registerPkgPedido(db::Registry& reg) {
    db::Routine valor;
    valor.name = "MERIX_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO";
    valor.isFunction = true;
    valor.resultType = db::FieldType::Float;
    valor.params = {in("P_SEQUENCIAL_PEDIDO", db::FieldType::Integer)};
    // Example: items of 2 x 50.00 and 1 x 30.00 make 130.00, and a margin of 10 percent gives
    // 143.00. The join repeats the order's percentage on each item row, so MAX just picks that one
    // value. An order without items gives null, not 0, because SUM has no rows to add.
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

    // Has to run before BUSCA_VALOR_PRE_AUTORIZACAO if the current margin is to count, because
    // that function reads the percentage stored on the order and not the charging kind's.
    db::Routine perc;
    perc.name = "MERIX_VEN.PKG_PEDIDO.ATUALIZA_PERC_PRE_AUTORIZACAO";
    perc.params = {in("P_SEQUENCIAL_PEDIDO", db::FieldType::Integer)};
    perc.body = [](db::Connection& conn, std::vector<db::Value>& args) {
        db::ParamList p = orderParam(args[0]);
        // The NVL covers a charging kind that has no percentage. When no charging kind matches,
        // the subquery has no row and the column becomes null, which the value function treats as
        // 0.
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
    // Records the link as it stands on the order at this moment, so URL_LINK must be stored there
    // first. Each call adds another row; an unknown order adds none and raises no error.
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
    // The order's present state is not consulted: a second call replaces the date, reason and user
    // of the first. A sequence that matches no order updates nothing and returns normally.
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
    // The order, the destination company and their being different are checked before a sequence
    // number is drawn or a row written.
    mover.body = [](db::Connection& conn, std::vector<db::Value>& args) {
        db::ParamList p = orderParam(args[0]);
        const db::Value origem = queryValue(conn, "SELECT CODIGO_EMPRESA FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P", &p);
        if (origem.isNull()) throw db::OraError(20100, "ORA-20100: Pedido não encontrado.");
        db::ParamList e;
        e.add("E", args[1]);
        // The null test comes first so that the lookup is skipped for it, and so that asFloat in
        // the next check has a value to read.
        if (args[1].isNull() || queryValue(conn, "SELECT 1 FROM MERIX_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E", &e).isNull())
            throw db::OraError(20101, "ORA-20101: Empresa destino não encontrada.");
        if (origem.asFloat() == args[1].asFloat())
            throw db::OraError(20103, "ORA-20103: A empresa destino é a empresa do pedido.");
        // Numbered from the destination's sequence, not the original company's; the same number
        // serves as both key and order number below.
        const db::Value novo = queryValue(conn, "SELECT " + sequenciaPedido(conn, args[1]) + ".NEXTVAL FROM DUAL");
        // Copied before the cancellation at the end, so the new order keeps the state the original
        // had on arrival.
        copiaLinhas(conn, "MERIX_VEN.PEDIDO", "SELECT * FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P", &p,
                    [&](auto& linha) {
                        troca(linha, "SEQUENCIAL_PEDIDO", novo);
                        troca(linha, "NUMERO_PEDIDO", novo);
                        troca(linha, "CODIGO_EMPRESA", args[1]);
                    });
        // One select covers all the items, as nothing but their keys changes; the callback still
        // draws a separate item number for each line.
        copiaLinhas(conn, "MERIX_VEN.ITEM_PEDIDO", "SELECT * FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P", &p,
                    [&](auto& linha) {
                        troca(linha, "SEQUENCIAL_ITEM_PEDIDO",
                              queryValue(conn, "SELECT MERIX_VEN.SQ_ITEM_PEDIDO.NEXTVAL FROM DUAL"));
                        troca(linha, "SEQUENCIAL_PEDIDO", novo);
                    });
        p.add("U", db::Value(conn.user()));
        // Last on purpose, since the header copy above reads this row. The original stays in its
        // company as a cancelled order with its items.
        conn.exec("UPDATE MERIX_VEN.PEDIDO SET SITUACAO = 'C', DATA_CANCELAMENTO = SYSDATE,"
                  " SEQUENCIAL_MOTIVO_CANCELAMENTO = 1, USUARIO_CANCELAMENTO = :U WHERE SEQUENCIAL_PEDIDO = :P",
                  &p);
        return db::Value();
    };
    reg.add(mover);
    // The closing routines are registered from here, so a single call to registerPkgPedido brings
    // in both groups.
    registerPkgPedidoFechamento(reg);
}

}  // namespace erpdb::packages
