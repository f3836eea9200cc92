#!/bin/sh
# Builds and runs the whole test suite, then again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -e
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/deps.sh" test
JOBS="$(nproc 2>/dev/null || echo 2)"
export ALSOFT_DRIVERS=null SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

echo "== build and test"
cmake -S "$ROOT" -B "$ROOT/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$ROOT/build/test" -j "$JOBS"
ctest --test-dir "$ROOT/build/test" --output-on-failure -j "$JOBS"

echo "== packaging: desktop entry, metadata, manual page, an install run from elsewhere"
"$ROOT/scripts/check-install.sh" "$ROOT/build/test"

if [ "${VORNEL_SKIP_SANITIZE:-0}" != "1" ]; then
  echo "== build and test with AddressSanitizer and UndefinedBehaviorSanitizer"
  cmake -S "$ROOT" -B "$ROOT/build/asan" -DCMAKE_BUILD_TYPE=Debug -DVORNEL_SANITIZE=ON -DVORNEL_BENCH=OFF
  cmake --build "$ROOT/build/asan" -j "$JOBS"
  ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1" \
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    ctest --test-dir "$ROOT/build/asan" --output-on-failure -j "$JOBS"
fi
echo "== all tests passed"
