/*
 * Pins the report's exact bytes, blanks and line breaks included, first across the sites with one
 * failure, then across the failures' words.
 */
#include "output/fatal_report.h"

#include <gtest/gtest.h>

#include <string>

namespace kravo {

namespace {

TEST(FatalReport, EachFailingStepHasItsOwnAddress) {
  struct Row {
    FatalSite site;
    std::string address;
  };
  // 0094 checks that leading zeros are kept, 03D2 that hex letters are upper case.
  const Row rows[] = {
      {FatalSite::SeedNumber, "1A2F:0094"},
      {FatalSite::CreateFile, "1A2F:03D2"},
      {FatalSite::WriteFile, "1A2F:0412"},
      {FatalSite::CloseFile, "1A2F:0459"},
  };
  for (const Row& row : rows) {
    // EXPECT lets the loop go on after a mismatch, and the streamed address tells which row
    // failed.
    EXPECT_EQ(fatalReport(Failure::DiskFull, row.site),
              "\r\nDisk full in module KRAVO    at address " + row.address + "\r\n")
        << row.address;
  }
}

TEST(FatalReport, EveryFailureHasItsWords) {
  struct Row {
    Failure failure;
    std::string_view text;
  };
  // The rows are listed by hand, so a new Failure is checked only once it has a row here.
  const Row rows[] = {
      {Failure::None, ""},
      {Failure::Overflow, "Overflow"},
      {Failure::TypeMismatch, "Type mismatch"},
      {Failure::PathNotFound, "Path not found"},
      {Failure::PathFileAccessError, "Path/File access error"},
      {Failure::PermissionDenied, "Permission denied"},
      {Failure::TooManyFiles, "Too many files"},
      {Failure::DiskNotReady, "Disk not ready"},
      {Failure::DiskMediaError, "Disk-media error"},
      {Failure::DeviceFault, "Device fault"},
      {Failure::DiskFull, "Disk full"},
      {Failure::DeviceIoError, "Device I/O error"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(failureText(row.failure), row.text);
  }
  // The loop compares the words alone; this puts them through the whole report.
  EXPECT_EQ(fatalReport(Failure::Overflow, FatalSite::SeedNumber),
            "\r\nOverflow in module KRAVO    at address 1A2F:0094\r\n");
}

}  // namespace

}  // namespace kravo
