#!/usr/bin/env bash
# The main job: builds the library and the tastora tool. With a display
# ($DISPLAY or $WAYLAND_DISPLAY, reachable) it opens the live demo: the
# keyboard in a window, typing into a memo, whose text is printed when the
# window closes. Without one it stays headless and says why: it types a
# sentence on the on-screen keyboard into a memo (taps through the mouse
# input), prints it, and draws the keyboard into keyboard.png.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTASTORA_TESTS=OFF -DTASTORA_BENCH=OFF >/dev/null
cmake --build build/release --target tastora layouts
tastora=./build/release/bin/tastora

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  why="neither DISPLAY nor WAYLAND_DISPLAY is set"
elif ! why=$("$tastora" demo --check-display 2>&1); then
  why="the display cannot be opened: $why"
else
  echo "Opening the live demo: type with a click, a touch or the keyboard; close the window to end."
  "$tastora" demo --print-text >typed.txt
  echo "Typed: $(cat typed.txt)"
  exit 0
fi

echo "Staying headless: $why."
# "Hello, world!" typed key by key: Shift latches for one key, "= " is the
# space bar (the key whose value is a space).
typed=$("$tastora" type --state-png typed.png \
  '#ktShift' h e l l o , '= ' w o r l d '#ktShift' 1)
echo "Typed: $typed"
"$tastora" render -o keyboard.png --size 1280x400
echo "Wrote keyboard.png and typed.png"
