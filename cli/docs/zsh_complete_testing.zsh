#!/usr/bin/env zsh
# Prints the completions that zsh offers at the end of a partial command line, one a line, with
# the completion function _vqm of a folder: an interactive zsh in a pseudo-terminal (zpty) loads
# it through compinit, is given the line and a Tab, and its compadd prints what it is offered.
# Usage: zsh zsh_complete_testing.zsh FOLDER 'vqm lint --fo' [BIN]  (BIN first on PATH)
zmodload zsh/zpty || exit 77
folder=$1
line=$2
zpty vqm_z zsh -f -i
zpty -w vqm_z "PROMPT=''; RPROMPT=''; fpath=(${(q)folder} \$fpath); path=(${(q)3:-.} \$path)"
zpty -w vqm_z 'autoload -U compinit; compinit -u -D'
zpty -w vqm_z 'zstyle ":completion:*" list-grouped false; zstyle ":completion:*" insert-tab false'
zpty -w vqm_z 'compadd() {
  if [[ ${@[1,(i)(-|--)]} == *-(O|A|D)\ * ]]; then builtin compadd "$@"; return $?; fi
  typeset -a vqm_hits
  builtin compadd -A vqm_hits "$@"
  local hit
  for hit in $vqm_hits; do print -r -- "<<""hit>>$hit"; done
}'
zpty -w vqm_z 'vqm_done() { print -r -- "<<""done>>"; exit }; comppostfuncs=(vqm_done)'
zpty -n -w vqm_z "$line"$'\t'
out=
while zpty -r -t vqm_z chunk 2>/dev/null || { sleep 0.05; zpty -r vqm_z chunk; }; do
  out+=$chunk
  [[ $out == *'<<done>>'* ]] && break
done
zpty -d vqm_z
print -r -- "$out" | tr -d '\r' | sed -n 's/^.*<<hit>>//p' | sort -u
