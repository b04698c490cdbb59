#include "cli/modes/information.h"

#include <string>

#include "cli/platform/terminal.h"

namespace kravo {

bool writeOutput(std::string_view text) {
  const std::string failed = writeStandardOutput(text);
  if (!failed.empty()) {
    writeErrorLine("kravo: cannot write to standard output: " + failed);
  }
  return failed.empty();
}

ExitStatus showInformation(std::string_view text) {
  return writeOutput(text) ? ExitStatus::Success : ExitStatus::Failed;
}

}  // namespace kravo
