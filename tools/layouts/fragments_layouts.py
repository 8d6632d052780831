"""The layouts of the fragment collection, its phone popups, the debris exchange and the heart ladder, for
tools/gen_screen_layouts.py."""

from layouts.kit import (
    ATLAS, HAND_MADE_POPUPS, button, calls_button, clipped_list, drag_area, inactive, label, screen_root,
    sprite, texture)


def collect_activity_popup():
    """The fragment collection: title and dates, the four-piece picture, the ranking rows with the own row,
    the offline panel, the rules, the prize buttons and the not-enough panel."""
    own = "#CollectActivityPopup"
    clip = (170, 10, 520, 330)
    row = sprite("RankRow", "white", (0, 0), (520, 50), color="#19669F64", depth=50)
    row["active"] = False
    row["children"] = [label("Name", "", pos=(-120, 0), size=(240, 34), font_size=22, depth=52, align="Left"),
                       label("Count", "", pos=(142, 0), size=(24, 34), font_size=22, depth=52, align="Right",
                             overflow="ResizeFreely"),
                       label("X", "x", pos=(119, 0), size=(16, 30), font_size=18, depth=52),
                       dict(sprite("Card", "TreasurePiece", (101, 0), (18, 18), depth=52, sliced=False),
                            children=[inactive(texture("Icon", "", size=(18, 18), depth=53))]),
                       label("Got", "", pos=(200, 0), size=(100, 30), font_size=18, depth=52, color="#C8D2E0FF",
                             align="Right")]
    me = {"name": "MeRow", "pos": [170, -186, 0], "children": [
        sprite("Back", "white", size=(520, 50), color="#30AFD6C0", depth=50),
        label("Name", "", pos=(-120, 0), size=(240, 34), font_size=22, depth=52, align="Left"),
        label("Got", "", pos=(10, 0), size=(110, 30), font_size=18, depth=52),
        label("Count", "", pos=(142, 0), size=(24, 34), font_size=22, depth=52, align="Right", overflow="ResizeFreely"),
        label("X", "x", pos=(119, 0), size=(16, 30), font_size=18, depth=52),
        dict(sprite("Card", "TreasurePiece", (101, 0), (18, 18), depth=52, sliced=False),
                            children=[inactive(texture("Icon", "", size=(18, 18), depth=53))])]}
    pieces = []
    for k, (dx, dy) in enumerate([(0, 0), (1, 0), (0, -1), (1, -1)]):
        pieces.append({"name": f"Piece{k}", "pos": [-60 + 120 * dx, 60 + 120 * dy, 0], "children": [
            sprite("Back", "white", size=(116, 116), color="#FFD966FF", depth=22),
            sprite("Icon", "TreasurePiece", size=(90, 90), depth=23, sliced=False),
            inactive(texture("Picture", "", size=(116, 116), depth=23)),
            label("Letter", "?", pos=(36, -36), size=(30, 30), font_size=20, depth=24, color="#1F2A44FF")]})
    model = {"name": "Model", "pos": [-300, 40, 0], "children": [
        sprite("Background", "panel_bg", size=(260, 260), color="#0E2242C0", depth=21),
        inactive({"name": "Whole", "children": [sprite("Picture", "TreasurePiece", size=(236, 236), depth=23,
                                                       sliced=False),
                                                inactive(texture("Full", "", size=(236, 236), depth=24))]})] + pieces}
    offline = inactive({"name": "Offline", "pos": [clip[0], clip[1], 0], "children": [
        sprite("Panel", "panel_bg", size=(clip[2], 200), color="#1F2A44F0", depth=60),
        label("Text", "", pos=(20, 30), size=(clip[2] - 60, 40), font_size=24, depth=61),
        sprite("Overlay", "white", (0, -40), (278, 33), color="#3D7BD9FF", depth=61),
        label("TryText", "", pos=(0, -40), size=(260, 30), font_size=22, depth=62),
        inactive(sprite("Spinner", "icon_classyclock", (-110, -40), (30, 30), depth=62, sliced=False)),
        label("Connection", "", pos=(55, 70), size=(clip[2] - 80, 30), font_size=20, depth=61, color="#C8D2E0FF")]})
    offline["children"][2]["components"] += [{"type": "UIButton", "fields": {"onClick": [
        {"target": own, "method": "OnClickOffline"}]}}]
    offline["children"][2]["components"][0]["fields"]["collider"] = True
    rule = inactive({"name": "RulePanel", "children": [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=84),
        sprite("Panel", "panel_bg", size=(720, 420), color="#2C3E66FF", depth=85),
        label("Title", "", pos=(0, 160), size=(600, 44), font_size=30, depth=86),
        label("Text", "", pos=(0, 10), size=(640, 240), font_size=22, depth=86, overflow="ResizeHeight"),
        calls_button("Close", "知道了", (0, -160), own, "OnClickCloseRulePlane", size=(200, 56), depth=87)]})
    rule["components"] = [{"type": "UIPanel", "fields": {"depth": 92}}]
    lack = inactive({"name": "NotEnough", "children": [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=84),
        sprite("Panel", "panel_bg", size=(560, 300), color="#2C3E66FF", depth=85),
        label("Title", "", pos=(0, 100), size=(500, 44), font_size=30, depth=86, color="#FFE14DFF"),
        label("Tips", "", pos=(0, 10), size=(500, 110), font_size=22, depth=86),
        calls_button("Close", "知道了", (0, -100), own, "OnClickCloseNotEnoughFragmentsTipPanel", size=(200, 56),
                  depth=87)]})
    lack["components"] = [{"type": "UIPanel", "fields": {"depth": 93}}]
    root = screen_root("CollectActivityPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", pos=(0, -10), size=(1040, 600), color="#2C3E66FF", depth=1),
        label("Title", "", pos=(0, 250), size=(700, 52), font_size=36, depth=20, color="#FFE14DFF"),
        label("Dates", "", pos=(0, 212), size=(600, 28), font_size=18, depth=20, color="#C8D2E0FF"),
        model,
        calls_button("RuleButton", "", (-370, -200), own, "OnClickRuleButton", size=(160, 56), depth=20),
        calls_button("PrizeButton", "", (-210, -200), own, "OnClickGetPrizeButton", size=(160, 56),
                     colour="button_green", depth=20),
        inactive(calls_button("PrizeButtonNoPrize", "", (-210, -200), own, "OnClickGetPrizeButton",
                              size=(160, 56), depth=20)),
        sprite("ListBack", "panel_bg", pos=(clip[0], clip[1]), size=(clip[2] + 20, clip[3] + 20), color="#EEF3FA30",
               depth=19),
        drag_area("DragArea", clip, "List", 45), clipped_list("List", clip, 52, 44), me, offline, row, rule, lack,
        calls_button("CloseButton", "X", (486, 256), own, "OnClickClose", size=(64, 64), depth=30)],
        popup=True, panel_depth=40)
    root["components"][0] = {"type": "CollectActivityPopup"}
    return root


def phone_input_field(name, pos):
    return {"name": name, "pos": [pos[0], pos[1], 0], "components": [
        {"type": "UISprite", "fields": {"atlas": ATLAS, "spriteName": "panel_bg", "type": "Sliced", "width": 420,
                                        "height": 64, "color": "#FFFFFFFF", "depth": 20, "collider": True}},
        {"type": "UIInput", "fields": {"label": {"ref": name + "/Text#UILabel"}, "characterLimit": 20}}],
        "children": [label("Text", "", size=(400, 50), font_size=30, color="#1F2A44FF", depth=21)]}


def collect_put_phone_popup():
    own = "#CollectActivityPutPhoneNumPopup"
    error = inactive({"name": "ErrorTips", "children": [
        sprite("Panel", "panel_bg", size=(520, 240), color="#5A2A2AFF", depth=60),
        label("Text", "", pos=(0, 30), size=(480, 80), font_size=24, depth=61),
        calls_button("Ok", "确定", (0, -70), own, "OnErrorTipsSureBtn", size=(180, 56), depth=62)]})
    error["components"] = [{"type": "UIPanel", "fields": {"depth": 60}}]
    root = screen_root("CollectActivityPutPhoneNumPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(640, 460), color="#2C3E66FF", depth=10),
        sprite("Gift", "Tel_Fare", (-250, 170), (70, 70), depth=12, sliced=False),
        label("Title", "", pos=(0, 180), size=(420, 50), font_size=34, depth=20, color="#FFE14DFF"),
        label("Desc", "", pos=(0, 120), size=(560, 40), font_size=24, depth=20),
        phone_input_field("Input", (0, 40)),
        label("Hint", "", pos=(0, 40), size=(400, 40), font_size=22, depth=22, color="#7F8AA3FF"),
        label("Tips", "", pos=(0, -50), size=(560, 60), font_size=20, depth=20, color="#B8C7E6FF"),
        calls_button("SureButton", "确定", (0, -150), own, "OnSureBtn", size=(220, 64), colour="button_green"),
        calls_button("CloseButton", "X", (290, 200), own, "OnCloseBtn", size=(48, 48)), error],
        popup=True, panel_depth=50)
    root["components"][0] = {"type": "CollectActivityPutPhoneNumPopup"}
    return root


def collect_check_phone_popup():
    own = "#CollectActivityCheckPhoneNumPopup"
    root = screen_root("CollectActivityCheckPhoneNumPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(600, 360), color="#2C3E66FF", depth=10),
        sprite("Phone", "Tel_Fare", (0, 110), (64, 64), depth=12, sliced=False),
        label("Title", "", pos=(0, 50), size=(540, 44), font_size=28, depth=20),
        label("Number", "", pos=(0, -10), size=(540, 56), font_size=40, depth=20, color="#FFE14DFF"),
        calls_button("SureButton", "确定", (0, -110), own, "OnSureBtn", size=(220, 64), colour="button_green"),
        calls_button("CloseButton", "X", (270, 150), own, "OnCloseBtn", size=(48, 48))],
        popup=True, panel_depth=51)
    root["components"][0] = {"type": "CollectActivityCheckPhoneNumPopup"}
    return root


def roriz_collect_popup():
    """The debris exchange: title and dates, the player's debris, the days left, the three cards with their
    price, stock and exchange button, and the rules."""
    own = "#RorIzCollectActivityPopup"
    rows = []
    for i, picture in enumerate(["Tel_Fare", "Card_JD", "Toy_01"]):
        r = sprite(f"Row{i + 1}", "white", (0, 90 - 100 * i), (620, 88), color="#1595D3FF", depth=20)
        r["children"] = [
            sprite("Card", picture, (-250, 0), (70, 70), depth=22, sliced=False),
            sprite("Debris", "TreasurePiece", (-150, 0), (40, 40), depth=22, sliced=False),
            label("Price", "", pos=(-80, 0), size=(100, 36), font_size=26, depth=22, align="Left"),
            label("Left", "", pos=(60, 0), size=(160, 30), font_size=20, depth=22),
            calls_button("Change", "", (220, 0), own, f"OnClickRow{i + 1}", size=(140, 56), colour="button_green",
                         depth=23)]
        rows.append(r)
    rule = inactive({"name": "RulePanel", "children": [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=84),
        sprite("Panel", "panel_bg", size=(720, 420), color="#2C3E66FF", depth=85),
        label("Title", "", pos=(0, 160), size=(600, 44), font_size=30, depth=86),
        label("Text", "", pos=(0, 10), size=(640, 240), font_size=22, depth=86),
        calls_button("Close", "知道了", (0, -160), own, "OnClickRuleButton", size=(200, 56), depth=87)]})
    rule["components"] = [{"type": "UIPanel", "fields": {"depth": 92}}]
    root = screen_root("RorIzCollectActivityPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", pos=(0, -10), size=(760, 600), color="#2C3E66FF", depth=1),
        label("Title", "", pos=(0, 250), size=(640, 52), font_size=36, depth=20, color="#FFE14DFF"),
        label("Dates", "", pos=(0, 212), size=(600, 28), font_size=18, depth=20, color="#C8D2E0FF"),
        label("Desc", "", pos=(0, 176), size=(640, 30), font_size=22, depth=20),
        sprite("CardsIcon", "TreasurePiece", (-300, 150), (40, 40), depth=20, sliced=False),
        label("Cards", "", pos=(-220, 150), size=(120, 36), font_size=28, depth=20, align="Left", color="#FFE14DFF"),
        label("LeftTime", "", pos=(200, 150), size=(300, 30), font_size=20, depth=20),
        calls_button("RoleButton", "", (0, -250), own, "OnClickRuleButton", size=(200, 56), depth=20)] + rows + [
        rule, calls_button("CloseButton", "X", (366, 270), own, "OnClick", size=(56, 56), depth=30)],
        popup=True, panel_depth=40)
    root["components"][0] = {"type": "RorIzCollectActivityPopup"}
    return root


def valentine_activity_popup():
    """The heart ladder: title and dates, subtitle, the heart bar to the last step and the five step rows."""
    steps = []
    for i in range(5):
        steps.append({"name": f"Step{i + 1}", "pos": [-280 + 140 * i, -110, 0], "children": [
            sprite("Back", "panel_bg", size=(124, 150), color="#0E2242C0", depth=20),
            sprite("Heart", "attention_heart", (0, 40), (48, 48), depth=21, sliced=False),
            label("Hearts", "", pos=(0, 0), size=(120, 30), font_size=22, depth=21),
            sprite("Key", "icon_key", (-24, -40), (32, 32), depth=21, sliced=False),
            label("Keys", "", pos=(20, -40), size=(60, 30), font_size=22, depth=21, align="Left"),
            inactive(sprite("Check", "checkmark", (40, 56), (36, 36), depth=22, sliced=False))]})
    root = screen_root("ValenvtineActivityPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", pos=(0, -10), size=(780, 540), color="#6A2C4AFF", depth=1),
        label("Title", "", pos=(0, 220), size=(640, 52), font_size=36, depth=20, color="#FFE14DFF"),
        label("Dates", "", pos=(0, 182), size=(600, 28), font_size=18, depth=20, color="#F2D0DCFF"),
        sprite("Bubble", "panel_bg", (0, 120), (520, 56), color="#8E3A60FF", depth=19),
        label("Subtitle", "", pos=(0, 120), size=(500, 40), font_size=26, depth=20),
        {"name": "Progress", "pos": [0, 40, 0], "children": [
            sprite("Back", "white", (0, 0), (560, 30), color="#3A1A2AFF", depth=3),
            sprite("Fill", "white", (-280, 0), (560, 26), color="#FF5C8AFF", depth=2, sliced=False,
                   extra=None),
            sprite("Icon", "attention_heart", (-300, 0), (48, 48), depth=23, sliced=False),
            label("Text", "", pos=(0, 0), size=(300, 28), font_size=20, depth=24)]},
        label("Reward", "", pos=(0, -20), size=(600, 30), font_size=20, depth=20, color="#F2D0DCFF")] + steps + [
        button("CloseButton", "X", (376, 246), ("ClosePopup", ""), size=(56, 56))], popup=True, panel_depth=40)
    root["components"][0] = {"type": "ValenvtineActivityPopup"}
    return root


HAND_MADE_POPUPS["CollectActivityPopup"] = collect_activity_popup
HAND_MADE_POPUPS["CollectActivityPutPhoneNumPopup"] = collect_put_phone_popup
HAND_MADE_POPUPS["CollectActivityCheckPhoneNumPopup"] = collect_check_phone_popup
HAND_MADE_POPUPS["RorIzCollectActivityPopup"] = roriz_collect_popup
HAND_MADE_POPUPS["ValenvtineActivityPopup"] = valentine_activity_popup
