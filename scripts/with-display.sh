#!/usr/bin/env bash
# Runs a command with an X display: the one that is there, or a virtual
# X server (Xvfb) started for the command and stopped after it. With
# --virtual always a virtual one, so that tests neither depend on a desktop
# (its window manager, its screen) nor put windows on it.
#   bash scripts/with-display.sh [--virtual] COMMAND [ARGS...]
set -euo pipefail
virtual=false
if [ "${1:-}" = "--virtual" ]; then
  virtual=true
  shift
fi
if ! $virtual && [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$@"
fi
number_file=$(mktemp)
# Xvfb picks a free display itself and writes its number.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -f "$number_file"' EXIT
for _ in $(seq 100); do
  [ -s "$number_file" ] && break
  sleep 0.05
done
if [ ! -s "$number_file" ]; then
  echo "with-display: Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=":$(tr -d '[:space:]' <"$number_file")"
unset WAYLAND_DISPLAY
"$@"
