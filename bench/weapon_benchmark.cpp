// In-process cost of one weapon: the whole run as values (draw, plugin file text, console
// bytes), and its parts. Run: build-bench/bench/weapon_benchmark
#include <benchmark/benchmark.h>

#include "generation/random_source.h"
#include "generation/weapon_draw.h"
#include "making/seed_option.h"
#include "making/weapon_run.h"
#include "output/console_report.h"
#include "output/plugin_file.h"

namespace kravo {
namespace {

void oneWeapon(benchmark::State& state) {
  // Read once, outside the loop, so the option's parsing is not in the measured time.
  SeedChoice choice = seedChoiceOfOption("-R 279");
  for (auto _ : state) {
    const WeaponRun run = makeWeaponRun(choice, {}, ConsoleShape{});  // redirected: bytes only
    benchmark::DoNotOptimize(run.pluginText.data());
    benchmark::DoNotOptimize(run.reportAfterFile.data());
    // Each pass makes the next seed's weapon, 279, 280, 281 and so on, so the figure spreads over
    // many weapons.
    choice.seed += 1;
  }
}
BENCHMARK(oneWeapon);

// A new source seeded with 279 on each call gives the same record each time; drawOnly therefore
// times the seeding along with the draw.
WeaponRecord drawn() {
  RandomSource source;
  seedFromValue(source, 279);
  return drawWeapon(source);
}

void drawOnly(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(drawn());
  }
}
BENCHMARK(drawOnly);

void textOnly(benchmark::State& state) {
  // Drawn before the loop, so that only the making of the text is timed.
  const WeaponRecord w = drawn();
  for (auto _ : state) {
    benchmark::DoNotOptimize(pluginText(w));
  }
}
BENCHMARK(textOnly);

void consoleOnly(benchmark::State& state) {
  const WeaponRecord w = drawn();
  const std::string fileName = pluginFileName(w.name);
  for (auto _ : state) {
    // Opened anew each pass, so the bytes hold one run's text and do not pile up.
    Console console = openConsole(ConsoleShape{});
    showSeedEcho(console, 279);
    showSummary(console, w.summary);
    showFileName(console, fileName);
    showClosingHint(console);
    benchmark::DoNotOptimize(console.bytes.data());
  }
}
BENCHMARK(consoleOnly);

}  // namespace
}  // namespace kravo

BENCHMARK_MAIN();
