#include "making/seed_option.h"

#include <algorithm>

#include "ascii.h"
#include "generation/number_reader.h"
#include "output/quoted_text.h"

namespace kravo {

namespace {

constexpr std::string_view kMarker = "-R ";
constexpr std::size_t kSkippedWithoutMarker = 2;

// The text cut at the first CR or NUL, letters a to z turned upper case: a command line as the
// reader takes it.
std::string foldedText(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  for (const char c : text) {
    if (c == '\r' || c == '\0') {
      break;
    }
    folded += asciiUpper(c);
  }
  return folded;
}

// Whether a byte continues a UTF-8 character rather than starting one.
constexpr bool continuesCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The seed of a seed text that has been through foldedText.
SeedChoice choiceOfFoldedText(std::string_view text) {
  const SeedReading reading = readSeed(text);
  SeedChoice choice;
  choice.seed = reading.seed;
  choice.failure = reading.failure;
  choice.seedText = text;
  return choice;
}

}  // namespace

std::string optionText(std::string_view commandTail) {
  const std::size_t start = commandTail.find_first_not_of(' ');
  if (start == std::string_view::npos) {
    return {};
  }
  return foldedText(commandTail.substr(start));
}

std::string_view seedText(std::string_view option) {
  const std::size_t marker = option.find(kMarker);
  const std::size_t start =
      marker == std::string_view::npos ? kSkippedWithoutMarker : marker + kMarker.size();
  return start < option.size() ? option.substr(start) : std::string_view{};
}

SeedChoice seedChoiceOfOption(std::string_view option) {
  if (option.empty()) {
    SeedChoice clock;
    clock.useClock = true;
    return clock;
  }
  return choiceOfFoldedText(seedText(option));
}

// The text after a marker goes through the same folding as the whole command line, but keeps
// its leading blanks: optionText trims only those before the marker.
SeedChoice seedChoiceOfSeedText(std::string_view text) {
  return choiceOfFoldedText(foldedText(text));
}

std::string_view carriedSeedText(std::string_view text) {
  std::size_t end = std::min(text.size(), kReadLimit);
  while (end < text.size() && continuesCharacter(text[end])) {
    ++end;
  }
  return text.substr(0, end);
}

std::string seedFailureDetail(const SeedChoice& choice) {
  std::string_view text = std::string_view(choice.seedText).substr(0, kReadLimit);
  const std::size_t first = text.find_first_not_of(" \t\n\r");
  text = first == std::string_view::npos ? std::string_view{} : text.substr(first);
  text = text.substr(0, text.find_last_not_of(" \t\n\r") + 1);
  std::string detail = choice.failure == Failure::Overflow
                           ? "seed number out of range: "
                           : "seed number does not fit its type mark "
                             "(% takes a 16-bit, & a 32-bit whole number): ";
  detail += quotedText(text);
  return detail;
}

}  // namespace kravo
