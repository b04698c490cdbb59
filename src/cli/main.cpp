#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "cli/modes/catalogue_modes.h"
#include "cli/modes/information.h"
#include "cli/modes/usage.h"
#include "cli/platform/command_line.h"
#include "cli/platform/files.h"
#include "cli/platform/terminal.h"
#include "cli/weapon_command.h"

namespace kravo {
namespace {

// A file dropped on the program, or opened with it from a file manager, arrives as its path
// alone; looked up rather than read as seed text, it writes no weapon, whatever it is.
Mode modeOf(const std::vector<std::string>& arguments) {
  if (couldBeDroppedPaths(arguments, kHostHasWindowsPaths) &&
      std::ranges::all_of(arguments, pathExists)) {
    return Mode::DroppedFiles;
  }
  return chooseMode(arguments, kHostTakesSlashOptions);
}

ExitStatus runMode(const CommandLine& commandLine) {
  switch (modeOf(commandLine.arguments)) {
    case Mode::Help:
      return showInformation(helpText());
    case Mode::Version:
      return showInformation(versionText());
    case Mode::List:
      return listCatalogue(commandLine.arguments);
    case Mode::SeedOf:
      return showSeedsOf(commandLine.arguments);
    case Mode::DroppedFiles:
      return showSeedsOfEach(commandLine.arguments, Looked::FilesOnly);
    case Mode::Refused:
      writeErrorLine(refusalText(commandLine.arguments, kHostTakesSlashOptions));
      return ExitStatus::WrongCommandLine;
    case Mode::Run:
      return runWeapon(commandLine.tail);
  }
  return ExitStatus::WrongCommandLine;
}

// Whatever fails to allocate, in any mode and however deep, ends the program here: the terminal
// given back, a fixed line, then any output file removed, the earlier one kept. The first two
// allocate nothing; should removing the file fail to allocate too, the line is already out.
[[noreturn]] void stopOutOfMemory() {
  static bool stopping = false;
  if (!stopping) {
    stopping = true;
    endInteractiveOutput();
    writeFixedErrorLine("kravo: out of memory");
    closeOpenFiles();
  }
  std::_Exit(static_cast<int>(ExitStatus::Failed));
}

}  // namespace
}  // namespace kravo

int main(int argc, char** argv) {
  using namespace kravo;  // NOLINT(google-build-using-namespace): main is the one caller
  std::set_new_handler(stopOutOfMemory);
  catchOutputSignals();
  ExitStatus status = ExitStatus::Success;
  try {
    status = runMode(readCommandLine(argc, argv));
  } catch (const std::bad_alloc&) {
    // An allocation refused in another way than by operator new (an array's length).
    stopOutOfMemory();
  }
  holdWindowOpen();
  return static_cast<int>(status);
}
