/*
 * Writes one output file through a POSIX descriptor and turns errno into the message a run stops
 * with. The order is open, any number of writes, close; old content goes at the first write, or at
 * close if there was none, so a stop in between leaves it in place. The descriptor is kept both in
 * the caller's OutputFile and in openDescriptor, which lets closeOpenFiles work without the
 * OutputFile.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"

namespace {

// The one file the program ever has open, so that a fatal stop can close it.
int openDescriptor = -1;

// Reads errno, so it must run straight after the failed call, before another call can change it.
std::string_view failure(FileStep step) { return fileErrorMessage(errno, step); }

int descriptorOf(const OutputFile& file) { return static_cast<int>(file.handle); }

}  // namespace

std::string_view fileErrorMessage(int hostError, FileStep step) {
  switch (hostError) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
      return "Path not found";
    case EACCES:
    case EISDIR:
    case EPERM:
    case ELOOP:
      return "Path/File access error";
    case EROFS:
    case EAGAIN:
    case ETXTBSY:
    case EBUSY:
      return "Permission denied";
    case EMFILE:
    case ENFILE:
      return "Too many files";
    case ENOSPC:
    case EDQUOT:
      return step == FileStep::Create ? "Too many files" : "Disk full";
    case EFBIG:
      return "Disk full";
    case ENXIO:
    case ENODEV:
#ifdef ENOMEDIUM
    case ENOMEDIUM:
#endif
      return "Disk not ready";
#ifdef EMEDIUMTYPE
    case EMEDIUMTYPE:
      return "Disk-media error";
#endif
    case EIO:
      return step == FileStep::Create ? "Device I/O error" : "Device fault";
    default:
      return "Device I/O error";
  }
}

std::string_view openOutputFile(const std::string& name, OutputFile& file) {
  int fd = -1;
  do {
    // No O_TRUNC, since emptying waits for the first bytes. 0666, less the umask, applies only to
    // a file created here.
    fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    return failure(FileStep::Create);
  }
  struct stat info {};
  // Only a regular file can be emptied; a device such as /dev/null simply takes the bytes.
  file.emptyPending = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  file.handle = fd;
  openDescriptor = fd;
  return {};
}

std::string_view writeOutputFile(OutputFile& file, std::string_view bytes) {
  if (file.emptyPending) {
    // Nothing has been written yet, so the offset is still 0 and the bytes land at the start.
    if (::ftruncate(descriptorOf(file), 0) != 0) {
      return failure(FileStep::Write);
    }
    file.emptyPending = false;
  }
  while (!bytes.empty()) {
    // write may take fewer bytes than asked; the loop goes on with the rest.
    const ssize_t written = ::write(descriptorOf(file), bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return failure(FileStep::Write);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

std::string_view closeOutputFile(OutputFile& file) {
  std::string_view result;
  // A failure here does not return early: the descriptor must still be closed, and this first
  // error is the one reported.
  if (file.emptyPending && ::ftruncate(descriptorOf(file), 0) != 0) {
    result = failure(FileStep::Close);
  }
  // No retry on EINTR: on Linux the descriptor is released either way.
  if (::close(descriptorOf(file)) != 0 && result.empty() && errno != EINTR) {
    result = failure(FileStep::Close);
  }
  file.handle = -1;
  openDescriptor = -1;
  return result;
}

// Leaves a pending emptying undone. The OutputFile keeps its old handle and must not be used
// afterwards.
void closeOpenFiles() {
  if (openDescriptor >= 0) {
    ::close(openDescriptor);
    openDescriptor = -1;
  }
}
