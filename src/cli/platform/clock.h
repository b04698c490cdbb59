// Host clock: the local time of day.
#pragma once

#include "records.h"

namespace kravo {

// Local wall-clock time with the elapsed hundredths of the current second.
TimeOfDay localTimeOfDay();

}  // namespace kravo
