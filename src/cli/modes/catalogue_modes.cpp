#include "cli/modes/catalogue_modes.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "ascii.h"
#include "catalogue/catalogue_rows.h"
#include "catalogue/seed_lookup.h"
#include "catalogue/weapon_space.h"
#include "cli/modes/information.h"
#include "cli/platform/command_line.h"
#include "cli/platform/file_reads.h"
#include "cli/platform/terminal.h"
#include "output/plugin_file.h"
#include "output/quoted_text.h"

namespace kravo {

namespace {

// The catalogue and the answers go out in pieces of about this size: few writes, little
// memory.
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

// Writes out what has gathered; how it was taken.
OutputTaken deliver(std::string& pending) {
  const OutputTaken taken = writeOutput(pending);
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

// What one argument of --seed-of comes to: the seeds it stands for, and the rest of the line
// that standard error gets about it (why nothing was found, or a word on what was).
struct Answer {
  std::vector<std::uint32_t> seeds;
  std::string remark;
};

// The current folder's names that spell a weapon name, by that name in capitals; read on the
// first name argument that no file answers, then kept for every argument after it.
struct CaseVariants {
  bool read = false;
  std::map<std::string, std::vector<std::string>> byCapitals;
};

// The folder's names that differ from the argument only in letter case, sorted; null for none.
const std::vector<std::string>* caseVariantsOf(std::string_view argument, CaseVariants& folder) {
  if (!folder.read) {
    for (std::string& name : caseSensitiveFolderNames()) {
      if (weaponNameOf(name)) {
        folder.byCapitals[asciiUpper(name)].push_back(std::move(name));
      }
    }
    for (auto& entry : folder.byCapitals) {
      std::sort(entry.second.begin(), entry.second.end());
    }
    folder.read = true;
  }
  const auto found = folder.byCapitals.find(asciiUpper(argument));
  return found == folder.byCapitals.end() ? nullptr : &found->second;
}

// "the file YNU.QWX differs from it only in letter case and was not read"
std::string caseRemark(const std::vector<std::string>& variants) {
  std::string remark = variants.size() == 1 ? "the file " : "the files ";
  for (std::size_t i = 0; i < variants.size(); ++i) {
    remark += i == 0 ? "" : ", ";
    remark += quotedText(variants[i]);
  }
  remark += variants.size() == 1 ? " differs from it only in letter case and was not read"
                                 : " differ from it only in letter case and were not read";
  return remark;
}

// A file is looked up by its bytes; what is no file is looked up as a weapon name, and so is
// what the file system cannot tell about, so that a name never fails for a file's reasons.
Answer answerOf(const std::string& argument, const WeaponSeeds& seeds, const NameIndex& names,
                CaseVariants& folder, Looked looked) {
  if (argument.empty()) {
    return {{}, "an empty argument names no file and no weapon"};
  }
  const FileContents file = readSmallFile(argument, kLargestLookedUpFile);
  if (file.kind == PathKind::Read) {
    const PluginFileLookup lookup = lookUpPluginFile(file.bytes, seeds, names);
    return lookup.seed ? Answer{{*lookup.seed}, {}} : Answer{{}, lookup.problem};
  }
  // A dropped path is never a weapon's name, whatever it is called.
  if (looked == Looked::FilesOnly) {
    return {{},
            "not a plugin file: " +
                (file.kind == PathKind::Folder ? std::string("it is a folder") : file.problem)};
  }
  // A name is read as the seed box reads one, without the blanks and tabs around it, so that a
  // name copied with them finds the same weapon here as on the page.
  const std::optional<std::string> name = weaponNameOfTyped(argument);
  if (!name || (file.kind != PathKind::Missing && file.kind != PathKind::Unknown &&
                file.kind != PathKind::Folder)) {
    return {{}, file.problem};
  }
  Answer answer{seedsOfName(*name, seeds, names), {}};
  // A folder is no plugin file, so its name is answered as a weapon's.
  if (file.kind == PathKind::Folder) {
    answer.remark = answer.seeds.empty() ? "no weapon is named " + *name + "; "
                                         : "answered as the name " + *name + "; ";
    answer.remark += "a folder of that name was not read";
    return answer;
  }
  if (file.kind == PathKind::Unknown) {
    if (answer.seeds.empty()) {
      answer.remark = "no weapon is named " + *name +
                      ", and whether there is such a file cannot be told: " + file.problem;
    }
    return answer;
  }
  if (answer.seeds.empty()) {
    answer.remark = "no such file, and no weapon is named " + *name;
  }
  if (const std::vector<std::string>* variants = caseVariantsOf(argument, folder)) {
    answer.remark += answer.remark.empty() ? "answered as the name " + *name + "; " : "; ";
    answer.remark += caseRemark(*variants);
  }
  return answer;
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
  for (std::uint32_t place = 0; place < kWeaponCount; ++place) {
    const CatalogueRow row = catalogueRowAt(seeds, place);
    appendCatalogueRow(out, format, row.seed, row.weapon);
    if (out.size() >= kOutputPiece) {
      if (const OutputTaken taken = deliver(out); taken != OutputTaken::All) {
        return statusAfter(taken);
      }
    }
  }
  return statusAfter(deliver(out));
}

ExitStatus showSeedsOf(std::span<const std::string> arguments) {
  const std::span<const std::string> wanted = arguments.subspan(1);
  if (wanted.empty()) {
    writeErrorLine("kravo: --seed-of needs a plugin file or a weapon name (see kravo --help)");
    return ExitStatus::WrongCommandLine;
  }
  return showSeedsOfEach(wanted, Looked::FilesOrNames);
}

ExitStatus showSeedsOfEach(std::span<const std::string> wanted, Looked looked) {
  // Answers appended to a file asked about (kravo RPSJL.QWX >> RPSJL.QWX) would change the file
  // the lookup reads; it is looked at before anything is read or written.
  for (const std::string& argument : wanted) {
    for (const std::string& file : filesOfArgument(argument)) {
      if (standardOutputIs(file)) {
        complain(file,
                 "standard output is this file, so nothing is looked up, and the file is "
                 "left as it is");
        return ExitStatus::Failed;
      }
    }
  }
  const WeaponSeeds seeds = weaponSeeds();
  const NameIndex names = nameIndex();
  CaseVariants folder;
  bool allFound = true;
  std::string out;
  // Writes out what has gathered, if anything; true when the mode is to stop, with status.
  ExitStatus stopped = ExitStatus::Success;
  const auto stops = [&out, &stopped] {
    if (out.empty()) {
      return false;
    }
    const OutputTaken taken = deliver(out);
    stopped = statusAfter(taken);
    return taken != OutputTaken::All;
  };
  for (const std::string& argument : wanted) {
    // What the argument stands for: itself, or the files a Windows pattern matches, each then
    // labelled as an argument of its own. Expanded one argument at a time, so that a lookup
    // of many names holds no second copy of them.
    const std::vector<std::string> files = filesOfArgument(argument);
    const bool labelled = wanted.size() > 1 || files.size() != 1 || files[0] != argument;
    if (files.empty()) {
      allFound = false;
      if (stops()) {
        return stopped;
      }
      complain(argument, "no file matches the pattern");
    }
    for (const std::string& file : files) {
      const Answer answer = answerOf(file, seeds, names, folder, looked);
      for (const std::uint32_t seed : answer.seeds) {
        addSeedLine(out, labelled ? std::string_view(file) : std::string_view{}, seed);
      }
      allFound = !answer.seeds.empty() && allFound;
      // The answers go out in pieces, but always before a line on standard error, so that on
      // one screen the two read in the arguments' order.
      const bool remark = !answer.remark.empty();
      if ((remark || out.size() >= kOutputPiece) && stops()) {
        return stopped;
      }
      if (remark) {
        complain(file, answer.remark);
      }
    }
  }
  if (stops()) {
    return stopped;
  }
  return allFound ? ExitStatus::Success : ExitStatus::Failed;
}

}  // namespace kravo
