/*
 * Runs a filter dialog over an in-memory dataset of criteria rows and turns those rows into the
 * WHERE part of a caller's query. Filtro drives it: it copies the query's SQL lines and
 * parameters, shows the dialog, lets MontaCriterio rewrite the lines and TestaCriterio open them
 * on a separate query, and then replaces the caller's SQL and reopens it. The lines after the
 * ORDER BY marker travel apart and are put back at the end. The rows stay in Q_Criterio between
 * calls, so a later Filtro starts with the earlier criteria.
 */
#include "framework/C_FiltroGlobal2.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/C_ClausulaSQL.h"
#include "framework/C_FiltroGlobal.h"
#include "platform/ui/Lang.h"
#include "platform/ui/Messages.h"

namespace {

// The same key serves registration, attach, and message lookup, so the three must keep using this
// constant.
const char* const kClasse = "TF_FiltroGlobal2";

// Works once the constructor has registered the texts under kClasse; the messages of MontaCriterio
// and Filtro come through here.
std::string texto(const char* id) { return ui::LangDispatcher::instance().text(kClasse, id); }

// `nome` is what the OPERADOR field stores and the combo box lists; `sql` is what MontaCriterio
// writes for it.
struct Operador {
    const char* nome;
    const char* sql;
};
// The operator table; the LIKE forms take the value as a text pattern.
const Operador kOperadores[] = {
    {"CONTENDO", "LIKE"},   {"DENTRO", "IN"},        {"DIFERENTE", "<>"}, {"ENTRE", "BETWEEN"},
    {"FINALIZADO", "LIKE"}, {"IGUAL", "="},          {"INICIADO", "LIKE"}, {"MAIOR", ">"},
    {"MAIOR IGUAL", ">="},  {"MENOR", "<"},          {"MENOR IGUAL", "<="}, {"NULO", "IS NULL"},
};

// Why a criterion row cannot be used: the date message ends silently after it was shown, any
// other reason is reported as an invalid criterion.
enum class Falha { Nenhuma, Data, Criterio };

// Splits at each comma and trims the parts: "1, 2,3" gives 1, 2 and 3. Empty parts are kept, so
// "1,,2" gives three items and an empty text gives one empty item; MontaCriterio relies on that to
// refuse them.
std::vector<std::string> divideLista(const std::string& s) {
    std::vector<std::string> itens;
    size_t ini = 0;
    while (true) {
        size_t p = s.find(',', ini);
        itens.push_back(ClausulaSQL::Trim(s.substr(ini, p == std::string::npos ? std::string::npos : p - ini)));
        if (p == std::string::npos) break;
        ini = p + 1;
    }
    return itens;
}

// A value as SQL for a field of this type.
Falha formata(db::FieldType tipo, const std::string& valor, std::string& sql) {
    // `sql` is meaningful only when the result is Nenhuma. Types without a case of their own are
    // written as text literals, which cannot fail here.
    switch (tipo) {
        case db::FieldType::DateTime:
            return fw::DataSQL(valor, sql) ? Falha::Nenhuma : Falha::Data;
        case db::FieldType::Integer:
        case db::FieldType::Float:
            return fw::NumeroSQL(valor, sql) ? Falha::Nenhuma : Falha::Criterio;
        default:
            sql = ClausulaSQL::Literal(valor);
            return Falha::Nenhuma;
    }
}

// Searches from the end, so when a marker occurs more than once the last one counts; -1 means it
// was not found.
int ultimaLinhaCom(const std::vector<std::string>& linhas, const char* marca) {
    for (int k = int(linhas.size()) - 1; k >= 0; --k)
        if (linhas[size_t(k)].find(marca) != std::string::npos) return k;
    return -1;
}

}  // namespace

const std::vector<std::string>& TF_FiltroGlobal2::Operadores() {
    // Built once from kOperadores, so the combo box offers exactly the names MontaCriterio can
    // look up.
    static const std::vector<std::string> nomes = [] {
        std::vector<std::string> v;
        for (const auto& o : kOperadores) v.push_back(o.nome);
        return v;
    }();
    return nomes;
}

std::vector<ui::Translation> TF_FiltroGlobal2::textos() {
    std::vector<ui::Translation> t = TFilter5::textos();
    // The IDS_ entries belong to no control; they are the messages fetched through texto().
    std::vector<ui::Translation> own = {
        {"", "Caption", {"Filtro", "Filtro", "Filter"}},
        {"Label_Titulo", "Caption", {"Critério de Seleção", "Criterio de Selección", "Selection Criterion"}},
        {"Label_Campo", "Caption", {"Campo", "Campo", "Field"}},
        {"Label_Operador", "Caption", {"Operador", "Operador", "Operator"}},
        {"Label_Valor", "Caption", {"Valor", "Valor", "Value"}},
        {"nbInsert", "Hint", {"Inserir critério", "Insertar criterio", "Insert criterion"}},
        {"nbDelete", "Hint", {"Excluir critério", "Borrar criterio", "Delete criterion"}},
        {"IDS_ERRO_CRITERIO", "",
         {"Erro no Critério de Seleção!", "¡Error en el Criterio de Selección!", "Error in the Selection Criterion!"}},
        {"IDS_DATA_INVALIDA", "",
         {"Data Inválida!\n\rFormato válido : DD/MM/AAAA", "¡Fecha Inválida!\n\rFormato válido : DD/MM/AAAA",
          "Invalid Date!\n\rValid format : DD/MM/YYYY"}},
    };
    return ui::mergeTranslations(std::move(t), own);
}

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget* owner) : TFilter5(owner, "F_FiltroGlobal2") {
    setWindowTitle("Filtro");
    // The static makes registration happen once per process, however many dialogs are created.
    static const bool registered = [] {
        ui::LangDispatcher::instance().registerClass(kClasse, textos());
        return true;
    }();
    (void)registered;

    // The in-memory criteria: never written to the database.
    Q_Criterio.Name = "Q_Criterio";
    Q_Criterio.DatabaseName = "Data_Base";
    // The statement returns no rows; it only describes the columns, and rpad gives each its width,
    // such as 30 for CAMPO. Values may come back padded, which is why the readers trim them.
    Q_Criterio.SQL.Add("select rpad(' ', 2) CONECTOR, rpad(' ', 30) CAMPO, rpad(' ', 15) OPERADOR,");
    Q_Criterio.SQL.Add("       rpad(' ', 40) VALOR1, rpad(' ', 40) VALOR2");
    Q_Criterio.SQL.Add("  from dual where 1 = 0");
    for (const char* c : {"CONECTOR", "CAMPO", "OPERADOR", "VALOR1", "VALOR2"}) {
        db::Field& f = Q_Criterio.addField(c, db::FieldType::String);
        // Only the operator needs a change handler, because it decides which of the two values
        // make sense.
        if (std::string(c) == "OPERADOR") f.OnChange = [this](db::Field&) { OperadorMudou(); };
    }
    // Cached updates, together with an update object whose statements are mere SQL comments, let
    // the rows be inserted, edited and deleted although the select reads from dual.
    Q_Criterio.CachedUpdates = true;
    Upd_Criterio.Name = "Upd_Criterio";
    Upd_Criterio.ModifySQL.Add("/* inserido para permitir alterar */");
    Upd_Criterio.InsertSQL.Add("/* inserido para permitir inserir */");
    Upd_Criterio.DeleteSQL.Add("/* inserido para permitir excluir */");
    Q_Criterio.UpdateObject = &Upd_Criterio;
    DS_Criterio.setDataSet(&Q_Criterio);
    QryTeste.Name = "QryTeste";
    QryTeste.DatabaseName = "Data_Base";

    // A new row starts out as "E", "IGUAL" and the query's first field, so the user has only the
    // value left to type. CampoDefault is set by Filtro before the dialog is shown.
    Q_Criterio.OnNewRecord = [this](db::Dataset& ds) {
        ds.FieldByName("CONECTOR").AsString("E");
        ds.FieldByName("OPERADOR").AsString("IGUAL");
        ds.FieldByName("CAMPO").AsString(CampoDefault);
    };
    // A row whose field was left blank is posted with the default field, since MontaCriterio would
    // refuse an empty name.
    Q_Criterio.BeforePost = [this](db::Dataset& ds) {
        if (ClausulaSQL::Trim(ds.FieldByName("CAMPO").AsString()).empty())
            ds.FieldByName("CAMPO").AsString(CampoDefault);
    };

    auto* raiz = new QVBoxLayout(ClientArea);
    Label_Titulo = ui::component<ui::TLabel>(ClientArea, "Label_Titulo", QString("Critério de Seleção"));
    raiz->addWidget(Label_Titulo);
    auto* linha = new QGridLayout;
    Label_Campo = ui::component<ui::TLabel>(ClientArea, "Label_Campo", QString("Campo"));
    Label_Operador = ui::component<ui::TLabel>(ClientArea, "Label_Operador", QString("Operador"));
    Label_Valor = ui::component<ui::TLabel>(ClientArea, "Label_Valor", QString("Valor"));
    DBComboBox3 = ui::component<ui::TDBComboBox>(ClientArea, "DBComboBox3");
    DBComboBox3->setStyle(ui::TComboBox::csDropDownList);
    DBComboBox3->setItems({"E", "OU"});
    DBComboBox1 = ui::component<ui::TDBComboBox>(ClientArea, "DBComboBox1");
    DBComboBox1->setStyle(ui::TComboBox::csDropDownList);
    DBComboBox2 = ui::component<ui::TDBComboBox>(ClientArea, "DBComboBox2");
    DBComboBox2->setStyle(ui::TComboBox::csDropDownList);
    QStringList ops;
    for (const auto& o : Operadores()) ops << QString::fromStdString(o);
    DBComboBox2->setItems(ops);
    DBEdit1 = ui::component<ui::TDBEdit>(ClientArea, "DBEdit1");
    DBEdit2 = ui::component<ui::TDBEdit>(ClientArea, "DBEdit2");
    linha->addWidget(Label_Campo, 0, 1);
    linha->addWidget(Label_Operador, 0, 2);
    linha->addWidget(Label_Valor, 0, 3, 1, 2);
    linha->addWidget(DBComboBox3, 1, 0);
    linha->addWidget(DBComboBox1, 1, 1);
    linha->addWidget(DBComboBox2, 1, 2);
    linha->addWidget(DBEdit1, 1, 3);
    linha->addWidget(DBEdit2, 1, 4);
    raiz->addLayout(linha);
    struct Liga {
        ui::TDBComboBox* c;
        const char* campo;
    } ligas[] = {{DBComboBox3, "CONECTOR"}, {DBComboBox1, "CAMPO"}, {DBComboBox2, "OPERADOR"}};
    for (auto& l : ligas) {
        l.c->setDataSource(&DS_Criterio);
        l.c->setDataField(l.campo);
    }
    DBEdit1->setDataSource(&DS_Criterio);
    DBEdit1->setDataField("VALOR1");
    DBEdit2->setDataSource(&DS_Criterio);
    DBEdit2->setDataField("VALOR2");
    DBEdit1->OnEnter = [this] { AjustaValores(); };
    DBEdit2->OnEnter = [this] { AjustaValores(); };

    DBNavigator1 = ui::component<QWidget>(ClientArea, "DBNavigator1");
    auto* nav = new QHBoxLayout(DBNavigator1);
    nav->setContentsMargins(0, 0, 0, 0);
    nbInsert = ui::component<ui::TSpeedButton>(DBNavigator1, "nbInsert", QString("+"));
    nbDelete = ui::component<ui::TSpeedButton>(DBNavigator1, "nbDelete", QString("-"));
    nav->addWidget(nbInsert);
    nav->addWidget(nbDelete);
    nav->addStretch();
    raiz->addWidget(DBNavigator1);
    nbInsert->OnClick = [this] { Q_Criterio.Insert(); };
    nbDelete->OnClick = [this] {
        // The guard keeps the button without effect when there is no row to delete.
        if (Q_Criterio.Active() && !Q_Criterio.IsEmpty()) Q_Criterio.Delete();
    };

    DBCtrlGrid1 = ui::component<ui::DBGrid>(ClientArea, "DBCtrlGrid1");
    DBCtrlGrid1->addColumn("CONECTOR", "", 40);
    DBCtrlGrid1->addColumn("CAMPO", "Campo", 160);
    DBCtrlGrid1->addColumn("OPERADOR", "Operador", 110);
    DBCtrlGrid1->addColumn("VALOR1", "Valor", 140);
    DBCtrlGrid1->addColumn("VALOR2", "", 140);
    DBCtrlGrid1->setDataSource(&DS_Criterio);
    // Room for eight rows plus the header: with rows of 24 pixels and a header of 26 this is 8 *
    // 24 + 26 = 218.
    DBCtrlGrid1->setMinimumHeight(8 * DBCtrlGrid1->verticalHeader()->defaultSectionSize() +
                                  DBCtrlGrid1->horizontalHeader()->height());
    raiz->addWidget(DBCtrlGrid1, 1);

    // Subscribed after the editors exist, because AjustaValores touches both. Moving to another
    // row can change the operator without any edit, so the locks have to follow these events too.
    dsSub_ = DS_Criterio.subscribe([this](const db::DataEvent& e) {
        if (e.kind == db::DataEventKind::DataSetScroll || e.kind == db::DataEventKind::DataSetChange ||
            e.kind == db::DataEventKind::RecordChange)
            AjustaValores();
    });

    ui::LangDispatcher::instance().attach(this, kClasse);
    DoCreate();
}

TF_FiltroGlobal2::~TF_FiltroGlobal2() {
    ui::LangDispatcher::instance().detach(this);
    // The subscription ends before the dataset closes, so that closing does not call AjustaValores
    // on a dialog being destroyed.
    DS_Criterio.unsubscribe(dsSub_);
    Q_Criterio.Close();
}

void TF_FiltroGlobal2::AjustaValores() {
    // With the dataset closed the operator counts as empty, which leaves the first value open and
    // the second locked.
    std::string op = Q_Criterio.Active() ? ClausulaSQL::Trim(Q_Criterio.FieldByName("OPERADOR").AsString()) : "";
    bool segundo = op == "ENTRE";
    bool primeiro = op != "NULO";
    DBEdit2->ReadOnly = !segundo;
    DBEdit1->ReadOnly = !primeiro;
    ui::setLocked(DBEdit2, !segundo);
    ui::setLocked(DBEdit1, !primeiro);
}

void TF_FiltroGlobal2::OperadorMudou() {
    std::string op = ClausulaSQL::Trim(Q_Criterio.FieldByName("OPERADOR").AsString());
    // Drops values the new operator does not use: NULO clears both, ENTRE keeps both, the others
    // keep VALOR1. Going from ENTRE 1 and 5 to IGUAL leaves 1 and removes 5, so no hidden value
    // remains in the row.
    if (op == "NULO") Q_Criterio.FieldByName("VALOR1").Clear();
    if (op != "ENTRE") Q_Criterio.FieldByName("VALOR2").Clear();
    AjustaValores();
}

void TF_FiltroGlobal2::bindParametros(db::Query& q) {
    // Values are matched by position, and the smaller count bounds the loop. Criteria values are
    // written as literals, not parameters, so they do not shift the positions of the query's own
    // parameters.
    size_t n = std::min(size_t(q.ParamCount()), ParametersValues.size());
    for (size_t k = 0; k < n; ++k) {
        db::ParamRef p = q.Params[k];
        // The type is set before the value; a saved type of Unknown leaves the parameter's type
        // alone.
        if (ParametersValues[k].type != db::FieldType::Unknown) p.setDataType(ParametersValues[k].type);
        p.AsVariant(ParametersValues[k].value);
    }
}

bool TF_FiltroGlobal2::MontaCriterio(const db::Query& MTable, std::vector<std::string>& linhas,
                                     std::vector<std::string>& cauda) {
    cauda.clear();
    // The tail is cut off first, so the search for the WHERE marker below sees only what precedes
    // the ORDER BY marker. A marker on the very first line is ignored, as the statement itself
    // must start before it.
    int ordem = ultimaLinhaCom(linhas, ClausulaSQL::kMarcaOrderBy);
    if (ordem > 0) {
        cauda.assign(linhas.begin() + ordem, linhas.end());
        linhas.resize(size_t(ordem));
    }
    int where = ultimaLinhaCom(linhas, ClausulaSQL::kMarcaWhere);
    // The old criteria go entirely, marker included. With no rows nothing replaces them, so an
    // empty list removes the filter. `linhas` is shortened even when false is returned, so callers
    // should pass a copy.
    if (where > 0) linhas.resize(size_t(where));

    auto& tabela = const_cast<db::Query&>(MTable);
    std::vector<std::string> campos = tabela.fieldNames();
    Falha falha = Falha::Nenhuma;
    std::vector<std::string> novas;
    bool primeira = true;
    {
        // Bound controls pause while the loop walks the rows, and the bookmark brings the user's
        // row back. The block ends before the messages below, so the controls are live again when
        // one is shown.
        db::DisableControlsScope pausa(Q_Criterio);
        db::Bookmark onde = Q_Criterio.GetBookmark();
        Q_Criterio.First();
        while (!Q_Criterio.Eof() && falha == Falha::Nenhuma) {
            std::string conector = ClausulaSQL::Trim(Q_Criterio.FieldByName("CONECTOR").AsString());
            std::string nomeCampo = ClausulaSQL::Trim(Q_Criterio.FieldByName("CAMPO").AsString());
            std::string operador = ClausulaSQL::Trim(Q_Criterio.FieldByName("OPERADOR").AsString());
            std::string v1 = ClausulaSQL::Trim(Q_Criterio.FieldByName("VALOR1").AsString());
            std::string v2 = ClausulaSQL::Trim(Q_Criterio.FieldByName("VALOR2").AsString());
            // The row is already in local strings, so the cursor can move on here; nothing below
            // may read Q_Criterio's fields for this row.
            Q_Criterio.Next();

            std::string sqlConector;
            // The first row's connector is neither used nor checked, as nothing precedes it. Later
            // rows must hold E or OU.
            if (!primeira) {
                if (conector == "E") sqlConector = "AND";
                else if (conector == "OU") sqlConector = "OR";
                else falha = Falha::Criterio;
            }
            std::string campo;
            // Case is ignored in the comparison, but the name goes into the statement as the query
            // spells it, not as the row does.
            for (const auto& c : campos)
                if (ClausulaSQL::Maiusculas(c) == ClausulaSQL::Maiusculas(nomeCampo)) campo = c;
            const Operador* op = nullptr;
            for (const auto& o : kOperadores)
                if (operador == o.nome) op = &o;
            if (campo.empty() || !op) falha = Falha::Criterio;
            if (falha != Falha::Nenhuma) break;

            db::Field* f = tabela.FindField(campo);
            // A listed name without a field object is treated as text.
            db::FieldType tipo = f ? f->DataType() : db::FieldType::String;
            std::string nome = op->nome, valor;
            if (nome == "INICIADO" || nome == "FINALIZADO" || nome == "CONTENDO") {
                std::string padrao = nome == "INICIADO" ? v1 + "%" : nome == "FINALIZADO" ? "%" + v1 : "%" + v1 + "%";
                valor = ClausulaSQL::Literal(padrao);  // LIKE compares text, whatever the field's type
            } else if (nome == "ENTRE") {
                // Both ends must convert. After a failure `valor` may be half built, but the check
                // below leaves the loop before it is used.
                std::string a, b;
                falha = formata(tipo, v1, a);
                if (falha == Falha::Nenhuma) falha = formata(tipo, v2, b);
                valor = a + " AND " + b;
            } else if (nome == "DENTRO") {
                std::string lista;
                // Every comma separates items here, so "3,5" means the two numbers 3 and 5, not a
                // decimal. An empty list or a stray comma fails as an invalid criterion, which
                // also keeps "IN ()" out of the statement.
                for (const auto& item : divideLista(v1)) {
                    std::string s;
                    if (item.empty()) falha = Falha::Criterio;
                    else if (falha == Falha::Nenhuma) falha = formata(tipo, item, s);
                    if (falha != Falha::Nenhuma) break;
                    lista += (lista.empty() ? "" : ", ") + s;
                }
                valor = "(" + lista + ")";
            } else if (nome != "NULO") {
                falha = formata(tipo, v1, valor);
            }
            if (falha != Falha::Nenhuma) break;
            // Marker and WHERE are written with the first accepted row, so a list without rows
            // produces neither.
            if (primeira) {
                novas.push_back(ClausulaSQL::kMarcaWhere);
                novas.push_back("WHERE ");
            }
            // A second row OU, IDADE, MAIOR, 30 on a numeric field gives OR, the identifier, > and
            // 30. For NULO `valor` is empty and the line ends after IS NULL. Rows are joined
            // without parentheses, so AND binds tighter than OR.
            novas.push_back(sqlConector + "  " + ClausulaSQL::Identificador(campo) + " " + op->sql + " " + valor);
            primeira = false;
        }
        if (Q_Criterio.BookmarkValid(onde)) Q_Criterio.GotoBookmark(onde);
    }

    if (falha == Falha::Data) {
        ui::Messages::MessageDlg(texto("IDS_DATA_INVALIDA"), ui::MsgDlgType::mtError, ui::mbOK);
        return false;
    }
    if (falha == Falha::Criterio) {
        ui::Messages::MessageDlg(texto("IDS_ERRO_CRITERIO"), ui::MsgDlgType::mtError, ui::mbOK);
        return false;
    }
    // New lines are added only after every row was accepted; a refused row never leaves a partial
    // WHERE.
    linhas.insert(linhas.end(), novas.begin(), novas.end());
    return true;
}

bool TF_FiltroGlobal2::TestaCriterio(const std::vector<std::string>& linhas, bool comCriterios) {
    try {
        QryTeste.Close();
        QryTeste.SQL.Clear();
        for (const auto& l : linhas) QryTeste.SQL.Add(l);
        // The added condition must continue an existing WHERE or start one, hence the flag. Lines
        // before the WHERE marker therefore must not carry a WHERE of their own.
        QryTeste.SQL.Add(comCriterios ? "AND 1 = 0" : "WHERE 1 = 0");
        bindParametros(QryTeste);
        QryTeste.Open();
        QryTeste.Close();
        return true;
    } catch (const std::exception&) {
        // A failure is returned, not shown; Filtro reports it. The ORDER BY tail is not part of
        // this test.
        QryTeste.Close();
        return false;
    }
}

void TF_FiltroGlobal2::Filtro(db::Query& MTable) {
    QStringList nomes;
    for (const auto& n : MTable.fieldNames()) nomes << QString::fromStdString(n);
    DBComboBox1->setItems(nomes);
    CampoDefault = nomes.isEmpty() ? std::string() : nomes.first().toStdString();
    ParametersValues.clear();
    // Saved before the dialog, because rewriting the SQL below can lose the bound values.
    for (size_t k = 0; k < size_t(MTable.ParamCount()); ++k) ParametersValues.push_back(MTable.Params[k].raw());
    std::vector<std::string> linhas = MTable.SQL.lines();
    // Opened on first use only; reopening would discard the rows of earlier calls.
    if (!Q_Criterio.Active()) Q_Criterio.Open();
    Q_Criterio.First();
    OK = false;

    if (ShowModal() == ui::mrOk) {
        // A row still being edited has to be settled before the rows are counted and read.
        Q_Criterio.CheckBrowseMode();
        std::vector<std::string> cauda;
        bool comCriterios = !Q_Criterio.IsEmpty();
        // MontaCriterio shows its own message, so only a failed test needs one here. In both cases
        // MTable has not been touched.
        if (MontaCriterio(MTable, linhas, cauda)) {
            if (TestaCriterio(linhas, comCriterios)) {
                db::StringList anterior;
                anterior.Assign(MTable.SQL);
                MTable.Close();
                MTable.SQL.Clear();
                for (const auto& l : linhas) MTable.SQL.Add(l);
                for (const auto& l : cauda) MTable.SQL.Add(l);
                bindParametros(MTable);
                try {
                    MTable.Open();
                } catch (...) {
                    // The browse keeps its statement when the new one fails after all.
                    MTable.Close();
                    MTable.SQL.Assign(anterior);
                    bindParametros(MTable);
                    MTable.Open();
                    // The rethrow skips the clearing at the end of the method, so it is done here
                    // as well; OK stays false.
                    ParametersValues.clear();
                    throw;
                }
                OK = true;
            } else {
                ui::Messages::MessageDlg(texto("IDS_ERRO_CRITERIO"), ui::MsgDlgType::mtError, ui::mbOK);
            }
        }
    }
    ParametersValues.clear();
}
