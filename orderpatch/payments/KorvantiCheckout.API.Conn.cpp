/*
 * Sends JSON requests to a REST service whose address and credentials are read from a database
 * row, and records the outcome in integration log tables. The database connection copies its
 * parameters from the host's connection and takes on a role as soon as it opens. RequestJson is
 * the centre: it turns operation letters into HTTP verbs, builds the address, sends, sorts the
 * answer into success, expired link or failure, and hands the outcome to GravaLogIntegracao. That
 * method remembers the log row it wrote, so MarcaLogSemGravacao can later turn the same row into a
 * pending one; it must therefore run after the request it refers to.
 */
#include "orderpatch/payments/KorvantiCheckout.API.Conn.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <QUrl>

#include <algorithm>
#include <cctype>

#include "erpdb/Erpdb.h"
#include "framework/C_ClausulaSQL.h"
#include "framework/U_CEP.h"
#include "framework/U_DataModule_Library.h"
#include "platform/settings/Settings.h"

namespace {

// A call that reached no answer is logged under this status when the port refused it.
constexpr int kConexaoRecusada = 10061;

// Carries a failure text from the depths of RequestJson to its outer handler. It does not derive
// from std::exception, so handlers for that type do not catch it and it needs a handler of its
// own.
struct Falha {
    std::string mensagem;
};

// The resource row of an API that has an address, by resource name (any letter case).
void ConsultaRecurso(db::Query& q, const std::string& colunas) {
    // The lines are appended, so q must arrive with no SQL in it. colunas goes into the statement
    // text and must be fixed text from the code. The caller still has to bind NomeRecurso and
    // IDIntegracaoAPI before opening.
    q.SQL.Add("SELECT " + colunas + " FROM MERIX_MAT.INTEGRACAO_RECURSO R, MERIX_MAT.INTEGRACAO_API A");
    q.SQL.Add(" WHERE R.ID_INTEGRACAO_API = A.ID_INTEGRACAO_API");
    q.SQL.Add("   AND UPPER(R.NOME_RECURSO) = UPPER(:NomeRecurso)");
    q.SQL.Add("   AND A.ID_INTEGRACAO_API = :IDIntegracaoAPI");
    q.SQL.Add("   AND A.URL IS NOT NULL");
}

}  // namespace

// Only wires things up: the three queries share FDConnection, and their SQL is set once and reused
// with new parameters. The two handlers hold this, so they are valid only while the object stays
// at its address.
TKorvantiCheckoutConn::TKorvantiCheckoutConn() {
    FDConnection.BeforeConnect = [this](db::Database& d) { FDConnectionBeforeConnect(d); };
    FDConnection.AfterConnect = [this](db::Database& d) { FDConnectionAfterConnect(d); };
    for (db::Query* q : {&TDadosAPI, &TIntegracaoRecurso, &TIntegracaoLog}) q->DatabaseObject = &FDConnection;
    TDadosAPI.Name = "TDadosAPI";
    TDadosAPI.SQL.Add("SELECT ID_INTEGRACAO_API, NOME,");
    // Drops one trailing slash, so "host/api/" becomes "host/api"; RequestJson puts the separating
    // slash back when it joins address and service.
    TDadosAPI.SQL.Add("       CASE WHEN SUBSTR(URL, -1) = '/' THEN SUBSTR(URL, 1, LENGTH(URL) - 1) ELSE URL END URL,");
    TDadosAPI.SQL.Add("       TRIM(USUARIO) USUARIO, TRIM(SENHA) SENHA, TRIM(TOKEN) TOKEN");
    TDadosAPI.SQL.Add("  FROM MERIX_MAT.INTEGRACAO_API");
    TDadosAPI.SQL.Add(" WHERE ID_INTEGRACAO_API = :ID_INTEGRACAO_API");
    TIntegracaoRecurso.Name = "TIntegracaoRecurso";
    TIntegracaoRecurso.SQL.Add("SELECT ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE,");
    TIntegracaoRecurso.SQL.Add("       FREQUENCIA, ID_JOB, PONTEIRO_INTEGRACAO, ULTIMA_MENSAGEM, RESOLVE_AUTOMATICO");
    TIntegracaoRecurso.SQL.Add("  FROM MERIX_MAT.INTEGRACAO_RECURSO");
    TIntegracaoRecurso.SQL.Add(" WHERE UPPER(NOME_RECURSO) = UPPER(:NOME_RECURSO)");
    TIntegracaoRecurso.SQL.Add("   AND ID_INTEGRACAO_API = :ID_INTEGRACAO_API");
    // The name is compared without regard to case, so several rows could match; this keeps one of
    // them, and with no ORDER BY it is not defined which.
    TIntegracaoRecurso.SQL.Add("   AND ROWNUM <= 1");
    TIntegracaoLog.Name = "TIntegracaoLog";
    TIntegracaoLog.SQL.Add("SELECT ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, TIMESTAMP_LOG, IDENTIFICADOR, CHAVE,");
    TIntegracaoLog.SQL.Add("       SITUACAO, RESOLVE_INTEGRACAO, ID_RESOLVE_INTEGRACAO");
    TIntegracaoLog.SQL.Add("  FROM MERIX_MAT.INTEGRACAO_LOG");
    TIntegracaoLog.SQL.Add(" WHERE ID_INTEGRACAO_RECURSO = :ID_INTEGRACAO_RECURSO");
    TIntegracaoLog.SQL.Add("   AND ID_INTEGRACAO_LOG = :ID_INTEGRACAO_LOG");
    TIntegracaoLog.SQL.Add("   AND IDENTIFICADOR = :IDENTIFICADOR AND CHAVE = :CHAVE");
    TIntegracaoLog.SQL.Add("   AND RESOLVE_INTEGRACAO = 1");
}

// A destructor is noexcept by default, so an exception leaving it would end the program.
TKorvantiCheckoutConn::~TKorvantiCheckoutConn() {
    try {
        FDConnection.Close();
    } catch (...) {
        // the module goes away whatever the connection says
    }
}

void TKorvantiCheckoutConn::FDConnectionBeforeConnect(db::Database& sender) {
    // The host's connection parameters: the same server, as the same user.
    if (DataModule_Library == nullptr) throw std::runtime_error("Não foi possível conectar ao banco de dados.");
    db::Database& origem = DataModule_Library->Database1;
    std::string servidor = origem.Params().Values("SERVER NAME");
    // An attached handle knows the file it has open even when the hand-over named no server.
    if (servidor.empty() && origem.Connected()) servidor = origem.connection().path();
    if (servidor.empty()) throw std::runtime_error("Não foi possível conectar ao banco de dados.");
    // The password has to be copied on each connect, because FDConnectionAfterConnect blanks it
    // once the session is open.
    sender.Params().setValues("SERVER NAME", servidor);
    sender.Params().setValues("USER NAME", origem.Params().Values("USER NAME"));
    sender.Params().setValues("PASSWORD", origem.Params().Values("PASSWORD"));
}

// An Oracle role enabled with SET ROLE holds for the current session only, so this has to run
// again for every new connection.
void TKorvantiCheckoutConn::FDConnectionAfterConnect(db::Database& sender) {
    // The password stays in the parameter list only for the connect itself.
    sender.Params().setValues("PASSWORD", "");
    const std::string senha = settings::value("database/role_password");
    // SET ROLE takes no bind: only a plain Oracle password may stand in the statement text.
    if (!erpdb::isValidPassword(senha))
        throw std::runtime_error("A senha do papel MERIX_USER (configuração database/role_password) é inválida.");
    db::Query q;
    q.DatabaseObject = &sender;
    q.SQL.Add("SET ROLE MERIX_USER IDENTIFIED BY " + senha);
    q.ExecSQL();
    // The same query object is reused; without the Clear the block would be appended to the SET
    // ROLE statement.
    q.SQL.Clear();
    q.SQL.Add(" BEGIN MERIX.SET_NLS_PARAMETERS; END;");
    q.ExecSQL();
}

// Tests for existence only, hence the constant column. An API without a URL counts as not enabled,
// even when the resource row is there. Database errors reach the caller.
bool TKorvantiCheckoutConn::RecursoHabilitado(const std::string& AIdAPI, const std::string& ANomeRecurso) {
    db::Query q;
    q.DatabaseObject = &FDConnection;
    ConsultaRecurso(q, "1");
    q.ParamByName("NomeRecurso").AsString(ANomeRecurso);
    q.ParamByName("IDIntegracaoAPI").AsString(AIdAPI);
    q.Open();
    return !q.IsEmpty();
}

// Looks up the service name kept in STORED_PROCEDURE. The resource name itself is the answer only
// when no row matches; a row that is found wins whatever its column holds.
std::string TKorvantiCheckoutConn::RetornaNomeServico(const std::string& AIdAPI, const std::string& ANomeRecurso) {
    std::string servico = ANomeRecurso;
    db::Query q;
    q.DatabaseObject = &FDConnection;
    ConsultaRecurso(q, "R.STORED_PROCEDURE SERVICO");
    q.ParamByName("NomeRecurso").AsString(ANomeRecurso);
    // The id must start with a number here: std::stoll throws on other text, before the query is
    // opened.
    q.ParamByName("IDIntegracaoAPI").AsInteger(std::stoll(AIdAPI));
    q.Open();
    if (!q.IsEmpty()) servico = q.FieldByName("SERVICO").AsString();
    return servico;
}

// Looks at the first character only, and capitals only: "D" gives delete, "I" gives insert, and
// the rest, including "U", "d" and an empty text, gives update.
std::string TKorvantiCheckoutConn::RetornaOperacao(const std::string& AOperacao) {
    const char c = AOperacao.empty() ? '\0' : AOperacao[0];
    if (c == 'D') return "delete";
    if (c == 'I') return "insert";
    return "update";
}

// Serves both the verb that is sent and the verb named in the log. Only the first character counts
// and it must be a capital; an empty text or an unlisted letter becomes PATCH.
std::string TKorvantiCheckoutConn::RetornaMetodoHttp(const std::string& letra) {
    const char c = letra.empty() ? '\0' : letra[0];
    switch (c) {
        case 'I': return "POST";
        case 'U': return "PUT";
        case 'G': return "GET";
        case 'D': return "DELETE";
        default: return "PATCH";
    }
}

net::Json TKorvantiCheckoutConn::RetornaHeadJson(const std::string& ADocumento, const std::string& AOperacao,
                                                 const std::string& Aid_integracao) {
    net::Json head = net::Json::object();
    head.add("documento", net::Json::string(ADocumento));
    head.add("operacao", net::Json::string(AOperacao));
    head.add("id_integracao", net::Json::number(Aid_integracao));
    return head;
}

// The errorCode is the fixed text "404" for every kind of failure, so it says nothing about the
// HTTP status; that is found in AStatusCode and StatusRecebido. RequestJson returns the dump of
// this object in place of "OK".
net::Json TKorvantiCheckoutConn::RetornaJsonErro(const std::string& mensagem) {
    net::Json erro = net::Json::object();
    erro.add("errorCode", net::Json::string("404"));
    erro.add("status", net::Json::string("Erro"));
    erro.add("message", net::Json::string(mensagem));
    return erro;
}

// The closing Z is plain text in the format, so the time has to be UTC already. Milliseconds are
// padded to three digits: 7 ms past nine ends in "09:00:00.007Z".
std::string TKorvantiCheckoutConn::AgoraIso8601() {
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ")).toStdString();
}

// Builds a stand-alone answer with one order holding one payment of status EXPIRED, so a caller
// can read an expired link like a normal payment query. It is assembled from the inside out
// because each part is moved into its parent and must not be used afterwards. The clock is read
// once, so the three dates are equal.
std::string TKorvantiCheckoutConn::RetornaJsonLinkExpirado(const std::string& productId) {
    const std::string agora = AgoraIso8601();
    net::Json payment = net::Json::object();
    payment.add("$id", net::Json::string("3"));
    payment.add("price", net::Json::string("0"));
    payment.add("numberOfPayments", net::Json::string("1"));
    payment.add("createdDate", net::Json::string(agora));
    payment.add("status", net::Json::string("EXPIRED"));
    net::Json order = net::Json::object();
    order.add("$id", net::Json::string("2"));
    order.add("orderNumber", net::Json::string(""));
    order.add("createdDate", net::Json::string(agora));
    order.add("payment", std::move(payment));
    net::Json orders = net::Json::array();
    orders.append(std::move(order));
    net::Json top = net::Json::object();
    top.add("$id", net::Json::string("1"));
    top.add("productId", net::Json::string(productId));
    top.add("createdDate", net::Json::string(agora));
    top.add("orders", std::move(orders));
    return top.dump();
}

// Maps a status to the log's situation text, the resource's last message and the resolve flag,
// which is 0 only for 2xx. For example, 201 is concluded, 404 is pending on the client side and
// 503 pending on the server side.
TKorvantiCheckoutConn::Situacao TKorvantiCheckoutConn::SituacaoPorStatus(int status) {
    if (status >= 200 && status <= 299) return {"Integração Concluida", "Integração OK", 0};
    if (status >= 300 && status <= 414) return {"Integração Pendente (Cliente)", "Integração com pendências", 1};
    if (status >= 500 && status <= 511) return {"Integração Pendente (Servidor)", "Integração com pendências", 1};
    if (status == kConexaoRecusada)
        return {"Conexão Recusada (Servidor não está online)", "Não Houve Integração", 1};
    // Status 0 ends here, which MarcaLogSemGravacao relies on. So do the other values outside the
    // ranges above, such as 422.
    return {"ERRO DESCONHECIDO", "Integração com pendências", 1};
}

// Each call uses up a number, since Oracle sequences do not roll back. Whatever goes wrong, from a
// rejected name to a lost connection, leaves here as the same "não existe" message. The double
// holds whole numbers exactly up to 2^53.
double TKorvantiCheckoutConn::ProximoValorSequencia(const std::string& sequencia) {
    const std::string nome = ClausulaSQL::Trim(sequencia);
    try {
        // The name stands in the statement text: only a plain (schema-qualified) SQL name may.
        if (nome.empty() || !std::all_of(nome.begin(), nome.end(), [](unsigned char c) {
                // The parameter is unsigned char because isalnum is undefined for negative values,
                // which bytes above 127 would be where char is signed.
                return std::isalnum(c) || c == '_' || c == '.' || c == '$' || c == '#';
            }))
            throw std::runtime_error("nome inválido");
        db::Query q;
        q.DatabaseObject = &FDConnection;
        q.SQL.Add("SELECT " + nome + ".NEXTVAL SEQUENCIAL FROM DUAL");
        q.Open();
        return q.FieldByName("SEQUENCIAL").AsFloat();
    } catch (...) {
        throw std::runtime_error("Sequence " + nome + " não existe!");
    }
}

// Finds the resource, inserts the log row, fills in its long texts, then stamps the resource. A
// resource that is not registered for this API gets no log at all. An error at one step skips all
// the later ones, and the caller is not told.
void TKorvantiCheckoutConn::GravaLogIntegracao(const std::string& AIdAPI, const std::string& nomeRecurso,
                                               const std::string& prefixo, const std::string& retorno,
                                               const std::string& envio, const std::string& chave, int statusCode,
                                               const std::string& metodo) {
    try {
        std::string palavra = "PATCH";
        if (metodo == "POST") palavra = "INCLUSÃO";
        else if (metodo == "PUT") palavra = "ALTERAÇÃO";
        else if (metodo == "GET") palavra = "CONSULTA";
        else if (metodo == "DELETE") palavra = "EXCLUSÃO";
        // With no prefix a POST is logged as "INCLUSÃO"; with the prefix "LINK" it would be "LINK
        // INCLUSÃO".
        const std::string identificador = prefixo.empty() ? palavra : prefixo + " " + palavra;
        const Situacao s = SituacaoPorStatus(statusCode);

        TIntegracaoRecurso.Close();
        TIntegracaoRecurso.ParamByName("NOME_RECURSO").AsString(nomeRecurso);
        TIntegracaoRecurso.ParamByName("ID_INTEGRACAO_API").AsString(AIdAPI);
        TIntegracaoRecurso.Open();
        if (!TIntegracaoRecurso.IsEmpty()) {
            const double recurso = TIntegracaoRecurso.FieldByName("ID_INTEGRACAO_RECURSO").AsFloat();
            // The key is drawn before the insert because the insert, the update of the texts and
            // ultimoLog_ all need the same value.
            const double idLog = ProximoValorSequencia("merix_mat.sq_integracao_log");
            // The log query is opened on the new key (it returns no row) and the row inserted.
            TIntegracaoLog.Close();
            TIntegracaoLog.ParamByName("ID_INTEGRACAO_RECURSO").AsFloat(recurso);
            TIntegracaoLog.ParamByName("ID_INTEGRACAO_LOG").AsFloat(idLog);
            TIntegracaoLog.ParamByName("IDENTIFICADOR").AsString(identificador);
            TIntegracaoLog.ParamByName("CHAVE").AsString(chave);
            TIntegracaoLog.Open();

            db::Query ins;
            ins.DatabaseObject = &FDConnection;
            ins.SQL.Add("INSERT INTO MERIX_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, TIMESTAMP_LOG,");
            ins.SQL.Add("       IDENTIFICADOR, CHAVE, SITUACAO, RESOLVE_INTEGRACAO)");
            ins.SQL.Add("VALUES (:ID_INTEGRACAO_LOG, :ID_INTEGRACAO_RECURSO, SYSDATE, :IDENTIFICADOR, :CHAVE,");
            ins.SQL.Add("       :SITUACAO, :RESOLVE_INTEGRACAO)");
            ins.ParamByName("ID_INTEGRACAO_LOG").AsFloat(idLog);
            ins.ParamByName("ID_INTEGRACAO_RECURSO").AsFloat(recurso);
            ins.ParamByName("IDENTIFICADOR").AsString(identificador);
            ins.ParamByName("CHAVE").AsString(chave);
            ins.ParamByName("SITUACAO").AsString(s.situacao);
            ins.ParamByName("RESOLVE_INTEGRACAO").AsInteger(s.resolve);
            ins.ExecSQL();

            // Finds the row by the key inserted just above, so it has to come after the insert.
            db::Query textos;
            textos.DatabaseObject = &FDConnection;
            textos.SQL.Add("update merix_mat.integracao_log");
            textos.SQL.Add("   set json_envio = :json_envio, json_retorno = :json_retorno, mensagem_retorno = :mensagem_retorno");
            textos.SQL.Add(" where id_integracao_log = :id_integracao_log");
            // A huge answer once stored whole in both columns made the database grow by hundreds
            // of megabytes: the answer is kept once, cut to a bound.
            textos.ParamByName("json_envio").AsString(CortaParaLog(envio, kMaxLogRetorno));
            textos.ParamByName("json_retorno").AsString(CortaParaLog(retorno, kMaxLogRetorno));
            // A short answer is stored here whole; a longer one is replaced by a sentence pointing
            // to JSON_RETORNO. An answer of 90000 bytes above both bounds would read "Resposta de
            // 90000 bytes, guardada em JSON_RETORNO (cortada)." Sizes are in bytes, not
            // characters.
            textos.ParamByName("mensagem_retorno")
                .AsString(retorno.size() <= kMaxLogMensagem
                              ? retorno
                              : "Resposta de " + std::to_string(retorno.size()) + " bytes, guardada em JSON_RETORNO" +
                                    (retorno.size() > kMaxLogRetorno ? " (cortada)." : "."));
            textos.ParamByName("id_integracao_log").AsFloat(idLog);
            textos.ExecSQL();

            // The resource is stamped for failed calls as well, so PONTEIRO_INTEGRACAO tells when
            // a call was last logged, not when one last succeeded.
            db::Query rec;
            rec.DatabaseObject = &FDConnection;
            rec.SQL.Add("UPDATE MERIX_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = SYSDATE,");
            rec.SQL.Add("       ULTIMA_MENSAGEM = :ULTIMA_MENSAGEM WHERE ID_INTEGRACAO_RECURSO = :ID_INTEGRACAO_RECURSO");
            rec.ParamByName("ULTIMA_MENSAGEM").AsString(s.ultimaMensagem);
            rec.ParamByName("ID_INTEGRACAO_RECURSO").AsFloat(recurso);
            rec.ExecSQL();
            // Set last, so these two fields only ever name a log whose steps all went through.
            ultimoLog_ = idLog;
            ultimoRecurso_ = recurso;
        }
    } catch (...) {
        // A log that cannot be written never changes the call's outcome.
    }
}

std::string TKorvantiCheckoutConn::CortaParaLog(const std::string& texto, size_t limite) {
    if (texto.size() <= limite) return texto;
    const std::string nota = "... [cortado: " + std::to_string(texto.size()) + " bytes]";
    // The note counts towards the limit: with limit 100 and a text of 5000 bytes the note takes
    // 25, so the cut starts at 75. A limit no longer than the note leaves just the note. The loop
    // below looks at the first byte to be dropped; while that is a UTF-8 continuation byte the cut
    // moves back, so a two-byte "ç" is left out whole.
    size_t fim = limite > nota.size() ? limite - nota.size() : 0;
    // Never in the middle of a UTF-8 character.
    while (fim > 0 && (static_cast<unsigned char>(texto[fim]) & 0xC0) == 0x80) --fim;
    return texto.substr(0, fim) + nota;
}

// For a call that was logged but whose result then failed for the reason in motivo. The row is
// rewritten as pending, while the request and answer texts stored with it stay as they were.
// Without a logged call there is nothing to mark. Errors are swallowed here, too.
void TKorvantiCheckoutConn::MarcaLogSemGravacao(const std::string& motivo) {
    if (ultimoLog_ == 0) return;
    try {
        // Status 0 is passed on purpose: it yields the unknown-error situation with the resolve
        // flag 1, replacing the flag 0 that a 2xx answer had left.
        const Situacao s = SituacaoPorStatus(0);
        db::Query log;
        log.DatabaseObject = &FDConnection;
        log.SQL.Add("UPDATE MERIX_MAT.INTEGRACAO_LOG SET SITUACAO = :SITUACAO, RESOLVE_INTEGRACAO = :RESOLVE_INTEGRACAO,");
        log.SQL.Add("       MENSAGEM_RETORNO = :MENSAGEM_RETORNO WHERE ID_INTEGRACAO_LOG = :ID_INTEGRACAO_LOG");
        log.ParamByName("SITUACAO").AsString(s.situacao);
        log.ParamByName("RESOLVE_INTEGRACAO").AsInteger(s.resolve);
        log.ParamByName("MENSAGEM_RETORNO").AsString(RetornaJsonErro(motivo).dump());
        log.ParamByName("ID_INTEGRACAO_LOG").AsFloat(ultimoLog_);
        log.ExecSQL();
        // Only the message changes; PONTEIRO_INTEGRACAO keeps the time of the call itself.
        db::Query rec;
        rec.DatabaseObject = &FDConnection;
        rec.SQL.Add("UPDATE MERIX_MAT.INTEGRACAO_RECURSO SET ULTIMA_MENSAGEM = :ULTIMA_MENSAGEM");
        rec.SQL.Add(" WHERE ID_INTEGRACAO_RECURSO = :ID_INTEGRACAO_RECURSO");
        rec.ParamByName("ULTIMA_MENSAGEM").AsString(s.ultimaMensagem);
        rec.ParamByName("ID_INTEGRACAO_RECURSO").AsFloat(ultimoRecurso_);
        rec.ExecSQL();
    } catch (...) {
    }
    // A separate try, so the queries are closed even when the updates above have thrown.
    try {
        TIntegracaoRecurso.Close();
        TIntegracaoLog.Close();
    } catch (...) {
    }
}

// Makes one request and returns "OK" or the text of an error object. AOperacao picks the verb that
// is sent and AMetodoLog the verb written in the log, and the two may differ. AStatusCode is set
// only when the URL is missing or a response has come back, so the caller should give it a value
// beforehand.
std::string TKorvantiCheckoutConn::RequestJson(const std::string& AIdAPI, const std::string& AOperacao,
                                               const std::string& AServico, const std::string& ARecurso,
                                               const std::string& Aid_integracao, const net::Json& AJson,
                                               const std::string& AParametro, int& AStatusCode,
                                               std::string& AJsonRetorno, const std::string& AMetodoLog,
                                               TAutenticacao AAutenticacao, bool AVerificaVigencia,
                                               bool ADataVigente) {
    std::string resultado = "OK";
    std::string metodo, metodoLog;
    std::string envio;
    // Cleared first, so that a failure before the send cannot leave the status or Location of an
    // earlier request to be taken for this one's.
    StatusRecebido = 0;
    LocationRecebido.clear();
    // A failure in this block happens before there is a request to describe, so it returns
    // directly and writes no log.
    try {
        AJsonRetorno.clear();
        metodo = RetornaMetodoHttp(AOperacao);
        metodoLog = RetornaMetodoHttp(AMetodoLog);
        envio = AJson.dump();
    } catch (const std::exception& e) {
        return RetornaJsonErro(e.what()).dump();
    }
    try {
        // The row is read again for each request, so a token renewed in the table since the last
        // one is picked up.
        TDadosAPI.Close();
        TDadosAPI.ParamByName("ID_INTEGRACAO_API").AsString(AIdAPI);
        TDadosAPI.Open();
        const std::string url = TDadosAPI.IsEmpty() ? std::string() : TDadosAPI.FieldByName("URL").AsString();
        if (url.empty()) {
            // Nothing has been sent, but 500 makes the log show a pending item on the server side.
            // StatusRecebido stays 0, which tells this case from a real 500.
            AStatusCode = 500;
            AJsonRetorno = RetornaJsonErro("URL API não informado.").dump();
            throw Falha{"URL API não informado."};
        }

        // Nothing of an earlier call carries over: a fresh client per request.
        RESTClient.clearBasicAuth();
        RESTClient.setFollowRedirects(true);
        // The integration's time-out bounds the whole call, not only each silence: a provider
        // sending a byte a second must not hold the clerk's window for ever.
        const int prazo = settings::positiveInt("integracao/timeout_ms", 30000);
        RESTClient.setTimeout(prazo);
        RESTClient.setDeadline(prazo);
        net::HttpRequest req;
        req.method = QByteArray::fromStdString(metodo);
        if (AAutenticacao == TAutenticacao::BASIC)
            RESTClient.setBasicAuth(QString::fromStdString(TDadosAPI.FieldByName("USUARIO").AsString()),
                                    QString::fromStdString(TDadosAPI.FieldByName("SENHA").AsString()));
        else
            req.headers.append(qMakePair(QByteArray("Authorization"),
                                          "Bearer " + QByteArray::fromStdString(TDadosAPI.FieldByName("TOKEN").AsString())));
        req.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
        // The body goes out with every verb, GET and DELETE included, and the same text is what
        // the log receives.
        req.body = QByteArray::fromStdString(envio);
        // With service "links" and parameter "77" this gives "links/77"; without a parameter no
        // slash is added at the end. The address then gets a slash only if the service does not
        // begin with one, so "host/api" becomes "host/api/links/77".
        const std::string recurso = AParametro.empty() ? AServico : AServico + "/" + AParametro;
        std::string endereco = url;
        if (!recurso.empty() && recurso.front() != '/') endereco += '/';
        endereco += recurso;
        req.url = QUrl(QString::fromStdString(endereco));
        ConfiguraCertificados(RESTClient);

        std::string conteudo;
        try {
            const net::HttpResponse resp = RESTClient.send(req);
            // The raw status and Location are kept before the answer is judged. If a 201 arrives
            // cut short, AStatusCode becomes 0 but StatusRecebido is still 201, so the caller can
            // see that the provider had accepted the request.
            StatusRecebido = resp.status;
            LocationRecebido = resp.header("Location").toStdString();
            conteudo = resp.body.toStdString();
            // Filled before the checks, so the caller also gets the body of an answer that is
            // reported as a failure.
            AJsonRetorno = conteudo;
            // An answer cut short (too large, past the deadline) is no answer, whatever its status.
            const bool cortada = !resp.ok() && resp.status < 300;
            // A complete answer keeps its own status, be it 200 or 404. A 200 cut short becomes 0,
            // and a refused connection becomes 10061, which SituacaoPorStatus knows.
            if (resp.status != 0 && !cortada) AStatusCode = resp.status;
            else if (resp.refused) AStatusCode = kConexaoRecusada;
            else AStatusCode = 0;  // time-out, certificate, unreadable answer: logged as unknown
            // A 404 is read as an expired link only if the caller asked for the check, the body is
            // empty and the caller's date is no longer valid. A 404 with a body, or within the
            // valid period, remains a failure.
            const bool expirado = AVerificaVigencia && conteudo.empty() && resp.status == 404 && !ADataVigente;
            if (expirado) {
                // No throw follows, so the method returns "OK" with this built answer while
                // AStatusCode stays 404.
                AJsonRetorno = RetornaJsonLinkExpirado("");
            } else if (resp.status == 0 || resp.status >= 300 || cortada) {
                // The provider's own body is the best message. The transport's error text takes
                // over when there is none, or when the body is only a fragment.
                if (conteudo.empty() || cortada) conteudo = resp.errorText.toStdString();
                throw Falha{conteudo};
            }
        } catch (const Falha&) {
            // Thrown from inside a handler, this passes by the handler next to it and reaches the
            // outer one, which builds the error object and writes the log.
            throw Falha{"Erro ao executar " + conteudo};
        } catch (const std::exception&) {
            throw Falha{"Erro ao executar " + conteudo};
        }
        // conteudo is logged rather than AJsonRetorno, so for an expired link the log shows the
        // empty body received, not the answer built here. GravaLogIntegracao lets no exception
        // out, so this call cannot lead to a second log entry in the handlers below.
        GravaLogIntegracao(AIdAPI, ARecurso, "", conteudo, envio, Aid_integracao, AStatusCode, metodoLog);
    } catch (const Falha& f) {
        // On failure the log gets the same error object that the caller gets, with the provider's
        // text inside its message.
        resultado = RetornaJsonErro(f.mensagem).dump();
        GravaLogIntegracao(AIdAPI, ARecurso, "", resultado, envio, Aid_integracao, AStatusCode, metodoLog);
    } catch (const std::exception& e) {
        // Reached by errors outside the send itself, such as a failed query or connection.
        resultado = RetornaJsonErro(e.what()).dump();
        GravaLogIntegracao(AIdAPI, ARecurso, "", resultado, envio, Aid_integracao, AStatusCode, metodoLog);
    }
    // The outcome is already settled, so an error while closing must not replace it.
    try {
        TDadosAPI.Close();
    } catch (...) {
    }
    return resultado;
}
