#!/usr/bin/env bash
# Follows the hints for other tools' habits as a user would: each run's line
# on standard error ends with a command to type instead; typed in the same
# folder (FILE replaced by a file there), it must run without a failure.
set -u
bin=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
. "$(dirname "$0")/program_dir.sh"
PATH=$(dfu_program_dir "$bin" "$scratch/starters"):$PATH

cd "$scratch" || exit 1
mkdir 'sub dir'
printf 'a\tb\r\n' >DOS.TXT
printf 'AB' >'sub dir/A B.BIN'
printf 'AB' >"it's x.bin"
printf 'AB' >'*.BIN'

failed=0 total=0
# hint INPUT COMMAND...: runs COMMAND with INPUT on standard input (empty:
# /dev/null), then the command its hint names.
hint() {
  local input=$1 err typed status=0
  shift
  if [[ -n $input ]]; then
    err=$(printf '%s' "$input" | "$@" 2>&1 >/dev/null)
  else
    err=$("$@" 2>&1 >/dev/null </dev/null)
  fi
  # The command is what follows the last "use ", "as in " or "type ", or
  # the program's name after the last ": ".
  typed=$(sed -E 's/.*(: use |, as in |help type |: )((spral|worve-shortname|worve|niblo) .*)$/\2/' <<<"$err")
  typed=${typed//FILE/DOS.TXT}
  total=$((total + 1))
  if [[ $typed == "$err" || -z $typed ]]; then
    echo "FAIL: $* gave no command to type: $err"
    failed=1
    return
  fi
  local out
  out=$(bash -c "$typed" 2>&1 </dev/null) || status=$?
  if ((status != 0)) || [[ $out == *'? Error'* || $out == *"$1: "* ]]; then
    printf 'FAIL: %s was told %s, which gives (status %d):\n%s\n' "$*" "$typed" "$status" "$out"
    failed=1
  fi
}
hint '' niblo -
hint '' spral -
hint '' worve-shortname - x
hint '' spral -t 4 DOS.TXT
hint '' spral -T2 DOS.TXT
hint '' spral DOS.TXT -t 6
hint '' niblo -h
hint '' worve -help
hint '' spral /h
hint '' worve-shortname -h
hint '' niblo 'sub dir\A B.BIN'
hint '' worve 'C:sub dir\A B.BIN'
hint '' niblo "it's x.bin"
hint '' niblo '*.BIN'
hint '' niblo
hint '' worve
hint "" worve-shortname
((failed)) || echo "$total hints followed, each runs"
exit $failed
