#!/usr/bin/env bash
# Runs each recipe for many files that the README and the pages (as
# rendered) show, "find . -name ... -exec sh -c '...' _ {} \;" and its
# xargs form, on a folder of files in subfolders, names with blanks and
# quotes included: each file's output must be what the program writes for
# that file alone. The recipes are read from where they are shown.
set -u
bin=$(cd "$1" && pwd) readme=$(realpath "$2")
shift 2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
. "$(dirname "$0")/program_dir.sh"
PATH=$(dfu_program_dir "$bin" "$scratch/starters"):$PATH
command -v mandoc >/dev/null || { echo "mandoc is not installed"; exit 1; }

recipes() {
  grep -oE "find \\. -name '[^']*' (-exec sh -c '[^']*' _ \\{\\} \\\\;|-print0 \\| xargs -0 -n 1 sh -c '[^']*' _)"
}
{
  recipes <"$readme" | sed 's/^/README: /'
  for page in "$@"; do
    mandoc -Tascii "$page" | sed 's/.\x08//g' | recipes | sed "s|^|$(basename "$page"): |"
  done
} | sort -u >"$scratch/found"
for where in README "$@"; do
  n=$(grep -c "^$(basename "$where"): " "$scratch/found")
  ((n >= 2)) || { echo "$where shows $n of the find and xargs recipes"; cat "$scratch/found"; exit 1; }
done

failed=0
while IFS= read -r line; do
  recipe=${line#*: }
  program=$(sed -E "s/.*sh -c '([a-z-]+) CON.*/\\1/" <<<"$recipe")
  pattern=$(sed -E "s/^find \\. -name '([^']*)'.*/\\1/" <<<"$recipe")
  suffix=$(sed -E 's/.*> "\$1(\.[A-Z]+)".*/\1/' <<<"$recipe")
  work=$scratch/work
  rm -rf "$work"
  mkdir -p "$work/sub dir/deeper"
  for f in A "sub dir/B C" "sub dir/deeper/it's"; do
    printf 'a\tb\r\n\x00\xff%s\r\n' "$f" >"$work/$f${pattern#\*}"
  done
  (cd "$work" && bash -c "$recipe") >"$scratch/out" 2>&1 || { echo "$line: status $?"; failed=1; }
  [ -s "$scratch/out" ] && { echo "$line: printed"; cat "$scratch/out"; failed=1; }
  count=0
  while IFS= read -r -d '' f; do
    count=$((count + 1))
    if ! "$program" CON <"$work/$f" | cmp -s - "$work/$f$suffix"; then
      echo "$line: $f$suffix is not what $program writes for $f"
      failed=1
    fi
  done < <(cd "$work" && find . -name "$pattern" -print0)
  ((count == 3)) || { echo "$line: found $count files"; failed=1; }
done <"$scratch/found"
echo "$(wc -l <"$scratch/found") recipes run on files in folders, with blanks and quotes:"
cat "$scratch/found"
exit $failed
