"""The treasure screen and the treasure draw popup, for tools/gen_screen_layouts.py.

Kept in a module of their own so that the layout generator's main file stays merge-friendly; the
generator hands in its building blocks (register(g) with g the generator module)."""


def register(g):
    label, sprite, calls_button, screen_root, anchored, group = (
        g.label, g.sprite, g.calls_button, g.screen_root, g.anchored, g.group)

    def hidden(node):
        node["active"] = False
        return node

    def cell_frame(name, pos, size, depth):
        return sprite(name, "treasure_empty", pos, size, color="#FFFFFFFF", depth=depth)

    def wear_slot(i, x):
        """One worn slot: frame, icon, name, bonus text, level badge and the choose or change button."""
        path = "Slots/Slot%d" % i
        own = "#TreasureScreen"
        choose = calls_button(str(i + 1), "选择宝物", (0, -150), own, "OnClickSlot", size=(170, 52),
                              colour="button_green", depth=14)
        change = hidden(calls_button(str(i + 1), "更换", (0, -150), own, "OnClickSlot", size=(170, 52), depth=14))
        change["name"] = str(i + 1)
        node = {"name": "Slot%d" % i, "pos": [x, 40, 0], "children": [
            sprite("Panel", "panel_bg", (0, 0), (220, 380), color="#1F2A44E0", depth=4),
            cell_frame("Bg", (0, 90), (140, 140), 6),
            hidden(sprite("Icon", "treasure_icon_01", (0, 90), (112, 112), depth=8, sliced=False)),
            hidden(label("Lev", "", pos=(46, 138), size=(60, 30), font_size=22, depth=10)),
            hidden(label("Name", "", pos=(0, 0), size=(200, 36), font_size=24, depth=8, color="#FFD966FF")),
            hidden(label("Des", "", pos=(0, -64), size=(200, 90), font_size=18, depth=8, overflow="ResizeHeight")),
            group("Select", (0, 0), [choose]), hidden(group("Change", (0, 0), [change])),
            hidden(sprite("RedTip", "white", (92, 176), (22, 22), color="#E53935FF", depth=12))]}
        if i == 3:
            node["children"].append(hidden(label("RealPVP", "竞速专用", pos=(0, 160), size=(160, 30), font_size=20,
                                                 depth=12, color="#53B0EBFF")))
        node["components"] = [{"type": "WearTreasureItem", "fields": {
            "WearTreasureBg": {"ref": path + "/Bg#UISprite"}, "WearTreasureIcon": {"ref": path + "/Icon#UISprite"},
            "WearTreasureName": {"ref": path + "/Name#UILabel"}, "WearTreasureDes": {"ref": path + "/Des#UILabel"},
            "WearTreasurLev": {"ref": path + "/Lev#UILabel"}, "SelectButton": {"ref": path + "/Select"},
            "ChangeButton": {"ref": path + "/Change"},
            **({"RealPVP": {"ref": path + "/RealPVP"}} if i == 3 else {})}}]
        return node

    def treasure_screen():
        own = "#TreasureScreen"
        slots = {"name": "Slots", "pos": [0, 0, 0], "children": [wear_slot(i, -360 + 240 * i) for i in range(4)]}
        lottery = calls_button("LotteryButton", "抽取宝物", (360, -250), own, "OnClickLottery", size=(200, 64),
                               colour="button_green", depth=14)
        lottery["children"] += [
            hidden(sprite("Free", "white", (86, 26), (22, 22), color="#35B04AFF", depth=16)),
            hidden(sprite("Add", "white", (86, 26), (22, 22), color="#FFC301FF", depth=16))]
        upgrade = calls_button("UpgradeButton", "升级", (120, -250), own, "OnClickUpgrade", size=(200, 64), depth=14)
        upgrade["children"].append(hidden(sprite("Tip", "white", (86, 26), (22, 22), color="#E53935FF", depth=16)))
        root = screen_root("TreasureScreen", [
            sprite("Background", "white", size=(4000, 4000), color="#243B62FF", depth=0),
            anchored("Top", "Top", (0, -60), [
                label("Title", "宝物", size=(400, 56), font_size=40, depth=3),
                label("NumLabel", "0/20", pos=(0, -48), size=(300, 36), font_size=26, depth=3,
                      color="#FFD966FF")]),
            anchored("TopLeft", "TopLeft", (130, -60), [
                g.button("BackButton", "返回", (0, 0), ("PushScreen", "FrontUI"), size=(200, 64))]),
            anchored("TopRight", "TopRight", (-130, -60), [
                calls_button("RuleButton", "规则", (0, 0), own, "OnClickRule", size=(160, 56))]),
            slots,
            calls_button("MgrButton", "宝物盒", (-360, -250), own, "OnClickMgr", size=(200, 64), depth=14),
            calls_button("TujianButton", "图鉴", (-120, -250), own, "OnClickTujian", size=(200, 64), depth=14),
            upgrade, lottery,
            hidden(sprite("TurboBg", "white", (360, -250), (230, 90), color="#FFD96655", depth=13))], panel_depth=2)
        root["components"][0] = {"type": "TreasureScreen", "fields": {
            "WearTreasureSet": [{"ref": "Slots/Slot%d#WearTreasureItem" % i} for i in range(4)],
            "selectRedTip": [{"ref": "Slots/Slot%d/RedTip" % i} for i in range(4)],
            "TreasureNumLabel": {"ref": "Top/NumLabel#UILabel"}, "UpdategradeTip": {"ref": "UpgradeButton/Tip"},
            "LotteryFree": {"ref": "LotteryButton/Free"}, "LotteryAdd": {"ref": "LotteryButton/Add"},
            "TurboBg": {"ref": "TurboBg"}}}
        return root

    def chest(name, x, title, price, method, colour):
        own = "#TreasureLotteryPop"
        p = name + "/"
        button = calls_button("Button", "", (0, -150), own, method, size=(220, 70), colour="button_green", depth=44)
        return {"name": name, "pos": [x, 0, 0], "children": [
            sprite("Panel", "panel_bg", (0, 0), (300, 420), color=colour, depth=41),
            label("Title", title, pos=(0, 170), size=(260, 44), font_size=30, depth=43),
            sprite("Chest", "icon_treasureKey", (0, 60), (120, 120), depth=43, sliced=False),
            label("Guarantee", "", pos=(0, -30), size=(280, 34), font_size=20, depth=43),
            hidden(label("Countdown", "", pos=(0, -70), size=(260, 30), font_size=20, depth=43,
                         color="#FFD966FF")),
            hidden(label("Ticket", "", pos=(110, 150), size=(80, 30), font_size=22, depth=45)),
            group("NoTicket", (0, 0), []),
            hidden(sprite("Free", "white", (120, -120), (24, 24), color="#35B04AFF", depth=46)),
            button,
            label("Price", str(price), pos=(14, -150), size=(160, 40), font_size=28, depth=46),
            sprite("PriceIcon", "icon_treasureKey", (-50, -150), (36, 36), depth=46, sliced=False)]}, p

    def treasure_lottery_pop():
        own = "#TreasureLotteryPop"
        hero, h = chest("Hero", -170, "英雄宝箱", 2, "OnClickHeroLottery", "#2C5E8CFF")
        myth, m = chest("Myth", 170, "传奇宝箱", 10, "OnClickMythLottery", "#6D3C9CFF")
        root = screen_root("TreasureLotteryPop", [
            sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
            sprite("Frame", "panel_bg", size=(760, 600), color="#1F2A44F0", depth=40),
            label("Title", "抽取宝物", pos=(0, 262), size=(400, 50), font_size=34, depth=42),
            sprite("KeyIcon", "icon_treasureKey", (-320, 262), (36, 36), depth=42, sliced=False),
            label("KeyNum", "0", pos=(-250, 262), size=(100, 36), font_size=26, depth=42, align="Left"),
            calls_button("AddKey", "+", (-180, 262), own, "OnClickAddTreasureKey", size=(44, 44), depth=43),
            label("Cells", "0/20", pos=(250, 262), size=(140, 36), font_size=24, depth=42),
            hidden(label("Days", "", pos=(0, 224), size=(400, 30), font_size=20, depth=42, color="#FFC301FF")),
            hidden(group("ProbAdd", (0, 0), [label("ProbAddText", "概率提升中", pos=(0, -250), size=(300, 30),
                                                   font_size=22, depth=42, color="#FFC301FF")])),
            hidden(label("Double", "双倍概率", pos=(0, -250), size=(300, 30), font_size=22, depth=42,
                         color="#FF4040FF")),
            hero, myth,
            calls_button("MgrButton", "宝物盒", (-250, -262), own, "OnClickTreasureMgrBtn", size=(160, 50), depth=43),
            calls_button("CloseButton", "X", (350, 270), own, "OnClickCloseBtn", size=(56, 56), depth=45)],
            popup=True, panel_depth=40)
        fields = {"treasureKeyLabel": "KeyNum#UILabel", "treasureNumLabel": "Cells#UILabel",
                  "heroPriceLabel": h + "Price#UILabel", "mythPriceLabel": m + "Price#UILabel",
                  "heroFreeMark": h + "Free", "mythFreeMark": m + "Free", "heroTicketLabel": h + "Ticket#UILabel",
                  "mythTicketLabel": m + "Ticket#UILabel", "heroNoTicket": h + "NoTicket",
                  "mythNoTicket": m + "NoTicket", "heroCountdown": h + "Countdown#UILabel",
                  "mythCountdown": m + "Countdown#UILabel", "heroGuarantee": h + "Guarantee#UILabel",
                  "mythGuarantee": m + "Guarantee#UILabel", "mythDaysLabel": "Days#UILabel",
                  "probAddPanel": "ProbAdd", "doubleBanner": "Double"}
        root["components"][0] = {"type": "TreasureLotteryPop",
                                 "fields": {k: {"ref": v} for k, v in fields.items()}}
        return root

    def treasure_rule_popup():
        own = "#TreasureRulePopup"
        root = screen_root("TreasureRulePopup", [
            sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
            sprite("Frame", "panel_bg", size=(640, 440), color="#2C3E66FF", depth=40),
            label("Title", "宝物规则", pos=(0, 170), size=(400, 50), font_size=34, depth=42),
            label("Text", "佩戴宝物可在跑酷中获得加成；英雄宝箱每5次必出史诗宝物，传奇宝箱每5次必出传说宝物；"
                  "宝物可用钥匙或金币升级，满级后可祝福；不需要的宝物可分解为宝物碎片。",
                  pos=(0, 10), size=(560, 240), font_size=22, depth=42, align="Left", overflow="ResizeHeight"),
            calls_button("OkButton", "知道了", (0, -160), own, "OnClickCloseBtn", colour="button_green", depth=43)],
            popup=True, panel_depth=40)
        root["components"][0] = {"type": "TreasureRulePopup"}
        return root

    g.HAND_MADE_SCREENS["TreasureScreen"] = treasure_screen
    g.HAND_MADE_POPUPS["TreasureLotteryPop"] = treasure_lottery_pop
    g.HAND_MADE_POPUPS["TreasureRulePopup"] = treasure_rule_popup
