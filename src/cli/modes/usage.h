// The command lines the program knows besides a seed: which mode a command line asks for, and
// the texts of --help and --version. Pure; touches nothing.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kravo {

enum class Mode {
  Run,      // make a weapon; the command line is seed text
  Help,     // show the usage
  Version,  // show the version and the licence
  List,     // the catalogue of every weapon
  SeedOf,   // the seeds of plugin files or weapon names
  Refused,  // a first word that reads as a long option but is none, or is one misused
};

// --list and --seed-of only as the first argument; -h, --help and --version only as the whole
// command line, and so, where the host writes options that way, the Windows words for help in
// any case (/?, -?, /h, -H, /help, -help). A first word of "--" and a letter that is none of
// these ("--seed-off", "--lits", "--help x") is refused rather than read as seed text, so that
// a typing error never writes a weapon. Anything else is a run, so "-r 5 --help" is seed 5 and
// "--5" is seed 5.
Mode chooseMode(std::span<const std::string> arguments, bool slashOptions);

// The line a Refused command line gets on standard error: "kravo: unknown option --lits (see
// kravo --help)", or "kravo: --help takes nothing after it: x". The word is shown by
// quotedText. REQUIRES: chooseMode gave Mode::Refused.
std::string refusalText(std::span<const std::string> arguments);

std::string_view helpText();
std::string_view versionText();

}  // namespace kravo
