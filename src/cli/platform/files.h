// Host file system: create or replace the plugin file in the current directory, hand it bytes,
// put it in place. Each failure comes back as the message the run stops with, sorted from the
// host's codes, and a reason in words a player can act on.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "records.h"

namespace kravo {

// The step a file failure happened in; the same host code can mean different conditions
// (no room for a directory entry when creating, a full disk when writing).
enum class FileStep { Create, Write, Close };

// The failure a host error code (errno, or GetLastError on Windows) at a step stands for.
Failure failureOfHostError(int hostError, FileStep step);

struct FileFailure {
  Failure failure = Failure::DeviceIoError;  // what the fatal report names: Path not found, ...
  std::string reason;           // why, in words a player understands where the program has them ("a
                                // folder of that name is in the way"), else the host's own
  bool causeUnseen = false;     // nothing a person sees tells why (a reserved device name), so the
                                // reason is worth showing on a terminal too
  bool inPlaceWouldDo = false;  // the name could not be replaced, but the earlier file itself
                                // takes writing: it may be written in place instead
};

// Room for a temporary name, ".RPSJL.QWX.4294967295-99" and more: it is made without
// allocating, so that running out of memory once it exists cannot keep it from being removed.
inline constexpr std::size_t kTemporaryNameRoom = 48;

// How the file is written.
enum class StoreWay {
  Replace,  // a new file beside the earlier one, put in its place whole
  InPlace,  // into the earlier file itself, emptied just before the first bytes reach it
};

// The file being written. It owns what it made: should it go before it was closed (an exception
// on the way), it is discarded and the name keeps what it held.
struct OutputFile {
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  std::intptr_t handle = -1;   // the host's descriptor or handle
  std::intptr_t marker = -1;   // POSIX: a second descriptor of the temporary file, whose lock
                               // tells a later run that the file is still being made
  bool inPlace = false;        // written where it is: a device, a pipe, or an ordinary file
  bool emptyFirst = false;     // an earlier file written in place, not yet emptied
  bool earlierAtRisk = false;  // an earlier file written in place: a failure on the way loses it
  std::string name;            // the plugin file's name
  std::array<char, kTemporaryNameRoom> temporaryName{};  // where the new file stands before it
                                                         // takes the name; empty if nameless
  std::string inPlaceBecause;    // why it is written in place over an earlier file
  bool replacesEarlier = false;  // Windows: an earlier file is there to be replaced
};

// An ordinary file is normally not written in place: the new weapon is written into a temporary
// file in the same folder, which closeOutputFile puts in place of the name in one step, so that
// the name holds either the earlier file whole or the new one whole, whatever fails, whoever
// reads it meanwhile, and however many runs replace it at once. The new file keeps what the
// earlier one had: its permissions, owner and group, ACLs, other extended attributes and file
// flags (on Windows ReplaceFileW keeps its security, attributes and streams). A hard link's other
// names keep the earlier file. Until the name is replaced or the temporary file removed, the
// signals that end a program are held back, so that none can leave the temporary file behind;
// one that came meanwhile ends the run with the name as it was. A temporary file that a run
// which no longer exists left behind (killed outright) is removed by the next run there.
//
// Where no new file can stand beside the earlier one, or take its name, but the earlier file
// itself may be written (a folder the user may not write, a sticky folder, an append-only
// folder, a file mounted over the name, another user's file whose owner only root could keep),
// the file is opened in place (earlierAtRisk): the caller says so, since a failure while it is
// written loses the earlier weapon.
//
// Opening never waits: a named pipe that nobody reads fails at once, one with a reader takes
// the bytes in place, as a device does. It refuses a folder of that name, a socket, a read-only
// file whoever runs the program, a file another program holds a lease on (the lease untouched),
// and whatever the file system would refuse to open for writing. Windows refuses a device name
// (CON.QWX) before opening anything: Path/File access error, the cause unseen. POSIX hosts refuse
// a symbolic link of that name (Path/File access error too), leaving the link and its target.
std::optional<FileFailure> openOutputFile(const std::string& name, OutputFile& file,
                                          StoreWay way = StoreWay::Replace);

// Writes every byte or fails.
std::optional<FileFailure> writeOutputFile(OutputFile& file, std::string_view bytes);

// Closes the file and puts it in place of the name. On a failure the name is left as it was and
// nothing of the new file remains. savedButStopped goes to standard error when a signal that came
// during the last step ends the run once the file has its name.
std::optional<FileFailure> closeOutputFile(OutputFile& file, std::string_view savedButStopped = {});

// Closes the file and removes what it made, leaving the name as it was: the failure path.
void discardOutputFile(OutputFile& file);

// Does what discardOutputFile does for whatever output file is still open: the last resort of
// a run that cannot go on.
void closeOpenFiles();

// When standard output is the very file of that name (kravo > RPSJL.QWX, >>, 1<>, cmd's
// redirection included), takes it from standard output and returns true: whatever went there
// would be left in the earlier file, which the new weapon replaces. Where another program holds
// that file open so that it cannot be replaced (cmd, on Windows), the weapon is then written
// through the handle standard output had.
bool detachStandardOutputFrom(const std::string& name);

}  // namespace kravo
