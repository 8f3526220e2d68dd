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
