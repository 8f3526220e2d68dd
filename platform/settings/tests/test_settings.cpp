#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/settings/Settings.h"

TEST(Settings, FileThenEnvironment) {
    auto dir = std::filesystem::temp_directory_path() / ("erp_settings_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto ini = (dir / "erp.ini").string();
    std::ofstream(ini) << "[database]\nrole_password=from-file\n";
    ::unsetenv("ERP_SETTINGS");
    ::unsetenv("ERP_DATABASE_ROLE_PASSWORD");
    settings::useFile(ini);

    EXPECT_EQ(settings::value("database/role_password"), "from-file");
    EXPECT_EQ(settings::value("database/missing", "dflt"), "dflt");
    ::setenv("ERP_DATABASE_ROLE_PASSWORD", "from-env", 1);
    EXPECT_EQ(settings::value("database/role_password"), "from-env");
    ::unsetenv("ERP_DATABASE_ROLE_PASSWORD");

    settings::setValue("printer/queue", "matrix1");
    EXPECT_EQ(settings::value("printer/queue"), "matrix1");

    // The file is read once and again when it changes: an edit by hand is seen by the next read.
    std::ofstream(ini, std::ios::trunc) << "[database]\nrole_password=edited by hand\n";
    EXPECT_EQ(settings::value("database/role_password"), "edited by hand");
    EXPECT_EQ(settings::value("printer/queue", "none"), "none");
    std::filesystem::remove(ini);
    EXPECT_EQ(settings::value("database/role_password", "dflt"), "dflt");
    std::filesystem::remove_all(dir);
}

// A time-out or count is taken only as a whole number above zero; anything else a clerk or an
// administrator may have typed gives the default, never a zero wait or a wrapped number.
TEST(Settings, PositiveNumberOrTheDefault) {
    struct Case {
        const char* text;  // null: unset
        int expected;
    };
    const Case cases[] = {{nullptr, 700}, {"", 700},        {"2000", 2000},       {"0", 700},
                          {"-5", 700},    {"12s", 700},     {"abc", 700},         {"99999999999", 700},
                          {"1", 1},       {"2147483647", 2147483647}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(unset)");
        if (c.text) ::setenv("ERP_SEFAZ_TIMEOUT_MS", c.text, 1);
        else ::unsetenv("ERP_SEFAZ_TIMEOUT_MS");
        EXPECT_EQ(settings::positiveInt("sefaz/timeout_ms", 700), c.expected);
    }
    ::unsetenv("ERP_SEFAZ_TIMEOUT_MS");
}
