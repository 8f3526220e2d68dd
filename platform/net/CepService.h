#pragma once
// Client of the postal-code (CEP) SOAP service, interface IJQXCep.
#include <QList>
#include <QString>
#include <QUrl>

#include <stdexcept>

#include "platform/net/HttpClient.h"
#include "platform/net/Soap.h"

namespace net {

// One address of the service, fields as the service names them.
struct CepStruct {
  QString cod_munic;   // municipality code (IBGE) as text
  QString cep;         // eight digits, no hyphen
  QString endereco;    // street
  QString uf;          // state abbreviation
  QString nome_munic;  // town
  QString bairro;      // district
};
using CepStructArray = QList<CepStruct>;

// A call that did not give an answer: transport failure, malformed answer.
class SoapCallError : public std::runtime_error {
 public:
  explicit SoapCallError(const soap::Result& result)
      : std::runtime_error(result.message().toStdString()), result_(result) {}
  const soap::Result& result() const { return result_; }

 private:
  soap::Result result_;
};

// The service answered with a SOAP fault.
class SoapFaultError : public SoapCallError {
 public:
  using SoapCallError::SoapCallError;
  const soap::Fault& fault() const { return result().fault; }
};

class IJQXCep {
 public:
  static constexpr char kNamespace[] = "urn:U_JQX-IJQXCep";
  static constexpr char kTypeNamespace[] = "urn:ActionWebService";
  static constexpr char kPath[] = "/WS/ConsultaCepWS.dll/soap/IJQXCep";

  // The endpoint on a service host given as "http(s)://host[:port]".
  static QUrl EndpointOn(const QString& baseUrl);

  IJQXCep(HttpClient& http, const QUrl& endpoint)
      : soap_(http, endpoint, QString::fromLatin1(kNamespace)) {}

  // Both throw SoapFaultError for a fault and SoapCallError for any other failure.
  CepStructArray ConsultaCep(const QString& cep);
  CepStructArray ConsultaEndereco(const QString& endereco, const QString& bairro, const QString& nome_munic,
                                  const QString& uf, int limit);

  // The request envelopes, as sent.
  static QByteArray ConsultaCepEnvelope(const QString& cep);
  static QByteArray ConsultaEnderecoEnvelope(const QString& endereco, const QString& bairro,
                                             const QString& nome_munic, const QString& uf, int limit);
  // Reads a CepStructArray answer; throws SoapCallError when the answer has another shape.
  static CepStructArray ReadCepStructArray(const soap::Result& result);

 private:
  soap::Client soap_;
};

}  // namespace net
