// erphost: the stand-in host. Logs in to the stand-in database, loads the three libraries, hands
// the connection over (DBSync) and offers their exports: a main window for people, and a command
// line for scripts.
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/Host.h"
#include "host/erphost/Idioma.h"
#include "host/erphost/Keyboard.h"
#include "host/erphost/LoginDialog.h"
#include "host/erphost/MainWindow.h"
#include "host/erphost/SystemErrors.h"
#include "host/erphost/MenuTable.h"
#include "host/erphost/Print.h"
#include "platform/db/OraError.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace {

const std::vector<std::string> kLibraries = {"ledgerpatch", "orderpatch", "stockpatch"};

const char* const kUsage =
    "usage:\n"
    "  erphost [--db FILE] [--user NAME --password PW] [--settings INI] [--company N] [--language N]\n"
    "  erphost call LIBRARY EXPORT [--modal] [--close-after-show] [login options]\n"
    "  erphost exports LIBRARY\n"
    "  erphost print LIBRARY EXPORT --select KEY[,KEY...] [--first-number N] [--preview]\n"
    "                [--format text|escp|pdf|lp] [--out FILE] [login options]\n"
    "                duplicates: [--titles T[,T...]]\n"
    "                bank slips: [--titles T[,T...]] [--first-slip N] [--base-date dd/mm/yyyy] [--bank B]\n"
    "                stand-alone invoices: [--property P] (the rural property chosen in the window)\n"
    "                certificate windows: [--set NAME=VALUE ...] (typed into the window's fields);\n"
    "                the stand-alone certificate: --items FILE (a line per item: product code; weight;\n"
    "                volume; nature) or --select ORDER[,ORDER...]\n"
    "  erphost --help\n"
    "--format lp sends the pages to the CUPS queue of the setting printer/queue; without --format the\n"
    "settings' printer/format (and printer/queue) are the destination.\n"
    "The password may also come from the environment variable ERP_PASSWORD.\n"
    "--close-after-show (or ERP_CLOSE_AFTER_SHOW=1) closes each window the call shows once it\n"
    "is up, so that a script or test calling a window --modal offscreen gets control back.\n";

int usage() {
    std::cerr << kUsage;
    return 2;
}

struct Options {
    std::string command;  // "", "call", "exports"
    std::vector<std::string> args;
    std::map<std::string, std::string> values;
    bool modal = false;
    bool preview = false;
    bool closeAfterShow = false;
};

std::optional<Options> parse(int argc, char** argv) {
    Options o;
    int i = 1;
    if (i < argc && argv[i][0] != '-') o.command = argv[i++];
    for (; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            o.command = "help";
        } else if (a == "--modal") {
            o.modal = true;
        } else if (a == "--close-after-show") {
            o.closeAfterShow = true;
        } else if (a == "--preview") {
            o.preview = true;
        } else if (a == "--set") {
            // Repeated: one NAME=VALUE line each.
            if (i + 1 >= argc) return std::nullopt;
            std::string& v = o.values["set"];
            v += (v.empty() ? "" : "\n") + std::string(argv[++i]);
        } else if (a.rfind("--", 0) == 0) {
            if (i + 1 >= argc) return std::nullopt;
            o.values[a.substr(2)] = argv[++i];
        } else {
            o.args.push_back(a);
        }
    }
    return o;
}

std::string opt(const Options& o, const std::string& k, const std::string& d = {}) {
    auto it = o.values.find(k);
    return it == o.values.end() ? d : it->second;
}

bool hasDisplay() {
    const QString p = QGuiApplication::platformName();
    return p != "offscreen" && p != "minimal";
}

host::LoginData loginData(const Options& o) {
    host::LoginData d;
    d.database = opt(o, "db", settings::value("host/database", "demo/erp.db"));
    d.user = opt(o, "user", settings::value("host/user"));
    d.password = opt(o, "password");
    if (d.password.empty())
        if (const char* e = std::getenv("ERP_PASSWORD")) d.password = e;
    d.language = std::atoi(opt(o, "language", settings::value("host/language", "1")).c_str());
    d.defaultCompany = std::atoi(opt(o, "company", settings::value("host/company", "1")).c_str());
    return d;
}

// Loads and hands the connection to every library; one that cannot start is left out and the
// others go on. Returns the complaints ("could not start NAME: reason").
std::vector<std::string> loadAll(host::Host& h) {
    const auto failed = h.start(kLibraries);
    for (const auto& failure : failed) std::cerr << "erphost: " << failure << "\n";
    for (auto& lib : h.libraries())
        std::cout << "erphost: " << lib->name << " loaded (" << lib->exports.size() << " exports), connection handed over\n";
    return failed;
}

bool nonEmptyEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// Without a display: what the main window's menus offer, by area.
void printMenus(host::Host& h) {
    std::cout << "erphost: no display; the main window's menus offer:\n";
    for (auto& lib : h.libraries())
        for (const auto& e : lib->exports) {
            if (!host::isMenuExport(e)) continue;
            const host::MenuEntry m = host::menuEntry(lib->name, e);
            std::string where = QString::fromUtf8(host::areaCaption(m.area)).remove('&').toStdString();
            if (m.area == host::Area::Impressao)
                where += " > " + QString::fromUtf8(host::documentoCaption(m.documento)).remove('&').toStdString();
            std::cout << "  " << where << " > " << m.caption << "  (" << lib->name << " " << e << ")\n";
        }
}

// Closes every window once it has been shown (a modal window's loop then returns), for scripts
// and tests that call a window export without a person at it. A window's show handlers may run
// the event loop before its modal loop starts, so the windows are looked at until they are gone:
// a shown one is closed, a hidden dialog has its loop ended again.
class CloseAfterShow : public QObject {
public:
    explicit CloseAfterShow(QObject* parent) : QObject(parent) {
        connect(&timer_, &QTimer::timeout, this, [this] { sweep(); });
        timer_.start(100);
    }

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (ev->type() != QEvent::Show || !obj->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(obj);
        if (!w->isWindow() || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup) return false;
        if (!w->property("erp_closeAfterShow").toBool()) {
            w->setProperty("erp_closeAfterShow", true);
            windows_.push_back(w);
        }
        return false;
    }

private:
    void sweep() {
        for (auto& window : windows_) {
            if (!window) continue;
            auto* d = qobject_cast<QDialog*>(window.data());
            if (window->isVisible()) {
                std::cout << "erphost: closing " << window->metaObject()->className() << " ("
                          << window->objectName().toStdString() << ") after its show" << std::endl;
                window->close();
                // A window whose close handlers keep it open still has to let the call return.
                if (d && d->isVisible()) d->done(QDialog::Rejected);
                if (window && window->isVisible()) window->hide();
            } else if (d) {
                d->done(QDialog::Rejected);
            }
        }
    }
    QTimer timer_;
    std::vector<QPointer<QWidget>> windows_;
};

}  // namespace

int main(int argc, char** argv) {
    auto parsed = parse(argc, argv);
    // The password has been read: keep it out of the process list (/proc/PID/cmdline).
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--password")
            for (char* c = argv[i + 1]; *c; ++c) *c = '*';
    if (!parsed) return usage();
    Options o = *parsed;
    if (o.command == "help") {
        std::cout << kUsage;
        return 0;
    }
    if (auto s = opt(o, "settings"); !s.empty()) {
        settings::useFile(s);
    } else if (settings::file().empty()) {
        // Without --settings or ERP_SETTINGS, the settings made with the database file are used
        // (erpsql --create writes demo/erp.ini beside demo/erp.db).
        std::filesystem::path beside = opt(o, "db", "demo/erp.db");
        beside.replace_extension(".ini");
        if (std::error_code ec; std::filesystem::is_regular_file(beside, ec)) settings::useFile(beside.string());
    }

    // Without a display the host runs offscreen and says what it did; an empty DISPLAY is none.
    if (!nonEmptyEnv("DISPLAY") && !nonEmptyEnv("WAYLAND_DISPLAY") && !nonEmptyEnv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    if (!host::carregaPortugues(app)) std::cerr << "erphost: Qt's pt_BR translations are not installed (qt6-translations-l10n)\n";
    host::Host h;
    try {
        if (o.command == "exports") {
            if (o.args.size() != 1) return usage();
            for (const auto& n : h.load(o.args[0]).exports) std::cout << n << "\n";
            return 0;
        }
        if (!o.command.empty() && o.command != "call" && o.command != "print") return usage();

        host::LoginData d = loginData(o);
        if (!d.user.empty() && !d.password.empty()) {
            h.login(d);
        } else if (hasDisplay()) {
            // Only a person at the display gets the login window; three refusals end with 1.
            host::LoginDialog login(h, d);
            if (login.exec() != QDialog::Accepted) {
                std::cerr << (login.Esgotado() ? "erphost: login refused three times\n" : "erphost: login cancelled\n");
                return 1;
            }
        } else {
            std::cerr << "erphost: no login given (--user NAME, and --password PW or ERP_PASSWORD)\n";
            return 2;
        }
        std::cout << "erphost: logged in as " << h.connection()->user() << " on " << h.loginData().database
                  << ", company " << h.company() << "\n";
        const auto failed = loadAll(h);

        if (o.command == "print") {
            auto values = o.values;
            if (o.modal) values["modal"] = "1";
            if (o.preview) values["preview"] = "1";
            int rc = runPrintCommand(h, o.args, values);
            h.unloadAll();
            return rc;
        }

        if (o.command == "call") {
            if (o.args.size() != 2) return usage();
            auto* lib = h.find(o.args[0]);
            if (!lib) lib = &h.load(o.args[0]);
            if (o.closeAfterShow || nonEmptyEnv("ERP_CLOSE_AFTER_SHOW")) app.installEventFilter(new CloseAfterShow(&app));
            h.callWindow(*lib, o.args[1], o.modal);
            if (!o.modal && hasDisplay()) app.exec();
            h.unloadAll();
            std::cout << "erphost: libraries unloaded\n";
            return 0;
        }

        if (!hasDisplay()) {
            printMenus(h);
            h.unloadAll();
            std::cout << "erphost: LibExit called, libraries unloaded\n";
            return 0;
        }
        host::MainWindow w(h);
        w.show();
        for (const auto& f : failed) ui::Messages::MessageBox(f, "Merix", ui::MB_OK | ui::MB_ICONERROR);
        int rc = app.exec();
        h.unloadAll();
        return rc;
    } catch (const db::OraError& e) {
        // In Portuguese, as the login window says it, with Oracle's text after it.
        std::cerr << "erphost: " << host::textoErroBanco(e) << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "erphost: " << e.what() << "\n";
        return 1;
    }
}
