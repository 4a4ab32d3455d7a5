#!/usr/bin/env bash
# The runner itself (DFU_EMULATOR): the program's exit status as node's,
# and a module that cannot be loaded told in one line, status 2.
#   runner.sh BIN SAMPLES
set -u
bin=$(cd "$1" && pwd) samples=$(cd "$2" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
expect() {  # STATUS ERR_PATTERN MODULE ARGS...: ERR_PATTERN the one line, or "" for none
  local want=$1 pattern=$2 status told
  shift 2
  (cd "$samples" && $DFU_EMULATOR "$@" >"$scratch/out" 2>"$scratch/err")
  status=$?
  if [ -z "$pattern" ]; then [ ! -s "$scratch/err" ]; else
    [ "$(wc -l <"$scratch/err")" = 1 ] && grep -Eq "$pattern" "$scratch/err"; fi
  told=$?
  if [ "$status" != "$want" ] || [ "$told" != 0 ]; then
    echo "$*: status $status (expected $want), standard error:"
    cat "$scratch/err"
    failed=1
  fi
}
expect 0 '' "$bin/niblo.wasm" NINE.BIN
expect 1 'File not found error in file MISSING' "$bin/niblo.wasm" MISSING
expect 2 "^spral: " "$bin/spral.wasm" TABS.TXT /X
expect 2 "^run.mjs: cannot load $scratch/NONE.wasm: ENOENT" "$scratch/NONE.wasm"
expect 2 "^run.mjs: cannot load $samples/NINE.BIN: " "$samples/NINE.BIN"
((failed)) && exit 1
echo "the programs' statuses, and a module that cannot be loaded in one line"
