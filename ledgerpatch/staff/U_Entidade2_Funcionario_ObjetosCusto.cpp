// The employee window's cost objects: every active one with a tick for the employee, each tick
// written and committed at once.
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/U_MERIX.h"
#include "ledgerpatch/staff/U_Entidade2_Funcionario.h"
#include "platform/db/OraError.h"
#include "platform/ui/Dispatch.h"

// The list is read with the record (its first screen), whether or not its page was made.
void TF_Entidade2_Funcionario::PreparaObjetosCusto() {
    // PERMITIDO is worked out by the query rather than stored: the DECODE turns no link into 0 and
    // one or more into 1, so an object linked three times still shows a single tick. DESCRICAO is
    // padded on the left by four characters for each level of its classification and cut at 120.
    // At level 2 a text of 5 characters is padded to 13.
    qryFuncObjCusto.Name = "qryFuncObjCusto";
    // A computed column has no row to be written back to, so a post goes no further than the
    // client cache. The table itself is changed by the statements that MarcaObjetoCusto runs from
    // BeforePost.
    qryFuncObjCusto.CachedUpdates = true;
    qryFuncObjCusto.SQL.Add(
        "SELECT /*PRG #4375*/ O.CODIGO_OBJETO_CUSTO, O.CLASSIFICACAO, "
        "SUBSTR(LPAD(O.DESCRICAO, LENGTH(O.DESCRICAO) + 4 * MERIX_GER.PKG_OBJETO_CUSTO_FUNCIONARIO.NIVEL(O.CLASSIFICACAO)), 1, 120) "
        "DESCRICAO, DECODE((SELECT COUNT(*) FROM MERIX_GER.OBJETO_CUSTO_FUNCIONARIO F WHERE F.CODIGO_OBJETO_CUSTO = "
        "O.CODIGO_OBJETO_CUSTO AND F.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO), 0, 0, 1) PERMITIDO "
        "FROM MERIX_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 ORDER BY O.CLASSIFICACAO");
    dsFuncObjCusto = new ui::TDataSource("dsFuncObjCusto", this, &qryFuncObjCusto);
    // A tick is posted at once and written then; a refused one is taken back.
    // The tick as it was when the row went into editing (the cache keeps earlier ticks).
    qryFuncObjCusto.AfterEdit = [this](db::Dataset& ds) { marcadoAntes_ = ds.FieldByName("PERMITIDO").AsFloat() == 1; };
    // Runs for each posted row, whether from a click in the grid or from SelecionaObjetosCusto. A
    // post that leaves the tick as AfterEdit found it writes nothing, so no second link is
    // inserted for an object already ticked.
    qryFuncObjCusto.BeforePost = [this](db::Dataset& ds) {
        const bool agora = ds.FieldByName("PERMITIDO").AsFloat() == 1;
        if (marcadoAntes_ == agora) return;
        try {
            MarcaObjetoCusto(agora);
        } catch (...) {
            // Equal values have returned above, so the opposite of agora is the old tick. The
            // rethrow then stops the post, and the grid goes on showing what the table holds.
            ds.FieldByName("PERMITIDO").AsInteger(agora ? 0 : 1);
            throw;
        }
    };
}

// Builds the page over dsFuncObjCusto, so PreparaObjetosCusto must have run before it.
void TF_Entidade2_Funcionario::CriaObjetosCusto() {
    auto* raiz = new QHBoxLayout(tsObjCusto);
    cxGrid1 = ui::component<ui::DBGrid>(tsObjCusto, "cxGrid1");
    cxGrid1->setDataSource(dsFuncObjCusto);
    // The grid as a whole takes edits, so the columns that must not change are locked one by one
    // below; the tick stays the one open column.
    cxGrid1->ReadOnly = false;
    ui::TColumn& marca = cxGrid1->addColumn("PERMITIDO", QStringLiteral("Permitido"), 30);
    marca.CheckBox = true;
    for (auto [campo, titulo, largura] : {std::tuple{"CODIGO_OBJETO_CUSTO", "Código", 70},
                                          std::tuple{"CLASSIFICACAO", "Classificação", 110},
                                          std::tuple{"DESCRICAO", "Descrição", 420}})
        cxGrid1->addColumn(campo, QString::fromUtf8(titulo), largura).ReadOnly = true;
    cxGrid1->columnsChanged();
    raiz->addWidget(cxGrid1, 1);
    auto* botoes = new QVBoxLayout();
    // Each entry holds the address of a button member, so one loop can make the button, store it
    // in the window and tie it to its selection.
    const std::tuple<ui::TSpeedButton**, const char*, const char*, Selecao> bs[] = {
        {&b_SelecionarTodos, "b_SelecionarTodos", "Selecionar Todos", Selecao::Todos},
        {&b_DesmarcarTodos, "b_DesmarcarTodos", "Desmarcar Todos", Selecao::Nenhum},
        {&b_InverterSelecao, "b_InverterSelecao", "Inverter Seleção", Selecao::Inverte}};
    // The click handler copies s by an init-capture, as the tuple is local to the loop and C++17
    // does not let a structured binding be captured by name alone.
    for (auto [b, nome, dica, s] : bs) {
        *b = ui::component<ui::TSpeedButton>(tsObjCusto, nome);
        (*b)->setText(QString::fromUtf8(dica));
        (*b)->setToolTip(QString::fromUtf8(dica));
        (*b)->OnClick = [this, s = s] { SelecionaObjetosCusto(s); };
        botoes->addWidget(*b);
    }
    botoes->addStretch(1);
    raiz->addLayout(botoes);
}

// The query is closed first so that it runs again with the new parameter. With no employee record
// the code passed is 0, and the active objects are still listed.
void TF_Entidade2_Funcionario::AbreObjetosCusto() {
    qryFuncObjCusto.Close();
    qryFuncObjCusto.ParamByName("CODIGO_FUNCIONARIO")
        .AsFloat(qryFuncionario.IsEmpty() ? 0 : qryFuncionario.FieldByName("CODIGO_FUNCIONARIO").AsFloat());
    qryFuncObjCusto.Open();
}

// Insert and COMMIT travel in one PL/SQL block, so a failed insert never reaches the COMMIT. In
// Oracle that COMMIT ends the whole transaction of the session, so do not call this while other
// work there must still be able to roll back.
void TF_Entidade2_Funcionario::IncluiObjetoCustoFuncionario(double funcionario, double objeto) {
    db::Query b("Data_Base");
    for (const char* l : {"BEGIN", "INSERT INTO  /*PRG #4375*/ merix_ger.objeto_custo_funcionario",
                          "(sequencial_objeto_funcionario, codigo_objeto_custo, codigo_funcionario)", "VALUES",
                          "(merix_ger.sq_objeto_funcionario.nextval, :codigo_objeto_custo, :codigo_funcionario);", "COMMIT;",
                          "END;"})
        b.SQL.Add(l);
    b.ParamByName("codigo_objeto_custo").AsFloat(objeto);
    b.ParamByName("codigo_funcionario").AsFloat(funcionario);
    try {
        b.ExecSQL();
    } catch (const std::exception& e) {
        // The error goes on as a plain std::runtime_error with the database text after the
        // heading, so callers cannot catch it by its original type.
        throw std::runtime_error(std::string("Erro ao incluir Objeto de Custo !\r") + e.what());
    }
}

// Deletes by the pair of codes, not by the link's own key, so repeated links go together. A pair
// that has no link deletes nothing and raises no error.
void TF_Entidade2_Funcionario::RemoveObjetoCustoFuncionario(double funcionario, double objeto) {
    db::Query b("Data_Base");
    for (const char* l : {"BEGIN", "DELETE /*PRG #4375*/ FROM merix_ger.objeto_custo_funcionario",
                          "WHERE codigo_objeto_custo = :codigo_objeto_custo AND codigo_funcionario = :codigo_funcionario;",
                          "COMMIT;", "END;"})
        b.SQL.Add(l);
    b.ParamByName("codigo_objeto_custo").AsFloat(objeto);
    b.ParamByName("codigo_funcionario").AsFloat(funcionario);
    b.ExecSQL();
}

// Called from BeforePost with the new state of the current row. While selecionando_ is set, the
// employee record is neither appended nor saved for each row.
void TF_Entidade2_Funcionario::MarcaObjetoCusto(bool permitido) {
    // The employee record first, so the link has its code.
    if (!selecionando_ && qryFuncionario.IsEmpty() && qryFuncionario.State() != db::dsInsert) qryFuncionario.Append();
    // A record being inserted counts as pending even if untouched, while one in edit counts only
    // when a field was changed.
    const bool pendente = (qryFuncionario.State() == db::dsEdit && U_MERIX::RegistroAlterado(&qryFuncionario)) ||
                          qryFuncionario.State() == db::dsInsert;
    if (!selecionando_ && pendente) {
        GravaFuncionario();
        // The save takes the record out of editing, so it is put back for the clerk to go on,
        // unless the entity is inactive or Demitido() holds.
        if (EntidadeAtiva() && !Demitido()) qryFuncionario.Edit();
    }
    // Read after the save, since a new employee may get the code only there.
    const double funcionario = qryFuncionario.FieldByName("CODIGO_FUNCIONARIO").AsFloat();
    const double objeto = qryFuncObjCusto.FieldByName("CODIGO_OBJETO_CUSTO").AsFloat();
    if (permitido)
        IncluiObjetoCustoFuncionario(funcionario, objeto);
    else
        RemoveObjetoCustoFuncionario(funcionario, objeto);
}

// Walks the list and changes rows through Edit and Post, so each takes the same path as a single
// click. Since each link commits by itself, a failure midway stops the loop and leaves the earlier
// rows changed.
void TF_Entidade2_Funcionario::SelecionaObjetosCusto(Selecao s) {
    db::Query& q = qryFuncObjCusto;
    if (!q.Active()) return;
    double anterior = 0;
    selecionando_ = true;
    // The destructor clears selecionando_ even when a post throws; otherwise later single ticks
    // would skip saving the employee.
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{selecionando_};
    for (q.First(); !q.Eof(); q.Next()) {
        const double codigo = q.FieldByName("CODIGO_OBJETO_CUSTO").AsFloat();
        const bool marcado = q.FieldByName("PERMITIDO").AsFloat() == 1;
        bool muda = s == Selecao::Todos ? !marcado : s == Selecao::Nenhum ? marcado : codigo != anterior;
        anterior = codigo;
        if (!muda) continue;
        q.Edit();
        q.FieldByName("PERMITIDO").AsInteger(marcado ? 0 : 1);
        q.Post();
    }
    q.First();
}
