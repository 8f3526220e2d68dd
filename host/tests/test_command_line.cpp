// erphost's command line as other users of the machine see it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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

}  // namespace
