"""The text ids of the layouts, for tools/gen_screen_layouts.py: a layout names every word it shows by
the id of a text table entry, never by the words themselves, so a screen shows the loaded language.

A label's words become its "textId" (an input's hint its "defaultTextId"): the id of the table entry
holding the same words (content/text/chinese_locale.txt, or the entries of layout_en.py not in it yet,
which read_table adds to the table). Numbers, symbols, placeholders and multipliers ("0/20", "+",
"{0}", "x2", "×10", "¥9") are not words and stay as they are. Words no entry holds stop the generator,
which names an id for them made of the layout's and the widget's names; they go into layout_en.py with
their English, and tools/locale/make_tables.py writes both tables.
"""
import json
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
from layout_en import CODE_TEXTS, LAYOUT_TEXTS  # noqa: E402

HAN = re.compile(r"[\u4e00-\u9fff]")
# Two letters in a row make a word ("OK", "Best"); one letter is a sign ("x2", "X", "v").
LETTERS = re.compile(r"[A-Za-z]{2}")
ENTRY = re.compile(r"^\[([A-Za-z0-9_]+)\](.*)$")
TEXT = Path(__file__).resolve().parents[2] / "content" / "text"
TABLE = TEXT / "chinese_locale.txt"
ENGLISH_TABLE = TEXT / "english_locale.txt"
# The fields holding a widget's shown words, and the field naming their id instead.
TEXT_FIELDS = {"UILabel": ("text", "textId"), "UIInput": ("defaultText", "defaultTextId")}


def is_words(text):
    """Whether a layout text holds words (which must be named by an id) rather than numbers and signs."""
    return isinstance(text, str) and (HAN.search(text) is not None or LETTERS.search(text) is not None)


def read_table():
    """The Chinese table's lines (with the layout and code texts it lacks appended) and its ids by text."""
    lines = TABLE.read_text(encoding="utf-8").split("\n")
    while lines and not lines[-1]:
        lines.pop()  # new entries go after the last one, and the table ends with a newline again
    ids, by_text = set(), {}
    for line in lines:
        m = ENTRY.match(line)
        if m:
            ids.add(m.group(1))
            by_text.setdefault(m.group(2).strip(), m.group(1))
    for zh, ident, _ in LAYOUT_TEXTS:
        if ident not in ids:
            lines.append(f"[{ident}]{zh}")
            ids.add(ident)
        by_text.setdefault(zh, ident)
    for ident, zh, _ in CODE_TEXTS:
        if ident not in ids:
            lines.append(f"[{ident}]{zh}")
            ids.add(ident)
    return lines, by_text


def table_ids(lines):
    return {m.group(1) for m in map(ENTRY.match, lines) if m}


def suggested_id(layout, path):
    """An id for words of the widget at path in the layout: "UI_" and both names in capitals."""
    def snake(name):
        name = re.sub(r"([A-Z]+)([A-Z][a-z])", r"\1_\2", name)  # "PVPRoom": "PVP_Room"
        name = re.sub(r"([a-z0-9])([A-Z])", r"\1_\2", name)
        return re.sub(r"[^A-Za-z0-9]+", "_", name).strip("_").upper()
    parts = [snake(Path(layout).name.split(".")[0])] + [snake(p) for p in path.split("/") if p]
    return "_".join(p for p in parts if p)


def widget_texts(data):
    """(path, component type, fields) of every label and input of a layout, the path from its root."""
    out = []

    def visit(node, path):
        if not isinstance(node, dict):
            return
        for component in node.get("components") or []:
            if isinstance(component, dict) and component.get("type") in TEXT_FIELDS and \
                    isinstance(component.get("fields"), dict):
                out.append((path, component["type"], component["fields"]))
        for child in node.get("children") or []:
            if isinstance(child, dict):
                name = child.get("name", "") if isinstance(child.get("name"), str) else ""
                visit(child, name if not path else path + "/" + name)
    # A template has one root; a scene lists its roots.
    roots = data.get("roots") if isinstance(data, dict) and "roots" in data else data
    for root in roots if isinstance(roots, list) else [roots]:
        visit(root, "")
    return out


def give_text_ids(layout, data, by_text, missing):
    """Names the words of the layout's labels and inputs by their ids, in place: the id field replaces
    the words. Words without an entry go into missing (words -> suggested id)."""
    for path, kind, fields in widget_texts(data):
        text_field, id_field = TEXT_FIELDS[kind]
        text = fields.get(text_field)
        if id_field in fields:
            fields.pop(text_field, None)  # the layout named its id already; the words come from the table
            continue
        if not is_words(text):
            continue
        ident = by_text.get(text.strip())
        if ident is None:
            missing.setdefault(text, "UI_" + suggested_id(layout, path))
            continue
        del fields[text_field]
        fields[id_field] = ident


def text_faults(layout, data, chinese_ids, english_ids):
    """What breaks the rule in one layout: words shown as they are, or an id either table lacks."""
    faults = []
    for path, kind, fields in widget_texts(data):
        text_field, id_field = TEXT_FIELDS[kind]
        where = f"{layout}: {path or '(root)'}"
        if is_words(fields.get(text_field)):
            faults.append(f"{where} shows the words {fields[text_field]!r}, not a text id")
        ident = fields.get(id_field)
        if ident is not None:
            for language, ids in (("chinese", chinese_ids), ("english", english_ids)):
                if ident not in ids:
                    faults.append(f"{where} names {ident!r}, which the {language} table lacks")
    return faults
