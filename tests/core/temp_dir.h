// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh directory per test, removed afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// Gives a test its own directory under the system's temporary one. The constructor creates it, the
// destructor deletes it with all its contents, and the members between them join names to its path
// and carry raw bytes in and out.
class TempDir {
public:
    TempDir()
    {
        // Null while no test is running; the name part is then "x".
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("trainer-" + std::string(info ? info->name() : "x") + "-" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    void writeBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const
    {
        // Binary mode stops Windows from writing byte 0x0A as 0x0D 0x0A.
        std::ofstream out(path_ / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<std::uint8_t> readBytes(const std::string& name) const
    {
        std::ifstream in(path_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path path_;
};
