/*
 * Drives the print preview and the set-up dialog with no user present. A hook given to TRDprint
 * runs during Fechar and receives the preview window, so a test can click buttons and read labels
 * where a person would. The helper sets the hook, prints numbered pages, closes the job and clears
 * the hook. The hook is static and outlives the component, so a test that sets one has to clear it
 * before returning. The dialog test needs no hook: it builds the dialog on a component and reads
 * back the chosen destination.
 */
#include "platform/print/Preview.h"
#include "platform/print/RDprint.h"

#include "PrintTestSupport.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace print;

namespace {

// Runs a job through Fechar with the preview on; the hook looks at the window.
void previewJob(TRDprint& p, int pages, const std::function<void(TPreview&)>& look) {
    printtest::app();
    // Stays false if Fechar never runs the hook; without the check at the end, the expectations
    // inside look would be skipped and the test would still pass.
    bool shown = false;
    TRDprint::SetPreviewHook([&](TPreview& w) {
        shown = true;
        look(w);
    });
    p.OpcoesPreview.Preview = true;
    p.TamanhoQteLinhas = 10;
    p.TamanhoQteColunas = 30;
    p.Abrir();
    for (int i = 1; i <= pages; ++i) {
        p.Imp(1, 1, "PAGINA " + std::to_string(i));
        if (i < pages) p.Novapagina();
    }
    p.Fechar();
    // The hook refers to this call's shown and look, which are gone after the return.
    TRDprint::SetPreviewHook(nullptr);
    EXPECT_TRUE(shown);
}

int darkPixels(QWidget* w) {
    QImage img = w->grab().toImage();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 100) ++n;
    return n;
}

TEST(Preview, NavigatesThePages) {
    TRDprint p;
    previewJob(p, 3, [](TPreview& w) {
        auto* label = w.findChild<QLabel*>("L_Pagina");
        auto* next = w.findChild<QPushButton*>("B_Proxima");
        auto* prev = w.findChild<QPushButton*>("B_Anterior");
        auto* last = w.findChild<QPushButton*>("B_Ultima");
        auto* first = w.findChild<QPushButton*>("B_Primeira");
        ASSERT_TRUE(label && next && prev && last && first);
        EXPECT_EQ(w.pageCount(), 3);
        EXPECT_EQ(label->text(), "Página 1 de 3");
        EXPECT_FALSE(prev->isEnabled());
        next->click();
        EXPECT_EQ(w.currentPage(), 2);
        EXPECT_EQ(w.pages()[1].line(1), "PAGINA 2");
        last->click();
        EXPECT_EQ(label->text(), "Página 3 de 3");
        EXPECT_FALSE(next->isEnabled());
        first->click();
        EXPECT_EQ(w.currentPage(), 1);
        w.showPage(99);  // out of range is clamped
        EXPECT_EQ(w.currentPage(), 3);
    });
}

TEST(Preview, PrintButtonFollowsBotaoImprimir) {
    struct {
        TBotaoImprimir botao;
        bool visible, enabled;
    } cases[] = {{Ativo, true, true}, {Inativo, true, false}, {Invisivel, false, false}};
    for (auto c : cases) {
        TRDprint p;
        p.OpcoesPreview.BotaoImprimir = c.botao;
        previewJob(p, 1, [&](TPreview& w) {
            auto* b = w.findChild<QPushButton*>("B_Imprimir");
            ASSERT_TRUE(b);
            // isHidden tells the button's own setting, whereas isVisible is false for any child of
            // a window that has not been shown.
            EXPECT_EQ(!b->isHidden(), c.visible) << int(c.botao);
            if (c.visible) {
                EXPECT_EQ(b->isEnabled(), c.enabled) << int(c.botao);
            }
        });
    }
}

TEST(Preview, PreviewSendsNothingUntilPrintIsPressed) {
    printtest::Scratch s;
    const std::string out = s.path("preview.txt");
    TRDprint p;
    p.Destino = Destination::text(out);
    previewJob(p, 2, [&](TPreview& w) {
        EXPECT_FALSE(printtest::exists(out));
        w.printButton()->click();
    });
    // "PAGINA 1" and its line end make the 9 characters compared. The form feed directly before
    // "PAGINA 2" shows that the second page starts on a new sheet.
    EXPECT_EQ(printtest::readFile(out).substr(0, 9), "PAGINA 1\n");
    EXPECT_NE(printtest::readFile(out).find("\fPAGINA 2\n"), std::string::npos);
}

TEST(Preview, DrawsTheText) {
    TRDprint blank, written;
    int inkBlank = -1, inkWritten = -1;
    auto measure = [](int& ink) {
        return [&ink](TPreview& w) {
            w.show();
            ink = darkPixels(w.findChild<QWidget*>("PageView"));
        };
    };
    previewJob(written, 1, measure(inkWritten));
    // The blank page is built by hand because previewJob would write "PAGINA 1" on it.
    printtest::app();
    TRDprint::SetPreviewHook(measure(inkBlank));
    blank.OpcoesPreview.Preview = true;
    blank.Abrir();
    blank.Imp(1, 1, " ");  // written, but nothing to see
    blank.Fechar();
    TRDprint::SetPreviewHook(nullptr);
    EXPECT_EQ(inkBlank, 0);
    EXPECT_GT(inkWritten, 20);
}

TEST(Preview, WithoutAHookAHeadlessPreviewDoesNotWait) {
    printtest::app();
    TRDprint p;
    p.OpcoesPreview.Preview = true;
    p.Abrir();
    p.Imp(1, 1, "x");
    p.Fechar();  // returns: nobody could close a window on an offscreen screen
    EXPECT_FALSE(p.Aberto());
    EXPECT_EQ(p.LastJob().pages[0].line(1), "x");
}

}  // namespace

namespace {

TEST(SetupDialog, OffersTheDestinationAndReturnsTheChoice) {
    printtest::app();
    TRDprint p;
    p.Destino = Destination::escpQueue("epson_lx300");
    TSetupDialog dlg(p);
    auto* kind = dlg.findChild<QComboBox*>("CB_Destino");
    auto* target = dlg.findChild<QLineEdit*>("E_Alvo");
    ASSERT_TRUE(kind && target);
    EXPECT_EQ(target->text(), "epson_lx300");
    Destination d = dlg.destination();
    EXPECT_EQ(d.kind, Destination::Kind::EscpQueue);
    EXPECT_EQ(d.queue, "epson_lx300");

    for (auto k : {Destination::Kind::Text, Destination::Kind::Escp, Destination::Kind::Pdf,
                   Destination::Kind::Preview}) {
        // Entries are looked up by the kind stored as their data; findData gives -1 for a kind the
        // dialog does not offer.
        int at = kind->findData(int(k));
        ASSERT_GE(at, 0) << int(k);
        // The dialog was opened for a queue, so after the switch the typed text must come back as
        // path, trimmed, with queue empty.
        kind->setCurrentIndex(at);
        target->setText("  /tmp/saida  ");
        d = dlg.destination();
        EXPECT_EQ(d.kind, k);
        EXPECT_EQ(d.path, "/tmp/saida");
        EXPECT_EQ(d.queue, "");
    }
}

}  // namespace
