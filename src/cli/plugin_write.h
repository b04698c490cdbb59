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

// Creates the file, or replaces an existing one whole (it keeps its permissions), with the
// text. On a failure the name holds what it held before and nothing else is left; the failure
// says at which step, why in the report's words, and why in words a player understands.
std::optional<FatalFailure> writePluginFile(const std::string& fileName, std::string_view text);

}  // namespace kravo
