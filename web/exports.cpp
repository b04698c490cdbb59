// The page's front end: plain C functions over the program's core, exported from WebAssembly.
// The page holds one weapon at a time; a function that makes a weapon replaces it, and the
// functions that read it return views into it, valid until the next weapon is made. Texts the
// page hands in come with their length in bytes (UTF-8), since a seed text from an address can
// hold a NUL; texts handed back are NUL-terminated and hold none of their own, but for those
// whose length a function beside them gives.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_order.h"
#include "catalogue/catalogue_rows.h"
#include "catalogue/catalogue_standing.h"
#include "catalogue/seed_lookup.h"
#include "catalogue/weapon_space.h"
#include "making/seed_option.h"
#include "making/weapon_run.h"
#include "output/console_report.h"
#include "output/fatal_report.h"

namespace kravo {
namespace {

// What the page shows of its weapon.
struct PageWeapon {
  std::string failure;      // empty, "Overflow" or "Type mismatch"
  std::string report;       // the console's bytes, colour changes marked, the arrow as UTF-8
  std::string fileName;     // empty after a failure
  std::string pluginFile;   // empty after a failure
  std::string pluginLines;  // empty after a failure; see kravo_plugin_lines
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

// The word of a line's source, as kravo_plugin_lines gives it.
std::string_view sourceWord(LineSource source) {
  switch (source) {
    case LineSource::Fixed:
      return "fixed";
    case LineSource::Name:
      return "name";
    case LineSource::Summary:
      return "summary";
    case LineSource::Drawn:
      return "drawn";
    case LineSource::SwitchedOff:
      return "off";
  }
  return "fixed";
}

// The weapon's file line by line, for the weapon card: "KEY\tVALUE\tSOURCE\n" per line, the
// value without the blanks around it (the sign's place, the name's padding).
std::string pageLines(const WeaponRecord& weapon) {
  std::string text;
  for (const PluginLineText& line : pluginLineTexts(weapon)) {
    std::string_view value = line.value;
    value.remove_prefix(std::min(value.find_first_not_of(' '), value.size()));
    value.remove_suffix(value.size() - std::min(value.find_last_not_of(' ') + 1, value.size()));
    text.append(line.key).append("\t").append(value).append("\t");
    text.append(sourceWord(line.source)).append("\n");
  }
  return text;
}

// Shows the run as the page's current weapon: 0, or 1 when the run stopped instead, and then
// the report is the fatal report and there is no file.
int showRun(const WeaponRun& run) {
  current = PageWeapon{};
  if (run.failure) {
    current.failure = failureText(run.failure->failure);
    current.report = fatalReport(run.failure->failure, run.failure->site);
    return 1;
  }
  current.report = pageText(run.reportBeforeFile + run.reportAfterFile);
  current.fileName = run.fileName;
  current.pluginFile = run.pluginText;
  current.pluginLines = pageLines(run.weapon);
  current.smallestSeed = smallestSeedOf(run.weaponIndex);
  return 0;
}

std::string lookupProblem;
int lookupNearSeed = -1;
std::string typedAnswer;  // the last answer of kravo_typed_without_blanks or _name_part

// A text the page handed in with its length.
std::string_view textOf(const char* text, int length) {
  return {text, static_cast<std::size_t>(std::max(length, 0))};
}

}  // namespace
}  // namespace kravo

// The exports are C functions outside the project's namespace, each a thin call into it.
using namespace kravo;  // NOLINT(google-build-using-namespace)

extern "C" {

// Makes the weapon that `kravo -r TEXT` makes, read by the same rules; returns 0. When that run
// would stop instead (Overflow, Type mismatch), returns 1: the report is the fatal report and
// there is no file.
EMSCRIPTEN_KEEPALIVE int kravo_weapon_of_seed_text(const char* text, int length) {
  return showRun(
      makeWeaponRun(seedChoiceOfSeedText(textOf(text, length)), TimeOfDay{}, kPageConsole));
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

// The smallest seed whose run writes exactly these bytes, or -1: then kravo_lookup_problem
// says why (not a plugin file at all, or no seed makes it).
EMSCRIPTEN_KEEPALIVE int kravo_seed_of_file(const char* bytes, int length) {
  const PluginFileLookup lookup =
      lookUpPluginFile(std::string_view(bytes, static_cast<std::size_t>(length)), seeds(), names());
  lookupProblem = lookup.problem;
  lookupNearSeed = lookup.nearSeed ? static_cast<int>(*lookup.nearSeed) : -1;
  return lookup.seed ? static_cast<int>(*lookup.seed) : -1;
}

// Why the last file looked up has no seed.
EMSCRIPTEN_KEEPALIVE const char* kravo_lookup_problem() { return lookupProblem.c_str(); }

// The seed whose file the last file looked up is apart from its flaws (a near miss), or -1.
EMSCRIPTEN_KEEPALIVE int kravo_lookup_near_seed() { return lookupNearSeed; }

// The most bytes of a file that kravo_seed_of_file needs (1,633): a file of more bytes than
// one less than this is no plugin file, and these many tell so.
EMSCRIPTEN_KEEPALIVE int kravo_lookup_byte_limit() { return static_cast<int>(kLookupByteLimit); }

// The current weapon's file line by line: "KEY\tVALUE\tSOURCE\n" for each of its lines in file
// order, the key without its colon, the value without the blanks around it, and the source one
// of "fixed" (the same in every file), "name", "summary" (AMMO, SHOTDELAY, LOADINGTIME,
// NUMOBJECTS), "drawn" or "off" (a drawn line this weapon stores as the fixed 0). Empty after a
// failure.
EMSCRIPTEN_KEEPALIVE const char* kravo_plugin_lines() { return current.pluginLines.c_str(); }

// The plugin file's extension, ".QWX", and its number of lines, 49.
EMSCRIPTEN_KEEPALIVE const char* kravo_plugin_extension() { return kPluginExtension.data(); }
EMSCRIPTEN_KEEPALIVE int kravo_plugin_line_count() { return static_cast<int>(kPluginLineCount); }

// The fewest and the most letters of a weapon's name (3 and 8), and the longest file name with
// its extension (12 characters).
EMSCRIPTEN_KEEPALIVE int kravo_shortest_name() { return static_cast<int>(kShortestName); }
EMSCRIPTEN_KEEPALIVE int kravo_longest_name() { return static_cast<int>(kLongestName); }
EMSCRIPTEN_KEEPALIVE int kravo_longest_file_name() { return static_cast<int>(kLongestFileName); }

// The number of weapons, 65,536: the catalogue's rows.
EMSCRIPTEN_KEEPALIVE int kravo_weapon_count() { return static_cast<int>(kWeaponCount); }

// The console the page's report is laid out for: its width in columns (80), and the colour (7)
// the report starts in, before its first colour change.
EMSCRIPTEN_KEEPALIVE int kravo_console_width() { return kPageConsole.width; }
EMSCRIPTEN_KEEPALIVE int kravo_default_colour() { return kDefaultColour; }

// How many of the text's first bytes an address carries of it: those the number reader looks
// at, which make the same weapon and the same failure line as the whole text.
EMSCRIPTEN_KEEPALIVE int kravo_carried_seed_text_length(const char* text, int length) {
  return static_cast<int>(carriedSeedText(textOf(text, length)).size());
}

// The typed text without the blanks and tabs around it, and the part of it a name is looked for
// by (in capitals, without ".QWX"): the trimming the seed box and the name filter share with
// kravo_seeds_of_name. Each answer is kravo_typed_answer_length bytes long, NULs and all.
EMSCRIPTEN_KEEPALIVE const char* kravo_typed_without_blanks(const char* text, int length) {
  typedAnswer = typedWithoutBlanks(textOf(text, length));
  return typedAnswer.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* kravo_typed_name_part(const char* text, int length) {
  typedAnswer = typedNamePart(textOf(text, length));
  return typedAnswer.c_str();
}
EMSCRIPTEN_KEEPALIVE int kravo_typed_answer_length() {
  return static_cast<int>(typedAnswer.size());
}

}  // extern "C"

// --- The player's page: a seed's weapon beside the one shown, names, the catalogue in steps -----
// Each function below works through the core's own functions and leaves the current weapon as
// it is.

#include <cstring>

#include "output/number_text.h"
#include "output/quoted_text.h"

namespace kravo {
namespace {

// A weapon made on the side of the current one: for the weapon card and the collection's files.
struct SideWeapon {
  std::string fileName;
  std::string pluginFile;
  std::string pluginLines;  // see kravo_plugin_lines
  std::string summary;      // the six summary values, as the plugin file writes numbers
};
SideWeapon side;

std::string answerText;  // what the last function below that returns a text returned

// The catalogue built in steps, each leaving the browser free to paint and take input between
// them; held only here: the page reads its rows out of the WebAssembly memory.
struct SteppedCatalogue {
  std::vector<std::int32_t> numbers;  // per weapon: the seed, then the row's 31 numbers
  std::vector<char> names;            // per weapon: 8 characters, NUL-padded
  std::uint32_t built = 0;            // rows built, smallest seed first
  // The rows by name and the room to sort them in, made with the rows: the memory never grows
  // after the first step, which would leave the page's views of it empty.
  std::vector<std::uint32_t> byName;
  std::vector<std::uint32_t> scratch;
  // What byName holds: the first `orderedRows` rows, descending or not, ordered by their
  // names' characters from `orderedFrom` on (kCatalogueNameWidth: not yet by any). The page
  // orders them in steps while loading, so that the first sort by name only copies them.
  std::uint32_t orderedRows = 0;
  bool orderedDescending = false;
  std::size_t orderedFrom = kCatalogueNameWidth;
  // Where each value stands, indexed once the rows are whole, a few numbers at a time; until it
  // is whole, or where it has no room, a standing is counted over every row.
  StandingIndex standing;
  bool standingWithoutRoom = false;
};
SteppedCatalogue stepped;

}  // namespace
}  // namespace kravo

extern "C" {

// The length of kravo_plugin_file()'s text, so that the page hands the file over as bytes. The
// file holds no NUL.
EMSCRIPTEN_KEEPALIVE int kravo_plugin_file_length() {
  return static_cast<int>(std::strlen(kravo_plugin_file()));
}

// The line `kravo -r TEXT` writes on standard error when the text stops the run ("seed number
// out of range: 1E39"); empty when the text makes a weapon.
EMSCRIPTEN_KEEPALIVE const char* kravo_seed_failure_line(const char* text, int length) {
  const SeedChoice choice = seedChoiceOfSeedText(textOf(text, length));
  answerText = choice.failure == Failure::None ? std::string() : seedFailureDetail(choice);
  return answerText.c_str();
}

// The seed number the text reads as (0 when it stops the run): a text without digits reads as 0.
EMSCRIPTEN_KEEPALIVE double kravo_seed_number(const char* text, int length) {
  const SeedChoice choice = seedChoiceOfSeedText(textOf(text, length));
  return choice.failure == Failure::None ? choice.seed : 0;
}

// The smallest seed of every weapon with the name the text spells (letters in any case, with or
// without ".QWX", blanks around it allowed), smallest first and comma-separated: "279". Empty
// when the text spells no name or no weapon has it.
EMSCRIPTEN_KEEPALIVE const char* kravo_seeds_of_name(const char* text, int length) {
  answerText.clear();
  if (const std::optional<std::string> name = weaponNameOfTyped(textOf(text, length))) {
    for (const std::uint32_t seed : seedsOfName(*name, seeds(), names())) {
      answerText += (answerText.empty() ? "" : ",") + std::to_string(seed);
    }
  }
  return answerText.c_str();
}

// The weapon name the text spells as kravo_seeds_of_name reads it, in capitals and without
// ".QWX" ("RPSJL" for " rpsjl.qwx "); empty when it spells none.
EMSCRIPTEN_KEEPALIVE const char* kravo_name_of_text(const char* text, int length) {
  answerText = weaponNameOfTyped(textOf(text, length)).value_or("");
  return answerText.c_str();
}

// Makes the weapon of `kravo -r SEED` (a whole seed) on the side; the three functions after it
// read it: the file's name, its bytes (kravo_side_file_length of them) and the summary.
EMSCRIPTEN_KEEPALIVE void kravo_side_weapon(std::uint32_t seed) {
  const WeaponRun run =
      makeWeaponRun(seedChoiceOfSeedText(std::to_string(seed)), TimeOfDay{}, kPageConsole);
  side.fileName = run.fileName;
  side.pluginFile = run.pluginText;
  side.pluginLines = pageLines(run.weapon);
  side.summary.clear();
  const SummaryValues& values = run.weapon.summary;
  for (const float value :
       {values.ammo, values.numobj, values.tbs, values.temp, values.temp2, values.reload}) {
    const std::string text = valueText(value);
    side.summary += (side.summary.empty() ? "" : ",") + text.substr(text[0] == ' ' ? 1 : 0);
  }
}
EMSCRIPTEN_KEEPALIVE const char* kravo_side_file_name() { return side.fileName.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* kravo_side_file() { return side.pluginFile.c_str(); }
EMSCRIPTEN_KEEPALIVE int kravo_side_file_length() {
  return static_cast<int>(side.pluginFile.size());
}

// The side weapon's summary: ammo, numobj, tbs, temp, temp2 and reload, comma-separated.
EMSCRIPTEN_KEEPALIVE const char* kravo_side_summary() { return side.summary.c_str(); }

// The side weapon's file line by line, as kravo_plugin_lines gives the current weapon's.
EMSCRIPTEN_KEEPALIVE const char* kravo_side_plugin_lines() { return side.pluginLines.c_str(); }

// The catalogue's CSV header without its line end: "SEED,NAME,ACCADD,...". It builds no
// catalogue.
EMSCRIPTEN_KEEPALIVE const char* kravo_catalogue_columns() {
  answerText = catalogueHeader();
  answerText.pop_back();
  return answerText.c_str();
}

// Builds up to `count` more rows of the catalogue, smallest seed first, and returns how many are
// built (65,536 when it is whole). The storage is set aside whole on the first call, so that the
// rows never move while the page reads them, but filled only as the rows are built: zeroing
// its 8.5 MB at once made the first call some 40 ms on a phone.
EMSCRIPTEN_KEEPALIVE int kravo_catalogue_step(int count) {
  if (stepped.numbers.capacity() == 0) {
    stepped.numbers.reserve(std::size_t{kWeaponCount} * kCatalogueRowNumbers);
    stepped.names.reserve(std::size_t{kWeaponCount} * kCatalogueNameWidth);
    stepped.byName.resize(kWeaponCount);
    stepped.scratch.resize(kWeaponCount);
    stepped.standing = makeStandingIndex(kCatalogueStandingRoom);
  }
  const std::uint32_t end =
      std::min(kWeaponCount, stepped.built + static_cast<std::uint32_t>(std::max(count, 0)));
  stepped.numbers.resize(std::size_t{end} * kCatalogueRowNumbers);
  stepped.names.resize(std::size_t{end} * kCatalogueNameWidth, '\0');
  for (; stepped.built < end; ++stepped.built) {
    const CatalogueRow row = catalogueRowAt(seeds(), stepped.built);
    std::int32_t* numbers = &stepped.numbers[stepped.built * kCatalogueRowNumbers];
    *numbers++ = static_cast<std::int32_t>(row.seed);
    for (const std::int32_t number : catalogueNumbers(row.weapon)) {
      *numbers++ = number;
    }
    row.weapon.name.copy(&stepped.names[std::size_t{stepped.built} * kCatalogueNameWidth],
                         kCatalogueNameWidth);
  }
  return static_cast<int>(stepped.built);
}

// The rows kravo_catalogue_step has built: 32 numbers per row (the seed, then the row's 31
// numbers), and 8 NUL-padded name characters per row.
EMSCRIPTEN_KEEPALIVE const std::int32_t* kravo_catalogue_step_numbers() {
  return stepped.numbers.data();
}
EMSCRIPTEN_KEEPALIVE const char* kravo_catalogue_step_names() { return stepped.names.data(); }

// Orders the built rows by `characters` more of their names' characters, last first (a pass
// of some 5 ms on a phone each), ascending or descending, and returns how many characters are
// left to order by: 0 when the rows are in name order. Asked for the other order, or after more
// rows were built, it starts anew.
EMSCRIPTEN_KEEPALIVE int kravo_catalogue_name_order_step(int descending, int characters) {
  const std::span<std::uint32_t> order = std::span(stepped.byName).first(stepped.built);
  if (stepped.orderedRows != stepped.built || stepped.orderedDescending != (descending != 0)) {
    for (std::uint32_t row = 0; row < stepped.built; ++row) {
      order[row] = row;
    }
    stepped.orderedRows = stepped.built;
    stepped.orderedDescending = descending != 0;
    stepped.orderedFrom = kCatalogueNameWidth;
  }
  const std::size_t last = stepped.orderedFrom;
  stepped.orderedFrom = last - std::min(last, static_cast<std::size_t>(std::max(characters, 0)));
  orderByNameCharacters(
      std::span(stepped.names).first(std::size_t{stepped.built} * kCatalogueNameWidth),
      descending != 0, order, std::span(stepped.scratch).first(stepped.built), stepped.orderedFrom,
      last);
  return static_cast<int>(stepped.orderedFrom);
}

// The built rows in the order of their names, ascending or descending, rows of one name in row
// order: kravo_catalogue_step's count of rows. The page only reads it; valid until the next call
// of this or kravo_catalogue_name_order_step.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* kravo_catalogue_name_order(int descending) {
  kravo_catalogue_name_order_step(descending, static_cast<int>(kCatalogueNameWidth));
  return stepped.byName.data();
}

// Where the built row at `row` stands among all built rows: for each of its 32 numbers the count
// of rows that hold less, then for each the count that hold the same (itself included). Valid
// until the next call; 0 for a row not built.
static_assert(sizeof(CatalogueStanding) == 2 * kCatalogueRowNumbers * sizeof(std::uint32_t),
              "the page reads the counts below and the same as one array");
EMSCRIPTEN_KEEPALIVE const std::uint32_t* kravo_catalogue_standing(int row) {
  static CatalogueStanding standing;
  if (row < 0 || static_cast<std::uint32_t>(row) >= stepped.built) {
    return nullptr;
  }
  const auto rows =
      std::span(stepped.numbers).first(std::size_t{stepped.built} * kCatalogueRowNumbers);
  standing =
      stepped.standing.indexed == kCatalogueRowNumbers && stepped.standing.rows == stepped.built
          ? indexedStanding(stepped.standing, rows, static_cast<std::size_t>(row))
          : catalogueStanding(rows, static_cast<std::size_t>(row));
  return standing.below.data();
}

// Indexes up to `count` more numbers of the whole catalogue's rows for kravo_catalogue_standing
// (a pass over the rows each, some 2 ms on a phone), and returns how many are left: 0 once the
// index is whole, or when it cannot be (the standing is then counted each time). Before the
// catalogue is whole it indexes nothing.
EMSCRIPTEN_KEEPALIVE int kravo_catalogue_standing_index_step(int count) {
  if (stepped.built < kWeaponCount) {
    return static_cast<int>(kCatalogueRowNumbers);
  }
  const auto rows =
      std::span(stepped.numbers).first(std::size_t{kWeaponCount} * kCatalogueRowNumbers);
  for (int done = 0; done < count && !stepped.standingWithoutRoom &&
                     stepped.standing.indexed < kCatalogueRowNumbers;
       ++done) {
    stepped.standingWithoutRoom = !indexNextNumber(stepped.standing, rows);
  }
  return stepped.standingWithoutRoom
             ? 0
             : static_cast<int>(kCatalogueRowNumbers - stepped.standing.indexed);
}

// A text the page shows that it did not make (a seed text, a file's name) as the command line's
// messages show it: as it is when every character is plain to see, else in the shell's $'...'
// form, so that no character can hide or reorder the text around it.
EMSCRIPTEN_KEEPALIVE const char* kravo_quoted_text(const char* text, int length) {
  answerText = quotedText(textOf(text, length));
  return answerText.c_str();
}

// The layout of those rows: the numbers per row (32: the seed, then 31), the name characters
// per row (8), and the least and greatest number a row holds, seed included (-1000, 131071).
EMSCRIPTEN_KEEPALIVE int kravo_catalogue_row_numbers() {
  return static_cast<int>(kCatalogueRowNumbers);
}
EMSCRIPTEN_KEEPALIVE int kravo_catalogue_name_width() {
  return static_cast<int>(kCatalogueNameWidth);
}
EMSCRIPTEN_KEEPALIVE int kravo_catalogue_lowest_number() { return kCatalogueLowestNumber; }
EMSCRIPTEN_KEEPALIVE int kravo_catalogue_highest_number() { return kCatalogueHighestNumber; }

}  // extern "C"
