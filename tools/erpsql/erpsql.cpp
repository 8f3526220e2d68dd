// erpsql: the administrator's SQL shell over the stand-in ERP database.
//
//   erpsql --create FILE [--demo] [--settings FILE]
//   erpsql FILE [--user NAME [--password PW]]
//
// Statements come from standard input (with a prompt when it is a terminal): a statement ends with
// ";" at the end of a line, a PL/SQL block with a line holding only "/". A query prints a line of
// column names and one line per row, tab-separated; errors go to standard error as
// "ORA-NNNNN: text" and the shell goes on. The exit status is 1 when any statement failed.
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "erpdb/Erpdb.h"
#include "platform/db/Script.h"
#include "platform/db/OraError.h"
#include "platform/db/Value.h"

namespace {

// Creates a database file or feeds SQL statements to an existing one, and main decides which from
// the arguments. Creation settles the role password first, builds the database, then writes a
// generated password and the demo sections back to the settings file. The shell passes input lines
// through a splitter that hands over whole statements; each is run and printed on its own, and a
// failure is remembered for the exit status instead of ending the loop. Wrong usage exits with 2,
// other failures with 1.
constexpr const char* kUsage =
    "usage: erpsql --create FILE [--demo] [--settings FILE]\n"
    "       erpsql FILE [--user NAME [--password PW]]\n";

std::string hex(const db::Blob& b) {
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    s.reserve(b.size() * 2);
    // Bytes are taken as unsigned: 0xF0 held as a negative char would index before the digit
    // table. 0x4F gives "4F", high half first.
    for (unsigned char c : b) {
        s += digits[c >> 4];
        s += digits[c & 15];
    }
    return s;
}

std::string formatDate(double days) {
    int y, mo, d, h, mi, s, ms;
    // The milliseconds are decoded because the call returns them, but the text stops at whole
    // seconds.
    db::decodeDateTime(days, y, mo, d, h, mi, s, ms);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
    return buf;
}

// The order of the tests matters. A NULL leaves its column empty, so in the output it looks the
// same as an empty string.
std::string formatValue(const db::Value& v, db::FieldType declared) {
    if (v.isNull()) return {};
    if (v.isDate()) return formatDate(v.asDate().days);
    // A date column may deliver a plain number of days; this has to come before the number tests,
    // which would print the bare day count.
    if (declared == db::FieldType::DateTime && v.isNumber()) return formatDate(v.asFloat());
    if (v.isInt()) return std::to_string(v.asInt());
    if (v.isFloat()) return db::formatNumber(v.asFloat());
    if (v.isBlob()) return hex(v.asBlob());
    return v.asString();
}

// Runs one statement; prints a query's rows. Returns false when it failed.
bool runStatement(db::Connection& conn, const std::string& sql) {
    try {
        auto cur = conn.execute(sql);
        int n = cur->columnCount();
        // No columns means the statement has no result set, so it succeeded with nothing to print.
        if (n == 0) return true;
        std::string line;
        for (int i = 0; i < n; ++i) {
            if (i) line += '\t';
            line += cur->columnName(i);
        }
        std::cout << line << '\n';
        std::vector<db::FieldType> types(n);
        // The declared types are read once for the whole result, since they belong to the columns
        // and not to a row.
        for (int i = 0; i < n; ++i) types[i] = cur->columnType(i);
        while (cur->next()) {
            line.clear();
            for (int i = 0; i < n; ++i) {
                if (i) line += '\t';
                line += formatValue(cur->value(i), types[i]);
            }
            std::cout << line << '\n';
        }
        std::cout.flush();
        return true;
    } catch (const db::OraError& e) {
        // Rows fetched before the error have already been written; flushing them first keeps them
        // ahead of the message when both streams go to one terminal.
        std::cout.flush();
        std::cerr << e.what() << std::endl;
    } catch (const std::exception& e) {
        std::cout.flush();
        std::cerr << "ORA-00600: internal error: " << e.what() << std::endl;
    }
    // Reached after either handler; the success paths return inside the try.
    return false;
}

int runShell(db::Connection& conn) {
    bool interactive = isatty(STDIN_FILENO);
    db::ScriptSplitter splitter;
    bool failed = false;
    std::string line;
    for (;;) {
        if (interactive) {
            // The prompt changes while the splitter holds an unfinished statement, so the user
            // sees that more input is expected.
            std::cout << (splitter.pending() ? "   > " : "SQL> ") << std::flush;
        }
        if (!std::getline(std::cin, line)) break;
        // Most lines may yield nothing until a terminator arrives. The right side of |= is
        // evaluated even when failed is already true, so with three statements and an error in the
        // second, the third still runs and the result is 1.
        if (auto stmt = splitter.addLine(line)) failed |= !runStatement(conn, *stmt);
    }
    // Runs what the splitter still hands over when the input ends without a terminator.
    if (auto stmt = splitter.finish()) failed |= !runStatement(conn, *stmt);
    if (interactive) std::cout << '\n';
    return failed ? 1 : 0;
}

// Reads a password from the terminal without echoing it.
bool readPassword(std::string& pw) {
    // When input is piped, standard input carries the statements, and reading a password here
    // would swallow the first line of the script.
    if (!isatty(STDIN_FILENO)) return false;
    // The prompt goes to standard error so that standard output holds query results alone.
    std::cerr << "Password: " << std::flush;
    termios old{};
    tcgetattr(STDIN_FILENO, &old);
    termios quiet = old;
    // Clearing just ECHO leaves line editing working, so the user can still correct a typing
    // mistake.
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    bool ok = static_cast<bool>(std::getline(std::cin, pw));
    tcsetattr(STDIN_FILENO, TCSANOW, &old);
    // The user's Enter was not echoed, so the line break is written here.
    std::cerr << '\n';
    return ok;
}

std::string trim(const std::string& s) {
    // Carriage return counts as blank, so files with CRLF endings read the same. For "  a b\r", b
    // is 2 and e is 4, giving the three characters "a b".
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// role_password of the [database] section of an INI file; empty when absent.
std::string readRolePassword(const std::string& file) {
    // A file that cannot be opened yields no lines, so it ends in the same empty result as a
    // missing key.
    std::ifstream in(file);
    std::string line, section;
    while (std::getline(in, line)) {
        std::string t = trim(line);
        if (t.empty() || t[0] == ';' || t[0] == '#') continue;
        if (t.front() == '[' && t.back() == ']') {
            section = t.substr(1, t.size() - 2);
            continue;
        }
        // Splitting at the first "=" lets the value itself contain that character.
        size_t eq = t.find('=');
        if (section == "database" && eq != std::string::npos && trim(t.substr(0, eq)) == "role_password")
            return trim(t.substr(eq + 1));
    }
    return {};
}

// Sets role_password in the [database] section, keeping the rest of the file. The file holds a
// secret, so only its owner may read it.
bool writeRolePassword(const std::string& file, const std::string& pw) {
    std::vector<std::string> lines;
    {
        std::ifstream in(file);
        std::string l;
        while (std::getline(in, l)) lines.push_back(l);
    }
    std::string section;
    // With "[database]", "path=x", "[guias]" the index goes to 1, then 2, and stays there, so a
    // new key is inserted at 2, ahead of the next section. It remains -1 when the section does not
    // exist.
    int sectionEnd = -1;  // index after the last line of [database]
    bool written = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string t = trim(lines[i]);
        if (!t.empty() && t.front() == '[' && t.back() == ']') {
            section = t.substr(1, t.size() - 2);
            if (section == "database") sectionEnd = static_cast<int>(i) + 1;
            continue;
        }
        if (section != "database") continue;
        sectionEnd = static_cast<int>(i) + 1;
        size_t eq = t.find('=');
        if (eq != std::string::npos && trim(t.substr(0, eq)) == "role_password") {
            lines[i] = "role_password=" + pw;
            written = true;
        }
    }
    if (!written) {
        if (sectionEnd < 0) {
            lines.push_back("[database]");
            lines.push_back("role_password=" + pw);
        } else {
            lines.insert(lines.begin() + sectionEnd, "role_password=" + pw);
        }
    }
    // The new text goes to a neighbouring file that then replaces the old one by rename, so a
    // failed write leaves the existing settings whole.
    std::string tmp = file + ".tmp";
    {
        // The mask must be set before the file is created, so that it never exists with wider
        // rights; it is restored at once because it applies to the whole process.
        mode_t oldMask = umask(077);
        std::ofstream out(tmp, std::ios::trunc);
        umask(oldMask);
        if (!out) return false;
        for (auto& l : lines) out << l << '\n';
        if (!out.flush()) return false;
    }
    // The mask affects newly created files only; a leftover temporary file keeps its old mode
    // until this call.
    chmod(tmp.c_str(), 0600);
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    return !ec;
}

// The demo installation's own settings: the plants' inspection numbers the transit guides print
// in their fixed texts. Appended once, leaving the rest of the file (and its mode) as it is.
bool writeDemoSettings(const std::string& file) {
    bool guias = false, certificados = false;
    {
        std::ifstream in(file);
        std::string l;
        while (std::getline(in, l)) {
            // The header alone decides: a section already present is left as it is, whatever keys
            // it holds.
            if (trim(l) == "[guias]") guias = true;
            if (trim(l) == "[certificados]") certificados = true;
        }
    }
    std::ofstream out(file, std::ios::app);
    if (!guias) out << "\n[guias]\nsif_dulvero=3170\nsif_laskiv=2845\n";
    // The invoice certificates' fixed inspection and brand lines.
    if (!certificados)
        out << "\n[certificados]\nsif_pintel=S.I.F. 1641\nsif_ambrel=S.I.F. 1640\nsif_laskiv=S.I.F. 1642\n"
               "marca_zoltre=SIF 1649\nmarca_nuvanta=SIF 1643\n";
    // A failed open and a failed write both show up here, since the stream stays in its error
    // state.
    return bool(out.flush());
}

int create(const std::string& file, bool demo, const std::string& settings) {
    std::string pw;
    // The settings file comes first, then the environment, then a generated password; an empty
    // value at one stage passes on to the next.
    if (!settings.empty()) pw = readRolePassword(settings);
    if (pw.empty()) {
        if (const char* env = std::getenv("ERP_ROLE_PASSWORD")) pw = env;
    }
    bool generated = false;
    try {
        if (pw.empty()) {
            pw = erpdb::generatePassword();
            generated = true;
        }
        // Checked for all three sources before anything is created, so a rejected password leaves
        // no database behind.
        if (!erpdb::isValidPassword(pw)) {
            std::cerr << "ORA-00988: missing or invalid password(s): the role password must begin with a "
                         "letter and hold only letters, digits, _, $ or #\n";
            return 1;
        }
        if (std::filesystem::exists(file)) {
            std::cerr << "erpsql: " << file << " already exists\n";
            return 1;
        }
        erpdb::createDatabase(file, demo, pw);
    } catch (const db::OraError& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "ORA-00600: internal error: " << e.what() << std::endl;
        return 1;
    }
    // Saved after the database exists, so a failed creation does not alter the settings. A
    // password from the environment is not written to the file.
    if (generated) {
        if (settings.empty()) {
            std::cerr << "erpsql: warning: a random role password was set and not saved; give --settings FILE "
                         "to keep it\n";
        } else if (!writeRolePassword(settings, pw)) {
            std::cerr << "erpsql: cannot write " << settings << "\n";
            return 1;
        }
    }
    if (demo && !settings.empty() && !writeDemoSettings(settings)) {
        std::cerr << "erpsql: cannot write " << settings << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The arguments are copied before the loop below overwrites the password in argv; in the other
    // order the copy would hold asterisks.
    std::vector<std::string> args(argv + 1, argv + argc);
    // Keep the password out of the process list once it has been read.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--password")
            for (char* p = argv[i + 1]; *p; ++p) *p = '*';
    std::string createFile, file, settings, user, password;
    bool demo = false, haveUser = false, havePassword = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and advances i past it, so the loop does
        // not read it again as a file name. It returns false when the option is the last argument.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        bool ok = true;
        if (a == "--create") ok = value(createFile);
        else if (a == "--demo") demo = true;
        else if (a == "--settings") ok = value(settings);
        else if (a == "--user") ok = haveUser = value(user);
        else if (a == "--password") ok = havePassword = value(password);
        else if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (!a.empty() && a[0] == '-') ok = false;
        else if (file.empty()) file = a;
        else ok = false;
        if (!ok) {
            std::cerr << kUsage;
            return 2;
        }
    }

    if (!createFile.empty()) {
        // The file to create is named by --create itself, and creation does not log in, so a
        // second file name or login options are refused.
        if (!file.empty() || haveUser || havePassword) {
            std::cerr << kUsage;
            return 2;
        }
        return create(createFile, demo, settings);
    }
    // The reverse check for the shell: creation options are refused, and a password needs a user
    // to go with it.
    if (file.empty() || demo || !settings.empty() || (havePassword && !haveUser)) {
        std::cerr << kUsage;
        return 2;
    }
    if (!std::filesystem::exists(file)) {
        std::cerr << "erpsql: " << file << " does not exist\n";
        return 1;
    }

    std::shared_ptr<db::Connection> conn;
    try {
        if (haveUser) {
            // The terminal is asked only when --password was not given, because && stops at its
            // first false operand.
            if (!havePassword && !readPassword(password)) {
                std::cerr << "erpsql: --password is needed when standard input is not a terminal\n";
                return 2;
            }
            conn = erpdb::open(file, user, password);
        } else {
            conn = erpdb::openAsOwner(file);
        }
    } catch (const db::OraError& e) {
        // A failed connection ends the program, unlike a failed statement inside the shell.
        std::cerr << e.what() << std::endl;
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "ORA-00600: internal error: " << e.what() << std::endl;
        return 1;
    }
    return runShell(*conn);
}
