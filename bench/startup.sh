#!/bin/sh
# Cold start of the game, and its peak resident memory.
#   bench/startup.sh [GAME_BINARY] [RUNS]          headless: launch to the first frame with
#                                                 content, the whole process (start, 30
#                                                 frames, save, exit), the same for a first
#                                                 start after an install; budgets: a first
#                                                 frame under 150 ms, peak memory under 80 MB
#   bench/startup.sh --xvfb [GAME_BINARY] [RUNS]  a real window under a private Xvfb (no sound
#                                                 card: SDL's own audio choice): launch to the
#                                                 first frame drawn, and the whole process
set -e
cd "$(dirname "$0")/.."
XVFB=0
if [ "$1" = "--xvfb" ]; then
  XVFB=1
  shift
fi
GAME=${1:-build/game}
RUNS=${2:-21}
[ -x "$GAME" ] || { echo "no game binary at $GAME (build first: scripts/build.sh)" >&2; exit 1; }
TMP=$(mktemp -d)
XVFB_PID=""
trap '[ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null; rm -rf "$TMP"' EXIT
median() { sort -n "$1" | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

if [ "$XVFB" = 1 ]; then
  command -v Xvfb >/dev/null || { echo "Xvfb is not installed (apt-get install xvfb)" >&2; exit 1; }
  DISPLAY_NUMBER=$(( 90 + $$ % 100 ))
  Xvfb ":$DISPLAY_NUMBER" -screen 0 1080x1920x24 -nolisten tcp >"$TMP/xvfb.log" 2>&1 &
  XVFB_PID=$!
  sleep 1
  i=0
  while [ $i -lt "$RUNS" ]; do
    rm -f "$TMP/save.db"*
    start=$(date +%s%N)
    DISPLAY=":$DISPLAY_NUMBER" env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER \
      "$GAME" --frames 30 --save "$TMP/save.db" 2>"$TMP/log" >/dev/null
    end=$(date +%s%N)
    echo $(( (end - start) / 1000 )) >>"$TMP/process_us"
    sed -n 's/.*first frame drawn \([0-9.]*\) ms.*/\1/p' "$TMP/log" >>"$TMP/frame_ms"
    i=$((i + 1))
  done
  printf 'runs: %s (window under Xvfb)\n' "$RUNS"
  printf 'launch to first frame drawn, median: %s ms\n' "$(median "$TMP/frame_ms")"
  printf 'whole process (start, 30 frames at the display rate, save, exit), median: %s ms\n' \
    "$(awk "BEGIN {print $(median "$TMP/process_us") / 1000}")"
  exit 0
fi

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Each run starts from no save, as a first launch does, and ends half a second later.
i=0
while [ $i -lt "$RUNS" ]; do
  rm -f "$TMP/save.db"*
  start=$(date +%s%N)
  "$GAME" --headless --frames 30 --save "$TMP/save.db" 2>"$TMP/log" >/dev/null
  end=$(date +%s%N)
  echo $(( (end - start) / 1000 )) >>"$TMP/process_us"
  # The game's own measure, without the exit: launch to the first frame that shows something
  # (windows fade in from nothing, so that is a later frame; headless it is not drawn).
  sed -n 's/.*first frame with content [a-z]* \([0-9.]*\) ms.*/\1/p' "$TMP/log" >>"$TMP/frame_ms"
  i=$((i + 1))
done

frame=$(median "$TMP/frame_ms")
process=$(median "$TMP/process_us")

# The first start after an install or an update of the assets also builds every template on
# trial (later starts find the stamp the first left beside the save and skip it).
i=0
while [ $i -lt "$RUNS" ]; do
  rm -f "$TMP/save.db"* "$TMP/assets-checked"
  "$GAME" --headless --frames 30 --save "$TMP/save.db" 2>"$TMP/log" >/dev/null
  sed -n 's/.*first frame with content [a-z]* \([0-9.]*\) ms.*/\1/p' "$TMP/log" >>"$TMP/first_ms"
  i=$((i + 1))
done
first=$(median "$TMP/first_ms")

rm -f "$TMP/save.db"*
/usr/bin/time -v "$GAME" --headless --frames 60 --save "$TMP/save.db" 2>"$TMP/time" >/dev/null
peak_kb=$(sed -n 's/.*Maximum resident set size (kbytes): \([0-9]*\).*/\1/p' "$TMP/time")

printf 'runs: %s\n' "$RUNS"
printf 'launch to first frame with content, median: %s ms (budget 150 ms)\n' "$frame"
printf 'whole process (start, 30 frames, save, exit), median: %s ms\n' "$(awk "BEGIN {print $process / 1000}")"
printf 'first start after an install or an asset change (every template built on trial), median: %s ms\n' "$first"
printf 'peak resident memory over 60 frames: %s MB (budget 80 MB)\n' "$(awk "BEGIN {printf \"%.1f\", $peak_kb / 1024}")"
awk "BEGIN {exit !($frame < 150 && $first < 150 && $peak_kb < 80 * 1024)}" || { echo "over budget" >&2; exit 1; }
