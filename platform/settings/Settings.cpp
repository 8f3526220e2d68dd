/*
 * Looks up settings by key, taking an environment variable first, then the INI file, then the
 * caller's fallback. The file comes from ERP_SETTINGS or, failing that, from the path given to
 * `useFile`. Lookups share one parsed copy of the file, renewed when its stat data changes, and a
 * write marks that copy as stale. One mutex guards the path and the copy.
 */
#include "platform/settings/Settings.h"

#include <sys/stat.h>

#include <QSettings>
#include <QString>
#include <QStringList>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <mutex>

namespace settings {

namespace {
std::mutex g_mutex;
std::string g_file;

// The file's keys as last read, with what identifies that version of the file: values are read
// on every print and statement, so the file is parsed once and again only when it changed.
struct Cache {
    std::string path;
    bool loaded = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;
    struct timespec mtime {};
    std::map<std::string, std::string> values;
};
Cache g_cache;

bool sameVersion(const Cache& c, const std::string& path, const struct stat& st) {
    return c.loaded && c.path == path && c.dev == st.st_dev && c.ino == st.st_ino && c.size == st.st_size &&
           c.mtime.tv_sec == st.st_mtim.tv_sec && c.mtime.tv_nsec == st.st_mtim.tv_nsec;
}

// Called with g_mutex held.
const std::map<std::string, std::string>& current(const std::string& path) {
    struct stat st {};
    // Forgetting the old values here also makes a file that reappears later get parsed again.
    if (::stat(path.c_str(), &st) != 0) {
        g_cache = Cache{};
        g_cache.path = path;
        return g_cache.values;  // no file: defaults only
    }
    if (sameVersion(g_cache, path, st)) return g_cache.values;
    // The stamp was taken before parsing, so a change made in between shows up as a difference on
    // the next call.
    Cache c;
    c.path = path;
    c.loaded = true;
    c.dev = st.st_dev;
    c.ino = st.st_ino;
    c.size = st.st_size;
    c.mtime = st.st_mtim;
    QSettings ini(QString::fromStdString(path), QSettings::IniFormat);
    for (const QString& k : ini.allKeys()) c.values[k.toStdString()] = ini.value(k).toString().toStdString();
    g_cache = std::move(c);
    return g_cache.values;
}
}  // namespace

// "print.copies" becomes ERP_PRINT_COPIES. Keys that differ only in case or punctuation share a
// variable.
std::string envName(const std::string& key) {
    std::string n = "ERP_";
    for (char c : key) n += (std::isalnum(static_cast<unsigned char>(c)) ? char(std::toupper(static_cast<unsigned char>(c))) : '_');
    return n;
}

std::string file() {
    if (const char* e = std::getenv("ERP_SETTINGS"); e && *e) return e;
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_file;
}

void useFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_file = path;
}

std::string value(const std::string& key, const std::string& fallback) {
    // A variable that is set but empty still wins over the file.
    if (const char* e = std::getenv(envName(key).c_str())) return e;
    // `file` locks the same non-recursive mutex, so it has to be called before the lock below.
    std::string f = file();
    if (f.empty()) return fallback;
    std::lock_guard<std::mutex> lock(g_mutex);
    const auto& values = current(f);
    auto it = values.find(key);
    return it != values.end() ? it->second : fallback;
}

int positiveInt(const std::string& key, int fallback) {
    const std::string text = value(key);
    if (text.empty()) return fallback;
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(text.c_str(), &end, 10);
    // The whole text must be a number from 1 to INT_MAX: "12x", "0" and "-3" all give the
    // fallback.
    if (errno != 0 || end == text.c_str() || *end != '\0' || n <= 0 || n > INT_MAX) return fallback;
    return int(n);
}

void setValue(const std::string& key, const std::string& v) {
    std::string f = file();
    if (f.empty()) return;
    std::lock_guard<std::mutex> lock(g_mutex);
    {
        QSettings ini(QString::fromStdString(f), QSettings::IniFormat);
        ini.setValue(QString::fromStdString(key), QString::fromStdString(v));
        ini.sync();
    }
    g_cache.loaded = false;  // our own write: read again even if the file's time did not move
}

}  // namespace settings
