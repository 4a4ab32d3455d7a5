#!/usr/bin/env bash
# A maintainer set at configure time signs the changelog and fills the
# package's Maintainer field.
set -u
source=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
maintainer='Ann Example <ann@example.org>'
cmake -S "$source" -B "$scratch" -DBUILD_TESTING=OFF "-DDOSFILEUTILS_MAINTAINER=$maintainer" \
  >"$scratch/configure.log" 2>&1 || { cat "$scratch/configure.log"; echo "configure failed"; exit 1; }
signed=$(grep '^ -- ' "$scratch/doc/changelog")
[[ $signed == " -- $maintainer  "* ]] || { echo "changelog signed: $signed"; exit 1; }
grep -qF "set(CPACK_DEBIAN_PACKAGE_MAINTAINER \"$maintainer\")" "$scratch/CPackConfig.cmake" ||
  { grep MAINTAINER "$scratch/CPackConfig.cmake"; echo "package maintainer not $maintainer"; exit 1; }
echo "changelog and package name $maintainer"
