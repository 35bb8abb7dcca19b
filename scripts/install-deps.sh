#!/usr/bin/env bash
# Installs whatever the build, the tests and the game need and is not there yet.
# Idempotent: on a machine that has everything it only checks and returns.
set -euo pipefail

packages=(
  g++ clang cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libfreetype-dev libharfbuzz-dev
  libsqlite3-dev libcurl4-openssl-dev libpng-dev libarchive-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev libclang-rt-14-dev
  fonts-noto-color-emoji fonts-dejavu-core
  python3 xvfb xauth
  libnotify-bin xclip xdg-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
