#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "cli/platform/file_reads.h"

namespace kravo {

namespace {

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
