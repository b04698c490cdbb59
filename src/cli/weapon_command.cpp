#include "cli/weapon_command.h"

#include "catalogue/weapon_space.h"
#include "cli/fatal_stop.h"
#include "cli/platform/clock.h"
#include "cli/platform/file_reads.h"
#include "cli/platform/files.h"
#include "cli/platform/folders.h"
#include "cli/platform/terminal.h"
#include "cli/plugin_write.h"
#include "cli/saved_line.h"
#include "making/seed_option.h"
#include "making/weapon_run.h"

namespace kravo {

ExitStatus runWeapon(std::string_view commandTail) {
  prepareStandardStreams();
  const StreamInfo streams = probeStandardStreams();
  const SeedChoice choice = seedChoiceOfOption(optionText(commandTail));
  // The clock, whose time zone costs a file read, is read only when no seed replaces it.
  const TimeOfDay time = choice.useClock ? localTimeOfDay() : TimeOfDay{};
  const ConsoleShape shape{streams.columns, !streams.outputIsTerminal};
  const WeaponRun run = makeWeaponRun(choice, time, shape);
  if (run.failure) {
    fatalStop(*run.failure);
  }
  // The report would go into the earlier file, which the new weapon replaces: it is dropped,
  // and standard error says so.
  if (detachStandardOutputFrom(run.fileName)) {
    writeErrorLine("kravo: the report is not written: standard output is " + run.fileName +
                   ", the weapon's own file");
  }
  beginInteractiveOutput(streams);
  // The file name is on screen before the file is created, so it stands above any failure.
  // Whether standard output takes the report or not, the weapon is saved; that it did not is
  // said once the file is in place.
  std::string notTaken = writeReport(run.reportBeforeFile, streams);
  // A pipe that took nothing at all was never read: the text is lost, not left behind by a
  // reader that had what it wanted.
  if (notTaken == kReaderGone) {
    notTaken = "nothing reads the pipe";
  }
  const PluginFileWritten written = writePluginFile(run.fileName, run.pluginText);
  if (!written.notice.empty()) {
    writeErrorLine(written.notice);
  }
  if (written.failure) {
    fatalStop(*written.failure, windowClosesWithProgram()
                                    ? madeAgainLine(smallestSeedOf(run.weaponIndex))
                                    : std::string());
  }
  if (notTaken.empty()) {
    notTaken = writeReport(run.reportAfterFile, streams);
    if (notTaken == kReaderGone) {
      notTaken.clear();
    }
  }
  endInteractiveOutput();
  if (!notTaken.empty()) {
    writeErrorLine("kravo: standard output did not take the report: " + notTaken + "; " +
                   run.fileName + " is saved");
    return ExitStatus::Failed;
  }
  // The window is about to close, and the weapon would be lost from sight with it. The
  // smallest seed is worked out only here, never in an ordinary run.
  if (windowClosesWithProgram()) {
    const std::string fullPath = fullPathOf(run.fileName);
    writeStandardOutput(savedLine(fullPath, smallestSeedOf(run.weaponIndex),
                                  isArchiveCopy(fullPath, temporaryFolder())));
  }
  return ExitStatus::Success;
}

}  // namespace kravo
