// Storing the provider's answers on the order and in its card-transaction history. Every value
// is read from the answer before a block runs, so an answer that lacks one changes nothing; each
// block is atomic, so a failing statement leaves the order and its history as they were.
#include <QDateTime>

#include <cctype>
#include <stdexcept>

#include "framework/C_ClausulaSQL.h"
#include "orderpatch/payments/Cielo.API.Checkout.h"

namespace {

// Shared by the four methods that parse an answer; they test for an empty text before parsing, so
// it gets this message and not the one for broken JSON.
const char* const kVazio = "Retorno da API vazio. Por favor verifique.";
// A link or authorisation without a validity of its own is valid for 360 hours.
constexpr double kValidadePadraoDias = 15.0;

// Changes a to z alone, whatever the locale. The bytes of accented UTF-8 letters pass through as
// they came.
std::string AsciiMaiusculas(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

// Parses an answer and insists on an object at the top, turning the parser's own error into a
// runtime_error with a message for the user. Callers can therefore use find on the result
// directly.
net::Json Objeto(const std::string& retorno) {
    net::Json j;
    try {
        j = net::Json::parse(retorno);
    } catch (const net::JsonError&) {
        throw std::runtime_error("Retorno da API inválido: não é um JSON.");
    }
    // A list or a bare number is valid JSON too, but has no members to read, so it is refused
    // here.
    if (!j.isObject()) throw std::runtime_error("Retorno da API inválido: não é um objeto JSON.");
    return j;
}

// Returns a required member or throws with its name. The reference points into the object passed
// in, which must outlive it; callers keep the parsed answer in a local for that reason. A value
// that is not an object counts as lacking the member, so nested calls such as cart then items end
// in the same error.
const net::Json& Membro(const net::Json& o, const char* nome) {
    const net::Json* m = o.isObject() ? o.find(nome) : nullptr;
    if (m == nullptr) throw std::runtime_error(std::string("Retorno da API sem o campo \"") + nome + "\".");
    return *m;
}

// Reads a required member as text. The overload further down, which takes a plain string, makes a
// database value instead.
std::string Texto(const net::Json& o, const char* nome) { return Membro(o, nome).text(); }

// A whole number given as a JSON number or as a text of digits.
long long Inteiro(const net::Json& o, const char* nome) {
    // Working on the text form lets 1990 and "1990" take the same path.
    const std::string t = Membro(o, nome).text();
    size_t usado = 0;
    long long v = 0;
    try {
        v = std::stoll(t, &usado);
    } catch (...) {
        // npos can never equal the text's length, so a text without digits or a number too large
        // for long long fails the check below.
        usado = std::string::npos;
    }
    // stoll stops at the first character it cannot use, so the whole text must have been consumed:
    // "12.5" uses 2 of 4 characters and is refused instead of becoming 12.
    if (t.empty() || usado != t.size())
        throw std::runtime_error(std::string("Retorno da API inválido: \"") + nome + "\" não é um número inteiro.");
    return v;
}

// An ISO 8601 time of the answer as the database's date value, in UTC.
db::Value DataIso(const std::string& texto) {
    // The form with milliseconds is tried first, then the plain one. Qt reads a time without an
    // offset as local time, and toUTC then shifts it.
    QDateTime t = QDateTime::fromString(QString::fromStdString(texto), Qt::ISODateWithMs);
    if (!t.isValid()) t = QDateTime::fromString(QString::fromStdString(texto), Qt::ISODate);
    if (!t.isValid()) throw std::runtime_error("Retorno da API inválido: data \"" + texto + "\".");
    const QDateTime utc = t.toUTC();
    const QDate d = utc.date();
    const QTime h = utc.time();
    // Whole days since 30 December 1899 plus the part of the day, with 86400000 milliseconds to a
    // day. 2024-01-01T12:00:00Z gives 45292 + 0.5 = 45292.5, and 2024-01-01T21:00:00-03:00 is
    // midnight UTC of the next day, 45293.0.
    const double dias = double(QDate(1899, 12, 30).daysTo(d)) + double(h.msecsSinceStartOfDay()) / 86400000.0;
    return db::Value(db::DateTime{dias});
}

// Called separately for DATA and DATA_EVENTO, so the two may differ by a moment in the same row.
db::Value Agora() { return db::Value(db::DateTime{db::nowDays()}); }
// An empty text is bound as no value. The NVL around the order number relies on this to keep the
// number already stored.
db::Value Texto(const std::string& s) { return s.empty() ? db::Value() : db::Value(s); }

// Runs the lines as one statement on the caller's connection. Values are matched by name, so a
// parameter that occurs several times in the text, such as SEQUENCIAL_PEDIDO in the update and in
// the insert, is listed once.
void ExecutaBloco(db::Database& conexao, const std::vector<std::string>& linhas,
             const std::vector<std::pair<std::string, db::Value>>& valores) {
    db::Query q;
    q.DatabaseObject = &conexao;
    // The text has to be complete before the values are bound, since the parameters are looked up
    // by name in it.
    for (const auto& l : linhas) q.SQL.Add(l);
    for (const auto& [nome, valor] : valores) q.ParamByName(nome).AsVariant(valor);
    q.ExecSQL();
}

// Writes one history row with a key from the sequence. The closing semicolon makes it fit only
// inside a block. Five methods use it and each binds the same ten parameters, null where it has no
// value, so a new column here needs a value in all five.
const std::vector<std::string> kInsereHistorico = {
    "  INSERT INTO MERIX_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO,",
    "         OPERACAO, DATA, DATA_EVENTO, VIGENCIA_AUTORIZACAO, VALOR, STATUS, BANDEIRA, CODIGO_AUTORIZACAO,",
    "         LINK_PREAUTORIZACAO)",
    "  VALUES (MERIX_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, :SEQUENCIAL_PEDIDO, :OPERACAO, :DATA, :DATA_EVENTO,",
    "         :VIGENCIA_AUTORIZACAO, :VALOR, :STATUS, :BANDEIRA, :CODIGO_AUTORIZACAO, :LINK_PREAUTORIZACAO);",
};

// Joins the parts, in the order given, between BEGIN and END. Each part must bring its own
// semicolons. An empty part adds no lines, which is how the link deletion leaves out the
// notification. As one PL/SQL block, an unhandled error in a later part undoes the earlier ones.
std::vector<std::string> Bloco(std::initializer_list<std::vector<std::string>> partes) {
    std::vector<std::string> out{"BEGIN"};
    for (const auto& p : partes) out.insert(out.end(), p.begin(), p.end());
    out.push_back("END;");
    return out;
}

}  // namespace

// Turns the provider's status word, Portuguese or English, into the codes 1 to 8 stored in STATUS.
// "Paid" becomes "PAID" and gives 2. The whole word must match, blanks included, and any other
// word gives 0, which the payment methods treat as nothing to change.
int TCieloCheckout::RetornaStatusPagamento(const std::string& status) {
    static const std::pair<const char*, int> tabela[] = {
        {"PENDENTE", 1},  {"PENDING", 1},        {"PAGO", 2},         {"PAID", 2},         {"NEGADO", 3},
        {"DENIED", 3},    {"EXPIRADO", 4},       {"EXPIRED", 4},      {"CANCELADO", 5},    {"CANCELED", 5},
        {"ANULADO", 5},   {"VOIDED", 5},         {"NÃO FINALIZADO", 6}, {"NOT FINISHED", 6}, {"AUTORIZADO", 7},
        {"AUTHORIZED", 7}, {"CHARGEBACK", 8},
    };
    const std::string p = AsciiMaiusculas(status);
    for (const auto& [palavra, codigo] : tabela)
        if (p == palavra) return codigo;
    return 0;
}

// Stores a newly created link, or with letter "D" its deletion. A deletion does not look at the
// answer, which may be empty: id, url, validity and value stay without a value, so the order's
// link columns are cleared.
void TCieloCheckout::GravaRetornoLink(const std::string& idPedido, const std::string& retorno, db::Database& conexao,
                                      const std::string& letra) {
    const bool exclusao = letra == "D";
    std::string id, url;
    db::Value validade, valor;
    if (!exclusao) {
        if (retorno.empty()) throw std::runtime_error(kVazio);
        const net::Json r = Objeto(retorno);
        id = Texto(r, "id");
        url = Texto(r, "shortUrl");
        // The price comes in cents: 1990 is stored as 19.90.
        valor = db::Value(double(Inteiro(r, "price")) / 100.0);
        // The expiry is optional: missing or empty, it becomes now plus 15 days. One that is
        // present but unreadable still throws in DataIso, before anything is written.
        const net::Json* expira = r.find("expirationDate");
        validade = expira != nullptr && !expira->text().empty()
                       ? DataIso(expira->text())
                       : db::Value(db::DateTime{db::nowDays() + kValidadePadraoDias});
    }
    // On deletion SITUACAO is bound as null and NVL keeps the order's current value; a new link
    // sets it to "E". The card situation changes in both cases.
    std::vector<std::string> update = {
        "  UPDATE MERIX_VEN.PEDIDO SET ID_LINK = :ID_LINK, URL_LINK = :URL_LINK,",
        "         SITUACAO = NVL(:SITUACAO, SITUACAO), CARTAO_SITUACAO = :CARTAO_SITUACAO",
        "   WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;",
    };
    // Runs after the history insert and inside the same block, so an error in the notification
    // undoes the link and its history row too.
    std::vector<std::string> notificacao;
    if (!exclusao) notificacao = {"  MERIX_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO(:SEQUENCIAL_PEDIDO);"};
    // The literals follow the status codes above: a new link is pending (1, card "P", operation
    // "A") and a deleted one is cancelled (5, "C", "C").
    ExecutaBloco(conexao, Bloco({update, kInsereHistorico, notificacao}),
            {{"ID_LINK", Texto(id)},
             {"URL_LINK", Texto(url)},
             {"SITUACAO", exclusao ? db::Value() : db::Value("E")},
             {"CARTAO_SITUACAO", db::Value(exclusao ? "C" : "P")},
             {"SEQUENCIAL_PEDIDO", db::Value(ChavePedido(idPedido))},
             {"OPERACAO", db::Value(exclusao ? "C" : "A")},
             {"DATA", Agora()},
             {"DATA_EVENTO", Agora()},
             {"VIGENCIA_AUTORIZACAO", validade},
             {"VALOR", valor},
             {"STATUS", db::Value(exclusao ? 5 : 1)},
             {"BANDEIRA", db::Value()},
             {"CODIGO_AUTORIZACAO", db::Value()},
             {"LINK_PREAUTORIZACAO", Texto(url)}});
}

// Sets the two link columns and nothing else: no history row, and the order's situations stay as
// they are.
void TCieloCheckout::RegistraLink(const std::string& idPedido, const std::string& idLink, const std::string& url,
                                  db::Database& conexao) {
    // A single statement without BEGIN and END, so unlike the block parts it carries no closing
    // semicolon.
    ExecutaBloco(conexao,
                 {"UPDATE MERIX_VEN.PEDIDO SET ID_LINK = :ID_LINK, URL_LINK = :URL_LINK",
                  " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"},
                 {{"ID_LINK", Texto(idLink)}, {"URL_LINK", Texto(url)}, {"SEQUENCIAL_PEDIDO", db::Value(ChavePedido(idPedido))}});
}

// Takes a link off the order and records the cancellation with status 5. The situation columns are
// not touched.
void TCieloCheckout::DesfazLink(const std::string& idPedido, const std::string& idLink, db::Database& conexao) {
    // The link id in the condition protects a newer link: if the order now holds another id, the
    // update matches no row. That is no error in SQL, so the history row is written in either
    // case.
    const std::vector<std::string> update = {
        "  UPDATE MERIX_VEN.PEDIDO SET ID_LINK = NULL, URL_LINK = NULL",
        "   WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND ID_LINK = :ID_LINK;",
    };
    ExecutaBloco(conexao, Bloco({update, kInsereHistorico}),
                 {{"ID_LINK", db::Value(idLink)},
                  {"SEQUENCIAL_PEDIDO", db::Value(ChavePedido(idPedido))},
                  {"OPERACAO", db::Value("C")},
                  {"DATA", Agora()},
                  {"DATA_EVENTO", Agora()},
                  {"VIGENCIA_AUTORIZACAO", db::Value()},
                  {"VALOR", db::Value()},
                  {"STATUS", db::Value(5)},
                  {"BANDEIRA", db::Value()},
                  {"CODIGO_AUTORIZACAO", db::Value()},
                  {"LINK_PREAUTORIZACAO", db::Value()}});
}

// Stores the payment state of a link. The first order in the answer decides: its status word
// becomes a code, and the code sets the order's situation, its card situation and the history
// operation. For "Paid" with price 1990 that is code 2, situation "A", card "A", operation "P" and
// a value of 19.90. Letter "D" has nothing to store.
void TCieloCheckout::GravaRetornoPagamentoLink(const std::string& idPedido, const std::string& retorno,
                                               db::Database& conexao, const std::string& letra) {
    if (letra == "D") return;
    if (retorno.empty()) throw std::runtime_error(kVazio);
    const net::Json r = Objeto(retorno);
    const net::Json& pedidos = Membro(r, "orders");
    if (!pedidos.isArray()) throw std::runtime_error("Retorno da API inválido: \"orders\" não é uma lista.");
    // A link without orders is a normal answer, not an error, and leaves everything as it was.
    if (pedidos.elements().empty()) return;
    const net::Json& pedido = pedidos.elements().front();
    (void)r.find("productId");  // read by the provider's answer, not stored
    // The member must be present but may be empty; an empty number keeps the one already on the
    // order.
    const std::string orderNumber = Texto(pedido, "orderNumber");
    const net::Json& pagamento = Membro(pedido, "payment");
    // Date, status and price are read before the status is judged, so an answer lacking one of
    // them is refused even when its status would change nothing.
    const db::Value evento = DataIso(Texto(pagamento, "createdDate"));
    const int codigo = RetornaStatusPagamento(Texto(pagamento, "status"));
    const long long preco = Inteiro(pagamento, "price");

    // Each case that does not return sets all three, so none is still null when they are bound
    // below.
    const char *situacao = nullptr, *cartao = nullptr, *operacao = nullptr;
    switch (codigo) {
        // Denied cancels the order like the next group, but the card situation is "R" rather than
        // "C".
        case 3: situacao = "C", cartao = "R", operacao = "C"; break;
        case 4:
        case 5:
        case 8: situacao = "C", cartao = "C", operacao = "C"; break;
        case 2:
        case 7: situacao = "A", cartao = "A", operacao = "P"; break;
        default: return;  // pending, not finished or an unknown word: nothing changes
    }
    // The replication mode goes on before the update and covers the update and the history insert.
    const std::vector<std::string> corpo = {
        "  MERIX.PKG_RPL.ENABLE_REPLICATION_MODE;",
        "  UPDATE MERIX_VEN.PEDIDO SET ORDER_NUMBER_LINK = NVL(:ORDER_NUMBER_LINK, ORDER_NUMBER_LINK),",
        "         SITUACAO = :SITUACAO, CARTAO_SITUACAO = :CARTAO_SITUACAO, DATA_ALTERACAO = SYSDATE",
        "   WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;",
    };
    // The COMMIT makes the update and the history row permanent while the mode is still on, and
    // with them whatever was pending on this connection. A caller cannot roll them back
    // afterwards.
    const std::vector<std::string> fim = {"  COMMIT;", "  MERIX.PKG_RPL.DISABLE_REPLICATION_MODE;"};
    try {
        ExecutaBloco(conexao, Bloco({corpo, kInsereHistorico, fim}),
                {{"ORDER_NUMBER_LINK", Texto(orderNumber)},
                 {"SITUACAO", db::Value(situacao)},
                 {"CARTAO_SITUACAO", db::Value(cartao)},
                 {"SEQUENCIAL_PEDIDO", db::Value(ChavePedido(idPedido))},
                 {"OPERACAO", db::Value(operacao)},
                 {"DATA", Agora()},
                 {"DATA_EVENTO", evento},
                 {"VIGENCIA_AUTORIZACAO", db::Value(db::DateTime{db::nowDays() + kValidadePadraoDias})},
                 {"VALOR", db::Value(double(preco) / 100.0)},
                 {"STATUS", db::Value(codigo)},
                 {"BANDEIRA", db::Value()},
                 {"CODIGO_AUTORIZACAO", db::Value()},
                 {"LINK_PREAUTORIZACAO", db::Value()}});
    } catch (...) {
        // The replication mode must not stay on after a failed block.
        ExecutaBloco(conexao, {"BEGIN MERIX.PKG_RPL.DISABLE_REPLICATION_MODE; END;"}, {});
        // Passes on the first error once the mode is off. If switching it off throws as well, that
        // second error leaves the method instead.
        throw;
    }
}

// Stores the payment state of an order paid through a cart. Unlike the method for links it leaves
// SITUACAO alone and changes the card situation only. It also writes no COMMIT into its block.
void TCieloCheckout::GravaRetornoPagamentoPedido(const std::string& idPedido, const std::string& retorno,
                                                 db::Database& conexao, const std::string& letra) {
    if (letra == "D") return;
    if (retorno.empty()) throw std::runtime_error(kVazio);
    const net::Json r = Objeto(retorno);
    const net::Json& itens = Membro(Membro(r, "cart"), "items");
    // Stays empty when the cart has no items, which the check below refuses. A first item without
    // a unitPrice counts as "0" and passes with a value of zero.
    std::string valorTexto;
    if (itens.isArray() && !itens.elements().empty()) {
        const net::Json* unitario = itens.elements().front().find("unitPrice");
        valorTexto = unitario != nullptr ? unitario->text() : "0";
    }
    // The same whole-text check as in Inteiro, on a text already picked out, so the message can
    // quote it: "25,50" uses 2 of 5 characters and is refused.
    size_t usado = 0;
    long long valor = 0;
    try {
        valor = std::stoll(valorTexto, &usado);
    } catch (...) {
        usado = std::string::npos;
    }
    if (valorTexto.empty() || usado != valorTexto.size())
        throw std::runtime_error("Retorno da API inválido: valor do carrinho \"" + valorTexto + "\".");
    const net::Json& pagamento = Membro(r, "payment");
    const db::Value evento = DataIso(Texto(pagamento, "createdDate"));
    // The finishing time is required whatever the status. The validity of the authorisation runs
    // from it: 45292.5 gives 45307.5.
    const db::Value terminado = DataIso(Texto(pagamento, "finishedDate"));
    const int codigo = RetornaStatusPagamento(Texto(pagamento, "status"));
    // Code and brand are optional; a missing or empty one is stored as null.
    const net::Json* autorizacao = pagamento.find("authorizationCode");
    const net::Json* bandeira = pagamento.find("brand");

    const char *cartao = nullptr, *operacao = nullptr;
    // The same grouping of codes as for links, but a paid or authorised order is recorded with
    // operation "F" instead of "P".
    switch (codigo) {
        case 3: cartao = "R", operacao = "C"; break;
        case 4:
        case 5:
        case 8: cartao = "C", operacao = "C"; break;
        case 2:
        case 7: cartao = "A", operacao = "F"; break;
        default: return;
    }
    // NVL: an order with no card situation yet takes the new one too.
    const std::vector<std::string> update = {
        "  UPDATE MERIX_VEN.PEDIDO SET CARTAO_SITUACAO = :CARTAO_SITUACAO",
        "   WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND NVL(CARTAO_SITUACAO, ' ') <> :CARTAO_SITUACAO;",
    };
    // When the card situation already has the new value the update matches no row, yet the history
    // row is still added, so repeated answers with the same status each leave a row.
    ExecutaBloco(conexao, Bloco({update, kInsereHistorico}),
            {{"CARTAO_SITUACAO", db::Value(cartao)},
             {"SEQUENCIAL_PEDIDO", db::Value(ChavePedido(idPedido))},
             {"OPERACAO", db::Value(operacao)},
             {"DATA", Agora()},
             {"DATA_EVENTO", evento},
             {"VIGENCIA_AUTORIZACAO", db::Value(db::DateTime{terminado.asDate().days + kValidadePadraoDias})},
             {"VALOR", db::Value(double(valor) / 100.0)},
             {"STATUS", db::Value(codigo)},
             {"BANDEIRA", Texto(bandeira ? bandeira->text() : std::string())},
             {"CODIGO_AUTORIZACAO", Texto(autorizacao ? autorizacao->text() : std::string())},
             {"LINK_PREAUTORIZACAO", db::Value()}});
}

// Stores the outcome of a capture (letter "U") or, for any other letter, of a cancellation. The
// answer gives only the status number; the amount comes from the caller in cents, so 1990 is
// recorded as 19.90.
void TCieloCheckout::GravaRetornoTransacao(const std::string& idPedido, const std::string& retorno,
                                           db::Database& conexao, long long valorCentavos, const std::string& letra) {
    if (retorno.empty()) throw std::runtime_error(kVazio);
    const net::Json r = Objeto(retorno);
    const long long status = Inteiro(r, "status");
    const bool captura = letra == "U";
    if (captura) {
        const char* motivo = nullptr;
        // Codes 2 and 7, paid and authorised, mean the capture worked and leave no reason set. The
        // others from 1 to 8 throw before anything is written.
        switch (status) {
            case 1:
            case 6: motivo = "Transação em processamento"; break;
            case 3: motivo = "Transação não autorizada"; break;
            case 4: motivo = "Transação expirada"; break;
            case 5: motivo = "Transação cancelada pelo logista"; break;
            case 8: motivo = "Transação cancelada pelo cliente"; break;
            default: break;
        }
        if (motivo) throw std::runtime_error(std::string("Erro ao capturar a transação: ") + motivo);
    } else {
        // Only a voided, expired, denied or charged-back transaction is cancelled here.
        if (status == 1 || status == 6)
            throw std::runtime_error("Erro ao cancelar a transação: Transação em processamento");
        // A transaction still paid or authorised after the request was not cancelled, so the order
        // must not be marked as such.
        if (status == 2 || status == 7)
            throw std::runtime_error("Erro ao cancelar a transação: Transação não cancelada");
    }
    // Numbers outside 1 to 8 change nothing and raise no error. Past this line a capture has
    // status 2 or 7 and a cancellation 3, 4, 5 or 8, so the narrowing to int below is exact.
    if (status < 1 || status > 8) return;
    const std::vector<std::string> update = {
        "  UPDATE MERIX_VEN.PEDIDO SET CARTAO_SITUACAO = :CARTAO_SITUACAO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;",
    };
    // A capture gives card situation "A" and operation "V", a cancellation "C" for both. STATUS
    // keeps the provider's number, which needs no word table here.
    ExecutaBloco(conexao, Bloco({update, kInsereHistorico}),
            {{"CARTAO_SITUACAO", db::Value(captura ? "A" : "C")},
             {"SEQUENCIAL_PEDIDO", db::Value(ChavePedido(idPedido))},
             {"OPERACAO", db::Value(captura ? "V" : "C")},
             {"DATA", Agora()},
             {"DATA_EVENTO", Agora()},
             {"VIGENCIA_AUTORIZACAO", db::Value()},
             {"VALOR", db::Value(double(valorCentavos) / 100.0)},
             {"STATUS", db::Value(int(status))},
             {"BANDEIRA", db::Value()},
             {"CODIGO_AUTORIZACAO", db::Value()},
             {"LINK_PREAUTORIZACAO", db::Value()}});
}

namespace {

// Thrown to leave all levels of the recursion at once; getCamposJsonString catches it and returns
// an empty text.
struct FalhaBusca {};

// Walks an object's members in order; see getCamposJsonString.
void BuscaCampoJson(const net::Json& objeto, const std::string& nome, std::string& resultado) {
    // Depth first, and the first filled match wins: looking for "id" in {"a":{"id":"5"},"id":"7"}
    // gives "5".
    for (const auto& [membro, valor] : objeto.members()) {
        if (valor.isObject()) {
            BuscaCampoJson(valor, nome, resultado);
            // An empty result means not found yet, so a nested match with an empty or null value
            // does not end the search: {"a":{"id":""},"id":"7"} gives "7".
            if (!resultado.empty()) return;
        } else if (valor.isArray()) {
            // A list that is empty or does not start with an object ends the whole search. With
            // {"tags":[],"id":"7"} the result is empty, while {"id":"7","tags":[]} gives "7"
            // because the match comes first.
            if (valor.elements().empty() || !valor.elements().front().isObject()) throw FalhaBusca{};
            // Only the first element of a list is searched.
            BuscaCampoJson(valor.elements().front(), nome, resultado);
            if (!resultado.empty()) return;
        } else {
            // Names are compared for plain values alone; a member that holds an object or a list
            // is entered but never matches by its own name. Blanks are trimmed from the member's
            // name, not from the name looked for.
            if (AsciiMaiusculas(ClausulaSQL::Trim(membro)) == AsciiMaiusculas(nome)) {
                resultado = valor.isNull() ? std::string() : valor.text();
                return;
            }
        }
    }
}

}  // namespace

// Finds the first plain member of the given name, ignoring ASCII case, anywhere in a JSON text.
std::string TCieloCheckout::getCamposJsonString(const std::string& json, const std::string& value) {
    // Characters outside ASCII do not survive the search: each becomes "?".
    std::string ascii;
    ascii.reserve(json.size());
    for (size_t i = 0; i < json.size();) {
        const unsigned char c = static_cast<unsigned char>(json[i]);
        if (c < 0x80) {
            ascii += char(c);
            ++i;
        } else {
            ascii += '?';
            // The lead byte tells how long the UTF-8 character is, so it becomes a single "?":
            // "São" is four bytes and ends as "S?o". A stray continuation byte counts as one. A
            // character cut off at the end may push the index past the size, which simply ends the
            // loop.
            i += c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        }
    }
    std::string resultado;
    try {
        const net::Json j = net::Json::parse(ascii);
        if (!j.isObject()) return {};
        BuscaCampoJson(j, value, resultado);
    } catch (...) {
        // Broken JSON and an abandoned search end here alike, so a caller cannot tell them from a
        // missing or an empty member.
        return {};
    }
    return resultado;
}
