#pragma once
// Test fixture: a fresh stand-in database file in a temporary folder, removed after the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/OraError.h"
#include "platform/db/Params.h"

namespace db::test {

class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "erpdb-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        path_ = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

class TestDb : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = dir_.file("test.db");
        conn_ = Connection::create(file_);
    }
    void TearDown() override { conn_.reset(); }

    Connection& db() { return *conn_; }
    std::shared_ptr<Connection> conn() { return conn_; }
    const std::string& file() const { return file_; }
    std::shared_ptr<Connection> openAnother() { return Connection::openAsOwner(file_); }

    // Runs `sql` and returns the first column of the first row (Null when there is no row).
    Value scalar(const std::string& sql, ParamList* p = nullptr) { return scalarOn(db(), sql, p); }
    static Value scalarOn(Connection& c, const std::string& sql, ParamList* p = nullptr) {
        auto cur = c.execute(sql, p);
        if (cur->columnCount() == 0 || !cur->next()) return {};
        return cur->value(0);
    }
    // Every row of a statement, values as text ("<null>" for NULL), columns separated by "|".
    std::vector<std::string> rows(const std::string& sql, ParamList* p = nullptr) {
        auto cur = db().execute(sql, p);
        std::vector<std::string> out;
        while (cur->next()) {
            std::string line;
            for (int i = 0; i < cur->columnCount(); ++i) {
                Value v = cur->value(i);
                line += (i ? "|" : "") + (v.isNull() ? std::string("<null>") : v.asString());
            }
            out.push_back(line);
        }
        return out;
    }
    // `sql` fails with Oracle code `code` and a text that contains `part`.
    void expectOraError(const std::string& sql, int code, const std::string& part) {
        SCOPED_TRACE(sql);
        try {
            db().exec(sql);
            ADD_FAILURE() << "no error";
        } catch (const OraError& e) {
            EXPECT_EQ(e.code(), code) << e.what();
            EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
        }
    }
    // The Oracle code of the error `f` raises (0 when it raises none).
    template <class F>
    static int oraCode(F&& f) {
        try {
            f();
        } catch (const OraError& e) {
            return e.code();
        }
        return 0;
    }

    TempDir dir_;
    std::string file_;
    std::shared_ptr<Connection> conn_;
};

}  // namespace db::test
