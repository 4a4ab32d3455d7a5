#!/usr/bin/env bash
# The WASI programs under their runner (DFU_EMULATOR) through pipes, which
# node hands over non-blocking: a slow reader or writer must slow the run
# down, never end it, and a reader gone away ends it with status 1 and one
# line on standard error.
#   pipes.sh REFERENCE_BIN BIN
set -u
reference=$(cd "$1" && pwd) bin=$(cd "$2" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
head -c 3000000 /dev/urandom >BIG.BIN
head -c 400000 /dev/urandom | LC_ALL=C tr '\000-\377' 'a-z\t\t\t\t\r\n   ' >TEXT.TXT
built() { local program=$1; shift; $DFU_EMULATOR "$bin/$program.wasm" "$@"; }

failed=0
expect_same() {  # WHAT REFERENCE_FILE BUILT_FILE
  if ! cmp -s "$2" "$3"; then
    echo "differs: $1 ($(wc -c <"$2") bytes from the reference, $(wc -c <"$3") from the build)"
    failed=1
  fi
}

"$reference/niblo" BIG.BIN >ref.out 2>/dev/null
# Far more than a pipe holds, to a reader that starts late.
built niblo BIG.BIN 2>err | { sleep 1; cat; } >got.out
expect_same "niblo into a slow pipe" ref.out got.out
# Standard input from a writer that starts late, and stops between.
{ sleep 1; head -c 1000000 BIG.BIN; sleep 0.5; tail -c +1000001 BIG.BIN; } | built niblo CON >got.out 2>err
"$reference/niblo" CON <BIG.BIN >ref.out 2>/dev/null
expect_same "niblo CON from a slow pipe" ref.out got.out
"$reference/spral" CON /T4 <TEXT.TXT >ref.out 2>ref.err
{ sleep 1; cat TEXT.TXT; } | built spral CON /T4 2>got.err | { sleep 1; cat; } >got.out
expect_same "spral between slow pipes" ref.out got.out
expect_same "spral's notice" ref.err got.err

# The reader reads a little and goes.
built niblo BIG.BIN 2>err | head -c 100 >/dev/null
status=${PIPESTATUS[0]}
if [ "$status" != 1 ] || [ "$(cat err)" != "niblo: cannot write to standard output: Broken pipe" ]; then
  echo "a reader gone away: status $status, standard error:"
  cat err
  failed=1
fi
((failed)) && exit 1
echo "the same bytes through slow pipes; a reader gone away gives status 1 and one line"
