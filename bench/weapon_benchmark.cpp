// In-process cost of one weapon: the draw, the plugin file's text and the console bytes, all in
// memory. Run: build/bench/weapon_benchmark
#include <benchmark/benchmark.h>

#include "generation/random_source.h"
#include "generation/weapon_draw.h"
#include "output/console_report.h"
#include "output/plugin_file.h"

namespace {

void oneWeapon(benchmark::State& state) {
  float seed = 279;
  for (auto _ : state) {
    RandomSource source;
    seedFromValue(source, seed);
    WeaponRecord weapon;
    Console console = openConsole(StreamInfo{});  // redirected: bytes only
    showSeedEcho(console, seed);
    weapon.summary = drawSummary(source);
    showSummary(console, weapon.summary);
    weapon.name = drawName(source);
    showFileName(console, weapon.name);
    weapon.plugin = drawPluginValues(source);
    const std::string file = pluginText(weapon);
    showClosingHint(console);
    benchmark::DoNotOptimize(file.data());
    benchmark::DoNotOptimize(console.bytes.data());
    seed += 1;
  }
}
BENCHMARK(oneWeapon);

}  // namespace

namespace {
WeaponRecord drawn() {
  RandomSource source;
  seedFromValue(source, 279);
  WeaponRecord weapon;
  weapon.summary = drawSummary(source);
  weapon.name = drawName(source);
  weapon.plugin = drawPluginValues(source);
  return weapon;
}
void drawOnly(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(drawn());
  }
}
BENCHMARK(drawOnly);
void textOnly(benchmark::State& state) {
  const WeaponRecord w = drawn();
  for (auto _ : state) {
    benchmark::DoNotOptimize(pluginText(w));
  }
}
BENCHMARK(textOnly);
void consoleOnly(benchmark::State& state) {
  const WeaponRecord w = drawn();
  for (auto _ : state) {
    Console console = openConsole(StreamInfo{});
    showSeedEcho(console, 279);
    showSummary(console, w.summary);
    showFileName(console, w.name);
    showClosingHint(console);
    benchmark::DoNotOptimize(console.bytes.data());
  }
}
BENCHMARK(consoleOnly);
}  // namespace
BENCHMARK_MAIN();
