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

}  // namespace

std::array<PluginLineText, kPluginLineCount> pluginLineTexts(const WeaponRecord& weapon) {
  std::array<PluginLineText, kPluginLineCount> lines;
  for (std::size_t i = 0; i < kPluginLineCount; ++i) {
    const PluginLine& line = kPluginLines[i];
    PluginLineText& text = lines[i];
    text.key = line.key.substr(0, line.key.size() - 1);
    if (line.carriesName) {
      text.source = LineSource::Name;
      text.value = weapon.name;
      text.value.resize(std::max(weapon.name.size(), kNameFieldWidth), ' ');
    } else if (const std::optional<float> value = numberOf(line, weapon)) {
      text.source = line.summaryNumber != nullptr ? LineSource::Summary : LineSource::Drawn;
      text.value = valueText(*value);
    } else if (carriesNumber(line)) {
      text.source = LineSource::SwitchedOff;
      text.value = "0";
    } else {
      text.value = line.stored;
    }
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
    at = put(at, "\r\n");
  }
  text.resize(static_cast<std::size_t>(at - text.data()));
  return text;
}

}  // namespace kravo
