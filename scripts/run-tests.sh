#!/usr/bin/env bash
# Installs what is missing; builds the libFuzzer target with clang and runs it for a bounded
# time; then builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs the
# whole test suite through ctest. Here every tool is installed, so a skipped test is a failure.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
# The presets leave the parallelism to the machine.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
cmake --workflow --preset fuzz

log=$(mktemp)
trap 'rm -f "$log"' EXIT
cmake --workflow --preset dev 2>&1 | tee "$log"
if grep -q "The following tests did not run" "$log"; then
    echo "run-tests: some tests were skipped; every test must run here" >&2
    exit 1
fi
