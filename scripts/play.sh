#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. With no display it plays the
# headless demo instead and writes its screenshots; any arguments are passed to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target vantorflick
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  shots="$PWD/build/screenshots"
  build/release/app/vantorflick --headless --data-dir "$PWD/build/demo-data" \
    --autoplay 10 --screenshot "$shots" "$@"
  echo "no display: played the headless demo (10 levels); its screenshots are in $shots"
  exit 0
fi
bash scripts/install-desktop.sh build/release/app/vantorflick >/dev/null
exec build/release/app/vantorflick "$@"
