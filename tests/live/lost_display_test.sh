#!/usr/bin/env bash
# The X server goes away under a running program: the demo still prints
# what was typed, the layout editor keeps its unsaved layout in a file
# beside the layout, and both say why they ended (instead of Xlib's "X
# connection to :N broken"). Each run has an Xvfb of its own to kill.
#   lost_display_test.sh TASTORA LAYOUT_DIR
set -euo pipefail
tastora=$(realpath "$1")
layouts=$2
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "no Xvfb or xdotool: skipped"; exit 77; }
work=$(mktemp -d)
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT

fail() {
  echo "FAILED: $*" >&2
  echo "--- output:" >&2
  cat "$work/out.txt" "$work/err.txt" >&2 || true
  exit 1
}

start_xvfb() {
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.05
  done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
}

# Kills the X server, waits for the program and checks that it ended with
# exit code 1 and the tool's own message.
lose_display_under() {
  local program=$1 command=$2
  kill -KILL "$xvfb"
  wait "$xvfb" 2>/dev/null || true
  xvfb=""
  local code=0
  timeout 20 tail --pid="$program" -f /dev/null || fail "$command still runs after its display went"
  wait "$program" || code=$?
  [ "$code" = 1 ] || fail "$command ended with exit code $code, not 1"
  grep -q "$command: the connection to the display $DISPLAY was lost" "$work/err.txt" ||
    fail "$command did not say that the display was lost"
  ! grep -q "X connection to" "$work/err.txt" || fail "Xlib's message was printed"
}

# The demo: "hi" typed on its keys, then the display goes.
start_xvfb
"$tastora" demo --layouts "$layouts" --size 1000x500 --list-keys --print-text --steady-caret \
  >"$work/out.txt" 2>"$work/err.txt" &
demo=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Tastora$' | head -1) || fail "no demo window"
for _ in $(seq 100); do grep -q "^end$" "$work/out.txt" && break; sleep 0.05; done
for key in h i; do
  at=$(awk -v want="$key" '/^key / && $7 == want { print $3 + int($5 / 2), $4 + int($6 / 2); exit }' "$work/out.txt")
  [ -n "$at" ] || fail "no key '$key'"
  # shellcheck disable=SC2086
  xdotool mousemove --window "$window" $at click 1
  sleep 0.1
done
sleep 0.3
lose_display_under "$demo" demo
text=$(sed -n '/^end$/,$p' "$work/out.txt" | tail -n +2)
[ "$text" = "hi" ] || fail "the demo printed '$text', not 'hi'"

# The layout editor: a new key (Alt+N) in a layout never saved, then the
# display goes; the layout is written beside the file that was named.
start_xvfb
cd "$work"
"$tastora" edit-layout "$work/mine.kly" >"$work/out.txt" 2>"$work/err.txt" &
editor=$!
timeout 10 xdotool search --sync --onlyvisible --name ' - Tastora Layout Editor$' >/dev/null || fail "no editor window"
sleep 0.3
xdotool key alt+n
sleep 0.5
lose_display_under "$editor" edit-layout
grep -q "the unsaved layout is written to $work/mine.recovered.kly" "$work/err.txt" ||
  fail "the editor did not name its recovery file"
[ -s "$work/mine.recovered.kly" ] || fail "no recovery file"
[ ! -e "$work/mine.kly" ] || fail "the layout's own file was written"
"$tastora" dump "$work/mine.recovered.kly" >"$work/dump.txt" 2>&1 || fail "the recovery file does not read: $(cat "$work/dump.txt")"
echo "the demo printed '$text'; the editor kept its layout in mine.recovered.kly"
