#include "framework/CampoNaTela.h"

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/ui/DBControls.h"

namespace fw {

namespace {

// The data source and field of a data-aware edit; false for any other widget.
bool ligacao(QWidget* w, db::DataSource*& fonte, std::string& campo) {
    auto de = [&](auto* c) {
        if (!c) return false;
        fonte = c->DataSource();
        campo = c->DataField();
        return true;
    };
    return de(dynamic_cast<ui::TDBEdit*>(w)) || de(dynamic_cast<ui::TDBMemo*>(w)) ||
           de(dynamic_cast<ui::TDBDateEdit*>(w)) || de(dynamic_cast<ui::TDBNumEdit*>(w));
}

bool mesmoNome(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y)); });
}

// Brings the tab pages holding `w` forward, from the outermost in.
void mostraAbas(QWidget* w) {
    std::vector<std::pair<QTabWidget*, QWidget*>> abas;
    for (QWidget* filho = w; filho && filho->parentWidget(); filho = filho->parentWidget()) {
        // A page's parent is the tab widget's inner stack; the tab widget is above it.
        QWidget* pilha = filho->parentWidget();
        if (auto* abasDe = qobject_cast<QTabWidget*>(pilha ? pilha->parentWidget() : nullptr)) {
            int i = abasDe->indexOf(filho);
            if (i >= 0) abas.emplace_back(abasDe, filho);
        }
    }
    for (auto it = abas.rbegin(); it != abas.rend(); ++it)
        if (it->first->isTabEnabled(it->first->indexOf(it->second))) it->first->setCurrentWidget(it->second);
}

// The edit bound to the field, and whether any edit of any window shows the dataset at all.
QWidget* procura(db::Dataset& ds, const db::Field& campo, bool* mostraDataset) {
    QWidget* achado = nullptr;
    if (mostraDataset) *mostraDataset = false;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
    for (QWidget* janela : QApplication::topLevelWidgets()) {
        for (QWidget* w : janela->findChildren<QWidget*>()) {
            db::DataSource* fonte = nullptr;
            std::string nome;
            if (!ligacao(w, fonte, nome) || !fonte || fonte->DataSet() != &ds) continue;
            if (mostraDataset) *mostraDataset = true;
            if (!mesmoNome(nome, campo.FieldName())) continue;
            // An edit the clerk can reach wins over one that is hidden or disabled.
            auto alcanca = [](QWidget* c) { return c->isEnabled() && c->window()->isVisible(); };
            if (!achado || (alcanca(w) && !alcanca(achado))) achado = w;
        }
    }
    return achado;
}

}  // namespace

QWidget* ControleDoCampo(db::Dataset& ds, const db::Field& campo) { return procura(ds, campo, nullptr); }

std::string RotuloDoControle(const QWidget* controle) {
    if (!controle) return {};
    const QWidget* janela = controle->window();
    for (QLabel* l : janela->findChildren<QLabel*>()) {
        if (l->buddy() != controle) continue;
        QString t = l->text();
        t.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        t = t.trimmed();
        while (t.endsWith(':')) t.chop(1);
        return t.trimmed().toStdString();
    }
    return {};
}

void LigaCampoNaTela() {
    db::Dataset::setFieldPresenter([](db::Dataset& ds, db::Field& campo) {
        db::Dataset::FieldShown visto;
        bool mostraDataset = false;
        QWidget* controle = procura(ds, campo, &mostraDataset);
        // A dataset no window shows (a query of code) says nothing of its fields' controls.
        visto.shown = controle || !mostraDataset;
        if (!controle) return visto;
        visto.caption = RotuloDoControle(controle);
        mostraAbas(controle);
        if (controle->isEnabled() && controle->window()->isVisible()) controle->setFocus(Qt::OtherFocusReason);
        return visto;
    });
}

}  // namespace fw
