"""The three music loops: home (calm), hangar (bright) and fight (driving).

Each track is written out by hand as sections of eight bars (theme, variation, bridge, ...)
over one tempo and key, played by a handful of synthesised instruments in stereo. The whole
track is rendered into a buffer a little longer than the loop; what rings past the end is
folded back onto the start and the echoes wrap round, so the last sample runs straight into
the first. numpy only, no random state but fixed seeds: the same bytes every run.
"""

import numpy as np

RATE = 44100
TARGET_RMS_DB = -21.0  # several dB under the effects (about -13 to -16 dB), so they stay audible
PEAK_LIMIT = 0.9

MAJOR = (0, 2, 4, 5, 7, 9, 11)
MINOR = (0, 2, 3, 5, 7, 8, 10)


# ---- small signal tools --------------------------------------------------------------------------

def t_axis(n):
    return np.arange(n, dtype=np.float64) / RATE


def hz(midi):
    return 440.0 * 2 ** ((midi - 69) / 12.0)


def smooth(x, width):
    """Moving average over width samples, twice: a gentle low-pass."""
    width = max(1, int(width))
    if width == 1:
        return x
    k = np.ones(width) / width
    return np.convolve(np.convolve(x, k, "same"), k, "same")


def adsr(n, a, d, s, r):
    """Attack, decay and release in seconds, sustain level s; the release ends the note."""
    ia, idd, ir = (min(n, int(v * RATE)) for v in (a, d, r))
    ih = max(0, n - ia - idd - ir)
    e = np.concatenate([np.linspace(0, 1, ia, endpoint=False), np.linspace(1, s, idd, endpoint=False),
                        np.full(ih, s), np.linspace(s, 0, ir)])
    out = np.zeros(n)
    out[:min(n, len(e))] = e[:n]
    return out


def osc(freq, n, kind, vibrato=0.0):
    t = t_axis(n)
    f = freq * (1 + vibrato * np.sin(2 * np.pi * 5.5 * t) * np.clip(t / 0.25 - 0.4, 0, 1))
    ph = 2 * np.pi * np.cumsum(f) / RATE
    if kind == "sine":
        return np.sin(ph)
    cyc = (ph / (2 * np.pi)) % 1.0
    if kind == "saw":
        return 2 * cyc - 1
    if kind == "square":
        return np.where(cyc < 0.5, 0.8, -0.8)
    if kind == "tri":
        return 2 * np.abs(2 * cyc - 1) - 1
    raise ValueError(kind)


def noise(n, seed):
    return np.random.RandomState(seed).uniform(-1, 1, n)


# ---- instruments: each returns a mono note of n samples ------------------------------------------

def epiano(f, n):
    t = t_axis(n)
    body = np.sin(2 * np.pi * f * t) + 0.35 * np.sin(4 * np.pi * f * t) * np.exp(-t * 4)
    bell = 0.18 * np.sin(2 * np.pi * 3.01 * f * t) * np.exp(-t * 9)
    return (body + bell) * np.exp(-t * 1.8) * adsr(n, 0.004, 0.0, 1.0, 0.06)


def bell(f, n):
    t = t_axis(n)
    s = np.sin(2 * np.pi * f * t) + 0.4 * np.sin(2 * np.pi * 2.76 * f * t) * np.exp(-t * 5)
    return s * np.exp(-t * 2.6) * adsr(n, 0.003, 0.0, 1.0, 0.08)


def pluck(f, n):
    t = t_axis(n)
    bright = smooth(osc(f, n, "saw"), 5) * np.exp(-t * 14)
    return (bright * 0.7 + np.sin(2 * np.pi * f * t) * 0.5 * np.exp(-t * 6)) * adsr(n, 0.002, 0, 1, 0.03)


def lead(kind, soft):
    def play(f, n):
        s = smooth(osc(f, n, kind, 0.004), soft) + 0.3 * osc(f * 2.0, n, "sine", 0.004)
        return s * adsr(n, 0.012, 0.12, 0.75, min(0.12, n / RATE * 0.3))
    return play


def bass(kind):
    def play(f, n):
        s = smooth(osc(f, n, kind), 3 if kind != "tri" else 1) + 0.5 * np.sin(2 * np.pi * f * t_axis(n))
        return s * adsr(n, 0.004, 0.08, 0.7, min(0.05, n / RATE * 0.3))
    return play


def pad_chord(freqs, n, detune):
    s = sum(osc(f * (1 + detune), n, "saw") + osc(f * (1 - detune * 0.7), n, "saw") for f in freqs)
    return smooth(s, 14) * adsr(n, 0.35, 0.4, 0.8, 0.4) / max(1, len(freqs))


def kick(n=int(0.32 * RATE)):
    t = t_axis(n)
    f = 44 + 100 * np.exp(-t * 28)
    return np.sin(2 * np.pi * np.cumsum(f) / RATE) * np.exp(-t * 9)


def snare(seed, n=int(0.22 * RATE)):
    t = t_axis(n)
    x = noise(n, seed)
    return (x - smooth(x, 4)) * np.exp(-t * 17) * 0.9 + np.sin(2 * np.pi * 190 * t) * np.exp(-t * 28) * 0.5


def clap(seed, n=int(0.2 * RATE)):
    t = t_axis(n)
    x = noise(n, seed)
    bursts = sum(np.exp(-np.clip(t - o, 0, None) * 90) * (t >= o) for o in (0.0, 0.011, 0.022))
    return (x - smooth(x, 3)) * (bursts * 0.5 + np.exp(-t * 22) * 0.6)


def hat(seed, n=int(0.05 * RATE), decay=70):
    x = noise(n, seed)
    return (x - smooth(x, 2)) * np.exp(-t_axis(n) * decay) * 0.6


# ---- the score -----------------------------------------------------------------------------------

def degree_to_midi(tonic, scale, degree):
    """Scale degree (0 = tonic, 7 = its octave; "6#" raises a degree by a semitone) to MIDI."""
    sharp = 0
    if isinstance(degree, str):
        sharp = degree.count("#")
        degree = int(degree.rstrip("#"))
    octave, step = divmod(degree, 7)
    return tonic + 12 * octave + scale[step] + sharp


def chord_notes(tonic, scale, root_degree, quality):
    """Root-position triad on a scale degree; quality 'M' or 'm' forces the third."""
    root = degree_to_midi(tonic, scale, root_degree)
    third = {"M": 4, "m": 3}.get(quality)
    if third is None:
        third = degree_to_midi(tonic, scale, root_degree + 2) - root
    return [root, root + third, root + 7]


class Track:
    """A loop being rendered: a stereo buffer with room for what rings past the end."""

    def __init__(self, bpm, bars):
        self.beat = 60.0 / bpm
        self.length = int(round(bars * 4 * self.beat * RATE))
        self.buses = {}

    def bus(self, name):
        if name not in self.buses:
            self.buses[name] = np.zeros((2, self.length + 3 * RATE))
        return self.buses[name]

    def add(self, bus, sig, beat_at, gain, pan=0.0):
        """Mixes a mono sound at a beat position, panned with equal power (-1 left, 1 right)."""
        buf = self.bus(bus)
        i = int(round(beat_at * self.beat * RATE))
        n = min(len(sig), buf.shape[1] - i)
        if n <= 0:
            return
        angle = (pan + 1) * np.pi / 4
        buf[0, i:i + n] += sig[:n] * gain * np.cos(angle)
        buf[1, i:i + n] += sig[:n] * gain * np.sin(angle)

    def samples(self, beats):
        return max(1, int(beats * self.beat * RATE))

    def folded(self, bus):
        """A bus cut to the loop's length with its overhang added back onto the start."""
        buf = self.buses[bus]
        loop = buf[:, :self.length].copy()
        tail = buf[:, self.length:]
        for start in range(0, tail.shape[1], self.length):
            part = tail[:, start:start + self.length]
            loop[:, :part.shape[1]] += part
        return loop

    def echo(self, loop, beats, feedback, taps=3):
        """Ping-pong echo that wraps round the loop, so it is seamless too."""
        d = int(round(beats * self.beat * RATE))
        out = loop.copy()
        g = 1.0
        for k in range(1, taps + 1):
            g *= feedback
            shifted = np.roll(loop, d * k, axis=1)
            if k % 2:
                shifted = shifted[::-1]
            out += shifted * g
        return out


def play_line(track, bus, instrument, tonic, scale, line, start_bar, gain, pan=0.0, octave=0, legato=0.95):
    """A melody: list of bars, each a list of (degree or None, beats)."""
    for b, bar in enumerate(line):
        at = (start_bar + b) * 4
        for degree, beats in bar:
            if degree is not None:
                midi = degree_to_midi(tonic, scale, degree) + 12 * octave
                track.add(bus, instrument(hz(midi), track.samples(beats * legato)), at, gain, pan)
            at += beats


def harmony_line(line, shift):
    """The same melody a few scale steps away (a third below is shift -2)."""
    def moved(d):
        if d is None:
            return None
        if isinstance(d, str):
            return str(int(d.rstrip("#")) + shift)
        return d + shift
    return [[(moved(d), beats) for d, beats in bar] for bar in line]


def render(score):
    bars = sum(len(section["chords"]) for section in score["sections"])
    track = Track(score["bpm"], bars)
    tonic, scale = score["tonic"], score["scale"]
    bar = 0
    for section in score["sections"]:
        for i, (root, quality) in enumerate(section["chords"]):
            notes = chord_notes(tonic, scale, root, quality)
            score["accompany"](track, bar + i, notes, section["energy"], i)
        for part in section["melody"]:
            play_line(track, part.get("bus", "lead"), part["instrument"], tonic, scale, part["line"], bar,
                      part["gain"], part.get("pan", 0.0), part.get("octave", 0), part.get("legato", 0.95))
        bar += len(section["chords"])
    mix = np.zeros((2, track.length))
    for name, gain in score["buses"].items():
        loop = track.folded(name)
        echo = score.get("echo", {}).get(name)
        if echo:
            loop = track.echo(loop, *echo)
        mix += loop * gain
    return finish(mix)


def finish(mix):
    """Level to the target loudness; a soft knee keeps rare peaks under the limit."""
    # a slow level ride over the last two seconds meets the loudness the loop starts with, so
    # the join is as smooth to the ear as it is to the waveform
    ride = 2 * RATE
    start, end = (np.sqrt(np.mean(part ** 2)) for part in (mix[:, :RATE], mix[:, -RATE:]))
    target = np.clip(start / end, 10 ** (-2.5 / 20), 10 ** (2.5 / 20))
    mix[:, -ride:] *= np.linspace(1.0, target, ride)
    rms = np.sqrt(np.mean(mix ** 2))
    mix = mix * (10 ** (TARGET_RMS_DB / 20) / rms)
    knee = 0.7
    over = np.abs(mix) > knee
    mix[over] = np.sign(mix[over]) * (knee + (PEAK_LIMIT - knee) * np.tanh((np.abs(mix[over]) - knee) / (PEAK_LIMIT - knee)))
    return mix


# ---- home: calm and inviting, F major, 84 bpm ----------------------------------------------------

def home_accompany(track, bar, notes, energy, i):
    at = bar * 4
    track.add("pad", pad_chord([hz(n) for n in notes], track.samples(4.2), 0.004), at, 0.55, -0.35)
    track.add("pad", pad_chord([hz(n + 12) for n in notes], track.samples(4.2), 0.006), at, 0.3, 0.35)
    root = notes[0] - 24
    for b, beats in ((0, 1.5), (1.5, 0.5), (2, 2)):
        n = root if b != 2 else root + 7
        track.add("bass", bass("tri")(hz(n), track.samples(beats * 0.95)), at + b, 0.55)
    # a broken-chord figure on the electric piano, up and down
    order = [0, 1, 2, 3, 2, 1, 2, 1]
    arp = notes + [notes[0] + 12]
    for k in range(8):
        track.add("keys", epiano(hz(arp[order[k]] + 12), track.samples(1.0)), at + k * 0.5, 0.22,
                  -0.4 if k % 2 else 0.4)
    for k in range(8):
        track.add("drums", hat(bar * 31 + k, int(0.07 * RATE), 45), at + k * 0.5, 0.16 if k % 2 else 0.1, 0.3)
    if energy >= 2:
        track.add("drums", kick(), at, 0.35)
        track.add("drums", kick(), at + 2.5, 0.22)
        track.add("drums", snare(bar * 7, int(0.12 * RATE)), at + 3, 0.12, -0.1)


HOME_A = [[(2, 1.5), (1, 0.5), (0, 1), (2, 1)], [(5, 2), (4, 1), (2, 1)],
          [(3, 1.5), (2, 0.5), (3, 1), (5, 1)], [(4, 3), (None, 1)],
          [(2, 1.5), (1, 0.5), (0, 1), (2, 1)], [(5, 1), (7, 1), (5, 1), (4, 1)],
          [(3, 1), (2, 1), (1, 1), (3, 1)], [(1, 2), (-1, 1), (-3, 1)]]
HOME_B = [[(5, 1.5), (4, 0.5), (3, 1), (5, 1)], [(6, 2), (4, 1), (2, 1)],
          [(4, 1), (2, 0.5), (4, 0.5), (7, 1), (6, 1)], [(5, 3), (None, 1)],
          [(3, 0.5), (4, 0.5), (5, 1), (3, 1), (1, 1)], [(4, 1.5), (6, 0.5), (4, 1), (1, 1)],
          [(2, 1), (4, 1), (7, 1), (6, 0.5), (5, 0.5)], [(7, 3), (None, 1)]]
HOME_C = [[(5, 2), (4, 1), (5, 1)], [(3, 3), (2, 1)], [(0, 2), (2, 1), (4, 1)], [(4, 2), (1, 2)],
          [(5, 2), (7, 1), (5, 1)], [(3, 2), (5, 1), (3, 1)], [(1, 1), (3, 1), (5, 1), (8, 1)],
          [(6, 2), (4, 2)]]

HOME = {
    "bpm": 84, "tonic": 65, "scale": MAJOR, "accompany": home_accompany,
    "sections": [
        {"chords": [(0, ""), (5, ""), (3, ""), (4, ""), (0, ""), (5, ""), (1, ""), (4, "")], "energy": 1,
         "melody": [{"instrument": bell, "line": HOME_A, "gain": 0.42}]},
        {"chords": [(3, ""), (4, ""), (2, ""), (5, ""), (1, ""), (4, ""), (0, ""), (0, "")], "energy": 2,
         "melody": [{"instrument": epiano, "line": HOME_B, "gain": 0.42},
                    {"instrument": bell, "line": harmony_line(HOME_B, -2), "gain": 0.16, "pan": -0.5}]},
        {"chords": [(5, ""), (3, ""), (0, ""), (4, ""), (5, ""), (3, ""), (1, ""), (4, "")], "energy": 2,
         "melody": [{"instrument": lead("tri", 6), "line": HOME_C, "gain": 0.3, "octave": -1}]},
    ],
    "buses": {"pad": 0.5, "bass": 0.8, "keys": 0.6, "lead": 0.9, "drums": 0.8},
    "echo": {"lead": (0.75, 0.3), "keys": (1.5, 0.2)},
}


# ---- hangar: bright and bouncy, D major, 112 bpm -------------------------------------------------

def hangar_accompany(track, bar, notes, energy, i):
    at = bar * 4
    track.add("pad", pad_chord([hz(n) for n in notes], track.samples(4.1), 0.005), at, 0.45, 0.3)
    root = notes[0] - 24
    for k in range(8):
        n = root + (12 if k % 2 else 0)
        track.add("bass", bass("square")(hz(n), track.samples(0.45)), at + k * 0.5, 0.32)
    arp = [notes[0], notes[1], notes[2], notes[0] + 12]
    for k in range(16):
        pick = (0, 2, 1, 3, 2, 1, 3, 2)[k % 8]
        track.add("keys", pluck(hz(arp[pick] + 12), track.samples(0.4)), at + k * 0.25, 0.2,
                  -0.5 if k % 2 else 0.5)
    for k in range(4):
        track.add("drums", kick(), at + k, 0.55 if k % 2 == 0 else 0.4)
        if k % 2:
            track.add("drums", clap(bar * 11 + k), at + k, 0.42, 0.1)
    for k in range(8):
        track.add("drums", hat(bar * 13 + k), at + k * 0.5 + 0.0, 0.22 if k % 2 else 0.12, -0.3)
    if energy >= 2:
        for k in range(4):
            track.add("drums", hat(bar * 17 + k, int(0.03 * RATE), 110), at + k + 0.75, 0.12, 0.4)
    if i == 7:  # a clap roll into the next section
        for k, b in enumerate((3.25, 3.5, 3.75)):
            track.add("drums", clap(bar * 23 + k + 40), at + b, 0.22 + 0.08 * k, 0.3 - 0.3 * k)


HANGAR_A = [[(4, 0.5), (4, 0.5), (2, 0.5), (4, 0.5), (7, 1), (4, 1)], [(6, 0.5), (5, 0.5), (4, 1), (1, 1), (4, 1)],
            [(5, 0.5), (5, 0.5), (2, 0.5), (5, 0.5), (7, 1), (5, 1)], [(7, 0.5), (8, 0.5), (7, 1), (5, 1), (3, 1)],
            [(4, 0.5), (4, 0.5), (2, 0.5), (4, 0.5), (7, 1), (9, 1)], [(8, 1), (6, 0.5), (4, 0.5), (6, 1), (8, 1)],
            [(7, 1), (5, 0.5), (3, 0.5), (5, 1), (3, 0.5), (2, 0.5)], [(1, 2), (None, 1), (4, 0.5), (6, 0.5)]]
HANGAR_B = [[(3, 0.75), (5, 0.75), (7, 0.5), (5, 1), (3, 1)], [(4, 0.75), (7, 0.75), (9, 0.5), (7, 1), (4, 1)],
            [(4, 0.75), (6, 0.75), (8, 0.5), (6, 1), (4, 1)], [(5, 2), (4, 1), (2, 1)],
            [(3, 0.75), (5, 0.75), (7, 0.5), (10, 1), (9, 1)], [(7, 0.75), (9, 0.75), (11, 0.5), (9, 1), (7, 1)],
            [(8, 1), (7, 1), (5, 1), (4, 1)], [(4, 2), (6, 2)]]
# the last bar before the loop starts again runs on into the theme's first beat
HANGAR_A_LAST = HANGAR_A[:7] + [[(1, 1.5), (2, 0.5), (4, 1), (6, 1)]]
HANGAR_C = [[(5, 2), (7, 2)], [(6, 2), (4, 2)], [(3, 1), (5, 1), (7, 1), (5, 1)], [(4, 3), (2, 1)],
            [(1, 2), (3, 2)], [(4, 1), (6, 1), (8, 2)], [(7, 1), (5, 1), (3, 1), (5, 1)], [(6, 2), (4, 1), (6, 1)]]

HANGAR_A_CHORDS = [(0, ""), (4, ""), (5, ""), (3, ""), (0, ""), (4, ""), (3, ""), (4, "")]
HANGAR = {
    "bpm": 112, "tonic": 62, "scale": MAJOR, "accompany": hangar_accompany,
    "sections": [
        {"chords": HANGAR_A_CHORDS, "energy": 1,
         "melody": [{"instrument": lead("square", 4), "line": HANGAR_A, "gain": 0.3}]},
        {"chords": [(3, ""), (0, ""), (4, ""), (5, ""), (3, ""), (0, ""), (1, ""), (4, "")], "energy": 2,
         "melody": [{"instrument": lead("saw", 7), "line": HANGAR_B, "gain": 0.3},
                    {"instrument": pluck, "line": HANGAR_B, "gain": 0.18, "octave": 1, "pan": 0.5, "bus": "keys"}]},
        {"chords": [(5, ""), (2, ""), (3, ""), (0, ""), (1, ""), (4, ""), (3, ""), (4, "")], "energy": 1,
         "melody": [{"instrument": bell, "line": HANGAR_C, "gain": 0.5},
                    {"instrument": lead("tri", 3), "line": harmony_line(HANGAR_C, -2), "gain": 0.2, "pan": -0.4}]},
        {"chords": HANGAR_A_CHORDS, "energy": 2,
         "melody": [{"instrument": lead("square", 4), "line": HANGAR_A_LAST, "gain": 0.3},
                    {"instrument": lead("tri", 3), "line": harmony_line(HANGAR_A_LAST, -2), "gain": 0.18,
                     "pan": 0.45}]},
    ],
    "buses": {"pad": 0.45, "bass": 0.7, "keys": 0.65, "lead": 0.85, "drums": 0.75},
    "echo": {"lead": (0.75, 0.28), "keys": (0.5, 0.18)},
}


# ---- fight: driving, E minor, 150 bpm ------------------------------------------------------------

def fight_accompany(track, bar, notes, energy, i):
    at = bar * 4
    track.add("pad", pad_chord([hz(n - 12) for n in notes], track.samples(4.1), 0.006), at, 0.4, -0.2)
    root = notes[0] - 24
    for k in range(8):
        n = root + (12 if k in (3, 7) else 0)
        track.add("bass", bass("saw")(hz(n), track.samples(0.42)), at + k * 0.5, 0.34)
    arp = [notes[0], notes[1], notes[2], notes[0] + 12]
    for k in range(16):
        pick = (0, 1, 2, 3, 2, 1)[k % 6]
        track.add("keys", pluck(hz(arp[pick] + 12), track.samples(0.3)), at + k * 0.25, 0.15 + 0.04 * energy,
                  -0.45 if k % 2 else 0.45)
    for k in range(4):
        track.add("drums", kick(), at + k, 0.62)
        if k % 2:
            track.add("drums", snare(bar * 5 + k), at + k, 0.5, 0.05)
    if energy >= 2:
        track.add("drums", kick(), at + 2.5, 0.4)
    for k in range(16):
        track.add("drums", hat(bar * 19 + k, int(0.035 * RATE), 90), at + k * 0.25, 0.16 if k % 2 else 0.1,
                  0.35 if k % 4 < 2 else -0.35)
    if i == 7:  # a fill into the next section
        for k, b in enumerate((3.0, 3.25, 3.5, 3.75)):
            track.add("drums", snare(bar * 3 + k + 50), at + b, 0.25 + 0.06 * k, -0.2 + 0.13 * k)


FIGHT_A = [[(4, 0.5), (4, 0.5), (7, 0.5), (4, 0.5), (6, 0.5), (4, 0.5), (2, 0.5), (4, 0.5)],
           [(5, 0.5), (5, 0.5), (7, 0.5), (5, 0.5), (4, 1), (2, 1)],
           [(4, 0.5), (4, 0.5), (9, 0.5), (4, 0.5), (8, 0.5), (7, 0.5), (6, 1)],
           [(6, 1.5), (5, 0.5), (4, 1), (1, 1)],
           [(4, 0.5), (4, 0.5), (7, 0.5), (4, 0.5), (6, 0.5), (4, 0.5), (2, 0.5), (4, 0.5)],
           [(5, 0.5), (5, 0.5), (7, 0.5), (5, 0.5), (4, 1), (2, 1)],
           [(9, 1), (8, 0.5), (7, 0.5), (6, 1), (4, 1)],
           [(5, 1), (6, 1), (8, 1.5), (None, 0.5)]]
FIGHT_B = [[(10, 2), (9, 1), (7, 1)], [(7, 3), (4, 1)], [(9, 1), (7, 1), (5, 1), (7, 1)], [(8, 3), (6, 1)],
           [(10, 1), (11, 1), (12, 1), (10, 1)], [(11, 2), (9, 1), (7, 1)], [(8, 1), ("6#", 1), (4, 1), (8, 1)],
           [(4, 2), ("6#", 2)]]
FIGHT_C = [[(2, 1), (4, 1), (5, 2)], [(3, 1), (5, 1), (6, 2)], [(7, 4)], [(6, 1), (7, 1), (9, 2)],
           [(5, 1), (4, 1), (2, 2)], [(3, 1), (5, 1), (8, 2)], [(9, 2), (11, 2)], [(8, 2), ("6#", 2)]]

FIGHT_A_CHORDS = [(0, ""), (5, ""), (2, ""), (6, "")] * 2
FIGHT_B_CHORDS = [(3, ""), (0, ""), (5, ""), (6, ""), (3, ""), (0, ""), (4, "M"), (4, "M")]
FIGHT = {
    "bpm": 150, "tonic": 64, "scale": MINOR, "accompany": fight_accompany,
    "sections": [
        {"chords": FIGHT_A_CHORDS, "energy": 2,
         "melody": [{"instrument": lead("saw", 4), "line": FIGHT_A, "gain": 0.26, "legato": 0.8}]},
        {"chords": FIGHT_B_CHORDS, "energy": 2,
         "melody": [{"instrument": lead("saw", 6), "line": FIGHT_B, "gain": 0.26},
                    {"instrument": lead("square", 8), "line": FIGHT_B, "gain": 0.12, "octave": -1, "pan": -0.4}]},
        {"chords": [(5, ""), (6, ""), (0, ""), (0, ""), (5, ""), (6, ""), (2, ""), (4, "M")], "energy": 1,
         "melody": [{"instrument": lead("square", 5), "line": FIGHT_C, "gain": 0.28},
                    {"instrument": bell, "line": FIGHT_C, "gain": 0.2, "octave": 1, "pan": 0.45}]},
        {"chords": FIGHT_A_CHORDS, "energy": 2,
         "melody": [{"instrument": lead("saw", 4), "line": FIGHT_A, "gain": 0.26, "legato": 0.8},
                    {"instrument": lead("square", 6), "line": harmony_line(FIGHT_A, -2), "gain": 0.12,
                     "pan": 0.4, "legato": 0.8}]},
        {"chords": FIGHT_B_CHORDS, "energy": 2,
         "melody": [{"instrument": lead("saw", 6), "line": FIGHT_B, "gain": 0.24, "octave": 0},
                    {"instrument": pluck, "line": FIGHT_B, "gain": 0.2, "octave": 1, "pan": 0.4, "bus": "keys"}]},
    ],
    "buses": {"pad": 0.4, "bass": 0.75, "keys": 0.55, "lead": 0.8, "drums": 0.85},
    "echo": {"lead": (0.75, 0.25), "keys": (0.75, 0.15)},
}

TRACKS = {
    "Audio/game_bg_default.mp3": HOME,
    "Audio/fighter.mp3": HANGAR,
    "Audio/game_bg0.mp3": FIGHT,
}


def track(path):
    """The stereo loop for a music file, shape (2, samples), floats in [-1, 1]."""
    return render(TRACKS[path])
