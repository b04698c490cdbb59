#include "output/plugin_file.h"

#include <string_view>

#include "fatal_stop.h"
#include "output/number_text.h"
#include "platform/files.h"

namespace {

void fixedLine(std::string& out, std::string_view line) {
  out += line;
  out += "\r\n";
}

void drawnLine(std::string& out, std::string_view key, float value) {
  out += key;
  out += valueText(value);
  out += "\r\n";
}

// A line that carries its drawn value only while the switch is 0, else the stored zero form.
void switchedLine(std::string& out, std::string_view key, float value, float switchValue) {
  if (switchValue == 0) {
    drawnLine(out, key, value);
  } else {
    out += key;
    out += "0\r\n";
  }
}

[[noreturn]] void stopOnFileFailure(std::string_view message, FatalSite site) {
  closeOpenFiles();
  fatalStop(message, site);
}

}  // namespace

std::string pluginText(const WeaponRecord& weapon) {
  const SummaryValues& s = weapon.summary;
  const PluginValues& p = weapon.plugin;
  std::string out;
  out.reserve(1024);
  fixedLine(out, "TARVOLIN:WEAPONPLUGIN");
  fixedLine(out, "PROMPT:Are you sure you want to activate this weapon?");
  out += "NAME:";
  fixedLine(out, weapon.name.paddedName);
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
  for (const std::string_view line :
       {"MAPCHANGE:0", "PTRAILDELAY:0", "PTRAILPTYPE:0", "PTRAILTYPE:0", "LASERSIGHT:0",
        "SOUNDLAUNCH:0", "LEAVESHELLS:0"}) {
    fixedLine(out, line);
  }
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
  return out;
}

void writePluginFile(const WeaponRecord& weapon) {
  const std::string text = pluginText(weapon);
  OutputFile file;
  if (const auto failed = openOutputFile(weapon.name.fileName, file); !failed.empty()) {
    fatalStop(failed, FatalSite::CreateFile);
  }
  std::string_view rest = text;
  while (rest.size() > kFileBufferSize) {
    if (const auto failed = writeOutputFile(file, rest.substr(0, kFileBufferSize));
        !failed.empty()) {
      stopOnFileFailure(failed, FatalSite::WriteFile);
    }
    rest.remove_prefix(kFileBufferSize);
  }
  if (!rest.empty()) {
    if (const auto failed = writeOutputFile(file, rest); !failed.empty()) {
      stopOnFileFailure(failed, FatalSite::CloseFile);
    }
  }
  if (const auto failed = closeOutputFile(file); !failed.empty()) {
    fatalStop(failed, FatalSite::CloseFile);
  }
}
