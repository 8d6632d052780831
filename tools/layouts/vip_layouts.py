"""The VIP cards of the shops, the month card entries and the VIP popups, for tools/gen_screen_layouts.py.

The super VIP popup, the privileges page, the two new-diamond popups, the super gold popup, the three
tip and reminder pages, the diamond CT rule page; the shop rows of the VIP cards and of the two month
cards. Registered with register(g), g the generator module."""

import functools

VIP_CARD_ROW = "Prefabs/UI/VipCardRow"
MONTH_CARD_ROW = "Prefabs/UI/MonthCardRow"
CM_MONTH_CARD_ROW = "Prefabs/UI/CMMonthCardRow"
ROW_WIDTH = 680
# Each popup with 3D models has a stage of its own, far from the others.
STAGES = {"DiamondVipPopup": -1600000, "DiamondVipPopup2": -1610000, "SuperGoldVipPopup": -1620000}


def register(g):
    label, sprite, screen_root = g.label, g.sprite, g.screen_root
    ref = lambda path: {"ref": path}

    hidden = g.inactive

    def node(name, pos, children, active=True):
        n = {"name": name, "pos": [pos[0], pos[1], 0], "children": children}
        if not active:
            n["active"] = False
        return n

    own_button = functools.partial(g.own_button, size=(220, 64), font=26)

    def close_button(own, method, pos):
        c = sprite("CloseButton", "button_close_big", pos, (40, 40), sliced=False, depth=48, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": own, "method": method}]}}])
        c["components"][0]["fields"]["collider"] = True
        return c

    def frame(name, size, children, colour="#23406BFF", panel_depth=40):
        return screen_root(name, [
            sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
            sprite("Outline", "panel_bg", size=(size[0] + 11, size[1] + 11), color="#FFE9A8FF", depth=40),
            sprite("Background", "panel_bg", size=size, color=colour, depth=41)] + children,
            popup=True, panel_depth=panel_depth)

    def icon(name, sprite_name, pos, size=(48, 48), depth=44):
        return sprite(name, sprite_name, pos, size, sliced=False, depth=depth)

    def reward_line(name, sprite_name, text, pos, amount_name=None):
        return node(name, pos, [icon("Icon", sprite_name, (-60, 0), (40, 40)),
                                label(amount_name or "Amount", text, pos=(30, 0), size=(150, 34), font_size=24,
                                      color="#FFE14DFF", align="Left", depth=44)])

    # ---- the shop rows ------------------------------------------------------------------------------

    def drag_row(name, size, colour):
        row = sprite(name, "panel_bg", (0, 0), size, color=colour, depth=1,
                     extra=[{"type": "UIDragScrollView"}, {"type": "UIButton"}])
        row["components"][0]["fields"]["collider"] = True
        return row

    def card_row(name, component, own, extra_children, extra_fields):
        row = drag_row(name, (ROW_WIDTH, 96), "#3A2A10FF")
        row["components"][2]["fields"] = {"onClick": [{"target": own, "method": "OnClick"}]}
        fields = {"touchArea": ref("#UIButton")}
        fields.update(extra_fields)
        row["components"].append({"type": component, "fields": fields})
        row["children"] = extra_children
        return row

    def state_looks():
        return [
            node("ToBuy", (265, 0), [sprite("Fill", "button_green", (0, 0), (140, 56), color="#35B04AFF", depth=3),
                                     g.with_text_id(label("Buy", "购买", pos=(0, -36), size=(140, 20), font_size=14, depth=4),
                                                    "INAPP_BUY")]),
            node("ToCollect", (265, 0), [sprite("Fill", "button_blue", (0, 0), (140, 56), color="#3D7BD9FF", depth=3),
                                         label("Collect", "领取", size=(130, 40), font_size=24, depth=4)],
                 active=False),
            node("Collected", (265, 0), [sprite("Fill", "white", (0, 0), (140, 56), color="#767676FF", depth=3),
                                         g.with_text_id(label("Done", "已领取", size=(130, 40), font_size=22, depth=4),
                                                        "MONTH_CARD_COLLECTED")],
                 active=False)]

    def vip_card_row():
        own = "#VipCardInShop"
        children = [
            sprite("IconBg", "icon_background_normal_gift", (-290, 0), (80, 80), sliced=False, depth=2),
            icon("Icon", "icon_coinPack_5", (-290, 0), (64, 64), depth=3),
            hidden(icon("ExtraIcon", "icon_gemstone", (-250, 28), (28, 28), depth=4)),
            label("Title", "黄金会员卡", pos=(-60, 26), size=(360, 30), font_size=24, align="Left", depth=3),
            label("Description", "", pos=(-60, -10), size=(360, 44), font_size=16, color="#FFF2CCFF",
                  align="Left", depth=3, overflow="ResizeHeight"),
            hidden(label("ReBuy", "本月可续费", pos=(265, 38), size=(140, 20), font_size=14, color="#FFE14DFF",
                         depth=5)),
            node("CollectCoins", (-60, -36), [icon("Icon", "icon_coin", (-20, 0), (24, 24)),
                                              label("Amount", "", pos=(40, 0), size=(90, 24), font_size=18,
                                                    color="#FFE14DFF", align="Left", depth=44)], active=False),
            node("CollectKeys", (-60, -36), [icon("Icon", "icon_key", (-20, 0), (24, 24)),
                                             label("Amount", "", pos=(40, 0), size=(90, 24), font_size=18,
                                                   color="#FFE14DFF", align="Left", depth=44)], active=False),
            g.with_text_id(label("RewardTitle", "每日奖励", pos=(130, -36), size=(120, 20), font_size=14,
                                 color="#C8D2E0FF", depth=3), "MONTH_CARD_REWARD"),
            hidden(node("Discount", (-320, 38), [sprite("Sticker", "panel_bg", (0, 0), (60, 24), depth=5),
                                                 label("Label", "特惠", size=(56, 20), font_size=14, depth=6)])),
            hidden(icon("Wait", "icon_cloud", (265, 0), (40, 40), depth=6)),
            hidden(own_button("RuleButton", "规则", (150, 30), own, "OnClickCTVipRule", size=(70, 30),
                              colour="button_blue", depth=6, font=14))] + state_looks() + [
            label("PriceLine", "", pos=(265, 4), size=(130, 36), font_size=20, depth=5)]
        fields = {
            "labelTitle": ref("Title#UILabel"), "labelTitleRight": ref("PriceLine#UILabel"),
            "labelDescription": ref("Description#UILabel"), "labelRewardTitle": ref("RewardTitle#UILabel"),
            "labelRewardCoins_2": ref("CollectCoins/Amount#UILabel"),
            "labelRewardKeys": ref("CollectKeys/Amount#UILabel"), "labelReBuy": ref("ReBuy#UILabel"),
            "discountLabel": ref("Discount/Label#UILabel"), "discountSticker": ref("Discount/Sticker#UISprite"),
            "goToBuy": ref("ToBuy"), "goToCollect": ref("ToCollect"), "goCollected": ref("Collected"),
            "Collect_CoinObj": ref("CollectCoins"), "Collect_KeyObj": ref("CollectKeys"), "goIcon": ref("ExtraIcon"),
            "goDiscount": ref("Discount"), "m_waitObject": ref("Wait"), "m_btnCTRule": ref("RuleButton"),
            "IconSprite": ref("Icon#UISprite"), "IconBgSprite": ref("IconBg#UISprite"),
            "sprite1Fill": ref("ToBuy/Fill#UISprite")}
        return card_row("VipCardRow", "VipCardInShop", own, children, fields)

    def month_row(name, component, title, price):
        own = "#" + component
        children = [
            sprite("IconBg", "panel_bg", (-290, 0), (80, 80), color="#5A3E12FF", depth=2),
            icon("Icon", "icon_keyPack_05_big", (-290, 0), (64, 64), depth=3),
            label("Title", title, pos=(-60, 26), size=(360, 30), font_size=24, align="Left", depth=3),
            label("Description", "", pos=(-60, -6), size=(360, 40), font_size=16, color="#FFF2CCFF",
                  align="Left", depth=3, overflow="ResizeHeight"),
            node("Reward", (-60, -36), [label("Caption", "", pos=(-100, 0), size=(120, 20), font_size=14,
                                              color="#C8D2E0FF", depth=3),
                                        icon("CoinIcon", "icon_coin", (-20, 0), (22, 22)),
                                        label("Coins", "", pos=(20, 0), size=(60, 22), font_size=16, depth=44),
                                        label("Plus", "+", pos=(55, 0), size=(20, 22), font_size=16, depth=44),
                                        icon("KeyIcon", "icon_key", (80, 0), (22, 22)),
                                        label("Keys", "", pos=(115, 0), size=(50, 22), font_size=16, depth=44)]),
            label("Bought", "", pos=(150, 26), size=(90, 20), font_size=14, color="#FFE14DFF", depth=3),
            label("BoughtKeys", "", pos=(150, 6), size=(90, 20), font_size=14, color="#FFE14DFF", depth=3),
            label("WithoutAd", "", pos=(150, -14), size=(120, 20), font_size=12, color="#C8D2E0FF", depth=3),
            node("Discount", (-320, 38), [sprite("Sticker", "panel_bg", (0, 0), (60, 24), depth=5),
                                          label("Label", "特惠", size=(56, 20), font_size=14, depth=6)])] + \
            state_looks() + [label("PriceLine", price, pos=(265, 4), size=(130, 36), font_size=18, depth=5),
                             hidden(label("RightDescription", "", pos=(265, -40), size=(140, 20), font_size=12,
                                          depth=5))]
        fields = {
            "labelTitle": ref("Title#UILabel"), "labelDescription": ref("Description#UILabel"),
            "labelTitleRight": ref("PriceLine#UILabel"), "labelDescriptionRight": ref("RightDescription#UILabel"),
            "labelCoins": ref("Bought#UILabel"), "labelKeys": ref("BoughtKeys#UILabel"),
            "labelWithoutAd": ref("WithoutAd#UILabel"), "labelReward": ref("Reward/Caption#UILabel"),
            "labelRewardCoins": ref("Reward/Coins#UILabel"), "labelRewardKeys": ref("Reward/Keys#UILabel"),
            "labelRewardPlus": ref("Reward/Plus#UILabel"), "goToBuy": ref("ToBuy"), "goToCollect": ref("ToCollect"),
            "goCollected": ref("Collected"), "goDiscount": ref("Discount"),
            "discountSticker": ref("Discount/Sticker#UISprite"), "discountLabel": ref("Discount/Label#UILabel")}
        return card_row(name, component, own, children, fields)

    g.LAYOUT_MODULE_TEMPLATES.update({
        VIP_CARD_ROW: vip_card_row,
        MONTH_CARD_ROW: lambda: month_row("MonthCardRow", "MonthCardButton", "月卡", "¥25.00"),
        CM_MONTH_CARD_ROW: lambda: month_row("CMMonthCardRow", "CMMonthCardButton", "移动月卡", "¥10.0")})

    # ---- the reward slot of the selling popups ------------------------------------------------------

    def reward_slot(pos, size=(260, 250)):
        return node("Container5", pos, [
            sprite("Bg", "panel_bg", (0, 0), size, color="#14203AFF", depth=42),
            sprite("Glow", "white", (0, 10), (size[0] - 30, size[1] - 40), color="#FFE14D30", depth=42),
            sprite("Rays", "white", (0, 10), (size[1] // 2, size[0] // 2), color="#FFFFFF18", depth=42),
            hidden(icon("Check", "button_check_grey", (size[0] // 2 - 20, size[1] // 2 - 20), (32, 32))),
            label("Line1", "", pos=(0, size[1] // 2 - 18), size=(size[0], 24), font_size=18, depth=44),
            label("Line2", "", pos=(0, -size[1] // 2 + 18), size=(size[0], 24), font_size=16, color="#FFE14DFF",
                  depth=44),
            node("Stars1", (0, 0), [icon("Star%d" % i, "icon_score", (-110 + 110 * i, size[1] // 2 - 6), (24, 24))
                                    for i in range(3)]),
            hidden(node("Stars2", (0, 0), [icon("Star", "icon_score", (0, size[1] // 2 - 6), (28, 28))])),
            hidden(node("Stars3", (0, 0), [icon("Star", "icon_score", (0, -size[1] // 2 + 6), (28, 28))]))])

    def offer_fields(slot="Container5"):
        return {"title": ref("Title#UILabel"), "subtitle": ref("Subtitle#UILabel"),
                "background": ref("Background#UISprite"), "outline": ref("Outline#UISprite"),
                "closeButton": ref("CloseButton#UISprite"), "connectButton": ref("ConnectButton"),
                "connectButtonAnchor": ref("ConnectButton#UIButton"),
                "connectButtonLabel": ref("ConnectButton/Label#UILabel"),
                "connectButtonFillSprite": ref("ConnectButton#UISprite"),
                "connectButtonOverlaySprite": ref("ConnectButton/Overlay#UISprite"),
                "checkSpriteObj": ref("ConnectButton/Check"), "container5Bg": ref(slot + "/Bg#UISprite"),
                "container5Glow": ref(slot + "/Glow#UISprite"), "container5Rays": [ref(slot + "/Rays#UISprite")],
                "container5Check": ref(slot + "/Check"),
                "container5Anchor": ref(slot), "container5Line1": ref(slot + "/Line1#UILabel"),
                "container5Line2": ref(slot + "/Line2#UILabel"), "stars1": ref(slot + "/Stars1"),
                "stars2": ref(slot + "/Stars2"), "stars3": ref(slot + "/Stars3"), "modelStage": ref("#UIModelStage")}

    def connect_button(own, text, pos, size=(260, 64)):
        b = own_button("ConnectButton", text, pos, own, "OnConnectClicked", size=size)
        b["children"][0]["components"][0]["fields"]["depth"] = 49  # the label over the overlay
        b["children"] += [sprite("Overlay", "white", (0, size[1] // 4), (size[0] - 10, size[1] // 2),
                                 color="#FFFFFF30", depth=47),
                          hidden(icon("Check", "button_check_grey", (size[0] // 2 - 20, 0), (28, 28), depth=48))]
        return b

    def big_collider(own):
        area = sprite("BigCollider", "white", (0, 0), (760, 520), color="#00000000", depth=41, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": own, "method": "OnClickBigCollider"}]}}])
        area["components"][0]["fields"]["collider"] = True
        return area

    def with_stage(root, name):
        root["children"] += [g.texture("ModelView", "", size=(1280, 720), depth=43), g.model_stage()]
        root["components"].append(g.model_stage_component((0, STAGES[name], 0)))
        return root

    def privilege_list(lines, pos):
        return node("Privileges", pos, [label("Line%d" % i, text, pos=(0, -30 * i), size=(330, 28), font_size=19,
                                              align="Left", depth=44) for i, text in enumerate(lines)])

    def diamond_popup():
        own = "#DiamondVipPopup"
        decorations = [icon("Deco%d" % i, "icon_diamond_can", (-330 + 132 * i, 228), (36, 36)) for i in range(6)]
        # One column of lines, each row's box at its cell's top-left: the lines' left edges stand where
        # they did when each was placed by hand (centred 330-wide boxes at x 170, the first at y 60).
        table = node("TextTable", (5, 76), [
            label("Line0", "购买立返60条钥匙", pos=(0, 0), size=(330, 28), font_size=20, color="#FFE14DFF",
                  align="Left", depth=44),
            label("Line1", "专属角色：小龙", pos=(0, -32), size=(330, 28), font_size=19, align="Left", depth=44),
            label("Line2", "连续30天得分翻倍", pos=(0, -64), size=(330, 28), font_size=19, align="Left", depth=44),
            label("Line3", "每天免费复活、开宝箱", pos=(0, -96), size=(330, 28), font_size=19, align="Left",
                  depth=44),
            label("DragonLabel", "已拥有小龙的玩家将获得钥匙补偿", pos=(0, -128), size=(330, 28), font_size=16,
                  color="#C8D2E0FF", align="Left", depth=44)])
        table["components"] = [{"type": "UITable", "fields": {"columns": 1, "padding": [0, 2]}}]
        root = frame("DiamondVipPopup", (760, 500), [
            big_collider(own),
            label("Title", "至尊钻石会员", pos=(0, 150), size=(600, 50), font_size=36, color="#FFE14DFF", depth=44),
            label("Subtitle", "", pos=(0, 108), size=(600, 30), font_size=20, depth=44),
            reward_slot((-180, -10)), table] + decorations + [
            connect_button(own, "¥25 购买", (170, -170)), close_button(own, "ClickClose", (360, 230))])
        root["components"][0] = {"type": "DiamondVipPopup", "fields": dict(offer_fields(), **{
            "DragonLabel": ref("TextTable/DragonLabel"), "TextTable": ref("TextTable#UITable"),
            "carrierDecorations": [ref("Deco%d" % i) for i in range(6)]})}
        return with_stage(root, "DiamondVipPopup")

    def diamond_popup2():
        own = "#DiamondVipPopup2"
        root = frame("DiamondVipPopup2", (760, 500), [
            big_collider(own),
            label("Title", "至尊钻石会员", pos=(0, 150), size=(600, 50), font_size=36, color="#FFE14DFF", depth=44),
            label("Subtitle", "", pos=(0, 108), size=(600, 30), font_size=20, depth=44),
            reward_slot((-180, -10)),
            privilege_list(["每天领取3条钥匙和3000金币", "专属角色：小龙", "连续30天", "每月可续费"], (170, 60)),
            reward_line("Keys", "icon_key", "x3", (120, -90)), reward_line("Coins", "icon_coin", "x3000", (260, -90)),
            connect_button(own, "¥25 购买", (170, -170)), close_button(own, "ClickClose", (360, 230))])
        root["components"][0] = {"type": "DiamondVipPopup2", "fields": offer_fields()}
        return with_stage(root, "DiamondVipPopup2")

    def super_gold_popup():
        own = "#SuperGoldVipPopup"
        root = frame("SuperGoldVipPopup", (760, 500), [
            big_collider(own),
            label("Title", "超级黄金会员", pos=(0, 150), size=(600, 50), font_size=36, color="#FFE14DFF", depth=44),
            label("Subtitle", "", pos=(0, 108), size=(600, 30), font_size=20, depth=44),
            reward_slot((-180, -10)),
            node("Props", (170, 10), [
                sprite("KeysBg", "panel_bg", (-80, 0), (130, 120), color="#14203AFF", depth=42),
                label("KeysLine", "立得20条钥匙", pos=(-80, -74), size=(150, 24), font_size=16, depth=44),
                sprite("BoardBg", "panel_bg", (80, 0), (130, 120), color="#14203AFF", depth=42),
                label("BoardLine", "每天免费滑板", pos=(80, -74), size=(150, 24), font_size=16, depth=44)]),
            node("CuObj", (-300, 200), [label("Label", "联通专享", size=(120, 28), font_size=18, color="#FF6B6BFF",
                                              depth=44)]),
            hidden(node("CTObj", (-300, 200), [label("Label", "电信专享", size=(120, 28), font_size=18,
                                                     color="#6BC1FFFF", depth=44)])),
            own_button("TipButton", "?", (300, 150), own, "ShowSuperGoldTipPopup", size=(44, 44), colour="button_blue",
                       font=24),
            connect_button(own, "¥25 购买", (170, -170)), close_button(own, "ClickClose", (360, 230))])
        root["components"][0] = {"type": "SuperGoldVipPopup", "fields": dict(offer_fields(), **{
            "keysBg": ref("Props/KeysBg#UISprite"), "boardBg": ref("Props/BoardBg#UISprite"),
            "CuObj": ref("CuObj"), "CTObj": ref("CTObj")})}
        return with_stage(root, "SuperGoldVipPopup")

    def super_vip_popup():
        own = "#SuperVipPopup"

        def toggle(i, text, y):
            suffix = "" if i == 1 else str(i)
            t = own_button("SelectBtn" + suffix, "", (150, y), own, "SwitchSuperVIPBtn" + suffix, size=(300, 40),
                           colour="button_blue", font=18)
            t["children"] = [label("Label", text, pos=(-20, 0), size=(240, 30), font_size=18, align="Left", depth=47),
                             icon("SpriteSelected", "button_check_grey", (125, 0), (28, 28), depth=48),
                             hidden(sprite("SpriteOwned", "checkmark", (125, 0), (24, 24), color="#35B04AFF", depth=48, sliced=False))]
            return t
        button = connect_button(own, "", (150, -150), size=(280, 70))
        button["children"] += [label("ConnectTitle", "", pos=(0, 0), size=(260, 40), font_size=24, depth=48),
                               node("BuyObj", (0, 0), [])]
        root = frame("SuperVipPopup", (760, 500), [
            big_collider(own),
            icon("BadgeBack", "cjhy_004", (-300, 190), (72, 72), depth=43),
            icon("Badge", "cjhy_003", (-300, 190), (64, 64)),
            dict(icon("NameBadge", "cjhy_003_001", (-30, 110), (30, 30)), components=[
                icon("NameBadge", "cjhy_003_001", (-30, 110), (30, 30))["components"][0],
                {"type": "SuperVIPBtn", "fields": {"vipSprite": ref("NameBadge#UISprite")}}]),
            label("Title", "超级会员", pos=(0, 190), size=(500, 50), font_size=36, color="#FFE14DFF", depth=44),
            label("Subtitle", "", pos=(0, 150), size=(600, 28), font_size=20, depth=44),
            label("Name", "", pos=(-180, 110), size=(300, 30), font_size=22, depth=44),
            sprite("PerksBg", "panel_bg", (-180, -30), (300, 230), color="#14203AFF", depth=42),
            privilege_list(["立得18条钥匙", "每天领取1条钥匙", "跑酷中二段跳", "高跳与长效磁铁", "比赛中第二个道具栏"],
                           (-180, 50)),
            toggle(1, "二段跳", 70), toggle(2, "高跳与长效磁铁", 20), toggle(3, "比赛第二道具栏", -30),
            label("Days", "", pos=(150, -90), size=(280, 28), font_size=20, color="#FFE14DFF", depth=44),
            node("Discount", (260, -110), [sprite("Sticker", "panel_bg", (0, 0), (80, 30), color="#DF3C00FF", depth=49),
                                           label("Label", "超值", size=(76, 26), font_size=16, depth=50)]),
            button,
            own_button("InfoButton", "?", (300, 190), own, "OnOpenInfo", size=(44, 44), colour="button_blue", font=24),
            close_button(own, "ClickClose", (360, 230))])
        root["components"][0] = {"type": "SuperVipPopup", "fields": {
            "labelName": ref("Name#UILabel"), "title": ref("Title#UILabel"), "subtitle": ref("Subtitle#UILabel"),
            "closeButton": ref("CloseButton#UISprite"), "connectButton": ref("ConnectButton"),
            "connectButtonLabel": ref("ConnectButton/Label#UILabel"),
            "connectButtonFillSprite": ref("ConnectButton#UISprite"),
            "connectButtonOverlaySprite": ref("ConnectButton/Overlay#UISprite"),
            "connectButtonTouch": ref("ConnectButton#UIButton"), "connecttitle": ref("ConnectButton/ConnectTitle#UILabel"),
            "checkSpriteObj": ref("ConnectButton/Check"), "connectBuyObj": ref("ConnectButton/BuyObj"),
            "dayText": ref("Days#UILabel"), "SelectBtn": ref("SelectBtn"), "SelectBtn2": ref("SelectBtn2"),
            "SelectBtn3": ref("SelectBtn3"), "SpriteSelected": ref("SelectBtn/SpriteSelected"),
            "SpriteSelected2": ref("SelectBtn2/SpriteSelected"), "SpriteSelected3": ref("SelectBtn3/SpriteSelected"),
            "SpriteOwned": ref("SelectBtn/SpriteOwned"), "SpriteOwned2": ref("SelectBtn2/SpriteOwned"),
            "SpriteOwned3": ref("SelectBtn3/SpriteOwned"), "DiscountObj": ref("Discount")}}
        return root

    def insider_popup():
        own = "#InsiderPopup"

        def tab(name, text, x, method, active):
            """A tab header; the popup opens first on the diamond tab, so the layout starts in that look."""
            t = sprite(name, "white", (x, 190), (200, 50), color="#00000000", depth=45, extra=[
                {"type": "UIButton", "fields": {"onClick": [{"target": own, "method": method}]}}])
            t["components"][0]["fields"]["collider"] = True
            on = sprite("Active", "panel_bg", (0, 0), (200, 50), color="#FFFFFFFF", depth=45)
            off = sprite("InActive", "panel_bg", (0, 0), (200, 50), color="#3D5A8AFF", depth=45)
            name_label = label("Label", text, size=(190, 40), font_size=24,
                               color="#1C679DFF" if active else "#FFFFFFFF", depth=46)
            if active:
                name_label["components"][0]["fields"]["effect"] = "Shadow"
            t["children"] = [on if active else hidden(on), hidden(off) if active else off, name_label]
            return t
        gold = node("GoldRoot", (0, 20), [
            label("Immediate", "立即获得10条钥匙", pos=(0, 100), size=(500, 34), font_size=26, color="#FFE14DFF",
                  depth=44),
            label("Daily", "每天可领取：", pos=(0, 55), size=(500, 28), font_size=20, depth=44),
            reward_line("Keys", "icon_key", "1", (-160, 0)), reward_line("Coins", "icon_coin", "1000", (0, 0)),
            reward_line("Boards", "icon_hoverboard", "1", (160, 0))], active=False)
        diamond = node("DiamondRoot", (0, 20), [
            label("Label1", "购买立返60条钥匙, 即可尊享以下特权:", pos=(0, 105), size=(600, 30), font_size=22,
                  color="#FFE14DFF", depth=44),
            label("Label2", "1.专属角色、滑板", pos=(-100, 10), size=(400, 150), font_size=18, align="Left", depth=44,
                  overflow="ResizeHeight"),
            reward_line("Boards", "icon_hoverboard", "1", (200, 50)),
            reward_line("Headstarts", "icon_upgrades_headstart2000", "1", (200, 0)),
            reward_line("Boosters", "icon_upgrades_scorebooster", "1", (200, -50))])
        root = frame("InsiderPopup", (700, 480), [
            tab("GoldTab", "黄金会员", -110, "OnTab2Click", False),
            tab("DiamondTab", "钻石会员", 110, "OnTab1Click", True),
            gold, diamond,
            hidden(node("Tag", (-230, -110), [sprite("Sticker", "panel_bg", (0, 0), (90, 30), color="#DF3C00FF",
                                                     depth=47),
                                              label("Label", "推荐", size=(86, 26), font_size=16, depth=48)])),
            own_button("BuyButton", "立即领取", (0, -150), own, "OnBuyClick", size=(260, 64)),
            label("Info", "", pos=(0, -200), size=(400, 26), font_size=18, color="#C8D2E0FF", depth=44),
            close_button(own, "ClickClose", (330, 220))])
        root["children"][-3]["children"].append(sprite("Overlay", "white", (0, 16), (250, 30), color="#FFFFFF30",
                                                       depth=47))
        root["children"][-3]["children"][0]["components"][0]["fields"]["depth"] = 49
        root["components"][0] = {"type": "InsiderPopup", "fields": {
            "GoldRootObj": ref("GoldRoot"), "Gold_ImmediateKeyNumLabel": ref("GoldRoot/Immediate#UILabel"),
            "Gold_DailyKeyNumLabel": ref("GoldRoot/Keys/Amount#UILabel"),
            "Gold_DailyCoinNumLabel": ref("GoldRoot/Coins/Amount#UILabel"),
            "Gold_DailyHoverboardNumLabel": ref("GoldRoot/Boards/Amount#UILabel"),
            "DiamondRootObj": ref("DiamondRoot"), "Diamond_Label1": ref("DiamondRoot/Label1#UILabel"),
            "Diamond_Label2": ref("DiamondRoot/Label2#UILabel"),
            "Diamond_HoverboardNumLabel": ref("DiamondRoot/Boards/Amount#UILabel"),
            "Diamond_HeadStartNumLabel": ref("DiamondRoot/Headstarts/Amount#UILabel"),
            "Diamond_ScoreBoosterNumLabel": ref("DiamondRoot/Boosters/Amount#UILabel"), "TagObj": ref("Tag"),
            "BtnLabel": ref("BuyButton/Label#UILabel"), "BtnFillSprite": ref("BuyButton#UISprite"),
            "BtnOverlaySprite": ref("BuyButton/Overlay#UISprite"), "InfoLabel": ref("Info#UILabel"),
            "Gold_Tab_Active": ref("GoldTab/Active#UISprite"), "Gold_Tab_InActive": ref("GoldTab/InActive#UISprite"),
            "Diamond_Tab_Active": ref("DiamondTab/Active#UISprite"),
            "Diamond_Tab_InActive": ref("DiamondTab/InActive#UISprite"),
            "Gold_Tab_Label": ref("GoldTab/Label#UILabel"), "Diamond_Tab_Label": ref("DiamondTab/Label#UILabel")}}
        return root

    def tip_page(name, title, lines, buttons, component, fields=None, icon_name="cjhy_003"):
        children = [icon("Icon", icon_name, (-230, 170), (56, 56)),
                    label("Title", title, pos=(0, 170), size=(400, 44), font_size=32, color="#FFE14DFF", depth=44)]
        children.append(node("Tip", (0, 0), [label("Line%d" % i, text, pos=(0, 110 - 34 * i), size=(520, 30),
                                                   font_size=20, align="Left", depth=44)
                                             for i, text in enumerate(lines)]))
        root = frame(name, (600, 440), children + buttons)
        root["components"][0] = {"type": component, "fields": fields or {}}
        return root

    def super_vip_tip():
        own = "#SuperVipTipPopup"
        root = tip_page("SuperVipTipPopup", "超级会员说明", [
            "超级会员有效期30天，购买立得18条钥匙。", "有效期内每天可领取1条钥匙。", "开启后跑酷中可二段跳。",
            "开启后跳得更高，磁铁更持久。", "实时比赛中多一个道具栏。", "如有疑问请致电客服。"], [
            own_button("CallButton", "联系客服", (-110, -170), own, "CallPhone", size=(200, 56), colour="button_blue"),
            own_button("OkButton", "知道了", (110, -170), own, "ClickClose", size=(200, 56)),
            close_button(own, "ClickClose", (290, 200))], "SuperVipTipPopup",
            {"m_androidTip": ref("Tip"), "m_iosTip": ref("IosTip")})
        root["children"].append(hidden(node("IosTip", (0, 0), [label("Line", "超级会员说明", size=(400, 30),
                                                                      font_size=20, depth=44)])))
        return root

    def gold_vip_tip():
        own = "#GoldVipTipPopup"
        return tip_page("GoldVipTipPopup", "超级黄金会员说明", [
            "超级黄金会员有效期30天。", "购买立得角色和滑板一套。", "有效期内每天领取钥匙和滑板。",
            "每月可续费一次。"], [
            own_button("OkButton", "知道了", (0, -170), own, "ClickClose", size=(200, 56)),
            close_button(own, "ClickClose", (290, 200))], "GoldVipTipPopup", icon_name="icon_gemstone")

    def gold_vip_show():
        own = "#GoldVipShowPopup"
        return tip_page("GoldVipShowPopup", "超级黄金会员", [
            "你的超级黄金会员已到新的月份。", "去商店续费，继续每天领取钥匙和滑板。"], [
            own_button("GoButton", "去商店", (0, -170), own, "OnConnectClicked", size=(200, 56)),
            close_button(own, "ClosePopup", (290, 200))], "GoldVipShowPopup", icon_name="icon_gemstone")

    def diamond_ct_rule():
        own = "#DiamondCTRulePopup"
        return tip_page("DiamondCTRulePopup", "钻石会员规则", [
            "电信用户专享，有效期30天。", "购买立得角色和滑板一套。", "每天领取钥匙和滑板，当天有效。",
            "到期后可在商店再次购买。"], [
            own_button("OkButton", "知道了", (0, -170), own, "ClickClose", size=(200, 56)),
            close_button(own, "ClickClose", (290, 200))], "DiamondCTRulePopup", icon_name="icon_diamond_can")

    g.HAND_MADE_POPUPS.update({
        "SuperVipPopup": super_vip_popup, "InsiderPopup": insider_popup, "DiamondVipPopup": diamond_popup,
        "DiamondVipPopup2": diamond_popup2, "SuperGoldVipPopup": super_gold_popup,
        "SuperVipTipPopup": super_vip_tip, "GoldVipTipPopup": gold_vip_tip, "GoldVipShowPopup": gold_vip_show,
        "DiamondCTRulePopup": diamond_ct_rule})

    # The game-over popup carries the month card's offer beside the platform's poster.
    poster = g.HAND_MADE_POPUPS["GameOverAdPopup"]

    def gameover_ad_popup():
        root = poster()
        own = "#GameOverAdPopup"
        root["children"].insert(3, node("MonthCard", (0, 0), [
            icon("Icon", "icon_keyPack_05_big", (0, 120), (120, 120)),
            label("Title", "月卡", pos=(0, 30), size=(400, 40), font_size=30, color="#FFE14DFF", depth=3),
            label("Line", "立得25条钥匙，每天再领2条", pos=(0, -20), size=(420, 30), font_size=20, depth=3),
            own_button("BuyButton", "", (0, -120), own, "OnGoBuyMonthCard", size=(240, 64), depth=4)]))
        root["components"].append({"type": "GameOverAdPopup", "fields": {
            "mBtnGetLabel": ref("MonthCard/BuyButton/Label#UILabel")}})
        # The close button closes the offer through its own operation.
        for child in root["children"]:
            if child.get("name") == "CloseButton":
                for comp in child["components"]:
                    if comp["type"] == "UIButton":
                        comp["fields"]["onClick"] = [{"target": own, "method": "CloseClicked"}]
        return root

    g.HAND_MADE_POPUPS["GameOverAdPopup"] = gameover_ad_popup

    # The local player's super VIP badge sits on the front screen's insider button; a tap opens the
    # super VIP popup with the 3D cameras off while it shows.
    front = g.HAND_MADE_SCREENS["FrontUI"]

    def front_with_badge():
        root = front()

        def find(node, name):
            if node.get("name") == name:
                return node
            for c in node.get("children", []):
                found = find(c, name)
                if found:
                    return found
            return None
        insider = find(root, "InsiderButton")
        if insider is not None:
            path = "TopRight/InsiderButton/SuperVipBadge"
            badge = icon("SuperVipBadge", "cjhy_003_001", (-50, 18), (28, 28), depth=6)
            badge["components"][0]["fields"]["collider"] = True
            badge["components"] += [
                {"type": "UIButton", "fields": {"onClick": [{"target": path + "#SuperVIPBtn", "method": "Click"}]}},
                {"type": "SuperVIPBtn", "fields": {"vipSprite": ref(path + "#UISprite"), "_hide3DLayer": True}}]
            insider.setdefault("children", []).append(badge)
        return root

    g.HAND_MADE_SCREENS["FrontUI"] = front_with_badge
