#!/usr/bin/env bash
# The Wayland output against a real compositor: sway on its headless
# backend, with a US keymap, runs the desktop tests' Wayland cases
# (WaylandOutputTest.*), which type into a window of their own there; then
# tastora keyboard shows there as a panel of the layer shell and types into
# key-target's window through the compositor's virtual keyboard.
#   wayland_test.sh DESKTOP_TESTS TASTORA KEY_TARGET VIRTUAL_POINTER LAYOUT_JSON
# sway refuses to run as root, and the output refuses a compositor of
# another user, so as root the whole session runs as the user nobody.
# Exit code 77 (skipped) without sway.
set -euo pipefail
tests=$1
tastora=$2
target=$3
pointer=$4
layout_json=$5

if ! command -v sway >/dev/null; then
  echo "skipped: sway is not installed (scripts/install-deps.sh installs it)"
  exit 77
fi
if [ "$(id -u)" = 0 ]; then
  if ! setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$tests" --gtest_list_tests >/dev/null 2>&1; then
    echo "skipped: the user nobody cannot run $tests (a folder above the build is closed to other users)"
    exit 77
  fi
  exec setpriv --reuid=nobody --regid=nogroup --clear-groups --reset-env -- \
    env PATH="$PATH" ASAN_OPTIONS="${ASAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
    bash "$0" "$@"
fi

source "$(dirname "$0")/session.sh"
unset DISPLAY WAYLAND_DISPLAY
export WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 XKB_DEFAULT_LAYOUT=us
cat >"$work/config" <<'CONFIG'
output HEADLESS-1 resolution 1024x768
xwayland disable
CONFIG

sway -c "$work/config" >"$work/sway.log" 2>&1 &
sway_pid=$!
pids+=($sway_pid)
for _ in $(seq 600); do
  socket=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -type s -name 'wayland-*' -printf '%f\n' | head -1)
  [ -n "$socket" ] && break
  kill -0 "$sway_pid" 2>/dev/null || break
  sleep 0.05
done
if [ -z "${socket:-}" ]; then
  echo "FAIL: sway did not start"
  cat "$work/sway.log"
  exit 1
fi
export WAYLAND_DISPLAY=$socket
status=0
"$tests" --gtest_filter='WaylandOutputTest.*' >"$work/tests.out" 2>&1 || status=$?
cat "$work/tests.out"
# A case that skipped here did not run against the compositor.
if [ "$status" != 0 ] || grep -q '^\[  SKIPPED \]' "$work/tests.out" || ! grep -q '^\[  PASSED  \]' "$work/tests.out"; then
  echo "--- sway"; tail -40 "$work/sway.log"
  exit 1
fi

# The keyboard shows as a panel of the layer shell, docked at the bottom
# with its room kept free, beside a target window that has the focus; a
# click on its keys types into the target through the virtual keyboard, and
# the focus stays with the target.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
SWAYSOCK=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -type s -name 'sway-ipc.*' | head -1)
export SWAYSOCK
# Whether the workspace is that high: the output's 768 less the room a
# docked panel keeps free.
room() {
  swaymsg -t get_workspaces | python3 -c "import json, sys; sys.exit(json.load(sys.stdin)[0]['rect']['height'] != $1)"
}
export TASTORA_CODEPAGE=UTF-8
# The seat has no mouse of its own: the test's comes first, so that the
# keyboard finds one.
mkfifo "$work/clicks"
"$pointer" 1024x768 <"$work/clicks" >"$work/pointer.out" 2>&1 &
pids+=($!)
exec 3>"$work/clicks"
wait_for "grep -qx ready '$work/pointer.out'"
"$target" --wayland --seconds 120 >"$work/target.out" 2>&1 &
pids+=($!)
wait_for "grep -qx ready '$work/target.out'"
"$tastora" compile --quiet "$layout_json" "$work/keys.kly"
"$tastora" keyboard --output wayland --layout "$work/keys.kly" --size 800x200 --list-keys >"$work/keyboard.out" 2>&1 &
keyboard_pid=$!
pids+=($keyboard_pid)
# The panel spans the output: the keys are placed again at its width.
wait_for "grep -qx 'keys 1024 200' '$work/keyboard.out'"
# Without a keyboard of its own the seat has one only once the virtual
# keyboard is there: the target gets the focus then.
wait_for "grep -qx 'focus in' '$work/target.out'"
grep -q '^typing through wayland: ' "$work/keyboard.out" || fail "the keyboard does not say it types through wayland"
grep -q "^showing as a panel of the compositor's layer shell" "$work/keyboard.out" ||
  fail "the keyboard does not say it shows as a panel"
# A panel is no window of the tree; its room is taken off the workspace.
swaymsg -t get_tree | grep -q '"name": "Tastora keyboard"' && fail "the keyboard shows as a window"
wait_for "room 568"

# Clicks the keys of those captions with the test's pointer: the keys'
# places are the panel's own, which begins where the workspace ends.
top=$(swaymsg -t get_workspaces | python3 -c 'import json, sys; print(json.load(sys.stdin)[0]["rect"]["height"])')
click() {
  for caption in "$@"; do
    local place
    place=$(key_place "$caption" "$work/keyboard.out") || fail "no key '$caption' on the keyboard"
    place="${place% *} $((top + ${place#* }))"
    clicks=$(($(grep -c '^clicked' "$work/pointer.out" || true) + 1))
    echo "click $place" >&3
    wait_for "[ \$(grep -c '^clicked' '$work/pointer.out') -ge $clicks ]"
  done
}
click Shift h e l l o ö ŋ
expected="key H 'H'
key e 'e'
key l 'l'
key l 'l'
key o 'o'
key odiaeresis 'ö'
key eng 'ŋ'"
wait_for "[ \$(grep -c '^key' '$work/target.out') -ge 7 ]"
typed=$(grep '^key' "$work/target.out")
[ "$typed" = "$expected" ] || fail "typed $(printf '%q' "$typed")"
grep -q 'focus out' "$work/target.out" && fail "the target lost the focus"
swaymsg -t get_tree | python3 -c '
import json, sys
def focused(node):
    if node.get("focused"): return node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        found = focused(child)
        if found: return found
f = focused(json.load(sys.stdin))
sys.exit(f is None or f.get("name") != "key-target")' || fail "the focus is not with the target"

# Hidden, the panel gives its room back; shown, it takes it again.
[ "$("$tastora" keyboard --hide)" = "keyboard hidden" ] || fail "--hide did not hide"
wait_for "room 768"
[ "$("$tastora" keyboard --show)" = "keyboard shown" ] || fail "--show did not show"
wait_for "room 568"

# Ended, it has written what it said, and its room is given back.
kill -TERM "$keyboard_pid"
wait "$keyboard_pid" || true
keyboard_pid=
wait_for "room 768"
echo "ok"
