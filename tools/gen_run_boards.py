#!/usr/bin/env python3
"""Writes the run scene's board selections: the "Hoverboard" object under "Game" in
content/Scenes/Merge.scene.json, one selection for every board of the catalogue
(src/meta/catalogue/Rovurirediz.cpp), in the catalogue's order, the default board first. The
"SwapCharacter" object follows it, with the sound of a swap running out of time.

A board rides on its own template under content/Prefabs/Rovurirediz when there is one, else on the
default board's. Its ability sets are the menu's for the same board (the board preview factory in
content/Scenes/MenuUI.scene.json), so the wardrobe shows what the run does; a board the menu does not
list gets the one set of its template's ability.

Run from anywhere: python3 tools/gen_run_boards.py [--check]. With --check nothing is written; the
exit code is 1 when the committed scene differs from what the catalogue gives."""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..")
CONTENT = os.path.join(ROOT, "content")
SCENE = os.path.join(CONTENT, "Scenes", "Merge.scene.json")
MENU_SCENE = os.path.join(CONTENT, "Scenes", "MenuUI.scene.json")
CATALOGUE = os.path.join(ROOT, "src", "meta", "catalogue", "Rovurirediz.cpp")
CATALOGUE_NAMES = os.path.join(ROOT, "src", "meta", "catalogue", "Rovurirediz.h")
BOARDS = os.path.join(CONTENT, "Prefabs", "Rovurirediz")
DEFAULT_TEMPLATE = "Hoverboard"
# What a board template does when the menu names no sets for the board.
TEMPLATE_ABILITY = {"Jumpboard": "Jumper", "Lowrider": "Lowrider", "gliderboard": "Glider", "teleboard": "Teleport"}
# Fields of a selection's set as the run reads them; the menu's sets carry the same names.
SET_FIELDS = ("ability", "baseModelPrefab", "modelPrefab", "VanityFxPrefab", "VanityMenuFxPrefab",
              "ExtraFxPrefab", "ExtraMenuFXPrefab", "useDefaultmodel", "useSuperSneakers")


def catalogue_rows():
    """(member, model name) of each board row, in the catalogue's order."""
    with open(CATALOGUE, encoding="utf-8") as f:
        text = f.read()
    return re.findall(r'Row\(B::(\w+),\s*"[^"]*",\s*"([^"]*)"', text)


def enum_names():
    """The scene name of each board member."""
    with open(CATALOGUE_NAMES, encoding="utf-8") as f:
        text = f.read()
    return dict(re.findall(r'\{E::(\w+),\s*"([^"]+)"\}', text))


def menu_sets():
    """The board preview factory's sets, by board name."""
    with open(MENU_SCENE, encoding="utf-8") as f:
        scene = json.load(f)
    found = {}

    def walk(node):
        for c in node.get("components", []):
            if c.get("type") == "HoverboardModelPreviewFactory":
                for row in c["fields"].get("menuCustomSets", []):
                    found[row["boardType"]] = row["sets"]
        for child in node.get("children", []):
            walk(child)

    for root in scene["roots"]:
        walk(root)
    return found


def selections():
    names = enum_names()
    menu = menu_sets()
    out = []
    for member, model in catalogue_rows():
        board = names[member]
        template = model if os.path.exists(os.path.join(BOARDS, model + ".node.json")) else DEFAULT_TEMPLATE
        if board in menu:
            sets = [{k: s[k] for k in SET_FIELDS if k in s} for s in menu[board]]
        else:
            sets = [{"ability": TEMPLATE_ABILITY.get(template, "None")}]
        out.append({"boardType": board, "assetbundleName": template, "customSets": sets})
    if not out or out[0]["boardType"] != "normal":
        sys.exit("gen_run_boards: the catalogue must list the default board first")
    return out


# The ride's sounds: the board coming on (also for the lion board's firecracker start), its crash and
# a ride running out of time.
BOARD_SOUNDS = (("powerDownSound", "PowerDown"), ("CrashSound", "Crash"), ("StartSound", "PowerUp"),
                ("BianPaoSound", "PowerUp"))


def sound(field, clip):
    return ('"%s": {"Clip": "Sounds/Run/%s", "minVolume": 0.8, "maxVolume": 0.8, "minPitch": 1, "maxPitch": 1}'
            % (field, clip))


def board_lines():
    """The object's text in the scene's hand-kept style: one selection a line."""
    rows = [json.dumps(sel, ensure_ascii=False) for sel in selections()]
    lines = ['    { "name": "Hoverboard", "components": [ { "type": "Hoverboard", "fields": { "rovurirediZelector": [']
    lines += ["      " + row + ("," if i + 1 < len(rows) else "") for i, row in enumerate(rows)]
    sounds = ", ".join(sound(field, clip) for field, clip in BOARD_SOUNDS)
    lines.append("    ], " + sounds + " } } ] },")
    lines.append('    { "name": "SwapCharacter", "components": [ { "type": "SwapCharacter", "fields": { '
                 + sound("powerDownSound", "PowerDown") + " } } ] }")
    return lines


def with_boards(text):
    """The scene text with the board and swap objects as the last children of "Game" (older ones
    replaced)."""
    lines = text.split("\n")
    game = next(i for i, line in enumerate(lines) if line.startswith('  { "name": "Game"'))
    close = next(i for i in range(game + 1, len(lines)) if lines[i] == "  ] },")
    first = next((i for i in range(game + 1, close) if lines[i].startswith('    { "name": "Hoverboard"')), close)
    kept = lines[game + 1:first]
    if kept and not kept[-1].endswith(","):
        kept[-1] += ","
    out = lines[:game + 1] + kept + board_lines() + lines[close:]
    result = "\n".join(out)
    scene = json.loads(result)
    game_node = next(r for r in scene["roots"] if r.get("name") == "Game")
    if [c["name"] for c in game_node["children"][-2:]] != ["Hoverboard", "SwapCharacter"]:
        sys.exit("gen_run_boards: the board and swap objects did not land under Game")
    return result


def main():
    check = "--check" in sys.argv[1:]
    with open(SCENE, encoding="utf-8") as f:
        before = f.read()
    after = with_boards(before)
    if after == before:
        return 0
    if check:
        print("content/Scenes/Merge.scene.json differs from the board catalogue: run tools/gen_run_boards.py")
        return 1
    with open(SCENE, "w", encoding="utf-8") as f:
        f.write(after)
    return 0


if __name__ == "__main__":
    sys.exit(main())
