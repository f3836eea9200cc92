#!/bin/sh
# Builds and runs the whole test suite, then again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -e
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/deps.sh" test
JOBS="$(nproc 2>/dev/null || echo 2)"
export ALSOFT_DRIVERS=null SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# The tests work in private folders: afterwards nothing new of theirs is in the temporary folder and
# the user's own data, settings and log folders are as they were.
tmp_entries() { for d in /tmp ${TMPDIR:+"$TMPDIR"}; do ls -d "$d"/vornel* 2>/dev/null; done | sort -u; }
user_folders() {
  for d in "${XDG_DATA_HOME:-$HOME/.local/share}/vornel" "${XDG_CONFIG_HOME:-$HOME/.config}/vornel" \
           "${XDG_STATE_HOME:-$HOME/.local/state}/vornel"; do
    if [ -e "$d" ]; then find "$d" -printf '%p %s %T@\n' | sort; else echo "$d absent"; fi
  done
}
TMP_BEFORE="$(tmp_entries)"
USER_BEFORE="$(user_folders)"

echo "== build and test"
cmake -S "$ROOT" -B "$ROOT/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$ROOT/build/test" -j "$JOBS"
ctest --test-dir "$ROOT/build/test" --output-on-failure -j "$JOBS"

echo "== packaging: desktop entry, metadata, manual page, an install run from elsewhere"
"$ROOT/scripts/check-install.sh" "$ROOT/build/test"

if [ "${VORNEL_SKIP_SANITIZE:-0}" != "1" ]; then
  echo "== build and test with AddressSanitizer and UndefinedBehaviorSanitizer"
  # Line tables only (-g1): enough for the sanitizers' stack traces, a fraction of full debug information.
  cmake -S "$ROOT" -B "$ROOT/build/asan" -DCMAKE_BUILD_TYPE=Debug -DVORNEL_SANITIZE=ON -DVORNEL_BENCH=OFF \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1"
  cmake --build "$ROOT/build/asan" -j "$JOBS"
  ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1" \
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    ctest --test-dir "$ROOT/build/asan" --output-on-failure -j "$JOBS"
fi
if [ "${VORNEL_SKIP_FUZZ:-0}" != "1" ] && command -v clang++ >/dev/null 2>&1; then
  # Each fuzz target runs a few seconds from its seed corpus in the repository (new inputs go
  # under build/fuzz); a crash stops the run.
  echo "== fuzz (libFuzzer, ${VORNEL_FUZZ_SECONDS:-15} s a target)"
  cmake -S "$ROOT/tests/fuzz" -B "$ROOT/build/fuzz" -DCMAKE_CXX_COMPILER=clang++
  cmake --build "$ROOT/build/fuzz" -j "$JOBS"
  for t in wordlist records settings markup store replay ogg catalogue; do
    mkdir -p "$ROOT/build/fuzz/corpus/$t"
    "$ROOT/build/fuzz/fuzz_$t" -max_total_time="${VORNEL_FUZZ_SECONDS:-15}" -print_final_stats=1 \
      -artifact_prefix="$ROOT/build/fuzz/crash-$t-" "$ROOT/build/fuzz/corpus/$t" "$ROOT/tests/fuzz/corpus/$t" \
      2>"$ROOT/build/fuzz/$t.log" || { tail -40 "$ROOT/build/fuzz/$t.log"; echo "fuzz_$t found a crash"; exit 1; }
    grep -E "^stat::number_of_executed_units" "$ROOT/build/fuzz/$t.log" | sed "s/^/fuzz_$t: /"
  done
fi
# The web build in headless Chromium: when it was built, or VORNEL_WEB=1 builds it first (0 skips it).
if [ "${VORNEL_WEB:-}" = "1" ]; then
  echo "== web build"
  "$ROOT/scripts/web.sh"
fi
if [ "${VORNEL_WEB:-}" != "0" ] && [ -f "${VORNEL_WEB_SITE:-$ROOT/build/web/site}/index.wasm" ]; then
  echo "== web tests in headless Chromium"
  "$ROOT/scripts/web-test.sh"
fi
echo "== nothing left outside build/, the user's folders untouched"
LEFT="$(tmp_entries | grep -vxF "$TMP_BEFORE" || true)"
if [ -n "$LEFT" ]; then echo "the tests left these behind:"; echo "$LEFT"; exit 1; fi
if [ "$(user_folders)" != "$USER_BEFORE" ]; then
  echo "the tests changed the user's own folders:"
  echo "$USER_BEFORE" > "$ROOT/build/user-folders-before.txt"
  user_folders | diff "$ROOT/build/user-folders-before.txt" - || true
  exit 1
fi
echo "== all tests passed"
