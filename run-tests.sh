#!/usr/bin/env bash
# Builds and runs the whole test suite, first under AddressSanitizer +
# UndefinedBehaviorSanitizer and then normally, each in its own build folder.
# It builds what it runs: the tests (with the editor's application, which some
# of them start on an X server of their own) and the check that source/Link
# compiles on its own, not the benchmarks. Window and alert tests need a
# display: run this under xvfb-run -a. Pass --quick to skip the sanitizer run.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc 2>/dev/null || echo 4)

run_suite() {
    local dir=$1; shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
    cmake --build "$dir" --target CorvaneTests corvane_link_check -j"$jobs"
    ctest --test-dir "$dir" --output-on-failure -j"$jobs"
}

if [ "${1:-}" != "--quick" ]; then
    echo "=== sanitizer build (ASan + UBSan) ==="
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
        run_suite build-sanitize -DCORVANE_SANITIZE=ON
fi
echo "=== release build ==="
run_suite build
