/*
 * Runs writePluginFile against a real directory and checks both what it returns and what is left
 * on disk. The cases cover a new file, a replaced one, targets that are refused and a write that
 * fails halfway. Each test sets up the earlier state in the current directory, makes its calls,
 * then compares contents and the directory listing, so a leftover temporary file fails the test
 * even when the contents are right.
 */
#include "cli/plugin_write.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "temporary_directory.h"

namespace kravo {

namespace {

// 23 + 700 + 2 = 725 bytes, more than one kFileBufferSize block of 512, so a store takes two
// writes: 512 bytes, then the remaining 213.
const std::string kText = "TARVOLIN:WEAPONPLUGIN\r\n" + std::string(700, 'x') + "\r\n";

using PluginWrite = InTemporaryDirectory;

// Only the names a person would see: a temporary file left behind would show here.
std::vector<std::string> namesHere() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    names.push_back(entry.path().filename().string());
  }
  // The directory iterator promises no order, so the names are sorted to compare with a fixed
  // list.
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(PluginWrite, WritesTheFileWhole) {
  EXPECT_FALSE(writePluginFile("RPSJL.QWX", kText).failure);
  EXPECT_EQ(contents("RPSJL.QWX"), kText);
  EXPECT_EQ(namesHere(), std::vector<std::string>{"RPSJL.QWX"});
}

TEST_F(PluginWrite, ReplacesALongerFileAndKeepsItsPermissions) {
  // Longer than the 725 new bytes, so a store that overwrote without truncating would leave a tail
  // of x.
  createFile("RPSJL.QWX", std::string(5000, 'x'));
  ASSERT_EQ(::chmod("RPSJL.QWX", 0640), 0);
  EXPECT_FALSE(writePluginFile("RPSJL.QWX", kText).failure);
  EXPECT_EQ(contents("RPSJL.QWX"), kText);
  struct stat info {};
  ASSERT_EQ(::stat("RPSJL.QWX", &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640U);
  EXPECT_EQ(namesHere(), std::vector<std::string>{"RPSJL.QWX"});
}

// The other names of a hard link keep the earlier file: only this name is given the new one.
TEST_F(PluginWrite, HardLinksOtherNameKeepsTheEarlierFile) {
  createFile("RPSJL.QWX", "old");
  ASSERT_EQ(::link("RPSJL.QWX", "other name"), 0);
  EXPECT_FALSE(writePluginFile("RPSJL.QWX", kText).failure);
  EXPECT_EQ(contents("RPSJL.QWX"), kText);
  EXPECT_EQ(contents("other name"), "old");
}

TEST_F(PluginWrite, RefusalsComeBackWithTheirSiteAndAPlayersReason) {
  struct Row {
    const char* name;
    const char* failure;
    const char* detail;
  };
  std::filesystem::create_directory("A.QWX");
  createFile("B.QWX", "keep me");
  ASSERT_EQ(::chmod("B.QWX", 0444), 0);
  // The link points at the read-only B.QWX, yet the row expects the link's own reason, not its
  // target's.
  ASSERT_EQ(::symlink("B.QWX", "C.QWX"), 0);
  const Row rows[] = {
      {"A.QWX", "Path/File access error",
       "cannot create A.QWX: a folder of that name is in the way"},
      {"B.QWX", "Path/File access error", "cannot create B.QWX: the file is read-only"},
      {"C.QWX", "Path/File access error",
       "cannot create C.QWX: it is a symbolic link, which is never written through"},
  };
  for (const Row& row : rows) {
    const auto failed = writePluginFile(row.name, kText).failure;
    ASSERT_TRUE(failed) << row.name;
    EXPECT_EQ(failureText(failed->failure), row.failure) << row.name;
    EXPECT_EQ(failed->site, FatalSite::CreateFile) << row.name;
    EXPECT_EQ(failed->detail, row.detail) << row.name;
    EXPECT_TRUE(failed->detailOnTerminal) << row.name;
  }
  EXPECT_EQ(contents("B.QWX"), "keep me");
  // The outer parentheses keep the macro from splitting its arguments at the commas in the braces.
  EXPECT_EQ(namesHere(), (std::vector<std::string>{"A.QWX", "B.QWX", "C.QWX"}));
}

// A failed write leaves the earlier file as it was and no part of the new one.
TEST_F(PluginWrite, AFullDiskKeepsTheEarlierFileWhole) {
  createFile("RPSJL.QWX", "the earlier weapon");
  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  // By default SIGXFSZ ends the process; ignored, the write past the limit fails with an error
  // instead.
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  // Between 512 and 725: the first block fits and the second crosses the limit. Only the soft
  // limit drops, so it can be raised again without privileges.
  small.rlim_cur = 600;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and checked only after the limit and the handler are back, since a failing
  // ASSERT returns at once and would leave both changed for later tests.
  const auto failed = writePluginFile("RPSJL.QWX", kText).failure;
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previous);
  ASSERT_TRUE(failed);
  EXPECT_EQ(failureText(failed->failure), "Disk full");
  EXPECT_EQ(failed->site, FatalSite::CloseFile);  // the first block fitted, the rest did not
  EXPECT_EQ(contents("RPSJL.QWX"), "the earlier weapon");
  EXPECT_EQ(namesHere(), std::vector<std::string>{"RPSJL.QWX"});
}

}  // namespace

}  // namespace kravo
