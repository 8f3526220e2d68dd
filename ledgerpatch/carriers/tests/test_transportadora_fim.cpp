// The carrier window freed while shown, with the focus in one of the grids whose leaving writes
// what it holds: the hide that the dialog's own destruction does runs none of the window's
// handlers on members already gone (it aborted the process).
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>

#include "ledgerpatch/carriers/tests/TransportadoraFixture.h"

namespace {

// Brings forward every tab page holding `w`, from the outermost in.
void mostra(QWidget* w) {
    std::vector<std::pair<QTabWidget*, QWidget*>> abas;
    for (QWidget* filho = w; filho && filho->parentWidget(); filho = filho->parentWidget())
        if (auto* t = qobject_cast<QTabWidget*>(filho->parentWidget()->parentWidget()); t && t->indexOf(filho) >= 0)
            abas.emplace_back(t, filho);
    for (auto it = abas.rbegin(); it != abas.rend(); ++it) it->first->setCurrentWidget(it->second);
}

class TransportadoraFim : public TransportadoraBase {};

TEST_F(TransportadoraFim, FreeingTheShownWindowWithTheFocusInAGridRunsNoneOfItsHandlers) {
    struct Caso {
        const char* nome;
        QWidget* (*grade)(TF_Entidade2_Transportadora&);
    } casos[] = {
        {"companies' transport document series", [](TF_Entidade2_Transportadora& t) -> QWidget* { return t.cxgConfigEmpresa; }},
        {"companies' manifest series", [](TF_Entidade2_Transportadora& t) -> QWidget* { return t.cxGridSerieEmpresa; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        {
            JanelaTransportadora j(1008);
            QWidget* grade = c.grade(*j.t);
            ASSERT_NE(grade, nullptr);
            mostra(grade);
            QApplication::setActiveWindow(j.t);
            grade->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            ASSERT_TRUE(QApplication::focusWidget() == grade || grade->isAncestorOf(QApplication::focusWidget()));
        }  // freed here, shown and with the focus in the grid
        EXPECT_EQ(F_Entidade2_Transportadora, nullptr);
        // The application's focus still moves without the window.
        QWidget outro;
        outro.show();
        outro.setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
}

}  // namespace
