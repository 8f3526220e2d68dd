#pragma once
// A fresh stand-in database per test, attached as "Data_Base" the way DBSync leaves it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <atomic>
#include <filesystem>
#include <memory>

#include "erpdb/Erpdb.h"
#include "framework/tests/ModalHelpers.h"
#include "framework/U_DataModule_Library.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Application::ensureQt();
        modal::vigiaJanelasModais();
        static std::atomic<int> n{0};
        // A folder left by an earlier process that had the same id is not ours to reuse.
        do {
            dir_ = std::filesystem::temp_directory_path() /
                   ("erp_fw_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
        } while (!std::filesystem::create_directories(dir_));
        path_ = (dir_ / "erp.db").string();
        conn = erpdb::createDatabase(path_, true, "pw_Test1");
        dm = std::make_unique<TDataModule_Library>();
        dm->Database1.attach(conn);
        DataModule_Library = dm.get();
        ui::Messages::script();
    }
    void TearDown() override {
        ui::Messages::unscript();
        DataModule_Library = nullptr;
        dm.reset();
        conn.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string path() const { return path_; }

    std::shared_ptr<db::Connection> conn;
    std::unique_ptr<TDataModule_Library> dm;

private:
    std::filesystem::path dir_;
    std::string path_;
};
