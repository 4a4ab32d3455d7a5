#!/usr/bin/env bash
# Runs every example of the manual pages (a "$ command" line in a literal
# display, followed by what it prints) with the built programs and compares.
set -u
bin=$(cd "$1" && pwd) samples=$(cd "$2" && pwd)
shift 2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The files that the examples name.
work=$scratch/work
mkdir -p "$work"
cp "$samples/NINE.BIN" "$work/"
printf 'a\tb\r\n' >"$work/A.TXT"
printf '\x41\x00\x42\x00\x0a\x00\xff\xff' >"$work/W.BIN"

failed=0 total=0
for page in "$@"; do
  cases=$scratch/$(basename "$page")
  mkdir -p "$cases"
  awk -v dir="$cases" '
    function unescape(s) {
      gsub(/\\\(dq/, "\"", s); gsub(/\\&/, "", s); gsub(/\\-/, "-", s)
      gsub(/\\e/, "\\", s)
      return s
    }
    /^\.Bd -literal/ { literal = 1; next }
    /^\.Ed/ { literal = 0; n_open = 0; next }
    literal && /^\$ / { n++; n_open = 1
      print unescape(substr($0, 3)) > (dir "/" n ".cmd")
      printf "" > (dir "/" n ".expected"); next }
    literal && n_open { print unescape($0) > (dir "/" n ".expected") }
  ' "$page"
  count=0
  for cmd_file in "$cases"/*.cmd; do
    [ -f "$cmd_file" ] || continue
    count=$((count + 1))
    expected=${cmd_file%.cmd}.expected
    command=$(cat "$cmd_file")
    (cd "$work" && PATH="$bin:$PATH" bash -c "$command") >"$cases/actual" 2>&1
    if ! cmp -s "$expected" "$cases/actual"; then
      echo "$(basename "$page"): example differs: $command"
      diff <(cat -A "$expected") <(cat -A "$cases/actual")
      failed=1
    fi
  done
  if [ $count -eq 0 ]; then
    echo "$(basename "$page"): no examples found"
    failed=1
  fi
  total=$((total + count))
done
((failed)) || echo "$total examples match the programs"
exit $failed
