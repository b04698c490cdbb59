#include "cli/saved_line.h"

#include <algorithm>
#include <vector>

#include "ascii.h"

namespace kravo {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The folder names the archive tools give their temporary copies, in capitals.
bool isArchiveCopyName(std::string_view name) {
  // Explorer: "Temp" and a number, "_", the zip's name.
  if (name.starts_with("TEMP") && name.size() > 4 && isDigit(name[4])) {
    std::size_t i = 4;
    while (i < name.size() && isDigit(name[i])) {
      ++i;
    }
    return i < name.size() && name[i] == '_' && name.ends_with(".ZIP");
  }
  return (name.starts_with("7ZO") && name.size() > 3) || name.starts_with("RAR$EX");
}

// The parts of a path between its separators, in capitals; the last is the file's name.
std::vector<std::string> partsOf(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '\\' || path[i] == '/') {
      if (i > start) {
        parts.push_back(asciiUpper(path.substr(start, i - start)));
      }
      start = i + 1;
    }
  }
  return parts;
}

}  // namespace

std::string savedLine(std::string_view fullPath, std::uint32_t smallestSeed, bool inArchiveCopy) {
  std::string line = "Saved ";
  line += fullPath;
  line += ". To make it again: kravo -r ";
  line += std::to_string(smallestSeed);
  line += "\r\n";
  if (inArchiveCopy) {
    line +=
        "But that folder is a temporary copy of the zip, and Windows deletes it with the\r\n"
        "file: extract the zip first (right-click it, Extract All), then run kravo.exe\r\n"
        "from the game's weapon folder.\r\n";
  }
  return line;
}

std::string madeAgainLine(std::uint32_t smallestSeed) {
  return "Once that is put right, make it again with: kravo -r " + std::to_string(smallestSeed) +
         "\r\n";
}

bool isArchiveCopy(std::string_view fullPath, std::string_view temporaryFolder) {
  const std::vector<std::string> parts = partsOf(fullPath);
  const std::vector<std::string> temporary = partsOf(temporaryFolder);
  // The folders the file is in, the file's own name aside.
  for (std::size_t i = 1; i + 1 < parts.size(); ++i) {
    if (!isArchiveCopyName(parts[i])) {
      continue;
    }
    const bool inTemporaryFolder = !temporary.empty() && i == temporary.size() &&
                                   std::equal(temporary.begin(), temporary.end(), parts.begin());
    if (inTemporaryFolder || parts[i - 1] == "TEMP") {
      return true;
    }
  }
  return false;
}

}  // namespace kravo
