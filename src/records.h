// The plain records the core passes between its parts: the time of day, the drawn weapon and
// the ways a run can fail.
#pragma once

#include <cstddef>
#include <string>

namespace kravo {

// A weapon's name: this many letters, each from kFirstLetter to kLastLetter ('Z' never occurs).
inline constexpr std::size_t kShortestName = 3;
inline constexpr std::size_t kLongestName = 8;
inline constexpr char kFirstLetter = 'A';
inline constexpr char kLastLetter = 'Y';

// Local time of day as the clock reports it.
struct TimeOfDay {
  int hours = 0;       // 0 to 23
  int minutes = 0;     // 0 to 59
  int seconds = 0;     // 0 to 59
  int hundredths = 0;  // elapsed hundredths of the current second, 0 to 99
};

// Every value is a whole number from -1000 to 55999, held as a single-precision value because
// that is what the text forms start from.
struct SummaryValues {
  float ammo = 0;    // 1, 4, 8, ..., 28
  float numobj = 0;  // 1 to 100
  float tbs = 0;     // shot delay, 0 to 49
  float temp = 0;    // worked out from tbs, 1 to 17; shown only
  float temp2 = 0;   // worked out, 1 to 28000; shown only
  float reload = 0;  // temp2 to 2 * temp2 - 1

  bool operator==(const SummaryValues&) const = default;
};

struct PluginValues {
  float accAdd = 0;
  float blood = 0;
  float blow = 0;
  float bulletColor = 0;
  float wormRemove = 0;
  float groundExplode = 0;
  float distribution = 0;
  float explodeAffect = 0;
  float wormDetectRange = 0;
  float wormExplode = 0;
  float fireCone = 0;
  float gravity = 0;
  float hitDamage = 0;
  float createOnHit = 0;
  float recoil = 0;
  float shotType = 0;
  float objectTrail = 0;  // 0: the trail lines carry oTrailDelay and oTrailType; else fixed zeros
  float oTrailDelay = 0;
  float oTrailType = 0;
  float speed = 0;
  float accMultiply = 0;
  float bounce = 0;
  float splinters = 0;  // 0: the splinter lines carry the three values below; else fixed zeros
  float splinterAmount = 0;
  float splinterColor = 0;
  float splinterType = 0;
  float animSFrame = 0;  // -1, 0, 17, 30 or 113
  float timeToExplode = 0;
  float timeToExplodeV = 0;

  bool operator==(const PluginValues&) const = default;
};

// One weapon, filled phase by phase and never changed afterwards.
struct WeaponRecord {
  SummaryValues summary;
  std::string name;  // kShortestName to kLongestName letters; the file name and NAME field
                     // derive from it
  PluginValues plugin;

  bool operator==(const WeaponRecord&) const = default;
};

// Every condition that ends a run early, each with the words of its fatal report (failureText in
// output/fatal_report.h). None is no failure at all.
enum class Failure {
  None,
  Overflow,      // the seed number is beyond the single-precision range
  TypeMismatch,  // a "%" or "&" mark after a number that does not fit it
  PathNotFound,
  PathFileAccessError,
  PermissionDenied,
  TooManyFiles,
  DiskNotReady,
  DiskMediaError,
  DeviceFault,
  DiskFull,
  DeviceIoError,
};

}  // namespace kravo
