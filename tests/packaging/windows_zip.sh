#!/usr/bin/env bash
# cpack makes dosfileutils-VERSION-win64.zip with the programs at its top,
# README and LICENSE as CR LF text and the pages as HTML; unpacked, its niblo
# dumps a sample as a Windows user would run it at cmd.exe (under wine).
set -u
build=$1 samples=$2 version=$3
for tool in cpack unzip; do
  command -v $tool >/dev/null || { echo "$tool is not installed"; exit 1; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

(cd "$build" && cpack -G ZIP -B "$scratch/out") >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; echo "cpack failed"; exit 1; }
zip=$scratch/out/dosfileutils-$version-win64.zip
[ -f "$zip" ] || { ls "$scratch/out"; echo "no $(basename "$zip")"; exit 1; }

failed=0
listed=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
wanted="LICENSE.txt README.txt niblo.exe niblo.html spral.exe spral.html worve-shortname.exe worve.exe worve.html "
[ "$listed" = "$wanted" ] || { echo "the zip holds: $listed"; echo "expected:      $wanted"; failed=1; }

root=$scratch/root
unzip -q "$zip" -d "$root" || { echo "unzip failed"; exit 1; }
for text in README.txt LICENSE.txt; do
  # Every line ends in CR LF, and the text is the source's.
  if grep -q $'[^\r]$' "$root/$text" || [ "$(tail -c 2 "$root/$text" | od -An -tx1 | tr -d ' ')" != 0d0a ]; then
    echo "$text has a line that does not end in CR LF"; failed=1
  fi
  source=${text%.txt}; [ "$source" = README ] && source=README.md
  cmp -s <(tr -d '\r' <"$root/$text") <(tr -d '\r' <"$(dirname "$samples")/$source") ||
    { echo "$text is not the text of $source"; failed=1; }
done
for page in spral worve niblo; do
  head -n 1 "$root/$page.html" | grep -q '^<!DOCTYPE html>' && grep -q "<title>${page^^}(1)</title>" "$root/$page.html" ||
    { echo "$page.html is not the page rendered as HTML"; failed=1; }
done
for program in spral worve worve-shortname niblo; do
  # A PE file for x86-64: "MZ", and the machine 0x8664 after "PE\0\0".
  offset=$(od -An -j 60 -N 4 -tu4 "$root/$program.exe" | tr -d ' ')
  [ "$(head -c 2 "$root/$program.exe")" = MZ ] &&
    [ "$(od -An -j "$offset" -N 6 -tx1 "$root/$program.exe" | tr -d ' ')" = 504500006486 ] ||
    { echo "$program.exe is not a 64-bit Windows program"; failed=1; }
done

# As typed at cmd.exe in the unpacked folder, where the sample lies.
if [ -n "${DFU_EMULATOR:-}" ]; then
  cp "$samples/NINE.BIN" "$root/"
  expected=$'Byte File Dump program -- output in base 10 and base 16\r\n\r\n\r\n'
  expected+=$'    0 :0000|   A 65:41 B 66:42 . 10:0A .255:FF .  0:00 ~126:7E .127:7F   32:20\r\n'
  expected+=$'    8 :0008|   a 97:61\r\n\r\n'
  (cd "$root" && $DFU_EMULATOR cmd /c "niblo NINE.BIN > OUT.TXT & echo status %ERRORLEVEL%> STATUS.TXT") \
    </dev/null >"$scratch/run.log" 2>&1
  [ "$(cat "$root/OUT.TXT" 2>/dev/null; printf x)" = "${expected}x" ] ||
    { echo "niblo NINE.BIN from the zip printed:"; od -c "$root/OUT.TXT" | head -20; cat "$scratch/run.log"; failed=1; }
  [ "$(tr -d '\r\n ' <"$root/STATUS.TXT" 2>/dev/null)" = status0 ] ||
    { echo "niblo NINE.BIN from the zip: $(cat "$root/STATUS.TXT" 2>/dev/null)"; failed=1; }
else
  echo "no emulator given: the zip's programs are not run"
fi
exit $failed
