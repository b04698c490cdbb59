// Storing the plugin file: create or replace it in the current directory, hand it the text in
// blocks, put it in place. A failure comes back as the fatal stop the run ends with.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "output/fatal_report.h"

namespace kravo {

// Bytes go to the file system in blocks of this size, each when the byte after it arrives; the
// rest at closing.
inline constexpr std::size_t kFileBufferSize = 512;

struct PluginFileWritten {
  std::optional<FatalFailure> failure;  // the stop the run ends with, if it failed
  std::string notice;  // a line for standard error: the earlier file was written in place, and
                       // why; empty when the weapon replaced it whole
};

// Creates the file, or replaces an existing one whole (it keeps what the earlier one had), with
// the text. On a failure the name holds what it held before and nothing else is left; the
// failure says at which step, why in the report's words, and why in words a player understands.
// Where the earlier file can only be written in place, it is, and the notice says so: a failure
// on the way then leaves it with what was written.
PluginFileWritten writePluginFile(const std::string& fileName, std::string_view text);

}  // namespace kravo
