// The outsourced-worker window over the demo's driver 1013 (record 201, a fleet owner): what it
// shows, a new record's code and values, the save rules, the one transaction of the save against
// a second workstation, the lowest free numeric reference, references, pictures, photo and
// signature files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QLabel>
#include <QMouseEvent>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "framework/U_MERIX_Exportacao.h"
#include "framework/PaginasSobDemanda.h"
#include "framework/tests/ModalHelpers.h"
#include "ledgerpatch/entities/tests/EntidadesFixture.h"
#include "ledgerpatch/staff/Direitos.h"
#include "ledgerpatch/staff/U_Entidade2_Funcionario_Empresa.h"
#include "ledgerpatch/staff/U_Entidade2_Funcionario_Referencias.h"
#include "ledgerpatch/staff/U_Entidade2_Terceiro.h"
#include "platform/db/OraError.h"
#include "platform/db/Params.h"
#include "platform/ui/Dispatch.h"

namespace {

using D = TF_Entidade2_Detalhe;

// Fixture that ties the detail window's outsourced-worker kind to F_Entidade2_Terceiro for the
// length of one test. The pairing is made after the base set-up and undone before the base
// tear-down, so it does not reach the tests of other windows.
class Terceiro : public EntidadesBase {
protected:
    void SetUp() override {
        EntidadesBase::SetUp();
        D::RegistraJanelaTipo(D::Terceiro, F_Entidade2_Terceiro);
    }
    void TearDown() override {
        // Registering an empty value clears the pairing made in SetUp.
        D::RegistraJanelaTipo(D::Terceiro, {});
        EntidadesBase::TearDown();
    }
};

// The window over the detail window's entity, shown without a modal loop, every list page made
// after the show (as a clerk's visits would) unless a test looks at the pages made on demand.
struct Janela {
    // The member detalhe is declared before w, so the detail window exists before the worker
    // window is made and is destroyed only after the destructor body has freed w.
    explicit Janela(double entidade, bool todasAsPaginas = true) : detalhe(entidade, false) {
        F_Entidade2_Terceiro = new TF_Entidade2_Terceiro();
        w = F_Entidade2_Terceiro;
        w->Show();
        // Lets the events queued by the show run, so a test sees the window as it settles and not
        // halfway.
        QApplication::processEvents();
        // With todasAsPaginas false the pages stay unbuilt until one is shown or a control on it
        // is asked for; the tests of pages made on demand depend on that.
        if (todasAsPaginas) fw::ConstroiPaginas(w);
    }
    // Drops whatever the test left unsaved before the window is freed. Cancel ends a row still in
    // edit or insert, then CancelUpdates discards changes already posted to the cache. The states
    // are tested first because the show may leave the record in edit while a list query may not be
    // open at all.
    ~Janela() {
        for (db::Query* q : {&w->qryFuncionario, &w->qryReferencias, &w->Q_Arquivo}) {
            if (q->Active() && (q->State() == db::dsEdit || q->State() == db::dsInsert)) q->Cancel();
            if (q->Active()) q->CancelUpdates();
        }
        w->Free();
    }
    // A copy would free the same window a second time in its destructor.
    Janela(const Janela&) = delete;
    Janela& operator=(const Janela&) = delete;
    db::Field& f(const char* c) { return w->qryFuncionario.FieldByName(c); }
    // Calls Edit only from browse. The show may already have put the record into edit by filling
    // in the FPAS, and a record being inserted must stay in insert.
    void edita() {
        if (w->qryFuncionario.State() == db::dsBrowse) w->qryFuncionario.Edit();
    }
    // Runs the save through ui::dispatch, as a click would, so a refused save comes back as false
    // with its text in the message log instead of an exception that ends the test.
    bool grava() {
        return ui::dispatch([this] { w->GravaTerceiro(); }, w);
    }
    Detalhe detalhe;
    TF_Entidade2_Terceiro* w;
};

// A small picture file of `formato` in `pasta` under `nome`.
std::string imagem(const QTemporaryDir& pasta, const QString& nome, const char* formato) {
    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    const QString caminho = QDir(pasta.path()).filePath(nome);
    img.save(caminho, formato);
    return caminho.toStdString();
}

TEST_F(Terceiro, OpensOnTheWorkersRecordWithItsPagesListsAndControls) {
    Janela j(1013);
    // The caption carries the staff record's code, 201, and not the entity id 1013 the window was
    // opened with.
    EXPECT_EQ(j.w->Caption().toStdString(), "Terceiro: 201 - ANDRE LUIZ MOTORISTA");
    // The show fills the company's FPAS into a record without one, which puts it into edit; "&Grava"
    // waits for a change of the clerk's.
    EXPECT_EQ(j.w->qryFuncionario.State(), db::dsEdit);
    EXPECT_EQ(j.f("CODIGO_FPAS").AsInteger(), 507);
    EXPECT_FALSE(j.w->B_Grava->isEnabled());
    EXPECT_FALSE(j.w->B_Novo->isVisible());
    EXPECT_FALSE(j.w->dbeEmpresa->isEnabled());  // a stored record keeps its company
    EXPECT_EQ(j.w->findChild<ui::TDBText*>("dbtRazaoSocialEmpresa")->text().isEmpty(), false);
    EXPECT_EQ(j.w->findChild<ui::TDBText*>("dbtDescricaoFuncao")->text().toStdString(), "MOTORISTA");
    EXPECT_EQ(j.w->dbtSituacaoAtual->text().toStdString(), "Desbloqueado");
    // The block history newest first, its state read from its letter.
    ASSERT_EQ(j.w->Q_Historico.RecordCount(), 2);
    // Two rows are stored: the worker was blocked and later unblocked. The newest row therefore
    // agrees with the current state label checked above.
    j.w->Q_Historico.First();
    EXPECT_EQ(j.w->Q_Historico.FieldByName("DESCRICAO_SITUACAO").AsString(), "Desbloqueado");
    j.w->Q_Historico.Next();
    EXPECT_EQ(j.w->Q_Historico.FieldByName("DESCRICAO_SITUACAO").AsString(), "Bloqueado");
    EXPECT_EQ(j.w->qryReferencias.RecordCount(), 1);
    EXPECT_EQ(j.w->qryReferencias.FieldByName("DESCRICAO_REFERENCIA").AsString(), "Pessoal");
    EXPECT_TRUE(j.w->dblcTipoDeficiencia->isHidden());  // "Possui Deficiência" is clear
    // Object name and title by tab position. The numbers in the names do not follow the order of
    // the tabs, so the position is what counts.
    const std::pair<const char*, const char*> paginas[] = {
        {"TabSheet4", "Dados Pessoais"}, {"TabSheet3", "Documentos"}, {"TabSheet8", "Identificação"},
        {"TabSheet5", "Dependentes"},    {"TabSheet10", "Fotos"},     {"tbReferencias", "Referências"},
        {"tabBloqueio", "Histórico Bloqueio"}};
    // The bound 7 is the length of the table above; a page added to the table needs it raised too.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(j.w->PageControl3->widget(i)->objectName().toStdString(), paginas[i].first);
        EXPECT_EQ(j.w->PageControl3->tabText(i).toStdString(), paginas[i].second);
    }
    // Controls of the pages made on demand can be found here only because Janela built those pages
    // after the show.
    for (const char* nome :
         {"dbeEmpresa", "sbPesquisaEmpresa", "dbeFuncao", "dbeReferencia", "SpeedButton2", "dbrgSituacao", "imgAssinatura",
          "dbeLocalNascimento", "dbeUFNascimento", "dbrgSexo", "dbeNacionalidade", "dbeNacionalidadeMae",
          "dbeNacionalidadePai", "dbchkCasadoBrasileiro", "dbeNaturalizado", "dbdDataChegada", "dbeEstadoCivil",
          "dbeNomeConjuge", "dbeNomeMae", "dbeNomePai", "dbeCorRaca", "dbchkDeficienteFisico", "dblcTipoDeficiencia",
          "dbcbGrupoSanguineo", "imgFoto", "dbtRG", "dbeOrgaoEmissorRG", "dbdEmissaoRG", "dbeUFEmissaoRG",
          "dbeNumeroCarteira", "dbeSerieCarteira", "dbdEmissaoCarteira", "dbeUFEmissaoCarteira", "dbeTituloEleitor",
          "dbeZonaTitulo", "dbeSecaoTitulo", "dbePisPasep", "dbeReservista", "dbeCategoriaReservista", "dbeCNH",
          "dbdValidadeCNH", "dbeBancoFGTS", "dbeAgenciaFGTS", "dbeDigitoAgenciaFGTS", "dbeContaFGTS", "dbeDigitoContaFGTS",
          "dbeSeguradora", "dbeCodigoSeguro", "dbdVigenciaSeguro", "dbeGrauInstrucao", "dbeTipoPagamento", "dbeBanco",
          "dbeAgencia", "dbeDigitoAgencia", "dbeContaBancaria", "dbeDigitoConta", "dbrgTipoConta", "dbeVinculo",
          "dbeCategoria", "grdFuncDependente", "SpeedButton21", "SpeedButton23", "SpeedButton22", "grdArquivo",
          "sbAdicionaArquivo", "sbExcluiArquivo", "grdReferencias", "sbAdicionaReferencia", "sbModificaReferencia",
          "sbExcluiReferencia", "grdHistorico", "dbtSituacaoAtual"})
        EXPECT_NE(j.w->findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
    // Values are the letters written to the record, not the captions. A new record starts with 'A'
    // here and with 'S' in the account type below.
    EXPECT_EQ(j.w->dbrgSituacao->Values(), (QStringList{"A", "D"}));
    EXPECT_EQ(j.w->dbrgTipoConta->Values(), (QStringList{"C", "P", "S"}));
    EXPECT_EQ(j.w->dbcbGrupoSanguineo->count(), 13);
    // Typed letters become capitals where the record keeps them so; text longer than its column stops in the edit.
    j.w->dbeNomeMae->clear();
    // Sent as key events because the conversion to capitals is checked while typing. The edit is
    // cleared first so that the stored name does not run into the new one.
    QTest::keyClicks(j.w->dbeNomeMae, QStringLiteral("maria luiza"));
    EXPECT_EQ(j.w->dbeNomeMae->text().toStdString(), "MARIA LUIZA");
    EXPECT_EQ(j.w->dbeReferencia->maxLength(), 6);
}

TEST_F(Terceiro, WritesTheOutsourcedWorkersColumnsAndItsRights) {
    Janela j(1013);
    const std::string insert = j.w->usqlFuncionario.InsertSQL.Text();
    const std::string update = j.w->usqlFuncionario.ModifySQL.Text();
    // Cuts the column list out of the insert, from after the first "(" to before the first ")".
    // For "(A, B)" the brackets are at 0 and 5, so substr(1, 4) gives "A, B".
    const std::string colunas = insert.substr(insert.find('(') + 1, insert.find(')') - insert.find('(') - 1);
    // A list of n columns holds n - 1 commas, hence the added one.
    EXPECT_EQ(std::count(colunas.begin(), colunas.end(), ',') + 1, 194);
    // The rights table and the insert must agree in both directions: a right with a novoTerceiro
    // value is in the column list, and one whose novoTerceiro is null is not.
    for (const staff::Direito& d : staff::Direitos()) {
        SCOPED_TRACE(d.coluna);
        // Looks for the whole column name. The space before it keeps it from matching the tail of
        // a longer name, and the comma after it from matching the start of one. The last column
        // has no comma, so it is matched by position: in a list of 20 characters ending in " ABC"
        // the match starts at 20 - 3 - 1 = 16.
        EXPECT_EQ(colunas.find(std::string(" ") + d.coluna + ",") != std::string::npos ||
                      colunas.find(std::string(" ") + d.coluna) == colunas.size() - std::string(d.coluna).size() - 1,
                  d.novoTerceiro != nullptr);
    }
    // Payroll, user and rights beyond the outsourced worker's are neither written nor changed.
    for (const char* c : {"USERNAME", "CODIGO_RE", "SALARIO", "DATA_ADMISSAO", "DATA_DEMISSAO", "CONTA_CONTABIL"}) {
        // The insert is searched for the name in the column list and the update for its
        // assignment, since the two statements name a column differently.
        EXPECT_EQ(insert.find(std::string(" ") + c + ","), std::string::npos) << c;
        EXPECT_EQ(update.find(std::string(c) + " = :"), std::string::npos) << c;
    }
    // The cause of dismissal is written although the dismissal date above is not.
    EXPECT_NE(update.find("ID_CAUSA_DEMISSAO = :ID_CAUSA_DEMISSAO"), std::string::npos);
    EXPECT_EQ(update.find("PERMITE_REABRIR_REQ_PRODUTO = "), std::string::npos);  // insert-only
    // A null is stored as 'N', the same value a new record starts with.
    EXPECT_NE(update.find("LIBERACAO_MODO = NVL(:LIBERACAO_MODO, 'N')"), std::string::npos);
}

TEST_F(Terceiro, AFirstRecordTakesTheEntitysIdAndIsSavedWithItsKindRow) {
    // Entity 1006 has no staff record: its first one reuses the entity id as its code.
    Janela j(1006);
    // The window opens without a record; it is Append, and not the opening, that assigns the code
    // and the starting values checked below.
    ASSERT_TRUE(j.w->qryFuncionario.IsEmpty());
    j.w->qryFuncionario.Append();
    EXPECT_EQ(j.f("CODIGO_FUNCIONARIO").AsInteger(), 1006);
    // The caption already shows the new code, before anything is saved.
    EXPECT_EQ(j.w->Caption().toStdString(), "Terceiro: 1006 - MARIA APARECIDA SOUZA");
    EXPECT_EQ(j.f("TIPO").AsString(), "TR");
    EXPECT_EQ(j.f("SITUACAO").AsString(), "A");
    EXPECT_EQ(j.f("TIPO_CONTA").AsString(), "S");
    EXPECT_EQ(j.f("MODO_EMISSAO_DOCUMENTO_EDOC").AsString(), "I");
    EXPECT_EQ(j.f("MODO_ALTERACAO_COMISSAO").AsInteger(), 2);
    EXPECT_EQ(j.f("LIBERACAO_MODO").AsString(), "N");
    // Unlike a new employee's: these are 0 for an outsourced worker.
    for (const char* c : {"VISUALIZA_PEDIDOS_USUARIO", "CANCELAR_ORDEM_COMPRA_GADO", "CTE_PERMITIR_FATURAR",
                          "PERMITE_INCLUIR_AGENTE", "RECEBE_HORA_EXTRA", "CONTRIBUI_SINDICAL"})
        EXPECT_EQ(j.f(c).AsInteger(), 0) << c;
    for (const char* c : {"PERMITE_INF_QTDE_GANCHOS_ROMAN", "PERMITE_INF_QTDE_PALLET_ROMAN", "PERMITE_REABRIR_REQ_PRODUTO"})
        EXPECT_EQ(j.f(c).AsInteger(), 1) << c;
    // The company is set by hand; the values checked above came from the append alone.
    j.f("CODIGO_EMPRESA").AsInteger(1);
    ASSERT_TRUE(j.grava()) << ultimaMensagem();
    // A separate session sees only committed rows, so what it reads proves that the save committed
    // and did not merely write.
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    // First column of the first row as text. No row gives an empty string, so an absent record
    // fails the comparison instead of stopping the test on a read.
    auto visto = [&](const std::string& sql) {
        auto c = outra->execute(sql);
        return c->next() ? c->value(0).asString() : std::string();
    };
    EXPECT_EQ(visto("SELECT NOME || '/' || TIPO || '/' || PERMITE_REABRIR_REQ_PRODUTO FROM MERIX_RH.FUNCIONARIO "
                    "WHERE CODIGO_FUNCIONARIO = 1006"),
              "MARIA APARECIDA SOUZA/TR/1");
    // Exactly one row: the save added the outsourced-worker kind, code 10, to the entity and added
    // it once.
    EXPECT_EQ(visto("SELECT COUNT(*) FROM MERIX_VEN.RELACIONAMENTO_ENTIDADE R, MERIX_VEN.TIPO_ENTIDADE T WHERE "
                    "R.ID_ENTIDADE = 1006 AND T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE AND T.CODIGO_TIPO_ENTIDADE = 10"),
              "1");
    // Read again, the record is the window's: the kind row and TIPO 'TR' together.
    j.w->AbreQuery(1006, 0, 0);
    EXPECT_EQ(j.w->qryFuncionario.RecordCount(), 1);
}

TEST_F(Terceiro, APersonWhoIsAlreadyStaffGetsACodeFromTheSequence) {
    Janela j(1007);  // employee 200
    // Employee record 200 belongs to this person but is not an outsourced worker's, so the window
    // does not list it.
    ASSERT_TRUE(j.w->qryFuncionario.IsEmpty());
    j.w->qryFuncionario.Append();
    // The sequence's next number is not fixed by the test, so only the two wrong answers are
    // excluded: the entity id, and the code the employee record already has.
    EXPECT_NE(j.f("CODIGO_FUNCIONARIO").AsInteger(), 1007);
    EXPECT_NE(j.f("CODIGO_FUNCIONARIO").AsInteger(), 200);
}

TEST_F(Terceiro, ASecondWorkstationSavingThePersonsFirstRecordMeanwhileGivesThisOneAnotherCode) {
    // The code 1006 is handed out at Append, while the row is written only at the save. The test
    // puts the other workstation's insert between the two.
    Janela j(1006);
    j.w->qryFuncionario.Append();
    ASSERT_EQ(j.f("CODIGO_FUNCIONARIO").AsInteger(), 1006);
    j.f("CODIGO_EMPRESA").AsInteger(1);
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    // Takes code 1006 for the same person while this window still holds it in its unsaved record.
    outra->exec("INSERT INTO MERIX_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, CODIGO_EMPRESA, ID_ENTIDADE, NOME, SITUACAO, TIPO) "
                "VALUES (1006, 1, 1006, 'MARIA APARECIDA SOUZA', 'A', 'TR')");
    ASSERT_TRUE(j.grava()) << ultimaMensagem();
    // Both records stay: the save neither fails on the duplicate code nor replaces the other
    // workstation's row.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_RH.FUNCIONARIO WHERE ID_ENTIDADE = 1006"), "2");
    // The other session's row was inserted without a CNH, so NVL turns its null into 'outra'; a
    // row with a licence number would return that number.
    EXPECT_EQ(valor("SELECT NVL(CNH, 'outra') FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 1006"), "outra");
    // The window's own record took the new code, so the clerk goes on working with the row that
    // was really saved.
    EXPECT_NE(j.f("CODIGO_FUNCIONARIO").AsInteger(), 1006);
}

TEST_F(Terceiro, ASecondWorkstationsChangeIsReportedAndKept) {
    Janela j(1013);
    j.edita();
    // The window's change comes first and stays in its buffer. The other session's update then
    // alters the stored row behind it, so the save meets a row that no longer has the values it
    // was read with.
    j.f("CNH").AsString("11111111111");
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    outra->exec("UPDATE MERIX_RH.FUNCIONARIO SET CNH = '22222222222' WHERE CODIGO_FUNCIONARIO = 201");
    ui::Messages::clearLog();
    EXPECT_FALSE(j.grava());
    EXPECT_NE(ultimaMensagem().find(db::kRecordChangedText), std::string::npos) << ultimaMensagem();
    // The database keeps the other workstation's value, while the window stays in edit with the
    // clerk's own, so neither of the two is lost by the refusal.
    EXPECT_EQ(valor("SELECT CNH FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 201"), "22222222222");
    EXPECT_EQ(j.w->qryFuncionario.State(), db::dsEdit);
    EXPECT_EQ(j.f("CNH").AsString(), "11111111111");
}

TEST_F(Terceiro, SaveRulesStopWithTheirMessageAndWriteNothing) {
    // One save that must be refused. `prepara` breaks a single rule, through the database or
    // through the window; `mensagem` is searched for inside the text shown, so a part of it is
    // enough; `regra` only labels a failure.
    struct Caso {
        const char* regra;
        double entidade;  // 1013: its stored record in edit; another: a new record
        std::function<void(db::Connection&, Janela&)> prepara;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"empresa já cadastrada", 1007,
         [](db::Connection&, Janela& j) {
             // An entity other than 1013 starts its own record here, because the loop below calls
             // edita only for 1013.
             j.w->qryFuncionario.Append();
             j.f("CODIGO_EMPRESA").AsInteger(1);  // employee 200 works there
         },
         " já cadastrado para empresa 1"},
        {"referência numérica", 1013, [](db::Connection&, Janela& j) { j.f("REFERENCIA_NUMERICA").AsInteger(200); },
         "A Referência Numérica 200 ,  já está cadastrada para o funcionário: 200"},
        {"dados do motorista", 1013,
         [](db::Connection& t, Janela& j) {
             // The driver rule needs both settings: the configured driver function must be the
             // record's own function, 2, and the parameter must demand the data. The same pair is
             // set again in the address case because the loop resets the function after each case.
             t.exec("UPDATE MERIX.CONFIG_MERIX SET CODIGO_FUNCAO_MOTORISTA = 2");
             t.exec("UPDATE MERIX_VEN.PARAMETROS SET OBRIGATORIO_MOTORISTA_CTE = 1");
             j.f("CNH").Clear();
         },
         "É obrigatório informar CNH quando parâmetro Comercial obriga validar os dados do motorista!"},
        // The driver's address is asked before the licence: each of the two has its own row.
        {"dados do motorista", 1013,
         [](db::Connection& t, Janela& j) {
             t.exec("UPDATE MERIX.CONFIG_MERIX SET CODIGO_FUNCAO_MOTORISTA = 2");
             t.exec("UPDATE MERIX_VEN.PARAMETROS SET OBRIGATORIO_MOTORISTA_CTE = 1");
             // The licence is left filled in, so the message can only come from the address.
             j.f("ENDERECO").Clear();
         },
         "É obrigatório informar Endereço quando parâmetro Comercial obriga validar os dados do motorista!"},
        {"ocorrência SEFIP", 1013, [](db::Connection&, Janela& j) { j.f("CODIGO_OCORRENCIA_SEFIP").AsInteger(99); },
         "Ocorrência SEFIP 99 não cadastrada!"},
        {"tipo de deficiência", 1013, [](db::Connection&, Janela& j) { j.f("DEFICIENTE_FISICO").AsInteger(1); },
         "Informar o Tipo da Deficiência !"},
        // The same check on a record being inserted (a company where the entity has no record).
        {"tipo de deficiência", 1007,
         [](db::Connection&, Janela& j) {
             j.w->qryFuncionario.Append();
             // In company 1 this person is already registered, and that rule would answer in place
             // of the disability one.
             j.f("CODIGO_EMPRESA").AsInteger(2);
             j.f("DEFICIENTE_FISICO").AsInteger(1);
         },
         "Informar o Tipo da Deficiência !"},
        {"PIS", 1013, [](db::Connection&, Janela& j) { j.w->dbePisPasep->setText("12056412547"); }, "Número do PIS/PASEP Inválido!"},
        {"nome da mãe do proprietário", 1013, [](db::Connection&, Janela& j) { j.f("NOME_MAE").Clear(); },
         "É Necessário Informar o Nome da Mãe!"},
        {"seguradora", 1013, [](db::Connection&, Janela& j) { j.f("ID_SEGURADORA").AsInteger(987); },
         "ATENÇÃO! Seguradora não localizada. Por favor verifique."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.regra);
        // The window opens before `prepara` runs, so the settings changed there must be read at
        // the save, not at the show.
        Janela j(c.entidade);
        if (c.entidade == 1013) j.edita();
        c.prepara(*conn, j);
        // Snapshot of the table taken after `prepara`, because only what the save itself does to
        // it counts. The count shows an inserted row, the two maxima a change to fields that the
        // cases clear.
        const std::string antes = valor("SELECT COUNT(*) || '/' || MAX(CNH) || '/' || MAX(NOME_MAE) FROM MERIX_RH.FUNCIONARIO");
        ui::Messages::clearLog();
        EXPECT_FALSE(j.grava());
        EXPECT_NE(ultimaMensagem().find(c.mensagem), std::string::npos) << ultimaMensagem();
        // One message and no more: the first broken rule ends the save.
        EXPECT_EQ(ui::Messages::log().size(), 1u);
        // The record stays open with what was typed, so the clerk can correct it and save again.
        EXPECT_TRUE(j.w->qryFuncionario.State() == db::dsEdit || j.w->qryFuncionario.State() == db::dsInsert);
        EXPECT_EQ(valor("SELECT COUNT(*) || '/' || MAX(CNH) || '/' || MAX(NOME_MAE) FROM MERIX_RH.FUNCIONARIO"), antes);
        // Without a configured driver function the driver rule stays silent. The parameter set to
        // 1 by the driver cases remains, so without this reset that rule could still apply to the
        // cases after them.
        conn->exec("UPDATE MERIX.CONFIG_MERIX SET CODIGO_FUNCAO_MOTORISTA = NULL");
    }
}

// The documents page is made when first shown: a save with it never shown still checks its
// fields from the record, and a refusal brings the page up with the field.
TEST_F(Terceiro, DocumentFieldsAreCheckedWhenTheirPageWasNeverShown) {
    // Each row names a column, a value that its rule refuses and the edit that shows it. By the
    // standard PIS check the weights 3,2,9,8,7,6,5,4,3,2 over 1205641254 add up to 149; 149 mod 11
    // is 6 and 11 - 6 is 5, so a number ending in 7 is invalid.
    struct Caso {
        const char* regra;
        const char* coluna;
        const char* valor;
        const char* campo;
        const char* mensagem;
    } casos[] = {
        {"PIS", "NUMERO_PIS", "12056412547", "dbePisPasep", "Número do PIS/PASEP Inválido!"},
        {"seguradora", "ID_SEGURADORA", "987", "dbeSeguradora", "ATENÇÃO! Seguradora não localizada. Por favor verifique."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.regra);
        Janela j(1013, false);
        // Guards the premise: if the documents page were already built, the test would pass
        // without touching the case it is meant for.
        ASSERT_FALSE(j.w->Paginas->Construida(j.w->TabSheet3));
        j.edita();
        // Goes through the field because the page's edit does not exist yet.
        j.f(c.coluna).AsString(c.valor);
        ui::Messages::clearLog();
        EXPECT_FALSE(j.grava());
        EXPECT_NE(ultimaMensagem().find(c.mensagem), std::string::npos) << ultimaMensagem();
        // The refusal itself built the page and made it the active one.
        EXPECT_EQ(j.w->PageControl3->ActivePage(), j.w->TabSheet3);
        // Looked up only after the save, since the refusal is what created the control. The edit
        // must then show the refused value taken from the record.
        auto* campo = j.w->findChild<ui::TDBEdit*>(QString::fromLatin1(c.campo));
        ASSERT_NE(campo, nullptr);
        EXPECT_EQ(campo->text().toStdString(), c.valor);
        // The value is searched for in the whole table, so it is absent from any record, not just
        // from 201.
        EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_RH.FUNCIONARIO WHERE " + std::string(c.coluna) + " = '" + c.valor + "'"), "0");
    }
}

TEST_F(Terceiro, DriverDataIsRequiredOnlyForTheConfiguredDriverFunction) {
    // The parameter stays on through all the cases, so only the two functions decide whether the
    // licence is demanded.
    conn->exec("UPDATE MERIX_VEN.PARAMETROS SET OBRIGATORIO_MOTORISTA_CTE = 1");
    struct Caso {
        const char* motorista;  // the configured function
        bool semFuncao;         // the record without function
        bool exige;
    };
    // The rule applies only when both functions are present and equal. NULL against an empty
    // function does not count as a match, NULL against 2 and 1 against 2 do not match either, and
    // 2 against 2 demands the licence.
    for (const Caso c : {Caso{"NULL", true, false}, Caso{"NULL", false, false}, Caso{"1", false, false}, Caso{"2", false, true}}) {
        SCOPED_TRACE(std::string(c.motorista) + (c.semFuncao ? " sem função" : ""));
        conn->exec(std::string("UPDATE MERIX.CONFIG_MERIX SET CODIGO_FUNCAO_MOTORISTA = ") + c.motorista);
        Janela j(1013);
        j.edita();
        // Set in each round because the earlier rounds save successfully and leave their function
        // in the stored record.
        if (c.semFuncao)
            j.f("CODIGO_FUNCAO").Clear();
        else
            j.f("CODIGO_FUNCAO").AsInteger(2);
        j.f("CNH").Clear();
        ui::Messages::clearLog();
        // One check for both outcomes: the save must succeed exactly when the licence is not
        // demanded.
        EXPECT_EQ(j.grava(), !c.exige) << ultimaMensagem();
    }
}

TEST_F(Terceiro, DependentRightsFollowTheirMastersAndIdsComeFromTheirCodes) {
    Janela j(1013);
    j.edita();
    // Each pair sets a master right to 0 and the right that depends on it to 1, a combination the
    // save must not keep.
    j.f("PERMITE_ESTORNAR_PRODUCAO").AsInteger(0);
    j.f("ESTORNAR_PRODUCAO_LEITOR").AsInteger(1);
    j.f("PESO_MANUAL").AsInteger(0);
    j.f("OBRIGA_NUMERO_CAIXA_RECEPCAO").AsInteger(1);
    // The window is given the code, and the save has to find the matching id: education code 7 has
    // id 1, so the two cannot be confused.
    j.f("CODIGO_GRAU_INSTRUCAO").AsInteger(7);
    j.f("CODIGO_OCORRENCIA_SEFIP").AsInteger(1);
    ASSERT_TRUE(j.grava()) << ultimaMensagem();
    // Read as "00/1/1": both dependent rights forced to 0, then the education id 1, then the
    // occurrence id 1.
    EXPECT_EQ(valor("SELECT ESTORNAR_PRODUCAO_LEITOR || OBRIGA_NUMERO_CAIXA_RECEPCAO || '/' || ID_GRAU_INSTRUCAO || '/' || "
                    "ID_OCORRENCIA_SEFIP FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 201"),
              "00/1/1");
}

TEST_F(Terceiro, TheNumericReferenceGeneratorProposesTheLowestFreeNumber) {
    // The stored numbers are SQL literals, so "NULL" stands for a record without a reference.
    struct Caso {
        std::vector<const char*> guardadas;  // for records 200, 210 and 201
        double proposta;
    };
    // The answer is the smallest positive number nobody has. 1,2,4 leaves 3; no numbers at all
    // gives 1; 1,1,2 gives 3 because a duplicate fills only one place; 2,3 gives 1 because a gap
    // at the start counts; 1,1,3 gives 2.
    const Caso casos[] = {{{"1", "2", "4"}, 3}, {{"NULL", "NULL", "NULL"}, 1}, {{"1", "1", "2"}, 3}, {{"2", "3", "NULL"}, 1},
                          {{"1", "1", "3"}, 2}};
    const int registros[] = {200, 210, 201};
    // The three updates overwrite what the previous case stored, and the function is static and
    // reads the database, so no window is needed yet.
    for (const Caso& c : casos) {
        for (int i = 0; i < 3; ++i)
            conn->exec(std::string("UPDATE MERIX_RH.FUNCIONARIO SET REFERENCIA_NUMERICA = ") + c.guardadas[size_t(i)] +
                       " WHERE CODIGO_FUNCIONARIO = " + std::to_string(registros[i]));
        EXPECT_EQ(TF_Entidade2_Terceiro::ProximaReferenciaLivre(), c.proposta)
            << c.guardadas[0] << "," << c.guardadas[1] << "," << c.guardadas[2];
    }
    // The button puts the record into edit with the number.
    Janela j(1013);
    j.w->SpeedButton2->Click();
    EXPECT_EQ(j.w->qryFuncionario.State(), db::dsEdit);
    // The last case above left 1, 1 and 3 stored, so the button proposes 2. Adding a case at the
    // end of the table changes this number.
    EXPECT_EQ(j.f("REFERENCIA_NUMERICA").AsInteger(), 2);
}

TEST_F(Terceiro, AReferenceIsAddedChangedAndRemovedAndItsWholeObservationKept) {
    // Long enough that a shortened copy would show: the length is read back as 600 after an
    // unrelated field of the same row is changed.
    const std::string longa(600, 'x');
    conn->exec("UPDATE MERIX_RH.FUNCIONARIO_REFERENCIA SET OBSERVACAO = '" + longa + "' WHERE CODIGO_FUNCIONARIO = 201");
    Janela j(1013);
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    auto visto = [&](const std::string& sql) {
        auto c = outra->execute(sql);
        return c->next() ? c->value(0).asString() : std::string();
    };
    {
        // The watch must exist before the click, because the click opens a modal window and
        // returns only when that has closed; the callback does the clerk's part meanwhile. The
        // block ends the watch before the next one is set.
        modal::Watch w([&](QWidget* janela) {
            auto* r = qobject_cast<TF_Entidade2_Funcionario_Referencias*>(janela);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->Caption().toStdString(), "Detalhes da Referência");
            // A new reference starts as personal, 'P'; the callback then changes it to commercial,
            // 'C'.
            EXPECT_EQ(j.w->qryReferencias.FieldByName("REFERENCIA").AsString(), "P");
            j.w->qryReferencias.FieldByName("NOME").AsString("TRANSPORTES SUL LTDA");
            j.w->qryReferencias.FieldByName("REFERENCIA").AsString("C");
            r->B_Grava->Click();
        });
        j.w->sbAdicionaReferencia->Click();
        // Without this check a dialog that never opened would skip the expectations inside the
        // callback without failing.
        ASSERT_TRUE(w.fired());
    }
    EXPECT_EQ(j.w->qryReferencias.RecordCount(), 2);
    // Read from the other session, so the reference is committed by its own dialog without a save
    // of the worker's record.
    EXPECT_EQ(visto("SELECT REFERENCIA FROM MERIX_RH.FUNCIONARIO_REFERENCIA WHERE NOME = 'TRANSPORTES SUL LTDA'"), "C");
    // Changing the first reference's phone leaves its long observation whole.
    j.w->qryReferencias.First();
    {
        modal::Watch w([&](QWidget* janela) {
            j.w->qryReferencias.FieldByName("FONE2").AsString("(19) 3333-0000");
            static_cast<TF_Entidade2_Funcionario_Referencias*>(janela)->B_Grava->Click();
        });
        j.w->sbModificaReferencia->Click();
        ASSERT_TRUE(w.fired());
    }
    EXPECT_EQ(visto("SELECT LENGTH(OBSERVACAO) || '/' || FONE2 FROM MERIX_RH.FUNCIONARIO_REFERENCIA WHERE NOME = "
                    "'JOSE CARLOS PEREIRA'"),
              "600/(19) 3333-0000");
    // Removed at once, without a question.
    ui::Messages::clearLog();
    // Two references are stored by now; removing the current one leaves the single row counted
    // below.
    j.w->qryReferencias.First();
    j.w->sbExcluiReferencia->Click();
    EXPECT_TRUE(ui::Messages::log().empty());
    EXPECT_EQ(visto("SELECT COUNT(*) FROM MERIX_RH.FUNCIONARIO_REFERENCIA WHERE CODIGO_FUNCIONARIO = 201"), "1");
}

TEST_F(Terceiro, AFleetOwnerIsWarnedOfMissingReferenceKindsWhenTheWindowCloses) {
    // `referencias` holds one letter for each stored kind, and `avisos` the warnings expected in
    // the order they appear.
    struct Caso {
        double entidade;
        const char* referencias;  // kinds stored for record 201
        std::vector<std::string> avisos;
    };
    const std::string pessoal = "É Necessário Informar uma Referência do Tipo Pessoal na Aba Referências!";
    const std::string comercial = "É Necessário Informar uma Referência do Tipo Comercial na Aba Referências!";
    // "P" lacks the commercial kind and gives one warning, an empty string gives both with the
    // personal one first, and "PC" gives none.
    const Caso casos[] = {{1013, "P", {comercial}}, {1013, "", {pessoal, comercial}}, {1013, "PC", {}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.referencias);
        conn->exec("DELETE FROM MERIX_RH.FUNCIONARIO_REFERENCIA");
        // Stores one row per letter: "PC" makes two rows, and an empty string makes none because
        // the loop ends at once on the terminating zero.
        for (const char* k = c.referencias; *k; ++k)
            conn->exec(std::string("INSERT INTO MERIX_RH.FUNCIONARIO_REFERENCIA (ID_FUNCIONARIO_REFERENCIA, "
                                   "CODIGO_FUNCIONARIO, REFERENCIA, NOME) VALUES (MERIX_RH.SQ_FUNCIONARIO_REFERENCIA.NEXTVAL, 201, '") +
                       *k + "', 'REF')");
        Janela j(c.entidade);
        ui::Messages::clearLog();
        // The answer has to be waiting before the close, since the question is asked inside it.
        ui::Messages::answer(ui::IDNO);  // the FPAS the show filled in is not kept
        j.w->close();
        // The question about saving is logged too; it is left out so that only the warnings are
        // compared.
        std::vector<std::string> vistos;
        for (const auto& m : ui::Messages::log())
            if (m.text != "Deseja gravar os dados?") vistos.push_back(m.text);
        EXPECT_EQ(vistos, c.avisos);
    }
    // A person who is no fleet owner is never warned; the record left as the show made it asks nothing.
    conn->exec("DELETE FROM MERIX_FRO.PROPRIETARIO");
    // The entity is the same as above, but without a row in PROPRIETARIO it is no longer a fleet
    // owner.
    Janela j(1013);
    ui::Messages::clearLog();
    j.w->close();
    EXPECT_TRUE(ui::Messages::log().empty()) << ultimaMensagem();
}

TEST_F(Terceiro, PicturesAreStoredAsJpegAndListedByTheirNameSizeAndKind) {
    QTemporaryDir pasta;
    Janela j(1013);
    // Showing the page is what has the picture list open, as the next assertion confirms.
    j.w->PageControl3->setActivePage(j.w->TabSheet10);
    QApplication::processEvents();
    ASSERT_TRUE(j.w->Q_Arquivo.Active());
    // Hands the path to the next file dialog, so it must be given before the click that opens the
    // dialog.
    ui::Messages::file(imagem(pasta, "placa.jpg", "JPG"));
    j.w->sbAdicionaArquivo->Click();
    ui::Messages::file(imagem(pasta, "cnh.bmp", "BMP"));
    j.w->sbAdicionaArquivo->Click();
    ui::Messages::file(imagem(pasta, "CAMINHAO.JPG", "JPG"));
    j.w->sbAdicionaArquivo->Click();
    // The upper-case name is stored but not a picture of the list; the bitmap is kept as JPEG.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_RH.FUNCIONARIO_ARQUIVO WHERE ID_FUNCIONARIO = 1013"), "3");
    // Three rows are stored but two are listed: the list matches the extension in small letters
    // only, which leaves out CAMINHAO.JPG.
    ASSERT_EQ(j.w->Q_Arquivo.RecordCount(), 2);
    j.w->Q_Arquivo.Locate("DESCRICAO", db::Value(std::string("cnh.bmp")));
    const db::Blob bytes = j.w->Q_Arquivo.FieldByName("ARQUIVO").AsVariant().asBlob();
    ASSERT_GT(bytes.size(), 2u);
    // JPEG data starts with FF D8, while a bitmap file starts with the letters BM, so these two
    // bytes show that the picture was converted and not just renamed.
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8);
    EXPECT_NE(j.w->Q_Arquivo.FieldByName("TAMANHO").AsString().find(" KB"), std::string::npos);
    // A file that is no picture is refused with the window's text and nothing is stored.
    const std::string texto = QDir(pasta.path()).filePath("nota.jpg").toStdString();
    {
        // The block closes the file, so its text is on disk before the window reads it.
        QFile f(QString::fromStdString(texto));
        f.open(QIODevice::WriteOnly);
        f.write("not a picture");
    }
    ui::Messages::file(texto);
    ui::Messages::clearLog();
    j.w->sbAdicionaArquivo->Click();
    EXPECT_EQ(ultimaMensagem(), "Erro ao Carregar Arquivo!");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_RH.FUNCIONARIO_ARQUIVO WHERE ID_FUNCIONARIO = 1013"), "3");
    // Removed after the question.
    ui::Messages::answer(ui::mrYes);
    j.w->sbExcluiArquivo->Click();
    // One picture is left in the list, but two rows remain in the table below, because the
    // upper-case name is still stored.
    EXPECT_EQ(j.w->Q_Arquivo.RecordCount(), 1);
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    auto c = outra->execute("SELECT COUNT(*) FROM MERIX_RH.FUNCIONARIO_ARQUIVO WHERE ID_FUNCIONARIO = 1013");
    ASSERT_TRUE(c->next());
    EXPECT_EQ(c->value(0).asString(), "2");
}

TEST_F(Terceiro, AStoredPictureIsOpenedOnlyUnderItsFileNameAndNeverAsAProgram) {
    std::vector<std::string> abertos;
    // Takes the place of the program that would open the file and records the path it was given.
    // The setting is shared by the process, so it is cleared again once the double click has run.
    fw::setAbridorArquivos([&](const std::string& a) {
        abertos.push_back(a);
        return true;
    });
    // Names with a directory path or an inner program extension, which still end in an extension
    // the list accepts. They are inserted directly into the table to put the stored name under the
    // test's control.
    for (auto [id, nome] : {std::pair{900, "../../x.sh.jpg"}, std::pair{901, "x.desktop.bmp"}}) {
        db::ParamList p;
        p.add("ID", db::Value(int64_t(id)));
        p.add("NOME", db::Value(std::string(nome)));
        p.add("B", db::Value(db::Blob{0xFF, 0xD8, 0xFF}));
        conn->exec("INSERT INTO MERIX_RH.FUNCIONARIO_ARQUIVO (ID_FUNCIONARIO_ARQUIVO, ID_FUNCIONARIO, DESCRICAO, ARQUIVO) "
                   "VALUES (:ID, 1013, :NOME, :B)",
                   &p);
    }
    Janela j(1013);
    j.w->PageControl3->setActivePage(j.w->TabSheet10);
    QApplication::processEvents();
    ASSERT_EQ(j.w->Q_Arquivo.RecordCount(), 2);
    j.w->Q_Arquivo.First();
    // Only the row the list stands on, the first, is opened.
    ui::dispatch([&] { j.w->grdArquivoDblClick(); }, j.w);
    ASSERT_EQ(abertos.size(), 1u);
    // Of "../../x.sh.jpg" only the last part, "x.sh.jpg", may reach the file system, and it keeps
    // .jpg as its final extension.
    EXPECT_EQ(abertos[0].find(".."), std::string::npos);
    EXPECT_EQ(QFileInfo(QString::fromStdString(abertos[0])).fileName().toStdString(), "x.sh.jpg");
    // The window writes the picture to disk for the opener, so the test has to delete that file
    // itself.
    QFile::remove(QString::fromStdString(abertos[0]));
    fw::setAbridorArquivos({});
    // With no pictures the double click says so.
    conn->exec("DELETE FROM MERIX_RH.FUNCIONARIO_ARQUIVO");
    // The rows were deleted behind the open query, which has to be reopened to see that the list
    // is empty.
    j.w->Q_Arquivo.Close();
    j.w->Q_Arquivo.Open();
    ui::Messages::clearLog();
    j.w->grdArquivoDblClick();
    EXPECT_EQ(ultimaMensagem(), "Não há foto a ser exbida, cadastre ao menos uma!");
}

TEST_F(Terceiro, ThePicturesPageShowsFourPicturesAtATimeWithThePicturesOwnMenu) {
    // Five pictures of different widths: the grid shows two rows of two, the fifth below them.
    for (int i = 1; i <= 5; ++i) {
        // Widths run from 10 to 50 at a height of 20, so a picture can be told by its size: the
        // fifth is 50 by 20.
        QImage img(10 * i, 20, QImage::Format_RGB32);
        img.fill(Qt::darkBlue);
        QByteArray jpeg;
        QBuffer b(&jpeg);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "JPG");
        db::ParamList p;
        p.add("ID", db::Value(int64_t(900 + i)));
        p.add("NOME", db::Value("foto" + std::to_string(i) + ".jpg"));
        p.add("B", db::Value(db::Blob(jpeg.begin(), jpeg.end())));
        conn->exec("INSERT INTO MERIX_RH.FUNCIONARIO_ARQUIVO (ID_FUNCIONARIO_ARQUIVO, ID_FUNCIONARIO, DESCRICAO, ARQUIVO) "
                   "VALUES (:ID, 1013, :NOME, :B)",
                   &p);
    }
    // Clears pictures stored earlier, keeping ids 901 to 905, so the counts below are exactly
    // those of the five made here.
    conn->exec("DELETE FROM MERIX_RH.FUNCIONARIO_ARQUIVO WHERE ID_FUNCIONARIO = 1013 AND ID_FUNCIONARIO_ARQUIVO < 900");
    Janela j(1013);
    j.w->PageControl3->setActivePage(j.w->TabSheet10);
    QApplication::processEvents();
    ASSERT_EQ(j.w->Q_Arquivo.RecordCount(), 5);
    EXPECT_EQ(j.w->grdArquivo->RowCount() * j.w->grdArquivo->ColCount(), 4);
    // Counts the panels that show a picture. imgArquivo, the panel of the current row, is left out
    // of the label count and added through hasPicture, so it is not counted twice.
    auto mostradas = [&] {
        int n = 0;
        for (QLabel* l : j.w->grdArquivo->findChildren<QLabel*>())
            if (l != j.w->imgArquivo && !l->isHidden() && !l->pixmap().isNull()) ++n;
        return n + (j.w->imgArquivo->hasPicture() ? 1 : 0);
    };
    j.w->Q_Arquivo.First();
    EXPECT_EQ(mostradas(), 4);
    // The fifth scrolls one row: the third and fourth above it, the panel beside it empty.
    j.w->Q_Arquivo.Last();
    // After scrolling one row, panels 0 and 1 hold the third and fourth pictures, panel 2 the
    // fifth and panel 3 nothing, which gives the three counted below.
    EXPECT_EQ(j.w->grdArquivo->PanelIndex(), 2);
    EXPECT_EQ(mostradas(), 3);
    // Scaled into its panel keeping its shape.
    const QSize tamanho = j.w->imgArquivo->pixmap().size();
    EXPECT_LE(tamanho.width(), j.w->imgArquivo->width());
    // 50 by 20 is a ratio of 2.5; the tolerance allows for rounding the scaled size to whole
    // pixels.
    EXPECT_NEAR(double(tamanho.width()) / tamanho.height(), 50.0 / 20.0, 0.05);

    // The picture's menu: copy and save give the stored picture; nothing changes the stored row.
    auto item = [&](const char* nome) { return j.w->PopupMenuImagem->findChild<ui::TMenuItem*>(QString::fromLatin1(nome)); };
    // The entries for cutting, pasting and deleting exist but are disabled; only copying and
    // saving out are left to the clerk.
    for (const char* nome : {"RecortaImagem1", "ColaImagem1", "ExcluiImagem1"}) {
        ASSERT_NE(item(nome), nullptr) << nome;
        EXPECT_FALSE(item(nome)->isEnabled()) << nome;
    }
    item("CopiaImagem1")->Click();
    // The full 50 by 20 shows that the stored picture is copied, not the one scaled to the panel.
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(50, 20));
    QTemporaryDir pasta;
    const QString destino = QDir(pasta.path()).filePath("copia.jpg");
    ui::Messages::file(destino.toStdString());
    item("SalvaImagem1")->Click();
    QFile salvo(destino);
    ASSERT_TRUE(salvo.open(QIODevice::ReadOnly));
    const QByteArray lido = salvo.readAll();
    // The saved file matches the stored bytes exactly, so the picture is written as it is and not
    // encoded again, which would change it.
    EXPECT_EQ(db::Blob(lido.begin(), lido.end()), j.w->Q_Arquivo.FieldByName("ARQUIVO").AsBlob());
    EXPECT_EQ(j.w->Q_Arquivo.State(), db::dsBrowse);

    // A double click on the shown picture opens it.
    std::vector<std::string> abertos;
    fw::setAbridorArquivos([&](const std::string& a) {
        abertos.push_back(a);
        return true;
    });
    // A real mouse event is sent to the picture itself, which also covers the link from the
    // control to the handler that the previous test called directly.
    QMouseEvent duplo(QEvent::MouseButtonDblClick, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(j.w->imgArquivo, &duplo);
    fw::setAbridorArquivos({});
    ASSERT_EQ(abertos.size(), 1u);
    // The list still stands on its last row, so the fifth picture is the one opened.
    EXPECT_EQ(QFileInfo(QString::fromStdString(abertos[0])).fileName().toStdString(), "foto5.jpg");
    QFile::remove(QString::fromStdString(abertos[0]));
}

TEST_F(Terceiro, PhotoAndSignatureFilesAreCheckedByNameAndExtension) {
    QTemporaryDir pasta;
    Janela j(1013);
    // `formato` is the file's real content and `assinatura` selects which of the two controls
    // receives it.
    struct Caso {
        QString nome;
        const char* formato;
        bool assinatura;
        bool aceito;
    };
    // Photos are judged here by the length of the whole name with its extension: 26 + 4 = 30
    // passes and 27 + 4 = 31 does not. Signatures need the extension written entirely in small or
    // entirely in capital letters, so "Bmp" is refused just like "jpg".
    const Caso casos[] = {
        {QString(26, 'a') + ".jpg", "JPG", false, true},   // 30 characters
        {QString(27, 'b') + ".jpg", "JPG", false, false},  // 31
        {"assina.bmp", "BMP", true, true},
        {"ASSINA2.BMP", "BMP", true, true},
        {"assina3.Bmp", "BMP", true, false},
        {"assina4.jpg", "JPG", true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        // Empties the columns first, so a value found afterwards comes from this case and not from
        // an earlier accepted one.
        conn->exec("UPDATE MERIX_RH.FUNCIONARIO SET FOTO = NULL, NOME_ARQUIVO_FOTO = NULL, ASSINATURA = NULL "
                   "WHERE CODIGO_FUNCIONARIO = 201");
        ui::Messages::file(imagem(pasta, c.nome, c.formato));
        ui::Messages::clearLog();
        if (c.assinatura)
            j.w->imgAssinaturaDblClick();
        else
            j.w->imgFotoDblClick();
        // The photo is checked by its stored file name. The signature is checked only by whether
        // the column is filled, which NVL2 turns into 'S' or 'N'.
        const std::string guardado = valor(c.assinatura ? "SELECT NVL2(ASSINATURA, 'S', 'N') FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 201"
                                                        : "SELECT NVL(NOME_ARQUIVO_FOTO, 'N') FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 201");
        EXPECT_EQ(guardado, c.aceito ? (c.assinatura ? std::string("S") : c.nome.toStdString()) : std::string("N"));
        EXPECT_EQ(ui::Messages::log().size(), c.aceito ? 1u : 2u);  // the file dialog, then the refusal
        if (!c.aceito) {
            EXPECT_EQ(ultimaMensagem(), c.assinatura ? " Arquivo Bitmap(bmp) inválido! "
                                                     : "O nome do arquivo não pode ter mais que trinta caracteres!");
        }
    }
    // The stored photo is shown.
    j.w->CarregaFoto();
    EXPECT_FALSE(j.w->imgFoto->pixmap().isNull());
}

// With the list pages made with the window by the test, and made on demand after the show (a page
// change, or code asking for a control): the same lock.
TEST_F(Terceiro, InactiveEntityLocksTheRecordThePicturesAndTheBloodGroup) {
    // Set before the window opens, so the lock is in place from the show on.
    conn->exec("UPDATE MERIX_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 1013");
    for (bool todasAsPaginas : {true, false}) {
        SCOPED_TRACE(todasAsPaginas);
        Janela j(1013, todasAsPaginas);
        // Text edits become read-only, which leaves their text selectable, while choices, buttons
        // and pictures are disabled.
        EXPECT_TRUE(j.w->dbeNomeMae->isReadOnly());
        EXPECT_FALSE(j.w->dbrgSexo->isEnabled());
        EXPECT_FALSE(j.w->dbcbGrupoSanguineo->isEnabled());
        EXPECT_FALSE(j.w->imgFoto->isEnabled());
        EXPECT_FALSE(j.w->findChild<QWidget*>("sbPesquisaFuncao")->isEnabled());
        EXPECT_FALSE(j.w->B_Grava->isEnabled());
        // Leaving must stay possible while the rest is locked.
        EXPECT_TRUE(j.w->B_Sair->isEnabled());
        j.w->PageControl3->setActivePage(j.w->TabSheet10);
        QApplication::processEvents();
        // In the round with pages made on demand this control exists only after its page is shown,
        // so the pointer is checked before it is used.
        ASSERT_NE(j.w->grdArquivo, nullptr);
        EXPECT_FALSE(j.w->grdArquivo->isEnabled());
        EXPECT_FALSE(j.w->sbAdicionaArquivo->isEnabled());
        // fw::Controle makes the page of the control it is asked for. In the second round the lock
        // must therefore also reach controls created long after the window was locked.
        EXPECT_FALSE(fw::Controle<QWidget>(j.w, "sbAdicionaReferencia")->isEnabled());
        EXPECT_FALSE(fw::Controle<QWidget>(j.w, "SpeedButton21")->isEnabled());
    }
}

TEST_F(Terceiro, DetailButtonOpensTheWindowOnTheWorkerAndSaves) {
    // Opens only the detail window; the worker's window is created by the button, through the kind
    // registered in SetUp.
    Detalhe x(1013, false);
    ASSERT_TRUE(x.d->rbTerceiro->isEnabled());
    x.d->rbTerceiro->setChecked(true);
    std::string mostrado;
    modal::Watch w([&](QWidget* janela) {
        auto* t = qobject_cast<TF_Entidade2_Terceiro*>(janela);
        // The watch may see other modal windows as well; those are passed over.
        if (!t) return;
        // Copied now because the window is gone by the time the caption is compared.
        mostrado = t->Caption().toStdString();
        t->qryFuncionario.Edit();
        t->qryFuncionario.FieldByName("CONTA_FGTS").AsString("778899");
        t->B_Grava->Click();
    });
    ui::dispatch([&] { x.d->bbEditTipoEntidadeClick(); }, x.d);
    EXPECT_EQ(mostrado, "Terceiro: 201 - ANDRE LUIZ MOTORISTA");
    // The global is back to null once the modal run ends, so it leaves no pointer to a freed
    // window.
    EXPECT_EQ(F_Entidade2_Terceiro, nullptr);
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    auto c = outra->execute("SELECT CONTA_FGTS FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 201");
    ASSERT_TRUE(c->next());
    EXPECT_EQ(c->value(0).asString(), "778899");
}

TEST_F(Terceiro, AllowedCompaniesComeFromTheHistorysMenu) {
    Janela j(1013);
    ASSERT_TRUE(j.w->qryFuncEmpresa.IsEmpty());
    // The dialog takes only the company; saving it closes the window and lets the menu call
    // return.
    modal::Watch w([&](QWidget* janela) {
        auto* e = qobject_cast<TF_Entidade2_Funcionario_Empresa*>(janela);
        ASSERT_NE(e, nullptr);
        e->qryEmpresa.FieldByName("CODIGO_EMPRESA").AsInteger(1);
        e->B_Grava->Click();
    });
    // The handler is called directly, without opening the menu.
    j.w->Adiciona1->OnClick();
    ASSERT_TRUE(w.fired());
    ASSERT_EQ(j.w->qryFuncEmpresa.RecordCount(), 1);  // re-read on the saved row
    // The entry for changing stays disabled even with a row present: a company is added or
    // removed, not altered.
    EXPECT_FALSE(j.w->Modifica1->isEnabled());
    // Unlike a reference, a company is removed only after a question, so the answer is given
    // beforehand.
    ui::Messages::answer(ui::IDYES);
    j.w->Exclui1->OnClick();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_RH.FUNCIONARIO_EMPRESA WHERE CODIGO_FUNCIONARIO = 201"), "0");
}

}  // namespace
