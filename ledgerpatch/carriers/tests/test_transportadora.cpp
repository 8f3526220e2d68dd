// The carrier window over the demo database: opening from the entity window's kinds, a new
// carrier's defaults and key, the save with its rules, two workstations, the lists beside it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QtTest/QTest>

#include "erpdb/Erpdb.h"
#include "framework/tests/ModalHelpers.h"
#include "ledgerpatch/JanelasTipos.h"
#include "ledgerpatch/carriers/U_Entidade2_Transportadora.h"
#include "ledgerpatch/carriers/U_Entidade2_Transportadora_CND.h"
#include "ledgerpatch/carriers/U_Entidade2_Transportadora_Seguro.h"
#include "ledgerpatch/carriers/tests/TransportadoraFixture.h"
#include "platform/ui/Dispatch.h"

namespace {

using Janela = JanelaTransportadora;

// Drives the carrier window against a demo database: tests edit the window's fields, press save or
// close, and read the stored row back with SQL. Entity 1008 owns carrier 40, used for edits of an
// existing row, while entity 1010 starts with no carrier and serves the insert cases. Most tests
// open the window through Janela; the detail-button tests open it modally from the entity window,
// after registering the window kinds. The expected values lean on the demo rows as they stand at
// the start of a test, so a change to that data changes what is proved here.
class Transportadora : public TransportadoraBase {
protected:
    // RegistraJanelaTipo is called without an object, so a registration outlives the test that
    // made it. The empty entry takes the carrier's opener out again before the base tears down,
    // and the next test starts without it.
    void TearDown() override {
        TF_Entidade2_Detalhe::RegistraJanelaTipo(TF_Entidade2_Detalhe::Transportadora, {});
        TransportadoraBase::TearDown();
    }
};

TEST_F(Transportadora, DetailButtonOpensCarrier40ShowsItAndSavesAChange) {
    entidade::RegistraJanelasTipos();
    Detalhe x(1008, false);
    x.d->rbTransportadora->setChecked(true);
    QApplication::processEvents();
    ASSERT_TRUE(x.d->bbEditTipoEntidade->isEnabled());
    std::string placa, gerente, titulo;
    // The watch has to be set before the click, because the click runs the modal window and comes
    // back only after it closes. What the window shows is copied into locals, since the window is
    // gone by the time the expectations run.
    modal::Watch w([&](QWidget* janela) {
        auto* t = qobject_cast<TF_Entidade2_Transportadora*>(janela);
        ASSERT_NE(t, nullptr);
        titulo = t->windowTitle().toStdString();
        placa = t->edtPlaca->text().toStdString();
        gerente = t->dbtNomeGerente->text().toStdString();
        t->QryTransportadora.Edit();
        t->QryTransportadora.FieldByName("CAPACIDADE_M3").AsFloat(95);
        t->B_GravaClick();
    });
    EXPECT_TRUE(ui::dispatch([&] { x.d->bbEditTipoEntidadeClick(); }));
    // Without this check, a window that never opened would show up only as empty strings in the
    // comparisons that follow.
    EXPECT_TRUE(w.fired());
    EXPECT_EQ(titulo, "Detalhes Transportadora");
    EXPECT_EQ(placa, "IQR 4B21");
    EXPECT_EQ(gerente, "PEDRO HENRIQUE ALVES");
    EXPECT_EQ(F_Entidade2_Transportadora, nullptr);  // released
    // The result is read over a second connection, so the change counts only if the save committed
    // it.
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    // The subquery counts the entity's relations of kind 4. It must still be 1: saving a carrier
    // that already exists may not add a second relation.
    auto cur = outra->execute("SELECT CAPACIDADE_M3, (SELECT COUNT(*) FROM MERIX_VEN.RELACIONAMENTO_ENTIDADE R "
                              "WHERE R.ID_ENTIDADE = 1008 AND R.ID_TIPO_ENTIDADE = 4) FROM MERIX_VEN.TRANSPORTADORA "
                              "WHERE SEQUENCIAL_TRANSPORTADORA = 40");
    ASSERT_TRUE(cur->next());
    EXPECT_EQ(cur->value(0).asString(), "95");
    EXPECT_EQ(cur->value(1).asString(), "1");
}

TEST_F(Transportadora, DetailButtonOnAnEntityWithoutCarrierSavesItsNewCarrier) {
    entidade::RegistraJanelasTipos();
    Detalhe x(1010, false);
    EXPECT_FALSE(x.d->cbTransportadora->isChecked());
    x.d->rbTransportadora->setChecked(true);
    QApplication::processEvents();
    bool vazia = false;
    modal::Watch w([&](QWidget* janela) {
        auto* t = qobject_cast<TF_Entidade2_Transportadora*>(janela);
        ASSERT_NE(t, nullptr);
        // An empty masked edit still shows its blanks as underscores and its literal space, so
        // both are stripped before the text is judged empty.
        vazia = t->QryTransportadora.IsEmpty() && t->edtPlaca->text().remove('_').trimmed().isEmpty();
        // The query has no row at this point, yet Edit is enough: the save ends in a new row,
        // found below under key 1010.
        t->QryTransportadora.Edit();
        t->QryTransportadora.FieldByName("PLACA_VEICULO").AsString("BOI 1D00");
        t->B_GravaClick();
    });
    EXPECT_TRUE(ui::dispatch([&] { x.d->bbEditTipoEntidadeClick(); }));
    EXPECT_TRUE(w.fired());
    EXPECT_TRUE(vazia);
    EXPECT_TRUE(x.d->cbTransportadora->isChecked()) << "the entity reloaded with its new kind";
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    // The outer join marks (+) keep the carrier's row in the result even when it has no relation,
    // and they are needed on the kind test as well. COUNT over the relation's key skips nulls, so
    // a missing relation reads as 0 instead of as no row at all.
    auto cur = outra->execute("SELECT T.SEQUENCIAL_TRANSPORTADORA, T.PLACA_VEICULO, COUNT(R.ID_RELACIONAMENTO_ENTIDADE) "
                              "FROM MERIX_VEN.TRANSPORTADORA T, MERIX_VEN.RELACIONAMENTO_ENTIDADE R "
                              "WHERE R.ID_ENTIDADE(+) = T.ID_ENTIDADE AND R.ID_TIPO_ENTIDADE(+) = 4 AND T.ID_ENTIDADE = 1010 "
                              "GROUP BY T.SEQUENCIAL_TRANSPORTADORA, T.PLACA_VEICULO");
    ASSERT_TRUE(cur->next());
    EXPECT_EQ(cur->value(0).asString(), "1010");
    EXPECT_EQ(cur->value(1).asString(), "BOI 1D00");
    EXPECT_EQ(cur->value(2).asString(), "1");
}

TEST_F(Transportadora, NewCarrierTakesTheEntityCodeItsDataAndDefaultsAndOneRelation) {
    Janela j(1010);
    EXPECT_TRUE(j.t->QryTransportadora.IsEmpty());
    EXPECT_FALSE(j.t->B_Grava->isEnabled());
    j.edita();  // the first change starts the new row
    EXPECT_EQ(j.t->QryTransportadora.State(), db::dsInsert);
    EXPECT_TRUE(j.t->B_Grava->isEnabled());
    // The new carrier's key is the entity's own code, 1010. Name and telephone are likewise filled
    // in from the entity before anything is typed.
    EXPECT_EQ(j.f("SEQUENCIAL_TRANSPORTADORA").AsString(), "1010");
    EXPECT_EQ(j.f("RAZAO_SOCIAL").AsString(), "ACOUGUE BOI DOURADO LTDA");
    EXPECT_EQ(j.f("TELEFONE").AsString(), "(11) 3102-3030");
    // Pairs of field and expected text. They are compared before the first save, so these values
    // come from starting the row, not from reading it back.
    const std::pair<const char*, const char*> padroes[] = {
        {"ACEITA_OBS_SUBCONTRATO", "1"}, {"FORMA_DESCONTO", "R"}, {"TIPO_TRANSPORTADOR", "NS"}, {"GERA_CTRC", "0"},
        {"MDFE_GERAR", "0"}, {"SUBCONTRATADO", "0"}, {"UTILIZA_SISTEMA_MONITORAMENTO", "0"}, {"CAPACIDADE_CARGA", "0"}};
    for (auto [c, v] : padroes) EXPECT_EQ(j.f(c).AsString(), v) << c;
    j.f("PLACA_VEICULO").AsString("ABC1D23");
    ASSERT_TRUE(j.grava());
    // The second save goes through the update path. It must change the same row and leave the
    // relation count at 1, which the two queries below check.
    j.edita();
    j.f("CAPACIDADE_CARGA").AsFloat(1000);
    ASSERT_TRUE(j.grava());
    EXPECT_EQ(valor("SELECT CAPACIDADE_CARGA || '/' || ID_ENTIDADE FROM MERIX_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = 1010"),
              "1000/1010");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 1010 AND ID_TIPO_ENTIDADE = 4"),
              "1");
}

TEST_F(Transportadora, AFailingRelationLeavesNoCarrierRowAndTheRowInInsert) {
    Janela j(1010);
    j.edita();
    // The relation's next key is taken already: its insert fails, the carrier row goes back with it.
    auto cur = conn->execute("SELECT MERIX_VEN.SQ_RELACIONAMENTO_ENTIDADE.NEXTVAL FROM DUAL");
    ASSERT_TRUE(cur->next());
    // Reading NEXTVAL uses that number up, so the window's own insert will draw the one after it:
    // if 57 is read here, 58 is the key to occupy. The row that takes it belongs to entity 1001
    // with kind 9, so it can't disturb the counts for entity 1010.
    const std::string proximo = std::to_string(int64_t(cur->value(0).asFloat()) + 1);
    conn->exec("INSERT INTO MERIX_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE) "
               "VALUES (" + proximo + ", 1001, 9)");
    // GravaTransportadora is called directly, since here the exception itself has to reach the
    // test.
    EXPECT_ANY_THROW(j.t->GravaTransportadora());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_VEN.TRANSPORTADORA WHERE ID_ENTIDADE = 1010"), "0");
    // The row must not fall back to browse after the failure, or the clerk's typing would be lost
    // along with the undone insert.
    EXPECT_NE(j.t->QryTransportadora.State(), db::dsBrowse);
}

TEST_F(Transportadora, SecondWorkstationsChangeIsReportedAndKept) {
    Janela j(1008);
    // The order matters: the window has read the row and begun its edit before the other
    // connection changes the plate. Were the update made first, the window would simply open with
    // OUT1B11 and there would be no conflict to find.
    j.edita();
    j.f("PLACA_VEICULO").AsString("XYZ9A99");
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    outra->exec("UPDATE MERIX_VEN.TRANSPORTADORA SET PLACA_VEICULO = 'OUT1B11' WHERE SEQUENCIAL_TRANSPORTADORA = 40");
    try {
        j.t->GravaTransportadora();
        // Reached only when the save returns normally, which would mean the other workstation's
        // plate was overwritten without a word.
        ADD_FAILURE() << "the conflict was not seen";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("alterado por outro usuário"), std::string::npos) << e.what();
    }
    // Both sides are checked: the database keeps the other user's OUT1B11, while the window stays
    // in edit with XYZ9A99 still in its field.
    EXPECT_EQ(valor("SELECT PLACA_VEICULO FROM MERIX_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = 40"), "OUT1B11");
    EXPECT_EQ(j.t->QryTransportadora.State(), db::dsEdit);
    EXPECT_EQ(j.f("PLACA_VEICULO").AsString(), "XYZ9A99");
}

TEST_F(Transportadora, SaveRulesKeepTheirOrderAndEachRefusesWithItsMessageTabAndFocus) {
    Janela j(1008);
    std::vector<std::string> nomes;
    for (const auto& r : j.t->RegrasGravacao()) nomes.push_back(r.nome);
    // The names are compared as an ordered list, so a rule that is moved, added, dropped or
    // renamed fails here. The order decides which message the clerk gets when a row breaks more
    // than one rule.
    EXPECT_EQ(nomes, (std::vector<std::string>{"conta contábil", "conhecimento de transporte", "subcontratação", "gerente",
                                               "manifesto", "listas do cartão", "tipo de subcontratação"}));
    // One refusal: prepara spoils the row, and the other members are the exact message, the object
    // name of the tab and the object name of the control that should get the focus.
    struct Caso {
        const char* regra;
        std::function<void(Janela&)> prepara;
        const char* mensagem;
        const char* aba;   // empty: none
        const char* foco;
    };
    // The cases rely on carrier 40's stored row passing the rules with its switches on, so that
    // what prepara changes is the reason for the refusal. A case that needs another switch or type
    // sets it itself.
    const Caso casos[] = {
        {"account with children", [](Janela& j) { j.f("NUMERO_CONTA").AsString("2"); },
         "A conta contábil não é do último nível !", "", "edtContaContabil"},
        {"unknown account", [](Janela& j) { j.f("NUMERO_CONTA").AsString("9999"); }, "Conta Contábil não cadastrada!", "",
         "edtContaContabil"},
        {"series 0", [](Janela& j) { j.f("SERIE_TRANSPORTE").AsInteger(0); },
         "ATENÇÃO: É necessário informar o campo \"Série\" na aba Conhecimento de Transporte!", "tbsConhecimentoTransporte",
         "edtSerie"},
        {"out-of-state series", [](Janela& j) { j.f("SERIE_TRANSPORTE_FORA_ESTADO").Clear(); },
         "ATENÇÃO: É necessário informar o campo \"Série Fora do Estado\" na aba Conhecimento de Transporte!",
         "tbsConhecimentoTransporte", "edtSerieForaEstado"},
        {"out-of-state series 0", [](Janela& j) { j.f("SERIE_TRANSPORTE_FORA_ESTADO").AsInteger(0); },
         "ATENÇÃO: É necessário informar o campo \"Série Fora do Estado\" na aba Conhecimento de Transporte!",
         "tbsConhecimentoTransporte", "edtSerieForaEstado"},
        {"no tax situation", [](Janela& j) { j.f("SITUACAO_TRIBUTARIA_PIS_COFINS").Clear(); },
         "ATENÇÃO: É necessário informar o campo \"Situação Tributária\" na aba Conhecimento de Transporte!",
         "tbsConhecimentoTransporte", "edtSituacaoTributariaPisCofins"},
        {"input tax situation", [](Janela& j) { j.f("SITUACAO_TRIBUTARIA_PIS_COFINS").AsString("50"); },
         "ATENÇÃO: Situação Tributária inválida! Selecione uma Situação Tributária de Saída!", "tbsConhecimentoTransporte",
         "edtSituacaoTributariaPisCofins"},
        {"no local company", [](Janela& j) { j.f("EMPRESA_LOCAL_PAGAR").Clear(); },
         "ATENÇÃO! É necessário informar a \"Empresa Local\" na aba Frete Venda, por favor verifique.", "TabSheet2",
         "dbeEmpresaLocalPag"},
        // Each of the three paid subcontracting types owes the payable data.
        {"no local company, freight letter",
         [](Janela& j) {
             j.f("TIPO_SUBCONTRATACAO").AsString("CF");
             j.f("EMPRESA_LOCAL_PAGAR").Clear();
         },
         "ATENÇÃO! É necessário informar a \"Empresa Local\" na aba Frete Venda, por favor verifique.", "TabSheet2",
         "dbeEmpresaLocalPag"},
        {"no local company, manual CIOT",
         [](Janela& j) {
             j.f("TIPO_SUBCONTRATACAO").AsString("CI");
             j.f("EMPRESA_LOCAL_PAGAR").Clear();
         },
         "ATENÇÃO! É necessário informar a \"Empresa Local\" na aba Frete Venda, por favor verifique.", "TabSheet2",
         "dbeEmpresaLocalPag"},
        {"unknown local company", [](Janela& j) { j.f("EMPRESA_LOCAL_PAGAR").AsInteger(77); },
         "ATENÇÃO! Empresa Local não localizado, por favor verifique!", "TabSheet2", "dbeEmpresaLocalPag"},
        {"no species", [](Janela& j) { j.f("CODIGO_ESPECIE").Clear(); },
         "ATENÇÃO! É necessário informar a \"Espécie Título\" na aba Frete Venda, por favor verifique.", "TabSheet2",
         "dbeEspecieTituloPag"},
        {"unknown species", [](Janela& j) { j.f("CODIGO_ESPECIE").AsString("ZZ"); },
         "ATENÇÃO! Espécie do Título não localizada, por favor verifique!", "TabSheet2", "dbeEspecieTituloPag"},
        {"no payable account", [](Janela& j) { j.f("CODIGO_EMPENHO_PAGAR").Clear(); },
         "ATENÇÃO! É necessário informar a \"Conta Contábil\" na aba Frete Venda, por favor verifique.", "TabSheet2",
         "dbeContaContabilPag"},
        {"account with children as payable", [](Janela& j) { j.f("CODIGO_EMPENHO_PAGAR").AsString("2"); },
         "ATENÇÃO! Conta Contábil não localizada, por favor verifique!", "TabSheet2", "dbeContaContabilPag"},
        {"manager of a legal person", [](Janela& j) { j.f("CODIGO_GERENTE").AsString("1008"); },
         "ATENÇÃO! Gerente não localizado, por favor verifique!", "", "edtGerente"},
        {"emitter 1 without RNTRC",
         [](Janela& j) {
             // With transport documents off, the transport-document rule, which comes earlier in
             // the list, doesn't ask for its fields, so the refusal is the manifest rule's.
             j.f("GERAR_CONHECIMENTO_TRANSPORTE").AsInteger(0);
             j.f("RNTRC").Clear();
         },
         "ATENÇÃO! É necessário informar o \"RNTRC\" na aba Manifesto de Documentos Fiscais!", "tbsManifesto",
         "edtRntrcManifesto"},
        {"emitter 1 with RNTRC 0", [](Janela& j) { j.f("RNTRC").AsString("0"); },
         "ATENÇÃO! É necessário informar o \"RNTRC\" na aba Manifesto de Documentos Fiscais!", "tbsManifesto",
         "edtRntrcManifesto"},
        {"no emitter", [](Janela& j) { j.f("TIPO_EMITENTE").AsInteger(0); },
         "ATENÇÃO: É necessário informar o campo \"Tipo Emitente\" na aba Manifesto de Documentos Fiscais!", "tbsManifesto",
         "cbxTipoEmitente"},
        {"emitter null", [](Janela& j) { j.f("TIPO_EMITENTE").Clear(); },
         "ATENÇÃO: É necessário informar o campo \"Tipo Emitente\" na aba Manifesto de Documentos Fiscais!", "tbsManifesto",
         "cbxTipoEmitente"},
        {"no category", [](Janela& j) { j.f("SEQUENCIAL_CATEGORIA_PEDIDO").Clear(); },
         "ATENÇÃO: É necessário informar o campo \"Categoria\" na aba Manifesto de Documentos Fiscais!", "tbsManifesto",
         "edtCategoriaPedido"},
        {"category 0", [](Janela& j) { j.f("SEQUENCIAL_CATEGORIA_PEDIDO").AsInteger(0); },
         "ATENÇÃO: É necessário informar o campo \"Categoria\" na aba Manifesto de Documentos Fiscais!", "tbsManifesto",
         "edtCategoriaPedido"},
        {"subcontracted without a type", [](Janela& j) { j.f("TIPO_SUBCONTRATACAO").Clear(); },
         "ATENÇÃO: É necessário informar o Tipo de Subcontratação.", "TabSheet2", "rdgTipoSubcontrato"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.regra);
        // All cases share one window, so the edit and any pending changes of the previous case are
        // dropped first. Otherwise a leftover account 9999 would be refused again in the "series
        // 0" case, because the account rule comes before the transport-document one.
        j.t->QryTransportadora.Cancel();
        j.t->QryTransportadora.CancelUpdates();
        j.edita();
        c.prepara(j);
        ui::Messages::clearLog();
        // Cleared so that the tab and control read below belong to this case. A case that expects
        // no tab would otherwise see the one left by an earlier refusal.
        j.t->UltimaRecusa = {};
        EXPECT_FALSE(j.grava());
        EXPECT_EQ(ultimaMensagem(), c.mensagem);
        // A refusal without a tab leaves the pointer null, which is turned into the empty text
        // used in the table.
        EXPECT_EQ(j.t->UltimaRecusa.aba ? j.t->UltimaRecusa.aba->objectName().toStdString() : std::string(), c.aba);
        // Fatal on purpose: the next line dereferences the control.
        ASSERT_NE(j.t->UltimaRecusa.foco, nullptr);
        EXPECT_EQ(j.t->UltimaRecusa.foco->objectName().toStdString(), c.foco);
        EXPECT_EQ(j.t->QryTransportadora.State(), db::dsEdit) << "what was typed stays";
    }
    // Emitter 2 needs no RNTRC; a current-account carrier needs no payable data.
    j.t->QryTransportadora.Cancel();
    j.edita();
    j.f("GERAR_CONHECIMENTO_TRANSPORTE").AsInteger(0);
    j.f("RNTRC").Clear();
    // Emitter 2 is the point of this save: the same cleared RNTRC with transport documents off was
    // refused above for emitter 1.
    j.f("TIPO_EMITENTE").AsInteger(2);
    // CC is the type under which the missing local company is let through; with CF or CI the same
    // empty field is refused.
    j.f("TIPO_SUBCONTRATACAO").AsString("CC");
    j.f("EMPRESA_LOCAL_PAGAR").Clear();
    // The clerk's field holds the account number, the table its code: 2101 typed here is stored as
    // CODIGO_CONTA_CONTABIL 2.
    j.f("NUMERO_CONTA").AsString("2101");
    EXPECT_TRUE(j.grava()) << ultimaMensagem();
    // The expected 2/-/2 reads as account code 2, no RNTRC and emitter 2. NVL turns the null RNTRC
    // into a dash so that it can be seen in the joined text.
    EXPECT_EQ(valor("SELECT CODIGO_CONTA_CONTABIL || '/' || NVL(RNTRC, '-') || '/' || TIPO_EMITENTE FROM "
                    "MERIX_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = 40"),
              "2/-/2");
}

// Typed through the keyboard: the plate keeps its mask and upper case, a name no more than its
// column, the RNTRC eight characters; what was typed is what is saved.
TEST_F(Transportadora, TypingKeepsToTheMasksAndColumns) {
    Janela j(1008);
    // The pages have to be showing before anything is typed, because Qt gives a hidden widget the
    // focus only once it is shown.
    j.t->PageControl1->setActivePage(j.t->TabSheet2);
    j.t->PageControl2->setActivePage(j.t->tsSubcontratacao);
    j.edita();
    // Sends real key events, so the edit's own mask, case and length handling is what gets tested.
    // Selecting everything first makes the first key replace the stored text instead of adding to
    // it.
    auto digita = [](ui::TDBEdit* e, const QString& texto) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
    };
    // Seven keys give eight characters: under the mask LLL 0A00 the space is a literal that the
    // edit supplies, so abc1d23 becomes ABC 1D23.
    digita(j.t->edtPlaca, QStringLiteral("abc1d23"));
    EXPECT_EQ(j.t->edtPlaca->text().toStdString(), "ABC 1D23");
    // The limit is taken from the field's own size, so the test follows the column if its width
    // changes. Typing 15 characters too many must leave exactly that size.
    const int nome = j.f("PORTADOR_NOME").Size;
    ASSERT_GT(nome, 0);
    // A disabled control takes no keys, so it is enabled by hand for the typing.
    j.t->EDTPortador_Nome->setEnabled(true);
    digita(j.t->EDTPortador_Nome, QString(nome + 15, QChar('b')));
    EXPECT_EQ(j.t->EDTPortador_Nome->text().size(), nome);
    j.t->PageControl1->setActivePage(j.t->tbsConhecimentoTransporte);
    // Ten digits are typed and the first eight stay; the last two are refused at the keyboard, not
    // cut off at the save.
    digita(j.t->edtRTNRC, QStringLiteral("1234567890"));
    EXPECT_EQ(j.t->edtRTNRC->text().toStdString(), "12345678");
    // Takes the focus out of edtRTNRC before the save, so the value has been through leaving the
    // control as well as through the typing.
    j.t->edtPlaca->setFocus();
    ASSERT_TRUE(j.grava()) << ultimaMensagem();
    EXPECT_EQ(valor("SELECT PLACA_VEICULO || '/' || RNTRC || '/' || LENGTH(PORTADOR_NOME) FROM MERIX_VEN.TRANSPORTADORA "
                    "WHERE SEQUENCIAL_TRANSPORTADORA = 40"),
              "ABC 1D23/12345678/" + std::to_string(nome));
}

TEST_F(Transportadora, EmitterNoneIsStoredAsNull) {
    Janela j(1008);
    j.edita();
    // The manifest has to be off: with it on, emitter 0 is refused by the save rules and nothing
    // would be stored.
    j.f("MDFE_GERAR").AsInteger(0);
    j.f("TIPO_EMITENTE").AsInteger(0);
    ASSERT_TRUE(j.grava()) << ultimaMensagem();
    // TO_CHAR is needed because NVL on a number would try to turn the word 'nulo' into a number
    // and fail.
    EXPECT_EQ(valor("SELECT NVL(TO_CHAR(TIPO_EMITENTE), 'nulo') FROM MERIX_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = 40"),
              "nulo");
}

TEST_F(Transportadora, ClosingAsksAndEachAnswerDoesWhatItSays) {
    struct Caso {
        int resposta;
        bool fecha;
        const char* placa;  // stored afterwards
    };
    // The yes answer comes last because it is the one that changes the stored plate. Cancel and no
    // both expect IQR 4B21 afterwards, and would find NEW1A11 if they ran after it.
    for (const Caso& c : {Caso{ui::IDCANCEL, false, "IQR 4B21"}, Caso{ui::IDNO, true, "IQR 4B21"}, Caso{ui::IDYES, true, "NEW1A11"}}) {
        SCOPED_TRACE(c.resposta);
        Janela j(1008);
        j.edita();
        j.f("PLACA_VEICULO").AsString("NEW1A11");
        ui::Messages::clearLog();
        // The answer is set before the question is asked, since OnCloseQuery puts the question and
        // acts on the reply within the one call.
        ui::Messages::answer(c.resposta);
        // Starts as true, so a false afterwards can only come from the handler refusing to close.
        bool pode = true;
        j.t->OnCloseQuery(pode);
        EXPECT_EQ(pode, c.fecha);
        EXPECT_EQ(ultimaMensagem(), "Deseja gravar os dados?");
        EXPECT_EQ(valor("SELECT PLACA_VEICULO FROM MERIX_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = 40"), c.placa);
    }
}

TEST_F(Transportadora, PlateMaskFollowsTheCountryAndAnInactiveEntityIsReadOnly) {
    {
        // This window lives in its own block, so it is gone before the entity is made inactive and
        // the second window opens on the changed row.
        Janela j(1008);
        EXPECT_EQ(j.f("PLACA_VEICULO").EditMask, "LLL 0A00");
        EXPECT_TRUE(j.t->edtPlaca->isEnabled() && !j.t->edtPlaca->isReadOnly());
    }
    conn->exec("UPDATE MERIX_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 1008");
    Janela j(1008);
    EXPECT_TRUE(j.t->edtPlaca->isReadOnly());
    EXPECT_FALSE(j.t->btnIncluirCND->isEnabled());
    // Nor do the manifest's transporter list and series deletion follow the row there.
    EXPECT_FALSE(j.t->dbTpTrnsp->isEnabled());
    EXPECT_FALSE(j.t->B_ExcluiSerieEmpresa->isEnabled());
    EXPECT_FALSE(j.t->B_Grava->isEnabled());
    // The exit button must stay usable, or a read-only window could not be left through it.
    EXPECT_TRUE(j.t->B_Sair->isEnabled());
}

// The transport-document and manifest tabs both follow the carrier's row when either is made: an
// inactive entity's manifest list stays locked whichever of the two the clerk opens first.
TEST_F(Transportadora, AnInactiveEntitysManifestStaysLockedWhicheverTabIsOpenedFirst) {
    conn->exec("UPDATE MERIX_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 1008");
    for (bool manifestoPrimeiro : {true, false}) {
        SCOPED_TRACE(manifestoPrimeiro ? "manifest first" : "transport documents first");
        // The false leaves the tabs unvisited, so the loop below alone decides which of the two is
        // made first. A new window is needed for each order because a tab, once made, stays made.
        Janela j(1008, false);
        ui::TTabSheet* primeira = manifestoPrimeiro ? j.t->tbsManifesto : j.t->tbsConhecimentoTransporte;
        ui::TTabSheet* segunda = manifestoPrimeiro ? j.t->tbsConhecimentoTransporte : j.t->tbsManifesto;
        for (ui::TTabSheet* aba : {primeira, segunda}) {
            j.t->PageControl1->setActivePage(aba);
            // Lets the tab's show events run before the next tab is chosen or the controls are
            // looked at.
            QApplication::processEvents();
        }
        // A tab's controls come into being with the tab, so the pointer is checked before it is
        // used.
        ASSERT_NE(j.t->B_ExcluiSerieEmpresa, nullptr);
        EXPECT_FALSE(j.t->B_ExcluiSerieEmpresa->isEnabled());
        EXPECT_FALSE(j.t->B_IncluiSerieEmpresa->isEnabled());
        EXPECT_FALSE(j.t->cxGridSerieEmpresa->isEnabled());
    }
}

TEST_F(Transportadora, ACompanyWithoutItsRowRefusesToOpenNamingIt) {
    Detalhe x(1008, false);
    // The company is switched on the session only after the entity window has opened, so the
    // refusal comes from the carrier window's constructor and not from the window before it.
    user->exec("BEGIN MERIX.PKG_MERIX.SET_EMPRESA(901); END;");
    try {
        TF_Entidade2_Transportadora t;
        // A constructor that throws leaves no object behind, so this line runs only if the window
        // did open for company 901.
        ADD_FAILURE() << "opened";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("A empresa 901 não está cadastrada"), std::string::npos) << e.what();
    }
}

TEST_F(Transportadora, EveryNamedControlIsFoundByItsName) {
    Janela j(1008);
    for (const char* n :
         {"PageControl1", "TabSheet1", "TabSheet2", "tbsConhecimentoTransporte", "tbsManifesto", "TabSheet4", "edtPlaca",
          "edtUFPlaca", "edtCapacidadeCarga", "edtCapacidadeM3", "edtGerente", "btnGerente", "DBEdit2", "b_calculo_frete1",
          "DBCheckBox1", "DBEdit3", "DBEdit4", "DBEdit5", "b_categoria", "DBEdit6", "b_natureza_de", "DBEdit7",
          "b_natureza_fe", "DBGrid1", "b_adiciona_rateio", "b_exclui_rateio", "DBGrid2", "b_adiciona", "b_modifica",
          "b_exclui", "Lbl_StatusGrid2", "DBCheckBox2", "CbDescontarTaxaMonitoramento", "EdTaxaMonitoramento",
          "RgFormaDesconto", "CbComestiveis", "CbNaoComestiveis", "ckbEnviarEmailTransp", "edtAutoTextoTransp",
          "btnAutoTextoTransp", "txtAutoTextoTransp", "cbxSubcontratado", "rdgTipoSubcontrato", "dbeEmpresaLocalPag",
          "btnPesquisaEmpresaLocalPag", "dbeEspecieTituloPag", "btnPesquisaEspecieTituloPag", "dbeContaContabilPag",
          "btnPesquisaContaContabilPag", "dbeBanco", "btnPesquisaBanco", "DBEdit10", "DBLookupComboBox1", "DBEdit12",
          "DBText4", "EDTPortador_Nome", "DBLookupComboBox2", "DBLookupComboBox3", "EDTPortador_RG", "EDTPortador_CPF",
          "SpeedButton2", "SpeedButton3", "chkGerarConhecimentoTransporte", "edtSerie", "ckbUtilizaSerieForaDoEstado",
          "edtSerieForaEstado", "edtSituacaoTributariaPisCofins", "btnPesquisaSituacaoTributariaPisCofins", "edtAliquotaPis",
          "edtAliquotaCofins", "edtRTNRC", "cxgConfigEmpresa", "btnIncluirconfempresa", "btnAlterarconfempresa",
          "btnExcluirconfempresa", "cbxGerarManifesto", "edtRntrcManifesto", "edtCategoriaPedido", "btnCategoriaPedido",
          "cbxTipoEmitente", "dbTpTrnsp", "cbxMDFeAutomatico", "cxGridSerieEmpresa", "B_IncluiSerieEmpresa",
          "B_ExcluiSerieEmpresa", "grdSeguro", "pnlBotoes", "btnIncluirSeguro", "btnAlteraSeguro", "btnExcluiSeguro",
          "grdCND", "Panel8", "btnIncluirCND", "btnAlterarCND", "btnExcluiCND", "DBCheckBox3"}) {
        // Once in the window itself (its sub-windows have controls of the same names).
        int proprios = 0;
        // findChildren searches the whole tree below the window, sub-windows included. Comparing
        // window() keeps only the controls whose top-level window is this one, and the bool adds 0
        // or 1 to the count.
        for (QWidget* c : j.t->findChildren<QWidget*>(QString::fromLatin1(n))) proprios += c->window() == j.t;
        // Zero means the control is missing or renamed; two means a search by that name could
        // return the wrong one.
        EXPECT_EQ(proprios, 1) << n;
    }
}

TEST_F(Transportadora, TheWindowIsTheSmallestThatShowsEveryTabCaptionAndField) {
    Janela j(1008);
    QApplication::processEvents();
    QTabBar* abas = j.t->PageControl1->tabBar();
    EXPECT_GE(abas->width(), abas->sizeHint().width()) << "every caption whole";
    // A width of 763 is accepted however much room the tab bar has left. Any other width must
    // leave less than 4 pixels over: with a hint of 900, a bar of 903 passes and one of 904 fails.
    EXPECT_TRUE(j.t->width() == 763 || abas->width() - abas->sizeHint().width() < 4) << j.t->width();
    EXPECT_GE(j.t->height(), j.t->minimumSizeHint().height()) << "every field whole";
    // The same idea for the height: either 582, or exactly the minimum that the layout asks for.
    EXPECT_TRUE(j.t->height() == 582 || j.t->height() == j.t->minimumSizeHint().height()) << j.t->height();
}

TEST_F(Transportadora, ATabsListsAreReadWhenItFirstShows) {
    Detalhe x(1008, false);
    // Released by Free at the end of the test. The checks in between are of the EXPECT kind, which
    // carry on after a failure, so that call is always reached; an ASSERT would return before it.
    auto* t = new TF_Entidade2_Transportadora();
    t->Show();
    QApplication::processEvents();
    struct Aba {
        ui::TTabSheet* aba;
        std::vector<db::Query*> listas;
    };
    // Maps each tab not yet shown to the queries it feeds on; they must be closed until that tab
    // is chosen.
    const Aba abas[] = {{t->TabSheet2, {&t->Q_Transportadora_Frete_Venda}},
                        {t->tbsConhecimentoTransporte, {&t->qryCND, &t->qryTransportadora_Seguro, &t->qryTransportadora_Serie}},
                        {t->tbsManifesto, {&t->Q_SerieEmpresa}}};
    EXPECT_TRUE(t->Q_Rateio_Frete_Compra.Active()) << "the tab shown";
    // This runs over all tabs before any is chosen, so a list opened too early by the window
    // itself is caught here, and not hidden by the loop that follows.
    for (const Aba& a : abas)
        for (db::Query* q : a.listas) EXPECT_FALSE(q->Active()) << a.aba->objectName().toStdString();
    for (const Aba& a : abas) {
        t->PageControl1->setActivePage(a.aba);
        QApplication::processEvents();
        for (db::Query* q : a.listas) EXPECT_TRUE(q->Active()) << a.aba->objectName().toStdString();
    }
    EXPECT_EQ(t->qryCND.RecordCount(), 1);
    EXPECT_GT(t->Q_SerieEmpresa.RecordCount(), 0);
    EXPECT_TRUE(t->B_ExcluiSerieEmpresa->isEnabled());
    t->Free();
}

// The carrier's row as another workstation reads it, column by column.
std::vector<std::pair<std::string, db::Value>> linhaTransportadora(db::Connection& c) {
    auto cur = c.execute("SELECT * FROM MERIX_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = 40");
    std::vector<std::pair<std::string, db::Value>> linha;
    if (cur->next())
        for (int i = 0; i < cur->columnCount(); ++i) linha.emplace_back(cur->columnName(i), cur->value(i));
    return linha;
}

// One "column=value" line per column, with null spelled out. The closing line break is part of
// what callers search for: it stops CAPACIDADE_CARGA=31 from also matching a stored 310.
std::string texto(const std::vector<std::pair<std::string, db::Value>>& linha) {
    std::string t;
    for (const auto& [coluna, v] : linha) t += coluna + "=" + (v.isNull() ? std::string("<null>") : v.asString()) + "\n";
    return t;
}

// A save with the other tabs never shown writes the same row as one after every tab was visited:
// what the tabs' controls would show is in the row's fields.
TEST_F(Transportadora, ASaveWithoutVisitingTheTabsWritesWhatAVisitedWindowWrites) {
    const auto antes = linhaTransportadora(*conn);
    // An empty row would leave the UPDATE below without a single column to set.
    ASSERT_FALSE(antes.empty());
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    std::vector<std::string> gravadas;
    for (const bool visita : {true, false}) {
        SCOPED_TRACE(visita ? "tabs visited" : "tabs never shown");
        {
            // Puts the row back to its first state before each pass. Without this the second pass
            // would start from what the first had saved, and equal rows would prove nothing.
            db::ParamList p;
            std::string sets;
            for (const auto& [coluna, v] : antes) {
                // The key identifies the row in the WHERE clause and is not rewritten.
                if (coluna == "SEQUENCIAL_TRANSPORTADORA") continue;
                sets += (sets.empty() ? "" : ", ") + coluna + " = :" + coluna;
                // Each parameter carries its column's name and the value as it was read, so nulls
                // and numbers go back without passing through text.
                p.add(coluna, v);
            }
            conn->exec("UPDATE MERIX_VEN.TRANSPORTADORA SET " + sets + " WHERE SEQUENCIAL_TRANSPORTADORA = 40", &p);
        }
        Janela j(1008, visita);
        j.edita();
        // A field of every tab: the header, the sale freight's fee, the transport document's RNTRC
        // and the trip monitoring.
        j.f("CAPACIDADE_CARGA").AsFloat(31);
        j.f("DESCONTAR_TAXA_MONITORAMENTO").AsInteger(1);
        j.f("TAXA_MONITORAMENTO").AsFloat(12.5);
        j.f("FORMA_DESCONTO").AsString("P");
        j.f("RNTRC").AsString("87654321");
        j.f("UTILIZA_SISTEMA_MONITORAMENTO").AsInteger(1);
        ui::Messages::clearLog();
        ASSERT_TRUE(j.grava()) << ultimaMensagem();
        // Checked after the save: the save itself must not have made any of the four tabs, or this
        // pass would be no different from the visited one.
        if (!visita) {
            for (ui::TTabSheet* aba : {j.t->TabSheet2, j.t->tbsConhecimentoTransporte, j.t->tbsManifesto, j.t->TabSheet4})
                EXPECT_FALSE(j.t->Paginas->Construida(aba)) << aba->objectName().toStdString();
        }
        // Read through the other connection, so what is compared is the committed row, not the
        // window's own copy.
        gravadas.push_back(texto(linhaTransportadora(*outra)));
    }
    ASSERT_EQ(gravadas.size(), 2u);
    EXPECT_EQ(gravadas[0], gravadas[1]);
    // Two equal rows could also mean that neither save wrote anything, so the typed values are
    // looked for in the row of the unvisited pass.
    for (const char* esperado : {"CAPACIDADE_CARGA=31\n", "TAXA_MONITORAMENTO=12.5\n", "FORMA_DESCONTO=P\n",
                                 "RNTRC=87654321\n", "UTILIZA_SISTEMA_MONITORAMENTO=1\n"})
        EXPECT_NE(gravadas[1].find(esperado), std::string::npos) << esperado << gravadas[1];
}

// A rule that names a control on a tab never shown makes that tab (and only it) first, shows it
// and names its control.
TEST_F(Transportadora, ASaveRuleOnATabNeverShownMakesThatTabFirst) {
    // The wording of the messages is tested with the full rule table; here a message only has to
    // be there, and the tab and control are what count.
    struct Caso {
        const char* regra;
        std::function<void(Janela&)> prepara;
        const char* aba;
        const char* foco;
    };
    const Caso casos[] = {
        {"series 0", [](Janela& j) { j.f("SERIE_TRANSPORTE").AsInteger(0); }, "tbsConhecimentoTransporte", "edtSerie"},
        {"input tax situation", [](Janela& j) { j.f("SITUACAO_TRIBUTARIA_PIS_COFINS").AsString("50"); },
         "tbsConhecimentoTransporte", "edtSituacaoTributariaPisCofins"},
        {"no local company", [](Janela& j) { j.f("EMPRESA_LOCAL_PAGAR").Clear(); }, "TabSheet2", "dbeEmpresaLocalPag"},
        {"no category", [](Janela& j) { j.f("SEQUENCIAL_CATEGORIA_PEDIDO").Clear(); }, "tbsManifesto",
         "edtCategoriaPedido"},
        {"subcontracted without a type", [](Janela& j) { j.f("TIPO_SUBCONTRATACAO").Clear(); }, "TabSheet2",
         "rdgTipoSubcontrato"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.regra);
        // A new window for each case: tabs made by an earlier refusal would still be there and
        // spoil the check that only one was made.
        Janela j(1008, false);
        j.edita();
        c.prepara(j);
        ui::Messages::clearLog();
        EXPECT_FALSE(j.grava());
        EXPECT_FALSE(ultimaMensagem().empty());
        ASSERT_NE(j.t->UltimaRecusa.aba, nullptr);
        EXPECT_EQ(j.t->UltimaRecusa.aba->objectName().toStdString(), c.aba);
        ASSERT_NE(j.t->UltimaRecusa.foco, nullptr);
        EXPECT_EQ(j.t->UltimaRecusa.foco->objectName().toStdString(), c.foco);
        // The control must lie inside the named tab, or showing that tab would not bring it into
        // view.
        EXPECT_TRUE(j.t->UltimaRecusa.aba->isAncestorOf(j.t->UltimaRecusa.foco));
        // Construida must be true for the refusing tab and false for the other three, so making
        // all tabs at the first refusal would fail.
        for (ui::TTabSheet* aba : {j.t->TabSheet2, j.t->tbsConhecimentoTransporte, j.t->tbsManifesto, j.t->TabSheet4})
            EXPECT_EQ(j.t->Paginas->Construida(aba), aba == j.t->UltimaRecusa.aba) << aba->objectName().toStdString();
        EXPECT_EQ(j.t->QryTransportadora.State(), db::dsEdit) << "what was typed stays";
    }
}

// What each rule leaves alone: a switch that is off, a field that its rule does not ask for.
TEST_F(Transportadora, SaveRulesLetThroughWhatTheirSwitchDoesNotAskFor) {
    struct Caso {
        const char* regra;
        std::function<void(Janela&)> prepara;
        // An SQL expression placed straight into the SELECT below, with NVL showing a null as -1
        // or a dash.
        const char* gravado;  // read back at another workstation
        const char* esperado;
    };
    // One carrier saved case after case: the last case switches the transport documents off.
    const Caso casos[] = {
        {"no out-of-state series without its switch",
         [](Janela& j) {
             // Transport documents stay on, so their rule does run; only the out-of-state switch
             // is off, and the empty out-of-state series must then pass.
             j.f("GERAR_CONHECIMENTO_TRANSPORTE").AsInteger(1);
             j.f("UTILIZA_SERIE_TRAN_FORA_ESTADO").AsInteger(0);
             j.f("SERIE_TRANSPORTE_FORA_ESTADO").Clear();
         },
         "NVL(SERIE_TRANSPORTE_FORA_ESTADO, -1)", "-1"},
        {"no manifest, no category",
         [](Janela& j) {
             // The same empty category and emitter 0 are refused while the manifest is on.
             j.f("MDFE_GERAR").AsInteger(0);
             j.f("SEQUENCIAL_CATEGORIA_PEDIDO").Clear();
             j.f("TIPO_EMITENTE").AsInteger(0);
         },
         "NVL(SEQUENCIAL_CATEGORIA_PEDIDO, -1)", "-1"},
        {"not subcontracted, no type",
         [](Janela& j) {
             // An empty type is refused only for a subcontracted carrier, so the switch is turned
             // off along with it.
             j.f("SUBCONTRATADO").AsInteger(0);
             j.f("TIPO_SUBCONTRATACAO").Clear();
         },
         "NVL(TIPO_SUBCONTRATACAO, '-')", "-"},
        {"no transport documents, no series",
         [](Janela& j) {
             j.f("GERAR_CONHECIMENTO_TRANSPORTE").AsInteger(0);
             // The series 0 is stored as 0, not turned into null as emitter 0 is.
             j.f("SERIE_TRANSPORTE").AsInteger(0);
             j.f("SITUACAO_TRIBUTARIA_PIS_COFINS").Clear();
         },
         "NVL(SERIE_TRANSPORTE, -1)", "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.regra);
        // Each case opens a new window on what the case before it has stored, so the switches
        // turned off add up from case to case.
        Janela j(1008);
        j.edita();
        c.prepara(j);
        ui::Messages::clearLog();
        // The result is kept so that a failed save ends only its own case: reading back a row that
        // was not written would add a misleading second failure.
        const bool gravou = j.grava();
        EXPECT_TRUE(gravou) << ultimaMensagem();
        if (!gravou) continue;
        EXPECT_EQ(valor(std::string("SELECT ") + c.gravado +
                        " FROM MERIX_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = 40"),
                  c.esperado);
    }
}

}  // namespace
