#pragma once
// The card payment-link checkout for one sales order: creates, updates, queries and deletes the
// order's payment link, queries the payment made through it and captures or voids the card
// pre-authorisation. Every operation opens a TKorvantiCheckoutConn of its own, makes at most one
// call (two while the access token is renewed) and stores the answer on the order and in its
// card-transaction history. Operations return "OK" or a failure text and never raise.
#include <memory>
#include <string>

#include "orderpatch/payments/KorvantiCheckout.API.Conn.h"
#include "platform/db/Query.h"

class TCieloCheckout {
public:
    TCieloCheckout();
    ~TCieloCheckout();
    TCieloCheckout(const TCieloCheckout&) = delete;
    TCieloCheckout& operator=(const TCieloCheckout&) = delete;

    db::Query TPedido;
    db::Query TDadosAPI;

    std::string CriarLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string AtualizarLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string ConsultarLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string ExcluirLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string ConsultarPagamentoIDLink(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string ConsultarPagamentoCheckoutOrderNumber(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string CapturarTransacao(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string CancelarTransacao(const std::string& AIdPedido, std::string& AJsonRetorno);

    // The text of the first member of that name (ASCII case ignored), searched member by member
    // through nested objects and the first element of arrays; empty when absent or not JSON.
    std::string getCamposJsonString(const std::string& json, const std::string& value);

    // Payment status word -> code (1 pending ... 8 chargeback, 0 unknown); only ASCII letters are
    // capitalised before the comparison.
    static int RetornaStatusPagamento(const std::string& status);

    // The text of the order's products as the link shows them: the item entries joined by ",",
    // cut to 512 characters, "|," turned into "|".
    static std::string JuntaDescricaoProdutos(const std::vector<std::string>& entradas);

    // The order key text as a number; a text that is not one looks up order 0.
    static long long ChavePedido(const std::string& texto);

    // The identifier of a link just created, as soon as the answer tells it: the last segment of
    // the Location header, else "id" of the body when that much of it is JSON. `url` receives
    // "shortUrl" when the body has it.
    static std::string IdentificadorDoLink(const std::string& location, const std::string& corpo, std::string& url);

private:
    enum class Operacao {
        CriarLink,
        AtualizarLink,
        ConsultarLink,
        ExcluirLink,
        PagamentoIDLink,
        PagamentoOrderNumber,
        Capturar,
        Cancelar
    };
    std::string Executa(Operacao op, const std::string& AIdPedido, std::string& AJsonRetorno);

    void AtualizaPercPreAutorizacao(const std::string& idPedido, db::Database& conexao);
    void ValidaToken(const std::string& idPedido, const std::string& idAPI, db::Database& conexao);
    bool RetornaVigenciaAutorizacao(const std::string& idPedido, db::Database& conexao);
    std::string DescricaoProdutos(db::Database& conexao);
    net::Json ObjetoLink(bool comShowDescription);

    // A create the provider accepted (2xx): the link is written on the order before anything
    // else, then the answer stored; an answer that cannot be stored deletes the link at the
    // provider or, when that fails too, leaves it on the order with a message for the clerk.
    std::string ConcluiCriacao(const std::string& idPedido, const std::string& idAPI, const std::string& AJsonRetorno,
                               const std::string& resultado, db::Database& conexao);
    // DELETE of the link at the provider: "OK" also when the provider no longer knows it.
    std::string ExcluiNaCielo(const std::string& idPedido, const std::string& idAPI, const std::string& idLink);
    void RegistraLink(const std::string& idPedido, const std::string& idLink, const std::string& url,
                      db::Database& conexao);
    // The link of a create that could not be stored, deleted at the provider: off the order
    // again, the card situation as it was, a cancellation in the history.
    void DesfazLink(const std::string& idPedido, const std::string& idLink, db::Database& conexao);

    void GravaRetornoLink(const std::string& idPedido, const std::string& retorno, db::Database& conexao,
                          const std::string& letra);
    void GravaRetornoPagamentoLink(const std::string& idPedido, const std::string& retorno, db::Database& conexao,
                                   const std::string& letra);
    void GravaRetornoPagamentoPedido(const std::string& idPedido, const std::string& retorno,
                                     db::Database& conexao, const std::string& letra);
    void GravaRetornoTransacao(const std::string& idPedido, const std::string& retorno, db::Database& conexao,
                               long long valorCentavos, const std::string& letra);

    // The operation's connection module: it lives for one operation only.
    TKorvantiCheckoutConn* KorvantiCheckoutConn = nullptr;
};
