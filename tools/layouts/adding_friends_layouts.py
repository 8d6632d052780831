"""The layouts of adding friends: the add-friend popup with its id search and nearby tabs, the friend requests,
for tools/gen_screen_layouts.py."""

from layouts.kit import (
    button, calls_button, clipped_list, drag_area, dsprite, inactive, label, outlined, psprite, screen_root,
    sprite, text_input, texture, with_text_id)


def player_card(at, name, size, depth, medal="icon_gold_medal"):
    """A player's card: avatar in its frames, medal, name and best score (the rows and the found card)."""
    card = sprite(name, "white", (0, 0), size, color="#2C4A7AFF", depth=depth)
    card["children"] = [
        psprite("Avatar", "slick", (-size[0] / 2 + 50, 0), (60, 60), depth=depth + 2),
        inactive(texture("Picture", "", pos=(-size[0] / 2 + 50, 0), size=(60, 60), depth=depth + 2)),
        inactive(dsprite("DuelFrame", "Frame_001", (-size[0] / 2 + 50, 0), (72, 72), depth=depth + 4)),
        inactive(psprite("AvatarFrame", "slick", (-size[0] / 2 + 50, 0), (76, 76), depth=depth + 5)),
        inactive(psprite("Medal", medal, (-size[0] / 2 + 110, 0), (36, 36), depth=depth + 3)),
        outlined(label("Name", "", pos=(-size[0] / 2 + 240, 14), size=(220, 34), font_size=24, depth=depth + 2,
                       align="Left")),
        outlined(label("Score", "", pos=(-size[0] / 2 + 240, -18), size=(220, 30), font_size=20, depth=depth + 2,
                       align="Left", color="#FFD966FF"))]
    return card


def near_row(at):
    """One nearby player, kept hidden: the card with the distance and an invite button."""
    row = player_card(at, "NearRow", (600, 76), 50)
    row["active"] = False
    row["components"][0]["fields"]["collider"] = True
    row["components"].append({"type": "UIButton", "fields": {"onClick": [
        {"target": at + "NearRow#CheckIDInfo", "method": "OnClick"}]}})
    invite = calls_button("Invite", "加好友", (230, 0), at + "NearRow#CheckIDInfo", "InviteById", size=(120, 50),
                          colour="button_green", depth=56)
    invite["children"].insert(0, sprite("Overlay", "white", (0, 12), (112, 18), color="#FFFFFF40", depth=57))
    row["children"] += [label("Distance", "", pos=(90, 0), size=(140, 30), font_size=20, depth=52, color="#B4E0FFFF"),
                        invite]
    ref = lambda p: {"ref": at + "NearRow/" + p}
    row["components"].append({"type": "CheckIDInfo", "fields": {
        "bg": {"ref": at + "NearRow#UISprite"}, "name": ref("Name#UILabel"), "head": ref("Avatar#UISprite"),
        "topRunRank": ref("Medal#UISprite"), "distance": ref("Distance#UILabel"), "score": ref("Score#UILabel"),
        "spritePVPFrame": ref("DuelFrame#UISprite"), "rewardTex": ref("AvatarFrame#UISprite"),
        "inviteBtnLabel": ref("Invite/Label#UILabel"), "inviteBtnfill": ref("Invite#UISprite"),
        "inviteBtnOverlay": ref("Invite/Overlay#UISprite")}})
    return row


def tab(name, text, pos, method, popup_method, ident):
    """A tab of the popup: the tab strip restyles itself and the popup shows the tab's content."""
    node = calls_button(name, "", pos, "Tabs#AddFriendTabHelpler", method, size=(200, 56), depth=20)
    node["components"][1]["fields"]["onClick"].append({"target": "#InvitFriendsPopup", "method": popup_method})
    node["children"] = [sprite("Active", "white", (0, 0), (200, 56), color="#FFFFFFFF", depth=21),
                        inactive(sprite("Inactive", "white", (0, 0), (200, 56), color="#1F3A66FF", depth=21)),
                        with_text_id(label("Label", text, size=(190, 44), font_size=26, color="#1C679CFF", depth=22),
                                     ident)]
    return node


def add_friend_popup():
    """Looking for new friends: search by id (own id to copy, the found player's card, QQ and WeChat
    invitations) and the nearby players five at a time."""
    c = "IdContent/"
    near_clip = (0, -10, 620, 300)
    search = {"name": "IdContent", "pos": [0, -30, 0], "children": [
        label("MeTips", "我的ID：", pos=(-160, 150), size=(160, 36), font_size=24, depth=12, align="Right"),
        dict(label("MeId", "", pos=(40, 150), size=(240, 36), font_size=26, depth=12, color="#FFD966FF", align="Left"),
             components=[dict(label("x", "")["components"][0]), {"type": "UIButton", "fields": {"onClick": [
                 {"target": "IdContent#SearchByIdHelper", "method": "CopyMyId"}]}}]),
        sprite("Underline", "white", (-40, 132), (120, 2), color="#FFD966FF", depth=12),
        text_input("Input", (-80, 80), "输入玩家ID", 32),
        calls_button("Search", "搜索", (220, 80), "IdContent#SearchByIdHelper", "CheckId", size=(140, 56),
                     colour="button_green", depth=22),
        inactive(label("Result", "", pos=(0, 0), size=(560, 40), font_size=24, depth=12, color="#FF8A80FF")),
        inactive(dict(player_card(c, "Card", (600, 90), 20), pos=[0, 0, 0])),
        calls_button("WeChat", "微信邀请", (-130, -140), "IdContent#SearchByIdHelper", "InviteWCBtn", size=(200, 56),
                     colour="button_green", depth=22),
        calls_button("QQ", "QQ邀请", (130, -140), "IdContent#SearchByIdHelper", "InviteQQBtn", size=(200, 56), depth=22),
        inactive(calls_button("Channel", "渠道好友", (0, -200), "IdContent#SearchByIdHelper", "InvitHalvexBtn",
                              size=(200, 56), depth=22))]}
    search["children"][3]["components"][1]["fields"]["label"] = {"ref": c + "Input/Text#UILabel"}
    label_fields = search["children"][1]["components"][0]["fields"]
    label_fields.update({"text": "", "fontSize": 26, "width": 240, "height": 36, "color": "#FFD966FF", "depth": 12,
                         "alignment": "Left", "collider": True})
    card = search["children"][6]
    card["components"][0]["fields"]["collider"] = True
    card["components"].append({"type": "UIButton", "fields": {"onClick": [
        {"target": "IdContent#SearchByIdHelper", "method": "ShowPlayerInfo"}]}})
    card["children"].append(calls_button("Invite", "加好友", (220, 0), "IdContent#SearchByIdHelper", "InviteById",
                                         size=(120, 50), colour="button_green", depth=26))
    ref = lambda p: {"ref": c + p}
    search["components"] = [{"type": "SearchByIdHelper", "fields": {
        "meIDLbl_tips": ref("MeTips#UILabel"), "meIDLbl": ref("MeId#UILabel"), "meID_uisp_underLine": ref("Underline#UISprite"),
        "checkIdInput": ref("Input#UIInput"), "checkIdLbl": ref("Input/Text#UILabel"), "resultLbl": ref("Result#UILabel"),
        "inviteContent": ref("Card"), "headSprite": ref("Card/Avatar#UISprite"), "textureProfile": ref("Card/Picture#UITexture"),
        "nameLbl": ref("Card/Name#UILabel"), "topRankModel": ref("Card/Medal#UISprite"), "score": ref("Card/Score#UILabel"),
        "spritePVPFrame": ref("Card/DuelFrame#UISprite"), "rewardTex": ref("Card/AvatarFrame#UISprite"),
        "wechatBtn": ref("WeChat"), "qqBtn": ref("QQ"), "thdBtn": ref("Channel")}}]
    n = "NearContent/"
    push = calls_button("Push", "一键申请", (-130, -200), "NearContent#ShowNearList", "OnClickPushBtn", size=(200, 56),
                        colour="button_green", depth=22)
    push["children"].insert(0, sprite("Overlay", "white", (0, 14), (190, 18), color="#FFFFFF40", depth=23))
    near = inactive({"name": "NearContent", "pos": [0, -20, 0], "children": [
        drag_area("DragArea", near_clip, "NearContent/List", 15), clipped_list("List", near_clip, 80, 44),
        near_row(n), label("Tip", "正在寻找附近的玩家……", pos=(0, 20), size=(560, 40), font_size=24, depth=12),
        push, calls_button("Change", "换一批", (130, -200), "NearContent#ShowNearList", "OnClickChangeBtn",
                        size=(200, 56), depth=22)]})
    near["components"] = [{"type": "ShowNearList", "fields": {
        "CheckIDInfo": {"ref": n + "NearRow#CheckIDInfo"}, "_grid": {"ref": n + "List/Grid#UIGrid"},
        "_noNearTip": {"ref": n + "Tip#UILabel"}, "pushButtonLable": {"ref": n + "Push/Label#UILabel"},
        "pushBtnSprite": {"ref": n + "Push#UISprite"}, "pushOverlaySprite": {"ref": n + "Push/Overlay#UISprite"},
        "changeButtonLable": {"ref": n + "Change/Label#UILabel"}}}]
    tabs = {"name": "Tabs", "pos": [0, 170, 0], "children": [tab("IdTab", "ID搜索", (-105, 0), "ClickTabForId", "InvitedTabTapped",
                                                               "UI_LAYOUT_ADD_FRIEND_TAB_ID"),
                                                           tab("NearTab", "附近的人", (105, 0), "ClickTabForNear",
                                                               "NearTabTapped", "UI_LAYOUT_ADD_FRIEND_TAB_NEAR")]}
    tabs["children"][1]["children"][0]["active"] = False
    tabs["children"][1]["children"][1]["active"] = True
    tabs["children"][1]["children"][2]["components"][0]["fields"]["color"] = "#FFFFFFFF"
    tabs["components"] = [{"type": "AddFriendTabHelpler", "fields": {
        "_idActive": {"ref": "Tabs/IdTab/Active#UISprite"}, "_idInactive": {"ref": "Tabs/IdTab/Inactive#UISprite"},
        "_nearActive": {"ref": "Tabs/NearTab/Active#UISprite"}, "_nearInactive": {"ref": "Tabs/NearTab/Inactive#UISprite"},
        "_tabIdContainer": {"ref": "IdContent"}, "_tabNearContainer": {"ref": "NearContent"},
        "_tabIdLable": {"ref": "Tabs/IdTab/Label#UILabel"}, "_tabNearLable": {"ref": "Tabs/NearTab/Label#UILabel"}}}]
    root = screen_root("Invite_Friends_Popup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(792, 582), color="#1F3A66FF", depth=1),
        sprite("Background", "panel_bg", size=(780, 570), color="#2C3E66FF", depth=2),
        label("Title", "邀请好友", pos=(0, 245), size=(400, 50), font_size=34, depth=10),
        calls_button("Rules", "规则", (-320, 245), "#InvitFriendsPopup", "OnClickRule", size=(100, 48), depth=20),
        button("CloseButton", "X", (360, 255), ("ClosePopup", ""), size=(56, 56), depth=20),
        tabs, search, near], popup=True, panel_depth=40)
    root["components"][0] = {"type": "InvitFriendsPopup", "fields": {
        "titleLbl": {"ref": "Title#UILabel"}, "bg": {"ref": "Background#UISprite"}, "outline": {"ref": "Frame#UISprite"},
        "closeBtn": {"ref": "CloseButton"}, "inviteIdContainer": {"ref": "IdContent"}, "nearContainer": {"ref": "NearContent"}, "ContainerTab": {"ref": "Tabs"}}}
    return root


def request_row(at):
    """One pending friend request, kept hidden: the card, where it came from, accept and reject."""
    row = player_card(at, "RequestRow", (640, 80), 50, medal="icon_diamond_medal_big")
    row["active"] = False
    row["components"][0]["fields"]["collider"] = True
    row["components"].append({"type": "UIButton", "fields": {"onClick": [
        {"target": at + "RequestRow#RequestInfoCell", "method": "OnClick"}]}})
    row["children"] += [
        inactive(label("Source", "", pos=(30, 0), size=(150, 30), font_size=18, depth=52, color="#B4E0FFFF")),
        calls_button("Accept", "接受", (170, 0), at + "RequestRow#RequestInfoCell", "OnAcceptBtn", size=(110, 50),
                     colour="button_green", depth=56),
        calls_button("Reject", "拒绝", (272, 0), at + "RequestRow#RequestInfoCell", "OnRejectBtn", size=(84, 50),
                     depth=56)]
    ref = lambda p: {"ref": at + "RequestRow/" + p}
    row["components"].append({"type": "RequestInfoCell", "fields": {
        "name": ref("Name#UILabel"), "head": ref("Avatar#UISprite"), "topRunRank": ref("Medal#UISprite"),
        "addType": ref("Source#UILabel"), "score": ref("Score#UILabel"), "spritePVPFrame": ref("DuelFrame#UISprite"),
        "rewardTex": ref("AvatarFrame#UISprite"), "acceptBtn": ref("Accept"), "rejectBtn": ref("Reject")}})
    return row


def requests_popup():
    clip = (0, 0, 660, 340)
    add_all = inactive({"name": "AddAll", "children": [
        sprite("Panel", "panel_bg", size=(520, 240), color="#1F3A66FF", depth=70),
        label("Tip", "", pos=(0, 40), size=(480, 90), font_size=24, depth=71, overflow="ShrinkContent"),
        calls_button("Confirm", "接受", (-110, -70), "#RequestsPopup", "GotoAddMore", size=(180, 56),
                  colour="button_green", depth=72),
        calls_button("Cancel", "取消", (110, -70), "#RequestsPopup", "CloseAddAllPopup", size=(180, 56), depth=72)]})
    accept_all = calls_button("AcceptAll", "全部接受", (0, -215), "#RequestsPopup", "OnAllAcceptBtn",
                              size=(220, 60), colour="button_green", depth=20)
    accept_all["components"].append({"type": "UIButtonOverlayOff", "fields": {
        "fillWithPrimeColor": {"ref": "AcceptAll"}, "buttonType": "Primary"}})
    root = screen_root("RequestsPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(720, 540), color="#2C3E66FF", depth=1),
        label("Title", "好友申请", pos=(0, 230), size=(400, 50), font_size=34, depth=10),
        button("CloseButton", "X", (330, 240), ("ClosePopup", ""), size=(56, 56), depth=20),
        drag_area("DragArea", clip, "List", 15), clipped_list("List", clip, 84, 44), request_row(""),
        accept_all, add_all], popup=True, panel_depth=40)
    root["components"][0] = {"type": "RequestsPopup", "fields": {
        "title": {"ref": "Title#UILabel"}, "_requestInfoCell": {"ref": "RequestRow#RequestInfoCell"},
        "_scrollView": {"ref": "List#UIScrollView"}, "_scrollPanel": {"ref": "List#UIPanel"},
        "_table": {"ref": "List/Grid#UIGrid"}, "acceptAllBtn": {"ref": "AcceptAll#UIButtonOverlayOff"},
        "addAllPopup": {"ref": "AddAll"}, "overFriendsTip": {"ref": "AddAll/Tip#UILabel"}}}
    return root
