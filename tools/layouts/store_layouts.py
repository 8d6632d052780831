"""The shop's offer popups (not enough keys, the bundle advert, the premium shop, the bonus-point mall and
its detail popups, the ten-times score popup) and their row templates, for tools/gen_screen_layouts.py.

Kept in a module of their own so that the layout generator's main file stays merge-friendly; the
generator hands in its building blocks (register(g) with g the generator module)."""

ROW_WIDTH = 680
TEN_TIMES_ROW = "Prefabs/UI/TenTimesScoreRow"
TEN_TIMES_ART = "Prefabs/UI/TenTimesScoreArt"
SUPER_GIFT_ROW = "Prefabs/UI/SuperGiftRow"
THANKS_GIFT_ROW = "Prefabs/UI/ThanksGiftRow"
BONUS_ITEM = "Prefabs/UI/BonusPointItem"
BUY_MESSAGE = "Prefabs/UI/TreasureKeyBuyMessage"
# Where the not-enough-keys popup's model stage stands in the world (next to the coin shops' stages).
NOT_ENOUGH_KEYS_STAGE = -2550000


def register(g):
    label, sprite, screen_root, group = g.label, g.sprite, g.screen_root, g.group
    atlas = g.ATLAS

    hidden = g.inactive

    own_button = g.own_button

    def close_button(own, method, pos, depth=47):
        close = sprite("CloseButton", "button_close_big", pos, (40, 40), sliced=False, depth=depth, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": own, "method": method}]}}])
        close["components"][0]["fields"]["collider"] = True
        close["children"] = [label("X", "×", size=(40, 40), font_size=30, color="#1F2A44FF", depth=depth + 1)]
        return close

    def frame(size, title, title_pos):
        return [sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
                sprite("Frame", "panel_bg", size=size, color="#2C3E66FF", depth=41),
                label("Title", title, pos=title_pos, size=(size[0] - 120, 50), font_size=34, depth=44)]

    def slot(name, icon, x, parent="Contents/"):
        # One content cell: the item's picture with its amount under it.
        return {"name": name, "pos": [x, 0, 0], "components": [
            {"type": "BundleContentSlot", "fields": {"amountField": {"ref": parent + name + "/Amount#UILabel"}}}],
                "children": [
                sprite("Icon", icon, (0, 12), (56, 56), sliced=False, depth=44),
                label("Amount", "", pos=(0, -34), size=(110, 28), font_size=22, color="#FFE14DFF", depth=45)]}

    # ---- not enough keys ------------------------------------------------------------------------------

    def not_enough_keys_popup():
        own = "#NotEnoughKeysPopup"
        root = screen_root("NotEnoughKeysPopup", [
            sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
            sprite("Frame", "panel_bg", size=(600, 171), color="#2C3E66FF", depth=41),
            label("Title", "钥匙不足", pos=(0, 58), size=(480, 44), font_size=32, depth=44),
            group("Desc", (0, 6), [
                sprite("KeyIcon", "icon_keyPack_02", (-230, 0), (60, 60), sliced=False, depth=44),
                label("Description", "", pos=(30, 10), size=(440, 40), font_size=22, depth=44),
                hidden(label("Description2", "", pos=(30, -22), size=(440, 30), font_size=18, depth=44)),
                hidden(label("Description3", "", pos=(30, -46), size=(440, 26), font_size=16, depth=44))]),
            hidden(group("Desc1", (0, 6), [label("Alternative", "", size=(480, 40), font_size=22, depth=44)])),
            hidden(label("NewConfirm", "", pos=(0, 6), size=(500, 60), font_size=22, depth=44)),
            {"name": "Center", "pos": [0, 0, 0]},
            own_button("CancelButton", "放弃", (-130, -52), own, "ClickCancel", colour="button_blue"),
            own_button("BuyButton", "购买", (130, -52), own, "ClickBuy"),
            # the first-purchase banner's character stands on the popup's model stage
            g.texture("ModelView", "", size=(1280, 720), depth=45), g.model_stage()], popup=True, panel_depth=40)
        root["components"][0] = {"type": "NotEnoughKeysPopup", "fields": {
            "popupTitle": {"ref": "Title#UILabel"}, "canCel": {"ref": "CancelButton/Label#UILabel"},
            "buy": {"ref": "BuyButton/Label#UILabel"}, "popupDescription": {"ref": "Desc/Description#UILabel"},
            "popupDescription2": {"ref": "Desc/Description2#UILabel"},
            "popupDescription3": {"ref": "Desc/Description3#UILabel"}, "desc": {"ref": "Desc"},
            "desc1": {"ref": "Desc1"}, "labelNewSecondComfirmDesc": {"ref": "NewConfirm#UILabel"},
            "m_centerContent": {"ref": "Center"}, "m_bgFill": {"ref": "Frame#UISprite"},
            "m_firstPurchaseBonusBannerPrefab": g.COIN_SHOP_UI + "FirstPurchaseBanner"}}
        root["components"].append(g.model_stage_component((0, NOT_ENOUGH_KEYS_STAGE, 0)))
        return root

    # ---- the bundle advert ----------------------------------------------------------------------------

    def package_popup_ad():
        own = "#PackagePopupAd"
        root = screen_root("PackagePopupAd", frame((720, 460), "超值礼包", (0, 190)) + [
            label("SubTitle", "限时特惠，一次拿齐", pos=(0, 148), size=(560, 32), font_size=22, color="#FFE14DFF",
                  depth=44),
            sprite("Bundle1", "icon_bundle_01", (-240, 40), (150, 150), sliced=False, depth=44),
            hidden(sprite("Bundle2", "icon_bundle_02", (-240, 40), (150, 150), sliced=False, depth=44)),
            hidden(sprite("Bundle3", "icon_bundle_03", (-240, 40), (150, 150), sliced=False, depth=44)),
            group("Contents", (-40, 60), [
                slot("Coins", "icon_coin", 0), slot("Boards", "icon_hoverboard", 100), slot("Keys", "icon_key", 200),
                slot("Headstarts", "icon_upgrades_headstart2000", 0), slot("Boosters", "icon_upgrades_scorebooster", 100)]),
            label("People", "", pos=(0, -125), size=(560, 30), font_size=20, depth=44),
            label("Price", "", pos=(0, -165), size=(400, 36), font_size=26, color="#FFE14DFF", depth=44),
            own_button("BuyButton", "立即购买", (-40, -180), own, "OnClickBuyButton", size=(240, 64)),
            close_button(own, "OnClose", (330, 200))], popup=True, panel_depth=40)
        # the head starts and boosters take the second line
        for child in root["children"]:
            if child["name"] == "Contents":
                child["children"][3]["pos"] = [0, -100, 0]
                child["children"][4]["pos"] = [100, -100, 0]
        root["components"][0] = {"type": "PackagePopupAd", "fields": {
            "peopleNumLbl": {"ref": "People#UILabel"}, "priceLbl": {"ref": "Price#UILabel"},
            "packageButtonTF": {"ref": "BuyButton"}, "bundle1Icon": {"ref": "Bundle1#UISprite"},
            "bundle2Icon": {"ref": "Bundle2#UISprite"}, "bundle3Icon": {"ref": "Bundle3#UISprite"},
            "coinsSlot": {"ref": "Contents/Coins#BundleContentSlot"},
            "rovuriredizSlot": {"ref": "Contents/Boards#BundleContentSlot"},
            "keysSlot": {"ref": "Contents/Keys#BundleContentSlot"},
            "headstartSlot": {"ref": "Contents/Headstarts#BundleContentSlot"},
            "scoreboosterSlot": {"ref": "Contents/Boosters#BundleContentSlot"}}}
        return root

    # ---- rows -----------------------------------------------------------------------------------------

    def ten_times_row():
        node = sprite("TenTimesScoreRow", "panel_bg", (0, 0), (ROW_WIDTH, 120), color="#1F2A44FF", depth=1, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": "#TenTimesScoreButton", "method": "OnClick"}]}},
            {"type": "UIDragScrollView"},
            {"type": "TenTimesScoreButton", "fields": {
                "labelTitle": {"ref": "Title#UILabel"}, "labelSubTitle": {"ref": "SubTitle#UILabel"},
                "labelPrice": {"ref": "Price#UILabel"}, "labelCoins": {"ref": "Award/Coins#UILabel"},
                "labelKeys": {"ref": "Award/Keys#UILabel"}, "labelheadStarts": {"ref": "Award/Headstarts#UILabel"},
                "labelScoreBoosters": {"ref": "Award/Scoreboosters#UILabel"}, "goNewProduct": {"ref": "New"},
                "goAfterBuy": {"ref": "AfterBuy"}, "goGreenFill": {"ref": "GreenFill"}, "goAward": {"ref": "Award"},
                "goSelected": {"ref": "Selected"}, "goOpenSkillIcon": {"ref": "OnIcon"},
                "goCloseSkillIcon": {"ref": "OffIcon"}, "goOpenSkillButton": {"ref": "TurnOnButton"},
                "goCloseSkillButton": {"ref": "TurnOffButton"}, "selfBoxCollider": {"ref": "#UISprite"}}}])
        node["components"][0]["fields"]["collider"] = True

        def item_button(name, text, pos, method, colour="button_green"):
            return own_button(name, text, pos, "#TenTimesScoreButton", method, size=(110, 44), colour=colour,
                              depth=4, font=20)
        node["children"] = [
            sprite("GreenFill", "white", (0, 0), (ROW_WIDTH - 10, 110), color="#35B04A40", depth=2),
            sprite("Icon", "icon_upgrades_doubleScore", (-290, 0), (70, 70), sliced=False, depth=3),
            label("Title", "", pos=(-70, 36), size=(380, 36), font_size=26, align="Left", depth=3),
            label("SubTitle", "", pos=(-70, 4), size=(380, 28), font_size=18, align="Left", depth=3),
            g.award_line((-70, -34)),
            label("Price", "", pos=(250, 10), size=(150, 44), font_size=30, color="#FFE14DFF", depth=3),
            hidden(sprite("New", "icon_new", (-300, 40), (40, 24), sliced=False, depth=4)),
            hidden(label("AfterBuy", "已购买", pos=(250, -30), size=(150, 30), depth=3)),
            hidden(label("Selected", "已拥有", pos=(250, 30), size=(150, 36), depth=3)),
            hidden(sprite("OnIcon", "mission_progress_dot_completed", (190, -30), (30, 30), depth=3, sliced=False)),
            hidden(sprite("OffIcon", "mission_progress_dot", (190, -30), (30, 30), depth=3, sliced=False)),
            hidden(item_button("TurnOnButton", "开启", (270, -30), "OnClickTurnOn")),
            hidden(item_button("TurnOffButton", "关闭", (270, -30), "OnClickTurnOff", "button_blue"))]
        return node

    def ten_times_art():
        return {"name": "TenTimesScoreArt", "layer": "UI", "children": [
            sprite("Badge", "panel_bg", (0, 0), (200, 60), color="#F2C14EFF", depth=6),
            sprite("Icon", "icon_upgrades_doubleScore", (-70, 0), (44, 44), sliced=False, depth=7),
            label("Label", "十倍积分", pos=(20, 0), size=(140, 50), font_size=26, color="#1F2A44FF", depth=7)]}

    def super_gift_row():
        own = "#SuperGiftButton"
        node = sprite("SuperGiftRow", "panel_bg", (0, 0), (ROW_WIDTH, 120), color="#5A2A6AFF", depth=1, extra=[
            {"type": "UIDragScrollView"},
            {"type": "SuperGiftButton", "fields": {
                "_title": {"ref": "Title#UILabel"}, "discountLable": {"ref": "Sticker/Label#UILabel"},
                "discountSticker": {"ref": "Sticker#UISprite"}, "_coinLable": {"ref": "Pack/Coins#UILabel"},
                "_keyLable": {"ref": "Pack/Keys#UILabel"}, "_boardLable": {"ref": "Pack/Boards#UILabel"},
                "_expiredTime": {"ref": "Timer#UILabel"}, "_price": {"ref": "BuyButton/Label#UILabel"},
                "poster": {"ref": "Poster"}, "Onsale": {"ref": "OnSale"}}}])
        node["components"][0]["fields"]["collider"] = True
        timer = label("Timer", "", pos=(60, -36), size=(200, 30), font_size=22, depth=3)
        timer["components"].append({"type": "UISuperGiftTimer"})
        node["children"] = [
            sprite("Icon", "icon_ultimate_gift", (-290, 0), (80, 80), sliced=False, depth=3),
            label("Title", "超级礼包", pos=(-90, 36), size=(300, 36), font_size=26, align="Left", depth=3),
            group("Pack", (-90, -2), [
                sprite("CoinIcon", "icon_coin", (-100, 0), (26, 26), sliced=False, depth=3),
                label("Coins", "×12000", pos=(-40, 0), size=(90, 30), font_size=20, align="Left", depth=3),
                sprite("KeyIcon", "icon_key", (20, 0), (26, 26), sliced=False, depth=3),
                label("Keys", "×10", pos=(65, 0), size=(70, 30), font_size=20, align="Left", depth=3),
                sprite("BoardIcon", "icon_hoverboard", (120, 0), (26, 26), sliced=False, depth=3),
                label("Boards", "×10", pos=(165, 0), size=(70, 30), font_size=20, align="Left", depth=3)]),
            timer,
            hidden(sprite("Poster", "panel_bg", (0, 0), (ROW_WIDTH, 120), color="#00000040", depth=2)),
            group("OnSale", (0, 0), []),
            (lambda s: (s.__setitem__("children", [label("Label", "", size=(90, 40), font_size=18, depth=5)]), s)[1])(
                sprite("Sticker", "white", (-240, 40), (96, 40), color="#DF3C00FF", depth=4)),
            own_button("BuyButton", "8元", (250, 0), own, "Buy", size=(150, 56), depth=4)]
        return node

    def thanks_gift_row():
        own = "#ThanksGiftButton"
        node = sprite("ThanksGiftRow", "panel_bg", (0, 0), (ROW_WIDTH, 120), color="#1F4A44FF", depth=1, extra=[
            {"type": "UIDragScrollView"},
            {"type": "ThanksGiftButton", "fields": {
                "_title": {"ref": "Title#UILabel"}, "_6price": {"ref": "BuyButton/Label#UILabel"},
                "_coinNum": {"ref": "Coins#UILabel"}, "_keyNum": {"ref": "Keys#UILabel"},
                "_newLable": {"ref": "New#UILabel"}, "_3descTop": {"ref": "Desc#UILabel"}}}])
        node["components"][0]["fields"]["collider"] = True
        node["children"] = [
            sprite("Icon", "icon_coinPack_2", (-290, 0), (70, 70), sliced=False, depth=3),
            label("Title", "", pos=(-90, 36), size=(300, 36), font_size=26, align="Left", depth=3),
            label("Desc", "", pos=(-90, 4), size=(300, 28), font_size=18, align="Left", depth=3),
            label("Coins", "", pos=(-150, -34), size=(140, 30), font_size=20, align="Left", depth=3),
            label("Keys", "", pos=(0, -34), size=(140, 30), font_size=20, align="Left", depth=3),
            label("New", "", pos=(-300, 44), size=(80, 24), font_size=16, color="#FFE14DFF", depth=4),
            own_button("BuyButton", "", (250, 0), own, "Buy", size=(150, 56), depth=4)]
        return node

    # ---- the premium shop -----------------------------------------------------------------------------

    def advance_shop_popup():
        own = "#AdvanceShopPopup"
        lst = g.clipped_list("ScrollPanel", (0, -20, 700, 440), 120, 44)
        lst["children"] = [{"name": "List", "pos": [-ROW_WIDTH // 2, 200, 0], "components": [
            {"type": "UITable", "fields": {"columns": 1, "padding": [0, 2]}}]}]
        root = screen_root("AdvanceShopPopup", frame((760, 580), "高级商店", (0, 250)) + [
            sprite("Outline", "panel_bg", (0, -20), (712, 452), color="#14203AFF", depth=42), lst,
            close_button(own, "OnCloseHandler", (350, 260))], popup=True, panel_depth=40)
        root["components"][0] = {"type": "AdvanceShopPopup", "fields": {
            "m_table": {"ref": "ScrollPanel/List#UITable"}, "m_parentDragPanel": {"ref": "ScrollPanel#UIScrollView"},
            "m_titlePrefab": "Prefabs/UI/ShopListTitle", "m_superVipPrefab": "Prefabs/UI/VipCardRow",
            "m_revivePrefab": "Prefabs/UI/ReviveRelayRow", "m_doubleCoinPrefab": "Prefabs/UI/DoubleCoinsOffer",
            "m_tenTimesScorePrefab": TEN_TIMES_ROW, "m_permanentPrefab": "Prefabs/UI/UpgradeRowPermanent"}}
        return root

    # ---- the bonus-point mall -------------------------------------------------------------------------

    def bonus_item():
        own = "#BonusPointItem"
        node = sprite("BonusPointItem", "panel_bg", (0, 0), (320, 110), color="#1F2A44FF", depth=45, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": own, "method": "OnBgClick"}]}},
            {"type": "UIDragScrollView"},
            {"type": "BonusPointItem", "fields": {
                "IconSprite": {"ref": "IconPlace/Icon#UISprite"}, "NameLabel": {"ref": "Name#UILabel"},
                "DescriptionLabel": {"ref": "Desc#UILabel"}, "BonusIcon": {"ref": "NotBuy/PointIcon#UISprite"},
                "BonusPointNumLabel": {"ref": "NotBuy/Points#UILabel"}, "NotBuyObj": {"ref": "NotBuy"},
                "BuyedObj": {"ref": "Bought"}}}])
        node["components"][0]["fields"]["collider"] = True
        # The picture stands at (24, -17) in its place, where a board's small picture goes too.
        icon = sprite("Icon", "icon_random_character", (24, -17), (80, 80), sliced=False, depth=46, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": own, "method": "OnIconClick"}]}}])
        icon["components"][0]["fields"]["collider"] = True
        node["children"] = [
            group("IconPlace", (-134, 17), [icon]),
            label("Name", "", pos=(40, 30), size=(200, 30), font_size=22, align="Left", depth=46),
            label("Desc", "", pos=(40, 0), size=(200, 26), font_size=16, align="Left", depth=46),
            group("NotBuy", (40, -32), [
                sprite("PointIcon", "Icon_Medal_68", (-80, 0), (28, 28), sliced=False, depth=46),
                label("Points", "", pos=(-20, 0), size=(100, 28), font_size=20, color="#FFE14DFF", depth=46)]),
            hidden(label("Bought", "已兑换", pos=(40, -32), size=(160, 28), font_size=20, color="#35B04AFF",
                         depth=46))]
        return node

    def bonus_point_popup():
        own = "#BonusPointShopPopup"
        lst = g.clipped_list("ScrollPanel", (0, -30, 680, 360), 120, 44)
        grid = lst["children"][0]
        grid["components"][0]["fields"].update({"maxPerLine": 2, "cellWidth": 336})
        grid["pos"] = [0, 120, 0]
        # The grid stands at x 0 in its holder, which centres the two columns of 336.
        lst["children"] = [group("Columns", (-168, 0), [grid])]
        root = screen_root("BonusPointPopup", frame((740, 560), "", (0, 236)) + [
            group("Header", (0, 190), [
                sprite("Icon", "Icon_Medal_68", (-60, 0), (36, 36), sliced=False, depth=44),
                label("Balance", "", pos=(20, 0), size=(140, 34), font_size=26, color="#FFE14DFF", depth=44),
                sprite("CrystalHeader", "IconCrystal1", (-60, 0), (36, 36), sliced=False, depth=43),
                sprite("CrystalItem", "IconCrystal2", (-60, 0), (28, 28), sliced=False, depth=42)]),
            group("ListTop", (0, 126), []),
            label("Tip", "", pos=(0, -240), size=(640, 30), font_size=18, depth=44),
            lst, close_button(own, "OnClose", (340, 250))], popup=True, panel_depth=40)
        root["components"][0] = {"type": "BonusPointShopPopup", "fields": {
            "Title": {"ref": "Title#UILabel"}, "Icon": {"ref": "Header/Icon#UISprite"},
            "BonusLabel": {"ref": "Header/Balance#UILabel"}, "itemTemplate": BONUS_ITEM,
            "GridTransform": {"ref": "ScrollPanel/Columns/Grid"},
            "ScrollPanel": {"ref": "ScrollPanel#UIPanel"}, "ScrollView": {"ref": "ScrollPanel#UIScrollView"},
            "ChrAtlas": atlas, "BoardAtlas": atlas, "ActivityAtlas": atlas, "GenericAtlas": atlas,
            "ListAnchorsTop": {"ref": "ListTop"}, "Tip": {"ref": "Tip#UILabel"}}}
        return root

    def bonus_detail_popup(name, picture, title, stage):
        own = "#" + name
        # The entry's 3D model stands over "ModelAnchor"; the picture shows only where no model is made.
        root = screen_root(name, frame((560, 420), title, (0, 170)) + [
            sprite("PictureBack", "panel_bg", (0, 40), (220, 180), color="#14203AFF", depth=42),
            sprite("Picture", picture, (0, 40), (140, 140), sliced=False, depth=44),
            g.widget("ModelAnchor", (200, 170), pos=(0, 40)),
            label("Name", "", pos=(0, -70), size=(460, 34), font_size=26, depth=44),
            label("Desc", "", pos=(0, -108), size=(460, 30), font_size=18, depth=44),
            group("NotBought", (0, -165), [
                own_button("BuyButton", "", (0, 0), own, "OnBuyClick", size=(220, 60)),
                sprite("Points", "Icon_Medal_68", (-70, 0), (30, 30), sliced=False, depth=48)]),
            hidden(label("Bought", "已兑换", pos=(0, -165), size=(200, 40), font_size=26, color="#35B04AFF",
                         depth=44)),
            close_button(own, "OnClose", (250, 180))], popup=True, panel_depth=40)
        root["components"][0] = {"type": name, "fields": {
            "Picture": {"ref": "Picture#UISprite"}, "NameLabel": {"ref": "Name#UILabel"},
            "DescLabel": {"ref": "Desc#UILabel"}, "BtnLabel": {"ref": "NotBought/BuyButton/Label#UILabel"},
            "NotBoughtObj": {"ref": "NotBought"}, "BoughtObj": {"ref": "Bought"},
            "ConsumablesIcon": {"ref": "NotBought/Points#UISprite"}, "ActivityAtlas": atlas,
            "GenericAtlas": atlas, "PictureAtlas": atlas, "_modelAnchor": {"ref": "ModelAnchor"},
            "modelStage": {"ref": "#UIModelStage"}}}
        root["children"] += [g.texture("ModelView", "", size=(1280, 720), depth=45), g.model_stage()]
        root["components"].append(g.model_stage_component((0, stage, 0)))
        return root

    # ---- the ten-times score popup --------------------------------------------------------------------

    def ten_times_popup():
        names = ["line1Big", "line1Small", "line2Big", "line2Small", "line3Big", "line3Small"]
        labels = [label(n, "", pos=(110, 100 - 40 * i), size=(420, 36), font_size=26 if i % 2 == 0 else 20, depth=3)
                  for i, n in enumerate(names)]
        root = screen_root("TenTimesScorePopup", [
            sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
            sprite("Frame", "panel_bg", size=(680, 440), color="#2C3E66FF", depth=1), g.character_view(),
            label("TopTitle", "十倍积分", pos=(110, 196), size=(420, 36), font_size=30, color="#FFE14DFF", depth=3),
            label("CenterTitle", "", pos=(110, -110), size=(420, 26), font_size=18, depth=3),
            label("BottomTitle", "", pos=(110, -150), size=(420, 26), font_size=18, depth=3)] + labels + [
            g.game_button("CloseButton", "X", (300, 190), "TenTimesScorePopup", "CloseClicked", size=(56, 56))],
            popup=True, panel_depth=42)
        fields = {n: {"ref": n + "#UILabel"} for n in names}
        fields.update({"topTitle": {"ref": "TopTitle#UILabel"}, "centerTitle": {"ref": "CenterTitle#UILabel"},
                       "bottomTitle": {"ref": "BottomTitle#UILabel"}, "tenTimesScorePrefab": TEN_TIMES_ART,
                       "characterView": {"ref": "CharacterView#UITexture"}})
        root["components"][0] = {"type": "TenTimesScorePopup", "fields": fields}
        return root

    def buy_message():
        own = "#BuyMessage"
        return {"name": "TreasureKeyBuyMessage", "layer": "UI", "active": False, "components": [
            {"type": "BuyMessage", "fields": {"labelTitle": {"ref": "Title#UILabel"},
                                              "labelMessageBoxDes": {"ref": "Desc#UILabel"},
                                              "spriteIcon": {"ref": "Icon#UISprite"}}}], "children": [
            sprite("Frame", "panel_bg", (0, 0), (480, 260), color="#2C3E66FF", depth=60),
            label("Title", "", pos=(0, 96), size=(420, 40), font_size=28, depth=61),
            sprite("Icon", "treasureKeyBig", (-160, 10), (80, 80), sliced=False, depth=61),
            label("Desc", "", pos=(50, 10), size=(300, 80), font_size=20, depth=61),
            own_button("OkButton", "购买", (-100, -90), own, "OnclickMessageboxOk", size=(160, 54), depth=62),
            own_button("CloseButton", "取消", (100, -90), own, "OnClickMessageboxClose", size=(160, 54),
                       colour="button_blue", depth=62)]}

    g.HAND_MADE_POPUPS["NotEnoughKeysPopup"] = not_enough_keys_popup
    g.HAND_MADE_POPUPS["PackagePopupAd"] = package_popup_ad
    g.HAND_MADE_POPUPS["AdvanceShopPopup"] = advance_shop_popup
    g.HAND_MADE_POPUPS["BonusPointPopup"] = bonus_point_popup
    g.HAND_MADE_POPUPS["BonusPointCharacterPopup"] = lambda: bonus_detail_popup(
        "BonusPointCharacterPopup", "icon_random_character", "角色兑换", -1237000)
    g.HAND_MADE_POPUPS["BonusPointBoardPopup"] = lambda: bonus_detail_popup(
        "BonusPointBoardPopup", "icon_hoverboard", "滑板兑换", -1236000)
    g.HAND_MADE_POPUPS["TenTimesScorePopup"] = ten_times_popup
    g.LAYOUT_MODULE_TEMPLATES[TEN_TIMES_ROW] = ten_times_row
    g.LAYOUT_MODULE_TEMPLATES[TEN_TIMES_ART] = ten_times_art
    g.LAYOUT_MODULE_TEMPLATES[SUPER_GIFT_ROW] = super_gift_row
    g.LAYOUT_MODULE_TEMPLATES[THANKS_GIFT_ROW] = thanks_gift_row
    g.LAYOUT_MODULE_TEMPLATES[BONUS_ITEM] = bonus_item
    g.LAYOUT_MODULE_TEMPLATES[BUY_MESSAGE] = buy_message
