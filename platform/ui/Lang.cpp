/*
 * Keeps translated texts per window class and writes those of the active language into live
 * widgets. Texts come in through registerClass, which can take a list already combined by
 * mergeTranslations; attach remembers a window and applies its class's texts at once, and
 * setActiveLanguage applies them again to the attached windows still alive. Each text goes through
 * pick, which chooses the language, and setText, which finds the setter for the target's type.
 * Registering does not touch windows already attached, so texts added later show at the next
 * apply.
 */
#include "platform/ui/Lang.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVariant>

#include "platform/ui/Controls.h"
#include "platform/ui/Dispatch.h"

namespace ui {

namespace {

// `language` must be 1 to 3, which setActiveLanguage ensures for the active one. Language 3 reads
// texts[2]; if that is empty, texts[0] is used.
const std::string& pick(const Translation& t, int language) {
    const std::string& s = t.texts[size_t(language - 1)];
    return s.empty() ? t.texts[0] : s;
}

void setText(QObject* obj, const std::string& property, const QString& text) {
    if (property == "Caption") {
        if (auto* sheet = qobject_cast<TTabSheet*>(obj)) return sheet->setCaption(text);
        // Tested before the narrower types, so a top-level widget of any of them gets a window
        // title.
        if (auto* w = qobject_cast<QWidget*>(obj); w && w->isWindow()) return w->setWindowTitle(text);
        if (auto* b = qobject_cast<QAbstractButton*>(obj)) return b->setText(text);
        if (auto* l = qobject_cast<QLabel*>(obj)) return l->setText(text);
        if (auto* g = qobject_cast<QGroupBox*>(obj)) return g->setTitle(text);
        if (auto* a = qobject_cast<QAction*>(obj)) return a->setText(text);
        if (auto* p = qobject_cast<TPanel*>(obj)) return p->setCaption(text);
        return;
    }
    if (property == "Hint") {
        if (auto* w = qobject_cast<QWidget*>(obj)) return w->setToolTip(text);
        if (auto* a = qobject_cast<QAction*>(obj)) return a->setToolTip(text);
        return;
    }
    if (property == "Text") {
        if (auto* e = qobject_cast<QLineEdit*>(obj)) return e->setText(text);
        if (auto* l = qobject_cast<QLabel*>(obj)) return l->setText(text);
    }
    if (property == "Items") {
        if (auto* r = qobject_cast<TRadioGroup*>(obj)) {
            QStringList items = text.split('\n');
            // Lines pair with buttons by position: with two lines and three buttons, the third
            // keeps its text.
            for (int k = 0; k < items.size(); ++k)
                if (auto* b = r->button(k)) b->setText(items[k]);
            return;
        }
        if (auto* c = qobject_cast<QComboBox*>(obj)) {
            QStringList items = text.split('\n');
            for (int k = 0; k < items.size() && k < c->count(); ++k) c->setItemText(k, items[k]);
            return;
        }
    }
    // Also reached by "Text" and "Items" on types not matched above; an unmatched "Caption" or
    // "Hint" has returned by now.
    obj->setProperty(property.c_str(), text);
}

}  // namespace

LangDispatcher& LangDispatcher::instance() {
    static LangDispatcher d;
    return d;
}

void LangDispatcher::setActiveLanguage(int language) {
    if (language < lgPortuguese || language > lgEnglish) return;
    active_ = language;
    // The loop runs over a copy because a callback may attach or detach windows, which changes
    // attached_.
    std::vector<Attached> live;
    for (auto& a : attached_)
        if (a.window) live.push_back(a);
    attached_ = live;
    for (auto& a : live) {
        // A window can be destroyed during an earlier one's turn; its QPointer is then null.
        if (!a.window) continue;
        apply(a.window, a.windowClass);
        dispatch(a.onChange, a.window);
    }
}

void LangDispatcher::registerClass(const std::string& windowClass, std::vector<Translation> texts) {
    auto& list = classes_[windowClass];
    for (auto& t : texts) {
        bool replaced = false;
        for (auto& old : list)
            if (old.component == t.component && old.property == t.property) {
                // Replaced in place, so a component and property pair stays unique in the class
                // and the last registration wins.
                old = t;
                replaced = true;
            }
        if (!replaced) list.push_back(std::move(t));
    }
}

const std::vector<Translation>& LangDispatcher::translations(const std::string& windowClass) const {
    static const std::vector<Translation> none;
    auto it = classes_.find(windowClass);
    return it == classes_.end() ? none : it->second;
}

std::string LangDispatcher::text(const std::string& windowClass, const std::string& id) const {
    for (const auto& t : translations(windowClass))
        if (t.property.empty() && t.component == id) return pick(t, active_);
    return id;
}

void LangDispatcher::attach(QWidget* window, const std::string& windowClass, std::function<void()> onChange) {
    // Attaching again replaces the old entry, class and callback included, so a window is listed
    // once.
    detach(window);
    attached_.push_back({window, windowClass, std::move(onChange)});
    apply(window, windowClass);
}

void LangDispatcher::detach(QWidget* window) {
    std::erase_if(attached_, [&](const Attached& a) { return !a.window || a.window == window; });
}

void LangDispatcher::apply(QWidget* window, const std::string& windowClass) const {
    if (!window) return;
    for (const auto& t : translations(windowClass)) {
        // Entries without a property are constants, read through text().
        if (t.property.empty()) continue;
        QObject* target = window;
        if (!t.component.empty() && t.component != window->objectName().toStdString())
            target = window->findChild<QObject*>(QString::fromStdString(t.component));
        if (!target) continue;
        setText(target, t.property, QString::fromStdString(pick(t, active_)));
    }
}

std::vector<Translation> mergeTranslations(std::vector<Translation> base, const std::vector<Translation>& own) {
    // Entries of `base` keep their order, and new ones follow in the order of `own`.
    for (const auto& o : own) {
        bool replaced = false;
        for (auto& b : base)
            if (b.component == o.component && b.property == o.property) {
                b = o;
                replaced = true;
            }
        if (!replaced) base.push_back(o);
    }
    return base;
}

}  // namespace ui
