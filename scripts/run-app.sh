#!/usr/bin/env bash
# Starts the app. Without a display it runs under Xvfb, writes a screenshot of the
# screen every few seconds to build/screenshot.png and keeps running until Ctrl+C.
set -euo pipefail
binary="$1"
shift || true
# Ctrl+C is how a run ends: the app and the stand-ins stop, and so does this script, quietly.
trap 'exit 0' INT

port_answers() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# Without a real backend the app talks to the local stand-ins; sign in with any e-mail address
# and the code they print.
if [ -z "${MURVEL_API_BASE_URL:-}" ]; then
  port="${FAKES_PORT:-47821}"
  # The front end was built for this port: an app talking to someone else's stand-ins would
  # show its codes in another terminal.
  if port_answers "$port"; then
    echo "run: port $port for the stand-ins is taken (an earlier run still going?); stop it or set FAKES_PORT to a free port" >&2
    exit 1
  fi
  node "$(dirname "$0")/../tests/fakes/server.mjs" --port "$port" &
  fakes=$!
  trap 'kill "$fakes" 2>/dev/null || true' EXIT
  until port_answers "$port"; do
    # The stand-ins said why in their one line.
    kill -0 "$fakes" 2>/dev/null || exit 1
    sleep 0.05
  done
  export MURVEL_API_BASE_URL="http://127.0.0.1:$port"
  export MURVEL_SPEECH_TO_TEXT_URL="ws://127.0.0.1:$port/v1/listen"
fi
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  "$binary" "$@"
  exit
fi
"$(dirname "$0")/with-display.sh" bash -c '
  "$0" "$@" &
  app=$!
  trap "kill $app 2>/dev/null || true" INT TERM EXIT
  shot="$(pwd)/build/screenshot.png"
  echo "No display found: the app runs under Xvfb on $DISPLAY."
  echo "A screenshot of its window is written to $shot every 5 seconds. Press Ctrl+C to stop."
  while kill -0 "$app" 2>/dev/null; do
    sleep 5
    import -window root "$shot" 2>/dev/null || true
  done
  wait "$app"
' "$binary" "$@"
