#!/bin/sh
# Cold start of the headless game to its first drawn frame, and its peak resident memory.
# Budgets: a median under 150 ms, peak memory under 80 MB.
#   bench/startup.sh [GAME_BINARY] [RUNS]
set -e
cd "$(dirname "$0")/.."
GAME=${1:-build/game}
RUNS=${2:-21}
[ -x "$GAME" ] || { echo "no game binary at $GAME (build first: scripts/build.sh)" >&2; exit 1; }
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# Each run starts from no save, as a first launch does, and ends half a second later.
i=0
while [ $i -lt "$RUNS" ]; do
  rm -f "$TMP/save.db"*
  start=$(date +%s%N)
  "$GAME" --headless --frames 30 --save "$TMP/save.db" 2>"$TMP/log" >/dev/null
  end=$(date +%s%N)
  echo $(( (end - start) / 1000 )) >>"$TMP/process_us"
  # The game's own measure, without the exit: launch to the first frame on screen that shows
  # something (windows fade in from nothing, so that may be a later frame).
  sed -n 's/.*first frame with content drawn \([0-9.]*\) ms.*/\1/p' "$TMP/log" >>"$TMP/frame_ms"
  i=$((i + 1))
done

median() { sort -n "$1" | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
frame=$(median "$TMP/frame_ms")
process=$(median "$TMP/process_us")

rm -f "$TMP/save.db"*
/usr/bin/time -v "$GAME" --headless --frames 60 --save "$TMP/save.db" 2>"$TMP/time" >/dev/null
peak_kb=$(sed -n 's/.*Maximum resident set size (kbytes): \([0-9]*\).*/\1/p' "$TMP/time")

printf 'runs: %s\n' "$RUNS"
printf 'launch to first drawn frame, median: %s ms (budget 150 ms)\n' "$frame"
printf 'whole process (start, 30 frames, save, exit), median: %s ms\n' "$(awk "BEGIN {print $process / 1000}")"
printf 'peak resident memory over 60 frames: %s MB (budget 80 MB)\n' "$(awk "BEGIN {printf \"%.1f\", $peak_kb / 1024}")"
awk "BEGIN {exit !($frame < 150 && $peak_kb < 80 * 1024)}" || { echo "over budget" >&2; exit 1; }
