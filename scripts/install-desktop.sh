#!/usr/bin/env bash
# Registers the built game with the desktop: a menu entry, and the handler of "vantorflick:" links,
# so an invitation link opened anywhere starts the game with it (--link). Only the user's own
# application folder is written. Usage: install-desktop.sh [path of the vantorflick executable]
set -euo pipefail
cd "$(dirname "$0")/.."
exe="$(realpath "${1:-build/release/app/vantorflick}")"
apps="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
mkdir -p "$apps"
# The path is quoted for the desktop entry's Exec key (backslash, quote, dollar and backtick escaped).
quoted=$(printf '%s' "$exe" | sed -e 's/[\\"`$]/\\\\&/g')
cat > "$apps/vantorflick.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=Vantor Flick
Comment=A film quiz
Exec="$quoted" --link %u
Terminal=false
Categories=Game;
MimeType=x-scheme-handler/vantorflick;
ENTRY
if command -v xdg-mime >/dev/null 2>&1; then
  xdg-mime default vantorflick.desktop x-scheme-handler/vantorflick || true
fi
if command -v update-desktop-database >/dev/null 2>&1; then
  update-desktop-database "$apps" >/dev/null 2>&1 || true
fi
echo "registered $apps/vantorflick.desktop for vantorflick: links"
