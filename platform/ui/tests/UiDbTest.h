/*
 * Gives each test its own SQLite file in a temporary directory, filled through a Connection that
 * is then attached to a Database. Queries name the Database instead of holding the connection, so
 * the attach comes before a test opens one. Tests use conn for extra SQL and path to open a second
 * connection to the same file.
 */
#pragma once
// A fresh stand-in database file per test with one small table of items, the named database
// "Data_Base" attached to it, and helpers to open queries on it.
#include <sqlite3.h>

#include <QTemporaryDir>
#include <memory>

#include "UiTest.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace uitest {

class UiDbTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("ui.db").toStdString();
        conn = db::Connection::create(path);
        conn->exec(
            "CREATE TABLE MERIX.ITEM (CODIGO NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), "
            "VALOR NUMBER(12,2), ATIVO VARCHAR2(1), TIPO VARCHAR2(1), DATA DATE, CLASSE NUMBER(5))");
        conn->exec("CREATE TABLE MERIX.CLASSE (CODIGO NUMBER(5) PRIMARY KEY, DESCRICAO VARCHAR2(30))");
        conn->exec("INSERT INTO MERIX.CLASSE VALUES (1, 'Bovinos')");
        conn->exec("INSERT INTO MERIX.CLASSE VALUES (2, 'Suínos')");
        conn->exec(
            "INSERT INTO MERIX.ITEM VALUES (1, 'Picanha', 1234.5, 'S', 'F', TO_DATE('05/03/2024','DD/MM/YYYY'), 1)");
        conn->exec("INSERT INTO MERIX.ITEM VALUES (2, 'Costela', 20, 'N', 'J', NULL, 2)");
        conn->exec("INSERT INTO MERIX.ITEM VALUES (3, 'Lombo', 7.25, 'S', 'F', NULL, NULL)");
        database = std::make_unique<db::Database>("Data_Base");
        database->attach(conn);
    }
    void TearDown() override {
        // The Database goes before the connection attached to it, and both before dir, whose
        // destructor removes the folder with the file.
        database.reset();
        conn.reset();
        UiTest::TearDown();
    }

    // Rows CODIGO 1..n written straight into the file (a large fixture in milliseconds).
    void fillItems(int n) {
        conn->exec("DELETE FROM MERIX.ITEM");
        // The quotes make MERIX.ITEM one table name with a dot in it, as this text goes straight
        // to SQLite and not through conn->exec. With n = 3 the rows are 1, 2 and 3; n = 0 still
        // writes row 1, because the first SELECT has no condition.
        std::string sql =
            "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < " + std::to_string(n) +
            ") INSERT INTO \"MERIX.ITEM\" (CODIGO, NOME, VALOR) SELECT x, 'Item ' || x, x FROM c";
        ASSERT_EQ(sqlite3_exec(conn->handle(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }

    std::unique_ptr<db::Query> itemQuery(bool cached = true) {
        auto q = std::make_unique<db::Query>("Data_Base");
        q->Name = "Q_Item";
        q->SQL.Add("SELECT * FROM MERIX.ITEM ORDER BY CODIGO");
        q->RequestLive = true;
        q->CachedUpdates = cached;
        return q;
    }

    QTemporaryDir dir;
    std::string path;
    std::shared_ptr<db::Connection> conn;
    std::unique_ptr<db::Database> database;
};

}  // namespace uitest
