// The page's front end: plain C functions over the program's core, exported from WebAssembly.
// The page holds one weapon at a time; a function that makes a weapon replaces it, and the
// functions that read it return views into it, valid until the next weapon is made. Texts are
// NUL-terminated; none of them holds a NUL of its own.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/catalogue_rows.h"
#include "catalogue/seed_lookup.h"
#include "catalogue/weapon_space.h"
#include "generation/seed_option.h"
#include "generation/weapon_run.h"
#include "output/console_report.h"
#include "output/fatal_report.h"

namespace {

// What the page shows of its weapon.
struct PageWeapon {
  std::string failure;     // empty, "Overflow" or "Type mismatch"
  std::string report;      // the console's bytes, colour changes marked, the arrow as UTF-8
  std::string fileName;    // empty after a failure
  std::string pluginFile;  // empty after a failure
  std::uint32_t smallestSeed = 0;
};
PageWeapon current;

// The page draws the report on an 80-column console that takes colours.
constexpr ConsoleShape kPageConsole{80, false};

const WeaponSeeds& seeds() {
  static const WeaponSeeds kSeeds = weaponSeeds();
  return kSeeds;
}

// Made on the first file looked up, and then kept for every file after it.
const NameIndex& names() {
  static const NameIndex kNames = nameIndex();
  return kNames;
}

// The report with the arrow as the page's text shows it; the colour marks stay for the script.
std::string pageText(std::string_view report) {
  std::string text;
  for (const char c : report) {
    if (c == kArrow) {
      text += "\u2192";
    } else {
      text += c;
    }
  }
  return text;
}

// Shows the run as the page's current weapon: 0, or 1 when the run stopped instead, and then
// the report is the fatal report and there is no file.
int showRun(const WeaponRun& run) {
  current = PageWeapon{};
  if (run.failure) {
    current.failure = failureText(run.failure->failure);
    current.report = run.fatalReport;
    return 1;
  }
  current.report = pageText(run.reportBeforeFile + run.reportAfterFile);
  current.fileName = run.fileName;
  current.pluginFile = run.pluginText;
  current.smallestSeed = seeds().smallestSeed[run.weaponIndex];
  return 0;
}

struct Catalogue {
  std::string header;
  std::vector<std::int32_t> numbers;  // per weapon: the seed, then the 31 numbers
  std::vector<char> names;            // per weapon: 8 characters, NUL-padded
};

Catalogue buildCatalogue() {
  Catalogue built;
  built.header = catalogueHeader();
  built.header.pop_back();  // the line end
  built.numbers.resize(std::size_t{kWeaponCount} * (kCatalogueNumberColumns + 1));
  built.names.resize(std::size_t{kWeaponCount} * 8, '\0');
  std::int32_t* numbers = built.numbers.data();
  char* names = built.names.data();
  for (const std::uint32_t index : seeds().bySeed) {
    const WeaponRecord weapon = weaponOfIndex(index);
    *numbers++ = static_cast<std::int32_t>(seeds().smallestSeed[index]);
    for (const std::int32_t number : catalogueNumbers(weapon)) {
      *numbers++ = number;
    }
    weapon.name.copy(names, 8);
    names += 8;
  }
  return built;
}

const Catalogue& catalogue() {
  static const Catalogue kCatalogue = buildCatalogue();
  return kCatalogue;
}

std::string lookupProblem;

}  // namespace

extern "C" {

// Makes the weapon that `kravo -r TEXT` makes, read by the same rules; returns 0. When that run
// would stop instead (Overflow, Type mismatch), returns 1: the report is the fatal report and
// there is no file.
EMSCRIPTEN_KEEPALIVE int kravo_weapon_of_seed_text(const char* text) {
  return showRun(makeWeaponRun(seedChoiceOfSeedText(text), TimeOfDay{}, kPageConsole));
}

// Makes the weapon that a run without a command line makes at this local time of day.
EMSCRIPTEN_KEEPALIVE int kravo_weapon_of_time(int hours, int minutes, int seconds, int hundredths) {
  SeedChoice clock;
  clock.useClock = true;
  return showRun(
      makeWeaponRun(clock, TimeOfDay{hours, minutes, seconds, hundredths}, kPageConsole));
}

// The current weapon's console report as the console shows it: line breaks as CR LF, and where
// the colour changes the byte 0x1B and the colour number (0 to 15) as one hexadecimal digit.
EMSCRIPTEN_KEEPALIVE const char* kravo_report() { return current.report.c_str(); }

// Why the last seed text made no weapon ("Overflow", "Type mismatch"); empty when it did.
EMSCRIPTEN_KEEPALIVE const char* kravo_failure() { return current.failure.c_str(); }

// The plugin file's name and its exact bytes: CR LF line ends, no end mark.
EMSCRIPTEN_KEEPALIVE const char* kravo_file_name() { return current.fileName.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* kravo_plugin_file() { return current.pluginFile.c_str(); }

// The smallest whole seed N with which `kravo -r N` makes the current weapon.
EMSCRIPTEN_KEEPALIVE std::uint32_t kravo_smallest_seed() { return current.smallestSeed; }

// The catalogue, built on the first call (about 65,536 weapons' worth of draws): its CSV header
// without the line end.
EMSCRIPTEN_KEEPALIVE const char* kravo_catalogue_header() { return catalogue().header.c_str(); }

// 65,536 rows of 32 numbers, smallest seed first: the seed, then the row's 31 numbers.
EMSCRIPTEN_KEEPALIVE const std::int32_t* kravo_catalogue_numbers() {
  return catalogue().numbers.data();
}

// The rows' names, 8 characters each, padded with NUL.
EMSCRIPTEN_KEEPALIVE const char* kravo_catalogue_names() { return catalogue().names.data(); }

// The smallest seed whose run writes exactly these bytes, or -1: then kravo_lookup_problem
// says why (not a plugin file at all, or no seed makes it).
EMSCRIPTEN_KEEPALIVE int kravo_seed_of_file(const char* bytes, int length) {
  const PluginFileLookup lookup =
      lookUpPluginFile(std::string_view(bytes, static_cast<std::size_t>(length)), seeds(), names());
  lookupProblem = lookup.problem;
  return lookup.seed ? static_cast<int>(*lookup.seed) : -1;
}

// Why the last file looked up has no seed.
EMSCRIPTEN_KEEPALIVE const char* kravo_lookup_problem() { return lookupProblem.c_str(); }

}  // extern "C"
