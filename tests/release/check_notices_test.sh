#!/usr/bin/env bash
# tools/check-notices with the project's own table and the real notice texts, on small link
# maps of each form it reads (ld's -Map, wasm-ld's --trace): each released file's notices as
# the release writes them pass, and each cut a notice can suffer fails, naming the library:
# the static NOTICES cut to the licence's title, the exe's notices without gdtoa's part, the
# page without fflate's notice, an empty copyright file. A linked library without a row, a
# notice whose text is gone and a map that names no library fail too. With --versions, the
# page's notices name every part its bill of materials names with that exact version (the
# Debian package, the upstream projects inside it, the npm package), and notices that lack a
# version or name a wrong one fail, naming the part.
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
# The page holds its notices as HTML text, the exact versions of its parts among them, as its
# build records them; its bill of materials is made from the same record.
linked() { python3 "$source_dir/tools/linked_record.py" "$@"; }
linked record page page.trace "$table" > page.tsv &&
  linked versions page.tsv "$source_dir/web/package-lock.json" > versions.txt &&
  SOURCE_DATE_EPOCH=0 linked sbom page.trace 1.3.0 0000000 page.tsv "$source_dir/web/package-lock.json" > page.cdx.json ||
  { echo "FAIL the page's record and bill of materials"; exit 1; }
page() {
  python3 - "$source_dir" "$@" << 'PY'
import html, sys
source, versions, parts = sys.argv[1], open("versions.txt").read().strip(), sys.argv[2:]
texts = [open(p).read().replace("/* kravo:versions */", versions) for p in parts]
print("<!DOCTYPE html><pre>" + html.escape("\n\n".join(texts)) + "</pre>")
PY
}
page "$source_dir/LICENSE" "$source_dir/web/notices.txt" "$source_dir/web/node_modules/fflate/LICENSE" \
  /usr/share/emscripten/system/lib/libc/musl/COPYRIGHT > kravo.html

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
page "$source_dir/LICENSE" "$source_dir/web/notices.txt" /usr/share/emscripten/system/lib/libc/musl/COPYRIGHT \
  > cut-kravo.html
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

# The exact versions: the page as built names each part of its bill of materials, and each way
# its notices can get a version wrong fails, naming the part. The bill's own versions, as the
# Debian package database and the lockfile give them here.
emscripten=$(python3 -c 'import json; print(next(c["version"] for c in json.load(open("page.cdx.json"))["components"] if c["name"] == "emscripten"))')
musl=$(cat /usr/share/emscripten/system/lib/libc/musl/VERSION)
fflate=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["packages"]["node_modules/fflate"]["version"])' \
  "$source_dir/web/package-lock.json")
expect "the page's notices name every version of its bill" 0 "4 parts of others, each named with its exact version" \
  --versions page.cdx.json kravo.html
echo '{"bomFormat": "CycloneDX", "components": []}' > empty.cdx.json
expect "a bill with no parts fails" 1 "empty.cdx.json names no part of others" --versions empty.cdx.json kravo.html
expect "a bill that is not one fails" 1 "copyright is not a CycloneDX bill" --versions copyright kravo.html
# planted NAME TEXT FROM TO: the page with FROM in its notices made TO fails, saying TEXT.
planted() {
  python3 -c 'import sys; open("planted.html", "w").write(open("kravo.html").read().replace(sys.argv[1], sys.argv[2]))' \
    "$3" "$4"
  expect "$1" 1 "$2" --versions page.cdx.json planted.html
}
planted "the page without its versions fails" "musl $musl is not named in planted.html" \
  "$(head -n 1 versions.txt)" ""
planted "the page naming another Debian version of emscripten fails" \
  "names emscripten ${emscripten}0, not $emscripten" \
  "Debian package emscripten $emscripten" "Debian package emscripten ${emscripten}0"
planted "the page naming another musl fails" "names musl 1.1.24, not $musl" "musl $musl" "musl 1.1.24"
planted "the page naming another fflate fails" "fflate $fflate is not named in planted.html" \
  "fflate@$fflate" "fflate@0.0.1"
planted "the page naming a wrong version beside the right one fails" "names musl 1.1.24, not $musl" \
  "musl $musl (libc-optz.a)" "musl $musl (libc-optz.a), musl 1.1.24 (libc-optz.a)"
exit "$failed"
