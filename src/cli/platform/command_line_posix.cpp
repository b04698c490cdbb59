/*
 * Fills both command-line forms in one pass over argv; file arguments pass through unchanged.
 */
#include <sys/stat.h>

#include "cli/platform/command_line.h"

namespace kravo {

CommandLine readCommandLine(int argc, char** argv) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    line.arguments.emplace_back(argv[i]);
    if (i > 1) {
      line.tail += ' ';
    }
    line.tail += argv[i];
  }
  return line;
}

std::vector<std::string> filesOfArgument(const std::string& argument) { return {argument}; }

bool pathExists(const std::string& argument) {
  struct stat status {};
  // stat follows links, so one whose target is missing does not exist here.
  return ::stat(argument.c_str(), &status) == 0;
}

}  // namespace kravo
