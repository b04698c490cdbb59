// Host file system, read only: what a path is and the first bytes of a small file, the full
// path of a name, and the names in the current folder. Nothing here writes, waits or opens
// anything but an ordinary file.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kravo {

// What a path stands for, as far as the seed lookup may look.
enum class PathKind {
  Missing,     // nothing has that name
  Unknown,     // the host cannot tell: a folder on the way may not be searched, the name is
               // longer than it takes, ...
  BrokenLink,  // a symbolic link to nothing, or to a loop of links
  Folder,      // a folder (directory)
  Unreadable,  // something that is not an ordinary file, or a file that cannot be read
  Read,        // an ordinary file, read
};

struct FileContents {
  PathKind kind = PathKind::Missing;
  std::string bytes;    // when read: the first bytes, at most the limit plus one
  std::string problem;  // otherwise why, in the host's words
};

// The full path of a file name in the current directory, as the host spells it
// (C:\Games\RPSJL.QWX); the name itself when the host cannot tell.
std::string fullPathOf(const std::string& fileName);

// Reads up to limit + 1 bytes of an ordinary file, so that the caller can tell a larger one.
// Looks at what the path is before opening it and opens only an ordinary file, so that a named
// pipe's waiting writer is never released and a device never opened; checks the open file
// again. Never waits and never writes. On Windows a device name is not found.
FileContents readSmallFile(const std::string& path, std::size_t limit);

// The names in the current folder where the host tells file names apart by letter case, so
// that a name that differs from one only in case can be pointed out; empty where it does not
// (Windows: there the file is found under either name), or when the folder cannot be read.
std::vector<std::string> caseSensitiveFolderNames();

}  // namespace kravo
