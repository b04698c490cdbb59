#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cli/platform/files.h"
#include "cli/platform/signal_hold.h"

#if defined(__linux__)
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#endif

// Nameless files where the host has them; a test build may do without them to try the way every
// other host goes.
#if defined(O_TMPFILE) && defined(__linux__) && !defined(KRAVO_WITHOUT_NAMELESS_FILES)
#define KRAVO_NAMELESS_FILES 1
#else
#define KRAVO_NAMELESS_FILES 0
#endif

namespace kravo {

namespace {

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
  if (error == ENOENT) {
    // The one folder a plain name can be missing from is the current one.
    struct stat here {};
    if (::stat(".", &here) != 0 || here.st_nlink == 0) {
      return "the current folder has been deleted: go to a folder that exists and run it again";
    }
  }
  return std::strerror(error);
}

FileFailure failure(int error, FileStep step) {
  return {failureOfHostError(error, step), reasonOf(error, step)};
}

int descriptorOf(const OutputFile& file) { return static_cast<int>(file.handle); }

bool hasTemporaryName(const OutputFile& file) { return file.temporaryName[0] != '\0'; }

// No one may write it: the file's owner, its group and others all lack write permission. The
// kernel lets a privileged user write such a file all the same.
bool isReadOnly(const struct stat& info) {
  return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool sameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Opens with the flags every output open shares. Without O_NONBLOCK the open itself could wait
// for ever: on a named pipe until someone reads it (with nobody there it now fails with ENXIO,
// "Disk not ready"), on a serial line until its carrier comes up. O_NOFOLLOW: should a symbolic
// link have taken the name since it was looked at, the kernel refuses it in the same call.
int openForWriting(const std::string& name) {
  int fd = -1;
  do {
    fd = ::open(name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  } while (fd < 0 && errno == EINTR);
  if (fd >= 0) {
    // Once open, writes go on as to any device: a pipe's reader takes them.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) {
      ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
  }
  return fd;
}

void closeQuietly(std::intptr_t& descriptor) {
  if (descriptor >= 0) {
    ::close(static_cast<int>(descriptor));
    descriptor = -1;
  }
}

// A device or a named pipe of that name takes the bytes itself, as it always has.
std::optional<FileFailure> openDevice(const std::string& name, OutputFile& file) {
  const int fd = openForWriting(name);
  if (fd < 0) {
    return failure(errno, FileStep::Create);
  }
  file.handle = fd;
  file.inPlace = true;
  openFile = &file;
  return std::nullopt;
}

// The earlier file itself, emptied just before the first bytes reach it, as a program that
// writes in place does. The signals are held meanwhile too: the write is short, and a signal
// in its middle would leave half a weapon.
std::optional<FileFailure> openEarlierInPlace(OutputFile& file, const struct stat& named) {
  const int fd = openForWriting(file.name);
  if (fd < 0) {
    return failure(errno, FileStep::Create);
  }
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || !sameFile(opened, named)) {
    ::close(fd);
    return FileFailure{failureOfHostError(EBUSY, FileStep::Create),
                       "another file took the name while it was being opened"};
  }
  holdEndingSignals();
  file.handle = fd;
  file.inPlace = true;
  file.emptyFirst = true;
  file.earlierAtRisk = true;
  openFile = &file;
  return std::nullopt;
}

// Appends the decimal digits of value: no allocation, nothing the C library formats.
char* appendNumber(char* at, unsigned long value) {
  char digits[24];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count > 0) {
    *at++ = digits[--count];
  }
  return at;
}

#if defined(__linux__)
// Appends value in lower-case hexadecimal, at least two digits, as the kernel writes a device.
char* appendHex(char* at, unsigned long value) {
  char digits[24];
  int count = 0;
  do {
    digits[count++] = "0123456789abcdef"[value % 16];
    value /= 16;
  } while (value != 0 || count < 2);
  while (count > 0) {
    *at++ = digits[--count];
  }
  return at;
}

// Whether the line around at (within [begin, end)) is a lease's or a delegation's.
bool isLeaseLine(const char* begin, const char* at, const char* end) {
  const void* lineStart = ::memrchr(begin, '\n', static_cast<std::size_t>(at - begin));
  const char* from = lineStart == nullptr ? begin : static_cast<const char*>(lineStart) + 1;
  const void* lineEnd = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
  const char* to = lineEnd == nullptr ? end : static_cast<const char*>(lineEnd);
  const auto length = static_cast<std::size_t>(to - from);
  return ::memmem(from, length, " LEASE ", 7) != nullptr ||
         ::memmem(from, length, " DELEG ", 7) != nullptr;
}

// Whether another program holds a lease on the file (a file server, a sync tool): opening it for
// writing would break the lease, or wait for it to be given up. The kernel lists leases with
// the file's device and number in /proc/locks (" fe:00:10974787 "); where that cannot be read,
// nothing is known. The list holds every lock on the machine, often hundreds of lines: it is
// read in blocks and searched for the file alone, and only a line that names it is looked at
// further. Line by line with the C library's streams, this was some 50,000 instructions of a
// run's 230,000 with 80 locks listed.
bool leaseHeldOn(const struct stat& named) {
  const int locks = ::open("/proc/locks", O_RDONLY | O_CLOEXEC);
  if (locks < 0) {
    return false;
  }
  char wanted[64];
  char* at = wanted;
  *at++ = ' ';
  at = appendHex(at, major(named.st_dev));
  *at++ = ':';
  at = appendHex(at, minor(named.st_dev));
  *at++ = ':';
  at = appendNumber(at, static_cast<unsigned long>(named.st_ino));
  *at++ = ' ';
  const auto wantedLength = static_cast<std::size_t>(at - wanted);
  // A block, and the part of a line that the block before ended in.
  constexpr std::size_t kBlock = 4096;
  char text[kBlock];
  std::size_t kept = 0;
  bool held = false;
  while (!held) {
    const ssize_t got = ::read(locks, text + kept, kBlock - kept);
    if (got <= 0) {
      break;
    }
    const char* end = text + kept + static_cast<std::size_t>(got);
    for (const char* from = text; !held;) {
      const void* found =
          ::memmem(from, static_cast<std::size_t>(end - from), wanted, wantedLength);
      if (found == nullptr) {
        break;
      }
      held = isLeaseLine(text, static_cast<const char*>(found), end);
      from = static_cast<const char*>(found) + wantedLength;
    }
    // The last line may go on in the next block: it is kept and searched again there.
    const void* lastBreak = ::memrchr(text, '\n', static_cast<std::size_t>(end - text));
    const char* rest = lastBreak == nullptr ? text : static_cast<const char*>(lastBreak) + 1;
    kept = static_cast<std::size_t>(end - rest);
    if (kept == kBlock) {  // no line is this long: the block is dropped
      kept = 0;
    }
    std::memmove(text, rest, kept);
  }
  ::close(locks);
  return held;
}

// A folder flagged append-only takes new names but lets none be replaced or removed; an
// immutable one takes none at all. Which of the two flags the current folder has, in words, or
// empty for neither.
std::string_view folderKeepsItsNames() {
  const int folder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) {
    return {};
  }
  int flags = 0;
  const bool known = ::ioctl(folder, FS_IOC_GETFLAGS, &flags) == 0;
  ::close(folder);
  if (!known) {
    return {};
  }
  if ((flags & FS_IMMUTABLE_FL) != 0) {
    return "immutable";
  }
  return (flags & FS_APPEND_FL) != 0 ? "append-only" : "";
}
#else
bool leaseHeldOn(const struct stat&) { return false; }
std::string_view folderKeepsItsNames() { return {}; }
#endif

// An existing file is replaced only where it could have been written in place: it is opened
// for writing to see, so that a file the user may not write or one on a read-only disk is
// refused as before; one that no one may write is refused even where the kernel would let root
// write it. A lease is looked for first, since opening would break it. The descriptor opened
// (nothing is written through it) is handed back for reading the file's flags, else -1.
struct Probe {
  std::optional<FileFailure> refused;
  int fd = -1;
};

Probe probeExisting(const std::string& name, const struct stat& named) {
  if (leaseHeldOn(named)) {
    return {FileFailure{failureOfHostError(EAGAIN, FileStep::Create),
                        "another program holds a lease on the file (it watches or shares it): "
                        "close that program and run again"}};
  }
  const int fd = openForWriting(name);
  if (fd < 0) {
    return {failure(errno, FileStep::Create)};
  }
  if (isReadOnly(named)) {
    ::close(fd);
    return {FileFailure{failureOfHostError(EACCES, FileStep::Create), "the file is read-only"}};
  }
  return {std::nullopt, fd};
}

// ".RPSJL.QWX.1234-0": hidden, beside the name, no weapon name, and another for each run at once.
// The process number lets a later run tell that the run that made it is gone.
void makeTemporaryName(OutputFile& file, int attempt) {
  char* at = file.temporaryName.data();
  *at++ = '.';
  const std::size_t length = std::min(file.name.size(), kTemporaryNameRoom - 28);
  std::memcpy(at, file.name.data(), length);
  at += length;
  *at++ = '.';
  at = appendNumber(at, static_cast<unsigned long>(::getpid()));
  *at++ = '-';
  at = appendNumber(at, static_cast<unsigned long>(attempt));
  *at = '\0';
}

constexpr int kNameAttempts = 100;

// A temporary file with a name from the start, for hosts without nameless files.
int createNamedTemporary(OutputFile& file) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    makeTemporaryName(file, attempt);
    const int fd =
        ::open(file.temporaryName.data(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0) {
      return fd;
    }
    if (errno != EEXIST && errno != EINTR) {
      file.temporaryName[0] = '\0';
      return -1;
    }
  }
  file.temporaryName[0] = '\0';
  errno = EEXIST;
  return -1;
}

// The new file, nameless where the host allows it: whatever ends the run before it is complete
// then leaves nothing behind. A new weapon gets the ordinary permissions (the umask applied).
int createTemporary(OutputFile& file) {
#if KRAVO_NAMELESS_FILES
  int fd = -1;
  do {
    fd = ::open(".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd >= 0) {
    return fd;
  }
  // A file system without nameless files, or a folder that takes none: a named file, whose
  // failure is the one a person is told.
#endif
  return createNamedTemporary(file);
}

// Copies the extended attributes, the ACLs among them (they are the system.posix_acl_* ones),
// from the earlier file to the new one. One the new file cannot take (a security label only
// the system may set) is left as a new file has it: the weapon is whole either way.
void keepExtendedAttributes([[maybe_unused]] const std::string& name, [[maybe_unused]] int fd) {
#if defined(__linux__)
  const ssize_t size = ::llistxattr(name.c_str(), nullptr, 0);
  if (size <= 0) {
    return;
  }
  std::vector<char> names(static_cast<std::size_t>(size));
  const ssize_t got = ::llistxattr(name.c_str(), names.data(), names.size());
  std::vector<char> value;
  for (ssize_t at = 0; at < got; at += static_cast<ssize_t>(std::strlen(&names[at])) + 1) {
    const char* key = &names[at];
    const ssize_t length = ::lgetxattr(name.c_str(), key, nullptr, 0);
    if (length < 0) {
      continue;
    }
    value.resize(static_cast<std::size_t>(length));
    const ssize_t read = ::lgetxattr(name.c_str(), key, value.data(), value.size());
    if (read >= 0) {
      [[maybe_unused]] const int kept =
          ::fsetxattr(fd, key, value.data(), static_cast<std::size_t>(read), 0);
    }
  }
#endif
}

// Copies the file flags a user may set (no dump, no access times, ...) from the earlier file.
void keepFileFlags([[maybe_unused]] int earlier, [[maybe_unused]] int fd) {
#if defined(__linux__)
  int flags = 0;
  int fresh = 0;
  if (earlier >= 0 && ::ioctl(earlier, FS_IOC_GETFLAGS, &flags) == 0 &&
      ::ioctl(fd, FS_IOC_GETFLAGS, &fresh) == 0) {
    // Append-only and immutable files are refused before this; the rest are the file system's.
    const int kept = static_cast<int>(FS_FL_USER_MODIFIABLE & ~(FS_APPEND_FL | FS_IMMUTABLE_FL));
    const int wanted = (fresh & ~kept) | (flags & kept);
    if (wanted != fresh) {
      [[maybe_unused]] const int set = ::ioctl(fd, FS_IOC_SETFLAGS, &wanted);
    }
  }
#endif
}

// Gives the new file what the earlier one had. Only root may give a file to another owner, and
// anyone may keep a group they belong to: false when the group cannot be kept, for then only
// writing in place keeps it. The owner was looked at before.
bool keepWhatTheEarlierFileHad(const std::string& name, int earlierFd, int fd,
                               const struct stat& earlier) {
  const uid_t owner = ::geteuid() == 0 ? earlier.st_uid : static_cast<uid_t>(-1);
  if (::fchown(fd, owner, earlier.st_gid) != 0) {
    return false;
  }
  // After the owner, which clears the set-id bits; before the ACLs, which set the group's.
  [[maybe_unused]] const int modeKept = ::fchmod(fd, earlier.st_mode & 07777);
  keepExtendedAttributes(name, fd);
  keepFileFlags(earlierFd, fd);
  return true;
}

// The process number in a temporary name this program makes (".NAME.QWX.1234-0"), or 0.
pid_t makerOf(const char* entry) {
  // Most names in a folder of weapons are not hidden: told apart by the first letter alone.
  if (entry[0] != '.') {
    return 0;
  }
  const char* dash = std::strrchr(entry, '-');
  if (dash == nullptr || dash[1] == '\0') {
    return 0;
  }
  const char* at = dash;
  while (at > entry && at[-1] >= '0' && at[-1] <= '9') {
    --at;
  }
  if (at == dash || at - entry < 6 || std::strncmp(at - 5, ".QWX.", 5) != 0) {
    return 0;
  }
  for (const char* digit = dash + 1; *digit != '\0'; ++digit) {
    if (*digit < '0' || *digit > '9') {
      return 0;
    }
  }
  unsigned long number = 0;
  for (; at < dash; ++at) {
    number = number * 10 + static_cast<unsigned long>(*at - '0');
    if (number > 0x7fffffffUL) {
      return 0;
    }
  }
  return static_cast<pid_t>(number);
}

// Removes the temporary files that runs killed outright left here. A file is taken as left
// only when the process its name names is gone and no one holds its lock: a run still making
// it holds the lock, whichever process numbers it sees (another container on the same folder).
void removeLeftTemporaries() {
  DIR* folder = ::opendir(".");
  if (folder == nullptr) {
    return;
  }
  const pid_t self = ::getpid();
  while (const dirent* entry = ::readdir(folder)) {
    const pid_t maker = makerOf(entry->d_name);
    if (maker <= 0 || maker == self || ::kill(maker, 0) == 0 || errno != ESRCH) {
      continue;
    }
    const int fd = ::open(entry->d_name, O_RDONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) {
      continue;
    }
    struct stat opened {};
    struct stat named {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
        S_ISREG(opened.st_mode) && ::lstat(entry->d_name, &named) == 0 && sameFile(opened, named)) {
      ::unlink(entry->d_name);
    }
    ::close(fd);
  }
  ::closedir(folder);
}

#if KRAVO_NAMELESS_FILES
// Gives the nameless file a temporary name beside the plugin file's, through /proc; false with
// errno ENOENT where /proc is not there (the caller copies the bytes into a named file).
bool linkNameless(OutputFile& file) {
  char self[32] = "/proc/self/fd/";
  *appendNumber(self + std::strlen(self), static_cast<unsigned long>(descriptorOf(file))) = '\0';
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    makeTemporaryName(file, attempt);
    if (::linkat(AT_FDCWD, self, AT_FDCWD, file.temporaryName.data(), AT_SYMLINK_FOLLOW) == 0) {
      return true;
    }
    if (errno != EEXIST) {
      file.temporaryName[0] = '\0';
      return false;
    }
  }
  file.temporaryName[0] = '\0';
  errno = EEXIST;
  return false;
}

// Copies the nameless file's bytes and what it was given into a named one.
bool copyIntoNamedTemporary(OutputFile& file) {
  const int from = descriptorOf(file);
  struct stat info {};
  if (::fstat(from, &info) != 0) {
    return false;
  }
  const int to = createNamedTemporary(file);
  if (to < 0) {
    return false;
  }
  file.handle = to;
  closeQuietly(file.marker);
  file.marker = ::dup(to);
  if (file.marker >= 0) {
    ::flock(static_cast<int>(file.marker), LOCK_EX | LOCK_NB);
  }
  std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
  const bool copied =
      ::pread(from, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()) &&
      ::write(to, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  const int error = errno;
  [[maybe_unused]] const int ownerKept = ::fchown(to, info.st_uid, info.st_gid);
  [[maybe_unused]] const int modeKept = ::fchmod(to, info.st_mode & 07777);
  ::close(from);
  errno = error;
  return copied;
}

bool nameTemporary(OutputFile& file) {
  if (linkNameless(file)) {
    return true;
  }
  if (errno == ENOENT || errno == EPERM || errno == ENOTDIR) {
    return copyIntoNamedTemporary(file);
  }
  return false;
}
#else
bool nameTemporary(OutputFile&) { return true; }
#endif

// What a refused replacement of the name means to a player, and whether the earlier file may be
// written in place instead: the folder lets only a file's owner replace it (a sticky folder such
// as /tmp), or something is mounted over the name.
FileFailure renameFailure(int error) {
  FileFailure failed = failure(error, FileStep::Close);
  if (error == EPERM || error == EACCES) {
    failed.reason = "this folder lets only a file's owner replace it";
    failed.inPlaceWouldDo = true;
  } else if (error == EBUSY || error == EXDEV) {
    failed.reason = "another file system is mounted over the name";
    failed.inPlaceWouldDo = true;
  }
  return failed;
}

}  // namespace

OutputFile::~OutputFile() {
  if (handle >= 0 || hasTemporaryName(*this) || marker >= 0) {
    discardOutputFile(*this);
  }
}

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

std::optional<FileFailure> openOutputFile(const std::string& name, OutputFile& file, StoreWay way) {
  discardOutputFile(file);
  file.name = name;
  file.inPlace = false;
  file.emptyFirst = false;
  file.earlierAtRisk = false;
  file.inPlaceBecause.clear();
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
  if (exists && S_ISSOCK(named.st_mode)) {
    return FileFailure{failureOfHostError(EACCES, FileStep::Create),
                       "a socket of that name is in the way (a program talks through it)"};
  }
  if (exists && !S_ISREG(named.st_mode)) {
    return openDevice(name, file);
  }
  Probe probe;
  if (exists) {
    probe = probeExisting(name, named);
    if (probe.refused) {
      return probe.refused;
    }
  }
  // The probe's descriptor, closed whichever way this ends.
  struct ProbeCloser {
    int fd;
    ~ProbeCloser() {
      if (fd >= 0) {
        ::close(fd);
      }
    }
  } const probeCloser{probe.fd};
  if (exists) {
    if (way == StoreWay::InPlace) {
      return openEarlierInPlace(file, named);
    }
    // A new file would be this user's: only writing in place keeps another user's file theirs.
    if (::geteuid() != 0 && named.st_uid != ::geteuid()) {
      file.inPlaceBecause = "the file belongs to another user, and a new one would be yours";
      return openEarlierInPlace(file, named);
    }
    // Nothing made here could be removed again, or take the name.
    if (const std::string_view flag = folderKeepsItsNames(); !flag.empty()) {
      file.inPlaceBecause =
          std::string("this folder is ") + std::string(flag) + ": no file in it can be replaced";
      return openEarlierInPlace(file, named);
    }
  }
  removeLeftTemporaries();
  holdEndingSignals();
  const int fd = createTemporary(file);
  if (fd < 0) {
    const int error = errno;
    releaseEndingSignals();
    if (exists && (error == EACCES || error == EPERM)) {
      file.inPlaceBecause = "no new file may be made in this folder";
      return openEarlierInPlace(file, named);
    }
    return failure(error, FileStep::Create);
  }
  file.handle = fd;
  openFile = &file;
  // A lock that lasts as long as the run: a later run leaves the file alone while it holds.
  file.marker = ::dup(fd);
  if (file.marker >= 0) {
    ::flock(static_cast<int>(file.marker), LOCK_EX | LOCK_NB);
  }
  if (exists && !keepWhatTheEarlierFileHad(name, probe.fd, fd, named)) {
    discardOutputFile(file);
    file.inPlaceBecause = "the file's group is one this user is not in";
    return openEarlierInPlace(file, named);
  }
  return std::nullopt;
}

std::optional<FileFailure> writeOutputFile(OutputFile& file, std::string_view bytes) {
  if (file.emptyFirst) {
    // The earlier file goes only now, just before the first bytes reach it.
    if (::ftruncate(descriptorOf(file), 0) != 0) {
      return failure(errno, FileStep::Write);
    }
    file.emptyFirst = false;
  }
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

std::optional<FileFailure> closeOutputFile(OutputFile& file, std::string_view savedButStopped) {
  if (file.inPlace) {
    std::optional<FileFailure> result;
    // Opening and closing with nothing written leaves an earlier file empty, as writing in
    // place always has.
    if (file.emptyFirst && ::ftruncate(descriptorOf(file), 0) != 0) {
      result = failure(errno, FileStep::Close);
    }
    // No retry on EINTR: on Linux the descriptor is released either way.
    if (::close(descriptorOf(file)) != 0 && errno != EINTR && !result) {
      result = failure(errno, FileStep::Close);
    }
    file.handle = -1;
    openFile = nullptr;
    if (file.earlierAtRisk) {
      releaseEndingSignals(result ? std::string_view{} : savedButStopped);
    }
    return result;
  }
  std::optional<FileFailure> result;
  if (!hasTemporaryName(file) && !nameTemporary(file)) {
    result = failure(errno, FileStep::Close);
  } else if (::close(descriptorOf(file)) != 0 && errno != EINTR) {
    // Some file systems (NFS among them) report a failed write only at closing.
    file.handle = -1;
    result = failure(errno, FileStep::Close);
  } else if (file.handle = -1; endingSignalCame()) {
    // A signal that came while the file was being made ends the run now, before the name
    // changes, as it would have had it come a moment earlier.
    result = FileFailure{Failure::DeviceIoError, "the run was stopped by a signal"};
  } else if (::rename(file.temporaryName.data(), file.name.c_str()) != 0) {
    result = renameFailure(errno);
  }
  if (result) {
    discardOutputFile(file);
    return result;
  }
  file.temporaryName[0] = '\0';
  closeQuietly(file.marker);
  openFile = nullptr;
  // A signal that came after the last look ends the run with the weapon saved: it says so.
  releaseEndingSignals(savedButStopped);
  return std::nullopt;
}

void discardOutputFile(OutputFile& file) {
  closeQuietly(file.handle);
  if (hasTemporaryName(file)) {
    ::unlink(file.temporaryName.data());
    file.temporaryName[0] = '\0';
  }
  closeQuietly(file.marker);
  if (openFile == &file) {
    openFile = nullptr;
  }
  if (!file.inPlace || file.earlierAtRisk) {
    releaseEndingSignals();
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
      ::lstat(name.c_str(), &named) != 0 || !sameFile(output, named)) {
    return false;
  }
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null >= 0) {
    ::dup2(null, STDOUT_FILENO);
    ::close(null);
  }
  return true;
}

}  // namespace kravo
