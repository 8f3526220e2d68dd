// The search window over a large table (TF_PesquisaGlobal5 over 1,000,000 rows) and what the
// connection does beside it:
// - time to the first painted rows against a plain table view showing the bare first 100 rows,
//   Qt warmed on both sides;
// - going to the last row, against stepping the same statement bare; peak memory against the
//   rows' raw data size;
// - an UPDATE on the connection while the grid is open, against the same UPDATE with no grid;
// - the window's first open on a fresh session (its statements translated cold) against its
//   second open.
//
//     bench_pesquisa [--rows N] [--rounds N]
#include <malloc.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <string>

#include "BenchCommon.h"
#include "erpdb/Erpdb.h"
#include "framework/C_PesquisaGlobal5.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

namespace {

const char* kSelect = "SELECT ROWID, CODIGO, NOME, CIDADE FROM MERIX.BENCH_CLIENTE";
const char* kSelectBare = "SELECT rowid, CODIGO, NOME, CIDADE FROM \"MERIX.BENCH_CLIENTE\"";
constexpr int kFirstRows = 100;

// Notes the first paint of a view's rows.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QAbstractItemView* v) : view_(v) { v->viewport()->installEventFilter(this); }
    bool painted() const { return painted_; }
    double at = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!painted_ && o == view_->viewport() && e->type() == QEvent::Paint && view_->model() &&
            view_->model()->rowCount() > 0) {
            painted_ = true;
            at = bench::nowNs(false);
        }
        return false;
    }

private:
    QAbstractItemView* view_;
    bool painted_ = false;
};

void pumpUntil(const PaintWatch& w, QAbstractItemView* v) {
    for (int i = 0; i < 50 && !w.painted(); ++i) {
        QApplication::processEvents();
        if (!w.painted()) v->viewport()->repaint();
    }
}

// The window opened, its first rows painted; `then` runs while it is open. Returns ms to the paint.
double openWindow(const std::function<void(TF_PesquisaGlobal5&)>& then = {}) {
    TF_PesquisaGlobal5 f;
    f.resize(800, 600);
    PaintWatch watch(f.DBGrid1);
    QTimer::singleShot(0, &f, [&] {
        pumpUntil(watch, f.DBGrid1);
        if (then) then(f);
        f.B_Cancela->Click();
    });
    double t0 = bench::nowNs(false);
    f.Open(kSelect, 2, 3, 3, pgWordSearch);
    return watch.painted() ? (watch.at - t0) / 1e6 : -1;
}

// The floor of the first paint: a plain table view over the bare first rows.
double openPlainView(sqlite3* h) {
    double t0 = bench::nowNs(false);
    QStandardItemModel model(0, 4);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, kSelectBare, -1, &st, nullptr);
    for (int r = 0; r < kFirstRows && sqlite3_step(st) == SQLITE_ROW; ++r) {
        QList<QStandardItem*> row;
        for (int c = 0; c < 4; ++c)
            row.append(new QStandardItem(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)))));
        model.appendRow(row);
    }
    sqlite3_finalize(st);
    QTableView view;
    view.resize(800, 600);
    view.setModel(&model);
    PaintWatch watch(&view);
    view.show();
    pumpUntil(watch, &view);
    return watch.painted() ? (watch.at - t0) / 1e6 : -1;
}

// Every row stepped bare, each column read into its C++ value; `rawBytes` gets the data's size.
double stepAllBare(sqlite3* h, long* rawBytes = nullptr) {
    double t0 = bench::nowNs(false);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, kSelectBare, -1, &st, nullptr);
    long bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < 4; ++c) {
            if (sqlite3_column_type(st, c) == SQLITE_TEXT) {
                std::string t(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), size_t(sqlite3_column_bytes(st, c)));
                bytes += long(t.size());
                asm volatile("" : : "r"(t.data()) : "memory");
            } else {
                volatile int64_t v = sqlite3_column_int64(st, c);
                (void)v;
                bytes += 8;
            }
        }
    sqlite3_finalize(st);
    if (rawBytes) *rawBytes = bytes;
    return (bench::nowNs(false) - t0) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    const long rows = bench::option(argc, argv, "--rows", 1000000);
    const int rounds = int(bench::option(argc, argv, "--rounds", 3));
    bench::fileKind(argc, argv);
    ui::Application::ensureQt();
    ui::Messages::script();

    const std::string path =
        (std::filesystem::temp_directory_path() / ("erp_bench_pesquisa_" + std::to_string(::getpid()) + ".db")).string();
    auto conn = erpdb::createDatabase(path, false, "pw_Bench1");
    conn->exec("CREATE TABLE MERIX.BENCH_CLIENTE (CODIGO NUMBER(10) PRIMARY KEY, NOME VARCHAR2(60), CIDADE VARCHAR2(40))");
    {
        // Filled directly: the set-up is not what is measured.
        std::string fill =
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(rows) +
            ") INSERT INTO \"MERIX.BENCH_CLIENTE\" SELECT i, 'CLIENTE ' || i || ' CARNES E DERIVADOS LTDA', "
            "'CIDADE ' || (i % 5000) FROM n";
        char* err = nullptr;
        if (sqlite3_exec(conn->handle(), fill.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            std::fprintf(stderr, "fill failed: %s\n", err ? err : "?");
            return 1;
        }
        if (!bench::analyseIfAsked(conn->handle())) return 1;
    }
    db::Database database("Data_Base");
    database.attach(conn);
    sqlite3* bare = nullptr;
    sqlite3_open_v2(path.c_str(), &bare, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);

    // 1. First paint: window against a plain view of the bare first rows (both warmed first).
    openWindow();
    openPlainView(bare);
    std::vector<double> win, plain, paintRatios;
    for (int r = 0; r < rounds; ++r) {
        double a1 = openWindow(), b1 = openPlainView(bare), b2 = openPlainView(bare), a2 = openWindow();
        win.insert(win.end(), {a1, a2});
        plain.insert(plain.end(), {b1, b2});
        paintRatios.push_back((a1 + a2) / (b1 + b2));
    }

    // 2. To the last row: the window's query against stepping the statement bare. Memory: the
    //    peak while the window holds every row, over the resident size before it opened.
    long rawBytes = 0;
    stepAllBare(bare, &rawBytes);
    std::vector<double> last, stepAll, lastRatios;
    long peakGrowthKb = 0;
    for (int r = 0; r < rounds; ++r) {
        double b1 = stepAllBare(bare);
        double a = 0;
        malloc_trim(0);  // memory freed earlier goes back first, so the peak shows what this takes
        long before = bench::procStatusKb("VmRSS:");
        bench::resetPeak();
        openWindow([&](TF_PesquisaGlobal5& f) {
            double t0 = bench::nowNs(false);
            f.Query.Last();
            QApplication::processEvents();
            a = (bench::nowNs(false) - t0) / 1e6;
        });
        peakGrowthKb = std::max(peakGrowthKb, bench::procStatusKb("VmHWM:") - before);
        double b2 = stepAllBare(bare);
        last.push_back(a);
        stepAll.insert(stepAll.end(), {b1, b2});
        lastRatios.push_back(2 * a / (b1 + b2));
    }

    // 3. An UPDATE that touches no row, on the connection, with the grid open and without.
    const std::string update = "UPDATE MERIX.BENCH_CLIENTE SET NOME = NOME WHERE CODIGO = -1";
    auto updates = [&](int n) {
        double t0 = bench::nowNs(false);
        for (int i = 0; i < n; ++i) conn->exec(update);
        return (bench::nowNs(false) - t0) / n;
    };
    db::Query grid;
    grid.SQL.Add(kSelect);
    updates(20);
    std::vector<double> withGrid, noGrid, updRatios;
    long updGrowthKb = 0;
    for (int r = 0; r < std::max(5, rounds); ++r) {
        grid.Open();
        // Heap in use (not the resident size, which memory freed earlier can hide).
        const long before = long(mallinfo2().uordblks / 1024);
        double a1 = updates(20);
        updGrowthKb = std::max(updGrowthKb, long(mallinfo2().uordblks / 1024) - before);
        grid.Close();
        double b1 = updates(20), b2 = updates(20);
        grid.Open();
        double a2 = updates(20);
        grid.Close();
        withGrid.insert(withGrid.end(), {a1, a2});
        noGrid.insert(noGrid.end(), {b1, b2});
        updRatios.push_back((a1 + a2) / (b1 + b2));
    }

    // 4. First open on a fresh session (statements translated cold) against the second open.
    std::vector<double> cold, warm, coldRatios;
    for (int r = 0; r < rounds; ++r) {
        auto fresh = db::Connection::openAsOwner(path);
        database.attach(fresh);
        double a = openWindow();
        double b = openWindow();
        database.attach(conn);
        cold.push_back(a);
        warm.push_back(b);
        coldRatios.push_back(a / b);
    }

    const double rawMb = double(rawBytes) / 1e6, peakMb = double(peakGrowthKb) / 1e3;
    std::printf("rows in table                                %ld (raw data %.1f MB)\n", rows, rawMb);
    std::printf("first paint: window %.3f ms, plain view of the bare first %d rows %.3f ms\n", bench::median(win),
                kFirstRows, bench::median(plain));
    std::printf("to the last row: window %.1f ms, bare stepping %.1f ms, peak +%.1f MB\n", bench::median(last),
                bench::median(stepAll), peakMb);
    std::printf("UPDATE beside the grid: %.1f us, without %.1f us, heap growth %ld kB\n",
                bench::median(withGrid) / 1e3, bench::median(noGrid) / 1e3, updGrowthKb);
    std::printf("window open: first (cold) %.3f ms, second %.3f ms\n", bench::median(cold), bench::median(warm));
    const double paint = bench::median(paintRatios), lastR = bench::median(lastRatios),
                 upd = bench::median(updRatios), coldR = bench::median(coldRatios);
    bench::goalLine("search window first paint / plain view of the bare rows", paint, "x", "(reported)", true);
    bench::goalLine("last of the search rows / stepping bare", lastR, "x", "<= 2.0", lastR <= 2.0);
    bench::goalLine("peak memory at the last row / raw data size", peakMb / rawMb, "x", "<= 2.0", peakMb / rawMb <= 2.0);
    bench::goalLine("UPDATE beside the open grid / without the grid", upd, "x", "<= 1.2", upd <= 1.2);
    bench::goalLine("heap growth of UPDATEs beside the grid", double(updGrowthKb) / 1e3, "MB", "none (< 1 MB)",
                    updGrowthKb < 1000);
    bench::goalLine("window first open (cold translation) / second open", coldR, "x", "<= 1.5", coldR <= 1.5);

    sqlite3_close(bare);
    database.detach();
    conn.reset();
    std::error_code ec;
    std::filesystem::remove(path, ec);
    std::filesystem::remove(path + "-wal", ec);
    std::filesystem::remove(path + "-shm", ec);
    return 0;
}
