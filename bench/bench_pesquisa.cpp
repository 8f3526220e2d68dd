// The search window over a large table: TF_PesquisaGlobal5 opened over 1,000,000 rows, time from
// Open to the first painted rows of its grid and the peak memory while it is open, against the
// bare SQLite query of the same rows (first rows, and the whole result for scale).
//
//     bench_pesquisa [--rows N]
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "erpdb/Erpdb.h"
#include "framework/C_PesquisaGlobal5.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

namespace {

using Clock = std::chrono::steady_clock;
double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

long procStatusKb(const char* key) {
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::strlen(key));
    return -1;
}

// Resets the peak resident size so the next reading covers only what follows.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

const char* kSelect = "SELECT ROWID, CODIGO, NOME, CIDADE FROM MERIX.BENCH_CLIENTE";
const char* kSelectBare = "SELECT rowid, CODIGO, NOME, CIDADE FROM \"MERIX.BENCH_CLIENTE\"";

// Notes the first paint of the grid's rows.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QAbstractItemView* v) : view_(v) { v->viewport()->installEventFilter(this); }
    bool painted() const { return painted_; }
    Clock::time_point at;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!painted_ && o == view_->viewport() && e->type() == QEvent::Paint && view_->model() &&
            view_->model()->rowCount() > 0) {
            painted_ = true;
            at = Clock::now();
        }
        return false;
    }

private:
    QAbstractItemView* view_;
    bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    long rows = 1000000;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--rows") rows = std::atol(argv[i + 1]);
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
    }
    db::Database database("Data_Base");
    database.attach(conn);

    // Bare SQLite: the first rows the grid shows, and the whole result.
    const int firstRows = 100;
    auto bare = [&](long limit) {
        auto t0 = Clock::now();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(conn->handle(), kSelectBare, -1, &st, nullptr);
        long n = 0;
        while (n < limit && sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < 4; ++c) (void)sqlite3_column_text(st, c);
            ++n;
        }
        sqlite3_finalize(st);
        return ms(Clock::now() - t0);
    };
    bare(firstRows);  // warm the page cache for both sides
    double bareFirst = bare(firstRows);
    double bareAll = bare(rows);

    // The window.
    long rssBefore = procStatusKb("VmRSS:");
    resetPeak();
    TF_PesquisaGlobal5 f;
    f.resize(800, 600);
    PaintWatch watch(f.DBGrid1);
    Clock::time_point t0;
    int fetched = 0;
    QTimer::singleShot(0, &f, [&] {
        // Let the first paint through, then close.
        for (int i = 0; i < 50 && !watch.painted(); ++i) {
            QApplication::processEvents();
            if (!watch.painted()) f.DBGrid1->viewport()->repaint();
        }
        fetched = f.Query.fetchedCount();
        f.B_Cancela->Click();
    });
    t0 = Clock::now();
    f.Open(kSelect, 2, 3, 3, pgWordSearch);
    double window = watch.painted() ? ms(watch.at - t0) : -1;
    long peak = procStatusKb("VmHWM:");

    std::printf("rows in table                      %ld\n", rows);
    std::printf("bare SQLite, first %d rows        %10.3f ms\n", firstRows, bareFirst);
    std::printf("bare SQLite, all rows              %10.3f ms\n", bareAll);
    std::printf("TF_PesquisaGlobal5, first paint    %10.3f ms   (rows read: %d)\n", window, fetched);
    std::printf("ratio first paint / bare first     %10.1f\n", bareFirst > 0 ? window / bareFirst : 0.0);
    std::printf("ratio first paint / bare all       %10.3f\n", bareAll > 0 ? window / bareAll : 0.0);
    std::printf("resident before the window         %10ld kB\n", rssBefore);
    std::printf("peak resident while open           %10ld kB   (+%ld kB)\n", peak, peak - rssBefore);

    database.detach();
    conn.reset();
    std::error_code ec;
    std::filesystem::remove(path, ec);
    std::filesystem::remove(path + "-wal", ec);
    std::filesystem::remove(path + "-shm", ec);
    return window < 0 ? 1 : 0;
}
