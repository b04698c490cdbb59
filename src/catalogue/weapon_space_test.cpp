/*
 * Checks the weapon index, the draws made from it and the smallest seeds, against fixed values and
 * against each other. Seed 279 ties an index, its full weapon and its head to known results. The
 * sweep and the table tests then cover the whole space, and the search without tables has to agree
 * with the tables.
 */
#include "catalogue/weapon_space.h"

#include <gtest/gtest.h>

#include <set>

namespace kravo {

namespace {

TEST(WeaponSpace, Seed279IsIndex0x3071AndItsWeapon) {
  EXPECT_EQ(weaponIndexOf(279), 0x3071U);  // state 0x307100
  const WeaponRecord weapon = weaponOfIndex(0x3071);
  EXPECT_EQ(weapon.name, "RPSJL");
  EXPECT_EQ(weapon.summary.reload, 746);
  EXPECT_EQ(weapon.plugin.distribution, 10876);
  EXPECT_EQ(weapon.plugin.timeToExplodeV, 143);
  const WeaponHead head = weaponHeadOfIndex(0x3071);
  EXPECT_EQ(head.name, "RPSJL");
  EXPECT_EQ(head.summary.numobj, 97);
}

TEST(WeaponSpace, TheUpperHalfOfTheSearchReachesEveryWeaponExactlyOnce) {
  std::set<std::uint32_t> reached;
  for (std::uint32_t seed = kSeedSearchEnd / 2; seed < kSeedSearchEnd; ++seed) {
    // insert gives false for an index already in the set, so a repeat fails and names its seed.
    EXPECT_TRUE(reached.insert(weaponIndexOf(static_cast<float>(seed))).second) << seed;
  }
  EXPECT_EQ(reached.size(), kWeaponCount);
}

TEST(WeaponSpace, SmallestSeedsAreTheFirstToReachEachWeapon) {
  const WeaponSeeds seeds = weaponSeeds();
  ASSERT_EQ(seeds.smallestSeed.size(), kWeaponCount);
  ASSERT_EQ(seeds.bySeed.size(), kWeaponCount);
  EXPECT_EQ(seeds.smallestSeed[0], 0U);  // seed 0 gives state 0
  EXPECT_EQ(seeds.smallestSeed[0x3071], 279U);
  // Both seeds lie beyond the searched range; equal smallest seeds mean that they make the same
  // weapon.
  EXPECT_EQ(seeds.smallestSeed[weaponIndexOf(2097152)], seeds.smallestSeed[weaponIndexOf(2097153)]);
  std::uint32_t previous = 0;
  for (std::size_t i = 0; i < seeds.bySeed.size(); ++i) {
    const std::uint32_t seed = seeds.smallestSeed[seeds.bySeed[i]];
    ASSERT_EQ(weaponIndexOf(static_cast<float>(seed)), seeds.bySeed[i]) << seed;
    // The first weapon has seed 0, which is not above the value previous starts with.
    if (i > 0) {
      ASSERT_LT(previous, seed);
    }
    previous = seed;
  }
  // No smaller whole number makes the same weapon: spot-checked for the first weapons in order.
  for (std::size_t i = 1; i < 200; ++i) {
    const std::uint32_t index = seeds.bySeed[i];
    for (std::uint32_t smaller = 0; smaller < seeds.smallestSeed[index]; ++smaller) {
      ASSERT_NE(weaponIndexOf(static_cast<float>(smaller)), index) << smaller;
    }
  }
}

// Without the tables, the same answer: the first seed to reach the weapon.
TEST(WeaponSpace, TheSmallestSeedOfOneWeaponIsTheTablesOwn) {
  EXPECT_EQ(smallestSeedOf(0x3071), 279U);
  EXPECT_EQ(smallestSeedOf(0), 0U);
  // 13 * 3600 + 5 * 60 + 42 = 47142.
  EXPECT_EQ(smallestSeedOf(weaponIndexOf(47142)), 47142U);  // the clock's 13:05:42
  const WeaponSeeds seeds = weaponSeeds();
  // So seeds 131,069 to 131,071 only repeat weapons that smaller seeds make.
  EXPECT_EQ(smallestSeedOf(seeds.bySeed.back()), 131068U);  // the last weapon, the largest
  // The step picks 17 indices, 0 to 65,488, since one call may try up to 131,069 seeds.
  for (std::uint32_t index = 0; index < kWeaponCount; index += 4093) {
    EXPECT_EQ(smallestSeedOf(index), seeds.smallestSeed[index]) << index;
  }
}

}  // namespace

}  // namespace kravo
