#include "framework/C_PesquisaGlobal.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "platform/ui/Application.h"
#include "platform/ui/Lang.h"
#include "platform/ui/Messages.h"

using ClausulaSQL::Caixa;

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::string upperAscii(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

// Texts of the search windows in Portuguese, Spanish and English.
void registraTextos(const std::string& classe, int geracao) {
    static std::set<std::string> feitas;
    if (!feitas.insert(classe).second) return;
    std::vector<ui::Translation> t{
        {"", "Caption", {"Pesquisa", "Búsqueda", "Search"}},
        {"B_OK", "Caption", {"&OK", "&OK", "&OK"}},
        {"B_Cancela", "Caption", {"&Cancela", "&Cancela", "&Cancel"}},
        {"B_Tabela", "Caption", {"&Tabela", "&Tabla", "&Table"}},
    };
    if (geracao == 5) {
        t.push_back({"B_Localiza", "Caption", {"&Localizar", "&Localizar", "&Find"}});
        t.push_back({"B_Localiza", "toolTip", {"Localiza um registro", "Localiza un registro", "Finds a record"}});
    } else {
        t.push_back({"B_Pesquisa", "Caption", {"&Pesquisar", "&Buscar", "&Search"}});
    }
    if (geracao == 1) {
        t.push_back({"Label1", "Caption", {"Modo de Pesquisa:", "Modo de Búsqueda:", "Search Mode:"}});
        t.push_back({"RadioButton1", "text", {"Conteúdo", "Contenido", "Contents"}});
        t.push_back({"RadioButton2", "text", {"Iniciado por", "Iniciado por", "Starting with"}});
        t.push_back({"RadioButton3", "text", {"Finalizado por", "Finalizado por", "Ending with"}});
    } else {
        t.push_back({"RadioMaiuscula", "text", {"&Maiúsculas", "&Mayúsculas", "&Upper case"}});
        t.push_back({"RadioMinuscula", "text", {"Mi&núsculas", "Mi&núsculas", "&Lower case"}});
        t.push_back({"RadioIdentico", "text", {"&Idêntico", "&Idéntico", "&Exact"}});
    }
    ui::LangDispatcher::instance().registerClass(classe, std::move(t));
}

QRadioButton* radio(QWidget* parent, const char* name, const char* caption, const char* hint = nullptr) {
    auto* r = ui::component<QRadioButton>(parent, name, QString::fromUtf8(caption));
    if (hint) r->setToolTip(QString::fromUtf8(hint));
    return r;
}

ui::TSpeedButton* botao(QWidget* parent, const char* name, const char* caption) {
    return ui::component<ui::TSpeedButton>(parent, name, QString::fromUtf8(caption));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// OrdenaPorColuna

void OrdenaPorColuna(ui::DBGrid& grid, const ui::TColumn& column) {
    ui::HourGlass cursor;
    auto* q = dynamic_cast<db::Query*>(grid.DataSet());
    if (!q) return;
    const std::string campo = ClausulaSQL::Identificador(column.FieldName);
    const std::string antigo = q->SQL.Text();
    db::ParamList parametros = q->Params.list();

    std::string texto = antigo;
    if (!texto.empty() && texto.back() == '\n') texto.pop_back();
    if (!texto.empty() && texto.back() == '\r') texto.pop_back();
    const std::string baixo = lower(texto);
    size_t onde = baixo.find("where");
    // The sort is looked for after the condition: an "order by" inside a subquery that comes
    // before the outer "where" must not cut the condition off.
    size_t ordem = baixo.find("order by", onde == std::string::npos ? 0 : onde);

    std::string cabeca, condicao, ordemAntiga;
    if (onde != std::string::npos) cabeca = texto.substr(0, onde);
    else if (ordem != std::string::npos) cabeca = texto.substr(0, ordem);
    else cabeca = texto;
    if (onde != std::string::npos) {
        size_t de = std::min(texto.size(), onde + 6);
        size_t ate = ordem == std::string::npos ? texto.size() : ordem;
        condicao = ClausulaSQL::Trim(texto.substr(de, ate > de ? ate - de : 0));
    }
    if (ordem != std::string::npos) ordemAntiga = ClausulaSQL::Trim(texto.substr(std::min(texto.size(), ordem + 9)));

    std::string linha = cabeca;
    if (!condicao.empty()) linha += " where " + condicao;
    if (ordemAntiga != campo) {
        const std::string asc = " ASC /* ORDER ASC */";
        if (antigo.find(" order by " + campo + asc) != std::string::npos)
            linha += " order by " + campo + " DESC /* ORDER DESC */";
        else
            linha += " order by " + campo + asc;
    }

    auto reabre = [&](const std::string& sql) {
        q->Close();
        q->SQL.Clear();
        q->SQL.Add(sql);
        for (const auto& p : parametros)
            if (db::Param* novo = q->Params.FindParam(p.name)) *novo = p;
        q->Open();
    };
    try {
        reabre(linha);
    } catch (const std::exception&) {
        ui::Messages::MessageBox("Erro no filtro!", ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONERROR);
        q->Close();
        q->SQL.setText(antigo);
        for (const auto& p : parametros)
            if (db::Param* novo = q->Params.FindParam(p.name)) *novo = p;
        q->Open();
    }
}

// ---------------------------------------------------------------------------------------------
// PesquisaComandos

void PesquisaComandos::criaBarra(ui::TForm* form, QBoxLayout* raiz) {
    auto* barra = new QHBoxLayout;
    B_OK = botao(form, "B_OK", "&OK");
    B_Cancela = botao(form, "B_Cancela", "&Cancela");
    B_Tabela = botao(form, "B_Tabela", "&Tabela");
    B_Tabela->setVisible(false);
    B_OK->ModalResult = ui::mrOk;
    B_Cancela->ModalResult = ui::mrCancel;
    barra->addWidget(B_OK);
    barra->addWidget(B_Cancela);
    barra->addWidget(B_Tabela);
    barra->addStretch();
    raiz->addLayout(barra);
}

void PesquisaComandos::criaMenus(ui::TForm* form, ui::DBGrid* grade, QWidget* painel, const char* pesquisar,
                                 std::function<void()> pesquisa, std::function<void()> pesquisaPainel) {
    using namespace ui;
    PopupMenu1 = component<TPopupMenu>(form, "PopupMenu1");
    Pesquisar1 = PopupMenu1->add("Pesquisar1", pesquisar, QKeySequence(Qt::Key_F3), std::move(pesquisa));
    OK1 = PopupMenu1->add("OK1", "&OK", QKeySequence(Qt::Key_Return), [this] { B_OK->Click(); });
    Cancela1 = PopupMenu1->add("Cancela1", "&Cancela", QKeySequence(Qt::Key_Escape), [this] { B_Cancela->Click(); });
    setPopupMenu(form, PopupMenu1);
    setPopupMenu(grade, PopupMenu1);
    PopupMenu2 = component<TPopupMenu>(form, "PopupMenu2");
    Pesquisar2 = PopupMenu2->add("Pesquisar2", pesquisar, QKeySequence(Qt::Key_Return), std::move(pesquisaPainel));
    setPopupMenu(painel, PopupMenu2);
}

// ---------------------------------------------------------------------------------------------
// TF_PesquisaGlobal

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent) : ui::TForm(parent, "F_PesquisaGlobal") {
    using namespace ui;
    setWindowTitle("Pesquisa");
    Query.Name = "Query";
    Query.DatabaseName = "Data_Base";
    Query.ReadOnly = true;
    DataSource1 = new TDataSource("DataSource1", this, &Query);

    auto* raiz = new QVBoxLayout(this);
    criaBarra(this, raiz);

    Panel1 = component<TPanel>(this, "Panel1");
    auto* painel = new QHBoxLayout(Panel1);
    Word_Search = component<TEdit>(Panel1, "Word_Search");
    B_Pesquisa = botao(Panel1, "B_Pesquisa", "&Pesquisar");
    Label1 = component<TLabel>(Panel1, "Label1", QString::fromUtf8("Modo de Pesquisa:"));
    RadioButton1 = radio(Panel1, "RadioButton1", "Conteúdo", "Considera o conteúdo do campo para executar a pesquisa");
    RadioButton2 = radio(Panel1, "RadioButton2", "Iniciado por", "Considera o início do campo para executar a pesquisa");
    RadioButton3 = radio(Panel1, "RadioButton3", "Finalizado por", "Considera o final do campo para executar a pesquisa");
    RadioButton1->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{Word_Search, B_Pesquisa, Label1, RadioButton1, RadioButton2, RadioButton3})
        painel->addWidget(w);
    raiz->addWidget(Panel1);
    setSearchButton(Word_Search, B_Pesquisa);

    DBGrid1 = component<DBGrid>(this, "DBGrid1");
    DBGrid1->ReadOnly = true;
    DBGrid1->setDataSource(DataSource1);
    raiz->addWidget(DBGrid1, 1);

    criaMenus(this, DBGrid1, Panel1, "&Pesquisar", [this] { B_PesquisaClick(); },
              [this] {
                  B_PesquisaClick();
                  DBGrid1->setFocus();
              });

    B_Pesquisa->OnClick = [this] { B_PesquisaClick(); };
    DBGrid1->OnDblClick = [this] { B_OK->Click(); };
    OnShow = [this] { FormShow(); };

    registraTextos("TF_PesquisaGlobal", 1);
    LangDispatcher::instance().attach(this, "TF_PesquisaGlobal");
    DoCreate();
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() {
    ui::LangDispatcher::instance().detach(this);
    DBGrid1->setDataSource(nullptr);
    Query.Close();
}

std::string TF_PesquisaGlobal::ValorPesquisa() const {
    std::string v = ClausulaSQL::Maiusculas(ClausulaSQL::Trim(Word_Search->Text()));
    if (RadioButton2->isChecked()) return v + "%";
    if (RadioButton3->isChecked()) return "%" + v;
    return "%" + v + "%";
}

void TF_PesquisaGlobal::defineParametro() { Query.ParamByName("WordSearch").AsString(ValorPesquisa()); }

void TF_PesquisaGlobal::FormShow() {
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus();
        defineParametro();
    }
    Query.Close();
    Query.Open();
}

void TF_PesquisaGlobal::B_PesquisaClick() {
    ui::HourGlass cursor;
    defineParametro();
    Query.Close();
    Query.Open();
}

db::Value TF_PesquisaGlobal::Open() {
    db::Value r;
    if (ShowModal() == ui::mrOk && Query.Active() && !Query.IsEmpty()) {
        Results.clear();
        for (int i = 0; i < Query.FieldCount(); ++i) Results.push_back(Query.Fields(i).AsVariant());
        if (ResultField >= 1 && ResultField <= int(Results.size())) r = Results[size_t(ResultField - 1)];
    }
    Query.Close();
    return r;
}

db::Value TF_PesquisaGlobal::GetResults(int Index) const {
    if (Index < 1 || Index > int(Results.size())) return {};
    return Results[size_t(Index - 1)];
}

// ---------------------------------------------------------------------------------------------
// TF_PesquisaGlobalBusca

TF_PesquisaGlobalBusca::TF_PesquisaGlobalBusca(QWidget* parent, const char* name, int geracao)
    : ui::TForm(parent, name), geracao_(geracao) {
    using namespace ui;
    const bool g5 = geracao == 5;
    setWindowTitle("Pesquisa");
    DataSource1 = new TDataSource("DataSource1", this);

    auto* raiz = new QVBoxLayout(this);
    criaBarra(this, raiz);

    Panel1 = component<TPanel>(this, "Panel1");
    auto* painel = new QHBoxLayout(Panel1);
    ComboBox1 = component<TComboBox>(Panel1, "ComboBox1");
    ComboBox1->setStyle(TComboBox::csDropDownList);
    ComboBox2 = component<TComboBox>(Panel1, "ComboBox2");
    ComboBox2->setStyle(TComboBox::csDropDownList);
    QStringList ops;
    for (const auto& o : Operadores()) ops << QString::fromStdString(o);
    ComboBox2->setItems(ops);
    Word_Search = component<TEdit>(Panel1, "Word_Search");
    botaoBusca_ = g5 ? botao(Panel1, "B_Localiza", "&Localizar") : botao(Panel1, "B_Pesquisa", "&Pesquisar");
    if (g5) {
        botaoBusca_->setToolTip("Localiza um registro");
        botaoBusca_->setEnabled(false);
    }
    RadioMaiuscula = radio(Panel1, "RadioMaiuscula", "&Maiúsculas");
    RadioMinuscula = radio(Panel1, "RadioMinuscula", "Mi&núsculas");
    RadioIdentico = radio(Panel1, "RadioIdentico", "&Idêntico");
    RadioMaiuscula->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, ComboBox2, Word_Search, botaoBusca_, RadioMaiuscula,
                                                      RadioMinuscula, RadioIdentico})
        painel->addWidget(w);
    raiz->addWidget(Panel1);
    setSearchButton(Word_Search, botaoBusca_);

    DBGrid1 = component<DBGrid>(this, "DBGrid1");
    DBGrid1->ReadOnly = true;
    DBGrid1->setDataSource(DataSource1);
    raiz->addWidget(DBGrid1, 1);

    criaMenus(this, DBGrid1, g5 ? static_cast<QWidget*>(Word_Search) : Panel1, g5 ? "&Localizar" : "&Pesquisar",
              [this] { ExecutaPesquisa(true); },
              [this] {
                  DBGrid1->setFocus();
                  ExecutaPesquisa(true);
              });

    botaoBusca_->OnClick = [this] { ExecutaPesquisa(true); };
    if (g5) Word_Search->OnChange = [this] { botaoBusca_->setEnabled(!Word_Search->text().isEmpty()); };
    DBGrid1->OnDblClick = [this] { B_OK->Click(); };
    DBGrid1->OnTitleClick = [this](const ui::TColumn& c) { OrdenaTitulo(c.FieldName); };
    OnShow = [this] { FormShow(); };
    registraTextos(g5 ? "TF_PesquisaGlobal5" : "TF_PesquisaGlobal2", geracao);
}

TF_PesquisaGlobalBusca::~TF_PesquisaGlobalBusca() {
    ui::LangDispatcher::instance().detach(this);
    DBGrid1->setDataSource(nullptr);
}

const std::vector<std::string>& TF_PesquisaGlobalBusca::Operadores() const {
    return geracao_ == 5 ? ClausulaSQL::OperadoresPesquisa5() : ClausulaSQL::OperadoresPesquisa2();
}

Caixa TF_PesquisaGlobalBusca::CaixaEscolhida() const {
    if (RadioMinuscula->isChecked()) return Caixa::Minusculas;
    if (RadioIdentico->isChecked()) return Caixa::Identico;
    return Caixa::Maiusculas;
}

void TF_PesquisaGlobalBusca::OcultaRowid() {
    bool algum = false;
    for (db::Field* f : Dados().fieldList())
        if (upperAscii(f->FieldName()) == "ROWID") {
            f->Visible = false;
            algum = true;
        }
    if (algum) DBGrid1->columnsChanged();
}

void TF_PesquisaGlobalBusca::Reabre() {
    db::Dataset& d = Dados();
    d.Close();
    d.Open();
    if (geracao_ == 5) OcultaRowid();
}

void TF_PesquisaGlobalBusca::PreparaPainel(int defaultField, int defaultOperator, pgStyle style) {
    const bool g5 = geracao_ == 5;
    if (style == pgWordSearch) {
        botaoBusca_->setVisible(true);
        Panel1->setVisible(true);
        Pesquisar1->setEnabled(true);
        QStringList campos;
        for (const auto& n : Dados().fieldNames()) campos << QString::fromStdString(n);
        ComboBox1->setItems(campos);
        ComboBox1->setItemIndex(defaultField - 1 < campos.size() ? defaultField - 1 : -1);
        ComboBox2->setItemIndex(defaultOperator - 1 < ComboBox2->count() ? defaultOperator - 1 : -1);
        if (g5) {
            // Removed after the selection, so the chosen field stays chosen; when the chosen
            // field is ROWID itself nothing stays chosen.
            for (int i = ComboBox1->count() - 1; i >= 0; --i) {
                if (upperAscii(ComboBox1->itemText(i).toStdString()) != "ROWID") continue;
                bool eraEscolhido = ComboBox1->currentIndex() == i;
                ComboBox1->blockSignals(true);
                ComboBox1->removeItem(i);
                if (eraEscolhido) ComboBox1->setCurrentIndex(-1);
                ComboBox1->blockSignals(false);
            }
            Tag = 1;
        }
    } else {
        botaoBusca_->setVisible(false);
        Panel1->setVisible(false);
        Pesquisar1->setEnabled(false);
        if (g5) Tag = 0;
    }
}

db::Value TF_PesquisaGlobalBusca::AbrePesquisa(const std::string& sql, int resultField, int defaultField,
                                               int defaultOperator, pgStyle style, const std::string& orderField,
                                               const Binds& binds) {
    db::Dataset& d = Dados();
    d.Close();
    ClausulaSQL::MontaLayout(Sql(), "SELECT * FROM (", sql, ")", geracao_ == 5 ? orderField : std::string());
    if (auto* q = dynamic_cast<db::Query*>(&d))
        for (const auto& [nome, valor] : binds) q->ParamByName(nome).AsVariant(valor);
    Reabre();
    PreparaPainel(defaultField, defaultOperator, style);
    db::Value r;
    if (ShowModal() == ui::mrOk && d.Active() && !d.IsEmpty() && resultField >= 1 && resultField <= d.FieldCount())
        r = d.Fields(resultField - 1).AsVariant();
    d.Close();
    return r;
}

void TF_PesquisaGlobalBusca::FormShow() {
    if (geracao_ == 5) {
        if (Tag == 1) {
            Word_Search->setFocus();
            Word_Search->selectAll();
        } else {
            DBGrid1->setFocus();
        }
    } else if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled()) {
        Word_Search->setFocus();
    }
}

void TF_PesquisaGlobalBusca::EscreveCondicao() {
    ClausulaSQL::TrocaWhere(Sql(), {ClausulaSQL::LinhaWhere(ComboBox1->Text(), CaixaEscolhida(), ComboBox2->Text(),
                                                            Word_Search->Text())});
}

void TF_PesquisaGlobalBusca::ExecutaPesquisa(bool pelaPessoa) {
    {
        ui::HourGlass cursor;
        EscreveCondicao();
        Reabre();
    }
    if (geracao_ == 5 && pelaPessoa) ConfirmaSeUnico();
}

void TF_PesquisaGlobalBusca::ConfirmaSeUnico() {
    db::Dataset& d = Dados();
    if (!d.Active() || d.IsEmpty()) return;
    d.First();
    d.Next();
    if (!d.Eof()) {
        d.First();
        return;
    }
    d.First();
    B_OK->Click();
}

void TF_PesquisaGlobalBusca::OrdenaTitulo(const std::string& campo) {
    ui::HourGlass cursor;
    ClausulaSQL::TrocaOrderBy(Sql(), {ClausulaSQL::LinhaOrderBy(campo)});
    Reabre();
}

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;
