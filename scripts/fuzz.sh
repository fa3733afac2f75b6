#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang and libFuzzer, and runs each
# for a bounded time (FUZZ_SECONDS, 60 by default) on a copy of its seed
# corpus, so that nothing is written into the repository. A crash leaves
# its input in the temporary directory named in the output, and fails.
# fuzz/NAME_fuzz.options holds more libFuzzer flags for a target (inputs
# longer than the default 4,096 bytes, say), fuzz/NAME_fuzz.dict its
# dictionary.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-60}"
build=build/fuzz
cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build"

work="$(mktemp -d /tmp/tastora-fuzz-XXXXXX)"
status=0
for src in fuzz/*_fuzz.cpp; do
  name="$(basename "$src" .cpp)"
  seeds="fuzz/corpus/${name%_fuzz}"
  corpus="$work/$name/corpus"
  mkdir -p "$corpus" "$work/$name/artifacts"
  if [ -d "$seeds" ]; then cp -r "$seeds/." "$corpus/"; fi
  flags=()
  if [ -f "fuzz/$name.options" ]; then read -r -a flags < "fuzz/$name.options"; fi
  if [ -f "fuzz/$name.dict" ]; then flags+=("-dict=$PWD/fuzz/$name.dict"); fi
  echo "fuzzing $name for ${seconds}s"
  if ! (cd "$work/$name" && ASAN_OPTIONS=detect_leaks=1 "$OLDPWD/$build/$name" -max_total_time="$seconds" "${flags[@]}" \
        -artifact_prefix="$work/$name/artifacts/" -print_final_stats=1 "$corpus" >"$work/$name/log" 2>&1); then
    echo "FAILED: $name; log and crashing input in $work/$name"
    tail -n 40 "$work/$name/log"
    status=1
  else
    grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|Done)" "$work/$name/log" || true
  fi
done
if [ "$status" -eq 0 ]; then rm -rf "$work"; fi
exit "$status"
