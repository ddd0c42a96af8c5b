#!/usr/bin/env bash
# Runs the export benchmark against the storage stand-in, started here on FAKES_PORT.
set -euo pipefail
bench="$1"
port="${FAKES_PORT:-47821}"
node tests/fakes/server.mjs --port "$port" > /dev/null &
fakes=$!
trap 'kill "$fakes"' EXIT
for _ in $(seq 50); do
  curl -s -o /dev/null "http://127.0.0.1:$port/storage/ready?size=1" && break
  sleep 0.1
done
"$bench" "http://127.0.0.1:$port"
