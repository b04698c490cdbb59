// The command line's exit statuses, shared by every mode.
#pragma once

namespace kravo {

enum class ExitStatus : int {
  Success = 0,
  Failed = 1,            // a fatal stop, nothing found, unreadable input, output not taken
  WrongCommandLine = 2,  // a mode given arguments it does not take
};

}  // namespace kravo
