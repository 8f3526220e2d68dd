// Hostile or careless input to the engine: nesting deep enough to exhaust the stack, comments left
// open, statements Oracle refuses, bytes SQLite would read as the end of the text. Each gets an
// Oracle error; nothing crashes and nothing runs in another meaning.
#include <functional>

#include "TestDb.h"
#include "platform/db/Lexer.h"
#include "platform/db/Plsql.h"
#include "platform/db/Translator.h"

namespace db::test {
namespace {

std::string repeat(const std::string& s, int n) {
    std::string out;
    out.reserve(s.size() * size_t(n));
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// `n` terms joined by `op`.
std::string chain(const std::string& term, const std::string& op, int n) {
    return term + repeat(op + term, n - 1);
}

struct DeepCase {
    const char* name;
    std::function<std::string(int)> make;
    int deepestAccepted;  // levels of the construct the limit still lets through
    bool block;           // a PL/SQL block (else a SQL statement)
    const char* atLimit = "";  // part of the error the deepest accepted block still meets ("": runs)
    bool sqliteTakesAtLimit = false;  // SQLite runs the deepest accepted statement too
};

constexpr int kMax = sql::kMaxNesting;
const std::string kTooDeep = "nesting deeper than " + std::to_string(sql::kMaxNesting) + " levels";

class DeepInput : public TestDb, public ::testing::WithParamInterface<DeepCase> {
protected:
    // The error text of running `text` ("" when it runs).
    std::string failure(const std::string& text, bool block) {
        try {
            if (block)
                runBlock(db(), text, nullptr);
            else
                translate(text, db().catalog(), "MERIX");
        } catch (const OraError& e) {
            return e.what();
        }
        return {};
    }
};

TEST_P(DeepInput, RefusedPastTheLimitWithoutExhaustingTheStack) {
    const DeepCase& c = GetParam();
    const int at = c.deepestAccepted;
    std::string atErr = failure(c.make(at), c.block);
    if (*c.atLimit)
        EXPECT_NE(atErr.find(c.atLimit), std::string::npos) << atErr;
    else
        EXPECT_EQ(atErr, "");
    for (int n : {at + 1, 40 * sql::kMaxNesting}) {
        SCOPED_TRACE(n);
        std::string err = failure(c.make(n), c.block);
        EXPECT_NE(err.find(kTooDeep), std::string::npos) << err;
    }
    if (!c.block) {
        // What the translator lets through may still be past SQLite's own bounds: that is an
        // Oracle error too, never an internal one.
        try {
            db().execute(c.make(at));
            EXPECT_TRUE(c.sqliteTakesAtLimit);
        } catch (const OraError& e) {
            EXPECT_FALSE(c.sqliteTakesAtLimit) << e.what();
            EXPECT_EQ(e.code(), ora::Unsupported) << e.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeepInput,
    ::testing::Values(
        DeepCase{"plus_chain", [](int n) { return "SELECT " + chain("1", "+", n) + " FROM DUAL"; }, kMax - 1, false, "", true},
        DeepCase{"concat_chain", [](int n) { return "SELECT " + chain("'a'", " || ", n) + " FROM DUAL"; }, kMax - 1, false, "", true},
        DeepCase{"union_all_branches",
                 [](int n) { return chain("SELECT 1 FROM DUAL", " UNION ALL ", n); }, kMax - 1, false, "", true},
        DeepCase{"parentheses", [](int n) { return "SELECT " + repeat("(", n) + "1" + repeat(")", n) + " FROM DUAL"; },
                 (kMax - 4) / 2, false},
        DeepCase{"scalar_subqueries",
                 [](int n) { return repeat("SELECT (", n) + "SELECT 1 FROM DUAL" + repeat(") FROM DUAL", n); }, (kMax - 4) / 4,
                 false},
        DeepCase{"not_chain", [](int n) { return "SELECT 1 FROM DUAL WHERE " + repeat("NOT ", n) + "1 = 1"; }, kMax - 4,
                 false},
        DeepCase{"nested_begin", [](int n) { return repeat("BEGIN ", n) + "NULL;" + repeat(" END;", n); }, kMax, true},
        DeepCase{"nested_if",
                 [](int n) { return "BEGIN " + repeat("IF 1 = 1 THEN ", n) + "NULL;" + repeat(" END IF;", n) + " END;"; },
                 kMax - 1, true},
        DeepCase{"nested_loop",
                 [](int n) { return "BEGIN " + repeat("LOOP ", n) + "EXIT;" + repeat(" END LOOP; EXIT;", n - 1) + " END LOOP; END;"; },
                 kMax - 1, true},
        DeepCase{"assignment_chain",
                 [](int n) { return "DECLARE x NUMBER; BEGIN x := " + chain("1", " + ", n) + "; END;"; }, kMax - 1, true}),
    [](const auto& info) { return std::string(info.param.name); });


// A flat run of terms joined by AND or OR is no nesting (Oracle takes thousands of them, as a
// criterion built from a long list does): it runs at any length, and every term still counts.
TEST_F(DeepInput, FlatChainsOfAndAndOrAreNoNesting) {
    const int n = 40 * kMax;
    struct Case {
        const char* name;
        std::string where;
        const char* count;
    } cases[] = {
        {"and, all true", chain("1 = 1", " AND ", n), "1"},
        {"and, the last false", chain("1 = 1", " AND ", n) + " AND 1 = 0", "0"},
        {"and, the first false", "1 = 0 AND " + chain("1 = 1", " AND ", n), "0"},
        {"or, all false", chain("1 = 0", " OR ", n), "0"},
        {"or, the last true", chain("1 = 0", " OR ", n) + " OR 1 = 1", "1"},
        {"or inside and", "1 = 1 AND (" + chain("1 = 0", " OR ", n) + ") AND " + chain("1 = 1", " AND ", n), "0"},
        {"and inside or", chain("1 = 0", " OR ", n) + " OR (" + chain("1 = 1", " AND ", n) + ")", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failure("SELECT COUNT(*) FROM DUAL WHERE " + c.where, false), "");
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM DUAL WHERE " + c.where).asString(), c.count);
    }
}

class BadInput : public TestDb {
protected:
    void SetUp() override {
        TestDb::SetUp();
        db().exec("CREATE TABLE MERIX.T (ID NUMBER(10) PRIMARY KEY)");
        db().exec("INSERT INTO MERIX.T (ID) VALUES (1)");
        db().exec("INSERT INTO MERIX.T (ID) VALUES (2)");
    }
    long long rowsLeft() { return scalar("SELECT COUNT(*) FROM MERIX.T").asInt(); }
};

// Oracle refuses a comment left open; running the statement cut at it would delete every row.
TEST_F(BadInput, UnclosedCommentIsRefused) {
    struct Case {
        const char* sql;
        int code;  // 0: runs (and deletes nothing, there is no ID 999)
    };
    const Case cases[] = {
        {"DELETE FROM MERIX.T /* WHERE ID = 999", 1742},
        {"DELETE FROM MERIX.T /* WHERE ID = 999;", 1742},
        {"DELETE FROM MERIX.T /* WHERE ID = 999 *", 1742},
        {"DELETE FROM MERIX.T /* a */ WHERE ID = 999 /* b", 1742},
        {"DELETE FROM MERIX.T /*/ WHERE ID = 999", 1742},
        {"DELETE FROM MERIX.T /* a */ WHERE ID = 999 /* b */", 0},
        {"DELETE FROM MERIX.T /**/ WHERE ID = 999", 0},
        {"BEGIN DELETE FROM MERIX.T /* WHERE ID = 999; END;", 1742},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        std::string err;
        try {
            db().exec(c.sql);
        } catch (const OraError& e) {
            err = e.what();
            EXPECT_EQ(e.code(), c.code) << err;
        }
        if (c.code) EXPECT_NE(err.find("ORA-01742: comment not properly terminated"), std::string::npos) << err;
        else EXPECT_EQ(err, "");
        EXPECT_EQ(rowsLeft(), 2);
    }
    // A script stops at the refused statement; the line after the comment is not part of it.
    EXPECT_EQ(oraCode([&] { db().runScript("DELETE FROM MERIX.T /* WHERE ID = 999;\nDELETE FROM MERIX.T WHERE ID = 1;\n"); }),
              1742);
    EXPECT_EQ(rowsLeft(), 2);
}

TEST_F(BadInput, StatementsOracleRefuses) {
    struct Case {
        std::string sql;
        int code;
    };
    const Case cases[] = {
        {"SELECT 1", 923},
        {"SELECT 1;", 923},
        {"SELECT 1 WHERE 1 = 1", 923},
        {"SELECT 1 FROM DUAL UNION SELECT 2", 923},
        {"SELECT (SELECT 1) FROM DUAL", 923},
        // SQLite would read a NUL as the end of the text
        {std::string("SELECT 'a\0b' FROM DUAL", 23), 911},
        {std::string("DELETE FROM MERIX.T /*\0*/ WHERE ID = 999", 40), 911},
        {std::string("BEGIN DELETE FROM MERIX.T WHERE ID = 999 OR '\0' IS NULL; END;", 62), 911},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(oraCode([&] { db().exec(c.sql); }), c.code);
    }
    EXPECT_EQ(rowsLeft(), 2);
}

}  // namespace
}  // namespace db::test
