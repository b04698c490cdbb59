/*
 * Ends the process on a fatal failure: the report goes out first, then files are closed, and the
 * probed streams decide on the error line and the pause.
 */
#include "cli/fatal_stop.h"

#include <cstdlib>
#include <string>

#include "cli/exit_status.h"
#include "cli/platform/files.h"
#include "cli/platform/terminal.h"

namespace kravo {

void fatalStop(const FatalFailure& failure) {
  writeStandardOutput(fatalReport(failure.failure, failure.site));
  closeOpenFiles();
  const StreamInfo streams = probeStandardStreams();
  if (!streams.outputIsTerminal || failure.detailOnTerminal) {
    writeErrorLine("kravo: " + failure.detail);
  }
  if (streams.inputIsTerminal && streams.outputIsTerminal && !streams.unseen) {
    writeStandardOutput("\r\nHit any key to return to system");
    waitForKeyPress();
    writeStandardOutput("\r\n");
  }
  // std::exit destroys no local objects of the callers, so the terminal is restored explicitly
  // before it.
  endInteractiveOutput();
  std::exit(static_cast<int>(ExitStatus::Failed));
}

}  // namespace kravo
