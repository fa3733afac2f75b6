#!/usr/bin/env bash
# The Wayland output against a real compositor: sway on its headless
# backend, with a US keymap, runs the desktop tests' Wayland cases
# (WaylandOutputTest.*), which type into a window of their own there; then
# tastora keyboard opens its window there and says it types through the
# compositor's virtual keyboard.
#   wayland_test.sh DESKTOP_TESTS TASTORA
# sway refuses to run as root, and the output refuses a compositor of
# another user, so as root the whole session runs as the user nobody.
# Exit code 77 (skipped) without sway.
set -euo pipefail
tests=$1
tastora=$2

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

work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work
unset DISPLAY WAYLAND_DISPLAY
export WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 XKB_DEFAULT_LAYOUT=us
cat >"$work/config" <<'CONFIG'
output HEADLESS-1 resolution 1024x768
xwayland disable
CONFIG
sway_pid=
keyboard_pid=
cleanup() {
  [ -n "$keyboard_pid" ] && kill "$keyboard_pid" 2>/dev/null || true
  [ -n "$sway_pid" ] && kill "$sway_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

sway -c "$work/config" >"$work/sway.log" 2>&1 &
sway_pid=$!
for _ in $(seq 600); do
  socket=$(find "$work" -maxdepth 1 -type s -name 'wayland-*' -printf '%f\n' | head -1)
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

# The keyboard's own window shows on the compositor.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
"$tastora" keyboard --output wayland --size 800x200 >"$work/keyboard.out" 2>&1 &
keyboard_pid=$!
SWAYSOCK=$(find "$work" -maxdepth 1 -type s -name 'sway-ipc.*' | head -1)
export SWAYSOCK
for _ in $(seq 600); do
  swaymsg -t get_tree 2>/dev/null | grep -q '"name": "Tastora keyboard"' && break
  kill -0 "$keyboard_pid" 2>/dev/null || break
  sleep 0.05
done
if ! swaymsg -t get_tree | grep -q '"name": "Tastora keyboard"'; then
  echo "FAIL: the keyboard's window does not show on the compositor"
  cat "$work/keyboard.out"
  exit 1
fi
# Ended, it has written what it said.
kill -TERM "$keyboard_pid"
wait "$keyboard_pid" || true
keyboard_pid=
grep -q '^typing through wayland: ' "$work/keyboard.out" || { echo "FAIL: $(cat "$work/keyboard.out")"; exit 1; }
echo "ok"
