"""The typed sales popup, the quick-buy popup and the first-purchase bonus popup, for
tools/gen_screen_layouts.py (register(g) with g the generator module)."""

from layouts.kit import clocked
PROFILE = "UI/Atlases/Profile"


def register(g):
    label, sprite, screen_root, hidden = g.label, g.sprite, g.screen_root, g.inactive

    def own_button(own, name, text, pos, method, size=(240, 68), font=28, **rest):
        return g.own_button(name, text, pos, own, method, size, font=font, inset=(14, 10), **rest)

    def close_button(own, pos, method="ClosePopup"):
        node = sprite("CloseButton", "button_close_bigX", pos, (40, 40), color="#C0392BFF", sliced=False,
                      depth=48, extra=[{"type": "UIButton", "fields": {"onClick": [{"target": own, "method": method}]}}])
        node["components"][0]["fields"]["collider"] = True
        node["children"] = [label("Cross", "X", size=(36, 36), font_size=26, depth=49)]
        return node

    def icon(name, sprite_name, pos, size, depth=44, atlas=None):
        node = sprite(name, sprite_name, pos, size, sliced=False, depth=depth)
        if atlas:
            node["components"][0]["fields"]["atlas"] = atlas
        return node

    def group(name, pos, children, active=True):
        node = {"name": name, "pos": [pos[0], pos[1], 0], "children": children}
        return node if active else hidden(node)

    # The reward's model stands over the background; the amount goes under it.
    def item(n, x, text):
        return hidden(group(f"Container{n}", (x, -20), [
            sprite("Bg", "panel_bg", (0, 10), (120, 120), color="#14203AFF", depth=42),
            label("Amount", text, pos=(0, -38), size=(110, 30), font_size=24, color="#FFE14DFF", depth=45)]))

    # The buy button and its text each pulse on their own; the popup switches the two by its offer.
    def pulsing(button):
        def pulse(node):
            node.setdefault("components", []).append({"type": "TweenScale", "enabled": False, "fields": {
                "from": [1, 1, 1], "to": [1.06, 1.06, 1], "duration": 0.6, "style": "PingPong"}})
        pulse(button)
        pulse(next(c for c in button["children"] if c["name"] == "Label"))
        return button

    def first_pay_popup():
        own = "#FirstPayPopup"
        content = [
            hidden(sprite("EffectskillBackground", "panel_bg", (0, -10), (620, 220), color="#1B2B50FF", depth=41)),
            hidden(group("CoinsGroup", (-130, -10), [icon("DoubleCoins", "icon_doubleCoins", (0, 0), (170, 170))])),
            hidden(label("Container5Line1", "金币x2", pos=(120, -10), size=(260, 60), font_size=44,
                         color="#FFE14DFF", depth=45)),
            {"name": "Container5Bg", "pos": [-130, -10, 0]},
            hidden(group("ReviveGroup", (0, -10), [
                icon("Badge", "badge_revive", (-150, 0), (150, 150), atlas=PROFILE),
                label("Line", "倒下后立即复活", pos=(100, 0), size=(300, 44), font_size=30, depth=45)])),
            # The code places the effect-skill mark at (-79, 31) in this group, tilted, at 0.8 of its size.
            group("CheckPlace", (-171, 47), [
                hidden(icon("Container5Check", "icon_effectskill1_popup", (-79, 31), (64, 64), depth=46))]),
            label("Container5Line2", "", pos=(0, 78), size=(400, 36), font_size=26, color="#FFE14DFF", depth=45),
            item(1, -210, "x8"),
            item(2, -70, "x3"),
            item(3, 70, "x3"),
            item(4, 210, "x8888"),
            hidden(group("MonthCardBackground", (0, -10), [
                sprite("Back", "panel_bg", (0, 0), (620, 220), color="#2E5A3AFF", depth=41),
                icon("Keys", "icon_keyPack_03", (-200, 0), (150, 150)),
                label("Line1", "", pos=(80, 40), size=(400, 40), font_size=28, depth=45),
                label("Line2", "", pos=(80, -30), size=(400, 40), font_size=24, depth=45)])),
            hidden(group("MonthCardBackground_Gold", (0, -10), [
                sprite("Back", "panel_bg", (0, 0), (620, 220), color="#6B4E12FF", depth=41),
                icon("Gold", "icon_goldbar", (-200, 0), (150, 150)),
                group("Other", (0, 0), [
                    label("Line1", "", pos=(80, 40), size=(400, 40), font_size=28, depth=45),
                    label("Line2", "", pos=(80, -30), size=(400, 40), font_size=24, depth=45)]),
                hidden(group("CU", (0, 0), [
                    label("Line1", "", pos=(80, 40), size=(400, 40), font_size=28, depth=45),
                    label("Line2", "", pos=(80, -30), size=(400, 40), font_size=24, depth=45)])),
                own_button(own, "TipButton", "?", (280, 80), "ShowMonthCardGoldTipPopup", size=(44, 44),
                           colour="button_blue", font=26)])),
            hidden(group("MonthCardBackground_WhiteGold", (0, -10), [
                sprite("Back", "panel_bg", (0, 0), (620, 220), color="#4A5A6EFF", depth=41),
                icon("Keys", "icon_keyPack_05", (-200, 0), (150, 150)),
                label("Line1", "", pos=(80, 40), size=(400, 40), font_size=28, depth=45),
                label("Line2", "", pos=(80, -30), size=(400, 40), font_size=24, depth=45)])),
            hidden(group("TenTimesScore_Group", (0, -10), [
                icon("Badge", "badge_ten_times", (-180, 0), (160, 160), atlas=PROFILE),
                label("Desc", "", pos=(100, 0), size=(360, 80), font_size=28, depth=45)])),
            hidden(icon("Star1", "icon_score", (-330, 200), (50, 50), depth=46)),
            hidden(icon("Star2", "icon_score", (330, 200), (50, 50), depth=46)),
            hidden(icon("Star3", "icon_score", (300, -190), (44, 44), depth=46)),
        ]
        timer = hidden(clocked({"name": "Countdown", "pos": [230, 130, 0], "components": [
            {"type": "TimerHelper", "fields": {"_background": {"ref": "NewCharactersPopup/Countdown/Back#UISprite"},
                                               "_timerTime": {"ref": "NewCharactersPopup/Countdown/Time#UILabel"}}}],
            "children": [sprite("Back", "panel_bg", (0, 0), (200, 40), color="#02DBA5FF", depth=46),
                         label("Time", "", pos=(0, 0), size=(190, 34), font_size=22, depth=47)]}))
        panel = group("NewCharactersPopup", (0, 0), [
            sprite("Frame", "panel_bg", size=(780, 540), color="#2C3E66FF", depth=40),
            label("Title", "永久双倍金币", pos=(0, 220), size=(640, 56), font_size=40, depth=44),
            label("Subtitle", "每局收集的金币翻倍", pos=(0, 170), size=(640, 36), font_size=26,
                  color="#BFD4FFFF", depth=44),
            label("Tip", "一次购买，永久有效", pos=(0, 130), size=(640, 32), font_size=24, color="#FFE14DFF",
                  depth=44),
            sprite("BigCollider", "white", (0, -10), (620, 220), color="#FFFFFF00", depth=40, extra=[
                {"type": "UIButton", "fields": {"onClick": [{"target": own, "method": "OnClickBigCollider"}]}}]),
        ] + content + [
            hidden(sprite("DiscountBadge", "white", (-300, 130), (110, 48), color="#DF3C00FF", depth=46) |
                   {"children": [label("Discount", "8折", size=(100, 40), font_size=28, depth=47)]}),
            timer,
            pulsing(own_button(own, "BuyButton", "立即购买", (0, -190), "OnClickBuyButton", size=(300, 76))),
            close_button(own, (360, 240)),
        ])
        panel["children"][4]["components"][0]["fields"]["collider"] = True
        tip = hidden(group("GoldVipTipPopup", (0, 0), [
            sprite("Frame", "panel_bg", size=(600, 360), color="#3B2C0EFF", depth=50),
            label("Title", "黄金会员卡", pos=(0, 130), size=(520, 50), font_size=34, depth=52),
            label("Text", "开通后每天登录即可领取金币，连续30天", pos=(0, 20), size=(520, 120), font_size=26,
                  depth=52, overflow="ShrinkContent"),
            own_button(own, "Back", "知道了", (0, -120), "CloseMonthCardGoldTipPopup", size=(200, 60),
                       colour="button_blue", depth=52)]))
        root = screen_root("FirstPayPopup", [
            sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0), panel, tip],
            popup=True, panel_depth=40)
        P, C = "NewCharactersPopup/", "NewCharactersPopup/"
        refs = {
            "NewCharactersPopup": "NewCharactersPopup", "GoldVipTipPopup": "GoldVipTipPopup",
            "_newNameTitle": P + "Title#UILabel", "_newNumberLabel": P + "Subtitle#UILabel",
            "_newBuyLabel": P + "BuyButton/Label#UILabel", "_tipContent": P + "Tip#UILabel",
            "_discount": P + "DiscountBadge/Discount#UILabel", "TenTimesScore_Desc": C + "TenTimesScore_Group/Desc#UILabel",
            "container5Line1": C + "Container5Line1#UILabel", "container5Line2": C + "Container5Line2#UILabel",
            "_monthCardLabel1": C + "MonthCardBackground/Line1#UILabel",
            "_monthCardLabel2": C + "MonthCardBackground/Line2#UILabel",
            "_monthCardLabel1_Gold": C + "MonthCardBackground_Gold/Other/Line1#UILabel",
            "_monthCardLabel2_Gold": C + "MonthCardBackground_Gold/Other/Line2#UILabel",
            "_monthCardLabel1_Gold_CU": C + "MonthCardBackground_Gold/CU/Line1#UILabel",
            "_monthCardLabel2_Gold_CU": C + "MonthCardBackground_Gold/CU/Line2#UILabel",
            "_monthCardLabel1_WhiteGold": C + "MonthCardBackground_WhiteGold/Line1#UILabel",
            "_monthCardLabel2_WhiteGold": C + "MonthCardBackground_WhiteGold/Line2#UILabel",
            "_newCloseButton": P + "CloseButton#UISprite", "container5Check": C + "CheckPlace/Container5Check#UISprite",
            "MonthCardBackground": C + "MonthCardBackground", "MonthCardBackground_Gold": C + "MonthCardBackground_Gold",
            "MonthCardBackground_WhiteGold": C + "MonthCardBackground_WhiteGold",
            "EffectskillBackground": C + "EffectskillBackground", "TenTimesScore_Group": C + "TenTimesScore_Group",
            "_monthCard_Gold_CU": C + "MonthCardBackground_Gold/CU",
            "_monthCard_Gold_Other": C + "MonthCardBackground_Gold/Other",
            "reviveGroup": C + "ReviveGroup", "coinsGroup": C + "CoinsGroup", "star1": C + "Star1",
            "star2": C + "Star2", "star3": C + "Star3", "DiscountBadge": P + "DiscountBadge",
            "retrieveButton": P + "BuyButton", "container5Bg": C + "Container5Bg",
            "m_timerHelper": P + "Countdown#TimerHelper",
        }
        for n in range(1, 5):
            refs[f"container{n}Anchor"] = C + f"Container{n}"
            refs[f"container{n}Amount"] = C + f"Container{n}/Amount#UILabel"
            refs[f"container{n}Bg"] = C + f"Container{n}/Bg#UISprite"
        fields = {k: {"ref": v} for k, v in refs.items()}
        rewards = "Prefabs/Celebration/Rewards/"
        fields |= {"container1Prefab": rewards + "Key", "container2Prefab": rewards + "PowerupHeadstart2000",
                   "container3Prefab": rewards + "PowerupHoverboard",
                   "container3Prefab_2": rewards + "PowerupScoreBooster", "container4Prefab": rewards + "Coins",
                   "containerPrefab": rewards + "CoinsJackpot"}
        root["components"][0] = {"type": "FirstPayPopup", "fields": fields}
        return root

    def quick_to_buy_popup():
        own = "#QuicktobuyPopup"
        root = screen_root("QuicktobuyPopup", [
            sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
            sprite("Frame", "panel_bg", size=(600, 400), color="#2C3E66FF", depth=40, extra=[
                {"type": "UIButton", "fields": {"onClick": [{"target": own, "method": "OnClick"}]}}]),
            sprite("BigCollider", "white", (0, 10), (540, 200), color="#FFFFFF00", depth=41, extra=[
                {"type": "UIButton", "fields": {"onClick": [{"target": own, "method": "OnClickBigCollider"}]}}]),
            label("Title", "每局免费复活一次", pos=(0, 150), size=(540, 52), font_size=36, depth=44),
            label("Subtitle", "倒下后立即复活，换个角色继续跑", pos=(0, 105), size=(540, 34), font_size=24,
                  color="#BFD4FFFF", depth=44),
            icon("Badge", "badge_revive", (-150, 0), (140, 140), atlas=PROFILE),
            icon("Key", "icon_key", (0, 0), (70, 70)),
            label("Line", "不花钥匙也能复活", pos=(140, 0), size=(220, 40), font_size=26, color="#FFE14DFF",
                  depth=44),
            pulsing(own_button(own, "BuyButton", "立即购买", (0, -115), "OnClickBuyButton", size=(280, 72))),
            close_button(own, (280, 180)),
        ], popup=True, panel_depth=40)
        for child in root["children"]:
            if child["name"] in ("Frame", "BigCollider"):
                child["components"][0]["fields"]["collider"] = True
        root["components"][0] = {"type": "QuicktobuyPopup", "fields": {
            "_newNameTitle": {"ref": "Title#UILabel"}, "_newNumberLabel": {"ref": "Subtitle#UILabel"},
            "_newBuyLabel": {"ref": "BuyButton/Label#UILabel"}, "_newCloseButton": {"ref": "CloseButton#UISprite"},
            "retrieveButton": {"ref": "BuyButton"}}}
        return root

    def first_purchase_bonus_popup():
        own = "#FirstPurchaseBonusPopup"
        root = screen_root("FirstPurchaseBonusPopup", [
            sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
            sprite("Frame", "panel_bg", size=(720, 500), color="#2C3E66FF", depth=40),
            label("Title", "首充送角色", pos=(0, 200), size=(640, 56), font_size=40, depth=44),
            label("Subtitle", "首次购买任意金币，即送角色Dodizad", pos=(0, 150), size=(640, 36), font_size=26,
                  color="#FFE14DFF", depth=44),
            sprite("Stage", "panel_bg", (-150, -10), (300, 260), color="#14203AFF", depth=41),
            {"name": "CharacterAnchor", "pos": [-150, -125, 0],
             "components": [{"type": "UIWidget", "fields": {"width": 10, "height": 10, "depth": 42}}]},
            icon("Coins", "icon_coinPack_3", (170, 40), (150, 120)),
            label("Plus", "任意金币", pos=(170, -40), size=(260, 36), font_size=26, depth=44),
            label("Name", "Dodizad", pos=(-150, 100), size=(260, 34), font_size=24, color="#FFE14DFF", depth=44),
            own_button(own, "GetNowButton", "立即领取", (0, -195), "OnGetNowButtonClick", size=(280, 72)),
            close_button(own, (330, 220), "OnClosePopup"),
            {"name": "ModelLayer", "components": [{"type": "UIPanel", "fields": {"depth": 41}}],
             "children": [g.texture("ModelView", "", size=(1280, 720), depth=0)]},
            g.model_stage(),
        ], popup=True, panel_depth=40)
        root["components"][0] = {"type": "FirstPurchaseBonusPopup", "fields": {
            "_title": {"ref": "Title#UILabel"}, "_subTitle": {"ref": "Subtitle#UILabel"},
            "_getNowButtonLabel": {"ref": "GetNowButton/Label#UILabel"},
            "_characterAnchor": {"ref": "CharacterAnchor"}, "modelStage": {"ref": "#UIModelStage"},
            # The two lively menu idles stand in for the dance, played in turn.
            "_firstPurchaseBonusBreakDanceAnimation": "Animation/Avatar/TopRunIdle1",
            "_firstPurchaseBonusBreakDanceAnimation2": "Animation/Avatar/TopRunIdle2"}}
        stage = g.model_stage_component((0, -1210000, 0))
        stage["fields"]["modelView"] = {"ref": "ModelLayer/ModelView#UITexture"}
        root["components"].append(stage)
        return root

    g.HAND_MADE_POPUPS["FirstPayPopup"] = first_pay_popup
    g.HAND_MADE_POPUPS["QuicktobuyPopup"] = quick_to_buy_popup
    g.HAND_MADE_POPUPS["FirstPurchaseBonusPopup"] = first_purchase_bonus_popup
