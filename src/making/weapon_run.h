// The whole weapon run as values: from a seed choice and a time of day to the report, the
// weapon and its plugin file, in the run's one order. Pure; every front end makes its run here
// and alone shows the report and stores the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "making/seed_option.h"
#include "output/console_report.h"
#include "output/fatal_report.h"
#include "records.h"

namespace kravo {

struct WeaponRun {
  std::string reportBeforeFile;  // seed echo, summary and file name: shown before the file
  std::string reportAfterFile;   // the closing hint: shown once the file is stored
  WeaponRecord weapon;
  std::uint32_t weaponIndex = 0;  // the weapon's place in the weapon space (catalogue/)
  std::string fileName;           // "RPSJL.QWX"
  std::string pluginText;         // the file's exact bytes
  // The seed could not be taken: then nothing above is made, and the run stops with this
  // failure instead (its report: fatalReport in output/fatal_report.h).
  std::optional<FatalFailure> failure;
};

// The run the choice asks for. The time of day is read only when the choice is the clock.
// The report is laid out for the shape; its two parts are one console's bytes, so the closing
// hint continues where the file name left the cursor.
WeaponRun makeWeaponRun(const SeedChoice& choice, const TimeOfDay& time, const ConsoleShape& shape);

}  // namespace kravo
