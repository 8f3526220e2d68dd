#pragma once
// SOAP 1.1 in remote-procedure style with SOAP encoding (rpc/encoded), and in document style with
// literal use (document/literal): a request envelope built from an operation and its arguments,
// and an answer parsed into a tree of values.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include "platform/net/HttpClient.h"

namespace net::soap {

inline constexpr char kEnvelopeNs[] = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr char kEncodingNs[] = "http://schemas.xmlsoap.org/soap/encoding/";
inline constexpr char kXsdNs[] = "http://www.w3.org/2001/XMLSchema";
inline constexpr char kXsiNs[] = "http://www.w3.org/2001/XMLSchema-instance";

// One value of an rpc/encoded message: a scalar (text with its XML Schema type), a struct (named
// members in order), an array (items) or nil.
struct Value {
  enum class Kind { Null, Scalar, Struct, Array };

  Kind kind = Kind::Null;
  QString name;           // element name (the part or member name; "item" for array items)
  QString typeName;       // scalar: XML Schema type ("string", "int"); struct: its type; array: item type
  QString typeNamespace;  // namespace of typeName
  QString text;           // scalar's text
  QList<Value> items;     // struct members or array items

  static Value String(const QString& name, const QString& text);
  static Value Int(const QString& name, qint64 value);
  static Value Double(const QString& name, double value);
  static Value Boolean(const QString& name, bool value);
  static Value Struct(const QString& name, const QString& typeName, const QString& typeNamespace,
                      const QList<Value>& members);
  static Value Array(const QString& name, const QString& itemTypeName, const QString& itemTypeNamespace,
                     const QList<Value>& items);

  bool isNull() const { return kind == Kind::Null; }
  // Member of a struct by name; nullptr when there is none.
  const Value* member(const QString& memberName) const;
  // A member's text; empty when absent or nil.
  QString memberText(const QString& memberName) const;
};

// The request envelope: <operation> in `serviceNamespace`, one element per argument in order,
// each carrying its xsi:type.
QByteArray BuildEnvelope(const QString& operation, const QString& serviceNamespace, const QList<Value>& arguments);

// The document/literal request envelope: <operation> qualified with `serviceNamespace`, the
// arguments and everything below them unqualified and without xsi:type; a Null value is written
// as an element with xsi:nil.
QByteArray BuildLiteralEnvelope(const QString& operation, const QString& serviceNamespace,
                                const QList<Value>& arguments);

struct Fault {
  QString code;    // faultcode, e.g. "SOAP-ENV:Server"
  QString string;  // faultstring
  QString actor;   // faultactor
  QString detail;  // text of detail
};

struct Result {
  enum class Status {
    Ok,
    Fault,      // the service answered with a SOAP fault
    Transport,  // no usable HTTP answer (refused, time-out, TLS, HTTP error status)
    Malformed,  // an answer that is not a well-formed SOAP envelope
  };
  Status status = Status::Malformed;
  Value response;  // the operation's response element; its items are the answer's parts
  Fault fault;
  QString error;  // Transport and Malformed: what went wrong
  int httpStatus = 0;

  bool ok() const { return status == Status::Ok; }
  // The first part of the answer (the "return" of an rpc operation); nil when there is none.
  const Value& returnValue() const;
  // One line for a person: the fault string, or the error.
  QString message() const;
};

// Parses an answer envelope (references by href/id resolved).
Result ParseEnvelope(const QByteArray& xml);

// A service endpoint speaking rpc/encoded SOAP over an HttpClient owned by the caller.
class Client {
 public:
  Client(HttpClient& http, const QUrl& endpoint, const QString& serviceNamespace)
      : http_(http), endpoint_(endpoint), namespace_(serviceNamespace) {}

  // SOAPAction of an operation: "<namespace>#<operation>".
  QString soapAction(const QString& operation) const { return namespace_ + QLatin1Char('#') + operation; }
  const QUrl& endpoint() const { return endpoint_; }

  Result call(const QString& operation, const QList<Value>& arguments);
  // The same operation in document/literal style, with an empty SOAPAction.
  Result callLiteral(const QString& operation, const QList<Value>& arguments);

 private:
  Result post(const QByteArray& envelope, const QByteArray& soapAction);
  HttpClient& http_;
  QUrl endpoint_;
  QString namespace_;
};

}  // namespace net::soap
