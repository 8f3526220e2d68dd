/*
 * Runs the fifth-generation browse window, which owns its main query instead of being given one.
 * The constructor wires the bar, the queries and the translations; FormShow reads the rights and
 * opens the data. From then on dataset events drive Ativa_Desativa_Botoes, so the buttons follow
 * both the rights and the presence of rows. The filter criteria live as rows in
 * Q_Criterio_Filtro2, which are copied into the filter dialog and, once it is confirmed, back
 * again.
 */
#include "framework/C_EntryGrid5.h"

#include <QHBoxLayout>

#include "framework/C_ClausulaSQL.h"
#include "framework/C_FiltroGlobal2.h"
#include "framework/U_Listagem5.h"
#include "platform/ui/Application.h"

namespace {
// The key under which the texts are registered, attached and looked up; all three uses must agree.
constexpr const char* kClasse = "TF_EntryGrid5";
}

// Each row names a component, a property and its texts in Portuguese, Spanish and English, in that
// order. The names must match those given to BotaoBarra in the constructor. IDS_0 belongs to no
// component and is fetched by B_PrintClick.
std::vector<ui::Translation> TF_EntryGrid5::textos() {
    return {
        {"B_Novo", "Caption", {"&Novo", "&Nuevo", "&New"}},
        {"B_Altera", "Caption", {"&Altera", "&Edita", "&Edit"}},
        {"B_Exclui", "Caption", {"&Exclui", "&Borra", "&Delete"}},
        {"B_Localiza", "Caption", {"&Localiza", "En&contra", "&Find"}},
        {"B_Filtro", "Caption", {"&Filtro", "&Filtro", "&Filter"}},
        {"B_Print", "Caption", {"&Imprime", "&Imprime", "&Print"}},
        {"B_Sair", "Caption", {"&Sair", "&Salir", "E&xit"}},
        {"B_Novo", "Hint", {"Cria um novo registro", "Crea un nuevo registro", "Create a new record"}},
        {"B_Altera", "Hint", {"Altera o registro corrente", "Edita el registro actual", "Edit the current record"}},
        {"B_Exclui", "Hint", {"Exclui o registro corrente", "Borra el registro actual", "Delete the current record"}},
        {"B_Localiza", "Hint", {"Localiza um registro", "Encuentra un registro", "Find a record"}},
        {"B_Filtro", "Hint", {"Filtra os dados", "Filtra los datos", "Filter the data"}},
        {"B_Print", "Hint",
         {"Imprime relatório de conferência", "Imprime informe de conferencia", "Print the checking report"}},
        {"B_Sair", "Hint", {"Fechar a janela", "Cerrar la ventana", "Close the window"}},
        {"Novo1", "Caption", {"&Novo", "&Nuevo", "&New"}},
        {"Altera1", "Caption", {"&Altera", "&Edita", "&Edit"}},
        {"Exclui1", "Caption", {"&Exclui", "&Borra", "&Delete"}},
        {"Filtro1", "Caption", {"&Filtro", "&Filtro", "&Filter"}},
        {"Imprime1", "Caption", {"&Imprime", "&Imprime", "&Print"}},
        {"Sair1", "Caption", {"&Sair", "&Salir", "E&xit"}},
        {"IDS_0", "", {"Listagem ", "Listado", "Report"}},
    };
}

TF_EntryGrid5::TF_EntryGrid5(QWidget* parent, const char* name) : ui::TForm(parent, name) {
    // A static local is initialised once, so the texts are registered by the first window and not
    // again by later ones.
    static const bool registrado = [] {
        ui::LangDispatcher::instance().registerClass(kClasse, textos());
        return true;
    }();
    (void)registrado;
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    Template_Panel1 = ui::component<ui::TPanel>(this, "Template_Panel1");
    fw::BarraJanela b = fw::MontaBarra(this, Template_Panel1);
    top->addWidget(Template_Panel1, 1);
    ToolBar1 = b.ToolBar1;
    ClientArea = b.ClientArea;
    ClientLayout = b.ClientLayout;
    B_Novo = fw::BotaoBarra(ToolBar1, "B_Novo", QStringLiteral("&Novo"), QStringLiteral("Cria um novo registro"));
    B_Altera = fw::BotaoBarra(ToolBar1, "B_Altera", QStringLiteral("&Altera"), QStringLiteral("Altera o registro corrente"));
    B_Exclui = fw::BotaoBarra(ToolBar1, "B_Exclui", QStringLiteral("&Exclui"), QStringLiteral("Exclui o registro corrente"));
    B_Localiza = fw::BotaoBarra(ToolBar1, "B_Localiza", QStringLiteral("&Localiza"), QStringLiteral("Localiza um registro"));
    B_Pesquisa_Principal = fw::BotaoBarra(ToolBar1, "B_Pesquisa_Principal", QStringLiteral("&Pesquisa"), {});
    // Hidden through its toolbar action: a button inside a toolbar is shown by its action.
    for (QAction* a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == B_Pesquisa_Principal) a->setVisible(false);
    B_Filtro = fw::BotaoBarra(ToolBar1, "B_Filtro", QStringLiteral("&Filtro"), QStringLiteral("Filtra os dados"));
    B_Print = fw::BotaoBarra(ToolBar1, "B_Print", QStringLiteral("&Imprime"), QStringLiteral("Imprime relatório de conferência"));
    B_Sair = fw::BotaoBarra(ToolBar1, "B_Sair", QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    fw::LigaAcoesCadastro(this);
    // B_Localiza gets its handler here, apart from the LigaAcoesCadastro call.
    B_Localiza->OnClick = [this] { B_LocalizaClick(); };
    ui::setPopupMenu(this, PopupMenu1);

    MainTable.Name = "MainTable";
    MainTable.DatabaseName = "Data_Base";
    // Changes stay in the query's cache until they are applied, and then go through UPD_MainTable.
    MainTable.CachedUpdates = true;
    UPD_MainTable.Name = "UPD_MainTable";
    MainTable.UpdateObject = &UPD_MainTable;
    DS_MainTable = new ui::TDataSource("DS_MainTable", this, &MainTable);
    // After every open, post and delete the buttons follow the rows.
    dsSub_ = DS_MainTable->subscribe([this](const db::DataEvent& e) {
        if (e.kind == db::DataEventKind::DataSetChange || e.kind == db::DataEventKind::StateChange)
            Ativa_Desativa_Botoes();
    });

    Q_Criterio_Filtro2.Name = "Q_Criterio_Filtro2";
    Q_Criterio_Filtro2.DatabaseName = "Data_Base";
    // The select returns no row, since 1 = 0 is false; it only gives the columns and their widths,
    // for instance 30 characters for CAMPO. The rows are added in memory by CopiaCriterios.
    Q_Criterio_Filtro2.SQL.Add("select rpad(' ', 2) CONECTOR, rpad(' ', 30) CAMPO, rpad(' ', 15) OPERADOR,");
    Q_Criterio_Filtro2.SQL.Add("       rpad(' ', 40) VALOR1, rpad(' ', 40) VALOR2");
    Q_Criterio_Filtro2.SQL.Add("  from dual where 1 = 0");
    for (const char* c : {"CONECTOR", "CAMPO", "OPERADOR", "VALOR1", "VALOR2"})
        Q_Criterio_Filtro2.addField(c, db::FieldType::String);
    Q_Criterio_Filtro2.CachedUpdates = true;
    Upd_Criterio.Name = "Upd_Criterio";
    // The three statements hold nothing but a comment, so the criteria rows have an update object
    // but no SQL that changes a table.
    Upd_Criterio.ModifySQL.Add("/* inserido para permitir alterar */");
    Upd_Criterio.InsertSQL.Add("/* inserido para permitir inserir */");
    Upd_Criterio.DeleteSQL.Add("/* inserido para permitir excluir */");
    Q_Criterio_Filtro2.UpdateObject = &Upd_Criterio;

    KeyPreview = true;
    EnterMovesFocus = true;
    EnterMovesGridColumn = true;
    EnterKeepsMemoNewLine = false;
    OnShow = [this] { FormShow(); };
    // Closing the window drops the remembered criteria; they last for one showing.
    OnClose = [this](ui::CloseAction&) { Q_Criterio_Filtro2.Close(); };
    OnDestroy = [this] { MainTable.Close(); };
    ui::LangDispatcher::instance().attach(this, kClasse);
}

TF_EntryGrid5::~TF_EntryGrid5() {
    fw::DesligaDireitosTabela(this);
    ui::LangDispatcher::instance().detach(this);
    // Unsubscribed before MainTable closes, so that the close does not call Ativa_Desativa_Botoes
    // on a window being destroyed.
    DS_MainTable->unsubscribe(dsSub_);
    MainTable.Close();
}

void TF_EntryGrid5::FormShow() {
    // Closed and opened again so that each showing starts with no criteria.
    Q_Criterio_Filtro2.Close();
    Q_Criterio_Filtro2.Open();
    ui::Application::instance().ProcessMessages();
    fw::Direitos d = fw::LeDireitos(objectName().toStdString());
    fw::LigaDireitosTabela(&MainTable, this, objectName().toStdString());
    // The flags must be set before Open, because the events it raises can already run
    // Ativa_Desativa_Botoes, which reads them.
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
    MainTable.Open();
    Ativa_Desativa_Botoes();
}

// Works from the current state alone, so it can be called at any time and as often as events
// arrive. B_Altera depends on the rows and not on NO_Update.
void TF_EntryGrid5::Ativa_Desativa_Botoes() {
    auto ajusta = [](ui::TSpeedButton* b, bool on) {
        // A hidden button keeps the enabled state it has, and its menu item below copies that
        // state.
        if (!b->isHidden()) b->setEnabled(on);
    };
    ajusta(B_Novo, !NO_Insert);
    // Active is tested first, so IsEmpty is not asked of a closed query.
    const bool linhas = MainTable.Active() && !MainTable.IsEmpty();
    ajusta(B_Altera, linhas);
    ajusta(B_Exclui, linhas && !NO_Delete);
    ajusta(B_Print, linhas);
    // The menu items copy the buttons, so they have to be set after them.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::CliqueTitulo(ui::DBGrid& grid, const ui::TColumn& Column) {
    if (auto* q = dynamic_cast<db::Query*>(grid.DataSet())) fw::OrdenaQueryPorCampo(*q, Column.FieldName);
}

// Replaces the ORDER BY of the statement itself instead of wrapping it. Only an exact ORDER BY
// NOME ASC line turns into DESC when NOME is clicked; no sort, another column or a DESC on NOME
// all give ASC.
void TF_EntryGrid5::CliqueTituloCxGrid(ui::DBGrid& pGrid, const ui::TColumn& Column) {
    auto* q = dynamic_cast<db::Query*>(pGrid.DataSet());
    if (!q) return;
    ui::HourGlass cursor;
    const std::string campo = ClausulaSQL::Identificador(Column.FieldName);
    ClausulaSQL::Partes p = ClausulaSQL::Divide(q->SQL);
    bool ascendente = false;
    for (const auto& l : p.orderBy)
        if (ClausulaSQL::Trim(l) == "ORDER BY " + campo + " ASC") ascendente = true;
    q->Close();
    ClausulaSQL::TrocaOrderBy(q->SQL, {"ORDER BY " + campo + (ascendente ? " DESC" : " ASC")});
    q->Open();
}

void TF_EntryGrid5::B_LocalizaClick() { setActiveControl(nullptr); }

void TF_EntryGrid5::B_SairClick() { Close(); }

// Replaces the rows of `destino` with those of `origem`, field by field in column order, so both
// need the same column layout. A closed `origem` leaves `destino` open with just what its own
// statement returns, which for Q_Criterio_Filtro2 is no row.
void TF_EntryGrid5::CopiaCriterios(db::Dataset& origem, db::Dataset& destino) {
    destino.Close();
    destino.Open();
    if (!origem.Active()) return;
    db::Bookmark onde = origem.GetBookmark();
    // Controls bound to `origem` stay still while the loop walks through it; the scope ends on
    // return, after the old row has been restored.
    db::DisableControlsScope pausa(origem);
    origem.First();
    while (!origem.Eof()) {
        destino.Append();
        for (int i = 0; i < origem.FieldCount() && i < destino.FieldCount(); ++i)
            destino.Fields(i).AsVariant(origem.Fields(i).AsVariant());
        destino.Post();
        origem.Next();
    }
    // The loop leaves `origem` at its end, so the row that was current before is looked up again
    // if it still exists.
    if (onde && origem.BookmarkValid(onde)) origem.GotoBookmark(onde);
}

void TF_EntryGrid5::B_FiltroClick() {
    fw::JanelaTemporaria<TF_FiltroGlobal2> janela(F_FiltroGlobal2, new TF_FiltroGlobal2(this));
    CopiaCriterios(Q_Criterio_Filtro2, F_FiltroGlobal2->Q_Criterio);
    F_FiltroGlobal2->Filtro(MainTable);
    // Without OK the window keeps its previous criteria, and the next dialog starts from those.
    // The copy needs the dialog's query, so it runs while `janela` is still alive.
    if (F_FiltroGlobal2->OK) CopiaCriterios(F_FiltroGlobal2->Q_Criterio, Q_Criterio_Filtro2);
}

void TF_EntryGrid5::B_PrintClick() {
    // The first grid set wins, in the order Grid, cxGridTV, cxGridBandTV. The choice of `vista`
    // below repeats this order and must be changed along with it, or the report would treat one
    // kind of grid as another.
    ui::DBGrid* g = Grid ? Grid : cxGridTV ? cxGridTV : cxGridBandTV;
    if (!g) return;
    auto vista = Grid ? TF_Listagem5::Vista::DBGrid
                      : cxGridTV ? TF_Listagem5::Vista::TableView : TF_Listagem5::Vista::BandedTableView;
    fw::JanelaTemporaria<TF_Listagem5> janela(F_Listagem5, new TF_Listagem5());
    F_Listagem5->CriaRelatorio(*g, vista);
    F_Listagem5->setTitulo(QString::fromStdString(ui::LangDispatcher::instance().text(kClasse, "IDS_0")) + Caption());
    F_Listagem5->Preview();
}
