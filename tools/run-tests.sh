#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite.
# With --sanitize, builds a separate tree with address and undefined-behaviour sanitizers.
source "$(dirname "$0")/scripts/common.sh"

install_missing
if [ "${1:-}" = "--sanitize" ]; then
    dir="$ROOT/build-sanitize"
    build "$dir" -DCMAKE_BUILD_TYPE=Debug -DNORVANE_SANITIZE=ON -DNORVANE_BUILD_BENCHMARKS=OFF
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
else
    dir="$ROOT/build"
    build "$dir"
fi
ctest --test-dir "$dir" --output-on-failure
