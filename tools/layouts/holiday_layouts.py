"""The red packets' popup and the celebration's buttons for them, the red-envelope page, the 4399 gift-code
popup and the WeChat red-packet marquee, for tools/gen_screen_layouts.py.

Kept in a module of their own so that the layout generator's main file stays merge-friendly; the
generator hands in its building blocks (register(g) with g the generator module)."""


RED_ENVELOPES = "Prefabs/UI/RedEnvelopesManager"

RED = "#C62828FF"
DARK_RED = "#8E1B1BFF"
GOLD = "#FFD54FFF"


def register(g):
    label, sprite, screen_root, inactive = g.label, g.sprite, g.screen_root, g.inactive

    def button(name, text, pos, target, method, size=(220, 64), colour="button_green", depth=46, font=26):
        node = sprite(name, colour, pos, size, color=g.BUTTON_COLOURS[colour], depth=depth, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": target, "method": method}]}}])
        node["components"][0]["fields"]["collider"] = True
        node["children"] = [label("Label", text, size=(size[0] - 12, size[1] - 10), font_size=font, depth=depth + 1)]
        return node

    def close_button(target, pos, depth=48):
        node = sprite("CloseButton", "button_close_big", pos, (44, 44), sliced=False, depth=depth, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": target, "method": "OnClose"}]}}])
        node["components"][0]["fields"]["collider"] = True
        return node

    def red_packet_popup():
        own = "#RedPacketPopup"
        open_btn = sprite("OpenButton", "red_packet_open", (0, -20), (150, 150), sliced=False, depth=46, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": own, "method": "OnClickOpen"}]}}])
        open_btn["components"][0]["fields"]["collider"] = True
        share = button("ShareButton", "分享得钥匙", (190, -190), own, "OnClickShare", size=(180, 56),
                       colour="button_blue", font=22)
        rule_text = label("RuleText", "每天可以打开免费红包和付费红包，付费红包打开后限时购买。", size=(460, 200),
                          font_size=22, depth=53, align="Left", overflow="ResizeHeight")
        rules = inactive({"name": "RulePanel", "pos": [0, 0, 0], "children": [
            sprite("Dim", "white", size=(4000, 4000), color="#000000A0", depth=50),
            sprite("Frame", "panel_bg", size=(520, 380), color="#2C3E66FF", depth=51),
            label("Title", "活动规则", pos=(0, 150), size=(400, 44), font_size=30, depth=53),
            {"name": "Layout", "pos": [0, 100, 0], "components": [
                {"type": "VerticalLayout", "fields": {"padding": 6}}], "children": [rule_text]},
            button("CloseRule", "知道了", (0, -145), own, "OnCloseRule", size=(200, 60), colour="button_blue",
                   depth=54)]})
        mask = inactive(sprite("MaskPanel", "white", size=(4000, 4000), color="#00000001", depth=60))
        mask["components"][0]["fields"]["collider"] = True
        root = screen_root("RedPacketPopup", [
            sprite("Dim", "white", size=(4000, 4000), color="#000000A0", depth=0),
            sprite("Frame", "panel_bg", size=(520, 560), color=RED, depth=41),
            sprite("Top", "panel_bg", (0, 170), (500, 200), color=DARK_RED, depth=42),
            label("Title", "新年红包", pos=(0, 240), size=(400, 50), font_size=36, color=GOLD, depth=44),
            g.avatar_item("Avatar", (0, 160), size=80, depth=44),
            label("Name", "", pos=(0, 100), size=(400, 34), font_size=24, depth=44),
            label("Remain", "今日剩 0 个", pos=(0, -130), size=(300, 34), font_size=24, color=GOLD, depth=44),
            open_btn,
            button("RuleButton", "规则", (-190, -190), own, "OnClickRule", size=(140, 56), colour="button_blue",
                   font=22),
            share, close_button(own, (240, 260)), rules, mask], popup=True, panel_depth=40)
        root["components"][0] = {"type": "RedPacketPopup", "fields": {
            "m_rulePanel": {"ref": "RulePanel"}, "m_ruleLabel": {"ref": "RulePanel/Layout/RuleText#UILabel"},
            "m_ruleLayout": {"ref": "RulePanel/Layout#VerticalLayout"}, "m_avatarItem": {"ref": "Avatar#AvatarItem"},
            "m_nameLabel": {"ref": "Name#UILabel"}, "m_remainLabel": {"ref": "Remain#UILabel"},
            "m_openBtn": {"ref": "OpenButton#UISprite"}, "m_shareBtn": {"ref": "ShareButton"},
            "m_maskPanel": {"ref": "MaskPanel"}}}
        return root

    def red_packet_buttons():
        # The celebration's free and buy buttons for a red-packet award not paid yet.
        own = "RedPacketButtons#RedPacketCelebrationButtonHelper"
        buy = button("BuyButton", "", (0, 0), own, "OnClickBuyButton", size=(220, 64))
        buy["children"] = [label("Price", "", size=(200, 30), font_size=26, depth=48),
                           label("OriginalPrice", "", pos=(0, 16), size=(200, 22), font_size=18, color=GOLD,
                                 depth=48)]
        layout = inactive({"name": "Layout", "pos": [0, -180, 0], "components": [
            {"type": "HorizontalLayout", "fields": {"padding": 24}}], "children": [
                button("FreeButton", "免费领取", (0, 0), own, "OnClickFreeButton", size=(220, 64)), buy,
                button("CancelButton", "放弃", (0, 0), own, "OnClickCancelButton", size=(160, 64),
                       colour="button_blue")]})
        return {"name": "RedPacketButtons", "pos": [0, 0, 0], "components": [
            {"type": "RedPacketCelebrationButtonHelper", "fields": {
                "m_layout": {"ref": "RedPacketButtons/Layout#HorizontalLayout"},
                "m_freeButton": {"ref": "RedPacketButtons/Layout/FreeButton"},
                "m_buyButton": {"ref": "RedPacketButtons/Layout/BuyButton"},
                "m_priceLabel": {"ref": "RedPacketButtons/Layout/BuyButton/Price#UILabel"},
                "m_originalPriceLabel": {"ref": "RedPacketButtons/Layout/BuyButton/OriginalPrice#UILabel"}}}],
                "children": [layout]}

    def signed_4399_popup():
        own = "#Signed4399GiftPopup"
        field = sprite("Input", "panel_bg", (60, -20), (300, 56), color="#1B2A4AFF", depth=44, extra=[
            {"type": "UIInput", "fields": {"label": {"ref": "Input/Text#UILabel"}, "defaultText": "请输入礼包码",
                                           "characterLimit": 32}}])
        field["components"][0]["fields"]["collider"] = True
        field["children"] = [label("Text", "请输入礼包码", size=(280, 44), font_size=22, color="#C8D2E6FF",
                                   depth=45, align="Left")]
        packages = [inactive({"name": "Package%d" % i, "pos": [-170, -20, 0], "children": [
            sprite("Box", icon, size=(110, 110), sliced=False, depth=44),
            label("Name", name, pos=(0, -70), size=(160, 28), font_size=20, color=GOLD, depth=44)]})
            for i, (icon, name) in enumerate((("icon_gift", "新手礼包"), ("icon_goldenBox", "豪华礼包")))]
        root = screen_root("Signed4399GiftPopup", [
            sprite("Dim", "white", size=(4000, 4000), color="#000000A0", depth=0),
            sprite("Frame", "panel_bg", size=(620, 380), color="#2C3E66FF", depth=41),
            label("Title", "4399礼包兑换", pos=(0, 140), size=(480, 50), font_size=34, depth=44),
            label("Hint", "输入礼包码领取奖励", pos=(60, 50), size=(300, 30), font_size=20, color="#B8C7E6FF", depth=44),
            field] + packages + [
            button("ExchangeButton", "兑换", (60, -120), own, "OnClick", size=(200, 60)),
            close_button(own, (280, 160))], popup=True, panel_depth=40)
        root["components"][0] = {"type": "Signed4399GiftPopup", "fields": {
            "packageIds": [1, 2], "packageItems": [{"ref": "Package0"}, {"ref": "Package1"}],
            "product": {"ref": "Input#UIInput"}}}
        return root

    def marquee():
        root = screen_root("Marquee", [
            sprite("Back", "white", (0, 262), (900, 44), color="#00000090", depth=1),
            sprite("Icon", "red_envelope", (-420, 262), (36, 36), sliced=False, depth=2),
            label("Message", "微信红包火热派送中", pos=(20, 262), size=(800, 36), font_size=24, color=GOLD, depth=2,
                  align="Left")], popup=True, panel_depth=70)
        root["components"][0] = {"type": "MarqueePopup", "fields": {"message1": {"ref": "Message#UILabel"}}}
        return root

    def red_envelopes_manager():
        own = "#RedEnvelopesPage"

        def page_button(name, text, pos, method, size=(240, 64), colour="button_green"):
            return button(name, text, pos, own, method, size=size, colour=colour, depth=16)

        cover = inactive({"name": "Page0", "children": [
            sprite("Envelope", "red_envelope", (0, 20), (260, 260), sliced=False, depth=11),
            label("Title", "恭喜获得红包", pos=(0, 190), size=(500, 50), font_size=36, color=GOLD, depth=12),
            page_button("OpenButton", "拆红包", (0, -170), "Open")]})
        download = page_button("DownloadButton", "下载游戏", (140, -170), "OpenUrl", colour="button_blue")
        coupon = inactive({"name": "Page1", "children": [
            sprite("Coupon", "panel_bg", size=(560, 420), color="#FFF3E0FF", depth=11),
            label("Reward", "", pos=(0, 140), size=(500, 40), font_size=28, color="#8E1B1BFF", depth=12),
            label("Code", "", pos=(0, 60), size=(500, 40), font_size=30, color="#C62828FF", depth=12),
            inactive(label("Tips", "", pos=(0, -10), size=(500, 60), font_size=20, color="#5D4037FF", depth=12)),
            label("Info", "", pos=(0, -80), size=(520, 50), font_size=18, color="#5D4037FF", depth=12),
            page_button("SaveButton", "保存激活码", (-140, -170), "GetCapture"), download,
            close_button(own, (260, 190), depth=16)]})
        for child in coupon["children"]:
            if child["name"] == "CloseButton":
                child["components"][1]["fields"]["onClick"][0]["method"] = "Hide"
        guide = inactive({"name": "Page2", "children": [
            sprite("Guide", "panel_bg", size=(560, 420), color="#FFF3E0FF", depth=11),
            label("Title", "兑换攻略", pos=(0, 160), size=(400, 44), font_size=30, color="#8E1B1BFF", depth=12),
            label("Steps", "复制激活码，到官方活动页面输入即可兑换现金", pos=(0, 60), size=(500, 80), font_size=22,
                  color="#5D4037FF", depth=12),
            label("Code", "", pos=(0, -30), size=(500, 40), font_size=30, color="#C62828FF", depth=12),
            page_button("BackButton", "返回", (0, -170), "CloseHelp", colour="button_blue")]})
        root = inactive({"name": "Root", "children": [
            sprite("Dim", "white", size=(4000, 4000), color="#000000C0", depth=10), cover, coupon, guide]})
        root["children"][0]["components"][0]["fields"]["collider"] = True
        fly = inactive(label("FlyTips", "", pos=(0, -280), size=(600, 40), font_size=24, color=GOLD, depth=20))
        event_system = inactive({"name": "EventSystem", "layer": "UI", "components": [
            {"type": "UICamera", "fields": {"depth": 40}}]})
        node = {"name": "RedEnvelopesManager", "layer": "UI", "components": [
            {"type": "RedEnvelopesManager", "fields": {"Page": {"ref": "#RedEnvelopesPage"}}},
            {"type": "RedEnvelopesPage", "fields": {
                "canvas": {"ref": ""}, "uiCamera": {"ref": "EventSystem#UICamera"},
                "redEnvelopesManager": {"ref": "#RedEnvelopesManager"},
                "eventSystem": {"ref": "EventSystem"}, "root": {"ref": "Root"}, "page0": {"ref": "Root/Page0"},
                "page1": {"ref": "Root/Page1"}, "page2": {"ref": "Root/Page2"},
                "infoText": {"ref": "Root/Page1/Info#UILabel"}, "tips": {"ref": "Root/Page1/Tips#UILabel"},
                "saveBtnText": {"ref": "Root/Page1/SaveButton/Label#UILabel"},
                "downloadText": {"ref": "Root/Page1/DownloadButton/Label#UILabel"},
                "downloadBtn": {"ref": "Root/Page1/DownloadButton"},
                "rewardInfoText": {"ref": "Root/Page1/Reward#UILabel"},
                "cdkeyText": {"ref": "Root/Page1/Code#UILabel"},
                "helpPageCdkeyText": {"ref": "Root/Page2/Code#UILabel"}, "flyTips": {"ref": "FlyTips#UILabel"}}},
            {"type": "UIRoot", "fields": {"manualWidth": 1280, "manualHeight": 720, "fitWidth": True,
                                          "fitHeight": True}},
            {"type": "UIPanel", "fields": {"depth": 95}}],
            "children": [event_system, root, fly]}
        return node

    celebration = g.HAND_MADE_POPUPS["CelebrationPopup"]

    def celebration_with_red_packet():
        root = celebration()
        # The title over a red-packet prize while it is revealed.
        title = label("Label", "新年红包", size=(500, 56), font_size=34, color=GOLD, depth=9)
        title["components"][0]["fields"].update({"effect": "Outline", "effectColor": "#1F2A44FF",
                                                 "effectDistance": [2, 2]})
        root["children"] += [red_packet_buttons(),
                             inactive({"name": "RedPacketTitle", "pos": [0, 250, 0], "children": [title]})]
        root["components"][0]["fields"].update({
            "m_redPacketTitle": {"ref": "RedPacketTitle"},
            "m_redPacketButtonHelper": {"ref": "RedPacketButtons#RedPacketCelebrationButtonHelper"}})
        return root

    g.HAND_MADE_POPUPS["RedPacketPopup"] = red_packet_popup
    g.HAND_MADE_POPUPS["Signed4399GiftPopup"] = signed_4399_popup
    g.HAND_MADE_POPUPS["Marquee"] = marquee
    g.HAND_MADE_POPUPS["CelebrationPopup"] = celebration_with_red_packet
    g.LAYOUT_MODULE_TEMPLATES[RED_ENVELOPES] = red_envelopes_manager
