#pragma once
// The one service every message box, input box and file dialog of the windows goes through.
// Scripted (tests): answers come from queues, nothing waits for a person, and every box shown is
// kept in a log that tests read. Unscripted: real Qt dialogs.
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace ui {

// Message box flags and results, with the values of the old platform's API.
enum : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_ICONERROR = 0x10,
    MB_ICONSTOP = 0x10,
    MB_ICONHAND = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_ICONASTERISK = 0x40,
    MB_DEFBUTTON1 = 0x000,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// Modal results (the same numbers as the message box results).
enum : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
};

enum class MsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum : unsigned {
    mbYes = 1 << 0,
    mbNo = 1 << 1,
    mbOK = 1 << 2,
    mbCancel = 1 << 3,
    mbAbort = 1 << 4,
    mbRetry = 1 << 5,
    mbIgnore = 1 << 6,
    mbAll = 1 << 7,
    mbNoToAll = 1 << 8,
    mbYesToAll = 1 << 9,
};
constexpr unsigned mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr unsigned mbYesNo = mbYes | mbNo;
constexpr unsigned mbOKCancel = mbOK | mbCancel;

enum class MsgIcon { None, Warning, Error, Information, Question };

// One box as it was shown.
struct ShownMessage {
    enum class Kind { MessageBox, MessageDlg, ShowMessage, InputBox, InputQuery, OpenFile, SaveFile };
    Kind kind = Kind::MessageBox;
    std::string caption;
    std::string text;                // message, or the prompt of an input box, or the filter
    MsgIcon icon = MsgIcon::None;
    std::vector<int> buttons;        // the results its buttons give, in order (IDOK, IDYES, ...)
    int answer = 0;                  // the result returned
    std::optional<std::string> value;  // input text or file name returned (nullopt = cancelled)
};

class Messages {
public:
    // Application.MessageBox: returns IDOK/IDYES/IDNO/IDCANCEL.
    static int MessageBox(const std::string& text, const std::string& caption, unsigned flags = MB_OK);
    // MessageDlg: returns mrYes/mrNo/mrOk/...; the caption follows the type.
    static int MessageDlg(const std::string& text, MsgDlgType type, unsigned buttons, int helpCtx = 0);
    static void ShowMessage(const std::string& text);
    // InputBox returns the default when cancelled; InputQuery returns false and keeps `value`.
    static std::string InputBox(const std::string& caption, const std::string& prompt,
                                const std::string& defaultValue);
    static bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value);
    // File dialogs: the chosen file, nullopt when cancelled. `filter` as "Excel (*.xls)|*.xls".
    static std::optional<std::string> OpenFileName(const std::string& title, const std::string& filter = {},
                                                   const std::string& initial = {});
    static std::optional<std::string> SaveFileName(const std::string& title, const std::string& filter = {},
                                                   const std::string& initial = {});

    // Scripting for tests. While scripted, each box takes the next queued answer of its kind;
    // with none queued a message box gives its default button, an input box its default value
    // (as if confirmed) and a file dialog nullopt (cancelled).
    static void script();    // scripted mode; clears the queues and the log
    static void unscript();  // real dialogs again; clears the queues
    static bool scripted();
    static void answer(int result);                   // next message box / MessageDlg result
    static void input(std::optional<std::string> v);  // next input box (nullopt = Cancel)
    static void file(std::optional<std::string> v);   // next file dialog (nullopt = Cancel)
    static const std::vector<ShownMessage>& log();
    static void clearLog();
    static size_t pendingAnswers();  // queued answers not yet used, of every kind
};

// The caption MessageDlg gives each type.
std::string messageDlgCaption(MsgDlgType type);

}  // namespace ui
