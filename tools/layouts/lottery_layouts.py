"""The treasure-hunt lottery page ("LotteryNewPage"), the scratch card ("ScratchPopup"), the mysterious
mall ("MysteriousMallPopup") and the small treasure popups ("TreasureInfoPopup",
"TreasureProbabilityPopup", "ParticipatePopup"), for tools/gen_screen_layouts.py (register(g) with g
the generator module).

The screens' scripts find their widgets by name, so the names below are the code's. The lottery wheel
holds eight cells at 45-degree steps clockwise from the pointer at the top: turning the wheel by
45 i degrees brings cell i under the pointer."""
import math

# Where each popup's 3D model stage stands, apart from every other screen's.
STAGES = {"ScratchPopup": -2410000, "MysteriousMallPopup": -2420000}

# What the layouts show before the game fills them: a sample wheel of the services' lottery.
WHEEL_SAMPLE = [("神秘角色", "icon_random_character"), ("稀有滑板", "icon_random_board"),
                ("5000金币", "icon_coin"), ("10把钥匙", "icon_key"), ("超级宝箱", "icon_bigSuperMysteryBox"),
                ("宝物钥匙", "icon_treasureKey"), ("得分加成", "icon_upgrades_scorebooster"), ("翅膀特效", "icon_effect_wing")]


def register(g):
    label, sprite, calls_button, screen_root, texture = g.label, g.sprite, g.calls_button, g.screen_root, g.texture

    hidden = g.inactive

    def on_circle(angle_from_top, radius):
        a = math.radians(90 - angle_from_top)
        return round(radius * math.cos(a), 1), round(radius * math.sin(a), 1)

    def goods_cell(name, pos, text, icon, depth, size=96):
        """A goods cell (LotteryItem): back, icon, name, and the owned-substitute marks and glow."""
        return {"name": name, "pos": [pos[0], pos[1], 0], "components": [{"type": "LotteryItem"}], "children": [
            sprite("Back", "icon_award_bg", (0, 0), (size, size), color="#3B5A9AFF", depth=depth),
            hidden(sprite("Glow", "icon_award_collect_bg", (0, 0), (size + 12, size + 12), color="#FFE27A90",
                          depth=depth - 1)),
            sprite("Icon", icon, (0, 10), (size // 2 + 8, size // 2 + 8), depth=depth + 1, sliced=False),
            label("Name", text, pos=(0, -size // 2 + 14), size=(size + 20, 24), font_size=16, depth=depth + 2),
            hidden(sprite("InsteadBg", "white", (0, -size // 2 - 12), (size, 22), color="#1F2A44E0", depth=depth + 1)),
            hidden(label("Instead", "", pos=(0, -size // 2 - 12), size=(size + 20, 22), font_size=15, depth=depth + 2,
                         color="#FFE27AFF"))]}

    # ---- the treasure-hunt lottery page ------------------------------------------------------------------

    def lottery_new_page(name="LotteryNewPage"):
        """The treasure-hunt page; "LotteryPage" is its ticket page, whose buy button buys three tickets."""
        own = "#" + name
        ticket_page = name == "LotteryPage"

        def wheel_cell(i):
            x, y = on_circle(45 * i, 190)
            text, icon = WHEEL_SAMPLE[i]
            return {"name": "Cell%d" % i, "pos": [x, y, 0], "children": [
                sprite("bg", "icon_award_collect_bg" if i == 0 else "icon_award_bg", (0, 0), (112, 112),
                       color="#3B5A9AFF", depth=22),
                hidden(sprite("tubiaofaguang_EF", "icon_award_collect_bg", (0, 0), (126, 126), color="#FFE27A90",
                              depth=21)),
                sprite("LotItemItem", icon, (0, 12), (60, 60), depth=24, sliced=False),
                label("LotItemLab", text, pos=(0, -36), size=(110, 24), font_size=16, depth=25)]}

        def milestone(i, times, text, icon):
            return {"name": "Milestone%d" % i, "pos": [250, 170 - 95 * i, 0], "children": [
                sprite("Back", "panel_bg", (0, 0), (300, 86), color="#3B2C6AFF", depth=12),
                hidden(sprite("tubiaofaguang_EF", "icon_award_collect_bg", (-100, 0), (80, 80), color="#FFE27A90",
                              depth=13)),
                sprite("LotItemItem", icon, (-100, 0), (60, 60), depth=14, sliced=False),
                label("LotItemLab", text, pos=(40, 16), size=(190, 30), font_size=20, depth=14),
                label("Times", "累计参加%d次" % times, pos=(40, -18), size=(190, 28), font_size=18, depth=14,
                      color="#FFE27AFF")]}

        wheel = {"name": "Wheel", "children": [
            sprite("Disc", "panel_bg", (0, 0), (500, 500), color="#7A2B8CFF", depth=20)] +
            [wheel_cell(i) for i in range(8)]}
        roll = calls_button("RollButton", "", (0, 0), own, "OnRollBtnClick", size=(150, 150), colour="button_green",
                            depth=30)
        roll["children"] = [
            label("Label", "免费寻宝", pos=(0, 10), size=(140, 40), font_size=30, depth=31),
            hidden(sprite("TicketIcon", "treasureTickLegend", (-24, -34), (34, 34), depth=31, sliced=False)),
            hidden(label("TicketNum", "x1", pos=(18, -34), size=(60, 30), font_size=22, depth=31, color="#FFE27AFF"))]
        roller = {"name": "Roller", "pos": [-230, -20, 0], "components": [{"type": "LotteryRoller"}], "children": [
            wheel, roll, sprite("Pointer", "icon_arrow_down", (0, 262), (48, 48), depth=32, sliced=False)]}

        head = {"name": "Head", "children": [
            texture("TitleImage", None, pos=(-230, 262), size=(360, 60), color="#00000000", depth=9),
            label("Title", "幸运寻宝", pos=(-230, 262), size=(360, 56), font_size=40, depth=10, color="#FFE27AFF"),
            label("TipsTotelTimes", "已累计参加0次", pos=(250, 262), size=(300, 34), font_size=24, depth=10),
            sprite("TicketIcon", "treasureTickLegend", (140, 222), (34, 34), depth=10, sliced=False),
            label("TicketLabel", "0", pos=(200, 222), size=(80, 30), font_size=24, depth=10, align="Left"),
            label("NextCaption", "距下一奖励还需", pos=(160, -226), size=(200, 28), font_size=18, depth=10),
            label("AccumulateTimes", "5", pos=(160, -256), size=(100, 30), font_size=24, depth=10,
                  color="#FFE27AFF"),
            milestone(0, 5, "5000金币", "icon_coin"), milestone(1, 10, "10把钥匙", "icon_key"),
            milestone(2, 20, "超级宝箱", "icon_bigSuperMysteryBox"), milestone(3, 30, "神秘角色", "icon_random_character")]}

        single = {"name": "Single", "children": [
            label("Caption", "恭喜获得", pos=(0, 200), size=(400, 44), font_size=32, depth=62, color="#FFE27AFF"),
            goods_cell("Won", (0, 110), "5000金币", "icon_coin", 63, size=120),
            label("Tip1", "其余奖品", pos=(0, 10), size=(400, 30), font_size=22, depth=62),
            {"name": "Others", "pos": [0, -60, 0], "children": [
                goods_cell("Cell%d" % i, (-330 + 110 * i, 0), WHEEL_SAMPLE[i + 1][0], WHEEL_SAMPLE[i + 1][1], 63, size=90)
                for i in range(7)]},
            label("Tip2", "一键带走全部其余奖品", pos=(0, -130), size=(400, 30), font_size=20, depth=62,
                  color="#FFC301FF"),
            calls_button("TakeAll", "一键带走", (0, -190), own, "OnAwardTakeAll", size=(240, 60),
                         colour="button_green", depth=64),
            calls_button("Close", "X", (390, 220), own, "OnAwardClose", size=(56, 56), depth=64)]}
        all_goods = hidden({"name": "All", "children": [
            label("Caption", "全部奖品已带走", pos=(0, 200), size=(400, 44), font_size=32, depth=62, color="#FFE27AFF"),
            {"name": "Grid", "pos": [0, 40, 0], "children": [
                goods_cell("Cell%d" % i, (-255 + 170 * (i % 4), 50 - 140 * (i // 4)), WHEEL_SAMPLE[i][0],
                           WHEEL_SAMPLE[i][1], 63, size=110) for i in range(8)]},
            calls_button("Confirm", "确定", (0, -190), own, "OnAwardConfirm", size=(220, 60), colour="button_green",
                         depth=64)]})
        award = hidden({"name": "AwardPopup", "components": [{"type": "LotteryAwardPopUp"}], "children": [
            sprite("Dim", "white", size=(4000, 4000), color="#000000AA", depth=58),
            sprite("Frame", "panel_bg", size=(860, 520), color="#2C3E66F8", depth=60), single, all_goods]})
        all_take = hidden({"name": "AllTakeDlg", "children": [
            sprite("Dim", "white", size=(4000, 4000), color="#000000AA", depth=70),
            sprite("Frame", "panel_bg", size=(520, 280), color="#2C3E66FF", depth=71),
            label("Text", "确定放弃一键带走其余奖品吗？", pos=(0, 50), size=(460, 80), font_size=26, depth=72),
            calls_button("Ok", "确定", (-110, -70), own, "OnAllTakeOk", size=(180, 60), depth=73),
            calls_button("Cancel", "再想想", (110, -70), own, "OnAllTakeCancel", size=(180, 60), colour="button_green",
                         depth=73)]})
        take = hidden({"name": "TakeDlg", "children": [
            sprite("Dim", "white", size=(4000, 4000), color="#000000AA", depth=74),
            sprite("Frame", "panel_bg", size=(420, 340), color="#2C3E66FF", depth=75),
            label("Caption", "累计奖励", pos=(0, 130), size=(360, 40), font_size=28, depth=76, color="#FFE27AFF"),
            hidden(sprite("EffectObj", "icon_award_collect_bg", (0, 30), (150, 150), color="#FFE27A90", depth=76)),
            sprite("ItemSprite", "icon_coin", (0, 30), (110, 110), depth=77, sliced=False),
            label("ItemLabel", "5000金币", pos=(0, -50), size=(360, 34), font_size=24, depth=77),
            hidden(label("Instead", "", pos=(0, -84), size=(360, 30), font_size=20, depth=77, color="#FFE27AFF")),
            calls_button("Ok", "确定", (0, -130), own, "OnTakeDlgOk", size=(180, 56), colour="button_green",
                         depth=78)]})

        def part(i, caption, y):
            return {"name": "Part%d" % i, "pos": [0, y, 0], "children": [
                label("Caption", caption, pos=(-300, 30), size=(120, 30), font_size=22, depth=82, color="#FFE27AFF"),
                {"name": "Grid", "pos": [60, 0, 0]}]}

        prize_list = hidden({"name": "TotelAwarksDlg", "components": [{"type": "TotelTimeAwarkDlg"}], "children": [
            sprite("Dim", "white", size=(4000, 4000), color="#000000AA", depth=79),
            sprite("Bg", "panel_bg", (0, 0), (760, 520), color="#2C3E66FF", depth=80),
            label("Title", "奖品一览", pos=(0, 220), size=(300, 40), font_size=30, depth=82),
            part(0, "角色", 150), part(1, "滑板", 40), part(2, "其他", -70),
            calls_button("Ok", "确定", (0, -220), own, "OnPrizeListOk", size=(180, 56), colour="button_green",
                         depth=84)]})

        if ticket_page:
            buttons = [calls_button("BuyButton", "购买3张", (310, 222), own, "OnClickBuyTicketClick", size=(120, 44),
                                    colour="button_green", depth=12),
                       label("TicketTip", "寻宝券：每张可寻宝一次", pos=(-230, -296), size=(360, 28), font_size=18,
                             depth=10, color="#FFE27AFF")]
        else:
            buttons = [calls_button("BuyButton", "购买", (300, 222), own, "OnClickBuyTicketClick", size=(100, 44),
                                    depth=12),
                       calls_button("TicketPageButton", "寻宝券", (430, 222), own, "OnClickTicketPage", size=(110, 44),
                                    colour="button_green", depth=12)]
        root = screen_root(name, [
            sprite("Dim", "white", size=(4000, 4000), color="#000000AA", depth=0),
            sprite("Frame", "panel_bg", size=(1140, 640), color="#1F2A44FF", depth=5),
            head, roller] + buttons + [
            calls_button("AwardShowButton", "奖品一览", (360, -250), own, "OnClickAwardShow", size=(200, 52),
                         depth=12),
            calls_button("CloseButton", "X", (540, 290), own, "OnCloseClick", size=(56, 56), depth=40),
            award, all_take, take, prize_list], popup=True, panel_depth=40)
        root["components"][0] = {"type": name}
        return root

    # ---- the scratch card -------------------------------------------------------------------------------------

    def scratch_popup():
        own = "#ScratchActivityPopup"

        def badge(name, x, title, icon):
            return {"name": name, "pos": [x, -256, 0], "children": [
                sprite("Back", "icon_award_bg", (0, 0), (130, 90), color="#3B5A9AFF", depth=44),
                sprite("Icon", icon, (0, 10), (56, 56), depth=45, sliced=False),
                label("Title", title, pos=(0, -30), size=(130, 24), font_size=16, depth=46)]}

        award_button = hidden(calls_button("AwardButton", "领取奖励", (0, -250), own, "OnClickAwardButton",
                                           size=(260, 70), colour="button_green", depth=48))
        award_button["children"].append(sprite("Overlay", "white", (0, 0), (252, 8), color="#FFFFFF40", depth=49))
        rule = hidden({"name": "RulePanel", "children": [
            sprite("Back", "panel_bg", (0, 0), (720, 480), color="#243B62FF", depth=60),
            label("Title", "活动规则", pos=(0, 200), size=(300, 44), font_size=32, depth=61),
            label("Text", "活动期间每位玩家可刮一张卡，分享结果可再刮一张；实物奖品需填写联系方式领取。",
                  pos=(0, 40), size=(640, 240), font_size=22, depth=61, align="Left", overflow="ResizeHeight"),
            calls_button("Back2", "继续刮奖", (0, -190), own, "OnClickScratchButton", size=(220, 60),
                         colour="button_green", depth=62)]})
        root = screen_root("ScratchPopup", [
            sprite("Dim", "white", size=(4000, 4000), color="#000000AA", depth=0),
            sprite("Frame", "panel_bg", size=(900, 610), color="#6D2E8CFF", depth=40),
            label("MainTitle", "刮刮乐", pos=(0, 262), size=(500, 50), font_size=38, depth=42, color="#FFE27AFF"),
            label("SecondTitle", "刮开涂层，赢取大奖", pos=(0, 224), size=(600, 32), font_size=22, depth=42),
            {"name": "Card", "pos": [0, -4, 0], "children": [
                sprite("Back", "panel_bg", (0, 0), (630, 430), color="#FFF6E0FF", depth=41),
                hidden(sprite("AwardPic", "icon_coinPack_3", (0, 30), (160, 160), depth=42, sliced=False)),
                # where a board award's 3D preview stands, under the cover
                g.widget("Container5Bg", (160, 160), pos=(0, 30), depth=42),
                label("AwardTitle", "", pos=(0, -120), size=(560, 44), font_size=30, depth=42, color="#C0392BFF"),
                texture("Cover", None, size=(610, 410), depth=43)]},
            hidden(sprite("Stars1", "icon_star", (-300, 220), (48, 48), depth=44, sliced=False)),
            hidden(sprite("Stars2", "icon_star", (300, 220), (48, 48), depth=44, sliced=False)),
            hidden(sprite("Stars3", "icon_star", (0, 230), (48, 48), depth=44, sliced=False)),
            badge("Award1", -240, "实物大奖", "icon_gift_phone"), badge("Award2", -80, "实物大奖", "icon_goldbar"),
            badge("Award3", 80, "20000金币", "icon_coinPack_3"), badge("Award4", 240, "装扮与技能", "icon_skinselector_skin"),
            award_button,
            calls_button("RuleButton", "规则", (-370, 262), own, "OnClickRuleButton", size=(120, 50), depth=50),
            calls_button("CloseButton", "X", (420, 272), own, "OnCloseButton", size=(56, 56), depth=70),
            rule], popup=True, panel_depth=40)
        root["components"][0] = {"type": "ScratchActivityPopup", "fields": {"testInt": 0}}
        return with_stage(root, "ScratchPopup", 42, 0.8)

    # ---- the mysterious mall ----------------------------------------------------------------------------------

    CELL_BACKS = ["#8C3B2CFF", "#2C5E8CFF", "#3C8C4AFF"]
    CELL_GLOWS = ["#FFC30180", "#53B0EB80", "#8CE07A80"]
    CELL_SAMPLE = [("哪吒+火焰滑板", "icon_bundle_03", "得分+5倍", "210"), ("狮子人", "icon_random_character", "中国版特有", "299"),
                   ("龙腾滑板", "icon_random_board", "中国版滑板", "250")]

    def mall_cell(i):
        own = "#MysteriousMallPopup"
        title, icon, desc, price = CELL_SAMPLE[i]
        buy = calls_button("NormalBtn", "购买", (0, -190), own, "OnClickCell%d" % i, size=(200, 60),
                           colour="button_green", depth=56)
        disable = hidden(sprite("DisableBtn", "white", (0, -190), (200, 60), color="#7A7A7AFF", depth=56))
        disable["children"] = [label("Label", "已购买", size=(190, 50), font_size=24, depth=57)]
        effects = [hidden(sprite(n, s, (0, 40), (130, 130), depth=53, sliced=False)) for n, s in
                   (("IceAndFire", "icon_effect_iceandfire"), ("Ghost", "icon_effect_ghost"),
                    ("YanHuo", "icon_effect_yanhuo"), ("Wing", "icon_effect_wing"))]
        return {"name": "Cell%d" % i, "pos": [-300 + 300 * i, 0, 0], "components": [{"type": "MysteriousMallCell"}],
                "children": [
                    sprite("Glow", "panel_bg", (0, 0), (290, 470), color=CELL_GLOWS[i], depth=50),
                    sprite("Bg", "panel_bg", (0, 0), (270, 450), color=CELL_BACKS[i], depth=51),
                    label("Title", title, pos=(0, 190), size=(250, 36), font_size=24, depth=54),
                    sprite("Picture", icon, (0, 40), (150, 150), depth=53, sliced=False)] + effects + [
                    label("DescLabel", desc, pos=(0, -60), size=(250, 30), font_size=20, depth=54, color="#FFE27AFF"),
                    hidden(group_box("TimeLimitBox", [label("Text", "限时", pos=(-90, 150), size=(80, 28),
                                                            font_size=18, depth=55, color="#FF6B6BFF")])),
                    hidden(group_box("DiscountBox", [
                        label("Caption", "原价", pos=(-50, -100), size=(80, 26), font_size=18, depth=55),
                        label("Original", "700", pos=(10, -100), size=(80, 26), font_size=18, depth=55,
                              color="#BBBBBBFF"),
                        sprite("Line", "white", (10, -100), (60, 2), color="#BBBBBBFF", depth=56)])),
                    sprite("CoinIcon", "icon_gemstone", (-40, -135), (32, 32), depth=55, sliced=False),
                    label("Consume", price, pos=(20, -135), size=(100, 32), font_size=26, depth=55, align="Left"),
                    buy, disable]}

    def with_stage(root, name, depth, unit):
        """The popup's 3D models, drawn into a picture at `depth` of its layout, `unit` stage units per
        model unit at scale 1 (the code's model scales are those of the popups' own placement)."""
        root["children"] += [texture("ModelView", None, size=(1280, 720), depth=depth), g.model_stage()]
        stage = g.model_stage_component((0, STAGES[name], 0))
        stage["fields"]["modelUnit"] = unit
        root["components"].append(stage)
        return root

    def group_box(name, children):
        return {"name": name, "children": children}

    def mysterious_mall_popup():
        own = "#MysteriousMallPopup"
        refresh = calls_button("RefreshButton", "", (345, 262), own, "OnClickRefresh", size=(180, 52),
                               colour="button_green", depth=45)
        refresh["children"] = [label("Cost", "免费刷新", size=(170, 44), font_size=22, depth=46)]
        rule = hidden({"name": "RulePanel", "children": [
            sprite("Back", "panel_bg", (0, 0), (700, 420), color="#243B62FF", depth=70),
            label("Title", "商店规则", pos=(0, 170), size=(300, 44), font_size=32, depth=71),
            label("Text", "商店每20分钟更换一批商品，每天可免费刷新一次；其余刷新每次消耗1个神秘币。实物奖品需填写联系方式。",
                  pos=(0, 20), size=(620, 220), font_size=22, depth=71, align="Left", overflow="ResizeHeight"),
            calls_button("CloseRule", "关闭", (0, -160), own, "OnCloseRule", size=(200, 56), depth=72)]})
        root = screen_root("MysteriousMallPopup", [
            sprite("Dim", "white", size=(4000, 4000), color="#000000AA", depth=0),
            sprite("Frame", "panel_bg", size=(1000, 640), color="#1F2A44FF", depth=40),
            label("TitleLabel", "神秘商店", pos=(0, 262), size=(300, 50), font_size=36, depth=42, color="#FFE27AFF"),
            sprite("CoinIcon", "icon_gemstone", (-440, 262), (36, 36), depth=42, sliced=False),
            label("Coin", "0", pos=(-380, 262), size=(100, 36), font_size=26, depth=42, align="Left"),
            calls_button("BuyCoin", "+", (-290, 262), own, "OnClickBuy", size=(44, 44), depth=43),
            label("TimeCaption", "距离刷新", pos=(178, 262), size=(120, 30), font_size=20, depth=42),
            label("Time", "00:20:00", pos=(178, 234), size=(160, 30), font_size=24, depth=42, color="#FFE27AFF"),
            refresh,
            {"name": "Table", "pos": [0, -30, 0], "children": [mall_cell(i) for i in range(3)]},
            calls_button("RuleButton", "规则", (-420, -286), own, "OnOpenRule", size=(120, 48), depth=45),
            calls_button("CloseButton", "X", (470, 290), own, "OnClickCloseButton", size=(56, 56), depth=60),
            rule], popup=True, panel_depth=40)
        root["components"][0] = {"type": "MysteriousMallPopup"}
        return with_stage(root, "MysteriousMallPopup", 53, 0.7)

    # ---- the small treasure popups -------------------------------------------------------------------------------

    def treasure_info_popup():
        cell = sprite("Cell", "treasure_empty", (0, 70), (130, 130), depth=42)
        cell["children"] = [sprite("Icon", "treasure_icon_01", (0, 0), (104, 104), depth=43, sliced=False),
                            hidden(label("Lev", "", pos=(40, 46), size=(50, 26), font_size=18, depth=44)),
                            label("Name", "", pos=(0, -86), size=(260, 32), font_size=24, depth=43, color="#FFD966FF")]
        cell["components"].append({"type": "TreasureItem", "fields": {
            "m_bgSprite": {"ref": "Cell#UISprite"}, "m_iconSprite": {"ref": "Cell/Icon#UISprite"},
            "m_levelLabel": {"ref": "Cell/Lev#UILabel"}, "m_nameLable": {"ref": "Cell/Name#UILabel"}}})
        root = screen_root("TreasureInfoPopup", [
            sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
            sprite("Frame", "panel_bg", size=(520, 460), color="#2C3E66FF", depth=40),
            label("Title", "宝物详情", pos=(0, 190), size=(300, 44), font_size=32, depth=42), cell,
            label("Desc", "", pos=(0, -70), size=(440, 90), font_size=22, depth=42, overflow="ResizeHeight"),
            g.button("OkButton", "知道了", (0, -170), ("ClosePopup", "TreasureInfoPopup"), depth=43)], popup=True, panel_depth=40)
        root["components"][0] = {"type": "TreasureInfoPopup"}
        return root

    def treasure_probability_popup():
        rows = [("传说宝物", "英雄宝箱 2%", "传奇宝箱 10%"), ("史诗宝物", "英雄宝箱 18%", "传奇宝箱 40%"),
                ("稀有宝物", "英雄宝箱 80%", "传奇宝箱 50%")]
        children = [sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
                    sprite("Frame", "panel_bg", size=(560, 420), color="#2C3E66FF", depth=40),
                    label("Title", "宝物概率", pos=(0, 170), size=(300, 44), font_size=32, depth=42)]
        for i, (grade, hero, myth) in enumerate(rows):
            y = 90 - 60 * i
            children += [label("Grade%d" % i, grade, pos=(-170, y), size=(160, 34), font_size=24, depth=42,
                               color="#FFD966FF"),
                         label("Hero%d" % i, hero, pos=(10, y), size=(180, 34), font_size=22, depth=42),
                         label("Myth%d" % i, myth, pos=(190, y), size=(180, 34), font_size=22, depth=42)]
        children += [label("Note", "每5次必出史诗或传说宝物", pos=(0, -90), size=(460, 30), font_size=20, depth=42),
                     calls_button("OkButton", "确定", (0, -160), "#TreasureProbabilityPopup", "CloseHandler",
                                  colour="button_green", depth=43)]
        root = screen_root("TreasureProbabilityPopup", children, popup=True, panel_depth=40)
        root["components"][0] = {"type": "TreasureProbabilityPopup"}
        return root

    def participate_popup():
        root = screen_root("ParticipatePopup", [
            sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
            sprite("Frame", "panel_bg", size=(560, 360), color="#2C3E66FF", depth=40),
            label("Title", "恭喜获奖", pos=(0, 130), size=(300, 44), font_size=32, depth=42, color="#FFE27AFF"),
            sprite("Icon", "icon_gift", (0, 40), (90, 90), depth=42, sliced=False),
            label("Text", "您在排行榜活动中获得实物奖励，确认参与领奖？", pos=(0, -50), size=(480, 70), font_size=22,
                  depth=42),
            calls_button("OkButton", "确认参与", (0, -130), "#ParticipatePopup", "OnClick", colour="button_green",
                         depth=43)], popup=True, panel_depth=40)
        root["components"][0] = {"type": "ParticipatePopup"}
        return root

    g.HAND_MADE_POPUPS["LotteryNewPage"] = lottery_new_page
    g.HAND_MADE_POPUPS["LotteryPage"] = lambda: lottery_new_page("LotteryPage")
    g.HAND_MADE_POPUPS["ScratchPopup"] = scratch_popup
    g.HAND_MADE_POPUPS["MysteriousMallPopup"] = mysterious_mall_popup
    g.HAND_MADE_POPUPS["TreasureInfoPopup"] = treasure_info_popup
    g.HAND_MADE_POPUPS["TreasureProbabilityPopup"] = treasure_probability_popup
    g.HAND_MADE_POPUPS["ParticipatePopup"] = participate_popup
    # The prize cell the prize list makes each of its cells from.
    g.LAYOUT_MODULE_TEMPLATES["Prefabs/UI/Lottery/LotteryItemS"] = lambda: goods_cell(
        "LotteryItemS", (0, 0), "", "icon_gift", 83, size=90)
