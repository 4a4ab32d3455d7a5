#!/usr/bin/env bash
# Runs every recipe for LF text that the user is shown (spral's notice on
# standard error, its help box, the README, spral's page as rendered) on the
# same text with LF, CR LF and mixed line ends: each must give what spral
# gives for the CR LF text, which is that text's tabs expanded, line for
# line. The recipes are read from where they are shown, never written here.
set -u
bin=$(cd "$1" && pwd) readme=$(realpath "$2") page=$(realpath "$3")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
. "$(dirname "$0")/program_dir.sh"
PATH=$(dfu_program_dir "$bin" "$scratch/starters"):$PATH
command -v mandoc >/dev/null || { echo "mandoc is not installed"; exit 1; }

cd "$scratch"
# One text three ways: an empty line, a tab at each column, a last line
# without its line end in the mixed one.
printf 'a\tb\n\n1234567\tx\nccc\td\n' >LF.TXT
printf 'a\tb\r\n\r\n1234567\tx\r\nccc\td\r\n' >CRLF.TXT
printf 'a\tb\r\n\n1234567\tx\r\nccc\td' >MIXED.TXT
spral CRLF.TXT >expected 2>expected.err
# The model: expand's columns, CR LF line ends.
expand -t 8 LF.TXT | sed 's/$/\r/' >model
cmp -s expected model || { echo "spral on CR LF text is not the model"; cat -A expected; exit 1; }

# Recipes are "sed '...' FILE | spral CON" or "... | sed '...' | spral CON",
# in a Markdown table with \| for |.
recipes() {
  grep -oE "sed '[^']*'( [^ |\\\\]+)? \\\\?\\| spral CON" | sed 's/\\|/|/' |
    sed -E "s/^(sed '[^']*') [^ |]+ \\|/\\1 \"\$f\" |/; s/^(sed '[^']*') \\|/\\1 < \"\$f\" |/"
}
: >all
spral LF.TXT 2>&1 >/dev/null | sed -n 's/.*for LF text use //p' | recipes | sed 's/^/notice: /' >>all
spral | sed -n 's/.*LF text: //p' | recipes | sed 's/^/help box: /' >>all
recipes <"$readme" | sed 's/^/README: /' >>all
mandoc -Tascii "$page" | sed 's/.\x08//g' | recipes | sed 's/^/page: /' >>all
sort -u all >found
for where in notice 'help box' README page; do
  grep -q "^$where: " found || { echo "no LF recipe found in the $where"; exit 1; }
done

failed=0
while IFS= read -r line; do
  recipe=${line#*: }
  for f in LF.TXT CRLF.TXT MIXED.TXT; do
    f=$f bash -c "$recipe" >got 2>got.err
    if ! cmp -s got expected || [ -s got.err ]; then
      echo "$line, on $f: gives"
      cat -A got got.err
      failed=1
    fi
  done
done <found
echo "$(wc -l <found) recipes run on LF, CR LF and mixed text:"
cat found
exit $failed
