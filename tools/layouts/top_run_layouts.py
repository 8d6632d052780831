"""The layouts of the weekly top-run tournament: ranking screen, rows, panels and popups, for
tools/gen_screen_layouts.py."""

from layouts.kit import (try_text_beside_offline_word, 
    ATLAS, FRIENDS_UI, HAND_MADE_POPUPS, HAND_MADE_SCREENS, anchored, button, calls_button, drag_area, dsprite,
    group, inactive, label, outlined, psprite, screen_root, social_login_looks, sprite, texture, widget,
    with_text_id)
from layouts.prizes_and_challenges_layouts import CHALLENGE_PARTS
from layouts.monthly_challenge_layouts import (
    on_anchor, challe_check_popup, challenge_popup_frame, challenge_prize_popup, challenge_screen, phone_number_popup,
    rank_raise_popup, realprize_popup, with_challenge_list)


def pivot_left(node):
    """A label that grows to the right from its left edge (its text is never cut)."""
    node["components"][0]["fields"]["pivot"] = "Left"
    return node


def anchored_to(node, target, offsets):
    """The node's widget with its four edges anchored to a point target at the given left, right,
    bottom and top offsets."""
    left, right, bottom, top = offsets
    node["components"][0]["fields"].update({
        "leftAnchor": {"target": target, "relative": 0, "absolute": left},
        "rightAnchor": {"target": target, "relative": 1, "absolute": right},
        "bottomAnchor": {"target": target, "relative": 0, "absolute": bottom},
        "topAnchor": {"target": target, "relative": 1, "absolute": top}})
    return node


def toprun_player_row(path, width=600):
    """One tournament row, kept hidden as the list's template: avatar (built-in or downloaded) in its
    frames, name with last week's medal and the super-VIP badge, the week's score; a tap opens the
    player's card."""
    row = sprite(path.split("/")[-1], "white", (0, 0), (width, 50), color="#6D99B87F", depth=50)
    row["components"].append({"type": "UIButton", "fields": {"onClick": [
        {"target": path + "#TopRunPlayerCell", "method": "OnClick"}]}})
    row["components"][0]["fields"]["collider"] = True
    row["active"] = False
    x0 = -width / 2
    row["children"] = [
        sprite("PictureBack", "white", (x0 + 36, 0), (44, 44), color="#0E2242FF", depth=51),
        psprite("Avatar", "slick", (x0 + 36, 0), (40, 40), depth=52),
        inactive(texture("Picture", "", pos=(x0 + 36, 0), size=(40, 40), depth=52)),
        inactive(texture("SocialPicture", "", pos=(x0 + 36, 0), size=(40, 40), depth=52)),
        inactive(psprite("Competitor", "slick", (x0 + 36, 0), (20, 20), depth=53)),
        inactive(dsprite("PvpFrame", "Award_Frame_Bronze", (x0 + 36, 0), (50, 50), depth=53)),
        inactive(psprite("Frame", "AvatarFrame_1", (x0 + 36, 0), (54, 54), depth=54)),
        pivot_left(label("Name", "", pos=(x0 + 112, 0), size=(200, 34), font_size=22, depth=52, align="Left")),
        # Last week's medal hangs on a spot of its own; the row sets its edges' offsets from it.
        {"name": "MedalSpot", "pos": [x0 + 70, 3, 0]},
        inactive(anchored_to(psprite("Medal", "icon_gold_medal", (x0 + 81, 0), (18, 24), depth=53),
                             {"ref": path + "/MedalSpot"}, (2, 20, -15, 9))),
        inactive(psprite("Vip", "cjhy_003", (x0 + 62, 16), (22, 18), depth=55)),
        inactive(sprite("Flag", "white", (0, 0), (4, 4), depth=51)),
        inactive(sprite("Shadow", "white", (0, 0), (4, 4), depth=51)),
        inactive(sprite("Oppo", "white", (0, 0), (4, 4), depth=51)),
        label("Score", "", pos=(width / 2 - 100, 0), size=(180, 34), font_size=22, depth=52, align="Right"),
        group("CharacterAnchor", (width / 2 - 250, 0), [
            inactive(texture("Character", "", size=(44, 44), depth=52))]),
        group("BoardAnchor", (width / 2 - 202, 0), [
            inactive(texture("Board", "", size=(44, 44), depth=52))])]
    ref = lambda p: {"ref": path + "/" + p}
    row["components"].append({"type": "TopRunPlayerCell", "fields": {
        "_picture": ref("SocialPicture#UITexture"), "_name": ref("Name#UILabel"), "_medal": ref("Medal#UISprite"),
        "_flag": ref("Flag#UISprite"), "_shadow": ref("Shadow#UISprite"), "_score": ref("Score#UILabel"),
        "_oppo": ref("Oppo#UISprite"), "_background": {"ref": path + "#UISprite"},
        "_competitorIcon": ref("Competitor#UISprite"), "spriteProfile": ref("Avatar#UISprite"),
        "textureProfile": ref("Picture#UITexture"), "spritePVPFrame": ref("PvpFrame#UISprite"),
        "vipSprite": ref("Vip#UISprite"), "RankTex": ref("Frame#UISprite"),
        "dummyImage": "Textures/Friends/DefaultFriend", "characterAnchor": ref("CharacterAnchor"),
        "hoverboardAnchor": ref("BoardAnchor"), "characterUITexture": ref("CharacterAnchor/Character#UITexture"),
        "hoverboardUITexture": ref("BoardAnchor/Board#UITexture")}})
    return row


def toprun_header_row(path, width=600, medal=True):
    """A band's header: the band's name and the score it starts above; the first band's form has no
    medal counter."""
    row = sprite(path.split("/")[-1], "white", (0, 0), (width, 40), color="#70849FFF", depth=50)
    row["active"] = False
    row["children"] = [
        label("Title", "", pos=(-width / 2 + 130, 0), size=(240, 32), font_size=24, depth=52, align="Left"),
        label("Best", "", pos=(width / 2 - 130, 0), size=(240, 30), font_size=20, depth=52, align="Right"),
        inactive(label("RankMedal", "", pos=(0, 0), size=(80, 30), font_size=20, depth=52))]
    if medal:
        row["children"].append(inactive(label("MedalAmount", "", pos=(40, 0), size=(80, 30), font_size=20,
                                              depth=52)))
    ref = lambda p: {"ref": path + "/" + p}
    fields = {"_title": ref("Title#UILabel"), "_best": ref("Best#UILabel"), "_rankMedal": ref("RankMedal#UILabel"),
              "_background": {"ref": path + "#UISprite"}}
    if medal:
        fields["labelMedalAmount"] = ref("MedalAmount#UILabel")
    row["components"].append({"type": "RankHeader", "fields": fields})
    for c in row["children"][:2]:
        outlined(c)
    return row


def toprun_empty_row(path, width=600):
    row = sprite(path.split("/")[-1], "white", (0, 0), (width, 40), color="#6D99B87F", depth=50)
    row["active"] = False
    row["children"] = [label("Text", "暂无玩家", pos=(0, 0), size=(width - 40, 30), font_size=20, depth=52,
                             color="#0B2B53FF")]
    row["components"].append({"type": "TopRunEmptyCell", "fields": {"background": {"ref": path + "#UISprite"}}})
    return row


def recycling_list(name, clip, depth, spacing=2):
    """A clipped, draggable panel whose rows a recycling list view makes from row templates. The list
    scrolls by moving its own node, so it sits at the origin of a host node placed at the clip's
    centre ("<name>Host"). Its scroll view drags within the whole list's bounds, not the few rows made."""
    return {"name": name + "Host", "pos": [clip[0], clip[1], 0], "children": [{"name": name, "components": [
        {"type": "UIPanel", "fields": {"depth": depth, "clipping": "SoftClip",
                                       "clipRegion": [0, 0, clip[2], clip[3]]}},
        {"type": "KUIScrollView", "fields": {"movement": "Vertical", "dragEffect": "MomentumAndSpring",
                                             "restrictWithinPanel": True,
                                             "scrollView": {"ref": name + "Host/" + name + "#ScrollView"}}},
        {"type": "ScrollView", "fields": {"_arrangement": "Vertical", "cellSpaceY": spacing}}]}]}


def anchored_list(host):
    """The ranking's clipping panel: its top anchor follows the week panel (the screen moves it to the
    offline panel while no week is known), its bottom anchor the list's bottom."""
    fields = host["children"][0]["components"][0]["fields"]
    fields["topAnchor"] = {"target": {"ref": "States/NormalState"}, "relative": 0, "absolute": -5}
    fields["bottomAnchor"] = {"target": {"ref": "ListBottom"}, "relative": 0, "absolute": 0}
    return host


def top_run_ui():
    """The weekly tournament: title, back and medal-shop buttons on top; on the left the week panel
    and, while last week's reward waits, the results panel with its collect button; the bands'
    ranking on the right; the offline panel in the week panel's place while no week is known."""
    clip = (190, -44, 620, 512)
    # The list's top anchor follows the week panel's node (or the offline panel's), which stands at its
    # panel's top edge. The screen sets the week panel's height in its holder: 414 while a week runs,
    # 363 (lower, under the results panel's top) while last week's reward waits.
    normal = {"name": "NormalState", "pos": [-400, 414, 0], "components": [
        {"type": "TopRunNormalStateHelper", "fields": {
            "_background": {"ref": "States/NormalState/Panel#UISprite"}, "_weekLabel": {"ref": "States/NormalState/Week#UILabel"},
            "_statusLabel": {"ref": "States/NormalState/Status#UILabel"},
            "_numberLabel": {"ref": "States/NormalState/Number#UILabel"}}}], "children": [
        sprite("Panel", "panel_bg", pos=(0, -35), size=(400, 70), color="#0E2242C0", depth=5),
        on_anchor(label("Week", "", pos=(-180, -36), size=(180, 36), font_size=28, depth=6, align="Left"),
                  "States/NormalState/Panel", "Left", (20, -1), "Left"),
        on_anchor(label("Status", "", pos=(193, -36), size=(180, 32), font_size=22, depth=6, align="Right"),
                  "States/NormalState/Panel", "Right", (-7, -1), "Right"),
        on_anchor(label("Number", "", pos=(11, -36), size=(60, 32), font_size=22, depth=6, align="Right"),
                  "States/NormalState/Status", "Left", (-2, 0), "Right")]}
    collect = calls_button("CollectButton", "领取奖牌", (0, -40), "ResultState/CollectButton#TopRunResultsButton",
                           "OnClick", size=(220, 60), colour="button_green", depth=30)
    collect["components"].append({"type": "TopRunResultsButton", "fields": {
        "weekLabel": {"ref": "ResultState/Week#UILabel"},
        "_3buttonLabel": {"ref": "ResultState/CollectButton/Label#UILabel"},
        "_4finishedLabel": {"ref": "ResultState/Finished#UILabel"}}})
    result = inactive({"name": "ResultState", "pos": [-400, -5, 0], "children": [
        sprite("Panel", "panel_bg", size=(400, 170), color="#3A2A12E0", depth=5),
        label("Week", "", pos=(0, 58), size=(360, 30), font_size=24, depth=6),
        label("Finished", "", pos=(0, 20), size=(380, 30), font_size=20, depth=6, color="#FFD966FF"),
        collect]})
    retry = calls_button("TryAgain", "请稍后再试", (0, -40), "OfflineState/TryAgain#TopRunOfflineStateHelper",
                         "OnClick", size=(300, 60), depth=62)
    try_text_beside_offline_word(retry, 90)
    retry["children"].append(inactive(sprite("Spinner", "icon_classyclock", (0, 0), (40, 40), sliced=False,
                                              depth=64)))
    retry["children"].append(sprite("Overlay", "white", (0, 0), (278, 33), color="#FFFFFF20", depth=63))
    # The offline word stands on the overlay's left edge, moved in by the panel as it loads.
    retry["children"].append(on_anchor(label("OfflineText", "离线", size=(120, 30), font_size=20, depth=65,
                                             align="Left"), "OfflineState/TryAgain/Overlay", "Left", (20, 0), "Left"))
    # The press look, off while the retry waits.
    retry["components"].append({"type": "UIButtonOverlayOff", "fields": {}})
    retry["components"].append({"type": "TopRunOfflineStateHelper", "fields": {
        "_offlineText": {"ref": "OfflineState/TryAgain/OfflineText#UILabel"},
        "_offlineOverlay": {"ref": "OfflineState/TryAgain/Overlay#UISprite"},
        "_connectionLabel": {"ref": "OfflineState/Text#UILabel"},
        "_tryAgainText": {"ref": "OfflineState/TryAgain/Label#UILabel"},
        "_tryAgainBackground": {"ref": "OfflineState/TryAgain#UISprite"},
        "_spinner": {"ref": "OfflineState/TryAgain/Spinner#UISprite"}}})
    # While no week is known the offline panel takes the week panel's place on the left, above the rule,
    # and the ranking stays clear of it on the right.
    retry["pos"][1] -= 107
    offline = inactive({"name": "OfflineState", "pos": [-400, clip[1] + clip[3] / 2 + 5, 0], "children": [
        sprite("Panel", "panel_bg", pos=(0, -107), size=(400, 200), color="#1F2A44F0", depth=60),
        # The band the message stands in, over the retry button: the panel's script moves the message
        # along it (from its left edge while the retry waits, centred while it loads).
        widget("TextBand", (400, 40), pos=(0, -67), depth=60),
        on_anchor(label("Text", "无法连接服务器", pos=(-145, -67), size=(290, 40), font_size=28, depth=61),
                  "OfflineState/TextBand", "Left", (55, 0), "Left"),
        retry]})
    award = button("AwardButton", "奖牌兑换", (540, 262), ("PushPopup", "TopRunAwardPopup"), size=(180, 56))
    award["active"] = False
    root = screen_root("TopRunUI", [
        sprite("Background", "white", size=(4000, 4000), color="#16325AFF", depth=0),
        sprite("TopBar", "white", pos=(0, 262), size=(1400, 76), color="#D8EAF6FF", depth=1),
        label("Title", "本周最佳", pos=(0, 262), size=(600, 56), font_size=38, depth=3, color="#004A80FF"),
        inactive(label("Country", "", pos=(0, 232), size=(300, 24), font_size=18, depth=3)),
        psprite("MedalIcon", "icon_diamond_medal_big", (-250, 262), (44, 44), depth=3),
        button("BackButton", "返回", (-540, 262), ("PushScreen", "FrontUI"), size=(160, 56)),
        award,
        {"name": "States", "pos": [0, clip[1] + clip[3] / 2 + 5 - 414, 0], "children": [normal]}, result, offline,
        label("Rule", "每周按最高分分档，周末按档位发放奖牌", pos=(-400, -150), size=(380, 80), font_size=20,
              depth=6, color="#B8C7E6FF", overflow="ResizeHeight"),
        sprite("ListBack", "panel_bg", pos=(clip[0], clip[1]), size=(clip[2] + 20, clip[3] + 10), color="#EEF3FAFF",
               depth=4),
        drag_area("DragArea", clip, "RankListHost/RankList", 5, scroller="KUIScrollView"),
        {"name": "ListBottom", "pos": [clip[0], clip[1] - clip[3] / 2, 0]},
        anchored_list(recycling_list("RankList", clip, 4)),
        toprun_player_row("PlayerRow"), toprun_header_row("HeaderRow"),
        toprun_header_row("HeaderRowNoWidget", medal=False), toprun_empty_row("EmptyRow")], panel_depth=2)
    root["components"][0] = {"type": "TopRunOnlineScreen", "fields": {
        "_topRunListView": {"ref": "RankListHost/RankList#ScrollView"}, "_titleLabel": {"ref": "Title#UILabel"},
        "_countryLabel": {"ref": "Country#UILabel"}, "_playerPrefab": {"ref": "PlayerRow"},
        "_rankHeaderPrefab": {"ref": "HeaderRow"}, "_rankHeaderPrefab_noWidget": {"ref": "HeaderRowNoWidget"},
        "_emptyCell": {"ref": "EmptyRow"}, "_normalState": {"ref": "States/NormalState"},
        "_resultState": {"ref": "ResultState"}, "_offlineState": {"ref": "OfflineState"},
        "_scrollPanel": {"ref": "RankListHost/RankList#UIPanel"}, "_awardButton": {"ref": "AwardButton"},
        # The place the list opens on, in the list's units (its top at 367): the top band.
        "myYPosition": 367}}
    return root


def top_run_reward_popup():
    target = "TopRunRewardPopup"
    root = challenge_popup_frame(target, target, "周赛奖励", size=(600, 380))
    root["children"] += [
        sprite("Key", "icon_key", (0, 40), (80, 80), depth=3, sliced=False),
        label("Content", "", pos=(0, -50), size=(520, 80), font_size=24, depth=3, overflow="ResizeHeight"),
        calls_button("OkButton", "好的", (0, -140), "#" + target, "OnButtonOK", colour="button_green")]
    root["components"][0] = {"type": target, "fields": {
        "labelTitle": {"ref": "Title#UILabel"}, "labelContent": {"ref": "Content#UILabel"},
        "labelButtonOK": {"ref": "OkButton/Label#UILabel"}}}
    return root


def top_run_award_popup():
    """The medal shop: the medals held at the top, the redeemable characters and boards in three columns
    below, each with its portrait, name and medal price; an owned one greyed under its mark."""
    target = "TopRunAwardPopup"
    clip = (0, -30, 660, 360)
    root = challenge_popup_frame(target, target, "奖牌兑换", size=(720, 540))
    with_text_id(root["children"][-1], "TOPRUN_AWARD_BUTTON")
    item = sprite("AwardItem", "white", (0, 0), (196, 166), color="#4DA5DBFF", depth=50, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": "AwardItem#TopRunAwardItem",
                                                     "method": "GetTheCharacter"}]}},
        {"type": "UIDragScrollView", "fields": {"scrollView": {"ref": "List#UIScrollView"}}}])
    item["components"][0]["fields"]["collider"] = True
    item["active"] = False
    item["children"] = [
        sprite("WhiteBg", "white", (0, 30), (54, 54), color="#FFFFFFFF", depth=51),
        psprite("Head", "slick", (0, 30), (45, 45), depth=52),
        label("Name", "", pos=(0, -22), size=(180, 30), font_size=20, depth=52),
        psprite("Medal", "icon_gold_medal", (-24, -56), (26, 26), depth=52),
        label("Need", "", pos=(16, -56), size=(70, 28), font_size=22, depth=52, align="Left"),
        inactive(group("Redeemed", (56, 56), [
         sprite("Mark", "checkmark", size=(40, 40), depth=54, sliced=False),
         label("Text", "已兑换", pos=(-30, -28), size=(80, 24), font_size=16, color="#4D4748FF", depth=54)]))]
    item["components"].append({"type": "TopRunAwardItem", "fields": {
        "name": {"ref": "AwardItem/Name#UILabel"}, "needNum": {"ref": "AwardItem/Need#UILabel"},
        "headIcon": {"ref": "AwardItem/Head#UISprite"}, "t": {"ref": "AwardItem/Redeemed"},
        "bg": {"ref": "AwardItem#UISprite"}, "whiteBg": {"ref": "AwardItem/WhiteBg#UISprite"},
        "MenuAtlas": "UI/Atlases/Profile"}})
    grid_list = {"name": "List", "pos": [clip[0], clip[1], 0], "components": [
        {"type": "UIPanel", "fields": {"depth": 44, "clipping": "SoftClip", "clipRegion": [0, 0, clip[2], clip[3]]}},
        {"type": "UIScrollView", "fields": {"movement": "Vertical", "dragEffect": "MomentumAndSpring",
                                            "restrictWithinPanel": True}}],
        "children": [{"name": "Grid", "pos": [-218, 92, 0], "components": [
            {"type": "UIGrid", "fields": {"arrangement": "Horizontal", "sorting": "None", "maxPerLine": 3,
                                          "cellWidth": 218, "cellHeight": 180}}]}]}
    root["children"] += [
        psprite("MedalIcon", "icon_gold_medal", (200, 226), (36, 36), depth=4),
        label("MedalTotal", "0", pos=(262, 226), size=(100, 36), font_size=28, depth=4, align="Left"),
        drag_area("DragArea", clip, "List", 43), grid_list, item,
        button("CloseButton", "X", (326, 236), ("ClosePopup", ""), size=(56, 56), depth=6)]
    root["components"][0] = {"type": target, "fields": {
        "medalTotal": {"ref": "MedalTotal#UILabel"}, "title": {"ref": "Title#UILabel"},
        "topRunAwardItem": {"ref": "AwardItem#TopRunAwardItem"}, "scrollView": {"ref": "List#UIScrollView"},
        "table": {"ref": "List/Grid#UIGrid"}}}
    return root


HAND_MADE_SCREENS["TopRunUI"] = top_run_ui
HAND_MADE_POPUPS["TopRunRewardPopup"] = top_run_reward_popup
HAND_MADE_POPUPS["TopRunAwardPopup"] = top_run_award_popup


def top_run_popup():
    """The tournament's introduction: the rule line on its coloured block and the four medals on
    theirs, each with its band's name; OK leads on to the ranking."""
    target = "TopRunPopup"
    root = challenge_popup_frame(target, target, "每周冠军赛", size=(700, 480))
    medals = [("Diamond", "icon_diamond_medal_big", "#70549CFF"), ("Gold", "icon_gold_medal", "#EEB548FF"),
              ("Silver", "icon_silver_medal", "#3C7CADFF"), ("Bronze", "icon_bronze_medal", "#EC9160FF")]
    children = [
        sprite("InfoBack", "white", pos=(0, 110), size=(620, 90), color="#70549CFF", depth=2),
        label("Line1Big", "", pos=(0, 128), size=(580, 36), font_size=28, depth=3),
        label("Line1Small", "", pos=(0, 90), size=(580, 30), font_size=18, depth=3, overflow="ResizeHeight"),
        inactive(psprite("King", "cjhy_003", (-240, 110), (48, 40), depth=3)),
        inactive(label("Crown", "", pos=(30, 110), size=(420, 36), font_size=26, depth=3))]
    for i, (name, icon, colour) in enumerate(medals):
        x = -228 + 152 * i
        children += [sprite(name + "Back", "white", pos=(x, -20), size=(140, 130), color=colour, depth=2),
                     psprite(name + "Medal", icon, (x, 0), (64, 64), depth=3),
                     label(name + "Title", "", pos=(x, -62), size=(130, 30), font_size=20, depth=3)]
    children.append(calls_button("OkButton", "好的", (0, -170), "#" + target, "OKClicked", colour="button_green"))
    root["children"] += children
    root["components"][0] = {"type": target, "fields": {
        "_title": {"ref": "Title#UILabel"}, "line1Big": {"ref": "Line1Big#UILabel"},
        "line1Small": {"ref": "Line1Small#UILabel"}, "crownTitle": {"ref": "Crown#UILabel"},
        "diamondTitle": {"ref": "DiamondTitle#UILabel"}, "goldTitle": {"ref": "GoldTitle#UILabel"},
        "silverTitle": {"ref": "SilverTitle#UILabel"}, "bronzeTitle": {"ref": "BronzeTitle#UILabel"},
        "buttonText": {"ref": "OkButton/Label#UILabel"}, "kingIcon": {"ref": "King#UISprite"},
        "diamondBackground": {"ref": "DiamondBack#UISprite"}, "goldBackground": {"ref": "GoldBack#UISprite"},
        "silverBackground": {"ref": "SilverBack#UISprite"}, "bronzeBackground": {"ref": "BronzeBack#UISprite"},
        "_infoTextBackground": {"ref": "InfoBack#UISprite"}}}
    return root


HAND_MADE_POPUPS["TopRunPopup"] = top_run_popup


def friend_ghost():
    """The run's next player to beat: picture in its frames, name, where the rival comes from and the
    points still missing, sliding in from the right. Both components sit on the panel's node; its
    widgets are under Body, shown only while an entry is on the panel."""
    base = "FriendGhostAnchor/Panel/Body/"
    body = {"name": "Body", "active": False, "children": [
        sprite("Background", "panel_bg", (0, 0), (230, 76), color="#1F2A44D0", depth=20),
        sprite("Frame", "panel_bg", (-78, 0), (64, 64), color="#FFFFFFFF", depth=21),
        psprite("Head", "slick", (-78, 0), (56, 56), depth=22),
        inactive(texture("Picture", "", pos=(-78, 0), size=(56, 56), depth=22)),
        inactive(psprite("HeadFrame", "AvatarFrame_1", (-78, 0), (70, 70), depth=23)),
        label("Title", "", pos=(30, 22), size=(150, 22), font_size=16, depth=22, align="Left"),
        label("Nick", "", pos=(30, 0), size=(150, 26), font_size=20, depth=22, align="Left"),
        label("Points", "", pos=(30, -22), size=(150, 26), font_size=22, depth=22, align="Left",
              overflow="ResizeFreely")]}
    ref = lambda p: {"ref": base + p}
    panel = {"name": "Panel", "pos": [80, -75, 0], "children": [body], "components": [
        {"type": "FriendGhostHelper", "fields": {
            "background": ref("Background#UISprite"), "frame": ref("Frame#UISprite"), "points": ref("Points#UILabel"),
            "head": ref("Head#UISprite"), "nickName": ref("Nick#UILabel"), "rankTitle": ref("Title#UILabel"),
            "textureProfile": ref("Picture#UITexture"), "HeadFrame": ref("HeadFrame#UISprite"),
            "body": {"ref": "FriendGhostAnchor/Panel/Body"}}},
        {"type": "FriendGhostHandler", "fields": {
            "helper": {"ref": "FriendGhostAnchor/Panel#FriendGhostHelper"}}}]}
    return anchored("FriendGhostAnchor", "TopRight", (-200, -270), [panel])


_ingame_with_duel_ghost = HAND_MADE_SCREENS["IngameUI"]
HAND_MADE_SCREENS["IngameUI"] = lambda: (lambda root: root["children"].append(friend_ghost()) or root)(
    _ingame_with_duel_ghost())
HAND_MADE_POPUPS["ChallengeScreen"] = challenge_screen
HAND_MADE_POPUPS.update({"RealprizePopup": realprize_popup, "ChallengePrize_popup": challenge_prize_popup,
                         "RankRaisePopup": rank_raise_popup, "PhoneNumberPopup": phone_number_popup,
                         "ChalleCheckPopup": challe_check_popup})
_gameover_without_challenge_list = HAND_MADE_SCREENS["GameoverUI"]
HAND_MADE_SCREENS["GameoverUI"] = lambda: with_top_run_list(with_challenge_list(_gameover_without_challenge_list()))


def toprun_narrow_player_row(path, width=230):
    """A tournament row of the game-over page: the same widgets as the ranking screen's row, in the
    page's narrow column."""
    row = toprun_player_row(path, width)
    x0 = -width / 2
    places = {"PictureBack": ((x0 + 20, 0), (32, 32)), "Avatar": ((x0 + 20, 0), (28, 28)),
              "Picture": ((x0 + 20, 0), (28, 28)), "SocialPicture": ((x0 + 20, 0), (28, 28)),
              "Competitor": ((x0 + 20, 0), (14, 14)), "PvpFrame": ((x0 + 20, 0), (32, 32)),
              "Frame": ((x0 + 20, 0), (32, 32)), "Name": ((x0 + 72, 0), (100, 24)),
              "Medal": ((x0 + 46, 0), (18, 18)), "Vip": ((x0 + 32, 10), (14, 12)),
              "Score": ((width / 2 - 42, 0), (76, 24))}
    # With the list's spacing a player takes the 34 units the list counts for it.
    row["components"][0]["fields"]["height"] = 32
    # No room for the portraits in the narrow column.
    row["children"] = [c for c in row["children"] if c["name"] not in ("CharacterAnchor", "BoardAnchor")]
    cell = next(c for c in row["components"] if c["type"] == "TopRunPlayerCell")["fields"]
    for portrait in ("characterAnchor", "hoverboardAnchor", "characterUITexture", "hoverboardUITexture"):
        del cell[portrait]
    for c in row["children"]:
        if c["name"] not in places:
            continue
        (x, y), (w, h) = places[c["name"]]
        c["pos"] = [x, y, 0]
        f = c["components"][0]["fields"]
        f["width"], f["height"] = w, h
        if "fontSize" in f:
            f["fontSize"] = 15
    return row


def with_top_run_list(root):
    """The game-over screen's top-run page while the tournament is on: the week's row (or the offline
    row, or last week's results above it) and the bands in one recycling list."""
    base = "Right/TopRunContent/TopRunList"
    right = next(c for c in root["children"] if c["name"] == "Right")
    page = next(c for c in right["children"] if c["name"] == "TopRunContent")
    # The list's laid-out top edge is the page top; the list lowers it by 39, or 78 with an advert.
    clip = (0, -47, 236, 330)
    width = 230
    # The week's row takes the 43 units (spacing included) the list counts above the first band.
    normal = {"name": "NormalState", "active": False, "components": [
        {"type": "UISprite", "fields": {"atlas": ATLAS, "spriteName": "panel_bg", "type": "Sliced", "width": width,
                                        "height": 41, "color": "#0E2242FF", "depth": 50}},
        {"type": "TopRunNormalStateHelper", "fields": {
            "_background": {"ref": base + "/NormalState#UISprite"}, "_weekLabel": {"ref": base + "/NormalState/Week#UILabel"},
            "_statusLabel": {"ref": base + "/NormalState/Status#UILabel"},
            "_numberLabel": {"ref": base + "/NormalState/Number#UILabel"}}}], "children": [
        on_anchor(label("Week", "", pos=(-width / 2 + 10, -1), size=(100, 24), font_size=18, depth=52, align="Left"),
                  base + "/NormalState", "Left", (10, -1), "Left"),
        on_anchor(label("Status", "", pos=(width / 2 - 7, -1), size=(110, 22), font_size=15, depth=52,
                        align="Right"), base + "/NormalState", "Right", (-7, -1), "Right"),
        on_anchor(label("Number", "", pos=(width / 2 - 119, -1), size=(20, 22), font_size=15, depth=52,
                        align="Right"), base + "/NormalState/Status", "Left", (-2, 0), "Right")]}
    collect = calls_button("CollectButton", "领取奖牌", (0, -22), base + "/ResultState/CollectButton#TopRunResultsButton",
                           "OnClick", size=(150, 40), colour="button_green", depth=53)
    collect["children"][0]["components"][0]["fields"]["fontSize"] = 18
    collect["components"].append({"type": "TopRunResultsButton", "fields": {
        "weekLabel": {"ref": base + "/ResultState/Week#UILabel"},
        "_3buttonLabel": {"ref": base + "/ResultState/CollectButton/Label#UILabel"},
        "_4finishedLabel": {"ref": base + "/ResultState/Finished#UILabel"}}})
    result = sprite("ResultState", "panel_bg", size=(width, 100), color="#3A2A12FF", depth=50)
    result["active"] = False
    result["children"] = [label("Week", "", pos=(0, 34), size=(210, 22), font_size=17, depth=52),
                          label("Finished", "", pos=(0, 12), size=(220, 22), font_size=15, depth=52,
                                color="#FFD966FF"),
                          collect]
    retry = calls_button("TryAgain", "请稍后再试", (0, -18), base + "/OfflineState/TryAgain#TopRunOfflineStateHelper",
                         "OnClick", size=(170, 40), depth=53)
    retry["children"][0]["components"][0]["fields"]["fontSize"] = 18
    try_text_beside_offline_word(retry, 60)
    retry["children"].append(inactive(sprite("Spinner", "icon_classyclock", (0, 0), (28, 28), sliced=False,
                                              depth=55)))
    retry["children"].append(sprite("Overlay", "white", (0, 0), (160, 30), color="#FFFFFF20", depth=54))
    # The offline word stands on the overlay's left edge, moved in by the panel as it loads.
    retry["children"].append(on_anchor(label("OfflineText", "离线", size=(80, 24), font_size=15, depth=56,
                                             align="Left"), base + "/OfflineState/TryAgain/Overlay", "Left",
                                       (20, 0), "Left"))
    # The press look, off while the retry waits.
    retry["components"].append({"type": "UIButtonOverlayOff", "fields": {}})
    retry["components"].append({"type": "TopRunOfflineStateHelper", "fields": {
        "_offlineText": {"ref": base + "/OfflineState/TryAgain/OfflineText#UILabel"},
        "_offlineOverlay": {"ref": base + "/OfflineState/TryAgain/Overlay#UISprite"},
        "_connectionLabel": {"ref": base + "/OfflineState/Text#UILabel"},
        "_tryAgainText": {"ref": base + "/OfflineState/TryAgain/Label#UILabel"},
        "_tryAgainBackground": {"ref": base + "/OfflineState/TryAgain#UISprite"},
        "_spinner": {"ref": base + "/OfflineState/TryAgain/Spinner#UISprite"}}})
    offline = sprite("OfflineState", "panel_bg", size=(width, 90), color="#1F2A44FF", depth=50)
    offline["active"] = False
    offline["children"] = [label("Text", "无法连接服务器", pos=(0, 24), size=(210, 26), font_size=18, depth=52), retry]
    header = toprun_header_row(base + "/HeaderRow", width)
    header["components"][0]["fields"]["height"] = 28
    for c in header["children"]:
        f = c["components"][0]["fields"]
        f["fontSize"], f["height"] = 15, 22
        f["width"] = 110
        c["pos"][0] = -width / 2 + 60 if c["name"] == "Title" else (width / 2 - 60 if c["name"] == "Best" else c["pos"][0])
    empty = toprun_empty_row(base + "/EmptyRow", width)
    # An empty band takes the 18 units (spacing included) the list counts for its row.
    empty["components"][0]["fields"]["height"] = 16
    empty["children"][0]["components"][0]["fields"].update({"fontSize": 14, "height": 16})
    lst = {"name": "RankListHost", "pos": [clip[0], clip[1], 0], "children": [{"name": "RankList", "components": [
        {"type": "UIPanel", "fields": {"depth": 7, "clipping": "SoftClip", "clipRegion": [0, 0, clip[2], clip[3]],
                                       "topAnchor": {"target": {"ref": base + "/ListTop"}, "relative": 0,
                                                     "absolute": 0},
                                       "bottomAnchor": {"target": {"ref": base + "/ListBottom"}, "relative": 0,
                                                        "absolute": 0}}},
        {"type": "KUIScrollView", "fields": {"movement": "Vertical", "dragEffect": "MomentumAndSpring",
                                             "restrictWithinPanel": True,
                                             "scrollView": {"ref": base + "/RankListHost/RankList#ScrollView"}}},
        {"type": "ScrollView", "fields": {"_arrangement": "Vertical", "cellSpaceY": 2}}]}]}
    topRunList = {"name": "TopRunList", "active": False, "children": [
        # The page top and the list's bottom: the list panel's top and bottom anchors follow them.
        {"name": "ListTop", "pos": [clip[0], clip[1] + clip[3] / 2, 0]},
        {"name": "ListBottom", "pos": [clip[0], clip[1] - clip[3] / 2, 0]},
        sprite("ListBack", "panel_bg", pos=(clip[0], clip[1] - 20), size=(clip[2] + 6, clip[3] - 30),
               color="#EEF3FAFF", depth=4),
        drag_area("DragArea", clip, base + "/RankListHost/RankList", 6, scroller="KUIScrollView"), lst,
        toprun_narrow_player_row(base + "/PlayerRow"), header, empty, normal, result, offline]}
    topRunList["components"] = [{"type": "TopRunOnlineGameOverScreen", "fields": {
        "_topRunListView": {"ref": base + "/RankListHost/RankList#ScrollView"},
        "_playerPrefab": {"ref": base + "/PlayerRow"}, "_rankHeaderPrefab": {"ref": base + "/HeaderRow"},
        "_emptyCell": {"ref": base + "/EmptyRow"}, "_facebookLogInButton": TOP_RUN_LOGIN_ROW,
        "_normalState": {"ref": base + "/NormalState"}, "_resultState": {"ref": base + "/ResultState"},
        "_offlineState": {"ref": base + "/OfflineState"},
        "_scrollPanel": {"ref": base + "/RankListHost/RankList#UIPanel"}}}]
    page["children"].append(topRunList)
    root["components"][0]["fields"]["topRunList"] = {"ref": base}
    return root


TOP_RUN_LOGIN_ROW = "Prefabs/UI/TopRun/LoginRow"


def toprun_login_row(width=224):
    """The row under the player's own row in the game-over page's tournament list while the social
    network is signed out: the upgrade shortcut with the social button's seven looks (all hidden until
    the button is set up) and the spacer the list sizes."""
    node = sprite("Button", "button_blue", (0, 0), (width, 56), color="#3D7BD9FF", depth=56)
    node["children"] = [label("Label", "", depth=57)]
    ref = social_login_looks(node, "Button", [
        ("Connecting", 1, False), ("TryAgain", 2, False), ("Failed", 2, False), ("LogInBonus", 3, False),
        ("LogInNoBonus", 2, False), ("LogInAwards", 2, False), ("DownloadingDuels", 1, False)])
    node["children"].append(with_text_id(label("Upgrade", "", size=(width - 36, 30), font_size=20, depth=57),
                                         "TOPRUN_UPGRADESLABEL"))
    node["components"].append({"type": "FacebookLoginButtonOnline", "fields": {
        "_connecting": ref("Connecting"), "_connectionFailedTryAgain": ref("TryAgain"),
        "_connectionFailed": ref("Failed"), "_logInBonus": ref("LogInBonus"), "_logInNoBonus": ref("LogInNoBonus"),
        "_logInAwards": ref("LogInAwards"), "_downloadingDuelsLook": ref("DownloadingDuels"),
        "_connectingTo": ref("Connecting/Label1#UILabel"), "_tryAgain1": ref("TryAgain/Label1#UILabel"),
        "_tryAgain2": ref("TryAgain/Label2#UILabel"), "_couldNotConnect1": ref("Failed/Label1#UILabel"),
        "_couldNotConnect2": ref("Failed/Label2#UILabel"), "_loginToFb1": ref("LogInBonus/Label1#UILabel"),
        "_loginToFb2": ref("LogInBonus/Label2#UILabel"), "_loginToFb3": ref("LogInBonus/Label3#UILabel"),
        "_loginToFb4": ref("LogInNoBonus/Label1#UILabel"), "_loginToFb5": ref("LogInNoBonus/Label2#UILabel"),
        "_loginToFb6": ref("LogInAwards/Label1#UILabel"), "_loginToFb7": ref("LogInAwards/Label2#UILabel"),
        "_downloadingDuels": ref("DownloadingDuels/Label1#UILabel"), "_upgradeLabel": ref("Upgrade#UILabel"),
        "_overlay": ref("#UISprite")}})
    spacer = widget("Spacer", (width, 60), depth=55)
    return {"name": "LoginRow", "layer": "UI", "components": [
        {"type": "ResizeWidgetOnLoginFB_TopRun", "fields": {"emptyWidget": {"ref": "Spacer#UIWidget"}}}],
        "children": [spacer, node]}


CHALLENGE_PARTS["TopRun/LoginRow"] = toprun_login_row
