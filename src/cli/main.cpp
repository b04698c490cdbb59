#include "cli/exit_status.h"
#include "cli/modes/catalogue_modes.h"
#include "cli/modes/information.h"
#include "cli/modes/usage.h"
#include "cli/platform/command_line.h"
#include "cli/platform/terminal.h"
#include "cli/run.h"

int main(int argc, char** argv) {
  catchFileSizeLimit();
  const CommandLine commandLine = readCommandLine(argc, argv);
  ExitStatus status = ExitStatus::Success;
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
    case Mode::Refused:
      writeErrorLine(refusalText(commandLine.arguments));
      status = ExitStatus::WrongCommandLine;
      break;
    case Mode::Run:
      status = runWeapon(commandLine.tail);
      break;
  }
  holdWindowOpen();
  return static_cast<int>(status);
}
