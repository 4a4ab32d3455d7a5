#!/usr/bin/env bash
# Sources the bash completion and calls it as bash does, with COMP_WORDS and
# COMP_CWORD split as bash splits a line and the word readline replaces,
# then checks what it offers. Each single offer is also put on a command
# line as readline puts it there, which interactive bash must take without
# a history expansion, and run: the program must open a file with it, not
# report a failure.
set -u
script=$1 bin=$(cd "$2" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
. "$(dirname "$0")/program_dir.sh"
bin=$(dfu_program_dir "$bin" "$scratch/starters")

# The fixture: names the programs open, names they refuse, and names that
# need quoting.
cd "$scratch" || exit 1
mkdir -p SUB/DIR 'SUB/D&E' home
printf 'AB' >SUB/W.BIN
printf 'AB' >SUB/WX.BIN
printf 'AB' >SUB/DIR/Z.BIN
printf 'AB' >'SUB/D&E/F.BIN'
printf 'a\tb\r\n' >tabs.txt
mkfifo PIPE.TXT
for name in "it's.BIN" 'x$y(1).BIN' NOEXT LONGNAME.TXT con cat.BIN .hidden home/DATA.BIN --help \
    'a b.BIN' A.B.C TOOLONGNAME.TXT NAME.TEXT LONGLONGLONGLONGLONGLONGLONGLONG.BIN \
    'A!B.TXT' '!x.BIN' 'q!' "a'b'c" "z'"; do
  printf 'a\tb\r\n' >"$name"
done
export HOME=$scratch/home

. "$script" || { echo "sourcing $script failed"; exit 1; }
for program in spral worve worve-shortname niblo; do
  complete -p "$program" >/dev/null 2>&1 || { echo "no completion registered for $program"; exit 1; }
done

# Outside a completion compopt fails; this records what it was asked.
options=
compopt() { options+="$* "; }

failed=0 run_lines=1
# check WORD EXPECTED NOSPACE PROGRAM ARGS...: completes the last of ARGS
# (readline replacing WORD, its end), expects the replies EXPECTED, one a
# line in any order, and the option nospace when NOSPACE is 1.
check() {
  local word=$1 expected=$2 nospace=$3 program=$4
  shift 4
  COMP_WORDS=("$program" "$@")
  COMP_CWORD=$#
  COMPREPLY=()
  options=
  _dosfileutils "$program" "$word" "${COMP_WORDS[COMP_CWORD - 1]}"
  # Compared as sets, without a process for each of the many checks.
  local -a want=()
  local -A offered=()
  local name same=1
  [[ -n $expected ]] && mapfile -t want <<<"$expected"
  for name in "${COMPREPLY[@]}"; do offered[x$name]=1; done
  ((${#want[@]} == ${#COMPREPLY[@]} && ${#want[@]} == ${#offered[@]})) || same=0
  for name in "${want[@]}"; do [[ -n ${offered[x$name]-} ]] || same=0; done
  if ((!same)); then
    printf 'FAIL: %s %s\n  expected: %s\n  got:      %s\n' "$program" "$*" \
      "${want[*]}" "${COMPREPLY[*]}"
    failed=1
    return
  fi
  if [[ $nospace == 1 && $options != *'-o nospace'* ]] || [[ $nospace == 0 && $options == *nospace* ]]; then
    echo "FAIL: $program $*: options '$options', nospace expected: $nospace"
    failed=1
    return
  fi
  # A single file offered is completed: run the line as the shell reads it
  # (once: not again under each shell option).
  if ((${#COMPREPLY[@]} == 1)) && [[ $nospace == 0 ]]; then
    # bash splits a word at ':' in COMP_WORDS; on the line it is one word.
    local line="${COMP_WORDS[*]}" reply=${COMPREPLY[0]} open=
    line=${line// : /:}
    line=${line:0:${#line}-${#word}}
    # Readline: WORD starts after a quote left open; a reply that starts
    # with that quote takes its place, and the quote is closed after the
    # reply unless the line then ends with it.
    case $line in *[\'\"]) open=${line: -1} ;; esac
    [[ -n $open && $reply == "$open"* ]] && line=${line%?}
    line+=$reply
    [[ -n $open && $line != *"$open" ]] && line+=$open
    local expanded
    if ! expanded=$(set -o history -H; history -p "$line" 2>&1) || [[ $expanded != "$line" ]]; then
      printf 'FAIL: interactive bash expands history in %s: %s\n' "$line" "$expanded"
      failed=1
    fi
    [[ $run_lines == 0 ]] && return
    local output status=0
    output=$(PATH="$bin:$PATH" eval "$line" </dev/null 2>&1) || status=$?
    # 126 and 127: the shell could not start the program at all.
    if [[ $output == *'? Error'* ]] || ((status == 126 || status == 127)); then
      printf 'FAIL: the completed line %s fails:\n%s\n' "$line" "$output"
      failed=1
    fi
  fi
}

nl=$'\n'
# Paths for worve and niblo: written with '\' and quoted, whatever separator
# was typed; directories end in '\' with no blank after them.
check SU "'SUB\\'" 1 niblo SU
check 'SUB/W' "'SUB\\W.BIN'$nl'SUB\\WX.BIN'" 0 niblo 'SUB/W'
check 'SUB/W' "'SUB\\W.BIN'$nl'SUB\\WX.BIN'" 0 worve 'SUB/W'
check 'SUB\W' "SUB\\W.BIN${nl}SUB\\WX.BIN" 0 niblo "'SUB\\W"
check 'SUB\WX' 'SUB\WX.BIN' 0 niblo "'SUB\\WX"
check 'SUB\\D' "'SUB\\D&E\\'$nl'SUB\\DIR\\'" 0 niblo 'SUB\\D'
check 'SUB\D' "SUB\\\\D&E\\\\${nl}SUB\\\\DIR\\\\" 0 niblo '"SUB\D'
check "'SUB\\D&E\\'" "'SUB\\D&E\\F.BIN'" 0 niblo "'SUB\\D&E\\'"
check 'SUB\D&E\' 'SUB\D&E\F.BIN' 0 worve "'SUB\\D&E\\"
check '"SUB\\D&E\\"F' "'SUB\\D&E\\F.BIN'" 0 niblo '"SUB\\D&E\\"F'
check it "'it'\\''s.BIN'" 0 niblo it
check x "'x\$y(1).BIN'" 0 niblo x
check "$scratch/SUB/W." "'${scratch//\//\\}\\SUB\\W.BIN'" 0 worve "$scratch/SUB/W."
check '~/' "'${HOME//\//\\}\\DATA.BIN'" 0 worve '~/'
check SU "'SUB\\'" 1 niblo C : SU
# Names read back as they are inside ' or ", with a quote opened in the
# middle of the word, and with a '!', which interactive bash expands even
# inside ".
check 'A!' 'A"\!"B.TXT' 0 niblo '"A!'
check B B.TXT 0 niblo '"A"\!"B'
check 'A!' 'A!B.TXT' 0 niblo "'A!"
check 'A\!' "'A!B.TXT'" 0 niblo 'A\!'
check '!' '""\!"x.BIN' 0 niblo '"!'
check q 'q"\!""' 0 niblo '"q'
check '' "''\\''b'\\''c" 0 niblo "a'"
check '' "'b'c" 0 niblo 'a"'
check z "z'\\'''" 0 niblo "'z"
check x 'x\$y(1).BIN' 0 niblo '"x'
check 'A!' 'A"\!"B.TXT' 0 spral '"A!'
# A blank is refused in a name; a file named as a device or as an option is
# reached as .\con or .\--help (and not at all by spral); hidden files only
# for a leading dot; niblo's names hold 30 characters.
check 'a\ ' '' 0 niblo 'a\ '
check co "'.\\con'" 0 niblo co
check c "'.\\cat.BIN'$nl'.\\con'" 0 niblo c
check .h .hidden 0 niblo .h
check L LONGNAME.TXT 0 niblo L
check L "LONGNAME.TXT${nl}LONGLONGLONGLONGLONGLONGLONGLONG.BIN" 0 worve L
# The options only as completions of what was typed, and then no name
# that needs .\ first.
check -- "--help$nl--version" 0 niblo --
check --v --version 0 niblo --v
check --h --help 0 worve --h
check ./-- "'.\\--help'" 0 niblo ./--
check -- "--help$nl--version" 0 spral --
# Only the first argument names a file; after a redirection the shell opens
# it, so bash's own completion applies.
check '' '' 0 niblo SUB\\W.BIN ''
check S '' 0 niblo CON '<' S
[[ $options == *'-o default'* ]] || { echo "FAIL: no default completion after <"; failed=1; }

# Short names of the current directory for spral and worve-shortname: the
# 8.3 rules as they stand (no A.B.C, which reads A.B), no directory and no
# device name, found in any letter case as the programs find them; paths
# keep their case. A FIFO is offered too: the programs read it. On an empty
# word the offers share no start: quoted alike, readline would insert the
# quote alone, so a backslash quotes what needs it.
short="it\\'s.BIN${nl}x\\\$y\\(1\\).BIN${nl}NOEXT${nl}LONGNAME.TXT${nl}tabs.txt${nl}cat.BIN${nl}PIPE.TXT"
short+="${nl}A\\!B.TXT${nl}\\!x.BIN${nl}q\\!${nl}a\\'b\\'c${nl}z\\'"
check '' "$short" 0 spral ''
check '' "$short" 0 worve-shortname ''
# Each of them reads back as its name, and they share no start.
COMP_WORDS=(spral '') COMP_CWORD=1
_dosfileutils spral '' spral
shared=${COMPREPLY[0]}
for reply in "${COMPREPLY[@]}"; do
  while [[ -n $shared && $reply != "$shared"* ]]; do shared=${shared%?}; done
  eval "name=$reply"
  [[ -e $name ]] || { echo "FAIL: $reply does not read back as a name here"; failed=1; }
done
[[ -z $shared ]] || { echo "FAIL: the offers on an empty word share '$shared'"; failed=1; }
# (Its line not run: the program would wait for a writer.)
run_lines=0
check P PIPE.TXT 0 worve-shortname P
run_lines=1
check t tabs.txt 0 spral t
check TA tabs.txt 0 spral TA
check l LONGNAME.TXT 0 worve-shortname l
check l '' 0 niblo l
check N NOEXT 0 worve-shortname N
check A. '' 0 spral A.
check t tabs.txt 0 spral C : t
# /T after spral's name, to be followed by the width.
check '' /T 1 spral tabs.txt ''
check / /T 1 spral tabs.txt /
check /T4 '' 0 spral tabs.txt /T4
check '' '' 0 worve-shortname tabs.txt ''

# Whatever options the user's shell has, the offers stay the same, nothing
# is written to standard error (failglob's "no match") and the shell's
# options and variables are left as they were.
shell_state() {
  shopt -p
  set +o
  (set -o posix; set) | grep -aEv '^(BASH_[A-Z]*|BASHPID|COMPREPLY|COMP_[A-Z]*|EPOCH[A-Z]*|FUNCNAME|LINENO|PIPESTATUS|RANDOM|SECONDS|SRANDOM|_|options)='
}
for setting in 'shopt -s failglob' 'shopt -s nullglob' 'shopt -s nocaseglob' \
    'shopt -s dotglob' 'shopt -s extglob' 'shopt -s nocasematch' 'set -f' 'set -u' 'set -e' 'set -C' \
    GLOBIGNORE=tabs.txt 'shopt -s failglob nullglob nocaseglob dotglob extglob; set -feu'; do
  result=$(
    exec 2>&1
    run_lines=0
    eval "$setting"
    shell_state >|"$scratch/before"
    check ZZ '' 0 niblo ZZ
    check '\t' tabs.txt 0 spral '\t'
    check SU "'SUB\\'" 1 niblo SU
    check 'A!' 'A"\!"B.TXT' 0 niblo '"A!'
    check '' "''\\''b'\\''c" 0 spral "a'"
    check --v --version 0 niblo --v
    shell_state | diff "$scratch/before" -
    echo completed
  )
  [ "$result" = completed ] || { printf 'FAIL: after %s:\n%s\n' "$setting" "${result:-the shell ended}"; failed=1; }
done

((failed)) || echo "completion offers what the programs open"
exit $failed
