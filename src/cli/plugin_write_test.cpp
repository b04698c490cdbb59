#include "cli/plugin_write.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "temporary_directory.h"

namespace kravo {

namespace {

const std::string kText = "TARVOLIN:WEAPONPLUGIN\r\n" + std::string(700, 'x') + "\r\n";

// A fatal stop waits for a key when both standard streams are a terminal; the death tests must
// not, wherever the test binary runs.
void awayFromTheTerminal() {
  const int null = ::open("/dev/null", O_RDWR);
  ::dup2(null, STDIN_FILENO);
  ::dup2(null, STDOUT_FILENO);
}

using PluginWrite = InTemporaryDirectory;

TEST_F(PluginWrite, WritesTheFileWhole) {
  writePluginFile("RPSJL.QWX", kText);
  EXPECT_EQ(contents("RPSJL.QWX"), kText);
}

TEST_F(PluginWrite, ReplacesALongerFileAndKeepsItsPermissions) {
  createFile("RPSJL.QWX", std::string(5000, 'x'));
  ASSERT_EQ(::chmod("RPSJL.QWX", 0640), 0);
  writePluginFile("RPSJL.QWX", kText);
  EXPECT_EQ(contents("RPSJL.QWX"), kText);
  struct stat info {};
  ASSERT_EQ(::stat("RPSJL.QWX", &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640U);
}

TEST_F(PluginWrite, DirectoryInTheWayStopsWithAccessErrorAndStatusOne) {
  std::filesystem::create_directory("RPSJL.QWX");
  EXPECT_EXIT(
      {
        awayFromTheTerminal();
        writePluginFile("RPSJL.QWX", kText);
      },
      ::testing::ExitedWithCode(1), "kravo: cannot create RPSJL.QWX: Is a directory");
}

}  // namespace

}  // namespace kravo
