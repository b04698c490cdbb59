#include "cli/platform/device_names.h"

#include "ascii.h"

namespace kravo {

namespace {

constexpr std::string_view kDevices[] = {"CON", "PRN", "AUX", "NUL"};
constexpr std::string_view kPortPrefixes[] = {"COM", "LPT"};
// What may follow COM and LPT: a digit from 1 to 9, or a superscript one, two or three (U+00B9,
// U+00B2, U+00B3 in UTF-8), which the host reads as the same digits.
constexpr std::string_view kPortNumbers[] = {"1", "2", "3", "4",        "5",        "6",
                                             "7", "8", "9", "\xC2\xB9", "\xC2\xB2", "\xC2\xB3"};

// Compares ASCII letters regardless of case. REQUIRES: upper holds no lower-case letters.
bool sameName(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size()) {
    return false;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (asciiUpper(text[i]) != upper[i]) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool isWindowsDeviceName(std::string_view path) {
  std::string_view name = path.substr(path.find_last_of("\\/") + 1);
  // A drive letter ("C:con") names a folder, not part of the file's name.
  if (name.size() >= 2 && name[1] == ':') {
    name.remove_prefix(2);
  }
  // The host ignores everything from the first dot or colon, and blanks before it.
  name = name.substr(0, name.find_first_of(".:"));
  while (!name.empty() && name.back() == ' ') {
    name.remove_suffix(1);
  }
  for (const std::string_view device : kDevices) {
    if (sameName(name, device)) {
      return true;
    }
  }
  if (name.size() < 4) {
    return false;
  }
  for (const std::string_view prefix : kPortPrefixes) {
    if (sameName(name.substr(0, 3), prefix)) {
      for (const std::string_view number : kPortNumbers) {
        if (name.substr(3) == number) {
          return true;
        }
      }
    }
  }
  return false;
}

}  // namespace kravo
