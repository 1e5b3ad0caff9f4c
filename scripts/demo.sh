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
"$bin/zm_make_sample" "$sample"
echo "Sample installation written to $sample"

# The programs read their settings from "ZmEdit.ini" beside them: the generator's own when it
# writes one, else one pointing at the sample for game and graphics directory alike.
if [ -f "$sample/ZmEdit.ini" ]; then
  cp "$sample/ZmEdit.ini" "$bin/ZmEdit.ini"
else
  printf '[Path]\r\nzchrpath=%s\r\npl8=%s\r\n[LangFile]\r\ntextfile=Zm.ENG\r\n' "$sample" "$sample" > "$bin/ZmEdit.ini"
fi
echo "Settings written to $bin/ZmEdit.ini"

if [ ! -x "$bin/ZmEditII" ]; then
  echo "ZmEditII is not built yet; stopping after the sample installation."
  exit 0
fi
exec "$bin/ZmEditII"
