// A query opened again and again keeps what it can of its last open: its parameters' values and
// where it found them, the statement's bindings, its fields and their name index. These are the
// ways that could show the last open's values, another column's field or another session's
// commit in the middle of a read.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "TestDb.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace db::test {
namespace {

class QueryReopen : public TestDb {
protected:
    void SetUp() override {
        TestDb::SetUp();
        db().exec("CREATE TABLE MERIX.ITEM (CODIGO NUMBER(6) PRIMARY KEY, NOME VARCHAR2(30), GRUPO VARCHAR2(4))");
        for (int i = 1; i <= 4; ++i) {
            ParamList p;
            p.add("c", i);
            p.add("n", "NOME " + std::to_string(i));
            p.add("g", i % 2 ? "A" : "B");
            db().exec("INSERT INTO MERIX.ITEM (CODIGO, NOME, GRUPO) VALUES (:c, :n, :g)", &p);
        }
        base_.attach(conn());
    }
    void TearDown() override {
        base_.Close();
        TestDb::TearDown();
    }
    static void setText(Query& q, const std::string& sql) {
        q.SQL.Clear();
        q.SQL.Add(sql);
    }
    // The codes of every row, opened and closed again.
    static std::string codes(Query& q) {
        q.Open();
        std::string out;
        for (; !q.Eof(); q.Next()) out += (out.empty() ? "" : ",") + q.FieldByName("CODIGO").AsString();
        q.Close();
        return out.empty() ? "-" : out;
    }
    Database base_{"Data_Base"};
};

// One parameter bound again before each open, with the value it holds, another value, another
// type, NULL and back: each open selects by the value bound for it.
TEST_F(QueryReopen, EachOpenSelectsByTheValueBoundForIt) {
    Query q;
    q.FetchChunk = 1;
    setText(q, "SELECT CODIGO FROM MERIX.ITEM WHERE CODIGO >= :c ORDER BY CODIGO");
    const struct {
        const char* what;
        void (*bind)(ParamRef);
        const char* rows;
    } steps[] = {
        {"an integer", [](ParamRef p) { p.AsInteger(3); }, "3,4"},
        {"the same integer", [](ParamRef p) { p.AsInteger(3); }, "3,4"},
        {"the same as a variant", [](ParamRef p) { p.AsVariant(Value(3)); }, "3,4"},
        {"another integer", [](ParamRef p) { p.AsVariant(Value(2)); }, "2,3,4"},
        {"a text", [](ParamRef p) { p.AsString("4"); }, "4"},
        {"NULL", [](ParamRef p) { p.Clear(); }, "-"},
        {"an empty text (NULL)", [](ParamRef p) { p.AsVariant(Value(std::string())); }, "-"},
        {"a float", [](ParamRef p) { p.AsFloat(1.5); }, "2,3,4"},
        {"an integer again", [](ParamRef p) { p.AsInteger(1); }, "1,2,3,4"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.bind(q.ParamByName("c"));
        EXPECT_EQ(codes(q), s.rows);
    }
    q.ParamByName("C").AsVariant(Value(4));  // by name as Oracle binds it: without case
    EXPECT_EQ(codes(q), "4");
}

// A text written anew (not cleared first) with its parameters in another order, a name repeated
// or one more: each name keeps its value, ParamByName finds each by name wherever it now stands,
// and a name the text lost is not found; a text cleared first starts with fresh parameters.
TEST_F(QueryReopen, ChangedTextFindsEachParameterByNameWhereverItStands) {
    Query q;
    q.FetchChunk = 1;
    setText(q, "SELECT CODIGO FROM MERIX.ITEM WHERE CODIGO >= :de AND CODIGO <= :ate ORDER BY CODIGO");
    q.ParamByName("de").AsInteger(2);
    q.ParamByName("ate").AsInteger(3);
    EXPECT_EQ(codes(q), "2,3");

    q.SQL.setText("SELECT CODIGO FROM MERIX.ITEM WHERE CODIGO <= :ate AND (CODIGO >= :de OR CODIGO = :ate) ORDER BY CODIGO");
    ASSERT_EQ(q.ParamCount(), 2);
    EXPECT_EQ(q.Params[0].Name(), "ate");
    EXPECT_EQ(codes(q), "2,3") << "the values kept by name";
    for (int round = 0; round < 2; ++round) {  // in the order of the text, then the other
        if (round == 0) {
            q.ParamByName("ate").AsInteger(4);
            q.ParamByName("de").AsInteger(4);
        } else {
            q.ParamByName("de").AsInteger(1);
            q.ParamByName("ate").AsInteger(1);
        }
        EXPECT_EQ(q.ParamByName("de").AsInteger(), round == 0 ? 4 : 1);
        EXPECT_EQ(q.ParamByName("ate").AsInteger(), round == 0 ? 4 : 1);
        EXPECT_EQ(codes(q), round == 0 ? "4" : "1");
    }

    q.SQL.setText("SELECT CODIGO FROM MERIX.ITEM WHERE GRUPO = :g AND CODIGO >= :de ORDER BY CODIGO");
    q.ParamByName("g").AsString("B");
    EXPECT_EQ(codes(q), "2,4") << ":de kept its 1";
    setText(q, "SELECT CODIGO FROM MERIX.ITEM WHERE GRUPO = :g AND CODIGO >= :de ORDER BY CODIGO");
    EXPECT_TRUE(q.ParamByName("de").IsNull());
    EXPECT_EQ(codes(q), "-") << "cleared: fresh parameters";
    try {
        q.ParamByName("ate");
        ADD_FAILURE() << "a parameter the text no longer has was found";
    } catch (const DatasetError& e) {
        EXPECT_NE(std::string(e.what()).find("Parameter 'ate' not found"), std::string::npos) << e.what();
    }
}

// FieldByName and FindField: the first field of a name without case, through opens over other
// column sets (short lists and long ones, names repeated), and nothing once closed.
TEST_F(QueryReopen, FieldByNameFindsTheFirstFieldOfTheNameInEachColumnSet) {
    std::string wide = "SELECT ";
    for (int i = 0; i < 24; ++i) wide += (i ? ", " : "") + std::to_string(i) + " C" + std::to_string(i);
    wide += " FROM DUAL";
    const struct {
        const char* sql;
        std::vector<std::pair<std::string, int>> found;  // name -> field index
        std::vector<std::string> absent;
    } sets[] = {
        {"SELECT CODIGO, NOME FROM MERIX.ITEM", {{"codigo", 0}, {"Nome", 1}}, {"GRUPO", "CODIGO2", ""}},
        {"SELECT GRUPO, NOME, CODIGO, CODIGO * 10 CODIGO, NOME N2, 'x' GRUPO FROM MERIX.ITEM",
         {{"CODIGO", 2}, {"grupo", 0}, {"NOME", 1}, {"n2", 4}},
         {"N", "NOME2", "CODIG"}},
        {"SELECT CODIGO, NOME FROM MERIX.ITEM", {{"CODIGO", 0}, {"NOME", 1}}, {"GRUPO", "N2"}},
        {wide.c_str(), {{"C0", 0}, {"c9", 9}, {"C10", 10}, {"c23", 23}}, {"C24", "C", "CODIGO"}},
        {"SELECT CODIGO, NOME, GRUPO, NOME, CODIGO + 1 CODIGO, GRUPO FROM MERIX.ITEM",
         {{"CODIGO", 0}, {"NOME", 1}, {"GRUPO", 2}},
         {"C0", "C23"}},
    };
    Query q;
    q.FetchChunk = 1;
    for (int pass = 0; pass < 2; ++pass)  // the second pass reopens each set after another
        for (const auto& s : sets) {
            SCOPED_TRACE(s.sql);
            setText(q, s.sql);
            for (int again = 0; again < 2; ++again) {  // and over the same columns as the last open
                q.Open();
                for (const auto& [name, index] : s.found) {
                    EXPECT_EQ(q.FieldByName(name).Index(), index) << name;
                    EXPECT_EQ(q.FindField(std::string_view(name)), &q.Fields(index)) << name;
                }
                for (const auto& name : s.absent) {
                    EXPECT_EQ(q.FindField(name), nullptr) << name;
                    EXPECT_THROW(q.FieldByName(name), DatasetError) << name;
                }
                for (int i = 0; i < q.FieldCount(); ++i) {
                    Field* f = q.FindField(q.Fields(i).FieldName().c_str());
                    ASSERT_NE(f, nullptr);
                    EXPECT_LE(f->Index(), i) << "a name's first field";
                    EXPECT_TRUE(sameIdentifier(f->FieldName(), q.Fields(i).FieldName()));
                }
                q.Close();
                EXPECT_EQ(q.FindField(s.found.front().first), nullptr) << "closed";
            }
        }
    EXPECT_EQ(q.FieldCount(), 0);
}

// Between a close and the next open a query has no fields, whatever it keeps for that open; fields
// defined while it was closed are those of the next open over the same statement, and a handler
// or property set on a field before the close is gone after it (each case opens twice first, so
// the list the close keeps is one a reopen would take as it is).
TEST_F(QueryReopen, AClosedQueryHasNoFieldsAndItsNextOpenTakesThoseDefinedMeanwhile) {
    const auto noFields = [](Query& q) {
        EXPECT_EQ(q.FieldCount(), 0);
        EXPECT_TRUE(q.fieldList().empty());
        EXPECT_TRUE(q.fieldNames().empty());
        EXPECT_EQ(q.FindField("CODIGO"), nullptr);
        EXPECT_THROW(q.Fields(0), DatasetError);
        EXPECT_THROW(q.FieldByName("NOME"), DatasetError);
    };
    const struct {
        const char* what;
        std::function<void(Query&)> whileClosed;
        std::vector<std::string> fields;
        std::string lastField;  // the last field's text on the first row
    } cases[] = {
        {"nothing", [](Query&) {}, {"CODIGO", "NOME"}, "NOME 1"},
        {"a calculated field",
         [](Query& q) {
             q.addField("DOBRO", FieldType::Integer, FieldKind::Calculated);
             q.OnCalcFields = [](Dataset& d) { d.FieldByName("DOBRO").AsInteger(d.FieldByName("CODIGO").AsInteger() * 2); };
         },
         {"CODIGO", "NOME", "DOBRO"},
         "2"},
        {"a data field", [](Query& q) { q.addField("NOME", FieldType::String); }, {"NOME"}, "NOME 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Query q;
        q.FetchChunk = 1;
        setText(q, "SELECT CODIGO, NOME FROM MERIX.ITEM ORDER BY CODIGO");
        for (int i = 0; i < 2; ++i) {
            q.Open();
            q.FieldByName("NOME").DisplayFormat = "x";
            q.FieldByName("NOME").OnGetText = [](Field&, std::string& t, bool) { t = "?"; };
            q.Close();
            noFields(q);
        }
        c.whileClosed(q);
        noFields(q);
        for (int i = 0; i < 2; ++i) {
            q.Open();
            EXPECT_EQ(q.fieldNames(), c.fields);
            for (int f = 0; f < q.FieldCount(); ++f) {
                EXPECT_EQ(q.Fields(f).Index(), f);
                EXPECT_EQ(q.FindField(c.fields[size_t(f)]), &q.Fields(f));
            }
            EXPECT_EQ(q.Fields(q.FieldCount() - 1).DisplayText(), c.lastField);
            EXPECT_TRUE(q.FieldByName("NOME").DisplayFormat.empty());
            EXPECT_EQ(q.FieldByName("NOME").DisplayText(), "NOME 1") << "no handler left";
            q.Close();
            noFields(q);
        }
    }
}

// Another session's commit between two opens of the same text, with the same value bound (the
// statement is neither bound nor prepared again): the next open sees it, a read in progress
// never does, on any of its rows.
TEST_F(QueryReopen, AnotherSessionsCommitShowsOnTheNextOpenNeverInsideARead) {
    auto other = openAnother();
    Query q;
    q.FetchChunk = 1;
    setText(q, "SELECT CODIGO, NOME FROM MERIX.ITEM WHERE GRUPO = :g ORDER BY CODIGO");
    auto names = [&] {
        std::string out;
        for (; !q.Eof(); q.Next()) out += q.FieldByName("NOME").AsString() + ";";
        return out;
    };
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        const std::string mark(size_t(round - 1), '*');
        q.ParamByName("g").AsString("A");
        q.Open();
        const std::string first = q.FieldByName("NOME").AsString();
        EXPECT_EQ(first, "NOME 1" + mark) << "the commit before this open";
        other->exec("UPDATE MERIX.ITEM SET NOME = NOME || '*'");  // committed: autocommit
        EXPECT_EQ(names(), "NOME 1" + mark + ";NOME 3" + mark + ";") << "as of the open";
        q.Close();
    }
    q.ParamByName("g").AsString("A");
    q.Open();
    EXPECT_EQ(names(), "NOME 1***;NOME 3***;");
    q.Close();
}

}  // namespace
}  // namespace db::test
