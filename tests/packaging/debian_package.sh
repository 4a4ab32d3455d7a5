#!/usr/bin/env bash
# cpack makes a .deb that lintian passes, whose control fields and documents
# are right and whose unpacked programs print what the built ones print.
set -u
build=$1 samples=$2 version=$3 maintainer=$4 pages=$5
here=$(cd "$(dirname "$0")" && pwd)
. "$here/sample_runs.sh"
for tool in cpack dpkg-deb readelf lintian; do
  command -v $tool >/dev/null || { echo "$tool is not installed"; exit 1; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

(cd "$build" && cpack -G DEB -B "$scratch/out") >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; echo "cpack failed"; exit 1; }
debs=("$scratch"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] ||
  { cat "$scratch/cpack.log"; echo "expected one .deb, found: ${debs[*]}"; exit 1; }
deb=${debs[0]}
root=$scratch/root
dpkg -x "$deb" "$root" || { echo "dpkg -x failed"; exit 1; }

# The Debian architecture whose programs the ELF header of FILE describes
# (armhf and armel differ in the float ABI of its flags).
elf_architectures() {
  local header class data machine
  header=$(readelf -h "$1") || return 1
  class=$(sed -n 's/^ *Class: *//p' <<<"$header")
  data=$(sed -n 's/^ *Data: *.*, \(little\|big\) endian/\1/p' <<<"$header")
  machine=$(sed -n 's/^ *Machine: *//p' <<<"$header")
  case "$class/$data/$machine" in
    "ELF64/little/Advanced Micro Devices X86-64") echo amd64 ;;
    "ELF64/little/AArch64") echo arm64 ;;
    "ELF32/little/ARM") if [[ $header == *"hard-float ABI"* ]]; then echo armhf; else echo armel; fi ;;
    "ELF32/little/Intel 80386") echo i386 ;;
    "ELF64/little/MIPS R3000") echo mips64el ;;
    "ELF64/little/PowerPC64") echo ppc64el ;;
    "ELF64/little/RISC-V") echo riscv64 ;;
    "ELF64/big/IBM S/390") echo s390x ;;
    "ELF64/little/LoongArch") echo loong64 ;;
    *) echo "(unknown: $class $data $machine)" ;;
  esac
}
# The package is named for the machine its programs are built for, and says so.
arch=$(dpkg-deb -f "$deb" Architecture)
for program in spral worve worve-shortname niblo; do
  built_for=$(elf_architectures "$root/usr/bin/$program")
  [[ " $built_for " == *" $arch "* ]] ||
    { echo "Architecture: $arch, but usr/bin/$program is built for $built_for"; exit 1; }
done
[ "$(basename "$deb")" = "dosfileutils_${version}_${arch}.deb" ] ||
  { echo "unexpected file name $(basename "$deb")"; exit 1; }

failed=0
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = dosfileutils ] || { echo "Package: $(field Package)"; failed=1; }
[ "$(field Version)" = "$version" ] || { echo "Version: $(field Version)"; failed=1; }
[ "$(field Maintainer)" = "$maintainer" ] || { echo "Maintainer: $(field Maintainer)"; failed=1; }
[[ "$(field Description)" == *spral*niblo* ]] || { echo "Description: $(field Description)"; failed=1; }

# Each shared library a program needs must come from a declared dependency.
depends=$(field Depends)
depend_names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*//; s/[[:space:]]//g')
needed=$(readelf -d "$build"/bin/{spral,worve,worve-shortname,niblo} |
  sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort -u)
for lib in $needed; do
  case $lib in
    libc.so.*|libm.so.*) pkg=libc6 ;;
    libstdc++.so.*) pkg=libstdc++6 ;;
    libgcc_s.so.*) pkg=libgcc-s1 ;;
    *) pkg="(no package known for $lib)" ;;
  esac
  grep -qxF -- "$pkg" <<<"$depend_names" ||
    { echo "needs $lib but Depends is: $depends"; failed=1; }
done
[ -n "$needed" ] || [ -z "$depends" ] ||
  { echo "statically linked, yet Depends is: $depends"; failed=1; }

dfu_check_layout "$root" usr/bin usr/share/man/man1 usr/share/doc/dosfileutils "$pages" "$samples/../completion/dosfileutils.bash" \
  "not in the package" || failed=1
for page in "$pages"/*.1; do
  grep -qx "\.Os dosfileutils $version" "$page" || { echo "$page: .Os does not name dosfileutils $version"; failed=1; }
done
changelog=$(gzip -dc "$root/usr/share/doc/dosfileutils/changelog.gz")
top=$(head -n1 <<<"$changelog")
[[ "$top" == "dosfileutils ($version) "* ]] || { echo "changelog starts: $top"; failed=1; }
signed=$(grep '^ -- ' <<<"$changelog" | head -n1)
[[ "$signed" == " -- $maintainer  "* ]] || { echo "changelog signed: $signed, not by $maintainer"; failed=1; }

# Any error or warning fails; an override needs its reason in the repository.
lintian --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1 ||
  { grep -v 'running with root privileges' "$scratch/lintian.log"; echo "lintian objects"; failed=1; }
((failed)) && { dpkg-deb -I "$deb"; dpkg-deb -c "$deb"; exit 1; }

dfu_sample_runs "$build/bin" "$samples" "$scratch/built" >"$scratch/built.out"
dfu_sample_runs "$root/usr/bin" "$samples" "$scratch/unpacked" >"$scratch/unpacked.out"
dfu_check_sample_output "$scratch/unpacked.out" || exit 1
cmp "$scratch/built.out" "$scratch/unpacked.out" ||
  { diff <(cat -A "$scratch/built.out") <(cat -A "$scratch/unpacked.out"); exit 1; }
echo "$(basename "$deb"): lintian clean; fields, dependencies (${depends:-none}), programs, pages and documents checked"
