/*
 * Runs a browse window around a main query: the constructor builds the bar, FormShow saves the
 * query's text, binds the rights and opens the data, and the buttons work on it from then on.
 * Filtering and title-click sorting both rewrite a query's SQL and reopen it. Filtra and
 * AtualizaValueFields start from the text FormShow put in SQL_INICIAL_Filtro, so FormShow has to
 * run before them. The last criterion, sort column and extra condition stay in the window and feed
 * the next filter.
 */
#include "framework/C_EntryGrid2.h"

#include "framework/C_ClausulaSQL.h"
#include "framework/C_FiltroGlobal.h"
#include "framework/U_Listagem.h"
#include "framework/U_Listagem5.h"
#include "framework/U_MERIX.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Application.h"

namespace {

std::string maiusculas(const std::string& s) { return ClausulaSQL::Maiusculas(s); }

}  // namespace

TF_EntryGrid2::TF_EntryGrid2(QWidget* parent, const char* name) : ui::TForm(parent, name) {
    fw::BarraJanela b = fw::MontaBarra(this);
    Panel_ToolBar = b.Panel_ToolBar;
    ToolBar1 = b.ToolBar1;
    ClientArea = b.ClientArea;
    ClientLayout = b.ClientLayout;
    B_Novo = fw::BotaoBarra(ToolBar1, "B_Novo", QStringLiteral("&Novo"), QStringLiteral("Cria um novo registro"));
    B_Altera = fw::BotaoBarra(ToolBar1, "B_Altera", QStringLiteral("&Altera"), QStringLiteral("Altera o registro corrente"));
    B_Exclui = fw::BotaoBarra(ToolBar1, "B_Exclui", QStringLiteral("&Exclui"), QStringLiteral("Exclui o registro corrente"));
    B_Filtro = fw::BotaoBarra(ToolBar1, "B_Filtro", QStringLiteral("&Filtro"), QStringLiteral("Filtra os dados"));
    B_Print = fw::BotaoBarra(ToolBar1, "B_Print", QStringLiteral("&Imprime"), QStringLiteral("Imprime relatório de conferência"));
    B_Print->setEnabled(false);
    B_Sair = fw::BotaoBarra(ToolBar1, "B_Sair", QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"));
    // Has to come before the next line, because PopupMenu1 gets its value nowhere else in this
    // constructor.
    fw::LigaAcoesCadastro(this);
    Permisses1 = PopupMenu1->add("Permisses1", QStringLiteral("Permissões"));
    ui::setPopupMenu(this, PopupMenu1);

    KeyPreview = true;
    EnterMovesFocus = true;
    EnterMovesGridColumn = false;
    EnterKeepsMemoNewLine = false;
    OnShow = [this] { FormShow(); };
    OnDestroy = [this] { FormDestroy(); };
}

TF_EntryGrid2::~TF_EntryGrid2() { fw::DesligaDireitosTabela(this); }

void TF_EntryGrid2::FormShow() {
    if (!MainTableFiltro) MainTableFiltro = MainTable;
    // Taken before a filter or title click of this showing can change the text.
    if (MainTableFiltro) SQL_INICIAL_Filtro = MainTableFiltro->SQL.Text();
    ui::Application::instance().ProcessMessages();
    fw::LigaDireitosTabela(MainTable, this, objectName().toStdString());
    // When both pointers name the same query, the call above has already bound it.
    if (MainTableFiltro != MainTable) fw::LigaDireitosTabela(MainTableFiltro, this, objectName().toStdString());
    AplicaDireitos(objectName().toStdString());
    if (MainTable) MainTable->Open();
}

void TF_EntryGrid2::AplicaDireitos(const std::string& form) {
    fw::Direitos d = fw::LeDireitos(form);
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
    B_Novo->setEnabled(!NO_Insert);
    // Without the update right the button stays enabled and only its caption changes, so the clerk
    // can still open a row to look at it.
    B_Altera->setText(NO_Update ? QStringLiteral("&Visualiza") : QStringLiteral("&Altera"));
    B_Exclui->setEnabled(!NO_Delete);
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
}

void TF_EntryGrid2::FormDestroy() {
    if (MainTable) MainTable->Close();
}

void TF_EntryGrid2::B_SairClick() { Close(); }

// With `oculto` the last criterion and sort are reapplied under a new extra condition; otherwise
// the clerk edits them. The query is touched only if the resulting statement differs from the
// current one.
void TF_EntryGrid2::Filtra(bool oculto, const std::string& condicaoExtra) {
    if (!MainTableFiltro) return;
    const std::string antigo = MainTableFiltro->SQL.Text();
    std::string resultado, criterio, ordem;
    std::vector<TParametroFiltro> parametros;
    {
        // `janela` lives only inside this block, so the results are copied into locals before it
        // ends and the query is reopened after the dialog is finished with.
        fw::JanelaTemporaria<TF_FiltroGlobal> janela(F_FiltroGlobal, new TF_FiltroGlobal());
        // The dialog gets the statement saved at show time, not the current one, so earlier
        // filters and title sorts do not pile up in it.
        F_FiltroGlobal->SQL_MAINTABLE = SQL_INICIAL_Filtro;
        F_FiltroGlobal->MemoWhere->setText(ULTIMO_CRITERIO_Filtro);
        F_FiltroGlobal->CONDICAO_EXTRA = condicaoExtra;
        F_FiltroGlobal->setOrdenacao(ULTIMO_ORDER_BY_Filtro);
        resultado = F_FiltroGlobal->Filtro(*MainTableFiltro, oculto);
        parametros = F_FiltroGlobal->ParametersValues;
        criterio = F_FiltroGlobal->MemoWhere->Text();
        ordem = F_FiltroGlobal->Ordenacao();
    }

    auto semFimDeLinha = [](std::string s) {
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
        return s;
    };
    // Case and trailing line ends do not count as a change; an equal statement leaves the query
    // open on its current row.
    if (maiusculas(semFimDeLinha(resultado)) == maiusculas(semFimDeLinha(antigo))) return;
    ULTIMO_CRITERIO_Filtro = criterio;
    ULTIMO_ORDER_BY_Filtro = ordem;
    // Only AplicaFiltro sets a new extra condition. B_FiltroClick passes the stored one back in,
    // so it stays in force when the clerk filters by hand.
    if (oculto) ULTIMA_CONDICAO_EXTRA = condicaoExtra;
    ui::HourGlass cursor;
    MainTableFiltro->Close();
    MainTableFiltro->SQL.Clear();
    MainTableFiltro->SQL.Add(resultado);
    for (const auto& p : parametros) {
        // Parameters are looked up by name in the new text, so this has to come after SQL.Add and
        // before Open.
        db::ParamRef r = MainTableFiltro->ParamByName(p.nome);
        r.setDataType(p.tipo);
        r.AsVariant(p.valor);
    }
    MainTableFiltro->Open();
}

void TF_EntryGrid2::B_FiltroClick() { Filtra(false, ULTIMA_CONDICAO_EXTRA); }

void TF_EntryGrid2::AplicaFiltro(const std::string& Condicao) { Filtra(true, Condicao); }

// Example with the identifier NOME: the first click wraps SELECT * FROM T as SELECT * FROM (SELECT
// * FROM T) X, then adds the marker line and ORDER BY NOME ASC. The second click finds that ASC,
// cuts the text at the marker and adds DESC; the third gives ASC again.
void TF_EntryGrid2::OnCliqueTitulo(ui::DBGrid& grid, const ui::TColumn& Column) {
    auto* q = dynamic_cast<db::Query*>(grid.DataSet());
    if (!q) return;
    ui::HourGlass cursor;
    std::string texto = q->SQL.Text();
    const std::string campo = ClausulaSQL::Identificador(Column.FieldName);
    const std::string asc = " ASC /* ORDER ASC */";
    // Must be decided before the text is cut below, since the cut removes the old ORDER BY.
    std::string direcao = texto.find("ORDER BY " + campo + asc) != std::string::npos ? " DESC /* ORDER DESC */" : asc;
    size_t marca = texto.find(ClausulaSQL::kMarcaOrderBy);
    // The marker shows that the statement is already wrapped. Cutting there drops the old sort
    // without adding another SELECT level on each click.
    if (marca != std::string::npos)
        texto = texto.substr(0, marca);
    else
        texto = "SELECT * FROM (" + texto + ") X";
    q->Close();
    q->SQL.setText(texto);
    q->SQL.Add(ClausulaSQL::kMarcaOrderBy);
    q->SQL.Add("ORDER BY " + campo + direcao);
    q->Open();
    // Filtra hands this column to the dialog as its ordering next time.
    if (MainTableFiltro == q) ULTIMO_ORDER_BY_Filtro = campo;
}

// Fetches the row with a separate query, then copies its values into the current row through Edit
// and Post while a neutral statement stands in for the update SQL. The caller's ModifySQL and
// UpdateObject are put back on both the normal and the error path.
void TF_EntryGrid2::AtualizaValueFields(const std::string& pChaveUnica) {
    if (!MainTable || !MainTable->Active() || MainTable->IsEmpty()) return;
    // The field name becomes part of the SQL text and cannot be a parameter, so it is checked
    // first; the key value is bound as a parameter.
    U_MERIX::ChecaNomeSQL(pChaveUnica);
    db::UpdateSQL temporario;
    db::UpdateSQL* upd = MainTable->UpdateObject ? MainTable->UpdateObject : &temporario;
    // A query without an update object borrows the local one; `restaura` must detach it before
    // this method returns, or the pointer would dangle.
    MainTable->UpdateObject = upd;
    const std::string modify = upd->ModifySQL.Text();
    db::Query q("Data_Base");
    auto restaura = [&] {
        upd->ModifySQL.setText(modify);
        if (upd == &temporario) MainTable->UpdateObject = nullptr;
    };
    try {
        q.SQL.Add("SELECT * FROM ( " + SQL_INICIAL_Filtro + " )");
        q.SQL.Add(" WHERE " + pChaveUnica + " = :pChaveUnica");
        // The key parameter comes last in the text, so those before it line up by position with
        // MainTable's. With one parameter in the saved statement, index 0 is copied from MainTable
        // and index 1 takes the key of the current row.
        for (size_t k = 0; k < size_t(q.ParamCount()); ++k) {
            db::ParamRef p = q.Params[k];
            if (maiusculas(p.Name()) == maiusculas("pChaveUnica")) {
                db::Field& f = MainTable->FieldByName(pChaveUnica);
                p.setDataType(f.DataType());
                p.AsVariant(f.AsVariant());
            } else if (k < size_t(MainTable->ParamCount())) {
                db::ParamRef origem = MainTable->Params[k];
                p.setDataType(origem.DataType());
                p.AsVariant(origem.value());
            }
        }
        q.Open();
        // If the row is no longer in the database, the one on screen stays as it was.
        if (!q.Eof()) {
            upd->ModifySQL.setText("UPDATE DUAL SET DUMMY = DUMMY");
            MainTable->Edit();
            // Values are matched by position, so both statements must give their columns in the
            // same order.
            for (int i = 0; i < MainTable->FieldCount() && i < q.FieldCount(); ++i)
                MainTable->Fields(i).AsVariant(q.Fields(i).AsVariant());
            MainTable->Post();
            if (MainTable->CachedUpdates) {
                MainTable->ApplyUpdates();
                MainTable->CommitUpdates();
            }
        }
    } catch (...) {
        // The half-copied row is dropped before the update SQL is restored and the error goes on.
        if (MainTable->State() == db::dsEdit) MainTable->Cancel();
        restaura();
        throw;
    }
    restaura();
}

void TF_EntryGrid2::B_PrintClick() {
    const QString titulo = QStringLiteral("Listagem ") + Caption();
    if (Grid) {
        fw::JanelaTemporaria<TF_Listagem> janela(F_Listagem, new TF_Listagem());
        F_Listagem->CriaRelatorio(*Grid);
        F_Listagem->setTitulo(titulo);
        F_Listagem->Preview();
        return;
    }
    // Grid wins over both cx views, and cxGridTV over cxGridBandTV; with none of them set nothing
    // is printed.
    ui::DBGrid* vista = cxGridTV ? cxGridTV : cxGridBandTV;
    if (!vista) return;
    fw::JanelaTemporaria<TF_Listagem5> janela(F_Listagem5, new TF_Listagem5());
    F_Listagem5->CriaRelatorio(*vista, cxGridTV ? TF_Listagem5::Vista::TableView : TF_Listagem5::Vista::BandedTableView);
    F_Listagem5->setTitulo(titulo);
    F_Listagem5->Preview();
}
