#pragma once
// A fresh stand-in ERP database (schema and demo rows) in its own temporary folder, removed after
// the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "erpdb/Erpdb.h"
#include "platform/db/OraError.h"

namespace erpdb::testing {

inline const std::string kRolePassword = "RoleTest2024";

class ErpDbTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/erpdb-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        path_ = dir_ + "/erp.db";
        try {
            owner_ = erpdb::createDatabase(path_, true, kRolePassword);
        } catch (const db::OraError& e) {
            FAIL() << "creating the database: " << e.what();
        }
    }
    void TearDown() override {
        owner_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // First column of the first row as text ("" for none or Null).
    static std::string scalar(db::Connection& c, const std::string& sql, db::ParamList* p = nullptr) {
        auto cur = c.execute(sql, p);
        if (!cur->next()) return {};
        db::Value v = cur->value(0);
        if (v.isNull()) return {};
        if (v.isFloat()) return db::formatNumber(v.asFloat());
        return v.asString();
    }
    static int rows(db::Connection& c, const std::string& sql, db::ParamList* p = nullptr) {
        auto cur = c.execute(sql, p);
        int n = 0;
        while (cur->next()) ++n;
        return n;
    }
    // The OraError text a statement raises ("" when it succeeds).
    static std::string errorOf(db::Connection& c, const std::string& sql, db::ParamList* p = nullptr) {
        try {
            c.exec(sql, p);
        } catch (const db::OraError& e) {
            return e.what();
        }
        return {};
    }

    std::string dir_, path_;
    std::shared_ptr<db::Connection> owner_;
};

}  // namespace erpdb::testing
