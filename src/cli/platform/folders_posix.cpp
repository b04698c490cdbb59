/*
 * Answers the folder question on POSIX without asking the host.
 */
#include "cli/platform/folders.h"

namespace kravo {

// Stays empty even when TMPDIR is set.
std::string temporaryFolder() { return {}; }

}  // namespace kravo
