# Sourced by the packaging tests: runs a set of programs on the samples.
# dfu_sample_runs BIN_DIR SAMPLES_DIR WORK_DIR writes to standard output what
# each program printed on the samples, with its exit status.
dfu_sample_runs() {
  local bin=$1 samples=$2 work=$3
  mkdir -p "$work"
  cp "$samples/TABS.TXT" "$samples/NINE.BIN" "$work/"
  # Short names are looked up in the current directory.
  (
    cd "$work" || exit 1
    local run
    for run in "spral TABS.TXT" "spral TABS.TXT /T4" "spral" "spral /T4" \
        "niblo NINE.BIN" "worve NINE.BIN" "worve-shortname NINE.BIN"; do
      set -- $run
      local program=$1
      shift
      printf '### %s\n' "$run"
      "$bin/$program" "$@"
      printf '### status %d\n' "$?"
    done
  )
}

# dfu_check_sample_output FILE: fails unless FILE holds what the samples give.
dfu_check_sample_output() {
  local file=$1 line
  for line in $'niblo   7   bytes\r' \
      $'    8 :0008|   a 97:61\r' \
      $'    0|  . 16961  .  -246  . 32256  .  8319  a    97  \r' \
      'Missing, misplaced, or invalid File Specifier'; do
    grep -qF -- "$line" "$file" || { echo "missing from the output: $line"; return 1; }
  done
}

# dfu_check_layout ROOT BIN MAN WHAT: fails, saying what is missing, unless
# ROOT/BIN holds the four programs and ROOT/MAN their pages.
dfu_check_layout() {
  local root=$1 bin=$2 man=$3 what=$4 name missing=0
  for name in spral worve worve-shortname niblo; do
    [ -x "$root/$bin/$name" ] || { echo "$what: $bin/$name"; missing=1; }
    [ -s "$root/$man/$name.1" ] || { echo "$what: $man/$name.1"; missing=1; }
  done
  return "$missing"
}
