#!/usr/bin/env bash
# Ctrl-C during a slow completion, in a real interactive bash at a terminal
# (tmux): in a folder of 60,000 files, "niblo F", Tab, Ctrl-C while the
# completion works, then "Z" and Enter. The line bash runs must be the line
# the screen shows (or none), the shell's options must be as they were, and
# a completion that ends leaves no file behind.
set -u
script=$1
for tool in tmux pgrep; do
  command -v $tool >/dev/null || { echo "$tool is not installed"; exit 1; }
done
scratch=$(mktemp -d)
socket=$scratch/tmux
tm() { tmux -S "$socket" -f /dev/null "$@"; }
trap 'tm kill-server 2>/dev/null; rm -rf "$scratch"' EXIT

mkdir "$scratch/big" "$scratch/tmp"
(cd "$scratch/big" && seq -f 'F%05g.BIN' 0 59999 | xargs touch)
cat >"$scratch/rc" <<EOF
PS1='\$ '
unset XDG_RUNTIME_DIR
export TMPDIR=$scratch/tmp
. '$script'
niblo() { printf 'niblo'; printf ' %s' "\$@"; echo; } >>'$scratch/ran'
command_not_found_handle() { echo "\$*" >>'$scratch/ran'; return 127; }
state() { shopt -p; set +o; }
cd '$scratch/big'
state >'$scratch/before'
clear
EOF

tm new-session -d -x 150 -y 30 "bash --norc --noprofile -i"
tm send-keys ". '$scratch/rc'" Enter
shell=$(tm display-message -p '#{pane_pid}')
# Each wait gives up after about 60 seconds.
wait_for() {  # CONDITION...: until it holds
  local i
  for ((i = 0; i < 600; i++)); do "$@" && return 0; sleep 0.1; done
  echo "gave up waiting for: $*"
  return 1
}
screen_line() { tm capture-pane -p | grep -v '^$' | tail -n 1; }
working() { pgrep -P "$shell" >/dev/null; }
failed=0
wait_for test -s "$scratch/before" || exit 1

tm send-keys 'niblo F' Tab
# The completion's own job is at work: Ctrl-C now.
wait_for working || exit 1
sleep 0.5
tm send-keys C-c
# Typed at once, as a user does, while bash is still taking the Ctrl-C.
sleep 0.3
tm send-keys Z
wait_for eval '! working' || exit 1
wait_for eval '[[ $(screen_line) == *Z* ]]' || exit 1
sleep 1
shown=$(screen_line)
shown=${shown#\$ }
tm send-keys Enter
wait_for test -s "$scratch/ran" || exit 1
ran=$(cat "$scratch/ran")
if [[ $ran != "$shown" ]]; then
  printf 'FAIL: the screen showed "%s", bash ran "%s"\n' "$shown" "$ran"
  failed=1
fi

# A completion that ends: the one offer, and no file left.
: >"$scratch/ran"
tm send-keys C-u 'niblo F0000' Tab
wait_for eval '[[ $(screen_line) == *F0000?.BIN* || $(screen_line) == "\$ niblo F0000" ]]' || exit 1
wait_for eval '! working' || exit 1
tm send-keys C-u 'niblo F00007' Tab
wait_for eval '[[ $(screen_line) == "\$ niblo F00007.BIN" ]]' || { tm capture-pane -p; failed=1; }
tm send-keys Enter
wait_for test -s "$scratch/ran" || exit 1
[[ $(cat "$scratch/ran") == 'niblo F00007.BIN' ]] || { echo "FAIL: bash ran $(cat "$scratch/ran")"; failed=1; }
tm send-keys "state >'$scratch/after'" Enter
wait_for test -s "$scratch/after" || exit 1
if ! diff "$scratch/before" "$scratch/after"; then
  echo "FAIL: the shell's options changed"
  failed=1
fi
if [[ -n $(ls -A "$scratch/tmp") ]]; then
  echo "FAIL: a completion left files: $(ls -A "$scratch/tmp")"
  failed=1
fi
((failed)) || echo "Ctrl-C cancels a completion cleanly"
exit $failed
