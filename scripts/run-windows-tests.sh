#!/usr/bin/env bash
# Runs the cross-compiled Windows unit tests under Wine, in a private prefix.
set -euo pipefail
exe="$1"
export WINEPREFIX="${WINEPREFIX:-$(pwd)/build/wineprefix}"
export WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
exec /usr/lib/wine/wine64 "$exe"
