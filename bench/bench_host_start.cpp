// The host's start: loading the three libraries, DBSync and LibExit, against a bare Qt offscreen
// start. Each side is a fresh process (this program run again as a child), both log in the same
// way; the loading side also loads every library, hands the connection over and lets it go.
// Processes alternate A B B A; the medians and the median difference are reported.
//
// Then the whole of it as the clerk's machine runs it: erphost started offscreen on the file
// (login with its password hashing, the three libraries, DBSync, the menus, LibExit, exit)
// against a bare Qt start of a main window (shown, its events run, exit), least of `--whole-runs`
// runs each (default 7), A B in turn; goal: at most 120 ms over the bare start.
//
//     bench_host_start [--rounds N] [--whole-runs N]
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QMainWindow>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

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
        // BENCH_HOST_VERBOSE: where the time goes, step by step.
        const bool verbose = std::getenv("BENCH_HOST_VERBOSE") != nullptr;
        const double start = bench::nowNs(false);
        auto step = [&, t = start](const char* what) mutable {
            double now = bench::nowNs(false);
            if (verbose) std::fprintf(stderr, "%-24s %8.2f ms\n", what, (now - t) / 1e6);
            t = now;
        };
        h.setLibraryFolder(host::executableFolder());
        for (const char* lib : {"ledgerpatch", "orderpatch", "stockpatch"}) {
            auto& l = h.load(lib);
            step(lib);
            h.handOver(l);
            step("DBSync");
        }
        h.unloadAll();
        step("LibExit and unload");
        // The parent reads the in-process time of the whole sequence from the pipe on fd 3.
        double ms = (bench::nowNs(false) - start) / 1e6;
        if (write(3, &ms, sizeof ms) != sizeof ms) return 1;
    }
    return 0;
}

// A bare Qt start of a main window: the floor of the whole start.
int bareWindow(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    QMainWindow w;
    w.show();
    QApplication::processEvents();
    return 0;
}

// Wall time of one run of `args` (its output thrown away), from the fork to its exit.
double runProcess(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const double t0 = bench::nowNs(false);
    const pid_t pid = fork();
    if (pid == 0) {
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double ms = (bench::nowNs(false) - t0) / 1e6;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed (status %d)\n", args[0].c_str(), status);
        std::exit(1);
    }
    return ms;
}

// Runs a child; returns its wall time, and in `inProcess` what the loading child measured itself.
double runChild(const std::string& self, const char* mode, const std::string& dbPath, double* inProcess = nullptr) {
    int fds[2];
    if (pipe(fds) != 0) std::exit(1);
    double t0 = bench::nowNs(false);
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        if (fds[1] != 3) {
            dup2(fds[1], 3);
            close(fds[1]);
        }
        execl(self.c_str(), self.c_str(), mode, dbPath.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    double ms = 0;
    if (inProcess && read(fds[0], &ms, sizeof ms) == sizeof ms) *inProcess = ms;
    close(fds[0]);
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
    if (argc >= 2 && std::string(argv[1]) == "--child-window") return bareWindow(1, argv);
    // Production's file: a ready-made test database would carry cheap password hashes.
    unsetenv("ERP_DB_TEMPLATE_DIR");
    const int rounds = int(bench::option(argc, argv, "--rounds", 7));
    const int wholeRuns = int(bench::option(argc, argv, "--whole-runs", 7));
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string dir = (std::filesystem::temp_directory_path() / ("erp_bench_host_" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir);
    const std::string dbPath = dir + "/erp.db";
    bench::fileKind(argc, argv);
    if (!bench::analyseIfAsked(erpdb::createDatabase(dbPath, true, "pw_Bench1")->handle())) return 1;
    setenv("ERP_DATABASE_ROLE_PASSWORD", "pw_Bench1", 1);  // the children's role password

    runChild(self, "--child-qt", dbPath);  // the file system cache warmed for both
    runChild(self, "--child-load", dbPath);
    std::vector<double> qt, load, over, inside;
    for (int r = 0; r < rounds; ++r) {
        double i1 = 0, i2 = 0;
        double a1 = runChild(self, "--child-load", dbPath, &i1), b1 = runChild(self, "--child-qt", dbPath);
        double b2 = runChild(self, "--child-qt", dbPath), a2 = runChild(self, "--child-load", dbPath, &i2);
        load.insert(load.end(), {a1, a2});
        qt.insert(qt.end(), {b1, b2});
        inside.insert(inside.end(), {i1, i2});
        over.push_back((a1 + a2 - b1 - b2) / 2);
    }
    // The whole start: erphost beside this program, offscreen, on the same file.
    const std::string erphost = std::filesystem::path(self).parent_path() / "erphost";
    const std::vector<std::string> host = {erphost, "--db", dbPath, "--user", "ANA", "--password", "ana2024demo"},
                                   bare = {self, "--child-window"};
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    runProcess(host);  // the file system cache warmed for both
    runProcess(bare);
    double hostBest = 1e300, bareBest = 1e300;
    std::vector<double> hostRuns, bareRuns;
    for (int r = 0; r < wholeRuns; ++r) {
        hostRuns.push_back(runProcess(host));
        bareRuns.push_back(runProcess(bare));
        hostBest = std::min(hostBest, hostRuns.back());
        bareBest = std::min(bareBest, bareRuns.back());
    }

    std::printf("process with Qt start and login %.1f ms; with the three libraries, DBSync and LibExit too %.1f ms\n",
                bench::median(qt), bench::median(load));
    std::printf("erphost's whole offscreen start: least %.1f ms, median %.1f ms; bare Qt main window: least %.1f ms, "
                "median %.1f ms (%d runs each)\n",
                hostBest, bench::median(hostRuns), bareBest, bench::median(bareRuns), wholeRuns);
    const double o = bench::median(over), in = bench::median(inside), whole = hostBest - bareBest;
    bench::goalLine("load three libraries + DBSync + LibExit, timed in the process", in, "ms", "< 50 ms", in < 50);
    bench::goalLine("the same, as process time over a bare Qt start", o, "ms", "(reported)", true);
    bench::goalLine("erphost's whole offscreen start over a bare Qt main window (least)", whole, "ms", "<= 120 ms",
                    whole <= 120);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return 0;
}
