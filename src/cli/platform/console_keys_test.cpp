/*
 * Checks the key rules and the cutting of console text with plain data, so no console or terminal
 * is needed. The first three tests run tables of rows and print a row's label when it fails. One
 * of them feeds event sequences through a WindowsKeyState, since a result there depends on the
 * events before it. The last test builds UTF-16 texts around kConsolePiece, then cuts a long one
 * piece by piece to its end.
 */
#include "cli/platform/console_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kravo {

namespace {

// Each press is a virtual-key code, then the typed character. A non-zero code is enough unless the
// key is an ignored one: the arrow {0x25, 0} ends the wait, while {0, 0} does not, as a key
// without a code has to type something.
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
  // Code 0x10 is Shift: a wait ignores it as well, but it must not count as a held Windows key.
  EXPECT_TRUE(isWindowsKey(0x5B));
  EXPECT_TRUE(isWindowsKey(0x5C));
  EXPECT_FALSE(isWindowsKey(0x10));
}

// A lost key-up of the Windows key must not keep Enter and letters from ending the wait, while a
// key pressed with a Windows key really held (Win+Shift+S) still belongs to the system.
TEST(ConsoleKeys, AWindowsKeyPressIsForgottenWhenTheFocusMoves) {
  struct Event {
    bool focus;  // a focus event; else a key event
    KeyPress press;
    bool down;
    // Not read when focus is true, as focusChanged gives no result to compare.
    bool ends;
  };
  struct Row {
    const char* sequence;
    std::vector<Event> events;
  };
  constexpr KeyPress kLeftWindows{0x5B, 0};
  constexpr KeyPress kEnter{0x0D, u'\r'};
  constexpr KeyPress kLetter{0x53, u's'};
  constexpr Event kFocus{true, {}, false, false};
  const Row rows[] = {
      {"Win pressed and released, then Enter",
       {{false, kLeftWindows, true, false},
        {false, kLeftWindows, false, false},
        {false, kEnter, true, true}}},
      {"Win+S while Win is held",
       {{false, kLeftWindows, true, false},
        {false, kLetter, true, false},
        {false, kEnter, true, false}}},
      {"Win+D: the release went to the desktop, then Enter",
       {{false, kLeftWindows, true, false}, kFocus, kFocus, {false, kEnter, true, true}}},
      {"Win+Tab: the release went elsewhere, then a letter",
       {{false, {0x5C, 0}, true, false}, kFocus, {false, kLetter, true, true}}},
      {"a key's release never ends the wait", {{false, kEnter, false, false}}},
  };
  for (const Row& row : rows) {
    // Fresh for each row but kept across its events: in Win+S the press sets pressed, so the later
    // Enter does not end the wait; in Win+D the focus event clears it, so Enter does.
    WindowsKeyState state;
    for (std::size_t i = 0; i < row.events.size(); ++i) {
      const Event& event = row.events[i];
      if (event.focus) {
        focusChanged(state);
        continue;
      }
      EXPECT_EQ(keyEventEndsWait(state, event.press, event.down), event.ends)
          << row.sequence << ", event " << i;
    }
  }
}

TEST(ConsoleKeys, ATerminalKeyIsItsWholeSequenceOrCharacter) {
  struct Row {
    const char* key;
    std::string bytes;
    std::size_t length;  // 0: only the start of a key
  };
  // A \x escape takes in every hex digit after it, so a byte followed by 0 to 9 or a to f needs
  // the literal split in two.
  const Row rows[] = {
      {"a letter", "x", 1},
      {"a letter and type-ahead", "xyz", 1},
      {"Ctrl+C as a byte", "\x03", 1},
      {"Up (normal cursor keys)", "\x1b[A", 3},
      {"Up (application cursor keys)", "\x1bOA", 3},
      {"F1 (application keypad)", "\x1bOP", 3},
      {"F5", "\x1b[15~", 5},
      {"F5 and the next key", "\x1b[15~x", 5},
      {"Shift+F5", "\x1b[15;2~", 7},
      {"Ctrl+Up", "\x1b[1;5A", 6},
      {"F1 on the Linux console", "\x1b[[A", 4},
      {"Alt+x", "\x1bx", 2},
      {"Alt+Up, as some terminals send it", "\x1b\x1b[A", 4},
      {"Alt and a two-byte character", "\x1b\xc3\xa9", 3},
      {"a two-byte character (e acute)", "\xc3\xa9", 2},
      {"a three-byte character (euro)", "\xe2\x82\xac", 3},
      {"a four-byte character", "\xf0\x9f\x97\xa1", 4},
      {"a byte that starts nothing", "\xa9x", 1},
      {"a lead byte without its continuation", "\xc3x", 1},
      {"a sequence broken by a control byte", "\x1b[1\x03", 3},
      {"Escape alone, so far", "\x1b", 0},
      {"Escape twice, so far", "\x1b\x1b", 0},
      {"the start of a sequence", "\x1b[", 0},
      {"a sequence without its final byte", "\x1b[15", 0},
      {"the start of an SS3 key", "\x1bO", 0},
      {"the start of a Linux console F key", "\x1b[[", 0},
      {"the first byte of a character", "\xe2\x82", 0},
      {"nothing", "", 0},
  };
  for (const Row& row : rows) {
    // Type-ahead stays out of the length: in ESC [15~x the final byte ~ is at index 4, giving 5.
    // Alt+Up recurses past its first ESC, so 3 for the arrow plus 1 gives 4. In ESC [1 and 0x03
    // the control byte at index 3 ends the key before itself, giving 3.
    EXPECT_EQ(terminalKeyLength(row.bytes), row.length) << row.key;
  }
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
  // The 8,191 letters fill indexes 0 to 8190, so the high surrogate lands on index 8191, the last
  // unit of a full piece, and the cut moves back by one.
  split += u"\U0001F5E1 tail";
  EXPECT_EQ(consolePieceLength(std::u16string_view(split)), kConsolePiece - 1);
  // ... and one that ends on it.
  std::u16string whole(kConsolePiece - 2, u'a');
  // With one letter fewer the pair takes indexes 8190 and 8191; the last unit is then the low
  // half, and the full 8,192 units stand.
  whole += u"\U0001F5E1 tail";
  EXPECT_EQ(consolePieceLength(std::u16string_view(whole)), kConsolePiece);
  // Every piece of a long text, cut in turn, stays within the limit and covers it all.
  std::u16string text;
  // Each round adds four units, as the last character is a surrogate pair: 40,000 in all, cut into
  // four pieces of 8,192 and a last one of 7,232.
  for (int i = 0; i < 10000; ++i) {
    text += u"ab\U0001F5E1";
  }
  std::u16string_view rest = text;
  std::size_t covered = 0;
  while (!rest.empty()) {
    const std::size_t piece = consolePieceLength(rest);
    // Fatal, unlike the other checks: a piece of 0 would index before the text and never shorten
    // rest, so the loop could not end.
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
