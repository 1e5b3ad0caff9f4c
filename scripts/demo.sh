#!/usr/bin/env bash
# Installs what is missing, builds, writes a sample installation into build/sample and starts
# the editor on it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" "$build"

bin="$build/bin"
sample="$build/sample"
if [ ! -x "$bin/zm_make_sample" ]; then
  echo "zm_make_sample is not built yet; nothing to show." >&2
  exit 1
fi
rm -rf "$sample"
# The generator also writes "ZmEdit.ini" beside the programs, pointing them at the sample.
"$bin/zm_make_sample" "$sample" --ini "$bin"
echo "Sample installation written to $sample, settings to $bin/ZmEdit.ini"

if [ ! -x "$bin/ZmEditII" ]; then
  echo "ZmEditII is not built yet; stopping after the sample installation."
  exit 0
fi
exec "$bin/ZmEditII"
