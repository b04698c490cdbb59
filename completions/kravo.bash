# bash completion for kravo.
#
# --list and --seed-of count only as the first word, and --help and --version only as the whole
# command line, so options are offered for the first word alone. After --seed-of, and after a
# first word that names a plugin file, plugin files (any case of .QWX) and folders are offered;
# a weapon's name is typed as it is. After -r comes seed text, for which nothing is offered.

_kravo_plugin_files() {
  local IFS=$'\n' path
  compopt -o filenames 2> /dev/null
  for path in $(compgen -f -- "$1"); do
    if [[ -d $path ]]; then
      COMPREPLY+=("$path")
    else
      case $path in
        *.[qQ][wW][xX]) COMPREPLY+=("$path") ;;
      esac
    fi
  done
}

_kravo() {
  local current=${COMP_WORDS[COMP_CWORD]}
  COMPREPLY=()
  if ((COMP_CWORD == 1)); then
    if [[ $current == -* ]]; then
      mapfile -t COMPREPLY < <(compgen -W '-r --list --seed-of -h --help --version' -- "$current")
    else
      _kravo_plugin_files "$current"
    fi
    return
  fi
  case ${COMP_WORDS[1]} in
    --seed-of | *.[qQ][wW][xX]) _kravo_plugin_files "$current" ;;
  esac
}

complete -F _kravo kravo
