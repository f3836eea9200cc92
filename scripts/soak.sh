#!/bin/sh
# Plays N autoplayed games into one preference store and checks that each game ends (lost, or at its
# time limit: none stuck), that the store passes integrity_check after each, and that every lifetime total
# equals what the games' --summary figures add up to: the lifetime record's fields and the lifetime keys.
# Most games are let go and lost; every fourth is played well and runs to its time limit.
# Usage: scripts/soak.sh N   (VORNEL_BIN: the program; default build/test/vornel)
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
# The program's own folders: the user's log, settings and store are never touched.
export XDG_DATA_HOME="$WORK/data" XDG_CONFIG_HOME="$WORK/config" XDG_STATE_HOME="$WORK/state"
STORE="$WORK/prefs.sqlite3"
# One JSON value out of a text, through the sqlite3 shell's JSON functions.
q() { sqlite3 :memory: "SELECT json_extract(CAST(readfile('$1') AS TEXT), '$2')"; }
key() { sqlite3 "$STORE" "SELECT value FROM prefs WHERE key = '$1'"; }
calc() { sqlite3 :memory: "SELECT $1"; }

lost=0; limit=0; stuck=0; score=0; coins=0; correct=0; incorrect=0; time="0"; whole=0; best=0
integrity=0; start=$(date +%s)
i=1
while [ "$i" -le "$N" ]; do
  if [ $((i % 4)) = 0 ]; then
    # Played well: it runs to its limit.
    seconds=$(( 60 + (i * 37) % 120 )); play="--autoplay"
  else
    seconds=$LIMIT; play="--autoplay-lose $((i % 5))"  # the bot plays 0 to 4 words, then lets the pile grow
  fi
  if "$BIN" --headless --mute $play --seed "$i" --seconds "$seconds" --summary \
      --prefs "$STORE" >"$WORK/out" 2>"$WORK/err"; then
    tail -n 1 "$WORK/out" >"$WORK/summary.json"
    state=$(q "$WORK/summary.json" '$.state')
    secs=$(q "$WORK/summary.json" '$.unscaled_seconds')
    if [ "$state" = "LOSS" ] && [ "$seconds" = "$LIMIT" ]; then lost=$((lost + 1))
    elif [ "$state" = "PLAY" ] && [ "$(calc "$secs >= $seconds - 0.001")" = "1" ]; then limit=$((limit + 1))
    else stuck=$((stuck + 1)); echo "game $i ($play, $seconds s) ended in state $state after $secs s"; fi
    s=$(q "$WORK/summary.json" '$.score')
    score=$((score + s)); [ "$s" -gt "$best" ] && best=$s
    coins=$((coins + $(q "$WORK/summary.json" '$.coins')))
    correct=$((correct + $(q "$WORK/summary.json" '$.correct_words')))
    incorrect=$((incorrect + $(q "$WORK/summary.json" '$.incorrect_words')))
    played=$(q "$WORK/summary.json" '$.play_time')
    time=$(calc "$time + $played")
    whole=$((whole + $(calc "CAST($played AS INTEGER)")))  # the key adds whole seconds, game by game
  else
    stuck=$((stuck + 1)); echo "game $i: the program failed"; tail -n 5 "$WORK/err"
  fi
  if [ "$(sqlite3 "$STORE" "PRAGMA integrity_check")" = "ok" ]; then integrity=$((integrity + 1))
  else echo "game $i: the store fails integrity_check"; fi
  i=$((i + 1))
done

sqlite3 "$STORE" "SELECT value FROM prefs WHERE key = 'life_time_statistics'" >"$WORK/life.json"
ok=1; checked=0
check() {  # name, expected, stored
  checked=$((checked + 1))
  if [ "$2" != "$3" ]; then echo "MISMATCH $1: the games give $2, the store holds '$3'"; ok=0; fi
}
check integrity_check "$N" "$integrity"
check 'record valid' 1 "$(sqlite3 :memory: "SELECT json_valid(CAST(readfile('$WORK/life.json') AS TEXT))")"
check record.score "$score" "$(q "$WORK/life.json" '$.score')"
check record.coins "$coins" "$(q "$WORK/life.json" '$.coins')"
check record.correctWords "$correct" "$(q "$WORK/life.json" '$.correctWords')"
check record.inCorrectWords "$incorrect" "$(q "$WORK/life.json" '$.inCorrectWords')"
check record.totalGames "$N" "$(q "$WORK/life.json" '$.totalGames')"
# The time is a sum of 32-bit floats: equal within float rounding.
stored_time=$(q "$WORK/life.json" '$.time')
checked=$((checked + 1))
if [ "$(calc "abs(${stored_time:-0} - $time) <= 1e-5 * $time + 0.01")" != "1" ]; then
  echo "MISMATCH record.time: the games give $time, the store holds '$stored_time'"; ok=0
fi
check KEY_TotalGamePlayed "$N" "$(key KEY_TotalGamePlayed)"
check KEY_LifetimeScore "$score" "$(key KEY_LifetimeScore)"
check KEY_LifetimeCoin "$coins" "$(key KEY_LifetimeCoin)"
check KEY_LifetimeGameplayTime "$whole" "$(key KEY_LifetimeGameplayTime)"
check KEY_LevelHighestScore "$best" "$(key KEY_LevelHighestScore)"
# Every correct word of the game scene is counted under its length.
check 'KEY_DistinctLengthWordsCount1..15' "$correct" \
  "$(sqlite3 "$STORE" "SELECT total(value) FROM prefs WHERE key GLOB 'KEY_DistinctLengthWordsCount[0-9]*'" | sed 's/\.0$//')"
# Reserved keys: set up, never changed.
check KEY_LifetimeCorrectWordsCount 0 "$(key KEY_LifetimeCorrectWordsCount)"
check KEY_LifetimeIncorrectWordsCount 0 "$(key KEY_LifetimeIncorrectWordsCount)"

echo "soak: $N games in $(( $(date +%s) - start )) s: $lost lost, $limit at their time limit, $stuck stuck"
echo "soak: sums of the games: score $score (best $best), coins $coins, correct words $correct, wrong words $incorrect, play time $time s ($whole whole seconds)"
echo "soak: lifetime record:   $(cat "$WORK/life.json")"
echo "soak: store checks: $checked (integrity_check after each game, the record's fields, the lifetime keys)"
if [ "$ok" = 1 ] && [ "$stuck" = 0 ]; then echo "soak: passed"; else echo "soak: FAILED"; exit 1; fi
