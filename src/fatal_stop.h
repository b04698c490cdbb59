// The one way a run ends early: the fatal report on standard output (and a line a person can
// act on, on standard error, when that is not a terminal), every open file closed, a key
// awaited on an interactive console, and exit status 1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The failing step, shown in the report as a fixed segment:offset address.
enum class FatalSite : std::uint32_t {
  SeedNumber = 0x1A2F'0094,
  CreateFile = 0x1A2F'03D2,
  WriteFile = 0x1A2F'0412,
  CloseFile = 0x1A2F'0459,
};

inline constexpr int kFatalExitStatus = 1;

// CR LF, message, " in module KRAVO    at address 1A2F:03D2", CR LF.
std::string fatalReport(std::string_view message, FatalSite site);

// Writes the report, closes every open file, waits for a key when neither standard input nor
// standard output is redirected, restores the terminal and exits with kFatalExitStatus. With
// standard output redirected the report is not on the screen, so `detail` (what failed and the
// host's reason: "cannot create RPSJL.QWX: Is a directory") also goes to standard error.
[[noreturn]] void fatalStop(std::string_view message, FatalSite site, std::string_view detail);
