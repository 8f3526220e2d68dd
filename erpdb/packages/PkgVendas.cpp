// The sales and client packages the order entry calls: MERIX_FIN.PKG_CLIENTE (client names, refused SIFs),
// MERIX_FIN.PKG_ESPECIE_COBRANCA, MERIX_FIN.PKG_FINANCEIRO (due dates) and MERIX_VEN.PKG_ITEM_PEDIDO
// (items waiting for a price release).
#include "erpdb/packages/Packages.h"

#include <cmath>

#include "platform/db/OraError.h"

namespace erpdb::packages {

// Registers the client, charging, due-date, order and discount routines under their full MERIX
// names, each as a lambda that runs when SQL or a caller invokes it. A body reads its arguments by
// position, binds them in a ParamList and leaves the work to SQL on the calling connection;
// nothing is kept between calls. Some bodies call other routines through SQL by their registered
// names: the instalment list uses the working-day function, and the credit history uses the three
// credit functions. A changed name, signature or null result therefore reaches those statements
// too, and the compiler does not notice. Only the credit history writes rows; the rest read.
void registerPkgVendas(db::Registry& reg) {
    // The client's name as the company shows it: the legal name when its TIPO_NOME_CLIENTE is
    // 'R', else the fantasy name (the legal name when the client has none).
    reg.add(function("MERIX_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE", db::FieldType::String,
                     {in("P_CODIGO_CLIENTE", db::FieldType::Float), in("P_CODIGO_EMPRESA", db::FieldType::Float)},
                     [](db::Connection& conn, std::vector<db::Value>& a) {
                         // Without a client there is no name to look up, so the answer is null and
                         // no query runs. The company gets no such check, because the statement
                         // copes with a missing one.
                         if (a[0].isNull()) return db::Value();
                         db::ParamList p;
                         p.add("CLIENTE", a[0]);
                         p.add("EMPRESA", a[1]);
                         // A null company, or one without a row in PARAMETROS, makes the inner
                         // select null. Null = 'R' is not true, so the case falls to its else
                         // branch and the fantasy name is preferred. Only an explicit 'R' forces
                         // the legal name.
                         return queryValue(conn,
                                           "select case when (select tipo_nome_cliente from merix_ven.parametros"
                                           " where codigo_empresa = :EMPRESA) = 'R' then c.razao_social"
                                           " else nvl(c.nome_fantazia, c.razao_social) end"
                                           " from merix_fin.cliente c where c.codigo_cliente = :CLIENTE",
                                           &p);
                     }));

    // The client's credit limit, its open receivables (titles of its orders) and its orders not
    // yet invoiced nor cancelled (their items' value).
    reg.add(function("MERIX_FIN.PKG_CLIENTE.LIMITE_CREDITO", db::FieldType::Float,
                     {in("P_CODIGO_CLIENTE", db::FieldType::Float)}, [](db::Connection& conn, std::vector<db::Value>& a) {
                         db::ParamList p;
                         p.add("CLIENTE", a[0]);
                         // Null comes back both for an unknown client and for a client whose limit
                         // is empty. A caller that calculates with the limit has to wrap it in
                         // nvl, as the credit history further down does, or the whole sum turns
                         // null.
                         return queryValue(conn, "select limite_credito from merix_fin.cliente where codigo_cliente = :CLIENTE",
                                           &p);
                     }));
    reg.add(function("MERIX_FIN.PKG_CLIENTE.VALOR_DEBITO", db::FieldType::Float,
                     {in("P_CODIGO_CLIENTE", db::FieldType::Float)}, [](db::Connection& conn, std::vector<db::Value>& a) {
                         db::ParamList p;
                         p.add("CLIENTE", a[0]);
                         // The titles are picked with IN rather than joined to the orders, so a
                         // title related to several orders is summed once: a title of 100 shared
                         // by two orders of the client adds 100, where a join would add 200. The
                         // outer nvl turns the null sum of a client without titles into 0.
                         return queryValue(conn,
                                           "select nvl(sum(t.valor), 0) from merix_fin.titulo_receber t"
                                           " where t.sequencial_titulo_receber in (select r.sequencial_titulo_receber"
                                           " from merix_fin.relacionamento_titulo_receber r, merix_ven.pedido p"
                                           " where p.sequencial_pedido = r.sequencial_pedido and p.codigo_cliente = :CLIENTE)",
                                           &p);
                     }));
    reg.add(function("MERIX_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES", db::FieldType::Float,
                     {in("P_CODIGO_CLIENTE", db::FieldType::Float), inOptional("P_SEQUENCIAL_PEDIDO"),
                      inOptional("P_VALOR")},
                     [](db::Connection& conn, std::vector<db::Value>& a) {
                         db::ParamList p;
                         p.add("CLIENTE", a[0]);
                         // The order to leave out, for a caller that adds the value of the order
                         // being edited by itself. A missing one must become 0 and not stay null:
                         // "<> null" is true for no row, so every order would drop out and the
                         // total would be 0.
                         p.add("PEDIDO", a.size() > 1 && !a[1].isNull() ? a[1] : db::Value(int64_t(0)));
                         // The value of an item is quantity times factor times unit price, rounded
                         // to cents before the sum. For 10 units of a product priced by the KG,
                         // with an average weight of 2.5 and a price of 8.00, the factor is 2.5
                         // and the item counts 200.00; for other items the factor is 1 and it
                         // would count 80.00. An average weight of 0 or null gives way to the
                         // product's net weight, and with neither the item counts 0. An order
                         // leaves the total as soon as one outgoing invoice refers to it.
                         return queryValue(conn,
                                           // A unit item priced by the kg counts its weight.
                                           "select nvl(sum(round(it.quantidade * case when it.tipo_unidade_medida = 'U'"
                                           " and nvl(pr.codigo_unidade_peso, pr.codigo_unidade_medida) = 'KG'"
                                           " then nvl(nullif(it.peso_medio_estoque, 0), nvl(pr.peso_liquido, 0)) else 1 end"
                                           " * it.valor_unitario, 2)), 0)"
                                           // The client's orders drive (IX_PEDIDO_CLIENTE), each
                                           // read by its key, whatever the file's statistics.
                                           " from merix_ven.pedido p cross join merix_ven.item_pedido it"
                                           " cross join merix_ven.produto pr"
                                           " where pr.sequencial_produto = it.sequencial_produto"
                                           " and p.sequencial_pedido = it.sequencial_pedido and p.codigo_cliente = :CLIENTE"
                                           " and p.situacao in ('A', 'E') and p.sequencial_pedido <> :PEDIDO"
                                           " and not exists (select 1 from merix_mat.nota_saida n"
                                           " where n.sequencial_pedido = p.sequencial_pedido)",
                                           &p);
                     }));

    // A charging kind is allowed for a payment condition when both exist; a card kind takes only
    // conditions of one instalment.
    reg.add(function("MERIX_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA", db::FieldType::Integer,
                     {in("P_ID_ESPECIE_COBRANCA", db::FieldType::Float),
                      in("P_SEQUENCIAL_CONDICAO_PAGAMENTO", db::FieldType::Float)},
                     [](db::Connection& conn, std::vector<db::Value>& a) {
                         db::ParamList p;
                         p.add("ESPECIE", a[0]);
                         p.add("CONDICAO", a[1]);
                         // The two tables have no join condition between them: each is narrowed by
                         // its own key, so one kind and one condition meet in one row. If either
                         // is missing there is no row and the value stays null. A 'CT' kind with a
                         // condition of 3 instalments gives 0, with 1 instalment gives 1, and any
                         // other kind gives 1 whatever the count.
                         db::Value ok = queryValue(
                             conn,
                             "select case when e.tipo = 'CT' and (select count(*) from merix_ven.parcela_condicao pc"
                             " where pc.codigo_condicao_pagamento = c.codigo_condicao_pagamento) > 1 then 0 else 1 end"
                             " from merix_fin.especie_cobranca e, merix_ven.condicao_pagamento c"
                             " where e.id_especie_cobranca = :ESPECIE and c.sequencial_condicao_pagamento = :CONDICAO",
                             &p);
                         // Null means that the kind or the condition was not found, which counts
                         // as not allowed.
                         return db::Value(ok.isNull() ? int64_t(0) : ok.asInt());
                     }));

    // A due date moved past weekends and holidays (MERIX_FIN.FERIADO, of the company or of every
    // company) to the next working day.
    reg.add(function("MERIX_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO", db::FieldType::DateTime,
                     {in("P_CODIGO_EMPRESA", db::FieldType::Float), in("P_DATA", db::FieldType::DateTime)},
                     [](db::Connection& conn, std::vector<db::Value>& a) {
                         // Only the date is required. With a null company the holiday query still
                         // works, but then matches just the holidays that have no company.
                         if (a[1].isNull()) return db::Value();
                         // The time of day is dropped, since the holiday query compares :DIA with
                         // trunc(data) and a fraction would never match. It also makes the result
                         // a plain date at midnight.
                         double d = std::floor(a[1].asDate().days);
                         // Answers whether a day number is a holiday for the company in a[0]. The
                         // select yields 1 for a match and no row otherwise, so a non-null value
                         // is the whole test. It captures by reference and is used only inside
                         // this call.
                         auto feriado = [&](double dia) {
                             db::ParamList p;
                             p.add("EMPRESA", a[0]);
                             p.add("DIA", db::Value(db::DateTime{dia}));
                             return !queryValue(conn,
                                                "select 1 from merix_fin.feriado where trunc(data) = :DIA"
                                                " and (codigo_empresa is null or codigo_empresa = :EMPRESA)",
                                                &p)
                                         .isNull();
                         };
                         // Day 0 (1899-12-30) was a Saturday. A year holds far fewer than 400
                         // holidays and weekend days in a row.
                         for (int passo = 0; passo < 400; ++passo) {
                             // The remainder counts days from a Saturday, so 0 is Saturday and 1
                             // is Sunday. Day 45297 (06/01/2024) gives 0 and moves on, 45298 gives
                             // 1 and moves on, and 45299 gives 2, a Monday, which is kept unless
                             // it is a holiday.
                             const int64_t dia = int64_t(d) % 7;
                             // The weekend tests come first, so the holiday query runs only for
                             // weekdays. After each step the new day goes through all the tests
                             // again, which is how a holiday on the Monday after a weekend pushes
                             // the date to Tuesday.
                             if (dia == 0 || dia == 1 || feriado(d)) {
                                 d += 1;
                                 continue;
                             }
                             break;
                         }
                         return db::Value(db::DateTime{d});
                     }));

    // The due dates of a condition's instalments for an order delivered on a date, each moved past
    // weekends and holidays, as "DD/MM/YYYY - DD/MM/YYYY ..."; empty without a date or instalments.
    reg.add(function("MERIX_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS", db::FieldType::String,
                     {inOptional("P_DATA", db::FieldType::DateTime), inOptional("P_SEQUENCIAL_CONDICAO_PAGAMENTO"),
                      inOptional("P_CODIGO_EMPRESA")},
                     [](db::Connection& conn, std::vector<db::Value>& a) {
                         if (a[0].isNull() || a[1].isNull()) return db::Value();
                         db::ParamList p;
                         p.add("DATA", a[0]);
                         p.add("CONDICAO", a[1]);
                         p.add("EMPRESA", a[2]);
                         // Instalment by instalment, in their order (the numbers may have gaps).
                         std::string texto;
                         // Holds the number of the last instalment handled. Starting at -1 lets an
                         // instalment numbered 0 be found by the "greater than" test as well.
                         p.set("ULTIMA", db::Value(int64_t(-1)));
                         for (;;) {
                             // min() over no rows still returns a row, holding null, and that null
                             // is what ends the loop. With instalments 1 and 3, :ULTIMA goes from
                             // -1 to 1 to 3, and the next search finds nothing.
                             const db::Value parcela = queryValue(
                                 conn,
                                 "select min(pc.parcela) from merix_ven.parcela_condicao pc, merix_ven.condicao_pagamento c"
                                 " where pc.codigo_condicao_pagamento = c.codigo_condicao_pagamento"
                                 " and c.sequencial_condicao_pagamento = :CONDICAO and pc.parcela > :ULTIMA",
                                 &p);
                             if (parcela.isNull()) break;
                             // This must come before the next query, which reads the current
                             // instalment through :ULTIMA. It also moves the search forward;
                             // without it the loop would find the same instalment for ever.
                             p.set("ULTIMA", parcela);
                             // The working-day function registered above is called from SQL, so
                             // both share one rule for weekends and holidays. For a delivery on
                             // 01/01/2024 and an instalment of 5 days, the raw date 06/01/2024 is
                             // a Saturday and, with no holiday on the Monday, the text shows
                             // 08/01/2024. Each instalment counts its days from the delivery date,
                             // not from the previous moved date.
                             const db::Value vence = queryValue(
                                 conn,
                                 "select to_char(merix_fin.pkg_financeiro.vencimento_prorrogado(:EMPRESA, trunc(:DATA)"
                                 " + pc.dias), 'DD/MM/YYYY') from merix_ven.parcela_condicao pc, merix_ven.condicao_pagamento c"
                                 " where pc.codigo_condicao_pagamento = c.codigo_condicao_pagamento"
                                 " and c.sequencial_condicao_pagamento = :CONDICAO and pc.parcela = :ULTIMA",
                                 &p);
                             texto += (texto.empty() ? "" : " - ") + vence.asString();
                         }
                         return texto.empty() ? db::Value() : db::Value(texto);
                     }));

    // The client's delivery place as one text: its name and address; the main address when the
    // place is 0 or unknown.
    reg.add(function("MERIX_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA", db::FieldType::String,
                     {in("P_CODIGO_CLIENTE", db::FieldType::Float), in("P_SEQUENCIAL_LOCAL_ENTREGA", db::FieldType::Float)},
                     [](db::Connection& conn, std::vector<db::Value>& a) {
                         db::ParamList p;
                         p.add("CLIENTE", a[0]);
                         p.add("LOCAL", a[1]);
                         // The place must belong to the client as well as have the given number,
                         // so a place of another client is treated as unknown and leads to the
                         // main address below.
                         db::Value v = queryValue(conn,
                                                  "select l.nome || ' - ' || l.endereco || ' ' || l.numero || ' - ' || l.cidade"
                                                  " || '/' || l.uf from merix_fin.local_entrega l"
                                                  " where l.codigo_cliente = :CLIENTE and l.sequencial_local_entrega = :LOCAL",
                                                  &p);
                         if (!v.isNull()) return v;
                         // The same parameter list serves again; this statement reads only
                         // :CLIENTE. An unknown client has no row here either, so the answer is
                         // null.
                         return queryValue(conn,
                                           "select c.endereco || ' ' || c.numero || ' - ' || c.cidade || '/' || c.uf"
                                           " from merix_fin.cliente c where c.codigo_cliente = :CLIENTE",
                                           &p);
                     }));

    // The SIF establishments a client refuses for one of its product lines, as one text: the
    // numbers in the order they were added, joined by ", " (null when there is none).
    reg.add(function("MERIX_FIN.PKG_CLIENTE.SIF_BLOQUEADO", db::FieldType::String,
                     {in("P_ID_LINHA_CLIENTE", db::FieldType::Float)}, [](db::Connection& conn, std::vector<db::Value>& a) {
                         if (a[0].isNull()) return db::Value();
                         db::ParamList p;
                         p.add("LINHA", a[0]);
                         auto cur = conn.execute(
                             "select to_char(r.codigo_sif) from merix_ven.restricao_sif_cliente r"
                             " where r.id_linha_cliente = :LINHA order by r.id_restricao_sif_cliente",
                             &p);
                         std::string texto;
                         while (cur->next()) {
                             const db::Value v = cur->value(0);
                             // A null number is passed over before the separator is added, so it
                             // leaves no empty place between two commas.
                             if (v.isNull()) continue;
                             // The separator goes in front of every number but the first: 12, 345
                             // and 78 become "12, 345, 78", with nothing to trim at the end.
                             if (!texto.empty()) texto += ", ";
                             texto += v.asString();
                         }
                         return texto.empty() ? db::Value() : db::Value(texto);
                     }));

    // The replicated credit history of a client: a row with the client's live credit (limit, open
    // receivables, pending orders, available) written as of now. P_ATUALIZOU answers 1 when the row
    // was written; a client that does not exist raises, as the replication does.
    {
        db::Routine r;
        r.name = "MERIX_VEN.ATUALIZA_HIST_CREDITO_CLIENTE";
        // The order here fixes the positions the body uses: a[0] is the client, a[1] the answer
        // and a[2] the company. P_ATUALIZOU is InputOutput because the body writes its result
        // there and returns an empty value.
        r.params = {in("P_CODIGO_CLIENTE", db::FieldType::Float), {"P_ATUALIZOU", db::ParamDir::InputOutput, db::FieldType::Integer},
                    in("P_EMPRESA_LOCAL", db::FieldType::Float)};
        r.body = [](db::Connection& conn, std::vector<db::Value>& a) {
            db::ParamList p;
            p.add("CLIENTE", a[0]);
            p.add("EMPRESA", a[2]);
            // The check has to come before the insert. That statement selects from dual and wraps
            // its figures in nvl, so it would write a row of zeros for a client that does not
            // exist. A null client matches no row and raises as well.
            if (queryValue(conn, "select 1 from merix_fin.cliente where codigo_cliente = :CLIENTE", &p).isNull())
                throw db::OraError(20001, "Cliente não encontrado para atualizar o limite de crédito");
            // With a limit of 10000, receivables of 3000 and pending orders of 2500, the row holds
            // a total debt of 5500 and 4500 available. The available value has no floor and turns
            // negative when the debt exceeds the limit. The sums repeat the function calls,
            // because a select list cannot refer to its own columns, so a change to one figure
            // must be made in each place. The 0 passed as the order leaves no order out of the
            // pending value.
            conn.exec(
                "insert into merix_ven.historico_limite_credito_rpl (id_historico_limite_credito, codigo_cliente,"
                " codigo_empresa, data_atualizacao, valor_credito_total, valor_debito_financeiro,"
                " valor_debito_pedidos_pendentes, valor_debito_total, valor_disponivel, observacao_atualizacao,"
                " situacao_atualizacao) select merix_ven.sq_historico_limite_credito.nextval, :CLIENTE, :EMPRESA, sysdate,"
                " nvl(merix_fin.pkg_cliente.limite_credito(:CLIENTE), 0), nvl(merix_fin.pkg_cliente.valor_debito(:CLIENTE), 0),"
                " nvl(merix_fin.pkg_cliente.pedidos_pendentes(:CLIENTE, 0, 0), 0),"
                " nvl(merix_fin.pkg_cliente.valor_debito(:CLIENTE), 0) + nvl(merix_fin.pkg_cliente.pedidos_pendentes(:CLIENTE, 0, 0), 0),"
                " nvl(merix_fin.pkg_cliente.limite_credito(:CLIENTE), 0) - nvl(merix_fin.pkg_cliente.valor_debito(:CLIENTE), 0)"
                " - nvl(merix_fin.pkg_cliente.pedidos_pendentes(:CLIENTE, 0, 0), 0), 'Atualizado em ' ||"
                " to_char(sysdate, 'DD/MM/YYYY HH24:MI'), 1 from dual",
                &p);
            // Reached only when the insert did not throw, so a failed write never reports 1.
            a[1] = db::Value(int64_t(1));
            return db::Value();
        };
        reg.add(std::move(r));
    }

    // Discount conditions: the most specific row of MERIX_VEN.CONDICAO_DESCONTO for the company,
    // agent, client, payment species and condition (an empty column matches any) gives each
    // discount and its ceiling; 0 without a row.
    struct Desconto {
        // The last part of the routine's name, after the package.
        const char* nome;
        // The column of CONDICAO_DESCONTO that the routine reads. It becomes part of the SQL text,
        // so it has to be a real column name.
        const char* coluna;
    };
    // One routine is registered per entry. They share the same filter and order, so for equal
    // arguments a discount and its _ATE ceiling come from the same row.
    for (const Desconto& d : {Desconto{"DESCONTO_PROMOCIONAL", "DESCONTO_PROMOCIONAL"},
                              Desconto{"DESCONTO_PROMOCIONAL_ATE", "DESCONTO_PROMOCIONAL_ATE"},
                              Desconto{"DESCONTO_ESPECIAL", "DESCONTO_ESPECIAL"},
                              Desconto{"DESCONTO_ESPECIAL_ATE", "DESCONTO_ESPECIAL_ATE"},
                              Desconto{"DESCONTO_FINANCEIRO", "DESCONTO_FINANCEIRO"},
                              Desconto{"DESCONTO_FINANCEIRO_ATE", "DESCONTO_FINANCEIRO_ATE"}}) {
        // A std::string of its own, captured by value below: the routine runs long after this loop
        // has ended, when a reference to d or to this variable would no longer be valid. It also
        // makes the "+" in the statement join strings.
        const std::string coluna = d.coluna;
        reg.add(function(std::string("MERIX_VEN.PKG_CONDICAO_DESCONTO.") + d.nome, db::FieldType::Float,
                         {inOptional("P_CODIGO_EMPRESA"), inOptional("P_CODIGO_REPRESENTANTE"), inOptional("P_CODIGO_CLIENTE"),
                          inOptional("P_ESPECIE_COBRANCA"), inOptional("P_CONDICAO_PAGAMENTO")},
                         [coluna](db::Connection& conn, std::vector<db::Value>& a) {
                             db::ParamList p;
                             p.add("EMPRESA", a[0]);
                             p.add("REPRESENTANTE", a[1]);
                             p.add("CLIENTE", a[2]);
                             p.add("ESPECIE", a[3]);
                             p.add("CONDICAO", a[4]);
                             // The weights 8, 4, 2 and 1 rank the rows by client, agent, species
                             // and condition. A row for the client alone (8) beats one with the
                             // other three filled (4 + 2 + 1 = 7). The company only filters and
                             // adds no weight; equal rows go to the lowest id. An argument left
                             // null matches only rows where that column is empty. An empty
                             // discount in the winning row counts as 0, with no search in the next
                             // row.
                             db::Value v = queryValue(
                                 conn,
                                 "select nvl(" + coluna + ", 0) from merix_ven.condicao_desconto"
                                 " where (codigo_empresa is null or codigo_empresa = :EMPRESA)"
                                 " and (codigo_representante is null or codigo_representante = :REPRESENTANTE)"
                                 " and (codigo_cliente is null or codigo_cliente = :CLIENTE)"
                                 " and (sequencial_especie_cobranca is null or sequencial_especie_cobranca = :ESPECIE)"
                                 " and (sequencial_condicao_pagamento is null or sequencial_condicao_pagamento = :CONDICAO)"
                                 " order by nvl2(codigo_cliente, 8, 0) + nvl2(codigo_representante, 4, 0)"
                                 " + nvl2(sequencial_especie_cobranca, 2, 0) + nvl2(sequencial_condicao_pagamento, 1, 0) desc,"
                                 " id_condicao_desconto",
                                 &p);
                             // No matching row gives null, which is turned into 0.0 so that
                             // callers can calculate with the result directly.
                             return db::Value(v.isNull() ? 0.0 : v.asFloat());
                         }));
    }

    // Items of an order priced below their table price without a released price.
    reg.add(function("MERIX_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO", db::FieldType::Integer,
                     {in("P_SEQUENCIAL_PEDIDO", db::FieldType::Float), inOptional("P_SEQUENCIAL_TABELA_PRECO"),
                      inOptional("P_CODIGO_EMPRESA"), inOptional("P_CODIGO_CLIENTE"),
                      inOptional("P_SEQUENCIAL_CONDICAO_PAGAMENTO"), inOptional("P_DATA_EMISSAO"),
                      inOptional("P_SEQUENCIAL_REGIAO_VENDA"), inOptional("P_CODIGO_REPRESENTANTE"),
                      inOptional("P_ID_ESPECIE_COBRANCA"), inOptional("P_ID_SECAO_COMERCIAL"),
                      inOptional("P_QUANTIDADE_PREVISTA")},
                     [](db::Connection& conn, std::vector<db::Value>& a) {
                         db::ParamList p;
                         p.add("PEDIDO", a[0]);
                         // An item at 9.50 against a table price of 10.00 is counted until its log
                         // has a row with liberacao = 1; one at exactly 10.00 is not. A null in
                         // either price makes the comparison unknown and leaves the item out. NOT
                         // EXISTS keeps the count per item, however many log rows it has.
                         db::Value n = queryValue(
                             conn,
                             "select count(*) from merix_ven.item_pedido it where it.sequencial_pedido = :PEDIDO"
                             " and it.valor_unitario < it.valor_unitario_tabela"
                             " and not exists (select 1 from merix_ven.item_pedido_log l"
                             " where l.sequencial_item_pedido = it.sequencial_item_pedido and l.liberacao = 1)",
                             &p);
                         return db::Value(n.isNull() ? int64_t(0) : n.asInt());
                     }));
}

}  // namespace erpdb::packages
