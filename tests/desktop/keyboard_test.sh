#!/usr/bin/env bash
# tastora keyboard as a user meets it, on the test display with a window
# manager (openbox): a small X client (key-target) has the focus; clicks on
# the keyboard's keys type "Hello, Wörld! ŋ", Ctrl+A and Enter into it, a
# tap on a suggested word completes "wo" to "world ", the focus never leaves
# it, nothing stays pressed; in a terminal (xterm) the keys reach the program
# that reads it and Ctrl+C interrupts it; --toggle hides and shows the
# keyboard, and a keyboard killed at once after a key leaves no key down.
#   keyboard_test.sh TASTORA KEY_TARGET LAYOUT_JSON
# Exit code 77 (skipped) without a display or a window manager.
set -euo pipefail
tastora=$1
target=$2
layout_json=$3

if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
  echo "skipped: no X display"
  exit 77
fi
if ! command -v openbox >/dev/null; then
  echo "skipped: openbox is not installed (scripts/install-deps.sh installs it)"
  exit 77
fi

source "$(dirname "$0")/session.sh"
export TASTORA_CODEPAGE=UTF-8
# What the suggestion bar learns stays in the test's folder.
export XDG_DATA_HOME=$work/data
# The keyboard's leaks at a kill are not the test's business.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

start_openbox

"$target" --seconds 120 >"$work/target.out" 2>&1 &
pids+=($!)
wait_for "grep -q ready '$work/target.out'"
target_window=$(xdotool search --sync --name '^key-target$' | head -1)
xdotool windowactivate --sync "$target_window" 2>/dev/null || xdotool windowfocus --sync "$target_window"
wait_for "[ \"\$(xdotool getwindowfocus)\" = $target_window ]"

"$tastora" compile --quiet "$layout_json" "$work/keys.kly"

start_keyboard() {
  "$tastora" keyboard --layout "$work/keys.kly" --language en --size 900x200 --list-keys >"$work/keyboard.out" 2>&1 &
  keyboard=$!
  pids+=($keyboard)
  wait_for "grep -q '^end' '$work/keyboard.out'"
  keyboard_window=$(xdotool search --sync --onlyvisible --name '^Tastora keyboard$' | head -1)
}

# Clicks the keys of those captions ("Space" is the space bar).
click() {
  for caption in "$@"; do
    local place
    place=$(key_place "$caption" "$work/keyboard.out") || fail "no key '$caption' on the keyboard"
    # shellcheck disable=SC2086
    xdotool mousemove --window "$keyboard_window" $place click 1
  done
}

start_keyboard
grep -q '^typing through x11: ' "$work/keyboard.out" || fail "the keyboard does not say which output it chose"
click Shift h e l l o , Space Shift w ö r l d Shift 1 Space ŋ Ctrl a Enter
expected="key H 'H'
key e 'e'
key l 'l'
key l 'l'
key o 'o'
key comma ','
key space ' '
key W 'W'
key odiaeresis 'ö'
key r 'r'
key l 'l'
key d 'd'
key exclam '!'
key space ' '
key eng 'ŋ'
key a 'a' ctrl
key Return"
wait_for "[ \$(grep -c '^key' '$work/target.out') -ge 17 ]"
typed=$(grep '^key' "$work/target.out")
[ "$typed" = "$expected" ] || fail "typed $(printf '%q' "$typed")"
grep -q 'focus out' "$work/target.out" && fail "the target lost the focus"
[ "$(xdotool getwindowfocus)" = "$target_window" ] || fail "the focus is not with the target"
[ "$("$target" --pressed)" = "pressed:" ] || fail "keys stay pressed: $("$target" --pressed)"

# The suggestion bar above the keys goes by what the keyboard typed: a tap on
# a word types its rest and a space, and a comma then goes right after the
# word.
click w o
wait_for "grep -q '^word [1-9] .* world$' '$work/keyboard.out'"
place=$(awk '$1 == "word" && $7 == "world" { p = $3 + int($5 / 2) " " $4 + int($6 / 2) } END { print p }' "$work/keyboard.out")
# shellcheck disable=SC2086
xdotool mousemove --window "$keyboard_window" $place click 1
want="text 'Hello, Wörld! ŋ\\nworld '"
wait_for "grep -qxF -- \"\$want\" '$work/target.out'"
click ,
want="text 'Hello, Wörld! ŋ\\nworld, '"
wait_for "grep -qxF -- \"\$want\" '$work/target.out'"
grep -q 'focus out' "$work/target.out" && fail "a tap on the bar took the focus"
[ "$("$target" --pressed)" = "pressed:" ] || fail "keys stay pressed after the bar typed: $("$target" --pressed)"

# A terminal: the keys reach the program that reads it (cat), and Ctrl+C
# interrupts that program.
xterm -title term -e sh -c "trap 'echo interrupted >\"$work/interrupted\"' INT; cat >\"$work/typed\"; sleep 60" &
pids+=($!)
term_window=$(xdotool search --sync --name '^term$' | head -1)
xdotool windowactivate --sync "$term_window" 2>/dev/null || xdotool windowfocus --sync "$term_window"
wait_for "[ \"\$(xdotool getwindowfocus)\" = $term_window ]"
click h e l l o Enter
wait_for "grep -qx hello '$work/typed'"
click Ctrl c
wait_for "[ -e '$work/interrupted' ]"
[ "$(xdotool getwindowfocus)" = "$term_window" ] || fail "the focus left the terminal"

# Hidden and shown again through the control socket; a second keyboard is
# refused.
[ "$("$tastora" keyboard --toggle)" = "keyboard hidden" ] || fail "--toggle did not hide"
wait_for "! xdotool search --onlyvisible --name '^Tastora keyboard$'"
[ "$("$tastora" keyboard --show)" = "keyboard shown" ] || fail "--show did not show"
wait_for "xdotool search --onlyvisible --name '^Tastora keyboard$'"
if "$tastora" keyboard --layout "$work/keys.kly" >"$work/second.out" 2>&1; then fail "a second keyboard started"; fi
grep -q "a keyboard runs already" "$work/second.out" || fail "the second keyboard says $(cat "$work/second.out")"

# Ended by a signal: it goes, and its socket with it.
kill -TERM "$keyboard"
wait_for "! kill -0 $keyboard"
[ ! -e "$XDG_RUNTIME_DIR/tastora-keyboard" ] || fail "the control socket stays after the keyboard ended"
[ "$("$tastora" keyboard --hide)" = "no keyboard runs" ] || fail "--hide without a keyboard"

# Killed right after a key: no key stays down.
start_keyboard
click ŋ
kill -KILL "$keyboard"
sleep 0.2
[ "$("$target" --pressed)" = "pressed:" ] || fail "keys stay pressed after a kill: $("$target" --pressed)"
echo "ok"
