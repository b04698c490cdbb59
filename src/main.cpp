/*
 * Picks one mode from the arguments and returns its result as the exit status. The cases store the
 * status instead of returning it, so holdWindowOpen still runs after a mode comes back.
 */
#include "modes/catalogue_modes.h"
#include "modes/information.h"
#include "modes/usage.h"
#include "platform/command_line.h"
#include "platform/terminal.h"
#include "run.h"

int main(int argc, char** argv) {
  const CommandLine commandLine = readCommandLine(argc, argv);
  int status = 0;
  switch (chooseMode(commandLine.arguments, kHostTakesSlashOptions)) {
    case Mode::Help:
      status = showInformation(helpText());
      break;
    case Mode::Version:
      status = showInformation(versionText());
      break;
    case Mode::List:
      status = listCatalogue(commandLine.arguments);
      break;
    case Mode::SeedOf:
      status = showSeedsOf(commandLine.arguments);
      break;
    case Mode::Run:
      status = runProgram(commandLine.tail);
      break;
  }
  holdWindowOpen();
  return status;
}
