"""The layouts of the board screen and the medal award popups, for tools/gen_screen_layouts.py."""

from layouts.kit import clocked
from layouts.kit import (
    HAND_MADE_POPUPS, HAND_MADE_SCREENS, anchored, button, calls_button, group, inactive, label, model_stage,
    model_stage_component, screen_root, sprite, texture, widget)
from layouts.board_themes_layouts import board_action_button, hoverboard_theme_button


BOARD_SCROLL_OVERLAY = "Prefabs/UI/BoardScrollOverlay"
BOARD_SELECT_BUTTON = "Prefabs/UI/BoardSelectButton"


def board_select_button():
    """The board screen's action button, made from this template by the screen at set-up."""
    node = board_action_button("BoardSelectButton", (0, 0), standalone=True)
    node["layer"] = "UI"
    return node


def board_scroll_overlay():
    """The 2D overlay of one carousel board: a card with the board's name that follows the board, the
    ribbons on the card and the bubbles above it; dressed by HoverboardOverlayHelper."""
    card = sprite("Card", "panel_bg", (0, 0), (210, 150), color="#2C3E66FF", depth=20)
    card["children"] = [
        sprite("Board", "white", (0, 12), (150, 34), color="#4FC3F7FF", depth=21),
        label("Name", "", pos=(0, -42), size=(196, 36), font_size=22, depth=22),
        inactive(sprite("Selected", "white", (0, -68), (180, 10), color="#35B04AFF", depth=22)),
        inactive(sprite("Owned", "white", (0, -68), (180, 10), color="#DDE7EEFF", depth=22)),
        inactive(sprite("Trial", "white", (0, -68), (180, 10), color="#FFB300FF", depth=22))]
    def bubble(name, pos, colour, icon):
        """A bubble with its picture on top (the helper tints the two)."""
        node = inactive(sprite(name, "badge_dot", pos, (26, 26), color=colour, depth=23, sliced=False))
        node["children"] = [sprite("Icon", icon, (0, 0), (20, 20), depth=24, sliced=False)]
        return node
    top = {"name": "Top", "pos": [0, 110, 0], "children": [
        bubble("New", (-40, 0), "#2486BBFF", "icon_new"),
        bubble("Limited", (-10, 0), "#02DBA5FF", "icon_clock"),
        bubble("Gift", (20, 0), "#E53935FF", "icon_gift"),
        bubble("Event", (50, 0), "#FFD504FF", "icon_star"),
        bubble("Discount", (80, 0), "#DF3C00FF", "icon_percent")]}
    return {"name": "BoardScrollOverlay", "layer": "UI", "components": [
        {"type": "HoverboardOverlayHelper", "fields": {
            "topOverlay": {"ref": "Top"}, "bottomOverlay": {"ref": "Card"}, "newSprite": {"ref": "Top/New"},
            "limitedSprite": {"ref": "Top/Limited"}, "ownedSprite": {"ref": "Card/Owned"},
            "newSpriteIcon": {"ref": "Top/New/Icon"}, "limitedSpriteIcon": {"ref": "Top/Limited/Icon"},
            "selectedSprite": {"ref": "Card/Selected"}, "trialSprite": {"ref": "Card/Trial"},
            "giftSprite": {"ref": "Top/Gift"}, "giftSpriteIcon": {"ref": "Top/Gift/Icon"},
            "eventSpriteBubble": {"ref": "Top/Event"}, "eventSpriteBubbleIcon": {"ref": "Top/Event/Icon"},
            "DiscountBubble": {"ref": "Top/Discount"}}}],
        "children": [card, top]}


def in_row(node, prefix):
    """A button made for the root placed under a row: its references gain the row's path."""
    def fix(v):
        if isinstance(v, dict):
            return {k: (prefix + x if k in ("ref", "target") and isinstance(x, str) else fix(x)) for k, x in v.items()}
        if isinstance(v, list):
            return [fix(x) for x in v]
        return v
    node["components"] = fix(node["components"])
    return node


def board_screen():
    """The board carousel with its arrows, the shown board's texts, the theme row, the board action
    button, the event ribbon, the countdown, the discount badge and the combination box."""
    # The markers stand in a grid inside a clipped panel that the player drags sideways; the grid's
    # centring list snaps the panel to one marker and reads the taps, and the boards and their cards
    # follow the markers. The list is laid out in list units (its visible region 288 of them wide, as
    # the centring list reads taps) and the screen scales it to the screen's width; the cards follow
    # their markers on screen and keep the layout's own units.
    scroll = {"name": "ScrollPanel", "components": [
        {"type": "UIPanel", "fields": {"depth": 3, "clipping": "SoftClip", "clipRegion": [0, 0, 288, 55]}},
        {"type": "UIScrollView", "fields": {"movement": "Horizontal", "dragEffect": "Momentum",
                                            "restrictWithinPanel": False}}],
        "children": [{"name": "Grid", "components": [{"type": "CenterOnChild"}]}]}
    tap = calls_button("Tap", "", (0, 0), "#BoardScreen", "OnCarouselClick", size=(288, 55), colour="button_blue",
                       depth=1)
    # The tap area is invisible: only its collider matters; a drag across it moves the panel.
    tap["components"][0]["fields"]["color"] = "#00000000"
    tap["components"].append({"type": "UIDragScrollView",
                              "fields": {"scrollView": {"ref": "Carousel/List/ScrollPanel#UIScrollView"}}})
    # The boards' overlays: a panel at the screen panel's depth (so they draw as before) that a dialog
    # over the screen switches off with the 3D cameras.
    overlays = {"name": "Overlayparent", "components": [{"type": "UIPanel", "fields": {"depth": 2}}]}
    carousel = {"name": "Carousel", "pos": [0, 90, 0], "children": [
        {"name": "List", "children": [{"name": "Anchor3D"}, scroll, tap]}, overlays]}
    shifter = {"name": "ThemeRow", "pos": [-330, -280, 0], "children": [
        in_row(hoverboard_theme_button("ThemeDefault", (0, 0), False), "ThemeRow/"),
        in_row(hoverboard_theme_button("ThemeCustom", (100, 0), False), "ThemeRow/"),
        sprite("Marker", "white", (0, -52), (70, 6), color="#0E3650FF", depth=67)],
        "components": [{"type": "UIHoverboardThemeShifter", "fields": {
            "_defaultHoverboardThemeButton": {"ref": "ThemeRow/ThemeDefault#HoverboardThemeButton"},
            "_customHoverboardThemeButton": {"ref": "ThemeRow/ThemeCustom#HoverboardThemeButton"},
            "_selectedMarker": {"ref": "ThemeRow/Marker"}}}]}
    ribbon = inactive({"name": "EventRibbon", "pos": [440, 250, 0], "children": [
        sprite("Band", "white", (0, 0), (300, 110), color="#E53935FF", depth=30),
        label("Line1", "", pos=(0, 32), size=(280, 30), font_size=22, depth=31),
        label("Line2", "", pos=(0, 0), size=(280, 30), font_size=22, depth=31),
        label("Line3", "", pos=(0, -32), size=(280, 30), font_size=20, depth=31)]})
    combine = inactive({"name": "CombineAbility", "pos": [-420, -120, 0], "children": [
        sprite("Box", "panel_bg", (0, 0), (300, 80), color="#CD5407FF", depth=30),
        label("Ability1", "", pos=(0, 16), size=(280, 30), font_size=20, depth=31),
        label("Ability2", "", pos=(0, -16), size=(280, 30), font_size=20, depth=31)]})
    # The countdown's parent and its template: the screen makes the countdown from the template at set-up.
    timer = {"name": "Timer", "pos": [250, -215, 0], "children": [inactive(clocked({"name": "TimerPrefab", "components": [
        {"type": "TimerHelper", "fields": {"_background": {"ref": "Timer/TimerPrefab/Background#UISprite"},
                                           "_timerTime": {"ref": "Timer/TimerPrefab/Time#UILabel"}}}],
        "children": [sprite("Background", "white", (0, 0), (200, 34), color="#02DBA5FF", depth=30),
                     label("Time", "", size=(190, 30), font_size=22, color="#FFFDE5FF", depth=31)]}))]}
    discount = inactive({"name": "Discount", "pos": [440, 110, 0], "children": [
        sprite("Badge", "white", (0, 0), (220, 70), color="#DF3C00FF", depth=30),
        label("Title", "", pos=(0, 16), size=(210, 28), font_size=18, depth=31),
        label("TimeLeft", "", pos=(0, -14), size=(210, 30), font_size=22, color="#FFD504FF", depth=31)]})
    children = [
        sprite("Background", "white", size=(4000, 4000), color="#3A5A8CFF", depth=0),
        anchored("Top", "Top", (0, -96), [label("TitleLabel", "滑板", size=(900, 64), font_size=44, depth=3)]),
        anchored("TopLeft", "TopLeft", (130, -96), [
            button("BackButton", "返回", (0, 0), ("PushScreen", "FrontUI"), size=(200, 64))]),
        carousel,
        # The arrows flank the shown board's name, under the carousel: beside it they would cover its outer cards.
        calls_button("PreviousButton", "<", (-380, -75), "#BoardScreen", "OnPreviousClick", size=(80, 80), depth=40),
        calls_button("NextButton", ">", (380, -75), "#BoardScreen", "OnNextClick", size=(80, 80), depth=40),
        label("Name", "", pos=(0, -75), size=(600, 48), font_size=34, depth=12),
        inactive({"name": "ThemePower", "pos": [0, -75, 0], "children": [
            label("Title", "", size=(600, 48), font_size=34, color="#FFE14DFF", depth=12),
            label("Caption", "", pos=(0, -40), size=(600, 30), font_size=22, depth=12)]}),
        label("PowerCaption", "", pos=(0, -115), size=(600, 30), font_size=22, color="#DDE7EEFF", depth=12),
        sprite("PowerIcon", "white", (-250, -150), (28, 28), color="#FFE14DFF", depth=12),
        label("Description", "", pos=(0, -150), size=(460, 30), font_size=22, depth=12),
        label("Limited", "", pos=(0, -185), size=(700, 30), font_size=20, color="#0374A5FF", depth=12),
        # The action button is made at set-up from its template, under this anchor at (60, -20).
        shifter, {"name": "SelectButtonAnchor", "pos": [250 - 60, -280 + 20, 0]}, ribbon, combine, timer, discount,
        texture("ModelView", "", size=(1280, 720), depth=25), model_stage(),
        # The rider on the shown board stands in the middle, under the shown board's texts, between the
        # theme row and the action button.
        widget("CharacterGuide", (120, 160), pos=(0, -325))]
    root = screen_root("BoardScreen", children, panel_depth=2)
    root["components"][0] = {"type": "BoardScreen", "fields": {
        "nameLabel": {"ref": "Name#UILabel"}, "staticPowerupLabel": {"ref": "PowerCaption#UILabel"},
        "descriptionLabel": {"ref": "Description#UILabel"}, "powerIcon": {"ref": "PowerIcon#UISprite"},
        "themeLimitedLabel": {"ref": "Limited#UILabel"}, "eventRibbon": {"ref": "EventRibbon"},
        "ribbonLabels": [{"ref": "EventRibbon/Line%d#UILabel" % i} for i in (1, 2, 3)],
        "selectButtonPrefab": BOARD_SELECT_BUTTON, "selectButtonAnchor": {"ref": "SelectButtonAnchor"},
        "_hoverboardThemeShifter": {"ref": "ThemeRow#UIHoverboardThemeShifter"},
        "themePower": {"ref": "ThemePower"}, "themePowerLabel": {"ref": "ThemePower/Title#UILabel"},
        "staticLabel": {"ref": "ThemePower/Caption#UILabel"}, "CombineAbility": {"ref": "CombineAbility"},
        "abilityLabel1": {"ref": "CombineAbility/Ability1#UILabel"},
        "abilityLabel2": {"ref": "CombineAbility/Ability2#UILabel"}, "TimerParent": {"ref": "Timer"},
        "TimerPrefab": {"ref": "Timer/TimerPrefab"}, "DiscountObj": {"ref": "Discount"},
        "discountTimeLeft": {"ref": "Discount/TimeLeft#UILabel"}, "discountTimetitle": {"ref": "Discount/Title#UILabel"},
        "scrollAnchor": {"ref": "Carousel/List/Anchor3D"}, "overlayParent": {"ref": "Carousel/Overlayparent"},
        "scrollGrid": {"ref": "Carousel/List/ScrollPanel/Grid"},
        "scrollPanel": {"ref": "Carousel/List/ScrollPanel#UIPanel"}, "_cellWidth": 65, "modelStage": {"ref": "#UIModelStage"}, "stageModelScale": 1.6, "riderScale": 2.2,
        "characterGuide": {"ref": "CharacterGuide#UIWidget"},
        # turned to face the camera, which the light comes past: from behind the rider stands in shadow
        "riderRotation": [0, 200, 0]}}
    root["components"].append(model_stage_component((0, -400000, 0)))
    return root


def medal_popup(name, anchor_field):
    """A medal award the player cannot redeem yet: name, description, the medals needed on the button."""
    root = screen_root(name, [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(640, 440), color="#2C3E66FF", depth=40),
        widget("ModelAnchor", (200, 200), pos=(0, 60)),
        label("Name", "", pos=(0, 170), size=(580, 50), font_size=34, depth=42),
        label("Desc", "", pos=(0, -90), size=(560, 60), font_size=22, depth=42),
        # the award's medal beside its name, ticked once the award is had
        inactive(sprite("NotBought", "icon_Medal_68", (-230, 170), (44, 44), depth=42, sliced=False)),
        inactive(group("Bought", (-230, 170), [
            sprite("Medal", "icon_Medal_68", (0, 0), (44, 44), depth=42, sliced=False),
            sprite("Tick", "checkmark", (14, -12), (24, 24), color="#35B04AFF", depth=43, sliced=False)])),
        calls_button("BuyButton", "", (0, -160), "#" + name, "OnBuyClick", size=(240, 64), colour="button_green",
                     depth=42),
        # the medals the award asks, pictured before their number on the button
        sprite("BuyMedal", "icon_Medal_68", (-60, -160), (36, 36), depth=45, sliced=False),
        button("CloseButton", "X", (290, 190), ("ClosePopup", ""), size=(56, 56), depth=42),
        texture("ModelView", "", size=(1280, 720), depth=41), model_stage()],
        popup=True, panel_depth=40)
    root["components"][0] = {"type": name, "fields": {
        anchor_field: {"ref": "ModelAnchor"}, "NameLabel": {"ref": "Name#UILabel"}, "DescLabel": {"ref": "Desc#UILabel"},
        "BtnLabel": {"ref": "BuyButton/Label#UILabel"}, "NotBoughtObj": {"ref": "NotBought"},
        "BoughtObj": {"ref": "Bought"}}}
    if name == "MedalBoardPopup":
        # The player's character rides the award board between the name and the description.
        root["components"][0]["fields"]["modelStage"] = {"ref": "#UIModelStage"}
        root["components"][0]["fields"]["riderScale"] = 2
        for child in root["children"]:
            if child.get("name") == "ModelAnchor":
                child["pos"] = [0, 20, 0]
        root["components"].append(model_stage_component((0, -500000, 0)))
    else:
        # The award character stands between the name and the description.
        root["components"][0]["fields"]["modelStage"] = {"ref": "#UIModelStage"}
        root["components"].append(model_stage_component((0, -510000, 0)))
    return root


HAND_MADE_SCREENS["BoardScreen"] = board_screen
HAND_MADE_POPUPS["MedalCharacterPopup"] = lambda: medal_popup("MedalCharacterPopup", "_characterAnchor")
HAND_MADE_POPUPS["MedalBoardPopup"] = lambda: medal_popup("MedalBoardPopup", "_modelAnchor")
