/*
 * Builds a weapon from consecutive generator steps, folding some raw draws into fewer values. One
 * source is passed through all the parts, so the plugin values continue from the state the head
 * left behind. Earlier results steer later draws: they decide whether some are taken at all, and
 * temp2 and timeToExplode serve as ranges themselves.
 */
#include "generation/weapon_draw.h"

#include <cmath>
#include <utility>

namespace kravo {

namespace {

// A draw stays below its range, so the + 1 makes the longest name reachable: lengths 3 to 8 need a
// range of 6.
constexpr int kNameLengthRange = static_cast<int>(kLongestName - kShortestName) + 1;
constexpr int kNameLengthOffset = static_cast<int>(kShortestName);
constexpr int kLetterRange = kLastLetter - kFirstLetter + 1;

float draw(RandomSource& source, int range, int offset) {
  return static_cast<float>(drawInt(source, range, offset));
}

}  // namespace

float workOutTemp(float tbs) {
  return static_cast<float>(std::floor(static_cast<double>(tbs) / 3.0) + 1.0);
}

float workOutTemp2(float ammo, float numobj, float temp) {
  const double quotient = static_cast<double>(ammo) * numobj * 10.0 / temp;
  return static_cast<float>(std::floor(quotient + 0.5));
}

SummaryValues drawSummary(RandomSource& source) {
  SummaryValues values;
  values.ammo = draw(source, 8, 0) * 4;
  // An ammo of 0 would make temp2 0, which drawInt does not accept as a range for reload. With 1
  // the smallest temp2 is floor(1 * 1 * 10 / 17 + 0.5) = 1.
  if (values.ammo == 0) {
    values.ammo = 1;
  }
  values.numobj = draw(source, 100, 1);
  values.tbs = draw(source, 50, 0);
  values.temp = workOutTemp(values.tbs);
  values.temp2 = workOutTemp2(values.ammo, values.numobj, values.temp);
  const int temp2 = static_cast<int>(values.temp2);
  // With temp2 as both range and offset, reload runs from temp2 to 2 * temp2 - 1: 67 gives 67 to
  // 133.
  values.reload = draw(source, temp2, temp2);
  return values;
}

std::string drawName(RandomSource& source) {
  const auto length =
      static_cast<std::size_t>(drawInt(source, kNameLengthRange, kNameLengthOffset));
  std::string name(length, ' ');
  for (char& letter : name) {
    letter = static_cast<char>(drawInt(source, kLetterRange, kFirstLetter));
  }
  return name;
}

PluginValues drawPluginValues(RandomSource& source) {
  PluginValues v;
  v.accAdd = draw(source, 20, 0);
  v.blood = draw(source, 100, 0);
  v.blow = draw(source, 24, 0);
  v.bulletColor = draw(source, 250, 2);
  v.wormRemove = draw(source, 2, 0);
  v.groundExplode = draw(source, 2, 0);
  v.distribution = draw(source, 32000, 0);
  v.explodeAffect = draw(source, 2, 0);
  v.wormDetectRange = draw(source, 10, 1);
  v.wormExplode = draw(source, 2, 0);
  v.fireCone = draw(source, 10, 0);
  v.gravity = draw(source, 2001, -1000);
  v.hitDamage = draw(source, 15, 0);
  v.createOnHit = draw(source, 14, 0);
  v.recoil = draw(source, 20, 0);
  v.shotType = draw(source, 5, 0);
  // Draws 3 and 4 fold into 1, so three of the five draws give type 1.
  if (v.shotType > 2) {
    v.shotType = 1;
  }
  v.objectTrail = draw(source, 2, 0);
  // Zero is the value that takes the two extra draws; splinters below works the same way.
  if (v.objectTrail == 0) {
    v.oTrailDelay = draw(source, 20, 1);
    v.oTrailType = draw(source, 13, 1);
  }
  v.speed = draw(source, 300, 50);
  v.accMultiply = draw(source, 121, 0);
  if (v.accMultiply < 80) {
    v.accMultiply = 100;
  }
  v.bounce = draw(source, 121, 0);
  if (v.bounce < 80) {
    v.bounce = 0;
  }
  v.splinters = draw(source, 2, 0);
  if (v.splinters == 0) {
    v.splinterAmount = draw(source, 100, 1);
    v.splinterColor = draw(source, 250, 2);
    v.splinterType = draw(source, 15, 1);
  }
  // Tests the folded shot type; only type 1 costs a generator step here.
  if (v.shotType == 1) {
    constexpr float kFrames[] = {17, 30, 113};  // for the draws 1, 2 and 3
    v.animSFrame = kFrames[drawInt(source, 3, 1) - 1];
  } else if (v.shotType == 0) {
    v.animSFrame = -1;
  } else {
    v.animSFrame = 0;
  }
  v.timeToExplode = draw(source, 2000, 50);
  // The range is at least 50, and the result stays below timeToExplode.
  v.timeToExplodeV = draw(source, static_cast<int>(v.timeToExplode), 0);
  return v;
}

// A braced list is evaluated in order, which is the order the draws must come in.
WeaponHead drawWeaponHead(RandomSource& source) {
  return WeaponHead{drawSummary(source), drawName(source)};
}

WeaponRecord drawWeapon(RandomSource& source) {
  WeaponHead head = drawWeaponHead(source);
  return WeaponRecord{head.summary, std::move(head.name), drawPluginValues(source)};
}

}  // namespace kravo
