"""The lucky roll's popups ("LuckyRollPopup", "LuckyRollPhoneNumberPopup") and the welfare hub's lottery
and new-login panels ("Turntable", "NewLogin" under Prefabs/DynamicLoad/Welfare), for
tools/gen_screen_layouts.py (register(g) with g the generator module).

The lucky-roll wheel holds eight slots at 45-degree steps: slot i sits 45 i + 22.5 degrees clockwise of
the pointer at the top, so the wheel turned to that angle brings it under the pointer. The turntable
holds six slots at 60-degree steps the same way, with twelve lamps around it."""
import math

from layouts.kit import ATLAS

PANEL_DIR = ("Prefabs", "DynamicLoad", "Welfare")

# The looks of a lucky-roll slot, with the sprite each shows.
LOOKS = [("Obj_Key", "icon_key"), ("Obj_Coin", "icon_coin"), ("Obj_Hoverboard", "icon_hoverboard"),
         ("Obj_MysteryBox", "icon_MysteryBox_big"), ("Obj_SuperMysteryBox", "icon_bigSuperMysteryBox"),
         ("Obj_ShiWu", "icon_gift_phone"), ("Obj_BinFenYanHuo", "icon_effect_yanhuo"),
         ("Obj_BingHuoShuangXing", "icon_effect_iceandfire"), ("Obj_YouLingGuiHuo", "icon_effect_ghost"),
         ("Obj_Badge", "icon_lucky_badge"), ("Obj_Scorebooster", "icon_upgrades_scoreboostergift"),
         ("Obj_Headstart2000", "icon_upgrades_headstart2000_gift"), ("Obj_Kelvo", "coco"),
         ("Obj_AngelWings", "icon_effect_wing")]

# A sample of the turntable's six prizes, shown by the layout before the board fills the slots.
TURNTABLE_SAMPLE = [("角色", "icon_random_character"), ("钥匙x5", "icon_key"), ("滑板", "icon_random_board"),
                    ("金币x5000", "icon_coin"), ("特效", "icon_effect_wing"), ("传说宝物券", "treasureTickLegend")]


def register(g):
    label, sprite, calls_button, screen_root, widget = g.label, g.sprite, g.calls_button, g.screen_root, g.widget
    ref = lambda path: {"ref": path}  # noqa: E731

    hidden = g.inactive

    def on_circle(angle_from_top, radius):
        a = math.radians(90 - angle_from_top)
        return round(radius * math.cos(a), 1), round(radius * math.sin(a), 1)

    # ---- the lucky-roll wheel -------------------------------------------------------------------------------

    def award_slot(i):
        x, y = on_circle(45 * i + 22.5, 190)
        looks = [hidden(sprite(name, icon, (0, 12), (64, 64), depth=24, sliced=False)) for name, icon in LOOKS]
        item = {"name": "Item", "components": [{"type": "LuckyRollUIAwardItem", "fields": {
            "NumLabel": ref("Circle/Slot%d/Item/NumLabel#UILabel" % i)}}],
            "children": looks + [label("NumLabel", "", pos=(0, -34), size=(110, 28), font_size=20, depth=25,
                                       color="#FFE27AFF")]}
        return {"name": "Slot%d" % i, "pos": [x, y, 0], "children": [
            sprite("Back", "icon_award_bg", (0, 0), (120, 120), color="#3B5A9AFF", depth=22), item]}

    def lucky_roll_popup():
        own = "#LuckyRollPopup"
        studs = [sprite("Stud%d" % i, "white", on_circle(45 * i, 245), (14, 14), color="#FFE27AFF", depth=21)
                 for i in range(8)]
        # The disc stands still under the turning circle of studs and slots: round, it looks the same at any
        # turn, and a turned widget draws as its upright box, which would grow a turning disc past its circle.
        disc = {"name": "WheelDisc", "pos": [-170, -10, 0], "children": [
            sprite("Disc", "disc_fill", (0, 0), (520, 520), color="#7A2B8CFF", depth=20, sliced=False)]}
        circle = {"name": "Circle", "pos": [-170, -10, 0], "children": studs + [award_slot(i) for i in range(8)]}
        draw = calls_button("DrawButton", "", (-170, -10), own, "OnDrawClick", size=(150, 150), colour="button_green",
                            depth=30)
        draw["components"].append({"type": "TweenScale", "fields": {
            "from": [1, 1, 1], "to": [1.1, 1.1, 1], "duration": 0.6, "style": "PingPong"}})
        draw["children"] = [
            {"name": "Free", "children": [label("Label", "免费抽奖", size=(130, 40), font_size=28, depth=31)]},
            hidden({"name": "NotFree", "children": [
                label("Label", "抽奖", pos=(0, 22), size=(130, 40), font_size=30, depth=31),
                hidden(sprite("CostCoin", "icon_coin", (-28, -24), (32, 32), depth=31, sliced=False)),
                hidden(sprite("CostKey", "icon_key", (-28, -24), (32, 32), depth=31, sliced=False)),
                label("Cost", "", pos=(18, -24), size=(70, 30), font_size=24, depth=31, color="#FFE27AFF")]})]
        # The side column stands clear of the wheel's circle (its right edge at x 90).
        side = [
            label("Title", "幸运转盘", pos=(320, 230), size=(400, 44), font_size=34, depth=12, color="#FFE27AFF"),
            label("Period", "", pos=(320, 180), size=(400, 30), font_size=22, depth=12),
            sprite("MedalIcon", "icon_lucky_badge", (240, 120), (48, 48), depth=12, sliced=False),
            label("Medals", "x0", pos=(320, 120), size=(120, 36), font_size=28, depth=12, align="Left"),
            calls_button("ExchangeButton", "徽章兑换", (320, 60), own, "OnClickExchange", size=(220, 60), depth=12),
            sprite("BoardBack", "panel_bg", (320, -120), (420, 230), color="#1F2A44FF", depth=11),
            label("BoardTitle", "中奖名单", pos=(320, -20), size=(300, 30), font_size=22, depth=12, color="#B8C7E6FF"),
            label("BroadCast", "", pos=(320, -130), size=(380, 180), font_size=20, depth=12, overflow="ClampContent")]
        root = screen_root("LuckyRollPopup", [
            sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
            sprite("Frame", "panel_bg", (0, 0), (1100, 620), color="#2C3E66FF", depth=1),
            disc, circle,
            sprite("Pointer", "icon_arrow_down", (-170, 270), (48, 56), depth=29, sliced=False),
            draw] + side + [
            calls_button("CloseButton", "X", (520, 280), own, "OnClickClose", size=(56, 56), depth=14),
            hidden(calls_button("PrizeButton", "限定奖品", (460, 120), own, "OnClickPrize", size=(150, 52),
                                colour="button_green", depth=12)),
            prize_model(), g.texture("ModelView", "", size=(1280, 720), depth=45), g.model_stage()],
            popup=True, panel_depth=40)
        root["components"][0] = {"type": "LuckyRollPopup", "fields": {
            "DrawBtnObj": ref("DrawButton"), "BroadCastLabeL": ref("BroadCast#UILabel"), "CircleRoot": ref("Circle"),
            "CostObj_Coin": ref("DrawButton/NotFree/CostCoin"), "CostObj_Key": ref("DrawButton/NotFree/CostKey"),
            "CostLabel": ref("DrawButton/NotFree/Cost#UILabel"), "FreeObj": ref("DrawButton/Free"),
            "NotFreeObj": ref("DrawButton/NotFree"), "TitleLabel": ref("Title#UILabel"),
            "activityTime": ref("Period#UILabel"), "medalNum": ref("Medals#UILabel")}}
        # The wheel's turning sound (its two sources are added when it wakes).
        root["components"].append({"type": "TurnTableLoopPlayer", "fields": {}})
        # The prize model's stage, its own spot far from the run's world.
        root["components"].append(g.model_stage_component((0, -1700000, 0)))
        return root

    def prize_model():
        """The prize model panel (MessageModel): the limited character and board of the current package,
        stood on the popup's model stage over the guide."""
        target = "PrizeModel#MessageModel"
        guide = sprite("Guide", "white", (0, 10), (300, 330), color="#00000000", depth=43)
        return hidden({"name": "PrizeModel", "components": [{"type": "MessageModel", "fields": {
            "modelStage": ref("#UIModelStage"), "guide": ref("PrizeModel/Guide"),
            "nameLabel": ref("PrizeModel/Name#UILabel")}}], "children": [
            sprite("Dim", "white", size=(4000, 4000), color="#000000AA", depth=41),
            sprite("Frame", "panel_bg", (0, 0), (520, 560), color="#3B2C6AFF", depth=42),
            label("Title", "限定角色与滑板", pos=(0, 240), size=(420, 40), font_size=30, depth=44, color="#FFE27AFF"),
            guide,
            label("Name", "", pos=(0, -180), size=(420, 34), font_size=24, depth=44),
            calls_button("Detail", "查看详情", (-110, -235), target, "OnClickDetail", size=(180, 56),
                         colour="button_green", depth=44),
            calls_button("Close", "关闭", (110, -235), target, "OnCalcel", size=(180, 56), depth=44)]})

    # ---- the contact form ----------------------------------------------------------------------------------

    def field(name, caption, y, limit):
        box = sprite("Box", "white", (60, 0), (400, 48), color="#FFFFFFFF", depth=2, extra=[
            {"type": "UIInput", "fields": {"label": ref(name + "/Box/Value#UILabel"), "characterLimit": limit}}])
        box["components"][0]["fields"]["collider"] = True
        box["children"] = [label("Value", "", size=(380, 44), font_size=24, depth=3, color="#1F2A44FF", align="Left")]
        return {"name": name, "pos": [0, y, 0], "children": [
            label("Caption", caption, pos=(-220, 0), size=(120, 40), font_size=24, depth=3, align="Right"), box]}

    def phone_number_popup():
        own = "#LuckyRollPhoneNumberPopup"
        error = hidden({"name": "Error", "children": [
            sprite("Back", "panel_bg", (0, 0), (480, 220), color="#5A2330F0", depth=6),
            label("Title", "信息填写有误", pos=(0, 50), size=(440, 40), font_size=26, depth=7),
            calls_button("OkButton", "确定", (0, -50), own, "OnErrorTipsBtn", size=(180, 56), depth=8)]})
        root = screen_root("LuckyRollPhoneNumberPopup", [
            sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
            sprite("Frame", "panel_bg", size=(700, 460), color="#2C3E66FF", depth=1),
            sprite("Gift", "icon_gift_phone", (-280, 170), (72, 72), depth=2, sliced=False),
            label("Title", "填写领奖信息", pos=(0, 180), size=(560, 48), font_size=32, depth=3),
            label("Tips", "请填写真实信息，以便奖品送达", pos=(0, 120), size=(620, 30), font_size=22, depth=3,
                  color="#B8C7E6FF"),
            field("Phone", "手机号", 50, 20), field("Name", "姓名", -20, 30),
            calls_button("SubmitButton", "提交", (0, -140), own, "OnClick", size=(220, 64), colour="button_green",
                         depth=4),
            g.button("CloseButton", "X", (320, 200), ("ClosePopup", ""), size=(56, 56)), error],
            popup=True, panel_depth=50)
        root["components"][0] = {"type": "LuckyRollPhoneNumberPopup", "fields": {
            "title": ref("Title#UILabel"), "tips": ref("Tips#UILabel"), "phoneNumber": ref("Phone/Box/Value#UILabel"),
            "name": ref("Name/Box/Value#UILabel"), "errorTipsPanel": ref("Error"),
            "errorTipsPanelTitle": ref("Error/Title#UILabel")}}
        return root

    # ---- the welfare hub's lottery page -------------------------------------------------------------------------

    def turntable_slot(i):
        x, y = on_circle(60 * i, 120)
        # An anchor: the page makes the slot's view from the template under it.
        return {"name": "Slot%d" % i, "pos": [x, y, 0], "children": [
            sprite("Back", "icon_award_bg", (0, 0), (96, 96), color="#3B5A9AFF", depth=22)]}

    def turntable_item_template():
        path = "SlotTemplate"
        name, icon = TURNTABLE_SAMPLE[0]
        return hidden({"name": "SlotTemplate", "components": [
            {"type": "UIWidget", "fields": {"width": 96, "height": 96, "depth": 23}},
            {"type": "UIButton", "fields": {"onClick": [{"target": path + "#WelfareTurntableItem",
                                                         "method": "ClickIconHandler"}]}},
            {"type": "WelfareTurntableItem", "fields": {
                "m_nameLabel": ref(path + "/Name#UILabel"), "m_itemIcon": ref(path + "/Icon#UISprite"),
                "m_checkIcon": ref(path + "/Check"), "m_detailBtn": ref(path)}}],
            "children": [sprite("Icon", icon, (0, 8), (52, 52), depth=24, sliced=False),
                         label("Name", name, pos=(0, -30), size=(100, 24), font_size=16, depth=25),
                         hidden(sprite("Check", "checkmark", (26, 26), (30, 30), depth=26, sliced=False))]})

    def spinner(node):
        node["components"].append({"type": "TimeSpinner"})
        return node

    def turntable_panel():
        own = "#WelfareTurntablePanel"
        # The disc stands still under the turning wheel of slots, as the lucky roll's does.
        disc = {"name": "WheelDisc", "pos": [-230, -10, 0], "children": [
            sprite("Disc", "disc_fill", (0, 0), (360, 360), color="#B5473AFF", depth=20, sliced=False)]}
        wheel = {"name": "Wheel", "pos": [-230, -10, 0], "children": [turntable_slot(i) for i in range(6)]}
        lamps = {"name": "Lights", "pos": [-230, -10, 0], "children": [
            sprite("Lamp%d" % i, "badge_dot", on_circle(30 * i, 196), (16, 16), color="#FFE27AFF", depth=23, sliced=False)
            for i in range(12)]}
        draw = calls_button("DrawBtn", "", (-230, -10), own, "DrawHandler", size=(110, 110), colour="button_green",
                            depth=30)
        draw["children"] = [
            {"name": "Free", "children": [label("Label", "免费", size=(100, 40), font_size=30, depth=31)]},
            hidden({"name": "Price", "children": [
                sprite("Icon", "treasurekey", (-22, 0), (30, 30), depth=31, sliced=False),
                label("Label", "6", pos=(18, 0), size=(50, 36), font_size=28, depth=31, color="#FFE27AFF")]})]
        alert = hidden({"name": "Alert", "components": [{"type": "WelfareTurntableAlert", "fields": {
            "m_content": ref("Alert/Content#UILabel"), "m_confirmBtn": ref("Alert/Confirm"),
            "m_closeBtn": ref("Alert/Close")}}], "children": [
            sprite("Dim", "white", (0, 0), (1120, 430), color="#000000A0", depth=40),
            sprite("Back", "panel_bg", (0, 0), (560, 260), color="#2C3E66FF", depth=41),
            label("Content", "", pos=(0, 40), size=(500, 100), font_size=24, depth=42, overflow="ResizeHeight"),
            calls_button("Confirm", "确定", (-110, -80), "Alert#WelfareTurntableAlert", "ConfirmHandler",
                         size=(180, 56), colour="button_green", depth=43),
            calls_button("Close", "取消", (110, -80), "Alert#WelfareTurntableAlert", "CloseHandler", size=(180, 56),
                         depth=43)]})
        side = [
            label("Headline", "幸运夺宝", pos=(200, 170), size=(480, 44), font_size=34, depth=8, color="#FFE27AFF"),
            label("Rule", "每组奖品首抽免费，之后依次消耗6、8、10、12、14把宝物钥匙", pos=(200, 110), size=(520, 60),
                  font_size=20, depth=8, overflow="ResizeHeight"),
            spinner(sprite("Clock", "icon_clock", (70, 40), (36, 36), depth=8, sliced=False)),
            label("RemainTime", "00:00:00", pos=(210, 40), size=(240, 36), font_size=26, depth=8, align="Left"),
            label("RemainCaption", "后刷新奖品", pos=(330, 40), size=(160, 36), font_size=20, depth=8,
                  color="#B8C7E6FF"),
            calls_button("RefreshBtn", "刷新奖品", (200, -60), own, "RefreshHandler", size=(220, 60), depth=12),
            sprite("RefreshKey", "treasurekey", (200, -110), (28, 28), depth=12, sliced=False),
            label("RefreshCost", "x2", pos=(240, -110), size=(60, 28), font_size=20, depth=12)]
        fields = {
            "m_remainTimeLabel": ref("RemainTime#UILabel"), "m_refreshBtn": ref("RefreshBtn"),
            "m_freePanel": ref("DrawBtn/Free"), "m_pricePanel": ref("DrawBtn/Price"),
            "m_priceLabel": ref("DrawBtn/Price/Label#UILabel"), "m_drawBtn": ref("DrawBtn"), "m_endBtn": ref("EndBtn"),
            "m_wheel": ref("Wheel"), "m_lightList": [ref("Lights/Lamp%d" % i) for i in range(12)],
            "m_itemPrefab": ref("SlotTemplate"), "m_itemParents": [ref("Wheel/Slot%d" % i) for i in range(6)],
            "m_alert": ref("Alert#WelfareTurntableAlert"), "m_mask": ref("Mask"),
            "atlasMenu": ATLAS, "atlasGeneric": ATLAS, "atlasTreasure": ATLAS,
            "m_clockAnimation": ref("Clock#TimeSpinner")}
        return {"name": "Turntable", "layer": "UI", "components": [{"type": "WelfareTurntablePanel",
                                                                     "fields": fields}],
            "children": [sprite("Back", "panel_bg", (0, 0), (1120, 430), color="#2C3E66FF", depth=5),
                         sprite("Pointer", "icon_arrow_down", (-230, 190), (36, 42), depth=29, sliced=False),
                         disc, wheel, lamps, draw, turntable_item_template(),
                         hidden(label("EndBtn", "奖品已抽完", pos=(-230, -10), size=(110, 60), font_size=22, depth=31,
                                      color="#B8C7E6FF"))] + side + [
                hidden(widget("Mask", (1120, 430), depth=39, extra=[{"type": "UIButton"}])), alert]}

    # ---- the new-login panel ------------------------------------------------------------------------------------

    def new_login_panel():
        t = "Scroll/Grid/Template"
        btn_path = t + "/Btn"
        btn = widget("Btn", (150, 48), pos=(0, -90), depth=12, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": btn_path + "#WelfareButton", "method": "OnBtnClick"}]}},
            {"type": "WelfareButton", "fields": {"ObjNormal": ref(btn_path + "/Normal"),
                                                 "ObjDeActive": ref(btn_path + "/DeActive"),
                                                 "ObjGot": ref(btn_path + "/Got")}}],
            children=[
                {"name": "Normal", "children": [
                    sprite("Fill", "button_green", (0, 0), (150, 48), color="#35B04AFF", depth=13),
                    label("Label", "领取", size=(130, 36), font_size=24, depth=14)]},
                hidden({"name": "DeActive", "children": [
                    sprite("Fill", "button_blue", (0, 0), (150, 48), color="#7A869AFF", depth=13),
                    label("Label", "未到时间", size=(130, 36), font_size=20, depth=14, color="#E0E0E0FF")]}),
                hidden({"name": "Got", "children": [
                    sprite("Fill", "white", (0, 0), (150, 48), color="#4A5A78FF", depth=13),
                    label("Label", "已领取", size=(130, 36), font_size=20, depth=14, color="#B8C7E6FF")]})])
        btn["components"][0]["fields"]["collider"] = True
        template = hidden({"name": "Template", "components": [{"type": "NewLoginItemHelper", "fields": {
            "productIcon1": ref(t + "/Row1/Icon1#UISprite"), "productIcon2": ref(t + "/Row2/Icon2#UISprite"),
            "productLabel1": ref(t + "/Row1/Label1#UILabel"), "productLabel2": ref(t + "/Row2/Label2#UILabel"),
            "DayLabel": ref(t + "/Day#UILabel")}}], "children": [
            sprite("Frame", "icon_award_bg", (0, 0), (170, 250), color="#3B5A9AFF", depth=7),
            label("Day", "登录1天", pos=(0, 100), size=(150, 30), font_size=22, depth=9, color="#FFE27AFF"),
            # An award is a row: its icon (at the picture's own size, moved or scaled per award type by
            # the item) on the left of the row's middle, its amount on the right.
            {"name": "Row1", "pos": [0, 45, 0], "children": [
                sprite("Icon1", "icon_coinPack_1", (-22, 0), (56, 56), depth=9, sliced=False),
                label("Label1", "X1", pos=(44, 0), size=(78, 26), font_size=20, depth=9, align="Left")]},
            {"name": "Row2", "pos": [0, -25, 0], "children": [
                sprite("Icon2", "icon_key_cloud", (-22, 0), (48, 48), depth=9, sliced=False),
                label("Label2", "X1", pos=(44, 0), size=(78, 26), font_size=20, depth=9, align="Left")]},
            btn]})
        grid = {"name": "Grid", "pos": [-440, 0, 0], "components": [{"type": "UIGrid", "fields": {
            "arrangement": "Horizontal", "sorting": "None", "cellWidth": 180, "cellHeight": 260,
            "hideInactive": True}}], "children": [template]}
        scroll = {"name": "Scroll", "pos": [0, -40, 0], "components": [
            {"type": "UIPanel", "fields": {"depth": 42, "clipping": "SoftClip", "clipRegion": [0, 0, 1080, 270],
                                           "clipSoftness": [8, 0]}},
            {"type": "UIScrollView", "fields": {"movement": "Horizontal", "dragEffect": "MomentumAndSpring"}}],
            "children": [grid]}
        return {"name": "NewLogin", "layer": "UI", "components": [{"type": "WelfareNewLoginPanel", "fields": {}}],
                "children": [sprite("Back", "panel_bg", (0, 0), (1120, 430), color="#2C3E66FF", depth=5),
                             label("Headline", "累积登录领好礼", pos=(-300, 180), size=(400, 40), font_size=30, depth=8,
                                   color="#FFE27AFF"),
                             label("SubTitle", "", pos=(0, 130), size=(1000, 30), font_size=20, depth=8),
                             label("LeftTime", "", pos=(320, 180), size=(380, 32), font_size=22, depth=8,
                                   align="Right"), scroll]}

    # ---- the ring page over the same board -------------------------------------------------------------------

    def lottery_page():
        own = "#WelfareLotteryControl"

        def ring_item(i):
            x, y = on_circle(60 * i, 148)
            path = "Ring/Item%d" % i
            name, icon = TURNTABLE_SAMPLE[i]
            clicks = [{"target": path + "#WelfareLotteryItem", "method": "OnClick"}]
            # The first slot shows its character's details, the fourth its treasure, effect or board.
            if i in (0, 3):
                clicks.append({"target": own, "method": "OnCilckItem_1" if i == 0 else "OnCilckItem_4"})
            return {"name": "Item%d" % i, "pos": [x, y, 0], "components": [
                {"type": "UIWidget", "fields": {"width": 128, "height": 128, "depth": 22}},
                {"type": "UIButton", "fields": {"onClick": clicks}},
                {"type": "WelfareLotteryItem", "fields": {
                    "labelName": ref(path + "/Name#UILabel"), "spriteIcon": ref(path + "/Icon#UISprite"),
                    "spriteSelection": ref(path + "/Got"), "button": ref(path)}}], "children": [
                sprite("Back", "icon_award_bg", (0, 0), (128, 128), color="#3B5A9AFF", depth=22),
                sprite("Icon", icon, (0, 8), (56, 56), depth=24, sliced=False),
                label("Name", name, pos=(0, -50), size=(120, 24), font_size=16, depth=25),
                hidden(sprite("Got", "checkmark", (34, 34), (30, 30), depth=26, sliced=False))]}

        draw = calls_button("Draw", "", (-230, -10), own, "OnClickLottery1", size=(120, 120), colour="button_green",
                            depth=30)
        draw["children"] = [
            {"name": "Free", "children": [label("Label", "免费", size=(100, 40), font_size=30, depth=31)]},
            {"name": "Price", "children": [
                hidden(sprite("Icon", "treasurekey", (-22, 0), (30, 30), depth=31, sliced=False)),
                hidden(label("Label", "6", pos=(18, 0), size=(50, 36), font_size=28, depth=31, color="#FFE27AFF"))]}]
        fields = {
            "labelCoinAmount": ref("Keys#UILabel"), "buttonAddCoinAmount": ref("AddKeys"),
            "items": [ref("Ring/Item%d#WelfareLotteryItem" % i) for i in range(6)],
            "buttonLottery_1": ref("Draw"), "buttonVideo": ref("Video"), "labelBtn_Video": ref("Video/Label#UILabel"),
            "m_duringTime": 3.0, "m_speedCurve": [[0, 0, 0, 2], [1, 1, 0, 0]],
            "labelBtn_Free": ref("Draw/Free/Label#UILabel"), "labelRollBtnNum_1": ref("Draw/Price/Label#UILabel"),
            "spriteTicketIcon_1": ref("Draw/Price/Icon"), "labelTime": ref("Time#UILabel"),
            "atlasProfiles": ATLAS, "atlasMenu": ATLAS, "atlasGeneric": ATLAS, "atlasBoardsAtlas": ATLAS,
            "atlasTreasure": ATLAS, "tranSelection": ref("Selection"),
            "spriteLotteryBG1_1": ref("BackOpen"), "spriteLotteryBG2_1": ref("BackOpenGlow"),
            "spriteLotteryBG1_2": ref("BackDone"), "spriteLotteryBG2_2": ref("BackDoneShade")}
        return {"name": "LotteryPage", "layer": "UI", "components": [{"type": "WelfareLotteryControl",
                                                                       "fields": fields}],
                "children": [
                    sprite("Back", "panel_bg", (0, 0), (1120, 430), color="#2C3E66FF", depth=5),
                    sprite("BackOpen", "panel_bg", (-230, -10), (460, 420), color="#4B3A8AFF", depth=6),
                    sprite("BackOpenGlow", "white", (-230, -10), (150, 150), color="#FFE27A40", depth=7),
                    hidden(sprite("BackDone", "panel_bg", (-230, -10), (460, 420), color="#4A5A78FF", depth=6)),
                    hidden(sprite("BackDoneShade", "white", (-230, -10), (150, 150), color="#00000060", depth=7)),
                    {"name": "Ring", "pos": [-230, -10, 0], "children": [ring_item(i) for i in range(6)]},
                    hidden(sprite("Selection", "white", (-230, 138), (136, 136), color="#FFE27A80", depth=27)),
                    draw,
                    hidden(calls_button("Video", "看视频抽奖", (-230, -150), own, "OnClickVideo", size=(160, 44),
                                        depth=30)),
                    label("Headline", "幸运夺宝", pos=(200, 170), size=(480, 44), font_size=34, depth=8,
                          color="#FFE27AFF"),
                    label("Rule", "每次抽奖消耗宝物钥匙，奖品每天刷新", pos=(200, 115), size=(520, 40), font_size=20,
                          depth=8),
                    label("Time", "", pos=(200, 60), size=(420, 36), font_size=24, depth=8),
                    sprite("KeyIcon", "treasurekey", (120, -40), (40, 40), depth=8, sliced=False),
                    label("Keys", "0", pos=(200, -40), size=(120, 36), font_size=28, depth=8, align="Left"),
                    calls_button("AddKeys", "+", (300, -40), own, "OnClickAddCoinAmount", size=(56, 56), depth=12)]}

    g.EXTRA_TEMPLATES["/".join(PANEL_DIR + ("LotteryPage",))] = lottery_page
    g.HAND_MADE_POPUPS["LuckyRollPopup"] = lucky_roll_popup
    g.HAND_MADE_POPUPS["LuckyRollPhoneNumberPopup"] = phone_number_popup
    g.EXTRA_TEMPLATES["/".join(PANEL_DIR + ("Turntable",))] = turntable_panel
    g.EXTRA_TEMPLATES["/".join(PANEL_DIR + ("NewLogin",))] = new_login_panel
