// Splitting scripts into statements and blocks as the shell and the set-up read them.
#include <gtest/gtest.h>

#include "platform/db/Script.h"

namespace {

// Runs each script through splitScript and compares the whole list of pieces, so a wrong order, an
// extra empty piece or a changed line break fails. A plain statement ends at a ";" that closes a
// line, or at a "/" alone on its line, and loses that mark. A block ends only at the "/" and keeps
// the ";" after its END. The last test drives ScriptSplitter directly, one line at a time, to
// watch the state it holds between lines.
struct SplitCase {
    const char* name;
    const char* script;
    // In script order and without the ending mark; an empty list means the script holds nothing to
    // run.
    std::vector<std::string> expected;
};

class SplitScript : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitScript, Statements) {
    EXPECT_EQ(db::splitScript(GetParam().script), GetParam().expected);
}

// The lambda turns each case's name into the test's name, so names must be unique and use only
// letters, digits and underscores. In block_until_slash the semicolons after the UPDATE, COMMIT
// and END all stay in the first piece; the "/" closes it and is dropped, and the select after it
// is split by the plain rule again. In declare_block the "/" has blanks on both sides and still
// counts. In semicolon_in_string_at_eol the first ";" closes a line but lies inside an open quote,
// so the statement runs on to the next line.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitScript,
    ::testing::Values(
        SplitCase{"one_per_line", "select 1 from dual;\nselect 2 from dual;\n",
                  {"select 1 from dual", "select 2 from dual"}},
        SplitCase{"multi_line", "select 1\n  from dual\n where 1 = 1;\n",
                  {"select 1\n  from dual\n where 1 = 1"}},
        // A ";" that is not at the end of the line does not end the statement.
        SplitCase{"semicolon_mid_line", "select 'a;b' x, 1 ; y from dual;\n",
                  {"select 'a;b' x, 1 ; y from dual"}},
        SplitCase{"semicolon_in_string_at_eol", "insert into t values ('a;\nb');\n",
                  {"insert into t values ('a;\nb')"}},
        SplitCase{"semicolon_in_comment", "select 1 -- not the end;\nfrom dual;\n",
                  {"select 1 -- not the end;\nfrom dual"}},
        SplitCase{"comment_after_end", "select 1 from dual; -- done; really\n", {"select 1 from dual"}},
        // Comments between statements are dropped; inside a statement they stay.
        SplitCase{"block_comment_between", "/* a; b\n c */\nselect 1 from dual;\n", {"select 1 from dual"}},
        SplitCase{"block_comment_inside", "select /*PRG#4358*/ 1\n/* x; y\n*/ from dual;\n",
                  {"select /*PRG#4358*/ 1\n/* x; y\n*/ from dual"}},
        // A ";" ending a line ends the statement also inside an unclosed comment (the engine
        // refuses the comment), and the lines after it are statements of their own.
        SplitCase{"unclosed_comment_ends_at_line_end_semicolon",
                  "DELETE FROM MERIX.MENSAGEM_ERRO /* WHERE ID_MENSAGEM_ERRO = 999;\nselect 1 from dual;\n",
                  {"DELETE FROM MERIX.MENSAGEM_ERRO /* WHERE ID_MENSAGEM_ERRO = 999", "select 1 from dual"}},
        SplitCase{"unclosed_comment_over_lines", "select 1 /* x\nfrom dual;\nselect 2 from dual;\n",
                  {"select 1 /* x\nfrom dual", "select 2 from dual"}},
        SplitCase{"unclosed_comment_alone", "/* note;\nselect 1 from dual;\n", {"/* note", "select 1 from dual"}},
        SplitCase{"unclosed_comment_in_block_ends_at_slash", "BEGIN\n  NULL; /* x;\nEND;\n/\nselect 1 from dual;\n",
                  {"BEGIN\n  NULL; /* x;\nEND;", "select 1 from dual"}},
        SplitCase{"unclosed_comment_at_end_of_input", "select 1 from dual /* x\n", {"select 1 from dual /* x"}},
        SplitCase{"unclosed_comment_alone_at_end_of_input", "/* x\n", {"/* x"}},
        SplitCase{"blank_and_comment_lines_dropped", "\n-- heading\n\nselect 1 from dual;\n\n", {"select 1 from dual"}},
        SplitCase{"block_until_slash",
                  "BEGIN\n  UPDATE t SET a = 1;\n  COMMIT;\nEND;\n/\nselect 1 from dual;\n",
                  {"BEGIN\n  UPDATE t SET a = 1;\n  COMMIT;\nEND;", "select 1 from dual"}},
        SplitCase{"declare_block", "declare\n  n number;\nbegin\n  n := 1;\nend;\n  /  \n",
                  {"declare\n  n number;\nbegin\n  n := 1;\nend;"}},
        SplitCase{"block_after_comment", "-- set the company\nBEGIN MERIX.PKG_MERIX.SET_EMPRESA(1); END;\n/\n",
                  {"BEGIN MERIX.PKG_MERIX.SET_EMPRESA(1); END;"}},
        SplitCase{"slash_ends_statement_without_semicolon", "select 1 from dual\n/\n", {"select 1 from dual"}},
        SplitCase{"lone_slash_ignored", "/\nselect 1 from dual;\n", {"select 1 from dual"}},
        SplitCase{"crlf_lines", "select 1 from dual;\r\nselect 2 from dual;\r\n",
                  {"select 1 from dual", "select 2 from dual"}},
        // Left-overs at the end of input are still returned, so the engine can report them.
        SplitCase{"unterminated_statement", "select 1 from dual", {"select 1 from dual"}},
        SplitCase{"unterminated_block", "BEGIN\n  NULL;\nEND;\n", {"BEGIN\n  NULL;\nEND;"}},
        SplitCase{"stored_code_is_a_block", "CREATE OR REPLACE PROCEDURE p IS\nBEGIN\n NULL;\nEND;\n/\n",
                  {"CREATE OR REPLACE PROCEDURE p IS\nBEGIN\n NULL;\nEND;"}},
        SplitCase{"quoted_identifier", "select 1 \"a;\" from dual;\n", {"select 1 \"a;\" from dual"}},
        SplitCase{"empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// One splitter takes two statements in turn, so this also checks that completing the first clears
// its state. Lines are passed without their line breaks, and the splitter puts "\n" between them
// when it hands back the text.
TEST(ScriptSplitter, ReportsPendingStatementLineByLine) {
    db::ScriptSplitter sp;
    EXPECT_FALSE(sp.addLine("select 1"));
    EXPECT_TRUE(sp.pending());
    EXPECT_FALSE(sp.inBlock());
    auto done = sp.addLine("from dual;");
    // Must stop the test on failure, because the next check dereferences the result.
    ASSERT_TRUE(done);
    EXPECT_EQ(*done, "select 1\nfrom dual");
    EXPECT_FALSE(sp.pending());

    EXPECT_FALSE(sp.addLine("begin"));
    // The first word alone decides this, before any ";" has been seen.
    EXPECT_TRUE(sp.inBlock());
    // The same ending would complete a plain statement; inside a block it is just another line,
    // and so is "end;" below.
    EXPECT_FALSE(sp.addLine("  null;"));
    EXPECT_FALSE(sp.addLine("end;"));
    ASSERT_TRUE(sp.addLine("/"));
    // The "/" has already handed over the block, so nothing is left to return. Text still waiting
    // at this point would come back here, as the unterminated cases above expect from splitScript.
    EXPECT_FALSE(sp.finish());
}

}  // namespace
