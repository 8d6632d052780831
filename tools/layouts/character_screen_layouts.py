"""The layouts of the character screen, for tools/gen_screen_layouts.py."""

from layouts.kit import clocked
from layouts.kit import (
    HAND_MADE_SCREENS, anchored, button, game_button, inactive, label, model_stage, model_stage_component,
    screen_root, sprite, texture, widget)


def character_action_button(name, pos, owner="CharacterScreen", prefix="", method="OnActionClick",
                            standalone=False):
    """The wardrobe action button under the shown character: one object per state (buy, select, trial,
    in-app, unselect, collect or bind phone, free trial, free purchase), the price beside a key or a coin
    with its currency, the crossed-out price of a discount, the lock marks with the token progress, an
    outfit's price that cannot be paid here, the diamond-VIP badge and the corner sticker; dressed by
    ActivateItemButton. Its press goes through its owner (the screen or popup), which then refreshes it;
    `prefix` is the path from the owner's root to the button's parent. A `standalone` button is a
    template of its own: its references start at the button, and the owner that makes it wires its press."""
    here = "" if standalone else prefix + name
    p = "" if standalone else here + "/"
    w, h = 300, 84
    fields = {
        "uiButtonOverlayOff": {"ref": here + "#UIButtonOverlayOff"},
        "buttonFill": {"ref": here + "#UISprite"},
        "buy": {"ref": p + "Buy"}, "select": {"ref": p + "Select"}, "trial": {"ref": p + "Trial"},
        "buyWithInapp": {"ref": p + "BuyWithInapp"}, "unselect": {"ref": p + "Unselect"},
        "labelSelected": {"ref": p + "Select/Label#UILabel"}, "labelUnselect": {"ref": p + "Unselect/Label#UILabel"},
        "labelTry": {"ref": p + "Trial/Label#UILabel"}, "labelBuyWithInapp": {"ref": p + "BuyWithInapp/Label#UILabel"},
        "keyPriceLabel": {"ref": p + "KeyPrice#UILabel"}, "coinPriceLabel": {"ref": p + "CoinPrice#UILabel"},
        "_unlockOrigin": {"ref": p + "OriginPrice#UILabel"}, "_unlockOrigin__": {"ref": p + "OriginPrice/Line#UILabel"},
        "_coinSprite": {"ref": p + "Coin#UISprite"}, "_keySprite": {"ref": p + "Key#UISprite"},
        "_treasureSprite": {"ref": p + "Treasure#UISprite"}, "_collectSprite": {"ref": p + "Collect#UISprite"},
        "lockedBoardGraphics": {"ref": p + "LockedBoard"},
        "lockedCharacterGraphics": {"ref": p + "LockedCharacter"},
        "progressLabel": {"ref": p + "LockedCharacter/Progress#UILabel"},
        "tokenSprite": {"ref": p + "LockedCharacter/Token#UISprite"},
        "lockedThemeGraphics": {"ref": p + "LockedTheme"},
        "_notAvailableThemeAmount": {"ref": p + "LockedTheme/Amount#UILabel"},
        "_notAvailableThemeFeedback": {"ref": p + "LockedTheme/Feedback#UILabel"},
        "_unlockThemeFeedback": {"ref": p + "LockedTheme/UnlockFeedback#UILabel"},
        "_notAvailableThemeCoin": {"ref": p + "LockedTheme/Coin#UISprite"},
        "_notAvailableThemeKey": {"ref": p + "LockedTheme/Key#UISprite"},
        "_notAvailableThemeTreasureKey": {"ref": p + "LockedTheme/Treasure#UISprite"},
        "_lockedCoinSprite": {"ref": p + "LockedTheme/LockedCoin#UISprite"},
        "_lockedKeySprite": {"ref": p + "LockedTheme/LockedKey#UISprite"},
        "lockedSuperMysteryboxCharacterGraphics": {"ref": p + "SuperBoxLock"},
        "labelFacebookCharacterBuyButton": {"ref": p + "SuperBoxLock/Price#UILabel"},
        "diamondVipObj": {"ref": p + "DiamondVip"},
        "_collectContent": {"ref": p + "CollectContent"},
        "_labelCollect": {"ref": p + "CollectContent/Label#UILabel"},
        "_smallFirstPurchaseBonusBannerGo": {"ref": p + "CollectContent/Banner"},
        "m_freePlayObject": {"ref": p + "FreePlay"}, "m_freePlayStateLabel": {"ref": p + "FreePlay/State#UILabel"},
        "m_freeTimeLabel": {"ref": p + "FreePlay/Time#UILabel"},
        "m_freePurchaseObject": {"ref": p + "FreePurchase"},
        "m_freePurchaseTime": {"ref": p + "FreePurchase/Time#UILabel"},
        "m_freePurchaseValue": {"ref": p + "FreePurchase/Value#UILabel"},
        "stickerContents": {"ref": p + "Sticker"}, "backgroundSticker": {"ref": p + "Sticker/Background#UISprite"},
        "eventIcon": {"ref": p + "Sticker/Event#UISprite"}, "giftIcon": {"ref": p + "Sticker/Gift#UISprite"},
        "clockIcon": {"ref": p + "Sticker/Clock#UISprite"}}
    press = {} if standalone else {"onClick": [{"target": "#" + owner, "method": method}]}
    node = sprite(name, "button_green", pos, (w, h), color="#469D2BFF", depth=3, extra=[
        {"type": "UIButton", "fields": press},
        {"type": "UIButtonOverlayOff", "fields": {"fillWithPrimeColor": {"ref": here}}},
        {"type": "ActivateItemButton", "fields": fields}])
    node["components"][0]["fields"]["collider"] = True

    def state(n, active=False):
        node = {"name": n, "children": [label("Label", "", pos=(-2, 1), size=(270, 56), font_size=28, depth=5)]}
        return node if active else inactive(node)
    icon = lambda n, name, pos, colour="#FFFFFFFF", size=28: inactive(
        sprite(n, name, pos, (size, size), color=colour, sliced=False, depth=5))
    node["children"] = [
        inactive({"name": "Buy"}), state("Select", True), state("Trial"), state("BuyWithInapp"), state("Unselect"),
        inactive(label("KeyPrice", "", pos=(12, 2), size=(200, 44), font_size=30, depth=5)),
        inactive(label("CoinPrice", "", pos=(10, 0), size=(220, 44), font_size=30, depth=5)),
        inactive(label("OriginPrice", "", pos=(10, 30), size=(200, 24), font_size=18, color="#DDE7EEFF", depth=6) |
                 {"children": [inactive(sprite("Strike", "white", (0, 0), (90, 2), color="#DDE7EEFF", depth=7)),
                               inactive(label("Line", "", size=(200, 24), font_size=18, color="#DDE7EEFF",
                                              depth=7))]}),
        icon("Coin", "icon_coin", (-70, 0)), icon("Key", "icon_key", (-70, 0)),
        icon("Treasure", "icon_key", (-70, 0), "#F2C14EFF"), icon("Collect", "collect_m", (-70, 0)),
        inactive(sprite("LockedBoard", "icon_lock", (130, 30), (24, 24), depth=6, sliced=False)),
        # a character of tokens not yet complete: the lock, the tokens had of those needed, the token
        inactive({"name": "LockedCharacter", "children": [
            sprite("Lock", "icon_lock", (130, 30), (24, 24), depth=6, sliced=False),
            label("Progress", "", pos=(16, 0), size=(200, 40), font_size=28, color="#FFE14DFF", depth=6),
            sprite("Token", "collect_m", (-80, 0), (32, 32), sliced=False, depth=6)]}),
        # an outfit that cannot be bought here: the lock, its price with the currency, the character's name
        inactive({"name": "LockedTheme", "children": [
            sprite("Lock", "icon_lock", (130, 30), (24, 24), depth=6, sliced=False),
            label("Amount", "", pos=(9, -10), size=(180, 36), font_size=26, depth=6),
            label("Feedback", "", pos=(0, 20), size=(260, 26), font_size=18, color="#DDE7EEFF", depth=6),
            inactive(label("UnlockFeedback", "", pos=(0, 0), size=(270, 40), font_size=22, depth=6)),
            icon("Coin", "icon_coin", (-70, -10), size=24), icon("Key", "icon_key", (-70, -10), size=24),
            icon("Treasure", "icon_key", (-70, -10), "#F2C14EFF", 24),
            inactive(sprite("LockedCoin", "icon_coin", (118, -26), (16, 16), sliced=False, depth=6)),
            inactive(sprite("LockedKey", "icon_key", (118, -26), (16, 16), sliced=False, depth=6))]}),
        # a character of the super mystery box: the box where the price would be, with the box's price
        inactive({"name": "SuperBoxLock", "children": [
            sprite("Box", "icon_bigSuperMysteryBox", (-70, 0), (40, 40), depth=6, sliced=False),
            label("Price", "", pos=(20, 0), size=(200, 40), font_size=24, depth=6)]}),
        inactive(sprite("DiamondVip", "icon_star", (0, 0), (48, 48), color="#7FD8FFFF", sliced=False, depth=6)),
        inactive({"name": "CollectContent", "children": [
            label("Label", "", size=(270, 56), font_size=28, depth=5),
            inactive(sprite("Banner", "white", (0, -46), (200, 14), color="#FFB300FF", depth=6))]}),
        inactive({"name": "FreePlay", "children": [
            label("State", "", pos=(0, 12), size=(270, 36), font_size=26, depth=5),
            label("Time", "", pos=(0, -20), size=(200, 26), font_size=20, color="#FFE14DFF", depth=5)]}),
        inactive({"name": "FreePurchase", "children": [
            sprite("Coin", "icon_coin", (-70, 12), (24, 24), sliced=False, depth=5),
            label("Value", "", pos=(10, 12), size=(200, 36), font_size=26, depth=5),
            label("Time", "", pos=(0, -20), size=(200, 26), font_size=20, color="#FFE14DFF", depth=5)]}),
        inactive({"name": "Sticker", "pos": [w // 2 - 14, h // 2 - 4, 0], "children": [
            sprite("Background", "white", (0, 0), (30, 30), color="#DF3C00FF", depth=7),
            inactive(sprite("Event", "icon_star", (0, 0), (20, 20), sliced=False, depth=8)),
            inactive(sprite("Gift", "icon_gift", (0, 0), (20, 20), sliced=False, depth=8)),
            inactive(sprite("Clock", "icon_clock", (0, 0), (20, 20), sliced=False, depth=8))]})]
    return node


CHARACTER_SELECT_BUTTON = "Prefabs/UI/CharacterSelectButton"


def character_select_button():
    """The character screen's action button, made from this template by the screen at set-up."""
    node = character_action_button("CharacterSelectButton", (0, 0), standalone=True)
    node["layer"] = "UI"
    return node


def character_screen():
    """The character list: a clipped strip that scrolls sideways with one card per character (the
    centred one is shown), the 2D bubbles over the cards, the outfit row, the details of the shown
    character (name, limited or outfit line, abilities, ribbon, discount group, countdown) and the
    wardrobe action button with its price, currency, token progress and sticker.

    The list is drawn in list units: the screen scales its frame so that 320 units (384 on a tablet) span
    the screen's width, the measure in which the list reads taps; its visible region is 288 units wide."""
    cell = 56
    # Below the list the shown character stands large in the middle, its name, outfits and team-up
    # ability in the left column, the action button, its progress and the character's own ability in the
    # right one.
    left, right = -390, 390
    # The action button is made at set-up from its template, under this anchor at (62, -24).
    offset = (62, -24)
    select_anchor = {"name": "SelectButtonAnchor",
                     "pos": [right - offset[0], -205 - offset[1], 0]}
    # One placeholder per item: the card the grid lays out and the list centres; the character's model
    # stands in it, drawn by the screen's model stage.
    card = inactive(sprite("DummyObject", "panel_bg", (0, 0), (48, 64), color="#2C3E66FF", depth=3,
                           extra=[]))
    grid = {"name": "CharacterGrid", "components": [
        {"type": "UIGrid", "fields": {"arrangement": "Horizontal", "sorting": "Alphabetic", "cellWidth": cell,
                                      "cellHeight": 70, "hideInactive": True}},
        {"type": "CenterOnChild"}]}
    scroll = {"name": "ScrollPanel", "components": [
        {"type": "UIPanel", "fields": {"depth": 3, "clipping": "SoftClip", "clipRegion": [0, 0, 288, 72]}},
        {"type": "UIScrollView", "fields": {"movement": "Horizontal", "dragEffect": "Momentum",
                                            "restrictWithinPanel": False}}], "children": [grid]}
    catcher = widget("ClickCatcher", (288, 72), depth=2, extra=[
        {"type": "UIDragScrollView", "fields": {"scrollView": {"ref": "List/ScrollPanel#UIScrollView"}}},
        {"type": "UIEventListener"}])
    catcher["components"][0]["fields"]["collider"] = True
    # The bubbles over one card; the screen adds the overlay helper to each copy.
    bubble = lambda n, colour, pos, icon="white", size=8: inactive(
        sprite(n, icon, pos, (size, size), color=colour, depth=8, sliced=False))

    def with_icon(node, icon):
        """A bubble with its picture on top (the helper tints the two)."""
        node["children"] = [sprite("Icon", icon, (0, 0), (6, 6), depth=9, sliced=False)]
        return node
    overlay = inactive({"name": "Char2dElements", "children": [
        with_icon(bubble("Event", "#FF9800FF", (-16, 26)), "icon_star"),
        with_icon(bubble("Gift", "#E53935FF", (16, 26)), "icon_gift"),
        with_icon(bubble("New", "#2486BBFF", (16, 26)), "icon_new"),
        with_icon(bubble("Limited", "#8E24AAFF", (-16, 26)), "icon_clock"),
        bubble("LimitedDis", "#6A1B9AFF", (-16, 26)), bubble("Owned", "#43A047FF", (0, -30)),
        # the worn character's tick, clear of its model's head
        bubble("Selected", "#FFD600FF", (16, 26), "checkmark", 10),
        # The character's name across the foot of its card, under its model.
        label("Name", "", pos=(0, -26), size=(46, 8), font_size=5, depth=8)]})
    # "Overlayparent": its panel is what a dialog over the screen switches off with the 3D cameras.
    overlays = {"name": "Overlayparent", "components": [{"type": "UIPanel", "fields": {"depth": 5}}],
                "children": [overlay]}
    models = {"name": "CharacterScrollAnchor", "layer": "UI"}
    lst = {"name": "List", "pos": [0, 110, 0], "children": [
        sprite("Strip", "panel_bg", (0, 0), (296, 76), color="#24406EFF", depth=1), catcher, scroll, models,
        overlays, card]}

    def theme_button(name, x, active=True):
        node = sprite(name, "outfit_tile", (x, 0), (56, 56), color="#3689BEFF", depth=12, extra=[
            {"type": "UIButton"},
            {"type": "CharacterThemeButton", "fields": {
                "_background": {"ref": "ThemeShifter/%s#UISprite" % name},
                "_icon": {"ref": "ThemeShifter/%s/Icon#UISprite" % name},
                "giftBuble": {"ref": "ThemeShifter/%s/Gift" % name},
                "newBuble": {"ref": "ThemeShifter/%s/New" % name},
                "_lockIcon": {"ref": "ThemeShifter/%s/Lock" % name}}}])
        node["components"][0]["fields"]["collider"] = True
        node["children"] = [
            sprite("Icon", "outfit_shirt", (0, 0), (40, 40), color="#0E3650FF", depth=13, sliced=False),
            inactive(sprite("Gift", "badge_dot", (22, 22), (16, 16), color="#E53935FF", depth=14, sliced=False)),
            inactive(sprite("New", "badge_dot", (22, 22), (16, 16), color="#2486BBFF", depth=14, sliced=False,
                            extra=[]) | {"children": [sprite("Sprite", "icon_new", (0, 0), (6, 14),
                                                               sliced=False, depth=15)]}),
            inactive(sprite("Lock", "icon_lock", (0, -20), (18, 18), depth=14, sliced=False))]
        if not active:
            node["active"] = False
        return node

    shifter = {"name": "ThemeShifter", "pos": [left + 70, -225, 0], "components": [
        {"type": "UICharacterThemeShifter", "fields": {
            "_defaultCharacterThemeButton": {"ref": "ThemeShifter/DefaultThemeBtn"},
            "_customCharacterThemeButton": {"ref": "ThemeShifter/1CharThemeBtn"},
            "_selectedMarker": {"ref": "ThemeShifter/Marker"}}}],
        "children": [sprite("Marker", "outfit_marker", (-105, 0), (68, 68), color="#FFD600FF", depth=11),
                     theme_button("DefaultThemeBtn", -105), theme_button("1CharThemeBtn", -35)]}
    details = [
        label("Name", "", pos=(left, -125), size=(400, 44), font_size=32, depth=3),
        label("ThemeLimited", "", pos=(left, -165), size=(420, 28), font_size=20, color="#DDE7EEFF", depth=3),
        widget("LargeModelGuide", (160, 300), pos=(0, -190)),
        inactive({"name": "CombineAbility", "pos": [left, -300, 0], "children": [
         label("Ability1", "", pos=(0, 12), size=(300, 26), font_size=18, depth=3),
         label("Ability2", "", pos=(0, -12), size=(300, 26), font_size=18, depth=3)]}),
        inactive({"name": "PersonalAbility", "pos": [right, -320, 0], "children": [
         label("Ability1", "", pos=(0, 12), size=(300, 26), font_size=18, depth=3),
         label("Ability2", "", pos=(0, -12), size=(300, 26), font_size=18, depth=3)]}),
        inactive(sprite("EventRibbon", "panel_bg", (-520, -40), (240, 110), color="#C62828FF", depth=6) |
                 {"children": [label("Line0", "", pos=(0, 30), size=(220, 30), font_size=22, depth=7),
                               label("Line1", "", pos=(0, 0), size=(220, 26), font_size=18, depth=7),
                               label("Line2", "", pos=(0, -30), size=(220, 26), font_size=18, depth=7)]}),
        inactive({"name": "DayEvent", "pos": [480, -40, 0], "children": [
         sprite("Back", "panel_bg", (0, 0), (240, 80), color="#00897BFF", depth=6),
         label("Desc", "", pos=(0, 16), size=(220, 26), font_size=18, depth=7),
         label("Timer", "", pos=(0, -14), size=(220, 30), font_size=22, depth=7)]}),
        inactive(sprite("Discount", "white", (right + 150, -170), (60, 30), color="#DF3C00FF", depth=6)),
        inactive({"name": "DayParticles"}),
        # The countdown's parent and template: the screen makes the countdown from it at set-up.
        {"name": "CenterAnchor_0", "pos": [right, -125, 0], "children": [inactive(clocked({"name": "Countdown", "components": [
         {"type": "TimerHelper", "fields": {"_background": {"ref": "CenterAnchor_0/Countdown/Back#UISprite"},
                                            "_timerTime": {"ref": "CenterAnchor_0/Countdown/Time#UILabel"}}}],
         "children": [sprite("Back", "panel_bg", (0, 0), (200, 40), color="#DF3C00FF", depth=8),
                      label("Time", "", pos=(0, 0), size=(190, 34), font_size=22, depth=9)]}))]},
    ]
    root = screen_root("CharacterScreen", [
        sprite("Background", "white", size=(4000, 4000), color="#3A5A8CFF", depth=0),
        anchored("Top", "Top", (0, -96), [label("TitleLabel", "角色", size=(900, 64), font_size=44, depth=3)]),
        anchored("TopLeft", "TopLeft", (130, -96), [
            button("BackButton", "返回", (0, 0), ("PushScreen", "FrontUI"), size=(200, 64))]),
        lst,
        game_button("PreviousButton", "<", (-612, 110), "CharacterScreen", "OnPreviousClick", size=(40, 80)),
        game_button("NextButton", ">", (612, 110), "CharacterScreen", "OnNextClick", size=(40, 80)),
        shifter] + details + [select_anchor,
        # The models' picture: above the cards' panel, under the bubbles' (its own panel between them).
        {"name": "ModelLayer", "components": [{"type": "UIPanel", "fields": {"depth": 4}}],
         "children": [texture("ModelView", "", size=(1280, 720), depth=0)]},
        model_stage()], panel_depth=2)
    root["components"][0] = {"type": "CharacterScreen", "fields": {
        "characterScrollAnchor": {"ref": "List/CharacterScrollAnchor"},
        "characterGrid": {"ref": "List/ScrollPanel/CharacterGrid#UIGrid"},
        "overlayParent": {"ref": "List/Overlayparent"},
        "scrollPanel": {"ref": "List/ScrollPanel#UIPanel"},
        "char2dElements": {"ref": "List/Overlayparent/Char2dElements"},
        "dummyObject": {"ref": "List/DummyObject"},
        "clickCatcher": {"ref": "List/ClickCatcher#UIEventListener"},
        "_characterThemeShifter": {"ref": "ThemeShifter#UICharacterThemeShifter"},
        "selectSound": "Sounds/UI/ScoreTick",
        "_characterSelectButtonPrefab": CHARACTER_SELECT_BUTTON, "SelectButtonAnchor": {"ref": "SelectButtonAnchor"},
        "nameLabel": {"ref": "Name#UILabel"}, "themeLimitedLabel": {"ref": "ThemeLimited#UILabel"},
        "CombineAbility": {"ref": "CombineAbility"}, "abilityLabel1": {"ref": "CombineAbility/Ability1#UILabel"},
        "abilityLabel2": {"ref": "CombineAbility/Ability2#UILabel"},
        "personalAbility": {"ref": "PersonalAbility"},
        "personalAbilityLabel1": {"ref": "PersonalAbility/Ability1#UILabel"},
        "personalAbilityLabel2": {"ref": "PersonalAbility/Ability2#UILabel"},
        "eventRibbon": {"ref": "EventRibbon"}, "ribbonLabel0": {"ref": "EventRibbon/Line0#UILabel"},
        "ribbonLabel1": {"ref": "EventRibbon/Line1#UILabel"}, "ribbonLabel2": {"ref": "EventRibbon/Line2#UILabel"},
        "characterDayEventElements": {"ref": "DayEvent"},
        "characterDayEventTimer": {"ref": "DayEvent/Timer#UILabel"},
        "characterDayEventTimeDesc": {"ref": "DayEvent/Desc#UILabel"},
        "discountObj": {"ref": "Discount"}, "_characterDayParticleSystem": {"ref": "DayParticles"},
        "timerObjPrefab": {"ref": "CenterAnchor_0/Countdown"}, "CenterAnchor_0": {"ref": "CenterAnchor_0"},
        "modelStage": {"ref": "#UIModelStage"}, "stageModelScale": 0.85,
        "largeModelGuide": {"ref": "LargeModelGuide#UIWidget"}, "largeModelScale": 14.5}}
    root["components"].append(model_stage_component((0, -600000, 0)))
    root["components"][-1]["fields"]["modelView"] = {"ref": "ModelLayer/ModelView#UITexture"}
    return root


HAND_MADE_SCREENS["CharacterScreen"] = character_screen
