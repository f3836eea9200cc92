#!/bin/sh
# Builds a Release and starts the game; arguments go to the program.
set -e
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/deps.sh" run
JOBS="$(nproc 2>/dev/null || echo 2)"
cmake -S "$ROOT" -B "$ROOT/build/release" -DCMAKE_BUILD_TYPE=Release -DVORNEL_TESTS=OFF -DVORNEL_BENCH=OFF
# The default target: the program and everything "cmake --install build/release" copies.
cmake --build "$ROOT/build/release" -j "$JOBS"
exec "$ROOT/build/release/vornel" "$@"
