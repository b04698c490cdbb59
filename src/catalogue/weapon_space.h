// The space of every weapon. A seed replaces bits 8 to 23 of the generator's state and the low
// byte is always 0, so a weapon is fixed by those 16 bits, its index, and there are 65,536 of
// them. Pure: draws with the same code as a run and touches nothing else.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generation/weapon_draw.h"
#include "records.h"

namespace kravo {

inline constexpr std::uint32_t kWeaponCount = 65536;

// Every weapon is made by some whole seed below this: the whole numbers from 65,536 to 131,071
// alone reach each index exactly once (their doubles share one exponent, and the 16 fraction
// bits are spread over both mixed words).
inline constexpr std::uint32_t kSeedSearchEnd = 131072;

// The largest whole seed a front end names a weapon by in a list of seeds (a link's, a
// collection's): seeds are handed over as 32-bit whole numbers.
inline constexpr std::uint32_t kLargestWholeSeed = 4294967295;

// The index of the weapon that a run seeded with this value makes.
std::uint32_t weaponIndexOf(float seed);

// The weapon of an index: the run's draws, from the state index << 8.
WeaponRecord weaponOfIndex(std::uint32_t index);

// The summary and the name only, the first few draws: enough to pass over most weapons.
WeaponHead weaponHeadOfIndex(std::uint32_t index);

struct WeaponSeeds {
  std::vector<std::uint32_t> smallestSeed;  // by weapon index: the smallest whole N >= 0 with
                                            // which "kravo -r N" makes it
  std::vector<std::uint32_t> bySeed;        // the weapon indices, smallest seed first
};

// Both tables for all 65,536 weapons (about 0.3 ms).
WeaponSeeds weaponSeeds();

// The smallest whole N >= 0 with which "kravo -r N" makes the weapon of this index, without
// the tables: the seeds are tried from 0 up until one makes it.
// REQUIRES: index < kWeaponCount.
std::uint32_t smallestSeedOf(std::uint32_t index);

}  // namespace kravo
