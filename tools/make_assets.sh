#!/usr/bin/env bash
# Writes every generated asset into the folder given (assets/ by default): the figure-set file, the
# pictures, the icons, the music with its renderings and the sound cues. readme.html is written by hand.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-assets}"
mkdir -p "$out"
for generator in make_figures make_artwork make_icons make_music make_sounds; do
  /usr/bin/python3 "tools/$generator.py" "$out" >/dev/null
done
tools/render_music.sh "$out"
