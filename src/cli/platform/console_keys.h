// Which key presses end a wait for "any key" in a Windows console, where a key a terminal sends
// as several bytes ends, and how console text is cut into writes every supported console takes.
// Pure and built for every host, so that the rules are tested where the unit tests run; the
// console and terminal code applies them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kravo {

// How many of the bytes a terminal sent make up the first key: an escape sequence (ESC [ up to
// its final byte, as the arrows and F5 send; ESC O and one byte; ESC and a character, as Alt and
// a key send), one UTF-8 character (up to four bytes), or one byte. 0 when the bytes so far are
// only the start of a key and more are to come; a lone ESC is such a start, and counts as the
// Escape key only when nothing follows it soon. Malformed bytes end the key before them.
std::size_t terminalKeyLength(std::string_view bytes);

// One key press as a console reports it: the host's virtual-key code and the character it
// types (0 for none).
struct KeyPress {
  std::uint16_t virtualKey = 0;
  char16_t typed = 0;
};

// A wait ends, as cmd's pause does, on a key that types something and on Enter, Escape, the
// arrows, the function keys and the like. Shift, Ctrl, Alt and the Windows keys alone, the lock
// keys and Print Screen are ignored: a player presses them for Alt+Tab, a screenshot or Ctrl and
// the wheel, never to go on. A key pressed while a Windows key is held belongs to the system's
// shortcut (Win+Shift+S), not to the program.
bool keyEndsWait(const KeyPress& key, bool windowsKeyHeld);

// Whether the key is one of the Windows keys, whose press and release the wait follows.
bool isWindowsKey(std::uint16_t virtualKey);

// What a wait has seen of the Windows keys: one pressed and not yet released.
struct WindowsKeyState {
  bool pressed = false;
};

// Follows one key event of a wait, down or up, and tells whether it ends the wait.
bool keyEventEndsWait(WindowsKeyState& state, const KeyPress& key, bool down);

// The console window lost or gained the keyboard. A Windows key's release then went to another
// window (Win+D and Win+Tab move the focus away), so a press seen before is forgotten: it must
// not keep Enter and letters from ending the wait once the player is back.
void focusChanged(WindowsKeyState& state);

// Consoles before Windows 8 take at most about 64 KB per write from a heap of that size, and
// fail a larger write outright; 8,192 UTF-16 units (16 KB) per write fits every console with
// room to spare and still makes few calls.
inline constexpr std::size_t kConsolePiece = 8192;

// The length of the next piece of UTF-16 text (char16_t, or wchar_t on Windows) to write: at
// most kConsolePiece units, never ending between the two halves of a surrogate pair.
template <typename Unit>
std::size_t consolePieceLength(std::basic_string_view<Unit> text) {
  if (text.size() <= kConsolePiece) {
    return text.size();
  }
  const auto last = static_cast<std::uint32_t>(text[kConsolePiece - 1]);
  const bool highSurrogate = last >= 0xD800 && last <= 0xDBFF;
  return highSurrogate ? kConsolePiece - 1 : kConsolePiece;
}

}  // namespace kravo
