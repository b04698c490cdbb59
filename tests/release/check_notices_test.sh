#!/usr/bin/env bash
# tools/check-notices with the project's own table and the real notice texts, on small link
# maps of each form it reads (ld's -Map, wasm-ld's --trace): each released file's notices as
# the release writes them pass, and each cut a notice can suffer fails, naming the library:
# the static NOTICES cut to the licence's title, the exe's notices without gdtoa's part, the
# page without fflate's notice, an empty copyright file. A linked library without a row, a
# notice whose text is gone and a map that names no library fail too.
# Usage: tests/release/check_notices_test.sh (needs web/node_modules: npm ci --prefix web)
set -uo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd -P)
check=$source_dir/tools/check-notices
table=$source_dir/doc/linked-code.tsv
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
[ -f "$source_dir/web/node_modules/fflate/LICENSE" ] ||
  npm ci --prefix "$source_dir/web" --no-audit --no-fund > /dev/null 2>&1 ||
  { echo "FAIL npm ci --prefix web: the page's notices need fflate's licence"; exit 1; }

# The link maps, a few lines of each.
cat > static.map << 'MAP'
Archive member included to satisfy reference by file (symbol)

/usr/lib/x86_64-linux-gnu/libc.a(strtod_l.o)
                              libkravo_core.a(number_reader.cpp.o) (strtod)
LOAD /usr/lib/x86_64-linux-gnu/rcrt1.o
LOAD CMakeFiles/kravo.dir/src/cli/main.cpp.o
LOAD libkravo_cli.a
MAP
cat > exe.map << 'MAP'
/usr/x86_64-w64-mingw32/lib/libmingwex.a(mingw_vfprintf.o)
                              libkravo_cli.a(run.cpp.obj) (__mingw_vfprintf)
/usr/lib/gcc/x86_64-w64-mingw32/12-win32/libstdc++.a(string-inst.o)
                              libkravo_core.a(plugin_file.cpp.obj) (_ZNSs4_Rep9_S_createEyyRKSaIcE)
LOAD /usr/x86_64-w64-mingw32/lib/crt2.o
MAP
printf '%s\n' "CMakeFiles/kravo_web.dir/exports.cpp.o" "../libkravo_core.a(plugin_file.cpp.o)" \
  "/usr/share/emscripten/cache/sysroot/lib/wasm32-emscripten/libc-optz.a(strtod.o)" \
  "/usr/share/emscripten/cache/sysroot/lib/wasm32-emscripten/libnoexit.a(exit.o)" > page.trace
echo "/usr/lib/gcc/x86_64-linux-gnu/12/libstdc++.a(string-inst.o)" > deb.map

# Each file's notices as the release writes them.
{
  cat "$source_dir/doc/NOTICES-linux.txt" /usr/share/doc/libc6/copyright /usr/share/common-licenses/LGPL-2.1
} > NOTICES
cp "$source_dir/doc/copyright" copyright
sed 's/$/\r/' "$source_dir/doc/NOTICES-windows.txt" > kravo-NOTICES.txt
sed 's/$/\r/' "$source_dir/LICENSE" > kravo-LICENSE.txt
# The page holds its notices as HTML text.
python3 - "$source_dir" > kravo.html << 'PY'
import html, sys
source = sys.argv[1]
parts = [f"{source}/LICENSE", f"{source}/web/notices.txt", f"{source}/web/node_modules/fflate/LICENSE",
         "/usr/share/emscripten/system/lib/libc/musl/COPYRIGHT"]
print("<!DOCTYPE html><pre>" + html.escape("\n\n".join(open(p).read() for p in parts)) + "</pre>")
PY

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
    sed 's/^/    /' out.txt
    failed=1
  fi
}
expect "the static program's notices, whole" 0 "every notice asked for whole" \
  "$table" static static.map NOTICES copyright
expect "the exe's notices, whole" 0 "every notice asked for whole" \
  "$table" exe exe.map kravo-NOTICES.txt kravo-LICENSE.txt
expect "the page's notices, whole, as HTML" 0 "every notice asked for whole" "$table" page page.trace kravo.html
expect "the package's copyright file, whole" 0 "every notice asked for whole" "$table" deb deb.map copyright

# The four cuts.
echo "GNU LESSER GENERAL PUBLIC LICENSE" > cut-NOTICES
expect "the static NOTICES cut to the licence's title fails" 1 \
  "static: links libc.a (GNU C Library, LGPL-2.1-or-later, parts under other free licences), whose notice /usr/share/doc/libc6/copyright is not whole" \
  "$table" static static.map cut-NOTICES copyright
sed '/^Its conversions between numbers and text/,$d' kravo-NOTICES.txt > cut-kravo-NOTICES.txt
expect "the exe's notices without gdtoa's part fail" 1 \
  "exe: links libmingwex.a (mingw-w64 runtime" "$table" exe exe.map cut-kravo-NOTICES.txt kravo-LICENSE.txt
grep -q "Lucent Technologies@OF THIS SOFTWARE" out.txt ||
  { echo "FAIL the exe's cut names the gdtoa notice"; failed=1; }
python3 - "$source_dir" > cut-kravo.html << 'PY'
import html, sys
source = sys.argv[1]
parts = [f"{source}/LICENSE", f"{source}/web/notices.txt", "/usr/share/emscripten/system/lib/libc/musl/COPYRIGHT"]
print("<!DOCTYPE html><pre>" + html.escape("\n\n".join(open(p).read() for p in parts)) + "</pre>")
PY
expect "the page without fflate's notice fails" 1 "page: links fflate" "$table" page page.trace cut-kravo.html
: > empty-copyright
expect "an empty copyright file fails: no kravo licence" 1 \
  "deb: links kravo (kravo itself, MIT), whose notice LICENSE@Permission is hereby granted is not whole" \
  "$table" deb deb.map empty-copyright

# The table and the map themselves.
grep -v "^exe	libstdc" "$table" > short.tsv
expect "a linked library with no row fails" 1 "exe: links libstdc++.a, which has no row" \
  short.tsv exe exe.map kravo-NOTICES.txt kravo-LICENSE.txt
sed 's|/usr/share/common-licenses/LGPL-2.1|/nowhere/LGPL-2.1|' "$table" > moved.tsv
expect "a notice whose text is gone fails" 1 "cannot read /nowhere/LGPL-2.1" \
  moved.tsv static static.map NOTICES copyright
expect "a map that names no library fails" 1 "names no library" "$table" exe copyright copyright
exit "$failed"
