/*
 * Ends a failed run from wherever it is called, doing the last output and the cleanup itself,
 * since control never returns to the caller.
 */
#include "cli/fatal_stop.h"

#include <cstdlib>
#include <string>

#include "cli/exit_status.h"
#include "cli/platform/files.h"
#include "cli/platform/terminal.h"

namespace kravo {

void fatalStop(const FatalFailure& failure, std::string_view madeAgain) {
  writeStandardOutput(fatalReport(failure.failure, failure.site));
  closeOpenFiles();
  writeErrorLine("kravo: " + failure.detail);
  if (!madeAgain.empty()) {
    writeStandardOutput(madeAgain);
  }
  const StreamInfo streams = probeStandardStreams();
  if (streams.inputIsTerminal && streams.outputIsTerminal && !streams.unseen) {
    writeStandardOutput("\r\nHit any key to return to system");
    waitForKeyPress();
    writeStandardOutput("\r\n");
  }
  endInteractiveOutput();
  // std::exit runs no destructors of locals still on the stack, so files and terminal must be
  // dealt with before it.
  std::exit(static_cast<int>(ExitStatus::Failed));
}

}  // namespace kravo
