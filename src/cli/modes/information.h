// The --help and --version front end: one text on standard output, and the write that the other
// modes' output goes through too.
#pragma once

#include <string_view>

#include "cli/exit_status.h"

namespace kravo {

// How standard output took a text.
enum class OutputTaken {
  All,
  ReaderGone,  // the reader of a pipe closed it: it has what it wanted (kravo --list | head)
  Refused,     // a full disk, a closed descriptor: said on standard error
};

// Writes the text to standard output; when it is refused, says why on standard error. Every mode
// but the run goes through this.
OutputTaken writeOutput(std::string_view text);

// The status a mode ends with once its output stopped being taken. A filter whose reader has
// gone ends quietly and successfully, as the reader chose to stop: status 0 and no line.
ExitStatus statusAfter(OutputTaken taken);

// writeOutput of the text: Success, or Failed when it was refused.
ExitStatus showInformation(std::string_view text);

}  // namespace kravo
