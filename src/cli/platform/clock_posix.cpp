#include <sys/time.h>

#include <ctime>

#include "cli/platform/clock.h"

namespace kravo {

TimeOfDay localTimeOfDay() {
  timeval now{};
  ::gettimeofday(&now, nullptr);
  std::tm local{};
  const std::time_t seconds = now.tv_sec;
  ::localtime_r(&seconds, &local);
  TimeOfDay time;
  time.hours = local.tm_hour;
  time.minutes = local.tm_min;
  // A leap second reads as the last ordinary second of its minute.
  time.seconds = local.tm_sec > 59 ? 59 : local.tm_sec;
  time.hundredths = static_cast<int>(now.tv_usec / 10000);
  return time;
}

}  // namespace kravo
