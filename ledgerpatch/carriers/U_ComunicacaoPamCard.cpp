/*
 * Turns a list of field and value pairs into one SOAP call to a freight card service and reads the
 * answer back as code and value pairs. Two tables of strings, indexed by the enumerators of
 * TContext and TFields, give the operation's name and the keys, so the order of the tables and of
 * the enumerations must agree. getPamCard builds the request, reads the address and timeout from
 * the settings, makes the call and hands the caller a TReturnPamCard. A missing address, a failed
 * call, an answer without fields or a result code that is not a number ends in an exception, not
 * in a partial result.
 */
#include "ledgerpatch/carriers/U_ComunicacaoPamCard.h"

#include <QFile>
#include <QUrl>
#include <stdexcept>

#include "framework/U_CEP.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Soap.h"
#include "platform/settings/Settings.h"

namespace {

// The position in this list is the meaning: fieldsTitle turns a TFields value into an index here,
// so a key inserted in the middle shifts the ones after it and sends values under the wrong names.
// New keys must go in the same place as their enumerator. "viagem.cartao.numero" stands at index 3
// and again at index 20, so both positions send the same key; removing one as a duplicate would
// shift the rest. The last two keys hold "%s", which getPamCard replaces with the number of the
// freight item.
const char* const kChaves[] = {
    "viagem.contratante.documento.numero",
    "viagem.unidade.documento.tipo",
    "viagem.unidade.documento.numero",
    "viagem.cartao.numero",
    "viagem.favorecido.documento.numero",
    "viagem.favorecido.documento.tipo",
    "viagem.favorecido2.documento.numero",
    "viagem.favorecido2.documento.tipo",
    "viagem.obter.cartao",
    "viagem.obter.conta",
    "viagem.favorecido.documento.qtde",
    "viagem.favorecido.documento1.tipo",
    "viagem.favorecido.documento1.numero",
    "viagem.favorecido.documento2.tipo",
    "viagem.favorecido.documento2.numero",
    "viagem.veiculo.qtde",
    "viagem.veiculo1.placa",
    "viagem.veiculo2.placa",
    "viagem.veiculo3.placa",
    "viagem.veiculo4.placa",
    "viagem.cartao.numero",
    "viagem.cartao.numero.controle",
    "viagem.cartao.portador.documento.tipo",
    "viagem.cartao.portador.documento.numero",
    "viagem.cartao.portador.rg",
    "viagem.cartao.portador.uf.rg",
    "viagem.cartao.portador.rg.emissor.id",
    "viagem.cartao.portador.rg.emissao.data",
    "viagem.cartao.portador.rntrc",
    "viagem.cartao.portador.nome",
    "viagem.cartao.portador.data.nascimento",
    "viagem.cartao.portador.nacionalidade.id",
    "viagem.cartao.portador.naturalidade.ibge",
    "viagem.cartao.portador.sexo",
    "viagem.cartao.portador.endereco.logradouro",
    "viagem.cartao.portador.endereco.numero",
    "viagem.cartao.portador.endereco.complemento",
    "viagem.cartao.portador.endereco.bairro",
    "viagem.cartao.portador.endereco.cidade",
    "viagem.cartao.portador.endereco.uf",
    "viagem.cartao.portador.endereco.pais",
    "viagem.cartao.portador.endereco.cep",
    "viagem.cartao.portador.endereco.propriedade.tipo.id",
    "viagem.cartao.portador.endereco.reside.desde",
    "viagem.cartao.portador.telefone.ddd",
    "viagem.cartao.portador.telefone.numero",
    "viagem.cartao.portador.celular.operadora.id",
    "viagem.cartao.portador.celular.ddd",
    "viagem.cartao.portador.celular.numero",
    "viagem.cartao.portador.email",
    "viagem.cartao.empresa.nome",
    "viagem.cartao.empresa.cnpj",
    "viagem.cartao.empresa.rntrc",
    "viagem.favorecido.qtde",
    "viagem.favorecido1.tipo",
    "viagem.favorecido1.nome",
    "viagem.favorecido1.data.nascimento",
    "viagem.favorecido1.endereco.logradouro",
    "viagem.favorecido1.endereco.numero",
    "viagem.favorecido1.endereco.bairro",
    "viagem.favorecido1.endereco.complemento",
    "viagem.favorecido1.endereco.cep",
    "viagem.favorecido1.telefone.ddd",
    "viagem.favorecido1.telefone.numero",
    "viagem.favorecido1.meio.pagamento",
    "viagem.favorecido1.cartao.numero",
    "viagem.favorecido1.empresa.nome",
    "viagem.favorecido1.empresa.cnpj",
    "viagem.favorecido1.empresa.rntrc",
    "viagem.favorecido1.documento1.tipo",
    "viagem.favorecido1.documento.qtde",
    "viagem.favorecido1.documento1.numero",
    "viagem.contrato.numero",
    "viagem.id.cliente",
    "viagem.data.partida",
    "viagem.data.termino",
    "viagem.veiculo1.rntrc",
    "viagem.veiculo2.rntrc",
    "viagem.veiculo3.rntrc",
    "viagem.veiculo4.rntrc",
    "viagem.distancia.km",
    "viagem.carga.tipo",
    "viagem.carga.natureza",
    "viagem.carga.peso",
    "viagem.carga.perfil.id",
    "viagem.documento.qtde",
    "viagem.documento1.tipo",
    "viagem.documento1.numero",
    "viagem.documento1.serie",
    "viagem.documento1.quantidade",
    "viagem.documento1.especie",
    "viagem.documento1.cubagem",
    "viagem.documento1.natureza",
    "viagem.documento1.peso",
    "viagem.documento1.mercadoria.valor",
    "viagem.documento1.pessoafiscal.qtde",
    "viagem.documento1.pessoafiscal1.tipo",
    "viagem.documento1.pessoafiscal1.documento.tipo",
    "viagem.documento1.pessoafiscal1.documento.numero",
    "viagem.documento1.pessoafiscal1.nome",
    "viagem.documento1.pessoafiscal1.endereco.logradouro",
    "viagem.documento1.pessoafiscal1.endereco.numero",
    "viagem.documento1.pessoafiscal1.endereco.complemento",
    "viagem.documento1.pessoafiscal1.endereco.bairro",
    "viagem.documento1.pessoafiscal1.endereco.cidade.ibge",
    "viagem.documento1.pessoafiscal1.endereco.cep",
    "viagem.documento2.tipo",
    "viagem.documento2.numero",
    "viagem.documento2.serie",
    "viagem.documento2.quantidade",
    "viagem.documento2.especie",
    "viagem.documento2.cubagem",
    "viagem.documento2.natureza",
    "viagem.documento2.peso",
    "viagem.documento2.mercadoria.valor",
    "viagem.documento2.pessoafiscal.qtde",
    "viagem.documento2.pessoafiscal1.tipo",
    "viagem.documento2.pessoafiscal1.documento.tipo",
    "viagem.documento2.pessoafiscal1.documento.numero",
    "viagem.documento2.pessoafiscal1.nome",
    "viagem.documento2.pessoafiscal1.endereco.logradouro",
    "viagem.documento2.pessoafiscal1.endereco.numero",
    "viagem.documento2.pessoafiscal1.endereco.complemento",
    "viagem.documento2.pessoafiscal1.endereco.bairro",
    "viagem.documento2.pessoafiscal1.endereco.cidade.ibge",
    "viagem.documento2.pessoafiscal1.endereco.cep",
    "viagem.documento2.pessoafiscal2.tipo",
    "viagem.documento2.pessoafiscal2.documento.tipo",
    "viagem.documento2.pessoafiscal2.documento.numero",
    "viagem.documento2.pessoafiscal2.nome",
    "viagem.documento2.pessoafiscal2.endereco.logradouro",
    "viagem.documento2.pessoafiscal2.endereco.numero",
    "viagem.documento2.pessoafiscal2.endereco.complemento",
    "viagem.documento2.pessoafiscal2.endereco.bairro",
    "viagem.documento2.pessoafiscal2.endereco.cidade.ibge",
    "viagem.documento2.pessoafiscal2.endereco.cep",
    "viagem.documento3.tipo",
    "viagem.documento3.numero",
    "viagem.documento3.serie",
    "viagem.documento3.quantidade",
    "viagem.documento3.especie",
    "viagem.documento3.cubagem",
    "viagem.documento3.natureza",
    "viagem.documento3.peso",
    "viagem.documento3.mercadoria.valor",
    "viagem.documento3.pessoafiscal.qtde",
    "viagem.documento3.pessoafiscal1.tipo",
    "viagem.documento3.pessoafiscal1.documento.tipo",
    "viagem.documento3.pessoafiscal1.documento.numero",
    "viagem.documento3.pessoafiscal1.nome",
    "viagem.documento3.pessoafiscal1.endereco.logradouro",
    "viagem.documento3.pessoafiscal1.endereco.numero",
    "viagem.documento3.pessoafiscal1.endereco.complemento",
    "viagem.documento3.pessoafiscal1.endereco.bairro",
    "viagem.documento3.pessoafiscal1.endereco.cidade.ibge",
    "viagem.documento3.pessoafiscal1.endereco.cep",
    "viagem.documento3.pessoafiscal2.tipo",
    "viagem.documento3.pessoafiscal2.documento.tipo",
    "viagem.documento3.pessoafiscal2.documento.numero",
    "viagem.documento3.pessoafiscal2.nome",
    "viagem.documento3.pessoafiscal2.endereco.logradouro",
    "viagem.documento3.pessoafiscal2.endereco.numero",
    "viagem.documento3.pessoafiscal2.endereco.complemento",
    "viagem.documento3.pessoafiscal2.endereco.bairro",
    "viagem.documento3.pessoafiscal2.endereco.cidade.ibge",
    "viagem.documento3.pessoafiscal2.endereco.cep",
    "viagem.documento4.tipo",
    "viagem.documento4.numero",
    "viagem.documento4.serie",
    "viagem.documento4.quantidade",
    "viagem.documento4.especie",
    "viagem.documento4.cubagem",
    "viagem.documento4.natureza",
    "viagem.documento4.peso",
    "viagem.documento4.mercadoria.valor",
    "viagem.documento4.pessoafiscal.qtde",
    "viagem.documento4.pessoafiscal1.tipo",
    "viagem.documento4.pessoafiscal1.documento.tipo",
    "viagem.documento4.pessoafiscal1.documento.numero",
    "viagem.documento4.pessoafiscal1.nome",
    "viagem.documento4.pessoafiscal1.endereco.logradouro",
    "viagem.documento4.pessoafiscal1.endereco.numero",
    "viagem.documento4.pessoafiscal1.endereco.complemento",
    "viagem.documento4.pessoafiscal1.endereco.bairro",
    "viagem.documento4.pessoafiscal1.endereco.cidade.ibge",
    "viagem.documento4.pessoafiscal1.endereco.cep",
    "viagem.documento4.pessoafiscal2.tipo",
    "viagem.documento4.pessoafiscal2.documento.tipo",
    "viagem.documento4.pessoafiscal2.documento.numero",
    "viagem.documento4.pessoafiscal2.nome",
    "viagem.documento4.pessoafiscal2.endereco.logradouro",
    "viagem.documento4.pessoafiscal2.endereco.numero",
    "viagem.documento4.pessoafiscal2.endereco.complemento",
    "viagem.documento4.pessoafiscal2.endereco.bairro",
    "viagem.documento4.pessoafiscal2.endereco.cidade.ibge",
    "viagem.documento4.pessoafiscal2.endereco.cep",
    "viagem.rota.id",
    "viagem.rota.nome",
    "viagem.origem.cidade.ibge",
    "viagem.origem.cidade.latitude",
    "viagem.origem.cidade.longitude",
    "viagem.origem.cidade.cep",
    "viagem.destino.cidade.ibge",
    "viagem.destino.cidade.latitude",
    "viagem.destino.cidade.longitude",
    "viagem.destino.cidade.cep",
    "viagem.ponto.qtde",
    "viagem.ponto1.pais.nome",
    "viagem.obter.uf",
    "viagem.veiculo.categoria",
    "viagem.pedagio.cartao.numero",
    "viagem.pedagio.idavolta",
    "viagem.pedagio.obter.praca",
    "viagem.pedagio.roteirizar",
    "viagem.pedagio.solucao.id",
    "viagem.posto.qtde",
    "viagem.posto1.documento.numero",
    "viagem.frete.valor.bruto",
    "viagem.frete.item.qtde",
    "viagem.frete.item1.tipo",
    "viagem.frete.item1.tarifa.quantidade",
    "viagem.frete.item1.valor",
    "viagem.parcela.qtde",
    "viagem.parcela1.data",
    "viagem.parcela1.efetivacao.tipo",
    "viagem.parcela1.favorecido.id",
    "viagem.parcela1.numero.cliente",
    "viagem.parcela1.status.id",
    "viagem.parcela1.tipo",
    "viagem.parcela1.valor",
    "viagem.carga.valorunitario",
    "viagem.diferencafrete.credito",
    "viagem.diferencafrete.debito",
    "viagem.diferencafrete.tarifamotorista",
    "viagem.comprovacao.observacao",
    "viagem.frete.item2.tipo",
    "viagem.frete.item2.tarifa.quantidade",
    "viagem.frete.item2.valor",
    "viagem.documento1.pessoafiscal2.tipo",
    "viagem.documento1.pessoafiscal2.documento.tipo",
    "viagem.documento1.pessoafiscal2.documento.numero",
    "viagem.documento1.pessoafiscal2.nome",
    "viagem.documento1.pessoafiscal2.endereco.logradouro",
    "viagem.documento1.pessoafiscal2.endereco.numero",
    "viagem.documento1.pessoafiscal2.endereco.complemento",
    "viagem.documento1.pessoafiscal2.endereco.bairro",
    "viagem.documento1.pessoafiscal2.endereco.cidade.ibge",
    "viagem.documento1.pessoafiscal2.endereco.cep",
    "viagem.parcela1.subtipo",
    "viagem.parcela2.data",
    "viagem.parcela2.efetivacao.tipo",
    "viagem.parcela2.favorecido.id",
    "viagem.parcela2.numero.cliente",
    "viagem.parcela2.status.id",
    "viagem.parcela2.tipo",
    "viagem.parcela2.valor",
    "viagem.parcela2.subtipo",
    "viagem.pedagio.tag.emissor.id",
    "viagem.veiculo.altodesempenho.indicador",
    "viagem.carga.destinacaocomercial.indicador",
    "viagem.retorno.frete.indicador",
    "viagem.retorno.cep",
    "viagem.retorno.distancia.km",
    "viagem.ciot.emissor.cliente.documento.tipo",
    "viagem.ciot.emissor.cliente.documento.numero",
    "viagem.ciot.emissor.cliente.nome",
    "viagem.ciot.emissor.cliente.rntrc",
    "viagem.contratacao.tipo",
    "viagem.pedagio.roteirizar.tipo",
    "viagem.id",
    "viagem.antt.ciot.numero",
    "viagem.antt.cancelamento.motivo",
    "viagem.frete.item%s.tipo",
    "viagem.frete.item%s.valor"
};
// Stops the build when a key is added or lost without a change to this count. It checks the length
// and not the order, so two keys swapped by mistake still compile.
static_assert(std::size(kChaves) == 274);

// The operation names sent as the request's "context", indexed by TContext: index 0 gives
// "FindCard" and index 7 "CloseFreightContract". As with the keys, a new name needs the same
// position as its enumerator.
const char* const kContextos[] = {"FindCard",          "FindFavored",           "FindRNTRC",  "FindFleet",
                                  "InsertCardFreight", "InsertFreightContract", "CancelTrip", "CloseFreightContract"};

// The service's path is fixed here, while the configured address supplies the scheme, host and
// port. The leading slash is needed because the path is joined to a host.
constexpr char kCaminho[] = "/sistemapamcard/services/WSTransacional";

// The text is taken as UTF-8, which is what QString::fromStdString expects, so accented values
// must reach this unit in that encoding.
QString q(const std::string& s) { return QString::fromStdString(s); }

// The text read as a whole integer, as the old run time did; raises otherwise.
int inteiro(const QString& texto) {
    // The blanks around the number are dropped before the reading, so " 12 " gives 12. An empty
    // text, "12a" and "1.5" leave ok false and raise, and so does a number too large for an int.
    // Without the check toInt would give 0 for them, which the caller could not tell from a real
    // code of 0.
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok) throw std::runtime_error("'" + texto.toStdString() + "' is not a valid integer value");
    return n;
}

}  // namespace

// Maps an operation to its name by position. A value outside the table, negative or past the
// eighth name, gives an empty string instead of reading beyond the array; getPamCard would then
// send an empty "context".
std::string TTComunicacaoPamCard::contextTitle(TContext context) {
    const int i = int(context);
    return i >= 0 && i < int(std::size(kContextos)) ? kContextos[i] : std::string();
}

// Maps a field to its key by position, with an empty string for a value outside the table. The two
// freight item keys come back with their "%s" still in place; putting in the number is left to
// getPamCard, which knows how many items it has met.
std::string TTComunicacaoPamCard::fieldsTitle(TFields field) {
    const int i = int(field);
    return i >= 0 && i < int(std::size(kChaves)) ? kChaves[i] : std::string();
}

// Joins the returned fields in the order they arrived. A carriage return precedes each pair, the
// first included, so two fields "a" = "1" and "b" = "2" give "\ra - 1\rb - 2". Without fields the
// result is empty.
std::string TReturnPamCard::toString() const {
    std::string s;
    for (const TRecResposta& r : return_) s += "\r" + r.codigo + " - " + r.valor;
    return s;
}

// Names the returned field that describes the status for an operation. Only cFinCard has one here;
// the other contexts give an empty string, which a caller must take as "no such field" and not
// look up.
std::string TReturnPamCard::status(TContext context) {
    return context == cFinCard ? "viagem.cartao.status.descricao" : std::string();
}

// Swaps the two separators in one pass, so "1.234,56" becomes "1,234.56", and a second call turns
// it back. Two replacements in a row would not do: changing commas to dots first would make the
// new dots indistinguishable from the old ones. The other characters, the sign included, pass
// unchanged.
std::string TReturnPamCard::TrocaVirgPPto(const std::string& Valor) {
    std::string s = Valor;
    for (char& c : s) c = c == ',' ? '.' : c == '.' ? ',' : c;
    return s;
}

// The request is made whole before the settings are read or the network is touched. The answer is
// returned as an object the caller owns. Failures come as std::runtime_error with a message for
// the clerk, so the returned pointer is not null and its return_ holds at least one field.
std::unique_ptr<TReturnPamCard> TTComunicacaoPamCard::getPamCard(TContext context, const ARFields& keys) {
    using net::soap::Value;
    // Fields go into the request in the order of keys, and an empty value leaves its field out
    // altogether: the service does not get a key with nothing in it. The skip comes before the
    // item count, so a freight item type left empty does not use up a number.
    QList<Value> campos;
    int item = 0;
    for (const RFields& r : keys) {
        if (r.value.empty()) continue;
        std::string chave = fieldsTitle(r.field);
        // A type opens a new freight item and the value after it belongs to the same one. Type,
        // value, type, value therefore become item1.tipo, item1.valor, item2.tipo and item2.valor.
        // The caller must give the type before its value: a value met first would be numbered 0.
        if (r.field == fFreteItemTipo) ++item;
        if (r.field == fFreteItemTipo || r.field == fFreteItemValor)
            chave.replace(chave.find("%s"), 2, std::to_string(item));
        // A field is a "fields" structure with a "key" and a "value" inside. The structures are
        // repeated side by side and not wrapped in a list of their own.
        campos.append(Value::Struct(QStringLiteral("fields"), {}, {},
                                    {Value::String(QStringLiteral("key"), q(chave)),
                                     Value::String(QStringLiteral("value"), q(r.value))}));
    }
    // The context goes ahead of the fields in the argument, so the order of these two lines is the
    // order on the wire.
    QList<Value> pedido = {Value::String(QStringLiteral("context"), q(contextTitle(context)))};
    pedido += campos;

    // An address left out of the settings is refused here, with the name of the setting to fill
    // in, before a client is made. The check sees only an empty text; a malformed address would
    // show up later, as a failed call.
    const std::string base = settings::value("pamcard/endpoint");
    if (base.empty()) throw std::runtime_error("O endereço do serviço PamCard não está configurado (pamcard/endpoint).");
    // Declared before cliente, which is built on it, so it is destroyed after it. The timeout and
    // the certificates are set before the call because they govern the connection the call opens.
    net::HttpClient http;
    // The figure beside the setting is 30000, which is 30 seconds in the milliseconds the key's
    // name states.
    http.setTimeout(settings::positiveInt("pamcard/timeout_ms", 30000));
    ConfiguraCertificados(http);
    QUrl endereco(q(base));
    // Replaces whatever path the configured address has, so a setting that already ends in a path
    // does not get the service's path appended to it.
    endereco.setPath(QLatin1String(kCaminho));
    net::soap::Client cliente(http, endereco, q(settings::value("pamcard/namespace")));
    // The whole request, context and fields, travels as the single argument "arg0" of the
    // operation "execute". Which business operation is meant is told by the context inside it and
    // not by the SOAP operation's name.
    const net::soap::Result r =
        cliente.callLiteral(QStringLiteral("execute"), {Value::Struct(QStringLiteral("arg0"), {}, {}, pedido)});
    // A call that failed is raised with the client's own message, so the code below reads only an
    // answer that came through.
    if (!r.ok()) throw std::runtime_error("PamCard: " + r.message().toStdString());

    // Held by a unique_ptr from the start: an exception from the checks below frees it.
    auto retorno = std::make_unique<TReturnPamCard>();
    const Value& resposta = r.returnValue();
    for (const Value& f : resposta.items) {
        // Elements with another name are passed over, so only "fields" elements count towards the
        // check for an empty answer.
        if (f.name != QLatin1String("fields")) continue;
        retorno->return_.push_back({f.memberText(QStringLiteral("key")).toStdString(),
                                    f.memberText(QStringLiteral("value")).toStdString()});
    }
    // An answer without fields carries no result code: it is not a success.
    if (retorno->return_.empty()) throw std::runtime_error("PamCard: o serviço não devolveu nenhum campo.");
    // The result code is the value of the first field, whatever its key, so the order of the
    // answer must be kept while reading it. front() is valid because an empty list was refused
    // above. A first value such as "0" gives 0, while a text there raises from inteiro and the
    // caller gets no result object.
    retorno->codigoResultado = inteiro(q(retorno->return_.front().valor));
    return retorno;
}
