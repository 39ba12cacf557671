#!/bin/sh
# Configures and builds everything (game, tests, benchmarks) into build/, or, with --sanitize,
# with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/.
set -e
cd "$(dirname "$0")/.."
sh scripts/deps.sh
DIR=build
FLAGS=""
if [ "$1" = "--sanitize" ]; then
  DIR=build-asan
  FLAGS="-DSANITIZE=ON"
fi
cmake -S . -B "$DIR" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} $FLAGS >/dev/null
cmake --build "$DIR" -j"$(nproc)"
