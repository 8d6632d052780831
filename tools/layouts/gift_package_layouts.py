"""The three gift package popups ("CustomizeGiftNewPopup", "SpecialGiftPopup", "GiftPopupSingapore"),
for tools/gen_screen_layouts.py.

Each has the same frame: an outline and a background that the code sizes, the title and subtitle, the
item containers 1 to 4 and the featured container 5 (a background with glow and two rays, an amount
label), the picture container 6, container 7 (the ultimate panel of the main popup, the double coins of
the special one), the star groups and the buy buttons. The 3D models of the rewards stand on the
layout's own model stage. The containers' anchors sit at the content origin, so the pixel offsets the
code gives are their positions in the frame."""

REWARDS = "Prefabs/Celebration/Rewards/"
COUNTDOWN = "Prefabs/UI/GiftCountdown"
STAGES = {"CustomizeGiftNewPopup": -1223000, "SpecialGiftPopup": -1224000, "GiftPopupSingapore": -1225000}
# The popup is drawn 1.4 times its frame size: the frame sizes are those of a phone's small popup.
WINDOW_SCALE = 1.4


def register(g):
    label, sprite = g.label, g.sprite

    def hide(node):
        node["active"] = False
        return node

    def button(name, text, pos, own, method, size=(130, 40), colour="button_green", depth=60, font=18):
        node = sprite(name, colour, pos, size, color=g.BUTTON_COLOURS[colour], depth=depth, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": own, "method": method}]}}])
        node["components"][0]["fields"]["collider"] = True
        node["children"] = [label("Label", text, size=(size[0] - 10, size[1] - 6), font_size=font, depth=depth + 1)]
        return node

    def container(n, with_amount=True, amount_y=-30, at_foot=False):
        children = [
            {"name": "Rays", "children": [
                sprite("Ray1", "ray_burst", (0, 0), (96, 96), color="#FFE14D60", depth=44, sliced=False),
                dict(sprite("Ray2", "ray_burst", (0, 0), (96, 96), color="#FFE14D60", depth=44, sliced=False),
                     rot=[0, 0, 22.5])]},
            sprite("Glow", "soft_glow", (0, 0), (110, 120), color="#4E92CEA0", depth=45, sliced=False),
            sprite("Bg", "panel_bg", (0, 0), (75, 88), color="#14203AFF", depth=46),
            sprite("Check", "checkmark", (28, 34), (18, 18), sliced=False, depth=49)]
        children[-1]["active"] = False
        if with_amount:
            amount = label("Amount", "", pos=(0, amount_y), size=(110, 26), font_size=20, color="#FFE14DFF",
                           depth=50)
            if at_foot:
                # Centred on the foot of its box, whatever size the layout gives the box.
                box = {"ref": "Window/Content/Container%d/Bg" % n}
                amount["components"][0]["fields"].update({
                    "bottomAnchor": {"target": box, "relative": 0, "absolute": -13},
                    "topAnchor": {"target": box, "relative": 0, "absolute": 13}})
            children.append(amount)
        return {"name": "Container%d" % n, "children": children}

    def featured():
        node = container(5, with_amount=False)
        node["children"] += [
            label("Line1", "", pos=(0, 100), size=(200, 24), font_size=16, depth=50),
            # The code moves the title's anchor by a small offset from this base.
            {"name": "TitleBase", "pos": [-10, 72, 0], "children": [{"name": "TitleAnchor", "children": [
                label("Line2", "", size=(230, 30), font_size=16, color="#FFE14DFF", depth=50)]}]}]
        return node

    def stars():
        # The decorations of the featured container: three sets, and two pairs shown a moment later.
        spots = {1: [(-120, 40), (-40, -20)], 2: [(-110, 70), (10, 0)], 3: [(-100, 30), (100, 30)],
                 4: [(40, 70), (130, -10)], 5: [(130, 90), (40, -30)], 6: [(-120, 60), (120, 60)],
                 7: [(-120, -30), (120, -30)]}
        out = []
        for n, points in spots.items():
            out.append(hide({"name": "Stars%d" % n, "children": [
                sprite("Star%d" % i, "icon_upgrade_star_trail", p, (22, 22), sliced=False, depth=52)
                for i, p in enumerate(points)]}))
        return out

    def frame(name, own, content, buttons, extra=(), content_y=-140):
        # A round-cornered button with its cross; the discount badge stands in the other top corner.
        close = sprite("CloseButton", "button_close_bigX", (150, 168), (30, 30), color="#F2C14EFF", sliced=False,
                       depth=62, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": own, "method": "ClickClose"}]}}])
        close["components"][0]["fields"]["collider"] = True
        close["children"] = [label("X", "×", size=(30, 30), font_size=26, color="#2C3E66FF", depth=63)]
        # The window's own panel: its alpha hides the content until the popup has built it.
        window = {"name": "Window", "scale": [WINDOW_SCALE, WINDOW_SCALE, 1],
                  "components": [{"type": "UIPanel", "fields": {"depth": 41}}], "children": [
            sprite("Outline", "panel_bg", (0, 0), (309, 539), color="#F2C14EFF", depth=41),
            sprite("Background", "panel_bg", (0, 0), (298, 528), color="#2C3E66FF", depth=42),
            label("Title", "", pos=(0, 152), size=(260, 34), font_size=26, depth=55),
            label("Subtitle", "", pos=(0, 124), size=(270, 24), font_size=16, color="#4E92CEFF", depth=55),
            {"name": "Content", "pos": [0, content_y, 0], "children": content + stars()},
            # The code moves the bottom row's anchor down while a countdown shows.
            {"name": "BottomRow", "pos": [0, -150, 0], "children": [{"name": "Bottom", "children": buttons}]},
            close] + list(extra)}
        root = g.screen_root(name, [
            sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
            window,
            # The models' picture, in a panel over the window's.
            {"name": "ModelLayer", "components": [{"type": "UIPanel", "fields": {"depth": 45}}],
             "children": [g.texture("ModelView", "", size=(1280, 720), depth=56)]},
            g.model_stage()],
            popup=True, panel_depth=40)
        stage = g.model_stage_component((0, STAGES[name], 0))
        stage["fields"]["modelView"] = {"ref": "ModelLayer/ModelView#UITexture"}
        root["components"].append(stage)
        return root

    def slot_refs(prefix, numbers, prefabs):
        refs = {}
        for n in numbers:
            base = "Window/Content/Container%d" % n
            refs.update({
                "container%dAnchor" % n: {"ref": base}, "container%dBg" % n: {"ref": base + "/Bg#UISprite"},
                "container%dGlow" % n: {"ref": base + "/Glow#UISprite"}, "container%dRays" % n: {"ref": base + "/Rays"}})
            if n != 5:
                refs["container%dAmount" % n] = {"ref": base + "/Amount#UILabel"}
        for key, value in prefabs.items():
            refs[key] = REWARDS + value
        if prefabs:  # the spare templates by reward kind
            for key, value in {"Prefab_HeadStart": "PowerupHeadstart2000", "Prefab_Coin": "Coins",
                               "Prefab_Board": "PowerupHoverboard", "Prefab_ScoreBooster": "PowerupScoreBooster",
                               "Prefab_Key": "Key"}.items():
                refs[key] = REWARDS + value
        refs.update({
            "title": {"ref": "Window/Title#UILabel"}, "subtitle": {"ref": "Window/Subtitle#UILabel"},
            "outline": {"ref": "Window/Outline#UISprite"}, "background": {"ref": "Window/Background#UISprite"},
            "_closeButton": {"ref": "Window/CloseButton#UISprite"}, "panelRoot": {"ref": "Window"},
            "container5Line1": {"ref": "Window/Content/Container5/Line1#UILabel"},
            "container5Line2": {"ref": "Window/Content/Container5/TitleBase/TitleAnchor/Line2#UILabel"},
            "modelStage": {"ref": "#UIModelStage"}, "itemStageScale": 9})
        for n in range(1, 8):
            refs["stars%d" % n] = {"ref": "Window/Content/Stars%d" % n}
        return refs

    item_prefabs = {"container1Prefab": "PowerupHeadstart2000", "container2Prefab": "Key",
                    "container3Prefab": "PowerupHoverboard", "container3Prefab_2": "PowerupScoreBooster",
                    "container4Prefab": "Coins"}

    def pay_buttons(own):
        # The single buy button, or the WeChat and Alipay pair with the quick-pay and register rows.
        connect = button("ConnectButton", "", (0, 0), own, "OnConnectClicked", size=(180, 42))
        connect["children"] += [
            hide({"name": "PriceTwo", "children": [
                label("Price", "", pos=(0, 6), size=(170, 24), font_size=18, depth=62),
                label("Origin", "", pos=(0, -12), size=(170, 16), font_size=12, color="#FFD966FF", depth=62)]}),
            hide({"name": "KeyPrice", "children": [
                sprite("Key", "icon_key", (-20, 0), (26, 26), sliced=False, depth=62),
                label("Amount", "", pos=(16, 0), size=(60, 30), font_size=20, depth=62)]})]
        quick = hide({"name": "QuickPayment", "pos": [0, -30, 0], "children": [
            sprite("Box", "button_check_grey", (-70, 0), (18, 18), sliced=False, depth=60, extra=[
                {"type": "UIButton", "fields": {"onClick": [{"target": own, "method": "OnCheckMarkChange"}]}}]),
            sprite("Tick", "checkmark", (-70, 0), (16, 16), sliced=False, depth=61),
            label("Hint", "开通支付宝免密支付", pos=(10, 0), size=(140, 18), font_size=12, depth=60),
            button("Help", "?", (90, 0), own, "ClickQuickAliPayHelp", size=(20, 20), colour="button_blue",
                   font=12)]})
        quick["children"][0]["components"][0]["fields"]["collider"] = True
        pair = hide({"name": "WechatAndAli", "children": [
            button("WeixinButton", "微信支付", (-70, 0), own, "ClickWeiXinPay", size=(128, 40)),
            {"name": "AlipayAnchor", "pos": [70, 0, 0], "children": [
                button("AlipayButton", "", (0, 0), own, "ClickALiPay", size=(128, 40), colour="button_blue")]},
            hide(button("AliQuickPayButton", "", (0, 0), own, "ClickQuickALiPay", size=(180, 40),
                        colour="button_blue")),
            hide(label("OriginalCost", "", pos=(0, 28), size=(200, 16), font_size=12, color="#FFD966FF", depth=60)),
            quick,
            hide(label("HelpTips", "免密支付：小额付款无需输入密码", pos=(0, 40), size=(260, 20), font_size=12,
                       color="#FFE14DFF", depth=63))]})
        return connect, pair

    def discount():
        node = hide(sprite("Discount", "white", (-118, 150), (60, 30), color="#E53935FF", depth=58))
        node["children"] = [label("Label", "", size=(58, 28), font_size=16, depth=59)]
        return node

    def picture():
        # Container 6: the all-characters-and-boards picture and the package's own downloaded one.
        return [hide({"name": "Container6Sprite", "pos": [0, 120, 0], "children": [
            sprite("Gift", "icon_ultimate_gift", (0, 20), (150, 150), sliced=False, depth=50),
            label("Line", "全部角色和滑板一次拥有", pos=(0, -75), size=(260, 28), font_size=20, color="#FFE14DFF",
                  depth=50)]}),
            hide(g.texture("Container6Texture", "", (0, 120), (280, 300), depth=50))]

    def big_collider(own):
        # The enlarged touch area around the package, under the content.
        big = sprite("BigCollider", "white", (0, 40), (290, 260), color="#00000000", depth=43, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": own, "method": "OnClickBigCollider"}]}}])
        big["components"][0]["fields"]["collider"] = True
        return big

    def customize_popup():
        name, own = "CustomizeGiftNewPopup", "#CustomizeGiftNewPopup"
        connect, pair = pay_buttons(own)
        try_buy = button("TryBuyButton", "", (70, 0), own, "OnConnectClicked", size=(128, 40))
        try_buy["children"].append(hide({"name": "PriceTwo", "children": [
            label("Price", "", pos=(0, 6), size=(120, 22), font_size=16, depth=62),
            label("Origin", "", pos=(0, -12), size=(120, 16), font_size=12, color="#FFD966FF", depth=62)]}))
        try_button = button("TryButton", "免费试用", (-70, 0), own, "OnClickTry", size=(128, 40), colour="button_blue")
        try_button["children"] = [{"name": "VideoLayout", "components": [{"type": "HorizontalLayout", "fields": {
            "alignment": "Center", "padding": 4}}], "children": [
                hide(sprite("VideoIcon", "icon_video", (0, 0), (20, 16), depth=62, sliced=False)),
                label("Label", "免费试用", size=(96, 34), font_size=18, depth=61)]}]
        try_group = hide({"name": "Try", "children": [try_button, try_buy, hide(discount())]})
        try_group["children"][2]["pos"] = [110, 28, 0]
        connect_obj = {"name": "Connect", "children": [connect]}
        big = big_collider(own)
        ultimate = hide({"name": "Container7", "pos": [0, 150, 0], "children": [
            label("Tips", "", pos=(0, 150), size=(260, 34), font_size=24, color="#FFE14DFF", depth=50),
            g.texture("Icon", "", (0, 20), (220, 220), depth=50),
            hide(sprite("Wait", "white", (0, 20), (40, 40), color="#FFFFFF80", depth=51)),
            label("OriginalCost", "", pos=(0, -110), size=(200, 24), font_size=16, color="#B0B8C8FF", depth=50),
            label("NowCost", "", pos=(0, -136), size=(200, 28), font_size=22, color="#FFE14DFF", depth=50)]})
        content = [container(1), container(2), container(3), container(4), featured()] + picture() + [ultimate]
        timer = {"name": "TimerAuthor", "pos": [0, 98, 0], "children": [
            hide(label("TimeLeft", "", size=(10, 10), font_size=10, depth=50))]}
        # The badge hangs from the frame's top-left corner; the code moves the corner to the screen's for
        # the ultimate packages, which show no outline.
        badge = discount()
        badge["pos"] = [36, -30, 0]
        top_left = {"name": "TopLeft", "components": [{"type": "UIAnchor", "fields": {
            "side": "TopLeft", "container": {"ref": "Window/Outline"}}}], "children": [badge]}
        root = frame(name, own, content, [connect_obj, pair, try_group], extra=[top_left, timer, big])
        refs = slot_refs("", [1, 2, 3, 4, 5], item_prefabs)
        p = "Window/BottomRow/Bottom/"
        refs.update({
            "goldKeyPrefab": REWARDS + "GoldKey",
            "container6Sprite": {"ref": "Window/Content/Container6Sprite"},
            "container6Texture": {"ref": "Window/Content/Container6Texture#UITexture"},
            "container7Anchor": {"ref": "Window/Content/Container7"},
            "m_ultimateTips": {"ref": "Window/Content/Container7/Tips#UILabel"},
            "m_ultimateOriginalCost": {"ref": "Window/Content/Container7/OriginalCost#UILabel"},
            "m_ultimateNowCost": {"ref": "Window/Content/Container7/NowCost#UILabel"},
            "m_iconTexture": {"ref": "Window/Content/Container7/Icon#UITexture"},
            "m_waitSprite": {"ref": "Window/Content/Container7/Wait"},
            "ConnectObj": {"ref": p + "Connect"}, "connectButton": {"ref": p + "Connect/ConnectButton"},
            "connectButtonAnchor": {"ref": p + "Connect"},
            "connectButtonLabel": {"ref": p + "Connect/ConnectButton/Label#UILabel"},
            "priceTwoObj": {"ref": p + "Connect/ConnectButton/PriceTwo"},
            "connectButtonLabel2": {"ref": p + "Connect/ConnectButton/PriceTwo/Price#UILabel"},
            "originalPriceLabel2": {"ref": p + "Connect/ConnectButton/PriceTwo/Origin#UILabel"},
            "m_keyPriceObj": {"ref": p + "Connect/ConnectButton/KeyPrice"},
            "m_keyPirceLabel": {"ref": p + "Connect/ConnectButton/KeyPrice/Amount#UILabel"},
            "wechatAndAliBtns": {"ref": p + "WechatAndAli"},
            "weixinButton": {"ref": p + "WechatAndAli/WeixinButton"},
            "alipayButtonAnchor": {"ref": p + "WechatAndAli/AlipayAnchor"},
            "alipayButton": {"ref": p + "WechatAndAli/AlipayAnchor/AlipayButton"},
            "alipayButtonLabel": {"ref": p + "WechatAndAli/AlipayAnchor/AlipayButton/Label#UILabel"},
            "aliQuickPayButton": {"ref": p + "WechatAndAli/AliQuickPayButton"},
            "aliQuickPayLabel": {"ref": p + "WechatAndAli/AliQuickPayButton/Label#UILabel"},
            "OriginalCostLabel": {"ref": p + "WechatAndAli/OriginalCost#UILabel"},
            "quickPayment": {"ref": p + "WechatAndAli/QuickPayment"},
            "checkboxToggle": {"ref": p + "WechatAndAli/QuickPayment/Tick"},
            "AlipayHelpTips": {"ref": p + "WechatAndAli/HelpTips"},
            "TryObj": {"ref": p + "Try"}, "tryBuyButton": {"ref": p + "Try/TryBuyButton"},
            "TryConnectLabel": {"ref": p + "Try/TryBuyButton/Label#UILabel"},
            "TryOriginPriceObj": {"ref": p + "Try/TryBuyButton/PriceTwo"},
            "purchaseLabel": {"ref": p + "Try/TryBuyButton/PriceTwo/Price#UILabel"},
            "originPrice": {"ref": p + "Try/TryBuyButton/PriceTwo/Origin#UILabel"},
            "TryDiscountObj": {"ref": p + "Try/Discount"}, "TryDiscountLabel": {"ref": p + "Try/Discount/Label#UILabel"},
            "m_videoIcon": {"ref": p + "Try/TryButton/VideoLayout/VideoIcon"},
            "m_videoLayout": {"ref": p + "Try/TryButton/VideoLayout#HorizontalLayout"},
            "DiscountObj": {"ref": "Window/TopLeft/Discount"},
            "DiscountLabel": {"ref": "Window/TopLeft/Discount/Label#UILabel"},
            "m_topLeftAnchor": {"ref": "Window/TopLeft#UIAnchor"},
            "m_timerAuthor": {"ref": "Window/TimerAuthor"}, "m_timerPrefab": COUNTDOWN,
            "_timeLeftLabel": {"ref": "Window/TimerAuthor/TimeLeft#UILabel"}, "m_bottomAnchor": {"ref": "Window/BottomRow/Bottom"}})
        root["components"][0] = {"type": name, "fields": refs}
        return root

    def special_popup():
        name, own = "SpecialGiftPopup", "#SpecialGiftPopup"
        connect, pair = pay_buttons(own)
        double = container(7)
        double["children"].append(label("DoubleCoinLabel", "", pos=(0, -42), size=(200, 22), font_size=14,
                                        color="#FFE14DFF", depth=50))
        time_left = hide({"name": "TimeLeft", "pos": [0, 98, 0], "children": [
            sprite("Back", "panel_bg", (0, 0), (150, 26), color="#02DBA5FF", depth=48),
            label("Time", "", size=(140, 22), font_size=16, depth=49)]})
        content = [container(1), container(2), container(3), container(4), featured(), hide(double),
                   label("DoubleCoinLine", "", pos=(60, 0), size=(160, 20), font_size=14, color="#FFE14DFF",
                         depth=50)] + picture()
        root = frame(name, own, content, [{"name": "Connect", "children": [connect]}, pair],
                     extra=[discount(), time_left, big_collider(own)])
        refs = slot_refs("", [1, 2, 3, 4, 5, 7], item_prefabs)
        p = "Window/BottomRow/Bottom/"
        refs.update({
            "container7Prefab": REWARDS + "Coins", "DoubleCoinPrefab": REWARDS + "CoinsJackpot",
            "container6Sprite": {"ref": "Window/Content/Container6Sprite"},
            "container6Texture": {"ref": "Window/Content/Container6Texture#UITexture"},
            "container7Amount": {"ref": "Window/Content/Container7/Amount#UILabel"},
            "container7_DoubleCoinLabel": {"ref": "Window/Content/Container7/DoubleCoinLabel#UILabel"},
            "DoubleCoinLabel": {"ref": "Window/Content/DoubleCoinLine#UILabel"},
            "connectButton": {"ref": p + "Connect/ConnectButton"},
            "connectButtonLabel": {"ref": p + "Connect/ConnectButton/Label#UILabel"},
            "wechatAndAliBtns": {"ref": p + "WechatAndAli"},
            "weixinButton": {"ref": p + "WechatAndAli/WeixinButton"},
            "alipayButtonAnchor": {"ref": p + "WechatAndAli/AlipayAnchor"},
            "alipayButton": {"ref": p + "WechatAndAli/AlipayAnchor/AlipayButton"},
            "alipayButtonLabel": {"ref": p + "WechatAndAli/AlipayAnchor/AlipayButton/Label#UILabel"},
            "aliQuickPayButton": {"ref": p + "WechatAndAli/AliQuickPayButton"},
            "aliQuickPayLabel": {"ref": p + "WechatAndAli/AliQuickPayButton/Label#UILabel"},
            "OriginalCostLabel": {"ref": p + "WechatAndAli/OriginalCost#UILabel"},
            "quickPayment": {"ref": p + "WechatAndAli/QuickPayment"},
            "checkboxToggle": {"ref": p + "WechatAndAli/QuickPayment/Tick"},
            "AlipayHelpTips": {"ref": p + "WechatAndAli/HelpTips"},
            "DiscountObj": {"ref": "Window/Discount"}, "DiscountLabel": {"ref": "Window/Discount/Label#UILabel"},
            "TimeLeft": {"ref": "Window/TimeLeft"}, "_time": {"ref": "Window/TimeLeft/Time#UILabel"}})
        root["components"][0] = {"type": name, "fields": refs}
        return root

    def singapore_popup():
        name, own = "GiftPopupSingapore", "#GiftPopupSingapore"
        connect = button("ConnectButton", "", (0, 0), own, "OnConnectClicked", size=(180, 42))
        # The tag stands on the window's top-left corner, above the title's line: a long title spans
        # the window's width.
        tag = hide(sprite("OnlyOnce", "white", (-118, 186), (66, 28), color="#E53935FF", depth=58))
        tag["children"] = [label("Tag", "", size=(64, 26), font_size=14, depth=59)]
        picture = hide({"name": "Container6Sprite", "children": [
            sprite("Gift", "icon_ultimate_gift", (0, 120), (120, 120), sliced=False, depth=50)]})
        # The models stand large over their boxes: the amounts sit at the boxes' feet, below them, in the
        # four-pack's large boxes and in the smaller ones beside the featured character alike.
        content = [container(n, amount_y=-50, at_foot=True) for n in (1, 2, 3, 4)] + [featured(), picture]
        # The content stands higher than in the other two popups: the amounts under the smaller boxes
        # beside the featured character (a frame of 362, a lower row at 48) stay clear of the buy button,
        # and the four-pack's top row (at 175, in a frame of 400) stays under the subtitle.
        root = frame(name, own, content, [connect], extra=[tag], content_y=-120)
        refs = slot_refs("", [1, 2, 3, 4, 5], item_prefabs)
        refs.update({
            "container6Sprite": {"ref": "Window/Content/Container6Sprite"},
            "connectButton": {"ref": "Window/BottomRow/Bottom/ConnectButton"},
            "connectButtonLabel": {"ref": "Window/BottomRow/Bottom/ConnectButton/Label#UILabel"},
            "onlyOneTimeObj": {"ref": "Window/OnlyOnce"}, "tagText_": {"ref": "Window/OnlyOnce/Tag#UILabel"}})
        root["components"][0] = {"type": name, "fields": refs}
        return root

    g.HAND_MADE_POPUPS["CustomizeGiftNewPopup"] = customize_popup
    g.HAND_MADE_POPUPS["SpecialGiftPopup"] = special_popup
    g.HAND_MADE_POPUPS["GiftPopupSingapore"] = singapore_popup
