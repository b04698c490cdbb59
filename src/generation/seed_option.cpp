/*
 * Turns the command tail into a reseed of the generator. The tail is normalised first, the seed
 * text is then cut out of it as a view, and that text is read as a number. A good number is echoed
 * and mixed into the source; a bad one goes to fatalStop with a detail line. The marker is matched
 * in upper case only, so the option text has to pass through optionText first.
 */
#include "generation/seed_option.h"

#include "fatal_stop.h"
#include "generation/number_reader.h"
#include "output/console_report.h"

namespace {

constexpr std::string_view kMarker = "-R ";
constexpr std::size_t kSkippedWithoutMarker = 2;

// The line a person reads on standard error when the report itself went elsewhere: what is
// wrong, then the seed text as the reader saw it.
std::string failureDetail(std::string_view failure, std::string_view text) {
  text = text.substr(0, kReadLimit);
  const std::size_t first = text.find_first_not_of(" \t\n\r");
  text = first == std::string_view::npos ? std::string_view{} : text.substr(first);
  // For empty text find_last_not_of gives npos, and npos + 1 wraps to 0, so the result stays
  // empty.
  text = text.substr(0, text.find_last_not_of(" \t\n\r") + 1);
  std::string detail = failure == "Overflow" ? "seed number out of range: "
                                             : "seed number does not fit its type mark "
                                               "(% takes a 16-bit, & a 32-bit whole number): ";
  detail += text;
  return detail;
}

}  // namespace

std::string optionText(std::string_view commandTail) {
  const std::size_t start = commandTail.find_first_not_of(' ');
  if (start == std::string_view::npos) {
    return {};
  }
  std::string option;
  option.reserve(commandTail.size() - start);
  for (std::size_t i = start; i < commandTail.size(); ++i) {
    const char c = commandTail[i];
    if (c == '\r' || c == '\0') {
      break;
    }
    option += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return option;
}

std::string_view seedText(std::string_view option) {
  const std::size_t marker = option.find(kMarker);
  const std::size_t start =
      marker == std::string_view::npos ? kSkippedWithoutMarker : marker + kMarker.size();
  // The check matters for one-character text: substr throws when the start, here 2, lies past the
  // size.
  return start < option.size() ? option.substr(start) : std::string_view{};
}

void applySeedOption(RandomSource& source, Console& console, std::string_view option) {
  if (option.empty()) {
    return;
  }
  const std::string_view text = seedText(option);
  const SeedReading reading = readSeed(text);
  if (!reading.failure.empty()) {
    fatalStop(reading.failure, FatalSite::SeedNumber, failureDetail(reading.failure, text));
  }
  applySeed(source, console, reading.seed);
}

void applySeed(RandomSource& source, Console& console, float seed) {
  showSeedEcho(console, seed);
  seedFromValue(source, seed);
}
