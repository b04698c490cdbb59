#!/usr/bin/env bash
# Whole runs of `kravo -r 279` with standard output redirected, side by side with the floor (a C
# program that only writes the same finished bytes): wall time and peak memory over alternating
# runs, instructions counted by callgrind, then the in-process figure for one weapon.
# Usage: bench/run_benchmarks.sh [RUNS]   (needs cc, valgrind and Google Benchmark)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-1000}
build="$root/build-bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKRAVO_BENCHMARKS=ON -DKRAVO_TESTS=OFF \
  > /dev/null
cmake --build "$build" -j > /dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/floor" "$root/bench/floor_program.c"
cc -O2 -o "$work/run_pair" "$root/bench/run_pair.c"
cd "$work"

echo "== Whole runs, $runs of each, alternating"
"$work/run_pair" "$runs" "$work/floor" "$build/kravo" -r 279

echo "== Instructions (callgrind)"
instructions() {
  valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$@" > /dev/null 2> /dev/null
  sed -n 's/^summary: //p' "$work/callgrind.out"
}
floor_count=$(instructions "$work/floor")
kravo_count=$(instructions "$build/kravo" -r 279)
echo "floor: $floor_count, kravo: $kravo_count"
awk -v a="$floor_count" -v b="$kravo_count" 'BEGIN { printf "ratio instructions %.2f\n", b / a }'

echo "== One weapon in memory (draw, plugin text, console bytes)"
"$build/bench/weapon_benchmark" --benchmark_filter=oneWeapon --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true 2>&1 | grep -E "_median|_mean"
