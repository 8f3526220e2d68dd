#pragma once
// The window base: a QDialog that runs modally in its own loop (ShowModal returns the modal
// result) or non-modally (Show), with the old platform's window events, the keyboard preview
// (popup-menu shortcuts, Enter moving to the next control, F3 clicking an edit's search button,
// Esc closing where the window says so) and every handler run through ui::dispatch.
#include <QDialog>
#include <QPointer>
#include <functional>

#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"

namespace ui {

enum class CloseAction { caNone, caHide, caFree, caMinimize };

class TForm : public QDialog {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr, const char* name = nullptr);
    ~TForm() override;

    // Shows the window modally and returns its modal result (mrCancel when it was closed).
    int ShowModal();
    void Show();
    void Hide() { hide(); }
    // Closes through OnCloseQuery/OnClose; a modal window gets mrCancel. True when it closed.
    bool Close();
    // Runs OnDestroy once and deletes the window now (Free) or from the event loop (Release).
    void Free();
    void Release();

    int ModalResult() const { return modalResult_; }
    // Setting a result other than mrNone on a modal window closes it (unless OnCloseQuery or
    // OnClose refuse), as the old platform did.
    void setModalResult(int mr);
    bool inModalLoop() const { return inModal_; }

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& c) { setWindowTitle(c); }

    // The control with the focus inside this window (also while the window is not active).
    QWidget* ActiveControl() const;
    // nullptr takes the focus away from the current control, which runs its exit handling.
    void setActiveControl(QWidget* w);
    // Moves the focus to the next (or previous) control in tab order that can take it.
    void SelectNext(QWidget* from = nullptr, bool forward = true);

    // Keyboard settings.
    bool KeyPreview = false;            // OnKeyDown/OnKeyPress of the window see keys first
    bool EnterMovesFocus = false;       // Enter moves to the next control
    bool EnterMovesGridColumn = true;   // ... except in a grid, where it moves one column right
    bool EnterKeepsMemoNewLine = true;  // ... and in a memo, where it stays a line break
    bool EscCloses = false;

    // Window events (run through dispatch).
    std::function<void()> OnCreate;
    std::function<void()> OnShow;
    std::function<void()> OnActivate;
    std::function<void()> OnDestroy;
    std::function<void(bool& canClose)> OnCloseQuery;
    std::function<void(CloseAction& action)> OnClose;
    KeyDownHandler OnKeyDown;
    KeyPressHandler OnKeyPress;

protected:
    // Runs OnCreate; windows call it at the end of their constructor.
    void DoCreate();

    bool eventFilter(QObject* obj, QEvent* ev) override;
    bool event(QEvent* ev) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;

private:
    bool previewKey(QWidget* target, QKeyEvent* e);
    bool runShortcut(QWidget* target, QKeyEvent* e);
    bool closeSequence(CloseAction defaultAction);
    void runDestroy();

    int modalResult_ = 0;
    bool inModal_ = false;
    bool closing_ = false;
    bool destroyed_ = false;
    bool freeAfterClose_ = false;
    QEvent* lastEvent_ = nullptr;
    QPointer<QObject> lastReceiver_;
};

}  // namespace ui
