/*
 * Joins the text of a stopped run from fixed pieces: the failure selects its words, and the site's
 * 32-bit value is split into two four-digit hex halves.
 */
#include "output/fatal_report.h"

#include "ascii.h"

namespace kravo {

namespace {

// These three blanks and the one that opens " at address " make the four seen in the report.
constexpr std::string_view kModuleField = "KRAVO   ";  // the name padded to eight characters

// Leading zeros stay, so 0x0094 gives "0094". The shifted value goes over unmasked: hexDigit must
// use its low four bits alone.
void appendHex4(std::string& out, std::uint32_t value) {
  for (int shift = 12; shift >= 0; shift -= 4) {
    out += hexDigit(value >> shift);
  }
}

}  // namespace

std::string_view failureText(Failure failure) {
  switch (failure) {
    case Failure::None:
      return "";
    case Failure::Overflow:
      return "Overflow";
    case Failure::TypeMismatch:
      return "Type mismatch";
    case Failure::PathNotFound:
      return "Path not found";
    case Failure::PathFileAccessError:
      return "Path/File access error";
    case Failure::PermissionDenied:
      return "Permission denied";
    case Failure::TooManyFiles:
      return "Too many files";
    case Failure::DiskNotReady:
      return "Disk not ready";
    case Failure::DiskMediaError:
      return "Disk-media error";
    case Failure::DeviceFault:
      return "Device fault";
    case Failure::DiskFull:
      return "Disk full";
    case Failure::DeviceIoError:
      return "Device I/O error";
  }
  // Reached only by a value that matches no case above.
  return "Device I/O error";
}

std::string fatalReport(Failure failure, FatalSite site) {
  const auto address = static_cast<std::uint32_t>(site);
  std::string report = "\r\n";
  report += failureText(failure);
  report += " in module ";
  report += kModuleField;
  report += " at address ";
  // For CreateFile, 0x1A2F03D2 >> 16 leaves 1A2F, and the mask below leaves 03D2.
  appendHex4(report, address >> 16);
  report += ':';
  appendHex4(report, address & 0xFFFF);
  report += "\r\n";
  return report;
}

}  // namespace kravo
