/*
 * Creates, updates, queries and deletes an order's payment link at the payment provider, and
 * queries, captures or cancels the payment made through it. The public operations all go through
 * Executa, which opens a connection, loads the order, checks what the operation requires, renews
 * the access token if needed, sends the request and stores the answer. TPedido, TDadosAPI and the
 * KorvantiCheckoutConn pointer are shared state that Executa sets up and clears, so the helpers
 * that read them depend on its order of calls and operations on one object must not overlap. The
 * result is the text "OK" or a message for the user.
 */
#include "orderpatch/payments/Cielo.API.Checkout.h"

#include "framework/C_ClausulaSQL.h"

#include <QDateTime>
#include <QUrl>

#include <cctype>
#include <stdexcept>

namespace {

struct OperacaoInfo {
    const char* recurso;  // resource row name, also the operation's name
    const char* letra;    // HTTP method letter and log letter
    // Letter handed to the storing step. It can differ from the request's letter: a cancellation
    // is sent with "U" but stored with "D".
    const char* letraGrava;
};

// The table of the eight operations: resource, method letter, storing letter.
OperacaoInfo Info(int op) {
    // Rows are selected by the numeric value of Operacao, so their order must follow the enum and
    // op must lie between 0 and 7. A new operation needs its row at the matching position.
    static const OperacaoInfo t[] = {
        {"CriarLinkPagamento", "I", "I"},
        {"AtualizarLinkPagamento", "U", "U"},
        {"ConsultarLinkPagamento", "G", "G"},
        {"ExcluirLinkPagamento", "D", "D"},
        {"ConsultarPagamentoIDLink", "G", "G"},
        {"ConsultarPagamentoCheckoutOrderNumber", "G", "G"},
        {"CapturarTransacao", "U", "U"},
        {"CancelarTransacao", "U", "D"},
    };
    return t[op];
}

// Cents texts are digits only (the database formatted and stripped them).
long long Centavos(const std::string& texto) {
    // An empty text counts as zero. Otherwise the whole text must be a number: "123450" gives
    // 123450 cents (1,234.50), while "12x" stops after two characters and throws. Text that
    // doesn't start with a number, such as the "#" fill Oracle returns when a value exceeds its
    // mask, makes stoll itself throw.
    if (texto.empty()) return 0;
    size_t usado = 0;
    const long long v = std::stoll(texto, &usado);
    if (usado != texto.size()) throw std::runtime_error("Valor inválido: " + texto);
    return v;
}

// Raised by Executa when a new link is requested for an order that already has an order number
// from a link.
const char* const kPagamentoEnviado =
    "Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui Pagamento por meio de Cartão "
    "de Crédito, porque já foi enviado Requisição de Pré-Autorização para a Operadora do Cartão!";

// The message of an error JSON text; the text itself when it is not one.
std::string MensagemDoErro(const std::string& erro) {
    // A text that doesn't parse, isn't an object or has no "message" falls through to the last
    // return, so the caller keeps the original wording.
    try {
        const net::Json j = net::Json::parse(erro);
        if (const net::Json* m = j.isObject() ? j.find("message") : nullptr) return m->text();
    } catch (...) {
    }
    return erro;
}

}  // namespace

// Converts the order id text to a numeric key without throwing. Empty, non-numeric, overflowing or
// partly numeric text ("12x") gives 0, which Executa then looks up like any other key and reports
// as not found if no row has it.
long long TCieloCheckout::ChavePedido(const std::string& texto) {
    try {
        size_t usado = 0;
        const long long v = std::stoll(texto, &usado);
        return usado == texto.size() ? v : 0;
    } catch (...) {
        return 0;
    }
}

// Builds the text of both queries once; each operation only binds parameters and reopens them. The
// fragment below takes the amount from the order's newest card history row, the one with the
// highest id, or 0 when there is none.
TCieloCheckout::TCieloCheckout() {
    TPedido.Name = "TPedido";
    // Amounts in cents and the weight in grams, as digit texts: formatted by the database,
    // then stripped of every "." and ",".
    const std::string enviado =
        "NVL((SELECT H.VALOR FROM MERIX_VEN.HISTORICO_TRANSACAO_CARTAO H"
        "      WHERE H.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
        "        AND H.ID_HISTORICO_TRANSACAO_CARTAO = (SELECT MAX(H2.ID_HISTORICO_TRANSACAO_CARTAO)"
        "              FROM MERIX_VEN.HISTORICO_TRANSACAO_CARTAO H2 WHERE H2.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)), 0)";
    // Both separators are removed because which of them G and D produce depends on the session's
    // language settings. The fixed number of decimals is what gives the unit: 1234.5 with D00
    // becomes "1.234,50" and then "123450" cents.
    const auto centavos = [](const std::string& expr, const char* mascara) {
        return "REPLACE(REPLACE(TO_CHAR(" + expr + ", '" + mascara + "'), '.', ''), ',', '')";
    };
    TPedido.SQL.Add("SELECT P.NUMERO_PEDIDO, P.SEQUENCIAL_PEDIDO, P.ID_LINK, P.ORDER_NUMBER_LINK, P.CARTAO_SITUACAO,");
    TPedido.SQL.Add("       E.TIPO_INTEGRACAO_API, E.ID_INTEGRACAO_API,");
    TPedido.SQL.Add("       " + centavos("NVL(MERIX_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO(P.SEQUENCIAL_PEDIDO), 0)",
                                         "fm999G999G999D00") + " VALOR_TOTAL,");
    TPedido.SQL.Add("       " + centavos(enviado, "fm999G999G999D00") + " VALOR_ENVIADO,");
    // Sum of the receivables tied to the order. Without any, SUM gives null and the amount already
    // sent is used instead, so the comparison in Executa sees two equal values and neither rejects
    // the operation nor adds an amount.
    TPedido.SQL.Add("       " + centavos("NVL((SELECT SUM(T.VALOR) FROM MERIX_FIN.TITULO_RECEBER T,"
                                         " MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER R"
                                         " WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
                                         " AND R.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO), " + enviado + ")",
                                         "fm999G999G999D00") + " VALOR_TOTAL_NOTA,");
    // Shipped items count their recorded weight, or the quantity when that is null or zero.
    // Unshipped items sold by unit count quantity times average weight, then net weight, then 0.
    // Three decimals turn kilograms into grams: 2.5 becomes "2500".
    TPedido.SQL.Add("       " + centavos("NVL((SELECT SUM(CASE"
                                         " WHEN I.EXPEDIDO = 1 THEN DECODE(NVL(I.QUANTIDADE_PESO, 0), 0, I.QUANTIDADE, I.QUANTIDADE_PESO)"
                                         " WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE * NVL(I.PESO_MEDIO_ESTOQUE, NVL(PR.PESO_LIQUIDO, 0))"
                                         " ELSE NVL(I.QUANTIDADE, 0) END)"
                                         " FROM MERIX_VEN.ITEM_PEDIDO I, MERIX_VEN.PRODUTO PR"
                                         " WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
                                         " AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO), 0)",
                                         "fm999G999G999D000") + " PESO");
    TPedido.SQL.Add("  FROM MERIX_VEN.PEDIDO P, MERIX_FIN.ESPECIE_COBRANCA E");
    // This is an inner join, so an order without a matching charge type returns no row and Executa
    // reports it as not found.
    TPedido.SQL.Add(" WHERE E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA");
    TPedido.SQL.Add("   AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");

    TDadosAPI.Name = "TDadosAPI";
    TDadosAPI.SQL.Add("SELECT ID_INTEGRACAO_API, NOME, TRIM(USUARIO) USUARIO, TRIM(SENHA) SENHA, TRIM(TOKEN) TOKEN,");
    TDadosAPI.SQL.Add("       VALIDADE_TOKEN");
    TDadosAPI.SQL.Add("  FROM MERIX_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = :id_integracao_api");
}

TCieloCheckout::~TCieloCheckout() = default;

// Joins the entries with commas, cuts the text and then removes the commas that follow a "|": "A|"
// and "B|" become "A|,B|" and finally "A|B|". Since the cut comes first, the removed commas count
// towards the 512 and the result can be shorter than that.
std::string TCieloCheckout::JuntaDescricaoProdutos(const std::vector<std::string>& entradas) {
    std::string texto;
    for (size_t i = 0; i < entradas.size(); ++i) {
        if (i) texto += ',';
        texto += entradas[i];
    }
    // Cut at 512 characters (not bytes), then drop the separator after each entry's "|".
    size_t chars = 0, pos = 0;
    while (pos < texto.size() && chars < 512) {
        const unsigned char c = static_cast<unsigned char>(texto[pos]);
        // The lead byte of a UTF-8 character tells its length, so a two-byte "ã" counts as one
        // character and is never split. If the text ends inside a sequence, pos can pass the end,
        // hence the min below.
        pos += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ++chars;
    }
    texto.resize(std::min(pos, texto.size()));
    std::string out;
    out.reserve(texto.size());
    for (size_t i = 0; i < texto.size(); ++i) {
        out += texto[i];
        // Skips only a comma directly after "|"; commas inside a description stay.
        if (texto[i] == '|' && i + 1 < texto.size() && texto[i + 1] == ',') ++i;
    }
    return out;
}

// Needs TPedido open on the order, because the key comes from its current row. An order without
// items gives an empty text.
std::string TCieloCheckout::DescricaoProdutos(db::Database& conexao) {
    // One entry per item: 20 characters of the description, the quantity in kilograms and the
    // item's value in the local currency.
    const char* kg =
        "CASE WHEN I.EXPEDIDO = 1 AND I.EMBALAGEM = 'L' THEN DECODE(NVL(I.QUANTIDADE_PESO, 0), 0, I.QUANTIDADE, I.QUANTIDADE_PESO)"
        " WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE * NVL(I.PESO_MEDIO_ESTOQUE, NVL(PR.PESO_LIQUIDO, 0))"
        " ELSE I.QUANTIDADE END";
    const char* medio = "NVL(I.PESO_MEDIO_ESTOQUE, NVL(PR.PESO_LIQUIDO, 0))";
    const std::string unidade = "NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA)";
    // Value per item depends on how it is priced. A shipped unit item priced by KG with no
    // recorded weight, quantity 3, average weight 2.5 and unit price 10 gives 3 * 2.5 * 10 = 75;
    // priced by another unit, with no shipped quantity recorded, it gives 3 * 10 = 30.
    const std::string valor =
        "CASE WHEN I.EXPEDIDO = 1 AND I.TIPO_UNIDADE_MEDIDA = 'U' THEN"
        "   CASE WHEN " + unidade + " = 'KG' THEN DECODE(NVL(I.QUANTIDADE_PESO, 0), 0, I.QUANTIDADE * " + medio +
        ", I.QUANTIDADE_PESO) * I.VALOR_UNITARIO"
        "   ELSE DECODE(NVL(I.QUANTIDADE_EXPEDIDO, 0), 0, I.QUANTIDADE, I.QUANTIDADE_EXPEDIDO) * I.VALOR_UNITARIO END"
        " WHEN I.EXPEDIDO = 1 THEN DECODE(NVL(I.QUANTIDADE_PESO, 0), 0, I.QUANTIDADE, I.QUANTIDADE_PESO) * I.VALOR_UNITARIO"
        " WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN"
        "   CASE WHEN " + unidade + " = 'KG' THEN I.QUANTIDADE * " + medio + " * I.VALOR_UNITARIO"
        "   ELSE I.QUANTIDADE * I.VALOR_UNITARIO END"
        " ELSE NVL(I.QUANTIDADE, 0) * I.VALOR_UNITARIO END";
    db::Query q;
    q.DatabaseObject = &conexao;
    q.SQL.Add("SELECT RPAD(SUBSTR(PR.DESCRICAO, 1, 20), 20) || ' - ' || TO_CHAR(NVL(" + std::string(kg) +
              ", 0), '9G999D000') || '(KG) - ' || TO_CHAR(ROUND(NVL(" + valor + ", 0), 2), 'L999G999D00') || '|' ENTRADA");
    q.SQL.Add("  FROM MERIX_VEN.ITEM_PEDIDO I, MERIX_VEN.PRODUTO PR");
    q.SQL.Add(" WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO");
    q.SQL.Add("   AND I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
    // The fixed order decides which items survive the cut: the ones with the lowest item keys come
    // first.
    q.SQL.Add(" ORDER BY I.SEQUENCIAL_ITEM_PEDIDO");
    q.ParamByName("SEQUENCIAL_PEDIDO").AsVariant(TPedido.FieldByName("SEQUENCIAL_PEDIDO").AsVariant());
    q.Open();
    std::vector<std::string> entradas;
    size_t tamanho = 0;
    // Only what can reach the cut is read.
    while (!q.Eof() && tamanho <= 512) {
        entradas.push_back(q.FieldByName("ENTRADA").AsString());
        tamanho += entradas.back().size() + 1;
        q.Next();
    }
    return JuntaDescricaoProdutos(entradas);
}

// Builds the request body for creating or updating a link. TPedido must be open and
// KorvantiCheckoutConn set, as the product description is read through that connection.
net::Json TCieloCheckout::ObjetoLink(bool comShowDescription) {
    const std::string numero = TPedido.FieldByName("NUMERO_PEDIDO").AsString();
    net::Json link = net::Json::object();
    link.add("Type", net::Json::string("Asset"));
    link.add("name", net::Json::string("Pedido (" + numero + ")"));
    link.add("description", net::Json::string(DescricaoProdutos(KorvantiCheckoutConn->FDConnection)));
    if (comShowDescription) link.add("showDescription", net::Json::string("true"));
    // Price and weight go out as the digit texts the query produced, in cents and grams, with no
    // conversion here.
    link.add("price", net::Json::string(TPedido.FieldByName("VALOR_TOTAL").AsString()));
    link.add("weight", net::Json::string(TPedido.FieldByName("PESO").AsString()));
    net::Json shipping = net::Json::object();
    shipping.add("type", net::Json::string("Free"));
    link.add("shipping", std::move(shipping));
    link.add("SoftDescriptor", net::Json::string("Pedido" + numero));
    return link;
}

// Does nothing for an empty or "0" id. The block commits by itself, and Executa calls it before
// opening TPedido so that the amount to charge is read after the recalculation.
void TCieloCheckout::AtualizaPercPreAutorizacao(const std::string& idPedido, db::Database& conexao) {
    if (idPedido.empty() || idPedido == "0") return;
    db::Query q;
    q.DatabaseObject = &conexao;
    q.SQL.Add("begin");
    q.SQL.Add("merix_ven.pkg_pedido.atualiza_perc_pre_autorizacao(:p_sequencial_pedido);");
    q.SQL.Add("commit;");
    q.SQL.Add("end;");
    q.ParamByName("p_sequencial_pedido").AsInteger(ChavePedido(idPedido));
    q.ExecSQL();
}

// True while the latest authorization is still valid. MAX ignores nulls, so the delivery date is
// used only when no 'A' row has a validity. Without 'A' rows there is no group and the answer is
// false. SYSDATE includes the time, so a validity stored as midnight of the 10th has already
// passed at 09:00 on the 10th.
bool TCieloCheckout::RetornaVigenciaAutorizacao(const std::string& idPedido, db::Database& conexao) {
    db::Query q;
    q.DatabaseObject = &conexao;
    q.SQL.Add("SELECT 1 FROM MERIX_VEN.HISTORICO_TRANSACAO_CARTAO H, MERIX_VEN.PEDIDO P");
    q.SQL.Add(" WHERE H.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO");
    q.SQL.Add("   AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND H.OPERACAO = 'A'");
    q.SQL.Add(" GROUP BY P.DATA_ENTREGA");
    q.SQL.Add("HAVING NVL(MAX(H.VIGENCIA_AUTORIZACAO), P.DATA_ENTREGA) >= SYSDATE");
    q.ParamByName("SEQUENCIAL_PEDIDO").AsInteger(ChavePedido(idPedido));
    q.Open();
    return !q.IsEmpty();
}

// Makes sure the integration row holds a current token before an OAUTH2 request is sent. Whatever
// goes wrong inside, the caller sees the single message from the catch block, not the more
// specific ones thrown above it.
void TCieloCheckout::ValidaToken(const std::string& idPedido, const std::string& idAPI, db::Database& conexao) {
    try {
        TDadosAPI.Close();
        TDadosAPI.DatabaseObject = &conexao;
        TDadosAPI.ParamByName("id_integracao_api").AsString(idAPI);
        TDadosAPI.Open();
        const db::Value validade = TDadosAPI.IsEmpty() ? db::Value() : TDadosAPI.FieldByName("VALIDADE_TOKEN").AsVariant();
        TDadosAPI.Close();
        // A missing row or a null validity counts as expired; the null test must come first, since
        // asDate is meant for a real value.
        if (!validade.isNull() && db::nowDays() < validade.asDate().days) return;

        // A new token on a connection of its own; the token call is never logged.
        std::string token;
        double novaValidade = 0;
        {
            TKorvantiCheckoutConn gera;
            int status = 0;
            std::string retorno;
            std::string resultado = "OK";
            if (gera.RecursoHabilitado(idAPI, "Token")) {
                const std::string servico = gera.RetornaNomeServico(idAPI, "Token");
                resultado = gera.RequestJson(idAPI, "I", servico, "", idPedido, net::Json::object(), "", status,
                                             retorno, "I", TAutenticacao::BASIC, false, true);
            }
            // With the "Token" resource disabled, status keeps its initial 0 and the check fails
            // here, so no stored token is replaced.
            if (resultado != "OK" || status < 200 || status > 299)
                throw std::runtime_error("Falha ao gerar o Token de Autenticação.");
            const net::Json resposta = net::Json::parse(retorno);
            const net::Json* acesso = resposta.find("access_token");
            const net::Json* expira = resposta.find("expires_in");
            if (acesso == nullptr || expira == nullptr || !expira->isNumber())
                throw std::runtime_error("Falha ao gerar o Token de Autenticação.");
            token = acesso->text();
            size_t usado = 0;
            const long long segundos = std::stoll(expira->text(), &usado);
            if (usado != expira->text().size()) throw std::runtime_error("Falha ao gerar o Token de Autenticação.");
            // Date values are counted in days, so seconds are converted: 1200 seconds become
            // 1200000 / 86400000, about 0.0139 days or 20 minutes from now.
            novaValidade = db::nowDays() + double(segundos) * 1000.0 / 86400000.0;
            gera.FDConnection.Close();
        }
        db::Query upd;
        upd.DatabaseObject = &conexao;
        upd.SQL.Add("UPDATE MERIX_MAT.INTEGRACAO_API SET TOKEN = :TOKEN, VALIDADE_TOKEN = :VALIDADE_TOKEN");
        upd.SQL.Add(" WHERE ID_INTEGRACAO_API = :ID_INTEGRACAO_API");
        upd.ParamByName("TOKEN").AsString(token);
        upd.ParamByName("VALIDADE_TOKEN").AsDateTime(db::DateTime{novaValidade});
        upd.ParamByName("ID_INTEGRACAO_API").AsString(idAPI);
        upd.ExecSQL();
    } catch (...) {
        TDadosAPI.Close();
        throw std::runtime_error("Falha ao gerar novo token.");
    }
}

// Runs one operation from start to end. Exceptions from the main block become the returned text,
// so callers test for "OK" instead of catching. The module is declared outside the try so that the
// cleanup can reach it, and it stays null if its construction fails.
std::string TCieloCheckout::Executa(Operacao op, const std::string& AIdPedido, std::string& AJsonRetorno) {
    const OperacaoInfo info = Info(int(op));
    std::string resultado = "OK";
    std::unique_ptr<TKorvantiCheckoutConn> modulo;
    try {
        modulo = std::make_unique<TKorvantiCheckoutConn>();
        // ObjetoLink, ExcluiNaCielo and ConcluiCriacao reach the connection through this pointer,
        // so it must be set before any of them runs.
        KorvantiCheckoutConn = modulo.get();
        db::Database& conexao = modulo->FDConnection;
        TPedido.DatabaseObject = &conexao;
        TDadosAPI.DatabaseObject = &conexao;

        if (op == Operacao::CriarLink) AtualizaPercPreAutorizacao(AIdPedido, conexao);
        TPedido.Close();
        TPedido.ParamByName("SEQUENCIAL_PEDIDO").AsInteger(ChavePedido(AIdPedido));
        TPedido.Open();
        if (TPedido.IsEmpty()) throw std::runtime_error("Pedido não foi encontrado, Verifique.");
        if (TPedido.FieldByName("TIPO_INTEGRACAO_API").AsVariant().isNull() ||
            TPedido.FieldByName("TIPO_INTEGRACAO_API").AsInteger() != 1)
            throw std::runtime_error("Espécie de Cobrança não configurada para Checkout Cielo, Verifique.");

        const std::string idLink = TPedido.FieldByName("ID_LINK").AsString();
        const std::string orderNumber = TPedido.FieldByName("ORDER_NUMBER_LINK").AsString();
        const long long enviado = Centavos(TPedido.FieldByName("VALOR_ENVIADO").AsString());
        const long long nota = Centavos(TPedido.FieldByName("VALOR_TOTAL_NOTA").AsString());
        std::string sufixo;
        // Checks what the operation needs and builds the end of the request address, before any
        // token or request is spent on an order that can't proceed.
        switch (op) {
            case Operacao::CriarLink: break;
            case Operacao::AtualizarLink:
            case Operacao::ConsultarLink:
            case Operacao::ExcluirLink:
            case Operacao::PagamentoIDLink:
                if (ClausulaSQL::Trim(idLink).empty()) throw std::runtime_error("ID Link Checkout Cielo não localizado, Verifique.");
                sufixo = op == Operacao::PagamentoIDLink ? idLink + "/payments" : idLink;
                break;
            case Operacao::PagamentoOrderNumber:
                if (orderNumber.empty())
                    throw std::runtime_error("Order Number Link não gerado para o pedido, Verifique.");
                sufixo = orderNumber;
                break;
            case Operacao::Capturar:
            case Operacao::Cancelar:
                if (op == Operacao::Cancelar && TPedido.FieldByName("CARTAO_SITUACAO").AsString() == "C")
                    throw std::runtime_error("A Transação já está cancelado no sistema Cielo, Verifique.");
                // More than the amount sent can't be captured or voided, but less can. With 15000
                // cents sent and 14250 invoiced, the suffix gets "?amount=14250"; with equal
                // amounts no parameter is added.
                if (enviado < nota)
                    throw std::runtime_error(
                        "O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de Crédito, "
                        "Verifique.");
                sufixo = orderNumber + (op == Operacao::Capturar ? "/capture" : "/void");
                if (enviado != nota) sufixo += "?amount=" + TPedido.FieldByName("VALOR_TOTAL_NOTA").AsString();
                break;
        }
        const std::string idAPI = TPedido.FieldByName("ID_INTEGRACAO_API").AsString();

        bool criacaoTratada = false;
        if (modulo->RecursoHabilitado(idAPI, info.recurso)) {
            bool vigente = true;
            bool verifica = false;
            // Only the query by link id asks RequestJson to take the authorization's validity into
            // account; the other operations pass verifica as false.
            if (op == Operacao::PagamentoIDLink) {
                vigente = RetornaVigenciaAutorizacao(AIdPedido, conexao);
                verifica = true;
            }
            // Must come before the deletion below as well as the main request, since both
            // authenticate with OAUTH2.
            ValidaToken(AIdPedido, idAPI, conexao);
            if (op == Operacao::CriarLink && !ClausulaSQL::Trim(idLink).empty()) {
                // One live link per order. The old one carries the amount and items of an earlier
                // close (the order may have been reopened and changed since), so it is deleted at
                // the provider before the new one is asked for; paid through, it stays.
                if (!orderNumber.empty()) throw std::runtime_error(kPagamentoEnviado);
                const std::string exclusao = ExcluiNaCielo(AIdPedido, idAPI, idLink);
                if (exclusao != "OK")
                    throw std::runtime_error("O pedido já possui o link de pagamento " + idLink +
                                             " ativo na Cielo, que não pôde ser excluído para gerar outro: " + exclusao);
                // Records the removal on the order before the new link is requested. The JSON is
                // empty because ExcluiNaCielo doesn't hand back the provider's answer.
                GravaRetornoLink(AIdPedido, "", conexao, "D");
            }
            const std::string servico = modulo->RetornaNomeServico(idAPI, info.recurso);
            const net::Json corpo = op == Operacao::CriarLink       ? ObjetoLink(true)
                                    : op == Operacao::AtualizarLink ? ObjetoLink(false)
                                                                    : net::Json::object();
            int status = 0;
            resultado = modulo->RequestJson(idAPI, info.letra, servico, info.recurso, AIdPedido, corpo, sufixo, status,
                                            AJsonRetorno, info.letra, TAutenticacao::OAUTH2, verifica, vigente);
            // Tests the received status rather than resultado: after a 2xx the link may exist at
            // the provider even if the answer was then judged an error. ConcluiCriacao settles
            // that case, and the flag keeps the answer from being stored a second time below.
            if (op == Operacao::CriarLink && modulo->StatusRecebido >= 200 && modulo->StatusRecebido <= 299) {
                resultado = ConcluiCriacao(AIdPedido, idAPI, AJsonRetorno, resultado, conexao);
                criacaoTratada = true;
            }
        } else if (op == Operacao::ExcluirLink && AJsonRetorno.empty()) {
            // With its resource off nothing reached the provider: the link stays live there, so
            // it must not be cleared here either.
            throw std::runtime_error("Retorno da API vazio. Por favor verifique.");
        }

        if (resultado == "OK" && !criacaoTratada) try {
            switch (op) {
                case Operacao::CriarLink:
                case Operacao::AtualizarLink:
                case Operacao::ConsultarLink:
                case Operacao::ExcluirLink:
                    GravaRetornoLink(AIdPedido, AJsonRetorno, conexao, info.letraGrava);
                    break;
                case Operacao::PagamentoIDLink:
                    GravaRetornoPagamentoLink(AIdPedido, AJsonRetorno, conexao, info.letraGrava);
                    break;
                case Operacao::PagamentoOrderNumber:
                    GravaRetornoPagamentoPedido(AIdPedido, AJsonRetorno, conexao, info.letraGrava);
                    break;
                case Operacao::Capturar:
                case Operacao::Cancelar:
                    // Passes the invoiced cents along, the same figure that was compared with the
                    // amount sent.
                    GravaRetornoTransacao(AIdPedido, AJsonRetorno, conexao, nota, info.letraGrava);
                    break;
            }
        } catch (const std::exception& e) {
            modulo->MarcaLogSemGravacao(e.what());  // answered, but not stored: not concluded
            throw;
        }
    } catch (const std::exception& e) {
        resultado = e.what();
    } catch (...) {
        resultado = "Erro desconhecido";
    }
    // The queries point into the module's connection and outlive it, so they are closed and
    // detached before the module is destroyed. Errors while closing are swallowed so they don't
    // replace the operation's result.
    try {
        TPedido.Close();
        TDadosAPI.Close();
        if (modulo) modulo->FDConnection.Close();
    } catch (...) {
    }
    TPedido.DatabaseObject = nullptr;
    TDadosAPI.DatabaseObject = nullptr;
    modulo.reset();
    KorvantiCheckoutConn = nullptr;
    return resultado;
}

// Finds the new link's id, preferring the body's "id" over the Location header. The url is filled
// only from the body and is otherwise left empty. An empty return means neither source named the
// link.
std::string TCieloCheckout::IdentificadorDoLink(const std::string& location, const std::string& corpo,
                                                std::string& url) {
    url.clear();
    std::string id;
    try {
        const net::Json j = net::Json::parse(corpo);
        if (j.isObject()) {
            if (const net::Json* i = j.find("id"); i != nullptr && !i->isNull()) id = i->text();
            if (const net::Json* u = j.find("shortUrl"); u != nullptr && !u->isNull()) url = u->text();
        }
    } catch (...) {
        // an unreadable body: the Location header may still name the link
    }
    if (id.empty() && !location.empty()) {
        // Trailing slashes are removed first, or the last section would be empty: the path
        // "/x/abc/" becomes "/x/abc" and yields "abc".
        QString caminho = QUrl(QString::fromStdString(location)).path();
        while (caminho.endsWith(QLatin1Char('/'))) caminho.chop(1);
        id = caminho.section(QLatin1Char('/'), -1).toStdString();
    }
    return id;
}

// Deletes a link at the provider only; updating the order is left to the caller. It returns "OK"
// or the reason, and relies on Executa having set the module and checked the token.
std::string TCieloCheckout::ExcluiNaCielo(const std::string& idPedido, const std::string& idAPI,
                                          const std::string& idLink) {
    TKorvantiCheckoutConn& m = *KorvantiCheckoutConn;
    const char* const recurso = "ExcluirLinkPagamento";
    if (!m.RecursoHabilitado(idAPI, recurso)) return "a exclusão de links não está habilitada.";
    int status = 0;
    std::string retorno;
    const std::string r = m.RequestJson(idAPI, "D", m.RetornaNomeServico(idAPI, recurso), recurso, idPedido,
                                        net::Json::object(), idLink, status, retorno, "D", TAutenticacao::OAUTH2,
                                        false, true);
    // A 404 counts as success, because the link is already gone and that is the state wanted.
    if (r == "OK" || m.StatusRecebido == 404) return "OK";
    return MensagemDoErro(r);
}

// Finishes a creation the provider answered with 2xx, aiming never to leave a live link the user
// doesn't know about. The id is registered first, then the full answer is stored; if that fails,
// the link is deleted at the provider and the message says what remains.
std::string TCieloCheckout::ConcluiCriacao(const std::string& idPedido, const std::string& idAPI,
                                           const std::string& AJsonRetorno, const std::string& resultado,
                                           db::Database& conexao) {
    std::string url;
    const std::string id = IdentificadorDoLink(KorvantiCheckoutConn->LocationRecebido, AJsonRetorno, url);
    bool registrado = false;
    if (!id.empty()) try {
        RegistraLink(idPedido, id, url, conexao);
        registrado = true;
    } catch (const std::exception&) {
        // the deletion below still takes the link away from the provider
    }
    std::string motivo;
    if (resultado == "OK") {
        try {
            GravaRetornoLink(idPedido, AJsonRetorno, conexao, "I");
            return "OK";
        } catch (const std::exception& e) {
            motivo = e.what();
            // Marks the request's log as answered but not stored, as Executa does for the other
            // operations.
            KorvantiCheckoutConn->MarcaLogSemGravacao(motivo);
        }
    } else {
        motivo = MensagemDoErro(resultado);
    }
    // Without an id there is nothing to delete, so the user is told to look for the link at the
    // provider.
    if (id.empty())
        return "A Cielo aceitou a criação do link de pagamento, mas a resposta não pôde ser lida (" + motivo +
               "). O link pode existir na Cielo sem estar gravado no pedido: verifique-o no portal da Cielo antes de "
               "gerar outro.";
    const std::string exclusao = ExcluiNaCielo(idPedido, idAPI, id);
    if (exclusao == "OK") {
        // The registration is undone only after the provider has confirmed the deletion. If the
        // deletion fails, it is kept so that the order still refers to the live link.
        if (registrado) DesfazLink(idPedido, id, conexao);
        return "A resposta da Cielo à criação do link de pagamento não pôde ser gravada (" + motivo + "); o link " + id +
               " foi excluído na Cielo. Gere o link novamente.";
    }
    return "O link de pagamento " + id + " foi criado na Cielo, mas a resposta não pôde ser gravada (" + motivo +
           ") e o link não pôde ser excluído (" + exclusao + "). O link existe" +
           (registrado ? " e ficou gravado no pedido" : ", sem estar gravado no pedido") +
           ": confira-o na Cielo antes de usá-lo ou de gerar outro.";
}

// Like the operations below, takes the order id as text and returns "OK" or a message.
// AJsonRetorno receives the provider's answer. A link already on the order is replaced, unless it
// has an order number.
std::string TCieloCheckout::CriarLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno) {
    return Executa(Operacao::CriarLink, AIdPedido, AJsonRetorno);
}
std::string TCieloCheckout::AtualizarLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno) {
    return Executa(Operacao::AtualizarLink, AIdPedido, AJsonRetorno);
}
std::string TCieloCheckout::ConsultarLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno) {
    return Executa(Operacao::ConsultarLink, AIdPedido, AJsonRetorno);
}
// If the resource is disabled and AJsonRetorno is empty, this ends in an error and the order keeps
// its link.
std::string TCieloCheckout::ExcluirLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno) {
    return Executa(Operacao::ExcluirLink, AIdPedido, AJsonRetorno);
}
std::string TCieloCheckout::ConsultarPagamentoIDLink(const std::string& AIdPedido, std::string& AJsonRetorno) {
    return Executa(Operacao::PagamentoIDLink, AIdPedido, AJsonRetorno);
}
// Needs the order number on the order rather than the link id used by ConsultarPagamentoIDLink.
std::string TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber(const std::string& AIdPedido,
                                                                  std::string& AJsonRetorno) {
    return Executa(Operacao::PagamentoOrderNumber, AIdPedido, AJsonRetorno);
}
std::string TCieloCheckout::CapturarTransacao(const std::string& AIdPedido, std::string& AJsonRetorno) {
    return Executa(Operacao::Capturar, AIdPedido, AJsonRetorno);
}
// Refused when the card situation is already "C". As with a capture, an invoice below the amount
// sent makes it a partial request.
std::string TCieloCheckout::CancelarTransacao(const std::string& AIdPedido, std::string& AJsonRetorno) {
    return Executa(Operacao::Cancelar, AIdPedido, AJsonRetorno);
}
