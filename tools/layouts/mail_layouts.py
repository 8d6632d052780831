"""The layouts of the mail box and the mail detail, for tools/gen_screen_layouts.py."""

from layouts.kit import (
    BUTTON_COLOURS, HAND_MADE_POPUPS, badge, button, calls_button, inactive, label, psprite, screen_root,
    sprite, texture, widget)


MAIL_STATE_ICONS = ["icon_new", "icon_missions", "checkmark", "icon_classyclock", "white"]


def mail_get_button():
    """The expanded row's claim button; the row wires its tap itself (rows are copies of the template)."""
    node = sprite("GetButton", "button_green", (180, -50), (140, 44), color=BUTTON_COLOURS["button_green"], depth=9,
                  extra=[{"type": "UIButton"}])
    node["components"][0]["fields"]["collider"] = True
    node["children"] = [label("Label", "领 取", size=(124, 32), font_size=22, depth=10)]
    return node


def mail_arrow():
    """The row's arrow, a button of its own over the row."""
    node = sprite("Arrow", "icon_back_menu", (246, 0), (28, 28), sliced=False, depth=8, extra=[{"type": "UIButton"}])
    node["components"][0]["fields"]["collider"] = True
    return node


def mail_item_template():
    """One row of the mail box, kept hidden: the popup copies it under the table for every mail."""
    path = "MailItemTemplate/"
    icons = [inactive(sprite("State%d" % i, name, (0, 0), (44, 44), sliced=False, depth=8))
             for i, name in enumerate(MAIL_STATE_ICONS)]
    # Expanding grows the row to its open height (the row sets the target from its text) and back.
    row = sprite("MailItemTemplate", "panel_bg", (0, 0), (560, 96), color="#2C4A7AFF", depth=5, extra=[
        {"type": "UIButton"},
        {"type": "TweenSize", "enabled": False, "fields": {"from": [560, 96], "to": [560, 170], "duration": 0.2,
                                                           "method": "EaseOut"}}])
    row["components"][0]["fields"]["collider"] = True
    row["active"] = False
    row["children"] = [
        sprite("IconBg", "icon_award_bg_small", (-226, 0), (64, 64), sliced=False, depth=7, extra=[]),
        inactive({"name": "Head", "pos": [-226, 0, 0], "children": [
         psprite("AvatarSprite", "slick", (0, 0), (64, 64), depth=7),
         inactive(texture("AvatarTexture", "", size=(64, 64), depth=8))]}),
        inactive(sprite("FriendGiftIcon", "icon_ultimate_gift", (-196, -26), (30, 30), sliced=False,
                        depth=9)),
        label("Title", "", pos=(10, 16), size=(380, 36), font_size=26, depth=8, align="Left"),
        label("Time", "", pos=(10, -22), size=(380, 28), font_size=20, color="#C8D8F0FF", depth=8,
              align="Left"),
        # the arrow expands the row (the row wires its tap itself)
        mail_arrow(),
        sprite("Bottom", "white", (0, -40), (560, 2), color="#FFFFFF40", depth=7),
        badge("RedPoint", pos=(262, 34), active=False),
        inactive({"name": "Container", "pos": [0, -80, 0], "children": [
         label("Name", "", pos=(0, 20), size=(500, 28), font_size=20, depth=8, align="Left"),
         label("Content", "", pos=(0, -16), size=(500, 58), font_size=20, depth=8, align="Left",
               overflow="ResizeHeight"),
         mail_get_button()]})]
    row["children"][0]["children"] = icons
    ref = lambda p: {"ref": path + p}
    row["components"].append({"type": "MailItem", "fields": {
        "m_popup": {"ref": "#MyMailPopup"},
        "m_iconBgSprite": ref("IconBg#UISprite"), "m_bagckgroundSprite": {"ref": "MailItemTemplate#UISprite"},
        "m_bottomSprite": ref("Bottom#UISprite"), "m_arrowSprite": ref("Arrow#UISprite"),
        "m_titleLabel": ref("Title#UILabel"), "m_timeLabel": ref("Time#UILabel"),
        "m_container": ref("Container"), "m_nameLabel": ref("Container/Name#UILabel"),
        "m_contentLabel": ref("Container/Content#UILabel"), "m_getButton": ref("Container/GetButton"),
        "m_redPoint": ref("RedPoint"), "m_stateDatas": [mail_state(ref("IconBg/State%d" % i), i) for i in range(5)],
        "m_contentColor": "#E8F0FFFF", "m_itemsColor": "#FFD75AFF",
        "m_tweeens": [{"ref": "MailItemTemplate#TweenSize"}],
        "m_headContainer": ref("Head"), "m_avatarSprite": ref("Head/AvatarSprite#UISprite"),
        "m_avatarTexture": ref("Head/AvatarTexture#UITexture"), "m_friendGiftIcon": ref("FriendGiftIcon")}})
    return row


# The row's colours by state: new and reading bright, read and overdue dimmed, deleted faded.
MAIL_STATE_COLOURS = [
    ("#2E5FA8FF", "#FFFFFF40", "#FFFFFFFF", "#FFFFFFFF", "#C8D8F0FF"),
    ("#3A6FC0FF", "#FFFFFF60", "#FFFFFFFF", "#FFFFFFFF", "#C8D8F0FF"),
    ("#284A7EFF", "#FFFFFF30", "#B8C4D8FF", "#B8C4D8FF", "#98A8C0FF"),
    ("#30384AFF", "#FFFFFF20", "#9098A8FF", "#9098A8FF", "#808898FF"),
    ("#30384A80", "#FFFFFF10", "#90989880", "#90989880", "#80889880"),
]


def mail_state(icon, state):
    background, bottom, icon_bg, title, time = MAIL_STATE_COLOURS[state]
    return {"icon": icon, "background": background, "bottom": bottom, "iconBg": icon_bg, "title": title,
            "time": time}


def game_notice_entry():
    """The holiday notice's entry beside the mail box title: shown only while the notice window is open."""
    node = sprite("GameNotice", "button_blue", (-250, 256), (120, 48), color=BUTTON_COLOURS["button_blue"], depth=6,
                  extra=[{"type": "UIButton", "fields": {"onClick": [{"target": "GameNotice#GameNotice",
                                                                      "method": "Click"}]}},
                         {"type": "GameNotice"}])
    node["components"][0]["fields"]["collider"] = True
    node["children"] = [sprite("Icon", "icon_new", (-38, 0), (32, 32), sliced=False, depth=7),
                        label("Label", "公告", pos=(14, 0), size=(70, 36), font_size=22, depth=7)]
    return node


def my_mail_popup():
    """The mail box: a clipped list of mail rows, the delete-all button with its confirmation, the hint
    shown without mail."""
    calls = lambda name, text, pos, method, size=(200, 56), colour="button_blue": calls_button(
        name, text, pos, "#MyMailPopup", method, size=size, colour=colour, depth=14)
    scroll = {"name": "Scroll", "components": [
        {"type": "UIPanel", "fields": {"depth": 44, "clipping": "SoftClip", "clipRegion": [0, -10, 600, 420]}},
        {"type": "UIScrollView", "fields": {"movement": "Vertical", "dragEffect": "Momentum",
                                            "restrictWithinPanel": True}}],
              "children": [{"name": "Table", "pos": [-280, 190, 0], "components": [
                  {"type": "UITable", "fields": {"columns": 1, "padding": [0, 4]}}]}]}
    drag = widget("DragArea", (600, 420), pos=(0, -10), depth=3, extra=[
        {"type": "UIDragScrollView", "fields": {"scrollView": {"ref": "Scroll#UIScrollView"}}}])
    drag["components"][0]["fields"]["collider"] = True
    confirm = inactive({"name": "DeleteTips", "children": [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=20),
        sprite("Frame", "panel_bg", size=(420, 220), color="#1F2A44FF", depth=21),
        label("Text", "确定删除所有已读且没有奖励的邮件吗？", pos=(0, 40), size=(380, 80), font_size=24, depth=22),
        calls_button("SureButton", "确定", (-100, -60), "#MyMailPopup", "OnSureDelete", size=(160, 56),
                  colour="button_green", depth=23),
        calls_button("CancelButton", "取消", (100, -60), "#MyMailPopup", "OnCancelDelete", size=(160, 56),
                  depth=23)]})
    root = screen_root("MyMailPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(660, 600), color="#1F2A44FF", depth=1),
        label("TitleLabel", "我的邮件", pos=(0, 256), size=(400, 50), font_size=34, depth=4),
        drag, scroll,
        inactive(label("EmptyTips", "暂时没有邮件", pos=(0, 0), size=(400, 40), font_size=26, depth=4,
                       color="#C8D8F0FF")),
        calls("DeleteButton", "删除已读", (0, -258), "OnClickDelete"),
        button("CloseButton", "X", (300, 270), ("ClosePopup", ""), size=(56, 56)),
        game_notice_entry(), mail_item_template(), confirm], popup=True, panel_depth=43)
    root["components"][0] = {"type": "MyMailPopup", "fields": {
        "m_mailItem": {"ref": "MailItemTemplate#MailItem"}, "m_scrollView": {"ref": "Scroll#UIScrollView"},
        "m_scrollTable": {"ref": "Scroll/Table#UITable"}, "m_deleteTipsPopup": {"ref": "DeleteTips"},
        "m_emptyTips": {"ref": "EmptyTips"}}}
    return root


def content_label():
    """The mail's text, hanging from its top-left corner, with the touch area the popup sizes to the text."""
    node = label("Content", "", pos=(-270, 165), size=(540, 150), font_size=22, depth=4, align="Left",
                 overflow="ShrinkContent")
    node["components"][0]["fields"]["pivot"] = "TopLeft"
    box = widget("Box", (540, 150), pos=(270, -75), depth=4)
    box["components"][0]["fields"]["collider"] = True
    node["children"] = [box]
    return node


def mail_detail_popup():
    """One mail: title, text, the row of reward icons, the action and delete buttons, and the panel
    that confirms a gift sent back to a friend."""
    calls = lambda name, text, pos, method, size=(200, 60), colour="button_blue": calls_button(
        name, text, pos, "#MailDetailPopup", method, size=size, colour=colour, depth=14)
    award = inactive(sprite("AwardItem", "icon_award_bg_small", (0, 0), (96, 96), sliced=False, depth=6))
    award["children"] = [sprite("Icon", "icon_coin", (0, 6), (260, 260), sliced=False, depth=7),
                         label("Num", "", pos=(0, -40), size=(110, 28), font_size=20, depth=8)]
    award["components"].append({"type": "MailAwardItem", "fields": {
        "iconBg": {"ref": "Body/AwardItem#UISprite"}, "icon": {"ref": "Body/AwardItem/Icon#UISprite"},
        "numLabel": {"ref": "Body/AwardItem/Num#UILabel"}}})
    body = {"name": "Body", "pos": [0, 0, 0], "children": [
        label("Title", "", pos=(0, 200), size=(560, 48), font_size=30, depth=4),
        content_label(),
        {"name": "AwardGrid", "pos": [0, -50, 0], "components": [
            {"type": "UIGrid", "fields": {"cellWidth": 110, "cellHeight": 110, "maxPerLine": 5}}]},
        award]}
    buttons = {"name": "Buttons", "pos": [0, -200, 0], "children": [
        calls("GetAwardButton", "领 取", (-120, 0), "ClickGetAwardHandler", colour="button_green"),
        calls("DeleteButton", "删除", (120, 0), "ClickDeleteHandler")]}
    gift = inactive({"name": "GiftTip", "children": [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=20),
        sprite("Frame", "panel_bg", size=(420, 220), color="#2C3E66FF", depth=21),
        label("Text", "已回赠好友一块滑板！", pos=(0, 40), size=(380, 60), font_size=26, depth=22),
        calls_button("OkButton", "好的", (0, -60), "#MailDetailPopup", "CloseGiftTipHandler", size=(160, 56),
                  colour="button_green", depth=23)]})
    root = screen_root("MailDetailPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(640, 520), color="#1F2A44FF", depth=1),
        body, buttons,
        calls("CloseButton", "X", (290, 230), "CloseHandler", size=(56, 56)), gift], popup=True, panel_depth=45)
    root["components"][0] = {"type": "MailDetailPopup", "fields": {
        "m_mailTitle": {"ref": "Body/Title#UILabel"}, "m_mailContent": {"ref": "Body/Content#UILabel"},
        "m_mailContentBox": {"ref": "Body/Content/Box#UIWidget"},
        "m_awardGrid": {"ref": "Body/AwardGrid#UIGrid"}, "m_awardItem": {"ref": "Body/AwardItem"},
        "m_getAwardBtn": {"ref": "Buttons/GetAwardButton"},
        "m_getAwardLabel": {"ref": "Buttons/GetAwardButton/Label#UILabel"},
        "m_deleteBtn": {"ref": "Buttons/DeleteButton"}, "m_giftTip": {"ref": "GiftTip"}}}
    return root


HAND_MADE_POPUPS["MyMailPopup"] = my_mail_popup
HAND_MADE_POPUPS["MailDetailPopup"] = mail_detail_popup
