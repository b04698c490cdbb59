/*
 * Passes text to standard output and turns the string that comes back, empty on success, into an
 * OutputTaken and then an exit status.
 */
#include "cli/modes/information.h"

#include <string>

#include "cli/platform/terminal.h"

namespace kravo {

OutputTaken writeOutput(std::string_view text) {
  const std::string failed = writeStandardOutput(text);
  if (failed.empty()) {
    return OutputTaken::All;
  }
  // Tested before the error line is written, so a closed pipe prints no message.
  if (failed == kReaderGone) {
    return OutputTaken::ReaderGone;
  }
  writeErrorLine("kravo: cannot write to standard output: " + failed);
  return OutputTaken::Refused;
}

ExitStatus statusAfter(OutputTaken taken) {
  return taken == OutputTaken::Refused ? ExitStatus::Failed : ExitStatus::Success;
}

ExitStatus showInformation(std::string_view text) { return statusAfter(writeOutput(text)); }

}  // namespace kravo
