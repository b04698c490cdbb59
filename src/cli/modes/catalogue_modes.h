// The catalogue front ends: --list writes every weapon as CSV, --seed-of finds the seed of
// plugin files and weapon names. Both read the weapon space through the catalogue code and
// write only to standard output and standard error, never a file.
#pragma once

#include <span>
#include <string>

#include "cli/exit_status.h"

namespace kravo {

// "--list" alone: the header and 65,536 rows, smallest seed first.
ExitStatus listCatalogue(std::span<const std::string> arguments);

// "--seed-of" and at least one file or name: for each, "kravo -r N" lines on standard output
// (after the argument and ": " when there are several), or one line on standard error that
// names the argument and what is wrong; a name answered beside a file that differs from it only
// in letter case gets its lines and a line on standard error that says so. Arguments are shown
// by quotedText. Every argument is looked at, whatever came before. A Windows pattern (*.QWX)
// stands for the files it matches, each looked up and labelled as an argument of its own; one
// that matches nothing is reported as such.
ExitStatus showSeedsOf(std::span<const std::string> arguments);

// What the arguments of a lookup may be: files or weapon names (--seed-of), or only files (paths
// dropped on the program, where anything but a plugin file is "not a plugin file").
enum class Looked { FilesOrNames, FilesOnly };

// What showSeedsOf answers for the files or names after "--seed-of": the same lines and the same
// status. When standard output is one of the files, nothing is looked up or written to it, and
// standard error says so (status 1). REQUIRES: at least one.
ExitStatus showSeedsOfEach(std::span<const std::string> wanted, Looked looked);

}  // namespace kravo
