// Host command line: the arguments as the host splits them and the text as it was typed, and
// the files that a file argument stands for.
#pragma once

#include <string>
#include <vector>

namespace kravo {

// The command line in the two forms the program reads it in.
struct CommandLine {
  std::vector<std::string> arguments;  // split as the host splits them; picks the mode
  std::string tail;                    // the text as typed after the program's name; the seed
};

// Whether the host's own programs take options written "/?" (Windows) as well as "--help".
#ifdef _WIN32
inline constexpr bool kHostTakesSlashOptions = true;
#else
inline constexpr bool kHostTakesSlashOptions = false;
#endif

// The arguments after the program's name, and the command-line text after the name. A POSIX
// host passes only the split arguments, so the text is the arguments joined with single
// blanks; Windows passes the text itself, quotes and all.
CommandLine readCommandLine(int argc, char** argv);

// The files a file argument stands for. A POSIX shell expands wildcards before the program
// starts, so there an argument stands for itself. Windows leaves that to each program: an
// argument with * or ? in its last part stands for the files (never folders) in its folder that
// the host matches to it and that its own folder listing shows (hidden and system files are
// left out, as dir leaves them out), sorted by name regardless of case, each after the folder as
// typed; for none when nothing matches. Any other argument stands for itself.
std::vector<std::string> filesOfArgument(const std::string& argument);

// Whether paths are written the host's way with drives and servers (C:\, \\server\share).
#ifdef _WIN32
inline constexpr bool kHostHasWindowsPaths = true;
#else
inline constexpr bool kHostHasWindowsPaths = false;
#endif

// Whether something exists at the path, whatever it is: a file, a folder, a device (a link to
// one, where the host has them). On Windows a device name (CON.QWX), which is the device in any
// folder, is not. Only looks; opens nothing.
bool pathExists(const std::string& argument);

}  // namespace kravo
