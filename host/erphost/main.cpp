// erphost: the stand-in host. Logs in to the stand-in database, loads the three libraries, hands
// the connection over (DBSync) and offers their exports: a main window for people, and a command
// line for scripts.
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/Host.h"
#include "host/erphost/Print.h"
#include "host/erphost/PrintDialog.h"
#include "platform/db/OraError.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"

namespace {

const std::vector<std::string> kLibraries = {"ledgerpatch", "orderpatch", "stockpatch"};

int usage() {
    std::cerr << "usage:\n"
                 "  erphost [--db FILE] [--user NAME --password PW] [--settings INI] [--language N] [--company N]\n"
                 "  erphost call LIBRARY EXPORT [--modal] [login options]\n"
                 "  erphost exports LIBRARY\n"
                 "  erphost print LIBRARY EXPORT --select KEY[,KEY...] [--first-number N] [--preview]\n"
                 "                [--format text|escp|pdf] [--out FILE] [login options]\n"
                 "The password may also come from the environment variable ERP_PASSWORD.\n";
    return 2;
}

struct Options {
    std::string command;  // "", "call", "exports"
    std::vector<std::string> args;
    std::map<std::string, std::string> values;
    bool modal = false;
    bool preview = false;
};

std::optional<Options> parse(int argc, char** argv) {
    Options o;
    int i = 1;
    if (i < argc && argv[i][0] != '-') o.command = argv[i++];
    for (; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--modal") {
            o.modal = true;
        } else if (a == "--preview") {
            o.preview = true;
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

// Asks for the missing user or password when a person is there.
bool askLogin(host::LoginData& d) {
    if (!hasDisplay()) return !d.user.empty();
    bool ok = true;
    if (d.user.empty()) {
        d.user = QInputDialog::getText(nullptr, "Merix", "Usuário:", QLineEdit::Normal, {}, &ok).toStdString();
        if (!ok) return false;
    }
    if (d.password.empty()) {
        d.password = QInputDialog::getText(nullptr, "Merix", "Senha:", QLineEdit::Password, {}, &ok).toStdString();
        if (!ok) return false;
    }
    return true;
}

void loadAll(host::Host& h) {
    for (const auto& failure : h.start(kLibraries)) {
        std::cerr << "erphost: " << failure << "\n";
        if (hasDisplay()) QMessageBox::warning(nullptr, "Merix", QString::fromStdString(failure));
    }
    for (auto& lib : h.libraries())
        std::cout << "erphost: " << lib->name << " loaded (" << lib->exports.size() << " exports), connection handed over\n";
}

bool isFrameExport(const std::string& n) { return n == "DBSync" || n == "LibExit"; }

class MainWindow : public QMainWindow {
public:
    explicit MainWindow(host::Host& h) : host_(h) {
        setWindowTitle(QString::fromStdString("Merix - " + h.loginData().user + " @ " + h.loginData().database));
        for (auto& lib : h.libraries()) {
            QMenu* m = menuBar()->addMenu(QString::fromStdString(lib->name));
            QMenu* windows = m->addMenu("Janelas");
            QMenu* prints = m->addMenu("Impressões");
            for (const auto& e : lib->exports) {
                if (isFrameExport(e)) continue;
                if (host::isWindowExport(e)) {
                    auto* a = windows->addAction(QString::fromStdString(e));
                    host::LoadedLibrary* l = lib.get();
                    connect(a, &QAction::triggered, this, [this, l, e] {
                        ui::dispatch([&] { host_.callWindow(*l, e, false); });
                    });
                } else {
                    host::LoadedLibrary* l = lib.get();
                    connect(prints->addAction(QString::fromStdString(e)), &QAction::triggered, this, [this, l, e] {
                        ui::dispatch([&] { host::PrintDialog(host_, l->name, e, this).exec(); });
                    });
                }
            }
            windows->setEnabled(!windows->isEmpty());
            prints->setEnabled(!prints->isEmpty());
        }
        setCentralWidget(new QLabel("Merix", this));
        statusBar()->showMessage(QString::fromStdString("Usuário: " + h.loginData().user));
        resize(800, 500);
    }

private:
    host::Host& host_;
};

}  // namespace

int main(int argc, char** argv) {
    auto parsed = parse(argc, argv);
    if (!parsed) return usage();
    Options o = *parsed;
    if (auto s = opt(o, "settings"); !s.empty()) settings::useFile(s);

    // Without a display the host runs offscreen and says what it did.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    host::Host h;
    try {
        if (o.command == "exports") {
            if (o.args.size() != 1) return usage();
            for (const auto& n : h.load(o.args[0]).exports) std::cout << n << "\n";
            return 0;
        }
        if (!o.command.empty() && o.command != "call" && o.command != "print") return usage();

        host::LoginData d = loginData(o);
        if (!askLogin(d)) {
            std::cerr << "erphost: no user given (--user NAME --password PW)\n";
            return 2;
        }
        h.login(d);
        std::cout << "erphost: logged in as " << h.connection()->user() << " on " << d.database << "\n";
        loadAll(h);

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
            h.callWindow(*lib, o.args[1], o.modal);
            if (!o.modal && hasDisplay()) app.exec();
            h.unloadAll();
            std::cout << "erphost: libraries unloaded\n";
            return 0;
        }

        if (!hasDisplay()) {
            std::cout << "erphost: no display; exports offered:\n";
            for (auto& lib : h.libraries())
                for (const auto& e : lib->exports) std::cout << "  " << lib->name << " " << e << "\n";
            h.unloadAll();
            std::cout << "erphost: LibExit called, libraries unloaded\n";
            return 0;
        }
        MainWindow w(h);
        w.show();
        int rc = app.exec();
        h.unloadAll();
        return rc;
    } catch (const db::OraError& e) {
        std::cerr << "erphost: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "erphost: " << e.what() << "\n";
        return 1;
    }
}
