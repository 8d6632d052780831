"""The layouts of the monthly challenge: ranking screen, rows, blocks, popups and the game-over list, for
tools/gen_screen_layouts.py."""

from layouts.kit import (try_text_beside_offline_word, 
    HAND_MADE_SCREENS, button, calls_button, caption, clipped_list, drag_area, dsprite, inactive, label,
    psprite, screen_root, sprite, text_input, texture, widget)


def challenge_rank_row(path, narrow=False):
    """One challenge ranking row, kept hidden: rank, picture in its frame, name, score, last week's
    medal, the super-VIP crown and the character and board portraits; a tap opens the player's card."""
    # The narrow form fits the game-over screen's tab.
    x = (lambda v: {-260: -100, -190: -72, -71: -10, 40: 20, -150: -80}.get(v, v * 0.38)) if narrow else (lambda v: v)
    width, height, avatar, font = (236, 44, 32, 16) if narrow else (600, 60, 46, 22)
    row = sprite(path.split("/")[-1], "white", (0, 0), (width, height), color="#19669F64", depth=50)
    row["components"].append({"type": "UIButton", "fields": {"onClick": [
        {"target": path + "#ChallengeRankHelper", "method": "OnClick"}]}})
    row["components"][0]["fields"]["collider"] = True
    row["active"] = False
    # A filled row puts the name at x -71 of its parent: the narrow form's name stands in a holder, so
    # that it shows right of the picture all the same.
    name = label("Name", "", pos=(-71, 0), size=(80 if narrow else 170, 34), font_size=font, depth=52,
                 align="Left")
    if narrow:
        name = {"name": "NameHolder", "pos": [x(-71) + 71, 0, 0], "children": [name]}
    # Last week's medal hangs on a spot of its own: the row sets its edges' offsets from the spot (5..23
    # across, -5..6 up), 19 further right while the crown shows beside it.
    medal = psprite("Medal", "icon_gold_medal", (x(40), 12), (20 if narrow else 26,) * 2, depth=53)
    spot = {"ref": path + "/MedalSpot"}
    medal["components"][0]["fields"].update({
        "leftAnchor": {"target": spot, "relative": 0, "absolute": 5},
        "rightAnchor": {"target": spot, "relative": 1, "absolute": 23},
        "bottomAnchor": {"target": spot, "relative": 0, "absolute": -5},
        "topAnchor": {"target": spot, "relative": 1, "absolute": 6}})
    row["children"] = [
        (label("Rank", "", pos=(x(-260), 0), size=(34 if narrow else 60, 40), font_size=font + 4, depth=52, align="Center")),
        sprite("PictureBack", "white", (x(-190), 0), (avatar + 6, avatar + 6), color="#0E2242FF", depth=51),
        inactive(dsprite("OldFrame", "Award_Frame_Bronze", (x(-190), 0), (avatar + 12, avatar + 12), depth=53)),
        psprite("Avatar", "slick", (x(-190), 0), (avatar, avatar), depth=52),
        inactive(texture("Picture", "", pos=(x(-190), 0), size=(avatar, avatar), depth=52)),
        inactive(psprite("Frame", "AvatarFrame_1", (x(-190), 0), (avatar + 14, avatar + 14), depth=54)),
        name,
        widget("MedalSpot", (2 if narrow else 8, 9 if narrow else 15), (6 if narrow else 26, 11.5)),
        inactive(medal),
        inactive(psprite("Vip", "cjhy_003", (x(-150), height / 2 - 8), (22, 18), depth=55)),
        inactive(sprite("Award", "white", (0, 0), (4, 4), depth=51)),
        inactive(sprite("Oppo", "white", (0, 0), (4, 4), depth=51)),
        inactive(sprite("GreatWall", "white", (0, 0), (4, 4), depth=51)),
        (label("Score", "", pos=(x(210) if narrow else 150, 0), size=(76 if narrow else 160, 34), font_size=font - 2 if narrow else font,
               depth=52, align="Right")),
        inactive(texture("Character", "", pos=(x(250), 0), size=(40, 40), depth=52)),
        inactive(texture("Board", "", pos=(x(280), 0), size=(24, 40), depth=52))]
    ref = lambda p: {"ref": path + "/" + p}
    row["components"].append({"type": "ChallengeRankHelper", "fields": {
        "friendRank": ref("Rank#UILabel"), "friendName": ref(("NameHolder/" if narrow else "") + "Name#UILabel"), "friendScore": ref("Score#UILabel"),
        "spriteProfile": ref("Avatar#UISprite"), "_pictureBackground": ref("PictureBack#UISprite"),
        "_pictureRewardBackground": ref("OldFrame#UISprite"), "Background": {"ref": path + "#UISprite"},
        "award": ref("Award#UISprite"), "oppo": ref("Oppo#UISprite"), "topRankModel": ref("Medal#UISprite"),
        "vipSprite": ref("Vip#UISprite"), "greatWall": ref("GreatWall#UISprite"), "rewardTex": ref("Frame#UISprite"),
        "textureProfile": ref("Picture#UITexture"), "characterTexture": ref("Character#UITexture"),
        "hoverboardTexture": ref("Board#UITexture")}})
    return row


def on_anchor(node, container, side, offset, pivot=None):
    """The label stands on an anchor over its block's background, which the block's script moves."""
    if pivot:
        node["components"][0]["fields"]["pivot"] = pivot
    node["components"].append({"type": "UIAnchor", "fields": {
        "side": side, "container": {"ref": container}, "pixelOffset": list(offset)}})
    return node


def shifted(dy, children):
    """Children moved up by dy (down for a negative dy)."""
    for c in children:
        c["pos"] = [c.get("pos", [0, 0, 0])[0], c.get("pos", [0, 0, 0])[1] + dy, 0]
    return children


def anchored_back(node, top, bottom, offsets):
    """A widget whose top edge follows the bottom of `top` and whose bottom edge follows `bottom`."""
    node["components"][0]["fields"].update({
        "topAnchor": {"target": {"ref": top}, "relative": 0, "absolute": offsets[0]},
        "bottomAnchor": {"target": {"ref": bottom}, "relative": 0, "absolute": offsets[1]}})
    return node


def real_rank_ui():
    """The challenge ranking: title and the coins button on top; on the left the own rank, the period
    block, the collect block and the list switch; the ranking on the right; the offline block and the
    no-activity text in their place when they apply."""
    calls = lambda name, text, pos, target, method, size=(220, 60), colour="button_blue", depth=30: calls_button(
        name, text, pos, target, method, size=size, colour=colour, depth=depth)
    clip = (190, -60, 620, 460)
    # The list's top anchor follows the own-rank block's room (the offline block's node while offline),
    # whose edges hang on the period block: 30 above it and 40 below it (none below while the player
    # is in the first 30). The period block stands at the top of the left column and moves down while
    # a reward waits, the own-rank block under it.
    me = {"name": "MeState", "pos": [-390, 38, 0], "components": [{"type": "RealRankPlayerCell", "fields": {
        "_medal": {"ref": "RankState/MeState/Medal#UISprite"}, "_rank": {"ref": "RankState/MeState/Rank#UILabel"},
        "spriteProfile": {"ref": "RankState/MeState/Avatar#UISprite"},
        "_name": {"ref": "RankState/MeState/Name#UILabel"}, "_score": {"ref": "RankState/MeState/Score#UILabel"},
        "_background": {"ref": "RankState/MeState/Panel#UISprite"}}}], "children": shifted(0, [
        sprite("Panel", "panel_bg", size=(400, 110), color="#272B37FF", depth=5),
        label("Caption", "我的排名", pos=(-120, 36), size=(140, 28), font_size=20, depth=6,
                           color="#B8C7E6FF"),
        on_anchor(label("Rank", "-", pos=(-179, -10), size=(80, 44), font_size=34, depth=6),
                  "RankState/MeState/Panel", "Left", (21, 0), "Left"),
        inactive(psprite("Medal", "icon_gold_medal", (-150, -10), (40, 40), depth=7)),
        psprite("Avatar", "slick", (-60, -10), (64, 64), depth=6),
        label("Name", "", pos=(70, 10), size=(170, 32), font_size=24, depth=6, align="Left"),
        label("Score", "0", pos=(70, -26), size=(170, 30), font_size=22, depth=6, align="Left", color="#FFD966FF")])}
    normal = {"name": "NormalState", "pos": [-390, 189, 0], "components": [
        {"type": "UIWidget", "fields": {
            "width": 400, "height": 50,
            "topAnchor": {"target": {"ref": "RankState/BlocksTop"}, "relative": 0, "absolute": 0},
            "bottomAnchor": {"target": {"ref": "RankState/BlocksBase"}, "relative": 0, "absolute": -25}}},
        {"type": "RealRankNormalStateHelper", "fields": {
            "_background": {"ref": "RankState/NormalState/Panel#UISprite"},
            "_weekLabel": {"ref": "RankState/NormalState/Week#UILabel"},
            "_statusLabel": {"ref": "RankState/NormalState/Status#UILabel"}}}], "children": [
        sprite("Panel", "panel_bg", size=(400, 50), color="#0E2242C0", depth=5),
        label("Week", "", pos=(-80, 0), size=(200, 32), font_size=24, depth=6, align="Left"),
        on_anchor(label("Status", "", pos=(193, -1.2), size=(180, 32), font_size=22, depth=6, align="Right"),
                  "RankState/NormalState/Panel", "Right", (-7, -1.2), "Right")]}
    collect = calls("CollectButton", "领取奖励", (0, -30), "RankState/ResultState/CollectButton#RealRankResultButton",
                    "OnClick", size=(220, 60), colour="button_green")
    collect["components"].append({"type": "RealRankResultButton", "fields": {
        "weekLabel": {"ref": "RankState/ResultState/Week#UILabel"},
        "_3buttonLabel": {"ref": "RankState/ResultState/CollectButton/Label#UILabel"},
        "_4finishedLabel": {"ref": "RankState/ResultState/Finished#UILabel"}}})
    result = inactive({"name": "ResultState", "pos": [-390, -102, 0], "children": [
        sprite("Panel", "panel_bg", size=(400, 150), color="#3A2A12E0", depth=5),
        label("Week", "", pos=(0, 52), size=(360, 30), font_size=22, depth=6),
        label("Finished", "", pos=(0, 18), size=(380, 30), font_size=20, depth=6, color="#FFD966FF"),
        collect]})
    retry = calls("TryAgain", "请稍后再试", (0, -40), "RankState/OfflineState/TryAgain#RealRankOfflineStateHelper",
                  "OnClick", size=(300, 60), depth=62)
    try_text_beside_offline_word(retry, 90)
    retry["children"].append(inactive(sprite("Spinner", "icon_classyclock", (0, 0), (40, 40), sliced=False,
                                              depth=64)))
    retry["children"].append(sprite("Overlay", "white", (0, 0), (278, 33), color="#FFFFFF20", depth=63))
    # The offline word stands on the overlay's left edge, moved in by the block as it loads.
    retry["children"].append(on_anchor(label("OfflineText", "离线", size=(120, 30), font_size=20, depth=65,
                                             align="Left"), "RankState/OfflineState/TryAgain/Overlay", "Left",
                                       (20, 0), "Left"))
    # The press look, off while the retry waits.
    retry["components"].append({"type": "UIButtonOverlayOff", "fields": {}})
    retry["components"].append({"type": "RealRankOfflineStateHelper", "fields": {
        "_offlineText": {"ref": "RankState/OfflineState/TryAgain/OfflineText#UILabel"},
        "_offlineOverlay": {"ref": "RankState/OfflineState/TryAgain/Overlay#UISprite"},
        "_connectionLabel": {"ref": "RankState/OfflineState/Text#UILabel"},
        "_tryAgainText": {"ref": "RankState/OfflineState/TryAgain/Label#UILabel"},
        "_tryAgainBackground": {"ref": "RankState/OfflineState/TryAgain#UISprite"},
        "_spinner": {"ref": "RankState/OfflineState/TryAgain/Spinner#UISprite"}}})
    # The offline block's node stands at its bottom edge, so the list stays below it.
    offline = inactive({"name": "OfflineState", "pos": [0, -170, 0], "children": shifted(150, [
        sprite("Panel", "panel_bg", size=(620, 300), color="#1F2A44F0", depth=60),
        # The band the message stands in, over the retry button.
        widget("TextBand", (620, 40), pos=(0, 50), depth=60),
        on_anchor(label("Text", "无法连接服务器", pos=(-255, 50), size=(520, 40), font_size=28, depth=61),
               "RankState/OfflineState/TextBand", "Left", (55, 0), "Left"),
        retry])})
    see_top = calls("SeeTop", "查看前100名", (-390, -220), "#RealRankScreen", "OnClickSeeTop30Button",
                    size=(260, 56))
    see_top["active"] = False
    room = widget("MeRoom", (10, 10), pos=(clip[0], 150))
    room["components"][0]["fields"].update({
        "topAnchor": {"target": {"ref": "RankState/NormalState"}, "relative": 1, "absolute": 30},
        "bottomAnchor": {"target": {"ref": "RankState/NormalState"}, "relative": 0, "absolute": -40}})
    state = {"name": "RankState", "children": [
        {"name": "BlocksTop", "pos": [-390, 214, 0]}, {"name": "BlocksBase", "pos": [-390, 189, 0]},
        me, normal, room, result, offline, see_top,
        # The list's back follows the list's edges, 10 beyond them.
        anchored_back(sprite("ListBack", "panel_bg", pos=(clip[0], clip[1]), size=(clip[2] + 20, clip[3] + 20),
                             color="#EEF3FAFF", depth=4), "RankState/MeRoom", "RankState/ListBottom", (5, -10)),
        drag_area("DragArea", clip, "RankState/RankList", 5),
        {"name": "ListBottom", "pos": [clip[0], clip[1] - clip[3] / 2, 0]},
        anchored_list(clipped_list("RankList", clip, 64, 4), "RankState", top="MeRoom", top_offset=-5)]}
    root = screen_root("RealRankUI", [
        sprite("Background", "white", size=(4000, 4000), color="#16325AFF", depth=0),
        sprite("TopBar", "white", pos=(0, 262), size=(1400, 76), color="#0E2242FF", depth=1),
        label("Title", "月度挑战赛", pos=(0, 262), size=(600, 56), font_size=38, depth=3),
        psprite("PrizeIcon", "icon_gold_medal", (-250, 262), (44, 44), depth=3),
        button("BackButton", "返回", (-540, 262), ("PushScreen", "FrontUI"), size=(160, 56)),
        calls_button("TreasureButton", "金币", (540, 262), "#RealRankScreen", "GoToTreasure", size=(160, 56),
                     depth=3),
        inactive(label("NoRank", "本月暂无活动", pos=(0, 0), size=(700, 60), font_size=32, depth=3)),
        state,
        challenge_rank_row("RankRow")], panel_depth=2)
    root["components"][0] = {"type": "RealRankScreen", "fields": {
        "_noRealRank": {"ref": "NoRank#UILabel"}, "_realRankListView": {"ref": "RankState/RankList#UIScrollView"},
        "_titleLabel": {"ref": "Title#UILabel"}, "_prizeIcon": {"ref": "PrizeIcon#UISprite"},
        "_realRankstate": {"ref": "RankState"}, "_normalState": {"ref": "RankState/NormalState"},
        "_resultState": {"ref": "RankState/ResultState"}, "_offlineState": {"ref": "RankState/OfflineState"},
        "_meState": {"ref": "RankState/MeState"}, "_meRank": {"ref": "RankState/MeState#RealRankPlayerCell"},
        "_meWidget": {"ref": "RankState/MeRoom#UIWidget"},
        "_treasureButton": {"ref": "TreasureButton"}, "_treasureLabel": {"ref": "TreasureButton/Label#UILabel"},
        "_challengeRank": {"ref": "RankRow#ChallengeRankHelper"}, "_scrollPanel": {"ref": "RankState/RankList#UIPanel"},
        "_topAnchor": {"ref": "Title#UILabel"},
        "_grid": {"ref": "RankState/RankList/Grid#UIGrid"}, "goSeeTop30Button": {"ref": "RankState/SeeTop"},
        "labelSeeTop30Button": {"ref": "RankState/SeeTop/Label#UILabel"}}}
    return root


def challenge_popup_frame(name, component, title, size=(640, 420)):
    return screen_root(name, [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=size, color="#2C3E66FF", depth=1),
        label("Title", title, pos=(0, size[1] / 2 - 44), size=(size[0] - 60, 50), font_size=34, depth=3)],
        popup=True, panel_depth=40)


def realprize_popup():
    root = challenge_popup_frame("RealprizePopup", "RealprizePopup", "月度挑战赛", size=(680, 460))
    root["children"] += [
        inactive(texture("Picture", "", pos=(0, 40), size=(560, 200), depth=2)),
        label("Content", "", pos=(0, -40), size=(600, 160), font_size=24, depth=3, overflow="ResizeHeight"),
        calls_button("OkButton", "知道了", (0, -170), "#RealprizePopup", "GoToChallengePrizeScreen",
                     colour="button_green")]
    root["components"][0] = {"type": "RealprizePopup", "fields": {
        "mainTitle": {"ref": "Title#UILabel"}, "mainContentLable": {"ref": "Content#UILabel"},
        "texture": {"ref": "Picture#UITexture"}}}
    return root


def challenge_prize_popup():
    root = challenge_popup_frame("ChallengePrize_popup", "ChallengePrizePopup", "挑战赛奖励")
    root["children"] += [
        psprite("Medal", "icon_gold_medal", (0, 60), (96, 96), depth=3),
        label("Content", "", pos=(0, -40), size=(560, 90), font_size=24, depth=3, overflow="ResizeHeight"),
        calls_button("OkButton", "去领取", (0, -150), "#ChallengePrizePopup", "GoTOPrizeScreen", colour="button_green")]
    root["components"][0] = {"type": "ChallengePrizePopup", "fields": {
        "mainTile": {"ref": "Title#UILabel"}, "mainContentLable": {"ref": "Content#UILabel"},
        "_okButtonLabel": {"ref": "OkButton/Label#UILabel"}, "_okButton": {"ref": "OkButton"}}}
    return root


def rank_raise_popup():
    root = challenge_popup_frame("RankRaisePopup", "RankRaisePopup", "排名上升")
    root["children"] += [
        label("NewRankCaption", "当前排名", pos=(-120, 70), size=(200, 36), font_size=24, depth=3,
                           color="#B8C7E6FF"),
        label("NewRank", "", pos=(100, 70), size=(200, 60), font_size=48, depth=3, color="#F9CA4AFF"),
        label("Raise", "", pos=(0, 10), size=(520, 40), font_size=28, depth=3),
        label("ScoreCaption", "最高分", pos=(-120, -50), size=(200, 36), font_size=24, depth=3,
                           color="#B8C7E6FF"),
        label("Score", "", pos=(100, -50), size=(240, 40), font_size=30, depth=3),
        calls_button("OkButton", "太棒了", (0, -150), "#RankRaisePopup", "OnClick", colour="button_green")]
    root["components"][0] = {"type": "RankRaisePopup", "fields": {
        "_title": {"ref": "Title#UILabel"}, "_score": {"ref": "Score#UILabel"},
        "_buttonText": {"ref": "OkButton/Label#UILabel"}, "_newRank": {"ref": "NewRank#UILabel"},
        "_rankRaise": {"ref": "Raise#UILabel"}}}
    return root


def phone_number_popup():
    root = challenge_popup_frame("PhoneNumberPopup", "PhoneNumberPopup", "填写领奖信息", size=(700, 520))
    error = inactive({"name": "ErrorPanel", "children": [
        sprite("Panel", "panel_bg", size=(520, 200), color="#5A1F1FF8", depth=70),
        label("Text", "", pos=(0, 40), size=(480, 60), font_size=24, depth=71),
        calls_button("OkButton", "好的", (0, -50), "#PhoneNumberPopup", "OnErrorTipsBtn", size=(180, 56), depth=72)]})
    root["children"] += [
        label("Tips", "", pos=(0, 170), size=(620, 60), font_size=20, depth=3, color="#B8C7E6FF",
              overflow="ResizeHeight"),
        caption("PhoneCaption", "手机号", (-300, 90), size=(120, 36), font_size=22, depth=3),
        text_input("PhoneInput", (60, 90), "请输入11位手机号", 0),
        caption("NameCaption", "姓名", (-300, 10), size=(120, 36), font_size=22, depth=3),
        text_input("NameInput", (60, 10), "请输入姓名", 20),
        caption("AddressCaption", "地址", (-300, -70), size=(120, 36), font_size=22, depth=3),
        text_input("AddressInput", (60, -70), "请输入地址", 60),
        calls_button("SubmitButton", "提交", (0, -180), "#PhoneNumberPopup", "OnClick", colour="button_green"),
        error]
    root["components"][0] = {"type": "PhoneNumberPopup", "fields": {
        "title": {"ref": "Title#UILabel"}, "tips": {"ref": "Tips#UILabel"},
        "phoneNumber": {"ref": "PhoneInput#UIInput"}, "name": {"ref": "NameInput#UIInput"},
        "address": {"ref": "AddressInput#UIInput"}, "errorTipsPanel": {"ref": "ErrorPanel"},
        "errorTipsPanelTitle": {"ref": "ErrorPanel/Text#UILabel"}}}
    return root


def challe_check_popup():
    root = challenge_popup_frame("ChalleCheckPopup", "ChallengeCheckPopup", "请确认领奖信息", size=(700, 460))
    root["children"] += [
        label("Phone", "", pos=(0, 100), size=(600, 40), font_size=26, depth=3, align="Left"),
        label("Name", "", pos=(0, 40), size=(600, 40), font_size=26, depth=3, align="Left"),
        label("Address", "", pos=(0, -30), size=(600, 80), font_size=26, depth=3, align="Left",
              overflow="ResizeHeight"),
        calls_button("SureButton", "确认提交", (-140, -160), "#ChallengeCheckPopup", "OnSureBtn",
                     colour="button_green"),
        calls_button("BackButton", "返回修改", (140, -160), "#ChallengeCheckPopup", "OnCloseBtn")]
    root["components"][0] = {"type": "ChallengeCheckPopup", "fields": {
        "phoneNumber": {"ref": "Phone#UILabel"}, "name": {"ref": "Name#UILabel"},
        "address": {"ref": "Address#UILabel"}, "title": {"ref": "Title#UILabel"}}}
    return root


def challenge_screen():
    """The platform's hosted competition: play, its prize and its leaderboard."""
    calls = lambda name, text, pos, method, colour="button_blue": calls_button(
        name, text, pos, "#ChallengeScreen", method, size=(260, 70), colour=colour, depth=4)
    root = screen_root("ChallengeScreen", [
        sprite("Background", "white", size=(4000, 4000), color="#16325AFF", depth=0),
        label("Title", "竞技挑战", pos=(0, 250), size=(600, 60), font_size=42, depth=3),
        {"name": "TopButtons", "pos": [0, 20, 0], "children": [
            calls("PlayButton", "开始比赛", (0, 100), "StartGame", "button_green"),
            calls("PrizeButton", "领取奖品", (0, 0), "ShowPrize"),
            calls("InfoButton", "排行榜", (0, -100), "ShowGameInfo")]},
        inactive(button("FriendsButton", "好友", (0, -200), ("PushScreen", "FriendsUI"), size=(260, 70))),
        calls_button("BackButton", "返回", (-540, 250), "#ChallengeScreen", "Return", size=(160, 60), depth=4),
        calls_button("CloseButton", "X", (560, 250), "#ChallengeScreen", "OnClosePopup", size=(60, 60), depth=4)],
        panel_depth=2)
    root["components"][0] = {"type": "ChallengeScreen", "fields": {
        "goButtonFriends": {"ref": "FriendsButton"}, "trfTopButtons": {"ref": "TopButtons"}}}
    return root


def anchored_list(lst, base, top="ListTop", top_offset=0):
    """The list's clipping panel anchored at the top and bottom points of its area."""
    fields = lst["components"][0]["fields"]
    fields["topAnchor"] = {"target": {"ref": base + "/" + top}, "relative": 0, "absolute": top_offset}
    fields["bottomAnchor"] = {"target": {"ref": base + "/ListBottom"}, "relative": 0, "absolute": 0}
    return lst


def with_challenge_list(root):
    """The game-over screen's challenge tab: the header template, the row template and the list that
    the tab's list component fills."""
    base = "Right/ChallengeContent"
    right = next(c for c in root["children"] if c["name"] == "Right")
    content = next(c for c in right["children"] if c["name"] == "ChallengeContent")
    clip = (0, -40, 240, 340)
    # The header fills one cell of the list: the own rank, picture, name and score over the period line.
    # The number sits in a holder of its own, so that the places the list gives it stay inside the cell.
    header = {"name": "Header", "active": False, "components": [{"type": "RealRankStates", "fields": {
        "_weekLabel": {"ref": base + "/Header/Normal/Week#UILabel"},
        "_resultWeekLabel": {"ref": base + "/Header/Result/Week#UILabel"},
        "_statusLabel": {"ref": base + "/Header/Normal/Status#UILabel"},
        "_numberLabel": {"ref": base + "/Header/Me/NumberHolder/Number#UILabel"},
        "_name": {"ref": base + "/Header/Me/Content/Name#UILabel"},
        "_score": {"ref": base + "/Header/Me/Content/Score#UILabel"},
        "_medal": {"ref": base + "/Header/Me/Content/Medal#UISprite"},
        "_1background": {"ref": base + "/Header/Me/Back#UISprite"},
        "spriteProfile": {"ref": base + "/Header/Me/Content/Avatar#UISprite"},
        "normalState": {"ref": base + "/Header/Normal"}, "resultState": {"ref": base + "/Header/Result"},
        "meContent": {"ref": base + "/Header/Me/Content"}, "_meStateContainer": {"ref": base + "/Header/Me"},
        "goSeeTop30Button": {"ref": base + "/Header/SeeTop"},
        "labelSeeTop30Button": {"ref": base + "/Header/SeeTop/Label#UILabel"}}}], "children": [
        sprite("Back", "white", (0, 0), (236, 46), color="#272B37FF", depth=49),
        # Room above the header: the list opens with its top at the clip's top, and the centring on a
        # ranked player lifts it by these 10 units.
        widget("Room", (236, 10), pos=(0, 28)),
        {"name": "Normal", "pos": [0, -10, 0], "children": [
            label("Week", "", pos=(-80, -4), size=(70, 20), font_size=14, depth=52, align="Left",
                  color="#B8C7E6FF"),
            label("Status", "", pos=(0, -4), size=(84, 20), font_size=14, depth=52, color="#B8C7E6FF")]},
        inactive({"name": "Result", "pos": [0, 25, 0], "children": [
         label("Week", "", pos=(0, -30), size=(220, 20), font_size=14, depth=52, color="#FFD966FF")]}),
        {"name": "Me", "pos": [0, 10, 0], "children": [
            sprite("Back", "white", (0, -2), (236, 26), color="#272B37FF", depth=50),
            {"name": "NumberHolder", "pos": [30, 14, 0], "children": [
                label("Number", "", pos=(-132, -16), size=(44, 24), font_size=16, depth=52)]},
            {"name": "Content", "pos": [14.1, 0, 0], "children": [
                inactive(psprite("Medal", "icon_gold_medal", (-90, 0), (20, 20), depth=53)),
                psprite("Avatar", "slick", (-70, 0), (24, 24), depth=52),
                label("Name", "", pos=(-10, 0), size=(80, 22), font_size=15, depth=52, align="Left"),
                label("Score", "", pos=(75, 0), size=(60, 22), font_size=15, depth=52, align="Right")]}]},
        inactive(calls_button("SeeTop", "查看前100名", (75, -14), base + "/Header#RealRankStates",
                              "OnClickSeeTop30Button", size=(84, 22), depth=53))]}
    row = challenge_rank_row(base + "/Row", narrow=True)
    login = inactive({"name": "LoginRow", "children": [
        label("Label", "登录后查看排名", size=(220, 40), font_size=20, depth=52, color="#1F2A44FF")]})
    content["children"] = [
        label("Info", "本月挑战排名", pos=(0, 156), size=(230, 30), font_size=20, depth=3),
        inactive(label("Empty", "本月暂无活动", pos=(0, 0), size=(230, 40), font_size=22, color="#B8C4E0FF",
                       depth=3)),
        sprite("ListBack", "panel_bg", pos=(clip[0], clip[1]), size=(clip[2] + 8, clip[3] + 8), color="#EEF3FAFF",
               depth=4),
        drag_area("DragArea", clip, base + "/List", 5),
        # The points of the list's area: the panel's top and bottom anchors follow them, so its clip
        # window stays where the screen puts it while the list's resets move the panel.
        {"name": "ListTop", "pos": [clip[0], clip[1] + clip[3] / 2, 0]},
        {"name": "ListBottom", "pos": [clip[0], clip[1] - clip[3] / 2, 0]},
        anchored_list(clipped_list("List", clip, 48, 6), base),
        header, row, login]
    content["components"] = [{"type": "GameOverChallengeHandler", "fields": {
        "_leaderboardGrid": {"ref": base + "/List/Grid#UIGrid"},
        "challengeRank": {"ref": base + "/Row#ChallengeRankHelper"},
        "RealRankStatesTemplate": {"ref": base + "/Header#RealRankStates"},
        "facebookLoginNoBonusPrefab": {"ref": base + "/LoginRow"},
        "loginFBPrefab": {"ref": base + "/LoginRow"},
        "noChallengeLabel": {"ref": base + "/Empty#UILabel"},
        "scrollView": {"ref": base + "/List#UIScrollView"},
        "_scrollPanel": {"ref": base + "/List#UIPanel"}}}]
    return root


HAND_MADE_SCREENS["RealRankUI"] = real_rank_ui
