#!/usr/bin/env bash
# README.md and the zip's README.txt (docs/windows/README.txt) are written
# apart, each in its shell's words; what they both say must not drift: the
# programs' descriptions word for word, the exit statuses and what each
# names in quotes, and each hint README.txt gives, by the text and code the
# program prints, among README.md's hints.
set -u
source=$1
md=$source/README.md txt=$source/docs/windows/README.txt
# One line of words: markdown's marks, table bars and escapes dropped.
flat() { tr -d '`*' | sed 's/\\|/|/g' | tr '\n|' '  ' | tr -s ' '; }
failed=0
md_flat=$(flat <"$md")

for program in spral worve niblo; do
  text=$(awk -v p="$program" 'BEGIN { RS = "" } index($0, p " ") == 1 && / (copies|dumps) / { print; exit }' "$txt" |
    flat | sed 's/ worve-shortname does the same,.*//')
  [ -n "$text" ] || { echo "README.txt does not describe $program"; failed=1; continue; }
  grep -qF -- "${text% }" <<<"$md_flat" || { echo "README.txt describes $program otherwise: $text"; failed=1; }
done

# Exit statuses: each of README.txt's, with what it quotes, in README.md's table.
md_statuses=$(awk '/^## Exit statuses/ { on = 1 } on && /^\| [0-9]+ \|/' "$md" | flat)
txt_statuses=$(awk '/^Exit statuses$/ { on = 1; next } on && /^-+$/ && dashes++ { exit }
  on && /^  ([0-9]|   )/' "$txt" | grep -v '^  [A-Z]:')
for status in $(grep -oE '^  [0-9]+  ' <<<"$txt_statuses" | tr -d ' '); do
  grep -qE " $status \S" <<<"$md_statuses" || { echo "exit status $status is not in README.md"; failed=1; }
done
while IFS= read -r quoted; do
  grep -qF -- "$quoted" <<<"$md_statuses" || { echo "README.md's exit statuses do not name $quoted"; failed=1; }
done < <(flat <<<"$txt_statuses" | grep -oE '"[^"]+"')

# Hints: each of README.txt's is one of README.md's rows, by the message
# the program prints (up to the name) and its code. Windows alone has the
# device names' row.
md_rows=$(grep '^| `' "$md" | sed 's/\\|/ /g; s/`//g')
hints=0
while IFS= read -r seen; do
  hints=$((hints + 1))
  code=$(grep -oE '\((error code )?[0-9]{4}\)' <<<"$seen" | grep -oE '[0-9]{4}' | head -n 1)
  [ "$code" = 1001 ] && continue
  message=${seen%% in file *}
  message=${message%% (*}
  message=${message%%: for *}  # the advice, in each shell's words
  row=$(grep -F -- "$message" <<<"$md_rows")
  if [ -z "$row" ] || { [ -n "$code" ] && ! grep -qE "\((error code )?$code\)" <<<"$row"; }; then
    echo "README.md has no hint for: $seen"; failed=1
  fi
done < <(awk 'BEGIN { RS = "" } /^You see:/ { sub(/\nWhy:.*/, ""); sub(/^You see: +/, ""); gsub(/\n +/, " "); print }' "$txt")
((hints >= 5)) || { echo "README.txt: only $hints hints found"; failed=1; }
exit $failed
