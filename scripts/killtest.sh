#!/bin/sh
# Kills the program N times while it plays, saves and resumes on one preference store, and checks after
# each run that the store passes integrity_check, that its records parse, that no lifetime total went down,
# that nothing was moved aside as damaged and that the saved game rebuilds with all its letters.
#
# Every run is first played through on a copy of the store (the same store and seed give the same run),
# to learn how long it lasts and when it saves or resumes; the real run is then killed at a moment spread
# over that whole length, or aimed at its save or its resume. Some runs get SIGTERM instead (the game must
# then be counted and the exit be 0), some run to their end. Piles are let grow until the field is nearly
# full, so resumes meet the limits of what a field can hold.
#
# Usage: scripts/killtest.sh N   (VORNEL_BIN: the program, default build/test/vornel;
#                                 KILLTEST_SEED: another spread of moments)
# Failing stores and moved-aside copies are kept under build/killtest-*/ (the path is printed).
set -e
N="${1:-20}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BIN="${VORNEL_BIN:-$ROOT/build/test/vornel}"
SEED="${KILLTEST_SEED:-$$}"
if [ ! -x "$BIN" ]; then
  cmake -S "$ROOT" -B "$ROOT/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$ROOT/build/test" -j "$(nproc 2>/dev/null || echo 2)" --target vornel
fi
export ALSOFT_DRIVERS=null SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
WORK="$(mktemp -d "${TMPDIR:-/tmp}/vornel-kill-XXXXXX")"
KEEP="$ROOT/build/killtest-$(date +%Y%m%d-%H%M%S)-$$"
trap 'rm -rf "$WORK"; rmdir "$KEEP" 2>/dev/null || true' EXIT
mkdir -p "$KEEP"
# The program's own folders: the user's log, settings and store are never touched.
export XDG_DATA_HOME="$WORK/data" XDG_CONFIG_HOME="$WORK/config" XDG_STATE_HOME="$WORK/state"
STORE="$WORK/prefs.sqlite3"
# A query; nothing when it fails (a run killed before it made the table leaves an empty store).
sql() { sqlite3 "$1" "$2" 2>/dev/null || true; }
now_ms() { date +%s%3N; }
# A number in [0, $1) from the run number and the seed.
pick() { echo $(( ( (i * 7919 + SEED * 104729 + $2) % 1000003 ) % $1 )); }
# The wall time (epoch ms) of the first log line holding $2 in log file $1; empty when none.
log_ms() {
  t=$(grep -h -m 1 -F "$2" "$1" 2>/dev/null | cut -d' ' -f1)
  [ -n "$t" ] && date -d "$t" +%s%3N || true
}
# Every lifetime total of a store, one "name value" a line: the record's fields and the keys.
totals() {
  [ -f "$1" ] || return 0
  sqlite3 "$1" "
    SELECT 'record.' || j.key, j.value FROM prefs, json_each(prefs.value) j
      WHERE prefs.key = 'life_time_statistics' AND json_valid(prefs.value);
    SELECT key, value FROM prefs WHERE key IN ('KEY_LifetimeScore', 'KEY_LifetimeGameplayTime',
      'KEY_LifetimeCoin', 'KEY_TotalGamePlayed', 'KEY_LevelHighestScore', 'KEY_LifetimeCorrectWordsCount',
      'KEY_LifetimeIncorrectWordsCount') OR key LIKE 'KEY_DistinctLengthWordsCount%';
    SELECT key, 1 FROM prefs WHERE key LIKE 'KEY_LevelAchievement%' AND value = 'True';" 2>/dev/null |
    tr '|' ' ' | sort
}
# Keeps the store of run $1 (and what the run wrote) for a look afterwards.
keep() {
  mkdir -p "$KEEP/run-$1"
  for f in "$STORE" "$STORE-wal" "$STORE-shm" "$WORK/err" "$WORK/state/vornel/vornel.log"; do
    [ -f "$f" ] && cp "$f" "$KEEP/run-$1/"
  done
  for f in "$WORK"/rebuild.*; do [ -f "$f" ] && cp "$f" "$KEEP/run-$1/"; done
  return 0
}

runs=0; killed=0; termed=0; ended=0; integrity=0; records=0; monotone=0; saves=0; resumes=0
rebuilt=0; last_sum=""; letters_saved=0; letters_rebuilt=0; lost_runs=0; aimed_save=0; aimed_resume=0; failures=0
: >"$WORK/kill-times"
totals "$STORE" >"$WORK/before"
i=1
while [ "$i" -le "$N" ]; do
  runs=$((i))
  # What this run does: 1 plays and saves, 2 resumes and saves again, 3 lets the pile grow nearly to the
  # top and saves it, 4 resumes that and lets it grow higher, 5 gets SIGTERM, 0 runs to its end.
  mode=$((i % 6))
  has_save=$(sql "$STORE" "SELECT 1 FROM prefs WHERE key = 'last_saved_game'")
  load=""; play="--autoplay"; seconds=120; how=KILL; aim=uniform
  case "$mode" in
    1) save_at=$(( $(pick 55 1) + 5 )) ;;
    2) save_at=$(( $(pick 40 2) + 5 )); [ -n "$has_save" ] && load="--load" && aim=resume ;;
    3) play="--autoplay-lose 0"; save_at=$(( $(pick 25 3) + 55 )); aim=save ;;
    4) play="--autoplay-lose 0"; save_at=$(( $(pick 30 4) + 10 )); [ -n "$has_save" ] && load="--load" ;;
    5) save_at=$(( $(pick 50 5) + 5 )); how=TERM; [ -n "$has_save" ] && [ $((i % 12)) = 5 ] && load="--load" ;;
    0) save_at=$(( $(pick 15 6) + 2 )); seconds=20; how=none ;;
  esac
  if [ "$mode" = 3 ]; then
    # When this game is lost (the program quits then): the save comes a few seconds before, the pile
    # nearly at the top.
    rm -rf "$WORK/calib"; mkdir -p "$WORK/calib"
    for s in "" -wal -shm; do [ -f "$STORE$s" ] && cp "$STORE$s" "$WORK/calib/prefs.sqlite3$s"; done
    lost_at=$(XDG_STATE_HOME="$WORK/calib" "$BIN" --headless --mute $play --seed "$i" --seconds 600 --summary \
      --prefs "$WORK/calib/prefs.sqlite3" 2>/dev/null | tail -n 1 | sed -n 's/.*"game_seconds":\([0-9]*\).*/\1/p')
    [ -n "$lost_at" ] && save_at=$(( lost_at - $(pick 4 11) - 1 ))
    [ "$save_at" -lt 5 ] && save_at=5
  fi
  [ -n "$load" ] && resumes=$((resumes + 1))
  set -- --headless --mute $play --autoplay-save "$save_at" --seed "$i" --seconds "$seconds" $load

  # The same run on a copy of the store: its length, and when it saves and resumes.
  rm -rf "$WORK/calib" "$WORK/state"; mkdir -p "$WORK/calib"
  for s in "" -wal -shm; do [ -f "$STORE$s" ] && cp "$STORE$s" "$WORK/calib/prefs.sqlite3$s"; done
  t0=$(now_ms)
  XDG_STATE_HOME="$WORK/calib" "$BIN" "$@" --prefs "$WORK/calib/prefs.sqlite3" >/dev/null 2>&1 || true
  length=$(( $(now_ms) - t0 ))
  save_ms=$(log_ms "$WORK/calib/vornel/vornel.log" "[info] SAVE")
  load_ms=$(log_ms "$WORK/calib/vornel/vornel.log" "[info] LOAD")
  before_games=$(sql "$STORE" "SELECT value FROM prefs WHERE key = 'KEY_TotalGamePlayed'")
  # A saved game with its figures was counted when it was saved: resumed, it goes on as the same game.
  counted=0
  [ -n "$load" ] && [ "$(sql "$STORE" "SELECT json_type(value, '$.stats') FROM prefs WHERE key = 'last_saved_game'")" = object ] && counted=1

  "$BIN" "$@" --prefs "$STORE" >/dev/null 2>"$WORK/err" &
  pid=$!
  rc=0
  if [ "$how" = none ]; then
    wait "$pid" 2>/dev/null || rc=$?
  else
    # A moment of the run: spread over its whole length, or a few ms around its save or its resume.
    at=$(( $(pick 1000 7) * length / 1000 ))
    if [ "$aim" = save ] && [ -n "$save_ms" ]; then at=$(( save_ms - t0 + $(pick 7 8) - 2 )); aimed_save=$((aimed_save + 1)); fi
    if [ "$aim" = resume ] && [ -n "$load_ms" ]; then at=$(( load_ms - t0 + $(pick 7 9) - 2 )); aimed_resume=$((aimed_resume + 1)); fi
    # A SIGTERM before the program has set itself up kills it as any program; it comes once it plays.
    [ "$how" = TERM ] && at=$(( length / 5 + $(pick 700 10) * length / 1000 ))
    [ "$at" -lt 0 ] && at=0
    sleep "$((at / 1000)).$(printf %03d $((at % 1000)))"
    if kill -"$how" "$pid" 2>/dev/null; then
      if [ "$how" = TERM ]; then termed=$((termed + 1)); else killed=$((killed + 1)); fi
      echo "$at $(( length > 0 ? at * 1000 / length : 0 ))" >>"$WORK/kill-times"
    else
      how=none
    fi
    wait "$pid" 2>/dev/null || rc=$?
  fi
  [ "$how" = none ] && ended=$((ended + 1))

  bad=""
  [ "$(sql "$STORE" "PRAGMA integrity_check")" = "ok" ] && integrity=$((integrity + 1)) || bad="$bad integrity"
  # Every record that is there is one JSON object.
  table=$(sql "$STORE" "SELECT count(*) FROM sqlite_master WHERE name = 'prefs'")
  if [ "$table" = 0 ] || [ "$(sql "$STORE" "SELECT count(*) FROM prefs WHERE key IN ('life_time_statistics',
      'last_game_statistics', 'last_saved_game') AND NOT (json_valid(value) AND json_type(value) = 'object')")" = "0" ]; then
    records=$((records + 1))
  else
    bad="$bad records"
  fi
  # No lifetime total goes down from one run to the next, and none disappears.
  totals "$STORE" >"$WORK/after"
  down=$(awk 'NR == FNR { after[$1] = $2; next }
              !($1 in after) { printf " %s(%s->gone)", $1, $2; next }
              after[$1] + 0 < $2 + 0 { printf " %s(%s->%s)", $1, $2, after[$1] }' "$WORK/after" "$WORK/before")
  if [ -z "$down" ]; then monotone=$((monotone + 1)); else bad="$bad totals-down:$down"; fi
  # A game that ends (by itself or on SIGTERM) is counted, once (a resumed one already was, at its save).
  after_games=$(sql "$STORE" "SELECT value FROM prefs WHERE key = 'KEY_TotalGamePlayed'")
  if [ "$how" != KILL ] && [ "$after_games" != $(( ${before_games:-0} + 1 - counted )) ]; then
    bad="$bad not-counted($how: ${before_games:-0} games before, $after_games after)"
  fi
  [ "$how" = TERM ] && [ "$rc" != 0 ] && bad="$bad exit($rc on SIGTERM)"
  # The saved game rebuilds: resumed on a copy of the store, the field holds every letter saved.
  # (Each saved game once: a run that did not save again leaves the same one.)
  cubes=$(sql "$STORE" "SELECT json_array_length(value, '$.alphabetList') FROM prefs WHERE key = 'last_saved_game'")
  saved_sum=$(sql "$STORE" "SELECT value FROM prefs WHERE key = 'last_saved_game'" | md5sum | cut -d' ' -f1)
  if [ -n "$cubes" ] && [ "$saved_sum" != "$last_sum" ]; then
    last_sum=$saved_sum
    saves=$((saves + 1))
    rm -rf "$WORK/rebuild"; mkdir -p "$WORK/rebuild"
    for s in "" -wal -shm; do [ -f "$STORE$s" ] && cp "$STORE$s" "$WORK/rebuild/prefs.sqlite3$s"; done
    XDG_STATE_HOME="$WORK/rebuild" "$BIN" --headless --mute --load --frames 2 --summary \
      --prefs "$WORK/rebuild/prefs.sqlite3" 2>"$WORK/rebuild.err" | tail -n 1 >"$WORK/rebuild.json" || true
    in_play=$(sqlite3 :memory: "SELECT json_extract(CAST(readfile('$WORK/rebuild.json') AS TEXT), '$.letters_in_play')")
    rm -rf "$WORK/rebuild"
    letters_saved=$((letters_saved + cubes))
    # Rebuilt: what the resume's warning leaves of the saved letters, else the letters in play.
    not_rebuilt=$(sed -n 's/.*Resume: \([0-9]*\) of the [0-9]* saved letters were not rebuilt.*/\1/p' "$WORK/rebuild.err" | head -n 1)
    if [ -n "$not_rebuilt" ]; then got=$((cubes - not_rebuilt)); else got=${in_play:-0}; fi
    [ "$got" -gt "$cubes" ] && got=$cubes
    letters_rebuilt=$((letters_rebuilt + got))
    if [ -n "$in_play" ] && [ "$got" -ge "$cubes" ]; then
      rebuilt=$((rebuilt + 1))
    else
      lost_runs=$((lost_runs + 1))
      why=$(grep -h -m 1 "Resume:" "$WORK/rebuild.err" | sed 's/^.*Resume: //' || true)
      shown=$got; [ -n "$in_play" ] || shown="none (the resume failed)"
      bad="$bad LETTERS-LOST-ON-RESUME(saved $cubes, rebuilt $shown${why:+: $why})"
    fi
  fi
  # A store found damaged is moved aside and a new one begun: never, and the copy is kept.
  for f in "$WORK"/prefs.sqlite3.corrupt-*; do
    [ -e "$f" ] || continue
    bad="$bad moved-aside($(basename "$f"))"
    mkdir -p "$KEEP/run-$i"; mv "$f" "$KEEP/run-$i/"
  done
  if [ -n "$bad" ]; then
    failures=$((failures + 1))
    echo "run $i ($how${load:+, resumed}, save at $save_at s, $length ms long): FAILED:$bad"
    grep -v '^\s*$' "$WORK/err" | tail -n 3 || true
    keep "$i"
  fi
  rm -f "$WORK"/rebuild.*
  cp "$WORK/after" "$WORK/before"
  i=$((i + 1))
done

echo "killtest: $runs runs: $killed killed (SIGKILL), $termed ended by SIGTERM, $ended ran to their end (seed $SEED)"
sort -n "$WORK/kill-times" | awk -v n="$((killed + termed))" '
  { ms[NR] = $1; bin = int($2 / 100); if (bin > 9) bin = 9; h[bin]++ }
  END {
    if (NR == 0) exit
    printf "killtest: signal times: min %d ms, median %d ms, max %d ms after the start\n", ms[1], ms[int((NR + 1) / 2)], ms[NR]
    printf "killtest: signal times by tenth of the run:"
    for (b = 0; b < 10; b++) printf " %d", h[b] + 0
    printf "\n"
  }'
echo "killtest: aimed at a save $aimed_save, at a resume $aimed_resume; runs that resumed $resumes"
echo "killtest: integrity_check ok $integrity/$runs, records parse $records/$runs, lifetime totals never down $monotone/$runs"
echo "killtest: saved games (each checked once) $saves, rebuilt whole $rebuilt/$saves; letters saved $letters_saved, rebuilt $letters_rebuilt"
[ "$lost_runs" = 0 ] || echo "killtest: LETTERS LOST ON RESUME in $lost_runs of $saves saved games"
echo "killtest: lifetime record $(sql "$STORE" "SELECT value FROM prefs WHERE key = 'life_time_statistics'")"
if [ -n "$(ls -A "$KEEP")" ]; then echo "killtest: failing stores and moved-aside copies kept in $KEEP"; fi
if [ "$failures" = 0 ]; then echo "killtest: passed"; else echo "killtest: FAILED ($failures runs)"; exit 1; fi
