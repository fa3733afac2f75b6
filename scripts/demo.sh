#!/usr/bin/env bash
# The main job: builds the library and the tastora tool, types a sentence
# on the on-screen keyboard into a memo (taps through the mouse input) and
# prints it, and draws the keyboard into keyboard.png.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTASTORA_TESTS=OFF -DTASTORA_BENCH=OFF >/dev/null
cmake --build build/release --target tastora
tastora=./build/release/bin/tastora
# "Hello, world!" typed key by key: Shift latches for one key, "= " is the
# space bar (the key whose value is a space).
typed=$("$tastora" type --state-png typed.png \
  '#ktShift' h e l l o , '= ' w o r l d '#ktShift' 1)
echo "Typed: $typed"
"$tastora" render -o keyboard.png --size 1280x400
echo "Wrote keyboard.png and typed.png"
