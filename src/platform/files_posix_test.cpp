/*
 * Checks the errno table by direct calls, then runs open, write and close on real files and
 * devices. An empty result means success, and ASSERT guards the steps that later ones depend on.
 * The error constants and /dev/full tie these tests to Linux.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/files.h"
#include "temporary_directory.h"

namespace {

TEST(FileErrorMessage, SortsHostCodesIntoTheReportedConditions) {
  struct Row {
    int error;
    FileStep step;
    const char* message;
  };
  // ENOSPC and EIO appear at several steps because their message depends on the step; EOVERFLOW
  // has no case of its own and reaches the default.
  const Row rows[] = {
      {ENOENT, FileStep::Create, "Path not found"},
      {ENOTDIR, FileStep::Create, "Path not found"},
      {EISDIR, FileStep::Create, "Path/File access error"},
      {EACCES, FileStep::Create, "Path/File access error"},
      {EPERM, FileStep::Create, "Path/File access error"},
      {EROFS, FileStep::Create, "Permission denied"},
      {ETXTBSY, FileStep::Create, "Permission denied"},
      {EAGAIN, FileStep::Write, "Permission denied"},
      {EMFILE, FileStep::Create, "Too many files"},
      {ENFILE, FileStep::Create, "Too many files"},
      {ENOSPC, FileStep::Create, "Too many files"},  // no room for a new directory entry
      {ENOSPC, FileStep::Write, "Disk full"},
      {ENOSPC, FileStep::Close, "Disk full"},
      {EDQUOT, FileStep::Write, "Disk full"},
      {EFBIG, FileStep::Write, "Disk full"},
      {ENXIO, FileStep::Create, "Disk not ready"},
      {ENOMEDIUM, FileStep::Create, "Disk not ready"},
      {EMEDIUMTYPE, FileStep::Create, "Disk-media error"},
      {EIO, FileStep::Write, "Device fault"},
      {EIO, FileStep::Close, "Device fault"},
      {EIO, FileStep::Create, "Device I/O error"},
      {EOVERFLOW, FileStep::Create, "Device I/O error"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(fileErrorMessage(row.error, row.step), row.message)
        << "errno " << row.error << " at step " << static_cast<int>(row.step);
  }
}

using OutputFileSteps = InTemporaryDirectory;

TEST_F(OutputFileSteps, OpeningDoesNotEmptyAnExistingFileButTheFirstWriteDoes) {
  // Longer than what is written later: without the emptying, "new" would leave "new content that
  // is longer".
  createFile("A.QWX", "old content that is longer");
  OutputFile file;
  ASSERT_EQ(openOutputFile("A.QWX", file), "");
  EXPECT_EQ(contents("A.QWX"), "old content that is longer");
  ASSERT_EQ(writeOutputFile(file, "new"), "");
  // Readable before the close because write goes straight to the system, with no buffer in the
  // program. The next write continues at offset 3, giving "newer".
  EXPECT_EQ(contents("A.QWX"), "new");
  ASSERT_EQ(writeOutputFile(file, "er"), "");
  ASSERT_EQ(closeOutputFile(file), "");
  EXPECT_EQ(contents("A.QWX"), "newer");
}

TEST_F(OutputFileSteps, OpeningAndClosingWithNothingWrittenLeavesItEmpty) {
  createFile("A.QWX", "old");
  OutputFile file;
  ASSERT_EQ(openOutputFile("A.QWX", file), "");
  // No write has cleared emptyPending, so the close itself empties the file.
  ASSERT_EQ(closeOutputFile(file), "");
  EXPECT_EQ(contents("A.QWX"), "");
}

TEST_F(OutputFileSteps, CreatesMissingFileWithOrdinaryPermissions) {
  // Fixes the mask so that the result does not depend on who runs the test: 0666 without 022 is
  // 0644. The mask belongs to the whole process, hence the restore.
  const mode_t previous = ::umask(022);
  OutputFile file;
  ASSERT_EQ(openOutputFile("B.QWX", file), "");
  ASSERT_EQ(closeOutputFile(file), "");
  ::umask(previous);
  struct stat info {};
  ASSERT_EQ(::stat("B.QWX", &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0644U);
}

TEST_F(OutputFileSteps, DirectoryInTheWayIsAnAccessError) {
  ASSERT_EQ(::mkdir("C.QWX", 0755), 0);
  OutputFile file;
  // Opening a directory for writing fails with EISDIR.
  EXPECT_EQ(openOutputFile("C.QWX", file), "Path/File access error");
}

TEST_F(OutputFileSteps, FullDeviceFailsTheWrite) {
  OutputFile file;
  // This device opens normally but fails writes with ENOSPC. It is not a regular file, so no
  // truncation is tried and the error comes from write itself.
  ASSERT_EQ(openOutputFile("/dev/full", file), "");
  EXPECT_EQ(writeOutputFile(file, "x"), "Disk full");
  // Closes through the remembered descriptor, as a fatal stop would, without the OutputFile.
  closeOpenFiles();
}

}  // namespace
