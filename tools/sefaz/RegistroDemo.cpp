/*
 * Answers a taxpayer lookup over HTTP with an XML reply built from a demo table, and writes into
 * the companies' parameter rows what clients need to reach it. Aponta stores the port and any
 * missing password; Responde later reads those same rows to check a request's credentials, so
 * Aponta has to run before lookups can be accepted. An accepted request goes on to
 * RetornoCadastro, which depends only on the document, the state and the table.
 */
#include "tools/sefaz/RegistroDemo.h"

#include <QRandomGenerator>
#include <QUrlQuery>

#include "platform/db/Query.h"

namespace registro {

namespace {

// Lets a formatted document or postal code match or print as bare digits: "01010-000" gives
// "01010000".
std::string SoDigitos(const std::string& s) {
    std::string d;
    for (char c : s)
        if (c >= '0' && c <= '9') d += c;
    return d;
}

// Element text: the registry's names may hold "&" and friends.
std::string Texto(const std::string& s) {
    std::string r;
    // One pass over the input, so the ampersand that starts an entity already written is not
    // escaped again.
    for (char c : s) {
        switch (c) {
            case '&': r += "&amp;"; break;
            case '<': r += "&lt;"; break;
            case '>': r += "&gt;"; break;
            default: r += c;
        }
    }
    return r;
}

// Only the value is escaped. Nested elements must be joined outside this call, as infCad and ender
// are, or their brackets would turn into text.
std::string Tag(const char* t, const std::string& v) { return std::string("<") + t + ">" + Texto(v) + "</" + t + ">"; }

// A null column becomes an empty string, so the reply keeps the element and leaves it empty.
std::string Campo(db::Query& q, const char* c) {
    const db::Field& f = q.FieldByName(c);
    return f.IsNull() ? std::string() : f.AsString();
}

nettest::Answer Texto(int status, const QByteArray& reason, const std::string& corpo) {
    nettest::Answer a;
    a.status = status;
    a.reason = reason;
    a.headers = {{"Content-Type", "application/xml; charset=UTF-8"}};
    a.body = QByteArray::fromStdString(corpo);
    return a;
}

}  // namespace

std::string RetornoCadastro(const std::string& cnpj, const std::string& uf) {
    db::Query q("Data_Base");
    q.SQL.Add("SELECT SITUACAO, IE, NOME, FANTASIA, ENDERECO, NUMERO, BAIRRO, CIDADE, CEP");
    q.SQL.Add("  FROM MERIX.DEMO_CADASTRO_SEFAZ WHERE CNPJ = :CNPJ AND UF = :UF");
    q.ParamByName("CNPJ").AsString(SoDigitos(cnpj));
    q.ParamByName("UF").AsString(uf);
    q.Open();
    // Eof is tested before the column is read; a missing row and a stored "N" both lead to the 259
    // reply.
    const std::string situacao = q.Eof() ? std::string("N") : Campo(q, "SITUACAO");
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><retConsCad versao=\"2.00\" "
                    "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infCons><verAplic>DEMO-1.0</verAplic>";
    if (situacao == "N") {
        s += Tag("cStat", "259") + Tag("xMotivo", "Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF") +
             Tag("UF", uf) + Tag("CNPJ", SoDigitos(cnpj));
        return s + "</infCons></retConsCad>";
    }
    // The status is 111 for any row other than "N"; cSit alone tells them apart, "H" giving 1 and
    // anything else, such as "B", giving 0.
    s += Tag("cStat", "111") + Tag("xMotivo", "Consulta cadastro com uma ocorrência") + Tag("UF", uf) +
         Tag("CNPJ", SoDigitos(cnpj)) + "<infCad>" + Tag("IE", SoDigitos(Campo(q, "IE"))) + Tag("CNPJ", SoDigitos(cnpj)) +
         Tag("UF", uf) + Tag("cSit", situacao == "H" ? "1" : "0") + Tag("xNome", Campo(q, "NOME")) +
         Tag("xFant", Campo(q, "FANTASIA")) + Tag("xRegApur", "NORMAL - REGIME PERIÓDICO DE APURAÇÃO") +
         Tag("CNAE", "1011201") + "<ender>" + Tag("xLgr", Campo(q, "ENDERECO")) + Tag("nro", Campo(q, "NUMERO")) +
         Tag("xBairro", Campo(q, "BAIRRO")) + Tag("xMun", Campo(q, "CIDADE")) + Tag("CEP", SoDigitos(Campo(q, "CEP"))) +
         "</ender></infCad>";
    return s + "</infCons></retConsCad>";
}

// The handler captures this object, which must therefore stay in place for as long as the server
// can call it.
RegistroDemo::RegistroDemo(std::shared_ptr<nettest::TlsIdentity> tls)
    : server_([this](const nettest::Received& r) { return Responde(r); }, std::move(tls)) {}

void RegistroDemo::Aponta() {
    {
        // The service's password, drawn once: the clients read it from the same rows.
        db::Query s("Data_Base");
        s.SQL.Add("SELECT CODIGO_EMPRESA FROM MERIX_NFE.PARAMETROS WHERE EDOC_HOST = :H AND EDOC_SENHA IS NULL");
        s.ParamByName("H").AsString(kHost);
        s.Open();
        if (!s.Eof()) {
            QByteArray segredo(20, '\0');
            // bounded(26) yields 0 to 25, so the password is 20 letters from a to z and never
            // holds the colon that splits user from password in Basic authentication.
            for (char& c : segredo) c = char('a' + QRandomGenerator::system()->bounded(26));
            db::Query u("Data_Base");
            // Every row still lacking a password gets the same one; the repeated null test leaves
            // existing passwords alone.
            u.SQL.Add("UPDATE MERIX_NFE.PARAMETROS SET EDOC_SENHA = :S WHERE EDOC_HOST = :H AND EDOC_SENHA IS NULL");
            u.ParamByName("S").AsString(segredo.toStdString());
            u.ParamByName("H").AsString(kHost);
            u.ExecSQL();
        }
    }
    db::Query u("Data_Base");
    // Unlike the password, the port is overwritten on each call, so the rows follow the last
    // instance that ran this.
    u.SQL.Add("UPDATE MERIX_NFE.PARAMETROS SET EDOC_PORTA = :P WHERE EDOC_HOST = :H");
    u.ParamByName("P").AsFloat(porta());
    u.ParamByName("H").AsString(kHost);
    u.ExecSQL();
}

nettest::Answer RegistroDemo::Responde(const nettest::Received& r) {
    const QUrl url(QString::fromUtf8(r.path));
    if (r.method != "GET" || url.path() != QLatin1String("/ManagerAPIWeb/nfe/conscad"))
        return Texto(404, "Not Found", "EspdManNFeException|Recurso não encontrado: " + url.path().toStdString() + ";");
    const QUrlQuery pedido(url);
    // Names are case-sensitive: "cnpj" is the company asking, "CNPJConsCad" the taxpayer looked
    // up. An absent parameter reads as empty.
    auto parametro = [&](const char* n) {
        return pedido.queryItemValue(QString::fromLatin1(n), QUrl::FullyDecoded).toStdString();
    };
    // The company that asks, by its own CNPJ and group, with its service user and password.
    bool autorizado = false;
    try {
        db::Query q("Data_Base");
        q.SQL.Add("SELECT P.EDOC_USUARIO, P.EDOC_SENHA FROM MERIX_NFE.PARAMETROS P, MERIX_FIS.EMPRESA E");
        q.SQL.Add(" WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND E.CGC = :CNPJ AND P.EDOC_GRUPO = :GRUPO");
        q.ParamByName("CNPJ").AsString(parametro("cnpj"));
        q.ParamByName("GRUPO").AsString(parametro("grupo"));
        q.Open();
        // Several rows may match, and the first whose credentials fit ends the loop. With no row
        // the flag stays false and the reply is 401.
        for (; !q.Eof() && !autorizado; q.Next()) {
            const QByteArray basic =
                "Basic " + QByteArray::fromStdString(Campo(q, "EDOC_USUARIO") + ":" + Campo(q, "EDOC_SENHA")).toBase64();
            // The CNPJ and group travel in both the query and the headers, and the two copies must
            // agree.
            autorizado = r.header("Authorization") == basic && r.header("cnpj") == QByteArray::fromStdString(parametro("cnpj")) &&
                         r.header("grupo") == QByteArray::fromStdString(parametro("grupo"));
        }
        if (!autorizado) return Texto(401, "Unauthorized", "");
        const std::string documento = parametro("CNPJConsCad"), uf = parametro("UF");
        // Incomplete input is still answered with status 200; the error is told only by the body's
        // text.
        if (documento.empty() || uf.size() != 2)
            return Texto(200, "OK", "EspdManNFeException|Informe o CNPJ e a UF da consulta;");
        return Texto(200, "OK", RetornoCadastro(documento, uf));
    } catch (const std::exception& e) {
        // A database failure becomes a 500 reply here instead of an exception leaving the server's
        // handler.
        return Texto(500, "Internal Server Error", std::string("EspdManNFeException|") + e.what() + ";");
    }
}

}  // namespace registro
