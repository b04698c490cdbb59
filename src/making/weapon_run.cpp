#include "making/weapon_run.h"

#include <utility>

#include "generation/random_source.h"
#include "generation/weapon_draw.h"
#include "output/plugin_file.h"

namespace kravo {

WeaponRun makeWeaponRun(const SeedChoice& choice, const TimeOfDay& time,
                        const ConsoleShape& shape) {
  WeaponRun run;
  if (choice.failure != Failure::None) {
    run.failure = FatalFailure{choice.failure, FatalSite::SeedNumber, seedFailureDetail(choice)};
    return run;
  }
  RandomSource source;
  Console console = openConsole(shape);
  // A seed replaces every bit the clock seed sets (bits 8 to 23; the low byte is the initial 0
  // either way), so only one of the two is mixed in.
  if (choice.useClock) {
    seedFromClock(source, time);
  } else {
    showSeedEcho(console, choice.seed);
    seedFromValue(source, choice.seed);
  }
  run.weaponIndex = source.state >> 8;
  run.weapon = drawWeapon(source);

  // The report shows only drawn values, so it is laid out once the whole weapon is drawn.
  showSummary(console, run.weapon.summary);
  run.fileName = pluginFileName(run.weapon.name);
  showFileName(console, run.fileName);
  run.pluginText = pluginText(run.weapon);
  run.reportBeforeFile = console.bytes;

  console.bytes.clear();
  showClosingHint(console);
  run.reportAfterFile = std::move(console.bytes);
  return run;
}

}  // namespace kravo
