#!/usr/bin/env bash
# Lints every manual page given; any warning or error fails.
set -u
if ! command -v mandoc >/dev/null; then
  echo "mandoc is not installed (Debian package mandoc)"
  exit 1
fi
(($#)) || { echo "no pages given"; exit 1; }
failed=0
for page in "$@"; do
  if [ ! -s "$page" ]; then
    echo "$page: missing or empty"
    failed=1
    continue
  fi
  # Style hints depend on which other pages this machine has; warnings do not.
  out=$(mandoc -Tlint -W warning "$page" 2>&1)
  status=$?
  if [ $status -ne 0 ] || [ -n "$out" ]; then
    echo "$page: mandoc status $status"
    echo "$out"
    failed=1
  fi
done
exit $failed
