// The weapon plugin file: its name, the table of its 49 lines and their text for a weapon. Pure;
// the front end that has a file system writes the text.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "records.h"

namespace kravo {

// The file is the weapon's name and this extension, in the current directory.
inline constexpr std::string_view kPluginExtension = ".QWX";

// The longest file name: the longest weapon name and the extension, "ABCDEFGH.QWX".
inline constexpr std::size_t kLongestFileName = kLongestName + kPluginExtension.size();

// The NAME line's value: the name, then blanks up to this width (5 to 10 of them).
inline constexpr std::size_t kNameFieldWidth = 13;

// The largest file: the longest name and the widest value on every drawn line.
inline constexpr std::size_t kLargestPluginFile = 814;

// One line of the file: its key and where its value comes from. The file and the catalogue
// both read the one table below, so that they can never disagree.
struct PluginLine {
  std::string_view key;                           // the text before the value: "ACCADD:"
  std::string_view stored;                        // a fixed line's value, as it stands
  float SummaryValues::*summaryNumber = nullptr;  // a drawn number from the summary ...
  float PluginValues::*pluginNumber = nullptr;    // ... or from the plugin values
  float PluginValues::*switchedBy = nullptr;      // the number is written only while this
                                                  // switch is 0; else the line stores "0"
  bool carriesName = false;                       // the padded weapon name
};

// The table's five kinds of line: a stored value, the name, a number from the summary or from
// the plugin values, and a number that a switch can turn into the stored zero.
constexpr PluginLine fixedLine(std::string_view key, std::string_view stored) {
  return {key, stored, nullptr, nullptr, nullptr, false};
}
constexpr PluginLine nameLine(std::string_view key) {
  return {key, {}, nullptr, nullptr, nullptr, true};
}
constexpr PluginLine summaryLine(std::string_view key, float SummaryValues::*number) {
  return {key, {}, number, nullptr, nullptr, false};
}
constexpr PluginLine numberLine(std::string_view key, float PluginValues::*number) {
  return {key, {}, nullptr, number, nullptr, false};
}
constexpr PluginLine switchedLine(std::string_view key, float PluginValues::*number,
                                  float PluginValues::*switchedBy) {
  return {key, {}, nullptr, number, switchedBy, false};
}

// The lines in file order. Lines 44 and 45 are different keys; both are always written.
inline constexpr std::array<PluginLine, 49> kPluginLines = {{
    fixedLine("TARVOLIN:", "WEAPONPLUGIN"),
    fixedLine("PROMPT:", "Are you sure you want to activate this weapon?"),
    nameLine("NAME:"),
    numberLine("ACCADD:", &PluginValues::accAdd),
    fixedLine("WORMAFFECT:", "1"),
    summaryLine("AMMO:", &SummaryValues::ammo),
    numberLine("BLOOD:", &PluginValues::blood),
    numberLine("BLOW:", &PluginValues::blow),
    numberLine("BULLETCOLOR:", &PluginValues::bulletColor),
    summaryLine("SHOTDELAY:", &SummaryValues::tbs),
    numberLine("WORMREMOVE:", &PluginValues::wormRemove),
    numberLine("GROUNDEXPLODE:", &PluginValues::groundExplode),
    fixedLine("OBJECTCOLLIDE:", "0"),
    numberLine("DISTROBUTION:", &PluginValues::distribution),
    numberLine("EXPLODEAFFECT:", &PluginValues::explodeAffect),
    numberLine("WORMDETECTRANGE:", &PluginValues::wormDetectRange),
    numberLine("WORMEXPLODE:", &PluginValues::wormExplode),
    fixedLine("SOUNDEXPLODE:", "0"),
    numberLine("FIRECONE:", &PluginValues::fireCone),
    numberLine("GRAVITY:", &PluginValues::gravity),
    numberLine("HITDAMAGE:", &PluginValues::hitDamage),
    numberLine("CREATEONHIT:", &PluginValues::createOnHit),
    fixedLine("MAPCHANGE:", "0"),
    fixedLine("PTRAILDELAY:", "0"),
    fixedLine("PTRAILPTYPE:", "0"),
    fixedLine("PTRAILTYPE:", "0"),
    fixedLine("LASERSIGHT:", "0"),
    fixedLine("SOUNDLAUNCH:", "0"),
    fixedLine("LEAVESHELLS:", "0"),
    summaryLine("LOADINGTIME:", &SummaryValues::reload),
    fixedLine("ANIMLOOP:", "0"),
    fixedLine("SOUNDLOOP:", "0"),
    fixedLine("ANIMFRAMES:", "0"),
    summaryLine("NUMOBJECTS:", &SummaryValues::numobj),
    numberLine("RECOIL:", &PluginValues::recoil),
    numberLine("SHOTTYPE:", &PluginValues::shotType),
    switchedLine("OTRAILDELAY:", &PluginValues::oTrailDelay, &PluginValues::objectTrail),
    switchedLine("OTRAILTYPE:", &PluginValues::oTrailType, &PluginValues::objectTrail),
    numberLine("SPEED:", &PluginValues::speed),
    numberLine("ACCMULTIPLY:", &PluginValues::accMultiply),
    numberLine("BOUNCE:", &PluginValues::bounce),
    switchedLine("SPLINTERAMOUNT:", &PluginValues::splinterAmount, &PluginValues::splinters),
    switchedLine("SPLINTERCOLOR:", &PluginValues::splinterColor, &PluginValues::splinters),
    fixedLine("SPLINTERSTYPE:", "0"),
    switchedLine("SPLINTERTYPE:", &PluginValues::splinterType, &PluginValues::splinters),
    numberLine("ANIMSFRAME:", &PluginValues::animSFrame),
    numberLine("TIMETOEXPLODE:", &PluginValues::timeToExplode),
    numberLine("TIMETOEXPLODEV:", &PluginValues::timeToExplodeV),
    fixedLine("SHADOW:", "0"),
}};
inline constexpr std::size_t kPluginLineCount = kPluginLines.size();

// Whether the line carries a drawn number, at least in some weapons.
constexpr bool carriesNumber(const PluginLine& line) {
  return line.summaryNumber != nullptr || line.pluginNumber != nullptr;
}

// The drawn number the line carries in this weapon's file; none where the file stores a zero
// instead (a switched-off line) or the line carries no number at all.
inline std::optional<float> numberOf(const PluginLine& line, const WeaponRecord& weapon) {
  if (line.switchedBy != nullptr && weapon.plugin.*line.switchedBy != 0) {
    return std::nullopt;
  }
  if (line.summaryNumber != nullptr) {
    return weapon.summary.*line.summaryNumber;
  }
  if (line.pluginNumber != nullptr) {
    return weapon.plugin.*line.pluginNumber;
  }
  return std::nullopt;
}

// Calls visit(std::integral_constant<std::size_t, N>{}) for each line N in file order, with the
// line's index as a constant: every test on kPluginLines[N] and every member it points to is
// then settled when compiled. --list formats 65,536 rows through this, and a plain loop over
// the table is measurably slower there (bench/README.md).
template <typename Visit>
constexpr void forEachPluginLine(Visit&& visit) {
  [&]<std::size_t... kLines>(std::index_sequence<kLines...> /*lines*/) {
    (visit(std::integral_constant<std::size_t, kLines>{}), ...);
  }
  (std::make_index_sequence<kPluginLineCount>());
}

// Where the value on one line of a weapon's file comes from.
enum class LineSource {
  Fixed,        // the same stored text in every file
  Name,         // the padded weapon name
  Summary,      // a number drawn for the summary (AMMO, SHOTDELAY, LOADINGTIME, NUMOBJECTS)
  Drawn,        // a drawn plugin number
  SwitchedOff,  // a drawn number's line that this weapon's switch stores as the fixed zero
};

// One line of a weapon's file as a front end shows it: the key without its colon, the value
// exactly as the file writes it after the key (the sign's blank, the name's padding) and its
// source. The lines in file order are the file: key, ":", value, CR LF each.
struct PluginLineText {
  std::string_view key;  // "ACCADD"
  std::string value;     // " 9"
  LineSource source = LineSource::Fixed;
};
std::array<PluginLineText, kPluginLineCount> pluginLineTexts(const WeaponRecord& weapon);

// "RPSJL.QWX" for the weapon RPSJL.
std::string pluginFileName(std::string_view name);

// The whole file: each line's key and value (the stored text, the name padded to
// kNameFieldWidth, or the drawn number's valueText; "0" for a switched-off line), ending in CR
// LF. No end-of-file mark.
std::string pluginText(const WeaponRecord& weapon);

}  // namespace kravo
