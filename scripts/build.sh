#!/usr/bin/env bash
# Configures BUILD_DIR (default build/) with the one configuration that the demo and the tests
# share, then builds the given targets (default: everything).
# Usage: scripts/build.sh [BUILD_DIR] [--target NAME]... [cmake args...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
shift || true
targets=()
cmake_args=()
while [ $# -gt 0 ]; do
  if [ "$1" = "--target" ] && [ $# -ge 2 ]; then
    targets+=("$2")
    shift 2
  else
    cmake_args+=("$1")
    shift
  fi
done
# Warnings are errors in every build, so the demo and the tests never need a second configuration.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZM_WERROR=ON "${cmake_args[@]}"
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build "$build" --target "${targets[@]}"
else
  cmake --build "$build"
fi
