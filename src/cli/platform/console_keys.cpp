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

}  // namespace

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

}  // namespace kravo
