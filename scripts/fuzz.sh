#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time (seconds, default 60),
# as many at once as there are cores. Fails on any crash or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
bash scripts/install-deps.sh
cmake --preset fuzz -DVF_WERROR="${VF_WERROR:-OFF}" >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

run_target() {
  local target="$1" name corpus seeds
  name="$(basename "$target")"
  corpus="build/fuzz/corpus/$name"
  seeds="fuzz/corpus/$name"
  mkdir -p "$corpus"
  if "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=65536 "$corpus" \
      $( [ -d "$seeds" ] && echo "$seeds" ) 2>"build/fuzz/$name.log"; then
    echo "$name: $(tail -n 1 "build/fuzz/$name.log")"
  else
    echo "$name: FAILED"; tail -n 40 "build/fuzz/$name.log"; return 1
  fi
}

pids=()
failed=0
for target in build/fuzz/fuzz/*; do
  [ -x "$target" ] && [ -f "$target" ] || continue
  echo "fuzzing $(basename "$target") for ${seconds}s"
  run_target "$target" & pids+=($!)
  if [ ${#pids[@]} -ge "$(nproc)" ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
exit $failed
