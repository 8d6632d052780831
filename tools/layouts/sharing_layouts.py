"""The layouts of sharing: the share card, the screenshot share frame, the celebration's share popups, for
tools/gen_screen_layouts.py."""

from layouts.kit import (
    EXTRA_POPUPS, HAND_MADE_POPUPS, calls_button, game_button, group, inactive, label, psprite, screen_root, sprite,
    texture)
from layouts.main_road_layouts import shadowed


SHARE_QR = "Textures/Share/QRCode"
SHARE_BG = "Textures/Share/CardBackground"
SHARE_LOGO = "Textures/Halvex_logo"


def share_root(name, component, children, paint_order=0):
    """A widget tree of its own (the card draws only into its picture, the frame over the menus)."""
    return {"name": name, "layer": "UI", "components": [
        component, {"type": "UIRoot", "fields": {"manualWidth": 1280, "manualHeight": 720, "fitWidth": True,
                                                 "fitHeight": True}},
        {"type": "UIPanel", "fields": {"depth": 60 + paint_order}}], "children": children}


def share_camera():
    return {"name": "Camera", "layer": "UI", "pos": [0, 0, -1000], "components": [
        {"type": "Camera", "fields": {"orthographic": True, "orthographicSize": 360, "clearFlags": "SolidColor",
                                      "backgroundColor": "#1A2340FF", "cullingMask": 0}}]}


def print_screen_card():
    """The share card: the celebration card (logos, background, the screen capture, QR code, player
    panel) and the activity card (activity picture, portrait, nickname, caption)."""
    panel = inactive(group("PlayerPanel", (0, -250), [
        sprite("Back", "white", size=(760, 120), color="#101828C0", depth=20),
        sprite("PlayerIcon", "white", (-310, 0), (96, 96), color="#F2C14EFF", depth=21),
        texture("PlayerTex", SHARE_LOGO, (-310, 0), (96, 96), depth=21),
        label("PlayerName", "", pos=(40, 28), size=(560, 40), font_size=30, depth=22, align="Left"),
        label("Desc", "", pos=(40, -22), size=(560, 40), font_size=24, depth=22, align="Left")]))
    activity = inactive(group("Activity", (0, 0), [
        sprite("Background", "white", size=(1280, 720), color="#FFFFFFFF", depth=1),
        texture("HolidayPicture", SHARE_BG, (0, 60), (900, 480), depth=2),
        sprite("Avatar", "white", (-420, -250), (120, 120), color="#3D7BD9FF", depth=3),
        label("PlayerName", "", pos=(0, -230), size=(600, 44), font_size=32, depth=4),
        label("Title", "", pos=(0, -290), size=(900, 40), font_size=26, depth=4)]))
    children = [
        share_camera(),
        inactive(texture("Background", SHARE_BG, size=(1280, 720), depth=0)),
        texture("ScreenPicture", "", (0, 20), (1100, 620), depth=5),
        inactive(texture("Logo", SHARE_LOGO, (-500, 290), (200, 112), depth=10)),
        inactive(group("Logo2", (500, 300), [shadowed("Label", "轨影疾行", (0, 0), (240, 48), 34, "#F2C14EFF", depth=11)])),
        inactive(texture("QRCode", SHARE_QR, (540, -250), (150, 150), depth=12)),
        inactive(texture("ScratchPicture", SHARE_BG, (0, 0), (1280, 720), depth=6)),
        panel, activity]
    component = {"type": "PrintScreen", "fields": {
        "camera": {"ref": "Camera#Camera"}, "root": {"ref": "#UIRoot"}, "qrCode": {"ref": "QRCode#UITexture"},
        "logoIcon": {"ref": "Logo"}, "logo2": {"ref": "Logo2"}, "bg": {"ref": "Background"},
        "UITex": {"ref": "ScreenPicture#UITexture"}, "activityLayout": {"ref": "Activity"},
        "holidayShareUITex": {"ref": "Activity/HolidayPicture#UITexture"},
        "ScratchTexture": {"ref": "ScratchPicture#UITexture"}, "avator": {"ref": "Activity/Avatar#UISprite"},
        "playerName": {"ref": "Activity/PlayerName#UILabel"}, "title": {"ref": "Activity/Title#UILabel"},
        "backgroundSprite": {"ref": "Activity/Background#UISprite"}, "m_playerPanel": {"ref": "PlayerPanel"},
        "m_playerIcon": {"ref": "PlayerPanel/PlayerIcon#UISprite"},
        "m_playerTex": {"ref": "PlayerPanel/PlayerTex#UITexture"},
        "m_playerName": {"ref": "PlayerPanel/PlayerName#UILabel"}, "m_desc": {"ref": "PlayerPanel/Desc#UILabel"}}}
    return share_root("PrintScreen", component, children)


def screenshot_share_frame():
    """The screenshot share frame: the capture, a bottom bar with the logo, subtitle and QR code (only in
    the picture), then the share buttons under the framed picture."""
    t = "ScreenShotShareManager"
    bar = inactive(group("BottomBar", (0, -300), [
        sprite("Back", "white", size=(1280, 120), color="#101828FF", depth=20),
        texture("Logo", SHARE_LOGO, (-520, 0), (160, 90), depth=21),
        inactive(label("Subtitle", "", pos=(-40, 0), size=(620, 44), font_size=30, depth=22)),
        inactive(group("MyInfo", (-40, 0), [label("Label", "我的信息", size=(620, 44), font_size=30, depth=22)])),
        texture("QRCode", SHARE_QR, (540, 0), (104, 104), depth=21)]))
    panel = inactive(group("SharePanel", (0, -290), [
        game_button("WechatFriends", "微信好友", (-330, 0), t, "OnClickWechatFriendsShare", sprite_name="button_green",
                    depth=31),
        game_button("WechatTimeline", "朋友圈", (-80, 0), t, "OnClickWechatTimelineShare", sprite_name="button_green",
                    depth=31),
        game_button("QQ", "QQ", (170, 0), t, "OnClickQQShare", depth=31),
        game_button("Close", "关闭", (420, 0), t, "OnClickClose", size=(160, 64), depth=31)]))
    container = inactive(group("Container", (0, 0), [
        sprite("Dim", "white", size=(4000, 4000), color="#000000C0", depth=0),
        texture("FullTexture", "", size=(1280, 720), depth=5), bar, panel]))
    component = {"type": "ScreenShotShareManager", "fields": {
        "m_camera": {"ref": "Camera#Camera"}, "m_uiRoot": {"ref": "#UIRoot"},
        "m_uiCamera": {"ref": "#UICamera"}, "m_container": {"ref": "Container"},
        "m_fullTexture": {"ref": "Container/FullTexture#UITexture"},
        "m_qrCodeTexture": {"ref": "Container/BottomBar/QRCode#UITexture"},
        "m_bottomBar": {"ref": "Container/BottomBar"}, "m_sharePanel": {"ref": "Container/SharePanel"},
        "m_labelSubtitle": {"ref": "Container/BottomBar/Subtitle#UILabel"},
        "m_myInfoShare": {"ref": "Container/BottomBar/MyInfo"}}}
    root = share_root("ScreenShotShare", component, [share_camera(), container], paint_order=20)
    root["components"].append({"type": "UICamera", "fields": {"depth": 30}})
    return root


def share_popup():
    """The celebration's picture share: the screen capture in a frame and the three networks."""
    t = "SharePopup"
    center = {"name": "Center", "components": [{"type": "UIAnchor", "fields": {"side": "Center",
                                                                              "relativeOffset": [0, -0.5]}}],
              "children": [group("Content", (0, 360), [
                  sprite("Frame", "panel_bg", (0, 30), (760, 520), color="#2C3E66FF", depth=1),
                  texture("PrintBackground", SHARE_BG, (0, 60), (700, 400), depth=2),
                  texture("PrintTexture", "", (0, 60), (660, 372), depth=3),
                  texture("Logo", SHARE_LOGO, (-290, 220), (140, 78), depth=4),
                  shadowed("Logo2", "轨影疾行", (270, 220), (200, 40), 28, "#F2C14EFF", depth=4),
                  game_button("QQButton", "QQ", (-240, -180), t, "QQShare", depth=5),
                  game_button("WeixinButton", "微信", (0, -180), t, "WeixinShare", sprite_name="button_green", depth=5),
                  game_button("WeiboButton", "微博", (240, -180), t, "WeiboShare", depth=5),
                  game_button("CloseButton", "X", (350, 260), t, "ClosePopup", size=(56, 56), depth=6)])]}
    root = screen_root("SharePopup", [sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0), center],
                       popup=True, panel_depth=45)
    root["components"][0] = {"type": "SharePopup", "fields": {
        "printTexture": {"ref": "Center/Content/PrintTexture#UITexture"}, "CenterAnchor": {"ref": "Center#UIAnchor"}}}
    return root


def share_hongbao_popup():
    """The red-packet share: the packet and its three share buttons."""
    t = "ShareHongbao"
    root = screen_root("ShareHongbao", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Packet", "panel_bg", (0, 20), (520, 560), color="#D8342CFF", depth=1),
        sprite("Seal", "white", (0, 120), (140, 140), color="#F2C14EFF", depth=2),
        shadowed("Title", "分享红包", (0, 240), (460, 50), 36, "#FFE9A8FF", depth=3),
        label("Info", "分享给好友，一起领新年礼物", pos=(0, 10), size=(460, 40), font_size=24, depth=3),
        texture("Logo", SHARE_LOGO, (0, -70), (160, 90), depth=3),
        game_button("WechatSnsButton", "朋友圈", (-170, -190), t, "WechatSnsButton", size=(150, 60),
                    sprite_name="button_green", depth=4),
        game_button("WechatFriendsButton", "微信好友", (0, -190), t, "WechatFriendsButton", size=(150, 60),
                    sprite_name="button_green", depth=4),
        game_button("WeiboButton", "微博", (170, -190), t, "WeiboShare", size=(150, 60), depth=4),
        game_button("CloseButton", "X", (240, 280), t, "ClosePopup", size=(56, 56), depth=5)],
        popup=True, panel_depth=45)
    root["components"][0] = {"type": "ShareHongbao"}
    return root


def share_panel(path="SharePanel", depth=80):
    """A screen's share panel (HUIShare), a child of the screen at `path`: over a dimmed screen the
    picture of the screen in its frame, QQ and WeChat under it and a close button at its corner. While the
    capture is taken only the panel's node is on; its parts show once the picture is in."""
    t = path + "#HUIShare"
    children = [
        sprite("Mask", "white", size=(4000, 4000), color="#000000C0", depth=depth),
        sprite("Frame", "white", (0, 30), (813, 460), color="#F2C14EFF", depth=depth + 1),
        texture("Display", "", (0, 30), (807, 454), depth=depth + 2),
        calls_button("QQButton", "QQ", (-150, -260), t, "ShareQQ", size=(200, 60), depth=depth + 3),
        calls_button("WeChatButton", "微信", (150, -260), t, "ShareWeChat", size=(200, 60), colour="button_green",
                     depth=depth + 3),
        calls_button("CloseButton", "X", (425, 255), t, "Close", size=(56, 56), depth=depth + 4)]
    p = path + "/"
    return {"name": path.split("/")[-1], "layer": "UI", "active": False, "components": [{"type": "HUIShare", "fields": {
        "_imgDisplay": {"ref": p + "Display#UITexture"}, "_imgFrame": {"ref": p + "Frame#UISprite"},
        "_imgMask": {"ref": p + "Mask"}, "_btnQQ": {"ref": p + "QQButton"}, "_btnWeChat": {"ref": p + "WeChatButton"},
        "_btnClose": {"ref": p + "CloseButton"}, "_displayScale": 0.8}}], "children": children}


def player_card(path="PlayerCard", pos=(-440, 290), depth=70):
    """The player's card a share picture carries (HUIPlayer): the character's portrait (or the downloaded
    picture), nickname, id and last week's top-run place; on only while the picture is taken."""
    p = path + "/"
    return inactive({"name": path.split("/")[-1], "pos": [pos[0], pos[1], 0], "components": [
        {"type": "HUIPlayer", "fields": {
            "_txtPlayerID": {"ref": p + "Id#UILabel"}, "_txtPlayerName": {"ref": p + "Name#UILabel"},
            "_imgPhotoLocal": {"ref": p + "Photo#UISprite"}, "_imgPhotoRemote": {"ref": p + "Picture#UITexture"},
            "_txtTopRunDes": {"ref": p + "TopRun#UILabel"}}}], "children": [
        sprite("Back", "white", size=(360, 110), color="#101828C0", depth=depth),
        psprite("Photo", "slick", (-125, 0), (88, 88), depth=depth + 1),
        inactive(texture("Picture", "", (-125, 0), (88, 88), depth=depth + 1)),
        label("Name", "", pos=(45, 30), size=(250, 34), font_size=26, depth=depth + 2, align="Left"),
        label("Id", "", pos=(45, -2), size=(250, 28), font_size=20, color="#CFE8FFFF", depth=depth + 2, align="Left"),
        label("TopRun", "", pos=(45, -32), size=(250, 28), font_size=20, color="#FFE14DFF", depth=depth + 2,
              align="Left")]})


def celebration_top_run_share(root):
    """The weekly top run's share: its button beside the labels, the share panel and the player card the
    picture carries."""
    button = calls_button("ShareButton", "分享", (0, 0), "#CelebrationPopup", "OnShare", size=(180, 60),
                          colour="button_green", depth=20)
    root["children"] += [inactive(group("TopRunShare", (320, -150), [button])), player_card(), share_panel()]
    root["components"][0]["fields"].update({
        "topRunShare": {"ref": "TopRunShare"}, "shareBtn": {"ref": "TopRunShare/ShareButton"},
        "hUIShare": {"ref": "SharePanel#HUIShare"}, "hUIPlayer": {"ref": "PlayerCard#HUIPlayer"}})
    return root


def celebration_share_wiring(root):
    """The celebration's brag and red-packet buttons take taps, and its label template carries the share
    reward."""
    celebration_top_run_share(root)
    for node in root["children"]:
        if node["name"] != "RewardLabelTemplate":
            continue
        node["components"].append({"type": "ShareBoxAwdManager"})
        for child in node["children"]:
            if child["name"] in ("Brag", "Hongbao"):
                child["components"][0]["fields"]["collider"] = True
                child["components"].append({"type": "UIButton"})
    return root


_celebration_popup_layout = HAND_MADE_POPUPS["CelebrationPopup"]
HAND_MADE_POPUPS["CelebrationPopup"] = lambda: celebration_share_wiring(_celebration_popup_layout())
HAND_MADE_POPUPS["SharePopup"] = share_popup
HAND_MADE_POPUPS["ShareHongbao"] = share_hongbao_popup
EXTRA_POPUPS.append("SharePopup")
SHARE_PARTS = {"PrintScreen": print_screen_card, "ScreenShotShare": screenshot_share_frame}
