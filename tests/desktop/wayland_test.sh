#!/usr/bin/env bash
# The Wayland output against a real compositor: sway on its headless
# backend, with a US keymap, runs the desktop tests' Wayland cases
# (WaylandOutputTest.*), which type into a window of their own there.
#   wayland_test.sh DESKTOP_TESTS
# sway refuses to run as root, and the output refuses a compositor of
# another user, so as root the whole session runs as the user nobody.
# Exit code 77 (skipped) without sway.
set -euo pipefail
tests=$1

if ! command -v sway >/dev/null; then
  echo "skipped: sway is not installed (scripts/install-deps.sh installs it)"
  exit 77
fi
if [ "$(id -u)" = 0 ]; then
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
cleanup() {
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
