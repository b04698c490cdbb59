// The command lines the program knows besides a seed: which mode a command line asks for, and
// the texts of --help and --version. Pure; touches nothing.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kravo {

enum class Mode {
  Run,           // make a weapon; the command line is seed text
  Help,          // show the usage
  Version,       // show the version and the licence
  List,          // the catalogue of every weapon
  SeedOf,        // the seeds of plugin files or weapon names
  Refused,       // a first word that reads as an option but is none, or is one misused
  DroppedFiles,  // plugin files dropped on the program or opened with it: their seeds
};

// --list and --seed-of only as the first argument; -h, --help and --version only as the whole
// command line. Where the host writes options that way (Windows), the same words with "/" or a
// single "-" in any case are these options too: /list, -LIST, /seed-of, /version, and for help
// /?, -?, /h, -H, /help, -help. A first word that reads as an option but is none of these, or
// is one misused, is refused rather than read as seed text, so that a typing error never writes
// a weapon: "--" and a letter ("--seed-off", "--lits", "--help x"), and "-" (on Windows also
// "/") and a letter ("-v", "-list" on Linux, "/x" on Windows, "-h x"), except the seed option's
// marker: "-r5", "-R 5", "-rx" and on Windows "/r 279" stay seed text. Anything else is a run,
// so "-r 5 --help" is seed 5, and so are "--5" and "-5".
Mode chooseMode(std::span<const std::string> arguments, bool slashOptions);

// Whether the command line could be paths that a file manager passes for files dropped on the
// program or opened with it: one or more arguments, each an absolute path (on Windows, with a
// drive or a server: C:\notes.txt, \\server\share\A.QWX; elsewhere, from /) or a name ending in
// ".QWX" in any case. Only then is the host asked whether each exists; if all do, whatever they
// are, the mode is DroppedFiles, which looks them up as --seed-of does and writes nothing. Seed
// text ("279", "-r x") is neither, so it stays seed text.
bool couldBeDroppedPaths(std::span<const std::string> arguments, bool windowsPaths);

// The line a Refused command line gets on standard error: "kravo: unknown option --lits (see
// kravo --help)", or "kravo: --help takes nothing after it: x"; an option joined to its
// argument by "=" ("--seed-of=rpsjl") is told to take a space instead. The word is shown by
// quotedText. REQUIRES: chooseMode gave Mode::Refused for the same slashOptions.
std::string refusalText(std::span<const std::string> arguments, bool slashOptions);

std::string_view helpText();
std::string_view versionText();

}  // namespace kravo
