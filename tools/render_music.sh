#!/usr/bin/env bash
# Renders each MIDI piece of the folder given (assets/ by default) into an Ogg Vorbis stream beside it,
# brx0.mid into brx0.ogg, with the synthesiser and soundfont the game plays MIDI files with: Debian's
# FluidSynth and TimGM6mb. The game plays a rendering instead of synthesising its MIDI file live while
# the MIDI file is the one whose SHA-256 the rendering records (its comment MIDI_SHA256).
# The same MIDI file, soundfont and tool versions give the same bytes: FluidSynth's fast render runs on
# no clock and reads no configuration file (-f /dev/null), and oggenc gets a fixed stream serial.
set -euo pipefail
cd "$(dirname "$0")/.."
folder="${1:-assets}"
soundfont=/usr/share/sounds/sf2/TimGM6mb.sf2
# The game sets the synthesiser's gain to 1.2 for a piece it synthesises, not FluidSynth's own 0.2: rendered
# at that gain, the first 30 s differ from what the game synthesises live by some 55 dB less than the
# music's own level, the rounding of the last bit.
gain=1.2
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
shopt -s failglob
for midi in "$folder"/*.mid; do
  name="$(basename "$midi" .mid)"
  # The fast render runs until the synthesiser's player ends, two seconds after the last event, just
  # as the live track does: the last notes ring out as they do live.
  fluidsynth -q -n -i -f /dev/null -r 44100 -g "$gain" -O s16 -T wav -F "$scratch/$name.wav" \
    "$soundfont" "$midi" </dev/null >/dev/null
  # FluidSynth reports a file it cannot read and still succeeds.
  [ -s "$scratch/$name.wav" ] || { echo "no rendering of $midi" >&2; exit 1; }
  oggenc -Q -s 1 -q 2 -c "MIDI_SHA256=$(sha256sum <"$midi" | cut -d' ' -f1)" \
    -o "$folder/$name.ogg" "$scratch/$name.wav"
done
