"""The layouts of the new-activity popup: a score activity's title, dates and one cell per reward item, for
tools/gen_screen_layouts.py."""

from layouts.kit import (
    BUTTON_COLOURS, HAND_MADE_POPUPS, button, inactive, label, psprite, screen_root, sprite, with_text_id)


NEW_ACTIVITY_CELLS = {"NewActivityCell": ("NewActivityPopupCell", "GoToBuyCharacters", "去看看"),
                      "NewBoardCell": ("NewBoardCell", "GoToBuyBoards", "去看看")}


def new_activity_cell(name):
    """One reward: the item's picture (the script names it), the score it needs, the prize, the taken or
    open circle with the prize icon, and the link to the wardrobe for an item not owned."""
    script, method, link = NEW_ACTIVITY_CELLS[name]
    target = "#" + script
    row = sprite(name, "panel_bg", (0, 0), (560, 84), color="#BB99FFFF", depth=4)
    picture = psprite("ObjectType", "slick", (-220, 0), (64, 64), depth=6)
    link_button = sprite("Link", "button_blue", (180, -18), (150, 36), color=BUTTON_COLOURS["button_blue"], depth=6,
                         extra=[{"type": "UIButton", "fields": {"onClick": [{"target": target, "method": method}]}}])
    link_button["components"][0]["fields"]["collider"] = True
    link_button["children"] = [label("LinkLabel", link, size=(140, 30), font_size=18, depth=7, color="#CCF2FFFF",
                                     )]
    link_button["children"][0]["components"].append({"type": "UITextShadowHelper"})
    award = label("AwardType", "", pos=(-20, -18), size=(220, 30), font_size=20, depth=7, align="Left")
    award["components"].append({"type": "UITextShadowHelper"})
    row["children"] = [
        sprite("CircleBg", "white", (-220, 0), (72, 72), color="#BB99FFFF", depth=5),
        picture,
        {"name": "InactiveLabels", "children": [
            label("Requirement", "", pos=(-20, 16), size=(260, 30), font_size=22, depth=7, align="Left"), award]},
        {"name": "Icons", "children": [
            inactive(sprite("PrizeCoin", "icon_coin", (110, -18), (28, 28), depth=7, sliced=False)),
            inactive(sprite("PrizeBoard", "hoverboard", (110, -18), (28, 28), depth=7, sliced=False)),
            inactive(sprite("PrizeKey", "icon_key", (110, -18), (28, 28), depth=7, sliced=False))]},
        sprite("CircleState", "badge_dot", (230, 20), (40, 40), color="#6B47B3FF", depth=5, sliced=False),
        inactive(sprite("Completed", "checkmark", (230, 20), (28, 28), depth=6, sliced=False)),
        sprite("Failed", "icon_cross", (230, 20), (28, 28), depth=6, sliced=False),
        link_button]
    row["components"].append({"type": script, "fields": {
        "circleBg": {"ref": "CircleBg#UISprite"},
        "objectType": {"ref": "ObjectType#UISprite"}, "inactiveLabels": {"ref": "InactiveLabels"},
        "requirementLbl": {"ref": "InactiveLabels/Requirement#UILabel"},
        "awardType": {"ref": "InactiveLabels/AwardType#UILabel"}, "linkLbl": {"ref": "Link/LinkLabel#UILabel"},
        "iconsGroup": {"ref": "Icons"}, "spriteCircleBg": {"ref": "CircleState#UISprite"},
        "spriteCirclePrizeCompleted": {"ref": "Completed"}, "spriteCirclePrizeFailed": {"ref": "Failed"},
        "prizeCoinSprite": {"ref": "Icons/PrizeCoin"}, "prizeBoardSprite": {"ref": "Icons/PrizeBoard"},
        "prizeKeySprite": {"ref": "Icons/PrizeKey"}}})
    return row


def new_activity_popup():
    root = screen_root("NewActivityPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(640, 650), color="#2C3E66FF", depth=1),
        label("Title", "", pos=(0, 275), size=(580, 50), font_size=34, depth=3),
        with_text_id(label("Subtitle", "完成活动分数即可领取奖励", pos=(0, 236), size=(580, 36), font_size=22,
                           color="#C8D2E0FF", depth=3), "NEW_ACTIVITY_SUBTITLE"),
        label("Time", "", pos=(0, 203), size=(580, 30), font_size=20, color="#FFE14DFF", depth=3),
        {"name": "DragPanel", "components": [
            {"type": "UIPanel", "fields": {"depth": 42, "clipping": "SoftClip", "clipRegion": [0, -50, 600, 452]}},
            {"type": "UIScrollView", "fields": {"movement": "Vertical", "dragEffect": "Momentum",
                                                "restrictWithinPanel": True}}],
         "children": [{"name": "Grid", "components": [{"type": "UIGrid", "fields": {
             "arrangement": "Vertical", "sorting": "Alphabetic", "cellWidth": 560, "cellHeight": 90,
             "hideInactive": True}}]}]},
        button("CloseButton", "关闭", (0, -288), ("ClosePopup", ""))], popup=True, panel_depth=40)
    root["components"][0] = {"type": "NewActivityPopup", "fields": {
        "mianTitle": {"ref": "Title#UILabel"}, "mainSubtitle": {"ref": "Subtitle#UILabel"},
        "systemTimeTitle": {"ref": "Time#UILabel"}, "grid": {"ref": "DragPanel/Grid"},
        "_parentDragPanel": {"ref": "DragPanel"}, "newActivitycellPrefab": "Prefabs/UI/NewActivityCell",
        "boardCell": "Prefabs/UI/NewBoardCell"}}
    return root


HAND_MADE_POPUPS["NewActivityPopup"] = new_activity_popup
