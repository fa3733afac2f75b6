#!/usr/bin/env bash
# Builds the examples against an installed package, as an application
# outside the tree does: with find_package(Tastora) and with make and
# pkg-config. Runs them: the German layout types "Grüße", a PNG is
# written, a saved layout reads back, the live one types into its memo.
#
#   package_test.sh SRC BUILD [FLAGS]          installs BUILD into a temporary prefix
#   package_test.sh SRC --prefix PREFIX LIBDIR [FLAGS]
#                                              an install that is there already
#                                              (an unpacked Debian package: /usr with
#                                              the multiarch library folder)
set -euo pipefail
src="$1"
work="$(mktemp -d /tmp/tastora-package-XXXXXX)"
trap 'rm -rf "$work"' EXIT
if [ "$2" = --prefix ]; then
  prefix="$3" libdir="$4" flags="${5:-}"
else
  build="$2" flags="${3:-}"   # flags: the compiler flags of the build (sanitizers)
  prefix="$work/prefix"
  cmake --install "$build" --prefix "$prefix" >/dev/null
  libdir="$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")"
fi
echo "installed in $prefix, libraries in $libdir"
# Under the sanitizers, fontconfig's and Pango's process-wide caches count as
# leaks in programs without the suite's suppressions; the suite checks the
# library's own leaks.
if [ -n "$flags" ]; then export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"; fi
# An install into the system's library folder has no search path of its
# own (as Debian wants it): the loader is told where it is, as ldconfig
# would have told it.
export LD_LIBRARY_PATH="$prefix/$libdir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
export PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig"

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
# Run from another folder, as from its sources after cmake -B build: the
# compiled layout is still found.
out="$(cd "$work" && "$work/custom-layout/custom-layout")"
grep -qx "3 keys: '1' '2' '3'" <<<"$out"

# make and pkg-config, from copies outside the tree; the .pc files force no
# standard, so an application may build with a later one.
cp -r "$src/examples/hello-keyboard" "$work/make"
(cd "$work/make" && CXXFLAGS="$flags" make -s >/dev/null)
out="$(cd "$work/make" && ./hello-keyboard)"
grep -qx "Grüße" <<<"$out"
if pkg-config --cflags tastora | grep -q -- -std=; then echo "tastora.pc forces a standard"; exit 1; fi
(cd "$work/make" && c++ -std=c++23 $flags main.cpp -o hello-23 $(pkg-config --cflags --libs tastora) && ./hello-23 >/dev/null)
cp -r "$src/examples/live-keyboard" "$work/make-live"
(cd "$work/make-live" && CXXFLAGS="$flags" make -s >/dev/null)

# The live example in a window on the display (the test command's virtual
# one): a click on a key types into the memo; SIGTERM ends the program as
# closing its window does, and it prints the memo's text. Both builds.
run_live() {  # FOLDER
  (cd "$1" && exec ./live-keyboard >typed.txt) &
  local pid=$! window
  window="$(timeout 30 xdotool search --sync --onlyvisible --name '^live-keyboard$' | head -n 1)"
  xdotool mousemove --window "$window" 503 239 click 1   # the k of us-qwerty in a 900 x 400 window
  sleep 1
  kill -TERM "$pid"
  wait "$pid"
  grep -qx "k" "$1/typed.txt"
}
if [ -n "${DISPLAY:-}" ] && command -v xdotool >/dev/null; then
  run_live "$work/live-keyboard"
  run_live "$work/make-live"
else
  echo "no display: the live example is built, not run"
fi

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

# The installed tool finds its libraries, its version and the shipped
# layouts by name; the designer loads its package from its own folder.
"$prefix/bin/tastora" --version
out="$(cd "$work" && "$prefix/bin/tastora" type --layout de-qwertz '#ktShift' g r ü ß e)"
grep -qx "Grüße" <<<"$out"
printf 'new\ndrop TTastora 0 0\n' >"$work/drop.script"
out="$(cd "$work" && "$prefix/bin/tastora-designer" --script drop.script)"
echo "$out"
grep -qx "loaded TastoraIde from $prefix/$libdir/tastora/libTastoraIde.so: .*" <<<"$out"
