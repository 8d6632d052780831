"""The starter gift popup and the coin-back popup, for tools/gen_screen_layouts.py.

Kept in a module of their own so that the layout generator's main file stays merge-friendly; the
generator hands in its building blocks (register(g) with g the generator module)."""

from layouts.kit import clocked
import functools


GIFT_COUNTDOWN = "Prefabs/UI/GiftCountdown"


def register(g):
    label, sprite, screen_root = g.label, g.sprite, g.screen_root

    own_button = functools.partial(g.own_button, size=(220, 64), font=26)

    def new_player_gift_popup():
        own = "#NewPlayerGiftPopup"
        root = screen_root("NewPlayerGiftPopup", [
            sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
            sprite("Frame", "panel_bg", size=(720, 480), color="#2C3E66FF", depth=41),
            label("Title", "新手礼包", pos=(0, 195), size=(560, 50), font_size=36, depth=44),
            label("Line", "免费送你一套装扮和一块滑板", pos=(0, 150), size=(600, 34), font_size=22,
                  color="#FFE14DFF", depth=44),
            sprite("CharacterBg", "panel_bg", (-150, 0), (260, 240), color="#14203AFF", depth=42),
            label("CharacterName", "黑色装扮 + 星星", pos=(-150, -100), size=(260, 34), font_size=24, depth=44),
            sprite("BoardBg", "panel_bg", (150, 0), (260, 240), color="#14203AFF", depth=42),
            sprite("Board", "icon_hoverboard", (150, 20), (200, 130), sliced=False, depth=44),
            label("BoardName", "星星", pos=(150, -100), size=(260, 34), font_size=24, depth=44),
            own_button("ClaimButton", "立即领取", (0, -185), own, "OnClick"),
            g.texture("ModelView", "", size=(1280, 720), depth=43), g.model_stage(),
            sprite("CloseButton", "button_close_big", (330, 210), (40, 40), sliced=False, depth=46, extra=[
                {"type": "UIButton", "fields": {"onClick": [{"target": own, "method": "OnClose"}]}}]),
        ], popup=True, panel_depth=40)
        root["children"][-1]["components"][0]["fields"]["collider"] = True
        root["components"].append(g.model_stage_component((0, -940000, 0)))
        root["components"][0] = {"type": "NewPlayerGiftPopup", "fields": {
            "characterBg": {"ref": "CharacterBg#UISprite"}, "characterName": {"ref": "CharacterName#UILabel"},
            "boardName": {"ref": "BoardName#UILabel"}, "modelStage": {"ref": "#UIModelStage"},
            # The rider stands clear of the name under it.
            "offset": [-3, -74, 0], "scale": [23, 23, 23]}}
        return root

    def coin_back_popup():
        own = "#CustomizationCoinBackPopup"
        root = screen_root("CustomizationCoinBackPopup", [
            sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
            sprite("Frame", "panel_bg", size=(560, 340), color="#2C3E66FF", depth=41),
            label("Title", "金币返还", pos=(0, 125), size=(480, 50), font_size=34, depth=44),
            sprite("Coins", "icon_coinPack_3", (0, 45), (110, 90), sliced=False, depth=44),
            label("Content", "已拥有的装扮会返还金币", pos=(0, -40), size=(480, 70), font_size=24, depth=44,
                  overflow="ShrinkContent"),
            own_button("CloseButton", "确定", (0, -120), own, "OnClose", size=(200, 60), colour="button_blue"),
        ], popup=True, panel_depth=40)
        root["components"][0] = {"type": "CustomizationCoinBackPopup", "fields": {
            "contentLbl": {"ref": "Content#UILabel"}, "closeLbl": {"ref": "CloseButton/Label#UILabel"}}}
        return root

    def hide(node):
        node["active"] = False
        return node

    def flashing(node, rest):
        node["components"].append({"type": "TweenScale", "enabled": False, "fields": {
            "from": [rest, rest, 1], "to": [rest * 1.08, rest * 1.08, 1], "duration": 0.6, "style": "PingPong"}})
        return node

    def price_pair(name, pos):
        # The two-line caption of a buy button: the price over the struck former price.
        return hide({"name": name, "pos": [pos[0], pos[1], 0], "children": [
            label("Purchase", "", pos=(0, 0), size=(190, 30), font_size=24, depth=48),
            struck(label("Origin", "", pos=(0, 15), size=(190, 22), font_size=16, color="#FFD966FF", depth=48))]})

    def struck(node):
        # The rule through a former price; it shows while the price does.
        node["children"] = [sprite("Strike", "white", (0, 0), (84, 2), color="#FFD966FF", depth=49)]
        return node

    def discount_sticker(name, pos):
        node = hide(sprite(name, "white", pos, (96, 46), color="#E53935FF", depth=50))
        node["children"] = [label("Label", "", size=(92, 42), font_size=20, depth=51)]
        return node

    def gift_countdown():
        # The countdown the board-try popup copies under its timer parent when it is made.
        return clocked({"name": "GiftCountdown", "layer": "UI", "components": [
            {"type": "TimerHelper", "fields": {"_background": {"ref": "Back#UISprite"},
                                               "_timerTime": {"ref": "Time#UILabel"}}}],
                "children": [sprite("Back", "panel_bg", (0, 0), (220, 40), color="#02DBA5FF", depth=48),
                             label("Time", "", pos=(0, 0), size=(210, 34), font_size=22, color="#FFFDE5FF",
                                   depth=49)]})

    def try_board_popup():
        own = "#TryRovuriredizPopup"

        def power(name, y, caption):
            return {"name": name, "pos": [190, y, 0], "children": [
                sprite("Background", "panel_bg", (0, 0), (320, 84), color="#0090D9FF", depth=44),
                sprite("Theme", "icon_hoverboard", (-122, 0), (48, 48), sliced=False, depth=45),
                label("Title", caption, pos=(30, 20), size=(230, 28), font_size=18, color="#FFE14DFF",
                      align="Left", depth=45),
                label("Power", "", pos=(30, -12), size=(230, 44), font_size=20, align="Left", depth=45)]}

        try_button = own_button("TryButton", "", (-130, 0), own, "OnClickTry", size=(210, 64),
                                colour="button_blue", depth=46)
        try_button["children"] = [{"name": "VideoLayout", "components": [{"type": "HorizontalLayout", "fields": {
            "alignment": "Center", "padding": 8}}], "children": [
                hide(sprite("VideoIcon", "icon_video", (0, 0), (34, 26), depth=48, sliced=False)),
                label("TryLabel", "免费试用", size=(150, 50), font_size=26, depth=48)]}]
        try_buy = flashing(own_button("BuyButton", "", (130, 0), own, "OnClickBuy", size=(210, 64), depth=46), 0.9)
        try_buy["pos"] = [130, 0, 0]
        try_buy["children"].append(price_pair("PriceTwo", (2, 0)))
        connect = flashing(own_button("ConnectButton", "", (0, 0), own, "OnClickBuy", size=(260, 66), depth=46), 1)
        connect["children"].append(price_pair("PriceTwo", (2, 0)))
        big = sprite("BigCollider", "white", (190, -10), (360, 230), color="#00000000", depth=42, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": own, "method": "OnClickBigCollider"}]}}])
        big["components"][0]["fields"]["collider"] = True
        close = sprite("CloseButton", "button_close_big", (370, 230), (40, 40), sliced=False, depth=47, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": own, "method": "OnClickClose"}]}}])
        close["components"][0]["fields"]["collider"] = True
        close["children"] = [label("X", "×", size=(40, 40), font_size=30, color="#1F2A44FF", depth=48)]
        root = screen_root("TryRovuriredizPopup", [
            sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
            sprite("Frame", "panel_bg", size=(820, 540), color="#2C3E66FF", depth=41),
            big,
            label("MainTitle", "", pos=(0, 228), size=(600, 50), font_size=34, depth=44),
            label("SubTitle", "", pos=(0, 184), size=(660, 32), font_size=22, color="#4E92CEFF", depth=44),
            sprite("ModelBack", "panel_bg", (-200, 12), (320, 280), color="#14203AFF", depth=43),
            g.widget("ModelPlace", (20, 20), pos=(-200, -84), depth=43),
            label("BoardName", "", pos=(-200, -108), size=(300, 34), font_size=26, depth=45),
            power("Power1", 80, "主题一"), power("Power2", -20, "主题二"),
            {"name": "TimerAuthor", "pos": [-200, -150, 0]},
            {"name": "Try", "pos": [0, -215, 0], "children": [try_button, try_buy, discount_sticker("Discount",
                                                                                                   (250, 56))]},
            hide({"name": "Connect", "pos": [0, -215, 0], "children": [connect, discount_sticker("Discount",
                                                                                                 (150, 42))]}),
            close,
            g.texture("ModelView", "", size=(1280, 720), depth=44), g.model_stage()], popup=True, panel_depth=40)
        root["components"].append(g.model_stage_component((0, -930000, 0)))
        root["components"][0] = {"type": "TryRovuriredizPopup", "fields": {
            "mainTitle": {"ref": "MainTitle#UILabel"}, "subTitle": {"ref": "SubTitle#UILabel"},
            "boardName": {"ref": "BoardName#UILabel"},
            "boardPowerlabel1": {"ref": "Power1/Power#UILabel"}, "boardPowerlabel2": {"ref": "Power2/Power#UILabel"},
            "background1": {"ref": "Power1/Background#UISprite"}, "background2": {"ref": "Power2/Background#UISprite"},
            "theme1": {"ref": "Power1/Theme#UISprite"}, "theme2": {"ref": "Power2/Theme#UISprite"},
            "TryObj": {"ref": "Try"}, "tryBuyButton": {"ref": "Try/BuyButton"},
            "connectLabel": {"ref": "Try/BuyButton/Label#UILabel"},
            "purchaseLabel": {"ref": "Try/BuyButton/PriceTwo/Purchase#UILabel"},
            "originPrice": {"ref": "Try/BuyButton/PriceTwo/Origin#UILabel"},
            "TryOriginPriceObj": {"ref": "Try/BuyButton/PriceTwo"},
            "DiscountObj": {"ref": "Try/Discount"}, "discountLabel": {"ref": "Try/Discount/Label#UILabel"},
            "ConnectObj": {"ref": "Connect"},
            "NoTryconnectLabel": {"ref": "Connect/ConnectButton/Label#UILabel"},
            "NoTrypurchaseLabel": {"ref": "Connect/ConnectButton/PriceTwo/Purchase#UILabel"},
            "NoTryoriginPrice": {"ref": "Connect/ConnectButton/PriceTwo/Origin#UILabel"},
            "ConnectOriginPriceObj": {"ref": "Connect/ConnectButton/PriceTwo"},
            "ConectDiscountObj": {"ref": "Connect/Discount"},
            "ConectDiscountLabel": {"ref": "Connect/Discount/Label#UILabel"},
            "ModelPlace": {"ref": "ModelPlace"}, "modelStage": {"ref": "#UIModelStage"},
            "m_timerAuthor": {"ref": "TimerAuthor"}, "m_timerPrefab": GIFT_COUNTDOWN,
            "m_videoIcon": {"ref": "Try/TryButton/VideoLayout/VideoIcon"},
            "m_videoLayout": {"ref": "Try/TryButton/VideoLayout#HorizontalLayout"}}}
        return root

    g.HAND_MADE_POPUPS["NewPlayerGiftPopup"] = new_player_gift_popup
    g.HAND_MADE_POPUPS["TryRovuriredizPopup"] = try_board_popup
    g.LAYOUT_MODULE_TEMPLATES[GIFT_COUNTDOWN] = gift_countdown
    g.HAND_MADE_POPUPS["CustomizationCoinBackPopup"] = coin_back_popup
