"""The limited offers' popups, for tools/gen_screen_layouts.py (register(g) with g the generator module):
the returning-character offer "EventsPopup2" (a newer and an older layout in one popup), the board offer
"EventsPopupAd" (classic and new layouts), the package centre "PackageCenterPopup" (tab row and its three
views), the two tabs of the limited character-and-board offer ("MoneyGiftSingapore_Board",
"MoneyGiftSingapore_Character"), the teleport-board advert "TeleboardAdPopup" and the LDTV tip
"LDTVPopup". The models stand on a model stage of each popup's own, over the guides named in the code."""

import functools

STAGES = {"EventsPopup2": -1500000, "EventsPopupAd": -1510000, "PackageCenterPopup": -1520000,
          "MoneyGiftSingapore_Board": -1530000, "MoneyGiftSingapore_Character": -1540000}


# The package centre's embedded views: the popup each copies, where the centre puts it under its content
# (local position), the copy's scale, and its own model stage's spot. The copy's content is moved so that
# it stands centred in the centre's body, 40 below its content anchor, whatever place the code gives.
CENTRE_VIEW_DIR = "Prefabs/DynamicLoad/PackageCenter/"
CENTRE_BODY = (0, -40)
CENTRE_VIEWS = {"firstPay": ("FirstPayPopup", (0, -329), 0.6, -1522000),
                "tryHoverboard": ("TryRovuriredizPopup", (0, -341), 0.6, -1523000),
                "customizeGift": ("CustomizeGiftNewPopup", (140, -720), 0.5, -1524000)}


def prefixed(value, prefix):
    """The same layout data with every in-template path (references and delegate targets) under prefix;
    paths to the root's own components ("#Type", "" or ".") stay."""
    if isinstance(value, list):
        return [prefixed(v, prefix) for v in value]
    if not isinstance(value, dict):
        return value
    out = {}
    for key, v in value.items():
        if key in ("ref", "target") and isinstance(v, str) and v not in ("", ".") and not v.startswith("#"):
            out[key] = prefix + v
        else:
            out[key] = prefixed(v, prefix)
    return out


def centre_view(g, popup, place, scale, stage_y):
    """A popup's layout as a view of the package centre: without its dim, scaled, its children under
    "View" (moved to stand centred in the centre's body), its own stage at a spot of its own."""
    root = g.HAND_MADE_POPUPS[popup]()
    children = [c for c in root["children"] if c.get("name") != "Dim"]
    move = [(CENTRE_BODY[i] - place[i]) / scale for i in range(2)]
    view = {"name": "View", "pos": [round(move[0], 3), round(move[1], 3), 0], "children": prefixed(children, "View/")}
    root["children"] = [view]
    root["scale"] = [scale, scale, 1]
    root["components"] = prefixed(root["components"], "View/")
    for c in root["components"]:
        if c["type"] == "UIModelStage":
            c["fields"]["stagePosition"] = [0, stage_y, 0]
        if c["type"] == "UIPanel":
            c["fields"]["depth"] = 42
    return root


def register(g):
    label, sprite, screen_root = g.label, g.sprite, g.screen_root

    hidden = g.inactive

    own_button = functools.partial(g.own_button, size=(220, 60), inset=(12, 8))

    def close(name, pos, target, side=40, depth=48):
        # The close sprites are plain button shapes: the tint and the cross say what the button does.
        node = sprite(name, "button_close_big", pos, (side, side), color="#C0392BFF", sliced=False, depth=depth,
                      extra=[{"type": "UIButton", "fields": {"onClick": [{"target": target, "method": "ClickClose"}]}}])
        node["components"][0]["fields"]["collider"] = True
        node["children"] = [label("Cross", "X", size=(side - 4, side - 4), font_size=side * 2 // 3, depth=depth + 1)]
        return node

    def with_stage(root, name):
        root["children"] += [g.texture("ModelView", "", size=(1280, 720), depth=45), g.model_stage()]
        root["components"].append(g.model_stage_component((0, STAGES[name], 0)))
        return root

    def dim():
        return sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0)

    # ---- the returning-character offer --------------------------------------------------------------

    def characters_ad_popup():
        own = "#CharactersAdPopup"
        new = {"name": "NewPrefab", "pos": [0, 0, 0], "children": [
            sprite("Frame", "panel_bg", (0, 0), (760, 500), color="#3B1F6BFF", depth=41),
            sprite("Container5Bg", "panel_bg", (-180, 10), (300, 340), color="#6A3FB5FF", depth=42),
            label("NameTitle", "", pos=(160, 170), size=(380, 50), font_size=38, color="#FFE14DFF", depth=47),
            label("Number", "", pos=(160, 118), size=(380, 30), font_size=22, color="#CFE8FFFF", depth=47),
            label("Desc", "", pos=(160, 30), size=(380, 120), font_size=22, depth=47, overflow="ShrinkContent"),
            label("Tip", "", pos=(160, -70), size=(380, 60), font_size=20, color="#FFE9A8FF", depth=47,
                  overflow="ShrinkContent"),
            label("TimeLeft", "", pos=(160, -116), size=(380, 24), font_size=18, color="#FFE14DFF", depth=47),
            own_button("BuyButton", "", (160, -170), own, "GoToEventItem", size=(260, 66)),
            close("CloseButton", (355, 225), own)]}
        # The title's text hangs from the top of its box and a long one shrinks and rises (the code fits
        # it): the line sits low enough that the risen text stays clear of the hours line above.
        title = {"name": "TitleLine", "pos": [120, 36, 0], "children": [
            label("TitleLabel", "", pos=(-120, 41), size=(250, 64), font_size=64, depth=47, overflow="ClampContent")]}
        two = {"name": "TwoLinesDescription", "pos": [0, 0, 0], "children": [
            label("MessageTitle", "", pos=(0, -36), size=(250, 24), font_size=17, depth=47),
            label("MessageSecondTitle", "", pos=(0, -60), size=(250, 22), font_size=14, color="#CFE8FFFF",
                  depth=47)]}
        buy = own_button("GoToItemButton", "", (0, -124), own, "GoToEventItem", size=(150, 36), depth=46, font=18)
        buy["children"] += [
            {"name": "Triangle", "pos": [62, 22, 0], "children": [
                sprite("Back", "panel_bg", (0, 0), (96, 34), color="#E53935FF", depth=48),
                label("Triangle0", "", pos=(0, 7), size=(92, 16), font_size=11, depth=49),
                label("Triangle1", "", pos=(0, -8), size=(92, 16), font_size=12, color="#FFE14DFF", depth=49)]},
            hidden({"name": "CoinsToBuy", "pos": [0, 0, 0], "children": [
                sprite("Coin", "icon_coin", (-50, 0), (20, 20), sliced=False, depth=48)]})]
        old = hidden({"name": "OldPrefab", "pos": [0, 0, 0], "scale": [1.7, 1.7, 1], "children": [
            sprite("Outline", "panel_bg", (0, 0), (290, 315), color="#0B2A55FF", depth=41),
            sprite("Fill", "panel_bg", (0, 0), (279, 303), color="#17488CFF", depth=42),
            {"name": "Stripes", "pos": [0, 0, 0], "children": [
                sprite("Stripe%d" % i, "white", (0, 120 - 34 * i), (279, 4), color="#00A6FF48", depth=42)
                for i in range(8)]},
            sprite("Glow", "white", (0, 42), (200, 80), color="#8CDCFF55", depth=43),
            sprite("TopSplat", "panel_bg", (0, 42), (150, 64), color="#FFE24DFF", depth=43),
            label("HoursLabel", "", pos=(0, 142), size=(250, 24), font_size=17, color="#FFE14DFF", depth=47),
            title,
            label("ClockLabel", "", pos=(0, -92), size=(200, 20), font_size=14, depth=47),
            label("TitleLine3", "", pos=(0, -8), size=(250, 18), font_size=13, color="#FFE9A8FF", depth=47),
            sprite("DescriptionBox", "panel_bg", (0, -48), (260, 64), color="#0E3C78FF", depth=43),
            two, buy,
            # One decoration per event type, named after it; the offer's own shows.
            {"name": "States", "pos": [0, 0, 0], "children": [
                hidden({"name": "ExpiredLimitedCharacter", "pos": [0, 0, 0], "children": [
                    sprite("Ribbon", "panel_bg", (-66, 68), (36, 14), color="#E53935FF", depth=44)]})]},
            close("CloseButton2", (130, 142), own, side=30)]})
        root = screen_root("EventsPopup2", [dim(), new, old], popup=True, panel_depth=40)
        o = lambda path: {"ref": "OldPrefab/" + path}
        n = lambda path: {"ref": "NewPrefab/" + path}
        root["components"][0] = {"type": "CharactersAdPopup", "fields": {
            "newPrefab": {"ref": "NewPrefab"}, "oldPrefab": {"ref": "OldPrefab"},
            "_newNameTitle": n("NameTitle#UILabel"), "_newDescLabel": n("Desc#UILabel"),
            "_newNumberLabel": n("Number#UILabel"), "_newBuyLabel": n("BuyButton/Label#UILabel"),
            "_tipContent": n("Tip#UILabel"), "_newCloseButton": n("CloseButton#UISprite"),
            "container5Bg": n("Container5Bg#UISprite"),
            "_hoursLabel": o("HoursLabel#UILabel"), "_titleLabel": o("TitleLine/TitleLabel#UILabel"),
            "_clockLabel": o("ClockLabel#UILabel"),
            "_messageTitleLabel": o("TwoLinesDescription/MessageTitle#UILabel"),
            "_messageSecondTitleLabel": o("TwoLinesDescription/MessageSecondTitle#UILabel"),
            "_checkItOutLabel": o("GoToItemButton/Label#UILabel"), "labelTitleLine3": o("TitleLine3#UILabel"),
            "labelTriangle0": o("GoToItemButton/Triangle/Triangle0#UILabel"),
            "labelTriangle1": o("GoToItemButton/Triangle/Triangle1#UILabel"),
            "_twoLinesDescription": o("TwoLinesDescription"), "_goToItemButton": o("GoToItemButton"),
            "Triangle": o("GoToItemButton/Triangle"), "CoinsToBuy": o("GoToItemButton/CoinsToBuy"),
            "_bgFill": o("Fill#UISprite"), "_bgOutline": o("Outline#UISprite"), "_topSplatSprite": o("TopSplat#UISprite"),
            "_bottomDescriptionBoxSprite": o("DescriptionBox#UISprite"), "_glowEffectSprite": o("Glow#UISprite"),
            "_listBgStripes": o("Stripes"), "_states": o("States"),
            "_closeButton2": o("CloseButton2#UISprite"), "modelStage": {"ref": "#UIModelStage"}}}
        # The offer's time left, kept up to date by its own label component.
        for child in new["children"]:
            if child["name"] == "TimeLeft":
                child["components"].append({"type": "TGEventsLabelTimer2", "fields": {"_timespanToRefreshTimeLabel": 1}})
        return with_stage(root, "EventsPopup2")

    # ---- the board offer ----------------------------------------------------------------------------

    def board_ad_popup():
        own = "#TGEventsPopupAd"
        buy = own_button("BuyButton", "", (170, -170), own, "OnClickBuyButton", size=(260, 66))
        buy["children"] += [
            label("Price", "", pos=(10, 0), size=(120, 40), font_size=26, depth=47, align="Left"),
            sprite("GoldIcon", "icon_coin", (-40, 0), (34, 34), sliced=False, depth=47)]
        old = {"name": "OldPrefab", "pos": [0, 0, 0], "children": [
            sprite("Frame", "panel_bg", (0, 0), (760, 500), color="#0B2A55FF", depth=41),
            label("MTitle", "", pos=(-170, 205), size=(340, 40), font_size=30, color="#FFE14DFF", depth=47),
            label("MType", "", pos=(170, 205), size=(300, 34), font_size=24, color="#CFE8FFFF", depth=47),
            sprite("TopSplat", "panel_bg", (-170, 20), (300, 260), color="#FFE24DFF", depth=42),
            label("Name", "", pos=(170, 130), size=(360, 44), font_size=34, depth=47),
            label("Tips", "", pos=(170, 40), size=(360, 110), font_size=22, depth=47, overflow="ShrinkContent"),
            label("TitleLine3", "", pos=(170, -40), size=(360, 30), font_size=20, color="#FFE9A8FF", depth=47),
            {"name": "Triangle", "pos": [250, -110, 0], "children": [
                sprite("Back", "panel_bg", (0, 0), (150, 50), color="#E53935FF", depth=46),
                label("Triangle0", "", pos=(0, 10), size=(144, 20), font_size=16, depth=47),
                label("Triangle1", "", pos=(0, -12), size=(144, 22), font_size=18, color="#FFE14DFF", depth=47)]},
            buy,
            # The coin buy of the offer board, for a player who holds its coin price.
            own_button("ActivePurchaseButton", "金币购买", (-170, -170), own,
                       "activePurchase", size=(220, 50), font=20),
            close("CloseIcon", (355, 225), own)]}
        new = hidden({"name": "NewPrefab", "pos": [0, 0, 0], "children": [
            sprite("Frame", "panel_bg", (0, 0), (760, 500), color="#103E2EFF", depth=41),
            sprite("Container5Bg", "panel_bg", (-180, 10), (300, 340), color="#2E8B57FF", depth=42),
            label("NameTitle", "", pos=(160, 170), size=(380, 50), font_size=38, color="#FFE14DFF", depth=47),
            label("Number", "", pos=(160, 118), size=(380, 30), font_size=22, color="#CFE8FFFF", depth=47),
            label("Desc", "", pos=(160, 30), size=(380, 120), font_size=22, depth=47, overflow="ShrinkContent"),
            label("Tip", "", pos=(160, -70), size=(380, 60), font_size=20, color="#FFE9A8FF", depth=47,
                  overflow="ShrinkContent"),
            own_button("BuyButton", "", (160, -170), own, "OnClickBuyButton", size=(260, 66)),
            close("CloseButton", (355, 225), own)]})
        root = screen_root("EventsPopupAd", [dim(), old, new], popup=True, panel_depth=40)
        o = lambda path: {"ref": "OldPrefab/" + path}
        n = lambda path: {"ref": "NewPrefab/" + path}
        root["components"][0] = {"type": "TGEventsPopupAd", "fields": {
            "oldPrefab": {"ref": "OldPrefab"}, "newPrefab": {"ref": "NewPrefab"}, "triangle": o("Triangle"),
            "mTitle": o("MTitle#UILabel"), "mType": o("MType#UILabel"), "mHoverboardName": o("Name#UILabel"),
            "mHoverboardTips": o("Tips#UILabel"), "mButtonLabel": o("BuyButton/Label#UILabel"),
            "mPriceLabel": o("BuyButton/Price#UILabel"), "labelTitleLine3": o("TitleLine3#UILabel"),
            "labelTriangle0": o("Triangle/Triangle0#UILabel"), "labelTriangle1": o("Triangle/Triangle1#UILabel"),
            "_topSplatSprite": o("TopSplat#UISprite"), "mGoldIcon": o("BuyButton/GoldIcon#UISprite"),
            "closeIcon": o("CloseIcon#UISprite"),
            "container5Bg": n("Container5Bg#UISprite"), "_newCloseButton": n("CloseButton#UISprite"),
            "_newNameTitle": n("NameTitle#UILabel"), "_newDescLabel": n("Desc#UILabel"),
            "_newNumberLabel": n("Number#UILabel"), "_newBuyLabel": n("BuyButton/Label#UILabel"),
            "_tipContent": n("Tip#UILabel"), "modelStage": {"ref": "#UIModelStage"}}}
        return with_stage(root, "EventsPopupAd")

    # ---- the package centre -------------------------------------------------------------------------

    def package_centre_popup():
        own = "#PackageCenterPopup"
        tab = hidden({"name": "TagTemplate", "pos": [0, 0, 0], "components": [
            {"type": "UIWidget", "fields": {"width": 140, "height": 70, "depth": 44, "collider": True}},
            {"type": "UIButton", "fields": {"onClick": [{"target": "TagTemplate#PackageCenterTagHelper", "method": "OnClickTag"}]}},
            # A drag across a tab moves the row (the popup points it at the row's scroll view).
            {"type": "UIDragScrollView"},
            {"type": "PackageCenterTagHelper", "fields": {
                "tagTitle": {"ref": "TagTemplate/Title#UILabel"}, "icon": {"ref": "TagTemplate/IconSpot/Icon#UISprite"},
                "Active": {"ref": "TagTemplate/Active"}, "Inactive": {"ref": "TagTemplate/Inactive"}}}], "children": [
            hidden(sprite("Active", "panel_bg", (0, 0), (140, 70), color="#FFB300FF", depth=44)),
            sprite("Inactive", "panel_bg", (0, 0), (140, 70), color="#4E92CEFF", depth=44),
            # The icon's place beside the title: the code sets the icon's own position within it.
            {"name": "IconSpot", "pos": [-42, 0, 0], "children": [
                sprite("Icon", "icon_pack5", (0, 0), (44, 44), sliced=False, depth=46)]},
            label("Title", "", pos=(18, 0), size=(90, 60), font_size=16, depth=47, overflow="ShrinkContent")]})

        # The embedded sale views are loaded under "Content" when first needed.
        body = {"name": "Content", "pos": [0, 0, 0], "children": []}
        root = screen_root("PackageCenterPopup", [
            dim(), sprite("Frame", "panel_bg", (0, 0), (860, 600), color="#2C3E66FF", depth=41),
            label("Title", "礼包中心", pos=(0, 262), size=(400, 44), font_size=34, color="#FFE14DFF", depth=47),
            label("SubTitle", "", pos=(0, 222), size=(700, 30), font_size=22, color="#4E92CEFF", depth=47),
            # The row shows four tabs; a longer one scrolls behind its clip.
            {"name": "TabScroll", "pos": [-186, 160, 0], "components": [{"type": "UIPanel", "fields": {
                "depth": 41, "clipping": "SoftClip", "clipRegion": [225, 0, 596, 80], "clipSoftness": [8, 0]}},
                {"type": "UIScrollView", "fields": {"movement": "Horizontal", "dragEffect": "MomentumAndSpring"}}],
             "children": [{"name": "TabGrid", "pos": [0, 0, 0]}]},
            tab,
            own_button("Left", "<", (-400, 160), own, "OnClickLeft", size=(40, 60), colour="button_blue"),
            own_button("Right", ">", (400, 160), own, "OnClickRight", size=(40, 60), colour="button_blue"),
            body, close("CloseButton", (410, 280), own)], popup=True, panel_depth=40)
        root["components"][0] = {"type": "PackageCenterPopup", "fields": {
            "tagsObj": {"ref": "TagTemplate"}, "TabScroll": {"ref": "TabScroll"}, "TabGridTrans": {"ref": "TabScroll/TabGrid"},
            "contentAnchor": {"ref": "Content"},
            "leftArrow": {"ref": "Left"}, "rightArrow": {"ref": "Right"},
            "m_subTitle": {"ref": "SubTitle#UILabel"}, "modelStage": {"ref": "#UIModelStage"}}}
        return with_stage(root, "PackageCenterPopup")

    # ---- the limited character-and-board tabs -------------------------------------------------------

    def outfit_button(name, x):
        """One button of the character tab's outfit row."""
        return g.outfit_button(name, x, 60, 62)

    def money_gift_tab(name, kind, board):
        own = "#" + kind
        strip = {"name": "Tag", "pos": [0, 250, 0], "children": [
            own_button("BoardTab", "限时滑板和技能", (-120, 0), own, "OnTabClick", size=(220, 50),
                       colour="button_green" if board else "button_blue", font=20),
            own_button("CharacterTab", "限时角色和装扮", (120, 0), own, "OnTabClick", size=(220, 50),
                       colour="button_blue" if board else "button_green", font=20)]}
        children = [
            dim(), sprite("Frame", "panel_bg", (0, 0), (800, 480), color="#5A1E1EFF" if board else "#3B1F6BFF",
                          depth=41),
            strip,
            sprite("ModelBack", "panel_bg", (-190, 0), (320, 340), color="#00000055", depth=42),
            g.widget("ModelAnchor", (20, 20), pos=(-190, -40), depth=43),
            label("Name", "", pos=(170, 170), size=(380, 50), font_size=36, color="#FFE14DFF", depth=47),
            label("ThemeLimited", "", pos=(170, 120), size=(380, 30), font_size=22, depth=47),
            label("TagLabel", "", pos=(300, -60), size=(160, 60), font_size=20, color="#FFE9A8FF", depth=47),
            own_button("BuyButton", "", (170, -170), own, "OnBuyClick", size=(260, 66)),
            close("CloseButton", (375, 215), own)]
        if board:
            children += [label("Description", "", pos=(170, 50), size=(380, 80), font_size=20, depth=47,
                               overflow="ShrinkContent"),
                         sprite("PowerIcon", "icon_hoverboard", (20, -20), (34, 34), sliced=False, depth=47),
                         label("StaticPowerup", "", pos=(160, -20), size=(240, 30), font_size=20, depth=47),
                         # The shown theme's title takes the name's place.
                         hidden({"name": "ThemePower", "pos": [170, 170, 0], "children": [
                             label("Title", "", size=(380, 50), font_size=34, color="#FFE14DFF", depth=47)]}),
                         # The theme row under the board: the plain board and its custom themes.
                         {"name": "ThemeRow", "pos": [-257, -135, 0], "scale": [0.7, 0.7, 1], "children": [
                             g.in_row(g.hoverboard_theme_button("ThemeDefault", (0, 0), True), "ThemeRow/"),
                             g.in_row(g.hoverboard_theme_button("ThemeCustom", (96, 0), True), "ThemeRow/"),
                             sprite("Marker", "white", (0, -50), (70, 6), color="#0E3650FF", depth=67)],
                          "components": [{"type": "UIHoverboardThemeShifter", "fields": {
                              "_defaultHoverboardThemeButton": {"ref": "ThemeRow/ThemeDefault#HoverboardThemeButton"},
                              "_customHoverboardThemeButton": {"ref": "ThemeRow/ThemeCustom#HoverboardThemeButton"},
                              "_selectedMarker": {"ref": "ThemeRow/Marker"}}}]}]
        else:
            children.append(hidden({"name": "ThemeShifter", "pos": [-250, -130, 0], "components": [
                {"type": "UICharacterThemeShifter", "fields": {
                    "_defaultCharacterThemeButton": {"ref": "ThemeShifter/DefaultThemeBtn"},
                    "_customCharacterThemeButton": {"ref": "ThemeShifter/1CharThemeBtn"},
                    "_selectedMarker": {"ref": "ThemeShifter/Marker"}}}],
                "children": [sprite("Marker", "outfit_marker", (0, 0), (70, 70), color="#FFD600FF", depth=61),
                             outfit_button("DefaultThemeBtn", 0), outfit_button("1CharThemeBtn", 76)]}))
        root = screen_root(name, children, panel_depth=40)
        fields = {"tag": {"ref": "Tag"}, "BtnLabel": {"ref": "BuyButton/Label#UILabel"},
                  "TagLabel": {"ref": "TagLabel#UILabel"}, "_nameLabel": {"ref": "Name#UILabel"},
                  "_themeLimitedLabel": {"ref": "ThemeLimited#UILabel"},
                  "_modelAnchor": {"ref": "ModelAnchor#UIWidget"}, "modelStage": {"ref": "#UIModelStage"}}
        if board:
            fields.update({"_descriptionLabel": {"ref": "Description#UILabel"},
                           "_staticPowerupLabel": {"ref": "StaticPowerup#UILabel"},
                           "_powerIcon": {"ref": "PowerIcon#UISprite"},
                           "_hoverboardThemeShifter": {"ref": "ThemeRow#UIHoverboardThemeShifter"},
                           "_themePower": {"ref": "ThemePower"}, "_themePowerLabel": {"ref": "ThemePower/Title#UILabel"}})
        else:
            fields["_characterThemeShifter"] = {"ref": "ThemeShifter#UICharacterThemeShifter"}
        root["components"][0] = {"type": kind, "fields": fields}
        return with_stage(root, name)

    # ---- the two small popups -----------------------------------------------------------------------

    def teleboard_ad_popup():
        own = "#TeleboardAdPopup"
        root = screen_root("TeleboardAdPopup", [
            dim(), sprite("Frame", "panel_bg", (0, 0), (620, 400), color="#0B2A55FF", depth=41),
            label("Title", "瞬移滑板", pos=(0, 150), size=(500, 46), font_size=36, color="#FFE14DFF", depth=47),
            sprite("Board", "icon_hoverboard", (0, 40), (200, 130), sliced=False, depth=46),
            label("Line", "滑板能力：瞬移", pos=(0, -60), size=(520, 34), font_size=24, depth=47),
            own_button("GoButton", "去看看", (0, -140), own, "OnClick", size=(220, 60)),
            close("CloseButton", (285, 175), own)], popup=True, panel_depth=40)
        root["components"][0] = {"type": "TeleboardAdPopup", "fields": {}}
        return root

    def ldtv_popup():
        own = "#LDTVPopup"
        root = screen_root("LDTVPopup", [
            dim(), sprite("Frame", "panel_bg", size=(680, 440), color="#2C3E66FF", depth=1),
            g.texture("CharacterView", "", pos=(-200, -10), size=(320, 400), depth=2),
            label("Title", "乐动TV", pos=(110, 150), size=(420, 40), font_size=30, color="#FFE14DFF", depth=3),
            label("Line", "和露西一起看视频", pos=(110, 90), size=(420, 34), font_size=22, depth=3),
            own_button("WatchButton", "观看", (110, -170), own, "OnWatchClick", size=(220, 60), depth=3),
            close("CloseButton", (300, 190), own, depth=4)], popup=True, panel_depth=42)
        root["components"][0] = {"type": "LDTVPopup", "fields": {"characterView": {"ref": "CharacterView#UITexture"}}}
        return root

    # ---- the badges, the centre button and the shared pack slot on the screens that lead on --------------

    def find(root, path):
        node = root
        for part in path.split("/"):
            node = next(c for c in node.get("children", []) if c["name"] == part)
        return node

    def gift_badge(button, path, kind, front):
        """The gift or event badge of a button that leads to the character or board screen: a sticker with
        the gift icon, or the event icon while its kind's event runs (the badge's class shows one)."""
        badge = {"name": "GiftBadge", "pos": [96, -22, 0], "children": [
            hidden(sprite("Sticker", "badge_dot", (0, 0), (30, 30), color="#ED1C24FF", depth=8, sliced=False)),
            hidden(sprite("Gift", "icon_gift", (0, 0), (22, 22), sliced=False, depth=9)),
            hidden(sprite("Event", "icon_star", (0, 0), (22, 22), color="#FFE14DFF", sliced=False, depth=9))]}
        button["children"].append(badge)
        b = path + "/GiftBadge/"
        button["components"].append({"type": kind, "fields": {
            "sticker": {"ref": b + "Sticker#UISprite"}, "giftIcon": {"ref": b + "Gift#UISprite"},
            "eventIcon": {"ref": b + "Event#UISprite"}, "isFrontpage": front}})

    def centre_button(root):
        path = "TopRight/PackageCenterButton"
        node = find(root, path)
        # The first centre package's icon and title stand for the centre (the button shows only while the
        # centre holds a package).
        node["children"] = [
            sprite("Icon", "icon_pack5", (-38, 0), (32, 32), sliced=False, depth=4),
            label("Title", "", pos=(14, 0), size=(84, 40), font_size=16, depth=5, overflow="ShrinkContent"),
            hidden(g.badge("Red", (52, 20)))]
        node["components"].append({"type": "PackageCenterButtonHelper", "fields": {
            "redNote": {"ref": path + "/Red#UISprite"}, "icon": {"ref": path + "/Icon#UISprite"},
            "title": {"ref": path + "/Title#UILabel"}}})

    def sanya_slot(root):
        """The one button the character pack and the colour-board pack share: a character item, or the
        colour board turning over the button; a tap opens the pack's popup."""
        path = "TopRight/SanyaPackageButton"
        helper = path + "#SanyaPackageButtonHelper"
        node = hidden(sprite("SanyaPackageButton", "button_blue", (0, 0), (120, 50), color="#8E44ADFF", depth=2))
        character = hidden(sprite("CharacterItem", "white", (0, 0), (120, 50), color="#00000000", depth=3, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": helper, "method": "ClickCharacterHandler"}]}}]))
        character["components"][0]["fields"]["collider"] = True
        character["children"] = [sprite("Head", "icon_gift", (-38, 0), (30, 30), sliced=False, depth=4)]
        board = hidden(sprite("BoardItem", "white", (0, 0), (120, 50), color="#00000000", depth=3, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": helper, "method": "ClickBoardHandler"}]}},
            {"type": "ColorBoardButtonItem", "fields": {"_boardAnchor": {"ref": path + "/BoardItem/BoardAnchor"},
                                                        "stage": {"ref": "#UIModelStage"}}}]))
        board["components"][0]["fields"]["collider"] = True
        board["children"] = [g.widget("BoardAnchor", (40, 24), pos=(-40, 4))]
        # The pack's name is the button's caption, beside the item.
        node["children"] = [character, board,
                            label("Title", "", pos=(14, 0), size=(84, 40), font_size=16, depth=5, overflow="ShrinkContent")]
        node["components"].append({"type": "SanyaPackageButtonHelper", "fields": {
            "m_title": {"ref": path + "/Title#UILabel"}, "m_boardItem": {"ref": path + "/BoardItem#ColorBoardButtonItem"},
            "m_characterItem": {"ref": path + "/CharacterItem"}}})
        find(root, "TopRight")["children"].append(node)
        fields = root["components"][0]["fields"]
        fields["rightButtons"].append({"ref": path})
        fields["m_sanyaPackageButton"] = {"ref": helper}

    def front_with_offers(root):
        # The right column starts below the currency bar along the top of the screen, which covered its
        # first button (the centre's, among others).
        find(root, "TopRight")["components"][0]["fields"]["pixelOffset"] = [-90, -64]
        gift_badge(find(root, "Center/Fly/CharacterButton"), "Center/Fly/CharacterButton", "GiftBreadCharacters", True)
        gift_badge(find(root, "Center/Fly/BoardButton"), "Center/Fly/BoardButton", "GiftBreadRovurirediz", True)
        centre_button(root)
        sanya_slot(root)
        return root

    def with_cross_button(root, name, text, screen, kind):
        """The character and board screens lead to each other, the button with the other screen's badge."""
        corner = find(root, "TopLeft")
        node = g.button(name, text, (230, 0), ("PushScreen", screen), size=(200, 64))
        gift_badge(node, "TopLeft/" + name, kind, False)
        corner["children"].append(node)
        return root

    front, characters, boards = (g.HAND_MADE_SCREENS[n] for n in ("FrontUI", "CharacterScreen", "BoardScreen"))
    g.HAND_MADE_SCREENS["FrontUI"] = lambda: front_with_offers(front())
    g.HAND_MADE_SCREENS["CharacterScreen"] = lambda: with_cross_button(
        characters(), "BoardsButton", "滑板", "BoardScreen", "GiftBreadRovurirediz")
    g.HAND_MADE_SCREENS["BoardScreen"] = lambda: with_cross_button(
        boards(), "CharactersButton", "角色", "CharacterScreen", "GiftBreadCharacters")

    g.HAND_MADE_POPUPS["EventsPopup2"] = characters_ad_popup
    g.HAND_MADE_POPUPS["EventsPopupAd"] = board_ad_popup
    g.HAND_MADE_POPUPS["PackageCenterPopup"] = package_centre_popup
    for name, (popup, place, scale, stage_y) in CENTRE_VIEWS.items():
        g.LAYOUT_MODULE_TEMPLATES[CENTRE_VIEW_DIR + name] = functools.partial(
            centre_view, g, popup, place, scale, stage_y)
    g.HAND_MADE_SCREENS["MoneyGiftSingapore_Board"] = lambda: money_gift_tab(
        "MoneyGiftSingapore_Board", "MoneyGiftSingaporeBoard", True)
    g.HAND_MADE_SCREENS["MoneyGiftSingapore_Character"] = lambda: money_gift_tab(
        "MoneyGiftSingapore_Character", "MoneyGiftSingaporeCharacter", False)
    g.HAND_MADE_POPUPS["TeleboardAdPopup"] = teleboard_ad_popup
    g.HAND_MADE_POPUPS["LDTVPopup"] = ldtv_popup
