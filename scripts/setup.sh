#!/usr/bin/env bash
# Installs every Debian package the game needs to build, test and run.
# Safe to run again: when everything is present it prints nothing and
# touches nothing.
set -euo pipefail

PACKAGES=(
  build-essential
  cmake
  ninja-build
  pkg-config
  libsdl2-dev
  libsdl2-mixer-dev
  libsdl2-ttf-dev
  libsdl2-image-dev
  fonts-dejavu-core
  libgles-dev
  libegl-dev
  libgl1-mesa-dri
  libbullet-dev
  libsqlite3-dev
  nlohmann-json3-dev
  libglm-dev
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  libpng-dev
  xvfb
  libx11-dev
  libxtst-dev
  xauth
  time
  clang-format
  clang-14
  libclang-rt-14-dev
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  if [[ "$status" != "install ok installed" ]]; then
    missing+=("$pkg")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "setup.sh: installing missing packages: ${missing[*]}"
if [[ $(id -u) -ne 0 ]]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO=sudo
  else
    echo "setup.sh: packages missing (${missing[*]}) and not running as root; rerun as root" >&2
    exit 1
  fi
else
  SUDO=
fi

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
