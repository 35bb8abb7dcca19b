#!/usr/bin/env bash
# The level bundle served from this machine: builds the game and its bundle (<build>/bundle),
# serves that folder on 127.0.0.1 and starts the game reading its remote settings from there, so
# the menu shows the download and the levels after 200 are the bundle's.
#   bash scripts/bundle-demo.sh [--no-server | --slow] [game options...]
# --no-server starts the game against the same address without serving it, as when the server is
# down: the stored bundle plays on. --slow serves the parts at about 300 KB/s, so the download's
# progress can be watched on the menu. The demo keeps its saved game in build/bundle-demo-data.
set -euo pipefail
cd "$(dirname "$0")/.."
serve=1
slow=0
case "${1:-}" in
  --no-server) serve=0; shift ;;
  --slow) slow=1; shift ;;
esac
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target vantorflick
if ! cmake --build --preset release -j "$(nproc)" --target level_bundle; then
  echo "the level bundle is not built (assets/bundle has no tables yet)" >&2
  exit 1
fi
bundle="$PWD/build/release/bundle"
# The parts' addresses in remote.json name the port they are served on.
port=$(python3 -c 'import json,sys,urllib.parse
s = json.load(open(sys.argv[1]))["settings"]
print(urllib.parse.urlsplit(s["assetBundleLevelsUrl0"]).port or 80)' "$bundle/remote.json")
address="http://127.0.0.1:$port/remote.json"
if [ "$serve" = 1 ]; then
  if [ "$slow" = 1 ]; then
    python3 - "$port" "$bundle" >/dev/null 2>&1 <<'PY' &
import functools, http.server, sys, time
class Slow(http.server.SimpleHTTPRequestHandler):
    def copyfile(self, source, outputfile):
        while chunk := source.read(16384):
            outputfile.write(chunk)
            outputfile.flush()
            time.sleep(0.05)
handler = functools.partial(Slow, directory=sys.argv[2])
http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[1])), handler).serve_forever()
PY
  else
    python3 -m http.server "$port" --bind 127.0.0.1 --directory "$bundle" >/dev/null 2>&1 &
  fi
  server=$!
  trap 'kill "$server" 2>/dev/null || true' EXIT
  for _ in $(seq 50); do
    python3 -c 'import sys,urllib.request; urllib.request.urlopen(sys.argv[1], timeout=1)' "$address" 2>/dev/null && break
    sleep 0.1
  done
  echo "serving $bundle on $address"
else
  echo "not serving: the game asks $address and finds no server"
fi
build/release/app/vantorflick --data-dir "$PWD/build/bundle-demo-data" --remote "$address" "$@"
