#!/bin/sh
# Plays N autoplayed games into one preference store and checks that each game ends (lost, or at
# its time limit: none stuck) and that the lifetime record's sums equal the sums of the games'
# --summary figures. Usage: scripts/soak.sh N   (VORNEL_BIN: the program; default build/test/vornel)
set -e
N="${1:-20}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BIN="${VORNEL_BIN:-$ROOT/build/test/vornel}"
LIMIT=600  # seconds of game time; a game the bot lets go is lost well before
if [ ! -x "$BIN" ]; then
  cmake -S "$ROOT" -B "$ROOT/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$ROOT/build/test" -j "$(nproc 2>/dev/null || echo 2)" --target vornel
fi
export ALSOFT_DRIVERS=null SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
WORK="$(mktemp -d "${TMPDIR:-/tmp}/vornel-soak-XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
STORE="$WORK/prefs.sqlite3"
# One JSON value out of a text, through the sqlite3 shell's JSON functions.
q() { sqlite3 :memory: "SELECT json_extract(CAST(readfile('$1') AS TEXT), '$2')"; }

lost=0; limit=0; stuck=0; score=0; coins=0; correct=0; incorrect=0; time="0"; start=$(date +%s)
i=1
while [ "$i" -le "$N" ]; do
  words=$((i % 5))  # the bot plays 0 to 4 words, then lets the pile grow
  if "$BIN" --headless --mute --autoplay-lose "$words" --seed "$i" --seconds "$LIMIT" --summary \
      --prefs "$STORE" >"$WORK/out" 2>"$WORK/err"; then
    tail -n 1 "$WORK/out" >"$WORK/summary.json"
    state=$(q "$WORK/summary.json" '$.state')
    secs=$(q "$WORK/summary.json" '$.unscaled_seconds')
    if [ "$state" = "LOSS" ]; then lost=$((lost + 1))
    elif [ "$(sqlite3 :memory: "SELECT $secs >= $LIMIT - 0.001")" = "1" ]; then limit=$((limit + 1))
    else stuck=$((stuck + 1)); echo "game $i ended in state $state after $secs s"; fi
    score=$((score + $(q "$WORK/summary.json" '$.score')))
    coins=$((coins + $(q "$WORK/summary.json" '$.coins')))
    correct=$((correct + $(q "$WORK/summary.json" '$.correct_words')))
    incorrect=$((incorrect + $(q "$WORK/summary.json" '$.incorrect_words')))
    time=$(sqlite3 :memory: "SELECT $time + $(q "$WORK/summary.json" '$.play_time')")
  else
    stuck=$((stuck + 1)); echo "game $i: the program failed"; tail -n 5 "$WORK/err"
  fi
  i=$((i + 1))
done

sqlite3 "$STORE" "SELECT value FROM prefs WHERE key = 'life_time_statistics'" >"$WORK/life.json"
ok=1
check() {  # name, expected, stored
  if [ "$2" != "$3" ]; then echo "MISMATCH $1: games sum to $2, the lifetime record holds $3"; ok=0; fi
}
check score "$score" "$(q "$WORK/life.json" '$.score')"
check coins "$coins" "$(q "$WORK/life.json" '$.coins')"
check correctWords "$correct" "$(q "$WORK/life.json" '$.correctWords')"
check inCorrectWords "$incorrect" "$(q "$WORK/life.json" '$.inCorrectWords')"
check totalGames "$N" "$(q "$WORK/life.json" '$.totalGames')"
# The time is a sum of 32-bit floats: equal within float rounding.
stored_time=$(q "$WORK/life.json" '$.time')
if [ "$(sqlite3 :memory: "SELECT abs($stored_time - $time) <= 1e-5 * $time + 0.01")" != "1" ]; then
  echo "MISMATCH time: games sum to $time, the lifetime record holds $stored_time"; ok=0
fi
check KEY_TotalGamePlayed "$N" "$(sqlite3 "$STORE" "SELECT value FROM prefs WHERE key = 'KEY_TotalGamePlayed'")"
check KEY_LifetimeScore "$score" "$(sqlite3 "$STORE" "SELECT value FROM prefs WHERE key = 'KEY_LifetimeScore'")"

echo "soak: $N games in $(( $(date +%s) - start )) s: $lost lost, $limit at the time limit, $stuck stuck"
echo "soak: sums of the games: score $score, coins $coins, correct words $correct, wrong words $incorrect, play time $time s"
echo "soak: lifetime record:   $(cat "$WORK/life.json")"
if [ "$ok" = 1 ] && [ "$stuck" = 0 ]; then echo "soak: passed"; else echo "soak: FAILED"; exit 1; fi
