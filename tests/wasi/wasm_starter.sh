#!/bin/sh
# The emulator of a native build of the program tests that runs the
# WebAssembly programs instead of its own: BIN/niblo runs as
# $DFU_WASM_BIN/niblo.wasm through the runner beside it; anything else
# runs as it is.
program=$1
shift
case ${program##*/} in
  spral | worve | worve-shortname | niblo)
    exec node --experimental-wasi-unstable-preview1 "$DFU_WASM_BIN/run.mjs" \
      "$DFU_WASM_BIN/${program##*/}.wasm" "$@" ;;
  *) exec "$program" "$@" ;;
esac
