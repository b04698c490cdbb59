#include "cli/run.h"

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
  writeReport(run.reportBeforeFile, streams);
  const PluginFileWritten written = writePluginFile(run.fileName, run.pluginText);
  if (!written.notice.empty()) {
    writeErrorLine(written.notice);
  }
  if (written.failure) {
    fatalStop(*written.failure);
  }
  writeReport(run.reportAfterFile, streams);
  endInteractiveOutput();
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
