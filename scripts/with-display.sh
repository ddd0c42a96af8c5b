#!/usr/bin/env bash
# Runs a command with an X display: the current one, or a private Xvfb started for it.
# Xvfb picks a free display itself (-displayfd), so two runs started together never share one.
set -euo pipefail
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$@"
fi
ready=$(mktemp)
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$ready" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$ready"' EXIT
# The display number is written, newline-terminated, once the server accepts clients.
for _ in $(seq 1 200); do
  [ "$(wc -l <"$ready")" -ge 1 ] && break
  if ! kill -0 "$xvfb" 2>/dev/null; then
    echo "with-display: Xvfb exited before it was ready" >&2
    exit 1
  fi
  sleep 0.1
done
number=$(head -n 1 "$ready")
if [ -z "$number" ]; then
  echo "with-display: Xvfb did not report a display within 20 s" >&2
  exit 1
fi
export DISPLAY=":${number}"
"$@"
