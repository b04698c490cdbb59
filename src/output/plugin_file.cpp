#include "output/plugin_file.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "fatal_stop.h"
#include "output/number_text.h"
#include "platform/files.h"

namespace {

// The file is at most 814 bytes, so it is built in place with no growth or per-line strings.
struct TextBuffer {
  char bytes[1024];
  std::size_t size = 0;

  // Keys, values and names are bounded; running past the end would be a programming error.
  void makeRoom(std::size_t count) const {
    if (size + count > sizeof bytes) {
      std::abort();
    }
  }
  void add(std::string_view text) {
    makeRoom(text.size());
    std::memcpy(bytes + size, text.data(), text.size());
    size += text.size();
  }
  void addValue(float value) {
    makeRoom(kValueTextMax);
    size = static_cast<std::size_t>(writeValueText(bytes + size, value) - bytes);
  }
};

// Keys are literals: their lengths are known when compiled, so each copy is a few moves.
template <std::size_t N>
void fixedLine(TextBuffer& out, const char (&line)[N]) {
  out.add(std::string_view(line, N - 1));
  out.add("\r\n");
}

template <std::size_t N>
void drawnLine(TextBuffer& out, const char (&key)[N], float value) {
  out.add(std::string_view(key, N - 1));
  out.addValue(value);
  out.add("\r\n");
}

// A line that carries its drawn value only while the switch is 0, else the stored zero form.
template <std::size_t N>
void switchedLine(TextBuffer& out, const char (&key)[N], float value, float switchValue) {
  if (switchValue == 0) {
    drawnLine(out, key, value);
  } else {
    out.add(std::string_view(key, N - 1));
    out.add("0\r\n");
  }
}

[[noreturn]] void stopOnFile(const FileFailure& failed, FatalSite site, std::string_view verb,
                             const std::string& fileName) {
  std::string detail(verb);
  detail += ' ';
  detail += fileName;
  detail += ": ";
  detail += failed.reason;
  fatalStop(failed.message, site, detail);
}

}  // namespace

std::string pluginText(const WeaponRecord& weapon) {
  const SummaryValues& s = weapon.summary;
  const PluginValues& p = weapon.plugin;
  TextBuffer out;
  fixedLine(out, "TARVOLIN:WEAPONPLUGIN");
  fixedLine(out, "PROMPT:Are you sure you want to activate this weapon?");
  out.add("NAME:");
  out.add(weapon.name.paddedName);
  out.add("\r\n");
  drawnLine(out, "ACCADD:", p.accAdd);
  fixedLine(out, "WORMAFFECT:1");
  drawnLine(out, "AMMO:", s.ammo);
  drawnLine(out, "BLOOD:", p.blood);
  drawnLine(out, "BLOW:", p.blow);
  drawnLine(out, "BULLETCOLOR:", p.bulletColor);
  drawnLine(out, "SHOTDELAY:", s.tbs);
  drawnLine(out, "WORMREMOVE:", p.wormRemove);
  drawnLine(out, "GROUNDEXPLODE:", p.groundExplode);
  fixedLine(out, "OBJECTCOLLIDE:0");
  drawnLine(out, "DISTROBUTION:", p.distribution);
  drawnLine(out, "EXPLODEAFFECT:", p.explodeAffect);
  drawnLine(out, "WORMDETECTRANGE:", p.wormDetectRange);
  drawnLine(out, "WORMEXPLODE:", p.wormExplode);
  fixedLine(out, "SOUNDEXPLODE:0");
  drawnLine(out, "FIRECONE:", p.fireCone);
  drawnLine(out, "GRAVITY:", p.gravity);
  drawnLine(out, "HITDAMAGE:", p.hitDamage);
  drawnLine(out, "CREATEONHIT:", p.createOnHit);
  fixedLine(out, "MAPCHANGE:0");
  fixedLine(out, "PTRAILDELAY:0");
  fixedLine(out, "PTRAILPTYPE:0");
  fixedLine(out, "PTRAILTYPE:0");
  fixedLine(out, "LASERSIGHT:0");
  fixedLine(out, "SOUNDLAUNCH:0");
  fixedLine(out, "LEAVESHELLS:0");
  drawnLine(out, "LOADINGTIME:", s.reload);
  fixedLine(out, "ANIMLOOP:0");
  fixedLine(out, "SOUNDLOOP:0");
  fixedLine(out, "ANIMFRAMES:0");
  drawnLine(out, "NUMOBJECTS:", s.numobj);
  drawnLine(out, "RECOIL:", p.recoil);
  drawnLine(out, "SHOTTYPE:", p.shotType);
  switchedLine(out, "OTRAILDELAY:", p.oTrailDelay, p.objectTrail);
  switchedLine(out, "OTRAILTYPE:", p.oTrailType, p.objectTrail);
  drawnLine(out, "SPEED:", p.speed);
  drawnLine(out, "ACCMULTIPLY:", p.accMultiply);
  drawnLine(out, "BOUNCE:", p.bounce);
  switchedLine(out, "SPLINTERAMOUNT:", p.splinterAmount, p.splinters);
  switchedLine(out, "SPLINTERCOLOR:", p.splinterColor, p.splinters);
  fixedLine(out, "SPLINTERSTYPE:0");
  switchedLine(out, "SPLINTERTYPE:", p.splinterType, p.splinters);
  drawnLine(out, "ANIMSFRAME:", p.animSFrame);
  drawnLine(out, "TIMETOEXPLODE:", p.timeToExplode);
  drawnLine(out, "TIMETOEXPLODEV:", p.timeToExplodeV);
  fixedLine(out, "SHADOW:0");
  return {out.bytes, out.size};
}

void writePluginFile(const WeaponRecord& weapon) {
  const std::string text = pluginText(weapon);
  const std::string& name = weapon.name.fileName;
  OutputFile file;
  if (const auto failed = openOutputFile(name, file)) {
    stopOnFile(*failed, FatalSite::CreateFile, "cannot create", name);
  }
  std::string_view rest = text;
  while (rest.size() > kFileBufferSize) {
    if (const auto failed = writeOutputFile(file, rest.substr(0, kFileBufferSize))) {
      stopOnFile(*failed, FatalSite::WriteFile, "cannot write", name);
    }
    rest.remove_prefix(kFileBufferSize);
  }
  if (!rest.empty()) {
    if (const auto failed = writeOutputFile(file, rest)) {
      stopOnFile(*failed, FatalSite::CloseFile, "cannot write", name);
    }
  }
  if (const auto failed = closeOutputFile(file)) {
    stopOnFile(*failed, FatalSite::CloseFile, "cannot close", name);
  }
}
