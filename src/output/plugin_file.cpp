#include "output/plugin_file.h"

#include <algorithm>
#include <cstring>

#include "output/number_text.h"

namespace kravo {

namespace {

// The longest text a line can have, without the name: its key, the widest number or its stored
// value, CR LF.
constexpr std::size_t longestWithoutName() {
  std::size_t total = 0;
  for (const PluginLine& line : kPluginLines) {
    const std::size_t value = line.carriesName      ? 0
                              : carriesNumber(line) ? kValueTextMax
                                                    : line.stored.size();
    total += line.key.size() + value + 2;
  }
  return total;
}

char* put(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

// Writes the line's value as the file holds it: the name padded to kNameFieldWidth, the drawn
// number's valueText, "0" for a switched-off line, or the stored text. The file and its lines
// one by one are both written this way.
char* writeLineValue(char* at, const PluginLine& line, const WeaponRecord& weapon) {
  if (line.carriesName) {
    at = put(at, weapon.name);
    for (std::size_t i = weapon.name.size(); i < kNameFieldWidth; ++i) {
      *at++ = ' ';
    }
  } else if (const std::optional<float> value = numberOf(line, weapon)) {
    at = writeValueText(at, *value);
  } else if (carriesNumber(line)) {
    *at++ = '0';  // switched off: the stored zero, with no sign position
  } else {
    at = put(at, line.stored);
  }
  return at;
}

// The longest value of any line: room for writeLineValue.
constexpr std::size_t longestValue() {
  std::size_t longest = std::max(kValueTextMax, std::max(kLongestName, kNameFieldWidth));
  for (const PluginLine& line : kPluginLines) {
    longest = std::max(longest, line.stored.size());
  }
  return longest;
}

LineSource sourceOf(const PluginLine& line, const WeaponRecord& weapon) {
  if (line.carriesName) {
    return LineSource::Name;
  }
  if (!carriesNumber(line)) {
    return LineSource::Fixed;
  }
  if (!numberOf(line, weapon)) {
    return LineSource::SwitchedOff;
  }
  return line.summaryNumber != nullptr ? LineSource::Summary : LineSource::Drawn;
}

}  // namespace

std::array<PluginLineText, kPluginLineCount> pluginLineTexts(const WeaponRecord& weapon) {
  std::array<PluginLineText, kPluginLineCount> lines;
  for (std::size_t i = 0; i < kPluginLineCount; ++i) {
    const PluginLine& line = kPluginLines[i];
    char value[longestValue()];
    lines[i].key = line.key.substr(0, line.key.size() - 1);
    lines[i].value.assign(value, writeLineValue(value, line, weapon));
    lines[i].source = sourceOf(line, weapon);
  }
  return lines;
}

std::string pluginFileName(std::string_view name) {
  std::string fileName(name);
  fileName += kPluginExtension;
  return fileName;
}

std::string pluginText(const WeaponRecord& weapon) {
  // Written in place into room for the longest file this name can have: a run's text is then
  // one allocation and plain copies, half the instructions of appending piece by piece.
  std::string text(longestWithoutName() + std::max(weapon.name.size(), kNameFieldWidth), '\0');
  char* at = text.data();
  for (const PluginLine& line : kPluginLines) {
    at = put(at, line.key);
    at = writeLineValue(at, line, weapon);
    at = put(at, "\r\n");
  }
  text.resize(static_cast<std::size_t>(at - text.data()));
  return text;
}

}  // namespace kravo
