"""The festival activities' screens, for tools/gen_screen_layouts.py (register(g) with g the generator
module): the lucky-holiday popup and its page of the activity screen, the score-challenge popup, the
score-goal and charge-goal popups, the two holiday share popups and the dragon boat's popups. The
scripts find their widgets by the names written here."""

from layouts.kit import texture

# The picture the lucky-holiday page shares (tools/gen_share_pictures.py draws it).
LUCKY_SHARE_PICTURE = "Textures/Share/LuckyHolidayShare"
LUCKY_AWARDS = [("HoverboardObj", 5), ("CoinObj", 1000), ("HeadStartObj", 3), ("KeyObj", 2), ("SuperMysteryBox", 2),
                ("HoverboardObj", 10), ("CoinObj", 3000), ("ScoreBoosterObj", 3), ("KeyObj", 10)]
ICONS = {"KeyObj": "icon_key", "CoinObj": "icon_coin", "HoverboardObj": "icon_hoverboard",
         "HeadStartObj": "icon_upgrades_headstart2000", "ScoreBoosterObj": "icon_upgrades_scorebooster",
         "SuperMysteryBox": "icon_bigSuperMysteryBox", "TreasureTickLegend": "icon_treasureKey"}


def register(g):
    label, sprite, screen_root, widget = g.label, g.sprite, g.screen_root, g.widget

    hidden = g.inactive

    own_button = g.own_button

    def close_button(own, pos, method="ClickClose"):
        return own_button("CloseButton", "关闭", pos, own, method, size=(80, 46), colour="button_blue", depth=48,
                          font=20)

    def backdrop(size, colour):
        return [sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
                sprite("Frame", "panel_bg", size=size, color=colour, depth=41),
                sprite("Inner", "panel_bg", size=(size[0] - 24, size[1] - 24), color="#00000033", depth=42)]

    def award_cell(name, shown_icon, amount, pos=(0, 0), size=(96, 96), depth=44, highlight=True):
        """An award cell: one icon per award kind under "types", the amount and the won check."""
        # A flat cell puts the icon beside its amount, a square one above it.
        flat = size[1] < 60
        icon_at, icon_size = ((-size[0] // 2 + 22, 0), 36) if flat else ((0, 10), 56)
        num_at, num_size = ((16, 0), (size[0] - 40, 26)) if flat else ((0, -size[1] // 2 + 16), (size[0] - 8, 26))
        icons = []
        for icon, sprite_name in ICONS.items():
            node = sprite(icon, sprite_name, icon_at, (icon_size, icon_size), sliced=False, depth=depth + 2)
            icons.append(node if icon == shown_icon else hidden(node))
        children = [sprite("Back", "panel_bg", (0, 0), size, color="#F6E7C8FF", depth=depth),
                    {"name": "types", "children": icons},
                    label("NumLabel", "x%d" % amount, pos=num_at, size=num_size,
                          font_size=20, color="#7A3E12FF", depth=depth + 3),
                    hidden(sprite("CheckObj", "checkmark", (size[0] // 2 - 18, size[1] // 2 - 18), (30, 30),
                                  sliced=False, depth=depth + 4))]
        if highlight:
            children.insert(1, hidden(sprite("Highlight", "white", (0, 0), (size[0] + 10, size[1] + 10),
                                             color="#FFE14DCC", depth=depth - 1 if depth > 0 else 0)))
        return {"name": name, "pos": [pos[0], pos[1], 0], "children": children}

    def lucky_body(own, page):
        """Title, dates, the three digits, the nine cells and the draw button of the lucky holiday."""
        cells = [award_cell("Item%d" % i, icon, amount) for i, (icon, amount) in enumerate(LUCKY_AWARDS)]
        grid = {"name": "Grid", "pos": [-110, 110, 0], "components": [{"type": "UIGrid", "fields": {
            "arrangement": "Horizontal", "maxPerLine": 3, "sorting": "None", "cellWidth": 110, "cellHeight": 110}}],
            "children": cells}
        draw = widget("DrawButton", (220, 70), pos=(200, -150), depth=45, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": own, "method": "OnDrawClick"}]}}], children=[
            sprite("BtnFill_Normal", "button_green", (0, 0), (220, 70), color="#35B04AFF", depth=45),
            hidden(sprite("BtnFill_Gray", "white", (0, 0), (220, 70), color="#7A869AFF", depth=45)),
            sprite("BtnOverLay", "white", (0, 22), (200, 16), color="#FFFFFF33", depth=46),
            label("Caption", "抽奖", pos=(-40, 0), size=(90, 40), font_size=28, depth=47),
            sprite("Item", "icon_lucky_badge", (30, 0), (34, 34), sliced=False, depth=47),
            label("CostLabel", "2", pos=(74, 0), size=(60, 40), font_size=28, color="#FFE14DFF", depth=47)])
        draw["components"][0]["fields"]["collider"] = True
        digits = {"name": "Digits", "pos": [200, 40, 0], "children": [
            label("Caption", "节日道具", pos=(0, 60), size=(220, 34), font_size=24, color="#FFE9A8FF", depth=46),
            sprite("Back", "panel_bg", (0, 0), (200, 80), color="#5C0F0CFF", depth=44),
            label("NumLabel_2", "0", pos=(-60, 0), size=(56, 64), font_size=48, color="#FFE14DFF", depth=46),
            label("NumLabel_1", "0", pos=(0, 0), size=(56, 64), font_size=48, color="#FFE14DFF", depth=46),
            label("NumLabel_0", "0", pos=(60, 0), size=(56, 64), font_size=48, color="#FFE14DFF", depth=46)]}
        awards = {"name": "Awards", "pos": [-190, -20, 0], "children": [
            sprite("Back", "panel_bg", (0, 0), (360, 360), color="#7A3E12FF", depth=43), grid]}
        body = [label("TitleLabel", "节日抽奖", pos=(0, 236), size=(600, 50), font_size=36, color="#FFE14DFF", depth=47),
                label("SubTitleLabel", "", pos=(0, 196), size=(500, 30), font_size=22, depth=47),
                awards, digits, draw,
                label("Rule", "跑酷中拾取节日道具，攒够即可抽奖，每种奖励只能获得一次",
                      pos=(200, -60), size=(300, 80), font_size=18, color="#FFE9A8FF", depth=46)]
        if page:
            share = own_button("ShareButton", "分享得道具", (120, -230), own, "QQShare", size=(200, 56),
                               colour="button_blue")
            share["children"].append(sprite("Bonus", "badge_dot", (88, 22), (24, 24), color="#E53935FF", sliced=False,
                                            depth=49))
            video = hidden(own_button("VideoButton", "看视频得道具", (330, -230), own, "OnClickVideo", size=(200, 56),
                                      colour="button_blue"))
            # Never shown on the page: the share sends it.
            picture = hidden(texture("ShareIcon", LUCKY_SHARE_PICTURE, size=(240, 135), depth=0))
            body += [share, video, picture]
        return body

    def lucky_holiday_popup():
        own = "#LuckyHolidayPopup"
        root = screen_root("LuckyHolidayPopup", backdrop((900, 560), "#A8231EFF") + lucky_body(own, False) +
                           [close_button(own, (410, 240))], popup=True, panel_depth=40)
        root["components"][0] = {"type": "LuckyHolidayPopup"}
        return root

    def lucky_holiday_page():
        own = "#LuckyHolidayPage"
        return {"name": "LuckyHolidayPage", "layer": "UI", "components": [
            {"type": "UIWidget", "fields": {"width": 1200, "height": 600}},
            {"type": "LuckyHolidayPage", "fields": {"topContainer": {"ref": "Top#UIWidget"}}}],
            "children": [widget("Top", (1200, 80), pos=(0, 262)),
                         sprite("Frame", "panel_bg", pos=(0, -10), size=(1000, 540), color="#A8231EFF", depth=41)] +
            lucky_body(own, True)}

    # ---- the score challenge -----------------------------------------------------------------------

    def score_challange_popup():
        own = "#ScoreChallangePopup"
        path = "List/Template/TheButton"
        button = widget("TheButton", (150, 42), pos=(180, 0), depth=46, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": path + "#WelfareButton", "method": "OnBtnClick"}]}},
            {"type": "WelfareButton", "fields": {"ObjNormal": {"ref": path + "/Normal"},
                                                 "ObjDeActive": {"ref": path + "/DeActive"},
                                                 "ObjGot": {"ref": path + "/Got"}}}], children=[
            {"name": "Normal", "children": [sprite("Fill", "button_green", (0, 0), (150, 52), color="#35B04AFF", depth=46),
                                            label("Label", "领取", size=(138, 42), font_size=24, depth=47)]},
            hidden({"name": "DeActive", "children": [
                sprite("Fill", "white", (0, 0), (150, 52), color="#7A869AFF", depth=46),
                label("Label", "未达成", size=(138, 42), font_size=22, color="#E0E0E0FF", depth=47)]}),
            hidden({"name": "Got", "children": [
                sprite("Fill", "white", (0, 0), (150, 52), color="#4A5A78FF", depth=46),
                label("Label", "已领取", size=(138, 42), font_size=22, color="#B8C7E6FF", depth=47)]})])
        button["components"][0]["fields"]["collider"] = True
        cell = award_cell("Award", "CoinObj", 5000, pos=(40, 0), size=(120, 44), depth=45, highlight=False)
        row = hidden({"name": "Template", "children": [
            sprite("LightObj", "panel_bg", (0, 0), (560, 50), color="#3D7BD9FF", depth=43),
            hidden(sprite("DarkObj", "panel_bg", (0, 0), (560, 50), color="#24406EFF", depth=43)),
            label("Caption", "分数", pos=(-220, 0), size=(70, 36), font_size=22, color="#FFE9A8FF", depth=46),
            label("ScoreValueLabel", "5000", pos=(-110, 0), size=(150, 40), font_size=28, depth=46),
            cell, button,
            hidden(label("NextLevelTextObj", "下一目标", pos=(-220, 24), size=(100, 22), font_size=16,
                         color="#FFE14DFF", depth=48))]})
        grid = {"name": "Grid", "components": [{"type": "UIGrid", "fields": {
            "arrangement": "Vertical", "sorting": "None", "cellWidth": 560, "cellHeight": 78}}]}
        # Ten rows of 54 fit below the title.
        grid["components"][0]["fields"]["cellHeight"] = 54
        lst = {"name": "List", "pos": [0, 120, 0], "children": [row, grid]}
        root = screen_root("ScoreChallangePopup", backdrop((680, 660), "#2C3E66FF") + [
            label("TitleLabel", "分数挑战", pos=(0, 292), size=(560, 44), font_size=32, color="#FFE14DFF", depth=47),
            label("SubTitleLabel", "", pos=(0, 258), size=(500, 28), font_size=20, depth=47),
            label("Hint", "单局达到分数，逐级领取奖励", pos=(0, 226), size=(560, 26), font_size=18,
                  color="#B8C7E6FF", depth=47),
            lst, close_button(own, (300, 292))], popup=True, panel_depth=40)
        root["components"][0] = {"type": "ScoreChallangePopup"}
        return root

    # ---- the goal ladders --------------------------------------------------------------------------

    def progress_bar(width, with_star, parent=""):
        """A bar whose fill grows from its left end; the score goals' marker slides along it in units
        from that end."""
        bar = sprite("Progress", "white", (-width // 2, 170), (width, 20), color="#1F2A44FF", depth=44, extra=[
            {"type": "UIProgressBar", "fields": {"foreground": {"ref": parent + "Progress/Fill#UISprite"}}}])
        bar["components"][0]["fields"]["pivot"] = "Left"
        fill = sprite("Fill", "white", (0, 0), (width, 20), color="#8BCE3EFF", depth=45)
        fill["components"][0]["fields"].update({"type": "Filled", "fillDirection": "Horizontal", "pivot": "Left"})
        bar["children"] = [fill]
        if with_star:
            bar["children"].append(sprite("Star", "icon_star", (43.8, 0), (34, 34), sliced=False, depth=46))
        else:
            bar["children"].append(label("Label", "0/0", pos=(width // 2, -26), size=(200, 28), font_size=20,
                                         depth=46))
        return bar

    def goal_icon(name, sprite_name, x):
        return hidden({"name": name, "pos": [x, -6, 0], "children": [
            sprite("Icon", sprite_name, (0, 6), (34, 34), sliced=False, depth=46),
            label("Amount", "", pos=(0, -18), size=(60, 20), font_size=16, depth=47)]})

    def score_activity_popup():
        own = "#ScoreActivityPopup"
        rows = []
        for i in range(5):
            collect = hidden(own_button("CollectButton", "领取", (210, 0), own, "OnCollect%d" % i, size=(120, 44),
                                        font=20))
            rows.append({"name": "Row%d" % i, "pos": [0, 100 - 70 * i, 0], "children": [
                hidden(sprite("Background", "panel_bg", (0, 0), (600, 62), color="#9BDAFEFE", depth=43)),
                label("ScoreRequired", "", pos=(-200, 0), size=(160, 36), font_size=24, color="#004A7EFF", depth=46),
                {"name": "Awards", "pos": [-80, 0, 0], "children": []},
                goal_icon("Coin", "icon_coin", 32), goal_icon("Key", "icon_key", 71),
                goal_icon("Hoverboard", "icon_hoverboard", 104),
                goal_icon("SuperMysterybox", "icon_bigSuperMysteryBox", 32),
                label("State", "", pos=(210, 0), size=(150, 32), font_size=20, depth=46),
                hidden(sprite("Tick", "checkmark", (210, 0), (34, 34), sliced=False, depth=47)), collect]})
        root = screen_root("ScoreActivityPopup", backdrop((700, 600), "#DCEFFFFF") + [
            label("MainTitle", "积分活动", pos=(0, 262), size=(560, 46), font_size=34, color="#004A7EFF", depth=47),
            label("TimeTitle", "", pos=(0, 226), size=(500, 28), font_size=20, color="#2B90D0FF", depth=47),
            label("Description", "累计跑酷得分，达到目标领取奖励", pos=(60, 196), size=(460, 26), font_size=18,
                  color="#2B90D0FF", depth=47),
            label("SubTitle1", "累计得分", pos=(-250, 196), size=(140, 26), font_size=18, color="#004A7EFF",
                  depth=47),
            sprite("BigIcon", "icon_score", (-290, 240), (60, 60), sliced=False, depth=47),
            sprite("SmallIcon", "icon_score", (-310, 196), (26, 26), sliced=False, depth=47),
            progress_bar(200, True), {"name": "Rows", "pos": [0, 0, 0], "children": rows},
            close_button(own, (310, 262))], popup=True, panel_depth=40)
        root["components"][0] = {"type": "ScoreActivityPopup"}
        return root

    def charge_activity_popup():
        own = "#ChargeActivityPopup"
        rows = []
        for i in range(5):
            rows.append(hidden({"name": "Row%d" % i, "pos": [0, 100 - 70 * i, 0], "children": [
                sprite("Back", "panel_bg", (0, 0), (600, 62), color="#24406EFF", depth=43),
                label("ScoreRequired", "", pos=(-170, 0), size=(240, 36), font_size=22, depth=46),
                goal_icon("Coin", "icon_coin", 20), goal_icon("Key", "icon_key", 20),
                hidden(sprite("Character", "icon_random_character", (20, 0), (44, 44), sliced=False, depth=46)),
                hidden(own_button("ChargeButton", "去充值", (210, 0), own, "OnCharge%d" % i, size=(120, 44),
                                  colour="button_blue", font=20)),
                hidden(own_button("CollectButton", "领取", (210, 0), own, "OnCollect%d" % i, size=(120, 44), font=20)),
                hidden(label("Collected", "已领取", pos=(210, 0), size=(120, 32), font_size=20, color="#B8C7E6FF",
                             depth=46))]}))
        root = screen_root("ChargeActivityPopup", backdrop((700, 600), "#2C3E66FF") + [
            label("MainTitle", "充值活动", pos=(0, 262), size=(560, 46), font_size=34, color="#FFE14DFF", depth=47),
            label("TimeTitle", "", pos=(0, 226), size=(500, 28), font_size=20, depth=47),
            progress_bar(420, False), {"name": "Rows", "pos": [0, -10, 0], "children": rows},
            close_button(own, (310, 262))], popup=True, panel_depth=40)
        root["components"][0] = {"type": "ChargeActivityPopup"}
        return root

    # ---- the holiday share -------------------------------------------------------------------------

    def reward_icons(pos):
        names = [("keys", "icon_key"), ("hoverboard", "icon_hoverboard"), ("coins", "icon_coin"),
                 ("mysterybox", "icon_MysteryBox_big"), ("supermysterybox", "icon_bigSuperMysteryBox")]
        return {"name": "Rewards", "pos": [pos[0], pos[1], 0], "children": [
            hidden(sprite(n, s, (0, 0), (56, 56), sliced=False, depth=47)) for n, s in names]}

    def holiday_share_popup():
        own = "#HolidaySharePopup"
        root = screen_root("HolidaySharePopup", backdrop((720, 520), "#B5651DFF") + [
            label("Title", "节日分享", pos=(0, 222), size=(560, 46), font_size=34, color="#FFE14DFF", depth=47),
            g.texture("PrintTexture", "Textures/Share/HolidayShare", pos=(0, 40), size=(480, 270), color="#FFFFFFFF", depth=44),
            sprite("PictureFrame", "panel_bg", (0, 40), (500, 290), color="#7A3E12FF", depth=43),
            label("Tips", "分享节日图片给好友，领取节日奖励", pos=(0, -130), size=(600, 30), font_size=22, depth=47),
            reward_icons((-150, -190)),
            own_button("ShareButton", "分享", (60, -190), own, "OnClickShareButton", size=(240, 60)),
            # The share card as the friends will see it.
            own_button("PreviewButton", "预览", (260, -190), own, "OnClickPreviewButton", size=(120, 60),
                       colour="button_blue"),
            close_button(own, (320, 222), "ClosePopup")], popup=True, panel_depth=40)
        root["components"][0] = {"type": "HolidaySharePopup"}
        return root

    def holiday_share_popup2():
        own = "#HolidaySharePopup2"
        card = {"name": "Card", "pos": [0, 30, 0], "children": [
            sprite("Background", "white", (0, 0), (520, 360), color="#FFFFFFFF", depth=43),
            # The card's text stands above its picture, the player below it.
            label("Title", "节日快乐", pos=(0, 155), size=(480, 34), font_size=26, color="#7A3E12FF", depth=46),
            g.texture("PrintTexture", "Textures/Share/HolidayShare", pos=(0, 10), size=(480, 240), color="#FFFFFFFF", depth=44),
            sprite("Icon", "icon_random_character", (-200, -142), (56, 56), sliced=False, depth=46),
            label("PlayerName", "我", pos=(-60, -142), size=(220, 34), font_size=24, color="#0000FFFF", depth=46)]}
        root = screen_root("HolidaySharePopup2", backdrop((640, 560), "#B5651DFF") + [
            card,
            own_button("WeixinButton", "微信分享", (-130, -220), own, "WeixinShare", size=(200, 56)),
            own_button("QQButton", "QQ分享", (130, -220), own, "QQShare", size=(200, 56), colour="button_blue"),
            close_button(own, (280, 240), "ClosePopup")], popup=True, panel_depth=40)
        root["components"][0] = {"type": "HolidaySharePopup2"}
        return root

    # ---- the dragon boat ---------------------------------------------------------------------------

    def dragon_boat_crew():
        # One step of the list, copied for each step: the reward, the rice dumplings, the description
        # and the four state markers (the claim button among them).
        crew = "DragonBoatUiRoot/CrewTemplate#DragonBoatCrew"
        icons = [("RawardCoins", "icon_coin"), ("RawardKeys", "icon_key"), ("RawardHoverboard", "icon_hoverboard"),
                 ("RawardHeadstart2000", "icon_upgrades_headstart500"),
                 ("RawardScorebooster", "icon_upgrades_scorebooster"),
                 ("RawardSuperMysterybox", "icon_bigSuperMysteryBox")]
        return {"name": "CrewTemplate", "pos": [0, 0, 0], "components": [{"type": "DragonBoatCrew"}], "children": [
            sprite("GridBase", "white", (0, 0), (580, 56), color="#2A7D57FF", depth=49)] + [
            hidden(sprite(name, icon, (-265, 0), (36, 36), sliced=False, depth=50)) for name, icon in icons] + [
            label("RawardCount", "", pos=(-215, 0), size=(60, 30), font_size=20, depth=50),
            sprite("Zongzi", "Icon_Green", (-170, 0), (28, 28), sliced=False, depth=50),
            label("ZongziCount", "", pos=(-140, 0), size=(40, 30), font_size=20, depth=50),
            label("Titles", "", pos=(40, 0), size=(330, 50), font_size=18, align="Left", depth=50),
            hidden(own_button("StateGetRaward", "领取", (240, 0), crew, "OnClickGetRaward", size=(96, 44),
                              depth=50, font=20)),
            hidden(label("StateGotRaward", "已领取", pos=(240, 0), size=(96, 30), font_size=20, depth=50)),
            hidden(label("StateDoing", "进行中", pos=(240, 0), size=(96, 30), font_size=20, color="#FFE14DFF",
                         depth=50)),
            hidden(label("StateWaitting", "未开始", pos=(240, 0), size=(96, 30), font_size=20, color="#B8E6C8FF",
                         depth=50))]}

    def dragon_boat_activity_popup():
        own = "#DragonBoatActivityPopup"
        bar = progress_bar(360, False, "DragonBoatUiRoot/")
        bar["pos"] = [-150, 120, 0]
        bar["children"][-1]["components"][0]["fields"]["text"] = "0/60"
        ui_root = {"name": "DragonBoatUiRoot", "children": [
            label("Caption", "粽子", pos=(-225, 120), size=(130, 30), font_size=20, color="#FFE9A8FF", depth=47),
            sprite("Zongzi", "Icon_Green", (-310, 120), (36, 36), sliced=False, depth=47),
            bar,
            hidden({"name": "HadGotDragonBoat", "pos": [250, 120, 0], "children": [
                sprite("Check", "checkmark", (-50, 0), (30, 30), sliced=False, depth=47),
                label("Label", "已拥有龙舟滑板", pos=(20, 0), size=(140, 28), font_size=18, depth=47)]}),
            g.clipped_list("List", (0, 10, 600, 180), 60, 48),
            hidden(dragon_boat_crew()),
            label("Empty", "集齐60个粽子即可获得龙舟滑板", pos=(0, -20), size=(560, 30), font_size=22,
                  color="#B8E6C8FF", depth=47)]}
        root = screen_root("DragonBoatActivityPopup", [
            sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
            sprite("BgOutline", "panel_bg", (0, 20), (700, 387), color="#0E3C2AFF", depth=41),
            sprite("BgFill", "panel_bg", (0, 20), (690, 377), color="#1E6B48FF", depth=42),
            label("MainTitle", "端午龙舟", pos=(0, 180), size=(560, 46), font_size=34, color="#FFE14DFF", depth=47),
            label("TimeTitle", "", pos=(0, 146), size=(500, 28), font_size=20, depth=47),
            ui_root,
            hidden(own_button("ShareButton", "分享", (0, -140), own, "OnClickShareButton", size=(200, 56))),
            close_button(own, (310, 180))], popup=True, panel_depth=40)
        root["components"][0] = {"type": "DragonBoatActivityPopup"}
        return root

    def dragon_boat_share_popup():
        own = "#DragonBoatSharePopup"
        root = screen_root("DragonBoatSharePopup", backdrop((720, 520), "#1E6B48FF") + [
            label("Title", "端午节快乐", pos=(0, 222), size=(560, 46), font_size=34, color="#FFE14DFF", depth=47),
            sprite("PictureFrame", "panel_bg", (0, 40), (500, 290), color="#0E3C2AFF", depth=43),
            g.texture("PrintTexture", "Textures/Share/DragonBoatShare", pos=(0, 40), size=(480, 270),
                      color="#FFFFFFFF", depth=44),
            label("Tips", "划龙舟、吃粽子，把端午的快乐分享给好友", pos=(0, -130), size=(600, 30), font_size=22,
                  depth=47),
            own_button("ShareButton", "去分享", (0, -196), own, "OnClickShareButton", size=(240, 60)),
            close_button(own, (320, 222))], popup=True, panel_depth=40)
        root["components"][0] = {"type": "DragonBoatSharePopup"}
        return root

    def dragon_boat_share_popup2():
        own = "#DragonBoatSharePopup2"
        card = {"name": "Card", "pos": [0, 30, 0], "children": [
            sprite("Background", "white", (0, 0), (520, 360), color="#F4FBEFFF", depth=43),
            g.texture("PrintTexture", "Textures/Share/DragonBoatShare", pos=(0, 40), size=(480, 240),
                      color="#FFFFFFFF", depth=44),
            sprite("Icon", "icon_random_character", (-200, -130), (56, 56), sliced=False, depth=46),
            label("PlayerName", "我", pos=(-60, -130), size=(220, 34), font_size=24, color="#1E6B48FF", depth=46),
            label("Title", "端午安康，一起来划龙舟吧！", pos=(0, 150), size=(480, 34), font_size=24,
                  color="#0E3C2AFF", depth=46)]}
        root = screen_root("DragonBoatSharePopup2", backdrop((700, 560), "#1E6B48FF") + [
            {"name": "CenterAnchor", "pos": [0, 0, 0], "children": [card]},
            own_button("WeixinButton", "微信分享", (-220, -220), own, "WeixinShare", size=(200, 56)),
            own_button("QQButton", "QQ分享", (0, -220), own, "QQShare", size=(200, 56), colour="button_blue"),
            own_button("WeiboButton", "微博分享", (220, -220), own, "WeiboShare", size=(200, 56),
                       colour="button_blue"),
            close_button(own, (310, 240), "ClosePopup")], popup=True, panel_depth=40)
        root["components"][0] = {"type": "DragonBoatSharePopup2"}
        return root

    # ---- the festival awards' double-up button on the celebration popup ---------------------------

    def with_festival_double(root):
        button = own_button("Button", "再领一次", (0, 0), "LuckyHolidayDouble#LuckyHolidayBirthdayDoubleupButton",
                            "OnClickDouble", size=(220, 64), depth=60, font=26)
        button["children"].append(hidden(sprite("Sticker", "icon_doubleCoins", (96, 30), (44, 44), sliced=False,
                                                depth=62)))
        root.setdefault("children", []).append({"name": "LuckyHolidayDouble", "pos": [0, -250, 0], "components": [
            {"type": "LuckyHolidayBirthdayDoubleupButton"}], "children": [hidden(button)]})
        return root

    celebration = g.HAND_MADE_POPUPS["CelebrationPopup"]
    g.HAND_MADE_POPUPS["CelebrationPopup"] = lambda: with_festival_double(celebration())
    g.HAND_MADE_POPUPS["DragonBoatActivityPopup"] = dragon_boat_activity_popup
    g.HAND_MADE_POPUPS["DragonBoatSharePopup"] = dragon_boat_share_popup
    g.HAND_MADE_POPUPS["DragonBoatSharePopup2"] = dragon_boat_share_popup2
    g.HAND_MADE_POPUPS.update({"LuckyHolidayPopup": lucky_holiday_popup, "ScoreChallangePopup": score_challange_popup,
                               "ScoreActivityPopup": score_activity_popup,
                               "ChargeActivityPopup": charge_activity_popup,
                               "HolidaySharePopup": holiday_share_popup, "HolidaySharePopup2": holiday_share_popup2})
    g.LAYOUT_MODULE_TEMPLATES["Prefabs/DynamicLoad/Pages/LuckyHolidayPage"] = lucky_holiday_page
