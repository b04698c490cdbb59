// Test fixture: seed 279's run, the one worked out by hand. The weapon's values are written out
// here; its file and its redirected report are the end-to-end tests' expected bytes
// (tests/e2e/expected/), read from there, so that the unit and the end-to-end tests pin the same
// bytes.
#pragma once

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "records.h"

#ifndef KRAVO_EXPECTED_DIR
#error "KRAVO_EXPECTED_DIR names tests/e2e/expected (set by tests/CMakeLists.txt)"
#endif

namespace kravo::seed279 {

// The bytes of one expected file; throws (failing the test that asked) when it cannot be read.
inline std::string expectedBytes(const std::string& name) {
  const std::string path = std::string(KRAVO_EXPECTED_DIR) + "/" + name;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot read " + path);
  }
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The weapon that "kravo -r 279" makes, state 0x307100.
inline WeaponRecord weapon() {
  WeaponRecord w;
  w.summary = {4, 97, 20, 7, 554, 746};
  w.name = "RPSJL";
  PluginValues& p = w.plugin;
  p.accAdd = 9;
  p.blood = 16;
  p.blow = 8;
  p.bulletColor = 242;
  p.wormRemove = 1;
  p.groundExplode = 0;
  p.distribution = 10876;
  p.explodeAffect = 1;
  p.wormDetectRange = 5;
  p.wormExplode = 0;
  p.fireCone = 5;
  p.gravity = 894;
  p.hitDamage = 13;
  p.createOnHit = 12;
  p.recoil = 3;
  p.shotType = 1;
  p.objectTrail = 0;
  p.oTrailDelay = 5;
  p.oTrailType = 5;
  p.speed = 270;
  p.accMultiply = 100;
  p.bounce = 0;
  p.splinters = 0;
  p.splinterAmount = 72;
  p.splinterColor = 221;
  p.splinterType = 14;
  p.animSFrame = 113;
  p.timeToExplode = 1004;
  p.timeToExplodeV = 143;
  return w;
}

// RPSJL.QWX, 799 bytes.
inline std::string file() { return expectedBytes("RPSJL.QWX"); }

// The redirected report up to the file name, and the closing hint after it.
inline std::string reportBeforeFile() { return expectedBytes("seed279-head.out"); }
inline std::string closingHint() { return expectedBytes("hint.out"); }

}  // namespace kravo::seed279
