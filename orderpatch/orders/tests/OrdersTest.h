#pragma once
// The demo database with the order list's user: the framework fixture, attached as ANA (the
// order queries read the connected user's staff row and regions).
#include "erpdb/Erpdb.h"
#include "framework/tests/FrameworkTest.h"
#include "platform/db/Query.h"

class OrdersTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        owner = conn;
        ana = erpdb::open(path(), "ANA", "ana2024demo");
        dm->Database1.attach(ana);
        conn = ana;
    }
    void TearDown() override {
        ana.reset();
        owner.reset();
        FrameworkTest::TearDown();
    }
    // One statement on the order user's connection.
    void exec(const std::string& sql) { conn->exec(sql); }
    db::Value scalar(const std::string& sql) {
        db::Query q("Data_Base");
        q.SQL.Add(sql);
        q.Open();
        return q.Eof() ? db::Value() : q.Fields(0).AsVariant();
    }

    std::shared_ptr<db::Connection> owner;
    std::shared_ptr<db::Connection> ana;
};
