// The client window's accounting page: the client's own account, its account per company (a row
// is added only by "Adiciona" and written as soon as it is posted or deleted), its account per
// order category (edited in the category-account window) and the analytic account the database
// creates under a synthetic one.
#include <QTimer>

#include "framework/ListaAba.h"
#include "framework/PaginasSobDemanda.h"
#include "framework/Telas.h"
#include "framework/Transacao.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/clients/ContaCategoriaCliente.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "ledgerpatch/entities/ContasEntidade.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe_Comum.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"
#include "ui_U_Entidade2_Cliente_Contabilidade.h"

using entidade::Editando;
using entidade::Vazio;

namespace {

// An account a client may use: a leaf, active and listed for clients.
const char* const kContaDeCliente =
    "merix_fis.pkg_conta_contabil.possui_filhos(codigo_conta_contabil) = 0 and ativa = 1 and exists (select "
    "cl.codigo_conta_contabil from merix_fis.conta_contabil_cliente cl where cl.codigo_conta_contabil = "
    "conta_contabil.codigo_conta_contabil) ";

// A refusal: the box, the focus on the control and the end of the handler.
[[noreturn]] void recusa(const std::string& texto, unsigned icone, QWidget* foco = nullptr) {
    // Callers rely on this never returning. ValidaContaCategoria and the grid handlers use the
    // looked-up value right after a failed check would have left, with no else branch or return of
    // their own.
    entidade::Recusa(texto, icone, foco, {});
}

// Shown before a client-account search when the user sees no client account at all (of the
// company, when one is given); the search opens anyway.
void avisoContasCliente(const db::Value& empresa) {
    // A null company switches the company filter off through ":EMPRESA IS NULL", so every client
    // account the user can see is counted. With company 3 only the accounts of company 3 count.
    // Callers that must not get the wide count have to pass a value.
    db::Query q("Data_Base");
    q.SQL.Add(
        "SELECT COUNT(*) FROM MERIX_FIS.CONTA_CONTABIL C WHERE MERIX_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS("
        "C.CODIGO_CONTA_CONTABIL) = 0 AND C.ATIVA = 1 AND EXISTS (SELECT 1 FROM MERIX_FIS.CONTA_CONTABIL_CLIENTE CC "
        "WHERE CC.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) AND (:EMPRESA IS NULL OR C.CODIGO_EMPRESA = :EMPRESA)");
    q.ParamByName("EMPRESA").AsVariant(empresa);
    q.Open();
    if (q.Fields(0).AsFloat() == 0)
        ui::Messages::MessageBox("Atenção: Usuário sem permissão, Por Favor verifique nos parâmetros contábeis Aba "
                                 "\"Contas de Entidades\".",
                                 ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONINFORMATION);
}

// Sends the cached changes of one list to the database inside a transaction. CommitUpdates comes
// after it, so the cache is cleared only once the write has succeeded. If ApplyUpdates throws, the
// changes stay pending and the caller decides what becomes of them.
void gravaLinha(db::Query& q) {
    fw::EmTransacao([&q] { q.ApplyUpdates(); });
    q.CommitUpdates();
}

}  // namespace

namespace cliente {

namespace {
// A function-local static is built at its first use, so a registration made during static
// initialisation finds it ready whatever the order of the source files.
AberturaContaCategoria& abertura() {
    static AberturaContaCategoria a;
    return a;
}
}  // namespace


// Holds the function that supplies the controls to focus, not the controls themselves, so they are
// asked for again each time they are needed.
std::function<CamposContaCategoria()>& campos() {
    static std::function<CamposContaCategoria()> c;
    return c;
}

// Replaces the opener and the control supplier together, because the controls have to belong to
// the window that the opener shows. Passing two empty functions goes back to the standard window
// and its controls.
void RegistraContaCategoria(AberturaContaCategoria a, std::function<CamposContaCategoria()> c) {
    abertura() = std::move(a);
    campos() = std::move(c);
}

// The first pair of parentheses fetches the stored function and the second calls it. With nothing
// registered the standard window's controls are used.
CamposContaCategoria CamposAtuais() { return campos() ? campos()() : CamposDaJanela(); }

// The result is true whenever the opening returns normally. It does not tell whether the user
// saved, changed or deleted a row.
bool AbreContaCategoria(TF_Entidade2_Cliente& janela, OperacaoContaCategoria operacao) {
    if (abertura())
        abertura()(janela, operacao);
    else
        AbreJanelaContaCategoria(janela, operacao);
    return true;
}

// Runs from Q_CategoriaSaida's BeforePost. Each failed check leaves through recusa, so the row is
// not posted and the focus goes to the control at fault. The checks also fill the key fields that
// the insert and update statements write, so a row must pass through here before it is stored.
void ValidaContaCategoria(TF_Entidade2_Cliente& janela, const CamposContaCategoria& foco) {
    db::Query& q = janela.Q_CategoriaSaida;
    auto f = [&q](const char* c) -> db::Field& { return q.FieldByName(c); };
    auto erro = [](const std::string& texto, QWidget* controle) { recusa(texto, ui::MB_ICONERROR, controle); };
    if (f("SEQUENCIAL_CATEGORIA_PEDIDO").IsNull()) erro("É necessário informar a categoria do pedido!", foco.categoria);
    // The key is looked up by itself, so this is a plain existence test: a null answer means that
    // no such category is registered.
    if (U_MERIX::BuscaCampo("MERIX_VEN.CATEGORIA_PEDIDO", "SEQUENCIAL_CATEGORIA_PEDIDO", "SEQUENCIAL_CATEGORIA_PEDIDO",
                            "", f("SEQUENCIAL_CATEGORIA_PEDIDO").AsVariant())
            .isNull())
        erro("Categoria do pedido não cadastrada!", foco.categoria);
    if (Vazio(f("NUMERO_CONTA"))) erro("A conta contábil deve ser informada!", foco.conta);
    // A row without company is taken for the current company, whose branches' accounts count too.
    const db::Value empresa = f("CODIGO_EMPRESA").IsNull() ? db::Value(int64_t(U_MERIX::EmpresaAtual()))
                                                          : f("CODIGO_EMPRESA").AsVariant();
    {
        db::Query c("Data_Base");
        // ATIVA and FILHOS are selected instead of being filtered on, so that an inactive account
        // and a parent account each get their own message. Accounts not listed for clients are
        // filtered out and count as not registered. For company 1, an account of company 5 also
        // matches when a FILIAL row has CODIGO_EMPRESA 5 and CODIGO_EMPRESA_FILIAL 1.
        c.SQL.Add(
            "SELECT C.CODIGO_CONTA_CONTABIL, C.ATIVA, MERIX_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) "
            "FILHOS FROM MERIX_FIS.CONTA_CONTABIL C WHERE C.CONTA = :CONTA AND EXISTS (SELECT 1 FROM "
            "MERIX_FIS.CONTA_CONTABIL_CLIENTE CC WHERE CC.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) AND "
            "(C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM MERIX_FIS.FILIAL F "
            "WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA)) ORDER BY C.CODIGO_CONTA_CONTABIL");
        c.ParamByName("CONTA").AsString(f("NUMERO_CONTA").AsString());
        c.ParamByName("EMPRESA").AsVariant(empresa);
        c.Open();
        if (c.Eof()) erro("Conta Contábil não cadastrada para empresa informada, ou esta incorreta!!", foco.conta);
        if (c.FieldByName("ATIVA").AsFloat() == 0) erro("Conta Contábil informada está desativada!!", foco.conta);
        if (c.FieldByName("FILHOS").AsFloat() == 1) erro("Conta Contábil informada não é de último nível!!", foco.conta);
        // The user types the account number, but the table stores its key. If several companies
        // share the number, the ordering makes the lowest CODIGO_CONTA_CONTABIL win.
        f("CODIGO_CONTA_CONTABIL").AsVariant(c.FieldByName("CODIGO_CONTA_CONTABIL").AsVariant());
    }
    // The history is optional. When a code is given it must exist, and its ID_HISTORICO is what
    // gets stored.
    if (!Vazio(f("CODIGO_HISTORICO"))) {
        const db::Value id =
            U_MERIX::BuscaCampo("MERIX_FIS.HISTORICO", "ID_HISTORICO", "CODIGO_HISTORICO", "", f("CODIGO_HISTORICO").AsVariant());
        if (id.isNull()) erro("Histórico não cadastrado!!", foco.historico);
        f("ID_HISTORICO").AsVariant(id);
    } else {
        // Without this, emptying the code of an existing row would leave the former history
        // linked, since only the id is written.
        f("ID_HISTORICO").Clear();
    }
    // The row's company is optional too, and this check applies only when one is given. The
    // company needs a chart of accounts and the permission function must answer 1; either failure
    // gives the same message.
    if (!f("CODIGO_EMPRESA").IsNull()) {
        db::Query p("Data_Base");
        p.SQL.Add("SELECT MERIX.PERMISSAO_EMPRESA(:EMPRESA) FROM DUAL");
        p.ParamByName("EMPRESA").AsVariant(f("CODIGO_EMPRESA").AsVariant());
        p.Open();
        if (entidade::EmpresaComPlano(f("CODIGO_EMPRESA").AsVariant()).isNull() || p.Fields(0).AsFloat() != 1)
            erro("A Empresa informada não possui plano de contas cadastrado ou o usuário não tem permissão para usá-la!!",
                 nullptr);
    }
}

}  // namespace cliente

// Prepares the queries, their write statements and their data sources, without touching any
// control of the accounting page. It has to run before criaContabilidade, which ties the grids to
// the data sources made here.
void TF_Entidade2_Cliente::montaPaginasContas() {
    Q_ParametroConta.Name = "Q_ParametroConta";
    // The joins are inner ones, so a row is listed only when both its company and its account
    // exist. RAZAO_SOCIAL_EMPRESA, CONTA and DESCRICAO_CONTA come from the joined tables and are
    // for display; the write statements leave them out.
    Q_ParametroConta.SQL.Add(
        "SELECT /*PRG#4358*/ P.*, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, C.CONTA, C.DESCRICAO DESCRICAO_CONTA "
        "FROM MERIX_FIS.PARAMETRO_CLIENTE P, MERIX_FIS.EMPRESA E, MERIX_FIS.CONTA_CONTABIL C "
        "WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND C.CODIGO_CONTA_CONTABIL = P.CODIGO_CONTA_CONTABIL "
        "AND P.CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY P.CODIGO_EMPRESA");
    // The list joins three tables, so changes are cached and then written by the statements of
    // Upd_ParametroConta, which touch PARAMETRO_CLIENTE alone.
    Q_ParametroConta.CachedUpdates = true;
    Upd_ParametroConta.InsertSQL.setText(
        "INSERT INTO MERIX_FIS.PARAMETRO_CLIENTE (ID_PARAMETRO_CLIENTE, CODIGO_CLIENTE, CODIGO_EMPRESA, "
        "CODIGO_CONTA_CONTABIL) VALUES (:ID_PARAMETRO_CLIENTE, :CODIGO_CLIENTE, :CODIGO_EMPRESA, :CODIGO_CONTA_CONTABIL)");
    // The OLD_ parameter carries the key as it was read, so the statement finds the stored row by
    // its original id. The client is not updated: a row never moves to another client.
    Upd_ParametroConta.ModifySQL.setText(
        "UPDATE MERIX_FIS.PARAMETRO_CLIENTE SET CODIGO_EMPRESA = :CODIGO_EMPRESA, CODIGO_CONTA_CONTABIL = "
        ":CODIGO_CONTA_CONTABIL WHERE ID_PARAMETRO_CLIENTE = :OLD_ID_PARAMETRO_CLIENTE");
    Upd_ParametroConta.DeleteSQL.setText(
        "DELETE FROM MERIX_FIS.PARAMETRO_CLIENTE WHERE ID_PARAMETRO_CLIENTE = :OLD_ID_PARAMETRO_CLIENTE");
    Q_ParametroConta.UpdateObject = &Upd_ParametroConta;
    DS_ParametroConta = new ui::TDataSource("DS_ParametroConta", this, &Q_ParametroConta);
    Q_ParametroConta.BeforeInsert = [this](db::Dataset& ds) {
        // Only "Adiciona" makes a row: keys in the grid append nothing.
        if (!permiteInsercaoConta_) ui::Abort();
        // Moves to the end of the list first, so the new row appears after the existing ones.
        ds.Last();
    };
    // The key is drawn from the sequence as soon as the row appears, so a row that is cancelled
    // later leaves a gap in the numbers. The permission is taken back at once: one click on
    // "Adiciona" allows one row.
    Q_ParametroConta.AfterInsert = [this](db::Dataset& ds) {
        ds.FieldByName("ID_PARAMETRO_CLIENTE").AsFloat(U_MERIX::ProximoSequencial("merix_fis.sq_parametro_cliente"));
        ds.FieldByName("CODIGO_CLIENTE").AsVariant(qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant());
        permiteInsercaoConta_ = false;
    };
    // The last gate before a row is stored, however the post was started. It repeats the checks
    // made on leaving a column, because a post can also come from moving to another row. The
    // company is settled first, since both the duplicate test and the account lookup depend on it.
    Q_ParametroConta.BeforePost = [this](db::Dataset& ds) {
        db::Field& empresa = ds.FieldByName("CODIGO_EMPRESA");
        if (Vazio(empresa)) {
            // A row without a company is taken as given up and not as an error. It is cancelled,
            // and the abort then stops the post without a message.
            ds.Cancel();
            ui::Abort();
        }
        const db::Value nome = entidade::EmpresaComPlano(empresa.AsVariant());
        if (nome.isNull()) recusa("Empresa inexistente ou não possui Plano de Contas cadastrado!", ui::MB_ICONERROR, DBGrid15);
        ds.FieldByName("RAZAO_SOCIAL_EMPRESA").AsVariant(nome);
        {
            // One account per company: a company the client has, also one another workstation gave
            // it since the list was read, takes no second row.
            db::Query outra("Data_Base");
            // The row's own id is left out, so that it does not count as its own duplicate. If the
            // client has row 7 for company 2, saving row 7 again passes, while a new row 9 for
            // company 2 is refused.
            outra.SQL.Add("SELECT 1 FROM MERIX_FIS.PARAMETRO_CLIENTE WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE AND "
                          "CODIGO_EMPRESA = :CODIGO_EMPRESA AND ID_PARAMETRO_CLIENTE <> :ID_PARAMETRO_CLIENTE");
            outra.ParamByName("CODIGO_CLIENTE").AsVariant(ds.FieldByName("CODIGO_CLIENTE").AsVariant());
            outra.ParamByName("CODIGO_EMPRESA").AsVariant(empresa.AsVariant());
            outra.ParamByName("ID_PARAMETRO_CLIENTE").AsVariant(ds.FieldByName("ID_PARAMETRO_CLIENTE").AsVariant());
            outra.Open();
            if (!outra.Eof())
                recusa("Já existe conta contábil informada para esta empresa!", ui::MB_ICONERROR, DBGrid15);
        }
        // An empty account is treated like an empty company: the row is dropped without a message.
        if (Vazio(ds.FieldByName("CONTA"))) {
            ds.Cancel();
            ui::Abort();
        }
        const entidade::ContaEmpresa c =
            entidade::ContaDaEmpresa(nullptr, ds.FieldByName("CONTA").AsVariant(), empresa.AsVariant(), DBGrid15);
        ds.FieldByName("DESCRICAO_CONTA").AsVariant(c.descricao);
        // This key is what the statements store; the typed number and the description only serve
        // the grid.
        ds.FieldByName("CODIGO_CONTA_CONTABIL").AsVariant(c.codigo);
    };
    // Each posted row goes to the database at once, so the cache does not gather rows until the
    // client is saved.
    Q_ParametroConta.AfterPost = [this](db::Dataset&) { gravaLinha(Q_ParametroConta); };

    Q_CategoriaSaida.Name = "Q_CategoriaSaida";
    // Account, history and company are outer joins, so a row lacking one of them is still listed.
    // The category is an inner join and must exist. NUMERO_CONTA and CODIGO_HISTORICO are the
    // codes the user enters, which ValidaContaCategoria turns into keys.
    Q_CategoriaSaida.SQL.Add(
        "SELECT /*PRG#4358*/ C.*, CC.DESCRICAO DESC_CONTA_CONTABIL, CC.CONTA NUMERO_CONTA, CP.DESCRICAO DESC_CATEGORIA, "
        "H.CODIGO_HISTORICO, H.DESCRICAO DESC_HISTORICO, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA "
        "FROM MERIX_VEN.CONTA_CATEGORIA C, MERIX_FIS.CONTA_CONTABIL CC, MERIX_VEN.CATEGORIA_PEDIDO CP, "
        "MERIX_FIS.HISTORICO H, MERIX_FIS.EMPRESA E "
        "WHERE CC.CODIGO_CONTA_CONTABIL(+) = C.CODIGO_CONTA_CONTABIL "
        "AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO AND H.ID_HISTORICO(+) = C.ID_HISTORICO "
        "AND E.CODIGO_EMPRESA(+) = C.CODIGO_EMPRESA AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE "
        "ORDER BY C.CODIGO_EMPRESA, C.SEQUENCIAL_CATEGORIA_PEDIDO");
    Q_CategoriaSaida.CachedUpdates = true;
    Upd_CategoriaSaida.InsertSQL.setText(
        "INSERT INTO MERIX_VEN.CONTA_CATEGORIA (SEQUENCIAL_CONTA_CATEGORIA, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, "
        "CODIGO_CONTA_CONTABIL, ID_HISTORICO, CODIGO_EMPRESA) VALUES (:SEQUENCIAL_CONTA_CATEGORIA, "
        ":SEQUENCIAL_CATEGORIA_PEDIDO, :CODIGO_CLIENTE, :CODIGO_CONTA_CONTABIL, :ID_HISTORICO, :CODIGO_EMPRESA)");
    // CODIGO_CONTA_CONTABIL and ID_HISTORICO must already hold the keys resolved by
    // ValidaContaCategoria; the typed codes are not part of the statement.
    Upd_CategoriaSaida.ModifySQL.setText(
        "UPDATE MERIX_VEN.CONTA_CATEGORIA SET SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO, "
        "CODIGO_CLIENTE = :CODIGO_CLIENTE, CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL, ID_HISTORICO = :ID_HISTORICO, "
        "CODIGO_EMPRESA = :CODIGO_EMPRESA WHERE SEQUENCIAL_CONTA_CATEGORIA = :OLD_SEQUENCIAL_CONTA_CATEGORIA");
    Upd_CategoriaSaida.DeleteSQL.setText(
        "DELETE FROM MERIX_VEN.CONTA_CATEGORIA WHERE SEQUENCIAL_CONTA_CATEGORIA = :OLD_SEQUENCIAL_CONTA_CATEGORIA");
    Q_CategoriaSaida.UpdateObject = &Upd_CategoriaSaida;
    DS_CategoriaSaida = new ui::TDataSource("DS_CategoriaSaida", this, &Q_CategoriaSaida);
    // The client and the new key are set here and not by the editing window, so every way of
    // inserting a row gets them.
    Q_CategoriaSaida.AfterInsert = [this](db::Dataset& ds) {
        ds.FieldByName("CODIGO_CLIENTE").AsVariant(qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant());
        ds.FieldByName("SEQUENCIAL_CONTA_CATEGORIA").AsFloat(U_MERIX::ProximoSequencial("MERIX_VEN.SQ_CONTA_CATEGORIA"));
    };
    // The controls are asked for at each post and not when the handler is set, so a registration
    // made afterwards is still followed.
    Q_CategoriaSaida.BeforePost = [this](db::Dataset&) { cliente::ValidaContaCategoria(*this, cliente::CamposAtuais()); };
    // A repeated category is recognised by the constraint name inside the database's error text.
    // If that constraint is renamed, the user gets the general message instead. After either
    // message the update is aborted.
    Q_CategoriaSaida.OnUpdateError = [](db::Dataset&, const db::OraError& e, db::UpdateKind, db::UpdateAction& action) {
        const bool repetida = std::string(e.what()).find("MERIX_VEN.VEN1755_0007") != std::string::npos;
        ui::Messages::MessageBox(repetida ? "Esta Categoria de Entrada já está cadastrada." : "Erro durante a gravação dos dados.",
                                 "Mensagem", ui::MB_OK | ui::MB_ICONWARNING);
        action = db::uaAbort;
    };

    montaCertidoes();
    montaContatos();
}

// Builds the accounting tab. Until this has run the page's control pointers are not set, which is
// why abrePaginasContas tests them before use.
void TF_Entidade2_Cliente::criaContabilidade() {
    // The form object may be a local: setupUi gives the widgets to the tab as their parent, and
    // only the pointers needed later are copied into the window.
    Ui::TF_Entidade2_Cliente_Contabilidade tela;
    tela.setupUi(TbsContabilidade);
    DBEdit2 = tela.DBEdit2;
    b_conta_contabil = tela.b_conta_contabil;
    DBText5 = tela.DBText5;
    DBGrid15 = tela.DBGrid15;
    DBGrid18 = tela.DBGrid18;
    SpeedButton21 = tela.SpeedButton21;
    SpeedButton22 = tela.SpeedButton22;
    SpeedButton23 = tela.SpeedButton23;
    SpeedButton19 = tela.SpeedButton19;
    Sb_ExcluiContaCategoria = tela.Sb_ExcluiContaCategoria;
    Pnl_ContaAnaliticaAutomatica = tela.Pnl_ContaAnaliticaAutomatica;
    Edt_ContaSintetica = tela.Edt_ContaSintetica;
    SpB_ContaSintetica = tela.SpB_ContaSintetica;
    Lbl_ContaAnalitica = tela.Lbl_ContaAnalitica;
    SpB_ConfirmaContaAnalitica = tela.SpB_ConfirmaContaAnalitica;
    Edt_ContaSintetica->setCharCase(ui::TEditCharCase::ecUpperCase);
    DBEdit2->setCharCase(ui::TEditCharCase::ecUpperCase);

    DBEdit2->setDataSource(dsCliente);
    DBEdit2->setDataField("CONTA");
    DBText5->setDataSource(dsCliente);
    DBText5->setDataField("DESCRICAO_CONTA");
    ui::setSearchButton(DBEdit2, b_conta_contabil);
    ui::setSearchButton(Edt_ContaSintetica, SpB_ContaSintetica);
    // The enabled state is tested at the moment of the call, so invoking OnClick from code on a
    // disabled button does nothing.
    auto seHabilitado = [](ui::TSpeedButton* b, std::function<void()> f) {
        b->OnClick = [b, f = std::move(f)] {
            if (b->isEnabled()) f();
        };
    };
    seHabilitado(b_conta_contabil, [this] { b_conta_contabilClick(); });
    DBEdit2->OnExit = [this] { DBEdit2Exit(); };
    seHabilitado(SpeedButton21, [this] { SpeedButton21Click(); });
    seHabilitado(SpeedButton22, [this] { SpeedButton22Click(); });
    seHabilitado(SpeedButton23, [this] { SpeedButton23Click(); });
    // "Modifica" goes with "Adiciona".
    SpeedButton19->OnClick = [this] {
        if (SpeedButton23->isEnabled()) SpeedButton19Click();
    };
    seHabilitado(Sb_ExcluiContaCategoria, [this] { Sb_ExcluiContaCategoriaClick(); });
    seHabilitado(SpB_ContaSintetica, [this] { SpB_ContaSinteticaClick(); });
    Edt_ContaSintetica->OnExit = [this] { Edt_ContaSinteticaExit(); };
    seHabilitado(SpB_ConfirmaContaAnalitica, [this] { SpB_ConfirmaContaAnaliticaClick(); });
    // Stays hidden until MostraContaAnalitica finds the automatic account active for the current
    // company.
    Pnl_ContaAnaliticaAutomatica->setVisible(false);

    DBGrid15->setDataSource(DS_ParametroConta);
    DBGrid15->addColumn("CODIGO_EMPRESA", QStringLiteral("Empresa"), 60);
    // Read-only because it follows from the company code: the column-exit, search and post
    // handlers fill it. The same goes for the account's description below.
    DBGrid15->addColumn("RAZAO_SOCIAL_EMPRESA", QStringLiteral("Razão Social"), 260).ReadOnly = true;
    DBGrid15->addColumn("CONTA", QStringLiteral("Conta"), 100);
    DBGrid15->addColumn("DESCRICAO_CONTA", QStringLiteral("Descrição"), 260).ReadOnly = true;
    DBGrid15->ReadOnly = false;
    // Leaving a column starts the check, and leaving the account column also stores the row.
    DBGrid15->OnColExit = [this](const ui::TColumn& c) { DBGrid15ColExit(c); };
    DBGrid15->OnKeyUp = [this](int key) {
        if (key == Qt::Key_F3) DBGrid15F3();
    };

    DBGrid18->setDataSource(DS_CategoriaSaida);
    for (auto [campo, titulo, largura] :
         {std::tuple{"CODIGO_EMPRESA", "Empresa", 55}, std::tuple{"SEQUENCIAL_CATEGORIA_PEDIDO", "Categoria Pedido", 70},
          std::tuple{"DESC_CATEGORIA", "Descrição", 150}, std::tuple{"NUMERO_CONTA", "Conta Contábil", 90},
          std::tuple{"DESC_CONTA_CONTABIL", "Descrição", 150}, std::tuple{"DESC_HISTORICO", "Histórico", 150}})
        DBGrid18->addColumn(campo, QString::fromUtf8(titulo), largura);
    DBGrid18->ReadOnly = true;
    auto* menu = ui::component<ui::TPopupMenu>(this, "PopupMenuContaCategoria");
    fw::LigaListaAba({.grade = DBGrid18, .menu = menu,
                      .itens = {{"Adiciona1", "Adiciona", fw::AtalhoAdiciona(), SpeedButton23},
                                {"Modifica1", "Modifica", fw::AtalhoModifica(), SpeedButton19},
                                {"Exclui1", "Excluir", fw::AtalhoExclui(), Sb_ExcluiContaCategoria}},
                      .duploClique = SpeedButton19});
    // "Excluir" of both lists works exactly while its list has rows.
    auto excluiSegue = [](ui::TSpeedButton* b, db::Query& q) {
        // The reference is to the window's own query and not to a local, so the handler stays
        // valid after this function ends. The button is captured by pointer, so
        // liberaPaginasContas removes the handler before the lists are closed.
        return [b, &q](db::DataSource&, db::Field*) { b->setEnabled(q.Active() && !q.IsEmpty()); };
    };
    DS_ParametroConta->OnDataChange = excluiSegue(SpeedButton22, Q_ParametroConta);
    DS_CategoriaSaida->OnDataChange = excluiSegue(Sb_ExcluiContaCategoria, Q_CategoriaSaida);
    // A list that was opened earlier is kept as it is; only a closed one is read now, when the
    // page first needs it.
    for (db::Query* q : {&Q_ParametroConta, &Q_CategoriaSaida})
        if (!q->Active()) ReabreLista(*q);
    // The buttons are set once by hand as well, because a list that was already open need not
    // report a change after the handlers were attached.
    SpeedButton22->setEnabled(Q_ParametroConta.Active() && !Q_ParametroConta.IsEmpty());
    Sb_ExcluiContaCategoria->setEnabled(Q_CategoriaSaida.Active() && !Q_CategoriaSaida.IsEmpty());
}

// Reads the lists again only for pages that already exist. A page not yet visited costs no query,
// and criaContabilidade reads its own lists when the tab is made.
void TF_Entidade2_Cliente::abrePaginasContas() {
    // Each page's lists once the page is made (it reads them then).
    for (auto [q, aba] : {std::pair{&Q_ParametroConta, TbsContabilidade}, std::pair{&Q_CategoriaSaida, TbsContabilidade},
                          std::pair{&qryCND, tabCND}, std::pair{&Q_Secao, TabSecoes}})
        if (Paginas->Construida(aba)) ReabreLista(*q);
    if (Paginas->Construida(TabContatoCliente)) ReabreLista(qryContatoCliente, "CLIENTE");
    // Shows both rates with two decimals: 7.6 appears as 7.60 and 0 as 0.00, with the separators
    // of the locale. The stored value is not changed.
    for (const char* taxa : {"ALIQUOTA_PIS", "ALIQUOTA_COFINS"}) qryCliente.FieldByName(taxa).DisplayFormat = "###,##0.00";
    // The button pointers are null while the accounting page has not been built.
    if (SpeedButton22) SpeedButton22->setEnabled(!Q_ParametroConta.IsEmpty());
    if (Sb_ExcluiContaCategoria) Sb_ExcluiContaCategoria->setEnabled(!Q_CategoriaSaida.IsEmpty());
}

// Detaches everything before closing. The handlers go first and then the data sets, so that
// closing the queries does not call back into buttons and grids. Data sources that were never
// created are skipped.
void TF_Entidade2_Cliente::liberaPaginasContas() {
    for (ui::TDataSource* ds : {DS_ParametroConta, DS_CategoriaSaida, dsCND, dsContatoCliente, DS_Secao}) {
        if (!ds) continue;
        ds->OnDataChange = nullptr;
        ds->setDataSet(nullptr);
    }
    for (db::Query* q : {&Q_ParametroConta, &Q_CategoriaSaida, &qryCND, &qryContatoCliente, &Q_Secao}) q->Close();
}

// --- the client's own account

void TF_Entidade2_Cliente::b_conta_contabilClick() {
    // The client's own account is not tied to a company, so the null value asks for the count over
    // all of them.
    avisoContasCliente(db::Value());
    DBEdit2->setFocus(Qt::OtherFocusReason);
    const db::Value v = entidade::PesquisaGlobal(
        "SELECT /*PRG#4358*/ distinct(C.DESCRICAO) \"Descrição\", C.CONTA \"Conta\", C.CLASSIFICACAO \"Classificação\" "
        "FROM MERIX_FIS.CONTA_CONTABIL C WHERE MERIX_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0   "
        "AND EXISTS (SELECT CC.CODIGO_CONTA_CONTABIL FROM MERIX_FIS.CONTA_CONTABIL_CLIENTE CC WHERE "
        "CC.CODIGO_CONTA_CONTABIL = C.Codigo_Conta_Contabil)   AND C.ATIVA = 1  AND (C.DESCRICAO LIKE :wordsearch) "
        "ORDER BY C.CLASSIFICACAO",
        2, true);
    // Closing the search without a choice leaves the client untouched; it is put into edit only
    // once there is a value to store.
    if (v.isNull()) return;
    if (!Editando()) qryCliente.Edit();
    qryCliente.FieldByName("CONTA").AsVariant(v);
    // Assigning the field from code does not leave the control, so the exit handler is called by
    // hand. The chosen account then gets the same check and description as a typed one.
    DBEdit2Exit();
}

void TF_Entidade2_Cliente::DBEdit2Exit() {
    // Outside edit nothing can have been typed, so merely passing through the field neither checks
    // nor changes anything.
    if (!Editando()) return;
    db::Field& conta = qryCliente.FieldByName("CONTA");
    if (Vazio(conta)) {
        // Clears the description with the account, or the label would go on naming the removed
        // one.
        qryCliente.FieldByName("DESCRICAO_CONTA").Clear();
        return;
    }
    // The extra condition is part of the lookup, so a parent account, an inactive one and one not
    // listed for clients all come back null and are refused just like a number that does not
    // exist.
    const db::Value descricao =
        U_MERIX::BuscaCampo("MERIX_FIS.CONTA_CONTABIL", "DESCRICAO", "CONTA", kContaDeCliente, conta.AsVariant());
    if (descricao.isNull()) recusa("Conta não parametrizada, ou não existe no Korvanti", ui::MB_ICONWARNING, DBEdit2);
    qryCliente.FieldByName("DESCRICAO_CONTA").AsVariant(descricao);
}

// --- accounts per company

void TF_Entidade2_Cliente::SpeedButton21Click() {
    // Accounts per company can be added only while the client has no account of its own, so the
    // user has to empty that field first.
    if (!Vazio(qryCliente.FieldByName("CONTA")))
        recusa("Para adicionar as contas por Empresa o campo \"Conta Contábil\" não pode conter informação.",
               ui::MB_ICONWARNING);
    // The new row carries the client's code, so the client has to be stored before a row can refer
    // to it. If storing fails, no row is started.
    if (!fw::GravaPrimeiro(qryCliente, [this] { return SalvaClienteAntes(); }, fw::SeFalhar::Para, true)) return;
    if (Q_ParametroConta.FieldByName("CODIGO_CLIENTE").IsNull() && Q_ParametroConta.IsEmpty()) ReabreLista(Q_ParametroConta);
    // Opens the gate that BeforeInsert checks. AfterInsert closes it on success and the catch
    // block on failure; left open, a key pressed in the grid could append a row later.
    permiteInsercaoConta_ = true;
    try {
        Q_ParametroConta.Append();
    } catch (...) {
        permiteInsercaoConta_ = false;
        throw;
    }
    // The cursor starts on the company because the account is looked up within it.
    DBGrid15->setFocus(Qt::OtherFocusReason);
    DBGrid15->setCurrentColumn(0);
}

void TF_Entidade2_Cliente::SpeedButton22Click() {
    if (!Q_ParametroConta.Active() || Q_ParametroConta.IsEmpty()) return;
    if (ui::Messages::MessageBox("Deseja excluir o registro?", "Mensagem", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    if (entidade::Editando(Q_ParametroConta)) Q_ParametroConta.Cancel();
    if (Q_ParametroConta.IsEmpty()) return;
    Q_ParametroConta.Delete();
    try {
        // Delete only marks the row in the cache; this call removes it from the database.
        gravaLinha(Q_ParametroConta);
    } catch (...) {
        // If the database refuses the deletion, the cached change is undone so that the row
        // returns to the list, and the error goes on to the caller.
        Q_ParametroConta.CancelUpdates();
        throw;
    }
}

// Checks each value as the user leaves its cell, so mistakes show up before the row is posted.
// Only company and account are handled, as the other two columns are derived from them.
void TF_Entidade2_Cliente::DBGrid15ColExit(const ui::TColumn& coluna) {
    db::Query& p = Q_ParametroConta;
    if (!entidade::Editando(p)) return;
    if (coluna.FieldName == "CODIGO_EMPRESA") {
        db::Field& empresa = p.FieldByName("CODIGO_EMPRESA");
        if (Vazio(empresa)) {
            // The row is let go once the grid has moved on.
            QTimer::singleShot(0, this, [this] {
                // The state is tested again because the row may have been posted or cancelled
                // before the timer fires.
                if (entidade::Editando(Q_ParametroConta)) Q_ParametroConta.Cancel();
            });
            return;
        }
        const db::Value nome = entidade::EmpresaComPlano(empresa.AsVariant());
        if (nome.isNull()) recusa("Empresa inexistente ou não possui Plano de Contas cadastrado!", ui::MB_ICONERROR, DBGrid15);
        p.FieldByName("RAZAO_SOCIAL_EMPRESA").AsVariant(nome);
    } else if (coluna.FieldName == "CONTA") {
        // An empty account is tolerated here, so the user can move back to the company. If the row
        // is posted in that state, BeforePost drops it.
        if (Vazio(p.FieldByName("CONTA"))) return;
        const entidade::ContaEmpresa c = entidade::ContaDaEmpresa(&entidade::kContasCliente, p.FieldByName("CONTA").AsVariant(),
                                                                  p.FieldByName("CODIGO_EMPRESA").AsVariant(), DBGrid15);
        p.FieldByName("DESCRICAO_CONTA").AsVariant(c.descricao);
        p.FieldByName("CODIGO_CONTA_CONTABIL").AsVariant(c.codigo);
        // Leaving the account column finishes the row: the post runs the BeforePost checks again,
        // and AfterPost then writes it to the database.
        p.Post();
    }
}

void TF_Entidade2_Cliente::DBGrid15F3() {
    db::Query& p = Q_ParametroConta;
    // The search fills the current row, so it works only while that row is being inserted or
    // edited.
    if (!entidade::Editando(p)) return;
    // The numbers follow the order of the addColumn calls: 0 is the company and 2 the account.
    // Columns 1 and 3 are derived and offer no search.
    const int coluna = DBGrid15->currentIndex().column();
    if (coluna == 0) {
        const db::Value v = entidade::PesquisaGlobal5(
            "SELECT /*PRG#4358*/ E.Codigo_Empresa \"Código\", E.Razao_Social \"Razão Social\"   FROM MERIX_FIS.EMPRESA E "
            "WHERE Exists (Select 1 from merix_fis.conta_contabil c where c.codigo_empresa = e.codigo_empresa ) "
            "ORDER BY E.Razao_Social",
            1, 2, 1, "");
        if (v.isNull()) return;
        p.FieldByName("CODIGO_EMPRESA").AsVariant(v);
        p.FieldByName("RAZAO_SOCIAL_EMPRESA").AsVariant(entidade::EmpresaComPlano(v));
    } else if (coluna == 2) {
        const db::Value empresa = p.FieldByName("CODIGO_EMPRESA").AsVariant();
        // An empty company is passed as 0 and not as null. Null would switch the filter off and
        // count the accounts of every company, hiding the warning in a row that has no company
        // yet.
        avisoContasCliente(empresa.isNull() ? db::Value(int64_t(0)) : empresa);
        // The row's company is bound, never written into the statement.
        const std::string codigo = std::to_string(int64_t(p.FieldByName("CODIGO_EMPRESA").AsFloat()));
        const db::Value v = entidade::PesquisaGlobal5(
            "SELECT /*PRG#4358*/ c.Conta \"Código\", c.Classificacao \"Classificação\", c.Descricao \"Descrição\"   "
            "FROM MERIX_FIS.CONTA_CONTABIL c WHERE merix_fis.pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0"
            "   AND EXISTS (select 1 from merix_fis.conta_contabil_cliente cc where cc.codigo_conta_contabil = "
            "c.codigo_conta_contabil)    AND c.Codigo_empresa = :EMPRESA ORDER BY c.Classificacao ",
            1, 2, 1, "", {{"EMPRESA", db::Value(int64_t(p.FieldByName("CODIGO_EMPRESA").AsFloat()))}});
        if (v.isNull()) return;
        // The same account number can exist in several companies, so the description and key are
        // looked up within the row's company. For company 3 the condition reads "CODIGO_EMPRESA =
        // 3".
        const std::string daEmpresa = "CODIGO_EMPRESA = " + codigo;
        p.FieldByName("CONTA").AsVariant(v);
        p.FieldByName("DESCRICAO_CONTA")
            .AsVariant(U_MERIX::BuscaCampo("MERIX_FIS.CONTA_CONTABIL", "DESCRICAO", "CONTA", daEmpresa, v));
        p.FieldByName("CODIGO_CONTA_CONTABIL")
            .AsVariant(U_MERIX::BuscaCampo("MERIX_FIS.CONTA_CONTABIL", "CODIGO_CONTA_CONTABIL", "CONTA", daEmpresa, v));
        // A chosen account completes the row, so it is posted and written at once, as when the
        // account column is left.
        p.Post();
        DBGrid15->setCurrentColumn(0);
    }
}

// --- accounts per order category

void TF_Entidade2_Cliente::SpeedButton23Click() {
    // As with the accounts per company, the client is stored first, because the new row takes its
    // code.
    if (!fw::GravaPrimeiro(qryCliente, [this] { return SalvaClienteAntes(); }, fw::SeFalhar::Para, true)) return;
    cliente::AbreContaCategoria(*this, cliente::OperacaoContaCategoria::Novo);
}

void TF_Entidade2_Cliente::SpeedButton19Click() {
    if (!fw::GravaPrimeiro(qryCliente, [this] { return SalvaClienteAntes(); }, fw::SeFalhar::Para, true)) return;
    // Tested after the client has been stored, since the list matters only at the moment the
    // window opens on its current row.
    if (Q_CategoriaSaida.IsEmpty()) return;
    cliente::AbreContaCategoria(*this, cliente::OperacaoContaCategoria::Altera);
}

void TF_Entidade2_Cliente::Sb_ExcluiContaCategoriaClick() {
    if (Q_CategoriaSaida.IsEmpty()) return;
    // The deletion itself goes through the same opener as adding and changing, so a registered
    // opener has to handle all three operations.
    cliente::AbreContaCategoria(*this, cliente::OperacaoContaCategoria::Exclui);
}

// --- the automatic analytic account

void TF_Entidade2_Cliente::MostraContaAnalitica() {
    // Everything in this panel works for the company in use now, not for a company chosen in one
    // of the lists.
    const int empresa = U_MERIX::EmpresaAtual();
    const bool visivel = entidade::ContaAnaliticaAutomaticaAtiva(entidade::kContasCliente, empresa);
    Pnl_ContaAnaliticaAutomatica->setVisible(visivel);
    if (!visivel) return;
    Edt_ContaSintetica->clear();
    Lbl_ContaAnalitica->clear();
    db::Query q("Data_Base");
    q.SQL.Add(
        "SELECT merix_fis.pkg_parametro_cliente.existe_conta_contabil_cliente(:p_codigo_empresa, :p_codigo_cliente) "
        "resultado FROM merix.dual");
    q.ParamByName("p_codigo_empresa").AsInteger(empresa);
    q.ParamByName("p_codigo_cliente").AsVariant(qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant());
    q.Open();
    // The answer "S" means that the client already has an account, and the controls are then
    // disabled. Any other answer leaves them usable.
    const bool pode = q.FieldByName("resultado").AsString() != "S";
    for (QWidget* w : std::initializer_list<QWidget*>{Edt_ContaSintetica, SpB_ContaSintetica, SpB_ConfirmaContaAnalitica})
        w->setEnabled(pode);
    QPalette p = Edt_ContaSintetica->palette();
    // The field's background is set to match its state, so a blocked field also looks blocked.
    p.setColor(QPalette::Base, pode ? ui::clWindow : ui::clMenu);
    Edt_ContaSintetica->setPalette(p);
}

void TF_Entidade2_Cliente::SpB_ContaSinteticaClick() {
    Edt_ContaSintetica->setFocus(Qt::OtherFocusReason);
    const db::Value v = entidade::PesquisaGlobal(entidade::PesquisaContasSinteticas(entidade::kContasCliente), 2, true,
                                                 {{"EMPRESA", db::Value(int64_t(U_MERIX::EmpresaAtual()))}});
    if (v.isNull()) return;
    Edt_ContaSintetica->setText(v.asString());
    // The text was set from code, so the exit handler is called to check the account and show its
    // description.
    Edt_ContaSinteticaExit();
}

void TF_Entidade2_Cliente::Edt_ContaSinteticaExit() {
    const std::string texto = QString::fromStdString(Edt_ContaSintetica->Text()).trimmed().toStdString();
    // Cleared before the check, so that a refused or emptied account does not keep the description
    // of the previous one.
    Lbl_ContaAnalitica->clear();
    if (texto.empty()) return;
    const std::string descricao =
        entidade::ValidaContaSintetica(entidade::kContasCliente, texto, U_MERIX::EmpresaAtual(), Edt_ContaSintetica);
    Lbl_ContaAnalitica->setText(QString::fromStdString(descricao));
}

void TF_Entidade2_Cliente::SpB_ConfirmaContaAnaliticaClick() {
    // The client is stored first, so the database links the account to a written row.
    if (!Editando()) qryCliente.Edit();
    // If the client is not stored, nothing is sent to the package procedure.
    if (!SalvaClienteAntes()) return;
    // The client goes back into edit so that the user can carry on with the form. It is already
    // written at this point, and neither the refusal nor a "no" below takes that back.
    if (!Editando()) qryCliente.Edit();
    const std::string texto = QString::fromStdString(Edt_ContaSintetica->Text()).trimmed().toStdString();
    if (texto.empty()) recusa("Conta Sintética não foi informada. Por Favor Verifique.", ui::MB_ICONERROR);
    if (ui::Messages::MessageDlg("Deseja incluir Conta Contábil Automaticamente?", ui::MsgDlgType::mtConfirmation,
                                 ui::mbYesNo) != ui::mrYes)
        return;
    const int empresa = U_MERIX::EmpresaAtual();
    const db::Value codigo = qryCliente.FieldByName("CODIGO_CLIENTE").AsVariant();
    {
        db::Query q("Data_Base");
        q.SQL.Add(
            "SELECT merix_fis.pkg_parametro_cliente.Existe_Conta_Vinculada(:p_codigo_empresa, :p_codigo_cliente) "
            "resultado FROM merix.dual");
        q.ParamByName("p_codigo_empresa").AsInteger(empresa);
        q.ParamByName("p_codigo_cliente").AsVariant(codigo);
        q.Open();
        // Replacing an existing link needs a second confirmation. Declining ends the handler
        // through the abort, before anything is created.
        if (q.FieldByName("resultado").AsString() == "S" &&
            ui::Messages::MessageDlg("Já existe Conta Contábil vinculada a este Cliente! Deseja substituir?",
                                     ui::MsgDlgType::mtConfirmation, ui::mbYesNo) != ui::mrYes)
            ui::Abort();
    }
    try {
        db::Query q("Data_Base");
        // The block commits by itself, so the new account stays in the database even if one of the
        // later steps here fails.
        q.SQL.Add(
            "begin merix_fis.pkg_parametro_cliente.insere_conta_analitica_cliente(:codigo_empresa, :codigo_cliente, "
            ":codigo_conta_sintetica); commit; end;");
        q.ParamByName("codigo_empresa").AsInteger(empresa);
        q.ParamByName("codigo_cliente").AsVariant(codigo);
        // The number is parsed inside the try block, so text that std::stod cannot convert is
        // reported with the same message as a database error.
        q.ParamByName("codigo_conta_sintetica").AsFloat(std::stod(entidade::NumeroConta(texto)));
        q.ExecSQL();
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Ocorreu erro ao incluir Conta Contábil Automaticamente \r") + e.what());
    }
    ui::Messages::MessageBox("Processo realizado com sucesso.", ui::Application::instance().Title,
                             ui::MB_OK | ui::MB_ICONINFORMATION);
    // The database chooses the analytic account, so it is read back to learn which one the client
    // got. The form still holds the values from before the call.
    db::Query q("Data_Base");
    q.SQL.Add(
        "SELECT CC.CONTA, CC.DESCRICAO FROM MERIX_FIN.CLIENTE C, MERIX_FIS.CONTA_CONTABIL CC "
        "WHERE CC.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE");
    q.ParamByName("CODIGO_CLIENTE").AsVariant(codigo);
    q.Open();
    // Without a linked account there is no row, and the form keeps its present values.
    if (!q.Eof()) {
        if (!Editando()) qryCliente.Edit();
        qryCliente.FieldByName("CONTA").AsVariant(q.FieldByName("CONTA").AsVariant());
        qryCliente.FieldByName("DESCRICAO_CONTA").AsVariant(q.FieldByName("DESCRICAO").AsVariant());
        // Stores the client with the account just read, after which the form is put back into edit
        // as before.
        SalvaClienteAntes();
        if (!Editando()) qryCliente.Edit();
    }
    // Both are refreshed last, so that the list per company and the panel show what the procedure
    // left in the database.
    ReabreLista(Q_ParametroConta);
    MostraContaAnalitica();
}
