#include "cli/platform/console_keys.h"

namespace kravo {

namespace {

// The host's virtual-key codes of the keys a wait ignores.
constexpr std::uint16_t kShift = 0x10;
constexpr std::uint16_t kControl = 0x11;
constexpr std::uint16_t kAlt = 0x12;
constexpr std::uint16_t kCapsLock = 0x14;
constexpr std::uint16_t kPrintScreen = 0x2C;
constexpr std::uint16_t kLeftWindows = 0x5B;
constexpr std::uint16_t kRightWindows = 0x5C;
constexpr std::uint16_t kNumLock = 0x90;
constexpr std::uint16_t kScrollLock = 0x91;
// The left and right forms of Shift, Ctrl and Alt (0xA0 to 0xA5).
constexpr std::uint16_t kFirstSidedModifier = 0xA0;
constexpr std::uint16_t kLastSidedModifier = 0xA5;

constexpr unsigned char kEscape = 0x1B;

bool isContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the UTF-8 character at the start of bytes (not empty): 0 while its continuation
// bytes are still to come, 1 for a byte that starts no character.
std::size_t characterLength(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  std::size_t length = 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i == bytes.size()) {
      return 0;
    }
    if (!isContinuationByte(static_cast<unsigned char>(bytes[i]))) {
      return i;
    }
  }
  return length;
}

// ESC [, then parameter bytes (0x30 to 0x3F) and intermediate bytes (0x20 to 0x2F) up to the
// final byte (0x40 to 0x7E). The Linux console's F1 to F5 are ESC [ [ and a letter.
std::size_t controlSequenceLength(std::string_view bytes) {
  std::size_t i = 2;
  if (i < bytes.size() && bytes[i] == '[') {
    return i + 1 < bytes.size() ? i + 2 : 0;
  }
  for (; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte >= 0x40 && byte <= 0x7E) {
      return i + 1;
    }
    if (byte < 0x20 || byte > 0x3F) {
      return i;
    }
  }
  return 0;
}

}  // namespace

std::size_t terminalKeyLength(std::string_view bytes) {
  if (bytes.empty()) {
    return 0;
  }
  if (static_cast<unsigned char>(bytes[0]) != kEscape) {
    return characterLength(bytes);
  }
  if (bytes.size() == 1) {
    return 0;
  }
  switch (bytes[1]) {
    case '[':
      return controlSequenceLength(bytes);
    case 'O':
      return bytes.size() >= 3 ? 3 : 0;
    default: {
      // Alt and a key: ESC before what the key sends alone, an escape sequence included.
      const std::size_t rest = terminalKeyLength(bytes.substr(1));
      return rest == 0 ? 0 : rest + 1;
    }
  }
}

bool isWindowsKey(std::uint16_t virtualKey) {
  return virtualKey == kLeftWindows || virtualKey == kRightWindows;
}

bool keyEndsWait(const KeyPress& key, bool windowsKeyHeld) {
  switch (key.virtualKey) {
    case kShift:
    case kControl:
    case kAlt:
    case kCapsLock:
    case kPrintScreen:
    case kLeftWindows:
    case kRightWindows:
    case kNumLock:
    case kScrollLock:
      return false;
    default:
      break;
  }
  if (key.virtualKey >= kFirstSidedModifier && key.virtualKey <= kLastSidedModifier) {
    return false;
  }
  // A key the console could not name (code 0) counts only when it types something.
  return !windowsKeyHeld && (key.virtualKey != 0 || key.typed != 0);
}

bool keyEventEndsWait(WindowsKeyState& state, const KeyPress& key, bool down) {
  if (isWindowsKey(key.virtualKey)) {
    state.pressed = down;
    return false;
  }
  return down && keyEndsWait(key, state.pressed);
}

void focusChanged(WindowsKeyState& state) { state.pressed = false; }

}  // namespace kravo
