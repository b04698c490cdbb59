// Host file system: create or replace one file in the current directory, hand it bytes, put it
// in place; and read a small file whole. Each failure of the plugin file comes back as the message
// the run stops with, sorted from the host's codes, and the host's own reason.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records.h"

namespace kravo {

// The step a file failure happened in; the same host code can mean different conditions
// (no room for a directory entry when creating, a full disk when writing).
enum class FileStep { Create, Write, Close };

// The failure a host error code (errno, or GetLastError on Windows) at a step stands for.
Failure failureOfHostError(int hostError, FileStep step);

struct FileFailure {
  Failure failure = Failure::DeviceIoError;  // what the fatal report names: Path not found, ...
  std::string reason;        // why, in words a player understands where the program has them ("a
                             // folder of that name is in the way"), else the host's own
  bool causeUnseen = false;  // nothing a person sees tells why (a reserved device name), so the
                             // reason is worth showing on a terminal too
};

struct OutputFile {
  std::intptr_t handle = -1;     // the host's descriptor or handle
  bool inPlace = false;          // a device or a pipe of that name, which takes the bytes itself
  std::string name;              // the plugin file's name
  std::string temporaryName;     // where the new file stands before it takes the name, if named
  unsigned long attributes = 0;  // Windows: the attributes the file takes on with the name
};

// An ordinary file is never written in place: the new weapon is written into a temporary file
// in the same folder, which closeOutputFile puts in place of the name in one step, so that the
// name holds either the earlier file whole or the new one whole, whatever fails, whoever reads
// it meanwhile, and however many runs replace it at once. The temporary file gets the earlier
// file's permissions (and, where the host allows, its owner; on Windows its attributes). A hard
// link's other names keep the earlier file. Until the name is replaced or the temporary file
// removed, the signals that end a program are held back, so that none can leave the temporary
// file behind; one that came meanwhile ends the run with the name as it was.
//
// Opening never waits: a named pipe that nobody reads fails at once, one with a reader takes
// the bytes in place, as a device does. It refuses a folder of that name and a read-only file
// whoever runs the program, and whatever the file system would refuse to open for writing. Windows
// refuses a device name (CON.QWX) before opening anything: Path/File access error, the cause
// unseen. POSIX hosts refuse a symbolic link of that name (Path/File access error too), leaving
// the link and its target as they are.
std::optional<FileFailure> openOutputFile(const std::string& name, OutputFile& file);

// Writes every byte or fails.
std::optional<FileFailure> writeOutputFile(OutputFile& file, std::string_view bytes);

// Closes the file and puts it in place of the name. On a failure the name is left as it was and
// nothing of the new file remains.
std::optional<FileFailure> closeOutputFile(OutputFile& file);

// Closes the file and removes what it made, leaving the name as it was: the failure path.
void discardOutputFile(OutputFile& file);

// Does what discardOutputFile does for whatever output file is still open: the last resort of
// a run that cannot go on.
void closeOpenFiles();

// When standard output is the very file of that name (kravo > RPSJL.QWX), puts the null device
// in its place and returns true: whatever went there would be left in the earlier file, which
// the new weapon replaces.
bool detachStandardOutputFrom(const std::string& name);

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
