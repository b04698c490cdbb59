// Host folders the command line asks about beyond the current one.
#pragma once

#include <string>

namespace kravo {

// The folder the host keeps temporary files in, with its long names, such as
// C:\Users\Ana\AppData\Local\Temp\ on Windows; empty where it cannot be told or where the
// question does not arise (POSIX, which shows no Saved line).
std::string temporaryFolder();

}  // namespace kravo
