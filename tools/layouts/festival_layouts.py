"""The festival and themed sale popups, for tools/gen_screen_layouts.py (register(g) with g the generator
module): the New Year package, the Christmas sale, the birthday offers, the Davur pack and its award, the
four themed intros and the New Orleans set. Each popup draws its 3D models on a model stage of its own
into its "ModelView" picture; the place holders ("ModelPlace", "Bg1"...) say where a model stands."""

from layouts.kit import clocked

# Each popup's stage stands at its own spot far from the run's world.
STAGES = {"NewYearPopup": -1250000, "ChristmasPopup": -1260000, "BirthdayPopup": -1270000,
          "DavurPackagePopup": -1280000, "MonkeyKingPopup": -1290000, "NinjaPopup": -1300000,
          "GWWakeboardPopup": -1310000, "DragonPopup": -1320000, "NewOrleansCharacterAndBoardPopup": -1330000}


def register(g):
    label, sprite, screen_root = g.label, g.sprite, g.screen_root

    hidden = g.inactive

    own_button = g.own_button

    def close_button(own, pos, method="ClickClose"):
        return own_button("CloseButton", "关闭", pos, own, method, size=(80, 46), colour="button_blue", depth=48,
                          font=20)

    def got_mark(name, pos, text="已拥有", size=(180, 56)):
        node = sprite(name, "panel_bg", pos, size, color="#3A4A66FF", depth=46)
        node["children"] = [sprite("Check", "checkmark", (-size[0] // 2 + 26, 0), (30, 30), sliced=False, depth=47),
                            label("Label", text, pos=(14, 0), size=(size[0] - 60, size[1] - 10), font_size=22,
                                  depth=47)]
        return node

    def countdown(pos, width=230, parent=""):
        at = parent + "Countdown"
        return clocked({"name": "Countdown", "pos": [pos[0], pos[1], 0], "components": [
            {"type": "TimerHelper", "fields": {"_background": {"ref": at + "/Back#UISprite"},
                                               "_timerTime": {"ref": at + "/Time#UILabel"}}}],
                "children": [sprite("Back", "panel_bg", (0, 0), (width, 40), color="#0E1E35FF", depth=48),
                             label("Time", "", pos=(0, 0), size=(width - 10, 34), font_size=22, depth=49)]})

    def with_stage(root, name, children_at=None):
        root["children"] += [g.texture("ModelView", "", size=(1280, 720), depth=45), g.model_stage()]
        root["components"].append(g.model_stage_component((0, STAGES[name], 0)))
        return root

    def backdrop(size, colour):
        return [sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
                sprite("Frame", "panel_bg", size=size, color=colour, depth=41),
                sprite("Inner", "panel_bg", size=(size[0] - 24, size[1] - 24), color="#00000033", depth=42)]

    # ---- New Year ---------------------------------------------------------------------------------------

    def new_year_popup():
        own = "#NewYearPopup"
        # the rider stands 140 below its place (the popup's own offset)
        try_button = own_button("TryButton", "", (0, 0), own, "OnClickTry", size=(180, 56), colour="button_blue")
        try_button["children"] = [{"name": "TryLayout", "components": [{"type": "HorizontalLayout", "fields": {
            "alignment": "Center", "padding": 6, "_snapToLabelContent": True}}], "children": [
                hidden(sprite("VideoIcon", "icon_daily_challenge", (0, 0), (30, 30), sliced=False, depth=48)),
                label("Label", "免费试玩", size=(120, 40), font_size=24, depth=48)]}]
        buy_button = own_button("BuyButton", "立即购买", (0, 0), own, "OnClickBuy", size=(180, 56))
        buttons = {"name": "Buttons", "pos": [150, -150, 0], "components": [{"type": "HorizontalLayout", "fields": {
            "alignment": "Center", "padding": 12}}], "children": [buy_button, try_button]}
        particle = hidden({"name": "Particle", "children": [
            sprite("Spark%d" % i, "Icon_Fireworks_003", (x, y), (s, s), sliced=False, depth=47)
            for i, (x, y, s) in enumerate([(-340, 150, 60), (-40, 150, 50), (-330, -120, 44), (-50, -90, 54)])]})
        root = screen_root("NewYearPopup", backdrop((840, 540), "#A8231EFF") + [
            sprite("Ribbon", "white", (0, 222), (840, 64), color="#D9A21BFF", depth=43),
            label("Title", "春节限定", pos=(0, 224), size=(600, 54), font_size=38, color="#7A1410FF", depth=44),
            label("SubTitle", "得分+5倍限定组合限时优惠出售", pos=(150, 150), size=(420, 40), font_size=24,
                  color="#FFE9A8FF", depth=44),
            sprite("ModelBack", "panel_bg", (-190, -10), (330, 360), color="#5C0F0CFF", depth=43),
            g.widget("ModelPlace", (20, 20), pos=(-177, 10), depth=43),
            label("NameLabel", "", pos=(-190, -160), size=(320, 36), font_size=26, depth=47),
            label("Line1", "角色与滑板一次拥有", pos=(150, 90), size=(380, 34), font_size=24, depth=44),
            label("Line2", "限定组合 每局得分+5倍", pos=(150, 50), size=(380, 34), font_size=22,
                  color="#FFE9A8FF", depth=44),
            label("Price", "", pos=(150, 0), size=(300, 50), font_size=40, color="#FFE14DFF", depth=44),
            label("Origin", "原价¥100", pos=(150, -40), size=(300, 30), font_size=20, color="#F0B8B0FF", depth=44),
            countdown((150, -82)),
            buttons, particle, close_button(own, (392, 242))], popup=True, panel_depth=40)
        root["components"][0] = {"type": "NewYearPopup", "fields": {
            "m_timerHelper": {"ref": "Countdown#TimerHelper"}, "m_bg": {"ref": "ModelPlace"},
            "m_nameLabel": {"ref": "NameLabel#UILabel"}, "m_priceLabel": {"ref": "Price#UILabel"},
            "m_particle": {"ref": "Particle"}, "m_tryButton": {"ref": "Buttons/TryButton"},
            "m_videoIcon": {"ref": "Buttons/TryButton/TryLayout/VideoIcon"},
            "m_buttonLayout": {"ref": "Buttons#HorizontalLayout"},
            "m_tryLayout": {"ref": "Buttons/TryButton/TryLayout#HorizontalLayout"},
            "modelStage": {"ref": "#UIModelStage"}}}
        return with_stage(root, "NewYearPopup")

    # ---- Christmas --------------------------------------------------------------------------------------

    def christmas_popup():
        own = "#ChristmasPopup"

        def row(i, x):
            path = "Rows/Row%d" % i
            buy = own_button("BuyButton", "", (0, -150), "#ChristmasItem", "OnClickBuy", size=(180, 56))
            buy["children"] = [{"name": "PriceLayout", "components": [{"type": "HorizontalLayout", "fields": {
                "alignment": "Center", "padding": 6, "_snapToLabelContent": True}}], "children": [
                    sprite("Currency", "icon_key", (-40, 0), (30, 30), sliced=False, depth=48),
                    label("Price", "", pos=(12, 0), size=(110, 40), font_size=24, depth=48)]}]
            # the row's own script answers the buy button
            buy["components"][1]["fields"]["onClick"][0]["target"] = path + "#ChristmasItem"
            return {"name": "Row%d" % i, "pos": [x, 10, 0], "components": [{"type": "ChristmasItem", "fields": {
                "m_nameLabel": {"ref": path + "/Name#UILabel"}, "m_bg": {"ref": path + "/ModelPlace"},
                "m_buyButton": {"ref": path + "/BuyButton"}, "m_gotButton": {"ref": path + "/GotButton"},
                "m_currencyIcon": {"ref": path + "/BuyButton/PriceLayout/Currency"},
                "m_priceLabel": {"ref": path + "/BuyButton/PriceLayout/Price#UILabel"},
                "m_priceLayout": {"ref": path + "/BuyButton/PriceLayout#HorizontalLayout"}}}],
                    "children": [sprite("Bg", "panel_bg", (0, 0), (236, 380), color="#1C5A3AFF", depth=43),
                                 sprite("Snow", "white", (0, 172), (236, 30), color="#F4F8FFFF", depth=44),
                                 # the model stands 85 below its place (the rows' own offset)
                                 g.widget("ModelPlace", (20, 20), pos=(0, 15), depth=43),
                                 label("Name", "", pos=(0, -100), size=(226, 34), font_size=22, depth=47),
                                 buy, hidden(got_mark("GotButton", (0, -150)))]}
        nxt = own_button("NextPageButton", "下一页", (330, -225), own, "OnClickNextPage", size=(140, 50),
                         colour="button_blue", font=22)
        nxt["children"].append(sprite("RedDot", "badge_dot", (62, 20), (18, 18), color="#E53935FF", depth=49, sliced=False))
        root = screen_root("ChristmasPopup", backdrop((860, 580), "#B3261EFF") + [
            label("Title", "圣诞特惠", pos=(0, 245), size=(600, 54), font_size=38, depth=44),
            label("SubTitle", "圣诞角色和滑板限时出售", pos=(0, 205), size=(600, 34), font_size=22,
                  color="#FFE9A8FF", depth=44),
            {"name": "Rows", "children": [row(0, -270), row(1, 0), row(2, 270)]},
            countdown((0, -225)),
            hidden(own_button("PrePageButton", "上一页", (-330, -225), own, "OnClickPrePage", size=(140, 50),
                              colour="button_blue", font=22)),
            nxt, close_button(own, (402, 262))], popup=True, panel_depth=40)
        root["components"][0] = {"type": "ChristmasPopup", "fields": {
            "m_timerHelper": {"ref": "Countdown#TimerHelper"}, "m_prePageBtn": {"ref": "PrePageButton"},
            "m_nextPageBtn": {"ref": "NextPageButton"}, "m_nextPageRed": {"ref": "NextPageButton/RedDot"},
            "m_itemList": [{"ref": "Rows/Row%d#ChristmasItem" % i} for i in range(3)],
            "modelStage": {"ref": "#UIModelStage"},
            **{"buddyAnim%d" % i: "Animation/Avatar/Buddy%d" % i for i in range(1, 5)}}}
        return with_stage(root, "ChristmasPopup")

    # ---- birthday ---------------------------------------------------------------------------------------

    def birthday_popup():
        own = "#BirthdayPopup"

        def panel(i, x, name, line, colour):
            return {"name": "Panel%d" % i, "pos": [x, 0, 0], "children": [
                sprite("Back", "panel_bg", (0, 0), (250, 380), color=colour, depth=43),
                g.widget("Bg%d" % i, (20, 20), pos=(0, -40), depth=43),
                label("Name", name, pos=(0, 160), size=(236, 36), font_size=26, depth=47),
                label("Line", line, pos=(0, -100), size=(236, 30), font_size=20, color="#FFF3D6FF", depth=47)]}
        p1, p2, p3 = (panel(1, -280, "生日滑板", "免费送给你", "#C2185BFF"),
                      panel(2, 0, "超级宝箱", "每天免费领一次", "#7B1FA2FF"),
                      panel(3, 280, "锦鲤滑板", "限时出售", "#E65100FF"))
        p1["children"] += [
            hidden(own_button("VideoButton", "看视频领取", (0, -150), own, "OnClickVideoButton", size=(200, 56))),
            own_button("BuyButton1", "免费领取", (0, -150), own, "OnClickBuyButton1", size=(200, 56)),
            hidden(got_mark("GotButton1", (0, -150), "已领取"))]
        p2["children"] += [own_button("BuyButton2", "免费领取", (0, -150), own, "OnClickBuyButton2", size=(200, 56)),
                           hidden(got_mark("GotButton2", (0, -150), "今日已领取"))]
        p3["children"] += [own_button("BuyButton3", "立即购买", (0, -150), own, "OnClickBuyButton3", size=(200, 56)),
                           hidden(got_mark("GotButton3", (0, -150))), countdown((0, 122), width=200, parent="Panel3/")]
        root = screen_root("BirthdayPopup", backdrop((880, 560), "#F06292FF") + [
            label("Title", "生日快乐", pos=(0, 236), size=(600, 54), font_size=40, depth=44),
            label("SubTitle", "生日礼物送不停", pos=(0, 198), size=(600, 32), font_size=22, color="#FFF3D6FF",
                  depth=44),
            p1, p2, p3, close_button(own, (412, 252))], popup=True, panel_depth=40)
        root["components"][0] = {"type": "BirthdayPopup", "fields": {
            "m_timerHelper": {"ref": "Panel3/Countdown#TimerHelper"}, "m_bg1": {"ref": "Panel1/Bg1"},
            "m_bg2": {"ref": "Panel2/Bg2"}, "m_bg3": {"ref": "Panel3/Bg3"},
            "m_videoButton": {"ref": "Panel1/VideoButton"}, "m_buyButton1": {"ref": "Panel1/BuyButton1"},
            "m_gotButton1": {"ref": "Panel1/GotButton1"}, "m_buyButton2": {"ref": "Panel2/BuyButton2"},
            "m_gotButton2": {"ref": "Panel2/GotButton2"}, "m_buyButton3": {"ref": "Panel3/BuyButton3"},
            "m_gotButton3": {"ref": "Panel3/GotButton3"}, "modelStage": {"ref": "#UIModelStage"}}}
        return with_stage(root, "BirthdayPopup")

    # ---- Davur ------------------------------------------------------------------------------------------

    def davur_package_popup():
        own = "#DavurPackagePopup"
        buy = own_button("BuyButton", "立即购买", (0, 0), own, "ClickBuyHandler", size=(240, 64))
        buy["children"].append(hidden({"name": "PriceBox", "children": [
            label("Price", "", pos=(0, 10), size=(220, 30), font_size=24, depth=48),
            label("Origin", "", pos=(0, -16), size=(220, 24), font_size=16, color="#FFD966FF", depth=48)]}))
        discount = hidden(sprite("Discount", "white", (330, 150), (100, 48), color="#E53935FF", depth=47))
        discount["children"] = [label("Label", "", size=(96, 44), font_size=22, depth=48)]
        # The buy and try buttons stand one under the other; a hidden try button leaves no gap.
        buttons = {"name": "ButtonGrid", "pos": [150, -150, 0], "components": [
            {"type": "UIGrid", "fields": {"arrangement": "Vertical", "cellWidth": 240, "cellHeight": 70,
                                          "hideInactive": True}}], "children": [
            buy, hidden(own_button("TryButton", "试玩", (0, -70), own, "ClickTryHandler", size=(160, 50),
                                   colour="button_blue"))]}
        root = screen_root("DavurPackagePopup", backdrop((820, 520), "#1E6FA8FF") + [
            label("Title", "达沃尔礼包", pos=(0, 220), size=(600, 54), font_size=38, depth=44),
            label("SubTitle", "", pos=(120, 150), size=(440, 34), font_size=24, color="#4E92CEFF", depth=44),
            label("Line1", "购买后连续三天领好礼", pos=(150, 80), size=(400, 34), font_size=24, depth=44),
            label("Line2", "第2天 绿色特效技能  第3天 传奇宝箱", pos=(150, 40), size=(420, 30), font_size=20,
                  color="#CFE6FFFF", depth=44),
            discount, buttons,
            # The countdown slot: the popup makes no countdown in it.
            {"name": "TimerAuthor", "pos": [150, 200, 0]},
            close_button(own, (382, 232))], popup=True, panel_depth=40)
        root["components"][0] = {"type": "DavurPackagePopup", "fields": {
            "m_title": {"ref": "Title#UILabel"}, "m_subTitle": {"ref": "SubTitle#UILabel"},
            "m_buyBtn": {"ref": "ButtonGrid/BuyButton"}, "m_buyLabel": {"ref": "ButtonGrid/BuyButton/Label#UILabel"},
            "m_priceContainer": {"ref": "ButtonGrid/BuyButton/PriceBox"},
            "m_priceLabel": {"ref": "ButtonGrid/BuyButton/PriceBox/Price#UILabel"},
            "m_originalPriceLabel": {"ref": "ButtonGrid/BuyButton/PriceBox/Origin#UILabel"},
            "m_discountContainer": {"ref": "Discount"}, "m_discountLabel": {"ref": "Discount/Label#UILabel"},
            "m_tryBtn": {"ref": "ButtonGrid/TryButton"}, "m_btnGrid": {"ref": "ButtonGrid#UIGrid"},
            "m_timerAuthor": {"ref": "TimerAuthor"}, "m_timerPrefab": "Prefabs/UI/GiftCountdown"}}
        return root

    def davur_award_popup():
        own = "#DavurAwardPopup"

        def day(i, x, title, reward, icon, method):
            path = "Days/Day%d" % i
            back = sprite("Back", "panel_bg", (0, 0), (220, 300), color="#0F3F63FF", depth=43)
            if method:
                back["components"].append({"type": "UIButton", "fields": {"onClick": [{"target": own, "method": method}]}})
                back["components"][0]["fields"]["collider"] = True
            return {"name": "Day%d" % i, "pos": [x, 0, 0], "components": [{"type": "DavurAwardButton", "fields": {
                "m_day": i, "m_stateLabel": {"ref": path + "/State#UILabel"}, "m_drawMark": {"ref": path + "/Glow"},
                "m_doneMark": {"ref": path + "/Done"}}}], "children": [
                hidden(sprite("Glow", "white", (0, 0), (236, 316), color="#FFE14D88", depth=42)), back,
                label("Day", title, pos=(0, 120), size=(200, 36), font_size=26, depth=44),
                sprite("Icon", icon, (0, 20), (110, 110), sliced=False, depth=44),
                label("Reward", reward, pos=(0, -60), size=(200, 30), font_size=20, color="#CFE6FFFF", depth=44),
                label("State", "", pos=(0, -110), size=(200, 34), font_size=22, color="#FFE14DFF", depth=44),
                hidden(sprite("Done", "checkmark", (70, 110), (40, 40), sliced=False, depth=45))]}
        root = screen_root("DavurAwardPopup", backdrop((780, 480), "#1E6FA8FF") + [
            label("Title", "三日好礼", pos=(0, 200), size=(600, 54), font_size=38, depth=44),
            {"name": "Days", "children": [
                day(1, -240, "第1天", "达沃尔", "icon_random_character", None),
                day(2, 0, "第2天", "绿色特效技能", "icon_effectskill1_popup", "ClickDayTwoHandler"),
                day(3, 240, "第3天", "传奇宝箱", "treasureTickLegend", "ClickDayThreeHandler")]},
            own_button("OkButton", "知道了", (0, -200), own, "ClickClose", colour="button_blue"),
            close_button(own, (362, 212))], popup=True, panel_depth=40)
        root["components"][0] = {"type": "DavurAwardPopup", "fields": {
            "m_dayOneBtn": {"ref": "Days/Day1#DavurAwardButton"}, "m_dayTwoBtn": {"ref": "Days/Day2#DavurAwardButton"},
            "m_dayThreeBtn": {"ref": "Days/Day3#DavurAwardButton"}}}
        return root

    # ---- the themed intros ------------------------------------------------------------------------------

    def themed_intro(name, colour, extra=None):
        own = "#" + name

        def stars(i, spots):
            return hidden({"name": "Stars%d" % i, "children": [
                sprite("Star%d" % j, "Icon_Fireworks_003", (x, y), (s, s), sliced=False, depth=47)
                for j, (x, y, s) in enumerate(spots)]})
        rays = [{"name": "Ray%d" % i, "rot": [0, 0, 45 * i], "children": [
            sprite("Sprite", "white", (0, 0), (91, 117), color="#FFF3B055", depth=43)]} for i in range(4)]
        reward = {"name": "Container5", "pos": [0, 10, 0], "children": [
            sprite("Glow", "white", (0, 0), (235, 182), color="#FFE9A833", depth=42)] + rays + [
            sprite("Bg", "panel_bg", (0, 0), (235, 182), color="#FFFFFF22", depth=44),
            g.widget("ModelPlace", (20, 20), pos=(0, -80), depth=44),
            label("Line1", "", pos=(0, 74), size=(220, 26), font_size=18, depth=47),
            label("Line2", "", pos=(0, -110), size=(260, 34), font_size=26, color="#FFE14DFF", depth=47)]}
        # The item's name hangs under the reward panel; the popup sets its pixel offset (full-screen or not).
        reward["children"][-1]["components"].append({"type": "UIAnchor", "fields": {
            "side": "Bottom", "container": {"ref": "Container5/Bg"}, "relativeOffset": [-0.196, -0.27],
            "pixelOffset": [46, 27]}})
        children = [sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
                    sprite("Outline", "panel_bg", size=(309, 370), color="#FFD54FFF", depth=40),
                    sprite("Background", "panel_bg", size=(298, 359), color=colour, depth=41),
                    label("Title", "", pos=(0, 150), size=(280, 40), font_size=28, depth=44),
                    label("Subtitle", "", pos=(0, 116), size=(280, 28), font_size=18, color="#FFF3D6FF", depth=44),
                    reward,
                    stars(1, [(-120, 80, 34), (118, 60, 28)]),
                    stars(2, [(-100, -60, 30), (124, -40, 36), (0, 100, 26)]),
                    stars(3, [(-126, 20, 28), (110, 100, 30), (-40, -80, 24), (80, -90, 30)]),
                    own_button("OkButton", "", (0, -152), own, "OnClick", size=(200, 54))]
        children += extra or []
        root = screen_root(name, children, popup=True, panel_depth=40)
        root["components"][0] = {"type": name, "fields": {
            "title": {"ref": "Title#UILabel"}, "subtitle": {"ref": "Subtitle#UILabel"},
            "ok": {"ref": "OkButton/Label#UILabel"}, "background": {"ref": "Background#UISprite"},
            "outline": {"ref": "Outline#UISprite"}, "container5Bg": {"ref": "Container5/Bg#UISprite"},
            "container5Rays": [{"ref": "Container5/Ray%d/Sprite#UISprite" % i} for i in range(4)],
            "container5Glow": {"ref": "Container5/Glow#UISprite"},
            "container5Line1": {"ref": "Container5/Line1#UILabel"},
            "container5Line2": {"ref": "Container5/Line2#UILabel"}, "container5Anchor": {"ref": "Container5"},
            "modelPlace": {"ref": "Container5/ModelPlace"},
            "stars1": {"ref": "Stars1"}, "stars2": {"ref": "Stars2"}, "stars3": {"ref": "Stars3"},
            "modelStage": {"ref": "#UIModelStage"}}}
        return with_stage(root, name)

    def dragon_popup():
        own = "#DragonPopup"
        return themed_intro("DragonPopup", "#2E7D32FF", [
            own_button("ConnectButton", "登录领取", (-80, -205), own, "OnConnectClicked", size=(150, 46),
                       colour="button_blue", font=20),
            own_button("RetrieveButton", "以后再说", (80, -205), own, "OnRetrieveClicked", size=(150, 46),
                       colour="button_blue", font=20)])

    # ---- New Orleans ------------------------------------------------------------------------------------

    def new_orleans_popup():
        own = "#NewOrleansCharacterAndBoardPopup"

        def slot(i, x, line):
            return {"name": "Slot%d" % i, "pos": [x, 0, 0], "children": [
                sprite("Back", "panel_bg", (0, 0), (250, 380), color="#3E1F5CFF", depth=43),
                g.widget("Bg%d" % i, (20, 20), pos=(0, -40), depth=43),
                label("Name", "", pos=(0, 160), size=(236, 36), font_size=26, depth=47),
                label("Line", line, pos=(0, -100), size=(236, 30), font_size=20, color="#E1C8FFFF", depth=47),
                own_button("BuyButton%d" % i, "立即购买", (0, -150), own, "OnClickBuyButton%d" % i, size=(200, 56)),
                hidden(got_mark("GotButton%d" % i, (0, -150)))]}
        root = screen_root("NewOrleansCharacterAndBoardPopup", backdrop((880, 580), "#6A1B9AFF") + [
            label("Title", "新奥尔良狂欢", pos=(0, 246), size=(600, 54), font_size=38, depth=44),
            label("SubTitle", "万圣节角色和滑板限时出售", pos=(0, 208), size=(600, 32), font_size=22,
                  color="#E1C8FFFF", depth=44),
            slot(1, -280, "限时角色"), slot(2, 0, "限时角色"), slot(3, 280, "金币购买"),
            countdown((0, -240)), close_button(own, (412, 262))], popup=True, panel_depth=40)
        root["components"][0] = {"type": "NewOrleansCharacterAndBoardPopup", "fields": {
            "m_timerHelper": {"ref": "Countdown#TimerHelper"},
            **{"m_bg%d" % i: {"ref": "Slot%d/Bg%d" % (i, i)} for i in (1, 2, 3)},
            **{"m_buyButton%d" % i: {"ref": "Slot%d/BuyButton%d" % (i, i)} for i in (1, 2, 3)},
            **{"m_gotButton%d" % i: {"ref": "Slot%d/GotButton%d" % (i, i)} for i in (1, 2, 3)},
            **{"m_name%d" % i: {"ref": "Slot%d/Name#UILabel" % i} for i in (1, 2, 3)},
            "modelStage": {"ref": "#UIModelStage"}}}
        return with_stage(root, "NewOrleansCharacterAndBoardPopup")

    g.HAND_MADE_POPUPS["NewYearPopup"] = new_year_popup
    g.HAND_MADE_POPUPS["ChristmasPopup"] = christmas_popup
    g.HAND_MADE_POPUPS["BirthdayPopup"] = birthday_popup
    g.HAND_MADE_POPUPS["DavurPackagePopup"] = davur_package_popup
    g.HAND_MADE_POPUPS["DavurAwardPopup"] = davur_award_popup
    g.HAND_MADE_POPUPS["MonkeyKingPopup"] = lambda: themed_intro("MonkeyKingPopup", "#C62828FF")
    g.HAND_MADE_POPUPS["NinjaPopup"] = lambda: themed_intro("NinjaPopup", "#37474FFF")
    g.HAND_MADE_POPUPS["GWWakeboardPopup"] = lambda: themed_intro("GWWakeboardPopup", "#0277BDFF")
    g.HAND_MADE_POPUPS["DragonPopup"] = dragon_popup
    g.HAND_MADE_POPUPS["NewOrleansCharacterAndBoardPopup"] = new_orleans_popup
