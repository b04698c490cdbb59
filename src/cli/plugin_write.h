// Storing the plugin file: create or replace it in the current directory, hand it the text in
// blocks, close it. A failure ends the run through fatalStop.
#pragma once

#include <string>
#include <string_view>

namespace kravo {

// Bytes go to the file system in blocks of this size, each when the byte after it arrives; the
// rest at closing.
inline constexpr std::size_t kFileBufferSize = 512;

// Creates or replaces the file (an existing file keeps its permissions and loses all of its old
// content), writes the text and closes it. Never returns on a failure.
void writePluginFile(const std::string& fileName, std::string_view text);

}  // namespace kravo
