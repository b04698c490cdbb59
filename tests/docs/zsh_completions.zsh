# What zsh's completion offers for a command line, one match a line, as a user pressing Tab in
# an interactive zsh would get it: an interactive zsh in a pseudo-terminal, with compinit over
# the completions folder, and compadd wrapped so that each match is printed as it is added.
#
#   zsh -f zsh_completions.zsh COMPLETIONS-FOLDER 'COMMAND LINE'
#
# Each read waits for a marker that only the shell's output holds (its echo of the command has
# the marker in quotes), so nothing waits for a fixed time.
zmodload zsh/zpty
zpty shell zsh -f -i
zpty -w shell "PROMPT='' RPROMPT=''"
zpty -w shell "fpath=(${(q)1} \$fpath); autoload -U compinit; compinit -u -D"
zpty -w shell 'compadd() {
  local -a matches
  builtin compadd -O matches "$@"
  print -r -l -- "<<" $matches ">>" > /dev/tty
  builtin compadd "$@"
}'
zpty -w shell "print READY''-NOW"
zpty -r shell ignored '*READY-NOW*'
zpty -w -n shell "$2"$'\t'
zpty -w shell $'\C-u'"print END''-MARK"
zpty -r shell out '*END-MARK*'
print -r -- "$out" | tr -d '\r' | awk '/<<$/ { on = 1; next } /^>>/ { on = 0; next } on'
zpty -d shell
