#!/usr/bin/env bash
# Installs what is missing, builds with the given preset (dev by default) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
bash scripts/install-deps.sh
jobs="$(nproc)"
cmake --preset "$preset" -DVF_WERROR="${VF_WERROR:-OFF}" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
