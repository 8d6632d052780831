"""The treasure screen and the treasure draw popup, for tools/gen_screen_layouts.py.

Kept in a module of their own so that the layout generator's main file stays merge-friendly; the
generator hands in its building blocks (register(g) with g the generator module)."""


from layouts.coin_shop_layouts import popular_sticker


def register(g):
    label, sprite, calls_button, screen_root, anchored, group = (
        g.label, g.sprite, g.calls_button, g.screen_root, g.anchored, g.group)

    hidden = g.inactive

    def cell_frame(name, pos, size, depth):
        return sprite(name, "treasure_empty", pos, size, color="#FFFFFFFF", depth=depth)

    def wear_slot(i, x):
        """One worn slot: frame, icon, name, bonus text, level badge and the choose or change button."""
        path = "Slots/Slot%d" % i
        own = "#TreasureScreen"
        choose = calls_button(str(i + 1), "选择宝物", (0, -150), own, "OnClickSlot%d" % (i + 1), size=(170, 52),
                              colour="button_green", depth=14)
        change = hidden(calls_button(str(i + 1), "更换", (0, -150), own, "OnClickSlot%d" % (i + 1), size=(170, 52),
                                     depth=14))
        change["name"] = str(i + 1)
        node = {"name": "Slot%d" % i, "pos": [x, 40, 0], "children": [
            sprite("Panel", "panel_bg", (0, 0), (220, 380), color="#1F2A44E0", depth=4),
            cell_frame("Bg", (0, 90), (140, 140), 6),
            hidden(sprite("Icon", "treasure_icon_01", (0, 90), (112, 112), depth=8, sliced=False)),
            hidden(label("Lev", "", pos=(46, 138), size=(60, 30), font_size=22, depth=10)),
            hidden(label("Name", "", pos=(0, 0), size=(200, 36), font_size=24, depth=8, color="#FFD966FF")),
            hidden(label("Des", "", pos=(0, -64), size=(200, 90), font_size=18, depth=8, overflow="ResizeHeight")),
            group("Select", (0, 0), [choose]), hidden(group("Change", (0, 0), [change])),
            hidden(sprite("RedTip", "badge_dot", (92, 176), (22, 22), color="#E53935FF", depth=12, sliced=False))]}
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
        slots = {"name": "Slots", "pos": [0, -40, 0], "children": [wear_slot(i, -360 + 240 * i) for i in range(4)]}
        lottery = calls_button("LotteryButton", "抽取宝物", (360, -285), own, "OnClickLottery", size=(200, 64),
                               colour="button_green", depth=14)
        lottery["children"] += [
            hidden(sprite("Free", "badge_dot", (86, 26), (22, 22), color="#35B04AFF", depth=16, sliced=False)),
            hidden(sprite("Add", "icon_plus", (86, 26), (22, 22), depth=16, sliced=False))]
        upgrade = calls_button("UpgradeButton", "升级", (120, -285), own, "OnClickUpgrade", size=(200, 64), depth=14)
        upgrade["children"].append(hidden(sprite("Tip", "badge_dot", (86, 26), (22, 22), color="#E53935FF", depth=16, sliced=False)))
        root = screen_root("TreasureScreen", [
            sprite("Background", "white", size=(4000, 4000), color="#243B62FF", depth=0),
            anchored("Top", "Top", (0, -112), [
                label("Title", "宝物", size=(400, 56), font_size=40, depth=3),
                label("NumLabel", "0/20", pos=(0, -48), size=(300, 36), font_size=26, depth=3,
                      color="#FFD966FF")]),
            anchored("TopLeft", "TopLeft", (130, -112), [
                g.button("BackButton", "返回", (0, 0), ("PushScreen", "FrontUI"), size=(200, 64))]),
            anchored("TopRight", "TopRight", (-130, -112), [
                calls_button("RuleButton", "规则", (0, 0), own, "OnClickRule", size=(160, 56))]),
            slots,
            calls_button("MgrButton", "宝物盒", (-360, -285), own, "OnClickMgr", size=(200, 64), depth=14),
            calls_button("TujianButton", "图鉴", (-120, -285), own, "OnClickTujian", size=(200, 64), depth=14),
            upgrade, lottery,
            hidden(sprite("TurboBg", "white", (360, -285), (230, 90), color="#FFD966AA", depth=13))], panel_depth=2)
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
            hidden(sprite("Free", "badge_dot", (120, -120), (24, 24), color="#35B04AFF", depth=46, sliced=False)),
            button,
            label("Price", str(price), pos=(14, -150), size=(160, 40), font_size=28, depth=46),
            sprite("PriceIcon", "icon_treasureKey", (-50, -150), (36, 36), depth=46, sliced=False)]}, p

    def prob_cell(i):
        """A raised-odds cell: a description cell the player taps to see the treasure in the detail box."""
        path = "ProbAdd/Cell%d" % i
        cell = des_cell("Cell%d" % i, (380, 120 - 100 * i), path, depth=44, width=280)
        touch = sprite("Cell%d" % i, "white", (0, 0), (280, 90), color="#FFFFFF00", depth=43)
        touch["components"][0]["fields"]["collider"] = True
        cell["components"] = touch["components"] + [{"type": "UIButton"}] + cell["components"]
        return cell

    def treasure_lottery_pop():
        own = "#TreasureLotteryPop"
        hero, h = chest("Hero", -330, "英雄宝箱", 2, "OnClickHeroLottery", "#2C5E8CFF")
        myth, m = chest("Myth", 0, "传奇宝箱", 10, "OnClickMythLottery", "#6D3C9CFF")
        detail = hidden(group("MessageItemBox", (0, 0), [
            sprite("Panel", "panel_bg", (0, 0), (460, 220), color="#2C3E66FF", depth=80),
            des_cell("Des", (0, 30), "MessageItemBox/Des", depth=82, width=420),
            calls_button("Ok", "确定", (0, -70), own, "OnClickMessageItemBox", size=(150, 56),
                         colour="button_green", depth=83)]))
        buy_box = hidden(group("BuyMessageBox", (0, 0), [
            sprite("Panel", "panel_bg", (0, 0), (460, 240), color="#2C3E66FF", depth=80),
            label("Text", "", pos=(0, 40), size=(400, 90), font_size=24, depth=82, overflow="ResizeHeight"),
            calls_button("Ok", "确定", (-90, -70), own, "OnclickMessageboxOk", size=(150, 56), colour="button_green",
                         depth=83),
            calls_button("Cancel", "取消", (90, -70), own, "OnClickMessageboxClose", size=(150, 56), depth=83)]))
        root = screen_root("TreasureLotteryPop", [
            sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
            sprite("Frame", "panel_bg", size=(1120, 600), color="#1F2A44F0", depth=40),
            label("Title", "抽取宝物", pos=(0, 262), size=(400, 50), font_size=34, depth=42),
            sprite("KeyIcon", "icon_treasureKey", (-480, 262), (36, 36), depth=42, sliced=False),
            label("KeyNum", "0", pos=(-410, 262), size=(100, 36), font_size=26, depth=42, align="Left"),
            calls_button("AddKey", "+", (-340, 262), own, "OnClickAddTreasureKey", size=(44, 44), depth=43),
            label("Cells", "0/20", pos=(250, 262), size=(140, 36), font_size=24, depth=42),
            hidden(label("Days", "", pos=(380, -190), size=(300, 30), font_size=20, depth=42, color="#FFC301FF")),
            hidden(group("ProbAdd", (0, 0), [
                sprite("Panel", "panel_bg", (380, 0), (300, 420), color="#2C3E66FF", depth=41),
                label("ProbAddText", "概率提升中", pos=(380, 190), size=(280, 30), font_size=22, depth=42,
                      color="#FFC301FF")] + [prob_cell(i) for i in range(3)])),
            hidden(label("Double", "双倍概率", pos=(380, 30), size=(280, 30), font_size=22, depth=45,
                         color="#FF4040FF")),
            hero, myth,
            calls_button("MgrButton", "宝物盒", (-250, -262), own, "OnClickTreasureMgrBtn", size=(160, 50), depth=43),
            calls_button("TujianButton", "图鉴", (-70, -262), own, "OnClickTujianBtn", size=(160, 50), depth=43),
            calls_button("ProbButton", "概率", (110, -262), own, "ClickProbabilityHandler", size=(160, 50),
                         depth=43),
            calls_button("CloseButton", "X", (530, 270), own, "OnClickCloseBtn", size=(56, 56), depth=45),
            detail, buy_box], popup=True, panel_depth=40)
        fields = {"treasureKeyLabel": "KeyNum#UILabel", "treasureNumLabel": "Cells#UILabel",
                  "heroPriceLabel": h + "Price#UILabel", "mythPriceLabel": m + "Price#UILabel",
                  "heroFreeMark": h + "Free", "mythFreeMark": m + "Free", "heroTicketLabel": h + "Ticket#UILabel",
                  "mythTicketLabel": m + "Ticket#UILabel", "heroNoTicket": h + "NoTicket",
                  "mythNoTicket": m + "NoTicket", "heroCountdown": h + "Countdown#UILabel",
                  "mythCountdown": m + "Countdown#UILabel", "heroGuarantee": h + "Guarantee#UILabel",
                  "mythGuarantee": m + "Guarantee#UILabel", "mythDaysLabel": "Days#UILabel",
                  "probAddPanel": "ProbAdd", "doubleBanner": "Double", "heroPriceIcon": h + "PriceIcon",
                  "mythPriceIcon": m + "PriceIcon", "messageItemBox": "MessageItemBox",
                  "messageItem": "MessageItemBox/Des#TreasureDesItem", "outline": "Frame#UISprite",
                  "buyMessageBox": "BuyMessageBox", "buyMessageLabel": "BuyMessageBox/Text#UILabel"}
        comp = {k: {"ref": v} for k, v in fields.items()}
        comp["probCells"] = [{"ref": "ProbAdd/Cell%d#TreasureDesItem" % i} for i in range(3)]
        root["components"][0] = {"type": "TreasureLotteryPop", "fields": comp}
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

    def popup_frame(name, title, size=(820, 600)):
        return [sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
                sprite("Frame", "panel_bg", size=size, color="#1F2A44F0", depth=40),
                label("Title", title, pos=(0, size[1] // 2 - 38), size=(560, 50), font_size=32, depth=42),
                calls_button("CloseButton", "X", (size[0] // 2 - 34, size[1] // 2 - 34), "#" + name,
                             "OnClickCloseBtn", size=(56, 56), depth=60)]

    def des_cell(name, pos, path, depth=50, width=300):
        """A description cell: frame, icon, badge, name and bonus text."""
        p = path + "/"
        node = {"name": name, "pos": [pos[0], pos[1], 0], "children": [
            cell_frame("Bg", (-width // 2 + 50, 0), (84, 84), depth),
            hidden(sprite("Icon", "treasure_icon_01", (-width // 2 + 50, 0), (68, 68), depth=depth + 1, sliced=False)),
            hidden(label("Lev", "", pos=(-width // 2 + 74, 28), size=(50, 26), font_size=18, depth=depth + 2)),
            hidden(label("Name", "", pos=(50, 24), size=(width - 110, 30), font_size=22, depth=depth + 1,
                         color="#FFD966FF", align="Left")),
            hidden(label("Des", "", pos=(50, -14), size=(width - 110, 50), font_size=16, depth=depth + 1,
                         align="Left", overflow="ResizeHeight"))]}
        node["components"] = [{"type": "TreasureDesItem", "fields": {
            "TreasureBg": {"ref": p + "Bg#UISprite"}, "TreasureIcon": {"ref": p + "Icon#UISprite"},
            "TreasureName": {"ref": p + "Name#UILabel"}, "TreasureDes": {"ref": p + "Des#UILabel"},
            "TreasureLev": {"ref": p + "Lev#UILabel"}}}]
        return node

    def cell_list(path, clip, depth=44):
        """A clipped, dragged four-column grid of treasure cells with its hidden template inside."""
        p = path + "/ItemGrid/ItemClone/"
        template = cell_frame("ItemClone", (0, 0), (60, 60), depth + 2)
        template["active"] = False
        template["components"] += [{"type": "UIButton"}]
        template["components"][0]["fields"]["collider"] = True
        template["children"] = [
            hidden(sprite("Icon", "treasure_icon_01", (0, 0), (48, 48), depth=depth + 3, sliced=False)),
            hidden(sprite("Select", "white", (0, -30), (56, 6), color="#FFD966FF", depth=depth + 4)),
            hidden(label("Lev", "", pos=(14, 18), size=(40, 22), font_size=16, depth=depth + 5)),
            hidden(sprite("Used", "white", (-20, 20), (14, 14), color="#35B04AFF", depth=depth + 5)),
            hidden(sprite("Mask", "white", (0, 0), (60, 60), color="#000000A0", depth=depth + 6))]
        template["components"].append({"type": "TreasureGridItem", "fields": {
            "TreasureBg": {"ref": p[:-1] + "#UISprite"}, "TreasureIcon": {"ref": p + "Icon#UISprite"},
            "TreasureSelect": {"ref": p + "Select"}, "TreausreLev": {"ref": p + "Lev#UILabel"},
            "TreausreUsed": {"ref": p + "Used"}, "mask": {"ref": p + "Mask"}}})
        lst = g.clipped_list(path.split("/")[-1], clip, 66, depth)
        grid = lst["children"][0]
        grid["name"] = "ItemGrid"
        grid["pos"] = [-clip[2] / 2 + 33, clip[3] / 2 - 33, 0]
        grid["components"][0]["fields"].update({"maxPerLine": 4, "cellWidth": 66, "cellHeight": 66})
        grid["children"] = [template]
        drag = g.drag_area("Collider", clip, path, depth - 1)
        return lst, drag

    def treasure_mgr_pop():
        own = "#TreasureMgrPop"
        lst, drag = cell_list("List", (-190, -10, 280, 420))
        info = hidden(group("ItemInfo", (0, 0), [
            des_cell("Des", (200, 120), "ItemInfo/Des"),
            group("Upgrade", (110, -20), [calls_button("Button", "升级", (0, 0), own, "OnClickUpgradeButton",
                                                       size=(150, 56), colour="button_green", depth=52)]),
            calls_button("FenJie", "分解", (290, -20), own, "OnClickFenJieButton", size=(150, 56), depth=52)]))
        fenjie = hidden(group("FenJie", (0, 0), [
            sprite("Panel", "panel_bg", (0, 0), (460, 300), color="#2C3E66FF", depth=70),
            label("Text", "分解后获得宝物碎片", pos=(0, 110), size=(400, 36), font_size=24, depth=72),
            des_cell("Des", (0, 30), "FenJie/Des", depth=72),
            label("Num", "0", pos=(0, -50), size=(200, 36), font_size=28, depth=72, color="#FFD966FF"),
            calls_button("Ok", "分解", (-90, -110), own, "OnClickFenJieOkButton", size=(150, 56),
                         colour="button_green", depth=73),
            calls_button("Cancel", "取消", (90, -110), own, "OnClickFenJieCloseButton", size=(150, 56), depth=73)]))
        box = hidden(group("MessageBox", (0, 0), [
            sprite("Panel", "panel_bg", (0, 0), (460, 240), color="#2C3E66FF", depth=80),
            label("Text", "", pos=(0, 40), size=(400, 90), font_size=24, depth=82, overflow="ResizeHeight"),
            calls_button("Ok", "确定", (-90, -70), own, "OnClickMessageboxOK", size=(150, 56), colour="button_green",
                         depth=83),
            calls_button("Cancel", "取消", (90, -70), own, "OnClickMessageboxCancel", size=(150, 56), depth=83),
            hidden(calls_button("OkOnly", "确定", (0, -70), own, "OnClickMessageboxOK", size=(150, 56),
                                colour="button_green", depth=83))]))
        root = screen_root("TreasureMgrPop", popup_frame("TreasureMgrPop", "宝物盒") + [
            sprite("TokenIcon", "icon_treasureToken", (-330, 240), (36, 36), depth=42, sliced=False),
            label("Tokens", "0", pos=(-260, 240), size=(100, 36), font_size=24, depth=42, align="Left"),
            # The count of treasures stands on the tokens' row, above the list's first row of cells.
            label("Num", "0/20", pos=(-150, 240), size=(100, 30), font_size=22, depth=42),
            lst, drag,
            label("SelectTip", "请选择宝物", pos=(200, 60), size=(300, 40), font_size=24, depth=42),
            hidden(label("FullTip", "宝物盒已满", pos=(200, 200), size=(300, 30), font_size=20, depth=42,
                         color="#FF6060FF")),
            calls_button("AddGrid", "扩展格子", (200, -240), own, "OnClickAddTreasureGridBtn", size=(200, 56), depth=45),
            info, fenjie, box], popup=True, panel_depth=40)
        fields = {"TreasurePieceNum": "Tokens#UILabel", "TreasureNum": "Num#UILabel", "ItemGrid": "List/ItemGrid",
                  "ItemClone": "List/ItemGrid/ItemClone", "collider": "Collider#UIWidget",
                  "treasureItem": "ItemInfo/Des#TreasureDesItem", "MessageBox": "MessageBox",
                  "MessageBoxLab": "MessageBox/Text#UILabel", "OKbtn": "MessageBox/Ok",
                  "Cancelbtn": "MessageBox/Cancel", "OKBtnOnly": "MessageBox/OkOnly", "FenJieGo": "FenJie",
                  "fenjieTreasureItem": "FenJie/Des#TreasureDesItem", "fenjieGetNum": "FenJie/Num#UILabel",
                  "upgradeButton": "ItemInfo/Upgrade/Button/Label#UILabel", "itemInfo": "ItemInfo",
                  "selectTip": "SelectTip", "fullGridTip": "FullTip"}
        root["components"][0] = {"type": "TreasureMgrPop", "fields": {k: {"ref": v} for k, v in fields.items()}}
        return root

    def treasure_select_pop():
        own = "#TreasureSelectPop"
        lst, drag = cell_list("List", (-190, -20, 280, 440))
        info = hidden(group("ItemInfo", (0, 0), [
            des_cell("Des", (200, 100), "ItemInfo/Des"),
            calls_button("Select", "选择", (200, -60), own, "OnClickSelectButton", size=(180, 60),
                         colour="button_green", depth=52)]))
        box = hidden(group("MessageBox", (0, 0), [
            sprite("Panel", "panel_bg", (0, 0), (460, 220), color="#2C3E66FF", depth=80),
            label("Text", "", pos=(0, 30), size=(400, 90), font_size=24, depth=82, overflow="ResizeHeight"),
            calls_button("Ok", "确定", (0, -65), own, "OnClickMessageBoxClose", size=(150, 56), colour="button_green",
                         depth=83)]))
        root = screen_root("TreasureSelectPop", popup_frame("TreasureSelectPop", "请选择您要使用的宝物") + [
            lst, drag, label("SelectTip", "请选择宝物", pos=(200, 60), size=(300, 40), font_size=24, depth=42),
            info, box], popup=True, panel_depth=40)
        fields = {"ItemGrid": "List/ItemGrid", "ItemClone": "List/ItemGrid/ItemClone", "collider": "Collider#UIWidget",
                  "treasureItem": "ItemInfo/Des#TreasureDesItem", "Title": "Title#UILabel", "itemInfo": "ItemInfo",
                  "selectTip": "SelectTip", "selectLabel": "ItemInfo/Select/Label#UILabel",
                  "MessageBox": "MessageBox", "MessageBoxText": "MessageBox/Text#UILabel"}
        root["components"][0] = {"type": "TreasureSelectPop", "fields": {k: {"ref": v} for k, v in fields.items()}}
        return root

    def treasure_upgrade_popup():
        own = "#TreasureUpgradePopup"
        main = group("Main", (0, 0), [
            des_cell("Cell", (0, 150), "Main/Cell", width=420),
            calls_button("Choose", "选择宝物", (0, 60), own, "OnClickSelect", size=(200, 52), depth=52),
            hidden(sprite("Hint", "badge_dot", (96, 80), (20, 20), color="#E53935FF", depth=54, sliced=False)),
            label("Tip", "", pos=(0, -20), size=(500, 36), font_size=24, depth=52),
            hidden(group("Info", (0, 0), [
                label("NextTitle", "下一级", pos=(-160, -30), size=(120, 30), font_size=22, depth=52),
                label("Next", "", pos=(60, -30), size=(320, 60), font_size=20, depth=52, overflow="ResizeHeight"),
                calls_button("ByCoin", "", (-120, -160), own, "OnClickUpgradeByCoin", size=(200, 64), depth=52),
                sprite("CoinIcon", "icon_coin", (-180, -160), (30, 30), depth=54, sliced=False),
                label("CoinPrice", "0", pos=(-110, -160), size=(120, 36), font_size=24, depth=54),
                calls_button("ByKey", "", (120, -160), own, "OnClickUpgradeByKey", size=(200, 64),
                             colour="button_green", depth=52),
                sprite("KeyIcon", "icon_key", (60, -160), (30, 30), depth=54, sliced=False),
                label("KeyPrice", "0", pos=(130, -160), size=(120, 36), font_size=24, depth=54)]))])
        # The result panel takes the size of its form (success 290 x 390, failure 290 x 240).
        result = hidden(group("Result", (0, 0), [
            sprite("Panel", "panel_bg", (0, 0), (290, 390), color="#2C3E66FF", depth=70),
            group("Success", (0, 0), [
                des_cell("Cell", (0, 120), "Result/Success/Cell", depth=72, width=270),
                label("Old", "", pos=(0, 40), size=(260, 50), font_size=18, depth=72, color="#B8C7E6FF",
                      overflow="ResizeHeight"),
                label("Arrow", "↓", pos=(0, -5), size=(60, 30), font_size=24, depth=72),
                label("New", "", pos=(0, -50), size=(260, 50), font_size=20, depth=72, color="#FFD966FF",
                      overflow="ResizeHeight"),
                calls_button("Ok", "确定", (0, -150), own, "OnClickResultClose", size=(160, 56),
                             colour="button_green", depth=73)]),
            hidden(group("Fail", (0, 0), [
                label("Text", "", pos=(0, 30), size=(260, 60), font_size=22, depth=72, overflow="ResizeHeight"),
                calls_button("Ok", "确定", (0, -75), own, "OnClickResultClose", size=(160, 56),
                             colour="button_green", depth=73)]))]))
        main["children"].append(hidden(sprite("Effect", "white", (0, 150), (140, 140), color="#FFD96680", depth=60)))
        root = screen_root("TreasureUpgradePopup", popup_frame("TreasureUpgradePopup", "宝物升级", (640, 560)) + [
            main, result], popup=True, panel_depth=40)
        fields = {"treasureCell": "Main/Cell#TreasureDesItem", "nextLabel": "Main/Info/Next#UILabel",
                  "coinPrice": "Main/Info/CoinPrice#UILabel", "keyPrice": "Main/Info/KeyPrice#UILabel",
                  "tipLabel": "Main/Tip#UILabel", "infoGroup": "Main/Info", "mainView": "Main",
                  "resultView": "Result", "resultLabel": "Result/Fail/Text#UILabel",
                  "resultCell": "Result/Success/Cell#TreasureDesItem", "hintMark": "Main/Hint",
                  "resultPanel": "Result/Panel#UISprite", "resultSuccess": "Result/Success",
                  "resultFail": "Result/Fail", "oldLabel": "Result/Success/Old#UILabel",
                  "newLabel": "Result/Success/New#UILabel", "upgradeEffect": "Main/Effect"}
        comp = {k: {"ref": v} for k, v in fields.items()}
        comp["soundClip"] = "Sounds/UI/DoubleReward"
        root["components"][0] = {"type": "TreasureUpgradePopup", "fields": comp}
        return root

    def treasure_bless_popup():
        own = "#TreasureBlessPopup"
        main = group("Main", (0, 0), [
            des_cell("Current", (0, 150), "Main/Current", width=420),
            label("Arrow", "↓", pos=(0, 80), size=(60, 40), font_size=30, depth=52),
            des_cell("Blessed", (0, 10), "Main/Blessed", width=420),
            sprite("TokenIcon", "icon_treasureToken", (-190, -100), (30, 30), depth=54, sliced=False),
            label("Tokens", "1000", pos=(-120, -100), size=(120, 36), font_size=24, depth=54),
            sprite("KeyIcon", "icon_key", (60, -100), (30, 30), depth=54, sliced=False),
            label("Keys", "100", pos=(130, -100), size=(120, 36), font_size=24, depth=54),
            calls_button("Bless", "祝福", (0, -190), own, "OnClickBless", size=(200, 64), colour="button_green",
                         depth=52)])
        result = hidden(group("Result", (0, 0), [
            sprite("Panel", "panel_bg", (0, 0), (460, 300), color="#2C3E66FF", depth=70),
            label("Text", "祝福成功", pos=(0, 100), size=(300, 40), font_size=28, depth=72, color="#FFD966FF"),
            des_cell("Cell", (0, 10), "Result/Cell", depth=72, width=420)]))
        root = screen_root("TreasureBlessPopup", popup_frame("TreasureBlessPopup", "宝物祝福", (640, 560)) + [
            main, result], popup=True, panel_depth=40)
        fields = {"currentCell": "Main/Current#TreasureDesItem", "blessedCell": "Main/Blessed#TreasureDesItem",
                  "tokenPrice": "Main/Tokens#UILabel", "keyPrice": "Main/Keys#UILabel", "mainView": "Main",
                  "resultView": "Result", "resultCell": "Result/Cell#TreasureDesItem"}
        comp = {k: {"ref": v} for k, v in fields.items()}
        comp["soundClip"] = "Sounds/UI/Fanfare"
        root["components"][0] = {"type": "TreasureBlessPopup", "fields": comp}
        return root

    def treasure_tujian_pop():
        own = "#TreasureTujianPop"
        lst, drag = cell_list("List", (0, -30, 280, 440))
        box = hidden(group("MessageBox", (0, 0), [
            sprite("Panel", "panel_bg", (0, 0), (460, 220), color="#2C3E66FF", depth=70),
            des_cell("Des", (0, 30), "MessageBox/Des", depth=72, width=420),
            calls_button("Ok", "确定", (0, -70), own, "OnClickMessageBoxClose", size=(150, 56),
                         colour="button_green", depth=73)]))
        root = screen_root("TreasureTujianPop", popup_frame("TreasureTujianPop", "宝物图鉴", (520, 600)) + [
            label("Num", "0/0", pos=(0, 222), size=(200, 30), font_size=22, depth=42, color="#FFD966FF"),
            lst, drag, box], popup=True, panel_depth=40)
        fields = {"TreasureNum": "Num#UILabel", "ItemGrid": "List/ItemGrid", "ItemClone": "List/ItemGrid/ItemClone",
                  "collider": "Collider#UIWidget", "treasureItem": "MessageBox/Des#TreasureDesItem",
                  "messageBox": "MessageBox"}
        root["components"][0] = {"type": "TreasureTujianPop", "fields": {k: {"ref": v} for k, v in fields.items()}}
        return root

    def treasure_coins_ui():
        own = "#TreasureCoinsUI"
        t = "Grid/Template/"
        template = sprite("Template", "button_green", (0, 0), (200, 260), color="#35B04AFF", depth=44, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": "Grid/Template#TreasureButtonHelper",
                                                         "method": "OnClick"}]}}])
        template["components"][0]["fields"]["collider"] = True
        template["active"] = False
        # The sticker realigns around its text and draws on the popup's own panel (no panels of its own).
        sticker = popular_sticker("StickerTemplate", (120, 30), (112, 26), 16, 48, at=t, panels=False)
        template["children"] = [
            sprite("Fill", "white", (0, 0), (196, 256), color="#2E7D3CFF", depth=44),
            sprite("IconBg", "panel_bg", (0, 40), (150, 130), color="#1F2A44FF", depth=45),
            sprite("Icon", "treasurekeyPack01", (0, 40), (110, 110), depth=46, sliced=False),
            label("Title", "", pos=(0, -50), size=(190, 34), font_size=22, depth=46),
            label("Price", "", pos=(0, -100), size=(180, 36), font_size=26, depth=46, color="#FFD966FF"),
            hidden(label("Desc1", "", pos=(0, 110), size=(190, 26), font_size=16, depth=47, color="#B8C7E6FF")),
            hidden(label("Desc2", "", pos=(0, -20), size=(190, 26), font_size=18, depth=47, color="#FFD966FF")),
            hidden(group("Discount", (0, 0), [
                sprite("Sticker", "white", (70, 112), (56, 30), color="#E53935FF", depth=47),
                label("SingleLine", "", pos=(70, 112), size=(52, 26), font_size=14, depth=48)])),
            hidden(group("Limit", (0, 0), [
                label("LimitedTitle", "", pos=(-40, -76), size=(90, 22), font_size=14, depth=47, color="#FFE14DFF"),
                label("LimitedTime", "", pos=(50, -76), size=(90, 22), font_size=14, depth=47,
                      color="#FFE14DFF")])),
            hidden(group("OriginPro", (0, 0), [
                label("Amount", "", pos=(0, 84), size=(190, 24), font_size=16, depth=47, color="#B8C7E6FF"),
                sprite("LineShadow", "white", (0, 83), (150, 3), color="#00000080", depth=48),
                sprite("Line", "white", (0, 84), (150, 2), color="#E53935FF", depth=49)])),
            group("Content", (0, 100), []), sticker]
        ref = lambda p: {"ref": t + p}
        template["components"].append({"type": "TreasureButtonHelper", "fields": {
            "iconBG": ref("IconBg#UISprite"), "iconSprite": ref("Icon#UISprite"), "priceLabel": ref("Price#UILabel"),
            "titleLabel": ref("Title#UILabel"), "description1": ref("Desc1#UILabel"),
            "description2": ref("Desc2#UILabel"), "originProLable": ref("OriginPro/Amount#UILabel"),
            "originProducts": ref("OriginPro/Amount#UILabel"), "originProductsLine": ref("OriginPro/Line#UISprite"),
            "originProductsLineShadow": ref("OriginPro/LineShadow#UISprite"),
            "discountSticker": ref("Discount/Sticker#UISprite"),
            "discountLabelSingleLine": ref("Discount/SingleLine#UILabel"),
            "limitedTitle": ref("Limit/LimitedTitle#UILabel"), "limitedTime": ref("Limit/LimitedTime#UILabel"),
            "fillColorSprite": ref("Fill#UISprite"), "content": ref("Content"),
            "stickerTemplate": ref("StickerTemplate"), "Discount": ref("Discount"), "Limit": ref("Limit"),
            "OriginPro": ref("OriginPro")}})
        grid = {"name": "Grid", "pos": [-330, -10, 0], "components": [{"type": "UIGrid", "fields": {
            "arrangement": "Horizontal", "sorting": "None", "maxPerLine": 4, "cellWidth": 220, "cellHeight": 280}}],
            "children": [template]}
        root = screen_root("TreasureCoinsUI", [
            sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
            sprite("Frame", "panel_bg", size=(940, 460), color="#1F2A44F0", depth=40),
            label("Title", "宝物钥匙", pos=(0, 190), size=(400, 50), font_size=32, depth=42),
            sprite("KeyIcon", "icon_treasureKey", (-400, 190), (36, 36), depth=42, sliced=False),
            label("KeyNum", "0", pos=(-330, 190), size=(100, 36), font_size=26, depth=42, align="Left"),
            grid,
            calls_button("CloseButton", "X", (436, 196), own, "OnClickClose", size=(56, 56), depth=60)],
            popup=True, panel_depth=40)
        root["components"][0] = {"type": "TreasureCoinsUI", "fields": {
            "TreasureKeyNum": {"ref": "KeyNum#UILabel"}, "m_itemGrid": {"ref": "Grid"},
            "productTemplate": {"ref": "Grid/Template"}}}
        return root

    g.POPUP_NAMES.add("TreasureCoinsUI")
    g.HAND_MADE_POPUPS["TreasureCoinsUI"] = treasure_coins_ui
    g.HAND_MADE_POPUPS["TreasureMgrPop"] = treasure_mgr_pop
    g.HAND_MADE_POPUPS["TreasureSelectPop"] = treasure_select_pop
    g.HAND_MADE_POPUPS["TreasureUpgradePopup"] = treasure_upgrade_popup
    g.HAND_MADE_POPUPS["TreasureBlessPopup"] = treasure_bless_popup
    g.HAND_MADE_POPUPS["TreasureTujianPop"] = treasure_tujian_pop
    g.HAND_MADE_SCREENS["TreasureScreen"] = treasure_screen
    g.HAND_MADE_POPUPS["TreasureLotteryPop"] = treasure_lottery_pop
    g.HAND_MADE_POPUPS["TreasureRulePopup"] = treasure_rule_popup
