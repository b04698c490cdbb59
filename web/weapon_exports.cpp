// The page's weapon binding: plain C functions over the program's core, exported from
// WebAssembly, that make a weapon and read it. The page holds one weapon at a time; a function
// that makes a weapon replaces it, and the functions that read it return views into it, valid
// until the next weapon is made. A weapon made on the side (for the card and the collection's
// files) leaves the current one as it is. Texts the page hands in come with their length in bytes
// (UTF-8), since a seed text from an address can hold a NUL; texts handed back are NUL-terminated
// and hold none of their own, but for those whose length a function beside them gives.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "catalogue/seed_lookup.h"
#include "catalogue/weapon_space.h"
#include "making/seed_option.h"
#include "making/weapon_run.h"
#include "output/console_report.h"
#include "output/fatal_report.h"
#include "output/number_text.h"
#include "output/plugin_file.h"
#include "output/quoted_text.h"
#include "page_core.h"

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

// A weapon made on the side of the current one: for the weapon card and the collection's files.
struct SideWeapon {
  std::string fileName;
  std::string pluginFile;
  std::string pluginLines;  // see kravo_plugin_lines
  std::string summary;      // the six summary values, as the plugin file writes numbers
  std::uint32_t smallestSeed = 0;
};
SideWeapon side;

std::string lookupProblem;
int lookupNearSeed = -1;  // the seed a near-miss file is almost the file of, or -1
std::string typedAnswer;  // the last answer of kravo_typed_without_blanks or _name_part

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
  const PluginFileLookup lookup = lookUpPluginFile(
      std::string_view(bytes, static_cast<std::size_t>(length)), pageSeeds(), pageNames());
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

// The largest whole seed a link's or a collection's list may name (4294967295): the page hands
// seeds to the core as 32-bit whole numbers.
EMSCRIPTEN_KEEPALIVE double kravo_largest_seed() { return kLargestWholeSeed; }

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
    for (const std::uint32_t seed : seedsOfName(*name, pageSeeds(), pageNames())) {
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
  side.smallestSeed = pageSeeds().smallestSeed[run.weaponIndex];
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

// The smallest whole seed N with which `kravo -r N` makes the side weapon: its catalogue row's.
EMSCRIPTEN_KEEPALIVE std::uint32_t kravo_side_smallest_seed() { return side.smallestSeed; }

// The side weapon's file line by line, as kravo_plugin_lines gives the current weapon's.
EMSCRIPTEN_KEEPALIVE const char* kravo_side_plugin_lines() { return side.pluginLines.c_str(); }

// A text the page shows that it did not make (a seed text, a file's name) as the command line's
// messages show it: as it is when every character is plain to see, else in the shell's $'...'
// form, so that no character can hide or reorder the text around it.
EMSCRIPTEN_KEEPALIVE const char* kravo_quoted_text(const char* text, int length) {
  answerText = quotedText(textOf(text, length));
  return answerText.c_str();
}

}  // extern "C"
