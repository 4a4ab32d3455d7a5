#!/usr/bin/env bash
# The programs of this build give the same standard output, standard error
# and exit status as those of a reference build (one for this machine) on
# the samples, random files of odd and even length across the readers'
# block sizes, every 16-bit value, tab-heavy text, CON and the prompt.
# Programs built for another machine run under DFU_EMULATOR; SUFFIX ends
# their file names (.exe for Windows, .wasm for WASI).
#   same_as_reference.sh REFERENCE_BIN BIN SAMPLES [SUFFIX]
set -u
reference=$(cd "$1" && pwd) bin=$(cd "$2" && pwd) samples=$(cd "$3" && pwd) suffix=${4:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
work=$scratch/work
mkdir -p "$work" "$scratch/reference" "$scratch/built"

# --- The files ---------------------------------------------------------------
cp "$samples"/* "$work/"
# Random bytes, odd and even lengths on both sides of the block sizes.
sizes=(0 1 2 3 7 8 9 15 16 17 4095 4096 4097 65535 65536 65537 131071 131073 1000001)
for size in "${sizes[@]}"; do head -c "$size" /dev/urandom >"$work/R$size.BIN"; done
# Every 16-bit value as a record, in order (low byte first), then every byte
# value, so that both dumps meet each value.
perl -e 'print pack("v*", 0 .. 65535); print pack("C*", 0 .. 255)' >"$work/VALUES.BIN"
# Text: letters and blanks with many tabs, carriage returns and line feeds
# on their own as well as in pairs, no end-of-file mark (byte 26) but where
# one is placed.
# (No '-' or '\\' in the alphabet: tr would read them as ranges and escapes.)
alphabet=$(printf 'abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,;:'
  printf '%.0s\n' {1..6}; printf '%.0s\t' {1..40}; printf '%.0s\r' {1..6})
alphabet=${alphabet}$(printf 'abcdefghijklmnopqrstuvwxyz%.0s' {1..7})
alphabet=${alphabet:0:256}
head -c 400000 /dev/urandom | LC_ALL=C tr '\000-\377' "$alphabet" >"$work/MIXED.TXT"
tr -d '\r\n' <"$work/MIXED.TXT" | fold -w 97 | sed 's/$/\r/' >"$work/LINES.TXT"
head -c 20000 "$work/LINES.TXT" >"$work/ENDMARK.TXT"
printf '\x1atail after the mark\r\n' >>"$work/ENDMARK.TXT"
printf 'x%.0s' {1..300} >"$work/LONG.TXT"
printf '\t\t\tfar\r\n' >>"$work/LONG.TXT"

# --- The runs: each line is how standard input is given, then the command --
runs=()
dumps=(niblo worve worve-shortname)
for program in "${dumps[@]}"; do
  for file in NINE.BIN TABS.TXT VALUES.BIN; do runs+=("null $program $file"); done
  for size in "${sizes[@]}"; do runs+=("null $program R$size.BIN"); done
  runs+=("null $program MISSING.BIN" "null $program" "null $program A.BIN B.BIN")
  runs+=("file:VALUES.BIN $program CON" "file:R65537.BIN $program CON")
  runs+=("prompt:NINE.BIN $program" "prompt:CON $program")
done
for text in TABS.TXT MIXED.TXT LINES.TXT ENDMARK.TXT LONG.TXT NINE.BIN; do
  for tabs in "" /T1 /T2 /T3 /T4 /T7 /T16 /T80; do runs+=("null spral $text $tabs"); done
done
runs+=("file:LINES.TXT spral CON" "file:MIXED.TXT spral CON /T5" "null spral" "null spral MISSING.TXT"
  "null spral /T4 TABS.TXT" "null spral TABS.TXT /T0" "null spral TABS.TXT /X")

# run DIR STARTER N INPUT PROGRAM ARGS...: the run's output, errors and status in DIR/N.*
run() {
  local dir=$1 starter=$2 n=$3 input=$4 program=$5
  shift 5
  local from=/dev/null
  case $input in
    file:*) from=$work/${input#file:} ;;
    prompt:*) printf '%s\r\n' "${input#prompt:}" >"$scratch/reply"; from=$scratch/reply ;;
  esac
  if [ "$starter" = from_build ] && [ "$suffix" = .exe ]; then
    # Wine gives the handles of a Unix shell no file identity, so that
    # standard error could not be told apart from standard output: cmd
    # opens standard output, as at a Windows prompt, right after the
    # arguments, so that the program's command tail is as typed.
    local line
    line="$(windows_path "$bin/$program$suffix")${*:+ $*}>$(windows_path "$dir/$n.out")"
    (cd "$work" && ${DFU_EMULATOR:-} cmd /c "$line" <"$from" 2>"$dir/$n.err")
  else
    (cd "$work" && $starter "$program" "$@" <"$from" >"$dir/$n.out" 2>"$dir/$n.err")
  fi
  echo $? >"$dir/$n.status"
}
# A path of this machine as wine shows it, on drive Z.
windows_path() { echo "Z:${1//\//\\}"; }
from_reference() { "$reference/$@"; }
from_build() {
  local program=$1
  shift
  ${DFU_EMULATOR:-} "$bin/$program$suffix" "$@"
}

failed=0
for n in "${!runs[@]}"; do
  set -- ${runs[$n]}
  run "$scratch/reference" from_reference "$n" "$@"
  run "$scratch/built" from_build "$n" "$@"
  # A Windows program ends its line on standard error in CR LF, as the
  # host's own tools do, and its help and hints speak cmd.exe: those are put
  # back as the Linux build has them; every other byte must be the same.
  if [ "$suffix" = .exe ]; then
    if [ -s "$scratch/built/$n.err" ] &&
      [ "$(tail -c 2 "$scratch/built/$n.err" | od -An -c | tr -d ' ')" != '\r\n' ]; then
      echo "standard error's line does not end in CR LF: ${runs[$n]}"
      failed=1
    fi
    sed -i 's/\r$//' "$scratch/built/$n.err"
    sed -i -e 's/ for Windows\.  / for Linux.    /' \
      -e 's/Names: current folder only; CON is standard input.   /Names: current directory only; CON is standard input./' \
      -e "s/LF text: find \/v \"\" < FILE | spral CON /LF text: sed 's\/\$\/\\\\r\/' FILE | spral CON/" \
      -e "s/for LF text use find \/v \"\" < FILE | spral CON/for LF text use sed 's\/\$\/\\\\r\/' FILE | spral CON/" \
      -e 's/: remove that byte to read past it$/: to read past it use tr -d '"'"'\\032'"'"' < FILE | spral CON/' \
      "$scratch/built/$n.out" "$scratch/built/$n.err"
  fi
  # The WASI build's help names its system.
  if [ "$suffix" = .wasm ]; then
    sed -i 's/ for WASI\.  / for Linux. /' "$scratch/built/$n.out"
  fi
  for part in status err out; do
    if ! cmp -s "$scratch/reference/$n.$part" "$scratch/built/$n.$part"; then
      echo "differs in $part: ${runs[$n]}"
      diff <(cat -A "$scratch/reference/$n.$part" | head -c 4000) \
        <(cat -A "$scratch/built/$n.$part" | head -c 4000) | head -n 12
      failed=1
      break
    fi
  done
done
((failed)) && exit 1
echo "${#runs[@]} runs: the same output, errors and status as $reference"
