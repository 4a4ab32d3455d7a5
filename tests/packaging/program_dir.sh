# Sourced by the shell tests that call the programs by name on PATH.
# dfu_program_dir BIN WORK prints a folder whose spral, worve,
# worve-shortname and niblo run BIN's: BIN itself, or, for programs built for
# another machine (DFU_EMULATOR names its emulator), starters made in WORK
# that run each under the emulator (DFU_SUFFIX ends the programs' file
# names, .wasm for WASI).
dfu_program_dir() {
  local bin=$1 work=$2 program
  if [ -z "${DFU_EMULATOR:-}" ]; then
    echo "$bin"
    return
  fi
  mkdir -p "$work"
  for program in spral worve worve-shortname niblo; do
    printf '#!/bin/sh\nexec %s %q "$@"\n' "$DFU_EMULATOR" "$bin/$program${DFU_SUFFIX:-}" >"$work/$program"
    chmod +x "$work/$program"
  done
  echo "$work"
}
