/*
 * A modal window searches a postal code service by address and hands back one chosen code. The
 * search fills cds_, which the grid mirrors row by row; on OK, Pesquisa takes the current row's
 * code and passes it to Consulta. Consulta asks the service again for that single code, fills
 * Dados and has SincronizaTabelas add the city and the code to the database when they are not
 * there yet. Consulta can also be called directly with a code, without showing the window.
 */
#include "framework/U_CEP.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>

#include <stdexcept>

#include "framework/U_MERIX.h"
#include "platform/settings/Settings.h"

// Reset by the destructor when it refers to the window being destroyed.
TF_CEP* F_CEP = nullptr;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// The in-memory list keeps its fields' sizes, as a string field of that size would.
std::string Cabe(const QString& s, int tamanho) { return S(s.left(tamanho)); }

// The municipality code as a number; a text that is no integer fails like the conversion does.
int64_t CodigoNumerico(const std::string& codigo) {
    size_t i = 0;
    if (i < codigo.size() && (codigo[i] == '-' || codigo[i] == '+')) ++i;
    // An empty text or a lone sign has no digit and is refused.
    bool digits = i < codigo.size();
    for (size_t j = i; j < codigo.size(); ++j)
        if (codigo[j] < '0' || codigo[j] > '9') digits = false;
    // Eighteen digits always fit in 64 bits, so the conversion below cannot overflow.
    if (!digits || codigo.size() - i > 18) throw std::runtime_error("'" + codigo + "' is not a valid integer value");
    return std::stoll(codigo);
}

// Used when the timeout setting is absent, not a number, or not positive.
constexpr int kTimeoutPadraoMs = 15000;

}  // namespace

// "12345678" becomes "12345-678". The code must come without its hyphen, as a second one would be
// added.
std::string InsereHifenCEP(const std::string& cep) {
    QString s = Q(cep);
    // The position is capped at the text's length because QString pads with blanks when inserting
    // beyond the end; a shorter code just gets the hyphen last.
    s.insert(qMin<qsizetype>(5, s.size()), QLatin1Char('-'));
    return S(s);
}

// Without the setting nothing is added, and a file that does not open is passed over without an
// error.
void ConfiguraCertificados(net::HttpClient& http) {
    const std::string arquivo = settings::value("net/ca_file");
    if (arquivo.empty()) return;
    QFile f(Q(arquivo));
    if (f.open(QIODevice::ReadOnly)) http.addTrustedCaCertificatesFromPem(f.readAll());
}

// An empty setting gives an empty URL.
QUrl TF_CEP::Endpoint() {
    const std::string base = settings::value("cep/endpoint");
    if (base.empty()) return {};
    return net::IJQXCep::EndpointOn(Q(base));
}

TF_CEP::TF_CEP(QWidget* owner) : ui::TForm(owner, "F_CEP") {
    setCaption(QStringLiteral("Pesquisa CEP"));
    resize(640, 420);

    B_OK = ui::component<ui::TSpeedButton>(this, "B_OK", QStringLiteral("&OK"));
    B_Cancela = ui::component<ui::TSpeedButton>(this, "B_Cancela", QStringLiteral("&Cancela"));
    B_Localiza = ui::component<ui::TSpeedButton>(this, "B_Localiza", QStringLiteral("&Localizar"));
    B_OK->setGeometry(4, 4, 80, 24);
    B_Cancela->setGeometry(88, 4, 80, 24);
    B_Localiza->setGeometry(172, 4, 80, 24);

    auto rotulo = [this](const QString& texto, int x, int y) {
        auto* l = new QLabel(texto, this);
        l->move(x, y);
        return l;
    };
    auto edit = [this](const char* nome, int x, int y, int w) {
        auto* e = ui::component<ui::TEdit>(this, nome);
        e->setCharCase(ui::TEditCharCase::ecUpperCase);
        e->setGeometry(x, y, w, 22);
        return e;
    };
    rotulo(QStringLiteral("UF"), 8, 36);
    edtUf = edit("edtUf", 8, 52, 40);
    rotulo(QStringLiteral("Município"), 56, 36);
    edtMunic = edit("edtMunic", 56, 52, 220);
    rotulo(QStringLiteral("Endereço"), 8, 80);
    edtEnd = edit("edtEnd", 8, 96, 300);
    rotulo(QStringLiteral("Bairro"), 316, 80);
    edtBairro = edit("edtBairro", 316, 96, 200);
    rotulo(QStringLiteral("Limitar ao máximo"), 284, 54);
    spnLimite = ui::component<QSpinBox>(this, "spnLimite");
    // The search limit is at least 1 and starts at 30.
    spnLimite->setRange(1, 9999);
    spnLimite->setValue(30);
    spnLimite->setGeometry(400, 52, 60, 22);
    rotulo(QStringLiteral("Resultados"), 466, 54);

    cxGrid1 = ui::component<QTableWidget>(this, "cxGrid1");
    cxGrid1->setGeometry(8, 128, 624, 284);
    // The columns must stay in the order in which mostraLista lists the fields of a row.
    cxGrid1->setColumnCount(5);
    cxGrid1->setHorizontalHeaderLabels({QStringLiteral("CEP"), QStringLiteral("Endereco"), QStringLiteral("Bairro"),
                                        QStringLiteral("Municipio"), QStringLiteral("UF")});
    cxGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole rows, one at a time, because the choice is read back as a single row number.
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1->verticalHeader()->hide();

    PopupMenu1 = ui::component<ui::TPopupMenu>(this, "PopupMenu1");
    Pesquisar1 = PopupMenu1->add("Pesquisar1", QStringLiteral("&Localizar"), QKeySequence(Qt::Key_F3),
                                 [this] { Pesquisar1Click(); });
    OK1 = PopupMenu1->add("OK1", QStringLiteral("OK"), QKeySequence(Qt::Key_Return), [this] { OK1Click(); });
    Cancela1 = PopupMenu1->add("Cancela1", QStringLiteral("Cancela"), QKeySequence(Qt::Key_Escape),
                               [this] { Cancela1Click(); });
    ui::setPopupMenu(cxGrid1, PopupMenu1);

    B_OK->OnClick = [this] { B_OKClick(); };
    B_Cancela->OnClick = [this] { B_CancelaClick(); };
    B_Localiza->OnClick = [this] { B_LocalizaClick(); };
    connect(cxGrid1, &QTableWidget::cellDoubleClicked, this,
            [this] { ui::dispatch([this] { cxGrid1DBTableView1DblClick(); }, cxGrid1); });

    Q_Cidade.Name = "Q_Cidade";
    Q_CEP.Name = "Q_CEP";

    bool ok = false;
    // toInt reports failure for an empty or non-numeric text, and the default then applies.
    const int timeout = QString::fromStdString(settings::value("cep/timeout")).toInt(&ok);
    http_.setTimeout(ok && timeout > 0 ? timeout : kTimeoutPadraoMs);
    ConfiguraCertificados(http_);
    DoCreate();
}

TF_CEP::~TF_CEP() {
    // Another window may have taken the global over, and its reference must survive this one's
    // end.
    if (F_CEP == this) F_CEP = nullptr;
}

net::IJQXCep TF_CEP::servico() { return net::IJQXCep(http_, Endpoint()); }

void TF_CEP::Inicializa() { Dados = TDadosCEP{}; }

// Returns 0 when the code was found and stored, -1 when it is malformed or unknown to the service,
// and 9 when anything throws. A malformed code leaves the previous Dados untouched, while a
// failure in the database step returns 9 with Dados already filled.
int TF_CEP::Consulta(const std::string& pCEP) {
    const QString cep = Q(pCEP);
    // Requires the form "12345-678": nine characters with the hyphen at index 5. Whether the
    // others are digits is not checked.
    if (cep.size() != 9 || cep[5] != QLatin1Char('-')) return -1;
    Inicializa();
    try {
        // The service gets the code without its hyphen; the extra copy is there because remove
        // changes the string in place.
        const net::CepStructArray lista = servico().ConsultaCep(QString(cep).remove(5, 1));
        if (lista.isEmpty()) return -1;
        const net::CepStruct& r = lista.first();
        Dados.CodigoMunicipio = S(r.cod_munic);
        Dados.CEP = InsereHifenCEP(S(r.cep));
        Dados.Endereco = S(r.endereco);
        Dados.UF = S(r.uf);
        Dados.Municipio = S(r.nome_munic);
        Dados.Bairro = S(r.bairro);
        SincronizaTabelas();
        return 0;
    } catch (...) {
        return 9;
    }
}

// The city comes first because the postal code row stores its id. It is looked up by state and
// exact name, and inserted when no row matches.
void TF_CEP::SincronizaTabelas() {
    Q_Cidade.Close();
    Q_Cidade.SQL.Clear();
    Q_Cidade.SQL.Add("select id_cidade from merix_fin.cidade");
    Q_Cidade.SQL.Add("where uf = :uf");
    Q_Cidade.SQL.Add("and descricao = :descricao");
    Q_Cidade.ParamByName("uf").AsString(Dados.UF);
    Q_Cidade.ParamByName("descricao").AsString(Dados.Municipio);
    Q_Cidade.Open();
    if (!Q_Cidade.Eof()) {
        Dados.IDCidade = Q_Cidade.FieldByName("id_cidade").AsFloat();
        Q_Cidade.Close();
    } else {
        Q_Cidade.Close();
        // Converted before a sequence number is drawn, so a code that is not numeric stops the
        // work with nothing inserted.
        const int64_t ibge = CodigoNumerico(Dados.CodigoMunicipio);
        Dados.IDCidade = U_MERIX::ProximoSequencial("MERIX_FIN.SQ_CIDADE");
        Q_Cidade.SQL.Clear();
        Q_Cidade.SQL.Add("insert into merix_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge)");
        Q_Cidade.SQL.Add("values (:id_cidade, :codigo, :descricao, :uf, :codigo_municipio_ibge)");
        Q_Cidade.ParamByName("id_cidade").AsFloat(Dados.IDCidade);
        // A new city gets the same number as id and as codigo.
        Q_Cidade.ParamByName("codigo").AsFloat(Dados.IDCidade);
        Q_Cidade.ParamByName("descricao").AsString(Dados.Municipio);
        Q_Cidade.ParamByName("uf").AsString(Dados.UF);
        Q_Cidade.ParamByName("codigo_municipio_ibge").AsInteger(ibge);
        Q_Cidade.ExecSQL();
    }

    Q_CEP.Close();
    Q_CEP.SQL.Clear();
    Q_CEP.SQL.Add("select cep from merix_fin.cep");
    Q_CEP.SQL.Add("where cep = :cep");
    Q_CEP.ParamByName("cep").AsString(Dados.CEP);
    Q_CEP.Open();
    const bool existe = !Q_CEP.Eof();
    Q_CEP.Close();
    // A code already on file keeps its row as it is; the service's address does not overwrite it.
    if (existe) return;
    Q_CEP.SQL.Clear();
    Q_CEP.SQL.Add("insert into merix_fin.cep (cep, logradouro, codigo_cidade, bairro)");
    Q_CEP.SQL.Add("values (:cep, :logradouro, :codigo_cidade, :bairro)");
    Q_CEP.ParamByName("cep").AsString(Dados.CEP);
    Q_CEP.ParamByName("logradouro").AsString(Dados.Endereco);
    Q_CEP.ParamByName("codigo_cidade").AsFloat(Dados.IDCidade);
    Q_CEP.ParamByName("bairro").AsString(Dados.Bairro);
    Q_CEP.ExecSQL();
}

// Gives -2 when the window closes without OK, otherwise the result of Consulta.
int TF_CEP::Pesquisa() {
    if (ShowModal() != ui::mrOk) return -2;
    const int linha = LinhaAtual();
    // With no row chosen the empty text fails Consulta's format check and gives -1. The codes in
    // cds_ already carry the hyphen that check demands.
    return Consulta(linha < 0 ? std::string() : cds_[size_t(linha)].Cep);
}

// The grid's row number is also an index into cds_, so it is accepted only while it lies inside
// that list.
int TF_CEP::LinhaAtual() const {
    const int linha = cxGrid1->currentRow();
    return linha >= 0 && size_t(linha) < cds_.size() ? linha : -1;
}

void TF_CEP::B_LocalizaClick() {
    // Emptied and redrawn before the service is called, so a call that throws leaves no results of
    // the previous search on screen.
    cds_.clear();
    mostraLista();
    const net::CepStructArray lista =
        servico().ConsultaEndereco(edtEnd->text(), edtBairro->text(), edtMunic->text(), edtUf->text(), spnLimite->value());
    for (const net::CepStruct& r : lista)
        cds_.push_back({Cabe(Q(InsereHifenCEP(S(r.cep))), 20), Cabe(r.endereco, 100), Cabe(r.bairro, 100),
                        Cabe(r.nome_munic, 100), Cabe(r.uf, 20)});
    mostraLista();
    cxGrid1->setFocus(Qt::OtherFocusReason);
}

void TF_CEP::mostraLista() {
    // Row i shows cds_[i], which LinhaAtual relies on; setting the count also drops the rows of a
    // longer earlier result.
    cxGrid1->setRowCount(int(cds_.size()));
    for (int i = 0; i < int(cds_.size()); ++i) {
        const TCepLinha& l = cds_[size_t(i)];
        const std::string* campos[] = {&l.Cep, &l.Endereco, &l.Bairro, &l.Municipio, &l.Uf};
        // The table takes ownership of each item and deletes the one it replaces.
        for (int c = 0; c < 5; ++c) cxGrid1->setItem(i, c, new QTableWidgetItem(Q(*campos[c])));
    }
    // Makes the first result current, so OK right after a search takes it.
    if (!cds_.empty()) cxGrid1->setCurrentCell(0, 0);
}

// The modal result ends the window's modal run, and Pesquisa goes on from there.
void TF_CEP::B_OKClick() { setModalResult(ui::mrOk); }
void TF_CEP::B_CancelaClick() { setModalResult(ui::mrCancel); }
// The double click and the menu entries go through the buttons, so each action has a single
// handler.
void TF_CEP::cxGrid1DBTableView1DblClick() { B_OK->Click(); }
void TF_CEP::OK1Click() { B_OK->Click(); }
void TF_CEP::Pesquisar1Click() { B_Localiza->Click(); }
void TF_CEP::Cancela1Click() { B_Cancela->Click(); }
