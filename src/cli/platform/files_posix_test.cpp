/*
 * Checks the POSIX side of file handling against real files, links, pipes and devices. The output
 * tests drive one `OutputFile` through open, write and close, or leave that path by a discard, a
 * signal or the object's destruction, then look at what the name holds and often at what else is
 * in the folder. The reading tests call `readSmallFile` on paths of many kinds. Both suites take
 * their relative paths in a temporary directory set up by a shared fixture. Umask, signal handlers
 * and the signal mask belong to the whole process, so tests that change them put them back.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/platform/file_reads.h"
#include "cli/platform/files.h"
#include "output/fatal_report.h"
#include "temporary_directory.h"

namespace kravo {

namespace {

// The step matters as much as the code: ENOSPC while creating gives "Too many files" but while
// writing or closing "Disk full", and EIO moves from "Device I/O error" to "Device fault" in the
// same way. A change to one pair must leave its partner as it is.
TEST(FileErrorMessage, SortsHostCodesIntoTheReportedConditions) {
  struct Row {
    int error;
    FileStep step;
    const char* message;
  };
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
    // The row's code and step are streamed because a mismatch in the loop would otherwise show
    // only two messages, which several rows share.
    EXPECT_EQ(failureText(failureOfHostError(row.error, row.step)), row.message)
        << "errno " << row.error << " at step " << static_cast<int>(row.step);
  }
}

// The message of a failed step, or "" for a step that worked.
std::string messageOf(const std::optional<FileFailure>& failed) {
  // Turning success into "" lets a check compare with "" and print the actual message when a step
  // fails, where a bare true or false would hide it.
  return failed ? std::string(failureText(failed->failure)) : "";
}

using OutputFileSteps = InTemporaryDirectory;

// Until it is closed the name holds the earlier file whole; then the new one whole.
TEST_F(OutputFileSteps, TheNameKeepsTheEarlierFileUntilTheNewOneIsComplete) {
  // Longer than its replacement on purpose: writing the 5 bytes of "newer" over these 26 without
  // cutting the file would leave a tail, and the last check would see it.
  createFile("A.QWX", "old content that is longer");
  OutputFile file;
  ASSERT_EQ(messageOf(openOutputFile("A.QWX", file)), "");
  ASSERT_EQ(messageOf(writeOutputFile(file, "new")), "");
  // A second write must continue after the first, so that "new" and "er" end as "newer".
  ASSERT_EQ(messageOf(writeOutputFile(file, "er")), "");
  EXPECT_EQ(contents("A.QWX"), "old content that is longer");
  ASSERT_EQ(messageOf(closeOutputFile(file)), "");
  EXPECT_EQ(contents("A.QWX"), "newer");
}

TEST_F(OutputFileSteps, DiscardingLeavesTheNameAsItWasAndNothingElse) {
  createFile("A.QWX", "old");
  OutputFile file;
  ASSERT_EQ(messageOf(openOutputFile("A.QWX", file)), "");
  ASSERT_EQ(messageOf(writeOutputFile(file, "new")), "");
  discardOutputFile(file);
  EXPECT_EQ(contents("A.QWX"), "old");
  // The second round covers a name with no earlier file, where leaving things as they were means
  // that no B.QWX appears.
  OutputFile missing;
  ASSERT_EQ(messageOf(openOutputFile("B.QWX", missing)), "");
  ASSERT_EQ(messageOf(writeOutputFile(missing, "new")), "");
  closeOpenFiles();  // the last resort does the same
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    names.push_back(entry.path().filename().string());
  }
  // The iterator skips only "." and "..", so a temporary file left behind under a hidden name
  // would also fail this.
  EXPECT_EQ(names, std::vector<std::string>{"A.QWX"});
}

// The signals that end a program are held back while the file is made, and one that came
// meanwhile keeps the name from changing.
TEST_F(OutputFileSteps, ASignalWhileTheFileIsMadeLeavesTheNameAsItWas) {
  createFile("A.QWX", "old");
  // The empty handler keeps the signal from ending the test process, which is what SIGUSR1 does by
  // default.
  const auto previous = std::signal(SIGUSR1, [](int) {});
  OutputFile file;
  ASSERT_EQ(messageOf(openOutputFile("A.QWX", file)), "");
  ASSERT_EQ(::raise(SIGUSR1), 0);
  ASSERT_EQ(messageOf(writeOutputFile(file, "new")), "");
  // Kept in a variable and checked later, because a failing ASSERT returns at once and would skip
  // putting the old handler back.
  const auto failed = closeOutputFile(file);
  std::signal(SIGUSR1, previous);
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->reason, "the run was stopped by a signal");
  EXPECT_EQ(contents("A.QWX"), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                          std::filesystem::directory_iterator()),
            1);
}

// A parent may hand down a signal blocked and waiting; it was never meant for this run.
TEST_F(OutputFileSteps, ASignalBlockedBeforeTheHoldStopsNothing) {
  createFile("A.QWX", "old");
  const auto previous = std::signal(SIGUSR1, [](int) {});
  sigset_t usr1;
  sigemptyset(&usr1);
  sigaddset(&usr1, SIGUSR1);
  ASSERT_EQ(::sigprocmask(SIG_BLOCK, &usr1, nullptr), 0);
  // Raised while blocked, the signal stays pending through open, write and close. Closing
  // therefore has to tell a signal that was already waiting from one that arrived after the open.
  ASSERT_EQ(::raise(SIGUSR1), 0);
  OutputFile file;
  ASSERT_EQ(messageOf(openOutputFile("A.QWX", file)), "");
  ASSERT_EQ(messageOf(writeOutputFile(file, "new")), "");
  const auto failed = closeOutputFile(file);
  ::sigprocmask(SIG_UNBLOCK, &usr1, nullptr);  // the handler takes it now
  // Must follow the unblocking: with the default action back in place first, the pending signal
  // would end the process on delivery.
  std::signal(SIGUSR1, previous);
  EXPECT_EQ(messageOf(failed), "");
  EXPECT_EQ(contents("A.QWX"), "new");
}

// The file's owner removes what it made when it goes before closing, as when an exception
// leaves the function that writes it.
TEST_F(OutputFileSteps, AFileThatGoesUnclosedLeavesTheNameAsItWasAndNothingElse) {
  createFile("A.QWX", "old");
  {
    OutputFile replacing;
    ASSERT_EQ(messageOf(openOutputFile("A.QWX", replacing)), "");
    ASSERT_EQ(messageOf(writeOutputFile(replacing, "new")), "");
    // Both objects are unclosed at the same time and are destroyed in reverse order, so each must
    // clean up from its own state, whichever was opened last.
    OutputFile creating;
    ASSERT_EQ(messageOf(openOutputFile("B.QWX", creating)), "");
    ASSERT_EQ(messageOf(writeOutputFile(creating, "new")), "");
  }
  EXPECT_EQ(contents("A.QWX"), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                          std::filesystem::directory_iterator()),
            1);
}

// In place, the earlier file goes only as the first bytes reach it; with none it ends empty.
TEST_F(OutputFileSteps, InPlaceTheEarlierFileIsEmptiedAtTheFirstWrite) {
  createFile("A.QWX", "the earlier weapon");
  createFile("B.QWX", "the earlier weapon");
  OutputFile file;
  ASSERT_EQ(messageOf(openOutputFile("A.QWX", file, StoreWay::InPlace)), "");
  // Already set after opening, although the content is still untouched at that point.
  EXPECT_TRUE(file.earlierAtRisk);
  EXPECT_EQ(contents("A.QWX"), "the earlier weapon");
  ASSERT_EQ(messageOf(writeOutputFile(file, "new")), "");
  // Read before the close, so the bytes must reach the file during the write itself, and the
  // longer earlier text must be gone by then.
  EXPECT_EQ(contents("A.QWX"), "new");
  ASSERT_EQ(messageOf(closeOutputFile(file)), "");
  EXPECT_EQ(contents("A.QWX"), "new");
  // The same object is used again after its close, this time with no write: the close alone has to
  // empty the file.
  ASSERT_EQ(messageOf(openOutputFile("B.QWX", file, StoreWay::InPlace)), "");
  ASSERT_EQ(messageOf(closeOutputFile(file)), "");
  EXPECT_EQ(contents("B.QWX"), "");
}

TEST_F(OutputFileSteps, CreatesMissingFileWithOrdinaryPermissions) {
  // Fixes the outcome whatever umask the tests run under: 0666 without the bits of 022 is 0644. A
  // new file left with a private mode such as 0600 would fail.
  const mode_t previous = ::umask(022);
  OutputFile file;
  ASSERT_EQ(messageOf(openOutputFile("B.QWX", file)), "");
  ASSERT_EQ(messageOf(closeOutputFile(file)), "");
  ::umask(previous);
  struct stat info {};
  ASSERT_EQ(::stat("B.QWX", &info), 0);
  // The mask drops the file type bits and keeps the permissions with the set-user, set-group and
  // sticky bits, so a stray one of those fails too.
  EXPECT_EQ(info.st_mode & 07777, 0644U);
}

TEST_F(OutputFileSteps, DirectoryInTheWayIsAnAccessErrorSaidPlainly) {
  ASSERT_EQ(::mkdir("C.QWX", 0755), 0);
  OutputFile file;
  const auto failed = openOutputFile("C.QWX", file);
  ASSERT_TRUE(failed);
  EXPECT_EQ(failureText(failed->failure), "Path/File access error");
  EXPECT_EQ(failed->reason, "a folder of that name is in the way");
}

// Root may write any file, so the program's own check is what keeps a read-only file intact
// there; for anyone else the kernel refuses first. Either way the message is the same.
TEST_F(OutputFileSteps, ReadOnlyFileIsRefusedAndKeepsItsContent) {
  createFile("D.QWX", "keep me");
  ASSERT_EQ(::chmod("D.QWX", 0444), 0);
  OutputFile file;
  EXPECT_EQ(messageOf(openOutputFile("D.QWX", file)), "Path/File access error");
  EXPECT_EQ(contents("D.QWX"), "keep me");
}

// Whatever the link points to, even nothing at all, stays as it was, and so does the link.
TEST_F(OutputFileSteps, SymbolicLinkIsRefusedAndNeitherItNorItsTargetChanges) {
  createFile("target", "keep me");
  ASSERT_EQ(::symlink("target", "G.QWX"), 0);
  ASSERT_EQ(::symlink("nowhere", "H.QWX"), 0);
  for (const char* name : {"G.QWX", "H.QWX"}) {
    OutputFile file;
    const auto failed = openOutputFile(name, file);
    ASSERT_TRUE(failed) << name;
    EXPECT_EQ(failureText(failed->failure), "Path/File access error") << name;
    EXPECT_EQ(failed->reason, "it is a symbolic link, which is never written through") << name;
  }
  EXPECT_EQ(contents("target"), "keep me");
  // Replacing the name by a rename would leave the target intact yet turn the link into an
  // ordinary file; reading the link rules that out.
  EXPECT_EQ(std::filesystem::read_symlink("G.QWX"), "target");
  // An ordinary creating open follows a dangling link and makes its target, so "nowhere" must
  // still be absent.
  EXPECT_FALSE(std::filesystem::exists("nowhere"));
}

TEST_F(OutputFileSteps, NamedPipeWithoutAReaderFailsAtOnce) {
  ASSERT_EQ(::mkfifo("E.QWX", 0644), 0);
  OutputFile file;
  // A blocking open for writing would wait here for a reader that never comes. Opened without
  // blocking, the pipe gives ENXIO, which the table above maps to this message.
  const auto failed = openOutputFile("E.QWX", file);
  ASSERT_TRUE(failed);
  EXPECT_EQ(failureText(failed->failure), "Disk not ready");
}

TEST_F(OutputFileSteps, NamedPipeWithAReaderTakesTheBytes) {
  ASSERT_EQ(::mkfifo("F.QWX", 0644), 0);
  // Opened first and without blocking, since the one thread plays both ends: a blocking open would
  // wait for a writer.
  const int reader = ::open("F.QWX", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  OutputFile file;
  ASSERT_EQ(messageOf(openOutputFile("F.QWX", file)), "");
  ASSERT_EQ(messageOf(writeOutputFile(file, "plugin")), "");
  ASSERT_EQ(messageOf(closeOutputFile(file)), "");
  char got[16] = {};
  // Six bytes are the whole of "plugin"; the zeroed rest of the array ends the string for the next
  // check.
  EXPECT_EQ(::read(reader, got, sizeof got), 6);
  EXPECT_EQ(std::string(got), "plugin");
  ::close(reader);
}

TEST_F(OutputFileSteps, FullDeviceFailsTheWrite) {
  OutputFile file;
  // Linux's /dev/full opens normally and answers each write with ENOSPC, so the failure comes at
  // the write step and reads "Disk full".
  ASSERT_EQ(messageOf(openOutputFile("/dev/full", file)), "");
  const auto failed = writeOutputFile(file, "x");
  ASSERT_TRUE(failed);
  EXPECT_EQ(failureText(failed->failure), "Disk full");
  EXPECT_EQ(failed->reason, "the disk is full");
  closeOpenFiles();
}

using SmallFileReading = InTemporaryDirectory;

TEST_F(SmallFileReading, ReadsAFileUpToOneByteBeyondTheLimit) {
  createFile("small", "abc");
  createFile("large", std::string(100, 'x'));
  const FileContents small = readSmallFile("small", 10);
  EXPECT_EQ(small.kind, PathKind::Read);
  EXPECT_EQ(small.problem, "");
  EXPECT_EQ(small.bytes, "abc");
  // With a limit of 10, 11 of the 100 bytes come back: the extra one lets a caller see that the
  // file is too large without reading it whole.
  EXPECT_EQ(readSmallFile("large", 10).bytes, std::string(11, 'x'));
  ASSERT_EQ(::symlink("small", "link"), 0);
  EXPECT_EQ(readSmallFile("link", 10).bytes, "abc");  // a link to a file is read
}

TEST_F(SmallFileReading, TellsMissingFromUnreadableFromUnknown) {
  ASSERT_EQ(::mkdir("folder", 0755), 0);
  ASSERT_EQ(::mkfifo("pipe", 0644), 0);
  ASSERT_EQ(::symlink("nowhere", "dangling"), 0);
  // A link that names itself, so following it can never end.
  ASSERT_EQ(::symlink("loop", "loop"), 0);
  createFile("file", "x");
  struct Row {
    std::string path;
    PathKind kind;
    std::string problem;
  };
  // A path through an ordinary file and a 300-character name, beyond the usual 255, both count as
  // missing. A dangling link does not, although opening it gives the same ENOENT as a missing
  // name, so the link itself has to be looked at.
  const Row rows[] = {
      {"missing", PathKind::Missing, "No such file or directory"},
      {"missing/below", PathKind::Missing, "No such file or directory"},
      {"file/below", PathKind::Missing, "Not a directory"},
      {std::string(300, 'A'), PathKind::Missing, "File name too long"},
      {"dangling", PathKind::BrokenLink,
       "a broken symbolic link: what it points to does not exist"},
      {"loop", PathKind::BrokenLink, "a broken symbolic link: it points into a loop of links"},
      {"folder", PathKind::Folder, "Is a directory"},
      {"pipe", PathKind::Unreadable, "not an ordinary file"},  // and no wait for a writer
      {"/dev/null", PathKind::Unreadable, "not an ordinary file"},
  };
  for (const Row& row : rows) {
    const FileContents got = readSmallFile(row.path, 10);
    EXPECT_EQ(got.kind, row.kind) << row.path;
    EXPECT_EQ(got.problem, row.problem) << row.path;
  }
}

}  // namespace

}  // namespace kravo
