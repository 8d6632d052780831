"""The layouts of the friend room, for tools/gen_screen_layouts.py."""


from layouts.kit import (
    ATLAS, BUTTON_COLOURS, HAND_MADE_POPUPS, HAND_MADE_SCREENS, anchored, calls_button, clipped_list, drag_area,
    dsprite, game_button, group, inactive, label, psprite, screen_root, sprite, texture, widget,
    with_text_id)
from layouts.main_road_layouts import race_sprite
from layouts.sharing_layouts import player_card, share_panel
from layouts.front_buttons_layouts import character_view
from layouts.duel_results_layouts import pvp_stage, pvp_treasure_cell
from layouts.prop_race_layouts import rank_detail, rank_list_popup, season_announcement_popup, season_reward_popup


def invite_tab(button, selected_look):
    """A tab of the invite panel (an HUITab): state 0 shows the selected look, state 1 hides it."""
    button["components"].append({"type": "HUITab", "fields": {"_tabStateGOs": [{"ref": selected_look}]}})
    return button


def rank_frame(owner, centre, half):
    """The rank frame's four corner pieces around a square of 2 x half at centre (a RankBox); owner is the
    path of the node that holds it."""
    frame = {"name": "RankBox", "pos": [centre[0], centre[1], 0], "children": [
        race_sprite("Piece%d" % k, "Frame_copper_%02d" % (k + 1), ((-half if k in (0, 2) else half),
                                                                    (half if k < 2 else -half)), (36, 36), depth=9)
        for k in range(4)]}
    frame["components"] = [{"type": "RankBox", "fields": {
        "spriteBox": [{"ref": "%s/RankBox/Piece%d#UISprite" % (owner, k)} for k in range(4)]}}]
    return frame


def room_member_options(path):
    """A member place's options over where the model stands: its back closes them, and a grid lays out
    the buttons that apply (remove, add as a friend, player info)."""
    target = path + "#HRealPVPRoomMemberOption"
    back = sprite("Back", "panel_bg", (0, 0), (240, 220), color="#0F1830F0", depth=20, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": target, "method": "OnClickBtnBG"}]}}])
    back["components"][0]["fields"]["collider"] = True
    grid = {"name": "Grid", "pos": [0, 70, 0], "components": [
        {"type": "UIGrid", "fields": {"arrangement": "Horizontal", "sorting": "None", "maxPerLine": 1,
                                      "cellWidth": 200, "cellHeight": 70}}], "children": [
        calls_button("Kick", "移出房间", (0, 0), target, "OnClickBtnKnockout", size=(200, 56), depth=21),
        calls_button("Add", "加好友", (0, -70), target, "OnClickBtnAdd", size=(200, 56), depth=21),
        calls_button("Info", "玩家信息", (0, -140), target, "OnClickBtnInfo", size=(200, 56), depth=21)]}
    node = inactive({"name": "Options", "pos": [0, 20, 0], "children": [back, grid]})
    node["components"] = [{"type": "HRealPVPRoomMemberOption", "fields": {
        "_btnKnockout": {"ref": path + "/Grid/Kick"}, "_btnAdd": {"ref": path + "/Grid/Add"},
        "_btnInfo": {"ref": path + "/Grid/Info"}}}]
    return node


def room_member_slot(index, x):
    """One member place of the friend room: the member (portrait, name, rank, VIP and master marks, ready
    text, options) or the empty place with its add-member button."""
    path = "Slots/Slot%d" % index
    slot_target = "%s#HRealPVPRoomMember" % path
    member = {"name": "Member", "children": [
        sprite("Card", "panel_bg", (0, 0), (300, 400), color="#1F2A44E0", depth=4),
        dict(psprite("Portrait", "slick", (0, 60), (150, 150), depth=6), children=[
            psprite("Frame", "AvatarFrame_1", (0, 0), (176, 176), depth=7)]),
        {"name": "NameRow", "pos": [-130, -62, 0], "components": [{"type": "UITable", "fields": {
            "columns": 0}}], "children": [label("Name", "", pos=(0, 0), size=(260, 36), font_size=26, depth=8)]},
        inactive(pvp_treasure_cell("Treasure", (110, 110), path + "/Member")),
        rank_frame(path + "/Member", (0, 60), 100),
        inactive({"name": "RankBadge", "pos": [0, -118, 0], "children": [
         sprite("Badge", "pvp_quanfulogo", (-90, 0), (40, 40), depth=8, sliced=False),
         label("Text", "", pos=(20, 0), size=(200, 28), font_size=18, depth=8, color="#FFD966FF")]}),
        label("Ready", "", pos=(0, -155), size=(260, 36), font_size=26, depth=8, color="#8BCE3EFF"),
        inactive(psprite("VIP", "cjhy_003", (110, 170), (48, 38), depth=11)),
        widget("Tap", (300, 400), depth=10, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": slot_target, "method": "OnClickMember"}]}}]),
        room_member_options(path + "/Member/Options"),
        widget("ModelAnchor", (200, 200), pos=(0, -45), depth=5)]}
    next(c for c in member["children"] if c["name"] == "Tap")["components"][0]["fields"]["collider"] = True
    # The VIP mark is the own place's button to the super-VIP offer; elsewhere it is switched off without
    # greying the mark.
    vip = next(c for c in member["children"] if c["name"] == "VIP")
    vip["components"][0]["fields"]["collider"] = True
    vip["components"].append({"type": "UIButton", "fields": {
        "onClick": [{"target": slot_target, "method": "OnClickVIP"}], "disabledColor": "#FFFFFFFF"}})
    # The chat bar's bubble stands over the place drawn twice as large (at most 90 units wide, from the
    # anchor rightwards), centred over the card.
    bubble = {"name": "ChatAnchor", "pos": [-90, 230, 0], "scale": [2, 2, 1]}
    empty = inactive({"name": "Empty", "children": [
        sprite("Card", "panel_bg", (0, 0), (300, 400), color="#1F2A4480", depth=4),
        psprite("Placeholder", "avatar_select", (0, 60), (150, 150), depth=6, color="#FFFFFF80"),
        label("Waiting", "等待加入", pos=(0, -50), size=(260, 36), font_size=24, depth=8, color="#B8C7E6FF"),
        calls_button("AddButton", "邀请好友", (0, -130), "#HRealPVPRoom", "OnClickBtnAddMember",
                  size=(200, 60), colour="button_green", depth=9)]})
    node = {"name": "Slot%d" % index, "pos": [x, 0, 0], "children": [member, empty, bubble]}
    node["components"] = [{"type": "HRealPVPRoomMember", "fields": {
        "labelName": {"ref": path + "/Member/NameRow/Name#UILabel"},
        "treasure": {"ref": path + "/Member/Treasure#TreasureItem"}, "_table": {"ref": path + "/Member/NameRow#UITable"}, "spriteBG01": {"ref": path + "/Member/Card#UISprite"},
        "spriteBG02": {"ref": path + "/Empty/Card#UISprite"},
        "spritePlayerm": {"ref": path + "/Empty/Placeholder#UISprite"},
        "tranPlayer": {"ref": path + "/Member/ModelAnchor"}, "rankBox": {"ref": path + "/Member/RankBox#RankBox"},
        "_imgVIP": {"ref": path + "/Member/VIP#UISprite"}, "sptiteBG": {"ref": path + "/Member/RankBadge/Badge#UISprite"},
        "labelRank": {"ref": path + "/Member/RankBadge/Text#UILabel"}, "objRank": {"ref": path + "/Member/RankBadge"},
        "m_chatParent": {"ref": path + "/ChatAnchor"},
        "spritePlayer": {"ref": path + "/Member/Portrait#UISprite"},
        "_txtReady": {"ref": path + "/Member/Ready#UILabel"},
        "conMember": {"ref": path + "/Member"}, "conEmpty": {"ref": path + "/Empty"},
        "_btnAddMember": {"ref": path + "/Empty/AddButton"},
        "_conMemberOption": {"ref": path + "/Member/Options#HRealPVPRoomMemberOption"},
        "_btnVIP": {"ref": path + "/Member/VIP"}}}]
    return node


def room_invite_list(name, kind):
    """One list of the invite panel: a clipped, scrolling grid of rows made from its hidden row template,
    each with picture, name, rank, state, invite and call-back buttons."""
    base = "Invite/%s" % name
    row_path = base + "/List/Grid/Row"
    target = row_path + "#HRealPVPInviteRoomMemberItem"
    scroll = base + "/List#UIScrollView"
    back = sprite("Back", "white", (0, 0), (560, 72), color="#FFFFFFFF", depth=2, extra=[
        {"type": "UIDragScrollView", "fields": {"scrollView": {"ref": scroll}}}])
    back["components"][0]["fields"]["collider"] = True
    row = inactive({"name": "Row", "children": [
        back,
        psprite("Photo", "slick", (-245, 0), (56, 56), depth=3),
        inactive(texture("RemotePhoto", "", (-245, 0), (56, 56), depth=3)),
        label("Name", "", pos=(-120, 12), size=(180, 30), font_size=22, depth=3, align="Left"),
        rank_frame(row_path, (-245, 0), 26),
        race_sprite("RankIcon", "PVP_Icon_001", (-195, -16), (28, 28), depth=3),
        label("Rank", "", pos=(-110, -16), size=(150, 24), font_size=16, depth=3, align="Left", color="#B8C7E6FF"),
        label("State", "", pos=(70, 0), size=(100, 36), font_size=20, depth=3, color="#8BCE3EFF"),
        calls_button("Invite", "邀请", (210, 0), target, "OnClickBtnInvite", size=(110, 50), colour="button_green",
                  depth=4),
        inactive(calls_button("CallBack", "召回", (210, 0), target, "OnClickBtnCallFriend", size=(110, 50),
                           depth=4))]})
    row["components"] = [{"type": "HRealPVPInviteRoomMemberItem", "fields": {
        "_bgColor1": "#2C3E66FF", "_bgColor2": "#33487AFF",
        "_txtName": {"ref": row_path + "/Name#UILabel"}, "_imgLocalPhoto": {"ref": row_path + "/Photo#UISprite"},
        "_imgRemotePhoto": {"ref": row_path + "/RemotePhoto#UITexture"},
        "_imgRank": {"ref": row_path + "/RankIcon#UISprite"}, "_comFrame": {"ref": row_path + "/RankBox#RankBox"},
        "_txtRank": {"ref": row_path + "/Rank#UILabel"},
        "_btnInvite": {"ref": row_path + "/Invite"}, "_btnCallFreiend": {"ref": row_path + "/CallBack"},
        "_txtState": {"ref": row_path + "/State#UILabel"}, "_imgBG": {"ref": row_path + "/Back#UISprite"}}}]
    lst = clipped_list("List", (0, -20, 560, 300), 76, 3)
    grid = lst["children"][0]
    grid["pos"][0] = 0
    grid["children"] = [row]
    children = [drag_area("DragArea", (0, -20, 560, 300), base + "/List", 41), lst]
    fields = {"_type": kind, "_uiGrid": {"ref": base + "/List/Grid#UIGrid"}, "_prefab": {"ref": row_path}}
    if kind == 2:
        children.append(inactive(label("Tips", "暂无历史战斗玩家，玩一局试试？", pos=(0, -20), size=(540, 40),
                                       font_size=22, depth=43, color="#B8C7E6FF")))
        fields["_txtTips"] = {"ref": base + "/Tips#UILabel"}
    return inactive({"name": name, "children": children, "components": [
        {"type": "HRealPVPInviteRoomMemberGroup", "fields": fields}]})


def room_invite_panel():
    """The invite panel over the room: friends or recent opponents in scrolling lists, each row with its
    state, invite and call-back buttons; the rules page."""
    target = "Invite#HRealPVPInviteRoomMember"
    rule = inactive({"name": "Rule", "components": [{"type": "UIPanel", "fields": {"depth": 5}}], "children": [
        sprite("Frame", "panel_bg", size=(600, 480), color="#16213AFF", depth=50),
        label("Title", "邀请规则", pos=(0, 190), size=(400, 44), font_size=30, depth=51, color="#FFE14DFF")] + [
        label("Line%d" % i, text, pos=(0, 120 - 56 * i), size=(540, 40), font_size=22, depth=51, align="Left")
        for i, text in enumerate(("1. 在线的好友和最近对手可以邀请", "2. 同一玩家每5秒只能邀请一次",
                               "3. 离线的好友每天可以召回一次", "4. 把房间号告诉好友，输入房间号即可加入",
                               "5. 房间最多三人，到时自动关闭"))] + [
        calls_button("RuleClose", "知道了", (0, -190), target, "OnClickBtnRuleClose", size=(180, 56), depth=52)]})
    search = inactive({"name": "Search", "children": [
        race_sprite("Icon", "chat_thumb", (0, 40), (72, 72), depth=43),
        label("Text", "还没有好友，去好友页添加吧", pos=(0, -30), size=(540, 40), font_size=22, depth=43,
           color="#B8C7E6FF")]})
    panel = inactive({"name": "Invite", "children": [
        sprite("Dim", "white", size=(4000, 4000), color="#000000A0", depth=40),
        sprite("Frame", "panel_bg", size=(640, 520), color="#1F2A44FF", depth=41),
        label("Title", "邀请好友", pos=(0, 220), size=(400, 44), font_size=32, depth=43),
        invite_tab(calls_button("FriendTab", "好友", (-150, 170), target, "OnClickFriendTab", size=(200, 50),
                                depth=43), "Invite/FriendTabOn"),
        invite_tab(calls_button("HistoryTab", "最近对手", (150, 170), target, "OnClickHistoryTab", size=(200, 50),
                                depth=43), "Invite/HistoryTabOn"),
        inactive(sprite("FriendTabOn", "white", (-150, 140), (200, 6), color="#FFE14DFF", depth=44)),
        inactive(sprite("HistoryTabOn", "white", (150, 140), (200, 6), color="#FFE14DFF", depth=44)),
        label("Loading", "加载中…", pos=(0, 0), size=(540, 40), font_size=22, depth=43, color="#B8C7E6FF"),
        search, room_invite_list("Friends", 1), room_invite_list("History", 2),
        calls_button("RuleButton", "规则", (60, -215), target, "OnClickBtnRule", size=(120, 50), depth=45),
        calls_button("Close", "关闭", (220, -215), target, "OnClickBtnClose", size=(150, 50), depth=45),
        rule]})
    panel["components"] = [{"type": "HRealPVPInviteRoomMember", "fields": {
        "_tabFriends": {"ref": "Invite/FriendTab#HUITab"}, "_tabHistory": {"ref": "Invite/HistoryTab#HUITab"},
        "_conSearch": {"ref": "Invite/Search"}, "_conFriends": {"ref": "Invite/Friends"},
        "_conHistory": {"ref": "Invite/History"}, "_conRule": {"ref": "Invite/Rule"},
        "txtLoading": {"ref": "Invite/Loading#UILabel"}}}]
    return panel


def _ref(path):
    return {"ref": path}


def room_chat_bar(path):
    """The room chat bar's template: the typed line with its send button, the emoji and word
    buttons, a bubble template and the two pickers' templates (RoomChatBarComponent)."""
    bar = path + "#RoomChatBarComponent"
    field = {"name": "Input", "pos": [-130, 0, 0], "components": [
        {"type": "UISprite", "fields": {"atlas": ATLAS, "spriteName": "panel_bg", "type": "Sliced",
                                        "width": 250, "height": 56, "color": "#FFFFFFFF", "depth": 32,
                                        "collider": True}},
        {"type": "UIInput", "fields": {"label": _ref(path + "/Input/Text#UILabel"), "characterLimit": 30,
                                       "defaultText": "说点什么…"}}],
        "children": [label("Text", "说点什么…", size=(230, 44), font_size=22, color="#1F2A44FF", depth=33)]}
    emoji_btn = calls_button("EmojiButton", "", (160, 0), bar, "OnClickEmojiBtn", size=(64, 56), depth=32)
    emoji_btn["children"].append(race_sprite("Icon", "chat_smile", (0, 0), (44, 44), depth=34))
    # The bubble: its origin is the frame's left edge, the text starts inside it.
    frame = sprite("Frame", "panel_bg", (0, 0), (90, 54), color="#2486BBFF", depth=40)
    frame["components"][0]["fields"]["pivot"] = "Left"
    text = label("Text", "", pos=(7, 0), size=(76, 30), font_size=20, depth=41, align="Left",
                 overflow="ResizeFreely")
    text["components"][0]["fields"]["pivot"] = "Left"
    bubble = inactive({"name": "Bubble", "children": [
        frame, race_sprite("Emoji", "chat_smile", (30, 0), (40, 40), depth=41), text],
        "components": [{"type": "RealPVPRoomMemberChat", "fields": {
            "m_frame": _ref(path + "/Bubble/Frame#UISprite"), "m_emoji": _ref(path + "/Bubble/Emoji#UISprite"),
            "m_contentLabel": _ref(path + "/Bubble/Text#UILabel")}}]})

    def picker(name, kind, title, size, container, item, fields):
        p = path + "/" + name
        mask = widget("Mask", (4000, 4000), depth=44, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": p + "#" + kind, "method": "OnClickMask"}]}}])
        mask["components"][0]["fields"]["collider"] = True
        back = sprite("Back", "panel_bg", (0, 0), size, color="#1B2238F0", depth=45)
        back["components"][0]["fields"]["collider"] = True
        node = inactive({"name": name, "pos": [0, -120, 0], "children": [
            mask, back,
            label("Title", title, pos=(0, size[1] / 2 - 26), size=(300, 34), font_size=22, depth=46,
                  color="#FFE14DFF"),
            container, inactive(item)]})
        node["components"] = [{"type": kind, "fields": dict(fields, m_clickMask=_ref(p + "/Mask"))}]
        return node

    emoji_item = race_sprite("Item", "chat_smile", (0, 0), (60, 60), depth=47, extra=[{"type": "UIButton"}])
    emoji_item["components"][0]["fields"]["collider"] = True
    emoji_table = {"name": "Table", "pos": [-180, 20, 0], "components": [
        {"type": "UITable", "fields": {"columns": 6, "padding": [2, 2]}}]}
    emoji_panel = picker("EmojiPanel", "RealPVPRoomEmojiPanel", "表情", (460, 170), emoji_table, emoji_item,
                         {"m_table": _ref(path + "/EmojiPanel/Table#UITable"),
                          "m_emojiItem": _ref(path + "/EmojiPanel/Item")})
    word_item = sprite("Item", "panel_bg", (0, 0), (200, 50), color="#3D7BD9FF", depth=47,
                       extra=[{"type": "UIButton"}])
    word_item["components"][0]["fields"]["collider"] = True
    word_item["children"] = [label("Label", "", size=(190, 40), font_size=22, depth=48)]
    word_grid = {"name": "Grid", "pos": [-105, -12, 0], "components": [{"type": "UIGrid", "fields": {
        "cellWidth": 210, "cellHeight": 60, "maxPerLine": 2}}]}
    word_panel = picker("WordPanel", "RealPVPRoomWordPanel", "常用语", (460, 130), word_grid, word_item,
                        {"m_grid": _ref(path + "/WordPanel/Grid#UIGrid"),
                         "m_wordItem": _ref(path + "/WordPanel/Item")})
    node = inactive({"name": path.split("/")[-1], "children": [
        field, calls_button("Send", "发送", (40, 0), bar, "OnClickBtnSend", size=(86, 56), colour="button_green",
                            depth=32),
        emoji_btn,
        calls_button("WordButton", "常用语", (256, 0), bar, "OnClickWordBtn", size=(110, 56), depth=32),
        bubble, emoji_panel, word_panel]})
    node["components"] = [{"type": "RoomChatBarComponent", "fields": {
        "m_chatInput": _ref(path + "/Input#UIInput"), "m_chatBubble": _ref(path + "/Bubble"),
        "m_emojiPanel": _ref(path + "/EmojiPanel"), "m_wordPanel": _ref(path + "/WordPanel")}}]
    return node


def real_pvp_room_screen():
    stage, stage_comp = pvp_stage([], (0, -1400000, 0))
    btn = lambda n, text, pos, method, size=(200, 64), colour="button_blue": calls_button(
        n, text, pos, "#HRealPVPRoom", method, size=size, colour=colour, depth=12)
    start = btn("StartButton", "准备", (0, 0), "StartRoomRun", (280, 84), "button_green")
    grey = inactive(sprite("StartGrey", "button_check_grey", (0, 0), (280, 84), color="#7A8499FF", depth=12))
    grey["children"] = [label("Label", "准备", size=(264, 72), font_size=26, depth=13)]
    loading = inactive(sprite("Loading", "white", (0, 0), (600, 24), color="#1F2A44FF", depth=12, extra=[
        {"type": "UIProgressBar", "fields": {"foreground": {"ref": "Bottom/Loading/Fill#UISprite"}}}]))
    loading["children"] = [sprite("Fill", "white", (0, 0), (600, 24), color="#8BCE3EFF", depth=13),
                           label("Caption", "正在进入比赛…", pos=(0, 36), size=(400, 30), font_size=20, depth=13)]
    share = {"name": "ShareBar", "children": [
        label("RoomNum", "房间号：", pos=(0, 0), size=(360, 40), font_size=26, depth=6, color="#FFE14DFF"),
        {"name": "ShareButtons", "children": [
            calls_button("QQ", "QQ邀请", (-90, -56), "#HRealPVPRoom", "OnClickBtnQQShare", size=(160, 52), depth=12),
            calls_button("WeChat", "微信邀请", (90, -56), "#HRealPVPRoom", "OnClickBtnWeChatShare", size=(160, 52),
                         depth=12)]}]}
    share["children"][1]["children"][0]["children"].append(sprite("Icon", "icon_qq_90", (-60, 0), (36, 36), depth=14,
                                                                   sliced=False))
    share["children"][1]["children"][1]["children"].append(sprite("Icon", "weixin_01", (-60, 0), (36, 36), depth=14,
                                                                   sliced=False))
    root = screen_root("RealPVPRoom", [
        sprite("Background", "white", size=(4000, 4000), color="#24345CFF", depth=0),
        anchored("Top", "Top", (0, -100), [
            race_sprite("Badge", "pvp_tb", (-330, 0), (56, 56), depth=6),
            label("Title", "的对战房间", size=(560, 56), font_size=38, depth=6),
            label("Mode", "三人道具赛 · 好友开黑", pos=(0, -44), size=(600, 30), font_size=20, depth=6,
                  color="#B8C7E6FF")]),
        anchored("TopLeft", "TopLeft", (110, -100), [btn("BackButton", "返回", (0, 0), "OnClickBack", (160, 56))]),
        anchored("TopRight", "TopRight", (-200, -100), [share]),
        {"name": "Slots", "pos": [0, 10, 0], "children": [room_member_slot(i, x) for i, x in
                                                             enumerate((-340, 0, 340))]},
        anchored("Bottom", "Bottom", (0, 90), [start, grey, loading]),
        # Where the room chat bar is made from its template (below) when the screen starts: drawn at
        # four fifths of its size, it ends left of the start button.
        dict(anchored("BottomLeft", "BottomLeft", (240, 90), []), scale=[0.8, 0.8, 1]),
        room_chat_bar("ChatBarPrefab"),
        texture("ModelView", "", size=(1280, 720), depth=5), stage,
        room_invite_panel()], panel_depth=2)
    root["components"].append(stage_comp)
    root["components"][0] = {"type": "HRealPVPRoom", "fields": {
        "_txtRoomTitle": {"ref": "Top/Title#UILabel"}, "_txtRoomNum": {"ref": "TopRight/ShareBar/RoomNum#UILabel"},
        "_members": [{"ref": "Slots/Slot%d#HRealPVPRoomMember" % i} for i in range(3)],
        "_btnBack": {"ref": "TopLeft/BackButton"}, "_btnStart": {"ref": "Bottom/StartButton"},
        "_btnStartGrey": {"ref": "Bottom/StartGrey"}, "_txtBtnStart": {"ref": "Bottom/StartButton/Label#UILabel"},
        "_txtBtnStartGrey": {"ref": "Bottom/StartGrey/Label#UILabel"},
        "_inviteMember": {"ref": "Invite#HRealPVPInviteRoomMember"}, "_sliderLoading": {"ref": "Bottom/Loading#UIProgressBar"},
        "_conShareBar": {"ref": "TopRight/ShareBar"}, "_conShareBtns": {"ref": "TopRight/ShareBar/ShareButtons"},
        "m_chatBarParent": {"ref": "BottomLeft"}, "m_chatBarPrefab": {"ref": "ChatBarPrefab"},
        "modelStage": {"ref": "#UIModelStage"},
        "_standardScale": 14}}
    return root


def real_pvp_create_room_popup():
    target = "#HRealPVPCreateOrJoinRoom"
    field = {"name": "Input", "pos": [0, 40, 0], "components": [
        {"type": "UISprite", "fields": {"atlas": ATLAS, "spriteName": "panel_bg", "type": "Sliced", "width": 380,
                                        "height": 64, "color": "#FFFFFFFF", "depth": 20, "collider": True}},
        {"type": "UIInput", "fields": {"label": {"ref": "Input/Text#UILabel"}, "characterLimit": 12,
                                       "defaultText": "输入房间号"}}],
        "children": [label("Text", "输入房间号", size=(360, 50), font_size=28, color="#1F2A44FF", depth=21)]}
    root = screen_root("RealPVPCreateRoomPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(640, 460), color="#2C3E66FF", depth=10),
        race_sprite("Icon", "chat_thumb", (-250, 180), (72, 72), depth=19),
        label("Title", "好友约战", pos=(0, 180), size=(420, 50), font_size=34, depth=20),
        label("Desc", "输入好友的房间号加入，或创建新房间邀请好友", pos=(0, 120), size=(560, 36), font_size=20, depth=20,
              color="#B8C7E6FF"),
        field,
        calls_button("JoinButton", "加入房间", (-130, -70), target, "OnClickBtnJoin", size=(220, 68), depth=22),
        calls_button("CreateButton", "创建房间", (130, -70), target, "OnClickBtnCreate", size=(220, 68),
                     colour="button_green", depth=22),
        label("Hint", "房间最多三人，房主开始对战", pos=(0, -160), size=(560, 30), font_size=18, depth=20,
              color="#B8C7E6FF"),
        calls_button("CloseButton", "X", (290, 200), target, "OnClickBtnClose", size=(48, 48), depth=22)],
        popup=True, panel_depth=49)
    root["components"][0] = {"type": "HRealPVPCreateOrJoinRoom", "fields": {
        "_txtJoinRoomID": {"ref": "Input#UIInput"}}}
    return root


HAND_MADE_SCREENS["RealPVPRoom"] = real_pvp_room_screen
HAND_MADE_POPUPS["RealPVPCreateRoomPopup"] = real_pvp_create_room_popup


HAND_MADE_POPUPS.update({"RealPvpSeasonRewardPopup": season_reward_popup,
                         "RealPvpSeasonAnnouncementPopup": season_announcement_popup,
                         "RealPvpRankListPopup": rank_list_popup})


def real_pvp_match_slot(i, x):
    """One player slot of the ranked race's matching screen: the filled and the empty background, the
    silhouette and spinner of a searching slot, the number, name, rank frame, VIP mark, rank badge and the
    guide where the model stands."""
    path = "Slots/Slot%d" % i
    spin = dsprite("Spinner", "pvp_search", (0, 40), (110, 110), depth=24)
    spin["components"].append({"type": "TweenRotation", "fields": {"from": [0, 0, 0], "to": [0, 0, -360],
                                                                    "duration": 1.2, "style": "Loop"}})
    frame = {"name": "RankBox", "pos": [0, 40, 0], "children": [
        race_sprite("Piece%d" % k, "Frame_copper_%02d" % (k + 1), ((-96 if k in (0, 2) else 96),
                                                                    (120 if k < 2 else -120)), (40, 40), depth=23)
        for k in range(4)]}
    frame["components"] = [{"type": "RankBox", "fields": {
        "spriteBox": [{"ref": "%s/RankBox/Piece%d#UISprite" % (path, k)} for k in range(4)]}}]
    slot = {"name": "Slot%d" % i, "pos": [x, 0, 0], "children": [
        sprite("Filled", "panel_bg", (0, 20), (250, 330), color="#2C3E66FF", depth=20),
        inactive(sprite("Empty", "panel_bg", (0, 20), (250, 330), color="#1A2238FF", depth=20)),
        inactive(psprite("Silhouette", "slick", (0, 50), (120, 120), depth=21, color="#FFFFFF40")),
        label("Index", str(i + 1), pos=(-100, 165), size=(40, 36), font_size=28, depth=24, color="#FFE650FF"),
        # The VIP mark and the name in one row, laid out again as the mark shows or hides.
        {"name": "NameRow", "pos": [-123, -103, 0], "components": [{"type": "UITable", "fields": {
            "columns": 0, "padding": [2, 0]}}], "children": [
            inactive(psprite("Vip", "cjhy_003", (0, 0), (36, 28), depth=25)),
            label("Name", "", pos=(0, 0), size=(200, 34), font_size=24, depth=24)]},
        inactive(pvp_treasure_cell("Treasure", (95, 165), path)),
        inactive(spin), frame,
        inactive({"name": "RankBadge", "pos": [0, 150, 0], "children": [
         dsprite("Badge", "pvp_success", (0, 0), (48, 48), depth=25),
         label("Text", "", pos=(0, -30), size=(220, 28), font_size=20, depth=25, color="#FFD966FF")]}),
        widget("ModelAnchor", (200, 260), pos=(0, -100), depth=21)]}
    ref = lambda q: {"ref": "%s/%s" % (path, q)}
    slot["components"] = [{"type": "PvpMatchingPlayer", "fields": {
        "labelIndex": ref("Index#UILabel"), "labelName": ref("NameRow/Name#UILabel"),
        "spriteBG01": ref("Filled#UISprite"),
        "spriteBG02": ref("Empty#UISprite"), "spritePlayerm": ref("Silhouette#UISprite"),
        "tranPlayer": ref("ModelAnchor"), "rotation": ref("Spinner"), "rankBox": ref("RankBox#RankBox"),
        "_imgVIP": ref("NameRow/Vip#UISprite"), "sptiteBG": ref("RankBadge/Badge#UISprite"),
        "labelRank": ref("RankBadge/Text#UILabel"), "objRank": ref("RankBadge"),
        "treasure": ref("Treasure#TreasureItem"), "_table": ref("NameRow#UITable"),
        "modelStage": {"ref": "#UIModelStage"}}}]
    return slot


def real_pvp_match_screen():
    """The ranked race's matching screen: three player slots, the second counter and tip, the loading bar
    once a match is found, and the retry panel of a failed search (with its busy countdown)."""
    name = "RealPVPMatchScreen"
    stage, stage_comp = pvp_stage([], (0, -1200000, 0))
    bar = sprite("Loading", "white", (0, 20), (600, 22), color="#35B04AFF", depth=31)
    bar["components"][0]["fields"].update({"type": "Filled", "fillDirection": "Horizontal", "fillAmount": 0})
    btn = lambda n, text, pos, method, size=(220, 64), colour="button_blue": calls_button(
        n, text, pos, "#RealPVPMatchPopUp", method, size=size, colour=colour, depth=32)
    closed = sprite("RetryClosed", "button_blue", (0, -250), (240, 70), color="#5A6072FF", depth=32)
    closed["children"] = [label("Label", "重新匹配", size=(220, 56), font_size=24, depth=33, color="#B0B4BEFF")]
    root = screen_root(name, [
        sprite("Background", "white", size=(4000, 4000), color="#1B2847FF", depth=0),
        anchored("Top", "Top", (0, -70), [label("Title", "道具赛", pos=(0, 0), size=(600, 56), font_size=40, depth=6)]),
        anchored("TopLeft", "TopLeft", (110, -70), [btn("BackButton", "返回", (0, 0), "CloseUI", (160, 56))]),
        {"name": "Slots", "pos": [0, 40, 0], "children": [real_pvp_match_slot(i, x)
                                                          for i, x in enumerate((-380, 0, 380))]},
        texture("ModelView", "", size=(1280, 720), depth=22),
        inactive(dsprite("Success", "pvp_success", (0, 250), (120, 120), depth=30)),
        {"name": "MatchInfo", "pos": [0, -330, 0], "children": [
            label("Tip", "正在匹配玩家…", pos=(0, 120), size=(700, 50), font_size=40, depth=31, color="#B8C7E6FF"),
            label("Time", "0秒", pos=(0, 70), size=(300, 40), font_size=28, depth=31),
            inactive(bar)]},
        inactive({"name": "MatchReset", "children": [
         label("Failed", "暂时没有匹配到对手", pos=(0, -190), size=(600, 36), font_size=26, depth=31),
         btn("Retry", "重新匹配", (0, -250), "OnResetMacth", (240, 70), "button_green"),
         inactive(closed),
         label("BusyTime", "", pos=(0, -300), size=(500, 30), font_size=20, depth=31, color="#B8C7E6FF")]}),
        stage], panel_depth=3)
    root["components"][0] = {"type": "RealPVPMatchPopUp", "fields": {
        "_successEffect": {"ref": "Success"}, "_txtTitle": {"ref": "Top/Title#UILabel"},
        "players": [{"ref": "Slots/Slot%d#PvpMatchingPlayer" % i} for i in range(3)],
        "sliderLoading": {"ref": "MatchInfo/Loading#UISprite"}, "timeLabel": {"ref": "MatchInfo/Time#UILabel"},
        "tipLabel": {"ref": "MatchInfo/Tip#UILabel"}, "objMatchInfo": {"ref": "MatchInfo"},
        "objMatchReset": {"ref": "MatchReset"}, "buttonRankStart": {"ref": "MatchReset/Retry"},
        "buttonRankStartClose": {"ref": "MatchReset/RetryClosed"},
        "labelServerBusyWaitTime": {"ref": "MatchReset/BusyTime#UILabel"}, "modelStage": {"ref": "#UIModelStage"}}}
    root["components"].append(stage_comp)
    return root


HAND_MADE_SCREENS["RealPVPMatchScreen"] = real_pvp_match_screen


def race_share_card():
    """The player's card of the race's share pictures, with the race's QR code over the app icon."""
    card = player_card()
    card["children"].append({"name": "QCode", "pos": [240, 0, 0], "components": [{"type": "HUIQCode", "fields": {
        "_imgQCode": {"ref": "PlayerCard/QCode/QR#UITexture"},
        "_imgAppIcon": {"ref": "PlayerCard/QCode/AppIcon#UITexture"}}}], "children": [
        inactive(texture("QR", "", (0, 0), (100, 100), depth=72)), texture("AppIcon", "", (0, 0), (28, 28), depth=73)]})
    return card


def real_pvp_result_data():
    """The ranked race's score screen: the place, the points breakdown and total, the rank detail with the
    rank animation's tip, the protection notice and the continue button."""
    name = "RealPVPResultData"
    detail = rank_detail("Card/LevelDetail", (0, 60))
    tip = inactive(label("RankTip", "", pos=(0, 200), size=(300, 40), font_size=30, depth=40, color="#FFE14DFF"))
    glow = inactive(race_sprite("AddStar", "PVP_TuSu_001", (0, -18), (44, 44), depth=41))
    lost = inactive(race_sprite("DelStar", "PVP_TuSu_002", (0, -18), (36, 36), depth=41))
    flying = inactive(race_sprite("ScoreStar", "PVP_TuSu_001", (0, 0), (30, 30), depth=42))
    light = inactive(race_sprite("StarLight", "pvp_energy_light", (0, 0), (44, 44), depth=27))
    card = {"name": "Card", "pos": [-250, 0, 0], "children": [
        sprite("Back", "panel_bg", (0, 0), (420, 480), color="#1F2A44E0", depth=5), detail,
        {"name": "Effects", "pos": [0, 60, 0], "children": [tip, glow, lost, flying, light]}]}
    card["components"] = [{"type": "RealPvpControl", "fields": {
        "detail": {"ref": "Card/LevelDetail#PvpIntegralLevelDetail"}, "labelRankTip": {"ref": "Card/Effects/RankTip#UILabel"},
        "objAddStar": {"ref": "Card/Effects/AddStar"}, "delStar": {"ref": "Card/Effects/DelStar"},
        "tranScoreStar": {"ref": "Card/LevelDetail/Bar"}, "objScoreStar": {"ref": "Card/Effects/ScoreStar"},
        "objScoreStarLight": {"ref": "Card/Effects/StarLight"}}}]
    cont = calls_button("Continue", "查看排名", (0, 0), "#RealPVPResultDataScreen", "InResultEntry",
                        size=(240, 70), colour="button_green", depth=30)
    root = screen_root(name, [
        sprite("Dim", "white", size=(4000, 4000), color="#101830F0", depth=0),
        label("Title", "比赛结束", pos=(0, 300), size=(600, 56), font_size=40, depth=6),
        card,
        {"name": "Score", "pos": [230, 40, 0], "children": [
            sprite("Back", "panel_bg", (0, 0), (460, 420), color="#1F2A44E0", depth=5),
            label("Place", "第1名", pos=(0, 160), size=(400, 50), font_size=36, depth=8, color="#FFE14DFF"),
            # The breakdown's lines and their values side by side, from the top left of the lines.
            {"name": "Breakdown", "pos": [-190, 120, 0], "components": [
                {"type": "UITable", "fields": {"columns": 2}}], "children": [
                label("Lines", "", pos=(150, -100), size=(300, 200), font_size=24, depth=8, align="Left",
                      overflow="ResizeHeight"),
                label("Values", "", pos=(360, -100), size=(100, 200), font_size=24, depth=8, align="Left",
                      overflow="ResizeHeight", color="#7CE07CFF")]},
            label("TotalCaption", "总积分", pos=(-100, -150), size=(160, 36), font_size=26, depth=8),
            label("Total", "+0", pos=(90, -150), size=(160, 36), font_size=30, depth=8, color="#7CE07CFF")]},
        inactive({"name": "UnDrop", "pos": [230, -210, 0], "children": [
         label("Tip", "", pos=(0, 0), size=(460, 30), font_size=20, depth=8, color="#B8C7E6FF")]}),
        # The continue button, and the share button beside it where sharing is on.
        {"name": "Buttons", "pos": [0, -290, 0], "components": [{"type": "HHorizontalGrid", "fields": {"space": 300}}],
         "children": [cont, calls_button("ShareButton", "分享", (300, 0), "#RealPVPResultDataScreen",
                                         "GotoShareScreenShot", size=(180, 70), depth=30)]},
        race_share_card(), share_panel()], panel_depth=46)
    root["components"][0] = {"type": "RealPVPResultDataScreen", "fields": {
        "_btnShare": {"ref": "Buttons/ShareButton"}, "_uiShare": {"ref": "SharePanel#HUIShare"},
        "_horizontalGrid": {"ref": "Buttons#HHorizontalGrid"}, "tableScore": {"ref": "Score/Breakdown#UITable"},
        "_uiPlayer": {"ref": "PlayerCard"},
        "levelDetail": {"ref": "Card/LevelDetail#PvpIntegralLevelDetail"}, "pvpControl": {"ref": "Card#RealPvpControl"},
        "labelPvpIndex": {"ref": "Score/Place#UILabel"}, "labelScoreAddDesc1": {"ref": "Score/Breakdown/Lines#UILabel"},
        "labelScoreAddDesc2": {"ref": "Score/Breakdown/Values#UILabel"}, "labelTotal": {"ref": "Score/Total#UILabel"},
        "labelUnDropTip": {"ref": "UnDrop/Tip#UILabel"}, "objUnDropTup": {"ref": "UnDrop"},
        "buttonClose": {"ref": "Buttons/Continue"}}}
    return root


def ref_path(owner, rest):
    return {"ref": "%s/%s" % (owner, rest)}


def real_pvp_result_row(i):
    """One placings row: place, name, run time, rank frame, place reward and the add-friend button."""
    path = "Rows/Row%d" % i
    add = calls_button("Add", "加好友", (330, 0), path + "#RealPVPResultEntryPlayerInfo", "OnClickBtnAdd",
                       size=(120, 44), depth=14)
    # The super VIP's badge after the name; on the own row it offers the membership.
    vip = psprite("Vip", "cjhy_003", (-70, 0), (36, 28), depth=13)
    vip["components"][0]["fields"]["collider"] = True
    vip["components"].append({"type": "UIButton", "fields": {"onClick": [
        {"target": "#RealPVPResultEntryScreen", "method": "OnClickVIP"}]}})
    # The whole row opens the racer's profile.
    back = sprite("Back", "white", (0, 0), (900, 68), color="#2E3E66FF", depth=10)
    back["components"][0]["fields"]["collider"] = True
    back["components"].append({"type": "UIButton", "fields": {"onClick": [
        {"target": path + "#RealPVPResultEntryPlayerInfo", "method": "CheckPlayerInfo"}]}})
    row = {"name": "Row%d" % i, "pos": [0, -74 * i, 0], "children": [
        back,
        label("Place", str(i + 1), pos=(-400, 0), size=(60, 50), font_size=34, depth=12, color="#FFE14DFF"),
        psprite("Head", "slick", (-345, 0), (44, 44), depth=11),
        inactive(texture("Picture", "", (-345, 0), (44, 44), depth=11)),
        psprite("Frame", "PVP_dwk_1", (-345, 0), (54, 54), depth=12),
        label("Name", "", pos=(-185, 0), size=(250, 40), font_size=26, depth=12, align="Left"),
        inactive(vip),
        label("Time", "", pos=(20, 0), size=(180, 40), font_size=24, depth=12),
        inactive(label("Integral", "", pos=(140, 0), size=(120, 40), font_size=22, depth=12)),
        # The better the place, the bigger the coin picture.
        inactive({"name": "Reward", "pos": [180, 0, 0], "children": [
         sprite("Icon", "white", (0, 0), (40, 40), depth=12, sliced=False),
         label("Num", "0", pos=(50, 0), size=(80, 36), font_size=22, depth=12, align="Left")],
         "components": [{"type": "RealPVPResultEntryRankAward", "fields": {
             "spriteRewardIcon": ref_path(path, "Reward/Icon#UISprite"),
             "labelRewardNum": ref_path(path, "Reward/Num#UILabel"), "showLv": (1, 2, 0)[i % 3]}}]}),
        inactive(add)]}
    ref = lambda q: {"ref": "%s/%s" % (path, q)}
    row["components"] = [{"type": "RealPVPResultEntryPlayerInfo", "fields": {
        "labelName": ref("Name#UILabel"), "labelTime": ref("Time#UILabel"), "labelPlace": ref("Place#UILabel"),
        "_imgBackground": ref("Back#UISprite"), "_btnAdd": ref("Add"),
        "_Reward": ref("Reward#RealPVPResultEntryRankAward"),
        "_labelIntegral": ref("Integral#UILabel"), "_imgVIP": ref("Vip#UISprite"), "buttonVIP": ref("Vip"),
        "_spriteDwk": ref("Frame#UISprite"), "spriteHead": ref("Head#UISprite"), "textureHead": ref("Picture#UITexture"), "_clrPlayer": "#466EBEFF", "_clrOddNormal": "#263458FF",
        "_clrEvenNormal": "#2E3E66FF"}}]
    return row


def role_name(i, x):
    """The name over place i's model; the screen raises it to the model's height."""
    node = label("Name%d" % i, "", pos=(x, 70), size=(260, 34), font_size=24, depth=9)
    node["components"].append({"type": "RealPVPResultRoleInfo", "fields": {
        "labelName": {"ref": "Roles/Name%d#UILabel" % i}}})
    return node


def real_pvp_result_entry():
    """The placings after a race: a model and a name over it per place, a row per racer, run again, back,
    and the feedback button with its panel."""
    name = "RealPVPResultEntry"
    stage, stage_comp = pvp_stage([], (0, -1300000, 0))
    btn = lambda n, text, pos, method, size=(220, 64), colour="button_blue": calls_button(
        n, text, pos, "#RealPVPResultEntryScreen", method, size=size, colour=colour, depth=30)
    again = btn("RunAgain", "重新对战", (200, -320), "OnButtonFight", (240, 56), "button_green")
    root = screen_root(name, [
        sprite("Background", "white", size=(4000, 4000), color="#1B2847FF", depth=0),
        label("Title", "比赛排名", pos=(0, 320), size=(600, 56), font_size=40, depth=6),
        {"name": "Roles", "pos": [0, 100, 0], "children": [
            widget("Anchor%d" % i, (200, 220), pos=(x, -150), depth=8) for i, x in enumerate((-300, 0, 300))] + [
            role_name(i, x) for i, x in enumerate((-300, 0, 300))]},
        texture("ModelView", "", size=(1280, 720), depth=8),
        # Above the table, left of the first place's model: over a row it would cover the own name.
        inactive(label("NewRecord", "新纪录!", pos=(-400, -64), size=(120, 30), font_size=22, depth=13,
                       color="#FF7040FF")),
        {"name": "Rows", "pos": [0, -115, 0], "children": [real_pvp_result_row(i) for i in range(3)]},
        {"name": "RewardCaption", "pos": [180, -72, 0], "children": [
            label("Text", "名次奖励", size=(160, 30), font_size=20, depth=9, color="#B8C7E6FF")]},
        btn("Back", "返回", (-200, -320), "SendReapPvpBack", (240, 56)),
        again,
        inactive(btn("Submit", "反馈", (480, -320), "OnButtonSubmit", (140, 56))),
        # A league final's return by itself: the seconds left, beside the back button.
        inactive(label("FinalWaitTime", "", pos=(-200, -272), size=(160, 30), font_size=22, depth=30,
                       color="#FFE14DFF")),
        inactive(btn("ShareButton", "分享", (480, 320), "GotoShareScreenShot", (140, 56))),
        race_share_card(), share_panel(), stage], panel_depth=4)
    root["components"][0] = {"type": "RealPVPResultEntryScreen", "fields": {
        "playersInfo": [{"ref": "Rows/Row%d#RealPVPResultEntryPlayerInfo" % i} for i in range(3)],
        "rolesInfo": [{"ref": "Roles/Name%d#RealPVPResultRoleInfo" % i} for i in range(3)],
        "rolesAnchor": [{"ref": "Roles/Anchor%d" % i} for i in range(3)],
        "_btnRunAgain": {"ref": "RunAgain"}, "_txtRunAgain": {"ref": "RunAgain/Label#UILabel"},
        "_txtReward": {"ref": "RewardCaption"}, "tranNewHeight": {"ref": "NewRecord"}, "_submit": {"ref": "Submit"},
        "_btnShare": {"ref": "ShareButton"}, "_uiShare": {"ref": "SharePanel#HUIShare"},
        "_uiPlayer": {"ref": "PlayerCard"}, "_labelLeagueFinalWaitTime": {"ref": "FinalWaitTime#UILabel"},
        "modelStage": {"ref": "#UIModelStage"}}}
    root["components"].append(stage_comp)
    return root


HAND_MADE_SCREENS["RealPVPResultEntry"] = real_pvp_result_entry
HAND_MADE_SCREENS["RealPVPResultData"] = real_pvp_result_data


def update_app_popup():
    """The update prompt: three title words, the change list and OK beside the character."""
    root = screen_root("UpdateAppPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(680, 440), color="#2C3E66FF", depth=1), character_view(),
        label("Update", "更新", pos=(20, 165), size=(140, 44), font_size=32, depth=3),
        label("The", "最新", pos=(130, 165), size=(100, 44), font_size=32, color="#FFD54FFF", depth=3),
        label("App", "版本", pos=(230, 165), size=(120, 44), font_size=32, depth=3),
        label("ChangeList", "新内容", pos=(110, 30), size=(420, 200), font_size=22, depth=3, align="Left",
              overflow="ShrinkContent"),
        game_button("OkButton", "立即更新", (110, -170), "UpdateApp", "OkClicked", sprite_name="button_green"),
        game_button("CloseButton", "X", (300, 190), "UpdateApp", "CloseClicked", size=(56, 56))],
        popup=True, panel_depth=42)
    root["components"][0] = {"type": "UpdateApp", "fields": {
        "updateLabel": {"ref": "Update#UILabel"}, "theLabel": {"ref": "The#UILabel"},
        "appLabel": {"ref": "App#UILabel"}, "okLabel": {"ref": "OkButton/Label#UILabel"},
        "changeListLabel": {"ref": "ChangeList#UILabel"}, "characterView": {"ref": "CharacterView#UITexture"}}}
    return root


def public_popup():
    """The public notice: title, the date line with the text, and OK (or the way to the promoted item)."""
    root = screen_root("Publicpopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(680, 440), color="#2C3E66FF", depth=1), character_view(),
        label("TitleLine1", "游戏公告", pos=(110, 165), size=(420, 44), font_size=30, depth=3),
        label("TitleLine2", "", pos=(110, 125), size=(420, 30), font_size=20, depth=3),
        label("TitleLine3", "", pos=(110, 100), size=(420, 30), font_size=20, depth=3),
        label("Line1Big", "", pos=(110, 10), size=(420, 180), font_size=22, depth=3, align="Left",
              overflow="ShrinkContent"),
        label("Line2Small", "", pos=(110, -100), size=(420, 30), font_size=18, depth=3),
        game_button("OkButton", "确定", (110, -170), "PublicPopup", "OkClicked", sprite_name="button_green"),
        inactive(game_button("GoToCharacterButton", "去看看", (110, -170), "PublicPopup", "OkClicked",
                             sprite_name="button_green")),
        game_button("CloseButton", "X", (300, 190), "PublicPopup", "CloseClicked", size=(56, 56))],
        popup=True, panel_depth=42)
    root["components"][0] = {"type": "PublicPopup", "fields": {
        "titleLine1": {"ref": "TitleLine1#UILabel"}, "line1Big": {"ref": "Line1Big#UILabel"},
        "buttonText": {"ref": "OkButton/Label#UILabel"}, "titleLine2": {"ref": "TitleLine2#UILabel"},
        "titleLine3": {"ref": "TitleLine3#UILabel"}, "line2Small": {"ref": "Line2Small#UILabel"},
        "_goToCharacterButton": {"ref": "GoToCharacterButton"}, "_okButton": {"ref": "OkButton"},
        "_closeButton": {"ref": "CloseButton"}, "characterView": {"ref": "CharacterView#UITexture"}}}
    return root


HAND_MADE_POPUPS.update({"UpdateAppPopup": update_app_popup, "Publicpopup": public_popup})

def privacy_policy_popup():
    """The privacy question: a plain object that removes itself on either answer."""
    root = screen_root("PrivacyPolicyPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(560, 300), color="#2C3E66FF", depth=1),
        label("Title", "是否阅读隐私政策？", pos=(0, 50), size=(500, 120), font_size=28, depth=3,
              overflow="ResizeHeight"),
        calls_button("NoButton", "不了", (-120, -90), "#PrivacyPolicyPopUp", "ClosePopup", size=(200, 64), depth=4),
        calls_button("YesButton", "阅读", (120, -90), "#PrivacyPolicyPopUp", "ReadPrivacyPolicy", size=(200, 64),
                     colour="button_green", depth=4)], popup=True, panel_depth=40)
    # The question itself is a plain component; the popup screen beside it lets the menus open the asset.
    root["components"].insert(1, {"type": "PrivacyPolicyPopUp", "fields": {
        "popupTitle": {"ref": "Title#UILabel"}, "noButtonLabel": {"ref": "NoButton/Label#UILabel"},
        "yesButtonLabel": {"ref": "YesButton/Label#UILabel"}}})
    return root


def login_choice_popup():
    """The app store channel's login choice at start: normal or visitor."""
    root = screen_root("LoginHalvexOnGameStartPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(560, 320), color="#2C3E66FF", depth=1),
        label("Title", "选择登录方式", pos=(0, 100), size=(500, 44), font_size=30, depth=3),
        calls_button("NormalLogin", "账号登录", (0, 10), "#LoginHalvexOnGameStartPopup", "NormalLoginButton",
                     size=(300, 64), colour="button_green", depth=4),
        calls_button("VisitorLogin", "游客登录", (0, -80), "#LoginHalvexOnGameStartPopup", "VisitorLoginButton",
                     size=(300, 64), depth=4)], popup=True, panel_depth=40)
    root["components"][0] = {"type": "LoginHalvexOnGameStartPopup", "fields": {
        "normalLoginLabel": {"ref": "NormalLogin/Label#UILabel"},
        "visitorLoginLabel": {"ref": "VisitorLogin/Label#UILabel"}}}
    return root


HAND_MADE_POPUPS.update({"PrivacyPolicyPopup": privacy_policy_popup, "LoginHalvexOnGameStartPopup": login_choice_popup})


def wechat_login_popup():
    """The login choice of the WeChat edition: QQ, WeChat or guest, the wait and the restart question."""
    target = "#WeChatLoginPopup"
    restart = inactive(group("RestartPopup", (0, 0), [
        sprite("Frame", "panel_bg", size=(520, 260), color="#1B2A4AFF", depth=20),
        label("Text", "此账号的数据在另一个存档中，重启游戏后切换", pos=(0, 50), size=(460, 90), font_size=22, depth=21,
              overflow="ResizeHeight"),
        calls_button("Restart", "重启", (-110, -70), target, "restart", size=(180, 60), colour="button_green",
                     depth=22),
        calls_button("Cancel", "取消", (110, -70), target, "RestartCanceled", size=(180, 60), depth=22)]))
    overlay = inactive(group("LoadingOverlay", (0, 0), [
        sprite("Shade", "white", size=(4000, 4000), color="#000000A0", depth=15),
        label("Text", "登录中…", pos=(0, 0), size=(400, 44), font_size=28, depth=16)]))
    root = screen_root("WeChat_Login_Popup", [
        inactive(sprite("Background", "white", size=(4000, 4000), color="#10182CFF", depth=0)),
        sprite("Frame", "panel_bg", size=(600, 420), color="#2C3E66FF", depth=1),
        label("Title", "登录游戏", pos=(0, 160), size=(500, 44), font_size=32, depth=3),
        calls_button("WeChatButton", "微信登录", (0, 60), target, "OnClickButtonWeChat", size=(320, 64),
                     colour="button_green", depth=4),
        calls_button("QQButton", "QQ登录", (0, -30), target, "OnClickButtonQQ", size=(320, 64), depth=4),
        calls_button("GuestButton", "游客登录", (0, -120), target, "OnClickButtonGuest", size=(320, 64), depth=4),
        # the alert button: leaves the game
        calls_button("AlertButton", "退出游戏", (0, -180), target, "alertButtonClickedEvent", size=(200, 44), depth=4),
        overlay, restart], popup=True, panel_depth=44)
    # Texts shared with other screens' ids: named here.
    for child, ident in (("WeChatButton", "WECHAT_LOGIN_WECHAT"), ("QQButton", "WECHAT_LOGIN_QQ"),
                         ("GuestButton", "VISITOR_LOGIN_BUTTON")):
        with_text_id(next(c for c in root["children"] if c["name"] == child)["children"][0], ident)
    root["components"][0] = {"type": "WeChatLoginPopup", "fields": {
        "labelWeChatButton": {"ref": "WeChatButton/Label#UILabel"}, "labelQQButton": {"ref": "QQButton/Label#UILabel"},
        "labelGuestButton": {"ref": "GuestButton/Label#UILabel"}, "LoadingOverlay": {"ref": "LoadingOverlay"},
        "RestartPopup": {"ref": "RestartPopup"}, "_background": {"ref": "Background"}}}
    return root


def wechat_hint_popup():
    """The newcomer's hint of the WeChat edition, or the request to log in before a purchase."""
    target = "#WeChatHintPopup"
    root = screen_root("WeChatHintPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(560, 320), color="#2C3E66FF", depth=1),
        label("Desc0", "登录微信账号，进度不会丢失", pos=(0, 50), size=(500, 100), font_size=26, depth=3,
              overflow="ResizeHeight"),
        inactive(label("Desc1", "购买需要先登录账号", pos=(0, 50), size=(500, 100), font_size=26, depth=3,
                       overflow="ResizeHeight")),
        calls_button("OkButton", "知道了", (0, -90), target, "OnClickOKButton", size=(220, 64),
                     colour="button_green", depth=4),
        inactive(calls_button("LoginButton", "去登录", (0, -90), target, "OnClickLoginButton", size=(220, 64),
                              colour="button_green", depth=4)),
        calls_button("CloseButton", "X", (250, 130), target, "OnClickCloseButton", size=(56, 56), depth=4)],
        popup=True, panel_depth=44)
    for child, ident in (("Desc0", "WECHAT_HINT_DESC0"), ("Desc1", "WECHAT_HINT_DESC1")):
        with_text_id(next(c for c in root["children"] if c["name"] == child), ident)
    root["components"][0] = {"type": "WeChatHintPopup", "fields": {
        "desc0": {"ref": "Desc0"}, "desc1": {"ref": "Desc1"}, "okBtn": {"ref": "OkButton"},
        "loginBtn": {"ref": "LoginButton"}}}
    return root


HAND_MADE_POPUPS.update({"WeChat_Login_Popup": wechat_login_popup, "WeChatHintPopup": wechat_hint_popup})
