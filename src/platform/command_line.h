// Host command line: the arguments as the host splits them and the text as it was typed.
#pragma once

#include "records.h"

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
