#!/usr/bin/env bash
# Installs every Debian package the program and its tests need. Safe to run again: when all
# packages are already there it returns at once.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libqt6opengl6-dev libgl-dev libgl1-mesa-dri libglx-mesa0 mesa-utils fonts-dejavu-core
  fonts-bebas-neue # condensed display face: the helmet nametag uses it when its named font is missing
  lib3ds-dev libgif-dev zlib1g-dev
  povray povray-includes
  chromium # the roster tests open the gallery page in a real browser
  parallel # the roster tests run the listed commands through GNU parallel
  libgtest-dev
  clang libclang-rt-14-dev
  xvfb xauth x11-utils imagemagick
  openbox libxcb1-dev # window-manager tests and the start-up benchmark read the X server directly
  python3
)

missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
