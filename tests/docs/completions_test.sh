#!/usr/bin/env bash
# The shell completions, asked as each shell asks them: bash through its completion function
# and `complete -p`, zsh through compinit and a real completion in a pseudo-terminal (zpty),
# fish through `complete -C`. One table of command lines and what each must offer, in a folder
# that holds plugin files in two cases, a folder, and files that are no plugin files.
# PowerShell is not in Debian: its script is checked by its text alone.
#
#   completions_test.sh COMPLETIONS-FOLDER
#
# A shell that is not installed is skipped, and said so; exit status 77 when none could run.
set -u

completions=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/kravo-completions-XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2
mkdir weapons
touch A.QWX b.qwx notes.txt RPSJL.QWX.txt weapons/C.Qwx
passed=0
failed=0
skipped=0

# The command line typed (completed at its end) and what must be offered, sorted, folders
# without their trailing slash.
cases=(
  "kravo --|--help --list --seed-of --version"
  "kravo |A.QWX b.qwx weapons"
  "kravo --seed-of |A.QWX b.qwx weapons"
  "kravo --seed-of weapons/|weapons/C.Qwx"
  "kravo A.QWX |A.QWX b.qwx weapons"
  "kravo -r |"
  "kravo --list --|"
  "kravo --help --|"
)

offered_by_bash() {
  bash --norc --noprofile -c '
    source "$1"
    read -r -a COMP_WORDS <<< "$2"
    [[ $2 == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _kravo
    printf "%s\n" "${COMPREPLY[@]}"
  ' bash "$completions/kravo.bash" "$1"
}
offered_by_zsh() {
  timeout 60 zsh -f "$here/zsh_completions.zsh" "$completions" "$1" | sed -e 's/[[:space:]]*$//' |
    awk -v folder="$(sed -n 's/.* \([^ ]*\/\)$/\1/p' <<< "$1")" '
      # zsh hands the folder typed apart from the names in it.
      folder != "" && $0 != folder && $0 "/" != folder { print folder $0; next }
      folder == "" { print }'
}
offered_by_fish() {
  fish --no-config -c 'source $argv[1]; complete -C"$argv[2]"' "$completions/kravo.fish" "$1" |
    cut -f1
}

# verdict NAME GOT WANT: one case's line, and its count.
verdict() {
  if [ "$2" = "$3" ]; then
    echo "PASS $1"
    passed=$((passed + 1))
  else
    echo "FAIL $1: got '$2', expected '$3'"
    failed=$((failed + 1))
  fi
}

normalised() { sed -e 's:/$::' -e '/^$/d' | LC_ALL=C sort -u | tr '\n' ' ' | sed 's/ $//'; }

for shell in bash zsh fish; do
  if ! command -v "$shell" > /dev/null 2>&1; then
    echo "SKIP $shell: not installed"
    skipped=$((skipped + 1))
    continue
  fi
  for row in "${cases[@]}"; do
    line=${row%%|*}
    want=${row#*|}
    verdict "$shell: '$line'" "$(offered_by_"$shell" "$line" 2>&1 | normalised)" "$want"
  done
done

# How each shell finds the completion once installed where it looks.
if command -v bash > /dev/null 2>&1; then
  verdict "bash: complete -p kravo" \
    "$(bash --norc --noprofile -c 'source "$1" && complete -p kravo' bash "$completions/kravo.bash")" \
    "complete -F _kravo kravo"
fi
if command -v zsh > /dev/null 2>&1; then
  verdict "zsh: compinit finds _kravo" \
    "$(zsh -f -c 'fpath=("$1" $fpath); autoload -U compinit && compinit -u -D && print -r -- "$_comps[kravo]"' \
      zsh "$completions")" _kravo
fi

# PowerShell: the completer is registered for both names and offers every option, and its
# brackets pair up.
powershell=$completions/kravo.ps1
problems=""
grep -q '^Register-ArgumentCompleter -Native -CommandName kravo, kravo.exe ' "$powershell" ||
  problems+=" no completer registered for kravo and kravo.exe;"
for option in -r --list --seed-of -h --help --version; do
  grep -qF "'$option'" "$powershell" || problems+=" $option is not offered;"
done
for pair in '{}' '()' '[]'; do
  opened=$(tr -cd "${pair:0:1}" < "$powershell" | wc -c)
  closed=$(tr -cd "${pair:1:1}" < "$powershell" | wc -c)
  [ "$opened" -eq "$closed" ] || problems+=" $opened '${pair:0:1}' against $closed '${pair:1:1}';"
done
verdict "powershell: kravo.ps1 by its text (no PowerShell in Debian to run it)" "${problems:-none}" none

echo "$passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ] || exit 1
[ "$skipped" -lt 3 ] || exit 77
