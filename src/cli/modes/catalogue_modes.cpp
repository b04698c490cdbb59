#include "cli/modes/catalogue_modes.h"

#include <charconv>
#include <string_view>

#include "catalogue/catalogue_rows.h"
#include "catalogue/seed_lookup.h"
#include "catalogue/weapon_space.h"
#include "cli/modes/information.h"
#include "cli/platform/command_line.h"
#include "cli/platform/files.h"
#include "cli/platform/terminal.h"
#include "output/plugin_file.h"
#include "output/quoted_text.h"

namespace {

// The catalogue goes out in pieces of about this size: few writes, little memory.
constexpr std::size_t kOutputPiece = std::size_t{64} * 1024;

// Every line names its argument as quotedText shows it, so that an argument can never bring a
// control sequence to the terminal or a line of its own to a script.
void complain(std::string_view argument, std::string_view problem) {
  std::string line = "kravo: ";
  line += quotedText(argument);
  line += ": ";
  line += problem;
  writeErrorLine(line);
}

// Writes out what has gathered; false after a line on standard error when it is not taken.
bool deliver(std::string& pending) {
  const bool taken = writeOutput(pending);
  pending.clear();
  return taken;
}

void addSeedLine(std::string& out, std::string_view label, std::uint32_t seed) {
  if (!label.empty()) {
    out += quotedText(label);
    out += ": ";
  }
  char digits[12];
  out += "kravo -r ";
  out.append(digits, std::to_chars(digits, digits + sizeof digits, seed).ptr);
  out += '\n';
}

// One argument of --seed-of: a file, or else a weapon name. Appends its lines to out, or says
// on standard error what is wrong; returns whether it found anything.
bool lookUp(const std::string& argument, std::string_view label, const WeaponSeeds& seeds,
            const NameIndex& names, std::string& out) {
  const FileContents file = readSmallFile(argument, kLargestPluginFile);
  if (!file.found) {
    const std::optional<std::string> name = weaponNameOf(argument);
    if (!name) {
      complain(argument, file.problem);
      return false;
    }
    const std::vector<std::uint32_t> found = seedsOfName(*name, seeds, names);
    if (found.empty()) {
      complain(argument, "no such file, and no weapon is named " + *name);
      return false;
    }
    for (const std::uint32_t seed : found) {
      addSeedLine(out, label, seed);
    }
    return true;
  }
  if (!file.problem.empty()) {
    complain(argument, file.problem);
    return false;
  }
  const PluginFileLookup lookup = lookUpPluginFile(file.bytes, seeds, names);
  if (!lookup.seed) {
    complain(argument, lookup.problem);
    return false;
  }
  addSeedLine(out, label, *lookup.seed);
  return true;
}

}  // namespace

ExitStatus listCatalogue(std::span<const std::string> arguments) {
  if (arguments.size() > 1) {
    writeErrorLine("kravo: --list takes nothing after it: " + quotedText(arguments[1]));
    return ExitStatus::WrongCommandLine;
  }
  const WeaponSeeds seeds = weaponSeeds();
  const CatalogueFormat format = catalogueFormat();
  std::string out = catalogueHeader();
  out.reserve(kOutputPiece + 512);
  for (const std::uint32_t index : seeds.bySeed) {
    appendCatalogueRow(out, format, seeds.smallestSeed[index], weaponOfIndex(index));
    if (out.size() >= kOutputPiece && !deliver(out)) {
      return ExitStatus::Failed;
    }
  }
  return deliver(out) ? ExitStatus::Success : ExitStatus::Failed;
}

ExitStatus showSeedsOf(std::span<const std::string> arguments) {
  const std::span<const std::string> wanted = arguments.subspan(1);
  if (wanted.empty()) {
    writeErrorLine("kravo: --seed-of needs a plugin file or a weapon name (see kravo --help)");
    return ExitStatus::WrongCommandLine;
  }
  const WeaponSeeds seeds = weaponSeeds();
  const NameIndex names = nameIndex();
  bool allFound = true;
  std::vector<std::string> files;     // what the arguments stand for: a Windows pattern, several
  bool labelled = wanted.size() > 1;  // several arguments, or a pattern: which file is which
  for (const std::string& argument : wanted) {
    const std::vector<std::string> matched = filesOfArgument(argument);
    if (matched.empty()) {
      complain(argument, "no file matches the pattern");
      allFound = false;
    }
    labelled = labelled || matched.size() != 1 || matched[0] != argument;
    files.insert(files.end(), matched.begin(), matched.end());
  }
  for (const std::string& file : files) {
    std::string out;
    allFound = lookUp(file, labelled ? file : std::string_view{}, seeds, names, out) && allFound;
    if (!out.empty() && !deliver(out)) {
      return ExitStatus::Failed;
    }
  }
  return allFound ? ExitStatus::Success : ExitStatus::Failed;
}
