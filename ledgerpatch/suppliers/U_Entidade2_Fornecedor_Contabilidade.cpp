// The supplier window's accounting tab: the general account and history, the accounts per
// company (each posted or deleted row written at once), the accounts per entry category through
// their window, and the automatic analytic account under a synthetic one.
#include <QApplication>
#include <QTimer>

#include "framework/C_Global_Form5.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/Telas.h"
#include "framework/Transacao.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/ContasEntidade.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe_Comum.h"
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor.h"
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor_Conta_Categoria.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"
#include "ui_U_Entidade2_Fornecedor_Contabilidade.h"

namespace {

// An account allowed for suppliers: a leaf, active and listed for suppliers.
const char* const kPermitida =
    "MERIX_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0 AND C.ATIVA = 1 AND EXISTS "
    "(SELECT 1 FROM MERIX_FIS.CONTA_CONTABIL_FORNECEDOR CF WHERE CF.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL)";

// The caller picks the icon, and foco may be left null when no control is to blame.
[[noreturn]] void recusa(const std::string& texto, unsigned icone, QWidget* foco = nullptr) {
    entidade::Recusa(texto, icone, foco, {});
}

}  // namespace

// Sets up the queries and their events for the tab. The event for the category buttons allows for
// the controls not being there yet, so this may run ahead of CriaContabilidade.
void TF_Entidade2_Fornecedor::DatasetsContabilidade() {
    // Accounts per company.
    Q_ParametroConta.Name = "Q_ParametroConta";
    // Company and account are inner joined, so a parameter row lacking either is not listed. CONTA
    // and the two descriptions come from the joins and are not among the columns written back.
    Q_ParametroConta.SQL.Add(
        "SELECT /*PRG # 4371*/ P.*, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, C.CONTA, C.DESCRICAO DESCRICAO_CONTA "
        "FROM MERIX_FIS.PARAMETRO_FORNECEDOR P, MERIX_FIS.EMPRESA E, MERIX_FIS.CONTA_CONTABIL C "
        "WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND C.CODIGO_CONTA_CONTABIL = P.CODIGO_CONTA_CONTABIL "
        "AND P.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR ORDER BY P.CODIGO_EMPRESA");
    // With cached updates, Post and Delete change memory only; AfterPost and ExcluiEmpresaClick
    // then send the change to the database themselves.
    Q_ParametroConta.CachedUpdates = true;
    Upd_ParametroConta.InsertSQL.setText(
        "INSERT INTO MERIX_FIS.PARAMETRO_FORNECEDOR (ID_PARAMETRO_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_EMPRESA, "
        "CODIGO_CONTA_CONTABIL) VALUES (:ID_PARAMETRO_FORNECEDOR, :CODIGO_FORNECEDOR, :CODIGO_EMPRESA, :CODIGO_CONTA_CONTABIL)");
    // The supplier is not in the SET list: a row can change company or account but stays with its
    // supplier.
    Upd_ParametroConta.ModifySQL.setText(
        "UPDATE MERIX_FIS.PARAMETRO_FORNECEDOR SET CODIGO_EMPRESA = :CODIGO_EMPRESA, CODIGO_CONTA_CONTABIL = "
        ":CODIGO_CONTA_CONTABIL WHERE ID_PARAMETRO_FORNECEDOR = :OLD_ID_PARAMETRO_FORNECEDOR");
    Upd_ParametroConta.DeleteSQL.setText(
        "DELETE FROM MERIX_FIS.PARAMETRO_FORNECEDOR WHERE ID_PARAMETRO_FORNECEDOR = :OLD_ID_PARAMETRO_FORNECEDOR");
    Q_ParametroConta.UpdateObject = &Upd_ParametroConta;
    dsParametroConta = new ui::TDataSource("dsParametroConta", this, &Q_ParametroConta);
    Q_ParametroConta.BeforeInsert = [this](db::Dataset& ds) {
        // Only the add button makes a row: the grid cannot add one by itself.
        if (!permiteInsercaoEmpresa_) ui::Abort();
        // Moving to the end first puts the new row after the existing ones.
        ds.Last();
    };
    // Gives the new row its key and supplier, then lowers the permission, so one press of the add
    // button yields one row.
    Q_ParametroConta.AfterInsert = [this](db::Dataset& ds) {
        ds.FieldByName("ID_PARAMETRO_FORNECEDOR").AsFloat(U_MERIX::ProximoSequencial("merix_fis.sq_parametro_fornecedor"));
        ds.FieldByName("CODIGO_FORNECEDOR").AsVariant(qryFornecedor.FieldByName("CODIGO_FORNECEDOR").AsVariant());
        permiteInsercaoEmpresa_ = false;
    };
    Q_ParametroConta.BeforePost = [this](db::Dataset& ds) {
        db::Field& conta = ds.FieldByName("CONTA");
        // Without an account number the key and description are emptied too, so that neither is
        // left over from a previous account.
        if (conta.IsNull() || conta.AsString().empty()) {
            ds.FieldByName("CODIGO_CONTA_CONTABIL").Clear();
            ds.FieldByName("DESCRICAO_CONTA").Clear();
            return;
        }
        // The same number may exist in several companies, and the ORDER BY makes the description
        // picked repeatable. The company itself is settled further down.
        const db::Value descricao = Valor(std::string("SELECT C.DESCRICAO FROM MERIX_FIS.CONTA_CONTABIL C WHERE C.CONTA = :CONTA AND ") +
                                              kPermitida + " ORDER BY C.CODIGO_CONTA_CONTABIL",
                                          {{"CONTA", conta.AsVariant()}});
        // The refusal throws out of BeforePost, so the row stays in editing and nothing is
        // applied.
        if (descricao.isNull()) recusa("Conta não parametrizada, ou não existe no Korvanti", ui::MB_ICONWARNING, grdParametroConta);
        ds.FieldByName("DESCRICAO_CONTA").AsVariant(descricao);
        // An account of another company would be written under this one: refused.
        ds.FieldByName("CODIGO_CONTA_CONTABIL")
            .AsVariant(entidade::ContaDaEmpresa(nullptr, conta.AsVariant(), ds.FieldByName("CODIGO_EMPRESA").AsVariant(),
                                                grdParametroConta)
                           .codigo);
    };
    Q_ParametroConta.AfterPost = [this](db::Dataset&) {
        fw::EmTransacao([this] { Q_ParametroConta.ApplyUpdates(); });
        // Reached only when the transaction succeeded. Had ApplyUpdates thrown, the change would
        // still be pending in the cache.
        Q_ParametroConta.CommitUpdates();
    };

    // Accounts per entry category.
    qryContaCategoria.Name = "qryContaCategoria";
    // Account and history are outer joined so that a category row still shows when one of them is
    // missing. The history text is cut to 40 characters for the grid.
    qryContaCategoria.SQL.Add(
        "SELECT /*PRG # 4371*/ CG.*, CNE.DESCRICAO DESCRICAO_CATEGORIA_ENTRADA, C.CONTA NUMERO_CONTA, "
        "C.DESCRICAO DESCRICAO_CONTA, SUBSTR(H.DESCRICAO, 1, 40) DESCRICAO_HISTORICO "
        "FROM MERIX_MAT.CONTA_CATEGORIA CG, MERIX_MAT.CATEGORIA_NOTA_ENTRADA CNE, MERIX_FIS.CONTA_CONTABIL C, "
        "MERIX_FIS.HISTORICO H WHERE CNE.SEQUENCIAL_CATEGORIA_ENTRADA = CG.SEQUENCIAL_CATEGORIA_ENTRADA "
        "AND C.CODIGO_CONTA_CONTABIL(+) = CG.CODIGO_CONTA_CONTABIL AND H.ID_HISTORICO(+) = CG.ID_HISTORICO "
        "AND CG.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR ORDER BY CG.CODIGO_EMPRESA, CG.SEQUENCIAL_CATEGORIA_ENTRADA");
    dsContaCategoria = new ui::TDataSource("dsContaCategoria", this, &qryContaCategoria);
    // Category and supplier are matched along with the key, so a row that was moved to another
    // category after the list was read is not deleted.
    qryDelContaCategoria.SQL.Add(
        "DELETE FROM MERIX_MAT.CONTA_CATEGORIA WHERE SEQUENCIAL_CONTA_CATEGORIA = :SEQUENCIAL_CONTA_CATEGORIA "
        "AND SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA AND CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR");
    dsContaCategoria->OnDataChange = [this](db::DataSource&, db::Field*) {
        // The data event can fire before the tab's controls exist; without this test it would use
        // null buttons.
        if (!btnExcluiCategoria) return;
        // Change and delete need a current row, so both buttons follow whether the list is open
        // and has one.
        const bool linha = qryContaCategoria.Active() && !qryContaCategoria.IsEmpty();
        btnExcluiCategoria->setEnabled(linha);
        btnModificaCategoria->setEnabled(linha);
    };
}

// Builds the tab from its form, keeps the controls in members and connects them. It binds to
// dsFornecedor, dsParametroConta and dsContaCategoria, so those have to be created first.
void TF_Entidade2_Fornecedor::CriaContabilidade() {
    // This object is local and holds just pointers. The widgets belong to tsContabilidade through
    // Qt parenting and outlive it, which is why the members can keep them.
    Ui::TF_Entidade2_Fornecedor_Contabilidade tela;
    tela.setupUi(tsContabilidade);
    fw::RotulosSeguemCampos(tsContabilidade);
    dbeContaContabil = tela.dbeContaContabil;
    sbContaContabil = tela.sbContaContabil;
    dbtDescricaoConta = tela.dbtDescricaoConta;
    dbeHistorico = tela.dbeHistorico;
    sbHistorico = tela.sbHistorico;
    dbtDescricaoHistorico = tela.dbtDescricaoHistorico;
    gbPorEmpresa = tela.gbPorEmpresa;
    grdParametroConta = tela.grdParametroConta;
    btnAdicionaEmpresa = tela.btnAdicionaEmpresa;
    btnExcluiEmpresa = tela.btnExcluiEmpresa;
    gbPorCategoria = tela.gbPorCategoria;
    grdContaCategoria = tela.grdContaCategoria;
    btnAdicionaCategoria = tela.btnAdicionaCategoria;
    btnModificaCategoria = tela.btnModificaCategoria;
    btnExcluiCategoria = tela.btnExcluiCategoria;
    Pnl_ContaAnaliticaAutomatica = tela.Pnl_ContaAnaliticaAutomatica;
    Edt_ContaSintetica = tela.Edt_ContaSintetica;
    sbContaSintetica = tela.sbContaSintetica;
    Lbl_ContaAnalitica = tela.Lbl_ContaAnalitica;
    btnConfirma = tela.btnConfirma;
    btnConfirma->setToolTip(QStringLiteral("Criar Conta Analítica de Fornecedor automaticamente."));

    for (auto [e, campo] : {std::pair{dbeContaContabil, "CONTA"}, std::pair{dbeHistorico, "CODIGO_HISTORICO"}}) {
        e->setDataSource(dsFornecedor);
        e->setDataField(campo);
    }
    for (auto [t, campo] : {std::pair{dbtDescricaoConta, "DESCRICAO_CONTA"}, std::pair{dbtDescricaoHistorico, "DESCRICAO_HISTORICO"}}) {
        t->setDataSource(dsFornecedor);
        t->setDataField(campo);
    }
    ui::setSearchButton(dbeContaContabil, sbContaContabil);
    ui::setSearchButton(dbeHistorico, sbHistorico);
    ui::setSearchButton(Edt_ContaSintetica, sbContaSintetica);
    sbContaContabil->OnClick = [this] { sbContaContabilClick(); };
    dbeContaContabil->OnExit = [this] { dbeContaContabilExit(); };
    sbHistorico->OnClick = [this] { sbHistoricoClick(); };
    dbeHistorico->OnExit = [this] { dbeHistoricoExit(); };
    sbContaSintetica->OnClick = [this] { sbContaSinteticaClick(); };
    Edt_ContaSintetica->OnExit = [this] { Edt_ContaSinteticaExit(); };
    // Wraps a handler so that it does nothing while its button is disabled. This matters where
    // code calls Click() itself, as the double click on the category grid does: with an empty list
    // the button is disabled and no window opens.
    auto quandoHabilitado = [](ui::TButton* b, std::function<void()> f) {
        b->OnClick = [b, f = std::move(f)] {
            if (b->isEnabled()) f();
        };
    };
    quandoHabilitado(btnConfirma, [this] { ConfirmaClick(); });
    quandoHabilitado(btnAdicionaEmpresa, [this] { AdicionaEmpresaClick(); });
    quandoHabilitado(btnExcluiEmpresa, [this] { ExcluiEmpresaClick(); });
    quandoHabilitado(btnAdicionaCategoria, [this] { AdicionaCategoriaClick(); });
    quandoHabilitado(btnModificaCategoria, [this] { ModificaCategoriaClick(); });
    quandoHabilitado(btnExcluiCategoria, [this] { ExcluiCategoriaClick(); });
    // Hidden from the start; this method does not decide whether the panel applies.
    Pnl_ContaAnaliticaAutomatica->setVisible(false);

    grdParametroConta->setDataSource(dsParametroConta);
    // The order of these columns is relied on elsewhere: ParametroContaF3 takes index 0 as the
    // company and index 2 as the account.
    grdParametroConta->addColumn("CODIGO_EMPRESA", QStringLiteral("Empresa"), 60);
    // Read-only because the name is filled in from the company code, as the account description
    // below is from the account number.
    grdParametroConta->addColumn("RAZAO_SOCIAL_EMPRESA", QStringLiteral("Razão Social"), 250).ReadOnly = true;
    grdParametroConta->addColumn("CONTA", QStringLiteral("Conta"), 100);
    grdParametroConta->addColumn("DESCRICAO_CONTA", QStringLiteral("Descrição"), 250).ReadOnly = true;
    grdParametroConta->ReadOnly = false;
    MenuGrade(grdParametroConta, {{btnAdicionaEmpresa, QKeySequence(Qt::Key_Insert)},
                                  {btnExcluiEmpresa, QKeySequence(Qt::CTRL | Qt::Key_Delete)}});
    // Leaving the grid for another control of the window posts the row being typed; a search
    // window opened from the grid (F3) is no leaving.
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* depois) {
        // An editor opened inside a cell is a child of the grid, so it counts as being within it.
        auto dentro = [this](QWidget* w) { return w && (w == grdParametroConta || grdParametroConta->isAncestorOf(w)); };
        // A null destination, as when the whole application loses focus, does not post, nor does a
        // move to another window. The post is dispatched instead of run here because it may refuse
        // with a message and move the focus while this change is still being handled.
        if (dentro(antes) && depois && depois->window() == this && !dentro(depois) && entidade::Editando(Q_ParametroConta))
            ui::dispatch([this] { Q_ParametroConta.Post(); }, this);
    });
    // Leaving a column checks what was typed in it; leaving the account posts the row.
    // A refusal keeps the cursor in the column left.
    grdParametroConta->OnColExit = [this](const ui::TColumn& c) {
        try {
            if (c.FieldName == "CODIGO_EMPRESA")
                ColunaEmpresaExit();
            else if (c.FieldName == "CONTA" || c.FieldName == "DESCRICAO_CONTA")
                ColunaContaExit();
        } catch (...) {
            // The column is looked up by field name to get its index back, and the exception then
            // goes on so that the refusal still takes effect.
            for (int i = 0; i < grdParametroConta->columnCount(); ++i)
                if (grdParametroConta->column(i).FieldName == c.FieldName) grdParametroConta->setCurrentColumn(i);
            throw;
        }
    };
    grdParametroConta->OnKeyUp = [this](int key) {
        if (key == Qt::Key_F3) ParametroContaF3();
    };

    grdContaCategoria->setDataSource(dsContaCategoria);
    for (auto [campo, titulo, largura] :
         {std::tuple{"CODIGO_EMPRESA", "Empresa", 55}, std::tuple{"SEQUENCIAL_CATEGORIA_ENTRADA", "Categoria Entrada", 70},
          std::tuple{"DESCRICAO_CATEGORIA_ENTRADA", "Descrição", 150}, std::tuple{"NUMERO_CONTA", "Conta Contábil", 90},
          std::tuple{"DESCRICAO_CONTA", "Descrição", 150}, std::tuple{"DESCRICAO_HISTORICO", "Histórico", 150}})
        grdContaCategoria->addColumn(campo, QString::fromUtf8(titulo), largura);
    grdContaCategoria->OnTitleClick = [this](const ui::TColumn& c) { OrdenaPorColuna(*grdContaCategoria, c); };
    // Goes through the button, so a double click obeys the same enabled state.
    grdContaCategoria->OnDblClick = [this] { btnModificaCategoria->Click(); };
    MenuGrade(grdContaCategoria, {{btnAdicionaCategoria, QKeySequence(Qt::Key_Insert)},
                                  {btnExcluiCategoria, QKeySequence(Qt::CTRL | Qt::Key_Delete)}});
}

// Only informs: it returns normally after the message and the caller's search still opens. Company
// 0 counts the allowed accounts of every company.
void TF_Entidade2_Fornecedor::VerificaContasPermitidas(int empresa) {
    std::string sql = std::string("SELECT COUNT(1) QTD_CONTA FROM MERIX_FIS.CONTA_CONTABIL C WHERE ") + kPermitida;
    if (empresa != 0) sql += "  AND C.CODIGO_EMPRESA = :EMPRESA";
    // The parameter is supplied just when the text contains :EMPRESA, so the list and the SQL stay
    // in step.
    const db::Value n = empresa != 0 ? Valor(sql, {{"EMPRESA", db::Value(int64_t(empresa))}}) : Valor(sql, {});
    if (n.isNull() || n.asFloat() <= 0)
        ui::Messages::MessageBox("Atenção: Usuário sem permissão, Por Favor verifique nos parâmetros contábeis Aba "
                                 "\"Contas de Entidades\".",
                                 ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONINFORMATION);
}

void TF_Entidade2_Fornecedor::sbContaContabilClick() {
    VerificaContasPermitidas(0);
    dbeContaContabil->setFocus(Qt::OtherFocusReason);
    // DISTINCT merges accounts that share number, description and classification across companies,
    // since the general account is chosen by number with no company.
    const db::Value v = entidade::PesquisaGlobal(
        std::string("SELECT DISTINCT C.CONTA \"Conta\", C.DESCRICAO \"Descrição\", C.CLASSIFICACAO \"Classificação\" "
                    "FROM MERIX_FIS.CONTA_CONTABIL C WHERE C.DESCRICAO LIKE :WordSearch AND ") +
            kPermitida + " ORDER BY C.CLASSIFICACAO",
        1, true);
    if (v.isNull()) return;
    // The supplier must be in editing before the field is written, and the exit handler called
    // below does nothing outside editing.
    PoeEmEdicao();
    qryFornecedor.FieldByName("CONTA").AsVariant(v);
    dbeContaContabilExit();
}

void TF_Entidade2_Fornecedor::dbeContaContabilExit() {
    // Leaving the field while merely viewing a supplier looks nothing up and cannot raise a
    // refusal.
    if (!EditandoFornecedor()) return;
    db::Field& conta = qryFornecedor.FieldByName("CONTA");
    if (conta.IsNull()) {
        qryFornecedor.FieldByName("DESCRICAO_CONTA").Clear();
        return;
    }
    const db::Value d = Valor(std::string("SELECT C.DESCRICAO FROM MERIX_FIS.CONTA_CONTABIL C WHERE C.CONTA = :CONTA AND ") +
                                  kPermitida + " ORDER BY C.CODIGO_CONTA_CONTABIL",
                              {{"CONTA", conta.AsVariant()}});
    // Written before the refusal, so an unknown account blanks the description instead of keeping
    // that of the previous one.
    qryFornecedor.FieldByName("DESCRICAO_CONTA").AsVariant(d);
    if (d.isNull()) recusa("Conta não parametrizada, ou não existe no Korvanti", ui::MB_ICONWARNING, dbeContaContabil);
}

void TF_Entidade2_Fornecedor::sbHistoricoClick() {
    dbeHistorico->setFocus(Qt::OtherFocusReason);
    const db::Value v = entidade::PesquisaGlobal(
        "SELECT DESCRICAO \"Descrição\", CODIGO_HISTORICO \"Código\" FROM MERIX_FIS.HISTORICO "
        "WHERE DESCRICAO LIKE :WordSearch ORDER BY DESCRICAO",
        2, true);
    if (v.isNull()) return;
    PoeEmEdicao();
    qryFornecedor.FieldByName("CODIGO_HISTORICO").AsVariant(v);
    dbeHistoricoExit();
}

void TF_Entidade2_Fornecedor::dbeHistoricoExit() {
    if (!EditandoFornecedor()) return;
    // Emptied first, so a blank code ends with a blank description. An unknown code ends the same
    // way, without a message.
    qryFornecedor.FieldByName("DESCRICAO_HISTORICO").Clear();
    db::Field& codigo = qryFornecedor.FieldByName("CODIGO_HISTORICO");
    if (codigo.IsNull() || codigo.AsString().empty()) return;
    qryFornecedor.FieldByName("DESCRICAO_HISTORICO")
        .AsVariant(U_MERIX::BuscaCampo("MERIX_FIS.HISTORICO", "DESCRICAO", "CODIGO_HISTORICO", "", codigo.AsVariant()));
}

// --- accounts per company

void TF_Entidade2_Fornecedor::AdicionaEmpresaClick() {
    // The general account and the accounts per company exclude each other here: a company row can
    // be added only while the general account is blank.
    if (!qryFornecedor.IsEmpty() && !qryFornecedor.FieldByName("CONTA").IsNull() &&
        !qryFornecedor.FieldByName("CONTA").AsString().empty())
        recusa("Para adicionar as contas por Empresa o campo \"Conta Contábil\" não pode conter informação.",
               ui::MB_ICONWARNING);
    // The supplier is saved first because the new row copies its code in AfterInsert. If the save
    // does not go through, no row is added.
    if (!GravaAntesDeAbrir()) return;
    // Reopens the lists when they were never loaded or belong to another supplier, for instance
    // when codigoListas_ is 12 and the current supplier is 15.
    if (codigoListas_.isNull() || codigoListas_.asFloat() != CodigoFornecedorAtual()) AbreListas();
    // Raised just before Append, because BeforeInsert aborts without it; AfterInsert lowers it
    // again.
    permiteInsercaoEmpresa_ = true;
    try {
        Q_ParametroConta.Append();
    } catch (...) {
        // AfterInsert may not have run if Append failed, and a flag left raised would let the grid
        // add a row by itself.
        permiteInsercaoEmpresa_ = false;
        throw;
    }
    grdParametroConta->setFocus(Qt::OtherFocusReason);
    grdParametroConta->setCurrentColumn(0);
}

void TF_Entidade2_Fornecedor::ExcluiEmpresaClick() {
    if (!Q_ParametroConta.Active() || Q_ParametroConta.IsEmpty()) return;
    if (ui::Messages::MessageBox("Deseja excluir o registro ?", "Mensagem", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    if (entidade::Editando(Q_ParametroConta)) Q_ParametroConta.Cancel();
    // Tested again because cancelling the one unsaved row of a list leaves it empty.
    if (Q_ParametroConta.IsEmpty()) return;
    Q_ParametroConta.Delete();
    try {
        fw::EmTransacao([this] { Q_ParametroConta.ApplyUpdates(); });
    } catch (...) {
        // Drops the cached deletion, so the row that is still in the database comes back to the
        // grid.
        Q_ParametroConta.CancelUpdates();
        throw;
    }
    Q_ParametroConta.CommitUpdates();
}

// Checks the typed company and fills in its name. A refusal throws, and OnColExit then puts the
// cursor back in this column.
void TF_Entidade2_Fornecedor::ColunaEmpresaExit() {
    db::Query& p = Q_ParametroConta;
    if (!entidade::Editando(p)) return;
    db::Field& empresa = p.FieldByName("CODIGO_EMPRESA");
    if (empresa.IsNull() || empresa.AsString().empty()) {
        // A blank company gives the row up, but the cancel waits for the event loop because the
        // grid is still in the middle of leaving the column. The state is tested again by then, as
        // the row may have been posted or cancelled meanwhile.
        QTimer::singleShot(0, this, [this] {
            if (entidade::Editando(Q_ParametroConta)) Q_ParametroConta.Cancel();
        });
        return;
    }
    const db::Value nome = entidade::EmpresaComPlano(empresa.AsVariant());
    if (nome.isNull()) {
        // The old name is removed before the refusal, so it does not stand beside a code that was
        // rejected.
        p.FieldByName("RAZAO_SOCIAL_EMPRESA").Clear();
        recusa("Empresa inexistente ou não possui Plano de Contas cadastrado!", ui::MB_ICONERROR, grdParametroConta);
    }
    p.FieldByName("RAZAO_SOCIAL_EMPRESA").AsVariant(nome);
}

// Completes the row: a blank account cancels it, a valid one posts it.
void TF_Entidade2_Fornecedor::ColunaContaExit() {
    db::Query& p = Q_ParametroConta;
    if (!entidade::Editando(p)) return;
    db::Field& conta = p.FieldByName("CONTA");
    if (conta.IsNull() || conta.AsString().empty()) {
        p.Cancel();
        return;
    }
    // The account is looked up within the row's company, so the company column has to be filled in
    // first. The grid is passed along as the control at fault.
    const entidade::ContaEmpresa c = entidade::ContaDaEmpresa(&entidade::kContasFornecedor, conta.AsVariant(),
                                                              p.FieldByName("CODIGO_EMPRESA").AsVariant(), grdParametroConta);
    p.FieldByName("DESCRICAO_CONTA").AsVariant(c.descricao);
    p.FieldByName("CODIGO_CONTA_CONTABIL").AsVariant(c.codigo);
    // Post runs BeforePost, which checks the account again, and then AfterPost, which writes the
    // row to the database. Leaving this column therefore saves it.
    p.Post();
}

// Opens the search that fits the current column: companies at index 0, accounts at index 2. The
// description columns have none, and nothing happens unless a row is being edited.
void TF_Entidade2_Fornecedor::ParametroContaF3() {
    db::Query& p = Q_ParametroConta;
    if (!entidade::Editando(p)) return;
    const int coluna = grdParametroConta->currentIndex().column();
    if (coluna == 0) {
        const db::Value v = entidade::PesquisaGlobal2(
            "SELECT E.CODIGO_EMPRESA \"Código\", E.RAZAO_SOCIAL \"Razão Social\" FROM MERIX_FIS.EMPRESA E WHERE EXISTS "
            "(SELECT 1 FROM MERIX_FIS.CONTA_CONTABIL C WHERE C.CODIGO_EMPRESA = E.CODIGO_EMPRESA) ORDER BY E.RAZAO_SOCIAL",
            1, 2, 3);
        if (v.isNull()) return;
        // Choosing a company does not post the row, which still needs its account.
        p.FieldByName("CODIGO_EMPRESA").AsVariant(v);
        p.FieldByName("RAZAO_SOCIAL_EMPRESA")
            .AsVariant(U_MERIX::BuscaCampo("MERIX_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", v));
    } else if (coluna == 2) {
        const db::Value empresa = p.FieldByName("CODIGO_EMPRESA").AsVariant();
        // The warning takes the company of the row, so it counts the accounts that the search
        // below could offer.
        VerificaContasPermitidas(int(p.FieldByName("CODIGO_EMPRESA").AsFloat()));
        const db::Value v = entidade::PesquisaGlobal2(
            "SELECT C.CONTA \"Código\", C.CLASSIFICACAO \"Classificação\", C.DESCRICAO \"Descrição\" "
            "FROM MERIX_FIS.CONTA_CONTABIL C WHERE C.CODIGO_EMPRESA = :EMPRESA "
            "AND MERIX_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0 AND EXISTS (SELECT 1 FROM "
            "MERIX_FIS.CONTA_CONTABIL_FORNECEDOR CF WHERE CF.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) "
            "ORDER BY C.CLASSIFICACAO",
            1, 2, 3, {{"EMPRESA", empresa}});
        if (v.isNull()) return;
        p.FieldByName("CONTA").AsVariant(v);
        // The chosen account of the row's company (the company bound, not written into the text).
        db::Query q("Data_Base");
        q.SQL.Add(
            "SELECT C.DESCRICAO, C.CODIGO_CONTA_CONTABIL FROM MERIX_FIS.CONTA_CONTABIL C "
            "WHERE C.CONTA = :CONTA AND C.CODIGO_EMPRESA = :EMPRESA");
        q.ParamByName("CONTA").AsVariant(v);
        q.ParamByName("EMPRESA").AsVariant(empresa);
        q.Open();
        // When nothing matches, description and key are set to null instead of keeping the values
        // of the previous account.
        p.FieldByName("DESCRICAO_CONTA").AsVariant(q.Eof() ? db::Value() : q.FieldByName("DESCRICAO").AsVariant());
        p.FieldByName("CODIGO_CONTA_CONTABIL")
            .AsVariant(q.Eof() ? db::Value() : q.FieldByName("CODIGO_CONTA_CONTABIL").AsVariant());
        // The choice completes the row, so it is saved at once, just as when the account column is
        // left.
        p.Post();
    }
}

// --- accounts per entry category

void TF_Entidade2_Fornecedor::AtualizaGridContabilidade(double) {
    // The argument is unused; the supplier comes from the current qryFornecedor row, so callers
    // may pass 0 or a code alike.
    qryContaCategoria.Close();
    // With no supplier loaded the parameter is null. A comparison with null matches nothing in
    // SQL, so the list opens empty.
    qryContaCategoria.ParamByName("CODIGO_FORNECEDOR").AsVariant(qryFornecedor.IsEmpty() ? db::Value()
                                                                                        : qryFornecedor.FieldByName("CODIGO_FORNECEDOR").AsVariant());
    qryContaCategoria.Open();
}

void TF_Entidade2_Fornecedor::AdicionaCategoriaClick() {
    // The category row stores the supplier's code, so the supplier has to be saved before the
    // window opens.
    if (!GravaAntesDeAbrir()) return;
    auto* w = new TF_Entidade2_Fornecedor_Conta_Categoria(this, *this);
    fw::JanelaTemporaria<TF_Entidade2_Fornecedor_Conta_Categoria, fw::Liberacao::Free> temporaria(
        F_Entidade2_Fornecedor_Conta_Categoria, w);
    // Must come before ShowModal: it supplies the supplier and starts the new row that the window
    // edits. The list here is refreshed by the window after a save.
    w->PreparaDetalhe(int(CodigoFornecedorAtual()), 0, true);
    w->ShowModal();
}

void TF_Entidade2_Fornecedor::ModificaCategoriaClick() {
    // Copied out before the window opens, because each save there reopens this query and would
    // lose the current row.
    const db::Value sequencial = qryContaCategoria.FieldByName("SEQUENCIAL_CONTA_CATEGORIA").AsVariant();
    modifica = true;
    {
        auto* w = new TF_Entidade2_Fornecedor_Conta_Categoria(this, *this);
        fw::JanelaTemporaria<TF_Entidade2_Fornecedor_Conta_Categoria, fw::Liberacao::Free> temporaria(
            F_Entidade2_Fornecedor_Conta_Categoria, w);
        // The row is identified by its own supplier and key, and false keeps PreparaDetalhe from
        // inserting.
        w->PreparaDetalhe(int(qryContaCategoria.FieldByName("CODIGO_FORNECEDOR").AsFloat()), int(sequencial.asFloat()), false);
        w->ShowModal();
    }
    AtualizaGridContabilidade(0);
    // Reopening put the cursor on the first row; this returns it to the row that was edited.
    qryContaCategoria.Locate("SEQUENCIAL_CONTA_CATEGORIA", sequencial);
}

void TF_Entidade2_Fornecedor::ExcluiCategoriaClick() {
    if (ui::Messages::MessageBox("Deseja excluir esta linha?", "Mensagem", ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES) {
        // The parameters have the same names as the fields, so one list serves both sides.
        for (const char* c : {"SEQUENCIAL_CONTA_CATEGORIA", "SEQUENCIAL_CATEGORIA_ENTRADA", "CODIGO_FORNECEDOR"})
            qryDelContaCategoria.ParamByName(c).AsVariant(qryContaCategoria.FieldByName(c).AsVariant());
        try {
            fw::EmTransacao([this] { qryDelContaCategoria.ExecSQL(); });
        } catch (...) {
            // Shows what the database really holds after a failed delete, then lets the error go
            // on to the user.
            AtualizaGridContabilidade(0);
            throw;
        }
    }
    // Runs after a refused confirmation too, which simply reloads the list.
    AtualizaGridContabilidade(0);
}

// --- the automatic analytic account

bool TF_Entidade2_Fornecedor::ContaAnaliticaAutomaticaAtiva(int empresa) {
    return entidade::ContaAnaliticaAutomaticaAtiva(entidade::kContasFornecedor, empresa);
}

// Asks the database package, which answers with a text flag; "S" counts as yes and other texts as
// no.
bool TF_Entidade2_Fornecedor::ExisteContaAnalitica(int empresa, double fornecedor) {
    return Valor("SELECT MERIX_FIS.PKG_PARAMETRO_FORNECEDOR.EXISTE_CONTA_CONTABIL_FORNEC(:EMPRESA, :FORNECEDOR) RESULTADO "
                 "FROM DUAL",
                 {{"EMPRESA", db::Value(int64_t(empresa))}, {"FORNECEDOR", db::Value(fornecedor)}})
               .asString() == "S";
}

// Differs from ExisteContaAnalitica in its use: this answer makes ConfirmaClick ask about
// replacing, while that one closes the panel.
bool TF_Entidade2_Fornecedor::ExisteContaVinculada(int empresa, double fornecedor) {
    return Valor("SELECT MERIX_FIS.PKG_PARAMETRO_FORNECEDOR.EXISTE_CONTA_VINCULADA(:EMPRESA, :FORNECEDOR) RESULTADO FROM DUAL",
                 {{"EMPRESA", db::Value(int64_t(empresa))}, {"FORNECEDOR", db::Value(fornecedor)}})
               .asString() == "S";
}

// Blanks the panel and opens it only if the supplier has no analytic account yet in the current
// company. It has to be called again whenever that may have changed, as ConfirmaClick does at its
// end.
void TF_Entidade2_Fornecedor::AtualizaPainelContaAnalitica() {
    Edt_ContaSintetica->clear();
    Lbl_ContaAnalitica->clear();
    const bool pode = !ExisteContaAnalitica(U_MERIX::EmpresaAtual(), CodigoFornecedorAtual());
    for (QWidget* w : {static_cast<QWidget*>(Edt_ContaSintetica), static_cast<QWidget*>(sbContaSintetica),
                       static_cast<QWidget*>(btnConfirma)})
        w->setEnabled(pode);
    QPalette p = Edt_ContaSintetica->palette();
    // The button colour as background shows the edit as closed; the window's own base colour is
    // restored once it is open.
    p.setColor(QPalette::Base, pode ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    Edt_ContaSintetica->setPalette(p);
}

void TF_Entidade2_Fornecedor::sbContaSinteticaClick() {
    Edt_ContaSintetica->setFocus(Qt::OtherFocusReason);
    const db::Value v = entidade::PesquisaGlobal(entidade::PesquisaContasSinteticas(entidade::kContasFornecedor),
        2, true, {{"EMPRESA", db::Value(int64_t(U_MERIX::EmpresaAtual()))}});
    if (v.isNull()) return;
    Edt_ContaSintetica->setText(v.asString());
    // Validates the chosen account and shows its description, as if it had been typed.
    Edt_ContaSinteticaExit();
}

void TF_Entidade2_Fornecedor::Edt_ContaSinteticaExit() {
    const std::string texto = QString::fromStdString(Edt_ContaSintetica->Text()).trimmed().toStdString();
    // Cleared before validation, so the label stays blank if the account is blank or the
    // validation throws.
    Lbl_ContaAnalitica->clear();
    if (texto.empty()) return;
    const std::string descricao = entidade::ValidaContaSintetica(entidade::kContasFornecedor, texto,
                                                                 U_MERIX::EmpresaAtual(), Edt_ContaSintetica);
    Lbl_ContaAnalitica->setText(QString::fromStdString(descricao));
}

// Has the database package create the account inside a transaction, so a failure undoes the work
// as a whole.
void TF_Entidade2_Fornecedor::InsereContaAnalitica(double sintetica, int empresa, double fornecedor) {
    try {
        fw::EmTransacao([&] {
            db::Query q("Data_Base");
            q.SQL.Add("BEGIN MERIX_FIS.PKG_PARAMETRO_FORNECEDOR.INSERE_CONTA_ANALITICA_FORNEC(:EMPRESA, :FORNECEDOR, :CONTA); END;");
            q.ParamByName("EMPRESA").AsInteger(empresa);
            q.ParamByName("FORNECEDOR").AsFloat(fornecedor);
            q.ParamByName("CONTA").AsFloat(sintetica);
            q.ExecSQL();
        });
    } catch (const std::exception& e) {
        // Adds what was being attempted to the database's text. Callers get a runtime_error
        // whatever the original type was.
        throw std::runtime_error(std::string("Ocorreu erro ao incluir Conta Contábil Automaticamente \r") + e.what());
    }
}

// Brings the supplier's stored account back into the open form. The package works directly in the
// database, so the dataset would otherwise go on holding the earlier account.
void TF_Entidade2_Fornecedor::CarregaContaFornecedor(double fornecedor) {
    db::Query q("Data_Base");
    q.SQL.Add(
        "SELECT F.CODIGO_CONTA_CONTABIL, C.CONTA, C.DESCRICAO FROM MERIX_MAT.FORNECEDOR F, MERIX_FIS.CONTA_CONTABIL C "
        "WHERE C.CODIGO_CONTA_CONTABIL = F.CODIGO_CONTA_CONTABIL AND F.CODIGO_FORNECEDOR = :FORNECEDOR");
    q.ParamByName("FORNECEDOR").AsFloat(fornecedor);
    q.Open();
    // With no account on the supplier's own record, the form is left untouched.
    if (q.Eof()) return;
    PoeEmEdicao();
    qryFornecedor.FieldByName("CONTA").AsVariant(q.FieldByName("CONTA").AsVariant());
    qryFornecedor.FieldByName("DESCRICAO_CONTA").AsVariant(q.FieldByName("DESCRICAO").AsVariant());
    try {
        qryFornecedor.Post();
        fw::EmTransacao([this] { qryFornecedor.ApplyUpdates(); });
    } catch (...) {
        // If Post worked but applying failed, the dataset is already browsing. Returning it to
        // editing lets the user correct and try again.
        if (qryFornecedor.State() == db::dsBrowse) qryFornecedor.Edit();
        throw;
    }
    qryFornecedor.CommitUpdates();
    // The form was in editing when this began and is handed back that way, now with nothing
    // pending.
    qryFornecedor.Edit();
}

// Saves the supplier, confirms with the user, creates the account and then reloads what the
// creation may have changed. The supplier is saved first because the package is given just its
// code and has to find it stored.
void TF_Entidade2_Fornecedor::ConfirmaClick() {
    PoeEmEdicao();
    ValidaCampoChavePix();
    if (!GravaFornecedor()) return;
    const std::string texto = QString::fromStdString(Edt_ContaSintetica->Text()).trimmed().toStdString();
    if (texto.empty())
        recusa("Conta Sintética não foi informada. Por Favor Verifique.", ui::MB_ICONERROR);
    if (ui::Messages::MessageDlg("Deseja incluir Conta Contábil Automaticamente?", ui::MsgDlgType::mtConfirmation,
                                 ui::mbYesNo) != ui::mrYes)
        return;
    const int empresa = U_MERIX::EmpresaAtual();
    // Read after the save, so a supplier that was new has its code by now.
    const double fornecedor = CodigoFornecedorAtual();
    // The second question appears only if an account is already linked. Any answer but yes aborts
    // before the database is touched.
    if (ExisteContaVinculada(empresa, fornecedor) &&
        ui::Messages::MessageDlg("Já existe Conta Contábil vinculada a este Fornecedor! Deseja substituir?",
                                 ui::MsgDlgType::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        ui::Abort();
    // The typed text goes through NumeroConta first because stod throws on text that does not
    // begin with a number.
    InsereContaAnalitica(std::stod(entidade::NumeroConta(texto)), empresa, fornecedor);
    ui::Messages::MessageBox("Processo realizado com sucesso.", ui::Application::instance().Title,
                             ui::MB_OK | ui::MB_ICONINFORMATION);
    CarregaContaFornecedor(fornecedor);
    // Reopened with the same supplier parameter, so that company rows written by the package show
    // up.
    Q_ParametroConta.Close();
    Q_ParametroConta.Open();
    // Comes last, once the account exists, so that the check finds it and closes the panel against
    // a second creation.
    AtualizaPainelContaAnalitica();
}
