/*
 * Turns each request for a box into one of three internal calls: showBox for messages, inputDialog
 * for typed text, fileDialog for file names. The public methods only translate flags, button sets
 * and cancellation on the way in and out. The three helpers follow one path: take the result from
 * a queue when scripted or from a modal Qt dialog otherwise, append a ShownMessage to the log,
 * then return the result. Mode, queues and log sit in a single process-wide State, so one test's
 * leftovers reach the next unless script() is called first.
 */
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QStringList>

#include "platform/ui/Application.h"

namespace ui {

namespace {

// The queues are separate by kind, so a test may queue a file name before a message answer and
// each still reaches its own dialog. Within a queue the order is first in, first out.
struct State {
    bool scripted = false;
    std::deque<int> answers;
    std::deque<std::optional<std::string>> inputs;
    // An entry of nullopt is a queued cancellation, which is different from an empty queue.
    std::deque<std::optional<std::string>> files;
    std::vector<ShownMessage> log;
};

// Built on the first call, so it is ready even when a static initializer elsewhere gets here
// first. The members have no lock.
State& state() {
    static State s;
    return s;
}

// fromStdString reads the bytes as UTF-8, and toStdString further down gives UTF-8 back, so
// accented text survives the round trip.
QString q(const std::string& s) { return QString::fromStdString(s); }

// The icon sits in bits 4 to 7 of the flags: 0x124 & 0xF0 is 0x20, a question. A value outside the
// four cases shows no icon.
MsgIcon iconOf(unsigned flags) {
    switch (flags & 0xF0) {
    case MB_ICONERROR: return MsgIcon::Error;
    case MB_ICONQUESTION: return MsgIcon::Question;
    case MB_ICONWARNING: return MsgIcon::Warning;
    case MB_ICONINFORMATION: return MsgIcon::Information;
    default: return MsgIcon::None;
    }
}

// The button set is the low four bits. The order of each list matters: showBox adds the buttons in
// it and counts the default index along it. MB_OK and unlisted values both end in a lone OK.
std::vector<int> buttonsOf(unsigned flags) {
    switch (flags & 0xF) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case 0x2: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case 0x5: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

// Covers the ids from both buttonsOf and MessageDlg. The IDxxx and mrXxx constants share the
// numbers 1 to 7, so only the three results above 7 need their mr names here.
QString buttonText(int id) {
    switch (id) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancelar";
    case IDABORT: return "Anular";
    case IDRETRY: return "Repetir";
    case IDIGNORE: return "Ignorar";
    case IDYES: return "Sim";
    case IDNO: return "Não";
    case mrAll: return "Todos";
    case mrNoToAll: return "Não para todos";
    case mrYesToAll: return "Sim para todos";
    default: return "?";
    }
}

QMessageBox::Icon qtIcon(MsgIcon i) {
    switch (i) {
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Question: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
    }
}

// Common path of MessageBox, MessageDlg and ShowMessage. In scripted mode each of them takes one
// entry from the answers queue, ShowMessage included, so a test that queues answers must count
// those boxes too.
int showBox(ShownMessage::Kind kind, const std::string& givenCaption, const std::string& text, MsgIcon icon,
            std::vector<int> buttons, size_t defaultIndex) {
    State& s = state();
    // A box always says whose it is: with no caption of its own it takes the application's.
    const std::string& title = Application::instance().Title;
    // Falls back twice: given caption, application title, then the fixed word. The log keeps the
    // caption chosen here, not the one passed in.
    const std::string caption = !givenCaption.empty() ? givenCaption : !title.empty() ? title : std::string("Atenção");
    // An index past the end, such as a third-button default on a Yes/No box, falls back to the
    // first button. This also keeps the two lookups by defaultIndex within bounds, provided the
    // list is not empty.
    if (defaultIndex >= buttons.size()) defaultIndex = 0;
    int result = buttons[defaultIndex];
    if (s.scripted) {
        if (!s.answers.empty()) {
            // The queued number is returned as it stands, without being matched against the
            // buttons of this box.
            result = s.answers.front();
            s.answers.pop_front();
        }
    } else {
        // Has to come before the box is built, since Qt cannot create a widget without a
        // QApplication. The scripted branch creates no widget.
        Application::ensureQt();
        QMessageBox box(qtIcon(icon), q(caption), q(text), QMessageBox::NoButton, QApplication::activeWindow());
        // The buttons share one role, so only the pointer tells which was clicked. Entries keep
        // the order of `buttons`, which lets defaultIndex serve for both.
        std::vector<std::pair<QAbstractButton*, int>> map;
        for (int id : buttons) {
            auto* b = box.addButton(buttonText(id), QMessageBox::ActionRole);
            map.emplace_back(b, id);
            // Esc and closing the window count as Cancel, or as the only button when there is just
            // one.
            if (id == IDCANCEL || (buttons.size() == 1)) box.setEscapeButton(b);
        }
        box.setDefaultButton(static_cast<QPushButton*>(map[defaultIndex].first));
        box.exec();
        // This is the result if no button in the map was clicked; the loop below replaces it with
        // the id of the clicked one.
        result = (buttons.size() == 1) ? buttons[0] : IDCANCEL;
        for (auto& [b, id] : map)
            if (box.clickedButton() == b) result = id;
    }
    ShownMessage m;
    m.kind = kind;
    m.caption = caption;
    m.text = text;
    m.icon = icon;
    // Moves the list away, so it must stay after the last use of `buttons` above.
    m.buttons = std::move(buttons);
    m.answer = result;
    s.log.push_back(std::move(m));
    return result;
}

// "Planilha (*.xls)|*.xls|Todos|*.*" -> "Planilha (*.xls) (*.xls);;Todos (*.*)"
QString qtFilter(const std::string& filter) {
    QStringList parts = q(filter).split('|');
    QStringList out;
    // Takes the parts in pairs, label then patterns; a last label without patterns is dropped.
    // Windows-style lists are split by ';' and Qt's by a space, so "*.xls;*.xlsx" becomes "*.xls
    // *.xlsx".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        out << parts[i] + " (" + patterns + ")";
    }
    return out.join(";;");
}

// Common path of the open and save dialogs, which differ only in `kind` and the Qt call it picks.
// The log entry carries the filter as given and leaves `buttons` empty.
std::optional<std::string> fileDialog(ShownMessage::Kind kind, const std::string& title,
                                      const std::string& filter, const std::string& initial) {
    State& s = state();
    std::optional<std::string> result;
    if (s.scripted) {
        if (!s.files.empty()) {
            result = s.files.front();
            s.files.pop_front();
        }
    } else {
        Application::ensureQt();
        // A bare name, or none, starts in the user's documents folder, not in the program's.
        QString inicio = q(initial);
        if (inicio.isEmpty() || !inicio.contains('/'))
            inicio = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(inicio);
        QString name = kind == ShownMessage::Kind::OpenFile
                           ? QFileDialog::getOpenFileName(QApplication::activeWindow(), q(title), inicio,
                                                          qtFilter(filter))
                           : QFileDialog::getSaveFileName(QApplication::activeWindow(), q(title), inicio,
                                                          qtFilter(filter));
        // Qt returns an empty name on cancel, which becomes nullopt here.
        if (!name.isEmpty()) result = name.toStdString();
    }
    ShownMessage m;
    m.kind = kind;
    m.caption = title;
    m.text = filter;
    m.answer = result ? IDOK : IDCANCEL;
    m.value = result;
    s.log.push_back(std::move(m));
    return result;
}

std::optional<std::string> inputDialog(ShownMessage::Kind kind, const std::string& caption,
                                       const std::string& prompt, const std::string& value) {
    State& s = state();
    // Starts as the proposed value, so a scripted call with an empty queue acts as if it were
    // confirmed unchanged.
    std::optional<std::string> result = value;
    if (s.scripted) {
        if (!s.inputs.empty()) {
            result = s.inputs.front();
            s.inputs.pop_front();
        }
    } else {
        Application::ensureQt();
        bool ok = false;
        QString text = QInputDialog::getText(QApplication::activeWindow(), q(caption), q(prompt),
                                             QLineEdit::Normal, q(value), &ok);
        // `ok` decides, not the text: confirming an empty field gives an empty string, while
        // cancelling gives nullopt.
        result = ok ? std::optional<std::string>(text.toStdString()) : std::nullopt;
    }
    ShownMessage m;
    m.kind = kind;
    m.caption = caption;
    m.text = prompt;
    m.buttons = {IDOK, IDCANCEL};
    m.answer = result ? IDOK : IDCANCEL;
    m.value = result;
    s.log.push_back(std::move(m));
    return result;
}

}  // namespace

// A type without its own word, such as mtCustom, takes the application's title; if that is empty
// too, showBox supplies the last fallback.
std::string messageDlgCaption(MsgDlgType type) {
    switch (type) {
    case MsgDlgType::mtWarning: return "Aviso";
    case MsgDlgType::mtError: return "Erro";
    case MsgDlgType::mtInformation: return "Informação";
    case MsgDlgType::mtConfirmation: return "Confirmação";
    default: return Application::instance().Title;
    }
}

// Bits 8 to 11 hold the default button, counted from 0. MB_YESNO | MB_DEFBUTTON2 is 0x104: the
// buttons are Yes and No, the index is 1, so No is the default.
int Messages::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    return showBox(ShownMessage::Kind::MessageBox, caption, text, iconOf(flags), buttonsOf(flags),
                   (flags >> 8) & 0xF);
}

// The unnamed last parameter, the help context, is not used.
int Messages::MessageDlg(const std::string& text, MsgDlgType type, unsigned buttons, int) {
    // This table fixes the button order whatever way the caller combined the bits: mbCancel |
    // mbYes still gives Yes, Cancel.
    static const std::pair<unsigned, int> order[] = {
        {mbYes, mrYes},     {mbNo, mrNo},       {mbOK, mrOk},          {mbCancel, mrCancel},
        {mbAbort, mrAbort}, {mbRetry, mrRetry}, {mbIgnore, mrIgnore},  {mbAll, mrAll},
        {mbNoToAll, mrNoToAll}, {mbYesToAll, mrYesToAll}};
    std::vector<int> ids;
    for (auto [bit, id] : order)
        if (buttons & bit) ids.push_back(id);
    // showBox indexes into the list, so it must never get an empty one.
    if (ids.empty()) ids.push_back(mrOk);
    // The default button is OK when present, else Yes, else the first.
    size_t def = 0;
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == mrOk) def = i;
    // `def` is still 0 if no OK was found, so this test tells whether to look for Yes. Yes and OK
    // together give {6, 1} and OK wins; No and Cancel give {7, 2} and No stays the default.
    if (ids[def] != mrOk)
        for (size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == mrYes) def = i;
    MsgIcon icon = MsgIcon::None;
    switch (type) {
    case MsgDlgType::mtWarning: icon = MsgIcon::Warning; break;
    case MsgDlgType::mtError: icon = MsgIcon::Error; break;
    case MsgDlgType::mtInformation: icon = MsgIcon::Information; break;
    case MsgDlgType::mtConfirmation: icon = MsgIcon::Question; break;
    default: break;
    }
    return showBox(ShownMessage::Kind::MessageDlg, messageDlgCaption(type), text, icon, std::move(ids), def);
}

void Messages::ShowMessage(const std::string& text) {
    showBox(ShownMessage::Kind::ShowMessage, Application::instance().Title, text, MsgIcon::None, {IDOK}, 0);
}

std::string Messages::InputBox(const std::string& caption, const std::string& prompt,
                               const std::string& defaultValue) {
    auto r = inputDialog(ShownMessage::Kind::InputBox, caption, prompt, defaultValue);
    // A cancelled box returns the default, so the caller cannot tell it from a confirmation; the
    // log can, with IDCANCEL and no value.
    return r ? *r : defaultValue;
}

// `value` is both the text first shown and the output, written only on confirmation.
bool Messages::InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    auto r = inputDialog(ShownMessage::Kind::InputQuery, caption, prompt, value);
    if (!r) return false;
    value = *r;
    return true;
}

std::optional<std::string> Messages::OpenFileName(const std::string& title, const std::string& filter,
                                                  const std::string& initial) {
    return fileDialog(ShownMessage::Kind::OpenFile, title, filter, initial);
}

std::optional<std::string> Messages::SaveFileName(const std::string& title, const std::string& filter,
                                                  const std::string& initial) {
    return fileDialog(ShownMessage::Kind::SaveFile, title, filter, initial);
}

// Must come before answer(), input() and file(), because it empties what they have queued.
void Messages::script() {
    State& s = state();
    s.scripted = true;
    s.answers.clear();
    s.inputs.clear();
    s.files.clear();
    s.log.clear();
}

// Leaves the log in place, so it can still be read after real dialogs are back.
void Messages::unscript() {
    State& s = state();
    s.scripted = false;
    s.answers.clear();
    s.inputs.clear();
    s.files.clear();
}

bool Messages::scripted() { return state().scripted; }
void Messages::answer(int result) { state().answers.push_back(result); }
void Messages::input(std::optional<std::string> v) { state().inputs.push_back(std::move(v)); }
void Messages::file(std::optional<std::string> v) { state().files.push_back(std::move(v)); }
// Refers to the live log: later boxes appear in it, and a reference to one entry may dangle once
// another box is added or the log is cleared.
const std::vector<ShownMessage>& Messages::log() { return state().log; }
void Messages::clearLog() { state().log.clear(); }
// A count above zero at the end of a test means that a box it prepared for did not appear.
size_t Messages::pendingAnswers() {
    State& s = state();
    return s.answers.size() + s.inputs.size() + s.files.size();
}

}  // namespace ui
