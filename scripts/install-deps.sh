#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need,
# only those that are missing. Uses sudo when not run as root.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-translations-l10n qt6-l10n-tools qt6-tools-dev libx11-dev libfontconfig-dev
  qt6-charts-dev qt6-svg-dev libqt6opengl6-dev
  libgtest-dev libbenchmark-dev libexiv2-dev libimage-exiftool-perl
  fonts-liberation librsvg2-bin
  xvfb xauth openbox xdotool imagemagick poppler-utils
  lintian desktop-file-utils appstream
  dbus-daemon at-spi2-core gir1.2-atspi-2.0 python3-gi
  emscripten node-acorn chromium chromium-driver python3-selenium
  firefox-esr webkit2gtk-driver esbuild eslint
  libgphoto2-dev gphoto2
)
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
