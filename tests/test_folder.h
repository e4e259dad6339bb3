#pragma once

// A folder of a test's own under the working folder, named after the test,
// made empty before it runs and removed after, with the files it writes.

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace rudder::testdata {

class TestFolder : public ::testing::Test {
protected:
    explicit TestFolder(std::string prefix) : prefix_(std::move(prefix)) {}

    void SetUp() override {
        dir_ = std::filesystem::current_path()
               / (prefix_
                  + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The file of that name written with these bytes; its path.
    std::string file(const std::string& name, const std::string& content) const {
        const std::filesystem::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;

private:
    std::string prefix_;
};

} // namespace rudder::testdata
