#!/usr/bin/env bash
# Installs what is missing; builds the libFuzzer target with clang and runs it for a bounded
# time; builds the engine, globturn-table and their tests with a 64-bit long double, for aarch64
# (run under qemu-user) and for Windows (run under Wine) and runs them; then builds everything
# with AddressSanitizer and UndefinedBehaviorSanitizer and runs the whole test suite through
# ctest, the Debian package's checks included. Here every tool is installed, so a skipped test
# is a failure.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
# The presets leave the parallelism to the machine.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
cmake --workflow --preset fuzz
cmake --workflow --preset long-double-64
cmake --workflow --preset aarch64
cmake --workflow --preset windows

log=$(mktemp)
trap 'rm -f "$log"' EXIT
cmake --workflow --preset dev 2>&1 | tee "$log"
# A test skipped (a tool missing) fails the run. A test disabled in its source is a known fault
# that an open issue tracks: ctest lists it among those that did not run, and it fails nothing.
if awk '/The following tests did not run/ { listed = 1; next }
        listed && /^\t/ { print; next }
        { listed = 0 }' "$log" | grep -v '(Disabled)$' | grep -q .; then
    echo "run-tests: some tests were skipped; every test must run here" >&2
    exit 1
fi
