#pragma once
// Thin wrappers over Qt widgets under the names the windows use (TEdit, TButton, ...), with
// Delphi-style event members whose handlers always run through ui::dispatch. Window code sets
// them as `B_OK->OnClick = [this] { ... };`.
#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Dispatch.h"

namespace ui {

// The old platform's system colours the windows use for enabled and locked edits.
inline const QColor clWindow{0xFF, 0xFF, 0xFF};
inline const QColor clMenu{0xF0, 0xF0, 0xF0};

using KeyDownHandler = std::function<void(int& key, Qt::KeyboardModifiers shift)>;
using KeyPressHandler = std::function<void(QChar& key)>;

// Creates a component with its name as objectName (so tests find it with findChild).
template <class T, class... A>
T* component(QWidget* parent, const char* name, A&&... args) {
    T* w = new T(std::forward<A>(args)..., parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The character a key event types, as the old platform's key-press event saw it ('\r' for Enter,
// '\b' for Backspace, '\x1b' for Esc, control characters for Ctrl+letter); null when none.
QChar keyChar(const QKeyEvent* e);

// The key events of a control, as the window's key preview runs them: the old platform ran a
// window's preview, then the control's OnKeyDown, the window's OnKeyPress, the control's
// OnKeyPress, and only then the window's own keys (Enter to the next field), each step only
// for a key the one before did not consume.
class ControlKeys {
public:
    virtual ~ControlKeys() = default;
    // The control's OnKeyDown; false when it consumed the key (set it to 0) or failed.
    virtual bool runKeyDown(QKeyEvent* e) = 0;
    // The control's OnKeyPress on the typed character; false when it consumed it (#0) or failed.
    virtual bool runKeyPress(QChar& ch) = 0;
};

// The window's preview has run the control's events for `e` (typed `ch`, maybe changed); the
// control takes that once instead of running them again. takePreviewedKey is true (and clears
// the mark) when `e` is the marked event of `control`.
void markPreviewedKey(const QWidget* control, const QKeyEvent* e, QChar ch);
bool takePreviewedKey(const QWidget* control, const QKeyEvent* e, QChar& ch);
void clearPreviewedKey();  // a key released: no mark of its press is taken any more

// A window being destroyed: its hide and the going of its children move the focus, and no
// control's enter or exit handler runs for that (the window's own members are gone by then).
void markWindowGoing(QWidget* window);
bool windowGoing(const QWidget* control);
// The focus going back to a control whose exit was refused. The focus changes this makes run no
// control's enter or exit handler: the control never really lost the focus, and a second refusal
// met on the way (the control the focus was going to) would send it back and forth for good.
void returnFocus(QWidget* control);
bool returningFocus();
// The focus change of `control` runs its enter or exit handling.
inline bool runsFocusHandlers(const QWidget* control) { return !returningFocus() && !windowGoing(control); }

// Focus, exit and keyboard events of any control. The exit handler runs when the focus leaves
// the control for another control of the window; when it fails (silent abort included) the focus
// goes back to the control, as a refused field keeps the focus.
template <class W>
class TWinControl : public W, public ControlKeys {
public:
    using W::W;
    std::function<void()> OnEnter;
    std::function<void()> OnExit;
    KeyDownHandler OnKeyDown;
    KeyPressHandler OnKeyPress;

    bool runKeyDown(QKeyEvent* e) override {
        if (!OnKeyDown) return true;
        int key = e->key();
        bool ok = dispatch([&] { OnKeyDown(key, e->modifiers()); }, this);
        return ok && key != 0;
    }
    bool runKeyPress(QChar& ch) override {
        if (!OnKeyPress || ch.isNull()) return true;
        bool ok = dispatch([&] { OnKeyPress(ch); }, this);
        return ok && !ch.isNull();
    }

protected:
    void focusInEvent(QFocusEvent* e) override {
        W::focusInEvent(e);
        if (isControlFocusChange(e->reason()) && runsFocusHandlers(this)) dispatch(OnEnter, this);
    }
    void focusOutEvent(QFocusEvent* e) override {
        W::focusOutEvent(e);
        if (!isControlFocusChange(e->reason()) || !runsFocusHandlers(this)) return;
        if (!exitControl()) returnFocus(this);
    }
    void keyPressEvent(QKeyEvent* e) override {
        QChar typed;
        if (!takePreviewedKey(this, e, typed)) {
            if (!runKeyDown(e)) return e->accept();
            typed = keyChar(e);
            if (!runKeyPress(typed)) return e->accept();
        }
        if (!typed.isNull() && typed != keyChar(e)) {
            QKeyEvent changed(e->type(), e->key(), e->modifiers(), QString(typed));
            return keyPressed(&changed);
        }
        keyPressed(e);
    }
    // What the control does with a key that passed the events.
    virtual void keyPressed(QKeyEvent* e) { W::keyPressEvent(e); }
    // Runs the control's exit work (data-aware controls write their field first).
    virtual bool exitControl() { return dispatch(OnExit, this); }

    static bool isControlFocusChange(Qt::FocusReason r) {
        return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
    }
};

enum class TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

class TEdit : public TWinControl<QLineEdit> {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);
    std::string Text() const { return text().toStdString(); }
    void setText(const std::string& s) { QLineEdit::setText(QString::fromStdString(s)); }
    void setText(const char* s) { QLineEdit::setText(QString::fromUtf8(s)); }
    using QLineEdit::setText;
    TEditCharCase CharCase() const { return charCase_; }
    void setCharCase(TEditCharCase c);
    void setPasswordChar(QChar c);  // '\0' shows the text
    std::function<void()> OnChange;

private:
    TEditCharCase charCase_ = TEditCharCase::ecNormal;
};

class TMemo : public TWinControl<QPlainTextEdit> {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);
    std::string Text() const { return toPlainText().toStdString(); }
    void setText(const std::string& s) { setPlainText(QString::fromStdString(s)); }
    std::function<void()> OnChange;
};

class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr) : QLabel(parent) {}
    TLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {}
    QString Caption() const { return text(); }
    void setCaption(const QString& s) { setText(s); }
};

// A push button; ModalResult other than mrNone closes its modal window with that result.
class TButton : public TWinControl<QPushButton> {
    Q_OBJECT
public:
    explicit TButton(QWidget* parent = nullptr);
    TButton(const QString& caption, QWidget* parent);
    QString Caption() const { return text(); }
    void setCaption(const QString& s) { setText(s); }
    // Runs the click (also when disabled, as the old platform's Click did; callers check).
    void Click();
    std::function<void()> OnClick;
    int ModalResult = 0;
};

class TSpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget* parent = nullptr);
    TSpeedButton(const QString& caption, QWidget* parent);
    QString Caption() const { return text(); }
    void setCaption(const QString& s) { setText(s); }
    void Click();
    std::function<void()> OnClick;
    int ModalResult = 0;
};

class TCheckBox : public TWinControl<QCheckBox> {
    Q_OBJECT
public:
    explicit TCheckBox(QWidget* parent = nullptr);
    TCheckBox(const QString& caption, QWidget* parent);
    bool Checked() const { return isChecked(); }
    void setCheckedValue(bool b) { setChecked(b); }
    std::function<void()> OnClick;  // on every change of Checked
};

// A group of radio buttons chosen by index (-1 = none).
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget* parent = nullptr);
    TRadioGroup(const QString& caption, QWidget* parent);
    void setItems(const QStringList& items);
    QStringList Items() const;
    int ItemIndex() const;
    void setItemIndex(int i);
    void setColumns(int n);
    QRadioButton* button(int i) const;
    std::function<void()> OnClick;  // on every change of ItemIndex

protected:
    void changed();
    virtual void itemIndexChanged() { dispatch(OnClick, this); }

private:
    void relayout();
    std::vector<QRadioButton*> buttons_;
    int columns_ = 1;
    bool settingIndex_ = false;
};

class TGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TGroupBox(QWidget* parent = nullptr) : QGroupBox(parent) {}
    TGroupBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}
};

class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr) : QFrame(parent) {}
    QString Caption() const { return caption_; }
    void setCaption(const QString& s) { caption_ = s; }

private:
    QString caption_;
};

class TTabSheet : public QWidget {
    Q_OBJECT
public:
    explicit TTabSheet(QWidget* parent = nullptr) : QWidget(parent) {}
    QString Caption() const;
    void setCaption(const QString& s);
    bool TabVisible() const;
    void setTabVisible(bool v);

private:
    friend class TPageControl;
    QString caption_;
    bool tabVisible_ = true;
};

class PageTabBar;

// A page control. MultiLine (off by default) wraps the tabs that do not fit the control's width
// into rows, as the old platform's multi-line page control did: every caption shows whole, the
// row of the chosen tab is the one next to the page, and the rows keep their order around it.
class TPageControl : public QTabWidget {
    Q_OBJECT
    Q_PROPERTY(bool multiLine READ MultiLine WRITE setMultiLine)
public:
    explicit TPageControl(QWidget* parent = nullptr);
    bool MultiLine() const;
    void setMultiLine(bool on);
    // The rows of tabs as shown, top to bottom, each the indexes of its pages (one row when the
    // tabs are not wrapped); hidden tabs are in none.
    std::vector<std::vector<int>> TabRows() const;
    // The tab bar that shows the row `shown` (0 = top) of a multi-line control; nullptr otherwise.
    QTabBar* RowBar(int shown) const;
    TTabSheet* addSheet(TTabSheet* sheet);                 // takes the sheet
    TTabSheet* addSheet(const char* name, const QString& caption);
    TTabSheet* ActivePage() const;
    void setActivePage(TTabSheet* s);
    int ActivePageIndex() const { return currentIndex(); }
    void setActivePageIndex(int i) { setCurrentIndex(i); }
    int PageCount() const { return count(); }
    TTabSheet* Pages(int i) const;
    std::function<void()> OnChange;
    std::function<void(bool& allow)> OnChanging;

private:
    PageTabBar* bar_;
    int last_ = -1;
    bool reverting_ = false;
};

class TComboBox : public TWinControl<QComboBox> {
    Q_OBJECT
public:
    enum Style { csDropDown, csDropDownList };
    explicit TComboBox(QWidget* parent = nullptr);
    void setStyle(Style s);
    void setItems(const QStringList& items);
    QStringList Items() const;
    int ItemIndex() const { return currentIndex(); }
    void setItemIndex(int i) { setCurrentIndex(i); }
    std::string Text() const { return currentText().toStdString(); }
    std::function<void()> OnChange;
};

class TMenuItem : public QAction {
    Q_OBJECT
public:
    explicit TMenuItem(QObject* parent = nullptr);
    QString Caption() const { return text(); }
    void Click();
    std::function<void()> OnClick;
};

// A popup menu. Its items' shortcuts work while the focus is on the control the menu belongs to
// (or inside it), as the old platform's popup shortcuts did.
class TPopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit TPopupMenu(QWidget* parent = nullptr);
    TMenuItem* add(const char* name, const QString& caption, const QKeySequence& shortcut = {},
                   std::function<void()> onClick = {});
    std::vector<TMenuItem*> Items() const;
    TMenuItem* find(const QString& name) const;
    // The enabled item whose shortcut is `keys`; nullptr when none.
    TMenuItem* itemForShortcut(const QKeySequence& keys) const;
};

// Binds a popup menu to a control (right click shows it; its shortcuts apply inside the control).
void setPopupMenu(QWidget* control, TPopupMenu* menu);
TPopupMenu* popupMenuOf(const QWidget* control);

// The search button of an edit: F3 in the edit clicks it; locking the edit disables it.
void setSearchButton(QWidget* edit, QAbstractButton* button);
QAbstractButton* searchButtonOf(const QWidget* edit);

// Locked controls take the menu colour and refuse input, enabled ones the window colour; the
// control's search button follows.
void setLocked(QWidget* control, bool locked);
bool isLocked(const QWidget* control);
QColor controlColor(const QWidget* control);

// The hourglass cursor for the lifetime of the object.
class HourGlass {
public:
    HourGlass();
    ~HourGlass();
    HourGlass(const HourGlass&) = delete;
    HourGlass& operator=(const HourGlass&) = delete;
};

}  // namespace ui
