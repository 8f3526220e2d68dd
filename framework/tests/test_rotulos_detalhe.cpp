// A detail window's captions show only with their fields, however the rows were laid out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "framework/C_DetailGrid5.h"

namespace {

QApplication& app() {
    static int argc = 1;
    static char arg0[] = "framework_tests";
    static char* argv[] = {arg0, nullptr};
    static QApplication* a = qobject_cast<QApplication*>(QApplication::instance());
    if (!a) a = new QApplication(argc, argv);
    return *a;
}

// A row the window does not use is hidden before it shows or after (the field of a price table
// the order does not have, the quantity shipped of an item not re-invoiced): its caption goes
// and comes back with it.
TEST(RotulosDoDetalhe, ACaptionFollowsItsFieldFromTheFirstShowOn) {
    app();
    TF_DetailGrid5 janela;
    auto* form = new QFormLayout();
    janela.ClientLayout->addLayout(form);
    auto* usado = new QLineEdit(janela.ClientArea);
    auto* oculto = new QLineEdit(janela.ClientArea);
    form->addRow(QStringLiteral("Quantidade"), usado);
    form->addRow(QStringLiteral("Tabela de Preço"), oculto);
    auto* rotulo = qobject_cast<QLabel*>(form->labelForField(oculto));
    ASSERT_NE(rotulo, nullptr);
    oculto->hide();
    janela.show();
    QApplication::processEvents();
    EXPECT_FALSE(rotulo->isVisible());
    EXPECT_TRUE(form->labelForField(usado)->isVisible());
    oculto->show();
    EXPECT_TRUE(rotulo->isVisible());
    oculto->hide();
    EXPECT_FALSE(rotulo->isVisible());
    janela.hide();
}

}  // namespace
