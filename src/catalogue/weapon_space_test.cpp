#include "catalogue/weapon_space.h"

#include <gtest/gtest.h>

#include <set>

#include "generation/random_source.h"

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
  EXPECT_EQ(seeds.smallestSeed[weaponIndexOf(2097152)], seeds.smallestSeed[weaponIndexOf(2097153)]);
  std::uint32_t previous = 0;
  for (std::size_t i = 0; i < seeds.bySeed.size(); ++i) {
    const std::uint32_t seed = seeds.smallestSeed[seeds.bySeed[i]];
    ASSERT_EQ(weaponIndexOf(static_cast<float>(seed)), seeds.bySeed[i]) << seed;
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

TEST(WeaponSpace, AClockSeedLandsInTheSameSpace) {
  RandomSource source;
  seedFromClock(source, {13, 5, 42, 37});
  EXPECT_EQ(source.state & 0xFF, 0U);
  EXPECT_EQ(weaponIndexOf(clockSeconds({13, 5, 42, 37})), source.state >> 8);
}

}  // namespace

}  // namespace kravo
