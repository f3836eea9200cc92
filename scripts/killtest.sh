#!/bin/sh
# Kills the program N times at random moments while it plays, saves and restarts on one store,
# and checks after each kill that the store passes integrity_check, that its records parse and
# that the saved game rebuilds. Usage: scripts/killtest.sh N   (VORNEL_BIN: the program)
set -e
N="${1:-20}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BIN="${VORNEL_BIN:-$ROOT/build/test/vornel}"
if [ ! -x "$BIN" ]; then
  cmake -S "$ROOT" -B "$ROOT/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$ROOT/build/test" -j "$(nproc 2>/dev/null || echo 2)" --target vornel
fi
export ALSOFT_DRIVERS=null SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
WORK="$(mktemp -d "${TMPDIR:-/tmp}/vornel-kill-XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
STORE="$WORK/prefs.sqlite3"
sql() { sqlite3 "$STORE" "$1"; }

killed=0; finished=0; integrity=0; records=0; rebuilt=0; saves=0; failures=0
i=1
while [ "$i" -le "$N" ]; do
  # Every other run resumes the saved game; each saves again at a random moment of its play.
  load=""
  [ $((i % 2)) = 0 ] && [ -n "$(sql "SELECT 1 FROM prefs WHERE key = 'last_saved_game'")" ] && load="--load"
  save_at=$(( (i * 7919) % 40 + 5 ))
  # Every fifth run is short and ends by itself, so games are added to the lifetime record too.
  seconds=300
  [ $((i % 5)) = 0 ] && seconds=20
  "$BIN" --headless --mute --autoplay --autoplay-save "$save_at" --seed "$i" --seconds "$seconds" $load \
    --prefs "$STORE" >/dev/null 2>"$WORK/err" &
  pid=$!
  # A random moment of the run (which lasts a second or two of wall time).
  ms=$(( (i * 104729 + $$ * 31) % 1200 + 10 ))
  [ "$seconds" = 20 ] && ms=1500
  sleep "$((ms / 1000)).$(printf %03d $((ms % 1000)))"
  if kill -9 "$pid" 2>/dev/null; then killed=$((killed + 1)); else finished=$((finished + 1)); fi
  wait "$pid" 2>/dev/null || true

  bad=""
  [ "$(sql "PRAGMA integrity_check")" = "ok" ] && integrity=$((integrity + 1)) || bad="$bad integrity"
  # Every record that is there is one JSON object.
  if [ "$(sql "SELECT count(*) FROM prefs WHERE key IN ('life_time_statistics', 'last_game_statistics',
      'last_saved_game') AND NOT (json_valid(value) AND json_type(value) = 'object')")" = "0" ]; then
    records=$((records + 1))
  else
    bad="$bad records"
  fi
  cubes=$(sql "SELECT json_array_length(value, '$.alphabetList') FROM prefs WHERE key = 'last_saved_game'")
  if [ -n "$cubes" ]; then
    saves=$((saves + 1))
    # The saved game rebuilds: resumed (on a copy of the store), the field holds its cubes.
    cp "$STORE" "$WORK/copy.sqlite3"
    for s in -wal -shm; do [ -f "$STORE$s" ] && cp "$STORE$s" "$WORK/copy.sqlite3$s"; done
    "$BIN" --headless --mute --load --frames 2 --summary --prefs "$WORK/copy.sqlite3" 2>/dev/null |
      tail -n 1 >"$WORK/summary.json" || true
    in_play=$(sqlite3 :memory: "SELECT json_extract(CAST(readfile('$WORK/summary.json') AS TEXT), '$.letters_in_play')")
    rm -f "$WORK"/copy.sqlite3*
    if [ -n "$in_play" ] && [ "$in_play" -ge "$cubes" ]; then rebuilt=$((rebuilt + 1)); else bad="$bad rebuild($in_play of $cubes)"; fi
  fi
  if ls "$WORK" | grep -q "corrupt-"; then bad="$bad moved-aside"; fi
  if [ -n "$bad" ]; then failures=$((failures + 1)); echo "run $i: FAILED:$bad"; tail -n 3 "$WORK/err"; fi
  i=$((i + 1))
done

echo "killtest: $N runs, $killed killed while running, $finished had already ended"
echo "killtest: integrity_check ok $integrity/$N, records parse $records/$N, saved game rebuilt $rebuilt/$saves"
echo "killtest: lifetime record $(sql "SELECT value FROM prefs WHERE key = 'life_time_statistics'")"
if [ "$failures" = 0 ]; then echo "killtest: passed"; else echo "killtest: FAILED ($failures runs)"; exit 1; fi
