#pragma once
// The ways a card provider's answer to a link creation goes wrong, as answers of the local test
// server: shared by the checkout's tests and the demo provider (erpcartao --fault NAME).
#include <QByteArray>

#include <string>

#include "platform/net/tests/LocalServer.h"

namespace falhas {

enum class Falha {
    Nenhuma,
    JsonRuim,          // "bad-json": 201 with a body that is not JSON
    PrecoNaoInteiro,   // "price": 201, the price is not a whole number of cents
    CorpoCortado,      // "cut": 201, the connection closes before the announced length
    CorpoEnorme,       // "huge": 201 with a body larger than any answer cap
    UmBytePorSegundo,  // "slow": 201, the body trickles in a byte a second
    Erro500,           // "500": the provider fails; no link is made
};

inline bool PorNome(const std::string& nome, Falha& f) {
    static const std::pair<const char*, Falha> nomes[] = {
        {"none", Falha::Nenhuma},          {"bad-json", Falha::JsonRuim},
        {"price", Falha::PrecoNaoInteiro}, {"cut", Falha::CorpoCortado},
        {"huge", Falha::CorpoEnorme},      {"slow", Falha::UmBytePorSegundo},
        {"500", Falha::Erro500}};
    for (const auto& [n, v] : nomes)
        if (nome == n) {
            f = v;
            return true;
        }
    return false;
}

// Whether the provider keeps the link it was asked for when it answers so.
inline bool CriaLink(Falha f) { return f != Falha::Erro500; }

// The answer to "POST <base>/links" for the link `id`: 201 with the link in Location and body,
// spoilt as `f` says. `enorme` is the size of the huge body.
inline nettest::Answer RespostaLinkCriado(const QByteArray& base, const QByteArray& id, const QByteArray& preco,
                                          Falha f, qsizetype enorme = 8 * 1024 * 1024) {
    nettest::Answer a;
    a.status = 201;
    a.reason = "Created";
    a.headers = {{"Content-Type", "application/json"}, {"Location", base + "/links/" + id}};
    const QByteArray url = "https://127.0.0.1/l/" + id;
    a.body = "{\"id\":\"" + id + "\",\"shortUrl\":\"" + url + "\",\"price\":" + preco + "}";
    switch (f) {
        case Falha::Nenhuma: break;
        case Falha::JsonRuim: a.body = "{\"id\":\"" + id + "\",\"shortUrl\":<html>erro interno</html>"; break;
        case Falha::PrecoNaoInteiro:
            a.body = "{\"id\":\"" + id + "\",\"shortUrl\":\"" + url + "\",\"price\":\"" + preco + ",50\"}";
            break;
        case Falha::CorpoCortado:
            a.noLength = true;
            a.headers.append({"Content-Length", QByteArray::number(a.body.size() + 200)});
            a.body.chop(a.body.size() / 2);
            break;
        case Falha::CorpoEnorme:
            a.body = "{\"id\":\"" + id + "\",\"shortUrl\":\"" + url + "\",\"price\":" + preco + ",\"x\":\"" +
                     QByteArray(enorme, 'x') + "\"}";
            break;
        case Falha::UmBytePorSegundo:
            a.trickleMs = 1000;
            a.trickleChunks = int(a.body.size());
            break;
        case Falha::Erro500:
            a = {500, "Internal Server Error", {{"Content-Type", "application/json"}}, "{\"erro\":\"interno\"}"};
            break;
    }
    return a;
}

}  // namespace falhas
