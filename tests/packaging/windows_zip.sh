#!/usr/bin/env bash
# cpack makes dosfileutils-VERSION-win64.zip: one folder of that name with
# the programs, README.txt and LICENSE.txt as CR LF text, the pages as HTML
# and the samples. README.txt speaks cmd.exe alone, in lines a Notepad
# window shows whole; unpacked as C:\DFU, every example it shows runs at
# cmd.exe (under wine) and prints what it shows, ERRORLEVEL included.
set -u
build=$1 source=$2 version=$3
for tool in cpack unzip; do
  command -v $tool >/dev/null || { echo "$tool is not installed"; exit 1; }
done
scratch=$(mktemp -d)
cleanup() { rm -rf "$scratch"; [ -n "${dfu_link:-}" ] && rm -f "$dfu_link"; }
trap cleanup EXIT

(cd "$build" && cpack -G ZIP -B "$scratch/out") >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; echo "cpack failed"; exit 1; }
top=dosfileutils-$version-win64
zip=$scratch/out/$top.zip
[ -f "$zip" ] || { ls "$scratch/out"; echo "no $(basename "$zip")"; exit 1; }

failed=0
listed=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
wanted=""
for file in LICENSE.txt NINE.BIN NOTES.TXT README.txt TABS.TXT niblo.exe niblo.html spral.exe spral.html \
  worve-shortname.exe worve.exe worve.html; do
  wanted+="$top/$file "
done
# The folder's own entry, where the zip lists it.
[ "$listed" = "$wanted" ] || [ "$listed" = "$top/ $wanted" ] ||
  { echo "the zip holds: $listed"; echo "expected:      $wanted"; failed=1; }

root=$scratch/root
unzip -q "$zip" -d "$root" || { echo "unzip failed"; exit 1; }
folder=$root/$top
for text in README.txt LICENSE.txt; do
  # Every line ends in CR LF, and the text is the source's.
  if grep -q $'[^\r]$' "$folder/$text" || [ "$(tail -c 2 "$folder/$text" | od -An -tx1 | tr -d ' ')" != 0d0a ]; then
    echo "$text has a line that does not end in CR LF"; failed=1
  fi
done
cmp -s <(tr -d '\r' <"$folder/README.txt") "$source/docs/windows/README.txt" ||
  { echo "README.txt is not the text of docs/windows/README.txt"; failed=1; }
cmp -s <(tr -d '\r' <"$folder/LICENSE.txt") "$source/LICENSE" || { echo "LICENSE.txt is not LICENSE"; failed=1; }
for sample in NINE.BIN TABS.TXT NOTES.TXT; do
  cmp -s "$folder/$sample" "$source/samples/$sample" || { echo "$sample is not the sample as it is"; failed=1; }
done

# README.txt: plain ASCII, at most 80 characters a line, and nothing that
# only a Linux shell or a Linux machine understands.
readme=$scratch/README.txt
tr -d '\r' <"$folder/README.txt" >"$readme"
if LC_ALL=C grep -n '[^ -~]' "$readme"; then echo "README.txt: a byte that is not printable ASCII"; failed=1; fi
awk 'length($0) > 80 { print "README.txt:" FNR ": " length($0) " characters"; bad = 1 } END { exit bad }' "$readme" ||
  failed=1
linux_words='apt-get|sudo|cmake|nproc|\$\(|\$\?|\bsed\b|\bexport\b|ulimit|\bbash\b|/dev/|/proc|/etc|/usr|\btr -d|cat -A|'
linux_words+='\bhead\b|\btail\b|\bprintf\b|\bgrep\b|\bls\b|SIGPIPE|Debian|\.deb\b|\bman -l|'"'"'\\|(^|\s)\$ [a-z]'
if grep -nE "$linux_words" "$readme"; then echo "README.txt: the lines above speak Linux"; failed=1; fi

for page in spral worve niblo; do
  html=$folder/$page.html
  head -n 1 "$html" | grep -q '^<!DOCTYPE html>' && grep -q "<title>${page^^}(1)</title>" "$html" ||
    { echo "$page.html is not the page rendered as HTML"; failed=1; }
  # The Windows reading: /? in the synopsis, no Linux section.
  grep -q 'id="ON_LINUX"' "$html" && { echo "$page.html has the Linux section"; failed=1; }
  grep -qF '/?' "$html" || { echo "$page.html does not show /?"; failed=1; }
done
for program in spral worve worve-shortname niblo; do
  # A PE file for x86-64: "MZ", and the machine 0x8664 after "PE\0\0".
  offset=$(od -An -j 60 -N 4 -tu4 "$folder/$program.exe" | tr -d ' ')
  [ "$(head -c 2 "$folder/$program.exe")" = MZ ] &&
    [ "$(od -An -j "$offset" -N 6 -tx1 "$folder/$program.exe" | tr -d ' ')" = 504500006486 ] ||
    { echo "$program.exe is not a 64-bit Windows program"; failed=1; }
done

if [ -z "${DFU_EMULATOR:-}" ]; then
  echo "no emulator given: README.txt's examples are not run"
  exit $failed
fi

# README.txt's examples: a block of lines indented by two blanks whose first
# line is a prompt, "C:\DFU> command"; each prompt line is a command, the
# other lines what it shows. A block runs as a batch file in C:\DFU, its
# output and standard error in one file, as the console shows them. A
# reply typed at the prompt ("Enter input file name: NINE.BIN") comes on
# standard input; the console's echo of it is not in the output.
prefix=$(sed -n 's/.*WINEPREFIX=\([^ ]*\).*/\1/p' <<<"$DFU_EMULATOR")
[ -d "$prefix/drive_c" ] || $DFU_EMULATOR cmd /c exit </dev/null >/dev/null 2>&1
[ -d "$prefix/drive_c" ] || { echo "no wine prefix at '$prefix'"; exit 1; }
dfu_link=$prefix/drive_c/DFU
# A link left by a run that was killed is replaced; a real folder is not.
[ -e "$dfu_link" ] && [ ! -L "$dfu_link" ] && { echo "$dfu_link is a folder of its own"; exit 1; }
ln -sfn "$folder" "$dfu_link"
examples=$scratch/examples
mkdir -p "$examples"
awk -v dir="$examples" '
  function flush() { if (n) close(dir "/" n ".shown") }
  /^  [A-Z]:\\[^>]*> / { if (!open) { flush(); n++; open = 1; pending = 0 } }
  open && /^  / {
    for (; pending > 0; pending--) print "" > (dir "/" n ".shown")
    line = substr($0, 3)
    if (match(line, /^[A-Z]:\\[^>]*> /)) print substr(line, RLENGTH + 1) > (dir "/" n ".cmd")
    print line > (dir "/" n ".shown")
    next
  }
  open && /^$/ { pending++; next }
  { open = 0; pending = 0 }
' "$readme"
count=$(find "$examples" -name '*.cmd' | wc -l)
((count >= 5)) || { echo "README.txt: only $count examples found"; failed=1; }
for cmdfile in "$examples"/*.cmd; do
  n=$(basename "$cmdfile" .cmd)
  work=$scratch/run$n
  { printf '@echo off\r\n'; sed 's/$/\r/' "$cmdfile"; } >"$folder/EXAMPLE.BAT"
  # The replies typed, and the output without their echo.
  sed -n 's/^Enter input file name: \(.*\)$/\1\r/p' "$examples/$n.shown" >"$scratch/typed"
  awk '/^Enter input file name: / { print "Enter input file name: "; skip = 1; next }
       skip && $0 == "" { skip = 0; next } { skip = 0; print }' "$examples/$n.shown" |
    grep -v '^[A-Z]:\\[^>]*> ' | sed 's/ *$//' >"$scratch/expected"
  $DFU_EMULATOR cmd /c 'C: & cd \DFU & EXAMPLE.BAT > EXAMPLE.OUT 2>&1' <"$scratch/typed" >"$scratch/run.log" 2>&1
  tr -d '\r' <"$folder/EXAMPLE.OUT" | sed 's/ *$//' >"$scratch/got"
  # The output's last empty lines are the block's end in README.txt.
  diff <(sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' "$scratch/expected") \
    <(sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' "$scratch/got") >"$scratch/diff" ||
    { echo "README.txt example $n:"; cat "$cmdfile"; cat "$scratch/diff" "$scratch/run.log"; failed=1; }
  rm -f "$folder/EXAMPLE.BAT" "$folder/EXAMPLE.OUT"
done
exit $failed
