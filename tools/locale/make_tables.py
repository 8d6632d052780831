#!/usr/bin/env python3
"""Writes the two shipped text tables from the mixed one, line by line so no id is lost.

content/text/chinese_locale.txt keeps every Chinese text as it is and gets the English sentences
(loading tips, the tip givers) in Chinese; names stay as they are; content/text/english_locale.txt
gets each Chinese text in English (whole-text phrases, mission templates, board and outfit patterns);
the tip popups' lines come in both languages from tips.py. The ids, their order and the placeholders stay the same in both; the script
fails when the two id lists differ or a translation changes the placeholders.

Run from the repository root: tools/locale/make_tables.py [--check] [source table]. The source is the
Chinese table when it exists, else the mixed English one. With --check nothing is written; the exit
status is 1 when a committed table differs from what the script makes.
"""
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
from mission_en import MISSIONS  # noqa: E402
from phrases_en import PHRASES  # noqa: E402
from phrases_zh import PHRASES_ZH  # noqa: E402
from layout_en import CODE_TEXTS, LAYOUT_TEXTS  # noqa: E402
from tips import TIPS  # noqa: E402
from boards import ZH_BOARDS, board_name, english_board_names  # noqa: E402

HAN = re.compile(r"[\u4e00-\u9fff\u3000-\u303f\uff00-\uffef]")
ENTRY = re.compile(r"^\[([A-Za-z0-9_]+)\](.*)$")
PLACEHOLDER = re.compile(r"\{\{|\}\}|\{\d+[^}]*\}")

ENGLISH_OF_ZH = {zh: en for en, zh in PHRASES_ZH.items()}
LAYOUT_EN = {ident: en for _, ident, en in LAYOUT_TEXTS}
LAYOUT_EN.update({ident: en for ident, _, en in CODE_TEXTS})
LAYOUT_EN.update({ident: en for ident, _, en in TIPS})
# The tip popups' lines are written in both languages (tips.py): they replace whatever the table held.
TIPS_ZH = {ident: zh for ident, zh, _ in TIPS}
# A code text without a Chinese character that English writes otherwise (spacing between placeholders).
CODE_PLAIN_EN = {ident: en for ident, zh, en in CODE_TEXTS if not HAN.search(zh) and zh != en}
PATTERNS = [
    (re.compile(r"^(.+?)限时出售！$"), r"\1: on sale for a limited time!"),
    (re.compile(r"^(.+?)回归了，快来购买吧！$"), r"\1 is back! Get it now!"),
    (re.compile(r"^(.+?)回归了，快来解锁吧！$"), r"\1 is back! Unlock it now!"),
    (re.compile(r"^(.+?)限时登场，快来解锁吧！$"), r"\1 is here for a limited time. Unlock now!"),
    (re.compile(r"^(.+?)：与众不同的滑板。$"), r"\1: a board like no other."),
    (re.compile(r"^解锁(.+?)滑板造型$"), r"Unlock the \1 board style"),
    (re.compile(r"^解锁(.+?)造型$"), r"Unlock the \1 outfit"),
]


def mission(text):
    single = "{0}" not in text
    key = text.replace("{0}", "N") if not single else re.sub(r"(?<![0-9])1(?![0-9])", "N", text, count=1)
    prefix = key.startswith("一局")
    if prefix:
        key = key[2:]
    english = MISSIONS.get(key)
    if english is None:
        return None
    english = english.replace("N", "1" if single else "{0}")
    english = re.sub(r"~\w+", "", english) if single else english.replace("~", "")
    return english + (" in one run" if prefix else "")


NAME_IDS = ("ROVURIREDIZ_", "HOVERBOARD_", "CHARACTERS_")
ZH_INDEX = {zh: i for i, (zh, _) in enumerate(ZH_BOARDS)}
BOARD_ZH = re.compile("|".join(re.escape(zh) for zh, _ in ZH_BOARDS))
BOARD_TOKEN = re.compile(r"(?<![A-Za-z0-9_])[a-z][A-Za-z]*\d*(?![A-Za-z0-9_])")


def named_boards(text, language):
    """The text with every board's internal name in it replaced by the board's name (0 English, 1 Chinese)."""
    return BOARD_TOKEN.sub(lambda m: board_name(m.group(0))[language] if board_name(m.group(0)) else m.group(0), text)


def to_english(text):
    stripped = text.strip()
    lead = text[: len(text) - len(text.lstrip())]
    if stripped in PHRASES:
        return lead + PHRASES[stripped]
    if stripped in ENGLISH_OF_ZH:
        return lead + ENGLISH_OF_ZH[stripped]
    english = mission(stripped)
    if english is not None:
        return english
    for pattern, repl in PATTERNS:
        if pattern.match(stripped):
            return pattern.sub(repl, stripped)
    return None


def main():
    # The Chinese table is the source once it exists, so a second run writes the same two files.
    text = Path(__file__).resolve().parents[2] / "content" / "text"
    default = text / "chinese_locale.txt"
    if not default.exists():
        default = text / "english_locale.txt"
    args = sys.argv[1:]
    check = "--check" in args
    args = [a for a in args if a != "--check"]
    source = Path(args[0] if args else default)
    lines = source.read_text(encoding="utf-8").split("\n")
    board_en = {}
    for i, line in enumerate(lines):
        m = ENTRY.match(line)
        if m and m.group(1) in TIPS_ZH:
            lines[i] = f"[{m.group(1)}]{TIPS_ZH[m.group(1)]}"
        elif m and m.group(1).startswith(NAME_IDS) and board_name(m.group(2).strip()):
            # A name entry that still holds the internal name gets the board's (character's) names.
            en, zh = board_name(m.group(2).strip())
            lines[i] = f"[{m.group(1)}]{zh}"
            board_en[m.group(1)] = en
        elif m:
            lines[i] = f"[{m.group(1)}]{named_boards(m.group(2), 1)}"
    english, chinese, missing = [], [], []
    for line in lines:
        m = ENTRY.match(line)
        if not m or not HAN.search(m.group(2)):
            plain = m and CODE_PLAIN_EN.get(m.group(1))
            english.append(f"[{m.group(1)}]{plain}" if plain else line)
            zh = PHRASES_ZH.get(m.group(2).strip()) if m else None
            chinese.append(f"[{m.group(1)}]{zh}" if zh else line)
            continue
        ident, text = m.groups()
        chinese.append(line)
        translated = LAYOUT_EN.get(ident) or board_en.get(ident) or dict(ZH_BOARDS).get(text.strip())
        if translated is None:
            # Board names inside a sentence read as their internal names in the patterns, then in English.
            translated = to_english(BOARD_ZH.sub(lambda b: "\x00" + str(ZH_INDEX[b.group(0)]) + "\x00", text))
            if translated is not None:
                translated = re.sub("\x00(\\d+)\x00", lambda b: ZH_BOARDS[int(b.group(1))][1], translated)
        if translated is not None:
            translated = english_board_names(named_boards(translated, 0))
        if translated is None or HAN.search(translated):
            missing.append(ident)
            english.append(line)
            continue
        if sorted(PLACEHOLDER.findall(translated)) != sorted(PLACEHOLDER.findall(text)):
            sys.exit(f"{ident}: placeholders differ: {text!r} -> {translated!r}")
        english.append(f"[{ident}]{translated}")
    ids = lambda table: [ENTRY.match(l).group(1) for l in table if ENTRY.match(l)]
    if ids(english) != ids(chinese) or len(english) != len(lines):
        sys.exit("the two tables' ids differ")
    folder = source.parent
    # Each table ends with a line break: the game's reader ends the last entry one character before
    # the end of the text, which would otherwise cut the entry's last letter.
    stale = []
    for name, table in (("chinese_locale.txt", chinese), ("english_locale.txt", english)):
        while table and table[-1] == "":
            table.pop()
        path, made = folder / name, "\n".join(table) + "\n"
        if not check:
            path.write_text(made, encoding="utf-8")
        elif not path.exists() or path.read_text(encoding="utf-8") != made:
            stale.append(name)
    if stale:
        print("stale text tables (run tools/locale/make_tables.py):", *stale)
        return 1
    print(f"{len(ids(english))} ids; {len(missing)} Chinese texts without an English line yet")
    for ident in missing:
        print("  untranslated:", ident)
    return 0


if __name__ == "__main__":
    sys.exit(main())
