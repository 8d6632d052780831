#!/usr/bin/env python3
"""Writes the celebration's 3D models, their materials and its background pictures.

The boxes (one per box kind), the prize models (coins, power-ups, tokens, trophies, keys, cans, ...),
the glow and box effects and the backdrop ring are built from the engine's built-in meshes; the
backgrounds and the stripe are small generated pictures. Everything stands on the layer CELEBRATION,
which only the celebration's own model camera draws.

Run from anywhere: python3 tools/gen_celebration_models.py [--check]. With --check nothing is written;
the exit status is 1 when a committed file differs from what the generator makes.
"""
import json
import math
import os
import sys

from content_files import CONTENT, png, write_or_check

LAYER = 20  # CELEBRATION (templates name layers by number; the game names it at start-up)

# ---- materials ---------------------------------------------------------------------------------------

MATERIALS = {
    "BoxBlue": "#3D7BD9", "BoxGold": "#F2B632", "BoxPurple": "#9B59B6", "BoxGreen": "#2ECC71",
    "BoxLightBlue": "#5DADE2", "BoxPink": "#E74C8C", "BoxRed": "#D64541", "BoxTeal": "#1ABC9C",
    "BoxBrown": "#8E6E53", "Wood": "#A0522D", "Ribbon": "#FFE14D", "RibbonRed": "#E03C31",
    "White": "#F4F4F4", "Gold": "#FFC83D", "GoldDark": "#C8901E", "Silver": "#C9D1D9", "Bronze": "#C07A3E",
    "Diamond": "#8FE3FF", "Black": "#262626", "Orange": "#F28C28", "Rocket": "#E74C3C", "Board": "#35B04A",
    "TokenSlick": "#E67E22", "TokenNimble": "#9B59B6", "TokenFresh": "#2ECC71", "TokenSpike": "#34495E",
    "TokenKestrel": "#3498DB", "Dumpling": "#6AAE3C", "TicketHero": "#5B8DEF", "TicketLegend": "#B85BEF",
}
# The glows are faded by their tint; they start dark and transparent.
GLOW_MATERIALS = {"GlowRays": "#FFF6A0C0", "BoxGlow": "#FFE066B0", "RoundGlow": "#9FE8FFB0"}
BACKDROP_MATERIALS = {"BackdropStripe": "#FFF6A0C0", "BackdropLights": "#FFFFFFA0"}


def material_files():
    files = {}
    for name, colour in MATERIALS.items():
        files[f"Materials/Celebration/{name}.mat.json"] = {"color": colour}
    for name, colour in GLOW_MATERIALS.items():
        files[f"Materials/Celebration/{name}.mat.json"] = {
            "color": colour, "renderQueue": 3000, "colors": {"_TintColor": colour}}
    # The backdrop's pictures, tinted a pale gold and drawn see-through.
    for name, colour in BACKDROP_MATERIALS.items():
        files[f"Materials/Celebration/{name}.mat.json"] = {
            "texture": f"Textures/Celebration/{name}", "color": colour, "renderQueue": 3000}
    return files


# ---- model building blocks ---------------------------------------------------------------------------

def part(name, mesh, material, pos=(0, 0, 0), scale=(1, 1, 1), rot=None):
    node = {"name": name, "layer": LAYER, "pos": list(pos), "scale": list(scale), "components": [
        {"type": "MeshRenderer", "fields": {"mesh": mesh, "material": "Materials/Celebration/" + material}}]}
    if rot:
        node["rot"] = list(rot)
    return node


def model(name, children, scale=1.0):
    return {"name": name, "layer": LAYER, "scale": [scale, scale, scale], "children": children}


def gift_box(name, body, ribbon="Ribbon", size=1.0):
    """A box with a lid and a ribbon cross; the lid is a child of its own so that it can fly off."""
    s = size
    return model(name, [
        part("Body", "@box", body, (0, -0.1 * s, 0), (s, 0.8 * s, s)),
        part("RibbonX", "@box", ribbon, (0, -0.1 * s, 0), (1.02 * s, 0.8 * s, 0.18 * s)),
        part("RibbonZ", "@box", ribbon, (0, -0.1 * s, 0), (0.18 * s, 0.8 * s, 1.02 * s)),
        {"name": "Lid", "layer": LAYER, "pos": [0, 0.38 * s, 0], "children": [
            part("LidTop", "@box", body, (0, 0, 0), (1.1 * s, 0.22 * s, 1.1 * s)),
            part("LidRibbon", "@box", ribbon, (0, 0.01 * s, 0), (0.2 * s, 0.24 * s, 1.12 * s)),
            part("Bow", "@capsule", ribbon, (0, 0.16 * s, 0), (0.15 * s, 0.45 * s, 0.15 * s), (0, 0, 90))]}])


def coin_stack(name, count, material="Gold"):
    parts = []
    for i in range(count):
        x = ((i * 7) % 5 - 2) * 0.06
        z = ((i * 3) % 5 - 2) * 0.06
        parts.append(part(f"Coin{i}", "@cylinder", material, (x, -0.6 + i * 0.13, z), (0.9, 0.06, 0.9)))
    return model(name, parts)


def disc(name, material, rim="GoldDark", radius=1.0):
    """A standing token or medal."""
    return model(name, [
        part("Face", "@cylinder", material, (0, 0, 0), (radius, 0.08, radius), (90, 0, 0)),
        part("Rim", "@cylinder", rim, (0, 0, 0.01), (radius * 1.12, 0.06, radius * 1.12), (90, 0, 0))])


def key(name, material):
    return model(name, [
        part("Ring", "@cylinder", material, (-0.55, 0, 0), (0.55, 0.08, 0.55), (90, 0, 0)),
        part("Shaft", "@box", material, (0.25, 0, 0), (1.1, 0.16, 0.1)),
        part("Tooth1", "@box", material, (0.6, -0.14, 0), (0.12, 0.2, 0.1)),
        part("Tooth2", "@box", material, (0.35, -0.12, 0), (0.1, 0.16, 0.1))])


def can(name, material):
    return model(name, [
        part("Can", "@cylinder", material, (0, 0, 0), (0.8, 0.55, 0.8)),
        part("Label", "@cylinder", "White", (0, 0, 0), (0.82, 0.25, 0.82)),
        part("Top", "@cylinder", "Silver", (0, 0.58, 0), (0.7, 0.04, 0.7))])


def ticket(name, material):
    return model(name, [
        part("Ticket", "@box", material, (0, 0, 0), (1.5, 0.9, 0.06)),
        part("Stripe", "@box", "White", (0.45, 0, -0.01), (0.08, 0.9, 0.07))])


def trophy(name, shape):
    shapes = {
        "Diamond": [part("Gem", "@box", "Diamond", (0, 0, 0), (0.8, 0.8, 0.8), (45, 0, 45))],
        "GoldBar": [part("Bar", "@box", "Gold", (0, 0, 0), (1.4, 0.45, 0.7))],
        "ChainClock": [part("Clock", "@cylinder", "Gold", (0, 0, 0), (1.0, 0.08, 1.0), (90, 0, 0)),
                       part("Dial", "@cylinder", "White", (0, 0, -0.05), (0.8, 0.06, 0.8), (90, 0, 0))],
        "ChainDollar": [part("Chain", "@cylinder", "Gold", (0, 0.2, 0), (1.2, 0.04, 1.2), (90, 0, 0)),
                        part("Sign", "@box", "Gold", (0, -0.35, 0), (0.35, 0.6, 0.1))],
        "GoldSkull": [part("Head", "@capsule", "Gold", (0, 0.1, 0), (0.9, 0.5, 0.8)),
                      part("Jaw", "@box", "GoldDark", (0, -0.35, 0), (0.5, 0.25, 0.5))],
        "Headphones": [part("Band", "@box", "Black", (0, 0.5, 0), (1.2, 0.12, 0.2)),
                       part("Left", "@cylinder", "Black", (-0.6, 0, 0), (0.45, 0.15, 0.45), (0, 0, 90)),
                       part("Right", "@cylinder", "Black", (0.6, 0, 0), (0.45, 0.15, 0.45), (0, 0, 90))],
        "LPBlack": [part("Record", "@cylinder", "Black", (0, 0, 0), (1.3, 0.03, 1.3), (90, 0, 0)),
                    part("Centre", "@cylinder", "RibbonRed", (0, 0, -0.02), (0.4, 0.03, 0.4), (90, 0, 0))],
        "TapeBlack": [part("Tape", "@box", "Black", (0, 0, 0), (1.3, 0.8, 0.15)),
                      part("Window", "@box", "White", (0, 0.05, -0.05), (0.7, 0.3, 0.1))],
    }
    return model(name, shapes[shape])


REWARDS = {
    "Coins": lambda n: coin_stack(n, 6),
    "CoinsJackpot": lambda n: coin_stack(n, 12),
    "BoardToken": lambda n: model(n, [part("Dumpling", "@capsule", "Dumpling", (0, 0, 0), (0.9, 0.6, 0.9))]),
    "TokenSlick": lambda n: disc(n, "TokenSlick"),
    "TokenNimble": lambda n: disc(n, "TokenNimble"),
    "TokenFresh": lambda n: disc(n, "TokenFresh"),
    "TokenSpike": lambda n: disc(n, "TokenSpike"),
    "TokenKestrel": lambda n: disc(n, "TokenKestrel"),
    "TrophyDiamond": lambda n: trophy(n, "Diamond"),
    "TrophyGoldBar": lambda n: trophy(n, "GoldBar"),
    "TrophyChainClock": lambda n: trophy(n, "ChainClock"),
    "TrophyChainDollar": lambda n: trophy(n, "ChainDollar"),
    "TrophyGoldSkull": lambda n: trophy(n, "GoldSkull"),
    "TrophyHeadphones": lambda n: trophy(n, "Headphones"),
    "TrophyLPBlack": lambda n: trophy(n, "LPBlack"),
    "TrophyTapeBlack": lambda n: trophy(n, "TapeBlack"),
    "PowerupHoverboard": lambda n: model(n, [
        part("Deck", "@capsule", "Board", (0, 0, 0), (0.5, 0.9, 0.12), (0, 0, 90)),
        part("Stripe", "@box", "White", (0, 0, -0.07), (1.2, 0.1, 0.02))]),
    "PowerupHeadstart2000": lambda n: model(n, [
        part("Rocket", "@capsule", "Rocket", (0, 0, 0), (0.55, 0.7, 0.55)),
        part("FinL", "@box", "Orange", (-0.35, -0.5, 0), (0.3, 0.4, 0.08)),
        part("FinR", "@box", "Orange", (0.35, -0.5, 0), (0.3, 0.4, 0.08))]),
    "PowerupHeadstart500": lambda n: model(n, [part("Rocket", "@capsule", "Orange", (0, 0, 0), (0.45, 0.55, 0.45))]),
    "PowerupScoreBooster": lambda n: model(n, [
        part("Bottle", "@cylinder", "BoxPurple", (0, 0, 0), (0.6, 0.5, 0.6)),
        part("Cap", "@cylinder", "Gold", (0, 0.6, 0), (0.3, 0.12, 0.3))]),
    "SpecialBoard": lambda n: model(n, [
        part("Deck", "@capsule", "BoxPink", (0, 0, 0), (0.55, 1.0, 0.12), (0, 0, 90)),
        part("Stripe", "@box", "Ribbon", (0, 0, -0.07), (1.3, 0.12, 0.02))]),
    "Key": lambda n: key(n, "Diamond"),
    "GoldKey": lambda n: key(n, "Gold"),
    "TreasureTickHero": lambda n: ticket(n, "TicketHero"),
    "TreasureTickLegend": lambda n: ticket(n, "TicketLegend"),
    "BronzeCan": lambda n: can(n, "Bronze"),
    "SilverCan": lambda n: can(n, "Silver"),
    "GoldCan": lambda n: can(n, "Gold"),
    "DiamondCan": lambda n: can(n, "Diamond"),
    "CollectActivity": lambda n: model(n, [part("Bell", "@capsule", "Gold", (0, 0, 0), (0.8, 0.6, 0.8))]),
    # The top-run models, best first: three medals, the almost-there and the next-time ribbons.
    "TopRun1": lambda n: disc(n, "Gold"),
    "TopRun2": lambda n: disc(n, "Silver"),
    "TopRun3": lambda n: disc(n, "Bronze"),
    "TopRun4": lambda n: disc(n, "BoxBlue", "Silver"),
    "TopRun5": lambda n: disc(n, "White", "Silver", 0.8),
}

BOXES = {
    "MysteryBox": lambda n: gift_box(n, "BoxBlue"),
    "SuperMysteryBox": lambda n: gift_box(n, "BoxGold", "RibbonRed", 1.15),
    "VideoMysteryBox": lambda n: gift_box(n, "BoxPurple"),
    "TokenMysteryBox": lambda n: gift_box(n, "BoxGreen"),
    "MiniMysteryBox": lambda n: gift_box(n, "BoxLightBlue", size=0.75),
    "BirthdayBox": lambda n: gift_box(n, "BoxPink", "White"),
    "GoldBox": lambda n: gift_box(n, "Gold", "RibbonRed"),
    "AchievementBag": lambda n: model(n, [
        part("Bag", "@capsule", "BoxBrown", (0, -0.1, 0), (1.0, 0.7, 1.0)),
        {"name": "Lid", "layer": LAYER, "pos": [0, 0.55, 0], "children": [
            part("Knot", "@cylinder", "Ribbon", (0, 0, 0), (0.4, 0.12, 0.4))]}]),
    "HiddenPrize_blue": lambda n: gift_box(n, "BoxBlue", "White"),
    "HiddenPrize_green": lambda n: gift_box(n, "BoxGreen", "White"),
    "HiddenPrize_red": lambda n: gift_box(n, "BoxRed", "White"),
}

# The treasure chests the treasure boxes name by resource.
TREASURES = {"KeyBaoxiang": ("Wood", "Diamond"), "CoinBaoxiang": ("Wood", "Gold")}


def chest(name, wood, trim):
    return model(name, [
        part("Body", "@box", wood, (0, -0.15, 0), (1.3, 0.7, 0.9)),
        part("Band", "@box", trim, (0, -0.15, 0), (0.16, 0.72, 0.92)),
        {"name": "Lid", "layer": LAYER, "pos": [0, 0.3, 0], "children": [
            part("LidTop", "@cylinder", wood, (0, 0, 0), (0.9, 0.65, 0.9), (0, 0, 90)),
            part("Lock", "@box", trim, (0, -0.05, -0.46), (0.22, 0.26, 0.06))]}])


def rays(name, material, count, length, width):
    """A flat burst of rays about the z axis, drawn behind a prize."""
    children = []
    for i in range(count):
        angle = 180.0 * i / count
        children.append(part(f"Ray{i}", "@quad", material, (0, 0, 0), (length, width, 1), (0, 0, angle)))
    return {"name": name, "layer": LAYER, "children": children}


def effect_files():
    files = {}
    files["Prefabs/Celebration/Effects/GlowEffect.node.json"] = rays("GlowEffect", "GlowRays", 8, 7.0, 0.5)
    # The glow behind a box: its renderers are faded by SuperMysteryBoxEffect; the sparks play with it.
    for name, material in (("SuperMysteryBoxEffect", "BoxGlow"), ("RoundGlowEffect", "RoundGlow")):
        burst = rays("Rays", material, 6, 4.5, 0.9)
        refs = [{"ref": f"Rays/Ray{i}#MeshRenderer"} for i in range(6)]
        files[f"Prefabs/Celebration/Effects/{name}.node.json"] = {
            "name": name, "layer": LAYER, "components": [
                {"type": "SuperMysteryBoxEffect", "fields": {
                    "glowRenderers": refs, "particleSystems": [{"ref": "Sparks#ParticleEmitter"}]}}],
            "children": [burst, {"name": "Sparks", "layer": LAYER, "components": [
                {"type": "ParticleEmitter", "fields": {"emissionRate": 20, "lifetime": 1.5, "startSpeed": 2,
                                                      "startSize": 0.2, "playOnAwake": False}}]}]}
    # The token icons shown on the token box while its first opening is free: a ring of the five
    # character tokens over the lid.
    tokens = ("TokenSlick", "TokenNimble", "TokenFresh", "TokenSpike", "TokenKestrel")
    ring = []
    for i, material in enumerate(tokens):
        angle = 2 * math.pi * i / len(tokens)
        token = disc(material, material, radius=0.28)
        token["pos"] = [round(0.85 * math.sin(angle), 4), 0.75, round(-0.85 * math.cos(angle), 4)]
        ring.append(token)
    files["Prefabs/Celebration/Effects/TokenSpinner.node.json"] = {"name": "TokenSpinner", "layer": LAYER,
                                                                   "children": ring}
    files[BACKDROP_TEMPLATE] = backdrop()
    return files


BACKDROP_TEMPLATE = "Prefabs/Celebration/Effects/CelebrationBackground.node.json"
MENU_SCENE = "Scenes/MenuUI.scene.json"
MODEL_CONTROLLER = "UIModelController"  # the scene's node of the UI model controller


def backdrop(at=""):
    """The backdrop behind a celebration's models: a turning root with its lights and a ring of stripes,
    each with its sparks, built by the circular cloner. `at` is the backdrop's path where it stands (the
    references of a scene are paths from the scene's root)."""
    # The backdrop stands in the celebration's stage, whose units are the layout's; the cloner measures
    # its ring in its own units, 360 layout units each: a radius of 1.45 reaches 522 layout units, past
    # the edge of the model picture.
    stripe = part("Stripe", "@quad", "BackdropStripe", (0, 0, 0), (0.1, 1.2, 1))
    stripe["children"] = [{"name": "Sparks", "layer": LAYER, "pos": [0, 0.4, 0], "components": [
        {"type": "ParticleEmitter", "fields": {"emissionRate": 6, "lifetime": 1.2, "startSpeed": 0.8,
                                              "startSize": 0.02}}]}]
    return {
        "name": "CelebrationBackground", "layer": LAYER, "components": [
            {"type": "CelebrationBackgroundHelper", "fields": {
                "backgroundRoot": {"ref": at + "Root"}, "celebrationCloner": {"ref": at + "Root/Cloner"},
                # the brag celebration's runner: quick out of the start, easing into its place
                "_bragCelebrationAnimationCurve": [[0, 0], [0.4, 0.85], [1, 1]]}}],
        "children": [{"name": "Root", "layer": LAYER, "children": [
            part("Lights", "@quad", "BackdropLights", (0, 0, 5), (900, 900, 1)),
            {"name": "Cloner", "layer": LAYER, "pos": [0, -20, 0], "scale": [360, 360, 360], "components": [
                {"type": "CelebrationCircularCloner", "fields": {
                    "_targetObject": {"ref": at + "Root/Cloner/Stripe"}, "_copyCount": 12}}],
             "children": [stripe]}]}]}


def menu_scene():
    """The menu scene with the backdrop under the UI model controller, hidden until a celebration shows
    it, and the controller's reference to it; the rest of the scene is kept as it is."""
    scene = json.load(open(os.path.join(CONTENT, MENU_SCENE), encoding="utf-8"))
    controller = next(n for n in scene["roots"][0]["children"] if n["name"] == MODEL_CONTROLLER)
    at = MODEL_CONTROLLER + "/CelebrationBackground/"
    node = backdrop(at)
    node["active"] = False
    controller["children"] = [c for c in controller.get("children", []) if c["name"] != node["name"]] + [node]
    fields = next(c for c in controller["components"] if c["type"] == "UIModelController")["fields"]
    fields["celebrationBackgroundHelper"] = {"ref": at[:-1] + "#CelebrationBackgroundHelper"}
    return scene


def model_files():
    files = {MENU_SCENE: menu_scene()}
    for name, make in REWARDS.items():
        files[f"Prefabs/Celebration/Rewards/{name}.node.json"] = make(name)
    for name, make in BOXES.items():
        files[f"Prefabs/Celebration/Boxes/{name}.node.json"] = make(name)
    for name, (wood, trim) in TREASURES.items():
        files[f"Prefabs/Treasure/{name}.node.json"] = chest(name, wood, trim)
    files.update(effect_files())
    return files


# ---- pictures ----------------------------------------------------------------------------------------

def vertical(top, bottom):
    def pixel(_x, y, h=64):
        t = y / (h - 1)
        return [round(top[i] + (bottom[i] - top[i]) * t) for i in range(3)] + [255]
    return pixel


def rays_picture(base, ray, count=12):
    def pixel(x, y, w=256, h=256):
        dx, dy = x - w / 2 + 0.5, y - h / 2 + 0.5
        angle = math.atan2(dy, dx)
        on = (math.floor((angle + math.pi) / (2 * math.pi) * count * 2) % 2) == 0
        d = min(1.0, math.hypot(dx, dy) / (w * 0.7))
        c = ray if on else base
        return [round(c[i] * (1 - 0.35 * d)) for i in range(3)] + [255]
    return pixel


def soft_bar(x, y, w=16, h=128):
    """A white bar, soft across and fading out towards both ends."""
    across = max(0.0, 1 - abs(x - (w - 1) / 2) / (w / 2))
    along = min(1.0, y / 24, (h - 1 - y) / 24)
    return [255, 255, 255, round(255 * across * along)]


def light_beams(x, y, w=128, h=128, beams=8):
    """Soft white beams from the centre, fading out towards the rim: the turning lights."""
    dx, dy = x - w / 2 + 0.5, y - h / 2 + 0.5
    beam = (math.cos(math.atan2(dy, dx) * beams) + 1) / 2
    rim = max(0.0, 1 - math.hypot(dx, dy) / (w / 2))
    return [255, 255, 255, round(255 * beam ** 2 * rim)]


PICTURES = {
    # The backgrounds: sky blue with light rays, the awards' deep blue, the character event's purple,
    # the item hunt's pink; the stripe is a soft white bar the stripe colour tints.
    "UI/Textures/Celebration/NormalBackground.png": (256, 256, rays_picture((26, 153, 217), (60, 185, 240))),
    "UI/Textures/Celebration/AwardsBackground.png": (256, 256, rays_picture((40, 60, 150), (70, 95, 190))),
    "UI/Textures/Celebration/CharacterEventBackground.png": (256, 256, rays_picture((110, 40, 150), (150, 70, 190))),
    "UI/Textures/Celebration/ItemHuntBackground.png": (64, 64, vertical((255, 133, 214), (241, 0, 159))),
    # The backdrop's stripe and turning lights (Textures/, where the materials find their pictures).
    "Textures/Celebration/BackdropStripe.png": (16, 128, soft_bar),
    "Textures/Celebration/BackdropLights.png": (128, 128, light_beams),
    "UI/Textures/Celebration/ItemHuntStripe.png": (8, 64, lambda x, y: [255, 255, 255, round(255 * (1 - abs(x - 3.5) / 4))]),
}


def all_files():
    files = {}
    for path, data in {**material_files(), **model_files()}.items():
        files[path] = (json.dumps(data, ensure_ascii=False, indent=1) + "\n").encode("utf-8")
    for path, (w, h, pixel) in PICTURES.items():
        files[path] = png(w, h, pixel)
    return files


def main():
    return write_or_check("gen_celebration_models.py", all_files(), "--check" in sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())
