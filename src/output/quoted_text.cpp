#include "output/quoted_text.h"

#include <cstdint>

#include "ascii.h"

namespace kravo {

namespace {

// One character of a text: its code point, or none for a byte that starts no valid UTF-8
// sequence (a stray continuation byte, a truncated or overlong sequence, a surrogate, a value
// beyond U+10FFFF); size is the bytes it takes, 1 for an invalid byte.
struct Character {
  std::uint32_t codePoint = 0;
  bool valid = false;
  std::size_t size = 1;
};

Character characterAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    return {lead, true, 1};
  }
  std::size_t size = 0;
  std::uint32_t codePoint = 0;
  std::uint32_t smallest = 0;  // the shortest form's lower bound, so overlong forms fail
  if (lead >= 0xC2 && lead <= 0xDF) {
    size = 2;
    codePoint = lead & 0x1Fu;
    smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    size = 3;
    codePoint = lead & 0x0Fu;
    smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    size = 4;
    codePoint = lead & 0x07u;
    smallest = 0x10000;
  } else {
    return {};
  }
  if (at + size > text.size()) {
    return {};
  }
  for (std::size_t i = 1; i < size; ++i) {
    if ((byte(i) & 0xC0) != 0x80) {
      return {};
    }
    codePoint = (codePoint << 6) | (byte(i) & 0x3Fu);
  }
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  if (codePoint < smallest || surrogate || codePoint > 0x10FFFF) {
    return {};
  }
  return {codePoint, true, size};
}

// Controls, and the characters that show nothing themselves but hide, join or reorder what is
// around them, or break the line.
bool isHidden(std::uint32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x200B && c <= 0x200F) ||
         (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF;
}

bool isPlain(const Character& character) {
  return character.valid && !isHidden(character.codePoint);
}

bool needsQuotes(std::string_view text) {
  if (text.empty() || text.starts_with("$'")) {
    return true;
  }
  for (std::size_t at = 0; at < text.size();) {
    const Character character = characterAt(text, at);
    if (!isPlain(character)) {
      return true;
    }
    at += character.size;
  }
  return false;
}

// The escape bash's $'...' reads for a byte, or empty when it has no name of its own.
std::string_view namedEscape(unsigned char byte) {
  switch (byte) {
    case '\a':
      return "\\a";
    case '\b':
      return "\\b";
    case '\t':
      return "\\t";
    case '\n':
      return "\\n";
    case '\v':
      return "\\v";
    case '\f':
      return "\\f";
    case '\r':
      return "\\r";
    case 0x1B:
      return "\\e";
    default:
      return {};
  }
}

void appendEscapedByte(std::string& out, unsigned char byte) {
  if (const std::string_view named = namedEscape(byte); !named.empty()) {
    out += named;
    return;
  }
  out += "\\x";
  out += hexDigit(byte >> 4U);
  out += hexDigit(byte);
}

}  // namespace

std::string quotedText(std::string_view text) {
  if (!needsQuotes(text)) {
    return std::string(text);
  }
  std::string quoted = "$'";
  for (std::size_t at = 0; at < text.size();) {
    const Character character = characterAt(text, at);
    if (!isPlain(character)) {
      for (std::size_t i = 0; i < character.size; ++i) {
        appendEscapedByte(quoted, static_cast<unsigned char>(text[at + i]));
      }
    } else if (text[at] == '\\' || text[at] == '\'') {
      quoted += '\\';
      quoted += text[at];
    } else {
      quoted.append(text.substr(at, character.size));
    }
    at += character.size;
  }
  quoted += '\'';
  return quoted;
}

}  // namespace kravo
