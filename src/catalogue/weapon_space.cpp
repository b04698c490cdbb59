/*
 * Turns a seed into a weapon's index, and an index back into the generator state that draws the
 * weapon. Each call starts from a fresh source, so nothing is carried from one draw to the next.
 * Both searches for smallest seeds try whole numbers upward through weaponIndexOf, so the first
 * seed to reach an index is its smallest.
 */
#include "catalogue/weapon_space.h"

#include <cstdlib>

#include "generation/random_source.h"
#include "generation/weapon_draw.h"

namespace kravo {

namespace {

// Marks an index that no seed has reached yet; no seed can equal it, as the search ends below
// 131,072.
constexpr std::uint32_t kNoSeed = 0xFFFFFFFF;

RandomSource sourceOfIndex(std::uint32_t index) {
  RandomSource source;
  source.state = (index << 8) & kStateMask;
  return source;
}

}  // namespace

std::uint32_t weaponIndexOf(float seed) {
  RandomSource source;
  seedFromValue(source, seed);
  return source.state >> 8;
}

WeaponRecord weaponOfIndex(std::uint32_t index) {
  RandomSource source = sourceOfIndex(index);
  return drawWeapon(source);
}

WeaponHead weaponHeadOfIndex(std::uint32_t index) {
  RandomSource source = sourceOfIndex(index);
  return drawWeaponHead(source);
}

WeaponSeeds weaponSeeds() {
  WeaponSeeds seeds;
  seeds.smallestSeed.assign(kWeaponCount, kNoSeed);
  seeds.bySeed.reserve(kWeaponCount);
  for (std::uint32_t seed = 0; seed < kSeedSearchEnd; ++seed) {
    // The cast is exact: a float holds every whole number up to 16,777,216.
    const std::uint32_t index = weaponIndexOf(static_cast<float>(seed));
    if (seeds.smallestSeed[index] == kNoSeed) {
      seeds.smallestSeed[index] = seed;
      seeds.bySeed.push_back(index);
    }
  }
  // The whole numbers below kSeedSearchEnd reach every index; anything else is a broken build.
  if (seeds.bySeed.size() != kWeaponCount) {
    std::abort();
  }
  return seeds;
}

std::uint32_t smallestSeedOf(std::uint32_t index) {
  for (std::uint32_t seed = 0; seed < kSeedSearchEnd; ++seed) {
    if (weaponIndexOf(static_cast<float>(seed)) == index) {
      return seed;
    }
  }
  std::abort();  // every index is reached below kSeedSearchEnd: a broken build
}

}  // namespace kravo
