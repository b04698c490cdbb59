# Shared by the end-to-end test scripts: a fresh directory per case, byte comparisons, and the
# cases every build of the program must pass. The sourcing script sets `program` (the command
# that runs the binary), `expected` (the folder of expected bytes), the host's own words for
# the failures the cases meet: `is_a_directory`, `read_only`, `missing_file`, `folder_problem`,
# its line end (`line_end`), whether a replaced file keeps its Unix permissions (`unix_modes`),
# and the arguments it can pass that a terminal would act on
# (`hostile_arguments`).

# The version --version names: the project's own, read from where it is set, or the name the
# release being checked gives its files (a snapshot's, VERSION+git.COMMIT).
version=${KRAVO_VERSION_NAME:-$(sed -n 's/^project(kravo VERSION \([0-9.]*\).*/\1/p' "$(dirname "${BASH_SOURCE[0]}")/../../CMakeLists.txt")}

work=$(mktemp -d /tmp/kravo-e2e-XXXXXX)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
passed=0
failed=0
skipped=0
# A case returns this when what it needs is not here (a tool, a locale, a kernel feature): it is
# counted as skipped, never as passed. CTest takes the same status as a skipped test.
skip=77

# The fatal report for a message and the address of its failing step.
report() { printf '\r\n%s in module KRAVO    at address %s\r\n' "$1" "$2"; }

# A fresh directory for one case; the case runs inside it.
fresh() {
  case_dir="$work/$1"
  mkdir -p "$case_dir"
  cd "$case_dir" || exit 2
}

# What a host's own test library knows of a failure, said before the FAIL line (wine_lib.sh).
explain_failure() { :; }

check() {  # check NAME COMMAND...: runs one case once and counts it
  local name=$1 result
  shift
  touch "$work/.case-start"  # what the case leaves in $work is newer than this
  "$@"
  result=$?
  if [ "$result" -eq 0 ]; then
    echo "PASS $name"
    passed=$((passed + 1))
  elif [ "$result" -eq "$skip" ]; then
    echo "SKIP $name"
    skipped=$((skipped + 1))
  else
    explain_failure
    echo "FAIL $name"
    failed=$((failed + 1))
  fi
}

same_bytes() { cmp -s "$1" "$2" || { echo "  $1 differs from $2:"; od -c "$1" | head -20; return 1; }; }
status_is() { [ "$status" -eq "$1" ] || { echo "  exit status $status, expected $1"; return 1; }; }
only_files() {  # only_files NAME...: the case's directory holds just these
  local want="" name
  for name in "$@"; do want+="$name "; done
  [ "$(ls -A | sort | tr '\n' ' ')" = "$want" ] || { echo "  directory holds: $(ls -A)"; return 1; }
}

# Runs the program under test (with its runner, if any) in the case's directory. Standard error
# goes beside the directory, so that it never counts as a file the program left.
run() { "${program[@]}" "$@" > out.txt 2> "$case_dir.stderr"; status=$?; }
stderr_is() {  # stderr_is TEXT: the one line the last run wrote to standard error
  [ "$(tr -d '\r' < "$case_dir.stderr")" = "$1" ] ||
    { echo "  standard error was: $(cat "$case_dir.stderr")"; echo "  expected: $1"; return 1; }
}

# The closing line; the status is 1 if a case failed, the skip status if every case was
# skipped, and 0 otherwise.
finish() {
  echo "$passed passed, $failed failed, $skipped skipped"
  [ "$failed" -eq 0 ] || exit 1
  [ "$passed" -gt 0 ] || [ "$skipped" -eq 0 ] || exit "$skip"
  exit 0
}

# --- Cases every build passes ------------------------------------------------------------

seed279_case() {
  fresh "$1"
  shift
  run "$@"
  cat "$expected/seed279-head.out" "$expected/hint.out" > want.txt
  status_is 0 && same_bytes out.txt want.txt && same_bytes RPSJL.QWX "$expected/RPSJL.QWX" &&
    only_files RPSJL.QWX out.txt want.txt
}
echo_case() {  # echo_case DIR ECHO ARGS...
  fresh "$1"
  local echo_text=$2
  shift 2
  run "$@"
  printf '\r\n%s\r\n\r\nammo' "$echo_text" > want.txt
  status_is 0 && [ "$(head -c "$(wc -c < want.txt)" out.txt)" = "$(cat want.txt)" ] &&
    [ "$(ls ./*.QWX | wc -l)" -eq 1 ] && [ "$(tr -cd '\n' < ./*.QWX | wc -c)" -eq 49 ] ||
    { echo "  output was:"; od -c out.txt | head -5; return 1; }
}
clock_case() {
  fresh "$1"
  shift
  run "$@"
  status_is 0 && [ "$(head -c 6 out.txt | od -An -c | tr -s ' ')" = " \r \n a m m o" ] &&
    [ "$(ls ./*.QWX | wc -l)" -eq 1 ]
}
information_case() {  # information_case DIR FIRST-LINE ARGUMENT
  fresh "$1"
  run "$3"
  status_is 0 && [ "$(head -n 1 out.txt)" = "$2" ] && only_files out.txt
}
seed_failure_case() {  # seed_failure_case DIR MESSAGE ARGS...
  fresh "$1"
  local message=$2
  shift 2
  run "$@"
  report "$message" 1A2F:0094 > want.txt
  status_is 1 && same_bytes out.txt want.txt && only_files out.txt want.txt
}
file_failure_want() {  # the summary and file name stay above the report; no hint follows
  cat "$expected/seed279-head.out" > want.txt
  report "$1" "$2" >> want.txt
}

directory_in_the_way() {
  fresh p
  mkdir RPSJL.QWX
  run -r 279
  file_failure_want "Path/File access error" 1A2F:03D2
  status_is 1 && same_bytes out.txt want.txt && [ -d RPSJL.QWX ] && [ -z "$(ls -A RPSJL.QWX)" ] &&
    stderr_is "kravo: cannot create RPSJL.QWX: $is_a_directory"
}
read_only_file() {  # whoever runs the tests, root too: the old bytes stay
  fresh t
  printf 'keep me' > RPSJL.QWX
  chmod 444 RPSJL.QWX
  run -r 279
  file_failure_want "Path/File access error" 1A2F:03D2
  status_is 1 && same_bytes out.txt want.txt && [ "$(cat RPSJL.QWX)" = "keep me" ] &&
    stderr_is "kravo: cannot create RPSJL.QWX: $read_only"
}
tiny_seed_reads_as_plus_zero() {  # tiny_seed_reads_as_plus_zero DIR SEED
  fresh "$1"
  mkdir zero
  (cd zero && "${program[@]}" -r 0 > out.txt)
  run -r "$2"
  printf '\r\n 0 \r\n' > want.txt
  status_is 0 && [ "$(head -c 7 out.txt)" = "$(cat want.txt)" ] &&
    same_bytes "$(ls -- *.QWX)" "zero/$(ls -- *.QWX)"
}
information_to_a_full_device() {  # information_to_a_full_device DIR OPTION
  fresh "$1"
  "${program[@]}" "$2" > /dev/full 2> "$case_dir.stderr"
  status=$?
  status_is 1 && stderr_is "kravo: cannot write to standard output: $device_full" && only_files
}
longer_file() {
  fresh u
  head -c 5000 /dev/zero | tr '\0' 'x' > RPSJL.QWX
  chmod 640 RPSJL.QWX
  run -r 279
  status_is 0 && same_bytes RPSJL.QWX "$expected/RPSJL.QWX" &&
    { [ "$unix_modes" = no ] || [ "$(stat -c %a RPSJL.QWX)" = 640 ]; } && only_files RPSJL.QWX out.txt
}

# --- The catalogue and the seed lookup ----------------------------------------------------

catalogue_header="SEED,NAME,ACCADD,AMMO,BLOOD,BLOW,BULLETCOLOR,SHOTDELAY,WORMREMOVE,GROUNDEXPLODE,\
DISTROBUTION,EXPLODEAFFECT,WORMDETECTRANGE,WORMEXPLODE,FIRECONE,GRAVITY,HITDAMAGE,CREATEONHIT,\
LOADINGTIME,NUMOBJECTS,RECOIL,SHOTTYPE,OTRAILDELAY,OTRAILTYPE,SPEED,ACCMULTIPLY,BOUNCE,\
SPLINTERAMOUNT,SPLINTERCOLOR,SPLINTERTYPE,ANIMSFRAME,TIMETOEXPLODE,TIMETOEXPLODEV,TEMP,TEMP2"
seed279_row="279,RPSJL,9,4,16,8,242,20,1,0,10876,1,5,0,5,894,13,12,746,97,3,1,5,5,270,100,0,72,\
221,14,113,1004,143,7,554"
# The SHA-256 of kravo 1.2.0's whole --list, which ended at TIMETOEXPLODEV: the columns up to it
# must stay these bytes, so that a script that reads them by position still works.
list_1_2_0_sha256=9e7614c789bff6ddf2b5fab75b9da9cc107d4ead94cc3ae4299bf0f5269a0e65

# The catalogue row a run stands for: the seed, the name without its padding, the value on each
# of the header's file lines without the sign position's blank, then temp and temp2 as the
# console report shows them (the file does not carry them).
row_of_run() {  # row_of_run SEED FILE REPORT
  awk -v seed="$1" -v header="$catalogue_header" '
    FILENAME == ARGV[2] { if (match($0, /temp2? +[0-9]+/)) { split(substr($0, RSTART, RLENGTH), w, / +/)
                                                            values[toupper(w[1])] = w[2] }
                          next }
    { sub(/\r$/, ""); key = substr($0, 1, index($0, ":") - 1); value = substr($0, index($0, ":") + 1)
      sub(/^ /, "", value); values[key] = value }
    END { n = split(header, columns, ","); name = values["NAME"]; sub(/ +$/, "", name)
          printf "%s,%s", seed, name; for (i = 3; i <= n; i++) printf ",%s", values[columns[i]]
          printf "\n" }' "$2" "$3"
}

list_case() {
  fresh list
  run --list
  status_is 0 && only_files out.txt && [ ! -s "$case_dir.stderr" ] &&
    [ "$(wc -l < out.txt)" -eq 65537 ] && [ "$(head -n 1 out.txt)" = "$catalogue_header" ] &&
    [ "$(grep -c '^279,' out.txt)" -eq 1 ] && [ "$(grep '^279,' out.txt)" = "$seed279_row" ] &&
    ! grep -q $'\r' out.txt || { echo "  $(wc -l < out.txt) lines; header $(head -n 1 out.txt)"; return 1; }
  local before
  before=$(cut -d, -f1-33 out.txt | sha256sum)
  [ "$before" = "$list_1_2_0_sha256  -" ] ||
    { echo "  the first 33 columns are not 1.2.0's --list: SHA-256 $before"; return 1; }
}
rows_are_the_files_of_their_seeds() {  # every STEP-th row and the last: a run of its seed
  local step=$1 seed row i=0
  fresh rows
  run --list
  mv out.txt ../list.csv
  while IFS= read -r row; do
    seed=${row%%,*}
    fresh "rows/$seed"
    run -r "$seed"
    [ "$(row_of_run "$seed" ./*.QWX out.txt)" = "$row" ] ||
      { echo "  seed $seed: row $row, the run gives $(row_of_run "$seed" ./*.QWX out.txt)"; return 1; }
    i=$((i + 1))
  done < <(awk -v step="$step" 'NR > 1 && (NR % step == 2) { print } END { print }' "$work/list.csv")
  echo "  ($i rows compared)"
}
seed_of_a_file() {
  fresh seedof
  run -r 279
  run --seed-of RPSJL.QWX
  status_is 0 && [ "$(cat out.txt)" = "kravo -r 279" ] && [ ! -s "$case_dir.stderr" ] &&
    only_files RPSJL.QWX out.txt
}
seed_of_several() {
  fresh seedof-many
  run -r 279
  run -r 5
  local five
  five=$(ls -- *.QWX | grep -v RPSJL)
  run --seed-of RPSJL.QWX "$five" rpsjl.qwx
  status_is 0 &&
    [ "$(cat out.txt)" = "$(printf 'RPSJL.QWX: kravo -r 279\n%s: kravo -r 5\nrpsjl.qwx: kravo -r 279' "$five")" ] ||
    { echo "  output was:"; cat out.txt; return 1; }
}
seed_of_a_name_with_blanks() {  # read as the page's seed box reads a name
  fresh seedof-blanks
  run --seed-of "$(printf ' \trpsjl.QWX ')"
  status_is 0 && [ "$(cat out.txt)" = "kravo -r 279" ] && [ ! -s "$case_dir.stderr" ]
}
folder_named_like_a_weapon() {  # a folder is no plugin file: its name is looked up instead
  fresh s5c
  mkdir rpsjl
  run --seed-of rpsjl
  status_is 0 && same_bytes out.txt <(printf 'kravo -r 279\n') &&
    stderr_is "kravo: rpsjl: answered as the name RPSJL; a folder of that name was not read" &&
    run -r 279 && [ -d rpsjl ] && run --seed-of rpsjl RPSJL.QWX &&
    same_bytes out.txt <(printf 'rpsjl: kravo -r 279\nRPSJL.QWX: kravo -r 279\n')
}
seed_of_failure() {  # seed_of_failure DIR STATUS STDERR ARGS...: one clear line, nothing found
  fresh "$1"
  local want_status=$2 want_stderr=$3
  shift 3
  run -r 279
  cp RPSJL.QWX edited.QWX
  sed -i 's/^SPEED: 270/SPEED: 271/' edited.QWX
  printf 'shopping list\n' > notes.txt
  mkdir folder.QWX folder-2
  run "$@"
  status_is "$want_status" && stderr_is "$want_stderr" && [ ! -s out.txt ] &&
    only_files RPSJL.QWX edited.QWX folder-2 folder.QWX notes.txt out.txt
}

seed_of_con() {  # CON is the name of three weapons, and on Windows a device's too
  fresh seedof-con
  run --seed-of con
  status_is 0 && [ "$(cat out.txt)" = "$(printf 'kravo -r 2066\nkravo -r 33180\nkravo -r 103144')" ] &&
    [ ! -s "$case_dir.stderr" ] && only_files out.txt || { echo "  output was:"; cat out.txt; return 1; }
}

# What editors and transfers do to a plugin file: each a filter from the file to its near miss.
with_end_mark() { cat; printf '\032'; }
with_nul_padding() { cat; head -c 225 /dev/zero; }
with_byte_order_mark() { printf '\357\273\277'; cat; }
with_cr_alone() { tr -d '\n'; }
with_lf_alone() { tr -d '\r'; }
without_final_line_end() { head -c -2; }
as_utf16() { iconv -f ASCII -t UTF-16LE | { printf '\377\376'; cat; }; }
emptied() { cat > /dev/null; }
near_miss() {  # near_miss DIR FILTER REASON: the file FILTER makes of seed 279's gets REASON
  fresh "$1"
  "${program[@]}" -r 279 > /dev/null
  "$2" < RPSJL.QWX > near.QWX
  rm RPSJL.QWX
  run --seed-of near.QWX
  status_is 1 && [ ! -s out.txt ] && stderr_is "kravo: near.QWX: $3" && only_files near.QWX out.txt
}
near_miss_cases() {
  local none="no seed makes this file:" seed279="it is the file of seed 279 (kravo -r 279)"
  check "near miss: an end-of-file mark" near_miss nm1 with_end_mark \
    "$none it ends in an end-of-file mark (^Z, the byte 0x1A); apart from that, $seed279"
  check "near miss: NUL bytes at the end" near_miss nm2 with_nul_padding \
    "$none it ends in NUL bytes; apart from that, $seed279"
  check "near miss: a UTF-8 byte-order mark" near_miss nm3 with_byte_order_mark \
    "$none it starts with a UTF-8 byte-order mark; apart from that, $seed279"
  check "near miss: line ends of CR alone" near_miss nm4 with_cr_alone \
    "$none its lines end in CR alone, not CR LF; apart from that, $seed279"
  check "near miss: line ends of LF alone" near_miss nm5 with_lf_alone \
    "$none its lines end in LF alone, not CR LF; apart from that, $seed279"
  check "near miss: no line end on the last line" near_miss nm6 without_final_line_end \
    "$none its last line has no line end; apart from that, $seed279"
  check "near miss: UTF-16 text" near_miss nm7 as_utf16 \
    "$none it is UTF-16 text, not the plain bytes the program writes; apart from that, $seed279"
  check "near miss: an empty file" near_miss nm8 emptied "not a plugin file: the file is empty"
  check "--seed-of an empty argument" seed_of_failure nm9 1 \
    "kravo: \$'': an empty argument names no file and no weapon" --seed-of ""
}

# --- Arguments that would reach the terminal raw --------------------------------------------

# A message's lines hold no byte below 0x20 but the host's line ends, and no DEL: nothing a
# terminal would act on. lines_are_clean FILE COUNT: also exactly COUNT lines.
without_line_ends() {
  if [ "$line_end" = $'\r\n' ]; then LC_ALL=C sed 's/\r$//' "$1" | tr -d '\n'; else tr -d '\n' < "$1"; fi
}
lines_are_clean() {
  [ "$(wc -l < "$1")" -eq "$2" ] &&
    [ "$(without_line_ends "$1" | LC_ALL=C tr -d '\040-\176\200-\377' | wc -c)" -eq 0 ] ||
    { echo "  $1 is not $2 clean lines:"; od -c "$1" | head -5; return 1; }
}

# The quoted form at the start of TEXT, $'...', reads back in bash as exactly ARGUMENT.
quoted_re="^(\\\$'([^\\\\']|\\\\.)*')"
reads_back_as() {  # reads_back_as TEXT ARGUMENT
  local decoded
  [[ $1 =~ $quoted_re ]] || { echo "  not quoted: $1"; return 1; }
  eval "decoded=${BASH_REMATCH[1]}"
  [ "$decoded" = "$2" ] || { echo "  ${BASH_REMATCH[1]} reads back as something else"; return 1; }
}

hostile_one_by_one() {  # hostile_one_by_one DIR STATUS PREFIX ARGS...: each hostile argument after ARGS
  fresh "$1"
  local want_status=$2 prefix=$3 argument line
  shift 3
  for argument in "${hostile_arguments[@]}"; do
    run "$@" "$argument"
    line=$(cat "$case_dir.stderr")
    status_is "$want_status" && lines_are_clean "$case_dir.stderr" 1 && [ ! -s out.txt ] &&
      [ "${line#"$prefix"}" != "$line" ] && reads_back_as "${line#"$prefix"}" "$argument" ||
      { echo "  for $(printf %q "$argument"): $line"; return 1; }
  done
  only_files out.txt
}

hostile_cases() {
  check "--seed-of names each hostile argument quoted, on one clean line" \
    hostile_one_by_one q1 1 "kravo: " --seed-of
  check "--list names a hostile argument after it quoted, on one clean line" \
    hostile_one_by_one q2 2 "kravo: --list takes nothing after it: " --list
}

catalogue_cases() {
  local sample_step=$1
  check "--list writes the header and 65,536 rows, seed 279's among them" list_case
  check "catalogue rows are the files their seeds write" rows_are_the_files_of_their_seeds "$sample_step"
  check "--seed-of gives the seed of a plugin file" seed_of_a_file
  check "--seed-of labels each answer when given several" seed_of_several
  check "--seed-of a name with blanks and tabs around it, as the seed box reads it" \
    seed_of_a_name_with_blanks
  check "--seed-of on an edited copy" seed_of_failure s1 1 \
    "kravo: edited.QWX: no seed makes this file: it differs from every file the program writes (was it changed?)" \
    --seed-of edited.QWX
  check "--seed-of on a text file" seed_of_failure s2 1 \
    "kravo: notes.txt: not a plugin file: the first line is not TARVOLIN:WEAPONPLUGIN" --seed-of notes.txt
  check "--seed-of on a missing file" seed_of_failure s3 1 \
    "kravo: gone/RPSJL.QWX: $missing_file" --seed-of gone/RPSJL.QWX
  check "--seed-of con gives the three seeds of the weapon CON" seed_of_con
  check "--seed-of on a name no weapon has" seed_of_failure s4 1 \
    "kravo: zzz.qwx: no such file, and no weapon is named ZZZ" --seed-of zzz.qwx
  check "--seed-of on a folder whose name is no weapon's" seed_of_failure s5 1 \
    "kravo: folder-2: $folder_problem" --seed-of folder-2
  check "--seed-of on a folder named like a weapon answers the name" seed_of_failure s5b 1 \
    "kravo: folder.QWX: no weapon is named FOLDER; a folder of that name was not read" \
    --seed-of folder.QWX
  check "--seed-of on a folder named like a weapon that exists gives its seed" \
    folder_named_like_a_weapon
  check "--seed-of without an argument" seed_of_failure s6 2 \
    "kravo: --seed-of needs a plugin file or a weapon name (see kravo --help)" --seed-of
  check "--list to a full device says so and fails" information_to_a_full_device s8 --list
  check "--list with something after it" seed_of_failure s7 2 \
    "kravo: --list takes nothing after it: RPSJL.QWX" --list RPSJL.QWX
  near_miss_cases
  hostile_cases
}

mistyped_option() {  # mistyped_option DIR STDERR ARGS...: refused, nothing written, status 2
  fresh "$1"
  local want_stderr=$2
  shift 2
  printf 'edited by hand' > NSP.QWX  # what "kravo --seed-off X" used to overwrite
  run "$@"
  status_is 2 && stderr_is "$want_stderr" && [ ! -s out.txt ] &&
    [ "$(cat NSP.QWX)" = "edited by hand" ] && only_files NSP.QWX out.txt
}

common_cases() {
  check "seed 279 writes RPSJL.QWX and the exact console bytes" seed279_case a -r 279
  check "upper-case option gives the same weapon" seed279_case b -R 279
  check "option without a blank gives the same weapon" seed279_case c -r279
  check "option split over arguments gives the same weapon" seed279_case d "-r 279"
  check "a bare number skips two characters: 279 is seed 9" echo_case e " 9 " 279
  check "large seed echoes in exponent form" echo_case f " 1.234568E+07 " -r 12345678
  check "negative seed echoes its sign" echo_case g "-5 " -r -5
  check "seed without digits is zero" echo_case h " 0 " -r abc
  check "no command line keeps the clock seed and shows no echo" clock_case i
  check "--help shows the usage and writes no file" information_case h1 "Usage: kravo [-r NUMBER]" --help
  check "--version shows the version and writes no file" information_case h2 "kravo $version" --version
  check "--help after a seed is still a run with that seed" echo_case h3 " 5 " -r 5 --help
  check "seed beyond the single range stops with Overflow" seed_failure_case l Overflow -r 1E39
  check "seed beyond the double range stops with Overflow" seed_failure_case m Overflow -r 1E400
  check "a 16-bit mark on a fraction stops with Type mismatch" seed_failure_case n "Type mismatch" -r 1.5%
  check "32768% stops with Type mismatch" seed_failure_case o "Type mismatch" -r 32768%
  check "-h alone shows the usage too" information_case h4 "Usage: kravo [-r NUMBER]" -h
  check "--help to a full device says so and fails" information_to_a_full_device h5 --help
  check "--version to a full device says so and fails" information_to_a_full_device h6 --version
  check "a seed too small for a double reads as +0 (-1E-331)" tiny_seed_reads_as_plus_zero z1 -1E-331
  check "a seed too small for a double reads as +0 (-1E-400)" tiny_seed_reads_as_plus_zero z2 -1E-400
  check "a directory where the file should go, said on standard error too" directory_in_the_way
  check "a read-only file is refused and kept, whoever runs the program" read_only_file
  check "an existing longer file is replaced exactly and keeps its permissions" longer_file
  check "a mistyped --seed-of is refused and writes nothing" mistyped_option o1 \
    "kravo: unknown option --seed-off (see kravo --help)" --seed-off X
  check "a mistyped --list is refused and writes nothing" mistyped_option o2 \
    "kravo: unknown option --lits (see kravo --help)" --lits
  check "--help with something after it is refused" mistyped_option o3 \
    "kravo: --help takes nothing after it: me" --help me
  check "--5 is still seed text: seed 5" echo_case o4 " 5 " --5
  check "-v is refused and writes nothing" mistyped_option o5 \
    "kravo: unknown option -v (see kravo --help)" -v
  check "-l is refused and writes nothing" mistyped_option o6 \
    "kravo: unknown option -l (see kravo --help)" -l RPSJL.QWX
  check "-h with something after it is refused" mistyped_option o7 \
    "kravo: -h takes nothing after it: x" -h x
  check "-r5 is still the seed option: seed 5" echo_case o8 " 5 " -r5
  check "-rx is still the seed option: seed 0" echo_case o9 " 0 " -rx
  check "-R 5 is still the seed option: seed 5" echo_case o10 " 5 " -R 5
  check "-5 is still seed text: the first two characters skipped, seed 0" echo_case o11 " 0 " -5
  dropped_file_cases
}

# --- Plugin files dropped on the program ---------------------------------------------------

# A file manager starts the program with the paths of the files dropped on it, or opened with
# it: those are looked up, and nothing is written. weapons/ holds seed 279's and seed 5's files;
# NSP.QWX is what a drop read as seed text (seed 0) would write.
drop_fixture() {
  fresh "$1"
  mkdir weapons
  (cd weapons && "${program[@]}" -r 279 > /dev/null && "${program[@]}" -r 5 > /dev/null)
  five=$(cd weapons && ls -- *.QWX | grep -v RPSJL)
  printf 'edited by hand' > NSP.QWX
  printf 'shopping list\n' > weapons/notes.QWX
  printf 'read me\n' > weapons/notes.txt
}
files_now() { find . -path ./out.txt -prune -o -type f -print0 | sort -z | xargs -0 md5sum; }
keep_files() { kept=$(files_now); }  # what a lookup must leave exactly as it is
nothing_written() {
  # Not the folder itself: making out.txt changed its time, which a clock tick can put after
  # out.txt's own.
  [ "$(files_now)" = "$kept" ] && [ -z "$(find . -mindepth 1 -newer out.txt -not -name out.txt)" ] ||
    { echo "  files changed: $(ls) / $(ls weapons)"; return 1; }
}
dropped_file() {  # dropped_file DIR PATH: a copy of seed 279's file at PATH is dropped
  drop_fixture "$1"
  [ -f "$2" ] || cp weapons/RPSJL.QWX "$2"
  keep_files
  run "$2"
  status_is 0 && [ "$(tr -d '\r' < out.txt)" = "kravo -r 279" ] && [ ! -s "$case_dir.stderr" ] &&
    nothing_written || { echo "  output was:"; cat out.txt "$case_dir.stderr"; return 1; }
}
dropped_files() {
  drop_fixture dr3
  keep_files
  run weapons/RPSJL.QWX "weapons/$five"
  status_is 0 &&
    [ "$(tr -d '\r' < out.txt)" = "$(printf 'weapons/RPSJL.QWX: kravo -r 279\nweapons/%s: kravo -r 5' "$five")" ] &&
    nothing_written || { echo "  output was:"; cat out.txt; return 1; }
}
dropped_file_not_a_weapons() {
  drop_fixture dr4
  keep_files
  run weapons/notes.QWX weapons/RPSJL.QWX
  status_is 1 && [ "$(tr -d '\r' < out.txt)" = "weapons/RPSJL.QWX: kravo -r 279" ] &&
    stderr_is "kravo: weapons/notes.QWX: not a plugin file: the first line is not TARVOLIN:WEAPONPLUGIN" &&
    nothing_written
}
# Seed texts stay seed texts: a plugin file's name after -r, a name with no such file, a folder.
dropped_name_is_seed_text() {  # dropped_name_is_seed_text DIR ARGS...: seed 0, NSP.QWX written
  drop_fixture "$1"
  shift
  mkdir weapons/folder.QWX
  run "$@"
  printf '\r\n 0 \r\n' > want.txt
  status_is 0 && [ "$(head -c 7 out.txt)" = "$(cat want.txt)" ] &&
    [ "$(tr -cd '\n' < NSP.QWX | wc -l)" -eq 49 ] || { echo "  output was:"; od -c out.txt | head -3; return 1; }
}
dropped_folder_is_no_plugin_file() {
  drop_fixture dr7
  mkdir weapons/folder.QWX
  keep_files
  run weapons/folder.QWX
  status_is 1 && [ ! -s out.txt ] && nothing_written &&
    stderr_is "kravo: weapons/folder.QWX: not a plugin file: it is a folder"
}
dropped_file_cases() {
  check "a dropped plugin file: its seed, and nothing written" dropped_file dr1 weapons/RPSJL.QWX
  check "a dropped plugin file in any case of its extension" dropped_file dr2 weapons/Mine.qwx
  check "several dropped plugin files: each answered" dropped_files
  check "a dropped file that is not a weapon's: said so, status 1, nothing written" \
    dropped_file_not_a_weapons
  check "-r and a plugin file's name is still seed text" dropped_name_is_seed_text dr5 -r weapons/RPSJL.QWX
  check "a plugin file's name with no such file is still seed text" dropped_name_is_seed_text dr6 weapons/GONE.QWX
  check "a dropped folder named like a plugin file: not a plugin file, nothing written" \
    dropped_folder_is_no_plugin_file
  check "a plugin file beside something else is still seed text" dropped_name_is_seed_text dr8 \
    weapons/RPSJL.QWX weapons/notes.txt
}

own_file_as_output() {  # own_file_as_output DIR > | >>: standard output is the weapon's file
  fresh "$1"
  sed 's/^SPEED: 270/SPEED: 271/' "$expected/RPSJL.QWX" > RPSJL.QWX
  if [ "$2" = ">" ]; then
    "${program[@]}" -r 279 > RPSJL.QWX 2> "$case_dir.stderr"
  else
    "${program[@]}" -r 279 >> RPSJL.QWX 2> "$case_dir.stderr"
  fi
  status=$?
  status_is 0 && same_bytes RPSJL.QWX "$expected/RPSJL.QWX" && only_files RPSJL.QWX &&
    stderr_is "kravo: the report is not written: standard output is RPSJL.QWX, the weapon's own file"
}

# A filter whose reader has what it wanted ends at once, quietly, with status 0.
early_close() {  # early_close DIR ARGS...
  fresh "$1"
  shift
  "${program[@]}" "$@" 2> "$case_dir.stderr" | head -c 10 > out.txt
  local statuses=("${PIPESTATUS[@]}")
  status=${statuses[0]}
  status_is 0 && [ ! -s "$case_dir.stderr" ] && [ "$(wc -c < out.txt)" -eq 10 ] && only_files out.txt
}
own_file_cases() {  # standard output into the weapon's own file, and a pipeline closed early
  check "standard output into the weapon's own file (>): the whole weapon, and a line why" \
    own_file_as_output so1 ">"
  check "standard output appended to the weapon's own file (>>): the whole weapon, and a line why" \
    own_file_as_output so2 ">>"
  check "--list | head: status 0 and nothing on standard error" early_close ec1 --list
}
