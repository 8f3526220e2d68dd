// The employee window's payroll sub-pages "Admissão" (the probation period) and "Cálculo", the
// personalised FPAS of the company and the code fields of the record's pages.
#include <QVBoxLayout>
#include <functional>

#include "framework/Telas.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "ledgerpatch/staff/Experiencia.h"
#include "ledgerpatch/staff/U_Entidade2_Funcionario.h"
#include "ui_U_Entidade2_Funcionario_Admissao.h"
#include "ui_U_Entidade2_Funcionario_Calculo.h"

namespace staff {

// Works out the probation period, binds the payroll pages to qryFuncionario and registers the code
// fields with their look-ups. CriaFolha sets up two sub-pages and hooks their handlers; the exit
// handlers and PageControl3Change call CalculaPeriodoExperiencia, which passes the record's fields
// to CalculaExperiencia and writes the results back. The CriaCodigos methods fill codigos_ with
// entries that pair a search with what happens when the code is left. The employee record is the
// shared state, and whether it is being edited decides if the exit handlers may write.
PeriodoExperiencia CalculaExperiencia(double admissao, int diasPrimeiro, std::optional<int> diasProrrogacao) {
    PeriodoExperiencia p;
    p.inicio = admissao;
    // Both ends count as days of the period, hence the minus one: a start at day 45000 with 30
    // days ends at 45029.
    p.fim = p.inicio + diasPrimeiro - 1;
    // No given extension means the rest of the 90 days, so 30 first days give 60 more. A given
    // zero stays zero and yields no extension.
    p.diasProrrogacao = diasProrrogacao ? *diasProrrogacao : 90 - diasPrimeiro;
    if (p.diasProrrogacao > 0) {
        // The two parts together are capped at 90 days: 45 first days with 60 more would be 105,
        // so the extension is cut to 45. A first period above 90 makes the result negative, which
        // is why the sign is tested again.
        if (p.diasProrrogacao + diasPrimeiro > 90) p.diasProrrogacao = 90 - diasPrimeiro;
        if (p.diasProrrogacao > 0) {
            p.inicioProrrogacao = p.fim + 1;
            // With a start at 45000 and 30 first days the extension runs from 45030 to 45089,
            // which is 60 days with both ends counted.
            p.fimProrrogacao = *p.inicioProrrogacao + p.diasProrrogacao - 1;
        }
    }
    // A negative remainder ends as 0 here, and both extension dates stay empty; that pair of signs
    // tells the caller there is no extension.
    if (p.diasProrrogacao <= 0) p.diasProrrogacao = 0;
    return p;
}

}  // namespace staff

namespace {

// A record being inserted counts as editable too. The exit handlers ask this first, so leaving a
// field of a record that is merely shown writes nothing.
bool editando(const db::Dataset& q) { return q.State() == db::dsEdit || q.State() == db::dsInsert; }

}  // namespace

// The Ui objects are locals and vanish on return, while the widgets they create live on as
// children of the sub-pages; the ones needed later are therefore copied into members.
// PageControl3Change and MostraInsalubridade use those members, so this has to run before them.
void TF_Entidade2_Funcionario::CriaFolha() {
    Ui::TF_Entidade2_Funcionario_Admissao adm;
    adm.setupUi(TabSheet2);
    Ui::TF_Entidade2_Funcionario_Calculo calc;
    calc.setupUi(TabSheet6);
    fw::RotulosSeguemCampos(TabSheet2);
    dbdAdmissao = adm.dbdAdmissao;
    dbdUltimoExame = adm.dbdUltimoExame;
    dbcbDiasPrimeiroPeriodo = adm.dbcbDiasPrimeiroPeriodo;
    dbeDiasProrrogacao = adm.dbeDiasProrrogacao;
    dbeSalarioContratual = adm.dbeSalarioContratual;
    dbeCagedAdmissao = adm.dbeCagedAdmissao;
    dbchkInsalubridade = calc.dbchkInsalubridade;
    dbePercentualInsalubridade = calc.dbePercentualInsalubridade;
    lblPercentual = calc.lblPercentual;
    for (auto [e, campo] : {std::pair{adm.dbeDiasProrrogacao, "DIAS_PRORROGACAO"}, std::pair{adm.dbeSalarioContratual, "SALARIO_CONTRATUAL"},
                            std::pair{adm.dbeCagedAdmissao, "ID_CAGED_ADMISSAO"},
                            std::pair{calc.dbePercentualInsalubridade, "PERCENTUAL_INSALUBRIDADE"}}) {
        e->setDataSource(dsFuncionario);
        e->setDataField(campo);
    }
    // Being editable, the box also takes day counts outside the four offered, so
    // CalculaExperiencia has to cope with values above 90.
    dbcbDiasPrimeiroPeriodo->setEditable(true);
    dbcbDiasPrimeiroPeriodo->setItems({"30", "45", "60", "90"});
    dbcbDiasPrimeiroPeriodo->setDataSource(dsFuncionario);
    dbcbDiasPrimeiroPeriodo->setDataField("DIAS_PRIMEIRO_PERIODO");
    for (auto [t, campo] : {std::pair{adm.dbtInicioExperiencia, "DATA_INICIO_EXPERIENCIA"},
                            std::pair{adm.dbtFinalExperiencia, "DATA_FINAL_EXPERIENCIA"},
                            std::pair{adm.dbtInicioProrrogacao, "DATA_INICIO_PRORROGACAO"},
                            std::pair{adm.dbtFinalProrrogacao, "DATA_FINAL_PRORROGACAO"},
                            std::pair{adm.dbtDescricaoCagedA, "DESCRICAO_CAGEDA"}}) {
        t->setDataSource(dsFuncionario);
        t->setDataField(campo);
    }
    adm.dbrgPeriodicidadeExame->setItems({QStringLiteral("6 meses"), QStringLiteral("12 meses")});
    // The values follow the order of the items: choosing "12 meses" stores 12.
    adm.dbrgPeriodicidadeExame->setValues({"6", "12"});
    adm.dbrgPeriodicidadeExame->setColumns(2);
    adm.dbrgPeriodicidadeExame->setDataSource(dsFuncionario);
    adm.dbrgPeriodicidadeExame->setDataField("PERIODICIDADE_EXAME");
    // The name ending in PERICULOSIDAD is the column's full name and is spelled the same way in
    // NovoFuncionario; completing the word would make FieldByName look for a different column.
    const std::pair<ui::TDBCheckBox*, const char*> marcas[] = {
        {adm.dbchkAprendiz, "APRENDIZ"},
        {adm.dbchkContribuicaoSindicalAdmissao, "CONTRIBUICAO_SINDICAL_ADMISSAO"},
        {calc.dbchkPericulosidade, "POSSUI_ADICIONAL_PERICULOSIDAD"},
        {calc.dbchkInsalubridade, "POSSUI_ADICIONAL_INSALUBRIDADE"},
        {calc.dbchkValeTransporte, "UTILIZA_VALE_TRANSPORTE"},
        {calc.dbchkValeRefeicao, "UTILIZA_VALE_REFEICAO"},
        {calc.dbchkCestaBasica, "RECEBE_CESTA_BASICA"},
        {calc.dbchkPrevidencia, "CONTRIBUI_PREVIDENCIA"},
        {calc.dbchkMensalidade, "CONTRIBUI_MENSALIDADE"},
        {calc.dbchkConfederativa, "CONTRIBUI_CONFEDERATIVA"},
        {calc.dbchkSindical, "CONTRIBUI_SINDICAL"},
        {calc.dbchkAdiantamento, "RECEBE_ADIANTAMENTO_SALARIAL"},
        {calc.dbchkHoraExtra, "RECEBE_HORA_EXTRA"},
        {calc.dbchkPontoAutomatico, "CARTAO_PONTO_AUTOMATICO"},
        {calc.dbchkGratificacao, "RECEBE_GRATIFICACAO_FUNCAO"}};
    for (auto [c, campo] : marcas) {
        // The stored flags are 1 and 0, the same values that NovoFuncionario puts into a new
        // record.
        c->ValueChecked = "1";
        c->ValueUnchecked = "0";
        c->setDataSource(dsFuncionario);
        c->setDataField(campo);
    }
    // The identification page's other fields.
    const std::pair<const char*, const char*> edits[] = {
        {"dbeTipoFolha", "ID_TIPO_FOLHA"},         {"dbeSindicato", "ID_SINDICATO"},
        {"dbeTipoFuncionario", "ID_TIPO_FUNCIONARIO"}, {"dbeCargo", "ID_CARGO"},
        {"dbeFuncaoFolha", "CODIGO_FUNCAO"},       {"dbeHorarioTrabalho", "ID_HORARIO_TRABALHO"},
        {"dbeTipoPagamento", "ID_TIPO_PAGAMENTO"}, {"dbeBanco", "CODIGO_BANCO"},
        {"dbeAgencia", "CODIGO_AGENCIA"},          {"dbeDigitoAgencia", "DIGITO_AGENCIA"},
        {"dbeContaBancaria", "CONTA_BANCARIA"},    {"dbeDigitoConta", "DIGITO_CONTA_BANCARIA"},
        {"dbeVinculo", "CODIGO_VINCULO_EMPREGATICIO"}, {"dbeJornada", "ID_JORNADA_TRABALHO"},
        {"dbeCategoria", "ID_CATEGORIA_TRABALHADOR"}, {"dbePlanoSaude", "ID_PLANO_SAUDE"}};
    for (auto [nome, campo] : edits) {
        // Widgets are looked up by object name and the result is used without a test, so each name
        // in the table must exist in the form with this widget class. A rename in the form has to
        // be repeated here.
        auto* e = findChild<ui::TDBEdit*>(QString::fromLatin1(nome));
        e->setDataSource(dsFuncionario);
        e->setDataField(campo);
    }
    const std::pair<const char*, const char*> textos[] = {
        {"dbtDescricaoTipoFolha", "DESCRICAO_TIPO_FOLHA"}, {"dbtNomeSindicato", "NOME_SINDICATO"},
        {"dbtDescricaoTipoFuncionario", "DESCRICAO_TIPO_FUNCIONARIO"}, {"dbtDescricaoCargo", "DESCRICAO_CARGO"},
        {"dbtNumeroCBO", "NUMERO_CBO"},                   {"dbtDescricaoFuncaoFolha", "DESCRICAO_FUNCAO"},
        {"dbtDescricaoHorarioTrabalho", "DESCRICAO_HORARIO_TRABALHO"},
        {"dbtDescricaoTipoPagamento", "DESCRICAO_TIPO_PAGAMENTO"}, {"dbtNomeBanco", "NOME_BANCO"},
        {"dbtDescricaoVinculo", "DESCRICAO_VINCULO_EMPREGATICIO"}, {"dbtDescricaoJornada", "DESCRICAO_JORNADA_TRABALHO"},
        {"dbtDescricaoCategoria", "DESCRICAO_CATEGORIA"}, {"dbtDescricaoPlanoSaude", "DESCRICAO_PLANO_SAUDE"},
        {"dbtSalario", "SALARIO"}};
    for (auto [nome, campo] : textos) {
        // Texts such as DESCRICAO_CARGO and NUMERO_CBO are written by the exit rules in
        // CriaCodigosFolha, so they change when the matching code is left.
        auto* t = findChild<ui::TDBText*>(QString::fromLatin1(nome));
        t->setDataSource(dsFuncionario);
        t->setDataField(campo);
    }
    auto* estagiario = findChild<ui::TDBCheckBox*>(QStringLiteral("dbchkEstagiario"));
    estagiario->ValueChecked = "1";
    estagiario->ValueUnchecked = "0";
    estagiario->setDataSource(dsFuncionario);
    estagiario->setDataField("ESTAGIARIO");
    auto* tipoConta = findChild<ui::TDBRadioGroup*>(QStringLiteral("dbrgTipoConta"));
    tipoConta->setItems({QStringLiteral("Conta Corrente"), QStringLiteral("Conta Poupança"), QStringLiteral("Conta Salário")});
    // The letters run parallel to the items, so "Conta Poupança" stores P. S is the value
    // NovoFuncionario gives a new record.
    tipoConta->setValues({"C", "P", "S"});
    tipoConta->setColumns(3);
    tipoConta->setDataSource(dsFuncionario);
    tipoConta->setDataField("TIPO_CONTA");
    fw::RotulosSeguemCampos(TabSheet8);
    dbchkInsalubridade->OnClick = [this] { MostraInsalubridade(); };
    dbdAdmissao->OnExit = [this] {
        // A missing admission date is read as 0, so it can be compared with oldDataAdmissao and
        // then ruled out by the test for zero.
        const double admissao = qryFuncionario.FieldByName("DATA_ADMISSAO").IsNull() ? 0 : qryFuncionario.FieldByName("DATA_ADMISSAO").AsFloat();
        // The exam date is taken from the admission date only when the admission has changed and
        // no exam date exists; one already entered is kept.
        if (editando(qryFuncionario) && admissao != oldDataAdmissao && admissao != 0 &&
            qryFuncionario.FieldByName("DATA_ULTIMO_EXAME").IsNull())
            qryFuncionario.FieldByName("DATA_ULTIMO_EXAME").AsVariant(qryFuncionario.FieldByName("DATA_ADMISSAO").AsVariant());
        // CalculaPeriodoExperiencia would itself open the record for editing, so the state is
        // checked first; otherwise tabbing through a shown record would start an edit.
        if (editando(qryFuncionario)) CalculaPeriodoExperiencia();
    };
    dbcbDiasPrimeiroPeriodo->OnExit = [this] {
        // The stored extension takes part in the new result: after 30 and 60 days, typing 45 here
        // cuts the extension to 45, while going from 45 back to 30 leaves it at 45.
        if (editando(qryFuncionario)) CalculaPeriodoExperiencia();
    };
    dbeDiasProrrogacao->OnExit = [this] {
        // Emptying this field brings back what is left of the 90 days; typing 0 removes the
        // extension together with its dates.
        if (editando(qryFuncionario)) CalculaPeriodoExperiencia();
    };
}

// Reads the admission date and both day counts from the record and writes the four dates and the
// extension days from one calculation, so they agree with each other.
void TF_Entidade2_Funcionario::CalculaPeriodoExperiencia() {
    db::Query& q = qryFuncionario;
    // Without the first period's days there is no period to compute (it would end before it starts).
    if (q.FieldByName("DATA_ADMISSAO").IsNull() || q.FieldByName("DIAS_PRIMEIRO_PERIODO").IsNull()) return;
    // The fields below can be written only in an edit state, and PageControl3Change can come here
    // with a record that is just being shown.
    if (!editando(q)) q.Edit();
    db::Field& prorrogacao = q.FieldByName("DIAS_PRORROGACAO");
    // A null extension and a zero one mean different things to CalculaExperiencia, so null is
    // passed as an empty optional and not as 0.
    const staff::PeriodoExperiencia p = staff::CalculaExperiencia(
        q.FieldByName("DATA_ADMISSAO").AsFloat(), q.FieldByName("DIAS_PRIMEIRO_PERIODO").AsInteger(),
        prorrogacao.IsNull() ? std::nullopt : std::optional<int>(prorrogacao.AsInteger()));
    q.FieldByName("DATA_INICIO_EXPERIENCIA").AsDateTime(db::DateTime{p.inicio});
    q.FieldByName("DATA_FINAL_EXPERIENCIA").AsDateTime(db::DateTime{p.fim});
    // The number written can differ from the typed one because of the cap: 60 typed beside 45
    // first days is stored as 45. From now on the field is not null, so the next calculation
    // starts from this number.
    prorrogacao.AsInteger(p.diasProrrogacao);
    // Without an extension both dates are cleared; otherwise those of an earlier calculation would
    // remain beside zero days.
    for (auto [campo, data] : {std::pair{"DATA_INICIO_PRORROGACAO", p.inicioProrrogacao}, std::pair{"DATA_FINAL_PRORROGACAO", p.fimProrrogacao}}) {
        if (data)
            q.FieldByName(campo).AsDateTime(db::DateTime{*data});
        else
            q.FieldByName(campo).Clear();
    }
}

// Runs on a click and when the calculation sub-page becomes active, so the percentage and its
// label follow the box in both cases. Only their visibility changes; the stored percentage is left
// alone.
void TF_Entidade2_Funcionario::MostraInsalubridade() {
    // The box shows the record's value and follows a click before the record does.
    const bool possui = dbchkInsalubridade->isChecked();
    dbePercentualInsalubridade->setVisible(possui);
    lblPercentual->setVisible(possui);
}

// Sets the locks and derived values of the sub-page that has just become active, so a sub-page is
// prepared when it is opened and not when the record is loaded.
void TF_Entidade2_Funcionario::PageControl3Change() {
    ui::TTabSheet* p = PageControl3->ActivePage();
    // One flag for the three payroll sub-pages below: unless all four conditions hold, no field is
    // unlocked and no calculation or edit is started by them.
    const bool editavel = qryFuncionario.Active() && EntidadeAtiva() && !Demitido() && !retornando_;
    if (p == TabSheet8) {
        // A personalised FPAS only where the company's payroll parameter allows it.
        const bool personaliza = qryParametroFolha.Active() && !qryParametroFolha.Eof() &&
                                 qryParametroFolha.Fields(0).AsFloat() != 0;
        // setLocked receives the opposite of the permission: the company's parameter and an
        // editable record are both needed to open the field. A missing parameter row counts as no
        // permission.
        ui::setLocked(dbeFPAS, !(personaliza && editavel));
    } else if (p == TabSheet2) {
        // Opening this sub-page can put the record into edit state, since the calculation writes
        // fields. With no admission date or no first period it returns before that.
        if (editavel) CalculaPeriodoExperiencia();
        // Null and 0 both count as no salary yet, so in those two cases the field can still be
        // filled in.
        const db::Field& salario = qryFuncionario.FieldByName("SALARIO_CONTRATUAL");
        // A contractual salary once stored is no longer changed here.
        ui::setLocked(dbeSalarioContratual, !(editavel && (salario.IsNull() || salario.AsFloat() == 0)));
    } else if (p == TabSheet6) {
        // The state is tested first so that a record being inserted stays in insert state instead
        // of getting an Edit call.
        if (editavel && !editando(qryFuncionario)) qryFuncionario.Edit();
        MostraInsalubridade();
    } else if (p == tsArquivosDigitais) {
        TabSheetArquivosDigitaisShow();
    }
}

namespace {

// Wraps a search so that it runs only when it is asked for. The SQL is moved into the returned
// function, which owns it from then on. resultado is the column to return, counted from 1; palavra
// goes with statements that contain :wordsearch and is false for the FPAS search, which has none.
std::function<db::Value()> pesquisa(std::string sql, int resultado, bool palavra = true) {
    return [sql = std::move(sql), resultado, palavra] { return entidade::PesquisaGlobal(sql, resultado, palavra); };
}

// A member that looks an empty code up as 0 (which clears its description).
std::function<void()> sempre(db::Query& q, const char* descricao, const char* tabela, const char* coluna, const char* chave,
                             const char* campo) {
    // The dataset is held by reference and the names as bare pointers, so the dataset must outlive
    // the returned function and the names must be string literals or live as long.
    return [&q, descricao, tabela, coluna, chave, campo] {
        const db::Field& f = q.FieldByName(campo);
        q.FieldByName(descricao).AsVariant(U_MERIX::BuscaCampo(tabela, coluna, chave, "", f.IsNull() ? db::Value(0.0) : f.AsVariant()));
    };
}

}  // namespace

// The code fields of the general page.
void TF_Entidade2_Funcionario::CriaCodigos() {
    // codigos_ owns the code fields, so they last until it drops them. An entry either names a
    // description, table, column and key, or brings its own saida function.
    auto add = [this](fw::CampoCodigo::Config c) { codigos_.push_back(std::make_unique<fw::CampoCodigo>(std::move(c))); };
    // dbeEmpresaExit does more than fetch the company's name: it can also renew the FPAS and the
    // registration number.
    add({.edit = dbeEmpresa, .botao = btnEmpresa, .saida = [this] { dbeEmpresaExit(); },
         .pesquisa = [this] {
             const db::Value v = entidade::PesquisaGlobal(
                 "SELECT /*PRG #4375*/ Razao_Social \"Razão Social\", Codigo_Empresa \"Código\" FROM MERIX_FIS.Empresa", 2, false);
             // Written only while the field can take the focus: a stored employment keeps its company.
             return dbeEmpresa->isEnabled() ? v : db::Value();
         }});
    // The employee code is read when the search starts, so the list leaves out the cost objects
    // already linked to the record shown at that moment.
    add({.edit = dbeObjCusto, .botao = btnObjCusto, .saida = [this] { dbeObjCustoExit(); },
         .pesquisa = [this] {
             return entidade::PesquisaGlobal(
                 "SELECT /*PRG #4375*/ O.Descricao \"Descrição\", O.Codigo_Objeto_Custo \"Código\" FROM MERIX_GER.Objeto_Custo O "
                 "WHERE O.ativo = 1 AND NOT EXISTS (SELECT 1 FROM MERIX_GER.OBJETO_CUSTO_FUNCIONARIO L WHERE "
                 "L.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO AND L.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO) "
                 "AND O.Descricao LIKE :WordSearch",
                 2, true, {{"CODIGO_FUNCIONARIO", qryFuncionario.FieldByName("CODIGO_FUNCIONARIO").AsVariant()}});
         }});
    // The search returns its second column, the account number, and not the internal code in the
    // fourth. The save rule "conta contábil" later turns that number into CONTA_CONTABIL.
    add({.edit = dbeConta, .botao = btnConta,
         .saida = [this] {
             // An empty account is looked up as 0 and the result is written in any case, so the
             // description is renewed even when the number has been removed.
             const db::Field& f = qryFuncionario.FieldByName("NUMERO_CONTA");
             qryFuncionario.FieldByName("DESCRICAO_CONTA")
                 .AsVariant(U_MERIX::BuscaCampo("merix_fis.conta_contabil", "descricao", "conta", "",
                                                f.IsNull() ? db::Value(0.0) : f.AsVariant()));
         },
         .pesquisa = [this] {
             // Offers active accounts without children, of the employee's company or of a company
             // that has it as a branch. A typed number does not pass through this list, so the
             // save rule tests the same conditions again.
             return entidade::PesquisaGlobal(
                 "SELECT /*PRG #4375*/ cc.DESCRICAO \"Descrição\", cc.CONTA \"Conta\", cc.CLASSIFICACAO \"Classificação\", "
                 "cc.CODIGO_CONTA_CONTABIL \"Código\" FROM MERIX_FIS.CONTA_CONTABIL cc WHERE cc.DESCRICAO LIKE :wordsearch "
                 "AND merix_fis.pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0 AND cc.ATIVA = 1 "
                 "AND (cc.CODIGO_EMPRESA = :E OR cc.CODIGO_EMPRESA IN (SELECT L.CODIGO_EMPRESA FROM MERIX_FIS.FILIAL L "
                 "WHERE L.CODIGO_EMPRESA_FILIAL = :E))",
                 2, true, {{"E", qryFuncionario.FieldByName("CODIGO_EMPRESA").AsVariant()}});
         }});
    add({.edit = dbeFuncao, .botao = btnFuncao, .descricao = "DESCRICAO_FUNCAO", .tabela = "MERIX_RH.FUNCAO",
         .coluna = "DESCRICAO", .chave = "CODIGO_FUNCAO",
         .pesquisa = pesquisa("SELECT FU.DESCRICAO \"Descrição\", FU.CODIGO_FUNCAO \"Código\" FROM MERIX_RH.FUNCAO FU "
                              "WHERE FU.DESCRICAO LIKE :wordsearch",
                              2)});
    // The user name is chosen among the system's database users; the choice is written as text and
    // the field's own check runs when the field is left, not on the choice.
    btnUserName->OnClick = [this] {
        dbeUserName->setFocus(Qt::OtherFocusReason);
        const db::Value v = entidade::PesquisaGlobal(
            "SELECT /*PRG #4375*/ U.NAME \"USERNAME\", U.USER# \"USER_ID\" FROM SYS.USER$ U WHERE U.NAME <> 'MERIX' "
            "AND EXISTS (SELECT 1 FROM SYS.SYSAUTH$ A, SYS.USER$ R WHERE A.GRANTEE# = U.USER# AND A.PRIVILEGE# = R.USER# "
            "AND R.NAME = 'MERIX_USER') AND U.NAME LIKE :wordsearch",
            1, true);
        // No choice or an empty one ends here, ahead of Edit, so a cancelled search does not start
        // an edit.
        if (v.isNull() || v.asString().empty()) return;
        if (!editando(qryFuncionario)) qryFuncionario.Edit();
        qryFuncionario.FieldByName("USERNAME").AsString(v.asString());
    };
    ui::setSearchButton(dbeUserName, btnUserName);
}

// The code fields of the documents page.
void TF_Entidade2_Funcionario::CriaCodigosDocumentos() {
    // Buttons are searched for by name inside the documents page only, so the names need to be
    // unique just within it.
    auto botao = [this](const char* nome) { return tsDocumentos->findChild<ui::TSpeedButton*>(QString::fromLatin1(nome)); };
    auto add = [this](fw::CampoCodigo::Config c) { codigos_.push_back(std::make_unique<fw::CampoCodigo>(std::move(c))); };
    // The state code stands for itself and has no description to fetch, hence the empty exit
    // function. The search shows the name first and returns uf, the second column.
    add({.edit = dbeUFEmissaoRG, .botao = botao("btnUFEmissaoRG"), .saida = [] {},
         .pesquisa = pesquisa("SELECT /*PRG #4375*/ nome \"Nome\", uf \"U.F.\" FROM MERIX_MAT.ESTADO WHERE nome LIKE :wordsearch", 2)});
    // Here the id is the first column, so the result is 1. Leaving the field empty still runs the
    // look-up and so rewrites the insurer's name.
    add({.edit = dbeSeguradora, .botao = btnSeguradora,
         .saida = sempre(qryFuncionario, "NOME_SEGURADORA", "MERIX_FIS.SEGURADORA", "NOME", "ID_SEGURADORA", "ID_SEGURADORA"),
         .pesquisa = pesquisa("SELECT S.ID_SEGURADORA \"Código\", S.NOME \"Nome\" FROM MERIX_FIS.SEGURADORA S "
                              "WHERE S.NOME LIKE :wordsearch",
                              1)});
}

// The code fields of the payroll sub-pages.
void TF_Entidade2_Funcionario::CriaCodigosFolha() {
    auto botao = [this](const char* nome) { return tbsFolhaPagamento->findChild<ui::TSpeedButton*>(QString::fromLatin1(nome)); };
    auto add = [this](fw::CampoCodigo::Config c) { codigos_.push_back(std::make_unique<fw::CampoCodigo>(std::move(c))); };
    add({.edit = dbeGrauInstrucao, .botao = botao("btnGrauInstrucao"), .descricao = "DESCRICAO_GRAU_INSTRUCAO",
         .tabela = "MERIX_RH.GRAU_INSTRUCAO", .coluna = "DESCRICAO", .chave = "CODIGO_GRAU_INSTRUCAO",
         .pesquisa = pesquisa("SELECT /*PRG #4375*/ descricao \"Descrição\", codigo_grau_instrucao \"Código\" FROM "
                              "MERIX_rh.GRAU_INSTRUCAO WHERE descricao LIKE :wordsearch",
                              2)});
    // The statement has no :wordsearch, so the last argument is false. The code comes first, hence
    // 1.
    add({.edit = dbeFPAS, .botao = botao("btnFPAS"),
         .saida = sempre(qryFuncionario, "DESCRICAO_FPAS", "MERIX_RH.FPAS", "DESCRICAO", "CODIGO_FPAS", "CODIGO_FPAS"),
         .pesquisa = pesquisa("SELECT /*PRG #4375*/ codigo_fpas \"Código\", descricao \"Descrição\" FROM MERIX_rh.fpas", 1, false)});
    add({.edit = dbeOcorrenciaSefip, .botao = botao("btnOcorrenciaSefip"),
         .saida = [this] {
             const db::Field& f = qryFuncionario.FieldByName("CODIGO_OCORRENCIA_SEFIP");
             // An empty code ends here and leaves the description as it stands, whereas the FPAS
             // field above looks an empty code up as 0.
             if (f.IsNull()) return;
             qryFuncionario.FieldByName("DESCRICAO_OCORRENCIA_SEFIP")
                 .AsVariant(U_MERIX::BuscaCampo("MERIX_RH.OCORRENCIA_SEFIP", "DESCRICAO", "CODIGO_OCORRENCIA_SEFIP", "",
                                                db::Value(f.AsString())));
         },
         .pesquisa = pesquisa("SELECT /*PRG #4375*/ codigo_ocorrencia_sefip \"Código\", descricao \"Descrição\" FROM "
                              "MERIX_rh.ocorrencia_sefip WHERE descricao LIKE :wordsearch",
                              1)});
    // The identification page's look-ups: column, edit, button, description, table, its column, key, search.
    struct Membro {
        // Bare pointers are enough because the table below holds string literals, which last as
        // long as the program; the table itself may go out of scope when this method returns.
        const char* edit;
        const char* botao;
        const char* descricao;
        const char* tabela;
        const char* coluna;
        const char* chave;
        const char* pesquisa;
        // The column of the search that is written into the field, counted from 1.
        int resultado;
    };
    // dbeCategoria also shows codigo_categoria_trabalhador, so its id comes third and the result
    // is 3; with 2 the visible code would be stored in the id column. The other rows select a name
    // or description and then the key, hence 2.
    const Membro membros[] = {
        {"dbeTipoFolha", "btnTipoFolha", "DESCRICAO_TIPO_FOLHA", "MERIX_RH.TIPO_FOLHA", "DESCRICAO", "ID_TIPO_FOLHA",
         "SELECT /*PRG #4375*/ DESCRICAO \"Descrição\", ID_TIPO_FOLHA \"Código\" FROM MERIX_rh.tipo_folha WHERE DESCRICAO LIKE :wordsearch", 2},
        {"dbeSindicato", "btnSindicato", "NOME_SINDICATO", "MERIX_RH.SINDICATO", "NOME", "ID_SINDICATO",
         "SELECT /*PRG #4375*/ nome \"Nome\", id_sindicato \"Código\" FROM MERIX_rh.sindicato WHERE nome LIKE :wordsearch", 2},
        {"dbeTipoFuncionario", "btnTipoFuncionario", "DESCRICAO_TIPO_FUNCIONARIO", "MERIX_RH.TIPO_FUNCIONARIO", "DESCRICAO",
         "ID_TIPO_FUNCIONARIO",
         "SELECT /*PRG #4375*/ descricao \"Descrição\", id_tipo_funcionario \"Código\" FROM MERIX_rh.tipo_funcionario "
         "WHERE descricao LIKE :wordsearch", 2},
        {"dbeFuncaoFolha", "btnFuncaoFolha", "DESCRICAO_FUNCAO", "MERIX_RH.FUNCAO", "DESCRICAO", "CODIGO_FUNCAO",
         "SELECT /*PRG #4375*/ descricao \"Descrição\", codigo_funcao \"Código\" FROM MERIX_rh.funcao WHERE descricao LIKE :wordsearch", 2},
        {"dbeHorarioTrabalho", "btnHorarioTrabalho", "DESCRICAO_HORARIO_TRABALHO", "MERIX_RH.HORARIO_TRABALHO", "DESCRICAO",
         "ID_HORARIO_TRABALHO",
         "SELECT /*PRG #4375*/ DESCRICAO \"Descrição\", id_HORARIO_TRABALHO \"Código\" FROM MERIX_rh.HORARIO_TRABALHO "
         "WHERE DESCRICAO LIKE :wordsearch", 2},
        {"dbeTipoPagamento", "btnTipoPagamento", "DESCRICAO_TIPO_PAGAMENTO", "MERIX_RH.TIPO_PAGAMENTO", "DESCRICAO",
         "ID_TIPO_PAGAMENTO",
         "SELECT /*PRG #4375*/ descricao \"Descrição\", id_tipo_pagamento \"Código\" FROM MERIX_rh.tipo_pagamento "
         "WHERE descricao LIKE :wordsearch", 2},
        {"dbeBanco", "btnBanco", "NOME_BANCO", "MERIX_FIN.BANCO", "NOME", "CODIGO_BANCO",
         "SELECT /*PRG #4375*/ NOME \"Nome\", CODIGO_BANCO \"Código\" FROM MERIX_FIN.BANCO WHERE NOME LIKE :wordsearch", 2},
        {"dbeVinculo", "btnVinculo", "DESCRICAO_VINCULO_EMPREGATICIO", "MERIX_RH.VINCULO_EMPREGATICIO", "DESCRICAO",
         "CODIGO_VINCULO_EMPREGATICIO",
         "SELECT /*PRG #4375*/ descricao \"Nome\", codigo_vinculo_empregaticio \"Código\" FROM MERIX_rh.VINCULO_EMPREGATICIO "
         "WHERE descricao LIKE :wordsearch", 2},
        {"dbeJornada", "btnJornada", "DESCRICAO_JORNADA_TRABALHO", "MERIX_RH.JORNADA_TRABALHO", "DESCRICAO", "ID_JORNADA_TRABALHO",
         "SELECT /*PRG #4375*/ DESCRICAO \"Descrição\", id_jornada_trabalho \"Código\" FROM MERIX_rh.JORNADA_TRABALHO "
         "WHERE DESCRICAO LIKE :wordsearch", 2},
        {"dbeCategoria", "btnCategoria", "DESCRICAO_CATEGORIA", "MERIX_RH.CATEGORIA_TRABALHADOR", "DESCRICAO",
         "ID_CATEGORIA_TRABALHADOR",
         "SELECT /*PRG #4375*/ descricao \"Descrição\", codigo_categoria_trabalhador \"Código\", id_categoria_trabalhador "
         "\"Chave\" FROM MERIX_rh.categoria_trabalhador WHERE descricao LIKE :wordsearch", 3},
        {"dbePlanoSaude", "btnPlanoSaude", "DESCRICAO_PLANO_SAUDE", "MERIX_RH.PLANO_SAUDE", "DESCRICAO", "ID_PLANO_SAUDE",
         "SELECT /*PRG #4375*/ DESCRICAO \"Descrição\", id_PLANO_SAUDE \"Código\" FROM MERIX_rh.PLANO_SAUDE "
         "WHERE DESCRICAO LIKE :wordsearch", 2},
    };
    // These entries have no saida function: the description, table, column and key names say what
    // to look up. pesquisa() makes its own copy of the SQL text.
    for (const Membro& m : membros)
        add({.edit = tbsFolhaPagamento->findChild<ui::TDBEdit*>(QString::fromLatin1(m.edit)), .botao = botao(m.botao), .descricao = m.descricao,
             .tabela = m.tabela, .coluna = m.coluna, .chave = m.chave, .pesquisa = pesquisa(m.pesquisa, m.resultado)});
    // The cargo brings its CBO number with its description.
    add({.edit = tbsFolhaPagamento->findChild<ui::TDBEdit*>(QStringLiteral("dbeCargo")), .botao = botao("btnCargo"),
         .saida = [this] {
             // One id feeds two columns, while a row of the table above names only one, so both
             // look-ups are written out. An empty id returns early and leaves both texts as they
             // are.
             const db::Field& f = qryFuncionario.FieldByName("ID_CARGO");
             if (f.IsNull()) return;
             qryFuncionario.FieldByName("DESCRICAO_CARGO").AsVariant(U_MERIX::BuscaCampo("MERIX_RH.CARGO", "DESCRICAO", "ID_CARGO", "", f.AsVariant()));
             qryFuncionario.FieldByName("NUMERO_CBO").AsVariant(U_MERIX::BuscaCampo("MERIX_RH.CARGO", "NUMERO_CBO", "ID_CARGO", "", f.AsVariant()));
         },
         .pesquisa = pesquisa("SELECT /*PRG #4375*/ descricao \"Descrição\", id_cargo \"Código\" FROM MERIX_rh.cargo "
                              "WHERE descricao LIKE :wordsearch",
                              2)});
    // The CAGED is chosen by its code and stored by its id.
    add({.edit = dbeCagedAdmissao, .botao = botao("btnCagedAdmissao"),
         .saida = [this] {
             // The look-up goes by ID_CAGED because the field holds the id by then, not the code
             // the clerk picked.
             const db::Field& f = qryFuncionario.FieldByName("ID_CAGED_ADMISSAO");
             if (f.IsNull()) return;
             qryFuncionario.FieldByName("DESCRICAO_CAGEDA").AsVariant(U_MERIX::BuscaCampo("MERIX_RH.CAGED", "DESCRICAO", "ID_CAGED", "", f.AsVariant()));
         },
         .pesquisa = pesquisa("SELECT /*PRG #4375*/ codigo_caged \"Código\", descricao \"Descrição\" FROM MERIX_rh.caged "
                              "WHERE descricao LIKE :wordsearch",
                              1),
         .converte = [](const db::Value& codigo) {
             // Turns the chosen CODIGO_CAGED into its ID_CAGED. Without this step the visible code
             // would land in ID_CAGED_ADMISSAO, and the look-up by id would find another row or
             // none.
             return U_MERIX::BuscaCampo("MERIX_RH.CAGED", "ID_CAGED", "CODIGO_CAGED", "", codigo);
         }});
}
