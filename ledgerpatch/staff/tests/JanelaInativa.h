#pragma once
// A kind window over an inactive entity: read-only, unsaveable, no search by F3, and closing
// it asks nothing. Shared by the member and assessor windows' tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <initializer_list>

#include "framework/tests/ModalHelpers.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/UiTest.h"

template <class J>
void confereJanelaInativa(J* w, QLineEdit* primeiro, std::initializer_list<QWidget*> pesquisas, const db::Dataset& linha) {
    EXPECT_TRUE(primeiro->isReadOnly());
    EXPECT_FALSE(w->B_Grava->isEnabled());
    EXPECT_TRUE(w->B_Sair->isEnabled());
    const db::DataSetState estado = linha.State();
    bool abriu = false;
    modal::Watch vigia([&](QWidget* janela) {
        abriu = true;
        janela->close();
    });
    for (QWidget* e : pesquisas) {
        e->setFocus(Qt::OtherFocusReason);
        uitest::key(e, Qt::Key_F3);
    }
    QApplication::processEvents();
    EXPECT_FALSE(abriu);
    EXPECT_EQ(linha.State(), estado);
    EXPECT_FALSE(w->B_Grava->isEnabled());
    ui::Messages::clearLog();
    bool podeFechar = false;
    w->OnCloseQuery(podeFechar);
    EXPECT_TRUE(podeFechar);
    EXPECT_TRUE(ui::Messages::log().empty()) << ui::Messages::log().back().text;
}
