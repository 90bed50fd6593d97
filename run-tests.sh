#!/usr/bin/env bash
# Builds the editor and runs the whole test suite, first normally and then
# under AddressSanitizer + UndefinedBehaviorSanitizer, each in its own build
# folder. Window and alert tests need a display: run this under xvfb-run -a.
# Pass --quick to skip the sanitizer run.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc 2>/dev/null || echo 4)

run_suite() {
    local dir=$1; shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
    cmake --build "$dir" -j"$jobs"
    ctest --test-dir "$dir" --output-on-failure -j"$jobs"
}

if [ "${1:-}" != "--quick" ]; then
    echo "=== sanitizer build (ASan + UBSan) ==="
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
        run_suite build-sanitize -DCORVANE_SANITIZE=ON
fi
echo "=== release build ==="
run_suite build
