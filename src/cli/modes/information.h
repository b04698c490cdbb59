// The --help and --version front end: one text on standard output, and the write that the other
// modes' output goes through too.
#pragma once

#include <string_view>

#include "cli/exit_status.h"

namespace kravo {

// Writes the text to standard output; false after a line on standard error when it is not all
// taken (a full disk, a closed descriptor). Every mode but the run reports this.
bool writeOutput(std::string_view text);

// writeOutput of the text: Success, or Failed when it was not taken.
ExitStatus showInformation(std::string_view text);

}  // namespace kravo
