// The command line's weapon run: the run made as values, then shown and stored on this host.
#pragma once

#include <string_view>

#include "cli/exit_status.h"

namespace kravo {

// Runs the program for the command-line text after its name. A failure ends the process from
// inside through fatalStop. Otherwise the file is saved, and the run ends with
// ExitStatus::Success, or with ExitStatus::Failed and a line on standard error when standard
// output did not take the console text (a full disk, a file size limit, a pipe that nothing
// ever read); a reader of the pipe that leaves after taking part of it is no failure.
ExitStatus runWeapon(std::string_view commandTail);

}  // namespace kravo
