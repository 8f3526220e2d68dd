// The employee window's dismissal page: the shown record's dismissal, the entity's other ended
// employments (shown read-only on request) and readmission into the same company.
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "framework/Transacao.h"
#include "framework/U_DataModule_Library.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/staff/U_Entidade2_Detalhe_Funcionario_Empresa.h"
#include "ledgerpatch/staff/U_Entidade2_Funcionario.h"
#include "platform/ui/Application.h"

// The register is read with the record, whether or not its page was made.
void TF_Entidade2_Funcionario::PreparaRegistroDemissoes() {
    // Only the text is set here. AbreRegistroDemissoes gives both parameters and opens it, with
    // the latest dismissal first.
    Q_RegistroDemissoes.Name = "Q_RegistroDemissoes";
    // Every other ended employment of the entity: the shown one is left out by its key.
    Q_RegistroDemissoes.SQL.Add(
        "SELECT /*PRG #4375*/ CODIGO_FUNCIONARIO, CODIGO_RE, ID_ENTIDADE, DATA_ADMISSAO, DATA_DEMISSAO, CODIGO_EMPRESA "
        "FROM MERIX_RH.FUNCIONARIO WHERE ID_ENTIDADE = :ID_ENTIDADE AND DATA_DEMISSAO IS NOT NULL "
        "AND CODIGO_FUNCIONARIO <> :CODIGO_FUNCIONARIO ORDER BY DATA_DEMISSAO DESC");
    dsRegistroDemissoes = new ui::TDataSource("dsRegistroDemissoes", this, &Q_RegistroDemissoes);
}

void TF_Entidade2_Funcionario::CriaDemissao() {
    // The way back from a register entry stands out on the toolbar.
    B_Retornar->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    auto* raiz = new QVBoxLayout(TabSheet7);
    auto* dados = new QGridLayout();
    const std::pair<const char*, const char*> campos[] = {{"Data", "DATA_DEMISSAO"},
                                                          {"Causa", "CAUSA_DEMISSAO"},
                                                          {"Data Aviso Prévio", "DATA_AVISO_PREVIO"},
                                                          {"Tipo Aviso", "DESCRICAO_TIPO_AVISO"},
                                                          {"Caged", "DESCRICAO_CAGEDD"}};
    int linha = 0;
    for (auto [rotulo, campo] : campos) {
        auto* t = ui::component<ui::TDBText>(TabSheet7, (std::string("dbt") + campo).c_str());
        t->setDataSource(dsFuncionario);
        t->setDataField(campo);
        dados->addWidget(new QLabel(QString::fromUtf8(rotulo), TabSheet7), linha, 0);
        // The row advances only after the value is placed, so label and value share a row: "Data"
        // on row 0, "Causa" on row 1.
        dados->addWidget(t, linha++, 1);
    }
    dados->setColumnStretch(1, 1);
    raiz->addLayout(dados);
    auto* grupo = new QGroupBox(QStringLiteral("Registro Demissões"), TabSheet7);
    grupo->setObjectName(QStringLiteral("gbRegistroDemissoes"));
    auto* lg = new QVBoxLayout(grupo);
    grdRegistroDemissoes = ui::component<ui::DBGrid>(grupo, "grdRegistroDemissoes");
    grdRegistroDemissoes->setDataSource(dsRegistroDemissoes);
    grdRegistroDemissoes->addColumn("CODIGO_RE", QStringLiteral("Número Registro"), 110);
    grdRegistroDemissoes->addColumn("DATA_ADMISSAO", QStringLiteral("Data Admissão"), 110);
    grdRegistroDemissoes->addColumn("DATA_DEMISSAO", QStringLiteral("Data Demissão"), 110);
    lg->addWidget(grdRegistroDemissoes);
    auto* botoes = new QHBoxLayout();
    SpeedButton1 = ui::component<ui::TSpeedButton>(grupo, "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("Exibir Detalhes"));
    sbReadimitirFuncionario = ui::component<ui::TSpeedButton>(grupo, "sbReadimitirFuncionario");
    sbReadimitirFuncionario->setText(QStringLiteral("Readmitir Funcionário"));
    sbReadimitirFuncionario->setEnabled(false);
    botoes->addWidget(SpeedButton1);
    botoes->addWidget(sbReadimitirFuncionario);
    botoes->addStretch(1);
    lg->addLayout(botoes);
    raiz->addWidget(grupo, 1);
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
    sbReadimitirFuncionario->OnClick = [this] { sbReadimitirFuncionarioClick(); };
    // The register may have been opened before this page was made, when there was no button to
    // enable. The state is therefore taken from the datasets as they stand now.
    SpeedButton1->setEnabled(Q_RegistroDemissoes.Active() && !Q_RegistroDemissoes.IsEmpty());
    // Readmission starts from the dismissed record itself, not while an older register entry is on
    // view.
    sbReadimitirFuncionario->setEnabled(Demitido() && !retornando_);
}

void TF_Entidade2_Funcionario::AbreRegistroDemissoes() {
    // Closed first, so that the next Open runs with the new parameters and not on the rows already
    // read.
    Q_RegistroDemissoes.Close();
    Q_RegistroDemissoes.ParamByName("ID_ENTIDADE").AsFloat(idEntidade_);
    // Without a record the key is 0, not null: in SQL a comparison with null is never true, and
    // the register would come back empty.
    Q_RegistroDemissoes.ParamByName("CODIGO_FUNCIONARIO")
        .AsFloat(qryFuncionario.IsEmpty() ? 0 : qryFuncionario.FieldByName("CODIGO_FUNCIONARIO").AsFloat());
    Q_RegistroDemissoes.Open();
    // The button is null until the page is made; CriaDemissao sets the same state for the opposite
    // order.
    if (SpeedButton1) SpeedButton1->setEnabled(!Q_RegistroDemissoes.IsEmpty());
}

void TF_Entidade2_Funcionario::SpeedButton1Click() {
    if (!Q_RegistroDemissoes.Active() || Q_RegistroDemissoes.IsEmpty()) return;
    // AbreQuery replaces the rows, so pending work is settled first. An edit with no changes is
    // cancelled, a changed one is saved, and an insert is saved even when no change is seen. An
    // exception from the save ends the click with the register entry not yet opened.
    if (qryFuncionario.State() == db::dsEdit || qryFuncionario.State() == db::dsInsert) {
        if (U_MERIX::RegistroAlterado(&qryFuncionario) || qryFuncionario.State() == db::dsInsert)
            GravaFuncionario();
        else
            qryFuncionario.Cancel();
    }
    // All four values are copied before AbreQuery, because the register is read again along with
    // the record and its current row may then be another one.
    const double entidade = Q_RegistroDemissoes.FieldByName("ID_ENTIDADE").AsFloat();
    const double re = Q_RegistroDemissoes.FieldByName("CODIGO_RE").AsFloat();
    const double empresa = Q_RegistroDemissoes.FieldByName("CODIGO_EMPRESA").AsFloat();
    const double codigo = Q_RegistroDemissoes.FieldByName("CODIGO_FUNCIONARIO").AsFloat();
    AbreQuery(entidade, re, empresa);
    // Several ended employments may share RE and company: stand on the one chosen.
    for (qryFuncionario.First(); !qryFuncionario.Eof(); qryFuncionario.Next())
        if (qryFuncionario.FieldByName("CODIGO_FUNCIONARIO").AsFloat() == codigo) break;
    MostraRetornar(true);
    AtualizaParametros();
    AtualizaComponente(false);
    HabilitaPorEntidade(false);
}

void TF_Entidade2_Funcionario::B_RetornarClick() {
    const double entidade = F_Entidade2_Detalhe->qryEntidade.FieldByName("ID_ENTIDADE").AsFloat();
    // The company comes from the company's employee window only while that window is visible and
    // has a row; otherwise 0 goes to AbreQuery, as it does for the RE.
    double empresa = 0;
    if (F_Entidade2_Detalhe_Funcionario_Empresa && F_Entidade2_Detalhe_Funcionario_Empresa->isVisible() &&
        !F_Entidade2_Detalhe_Funcionario_Empresa->MainTable.IsEmpty())
        empresa = F_Entidade2_Detalhe_Funcionario_Empresa->MainTable.FieldByName("CODIGO_EMPRESA").AsFloat();
    AbreQuery(entidade, 0, empresa);
    MostraRetornar(false);
    AtualizaParametros();
    HabilitaPorEntidade(false);
    // Going back makes the record editable again only if there is one, it is not dismissed and the
    // entity is active.
    if (!Demitido() && !qryFuncionario.IsEmpty() && EntidadeAtiva()) qryFuncionario.Edit();
}

// Readmission adds a new employment for the same entity and company and leaves the dismissed row
// untouched, which is how that row can stay in the register. The values to carry over are copied
// first, since the window's query is opened again afterwards.
void TF_Entidade2_Funcionario::sbReadimitirFuncionarioClick() {
    db::Query& q = qryFuncionario;
    if (!Demitido() || retornando_) return;
    const db::Value entidade = q.FieldByName("ID_ENTIDADE").AsVariant();
    const db::Value empresa = q.FieldByName("CODIGO_EMPRESA").AsVariant();
    const db::Value sexo = q.FieldByName("SEXO").AsVariant();
    const db::Value nome = q.FieldByName("NOME").AsVariant();
    bool readmitido = false;
    try {
        // Lock, number draw and insert share one transaction: the lock must last until the new row
        // is committed, or the number could be drawn twice.
        fw::EmTransacao(DataModule_Library->Database1, [&] {
            // The company's number draw waits for another workstation's.
            db::Query trava("Data_Base");
            // Example for the "R" setting: the highest RE is 41 and two workstations readmit at
            // once. The second waits on this row until the first commits 42, then reads 42 as the
            // highest and draws 43.
            trava.SQL.Add("SELECT CODIGO_EMPRESA FROM MERIX_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E FOR UPDATE");
            trava.ParamByName("E").AsVariant(empresa);
            trava.Open();
            const double codigo = U_MERIX::ProximoSequencial("MERIX_VEN.SQ_ENTIDADE");
            db::Value re;
            // "E" reuses the new employment code as RE, so code 9001 gets RE 9001. "R" numbers
            // within the company: after 41 comes 42, and a company with no rows starts at 1
            // because NVL replaces the null maximum. Any other setting, an empty one included,
            // draws from one sequence whatever the company.
            const std::string modo = Config("CODIGO_RE_FUNCIONARIO");
            if (modo == "E") {
                re = db::Value(codigo);
            } else if (modo == "R") {
                db::Query m("Data_Base");
                m.SQL.Add("SELECT NVL(MAX(CODIGO_RE) + 1, 1) FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_EMPRESA = :E");
                m.ParamByName("E").AsVariant(empresa);
                m.Open();
                re = m.Fields(0).AsVariant();
            } else {
                re = db::Value(U_MERIX::ProximoSequencial("MERIX_RH.SQ_CODIGO_RE"));
            }
            db::Query ins("Data_Base");
            // TIPO 'PR' makes the row one of those this window works with. DATA_DEMISSAO is not
            // given, so the statement itself does not mark the new employment as ended.
            ins.SQL.Add(
                "INSERT INTO merix_rh.funcionario (ID_ENTIDADE, CODIGO_FUNCIONARIO, CODIGO_EMPRESA, CODIGO_RE, SEXO, NOME, "
                "TIPO, SITUACAO) VALUES (:ID_ENTIDADE, :CODIGO_FUNCIONARIO, :CODIGO_EMPRESA, :CODIGO_RE, :SEXO, :NOME, 'PR', 'A')");
            ins.ParamByName("ID_ENTIDADE").AsVariant(entidade);
            ins.ParamByName("CODIGO_FUNCIONARIO").AsFloat(codigo);
            ins.ParamByName("CODIGO_EMPRESA").AsVariant(empresa);
            ins.ParamByName("CODIGO_RE").AsVariant(re);
            ins.ParamByName("SEXO").AsVariant(sexo);
            ins.ParamByName("NOME").AsVariant(nome);
            ins.ExecSQL();
        });
        // Reached only when the whole transaction came back without an exception, so a failing
        // commit also counts as not readmitted.
        readmitido = true;
    } catch (const std::exception&) {
        ui::Messages::MessageBox("Não foi possível readimitir o funcionário!", ui::Application::instance().Title,
                                 ui::MB_OK | ui::MB_ICONERROR);
    }
    // Runs after success and failure alike, so the window shows what the database now holds.
    AbreQuery(entidade.asFloat(), 0, empresa.asFloat());
    AtualizaParametros();
    AtualizaComponente(true);
    HabilitaPorEntidade(false);
    // The company can be changed only right after a successful readmission of an active entity;
    // the search button follows the field.
    ui::setLocked(dbeEmpresa, !(readmitido && EntidadeAtiva()));
    btnEmpresa->setEnabled(dbeEmpresa->isEnabled());
    if (readmitido && !q.IsEmpty() && EntidadeAtiva()) q.Edit();
    if (sbReadimitirFuncionario) sbReadimitirFuncionario->setEnabled(false);
    B_Grava->setEnabled(false);
}
