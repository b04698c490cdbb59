// The names Windows keeps for its devices. A file of such a name is the device itself, in any
// folder and whatever its case or extension: "con.QWX" is the console, "NUL.txt" the null device.
// Pure and built for every host, so that the rule is tested where the unit tests run.
#pragma once

#include <string_view>

namespace kravo {

// What a refusal says about such a name, after the name itself.
inline constexpr std::string_view kDeviceNameReason =
    "the name is reserved for a device on Windows";

// Whether the last part of the path is a device name: CON, PRN, AUX, NUL, COM1 to COM9 or LPT1
// to LPT9 (COM and LPT also with a superscript 1, 2 or 3), in any case, alone or followed by
// blanks, an extension or a colon. A folder of that name further up the path does not count.
bool isWindowsDeviceName(std::string_view path);

}  // namespace kravo
