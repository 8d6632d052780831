"""The layouts of the coin shop: its three layouts, the pack row and the popups that sell packs, for
tools/gen_screen_layouts.py."""

from layouts.kit import (
    BUTTON_COLOURS, HAND_MADE_POPUPS, HAND_MADE_SCREENS, LAYOUT_MODULE_TEMPLATES, account_frame, button, calls, calls_button, group, inactive,
    label, model_stage, model_stage_component, screen_root, sprite, texture, widget, with_text_id)


COIN_SHOP_UI = "Prefabs/UI/CoinShop/"


def widget_off(node):
    """A text whose object stays on with its widget off: the pack's looks switch the widget alone."""
    node["components"][0]["enabled"] = False
    return node


def popular_sticker(name, size, label_size, font_size, depth, at="", panels=True):
    """The most-popular sticker of a pack button (off until the button shows it): its body, the text on a
    content panel whose layout sizes the body to the text, and a mask panel; both panels stand one above
    the panel of the list that holds the button (the coin product button sets their depth as well). `at`
    is the sticker's path from the template's root, ending in "/". With `panels` false the content is a
    plain node with the layout alone (no panels, no mask): the sticker draws on its host's panel and only
    realigns on a new text."""
    path = at + name

    def panel(panel_name):
        ref = {"ref": path + "/" + panel_name + "#UIPanel"}
        return [{"type": "UIPanel", "fields": {"depth": 0}},
                {"type": "PanelDepthCorrector", "fields": {"_targetPanel": ref, "_execute": "OnEnable"}}]
    node = inactive(sprite(name, "white", (0, 0), size, color="#FF8A00FF", depth=depth))
    layout = {"type": "HorizontalLayout", "fields": {
        "_snapToLabelContent": True, "autosizeWidget": True, "targetWidget": {"ref": path + "#UISprite"},
        "autosizeWidgetMargin": 8, "autosizeWidgetMinWidth": size[0], "adjustWidgetPosition": False}}
    content = {"name": "Content", "components": (panel("Content") if panels else []) + [layout],
               "children": [label("Label", "", size=label_size, font_size=font_size, depth=depth + 1)]}
    node["children"] = [content] + ([{"name": "Mask", "components": panel("Mask")}] if panels else [])
    fields = {"_title": {"ref": path + "/Content/Label#UILabel"}, "_widget": {"ref": path + "#UISprite"},
              "_layout": {"ref": path + "/Content#HorizontalLayout"}}
    if panels:
        fields.update({"_contentPanel": {"ref": path + "/Content#UIPanel"},
                       "_maskPanel": {"ref": path + "/Mask#UIPanel"}})
    node["components"].append({"type": "MostPopularStickerHelper", "fields": fields})
    return node


def coin_pack_row():
    """One coin or key pack: the icon on its background, title, amount, the price button, the deal
    sticker with the amount off, the countdown of the bonus activity and the most-popular sticker."""
    row = sprite("CoinPackRow", "white", (0, 0), (560, 84), color="#1F2A44FF", depth=4, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": "#CoinButtonHelper", "method": "OnClick"}]}},
        {"type": "UIDragScrollView"}])
    row["components"][0]["fields"]["collider"] = True
    timer = inactive(label("LimitedTime", "", pos=(10, -30), size=(160, 22), font_size=16, color="#FFE14DFF",
                           depth=7, align="Left"))
    timer["components"].append({"type": "UIDiscountTimer"})
    # The limited-time title of the deal looks, before the countdown.
    timer_title = inactive(label("LimitedTitle", "", pos=(-120, -30), size=(100, 22), font_size=16,
                                 color="#FFE14DFF", depth=7, align="Left"))
    sticker = popular_sticker("Sticker", (120, 30), (112, 26), 16, 8)
    deal = inactive(sprite("DiscountSticker", "white", (230, 30), (80, 30), color="#E53935FF", depth=8))
    # The deal sticker reads "Cool deal" until a sale writes the amount off over it.
    deal["children"] = [with_text_id(label("Label", "", size=(76, 26), font_size=16, depth=9),
                                     "DISCOUNT_BUTTON_COOL_DEAL_SINGLE_LINE"),
                        inactive(label("SingleLine", "", size=(76, 26), font_size=14, depth=9))]
    price = sprite("PriceButton", "button_green", (200, -4), (150, 52), color=BUTTON_COLOURS["button_green"],
                   depth=5)
    price["children"] = [label("Price", "", size=(140, 40), font_size=24, depth=6)]
    # The struck price before the pack's own (the largest hoverboard pack shows it).
    origin = inactive(label("OriginProducts", "", pos=(70, -6), size=(80, 22), font_size=16, color="#9AA6B8FF",
                            depth=7))
    origin["children"] = [inactive(sprite("Line", "white", (0, 0), (50, 2), color="#9AA6B8FF", depth=8))]
    # The hit area the message tab of the direct-payment view takes the row's taps on, 290 by 64 in a node
    # drawn to the row's size (off: elsewhere the row's own body takes them).
    hit = inactive(widget("Hit", (290, 64), depth=10, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": "#CoinButtonHelper", "method": "OnClick"}]}},
        {"type": "UIDragScrollView"}]))
    hit["scale"] = [560 / 290, 84 / 64, 1]
    row["children"] = [
        hit,
        sprite("Fill", "white", (0, 0), (552, 76), color="#2E4A7AFF", depth=5),
        sprite("IconBG", "white", (-225, 0), (72, 72), color="#3D5A8CFF", depth=6),
        sprite("Icon", "icon_coinPack_1", (-225, 0), (64, 64), depth=7, sliced=False),
        label("Title", "", pos=(-40, 22), size=(260, 30), font_size=24, depth=7, align="Left"),
        label("Description", "", pos=(-95, -6), size=(150, 24), font_size=18, color="#C8D2E0FF", depth=7,
              align="Left"),
        widget_off(label("Description2", "", pos=(-5, -6), size=(110, 24), font_size=18, color="#FFE14DFF",
                       depth=7, align="Left")),
        origin, price, deal, timer_title, timer, sticker]
    ref = lambda p: {"ref": p}
    row["components"].append({"type": "CoinButtonHelper", "fields": {
        "originProducts": ref("OriginProducts#UILabel"), "originProductsLine": ref("OriginProducts/Line#UISprite"),
        "limitedTitle": ref("LimitedTitle#UILabel"),
        "price": ref("PriceButton/Price#UILabel"), "description1": ref("Description#UILabel"),
        "description2": ref("Description2#UILabel"), "title": ref("Title#UILabel"), "icon": ref("Icon#UISprite"),
        "limitedTime": ref("LimitedTime#UILabel"), "discountLabel": ref("DiscountSticker/Label#UILabel"),
        "discountLabelSingleLine": ref("DiscountSticker/SingleLine#UILabel"),
        "fillColorSprite": ref("Fill#UISprite"), "discountSticker": ref("DiscountSticker#UISprite"),
        "iconBG": ref("IconBG#UISprite"), "m_stickerGo": ref("Sticker")}})
    return row


def coin_pack_row_narrow():
    """The pack row of the narrow places (the shortfall popup's one pack, the special-coin list): the
    same parts as the shop's row, laid out in 264 by 64 so that the icon, the texts and the price stand
    inside its frame; the deal looks move them by the same small offsets."""
    row = sprite("CoinPackRowNarrow", "white", (0, 0), (264, 64), color="#1F2A44FF", depth=4, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": "#CoinButtonHelper", "method": "OnClick"}]}},
        {"type": "UIDragScrollView"}])
    row["components"][0]["fields"]["collider"] = True
    # The deal lines share the bottom line: the limited-time title, then its countdown.
    timer = inactive(label("LimitedTime", "", pos=(-8, -21), size=(84, 16), font_size=12, color="#FFE14DFF",
                           depth=7, align="Left"))
    timer["components"].append({"type": "UIDiscountTimer"})
    timer_title = inactive(label("LimitedTitle", "", pos=(-64, -21), size=(36, 16), font_size=12,
                                 color="#FFE14DFF", depth=7, align="Left"))
    sticker = popular_sticker("Sticker", (100, 24), (94, 20), 13, 8)
    deal = inactive(sprite("DiscountSticker", "white", (94, 21), (64, 18), color="#E53935FF", depth=8))
    deal["children"] = [with_text_id(label("Label", "", size=(60, 16), font_size=11, depth=9),
                                     "DISCOUNT_BUTTON_COOL_DEAL_SINGLE_LINE"),
                        inactive(label("SingleLine", "", size=(60, 16), font_size=10, depth=9))]
    price = sprite("PriceButton", "button_green", (84, -3), (84, 40), color=BUTTON_COLOURS["button_green"],
                   depth=5)
    price["children"] = [label("Price", "", size=(78, 32), font_size=18, depth=6)]
    origin = inactive(label("OriginProducts", "", pos=(20, -21), size=(40, 16), font_size=12, color="#9AA6B8FF",
                            depth=7))
    origin["children"] = [inactive(sprite("Line", "white", (0, 0), (30, 2), color="#9AA6B8FF", depth=8))]
    # The special-coin list takes the entry's taps on this 290 by 64 area, drawn to the entry's size
    # (off: elsewhere the body takes them).
    hit = inactive(widget("Hit", (290, 64), depth=10, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": "#CoinButtonHelper", "method": "OnClick"}]}},
        {"type": "UIDragScrollView"}]))
    hit["scale"] = [264 / 290, 1, 1]
    row["children"] = [
        hit,
        sprite("Fill", "white", (0, 0), (258, 58), color="#2E4A7AFF", depth=5),
        sprite("IconBG", "white", (-102, 0), (50, 50), color="#3D5A8CFF", depth=6),
        # The button sets its icon to the picture's own size (64): drawn at three quarters of it.
        dict(sprite("Icon", "icon_coinPack_1", (-102, 0), (64, 64), depth=7, sliced=False), scale=[0.75, 0.75, 1]),
        label("Title", "", pos=(-22, 15), size=(104, 22), font_size=17, depth=7, align="Left"),
        label("Description", "", pos=(-36, -4), size=(76, 18), font_size=14, color="#C8D2E0FF", depth=7,
              align="Left"),
        widget_off(label("Description2", "", pos=(16, -4), size=(40, 18), font_size=14, color="#FFE14DFF",
                       depth=7, align="Left")),
        origin, price, deal, timer_title, timer, sticker]
    row["components"].append(dict(coin_pack_row()["components"][-1]))
    return row


def treasure_key_row():
    """One treasure-key pack of the coin shop, after the last key pack."""
    row = sprite("TreasureKeyRow", "white", (0, 0), (560, 84), color="#1F2A44FF", depth=4, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": "#TreasureButtonHelper", "method": "OnClick"}]}},
        {"type": "UIDragScrollView"}])
    row["components"][0]["fields"]["collider"] = True
    price = sprite("PriceButton", "button_green", (200, -4), (150, 52), color=BUTTON_COLOURS["button_green"],
                   depth=5)
    price["children"] = [label("Price", "", size=(140, 40), font_size=24, depth=6)]
    deal = inactive(group("Discount", (0, 0), [
        sprite("Sticker", "white", (230, 30), (80, 30), color="#E53935FF", depth=8, extra=[]),
        label("SingleLine", "", pos=(230, 30), size=(76, 26), font_size=14, depth=9)]))
    limit = inactive(group("Limit", (0, 0), [
        label("LimitedTitle", "", pos=(-120, -30), size=(100, 22), font_size=16, color="#FFE14DFF", depth=7,
              align="Left"),
        label("LimitedTime", "", pos=(-20, -30), size=(100, 22), font_size=16, color="#FFE14DFF", depth=7,
              align="Left")]))
    origin = inactive(group("OriginPro", (0, 0), [
        label("Amount", "", pos=(-40, -14), size=(160, 24), font_size=18, color="#C8D2E0FF", depth=7,
              align="Left"),
        sprite("LineShadow", "white", (0, -15), (150, 3), color="#00000080", depth=8),
        sprite("Line", "white", (0, -14), (150, 2), color="#E53935FF", depth=9)]))
    # The most-popular sticker the button copies into its content group, over the icon.
    sticker = popular_sticker("StickerTemplate", (120, 30), (112, 26), 16, 8)
    row["children"] = [
        sprite("Fill", "white", (0, 0), (552, 76), color="#4A3A6EFF", depth=5),
        sprite("IconBG", "white", (-225, 0), (72, 72), color="#6B5A9CFF", depth=6),
        sprite("Icon", "treasurekeyPack01", (-225, 0), (64, 64), depth=7, sliced=False),
        label("Title", "", pos=(-40, 18), size=(260, 30), font_size=24, depth=7, align="Left"),
        widget_off(label("Desc1", "", pos=(-40, -14), size=(260, 24), font_size=18, color="#C8D2E0FF", depth=7,
                       align="Left")),
        widget_off(label("Desc2", "", pos=(60, -14), size=(160, 24), font_size=18, color="#FFE14DFF", depth=7,
                       align="Left")),
        deal, limit, origin, price, group("Content", (-135, 0), []), sticker]
    ref = lambda p: {"ref": p}
    row["components"].append({"type": "TreasureButtonHelper", "fields": {
        "iconBG": ref("IconBG#UISprite"), "iconSprite": ref("Icon#UISprite"),
        "priceLabel": ref("PriceButton/Price#UILabel"), "titleLabel": ref("Title#UILabel"),
        "description1": ref("Desc1#UILabel"), "description2": ref("Desc2#UILabel"),
        "originProLable": ref("OriginPro/Amount#UILabel"), "originProducts": ref("OriginPro/Amount#UILabel"),
        "originProductsLine": ref("OriginPro/Line#UISprite"),
        "originProductsLineShadow": ref("OriginPro/LineShadow#UISprite"),
        "discountSticker": ref("Discount/Sticker#UISprite"),
        "discountLabelSingleLine": ref("Discount/SingleLine#UILabel"),
        "limitedTitle": ref("Limit/LimitedTitle#UILabel"), "limitedTime": ref("Limit/LimitedTime#UILabel"),
        "fillColorSprite": ref("Fill#UISprite"), "content": ref("Content"), "stickerTemplate": ref("StickerTemplate"),
        "Discount": ref("Discount"), "Limit": ref("Limit"), "OriginPro": ref("OriginPro")}})
    return row


def video_for_coins_row():
    """Coins for a watched video: the icon, the title and the rolled amount, a play button."""
    row = sprite("VideoForCoinsRow", "white", (0, 0), (560, 84), color="#0E7C86FF", depth=4, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": "#CoinsForVideoRow", "method": "OnClick"}]}}])
    row["components"][0]["fields"]["collider"] = True
    play = sprite("Play", "button_green", (200, -4), (150, 52), color=BUTTON_COLOURS["button_green"], depth=5)
    play["children"] = [label("Label", "看视频", size=(140, 40), font_size=24, depth=6)]
    row["children"] = [
        sprite("Icon", "icon_coinPack_3", (-225, 0), (64, 64), depth=7, sliced=False),
        label("Title", "", pos=(-40, 18), size=(260, 30), font_size=24, color="#FFE14DFF", depth=7, align="Left"),
        label("Description", "", pos=(-40, -14), size=(260, 26), font_size=18, depth=7, align="Left"),
        play]
    ref = lambda p: {"ref": p}
    row["components"].append({"type": "CoinsForVideoRow", "fields": {
        "icon": ref("Icon#UISprite"), "titleLabel": ref("Title#UILabel"), "descriptionLabel": ref("Description#UILabel")}})
    return row


def gift_bundle_row():
    """The starter bundle on sale: its icon, title, the contents as cells in a line, both prices."""
    row = sprite("GiftBundleRow", "white", (0, 0), (560, 84), color="#6B2E7AFF", depth=4, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": "#BundlePurchaseButton", "method": "Buy"}]}},
        {"type": "UIDragScrollView"}])
    row["components"][0]["fields"]["collider"] = True

    def cell(name, icon):
        # The row steps its cells 30 apart; the cells' parent doubles that, and each cell's own
        # widgets undo the stretch, so five amounts fit side by side.
        node = {"name": name, "components": [{"type": "BundleContentSlot", "fields": {
            "amountField": {"ref": "Active/Cells/%s/Text/Amount#UILabel" % name}}}], "children": [
            {"name": "Look", "scale": [0.5, 1, 1], "children": [
                sprite("Icon", icon, (0, 6), (24, 24), depth=7, sliced=False)]},
            {"name": "Text", "scale": [0.5, 1, 1], "children": [
                label("Amount", "", pos=(0, -14), size=(56, 18), font_size=14, depth=8)]}]}
        return node

    price = sprite("PriceButton", "button_green", (200, -4), (150, 52), color=BUTTON_COLOURS["button_green"], depth=5)
    price["children"] = [label("Price", "", size=(140, 40), font_size=24, depth=6)]
    active = {"name": "Active", "children": [
        sprite("Icon1", "icon_bundle_01", (-225, 0), (64, 64), depth=7, sliced=False),
        inactive(sprite("Icon2", "icon_bundle_02", (-225, 0), (64, 64), depth=7, sliced=False)),
        inactive(sprite("Icon3", "icon_bundle_03", (-225, 0), (64, 64), depth=7, sliced=False)),
        label("Title", "", pos=(-40, 22), size=(260, 30), font_size=22, depth=7, align="Left"),
        {"name": "Cells", "pos": [-160, -16, 0], "scale": [2, 1, 1], "children": [
            cell("Coins", "icon_coin"), cell("Boards", "icon_upgrades_hoverboard"), cell("Keys", "icon_key"),
            cell("Headstarts", "icon_upgrades_headstart2000"), cell("Scoreboosters", "icon_upgrades_scorebooster"),
            inactive(cell("Character", "icon_ultimate_gift"))]},
        label("OldPrice", "", pos=(90, -20), size=(110, 22), font_size=16, color="#C8D2E0FF", depth=7),
        price]}
    sold_out = inactive({"name": "Inactive", "children": [
        label("Label", "新手礼包已全部购买", size=(400, 30), font_size=22, color="#C8D2E0FF", depth=7)]})
    row["children"] = [sprite("Fill", "white", (0, 0), (552, 76), color="#8A3FA0FF", depth=5), active, sold_out]
    ref = lambda p: {"ref": p}
    row["components"].append({"type": "BundlePurchaseButton", "fields": {
        "activeButtonContents": ref("Active"), "inactiveButtonContents": ref("Inactive"),
        "titleLabel": ref("Active/Title#UILabel"), "nowPriceLabel": ref("Active/PriceButton/Price#UILabel"),
        "oldPriceLabel": ref("Active/OldPrice#UILabel"), "bundle1Icon": ref("Active/Icon1#UISprite"),
        "bundle2Icon": ref("Active/Icon2#UISprite"), "bundle3Icon": ref("Active/Icon3#UISprite"),
        "coinsSlot": ref("Active/Cells/Coins#BundleContentSlot"),
        "rovuriredizSlot": ref("Active/Cells/Boards#BundleContentSlot"),
        "keysSlot": ref("Active/Cells/Keys#BundleContentSlot"),
        "headstartSlot": ref("Active/Cells/Headstarts#BundleContentSlot"),
        "scoreboosterSlot": ref("Active/Cells/Scoreboosters#BundleContentSlot"),
        "characterSlot": ref("Active/Cells/Character#BundleContentSlot")}})
    return row


def viravev_bag_row(kind, title, colour):
    """The platform's gift bag or raffle: its name, one slot per prop (coins, keys, boards, head starts,
    score boosters) joined by plus signs, and the collect button."""
    row = sprite(kind + "Row", "white", (0, 0), (560, 84), color="#1F2A44FF", depth=4, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": "#" + kind, "method": "OnClick"}]}},
        {"type": "UIDragScrollView"}])
    row["components"][0]["fields"]["collider"] = True
    icons = ["icon_coin", "icon_key", "icon_upgrades_hoverboard", "icon_upgrades_headstart2000",
             "icon_upgrades_scorebooster"]
    slots = []
    for i, icon in enumerate(icons):
        slot = inactive({"name": "Slot%d" % i, "pos": [-200 + i * 70, -16, 0], "children": [
            label("Plus", "+", pos=(-30, 0), size=(16, 22), font_size=18, depth=8),
            sprite("Icon", icon, (-10, 0), (24, 24), depth=7, sliced=False),
            label("Amount", "", pos=(16, 0), size=(36, 20), font_size=16, color="#FFE14DFF", depth=8,
               align="Left")]})
        slot["components"] = [{"type": "UIViravevGiftItem", "fields": {
            "labelAmount": {"ref": "Slot%d/Amount#UILabel" % i}, "labelPlus": {"ref": "Slot%d/Plus" % i}}}]
        slots.append(slot)
    collect = sprite("CollectButton", "button_green", (200, -4), (150, 52), color=BUTTON_COLOURS["button_green"],
                     depth=5)
    collect["children"] = [label("Price", "", size=(140, 40), font_size=20, depth=6)]
    row["children"] = [sprite("Fill", "white", (0, 0), (552, 76), color=colour, depth=5),
                       label("Name", title, pos=(-60, 18), size=(340, 30), font_size=22, depth=7, align="Left"),
                       collect] + slots
    row["components"].append({"type": kind, "fields": {
        "labelGiftName": {"ref": "Name#UILabel"}, "labelPrice": {"ref": "CollectButton/Price#UILabel"},
        "uiViravevGiftItems": [{"ref": "Slot%d#UIViravevGiftItem" % i} for i in range(len(icons))]}})
    return row


def coin_shop_title_row():
    """The list's title: the shop writes its text and colour and indents its outline."""
    return {"name": "ListTitle", "layer": "UI", "components": [{"type": "ListTitleComponentHelper", "fields": {
        "label": {"ref": "Label#UILabel"}, "outline": {"ref": "Outline#UISprite"}}}], "children": [
        label("Label", "", size=(540, 40), font_size=28, color="#004A80FF", depth=12),
        sprite("Outline", "white", (0, -22), (540, 3), color="#004A80FF", depth=11)]}


def coin_shop_banner():
    """The sale banner: the discounted packs move into it and stack under its title."""
    return {"name": "ShopBanner", "layer": "UI", "children": [
        sprite("Band", "white", (0, 58), (560, 36), color="#E53935FF", depth=5),
        label("Label", "限时优惠", pos=(0, 58), size=(540, 32), font_size=22, depth=6)]}


def coin_shop_first_purchase_banner():
    """The first-purchase bonus: the gift beside its title, an arrow pointing at the packs."""
    ref = lambda p: {"ref": p}
    return {"name": "FirstPurchaseBanner", "layer": "UI", "components": [
        {"type": "UIWidget", "fields": {"width": 330, "height": 82, "depth": 4}},
        {"type": "FirstPurchaseBonusCharacterHelper", "fields": {
            "_title": ref("Label#UILabel"), "_arrow": ref("Arrow"), "_character": ref("Character"),
            # The live character over the gift, on the stage of the screen the banner is on.
            "_firstPurchaseBonusRenderTextureSetup": {
                "_texture": ref("CharacterPlace#UITexture"), "_prefab": "Prefabs/Characters/RunnerModel",
                "_rotation": [0, 180, 0], "_scale": 0.6,
                "_firstPurchaseBonusIdleAnimation": "Animation/Avatar/TopRunIdle1"}}}],
        "children": [
            sprite("Band", "white", (0, 0), (330, 82), color="#FF8A00FF", depth=5),
            sprite("Character", "icon_ultimate_gift", (-125, 0), (64, 64), depth=7, sliced=False),
            texture("CharacterPlace", "", (-125, 0), (64, 64), color="#FFFFFF00", depth=7),
            label("Label", "", pos=(30, 0), size=(250, 70), font_size=22, depth=6),
            inactive(sprite("Arrow", "white", (140, -34), (14, 14), color="#FFE14DFF", depth=7))]}


def coin_shop_spacer():
    return {"name": "Spacer", "layer": "UI", "children": []}


def third_product_row():
    """One row of the server's direct-payment packs: the icon on its background, title, bonus, tip, price,
    and the deal sticker with its countdown line of a row the shop bonus highlights. The rows the bonus
    highlights stand 70 apart, so a row is at most 62 high."""
    row = sprite("ThirdProductRow", "white", (0, 0), (560, 62), color="#1F2A44FF", depth=4,
                 extra=[{"type": "UIDragScrollView"}])
    # The row takes its taps on a hit area of its own, 290 by 64 in a node drawn to the row's size (the
    # shop sizes it so when it lists the row).
    hit = widget("Hit", (290, 64), depth=10, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": "#ThirdCoinButtonHelper", "method": "OnClick"}]}},
        {"type": "UIDragScrollView"}])
    hit["components"][0]["fields"]["collider"] = True
    hit["scale"] = [560 / 290, 62 / 64, 1]
    row["children"] = [hit,
        sprite("Fill2", "white", (0, 0), (560, 62), color="#1F2A44FF", depth=4),
        sprite("Fill", "white", (0, 0), (552, 54), color="#2E4A7AFF", depth=5),
        sprite("IconBG", "icon_background_normal", (-240, 0), (54, 54), depth=6),
        sprite("Icon", "icon_coinPack_1", (-240, 0), (48, 48), depth=7, sliced=False),
        label("Title", "", pos=(-40, 13), size=(260, 28), font_size=22, depth=7, align="Left"),
        sprite("ReturnIcon", "icon_coin", (-150, -13), (20, 20), depth=7, sliced=False),
        label("ReturnTip", "", pos=(-175, -13), size=(40, 22), font_size=16, color="#FFE14DFF", depth=7,
              align="Left"),
        label("ReturnNum", "", pos=(-20, -13), size=(220, 22), font_size=16, color="#FFE14DFF", depth=7, align="Left"),
        inactive(sprite("TipBg", "white", (120, 16), (120, 24), color="#FF8A00FF", depth=7)),
        inactive(label("TipDesc", "", pos=(120, 16), size=(116, 22), font_size=15, depth=8)),
        inactive(label("PayType", "", pos=(120, -18), size=(116, 20), font_size=13, depth=7)),
        label("Price", "", pos=(200, -4), size=(150, 36), font_size=22, color="#FFE14DFF", depth=7),
        inactive(sprite("RightSticker", "white", (230, 16), (80, 26), color="#E53935FF", depth=8)),
        inactive(label("RightLabel", "", pos=(230, 16), size=(76, 22), font_size=13, depth=9)),
        inactive(label("LimitTime", "", pos=(60, -18), size=(120, 20), font_size=14, color="#FFE14DFF", depth=7))]
    ref = lambda p: {"ref": p}
    row["components"].append({"type": "ThirdCoinButtonHelper", "fields": {
        "icon": ref("Icon#UISprite"), "iconBg": ref("IconBG#UISprite"), "returnIcon": ref("ReturnIcon#UISprite"),
        "tipBg": ref("TipBg#UISprite"), "tipDesc": ref("TipDesc#UILabel"), "itemTitle": ref("Title#UILabel"),
        "returnTip": ref("ReturnTip#UILabel"), "returnNum": ref("ReturnNum#UILabel"), "price": ref("Price#UILabel"),
        "payType": ref("PayType#UILabel"), "fill": ref("Fill#UISprite"), "fill2": ref("Fill2#UISprite"),
        "rightSticker": ref("RightSticker#UISprite"), "rightLabel": ref("RightLabel#UILabel"),
        "limitTime": ref("LimitTime#UILabel")}})
    return row


def shop_footer():
    """The shop screens' footer: back to the menu, the item shop, coins for free, this shop."""
    def item(name, x, action, extra=()):
        node = button(name, "", (x, 0), action, size=(150, 56), depth=21)
        node["children"].extend(extra)
        return node
    sticker = [sprite("CoolDeal", "white", (55, 26), (64, 24), color="#DF3C00FF", depth=24),
               label("CoolDealLine", "", pos=(55, 26), size=(60, 22), font_size=14, depth=25)]
    footer = {"name": "Footer", "pos": [0, -270, 0], "children": [
        item("Menu", -225, ("PushScreen", "FrontUI")), item("Boosts", -75, ("PushScreen", "UpgradesUI_shop"),
                                                           [inactive(label("CoolDealLine", "", pos=(55, 26),
                                                                           size=(60, 22), font_size=14, depth=25))]),
        item("EarnCoins", 75, ("PushScreen", "EarnCoinsScreen")), item("Store", 225, ("PushScreen", "CoinsUI_shop"), sticker)]}
    ref = lambda p: {"ref": "Footer/" + p}
    footer["components"] = [{"type": "ShopFooter", "fields": {
        "menuButtonLabel": ref("Menu/Label#UILabel"), "boostsButtonLabel": ref("Boosts/Label#UILabel"),
        "boostsCoolDealSingleLineLabel": ref("Boosts/CoolDealLine#UILabel"),
        "earnCoinsButtonLabel": ref("EarnCoins/Label#UILabel"), "storeButtonLabel": ref("Store/Label#UILabel"),
        "storeCoolDealSticker": ref("Store/CoolDeal#UISprite"),
        "storeCoolDealSingleLineLabel": ref("Store/CoolDealLine#UILabel")}}]
    return footer


# The payment-method tabs of the direct-payment shop: a column left of the list, WeChat's header on top,
# Alipay's and the telephone bill's below it (at these places in the pause variant, anchored under the
# column's background in the shop). Each header shows its container: WeChat the WeChat list's, Alipay
# the second list's, the telephone bill the phone-bill list's.
PAY_TABS_X = -440
PAY_TABS_PAUSE = {"pos_Tab_W_Open": [PAY_TABS_X, 220, 0], "pos_Tab_W_Close": [PAY_TABS_X, 220, 0],
                  "pos_Tab_A_Open": [PAY_TABS_X, 160, 0], "pos_Tab_A_Close": [PAY_TABS_X, -140, 0],
                  "pos_Tab_T_Open": [PAY_TABS_X, 100, 0], "pos_Tab_T_Close": [PAY_TABS_X, -200, 0]}


def pay_method_tabs(pause):
    """The three collapsible payment-method headers with their indicators and the discount stickers of
    the two direct methods; CoinsUITabHelper opens one and stacks the others."""
    base = "ThirdPay/PayMethodTabs/"
    target = "ThirdPay/PayMethodTabs#CoinsUITabHelper"

    def header(name_, y, text, method, sticker):
        node = sprite(name_, "white", (PAY_TABS_X, y), (180, 56), color="#3D5A8CFF", depth=6, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": target, "method": method}]}}])
        node["components"][0]["fields"]["collider"] = True
        node["children"] = [label("Label", text, pos=(-12, 0), size=(130, 40), font_size=22, depth=7),
                            sprite("Triangle", "icon_arrow_right", (70, 0), (24, 24), sliced=False, depth=7)]
        if sticker:
            node["children"] += [sprite("DiscountBg", "white", (70, 30), (56, 22), color="#DF3C00FF", depth=8),
                                 label("DiscountLabel", "", pos=(70, 30), size=(52, 20), font_size=14, depth=9)]
        return node

    column = {"name": "PayMethodTabs", "children": [
        sprite("Bg", "white", (PAY_TABS_X, 0), (200, 560), color="#2C3E66FF", depth=5),
        header("TabWechat", 220, "微信支付", "Click_Tab_Wechat", True),
        header("TabAirpay", -140, "支付宝支付", "Click_Tab_Airpay", True),
        header("TabTelPay", -200, "话费支付", "Click_Tab_TelPay", False)]}
    ref = lambda p: {"ref": base + p}
    fields = {
        "_tabForWechat": ref("TabWechat"), "_tabForAirpay": ref("TabAirpay"), "_tabForTelPay": ref("TabTelPay"),
        "_tabWechatContainer": {"ref": "ThirdPay/WechatPays"}, "_tabAirpayContainer": {"ref": "ThirdPay/AlipayPays"},
        "_tabTelPayContainer": {"ref": "ThirdPay/PhoneBillPays"},
        "_triangle_Wechat": ref("TabWechat/Triangle"), "_triangle_Airpay": ref("TabAirpay/Triangle"),
        "_triangle3_TelPay": ref("TabTelPay/Triangle"),
        "discountLabel_Wechat": ref("TabWechat/DiscountLabel#UILabel"),
        "discountLabel_Airpay": ref("TabAirpay/DiscountLabel#UILabel"),
        "discountBg_Wechat": ref("TabWechat/DiscountBg#UISprite"),
        "discountBg_Airpay": ref("TabAirpay/DiscountBg#UISprite"),
        "bg": ref("Bg"), "isCoinScreenPauseUI": pause}
    if pause:
        fields.update(PAY_TABS_PAUSE)
    column["components"] = [{"type": "CoinsUITabHelper", "fields": fields}]
    return column


def under(value, path):
    """A row made as a template's root, placed at path inside a layout: its own references and delegate
    targets ("#Type", "Child#Type") gain the path."""
    if isinstance(value, list):
        return [under(v, path) for v in value]
    if not isinstance(value, dict):
        return value
    return {k: (path + v if k in ("ref", "target") and isinstance(v, str) and (v == "" or v.startswith("#"))
                else path + "/" + v if k in ("ref", "target") and isinstance(v, str) else under(v, path))
            for k, v in value.items()}


def month_card_row(table_path):
    """The month card's entry of the vip rows, standing first in the standard list, drawn to the packs'
    width."""
    row = under(LAYOUT_MODULE_TEMPLATES["Prefabs/UI/MonthCardRow"](), table_path + "/MonthCardRow")
    scale = 560 / 680
    row["scale"] = [scale, scale, 1]
    return row


# Where each coin shop's model stage stands in the world.
COIN_SHOP_STAGES = {"CoinsUI_shop": -2510000, "CoinsUI_quick": -2520000, "CoinsUI_quick_Pause": -2530000}
NOT_ENOUGH_CURRENCY_STAGE = -2540000


def coin_shop(name):
    """The coin shop; the shop menu's screen, the quick popup and its pause variant share the layout."""
    popup = name != "CoinsUI_shop"
    pause = name == "CoinsUI_quick_Pause"
    size = (640, 620)
    # The screen stands under every popup (the lowest stand at 40), its lists one above its own panel,
    # so that no popup leaves the shop's rows under a finger; the popups keep theirs over the screens.
    panel_depth = 40 if popup else 2

    def list_area(node_name, table):
        return {"name": node_name, "children": [{"name": "DragPanel", "pos": [0, 0, 0], "components": [
            {"type": "UIPanel", "fields": {"depth": panel_depth + 2, "clipping": "SoftClip",
                                           "clipRegion": [0, -20, 600, 440]}},
            {"type": "UIScrollView", "fields": {"movement": "Vertical", "dragEffect": "Momentum",
                                                "restrictWithinPanel": True}}],
            "children": [{"name": table, "pos": [0, 170, 0]}]}]}

    def fitted_list(area):
        """The shop's standard list fitted to the screen's height by its height resizer (whose heights the
        first-purchase helper changes): the list's node stands at the screen's bottom, its clip region
        and table 360 higher, so that at 720 high the list stands where the centred one does. The drag
        area is one unit high (the resizer stretches it over the list); the scroll bar is a place only."""
        static, top_static, centre = 260, 124, -20
        drag_panel = area["children"][0]
        drag_panel["components"][0]["fields"]["clipRegion"] = [0, 360 + centre, 600, 720 - static - 20]
        drag_panel["children"][0]["pos"][1] += 360
        drag = widget("DragArea", (600, 1), pos=(0, 360 + centre), depth=1, extra=[
            {"type": "UIDragScrollView", "fields": {"scrollView": {"ref": "StandardList/DragPanel#UIScrollView"}}}])
        drag["components"][0]["fields"]["collider"] = True
        area["children"] = [drag] + area["children"] + [{"name": "ScrollBar", "pos": [310, 720 - top_static - 36, 0]}]
        area["components"] = [
            {"type": "UIAnchor", "fields": {"side": "Bottom", "pixelOffset": [0, 0]}},
            {"type": "ScrollViewHeightResizer", "fields": {
                "_scrollBar": {"ref": "StandardList/ScrollBar"}, "_scrollCollider": {"ref": "StandardList/DragArea"},
                "_scrollPanel": {"ref": "StandardList/DragPanel#UIPanel"},
                "_grid": {"ref": "StandardList/DragPanel/Table"}, "_staticObjectsHeight": static,
                "_topStaticObjectsHeight": top_static, "_centerOffset": centre, "_isCoinScreen": True}}]

    # The pay tabs stand in a bar drawn 1.5 times larger. A tab is its hit area (the button) with its two
    # looks squeezed across to 77/197 of their width, so the bar's three-tab places hold: looks 197 wide
    # at -90, 0 and 90, hit areas 77 by 40.
    look_x = 77.0 / 197.0

    def tab(name_, x, text, method, look_width, hit_width):
        def look(look_name, colour):
            node = sprite(look_name, "white", (0, 0), (look_width, 29), color=colour, depth=4)
            node["scale"] = [look_x, 1, 1]
            return node
        return {"name": name_, "pos": [x, 1.5, 0], "components": [
            {"type": "UIWidget", "fields": {"width": hit_width, "height": 40, "depth": 5, "collider": True}},
            {"type": "UIButton", "fields": {"onClick": [{"target": "#CoinScreen", "method": method}]}}],
            "children": [look("Active", "#FFFFFFFF"), look("Inactive", "#3D5A8CFF"),
                         dict(label("Label", text, size=(120, 26), font_size=20, depth=6), scale=[0.8, 0.8, 1])]}

    tabs = group("Tabs", (0, 212), [
        tab("TabPay", -70, "", "OnClickTabXiaoMiPayWeChat", 330, 129),
        inactive(tab("TabPay1", 0, "微信支付", "OnClickTabXiaoMiPayWeChat1", 197, 77)),
        tab("TabMessage", 70, "话费支付", "OnClickTabXiaoMiPayMessage", 330, 129)])
    tabs["scale"] = [1.5, 1.5, 1]
    # Each list stands in its payment method's container, which the payment-method tabs show or hide.
    third = inactive({"name": "ThirdPay", "children": [
        tabs, group("WechatPays", (0, 0), [list_area("PayList", "Table")]),
        group("AlipayPays", (0, 0), [inactive(list_area("PayList1", "Table"))]),
        group("PhoneBillPays", (0, 0), [list_area("MessageList", "Table")])]})
    if name in ("CoinsUI_shop", "CoinsUI_quick_Pause"):
        third["children"].append(pay_method_tabs(pause))
    # The pause variant's list holds packs only; the others keep the month card's row through every fill.
    standard = list_area("StandardList", "Table")
    if not popup:
        fitted_list(standard)
    if not pause:
        drag_panel = next(c for c in standard["children"] if c["name"] == "DragPanel")
        drag_panel["children"][0]["children"] = [month_card_row("StandardList/DragPanel/Table")]
    children = [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099" if popup else "#2C3E66FF", depth=0),
        sprite("Frame", "panel_bg", size=size, color="#2C3E66FF", depth=1),
        sprite("TitleBar", "white", pos=(0, 276), size=(600, 52), color="#3D7BD9FF", depth=2),
        label("Title", "金币商店", pos=(0, 276), size=(520, 44), font_size=30, depth=3),
        {"name": "Outline", "pos": [280, 300, 0], "components": [{"type": "UIWidget", "fields": {
            "width": 10, "height": 10, "depth": 2}}]},
        sprite("ListBg", "white", pos=(0, -20), size=(600, 440), color="#DDE7EEFF", depth=2),
        # The content above the list, stacked by its layout: the first-purchase banner (centred at 220),
        # in the quick shop under the room its helper keeps above it.
        {"name": "DynamicContent", "pos": [0, 262 if popup and not pause else 220, 0],
         "components": [{"type": "VerticalLayout"}], "children": []},
        # The first-purchase banner's live character stands on the shop's model stage, drawn over the
        # banner.
        texture("ModelView", "", size=(1280, 720), depth=8), model_stage(),
        standard, third,
        calls("CloseButton", "关闭", (0, -270), "CoinScreen", "OnClickCloseButton", size=(200, 56))]
    if not popup:
        children[-1] = shop_footer()
    root = screen_root(name, children, popup=popup, panel_depth=panel_depth)
    root["components"].append(model_stage_component((0, COIN_SHOP_STAGES[name], 0)))
    ref = lambda p: {"ref": p}
    root["components"].append({"type": "CoinScreen", "fields": {
        "coinPrefab": COIN_SHOP_UI + "CoinPackRow", "thirdProductItemPrefab": COIN_SHOP_UI + "ThirdProductRow",
        "treasureKeyProductItemPrefab": "" if pause else COIN_SHOP_UI + "TreasureKeyRow",
        "listTitleComponent": COIN_SHOP_UI + "ListTitle", "ShopBanner": COIN_SHOP_UI + "ShopBanner",
        "spacerPrefab": COIN_SHOP_UI + "Spacer",
        "_firstPurchaseBonusBannerPrefab": COIN_SHOP_UI + "FirstPurchaseBanner",
        "NewGiftPrefab": "" if pause else COIN_SHOP_UI + "GiftBundleRow",
        "viravevGiftPrefab": "" if pause else COIN_SHOP_UI + "ViravevGiftRow",
        "viravevRafflePrefab": "" if pause else COIN_SHOP_UI + "ViravevRaffleRow",
        "_table": ref("StandardList/DragPanel/Table"), "_parentDragPanel": ref("StandardList/DragPanel"),
        "_dynamicContentRoot": ref("DynamicContent"),
        "_dynamicContentVerticalLayout": ref("DynamicContent#VerticalLayout"), "_outline": ref("Outline#UIWidget"),
        "goXiaoMi": ref("ThirdPay"),
        "tableWeChat": ref("ThirdPay/WechatPays/PayList/DragPanel/Table"), "parentDragPanelWeChat": ref("ThirdPay/WechatPays/PayList/DragPanel"),
        "tableMessage": ref("ThirdPay/PhoneBillPays/MessageList/DragPanel/Table"),
        "parentDragPanelMessage": ref("ThirdPay/PhoneBillPays/MessageList/DragPanel"),
        "goXiaoMiTabWeChatActive": ref("ThirdPay/Tabs/TabPay/Active#UISprite"),
        "goXiaoMiTabWeChatInactive": ref("ThirdPay/Tabs/TabPay/Inactive#UISprite"),
        "labelXiaoMiTabWeChat": ref("ThirdPay/Tabs/TabPay/Label#UILabel"),
        "goXiaoMiTabMessageActive": ref("ThirdPay/Tabs/TabMessage/Active#UISprite"),
        "goXiaoMiTabMessageInactive": ref("ThirdPay/Tabs/TabMessage/Inactive#UISprite"),
        "labelXiaoMiTabMessage": ref("ThirdPay/Tabs/TabMessage/Label#UILabel"),
        "tableWeChat1": ref("ThirdPay/AlipayPays/PayList1/DragPanel/Table"),
        "parentDragPanelWeChat1": ref("ThirdPay/AlipayPays/PayList1/DragPanel"),
        "goXiaoMiTabWeChatActive1": ref("ThirdPay/Tabs/TabPay1/Active#UISprite"),
        "goXiaoMiTabWeChatInactive1": ref("ThirdPay/Tabs/TabPay1/Inactive#UISprite"),
        "labelXiaoMiTabWeChat1": ref("ThirdPay/Tabs/TabPay1/Label#UILabel"), "tabWeChat2": ref("ThirdPay/Tabs/TabPay1"),
        "isCoins_shop": not popup, "isCoinScreenPauseUI": pause}})
    if not pause:
        root["components"][-1]["fields"]["monthCardButton"] = ref("StandardList/DragPanel/Table/MonthCardRow#MonthCardButton")
    if not popup:
        # While the bonus is offered its banner stands over the list's top: the list is 42 shorter (21 at
        # either end, the resizer keeps its centre).
        root["components"].append({"type": "FirstPurchaseBonusStoreHelper", "fields": {
            "_scrollViewHeightResizer": ref("StandardList#ScrollViewHeightResizer"),
            "FIRST_PURCHASE_BONUS_STATIC_OBJECTS_HEIGHT": 302}})
    if popup and not pause:
        # The quick shop leaves room above its list for the first-purchase banner while the bonus runs.
        # It comes before the shop, so that it listens before the shop's first fill when it is shown.
        root["components"].insert(len(root["components"]) - 1, {"type": "FirstPurchaseBonusQuickShopHelper", "fields": {
            "_scrollViewWidget": ref("ListBg#UISprite"), "_dynamicContentRoot": ref("DynamicContent"),
            "_coinScreen": ref("#CoinScreen"), "_firstPurchaseBonusScrollViewWidgetSize": [600, 356],
            "_yOffset": 84.5}})
    return root


def payment_methods():
    """The payment-method choice: the amount and price, the three method buttons with the two discount
    stickers, the quick-pay box, the special payment and the button that reveals the other methods."""
    target = "PaymentMethods"

    def method(name, text, y, call, sticker=None):
        node = calls_button(name, text, (0, y), "Methods#" + target, call, size=(240, 52), colour="button_green",
                            depth=21)
        if sticker:
            node["children"].append(sprite(sticker[0], "white", (100, 22), (70, 22), color="#E53935FF", depth=23))
            node["children"].append(label(sticker[1], "", pos=(100, 22), size=(66, 20), font_size=14, depth=24))
        return node

    box = sprite("QuickPayBox", "check_box", (-105, 0), (26, 26), depth=22, sliced=False, extra=[
        {"type": "UIToggle", "fields": {"activeWidget": {"ref": "Methods/QuickPay/QuickPayBox/Check#UISprite"},
                                        "onChange": [{"target": "Methods#" + target, "method": "OnCheckMarkChange"}]}}])
    box["components"][0]["fields"]["collider"] = True
    box["children"] = [sprite("Check", "checkmark", (0, 0), (22, 22), color="#35B04AFF", depth=23, sliced=False)]
    special = inactive(calls_button("SpecialBuy", "", (0, -37.5), "Methods#" + target, "ClickTheSpecialBuy",
                                    size=(240, 52), colour="button_green", depth=21))
    special["children"] += [sprite("Logo", "white", (-100, 0), (32, 32), depth=23),
                            inactive({"name": "Discount", "pos": [100, 22, 0], "children": [
                             sprite("Bg", "white", (0, 0), (70, 22), color="#E53935FF", depth=23),
                             label("Label", "", size=(66, 20), font_size=14, depth=24)]})]
    special["components"].append({"type": "TheSpecialBuyHelper", "fields": {
        "buyLogo": {"ref": "Methods/SpecialBuy/Logo#UISprite"},
        "buyNameAndPrice": {"ref": "Methods/SpecialBuy/Label#UILabel"},
        "discountContainer": {"ref": "Methods/SpecialBuy/Discount"},
        "dicountBg": {"ref": "Methods/SpecialBuy/Discount/Bg#UISprite"},
        "dicountLbl": {"ref": "Methods/SpecialBuy/Discount/Label#UILabel"}}})
    node = inactive({"name": "Methods", "pos": [0, -5, 0], "children": [
        sprite("Background", "white", (0, -40), (266, 300), color="#1F2A44FF", depth=20),
        sprite("Outline", "white", (0, -40), (275, 310), color="#3D5A8CFF", depth=19),
        # The screen place of the 3D character (for a set-up that wants one).
        widget("ModelBg", (120, 160), (-200, -40)),
        # The coin artwork; the method choice never shows it.
        inactive(sprite("CoinSplash", "icon_coinPack_3", (0, 150), (110, 110), depth=21, sliced=False)),
        {"name": "Description", "children": [
         label("Amount", "", pos=(0, 130), size=(500, 36), font_size=26, depth=21),
         label("Price", "", pos=(0, 96), size=(500, 30), font_size=22, color="#FFE14DFF", depth=21),
         inactive(label("Hint", "", pos=(0, 66), size=(500, 26), font_size=18, color="#B8C7E6FF",
                        depth=21))]},
        # The first revive's offer, shown in place of the amount and the price.
        inactive({"name": "Revive", "children": [
      label("FirstRevive", "", pos=(0, 110), size=(500, 60), font_size=26, color="#FFE14DFF", depth=21)]}),
        {"name": "Buttons", "pos": [0, 0, 0], "children": [
         method("WeChat", "", 17.5, "ClickWeiXinPay", ("StickerBg1", "Sticker1")),
         method("Alipay", "", -40, "ClickALiPay", ("StickerBg2", "Sticker2")),
         method("Message", "", -120, "ClickBuy")]},
        inactive({"name": "QuickPay", "pos": [0, -80, 0], "children": [
      box, label("Label", "开通支付宝免密支付", pos=(15, 0), size=(200, 28), font_size=16, depth=22,
                 align="Left")]}),
        special,
        inactive(calls_button("OtherMethods", "其他支付方式", (0, -50), "Methods#" + target,
                           "OnClickOtherPayTypes", size=(200, 44), depth=21))]})
    ref = lambda p: {"ref": "Methods/" + p}
    node["components"] = [{"type": target, "fields": {
        "title": ref("Description/Amount#UILabel"), "desc": ref("Description/Price#UILabel"),
        "desc1": ref("Description/Hint#UILabel"), "descriptionGroup": ref("Description"),
        "reviveGroup": ref("Revive"), "firstRevivedesc": ref("Revive/FirstRevive#UILabel"),
        "payType_Message1": ref("Buttons/Message/Label#UILabel"),
        "payType1_Weixin1": ref("Buttons/WeChat/Label#UILabel"),
        "payType2_Zhifubao1": ref("Buttons/Alipay/Label#UILabel"), "threeButtonObject": ref("Buttons"),
        "goButtonOtherPayTypes": ref("OtherMethods"), "coinSplash": ref("CoinSplash"),
        "threeButtons": [ref("Buttons/WeChat"), ref("Buttons/Alipay"), ref("Buttons/Message")],
        "quickPayment": ref("QuickPay"), "checkboxToggle": ref("QuickPay/QuickPayBox#UIToggle"),
        "TheSpecialbuy": ref("SpecialBuy"), "discountLabel2": ref("Buttons/WeChat/Sticker1#UILabel"),
        "discountLabel3": ref("Buttons/Alipay/Sticker2#UILabel"),
        "discountBg1": ref("Buttons/WeChat/StickerBg1#UISprite"), "discountBg2": ref("Buttons/Alipay/StickerBg2#UISprite"),
        "backgroundSprit": ref("Background#UISprite"),
        "outlineSprit": ref("Outline#UISprite"), "modelBg": ref("ModelBg")}}]
    return node


def second_confirm_view():
    """The plain second confirmation: an item beside the showcase character, or a shortfall with the
    pack that covers it; buy, the acknowledge button while payments are stopped, the new confirmation's
    way to the coin shop, and the place of the first-purchase banner."""
    target = "Confirm#SecondConfirmPopup"
    node = inactive({"name": "Confirm", "pos": [0, 0, 0], "children": [
        sprite("BgFill", "white", (0, 40), (560, 171), color="#24365CFF", depth=2),
        {"name": "Item", "children": [
         # The item's 3D character stands over the decoration's place, on the popup's model stage.
         sprite("TopSplat", "white", (-215, 40), (160, 190), color="#34507FFF", depth=3),
         label("PackageDesc", "", pos=(110, 60), size=(300, 150), font_size=24, depth=4,
               overflow="ShrinkContent"),
         inactive(label("PackageDesc1", "", pos=(110, -20), size=(300, 30), font_size=18, depth=4))]},
        inactive({"name": "Shortfall", "children": [
      inactive(label("Desc", "", pos=(0, 130), size=(520, 34), font_size=22, color="#FFE14DFF",
                     depth=4)),
      label("Offer", "", pos=(0, 110), size=(520, 60), font_size=24, depth=4),
      inactive(sprite("CoinSplash", "icon_coinPack_3", (0, 10), (110, 110), depth=4, sliced=False)),
      inactive(sprite("KeySplash", "icon_keyPack_02", (0, 10), (110, 110), depth=4, sliced=False)),
      inactive(sprite("TreasureKeySplash", "treasurekeyPack01", (0, 10), (110, 110), depth=4,
                      sliced=False))]}),
        {"name": "CenterContent", "pos": [0, -24, 0], "children": []},
        inactive(label("WeChatHint", "", pos=(0, 40), size=(520, 80), font_size=22, depth=4)),
        calls_button("Buy", "购买", (120, -150), target, "ClickBuy", size=(220, 60), colour="button_green",
                  depth=21),
        inactive(calls_button("Buy1", "前往购买", (120, -150), target, "GoToScreen", size=(220, 60),
                           colour="button_green", depth=21)),
        calls_button("Cancel", "取消", (-120, -150), target, "ClickCancel", size=(220, 60), depth=21),
        inactive(calls_button("Sure", "知道了", (0, -150), target, "ClickCancel", size=(220, 60), depth=21)),
        inactive(calls_button("GoSure", "去商店", (0, -150), target, "ClickOnGoToShopButton", size=(220, 60),
                           colour="button_green", depth=21)),
        calls_button("GoToShop", "更多金币和钥匙", (0, -215), target, "ClickOnGoToShopButton", size=(260, 44),
                  depth=21)]})
    ref = lambda p: {"ref": "Confirm/" + p}
    node["components"] = [{"type": "SecondConfirmPopup", "fields": {
        "title": {"ref": "Title#UILabel"}, "desc": ref("Shortfall/Desc#UILabel"), "desc1": ref("Shortfall/Offer#UILabel"),
        "packageDesc": ref("Item/PackageDesc#UILabel"), "packageDesc1": ref("Item/PackageDesc1#UILabel"),
        "shortfallGroup": ref("Shortfall"), "itemGroup": ref("Item"), "coinSplash": ref("Shortfall/CoinSplash"),
        "keySplash": ref("Shortfall/KeySplash"), "treasureKeySplash": ref("Shortfall/TreasureKeySplash"),
        "cancelButton": ref("Cancel"), "buyButton": ref("Buy"), "buyButton1": ref("Buy1"), "sure": ref("Sure"),
        "_topSplatSprite": ref("Item/TopSplat#UISprite"), "goGoToShopButton": ref("GoToShop"),
        "labelWeChatHint": ref("WeChatHint#UILabel"), "goSureButton": ref("GoSure"),
        "m_centerContent": ref("CenterContent"), "m_bgFill": ref("BgFill#UISprite"),
        "bannerTemplate": COIN_SHOP_UI + "FirstPurchaseBanner"}}]
    return node


def not_enough_currency_popup():
    """What is missing, the coin or key picture and the one pack that covers it; or, when the
    direct-payment configuration asks for it, the payment-method choice. The popup's model stage stands
    its views' 3D characters and the first-purchase banner's."""
    target = "NotEnoughCurrencyPopup"
    # The pack view's dynamic content: a one-column table in its rows' name order (banner, pack, video),
    # as wide as the widest row; a column of the popup's full content width keeps the rows centred. The
    # vertical layout stacks the spacer (no banner) above the table.
    column = widget("0Column", (560, 2))
    content = {"name": "Content", "pos": [0, -70, 0], "components": [
        {"type": "VerticalLayout", "fields": {"padding": 6}}], "children": [
        widget("Space", (560, 24)),
        {"name": "DynamicContent", "pos": [-280, 0, 0], "components": [
            {"type": "UITable", "fields": {"columns": 1, "cellAlignment": "Center", "sorting": "Alphabetic",
                                           "padding": [0, 3]}}], "children": [column]}]}
    root = screen_root(target, account_frame(target, (620, 600), "") + [
        label("Description", "", pos=(0, 200), size=(540, 40), font_size=24, color="#FFE14DFF", depth=3),
        {"name": "Pack", "children": [
            inactive(sprite("Coins", "icon_coinPack_3", (0, 120), (80, 80), depth=3, sliced=False)),
            inactive(sprite("Keys", "icon_keyPack_02", (0, 120), (80, 80), depth=3, sliced=False)),
            content]},
        payment_methods(), second_confirm_view(),
        calls("CloseButton", "取消", (0, -262), target, "OnCloseClicked", size=(200, 52)),
        texture("ModelView", "", size=(1280, 720), depth=8), model_stage()],
        popup=True, panel_depth=46)
    ref = lambda p: {"ref": p}
    root["components"][0] = {"type": target, "fields": {
        "_popupTitle": ref("Title#UILabel"), "_popupDescription": ref("Description#UILabel"),
        "_uiContentCoins": ref("Pack/Coins"), "_uiContentKeys": ref("Pack/Keys"),
        "_dynamicContentRoot": ref("Pack/Content/DynamicContent"),
        "_dynamicContentVerticalLayout": ref("Pack/Content#VerticalLayout"),
        "_emptySpaceAboveDynamicContent": ref("Pack/Content/Space"),
        "_currencyButtonPrefab": COIN_SHOP_UI + "CoinPackRowNarrow", "methods": ref("Methods#PaymentMethods"),
        "packContent": ref("Pack"), "confirm": ref("Confirm#SecondConfirmPopup"), "closeButton": ref("CloseButton"),
        "_firstPurchaseBonusBannerPrefab": COIN_SHOP_UI + "FirstPurchaseBanner",
        "_uiContentVideoForCoins": COIN_SHOP_UI + "VideoForCoinsRow"}}
    root["components"].append(model_stage_component((0, NOT_ENOUGH_CURRENCY_STAGE, 0)))
    return root


def zeve_coin_popup():
    """The special coin: the balance beside its icon and one narrow pack per special-coin product, in a
    grid of 64-high cells that the popup places from its list's clip region."""
    target = "ZeveCoinPopup"
    root = screen_root(target, account_frame(target, (400, 560), "vu币") + [
        sprite("Icon", "icon_coin", (-60, 180), (40, 40), depth=3, sliced=False),
        label("Balance", "0", pos=(50, 180), size=(160, 40), font_size=28, color="#FFE14DFF", depth=3, align="Left"),
        {"name": "DragPanel", "components": [
            {"type": "UIPanel", "fields": {"depth": 48, "clipping": "SoftClip", "clipRegion": [0, 0, 300, 330]}},
            {"type": "UIScrollView", "fields": {"movement": "Vertical", "dragEffect": "Momentum",
                                                "restrictWithinPanel": True}}],
         "children": [{"name": "Grid", "pos": [0, 105, 0], "components": [{"type": "UIGrid", "fields": {
             "arrangement": "Vertical", "sorting": "Alphabetic", "cellWidth": 264, "cellHeight": 64}}]}]},
        calls("CloseButton", "关闭", (0, -240), target, "OnClose", size=(200, 56))], popup=True, panel_depth=46)
    ref = lambda p: {"ref": p}
    root["components"][0] = {"type": target, "fields": {
        "Title": ref("Title#UILabel"), "Icon": ref("Icon#UISprite"), "BonusLabel": ref("Balance#UILabel"),
        "entryTemplate": COIN_SHOP_UI + "CoinPackRowNarrow", "GridTransform": ref("DragPanel/Grid"),
        "ScrollPanel": ref("DragPanel#UIPanel"), "ScrollView": ref("DragPanel#UIScrollView")}}
    return root


VIDEO_PRIZE_MASK = "Textures/Ads/VideoPrizeMask"  # tools/gen_ad_pictures.py


def quick_video_button(pos, panel_depth):
    """The quick video button: the prize cycle's icon turned a little, a glint kept upright, a caption;
    hidden while a popup shows. Its icon's mask panel stands one above the screen's panel."""
    base = "QuickVideo/Button"
    button = sprite("Button", "button_blue", (0, 0), (150, 150), color=BUTTON_COLOURS["button_blue"], depth=3,
                    extra=[{"type": "UIButton", "fields": {"onClick": [
                        {"target": "QuickVideo#QuickVideoButtonHelper", "method": "OnClick"}]}}])
    button["components"][0]["fields"]["collider"] = True
    # The icon carries its own mask panel: the set-ups cut it to a rounded badge, turned with it.
    mask = {"type": "UIPanel", "fields": {"depth": panel_depth + 1, "clipping": "TextureMask", "clipRegion": [0, 0, 52, 52],
                                          "clipTexture": VIDEO_PRIZE_MASK}}
    button["children"] = [
        sprite("Icon", "icon_key_cloud", (0, 14), (52, 52), depth=5, sliced=False, extra=[mask]),
        sprite("Glint", "icon_upgrade_star_trail", (34, 44), (30, 30), depth=6, sliced=False),
        with_text_id(label("Label", "看视频", pos=(0, -48), size=(140, 32), font_size=22, depth=6),
                     "QUICK_VIDEO_BUTTON_LABEL")]
    return {"name": "QuickVideo", "pos": [pos[0], pos[1], 0], "components": [
        {"type": "QuickVideoButtonHelper", "fields": {
            "_hideWhenPopupsActive": [{"ref": base}], "_defaultIconSprite": {"ref": base + "/Icon#UISprite"},
            "_defaultMaskPanel": {"ref": base + "/Icon#UIPanel"}, "_defaultRotateGlint": {"ref": base + "/Glint"},
            # One set-up per prize kind, all on the button's icon and glint, turned alike.
            "_prizeIconSetups": [{"_prizeType": kind, "_iconPosition": [0, 14, 0], "_iconRotation": [0, 0, -12],
                                  "_iconHeight": 64, "_iconMask": VIDEO_PRIZE_MASK} for kind in ("SuperMysteryBox", "MysteryBox", "MiniMysteryBox", "Keys", "Coins",
                                                  "DailyVideoPrize")]}}],
        "children": [button]}


def coin_shop_screen():
    """The shop menu's coin shop, with the quick video button beside the list."""
    root = coin_shop("CoinsUI_shop")
    root.setdefault("children", []).append(quick_video_button((-480, 120), 2))
    return root


for _coin_shop in ("CoinsUI_shop", "CoinsUI_quick", "CoinsUI_quick_Pause"):
    (HAND_MADE_SCREENS if _coin_shop == "CoinsUI_shop" else HAND_MADE_POPUPS)[_coin_shop] = (
        coin_shop_screen if _coin_shop == "CoinsUI_shop" else lambda n=_coin_shop: coin_shop(n))
HAND_MADE_POPUPS["NotEnoughCurrencyPopup"] = not_enough_currency_popup
HAND_MADE_POPUPS["ZeveCoinPopup"] = zeve_coin_popup
COIN_SHOP_PARTS = {"CoinPackRow": coin_pack_row, "CoinPackRowNarrow": coin_pack_row_narrow,
                   "ListTitle": coin_shop_title_row, "ShopBanner": coin_shop_banner,
                   "FirstPurchaseBanner": coin_shop_first_purchase_banner, "Spacer": coin_shop_spacer,
                   "ThirdProductRow": third_product_row, "TreasureKeyRow": treasure_key_row,
                   "VideoForCoinsRow": video_for_coins_row, "GiftBundleRow": gift_bundle_row,
                   "ViravevGiftRow": lambda: viravev_bag_row("UIViravevGiftButton", "平台礼包", "#2E7A4AFF"),
                   "ViravevRaffleRow": lambda: viravev_bag_row("UIViravevRaffleButton", "平台抽奖", "#7A5A2EFF")}
