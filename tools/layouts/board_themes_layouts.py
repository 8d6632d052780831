"""The layouts of board themes: the theme buttons, the board action button and the customisation popup, for
tools/gen_screen_layouts.py."""

from layouts.kit import (
    ATLAS, HAND_MADE_POPUPS, HAND_MADE_SCREENS, button, calls_button, game_button, group, inactive, label,
    screen_root, sprite, texture, widget)
from layouts.main_road_layouts import (
    celebration_popup, front_ui, gameover_poster_popup, gameover_ui, ingame_ui, notebook_background, pause_ui,
    public_tips_popup, return_top_menu_popup, save_me_popup)
from layouts.revive_relay_layouts import hoverboard_popup, shield_alert_popup, upgrades_shop, upgrades_shop_permanent
from layouts.front_buttons_layouts import front_columns
from layouts.prizes_and_challenges_layouts import PRIZE_POPUPS, prize_model_view


def hoverboard_theme_button(name, pos, popup):
    """One button of a board's theme row; a click reports its place to the row's owner."""
    node = sprite(name, "outfit_tile", pos, (84, 84), color="#5A606EFF", depth=64, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": name + "#HoverboardThemeButton",
                                                     "method": "ButtonPressed"}]}},
        {"type": "HoverboardThemeButton", "fields": {
            "_background": {"ref": name + "#UISprite"}, "_icon": {"ref": name + "/Icon#UISprite"},
            "giftBuble": {"ref": name + "/Gift"}, "newBuble": {"ref": name + "/New"},
            "selectedCircle": {"ref": name + "/Selected"}, "ownedCircle": {"ref": name + "/Owned"},
            "_lockIcon": {"ref": name + "/Lock"}}}])
    node["components"][0]["fields"]["collider"] = True
    node["children"] = [
        sprite("Icon", "icon_hoverboard", (0, 0), (40, 40), color="#FFFFFFFF", depth=65, sliced=False),
        inactive(sprite("Selected", "white", (0, -48), (70, 8), color="#35B04AFF", depth=65)),
        inactive(sprite("Owned", "white", (0, -48), (70, 8), color="#DDE7EEFF", depth=65)),
        inactive(sprite("Lock", "icon_lock", (26, 26), (24, 24), depth=66, sliced=False)),
        inactive(sprite("Gift", "badge_dot", (-30, 34), (26, 26), color="#E53935FF", depth=66, sliced=False)),
        inactive(sprite("New", "badge_dot", (30, 34), (26, 26), color="#2486BBFF", depth=66, sliced=False))]
    return node


def board_action_button(name, pos, standalone=False):
    """The action button under a shown board: one object per state, the price with its currency, the
    lock marks and the sticker; dressed by BoardActionButtonView. A `standalone` button is a template of
    its own, its references starting at the button."""
    here = "" if standalone else name
    p = "" if standalone else name + "/"
    node = sprite(name, "white", pos, (280, 76), color="#469D2BFF", depth=64, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": here + "#BoardActionButtonView",
                                                     "method": "OnClick"}]}},
        {"type": "UIButtonOverlayOff", "fields": {"fillWithPrimeColor": {"ref": here}}},
        {"type": "BoardActionButtonView", "fields": {
            "buy": {"ref": p + "Buy"}, "select": {"ref": p + "Select"}, "trial": {"ref": p + "Trial"},
            "buyWithInapp": {"ref": p + "BuyWithInapp"}, "unselect": {"ref": p + "Unselect"},
            "labelSelected": {"ref": p + "Select/Label#UILabel"}, "labelUnselect": {"ref": p + "Unselect/Label#UILabel"},
            "labelTry": {"ref": p + "Trial/Label#UILabel"},
            "labelBuyWithInapp": {"ref": p + "BuyWithInapp/Label#UILabel"},
            "priceLabel": {"ref": p + "Price#UILabel"}, "expirePriceLabel": {"ref": p + "ExpirePrice#UILabel"},
            "_unlockOrigin": {"ref": p + "OriginPrice#UILabel"},
            "_unlockOrigin__": {"ref": p + "OriginPriceStrike#UILabel"}, "_coinSprite": {"ref": p + "Coin#UISprite"},
            "_keySprite": {"ref": p + "Key#UISprite"}, "_treasureSprite": {"ref": p + "Treasure#UISprite"},
            "_collectSprite": {"ref": p + "Collect#UISprite"}, "lockedBoardGraphics": {"ref": p + "LockedBoard"},
            "lockedThemeGraphics": {"ref": p + "LockedTheme"},
            "_notAvailableThemeAmount": {"ref": p + "LockedTheme/Amount#UILabel"},
            "_notAvailableThemeFeedback": {"ref": p + "LockedTheme/Feedback#UILabel"},
            "_lockedCoinSprite": {"ref": p + "LockedTheme/Coin#UISprite"},
            "_lockedKeySprite": {"ref": p + "LockedTheme/Key#UISprite"},
            "progressLabel": {"ref": p + "Progress#UILabel"}, "tokenSprite": {"ref": p + "Token#UISprite"},
            "unlockMysteryboxHoverboardGraphics": {"ref": p + "MysteryBoxUnlock"},
            "stickerContents": {"ref": p + "Sticker"}, "backgroundSticker": {"ref": p + "Sticker/Background#UISprite"},
            "eventIcon": {"ref": p + "Sticker/Event"}, "giftIcon": {"ref": p + "Sticker/Gift"},
            "clockIcon": {"ref": p + "Sticker/Clock"},
            "uiButtonOverlayOff": {"ref": here + "#UIButtonOverlayOff"}}}])
    node["components"][0]["fields"]["collider"] = True

    def state(n):
        return {"name": n, "children": [label("Label", "", size=(250, 56), font_size=28, depth=66)]}
    node["children"] = [
        {"name": "Buy"}, state("Select"), inactive(state("Trial")), inactive(state("BuyWithInapp")),
        inactive(state("Unselect")),
        label("Price", "", pos=(16, 0), size=(190, 56), font_size=30, depth=66),
        inactive(label("ExpirePrice", "", pos=(16, 0), size=(190, 56), font_size=30, depth=66)),
        inactive(label("OriginPrice", "", pos=(16, 50), size=(190, 30), font_size=20, color="#DDE7EEFF",
                       depth=66)),
        # the line struck through the earlier price
        inactive(dict(label("OriginPriceStrike", "", pos=(16, 50), size=(150, 30), font_size=20, depth=67),
                      children=[sprite("Line", "white", (0, 0), (150, 3), color="#DDE7EEFF", depth=67)])),
        inactive(sprite("Coin", "icon_coin", (-92, 0), (34, 34), depth=66, sliced=False)),
        inactive(sprite("Key", "icon_key", (-92, 0), (34, 34), depth=66, sliced=False)),
        inactive(sprite("Treasure", "icon_treasureKey", (-92, 0), (30, 30), depth=66, sliced=False)),
        inactive(sprite("Collect", "collect_m", (-92, 0), (30, 30), depth=66, sliced=False)),
        inactive(sprite("LockedBoard", "icon_lock", (118, 26), (28, 28), depth=67, sliced=False)),
        # a theme of a board not yet had: the lock, the theme's price with its currency and the board's name
        inactive({"name": "LockedTheme", "children": [
            sprite("Lock", "icon_lock", (118, 26), (28, 28), depth=67, sliced=False),
            label("Amount", "", pos=(16, -4), size=(150, 40), font_size=26, depth=66),
            label("Feedback", "", pos=(0, 24), size=(250, 26), font_size=18, color="#DDE7EEFF", depth=66),
            inactive(sprite("Coin", "icon_coin", (-70, -4), (30, 30), depth=66, sliced=False)),
            inactive(sprite("Key", "icon_key", (-70, -4), (30, 30), depth=66, sliced=False))]}),
        # the hunts' progress towards a grey board, and a token board's token
        inactive(label("Progress", "", pos=(16, -22), size=(190, 30), font_size=22, depth=66)),
        inactive(sprite("Token", "collect_m", (-92, 0), (30, 30), depth=66, sliced=False)),
        # a board had from the mystery box: the box stands where the price would
        inactive({"name": "MysteryBoxUnlock", "children": [
            sprite("Box", "icon_MysteryBox_big", (0, 0), (44, 44), depth=66, sliced=False)]}),
        inactive({"name": "Sticker", "pos": [120, 44, 0], "children": [
            sprite("Background", "white", (0, 0), (70, 28), color="#DF3C00FF", depth=67),
            inactive(sprite("Event", "icon_star", (0, 0), (20, 20), depth=68, sliced=False)),
            inactive(sprite("Gift", "icon_gift", (0, 0), (20, 20), depth=68, sliced=False)),
            inactive(sprite("Clock", "icon_clock", (0, 0), (20, 20), depth=68, sliced=False))]})]
    return node


HOVERBOARD_CUSTOMIZATION_MODELS = "Prefabs/UI/HoverboardCustomization/"


def board_model(name, parts):
    """A board model of the customisation popup: the plain board with the theme parts on it."""
    children = []
    for part, pos in parts:
        children.append({"name": part, "pos": list(pos), "components": [
            {"type": "MeshRenderer", "fields": {"mesh": "Models/%s#%s" % (part, part)}}]})
    # The board's own renderer sits on the root: the popup moves the plain board onto its layer alone.
    node = {"name": name, "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "Models/Hoverboard#Hoverboard"}}]}
    if children:
        node["children"] = children
    return node


BOARD_CUSTOMIZATION_MODELS = {
    "Board": board_model("Board", []),
    "Theme1": board_model("Theme1", [("BoardFins", (0, 0.5, -2.5))]),
    "Theme2": board_model("Theme2", [("BoardFlames", (0, 0.3, 3.5))]),
    "BothThemes": board_model("BothThemes", [("BoardFins", (0, 0.5, -2.5)), ("BoardFlames", (0, 0.3, 3.5))]),
}


def hoverboard_customization_popup():
    def panel(i, pos, size):
        return [sprite("container%d" % i, "panel_bg", pos, size, color="#639BC2FF", depth=61),
                sprite("container%dGlow" % i, "white", pos, (size[0] - 40, size[1] - 40), color="#FFFFFF30",
                       depth=62)]
    rays = [sprite("LightRay%d" % i, "white", (330, 70), (24, 320), color="#CCF2FF60", depth=60,
                   extra=None) for i in range(3)]
    for i, r in enumerate(rays):
        r["rot"] = [0, 0, -30 + 30 * i]
    children = [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(1120, 660), color="#1F2A44FF", depth=59),
        label("Title1", "", pos=(0, 290), size=(1000, 50), font_size=36, depth=64),
        texture("ModelView", "", size=(1280, 720), depth=63)] + rays
    children += panel(1, (-380, 70), (220, 220))
    children += panel(2, (-40, 160), (240, 150))
    children += panel(3, (-40, -20), (240, 150))
    children += panel(4, (330, 70), (280, 280))
    children += [
        sprite("container1Arrow", "white", (-235, 70), (50, 22), color="#266EABFF", depth=62),
        sprite("container2Arrow", "white", (125, 130), (50, 22), color="#266EABFF", depth=62),
        sprite("container3Arrow", "white", (125, 10), (50, 22), color="#266EABFF", depth=62),
        sprite("container2Footer", "white", (-40, 100), (240, 30), color="#266EABFF", depth=62),
        sprite("container3Footer", "white", (-40, -80), (240, 30), color="#266EABFF", depth=62),
        label("Board1Power", "", pos=(-40, 100), size=(230, 28), font_size=20, depth=64),
        label("Board2Power", "", pos=(-40, -80), size=(230, 28), font_size=20, depth=64),
        label("Title2", "", pos=(0, -130), size=(1000, 40), font_size=26, depth=64),
        hoverboard_theme_button("ThemePlain", (-430, -225), True),
        hoverboard_theme_button("Theme1", (-330, -225), True),
        hoverboard_theme_button("Theme2", (-230, -225), True),
        board_action_button("ActionButton", (60, -225)),
        calls_button("OkButton", "确定", (400, -225), "#HoverboardCustomizationPopup", "OKClicked",
                     size=(180, 64), colour="button_green", depth=64),
        button("CloseButton", "X", (530, 300), ("ClosePopup", ""), size=(56, 56), depth=64)]
    root = screen_root("HoverboardCustomizationPopup", children, popup=True, panel_depth=60)
    root["components"][0] = {"type": "HoverboardCustomizationPopup", "fields": {
        "title1": {"ref": "Title1#UILabel"}, "title2": {"ref": "Title2#UILabel"},
        "board1Power": {"ref": "Board1Power#UILabel"}, "board2Power": {"ref": "Board2Power#UILabel"},
        **{"container%d" % i: {"ref": "container%d#UISprite" % i} for i in range(1, 5)},
        **{"container%dGlow" % i: {"ref": "container%dGlow#UISprite" % i} for i in range(1, 5)},
        **{"container%dArrow" % i: {"ref": "container%dArrow#UISprite" % i} for i in range(1, 4)},
        "container2Footer": {"ref": "container2Footer#UISprite"},
        "container3Footer": {"ref": "container3Footer#UISprite"},
        "lightRays": [{"ref": "LightRay%d#UISprite" % i} for i in range(3)],
        "boardModelPrefab": HOVERBOARD_CUSTOMIZATION_MODELS + "Board",
        "theme1ModelPrefab": HOVERBOARD_CUSTOMIZATION_MODELS + "Theme1",
        "theme2ModelPrefab": HOVERBOARD_CUSTOMIZATION_MODELS + "Theme2",
        "bothThemesModelPrefab": HOVERBOARD_CUSTOMIZATION_MODELS + "BothThemes",
        "themeButtons": [{"ref": n + "#HoverboardThemeButton"} for n in ("ThemePlain", "Theme1", "Theme2")],
        "actionButton": {"ref": "ActionButton#BoardActionButtonView"},
        "modelView": {"ref": "ModelView#UITexture"}}}
    return root


def daily_challenge_popup():
    def day(i, last=False):
        name = "Day%d" % i
        base = "DailyChallenge/Days/%s/" % name
        size = (150, 200) if last else (110, 180)
        node = {"name": name, "pos": [-300 + 120 * i + (20 if last else 0), 0, 0], "components": [
            {"type": "DayHelper", "fields": {
                "dayType": "lastDay" if last else "regular", "dayLabel": {"ref": base + "Day#UILabel"},
                "rewardLabel": {"ref": base + "Reward#UILabel"}, "checkMark": {"ref": base + "Check#UISprite"},
                "divider": {"ref": base + "Divider#UISprite"}, "backgroundInactive": {"ref": base + "Back#UISprite"},
                "backgroundActive": {"ref": base + "Active#UISprite"},
                "checkbackBackground": {"ref": base + "CheckBack#UISprite"},
                "checkBackLabel": {"ref": base + "CheckBack/Label#UILabel"}, "glowEffect": {"ref": base + "Glow#UISprite"}}}],
            "children": [sprite("Back", "white", size=size, color="#DDE7EEFF", depth=61),
                         inactive(sprite("Active", "white", size=size, color="#8BCE3EFF", depth=62)),
                         sprite("Glow", "white", size=(size[0] - 20, size[0] - 20), color="#FFFFFF40", depth=62),
                         label("Day", "", pos=(0, size[1] / 2 - 20), size=(size[0] - 6, 30), font_size=20, depth=63),
                         label("Reward", "", pos=(0, -size[1] / 2 + 20), size=(size[0] - 6, 30), font_size=18, depth=63),
                         inactive(sprite("Check", "checkmark", (0, 0), (40, 40), color="#2E7D32FF", depth=64, sliced=False)),
                         inactive(sprite("Divider", "white", (size[0] / 2 + 2, 0), (2, 160), color="#9FB3C2FF", depth=63)),
                         inactive(group("CheckBack", (0, -40), [label("Label", "明天再来", size=(140, 26), font_size=16, depth=64)]))]}
        node["children"][-1]["components"] = [{"type": "UISprite", "fields": {
            "atlas": ATLAS, "spriteName": "white", "type": "Sliced", "width": 140, "height": 30, "color": "#1A741EFF",
            "depth": 63}}]
        return node
    tab = lambda name, text, x, method: calls_button(name, text, (x, 250), "#DailyChallengeScreen", method,
                                                     size=(200, 52), depth=62)
    root = screen_root("DailyChallengePopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(780, 580), color="#2C3E66FF", depth=60),
        label("TopTitle", "", pos=(0, 185), size=(600, 48), font_size=34, depth=62),
        group("Tabs", (0, 0), [tab("ChallengeTab", "每日挑战", -110, "OnChallengeTab"),
                               tab("TaskTab", "日常任务", 110, "OnTaskTab")]),
        group("DailyChallenge", (0, 18), [
            label("Collect", "", pos=(0, 140), size=(600, 30), font_size=22, depth=62),
            group("Days", (0, 0), [day(i) for i in range(4)] + [day(4, True)]),
            label("NextChallenge", "", pos=(-120, -170), size=(300, 30), font_size=20, depth=62),
            label("CoinReward", "", pos=(150, -170), size=(140, 30), font_size=22, color="#FFD126FF", depth=62),
            sprite("CoinIcon", "icon_coin", (80, -170), (22, 22), depth=62, sliced=False),
            label("MysteryBoxReward", "", pos=(150, -200), size=(200, 26), font_size=16, depth=62),
            group("ActiveTimer", (-120, -200), []),
            inactive(group("Completed", (0, -120), [
                label("ComeBack", "", pos=(-150, 0), size=(280, 28), font_size=18, depth=62),
                label("ComeBackForMore", "", pos=(150, 0), size=(280, 28), font_size=18, depth=62),
                group("CompletedTimer", (-120, -80), [])]))]),
        inactive(daily_task_list()),
        label("NetError", "", pos=(0, -230), size=(600, 30), font_size=20, color="#FFB0B0FF", depth=62),
        button("CloseButton", "X", (360, 260), ("ClosePopup", ""), size=(56, 56), depth=63)], popup=True, panel_depth=60)
    d = "DailyChallenge/Days/Day%d#DayHelper"
    root["components"][0] = {"type": "DailyChallengeScreen", "fields": {
        "dayHelpers": [{"ref": d % i} for i in range(5)], "coinRewardLabel": {"ref": "DailyChallenge/CoinReward#UILabel"},
        "coinRewardSprite": {"ref": "DailyChallenge/CoinIcon#UISprite"}, "topTitleLabel": {"ref": "TopTitle#UILabel"},
        "collectLettersLabel": {"ref": "DailyChallenge/Collect#UILabel"},
        "nextChallengeLabel": {"ref": "DailyChallenge/NextChallenge#UILabel"}, "NetError": {"ref": "NetError#UILabel"},
        "comeBackLabel": {"ref": "DailyChallenge/Completed/ComeBack#UILabel"},
        "comeBackForMoreLabel": {"ref": "DailyChallenge/Completed/ComeBackForMore#UILabel"},
        "mysteryBoxRewardLabel": {"ref": "DailyChallenge/MysteryBoxReward#UILabel"},
        "challengeActiveWidgets": [{"ref": "DailyChallenge/NextChallenge"}],
        "challengeCompletedWidgets": [{"ref": "DailyChallenge/Completed"}],
        "m_activeTimerAuthor": {"ref": "DailyChallenge/ActiveTimer"},
        "m_completedTimerAuthor": {"ref": "DailyChallenge/Completed/CompletedTimer"},
        "m_timerPrefab": "Prefabs/UI/PauseDailyTimer",
        "ChallengeButtonText": {"ref": "Tabs/ChallengeTab/Label#UILabel"},
        "DailyTaskButtonText": {"ref": "Tabs/TaskTab/Label#UILabel"},
        "ChallengeButton": {"ref": "Tabs/ChallengeTab#UIButton"}, "DailyTaskButton": {"ref": "Tabs/TaskTab#UIButton"},
        "DailyChallenge": {"ref": "DailyChallenge"}, "DailyTask": {"ref": "DailyTask"}, "Tabs": {"ref": "Tabs"}}}
    return root


PRIZE_POPUPS["DailyChallengePopup"] = daily_challenge_popup


def daily_task_list():
    """The daily-task tab: the rows' grid with its hidden row template (number, description, reward icon
    and amount, done mark) and the test button that forces a new draw, hidden until the debug panel
    shows it."""
    base = "DailyTask/Grid/Row/"
    row = inactive({"name": "Row", "components": [{"type": "DailyTaskItem", "fields": {
        "_indexLabel": {"ref": base + "Index#UILabel"}, "_descriptionLabel": {"ref": base + "Desc#UILabel"},
        "_giftIconSprite": {"ref": base + "Icon#UISprite"}, "_giftNumLabel": {"ref": base + "Num#UILabel"},
        "_completeSprite": {"ref": base + "Done#UISprite"}}}],
        "children": [sprite("Back", "white", size=(680, 52), color="#3D5A8AFF", depth=61),
                     label("Index", "", pos=(-310, 0), size=(40, 40), font_size=24, depth=63),
                     label("Desc", "", pos=(-60, 0), size=(420, 44), font_size=20, depth=63, align="Left"),
                     sprite("Icon", "coin2d", (220, 0), (32, 32), depth=63, sliced=False),
                     label("Num", "", pos=(270, 0), size=(70, 36), font_size=22, color="#FFD126FF", depth=63),
                     inactive(sprite("Done", "checkmark", (-310, 0), (30, 30), color="#FFFFFFFF", depth=64,
                                     sliced=False))]})
    refresh = inactive(calls_button("TestRefresh", "刷新", (300, 210), "", "", size=(110, 44), depth=64))
    refresh["components"][1]["fields"]["onClick"] = []
    node = group("DailyTask", (0, 0), [group("Grid", (0, 120), [row]), refresh])
    node["components"] = [{"type": "DailyTaskUI", "fields": {
        "Grid": {"ref": "DailyTask/Grid"}, "Item": {"ref": base[:-1] + "#DailyTaskItem"},
        "TestRefresh": {"ref": "DailyTask/TestRefresh"}, "NetError": {"ref": "NetError#UILabel"}}}]
    return node


def awards_popup():
    """The awards introduction: a title, three lines of a big and a small text, the three cans beside them
    and the OK button that leads to the awards screen."""
    lines = []
    for i in range(3):
        y = 70 - 80 * i
        lines += [label("Line%dBig" % (i + 1), "", pos=(60, y + 14), size=(400, 34), font_size=26, depth=62,
                        align="Left"),
                  label("Line%dSmall" % (i + 1), "", pos=(60, y - 16), size=(400, 28), font_size=18,
                        color="#DDE7EEFF", depth=62, align="Left")]
    ok = calls_button("OkButton", "", (0, -190), "#AwardsPopup", "OkClicked", size=(220, 64),
                      colour="button_green", depth=63)
    root = screen_root("AwardsPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(640, 480), color="#2C3E66FF", depth=60),
        label("Title", "", pos=(0, 185), size=(580, 50), font_size=34, depth=62)] + lines + [
        widget("CanGuide", (160, 160), pos=(-120, -10)), ok, prize_model_view("", 61)],
        popup=True, panel_depth=60)
    root["components"][0] = {"type": "AwardsPopup", "fields": {
        "titleLine": {"ref": "Title#UILabel"}, "buttonText": {"ref": "OkButton/Label#UILabel"},
        "line1Big": {"ref": "Line1Big#UILabel"}, "line1Small": {"ref": "Line1Small#UILabel"},
        "line2Big": {"ref": "Line2Big#UILabel"}, "line2Small": {"ref": "Line2Small#UILabel"},
        "line3Big": {"ref": "Line3Big#UILabel"}, "line3Small": {"ref": "Line3Small#UILabel"},
        "goldCanGO": "Prefabs/Celebration/Rewards/GoldCan", "silverCanGO": "Prefabs/Celebration/Rewards/SilverCan",
        "bronzeCanGO": "Prefabs/Celebration/Rewards/BronzeCan", "canGuide": {"ref": "CanGuide#UIWidget"},
        "modelView": {"ref": "PrizeModelView#PrizeModelView"}}}
    return root


PRIZE_POPUPS["AwardsPopup"] = awards_popup

def realpvp_disconnect_popup():
    """The race's connection is lost: a clock empties over four seconds, then the race ends; the button
    ends it at once."""
    clock = sprite("Clock", "disc_fill", (0, 10), (120, 120), color="#F2C14EFF", depth=3, sliced=False)
    clock["components"][0]["fields"].update({"type": "Filled", "fillDirection": "Radial360", "fillAmount": 1})
    clock["components"].append({"type": "SaveMeAnimateClock", "fields": {"clockSprite": {"ref": "Clock#UISprite"}}})
    root = screen_root("RealPVPDisconnectPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(560, 380), color="#2C3E66FF", depth=1),
        label("TitleLabel", "连接已断开", pos=(0, 140), size=(500, 50), font_size=36, depth=3),
        sprite("ClockBack", "disc_fill", (0, 10), (130, 130), color="#1F2A44FF", depth=2, sliced=False), clock,
        label("InfoLabel", "网络连接中断，比赛即将结束", pos=(0, -82), size=(500, 36), font_size=24, depth=3),
        game_button("CloseButton", "返回", (0, -140), "RealPVPDisconnectPopup", "OnClickButtonCloseFirstRevive",
                    size=(220, 64), sprite_name="button_green")], popup=True, panel_depth=40)
    root["components"][0] = {"type": "RealPVPDisconnectPopup", "fields": {
        "saveMeAnimateClock": {"ref": "Clock#SaveMeAnimateClock"}}}
    return root


HAND_MADE_SCREENS.update({"FrontUI": lambda: front_columns(front_ui()), "IngameUI": ingame_ui, "PauseUI": pause_ui,
                          "GameoverUI": gameover_ui, "NotebookPanel2": notebook_background,
                          "UpgradesUI_shop": upgrades_shop, "UpgradesUI_shop_Permanent": upgrades_shop_permanent})
HAND_MADE_POPUPS.update({"PublicTipsPopup": public_tips_popup, "ReturnTopMenuFromGame": return_top_menu_popup,
                         "GameOverAdPopup": gameover_poster_popup,
                         "SaveMePopup": save_me_popup, "CelebrationPopup": celebration_popup,
                         "RealPVPDisconnectPopup": realpvp_disconnect_popup,
                         "ShieldAlertPopup": shield_alert_popup, "HoverboardPopup": hoverboard_popup,
                         "HoverboardCustomizationPopup": hoverboard_customization_popup})
