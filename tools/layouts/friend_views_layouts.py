"""The layouts of the friend views: ranked and crew rows, the friends and leaderboard screens, the brag popup,
for tools/gen_screen_layouts.py."""

from layouts.kit import (
    FRIENDS_UI, HAND_MADE_POPUPS, HAND_MADE_SCREENS, anchored, button, calls_button, facebook_login_button, group,
    inactive, label, screen_root, sprite, texture, widget, with_text_id)
from layouts.prizes_and_challenges_layouts import CHALLENGE_PARTS


FRIEND_PICTURE = "Textures/Friends/DefaultFriend"
BONUS_FRIEND_PICTURE = "Textures/Friends/BonusFriend"


def friend_rank_row(name, component, size, font, plate=None):
    """A ranked row: the faint background the row shades, rank, picture, name and score (the local
    player's row colours the three labels); plate: a colour drawn under the row (for dark texts)."""
    w, h = size
    pic = h - 6
    text_h = min(h - 4, font + 12)
    fields = {"friendRank": {"ref": "Rank#UILabel"}, "friendName": {"ref": "Name#UILabel"},
              "friendScore": {"ref": "Score#UILabel"}, "friendPicture": {"ref": "Picture#UITexture"},
              "friendBackground": {"ref": "Background#UISprite"}, "dummyImage": FRIEND_PICTURE}
    x0 = -w // 2
    children = [sprite("Plate", "white", (0, 0), (w, h - 2), color=plate, depth=3)] if plate else []
    children += [
        sprite("Background", "white", (0, 0), (w, h - 2), color="#FFFFFF00", depth=4),
        label("Rank", "", pos=(x0 + 22, 0), size=(40, text_h), font_size=font, depth=6,
              color="#1F2A44FF" if plate else "#FFE14DFF"),
        texture("Picture", FRIEND_PICTURE, pos=(x0 + 44 + pic // 2, 0), size=(pic, pic), depth=5),
        label("Name", "", pos=(x0 + 50 + pic + (w - 150 - pic) // 2, 0), size=(w - 150 - pic, text_h),
              font_size=font, depth=6, align="Left"),
        label("Score", "", pos=(w // 2 - 50, 0), size=(92, text_h), font_size=font, depth=6, align="Right")]
    return {"name": name, "layer": "UI", "components": [
        {"type": "UIWidget", "fields": {"width": w, "height": h}}, {"type": component, "fields": fields}],
        "children": children}


def friend_crew_row():
    """A crew row: picture, name, the poke button (its icon shown while a poke is offered); the collect
    button or the progress bar is added by the row at its collect position."""
    # The button's look is its icon: hidden, with the tap area gone, while no poke is offered.
    poke = widget("PokeButton", (90, 50), pos=(315, 0), depth=6, extra=[
        {"type": "FriendCrewPokeHelper", "fields": {"pokeIcon": {"ref": "PokeButton/Icon#UISprite"}}}])
    icon = sprite("Icon", "button_blue", (0, 0), (90, 50), color="#3D7BD9FF", depth=6)
    icon["children"] = [sprite("Heart", "attention_heart", (-26, 0), (28, 28), sliced=False, depth=7),
                        label("Label", "戳一下", pos=(12, 0), size=(56, 30), font_size=18, depth=7)]
    poke["children"] = [icon]
    return {"name": "CrewRow", "layer": "UI", "components": [
        {"type": "UIWidget", "fields": {"width": 720, "height": 76}},
        {"type": "FriendHelperCrew", "fields": {
            "collectButtonTemplate": FRIENDS_UI + "CollectButton", "progressBarTemplate": FRIENDS_UI + "ProgressBar",
            "friendName": {"ref": "Name#UILabel"}, "friendPicture": {"ref": "Picture#UITexture"},
            "friendBackground": {"ref": "Background#UISprite"}, "pokeHelper": {"ref": "PokeButton#FriendCrewPokeHelper"},
            "dummyImage": FRIEND_PICTURE, "dummyFriendImage": BONUS_FRIEND_PICTURE, "COLLECT_POSITION": [140, 0, 0]}}],
        "children": [
            sprite("Background", "white", (0, 0), (720, 72), color="#FFFFFF00", depth=4),
            texture("Picture", FRIEND_PICTURE, pos=(-320, 0), size=(64, 64), depth=5),
            label("Name", "", pos=(-170, 0), size=(220, 40), font_size=26, depth=6, align="Left"), poke]}


def friend_collect_button():
    node = sprite("CollectButton", "button_green", (0, 0), (200, 54), color="#35B04AFF", depth=6,
                  extra=[{"type": "UIButton"}])
    node["layer"] = "UI"
    node["children"] = [sprite("Pouch", "icon_coinPack_1", (-70, 0), (40, 40), sliced=False, depth=7),
                        label("Label", "领取奖励", pos=(18, 0), size=(140, 40), font_size=24, depth=7)]
    return node


def friend_progress_bar():
    bar = sprite("Bar", "white", (-20, -12), (200, 14), color="#1F2A44FF", depth=6, extra=[
        {"type": "UIProgressBar", "fields": {"foreground": {"ref": "Bar/Fill#UISprite"}}}])
    fill = sprite("Fill", "white", (0, 0), (200, 14), color="#8BCE3EFF", depth=7)
    fill["components"][0]["fields"]["pivot"] = "Left"
    fill["pos"] = [-100, 0, 0]
    bar["children"] = [fill]
    return {"name": "ProgressBar", "layer": "UI", "pos": [140, 0, 0], "components": [
        {"type": "FriendProgressHelper", "fields": {"label": {"ref": "Label#UILabel"},
                                                    "slider": {"ref": "Bar#UIProgressBar"},
                                                    "coinPouch": {"ref": "Pouch#UISprite"}}}],
        "children": [label("Label", "0 / 50 局", pos=(-20, 14), size=(200, 28), font_size=20, depth=7),
                     bar, sprite("Pouch", "icon_coinPack_1", (110, 0), (40, 40), sliced=False, depth=7)]}


def friend_login_row(name, width=700):
    """The social login row of the friend lists: the social-connect button with its looks."""
    button_node = sprite("Button", "button_blue", (0, 0), (width, 60), color="#3D7BD9FF", depth=6)
    button_node["children"] = [label("Label", "登录", size=(width - 40, 40), font_size=22, depth=7)]
    return {"name": name, "layer": "UI", "children": [facebook_login_button(button_node, "Button")]}


def friend_invite_row():
    node = sprite("Button", "button_green", (0, 0), (700, 60), color="#35B04AFF", depth=6, extra=[
        {"type": "UIButton"}, {"type": "FacebookInviteButton", "fields": {"_inviteFriends": {"ref": "Button/Label#UILabel"}}}])
    node["components"][0]["fields"]["collider"] = True
    node["children"] = [label("Label", "邀请好友", size=(660, 40), font_size=24, depth=7)]
    return {"name": "InviteRow", "layer": "UI", "children": [node]}


def friend_list(path, clip, cell, width=720):
    """A vertical list: the clipping scroll panel with its grid, a drag area and a scroll bar beside it.
    clip = (centre y, height) of the visible region; the grid's first row sits at its top."""
    cy, ch = clip
    scroll = {"name": "ScrollPanel", "components": [
        {"type": "UIPanel", "fields": {"depth": 3, "clipping": "SoftClip", "clipRegion": [0, cy, width, ch]}},
        {"type": "UIScrollView", "fields": {"movement": "Vertical", "dragEffect": "MomentumAndSpring",
                                            "restrictWithinPanel": True}}],
        "children": [{"name": "Grid", "pos": [0, cy + ch // 2 - cell // 2, 0], "components": [
            {"type": "UIGrid", "fields": {"arrangement": "Vertical", "sorting": "None", "cellWidth": width,
                                          "cellHeight": cell, "maxPerLine": 0, "hideInactive": True}}]}]}
    drag = widget("DragArea", (width, ch), pos=(0, cy), depth=1, extra=[
        {"type": "UIDragScrollView", "fields": {"scrollView": {"ref": path + "/ScrollPanel#UIScrollView"}}}])
    drag["components"][0]["fields"]["collider"] = True
    bar = sprite("ScrollBar", "white", (width // 2 + 12, cy), (6, ch), color="#FFFFFF40", depth=2)
    return [drag, scroll, bar]


# Where each friends screen's footer leads between the crew and the leaderboard: the online screens to
# each other, the offline ones to theirs.
FOOTER_OTHER = {"FriendsUI_online": "LeaderboardUI_online", "LeaderboardUI_online": "FriendsUI_online",
                "FriendsUI_offline": "LeaderboardUI", "LeaderboardUI": "FriendsUI_offline",
                "LeaderboardUI_offline": "FriendsUI_offline"}


def friends_footer(current):
    """The friends screens' footer: menu (back to the front screen), the friends leaderboard or crew,
    the weekly top run and the challenge prize; the footer writes their labels."""
    other = FOOTER_OTHER[current]
    target = "Bottom/Footer#FriendsFooter"
    footer = group("Footer", (0, 0), [
        sprite("Bar", "white", (0, 0), (1280, 90), color="#1F2A44E6", depth=20),
        calls_button("MenuButton", "菜单", (-450, 0), target, "OnButtonBack", size=(200, 64), depth=21),
        button("FriendsButton", "排行榜", (-150, 0), ("PushScreen", other), size=(200, 64), depth=21),
        button("TopRunButton", "本周最佳", (150, 0), ("PushScreen", "TopRunUI"), size=(200, 64), depth=21),
        button("ChallengePrizeButton", "挑战奖励", (450, 0), ("PushScreen", "ChallengePrizeScreen"),
               size=(200, 64), sprite_name="button_green", depth=21)])
    footer["components"] = [{"type": "FriendsFooter", "fields": {
        "menuLabel": {"ref": "Bottom/Footer/MenuButton/Label#UILabel"},
        "friendsLabel": {"ref": "Bottom/Footer/FriendsButton/Label#UILabel"},
        "toprunLabel": {"ref": "Bottom/Footer/TopRunButton/Label#UILabel"},
        "challengePrizeLabel": {"ref": "Bottom/Footer/ChallengePrizeButton/Label#UILabel"}}}]
    return anchored("Bottom", "Bottom", (0, 45), [footer])


def friends_online_screen():
    list_path = "Center/List"
    root = screen_root("FriendsUI_online", [
        sprite("Background", "white", size=(4000, 4000), color="#2F4F7FFF", depth=0),
        anchored("Top", "Top", (0, -120), [
            with_text_id(label("TitleLabel", "好友", size=(600, 60), font_size=44, depth=3), "FRIENDS_FOOTER_FRIENDS")]),
        anchored("Center", "Center", (0, -10), [
            sprite("Frame", "panel_bg", size=(780, 470), color="#1F2A44C0", depth=1),
            label("CrewHeader", "好友 (0)", pos=(-240, 212), size=(300, 36), font_size=26, depth=3, align="Left"),
            inactive(label("NoFriends", "还没有好友", pos=(0, 0), size=(500, 44), font_size=28, depth=3)),
            group("List", (0, -16), friend_list(list_path, (0, 420), 80))]),
        friends_footer("FriendsUI_online")], panel_depth=2)
    root["components"][0] = {"type": "FriendsOnlineScreen", "fields": {
        "friendRowTemplate": FRIENDS_UI + "CrewRow", "inviteRowTemplate": FRIENDS_UI + "InviteRow",
        "facebookLoginWithBonusTemplate": FRIENDS_UI + "LoginRow",
        "facebookLoginWithoutBonusTemplate": FRIENDS_UI + "LoginRowNoBonus",
        "title": {"ref": "Top/TitleLabel#UILabel"}, "CrewHeader": {"ref": "Center/CrewHeader#UILabel"},
        "NoFriends": {"ref": "Center/NoFriends#UILabel"}, "_grid": {"ref": list_path + "/ScrollPanel/Grid#UIGrid"},
        "_scrollBar": {"ref": list_path + "/ScrollBar#UISprite"},
        "_scrollPanel": {"ref": list_path + "/ScrollPanel#UIScrollView"}}}
    # The crew list's bottom button templates: the small login row and the collect-all button.
    root["components"].append({"type": "CrewBottomButtonHelper", "fields": {
        "LogInPrefab": FRIENDS_UI + "LoginRowSmall", "CollectAllPrefab": FRIENDS_UI + "CollectButton"}})
    return root


def leaderboard_online_screen():
    list_path = "Center/List"
    root = screen_root("LeaderboardUI_online", [
        sprite("Background", "white", size=(4000, 4000), color="#2F4F7FFF", depth=0),
        anchored("Top", "Top", (0, -120), [label("TitleLabel", "好友排行", size=(600, 60), font_size=44, depth=3)]),
        anchored("Center", "Center", (0, -10), [
            sprite("Frame", "panel_bg", size=(780, 470), color="#1F2A44C0", depth=1),
            group("List", (0, 0), friend_list(list_path, (0, 440), 66))]),
        friends_footer("LeaderboardUI_online")], panel_depth=2)
    root["components"][0] = {"type": "LeaderboardOnlineScreen", "fields": {
        "FriendPrefab": FRIENDS_UI + "HighScoreRow", "FacebookLoginPrefab": FRIENDS_UI + "LoginRow",
        "FacebookLoginNoBonusPrefab": FRIENDS_UI + "LoginRowNoBonus", "title": {"ref": "Top/TitleLabel#UILabel"},
        "_grid": {"ref": list_path + "/ScrollPanel/Grid#UIGrid"}, "_scrollBar": {"ref": list_path + "/ScrollBar#UISprite"},
        "_scrollPanel": {"ref": list_path + "/ScrollPanel#UIScrollView"}}}
    return root


def offline_screen(name, kind):
    """The friends screens of a player not signed in: what signing in gives, the login buttons with their
    bonus badges, the disclaimer and the friends footer."""
    def login(node_name, x, colour, labels, bonus):
        node = sprite(node_name, "button_blue", (x, -120), (360, 110), color=colour, depth=4)
        node["children"] = [label("Label%d" % (i + 1), "", pos=(0, 30 - 28 * i), size=(330, 28), font_size=22,
                                  depth=5) for i in range(labels)]
        return node

    # The social-connect button writes its own lines, by the hub's state.
    facebook = facebook_login_button(login("FacebookButton", -200, "#3D7BD9FF", 0, True), "Center/FacebookButton")
    facebook["children"] += [sprite("Bonus", "icon_coinPack_5", (150, 40), (56, 56), sliced=False, depth=6)]
    game_center = login("GameCenterButton", 200, "#35B04AFF", 3, True)
    bullets = group("Bullets", (0, 70), [
        label("Line%d" % (i + 1), "", pos=(30, 60 - 50 * i), size=(640, 40), font_size=24, depth=4, align="Left")
        for i in range(3)] + [sprite("Dot%d" % (i + 1), "white", (-330, 60 - 50 * i), (14, 14), color="#FFE14DFF",
                                     depth=4) for i in range(3)])
    root = screen_root(name, [
        sprite("Background", "white", size=(4000, 4000), color="#2F4F7FFF", depth=0),
        anchored("Top", "Top", (0, -96), [label("TitleLabel", "好友", size=(600, 60), font_size=44, depth=3)]),
        anchored("Center", "Center", (0, 0), [
            sprite("Frame", "panel_bg", size=(800, 480), color="#1F2A44C0", depth=1), bullets, facebook, game_center,
            label("Disclaimer", "", pos=(0, -210), size=(740, 30), font_size=16, color="#B8C4E0FF", depth=4)]),
        friends_footer(name)],
        panel_depth=2)
    fields = {
        "FacebookBonus": {"ref": "Center/FacebookButton/Bonus"}, "facebookButton": {"ref": "Center/FacebookButton"},
        "gameCenterButton": {"ref": "Center/GameCenterButton"}, "bullets": {"ref": "Center/Bullets"},
        "topTitleLabel": {"ref": "Top/TitleLabel#UILabel"},
        "gamecenterButtonLabel1": {"ref": "Center/GameCenterButton/Label1#UILabel"},
        "gamecenterButtonLabel2": {"ref": "Center/GameCenterButton/Label2#UILabel"},
        "gamecenterButtonLabel3": {"ref": "Center/GameCenterButton/Label3#UILabel"},
        "bulletLine1Label": {"ref": "Center/Bullets/Line1#UILabel"},
        "bulletLine2Label": {"ref": "Center/Bullets/Line2#UILabel"},
        "bulletLine3Label": {"ref": "Center/Bullets/Line3#UILabel"},
        "disclaimerLabel": {"ref": "Center/Disclaimer#UILabel"},
        "spriteFacebookButton": {"ref": "Center/FacebookButton#UISprite"}, "offlineScreenType": kind}
    root["components"][0] = {"type": "OfflineScreen", "fields": fields}
    return root


def brag_send_button(name, pos, icon, method):
    node = calls_button(name, "", pos, "#BragPopup", method, size=(360, 110), depth=44)
    node["children"] = [sprite("Icon", icon, (-140, 0), (56, 56), sliced=False, depth=45)] + [
        label("Line%d" % (i + 1), "", pos=(36, 30 - 30 * i), size=(270, 30), font_size=20 if i else 24, depth=45,
              align="Left") for i in range(3)]
    node["components"].append({"type": "BragSendHelper", "fields": {
        "icon": {"ref": name + "/Icon#UISprite"}, "line1": {"ref": name + "/Line1#UILabel"},
        "line2": {"ref": name + "/Line2#UILabel"}, "line3": {"ref": name + "/Line3#UILabel"}}})
    return node


def brag_popup():
    """The brag: a message to the friends the new best passed (the game-over screen's brag list), a
    post, and the share button with its reward box."""
    share = sprite("ShareButton", "white", (0, -170), (220, 56), color="#35B04AFF", depth=44, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": "ShareButton#BragButtonClick", "method": "BragToFriends"}]}},
        {"type": "BragButtonClick", "fields": {
            "brag": {"ref": "ShareButton/Icon"}, "box": {"ref": "ShareButton/Box#UISprite"},
            "buttonLable": {"ref": "ShareButton/Label#UILabel"}, "buttonSprite": {"ref": "ShareButton/Icon#UISprite"},
            "shareBox": {"ref": "#ShareBoxAwdManager"}}}])
    share["components"][0]["fields"]["collider"] = True
    share["children"] = [sprite("Icon", "weixin_01", (-80, 0), (40, 40), sliced=False, depth=45),
                         label("Label", "分享", pos=(16, 0), size=(140, 40), font_size=24, depth=45),
                         sprite("Box", "icon_MysteryBox_big", (96, 22), (36, 36), sliced=False, depth=46)]
    root = screen_root("BragPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(480, 500), color="#2C3E66FF", depth=40),
        with_text_id(label("TitleLabel", "炫耀", pos=(0, 210), size=(400, 50), font_size=36, depth=43), "UI_LAYOUT_BRAG"),
        brag_send_button("SendMessageButton", (0, 110), "attention_heart", "SendMessageButtonClicked"),
        brag_send_button("FacebookBragButton", (0, -30), "icon_score", "FacebookBragButtonClicked"),
        share],
        popup=True, panel_depth=40)
    root["components"][0] = {"type": "BragPopup", "fields": {
        "SendMessageButton": {"ref": "SendMessageButton#BragSendHelper"},
        "FacebookBragButton": {"ref": "FacebookBragButton#BragSendHelper"},
        "buttonLable": {"ref": "ShareButton/Label#UILabel"}, "buttonSprite": {"ref": "ShareButton/Icon#UISprite"},
        "box": {"ref": "ShareButton/Box#UISprite"}}}
    root["components"] += [{"type": "ShareBoxAwdManager"}]
    return root


HAND_MADE_SCREENS.update({"FriendsUI_online": friends_online_screen, "LeaderboardUI_online": leaderboard_online_screen,
                          "FriendsUI_offline": lambda: offline_screen("FriendsUI_offline", 1),
                          "LeaderboardUI_offline": lambda: offline_screen("LeaderboardUI_offline", 2)})
HAND_MADE_POPUPS["BragPopup"] = brag_popup
CHALLENGE_PARTS.update({
    "Friends/BragRow": lambda: friend_rank_row("BragRow", "FriendHelperBrag", (230, 33), 16),
    "Friends/HighScoreRow": lambda: friend_rank_row("HighScoreRow", "FriendHelperHighScore", (720, 62), 26,
                                                    plate="#DDE7EEFF"),
    "Friends/CrewRow": friend_crew_row, "Friends/CollectButton": friend_collect_button,
    "Friends/ProgressBar": friend_progress_bar, "Friends/LoginRow": lambda: friend_login_row("LoginRow"),
    "Friends/LoginRowNoBonus": lambda: friend_login_row("LoginRowNoBonus"),
    "Friends/LoginRowSmall": lambda: friend_login_row("LoginRowSmall", 224), "Friends/InviteRow": friend_invite_row})
