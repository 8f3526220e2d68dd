#include "platform/ui/Controls.h"

#include <QApplication>
#include <QGridLayout>
#include <QPalette>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QWheelEvent>
#include <algorithm>
#include <limits>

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
            // The tab widget lays its bar and pages out again at every call, also to the same
            // state (a window's show sets most of its tabs to what they are).
            const int i = pc->indexOf(this);
            const bool same = i >= 0 && pc->isTabVisible(i) == v && (!v || pc->isTabVisible(pc->currentIndex()));
            if (i >= 0 && !same) pc->setTabVisible(i, v);
            break;
        }
}

// ---------------------------------------------------------------------------- multi-line tabs

namespace {

// One row of a multi-line page control's tabs. A row away from the page shows none of its tabs
// as chosen; a press on any of its tabs chooses that page (the rows may turn at once, so the
// press is not left to the bar, which would choose again whatever tab then lies under it).
class TabRowBar : public QTabBar {
public:
    explicit TabRowBar(QWidget* parent, std::function<void(int page)> choose)
        : QTabBar(parent), choose_(std::move(choose)) {
        setObjectName(QStringLiteral("erp_tabRow"));
        setFocusPolicy(Qt::NoFocus);  // the page control's own bar keeps its place in the Tab order
        setDrawBase(false);
        setExpanding(true);  // a row spans the whole width, as the old rows did
        setUsesScrollButtons(false);
        setElideMode(Qt::ElideNone);
    }
    std::vector<int> pages;  // the page of each of this row's tabs
    int shown = -1;          // its place among the rows shown, 0 = top
    bool front = false;

protected:
    void paintEvent(QPaintEvent* e) override {
        // The keyboard is on the page control's own bar, under the rows: its chosen tab shows it.
        const bool focus = front && parentWidget() && parentWidget()->hasFocus();
        if (front && !focus) return QTabBar::paintEvent(e);
        QStylePainter p(this);
        int chosen = -1;
        for (int i = 0; i < count(); ++i) {
            if (front && i == currentIndex()) {
                chosen = i;  // painted last, over its neighbours
                continue;
            }
            QStyleOptionTab tab;
            initStyleOption(&tab, i);
            tab.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
            if (!front) tab.selectedPosition = QStyleOptionTab::NotAdjacent;
            p.drawControl(QStyle::CE_TabBarTab, tab);
        }
        if (chosen >= 0) {
            QStyleOptionTab tab;
            initStyleOption(&tab, chosen);
            tab.state |= QStyle::State_HasFocus;
            p.drawControl(QStyle::CE_TabBarTab, tab);
        }
    }
    void mousePressEvent(QMouseEvent* e) override {
        e->accept();
        if (e->button() != Qt::LeftButton) return;
        const int j = tabAt(e->position().toPoint());
        if (j >= 0 && j < int(pages.size()) && isTabEnabled(j)) choose_(pages[size_t(j)]);
    }
    void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void wheelEvent(QWheelEvent* e) override { e->ignore(); }  // the wheel does not turn the pages

private:
    std::function<void(int)> choose_;
};

}  // namespace

// The page control's tab bar. Single-line it is the plain bar. Multi-line it keeps every tab
// (the page control, its keys and its clicks work on it as ever) but shows them through rows of
// its own laid over it, and asks the page control for the height of all of them.
class PageTabBar : public QTabBar {
public:
    explicit PageTabBar(QTabWidget* owner) : QTabBar(owner), owner_(owner) {
        connect(this, &QTabBar::currentChanged, this, [this] { relayout(); });
    }
    bool multiLine() const { return multiLine_; }
    void setMultiLine(bool on) {
        if (on == multiLine_) return;
        multiLine_ = on;
        if (on) {
            plainScrollButtons_ = usesScrollButtons();
            setUsesScrollButtons(false);
        } else {
            setUsesScrollButtons(plainScrollButtons_);
        }
        relayout();
        updateGeometry();
        update();
    }
    // The rows in tab order (page indexes) for a bar `width` pixels wide: each takes the tabs that
    // fit whole, a tab wider than the bar a row of its own.
    std::vector<std::vector<int>> rowsFor(int width) const {
        std::vector<std::vector<int>> rows;
        int used = 0;
        for (int i = 0; i < count(); ++i) {
            if (!isTabVisible(i)) continue;
            const int w = QTabBar::tabSizeHint(i).width();
            if (rows.empty() || (used + w > width && !rows.back().empty())) {
                rows.emplace_back();
                used = 0;
            }
            rows.back().push_back(i);
            used += w;
        }
        return rows;
    }
    // Where logical row `r` of `n` shows, 0 = top, when row `front` holds the chosen tab: that row
    // next to the page (the bottom one) and the rows after it above it in turn, so the rows keep
    // their order around, as the old control turned them.
    static int shownPlace(int r, int front, int n) { return n - 1 - (r - front + n) % n; }
    static int frontRow(const std::vector<std::vector<int>>& rows, int current) {
        for (size_t r = 0; r < rows.size(); ++r)
            if (std::find(rows[r].begin(), rows[r].end(), current) != rows[r].end()) return int(r);
        return 0;
    }
    std::vector<std::vector<int>> shownRows() const {
        std::vector<std::vector<int>> logical = rowsFor(multiLine_ ? rowWidth() : std::numeric_limits<int>::max());
        if (logical.empty()) return {};
        const int n = int(logical.size());
        const int front = frontRow(logical, currentIndex());
        std::vector<std::vector<int>> shown(logical.size());
        for (int r = 0; r < n; ++r) shown[size_t(shownPlace(r, front, n))] = logical[size_t(r)];
        return shown;
    }
    QTabBar* rowBar(int shown) const {
        if (!wrapped_) return nullptr;
        for (TabRowBar* row : rows_)
            if (row->shown == shown && !row->isHidden()) return row;
        return nullptr;
    }

    QSize sizeHint() const override {
        if (!multiLine_) return QTabBar::sizeHint();
        const int rows = int(rowsFor(rowWidth()).size());
        if (rows <= 1) return QTabBar::sizeHint();  // all on one line: the plain bar
        return {rowWidth(), rows * rowHeight()};
    }
    QSize minimumSizeHint() const override {
        if (!multiLine_) return QTabBar::minimumSizeHint();
        int widest = 0;
        for (int i = 0; i < count(); ++i)
            if (isTabVisible(i)) widest = std::max(widest, QTabBar::tabSizeHint(i).width());
        return {widest, sizeHint().height()};
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        if (!wrapped_) QTabBar::paintEvent(e);  // else the rows paint the tabs
    }
    void tabInserted(int i) override {
        QTabBar::tabInserted(i);
        relayout();
    }
    void tabRemoved(int i) override {
        QTabBar::tabRemoved(i);
        relayout();
    }
    void tabLayoutChange() override {
        QTabBar::tabLayoutChange();
        relayout();  // a caption, a tab's visibility or the bar's size changed
    }
    void showEvent(QShowEvent* e) override {
        QTabBar::showEvent(e);
        relayout();
    }
    void focusInEvent(QFocusEvent* e) override {
        QTabBar::focusInEvent(e);
        for (TabRowBar* row : rows_) row->update();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QTabBar::focusOutEvent(e);
        for (TabRowBar* row : rows_) row->update();
    }
    void resizeEvent(QResizeEvent* e) override {
        QTabBar::resizeEvent(e);
        relayout();
    }

private:
    // The width the rows fill: the page control's, less the frame's edges.
    int rowWidth() const { return std::max(1, (owner_ ? owner_->width() : width()) - 6); }
    int rowHeight() const {
        for (int i = 0; i < count(); ++i)
            if (isTabVisible(i)) return QTabBar::tabSizeHint(i).height();
        return QTabBar::sizeHint().height();
    }
    void relayout() {
        if (relaying_) return;
        // A bar not on screen (its window still being made) waits for its show, which lays the
        // rows out at the control's real width: rows made for a control not laid out yet, one tab
        // added at a time, would be made again then.
        if (multiLine_ && !isVisible()) return;
        relaying_ = true;
        if (multiLine_ && usesScrollButtons()) {
            // Asked for after the rows were: the arrows stay for when the tabs go back to one line.
            plainScrollButtons_ = true;
            setUsesScrollButtons(false);
        }
        std::vector<std::vector<int>> logical = multiLine_ ? rowsFor(rowWidth()) : std::vector<std::vector<int>>{};
        if (logical.size() <= 1) logical.clear();  // tabs that fit one line show on the bar itself
        const int n = int(logical.size());
        if (wrapped_ != (n > 0)) {
            wrapped_ = n > 0;
            update();
        }
        const int front = frontRow(logical, currentIndex());
        while (rows_.size() < logical.size())
            rows_.push_back(new TabRowBar(this, [this](int page) {
                if (page != currentIndex()) setCurrentIndex(page);
            }));
        const int h = rowHeight();
        for (size_t r = 0; r < rows_.size(); ++r) {
            TabRowBar* row = rows_[r];
            if (int(r) >= n) {
                row->hide();
                row->shown = -1;
                continue;
            }
            const std::vector<int>& pages = logical[r];
            bool same = row->pages == pages && row->count() == int(pages.size());
            for (int j = 0; same && j < row->count(); ++j)
                same = row->tabText(j) == tabText(pages[size_t(j)]) && row->isTabEnabled(j) == isTabEnabled(pages[size_t(j)]);
            if (!same) {
                while (row->count()) row->removeTab(0);
                for (int page : pages) {
                    const int j = row->addTab(tabIcon(page), tabText(page));
                    row->setTabEnabled(j, isTabEnabled(page));
                    row->setTabToolTip(j, tabToolTip(page));
                }
                row->pages = pages;
            }
            row->shown = shownPlace(int(r), front, n);
            row->front = int(r) == front;
            const auto at = std::find(pages.begin(), pages.end(), currentIndex());
            if (at != pages.end()) row->setCurrentIndex(int(at - pages.begin()));
            row->setGeometry(0, row->shown * h, width(), h);
            row->show();
            row->update();
        }
        const int height = std::max(1, n) * h;
        if (height != shownHeight_) {
            shownHeight_ = height;
            updateGeometry();
        }
        relaying_ = false;
    }

    QTabWidget* owner_;
    std::vector<TabRowBar*> rows_;
    bool multiLine_ = false;
    bool wrapped_ = false;  // the tabs show in rows of their own (more than one)
    bool plainScrollButtons_ = true;
    bool relaying_ = false;
    int shownHeight_ = -1;
};

TPageControl::TPageControl(QWidget* parent) : QTabWidget(parent), bar_(new PageTabBar(this)) {
    setTabBar(bar_);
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

bool TPageControl::MultiLine() const { return bar_->multiLine(); }
void TPageControl::setMultiLine(bool on) { bar_->setMultiLine(on); }
std::vector<std::vector<int>> TPageControl::TabRows() const { return bar_->shownRows(); }
QTabBar* TPageControl::RowBar(int shown) const { return bar_->rowBar(shown); }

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
