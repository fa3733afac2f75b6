#!/usr/bin/env bash
# The main job: builds the library and the tastora tool, and draws a
# keyboard into keyboard.png.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTASTORA_TESTS=OFF -DTASTORA_BENCH=OFF >/dev/null
cmake --build build/release --target tastora
./build/release/bin/tastora render -o keyboard.png --size 1280x400
echo "Wrote keyboard.png"
