"""The welfare hub "WelfarePopup" and its tab panels under Prefabs/DynamicLoad/Welfare, for
tools/gen_screen_layouts.py (register(g) with g the generator module).

The hub: a strip of twelve tab items (four show at a time; the strip scrolls with more), the arrows,
the close button, the panel container and the model stage the first-pay panel draws its models on.
Each panel finds its widgets by name; the reward rows carry a WelfareButton with its three looks."""

PANEL_DIR = ("Prefabs", "DynamicLoad", "Welfare")
TABS = ["Login", "NewLoginAct", "HuiLiu", "WeiXinAttention", "Share", "FreeBoard", "Lottery", "FirstPay", "Upgrade",
        "Treasure", "Recharge", "CostTreasures"]
CELL = 250


def register(g):
    label, sprite, calls_button, screen_root, widget, texture = (
        g.label, g.sprite, g.calls_button, g.screen_root, g.widget, g.texture)

    hidden = g.inactive

    def profile_sprite(name, sprite_name, pos, size, depth):
        node = sprite(name, sprite_name, pos, size, depth=depth, sliced=False)
        node["components"][0]["fields"]["atlas"] = g.PROFILE_ATLAS
        return node

    def tab_item(i):
        path = "TabScroll/Grid/Tab%02d" % i
        node = widget("Tab%02d" % i, (236, 84), pos=(i * CELL, 0), depth=20, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": path + "#WelfareTabItem", "method": "OnItemClick"}]}},
            {"type": "WelfareTabItem", "fields": {
                "ObjActive": {"ref": path + "/On"}, "ObjNotActive": {"ref": path + "/Off"},
                "ActiveLabel": {"ref": path + "/On/Label#UILabel"},
                "NotActiveLabel": {"ref": path + "/Off/Label#UILabel"},
                "TabTexture": {"ref": path + "/Icon#UISprite"}, "m_alert": {"ref": path + "/Red"}}}],
            children=[
                hidden({"name": "On", "children": [
                    sprite("Back", "button_green", (0, 0), (236, 84), color="#F5A623FF", depth=21),
                    label("Label", "", pos=(28, 0), size=(160, 40), font_size=26, depth=23)]}),
                {"name": "Off", "children": [
                    sprite("Back", "panel_bg", (0, 0), (236, 84), color="#35508AFF", depth=21),
                    label("Label", "", pos=(28, 0), size=(160, 40), font_size=24, depth=23, color="#D6E4FFFF")]},
                sprite("Icon", "icon_question", (-80, 0), (56, 56), depth=24, sliced=False),
                hidden(sprite("Red", "badge_dot", (104, 30), (20, 20), color="#E53935FF", depth=25, sliced=False))])
        node["components"][0]["fields"]["collider"] = True
        return node

    def welfare_popup():
        own = "#WelfarePopup"
        strip = {"name": "TabScroll", "pos": [0, 184, 0], "components": [
            {"type": "UIPanel", "fields": {"depth": 41, "clipping": "SoftClip", "clipRegion": [0, 0, 4 * CELL, 96],
                                           "clipSoftness": [8, 0]}},
            {"type": "UIScrollView", "fields": {"movement": "Horizontal", "dragEffect": "MomentumAndSpring"}}],
            "children": [{"name": "Grid", "pos": [-1.5 * CELL, 0, 0], "components": [{"type": "UIGrid", "fields": {
                "arrangement": "Horizontal", "sorting": "None", "cellWidth": CELL, "cellHeight": 90,
                "hideInactive": True}}], "children": [tab_item(i) for i in range(12)]}]}
        root = screen_root("WelfarePopup", [
            sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
            sprite("Frame", "panel_bg", (0, -30), (1180, 600), color="#22345CFF", depth=1),
            sprite("Header", "white", (0, 194), (1180, 100), color="#1A2848FF", depth=2),
            label("Title", "福利", pos=(0, 250), size=(300, 36), font_size=28, depth=4, color="#FFD966FF"),
            widget("Outline", (1180, 600), pos=(0, -30), depth=1),
            strip,
            calls_button("Left", "<", (-556, 184), own, "OnClickLeft", size=(50, 84), depth=30),
            calls_button("Right", ">", (556, 184), own, "OnClickRight", size=(50, 84), depth=30),
            calls_button("CloseButton", "X", (556, 250), own, "OnCloseClick", size=(50, 44), depth=30),
            {"name": "Panels", "pos": [0, -90, 0], "children": []},
            texture("ModelView", "", size=(1280, 720), depth=60), g.model_stage()], popup=True, panel_depth=40)
        root["components"][0] = {"type": "WelfarePopup", "fields": {
            "TabGridTrans": {"ref": "TabScroll/Grid"}, "outline": {"ref": "Outline#UIWidget"},
            "winContainer": {"ref": "Panels"}, "TabScroll": {"ref": "TabScroll#UIScrollView"},
            "modelStage": {"ref": "#UIModelStage"}}}
        root["components"].append(g.model_stage_component((0, -520000, 0)))
        return root

    # ---- the panels ---------------------------------------------------------------------------------------

    def panel(name, component, children):
        return {"name": name, "layer": "UI", "components": [{"type": component, "fields": {}}],
                "children": [sprite("Back", "panel_bg", (0, 0), (1120, 430), color="#2C3E66FF", depth=5)] + children}

    def welfare_button(path, pos, size=(150, 52), normal="领取"):
        """A row's claim button: its three looks and the click sent to its WelfareButton."""
        node = widget("Btn", size, pos=pos, depth=12, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": path + "#WelfareButton", "method": "OnBtnClick"}]}},
            {"type": "WelfareButton", "fields": {
                "ObjNormal": {"ref": path + "/Normal"}, "ObjDeActive": {"ref": path + "/DeActive"},
                "ObjGot": {"ref": path + "/Got"}}}],
            children=[
                {"name": "Normal", "children": [
                    sprite("Fill", "button_green", (0, 0), size, color="#35B04AFF", depth=13),
                    label("Label", normal, size=(size[0] - 12, size[1] - 10), font_size=24, depth=14)]},
                hidden({"name": "DeActive", "children": [
                    sprite("Fill", "button_blue", (0, 0), size, color="#7A869AFF", depth=13),
                    label("Label", "未达成", size=(size[0] - 12, size[1] - 10), font_size=22, depth=14,
                          color="#E0E0E0FF")]}),
                hidden({"name": "Got", "children": [
                    sprite("Fill", "white", (0, 0), size, color="#4A5A78FF", depth=13),
                    label("Label", "已领取", size=(size[0] - 12, size[1] - 10), font_size=22, depth=14,
                          color="#B8C7E6FF")]})])
        node["components"][0]["fields"]["collider"] = True
        return node

    def bar(path, pos, width):
        node = sprite("Bar", "white", pos, (width, 16), color="#16223CFF", depth=8, extra=[
            {"type": "UIProgressBar", "fields": {"foreground": {"ref": path + "/Fill#UISprite"}}}])
        fill = sprite("Fill", "white", (-width / 2, 0), (width, 16), color="#FFD966FF", depth=9)
        fill["components"][0]["fields"]["pivot"] = "Left"
        node["children"] = [fill]
        return node

    def progress_row(grid, i, icon, y, item=None):
        path = "%s/Item%d" % (grid, i + 1)
        components = []
        if item:  # the row's own component, linked to its labels and bar
            components = [{"type": item, "fields": {
                "DescLabel": {"ref": path + "/Desc#UILabel"}, "KeyLabel": {"ref": path + "/Key#UILabel"},
                "CurrentProgressLabel": {"ref": path + "/Progress#UILabel"},
                "Progress": {"ref": path + "/Bar#UIProgressBar"}}}]
        row = {"name": "Item%d" % (i + 1), "pos": [0, y, 0]}
        if components:
            row["components"] = components
        return dict(row, children=[
            sprite("Row", "panel_bg", (0, 0), (1040, 52), color="#1F2A44FF", depth=6),
            label("Desc", "", pos=(-400, 0), size=(220, 40), font_size=24, depth=8, align="Left"),
            bar(path + "/Bar", (-60, 0), 300),
            label("Progress", "", pos=(-60, 0), size=(300, 30), font_size=18, depth=10),
            sprite("Icon", icon, (200, 0), (40, 40), depth=8, sliced=False),
            label("Key", "", pos=(270, 0), size=(100, 40), font_size=24, depth=8, color="#FFD966FF", align="Left"),
            welfare_button(path + "/Btn", (430, 0), size=(140, 44))])

    def progress_panel(name, component, title, icon, rows, item=None):
        items = [progress_row("Grid", i, icon, 180 - i * 58, item) for i in range(rows)]
        return panel(name, component, [
            label("Title", title, pos=(0, 205), size=(600, 30), font_size=20, depth=8, color="#B8C7E6FF"),
            {"name": "Grid", "pos": [0, -20, 0], "children": items}])

    def get_button(own, method, pos, size=(260, 64), name="Button"):
        # The caption is the panel's to write: "立即领取 " or "已领取" by the claim's state.
        node = calls_button(name, "", pos, own, method, size=size, colour="button_green", depth=14)
        node["children"] += [sprite("Overlay", "white", (0, size[1] / 4), (size[0] - 10, 14), color="#FFFFFF40", depth=15),
                             hidden(sprite("Fill2", "white", (0, 0), size, color="#7A869AFF", depth=14))]
        return node

    def first_pay_panel():
        own = "#WelfareFirstPayPanel"

        def box(i, pos, icon, caption):
            return {"name": "Box%d" % i, "pos": [pos[0], pos[1], 0], "children": [
                sprite("Frame", "icon_award_bg", (0, 0), (150, 176), color="#3B5A9AFF", depth=7),
                sprite("Glow", "white", (0, 10), (130, 120), color="#FFFFFF18", depth=8),
                widget("Bg", (110, 110), pos=(0, 16), depth=9),
                sprite("Icon", icon, (0, 16), (64, 64), depth=9, sliced=False),
                label("Caption", caption, pos=(0, -46), size=(140, 26), font_size=18, depth=10, color="#D6E4FFFF"),
                label("Amount", "", pos=(0, -70), size=(140, 28), font_size=24, depth=10, color="#FFD966FF")]}

        character = {"name": "Box5", "pos": [-360, 10, 0], "children": [
            sprite("Frame", "icon_award_bg", (0, 0), (260, 360), color="#5B3A9AFF", depth=7),
            sprite("Glow", "white", (0, 20), (230, 300), color="#FFFFFF14", depth=8),
            widget("Bg", (200, 280), pos=(0, 10), depth=9),
            profile_sprite("Portrait", "summerHolidayCharacter01", (80, 130), (64, 64), 11),
            label("Line1", "", pos=(0, -130), size=(240, 30), font_size=20, depth=10),
            label("Line2", "", pos=(0, -158), size=(240, 30), font_size=22, depth=10, color="#FFD966FF")]}
        stars = [hidden(sprite("Stars%d" % i, "icon_new", (-460 + 40 * i, 190), (34, 34), depth=12, sliced=False))
                 for i in (1, 2, 3)]
        return panel("FirstPay", "WelfareFirstPayPanel", [
            label("Headline", "累计充值6元，即可领取首充大礼", pos=(140, 190), size=(640, 40), font_size=28, depth=8,
                  color="#FFD966FF"),
            character,
            box(1, (-60, 70), "icon_upgrades_headstart2000", "开局冲刺"),
            box(2, (120, 70), "icon_key", "钥匙"),
            box(3, (300, 70), "icon_upgrades_scorebooster", "得分加成"),
            box(4, (480, 70), "icon_coin", "金币"),
            get_button(own, "OnFirstPayClick", (210, -150), name="FirstPayBtn")] + stars)

    def login_panel():
        own = "#WelfareLoginPanel"
        awards = [("icon_coin", "金币x5000 滑板x10"), ("treasureTickHero", "英雄宝物券x1"), ("icon_key", "滑板x10 钥匙x5"),
                  ("icon_coinPack_2", "金币x10000 冲刺x6"), ("treasureTickLegend", "传说宝物券x1"),
                  ("icon_keyPack_02", "钥匙x10 加成x6"), ("icon_random_character", "角色 鬼鬼")]
        days = []
        for i, (icon, text) in enumerate(awards):
            x = -450 + i * 150
            children = [
                sprite("Frame", "icon_award_bg", (0, 0), (136, 220), color="#3B5A9AFF", depth=7),
                label("Day", "第%d天" % (i + 1), pos=(0, 86), size=(130, 30), font_size=22, depth=9, color="#FFD966FF"),
                sprite("Icon", icon, (0, 10), (80, 80), depth=9, sliced=False),
                label("Award", text, pos=(0, -72), size=(126, 56), font_size=16, depth=9, overflow="ResizeHeight"),
                hidden(sprite("Check", "checkmark", (40, 40), (48, 48), depth=11, sliced=False))]
            if i == 6:
                children[2] = profile_sprite("Icon", "zombieboy", (0, 10), (80, 80), 9)
            days.append({"name": "Day%d" % (i + 1), "pos": [x, 40, 0], "children": children})
        return panel("Login", "WelfareLoginPanel", [
            label("Headline", "每天登录领取奖励，连续七天", pos=(0, 190), size=(640, 36), font_size=26, depth=8),
            {"name": "Days", "children": days},
            get_button(own, "OnLoginGotClick", (0, -170))])

    def hui_liu_panel():
        packs = [(2, 4000), (3, 6000), (5, 10000)]
        items = []
        for i, (keys, coins) in enumerate(packs):
            path = "HuiLiu_GridTrans/Pack%d" % (i + 1)
            items.append({"name": "Pack%d" % (i + 1), "pos": [-340 + i * 340, 0, 0], "children": [
                sprite("Frame", "icon_award_bg", (0, 10), (300, 300), color="#3B5A9AFF", depth=7),
                label("Day", "第%d天" % (i + 1), pos=(0, 130), size=(200, 32), font_size=24, depth=9, color="#FFD966FF"),
                sprite("CoinIcon", "icon_coin", (-60, 50), (64, 64), depth=9, sliced=False),
                label("Coins", "x%d" % coins, pos=(-60, 0), size=(120, 30), font_size=22, depth=9),
                sprite("KeyIcon", "icon_key", (60, 50), (64, 64), depth=9, sliced=False),
                label("Keys", "x%d" % keys, pos=(60, 0), size=(120, 30), font_size=22, depth=9),
                welfare_button(path + "/Btn", (0, -90))]})
        return panel("HuiLiu", "WelfareHuiLiuPanel", [
            label("Headline", "欢迎回来！回流礼包每天领取一份", pos=(0, 190), size=(700, 36), font_size=26, depth=8),
            # The package items, in package order by name.
            {"name": "HuiLiu_GridTrans", "children": items}])

    def share_panel():
        own = "#WelfareSharePanel"

        def share(name, x, text, method, icon):
            btn = calls_button(name, text, (x, -80), own, method, size=(260, 70), colour="button_green", depth=12)
            btn["children"] += [sprite("Icon", icon, (-100, 0), (44, 44), depth=14, sliced=False),
                                hidden(sprite("Reward", "icon_key", (120, 34), (40, 40), depth=15, sliced=False))]
            return btn
        return panel("Share", "WelfareSharePanel", [
            sprite("Key", "icon_keyPack_01", (0, 90), (120, 120), depth=8, sliced=False),
            label("Headline", "每天分享到QQ或微信，各得1把钥匙", pos=(0, 0), size=(700, 40), font_size=28, depth=8),
            share("QQ", -180, "分享到QQ", "QQShare", "icon_qq_90"),
            share("WX", 180, "分享到微信", "WXShare", "weixin_01")])

    def wei_xin_panel():
        return panel("WeiXinAttention", "WelfareWeiXinAttentionPanel", [
            sprite("Icon", "weixin_01", (0, 90), (120, 120), depth=8, sliced=False),
            label("Headline", "关注官方微信公众号，获取最新福利", pos=(0, 0), size=(700, 40), font_size=28, depth=8),
            label("Account", "公众号：guiyingjixing2015", pos=(0, -40), size=(700, 32), font_size=22, depth=8,
                  color="#FFD966FF"),
            calls_button("Follow", "复制并打开微信", (0, -120), "#WelfareWeiXinAttentionPanel", "OnClickWeiXinAttention",
                         size=(300, 64), colour="button_green", depth=12)])

    def free_board_panel():
        return panel("WelfareFreeBoard", "WelfareFreeBoardPanel", [
            sprite("Icon", "icon_hoverboard", (0, 90), (120, 120), depth=8, sliced=False),
            label("Headline", "关注官方微信，免费领取滑板", pos=(0, 0), size=(700, 40), font_size=28, depth=8),
            calls_button("Follow", "去关注", (0, -120), "#WelfareFreeBoardPanel", "OnClickBtnWeChat",
                         size=(260, 64), colour="button_green", depth=12)])

    def upgrade_panel():
        rows = [(5, "icon_coin", "金币x10000 滑板x10"), (10, "icon_key", "钥匙x5 英雄宝物券x1"),
                (15, "icon_random_board", "星星滑板的炫彩主题"), (20, "icon_coinPack_2", "金币x20000 传说宝物券x1"),
                (25, "icon_keyPack_02", "钥匙x10 滑板x10"), (30, "icon_random_board", "极速滑板")]
        items = []
        for i, (level, icon, text) in enumerate(rows):
            path = "Grid/Row%d" % (i + 1)
            # the row's award objects: the board rows show their board in the icon
            item = {"CharacterObj": None, "HoverboardObj": None, "SuperBoxObj": None}
            if icon == "icon_random_board":
                item["HoverboardObj"] = {"ref": path + "/Icon"}
            fields = {k: v for k, v in item.items() if v is not None}
            items.append({"name": "Row%d" % (i + 1), "pos": [0, 0, 0],
                          "components": [{"type": "WelfareUpgradeItem", "fields": fields}], "children": [
                sprite("Row", "panel_bg", (0, 0), (1040, 56), color="#1F2A44FF", depth=6),
                label("Level", "%d级" % level, pos=(-440, 0), size=(120, 40), font_size=26, depth=8, color="#FFD966FF"),
                sprite("Icon", icon, (-330, 0), (44, 44), depth=8, sliced=False),
                label("Desc", text, pos=(-60, 0), size=(460, 40), font_size=22, depth=8, align="Left"),
                welfare_button(path + "/Btn", (430, 0), size=(140, 46))]})
        grid = {"name": "Grid", "pos": [0, 170, 0], "components": [{"type": "UIGrid", "fields": {
            "arrangement": "Vertical", "sorting": "None", "cellWidth": 1040, "cellHeight": 64,
            "hideInactive": True}}], "children": items}
        return panel("Upgrade", "WelfareUpgradePanel", [
            label("Title", "等级达到要求即可领取升级奖励", pos=(0, 205), size=(600, 30), font_size=20, depth=8,
                  color="#B8C7E6FF"), grid])

    def treasure_panel():
        t = "Grid/Template"
        template = {"name": "Template", "active": False, "components": [{"type": "WelfareTreasureItem", "fields": {}}],
                    "children": [
                        sprite("Bg", "panel_bg", (0, 0), (240, 330), color="#3B5A9AFF", depth=6),
                        hidden(sprite("HeadYellow", "white", (0, 140), (240, 40), color="#F5A623FF", depth=7)),
                        sprite("HeadBlue", "white", (0, 140), (240, 40), color="#3D7BD9FF", depth=7),
                        label("Name", "", pos=(0, 140), size=(220, 34), font_size=22, depth=9),
                        sprite("Icon", "icon_random_character", (0, 40), (120, 120), depth=8, sliced=False),
                        label("Price", "", pos=(0, -50), size=(220, 30), font_size=20, depth=9, color="#B8C7E6FF"),
                        sprite("Strike", "white", (0, -50), (140, 3), color="#E53935FF", depth=10),
                        hidden(calls_button("BtnKey", "", (0, -115), t + "#WelfareTreasureItem", "OnItemClick",
                                            size=(180, 56), colour="button_green", depth=11)),
                        hidden(calls_button("BtnCoin", "", (0, -115), t + "#WelfareTreasureItem", "OnItemClick",
                                            size=(180, 56), colour="button_blue", depth=11)),
                        hidden(sprite("Bought", "checkmark", (80, 40), (48, 48), depth=12, sliced=False)),
                        hidden(label("BtnBought", "已购买", pos=(0, -115), size=(180, 40), font_size=24, depth=11,
                                     color="#B8C7E6FF"))]}
        for name, icon in (("BtnKey", "icon_key"), ("BtnCoin", "icon_coin")):
            btn = next(c for c in template["children"] if c["name"] == name)
            btn["children"].append(sprite("Icon", icon, (-60, 0), (34, 34), depth=13, sliced=False))
        grid = {"name": "Grid", "pos": [-390, -10, 0], "components": [{"type": "UIGrid", "fields": {
            "arrangement": "Horizontal", "sorting": "None", "cellWidth": 260, "cellHeight": 340,
            "hideInactive": True}}], "children": [template]}
        return panel("Treasure", "WelfareTreasurePanel", [
            label("Time", "", pos=(0, 200), size=(600, 34), font_size=24, depth=8, color="#FFD966FF"), grid])

    def key_used_panel():
        return progress_panel("RechargeTreasureKeys", "WelfareTreasureKeyUsedPanel", "消耗宝物钥匙，返还宝物钥匙",
                              "treasurekey", 7, item="WelfareTreasureUsedItem")

    def recharge_panel():
        return progress_panel("Recharge", "WelfareRechargePanel", "累计充值达到档位，领取钥匙返利", "icon_key", 7)

    panels = {"FirstPay": first_pay_panel, "Login": login_panel, "HuiLiu": hui_liu_panel, "Share": share_panel,
              "WeiXinAttention": wei_xin_panel, "WelfareFreeBoard": free_board_panel, "Upgrade": upgrade_panel,
              "Treasure": treasure_panel, "RechargeTreasureKeys": key_used_panel, "Recharge": recharge_panel}
    g.HAND_MADE_POPUPS["WelfarePopup"] = welfare_popup
    for name, make in panels.items():
        g.EXTRA_TEMPLATES["/".join(PANEL_DIR + (name,))] = make
