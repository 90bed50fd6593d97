#!/usr/bin/env bash
# Builds and runs the whole test suite, first under AddressSanitizer +
# UndefinedBehaviorSanitizer and then normally, each in its own build folder.
# Each build makes every program the README names, so that none can break
# unseen: the tests, the editor (which some of them start on an X server of
# their own), the benchmarks and the empty window they compare it with, and the
# check that source/Link compiles on its own; it runs the tests only. Window and
# alert tests need a display: run this under xvfb-run -a. It works as root and
# as an ordinary user. Pass --quick to skip the sanitizer run.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc 2>/dev/null || echo 4)

run_suite() {
    local dir=$1; shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
    # Every program the build makes, as its configuration lists them.
    local programs
    mapfile -t programs < "$dir/programs.txt"
    if ! printf '%s\n' "${programs[@]}" | grep -qx CorvaneBenchmarks; then
        echo "The benchmarks are not built in $dir: Google Benchmark is not installed (or CORVANE_BUILD_BENCH is off)"
    fi
    cmake --build "$dir" -j"$jobs" --target "${programs[@]}"
    local status=0
    ctest --test-dir "$dir" --output-on-failure -j"$jobs" || status=$?
    print_skipped "$dir"
    return "$status"
}

# A check skipped is a check missing: each skipped test is named with its reason.
print_skipped() {
    local log=$1/Testing/Temporary/LastTest.log
    [ -f "$log" ] || return 0
    awk '/^\[ RUN      \] / { name = $4 }
         /: Skipped$/ { reason = ""; getline reason; print "Skipped: " name ": " reason }' "$log" | sort
}

if [ "${1:-}" != "--quick" ]; then
    echo "=== sanitizer build (ASan + UBSan) ==="
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
        run_suite build-sanitize -DCORVANE_SANITIZE=ON
fi
echo "=== release build ==="
run_suite build
