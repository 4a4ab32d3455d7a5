# bash completion for spral, worve, worve-shortname and niblo.
#
# A '/' starts a switch for these programs, so the usual file completion
# builds names that fail (SUB/W.BIN names SUB) or open another file
# (/etc/passwd is the file tc). This offers only names the programs can
# open: for worve and niblo paths written with '\', quoted for the shell
# (a '/' or a leading '~/' typed by habit is turned into the same form); for
# spral and worve-shortname the short names of the current directory; and
# /T after spral's file name. After '<' or '>' the shell opens the file, so
# the usual completion applies there.
#
# The offers are worked out in a subshell that sets the shell options it
# needs itself: whatever the user set (failglob, nullglob, set -f, set -e,
# ...) does not change them, and nothing it sets, even when Ctrl-C cuts it
# short, is left in the user's shell. That subshell runs as a job of its
# own in the foreground, as a command typed at the prompt does, so Ctrl-C
# ends it alone and bash cancels the completion cleanly; a subshell that
# bash reads from while it runs ($(...), <(...)) would leave bash and
# readline taking the Ctrl-C halfway through, and the line run would not be
# the line shown (with job control on, as an interactive bash has it). Its
# offers come back through a file of the user's own.

# Characters a file name may hold, besides letters, digits and bytes
# 128 to 252 (the blank and " * + , / ; = ? are refused).
_dosfileutils_name_re=$'^[][A-Za-z0-9!#$%&\'()\\.:<>@\\\\^_`{|}~\x80-\xfc-]+$'

# _dosfileutils_dequote RAW: sets value to RAW as the shell reads it and
# state to the quote left open at its end ('', "'" or '"').
_dosfileutils_dequote() {
  local raw=$1 i c
  value= state=
  for ((i = 0; i < ${#raw}; i++)); do
    c=${raw:i:1}
    case $state in
      "'")
        if [[ $c == "'" ]]; then state=; else value+=$c; fi ;;
      '"')
        if [[ $c == '"' ]]; then
          state=
        elif [[ $c == '\' && ${raw:i+1:1} == [\\\$\`\"] ]]; then
          value+=${raw:i+1:1}; ((i++))
        else
          value+=$c
        fi ;;
      *)
        case $c in
          "'") state="'" ;;
          '"') state='"' ;;
          '\') value+=${raw:i+1:1}; ((i++)) ;;
          *) value+=$c ;;
        esac ;;
    esac
  done
}

# _dosfileutils_quote TEXT STATE FORCE: sets quoted to TEXT written for the
# shell inside the quote STATE, left open at the end; outside quotes it is
# put in single quotes when it needs them or FORCE is 1.
_dosfileutils_quote() {
  local text=$1 q="'\\''"
  case $2 in
    "'") quoted=${text//\'/$q} ;;
    '"')
      quoted=${text//\\/\\\\}
      quoted=${quoted//\$/\\\$}
      quoted=${quoted//\`/\\\`}
      # Interactive bash expands history at a '!' even inside double quotes,
      # where \! would keep its backslash: it is written outside them.
      quoted=${quoted//!/\"\\!\"} ;;
    *)
      if [[ $3 == 1 || $text == *[!A-Za-z0-9._%+,:@^-]* ]]; then
        quoted="'${text//\'/$q}'"
      else
        quoted=$text
      fi
      return ;;
  esac
  # Readline takes a reply's first quote for the one typed before it, and
  # closes the quote after a single reply unless the reply ends with one.
  [[ $quoted == "$2"* ]] && quoted=$2$quoted
  [[ $quoted == *"$2" ]] && quoted+=$2
  return 0
}

# _dosfileutils_escape TEXT: sets quoted to TEXT written for the shell with
# a backslash before each character that needs quoting (a '!' included,
# which interactive bash would take for a history expansion).
_dosfileutils_escape() {
  local text=$1 i c
  quoted=
  for ((i = 0; i < ${#text}; i++)); do
    c=${text:i:1}
    [[ $c == [A-Za-z0-9._%+,:@^-] || $c > $'\x7f' ]] || quoted+='\'
    quoted+=$c
  done
  return 0
}

# _dosfileutils_is_device NAME [ERR]: NAME is a device name (ERR counts for
# the path-name programs only).
_dosfileutils_is_device() {
  local upper=${1^^}
  case $upper in
    USER|CON|LINE|LPT1|PRN) return 0 ;;
    ERR) [[ $2 == ERR ]] ;;
    *) return 1 ;;
  esac
}

# _dosfileutils_glob PREFIX BASE [ANYCASE]: sets entries to the entries that
# start with PREFIX, taken literally (in any letter case with ANYCASE);
# hidden ones only when BASE starts with a dot. Run in the offers' subshell,
# which owns the glob options.
_dosfileutils_glob() {
  if [[ $2 == .* ]]; then shopt -s dotglob; else shopt -u dotglob; fi
  if [[ ${3-} == anycase ]]; then shopt -s nocaseglob; else shopt -u nocaseglob; fi
  entries=("$1"*)
}

# _dosfileutils_paths TYPED LIMIT: adds to names the paths that start with
# TYPED, written with '\', that worve or niblo can open (LIMIT characters at
# most); a directory ends in '\'.
_dosfileutils_paths() {
  local typed=$1 limit=$2 drive= dir base host entry name full
  if [[ $typed == [A-Za-z]:* ]]; then drive=${typed:0:2}; typed=${typed:2}; fi
  typed=${typed//\//\\}
  if [[ $typed == '~' || $typed == '~\'* ]] && [[ $HOME == /* ]]; then
    typed=${HOME//\//\\}${typed:1}
  fi
  if [[ $typed == *\\* ]]; then
    dir=${typed%\\*}\\ base=${typed##*\\}
  else
    dir= base=$typed
  fi
  host=${dir//\\//}
  local -a entries=() found=() plain=()
  local dotted=
  _dosfileutils_glob "${host:-./}$base" "$base"
  for entry in "${entries[@]}"; do
    name=${entry##*/}
    [[ $name == . || $name == .. ]] && continue
    [[ $name =~ $_dosfileutils_name_re && $name != *\\* ]] || continue
    full=$dir$name
    [[ -d $entry ]] && full+=\\
    found+=("$full")
    # A leading drive is dropped, a device name opens the device, and
    # --help or --version alone is taken as the option: such a name is
    # reached as .\NAME.
    if [[ -z $drive$dir ]] &&
        { [[ $name == [A-Za-z]:* || $name == --help || $name == --version ]] ||
          _dosfileutils_is_device "${name%:}" ERR; }; then
      dotted=.\\
    else
      plain+=("$full")
    fi
  done
  # Readline replaces what was typed with the start the offers share, so
  # when one needs .\ all get it; beside the options, which cannot take
  # it, those names are left out (.\ or ./ typed first reaches them).
  if [[ -n $dotted ]] && ((${#names[@]})); then
    found=("${plain[@]}") dotted=
  fi
  for full in "${found[@]}"; do
    full=$drive$dotted$full
    ((${#full} <= limit)) && names+=("$full")
  done
  return 0
}

# _dosfileutils_short_names TYPED: adds to names the files of the current
# directory (FIFOs too, which the programs read) whose names the 8.3 rules
# accept as they stand and that start
# with TYPED in any letter case (after an optional drive, which the
# programs ignore).
_dosfileutils_short_names() {
  local typed=$1 drive= entry stem ext
  if [[ $typed == [A-Za-z]:* ]]; then drive=${typed:0:2}; typed=${typed:2}; fi
  local -a entries=()
  # The programs find a short name whatever its letter case.
  _dosfileutils_glob "$typed" "$typed" anycase
  for entry in "${entries[@]}"; do
    [[ -f $entry || -p $entry ]] || continue
    [[ $entry =~ $_dosfileutils_name_re && $entry != *:* ]] || continue
    stem=${entry%%.*} ext=
    [[ $entry == *.* ]] && ext=${entry#*.}
    # Past the extension the rest of a name is ignored, so A.B.C would
    # read A.B; an empty extension after the dot reads another name too.
    ((${#stem} >= 1 && ${#stem} <= 8)) || continue
    if [[ $entry == *.* ]]; then
      ((${#ext} >= 1 && ${#ext} <= 3)) && [[ $ext != *.* ]] || continue
    fi
    _dosfileutils_is_device "$stem" && continue
    [[ $entry == --help ]] && continue
    names+=("$drive$entry")
  done
}

# _dosfileutils_offers PROGRAM WORD: prints what bash needs of the
# completion, one a line: first the completion option (nospace, default or
# nothing), then the replies. Run in a subshell.
_dosfileutils_offers() {
  # The user's options stay out of this subshell, and it changes only its own.
  set +o errexit +o nounset +o noglob +o xtrace +o errtrace +o functrace +o posix
  trap - ERR DEBUG RETURN
  shopt -s nullglob
  shopt -u failglob nocasematch extglob globstar
  unset GLOBIGNORE
  IFS=$' \t\n' LC_ALL=C
  local program=${1##*/} word=$2

  # The arguments up to the cursor; bash splits a word at ':', which is
  # part of a name here.
  local -a args=()
  local i w glue=0
  for ((i = 1; i <= COMP_CWORD; i++)); do
    w=${COMP_WORDS[i]}
    if ((${#args[@]})) && [[ $w == : || $glue == 1 ]]; then
      args[-1]+=$w
      [[ $w == : ]] && glue=1 || glue=0
    else
      args+=("$w")
      glue=0
    fi
  done
  ((${#args[@]})) || return 0
  local cur=${args[-1]} position=0
  [[ $cur =~ ^[0-9]*[\<\>\&|]+$ ]] && return 0
  for ((i = 0; i < ${#args[@]} - 1; i++)); do
    if [[ ${args[i]} =~ ^[\<\>\&]+\|?$ ]]; then
      # The shell opens the file after a redirection itself.
      if ((i == ${#args[@]} - 2)); then
        echo default
        return 0
      fi
      ((i++))
    else
      ((position++))
    fi
  done

  # Readline replaces only WORD, the end of the current argument; what
  # stands before it must stay as typed.
  local kept=
  [[ $cur == *"$word" ]] && kept=${cur:0:${#cur}-${#word}}
  local value state kept_value kept_state
  _dosfileutils_dequote "$kept"
  kept_value=$value kept_state=$state
  _dosfileutils_dequote "$cur"

  local -a names=()
  case $program:$position in
    spral:1)
      [[ -z $value || /T == "${value^^}"* ]] && printf '%s\n' nospace /T
      return 0 ;;
    *:0)
      # The options only where what was typed starts them (beside them no
      # name is offered that needs .\ first).
      [[ $value == -* ]] && for i in --help --version; do
        [[ $i == "$value"* ]] && names+=("$i")
      done ;;
    *) return 0 ;;
  esac
  case $program in
    spral|worve-shortname) _dosfileutils_short_names "$value" ;;
    worve) _dosfileutils_paths "$value" 64 ;;
    niblo) _dosfileutils_paths "$value" 30 ;;
    *) return 0 ;;
  esac

  local -a matching=()
  local name
  for name in "${names[@]}"; do
    [[ $name == "$kept_value"* ]] && matching+=("${name:${#kept_value}}")
  done
  # When one offer needs quotes all get them, so that readline still finds
  # the start they share. Offers that share no start are a list to choose
  # from: quoted alike, readline would insert their opening quote alone, so
  # each is written with a backslash before what needs one.
  # (A start they share is at least its first character.)
  local quoted force=0 shared=${matching[0]:0:1}
  for name in "${matching[@]}"; do
    [[ $name == *[!A-Za-z0-9._%+,:@^-]* ]] && force=1
    [[ $name == "$shared"* ]] || shared=
  done
  local -a replies=()
  local last=
  for name in "${matching[@]}"; do
    if [[ -z $kept_state && -z $shared ]]; then
      _dosfileutils_escape "$name"
    else
      _dosfileutils_quote "$name" "$kept_state" $force
    fi
    replies+=("$quoted")
    last=$kept_value$name
  done
  # A directory is completed further, so no blank after it.
  if [[ ${#replies[@]} -eq 1 && $last == *\\ ]]; then echo nospace; else echo; fi
  ((${#replies[@]})) && printf '%s\n' "${replies[@]}"
  return 0
}

# _dosfileutils_file: sets file to a file of the user's own for the offers:
# made here when no file of that name was there (noclobber's test, so no link
# is followed), or kept from a completion that Ctrl-C cut short.
_dosfileutils_file() {
  local dir=${XDG_RUNTIME_DIR:-${TMPDIR:-/tmp}} try
  [[ -d $dir && -w $dir ]] || dir=/tmp
  for try in 1 2 3 4 5 6 7 8; do
    file=$dir/dosfileutils-completion.$UID.$$
    ((try > 1)) && file+=.$RANDOM
    if [[ -f $file && -O $file && ! -L $file ]]; then return 0; fi
    # noclobber in a subshell: a Ctrl-C cannot leave it set in the user's.
    if (set -C && : >"$file") 2>/dev/null; then return 0; fi
  done
  file=
  return 0
}

# What bash calls: only COMPREPLY and the completion's option are set here.
_dosfileutils() {
  local -a lines=()
  local file
  _dosfileutils_file
  [[ -n $file ]] || return 0
  # A job in the foreground (see the top); its status is of no interest,
  # and Ctrl-C ends the completion here.
  (_dosfileutils_offers "$1" "$2") >|"$file" || true
  mapfile -t lines <"$file"
  command rm -f -- "$file"
  COMPREPLY=("${lines[@]:1}")
  case ${lines[0]-} in
    nospace | default) compopt -o "${lines[0]}" 2>/dev/null || true ;;
  esac
  return 0
}

complete -F _dosfileutils spral worve worve-shortname niblo
