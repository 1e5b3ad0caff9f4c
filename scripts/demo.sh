#!/usr/bin/env bash
# Installs what is missing, builds the three programs and the sample generator (not the tests),
# writes a sample installation into build/sample unless one is there already, and starts the
# editor on it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
bin="$build/bin"
sample="$build/sample"
ini="$bin/ZmEdit.ini"

bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" "$build" \
  --target ZmEditII --target ZmMapImport --target ZmPatcher --target zm_make_sample

if [ -e "$sample" ]; then
  # It may hold the user's edits: never written over.
  echo "Using the sample installation in $sample as it is."
  echo "To start afresh, move that folder away and run this script again."
else
  # The settings file is written only where it is missing or points at the sample already, so a
  # game directory the user chose stays.
  current=""
  [ -f "$ini" ] && current="$(grep -i -m1 '^zchrpath=' "$ini" | cut -d= -f2- | tr -d '\r')" || true
  if [ ! -f "$ini" ] || [ "${current%/}" = "$sample" ]; then
    "$bin/zm_make_sample" "$sample" --ini "$bin"
    echo "Sample installation written to $sample, settings to $ini"
  else
    "$bin/zm_make_sample" "$sample"
    echo "Sample installation written to $sample; $ini points at $current and is left as it is."
  fi
fi
exec "$bin/ZmEditII"
