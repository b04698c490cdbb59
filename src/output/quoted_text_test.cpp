#include "output/quoted_text.h"

#include <gtest/gtest.h>

#include <string>

namespace kravo {

namespace {

TEST(QuotedText, PlainTextStaysAsItIs) {
  for (const char* text :
       {"RPSJL.QWX", "rpsjl", "my weapons/RPSJL.QWX", "it's a \"test\"", "back\\slash",
        "caf\xC3\xA9", "\xF0\x9F\x94\xAB", "$x", "'", "-", "\xE2\x82\xAC 5", "\xEF\xBF\xBD"}) {
    EXPECT_EQ(quotedText(text), text) << text;
  }
}

// Octal escapes (at most three digits) stand where a hex escape would swallow the next letter.
TEST(QuotedText, ControlsInvalidBytesAndHiddenCharactersAreEscaped) {
  struct Row {
    std::string text;
    std::string quoted;
  };
  const Row rows[] = {
      {"", "$''"},
      {"a\nkravo -r 1", "$'a\\nkravo -r 1'"},
      {"\x1B]2;X\a", "$'\\e]2;X\\a'"},
      {"\x1B[2J", "$'\\e[2J'"},
      {"\t\r\b\f\v", "$'\\t\\r\\b\\f\\v'"},
      {std::string("a\0b", 3), "$'a\\x00b'"},
      {"\x01\x1F\x7F", "$'\\x01\\x1F\\x7F'"},
      {"\0331", "$'\\e1'"},
      {"\002A", "$'\\x02A'"},      // always two digits, so a following digit is plain
      {"it's\n", "$'it\\'s\\n'"},  // a quote inside the quoted form
      {"back\\slash\n", "$'back\\\\slash\\n'"},
      {"\xFF", "$'\\xFF'"},           // never valid in UTF-8
      {"caf\xC3", "$'caf\\xC3'"},     // cut short
      {"\303A", "$'\\xC3A'"},         // a lead byte without its continuation
      {"\x80", "$'\\x80'"},           // a continuation byte alone
      {"\xC0\xAF", "$'\\xC0\\xAF'"},  // overlong "/"
      {"\xE0\x80\xAF", "$'\\xE0\\x80\\xAF'"},
      {"\xED\xA0\x80", "$'\\xED\\xA0\\x80'"},                      // a UTF-16 surrogate
      {"\xF4\x90\x80\x80", "$'\\xF4\\x90\\x80\\x80'"},             // beyond U+10FFFF
      {"\302\2332J", "$'\\xC2\\x9B2J'"},                           // U+009B, the one-character CSI
      {"abc\xE2\x80\xAEXWQ.exe", "$'abc\\xE2\\x80\\xAEXWQ.exe'"},  // right-to-left override
      {"a\342\200\250b", "$'a\\xE2\\x80\\xA8b'"},                  // line separator
      {"a\342\200\213b", "$'a\\xE2\\x80\\x8Bb'"},                  // zero-width space
      {"\xEF\xBB\xBFRPSJL", "$'\\xEF\\xBB\\xBFRPSJL'"},            // byte-order mark
      {"caf\xC3\xA9\n", "$'caf\xC3\xA9\\n'"},                      // valid UTF-8 stays within
      {"$'x'", "$'$\\'x\\''"},  // looks like the quoted form, so it is quoted itself
  };
  for (const Row& row : rows) {
    EXPECT_EQ(quotedText(row.text), row.quoted) << row.quoted;
  }
}

// Every text of one or two bytes: whatever it holds, the message line gets no control byte.
TEST(QuotedText, NoControlByteEverGetsThrough) {
  for (int first = 0; first < 256; ++first) {
    for (int second = -1; second < 256; ++second) {
      std::string text(1, static_cast<char>(first));
      if (second >= 0) {
        text += static_cast<char>(second);
      }
      for (const char c : quotedText(text)) {
        const auto byte = static_cast<unsigned char>(c);
        ASSERT_TRUE(byte >= 0x20 && byte != 0x7F) << first << " " << second;
      }
    }
  }
}

}  // namespace

}  // namespace kravo
