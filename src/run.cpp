#include "run.h"

#include <string>

#include "generation/random_source.h"
#include "generation/seed_option.h"
#include "generation/weapon_draw.h"
#include "output/console_report.h"
#include "output/plugin_file.h"
#include "platform/clock.h"
#include "platform/terminal.h"
#include "records.h"

int runProgram(std::string_view commandTail) {
  prepareStandardStreams();
  Console console = openConsole(probeStandardStreams());
  RandomSource source;
  WeaponRecord weapon;

  // A seed option replaces every bit the clock seed sets (bits 8 to 23; the low byte is the
  // initial 0 either way), so the clock, whose time zone costs a file read, is read only when
  // there is no option.
  const std::string option = optionText(commandTail);
  if (option.empty()) {
    seedFromClock(source, localTimeOfDay());
  }
  applySeedOption(source, console, option);
  weapon.summary = drawSummary(source);
  showSummary(console, weapon.summary);
  flushConsole(console);

  weapon.name = drawName(source);
  showFileName(console, weapon.name);
  // The file name is on screen before the file is created, so it stands above any failure.
  flushConsole(console);

  weapon.plugin = drawPluginValues(source);
  writePluginFile(weapon);

  showClosingHint(console);
  closeConsole(console);
  return 0;
}
