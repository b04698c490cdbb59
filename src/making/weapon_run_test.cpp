/*
 * Checks that makeWeaponRun returns a complete run as plain values, with no console or file
 * involved. A fixed seed is compared with the seed279 reference values, and a clock time with the
 * seed equal to its seconds. An out-of-range number must yield only a failure, and a terminal
 * shape must add colour marks.
 */
#include "making/weapon_run.h"

#include <gtest/gtest.h>

#include <string>

#include "seed279.h"

namespace kravo {

namespace {

TEST(WeaponRun, Seed279AsValuesWithNoHost) {
  const WeaponRun run = makeWeaponRun(seedChoiceOfOption("-R 279"), {}, ConsoleShape{});
  ASSERT_FALSE(run.failure);
  EXPECT_EQ(run.reportBeforeFile, seed279::reportBeforeFile());
  EXPECT_EQ(run.reportAfterFile, seed279::closingHint());
  EXPECT_EQ(run.fileName, "RPSJL.QWX");
  EXPECT_EQ(run.weapon, seed279::weapon());
  // The index is the seeded state shifted right by 8, taken before the weapon is drawn.
  EXPECT_EQ(run.weaponIndex, 0x3071U);
  EXPECT_EQ(run.pluginText, seed279::file());
}

TEST(WeaponRun, TheClockSeedsARunWithoutOptionAndShowsNoEcho) {
  SeedChoice clock;
  clock.useClock = true;
  // 13:05:42.00 is 47142 seconds: the same weapon as the seed 47142, without its echo.
  const WeaponRun timed = makeWeaponRun(clock, {13, 5, 42, 0}, ConsoleShape{});
  const WeaponRun seeded = makeWeaponRun(seedChoiceOfOption("-R 47142"), {}, ConsoleShape{});
  EXPECT_EQ(timed.fileName, "QJQYQXNC.QWX");
  EXPECT_EQ(timed.pluginText, seeded.pluginText);
  // The echo ends at column 0, so the summary after it is laid out the same with or without it.
  EXPECT_EQ("\r\n 47142 \r\n" + timed.reportBeforeFile, seeded.reportBeforeFile);
  // Within one 1/32-second slot the clock gives one weapon.
  EXPECT_EQ(makeWeaponRun(clock, {13, 5, 42, 36}, ConsoleShape{}).pluginText,
            makeWeaponRun(clock, {13, 5, 42, 37}, ConsoleShape{}).pluginText);
}

TEST(WeaponRun, ABadSeedNumberMakesOnlyTheFailure) {
  const WeaponRun run = makeWeaponRun(seedChoiceOfOption("-R 1E39"), {}, ConsoleShape{});
  // Asserted, not expected, because the lines below dereference the optional.
  ASSERT_TRUE(run.failure);
  EXPECT_EQ(run.failure->failure, Failure::Overflow);
  EXPECT_EQ(run.failure->site, FatalSite::SeedNumber);
  EXPECT_EQ(run.failure->detail, "seed number out of range: 1E39");
  EXPECT_EQ(fatalReport(run.failure->failure, run.failure->site),
            "\r\nOverflow in module KRAVO    at address 1A2F:0094\r\n");
  EXPECT_EQ(run.reportBeforeFile, "");
  EXPECT_EQ(run.fileName, "");
  EXPECT_EQ(run.pluginText, "");
}

TEST(WeaponRun, ATerminalReportIsTheSameTextWithColourMarks) {
  const WeaponRun run = makeWeaponRun(seedChoiceOfOption("-R 279"), {}, ConsoleShape{80, false});
  // Marks take no column: "ammo 4 " fills 7, so the zone step adds 7 blanks to reach 14. Literals
  // are split after \x1b because a hex escape would swallow a following hex digit.
  EXPECT_EQ(run.reportBeforeFile,
            "\x1b"
            "7\r\n 279 \r\n\r\n"
            "\x1b"
            "Bammo 4        \x1b"
            "7&    \x1b"
            "Bnumobj 97 \r\n"
            "\x1b"
            "7tbs 20        \x1a    temp 7 \r\n"
            "temp2 554     \x1a\x1b"
            "E    reload 746 \r\n"
            "\x1b"
            "7\r\n"
            "\x1b"
            "FRPSJL.QWX\r\n"
            "\x1b"
            "7");
  // No mark comes first, since the console keeps its default colour when its bytes are cleared
  // between the two parts.
  EXPECT_EQ(run.reportAfterFile,
            "\r\nYou can set the random seed by -r (number)\r\n"
            "\x1b"
            "CEXAMPLE:\x1b"
            "7 c:\\tesmo\\kravo -r 279\r\n\r\n");
}

}  // namespace

}  // namespace kravo
