// The cattle rancher window over the demo's rancher 1006: its row and kind row saved together, the
// Funrural and batch rules, the process links against the stored ones, and the entity's changed
// document carried into the rancher row within the entity's own save.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>

#include "framework/PaginasSobDemanda.h"
#include "framework/tests/Caminhada.h"
#include "framework/tests/ModalHelpers.h"
#include "ledgerpatch/entities/tests/EntidadesFixture.h"
#include "ledgerpatch/staff/U_Entidade2_Pecuarista.h"
#include "ledgerpatch/staff/U_EntidadePecuaristaDocumentos.h"
#include "platform/db/OraError.h"
#include "platform/ui/Dispatch.h"

namespace {

using D = TF_Entidade2_Detalhe;

class Pecuarista : public EntidadesBase {
protected:
    // The window's registration and the document hook are static members of the detail window, so
    // they are set for the whole process. The detail button's test needs the first, and the test
    // of the entity's changed document needs the second.
    void SetUp() override {
        EntidadesBase::SetUp();
        D::RegistraJanelaTipo(D::Pecuarista, F_Entidade2_Pecuarista);
        D::AtualizaDocumentoPecuarista = staff::AtualizaDocumentoPecuarista;
    }
    // Both are emptied again before the base fixture ends, or a later test in the same process
    // would still run with them.
    void TearDown() override {
        D::RegistraJanelaTipo(D::Pecuarista, {});
        D::AtualizaDocumentoPecuarista = {};
        EntidadesBase::TearDown();
    }
};

// The rancher window, every page made after the show (as a clerk's visits would) unless the test
// looks at the pages made on demand.
struct Janela {
    // The detail window is built first, in the initialiser. The global pointer is set before Show,
    // so code that runs while the window opens can already find it there.
    explicit Janela(double entidade, bool todasAsPaginas = true) : detalhe(entidade, false) {
        F_Entidade2_Pecuarista = new TF_Entidade2_Pecuarista();
        w = F_Entidade2_Pecuarista;
        w->Show();
        // Lets events posted by Show run, so that a test does not read a window still half open.
        QApplication::processEvents();
        if (todasAsPaginas) fw::ConstroiPaginas(w);
    }
    // A row still being edited or inserted is cancelled, then pending updates are dropped, and
    // only then is the window freed. A test may therefore leave its changes unsaved, or end after
    // a refused save, without handing the window an open edit.
    ~Janela() {
        db::Query& q = w->Q_Pecuarista;
        if (q.State() == db::dsEdit || q.State() == db::dsInsert) q.Cancel();
        q.CancelUpdates();
        w->Free();
    }
    // A copy would free the same window twice.
    Janela(const Janela&) = delete;
    Janela& operator=(const Janela&) = delete;
    db::Field& f(const char* c) { return w->Q_Pecuarista.FieldByName(c); }
    // Runs the save through dispatch, as a click would, so a refusal comes back as false with its
    // text left for ultimaMensagem instead of breaking out of the test.
    bool grava() {
        return ui::dispatch([this] { w->GravaDados(); }, w);
    }
    // Outlives the rancher window: the destructor's body frees w before the members are destroyed.
    Detalhe detalhe;
    TF_Entidade2_Pecuarista* w;
};

TEST_F(Pecuarista, OpensOnTheRanchersRowWithItsProcessesAndControls) {
    Janela j(1006);
    EXPECT_EQ(j.w->Q_Pecuarista.State(), db::dsEdit);
    EXPECT_EQ(j.f("CPF_CNPJ").AsString(), "390.533.447-05");
    EXPECT_EQ(j.w->Label2->text().toStdString(), "CPF");  // a natural person in Brazil
    EXPECT_EQ(j.w->Q_Processos.RecordCount(), 1);
    EXPECT_FALSE(j.w->B_Novo->isVisible());
    EXPECT_TRUE(j.w->pnlLoteAbate->isHidden());
    // The lookup is by object name and finds hidden controls too, so pnlLoteAbate must exist even
    // while the batches are off.
    for (const char* nome : {"DBText1", "DBEdit1", "DBdtCNPJ", "DBCheckBox1", "DBCheckBox2", "DBCheckBox3", "cxDBRGpFunrural",
                             "DBEFunrural", "DBRadioGroup1", "cxDBLookupComboBox1", "pnlLoteAbate", "dbeNr_lote_inicial",
                             "dbeNr_lote_final", "grdProcessos", "SpeedButton1", "SpeedButton2"})
        EXPECT_NE(j.w->findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
}

// The process, signature-card and document pages are made, and their lists read, the first time
// the clerk shows each: a card another workstation stored meanwhile is listed, and an inactive entity's page
// comes locked as the pages made with the window.
TEST_F(Pecuarista, TheDocumentPagesReadTheirListsWhenFirstShown) {
    // The active entity goes first and the inactive one second, over the same database, so the
    // second round also finds the card the first one stored.
    for (int ativa : {1, 0}) {
        SCOPED_TRACE(ativa);
        conn->exec("UPDATE MERIX_VEN.ENTIDADE SET ATIVA = " + std::to_string(ativa) + " WHERE ID_ENTIDADE = 1006");
        // The false leaves the pages unmade, so the three lists must still be closed when the
        // window opens.
        Janela j(1006, false);
        EXPECT_FALSE(j.w->Q_Processos.Active());
        EXPECT_FALSE(j.w->Q_CartaoAssinatura.Active());
        EXPECT_FALSE(j.w->Q_Documentos.Active());
        auto outra = walk::outraEstacao(path());
        const std::string id = walk::le(outra, "SELECT ID_PECUARISTA FROM MERIX_PEC.PECUARISTA WHERE ID_ENTIDADE = 1006").asString();
        // Counted anew in each round, as the card of the first round is still there in the second.
        const std::string antes =
            walk::le(outra, "SELECT COUNT(*) FROM MERIX_PEC.PECUARISTA_ASSINATURA WHERE ID_PECUARISTA = " + id).asString();
        // The key is 9001 in the first round and 9000 in the second, so the two inserts do not
        // collide.
        outra->exec("INSERT INTO MERIX_PEC.PECUARISTA_ASSINATURA (ID_PECUARISTA_ASSINATURA, ID_PECUARISTA, USUARIO,"
                    " DATA_INCLUSAO, CARTAO_ASSINATURA_NOME) VALUES (" + std::to_string(9000 + ativa) + ", " + id +
                    ", 'BRUNO', SYSDATE, 'cartao.pdf')");
        // Without the commit the window's own session could not see the card, and the count below
        // would stay at the old value.
        outra->exec("COMMIT");
        ASSERT_TRUE(walk::abreAba(j.w->PageControl1, "Cartão Assinatura"));
        ASSERT_TRUE(j.w->Q_CartaoAssinatura.Active());
        EXPECT_EQ(j.w->Q_CartaoAssinatura.RecordCount(), std::stoi(antes) + 1);
        EXPECT_EQ(j.w->btnIncluirCartaoAssinatura->isEnabled(), ativa == 1);
        // Showing the card page must not read the documents' list: each page opens its own.
        EXPECT_FALSE(j.w->Q_Documentos.Active());
        ASSERT_TRUE(walk::abreAba(j.w->PageControl1, "Documentos"));
        EXPECT_TRUE(j.w->Q_Documentos.Active());
        EXPECT_EQ(j.w->btnInserirDocumento->isEnabled(), ativa == 1);
        EXPECT_NE(F_EntidadePecuaristaDocumentos, nullptr);
        ASSERT_TRUE(walk::abreAba(j.w->PageControl1, "Processos de Suspensão Contribuição"));
        EXPECT_EQ(j.w->Q_Processos.RecordCount(), 1);
        EXPECT_EQ(j.w->SpeedButton1->isEnabled(), ativa == 1);
    }
}

// The window is 413 high without the reserved batches and 502 with them; at either height every
// control of the data tab is whole inside the window, and the separate CNPJ sits in its group.
TEST_F(Pecuarista, BothHeightsShowEveryControlOfTheDataTabWhole) {
    // Checks the layout by measuring it, with the batch panel hidden and shown, so a control moved
    // or added on the data tab is covered without being named here.
    for (int lotes : {0, 1}) {
        SCOPED_TRACE(lotes);
        conn->exec("UPDATE MERIX.CONFIG_MERIX SET LOTES_ABATE_MANUAL_RESERVADOS = " + std::to_string(lotes));
        Janela j(1006);
        EXPECT_EQ(j.w->height(), lotes ? 502 : 413);
        EXPECT_EQ(j.w->pnlLoteAbate->isHidden(), lotes == 0);
        const QRect janela = j.w->rect();
        for (QWidget* c : j.w->tsDados->findChildren<QWidget*>()) {
            // Unnamed widgets are skipped because Qt builds such parts inside its own controls.
            // isVisibleTo also drops a control whose parent is hidden, such as the batch fields
            // while their panel is off.
            if (c->isHidden() || c->objectName().isEmpty() || !c->isVisibleTo(j.w)) continue;
            // A control's position is relative to its parent, so it is mapped to the window before
            // the comparison; otherwise one inside a group would be measured from the group's
            // corner.
            const QRect r(c->mapTo(j.w, QPoint(0, 0)), c->size());
            EXPECT_TRUE(janela.contains(r)) << c->objectName().toStdString();
            // Catches a control squeezed below the height its text needs. A widget without a hint
            // reports -1 and passes.
            EXPECT_GE(c->height(), c->minimumSizeHint().height()) << c->objectName().toStdString();
        }
        auto* grupo = j.w->findChild<QGroupBox*>(QStringLiteral("gbCNPJ"));
        ASSERT_NE(grupo, nullptr);
        EXPECT_EQ(grupo->title().toStdString(), " CNPJ ");
        // The casts give the three controls, which are of different types, the one type the braced
        // list needs.
        for (QWidget* c : {static_cast<QWidget*>(j.w->DBdtCNPJ), static_cast<QWidget*>(j.w->DBCheckBox2),
                           static_cast<QWidget*>(j.w->DBCheckBox3)})
            EXPECT_TRUE(grupo->isAncestorOf(c)) << c->objectName().toStdString();
    }
}

// Opening the window on an entity without a rancher row starts an insert filled from the entity
// and from defaults. The first save must store the rancher row and its kind row, and a later one
// must only update.
TEST_F(Pecuarista, ANewRancherRowTakesTheEntitysDataAndItsKindRowOnce) {
    Janela j(1011);  // an assessor without a rancher row
    ASSERT_EQ(j.w->Q_Pecuarista.State(), db::dsInsert);
    EXPECT_EQ(j.f("CPF_CNPJ").AsString(), "135.792.468-28");
    EXPECT_EQ(j.f("TIPO_PESSOA").AsString(), "F");
    EXPECT_EQ(j.f("INCIDENCIA_FUNRURAL").AsString(), "R");
    EXPECT_EQ(j.f("PREVIDENCIA_CONTRIBUICAO").AsString(), "1");
    ASSERT_TRUE(j.grava()) << ultimaMensagem();
    // The second save is what the count below is for: it must find the kind row the first one
    // wrote and not add another.
    j.w->Q_Pecuarista.Edit();
    j.f("ALIQUOTA_FUNRURAL").AsFloat(2);
    ASSERT_TRUE(j.grava()) << ultimaMensagem();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 1011 AND ID_TIPO_ENTIDADE = 5"),
              "1");
    EXPECT_EQ(valor("SELECT ALIQUOTA_FUNRURAL FROM MERIX_PEC.PECUARISTA WHERE ID_ENTIDADE = 1011"), "2");
}

// Follows the key through the sequence itself. With N as the first value drawn, the unsaved window
// takes none, the refused save takes N + 2, and the save that succeeds reuses it.
TEST_F(Pecuarista, ANewRowDrawsItsKeyOnlyWhenStored) {
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    // Each call draws a value of its own, so every probe moves the sequence on by one and the
    // expected numbers below count the probes as well. A sequence never goes back, not even on a
    // rollback.
    auto proximo = [&] {
        auto c = outra->execute("SELECT MERIX_PEC.SQ_PECUARISTA.NEXTVAL FROM DUAL");
        return c->next() ? c->value(0).asFloat() : -1;
    };
    const double antes = proximo();
    {
        Janela k(1012);  // opened on a new row and left unsaved: no value used
        EXPECT_TRUE(k.f("ID_PECUARISTA").IsNull());
    }
    EXPECT_EQ(proximo(), antes + 1);
    // With the reserved batches on and no range given, the first save is sure to be refused, which
    // is the case needed here.
    conn->exec("UPDATE MERIX.CONFIG_MERIX SET LOTES_ABATE_MANUAL_RESERVADOS = 1");
    Janela j(1011);
    ui::Messages::clearLog();
    EXPECT_FALSE(j.grava());  // no batch range yet
    EXPECT_EQ(ultimaMensagem(), "Atenção! O campo Lote Inicial deve conter valor maior que Zero. ");
    // The refused save drew the key, which the row keeps for the next one; a value the other
    // workstation draws meanwhile is another.
    EXPECT_EQ(j.f("ID_PECUARISTA").AsFloat(), antes + 2);
    EXPECT_EQ(proximo(), antes + 3);
    j.f("NR_LOTE_INICIAL").AsFloat(1);
    j.f("NR_LOTE_FINAL").AsFloat(9);
    ASSERT_TRUE(j.grava()) << ultimaMensagem();
    // Read from the other workstation's session, which can see the row only once the save has
    // committed it.
    auto c = outra->execute("SELECT ID_PECUARISTA, NR_LOTE_FINAL FROM MERIX_PEC.PECUARISTA WHERE ID_ENTIDADE = 1011");
    ASSERT_TRUE(c->next());
    EXPECT_EQ(c->value(0).asFloat(), antes + 2);
    EXPECT_EQ(c->value(1).asFloat(), 9);
    // The probe before took N + 3, so N + 4 here shows that the second save drew nothing.
    EXPECT_EQ(proximo(), antes + 4);
}

TEST_F(Pecuarista, DocumentLabelAndMasksFollowThePersonFormAndTheCountry) {
    struct Caso {
        const char* tipo;  // the entity's person form: J legal, F natural, E abroad
        int pais;
        const char* nomenclaturas;  // "RUC"/"CI" as the company's names abroad, or none
        const char* rotulo;
        const char* mascara;
    };
    // The label and the mask are decided apart: for "J" in 595 without configured names the label
    // falls back to CNPJ while the mask stays the foreign one. In 55 the names and masks for
    // abroad are ignored, and the form "E" has no mask in either country.
    const Caso casos[] = {
        {"F", 55, nullptr, "CPF", "999.999.999-99"},
        {"J", 55, "RUC", "CNPJ", "99.999.999/9999-99"},
        {"E", 55, nullptr, "NºDocumento", ""},
        {"J", 595, "RUC", "RUC", "99999999-9"},
        {"F", 595, "RUC", "CI", "9999999"},
        {"J", 595, nullptr, "CNPJ", "99999999-9"},
        {"F", 595, nullptr, "CPF", "9999999"},
        {"E", 595, "RUC", "NºDocumento", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(c.pais) + " " + (c.nomenclaturas ? "nomes" : "sem nomes"));
        // Masks and names are written again for each case, the names set or nulled as a pair, so
        // nothing is left over from the case before. The foreign masks are present even for 55,
        // where they must have no effect.
        conn->exec("UPDATE MERIX.CONFIG_MERIX SET CODIGO_PAIS_EMPRESA = " + std::to_string(c.pais) +
                   ", EXTERIOR_MASCARA_PESSOA_JURID = '99999999-9', EXTERIOR_MASCARA_PESSOA_FISICA = '9999999', " +
                   (c.nomenclaturas ? "NOMENCLATURA_REGISTRO_EXTERIOR = 'RUC', EXTERIOR_NOMENCLATURA_FISICA = 'CI'"
                                    : "NOMENCLATURA_REGISTRO_EXTERIOR = NULL, EXTERIOR_NOMENCLATURA_FISICA = NULL"));
        conn->exec(std::string("UPDATE MERIX_VEN.ENTIDADE SET TIPO_ENTIDADE = '") + c.tipo + "' WHERE ID_ENTIDADE = 1006");
        Janela j(1006);
        EXPECT_EQ(j.w->Label2->text().toStdString(), c.rotulo);
        EXPECT_EQ(j.f("CPF_CNPJ").EditMask, c.mascara);
        EXPECT_EQ(j.f("CNPJ").EditMask, "99.999.999/9999-99");  // the separate CNPJ is always Brazilian
    }
}

TEST_F(Pecuarista, AbroadTheRucCheckDigitIsVerifiedExceptForANaturalPerson) {
    conn->exec("UPDATE MERIX.CONFIG_MERIX SET CODIGO_PAIS_EMPRESA = 595, VALIDA_RUC_REGISTRO_EXTERIOR = 1");
    // Besides right and wrong digits, the cases show that the hyphen is optional, that an empty
    // document is refused, and that a natural person keeps a digit that would fail for "J".
    struct Caso {
        const char* tipoPessoa;
        const char* documento;
        bool aceito;
    };
    // 1234567 8 weighs 2..9 from the right to 156; 11 - 156 % 11 is 9.
    const Caso casos[] = {
        {"J", "12345678-9", true}, {"J", "12345678-4", false}, {"A", "123456789", true},
        {"C", "", false},          {"F", "12345678-4", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipoPessoa) + " " + c.documento);
        Janela j(1006);
        // The person form that matters for this check is the one on the rancher's row, so it is
        // set there and the entity is left as it is.
        j.f("TIPO_PESSOA").AsString(c.tipoPessoa);
        j.f("CPF_CNPJ").AsString(c.documento);
        ui::Messages::clearLog();
        EXPECT_EQ(j.grava(), c.aceito);
        if (c.aceito) {
            // A session opened after the save reads the stored text, which must be just what was
            // typed: "123456789" gains no hyphen.
            auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
            auto cur = outra->execute("SELECT CPF_CNPJ FROM MERIX_PEC.PECUARISTA WHERE ID_ENTIDADE = 1006");
            ASSERT_TRUE(cur->next());
            EXPECT_EQ(cur->value(0).asString(), c.documento);
        } else {
            EXPECT_EQ(ultimaMensagem(), "Dígito Verificador do RUC inválido! ");
            // The row stays in edit after a refusal, so the clerk can correct the document and
            // save again.
            EXPECT_EQ(j.w->Q_Pecuarista.State(), db::dsEdit);
        }
    }
}

TEST_F(Pecuarista, ASecondWorkstationsChangeIsReportedAndKept) {
    Janela j(1006);
    // The window has read its row before the other workstation writes, so its save starts from a
    // rate that is no longer the stored one.
    j.f("ALIQUOTA_FUNRURAL").AsFloat(2.5);
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    outra->exec("UPDATE MERIX_PEC.PECUARISTA SET ALIQUOTA_FUNRURAL = 3 WHERE ID_ENTIDADE = 1006");
    // The refusal reaches the application's error window.
    std::string erro;
    // Arranged before the save, because the error window opens during it; its text is left in
    // erro.
    fechaErro(erro);
    EXPECT_FALSE(j.grava());
    EXPECT_NE(erro.find(db::kRecordChangedText), std::string::npos) << erro;
    // The other workstation's 3 stands and the 2.5 typed here is not written over it.
    EXPECT_EQ(valor("SELECT ALIQUOTA_FUNRURAL FROM MERIX_PEC.PECUARISTA WHERE ID_ENTIDADE = 1006"), "3");
    EXPECT_EQ(j.w->Q_Pecuarista.State(), db::dsEdit);
}

TEST_F(Pecuarista, ReservedBatchRangesMustBePositiveAndInOrder) {
    conn->exec("UPDATE MERIX.CONFIG_MERIX SET LOTES_ABATE_MANUAL_RESERVADOS = 1");
    struct Caso {
        double inicial, final;
        // Null when the range is accepted.
        const char* mensagem;
    };
    // The order of the checks shows in the messages: in 5 to 0 the final batch is also below the
    // initial one, yet the answer is about zero, so the sign is tested before the order. Equal
    // ends are a valid range of one batch.
    const Caso casos[] = {
        {0, 5, "Atenção! O campo Lote Inicial deve conter valor maior que Zero. "},
        {-1, 5, "Atenção! O campo Lote Inicial deve conter valor maior que Zero. "},
        {5, 0, "Atenção! O campo Lote Final deve conter valor maior que Zero. "},
        {5, -1, "Atenção! O campo Lote Final deve conter valor maior que Zero. "},
        {5, 3, "Atenção! O Lote Final não pode ser menor que o Lote Inicial. "},
        {5, 5, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.inicial) + " " + std::to_string(c.final));
        // Opened for each pair, so a range refused in one case does not stay in the window for the
        // next.
        Janela j(1006);
        EXPECT_FALSE(j.w->pnlLoteAbate->isHidden());
        j.f("NR_LOTE_INICIAL").AsFloat(c.inicial);
        j.f("NR_LOTE_FINAL").AsFloat(c.final);
        ui::Messages::clearLog();
        EXPECT_EQ(j.grava(), c.mensagem == nullptr);
        if (c.mensagem) {
            EXPECT_EQ(ultimaMensagem(), c.mensagem);
        }
    }
}

TEST_F(Pecuarista, FunruralRateFollowsTheBoxAndTheIncidence) {
    Janela j(1006);  // Funrural on the payroll incidence, 1.5 %
    EXPECT_EQ(j.f("ALIQUOTA_FUNRURAL").AsFloat(), 1.5);
    EXPECT_TRUE(j.w->DBEFunrural->isEnabled());
    // The revenue incidence clears and locks the rate, with the box still ticked.
    j.f("INCIDENCIA_FUNRURAL").AsString("R");
    // Setting a field from code raises no click, so the handler's work is called directly, with
    // the box's state as its argument.
    j.w->habilitaFunrural(true);
    EXPECT_EQ(j.f("ALIQUOTA_FUNRURAL").AsFloat(), 0);
    EXPECT_FALSE(j.w->DBEFunrural->isEnabled());
    EXPECT_EQ(ui::controlColor(j.w->DBEFunrural), ui::clMenu);
    // Going back to the payroll incidence unlocks the rate.
    j.f("INCIDENCIA_FUNRURAL").AsString("F");
    j.w->habilitaFunrural(true);
    EXPECT_TRUE(j.w->DBEFunrural->isEnabled());
    EXPECT_EQ(ui::controlColor(j.w->DBEFunrural), ui::clWindow);
    // The rate was cleared above, so it gets a value again; otherwise the zero expected below
    // would prove nothing.
    j.f("ALIQUOTA_FUNRURAL").AsFloat(2);
    // Clearing the box zeroes the rate, sets the revenue incidence and locks both.
    j.f("DESTACA_FUNRURAL").AsInteger(0);
    j.w->habilitaFunrural(false);
    EXPECT_EQ(j.f("ALIQUOTA_FUNRURAL").AsFloat(), 0);
    EXPECT_EQ(j.f("INCIDENCIA_FUNRURAL").AsString(), "R");
    EXPECT_FALSE(j.w->DBEFunrural->isEnabled());
    // The incidence is locked along with the rate while the box is clear, so "R" cannot be changed
    // until it is ticked again.
    EXPECT_FALSE(j.w->cxDBRGpFunrural->isEnabled());
}

TEST_F(Pecuarista, ProcessLinksAreCheckedAgainstTheStoredOnes) {
    conn->exec("INSERT INTO MERIX_FIS.REINF_PROCESSO (ID_REINF_PROCESSO, NUMERO_PROCESSO, CODIGO_EMPRESA, INICIO_VALIDADE, "
               "FIM_VALIDADE) VALUES (3, '5000001-00.2020.4.04.7100', 1, TO_DATE('01/01/2021', 'DD/MM/YYYY'), "
               "TO_DATE('31/12/2026', 'DD/MM/YYYY'))");
    Janela j(1006);
    struct Caso {
        double processo;
        const char* mensagem;
    };
    // Process 1 is already linked and 3 has the validity of a linked one; 2 meets neither rule.
    // Linking 1 again would repeat its own validity as well, so its message shows that the
    // duplicate is looked for first. The accepted case comes last, after the refusals have had
    // their chance to leave a row.
    for (const Caso& c : {Caso{1, "Operação Não Permitida. Esse mesmo processo já foi adicionado!"},
                          Caso{3, "Operação Não Permitida. Já Existe Um Processo com a mesma Validade!"}, Caso{2, nullptr}}) {
        SCOPED_TRACE(c.processo);
        ui::Messages::clearLog();
        EXPECT_EQ(ui::dispatch([&] { j.w->AdicionaProcesso(c.processo); }, j.w), c.mensagem == nullptr);
        if (c.mensagem) {
            EXPECT_EQ(ultimaMensagem(), c.mensagem);
        }
    }
    // The refused ones left no row behind; the accepted one is stored.
    EXPECT_EQ(j.w->Q_Processos.RecordCount(), 2);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_PEC.PECUARISTA_PROCESSO_JUDICIAL"), "2");
    // The answer is queued before the call, as the removal asks for confirmation while it runs.
    ui::Messages::answer(ui::IDYES);
    j.w->SpeedButton2Click();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_PEC.PECUARISTA_PROCESSO_JUDICIAL"), "1");
}

// The rancher row is updated from inside the entity's save, so the two documents must change
// together or not at all. The first block covers the save that succeeds, the second the one the
// rancher row refuses.
TEST_F(Pecuarista, EntitysChangedDocumentReachesTheRancherRowInTheSameSave) {
    {
        Detalhe x(1006, false);
        x.d->qryEntidade.Edit();
        x.f("CPF_CNPJ").AsString("529.982.247-25");
        // The detail window is used alone, without a rancher window: the hook set in SetUp carries
        // the document over.
        ASSERT_TRUE(x.d->GravaEntidade()) << ultimaMensagem();
    }
    EXPECT_EQ(valor("SELECT CPF_CNPJ FROM MERIX_PEC.PECUARISTA WHERE ID_ENTIDADE = 1006"), "529.982.247-25");
    // The rancher row refuses (its batch range): the entity keeps its document too.
    conn->exec("UPDATE MERIX.CONFIG_MERIX SET LOTES_ABATE_MANUAL_RESERVADOS = 1");
    {
        Detalhe x(1006, false);
        x.d->qryEntidade.Edit();
        x.f("CPF_CNPJ").AsString("390.533.447-05");
        ui::Messages::clearLog();
        // The refusal is raised from within the save, so dispatch is needed to turn it into false.
        EXPECT_FALSE(ui::dispatch([&] { x.d->GravaEntidade(); }, x.d));
        EXPECT_EQ(ultimaMensagem(), "Atenção! O campo Lote Inicial deve conter valor maior que Zero. ");
    }
    // Both tables still hold the document of the first block: the entity's own update is undone
    // when the rancher's part fails.
    EXPECT_EQ(valor("SELECT CPF_CNPJ FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = 1006"), "529.982.247-25");
    EXPECT_EQ(valor("SELECT CPF_CNPJ FROM MERIX_PEC.PECUARISTA WHERE ID_ENTIDADE = 1006"), "529.982.247-25");
}

TEST_F(Pecuarista, DetailButtonOpensTheWindowAndSaves) {
    Detalhe x(1006, false);
    ASSERT_TRUE(x.d->rbPecuarista->isEnabled());
    x.d->rbPecuarista->setChecked(true);
    bool aberta = false;
    // The clerk's part is played inside the modal window: the box is cleared and the window's own
    // save button pressed. Any other modal window is passed over, and aberta tells afterwards that
    // the right one did appear.
    modal::Watch w([&](QWidget* janela) {
        auto* p = qobject_cast<TF_Entidade2_Pecuarista*>(janela);
        if (!p) return;
        aberta = true;
        p->Q_Pecuarista.FieldByName("DESTACA_FUNRURAL").AsInteger(0);
        p->B_Grava->Click();
    });
    ui::dispatch([&] { x.d->bbEditTipoEntidadeClick(); }, x.d);
    EXPECT_TRUE(aberta);
    // The button's window must be gone after the save and its global cleared, so that nothing
    // reaches a freed window through it.
    EXPECT_EQ(F_Entidade2_Pecuarista, nullptr);
    EXPECT_EQ(valor("SELECT DESTACA_FUNRURAL FROM MERIX_PEC.PECUARISTA WHERE ID_ENTIDADE = 1006"), "0");
}

TEST_F(Pecuarista, RemovingTheKindDeletesTheRancherRowAndItsProcessesAndPapers) {
    Detalhe x(1006, false);
    // The kind is chosen first, since the remove button acts on the chosen kind and must be
    // enabled for it.
    x.d->rbPecuarista->setChecked(true);
    ASSERT_TRUE(x.d->bbDelTipoEntidade->isEnabled());
    ui::Messages::answer(ui::IDYES);
    // The confirmation is already answered above, so the removal runs through without waiting for
    // a clerk.
    EXPECT_TRUE(ui::dispatch([&] { x.d->bbDelTipoEntidadeClick(); }, x.d)) << ultimaMensagem();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_PEC.PECUARISTA WHERE ID_ENTIDADE = 1006"), "0");
    // The three child tables are counted whole, without a filter, so a row left behind would be
    // found even if its rancher is gone.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_PEC.PECUARISTA_PROCESSO_JUDICIAL"), "0");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_PEC.PECUARISTA_ASSINATURA"), "0");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_PEC.PECUARISTA_DOCUMENTOS"), "0");
}

// At home the separate CNPJ is checked only when it is used and the company validates documents.
TEST_F(Pecuarista, TheSeparateCnpjIsCheckedWhenItIsUsedAndTheCompanyValidates) {
    struct Caso {
        int possui;
        int valida;
        const char* cnpj;
        bool aceito;
    };
    // In 11.222.333/0001-81 the twelve digits weigh 102, and 11 - 102 % 11 is 8; with that 8 they
    // weigh 120, and 11 - 120 % 11 is 1. So 82 is wrong, and it must still pass when the separate
    // CNPJ is not in use or the company does not validate.
    const Caso casos[] = {
        {1, 1, "11.222.333/0001-81", true},  {1, 1, "11.222.333/0001-82", false}, {1, 1, "99.999.999/9999-99", false},
        {0, 1, "11.222.333/0001-82", true},  {1, 0, "11.222.333/0001-82", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.possui) + " " + std::to_string(c.valida) + " " + c.cnpj);
        conn->exec("UPDATE MERIX.CONFIG_MERIX SET VALIDAR_CNPJ_CPF = " + std::to_string(c.valida));
        Janela j(1006);
        j.f("POSSUI_CNPJ").AsInteger(c.possui);
        j.f("CNPJ").AsString(c.cnpj);
        ui::Messages::clearLog();
        EXPECT_EQ(j.grava(), c.aceito);
        if (c.aceito) {
            auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
            auto cur = outra->execute("SELECT POSSUI_CNPJ || ' ' || CNPJ FROM MERIX_PEC.PECUARISTA WHERE ID_ENTIDADE = 1006");
            ASSERT_TRUE(cur->next());
            // An unchecked number is stored as typed, even with the box clear: the save neither
            // corrects nor empties it.
            EXPECT_EQ(cur->value(0).asString(), std::to_string(c.possui) + " " + c.cnpj);
        } else {
            EXPECT_EQ(ultimaMensagem(), "CNPJ Inválido!");
            EXPECT_EQ(j.w->Q_Pecuarista.State(), db::dsEdit);
        }
    }
}

}  // namespace
