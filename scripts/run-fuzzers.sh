#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a bounded time each, starting from its
# committed seed corpus. New inputs a run finds go to the build folder, never into the tree.
# Usage: scripts/run-fuzzers.sh <fuzz build folder> <seconds per target>
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?fuzz build folder}
seconds=${2:?seconds per target}

failed=()
for seeds in tests/fuzz/corpus/*/; do
  target=$(basename "$seeds")
  found="$build/corpus/$target"
  mkdir -p "$found" "$build/crashes"
  echo "fuzz: $target for ${seconds}s"
  if ! "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/crashes/$target-" "$found" "$seeds" \
    >"$build/$target.log" 2>&1; then
    tail -n 60 "$build/$target.log"
    failed+=("$target")
  else
    grep -E '^stat::number_of_executed_units|^Done' "$build/$target.log" | tr '\n' ' '
    echo
  fi
done
if ((${#failed[@]})); then
  echo "fuzz: failed: ${failed[*]} (inputs in $build/crashes)" >&2
  exit 1
fi
