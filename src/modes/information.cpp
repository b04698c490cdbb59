/*
 * Prints a text and turns a failed write into an error line and status 1.
 */
#include "modes/information.h"

#include <string>

#include "platform/terminal.h"

int showInformation(std::string_view text) {
  const std::string failed = writeStandardOutput(text);
  if (failed.empty()) {
    return 0;
  }
  writeErrorLine("kravo: cannot write to standard output: " + failed);
  return 1;
}
