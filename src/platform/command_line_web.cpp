#include "platform/command_line.h"

// A page has no command line: its seed box stands in for one.
CommandLine readCommandLine(int /*argc*/, char** /*argv*/) { return {}; }
