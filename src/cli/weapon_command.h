// The command line's weapon run: the run made as values, then shown and stored on this host.
#pragma once

#include <string_view>

#include "cli/exit_status.h"

namespace kravo {

// Runs the program for the command-line text after its name. A failure ends the process from
// inside through fatalStop; otherwise the run ends with ExitStatus::Success.
ExitStatus runWeapon(std::string_view commandTail);

}  // namespace kravo
