// The supplier window over the demo database: opened from the entity window's "&Detalhe", its save
// in one transaction with the conflict check and its rules in order, the PIX key's typing, the
// reception modes, the supply tab, the accounts and the lists.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QTest>
#include <map>

#include "erpdb/Erpdb.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/tests/ModalHelpers.h"
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor.h"
#include "ledgerpatch/entities/tests/EntidadesFixture.h"
#include "platform/db/OraError.h"
#include "platform/ui/Dispatch.h"

namespace {

using D = TF_Entidade2_Detalhe;

// Gives each test the demo database with message boxes answered from a script, so a test can queue
// replies beforehand and read the log afterwards. The helpers turn refusals, which travel as
// exceptions, into plain results.
class Fornecedor : public EntidadesBase {
protected:
    // Both settings are switched off so that saves do not depend on those checks. The insert joins
    // each entity's postal code with every city and folds the result by GROUP BY, which leaves one
    // row per code with the lowest city number; NOT EXISTS keeps codes already stored from being
    // inserted twice.
    void SetUp() override {
        EntidadesBase::SetUp();
        ui::Messages::script();
        conn->exec("UPDATE MERIX.CONFIG_MERIX SET VALIDAR_INSCRICAO_ESTADUAL = 0, UTILIZA_WEBSERVICE_CEP = 0");
        // The postal codes of the entities these tests save.
        conn->exec("INSERT INTO MERIX_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE, BAIRRO)"
                   " SELECT E.CEP, 'RUA', MIN(C.CODIGO), 'CENTRO' FROM MERIX_VEN.ENTIDADE E, MERIX_FIN.CIDADE C"
                   " WHERE E.ID_ENTIDADE IN (1001, 1004) AND E.CEP IS NOT NULL"
                   " AND NOT EXISTS (SELECT 1 FROM MERIX_FIN.CEP P WHERE P.CEP = E.CEP) GROUP BY E.CEP");
    }
    // The window registration and the message script outlive a test unless they are undone here.
    // Both are undone while the base fixture is still up.
    void TearDown() override {
        TF_Entidade2_Detalhe::RegistraJanelaTipo(D::Fornecedor, {});
        ui::Messages::unscript();
        EntidadesBase::TearDown();
    }
    // Gives an empty name when nothing in the window has the focus; it is used to explain a failed
    // focus check.
    static std::string foco(QWidget* janela) {
        QWidget* f = janela->focusWidget();
        return f ? f->objectName().toStdString() : std::string();
    }
    // Runs a handler: false after a refusal, or after an error (its text in `erro`), which the
    // application would show in its error window.
    template <class F>
    static bool tenta(F&& f) {
        try {
            f();
            return true;
        } catch (const db::EAbort&) {
        } catch (const ui::EAbort&) {
        } catch (const std::exception& e) {
            // Written for errors alone and not reset by a success or a refusal, so the text is
            // meaningful just after an error.
            erro() = e.what();
        }
        return false;
    }
    // A function-local string gives the static helpers one shared place for the text without a
    // separate definition outside the class.
    static std::string& erro() {
        static std::string e;
        return e;
    }
};

// The supplier window of an entity, shown without a modal loop beside its entity window, every
// tab made after the show (as a clerk's visits would).
struct Janela {
    // The supplier window takes no entity argument, so the entity window in e has to exist before
    // it is created. Pass false for todasAsAbas when a test is about tabs that have not been made
    // yet.
    explicit Janela(double entidade, bool todasAsAbas = true) : e(entidade, false) {
        w = new TF_Entidade2_Fornecedor();
        w->Show();
        // Lets the work queued by the show finish before the remaining tabs are built.
        QApplication::processEvents();
        if (todasAsAbas) fw::ConstroiPaginas(w);
    }
    // A test may end in the middle of an edit. The edit and the pending updates are dropped first,
    // so freeing the window has no typed data left to deal with.
    ~Janela() {
        if (w->EditandoFornecedor()) w->qryFornecedor.Cancel();
        w->qryFornecedor.CancelUpdates();
        w->Free();
    }
    // The destructor frees w, so a copy would free the same window twice.
    Janela(const Janela&) = delete;
    Janela& operator=(const Janela&) = delete;
    db::Field& f(const char* nome) { return w->qryFornecedor.FieldByName(nome); }
    void edita() { w->PoeEmEdicao(); }
    // Reports a refusal, an error and a plain false alike as false; tests tell them apart by the
    // message log and the row's state.
    bool grava() {
        try {
            return w->GravaFornecedor();
        } catch (const db::EAbort&) {
        } catch (const ui::EAbort&) {
        } catch (const std::exception&) {
        }
        return false;
    }
    // Declared before w on purpose: members are built in this order, and e is destroyed after the
    // destructor's body has freed the supplier window.
    Detalhe e;
    TF_Entidade2_Fornecedor* w;
};

// The same text is expected for a row changed elsewhere and for a row deleted elsewhere.
const std::string kConflito = std::string("Erro durante a gravação dos dados.\r") + db::kRecordChangedText;

// --- opening from the entity window and saving

TEST_F(Fornecedor, DetailOpensTheWindowForAStoredAndANewSupplierAndSavesBoth) {
    // Makes the entity window open this window for the supplier kind; TearDown empties the entry
    // again.
    TF_Entidade2_Detalhe::RegistraJanelaTipo(D::Fornecedor, F_Entidade2_Fornecedor);
    struct Caso {
        double entidade;
        const char* vendedor;  // shown when the window opens
    };
    // Entity 1004 has a stored supplier and 1001 has none, so the same steps cover an update and
    // an insert.
    for (const Caso& c : {Caso{1004, "RICARDO"}, Caso{1001, ""}}) {
        SCOPED_TRACE(c.entidade);
        Detalhe x(c.entidade, false);
        ASSERT_TRUE(x.d->rbFornecedor->isEnabled());
        x.d->rbFornecedor->setChecked(true);
        QApplication::processEvents();
        std::string mostrado, aba, bloqueio;
        bool armazem = true;
        // The click below does not return until the supplier window closes, so the window is
        // driven from this callback. What it shows is copied to locals because it has been
        // released by the time the expectations run.
        modal::Watch watch([&](QWidget* janela) {
            auto* w = qobject_cast<TF_Entidade2_Fornecedor*>(janela);
            // Another window that turns up while watching is passed over.
            if (!w) return;
            mostrado = w->dbeNomeVendedor->text().toStdString();
            aba = w->PageControl1->ActivePage()->objectName().toStdString();
            bloqueio = w->b_bloquear->text().toStdString();
            armazem = w->tsArmazem->TabVisible();
            w->PoeEmEdicao();
            w->qryFornecedor.FieldByName("NOME_VENDEDOR").AsString("JULIANA");
            w->B_Grava->click();
        });
        EXPECT_TRUE(ui::dispatch([&] { x.d->bbEditTipoEntidadeClick(); }));
        EXPECT_TRUE(watch.fired());
        EXPECT_EQ(F_Entidade2_Fornecedor, nullptr);  // released
        EXPECT_EQ(mostrado, c.vendedor);
        EXPECT_EQ(aba, "tsInformacoes");
        EXPECT_EQ(bloqueio, "&Bloquear Compra");
        EXPECT_FALSE(armazem) << "company 1 is no agricultural company";
        EXPECT_TRUE(x.d->cbFornecedor->isChecked());
        // Another workstation sees the supplier, its relation once, and the entity's data copied in.
        auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
        const std::string id = std::to_string(int(c.entidade));
        // Read by position below: columns 1 and 2 are comparisons that come back as 1 or 0, column
        // 6 turns a missing account into 0, and column 7 counts the relations of kind 3.
        auto cur = outra->execute(
            "SELECT F.NOME_VENDEDOR, F.CODIGO_FORNECEDOR = E.CODIGO_ENTIDADE, F.RAZAO_SOCIAL = E.NOME, F.TIPO_FORNECEDOR, "
            "F.FORMA_LANCAMENTO, F.FORMA_CALCULO_DIFAL, NVL(F.CODIGO_CONTA_CONTABIL, 0), (SELECT COUNT(*) FROM "
            "MERIX_VEN.RELACIONAMENTO_ENTIDADE R WHERE R.ID_ENTIDADE = E.ID_ENTIDADE AND R.ID_TIPO_ENTIDADE = 3) "
            "FROM MERIX_MAT.FORNECEDOR F, MERIX_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = F.ID_ENTIDADE AND F.ID_ENTIDADE = " +
            id);
        ASSERT_TRUE(cur->next());
        EXPECT_EQ(cur->value(0).asString(), "JULIANA");
        EXPECT_EQ(cur->value(2).asInt(), 1);
        EXPECT_EQ(cur->value(7).asInt(), 1);
        // Supplier 1004 must keep a code that differs from its entity code and its type "P", while
        // the new row shows what the insert filled in.
        if (c.entidade == 1004) {
            EXPECT_EQ(cur->value(1).asInt(), 0) << "a stored supplier keeps its own code";
            EXPECT_EQ(cur->value(3).asString(), "P");
        } else {
            // The new row's key is the entity code, with the defaults and the configured account.
            EXPECT_EQ(cur->value(1).asInt(), 1);
            EXPECT_EQ(cur->value(3).asString(), "M");
            EXPECT_EQ(cur->value(4).asString(), "B");
            EXPECT_EQ(cur->value(5).asString(), "U");
            EXPECT_EQ(cur->value(6).asInt(), 2);
        }
    }
}

// The first save inserts the supplier with its relation, and the second must notice that the
// relation is there already, so the count stays at 1 instead of reaching 2.
TEST_F(Fornecedor, ANewSupplierGetsOneRelationOverTwoSavesAndItsListsTheNewCode) {
    Janela j(1001);
    EXPECT_TRUE(j.w->qryFornecedor.IsEmpty());
    j.edita();
    // Asking for edit mode on an empty query starts an insert, and the defaults checked next are
    // already on the row before anything is saved.
    EXPECT_EQ(j.w->qryFornecedor.State(), db::dsInsert);
    EXPECT_EQ(j.f("SUJEITO_RETENCAO_IVA").AsInteger(), 0);
    EXPECT_EQ(j.f("CONTA").AsString(), "2101");
    ASSERT_TRUE(j.grava());
    j.edita();
    j.f("NOME_VENDEDOR").AsString("OUTRO");
    ASSERT_TRUE(j.grava());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 1001 AND ID_TIPO_ENTIDADE = 3"),
              "1");
    // A block made now hangs on the new code, not on the empty one the lists opened with.
    ui::Messages::input(std::string("TESTE"));
    ASSERT_TRUE(tenta([&] { j.w->b_bloquearClick(); }));
    // One record proves that the list was read again under the stored code; a list still tied to
    // the empty code would not show the block.
    EXPECT_EQ(j.w->qryBloqueio.RecordCount(), 1);
    EXPECT_EQ(j.w->b_bloquear->text(), "Des&bloquear Compra");
}

// The counterpart of the defaults in the test above, where withholding starts at 0 and the account
// at "2101". The settings are changed before the window is opened, so the new row is built from
// them.
TEST_F(Fornecedor, ACountryOf5860StartsSubjectToWithholdingAndNoDefaultAccountLeavesItEmpty) {
    conn->exec("UPDATE MERIX.CONFIG_MERIX SET CODIGO_PAIS_EMPRESA = 5860, CONTA_CONTABIL_DEFAULT_FORNEC = NULL");
    Janela j(1001);
    j.edita();
    EXPECT_EQ(j.f("SUJEITO_RETENCAO_IVA").AsInteger(), 1);
    EXPECT_TRUE(j.f("CONTA").IsNull());
}

// The third entry of the kind list is the supplier's: 3 is the kind counted in
// RELACIONAMENTO_ENTIDADE, and 8 makes storing the relation fail. Row and relation belong to one
// transaction, so the failure of one must leave neither behind.
TEST_F(Fornecedor, AFailingRelationLeavesNoSupplierRow) {
    Janela j(1001);
    // A supplier kind the database does not know: the relation is refused.
    j.e.d->AbreParametroSetup({1, 2, 8, 6, 4, 5, 7, 9, 10});
    j.edita();
    EXPECT_FALSE(j.grava());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_MAT.FORNECEDOR WHERE ID_ENTIDADE = 1001"), "0");
    // The window stays in edit after the failure, so the retry below needs no retyping.
    EXPECT_TRUE(j.w->EditandoFornecedor());
    // The kind back: the same save goes through.
    j.e.d->AbreParametroSetup({1, 2, 3, 6, 4, 5, 7, 9, 10});
    EXPECT_TRUE(j.grava());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_MAT.FORNECEDOR WHERE ID_ENTIDADE = 1001"), "1");
}

// Three races against a second connection: the same column changed, a column the window does not
// write changed, and the row deleted. In each the other connection acts after the window has read
// the row, so the outcome is decided by the comparison made at the save.
TEST_F(Fornecedor, AChangeAtAnotherWorkstationIsNotOverwritten) {
    Janela j(1004);
    j.edita();
    j.f("NOME_VENDEDOR").AsString("JULIANA");
    // A separate login on the same file plays the other workstation; its statements do not pass
    // through the window's queries.
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    outra->exec("UPDATE MERIX_MAT.FORNECEDOR SET NOME_VENDEDOR = 'MARCOS' WHERE CODIGO_FORNECEDOR = 1");
    ui::Messages::clearLog();
    EXPECT_FALSE(j.grava());
    EXPECT_EQ(ultimaMensagem(), kConflito);
    EXPECT_EQ(valor("SELECT NOME_VENDEDOR FROM MERIX_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 1"), "MARCOS");
    // The refused save leaves both sides alone: the database keeps MARCOS, and the window stays in
    // edit with JULIANA still typed.
    EXPECT_EQ(j.w->qryFornecedor.State(), db::dsEdit);
    EXPECT_EQ(j.f("NOME_VENDEDOR").AsString(), "JULIANA");
    // Closing: a refused save keeps the window, "No" lets it go.
    bool fecha = true;
    // The reply is queued before the close is asked for. Yes means save, and the save meets the
    // same conflict, so closing is refused.
    ui::Messages::answer(ui::IDYES);
    ui::dispatch([&] { j.w->OnCloseQuery(fecha); });
    EXPECT_FALSE(fecha);
    ui::Messages::answer(ui::IDNO);
    // Set back to true because the refused close left it false; otherwise the next expectation
    // could not tell a permission from a leftover.
    fecha = true;
    ui::dispatch([&] { j.w->OnCloseQuery(fecha); });
    EXPECT_TRUE(fecha);

    // A column the window only reads, changed meanwhile, is no conflict.
    Janela k(1004);
    // Runs after k has read the row and before its save. The final read must find both values,
    // which shows that the save did not write the old CODIGO_EMPENHO back.
    outra->exec("UPDATE MERIX_MAT.FORNECEDOR SET CODIGO_EMPENHO = 1 WHERE CODIGO_FORNECEDOR = 1");
    k.edita();
    k.f("NOME_VENDEDOR").AsString("JULIANA");
    EXPECT_TRUE(k.grava());
    auto cur = outra->execute("SELECT NOME_VENDEDOR, CODIGO_EMPENHO FROM MERIX_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 1");
    ASSERT_TRUE(cur->next());
    EXPECT_EQ(cur->value(0).asString(), "JULIANA");
    EXPECT_EQ(cur->value(1).asInt(), 1);

    // A supplier deleted meanwhile is not written back.
    Janela m(1005);
    m.edita();
    m.f("NOME_VENDEDOR").AsString("JULIANA");
    // The update then finds no row to change. It must be reported as a conflict, and the supplier
    // must not be inserted again.
    outra->exec("DELETE FROM MERIX_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 2");
    ui::Messages::clearLog();
    EXPECT_FALSE(m.grava());
    EXPECT_EQ(ultimaMensagem(), kConflito);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 2"), "0");
    EXPECT_EQ(m.f("NOME_VENDEDOR").AsString(), "JULIANA");
}

// --- the save rules

TEST_F(Fornecedor, SaveRulesRunInOrderWithTheirMessageTabAndFocus) {
    // The full order the window must report. "histórico" and "órgão sem inspeção" have no row in
    // the table below; what a save does with the history code and a blank inspection number is
    // checked in SavingSettlesTheSanitaryBodyHistoryAndSupplierType.
    const std::vector<std::string> ordem = {"modelo arquivo", "modelo etiqueta", "conta contábil", "histórico",
                                            "tipo fornecedor", "órgão sanitário", "órgão sem inspeção",
                                            "forma de pagamento"};
    // One change to supplier 1004 and its outcome. An empty message means the save must succeed,
    // and the tab and focus columns are then not looked at.
    struct Caso {
        const char* regra;
        std::function<void(Janela&)> quebra;
        const char* mensagem;
        const char* aba;
        const char* foco;
    };
    // Returns a step to run later on a window, so the arguments are captured by value; a reference
    // to them would dangle once this call is over.
    auto pix = [](const char* tipo, const char* chave) {
        return [=](Janela& j) {
            j.f("FORMA_LANCAMENTO").AsString("P");
            j.f("TIPO_CHAVE").AsString(tipo);
            j.f("CHAVE_PIX").AsString(chave);
        };
    };
    // Fills bank, agency and account, then clears the one named, so a refusal can come just from
    // that field. A null name leaves the deposit complete.
    auto deposito = [](const char* falta) {
        return [=](Janela& j) {
            j.f("FORMA_LANCAMENTO").AsString("D");
            j.f("CODIGO_BANCO").AsInteger(41);
            j.f("CODIGO_AGENCIA").AsString("0123");
            j.f("CONTA_CORRENTE_FORNECEDOR").AsString("0600123");
            if (falta) j.f(falta).Clear();
        };
    };
    // In the rows below a plus sign with 12 digits is refused and one with 13 digits is accepted.
    const char* const telefone = "Padrão tipo chave Telefone está incorreto! Por favor, verifique!";
    // The rows try the lengths around both documents: 11 and 14 digits pass, 12 and 15 are
    // refused, and 11 digits followed by a blank still pass.
    const char* const documento = "Padrão tipo chave CPF/CNPJ está incorreto! Por favor, verifique!";
    // Rows start from what supplier 1004 holds at that moment. The first one clears just the file
    // model and is refused because the stored mode is "0"; the second moves to mode "2", is
    // accepted and so changes the starting point of those after it. Keep that in mind when
    // inserting or moving a row.
    const Caso casos[] = {
        {"modelo arquivo", [](Janela& j) { j.f("ID_LAYOUT_ARQUIVO_EXP_REC").Clear(); },
         "Campo Modelo Arquivo é obrigatório preenchimento!\rFoi selecionada a Forma Recepção Produtos/Materiais "
         "\"Recepcionar pela Etiqueta do Fornecedor usando dados do arquivo\"!",
         "tbsRecebimento", "dbeModeloArquivo"},
        // Without a file model only the file reception mode is refused.
        {"modelo arquivo",
         [](Janela& j) {
             // Same missing file model as in the row before, but under a mode that does not ask
             // for one.
             j.f("FORMA_RECEPCAO_PROD_MAT").AsString("2");
             j.f("ID_LAYOUT_ARQUIVO_EXP_REC").Clear();
         },
         "", "", ""},
        {"modelo etiqueta", [](Janela& j) { j.f("FORMA_RECEPCAO_PROD_MAT").AsString("1"); },
         "Campo Modelo Etiqueta obrigatório preenchimento!\rFoi selecionada a Forma Recepção Produtos/Materiais "
         "\"Recepcionar pela Etiqueta do Fornecedor usando dados do codbar\"!",
         "tbsRecebimento", "dbeModeloEtiqueta"},
        {"modelo etiqueta",
         [](Janela& j) {
             // The mode is set again although an earlier row tried it, because that row was
             // refused and nothing of it was stored.
             j.f("FORMA_RECEPCAO_PROD_MAT").AsString("1");
             j.f("ID_LAYOUT_ARQUIVO_EXP_REC").Clear();
             j.f("ID_LAYOUT_ETIQUETA_TERCEIROS").AsInteger(1);
         },
         "", "", ""},
        // A parent account, an inactive one.
        {"conta contábil", [](Janela& j) { j.f("CONTA").AsString("2"); }, "Conta Contábil não cadastrada!",
         "tsContabilidade", "dbeContaContabil"},
        {"conta contábil", [](Janela& j) { j.f("CONTA").AsString("2102"); }, "Conta Contábil informada está desativada!",
         "tsContabilidade", "dbeContaContabil"},
        {"conta contábil", [](Janela& j) { j.f("CONTA").Clear(); }, "", "", ""},
        {"tipo fornecedor", [](Janela& j) { j.f("CODIGO_TIPO_FORNECEDOR").AsInteger(99); }, "Tipo Fornecedor Inválido !",
         "tsInformacoes", "dbeTipo"},
        {"órgão sanitário", [](Janela& j) { j.f("ORGAO_SANITARIO").AsString(" "); },
         "Atenção! Órgão Sanitário deve ser informado! Por favor, verifique!!", "tbsRecebimento", "cbOrgaoSanitario"},
        // The sanitary body is owed only by a raw-material supplier with an inspection number. Each
        // accepted row is stored, so a row sets whatever an earlier one may have changed.
        {"órgão sanitário",
         [](Janela& j) {
             // Type "P" with a blank inspection number: one of the two conditions is absent, so
             // the blank sanitary body passes.
             j.f("TIPO_FORNECEDOR").AsString("P");
             j.f("SIF").AsString(" ");
             j.f("ORGAO_SANITARIO").AsString(" ");
         },
         "", "", ""},
        {"órgão sanitário",
         [](Janela& j) {
             // The other half: an inspection number is present, but the supplier is not of type
             // "P".
             j.f("TIPO_FORNECEDOR").AsString("M");
             j.f("SIF").AsString("1234");
             j.f("ORGAO_SANITARIO").AsString(" ");
         },
         "", "", ""},
        // A deposit needs each of bank, agency and account: each missing alone, and none missing.
        {"forma de pagamento", deposito("CODIGO_BANCO"), "Atenção! É obrigatório informar o Banco! Por favor, verifique!!",
         "tsInformacoes", "dbeBanco"},
        {"forma de pagamento", deposito("CODIGO_AGENCIA"),
         "Atenção! É obrigatório informar a Agência! Por favor, verifique!!", "tsInformacoes", "dbeAgencia"},
        {"forma de pagamento", deposito("CONTA_CORRENTE_FORNECEDOR"),
         "Atenção! É obrigatório informar a Conta! Por favor, verifique!!", "tsInformacoes", "dbeConta"},
        {"forma de pagamento", deposito(nullptr), "", "", ""},
        {"forma de pagamento",
         [&](Janela& j) {
             // The helper sets the payment form to "D", so "B" has to be written after it. With
             // "B" the missing bank and the empty PIX fields are all accepted.
             deposito("CODIGO_BANCO")(j);
             j.f("FORMA_LANCAMENTO").AsString("B");
             j.f("TIPO_CHAVE").Clear();
             j.f("CHAVE_PIX").Clear();
         },
         "", "", ""},
        {"forma de pagamento", pix("", "compras@serra.example"),
         "Atenção! É obrigatório informar o Tipo Chave Pix! Por favor, verifique!!", "tsInformacoes", "dbrgTipoChave"},
        {"forma de pagamento", pix("", ""), "Atenção! É obrigatório informar o Tipo Chave Pix! Por favor, verifique!!",
         "tsInformacoes", "dbrgTipoChave"},
        {"forma de pagamento", pix("01", ""), "Atenção! É obrigatório informar a Chave Pix! Por favor, verifique!!",
         "tsInformacoes", "dbmChavePix"},
        {"forma de pagamento", pix("01", "+555199988776"), telefone, "tsInformacoes", "dbmChavePix"},
        {"forma de pagamento", pix("01", "+5551999887766"), "", "", ""},
        {"forma de pagamento", pix("02", "compras.serra.example"),
         "Padrão tipo chave E-mail está incorreto! Por favor, verifique!", "tsInformacoes", "dbmChavePix"},
        {"forma de pagamento", pix("02", "compras@serra.example"), "", "", ""},
        {"forma de pagamento", pix("03", "12345678901"), "", "", ""},
        {"forma de pagamento", pix("03", "123456789012"), documento, "tsInformacoes", "dbmChavePix"},
        {"forma de pagamento", pix("03", "231456780001689"), documento, "tsInformacoes", "dbmChavePix"},
        {"forma de pagamento", pix("03", "12345678901 "), "", "", ""},
        {"forma de pagamento", pix("03", "23145678000168"), "", "", ""},
        {"forma de pagamento", pix("04", "123e4567-e89b-12d3-a456-426614174000"), "", "", ""},
    };
    {
        Janela j(1004);
        std::vector<std::string> nomes;
        for (const auto& r : j.w->RegrasGravacao()) nomes.push_back(r.first);
        // Comparing whole lists checks the order as well as the names, since the first rule that
        // fails decides what the user sees.
        EXPECT_EQ(nomes, ordem);
    }
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.regra) + ": " + c.mensagem);
        // Catches a misspelt rule name in the table, which would otherwise go unnoticed because
        // the name is used just for the trace.
        ASSERT_NE(std::find(ordem.begin(), ordem.end(), c.regra), ordem.end());
        Janela j(1004);
        j.edita();
        c.quebra(j);
        // None of the refusals names this tab, so finding the expected one active afterwards
        // proves that the refusal switched to it. Leaving for another tab also applies the
        // reception mode to the models, as a clerk's visit would.
        j.w->PageControl1->setActivePage(j.w->TabFiscal);
        ui::Messages::clearLog();
        const bool gravou = j.grava();
        // An empty message reads as "saved", so the table needs no separate flag for the outcome.
        EXPECT_EQ(gravou, !*c.mensagem);
        if (!*c.mensagem) continue;
        // Exactly one message: the first refusal ends the run, and later rules do not add theirs.
        ASSERT_EQ(ui::Messages::log().size(), 1u);
        EXPECT_EQ(ultimaMensagem(), c.mensagem);
        EXPECT_EQ(j.w->PageControl1->ActivePage()->objectName().toStdString(), c.aba);
        QWidget* esperado = j.w->findChild<QWidget*>(QString::fromLatin1(c.foco));
        ASSERT_NE(esperado, nullptr);
        // A group such as dbrgTipoChave hands the focus to one of its buttons, so a focused
        // descendant counts as well as the control itself.
        EXPECT_TRUE(QApplication::focusWidget() == esperado || esperado->isAncestorOf(QApplication::focusWidget()))
            << foco(j.w);
        EXPECT_EQ(j.w->qryFornecedor.State(), db::dsEdit) << "kept as typed";
    }
}

// Here the save is accepted and adjusts the row. A blank SIF drops the sanitary body, and the
// typed codes are turned into ids: history code 102 becomes ID_HISTORICO 2 and type code 20
// becomes ID_TIPO_FORNECEDOR 2.
TEST_F(Fornecedor, SavingSettlesTheSanitaryBodyHistoryAndSupplierType) {
    Janela j(1004);
    j.edita();
    j.f("SIF").AsString(" ");
    j.f("CODIGO_HISTORICO").AsInteger(102);
    j.f("CODIGO_TIPO_FORNECEDOR").AsInteger(20);
    ASSERT_TRUE(j.grava());
    // The three parts are joined so that one comparison covers them: "-" for no sanitary body,
    // then the two ids.
    EXPECT_EQ(valor("SELECT NVL(ORGAO_SANITARIO, '-') || ' ' || ID_HISTORICO || ' ' || ID_TIPO_FORNECEDOR "
                    "FROM MERIX_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 1"),
              "- 2 2");
    // Without a type code the type goes; an empty history code finds no history.
    j.edita();
    j.f("CODIGO_TIPO_FORNECEDOR").Clear();
    j.f("CODIGO_HISTORICO").Clear();
    ASSERT_TRUE(j.grava());
    // NVL shows a missing id as 0, so "0 0" means both ids were emptied along with their codes.
    EXPECT_EQ(valor("SELECT NVL(ID_HISTORICO, 0) || ' ' || NVL(ID_TIPO_FORNECEDOR, 0) FROM MERIX_MAT.FORNECEDOR "
                    "WHERE CODIGO_FORNECEDOR = 1"),
              "0 0");
}

// --- typing

TEST_F(Fornecedor, TypingThroughTheEditsKeepsToMasksLengthsAndThePixRules) {
    Janela j(1004);
    j.w->PageControl1->setActivePage(j.w->tsInformacoes);
    QApplication::processEvents();
    // Events are run after the focus change so that enter handlers finish before the first key,
    // and again afterwards so that their effects are in place when the text is read.
    auto digita = [&](QWidget* w, const QString& texto) {
        w->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        QTest::keyClicks(w, texto);
        QApplication::processEvents();
    };
    // The seller's name stops at its column's 60 characters.
    j.w->dbeNomeVendedor->clear();
    digita(j.w->dbeNomeVendedor, QString(61, 'A'));
    EXPECT_EQ(j.w->dbeNomeVendedor->text().size(), 60);
    // Choosing "Telefone" clears the key; typed digits get the country prefix, letters and a
    // fifteenth character are refused.
    j.w->dbrgTipoChave->button(0)->click();
    QApplication::processEvents();
    EXPECT_TRUE(j.w->dbmChavePix->toPlainText().isEmpty());
    // The field is checked as well as the edit, since the old key must not survive in the row
    // under the new key type.
    EXPECT_TRUE(j.f("CHAVE_PIX").IsNull());
    // Thirteen keys: the x is dropped, the first eleven digits follow "+55" to make 14 characters,
    // and the last 1 no longer fits.
    digita(j.w->dbmChavePix, QStringLiteral("51x9998877661"));
    EXPECT_EQ(j.w->dbmChavePix->toPlainText(), "+5551999887766");
    // "CPF/CNPJ": letters are not taken; leaving with 12 digits is refused.
    j.w->dbrgTipoChave->button(2)->click();
    // The letters a and b are dropped and twelve digits remain. That is one more than the accepted
    // 11 and two short of 14, so the check below refuses the key.
    digita(j.w->dbmChavePix, QStringLiteral("12a345678901b2"));
    EXPECT_EQ(j.w->dbmChavePix->toPlainText(), "123456789012");
    ui::Messages::clearLog();
    EXPECT_FALSE(tenta([&] { j.w->ValidaCampoChavePix(); }));
    EXPECT_EQ(ultimaMensagem(), "Padrão tipo chave CPF/CNPJ está incorreto! Por favor, verifique!");
    // A random key holds a UUID's 36 characters, and no more.
    j.w->dbrgTipoChave->button(3)->click();
    // Thirty-seven characters are typed, and the last one has to be refused.
    digita(j.w->dbmChavePix, QStringLiteral("123e4567-e89b-12d3-a456-4266141740001"));
    EXPECT_EQ(j.w->dbmChavePix->toPlainText(), "123e4567-e89b-12d3-a456-426614174000");
    // The occupation code keeps its mask; the stored value has no literal.
    j.w->gbSEFIP->setVisible(true);
    j.w->dbeCBO->setFocus(Qt::OtherFocusReason);
    // The cursor goes to the start so that the digits fill the mask from its first position.
    j.w->dbeCBO->setCursorPosition(0);
    QTest::keyClicks(j.w->dbeCBO, QStringLiteral("622010"));
    // Moving the focus away hands the typed text to the field, so it has to happen before the
    // field is read.
    j.w->dbeNomeVendedor->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(j.f("CBO").AsString(), "622010");
    EXPECT_EQ(j.w->dbeCBO->text(), "6220-10");
}

// Object names are plain text to the compiler, so a rename shows up here and not as a failed
// lookup at run time. The window is opened with its tabs made; otherwise names on tabs not yet
// shown would be missing.
TEST_F(Fornecedor, EveryNamedControlIsFoundByItsName) {
    Janela j(1004);
    for (const char* nome :
         {"PageControl1", "tsInformacoes", "tbsRecebimento", "TabFiscal", "tsDesenpenho", "tsFornecimento", "tsContabilidade",
          "tsHistBloqueio", "tsOcorrencia", "tsArmazem", "TabSheet1", "b_bloquear", "B_Grava", "B_Sair",
          "Pnl_ContaAnaliticaAutomatica", "Edt_ContaSintetica", "Lbl_ContaAnalitica", "dbmChavePix", "dbrgTipoChave",
          "dbeBanco", "dbeAgencia", "cbOrgaoSanitario", "dbeSIF", "cbFormaRecepcao", "dbeModeloArquivo", "dbeModeloEtiqueta",
          "grdGrupo", "grdMaterial", "grdParametroConta", "grdContaCategoria", "grdBloqueio", "grdOcorrencia", "grdArmazem",
          "grdContasBancarias"})
        EXPECT_NE(j.w->findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
    EXPECT_EQ(j.w->B_Novo->isVisible(), false);
    EXPECT_EQ(j.w->size(), QSize(790, 670));
}

// --- tabs made on demand

TEST_F(Fornecedor, ATabIsMadeWithItsListsWhenFirstShownOrLookedUp) {
    // Opened without building the remaining tabs, which is the state this test is about.
    Janela j(1004, false);
    TF_Entidade2_Fornecedor& w = *j.w;
    // Only the tab shown is made; the lists of the others are not read.
    EXPECT_TRUE(w.Paginas->Construida(w.tsInformacoes));
    EXPECT_NE(w.dbeNomeVendedor, nullptr);
    // A tab, one control that exists once the tab is made, and the queries that must stay closed
    // until then.
    struct Aba {
        ui::TTabSheet* aba;
        const char* controle;
        std::vector<db::Query*> listas;
    };
    const Aba abas[] = {
        {w.tsFornecimento, "grdGrupo", {&w.qryGrupoFornecedor(), &w.qryFornecimento}},
        {w.tsContabilidade, "grdParametroConta", {&w.Q_ParametroConta, &w.qryContaCategoria}},
        {w.tsOcorrencia, "grdOcorrencia", {&w.Q_Ocorrencia}},
        {w.TabSheet1, "grdContasBancarias", {&w.Q_ContaCorrenteEntidade}},
    };
    for (const Aba& a : abas) {
        SCOPED_TRACE(a.controle);
        EXPECT_FALSE(w.Paginas->Construida(a.aba));
        // The control must be absent and not merely hidden, which shows that the tab's content has
        // not been created.
        EXPECT_EQ(w.findChild<QWidget*>(QString::fromLatin1(a.controle)), nullptr);
        for (db::Query* q : a.listas) EXPECT_FALSE(q->Active());
    }
    // Shown: made, on screen and painted with its lists open.
    for (const Aba& a : {abas[0], abas[3]}) {
        SCOPED_TRACE(a.controle);
        w.PageControl1->setActivePage(a.aba);
        // Layout and painting are done by the event loop, so visibility and height mean something
        // just after this.
        QApplication::processEvents();
        QWidget* c = w.findChild<QWidget*>(QString::fromLatin1(a.controle));
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->isVisible());
        EXPECT_GT(c->height(), 50) << "laid out";
        for (db::Query* q : a.listas) EXPECT_TRUE(q->Active());
    }
    EXPECT_GT(w.qryGrupoFornecedor().RecordCount(), 0);
    EXPECT_TRUE(w.btnAdicionaGrupo->isEnabled());
    // Looked up by name: every tab made first, each made once.
    auto* grade = fw::Controle<ui::DBGrid>(&w, "grdOcorrencia");
    ASSERT_NE(grade, nullptr);
    // A lookup by name makes the tabs, and making a tab opens its lists, even though this one has
    // not been on screen.
    EXPECT_TRUE(w.Q_Ocorrencia.Active());
    // The supply tab was already made by showing it, so a second grid here would mean that the
    // lookup built it again.
    EXPECT_EQ(w.findChildren<ui::DBGrid*>(QStringLiteral("grdGrupo")).size(), 1);
    EXPECT_NE(fw::Controle(&w, "dbeModeloArquivo"), nullptr);
}

// The way a clerk takes to the supply tab reads each statement once: the first group's materials
// follow the group list's opening and the block state the lists' reading, not the row's.
TEST_F(Fornecedor, OpeningOnTheSupplyTabReadsEachStatementOnce) {
    Detalhe e(1004, false);
    // Counted by statement text plus bound values, so the same query run for two different keys is
    // not taken for a repetition.
    std::map<std::string, int> vezes;
    user->traceStatements([&](const std::string& sql, const std::vector<db::Value>& binds) {
        // rfind with position 0 tests for a prefix, so statements that do not start with SELECT
        // are left out.
        if (sql.rfind("SELECT", 0) != 0) return;
        std::string chave = sql;
        for (const db::Value& v : binds) chave += "\n" + v.asString();
        ++vezes[chave];
    });
    // Created by hand and not through Janela, so that the trace starts after the entity window's
    // own reading and before this window's first statement.
    auto* w = new TF_Entidade2_Fornecedor();
    w->Show();
    QApplication::processEvents();
    w->PageControl1->setActivePage(w->tsFornecimento);
    QApplication::processEvents();
    // Taken off before the window is freed; the callback writes to a local map.
    user->traceStatements({});
    EXPECT_GT(w->qryFornecimento.RecordCount(), 0);
    w->Free();
    // Without this an empty map would pass the loop below without checking anything.
    EXPECT_FALSE(vezes.empty());
    for (const auto& [chave, n] : vezes) EXPECT_EQ(n, 1) << chave.substr(0, 200);
}

TEST_F(Fornecedor, TheShowLeavesThePerformanceTotalReadOnlyAndTheCategoryButtonsByTheirRows) {
    // Removed before the window opens, so the category list is empty at the show.
    conn->exec("DELETE FROM MERIX_MAT.CONTA_CATEGORIA WHERE CODIGO_FORNECEDOR = 1");
    Janela j(1004);
    EXPECT_TRUE(j.w->dbeIndiceDesempenho->isReadOnly());
    EXPECT_FALSE(j.w->dbeIndiceDesempenho->isEnabled());
    // Adding needs no current row, while deleting and changing do, so the buttons part ways on an
    // empty list.
    EXPECT_TRUE(j.w->btnAdicionaCategoria->isEnabled());
    EXPECT_FALSE(j.w->btnExcluiCategoria->isEnabled()) << "no category row";
    EXPECT_FALSE(j.w->btnModificaCategoria->isEnabled());
}

// The read-only state is applied at the show, when these tabs do not exist yet. Each must take it
// over when it is made, or a late tab would let an inactive entity be edited.
TEST_F(Fornecedor, TabsMadeAfterTheShowOfAnInactiveEntityAreReadOnly) {
    conn->exec("UPDATE MERIX_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 1004");
    Janela j(1004, false);
    j.w->PageControl1->setActivePage(j.w->tsFornecimento);
    QApplication::processEvents();
    EXPECT_FALSE(j.w->btnAdicionaGrupo->isEnabled());
    j.w->PageControl1->setActivePage(j.w->tbsRecebimento);
    QApplication::processEvents();
    // A combo or button is locked by disabling it, while an edit is set read-only, so the two are
    // checked differently.
    EXPECT_FALSE(j.w->cbFormaRecepcao->isEnabled());
    EXPECT_TRUE(j.w->dbeModeloArquivo->isReadOnly());
}

TEST_F(Fornecedor, ASaveWithTabsNeverShownReadsTheRowAndARefusalMakesItsTab) {
    Detalhe e(1004, false);
    auto* w = new TF_Entidade2_Fornecedor();
    // Chosen before the show so that the information tab is not the one made at opening.
    w->PageControl1->setActivePage(w->tsFornecimento);
    w->Show();
    QApplication::processEvents();
    // The test is worth something just while this tab has not been made, so that is asserted
    // first.
    ASSERT_EQ(w->dbmChavePix, nullptr);
    // The PIX check before the save reads the row's key when its tab was never made; its refusal
    // makes the tab and focuses the key.
    w->PoeEmEdicao();
    // The payment form is "B" and not the PIX form "P", yet a twelve-digit key of type "03" is
    // still refused.
    w->qryFornecedor.FieldByName("FORMA_LANCAMENTO").AsString("B");
    w->qryFornecedor.FieldByName("TIPO_CHAVE").AsString("03");
    w->qryFornecedor.FieldByName("CHAVE_PIX").AsString("123456789012");
    ui::Messages::clearLog();
    EXPECT_FALSE(tenta([&] { w->B_GravaClick(); }));
    EXPECT_EQ(ultimaMensagem(), "Padrão tipo chave CPF/CNPJ está incorreto! Por favor, verifique!");
    // The pointer was null a moment ago: the refusal had to make the tab before it could focus the
    // key.
    ASSERT_NE(w->dbmChavePix, nullptr);
    EXPECT_EQ(w->PageControl1->ActivePage(), w->tsInformacoes);
    EXPECT_EQ(QApplication::focusWidget(), w->dbmChavePix);
    EXPECT_EQ(w->qryFornecedor.State(), db::dsEdit);
    // A rule's refusal on a tab never made: the tab made, shown and its control focused.
    ASSERT_FALSE(w->Paginas->Construida(w->tbsRecebimento));
    // The key is put right first, so that the next refusal can come from the missing file model
    // instead.
    w->qryFornecedor.FieldByName("CHAVE_PIX").AsString("12345678901");
    w->qryFornecedor.FieldByName("FORMA_RECEPCAO_PROD_MAT").AsString("0");
    w->qryFornecedor.FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC").Clear();
    EXPECT_FALSE(tenta([&] { w->GravaFornecedor(); }));
    EXPECT_EQ(w->PageControl1->ActivePage(), w->tbsRecebimento);
    ASSERT_NE(w->dbeModeloArquivo, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), w->dbeModeloArquivo);
    // Put right, the save writes what the row holds; another workstation reads it.
    w->qryFornecedor.FieldByName("FORMA_RECEPCAO_PROD_MAT").AsString("3");
    w->qryFornecedor.FieldByName("NOME_VENDEDOR").AsString("SEM ABA");
    // Succeeds although the remaining tabs were not made: the save works from the row and not from
    // the controls.
    ASSERT_TRUE(tenta([&] { w->GravaFornecedor(); }));
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    auto cur = outra->execute("SELECT NOME_VENDEDOR, CHAVE_PIX FROM MERIX_MAT.FORNECEDOR WHERE ID_ENTIDADE = 1004");
    ASSERT_TRUE(cur->next());
    EXPECT_EQ(cur->value(0).asString(), "SEM ABA");
    EXPECT_EQ(cur->value(1).asString(), "12345678901");
    w->Free();
}

// The same lock with the tabs made at once: the row can be looked at and the window left, but
// nothing can be typed, added or saved.
TEST_F(Fornecedor, AnInactiveEntityOnlyLets) {
    conn->exec("UPDATE MERIX_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 1004");
    Janela j(1004);
    EXPECT_TRUE(j.w->dbeNomeVendedor->isReadOnly());
    EXPECT_FALSE(j.w->dbrgTipoChave->isEnabled());
    EXPECT_FALSE(j.w->btnAdicionaGrupo->isEnabled());
    EXPECT_FALSE(j.w->B_Grava->isEnabled());
    EXPECT_TRUE(j.w->B_Sair->isEnabled());
}

// --- receiving

TEST_F(Fornecedor, AReceptionModeKeepsOnlyItsModels) {
    struct Caso {
        const char* modo;
        bool arquivo, etiqueta;  // kept
    };
    // Which of the two models survives under each mode. In "4" the file model goes and the label
    // model stays, although "0" keeps just the file model.
    for (const Caso& c : {Caso{"", false, false}, Caso{"0", true, false}, Caso{"1", false, true}, Caso{"2", false, false},
                          Caso{"3", false, false}, Caso{"4", false, true}}) {
        SCOPED_TRACE(c.modo);
        Janela j(1004);
        j.edita();
        // Both models are put on the row, so that whatever is missing afterwards was cleared by
        // the mode. Setting the fields in code does not run the exit handlers, so the label's
        // description is set by hand.
        j.f("ID_LAYOUT_ARQUIVO_EXP_REC").AsInteger(1);
        j.f("ID_LAYOUT_ETIQUETA_TERCEIROS").AsInteger(1);
        j.f("DESCRICAO_MODELO_ETIQUETA").AsString("ETIQUETA GS1-128");
        // A row without a mode stands for a supplier with no rule chosen, and a null field is what
        // the row would then hold.
        if (*c.modo)
            j.f("FORMA_RECEPCAO_PROD_MAT").AsString(c.modo);
        else
            j.f("FORMA_RECEPCAO_PROD_MAT").Clear();
        // A change of tab applies the mode as its choice does.
        j.w->PageControl1->setActivePage(j.w->tsDesenpenho);
        QApplication::processEvents();
        EXPECT_EQ(!j.f("ID_LAYOUT_ARQUIVO_EXP_REC").IsNull(), c.arquivo);
        EXPECT_EQ(!j.f("ID_LAYOUT_ETIQUETA_TERCEIROS").IsNull(), c.etiqueta);
        EXPECT_EQ(!j.f("DESCRICAO_MODELO_ETIQUETA").IsNull(), c.etiqueta);
        EXPECT_TRUE(j.grava()) << "the kept models are all the mode asks for";
    }
    // Visiting a tab of a supplier in browse changes nothing.
    Janela j(1004);
    j.w->PageControl1->setActivePage(j.w->TabFiscal);
    // Clearing a model would have needed edit mode, so staying in browse shows that the visit left
    // the row alone.
    EXPECT_EQ(j.w->qryFornecedor.State(), db::dsBrowse);
}

TEST_F(Fornecedor, ModelsThatDoNotExistAreInactiveOrNotForReceivingAreRefusedAndCleared) {
    struct Caso {
        bool etiqueta;
        int id;
        const char* mensagem;
    };
    // The ids pick the layout's condition: 9 is not registered, file layout 3 is inactive, file
    // layout 2 is active but not for receiving, and label layout 2 is inactive.
    const Caso casos[] = {
        {false, 9, "O Modelo Arquivo escolhido não existe ou ainda não foi cadastrado!"},
        {false, 3, "O Modelo Arquivo escolhido não está Ativo! Por favor, verifique o Cadastro de Layout Arquivo "
                   "Expedição/Recepção!"},
        {false, 2, "O Modelo Arquivo escolhido não é do Tipo \"Recepção\"! Por favor, verifique o Cadastro de Layout "
                   "Arquivo Expedição/Recepção!"},
        {true, 9, "Modelo Etiqueta escolhido não existe ou ainda não foi cadastrado no Layout Etiqueta Terceiros!"},
        {true, 2, "Modelo Etiqueta escolhido não está Ativo!  Por favor, verifique o Cadastro de Layout Etiqueta Terceiros!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        Janela j(1004);
        j.edita();
        const char* campo = c.etiqueta ? "ID_LAYOUT_ETIQUETA_TERCEIROS" : "ID_LAYOUT_ARQUIVO_EXP_REC";
        j.f(campo).AsInteger(c.id);
        ui::Messages::clearLog();
        // The handler is called directly because setting the field does not leave the edit.
        EXPECT_FALSE(tenta([&] { c.etiqueta ? j.w->dbeModeloEtiquetaExit() : j.w->dbeModeloArquivoExit(); }));
        EXPECT_EQ(ultimaMensagem(), c.mensagem);
        EXPECT_TRUE(j.f(campo).IsNull());
        // Empty in all cases, by two routes: for an unknown id the failed lookup already overwrote
        // the description, and for the others the refusal clears it with the id.
        EXPECT_TRUE(j.f(c.etiqueta ? "DESCRICAO_MODELO_ETIQUETA" : "DESCRICAO_MODELO_ARQUIVO").IsNull());
    }
    Janela j(1004);
    j.edita();
    j.f("ID_LAYOUT_ARQUIVO_EXP_REC").AsInteger(1);
    // The accepted counterpart: layout 1 passes the same checks and its description is fetched
    // into the row.
    EXPECT_TRUE(tenta([&] { j.w->dbeModeloArquivoExit(); }));
    EXPECT_EQ(j.f("DESCRICAO_MODELO_ARQUIVO").AsString(), "RECEPCAO XML DO FORNECEDOR");
}

// The first button stores "M" and locks the inspection fields, the second opens them again, so the
// switch is checked in both directions on one window.
TEST_F(Fornecedor, OnlyARawMaterialSupplierTakesAnInspection) {
    Janela j(1004);
    EXPECT_TRUE(j.w->dbeSIF->isEnabled());
    j.w->dbrgTipoFornecedor->button(0)->click();
    EXPECT_EQ(j.f("TIPO_FORNECEDOR").AsString(), "M");
    QApplication::processEvents();
    EXPECT_FALSE(j.w->dbeSIF->isEnabled());
    EXPECT_FALSE(j.w->cbOrgaoSanitario->isEnabled());
    j.w->dbrgTipoFornecedor->button(1)->click();
    QApplication::processEvents();
    EXPECT_TRUE(j.w->dbeSIF->isEnabled());
    EXPECT_TRUE(j.w->cbOrgaoSanitario->isEnabled());
}

// --- supply

TEST_F(Fornecedor, SupplyLinksEveryMissingMaterialAndDeletesTheSelectedOnes) {
    // Three stored materials are moved to family 10, group 1, and the loop adds 904, 905 and 906,
    // which makes six in the group. The different units, KG and CX, let a later check see that the
    // material's own unit is taken over.
    conn->exec("UPDATE MERIX_MAT.MATERIAL SET CODIGO_FAMILIA = 10, CODIGO_GRUPO = 1, CODIGO_UNIDADE_MEDIDA = 'KG' "
               "WHERE CODIGO_MATERIAL IN (1, 2, 3)");
    for (int m = 4; m <= 6; ++m)
        conn->exec("INSERT INTO MERIX_MAT.MATERIAL (CODIGO_MATERIAL, CODIGO_FAMILIA, CODIGO_GRUPO, NOME, CODIGO_UNIDADE_MEDIDA) "
                   "VALUES (" + std::to_string(900 + m) + ", 10, 1, 'MATERIAL " + std::to_string(m) + "', 'CX')");
    Janela j(1004);
    // The material list follows the current group, so this step decides which materials the
    // buttons below act on.
    ASSERT_TRUE(j.w->qryGrupoFornecedor().Locate("CODIGO_FAMILIA;CODIGO_GRUPO", {db::Value(int64_t(10)), db::Value(int64_t(1))}));
    EXPECT_EQ(j.w->qryFornecimento.RecordCount(), 1);
    EXPECT_TRUE(j.w->btnExcluiMaterial->isEnabled());
    ui::Messages::answer(ui::IDYES);
    ASSERT_TRUE(tenta([&] { j.w->AdicionaMaterialClick(); }));
    // One was linked before and the group has six, so five links were added and the existing one
    // was not repeated.
    EXPECT_EQ(j.w->qryFornecimento.RecordCount(), 6);
    // A link made here takes the material's own code as the supplier's code. That holds for the
    // five new ones; the link stored earlier has a code of its own.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_MAT.MATERIAL_FORNECEDOR WHERE CODIGO_FORNECEDOR = 1 "
                    "AND CODIGO_MATERIAL_FORNECEDOR = TO_CHAR(CODIGO_MATERIAL)"),
              "5");
    // Material 905 came from the loop with CX, so the unit was copied from the material.
    EXPECT_EQ(valor("SELECT CODIGO_UNIDADE_MEDIDA FROM MERIX_MAT.MATERIAL_FORNECEDOR WHERE CODIGO_MATERIAL = 905"), "CX");
    // Again: every material is linked.
    ui::Messages::clearLog();
    EXPECT_FALSE(tenta([&] { j.w->AdicionaMaterialClick(); }));
    EXPECT_EQ(ultimaMensagem(), "Todos os materiais desta família/grupo já foram adicionados");
    // A group that still has materials is not deleted.
    EXPECT_FALSE(tenta([&] { j.w->ExcluiGrupoClick(); }));
    // The expected text ends in a blank, which is part of the message.
    EXPECT_EQ(ultimaMensagem(), "É necessario excluir os materiais! ");

    // Three selected rows delete those three, in one statement.
    for (int row : {1, 3, 5}) j.w->grdMaterial->selectRow(row);
    ui::Messages::answer(ui::mrYes);
    ASSERT_TRUE(tenta([&] { j.w->ExcluiMaterialClick(); }));
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    auto cur = outra->execute(
        "SELECT CODIGO_MATERIAL FROM MERIX_MAT.MATERIAL_FORNECEDOR WHERE CODIGO_FORNECEDOR = 1 ORDER BY CODIGO_MATERIAL");
    std::string ficam;
    while (cur->next()) ficam += cur->value(0).asString() + " ";
    // Rows count from 0 over 1, 2, 3, 904, 905, 906. Selecting 1, 3 and 5 therefore removes 2, 904
    // and 906.
    EXPECT_EQ(ficam, "1 3 905 ");
    EXPECT_EQ(j.w->qryFornecimento.RecordCount(), 3);
    // Nothing selected: nothing deleted.
    ui::Messages::answer(ui::mrYes);
    EXPECT_FALSE(tenta([&] { j.w->ExcluiMaterialClick(); }));
    // The supplier still has three links, so the refusal is due to the empty selection and not to
    // an empty list.
    EXPECT_EQ(ultimaMensagem(), "ATENÇÃO: É necessário selecionar o(s) materiais(es) !");
}

// Supplier 1005 has no group, so buttons that need a current group or material are off, and just
// the two that add groups remain.
TEST_F(Fornecedor, ASupplierWithoutGroupsOnlyAddsGroups) {
    Janela j(1005);
    for (ui::TButton* b : {j.w->btnModificaGrupo, j.w->btnExcluiGrupo, j.w->btnAdicionaMaterial, j.w->btnModificaMaterial,
                           j.w->btnExcluiMaterial})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(j.w->btnAdicionaGrupo->isEnabled());
    EXPECT_TRUE(j.w->btnAdicionaTodos->isEnabled());
    // The group grid's menu: the buttons' items under their own captions and keys.
    ui::TPopupMenu* menu = ui::popupMenuOf(j.w->grdGrupo);
    ASSERT_NE(menu, nullptr);
    std::vector<std::pair<std::string, std::string>> itens;
    for (ui::TMenuItem* i : menu->Items())
        itens.emplace_back(i->text().toStdString(), i->shortcut().toString().toStdString());
    // The item without a shortcut is compared too, so a key given to it by mistake would fail
    // here.
    EXPECT_EQ(itens, (std::vector<std::pair<std::string, std::string>>{
                         {"&Adiciona", "Ins"}, {"&Modifica", "Return"}, {"&Exclui", "Ctrl+Del"}, {"Adiciona Todos", ""}}));
    // The searches: code columns take digits only, the column lists take no typing.
    for (auto [coluna, tecla, fica] : {std::tuple{0, 'a', false}, std::tuple{0, '7', true}, std::tuple{3, 'a', true}}) {
        j.w->cbColunaGrupo->setItemIndex(coluna);
        QChar c(tecla);
        // The handler receives the character by reference and sets it to null to swallow the key;
        // a character left unchanged goes on to the edit.
        j.w->edtPesquisaGrupo->OnKeyPress(c);
        EXPECT_EQ(!c.isNull(), fica) << coluna << tecla;
    }
    QChar c('x');
    // Column lists are chosen from and not typed into, so even a plain letter is swallowed.
    j.w->cbColunaGrupo->OnKeyPress(c);
    EXPECT_TRUE(c.isNull());
}

// --- accounts

TEST_F(Fornecedor, AccountsPerCompanyAreCheckedAndWrittenAtOnce) {
    {
        Janela j(1005);  // supplier 2 keeps a general account
        ui::Messages::clearLog();
        // The general account and the accounts per company exclude each other, so the refusal
        // comes before any row is started.
        EXPECT_FALSE(tenta([&] { j.w->AdicionaEmpresaClick(); }));
        EXPECT_EQ(ultimaMensagem(),
                  "Para adicionar as contas por Empresa o campo \"Conta Contábil\" não pode conter informação.");
    }
    struct Caso {
        int empresa;
        const char* conta;
        const char* mensagem;  // empty: written
    };
    // Each refused row breaks a different rule for company 1: an account it does not have, an
    // inactive one, a parent account, and a leaf that is not allowed for suppliers. The last row
    // is the valid one.
    const Caso casos[] = {
        {1, "2301", "Conta inexistente ou não cadastrada para esta empresa!"},
        {1, "2102", "Conta Contábil informada está desativada!"},
        {1, "2", "A conta não é do último nível !"},
        {1, "3101", "Conta inexistente ou não cadastrada para esta empresa!"},  // not listed for suppliers
        {30, "2101", ""},
    };
    Janela j(1004);
    EXPECT_EQ(j.w->Q_ParametroConta.RecordCount(), 2);
    // The grid cannot append a row by itself.
    EXPECT_FALSE(tenta([&] { j.w->Q_ParametroConta.Append(); }));
    // The refused append must also leave the query usable, not stuck in an insert.
    EXPECT_EQ(j.w->Q_ParametroConta.State(), db::dsBrowse);
    // Company 30 starts without rows, so the counts further down come from this test alone.
    conn->exec("DELETE FROM MERIX_FIS.PARAMETRO_FORNECEDOR WHERE CODIGO_EMPRESA = 30");
    // The rows were deleted past the window's query, which has to be read again to notice it.
    ASSERT_TRUE(tenta([&] { j.w->Q_ParametroConta.Close(); j.w->Q_ParametroConta.Open(); }));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.conta);
        ASSERT_TRUE(tenta([&] { j.w->AdicionaEmpresaClick(); }));
        db::Query& p = j.w->Q_ParametroConta;
        ASSERT_EQ(p.State(), db::dsInsert);
        p.FieldByName("CODIGO_EMPRESA").AsInteger(c.empresa);
        p.FieldByName("CONTA").AsString(c.conta);
        ui::Messages::clearLog();
        // Leaving the account column checks the row and, when it is accepted, posts it.
        const bool ok = tenta([&] { j.w->ColunaContaExit(); });
        EXPECT_EQ(ok, !*c.mensagem);
        if (*c.mensagem) {
            EXPECT_EQ(ultimaMensagem(), c.mensagem);
            // A refused row stays in insert, and the next round expects to start a new one.
            p.Cancel();
        }
    }
    QApplication::processEvents();
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    // Counts through another connection, so a row is seen once it has really been committed. Code
    // 10 is the account this company's "2101" is stored under.
    auto escritas = [&] {
        auto cur = outra->execute("SELECT COUNT(*) FROM MERIX_FIS.PARAMETRO_FORNECEDOR WHERE CODIGO_FORNECEDOR = 1 "
                                  "AND CODIGO_EMPRESA = 30 AND CODIGO_CONTA_CONTABIL = 10");
        cur->next();
        return cur->value(0).asInt();
    };
    EXPECT_EQ(escritas(), 1);
    // Through the grid's columns: a company without a chart of accounts is refused when its column
    // is left, the cursor staying there; an account of the company is posted when its column is left.
    j.w->PageControl1->setActivePage(j.w->tsContabilidade);
    QApplication::processEvents();
    ui::DBGrid* g = j.w->grdParametroConta;
    ASSERT_TRUE(tenta([&] { j.w->AdicionaEmpresaClick(); }));
    // Column 0 holds the company and column 2 the account; the moves below are between these two.
    EXPECT_EQ(g->currentIndex().column(), 0);
    ui::Messages::clearLog();
    j.w->Q_ParametroConta.FieldByName("CODIGO_EMPRESA").AsInteger(4);
    EXPECT_TRUE(ui::Messages::log().empty()) << "checked when the column is left, not while typed";
    g->setCurrentColumn(2);
    EXPECT_EQ(ultimaMensagem(), "Empresa inexistente ou não possui Plano de Contas cadastrado!");
    EXPECT_EQ(g->currentIndex().column(), 0);
    // The company can be corrected in place; the refusal neither cancels the row nor posts it.
    EXPECT_EQ(j.w->Q_ParametroConta.State(), db::dsInsert) << "kept as typed";
    j.w->Q_ParametroConta.FieldByName("CODIGO_EMPRESA").AsInteger(30);
    g->setCurrentColumn(2);
    EXPECT_EQ(g->currentIndex().column(), 2);
    // Leaving the column with a valid company also fetches its name.
    EXPECT_EQ(j.w->Q_ParametroConta.FieldByName("RAZAO_SOCIAL_EMPRESA").IsNull(), false);
    j.w->Q_ParametroConta.FieldByName("CONTA").AsString("2101");
    EXPECT_EQ(j.w->Q_ParametroConta.State(), db::dsInsert);
    // Moving off the account column is what posts the row; until here it was still an insert.
    g->setCurrentColumn(0);
    EXPECT_EQ(j.w->Q_ParametroConta.State(), db::dsBrowse);
    // A second row for the same company and account was accepted, one from the loop above and one
    // from the grid.
    EXPECT_EQ(escritas(), 2);
    // Deleting is written at once too.
    ASSERT_TRUE(j.w->Q_ParametroConta.Locate("CODIGO_EMPRESA", db::Value(int64_t(30))));
    ui::Messages::answer(ui::IDYES);
    ASSERT_TRUE(tenta([&] { j.w->ExcluiEmpresaClick(); }));
    // Two rows matched, and deleting the current one must leave the other.
    EXPECT_EQ(escritas(), 1);
}

TEST_F(Fornecedor, F3OnTheAccountColumnOffersTheRowsCompanysLeavesAndPostsTheChoice) {
    conn->exec("DELETE FROM MERIX_FIS.PARAMETRO_FORNECEDOR WHERE CODIGO_EMPRESA = 30");
    // The expected number is taken from the database, so the test does not depend on how many
    // accounts the demo data has: leaf accounts of company 30 that are allowed for suppliers.
    const int folhas = std::stoi(valor(
        "SELECT COUNT(*) FROM MERIX_FIS.CONTA_CONTABIL C WHERE C.CODIGO_EMPRESA = 30 AND "
        "MERIX_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0 AND EXISTS (SELECT 1 FROM "
        "MERIX_FIS.CONTA_CONTABIL_FORNECEDOR CF WHERE CF.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL)"));
    // With no such account the comparison below would prove nothing.
    ASSERT_GT(folhas, 0);
    Janela j(1004);
    j.w->PageControl1->setActivePage(j.w->tsContabilidade);
    QApplication::processEvents();
    ASSERT_TRUE(tenta([&] { j.w->AdicionaEmpresaClick(); }));
    // The search is limited by the company on the row, so the company has to be set before F3.
    j.w->Q_ParametroConta.FieldByName("CODIGO_EMPRESA").AsInteger(30);
    j.w->grdParametroConta->setCurrentColumn(2);
    // Starts at a number a count cannot give, so a search window that did not appear cannot pass
    // for a match.
    int oferecidas = -1;
    // The search runs its own modal loop inside ParametroContaF3. The callback counts what is
    // offered, moves to "2101" and closes with OK, as a choice by hand would.
    modal::Watch watch([&](QWidget* janela) {
        auto* p = qobject_cast<TF_PesquisaGlobal2*>(janela);
        ASSERT_NE(p, nullptr);
        oferecidas = p->Query.RecordCount();
        ASSERT_TRUE(p->Query.Locate("Código", db::Value(std::string("2101"))));
        p->setModalResult(ui::mrOk);
    });
    ASSERT_TRUE(tenta([&] { j.w->ParametroContaF3(); })) << erro();
    EXPECT_TRUE(watch.fired());
    EXPECT_EQ(oferecidas, folhas) << "the row's company only";
    EXPECT_EQ(j.w->Q_ParametroConta.State(), db::dsBrowse) << "posted";
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    auto cur = outra->execute(
        "SELECT P.CODIGO_CONTA_CONTABIL, C.CONTA FROM MERIX_FIS.PARAMETRO_FORNECEDOR P, MERIX_FIS.CONTA_CONTABIL C "
        "WHERE C.CODIGO_CONTA_CONTABIL = P.CODIGO_CONTA_CONTABIL AND P.CODIGO_FORNECEDOR = 1 AND P.CODIGO_EMPRESA = 30");
    ASSERT_TRUE(cur->next());
    EXPECT_EQ(cur->value(1).asString(), "2101");
    // A second row would mean that the choice was posted twice.
    EXPECT_FALSE(cur->next());
}

TEST_F(Fornecedor, TheGeneralAccountMustBeAnAllowedLeaf) {
    Janela j(1004);
    j.edita();
    // "2101" is an allowed leaf, "2" is a parent account and "3101" is not listed for suppliers;
    // the last two share one message.
    for (auto [conta, aceita] : {std::pair{"2101", true}, std::pair{"2", false}, std::pair{"3101", false}}) {
        j.f("CONTA").AsString(conta);
        ui::Messages::clearLog();
        EXPECT_EQ(tenta([&] { j.w->dbeContaContabilExit(); }), aceita) << conta;
        if (!aceita) {
            EXPECT_EQ(ultimaMensagem(), "Conta não parametrizada, ou não existe no Korvanti");
        }
    }
    // No allowed account at all: the user hears it before the search.
    conn->exec("DELETE FROM MERIX_FIS.CONTA_CONTABIL_FORNECEDOR");
    ui::Messages::clearLog();
    // The result is dropped because the message is what counts here, not whether the call ends in
    // a refusal.
    tenta([&] { j.w->VerificaContasPermitidas(0); });
    EXPECT_EQ(ultimaMensagem(), "Atenção: Usuário sem permissão, Por Favor verifique nos parâmetros contábeis Aba "
                                "\"Contas de Entidades\".");
}

// Walks through the refusals of the synthetic account first and then the creation, on one window,
// so each refusal must leave the panel ready for the next entry.
TEST_F(Fornecedor, TheAnalyticAccountIsMadeUnderAnAllowedSyntheticAccount) {
    Janela j(1004);
    j.w->PageControl1->setActivePage(j.w->tsContabilidade);
    QApplication::processEvents();
    ASSERT_TRUE(j.w->Pnl_ContaAnaliticaAutomatica->isVisible());
    EXPECT_TRUE(j.w->btnConfirma->isEnabled());
    struct Caso {
        const char* conta;
        const char* mensagem;
    };
    // One account for each check: not registered, inactive, a leaf where a parent is needed, and a
    // parent of the wrong type.
    const Caso casos[] = {
        {"77", "Atenção! Conta não cadastrada."},
        {"2102", "Atenção! Conta cadastrada e não ativa."},
        {"2101", "Atenção! A conta não é Sintética."},
        {"3", "Atenção! O Tipo da Conta Sintética Informada \"Custo\" não é o mesmo tipo de conta parametrizado em "
              "Parâmetros Contábil, Aba Contas Contábeis/Conta Analítica Automática/Fornecedor \"Passivo\"."},
    };
    for (const Caso& c : casos) {
        j.w->Edt_ContaSintetica->setText(c.conta);
        ui::Messages::clearLog();
        EXPECT_FALSE(tenta([&] { j.w->Edt_ContaSinteticaExit(); })) << c.conta;
        EXPECT_EQ(ultimaMensagem(), c.mensagem);
        // A refused account must not leave a name on the label, or the user would take it for
        // accepted.
        EXPECT_TRUE(j.w->Lbl_ContaAnalitica->text().isEmpty());
    }
    // Confirming with an empty edit saves the supplier first, then refuses.
    j.w->Edt_ContaSintetica->clear();
    ui::Messages::clearLog();
    EXPECT_FALSE(tenta([&] { j.w->ConfirmaClick(); }));
    EXPECT_EQ(ultimaMensagem(), "Conta Sintética não foi informada. Por Favor Verifique.");

    j.w->Edt_ContaSintetica->setText("21");
    ASSERT_TRUE(tenta([&] { j.w->Edt_ContaSinteticaExit(); }));
    // "21" passes the checks and its name is shown before anything is created.
    EXPECT_EQ(j.w->Lbl_ContaAnalitica->text(), "FORNECEDORES DIVERSOS");
    ui::Messages::answer(ui::mrYes);
    ASSERT_TRUE(tenta([&] { j.w->ConfirmaClick(); }));
    EXPECT_EQ(ultimaMensagem(), "Processo realizado com sucesso.");
    // The new code is the synthetic account "21" followed by a six-digit number, here 000001.
    EXPECT_EQ(j.f("CONTA").AsString(), "21000001");
    EXPECT_EQ(j.w->qryFornecedor.State(), db::dsEdit) << "leaving asks to save";
    EXPECT_FALSE(j.w->btnConfirma->isEnabled());
    // Read from the stored supplier: the link to the new account is already in the database
    // although the window is still in edit.
    EXPECT_EQ(valor("SELECT C.CONTA FROM MERIX_MAT.FORNECEDOR F, MERIX_FIS.CONTA_CONTABIL C "
                    "WHERE C.CODIGO_CONTA_CONTABIL = F.CODIGO_CONTA_CONTABIL AND F.CODIGO_FORNECEDOR = 1"),
              "21000001");
}

TEST_F(Fornecedor, ReplacingALinkedAccountAnsweredNoCreatesNothing) {
    Janela j(1005);
    j.w->Edt_ContaSintetica->setText("21");
    // Two replies in order: yes to creating the account, then no to replacing the one supplier
    // 1005 already has.
    ui::Messages::answer(ui::mrYes);
    ui::Messages::answer(ui::mrNo);
    EXPECT_FALSE(tenta([&] { j.w->ConfirmaClick(); }));
    // The length test leaves out short accounts such as "2101", which exist beforehand; a
    // generated code has eight characters and would be counted.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_FIS.CONTA_CONTABIL WHERE CONTA LIKE '21%' AND LENGTH(CONTA) > 4"), "0");
}

// --- lists

TEST_F(Fornecedor, BlockingAndUnblockingWriteTheHistory) {
    Janela j(1005);  // never blocked
    EXPECT_EQ(j.w->b_bloquear->text(), "&Bloquear Compra");
    // No value stands for a cancelled prompt. The click ends without an error but writes no
    // history.
    ui::Messages::input(std::nullopt);
    ASSERT_TRUE(tenta([&] { j.w->b_bloquearClick(); }));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_MAT.HISTORICO_BLOQUEIO_FORNECEDOR WHERE CODIGO_FORNECEDOR = 2"), "0");
    for (auto [tipo, legenda] : {std::pair{"B", "Des&bloquear Compra"}, std::pair{"D", "&Bloquear Compra"}}) {
        // An empty reason is still an answer, unlike the cancelled prompt above, so the block goes
        // through.
        ui::Messages::input(std::string());
        ASSERT_TRUE(tenta([&] { j.w->b_bloquearClick(); }));
        EXPECT_EQ(j.w->b_bloquear->text(), legenda);
        // The newest row comes first, so the value read is the one just written: "BANA" after the
        // block, "DANA" after the unblock.
        EXPECT_EQ(valor("SELECT TIPO || USUARIO FROM MERIX_MAT.HISTORICO_BLOQUEIO_FORNECEDOR WHERE CODIGO_FORNECEDOR = 2 "
                        "ORDER BY SEQUENCIAL_HISTORICO_BLOQUEIO DESC"),
                  std::string(tipo) + "ANA");
    }
    // Unblocking adds a row of its own instead of changing the block's, so the history keeps both.
    EXPECT_EQ(j.w->qryBloqueio.RecordCount(), 2);
}

// Each list is appended to and cancelled, so the defaults are read from the row in memory and
// nothing is stored.
TEST_F(Fornecedor, NewListRowsTakeTheirDefaults) {
    Janela j(1004);
    j.w->Q_Ocorrencia.Append();
    EXPECT_EQ(j.w->Q_Ocorrencia.FieldByName("CODIGO_FORNECEDOR").AsInteger(), 1);
    EXPECT_EQ(j.w->Q_Ocorrencia.FieldByName("USUARIO").AsString(), "ANA");
    EXPECT_FALSE(j.w->Q_Ocorrencia.FieldByName("ID_OCORRENCIA_FORNECEDOR").IsNull());
    // Dates are held as days counted from 30 December 1899. A whole number also shows that the
    // creation date carries no time of day.
    EXPECT_EQ(j.w->Q_Ocorrencia.FieldByName("DATA_CRIACAO").AsFloat(),
              double(QDate(1899, 12, 30).daysTo(QDate::currentDate())));
    j.w->Q_Ocorrencia.Cancel();
    j.w->qryArmazem.Append();
    EXPECT_EQ(j.w->qryArmazem.FieldByName("CODIGO_FORNECEDOR").AsInteger(), 1);
    EXPECT_GE(j.w->qryArmazem.FieldByName("ID_ARMAZEM").AsInteger(), 100);
    j.w->qryArmazem.Cancel();
    db::Query& c = j.w->Q_ContaCorrenteEntidade;
    // Active accounts first.
    EXPECT_EQ(c.FieldByName("ATIVA").AsInteger(), 1);
    c.Last();
    // The last row is an inactive account, which confirms the order from the other end.
    EXPECT_EQ(c.FieldByName("ATIVA").AsInteger(), 0);
    // ... and the inactive ones in italics.
    auto* modelo = j.w->grdContasBancarias->model();
    EXPECT_FALSE(modelo->data(modelo->index(0, 1), Qt::FontRole).value<QFont>().italic());
    EXPECT_TRUE(modelo->data(modelo->index(c.RecordCount() - 1, 1), Qt::FontRole).value<QFont>().italic());
    c.Append();
    // The payee fields start out as the entity itself, which suits an own account; a third-party
    // one has to be changed by hand.
    EXPECT_EQ(c.FieldByName("ID_ENTIDADE").AsInteger(), 1004);
    EXPECT_EQ(c.FieldByName("NOME").AsString(), "FRIGORIFICO SERRA GAUCHA LTDA");
    EXPECT_EQ(c.FieldByName("TIPO_PESSOA_FAVORECIDO").AsString(), "J");
    EXPECT_EQ(c.FieldByName("BENEFICIARIO_TERCEIRO").AsString(), "0");
    c.Cancel();
}

TEST_F(Fornecedor, BankAccountsRefuseATwinPayeeAndAThirdPartyWithoutSupplier) {
    Janela j(1004);
    db::Query& c = j.w->Q_ContaCorrenteEntidade;
    struct Caso {
        db::Value favorecido;
        const char* terceiro;
        db::Value fornecedor;
        const char* mensagem;
    };
    // Payee 1005 already has an account under this entity. An own account has no payee and is not
    // a twin of the others. For a third party a null supplier and a supplier of 0 are both
    // refused, so the same payee passes once supplier 3 is given.
    const Caso casos[] = {
        {db::Value(int64_t(1005)), "1", db::Value(int64_t(2)), "Atenção! Favorecido já cadastrado para essa Entidade."},
        {db::Value(), "0", db::Value(), ""},  // another own account
        {db::Value(int64_t(1015)), "1", db::Value(), "Atenção! É Necessário informar o Favorecido!"},
        {db::Value(int64_t(1015)), "1", db::Value(int64_t(0)), "Atenção! É Necessário informar o Favorecido!"},
        {db::Value(int64_t(1015)), "1", db::Value(int64_t(3)), ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mensagem);
        c.Append();
        c.FieldByName("CODIGO_BANCO").AsInteger(1);
        c.FieldByName("ID_ENTIDADE_FAVORECIDO").AsVariant(k.favorecido);
        c.FieldByName("BENEFICIARIO_TERCEIRO").AsString(k.terceiro);
        c.FieldByName("CODIGO_FORNECEDOR").AsVariant(k.fornecedor);
        ui::Messages::clearLog();
        // The checks run when the row is posted, after all its fields are set, so the order of the
        // assignments above does not matter.
        const bool ok = tenta([&] { c.Post(); });
        EXPECT_EQ(ok, !*k.mensagem);
        if (*k.mensagem) {
            EXPECT_EQ(ultimaMensagem(), k.mensagem);
            // The refused row is still being inserted and has to go before the next append.
            c.Cancel();
        }
    }
    // Each accepted account is written at once.
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    auto cur = outra->execute("SELECT COUNT(*) FROM MERIX_FIN.CONTA_CORRENTE_ENTIDADE WHERE ID_ENTIDADE = 1004");
    ASSERT_TRUE(cur->next());
    // Two of the rows above were accepted, which makes five with the three accounts already there.
    EXPECT_EQ(cur->value(0).asInt(), 5);
}

}  // namespace

// History rows hang on the supplier's code, so a supplier still being inserted has to be saved
// before the block can be written. The caption changes once both are done.
TEST_F(Fornecedor, BlockingASupplierNotYetStoredStoresItFirst) {
    Janela j(1001);
    j.edita();
    ASSERT_EQ(j.w->qryFornecedor.State(), db::dsInsert);
    ui::Messages::input(std::string("SEM CADASTRO"));
    EXPECT_TRUE(tenta([&] { j.w->b_bloquearClick(); })) << erro();
    EXPECT_EQ(j.w->b_bloquear->text(), "Des&bloquear Compra");
    // Another workstation sees the supplier stored and the block on its code.
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    // Joined on the supplier's code and searched by entity, so a block written under another code
    // would not be found. The value is the type "B" followed by the typed reason.
    auto cur = outra->execute(
        "SELECT H.TIPO || H.MOTIVO FROM MERIX_MAT.HISTORICO_BLOQUEIO_FORNECEDOR H, MERIX_MAT.FORNECEDOR F "
        "WHERE H.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR AND F.ID_ENTIDADE = 1001");
    ASSERT_TRUE(cur->next());
    EXPECT_EQ(cur->value(0).asString(), "BSEM CADASTRO");
    EXPECT_FALSE(cur->next());
}

// The counterpart: the save that must come first fails on its own rule, and the block has to fail
// with it. The history is searched by the reason, so a row under any code would be noticed.
TEST_F(Fornecedor, ASupplierNotYetStoredThatIsRefusedIsNotBlocked) {
    Janela j(1001);
    j.edita();
    j.f("FORMA_LANCAMENTO").AsString("D");  // deposit without a bank: the save refuses
    ui::Messages::input(std::string("SEM BANCO"));
    EXPECT_FALSE(tenta([&] { j.w->b_bloquearClick(); }));
    EXPECT_EQ(ultimaMensagem(), "Atenção! É obrigatório informar o Banco! Por favor, verifique!!");
    EXPECT_EQ(j.w->qryFornecedor.State(), db::dsInsert) << "what was typed stays";
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_MAT.HISTORICO_BLOQUEIO_FORNECEDOR WHERE MOTIVO = 'SEM BANCO'"), "0");
}

// Changing an account must not compare it with itself, or account 2 could not be edited while it
// keeps its payee. The check has to return as soon as the payee is a different one.
TEST_F(Fornecedor, AChangedBankAccountIsCheckedForATwinPayeeOnlyWhenItsPayeeChanges) {
    Janela j(1004);
    db::Query& c = j.w->Q_ContaCorrenteEntidade;
    struct Caso {
        int conta;
        db::Value favorecido;  // null: the stored one stays
        const char* agencia;
        const char* mensagem;
    };
    const Caso casos[] = {
        // The own savings account turned to the payee account 2 already has.
        {3, db::Value(int64_t(1005)), "3321", "Atenção! Favorecido já cadastrado para essa Entidade."},
        // Account 2 keeps its payee: only its agency changes.
        {2, db::Value(), "0411", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.conta);
        ASSERT_TRUE(c.Locate("ID_CONTA_CORRENTE_ENTIDADE", db::Value(int64_t(k.conta))));
        c.Edit();
        // A case without a payee leaves these fields as stored, so the post changes the agency
        // alone.
        if (!k.favorecido.isNull()) {
            c.FieldByName("ID_ENTIDADE_FAVORECIDO").AsVariant(k.favorecido);
            c.FieldByName("BENEFICIARIO_TERCEIRO").AsString("1");
            // A third-party account also needs a supplier; it is given here so that the twin payee
            // is the one thing left to refuse.
            c.FieldByName("CODIGO_FORNECEDOR").AsInteger(2);
        }
        c.FieldByName("AGENCIA").AsString(k.agencia);
        ui::Messages::clearLog();
        const bool ok = tenta([&] { c.Post(); });
        EXPECT_EQ(ok, !*k.mensagem);
        if (*k.mensagem) {
            EXPECT_EQ(ultimaMensagem(), k.mensagem);
            c.Cancel();
        }
    }
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    auto cur = outra->execute("SELECT AGENCIA || '/' || NVL(TO_CHAR(ID_ENTIDADE_FAVORECIDO), '-') FROM "
                              "MERIX_FIN.CONTA_CORRENTE_ENTIDADE WHERE ID_CONTA_CORRENTE_ENTIDADE IN (2, 3) "
                              "ORDER BY ID_CONTA_CORRENTE_ENTIDADE");
    std::vector<std::string> lidas;
    while (cur->next()) lidas.push_back(cur->value(0).asString());
    // Account 2 has the new agency and its old payee. Account 3 still has no payee, so nothing of
    // its refused change was stored.
    EXPECT_EQ(lidas, (std::vector<std::string>{"0411/1005", "3321/-"}));
}
