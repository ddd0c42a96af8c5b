#!/usr/bin/env bash
# Runs native test programs of a sanitizer build; any report fails the run.
# Usage: scripts/run-sanitized-tests.sh <build folder> <program[:gtest filter]>...
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?sanitizer build folder}
shift
suppressions=$PWD/tests/sanitizers
# GLib, GTK and fontconfig keep caches for the life of the process, which LeakSanitizer
# would report; TSan cannot see the locks inside the uninstrumented system libraries.
export ASAN_OPTIONS="halt_on_error=1:detect_stack_use_after_return=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$suppressions/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$suppressions/tsan.supp"
failed=()
for entry in "$@"; do
  program=${entry%%:*}
  filter='*'
  [[ $entry == *:* ]] && filter=${entry#*:}
  path=$(find "$build/tests/native" -type f -name "$program" | head -n 1)
  log="$build/$program.log"
  echo "sanitized: $program ($filter)"
  # A program that hangs is ended after fifteen minutes (the slowest takes about one).
  status=0
  timeout 900 "$path" --gtest_filter="$filter" --gtest_brief=1 >"$log" 2>&1 || status=$?
  if ((status)); then
    tail -n 80 "$log"
    ((status == 124)) && echo "sanitized: $program did not finish within 15 minutes" >&2
    failed+=("$program")
  fi
done
if ((${#failed[@]})); then
  echo "sanitized: failed: ${failed[*]} (logs in $build)" >&2
  exit 1
fi
