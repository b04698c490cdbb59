#include "generation/weapon_draw.h"

#include <gtest/gtest.h>

#include <set>

#include "seed279.h"

namespace kravo {

namespace {

TEST(WeaponDraw, Seed279GivesTheWorkedWeapon) {
  RandomSource source;
  seedFromValue(source, 279);
  EXPECT_EQ(drawWeapon(source), seed279::weapon());

  RandomSource again;
  seedFromValue(again, 279);
  const WeaponHead head = drawWeaponHead(again);
  EXPECT_EQ(head.summary, seed279::weapon().summary);
  EXPECT_EQ(head.name, "RPSJL");
  // The rest of the weapon's draws follow the head's.
  EXPECT_EQ(drawPluginValues(again), seed279::weapon().plugin);
}

TEST(WeaponDraw, TempFollowsTheShotDelay) {
  struct Row {
    float tbs;
    float temp;
  };
  for (const Row row : {Row{0, 1}, Row{2, 1}, Row{3, 2}, Row{20, 7}, Row{49, 17}}) {
    EXPECT_EQ(workOutTemp(row.tbs), row.temp) << "tbs " << row.tbs;
  }
}

TEST(WeaponDraw, Temp2RoundsHalvesUpAndSpansItsLimits) {
  struct Row {
    float ammo, numobj, temp, temp2;
  };
  const Row rows[] = {
      {1, 1, 4, 3},         // 2.5 rounds up
      {1, 1, 2, 5},         // exact
      {1, 1, 17, 1},        // smallest
      {28, 100, 1, 28000},  // largest
      {4, 97, 7, 554},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(workOutTemp2(r.ammo, r.numobj, r.temp), r.temp2)
        << r.ammo << " " << r.numobj << " " << r.temp;
  }
}

// A source whose next step lands on the given state.
RandomSource beforeFraction(std::uint32_t nextState) {
  // Invert one step: state = (next - c) * a^-1 mod 2^24.
  std::uint64_t inverse = 1;
  for (int i = 0; i < 23; ++i) {  // a^(2^23 - 1) is a's inverse in the group of odd residues
    inverse = (((inverse * inverse) & 0xFFFFFF) * 0xFD43FD) & 0xFFFFFF;
  }
  RandomSource source;
  source.state = static_cast<std::uint32_t>(((nextState - 0xC39EC3ULL) * inverse) & 0xFFFFFF);
  return source;
}

TEST(WeaponDraw, StepInversionHelperIsRight) {
  RandomSource source = beforeFraction(123456);
  nextFraction(source);
  EXPECT_EQ(source.state, 123456U);
}

TEST(WeaponDraw, FirstFractionBelowAnEighthGivesAmmoOne) {
  RandomSource source = beforeFraction(0x1FFFFF);  // just below 1/8
  const SummaryValues s = drawSummary(source);
  EXPECT_EQ(s.ammo, 1);
  EXPECT_EQ(s.numobj, 40);
  EXPECT_EQ(s.tbs, 17);
  EXPECT_EQ(s.temp, 6);
  EXPECT_EQ(s.temp2, 67);  // floor(1 * 40 * 10 / 6 + 0.5): ammo 1, not 0, enters the product
}

TEST(WeaponDraw, ShotTypeDecidesAnimationFrameAndDrawCount) {
  // Over many seeds: shot type 0 gives -1, 2 gives 0, 1 gives one of three frames; the number
  // of draws matches the switches.
  std::set<float> framesOfType1;
  bool sawType0 = false;
  bool sawType2 = false;
  for (int seed = 0; seed < 2000; ++seed) {
    RandomSource source;
    seedFromValue(source, static_cast<float>(seed));
    RandomSource counter = source;
    const WeaponRecord weapon = drawWeapon(source);
    const PluginValues& p = weapon.plugin;
    if (p.shotType == 0) {
      sawType0 = true;
      EXPECT_EQ(p.animSFrame, -1);
    } else if (p.shotType == 2) {
      sawType2 = true;
      EXPECT_EQ(p.animSFrame, 0);
    } else {
      ASSERT_EQ(p.shotType, 1);
      framesOfType1.insert(p.animSFrame);
    }
    if (p.objectTrail != 0) {
      EXPECT_EQ(p.oTrailDelay, 0);
      EXPECT_EQ(p.oTrailType, 0);
    }
    if (p.splinters != 0) {
      EXPECT_EQ(p.splinterAmount + p.splinterColor + p.splinterType, 0);
    }
    EXPECT_TRUE(p.accMultiply == 100 || (p.accMultiply >= 80 && p.accMultiply <= 120));
    EXPECT_TRUE(p.bounce == 0 || (p.bounce >= 80 && p.bounce <= 120));
    EXPECT_LT(p.timeToExplodeV, p.timeToExplode);
    // Count the draws by replaying the generator up to the final state.
    int steps = 0;
    while (counter.state != source.state && steps < 100) {
      nextFraction(counter);
      ++steps;
    }
    // 4 summary draws, the name's length and letters, at least 23 plugin draws.
    const int nameLength = static_cast<int>(weapon.name.size());
    const int expected = 28 + nameLength + (p.objectTrail == 0 ? 2 : 0) +
                         (p.splinters == 0 ? 3 : 0) + (p.shotType == 1 ? 1 : 0);
    EXPECT_EQ(steps, expected) << "seed " << seed;
  }
  EXPECT_TRUE(sawType0);
  EXPECT_TRUE(sawType2);
  EXPECT_EQ(framesOfType1, (std::set<float>{17, 30, 113}));
}

TEST(WeaponDraw, NamesUseAToYOnly) {
  std::set<char> letters;
  std::set<std::size_t> lengths;
  for (int seed = 0; seed < 3000; ++seed) {
    RandomSource source;
    seedFromValue(source, static_cast<float>(seed));
    const std::string name = drawWeaponHead(source).name;
    lengths.insert(name.size());
    letters.insert(name.begin(), name.end());
  }
  EXPECT_EQ(lengths, (std::set<std::size_t>{3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(letters.size(), 25U);
  EXPECT_EQ(*letters.begin(), 'A');
  EXPECT_EQ(*letters.rbegin(), 'Y');
}

}  // namespace

}  // namespace kravo
