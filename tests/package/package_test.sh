#!/usr/bin/env bash
# Installs the build into a temporary prefix and builds the examples
# against the installed package, as an application outside the tree does:
# with find_package(Tastora) and with make and pkg-config. Runs them: the
# German layout types "Grüße", a PNG is written, a saved layout reads back.
set -euo pipefail
src="$1" build="$2" flags="${3:-}"   # flags: the compiler flags of the build (sanitizers)
work="$(mktemp -d /tmp/tastora-package-XXXXXX)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
# Under the sanitizers, fontconfig's and Pango's process-wide caches count as
# leaks in programs without the suite's suppressions; the suite checks the
# library's own leaks.
if [ -n "$flags" ]; then export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"; fi
cmake --install "$build" --prefix "$prefix" >/dev/null

for example in hello-keyboard custom-layout live-keyboard; do
  cmake -S "$src/examples/$example" -B "$work/$example" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_CXX_FLAGS="$flags" >/dev/null
  cmake --build "$work/$example" >/dev/null
done

out="$(cd "$work/hello-keyboard" && ./hello-keyboard)"
echo "$out"
grep -qx "Grüße" <<<"$out"
test -s "$work/hello-keyboard/hello-keyboard.png"
out="$(cd "$work/custom-layout" && ./custom-layout)"
echo "$out"
grep -qx "4 keys: 'a' 'b' 'c' 'Space'" <<<"$out"
grep -qx "3 keys: '1' '2' '3'" <<<"$out"   # compiled by Tastora::tastora at build time

# The live example in a window on the display (the test command's virtual
# one): a click on a key types into the memo; SIGTERM ends the program as
# closing its window does, and it prints the memo's text.
if [ -n "${DISPLAY:-}" ] && command -v xdotool >/dev/null; then
  (cd "$work/live-keyboard" && exec ./live-keyboard >typed.txt) &
  pid=$!
  window="$(timeout 30 xdotool search --sync --onlyvisible --name '^live-keyboard$' | head -n 1)"
  xdotool mousemove --window "$window" 450 250 click 1   # the k of us-qwerty in a 900 x 400 window
  sleep 1
  kill -TERM "$pid"
  wait "$pid"
  grep -qx "k" "$work/live-keyboard/typed.txt"
else
  echo "no display: the live example is built, not run"
fi

# make and pkg-config, from a copy outside the tree.
cp -r "$src/examples/hello-keyboard" "$work/make"
(cd "$work/make" && PKG_CONFIG_PATH="$prefix/lib/pkgconfig" CXXFLAGS="$flags" make -s >/dev/null)
out="$(cd "$work/make" && LD_LIBRARY_PATH="$prefix/lib" ./hello-keyboard)"
grep -qx "Grüße" <<<"$out"

# The README's first application and its CMakeLists.txt, as they stand.
readme_block() {  # the first ```LANG block of the section "A first application"
  awk -v fence='```'"$1" '/^## /{f = ($0 == "## A first application")} f && $0 == fence {c = 1; next}
    c && /^```$/ {exit} c' "$src/README.md"
}
mkdir -p "$work/readme"
readme_block cpp >"$work/readme/main.cpp"
readme_block cmake >"$work/readme/CMakeLists.txt"
test -s "$work/readme/main.cpp" && test -s "$work/readme/CMakeLists.txt"
cmake -S "$work/readme" -B "$work/readme/build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_FLAGS="$flags" >/dev/null
cmake --build "$work/readme/build" >/dev/null
out="$(cd "$work/readme/build" && ./myapp)"
grep -qx "Grüße" <<<"$out"
test -s "$work/readme/build/form.png"

# The installed tool finds its libraries and knows its version.
"$prefix/bin/tastora" --version
