/*
 * Matches a lone argument against two fixed texts and returns a view of the text to print, or
 * nullopt when the command line is a run. The views point at string literals, so they stay valid
 * for the whole program.
 */
#include "usage.h"

namespace {

constexpr std::string_view kHelp =
    "Usage: kravo [-r NUMBER]\n"
    "\n"
    "Invents one random weapon for the game's weapon-plugin tool: shows a short summary and\n"
    "writes the weapon as a plugin file named after it (for example RPSJL.QWX) into the current\n"
    "directory, replacing a file of the same name.\n"
    "\n"
    "  -r NUMBER   fix the random seed, so that the same weapon can be made again\n"
    "              (example: kravo -r 279 always writes RPSJL.QWX)\n"
    "  --help      show this text\n"
    "  --version   show the version\n"
    "\n"
    "Without -r the seed comes from the time of day.\n"
    "Exit status: 0 when the file was written, 1 when the run stopped with a report\n"
    "(the file could not be written, or the seed number is out of range).\n";

// KRAVO_VERSION must expand to a quoted literal, since it is joined to its neighbours at compile
// time.
constexpr std::string_view kVersion = "kravo " KRAVO_VERSION "\n";

}  // namespace

std::optional<std::string_view> informationRequest(std::span<const std::string_view> arguments) {
  // Also covers an empty command line, so arguments[0] below exists.
  if (arguments.size() != 1) {
    return std::nullopt;
  }
  if (arguments[0] == "--help") {
    return kHelp;
  }
  if (arguments[0] == "--version") {
    return kVersion;
  }
  return std::nullopt;
}
