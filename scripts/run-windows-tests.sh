#!/usr/bin/env bash
# Runs the cross-compiled Windows unit tests under Wine, in a private prefix. A run that hangs
# is ended after ten minutes (a whole run takes well under one) and fails.
set -euo pipefail
exe="$1"
export WINEPREFIX="${WINEPREFIX:-$(pwd)/build/wineprefix}"
export WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
status=0
timeout 600 /usr/lib/wine/wine64 "$exe" || status=$?
if [ "$status" -eq 124 ]; then
  echo "run-windows-tests: $exe did not finish within 10 minutes" >&2
  /usr/lib/wine/wineserver -k || true
fi
exit "$status"
