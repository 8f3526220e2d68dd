// erphost's command line as other users of the machine see it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <regex>
#include <set>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

std::string cmdline(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A password given with --password is gone from /proc/PID/cmdline while the host still runs.
// The host is held at a library load from a named pipe, after the command line was read.
TEST(CommandLine, PasswordLeavesTheProcessList) {
    const char* bin = std::getenv("ERP_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    const std::string erphost = std::string(bin) + "/erphost";
    fs::path dir = fs::temp_directory_path() / ("erp_cmdline_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string pipe = (dir / "libheld.so").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string secret = "Segredo_4711";

    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        int null = open("/dev/null", O_RDWR);
        dup2(null, 1);
        dup2(null, 2);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execl(erphost.c_str(), erphost.c_str(), "exports", pipe.c_str(), "--user", "ANA", "--password", secret.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    bool hidden = false;
    for (int i = 0; i < 500 && !hidden; ++i) {
        std::string line = cmdline(pid);
        hidden = line.find("--password") != std::string::npos && line.find(secret) == std::string::npos;
        if (!hidden) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(hidden) << "the password stays readable in /proc/" << pid << "/cmdline";

    // Let the load fail (an empty file) and the host end.
    int w = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    if (w >= 0) close(w);
    else kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// `erphost --help` names every option the README's command lines give, the formats of --format
// with them, and ends well.
TEST(CommandLine, HelpListsEveryOptionOfTheReadme) {
    const char* bin = std::getenv("ERP_BIN_DIR");
    const char* src = std::getenv("ERP_SOURCE_DIR");
    ASSERT_NE(bin, nullptr);
    ASSERT_NE(src, nullptr);
    std::ifstream readme(std::string(src) + "/README.md");
    ASSERT_TRUE(readme.good());
    // The README's erphost command lines: "    build/bin/erphost ..." and their continuation lines.
    std::set<std::string> opcoes;
    std::string linha;
    bool noBloco = false;
    const std::regex opcao(R"(--[a-z][a-z-]*( text\|[a-z|]+)?)");
    while (std::getline(readme, linha)) {
        const bool comando = linha.rfind("    build/bin/erphost", 0) == 0;
        const bool continua = noBloco && linha.rfind("                    ", 0) == 0;
        noBloco = comando || continua;
        if (!noBloco) continue;
        for (std::sregex_iterator i(linha.begin(), linha.end(), opcao), fim; i != fim; ++i) opcoes.insert(i->str());
    }
    ASSERT_TRUE(opcoes.count("--format text|escp|pdf|lp")) << "the README's command lines were not found";
    ASSERT_TRUE(opcoes.count("--property"));

    const std::string comando = "QT_QPA_PLATFORM=offscreen " + std::string(bin) + "/erphost --help 2>/dev/null";
    FILE* f = popen(comando.c_str(), "r");
    ASSERT_NE(f, nullptr);
    std::string ajuda;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) ajuda.append(buf, n);
    const int status = pclose(f);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (const std::string& o : opcoes) EXPECT_NE(ajuda.find(o), std::string::npos) << o;
}

}  // namespace
