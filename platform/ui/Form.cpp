#include "platform/ui/Form.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>

#include "platform/db/Connection.h"
#include "platform/ui/Application.h"

namespace ui {

TForm::TForm(QWidget* parent, const char* name) : QDialog(parent) {
    // The sessions' snapshot readers keep their read transactions between statements while
    // nothing is committed (db::Connection::letGoHeldSnapshots); a window's burst of reads ends
    // when the event loop goes idle, and so do the kept snapshots, which would hold the WAL's
    // checkpoint back. The window is the connection's context: this code belongs to a library
    // the host unloads, and the connection must go with the library's windows.
    if (auto* d = QAbstractEventDispatcher::instance())
        connect(d, &QAbstractEventDispatcher::aboutToBlock, this, [] { db::Connection::letGoHeldSnapshots(); });
    if (name) setObjectName(QString::fromLatin1(name));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    if (auto* app = QCoreApplication::instance()) app->installEventFilter(this);
}

TForm::~TForm() {
    // What follows (the dialog's hide, its children going) moves the focus inside a window whose
    // own members are already gone: no control runs its enter or exit handling for it.
    markWindowGoing(this);
    if (auto* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

void TForm::DoCreate() { dispatch(OnCreate, this); }

int TForm::ShowModal() {
    modalResult_ = mrNone;
    inModal_ = true;
    setModal(true);
    exec();
    inModal_ = false;
    setModal(false);
    if (modalResult_ == mrNone) modalResult_ = mrCancel;
    int mr = modalResult_;
    if (freeAfterClose_) Release();
    return mr;
}

void TForm::Show() {
    setModal(false);
    show();
    raise();
    activateWindow();
}

bool TForm::closeSequence(CloseAction action) {
    bool canClose = true;
    if (OnCloseQuery && (!dispatch([&] { OnCloseQuery(canClose); }, this) || !canClose)) return false;
    if (OnClose && !dispatch([&] { OnClose(action); }, this)) return false;
    if (action == CloseAction::caNone) return false;
    if (action == CloseAction::caFree) freeAfterClose_ = true;
    return true;
}

void TForm::setModalResult(int mr) {
    modalResult_ = mr;
    if (!inModal_ || mr == mrNone || closing_) return;
    if (!closeSequence(CloseAction::caHide)) {
        modalResult_ = mrNone;
        return;
    }
    closing_ = true;
    QDialog::done(mr);
    closing_ = false;
}

bool TForm::Close() {
    if (inModal_) {
        setModalResult(mrCancel);
        return !isVisible();
    }
    if (closing_) return false;
    if (!closeSequence(CloseAction::caHide)) return false;
    closing_ = true;
    hide();
    closing_ = false;
    if (freeAfterClose_) Release();
    return true;
}

void TForm::runDestroy() {
    if (destroyed_) return;
    destroyed_ = true;
    // From here the window is going: what its teardown does to the focus is no clerk's move.
    markWindowGoing(this);
    dispatch(OnDestroy, this);
}

void TForm::Free() {
    runDestroy();
    delete this;
}

void TForm::Release() {
    runDestroy();
    deleteLater();
}

QWidget* TForm::ActiveControl() const {
    QWidget* w = focusWidget();
    return (w && w != this) ? w : nullptr;
}

void TForm::setActiveControl(QWidget* w) {
    if (w) {
        w->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (QWidget* cur = ActiveControl()) cur->clearFocus();
}

void TForm::SelectNext(QWidget* from, bool forward) {
    QWidget* start = from ? from : ActiveControl();
    if (!start) start = this;
    QWidget* w = start;
    for (int guard = 0; guard < 100000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == start) return;
        if (w == this || w->window() != this || w->focusProxy()) continue;
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(this)) continue;
        w->setFocus(Qt::TabFocusReason);
        return;
    }
}

bool TForm::event(QEvent* ev) {
    if (ev->type() == QEvent::WindowActivate) dispatch(OnActivate, this);
    return QDialog::event(ev);
}

void TForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!e->spontaneous()) dispatch(OnShow, this);
}

void TForm::closeEvent(QCloseEvent* e) {
    if (closing_) return e->accept();
    e->ignore();
    if (inModal_) {
        setModalResult(mrCancel);
        return;
    }
    if (!closeSequence(CloseAction::caHide)) return;
    e->accept();
    if (freeAfterClose_) Release();
}

void TForm::keyPressEvent(QKeyEvent* e) {
    // QDialog's own Enter (default button) and Esc (reject) handling is not the old platform's.
    QWidget::keyPressEvent(e);
}

void TForm::reject() { Close(); }

bool TForm::eventFilter(QObject* obj, QEvent* ev) {
    if (ev->type() == QEvent::KeyRelease) {
        lastEvent_ = nullptr;
        clearPreviewedKey();
        return false;
    }
    if (ev->type() != QEvent::KeyPress || !obj->isWidgetType()) return false;
    auto* target = static_cast<QWidget*>(obj);
    if (target->window() != this || !isEnabled()) return false;
    // A key the focused control left alone travels up to its parents; preview it only once.
    if (ev == lastEvent_ && lastReceiver_ && lastReceiver_ != obj && lastReceiver_->isWidgetType() &&
        target->isAncestorOf(static_cast<QWidget*>(lastReceiver_.data())))
        return false;
    lastEvent_ = ev;
    lastReceiver_ = obj;
    return previewKey(target, static_cast<QKeyEvent*>(ev));
}

bool TForm::runShortcut(QWidget* target, QKeyEvent* e) {
    int key = e->key();
    if (key == Qt::Key_Enter) key = Qt::Key_Return;
    if (key == Qt::Key_unknown || key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
        key == Qt::Key_Meta)
        return false;
    QKeySequence keys(QKeyCombination(e->modifiers() & ~Qt::KeypadModifier, Qt::Key(key)));
    for (QWidget* w = target; w; w = w->parentWidget()) {
        if (TPopupMenu* menu = popupMenuOf(w))
            if (TMenuItem* item = menu->itemForShortcut(keys)) {
                item->Click();
                return true;
            }
        if (w == this) break;
    }
    return false;
}

bool TForm::previewKey(QWidget* target, QKeyEvent* e) {
    QChar stale;
    takePreviewedKey(target, e, stale);  // a mark no delivery took
    if (runShortcut(target, e)) return true;
    QPointer<QWidget> alive(target);
    // The window's handler, the window's own keys, then the control's handler: a handler may
    // close the window or free the control, so each step first checks they are still there.
    const bool shown = isVisible();
    auto gone = [&] { return !alive || (shown && !isVisible()); };
    if (KeyPreview && OnKeyDown) {
        int key = e->key();
        if (!dispatch([&] { OnKeyDown(key, e->modifiers()); }, this) || key == 0 || gone()) return true;
    }
    if (e->key() == Qt::Key_F3 && e->modifiers() == Qt::NoModifier) {
        if (QAbstractButton* b = searchButtonOf(target)) {
            if (b->isEnabled()) {
                if (auto* sb = qobject_cast<TSpeedButton*>(b))
                    sb->Click();
                else if (auto* pb = qobject_cast<TButton*>(b))
                    pb->Click();
                else
                    b->click();
            }
            return true;
        }
    }
    if (EscCloses && e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        Close();
        return true;
    }
    auto* control = dynamic_cast<ControlKeys*>(target);
    if (control && (!control->runKeyDown(e) || gone())) return true;
    QChar ch = keyChar(e);
    if (!ch.isNull()) {
        if (KeyPreview && OnKeyPress) {
            QChar typed = ch;
            if (!dispatch([&] { OnKeyPress(typed); }, this) || typed.isNull() || gone()) return true;
            ch = typed;
        }
        if (control && (!control->runKeyPress(ch) || gone())) return true;
    }
    if (control) markPreviewedKey(target, e, ch);
    bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (EnterMovesFocus && ch == QChar('\r') && plain && target != this) {
        if (auto* view = qobject_cast<QAbstractItemView*>(target); view && EnterMovesGridColumn) {
            QModelIndex cur = view->currentIndex();
            auto* model = view->model();
            if (model && model->columnCount() > 0) {
                auto* table = qobject_cast<QTableView*>(view);
                const int n = model->columnCount();
                int row = cur.isValid() ? cur.row() : 0;
                int col = cur.isValid() ? cur.column() : -1;
                for (int step = 0; step < n; ++step) {  // the next shown column, wrapping
                    col = (col + 1) % n;
                    if (!table || !table->isColumnHidden(col)) break;
                }
                view->setCurrentIndex(model->index(row, col));
            }
            return true;
        }
        if (EnterKeepsMemoNewLine && (qobject_cast<QPlainTextEdit*>(target) || qobject_cast<QTextEdit*>(target)))
            return false;
        QChar unused;
        takePreviewedKey(target, e, unused);
        SelectNext(target, true);
        return true;
    }
    return false;
}

}  // namespace ui
