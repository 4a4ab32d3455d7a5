#!/usr/bin/env bash
# Each page has a Linux reading and a Windows one (cmake/HostPage.cmake):
# rendered as a reader sees them, the Windows one shows no command that
# only a Linux shell runs, and the Linux one none that only cmd.exe runs
# outside its section on the Windows build (each has one on node's). Both lint clean, and the page
# as it stands renders as its Linux reading.
set -u
source=$1
command -v mandoc >/dev/null || { echo "mandoc is not installed"; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

linux_commands='cat -A|\bprintf |\| *(tail|head)\b|\bsed |\btr -d|^ *\$ |/dev/|/proc|ulimit|\bcmp |echo \$\?|'
linux_commands+="'[^' ]*\\\\\\\\|<&-|Ctrl-D|ON LINUX|SIGPIPE is ignored"
windows_commands='[A-Z]:\\|ERRORLEVEL|/\?|\bfind /v|\bfind "|\| *more\b|\btype [A-Z]|Ctrl-Z then Enter'

failed=0
for page in spral worve niblo; do
  for host in linux windows; do
    cmake -DFROM="$source/man/$page.1" -DTO="$scratch/$page.$host.1" -DHOST=$host \
      -P "$source/cmake/HostPage.cmake" || { echo "$page: no $host reading"; failed=1; continue; }
    out=$(mandoc -Tlint -W warning "$scratch/$page.$host.1" 2>&1)
    if [ $? -ne 0 ] || [ -n "$out" ]; then echo "$page, $host reading:"; echo "$out"; failed=1; fi
    mandoc -Tascii "$scratch/$page.$host.1" | sed 's/.\x08//g' >"$scratch/$page.$host.txt"
  done
  cmp -s <(mandoc -Tascii "$source/man/$page.1") <(mandoc -Tascii "$scratch/$page.linux.1") ||
    { echo "$page.1 does not render as its Linux reading"; failed=1; }

  # Each reading may have a section on another build, in that one's words:
  # the Linux one on Windows, both on node.
  own() { awk -v other="$1" '$0 ~ "^(" other ")$" { skip = 1; next } /^[A-Z][A-Z ]*$/ { skip = 0 } !skip' "$2"; }
  own 'UNDER NODE' "$scratch/$page.windows.txt" >"$scratch/$page.windows.own"
  if grep -nE "$linux_commands" "$scratch/$page.windows.own"; then
    echo "$page, Windows reading: the lines above speak Linux"; failed=1
  fi
  own 'ON WINDOWS|UNDER NODE' "$scratch/$page.linux.txt" >"$scratch/$page.linux.own"
  if grep -nE "$windows_commands" "$scratch/$page.linux.own"; then
    echo "$page, Linux reading: the lines above speak cmd.exe"; failed=1
  fi
  # The synopsis at cmd.exe asks for help with /?.
  awk '/^SYNOPSIS/ { on = 1; next } /^[A-Z]/ { on = 0 } on' "$scratch/$page.windows.txt" | grep -q '/?' ||
    { echo "$page, Windows reading: no /? in the synopsis"; failed=1; }
done
exit $failed
