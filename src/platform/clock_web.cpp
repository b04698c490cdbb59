#include <ctime>

#include "platform/clock.h"

// The page passes the browser's time of day to its exports itself; this is the runtime's local
// time, to the second, for anything that asks the host.
TimeOfDay localTimeOfDay() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  TimeOfDay time;
  time.hours = local.tm_hour;
  time.minutes = local.tm_min;
  time.seconds = local.tm_sec > 59 ? 59 : local.tm_sec;
  return time;
}
