#include "output/plugin_file.h"

#include "output/number_text.h"

std::string pluginFileName(std::string_view name) {
  std::string fileName(name);
  fileName += kPluginExtension;
  return fileName;
}

std::string pluginText(const WeaponRecord& weapon) {
  std::string text;
  text.reserve(kLargestPluginFile);
  char number[kValueTextMax];
  for (const PluginLine& line : kPluginLines) {
    text += line.key;
    if (line.carriesName) {
      text += weapon.name;
      if (weapon.name.size() < kNameFieldWidth) {
        text.append(kNameFieldWidth - weapon.name.size(), ' ');
      }
    } else if (const std::optional<float> value = numberOf(line, weapon)) {
      text.append(number, writeValueText(number, *value));
    } else if (carriesNumber(line)) {
      text += '0';  // switched off: the stored zero, with no sign position
    } else {
      text += line.stored;
    }
    text += "\r\n";
  }
  return text;
}
