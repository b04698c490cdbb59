#include "cli/saved_line.h"

namespace kravo {

std::string savedLine(std::string_view fullPath, std::uint32_t smallestSeed) {
  std::string line = "Saved ";
  line += fullPath;
  line += ". To make it again: kravo -r ";
  line += std::to_string(smallestSeed);
  line += "\r\n";
  return line;
}

}  // namespace kravo
