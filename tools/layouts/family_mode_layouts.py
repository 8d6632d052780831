"""The layouts of family mode: the purchase popup, the explanation and the parental gate, for
tools/gen_screen_layouts.py."""

from layouts.kit import (
    BUTTON_COLOURS, HAND_MADE_POPUPS, game_button, inactive, label, screen_root, sprite, with_text_id)


FAMILY_PORTRAITS = ["lucy", "tag", "ninja", "frank", "king", "zoz", "tousle"]


def family_frame(name, height, children, component):
    root = screen_root(name, [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Outline", "panel_bg", size=(671, height + 11), color="#FFFFFFFF", depth=1),
        sprite("Frame", "panel_bg", size=(660, height), color="#23406BFF", depth=2)] + children,
        popup=True, panel_depth=44)
    root["components"][0] = component
    return root


def portrait(name, who, pos):
    node = sprite(name, who, pos, (64, 64), depth=5, sliced=False)
    node["components"][0]["fields"]["atlas"] = "UI/Atlases/Profile"
    return node


def parent_mode_popup():
    ref = lambda path: {"ref": path}
    portraits = [portrait("Portrait%d" % i, who, (-222 + 74 * i, 40)) for i, who in enumerate(FAMILY_PORTRAITS)]
    boards = [sprite("Board%d" % i, "icon_hoverboard", (-120 + 80 * i, -40), (60, 60), depth=5, sliced=False)
              for i in range(4)]
    children = [
        label("ModeLabel", "家长模式", pos=(0, 200), size=(560, 50), font_size=36, depth=6),
        label("Title1Label", "给孩子一个安心的游戏环境", pos=(0, 152), size=(600, 36), font_size=24,
              color="#FFE14DFF", depth=6),
        label("Title2Label", "不弹出促销，购买需家长验证", pos=(0, 116), size=(600, 32), font_size=20, depth=6),
        sprite("PortraitRow", "white", (0, 40), (560, 80), color="#FFFFFF22", depth=3)] + portraits + boards + [
        label("ValueLabel", "价值：11个角色和16块滑板", pos=(0, -92), size=(560, 32), font_size=22, depth=6),
        label("OriginalPriceLabel", "原价：¥98", pos=(-150, -136), size=(220, 32), font_size=20,
              color="#C0C8D8FF", depth=6),
        label("PriceLabel", "¥9", pos=(150, -136), size=(220, 40), font_size=32, color="#FFE14DFF", depth=6),
        label("TimeLabel", "", pos=(0, -176), size=(400, 30), font_size=20, depth=6),
        game_button("BuyButton", "购买", (0, -224), "ParentModePopup", "GoToButton", size=(240, 64),
                    sprite_name="button_green", depth=6),
        game_button("CloseButton", "X", (300, 210), "ParentModePopup", "OnClose", size=(56, 56), depth=6)]
    return family_frame("ParentModePopup", 520, children, {"type": "ParentModePopup", "fields": {
        "modeLabel": ref("ModeLabel#UILabel"), "title1Label": ref("Title1Label#UILabel"),
        "title2Label": ref("Title2Label#UILabel"), "valueLabel": ref("ValueLabel#UILabel"),
        "originalPriceLabel": ref("OriginalPriceLabel#UILabel"), "priceLabel": ref("PriceLabel#UILabel"),
        "timeLabel": ref("TimeLabel#UILabel")}})


def about_family_mode():
    icons = [portrait("Portrait%d" % i, who, (-111 + 74 * i, 90)) for i, who in enumerate(FAMILY_PORTRAITS[:4])]
    children = [
        label("MainTitle", "关于家长模式", pos=(0, 190), size=(560, 50), font_size=36, depth=6),
        sprite("Icon", "icon_question", (0, 0), (1, 1), depth=5, sliced=False)] + icons + [
        with_text_id(label("Description", "家长模式解锁全部角色和滑板30天。开启后，游戏不再弹出促销，每次购买前都需要家长输入验证数字。",
                           pos=(0, -30), size=(560, 150), font_size=22, depth=6, overflow="ResizeHeight"),
                     "ABOUT_FAMILY_MODE_DESC"),
        game_button("OkButton", "好的", (0, -170), "AboutFamilyMode", "OnClose", size=(220, 60), depth=6),
        game_button("CloseButton", "X", (300, 190), "AboutFamilyMode", "OnClose", size=(56, 56), depth=6)]
    children[1]["active"] = False
    return family_frame("AboutFamilyMode", 460, children, {"type": "AboutFamilyMode", "fields": {
        "mainTitle": {"ref": "MainTitle#UILabel"}}})


def family_mode_gate():
    ref = lambda path: {"ref": path}
    keys = []
    for i in range(6):
        x, y = -150 + 150 * (i % 3), -40 - 80 * (i // 3)
        key = sprite("Key%d" % i, "button_blue", (x, y), (120, 64), color=BUTTON_COLOURS["button_blue"], depth=5,
                     extra=[{"type": "UIButton", "fields": {"onClick": [
                         {"target": "Keypad/Key%d#NumberButtonHelper" % i, "method": "OnClick"}]}},
                         {"type": "NumberButtonHelper", "fields": {
                             "numberLabel": ref("Keypad/Key%d/Label#UILabel" % i),
                             "buttonSprite": ref("Keypad/Key%d#UISprite" % i)}}])
        key["components"][0]["fields"]["collider"] = True
        # The keys turn white when the gate deals them their digits: the digits are dark.
        key["children"] = [label("Label", str(i), size=(100, 52), font_size=34, color="#1F2A44FF", depth=6)]
        keys.append(key)
    children = [
        sprite("Lock", "icon_key", (-250, 200), (56, 56), depth=5, sliced=False),
        label("MainTitle", "开启家长模式", pos=(0, 200), size=(420, 50), font_size=34, depth=6),
        label("SecondTitle", "请按顺序输入下面的数字", pos=(0, 150), size=(560, 32), font_size=22, depth=6),
        label("Code", "一二三", pos=(0, 96), size=(360, 60), font_size=48, color="#FFE14DFF", depth=6),
        sprite("InputBox", "white", (0, 30), (240, 50), color="#FFFFFFFF", depth=5),
        label("Input", "", pos=(0, 30), size=(220, 44), font_size=34, color="#1F2A44FF", depth=6),
        inactive(label("Error", "输入错误，请重试", pos=(0, -10), size=(400, 28), font_size=20,
                       color="#FF6B6BFF", depth=6)),
        {"name": "Keypad", "pos": [0, -30, 0], "children": keys},
        game_button("HelpButton", "什么是家长模式？", (-130, -240), "FamilyModePopup", "OnClick", size=(260, 52),
                    sprite_name="button_green", depth=6),
        game_button("CloseButton", "X", (300, 210), "FamilyModePopup", "OnCloseButton", size=(56, 56), depth=6)]
    children[-2]["children"][0]["components"][0]["fields"]["fontSize"] = 22
    return family_frame("FamilyModePopup", 540, children, {"type": "FamilyModePopup", "fields": {
        "mainTitle": ref("MainTitle#UILabel"), "secondTitle": ref("SecondTitle#UILabel"),
        "familyPasswardNumber": ref("Code#UILabel"), "helpTitle": ref("HelpButton/Label#UILabel"),
        "inputLabel": ref("Input#UILabel"), "errorLabel": ref("Error#UILabel")}})


HAND_MADE_POPUPS["ParentModePopup"] = parent_mode_popup
HAND_MADE_POPUPS["AboutFamilyMode"] = about_family_mode
HAND_MADE_POPUPS["FamilyModePopup"] = family_mode_gate
