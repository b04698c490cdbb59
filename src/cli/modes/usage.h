// The command lines the program knows besides a seed: which mode a command line asks for, and
// the texts of --help and --version. Pure; touches nothing.
#pragma once

#include <span>
#include <string>
#include <string_view>

enum class Mode {
  Run,      // make a weapon; the command line is seed text
  Help,     // show the usage
  Version,  // show the version and the licence
  List,     // the catalogue of every weapon
  SeedOf,   // the seeds of plugin files or weapon names
};

// --list and --seed-of only as the first argument; -h, --help and --version only as the whole
// command line, and so, where the host writes options that way, the Windows words for help in
// any case (/?, -?, /h, -H, /help, -help). Anything else is a run, so "-r 5 --help" is seed 5.
Mode chooseMode(std::span<const std::string> arguments, bool slashOptions);

std::string_view helpText();
std::string_view versionText();
