#!/usr/bin/env python3
"""Writes the prop race's content: the prop table content/Config/HPowerupPropProperty.csv (which prop a
box gives by room kind and rank, by weight) and the effect templates under content/Prefabs/HPowerup
(one per prop, the holy shield, the orb the orb rows lay, and the short effects the props and bumps
show). The track objects themselves (boxes, orb rows, bands) are laid into the chunks by
tools/gen_chunks.py.

Run from anywhere: python3 tools/gen_prop_race.py [--check]. With --check nothing is written; the exit
code is 1 when a committed file differs from what the tables give."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_chunks import comp, node  # noqa: E402  (the templates' node and component forms)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
FOLDER = "Prefabs/HPowerup"
RACE_LAYER = 25  # the race objects' layer: the runner's trigger hands contacts there to the object

# Prop weights by rank (1 = leading). The leader mostly gets defence and traps; the last racer the
# props that catch up: missiles, the devil, the octopus and lightning at the front.
WEIGHTS = {
    1: {"Shield": 30, "Peel": 25, "Bubble": 25, "Missile": 15, "Fly": 5},
    2: {"Missile": 25, "Fly": 20, "Shield": 15, "Peel": 10, "Bubble": 10, "Devil": 10, "Octopus": 10},
    3: {"Missile": 25, "Fly": 15, "Devil": 15, "Octopus": 15, "Lightning": 20, "Shield": 10},
}
MODES = {"KP2": [1, 2], "KP3": [1, 2, 3]}


def prop_table():
    lines = ["Prop box draws: the rows of the room kind and rank, by weight (KP1 rooms draw as KP3)",
             "id,mode,rank,type,weight"]
    n = 1
    for mode, ranks in MODES.items():
        for rank in ranks:
            for prop, weight in WEIGHTS[rank if mode == "KP3" else (1 if rank == 1 else 3)].items():
                lines.append(f"{n},{mode},{rank},{prop},{weight}")
                n += 1
    return "\n".join(lines) + "\n"


def mesh(name, model, pos=None, scale=None):
    return node(name, [comp("MeshRenderer", mesh=f"Models/{model}#{model}")], pos=pos, scale=scale)


def trigger(name, size, center=(0, 0, 0)):
    return node(name, [comp("BoxCollider", isTrigger=True, size=list(size), center=list(center))], layer=RACE_LAYER)


def effect(name, model, lifetime, pos=None, scale=None):
    """A short effect shown once: it returns to the pool by itself."""
    return node(name, [comp("HFXLifetime", _lifetime=lifetime)], [mesh("Model", model, pos=pos, scale=scale)])


P = f"{FOLDER}/"
SECTION = {"_durationSection1": 0.5, "_launchPosSection1": [0, 12, 10], "_launchSpeedSection2": 300.0,
           "_maxDurationSection2": 1.0, "_durationSection3": 0.5, "_launchPosSection3": [0, 14, -30],
           "_durationExplode": 2.0}


def sfx(name, volume=(0.6, 0.8)):
    """A prop's sound (tools/gen_sounds.py makes them), with the ranges its plays draw from."""
    return {"Clip": f"Sounds/Race/Props/{name}", "minVolume": volume[0], "maxVolume": volume[1],
            "minPitch": 0.95, "maxPitch": 1.05}


def templates():
    t = {}
    t["Missile"] = node("Missile", [comp("HPFXSectionMissile", _explodePrefab=P + "Explosion", _flySFX=sfx("MissileFly"),
                                         _explodeSFX=sfx("Explode"), **SECTION)],
                        [mesh("Model", "Missile", pos=[0, 0, 0])])
    t["Fly"] = node("Fly", [comp("HPFXFly", _explodePrefab=P + "FlyBuzz", _flySFX=sfx("MissileFly"), **SECTION),
                            comp("HFXRandomRotate", _target="Model", _model="Model", _initPositionXs=[-1.5, 1.5, 0],
                                 _initPositionYs=[-1, 1, 0], _initAngles=[-20, 20, 0])],
                    [mesh("Model", "PropFly", scale=[1.5, 1.5, 1.5])])
    t["Devil"] = node("Devil", [comp("HPFXDevil", _explodePrefab=P + "DevilMark", _explodeSFX=sfx("Explode"),
                                     **SECTION),
                                comp("HFXRotate", _target="Model/Spin", _model="Model", _speed=360.0, _type=1)],
                      # The spin turns the mesh's own node, under the model the aim turns backwards.
                      [node("Model", [], [mesh("Spin", "PropDevil")], scale=[1.5, 1.5, 1.5])])
    t["Octopus"] = node("Octopus", [comp("HPFXOctopus", _explodePrefab=P + "OctopusInk",
                                         _octopusPrefab=P + "OctopusScreen", _octopusHitPrefab=P + "Explosion",
                                         _explodeSFX=sfx("Explode"), **SECTION)],
                        [mesh("Model", "PropOctopus", scale=[1.5, 1.5, 1.5])])
    t["Shield"] = node("Shield", [comp("HPFXSheld", _duration=6.0, _defensePrefab=P + "Defense",
                                        _defenseSFX=sfx("Defense"))],
                       [mesh("Model", "PropShield")])
    t["HolyShield"] = node("HolyShield", [comp("HPFXHolySheld", _duration=2.0, _defensePrefab=P + "Defense",
                                                    _defenseSFX=sfx("Defense"))],
                           [mesh("Model", "PropShield", scale=[1.2, 1.2, 1.2])])
    t["Peel"] = node("Peel", [comp("HPFXPeel", _dizzyPrefab=P + "Dizzy", _dizzySFX=sfx("Dizzy")),
                              # It falls onto what lies under it; a body, so that its contacts are reported.
                              comp("HFXDrop", _speed=20.0), comp("Body", isKinematic=True)],
                     [mesh("Model", "PropPeel", scale=[1.5, 1.5, 1.5]), trigger("Trigger", (8, 6, 6), (0, 3, 0))])
    t["Bubble"] = node("Bubble", [comp("HPFXBubble", _launchPos=[0, 10, 10], _explodePrefab=P + "BubbleCatch",
                                       _explodeDisPrefab=P + "Explosion", _bubbleSFX=sfx("Bubble"))],
                       [mesh("Model", "PropBubble", scale=[0.5, 0.5, 0.5]),
                        node("Trap", [], [mesh("Model", "PropBubble", scale=[1.4, 1.2, 1.4])], active=False),
                        node("Trigger", [comp("BoxCollider", isTrigger=True, size=[14, 12, 14], center=[0, 6, 0])],
                             layer=RACE_LAYER, active=False)])
    t["Lightning"] = node("Lightning", [comp("HPFXLightning", _explodeSFX=sfx("Lightning"))],
                          [mesh("Bolt", "LightningBolt"), mesh("Explode", "Burst", scale=[1.4, 1.4, 1.4])])
    # The lightning's other form: a dog runs up behind the racer at the front, jumps and barks, and the
    # racer stops in fright (its own clip, given to the racer for the effect).
    t["LightningDog"] = node("LightningDog", [comp("HPFXLightningDog", _dogPrefab=P + "RaceDog",
                                                   _avatarScare="Animations/Race/AvatarScare",
                                                   _dogScareFXPrefab=P + "DogScare",
                                                   _dogScareFXHitDisplayPrefab=P + "Dizzy",
                                                   _dogBarkSFX=sfx("DogBark"))])
    # The dog's clips move its model: a trot, the jump at the racer (as long as the jump's default
    # one second) and the bark.
    t["RaceDog"] = node("RaceDog", [comp("ClipPlayer", playAutomatically=False),
                                    comp("HFXDog", _dogAnimationClips=[f"{DOG_CLIPS}/{c}" for c in DOG_CLIP_TABLE])],
                        [mesh("Model", "RaceDog")])
    t["DogScare"] = effect("DogScare", "Burst", 0.8, pos=[0, -2, 14], scale=[0.8, 0.8, 0.8])
    # The short effects.
    t["Explosion"] = effect("Explosion", "Burst", 0.6, scale=[1.5, 1.5, 1.5])
    t["Disappear"] = effect("Disappear", "Burst", 0.5, pos=[0, 4, 0])
    t["Dizzy"] = effect("Dizzy", "Burst", 1.0, pos=[0, 16, 0], scale=[0.4, 0.4, 0.4])
    t["Defense"] = effect("Defense", "PropShield", 0.4, scale=[1.3, 1.3, 1.3])
    t["FlyBuzz"] = effect("FlyBuzz", "PropFly", 2.0, pos=[0, 16, 0])
    t["DevilMark"] = node("DevilMark", [], [mesh("Model", "PropDevil", pos=[0, 17, 0])])
    t["OctopusInk"] = node("OctopusInk", [comp("HFXFollow")], [mesh("Model", "PropOctopus", pos=[0, 4, 0])])
    t["OctopusScreen"] = node("OctopusScreen", [], [mesh("Model", "PropOctopus", pos=[0, -1, 12],
                                                         scale=[2.5, 2.5, 2.5])])
    t["BubbleCatch"] = node("BubbleCatch", [], [mesh("Model", "PropBubble", scale=[1.2, 1.3, 1.2])])
    t["HitDisplay"] = hit_display()
    # The speed model's effects: a trail behind the runner that grows with the acceleration level, and
    # the sprint's wind, streaks rushing past in front of the character camera.
    for level in (1, 2, 3):
        t[f"AccLevel{level}"] = node(f"AccLevel{level}", [], [
            mesh(f"Trail{k}", "AccBand", pos=[x, 0.2, -4 - 12 * level], scale=[0.15, 1, 0.4 * level])
            for k, x in enumerate((-1.5, 1.5))])
    t["EnergyWind"] = node("EnergyWind", [], [
        mesh(f"Streak{k}", "AccBand", pos=[x, y, 60], scale=[0.05, 1, 1.5]) for k, (x, y) in
        enumerate(((-14, 6), (14, 8), (-10, -4), (11, -6)))])
    # The orb an orb row lays: its model spins on the race clock, its trigger box stays as laid.
    t["EnergyOrb"] = node("EnergyOrb", [comp("HPowerupEnergy", _triggerFX=P + "OrbSpark"),
                                        comp("BoxCollider", isTrigger=True, size=[6, 8, 6], center=[0, 4, 0]),
                                        comp("HPowerupRotate", _target="Model", _speed=180.0)],
                          [mesh("Model", "EnergyOrb")], layer=RACE_LAYER)
    t["OrbSpark"] = effect("OrbSpark", "EnergyOrb", 0.3, pos=[0, 8, 0], scale=[0.6, 0.6, 0.6])
    return t


# The hit view: a camera behind the struck racer (per lane of the racer, turned towards the middle of
# the track; the lightning's dog is seen from higher up), far and level enough that the whole runner,
# cap included (about 19 tall), stands in the picture with room above his head; and a backdrop of
# three track pieces, 180 long, that the view scrolls past a racer who runs on.
PIECE = 180
BACKDROP = [("BuildingA", -62, 40), ("BuildingB", 60, 110), ("BuildingC", 64, 30), ("BuildingA", -58, 140)]


def hit_display():
    def piece(i):
        kids = [mesh("Ground", "Ground60x180", pos=[0, 0, 0])]
        kids += [mesh(f"Sleepers{k}", "Sleepers180", pos=[x, 0, 0]) for k, x in enumerate((-20, 0, 20))]
        kids += [mesh(f"{name}_{k}", name, pos=[x, 0, z]) for k, (name, x, z) in enumerate(BACKDROP[i % 2::2])]
        return node(f"Piece{i}", [], kids, pos=[0, 0, -PIECE + PIECE * i])
    camera = node("Camera", [comp("Camera", fieldOfView=45.0, nearClip=0.5, farClip=600.0,
                                  backgroundColor="#8fb8de")])
    env = node("Env", [], [piece(i) for i in range(3)])
    view = comp("HHitDisplay", _camera={"ref": "Camera"}, _cameraRef={"ref": "Camera#Camera"},
                _envRoot={"ref": "Env"}, _environments=[{"ref": f"Env/Piece{i}"} for i in range(3)],
                _envRootPositions=[[20, 0, 0], [0, 0, 0], [-20, 0, 0]],
                _cameraPositions=[[-6, 10, -36], [0, 10, -36], [6, 10, -36]],
                _cameraRotations=[[2, 10, 0], [2, 0, 0], [2, -10, 0]], _cameraFieldOfView=[45, 45, 45],
                _cameraDogRotations=[[10, 14, 0], [10, 0, 0], [10, -14, 0]], _cameraDogFieldOfView=[55, 55, 55])
    return node("HitDisplay", [view], [camera, env])


DOG_CLIPS = "Animations/Race/Dog"


def curve(prop, keys):
    return {"path": "Model", "property": prop, "keys": [list(k) for k in keys]}


def pulse(prop, peak):
    return curve(prop, [(0, 1), (0.15, peak), (0.3, 1), (0.45, peak), (0.6, 1)])


DOG_CLIP_TABLE = {
    "Run": {"length": 0.4, "fps": 30, "wrap": "Loop",
            "curves": [curve("localPosition.y", [(0, 0), (0.2, 0.6), (0.4, 0)])]},
    "Jump": {"length": 1.0, "fps": 30, "wrap": "Once",
             "curves": [curve("localPosition.y", [(0, 0), (0.5, 6), (1.0, 0)]),
                        curve("localEulerAngles.x", [(0, 0), (0.3, -25), (0.8, 15), (1.0, 0)])]},
    "Bark": {"length": 0.6, "fps": 30, "wrap": "Once",
             "curves": [pulse("localScale.x", 1.15), pulse("localScale.y", 1.2), pulse("localScale.z", 1.15)]},
}


def all_files():
    files = {"Config/HPowerupPropProperty.csv": prop_table().encode()}
    for name, clip in DOG_CLIP_TABLE.items():
        files[f"{DOG_CLIPS}/{name}.clip.json"] = (json.dumps(clip, indent=1) + "\n").encode()
    for name, tpl in templates().items():
        files[f"{FOLDER}/{name}.node.json"] = (json.dumps(tpl, indent=1) + "\n").encode()
    return files


def main():
    check = "--check" in sys.argv[1:]
    differ = 0
    for rel, data in all_files().items():
        path = os.path.join(ROOT, rel)
        old = open(path, "rb").read() if os.path.exists(path) else None
        if old == data:
            continue
        differ += 1
        if check:
            print(f"differs: {rel}")
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    if check and differ:
        sys.exit(1)
    print(f"{len(all_files())} files, {differ} {'differ' if check else 'written'}")


if __name__ == "__main__":
    main()
