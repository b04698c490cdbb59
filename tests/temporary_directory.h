// Test fixture: a fresh directory that each test works in and that is removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kravo {

// The working directory belongs to the whole process, so tests using this fixture cannot run in
// parallel threads of one process.
class InTemporaryDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    char pattern[] = "/tmp/kravo-test-XXXXXX";
    // mkdtemp overwrites the X characters in place, which is why the pattern is a writable array.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    directory_ = pattern;
    std::filesystem::current_path(directory_);
  }
  void TearDown() override {
    // Leaves the directory before it is deleted.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(directory_);
  }
  static std::string contents(const std::string& name) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void createFile(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path directory_;
};

}  // namespace kravo
