// Fuzz target: any bytes as the command line, through the option text, the number reader and
// the printed seed. Finds crashes, undefined behaviour and broken invariants.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "generation/number_reader.h"
#include "making/seed_option.h"
#include "output/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string option = kravo::optionText(text);
  const kravo::SeedReading reading = kravo::readSeed(kravo::seedText(option));
  if (reading.failure == kravo::Failure::None) {
    if (!std::isfinite(reading.seed) || kravo::printedNumber(reading.seed).size() > 14) {
      std::abort();
    }
  } else if (reading.failure != kravo::Failure::Overflow &&
             reading.failure != kravo::Failure::TypeMismatch) {
    std::abort();
  }
  // The raw text too, without the option's case folding and trimming.
  const kravo::NumberReading raw = kravo::readNumber(text);
  if (raw.failure == kravo::Failure::None && !std::isfinite(raw.value)) {
    std::abort();
  }
  return 0;
}
