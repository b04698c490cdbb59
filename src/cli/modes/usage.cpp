#include "cli/modes/usage.h"

#include <algorithm>

#include "ascii.h"
#include "output/quoted_text.h"

namespace kravo {

namespace {

constexpr std::string_view kHelp =
    "Usage: kravo [-r NUMBER]\n"
    "       kravo --list\n"
    "       kravo --seed-of FILE|NAME...\n"
    "       kravo FILE.QWX...\n"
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
    "  FILE.QWX...     existing plugin files alone, as a file dropped on the\n"
    "                  program passes them: the same as --seed-of FILE.QWX...\n"
    "  -h, --help      show this text (on Windows also /?, -?, /h and /help)\n"
    "  --version       show the version and the licence\n"
    "\n"
    "On Windows /list, /seed-of, /version and -list, -seed-of, -version are the\n"
    "same options, in any case. --list and --seed-of count only as the first\n"
    "word, the others only as the whole command line. Any other first word of\n"
    "\"--\" or \"-\" and a letter (on Windows also \"/\" and a letter) is refused,\n"
    "except -r itself: -r5 and -rx are seed text, and so is \"kravo -5\".\n"
    "Anything else is read as seed text: \"kravo 279\" is seed 9, since without\n"
    "\"-r \" the first two characters are skipped.\n"
    "\n"
    "Exit status: 0 on success; 1 when the run stopped with a report (the file\n"
    "could not be written, or the seed number is out of range) or --seed-of found\n"
    "nothing or could not read a file; 2 for an unknown option or a wrong --list\n"
    "or --seed-of line.\n";

// The second line names the commit the program was built from, so that a binary found anywhere
// leads back to its source.
constexpr std::string_view kVersion =
    "kravo " KRAVO_VERSION
    "\n"
    "Built from commit " KRAVO_COMMIT
    "\n"
    "Copyright (c) 2026 the kravo authors\n"
    "License MIT: <https://opensource.org/license/mit>\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

enum class Option { None, Help, Version, List, SeedOf };

// The option a word names. Windows programs take "/" or a single "-" and ignore case, and
// players there try /list, -version and /? as they would with the host's own tools.
Option optionOf(std::string_view word, bool slashOptions) {
  if (word == "--help" || word == "-h") {
    return Option::Help;
  }
  if (word == "--version") {
    return Option::Version;
  }
  if (word == "--list") {
    return Option::List;
  }
  if (word == "--seed-of") {
    return Option::SeedOf;
  }
  if (!slashOptions || word.size() < 2 || (word[0] != '/' && word[0] != '-') ||
      word.starts_with("--")) {
    return Option::None;
  }
  const std::string name = asciiUpper(word.substr(1));
  if (name == "?" || name == "H" || name == "HELP") {
    return Option::Help;
  }
  if (name == "VERSION") {
    return Option::Version;
  }
  if (name == "LIST") {
    return Option::List;
  }
  return name == "SEED-OF" ? Option::SeedOf : Option::None;
}

// "--" and a letter: what a long option looks like, mistyped or not ("--5" is seed text).
bool looksLikeLongOption(std::string_view word) {
  return word.size() > 2 && word.starts_with("--") && isLetter(word[2]);
}

// "-" and a letter, or on Windows "/" and a letter: what a short option looks like there. The
// seed option's marker is not one: "-r5", "-rx" and "/r 279" have always been seed text.
bool looksLikeShortOption(std::string_view word, bool slashOptions) {
  return word.size() >= 2 && (word[0] == '-' || (slashOptions && word[0] == '/')) &&
         isLetter(word[1]) && word[1] != 'r' && word[1] != 'R';
}

bool endsInPluginExtension(std::string_view argument) {
  constexpr std::string_view kExtension = ".QWX";
  return argument.size() > kExtension.size() &&
         asciiUpper(argument.substr(argument.size() - kExtension.size())) == kExtension;
}

bool isAbsolutePath(std::string_view argument, bool windowsPaths) {
  if (!windowsPaths) {
    return argument.starts_with('/');
  }
  const auto separator = [](char c) { return c == '\\' || c == '/'; };
  const bool drive =
      argument.size() >= 3 && isLetter(argument[0]) && argument[1] == ':' && separator(argument[2]);
  const bool server = argument.size() >= 3 && separator(argument[0]) && separator(argument[1]) &&
                      !separator(argument[2]);
  return drive || server;
}

}  // namespace

Mode chooseMode(std::span<const std::string> arguments, bool slashOptions) {
  if (arguments.empty()) {
    return Mode::Run;
  }
  const std::string_view first = arguments[0];
  const Option option = optionOf(first, slashOptions);
  if (option == Option::List) {
    return Mode::List;
  }
  if (option == Option::SeedOf) {
    return Mode::SeedOf;
  }
  if (arguments.size() == 1 && option == Option::Help) {
    return Mode::Help;
  }
  if (arguments.size() == 1 && option == Option::Version) {
    return Mode::Version;
  }
  return looksLikeLongOption(first) || looksLikeShortOption(first, slashOptions) ? Mode::Refused
                                                                                 : Mode::Run;
}

bool couldBeDroppedPaths(std::span<const std::string> arguments, bool windowsPaths) {
  return !arguments.empty() && std::ranges::all_of(arguments, [windowsPaths](const std::string& a) {
    return endsInPluginExtension(a) || isAbsolutePath(a, windowsPaths);
  });
}

std::string refusalText(std::span<const std::string> arguments, bool slashOptions) {
  const std::string_view first = arguments[0];
  const Option option = optionOf(first, slashOptions);
  if ((option == Option::Help || option == Option::Version) && arguments.size() > 1) {
    return "kravo: " + std::string(first) + " takes nothing after it: " + quotedText(arguments[1]);
  }
  return "kravo: unknown option " + quotedText(first) + " (see kravo --help)";
}

std::string_view helpText() { return kHelp; }

std::string_view versionText() { return kVersion; }

}  // namespace kravo
