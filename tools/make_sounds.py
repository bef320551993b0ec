# Sound-cue generator: synthesises the four short sounds of play from sine partials, envelopes and a
# little seeded noise, normalises each to the same peak and writes assets/brx0.wav .. brx3.wav.
# Standard library only; the output is the same at every run.

import math
import random
import struct
import wave
import sys
from pathlib import Path

# The assets folder, or the folder named on the command line.
ASSETS = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "assets"
RATE = 44100
# Every cue peaks here: loud enough to be heard over the music, never sharp.
PEAK_DBFS = -6.0


def seconds(n):
    return int(round(n * RATE))


def note_hz(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


def envelope(t, attack, decay):
    """A quick linear rise, then an exponential fall with time constant `decay` (seconds)."""
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


def add(buffer, start, samples):
    for i, value in enumerate(samples):
        if 0 <= start + i < len(buffer):
            buffer[start + i] += value


def fade_out(buffer, length):
    """Takes the last samples smoothly to zero so that no cue ends in a click."""
    n = min(seconds(length), len(buffer))
    for i in range(n):
        buffer[len(buffer) - n + i] *= 0.5 + 0.5 * math.cos(math.pi * i / n)


def brass_note(midi, length, velocity):
    """A soft brass-like tone: harmonics falling off, a quick swell, a late vibrato and a slow fade."""
    f = note_hz(midi)
    out = []
    phase = 0.0
    for i in range(seconds(length)):
        t = i / RATE
        vibrato = 1 + 0.004 * math.sin(2 * math.pi * 5.5 * t) * min(1.0, max(0.0, (t - 0.25) / 0.3))
        phase += 2 * math.pi * f * vibrato / RATE
        tone = sum(math.sin(k * phase) / k ** 1.6 for k in range(1, 8))
        swell = min(1.0, t / 0.03) * (0.85 + 0.15 * min(1.0, t / 0.2))
        release = min(1.0, (length - t) / 0.12)
        out.append(velocity * tone * swell * math.exp(-t / 2.5) * max(0.0, release))
    return out


def bell(midi, length, velocity):
    """A struck bell: a few inharmonic partials, the higher ones dying first."""
    f = note_hz(midi)
    partials = [(1.0, 1.0, 0.45), (2.0, 0.45, 0.25), (2.76, 0.3, 0.15), (5.4, 0.12, 0.06)]
    out = []
    for i in range(seconds(length)):
        t = i / RATE
        value = sum(a * math.sin(2 * math.pi * f * r * t) * envelope(t, 0.002, d) for r, a, d in partials)
        out.append(velocity * value)
    return out


def fanfare():
    """New record: a rising major arpeggio that lands on a held, shining top note over its chord."""
    buffer = [0.0] * seconds(2.3)
    lead = [(0.00, 72, 0.16), (0.15, 76, 0.16), (0.30, 79, 0.16), (0.45, 84, 1.75)]
    for start, midi, length in lead:
        add(buffer, seconds(start), brass_note(midi, length, 1.0))
    for midi in (64, 67, 72):
        add(buffer, seconds(0.45), brass_note(midi, 1.75, 0.45))
    add(buffer, seconds(0.45), bell(96, 1.2, 0.35))
    fade_out(buffer, 0.25)
    return buffer


def thud():
    """Landing: a low, soft knock, a falling sine with a breath of muffled noise at its start."""
    rng = random.Random(1)
    buffer = []
    phase = 0.0
    noise = 0.0
    for i in range(seconds(0.16)):
        t = i / RATE
        f = 70 + 110 * math.exp(-t / 0.025)
        phase += 2 * math.pi * f / RATE
        noise += 0.08 * (rng.uniform(-1, 1) - noise)  # a gentle low-pass keeps the noise dull
        # The woody overtone is what small speakers play; the low fundamental is what feels like weight.
        body = math.sin(phase) * envelope(t, 0.003, 0.045)
        body += 0.35 * math.sin(2.4 * phase) * envelope(t, 0.002, 0.02)
        buffer.append(body + 2.5 * noise * envelope(t, 0.001, 0.01))
    fade_out(buffer, 0.03)
    return buffer


def sweep():
    """Lines cleared: a bright rising glide with a fifth above it, fading as it climbs."""
    length = 0.5
    buffer = []
    phase = 0.0
    for i in range(seconds(length)):
        t = i / RATE
        f = 500 * (2400 / 500) ** (t / length)
        phase += 2 * math.pi * f / RATE
        tone = math.sin(phase) + 0.35 * math.sin(1.5 * phase) + 0.15 * math.sin(2 * phase)
        buffer.append(tone * min(1.0, t / 0.01) * (1 - t / length) ** 1.5)
    # A sparkle at the top of the glide.
    add(buffer, seconds(0.22), [0.4 * v for v in bell(93, 0.28, 1.0)])
    fade_out(buffer, 0.04)
    return buffer


def chime():
    """Bonus: two bell strokes a fifth apart."""
    buffer = [0.0] * seconds(0.95)
    add(buffer, 0, bell(88, 0.95, 1.0))
    add(buffer, seconds(0.09), bell(95, 0.86, 0.8))
    fade_out(buffer, 0.15)
    return buffer


def normalise(buffer):
    peak = max(abs(v) for v in buffer)
    scale = 10 ** (PEAK_DBFS / 20) / peak
    return [v * scale for v in buffer]


def write_wav(path, buffer):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in buffer)
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    cues = {"brx0.wav": fanfare, "brx1.wav": thud, "brx2.wav": sweep, "brx3.wav": chime}
    for name, make in cues.items():
        buffer = normalise(make())
        write_wav(ASSETS / name, buffer)
        rms = math.sqrt(sum(v * v for v in buffer) / len(buffer))
        length = len(buffer) / RATE
        print(f"{name}: {length:.2f} s, peak {PEAK_DBFS:.1f} dBFS, rms {20 * math.log10(rms):.1f} dBFS")


if __name__ == "__main__":
    main()
