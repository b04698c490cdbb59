/*
 * Keeps the lookup tables and the answer buffer that the page's bindings share, and turns a
 * weapon's plugin lines into tab-separated text.
 */
#include "page_core.h"

#include <algorithm>

#include "output/plugin_file.h"

namespace kravo {

std::string answerText;

const WeaponSeeds& pageSeeds() {
  static const WeaponSeeds kSeeds = weaponSeeds();
  return kSeeds;
}

const NameIndex& pageNames() {
  static const NameIndex kNames = nameIndex();
  return kNames;
}

std::string_view textOf(const char* text, int length) {
  // Clamped before the cast, because a negative int would become a huge size_t.
  return {text, static_cast<std::size_t>(std::max(length, 0))};
}

namespace {

// The word of a line's source, as kravo_plugin_lines gives it.
std::string_view sourceWord(LineSource source) {
  switch (source) {
    case LineSource::Fixed:
      return "fixed";
    case LineSource::Name:
      return "name";
    case LineSource::Summary:
      return "summary";
    case LineSource::Drawn:
      return "drawn";
    case LineSource::SwitchedOff:
      return "off";
  }
  return "fixed";
}

}  // namespace

std::string pageLines(const WeaponRecord& weapon) {
  std::string text;
  for (const PluginLineText& line : pluginLineTexts(weapon)) {
    std::string_view value = line.value;
    // For a value of blanks alone the search gives npos, which min cuts to the size, so everything
    // goes.
    value.remove_prefix(std::min(value.find_first_not_of(' '), value.size()));
    // On an emptied value npos + 1 wraps to 0 and nothing is removed; "12 " loses 3 - 2 = 1
    // character.
    value.remove_suffix(value.size() - std::min(value.find_last_not_of(' ') + 1, value.size()));
    text.append(line.key).append("\t").append(value).append("\t");
    text.append(sourceWord(line.source)).append("\n");
  }
  return text;
}

}  // namespace kravo
