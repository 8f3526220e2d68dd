#pragma once
// One call to an outside REST API whose address, credentials and resources are rows of
// merix_mat.integracao_api / integracao_recurso, logged in merix_mat.integracao_log. The module
// owns a database connection of its own (the host's server, user and password), so its log rows
// commit by themselves whatever the host's connection is doing.
#include <string>

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Json.h"

enum class TAutenticacao { BASIC, OAUTH2 };

class TKorvantiCheckoutConn {
public:
    TKorvantiCheckoutConn();
    ~TKorvantiCheckoutConn();
    TKorvantiCheckoutConn(const TKorvantiCheckoutConn&) = delete;
    TKorvantiCheckoutConn& operator=(const TKorvantiCheckoutConn&) = delete;

    db::Database FDConnection;
    db::Query TDadosAPI;
    db::Query TIntegracaoRecurso;
    db::Query TIntegracaoLog;

    // "OK", or the error JSON text; never raises. AStatusCode and AJsonRetorno receive the HTTP
    // status and the response body (or the expired-link answer). The whole call, redirects
    // included, ends within the setting "integracao/timeout_ms" (30 s when unset), and an answer
    // larger than the client's cap ("net/max_answer_bytes") is refused while it is read.
    std::string RequestJson(const std::string& AIdAPI, const std::string& AOperacao, const std::string& AServico,
                            const std::string& ARecurso, const std::string& Aid_integracao, const net::Json& AJson,
                            const std::string& AParametro, int& AStatusCode, std::string& AJsonRetorno,
                            const std::string& AMetodoLog, TAutenticacao AAutenticacao, bool AVerificaVigencia,
                            bool ADataVigente);

    bool RecursoHabilitado(const std::string& AIdAPI, const std::string& ANomeRecurso);
    std::string RetornaNomeServico(const std::string& AIdAPI, const std::string& ANomeRecurso);
    static std::string RetornaOperacao(const std::string& AOperacao);
    static net::Json RetornaHeadJson(const std::string& ADocumento, const std::string& AOperacao,
                                     const std::string& Aid_integracao);
    static net::Json RetornaJsonErro(const std::string& mensagem);
    static std::string RetornaJsonLinkExpirado(const std::string& productId);
    static std::string RetornaMetodoHttp(const std::string& letra);
    // Never fails: a log that cannot be written is left out.
    void GravaLogIntegracao(const std::string& AIdAPI, const std::string& nomeRecurso, const std::string& prefixo,
                            const std::string& retorno, const std::string& envio, const std::string& chave,
                            int statusCode, const std::string& metodo);
    double ProximoValorSequencia(const std::string& sequencia);
    // The last call logged as answered whose answer could then not be stored: its row and its
    // resource no longer say the integration was concluded, and the row keeps the reason.
    // Never fails, as the log itself.
    void MarcaLogSemGravacao(const std::string& motivo);

    // What the last RequestJson received, also when its answer could not be read whole: the
    // status line's code (0 when none arrived) and the Location header. A 2xx here with a failed
    // call means the provider did act on it.
    int StatusRecebido = 0;
    std::string LocationRecebido;

    // The log keeps at most this many bytes of an answer, in json_retorno only; mensagem_retorno
    // repeats it only when it is message-sized.
    static constexpr size_t kMaxLogRetorno = 64 * 1024;
    static constexpr size_t kMaxLogMensagem = 4000;
    static std::string CortaParaLog(const std::string& texto, size_t limite);

    void FDConnectionBeforeConnect(db::Database& sender);
    void FDConnectionAfterConnect(db::Database& sender);

    // Outcome of a logged call by HTTP status (10061: the connection was refused).
    struct Situacao {
        const char* situacao;
        const char* ultimaMensagem;
        int resolve;
    };
    static Situacao SituacaoPorStatus(int status);

    // The "now" of the expired-link answer: local date and time in ISO 8601 with milliseconds,
    // marked "Z" as the provider's answers are (so written in UTC).
    static std::string AgoraIso8601();

private:
    void Conecta();
    net::HttpClient RESTClient;
    double ultimoLog_ = 0, ultimoRecurso_ = 0;  // the row GravaLogIntegracao wrote last
};
