# Music generator: writes the two background pieces assets/brx0.mid and assets/brx1.mid as General
# MIDI files — a melody over chords, a soft pad, a bass line and light percussion. The first piece is
# in C major, the second in A minor and closes on C major, so each leads into the other.
# Standard library only; the output is the same at every run.

import random
import struct
import sys
from pathlib import Path

# The assets folder, or the folder named on the command line.
ASSETS = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "assets"
TICKS = 480  # per quarter note
NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
DRUMS = 9  # the General MIDI percussion channel

# General MIDI programs (numbered from 0).
VIBRAPHONE, ELECTRIC_PIANO, NYLON_GUITAR = 11, 4, 24
FLUTE, SLOW_STRINGS, ACOUSTIC_BASS, FINGERED_BASS = 73, 49, 32, 33
KICK, SIDE_STICK, CLOSED_HAT = 36, 37, 42


def pitch(name):
    """'C4' is middle C (60); 'G#4' and 'Bb3' as usual."""
    letter, rest = name[0], name[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + NOTE_NAMES[letter] + shift


def notes(text):
    return [pitch(n) for n in text.split()]


# Each chord: the electric piano's voicing, the pad's voicing and the bass root.
CHORDS = {
    "Cmaj7": (notes("E4 G4 B4 D5"), notes("G3 C4 E4 B4"), pitch("C3")),
    "C": (notes("E4 G4 C5 D5"), notes("G3 C4 E4 G4"), pitch("C3")),
    "Am7": (notes("E4 G4 A4 C5"), notes("A3 C4 E4 G4"), pitch("A2")),
    "Am9": (notes("C4 E4 G4 B4"), notes("A3 E4 C5"), pitch("A2")),
    "Fmaj7": (notes("F4 A4 C5 E5"), notes("F3 C4 E4 A4"), pitch("F2")),
    "G6": (notes("D4 G4 B4 E5"), notes("G3 B3 D4 G4"), pitch("G2")),
    "G": (notes("B3 D4 G4 D5"), notes("G3 D4 B4"), pitch("G2")),
    "Gsus4": (notes("D4 G4 C5"), notes("G3 C4 D4 G4"), pitch("G2")),
    "G7": (notes("D4 F4 G4 B4"), notes("G3 B3 D4 F4"), pitch("G2")),
    "Em7": (notes("E4 G4 B4 D5"), notes("E3 B3 D4 G4"), pitch("E2")),
    "Dm7": (notes("D4 F4 A4 C5"), notes("D3 A3 C4 F4"), pitch("D2")),
    "E7sus4": (notes("D4 E4 A4 B4"), notes("E3 B3 D4 A4"), pitch("E2")),
    "E7": (notes("D4 E4 G#4 B4"), notes("E3 B3 D4 G#4"), pitch("E2")),
}


def bars(text):
    """Chords bar by bar, '|' between bars; two chords in a bar share it equally."""
    return [bar.split() for bar in text.split("|")]


def melody(text):
    """Notes with their length in beats, 'C5:1.5 R:0.5 ... | ...'; R is a rest and '|' a bar line.
    What stands between two bar lines fills whole bars of four beats (a note may hold over a bar)."""
    out = []
    for bar in text.split("|"):
        notes_of_bar = [item.split(":") for item in bar.split()]
        beats = sum(float(length) for _, length in notes_of_bar)
        assert beats > 0 and beats % 4 == 0, f"{beats} beats between bar lines: {bar}"
        out += [(None if name == "R" else pitch(name), float(length)) for name, length in notes_of_bar]
    return out


class Track:
    def __init__(self, channel, program, volume, pan, reverb):
        self.channel = channel
        self.events = []  # (tick, order, bytes): note-offs sort before note-ons at the same tick
        if program is not None:
            self.control(0, 0xC0, program)
        self.control(0, 0xB0, 7, volume)
        self.control(0, 0xB0, 10, pan)
        self.control(0, 0xB0, 91, reverb)

    def control(self, tick, status, *data):
        self.events.append((tick, 0, bytes([status | self.channel, *data])))

    def note(self, tick, length, key, velocity):
        velocity = max(1, min(127, int(velocity)))
        self.events.append((tick, 2, bytes([0x90 | self.channel, key, velocity])))
        self.events.append((tick + max(1, length), 1, bytes([0x80 | self.channel, key, 0])))

    def end(self):
        return max(tick for tick, _, _ in self.events)


def vlq(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append((value & 0x7F) | 0x80)
        value >>= 7
    return bytes(reversed(out))


def chunk(events, end_tick):
    data = bytearray()
    now = 0
    for tick, _, message in sorted(events, key=lambda e: (e[0], e[1])):
        data += vlq(tick - now) + message
        now = tick
    data += vlq(end_tick - now) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


class Piece:
    """One piece: a tempo, sections of chords, and the parts played over them."""

    def __init__(self, name, bpm, seed):
        self.name = name
        self.bpm = bpm
        self.rng = random.Random(seed)
        self.bar = 0
        self.parts = {}

    def part(self, key, channel, program, volume, pan, reverb=70):
        if key not in self.parts:
            self.parts[key] = Track(channel, program, volume, pan, reverb)
        return self.parts[key]

    def humanise(self, tick, velocity):
        """Small seeded variations in timing and touch, so the parts breathe a little."""
        return max(0, tick + self.rng.randint(-6, 6)), velocity + self.rng.randint(-5, 5)

    def play(self, track, tick, beats, key, velocity):
        tick, velocity = self.humanise(tick, velocity)
        track.note(tick, int(beats * TICKS), key, velocity)

    def section(self, chords, tune=None, lead=None, comp=True, bass="walk", drums=None, touch=1.0):
        start = self.bar * 4 * TICKS
        for index, bar in enumerate(chords):
            bar_tick = (self.bar + index) * 4 * TICKS
            share = 4 / len(bar)
            for n, name in enumerate(bar):
                tick = bar_tick + int(n * share * TICKS)
                self.chord(name, tick, share, comp, bass, touch)
            if drums:
                self.drum_bar(bar_tick, drums, touch)
        if tune:
            channel, program, volume, pan, velocity = lead
            track = self.part(("lead", program), channel, program, volume, pan)
            tick = start
            for key, beats in tune:
                if key is not None:
                    self.play(track, tick, beats * 0.95, key, velocity * touch)
                tick += int(beats * TICKS)
            assert tick == start + len(chords) * 4 * TICKS, (self.name, "tune does not fill its section")
        self.bar += len(chords)

    def chord(self, name, tick, beats, comp, bass, touch):
        piano, pad, root = CHORDS[name]
        strings = self.part("pad", 1, SLOW_STRINGS, 72, 50, 90)
        for key in pad:
            self.play(strings, tick, beats, key, 46 * touch)
        if comp:
            keys = self.part("comp", 2, ELECTRIC_PIANO, 88, 44)
            # A lilting 3 + 3 + 2 pattern over four beats; two-beat chords take its first stroke.
            strokes = [(0, 1.4, 58), (1.5, 1.4, 50), (3, 0.9, 46)] if beats == 4 else [(0, 1.8, 56)]
            if comp == "held":
                strokes = [(0, beats, 50)]
            for offset, length, velocity in strokes:
                for k, key in enumerate(piano):  # rolled, lowest note first
                    self.play(keys, tick + int(offset * TICKS) + 18 * k, length, key, velocity * touch)
        if bass:
            low = self.part("bass", 3, self.bass_program, 100, 64, 40)
            # The bass stays at or below D3, where it is felt more than heard.
            fifth = root + 7 if root + 7 <= pitch("D3") else root - 5
            octave = root + 12 if root + 12 <= pitch("D3") else root
            if bass == "walk" and beats == 4:
                self.play(low, tick, 1.9, root, 80 * touch)
                self.play(low, tick + 2 * TICKS, 0.9, fifth, 68 * touch)
                self.play(low, tick + 3 * TICKS, 0.9, octave, 62 * touch)
            else:
                self.play(low, tick, beats * 0.95, root, 76 * touch)

    def drum_bar(self, tick, kit, touch):
        kit_track = self.part("drums", DRUMS, None, 80, 64, 50)
        for eighth in range(8):
            velocity = 34 if eighth % 2 == 0 else 22  # the off-beats lighter
            self.play(kit_track, tick + eighth * TICKS // 2, 0.25, CLOSED_HAT, velocity * touch)
        for beat in (1, 3):
            self.play(kit_track, tick + beat * TICKS, 0.25, SIDE_STICK, 38 * touch)
        if kit == "full":
            self.play(kit_track, tick, 0.25, KICK, 52 * touch)
            self.play(kit_track, tick + 5 * TICKS // 2, 0.25, KICK, 40 * touch)

    def write(self, path):
        # The synthesiser lets the last notes ring for two seconds after the end anyway.
        end = max(track.end() for track in self.parts.values()) + TICKS
        conductor = [
            (0, 0, b"\xff\x03" + bytes([len(self.name)]) + self.name.encode()),
            (0, 0, b"\xff\x58\x04\x04\x02\x18\x08"),  # 4/4
            (0, 0, b"\xff\x51\x03" + (60_000_000 // self.bpm).to_bytes(3, "big")),  # microseconds a beat
        ]
        tracks = [chunk(conductor, end)] + [chunk(t.events, end) for t in self.parts.values()]
        header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TICKS)
        path.write_bytes(header + b"".join(tracks))
        return end * 60 / (self.bpm * TICKS)


def first_piece():
    """C major, unhurried: vibraphone over electric piano, the flute takes the middle section."""
    piece = Piece("Brixelle 0", 88, seed=10)
    piece.bass_program = ACOUSTIC_BASS
    vibes = (4, VIBRAPHONE, 100, 76, 92)
    flute = (5, FLUTE, 84, 84, 80)
    verse = bars("Cmaj7 | Am7 | Fmaj7 | G6 | Cmaj7 | Em7 | Fmaj7 | Gsus4 G")
    bridge = bars("Am7 | Em7 | Fmaj7 | Cmaj7 | Dm7 | Em7 | Fmaj7 | G7")
    tune = melody(
        "E5:1.5 D5:0.5 C5:1 G4:1 | A4:1.5 C5:0.5 E5:2 | F5:1 E5:0.5 D5:0.5 C5:1 A4:1 | B4:1.5 D5:0.5 G5:2 |"
        "E5:1.5 G5:0.5 B5:1 G5:1 | G5:1.5 E5:0.5 D5:1 B4:1 | C5:1 A4:0.5 C5:0.5 F5:1 E5:1 | D5:3 R:1"
    )
    answer = melody(
        "R:0.5 A4:0.5 C5:0.5 E5:0.5 G5:1.5 E5:0.5 | D5:1 B4:1 G4:2 |"
        "R:0.5 A4:0.5 C5:0.5 F5:0.5 A5:1.5 G5:0.5 | E5:3 R:1 | F5:1 E5:0.5 D5:0.5 A4:1 D5:1 |"
        "G5:1.5 E5:0.5 B4:2 | A4:1 C5:1 F5:1 E5:1 | D5:1 B4:1 F5:1 D5:1"
    )
    # The last time round, the tune climbs back up instead of resting, into the closing bars.
    home = tune[:-2] + melody("B4:1 D5:1 G5:2")
    piece.section(bars("Cmaj7 | Fmaj7 | Cmaj7 | Gsus4"), comp="held", bass="held")
    piece.section(verse, tune, vibes, drums="light")
    piece.section(bridge, answer, flute, drums="full")
    piece.section(verse, home, vibes, drums="full")
    coda = melody("A4:2 C5:2 | B4:2 D5:2 | E5:4 | C5:3.5 R:0.5")
    piece.section(bars("Fmaj7 | G6 | Cmaj7 | Cmaj7"), coda, vibes, comp="held", bass="held", touch=0.75)
    return piece


def second_piece():
    """A minor, a little slower: nylon guitar over electric piano, vibraphone in the middle; it closes on
    C major, where the first piece begins."""
    piece = Piece("Brixelle 1", 84, seed=11)
    piece.bass_program = FINGERED_BASS
    guitar = (4, NYLON_GUITAR, 110, 80, 70)
    vibes = (5, VIBRAPHONE, 96, 50, 92)
    verse = bars("Am9 | Fmaj7 | C | G | Am9 | Fmaj7 | Dm7 | E7sus4 E7")
    bridge = bars("Fmaj7 | G | Em7 | Am7 | Dm7 | G | Cmaj7 | E7")
    tune = melody(
        "E5:1 C5:0.5 B4:0.5 A4:1 B4:0.5 C5:0.5 | A4:1.5 G4:0.5 A4:1 C5:1 | E5:1.5 D5:0.5 C5:1 E5:1 |"
        "D5:2 B4:1 G4:1 | E5:1 A5:1 G5:0.5 E5:0.5 D5:0.5 E5:0.5 | C5:1.5 A4:0.5 F5:1 E5:1 |"
        "D5:1 F5:1 A5:1 G5:0.5 F5:0.5 | E5:2 G#4:1 B4:1"
    )
    answer = melody(
        "R:1 C5:0.5 F5:0.5 A5:1.5 G5:0.5 | G5:1 D5:1 B4:2 | R:1 B4:0.5 E5:0.5 G5:1.5 E5:0.5 | A5:2 E5:2 |"
        "F5:1 E5:0.5 D5:0.5 C5:1 A4:1 | B4:1 D5:1 G5:1 F5:1 | E5:1.5 D5:0.5 C5:1 B4:1 | G#4:2 B4:1 D5:1"
    )
    piece.section(bars("Am9 | Fmaj7 | Am9 | Fmaj7"), comp="held", bass="held")
    piece.section(verse, tune, guitar, drums="light")
    piece.section(bridge, answer, vibes, drums="full")
    piece.section(verse, tune, guitar, drums="full")
    coda = melody("A4:1 C5:1 F5:2 | D5:2 B4:2 | C5:7.5 R:0.5")
    piece.section(bars("Fmaj7 | G | Cmaj7 | Cmaj7"), coda, guitar, comp="held", bass="held", touch=0.75)
    return piece


def main():
    for name, make in (("brx0.mid", first_piece), ("brx1.mid", second_piece)):
        seconds = make().write(ASSETS / name)
        print(f"{name}: {seconds:.1f} s")


if __name__ == "__main__":
    main()
