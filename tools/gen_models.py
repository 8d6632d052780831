#!/usr/bin/env python3
"""Writes the run's and the menu's models and their textures: low-poly glTF 2.0 binaries (.glb) under
content/Models and PNG textures under content/Models/Textures, all built here from boxes, prisms and
cylinders, and the outfits' avatar textures under content/Textures/Avatars.

The runner and the guard are rigid parts on named bones (Root, Hip, Spine, HeadJoint, Head, LeftArm,
RightArm, LeftLeg, RightLeg), the same names the runner's template uses, and carry their clips as
glTF animations of the bones' rotations (the clip table names them by "model#clip"). Every other model
is one node per mesh. The clip tables (Characters/RunnerClips.json, the guard's clips) get each clip's
"animation" from CLIP_RULES; their other keys are left as written. Materials are a base colour times a texture; textures are light patterns so
the base colour is what reads at a distance.

Units follow the track: lanes 20 apart, a block 90 long, a train 16 x 24 x 90, the runner about 15
tall, +z ahead, +y up, the front of a model facing -z (towards the runner coming from behind).

Run from anywhere: python3 tools/gen_models.py [--check]. With --check nothing is written; the exit
code is 1 when a committed file differs from what this script makes (the content test runs it so)."""
import json
import math
import os
import re
import struct
import sys

from content_files import png, write_or_check

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
MODELS = "Models"
TEXTURES = "Models/Textures"


# ---- pictures -----------------------------------------------------------------------------------

def noise(x, y, seed):
    """A repeatable value in [0, 1) per pixel."""
    h = (x * 374761393 + y * 668265263 + seed * 144665) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65536.0


def grey(v, a=255):
    c = max(0, min(255, int(v * 255 + 0.5)))
    return (c, c, c, a)


def tex_cloth(x, y):  # knit rows
    return grey(0.86 + 0.1 * ((y // 2) % 2) + 0.04 * noise(x, y, 1))


def tex_skin(x, y):
    return grey(0.95 + 0.05 * noise(x, y, 2))


def tex_panel(x, y):  # a train side: a dark window band and panel seams
    if 20 <= y < 34 and (x % 16) not in (0, 1):
        return grey(0.35 + 0.1 * (y < 24))
    if x % 32 == 0 or y in (44, 45):
        return grey(0.7)
    return grey(0.92 + 0.06 * noise(x, y, 3))


def tex_stripes(x, y):  # barrier stripes
    return grey(1.0 if ((x + y) // 8) % 2 == 0 else 0.55)


def tex_metal(x, y):
    return grey(0.85 + 0.15 * noise(x // 2, y, 4))


def tex_gravel(x, y):
    return grey(0.72 + 0.28 * noise(x, y, 5))


def tex_wood(x, y):
    return grey(0.75 + 0.12 * math.sin(y * 0.9 + noise(0, y, 6) * 3) + 0.1 * noise(x, y, 7))


def tex_wall(x, y):  # brick courses with windows
    wx, wy = x % 16, y % 16
    if 4 <= wx < 12 and 3 <= wy < 12:
        return grey(0.4 + 0.25 * (wy < 6))
    if y % 4 == 0 or (x + 4 * ((y // 4) % 2)) % 8 == 0:
        return grey(0.7)
    return grey(0.9 + 0.1 * noise(x, y, 8))


def tex_plain(x, y):
    return grey(0.96 + 0.04 * noise(x, y, 9))


def tex_eye(x, y):  # an eye white with a dark pupil in the middle; the texture offset moves the pupil
    d = math.hypot(x - 31.5, y - 31.5)
    if d < 11:
        return grey(0.08)
    if d < 17:
        return (60, 110, 170, 255)
    return grey(0.97)


TEXTURE_MAKERS = {"cloth": tex_cloth, "skin": tex_skin, "panel": tex_panel, "stripes": tex_stripes,
                  "metal": tex_metal, "gravel": tex_gravel, "wood": tex_wood, "wall": tex_wall, "plain": tex_plain,
                  "eye": tex_eye}


# ---- geometry -----------------------------------------------------------------------------------

class Part:
    """Triangles of one material: positions, normals, uvs, 16-bit indices."""

    def __init__(self, material):
        self.material = material
        self.pos, self.nrm, self.uv, self.idx = [], [], [], []
        self.targets = {}  # blend shape name: per-vertex position offsets (missing: no offset)

    def target(self, name, deltas):
        self.targets[name] = list(deltas)

    def quad(self, a, b, c, d, uvs=((0, 0), (1, 0), (1, 1), (0, 1))):
        n = normal(a, b, c)
        base = len(self.pos)
        for p, t in zip((a, b, c, d), uvs):
            self.pos.append(p)
            self.nrm.append(n)
            self.uv.append(t)
        self.idx += [base, base + 1, base + 2, base, base + 2, base + 3]

    def tri(self, a, b, c, uvs=((0, 0), (1, 0), (0.5, 1))):
        n = normal(a, b, c)
        base = len(self.pos)
        for p, t in zip((a, b, c), uvs):
            self.pos.append(p)
            self.nrm.append(n)
            self.uv.append(t)
        self.idx += [base, base + 1, base + 2]


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def normal(a, b, c):
    u, v = sub(b, a), sub(c, a)
    n = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
    length = math.sqrt(n[0] ** 2 + n[1] ** 2 + n[2] ** 2) or 1.0
    return (n[0] / length, n[1] / length, n[2] / length)


def box(part, center, size, tile=None):
    """An axis box; faces wound counter-clockwise seen from outside. tile: world units per texture repeat."""
    cx, cy, cz = center
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    x0, x1, y0, y1, z0, z1 = cx - hx, cx + hx, cy - hy, cy + hy, cz - hz, cz + hz
    def uv(w, h):
        if not tile:
            return ((0, 0), (1, 0), (1, 1), (0, 1))
        return ((0, 0), (w / tile, 0), (w / tile, h / tile), (0, h / tile))
    W, H, D = size
    part.quad((x0, y0, z0), (x0, y1, z0), (x1, y1, z0), (x1, y0, z0), uv(H, W))  # front (-z)
    part.quad((x1, y0, z1), (x1, y1, z1), (x0, y1, z1), (x0, y0, z1), uv(H, W))  # back (+z)
    part.quad((x0, y0, z1), (x0, y1, z1), (x0, y1, z0), (x0, y0, z0), uv(H, D))  # left (-x)
    part.quad((x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1), uv(H, D))  # right (+x)
    part.quad((x0, y1, z0), (x0, y1, z1), (x1, y1, z1), (x1, y1, z0), uv(D, W))  # top
    part.quad((x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1), uv(W, D))  # bottom


def prism(part, center, radius, height, sides, axis="y", start=0.0):
    """A closed prism (a low-poly cylinder) along an axis."""
    def at(angle, h):
        a, b = radius * math.cos(angle), radius * math.sin(angle)
        if axis == "y":
            return (center[0] + a, center[1] + h, center[2] + b)
        if axis == "z":
            return (center[0] + a, center[1] + b, center[2] + h)
        return (center[0] + h, center[1] + a, center[2] + b)
    lo, hi = -height / 2, height / 2
    ring = [start + 2 * math.pi * i / sides for i in range(sides)]
    flip = axis == "z"
    for i in range(sides):
        a0, a1 = ring[i], ring[(i + 1) % sides]
        u0, u1 = i / sides, (i + 1) / sides
        quad = (at(a0, lo), at(a0, hi), at(a1, hi), at(a1, lo))
        if flip:
            quad = quad[::-1]
        part.quad(*quad, ((u0, 0), (u0, 1), (u1, 1), (u1, 0)))
        top, bottom = ((at(a0, hi), at(a1, hi)), (at(a1, lo), at(a0, lo)))
        c_hi, c_lo = at(0, hi), at(0, lo)
        c_hi = tuple(center[k] + (hi if "xyz"[k] == axis else 0) for k in range(3))
        c_lo = tuple(center[k] + (lo if "xyz"[k] == axis else 0) for k in range(3))
        if flip:
            part.tri(c_hi, top[0], top[1])
            part.tri(c_lo, bottom[0], bottom[1])
        else:
            part.tri(c_hi, top[1], top[0])
            part.tri(c_lo, bottom[1], bottom[0])


def wedge(part, x0, x1, y0, y1, z0, z1):
    """A ramp rising from (y0 at z0) to (y1 at z1) across x0..x1."""
    part.quad((x0, y0, z0), (x0, y1, z1), (x1, y1, z1), (x1, y0, z0))   # slope
    part.quad((x1, y0, z1), (x1, y1, z1), (x0, y1, z1), (x0, y0, z1))   # back
    part.tri((x0, y0, z0), (x0, y0, z1), (x0, y1, z1))
    part.tri((x1, y0, z0), (x1, y1, z1), (x1, y0, z1))
    part.quad((x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1))   # bottom


# ---- materials ------------------------------------------------------------------------------------

# name: (base colour, texture). The colours are what the game's materials have always shown, so the
# run reads the same at a distance (the screenshot test finds the runner, trains and coins by them).
MATERIALS = {
    "RunnerCloth": ((0.91, 0.64, 0.23), "cloth"),
    "RunnerPants": ((0.25, 0.3, 0.5), "cloth"),
    "RunnerSkin": ((0.93, 0.76, 0.62), "skin"),
    "RunnerCap": ((0.85, 0.2, 0.2), "plain"),
    "RunnerShoe": ((0.95, 0.95, 0.95), "plain"),
    "RunnerBrow": ((0.22, 0.14, 0.1), "plain"),
    "RunnerEye": ((1.0, 1.0, 1.0), "eye"),
    "GuardCloth": ((0.22, 0.27, 0.42), "cloth"),
    "GuardSkin": ((0.85, 0.68, 0.55), "skin"),
    "GuardHat": ((0.12, 0.14, 0.22), "plain"),
    "Dog": ((0.55, 0.38, 0.22), "cloth"),
    "TrainBody": ((0.18, 0.43, 0.71), "panel"),
    "TrainRoof": ((0.55, 0.58, 0.62), "metal"),
    "TrainWindow": ((0.2, 0.25, 0.3), "plain"),
    "TrainFront": ((0.95, 0.8, 0.2), "plain"),
    "MovingTrainBody": ((0.16, 0.62, 0.56), "panel"),
    "Barrier": ((0.85, 0.15, 0.12), "stripes"),
    "BarrierPost": ((0.8, 0.8, 0.8), "metal"),
    "Ramp": ((0.6, 0.5, 0.35), "wood"),
    "Coin": ((1.0, 0.82, 0.16), "plain"),
    "CoinRim": ((0.9, 0.62, 0.08), "plain"),
    "Jetpack": ((0.75, 0.75, 0.8), "metal"),
    "JetpackTank": ((0.9, 0.3, 0.1), "plain"),
    "Magnet": ((0.85, 0.1, 0.1), "plain"),
    "MagnetTip": ((0.9, 0.9, 0.9), "metal"),
    "Sneakers": ((0.2, 0.75, 0.25), "cloth"),
    "Multiplier": ((0.6, 0.25, 0.85), "plain"),
    "MysteryBox": ((0.3, 0.5, 0.95), "stripes"),
    "SaveMe": ((0.2, 0.85, 0.9), "plain"),
    "Pogo": ((0.95, 0.45, 0.7), "metal"),
    "Hoverboard": ((0.15, 0.8, 0.7), "stripes"),
    "Letter": ((0.95, 0.95, 0.4), "plain"),
    "Ground": ((0.5, 0.46, 0.4), "gravel"),
    "GroundShadow": ((0.38, 0.33, 0.26), "gravel"),
    "Sleeper": ((0.45, 0.33, 0.22), "wood"),
    "Rail": ((0.82, 0.8, 0.74), "metal"),
    "BuildingA": ((0.78, 0.52, 0.42), "wall"),
    "BuildingB": ((0.62, 0.66, 0.72), "wall"),
    "BuildingC": ((0.86, 0.8, 0.62), "wall"),
    "Roof": ((0.35, 0.3, 0.3), "metal"),
    "Fence": ((0.5, 0.55, 0.5), "metal"),
    "Pole": ((0.4, 0.42, 0.45), "metal"),
    "Lamp": ((1.0, 0.95, 0.7), "plain"),
    "Bench": ((0.55, 0.4, 0.25), "wood"),
    "Sign": ((0.2, 0.5, 0.3), "plain"),
    "Car": ((0.85, 0.75, 0.2), "panel"),
    "BoardJumper": ((0.55, 0.3, 0.85), "stripes"),
    "BoardSpring": ((0.85, 0.85, 0.9), "metal"),
    "BoardLow": ((0.9, 0.45, 0.15), "stripes"),
    "BoardGlider": ((0.35, 0.65, 0.95), "stripes"),
    "Wing": ((0.95, 0.95, 1.0), "plain"),
    "BoardTele": ((0.25, 0.25, 0.35), "metal"),
    "TeleRing": ((0.3, 0.95, 0.95), "plain"),
    "Fin": ((0.95, 0.2, 0.35), "plain"),
    "Flame": ((1.0, 0.55, 0.1), "plain"),
    "BoardFire": ((0.3, 0.08, 0.05), "stripes"),
    "FireTongue": ((1.0, 0.4, 0.05), "plain"),
    "BoardSpeed": ((0.85, 0.12, 0.1), "stripes"),
    "SpeedLine": ((0.95, 0.95, 1.0), "plain"),
    "Star": ((1.0, 0.85, 0.2), "plain"),
    "PropWood": ((0.6, 0.42, 0.25), "wood"),
    "PropRed": ((0.85, 0.15, 0.15), "plain"),
    "PropDark": ((0.15, 0.15, 0.18), "plain"),
    "Ring": ((1.0, 0.75, 0.2), "metal"),
    # The prop race: boxes, orbs, bands and the props' effects.
    "PropBox": ((0.98, 0.55, 0.1), "stripes"),
    "PropBoxMark": ((1.0, 0.95, 0.85), "plain"),
    "Energy": ((0.25, 0.85, 1.0), "plain"),
    "AccBand": ((0.2, 0.9, 0.35), "stripes"),
    "DecBand": ((0.9, 0.25, 0.2), "stripes"),
    "MissileBody": ((0.85, 0.85, 0.9), "metal"),
    "MissileNose": ((0.95, 0.2, 0.15), "plain"),
    "Flame2": ((1.0, 0.7, 0.15), "plain"),
    "FlyBody": ((0.2, 0.2, 0.25), "plain"),
    "FlyWing": ((0.8, 0.9, 1.0), "plain"),
    "Devil": ((0.75, 0.1, 0.45), "plain"),
    "Octopus": ((0.6, 0.3, 0.85), "plain"),
    "Shield": ((0.35, 0.7, 1.0), "plain"),
    "Peel": ((1.0, 0.9, 0.2), "plain"),
    "Bubble": ((0.6, 0.95, 1.0), "plain"),
    "Bolt": ((1.0, 1.0, 0.35), "plain"),
    "Burst": ((1.0, 0.45, 0.1), "plain"),
    # The main menu's video bag and its two pots.
    "VideoBag": ((0.55, 0.32, 0.82), "cloth"),
    "VideoBagTie": ((1.0, 0.8, 0.2), "plain"),
    "RedPot": ((0.92, 0.22, 0.2), "plain"),
    "GreenPot": ((0.25, 0.82, 0.35), "plain"),
}


# ---- models -------------------------------------------------------------------------------------

class Model:
    """Nodes (name, parent index, translation, parts) and animations."""

    def __init__(self):
        self.nodes = []
        self.animations = []  # (name, [(node index, [(t, (x angle, y angle, z angle) degrees)])])

    def node(self, name, parent=None, translation=(0, 0, 0)):
        self.nodes.append({"name": name, "parent": parent, "t": translation, "parts": []})
        return len(self.nodes) - 1

    def part(self, node, material):
        p = Part(material)
        self.nodes[node]["parts"].append(p)
        return p

    def index(self, name):
        return next(i for i, n in enumerate(self.nodes) if n["name"] == name)


def single(name, build):
    """A model of one node named `name` whose parts build(model, node) makes."""
    m = Model()
    n = m.node(name)
    build(m, n)
    return m


# The rig: bone, parent, position relative to the parent (the runner template's numbers).
RIG = [("Root", None, (0, 0, 0)), ("Hip", "Root", (0, 6, 0)), ("Spine", "Hip", (0, 3, 0)),
       ("HeadJoint", "Spine", (0, 6, 0)), ("Head", "HeadJoint", (0, 0, 0)),
       ("LeftArm", "Spine", (-2.6, 5, 0)), ("RightArm", "Spine", (2.6, 5, 0)),
       ("LeftLeg", "Hip", (-1.1, 0, 0)), ("RightLeg", "Hip", (1.1, 0, 0))]


def figure(mats, head_extra=None, build=1.0):
    """A runner-like figure on the rig; mats: cloth, pants, skin, hat, shoe."""
    cloth, pants, skin, hat, shoe = mats
    m = Model()
    for name, parent, t in RIG:
        m.node(name, m.index(parent) if parent else None, t)
    box(m.part(m.index("Spine"), cloth), (0, 3, 0), (4.2 * build, 6.4, 2.8 * build))
    # The waist reaches up under the shirt's hem: the spine turns about a point just above the hem, and
    # a hem bent forward must not open a gap to the hips.
    box(m.part(m.index("Hip"), pants), (0, 1.3, 0), (4.0 * build, 3.6, 2.6 * build))
    head = m.index("Head")
    box(m.part(head, skin), (0, 1.6, 0), (3.0, 3.2, 3.0))
    box(m.part(head, hat), (0, 3.45, 0.2), (3.2, 0.7, 3.4))
    if head_extra:
        head_extra(m, head)
    for side in ("LeftArm", "RightArm"):
        n = m.index(side)
        box(m.part(n, cloth), (0, -1.6, 0), (1.2, 3.4, 1.2))
        box(m.part(n, skin), (0, -3.9, 0), (1.0, 1.4, 1.0))
    for side in ("LeftLeg", "RightLeg"):
        n = m.index(side)
        box(m.part(n, pants), (0, -2.7, 0), (1.6, 5.2, 1.6))
        box(m.part(n, shoe), (0, -5.6, -0.4), (1.8, 1.0, 2.6))
    return m


def swing(frames, amplitude, phase=0.0, offset=0.0):
    return [(i / (frames - 1), offset + amplitude * math.sin(2 * math.pi * (i / (frames - 1)) + phase))
            for i in range(frames)]


def rig_clips(m, run_length, toprun=False):
    """The clips every figure plays: bone -> [(time, (x, y, z) degrees)]; with toprun, also the
    tournament celebration's start, idles, high five and miss."""
    def keys(pairs, axis=0):
        out = []
        for t, v in pairs:
            e = [0.0, 0.0, 0.0]
            e[axis] = v
            out.append((t, tuple(e)))
        return out
    def scaled(pairs, length):
        return [(round(t * length, 4), v) for t, v in pairs]
    run = {"LeftArm": keys(swing(9, 50)), "RightArm": keys(swing(9, 50, math.pi)),
           "LeftLeg": keys(swing(9, 45, math.pi)), "RightLeg": keys(swing(9, 45)),
           "Spine": keys(swing(9, 4, 0, 8))}
    jump = {"LeftArm": keys([(0, -20), (0.5, -150), (1, -160)]), "RightArm": keys([(0, -20), (0.5, -150), (1, -160)]),
            "LeftLeg": keys([(0, 0), (0.5, -60), (1, -40)]), "RightLeg": keys([(0, 0), (0.5, 20), (1, 10)])}
    # A tuck: bent forward over the knees drawn up to the chest, head down, arms round the shins, the
    # body leaning into the roll and back. Stretched out, the figure would lie along the rails like a fall.
    roll = {"Hip": keys([(0, 0), (0.25, 45), (0.75, 45), (1, 0)]),
            "Spine": keys([(0, 30), (0.25, 65), (0.75, 65), (1, 30)]),
            "HeadJoint": keys([(0, 10), (0.25, 35), (0.75, 35), (1, 10)]),
            "LeftLeg": keys([(0, -60), (0.25, -135), (0.75, -135), (1, -60)]),
            "RightLeg": keys([(0, -60), (0.25, -135), (0.75, -135), (1, -60)]),
            "LeftArm": keys([(0, -60), (0.25, -120), (0.75, -120), (1, -60)]),
            "RightArm": keys([(0, -60), (0.25, -120), (0.75, -120), (1, -60)])}
    dodge = lambda s: {"Spine": keys([(0, 0), (0.5, s * 20), (1, 0)], 2),
                       "LeftArm": keys([(0, 0), (0.5, -s * 40), (1, 0)], 2),
                       "RightArm": keys([(0, 0), (0.5, -s * 40), (1, 0)], 2)}
    land = {"Spine": keys([(0, 0), (0.4, 25), (1, 8)]), "LeftLeg": keys([(0, -30), (0.4, -50), (1, 0)]),
            "RightLeg": keys([(0, -30), (0.4, -50), (1, 0)])}
    idle = {"Spine": keys(swing(5, 2)), "LeftArm": keys(swing(5, 5, 0, 5), 2), "RightArm": keys(swing(5, 5, 0, -5), 2)}
    death = {"Root": keys([(0, 0), (1, -90)]), "LeftArm": keys([(0, 0), (1, -170)]),
             "RightArm": keys([(0, 0), (1, -170)])}
    stumble = {"Spine": keys([(0, 0), (0.3, 35), (1, 0)]), "LeftArm": keys([(0, 0), (0.3, -90), (1, 0)]),
               "RightArm": keys([(0, 0), (0.3, -70), (1, 0)])}
    hang = {"LeftLeg": keys(swing(5, 15, 0, -30)), "RightLeg": keys(swing(5, 15, math.pi, -10)),
            "LeftArm": keys(swing(5, 20, 0, -140)), "RightArm": keys(swing(5, 20, math.pi, -140))}
    table = [("run", run, run_length), ("jump", jump, 0.6), ("roll", roll, 0.6), ("dodgeLeft", dodge(1), 0.4),
             ("dodgeRight", dodge(-1), 0.4), ("landing", land, 0.4), ("idle", idle, 2.0), ("death", death, 0.6),
             ("stumble", stumble, 0.6), ("hangtime", hang, 0.66)]
    if toprun:
        table += [(name, bones, length) for name, (bones, length, _) in toprun_poses(keys).items()]
        table.append((NAME_EVENT_IDLE, name_event_idle(keys), NAME_EVENT_IDLE_LENGTH))
        table += [(name, bones, length) for name, (bones, length, _) in buddy_poses(keys).items()]
    # Every clip keys every bone: a bone a clip left alone would keep the pose the clip before gave it
    # (the crash's fall would stay on the root through the next run).
    still = keys([(0, 0), (1, 0)])
    for name, bones, length in table:
        every = {b: bones.get(b, still) for b, _, _ in RIG}
        m.animations.append((name, [(m.index(b), scaled(k, length)) for b, k in every.items()]))


def toprun_poses(keys):
    """The tournament celebration's clips: name -> (bones, length in seconds, wrap). The start clip
    waves with both arms; three idles (a sway, a look around, a raised hand waiting for the high five)
    follow in random order; the hit slaps the raised hand forward, the miss swings through and stumbles."""
    return {
        "toprunStart": ({"LeftArm": keys([(0, 0), (0.3, -160), (0.5, -140), (0.7, -160), (1, -150)]),
                         "RightArm": keys([(0, 0), (0.3, -160), (0.5, -140), (0.7, -160), (1, -150)]),
                         "Spine": keys([(0, 0), (0.3, -8), (1, -4)])}, 1.2, "Once"),
        "toprunIdle1": ({"Spine": keys(swing(9, 5), 2), "LeftArm": keys(swing(9, 8, 0, 10), 2),
                         "RightArm": keys(swing(9, 8, 0, -10), 2)}, 2.0, "Once"),
        "toprunIdle2": ({"HeadJoint": keys(swing(9, 30), 1), "Spine": keys(swing(9, 6), 1),
                         "LeftArm": keys([(0, 8), (1, 8)], 2), "RightArm": keys([(0, -8), (1, -8)], 2)}, 1.6, "Once"),
        "toprunIdle3": ({"RightArm": keys(swing(9, 10, 0, -120)), "Spine": keys(swing(9, 3, 0, -5)),
                         "LeftArm": keys([(0, 10), (1, 10)], 2)}, 1.4, "Once"),
        "toprunHit": ({"RightArm": keys([(0, -120), (0.3, -160), (0.5, -95), (1, -110)]),
                       "Spine": keys([(0, 0), (0.4, 15), (1, 5)]),
                       "LeftArm": keys([(0, 0), (0.4, -40), (1, -20)])}, 0.9, "ClampForever"),
        "toprunMiss": ({"RightArm": keys([(0, -120), (0.3, -170), (0.6, -30), (1, -10)]),
                        "Spine": keys([(0, 0), (0.5, 30), (1, 12)]),
                        "LeftArm": keys([(0, 0), (0.5, -70), (1, -20)], 2)}, 1.0, "ClampForever"),
    }


# The letter event's idle: the focused character of the event's strip sways and waves with its right
# hand, its head turning with the sway; the loop starts and ends in the same pose, so it repeats
# without a jump. Every character's part names it as its name-event idle.
NAME_EVENT_IDLE = "nameEventIdle"
NAME_EVENT_IDLE_LENGTH = 2.4
NAME_EVENT_IDLE_CLIP = "Animation/Avatar/NameEventIdle"


def name_event_idle(keys):
    return {"Spine": keys(swing(9, 6), 2), "HeadJoint": keys(swing(9, 12), 1),
            "RightArm": keys(swing(9, 25, 0, -140)), "LeftArm": keys(swing(9, 6, 0, 12), 2),
            "LeftLeg": keys(swing(9, 4, math.pi)), "RightLeg": keys(swing(9, 4))}


def name_event_idle_file():
    clip = {"length": NAME_EVENT_IDLE_LENGTH, "fps": 30, "wrap": "Loop",
            "animation": f"{MODELS}/Runner#{NAME_EVENT_IDLE}"}
    return {f"{NAME_EVENT_IDLE_CLIP}.clip.json": (json.dumps(clip, indent=1) + "\n").encode()}




def buddy_poses(keys):
    """The four dance steps a sale popup's character plays in turn: name -> (bones, length, wrap). Arms
    pumped in turn, a hip twist with stepping feet, a wave over the head, and a bow."""
    return {
        "buddyAnim1": ({"LeftArm": keys(swing(9, 60, 0, -90)), "RightArm": keys(swing(9, 60, math.pi, -90)),
                        "Spine": keys(swing(9, 6), 2)}, 1.2, "Once"),
        "buddyAnim2": ({"Hip": keys(swing(9, 25), 1), "LeftLeg": keys(swing(9, 20, 0, -10)),
                        "RightLeg": keys(swing(9, 20, math.pi, -10)), "LeftArm": keys([(0, 20), (1, 20)], 2),
                        "RightArm": keys([(0, -20), (1, -20)], 2)}, 1.4, "Once"),
        "buddyAnim3": ({"RightArm": keys(swing(9, 25, 0, -160), 2), "Spine": keys(swing(9, 4, 0, -4), 2),
                        "HeadJoint": keys(swing(9, 12), 1)}, 1.6, "Once"),
        "buddyAnim4": ({"Spine": keys([(0, 0), (0.4, 35), (0.7, 35), (1, 0)]),
                        "HeadJoint": keys([(0, 0), (0.4, 15), (0.7, 15), (1, 0)]),
                        "LeftArm": keys([(0, 0), (0.4, 30), (1, 0)], 2),
                        "RightArm": keys([(0, 0), (0.4, -30), (1, 0)], 2)}, 1.2, "Once"),
    }


# The tournament celebration's and the sale popup's dance clip files, one per clip of the runner (the
# templates name them).
TOPRUN_CLIPS = "Animation/Avatar"


def toprun_clip_files():
    files = {}
    for name, (_, length, wrap) in toprun_poses(lambda pairs, axis=0: []).items():
        clip = {"length": length, "fps": 30, "wrap": wrap, "animation": f"{MODELS}/Runner#{name}"}
        files[f"{TOPRUN_CLIPS}/TopRun{name[6:]}.clip.json"] = (json.dumps(clip, indent=1) + "\n").encode()
    for name, (_, length, wrap) in buddy_poses(lambda pairs, axis=0: []).items():
        clip = {"length": length, "fps": 30, "wrap": wrap, "animation": f"{MODELS}/Runner#{name}"}
        files[f"{TOPRUN_CLIPS}/Buddy{name[9:]}.clip.json"] = (json.dumps(clip, indent=1) + "\n").encode()
    return files


def eyes(m, head):
    """The face's own mesh on the head bone: brows (sub-mesh 0) and the eyes (sub-mesh 1, the eye material
    whose texture offset moves the pupils), with the blend shape "blink" (shape 0) that shuts them."""
    n = m.node("Eyes", head)
    brows, whites = m.part(n, "RunnerBrow"), m.part(n, "RunnerEye")
    z, w, h, y = -1.53, 0.62, 0.72, 1.95
    brow_drop, whites_shut = [], []
    for side in (-1, 1):
        x = side * 0.68
        x0, x1, y0, y1 = x - w / 2, x + w / 2, y - h / 2, y + h / 2
        whites.quad((x0, y0, z), (x0, y1, z), (x1, y1, z), (x1, y0, z), ((0, 1), (0, 0), (1, 0), (1, 1)))
        # shut: top and bottom edges meet a little below the middle, as lids do
        whites_shut += [(0, h * 0.4, 0), (0, -h * 0.6, 0), (0, -h * 0.6, 0), (0, h * 0.4, 0)]
        b0, b1 = y1 + 0.12, y1 + 0.3
        brows.quad((x0 - 0.05, b0, z), (x0 - 0.05, b1, z), (x1 + 0.05, b1, z), (x1 + 0.05, b0, z))
        brow_drop += [(0, -0.18, 0)] * 4
    whites.target("blink", whites_shut)
    brows.target("blink", brow_drop)


def face_forward(m):
    """Turns a figure built facing -z round to face +z, the way it runs (the camera sees its back): every
    position, normal and blend-shape offset mirrored in z, each triangle rewound to keep facing out."""
    for node in m.nodes:
        for p in node["parts"]:
            p.pos = [(x, y, -z) for x, y, z in p.pos]
            p.nrm = [(x, y, -z) for x, y, z in p.nrm]
            p.idx = [i for t in range(0, len(p.idx), 3) for i in (p.idx[t], p.idx[t + 2], p.idx[t + 1])]
            p.targets = {k: [(x, y, -z) for x, y, z in d] for k, d in p.targets.items()}
    return m


# An outfit dresses the torso and the head with one material, so its picture is an atlas: the outfit's
# colour in the left half, the skin and the cap in two columns of the right half. The runner's torso
# samples the left half and its head the two columns (u spans, in texels of a 16-wide picture, kept
# inside each column so filtering never blends a neighbour in).
ATLAS_U = {"RunnerCloth": (1 / 16, 7 / 16), "RunnerSkin": (9.5 / 16, 10.5 / 16), "RunnerCap": (13.5 / 16, 14.5 / 16)}


def atlas_uvs(m, bone):
    for p in m.nodes[m.index(bone)]["parts"]:
        span = ATLAS_U.get(p.material)
        if span:
            p.uv = [(span[0] + u * (span[1] - span[0]), v) for u, v in p.uv]


def runner():
    def cap_brim(m, head):
        box(m.part(head, "RunnerCap"), (0, 3.2, -1.9), (3.0, 0.3, 1.6))
    m = figure(("RunnerCloth", "RunnerPants", "RunnerSkin", "RunnerCap", "RunnerShoe"), cap_brim)
    atlas_uvs(m, "Spine")
    atlas_uvs(m, "Head")
    eyes(m, m.index("Head"))
    face_forward(m)
    rig_clips(m, 0.66, toprun=True)
    return m


def guard():
    def badge(m, head):
        box(m.part(head, "Coin"), (0, 3.5, -1.8), (0.8, 0.8, 0.2))
    m = figure(("GuardCloth", "GuardCloth", "GuardSkin", "GuardHat", "GuardHat"), badge, build=1.2)
    dog = m.node("Dog", m.index("Root"), (-6, 0, 4))
    p = m.part(dog, "Dog")
    box(p, (0, 2.6, 0), (2.4, 2.4, 6))
    box(p, (0, 4.2, -3.6), (2, 2, 2.4))
    for x in (-0.8, 0.8):
        for z in (-2.2, 2.2):
            box(p, (x, 0.8, z), (0.6, 1.6, 0.6))
    face_forward(m)
    rig_clips(m, 0.8)
    return m


def carriage(body, with_front):
    """A carriage 16 x 24 x 90 from z 0 to 90; the front (z 0) has a windscreen and lights."""
    def build(m, n):
        box(m.part(n, body), (0, 12.5, 45), (16, 21, 90), tile=24)
        p = m.part(n, "TrainRoof")
        box(p, (0, 23.5, 45), (15, 1.2, 88))
        box(p, (0, 1, 45), (12, 2, 86))  # bogies
        w = m.part(n, "TrainWindow")
        for z in range(8, 90, 12):
            box(w, (-8.05, 15, z + 4), (0.2, 5, 7))
            box(w, (8.05, 15, z + 4), (0.2, 5, 7))
        if with_front:
            box(w, (0, 16, -0.1), (12, 6, 0.3))
            f = m.part(n, "TrainFront")
            box(f, (0, 6, -0.15), (16, 4, 0.3))
            for x in (-5, 5):
                box(m.part(n, "Lamp"), (x, 9.5, -0.2), (2, 1.5, 0.2))
    return build


def barrier(kind):
    def build(m, n):
        posts = m.part(n, "BarrierPost")
        if kind == "jump":  # a low striped board on two legs
            for x in (-7, 7):
                box(posts, (x, 3, 1), (1, 6, 1))
            box(m.part(n, "Barrier"), (0, 6, 1), (16, 3, 1.2))
        else:  # an overhead board the runner rolls under
            for x in (-7.5, 7.5):
                box(posts, (x, 10, 1), (1, 20, 1))
            box(m.part(n, "Barrier"), (0, 15, 1), (16, 10, 1.2))
    return build


def ramp(m, n):
    wedge(m.part(n, "Ramp"), -8, 8, 0, 4, 0, 60)


def coin(m, n):
    prism(m.part(n, "Coin"), (0, 0, 0), 3, 0.7, 12, "z", math.pi / 12)
    prism(m.part(n, "CoinRim"), (0, 0, 0), 2, 0.9, 12, "z", math.pi / 12)


def jetpack(m, n):
    box(m.part(n, "Jetpack"), (0, 0, 0), (4, 5, 2))
    for x in (-1.3, 1.3):
        prism(m.part(n, "JetpackTank"), (x, 0.2, 1.6), 1, 5, 8)


def magnet(m, n):
    p = m.part(n, "Magnet")
    box(p, (0, -2, 0), (6, 1.6, 1.6))
    for x in (-2.2, 2.2):
        box(p, (x, 0.4, 0), (1.6, 4, 1.6))
        box(m.part(n, "MagnetTip"), (x, 2.9, 0), (1.6, 1, 1.6))


def sneakers(m, n):
    p = m.part(n, "Sneakers")
    for x in (-1.6, 1.6):
        box(p, (x, -0.5, 0.5), (2.2, 1.4, 4.5))
        box(p, (x, 1.0, 1.5), (2.2, 1.8, 2.2))
    box(m.part(n, "RunnerShoe"), (0, -1.35, 0.5), (5.6, 0.4, 4.7))


def multiplier(m, n):
    """A five-pointed star prism."""
    p = m.part(n, "Multiplier")
    pts = []
    for i in range(10):
        r = 3.2 if i % 2 == 0 else 1.4
        a = math.pi / 2 + i * math.pi / 5
        pts.append((r * math.cos(a), r * math.sin(a)))
    d = 0.6
    for i in range(10):
        (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % 10]
        p.tri((0, 0, -d), (x1, y1, -d), (x0, y0, -d))
        p.tri((0, 0, d), (x0, y0, d), (x1, y1, d))
        p.quad((x0, y0, -d), (x1, y1, -d), (x1, y1, d), (x0, y0, d))


def mystery_box(m, n):
    box(m.part(n, "MysteryBox"), (0, 0, 0), (4.5, 4.5, 4.5))
    box(m.part(n, "Coin"), (0, 2.4, 0), (4.7, 0.6, 1))


def save_me(m, n):
    """A key."""
    p = m.part(n, "SaveMe")
    prism(p, (0, 1.6, 0), 1.6, 0.6, 8, "z")
    box(p, (0, -1.2, 0), (0.8, 4, 0.6))
    box(p, (0.8, -2.6, 0), (1.2, 0.6, 0.6))


def mystery_powerup(m, n):
    """An octahedron."""
    p = m.part(n, "Multiplier")
    r = 2.8
    top, bottom = (0, r, 0), (0, -r, 0)
    ring = [(r, 0, 0), (0, 0, r), (-r, 0, 0), (0, 0, -r)]
    for i in range(4):
        a, b = ring[i], ring[(i + 1) % 4]
        p.tri(top, b, a)
        p.tri(bottom, a, b)


def pogo(m, n):
    p = m.part(n, "Pogo")
    prism(p, (0, 0, 0), 0.3, 8, 6)
    box(p, (0, -2.5, 0), (3, 0.4, 0.8))
    box(m.part(n, "Jetpack"), (0, 3.6, 0), (3, 0.5, 0.5))


def hoverboard(m, n):
    box(m.part(n, "Hoverboard"), (0, 0, 0), (3, 0.5, 8), tile=4)
    for z in (-2.5, 2.5):
        prism(m.part(n, "Jetpack"), (0, -0.5, z), 0.5, 3, 6, "x")


def deck(m, n, material, length=8.0, width=3.0):
    box(m.part(n, material), (0, 0, 0), (width, 0.5, length), tile=4)


def jumpboard(m, n):
    deck(m, n, "BoardJumper")
    for z in (-2.5, 2.5):
        prism(m.part(n, "BoardSpring"), (0, -1.0, z), 0.6, 1.5, 8)


def lowrider(m, n):
    box(m.part(n, "BoardLow"), (0, -0.2, 0), (3.4, 0.3, 10), tile=4)
    for z in (-3.8, 3.8):
        prism(m.part(n, "Jetpack"), (0, -0.5, z), 0.35, 3.2, 6, "x")


def gliderboard(m, n):
    deck(m, n, "BoardGlider")
    for z in (-2.5, 2.5):
        prism(m.part(n, "Jetpack"), (0, -0.5, z), 0.5, 3, 6, "x")
    wings = m.node("Wings", n, (0, 0.3, 0.5))
    for x in (-1, 1):
        box(m.part(wings, "Wing"), (x * 3.2, 0, 0), (4.2, 0.2, 2.4))


def teleboard(m, n):
    deck(m, n, "BoardTele")
    prism(m.part(n, "TeleRing"), (0, -0.4, 0), 1.2, 0.4, 10)
    for z in (-3.2, 3.2):
        box(m.part(n, "TeleRing"), (0, 0.3, z), (2.6, 0.15, 0.5))


def fire_board(m, n):
    """The fire board's deck, and the tongues of flame its two rings show (one mesh, placed per ring
    and per look by the board's template)."""
    deck(m, n, "BoardFire")
    for z in (-2.5, 2.5):
        prism(m.part(n, "Jetpack"), (0, -0.5, z), 0.5, 3, 6, "x")
    flames = m.node("Flames", n)
    p = m.part(flames, "FireTongue")
    for i in range(8):
        a = 2 * math.pi * i / 8
        x, y = 1.4 * math.cos(a), 1.4 * math.sin(a)
        box(p, (x, y, 0), (0.35, 0.35, 0.9 + 0.3 * (i % 2)))


def speed_board(m, n):
    """The speed board's deck, and the speed lines its menu model shows during the showcase."""
    deck(m, n, "BoardSpeed", length=8.6, width=2.8)
    for z in (-2.8, 2.8):
        prism(m.part(n, "Jetpack"), (0, -0.5, z), 0.45, 2.8, 6, "x")
    lines = m.node("SpeedLines", n)
    p = m.part(lines, "SpeedLine")
    for x, y in ((-1.8, 0.6), (1.8, 0.6), (-1.2, 1.8), (1.2, 1.8)):
        box(p, (x, y, 6.5), (0.12, 0.12, 5.0))


def board_fins(m, n):
    for x in (-0.9, 0.9):
        box(m.part(n, "Fin"), (x, 1.0, 3.2), (0.25, 1.6, 1.4))


def board_flames(m, n):
    p = m.part(n, "Flame")
    for i, z in enumerate((-2.4, -0.8, 0.8, 2.4)):
        box(p, (0, 0.35, z), (2.4 - 0.3 * (i % 2), 0.1, 0.9))


def board_star(m, n):
    p = m.part(n, "Star")
    pts = []
    for i in range(10):
        rr = 1.3 if i % 2 == 0 else 0.55
        a = math.pi / 2 + i * math.pi / 5
        pts.append((rr * math.cos(a), rr * math.sin(a)))
    for i in range(10):
        (x0, z0), (x1, z1) = pts[i], pts[(i + 1) % 10]
        p.tri((0, 0.4, 0), (x1, 0.4, z1), (x0, 0.4, z0))
        p.tri((0, 0.3, 0), (x0, 0.3, z0), (x1, 0.3, z1))


def stick_horse(m, n):
    box(m.part(n, "PropWood"), (0, 0, 0), (0.4, 0.4, 9))
    h = m.part(n, "PropRed")
    box(h, (0, 1.0, -4.6), (1.0, 2.2, 1.4))
    box(h, (0, 1.9, -5.5), (0.9, 0.9, 1.6))


def boombox(m, n):
    box(m.part(n, "PropDark"), (0, 0, 0), (4.2, 2.4, 1.4))
    for x in (-1.2, 1.2):
        prism(m.part(n, "Ring"), (x, 0, -0.75), 0.8, 0.2, 10, "z")
    box(m.part(n, "Ring"), (0, 1.5, 0), (3.2, 0.3, 0.3))


def nezha_ring(m, n):
    p = m.part(n, "Ring")
    for i in range(10):
        a = 2 * math.pi * i / 10
        box(p, (1.6 * math.cos(a), 0, 1.6 * math.sin(a)), (0.9, 0.35, 0.9))


def letter(m, n):
    box(m.part(n, "Letter"), (0, 0, 0), (3.5, 3.5, 0.8))


def prop_box(m, n):
    """A prop box: a striped crate with a question mark on its faces."""
    box(m.part(n, "PropBox"), (0, 4, 0), (7, 7, 7))
    mark = m.part(n, "PropBoxMark")
    for z in (-3.6, 3.6):
        box(mark, (0, 5.8, z), (3, 1, 0.3))
        box(mark, (1.2, 5, z), (0.8, 1.6, 0.3))
        box(mark, (0, 3.8, z), (0.8, 1.2, 0.3))
        box(mark, (0, 2.4, z), (0.8, 0.8, 0.3))


def energy_orb(m, n):
    """An energy orb: a faceted diamond."""
    p = m.part(n, "Energy")
    r, y = 2.2, 4.0
    top, bottom = (0, y + r * 1.4, 0), (0, y - r * 1.4, 0)
    ring = [(r * math.cos(a), y, r * math.sin(a)) for a in (2 * math.pi * i / 6 for i in range(6))]
    for i in range(6):
        a, b = ring[i], ring[(i + 1) % 6]
        p.tri(top, b, a)
        p.tri(bottom, a, b)


def band(material):
    def build(m, n):
        box(m.part(n, material), (0, 0.15, 15), (16, 0.3, 30), tile=8)
        for z in (6, 15, 24):  # chevrons pointing the way the band drives
            box(m.part(n, "PropBoxMark"), (-3, 0.35, z), (5, 0.1, 1.2))
            box(m.part(n, "PropBoxMark"), (3, 0.35, z), (5, 0.1, 1.2))
    return build


def missile(m, n):
    prism(m.part(n, "MissileBody"), (0, 0, 0), 0.9, 6, 8, "z")
    prism(m.part(n, "MissileNose"), (0, 0, 3.6), 0.6, 1.2, 8, "z")
    for x, y in ((1.2, 0), (-1.2, 0), (0, 1.2), (0, -1.2)):
        box(m.part(n, "MissileNose"), (x, y, -2.4), (0.4 if x == 0 else 1.4, 1.4 if x == 0 else 0.4, 1.2))
    box(m.part(n, "Flame2"), (0, 0, -3.6), (0.8, 0.8, 1.2))


def fly(m, n):
    prism(m.part(n, "FlyBody"), (0, 0, 0), 1.0, 2.6, 6, "z")
    box(m.part(n, "FlyBody"), (0, 0, 1.8), (1.2, 1.2, 1.2))
    box(m.part(n, "FlyWing"), (1.6, 0.9, 0), (2.6, 0.2, 1.6))
    box(m.part(n, "FlyWing"), (-1.6, 0.9, 0), (2.6, 0.2, 1.6))


def devil(m, n):
    p = m.part(n, "Devil")
    prism(p, (0, 0, 0), 1.8, 3.2, 8, "y")
    box(p, (1.1, 2.2, 0), (0.5, 1.6, 0.5))
    box(p, (-1.1, 2.2, 0), (0.5, 1.6, 0.5))
    box(m.part(n, "PropDark"), (0.7, 0.6, 1.8), (0.5, 0.5, 0.2))
    box(m.part(n, "PropDark"), (-0.7, 0.6, 1.8), (0.5, 0.5, 0.2))


def octopus(m, n):
    p = m.part(n, "Octopus")
    prism(p, (0, 1.5, 0), 2.0, 3.0, 8, "y")
    for i in range(8):
        a = 2 * math.pi * i / 8
        box(p, (1.9 * math.cos(a), -0.6, 1.9 * math.sin(a)), (0.6, 2.2, 0.6))


def shield(m, n):
    """A cage of light around the runner: eight posts and two rings."""
    p = m.part(n, "Shield")
    for i in range(8):
        a = 2 * math.pi * i / 8
        box(p, (6 * math.cos(a), 7, 6 * math.sin(a)), (0.4, 14, 0.4))
    for y in (14, 0.2):  # two rings of bars joining the posts
        for i in range(8):
            a0, a1 = 2 * math.pi * i / 8, 2 * math.pi * (i + 1) / 8
            mx, mz = 6 * (math.cos(a0) + math.cos(a1)) / 2, 6 * (math.sin(a0) + math.sin(a1)) / 2
            bar = 2 * 6 * math.sin(math.pi / 8)
            box(p, (mx, y, mz), (bar if abs(mz) > abs(mx) else 0.4, 0.4, bar if abs(mx) >= abs(mz) else 0.4))


def peel(m, n):
    p = m.part(n, "Peel")
    prism(p, (0, 0.4, 0), 1.6, 0.8, 8, "y")
    for i in range(4):
        a = 2 * math.pi * i / 4 + math.pi / 4
        box(p, (2.2 * math.cos(a), 0.2, 2.2 * math.sin(a)), (1.6, 0.4, 1.6))


def bubble(m, n):
    prism(m.part(n, "Bubble"), (0, 5, 0), 5, 10, 12, "y")


def bolt(m, n):
    p = m.part(n, "Bolt")
    for i, (x, y) in enumerate(((0, 36), (2, 30), (-1, 24), (2, 18), (-1, 12), (1, 6))):
        box(p, (x, y, 0), (1.4, 6.4, 1.4))


def burst(m, n):
    p = m.part(n, "Burst")
    for i in range(6):
        a = math.pi * i / 6
        box(p, (0, 4, 0), (10 * abs(math.cos(a)) + 1, 10 * abs(math.sin(a)) + 1, 1))
    prism(m.part(n, "Flame2"), (0, 4, 0), 3, 3, 8, "z")


def race_dog(m, n):
    p = m.part(n, "Dog")
    box(p, (0, 3, 0), (2.4, 2.4, 6))
    box(p, (0, 4.6, 3.6), (2, 2, 2.4))
    for x, z in ((0.8, 2), (-0.8, 2), (0.8, -2), (-0.8, -2)):
        box(p, (x, 1, z), (0.6, 2, 0.6))


def building(material, width, height, depth):
    def build(m, n):
        box(m.part(n, material), (0, height / 2, 0), (width, height, depth), tile=16)
        box(m.part(n, "Roof"), (0, height + 0.6, 0), (width + 1, 1.2, depth + 1))
    return build


def fence(m, n):
    """A 30-unit fence run along z: posts and two rails."""
    p = m.part(n, "Fence")
    for z in (0, 10, 20):
        box(p, (0, 3, z), (0.6, 6, 0.6))
    for y in (2.5, 5.2):
        box(p, (0, y, 15), (0.3, 0.5, 30), tile=10)


def pole(m, n):
    prism(m.part(n, "Pole"), (0, 9, 0), 0.5, 18, 6)
    box(m.part(n, "Pole"), (1.6, 17.6, 0), (3.6, 0.5, 0.5))
    box(m.part(n, "Lamp"), (3, 17.1, 0), (1.4, 0.6, 1))


def bench(m, n):
    p = m.part(n, "Bench")
    box(p, (0, 2, 6), (6, 0.6, 12), tile=6)
    box(p, (2.7, 3.5, 6), (0.6, 3, 12), tile=6)
    for z in (1, 11):
        box(m.part(n, "Pole"), (0, 1, z), (5, 2, 0.6))


def sign(m, n):
    box(m.part(n, "Pole"), (0, 5, 0), (0.6, 10, 0.6))
    box(m.part(n, "Sign"), (0, 11, 0), (5, 3, 0.4))


def car(m, n):
    box(m.part(n, "Car"), (0, 2.5, 5), (7, 3, 10), tile=8)
    box(m.part(n, "TrainWindow"), (0, 5, 5.5), (6, 2.2, 5))
    for x in (-3.6, 3.6):
        for z in (2, 8):
            prism(m.part(n, "GuardHat"), (x, 1, z), 1, 0.8, 8, "x")


def slab(width, length, material):
    def build(m, n):
        box(m.part(n, material), (0, -0.5, length / 2), (width, 1, length), tile=20)
    return build


def sleepers(length, shadow):
    """One lane's sleepers and rails, from z 0 to `length`."""
    def build(m, n):
        s = m.part(n, "Sleeper")
        for z in range(0, length, 6):
            box(s, (0, 0.4, z + 3), (16, 0.8, 2.4))
        r = m.part(n, "Rail")
        for x in (-5, 5):
            box(r, (x, 1.2, length / 2), (1, 0.8, length), tile=30)
        if shadow:
            pass
    return build


# ---- the characters' own parts ---------------------------------------------------------------------

# Every character of the menu's factories has a part of its own: a torso (the rig's "Body", on the spine
# bone) and a head (on the head joint) in its own headwear, both in Models/Characters.glb, and a part
# template naming them (Prefabs/Characters/Parts/<key>.node.json, packed as bundle <key>); its default
# outfit (Outfits/<key>_0) names no picture, so both keep the colours of their own materials.
# slick's part names the runner's own meshes and keeps its own outfits, so the default runner looks as
# it always has.
CHARACTER_FACTORIES = "Prefabs/Characters/Factories.node.json"
CHARACTER_PARTS = "Prefabs/Characters/Parts"
CHARACTER_OUTFITS = "Prefabs/Characters/Outfits"
CHARACTER_MODELS = "Characters"
SCROLLBAR_POSE = "Animation/Avatar/Breath"
SHIRTS = [(0.91, 0.64, 0.23), (0.2, 0.55, 0.9), (0.85, 0.2, 0.3), (0.25, 0.7, 0.35), (0.62, 0.3, 0.8),
          (0.95, 0.85, 0.3), (0.15, 0.7, 0.7), (0.95, 0.5, 0.7), (0.3, 0.3, 0.35), (0.95, 0.95, 0.92),
          (0.55, 0.35, 0.2), (0.9, 0.4, 0.1)]
SKINS = [(0.93, 0.76, 0.62), (0.82, 0.62, 0.45), (0.62, 0.43, 0.3), (0.45, 0.3, 0.2), (0.98, 0.84, 0.72)]
HAIRS = [(0.15, 0.1, 0.08), (0.4, 0.25, 0.12), (0.9, 0.75, 0.35), (0.75, 0.2, 0.1), (0.2, 0.2, 0.6),
         (0.9, 0.9, 0.9), (0.85, 0.2, 0.55), (0.1, 0.6, 0.3)]
HEADWEAR = ("cap", "hair", "tophat", "crown", "band", "ears", "horns", "mohawk")


def character_keys():
    """The part names of the characters, lower-cased as the bundles are named, in the factories' order."""
    table = json.load(open(os.path.join(ROOT, CHARACTER_FACTORIES)))
    keys = []
    for c in table["components"]:
        for m in c.get("fields", {}).get("_assetBundleMappings", []):
            k = m["CharacterTypeName"].lower()
            if k not in keys:
                keys.append(k)
    return keys


def character_look(key):
    """Shirt, skin, hair colours, the headwear and the build of a character: drawn from its name, so every
    character keeps its look from one run of the tool to the next."""
    h = 0
    for ch in key.encode():
        h = (h * 131 + ch) % 1000003
    return (SHIRTS[h % len(SHIRTS)], SKINS[(h // 12) % len(SKINS)], HAIRS[(h // 60) % len(HAIRS)],
            HEADWEAR[(h // 480) % len(HEADWEAR)], 0.9 + 0.1 * ((h // 3840) % 4))


CHARACTER_ROLES = ("Shirt", "Skin", "Hair", "Trim", "Pants", "Eye", "Gold", "Horn")


def character_colours(key):
    shirt, skin, hair, _, _ = character_look(key)
    return {"Shirt": shirt, "Skin": skin, "Hair": hair, "Trim": tuple(0.5 + c / 2 for c in shirt),
            "Pants": MATERIALS["RunnerPants"][0], "Eye": (0.12, 0.1, 0.12), "Gold": (1.0, 0.75, 0.2), "Horn": (0.95, 0.92, 0.8)}


def character_parts(m, key):
    _, _, _, headwear, build = character_look(key)
    colours = character_colours(key)
    mats = {}
    for role in CHARACTER_ROLES:
        name = f"Char_{key}_{role}"
        MATERIALS[name] = (colours[role], "cloth" if role == "Shirt" else "plain")
        mats[role] = name
    body = m.node(key + "Body")
    box(m.part(body, mats["Shirt"]), (0, 3, 0), (4.2 * build, 6.4, 2.8 * build))
    box(m.part(body, mats["Trim"]), (0, 5.8, 0), (4.3 * build, 0.8, 2.9 * build))   # collar
    # the waist down to the legs' tops (the rig's hip part is the outfit's, which these parts have not)
    box(m.part(body, mats["Pants"]), (0, -1.6, 0), (4.0 * build, 3.4, 2.6 * build))
    # The arms hang from the rig's shoulders (their bones at x -2.6 and 2.6): a sleeve in the shirt's
    # colour and a hand, moved out or in so that they meet the sides of a wider or narrower torso.
    for side, sign in (("LeftArm", -1), ("RightArm", 1)):
        arm = m.node(key + side)
        x = sign * 2.1 * (build - 1.0)
        box(m.part(arm, mats["Shirt"]), (x, -1.6, 0), (1.2, 3.4, 1.2))
        box(m.part(arm, mats["Trim"]), (x, -3.05, 0), (1.25, 0.5, 1.25))   # the cuff
        box(m.part(arm, mats["Skin"]), (x, -3.9, 0), (1.0, 1.4, 1.0))
    head = m.node(key + "Head")
    box(m.part(head, mats["Skin"]), (0, 1.6, 0), (3.0, 3.2, 3.0))
    eyes = m.part(head, mats["Eye"])
    for x in (-0.68, 0.68):
        box(eyes, (x, 1.95, 1.55), (0.5, 0.6, 0.1))
    hp = m.part(head, mats["Hair"])
    if headwear == "cap":
        box(hp, (0, 3.45, -0.2), (3.2, 0.7, 3.4))
        box(hp, (0, 3.2, 1.9), (3.0, 0.3, 1.6))
    elif headwear == "hair":
        box(hp, (0, 3.5, -0.1), (3.3, 0.8, 3.3))
        box(hp, (0, 2.0, -1.5), (3.3, 2.6, 0.5))
    elif headwear == "tophat":
        box(hp, (0, 3.3, 0), (3.8, 0.3, 3.8))
        box(hp, (0, 4.6, 0), (2.6, 2.4, 2.6))
    elif headwear == "crown":
        gold = m.part(head, mats["Gold"])
        box(gold, (0, 3.5, 0), (3.1, 0.7, 3.1))
        for x in (-1.1, 0, 1.1):
            box(gold, (x, 4.2, 0), (0.5, 0.8, 0.5))
        box(hp, (0, 3.25, -1.4), (3.1, 1.0, 0.4))
    elif headwear == "band":
        box(hp, (0, 3.45, 0), (3.2, 0.6, 3.2))
        box(m.part(head, mats["Trim"]), (0, 2.9, 0), (3.15, 0.45, 3.15))
    elif headwear == "ears":
        box(hp, (0, 3.35, 0), (3.1, 0.5, 3.1))
        for x in (-1.2, 1.2):
            box(hp, (x, 4.0, 0), (0.8, 0.9, 0.5))
    elif headwear == "horns":
        box(hp, (0, 3.35, 0), (3.1, 0.5, 3.1))
        horns = m.part(head, mats["Horn"])
        for x in (-1.3, 1.3):
            box(horns, (x, 4.1, 0.2), (0.45, 1.1, 0.45))
    else:  # mohawk
        box(hp, (0, 3.8, 0), (0.8, 1.4, 3.0))
    return m


def character_model():
    m = Model()
    for key in character_keys():
        if key != "slick":
            character_parts(m, key)
    return m


def character_outfit_template(key, version=0):
    """A character's outfit: no picture of its own, so the torso and the head keep their colours."""
    node = {"name": f"{key}_{version}", "components": [{"type": "CharacterCustomizationBundle", "fields": {
        "_outfit": {}}}]}
    return (json.dumps(node, indent=1, ensure_ascii=False) + "\n").encode()


# The catalogue of outfits (themes): a character's themes are numbered from 1 in the order the table
# lists them, and each number is the version of an outfit part.
CHARACTER_THEMES = "src/meta/catalogue/CharacterThemes.cpp"


def character_theme_counts():
    """How many themes each character has beyond its default outfit, by part name."""
    text = open(os.path.join(ROOT, "..", CHARACTER_THEMES), encoding="utf-8").read()
    counts = {}
    for m in re.finditer(r"Outfit\(C::(\w+),", text):
        counts[m.group(1).lower()] = counts.get(m.group(1).lower(), 0) + 1
    return counts


def character_part_template(key):
    """The part template of a character: its torso, head and arms, the pose the list's preview holds and
    the idle the letter event's strip plays."""
    model = "Runner" if key == "slick" else CHARACTER_MODELS
    body, head = ("Spine", "Head") if key == "slick" else (key + "Body", key + "Head")
    # The other parts name their meshes by reference, so they draw in their own materials' colours.
    names = (body, head) if key == "slick" else (f"{MODELS}/{model}#{body}", f"{MODELS}/{model}#{head}")
    arms = ("LeftArm", "RightArm") if key == "slick" else (key + "LeftArm", key + "RightArm")
    fields = {"BodyMeshName": names[0], "HeadMeshName": names[1],
              "LeftArmMeshName": f"{MODELS}/{model}#{arms[0]}", "RightArmMeshName": f"{MODELS}/{model}#{arms[1]}",
              "MainMesh": f"{MODELS}/{model}#{body}",
              "HeadMesh": f"{MODELS}/{model}#{head}", "ScrollbarPose": SCROLLBAR_POSE,
              "NameEventScreenIdle": NAME_EVENT_IDLE_CLIP}
    node = {"name": key, "components": [{"type": "CharacterAssetsBundle", "fields": fields}]}
    return (json.dumps(node, indent=1, ensure_ascii=False) + "\n").encode()


def video_bag():
    """The main menu's video bag: a sack tied at the neck, a pot hanging on either side (separate nodes,
    each its own renderer, so the menu can outline them)."""
    m = Model()
    bag = m.node("Bag")
    body = m.part(bag, "VideoBag")
    box(body, (0, 4, 0), (10, 8, 8))
    prism(body, (0, 8.6, 0), 3.2, 1.6, 8)
    prism(body, (0, 10.6, 0), 4.2, 2.2, 6)
    prism(m.part(bag, "VideoBagTie"), (0, 9.5, 0), 3.4, 0.8, 8)
    box(m.part(bag, "VideoBagTie"), (0, 4.6, -4.05), (3.4, 3.4, 0.3))
    for name, x in (("RedPot", -6.4), ("GreenPot", 6.4)):
        pot = m.node(name, bag, (x, 2.4, 0))
        prism(m.part(pot, name), (0, 0, 0), 1.8, 3.6, 8)
        prism(m.part(pot, "VideoBagTie"), (0, 2.0, 0), 1.3, 0.6, 8)
    return m


def all_models():
    models = {"Runner": runner(), "Guard": guard(),
              "TrainCarriage": single("TrainCarriage", carriage("TrainBody", False)),
              "TrainFront": single("TrainFront", carriage("TrainBody", True)),
              "MovingTrainFront": single("MovingTrainFront", carriage("MovingTrainBody", True)),
              "BarrierJump": single("BarrierJump", barrier("jump")),
              "BarrierRoll": single("BarrierRoll", barrier("roll")),
              "Ramp": single("Ramp", ramp), "Coin": single("Coin", coin),
              "Jetpack": single("Jetpack", jetpack), "CoinMagnet": single("CoinMagnet", magnet),
              "SuperSneakers": single("SuperSneakers", sneakers), "ScoreMultiplier": single("ScoreMultiplier", multiplier),
              "MysteryBox": single("MysteryBox", mystery_box), "SaveMeToken": single("SaveMeToken", save_me),
              "MysteryPowerup": single("MysteryPowerup", mystery_powerup), "PogoStick": single("PogoStick", pogo),
              "Hoverboard": single("Hoverboard", hoverboard), "Letter": single("Letter", letter),
              "BuildingA": single("BuildingA", building("BuildingA", 30, 40, 40)),
              "BuildingB": single("BuildingB", building("BuildingB", 26, 64, 30)),
              "BuildingC": single("BuildingC", building("BuildingC", 34, 28, 50)),
              "Fence": single("Fence", fence), "Pole": single("Pole", pole), "Bench": single("Bench", bench),
              "Sign": single("Sign", sign), "Car": single("Car", car),
              # the menu's boards, board themes and outfit props
              "Jumpboard": single("Jumpboard", jumpboard), "Lowrider": single("Lowrider", lowrider),
              "Gliderboard": single("Gliderboard", gliderboard), "Teleboard": single("Teleboard", teleboard),
              "FireBoard": single("FireBoard", fire_board), "SpeedBoard": single("SpeedBoard", speed_board),
              "BoardFins": single("BoardFins", board_fins), "BoardFlames": single("BoardFlames", board_flames),
              "BoardStar": single("BoardStar", board_star), "StickHorse": single("StickHorse", stick_horse),
              "Boombox": single("Boombox", boombox), "NeZhaRing": single("NeZhaRing", nezha_ring),
              "PropBox": single("PropBox", prop_box), "EnergyOrb": single("EnergyOrb", energy_orb),
              "AccBand": single("AccBand", band("AccBand")), "DecBand": single("DecBand", band("DecBand")),
              "Missile": single("Missile", missile), "PropFly": single("PropFly", fly),
              "PropDevil": single("PropDevil", devil), "PropOctopus": single("PropOctopus", octopus),
              "PropShield": single("PropShield", shield), "PropPeel": single("PropPeel", peel),
              "PropBubble": single("PropBubble", bubble), "LightningBolt": single("LightningBolt", bolt),
              "Burst": single("Burst", burst), "RaceDog": single("RaceDog", race_dog),
              "VideoBag": video_bag(),
              CHARACTER_MODELS: character_model()}
    for blocks in (1, 2, 4):
        length = 90 * blocks
        for width in (20, 60):
            for shadow in (False, True):
                name = f"Ground{width}x{length}" + ("Shadow" if shadow else "")
                models[name] = single(name, slab(width, length, "GroundShadow" if shadow else "Ground"))
        models[f"Sleepers{length}"] = single(f"Sleepers{length}", sleepers(length, False))
    return models


# ---- glTF ---------------------------------------------------------------------------------------

def euler_to_quat(deg):
    """Rotation about x, then y, then z (the engine's Euler order: z, x, y applied to the point... kept
    simple here: the clips turn one axis per key, so the order does not matter)."""
    x, y, z = (math.radians(a) / 2 for a in deg)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    return (sx * cy * cz - cx * sy * sz, cx * sy * cz + sx * cy * sz, cx * cy * sz - sx * sy * cz,
            cx * cy * cz + sx * sy * sz)


def r(v):
    return round(v, 5) + 0.0


def glb(model):
    """The model as glTF 2.0 binary bytes (deterministic)."""
    binary = bytearray()
    views, accessors = [], []

    def add(data, target=None):
        while len(binary) % 4:
            binary.append(0)
        views.append({"buffer": 0, "byteOffset": len(binary), "byteLength": len(data)})
        if target:
            views[-1]["target"] = target
        binary.extend(data)
        return len(views) - 1

    def accessor(values, kind, comp=5126, target=34962, minmax=False):
        width = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4}[kind]
        flat = [c for v in values for c in (v if width > 1 else (v,))]
        fmt = "<" + ("f" if comp == 5126 else "H") * len(flat)
        data = struct.pack(fmt, *[r(c) if comp == 5126 else c for c in flat])
        a = {"bufferView": add(data, target), "componentType": comp, "count": len(values), "type": kind}
        if minmax:
            cols = [[v[i] if width > 1 else v for v in values] for i in range(width)]
            a["min"] = [r(min(c)) for c in cols]
            a["max"] = [r(max(c)) for c in cols]
        accessors.append(a)
        return len(accessors) - 1

    used = []
    for n in model.nodes:
        for p in n["parts"]:
            if p.material not in used:
                used.append(p.material)
    textures = []
    for name in used:
        if MATERIALS[name][1] not in textures:
            textures.append(MATERIALS[name][1])
    materials = []
    for name in used:
        colour, tex = MATERIALS[name]
        materials.append({"name": name, "pbrMetallicRoughness": {
            "baseColorFactor": [r(colour[0]), r(colour[1]), r(colour[2]), 1.0],
            "baseColorTexture": {"index": textures.index(tex)}, "metallicFactor": 0.0, "roughnessFactor": 1.0}})

    meshes, nodes = [], []
    for n in model.nodes:
        node = {"name": n["name"]}
        if any(n["t"]):
            node["translation"] = [r(c) for c in n["t"]]
        if n["parts"]:
            prims = []
            # every primitive of a mesh carries the same targets (glTF asks it): zeros where a part has none
            shapes = []
            for p in n["parts"]:
                shapes += [t for t in p.targets if t not in shapes]
            for p in n["parts"]:
                prim = {"attributes": {"POSITION": accessor(p.pos, "VEC3", minmax=True),
                                       "NORMAL": accessor(p.nrm, "VEC3"),
                                       "TEXCOORD_0": accessor(p.uv, "VEC2")},
                        "indices": accessor(p.idx, "SCALAR", comp=5123, target=34963),
                        "material": used.index(p.material)}
                if shapes:
                    prim["targets"] = [{"POSITION": accessor(p.targets.get(t, [(0, 0, 0)] * len(p.pos)), "VEC3",
                                                             minmax=True)} for t in shapes]
                prims.append(prim)
            node["mesh"] = len(meshes)
            mesh = {"name": n["name"], "primitives": prims}
            if shapes:
                mesh["extras"] = {"targetNames": shapes}
            meshes.append(mesh)
        kids = [i for i, c in enumerate(model.nodes) if c["parent"] == len(nodes)]
        if kids:
            node["children"] = kids
        nodes.append(node)

    animations = []
    for name, channels in model.animations:
        samplers, chans = [], []
        for node_index, keys in channels:
            times = accessor([k[0] for k in keys], "SCALAR", target=None, minmax=True)
            values = accessor([euler_to_quat(k[1]) for k in keys], "VEC4", target=None)
            samplers.append({"input": times, "output": values, "interpolation": "LINEAR"})
            chans.append({"sampler": len(samplers) - 1, "target": {"node": node_index, "path": "rotation"}})
        animations.append({"name": name, "samplers": samplers, "channels": chans})

    doc = {"asset": {"version": "2.0", "generator": "velmor tools/gen_models.py"},
           "scene": 0, "scenes": [{"nodes": [i for i, n in enumerate(model.nodes) if n["parent"] is None]}],
           "nodes": nodes, "meshes": meshes, "materials": materials,
           "textures": [{"source": i, "sampler": 0} for i in range(len(textures))],
           "images": [{"uri": f"Textures/{t}.png"} for t in textures],
           "samplers": [{"magFilter": 9729, "minFilter": 9729, "wrapS": 10497, "wrapT": 10497}],
           "buffers": [{"byteLength": 0}], "bufferViews": views, "accessors": accessors}
    if animations:
        doc["animations"] = animations
    while len(binary) % 4:
        binary.append(0)
    doc["buffers"][0]["byteLength"] = len(binary)
    text = json.dumps(doc, separators=(",", ":")).encode()
    text += b" " * ((4 - len(text) % 4) % 4)
    total = 12 + 8 + len(text) + 8 + len(binary)
    return (struct.pack("<III", 0x46546C67, 2, total) + struct.pack("<II", len(text), 0x4E4F534A) + text
            + struct.pack("<II", len(binary), 0x004E4942) + bytes(binary))


# Which of a figure's animations each clip of the clip tables plays, by the clip's name: the first
# rule whose words the name contains wins (lower case); clips no rule matches stay without curves.
CLIP_RULES = [(("dodgeleft", "jetpackleft"), "dodgeLeft"), (("dodgeright", "jetpackright"), "dodgeRight"),
              (("death", "hit", "boom", "caught"), "death"),
              (("stumble", "bump", "slip", "shuiqiu", "catch_"), "stumble"),
              (("land",), "landing"), (("roll",), "roll"), (("hangtime", "jetpack"), "hangtime"),
              (("jump", "turbo", "qingzhu"), "jump"), (("idle", "jieshu"), "idle"),
              (("run", "kaichang", "catchup", "intro"), "run")]
RUNNER_CLIPS = "Characters/RunnerClips.json"
GUARD_CLIPS = "Animations/Enemies"


def animation_for(clip_name):
    low = clip_name.lower()
    for words, anim in CLIP_RULES:
        if any(w in low for w in words):
            return anim
    return None


def annotated_clip_tables():
    """The clip tables with each clip's "animation" set from CLIP_RULES (their other keys kept)."""
    files = {}
    table = json.load(open(os.path.join(ROOT, RUNNER_CLIPS)))
    def walk(x):
        if isinstance(x, dict):
            if isinstance(x.get("name"), str) and ("frames" in x or "length" in x):
                anim = animation_for(x["name"])
                if anim:
                    x["animation"] = f"{MODELS}/Runner#{anim}"
                else:
                    x.pop("animation", None)
            for v in x.values():
                walk(v)
        elif isinstance(x, list):
            for v in x:
                walk(v)
    walk(table)
    files[RUNNER_CLIPS] = json.dumps(table, indent=1, ensure_ascii=False).encode()
    folder = os.path.join(ROOT, GUARD_CLIPS)
    for name in sorted(os.listdir(folder)):
        if not name.startswith("Guard_") or not name.endswith(".clip.json"):
            continue
        clip = json.load(open(os.path.join(folder, name)))
        anim = animation_for(name[len("Guard_"):-len(".clip.json")])
        if anim:
            clip["animation"] = f"{MODELS}/Guard#{anim}"
        files[f"{GUARD_CLIPS}/{name}"] = (json.dumps(clip) + "\n").encode()
    return files


# The outfits' avatar textures: each outfit material's main texture is the outfit's texture name +
# "_low", a knit pattern in the outfit's colour (the avatar materials themselves are white); a torso's
# picture also holds the head's skin and cap columns (ATLAS_U).
AVATAR_TEXTURES = "Textures/Avatars"
OUTFIT_COLOURS = {
    "slick_base_body": (0.91, 0.64, 0.23), "slick_base_pants": (0.25, 0.3, 0.5),
    "slick_street_body": (0.15, 0.7, 0.62), "slick_street_pants": (0.18, 0.18, 0.22),
    "slick_royal_body": (0.62, 0.22, 0.78), "slick_royal_pants": (0.95, 0.85, 0.35),
}


def outfit_texture(colour, with_head):
    skin, cap = MATERIALS["RunnerSkin"][0], MATERIALS["RunnerCap"][0]
    def pixel(x, y):
        c, v = colour, 0.86 + 0.1 * ((y // 2) % 2) + 0.04 * noise(x, y, 11)
        if with_head and x >= 8:
            c, v = (skin, 1.0) if x < 12 else (cap, 1.0)
        return tuple(max(0, min(255, int(k * v * 255 + 0.5))) for k in c) + (255,)
    return pixel


# The outfits' high-resolution avatar textures and the avatar materials that name them: the texture
# manager indexes the materials under AVATAR_MATERIALS at start-up, strips their textures and gives a
# shown character's materials "Textures/avatarsHD/" + the texture name again. The pictures are the
# low ones at four times the size, each knit row two pixels finer.
AVATAR_MATERIALS = "Materials/Avatars"
AVATAR_HD_TEXTURES = "Textures/avatarsHD"


def outfit_texture_hd(colour, with_head):
    low = outfit_texture(colour, with_head)
    def pixel(x, y):
        r, g, b, a = low(x // 4, y // 4)
        v = 0.96 + 0.04 * ((y // 2) % 2)
        return tuple(max(0, min(255, int(k * v + 0.5))) for k in (r, g, b)) + (a,)
    return pixel


def avatar_hd_files():
    files = {}
    for name, colour in OUTFIT_COLOURS.items():
        files[f"{AVATAR_HD_TEXTURES}/{name}.png"] = png(64, 64, outfit_texture_hd(colour, name.endswith("_body")))
        material = {"shader": "Avatar/Default LOD2", "texture": f"{AVATAR_HD_TEXTURES}/{name}"}
        files[f"{AVATAR_MATERIALS}/{name}.mat.json"] = (json.dumps(material, indent=1) + "\n").encode()
    return files


# ---- the menu's own boards -------------------------------------------------------------------------

# The boards the menu's board factory shows on the plain board (content/Scenes/MenuUI.scene.json): each
# gets a model of its own, so no two look alike, and a template of its own name beside the plain
# board's, which the menu and the run ride on in its place (tools/gen_run_boards.py picks it up).
MENU_SCENE = "Scenes/MenuUI.scene.json"
BOARD_TEMPLATES = "Prefabs/Rovurirediz"
OWN_BOARDS_MODEL = "Boards"


def own_board_names():
    scene = json.load(open(os.path.join(ROOT, MENU_SCENE)))
    names = []

    def walk(node):
        for c in node.get("components", []):
            if c.get("type") == "HoverboardModelPreviewFactory":
                for row in c["fields"].get("rovurirediz", []):
                    if row.get("assetbundleName") == "Hoverboard" and row["name"] != "Hoverboard" \
                            and row["name"] not in names:
                        names.append(row["name"])
        for child in node.get("children", []):
            walk(child)

    for root in scene["roots"]:
        walk(root)
    return names


def board_hash(name):
    h = 0
    for ch in name.encode():
        h = (h * 131 + ch) % 1000003
    return h


def hsv(h, s, v):
    i = int(h * 6) % 6
    f = h * 6 - int(h * 6)
    p, q, t = v * (1 - s), v * (1 - f * s), v * (1 - (1 - f) * s)
    return [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][i]


def own_board(name):
    """A board of its own look, kept from one run of the tool to the next: its deck's colour and shape,
    the colour and pattern of what is painted on it, and its jets, all chosen from its name."""
    h = board_hash(name)
    hue = (h % 360) / 360.0
    deck_mat, paint_mat, rail_mat = f"Board_{name}_Deck", f"Board_{name}_Paint", f"Board_{name}_Rail"
    MATERIALS[deck_mat] = (hsv(hue, 0.65, 0.85), "stripes" if (h >> 3) % 2 else "plain")
    MATERIALS[paint_mat] = (hsv((hue + 0.45) % 1.0, 0.5, 0.98), "plain")
    MATERIALS[rail_mat] = (hsv(hue, 0.55, 0.45), "metal")
    # the plain board is 8 long and 3 wide, nose and tail included here: the cards and the rider fit it
    length, width = (5.4, 5.8, 6.2, 6.6)[(h >> 5) % 4], (2.6, 2.8, 3.0)[(h >> 7) % 3]
    m = Model()
    n = m.node(name)
    box(m.part(n, deck_mat), (0, 0, 0), (width, 0.5, length), tile=4)
    # a rounded nose and tail: narrower steps at each end
    for z in (-1, 1):
        box(m.part(n, deck_mat), (0, 0, z * (length / 2 + 0.4)), (width * 0.7, 0.5, 0.8))
        box(m.part(n, deck_mat), (0, 0, z * (length / 2 + 0.9)), (width * 0.35, 0.5, 0.4))
    rails = m.part(n, rail_mat)
    for x in (-1, 1):
        box(rails, (x * (width / 2 + 0.1), 0, 0), (0.25, 0.6, length * 0.9))
    paint = m.part(n, paint_mat)
    pattern = (h >> 9) % 4
    if pattern == 0:  # two stripes along the deck
        for x in (-0.55, 0.55):
            box(paint, (x * width / 2, 0.28, 0), (0.35, 0.08, length * 0.85))
    elif pattern == 1:  # bands across it
        for z in (-0.3, 0.0, 0.3):
            box(paint, (0, 0.28, z * length), (width * 0.9, 0.08, 0.7))
    elif pattern == 2:  # a diamond in the middle
        d = width * 0.35
        for i in range(4):
            a0, a1 = i * math.pi / 2, (i + 1) * math.pi / 2
            paint.tri((0, 0.3, 0), (d * math.sin(a1), 0.3, 1.6 * d * math.cos(a1)),
                      (d * math.sin(a0), 0.3, 1.6 * d * math.cos(a0)))
    else:  # a nose chevron
        box(paint, (0, 0.28, length * 0.25), (width * 0.8, 0.08, 0.6))
        box(paint, (0, 0.28, length * 0.25 + 1.0), (width * 0.5, 0.08, 0.6))
    jets = (2, 3)[(h >> 11) % 2]
    for i in range(jets):
        z = (i - (jets - 1) / 2) * length * 0.6 / max(jets - 1, 1)
        prism(m.part(n, "Jetpack"), (0, -0.5, z), 0.45, width * 0.9, 6, "x")
    return m


def own_boards_model():
    """All the own boards in one model, a root node each."""
    m = Model()
    for name in own_board_names():
        b = own_board(name)
        offset = len(m.nodes)
        for node in b.nodes:
            m.nodes.append({**node, "parent": None if node["parent"] is None else node["parent"] + offset})
    return m


def own_board_template(name):
    doc = {"name": name, "components": [{"type": "MeshRenderer", "fields": {
        "mesh": f"{MODELS}/{OWN_BOARDS_MODEL}#{name}"}}]}
    return (json.dumps(doc, indent=1) + "\n").encode()


# The jetpack's exhaust clouds: a soft white puff (a few overlapping round blobs fading to the rim),
# drawn half see-through on a plane under each nozzle; its scroll moves the puff along the plane.
JETPACK_CLOUD_TEXTURE = "Textures/Characters/JetpackCloud"
JETPACK_CLOUD_MATERIAL = "Materials/jetpackCloud.mat.json"


def jetpack_cloud(x, y, w=64, h=64):
    blobs = ((0.5, 0.3, 0.26), (0.36, 0.55, 0.22), (0.64, 0.58, 0.22), (0.5, 0.78, 0.18))
    a = 0.0
    for cx, cy, r in blobs:
        d = math.hypot((x + 0.5) / w - cx, (y + 0.5) / h - cy) / r
        a = max(a, max(0.0, 1 - d) ** 1.5)
    return [255, 255, 255, round(255 * a)]


def jetpack_cloud_files():
    material = {"shader": "Unlit/Color", "texture": JETPACK_CLOUD_TEXTURE, "color": [1, 1, 1, 0.6],
                "renderQueue": 3000}
    return {f"{JETPACK_CLOUD_TEXTURE}.png": png(64, 64, jetpack_cloud),
            JETPACK_CLOUD_MATERIAL: (json.dumps(material) + "\n").encode()}


def all_files():
    files = annotated_clip_tables()
    files.update(jetpack_cloud_files())
    files.update(toprun_clip_files())
    files.update(name_event_idle_file())
    for name, colour in OUTFIT_COLOURS.items():
        files[f"{AVATAR_TEXTURES}/{name}_low.png"] = png(16, 16, outfit_texture(colour, name.endswith("_body")))
    files.update(avatar_hd_files())
    for name, model in all_models().items():
        files[f"{MODELS}/{name}.glb"] = glb(model)
    files[f"{MODELS}/{OWN_BOARDS_MODEL}.glb"] = glb(own_boards_model())
    for name in own_board_names():
        files[f"{BOARD_TEMPLATES}/{name}.node.json"] = own_board_template(name)
    for name, maker in TEXTURE_MAKERS.items():
        files[f"{TEXTURES}/{name}.png"] = png(64, 64, maker)
    themes = character_theme_counts()
    for key in character_keys():
        files[f"{CHARACTER_PARTS}/{key}.node.json"] = character_part_template(key)
        # The runner's outfits are drawn by hand (they carry the outfit pictures and props).
        if key != "slick":
            for version in range(themes.get(key, 0) + 1):
                files[f"{CHARACTER_OUTFITS}/{key}_{version}.node.json"] = character_outfit_template(key, version)
    return files


def main():
    return write_or_check("gen_models.py", all_files(), "--check" in sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())
