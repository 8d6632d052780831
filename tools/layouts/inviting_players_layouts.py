"""The layouts of inviting new players: the reward tiers, the inviter input and the rules, for
tools/gen_screen_layouts.py."""

from layouts.kit import (
    EXTRA_POPUPS, HAND_MADE_POPUPS, HAND_MADE_SCREENS, button, calls_button, inactive, label, model_stage,
    model_stage_component, outlined, screen_root, sprite, text_input, texture, widget)
from layouts.trophy_duel_layouts import (
    pvp_enter_hint_popup, pvp_history_popup, pvp_rule_popup, pvp_rule_popup3, try_pvp_tip_popup)
from layouts.friend_system_layouts import friend_collect_info_popup, friends_screen
from layouts.adding_friends_layouts import add_friend_popup, requests_popup


INVITE_TIERS = [(1, "1位好友"), (2, "2位好友"), (3, "4位好友"), (4, "7位好友"), (5, "10位好友")]
INVITE_GET = ["GetOnePlayerGift", "GetTwoPlayerGift", "GetFourPlayerGift", "GetSevenPlayerGift", "GetTenPlayerGift"]


def invite_tier(tier, need, x):
    """One reward tier: the card with its model's place and amount, the get button, the claimed view."""
    card = {"name": "Card", "children": [
        sprite("Back", "panel_bg", (0, 10), (200, 240), color="#1F3A66FF", depth=10),
        widget("Bg", (150, 150), pos=(0, 40), depth=11),
        label("Need", need, pos=(0, 110), size=(190, 30), font_size=20, depth=12, color="#B4E0FFFF"),
        outlined(label("Amount", "", pos=(0, -60), size=(190, 34), font_size=26, depth=12, color="#FFD966FF"))]}
    if tier == 4:
        card["children"][0]["components"][0]["fields"]["collider"] = True
        card["children"][0]["components"].append({"type": "UIButton", "fields": {"onClick": [
            {"target": "#InviteNewPlayerPopup", "method": "OnClickXiaoWuGe"}]}})
    if tier == 1:
        card["children"][0]["components"][0]["fields"]["collider"] = True
        card["children"][0]["components"].append({"type": "UIButton", "fields": {"onClick": [
            {"target": "#InviteNewPlayerPopup", "method": "OnClickLongZhou"}]}})
    get = calls_button("GetButton", "领取", (0, -130), "#InviteNewPlayerPopup", INVITE_GET[tier - 1], size=(160, 52),
                       colour="button_green", depth=14)
    get["children"].insert(0, sprite("Overlay", "white", (0, 12), (150, 16), color="#FFFFFF40", depth=15))
    claimed = inactive({"name": "Claimed", "children": [
        sprite("Back", "panel_bg", (0, 10), (200, 240), color="#31572CFF", depth=10),
        sprite("Check", "checkmark", (0, 40), (70, 70), color="#35B04AFF", depth=12, sliced=False),
        label("Mark", "已领取", pos=(0, -20), size=(190, 34), font_size=26, depth=13),
        label("Amount", "", pos=(0, -60), size=(190, 30), font_size=22, depth=13, color="#FFD966FF")]})
    return {"name": "Tier%d" % tier, "pos": [x, 20, 0], "children": [card, get, claimed]}


def invite_new_player_popup():
    tiers = [invite_tier(t, need, -440 + (t - 1) * 220) for t, need in INVITE_TIERS]
    bar = sprite("Bar", "white", (0, 200), (600, 20), color="#1F2A44FF", depth=8, extra=[
        {"type": "UIProgressBar", "fields": {"foreground": {"ref": "Bar/Fill#UISprite"}, "onChange": [
            {"target": "#InviteNewPlayerPopup", "method": "OnClickInvitedPlayerCountChanged"}]}}])
    bar["children"] = [sprite("Fill", "white", (-300, 0), (600, 20), color="#FFD966FF", depth=9)]
    bar["children"][0]["components"][0]["fields"]["pivot"] = "Left"
    root = screen_root("InviteNewPlayerPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(1160, 620), color="#2C3E66FF", depth=1),
        label("Title", "邀请新玩家", pos=(0, 270), size=(400, 50), font_size=34, depth=10),
        button("CloseButton", "X", (550, 280), ("ClosePopup", ""), size=(56, 56), depth=20),
        calls_button("Info", "规则", (-500, 270), "#InviteNewPlayerPopup", "OnClickByInfo", size=(100, 48), depth=20),
        bar, label("Count", "0/10位好友", pos=(380, 200), size=(180, 32), font_size=22, depth=10),
        widget("LionAvatar", (150, 150), pos=(-80, -15))] + tiers + [
        calls_button("QQ", "QQ邀请", (-250, -255), "#InviteNewPlayerPopup", "InviteQQBtn", size=(200, 56), depth=20),
        calls_button("WeChat", "微信邀请", (0, -255), "#InviteNewPlayerPopup", "InviteWXBtn", size=(200, 56),
                     colour="button_green", depth=20),
        calls_button("Inviter", "填写邀请人", (250, -255), "#InviteNewPlayerPopup", "InputInviterPopup",
                     size=(200, 56), depth=20),
        texture("ModelView", "", size=(1280, 720), depth=30), model_stage()], popup=True, panel_depth=40)
    root["components"][0] = {"type": "InviteNewPlayerPopup", "fields": {
        "slider": {"ref": "Bar#UIProgressBar"}, "invitedNumText": {"ref": "Count#UILabel"},
        "inputInviterButtonGo": {"ref": "Inviter"}, "container1Char": {"ref": "LionAvatar"},
        "modelStage": {"ref": "#UIModelStage"},
        # this edition's reward models are drawn smaller at the same scale: the sizes that fill a card
        "scale1_tibu": [14, 14, 14], "scale2": [22.4, 22.4, 22.4], "scale2_tibu": [14, 14, 14],
        "scale3": [14, 14, 14], "scale4": [14, 14, 14], "scale5": [14, 14, 14]}}
    root["components"].append(model_stage_component((0, -460000, 0)))
    return root


def input_inviter_popup():
    card = lambda n, x, amount: {"name": "Card%d" % n, "pos": [x, 10, 0], "children": [
        sprite("Back", "panel_bg", (0, 0), (180, 180), color="#1F3A66FF", depth=10),
        widget("Bg", (140, 140), pos=(0, 20), depth=11),
        outlined(label("Amount", amount, pos=(0, -65), size=(170, 34), font_size=26, depth=12, color="#FFD966FF"))]}
    root = screen_root("InputInviterPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(640, 520), color="#2C3E66FF", depth=1),
        label("Title", "填写邀请人", pos=(0, 220), size=(400, 50), font_size=34, depth=10),
        label("Hint", "填写邀请你的好友ID，领取奖励", pos=(0, 175), size=(560, 34), font_size=22, depth=10),
        button("CloseButton", "X", (290, 230), ("ClosePopup", ""), size=(56, 56), depth=20),
        card(1, -110, "x3"), card(2, 110, "x6000"),
        text_input("Input", (0, -110), "邀请人ID", 32),
        calls_button("Confirm", "确定", (0, -190), "#InputInviterPopup", "OnClick", size=(200, 60),
                     colour="button_green", depth=20),
        texture("ModelView", "", size=(1280, 720), depth=30), model_stage()], popup=True, panel_depth=40)
    root["components"][0] = {"type": "InputInviterPopup", "fields": {
        "uiInviterId": {"ref": "Input/Text#UILabel"}, "inviterInput": {"ref": "Input#UIInput"},
        "container1Amount": {"ref": "Card1/Amount#UILabel"}, "container2Amount": {"ref": "Card2/Amount#UILabel"},
        "container1Bg": {"ref": "Card1/Bg"}, "container2Bg": {"ref": "Card2/Bg"}, "modelStage": {"ref": "#UIModelStage"},
        # this edition's coin stack is drawn smaller than the key at the same scale
        "scale2": [14, 14, 14]}}
    root["components"].append(model_stage_component((0, -470000, 0)))
    return root


def invite_new_player_info_popup():
    lines = [("邀请新玩家加入游戏，对方填写你的ID作为邀请人", 120), ("邀请1位：狮王滑板", 70), ("邀请2位：20把钥匙", 30),
             ("邀请4位：2张传说宝藏券", -10), ("邀请7位：角色小武哥", -50), ("邀请10位：30把宝藏钥匙", -90)]
    root = screen_root("InviteNewPlayerInfoPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(640, 440), color="#2C3E66FF", depth=1),
        label("Title", "邀请规则", pos=(0, 180), size=(400, 50), font_size=34, depth=10)] +
        [label("Line%d" % i, text, pos=(0, y), size=(580, 34), font_size=22, depth=10) for i, (text, y) in enumerate(lines)] +
        [calls_button("OK", "确定", (0, -170), "#InviteNewPlayerInfoPopup", "OKClicked", size=(200, 60),
                      colour="button_green", depth=20)], popup=True, panel_depth=40)
    root["components"][0] = {"type": "InviteNewPlayerInfoPopup"}
    return root


HAND_MADE_POPUPS.update({"Invite_Friends_Popup": add_friend_popup, "RequestsPopup": requests_popup,
                         "InviteNewPlayerPopup": invite_new_player_popup, "InputInviterPopup": input_inviter_popup,
                         "InviteNewPlayerInfoPopup": invite_new_player_info_popup})
HAND_MADE_SCREENS["FriendsUI"] = friends_screen
HAND_MADE_POPUPS["FriendCollectInfoPopup"] = friend_collect_info_popup
HAND_MADE_POPUPS.update({"PVPHistoryPopup": pvp_history_popup, "PVPEnterHintPopup": pvp_enter_hint_popup,
                         "TryPvpTipPopup": try_pvp_tip_popup, "PVPRulePopup": pvp_rule_popup,
                         "PVPRulePopup3": pvp_rule_popup3})
EXTRA_POPUPS.append("PVPRulePopup")
