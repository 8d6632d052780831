#!/usr/bin/env python3
"""Writes the authored track content under content/Prefabs/Routes from the compact tables below:
chunk templates (lane pattern x obstacle kind x block count), the obstacle templates the chunks'
placeholders spawn, the sections (with their length fields worked out from their chunks), a section
group, the theme's ground and track pieces, the default and race routes with their builder settings, the route manager template with its
configuration asset, and the score change effect.

Run from anywhere: python3 tools/gen_chunks.py [--check]. With --check nothing is written; the exit
code is 1 when a committed file differs from what the tables give (CI runs it that way)."""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
ROUTES = "Prefabs/Routes"
BLOCK = 90
LANE_X = [-20, 0, 20]

# Obstacle kinds: the template a placeholder spawns, the placeholder type, and how the runner gets by.
KINDS = {
    "J": ("BarrierJump", "Placeholder", "jump"),
    "R": ("BarrierRoll", "Placeholder", "roll"),
    "T": ("TrainStatic", "Placeholder", "change lane or run on the roof"),
    "M": ("TrainMoving", "MovingTrainPlaceholder", "change lane"),
    "A": ("RampTrain", "Placeholder", "run up the ramp onto the train"),
}
# Lane patterns: X blocked, . free. At least one lane stays free.
PATTERNS = ["X..", ".X.", "..X", "XX.", "X.X", ".XX"]
BLOCK_COUNTS = [2, 4]
# The nine children of a power-up spawn point, in the order the spawn point handles them.
SPAWN_POINT_CHILDREN = ["characterLetter", "dailyLetter", "doubleScoreMultiplier", "jetpackPickup",
                        "jumpBooster", "magnetBooster", "saveMeToken", "mysteryBox", "mysteryPowerup"]
# The pickup layer (colliders take their node's layer; the runner collects what it meets there).
PICKUP_LAYER = 13
# The pickup component of each spawn point child, and the arming path its component needs.
SPAWN_POINT_PICKUPS = {"doubleScoreMultiplier": "DoubleScoreMultiplierPickup", "jetpackPickup": "JetpackPickup",
                       "jumpBooster": "SuperSneakersPickup", "magnetBooster": "CoinMagnetPickup",
                       "saveMeToken": "SaveMeTokenPickup", "mysteryBox": "MysteryBoxPickup",
                       "mysteryPowerup": "MysteryPowerupPickup"}
LETTER_MESHES = ["Models/Letter#Letter"] * 26
# The models of tools/gen_models.py the templates draw (content/Models/<name>.glb, mesh of that name).
def mesh_ref(name):
    return f"Models/{name}#{name}"
PICKUP_MESHES = {"doubleScoreMultiplier": "ScoreMultiplier", "jetpackPickup": "Jetpack", "jumpBooster": "SuperSneakers",
                 "magnetBooster": "CoinMagnet", "saveMeToken": "SaveMeToken", "mysteryBox": "MysteryBox",
                 "mysteryPowerup": "MysteryPowerup", "dailyLetter": "Letter", "characterLetter": "Letter",
                 "HuntToken": "SaveMeToken", "SuperMysteryBox": "MysteryBox", "VideoMysteryBox": "MysteryBox",
                 "HeartModel": "MysteryPowerup", "CollectItem": "Letter"}
COIN = "Prefabs/Pickups/Coin"
ENV = {"FillersLow": {"_type": 1, "_density": 1}, "FillersMedium": {"_type": 1, "_density": 2},
       "FillersHigh": {"_type": 1, "_density": 4}, "Tube": {"_type": 2}}


def node(name, components=None, children=None, pos=None, tag=None, layer=None, scale=None, active=None):
    n = {"name": name}
    if tag is not None:
        n["tag"] = tag
    if layer is not None:
        n["layer"] = layer
    if pos is not None:
        n["pos"] = pos
    if scale is not None:
        n["scale"] = scale
    if active is not None:
        n["active"] = active
    n["components"] = components or []
    if children:
        n["children"] = children
    return n


def comp(type_, **fields):
    c = {"type": type_}
    if fields:
        c["fields"] = fields
    return c


def placeholder(name, pos, target, ptype="Placeholder", probability=1.0, multiple=None):
    provider = (comp("MultiplePlaceholderPrefabProvider", _spawnWeighted=True,
                     _prefabList=[{"Target": t, "Weight": w} for t, w in multiple])
                if multiple else comp("PlaceholderPrefabProvider", _prefab=target))
    fields = {"_speed": 40.0} if ptype == "MovingTrainPlaceholder" else {}
    return node(name, [comp("TrackObject"), comp("Selector"),
                       comp("SelectionPlaceholderLifecycle", _spawnProbability=probability),
                       provider, comp(ptype, **fields)], pos=pos)


def coin_curve(name, lane, z, points=((0, 0), (60, 0)), scale="NoScale", spacing="Straight", skip=-1):
    """A coin curve starting at z in a lane; points are (local z, height) control points, timed by their
    share of the curve's z extent (the coin curve runs its curve linearly in z)."""
    z0, z1 = points[0][0], points[-1][0]
    curve = node("Curve", [comp("CurveParent")],
                 [node(f"P{i}", [comp("CurvePoint", t=(pz - z0) / (z1 - z0) if z1 != z0 else 0.0)], pos=[0, y, pz])
                  for i, (pz, y) in enumerate(points)])
    fields = {"_curveParent": {"ref": "~/Curve#CurveParent"}, "_scaleMode": scale, "_spacingMode": spacing}
    if skip >= 0:
        fields["_coinIndexToSkip"] = skip
    return node(name, [comp("TrackObject"), comp("CoinCurve", **fields)], [curve], pos=[LANE_X[lane], 0, z])


def pickup_model(name, components, layer=PICKUP_LAYER, size=(6, 6, 6)):
    """A collectible's node: its components, a trigger on the pickup layer and its model."""
    n = node(name, components + [comp("BoxCollider", isTrigger=True, size=list(size)),
                                 comp("MeshRenderer", mesh=mesh_ref(PICKUP_MESHES[name]))])
    n["layer"] = layer
    return n


def spawn_point_child(kind):
    presenter = comp("PickupDefault", meshRenderer={"ref": "~#MeshRenderer"}, ShouldSpawnParticles=True)
    if kind in ("dailyLetter", "characterLetter"):
        letter = "DailyLetterPickup" if kind == "dailyLetter" else "CharacterLetterPickup"
        model = {"pickupCollider": {"ref": "~#BoxCollider"}, "meshRenderer": {"ref": "~#MeshRenderer"},
                 "LetterMesh": {"ref": "~#MeshRenderer"}, "Letters": LETTER_MESHES}
        return pickup_model(kind, [comp("TrackObject"), comp("Pickup"), comp(letter, model=model)])
    return pickup_model(kind, [comp("TrackObject"), comp("Pickup"), presenter, comp(SPAWN_POINT_PICKUPS[kind]),
                               comp("PickupRotate", _target={"ref": "~"})])


def spawn_point(name, lane, z):
    kids = [spawn_point_child(c) for c in SPAWN_POINT_CHILDREN]
    refs = {c: {"ref": f"~/{c}"} for c in SPAWN_POINT_CHILDREN}
    return node(name, [comp("TrackObject"), comp("SpawnPoint", **refs)], kids, pos=[LANE_X[lane], 0, z])


# The prop race's track objects (shown only in a race: their spawners choose nothing elsewhere). A box
# per lane before the first obstacle row, a row of energy orbs in the free lane and, on long chunks, an
# acceleration band in the free lane; each under a spawner of its own, so a taken box comes back alone.
RACE_LAYER = 25


def race_spawner(name, pos, entry):
    return node(name, [comp("TrackObject"), comp("HPowerupSpawner", _powerups=[{"name": entry["name"], "Weight": 1}])],
                [entry], pos=pos)


def race_objects(free, blocks):
    out = []
    for lane in range(3):
        box = node("Box", [comp("TrackObject"), comp("HPowerupProp"),
                           comp("BoxCollider", isTrigger=True, size=[8, 10, 8], center=[0, 4, 0]),
                           comp("HPowerupFloat", _target="Model", _height=1.5, _duration=2.0, _homeY=1.0,
                                curve=[[0, 0], [0.5, 1], [1, 0]])],
                   [node("Model", [comp("MeshRenderer", mesh=mesh_ref("PropBox"))])], layer=RACE_LAYER)
        out.append(race_spawner(f"RaceBox_Lane{lane}", [LANE_X[lane], 0, 40], box))
    orbs = node("Orbs", [comp("TrackObject"), comp("HPowerupEnergySpawner", _prefab="Prefabs/HPowerup/EnergyOrb",
                                                    _count=4, _length=45.0)])
    out.append(race_spawner("RaceOrbs", [LANE_X[free], 0, 125], orbs))
    if blocks == 4:
        band = node("AccBand", [comp("TrackObject"), comp("HPowerupAccBand"),
                                comp("BoxCollider", isTrigger=True, size=[16, 6, 30], center=[0, 3, 15])],
                    [node("Model", [comp("MeshRenderer", mesh=mesh_ref("AccBand"))])], layer=RACE_LAYER)
        out.append(race_spawner("RaceBand", [LANE_X[free], 0, 195], band))
    return out


def chunk(name, blocks, rows, extras=(), allowed=None):
    """rows: (z, pattern, kind) obstacle rows; free lanes of a row get a coin curve."""
    children, selectors = [], []
    for r, (z, pattern, kind) in enumerate(rows):
        target, ptype, _ = KINDS[kind]
        for lane, c in enumerate(pattern):
            if c == "X":
                pname = f"Row{r}_Lane{lane}_{target}"
                children.append(placeholder(pname, [LANE_X[lane], 0, z], f"Prefabs/Obstacles/{target}", ptype))
                selectors.append(pname)
            elif kind == "J":
                # An arc over the row's jump, stretched with the speed so it keeps matching the jump.
                children.append(coin_curve(f"Row{r}_Lane{lane}_CoinCurve", lane, z - 45,
                                           points=((0, 0), (45, 25), (90, 0)), scale="ScaleSpacing",
                                           spacing="NonStraight"))
            else:
                children.append(coin_curve(f"Row{r}_Lane{lane}_CoinCurve", lane, z - 30))
    for e in extras:
        children.append(e)
        for c in e["components"]:
            if c["type"] in ("Selector", "SpawnPoint", "HPowerupSpawner"):
                selectors.append(f"{e['name']}#{c['type']}")
    children.append(scenery(name, blocks))
    fields = {"_blockCount": blocks, "_selectors": [{"ref": s if "#" in s else f"{s}#Selector"} for s in selectors]}
    if allowed:
        fields["_limitedAllowedEnvironmentKinds"] = [ENV[k] for k in allowed]
    return resolve_refs(node(name, [comp("RouteChunk", **fields)], children))


# Beside the track: a fence and lamp poles along both sides and a row of buildings behind them,
# their kinds and gaps drawn from the chunk's name so neighbouring chunks differ.
BUILDINGS = [("BuildingA", 40), ("BuildingB", 30), ("BuildingC", 50)]


def scenery(chunk_name, blocks):
    length = blocks * BLOCK
    seed = sum(ord(c) * (i + 1) for i, c in enumerate(chunk_name))
    kids = []
    for side, sign in (("Left", -1), ("Right", 1)):
        for i, z in enumerate(range(0, length, 30)):
            kids.append(node(f"{side}Fence{i}", [comp("MeshRenderer", mesh=mesh_ref("Fence"))], pos=[sign * 34, 0, z]))
        for i, z in enumerate(range(15, length, 45)):
            pole = node(f"{side}Pole{i}", [comp("MeshRenderer", mesh=mesh_ref("Pole"))], pos=[sign * 32, 0, z])
            if sign > 0:
                pole["rot"] = [0, 180, 0]
            kids.append(pole)
        z, k = 0, seed + (7 if sign > 0 else 0)
        while True:
            name, depth = BUILDINGS[k % 3]
            if z + depth > length:
                break
            x = sign * (58 + (k * 5) % 12)
            kids.append(node(f"{side}{name}_{z}", [comp("MeshRenderer", mesh=mesh_ref(name))], pos=[x, 0, z + depth / 2]))
            z += depth + 5 + (k * 3) % 10
            k = k * 31 + 17
    return node("Scenery", [], kids)


def resolve_refs(tpl):
    """Refs written "~" (this node) or "~/child" become paths from the template's root."""
    def fix(value, here):
        if isinstance(value, dict):
            if "ref" in value and isinstance(value["ref"], str) and value["ref"].startswith("~"):
                rest = value["ref"][1:]
                path = (here + rest) if here else rest.lstrip("/")
                if path.startswith("#") or path == "":
                    path = "." + path
                return {"ref": path}
            return {k: fix(v, here) for k, v in value.items()}
        if isinstance(value, list):
            return [fix(v, here) for v in value]
        return value

    def walk(n, here):
        for c in n.get("components", []):
            if "fields" in c:
                c["fields"] = fix(c["fields"], here)
        for ch in n.get("children", []):
            walk(ch, f"{here}/{ch['name']}" if here else ch["name"])
    walk(tpl, "")
    return tpl


def free_lane(pattern):
    return pattern.index(".")


def generated_chunks():
    out = {}
    for kind in KINDS:
        for pattern in PATTERNS:
            for blocks in BLOCK_COUNTS:
                rows = [(BLOCK, pattern, kind)]
                lane = free_lane(pattern)
                if blocks == 4:
                    mirrored = pattern[::-1]
                    rows.append((3 * BLOCK, mirrored, kind))
                    extras = [spawn_point("PowerupSpawnPoint", lane, 2 * BLOCK)]
                else:
                    extras = [node("ActivityPickupPoint", [comp("TrackObject"), comp("PickupPoint")],
                                   pos=[LANE_X[lane], 0, 150])]
                # Decoration beside the track: a weighted pick, one of them never twice in a row.
                extras.append(placeholder("SideProp", [40, 0, 45], None, multiple=[
                    ("Prefabs/Obstacles/PropBench", 2), ("Prefabs/Obstacles/PropSign", 1)], probability=0.5))
                extras.extend(race_objects(lane, blocks))
                allowed = ["Tube"] if kind == "T" and blocks == 4 else None
                name = f"Chunk_{kind}_{pattern.replace('.', 'o')}_{blocks}b"
                out[name] = chunk(name, blocks, rows, extras, allowed)
    # Plain chunks show the other coin layouts: a line, single coins, a skipped coin, a jump arc.
    plain_extras = {
        # A race starts on it: its boxes are the race's first.
        "Chunk_Start": [coin_curve("CoinCurve", 1, 90, points=((0, 0), (90, 0)))] + race_objects(1, 4),
        "Chunk_End": [coin_curve("CoinCurve", 1, 30, points=((0, 0), (90, 0)), scale="PreserveSpacing")],
        "Chunk_Plain": [coin_curve("CoinCurve", 1, 30, points=((0, 0), (90, 0)), skip=1),
                        node("CoinPlaceholderLeft", [comp("TrackObject"), comp("CoinPlaceholder")], pos=[-20, 0, 90]),
                        node("CoinPlaceholderRight", [comp("TrackObject"), comp("CoinPlaceholder")], pos=[20, 0, 90])],
        "Chunk_Landing": [node("CoinLine", [comp("TrackObject"), comp("CoinLine", length=100.0, coinSpacing=15.0)],
                               pos=[0, 0, 120]),
                          node("CoinJumpArc", [comp("TrackObject"), comp("CoinJumpCurve", coinSpacing=15.0)],
                               pos=[20, 0, 200])],
    }
    for name, blocks in [("Chunk_Start", 4), ("Chunk_End", 2), ("Chunk_Plain", 2), ("Chunk_Landing", 4)]:
        out[name] = chunk(name, blocks, [], plain_extras[name])
    for name, pattern, kind in [("Chunk_TutorialJump", ".X.", "J"), ("Chunk_TutorialRoll", ".X.", "R"),
                                ("Chunk_TutorialDodge", "X.X", "T")]:
        out[name] = chunk(name, 2, [(BLOCK, pattern, kind)], tutorial_volumes(kind))
    out["Chunk_TutorialEnd"] = chunk("Chunk_TutorialEnd", 2, [], [
        tutorial_volume("TutorialEnd", 60, displayText=True, text="Well done!/Now run as far as you can!",
                        hideTime=3.0, endTutorial=True, allowHoverboard=True)])
    return out


# The tutorial's input kinds by number (the run's input reader): swipe up 1, down 2, left 3, right 4.
SWIPE = {"J": 1, "R": 2}
TUTORIAL_TEXT = {"J": "Swipe up to jump!", "R": "Swipe down to roll!", "T": "Trains ahead:/keep to the free track!"}
TUTORIAL_STEP = {"J": 1, "R": 3, "T": 6}  # Up1, Down1, Right1


def volume(name, z, components, depth=4):
    """A trigger across the three tracks that the runner passes through."""
    return node(name, [comp("TrackObject")] + components +
                [comp("BoxCollider", isTrigger=True, size=[60, 30, depth], center=[0, 15, 0])], pos=[0, 0, z])


def tutorial_volume(name, z, **fields):
    return volume(name, z, [comp("TutorialEvent", **fields)])


def tutorial_volumes(kind):
    """The checkpoint at the chunk's start, the message (and for a jump or a roll the slow-down until
    that swipe) before the obstacle, and the step report after it. The slow-down runs half a second
    from the volume's far side; at the tutorial's speed (110) the runner covers about 28 units in it,
    so the volume stands 60 before the obstacle and the runner stops well short of it. A volume that
    waits stays armed: after a crash the runner goes back to the checkpoint and is asked again."""
    fields = {"displayText": True, "text": TUTORIAL_TEXT[kind], "hideTime": 2.0}
    if kind in SWIPE:
        fields.update(displayMesh=True, direction=0.0 if kind == "J" else 180.0, time=0.5,
                      _waitInputType=SWIPE[kind], cycleShowDisplayText=True)
    return [volume("Checkpoint", 10, [comp("CharacterCollisionTrigger"), comp("CheckpointTrigger")]),
            tutorial_volume("TutorialMessage", BLOCK - 60, **fields),
            volume("TutorialStep", BLOCK + 30, [comp("TutorialStepCompleteEvent", step=TUTORIAL_STEP[kind])])]


# What each obstacle looks like and what the runner hits: (width, height, depth, base height, tag,
# material). Solid colliders on the "Hit" layer (number 8 in the game's fixed layer table: templates
# name it by number so they load before the game has registered its layer names); the box model
# fills the collider.
HIT_LAYER = 8
OBSTACLE_SHAPES = {
    "BarrierJump": (16, 9, 2, 0, "HitBarrier", "BarrierJump"),
    "BarrierRoll": (16, 10, 2, 10, "HitBarrier", "BarrierRoll"),
    "TrainStatic": (16, 24, 90, 0, "HitTrain", "TrainFront"),
}


def model(name):
    """A model standing on the ground, its front at z 0 (the models are made to the track's sizes)."""
    return node("Model", [comp("MeshRenderer", mesh=mesh_ref(name))])


def solid(width, height, depth, base, z0=0.0):
    return comp("BoxCollider", size=[width, height, depth], center=[0, base + height / 2, z0 + depth / 2])


def obstacle_templates():
    out = {}
    for target, _, _ in KINDS.values():
        # A placed obstacle: what a revive, a shield or a hoverboard clears ahead of the runner (the
        # chunk hides the snap objects before a limit).
        # In a race a crash is a bump: it costs speed instead of the run (knocked away on a critical hit).
        comps = [comp("TrackObject"), comp("PlaceholderPrefab"), comp("SnapObject"), comp("HBumpProperty")]
        kids = []
        tag = None
        if target in OBSTACLE_SHAPES:
            w, h, d, base, tag, mesh = OBSTACLE_SHAPES[target]
            comps.insert(1, solid(w, h, d, base))
            kids = [model(mesh)]
        if target == "TrainMoving":
            # The moving train squeezes its own collider and drives its first child, the body.
            comps.insert(1, comp("BoxCollider", size=[16, 30.4, 90], center=[0, 15.2, 45]))
            comps.insert(2, comp("MovingTrain", trianPassClip="Sounds/Environment/TrainPass"))
            kids = [node("Body", [], [model("MovingTrainFront")])]
            tag = "HitMovingTrain"
        if target == "RampTrain":
            ramp = node("Ramp", [comp("TrackObject")], [model("Ramp")])
            train = node("Train", [comp("TrackObject"), solid(16, 24, 90, 0)], [model("TrainCarriage")],
                         pos=[0, 0, 60], tag="HitTrain", layer=HIT_LAYER)
            kids = [ramp, train]
        out[target] = node(target, comps, kids, tag=tag, layer=HIT_LAYER if tag else None)
    out["PropBench"] = node("PropBench", [comp("TrackObject"), comp("SpawnSettings", DontRepeatInMultiplePlaceholders=True)],
                            [model("Bench")])
    out["PropSign"] = node("PropSign", [comp("TrackObject")], [model("Sign")])
    return out


# The pickups waiting at the end of a flight or a pogo bounce: one of each kind, in this order in every
# copy (a headstart shows kind i of copy i's draw; the pogo stick's draw list names them).
END_OF_FLIGHT = "Prefabs/Pickups/EndOfFlightPickups"
END_OF_FLIGHT_KINDS = ["jetpackPickup", "jumpBooster", "magnetBooster"]


def end_of_flight_template():
    return resolve_refs(node("EndOfFlightPickups", [], [spawn_point_child(k) for k in END_OF_FLIGHT_KINDS]))


def pickup_templates():
    """The coin and the live-event collectibles the activity spawn setups place."""
    # The coin wakes before its presenter: its pickup handler must see the coin still shown, before
    # the presenter's own handler hides it.
    coin_model = node("CoinModel", [comp("TrackObject"), comp("Pickup"), comp("Coin"),
                                    comp("PickupDefault", meshRenderer={"ref": "~#MeshRenderer"}),
                                    comp("SphereCollider", isTrigger=True, radius=4.0),
                                    comp("MeshRenderer", mesh=mesh_ref("Coin")),
                                    comp("CoinRenderer", _renderer={"ref": "~#MeshRenderer"}),
                                    comp("PickupRotate", _target={"ref": "~"}, _isCoin=True)],
                      [node("CoinPivot", [])])
    coin_model["layer"] = PICKUP_LAYER
    out = {"Coin": resolve_refs(node("Coin", [], [coin_model]))}
    for name, behaviour in [("HuntToken", "PickupHuntToken"), ("SuperMysteryBox", "PickupSuperMysteryBox"),
                            ("VideoMysteryBox", "PickupVideoMysteryBox"), ("HeartModel", "PickupHeartModel"),
                            ("CollectItem", "CollectItemPickup")]:
        fields = ({"_collider": {"ref": "~#BoxCollider"}, "_meshRenderer": {"ref": "~#MeshRenderer"}}
                  if behaviour == "PickupHuntToken" else {})
        out[name] = resolve_refs(pickup_model(name, [comp("TrackObject"), comp("PickupEvent"),
                                                     comp("PickupController", meshRenderer={"ref": "~#MeshRenderer"},
                                                          ShouldSpawnParticles=True),
                                                     comp(behaviour, **fields)]))
    return out


# The permanent collect sets' items: the run template of each set (a pickup of the collect item kind)
# and its menu model for the collect popup, both under Prefabs/Collect/ as the collect manager names them.
COLLECT_SETS = [("charmBoard", "Hoverboard"), ("chuangBoard01", "Hoverboard"), ("pirates", "SaveMeToken")]


def collect_set_templates():
    out = {}
    for name, mesh in COLLECT_SETS:
        run = node(f"{name}Item", [comp("TrackObject"), comp("PickupEvent"),
                                   comp("PickupController", meshRenderer={"ref": "~#MeshRenderer"},
                                        ShouldSpawnParticles=True),
                                   comp("CollectItemPickup"),
                                   comp("BoxCollider", isTrigger=True, size=[6, 6, 6]),
                                   comp("MeshRenderer", mesh=mesh_ref(mesh))])
        run["layer"] = PICKUP_LAYER
        out[f"{name}Item"] = resolve_refs(run)
        out[f"{name}ItemUI"] = node(f"{name}ItemUI", [comp("MeshRenderer", mesh=mesh_ref(mesh))])
    return out


def gather_exchange_template():
    """The gather-and-exchange activity's item (a cake) as the pickup manager's spawn setup places it."""
    cake = node("GatherExchange", [comp("TrackObject"), comp("PickupEvent"),
                                   comp("PickupController", meshRenderer={"ref": "~#MeshRenderer"},
                                        ShouldSpawnParticles=True),
                                   comp("GatherExchangePickup"),
                                   comp("BoxCollider", isTrigger=True, size=[6, 6, 6]),
                                   comp("MeshRenderer", mesh=mesh_ref("MysteryPowerup"))])
    cake["layer"] = PICKUP_LAYER
    return resolve_refs(cake)


# The theme's ground and track pieces, one lane wide (the asset manager lays three side by side and
# combines them into one model per ground kind): (member name, length in blocks, lanes with sleepers,
# shadowed). A ground piece is a slab, a track piece adds a sleeper strip; shadowed pieces lie under a
# roof and are darker; gates and special pieces cover all three lanes themselves.
GROUND_PIECES = [("Ground", 2, [], False), ("GroundShadowMid", 2, [], True),
                 ("GroundShortShadowStart", 1, [], True), ("GroundShortShadowEnd", 1, [], True),
                 ("Track", 2, [0], False), ("TrackShadowStart", 2, [0], True), ("TrackShadowMid", 2, [0], True),
                 ("TrackShadowEnd", 2, [0], True), ("TrackShortShadowStart", 1, [0], True),
                 ("TrackShortShadowEnd", 1, [0], True), ("TracksGates", 2, LANE_X, False),
                 ("TracksGatesShadow", 4, LANE_X, True), ("TracksSpecial", 1, LANE_X, False)]
GROUND_FOLDER = "Prefabs/Environment/Ground"


def ground_pieces():
    out = {}
    for name, blocks, sleepers, shadow in GROUND_PIECES:
        length = blocks * BLOCK
        piece = lambda n, x, mesh: node(n, [comp("MeshRenderer", mesh=mesh_ref(mesh)), comp("CombineableMesh")],
                                        pos=[x, 0, 0])
        width = 20 * (3 if len(sleepers) > 1 else 1)
        kids = [piece("Ground", 0, f"Ground{width}x{length}" + ("Shadow" if shadow else ""))]
        kids += [piece(f"Sleepers{i}", x, f"Sleepers{length}") for i, x in enumerate(sleepers)]
        out[name] = node(name, [], kids)
    return out


# Sections: (name, start chunks, mid chunks, end chunks, mid count min, mid count max, extra fields).
def sections(chunks):
    by_kind = lambda ks, b=None: [n for n in chunks if n.split("_")[1] in ks and (b is None or n.endswith(f"_{b}b"))]
    return [
        ("Start", ["Chunk_Start"], [], [], 0, 0, {}),
        ("End", [], [], ["Chunk_End"], 0, 0, {}),
        ("Tutorial", ["Chunk_Start"], ["Chunk_TutorialJump", "Chunk_TutorialRoll", "Chunk_TutorialDodge"],
         ["Chunk_TutorialEnd"], 3, 3, {}),
        ("JetpackEnd", ["Chunk_Landing"], [], [], 0, 0, {}),
        ("Fallback", [], ["Chunk_Plain"], [], 1, 1, {}),
        ("MidBarriers", ["Chunk_Plain"], by_kind("JR"), [], 3, 5, {"_sectionsBetweenRepeats": 0}),
        ("MidTrains", [], by_kind("TMA", 2) + by_kind("J", 2), ["Chunk_Plain"], 2, 4, {"_sectionsBetweenRepeats": 1}),
        ("MidMixed", [], by_kind("JRTMA", 4), [], 2, 2, {"_sectionsBetweenRepeats": 1}),
    ]


def stage_len(names, chunks, pick):
    lens = [chunks[n]["components"][0]["fields"]["_blockCount"] * BLOCK for n in names]
    return pick(lens) if lens else 0


def section_template(spec, chunks):
    name, start, mid, end, cmin, cmax, extra = spec
    lmin = stage_len(start, chunks, min) + cmin * stage_len(mid, chunks, min) + stage_len(end, chunks, min)
    lmax = stage_len(start, chunks, max) + cmax * stage_len(mid, chunks, max) + stage_len(end, chunks, max)
    entries = lambda ns: [{"Chunk": f"{ROUTES}/Chunks/{n}", "Weight": 1} for n in ns]
    fields = {"_startChunks": entries(start), "_midChunks": entries(mid), "_endChunks": entries(end),
              "_middleChunkCountLimited": True, "_middleChunkCountMin": cmin, "_middleChunkCountMax": cmax,
              "_lengthMin": lmin, "_lengthMax": lmax}
    fields.update(extra)
    return node(f"Section_{name}", [comp("RouteSection", **fields)])


def builder_settings():
    sec = lambda n: f"{ROUTES}/Sections/{n}"
    return {
        "_routeHeight": "Pos0",
        "_midSectionsCountLimited": False,
        "_startSectionPrefabs": [{"TransitionRouteType": "None", "Section": sec("Start")}],
        "_midSectionPrefabs": [{"Section": sec("MidBarriers"), "Weight": 3}],
        "_midSectionGroupPrefabs": [f"{ROUTES}/SectionGroups/Trains"],
        "_endSectionPrefabs": [{"TransitionRouteType": "None", "Section": sec("End")}],
        "_minDistanceBetweenSectionRepeats": 0,
        "_fallbackSection": sec("Fallback"),
        "_tutorialSectionPath": sec("Tutorial"),
        "_jetpackEndSection": sec("JetpackEnd"),
        "_environmentRepeatSettings": [{"EnvironmentKind": ENV["FillersLow"], "RepeatDistance": 2160},
                                       {"EnvironmentKind": ENV["FillersMedium"], "RepeatDistance": 1440},
                                       {"EnvironmentKind": ENV["Tube"], "RepeatDistance": 1080}],
    }


def all_files():
    files = {}
    chunks = generated_chunks()
    for name, tpl in chunks.items():
        files[f"{ROUTES}/Chunks/{name}"] = tpl
    for name, tpl in obstacle_templates().items():
        files[f"Prefabs/Obstacles/{name}"] = tpl
    for name, tpl in pickup_templates().items():
        files[f"Prefabs/Pickups/{name}"] = tpl
    files["Prefabs/Pickups/GatherExchange"] = gather_exchange_template()
    files[END_OF_FLIGHT] = end_of_flight_template()
    # The coin manager a world without the run scene's own makes on first use (the scene places the same).
    files["Prefabs/Pickups/CoinManager"] = node("CoinManager", [comp("CoinManager", _coinPrefab=COIN)])
    for name, tpl in collect_set_templates().items():
        files[f"Prefabs/Collect/{name}"] = tpl
    for name, tpl in ground_pieces().items():
        files[f"{GROUND_FOLDER}/{name}"] = tpl
    for spec in sections(chunks):
        files[f"{ROUTES}/Sections/{spec[0]}"] = section_template(spec, chunks)
    files[f"{ROUTES}/SectionGroups/Trains"] = node("SectionGroup_Trains", [comp("RouteSectionGroup", _routeSections=[
        {"Section": f"{ROUTES}/Sections/MidTrains", "Weight": 2}, {"Section": f"{ROUTES}/Sections/MidMixed", "Weight": 1}])])
    files[f"{ROUTES}/RouteScoreChangeExplosion"] = node("RouteScoreChangeExplosion", [comp("RouteScoreChangeExplosion")])
    files[f"{ROUTES}/RouteManagerConfigurationSO.asset"] = {"type": "RouteManagerConfigurationSO"}
    files[f"{ROUTES}/DefaultRoute"] = node("DefaultRoute", [comp("DefaultRoute", _defaultRouteBuilder=builder_settings())])
    race = builder_settings()
    # The race plans its environments like the main route (stepping by the match's shared index);
    # it has no tutorial, and a flight in a race lays no jetpack-end section.
    for k in ("_tutorialSectionPath", "_jetpackEndSection"):
        race.pop(k)
    files[f"{ROUTES}/PVPRoute"] = node("PVPRoute", [comp("PVPRoute", _pvpRouteBuilder=race)])
    # The segment logic of the tube, pillars and station by sequence: the content lays none yet (their
    # chunks build from the theme's models alone), so every path is empty.
    no_segments = {"Start": "", "Mid": "", "End": ""}
    files["Prefabs/Level/LogicAssetsManager"] = node("LogicAssetsManager", [comp("LogicAssetsManager", environment={
        "station": no_segments, "tube": no_segments, "pillars": no_segments})])
    files[f"{ROUTES}/RouteManager"] = node("RouteManager", [comp("RouteManager", _defaultRoute=f"{ROUTES}/DefaultRoute",
                                                                 _alternateRouteConfigs=[{"Route": f"{ROUTES}/PVPRoute"}],
                                                                 _routeManagerConfiguration=f"{ROUTES}/RouteManagerConfigurationSO")])
    return files


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for path, tpl in sorted(all_files().items()):
        text = json.dumps(tpl, indent=1) + "\n"
        full = os.path.join(ROOT, path + ("" if path.endswith(".asset") else ".node") + ".json")
        old = open(full).read() if os.path.exists(full) else None
        if old == text:
            continue
        stale.append(path)
        if not check:
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
    if check and stale:
        print("stale content (run tools/gen_chunks.py):", *stale, sep="\n  ")
        return 1
    print(f"{len(all_files())} templates, {len(stale)} {'stale' if check else 'written'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
