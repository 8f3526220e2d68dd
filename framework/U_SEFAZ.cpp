/*
 * Looks up a taxpayer's registration by document and state through a manager web service and lets
 * the user confirm the address in a modal window. ConsultaNovoCNPJ shows the window,
 * cxButton1Click runs ConsultaCNPJ and then a CEP lookup, and b_confirmarClick closes it with the
 * chosen address. ConsultaCNPJ takes its answer from obtemRetorno, which tries a database cache
 * before the network, and reduces it to a result code. The methods share XMLCadastro, which
 * Inicializa clears when a query starts.
 */
#include "framework/U_SEFAZ.h"

#include <QLabel>
#include <QRegularExpression>

#include <stdexcept>

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "platform/net/HtmlEntities.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"

TF_SEFAZ* F_SEFAZ = nullptr;

namespace {

// Both helpers treat std::string as UTF-8, which is what fromStdString decodes and toStdString
// produces.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

std::string Decodifica(const std::string& s) { return S(net::DecodeHtmlEntities(Q(s))); }

// A value placed in the query string. Reserved characters are escaped so that a document or a
// setting can never add or change a parameter of the request; digits, letters and the
// punctuation of formatted documents ("./-") pass unchanged.
QString ValorURL(const std::string& s) {
    // For example, "A&B" goes out as "A%26B", while "12.345/0001" is unchanged.
    return QString::fromLatin1(QUrl::toPercentEncoding(Q(s), "./-"));
}

// Every occurrence of `procura`, compared without case, removed.
std::string RemoveTodos(const std::string& texto, const QString& procura) {
    return S(Q(texto).remove(procura, Qt::CaseInsensitive));
}

const QStringList kUFs = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                          "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

constexpr int kTimeoutLeituraPadraoMs = 12000;

// The read time-out: the setting "sefaz/timeout_ms", 12 s when unset or not a positive number.
int TimeoutLeituraMs() { return settings::positiveInt("sefaz/timeout_ms", kTimeoutLeituraPadraoMs); }

// Why the registry could not be read, in the clerk's words, with the transport's own detail after it.
std::string MotivoFalha(const net::HttpResponse& r) {
    QString motivo;
    switch (r.error) {
        case net::HttpError::Timeout:
            motivo = QStringLiteral("O serviço de consulta ao cadastro não respondeu a tempo");
            break;
        case net::HttpError::Connection:
            motivo = QStringLiteral("Não foi possível conectar ao serviço de consulta ao cadastro");
            break;
        case net::HttpError::Tls:
            motivo = QStringLiteral("A conexão segura com o serviço de consulta ao cadastro falhou");
            break;
        case net::HttpError::Status:
            motivo = QStringLiteral("O serviço de consulta ao cadastro respondeu com erro");
            break;
        case net::HttpError::TooLarge:
            motivo = QStringLiteral("A resposta do serviço de consulta ao cadastro passa do tamanho permitido");
            break;
        default:
            motivo = QStringLiteral("A consulta ao cadastro falhou");
            break;
    }
    // The registry's own sentence, then the client's technical detail (or its own sentence).
    const QString detalhe = r.errorDetail.isEmpty() ? r.errorText : r.errorDetail;
    // With neither text available the sentence stands alone, without empty brackets.
    return S(detalhe.isEmpty() ? motivo : motivo + QStringLiteral(" (") + detalhe + QLatin1Char(')'));
}
// Longest answer that obtemRetorno stores in the cache, counted in QString units (UTF-16). A
// longer one is still used, but is fetched again at the next query.
constexpr int kMaximoCache = 4000;

struct ParametrosEdoc {
    std::string cnpj, host, porta, grupo, usuario, senha;
};

// The manager service's settings of the session's current company; false when there are none.
bool LeParametros(ParametrosEdoc& p) {
    db::Query q("Data_Base");
    q.SQL.Add("select e.cgc cnpj, p.edoc_host, p.edoc_porta, p.edoc_grupo, p.edoc_usuario, p.edoc_senha");
    q.SQL.Add("from merix_fis.empresa e, merix_nfe.parametros p");
    q.SQL.Add("where p.codigo_empresa = e.codigo_empresa");
    q.SQL.Add("and e.codigo_empresa = merix.pkg_merix.get_empresa");
    q.Open();
    // Only the first row is read. Without a row p stays untouched, and obtemRetorno reports the
    // missing settings instead of calling the service.
    if (q.Eof()) return false;
    p.cnpj = q.FieldByName("cnpj").AsString();
    p.host = q.FieldByName("edoc_host").AsString();
    p.porta = q.FieldByName("edoc_porta").AsString();
    p.grupo = q.FieldByName("edoc_grupo").AsString();
    p.usuario = q.FieldByName("edoc_usuario").AsString();
    p.senha = q.FieldByName("edoc_senha").AsString();
    return true;
}

}  // namespace

TF_SEFAZ::TF_SEFAZ(QWidget* owner) : ui::TForm(owner, "F_SEFAZ") {
    setCaption(QStringLiteral("Consulta Cadastro"));
    resize(520, 300);

    auto* lUF = new QLabel(QStringLiteral("UF"), this);
    lUF->move(8, 8);
    cmbUF = ui::component<ui::TComboBox>(this, "cmbUF");
    cmbUF->setStyle(ui::TComboBox::csDropDownList);
    cmbUF->setItems(kUFs);
    cmbUF->setGeometry(8, 24, 60, 24);
    LTipoDocumento = ui::component<ui::TLabel>(this, "LTipoDocumento");
    LTipoDocumento->move(80, 8);
    edDocumento = ui::component<ui::TEdit>(this, "edDocumento");
    edDocumento->setReadOnly(true);
    edDocumento->setGeometry(80, 24, 200, 24);
    cxButton1 = ui::component<ui::TButton>(this, "cxButton1", QStringLiteral("&Prosseguir"));
    cxButton1->setGeometry(290, 24, 100, 26);
    LProgresso = ui::component<ui::TLabel>(this, "LProgresso");
    LProgresso->setGeometry(8, 60, 504, 60);
    LProgresso->setWordWrap(true);
    LProgresso->setCaption(
        QStringLiteral("Selecione a UF do cadastro que deseja consultar e clique em \"Prosseguir\"."));

    Panel1 = ui::component<ui::TPanel>(this, "Panel1");
    Panel1->setGeometry(0, 130, 520, 170);
    L_nome = ui::component<ui::TLabel>(Panel1, "L_nome");
    L_nome->setGeometry(8, 4, 504, 20);
    R_endereco1 = ui::component<QRadioButton>(Panel1, "R_endereco1");
    R_endereco1->setGeometry(8, 28, 504, 22);
    R_endereco1->setChecked(true);
    L_cep = ui::component<ui::TLabel>(Panel1, "L_cep");
    L_cep->setGeometry(8, 54, 504, 20);
    auto* lEndCep = new QLabel(QStringLiteral("Endereço referente ao CEP:"), Panel1);
    lEndCep->move(8, 80);
    R_endereco2 = ui::component<QRadioButton>(Panel1, "R_endereco2");
    R_endereco2->setGeometry(8, 98, 504, 22);
    b_confirmar = ui::component<ui::TButton>(Panel1, "b_confirmar", QStringLiteral("C&onfirmar"));
    b_confirmar->setGeometry(412, 132, 100, 26);
    // The height with Panel1 open, 300 here. FormShow subtracts the panel's 170 and opens the
    // window at 130, and cxButton1Click goes back to this value, so repeated queries do not add
    // up.
    alturaProjeto_ = height();

    cmbUF->OnKeyPress = [this](QChar& key) { cmbUFKeyPress(key); };
    cxButton1->OnClick = [this] { cxButton1Click(); };
    b_confirmar->OnClick = [this] { b_confirmarClick(); };
    OnCreate = [this] { FormCreate(); };
    OnDestroy = [this] { FormDestroy(); };
    OnShow = [this] { FormShow(); };

    // The clerk's window waits for the whole call: the read time-out bounds it all, however the
    // answer trickles in.
    const int timeout = TimeoutLeituraMs();
    http_.setTimeout(timeout);
    http_.setDeadline(timeout);
    http_.setHeader("Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    http_.setHeader("User-Agent", "Mozilla/3.0 (compatible; Indy Library)");
    ConfiguraCertificados(http_);
    // Comes last, once the handlers and the HTTP client are set up.
    DoCreate();
}

TF_SEFAZ::~TF_SEFAZ() {
    // FormDestroy is also bound to OnDestroy. Running it twice does no harm: it leaves F_CEP null,
    // and deleting null does nothing.
    FormDestroy();
    // The global is cleared only if it points to this window, so another instance stored there
    // keeps its pointer.
    if (::F_SEFAZ == this) ::F_SEFAZ = nullptr;
}

void TF_SEFAZ::FormCreate() {
    // An existing TF_CEP is kept, so a second call does not leak the first object.
    if (!F_CEP) F_CEP = new TF_CEP(nullptr);
}

void TF_SEFAZ::FormDestroy() {
    delete F_CEP;
    F_CEP = nullptr;
}

// Reads TipoDocumento and Documento, so both must be set before the window is shown, as
// ConsultaNovoCNPJ does. The confirmation panel stays closed and its button disabled until
// cxButton1Click has an address to offer.
void TF_SEFAZ::FormShow() {
    LTipoDocumento->setCaption(Q(NomeDocumento()));
    edDocumento->setText(Documento);
    // isHidden tells whether the panel itself was hidden; isVisible would also be false while the
    // window is not yet on screen. The height is therefore reduced only when the panel goes from
    // open to closed.
    if (!Panel1->isHidden()) resize(width(), alturaProjeto_ - Panel1->height());
    Panel1->hide();
    b_confirmar->setEnabled(false);
}

void TF_SEFAZ::cmbUFKeyPress(QChar& key) { key = QChar(); }

// Returns the text between the first opening tag and the first closing tag, by plain search and
// without an XML parser. In "<UF>SP</UF>" the opening tag is at 0, the content starts at 4 and the
// closing tag is at 6, which gives "SP". The tag must match exactly, so one with attributes is not
// found. A missing tag and an empty one both give an empty string.
std::string TF_SEFAZ::GetValueTag(const std::string& sTag, const std::string& sXML) {
    const std::string abre = "<" + sTag + ">", fecha = "</" + sTag + ">";
    const size_t ini = sXML.find(abre), fim = sXML.find(fecha);
    if (ini == std::string::npos || fim == std::string::npos) return {};
    const size_t de = ini + abre.size();
    return fim > de ? sXML.substr(de, fim - de) : std::string();
}

// Compares with case, and takes the text to look for first and the text to search second.
bool TF_SEFAZ::FindString(const std::string& sSubString, const std::string& sString) {
    return sString.find(sSubString) != std::string::npos;
}

std::string TF_SEFAZ::NomeDocumento() const {
    switch (TipoDocumento) {
        case TTipoDocumentoConsulta::tdCNPJ: return "CNPJ";
        case TTipoDocumentoConsulta::tdIE: return "IE";
        case TTipoDocumentoConsulta::tdCPF: return "CPF";
    }
    return {};
}

// Clears the previous answer, so nothing from an earlier query shows through when a new one fails.
// The argument is not used, and Documento and TipoDocumento are left alone.
void TF_SEFAZ::Inicializa(double) {
    XMLCadastro = TXMLCadastro{};
    Resultado = -1;
}

// Pending messages are processed after the change so that the text can be painted before a
// blocking step such as the request in obtemRetorno.
void TF_SEFAZ::progresso(const QString& texto) {
    LProgresso->setCaption(texto);
    ui::Application::instance().ProcessMessages();
}

// The name in xMun wins. When it is missing, empty or "-", the code in cMun is looked up among the
// cities of the given state. The result is empty if the state fails the check or the lookup gives
// null.
std::string TF_SEFAZ::cidadeDe(const std::string& bloco, const std::string& uf) {
    std::string cidade;
    if (FindString("<xMun>", bloco)) cidade = Decodifica(GetValueTag("xMun", bloco));
    if ((cidade.empty() || cidade == "-") && FindString("<cMun>", bloco)) {
        // The state comes from the answer: only a real state abbreviation may enter the condition.
        static const QRegularExpression kUF(QStringLiteral("^[A-Z]{2}$"));
        if (!kUF.match(Q(uf)).hasMatch()) return {};
        const db::Value v = U_MERIX::BuscaCampo("merix_fin.cidade", "descricao", "codigo_municipio_ibge",
                                                "uf = '" + uf + "'", db::Value(GetValueTag("cMun", bloco)));
        cidade = v.isNull() ? std::string() : v.asString();
    }
    return cidade;
}

// Nome and Fantasia pass through Decodifica; the other fields are taken as they come. A tag
// missing from the block empties its field, so on a reused record no value read here is left over
// from an earlier block.
void TF_SEFAZ::leCadastro(const std::string& bloco, TXMLCadastro& d) {
    d.SituacaoCadastro = GetValueTag("cSit", bloco);
    d.Nome = Decodifica(GetValueTag("xNome", bloco));
    d.Fantasia = Decodifica(GetValueTag("xFant", bloco));
    d.CNPJ = GetValueTag("CNPJ", bloco);
    d.IE = GetValueTag("IE", bloco);
    d.UF = GetValueTag("UF", bloco);
    d.RegimeApuracao = GetValueTag("xRegApur", bloco);
    d.CNAE = GetValueTag("CNAE", bloco);
}

// Needs d.UF already filled, because cidadeDe filters by it: leCadastro must run first on the same
// block. The complement joins the street, so "Rua A" and "Sala 2" give "Rua A, Sala 2", while the
// number keeps its own field.
void TF_SEFAZ::leEndereco(const std::string& bloco, TXMLCadastro& d) {
    d.Endereco = Decodifica(GetValueTag("xLgr", bloco));
    const std::string complemento = Decodifica(GetValueTag("xCpl", bloco));
    if (!complemento.empty()) d.Endereco += ", " + complemento;
    d.Numero = GetValueTag("nro", bloco);
    d.Bairro = Decodifica(GetValueTag("xBairro", bloco));
    d.Cidade = cidadeDe(bloco, d.UF);
}

// Takes the status from the whole answer but the registration only from its first infCad block;
// escolheInscricao walks through the blocks when there are several to choose from.
TXMLCadastro TF_SEFAZ::leRetorno(const std::string& xml) {
    TXMLCadastro r;
    r.XML = xml;
    r.SituacaoRetorno = GetValueTag("cStat", xml);
    r.MotivoRetorno = GetValueTag("xMotivo", xml);
    const std::string cad = GetValueTag("infCad", xml);
    leCadastro(cad, r);
    leEndereco(cad, r);
    r.CEP = Rotinas::SoNumeros(GetValueTag("CEP", cad));
    return r;
}

// Returns the parsed answer, from the cache if it holds a recent one, otherwise from the service.
// A failure leaves SituacaoRetorno empty and puts its reason in MotivoRetorno, which is how
// ConsultaCNPJ tells it from a registry answer. LeParametros runs outside the try, so a database
// exception there reaches the caller.
TXMLCadastro TF_SEFAZ::obtemRetorno(const std::string& documento, const std::string& uf) {
    TXMLCadastro r;
    ParametrosEdoc p;
    if (!LeParametros(p)) {
        r.MotivoRetorno = "Parametros NFE não configurado para a empresa";
        return r;
    }
    // Declared outside the try so that the handler can still return the text read so far.
    std::string xml;
    try {
        const QString host = Q(p.host).trimmed();
        const QString base = (host.startsWith(QLatin1String("http")) ? host : QStringLiteral("http://") + host) +
                             QLatin1Char(':') + Q(p.porta);

        db::Query cache("Data_Base");
        cache.SQL.Add("select xml from MERIX.CACHE_CADASTRO where cnpj = :pCNPJ and uf = :pUF and data >= (sysdate - 1)");
        cache.ParamByName("pCNPJ").AsString(documento);
        cache.ParamByName("pUF").AsString(uf);
        cache.Open();
        if (!cache.Eof()) xml = cache.FieldByName("xml").AsString();
        cache.Close();
        // A row whose text has no cStat does not count as cached: the service is asked again.
        const bool emCache = !GetValueTag("cStat", xml).empty();

        if (!emCache) {
            // The password goes only to this host: redirects are not followed.
            http_.setBasicAuth(Q(p.usuario), Q(p.senha));
            const net::HeaderList cabecalhos = {
                {"encode", "true"}, {"cnpj", Q(p.cnpj).toUtf8()}, {"grupo", Q(p.grupo).toUtf8()}};
            const QString endereco = base + QStringLiteral("/ManagerAPIWeb/nfe/conscad?grupo=") + ValorURL(p.grupo) +
                                     QStringLiteral("&cnpj=") + ValorURL(p.cnpj) + QStringLiteral("&CNPJConsCad=") +
                                     ValorURL(documento) + QStringLiteral("&UF=") + ValorURL(uf);
            const net::HttpResponse resposta = http_.get(QUrl(endereco), cabecalhos);
            // http_ is a member and outlives this call, so the credentials are removed at once. If
            // get throws, the handler below removes them.
            http_.clearBasicAuth();
            if (!resposta.ok()) {
                TXMLCadastro falha;
                falha.MotivoRetorno = MotivoFalha(resposta);
                return falha;
            }
            const QString texto = resposta.text();
            xml = S(texto);
            // Only an answer with a cStat is stored; otherwise an error text could take the place
            // of a registration in the cache.
            if (texto.size() <= kMaximoCache && !GetValueTag("cStat", xml).empty()) {
                db::Query grava("Data_Base");
                // One block drops old rows, then replaces the row of this document and state, so
                // the delete must come before the insert. On day 10 at 15:00 the query above
                // accepts rows from day 9 at 15:00 on, while the purge removes those dated day 8
                // at 00:00 or earlier.
                grava.SQL.Add("BEGIN");
                grava.SQL.Add("  DELETE MERIX.CACHE_CADASTRO WHERE data <= trunc(sysdate-2);");
                grava.SQL.Add("  DELETE MERIX.CACHE_CADASTRO WHERE cnpj = :pCNPJ AND uf = :pUF;");
                grava.SQL.Add("  INSERT INTO MERIX.CACHE_CADASTRO (cnpj, uf, xml) VALUES (:pCNPJ, :pUF, :pXML);");
                grava.SQL.Add("END;");
                grava.ParamByName("pCNPJ").AsString(documento);
                grava.ParamByName("pUF").AsString(uf);
                grava.ParamByName("pXML").AsString(xml);
                grava.ExecSQL();
            }
        }

        // The service can answer with a failure text instead of a registration. It is cleaned into
        // MotivoRetorno, and SituacaoRetorno stays empty.
        if (FindString("EXCEPTION", xml) || FindString("EspdManNFeException", xml)) {
            r.XML = xml;
            // The longer word must go first. Removal ignores case, so taking out "EXCEPTION"
            // before it would leave "EspdManNFe" behind. With this order
            // "EspdManNFeException|Erro;" ends as "Erro".
            std::string motivo = RemoveTodos(xml, QStringLiteral("EspdManNFeException"));
            motivo = RemoveTodos(motivo, QStringLiteral("EXCEPTION"));
            motivo = RemoveTodos(motivo, QStringLiteral("|"));
            r.MotivoRetorno = RemoveTodos(motivo, QStringLiteral(";"));
            return r;
        }
        return leRetorno(xml);
    } catch (const std::exception& e) {
        http_.clearBasicAuth();
        TXMLCadastro falha;
        falha.XML = xml;
        falha.MotivoRetorno = "A consulta ao cadastro falhou (" + std::string(e.what()) + ")";
        return falha;
    }
}

void TF_SEFAZ::mostraCadastro() {
    const TXMLCadastro& x = XMLCadastro;
    L_nome->setCaption(Q(x.Nome));
    R_endereco1->setText(Q(x.Endereco + " " + x.Numero + " " + x.Bairro + " " + x.Cidade + "-" + x.UF));
    L_cep->setCaption(Q(x.CEP));
}

// Walks through the infCad blocks of XMLCadastro.XML and leaves in XMLCadastro the data of the
// last block visited. It stops at the first block whose IE equals the one on file for the
// customer, or whose situation is "1". With situations 0, 0, 1 and no matching IE it ends on the
// third block and returns 0; if the first block has the customer's IE, it stops there and returns
// 1.
int TF_SEFAZ::escolheInscricao(const std::string& documento) {
    std::string ieCliente;
    {
        db::Query q("Data_Base");
        q.SQL.Add("select merix.so_numero(c.inscricao_estadual) inscricao_estadual");
        q.SQL.Add("from merix_fin.cliente c");
        q.SQL.Add("where merix.so_numero(c.cgc) = merix.so_numero(:CNPJ)");
        q.ParamByName("CNPJ").AsString(documento);
        q.Open();
        if (!q.Eof()) ieCliente = q.FieldByName("inscricao_estadual").AsString();
    }
    // A reference into the record that the loop rewrites. It stays valid because leCadastro and
    // leEndereco do not touch the XML field.
    const std::string& xml = XMLCadastro.XML;
    const std::string abre = "<infCad>", fecha = "</infCad>";
    int resultado = -1;  // an answer without any registration block found nothing
    size_t pos = 0;
    for (;;) {
        const size_t ini = xml.find(abre, pos);
        if (ini == std::string::npos) break;
        const size_t fim = xml.find(fecha, ini + abre.size());
        // A block that is cut off ends the walk, and the result of the blocks before it stands.
        if (fim == std::string::npos) break;
        const std::string bloco = xml.substr(ini + abre.size(), fim - ini - abre.size());
        TXMLCadastro& x = XMLCadastro;
        leCadastro(bloco, x);
        if (FindString("<ender>", bloco)) {
            leEndereco(bloco, x);
            const std::string cep = GetValueTag("CEP", bloco);
            x.CEP = cep.empty() ? cep : InsereHifenCEP(cep);
            mostraCadastro();
        }
        resultado = x.SituacaoCadastro == "1" ? 0 : 1;
        if (x.IE == ieCliente || resultado == 0) break;
        // Resumes after the closing tag; otherwise the same block would be found again without
        // end.
        pos = fim + fecha.size();
    }
    return resultado;
}

// Returns 0 when the registration's situation is "1", 1 for another situation, -1 when the
// registry answered without a registration, and 9 when no answer could be read. It does not store
// the code in Resultado, which Inicializa has just set to -1: the caller must use the return
// value.
int TF_SEFAZ::ConsultaCNPJ(double codigoEmpresa, const std::string& CNPJ, const std::string& UF) {
    try {
        progresso(QStringLiteral("Incializando variáveis de ambiente"));
        Inicializa(codigoEmpresa);
        TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
        Documento = CNPJ;
        progresso(QStringLiteral("Manager eDoc Consultando Sefaz"));

        TXMLCadastro lido;
        bool falhou = false;
        // obtemRetorno turns most failures into a record itself. This catches what escapes it,
        // such as a database error while reading the settings.
        try {
            lido = obtemRetorno(CNPJ, UF);
        } catch (const std::exception& e) {
            falhou = true;
            lido = TXMLCadastro{};
            lido.MotivoRetorno = e.what();
        }
        // Only the raw text and the status are copied at this point. The registration fields stay
        // blank until one of the branches below fills them.
        XMLCadastro.XML = lido.XML;
        XMLCadastro.SituacaoRetorno = lido.SituacaoRetorno;
        XMLCadastro.MotivoRetorno = lido.MotivoRetorno;
        progresso(QStringLiteral("Analisando retorno"));
        if (falhou) {
            XMLCadastro.SituacaoRetorno.clear();
            progresso(QStringLiteral("Conexão com eDoc falhou"));
            return 9;
        }
        progresso(QStringLiteral("Retorno: ") + Q(XMLCadastro.SituacaoRetorno) + QStringLiteral(" - ") +
                  Q(XMLCadastro.MotivoRetorno));

        // "111" takes the single registration already parsed into lido, while "112" sends the raw
        // text to escolheInscricao to pick one of several blocks.
        if (XMLCadastro.SituacaoRetorno == "111") {
            XMLCadastro = lido;
            if (!XMLCadastro.CEP.empty()) XMLCadastro.CEP = InsereHifenCEP(XMLCadastro.CEP);
            mostraCadastro();
            return XMLCadastro.SituacaoCadastro == "1" ? 0 : 1;
        }
        if (XMLCadastro.SituacaoRetorno == "112") return escolheInscricao(CNPJ);
        // A registry answer (cStat) that is not a registration: not registered. No answer at
        // all (HTTP error, a failure text, an unreadable page): the registry could not be read.
        return XMLCadastro.SituacaoRetorno.empty() ? 9 : -1;
    } catch (const std::exception& e) {
        // Both situations are emptied so that a half-read answer cannot pass for a registration.
        XMLCadastro.SituacaoRetorno.clear();
        XMLCadastro.SituacaoCadastro.clear();
        XMLCadastro.MotivoRetorno = e.what();
        // Set directly and not through progresso, so no messages are processed inside the handler.
        LProgresso->setCaption(Q(XMLCadastro.MotivoRetorno));
        return 9;
    } catch (...) {
        XMLCadastro.SituacaoRetorno.clear();
        XMLCadastro.SituacaoCadastro.clear();
        return 9;
    }
}

// Stores the query's data before ShowModal, since FormShow and cxButton1Click read it from the
// members. ShowModal blocks until the window closes; Resultado then holds what the last query left
// there, or -1 if none was run.
int TF_SEFAZ::ConsultaNovoCNPJ(double codigoEmpresa, const std::string& CNPJ) {
    Inicializa(codigoEmpresa);
    CodigoEmpresa = codigoEmpresa;
    Documento = CNPJ;
    TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    ShowModal();
    return Resultado;
}

void TF_SEFAZ::cxButton1Click() {
    // A new try starts from the registry's address with both choices open.
    R_endereco1->setChecked(true);
    R_endereco2->setEnabled(true);
    R_endereco2->setText(QString());

    Resultado = ConsultaCNPJ(CodigoEmpresa, Documento, cmbUF->Text());
    if (Resultado == 9) Resultado = -1;  // the window tells only found or not found
    // After the line above, a 9 in Resultado can only come from the CEP lookup below.
    if (Resultado == 0 || Resultado == 1) {
        if (XMLCadastro.CEP.empty()) {
            // Without a CEP there is no postal address to choose.
            R_endereco2->setEnabled(false);
        } else {
            progresso(QStringLiteral("Validando CEP..."));
            // -1 means that the CEP does not exist: the registry's address can still be confirmed,
            // with result 3. A value other than -1 and 0 is a communication problem and leads to
            // the question about a new query.
            switch (F_CEP->Consulta(XMLCadastro.CEP)) {
                case -1:
                    progresso(QStringLiteral("CEP não encontrado!"));
                    R_endereco2->setText(QStringLiteral("CEP não encontrado!"));
                    R_endereco2->setEnabled(false);
                    Resultado = 3;
                    break;
                case 0: {
                    progresso(QStringLiteral("Escolha o endereço e clique em \"Confirmar\"."));
                    const TDadosCEP& d = F_CEP->Dados;
                    R_endereco2->setText(Q(d.Endereco + " " + d.Bairro + " " + d.Municipio + "-" + d.UF));
                    Resultado = 0;
                    break;
                }
                default:
                    progresso(QStringLiteral("Problema de comunicação com WebService CEP. Verifique sua conexão "
                                             "com a Internet e tente consultar novamente."));
                    Resultado = 9;
                    break;
            }
        }
    }
    // These results have an address to confirm, so the window grows back to its full height with
    // the panel open.
    if (Resultado == 0 || Resultado == 1 || Resultado == 3) {
        resize(width(), alturaProjeto_);
        Panel1->show();
        b_confirmar->setEnabled(true);
        return;
    }
    if (ui::Messages::MessageDlg("Deseja efetuar nova consulta?", ui::MsgDlgType::mtConfirmation, ui::mbYesNo) ==
        ui::mrYes) {
        // On yes the window stays open with the focus on the state, ready for another try; on no
        // it closes as cancelled.
        cmbUF->setFocus(Qt::OtherFocusReason);
        return;
    }
    setModalResult(ui::mrCancel);
}

void TF_SEFAZ::b_confirmarClick() {
    // The second choice is disabled when there was no CEP or it was not found, and then
    // F_CEP->Dados holds no address for this query.
    if (R_endereco2->isChecked() && R_endereco2->isEnabled()) {
        const TDadosCEP& d = F_CEP->Dados;
        XMLCadastro.Endereco = d.Endereco;
        XMLCadastro.Bairro = d.Bairro;
        XMLCadastro.UF = d.UF;
        XMLCadastro.Cidade = d.Municipio;
        // The registry's number belongs to the registry's street, so it is dropped when the postal
        // address replaces it. Fields not set here, such as the name and the CEP, keep the
        // registry's values.
        XMLCadastro.Numero.clear();
    }
    setModalResult(ui::mrOk);
}
