// Draws one weapon from the random source in its fixed order; touches nothing else. Every
// drawInt is one generator step, so reordering, adding or skipping a draw changes every later
// value.
#pragma once

#include <string>

#include "generation/random_source.h"
#include "records.h"

namespace kravo {

// ammo, numobj, tbs (three draws), temp and temp2 worked out, then reload (one draw).
SummaryValues drawSummary(RandomSource& source);

// Name length 3 to 8, then one letter A to Y per character.
std::string drawName(RandomSource& source);

// The 24 plugin steps: 22 to 28 draws depending on the trail, splinter and shot type switches.
PluginValues drawPluginValues(RandomSource& source);

// The three in their order: the whole weapon that the source's next draws make.
WeaponRecord drawWeapon(RandomSource& source);

// floor(tbs / 3) + 1.
float workOutTemp(float tbs);

// floor(ammo * numobj * 10 / temp + 0.5): the half rounds up.
float workOutTemp2(float ammo, float numobj, float temp);

}  // namespace kravo
