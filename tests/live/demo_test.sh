#!/usr/bin/env bash
# tastora demo as a person uses it, on a real X server: clicks on keys at
# their drawn places, typing on the physical keyboard, a resize of the
# window, the memo's text when the window closes, and a screenshot of the
# window against the headless drawing of the same state (pixel for pixel:
# the same renderer and the same fonts draw both).
#   demo_test.sh TASTORA LAYOUT_DIR
set -euo pipefail
tastora=$1
layouts=$2
if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
  echo "no X display: skipped"
  exit 77
fi
work=$(mktemp -d)
"$tastora" demo --layouts "$layouts" --size 1000x500 --list-keys --print-text --steady-caret \
  --state-png "$work/state.png" >"$work/out.txt" 2>"$work/err.txt" &
demo=$!
trap 'kill "$demo" 2>/dev/null || true; rm -rf "$work"' EXIT

fail() {
  echo "FAILED: $*" >&2
  echo "--- demo output:" >&2
  cat "$work/out.txt" "$work/err.txt" >&2
  exit 1
}

window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Tastora$' | head -1) || fail "no window"

# The centre of a key in the window, from the last key list the demo
# printed: "key INDEX X Y W H CAPTION", the first key of that caption;
# the space bar's caption is blank.
centre() {
  awk -v want="$1" '
    /^keys / { found = 0 }
    /^key / {
      caption = NF >= 7 ? $7 : ""; for (i = 8; i <= NF; ++i) caption = caption " " $i
      if (caption == want && !found) { found = 1; x = $3 + int($5 / 2); y = $4 + int($6 / 2) }
    }
    END { if (x == "") exit 1; print x, y }' "$work/out.txt"
}

click() {
  local at
  at=$(centre "$1") || fail "no key '$1'"
  # shellcheck disable=SC2086
  xdotool mousemove --window "$window" $at click 1
  sleep 0.02
}

wait_for_keys() {
  for _ in $(seq 100); do
    grep -q "^keys $1 $2\$" "$work/out.txt" && return 0
    sleep 0.05
  done
  fail "the keys were not placed for $1x$2"
}

wait_for_keys 1000 500
# "Hello, world!" with the mouse: Shift latches for one key.
for key in Shift h e l l o , "" w o r l d Shift 1; do click "$key"; done
# The physical keyboard types into the memo, which kept the focus.
xdotool type --delay 30 " Typed"
xdotool key --delay 30 BackSpace
# The window grows; the keys follow and are clicked at their new places.
xdotool windowsize "$window" 1280 400
wait_for_keys 1280 400
click "."
sleep 0.5
import -window "$window" "$work/shot.png"
kill -TERM "$demo"
wait "$demo" || fail "the demo failed"
trap 'rm -rf "$work"' EXIT

text=$(sed -n '/^end$/,$p' "$work/out.txt" | tail -n +2 | grep -v '^key\|^keys\|^end' || true)
expected="Hello, world! Type."
[ "$text" = "$expected" ] || fail "the memo holds '$text', not '$expected'"

size=$(identify -format '%wx%h' "$work/shot.png")
[ "$size" = "1280x400" ] || fail "the screenshot is $size, not 1280x400"
differing=$(compare -metric AE "$work/shot.png" "$work/state.png" null: 2>&1 || true)
[ "$differing" = "0" ] || fail "$differing pixels of the window differ from the headless drawing"
echo "typed '$text'; the window matches the headless drawing"
