#!/usr/bin/python3
"""Lists the sprites the layouts and the code show that are drawn as stand-ins rather than pictures.

A name is reported when its atlas cell (content/UI/Atlases/*.png) is
  flat      one colour filling the cell (an empty cell counts too; a one-colour silhouette, a tick or a
            sign the layout tints, does not),
  box       a plain square or rectangle: it fills its cell and each row is one colour across its middle,
            so it reads as a box however it is tinted,
  fallback  drawn by the last rule of tools/gen_ui_atlas.py (a coloured disc with a star, the picture
            a name gets when no rule knows it);
and a layout node is reported when it shows the atlas's "white" cell at icon size (a small, nearly
square, visible sprite), which draws a tinted square where an icon belongs.

Boxes are the intended look of the frames, bars and faces: the names in INTENDED (and every sliced cell,
one with a border in its table) are left out of the report, with the reason beside them.

Run: /usr/bin/python3 tools/check_plain_sprites.py [--all]. The exit status is 1 when a sprite name is
flat, a box or the fallback (the atlas's own stand-ins); the white squares are listed for a reader to
judge, since the code sets the pictures of many of them when it fills the screen. --all also prints
the intended boxes."""
import json
import os
import re
import sys

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_ui_atlas  # noqa: E402
from content_files import CONTENT  # noqa: E402

ATLASES = os.path.join(CONTENT, "UI", "Atlases")

# Names whose plain box is the look: each is a frame, a face, a bar or a fill the layouts tint and size.
INTENDED = {
    "white": "the one-colour fill: dims, bars, lines and backgrounds are tinted from it",
    "check_box": "the empty box of a toggle; its check mark is a sprite of its own",
    "progressbar_background": "the groove of the upgrade rows' level bar",
    "progressbar_bar_off": "an empty slot of the level bar",
    "progressbar_bar_on": "a lit slot of the level bar",
    "pvp_row": "the race lists' row background, stretched to each row",
    "pvp_energy_bar": "the sprint gauge's frame and fill",
}

# A "white" node at most this large and this close to square reads as an icon.
ICON_SIDE, ICON_RATIO = 96, 1.5
# Nodes that are meant as small squares of colour, whatever their size (a guide, a swatch, a line).
WHITE_SQUARE_NAMES = re.compile(r"(?i)guide|anchor|swatch|line|bar|back|bg|frame|fill|mask|shadow|dim|colou?r")


def cells():
    """{(atlas, name): (image, rect, sliced)} of every atlas of content/UI/Atlases."""
    out = {}
    for f in sorted(os.listdir(ATLASES)):
        if not f.endswith(".atlas.json"):
            continue
        with open(os.path.join(ATLASES, f), encoding="utf-8") as fh:
            table = json.load(fh)
        image = Image.open(os.path.join(ATLASES, f[:-len(".atlas.json")] + ".png")).convert("RGBA")
        for s in table["sprites"]:
            out[("UI/Atlases/" + f[:-len(".atlas.json")], s["name"])] = (image, s["rect"], bool(s.get("border")))
    return out


def verdict(image, rect):
    """"flat", "box" or None for the cell at rect of image."""
    x0, y0, w, h = rect
    px = image.crop((x0, y0, x0 + w, y0 + h)).load()
    alphas = [px[x, y][3] for y in range(h) for x in range(w)]
    if not any(alphas):
        return "flat"
    # the cell's own opacity, so a translucent picture (a glow, a flash) is judged by its shape too
    top = max(alphas)
    solid = [px[x, y] for y in range(h) for x in range(w) if px[x, y][3] >= 0.8 * top]
    if len(solid) < 0.9 * w * h:
        return None  # a shape: a silhouette of one colour (a tick, a sign) is a picture tinted by its layout
    if all(max(p[c] for p in solid) - min(p[c] for p in solid) <= 8 for c in range(3)):
        return "flat"
    for y in range(h):
        middle = [px[x, y] for x in range(w // 4, w - w // 4)]
        if any(max(p[c] for p in middle) - min(p[c] for p in middle) > 8 for c in range(4)):
            return None
    return "box"


def layout_uses():
    """{(atlas, name): [layout file, ...]} and the "white" nodes at icon size, [(file, node path)]."""
    uses, squares = {}, []

    def walk(node, path, rel):
        here = path + [node.get("name", "")]
        for comp in node.get("components", []):
            fields = comp.get("fields", {}) if isinstance(comp, dict) else {}
            name = fields.get("spriteName") if isinstance(fields, dict) else None
            if not isinstance(name, str) or not name:
                continue
            atlas = fields.get("atlas", gen_ui_atlas.ATLAS)
            uses.setdefault((atlas, name), set()).add(rel)
            w, h = fields.get("width", 0), fields.get("height", 0)
            alpha = int(str(fields.get("color", "#FFFFFFFF"))[7:9] or "FF", 16)
            if (name == "white" and 0 < w <= ICON_SIDE and 0 < h <= ICON_SIDE
                    and max(w, h) <= ICON_RATIO * min(w, h) and w * h >= 16 * 16 and alpha > 0
                    and not WHITE_SQUARE_NAMES.search(here[-1])):
                squares.append((rel, "/".join(here[1:]) or here[0]))
        for child in node.get("children", []):
            if isinstance(child, dict):
                walk(child, here, rel)

    folder = os.path.join(CONTENT, "Prefabs")
    for d, _, files in os.walk(folder):
        for f in sorted(files):
            if f.endswith(".json"):
                rel = os.path.relpath(os.path.join(d, f), folder)
                with open(os.path.join(d, f), encoding="utf-8") as fh:
                    try:
                        root = json.load(fh)
                    except ValueError:
                        continue
                if isinstance(root, dict):
                    walk(root, [], rel)
    return uses, sorted(squares)


def fallback_names(names):
    """The names of the interface atlas that no rule of gen_ui_atlas.py draws but the last."""
    rules = gen_ui_atlas.rules()
    last = rules[-1][0]
    out = set()
    for n in names:
        for pattern, _, _, paint in rules:
            if re.search(pattern, n):
                if pattern == last:
                    out.add(n)
                break
    return out


def main():
    show_all = "--all" in sys.argv[1:]
    atlas_cells = cells()
    uses, squares = layout_uses()
    code = {(gen_ui_atlas.ATLAS, n) for n in gen_ui_atlas.code_names() | gen_ui_atlas.table_names()}
    wanted = set(uses) | code
    found = 0
    for atlas, name in sorted(wanted):
        where = sorted(uses.get((atlas, name), ()))
        seen = ("%d layouts, e.g. %s" % (len(where), where[0])) if where else "the code"
        cell = atlas_cells.get((atlas, name))
        if cell is None:
            continue  # a missing name is the content test's to report
        image, rect, sliced = cell
        kind = verdict(image, rect)
        if kind and (sliced or name in INTENDED):
            if show_all:
                why = INTENDED.get(name, "a sliced frame or face")
                print("intended %-5s %s:%s (%s): %s" % (kind, atlas, name, seen, why))
            continue
        if kind:
            print("%-8s %s:%s (%s)" % (kind, atlas, name, seen))
            found += 1
    common = {n for a, n in wanted if a == gen_ui_atlas.ATLAS and (a, n) in atlas_cells}
    for name in sorted(fallback_names(common)):
        where = sorted(uses.get((gen_ui_atlas.ATLAS, name), ()))
        print("fallback %s:%s (%s)" % (gen_ui_atlas.ATLAS, name, where[0] if where else "the code"))
        found += 1
    for rel, path in squares:
        print("square   %s: %s shows the white cell at icon size" % (rel, path))
    print("%d stand-in sprites, %d white squares at icon size" % (found, len(squares)))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
