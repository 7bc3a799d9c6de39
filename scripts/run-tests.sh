#!/usr/bin/env bash
# Installs what is missing; builds the libFuzzer target with clang and runs it for a bounded
# time; then builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs the
# whole test suite through ctest.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
# The presets leave the parallelism to the machine.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
cmake --workflow --preset fuzz
cmake --workflow --preset dev
