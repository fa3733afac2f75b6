#!/usr/bin/env bash
# tastora demo used without a precise pointer, on a real X server: "hello"
# typed with one switch (Space) and row-column scanning, and again with
# dwell clicking, the pointer only resting on the keys; then, with two
# switches, another layout chosen in the window's drop-down and typed on.
#   access_test.sh TASTORA LAYOUT_DIR
set -euo pipefail
tastora=$1
layouts=$2
if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
  echo "no X display: skipped"
  exit 77
fi
work=$(mktemp -d)
demo=
trap '[ -n "$demo" ] && kill "$demo" 2>/dev/null; rm -rf "$work"' EXIT

fail() {
  echo "FAILED: $*" >&2
  echo "--- demo output:" >&2
  cat "$work/out.txt" "$work/err.txt" >&2
  exit 1
}

start_demo() {
  "$tastora" demo --layouts "$layouts" --layout us-qwerty --size 1000x500 --list-keys --print-text --steady-caret \
    "$@" >"$work/out.txt" 2>"$work/err.txt" &
  demo=$!
  window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Tastora$' | head -1) || fail "no window"
  for _ in $(seq 100); do
    grep -q "^keys 1000 500\$" "$work/out.txt" && return 0
    sleep 0.05
  done
  fail "the keys were not placed"
}

# Closes the demo; text is then what its memo held.
stop_demo() {
  kill -TERM "$demo"
  wait "$demo" || fail "the demo failed"
  demo=
  text=$(sed -n '/^end$/,$p' "$work/out.txt" | tail -n +2 | grep -v '^key\|^keys\|^end\|^scan' || true)
}

# "ROW COLUMN" of a key as scanning finds it: rows by their top, top to
# bottom, each row's keys left to right.
scan_place() {
  awk -v want="$1" '
    /^keys / { n = 0 }
    /^key / { caption = NF >= 7 ? $7 : ""; x[n] = $3; y[n] = $4; c[n] = caption; ++n }
    END {
      for (i = 0; i < n; ++i) if (c[i] == want) { k = i; break }
      if (k == "") exit 1
      row = 0; col = 0
      for (i = 0; i < n; ++i) {
        if (y[i] < y[k] && !(y[i] in seen)) { seen[y[i]] = 1; ++row }
        if (y[i] == y[k] && x[i] < x[k]) ++col
      }
      print row, col
    }' "$work/out.txt"
}

# Waits for the highlight to stand at ROW COLUMN, counting only what the
# demo printed after line FROM.
wait_scan() {
  for _ in $(seq 600); do
    tail -n +"$3" "$work/out.txt" | grep -q "^scan $1 $2\$" && return 0
    sleep 0.02
  done
  fail "the highlight never reached $1 $2"
}

switch() {
  mark=$(($(wc -l <"$work/out.txt") + 1))
  xdotool key space
}

# One switch: Space starts the scanning, then picks the lit row and the lit
# key; after each key the highlight starts again at the first row.
start_demo --scan row-column --scan-interval 600
xdotool mousemove --window "$window" 500 50
switch
wait_scan 0 -1 "$mark"
for letter in h e l l o; do
  read -r row col <<<"$(scan_place "$letter")" || fail "no key '$letter'"
  wait_scan "$row" -1 "$mark"
  switch
  wait_scan "$row" "$col" "$mark"
  switch
  wait_scan 0 -1 "$mark"
done
stop_demo
[ "$text" = "hello" ] || fail "scanning typed '$text', not 'hello'"

# Dwell: the pointer rests on each key; between the two l it leaves the key
# for less than the dwell time.
start_demo --dwell 500
centre() {
  awk -v want="$1" '
    /^keys / { found = 0 }
    /^key / { caption = NF >= 7 ? $7 : ""; if (caption == want && !found) { found = 1; x = $3 + int($5 / 2); y = $4 + int($6 / 2) } }
    END { if (x == "") exit 1; print x, y }' "$work/out.txt"
}
rest() {
  local at
  at=$(centre "$1") || fail "no key '$1'"
  # shellcheck disable=SC2086
  xdotool mousemove --window "$window" $at
  sleep "$2"
}
rest h 1.2
rest e 1.2
rest l 1.2
rest k 0.1
rest l 1.2
rest o 1.2
xdotool mousemove --window "$window" 500 50
stop_demo
[ "$text" = "hello" ] || fail "dwell typed '$text', not 'hello'"
# Two switches (Space moves, Enter picks) and the window's other controls:
# out of the keyboard by its way out, into the layout drop-down to choose
# its second layout (in the first block of its many), and back into the
# keyboard to type "hi" on it.
start_demo --scan step
wait_line() {
  for _ in $(seq 300); do
    tail -n +"$2" "$work/out.txt" | grep -q "^$1\$" && return 0
    sleep 0.02
  done
  fail "never printed '$1'"
}
press() {
  mark=$(($(wc -l <"$work/out.txt") + 1))
  xdotool key "$1"
}
# The scanning starts again at the top: on the suggestion bar while it
# shows words (a switch then steps on to the first row), else at the first
# row.
past_bar() {
  for _ in $(seq 300); do
    if tail -n +"$mark" "$work/out.txt" | grep -q "^scan 0 -1\$"; then return 0; fi
    if tail -n +"$mark" "$work/out.txt" | grep -q "^scan-bar -1\$"; then
      press space
      wait_line "scan 0 -1" "$mark"
      return 0
    fi
    sleep 0.02
  done
  fail "the scanning never started again at the top"
}
rows=$(awk '/^keys /{ delete seen; n = 0 } /^key / { if (!($4 in seen)) { seen[$4] = 1; ++n } } END { print n }' "$work/out.txt")
xdotool mousemove --window "$window" 500 50
press Return
past_bar
for _ in $(seq "$rows"); do press space; done
wait_line "scan $rows -1" "$mark"
press Return
wait_line "scan-control Keyboard -1" "$mark"
press space
wait_line "scan-control LayoutComboBox -1" "$mark"
press Return
wait_line "scan-block TComboListBox 0" "$mark"
press Return
wait_line "scan-control TComboListBox 0" "$mark"
press space
wait_line "scan-control TComboListBox 1" "$mark"
press Return
wait_line "keys 1000 500" "$mark"
# No window manager runs here: the closed list gave the window back the
# focus by itself.
[ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] || fail "the window lost the focus to the closed list"
press space
wait_line "scan-control Memo -1" "$mark"
press space
wait_line "scan-control Keyboard -1" "$mark"
press Return
past_bar
for letter in h i; do
  read -r row col <<<"$(scan_place "$letter")" || fail "no key '$letter' on the second layout"
  for _ in $(seq "$row"); do press space; done
  wait_line "scan $row -1" "$mark"
  press Return
  for _ in $(seq "$col"); do press space; done
  wait_line "scan $row $col" "$mark"
  press Return
  past_bar
done
stop_demo
[ "$text" = "hi" ] || fail "two switches typed '$text' on the second layout, not 'hi'"
echo "typed 'hello' with one switch and with dwell, chose a layout and typed 'hi' with two switches"
