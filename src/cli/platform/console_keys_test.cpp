/*
 * Checks the two console rules on plain values, with no console needed. Key presses go through
 * keyEndsWait as a table of virtual-key code, typed character and held state. Text goes through
 * consolePieceLength, first at lengths around the limit and then in a loop that cuts a long text
 * the way a writer would.
 */
#include "cli/platform/console_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace kravo {

namespace {

TEST(ConsoleKeys, OnlyKeysThatTypeOrActEndAWait) {
  struct Row {
    const char* key;
    KeyPress press;
    bool windowsKeyHeld;
    bool ends;
  };
  const Row rows[] = {
      {"x", {0x58, u'x'}, false, true},
      {"Enter", {0x0D, u'\r'}, false, true},
      {"Escape", {0x1B, 0x1B}, false, true},
      {"Space", {0x20, u' '}, false, true},
      {"Ctrl+C, as a key while the wait reads it", {0x43, 0x03}, false, true},
      {"an arrow", {0x25, 0}, false, true},
      {"F1", {0x70, 0}, false, true},
      {"a character the console could not name", {0, u'\u00e9'}, false, true},
      {"Shift", {0x10, 0}, false, false},
      {"Ctrl", {0x11, 0}, false, false},
      {"Alt", {0x12, 0}, false, false},
      {"left Shift", {0xA0, 0}, false, false},
      {"right Alt", {0xA5, 0}, false, false},
      {"Caps Lock", {0x14, 0}, false, false},
      {"Num Lock", {0x90, 0}, false, false},
      {"Scroll Lock", {0x91, 0}, false, false},
      {"Print Screen (Alt+PrtScn)", {0x2C, 0}, false, false},
      {"left Windows key", {0x5B, 0}, false, false},
      {"right Windows key", {0x5C, 0}, true, false},
      {"S with a Windows key held (Win+Shift+S)", {0x53, u'S'}, true, false},
      {"nothing at all", {0, 0}, false, false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(keyEndsWait(row.press, row.windowsKeyHeld), row.ends) << row.key;
  }
  // Both sides count as Windows keys; Shift, which a wait also ignores, does not.
  EXPECT_TRUE(isWindowsKey(0x5B));
  EXPECT_TRUE(isWindowsKey(0x5C));
  EXPECT_FALSE(isWindowsKey(0x10));
}

TEST(ConsoleKeys, PiecesStayWithinTheLimitAndKeepSurrogatePairsWhole) {
  const std::u16string shortText(5, u'a');
  EXPECT_EQ(consolePieceLength(std::u16string_view(shortText)), 5U);
  const std::u16string exact(kConsolePiece, u'a');
  EXPECT_EQ(consolePieceLength(std::u16string_view(exact)), kConsolePiece);
  const std::u16string longer(kConsolePiece + 1, u'a');
  EXPECT_EQ(consolePieceLength(std::u16string_view(longer)), kConsolePiece);
  // A character beyond the 16-bit range (U+1F5E1) whose first half falls on the limit.
  std::u16string split(kConsolePiece - 1, u'a');
  // The first half is unit 8,192, the last a full piece would hold, so the piece gives it up and
  // the pair opens the next one.
  split += u"\U0001F5E1 tail";
  EXPECT_EQ(consolePieceLength(std::u16string_view(split)), kConsolePiece - 1);
  // ... and one that ends on it.
  std::u16string whole(kConsolePiece - 2, u'a');
  whole += u"\U0001F5E1 tail";
  EXPECT_EQ(consolePieceLength(std::u16string_view(whole)), kConsolePiece);
  // Every piece of a long text, cut in turn, stays within the limit and covers it all.
  std::u16string text;
  for (int i = 0; i < 10000; ++i) {
    // Four units a round make 40,000: four pieces of 8,192, each ending on a second half, and a
    // last one of 7,232.
    text += u"ab\U0001F5E1";
  }
  std::u16string_view rest = text;
  std::size_t covered = 0;
  while (!rest.empty()) {
    const std::size_t piece = consolePieceLength(rest);
    // Fatal, unlike the EXPECT checks: a piece of 0 would make the index below wrap around and
    // leave rest as long as before, so the loop would never end.
    ASSERT_GT(piece, 0U);
    ASSERT_LE(piece, kConsolePiece);
    const auto last = static_cast<std::uint32_t>(rest[piece - 1]);
    EXPECT_FALSE(last >= 0xD800 && last <= 0xDBFF) << "at " << covered;
    covered += piece;
    rest.remove_prefix(piece);
  }
  EXPECT_EQ(covered, text.size());
}

}  // namespace

}  // namespace kravo
