#!/usr/bin/env python3
"""Gives every layout label that shows a fixed Chinese text the id of that text ("textId"), so the
label shows the loaded language. Texts no table entry holds get the entries in layout_en.py (with the code's own texts), added to
content/text/chinese_locale.txt; run tools/locale/make_tables.py afterwards for the English table.

Run from the repository root: tools/locale/layout_text_ids.py
"""
import json
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
from layout_en import CODE_TEXTS, LAYOUT_TEXTS  # noqa: E402

HAN = re.compile(r"[\u4e00-\u9fff]")
ENTRY = re.compile(r"^\[([A-Za-z0-9_]+)\](.*)$")
TABLE = Path(__file__).resolve().parents[2] / "content" / "text" / "chinese_locale.txt"


def read_table():
    """The table's lines (with the layout and code texts it lacks appended) and its ids by text."""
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


def with_text_ids(source, by_text, missing):
    """A layout file's text with its labels given their text ids, or None when none changes.
    Texts without an id are added to missing."""
    if "UILabel" not in source or not HAN.search(source):
        return None
    changed = 0

    def visit(node, refs, path=None, name=""):
        # path: the node's path from the layout's root ("" for the root itself), the form of the
        # layout's references; None inside a component.
        nonlocal changed
        if isinstance(node, dict):
            if "components" in node or "children" in node:
                name = node.get("name", name) if isinstance(node.get("name"), str) else name
            # A label a script of the layout links to gets its text from that script: a text id would
            # overwrite it when the label wakes after the script wrote it.
            if node.get("type") == "UILabel" and path in refs:
                return
            if node.get("type") == "UILabel" and isinstance(node.get("fields"), dict):
                fields = node["fields"]
                text = fields.get("text")
                if isinstance(text, str) and HAN.search(text):
                    ident = by_text.get(text.strip())
                    if ident is None:
                        missing.add(text)
                    elif fields.get("textId") != ident:
                        fields["textId"] = ident
                        changed += 1
            for key, value in node.items():
                if key == "components" and isinstance(value, list):
                    for component in value:
                        visit(component, refs, path, name)
                elif key == "children" and isinstance(value, list):
                    for child in value:
                        child_name = child.get("name", "") if isinstance(child, dict) else ""
                        visit(child, refs, child_name if not path else path + "/" + child_name, name)
                elif key not in ("components", "children"):
                    visit(value, refs, path, name)
        elif isinstance(node, list):
            for value in node:
                visit(value, refs, path, name)

    data = json.loads(source)
    refs = {ref.split("#")[0] for ref in re.findall(r'"ref"\s*:\s*"([^"]*)"', source)}
    visit(data, refs, "")
    if not changed:
        return None
    return json.dumps(data, indent=1, ensure_ascii=False), changed


def main():
    lines, by_text = read_table()
    # the last entry ends at the newline: without one the table's reader cuts its last character
    TABLE.write_text("\n".join(lines) + "\n", encoding="utf-8")

    missing, changed = set(), 0
    for path in sorted(Path("content").rglob("*.json")):
        given = with_text_ids(path.read_text(encoding="utf-8"), by_text, missing)
        if given:
            path.write_text(given[0], encoding="utf-8")
            changed += given[1]
    print(f"{changed} labels given a text id")
    if missing:
        sys.exit("no id for: " + ", ".join(sorted(missing)))


if __name__ == "__main__":
    main()
