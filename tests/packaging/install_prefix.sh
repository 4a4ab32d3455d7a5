#!/usr/bin/env bash
# cmake --install --strip into a scratch prefix puts the programs, pages and
# documents in place, and the installed programs print what the built ones
# print.
set -u
build=$1 samples=$2 pages=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/sample_runs.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

cmake --install "$build" --prefix "$prefix" --strip >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log"; echo "cmake --install failed"; exit 1; }

dfu_check_layout "$prefix" bin share/man/man1 share/doc/dosfileutils "$pages" "$samples/../completion/dosfileutils.bash" "not installed" || exit 1
# The lintian overrides belong to the package alone.
[ ! -e "$prefix/share/lintian" ] || { echo "share/lintian installed outside the package"; exit 1; }

dfu_sample_runs "$build/bin" "$samples" "$scratch/built" >"$scratch/built.out"
dfu_sample_runs "$prefix/bin" "$samples" "$scratch/installed" >"$scratch/installed.out"
dfu_check_sample_output "$scratch/installed.out" || exit 1
cmp "$scratch/built.out" "$scratch/installed.out" ||
  { diff <(cat -A "$scratch/built.out") <(cat -A "$scratch/installed.out"); exit 1; }
echo "installed into $prefix: 4 programs, 4 pages, copyright and changelog; sample output matches"
