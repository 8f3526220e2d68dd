#include "platform/settings/Settings.h"

#include <QSettings>
#include <QString>
#include <cctype>
#include <cstdlib>
#include <mutex>

namespace settings {

namespace {
std::mutex g_mutex;
std::string g_file;
}  // namespace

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
    if (const char* e = std::getenv(envName(key).c_str())) return e;
    std::string f = file();
    if (f.empty()) return fallback;
    QSettings ini(QString::fromStdString(f), QSettings::IniFormat);
    QVariant v = ini.value(QString::fromStdString(key));
    return v.isValid() ? v.toString().toStdString() : fallback;
}

void setValue(const std::string& key, const std::string& v) {
    std::string f = file();
    if (f.empty()) return;
    QSettings ini(QString::fromStdString(f), QSettings::IniFormat);
    ini.setValue(QString::fromStdString(key), QString::fromStdString(v));
    ini.sync();
}

}  // namespace settings
