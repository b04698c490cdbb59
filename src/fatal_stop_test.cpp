/*
 * The report is compared as exact text, and fatalStop, which never returns, is run in a child
 * process.
 */
#include "fatal_stop.h"

#include <gtest/gtest.h>

namespace {

TEST(FatalReport, NamesMessageModuleAndAddress) {
  // The four blanks are three of padding and the one before "at".
  EXPECT_EQ(fatalReport("Path not found", FatalSite::CreateFile),
            "\r\nPath not found in module KRAVO    at address 1A2F:03D2\r\n");
  EXPECT_EQ(fatalReport("Overflow", FatalSite::SeedNumber),
            "\r\nOverflow in module KRAVO    at address 1A2F:0094\r\n");
}

TEST(FatalReport, EachFailingStepHasItsOwnAddress) {
  const std::string a = fatalReport("", FatalSite::SeedNumber);
  const std::string b = fatalReport("", FatalSite::CreateFile);
  const std::string c = fatalReport("", FatalSite::WriteFile);
  const std::string d = fatalReport("", FatalSite::CloseFile);
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_NE(c, d);
  EXPECT_NE(a, d);
}

TEST(FatalStop, ExitsWithFailureStatus) {
  // The pattern is matched against the child's standard error, where the detail goes when standard
  // output is not a terminal.
  EXPECT_EXIT(fatalStop("Disk full", FatalSite::WriteFile, "cannot write A.QWX: No space left"),
              ::testing::ExitedWithCode(1), "kravo: cannot write A.QWX: No space left");
}

}  // namespace
