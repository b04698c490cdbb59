#include "cli/modes/usage.h"

#include <algorithm>

#include "ascii.h"
#include "catalogue/seed_lookup.h"
#include "output/quoted_text.h"

namespace kravo {

namespace {

// Short enough for one 24-line screen; the man page holds the full reference, and the
// documents' test checks that every option named here is named there and in the completions.
constexpr std::string_view kHelp =
    "Usage: kravo [-r NUMBER]\n"
    "       kravo --list\n"
    "       kravo --seed-of FILE|NAME...\n"
    "       kravo FILE.QWX...\n"
    "       kravo -h | --help | --version\n"
    "\n"
    "Invents one random weapon for the game's weapon-plugin tool: shows a short\n"
    "summary and writes the weapon as a plugin file named after it (for example\n"
    "RPSJL.QWX) into the current directory, replacing a file of the same name.\n"
    "\n"
    "  -r NUMBER       fix the seed: kravo -r 279 always writes RPSJL.QWX;\n"
    "                  without it the seed comes from the time of day\n"
    "  --list          write all 65,536 weapons as CSV, one row each\n"
    "  --seed-of FILE  show the seed that makes a plugin file again; for a NAME\n"
    "                  such as RPSJL, every seed whose weapon has that name\n"
    "  FILE.QWX...     existing plugin files alone: the same as --seed-of\n"
    "  -h, --help      show this text\n"
    "  --version       show the version and the licence\n"
    "\n"
    "Anything else is read as seed text: \"kravo 279\" is seed 9, since without\n"
    "\"-r \" the first two characters are skipped.\n"
    "Exit status: 2 for a wrong command line, 1 for any other failure, else 0.\n"
    "See man kravo for the full reference (on Windows, kravo-README.txt).\n";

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
    return withoutPluginExtension(a).has_value() || isAbsolutePath(a, windowsPaths);
  });
}

std::string refusalText(std::span<const std::string> arguments, bool slashOptions) {
  const std::string_view first = arguments[0];
  const Option option = optionOf(first, slashOptions);
  if ((option == Option::Help || option == Option::Version) && arguments.size() > 1) {
    return "kravo: " + std::string(first) + " takes nothing after it: " + quotedText(arguments[1]);
  }
  // "--seed-of=rpsjl" is the usual form elsewhere; say what this program wants instead.
  const std::size_t equals = first.find('=');
  if (equals != std::string_view::npos && first.starts_with("--") &&
      optionOf(first.substr(0, equals), false) != Option::None) {
    return "kravo: unknown option " + quotedText(first) + ": put a space after " +
           std::string(first.substr(0, equals)) + ", not \"=\" (see kravo --help)";
  }
  return "kravo: unknown option " + quotedText(first) + " (see kravo --help)";
}

std::string_view helpText() { return kHelp; }

std::string_view versionText() { return kVersion; }

}  // namespace kravo
