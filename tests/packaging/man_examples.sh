#!/usr/bin/env bash
# Renders every manual page as a reader sees it, under mandoc and under
# man-db, and runs each example it shows (a "$ command" line in an indented
# display, then what it prints, up to the first empty line) with the built
# programs: what the page shows must be what the program writes.
set -u
bin=$(cd "$1" && pwd) samples=$(cd "$2" && pwd)
shift 2
for tool in mandoc man; do
  command -v $tool >/dev/null || { echo "$tool is not installed"; exit 1; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The examples call the programs by name.
. "$(dirname "$0")/program_dir.sh"
bin=$(dfu_program_dir "$bin" "$scratch/starters")

# The files that the examples name.
work=$scratch/work
mkdir -p "$work"
cp "$samples/NINE.BIN" "$work/"
printf 'a\tb\r\n' >"$work/A.TXT"
printf '\x41\x00\x42\x00\x0a\x00\xff\xff' >"$work/W.BIN"

render() {  # RENDERER PAGE: the page as plain text, without overstriking
  case $1 in
    mandoc) mandoc -Tascii "$2" ;;
    man-db) MANWIDTH=80 MANPAGER=cat PAGER=cat man -l "$2" 2>/dev/null ;;
  esac | sed 's/.\x08//g'
}

# Splits rendered text into DIR/N.cmd and DIR/N.shown. An example ends at an
# empty line or at a line indented less than its command.
split_examples() {
  awk -v dir="$1" '
    match($0, /^ +\$ /) { n++; indent = RLENGTH - 2; open = 1
      print substr($0, indent + 3) > (dir "/" n ".cmd")
      printf "" > (dir "/" n ".shown"); next }
    open && $0 == "" { open = 0; next }
    open && substr($0, 1, indent) == sprintf("%*s", indent, "") {
      print substr($0, indent + 1) > (dir "/" n ".shown"); next }
    { open = 0 }
  '
}

failed=0 total=0
for page in "$@"; do
  name=$(basename "$page")
  for renderer in mandoc man-db; do
    mkdir -p "$scratch/$name/$renderer"
    render $renderer "$page" >"$scratch/$name/$renderer.txt"
    [ -s "$scratch/$name/$renderer.txt" ] || { echo "$name: $renderer renders nothing"; failed=1; }
    split_examples "$scratch/$name/$renderer" <"$scratch/$name/$renderer.txt"
  done
  if ! diff -r "$scratch/$name/mandoc" "$scratch/$name/man-db" >"$scratch/diff"; then
    echo "$name: mandoc and man-db show the examples differently"
    cat "$scratch/diff"
    failed=1
  fi
  count=0
  cases=$scratch/$name/mandoc
  for cmd_file in "$cases"/*.cmd; do
    [ -f "$cmd_file" ] || continue
    count=$((count + 1))
    shown=${cmd_file%.cmd}.shown
    command=$(cat "$cmd_file")
    (cd "$work" && PATH="$bin:$PATH" bash -c "$command") >"$scratch/actual" 2>&1
    if ! cmp -s "$shown" "$scratch/actual"; then
      echo "$name: example differs (< shown, > written): $command"
      diff "$shown" "$scratch/actual"
      failed=1
    fi
  done
  if [ $count -eq 0 ]; then
    echo "$name: no examples found"
    failed=1
  fi
  total=$((total + count))
done
((failed)) || echo "$total examples render under mandoc and man-db as the programs write them"
exit $failed
