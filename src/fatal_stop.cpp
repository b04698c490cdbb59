/*
 * fatalReport only builds text, so the report can be checked without ending the process; fatalStop
 * writes it, closes the files and leaves through std::exit.
 */
#include "fatal_stop.h"

#include <cstdlib>

#include "platform/files.h"
#include "platform/terminal.h"

namespace {

constexpr std::string_view kModuleField = "KRAVO   ";  // the name padded to eight characters

// The highest digit comes first and leading zeros stay: 0x94 gives "0094".
void appendHex4(std::string& out, std::uint32_t value) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  for (int shift = 12; shift >= 0; shift -= 4) {
    out += kDigits[(value >> shift) & 0xF];
  }
}

}  // namespace

std::string fatalReport(std::string_view message, FatalSite site) {
  // CreateFile, 0x1A2F03D2, is split into 1A2F and 03D2.
  const auto address = static_cast<std::uint32_t>(site);
  std::string report = "\r\n";
  report += message;
  report += " in module ";
  report += kModuleField;
  report += " at address ";
  appendHex4(report, address >> 16);
  report += ':';
  appendHex4(report, address & 0xFFFF);
  report += "\r\n";
  return report;
}

void fatalStop(std::string_view message, FatalSite site, std::string_view detail) {
  writeStandardOutput(fatalReport(message, site));
  closeOpenFiles();
  const StreamInfo streams = probeStandardStreams();
  if (!streams.outputIsTerminal) {
    std::string line = "kravo: ";
    line += detail;
    writeErrorLine(line);
  }
  // Both ends must be a terminal: the prompt has to be seen and a key has to come from a person.
  if (streams.inputIsTerminal && streams.outputIsTerminal) {
    writeStandardOutput("\r\nHit any key to return to system");
    waitForKeyPress();
    writeStandardOutput("\r\n");
  }
  endInteractiveOutput();
  // std::exit does not unwind the stack, so destructors of the callers' locals do not run.
  std::exit(kFatalExitStatus);
}
