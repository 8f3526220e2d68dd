// The error window: the user text of a raw error, the technical message and its clipboard text,
// and the on-line accounting path with its inconsistency window and listing.
#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <stdexcept>

#include "FrameworkTest.h"
#include "ModalHelpers.h"
#include "framework/U_Erro.h"
#include "framework/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Lang.h"

namespace {

class ErroTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // F_Erro is a global and not a member of the fixture, which is why lambdas below use it
        // without a capture. Each test gets a new window.
        F_Erro = new TF_Erro();
    }
    void TearDown() override {
        // The handler goes before the window. One test installs TranslateGlobal, and a handler
        // left in place would run on a deleted F_Erro.
        ui::Application::instance().setExceptionHandler({});
        delete F_Erro;
        F_Erro = nullptr;
        FrameworkTest::TearDown();
    }

    // Translate, closing whatever modal window comes up with `close`; returns the objectName of
    // the window that was shown ("" when none).
    std::string translate(const std::string& raw, std::function<void(QWidget*)> inside = {}) {
        // Translate blocks while its window is up, so the watch must exist before the call. Its
        // callback notes the name, runs `inside`, and then closes the window.
        std::string shown;
        modal::Watch watch([&](QWidget* w) {
            shown = w->objectName().toStdString();
            if (inside) inside(w);
            // When `inside` has already closed the window, its own result is kept. The cast
            // assumes that every modal window appearing here is a ui::TForm.
            if (w->isVisible()) static_cast<ui::TForm*>(w)->setModalResult(ui::mrOk);
        });
        F_Erro->Translate(nullptr, std::runtime_error(raw));
        return shown;
    }

    void exec(const std::string& sql) {
        db::Query q("Data_Base");
        q.SQL.Add(sql);
        q.ExecSQL();
    }
    int64_t count(const std::string& sql) {
        db::Query q("Data_Base");
        q.SQL.Add(sql);
        q.Open();
        // Reads the first column of the first row, which a count(*) query always has.
        return q.Fields(0).AsInteger();
    }
    // Registers one inconsistency through the package, as posting code would, instead of writing
    // to the table. Key and description are bound, so long or quoted text needs no escaping.
    void registra(const std::string& chave, const std::string& descricao) {
        db::Query q("Data_Base");
        q.SQL.Add("BEGIN MERIX_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA(1, TRUNC(SYSDATE), :chave, "
                  "'NF', '4711', :descricao); END;");
        q.ParamByName("chave").AsString(chave);
        q.ParamByName("descricao").AsString(descricao);
        q.ExecSQL();
    }
};

}  // namespace

// For a constraint error the name after the dot, PK_PEDIDO, picks the message from MENSAGEM_ERRO.
// An ORA-20001 text loses its prefix and the ORA-06512 line below it, and a text nothing
// recognises is shown as it came.
TEST_F(ErroTest, ShowsTheUserTextOfTheRawMessageAndKeepsTheRawOne) {
    exec("INSERT INTO MERIX.MENSAGEM_ERRO (ID_MENSAGEM_ERRO, NOME_CONSTRAINT, MENSAGEM) "
         "VALUES (50, 'PK_PEDIDO', 'Pedido já cadastrado.')");
    struct Case {
        const char* raw;
        const char* shown;
    };
    const Case cases[] = {
        {"ORA-00001: unique constraint (MERIX_VEN.PK_PEDIDO) violated", "Pedido já cadastrado."},
        {"ORA-01400: cannot insert NULL into (\"MERIX_VEN\".\"PEDIDO\".\"DATA\")", "Campo obrigatório não informado."},
        {"ORA-20001: Cliente bloqueado para vendas.\nORA-06512: at line 3", "Cliente bloqueado para vendas."},
        {"Access violation at address 0040", "Access violation at address 0040"},
        {"it's 100% broken; DROP TABLE x --", "it's 100% broken; DROP TABLE x --"},  // bound, never spliced
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        std::string memoWhileShown;
        // The memo is read inside the callback, which proves the text was in place while the user
        // could see it.
        EXPECT_EQ(translate(c.raw, [&](QWidget*) { memoWhileShown = F_Erro->Memo1->Text(); }), "F_Erro");
        EXPECT_EQ(memoWhileShown, c.shown);
        // The technical message stays whole, with prefix and stack line, as it is what support
        // needs.
        EXPECT_EQ(F_Erro->sMensagemTecnica, c.raw);
        EXPECT_FALSE(F_Erro->isVisible());  // closed, still alive for the next error
        EXPECT_EQ(F_Erro->ModalResult(), ui::mrOk);
    }
}

TEST_F(ErroTest, ClipboardGetsTheFiveLinesEvenWithAnEmptyUserText) {
    struct Case {
        std::string raw;
        std::string clipboard;
    };
    const Case cases[] = {
        {"ORA-20001: Estoque insuficiente.",
         "****** Mensagem Exibida ******\nEstoque insuficiente.\n\n****** Mensagem Técnica ******\n"
         "ORA-20001: Estoque insuficiente.\n"},
        {"", "****** Mensagem Exibida ******\n\n\n****** Mensagem Técnica ******\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        // The copy is made from the menu while the window is up; the clipboard still holds it
        // after the window has closed.
        translate(c.raw, [](QWidget*) { F_Erro->Copiarinformaestcnicas1->Click(); });
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), c.clipboard);
    }
}

// The same window serves both errors, so nothing of the first may remain in either text.
TEST_F(ErroTest, TheSecondErrorReplacesTextAndTechnicalMessage) {
    translate("ORA-20001: Primeiro erro.");
    translate("Segundo erro");
    EXPECT_EQ(F_Erro->Memo1->Text(), "Segundo erro");
    EXPECT_EQ(F_Erro->sMensagemTecnica, "Segundo erro");
}

TEST_F(ErroTest, EnterInTheMessageClosesThroughThePopupMenu) {
    bool closedByEnter = false;
    modal::Watch watch([&](QWidget* w) {
        modal::activate(w);
        modal::key(F_Erro->Memo1, Qt::Key_Return);
        // Read right after the key, before the fallback below can close the window as well.
        closedByEnter = !F_Erro->isVisible();
        // Keeps a lost key from hanging the test. The mrCancel also makes the check for mrOk fail
        // in that case.
        if (F_Erro->isVisible()) F_Erro->setModalResult(ui::mrCancel);
    });
    F_Erro->Translate(nullptr, std::runtime_error("x"));
    EXPECT_TRUE(closedByEnter);
    EXPECT_EQ(F_Erro->ModalResult(), ui::mrOk);
}

// Covers the whole way of an error in a handler: dispatch catches it, returns false and passes it
// to the installed function, which opens the window. The error's number shows up in the technical
// message as "ORA-20005: " and is taken off the user's text.
TEST_F(ErroTest, HandlersThatFailReachTheWindowThroughTheDispatcher) {
    ui::Application::instance().setExceptionHandler(&TF_Erro::TranslateGlobal);
    std::string shown;
    modal::Watch watch([&](QWidget* w) {
        shown = F_Erro->Memo1->Text();
        // This watch closes nothing by itself; without the click Translate would not return.
        F_Erro->SpeedButton1->Click();
    });
    EXPECT_FALSE(ui::dispatch([] { throw db::OraError(20005, "Limite de crédito excedido."); }));
    EXPECT_EQ(shown, "Limite de crédito excedido.");
    EXPECT_EQ(F_Erro->sMensagemTecnica, "ORA-20005: Limite de crédito excedido.");
    // The error must come up once, in the window, and not in a message box as well.
    EXPECT_TRUE(ui::Messages::log().empty());
}

TEST_F(ErroTest, AFailingUserTextQueryRaisesAndShowsNothing) {
    // With the connection gone the query for the user text fails. That second error goes to the
    // caller instead of opening a window with no proper text.
    dm->Database1.detach();
    modal::Watch watch([&](QWidget* w) { static_cast<ui::TForm*>(w)->setModalResult(ui::mrOk); });
    EXPECT_ANY_THROW(F_Erro->Translate(nullptr, std::runtime_error("ORA-20001: x")));
    // Gives a window opened late the chance to trip the watch before it is checked.
    QApplication::processEvents();
    EXPECT_FALSE(watch.fired());
}

TEST_F(ErroTest, AccountingErrorsListTheInconsistenciesPrintThemAndClearThem) {
    translate("antes");  // the technical message must survive the accounting path
    // Longer than one printed line, with a marker word at its very end: finding FIMDESCRICAO in
    // the PDF proves that the description was not cut.
    const std::string longa = std::string(300, 'x') + " conta 3.1.01 sem contrapartida FIMDESCRICAO";
    registra("K-1", "Centro de custo inexistente");
    registra("K-2", longa);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("inconsistencias.pdf");
    // The redirect is static, so it outlives this test unless it is reset, as is done right after
    // the window closes.
    report::TReport::setPrinterPdfRedirect(pdf);

    // Starts at -1, so a callback that never ran cannot pass for an empty list.
    int rows = -1;
    QString caption, footer;
    std::string empresa, periodo;
    const std::string shown = translate("ORA-20001: Erro CTB_ONLINE ao contabilizar a nota", [&](QWidget* w) {
        auto* f = qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(w);
        // A failed assert leaves just this lambda; translate then closes the window and the test
        // goes on to its own checks.
        ASSERT_NE(f, nullptr);
        caption = f->Caption();
        rows = f->Q_Inconsistencia.RecordCount();
        // The footer is worked out on request, so it is refreshed before its text is read.
        f->cxGrid1->refreshFooters();
        footer = f->cxGrid1->footerText(0);
        empresa = f->sEmpresaContabil;
        periodo = f->sPeriodoContabil;
        f->B_Imprime->Click();
        // Leaves through the window's own button, so translate finds it closed and sets no result.
        f->B_Sair->Click();
    });
    report::TReport::setPrinterPdfRedirect({});

    EXPECT_EQ(shown, "F_ProcessarContabilizacaoInconsistencia");
    EXPECT_EQ(caption, QStringLiteral("Inconsistências Contábeis"));
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(footer, QStringLiteral("Total:2"));
    EXPECT_FALSE(empresa.empty());
    // Ten characters of date, three of " a " and ten more make 23. The length is asserted first
    // because substr throws when it starts past the end.
    ASSERT_EQ(periodo.size(), std::string("dd/mm/yyyy a dd/mm/yyyy").size()) << periodo;
    EXPECT_EQ(periodo.substr(10, 3), " a ");

    QProcess p;
    // Needs the pdftotext program on the path; the "-" sends the text to standard output.
    p.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    // Runs of blanks and line breaks become one blank, so a phrase wrapped in the report is still
    // found.
    const QString text = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    for (const QString& want : {QStringLiteral("Relação Inconsistências Contabilização"),
                                QString::fromStdString(empresa), QString::fromStdString(periodo),
                                QStringLiteral("Centro de custo inexistente"), QStringLiteral("FIMDESCRICAO"),
                                QStringLiteral("Merix - Sistemas Corporativos - RB"), QStringLiteral("Pag.: 1")})
        EXPECT_TRUE(text.contains(want)) << want.toStdString() << "\n" << text.toStdString();

    // Closing the list also clears the table, so the same inconsistencies are not shown again with
    // the next error.
    EXPECT_EQ(count("select count(*) from merix_fis.inconsistencia_contabilizacao"), 0);
    EXPECT_EQ(F_Erro->sMensagemTecnica, "antes");
    // Nothing left pending in the session either: the next accounting error shows nothing.
    EXPECT_EQ(translate("CTB_ONLINE"), "");
}

// The marker counts at the start, in the middle or at the end of the message, but only in capitals
// and with its underscore.
TEST_F(ErroTest, OnlyTheExactMarkerTakesTheAccountingPath) {
    struct Case {
        const char* raw;
        bool accounting;
    };
    const Case cases[] = {
        {"CTB_ONLINE: lote 12", true},
        {"ORA-20001: falha CTB_ONLINE no lote", true},
        {"ORA-20001: falha no lote CTB_ONLINE", true},
        {"ORA-20001: ctb_online no lote", false},
        {"ORA-20001: CTB ONLINE no lote", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        // Something must be pending in each case, since the accounting path opens no window when
        // there is nothing to list.
        registra("K", "d");
        const std::string shown = translate(c.raw);
        EXPECT_EQ(shown, c.accounting ? "F_ProcessarContabilizacaoInconsistencia" : "F_Erro");
        // Either path is checked at once: the ordinary one stores the raw text, the accounting one
        // leaves the earlier message. It works because no two cases share the same text.
        EXPECT_EQ(F_Erro->sMensagemTecnica == c.raw, !c.accounting);
        EXPECT_EQ(count("select count(*) from merix_fis.inconsistencia_contabilizacao"), 0);
        // An ordinary error does not go through the listing, so what was registered is dropped
        // here before the next case registers the key K again.
        exec("BEGIN MERIX_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA; END;");
    }
}

TEST_F(ErroTest, AFailureOpeningTheListStillReleasesTheWindowAndPropagates) {
    // Without its table the list cannot open, so the failure comes after the accounting path was
    // chosen and before its window is shown.
    exec("DROP TABLE MERIX_FIS.INCONSISTENCIA_CONTABILIZACAO");
    modal::Watch watch([&](QWidget* w) { static_cast<ui::TForm*>(w)->setModalResult(ui::mrOk); });
    EXPECT_ANY_THROW(F_Erro->Translate(nullptr, std::runtime_error("CTB_ONLINE")));
    QApplication::processEvents();
    EXPECT_FALSE(watch.fired());
    // Hidden windows are in this list too, so one that was created and then forgotten would be
    // found.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(w), nullptr);
}

// The window was created before the language changes, so its texts must follow while it lives. The
// dispatcher is a singleton that outlasts the test, and the last case leaves it on Portuguese, the
// language other tests here compare with.
TEST_F(ErroTest, WindowTextsFollowTheLanguage) {
    auto& lang = ui::LangDispatcher::instance();
    struct Case {
        int language;
        const char* caption;
        const char* copy;
        const char* close;
    };
    const Case cases[] = {
        {ui::lgEnglish, "Message", "Copy technical information", "Close"},
        {ui::lgSpanish, "Mensaje", "Copiar información técnica", "Cerrar"},
        {ui::lgPortuguese, "Mensagem", "Copiar informações técnicas", "Fechar"},
    };
    for (const Case& c : cases) {
        lang.setActiveLanguage(c.language);
        EXPECT_EQ(F_Erro->Caption().toStdString(), c.caption);
        EXPECT_EQ(F_Erro->Copiarinformaestcnicas1->text().toStdString(), c.copy);
        EXPECT_EQ(F_Erro->Fechar1->text().toStdString(), c.close);
    }
}
