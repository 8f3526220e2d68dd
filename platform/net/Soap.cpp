/*
 * Builds SOAP envelopes from Value trees, posts them through HttpClient and turns the answer into
 * a Result. Client::post() is the common path of both call styles: encoded calls carry xsi:type
 * attributes, literal ones only element names. An answer is read in two passes. ReadNode() first
 * builds a Node tree and resolves type prefixes while their declarations are in scope; then
 * CollectIds() and ToValue() convert the first element of the body, following href references to
 * elements elsewhere in it. Limits on depth, elements and values bound both passes.
 */
#include "platform/net/Soap.h"

#include <QHash>
#include <QLocale>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace net::soap {

namespace {

// ToValue() counts reference steps against the same limit, which is what ends a cycle of
// references.
constexpr int kMaxDepth = 64;  // nesting allowed in an answer; deeper is refused, not recursed

// ---- writing --------------------------------------------------------------------------------

struct Scope {
  QHash<QString, QString> prefixes;  // namespace -> prefix declared on an ancestor
  // Shared by all copies of the scope, while prefixes is copied, so a generated prefix number is
  // not used twice in one envelope.
  int* counter;
};

// Qualified name of a type, declaring its namespace on the element being written when needed.
QString TypeQName(QXmlStreamWriter& w, Scope& scope, const QString& ns, const QString& name) {
  // A type without a namespace counts as an XML Schema type. The xsd and SOAP-ENC prefixes need no
  // declaration here because BuildEnvelope() puts them on the root.
  if (ns.isEmpty() || ns == QLatin1String(kXsdNs)) return QStringLiteral("xsd:") + name;
  if (ns == QLatin1String(kEncodingNs)) return QStringLiteral("SOAP-ENC:") + name;
  auto it = scope.prefixes.constFind(ns);
  if (it != scope.prefixes.constEnd()) return *it + QLatin1Char(':') + name;
  const QString prefix = QStringLiteral("NS%1").arg(++*scope.counter);
  // Attributes can be written only between the start tag and the first content, so callers must
  // ask for the name before writing text or children.
  w.writeAttribute(QStringLiteral("xmlns:") + prefix, ns);
  scope.prefixes.insert(ns, prefix);
  return prefix + QLatin1Char(':') + name;
}

// The scope is taken by value, so a prefix declared on this element is known to its descendants
// but not to its siblings. Two neighbouring structs of one new namespace declare NS2 and NS3, each
// on its own element.
void WriteValue(QXmlStreamWriter& w, Scope scope, const Value& v) {
  w.writeStartElement(v.name.isEmpty() ? QStringLiteral("item") : v.name);
  switch (v.kind) {
    case Value::Kind::Null:
      w.writeAttribute(QStringLiteral("xsi:nil"), QStringLiteral("true"));
      break;
    case Value::Kind::Scalar:
      // The argument is evaluated first, so a needed xmlns declaration is written on this element
      // just before its xsi:type.
      w.writeAttribute(QStringLiteral("xsi:type"),
                       TypeQName(w, scope, v.typeNamespace, v.typeName.isEmpty() ? QStringLiteral("string") : v.typeName));
      w.writeCharacters(v.text);
      break;
    case Value::Kind::Struct:
      w.writeAttribute(QStringLiteral("xsi:type"), TypeQName(w, scope, v.typeNamespace, v.typeName));
      for (const Value& m : v.items) WriteValue(w, scope, m);
      break;
    case Value::Kind::Array: {
      const QString itemType = TypeQName(w, scope, v.typeNamespace, v.typeName.isEmpty() ? QStringLiteral("anyType") : v.typeName);
      w.writeAttribute(QStringLiteral("xsi:type"), QStringLiteral("SOAP-ENC:Array"));
      // The item type and count go together, as in "xsd:int[3]" for three integers.
      w.writeAttribute(QStringLiteral("SOAP-ENC:arrayType"), QStringLiteral("%1[%2]").arg(itemType).arg(v.items.size()));
      for (const Value& item : v.items) WriteValue(w, scope, item);
      break;
    }
  }
  w.writeEndElement();
}

// Document/literal: element names only, no types; structs and arrays are their children.
void WriteLiteral(QXmlStreamWriter& w, const Value& v) {
  // Empty names become "item" here as in WriteValue(), since an element cannot go without a name.
  w.writeStartElement(v.name.isEmpty() ? QStringLiteral("item") : v.name);
  if (v.kind == Value::Kind::Null) w.writeAttribute(QStringLiteral("xsi:nil"), QStringLiteral("true"));
  else if (v.kind == Value::Kind::Scalar) w.writeCharacters(v.text);
  else
    for (const Value& m : v.items) WriteLiteral(w, m);
  w.writeEndElement();
}

// ---- reading --------------------------------------------------------------------------------

struct Node {
  QString ns, name;
  QString typeNs, typeName;  // resolved xsi:type
  bool hasArrayType = false;
  QString itemTypeNs, itemTypeName;  // resolved from SOAP-ENC:arrayType, without the "[n]"
  bool nil = false;
  QString href, id;
  // Character data directly inside this element, joined from all its pieces; the text of children
  // stays with them.
  QString text;
  QList<Node> children;
};

// Compares only the ending, so the older dated forms of the schema-instance namespace are
// recognised too.
bool IsXsi(QStringView ns) { return ns.endsWith(QLatin1String("XMLSchema-instance")); }

// Resolves "prefix:local" against the namespaces in scope.
void ResolveQName(const QString& qname, const QList<QXmlStreamNamespaceDeclarations>& scopes, QString& ns, QString& local) {
  // A name without a colon has the empty prefix, which matches a default xmlns declaration.
  const qsizetype colon = qname.indexOf(QLatin1Char(':'));
  const QString prefix = colon < 0 ? QString() : qname.left(colon);
  local = colon < 0 ? qname : qname.mid(colon + 1);
  ns.clear();
  // Searches from the innermost element outwards, so a redeclared prefix gets its nearest meaning.
  // With an undeclared prefix ns stays empty while local is still set.
  for (auto s = scopes.crbegin(); s != scopes.crend(); ++s)
    for (const auto& d : *s)
      if (d.prefix() == prefix) {
        ns = d.namespaceUri().toString();
        return;
      }
}

// Elements an answer may hold, counted while it is read: the tree is built as it is read, so a
// huge answer would take memory many times its size before anything could look at it.
constexpr int kMaxNodes = 100000;

// Expects the reader on a start element and returns true on its matching end, with scopes as it
// was. On false, error is empty when the XML itself is broken; ParseEnvelope() then takes the
// message from the reader. Callers must stop after false, because scopes is not unwound.
bool ReadNode(QXmlStreamReader& r, QList<QXmlStreamNamespaceDeclarations>& scopes, Node& node, int depth, int& nodes,
              QString& error) {
  // The counter is passed by reference through the recursion, so the cap holds for the whole
  // answer and not for each level.
  if (++nodes > kMaxNodes) {
    error = QStringLiteral("Resposta do serviço recusada: passa de %1 elementos.").arg(kMaxNodes);
    return false;
  }
  if (depth > kMaxDepth) {
    error = QStringLiteral("Answer nested too deeply");
    return false;
  }
  // Must come before the attributes are looked at: an xsi:type may use a prefix declared on this
  // same element.
  scopes.append(r.namespaceDeclarations());
  node.ns = r.namespaceUri().toString();
  node.name = r.name().toString();
  for (const QXmlStreamAttribute& a : r.attributes()) {
    const QStringView ans = a.namespaceUri();
    const QStringView an = a.name();
    if (IsXsi(ans) && an == QLatin1String("type")) {
      ResolveQName(a.value().toString(), scopes, node.typeNs, node.typeName);
    } else if (IsXsi(ans) && (an == QLatin1String("nil") || an == QLatin1String("null"))) {
      node.nil = a.value() == QLatin1String("true") || a.value() == QLatin1String("1");
    } else if (ans == QLatin1String(kEncodingNs) && an == QLatin1String("arrayType")) {
      node.hasArrayType = true;
      QString itemType = a.value().toString();
      // "xsd:int[3]" becomes "xsd:int"; cutting at the first bracket also handles "xsd:int[][2]".
      if (const qsizetype bracket = itemType.indexOf(QLatin1Char('[')); bracket >= 0) itemType.truncate(bracket);
      ResolveQName(itemType, scopes, node.itemTypeNs, node.itemTypeName);
    } else if (ans.isEmpty() && an == QLatin1String("href")) {
      node.href = a.value().toString();
    } else if (ans.isEmpty() && an == QLatin1String("id")) {
      node.id = a.value().toString();
    }
  }
  while (!r.atEnd()) {
    const auto token = r.readNext();
    if (token == QXmlStreamReader::StartElement) {
      node.children.append(Node{});
      // The reference to the last child stays valid during the call, because the recursion appends
      // only to that child's own list.
      if (!ReadNode(r, scopes, node.children.last(), depth + 1, nodes, error)) return false;
    } else if (token == QXmlStreamReader::Characters) {
      // Appended and not assigned, as text may arrive in several pieces, for instance around a
      // child element.
      node.text += r.text();
    } else if (token == QXmlStreamReader::EndElement) {
      scopes.removeLast();
      return true;
    } else if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference) {
      error = QStringLiteral("Document type declarations are not allowed in SOAP messages");
      return false;
    }
  }
  // atEnd() is also true after a parse error, which is how broken XML leaves the loop.
  return !r.hasError();
}

const Node* FindChild(const Node& n, const char* ns, const char* name) {
  for (const Node& c : n.children)
    if (c.ns == QLatin1String(ns) && c.name == QLatin1String(name)) return &c;
  return nullptr;
}

// Text of a node and its descendants, as a reader of a fault detail would see it.
QString AllText(const Node& n) {
  QString t = n.text;
  for (const Node& c : n.children) t += AllText(c);
  return t;
}

using IdMap = QHash<QString, const Node*>;

// References may share one element many times over; the budget caps the values built from them.
constexpr int kMaxValues = 200000;

void CollectIds(const Node& n, IdMap& ids, int depth) {
  if (depth > kMaxDepth) return;
  // The map points into the tree, so the tree must stay alive and unchanged while it is used. If
  // an id occurs twice, the later element wins.
  if (!n.id.isEmpty()) ids.insert(n.id, &n);
  for (const Node& c : n.children) CollectIds(c, ids, depth + 1);
}

bool ToValue(const Node& n, const IdMap& ids, Value& v, int depth, int& budget, QString& error) {
  // Elements reached through references are converted again each time: ten references to an
  // element that holds ten references make over a hundred values from few elements.
  if (--budget < 0) {
    error = QStringLiteral("Answer too large");
    return false;
  }
  if (depth > kMaxDepth) {
    error = QStringLiteral("Answer nested too deeply (or its references form a cycle)");
    return false;
  }
  const Node* src = &n;
  // Only references within the answer, written "#id", are followed; an element with another href
  // is read by its own content.
  if (n.href.startsWith(QLatin1Char('#'))) {
    auto it = ids.constFind(n.href.mid(1));
    if (it == ids.constEnd()) {
      error = QStringLiteral("Reference %1 not found in the answer").arg(n.href);
      return false;
    }
    src = *it;
    // The target may itself be a reference. The recursion sets the target's name, so on success
    // the name of the referring element is put back, which is the one member() looks for.
    if (!src->href.isEmpty()) return ToValue(*src, ids, v, depth + 1, budget, error) && (v.name = n.name, true);
  }
  // The name comes from the element in place, the type and content from the one it refers to.
  v.name = n.name;
  v.typeName = src->typeName;
  v.typeNamespace = src->typeNs;
  // Tested before the content, so a nil element is Null whatever it contains.
  if (src->nil) {
    v.kind = Value::Kind::Null;
    return true;
  }
  const bool isArray = src->hasArrayType || (src->typeNs == QLatin1String(kEncodingNs) && src->typeName == QLatin1String("Array"));
  // An array without children stays an Array with no items, while an untyped element without
  // children falls through to Scalar with its text, perhaps empty.
  if (isArray || !src->children.isEmpty()) {
    v.kind = isArray ? Value::Kind::Array : Value::Kind::Struct;
    if (src->hasArrayType) {  // an array's type is its items' type, as when building one
      v.typeName = src->itemTypeName;
      v.typeNamespace = src->itemTypeNs;
    }
    for (const Node& c : src->children) {
      Value child;
      if (!ToValue(c, ids, child, depth + 1, budget, error)) return false;
      v.items.append(child);
    }
    return true;
  }
  v.kind = Value::Kind::Scalar;
  v.text = src->text;
  return true;
}

Result Malformed(const QString& error) {
  Result r;
  r.status = Result::Status::Malformed;
  r.error = error;
  return r;
}

}  // namespace

// ---- Value ----------------------------------------------------------------------------------

Value Value::String(const QString& name, const QString& text) {
  Value v;
  v.kind = Kind::Scalar;
  v.name = name;
  v.typeName = QStringLiteral("string");
  v.typeNamespace = QLatin1String(kXsdNs);
  v.text = text;
  return v;
}

Value Value::Int(const QString& name, qint64 value) {
  Value v = String(name, QString::number(value));
  v.typeName = QStringLiteral("int");
  return v;
}

Value Value::Double(const QString& name, double value) {
  // Writes the fewest digits that read back as the same double, so 0.1 goes out as "0.1".
  Value v = String(name, QString::number(value, 'g', QLocale::FloatingPointShortest));
  v.typeName = QStringLiteral("double");
  return v;
}

Value Value::Boolean(const QString& name, bool value) {
  Value v = String(name, value ? QStringLiteral("true") : QStringLiteral("false"));
  v.typeName = QStringLiteral("boolean");
  return v;
}

Value Value::Struct(const QString& name, const QString& typeName, const QString& typeNamespace,
                    const QList<Value>& members) {
  Value v;
  v.kind = Kind::Struct;
  v.name = name;
  v.typeName = typeName;
  v.typeNamespace = typeNamespace;
  v.items = members;
  return v;
}

Value Value::Array(const QString& name, const QString& itemTypeName, const QString& itemTypeNamespace,
                   const QList<Value>& items) {
  Value v = Struct(name, itemTypeName, itemTypeNamespace, items);
  v.kind = Kind::Array;
  // Names that the items already have are kept.
  for (Value& item : v.items)
    if (item.name.isEmpty()) item.name = QStringLiteral("item");
  return v;
}

// Returns the first match, or null when there is none or this is not a struct. The pointer refers
// into items, so it must not outlive them or a change to them.
const Value* Value::member(const QString& memberName) const {
  if (kind != Kind::Struct) return nullptr;
  for (const Value& m : items)
    if (m.name == memberName) return &m;
  return nullptr;
}

QString Value::memberText(const QString& memberName) const {
  const Value* m = member(memberName);
  // Absent, Null and nested members all give an empty string, the same as an empty scalar; callers
  // who must tell them apart need member().
  return m != nullptr && m->kind == Kind::Scalar ? m->text : QString();
}

// ---- envelope -------------------------------------------------------------------------------

QByteArray BuildEnvelope(const QString& operation, const QString& serviceNamespace, const QList<Value>& arguments) {
  QByteArray out;
  QXmlStreamWriter w(&out);
  w.writeStartDocument();
  w.writeStartElement(QStringLiteral("SOAP-ENV:Envelope"));
  w.writeAttribute(QStringLiteral("xmlns:SOAP-ENV"), QLatin1String(kEnvelopeNs));
  w.writeAttribute(QStringLiteral("xmlns:xsd"), QLatin1String(kXsdNs));
  w.writeAttribute(QStringLiteral("xmlns:xsi"), QLatin1String(kXsiNs));
  w.writeAttribute(QStringLiteral("xmlns:SOAP-ENC"), QLatin1String(kEncodingNs));
  w.writeStartElement(QStringLiteral("SOAP-ENV:Body"));
  w.writeAttribute(QStringLiteral("SOAP-ENV:encodingStyle"), QLatin1String(kEncodingNs));
  w.writeStartElement(QStringLiteral("NS1:") + operation);
  w.writeAttribute(QStringLiteral("xmlns:NS1"), serviceNamespace);
  // Starts at 1 because NS1 is taken by the operation element, so the first prefix TypeQName()
  // makes is NS2.
  int counter = 1;
  // Seeded with the service namespace, so argument types from it use NS1 without a new
  // declaration.
  Scope scope{{{serviceNamespace, QStringLiteral("NS1")}}, &counter};
  for (const Value& a : arguments) WriteValue(w, scope, a);
  w.writeEndElement();
  w.writeEndElement();
  w.writeEndElement();
  w.writeEndDocument();
  return out;
}

QByteArray BuildLiteralEnvelope(const QString& operation, const QString& serviceNamespace,
                                const QList<Value>& arguments) {
  QByteArray out;
  QXmlStreamWriter w(&out);
  w.writeStartDocument();
  w.writeStartElement(QStringLiteral("SOAP-ENV:Envelope"));
  w.writeAttribute(QStringLiteral("xmlns:SOAP-ENV"), QLatin1String(kEnvelopeNs));
  // The xsi prefix is needed even without types, because WriteLiteral() marks nulls with xsi:nil.
  w.writeAttribute(QStringLiteral("xmlns:xsi"), QLatin1String(kXsiNs));
  w.writeStartElement(QStringLiteral("SOAP-ENV:Body"));
  // Without a namespace the operation goes unprefixed, since XML does not allow a prefix to be
  // bound to an empty namespace.
  if (serviceNamespace.isEmpty()) {
    w.writeStartElement(operation);
  } else {
    w.writeStartElement(QStringLiteral("NS1:") + operation);
    w.writeAttribute(QStringLiteral("xmlns:NS1"), serviceNamespace);
  }
  for (const Value& a : arguments) WriteLiteral(w, a);
  w.writeEndElement();
  w.writeEndElement();
  w.writeEndElement();
  w.writeEndDocument();
  return out;
}

const Value& Result::returnValue() const {
  // Static, so that the reference returned for a response without parts stays valid; otherwise it
  // refers into this Result and lives as long as it does.
  static const Value kNil;
  return response.items.isEmpty() ? kNil : response.items.first();
}

QString Result::message() const {
  switch (status) {
    case Status::Ok:
      return {};
    case Status::Fault:
      // Some faults carry only a code, which is then shown in place of the text.
      return fault.string.isEmpty() ? fault.code : fault.string;
    default:
      return error;
  }
}

Result ParseEnvelope(const QByteArray& xml) {
  QXmlStreamReader r(xml);
  Node root;
  QList<QXmlStreamNamespaceDeclarations> scopes;
  QString error;
  int nodes = 0;
  bool haveRoot = false;
  while (!r.atEnd()) {
    const auto token = r.readNext();
    if (token == QXmlStreamReader::DTD) return Malformed(QStringLiteral("Document type declarations are not allowed in SOAP messages"));
    if (token == QXmlStreamReader::StartElement) {
      if (haveRoot) return Malformed(QStringLiteral("More than one root element"));
      if (!ReadNode(r, scopes, root, 0, nodes, error)) {
        // A syntax error leaves the loop for the report below, which adds line and column; a limit
        // or a forbidden construct has its own message.
        if (r.hasError()) break;
        return Malformed(error);
      }
      haveRoot = true;
    }
  }
  // Checked after the whole text is read, so broken XML behind a complete envelope is refused as
  // well.
  if (r.hasError())
    return Malformed(QStringLiteral("Malformed answer (line %1, column %2): %3")
                         .arg(r.lineNumber())
                         .arg(r.columnNumber())
                         .arg(r.errorString()));
  if (!haveRoot || root.ns != QLatin1String(kEnvelopeNs) || root.name != QLatin1String("Envelope"))
    return Malformed(QStringLiteral("The answer is not a SOAP envelope"));
  const Node* body = FindChild(root, kEnvelopeNs, "Body");
  if (body == nullptr || body->children.isEmpty()) return Malformed(QStringLiteral("The SOAP answer has no body"));

  // Only the first element is the answer; any others in the body count just as targets of
  // references.
  const Node& first = body->children.first();
  Result result;
  if (first.ns == QLatin1String(kEnvelopeNs) && first.name == QLatin1String("Fault")) {
    result.status = Result::Status::Fault;
    for (const Node& c : first.children) {
      // Compared by local name alone, as SOAP 1.1 writes these children without a namespace.
      if (c.name == QLatin1String("faultcode")) result.fault.code = c.text.trimmed();
      else if (c.name == QLatin1String("faultstring")) result.fault.string = c.text.trimmed();
      else if (c.name == QLatin1String("faultactor")) result.fault.actor = c.text.trimmed();
      else if (c.name == QLatin1String("detail")) result.fault.detail = AllText(c).trimmed();
    }
    return result;
  }
  IdMap ids;
  // Ids are gathered from the body only, so a reference to an element outside it is reported as
  // not found.
  CollectIds(*body, ids, 0);
  int budget = kMaxValues;
  if (!ToValue(first, ids, result.response, 0, budget, error)) return Malformed(error);
  // The response wrapper is a struct of parts even when it has a single scalar-looking part.
  if (result.response.kind == Value::Kind::Scalar) {
    // An empty wrapper thus becomes a struct without items, for which returnValue() gives the Null
    // value.
    result.response.kind = Value::Kind::Struct;
    result.response.text.clear();
  }
  result.status = Result::Status::Ok;
  return result;
}

Result Client::call(const QString& operation, const QList<Value>& arguments) {
  return post(BuildEnvelope(operation, namespace_, arguments), '"' + soapAction(operation).toUtf8() + '"');
}

Result Client::callLiteral(const QString& operation, const QList<Value>& arguments) {
  return post(BuildLiteralEnvelope(operation, namespace_, arguments), "\"\"");
}

Result Client::post(const QByteArray& envelope, const QByteArray& soapAction) {
  const HttpResponse http = http_.post(endpoint_, envelope, "text/xml; charset=utf-8", {{"SOAPAction", soapAction}});
  Result result;
  // An error status is let through because SOAP 1.1 servers send faults with status 500, and the
  // fault in the body says more than the status does.
  if (!http.ok() && http.error != HttpError::Status) {
    result.status = Result::Status::Transport;
    result.error = http.errorText;
    result.httpStatus = http.status;
    return result;
  }
  result = ParseEnvelope(http.body);
  // Set after parsing, since ParseEnvelope() returns a fresh Result that replaces the one above.
  result.httpStatus = http.status;
  if (result.status == Result::Status::Fault) return result;
  if (http.error == HttpError::Status) {
    // An error status without a fault in the body.
    result = Result{};
    // This covers an error page that is not SOAP and also a well-formed answer: the parsed result
    // is dropped and the HTTP error is reported.
    result.status = Result::Status::Transport;
    result.error = http.errorText;
    result.httpStatus = http.status;
  }
  return result;
}

}  // namespace net::soap
