#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "cli/platform/files.h"

namespace kravo {

namespace {

// The one file the program ever has open, so that a fatal stop can close it.
int openDescriptor = -1;

FileFailure failure(int error, FileStep step) {
  return {failureOfHostError(error, step), std::strerror(error)};
}

int descriptorOf(const OutputFile& file) { return static_cast<int>(file.handle); }

// No one may write it: the file's owner, its group and others all lack write permission. The
// kernel lets a privileged user write such a file all the same.
bool isReadOnly(const struct stat& info) {
  return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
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
  // Without O_NONBLOCK the open itself could wait for ever: on a named pipe until someone reads
  // it (with nobody there it now fails with ENXIO, "Disk not ready"), on a serial line until
  // its carrier comes up, on a file another process holds a lease on until the lease is given
  // up (it now fails with EWOULDBLOCK, "Permission denied").
  // O_NOFOLLOW: a symbolic link planted under the weapon's name in a shared folder would have
  // the run write whatever it points to (run as root, any file), or create a file where a
  // dangling one points. The kernel refuses it in the same call that opens, so nothing can
  // swap a link in between. A hard link is the file itself under another name and is written
  // in place; the kernel lets no one link a file they could not write themselves.
  int fd = -1;
  do {
    fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW,
                0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    const int error = errno;
    struct stat link {};
    if (error == ELOOP && ::lstat(name.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      return FileFailure{failureOfHostError(error, FileStep::Create),
                         "it is a symbolic link, which is never written through"};
    }
    return failure(error, FileStep::Create);
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return failure(error, FileStep::Create);
  }
  if (S_ISREG(info.st_mode) && isReadOnly(info)) {
    ::close(fd);
    return FileFailure{failureOfHostError(EACCES, FileStep::Create), "the file is read-only"};
  }
  // Once open, writes go on as to any device: a pipe's reader takes them.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) {
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  }
  // Only a regular file can be emptied; a device such as /dev/null simply takes the bytes.
  file.emptyPending = S_ISREG(info.st_mode);
  file.handle = fd;
  openDescriptor = fd;
  return std::nullopt;
}

std::optional<FileFailure> writeOutputFile(OutputFile& file, std::string_view bytes) {
  if (file.emptyPending) {
    if (::ftruncate(descriptorOf(file), 0) != 0) {
      return failure(errno, FileStep::Write);
    }
    file.emptyPending = false;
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

std::optional<FileFailure> closeOutputFile(OutputFile& file) {
  std::optional<FileFailure> result;
  if (file.emptyPending && ::ftruncate(descriptorOf(file), 0) != 0) {
    result = failure(errno, FileStep::Close);
  }
  // No retry on EINTR: on Linux the descriptor is released either way.
  if (::close(descriptorOf(file)) != 0 && !result && errno != EINTR) {
    result = failure(errno, FileStep::Close);
  }
  file.handle = -1;
  openDescriptor = -1;
  return result;
}

void closeOpenFiles() {
  if (openDescriptor >= 0) {
    ::close(openDescriptor);
    openDescriptor = -1;
  }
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
    return unreadable(std::strerror(EISDIR));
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
