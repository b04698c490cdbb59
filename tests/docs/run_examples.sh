#!/usr/bin/env bash
# Every example in the documents that shows a command with its output is run here, against the
# built program, and its output compared, so that no document can drift from the program.
#
#   run_examples.sh path/to/kravo DOCUMENT...
#
# In Markdown an example is a fenced block marked `console`; in the man page a .EX/.EE block
# whose first line starts with "$ ". In both, a line that starts with "$ " is a command and the
# lines under it, up to the next command, are what it prints (standard output and standard
# error together). Each block runs in a fresh empty folder that is also HOME, with the built
# program first on PATH as `kravo` and standard input from /dev/null; its commands run one after
# the other in one shell, so that a file one command makes is there for the next.
#
# The documents show what a UTF-8 terminal shows, and the comparison reads the redirected bytes
# the same way: CR LF is a line end, the byte 0x1A is the arrow (→), and blanks at a line's end
# are dropped (no document keeps trailing blanks).
set -u

binary=$(realpath "$1")
shift
work=$(mktemp -d /tmp/kravo-docs-XXXXXX)
trap 'chmod -R u+w "$work" 2> /dev/null; rm -rf "$work"' EXIT
mkdir "$work/bin"
ln -s "$binary" "$work/bin/kravo"
passed=0
failed=0

# The blocks of one document, as records: "@ FILE:LINE" starts a block, "$ COMMAND" a command,
# "> TEXT" a line of expected output.
blocks_of() {
  case $1 in
    *.md)
      awk '
        /^```console[[:space:]]*$/ { inside = 1; printf "@ %s:%d\n", FILENAME, FNR; next }
        inside && /^```/ { inside = 0; next }
        inside && /^\$ / { print; next }
        inside { print "> " $0 }
      ' "$1"
      ;;
    *.1)
      # roff's escapes as a reader of the page sees them.
      awk '
        /^\.EX/ { inside = 1; first = 1; start = FNR; next }
        /^\.EE/ { inside = 0; next }
        inside && first { first = 0; if ($0 !~ /^\$ /) { inside = 0; next }
                          printf "@ %s:%d\n", FILENAME, start }
        inside && /^\$ / { print; next }
        inside { print "> " $0 }
      ' "$1" | sed -e 's/\\-/-/g' -e 's/\\(aq/'"'"'/g' -e 's/\\(->/→/g' -e 's/\\e/\\/g' \
        -e 's/\\&//g'
      ;;
    *) echo "run_examples.sh: no examples known in $1" >&2; return 1 ;;
  esac
}

# What the documents show of redirected bytes.
as_shown() { sed -e 's/\r$//' -e 's/\x1A/→/g' -e 's/[[:blank:]]*$//'; }

# Runs one block's commands in a fresh folder and compares each command's output.
run_block() {
  local where=$1 script=$2 bad=0 index=0 command
  local folder="$work/block$((passed + failed))"
  mkdir "$folder"
  # Each command's output goes to a file of its own, in a shell that keeps the folder, the
  # variables and the files between commands.
  local runner="$folder.sh"
  {
    echo "cd '$folder' || exit 99"
    while IFS= read -r command; do
      index=$((index + 1))
      printf '{ %s\n} < /dev/null > %q 2>&1\n' "$command" "$folder.out$index"
      printf 'echo $? > %q\n' "$folder.status$index"
    done < <(grep '^\$ ' <<< "$script" | cut -c3-)
  } > "$runner"
  env -i PATH="$work/bin:/usr/bin:/bin" HOME="$folder" LANG=C.UTF-8 bash "$runner" 2> /dev/null

  index=0
  local expected="" line commands_seen=0
  compare() {  # the command numbered $index against the lines gathered in $expected
    local status
    status=$(cat "$folder.status$index" 2> /dev/null || echo none)
    case $status in
      126 | 127 | none) echo "  $where: \`$command\` did not run (status $status)"; bad=1; return ;;
    esac
    local got want
    got=$(as_shown < "$folder.out$index")
    want=$(printf '%s\n' "$expected")  # an example's last blank lines are the gap before its end
    if [ "$got" != "$want" ]; then
      echo "  $where: \`$command\` printed:"
      sed 's/^/    | /' <<< "$got"
      echo "  where the document shows:"
      sed 's/^/    | /' <<< "$want"
      bad=1
    fi
  }
  while IFS= read -r line; do
    case $line in
      '$ '*)
        if [ "$commands_seen" -gt 0 ]; then compare; fi
        index=$((index + 1))
        commands_seen=1
        command=${line:2}
        expected=""
        ;;
      '> '*) expected+="${line:2}"$'\n' ;;
    esac
  done <<< "$script"
  [ "$commands_seen" -gt 0 ] && compare
  return "$bad"
}

for document in "$@"; do
  [ -f "$document" ] || { echo "FAIL $document: no such document"; failed=$((failed + 1)); continue; }
  where="" script=""
  while IFS= read -r record; do
    case $record in
      '@ '*)
        if [ -n "$where" ]; then
          if run_block "$where" "$script"; then passed=$((passed + 1)); echo "PASS $where"
          else failed=$((failed + 1)); echo "FAIL $where"; fi
        fi
        where=${record:2}
        script=""
        ;;
      *) script+="$record"$'\n' ;;
    esac
  done < <(blocks_of "$document")
  if [ -n "$where" ]; then
    if run_block "$where" "$script"; then passed=$((passed + 1)); echo "PASS $where"
    else failed=$((failed + 1)); echo "FAIL $where"; fi
  fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
