/*
 * Reads the host's local time in one call and cuts its milliseconds to hundredths: 999 gives 99.
 */
#include <windows.h>

#include "cli/platform/clock.h"

namespace kravo {

TimeOfDay localTimeOfDay() {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  TimeOfDay time;
  time.hours = local.wHour;
  time.minutes = local.wMinute;
  time.seconds = local.wSecond;
  time.hundredths = local.wMilliseconds / 10;
  return time;
}

}  // namespace kravo
