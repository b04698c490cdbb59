// Draws one weapon from the random source in its fixed order; touches nothing else. Every
// drawInt is one generator step, so reordering, adding or skipping a draw changes every later
// value.
#pragma once

#include <string>

#include "generation/random_source.h"
#include "records.h"

namespace kravo {

// The weapon that the source's next draws make, in the one order every weapon is drawn in:
// the summary, the name, then the plugin values (31 to 42 draws in all).
WeaponRecord drawWeapon(RandomSource& source);

// The summary and the name only, the weapon's first draws: enough to pass over most weapons.
// drawWeapon starts with these same draws.
struct WeaponHead {
  SummaryValues summary;
  std::string name;
};
WeaponHead drawWeaponHead(RandomSource& source);

// The parts, for the tests of each part: a weapon is drawn only through the two above.
// ammo, numobj, tbs (three draws), temp and temp2 worked out, then reload (one draw).
SummaryValues drawSummary(RandomSource& source);

// Name length kShortestName to kLongestName, then one letter kFirstLetter to kLastLetter per
// character (4 to 9 draws).
std::string drawName(RandomSource& source);

// The 24 plugin values: 23 to 29 draws, depending on the trail, splinter and shot type
// switches.
PluginValues drawPluginValues(RandomSource& source);

// floor(tbs / 3) + 1.
float workOutTemp(float tbs);

// floor(ammo * numobj * 10 / temp + 0.5): the half rounds up.
float workOutTemp2(float ammo, float numobj, float temp);

}  // namespace kravo
