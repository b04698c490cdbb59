#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "cli/platform/files.h"

namespace kravo {

namespace {

// Gives the new file the earlier one's owner, group and mode, as far as this user may: only root
// may give a file to another owner, and anyone may keep a group they belong to. What cannot be
// kept stays as a new file would have it; the weapon is whole either way, so it is no failure.
void keepOwnerAndMode(int fd, const struct stat& earlier) {
  const uid_t owner = ::geteuid() == 0 ? earlier.st_uid : static_cast<uid_t>(-1);
  [[maybe_unused]] const int ownerKept = ::fchown(fd, owner, earlier.st_gid);
  [[maybe_unused]] const int modeKept = ::fchmod(fd, earlier.st_mode & 07777);
}

// The output file that is open or being made, so that the last resort can remove it.
OutputFile* openFile = nullptr;

constexpr const char* kFolderInTheWay = "a folder of that name is in the way";

// The host's words, except where a player needs plainer ones.
std::string reasonOf(int error, FileStep step) {
  if (step != FileStep::Create && error == ENOSPC) {
    return "the disk is full";
  }
  if (step != FileStep::Create && error == EDQUOT) {
    return "the disk quota is used up";
  }
  if (error == EISDIR) {
    return kFolderInTheWay;
  }
  return std::strerror(error);
}

FileFailure failure(int error, FileStep step) {
  return {failureOfHostError(error, step), reasonOf(error, step)};
}

int descriptorOf(const OutputFile& file) { return static_cast<int>(file.handle); }

// No one may write it: the file's owner, its group and others all lack write permission. The
// kernel lets a privileged user write such a file all the same.
bool isReadOnly(const struct stat& info) {
  return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// Opens with the flags every output open shares. Without O_NONBLOCK the open itself could wait
// for ever: on a named pipe until someone reads it (with nobody there it now fails with ENXIO,
// "Disk not ready"), on a serial line until its carrier comes up, on a file another process
// holds a lease on until the lease is given up (it now fails with EWOULDBLOCK, "Permission
// denied"). O_NOFOLLOW: should a symbolic link have taken the name since it was looked at, the
// kernel refuses it in the same call.
int openForWriting(const std::string& name) {
  int fd = -1;
  do {
    fd = ::open(name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// A device or a named pipe of that name takes the bytes itself, as it always has.
std::optional<FileFailure> openInPlace(const std::string& name, OutputFile& file) {
  const int fd = openForWriting(name);
  if (fd < 0) {
    return failure(errno, FileStep::Create);
  }
  // Once open, writes go on as to any device: a pipe's reader takes them.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) {
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  }
  file.handle = fd;
  file.inPlace = true;
  openFile = &file;
  return std::nullopt;
}

// An existing file is replaced only where it could have been written in place: it is opened
// for writing to see (and closed unchanged), so that a file the user may not write, one on a
// read-only disk, or one another process holds a lease on is refused as before; and one that no
// one may write is refused even where the kernel would let root write it.
std::optional<FileFailure> refusalOfExisting(const std::string& name, const struct stat& named) {
  const int fd = openForWriting(name);
  if (fd < 0) {
    return failure(errno, FileStep::Create);
  }
  ::close(fd);
  if (isReadOnly(named)) {
    return FileFailure{failureOfHostError(EACCES, FileStep::Create), "the file is read-only"};
  }
  return std::nullopt;
}

// Every signal that can be held back. A fault of the program's own (SIGSEGV, SIGBUS, ...) is
// never held: the kernel delivers it all the same, and abort() lets its signal through itself.
sigset_t endingSignals() {
  sigset_t set;
  sigfillset(&set);
  return set;
}

sigset_t maskBeforeHolding;
bool signalsHeld = false;

void blockEndingSignals() {
  if (!signalsHeld) {
    const sigset_t set = endingSignals();
    ::sigprocmask(SIG_BLOCK, &set, &maskBeforeHolding);
    signalsHeld = true;
  }
}

// A signal held back meanwhile arrives now and ends the program.
void unblockEndingSignals() {
  if (signalsHeld) {
    signalsHeld = false;
    ::sigprocmask(SIG_SETMASK, &maskBeforeHolding, nullptr);
  }
}

// Whether a signal that ends the program is waiting to arrive. An ignored signal that came while
// held back waits too, and does not count (the interrupt key during a run); nor do those that
// are ignored unless caught (a child's end, a window's new size).
bool endingSignalPending() {
  // The host fills in only the signals it has, so both sets start empty.
  sigset_t pending;
  sigset_t none;
  sigemptyset(&pending);
  sigemptyset(&none);
  // Nothing waits, the common case, in one comparison.
  if (::sigpending(&pending) != 0 || std::memcmp(&pending, &none, sizeof pending) == 0) {
    return false;
  }
  for (int signal = 1; signal < NSIG; ++signal) {
    if (signal == SIGCHLD || signal == SIGCONT || signal == SIGURG || signal == SIGWINCH ||
        signal == SIGTSTP || signal == SIGTTIN || signal == SIGTTOU) {
      continue;
    }
    struct sigaction action {};
    if (sigismember(&pending, signal) == 1 && ::sigaction(signal, nullptr, &action) == 0 &&
        action.sa_handler != SIG_IGN) {
      return true;
    }
  }
  return false;
}

// Test hook, for the end-to-end test of a run stopped between making its file and putting it
// in place: with KRAVO_TEST_HOLD_BEFORE_RENAME set, the program stops itself (SIGSTOP) there.
void pauseWhenTestAsks() {
  const char* hold = std::getenv("KRAVO_TEST_HOLD_BEFORE_RENAME");
  if (hold != nullptr && *hold != '\0') {
    (void)::raise(SIGSTOP);
  }
}

// ".RPSJL.QWX.1234-0": hidden, beside the name, no weapon name, and another for each run at once.
std::string temporaryNameOf(const std::string& name, int attempt) {
  return "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt);
}

constexpr int kNameAttempts = 100;

int createNamedTemporary(const std::string& name, std::string& temporaryName) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string candidate = temporaryNameOf(name, attempt);
    const int fd =
        ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0) {
      temporaryName = candidate;
      return fd;
    }
    if (errno != EEXIST && errno != EINTR) {
      return -1;
    }
  }
  errno = EEXIST;
  return -1;
}

// Copies the nameless file's bytes, permissions and owner into a named one.
bool copyIntoNamedTemporary(OutputFile& file) {
  const int from = descriptorOf(file);
  struct stat info {};
  if (::fstat(from, &info) != 0) {
    return false;
  }
  const int to = createNamedTemporary(file.name, file.temporaryName);
  if (to < 0) {
    return false;
  }
  std::string bytes;
  bytes.resize(static_cast<std::size_t>(info.st_size));
  const bool copied =
      ::pread(from, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()) &&
      ::write(to, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  keepOwnerAndMode(to, info);
  const int error = errno;
  ::close(from);
  file.handle = to;
  errno = error;
  return copied;
}

// Gives the nameless file a temporary name beside the plugin file's. The kernel links a
// nameless file through /proc; without it, the bytes are copied into a named file.
bool nameTemporary(OutputFile& file) {
  const std::string self = "/proc/self/fd/" + std::to_string(descriptorOf(file));
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string candidate = temporaryNameOf(file.name, attempt);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      file.temporaryName = candidate;
      return true;
    }
    if (errno == ENOENT || errno == EPERM || errno == ENOTDIR) {
      return copyIntoNamedTemporary(file);
    }
    if (errno != EEXIST) {
      return false;
    }
  }
  errno = EEXIST;
  return false;
}

// What a failed replacement of the name means to a player.
FileFailure renameFailure(int error) {
  if (error == EPERM || error == EACCES) {
    // A folder such as /tmp lets only a file's owner replace it.
    return {failureOfHostError(error, FileStep::Create),
            "the file belongs to someone else, and this folder lets only its owner replace it"};
  }
  return failure(error, FileStep::Close);
}

// What a path is that the host could not look at (lstat failed) or follow (stat failed after
// lstat found a link): nothing, a broken link, or something the program may not see.
FileContents unseenPath(int error, bool link) {
  FileContents contents;
  if (link && (error == ENOENT || error == ELOOP)) {
    contents.kind = PathKind::BrokenLink;
    contents.problem = error == ENOENT ? "a broken symbolic link: what it points to does not exist"
                                       : "a broken symbolic link: it points into a loop of links";
    return contents;
  }
  // A name too long for the host is one that nothing can have.
  const bool missing = error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG;
  contents.kind = missing ? PathKind::Missing : PathKind::Unknown;
  contents.problem = std::strerror(error);
  return contents;
}

FileContents unreadable(std::string problem) {
  return FileContents{PathKind::Unreadable, {}, std::move(problem)};
}

// Reads up to count bytes into bytes; 0, or the error that stopped it.
int readAtMost(int fd, std::size_t count, std::string& bytes) {
  bytes.resize(count);
  std::size_t size = 0;
  while (size < count) {
    const ssize_t got = ::read(fd, bytes.data() + size, count - size);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      return errno;
    }
    if (got == 0) {
      break;
    }
    size += static_cast<std::size_t>(got);
  }
  bytes.resize(size);
  return 0;
}

}  // namespace

Failure failureOfHostError(int hostError, FileStep step) {
  switch (hostError) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
      return Failure::PathNotFound;
    case EACCES:
    case EISDIR:
    case EPERM:
    case ELOOP:
      return Failure::PathFileAccessError;
    case EROFS:
    case EAGAIN:
    case ETXTBSY:
    case EBUSY:
      return Failure::PermissionDenied;
    case EMFILE:
    case ENFILE:
      return Failure::TooManyFiles;
    case ENOSPC:
    case EDQUOT:
      return step == FileStep::Create ? Failure::TooManyFiles : Failure::DiskFull;
    case EFBIG:
      return Failure::DiskFull;
    case ENXIO:
    case ENODEV:
#ifdef ENOMEDIUM
    case ENOMEDIUM:
#endif
      return Failure::DiskNotReady;
#ifdef EMEDIUMTYPE
    case EMEDIUMTYPE:
      return Failure::DiskMediaError;
#endif
    case EIO:
      return step == FileStep::Create ? Failure::DeviceIoError : Failure::DeviceFault;
    default:
      return Failure::DeviceIoError;
  }
}

std::optional<FileFailure> openOutputFile(const std::string& name, OutputFile& file) {
  file = OutputFile{};
  file.name = name;
  // What holds the name now. lstat looks at the name itself: a symbolic link planted under the
  // weapon's name in a shared folder is refused, never followed, whatever it points to.
  struct stat named {};
  const bool exists = ::lstat(name.c_str(), &named) == 0;
  if (!exists && errno != ENOENT) {
    return failure(errno, FileStep::Create);
  }
  if (exists && S_ISLNK(named.st_mode)) {
    return FileFailure{failureOfHostError(ELOOP, FileStep::Create),
                       "it is a symbolic link, which is never written through"};
  }
  if (exists && S_ISDIR(named.st_mode)) {
    return FileFailure{failureOfHostError(EISDIR, FileStep::Create), kFolderInTheWay};
  }
  if (exists && !S_ISREG(named.st_mode)) {
    return openInPlace(name, file);
  }
  if (exists) {
    if (auto refused = refusalOfExisting(name, named)) {
      return refused;
    }
  }
  blockEndingSignals();
  // Nameless until it is complete: whatever ends the run before then leaves nothing behind.
  int fd = -1;
  do {
    // A new weapon gets the ordinary permissions (the umask applied); a replacing one the
    // earlier file's, below.
    fd = ::open(".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    // A file system without nameless files, or a folder that takes none (one deleted while the
    // program runs in it): a file with a name of its own from the start, whose failure is the
    // one a person is told.
    fd = createNamedTemporary(name, file.temporaryName);
  }
  if (fd < 0) {
    const int error = errno;
    unblockEndingSignals();
    return failure(error, FileStep::Create);
  }
  if (exists) {
    keepOwnerAndMode(fd, named);
  }
  file.handle = fd;
  openFile = &file;
  return std::nullopt;
}

std::optional<FileFailure> writeOutputFile(OutputFile& file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptorOf(file), bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return failure(errno, FileStep::Write);
    }
    // A regular file answers a full medium with ENOSPC, but some file systems (FUSE mounts
    // among them) take none of the bytes and report no error. Asked again they answer the
    // same, so this is a medium that takes no more: Disk full, as the Windows writer and the
    // report of ENOSPC have it, with words of our own since the host gave none.
    if (written == 0) {
      return FileFailure{failureOfHostError(ENOSPC, FileStep::Write),
                         "the file system took none of the bytes"};
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return std::nullopt;
}

std::optional<FileFailure> closeOutputFile(OutputFile& file) {
  if (file.inPlace) {
    std::optional<FileFailure> result;
    // No retry on EINTR: on Linux the descriptor is released either way.
    if (::close(descriptorOf(file)) != 0 && errno != EINTR) {
      result = failure(errno, FileStep::Close);
    }
    file.handle = -1;
    openFile = nullptr;
    return result;
  }
  pauseWhenTestAsks();
  // A signal that came while the file was being made ends the run now, before the name
  // changes, as it would have had it come a moment earlier.
  if (endingSignalPending()) {
    discardOutputFile(file);
    return FileFailure{Failure::DeviceIoError, "the run was stopped by a signal"};
  }
  std::optional<FileFailure> result;
  if (file.temporaryName.empty() && !nameTemporary(file)) {
    result = failure(errno, FileStep::Close);
  } else if (::close(descriptorOf(file)) != 0 && errno != EINTR) {
    // Some file systems (NFS among them) report a failed write only at closing.
    file.handle = -1;
    result = failure(errno, FileStep::Close);
  } else {
    file.handle = -1;
    if (::rename(file.temporaryName.c_str(), file.name.c_str()) != 0) {
      result = renameFailure(errno);
    } else {
      file.temporaryName.clear();
    }
  }
  if (result) {
    discardOutputFile(file);
    return result;
  }
  openFile = nullptr;
  unblockEndingSignals();
  return std::nullopt;
}

void discardOutputFile(OutputFile& file) {
  if (file.handle >= 0) {
    ::close(descriptorOf(file));
    file.handle = -1;
  }
  if (!file.temporaryName.empty()) {
    ::unlink(file.temporaryName.c_str());
    file.temporaryName.clear();
  }
  if (openFile == &file) {
    openFile = nullptr;
  }
  if (!file.inPlace) {
    unblockEndingSignals();
  }
}

void closeOpenFiles() {
  if (openFile != nullptr) {
    discardOutputFile(*openFile);
  }
}

bool detachStandardOutputFrom(const std::string& name) {
  struct stat output {};
  struct stat named {};
  if (::fstat(STDOUT_FILENO, &output) != 0 || !S_ISREG(output.st_mode) ||
      ::lstat(name.c_str(), &named) != 0 || output.st_dev != named.st_dev ||
      output.st_ino != named.st_ino) {
    return false;
  }
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null >= 0) {
    ::dup2(null, STDOUT_FILENO);
    ::close(null);
  }
  return true;
}

FileContents readSmallFile(const std::string& path, std::size_t limit) {
  // Only an ordinary file is opened: opening a named pipe would release a writer waiting on it
  // (which then meets a broken pipe), and opening a serial line toggles its control lines.
  // One look for a name that is no file, the common case of a weapon name; a second only to
  // follow a link.
  struct stat named {};
  if (::lstat(path.c_str(), &named) != 0) {
    return unseenPath(errno, false);
  }
  if (S_ISLNK(named.st_mode) && ::stat(path.c_str(), &named) != 0) {
    return unseenPath(errno, true);
  }
  if (S_ISDIR(named.st_mode)) {
    return FileContents{PathKind::Folder, {}, std::strerror(EISDIR)};
  }
  if (!S_ISREG(named.st_mode)) {
    return unreadable("not an ordinary file");
  }
  // O_NONBLOCK and the second look: should the name have become a pipe in between, the open
  // does not wait for it, and nothing is read from it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    return unreadable(std::strerror(errno));
  }
  FileContents contents;
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) {
    contents = unreadable(std::strerror(errno));
  } else if (!S_ISREG(opened.st_mode) || opened.st_dev != named.st_dev ||
             opened.st_ino != named.st_ino) {
    contents = unreadable("it was replaced while being looked at");
  } else if (const int error = readAtMost(fd, limit + 1, contents.bytes); error != 0) {
    contents = unreadable(std::strerror(error));
  } else {
    contents.kind = PathKind::Read;
  }
  ::close(fd);
  return contents;
}

std::string fullPathOf(const std::string& fileName) {
  std::string folder(256, '\0');
  while (::getcwd(folder.data(), folder.size()) == nullptr) {
    if (errno != ERANGE) {
      return fileName;
    }
    folder.resize(folder.size() * 2);
  }
  folder.resize(std::strlen(folder.c_str()));
  if (folder.back() != '/') {
    folder += '/';
  }
  return folder + fileName;
}

std::vector<std::string> caseSensitiveFolderNames() {
  std::vector<std::string> names;
  DIR* folder = ::opendir(".");
  if (folder == nullptr) {
    return names;
  }
  while (const dirent* entry = ::readdir(folder)) {
    names.emplace_back(entry->d_name);
  }
  ::closedir(folder);
  return names;
}

}  // namespace kravo
