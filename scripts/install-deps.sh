#!/usr/bin/env bash
# Installs what building, testing and drawing need, from Debian's packages.
# Only what is missing is installed; run as root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libcairo2-dev libpango1.0-dev libfontconfig-dev libsdl2-dev libcli11-dev
  libxkbcommon-dev libxkbregistry-dev xkb-data iso-codes nlohmann-json3-dev rapidjson-dev
  fonts-dejavu-core fonts-noto-core fonts-noto-color-emoji
  clang libclang-rt-dev
  doxygen
  xvfb xdotool x11-utils imagemagick
  libx11-dev libx11-xcb-dev libxtst-dev libxkbcommon-x11-dev libevdev-dev libwayland-dev libwayland-bin
  openbox xterm xvkbd sway wayland-protocols
  libatspi2.0-dev libdbus-1-dev at-spi2-core dbus-daemon dbus-bin python3-gi gir1.2-gtk-3.0 python3-pyqt5
  python3 unicode-data unicode-cldr-core
  libhunspell-dev libsqlite3-dev libxkbregistry-dev libpresage-data wamerican-small
  hunspell-en-us hunspell-de-de hunspell-fr hunspell-es hunspell-it hunspell-pt-pt
  hunspell-pl hunspell-nl hunspell-sv hunspell-ru
  libspeechd-dev
  man-db bsdextrautils
  lintian dpkg-dev bsdutils
  fp-compiler fp-units-rtl
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
