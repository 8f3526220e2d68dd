// The page file of an `erphost print` run to a file: refused destinations, and what takes the
// place of the output at the end of a run that printed, printed nothing or whose output failed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/erphost/Print.h"
#include "host/tests/HostPrintFixture.h"

namespace {

namespace fs = std::filesystem;

void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

struct EndCase {
    const char* what;
    const char* pages;   // what the run wrote to its part file
    bool outputFailed;
    bool printed;        // finishPrintFile's answer
    const char* output;  // FILE afterwards; nullptr: no FILE
    bool partKept;
};

class PrintFileEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(PrintFileEnd, OnlyAWholeRunTakesThePlaceOfTheOutput) {
    const EndCase& c = GetParam();
    const fs::path dir = hostprint::newTestFolder("erp_print_file_");
    const std::string file = (dir / "notas.txt").string();
    write(file, "pages of an earlier run");
    std::string part, error;
    ASSERT_TRUE(startPrintFile(file, part, error)) << error;
    write(part, c.pages);
    EXPECT_EQ(finishPrintFile(file, part, c.outputFailed, error), c.printed) << c.what;
    if (c.output) {
        EXPECT_EQ(hostprint::readFile(file), c.output) << c.what;
    } else {
        EXPECT_FALSE(fs::exists(file)) << c.what;
    }
    EXPECT_EQ(fs::exists(part), c.partKept) << c.what;
    if (c.outputFailed && c.partKept) {
        EXPECT_NE(error.find(part), std::string::npos) << error;
    }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, PrintFileEnd,
    ::testing::Values(EndCase{"printed", "nota 4711\n", false, true, "nota 4711\n", false},
                      EndCase{"nothing printed", "", false, false, nullptr, false},
                      EndCase{"output failed after a page", "nota 4711\n", true, true, nullptr, true},
                      EndCase{"output failed before any page", "", true, false, nullptr, false}));

TEST(PrintFileStart, RefusesWhatIsNoPlainFileAndPlantedNames) {
    const fs::path dir = hostprint::newTestFolder("erp_print_file_");
    std::string part, error;
    EXPECT_FALSE(startPrintFile(dir.string(), part, error));
    EXPECT_NE(error.find("it is a folder"), std::string::npos) << error;
    EXPECT_FALSE(startPrintFile("/dev/null", part, error));
    EXPECT_NE(error.find("not a plain file"), std::string::npos) << error;
    EXPECT_FALSE(startPrintFile((dir / "missing" / "a.txt").string(), part, error));

    // The next part file's name, planted beforehand as a link, is not written through.
    const std::string file = (dir / "b.txt").string();
    ASSERT_TRUE(startPrintFile(file, part, error)) << error;
    const std::string used = part;
    const std::string next = used.substr(0, used.rfind('-') + 1) + std::to_string(std::stoi(used.substr(used.rfind('-') + 1)) + 1);
    write(dir / "elsewhere", "not ours");
    fs::create_symlink(dir / "elsewhere", next);
    EXPECT_FALSE(startPrintFile(file, part, error));
    EXPECT_EQ(hostprint::readFile(dir / "elsewhere"), "not ours");
    fs::remove_all(dir);
}

}  // namespace
