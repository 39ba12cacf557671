#!/bin/sh
# Makes the screenshots in docs/screenshots/: the end-to-end tests play every window through
# the real binary, headless, and each takes its screenshots; with the variables below set they
# copy them here. Run from anywhere after a build: sh scripts/screenshots.sh [BUILD_DIR]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=$root/docs/screenshots
mkdir -p "$out"
cmake --build "$build" -j4 --target game e2e_tests
STORY_SHOTS=$out MINIGAME_SHOTS=$out MONEY_SHOTS=$out SHOP_SHOTS=$out \
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/e2e_tests" --gtest_brief=1
echo "screenshots in $out:"
ls "$out"
