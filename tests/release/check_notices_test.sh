#!/usr/bin/env bash
# tools/check-notices on small link maps of each form it reads (ld's -Map, wasm-ld's --trace):
# it passes when every library of others has its row and its notice, and fails, naming the
# library, when a row is missing or the notice its row asks for is not in the notices given.
# Usage: tests/release/check_notices_test.sh
set -uo pipefail
check=$(cd "$(dirname "$0")/../.." && pwd -P)/tools/check-notices
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
printf '%s\t%s\t%s\t%s\t%s\n' \
  exe libmingwex.a "mingw-w64 runtime" "BSD-like" "The mingw-w64 runtime" \
  exe libstdc++.a "GCC's libstdc++" "GPL-3.0-or-later WITH GCC-exception-3.1" "-" \
  exe crt2.o "mingw-w64 runtime" "BSD-like" "The mingw-w64 runtime" \
  page libc.a musl MIT "musl as a whole is licensed" > table.tsv
cat > exe.map <<'MAP'
Archive member included to satisfy reference by file (symbol)

/usr/x86_64-w64-mingw32/lib/libmingwex.a(mingw_vfprintf.o)
                              libkravo_cli.a(run.cpp.obj) (__mingw_vfprintf)
/usr/lib/gcc/x86_64-w64-mingw32/12-win32/libstdc++.a(string-inst.o)
                              libkravo_core.a(plugin_file.cpp.obj) (_ZNSs4_Rep9_S_createEyyRKSaIcE)
LOAD /usr/x86_64-w64-mingw32/lib/crt2.o
LOAD CMakeFiles/kravo.dir/src/cli/main.cpp.obj
LOAD libkravo_cli.a
MAP
printf '%s\n' "CMakeFiles/kravo_web.dir/exports.cpp.o" "../libkravo_core.a(plugin_file.cpp.o)" \
  "/usr/share/emscripten/cache/sysroot/lib/wasm32-emscripten/libc.a(strtod.o)" > page.trace
echo "The mingw-w64 runtime ... its licence" > exe-notices.txt
echo "musl as a whole is licensed under the following standard MIT license" > page-notices.html
echo "fflate's licence only" > other-notices.txt
failed=0
# expect NAME STATUS TEXT ARGS...: the status, and TEXT in what it printed.
expect() {
  local name=$1 want=$2 text=$3
  shift 3
  "$check" "$@" > out.txt 2>&1
  local status=$?
  if [ "$status" -eq "$want" ] && grep -qF -- "$text" out.txt; then
    echo "PASS $name"
  else
    echo "FAIL $name: status $status (want $want)"
    cat out.txt
    failed=1
  fi
}
expect "an exe whose libraries all have rows and notices" 0 "3 libraries and objects" \
  table.tsv exe exe.map exe-notices.txt
expect "a page whose C library's notice is there" 0 "1 libraries and objects" \
  table.tsv page page.trace page-notices.html
expect "a page without the C library's notice" 1 "links libc.a (musl, MIT), whose notice" \
  table.tsv page page.trace other-notices.txt
grep -v libstdc table.tsv > short.tsv
expect "a linked library with no row" 1 "exe: links libstdc++.a, which has no row" \
  short.tsv exe exe.map exe-notices.txt
expect "a map that names no library" 1 "names no library" table.tsv exe exe-notices.txt exe-notices.txt
exit "$failed"
