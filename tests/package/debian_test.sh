#!/usr/bin/env bash
# The Debian packages as the README makes them: configured for /usr (so
# the libraries go to the multiarch folder), built without tests, packed
# by CPack; lintian finds no error in them; unpacked, they give an
# application what the install gives it (package_test.sh on the unpacked
# /usr).
#
#   debian_test.sh SRC BUILD [LAUNCHER]   builds in BUILD/debian-package
set -euo pipefail
src="$1" build="$2/debian-package" launcher="${3:-}"
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DTASTORA_TESTS=OFF -DTASTORA_BENCH=OFF ${launcher:+-DCMAKE_CXX_COMPILER_LAUNCHER="$launcher"} >/dev/null
cmake --build "$build" -j4 >/dev/null
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB >/dev/null 2>&1)
cd "$build"
debs=(libtastora0_*.deb libtastora-dev_*.deb tastora_*.deb)
ls "${debs[@]}"
libdir="$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' CMakeCache.txt)"
case "$libdir" in lib/*-linux-gnu*) ;; *) echo "the packages' library folder is $libdir, not the multiarch one"; exit 1 ;; esac

# lintian's errors fail the test; its warnings are shown.
lintian --fail-on error --suppress-tags initial-upload-closes-no-bugs "${debs[@]}" 2>&1 | grep -v '^running with root'

# What the packages ask of the system, and that the tool's package leaves
# the libraries to the library package.
for deb in "${debs[@]}"; do echo "$deb: Depends: $(dpkg-deb -f "$deb" Depends)"; done
dpkg-deb -f libtastora0_*.deb Depends | grep -q 'libcairo2'
dpkg-deb -f tastora_*.deb Depends | grep -q 'libtastora0 (= '
dpkg-deb -c libtastora0_*.deb >libtastora0.list
grep -q "usr/$libdir/libTastoraRun.so.0" libtastora0.list
dpkg-deb -c tastora_*.deb >tastora.list
if grep -q 'libTastoraRun' tastora.list; then echo "the tool's package holds a library"; exit 1; fi

root="$(mktemp -d /tmp/tastora-debian-XXXXXX)"
trap 'rm -rf "$root"' EXIT
for deb in "${debs[@]}"; do dpkg-deb -x "$deb" "$root"; done
bash "$src/tests/package/package_test.sh" "$src" --prefix "$root/usr" "$libdir"
