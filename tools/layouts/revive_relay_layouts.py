"""The layouts of the revive relay's shop item and the shield alert, for tools/gen_screen_layouts.py."""

from layouts.kit import (
    ATLAS, BUTTON_COLOURS, anchored, button, calls_button, game_button, group, inactive, label, model_stage,
    model_stage_component, placeholder, screen_root, sprite, texture, widget)


def shield_alert_popup():
    root = screen_root("ShieldAlertPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(600, 320), color="#2C3E66FF", depth=1),
        sprite("Shield", "icon_shield", (0, 70), (90, 90), depth=2, sliced=False),
        label("InfoLabel", "该功能暂时无法使用", pos=(0, -20), size=(540, 50), font_size=30, depth=3),
        game_button("CloseButton", "确定", (0, -100), "ShieldAlertPopup", "ClickClose")],
        popup=True, panel_depth=45)
    root["components"][0]["type"] = "ShieldAlertPopup"
    return root


SCROLLING_PLUS_LABEL = "Prefabs/UI/ScrollingPlusLabel"


def scrolling_plus_label():
    """The "+N" a hoverboard stock label floats for a grant: made under the number, it scrolls up,
    fades and destroys itself."""
    text = inactive(label("Text", "", size=(80, 30), color="#FFE14DFF", depth=6))
    return {"name": "ScrollingPlusLabel", "components": [
        {"type": "ScrollingTextLabel", "fields": {"label": {"ref": "Text#UILabel"}}}], "children": [text]}


def more_coins_button(pos):
    """"More coins": the quick coin shop in place of the popup, the popup queued again behind it."""
    node = calls_button("MoreCoins", "更多金币", pos, "MoreCoins#ForceCoinScreenButton", "OnClick", size=(180, 34),
                        depth=12)
    node["components"].append({"type": "ForceCoinScreenButton"})
    return node


def hoverboard_popup():
    # The close control carries its own component, which closes the popup as the popup's close does.
    close_button = calls_button("CloseButton", "X", (280, 200), "CloseButton#HoverBoardCloseBtnClick", "OnClick",
                                size=(56, 56), depth=2, font=28)
    close_button["components"].append({"type": "HoverBoardCloseBtnClick"})
    # The buy button with its price, and the video button with the free amount, lined up in a row that
    # the popup aligns again when the video button comes or goes.
    buy = game_button("BuyButton", "", (0, 0), "HoverboardPopup", "OnBuyClick", size=(200, 72),
                      sprite_name="button_green")
    buy["children"] += [sprite("BuyCoin", "icon_coin", (-60, 0), (30, 30), sliced=False, depth=4),
                        label("Price", "", pos=(15, 0), size=(110, 40), font_size=30, depth=4)]
    watch = inactive(game_button("WatchButton", "看视频", (0, 0), "HoverboardPopup", "OnClickBtnWatch",
                                 size=(200, 72)))
    watch["children"].append(label("Free", "", pos=(0, -46), size=(180, 28), font_size=20, depth=4))
    buttons = group("Buttons", (0, -160), [buy, watch])
    buttons["components"] = [{"type": "HorizontalLayout", "fields": {"padding": 20}}]
    root = screen_root("HoverboardPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(620, 460), color="#2C3E66FF", depth=1),
        label("Title", "", pos=(0, 180), size=(560, 56), font_size=40, depth=3),
        sprite("Glow", "white", (0, 70), (160, 160), color="#FFF2A060", depth=2),
        sprite("BoardBg", "white", (0, -10), (180, 40), color="#00000040", depth=2),
        texture("ModelView", "", size=(1280, 720), depth=3),
        label("Count", "", pos=(200, 130), size=(160, 36), align="Right", depth=3),
        label("Description", "", pos=(0, -40), size=(560, 36), depth=3),
        label("Description2", "", pos=(0, -80), size=(560, 32), font_size=20, depth=3),
        buttons,
        close_button,
        more_coins_button((0, -212)),
        {"name": "BoardStock", "pos": [-220, 130, 0], "components": [{"type": "UIHoverboardUpdateLabel", "fields": {
            "amountLabel": {"ref": "BoardStock/Amount#UILabel"}, "blinkSprite": {"ref": "BoardStock/Blink#UISprite"},
            "scrollingLabelPrefab": SCROLLING_PLUS_LABEL}}], "children": [
            sprite("Board", "white", (-40, 0), (40, 18), color="#35B04AFF", depth=3),
            label("Amount", "0", pos=(20, 0), size=(80, 36), align="Left", depth=4),
            inactive(sprite("Blink", "white", (10, 0), (100, 40), color="#FFFFFFFF", depth=5))]},
        model_stage()],
        popup=True, panel_depth=45)
    root["components"][0] = {"type": "HoverboardPopup", "fields": {
        "_consumableTitle": {"ref": "Title#UILabel"}, "_consumablePrice": {"ref": "Buttons/BuyButton/Price#UILabel"},
        "_consumableDescription": {"ref": "Description#UILabel"},
        "_consumableDescription2": {"ref": "Description2#UILabel"},
        "_consumableCount": {"ref": "Count#UILabel"}, "_glowSprite": {"ref": "Glow#UISprite"},
        "_btnWatch": {"ref": "Buttons/WatchButton"}, "_videoFreeLabel": {"ref": "Buttons/WatchButton/Free#UILabel"},
        "_btnLayout": {"ref": "Buttons#HorizontalLayout"},
        "boardBg": {"ref": "BoardBg#UISprite"},
        # The purchase pulse: rises fast, holds a moment at its peak and settles slowly.
        "_animCurve": [[0, 0, 0, 0], [0.3, 1, 0, 0], [0.45, 1, 0, 0], [1, 0, 0, 0]],
        "_animationTime": 0.6, "_glowAnimScaling": 1.4, "_modelAnimScaling": 1.25}}
    root["components"].append(model_stage_component((0, -200000, 0)))
    return root


def upgrades_shop():
    # The shop: the upgrade rows on the left (made from the two row templates), the way to the permanent
    # upgrades and the double-coins offer on the right.
    root = placeholder("UpgradesUI_shop", False, "商店")
    root["components"][0] = {"type": "UpgradeScreen", "fields": {"listRoot": {"ref": "ListArea/ScrollPanel/List"},
                                                                  "rowSpacing": 68}}
    root["children"].append(upgrades_scroll_list())
    root["children"].append(anchored("Center", "Center", (380, 0), [
        button("PermanentButton", "永久道具", (0, 120), ("PushScreen", "UpgradesUI_shop_Permanent"),
               size=(300, 80)),
        double_coins_button("Center/DoubleCoins", (0, -40))]))
    return root


def upgrades_scroll_list():
    """The upgrade rows in a clipped list that scrolls when they do not fit (the effect-skill cards make
    it longer than the screen), fitted to the screen's height between the title and the bottom by the
    list fitter. Its node stands at the bottom of the screen: the fitter counts from there."""
    x, width = -230, 700
    static, top_static, centre = 140, 124, -44  # 160 above the list, 20 below, at 720 high
    fitter = {"type": "ScrollViewHeightResizer", "fields": {
        "_scrollBar": {"ref": "ListArea/ScrollBar"}, "_scrollCollider": {"ref": "ListArea/DragArea"},
        "_scrollPanel": {"ref": "ListArea/ScrollPanel#UIPanel"}, "_grid": {"ref": "ListArea/ScrollPanel/List"},
        "_staticObjectsHeight": static, "_topStaticObjectsHeight": top_static, "_centerOffset": centre,
        "_isUpgradesUI_shop": True}}
    scroll = {"name": "ScrollPanel", "components": [
        {"type": "UIPanel", "fields": {"depth": 3, "clipping": "SoftClip",
                                       "clipRegion": [x, 360 + centre, width, 720 - static - 20]}},
        {"type": "UIScrollView", "fields": {"movement": "Vertical", "dragEffect": "Momentum",
                                            "restrictWithinPanel": True}}],
              "children": [{"name": "List", "pos": [x, 550, 0]}]}
    # One unit high: the fitter stretches it over the list's height.
    drag = widget("DragArea", (width, 1), pos=(x, 360 + centre), depth=1, extra=[
        {"type": "UIDragScrollView", "fields": {"scrollView": {"ref": "ListArea/ScrollPanel#UIScrollView"}}}])
    drag["components"][0]["fields"]["collider"] = True
    bar = sprite("ScrollBar", "white", (x + width // 2 + 8, 720 - top_static - 36), (6, 120), color="#FFFFFF60",
                 depth=2)
    bar["components"][0]["fields"]["pivot"] = "Top"
    return {"name": "ListArea", "components": [{"type": "UIAnchor", "fields": {"side": "Bottom", "pixelOffset": [0, 0]}},
                                               fitter], "children": [drag, scroll, bar]}


# The video icon the revive popup shows too (made with the main road layouts).
ANIMATED_TV_ICON = "Prefabs/UI/AnimatedTVIcon"


def upgrade_row(tiered):
    """One row of the upgrades shop; the row fills its texts from the upgrade table. Folded it shows the
    icon, title, amount or tier marks, the price and an open button; unfolded a second line under it
    holds the description, the description button and the buy button (or the video button while the
    row's power-up offers the video skip). The table lays out the active widgets only, so the row grows
    as it unfolds."""
    row = sprite("UpgradeRow", "panel_bg", (0, 0), (680, 66), color="#1F2A44FF", depth=1, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": "#UpgradeHelper", "method": "OnClick"}]}},
        {"type": "UIDragScrollView"}])  # a drag on a row scrolls the list it is in
    row["components"][0]["fields"]["collider"] = True
    line = -56  # the unfolded line, under the row's own 66

    def row_button(name, text, pos, size, colour, method, depth=3):
        node = sprite(name, colour, pos, size, color=BUTTON_COLOURS[colour], depth=depth, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": "#UpgradeHelper", "method": method}]}}])
        node["components"][0]["fields"]["collider"] = True
        node["children"] = [label("Title", text, size=(size[0] - 10, size[1] - 8), font_size=18, depth=depth + 1)]
        return node

    buy = sprite("BuyButton", "button_green", (265, line), (130, 40), color=BUTTON_COLOURS["button_green"], depth=3,
                 extra=[{"type": "UIButton", "fields": {"onClick": [{"target": "BuyButton#BuyButtonIngame",
                                                                     "method": "OnClick"}]}},
                        {"type": "BuyButtonIngame"}])
    buy["components"][0]["fields"]["collider"] = True
    # Over the button's sprite also when a closed row raises the button to depth 15 for its taps.
    buy["children"] = [label("Title", "购买", size=(120, 30), font_size=18, depth=16)]
    buy["active"] = False
    description = label("Description", "", pos=(-90, line), size=(360, 36), font_size=16, color="#C8D2E0FF",
                        align="Left", depth=3)
    # The unfolded line's background belongs to the description: they show and hide together.
    description["children"] = [sprite("Back", "panel_bg", (90, 0), (680, 46), color="#16203AFF", depth=1)]
    description["active"] = False
    about = row_button("DescButton", "说明", (150, line), (84, 36), "button_blue", "OnClick")
    if not tiered:
        # A box row's description button opens the box's prize table; the row removes it for other items.
        # The helper is the button's own trigger: its click sends, the button only gives the look.
        about["components"] = [c for c in about["components"] if c["type"] != "UIButton"] + [
            {"type": "UIButton"}, {"type": "DescriptionButtonHelper"}]
    about["active"] = False
    opener = row_button("OpenButton", "展开", (265, 0), (110, 44), "button_blue", "OnClick")
    fields = {"iconBG": {"ref": "IconBG#UISprite"}, "powerupIcon": {"ref": "IconBG/Icon#UISprite"},
              "titleLabel": {"ref": "Title#UILabel"}, "descLabel": {"ref": "Description#UILabel"},
              "priceLabel": {"ref": "Price#UILabel"}, "buyButton": {"ref": "BuyButton#BuyButtonIngame"},
              "buyButtonTitle": {"ref": "BuyButton/Title#UILabel"},
              "buyButtonBackground": {"ref": "BuyButton#UISprite"}, "coin": {"ref": "Coin#UISprite"},
              "_descButtonTitle": {"ref": "DescButton/Title#UILabel"},
              "descriptionButtonCollider": {"ref": "DescButton#UISprite"},
              "contentChanger": {"ref": "#ContentChange"}}
    folding = {"button": {"ref": "BuyButton"}, "openButton": {"ref": "OpenButton"},
               "descriptionButton": {"ref": "DescButton"}, "descriptionText": {"ref": "Description#UILabel"},
               "buyButtonCollider": {"ref": "BuyButton#UISprite"}, "buyButtonSprite": {"ref": "BuyButton#UISprite"},
               "buyButtonLabel": {"ref": "BuyButton/Title#UILabel"}, "tweensContainer": {"ref": ""},
               "descButtonCollider": {"ref": "DescButton#UISprite"}, "descButtonSprite": {"ref": "DescButton#UISprite"},
               "descButtonLabel": {"ref": "DescButton/Title#UILabel"},
               "openButtonSprite": {"ref": "OpenButton#UISprite"}}
    children = [
        sprite("IconBG", "white", (-300, 0), (56, 56), color="#2E4A7AFF", depth=2),
        label("Title", "", pos=(-70, 12), size=(380, 30), font_size=24, align="Left", depth=3),
        description, buy, about, opener,
        # The price and its currency stay on the folded line: a full row keeps its price text.
        sprite("Coin", "icon_coin", (115, 0), (22, 22), sliced=False, depth=5),
        label("Price", "", pos=(160, 0), size=(70, 26), font_size=20, color="#FFE14DFF", depth=5)]
    children[0]["children"] = [sprite("Icon", "white", (0, 0), (40, 40), color="#FFFFFFFF", sliced=False, depth=3)]
    if tiered:
        # The level bar builds its marks under this object from the atlas.
        marks = {"name": "Tiers", "pos": [-110, -26, 0], "components": [
            {"type": "UITierHelper", "fields": {"usedAtlas": ATLAS}}]}
        children.append(marks)
        fields["tierHelper"] = {"ref": "Tiers#UITierHelper"}
        video = row_button("VideoButton", "看视频升级", (265, line), (130, 40), "button_blue", "OnClickVideo")
        video["active"] = False
        # The animated video icon at the button's left end, fitted into this place by the row.
        video["children"].append(widget("TVIconContainer", (26, 20), pos=(-52, 0), depth=5))
        children.append(video)
        fields["videoButton"] = {"ref": "VideoButton"}
        fields["_animatedTVIconPrefab"] = ANIMATED_TV_ICON
        fields["_animatedTVIconContainer"] = {"ref": "VideoButton/TVIconContainer#UIWidget"}
    else:
        children.append(label("Amount", "", pos=(-70, -16), size=(240, 24), font_size=16, color="#FFE14DFF",
                              align="Left", depth=3))
        fields["amountLabel"] = {"ref": "Amount#UILabel"}
    # The row's extent for its list: the folded height, and the unfolded one under the same top (the
    # table keeps a row's top where it is while the row folds). Drawn clear.
    extent = sprite("Extent", "white", (0, 33), (680, 66), color="#00000000", depth=0, extra=[
        {"type": "TweenSize", "enabled": False, "fields": {"from": [680, 66], "to": [680, 112], "duration": 0.15,
                                                                           "updateTable": True,
                                                                           "onFinished": [{"target": "#UpgradeHelper",
                                                                                           "method": "AnimationEnded"}]}}])
    extent["components"][0]["fields"]["pivot"] = "Top"
    children.append(extent)
    row["children"] = children
    row["components"].append({"type": "UpgradeHelper", "fields": fields})
    row["components"].append({"type": "ContentChange", "fields": folding})
    # Before the row folds, the list makes room for its new height.
    row["components"].append({"type": "TableElementAlwaysVisible", "fields": {
        "_largestTweenHeight": {"ref": "Extent#TweenSize"}}})
    for clicker in [row] + [c for c in children if c.get("name") == "OpenButton"]:
        clicker["components"][1]["fields"]["onClick"].insert(
            0, {"target": "#TableElementAlwaysVisible", "method": "OnClick"})
    return row


def effect_skill_card():
    """One effect-skill card of the upgrades shop; the card fills its texts and icon from the skill table."""
    def card_button(name, text, pos, method, sprite_name="button_green", size=(130, 48)):
        node = sprite(name, sprite_name, pos, size, color=BUTTON_COLOURS[sprite_name], depth=4, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": "#EffectSkillButton", "method": method}]}}])
        node["components"][0]["fields"]["collider"] = True
        node["children"] = [label("Title", text, size=(size[0] - 10, size[1] - 10), font_size=18, depth=5)]
        return node

    card = sprite("EffectSkillCard", "panel_bg", (0, 0), (680, 66), color="#2A2044FF", depth=1, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": "#EffectSkillButton", "method": "OnClick"}]}}])
    card["components"][0]["fields"]["collider"] = True
    card["children"] = [
        sprite("Background", "white", (-300, 0), (56, 56), color="#3B2E66FF", depth=2),
        group("IconRoot", (-300, 0), [sprite("Image", "white", (0, 0), (36, 36), sliced=False, depth=3)]),
        label("Title", "", pos=(-70, 16), size=(380, 30), font_size=24, align="Left", depth=3),
        label("SubTitle", "", pos=(-70, -14), size=(380, 26), font_size=18, color="#C8D2E0FF", align="Left",
              depth=3),
        sprite("Key", "icon_key", (130, 0), (26, 26), sliced=False, depth=4),
        label("Price", "", pos=(175, 0), size=(70, 26), font_size=20, color="#FFE14DFF", depth=4),
        card_button("PullButton", "展开", (280, 0), "OnClick", "button_blue", (90, 48)),
        inactive(group("ClosedPart", (0, -60), [
         card_button("TryButton", "试用", (120, 0), "OnClickTry", "button_blue"),
         card_button("BuyButton", "购买", (265, 0), "OnClickBuy")])),
        inactive(group("AfterBuy", (0, 0), [
         card_button("OpenSkillButton", "开启", (265, 0), "OnClickTurnOn"),
         card_button("CloseSkillButton", "关闭", (265, 0), "OnClickTurnOff", "button_blue")]))]
    card["components"].append({"type": "EffectSkillButton", "fields": {
        "labelTitle": {"ref": "Title#UILabel"}, "labelSubTitle": {"ref": "SubTitle#UILabel"},
        "labelPrice": {"ref": "Price#UILabel"}, "key": {"ref": "Key"}, "goPullButton": {"ref": "PullButton"},
        "goClosedPart": {"ref": "ClosedPart"}, "goTryButton": {"ref": "ClosedPart/TryButton"},
        "tryButtonTitle": {"ref": "ClosedPart/TryButton/Title#UILabel"},
        "buyButtonTitle": {"ref": "ClosedPart/BuyButton/Title#UILabel"},
        "tryButtonCollider": {"ref": "ClosedPart/TryButton#UISprite"},
        "buyButtonCollider": {"ref": "ClosedPart/BuyButton#UISprite"},
        "goAfterBuy": {"ref": "AfterBuy"}, "goOpenSkillButton": {"ref": "AfterBuy/OpenSkillButton"},
        "goCloseSkillButton": {"ref": "AfterBuy/CloseSkillButton"}, "goIcon": {"ref": "IconRoot"},
        "image": {"ref": "IconRoot/Image#UISprite"}, "background": {"ref": "Background#UISprite"},
        "selfBoxCollider": {"ref": "#UISprite"}, "spriteFill0": {"ref": "#UISprite"}}})
    return card


def double_coins_button(path, pos):
    """The permanent double-coins offer: title and gift, price, the discount sticker and the fills."""
    target = path + "#DoubleCoinUpgradeHelper"
    under = path + "/" if path else ""  # the offer is a layout's root in the double-coins tip
    node = sprite("DoubleCoins", "panel_bg", pos, (460, 110), color="#00000000", depth=1, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": target, "method": "OnClick"}]}},
        {"type": "DoubleCoinUpgradeHelper", "fields": {
            "price": {"ref": under + "Price#UILabel"}, "description1": {"ref": under + "Title/Description#UILabel"},
            "discountLabel": {"ref": under + "DiscountSticker/Label#UILabel"},
            "discountLabelSingleLine": {"ref": under + "DiscountSticker/SingleLine#UILabel"},
            "fillColorSprite": {"ref": under + "Fill#UISprite"}, "fillGraySprite": {"ref": under + "FillGray#UISprite"},
            "outlineSprite": {"ref": under + "Outline#UISprite"},
            "discountSticker": {"ref": under + "DiscountSticker#UISprite"},
            "limitedTitle": {"ref": under + "LimitedTitle#UILabel"},
            "limitedTime": {"ref": under + "LimitedTime#UILabel"},
            "giftContent": {"ref": under + "Gift"}, "titleContent": {"ref": under + "Title"}}}])
    node["components"][0]["fields"]["collider"] = True
    sticker = sprite("DiscountSticker", "white", (0, 0), (70, 40), color="#E53935FF", depth=6)
    sticker["children"] = [label("Label", "", size=(66, 36), font_size=22, depth=7),
                           label("SingleLine", "", size=(66, 36), font_size=18, depth=7)]
    sticker["active"] = False
    # The sale look's countdown: at the sale's end its timer tells the button to end the discount.
    timer_title = label("LimitedTitle", "", pos=(90, -38), size=(100, 20), font_size=14, color="#FFE14DFF",
                        depth=6, align="Left")
    timer_title["active"] = False
    timer = label("LimitedTime", "", pos=(170, -38), size=(110, 20), font_size=14, color="#FFE14DFF", depth=6,
                  align="Left")
    timer["components"].append({"type": "UIDiscountTimer"})
    timer["active"] = False
    node["children"] = [
        sprite("Outline", "panel_bg", (0, 0), (460, 110), color="#F2C14EFF", depth=2),
        sprite("FillGray", "panel_bg", (0, 0), (450, 100), color="#767676FF", depth=3),
        sprite("Fill", "button_green", (0, 0), (450, 100), color=BUTTON_COLOURS["button_green"], depth=4),
        # Both lines stay inside the fill in either layout: the short one (no SIM card, or owned) moves
        # the title to its titleNoSimHigh and the fill to its contentNoSimHigh (54).
        group("Title", (-60, 20), [
            label("Name", "双倍金币", pos=(0, 18), size=(300, 24), font_size=22, depth=5),
            label("Description", "", pos=(0, -3), size=(250, 14), font_size=14, depth=5)]),
        group("Gift", (-60, -32), [
            sprite("CoinIcon", "icon_coin", (-40, 0), (28, 28), sliced=False, depth=5),
            label("Label", "x2", pos=(0, 0), size=(60, 30), depth=5)]),
        label("Price", "", pos=(160, 0), size=(120, 44), font_size=30, color="#FFE14DFF", depth=5),
        sticker, timer_title, timer]
    return node


def upgrades_shop_permanent():
    def item_button(name, text, pos, method, size=(180, 64), colour="button_green"):
        node = sprite(name, colour, pos, size, color=BUTTON_COLOURS[colour], depth=4, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": "Center/ReviveRelay#ReviveRelayButton",
                                                         "method": method}]}}])
        node["components"][0]["fields"]["collider"] = True
        node["children"] = [label("Label", text, size=(size[0] - 16, size[1] - 12), font_size=26, depth=5)]
        return node

    item = sprite("ReviveRelay", "panel_bg", (0, 0), (760, 220), color="#1F2A44FF", depth=1, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": "Center/ReviveRelay#ReviveRelayButton",
                                                     "method": "OnClick"}]}},
        {"type": "ReviveRelayButton", "fields": {
            "labelTitle": {"ref": "Center/ReviveRelay/Title#UILabel"},
            "labelSubTitle": {"ref": "Center/ReviveRelay/SubTitle#UILabel"},
            "labelPrice": {"ref": "Center/ReviveRelay/Price#UILabel"},
            "labelCoins": {"ref": "Center/ReviveRelay/Award/Coins#UILabel"},
            "labelKeys": {"ref": "Center/ReviveRelay/Award/Keys#UILabel"},
            "labelheadStarts": {"ref": "Center/ReviveRelay/Award/Headstarts#UILabel"},
            "labelScoreBoosters": {"ref": "Center/ReviveRelay/Award/Scoreboosters#UILabel"},
            "goGreenFill": {"ref": "Center/ReviveRelay/GreenFill"},
            "goAward": {"ref": "Center/ReviveRelay/Award"},
            "goSelected": {"ref": "Center/ReviveRelay/Selected"},
            "goOpenSkillIcon": {"ref": "Center/ReviveRelay/OnIcon"},
            "goCloseSkillIcon": {"ref": "Center/ReviveRelay/OffIcon"},
            "goOpenSkillButton": {"ref": "Center/ReviveRelay/TurnOnButton"},
            "goCloseSkillButton": {"ref": "Center/ReviveRelay/TurnOffButton"},
            "selfBoxCollider": {"ref": "Center/ReviveRelay#UISprite"}}}])
    item["components"][0]["fields"]["collider"] = True
    item["children"] = [
        sprite("GreenFill", "white", (0, 0), (750, 210), color="#35B04A40", depth=2),
        label("Title", "", pos=(-150, 70), size=(400, 44), font_size=34, align="Left", depth=3),
        label("SubTitle", "", pos=(-150, 25), size=(400, 36), align="Left", depth=3),
        group("Award", (-150, -40), [
            sprite("CoinIcon", "icon_coin", (-180, 0), (32, 32), sliced=False, depth=3),
            label("Coins", "", pos=(-120, 0), size=(100, 36), align="Left", depth=3),
            sprite("KeyIcon", "icon_key", (-40, 0), (32, 32), sliced=False, depth=3),
            label("Keys", "", pos=(10, 0), size=(80, 36), align="Left", depth=3),
            sprite("HeadstartIcon", "icon_upgrades_headstart500", (80, 0), (32, 32), sliced=False, depth=3),
            label("Headstarts", "", pos=(125, 0), size=(50, 36), align="Left", depth=3),
            sprite("ScoreboosterIcon", "icon_upgrades_scorebooster", (175, 0), (32, 32), sliced=False, depth=3),
            label("Scoreboosters", "", pos=(220, 0), size=(50, 36), align="Left", depth=3)]),
        label("Price", "", pos=(260, 0), size=(180, 50), font_size=36, color="#FFE14DFF", depth=3),
        inactive(label("Selected", "已拥有", pos=(260, 60), size=(180, 40), depth=3)),
        inactive(sprite("OnIcon", "mission_progress_dot_completed", (200, -50), (40, 40), depth=3, sliced=False)),
        inactive(sprite("OffIcon", "mission_progress_dot", (200, -50), (40, 40), depth=3, sliced=False)),
        inactive(item_button("TurnOnButton", "开启", (300, -50), "OnClickTurnOn", size=(120, 56))),
        inactive(item_button("TurnOffButton", "关闭", (300, -50), "OnClickTurnOff", size=(120, 56),
                             colour="button_blue"))]
    root = placeholder("UpgradesUI_shop_Permanent", False, "永久道具")
    root["children"].append(anchored("Center", "Center", (0, 0), [item]))
    return root
