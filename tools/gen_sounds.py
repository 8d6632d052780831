#!/usr/bin/env python3
"""Writes the game's sounds: 16-bit mono PCM WAV files synthesised here (tones, sweeps, filtered
noise, a small drum-and-chord loop) with a ".sound.json" beside each giving its length, under
content/Sounds.

The run's sounds: the coin (a short bright ding; the pickup raises its pitch coin after coin), jump,
roll, landing, footsteps, the crash, the board's kicks, swishes, roll and rail landing, the spray can's
hiss and shake, power-up and power-down, the jetpack and coin-magnet loops; the environment's passing train and car;
the race's ready beep, its sprint wind and top-acceleration hum (loops), the score tick, and the game
music (a loop of SECONDS_PER_BAR x BARS).

Run from anywhere: python3 tools/gen_sounds.py [--check]. With --check nothing is written; the exit
code is 1 when a committed file differs from what this script makes (the content test runs it so)."""
import io
import json
import math
import struct
import sys
import wave

from content_files import write_or_check

RATE = 22050


class Noise:
    """A repeatable white noise source (no global random state)."""

    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFF

    def next(self):
        self.s = (self.s * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.s / 2147483648.0 - 1.0


def env(t, attack, decay, length):
    """Linear attack, exponential decay, silent at `length`."""
    if t < attack:
        return t / attack
    tail = max(0.0, 1.0 - (t - attack) / max(1e-6, length - attack))
    return math.exp(-(t - attack) / decay) * tail


def render(length, sample):
    return [sample(i / RATE) for i in range(int(length * RATE))]


def tone(freq, t):
    return math.sin(2 * math.pi * freq * t)


def coin():
    return render(0.18, lambda t: 0.5 * env(t, 0.003, 0.05, 0.18) *
                  (tone(1568, t) if t < 0.05 else tone(2093, t)) * (0.8 + 0.2 * tone(6, t)))


def sweep(f0, f1, length, volume=0.5, square=False):
    def s(t):
        f = f0 + (f1 - f0) * t / length
        phase = 2 * math.pi * (f0 * t + (f1 - f0) * t * t / (2 * length))
        v = math.sin(phase)
        if square:
            v = 1.0 if v >= 0 else -1.0
            v *= 0.5
        return volume * env(t, 0.005, length / 2.5, length) * v
    return render(length, s)


def noise_burst(length, seed, cutoff, volume, decay):
    n = Noise(seed)
    a = math.exp(-2 * math.pi * cutoff / RATE)
    state = [0.0]
    def s(t):
        state[0] = a * state[0] + (1 - a) * n.next()
        return volume * env(t, 0.004, decay, length) * state[0] * 3
    return render(length, s)


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def roll():
    whoosh = noise_burst(0.35, 7, 900, 0.5, 0.15)
    return [v * math.sin(math.pi * i / len(whoosh)) for i, v in enumerate(whoosh)]


def landing():
    return mix(sweep(140, 60, 0.15, 0.7), noise_burst(0.1, 3, 1500, 0.3, 0.03))


def footstep():
    return noise_burst(0.06, 11, 2500, 0.25, 0.015)


def crash():
    return mix(noise_burst(0.7, 5, 3000, 0.6, 0.2), sweep(110, 40, 0.5, 0.8), noise_burst(0.3, 9, 600, 0.5, 0.1))


def arpeggio(notes, step, volume=0.35):
    def s(t):
        i = min(len(notes) - 1, int(t / step))
        local = t - i * step
        return volume * env(local, 0.004, step * 0.8, step * 1.6) * (tone(notes[i], t) + 0.3 * tone(notes[i] * 2, t))
    return render(step * len(notes) + step * 0.6, s)


def train_pass():
    rumble = noise_burst(2.5, 13, 250, 0.6, 1.5)
    clack = Noise(17)
    out = []
    for i, v in enumerate(rumble):
        t = i / RATE
        swell = math.sin(math.pi * t / 2.5)
        beat = 0.4 * env((t % 0.25), 0.002, 0.02, 0.25) * clack.next()
        out.append((v + beat) * swell)
    return out


def car_pass():
    return [v * math.sin(math.pi * i / (1.2 * RATE)) for i, v in
            enumerate(mix(sweep(180, 120, 1.2, 0.3, square=True), noise_burst(1.2, 19, 400, 0.3, 0.8)))]


def score_tick():
    return render(0.05, lambda t: 0.3 * env(t, 0.001, 0.01, 0.05) * tone(2637, t))


def ready():
    return render(1.0, lambda t: 0.4 * env(t % 0.5, 0.005, 0.12, 0.5) * tone(880 if t < 0.5 else 1320, t))


# The music: 4/4 at 120 beats a minute, a bass line, chords and hats over BARS bars (loops cleanly:
# every voice ends at the loop's end).
BPM = 120
BARS = 12
CHORDS = [(220.0, 261.63, 329.63), (174.61, 220.0, 261.63), (196.0, 246.94, 293.66), (164.81, 196.0, 246.94)]


def music():
    beat = 60.0 / BPM
    length = BARS * 4 * beat
    n = Noise(23)
    hats = [n.next() for _ in range(int(0.03 * RATE) + 2)]
    def s(t):
        bar = int(t / (4 * beat)) % len(CHORDS)
        b = t % beat
        chord = CHORDS[bar]
        pad = 0.06 * sum(tone(f, t) for f in chord)
        bass_note = chord[0] / 2 * (1.5 if int(t / beat) % 4 == 2 else 1.0)
        bass = 0.22 * env(b, 0.005, 0.25, beat) * tone(bass_note, t)
        kick = 0.35 * env(b, 0.002, 0.06, beat) * tone(55 + 60 * math.exp(-b * 40), t) if int(t / beat) % 2 == 0 else 0
        h = (t % (beat / 2))
        hat = 0.08 * hats[int(h * RATE)] * env(h, 0.001, 0.01, 0.03) if h < 0.03 else 0
        return pad + bass + kick + hat
    return render(length, s)


def sprint_wind():
    """The race sprint's looped rush: low filtered noise swelling twice a second (whole cycles, so the
    loop has no seam but the noise's)."""
    n = Noise(31)
    a = math.exp(-2 * math.pi * 700 / RATE)
    state = [0.0]
    def s(t):
        state[0] = a * state[0] + (1 - a) * n.next()
        return 0.45 * (0.7 + 0.3 * math.sin(2 * math.pi * 2 * t)) * state[0] * 3
    return render(1.0, s)


def acceleration_hum():
    """The race's top acceleration level, looped: an engine-like hum of whole cycles in one second."""
    return render(1.0, lambda t: 0.25 * (tone(110, t) + 0.5 * tone(220, t) + 0.25 * tone(330, t)) *
                  (0.85 + 0.15 * tone(8, t)))


def jetpack_loop():
    """The jetpack's thrust, looped: a low roar of filtered noise over a rumble of whole cycles."""
    n = Noise(41)
    a = math.exp(-2 * math.pi * 1200 / RATE)
    state = [0.0]
    def s(t):
        state[0] = a * state[0] + (1 - a) * n.next()
        return 0.5 * state[0] * 3 + 0.2 * tone(60, t) * (0.8 + 0.2 * tone(10, t))
    return render(1.0, s)


def magnet_loop():
    """The coin magnet's hum, looped: two close tones beating four times a second."""
    return render(1.0, lambda t: 0.3 * (tone(440, t) + tone(444, t)) * (0.7 + 0.3 * tone(2, t)))


def lowpass_noise(seed, cutoff_at):
    """Noise through a one-pole low-pass whose cutoff (Hz) `cutoff_at(t)` may move over time."""
    n = Noise(seed)
    state = [0.0]
    def s(t):
        a = math.exp(-2 * math.pi * cutoff_at(t) / RATE)
        state[0] = a * state[0] + (1 - a) * n.next()
        return state[0]
    return s


def hiss_source(seed, cutoff):
    """Bright noise: white noise less its own low-passed part (a one-pole high-pass)."""
    n = Noise(seed)
    a = math.exp(-2 * math.pi * cutoff / RATE)
    state = [0.0]
    def s(t):
        v = n.next()
        state[0] = a * state[0] + (1 - a) * v
        return v - state[0]
    return s


def board_swish(length, seed, low, high, volume):
    """A board flipping through the air: a breath of noise whose brightness rises and falls once."""
    src = lowpass_noise(seed, lambda t: low + (high - low) * math.sin(math.pi * t / length))
    return render(length, lambda t: volume * 3 * math.sin(math.pi * t / length) ** 2 * src(t))


def board_clack(length, seed, pitch, volume):
    """The board's tail striking the ground: a wooden knock (a damped low tone) under a sharp click."""
    click = lowpass_noise(seed, lambda t: 4000)
    def s(t):
        knock = env(t, 0.001, length / 5, length) * (tone(pitch, t) + 0.4 * tone(pitch * 2.7, t))
        snap = env(t, 0.0005, 0.006, length) * click(t) * 3
        return volume * (knock + snap)
    return render(length, s)


def board_roll():
    """The wheels rolling on the ground: low rumble with a quick wobble of its level."""
    src = lowpass_noise(43, lambda t: 350)
    return render(0.4, lambda t: 0.6 * 3 * math.sin(math.pi * t / 0.4) * (0.75 + 0.25 * tone(22, t)) * src(t))


def board_grind():
    """The board landing on a rail: a metal scrape of inharmonic partials over rough noise."""
    src = lowpass_noise(47, lambda t: 2500)
    length = 0.5
    def s(t):
        wobble = 1 + 0.01 * tone(13, t)
        metal = tone(1130 * wobble, t) + 0.6 * tone(1870 * wobble, t) + 0.4 * tone(2990 * wobble, t)
        return 0.4 * env(t, 0.004, 0.2, length) * (0.35 * metal + 2.5 * src(t))
    return render(length, s)


def spray(length, seed, cutoff, volume):
    """A spray can's hiss: bright noise that starts at once and trails off at the end."""
    src = hiss_source(seed, cutoff)
    return render(length, lambda t: volume * min(1.0, t / 0.01) * min(1.0, (length - t) / 0.08) * src(t))


def spray_shake():
    """A spray can shaken: four rattles of the ball inside, each a bright click with a small ring."""
    src = hiss_source(59, 2500)
    period = 0.12
    def s(t):
        local = t % period
        return 0.5 * env(local, 0.0005, 0.012, period) * (2 * src(t) + 0.5 * tone(3400, t))
    return render(4 * period, s)


SOUNDS = {
    "Sounds/Run/Coin": coin,
    "Sounds/Run/Jump": lambda: sweep(300, 900, 0.25),
    "Sounds/Run/SuperJump": lambda: sweep(250, 1400, 0.4, 0.5, square=True),
    "Sounds/Run/Roll": roll,
    "Sounds/Run/Landing": landing,
    "Sounds/Run/Footstep": footstep,
    "Sounds/Run/Crash": crash,
    # the board's tricks (kicks, swishes through the air, rolls and a rail landing) and the menu idle
    # pose's spray can (its hiss, a higher hiss and the shake)
    "Sounds/Run/BoardRoll": board_roll,
    "Sounds/Run/BoardKick": lambda: board_clack(0.14, 49, 220, 0.6),
    "Sounds/Run/BoardMiniKick": lambda: board_clack(0.08, 51, 340, 0.45),
    "Sounds/Run/BoardLong": lambda: board_swish(0.55, 53, 500, 3200, 0.5),
    "Sounds/Run/BoardMid": lambda: board_swish(0.32, 55, 600, 2800, 0.45),
    "Sounds/Run/BoardShort": lambda: board_swish(0.16, 57, 800, 2400, 0.4),
    "Sounds/Run/BoardLandingGrind": board_grind,
    "Sounds/Run/SprayPaint": lambda: spray(0.6, 61, 1800, 0.35),
    "Sounds/Run/SprayPaintHigh": lambda: spray(0.4, 67, 4000, 0.35),
    "Sounds/Run/SprayShake": spray_shake,
    "Sounds/Run/PowerUp": lambda: arpeggio([523.25, 659.25, 783.99, 1046.5], 0.08),
    "Sounds/Run/PowerDown": lambda: arpeggio([783.99, 659.25, 523.25, 392.0], 0.09),
    # the music player's power-up loops
    "Sounds/Run/JetpackLoop": jetpack_loop,
    "Sounds/Run/MagnetLoop": magnet_loop,
    "Sounds/Environment/TrainPass": train_pass,
    "Sounds/Environment/CarPass": car_pass,
    "Sounds/UI/ScoreTick": score_tick,
    "Sounds/UI/SlideIn": lambda: sweep(1400, 700, 0.16, 0.3),
    "Sounds/UI/Fanfare": lambda: arpeggio([659.25, 783.99, 987.77, 1318.51], 0.07),
    "Sounds/UI/DoubleReward": lambda: arpeggio([523.25, 1046.5, 783.99, 1567.98], 0.06),
    # the lucky-roll wheel: a ticking loop while it turns and a chime as the prize is won
    "Sounds/UI/WheelLoop": lambda: sum([sweep(900, 700, 0.05, 0.3) + [0.0] * int(RATE * 0.075) for _ in range(4)], []),
    "Sounds/UI/WheelReward": lambda: arpeggio([783.99, 987.77, 1174.66, 1567.98], 0.06),
    "Sounds/Race/Ready": ready,
    "Sounds/Race/EnergyLoop": sprint_wind,
    "Sounds/Race/AccLoop": acceleration_hum,
    # the duel's opponent found: a rising chime
    "Sounds/Race/matching": lambda: arpeggio([523.25, 783.99, 1046.5, 1567.98], 0.09),
    # the race's last seconds: a tick each second, a win and a loss at the end
    "Sounds/Race/Jieshu_num": lambda: sweep(1200, 1000, 0.08, 0.4),
    "Sounds/Race/Jieshu_win": lambda: arpeggio([523.25, 659.25, 783.99, 1046.5, 1318.51], 0.08),
    "Sounds/Race/Jieshu_lost": lambda: arpeggio([523.25, 466.16, 392.0, 311.13], 0.12),
    # the prop race's effects: a missile's launch, a prop striking a racer, a shield taking a prop, the
    # peel's dizziness, a bubble closing round a racer, the lightning dog's bark and the lightning's strike
    "Sounds/Race/Props/MissileFly": lambda: mix(sweep(300, 900, 0.45, 0.35), noise_burst(0.45, 23, 1800, 0.25, 0.3)),
    "Sounds/Race/Props/Explode": lambda: mix(noise_burst(0.6, 29, 2200, 0.6, 0.18), sweep(160, 50, 0.4, 0.7)),
    "Sounds/Race/Props/Defense": lambda: mix(sweep(1760, 1320, 0.3, 0.35), sweep(2640, 1980, 0.3, 0.2)),
    "Sounds/Race/Props/Dizzy": lambda: render(0.6, lambda t: 0.35 * env(t, 0.01, 0.25, 0.6) *
                                              tone(700 + 250 * math.sin(2 * math.pi * 7 * t), t)),
    "Sounds/Race/Props/Bubble": lambda: mix(sweep(400, 1200, 0.18, 0.4), noise_burst(0.1, 31, 3000, 0.15, 0.03)),
    "Sounds/Race/Props/DogBark": lambda: (sweep(620, 380, 0.12, 0.6, square=True) + [0.0] * int(RATE * 0.06) +
                                          sweep(640, 400, 0.12, 0.55, square=True)),
    "Sounds/Race/Props/Lightning": lambda: mix(noise_burst(0.5, 37, 5000, 0.7, 0.08), sweep(90, 40, 0.5, 0.6)),
    "Sounds/Music/GameMusic": music,
}


def wav_bytes(samples):
    peak = max(1e-6, max(abs(v) for v in samples))
    gain = min(1.0, 0.9 / peak)
    pcm = struct.pack("<%dh" % len(samples), *[int(max(-1.0, min(1.0, v * gain)) * 32767) for v in samples])
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm)
    return buf.getvalue()


def all_files():
    files = {}
    for path, make in SOUNDS.items():
        samples = make()
        files[path + ".wav"] = wav_bytes(samples)
        info = {"length": round(len(samples) / RATE, 4), "frequency": RATE, "channels": 1}
        files[path + ".sound.json"] = (json.dumps(info) + "\n").encode()
    return files


def main():
    return write_or_check("gen_sounds.py", all_files(), "--check" in sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())
