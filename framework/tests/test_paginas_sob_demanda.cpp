// Tabs made on demand: a tab's content is made once, when the tab first shows or when code asks
// for it; a failing builder leaves the tab to be made again; lookups by name make every tab.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <map>
#include <memory>
#include <stdexcept>

#include "framework/PaginasSobDemanda.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

namespace {

struct Janela {
    Janela() {
        ui::Application::ensureQt();
        w = std::make_unique<QWidget>();
        abas = new ui::TPageControl(w.get());
        (new QVBoxLayout(w.get()))->addWidget(abas);
        for (const char* n : {"tsA", "tsB", "tsC"}) folhas[n] = abas->addSheet(n, QString::fromLatin1(n));
        paginas = new fw::PaginasSobDemanda(abas);
        for (auto& [nome, folha] : folhas)
            paginas->Registra(folha, [this, nome = nome, folha = folha] {
                ++feitas[nome];
                if (falha == nome) throw std::runtime_error("falhou");
                auto* l = new QLabel(QStringLiteral("conteúdo"), folha);
                l->setObjectName(QString::fromStdString("lbl" + nome));
                (new QVBoxLayout(folha))->addWidget(l);
            });
        paginas->AoConstruir = [this](ui::TTabSheet* f) { ajustadas.push_back(f->objectName().toStdString()); };
    }
    std::unique_ptr<QWidget> w;
    ui::TPageControl* abas;
    fw::PaginasSobDemanda* paginas;
    std::map<std::string, ui::TTabSheet*> folhas;
    std::map<std::string, int> feitas;
    std::vector<std::string> ajustadas;
    std::string falha;
};

TEST(PaginasSobDemanda, ATabIsMadeOnceWhenFirstShownOrAskedFor) {
    Janela j;
    j.w->show();
    QApplication::processEvents();
    // Only the tab on screen is made; its new content is on screen too.
    EXPECT_EQ(j.feitas, (std::map<std::string, int>{{"tsA", 1}}));
    auto* l = j.w->findChild<QLabel*>(QStringLiteral("lbltsA"));
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->isVisible());
    EXPECT_FALSE(j.paginas->Construida(j.folhas["tsB"]));
    // Shown again and again: made once.
    for (const char* n : {"tsB", "tsA", "tsB"}) {
        j.abas->setActivePage(j.folhas[n]);
        QApplication::processEvents();
    }
    EXPECT_EQ(j.feitas, (std::map<std::string, int>{{"tsA", 1}, {"tsB", 1}}));
    EXPECT_TRUE(j.w->findChild<QLabel*>(QStringLiteral("lbltsB"))->isVisible());
    // Asked for while hidden: made, not shown; then found by name.
    j.paginas->Garante(j.folhas["tsC"]);
    EXPECT_EQ(j.feitas["tsC"], 1);
    EXPECT_FALSE(j.w->findChild<QLabel*>(QStringLiteral("lbltsC"))->isVisible());
    EXPECT_EQ(j.ajustadas, (std::vector<std::string>{"tsA", "tsB", "tsC"}));
    EXPECT_NE(fw::Controle<QLabel>(j.w.get(), "lbltsC"), nullptr);
    EXPECT_EQ(j.feitas["tsC"], 1);
}

TEST(PaginasSobDemanda, AFailingBuilderLeavesTheTabToBeMadeAgainAndLookupsMakeEveryTab) {
    Janela j;
    j.falha = "tsB";
    EXPECT_THROW(j.paginas->Garante(j.folhas["tsB"]), std::runtime_error);
    EXPECT_FALSE(j.paginas->Construida(j.folhas["tsB"]));
    // Shown while it still fails: the error goes the way of any handler's, the window stays.
    ui::Messages::script();
    j.w->show();
    j.abas->setActivePage(j.folhas["tsB"]);
    QApplication::processEvents();
    ui::Messages::unscript();
    EXPECT_EQ(j.feitas["tsB"], 2);
    EXPECT_FALSE(j.paginas->Construida(j.folhas["tsB"]));
    j.falha.clear();
    EXPECT_NE(fw::Controle(j.w.get(), "lbltsB"), nullptr);
    for (auto& [nome, folha] : j.folhas) EXPECT_TRUE(j.paginas->Construida(folha)) << nome;
    EXPECT_EQ(j.feitas["tsB"], 3);
    EXPECT_EQ(j.w->findChildren<QLabel*>(QStringLiteral("lbltsB")).size(), 1);
}

}  // namespace
