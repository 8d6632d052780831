"""The weekly hunt, the permanent collect sets and gather-and-exchange, for tools/gen_screen_layouts.py
(register(g) with g the generator module): the item hunt popup with its period cell and hunt icon, the
weekly hunt page of the challenges screen with its period tabs, the collect set popup and the
gather-and-exchange popup. The 3D models (the hunt token, the prizes, the sets' rewards, the outfit) stand
on each screen's model view; the guides ("Circle", "RewardGuide", "ItemGuide", "ModelGuide") say where."""

from layouts.kit import clocked
HUNT = "Prefabs/UI/ItemHunt"
CHALLENGES = "Prefabs/UI/Challenges"
# Where the popups' model stages stand, apart from every other screen's.
STAGES = {"CollectPopup": -2310000, "GatherExchangePopup": -2320000}



def lifted(node, by):
    """A node drawn `by` depth steps higher, with all below it."""
    for c in node.get("components", []):
        if "depth" in c.get("fields", {}):
            c["fields"]["depth"] += by
    for child in node.get("children", []):
        lifted(child, by)
    return node

def shadowed(node):
    """A label drawn over its shadow; the page gives the shadow its colour."""
    node["components"][0]["fields"].update({"effect": "Shadow", "effectDistance": [1, 1]})
    return node


def register(g):
    label, sprite, screen_root, widget = g.label, g.sprite, g.screen_root, g.widget
    calls_button, button, hidden = g.calls_button, g.button, g.inactive

    def countdown(name, pos, colour="#02DBA5FF", width=220):
        return clocked(bare_countdown(name, pos, colour, width))

    def bare_countdown(name, pos, colour="#02DBA5FF", width=220):
        return {"name": name, "pos": [pos[0], pos[1], 0], "components": [
            {"type": "TimerHelper", "fields": {"_background": {"ref": name + "/Back#UISprite"},
                                               "_timerTime": {"ref": name + "/Time#UILabel"}}}],
            "children": [sprite("Back", "panel_bg", (0, 0), (width, 40), color=colour, depth=28),
                         sprite("Clock", "icon_clock", (-width // 2 + 22, 0), (28, 28), depth=29, sliced=False),
                         label("Time", "", pos=(14, 0), size=(width - 50, 34), font_size=22, depth=29)]}

    # ---- the item hunt popup ---------------------------------------------------------------------------

    def period_cell():
        r = lambda path, comp: {"ref": f"{path}#{comp}"}
        return {"name": "PeriodCell", "layer": "UI", "components": [
            {"type": "UIWidget", "fields": {"width": 520, "height": 73}},
            {"type": "ItemHuntPopupCell", "fields": {
                "cellBackground": r("Background", "UISprite"), "activeLabels": {"ref": "Active"},
                "activePeriodTitle": r("Active/Period", "UILabel"), "activeMainTitle": r("Active/Prize", "UILabel"),
                "inactiveLabels": {"ref": "Inactive"}, "inactivePeriodTitle": r("Inactive/Period", "UILabel"),
                "inactiveMainTitle": r("Inactive/Prize", "UILabel"), "iconsGroup": {"ref": "Icons"},
                "spriteCircleBg": r("Icons/Circle", "UISprite"),
                "spriteCirclePrizeCompleted": r("Icons/Completed", "UISprite"),
                "spriteCirclePrizeFailed": r("Icons/Failed", "UISprite"),
                "spriteCirclePrizeUnknown": r("Icons/Unknown", "UISprite"),
                "activeProgressSlider": {"ref": "Progress"}, "activeProgressFill": r("Progress/Fill", "UISprite"),
                "activeProgressText": r("Progress/Text", "UILabel"), "inactiveProgressGroup": {"ref": "Target"},
                "inactiveProgressText": r("Target/Text", "UILabel"), "stickerGroup": {"ref": "Sticker"},
                "stickerTextTop": r("Sticker/Top", "UILabel"), "stickerTextBot": r("Sticker/Bottom", "UILabel")}}],
            "children": [
                sprite("Background", "panel_bg", (0, 0), (520, 73), color="#BB99FFFF", depth=20),
                {"name": "Icons", "pos": [-200, 0, 0], "children": [
                    sprite("Circle", "panel_bg", (0, 0), (60, 60), color="#6B47B3FF", depth=21),
                    hidden(sprite("Completed", "checkmark", (22, -20), (28, 28), depth=23, sliced=False)),
                    hidden(sprite("Failed", "icon_cross", (22, -20), (28, 28), depth=23, sliced=False)),
                    hidden(sprite("Unknown", "icon_question", (0, 0), (40, 40), depth=22, sliced=False))]},
                hidden({"name": "Active", "children": [
                    label("Period", "", pos=(20, 30), size=(320, 30), font_size=22, depth=22, color="#FFFDE5FF"),
                    label("Prize", "", pos=(20, 0), size=(320, 30), font_size=24, depth=22, color="#F1009FFF")]}),
                {"name": "Inactive", "children": [
                    label("Period", "", pos=(0, 16), size=(300, 28), font_size=20, depth=22, color="#CCF2FFFF"),
                    label("Prize", "", pos=(0, -12), size=(300, 28), font_size=20, depth=22)]},
                hidden({"name": "Progress", "pos": [20, -32, 0], "children": [
                    sprite("Back", "white", (0, 0), (200, 22), color="#03EEB4FF", depth=21),
                    sprite("Fill", "white", (-100, 0), (1, 20), color="#FF57B6FF", depth=22),
                    {"name": "TokenAnchor", "pos": [-190, -8, 0], "children": [
                        sprite("Token", "icon_hunt_item_big", (0, 0), (34, 34), depth=23, sliced=False, extra=[
                            {"type": "WeeklyHuntIconPositioning", "fields": {"_placement": 3}}])]},
                    label("Text", "", size=(180, 22), font_size=18, depth=24, color="#FFFCDBFF")]}),
                {"name": "Target", "pos": [190, 0, 0], "children": [
                    label("Text", "", size=(130, 28), font_size=18, depth=22, color="#1F997BFF")]},
                hidden({"name": "Sticker", "pos": [205, 8, 0], "children": [
                    sprite("Back", "panel_bg", (0, 0), (100, 70), color="#FF57B6FF", depth=23),
                    label("Top", "", pos=(0, 12), size=(92, 28), font_size=20, depth=24),
                    label("Bottom", "", pos=(0, -16), size=(92, 24), font_size=16, depth=24)]})]}

    def hunt_icon():
        return {"name": "HuntIcon", "scale": [1.2, 1.2, 1.2], "components": [
            {"type": "MeshRenderer", "fields": {"mesh": "Models/SaveMeToken#SaveMeToken"}}]}

    def hunt_icon_sprite():
        # The page header's token: a picture, since the header is drawn by the 2D interface.
        return sprite("HuntIconSprite", "icon_hunt_item_big", (0, 0), (64, 64), depth=30, sliced=False)

    def question_mark():
        return {"name": "QuestionMark", "components": [
            {"type": "MeshRenderer", "fields": {"mesh": "Models/MysteryPowerup#MysteryPowerup"}}]}

    def item_hunt_popup():
        root = screen_root("ItemHuntPopup", [
            sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
            sprite("Outline", "panel_bg", (0, -10), (580, 520), color="#6B47B3FF", depth=1),
            sprite("Fill", "panel_bg", (0, -10), (566, 506), color="#E6D9FFFF", depth=2),
            sprite("Header", "panel_bg", (0, 224), (580, 76), color="#6B47B3FF", depth=1),
            sprite("BubbleShadow", "panel_bg", (-236, 220), (84, 68), color="#F1009FFF", depth=3),
            sprite("Bubble", "panel_bg", (-240, 224), (80, 64), color="#FF85D6FF", depth=4),
            label("Title", "", pos=(40, 236), size=(420, 44), font_size=34, depth=5, color="#FFFDE5FF"),
            label("Subtitle", "", pos=(40, 200), size=(420, 30), font_size=22, depth=5),
            {"name": "PopupAnchor", "pos": [0, 0, 0]},
            {"name": "Bottom", "pos": [0, -210, 0], "children": [{"name": "BottomText", "children": [
                hidden(label("Title", "", pos=(0, 12), size=(500, 32), font_size=26, depth=25)),
                hidden(label("Subtitle", "", pos=(0, -18), size=(500, 26), font_size=20, depth=25))]}]},
            countdown("Countdown", (0, -180)),
            hidden({"name": "EndTimer", "pos": [0, -232, 0], "children": [
                sprite("Back", "panel_bg", (0, 0), (260, 40), color="#6B47B3FF", depth=27),
                label("Label", "", size=(240, 34), font_size=22, depth=28)]}),
            button("CloseButton", "X", (266, 234), ("ClosePopup", ""), size=(56, 56)),
            g.prize_model_view("", 26)], popup=True, panel_depth=40)
        root["components"][0] = {"type": "ItemHuntPopup"}
        # The prize models of the period cells, one per prize kind.
        rewards, boxes = "Prefabs/Celebration/Rewards/", "Prefabs/Celebration/Boxes/"
        icons = [("Key", rewards + "Key"), ("SuperMysteryBox", boxes + "SuperMysteryBox"),
                 ("TokenMysteryBox", boxes + "TokenMysteryBox"), ("Hoverboard", rewards + "PowerupHoverboard"),
                 ("ScoreBooster", rewards + "PowerupScoreBooster"),
                 ("Headstart", rewards + "PowerupHeadstart2000")] + [
                    (kind, rewards + "SpecialBoard")
                    for kind in ("ChristmasBoard", "RioBoard2", "NorthpoleBoard2016", "CherryBoard")] + [
                    ("Coin", rewards + "Coins")]
        root["components"].append({"type": "PrizeIconPrefabReferences", "fields": {"modelReferences": [
            {"rewardType": kind, "iconPrefab": path} for kind, path in icons]}})
        return root

    # ---- the weekly hunt page -------------------------------------------------------------------------

    def week_cell(i):
        at = f"Tabs/Week{i + 1}/"
        return {"name": f"Week{i + 1}", "pos": [-234 + 156 * i, 0, 0], "components": [
            {"type": "UIWidget", "fields": {"width": 150, "height": 70}},
            {"type": "WeekCell", "fields": {
                "_cellBG": {"ref": at + "Background#UISprite"}, "_dottedLine": {"ref": at + "Line#UISprite"},
                "_weekLabel": {"ref": at + "Week#UILabel"}, "_statusLabel": {"ref": at + "Status#UILabel"}}},
            {"type": "UIButton", "fields": {"onClick": [{"target": f"{at[:-1]}#WeekCell", "method": "OnClicked"}]}}],
            "children": [
                dict(sprite("Background", "panel_bg", (0, 0), (150, 70), color="#72DCFFFF", depth=10),
                     **{}),
                hidden(sprite("Line", "white", (0, -38), (130, 3), color="#E6DAFFFF", depth=11)),
                shadowed(label("Week", "", pos=(0, 12), size=(140, 28), font_size=22, depth=12)),
                shadowed(label("Status", "", pos=(0, -14), size=(140, 24), font_size=17, depth=12))]}

    def weekly_hunt_page():
        tabs = {"name": "Tabs", "pos": [0, 96, 0], "children": [week_cell(i) for i in range(4)]}
        for t in tabs["children"]:
            t["components"][0]["fields"]["collider"] = True
        beams = [sprite(f"Beam{i}", "white", (-90 + 90 * i, 0), (26, 200), color="#FFFFFF32", depth=12) for i in range(3)]
        return {"name": "WeeklyHuntPage", "layer": "UI", "components": [
            {"type": "UIWidget", "fields": {"width": 660, "height": 560}},
            {"type": "WeeklyHuntPage", "fields": {
                "topContainer": {"ref": "Top#UIWidget"}, "_topPrefab": CHALLENGES + "/PageTop",
                "_iconPrefab": HUNT + "/HuntIconSprite", "_timerPrefab": HUNT + "/PageTimer",
                "_questionmarkReward": HUNT + "/QuestionMark",
                "_weekCellTabs": [{"ref": f"Tabs/Week{i + 1}#WeekCell"} for i in range(4)],
                "_activeWeekGoalLabel": {"ref": "Goal/Label#UILabel"},
                "_activeWeekBgElement": {"ref": "Goal/Background#UISprite"},
                "_activeProgressBg": {"ref": "Goal/Bar/Back#UISprite"},
                "_activeProgressFg": {"ref": "Goal/Bar/Fill#UISprite"},
                "_activeProgressText": {"ref": "Goal/Bar/Text#UILabel"},
                "_rewardHeader": {"ref": "Reward/Header#UILabel"}, "_prizeLabel": {"ref": "Reward/Prize#UILabel"},
                "_rewardBgElement": {"ref": "Reward/Background#UISprite"},
                "_rewardObjectGuide": {"ref": "Reward/Guide#UIWidget"},
                "_beams": [{"ref": f"Reward/Beam{i}#UISprite"} for i in range(3)],
                "_glow": {"ref": "Reward/Glow#UISprite"},
                "_completeAndMissedPanel": {"ref": "Marks"},
                "_completedSprite": {"ref": "Marks/Completed#UISprite"},
                "_missedUiSprite": {"ref": "Marks/Missed#UISprite"},
                "_modelView": {"ref": "PrizeModelView#PrizeModelView"}}}],
            "children": [
                widget("Top", (660, 130), pos=(0, 210)), tabs,
                {"name": "Goal", "pos": [-170, -90, 0], "children": [
                    sprite("Background", "panel_bg", (0, 0), (310, 230), color="#FFFFFFFF", depth=10),
                    shadowed(label("Label", "", pos=(0, 60), size=(290, 40), font_size=26, depth=12)),
                    {"name": "Bar", "pos": [0, -20, 0], "children": [
                        sprite("Back", "white", (0, 0), (300, 34), color="#03EEB4FF", depth=11),
                        sprite("Fill", "white", (-150, 0), (1, 30), color="#FF57B6FF", depth=12),
                        {"name": "TokenAnchor", "pos": [-166, 0, 0], "children": [
                            sprite("Token", "icon_hunt_item_big", (0, 0), (34, 34), depth=14, sliced=False, extra=[
                                {"type": "WeeklyHuntIconPositioning", "fields": {"_placement": 8}}])]},
                        label("Text", "", size=(260, 30), font_size=22, depth=13)]}]},
                {"name": "Reward", "pos": [170, -90, 0], "children": [
                    sprite("Background", "panel_bg", (0, 0), (310, 230), color="#FFFFFFFF", depth=10),
                    sprite("Glow", "white", (0, 0), (180, 180), color="#FFFFFF80", depth=11)] + beams + [
                    shadowed(label("Header", "", pos=(0, 92), size=(290, 34), font_size=26, depth=13)),
                    widget("Guide", (120, 120), pos=(0, 0)),
                    shadowed(label("Prize", "", pos=(0, -90), size=(290, 32), font_size=24, depth=13))]},
                {"name": "Marks", "pos": [170, -90, 0], "children": [
                    hidden(sprite("Completed", "checkmark", (110, 80), (56, 56), depth=16, sliced=False)),
                    hidden(sprite("Missed", "icon_cross", (110, 80), (56, 56), depth=16, sliced=False))]},
                g.prize_model_view("", 14)]}

    def page_timer():
        node = bare_countdown("PageTimer", (0, 0))
        node["layer"] = "UI"
        node["components"][0]["fields"] = {"_background": {"ref": "Back#UISprite"}, "_timerTime": {"ref": "Time#UILabel"}}
        return clocked(node)

    # ---- the collect set popup -------------------------------------------------------------------------

    def set_card():
        # A slot of the row: the guide its reward's 3D model stands on, over a soft pedestal.
        return {"name": "SetCard", "layer": "UI", "components": [{"type": "UIWidget", "fields": {"width": 150, "height": 170}}],
                "children": [sprite("Pedestal", "panel_bg", (0, -62), (130, 30), color="#1E2C4CFF", depth=10)]}

    def collect_popup():
        own = "#CollectPopup"
        root = screen_root("CollectPopup", [
            sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
            sprite("Frame", "panel_bg", (0, -10), (860, 560), color="#2C3E66FF", depth=1),
            {"name": "Row", "pos": [-180, 110, 0], "children": [{"name": "Anchor", "pos": [-180, 0, 0]}]},
            hidden(label("Completed", "已完成", pos=(-250, 210), size=(160, 30), font_size=20, depth=20,
                         color="#8BCE3EFF")),
            hidden({"name": "StartArrow", "pos": [-90, 18, 0], "children": [
                sprite("Back", "panel_bg", (0, 0), (120, 34), color="#FF57B6FF", depth=20),
                label("Label", "", size=(110, 30), font_size=18, depth=21)]}),
            hidden({"name": "EndArrow", "pos": [90, 18, 0], "children": [
                sprite("Back", "panel_bg", (0, 0), (120, 34), color="#6B47B3FF", depth=20),
                label("Label", "", size=(110, 30), font_size=18, depth=21)]}),
            calls_button("NextButton", "", (330, 110), own, "OnSkipClicked", size=(110, 56), colour="button_green",
                         depth=22),
            hidden(calls_button("SkipButton", ">", (300, 110), own, "OnSkipClicked", size=(56, 56), depth=22)),
            {"name": "Names", "pos": [-180, -6, 0], "children": [
                label(f"Item{i + 1}", "", pos=(-180 + 180 * i, 0), size=(170, 26), font_size=16, depth=20,
                      color="#C8D2E0FF") for i in range(3)]},
            {"name": "Desc", "pos": [-150, -110, 0], "children": [
                sprite("Back", "panel_bg", (0, 0), (480, 150), color="#1E2C4CFF", depth=10),
                label("BoxTitle", "", pos=(0, 52), size=(460, 30), font_size=20, depth=12, color="#C8D2E0FF"),
                label("Name", "", pos=(0, 18), size=(460, 36), font_size=30, depth=12, color="#FFE14DFF"),
                label("Line2", "", pos=(0, -16), size=(460, 30), font_size=22, depth=12),
                label("BoxLine", "", pos=(0, -48), size=(460, 26), font_size=18, depth=12, color="#C8D2E0FF")]},
            {"name": "Today", "pos": [260, -40, 0], "children": [
                label("Caption", "今日收集", pos=(0, 16), size=(200, 26), font_size=18, depth=20),
                label("Count", "", pos=(0, -14), size=(200, 34), font_size=28, depth=20, color="#FFE14DFF")]},
            widget("ItemGuide", (110, 110), pos=(260, -130)),
            label("Timer", "", pos=(0, 236), size=(560, 30), font_size=20, depth=20, color="#C8D2E0FF"),
            calls_button("ActionButton", "", (-150, -232), own, "OnActionClicked", size=(240, 60),
                         colour="button_green", depth=22),
            # a character set's wardrobe button, in place of the action button above
            lifted(g.inactive(g.character_action_button("CharacterButton", (-150, -232), "CollectPopup", "",
                                                        "OnCharacterActionClicked")), 19),
            calls_button("CloseButton", "X", (406, 248), own, "ClickClose", size=(56, 56), depth=30),
            g.texture("ModelView", "", size=(1280, 720), depth=26), g.model_stage()], popup=True, panel_depth=40)
        root["components"][0] = {"type": "CollectPopup"}
        root["components"].append(g.model_stage_component((0, STAGES["CollectPopup"], 0)))
        return root

    # ---- the gather-and-exchange popup ----------------------------------------------------------------

    # The prize table's rows as the manager exchanges them: icon, amount, cost.
    PRIZES = [("icon_hoverboard", "x10", 3), ("coin2d", "x8000", 8), ("icon_upgrades_scorebooster", "x6", 5),
              ("icon_key", "x3", 10), ("icon_upgrades_headstart2000", "x6", 8), ("icon_key", "x5", 13),
              ("icon_random_character", "x1", 20)]

    def prize_row(i, icon, amount, cost):
        at = f"Rows/Row{i + 1}/"
        own = f"Rows/Row{i + 1}#GatherExchangeItem"
        exchange = sprite("Button", "collect_button_green", (0, -74), (96, 40), color="#FFFFFFFF", depth=22, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": own, "method": "OnExchange"}]}}])
        exchange["components"][0]["fields"]["collider"] = True
        exchange["children"] = [sprite("Icon", "gather_m", (-28, 0), (28, 28), depth=23, sliced=False),
                                label("Price", str(cost), pos=(16, 0), size=(50, 30), font_size=20, depth=23)]
        return {"name": f"Row{i + 1}", "pos": [-330 + 110 * i, -40, 0], "components": [
            {"type": "GatherExchangeItem", "fields": {
                "spriteIcon": {"ref": at + "Icon#UISprite"}, "labelNum": {"ref": at + "Amount#UILabel"},
                "labelPrice": {"ref": at + "Button/Price#UILabel"}, "buttonExchange": {"ref": at + "Button"},
                "spriteExchange": {"ref": at + "Exchanged#UISprite"},
                "spriteButtonBG": {"ref": at + "Button#UISprite"},
                "spriteButtonIcon": {"ref": at + "Button/Icon#UISprite"}, "_index": i}}],
            "children": [sprite("Back", "panel_bg", (0, 0), (100, 120), color="#FFF3D6FF", depth=20),
                         sprite("Icon", icon, (0, 16), (60, 60), depth=21, sliced=False),
                         label("Amount", amount, pos=(0, -36), size=(96, 26), font_size=20, depth=21,
                               color="#6A2C4AFF"),
                         exchange,
                         hidden(sprite("Exchanged", "checkmark", (0, -74), (40, 40), depth=23, sliced=False))]}

    def share(name, caption, pos, method, icon):
        own = "#GatherExchangePopup"
        b = calls_button(name, caption, pos, own, method, size=(220, 56), colour="button_blue", depth=22)
        b["children"][0]["pos"] = [20, 0, 0]
        b["children"][0]["components"][0]["fields"]["width"] = 160
        b["children"].append(sprite("Icon", icon, (-84, 0), (40, 40), depth=24, sliced=False))
        b["children"].append(hidden({"name": "Mark", "pos": [100, 26, 0], "children": [
            sprite("Back", "white", (0, 0), (50, 30), color="#E53935FF", depth=25),
            label("Amount", "+3", size=(48, 28), font_size=18, depth=26)]}))
        return b

    def gather_exchange_popup():
        rows = {"name": "Rows", "children": [prize_row(i, *p) for i, p in enumerate(PRIZES)]}
        digits = {"name": "Digits", "pos": [250, 140, 0], "children": [
            sprite("Icon", "gather_m", (-110, 0), (48, 48), depth=20, sliced=False)] + [
            label(f"Digit{i + 1}", "0", pos=(-50 + 44 * i, 0), size=(40, 50), font_size=40, depth=21,
                  color="#FFE14DFF") for i in range(3)]}
        root = screen_root("GatherExchangePopup", [
            sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
            sprite("Frame", "panel_bg", (0, 0), (860, 560), color="#8E3A60FF", depth=1),
            label("Title", "收集兑换", pos=(-80, 236), size=(400, 48), font_size=34, depth=20, color="#FFE14DFF"),
            label("Dates", "", pos=(-80, 200), size=(400, 28), font_size=20, depth=20, color="#F2D0DCFF"),
            label("Desc", "在跑酷中收集道具，按顺序兑换奖励", pos=(-80, 150), size=(360, 60), font_size=18, depth=20),
            digits, rows, widget("ModelGuide", (140, 180), pos=(-345, 130)),
            share("QQ", "QQ分享", (-120, -220), "QQShare", "icon_qq_90"),
            share("WX", "微信分享", (120, -220), "WXShare", "icon_wechat"),
            button("CloseButton", "X", (406, 248), ("ClosePopup", ""), size=(56, 56)),
            g.texture("ModelView", "", size=(1280, 720), depth=26), g.model_stage()], popup=True, panel_depth=40)
        root["components"][0] = {"type": "GatherExchangePopup"}
        root["components"].append(g.model_stage_component((0, STAGES["GatherExchangePopup"], 0)))
        return root

    g.HAND_MADE_POPUPS["CollectPopup"] = collect_popup
    g.EXTRA_TEMPLATES["Prefabs/UI/Collect/SetCard"] = set_card
    g.HAND_MADE_POPUPS["GatherExchangePopup"] = gather_exchange_popup
    g.EXTRA_TEMPLATES[CHALLENGES + "/WeeklyHuntPage"] = weekly_hunt_page
    g.EXTRA_TEMPLATES[HUNT + "/PageTimer"] = page_timer
    g.HAND_MADE_POPUPS["ItemHuntPopup"] = item_hunt_popup
    g.EXTRA_TEMPLATES[HUNT + "/PeriodCell"] = period_cell
    g.EXTRA_TEMPLATES[HUNT + "/HuntIcon"] = hunt_icon
    g.EXTRA_TEMPLATES[HUNT + "/HuntIconSprite"] = hunt_icon_sprite
    g.EXTRA_TEMPLATES[HUNT + "/QuestionMark"] = question_mark
