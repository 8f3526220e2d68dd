/*
 * Freezing notes a control's state just before changing it, and restoring plays those notes back.
 * Both sides share the array and the count of used entries, so the count returned by the first
 * must reach the second; entries beyond it may hold leftovers of an earlier use.
 */
#include "framework/SavedObject.h"

#include "platform/ui/DBGrid.h"

namespace fw {

namespace {

// The walk takes the window's components in creation order, as their owner lists them.
void componentes(QObject* o, std::vector<QObject*>& out) {
    for (QObject* c : o->children()) {
        out.push_back(c);
        componentes(c, out);
    }
}

}  // namespace

// Restore before freezing the same array again: a second pass would record the frozen states and
// an empty show handler.
int CongelaControles(ui::TForm& janela, TSavedObjects& salvos, const QObject* sair, const QObject* sairItem) {
    salvos[0] = TSavedObject{};
    salvos[0].OnShow = janela.OnShow;
    janela.OnShow = nullptr;
    int n = 1;
    std::vector<QObject*> todos;
    componentes(&janela, todos);
    for (QObject* c : todos) {
        // n is the next free entry; at 513 the array is full.
        if (n > kMaxSavedObjects) break;
        const QMetaObject* mo = c->metaObject();
        TSavedObject s;
        s.SavedObject = c;
        // Comparing the meta-object's address matches the exact class, so controls of derived
        // classes are left alone.
        if (mo == &ui::TSpeedButton::staticMetaObject && c != sair) {
            auto* b = static_cast<ui::TSpeedButton*>(c);
            s.SavedClass = "TSpeedButton";
            s.Enabled = b->isEnabled();
            b->setEnabled(false);
        } else if (mo == &ui::TMenuItem::staticMetaObject && c != sairItem) {
            auto* m = static_cast<ui::TMenuItem*>(c);
            s.SavedClass = "TMenuItem";
            s.Enabled = m->isEnabled();
            m->setEnabled(false);
        } else if (mo == &ui::DBGrid::staticMetaObject) {
            auto* g = static_cast<ui::DBGrid*>(c);
            s.SavedClass = "TDBGrid";
            s.ReadOnly = g->ReadOnly;
            g->ReadOnly = true;
        } else {
            continue;
        }
        salvos[size_t(n++)] = std::move(s);
    }
    return n;
}

void RestauraControles(ui::TForm& janela, TSavedObjects& salvos, int& quantidade) {
    // A count of 0 means nothing is frozen, which keeps a repeated call from touching the show
    // handler.
    if (quantidade <= 0) return;
    janela.OnShow = salvos[0].OnShow;
    for (int k = 1; k < quantidade && k <= kMaxSavedObjects; ++k) {
        TSavedObject& s = salvos[size_t(k)];
        QObject* o = s.SavedObject.data();
        // The QPointer turns null once its control is destroyed.
        if (!o) continue;
        if (s.SavedClass == "TSpeedButton")
            static_cast<ui::TSpeedButton*>(o)->setEnabled(s.Enabled);
        else if (s.SavedClass == "TMenuItem")
            static_cast<ui::TMenuItem*>(o)->setEnabled(s.Enabled);
        else if (s.SavedClass == "TDBGrid")
            static_cast<ui::DBGrid*>(o)->ReadOnly = s.ReadOnly;
    }
    quantidade = 0;
}

}  // namespace fw
