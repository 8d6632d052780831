"""The layouts of the player's profile: the info cards, the account and avatar popups, the nickname popups, for
tools/gen_screen_layouts.py."""

from layouts.kit import (
    ATLAS, HAND_MADE_POPUPS, avatar_item, button, calls, calls_button, caption, group, inactive, label,
    model_stage, model_stage_component, psprite, screen_root, sprite, texture, widget)


PROFILE_PARTS = "Prefabs/UI"


def text(name, pos, size=(300, 34), font_size=24, align="Left", depth=20, color="#FFFFFFFF"):
    return label(name, "", pos=pos, size=size, font_size=font_size, align=align, depth=depth, color=color)


def badge_button(name, icon, zh, pos, popup, by_host=False):
    """An item badge opening the item's popup: by itself, or (by_host) through the handler its card's
    popup registers on it when the popup is made."""
    node = button(name, "", pos, ("PushPopup", popup), size=(150, 56))
    if by_host:
        node["components"] = [c for c in node["components"] if c["type"] != "UIButtonChangeScreen"]
    node["children"] = [psprite("Icon", icon, (-50, 0), (40, 40), depth=22),
                        label("Label", zh, pos=(18, 0), size=(100, 40), font_size=20, depth=22)]
    for c in node["components"]:
        if c["type"] == "UISprite":
            c["fields"]["depth"] = 21
    return node


def treasure_slot(i):
    """A worn treasure of the card: the empty slot, the treasure's icon over it, and its name (hidden); the
    card wires the cell's widgets and its tap."""
    node = sprite("Slot%d" % i, "panel_bg", ((i % 2) * 110 - 55, -(i // 2) * 80 + 40), (96, 68),
                  color="#1F2A44FF", depth=20, extra=[{"type": "TreasureItem"}, {"type": "UIButton"}])
    node["components"][0]["fields"]["collider"] = True
    node["children"] = [psprite("Empty", "treasure_slot", (0, 6), (40, 40), depth=21),
                        inactive(sprite("Icon", "treasure_icon_01", (0, 6), (52, 52), depth=22, sliced=False)),
                        inactive(label("Name", "", pos=(0, -22), size=(90, 22), font_size=16, depth=23))]
    return node


def click_area(node, target, method):
    """A model anchor that takes taps: the character's or the board's detail popup."""
    node["components"].append({"type": "UIButton", "fields": {"onClick": [{"target": "#" + target, "method": method}]}})
    node["components"][0]["fields"]["collider"] = True
    return node


# The grey materials of the card's badges whose items are not owned.
GRAY_MATERIALS = {"m_menuGrayMaterial": "Materials/UI/MenuGray", "m_genericGrayMaterial": "Materials/UI/GenericGray"}


def name_label():
    """The card's name: drawn in the super-VIP colours of the card's script, on a light outline that keeps
    the plain players' dark blue readable on the card."""
    node = text("NameLabel", (-130, 200), size=(300, 40), font_size=30)
    node["components"][0]["fields"].update({"effect": "Outline", "effectColor": "#E8EEF8FF", "effectDistance": [1, 1]})
    return node


def change_name_button(path):
    """The own card's change-name button at path: its own behaviour opens the nickname popup."""
    node = calls_button("ChangeNameButton", "改名", (300, 200), path + "#ChangeNickName", "OnClick",
                        size=(100, 44), depth=21)
    node["components"].append({"type": "ChangeNickName"})
    return node


def info_card_main(own, target, badges_by_host=False, change_name=False):
    """The widgets of a profile card; the own card's controls call the operations of target. With
    badges_by_host the card's popup registers the badges' handlers itself; with change_name the own card
    carries the change-name button (the info page's)."""
    main = [
        avatar_item("Avatar", (-410, 170), extra=[{"type": "UIButton", "fields": {"onClick": [
            {"target": "#" + target, "method": "OnClickAvatar"}]}}] if own else None),
        name_label(),
        caption("LevelCaption", "等级", (-260, 150), size=(80, 30)),
        text("LevelLabel", (-160, 150), size=(120, 30)),
        inactive(psprite("Vip", "cjhy_003", (60, 200), (56, 28), depth=21)),
        # The values stand clear of their captions' width, which the longer languages fill.
        caption("RankCaption", "月度排名", (-260, 100), size=(120, 30)),
        text("MonthRankLabel", (-100, 100), size=(150, 30), font_size=20),
        text("MaxRankLabel", (70, 100), size=(150, 30), font_size=20),
        # Each trophy and tier says which it is: this week's and the best, this season's and the best.
        caption("TrophyCaption", "冲榜奖杯", (-260, 50), size=(120, 30)),
        caption("WeekTrophyLabel", "本周", (-165, 50), size=(60, 30), font_size=18),
        psprite("WeekTrophy", "icon_gold_medal", (-100, 50), (40, 40), depth=21),
        caption("NoWeekTrophy", "无", (-100, 50), size=(60, 30), align="Center"),
        caption("MaxTrophyLabel", "最佳", (-20, 50), size=(60, 30), font_size=18),
        psprite("MaxTrophy", "icon_gold_medal", (40, 50), (40, 40), depth=21),
        caption("NoMaxTrophy", "无", (40, 50), size=(60, 30), align="Center"),
        caption("PvpCaption", "段位", (140, 50), size=(100, 30)),
        caption("PvpSeasonLabel", "本赛季", (235, 50), size=(80, 30), font_size=18),
        psprite("PvpSeason", "PVP_dwxtb_2_001", (295, 50), (36, 36), depth=21),
        caption("PvpMaxLabel", "最佳", (350, 50), size=(60, 30), font_size=18),
        psprite("PvpMax", "PVP_dwxtb_2_001", (405, 50), (36, 36), depth=21),
        text("CharacterName", (-420, 0), size=(220, 30), font_size=22),
        text("CharacterCount", (-420, -35), size=(220, 30), font_size=20),
        click_area(widget("CharacterAnchor", (160, 180), pos=(-300, -200)), target, "OnClickCharacter"),
        text("BoardName", (-60, 0), size=(220, 30), font_size=22),
        text("BoardCount", (-60, -35), size=(220, 30), font_size=20),
        click_area(widget("BoardAnchor", (200, 120), pos=(-20, -170)), target, "OnClickHoverboard"),
        text("TreasureCount", (200, 0), size=(240, 30), font_size=20),
        group("Treasures", (290, -110), [treasure_slot(i) for i in range(4)]),
        badge_button("ReviveBadge", "badge_revive", "复活", (-300, -270), "RevivePopup", badges_by_host),
        badge_button("DoubleCoinBadge", "badge_double_coins", "双倍", (-140, -270), "TutorialDoubleCoinsPopup",
                     badges_by_host),
        inactive(badge_button("TenTimesBadge", "badge_ten_times", "十倍", (20, -270), "TenTimesScorePopup",
                              badges_by_host)),
    ]
    if own:
        main += [
            caption("IdCaption", "ID", (130, 150), size=(40, 30)),
            text("IdLabel", (280, 150), size=(200, 30), font_size=20),
            calls("CopyButton", "复制", (420, 150), target, "CopyMyId", size=(100, 44)),
        ] + ([change_name_button("MainView/ChangeNameButton")] if change_name else []) + [
            inactive(calls("ShareButton", "分享", (360, -270), target, "OnClickShare", size=(140, 56),
                           colour="button_green")),
        ]
    else:
        main += [
            calls("AddFriendButton", "加好友", (250, -270), "PlayerInfoPopup", "OnClickAddFriend", size=(160, 56),
                  colour="button_green"),
            inactive(calls("DeleteFriendButton", "删除好友", (250, -270), "PlayerInfoPopup", "OnClickDeleteFriend",
                           size=(160, 56))),
        ]
    if not own:
        main += [caption("MaxScoreCaption", "最高分", (130, 150), size=(100, 30)),
                 text("MaxScoreLabel", (240, 150), size=(200, 30))]
    return main


def info_card(name, own):
    """The profile card of the player info popup (another player) and the own info popup."""
    main = info_card_main(own, name, badges_by_host=True)
    if own:
        main.append(calls("AccountButton", "账号", (200, -270), name, "OnClickAccount", size=(140, 56)))
    title = "我的信息" if own else "玩家信息"
    root = screen_root(name, [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(1040, 600), color="#2C3E66FF", depth=10),
        label("Title", title, pos=(0, 262), size=(600, 50), font_size=34, depth=20),
        calls("CloseButton", "X", (490, 270), name, "CloseButton", size=(56, 56)),
        {"name": "MainView", "children": main},
        inactive({"name": "WaitView", "children": [
            label("Waiting", "正在读取玩家信息…", size=(600, 50), font_size=30, depth=20)]}),
        texture("ModelView", "", size=(1280, 720), depth=30),
        model_stage()], popup=True, panel_depth=46)
    root["components"][0] = {"type": name, "fields": dict(GRAY_MATERIALS)}
    root["components"].append(model_stage_component((0, -700000 if own else -600000, 0)))
    return root


def redeem_button():
    """The account popup's redeem-code button: its own behaviour opens the platform's redeem page."""
    node = calls_button("RedeemButton", "", (0, -210), "Panel/RedeemButton#RedemptionCodeBtn", "Click",
                        size=(200, 56), depth=21)
    node["components"].append({"type": "RedemptionCodeBtn"})
    node["children"] = [label("Label", "", size=(190, 44), font_size=22, depth=22)]
    return node


def name_button():
    """The account popup's change-name button: its own behaviour opens the nickname popup."""
    node = calls_button("NameButton", "", (330, 0), "Panel/Name/NameButton#ChangeNickName", "OnClick",
                        size=(120, 44), depth=21)
    node["components"].append({"type": "ChangeNickName"})
    node["children"] = [label("Label", "", size=(110, 36), font_size=20, depth=22)]
    return node


def dark_fill():
    """The dark band behind the name, id and phone rows, standing on its bottom edge: without the phone
    row it is cut down to the name and id rows."""
    node = sprite("DarkFill", "white", (60, 20), (420, 175), color="#1F2A4499", depth=12)
    node["components"][0]["fields"]["pivot"] = "Bottom"
    return node


def my_account_popup():
    panel = [
        label("Title", "", pos=(0, 230), size=(500, 50), font_size=34, depth=20),
        avatar_item("Avatar", (-240, 120), extra=[{"type": "UIButton", "fields": {"onClick": [
            {"target": "#MyAccountPopup", "method": "OnClickAvatar"}]}}]),
        inactive(psprite("Avatar/PVPFrame", "PVP_dwk_1", (-240, 120), (120, 120), depth=22)),
        # the dark fill behind the name, id and phone rows
        dark_fill(),
        group("Name", (-80, 150), [caption("Caption", "", (0, 0), size=(120, 30)),
                                   text("Value", (150, 0), size=(240, 34), font_size=26),
                                   name_button()]),
        group("ID", (-80, 100), [caption("Caption", "", (0, 0), size=(120, 30)),
                                 {**text("Value", (150, 0), size=(240, 34), font_size=24),
                                  "components": text("Value", (0, 0), size=(240, 34), font_size=24)["components"] + [
                                      {"type": "UIButton", "fields": {"onClick": [
                                          {"target": "#MyAccountPopup", "method": "CopyMyId"}]}}]},
                                 sprite("Underline", "white", (150, -18), (150, 2), color="#B8C7E6FF", depth=20)]),
        group("Account", (-80, 45), [
            caption("Caption", "", (0, 0), size=(120, 30)),
            text("PhoneNumber", (150, 0), size=(200, 30)),
            {**calls("BindButton", "", (330, 0), "MyAccountPopup", "OnClickBoundTelphoneButton", size=(170, 50)),
             "children": [label("Label", "", size=(160, 40), font_size=20, depth=22),
                          sprite("Dot", "badge_dot", (80, 22), (14, 14), color="#E53935FF", depth=23, sliced=False)]},
            inactive(widget("BindingPhoneButton", (10, 10)))]),
        label("Tip", "", pos=(0, -40), size=(560, 60), font_size=18, depth=20, color="#B8C7E6FF"),
        group("Invite", (0, -130), [
            {**calls("WeChatButton", "", (-110, 0), "MyAccountPopup", "InviteWCBtn", size=(200, 56), colour="button_green"),
             "children": [label("Label", "", size=(190, 44), font_size=22, depth=22)]},
            {**calls("QQButton", "", (110, 0), "MyAccountPopup", "InviteQQBtn", size=(200, 56)),
             "children": [label("Label", "", size=(190, 44), font_size=22, depth=22)]},
            inactive(calls("ThirdButton", "", (0, -70), "MyAccountPopup", "InvitHalvexBtn", size=(200, 56)))]),
        inactive(redeem_button()),
        calls("QuestionMark", "?", (270, 230), "MyAccountPopup", "OnClickQuestionMark", size=(48, 48)),
        calls("CloseButton", "X", (330, 230), "MyAccountPopup", "OnClickCloseButton", size=(48, 48))]
    # the PVP frame stands over the avatar, as its child
    frame = panel.pop(2)
    frame["name"] = "PVPFrame"
    frame["pos"] = [0, 0, 0]
    panel[1]["children"].append(frame)
    # the frame and its outline hang from their top edge: without the invitations they end above them
    outline = sprite("Outline", "white", (0, 275), (730, 550), color="#B8C7E6FF", depth=9)
    fill = sprite("Frame", "panel_bg", (0, 270), (720, 540), color="#2C3E66FF", depth=10)
    for node in (outline, fill):
        node["components"][0]["fields"]["pivot"] = "Top"
    root = screen_root("MyAccountPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0), outline, fill,
        {"name": "Panel", "children": panel}], popup=True, panel_depth=47)
    # the invitations and the phone row show only where the switches allow them

    def ref(path, kind):
        return {"ref": path + ("#" + kind if kind else "")}
    fields = {
        "labelTitle": ref("Panel/Title", "UILabel"), "labelName0": ref("Panel/Name/Caption", "UILabel"),
        "labelName1": ref("Panel/Name/Value", "UILabel"),
        "labelNameButton": ref("Panel/Name/NameButton/Label", "UILabel"),
        "labelUserID0": ref("Panel/ID/Caption", "UILabel"), "labelUserID1": ref("Panel/ID/Value", "UILabel"),
        "labelAccount": ref("Panel/Account/Caption", "UILabel"),
        "labelPhoneNumber": ref("Panel/Account/PhoneNumber", "UILabel"),
        "labelBindingButton": ref("Panel/Account/BindButton/Label", "UILabel"),
        "labelTip": ref("Panel/Tip", "UILabel"),
        "labelQQButton": ref("Panel/Invite/QQButton/Label", "UILabel"),
        "labelWechatButton": ref("Panel/Invite/WeChatButton/Label", "UILabel"),
        "labelRedeemButton": ref("Panel/RedeemButton/Label", "UILabel"),
        "spriteProfile": ref("Panel/Avatar/Avatar", "UISprite"),
        "spriteUnderline": ref("Panel/ID/Underline", "UISprite"),
        "spriteFill": ref("Frame", "UISprite"), "spriteOutline": ref("Outline", "UISprite"),
        "spriteDot": ref("Panel/Account/BindButton/Dot", "UISprite"),
        "goButtonBindingPhone": ref("Panel/Account/BindingPhoneButton", ""),
        "goButtonRedeem": ref("Panel/RedeemButton", ""),
        "CopyMyIdCollider": ref("Panel/ID/Value", "UILabel"),
        "wechatBtn": ref("Panel/Invite/WeChatButton", ""), "thdBtn": ref("Panel/Invite/ThirdButton", ""),
        "qqBtn": ref("Panel/Invite/QQButton", ""),
        "goName": ref("Panel/Name", ""), "goID": ref("Panel/ID", ""), "goAccount": ref("Panel/Account", ""),
        "spriteDarkFill": ref("Panel/DarkFill", "UISprite"),
        "textureProfile": ref("Panel/Avatar/Picture", "UITexture"),
        "QuestionIcon": ref("Panel/QuestionMark", ""),
        "spritePVPFrame": ref("Panel/Avatar/PVPFrame", "UISprite"),
        "rewardTex": ref("Panel/Avatar/Frame", "UISprite")}
    root["components"][0] = {"type": "MyAccountPopup", "fields": fields}
    return root


def my_avatar_cell():
    node = sprite("MyAvatarCell", "panel_bg", size=(100, 100), color="#1F2A44FF", depth=20, extra=[
        {"type": "MyAvatarPopupCell", "fields": {
            "m_spriteAvatar": {"ref": "Avatar#UISprite"}, "m_spriteSelect": {"ref": "Select#UISprite"},
            "m_textureAvatar": {"ref": "Picture#UITexture"}}},
        {"type": "UIButton", "fields": {"onClick": [{"target": "#MyAvatarPopupCell", "method": "OnClickAvatar"}]}}])
    node["components"][0]["fields"]["collider"] = True
    node["layer"] = "UI"
    node["children"] = [psprite("Avatar", "slick", size=(84, 84), depth=21),
                        inactive(texture("Picture", "", size=(84, 84), depth=21)),
                        inactive(psprite("Select", "avatar_select", size=(104, 104), depth=22))]
    return node


def my_avatar_frame_item():
    node = sprite("MyAvatarFrameItem", "panel_bg", size=(110, 110), color="#1F2A44FF", depth=20, extra=[
        {"type": "MyAvatarFrameItem", "fields": {
            "m_frameSprite": {"ref": "Frame#UISprite"}, "m_selectedSprite": {"ref": "Selected"}}},
        {"type": "UIButton", "fields": {"onClick": [{"target": "#MyAvatarFrameItem", "method": "OnClick"}]}}])
    node["components"][0]["fields"]["collider"] = True
    node["layer"] = "UI"
    node["children"] = [psprite("Frame", "AvatarFrame_1", size=(96, 96), depth=21),
                        inactive(psprite("Selected", "avatar_select", size=(114, 114), depth=22))]
    return node


def bind_wechat_button():
    node = calls_button("BindWechatButton", "绑定微信", (0, 0), "#MyAvatarPopup", "ClickBindWechatHandler",
                        size=(100, 100), colour="button_green", depth=21)
    node["layer"] = "UI"
    # the popup that makes the button sets what a tap calls
    node["components"][1]["fields"]["onClick"] = []
    return node


def tab(name, zh, pos, extra_children=()):
    """One of the avatar popup's two tabs: a radio toggle whose bright face shows while it is on."""
    node = sprite(name, "button_blue", pos, (200, 50), color="#3B6FD8FF", depth=21, extra=[
        {"type": "UIToggle", "fields": {"group": 31, "startsActive": name == "AvatarTab",
                                        "activeWidget": {"ref": "Tabs/" + name + "/On#UISprite"}}}])
    node["components"][0]["fields"]["collider"] = True
    node["children"] = [sprite("On", "button_green", size=(200, 50), color="#43A047FF", depth=22),
                        label("Label", zh, size=(190, 40), font_size=24, depth=23)] + list(extra_children)
    return node


def frame_row(name, y):
    """A row of frame items, laid out from its first cell at the left."""
    row = group(name, (-180, y), [])
    row["components"] = [{"type": "UIGrid", "fields": {"arrangement": "Horizontal", "sorting": "None",
                                                       "cellWidth": 120, "cellHeight": 110, "maxPerLine": 4}}]
    return row


def my_avatar_popup():
    root = screen_root("MyAvatarPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(720, 560), color="#2C3E66FF", depth=10),
        label("Title", "更换头像", pos=(0, 240), size=(500, 50), font_size=34, depth=20),
        group("Tabs", (0, 180), [
            tab("AvatarTab", "头像", (-110, 0)),
            tab("FrameTab", "头像框", (110, 0),
                [inactive(sprite("Red", "badge_dot", (92, 20), (14, 14), color="#E53935FF", depth=24, sliced=False))])]),
        # the avatar grid scrolls inside the band under the tabs: five cells a row, the first row at its top
        {"name": "AvatarPanel", "children": [{"name": "ScrollPanel", "pos": [0, -60, 0], "components": [
            {"type": "UIPanel", "fields": {"depth": 49, "clipping": "SoftClip", "clipRegion": [0, 0, 660, 400]}},
            {"type": "UIScrollView", "fields": {"movement": "Vertical", "dragEffect": "MomentumAndSpring",
                                                "restrictWithinPanel": True}}],
            "children": [group("Grid", (0, 144), [])]}]},
        # the frame panel's column: the owned row under its caption, then the row not yet owned
        inactive({"name": "FramePanel", "components": [{"type": "VerticalLayout", "fields": {"padding": 10}},
                                                       {"type": "MyAvatarFramePanel", "fields": {
            "m_layout": {"ref": "FramePanel"},
            "m_ownedTable": {"ref": "FramePanel/Owned"}, "m_unownTable": {"ref": "FramePanel/Unowned"},
            "m_detailPanel": {"ref": "FramePanel/Detail#MyAvatarFrameDetailPanel"},
            "m_itemPrefab": PROFILE_PARTS + "/MyAvatarFrameItem"}}], "children": [
            caption("OwnedCaption", "已拥有", (-240, 110), size=(160, 30)),
            frame_row("Owned", 50),
            caption("UnownedCaption", "未拥有", (-240, -30), size=(160, 30)),
            frame_row("Unowned", -90),
            inactive({"name": "Detail", "pos": [0, -40, 0], "components": [
                {"type": "MyAvatarFrameDetailPanel", "fields": {
                    "m_frameSprite": {"ref": "FramePanel/Detail/Frame#UISprite"},
                    "m_nameLabel": {"ref": "FramePanel/Detail/Name#UILabel"},
                    "m_descLabel": {"ref": "FramePanel/Detail/Desc#UILabel"}}}], "children": [
                sprite("Back", "panel_bg", size=(560, 200), color="#1F2A44F0", depth=30),
                psprite("Frame", "AvatarFrame_1", (-200, 0), (110, 110), depth=31),
                label("Name", "", pos=(60, 50), size=(360, 40), font_size=26, depth=31),
                label("Desc", "", pos=(60, -20), size=(360, 80), font_size=20, depth=31),
                calls_button("CloseDetail", "X", (250, 70), "FramePanel/Detail#MyAvatarFrameDetailPanel", "Close",
                             size=(44, 44), depth=32)]})]}),
        calls("CloseButton", "X", (330, 250), "MyAvatarPopup", "OnClickCloseButton", size=(48, 48))],
        popup=True, panel_depth=48)
    root["components"][0] = {"type": "MyAvatarPopup", "fields": {
        "m_scrollView": {"ref": "AvatarPanel/ScrollPanel#UIScrollView"},
        "m_table": {"ref": "AvatarPanel/ScrollPanel/Grid"}, "m_avatarPanel": {"ref": "AvatarPanel"},
        "m_avatarCell": PROFILE_PARTS + "/MyAvatarCell", "m_bindWechatPrefab": PROFILE_PARTS + "/BindWechatButton",
        "m_framePanel": {"ref": "FramePanel#MyAvatarFramePanel"},
        "m_avatarToggle": {"ref": "Tabs/AvatarTab#UIToggle"}, "m_frameToggle": {"ref": "Tabs/FrameTab#UIToggle"},
        "m_frameRed": {"ref": "Tabs/FrameTab/Red"}}}
    return root


def nickname_popup():
    field = {"name": "Input", "pos": [0, 20, 0], "components": [
        {"type": "UISprite", "fields": {"atlas": ATLAS, "spriteName": "panel_bg", "type": "Sliced", "width": 360,
                                        "height": 64, "color": "#FFFFFFFF", "depth": 20, "collider": True}},
        # Return on the input is the second confirm entry: it sends the typed name as it stands.
        {"type": "UIInput", "fields": {"label": {"ref": "Input/Text#UILabel"}, "characterLimit": 8,
                                       "onSubmit": [{"target": "#NickNamePopup", "method": "SureButton"}]}}],
        "children": [label("Text", "", size=(340, 50), font_size=30, color="#1F2A44FF", depth=21)]}
    root = screen_root("NickNamePopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(600, 420), color="#2C3E66FF", depth=10),
        label("Title", "", pos=(0, 160), size=(520, 50), font_size=32, depth=20),
        label("Desc", "", pos=(0, 100), size=(520, 40), font_size=22, depth=20),
        field,
        label("Tips", "", pos=(0, -50), size=(520, 40), font_size=18, depth=20, color="#B8C7E6FF"),
        calls("ConfirmButton", "确定", (0, -140), "NickNamePopup", "OnClick", size=(220, 64), colour="button_green"),
        calls("CloseButton", "X", (270, 180), "NickNamePopup", "CloseButton", size=(48, 48))],
        popup=True, panel_depth=49)
    root["components"][0] = {"type": "NickNamePopup", "fields": {
        "_title": {"ref": "Title#UILabel"}, "_desc": {"ref": "Desc#UILabel"}, "_tips": {"ref": "Tips#UILabel"},
        "nickNameText": {"ref": "Input/Text#UILabel"}, "inputSaved": {"ref": "Input#UIInput"}}}
    return root


def confirm_change_nickname():
    root = screen_root("ConfirmChangeNickName", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(560, 340), color="#2C3E66FF", depth=10),
        label("Title", "修改昵称", pos=(0, 120), size=(500, 50), font_size=32, depth=20),
        {**calls("SureButton", "", (0, -100), "ConfirmChangeNickName", "SureButton", size=(220, 64),
                 colour="button_green"),
         "children": [psprite("Key", "icon_key_small", (-60, 0), (32, 32), depth=22),
                      label("Label", "10", pos=(20, 0), size=(100, 44), font_size=28, depth=22)]},
        calls("CloseButton", "X", (250, 140), "ConfirmChangeNickName", "ClosePopup", size=(48, 48))],
        popup=True, panel_depth=50)
    root["components"][0] = {"type": "ConfirmChangeNickName"}
    return root


HAND_MADE_POPUPS.update({"PlayerInfoPopup": lambda: info_card("PlayerInfoPopup", False),
                         "MyInfoPopup": lambda: info_card("MyInfoPopup", True),
                         "MyAccountPopup": my_account_popup, "MyAvatarPopup": my_avatar_popup,
                         "NickNamePopup": nickname_popup, "ConfirmChangeNickName": confirm_change_nickname})
PROFILE_TEMPLATES = {"MyAvatarCell": my_avatar_cell, "MyAvatarFrameItem": my_avatar_frame_item,
                     "BindWechatButton": bind_wechat_button}
