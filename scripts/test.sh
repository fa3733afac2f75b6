#!/usr/bin/env bash
# Builds everything with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer, fuzzes the layout and form readers for a bounded time,
# kills layout saves at random points (scripts/save-stress.sh), and runs
# the whole test suite, the live tests on a virtual X server (Xvfb);
# the test summary comes last.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTASTORA_SANITIZE=ON >/dev/null
cmake --build build/sanitize
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
bash scripts/fuzz.sh
bash scripts/save-stress.sh build/sanitize/bin/tastora 100
bash scripts/with-display.sh --virtual ctest --test-dir build/sanitize --output-on-failure -j"$(nproc)"
