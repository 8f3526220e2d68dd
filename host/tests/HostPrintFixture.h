// What the host's print tests share: the demo login, a fresh folder per test, reading the pages a
// print left and a stand-in `lp` that keeps what it is sent to a queue.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>

#include <atomic>
#include <filesystem>
#include <optional>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "erpdb/Erpdb.h"
#include "framework/tests/ModalHelpers.h"
#include "host/Host.h"
#include "host/erphost/SaidaJanela.h"
#include "platform/ui/Messages.h"

namespace hostprint {

inline const char* const kUser = "ANA";
inline const char* const kPassword = "ana2024demo";
// The libraries' role password in these tests. Fixed, so that every test copies one ready-made
// demo database (erpdb keeps them by role password) instead of building its own; no other test
// and no environment uses this one, so the libraries can only have it from the setting the test
// writes.
inline const char* const kRolePassword = "HostPrintRole1";

// One host for the test process, as erphost has (a library stays mapped once loaded).
inline host::Host& sharedHost() {
    static host::Host* h = nullptr;
    if (!h) {
        h = new host::Host;
        h->setLibraryFolder(std::getenv("ERP_BIN_DIR"));
    }
    return *h;
}

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Pages of a text print: form feed between pages, a blank tail is no page.
inline std::vector<std::string> pagesOf(const std::string& text) {
    std::vector<std::string> pages;
    std::size_t start = 0;
    while (true) {
        std::size_t ff = text.find('\f', start);
        pages.push_back(text.substr(start, ff == std::string::npos ? std::string::npos : ff - start));
        if (ff == std::string::npos) break;
        start = ff + 1;
    }
    if (!pages.empty() && pages.back().find_first_not_of("\r\n ") == std::string::npos) pages.pop_back();
    return pages;
}

// An empty folder of its own under the temp folder, named after the process so parallel runs
// never share one.
inline std::filesystem::path newTestFolder(const std::string& prefix) {
    static std::atomic<int> n{0};
    const auto dir =
        std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()) + "_" + std::to_string(n++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Writes dir/fakebin/lp, an `lp` that keeps its arguments in $LP_CAPTURE.args and the bytes it is
// sent in $LP_CAPTURE; returns the folder to put first on PATH.
inline std::filesystem::path installFakeLp(const std::filesystem::path& dir) {
    const auto bin = dir / "fakebin";
    std::filesystem::create_directories(bin);
    const auto lp = bin / "lp";
    {
        std::ofstream s(lp);
        s << "#!/bin/sh\necho \"$@\" > \"$LP_CAPTURE.args\"\ncat >> \"$LP_CAPTURE\"\n";
    }
    std::filesystem::permissions(lp, std::filesystem::perms::owner_all);
    return bin;
}

// What the stand-in `lp` kept: one raw job to `queue`, ESC/P from its reset on, showing `text`.
inline void expectRawJob(const std::string& capture, const std::string& queue, const std::string& text) {
    EXPECT_EQ(readFile(capture + ".args"), "-d " + queue + " -o raw\n");
    const std::string bytes = readFile(capture);
    EXPECT_EQ(bytes.substr(0, 2), "\x1b@");  // ESC/P reset
    EXPECT_NE(bytes.find(text), std::string::npos);
}

// Answers the destination dialog of the next "Imprime" of a host window with a text file at `out`
// (while the returned watch lives).
inline std::unique_ptr<modal::Watch> destinoEmTexto(const std::string& out) {
    return std::make_unique<modal::Watch>([out](QWidget* w) {
        auto* d = dynamic_cast<host::DestinoDialog*>(w);
        if (!d) return;
        d->RbTexto->setChecked(true);
        d->EdArquivo->setText(QString::fromStdString(out));
        d->accept();
    });
}

// A fresh demo database in a folder of its own per test, the application object, the libraries'
// role password (kRolePassword) and no printer set-up in the environment, and scripted message
// boxes.
class DemoDatabaseTest : public ::testing::Test {
protected:
    explicit DemoDatabaseTest(std::string prefix) : prefix_(std::move(prefix)) {}

    void SetUp() override {
        static int argc = 1;
        static char arg0[] = "host_tests";
        static char* argv[] = {arg0, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
        const char* bin = std::getenv("ERP_BIN_DIR");
        ASSERT_NE(bin, nullptr);
        binDir = bin;
        ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(binDir) / "libledgerpatch.so"));

        dir = newTestFolder(prefix_);
        path = (dir / "erp.db").string();
        const std::string role = kRolePassword;
        erpdb::createDatabase(path, true, role);
        // The libraries read the role password and the printer set-up from the settings; the
        // password is put back at the end for the next tests of the process.
        if (const char* antes = std::getenv("ERP_DATABASE_ROLE_PASSWORD")) senhaAntes_ = antes;
        ::setenv("ERP_DATABASE_ROLE_PASSWORD", role.c_str(), 1);
        ::unsetenv("ERP_PRINTER_FORMAT");
        ::unsetenv("ERP_PRINTER_QUEUE");
        ui::Messages::script();
    }
    void TearDown() override {
        ui::Messages::unscript();
        if (senhaAntes_) ::setenv("ERP_DATABASE_ROLE_PASSWORD", senhaAntes_->c_str(), 1);
        else ::unsetenv("ERP_DATABASE_ROLE_PASSWORD");
        ::unsetenv("ERP_PRINTER_FORMAT");
        ::unsetenv("ERP_PRINTER_QUEUE");
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::string binDir;
    std::filesystem::path dir;
    std::string path;

private:
    std::string prefix_;
    std::optional<std::string> senhaAntes_;
};

}  // namespace hostprint
