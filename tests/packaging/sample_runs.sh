# Sourced by the packaging tests: runs a set of programs on the samples.
# dfu_sample_runs BIN_DIR SAMPLES_DIR WORK_DIR writes to standard output what
# each program printed on the samples, with its exit status. Programs built
# for another machine run under DFU_EMULATOR (its words split on blanks).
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
      ${DFU_EMULATOR:-} "$bin/$program" "$@"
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

# dfu_check_layout ROOT BIN MAN DOC PAGES COMPLETION WHAT: fails, saying what is wrong,
# unless ROOT/BIN holds the four programs, stripped, ROOT/MAN their pages,
# gzipped, each the page of PAGES (worve-shortname's worve's), the bash
# completion under each name beside them (the script COMPLETION), and
# ROOT/DOC the copyright and the gzipped changelog.
dfu_check_layout() {
  local root=$1 bin=$2 man=$3 doc=$4 pages=$5 completion=$6 what=$7 name source wrong=0
  for name in spral worve worve-shortname niblo; do
    if [ ! -x "$root/$bin/$name" ]; then
      echo "$what: $bin/$name"; wrong=1
    elif readelf -S "$root/$bin/$name" | grep -q '\.symtab'; then
      echo "not stripped: $bin/$name"; wrong=1
    fi
    source=$pages/${name/worve-shortname/worve}.1
    if [ ! -s "$root/$man/$name.1.gz" ]; then
      echo "$what: $man/$name.1.gz"; wrong=1
    elif ! gzip -dc "$root/$man/$name.1.gz" | cmp -s - "$source"; then
      echo "$man/$name.1.gz is not $source gzipped"; wrong=1
    fi
  done
  # One completion script under each command's name, beside the pages.
  local completions=$root/${man%/man/man1}/bash-completion/completions
  for name in spral worve worve-shortname niblo; do
    if [ ! -f "$completions/$name" ]; then
      echo "$what: ${man%/man/man1}/bash-completion/completions/$name"; wrong=1
    elif ! cmp -s "$completions/$name" "$completion"; then
      echo "${man%/man/man1}/bash-completion/completions/$name is not completion/dosfileutils.bash"; wrong=1
    fi
  done
  [ -s "$root/$doc/copyright" ] || { echo "$what: $doc/copyright"; wrong=1; }
  gzip -t "$root/$doc/changelog.gz" 2>/dev/null || { echo "$what: $doc/changelog.gz"; wrong=1; }
  return "$wrong"
}
