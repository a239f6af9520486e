/*
 * Gives file tests a folder of their own, with helpers to write a file into it, read one back and
 * list what is there.
 */
#pragma once
// A fresh folder under the system temp folder for each test, removed after it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace text_test {

class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Test name and process id together keep tests that run at the same time in separate
        // folders.
        dir_ = std::filesystem::temp_directory_path() /
               (std::string("solwick_text_") + info->test_suite_name() + "_" + info->name() + "_" +
                std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left after a crash.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // on return. A subfolder in the name must exist already.
    std::filesystem::path Put(const std::string& name, const std::string& bytes) const {
        auto p = dir_ / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    // A file that cannot be opened reads as an empty string.
    static std::string Slurp(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Names in the folder, sorted.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_))
            names.push_back(e.path().filename().string());
        // directory_iterator promises no order; hidden names are listed too.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path dir_;
};

}  // namespace text_test
