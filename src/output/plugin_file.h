// The weapon plugin file: its 49 lines of text, and writing them to `fileName` in the current
// directory through the platform layer. A failure ends the run with the fatal report.
#pragma once

#include <string>

#include "records.h"

// Bytes go to the file system in blocks of this size, each when the byte after it arrives; the
// rest at closing.
inline constexpr std::size_t kFileBufferSize = 512;

// The whole file: 49 lines, each a key and (for a drawn line) its valueText, ending in CR LF.
// No end-of-file mark.
std::string pluginText(const WeaponRecord& weapon);

// Creates or replaces fileName (an existing file keeps its permissions and loses all of its
// old content), writes pluginText and closes it. Never returns on a failure.
void writePluginFile(const WeaponRecord& weapon);
