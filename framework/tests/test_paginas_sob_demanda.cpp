// Tabs made on demand: a tab's content is made once, when the tab first shows or when code asks
// for it; a failing builder leaves the tab to be made again; lookups by name make every tab.
// Panels made on demand alike: made when first shown, kept in the window's layout.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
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

// A panel is made when it is first shown, into the layout the window gave it, once; a failing
// builder leaves the panel's layout for the next try; a lookup by name makes every panel.
TEST(PaineisSobDemanda, APanelIsMadeIntoItsLayoutWhenFirstShown) {
    ui::Application::ensureQt();
    QWidget w;
    auto* raiz = new QVBoxLayout(&w);
    QWidget* paineis[2];
    for (QWidget*& p : paineis) {
        p = new QWidget(&w);
        new QVBoxLayout(p);
        p->hide();
        raiz->addWidget(p);
    }
    auto* demanda = new fw::PaineisSobDemanda(&w);
    std::map<int, int> feitos;
    int falhas = 1;
    std::vector<QWidget*> ajustados;
    for (int i : {0, 1})
        demanda->Registra(paineis[i], [&, i] {
            ++feitos[i];
            auto* l = new QLabel(QStringLiteral("conteúdo"), paineis[i]);
            l->setObjectName(QStringLiteral("lbl%1").arg(i));
            paineis[i]->layout()->addWidget(l);
            if (i == 1 && falhas-- > 0) throw std::runtime_error("falhou");
        });
    demanda->AoConstruir = [&](QWidget* p) { ajustados.push_back(p); };
    w.show();
    QApplication::processEvents();
    EXPECT_TRUE(feitos.empty());
    // Hidden again and shown again: made once, on screen in the window's layout.
    demanda->Mostra(paineis[0], true);
    demanda->Mostra(paineis[0], false);
    demanda->Mostra(paineis[0], true);
    QApplication::processEvents();
    EXPECT_EQ(feitos, (std::map<int, int>{{0, 1}}));
    auto* l0 = w.findChild<QLabel*>(QStringLiteral("lbl0"));
    ASSERT_NE(l0, nullptr);
    EXPECT_TRUE(l0->isVisible());
    EXPECT_EQ(paineis[0]->layout()->indexOf(l0), 0);
    // Hiding a panel never made does not make it; a failing one stays unmade and hidden.
    demanda->Mostra(paineis[1], false);
    EXPECT_FALSE(demanda->Construido(paineis[1]));
    EXPECT_THROW(demanda->Mostra(paineis[1], true), std::runtime_error);
    EXPECT_FALSE(demanda->Construido(paineis[1]));
    EXPECT_FALSE(paineis[1]->isVisible());
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lbl1")), nullptr);
    ASSERT_NE(paineis[1]->layout(), nullptr);
    EXPECT_NE(fw::Controle<QLabel>(&w, "lbl1"), nullptr);
    EXPECT_TRUE(demanda->Construido(paineis[1]));
    EXPECT_EQ(feitos, (std::map<int, int>{{0, 1}, {1, 2}}));
    EXPECT_EQ(ajustados, (std::vector<QWidget*>{paineis[0], paineis[1]}));
}

// A panel's controls, made after the window's, keep the tab order of the window's layout: after
// the control before the panel, before the one after it.
TEST(PaineisSobDemanda, APanelsControlsTakeThePanelsPlaceInTheTabOrder) {
    ui::Application::ensureQt();
    QWidget w;
    auto* raiz = new QVBoxLayout(&w);
    auto* antes = new QLineEdit(&w);
    auto* painel = new QWidget(&w);
    new QVBoxLayout(painel);
    auto* depois = new QLineEdit(&w);
    for (QWidget* x : {static_cast<QWidget*>(antes), painel, static_cast<QWidget*>(depois)}) raiz->addWidget(x);
    painel->hide();
    fw::PaineisSobDemanda demanda(&w);
    QLineEdit *um = nullptr, *dois = nullptr;
    demanda.Registra(painel, [&] {
        um = new QLineEdit(painel);
        dois = new QLineEdit(painel);
        painel->layout()->addWidget(um);
        painel->layout()->addWidget(dois);
    });
    demanda.Mostra(painel, true);
    ASSERT_NE(um, nullptr);
    auto proximo = [](QWidget* x) {
        do x = x->nextInFocusChain();
        while (x->focusPolicy() == Qt::NoFocus);
        return x;
    };
    EXPECT_EQ(proximo(antes), um);
    EXPECT_EQ(proximo(um), dois);
    EXPECT_EQ(proximo(dois), depois);
}

}  // namespace

// A tab changed with the focus in the tab it leaves takes the focus to its first control, as a
// tab made with its window does, also when its content is made as it shows.
TEST(PaginasSobDemanda, TheFocusGoesOnToATabMadeAsItShows) {
    ui::Application::ensureQt();
    QWidget w;
    auto* abas = new ui::TPageControl(&w);
    (new QVBoxLayout(&w))->addWidget(abas);
    ui::TTabSheet* feita = abas->addSheet("tsFeita", QStringLiteral("Feita"));
    ui::TTabSheet* depois = abas->addSheet("tsDepois", QStringLiteral("Depois"));
    auto* primeira = new QLineEdit(feita);
    (new QVBoxLayout(feita))->addWidget(primeira);
    auto* paginas = new fw::PaginasSobDemanda(abas);
    QLineEdit* segunda = nullptr;
    paginas->Registra(depois, [&] {
        segunda = new QLineEdit(depois);
        (new QVBoxLayout(depois))->addWidget(segunda);
    });
    w.show();
    QApplication::setActiveWindow(&w);
    primeira->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(primeira->hasFocus());
    abas->setActivePage(depois);
    QApplication::processEvents();
    ASSERT_NE(segunda, nullptr);
    EXPECT_EQ(w.focusWidget(), segunda);
}
