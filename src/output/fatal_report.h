// The fatal report: the words of each failure, the address of the step that failed, and the
// report text a stopped run shows. Pure; touches nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "records.h"

namespace kravo {

// The failing step, shown in the report as a fixed segment:offset address.
enum class FatalSite : std::uint32_t {
  SeedNumber = 0x1A2F'0094,
  CreateFile = 0x1A2F'03D2,
  WriteFile = 0x1A2F'0412,
  CloseFile = 0x1A2F'0459,
};

// Why a run stops, where, and the line a person can act on ("cannot create RPSJL.QWX: Is a
// directory", "seed number out of range: 1E39"), which goes to standard error when the report
// itself is not on the screen.
struct FatalFailure {
  Failure failure = Failure::None;
  FatalSite site = FatalSite::SeedNumber;
  std::string detail;
  bool detailOnTerminal = false;  // the report's words alone cannot tell a person why
};

// "Overflow", "Path not found", ...; empty for Failure::None.
std::string_view failureText(Failure failure);

// CR LF, the failure's words, " in module KRAVO    at address 1A2F:03D2", CR LF.
std::string fatalReport(Failure failure, FatalSite site);

}  // namespace kravo
