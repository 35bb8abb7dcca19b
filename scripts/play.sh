#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. With no display it plays the
# headless demo instead; any arguments are passed to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target vantorflick
exec build/release/app/vantorflick "$@"
