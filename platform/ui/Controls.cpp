#include "platform/ui/Controls.h"

#include <QApplication>
#include <QGridLayout>
#include <QPalette>
#include <QTabBar>

#include "platform/ui/Form.h"

namespace ui {

namespace {
struct PreviewedKey {
    const QWidget* control = nullptr;
    const QKeyEvent* event = nullptr;
    QChar typed;
};
PreviewedKey& previewed() {
    static PreviewedKey mark;
    return mark;
}
}  // namespace

void clearPreviewedKey() { previewed() = {}; }

void markPreviewedKey(const QWidget* control, const QKeyEvent* e, QChar ch) { previewed() = {control, e, ch}; }

bool takePreviewedKey(const QWidget* control, const QKeyEvent* e, QChar& ch) {
    PreviewedKey& m = previewed();
    if (m.control != control || m.event != e) return false;
    ch = m.typed;
    m = {};
    return true;
}

namespace {
const char* kGoingProperty = "erp_windowGoing";
bool returning = false;
}  // namespace

void markWindowGoing(QWidget* window) { window->setProperty(kGoingProperty, true); }

bool windowGoing(const QWidget* control) {
    for (const QWidget* w = control; w; w = w->parentWidget())
        if (w->property(kGoingProperty).toBool()) return true;
    return false;
}

bool returningFocus() { return returning; }

void returnFocus(QWidget* control) {
    if (returning) return;
    returning = true;
    try {
        control->setFocus(Qt::OtherFocusReason);
    } catch (...) {
        returning = false;
        throw;
    }
    returning = false;
}

namespace {
const char* kPopupProperty = "erp_popupMenu";
const char* kSearchProperty = "erp_searchButton";

void applyModalResult(QWidget* button, int mr) {
    if (mr == 0) return;
    if (auto* f = qobject_cast<TForm*>(button->window())) f->setModalResult(mr);
}
}  // namespace

QChar keyChar(const QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QChar('\r');
    case Qt::Key_Backspace: return QChar('\b');
    case Qt::Key_Escape: return QChar(0x1b);
    case Qt::Key_Tab: return QChar();
    default: break;
    }
    if ((e->modifiers() & Qt::ControlModifier) && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
        return QChar(char(e->key() - Qt::Key_A + 1));
    QString t = e->text();
    if (t.size() == 1 && (t[0].isPrint() || t[0].unicode() < 0x20)) return t[0];
    return QChar();
}

// ---------------------------------------------------------------------------- TEdit

TEdit::TEdit(QWidget* parent) : TWinControl<QLineEdit>(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] { dispatch(OnChange, this); });
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (charCase_ == TEditCharCase::ecNormal) return;
        QString c = charCase_ == TEditCharCase::ecUpperCase ? t.toUpper() : t.toLower();
        if (c == t) return;
        int pos = cursorPosition();
        QLineEdit::setText(c);
        setCursorPosition(pos);
    });
}

void TEdit::setCharCase(TEditCharCase c) {
    charCase_ = c;
    if (c == TEditCharCase::ecUpperCase) QLineEdit::setText(text().toUpper());
    if (c == TEditCharCase::ecLowerCase) QLineEdit::setText(text().toLower());
}

void TEdit::setPasswordChar(QChar c) { setEchoMode(c.isNull() ? QLineEdit::Normal : QLineEdit::Password); }

TMemo::TMemo(QWidget* parent) : TWinControl<QPlainTextEdit>(parent) {
    connect(this, &QPlainTextEdit::textChanged, this, [this] { dispatch(OnChange, this); });
}

// ---------------------------------------------------------------------------- buttons

TButton::TButton(QWidget* parent) : TWinControl<QPushButton>(parent) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

TButton::TButton(const QString& caption, QWidget* parent) : TButton(parent) { setText(caption); }

void TButton::Click() {
    applyModalResult(this, ModalResult);
    dispatch(OnClick, this);
}

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent) {
    setFocusPolicy(Qt::NoFocus);  // a speed button never takes the focus from the edit
    setAutoRaise(true);
    connect(this, &QToolButton::clicked, this, [this] { Click(); });
}

TSpeedButton::TSpeedButton(const QString& caption, QWidget* parent) : TSpeedButton(parent) { setText(caption); }

void TSpeedButton::Click() {
    applyModalResult(this, ModalResult);
    dispatch(OnClick, this);
}

TCheckBox::TCheckBox(QWidget* parent) : TWinControl<QCheckBox>(parent) {
    connect(this, &QCheckBox::toggled, this, [this] { dispatch(OnClick, this); });
}

TCheckBox::TCheckBox(const QString& caption, QWidget* parent) : TCheckBox(parent) { setText(caption); }

// ---------------------------------------------------------------------------- TRadioGroup

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent) { setLayout(new QGridLayout); }

TRadioGroup::TRadioGroup(const QString& caption, QWidget* parent) : TRadioGroup(parent) { setTitle(caption); }

void TRadioGroup::setItems(const QStringList& items) {
    int old = ItemIndex();
    for (auto* b : buttons_) delete b;
    buttons_.clear();
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        b->setAutoExclusive(true);
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on && !settingIndex_) changed();
        });
        buttons_.push_back(b);
    }
    // A new button joins the end of the window's Tab order; the buttons take the group's place
    // instead, after the control before it, so a group filled once its window is laid out (from
    // a Designer file) is still reached where it stands.
    QWidget* antes = nullptr;
    for (QWidget* w = previousInFocusChain(); w && w != this && !w->isWindow(); w = w->previousInFocusChain())
        if (!isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus) {
            antes = w;
            break;
        }
    for (auto* b : buttons_) {
        if (antes) QWidget::setTabOrder(antes, b);
        antes = b;
    }
    relayout();
    if (old >= 0 && old < int(buttons_.size())) setItemIndex(old);
}

QStringList TRadioGroup::Items() const {
    QStringList out;
    for (auto* b : buttons_) out << b->text();
    return out;
}

int TRadioGroup::ItemIndex() const {
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->isChecked()) return int(i);
    return -1;
}

void TRadioGroup::setItemIndex(int i) {
    if (i == ItemIndex()) return;
    settingIndex_ = true;
    if (i < 0 || i >= int(buttons_.size())) {
        for (auto* b : buttons_) {
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
    } else {
        buttons_[size_t(i)]->setChecked(true);
    }
    settingIndex_ = false;
    changed();
}

void TRadioGroup::setColumns(int n) {
    columns_ = n < 1 ? 1 : n;
    relayout();
}

QRadioButton* TRadioGroup::button(int i) const {
    return (i >= 0 && i < int(buttons_.size())) ? buttons_[size_t(i)] : nullptr;
}

void TRadioGroup::changed() { itemIndexChanged(); }

void TRadioGroup::relayout() {
    auto* grid = static_cast<QGridLayout*>(layout());
    int n = int(buttons_.size());
    int rows = (n + columns_ - 1) / columns_;
    for (int i = 0; i < n; ++i) grid->addWidget(buttons_[size_t(i)], rows ? i % rows : 0, rows ? i / rows : 0);
}

// ---------------------------------------------------------------------------- pages

QString TTabSheet::Caption() const { return caption_; }

void TTabSheet::setCaption(const QString& s) {
    caption_ = s;
    for (QWidget* p = parentWidget(); p; p = p->parentWidget())
        if (auto* pc = qobject_cast<QTabWidget*>(p)) {
            int i = pc->indexOf(this);
            if (i >= 0) pc->setTabText(i, s);
            break;
        }
}

bool TTabSheet::TabVisible() const { return tabVisible_; }

void TTabSheet::setTabVisible(bool v) {
    tabVisible_ = v;
    for (QWidget* p = parentWidget(); p; p = p->parentWidget())
        if (auto* pc = qobject_cast<QTabWidget*>(p)) {
            int i = pc->indexOf(this);
            if (i >= 0) pc->setTabVisible(i, v);
            break;
        }
}

TPageControl::TPageControl(QWidget* parent) : QTabWidget(parent) {
    connect(this, &QTabWidget::currentChanged, this, [this](int i) {
        if (reverting_) return;
        if (OnChanging && last_ >= 0) {
            bool allow = true;
            bool ok = dispatch([&] { OnChanging(allow); }, this);
            if (!ok || !allow) {
                reverting_ = true;
                setCurrentIndex(last_);
                reverting_ = false;
                return;
            }
        }
        last_ = i;
        dispatch(OnChange, this);
    });
}

TTabSheet* TPageControl::addSheet(TTabSheet* sheet) {
    int i = addTab(sheet, sheet->Caption());
    setTabVisible(i, sheet->tabVisible_);
    if (last_ < 0) last_ = currentIndex();
    return sheet;
}

TTabSheet* TPageControl::addSheet(const char* name, const QString& caption) {
    auto* s = new TTabSheet;
    s->setObjectName(QString::fromLatin1(name));
    s->caption_ = caption;
    return addSheet(s);
}

TTabSheet* TPageControl::ActivePage() const { return qobject_cast<TTabSheet*>(currentWidget()); }
void TPageControl::setActivePage(TTabSheet* s) { setCurrentWidget(s); }
TTabSheet* TPageControl::Pages(int i) const { return qobject_cast<TTabSheet*>(widget(i)); }

// ---------------------------------------------------------------------------- combo

TComboBox::TComboBox(QWidget* parent) : TWinControl<QComboBox>(parent) {
    connect(this, &QComboBox::currentIndexChanged, this, [this] { dispatch(OnChange, this); });
}

void TComboBox::setStyle(Style s) { setEditable(s == csDropDown); }

void TComboBox::setItems(const QStringList& items) {
    blockSignals(true);
    clear();
    addItems(items);
    setCurrentIndex(-1);
    blockSignals(false);
}

QStringList TComboBox::Items() const {
    QStringList out;
    for (int i = 0; i < count(); ++i) out << itemText(i);
    return out;
}

// ---------------------------------------------------------------------------- menus

TMenuItem::TMenuItem(QObject* parent) : QAction(parent) {
    connect(this, &QAction::triggered, this, [this] { Click(); });
}

void TMenuItem::Click() { dispatch(OnClick, this); }

TPopupMenu::TPopupMenu(QWidget* parent) : QMenu(parent) {}

TMenuItem* TPopupMenu::add(const char* name, const QString& caption, const QKeySequence& shortcut,
                           std::function<void()> onClick) {
    auto* item = new TMenuItem(this);
    item->setObjectName(QString::fromLatin1(name));
    item->setText(caption);
    item->setShortcut(shortcut);
    // The window runs the shortcuts itself (TForm); Qt's map must not fire them a second time.
    item->setShortcutContext(Qt::WidgetShortcut);
    item->OnClick = std::move(onClick);
    addAction(item);
    return item;
}

std::vector<TMenuItem*> TPopupMenu::Items() const {
    std::vector<TMenuItem*> out;
    for (QAction* a : actions())
        if (auto* m = qobject_cast<TMenuItem*>(a)) out.push_back(m);
    return out;
}

TMenuItem* TPopupMenu::find(const QString& name) const {
    for (auto* m : Items())
        if (m->objectName() == name) return m;
    return nullptr;
}

TMenuItem* TPopupMenu::itemForShortcut(const QKeySequence& keys) const {
    if (keys.isEmpty()) return nullptr;
    for (auto* m : Items())
        if (m->isEnabled() && !m->shortcut().isEmpty() && m->shortcut() == keys) return m;
    return nullptr;
}

void setPopupMenu(QWidget* control, TPopupMenu* menu) {
    control->setProperty(kPopupProperty, QVariant::fromValue<QObject*>(menu));
    if (!menu) {
        control->setContextMenuPolicy(Qt::DefaultContextMenu);
        return;
    }
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(control, &QWidget::customContextMenuRequested, menu, [control, menu](const QPoint& p) {
        if (popupMenuOf(control) == menu) menu->popup(control->mapToGlobal(p));
    });
}

TPopupMenu* popupMenuOf(const QWidget* control) {
    return control ? qobject_cast<TPopupMenu*>(control->property(kPopupProperty).value<QObject*>()) : nullptr;
}

void setSearchButton(QWidget* edit, QAbstractButton* button) {
    edit->setProperty(kSearchProperty, QVariant::fromValue<QObject*>(button));
}

QAbstractButton* searchButtonOf(const QWidget* edit) {
    return edit ? qobject_cast<QAbstractButton*>(edit->property(kSearchProperty).value<QObject*>()) : nullptr;
}

void setLocked(QWidget* control, bool locked) {
    control->setEnabled(!locked);
    QPalette p = control->palette();
    p.setColor(QPalette::Base, locked ? clMenu : clWindow);
    control->setPalette(p);
    if (auto* b = searchButtonOf(control)) b->setEnabled(!locked);
}

bool isLocked(const QWidget* control) { return !control->isEnabled(); }

QColor controlColor(const QWidget* control) { return control->palette().color(QPalette::Base); }

HourGlass::HourGlass() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::setOverrideCursor(Qt::WaitCursor);
}

HourGlass::~HourGlass() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::restoreOverrideCursor();
}

}  // namespace ui
