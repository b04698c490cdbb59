#!/usr/bin/env bash
# Shows that tools/check-core catches each kind of violation of the core's boundary: in a copy of
# the tree, one violation at a time is planted in a core file, and the source check (grep), the
# library check (nm on libkravo_core.a built from the copy) or both must fail, naming it. The
# untouched copy must pass both, so a check that fails on everything proves nothing.
# Usage: tests/boundary/planted_violations.sh   (from anywhere; needs cmake, a compiler, nm)
set -uo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd -P)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
copy=$work/tree
mkdir "$copy"
(cd "$source_dir" && git ls-files -z | xargs -0 cp --parents -t "$copy")
check_core=$copy/tools/check-core
library=$work/build/libkravo_core.a

build_core() {
  cmake --build "$work/build" -j 4 --target kravo_core > "$work/build.log" 2>&1 ||
    { tail -n 20 "$work/build.log"; return 1; }
}
cmake -S "$copy" -B "$work/build" -DKRAVO_TESTS=OFF -DKRAVO_WERROR=OFF > "$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; exit 1; }
build_core || exit 1

failed=0
# expect WHAT SOURCES LIBRARY: each of pass or fail, for the grep and for the symbol check.
expect() {
  local what=$1 sources=$2 symbols=$3 got_sources=pass got_symbols=pass
  "$check_core" "$copy" > "$work/sources.out" 2>&1 || got_sources=fail
  build_core || got_symbols="no build"
  [ "$got_symbols" = pass ] && { "$check_core" --library "$library" > "$work/symbols.out" 2>&1 || got_symbols=fail; }
  if [ "$got_sources" = "$sources" ] && [ "$got_symbols" = "$symbols" ]; then
    echo "PASS: $what (sources $got_sources, library $got_symbols)"
    [ "$sources" = fail ] && sed 's/^/        /' "$work/sources.out"
    [ "$symbols" = fail ] && sed 's/^/        /' "$work/symbols.out"
  else
    echo "FAIL: $what: sources $got_sources (want $sources), library $got_symbols (want $symbols)"
    cat "$work/sources.out" "$work/symbols.out" 2> /dev/null
    failed=1
  fi
}

# plant WHAT FILE SOURCES LIBRARY TEXT: TEXT appended to FILE of the copy, checked, then undone.
plant() {
  local what=$1 file=$copy/$2 sources=$3 symbols=$4 text=$5
  cp "$file" "$work/pristine"
  printf '%s\n' "$text" >> "$file"
  expect "$what" "$sources" "$symbols"
  cp "$work/pristine" "$file"
}

expect "the untouched core" pass pass
plant "a front end's header" src/output/plugin_file.cpp fail pass \
  '#include "cli/platform/terminal.h"'
plant "an I/O header in the shared records" src/records.h fail fail '#include <iostream>'
plant "the clock's header" src/bit_pattern.h fail pass '#include <chrono>'
plant "a process exit" src/making/weapon_run.cpp fail fail \
  'namespace kravo { void plantedExit() { std::exit(3); } }'
plant "a read of the environment" src/catalogue/seed_lookup.cpp fail fail \
  'namespace kravo { bool plantedHome() { return std::getenv("HOME") != nullptr; } }'
plant "std::terminate called" src/generation/weapon_draw.cpp fail pass \
  '#include <exception>
namespace kravo { [[noreturn]] void plantedEnd() { std::terminate(); } }'
plant "a clock read" src/making/seed_option.cpp fail fail \
  '#include <chrono>
namespace kravo { auto plantedNow() { return std::chrono::steady_clock::now(); } }'
# Hidden from the grep: the name put together by a macro. Only the library shows it.
plant "a file opened under a name made by a macro" src/output/quoted_text.cpp pass fail \
  '#include <cstdio>
#define KRAVO_JOIN(first, second) first##second
namespace kravo { bool plantedOpen() { using std::fopen; return KRAVO_JOIN(fo, pen)("x", "r") != nullptr; } }'
exit "$failed"
