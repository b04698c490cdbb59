#!/usr/bin/env bash
# Whole runs of `kravo -r 279` with standard output redirected, side by side with the floor (a C
# program that only writes the same finished bytes): wall time and peak memory over alternating
# runs, instructions counted by callgrind (also for the release's static, dynamic and hardened
# builds, and the hardened build's wall time beside the unhardened one's), then the in-process figure for one weapon, the
# catalogue modes as whole processes, --seed-of over 1,000 files and over 100,000 names, and the
# web page in headless Chromium.
# Usage: bench/run_benchmarks.sh [RUNS]   (needs cc, valgrind, Google Benchmark and hyperfine)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-1000}
build="$root/build-bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKRAVO_BENCHMARKS=ON -DKRAVO_TESTS=OFF \
  > /dev/null
cmake --build "$build" -j 4 > /dev/null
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

echo "== The release's builds: instructions of a run (callgrind), against the floor"
# The tarball's static PIE, the build above (the C++ runtime linked in, the C library shared)
# and the same with Debian's hardening (dpkg-buildflags with every hardening feature), which is
# the Debian package's program as tools/release builds it.
deb_flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
release_build() {  # release_build FOLDER CMAKE-OPTIONS...: a fresh Release build of the program
  local folder=$1
  shift
  rm -rf "$folder"  # options left in its cache by an earlier run would stay
  cmake -S "$root" -B "$folder" -DCMAKE_BUILD_TYPE=Release -DKRAVO_TESTS=OFF "$@" > /dev/null
  cmake --build "$folder" -j 4 --target kravo > /dev/null
}
release_build "$root/build-bench-static" -DKRAVO_STATIC_PIE=ON
release_build "$root/build-bench-hardened" \
  -DCMAKE_CXX_FLAGS="$(deb_flags CPPFLAGS) $(deb_flags CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(deb_flags LDFLAGS)"
for variant in "static PIE (the tarball):$root/build-bench-static/kravo" \
  "dynamic (the build above):$build/kravo" \
  "dynamic and hardened (the Debian package):$root/build-bench-hardened/kravo"; do
  count=$(instructions "${variant#*:}" -r 279)
  awk -v name="${variant%%:*}" -v a="$floor_count" -v b="$count" \
    'BEGIN { printf "%s: %d instructions, %.2f times the floor\n", name, b, b / a }'
done
echo "What hardening costs a run, wall time over $runs alternating runs (unhardened first):"
"$work/run_pair" "$runs" "$build/kravo" "$root/build-bench-hardened/kravo" -r 279

echo "== One weapon in memory (draw, plugin text, console bytes)"
"$build/bench/weapon_benchmark" --benchmark_filter=oneWeapon --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true 2>&1 | grep -E "_median|_mean"

echo "== The catalogue modes, whole processes (hyperfine, median of 100 runs)"
median_ms() {  # median_ms COMMAND...: the median wall time of the whole process, in ms
  hyperfine -N --warmup 10 --runs 100 --export-json "$work/runs.json" "$*" > /dev/null
  python3 -c 'import json,sys; r=json.load(open(sys.argv[1]))["results"][0]; print("%.1f ms (mean %.1f, min %.1f)" % (r["median"]*1e3, r["mean"]*1e3, r["min"]*1e3))' "$work/runs.json"
}
if command -v hyperfine > /dev/null; then
  # The weapon with the largest smallest seed: the last row of the catalogue.
  last_seed=$("$build/kravo" --list | tail -n 1 | cut -d, -f1)
  "$build/kravo" -r "$last_seed" > /dev/null
  last_file=$(ls -t -- *.QWX | head -n 1)
  echo "kravo --list > /dev/null: $(median_ms "$build/kravo" --list)"
  echo "kravo --seed-of $last_file (seed $last_seed): $(median_ms "$build/kravo" --seed-of "$work/$last_file")"
else
  echo "(hyperfine missing: apt-get install hyperfine)"
fi

echo "== --seed-of over many arguments at once (run_pair, median of 20 runs)"
# A folder of 1,000 plugin files of different weapons, then 100,000 names: every weapon's name
# once and the first 34,464 again. /bin/true beside it is what starting any program with the
# same arguments costs.
"$build/kravo" --list > "$work/list.csv"
mkdir "$work/folder"
(
  cd "$work/folder"
  awk -F, 'NR > 1 && !seen[$2]++ && ++n <= 1000 { print $1 }' "$work/list.csv" |
    while read -r seed; do "$build/kravo" -r "$seed" < /dev/null > /dev/null; done
  echo "kravo --seed-of *.QWX, $(ls -- *.QWX | wc -l) files:"
  "$work/run_pair" 20 /bin/true "$build/kravo" --seed-of *.QWX
)
mapfile -t names < <(awk -F, 'FNR > 1 && ++n <= 100000 { print $2 }' "$work/list.csv" "$work/list.csv")
echo "kravo --seed-of with ${#names[@]} names:"
"$work/run_pair" 20 /bin/true "$build/kravo" --seed-of "${names[@]}"

echo "== The web page in headless Chromium (bench/web_benchmark.mjs)"
if command -v emcmake > /dev/null && command -v chromium > /dev/null; then
  export NODE_PATH=/usr/share/nodejs
  [ -d "$root/web/node_modules/fflate" ] || npm ci --prefix "$root/web" --no-audit --no-fund > /dev/null
  emcmake cmake -S "$root" -B "$root/build-web" > /dev/null && cmake --build "$root/build-web" -j 4 > /dev/null
  [ -d "$root/tests/web/node_modules/puppeteer-core" ] || npm ci --prefix "$root/tests/web" > /dev/null
  node "$root/bench/web_benchmark.mjs" "$root/build-web/kravo.html" 30
else
  echo "(emscripten or chromium missing: apt-get install emscripten chromium)"
fi
