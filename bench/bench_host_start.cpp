// The host's start: loading the three libraries, DBSync and LibExit, against a bare Qt offscreen
// start. Each side is a fresh process (this program run again as a child), both log in the same
// way; the loading side also loads every library, hands the connection over and lets it go.
// Processes alternate A B B A; the medians and the median difference are reported.
//
//     bench_host_start [--rounds N]
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <string>

#include "BenchCommon.h"
#include "erpdb/Erpdb.h"
#include "host/Host.h"

namespace {

int child(bool load, const std::string& dbPath, int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    host::Host h;
    h.login({dbPath, "ANA", "ana2024demo"});
    if (load) {
        h.setLibraryFolder(host::executableFolder());
        for (const char* lib : {"ledgerpatch", "orderpatch", "stockpatch"}) h.handOver(h.load(lib));
        h.unloadAll();
    }
    return 0;
}

double runChild(const std::string& self, const char* mode, const std::string& dbPath) {
    double t0 = bench::nowNs(false);
    pid_t pid = fork();
    if (pid == 0) {
        execl(self.c_str(), self.c_str(), mode, dbPath.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "child %s failed\n", mode);
        std::exit(1);
    }
    return (bench::nowNs(false) - t0) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && (std::string(argv[1]) == "--child-qt" || std::string(argv[1]) == "--child-load"))
        return child(std::string(argv[1]) == "--child-load", argv[2], 1, argv);
    const int rounds = int(bench::option(argc, argv, "--rounds", 7));
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string dir = (std::filesystem::temp_directory_path() / ("erp_bench_host_" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir);
    const std::string dbPath = dir + "/erp.db";
    erpdb::createDatabase(dbPath, true, "pw_Bench1").reset();

    runChild(self, "--child-qt", dbPath);  // the file system cache warmed for both
    runChild(self, "--child-load", dbPath);
    std::vector<double> qt, load, over;
    for (int r = 0; r < rounds; ++r) {
        double a1 = runChild(self, "--child-load", dbPath), b1 = runChild(self, "--child-qt", dbPath);
        double b2 = runChild(self, "--child-qt", dbPath), a2 = runChild(self, "--child-load", dbPath);
        load.insert(load.end(), {a1, a2});
        qt.insert(qt.end(), {b1, b2});
        over.push_back((a1 + a2 - b1 - b2) / 2);
    }
    std::printf("process with Qt start and login %.1f ms; with the three libraries, DBSync and LibExit too %.1f ms\n",
                bench::median(qt), bench::median(load));
    const double o = bench::median(over);
    bench::goalLine("load three libraries + DBSync + LibExit, over a bare Qt start", o, "ms", "< 50 ms", o < 50);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return 0;
}
