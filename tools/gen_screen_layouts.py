#!/usr/bin/env python3
"""Writes the screen and popup layouts of the menus.

Every named screen and popup gets a layout, so each can be opened (by the game or with
`velmor --open NAME`): the hand-made ones come from the area modules under tools/layouts/ (one area of
the menus each: the main road of front screen, in-run HUD, pause and game over; the shops; the races;
...), built from the widgets of tools/layouts/kit.py; every other name gets a placeholder with its name
as title and a button that leaves it. Screens go to content/Prefabs/Screens, popups to
content/Prefabs/Popups, the modal dialog to content/Prefabs/UI.

The words the areas give the labels are written as text ids (tools/locale/layout_text_ids.py), and the
tables gain the entries they need (tools/locale/layout_en.py holds their English).

Run from the repository root: tools/gen_screen_layouts.py [--check]. With --check nothing is written;
the exit status is 1 when a committed layout or the Chinese table differs from what the tool makes, or
when a layout or scene under content/ shows words rather than a text id both tables hold.
"""
import importlib
import json
import os
import subprocess
import sys
from pathlib import Path

TOOLS = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, TOOLS)
sys.path.insert(0, os.path.join(TOOLS, "locale"))
import layout_text_ids  # noqa: E402
from layouts import kit  # noqa: E402

# The areas register their layouts as they are imported, in this order: a later one may wrap or replace
# an earlier one's layout (the in-run HUD gains the duel panel, then the friend ghost). Each imports from
# the kit and from the areas before it only.
AREAS = [
    "main_road_layouts", "revive_relay_layouts", "front_buttons_layouts", "prizes_and_challenges_layouts",
    "board_themes_layouts", "character_screen_layouts", "holiday_calendar_layouts", "board_screen_layouts",
    "mail_layouts", "top_bar_layouts", "tips_layouts", "profile_layouts", "my_info_layouts",
    "phone_binding_layouts", "data_move_layouts", "game_center_layouts", "facebook_layouts",
    "friend_views_layouts", "sharing_layouts", "platform_duel_layouts", "trophy_duel_layouts",
    "friend_system_layouts", "adding_friends_layouts", "inviting_players_layouts", "duel_results_layouts",
    "prop_race_layouts", "friend_room_layouts", "notices_and_accounts_layouts", "monthly_challenge_layouts",
    "top_run_layouts", "new_activity_layouts", "payment_channels_layouts", "collect_rankings_layouts",
    "fragments_layouts", "family_mode_layouts"]
# The areas of the register(g) form, registered after those above and before the last two.
REGISTERED = [
    "treasure_layouts",  # the treasure screens
    "welfare_layouts",
    "luckyroll_layouts",  # the lucky roll's popups and the hub's lottery and new-login panels
    "league_layouts",  # the league's screens
    "upgrade_layouts",
    "video_offer_layouts",
    "holiday_layouts",  # the red packets, the red-envelope page, the gift-code popup and the marquee
    "gift_package_layouts",  # the gift package popup and its twins
    "store_layouts",  # the shop's offer popups and rows
    "vip_layouts",  # the VIP cards, month card entries and VIP popups
    "gift_layouts",  # the starter gift and the coin-back popup
    "festival_layouts",  # the festival and themed sale popups
    "offer_layouts",  # the typed sales, quick-buy and first-purchase bonus popups
    "scheduled_event_layouts",  # the scheduled events' popups
    "event_offer_layouts",  # the limited board and character offers and the free character trial
    "festival_activity_layouts",  # lucky holiday, score challenge, goal ladders, holiday share
    "collection_layouts",  # the weekly hunt, the collect sets and gather-and-exchange
    "act_layouts",  # the login boxes, the activity centres and the 3D-print popups
    "limited_offer_layouts",  # the limited offers' popups and the package centre
    "lottery_layouts",  # the treasure hunt's lottery, the scratch card, the mysterious mall
    "account_layouts",  # account, rating, race feedback, matching, ranking, recharge, nickname
    "plain_screen_layouts",  # free coins, the challenge's prizes, the brag prompt, a racer's card, ...
    "debug_layouts",  # the testers' debug panel
]
LATE_AREAS = ["adverts_layouts", "coin_shop_layouts"]


class Generator:
    """What the areas of the register(g) form read as g: any name of the kit or of an area, looked up when
    it is asked for (at registration, and again as a layout is built, when every area is in)."""

    def __getattr__(self, name):
        for area in ["kit"] + AREAS + LATE_AREAS:
            module = sys.modules.get("layouts." + area)
            if module is not None and name in vars(module):
                return vars(module)[name]
        raise AttributeError(name)


for _area in AREAS:
    importlib.import_module("layouts." + _area)
for _module in REGISTERED:
    importlib.import_module("layouts." + _module).register(Generator())
for _area in LATE_AREAS:
    importlib.import_module("layouts." + _area)
from layouts import (  # noqa: E402 (imported above, in their order)
    board_screen_layouts, board_themes_layouts, character_screen_layouts, coin_shop_layouts,
    collect_rankings_layouts, front_buttons_layouts, main_road_layouts, new_activity_layouts,
    prizes_and_challenges_layouts, profile_layouts, revive_relay_layouts, sharing_layouts, top_bar_layouts)

SCREENS = os.path.join("Prefabs", "Screens")
POPUPS = os.path.join("Prefabs", "Popups")


def encoded(data):
    return json.dumps(data, ensure_ascii=False, indent=1) + "\n"


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def layouts():
    """Every layout this tool makes, by its path under content/, and the count of named screens and popups."""
    files = {}

    def add(path, data):
        files[os.path.relpath(path, kit.CONTENT)] = data

    screens, popups = os.path.join(kit.CONTENT, SCREENS), os.path.join(kit.CONTENT, POPUPS)
    count = 0
    for name in kit.NAMES + kit.EXTRA_POPUPS:
        popup = kit.is_popup(name) and name not in kit.HAND_MADE_SCREENS
        make = (kit.HAND_MADE_POPUPS if popup else kit.HAND_MADE_SCREENS).get(name)
        data = make() if make else kit.placeholder(name, popup)
        if popup:
            kit.guard_touches(data)
        else:
            kit.keep_below_popups(data)
        add(os.path.join(popups if popup else screens, name + ".node.json"), data)
        count += 1
    add(os.path.join(screens, "PauseUI_classic.node.json"), main_road_layouts.pause_ui_classic())
    add(os.path.join(kit.CONTENT, "Prefabs", "UI", "HModalPopup.node.json"), kit.guard_touches(main_road_layouts.modal_popup()))
    add(os.path.join(kit.CONTENT, "Prefabs", "UI", "FunctionHelp.node.json"), main_road_layouts.function_help())
    add(os.path.join(kit.CONTENT, "Prefabs", "UI", "RevivePrivilegeArt.node.json"), front_buttons_layouts.revive_privilege_art())
    for path, make in prizes_and_challenges_layouts.CHALLENGE_PARTS.items():
        add(os.path.join(kit.CONTENT, "Prefabs", "UI", path + ".node.json"), make())
    add(os.path.join(kit.CONTENT, "Prefabs", "UI", "TopBar.node.json"), top_bar_layouts.top_bar())
    for path, make in sharing_layouts.SHARE_PARTS.items():
        add(os.path.join(kit.CONTENT, "Prefabs", "UI", path + ".node.json"), make())
    add(os.path.join(kit.CONTENT, revive_relay_layouts.SCROLLING_PLUS_LABEL + ".node.json"), revive_relay_layouts.scrolling_plus_label())
    add(os.path.join(kit.CONTENT, "Prefabs", "DynamicLoad", "CoinboxQuick.node.json"), prizes_and_challenges_layouts.coinbox_quick())
    # The red-envelope marquee the screen controller makes under its marquee anchor.
    add(os.path.join(kit.CONTENT, "Prefabs", "DynamicLoad", "Marquee.node.json"), kit.HAND_MADE_POPUPS["Marquee"]())
    add(os.path.join(kit.CONTENT, board_screen_layouts.BOARD_SCROLL_OVERLAY + ".node.json"), board_screen_layouts.board_scroll_overlay())
    add(os.path.join(kit.CONTENT, board_screen_layouts.BOARD_SELECT_BUTTON + ".node.json"),
        board_screen_layouts.board_select_button())
    add(os.path.join(kit.CONTENT, character_screen_layouts.CHARACTER_SELECT_BUTTON + ".node.json"),
        character_screen_layouts.character_select_button())
    for name, model in board_themes_layouts.BOARD_CUSTOMIZATION_MODELS.items():
        add(os.path.join(kit.CONTENT, board_themes_layouts.HOVERBOARD_CUSTOMIZATION_MODELS, name + ".node.json"), model)
    add(os.path.join(kit.CONTENT, front_buttons_layouts.DOUBLE_COINS_OFFER + ".node.json"), revive_relay_layouts.double_coins_button("", (0, 0)))
    add(os.path.join(kit.CONTENT, "Prefabs", "UI", "UpgradeRowSingle.node.json"), revive_relay_layouts.upgrade_row(False))
    add(os.path.join(kit.CONTENT, "Prefabs", "UI", "UpgradeRowPermanent.node.json"), revive_relay_layouts.upgrade_row(True))
    add(os.path.join(kit.CONTENT, "Prefabs", "UI", "EffectSkillCard.node.json"), revive_relay_layouts.effect_skill_card())
    for name in new_activity_layouts.NEW_ACTIVITY_CELLS:
        add(os.path.join(kit.CONTENT, "Prefabs", "UI", name + ".node.json"), new_activity_layouts.new_activity_cell(name))
    add(os.path.join(kit.CONTENT, "Prefabs", "DynamicLoad", "Pages", "CollectGreatWallPage.node.json"),
          collect_rankings_layouts.collect_great_wall_page())
    for name, make in profile_layouts.PROFILE_TEMPLATES.items():
        add(os.path.join(kit.CONTENT, profile_layouts.PROFILE_PARTS, name + ".node.json"), make())
    for path, make in kit.EXTRA_TEMPLATES.items():
        add(os.path.join(kit.CONTENT, *path.split("/")) + ".node.json", make())
    for name, make in coin_shop_layouts.COIN_SHOP_PARTS.items():
        add(os.path.join(kit.CONTENT, coin_shop_layouts.COIN_SHOP_UI + name + ".node.json"), make())
    for path, make in kit.LAYOUT_MODULE_TEMPLATES.items():
        add(os.path.join(kit.CONTENT, path + ".node.json"), make())
    return files, count


def content_layouts(made):
    """Every layout under content/ as data by its path: the ones this tool makes as it makes them, the
    others as committed."""
    out = {path: data for path, data in made.items()}
    for full in sorted(Path(kit.CONTENT).rglob("*.json")):
        path = os.path.relpath(full, kit.CONTENT)
        if path not in out:
            text = full.read_text(encoding="utf-8")
            if "UILabel" in text or "UIInput" in text:
                out[path] = json.loads(text)
    return out


def main():
    """Writes the layouts, their words named by text ids (tools/locale/layout_text_ids.py), the Chinese
    table with the entries new words need, then both tables (tools/locale/make_tables.py); or with
    --check names the layouts and the table that differ from what is committed, any layout the tool no
    longer makes, and every layout under content/ that shows words rather than a text id or names an id
    either table lacks. Exits 1 when the check finds one, or when words have no entry yet (their
    suggested ids are listed: add them with their English to tools/locale/layout_en.py)."""
    check = "--check" in sys.argv[1:]
    files, count = layouts()
    lines, by_text = layout_text_ids.read_table()
    missing = {}
    for path, data in files.items():
        layout_text_ids.give_text_ids(path, data, by_text, missing)
    if missing:
        print("words without a text id (add them to tools/locale/layout_en.py's LAYOUT_TEXTS):",
              *(f"({text!r}, {ident!r}, ...)" for text, ident in sorted(missing.items())), sep="\n  ")
        return 1
    made = {path: encoded(data) for path, data in files.items()}
    unmade = [os.path.join(folder, f) for folder in (SCREENS, POPUPS)
              if os.path.isdir(os.path.join(kit.CONTENT, folder))
              for f in sorted(os.listdir(os.path.join(kit.CONTENT, folder)))
              if f.endswith(".node.json") and os.path.join(folder, f) not in made]
    table = "\n".join(lines) + "\n"
    if not check:
        for path in unmade:
            os.remove(os.path.join(kit.CONTENT, path))
        for path, text in made.items():
            write(os.path.join(kit.CONTENT, path), text)
        write(str(layout_text_ids.TABLE), table)
        print(f"wrote {count} screen and popup layouts and the modal dialog")
        return subprocess.call([sys.executable, os.path.join(TOOLS, "locale", "make_tables.py")])
    from content_files import write_or_check
    finished = {path: text.encode("utf-8") for path, text in made.items()}
    finished[os.path.relpath(layout_text_ids.TABLE, kit.CONTENT)] = table.encode("utf-8")
    status = write_or_check("gen_screen_layouts.py", finished, True)
    english = layout_text_ids.ENGLISH_TABLE.read_text(encoding="utf-8").split("\n")
    chinese_ids, english_ids = layout_text_ids.table_ids(lines), layout_text_ids.table_ids(english)
    faults = [fault for path, data in sorted(content_layouts(files).items())
              for fault in layout_text_ids.text_faults(path, data, chinese_ids, english_ids)]
    if unmade or faults:
        print("layouts the tool no longer makes, or texts that are not a table's id:", *unmade, *faults,
              sep="\n  ")
        return 1
    return status


if __name__ == "__main__":
    sys.exit(main())
