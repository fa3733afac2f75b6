#!/usr/bin/env bash
# tastora-designer --live as a person uses it, on a real X server: a
# keyboard armed on the palette and dropped on the form, dragged, its Width
# typed into the inspector, moved by an arrow key, sized by a grab handle
# and by Shift+Down, that last undone by Ctrl+Z, and the form saved through
# Save... and the file chooser. The screenshot of the window is compared
# with the headless drawing of the same state, pixel for pixel: the grab
# handles must stand where the keyboard went, and nothing may be left
# where they were.
#   designer_test.sh TASTORA_DESIGNER
set -euo pipefail
designer=$1
if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
  echo "no X display: skipped"
  exit 77
fi
work=$(mktemp -d)
cd "$work"
"$designer" --live >"$work/out.txt" 2>"$work/err.txt" &
app=$!
trap 'kill "$app" 2>/dev/null || true; rm -rf "$work"' EXIT

fail() {
  echo "FAILED: $*" >&2
  echo "--- designer output:" >&2
  cat "$work/out.txt" "$work/err.txt" >&2
  exit 1
}

window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Tastora Designer$' | head -1) || fail "no window"
sleep 0.5
# at X Y [ACTION...]: moves to a point of the window, then acts there.
at() {
  xdotool mousemove --window "$window" "$1" "$2"
  shift 2
  [ $# -eq 0 ] || xdotool "$@"
}

# Window points, from the window's form description: the palette's first
# class button; the designed form's client area starts at 313, 125 (the
# desk at 300, 90 inside its bevel, the form at 8, 8 on it, its frame and
# title bar); the inspector's rows start at 113, 17 pixels each.
at 54 70 click 1
sleep 0.2
at 413 185 click 1                 # drops at 100, 60: on the grid 96, 56
sleep 0.2
at 433 205 mousedown 1             # drags the keyboard by 48, 24
for step in 1 2 3 4; do
  at $((433 + step * 12)) $((205 + step * 6))
  sleep 0.05
done
xdotool mouseup 1
sleep 0.2
at 200 $((113 + 5 * 17 + 8)) click 1   # the value of Width
sleep 0.2
xdotool type --delay 30 "480"
xdotool key Return
sleep 0.3
# The keys of the designer: Right moves the keyboard to the next grid
# point (152); its top grab handle, dragged up by 24, sizes it from the top
# (Top 56); Shift+Down sizes it from the bottom, which Ctrl+Z takes back.
xdotool key Right
sleep 0.2
at 705 205 mousedown 1
for step in 1 2 3 4; do
  at 705 $((205 - step * 6))
  sleep 0.05
done
xdotool mouseup 1
sleep 0.2
xdotool key shift+Down
sleep 0.2
xdotool key ctrl+z
sleep 0.5
import -window "$window" "$work/shot.png"

at 200 16 click 1                  # Save...
sleep 0.5
xdotool type --delay 30 "saved.txt"
xdotool key Return
for _ in $(seq 50); do [ -s "$work/saved.txt" ] && break; sleep 0.1; done
[ -s "$work/saved.txt" ] || fail "Save... wrote no saved.txt"
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true

for line in "object Tastora1: TTastora" "Left = 152" "Top = 56" "Width = 480"; do
  grep -q "^ *$line\$" "$work/saved.txt" || fail "saved.txt has no '$line':
$(cat "$work/saved.txt")"
done

# The same state headless; its picture has the frame and title bar that
# the window manager draws around the live window.
cat >"$work/same.script" <<'SCRIPT'
new
drop TTastora 96 56
set Left 144
set Top 80
set Width 480
key Right
drag 392 80 392 56
key Shift+Down
undo
render state.png
SCRIPT
"$designer" --script "$work/same.script" >>"$work/out.txt" 2>>"$work/err.txt" || fail "the script failed"
read -r sw sh < <(identify -format '%w %h\n' "$work/state.png")
read -r w h < <(identify -format '%w %h\n' "$work/shot.png")
frame=$(((sw - w) / 2))
convert "$work/state.png" -crop "${w}x${h}+${frame}+$((sh - h - frame))" +repage "$work/client.png"
differing=$(compare -metric AE "$work/shot.png" "$work/client.png" null: 2>&1 || true)
if [ "$differing" != "0" ]; then
  [ -n "${TASTORA_KEEP_PICTURES:-}" ] && cp "$work/shot.png" "$work/client.png" "$TASTORA_KEEP_PICTURES/"
  fail "$differing pixels of the window differ from the headless drawing"
fi
echo "dropped, dragged, edited, moved and sized by keys and handles, undone and saved; the window matches the headless drawing"
