/*
 * Lets the user build a selection criterion and a sort order for a query, and turns them into a
 * tested SQL statement. Filtro loads the field lists from the caller's query and shows the dialog;
 * the operator buttons append pieces to MemoWhere, and the sort page moves fields between two
 * lists. OK runs Aplica, which rewrites the memo text, wraps SQL_MAINTABLE in an outer select and
 * opens the result once without rows. Only then does ResultCommand change and Filtro return it.
 * SQL_MAINTABLE and CONDICAO_EXTRA are read but never assigned here, so they must be filled before
 * Filtro is called.
 */
#include "framework/C_FiltroGlobal.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <charconv>
#include <cmath>
#include <regex>

#include "framework/C_ClausulaSQL.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Lexer.h"
#include "platform/db/DepthRefusal.h"
#include "platform/db/DepthRefusal.h"
#include "platform/ui/Lang.h"
#include "platform/ui/Messages.h"

TF_FiltroGlobal* F_FiltroGlobal = nullptr;

namespace {

const char* const kClasse = "TF_FiltroGlobal";

// Declared ahead because texto needs it, while the definition has to follow
// TF_FiltroGlobal::textos further down.
void registraTextos();

// Registers the texts before reading one, so the free functions in fw can report errors even if no
// filter window was ever built.
std::string texto(const char* id) {
    registraTextos();
    return ui::LangDispatcher::instance().text(kClasse, id);
}

// The suffix is matched in any letter case and must follow at least one other character. "DATA
// DESC" gives "DATA" with desc true; " desc" alone comes back unchanged with desc false. The flag
// is written on both paths, so callers need not rely on its earlier value.
std::string semDesc(const std::string& entrada, bool& desc) {
    static const std::string sufixo = " desc";
    desc = entrada.size() > sufixo.size() &&
           ClausulaSQL::Minusculas(entrada.substr(entrada.size() - sufixo.size())) == sufixo;
    return desc ? entrada.substr(0, entrada.size() - sufixo.size()) : entrada;
}

}  // namespace

namespace fw {

// Checks the criterion against the given field names and returns the text rebuilt by
// ReescreveCondicao. Its failures carry only a reason and the offending piece; here they become a
// CriterioInvalido with a message in the user's language, the one exception type that Aplica
// handles while building the clauses.
std::string ReescreveCriterio(const std::string& criterio, const std::vector<std::string>& campos) {
    try {
        return ReescreveCondicao(criterio, &campos);
    } catch (const ExpressaoInvalida& e) {
        switch (e.motivo) {
            case ExpressaoInvalida::Motivo::Incompleto: throw CriterioInvalido(texto("IDS_INCOMPLETO"));
            case ExpressaoInvalida::Motivo::CampoDesconhecido:
                throw CriterioInvalido(texto("IDS_CAMPO_DESCONHECIDO") + " " + e.trecho);
            case ExpressaoInvalida::Motivo::DataInvalida: throw CriterioInvalido(texto("IDS_DATA_CRITERIO") + " " + e.trecho);
            case ExpressaoInvalida::Motivo::QuebraDeLinha: throw CriterioInvalido(texto("IDS_QUEBRA_LINHA"));
            case ExpressaoInvalida::Motivo::ProfundoDemais: throw CriterioInvalido(texto("IDS_ANINHAMENTO"));
            // These two reasons have no message of their own and leave the switch for the general
            // "text not allowed" message below, which quotes the offending piece.
            case ExpressaoInvalida::Motivo::TextoInvalido:
            case ExpressaoInvalida::Motivo::EscritaDivergente: break;
        }
        throw CriterioInvalido(texto("IDS_TEXTO_INVALIDO") + " " + e.trecho);
    }
}

// Plain digits with an optional sign and decimal point are taken as typed, so "12.50" keeps its
// final zero. Other input is read by the locale's rules and written again: where "1,5" means one
// and a half, sql becomes 1.5. Callers must go by the return value, because sql may already have
// been changed when the result is false.
bool NumeroSQL(const std::string& texto, std::string& sql) {
    std::string t = ClausulaSQL::Trim(texto);
    static const std::regex sqlNumber(R"(-?[0-9]+(\.[0-9]+)?)");
    if (std::regex_match(t, sqlNumber)) {
        sql = t;
        return true;
    }
    double v = 0;
    if (t.empty() || !db::parseNumberLocale(t, v) || !std::isfinite(v)) return false;
    char buf[64];
    // std::to_chars ignores the locale and uses a point for decimals, as SQL requires. It writes
    // no terminating zero, hence the assignment up to r.ptr.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    if (r.ec != std::errc()) return false;
    sql.assign(buf, r.ptr);
    if (sql.find_first_of("eE") != std::string::npos) return false;  // SQL text keeps plain digits
    return true;
}

// Joins the items with commas, quoting those that need it and doubling inner quotes. The items
// NOME and DATA desc give NOME,"DATA desc", which DeCommaText splits back into the same two.
std::string CommaText(const std::vector<std::string>& itens) {
    std::string out;
    for (size_t k = 0; k < itens.size(); ++k) {
        if (k) out += ',';
        const std::string& s = itens[k];
        // An empty item is quoted as well; otherwise a list holding one empty item would be
        // written like a list with none.
        bool aspas = s.empty() || s.find_first_of(" ,\"") != std::string::npos;
        if (!aspas) {
            out += s;
            continue;
        }
        out += '"';
        for (char c : s) {
            if (c == '"') out += '"';
            out += c;
        }
        out += '"';
    }
    return out;
}

// Reads what CommaText writes and is lenient with other text. An unquoted item runs to the next
// comma and is trimmed, so DATA desc stays one item even without quotes. A quoted item with no
// closing quote takes the rest of the text, and anything between a closing quote and the next
// comma is dropped. Empty or blank text gives no items.
std::vector<std::string> DeCommaText(const std::string& texto) {
    std::vector<std::string> itens;
    size_t i = 0, n = texto.size();
    auto pulaBrancos = [&] {
        while (i < n && static_cast<unsigned char>(texto[i]) <= ' ') ++i;
    };
    pulaBrancos();
    while (i < n) {
        std::string item;
        if (texto[i] == '"') {
            ++i;
            while (i < n) {
                if (texto[i] == '"') {
                    // Two quotes in a row inside a quoted item stand for one quote character; a
                    // single one ends the item.
                    if (i + 1 < n && texto[i + 1] == '"') {
                        item += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += texto[i++];
            }
            while (i < n && texto[i] != ',') ++i;
        } else {
            while (i < n && texto[i] != ',') item += texto[i++];
            item = ClausulaSQL::Trim(item);
        }
        itens.push_back(item);
        if (i < n && texto[i] == ',') {
            ++i;
            pulaBrancos();
            // A comma at the very end means one more, empty item: "a," gives "a" and "". The loop
            // would stop here without adding it.
            if (i == n) itens.emplace_back();
        }
    }
    return itens;
}

}  // namespace fw

// ---------------------------------------------------------------------------- the window

std::vector<ui::Translation> TF_FiltroGlobal::textos() {
    // Starts from the base dialog's texts because this form also has the OK and Cancel buttons,
    // and it is attached under its own class name.
    std::vector<ui::Translation> t = TFilter::textos();
    // Entries with an empty property name belong to no control; texto looks them up by their id
    // for messages and input box titles.
    std::vector<ui::Translation> own = {
        {"", "Caption", {"Filtro", "Filtro", "Filter"}},
        {"TabSheet1", "Caption", {"Critério de Seleção", "Criterio de Selección", "Selection Criterion"}},
        {"TabSheet2", "Caption", {"Classificação", "Clasificación", "Sort"}},
        {"Label_Campos", "Caption", {"Campos disponíveis", "Campos disponibles", "Available fields"}},
        {"Label_Criterio", "Caption", {"Critério", "Criterio", "Criterion"}},
        {"Label_CamposOrdem", "Caption", {"Campos disponíveis", "Campos disponibles", "Available fields"}},
        {"Label_Classificar", "Caption", {"Classificar por", "Clasificar por", "Sort by"}},
        {"B_Limpar", "Caption", {"&Limpar", "&Limpiar", "&Clear"}},
        {"B_Restaurar", "Caption", {"&Restaurar", "&Restaurar", "&Restore"}},
        {"GroupBox_Operadores", "Caption", {"Operadores", "Operadores", "Operators"}},
        {"B_IniciadoPor", "Caption", {"Iniciado por", "Iniciado por", "Starting with"}},
        {"B_Contendo", "Caption", {"Contendo", "Conteniendo", "Containing"}},
        {"B_FinalizadoPor", "Caption", {"Finalizado por", "Terminado por", "Ending with"}},
        {"B_Periodo", "Caption", {"Período", "Período", "Period"}},
        {"B_E", "Caption", {"E", "Y", "AND"}},
        {"B_OU", "Caption", {"OU", "O", "OR"}},
        {"ckDesc", "Caption", {"Decrescente", "Descendente", "Descending"}},
        {"B_Adiciona", "Caption", {"&Adiciona >>", "&Agrega >>", "&Add >>"}},
        {"B_Remove", "Caption", {"<< &Remove", "<< &Quita", "<< &Remove"}},
        {"IDS_VALOR_IGUAL", "", {"Valor igual a", "Valor igual a", "Value equal to"}},
        {"IDS_DIFERENTE", "", {"Diferente de", "Diferente de", "Different from"}},
        {"IDS_MENOR", "", {"Menor que", "Menor que", "Less than"}},
        {"IDS_MAIOR", "", {"Maior que", "Mayor que", "Greater than"}},
        {"IDS_MENOR_IGUAL", "", {"Menor ou igual a", "Menor o igual a", "Less than or equal to"}},
        {"IDS_MAIOR_IGUAL", "", {"Maior ou igual a", "Mayor o igual a", "Greater than or equal to"}},
        {"IDS_VALOR", "", {"Valor", "Valor", "Value"}},
        {"IDS_VALOR_INICIAL", "", {"Valor Inicial", "Valor Inicial", "Initial Value"}},
        {"IDS_VALOR_FINAL", "", {"Valor Final", "Valor Final", "Final Value"}},
        {"IDS_SELECIONE_CAMPO", "",
         {"Selecione um campo disponível!", "¡Seleccione un campo disponible!", "Select an available field!"}},
        {"IDS_NENHUM_CAMPO", "",
         {"Nenhum campo foi selecionado !", "¡Ningún campo fue seleccionado!", "No field was selected!"}},
        {"IDS_DATA_INVALIDA", "",
         {"Data Inválida!\n\rEstilo válido : DD/MM/AAAA", "¡Fecha Inválida!\n\rEstilo válido : DD/MM/AAAA",
          "Invalid Date!\n\rValid style : DD/MM/YYYY"}},
        {"IDS_ERRO_FILTRO", "",
         {"Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r",
          "¡Error en el filtro!\rVerifique si el CRITERIO DE SELECCIÓN no tiene errores.\r",
          "Error in the filter!\rCheck that the SELECTION CRITERION has no errors.\r"}},
        {"IDS_CAMPO_DESCONHECIDO", "",
         {"Campo desconhecido no critério:", "Campo desconocido en el criterio:", "Unknown field in the criterion:"}},
        {"IDS_TEXTO_INVALIDO", "",
         {"Texto não permitido no critério:", "Texto no permitido en el criterio:",
          "Text not allowed in the criterion:"}},
        {"IDS_INCOMPLETO", "", {"Critério incompleto.", "Criterio incompleto.", "Incomplete criterion."}},
        {"IDS_DATA_CRITERIO", "",
         {"Data inválida no critério:", "Fecha inválida en el criterio:", "Invalid date in the criterion:"}},
        {"IDS_QUEBRA_LINHA", "",
         {"Um texto entre aspas do critério não pode ter quebra de linha.",
          "Un texto entre comillas del criterio no puede tener salto de línea.",
          "A quoted text in the criterion cannot hold a line break."}},
        {"IDS_ANINHAMENTO", "",
         {"O critério tem mais de 250 níveis de parênteses ou operadores aninhados.",
          "El criterio tiene más de 250 niveles de paréntesis u operadores anidados.",
          "The criterion nests parentheses or operators more than 250 levels deep."}},
    };
    return ui::mergeTranslations(std::move(t), own);
}

namespace {
void registraTextos() {
    static const bool registrados = [] {
        ui::LangDispatcher::instance().registerClass(kClasse, TF_FiltroGlobal::textos());
        return true;
    }();
    (void)registrados;
}

template <class F>
void aoClicar(ui::TButton* b, F f) {
    b->OnClick = f;
}
}  // namespace

// Controls go into the ClientArea that the TFilter constructor has already made. The form is
// attached to the language dispatcher only after they all exist, and DoCreate comes last, when
// every member set here is ready.
TF_FiltroGlobal::TF_FiltroGlobal(QWidget* owner) : TFilter(owner, "F_FiltroGlobal") {
    setWindowTitle("Filtro");
    registraTextos();

    auto* raiz = new QVBoxLayout(ClientArea);
    PageControl1 = ui::component<ui::TPageControl>(ClientArea, "PageControl1");
    raiz->addWidget(PageControl1);
    TabSheet1 = PageControl1->addSheet("TabSheet1", "Critério de Seleção");
    TabSheet2 = PageControl1->addSheet("TabSheet2", "Classificação");

    // Criterion page.
    auto* g1 = new QGridLayout(TabSheet1);
    g1->addWidget(ui::component<ui::TLabel>(TabSheet1, "Label_Campos", QString("Campos disponíveis")), 0, 0);
    g1->addWidget(ui::component<ui::TLabel>(TabSheet1, "Label_Criterio", QString("Critério")), 0, 1);
    ListFieldWhere = ui::component<QListWidget>(TabSheet1, "ListFieldWhere");
    ListFieldWhere->setSortingEnabled(true);
    g1->addWidget(ListFieldWhere, 1, 0);
    MemoWhere = ui::component<ui::TMemo>(TabSheet1, "MemoWhere");
    g1->addWidget(MemoWhere, 1, 1);
    auto* botoesMemo = new QHBoxLayout;
    B_Limpar = ui::component<ui::TButton>(TabSheet1, "B_Limpar", QString("&Limpar"));
    B_Restaurar = ui::component<ui::TButton>(TabSheet1, "B_Restaurar", QString("&Restaurar"));
    botoesMemo->addWidget(B_Limpar);
    botoesMemo->addWidget(B_Restaurar);
    botoesMemo->addStretch();
    g1->addLayout(botoesMemo, 2, 1);
    GroupBox_Operadores = ui::component<ui::TGroupBox>(TabSheet1, "GroupBox_Operadores", QString("Operadores"));
    auto* go = new QGridLayout(GroupBox_Operadores);
    // Each row holds a reference to a member pointer, so the loop below fills in B_Igual and the
    // other members themselves while it creates the buttons.
    struct Botao {
        ui::TButton*& b;
        const char* nome;
        const char* caption;
    } botoes[] = {
        {B_Igual, "B_Igual", "="},
        {B_Diferente, "B_Diferente", "<>"},
        {B_Menor, "B_Menor", "<"},
        {B_Maior, "B_Maior", ">"},
        {B_MenorIgual, "B_MenorIgual", "<="},
        {B_MaiorIgual, "B_MaiorIgual", ">="},
        {B_IniciadoPor, "B_IniciadoPor", "Iniciado por"},
        {B_Contendo, "B_Contendo", "Contendo"},
        {B_FinalizadoPor, "B_FinalizadoPor", "Finalizado por"},
        {B_Periodo, "B_Periodo", "Período"},
        {B_E, "B_E", "E"},
        {B_OU, "B_OU", "OU"},
        {B_AbreParentese, "B_AbreParentese", "("},
        {B_FechaParentese, "B_FechaParentese", ")"},
    };
    int k = 0;
    for (auto& b : botoes) {
        b.b = ui::component<ui::TButton>(GroupBox_Operadores, b.nome, QString::fromUtf8(b.caption));
        // Seven buttons to a row: B_Periodo has k = 9 and lands in row 1, column 2.
        go->addWidget(b.b, k / 7, k % 7);
        ++k;
    }
    g1->addWidget(GroupBox_Operadores, 3, 0, 1, 2);

    // Sort page.
    auto* g2 = new QGridLayout(TabSheet2);
    g2->addWidget(ui::component<ui::TLabel>(TabSheet2, "Label_CamposOrdem", QString("Campos disponíveis")), 0, 0);
    g2->addWidget(ui::component<ui::TLabel>(TabSheet2, "Label_Classificar", QString("Classificar por")), 0, 2);
    ListFieldOrder = ui::component<QListWidget>(TabSheet2, "ListFieldOrder");
    // Sorting puts a field that RemoveOrdem gives back in its alphabetical place.
    // ListFieldOrderSelect is left unsorted, since the sequence of its entries is the sort
    // priority.
    ListFieldOrder->setSortingEnabled(true);
    g2->addWidget(ListFieldOrder, 1, 0, 3, 1);
    B_Adiciona = ui::component<ui::TButton>(TabSheet2, "B_Adiciona", QString("&Adiciona >>"));
    B_Remove = ui::component<ui::TButton>(TabSheet2, "B_Remove", QString("<< &Remove"));
    ckDesc = ui::component<ui::TCheckBox>(TabSheet2, "ckDesc", QString("Decrescente"));
    g2->addWidget(B_Adiciona, 1, 1);
    g2->addWidget(B_Remove, 2, 1);
    g2->addWidget(ckDesc, 3, 1);
    ListFieldOrderSelect = ui::component<QListWidget>(TabSheet2, "ListFieldOrderSelect");
    g2->addWidget(ListFieldOrderSelect, 1, 2, 3, 1);

    Query1.Name = "Query1";
    Query1.DatabaseName = "Data_Base";

    aoClicar(B_Limpar, [this] { MemoWhere->clear(); });
    // Restore returns to the text the memo had when Filtro was last called, not to an empty
    // criterion.
    aoClicar(B_Restaurar, [this] { MemoWhere->setText(StrWhere); });
    // The title is looked up inside the lambda, so each click uses the language in force at that
    // moment.
    aoClicar(B_Igual, [this] { Expressao(texto("IDS_VALOR_IGUAL"), "="); });
    aoClicar(B_Diferente, [this] { Expressao(texto("IDS_DIFERENTE"), "<>"); });
    aoClicar(B_Menor, [this] { Expressao(texto("IDS_MENOR"), "<"); });
    aoClicar(B_Maior, [this] { Expressao(texto("IDS_MAIOR"), ">"); });
    aoClicar(B_MenorIgual, [this] { Expressao(texto("IDS_MENOR_IGUAL"), "<="); });
    aoClicar(B_MaiorIgual, [this] { Expressao(texto("IDS_MAIOR_IGUAL"), ">="); });
    aoClicar(B_IniciadoPor, [this] { ExpressaoLike(1); });
    aoClicar(B_Contendo, [this] { ExpressaoLike(2); });
    aoClicar(B_FinalizadoPor, [this] { ExpressaoLike(3); });
    aoClicar(B_Periodo, [this] { Periodo(); });
    // The memo receives the SQL keyword whatever the button's translated caption says. The blanks
    // around it keep it apart from its neighbours.
    aoClicar(B_E, [this] { Acrescenta(" AND "); });
    aoClicar(B_OU, [this] { Acrescenta(" OR "); });
    aoClicar(B_AbreParentese, [this] { Acrescenta(" ( "); });
    aoClicar(B_FechaParentese, [this] { Acrescenta(" ) "); });
    aoClicar(B_Adiciona, [this] { AdicionaOrdem(); });
    aoClicar(B_Remove, [this] { RemoveOrdem(); });
    connect(ListFieldOrder, &QListWidget::itemDoubleClicked, this, [this] { ui::dispatch([this] { AdicionaOrdem(); }, this); });
    connect(ListFieldOrderSelect, &QListWidget::itemDoubleClicked, this,
            [this] { ui::dispatch([this] { RemoveOrdem(); }, this); });

    ui::LangDispatcher::instance().attach(this, kClasse);
    DoCreate();
}

// The constructor gave the dispatcher this form's address, so it has to be withdrawn before the
// object goes away.
TF_FiltroGlobal::~TF_FiltroGlobal() { ui::LangDispatcher::instance().detach(this); }

// Gives the chosen sort as one text that setOrdenacao can load again, descending marks included.
std::string TF_FiltroGlobal::Ordenacao() const {
    std::vector<std::string> itens;
    for (int k = 0; k < ListFieldOrderSelect->count(); ++k)
        itens.push_back(ListFieldOrderSelect->item(k)->text().toStdString());
    return fw::CommaText(itens);
}

// Replaces the chosen sort and skips empty items. Names are not checked here, only later in
// FormataOrdenacao. Call it before Filtro, which leaves the chosen fields out of the available
// list; this method does not update that list.
void TF_FiltroGlobal::setOrdenacao(const std::string& commaText) {
    ListFieldOrderSelect->clear();
    for (const auto& s : fw::DeCommaText(commaText))
        if (!s.empty()) ListFieldOrderSelect->addItem(QString::fromStdString(s));
}

// Returns the SQL the caller should use: the new statement if it was applied, otherwise the
// query's present text. With Oculto the dialog is not shown and the criterion and sort already
// held are applied at once, although an error still brings up a message. The address of MainTable
// is kept for the other methods, so the query must stay alive while the dialog is in use.
std::string TF_FiltroGlobal::Filtro(db::Query& MainTable, bool Oculto) {
    MTable = &MainTable;
    ParametersValues.clear();
    ParametersCount = MainTable.ParamCount();
    // The parameter values are copied by name and type because the test query in Aplica needs them
    // to open the same inner SQL.
    for (int k = 0; k < ParametersCount; ++k) {
        db::ParamRef p = MainTable.Params[size_t(k)];
        ParametersValues.push_back({p.value(), p.Name(), p.DataType()});
    }

    std::vector<std::string> campos = MainTable.fieldNames();
    ListFieldWhere->clear();
    ListFieldOrder->clear();
    std::vector<std::string> escolhidos;
    for (int k = 0; k < ListFieldOrderSelect->count(); ++k)
        escolhidos.push_back(ListFieldOrderSelect->item(k)->text().toStdString());
    for (const auto& c : campos) {
        ListFieldWhere->addItem(QString::fromStdString(c));
        bool usado = false;
        // A field already chosen, in either direction, is not offered again: with "DATA desc" in
        // the chosen list, DATA is left out of the available one.
        for (const auto& e : escolhidos)
            if (e == c || e == c + " desc") usado = true;
        if (!usado) ListFieldOrder->addItem(QString::fromStdString(c));
    }
    // Taken before the dialog opens, so Restore can undo edits made during this use.
    StrWhere = MemoWhere->Text();

    // Cleared on each call; otherwise an OK from an earlier use would still count when the window
    // is closed without pressing either button.
    confirmado_ = false;
    if (Oculto) {
        if (Aplica()) return ResultCommand;
        return MainTable.SQL.Text();
    }
    ShowModal();
    return confirmado_ ? ResultCommand : MainTable.SQL.Text();
}

// A list widget can have a current item that is not selected, so both are checked. An empty result
// means no field is chosen, and callers must test for it.
std::string TF_FiltroGlobal::CampoSelecionado() const {
    QListWidgetItem* it = ListFieldWhere->currentItem();
    if (!it || !it->isSelected()) return {};
    return it->text().toStdString();
}

// Adds at the end of the memo, wherever the cursor is, so conditions are built in the order of the
// clicks.
void TF_FiltroGlobal::Acrescenta(const std::string& t) { MemoWhere->setText(MemoWhere->Text() + t); }

// Writes a typed value as SQL according to the type of the selected field. If there is no query or
// the field is not found, the value is treated as text. A bad date shows a message and relies on
// ui::Abort not returning, so that nothing is appended to the memo.
std::string TF_FiltroGlobal::FormataValor(const std::string& valor) {
    db::Field* f = MTable ? MTable->FindField(CampoSelecionado()) : nullptr;
    db::FieldType tipo = f ? f->DataType() : db::FieldType::String;
    std::string sql;
    switch (tipo) {
        case db::FieldType::DateTime:
            if (!fw::DataSQL(valor, sql)) {
                ui::Messages::MessageDlg(texto("IDS_DATA_INVALIDA"), ui::MsgDlgType::mtError, ui::mbOK);
                ui::Abort();
            }
            return sql;
        case db::FieldType::Integer:
        case db::FieldType::Float:
            // A number goes in as a number; anything else as a literal, which the database then
            // accepts or refuses, never as statement text.
            if (fw::NumeroSQL(valor, sql)) return sql;
            return ClausulaSQL::Literal(valor);
        default:
            return ClausulaSQL::Literal(valor);
    }
}

// Appends one comparison made of field, operator and value. For a numeric field, the operator >=
// and the answer 10, the piece ends in ">= 10". An empty answer adds nothing, and the field is
// read only after the input box has closed.
void TF_FiltroGlobal::Expressao(const std::string& titulo, const std::string& operador) {
    std::string valor = ui::Messages::InputBox(titulo, texto("IDS_VALOR"), "");
    std::string campo = CampoSelecionado();
    if (campo.empty()) {
        ui::Messages::MessageDlg(texto("IDS_SELECIONE_CAMPO"), ui::MsgDlgType::mtError, ui::mbOK);
        return;
    }
    if (valor.empty()) return;
    Acrescenta(" " + ClausulaSQL::Identificador(campo) + " " + operador + " " + FormataValor(valor));
}

// The option sets where the wildcard goes. For the value Silva, 1 gives Silva%, 2 gives %Silva%
// and 3 gives %Silva. The pattern is a text literal whatever the field's type. Unlike Expressao,
// it checks the field before asking for the value and reports a missing one by an exception.
void TF_FiltroGlobal::ExpressaoLike(int opcao) {
    std::string campo = CampoSelecionado();
    if (campo.empty()) throw std::runtime_error(texto("IDS_NENHUM_CAMPO"));
    ui::TButton* botao = opcao == 1 ? B_IniciadoPor : opcao == 2 ? B_Contendo : B_FinalizadoPor;
    // The ampersand marks the keyboard shortcut in a caption and would look out of place in the
    // input box title.
    std::string valor = ui::Messages::InputBox(botao->text().remove('&').toStdString(), texto("IDS_VALOR"), "");
    if (valor.empty()) return;
    std::string v = ClausulaSQL::Trim(valor);
    std::string padrao = opcao == 1 ? v + "%" : opcao == 2 ? "%" + v + "%" : "%" + v;
    Acrescenta(" " + ClausulaSQL::Identificador(campo) + " like " + ClausulaSQL::Literal(padrao));
}

// Builds a BETWEEN condition, which includes both limits. Each answer is converted before the next
// step, so a bad first date stops the method before the second question. The memo is touched only
// when both values are ready, which avoids leaving half a condition in it.
void TF_FiltroGlobal::Periodo() {
    std::string campo = CampoSelecionado();
    if (campo.empty()) {
        ui::Messages::MessageDlg(texto("IDS_SELECIONE_CAMPO"), ui::MsgDlgType::mtError, ui::mbOK);
        return;
    }
    std::string inicial = FormataValor(ui::Messages::InputBox(texto("IDS_VALOR_INICIAL"), texto("IDS_VALOR"), ""));
    std::string final_ = FormataValor(ui::Messages::InputBox(texto("IDS_VALOR_FINAL"), texto("IDS_VALOR"), ""));
    Acrescenta(" " + ClausulaSQL::Identificador(campo) + " BETWEEN " + inicial + " AND " + final_);
}

void TF_FiltroGlobal::AdicionaOrdem() {
    QListWidgetItem* it = ListFieldOrder->currentItem();
    if (!it) return;
    // The name is copied before the item is deleted. takeItem hands ownership to the caller, so
    // without the delete the item would leak.
    QString campo = it->text();
    delete ListFieldOrder->takeItem(ListFieldOrder->row(it));
    ListFieldOrderSelect->addItem(ckDesc->Checked() ? campo + " desc" : campo);
}

// The counterpart of AdicionaOrdem. The descending mark is cut off first, so the field returns to
// the available list under its plain name and can be added again in either direction.
void TF_FiltroGlobal::RemoveOrdem() {
    QListWidgetItem* it = ListFieldOrderSelect->currentItem();
    if (!it) return;
    bool desc = false;
    std::string campo = semDesc(it->text().toStdString(), desc);
    delete ListFieldOrderSelect->takeItem(ListFieldOrderSelect->row(it));
    ListFieldOrder->addItem(QString::fromStdString(campo));
}

// Builds the order by list from the chosen entries. Names are compared without regard to case, and
// the field's own spelling goes into the SQL, not the entry's: "data desc" with a field DATA
// yields the identifier for DATA followed by " desc". An unknown name throws CriterioInvalido; no
// entries give an empty text.
std::string TF_FiltroGlobal::FormataOrdenacao() {
    std::vector<std::string> campos = MTable ? MTable->fieldNames() : std::vector<std::string>{};
    std::string out;
    for (int k = 0; k < ListFieldOrderSelect->count(); ++k) {
        std::string entrada = ClausulaSQL::Trim(ListFieldOrderSelect->item(k)->text().toStdString());
        if (entrada.empty()) continue;
        bool desc = false;
        std::string nome = ClausulaSQL::Trim(semDesc(entrada, desc));
        std::string achado;
        for (const auto& c : campos)
            if (ClausulaSQL::Maiusculas(c) == ClausulaSQL::Maiusculas(nome)) achado = c;
        if (achado.empty()) throw fw::CriterioInvalido(texto("IDS_CAMPO_DESCONHECIDO") + " " + nome);
        if (!out.empty()) out += ',';
        out += ClausulaSQL::Identificador(achado);
        if (desc) out += " desc";
    }
    return out;
}

// Builds the clauses, tries them on the database and stores the statement. On failure it shows a
// message, returns false and leaves ResultCommand as it was.
bool TF_FiltroGlobal::Aplica() {
    std::string condicao, ordem;
    try {
        std::vector<std::string> campos = MTable ? MTable->fieldNames() : std::vector<std::string>{};
        std::string memo = fw::ReescreveCriterio(MemoWhere->Text(), campos);
        // The extra condition is the calling window's own text, not the user's.
        std::string extra = ClausulaSQL::Trim(CONDICAO_EXTRA);
        // The parentheses keep an OR in one part from reaching into the other. With the memo A = 1
        // OR B = 2 and the extra C = 3 the result is (A = 1 OR B = 2) AND (C = 3). Without them
        // AND would bind first and rows with A = 1 would escape the extra condition.
        if (!memo.empty() && !extra.empty())
            condicao = "(" + memo + ") AND (" + extra + ")";
        else if (!memo.empty())
            condicao = "(" + memo + ")";
        else if (!extra.empty())
            condicao = "(" + extra + ")";
        // Stays inside the try block because an unknown sort field raises the same exception as a
        // bad criterion.
        ordem = FormataOrdenacao();
    } catch (const fw::CriterioInvalido& e) {
        ui::Messages::MessageDlg(texto("IDS_ERRO_FILTRO") + e.what(), ui::MsgDlgType::mtError, ui::mbOK);
        return false;
    }

    // The window's SQL becomes an inner select, so the criterion and sort work on its result
    // columns and need not be merged into its own clauses.
    const std::string base = "SELECT * FROM ( " + SQL_MAINTABLE + ") X";
    const std::string sort = ordem.empty() ? "" : std::string(ClausulaSQL::kMarcaOrderBy) + " order by " + ordem;
    // The test statement carries the same condition and sort but adds 1 = 0, so the database has
    // to accept the text while no row can match. The condition is already in parentheses here, so
    // an OR inside it cannot get round that test.
    std::string teste = base + (condicao.empty() ? " where 1 = 0" : " where " + condicao + " and 1 = 0") + sort;
    std::string resultado = base + (condicao.empty() ? "" : " where " + condicao) + sort;

    try {
        Query1.Close();
        Query1.SQL.Clear();
        Query1.SQL.Add(teste);
        Query1.ParamCount();  // the parameters of the new text
        for (const auto& p : ParametersValues)
            if (db::Param* alvo = Query1.Params.FindParam(p.nome)) {
                // Parameters are matched by name, and a saved one that the new text does not use
                // is passed over.
                alvo->type = p.tipo;
                alvo->value = p.valor;
            }
        Query1.Open();
        Query1.Close();
    } catch (const std::exception& e) {
        // Leaves the test query closed after a failure, so the next attempt starts from the same
        // state.
        Query1.Close();
        // A criterion the reader took that the database cannot nest so deep is said in the
        // clerk's words, as the reader's own refusal is.
        auto* ora = dynamic_cast<const db::OraError*>(&e);
        const std::string porque = ora && db::isDepthRefusal(*ora) ? db::kDepthRefusalText : e.what();
        ui::Messages::MessageDlg(texto("IDS_ERRO_FILTRO") + porque, ui::MsgDlgType::mtError, ui::mbOK);
        return false;
    }
    // Only a statement that passed the test is handed back.
    ResultCommand = resultado;
    return true;
}

// If the statement fails, ui::Abort must end the click before the lines below, so the dialog stays
// open with the criterion still there to correct. The flag is what tells Filtro that OK was
// pressed, since closing gives no result of its own.
void TF_FiltroGlobal::B_OKClick() {
    if (!Aplica()) ui::Abort();
    confirmado_ = true;
    Close();
}

// Only the flag is cleared. Edits to the memo and the sort list stay in the form, and the next
// call to Filtro starts from them.
void TF_FiltroGlobal::B_CancelaClick() {
    confirmado_ = false;
    Close();
}
