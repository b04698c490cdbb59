/*
 * Sorts a command line into a mode by its first word and the number of arguments, and holds the
 * help, version and refusal texts. Words that may have arguments after them are tested first, then
 * those that must stand alone, and what is left is checked for the look of a long option.
 * refusalText relies on that order to tell a misused option from an unknown one.
 */
#include "cli/modes/usage.h"

#include "ascii.h"
#include "output/quoted_text.h"

namespace kravo {

namespace {

// The figures are written out by hand and must follow the code: 65,536 is kWeaponCount, and RPSJL
// is the weapon of seed 279.
constexpr std::string_view kHelp =
    "Usage: kravo [-r NUMBER]\n"
    "       kravo --list\n"
    "       kravo --seed-of FILE|NAME...\n"
    "       kravo --help | --version\n"
    "\n"
    "Invents one random weapon for the game's weapon-plugin tool: shows a short\n"
    "summary and writes the weapon as a plugin file named after it (for example\n"
    "RPSJL.QWX) into the current directory, replacing a file of the same name.\n"
    "\n"
    "  -r NUMBER       fix the seed, so that the same weapon can be made again\n"
    "                  (kravo -r 279 always writes RPSJL.QWX); without it the\n"
    "                  seed comes from the time of day\n"
    "  --list          write the catalogue of all 65,536 weapons as CSV: the\n"
    "                  smallest seed of each, its name and its file's values\n"
    "  --seed-of FILE  show the seed that makes a plugin file again; for a NAME\n"
    "                  such as RPSJL, every seed whose weapon has that name\n"
    "  -h, --help      show this text (on Windows also /?, -?, /h and /help)\n"
    "  --version       show the version and the licence\n"
    "\n"
    "--list and --seed-of count only as the first word, the others only as the\n"
    "whole command line; any other first word of \"--\" and a letter is refused.\n"
    "Anything else is read as seed text: \"kravo 279\" is seed 9, since without\n"
    "\"-r \" the first two characters are skipped.\n"
    "\n"
    "Exit status: 0 on success; 1 when the run stopped with a report (the file\n"
    "could not be written, or the seed number is out of range) or --seed-of found\n"
    "nothing or could not read a file; 2 for an unknown option or a wrong --list\n"
    "or --seed-of line.\n";

// KRAVO_VERSION has to expand to a string literal, since it is joined to its neighbours at compile
// time.
constexpr std::string_view kVersion =
    "kravo " KRAVO_VERSION
    "\n"
    "Copyright (c) 2026 the kravo authors\n"
    "License MIT: <https://opensource.org/license/mit>\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// How Windows programs are asked for their usage, in any case, as the host's own programs take
// them: /?, -?, /h, -h, /help, -help.
bool isWindowsHelpWord(std::string_view word) {
  // Kept in capitals because only the typed word is raised before the comparison; an entry in
  // small letters would never match.
  constexpr std::string_view kWords[] = {"/?", "-?", "/H", "-H", "/HELP", "-HELP"};
  for (const std::string_view help : kWords) {
    // Equal lengths keep the index inside both words and rule out prefixes: "/Help" fails against
    // "/H" here and matches "/HELP".
    bool same = word.size() == help.size();
    for (std::size_t i = 0; same && i < word.size(); ++i) {
      same = asciiUpper(word[i]) == help[i];
    }
    if (same) {
      return true;
    }
  }
  return false;
}

// "--" and a letter: what a long option looks like, mistyped or not ("--5" is seed text).
bool looksLikeLongOption(std::string_view word) {
  // The length is tested first so that word[2] exists; a bare "--" is therefore no long option.
  return word.size() > 2 && word.starts_with("--") &&
         ((word[2] >= 'a' && word[2] <= 'z') || (word[2] >= 'A' && word[2] <= 'Z'));
}

// An option that chooseMode accepts only alone belongs here too, or refusalText calls it unknown
// when something follows it.
bool isAloneOption(std::string_view word) { return word == "--help" || word == "--version"; }

}  // namespace

Mode chooseMode(std::span<const std::string> arguments, bool slashOptions) {
  if (arguments.empty()) {
    return Mode::Run;
  }
  const std::string_view first = arguments[0];
  // Matched whatever follows: listCatalogue itself turns down "--list x", and showSeedsOf a bare
  // "--seed-of".
  if (first == "--list") {
    return Mode::List;
  }
  if (first == "--seed-of") {
    return Mode::SeedOf;
  }
  if (arguments.size() == 1) {
    if (first == "--help" || first == "-h" || (slashOptions && isWindowsHelpWord(first))) {
      return Mode::Help;
    }
    if (first == "--version") {
      return Mode::Version;
    }
  }
  // "--help x" skips the block above, having two arguments, and is refused here; "--5" has no
  // letter after the dashes and is a run.
  return looksLikeLongOption(first) ? Mode::Refused : Mode::Run;
}

std::string refusalText(std::span<const std::string> arguments) {
  // There is a first word to read, because chooseMode gives Run, not Refused, for an empty command
  // line.
  const std::string_view first = arguments[0];
  // Only the first extra word is named: "--help x y" reports x.
  if (isAloneOption(first) && arguments.size() > 1) {
    return "kravo: " + std::string(first) + " takes nothing after it: " + quotedText(arguments[1]);
  }
  return "kravo: unknown option " + quotedText(first) + " (see kravo --help)";
}

std::string_view helpText() { return kHelp; }

std::string_view versionText() { return kVersion; }

}  // namespace kravo
