/*
 * Turns two address lookups into SOAP calls and their answers into lists of CepStruct. A lookup
 * builds its arguments, passes them to soap_ and gives the result to ReadCepStructArray, which
 * returns rows or throws. The envelope functions use the same argument builders without sending
 * anything, so a change to an argument shows up in both the call and the envelope.
 */
#include "platform/net/CepService.h"

namespace net {

namespace {

QList<soap::Value> ConsultaCepArgs(const QString& cep) { return {soap::Value::String(QStringLiteral("cep"), cep)}; }

QList<soap::Value> ConsultaEnderecoArgs(const QString& endereco, const QString& bairro, const QString& nome_munic,
                                        const QString& uf, int limit) {
  return {soap::Value::String(QStringLiteral("endereco"), endereco),
          soap::Value::String(QStringLiteral("bairro"), bairro),
          soap::Value::String(QStringLiteral("nome_munic"), nome_munic),
          soap::Value::String(QStringLiteral("uf"), uf), soap::Value::Int(QStringLiteral("limit"), limit)};
}

// SoapFaultError derives from SoapCallError, so a handler for the fault has to stand before one
// for the general error. Not to be called with an ok result.
[[noreturn]] void Throw(const soap::Result& r) {
  if (r.status == soap::Result::Status::Fault) throw SoapFaultError(r);
  throw SoapCallError(r);
}

}  // namespace

// kPath begins with a slash, so trailing slashes of the base are cut first: a base ending in "//"
// still gives a single slash at the join.
QUrl IJQXCep::EndpointOn(const QString& baseUrl) {
  QString base = baseUrl.trimmed();
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  return QUrl(base + QLatin1String(kPath));
}

QByteArray IJQXCep::ConsultaCepEnvelope(const QString& cep) {
  return soap::BuildEnvelope(QStringLiteral("ConsultaCep"), QString::fromLatin1(kNamespace), ConsultaCepArgs(cep));
}

QByteArray IJQXCep::ConsultaEnderecoEnvelope(const QString& endereco, const QString& bairro,
                                             const QString& nome_munic, const QString& uf, int limit) {
  return soap::BuildEnvelope(QStringLiteral("ConsultaEndereco"), QString::fromLatin1(kNamespace),
                             ConsultaEnderecoArgs(endereco, bairro, nome_munic, uf, limit));
}

// A null return value means nothing was found and gives an empty list, not an error.
CepStructArray IJQXCep::ReadCepStructArray(const soap::Result& result) {
  if (!result.ok()) Throw(result);
  const soap::Value& ret = result.returnValue();
  CepStructArray out;
  if (ret.isNull()) return out;
  if (ret.kind != soap::Value::Kind::Array) {
    // The result is const, so a copy is marked Malformed; the exception then still carries the
    // rest of the answer.
    soap::Result bad = result;
    bad.status = soap::Result::Status::Malformed;
    bad.error = QStringLiteral("Unexpected answer: CepStructArray expected");
    throw SoapCallError(bad);
  }
  for (const soap::Value& item : ret.items) {
    // Null items are dropped, so the list can be shorter than the answer's array.
    if (item.isNull()) continue;
    if (item.kind != soap::Value::Kind::Struct) {
      soap::Result bad = result;
      bad.status = soap::Result::Status::Malformed;
      bad.error = QStringLiteral("Unexpected answer: CepStruct expected");
      throw SoapCallError(bad);
    }
    // Filled by position in the order CepStruct declares its fields. All six are QString, so a
    // swap would compile unnoticed.
    out.append({item.memberText(QStringLiteral("cod_munic")), item.memberText(QStringLiteral("cep")),
                item.memberText(QStringLiteral("endereco")), item.memberText(QStringLiteral("uf")),
                item.memberText(QStringLiteral("nome_munic")), item.memberText(QStringLiteral("bairro"))});
  }
  return out;
}

CepStructArray IJQXCep::ConsultaCep(const QString& cep) {
  return ReadCepStructArray(soap_.call(QStringLiteral("ConsultaCep"), ConsultaCepArgs(cep)));
}

CepStructArray IJQXCep::ConsultaEndereco(const QString& endereco, const QString& bairro, const QString& nome_munic,
                                         const QString& uf, int limit) {
  return ReadCepStructArray(
      soap_.call(QStringLiteral("ConsultaEndereco"), ConsultaEnderecoArgs(endereco, bairro, nome_munic, uf, limit)));
}

}  // namespace net
