"""The layouts of the own friend system: the friends screen, its rows and the rules popup, for
tools/gen_screen_layouts.py."""

from layouts.kit import (
    anchored, badge, button, calls_button, clipped_list, drag_area, dsprite, inactive, invite_friend_button, label,
    outlined, psprite,
    screen_root, sprite, texture, widget)
from layouts.monthly_challenge_layouts import on_anchor


FRIEND_RULES = [  # (field, text shown before the table's text)
    ("title", "好友奖励", (0, 150), 32), ("requirement1", "好友完成5组任务", (-80, 96), 22),
    ("award1", "3把钥匙", (200, 96), 22), ("requirement2", "好友完成10组任务", (-80, 56), 22),
    ("award2", "5把钥匙", (200, 56), 22), ("requirement3", "好友完成15组任务", (-80, 16), 22),
    ("award3", "8把钥匙", (200, 16), 22), ("requirement4", "之后好友每跑50局，你得到金币奖励", (0, -24), 22),
    ("tip1", "邀请好友一起跑酷", (0, -70), 20), ("tip2", "好友越多，奖励越多", (0, -100), 20),
    ("tip3", "奖励每位好友只能领取一次", (0, -130), 20)]


def friend_rules(prefix):
    width = lambda field: 380 if field.startswith("req") else 560 if field.startswith(("tip", "title")) else 140
    return [label(field, text, pos=pos, size=(560 if field == "requirement4" else width(field), 34),
                  font_size=size, depth=12, color="#FFD966FF" if field.startswith("award") else "#FFFFFFFF")
            for field, text, pos, size in FRIEND_RULES], {
        field: {"ref": prefix + field + "#UILabel"} for field, _, _, _ in FRIEND_RULES}


def fellow_rank_row(at):
    """One leaderboard row, kept hidden: rank, medal, avatar in its frames, name, score, portraits."""
    row = sprite("FellowRow", "white", (0, 0), (700, 76), color="#FFFFFF00", depth=50)
    row["components"][0]["fields"]["collider"] = True
    row["active"] = False
    row["children"] = [
        outlined(label("Rank", "", pos=(-320, 0), size=(40, 40), font_size=28, depth=52, align="Left")),
        inactive(psprite("Medal", "icon_gold_medal", (-270, 0), (36, 36), depth=53)),
        psprite("Avatar", "slick", (-240, 0), (60, 60), depth=52),
        inactive(texture("Picture", "", pos=(-240, 0), size=(60, 60), depth=52)),
        inactive(dsprite("DuelFrame", "Frame_001", (-240, 0), (72, 72), depth=54)),
        inactive(psprite("AvatarFrame", "slick", (-240, 0), (76, 76), depth=55)),
        inactive(psprite("Vip", "cjhy_003", (-160, 22), (28, 22), depth=55)),
        outlined(label("Name", "", pos=(-74, 0), size=(220, 36), font_size=26, depth=52, align="Left")),
        outlined(label("Score", "", pos=(170, 0), size=(220, 34), font_size=24, depth=52, align="Left")),
        inactive(sprite("Oppo", "white", (0, 0), (4, 4), depth=51)),
        inactive(texture("Character", "", pos=(290, 0), size=(50, 66), depth=52)),
        inactive(texture("Board", "", pos=(330, 0), size=(30, 66), depth=52))]
    ref = lambda p: {"ref": at + "FellowRow/" + p}
    row["components"].append({"type": "FellowRankCell", "fields": {
        "background": {"ref": at + "FellowRow#UISprite"}, "rank": ref("Rank#UILabel"), "head": ref("Avatar#UISprite"),
        "name": ref("Name#UILabel"), "topRankModel": ref("Medal#UISprite"), "vipSprite": ref("Vip#UISprite"),
        "score": ref("Score#UILabel"), "oppo": ref("Oppo"), "textureProfile": ref("Picture#UITexture"),
        "spritePVPFrame": ref("DuelFrame#UISprite"), "rewardTex": ref("AvatarFrame#UISprite"),
        "characterUITexture": ref("Character#UITexture"), "hoverboardUITexture": ref("Board#UITexture")}})
    return row


def collect_row(at):
    """One collect-list row, kept hidden: avatar, name, the progress to the next friend reward, and the
    collect, gift and call-back buttons."""
    row = sprite("CollectRow", "white", (0, 0), (700, 80), color="#B8D7ED7F", depth=50)
    row["components"][0]["fields"]["collider"] = True
    row["active"] = False
    calls_row = lambda name, text, pos, method, size=(130, 52), colour="button_green": calls_button(
        name, text, pos, at + "CollectRow#CollectHelperCrew", method, size=size, colour=colour, depth=56)
    coin_button = inactive(calls_row("CollectCoin", "领取", (200, 0), "GetRewardButtonClick"))
    key_button = inactive(calls_row("CollectKey", "", (200, 0), "GetRewardButtonClick"))
    key_button["children"] = [sprite("KeyIcon", "icon_key", (-26, 0), (32, 32), sliced=False, depth=57),
                              label("Num", "3", pos=(16, 0), size=(50, 36), font_size=26, depth=57)]
    gift = calls_row("Gift", "", (296, 0), "GiveGiftHandler", size=(70, 56), colour="button_blue")
    gift["children"] = [sprite("Green", "button_green", (0, 0), (70, 56), color="#35B04AFF", depth=57),
                        inactive(sprite("Gray", "button_blue", (0, 0), (70, 56), color="#7A7F8AFF", depth=57)),
                        {"name": "Give", "children": [label("Label", "送礼", size=(64, 40), font_size=22, depth=58)]},
                        inactive({"name": "Given", "children": [
                         label("Label", "已送", size=(64, 40), font_size=22, depth=58)]})]
    call = inactive(calls_row("CallBack", "召回", (200, 0), "OnClickBtnCallFriend", colour="button_blue"))
    bar = lambda name, colour: sprite(name, "white", (-10, -14), (220, 14), color="#1F2A44FF", depth=52, extra=[
        {"type": "UIProgressBar", "fields": {"foreground": {"ref": at + "CollectRow/%s/Fill#UISprite" % name}}}])
    key_bar, coin_bar = bar("KeyBar", "#FFD966FF"), bar("CoinBar", "#FFD966FF")
    key_bar["children"] = [sprite("Fill", "white", (0, 0), (220, 14), color="#FFD966FF", depth=53),
                           label("Text", "0/5", pos=(-60, 24), size=(120, 28), font_size=20, depth=53,
                                 align="Left", overflow="ResizeFreely"),
                           dict(label("Num", "3", pos=(64, 24), size=(24, 28), font_size=20, depth=53, align="Left"),
                                children=[sprite("KeyIcon", "icon_key", (30, 0), (26, 26), sliced=False, depth=53)])]
    coin_bar["children"] = [sprite("Fill", "white", (0, 0), (220, 14), color="#FFD966FF", depth=53),
                            label("Text", "0/50", pos=(-60, 24), size=(120, 28), font_size=20, depth=53,
                                  align="Left", overflow="ResizeFreely"),
                            sprite("CoinIcon", "icon_coin", (40, 24), (26, 26), sliced=False, depth=53)]
    # The poke area calls the row's poke; the row switches its collider off when it refreshes.
    poke = widget("Poke", (56, 56), pos=(250, 0), depth=56, extra=[
        {"type": "FellowCrewPokeHelper", "fields": {"pokeSprite": {"ref": at + "CollectRow/Poke/Icon#UISprite"}}},
        {"type": "UIButton", "fields": {"onClick": [{"target": at + "CollectRow#CollectHelperCrew",
                                                     "method": "FriendsPoke"}]}}],
                  children=[inactive(sprite("Icon", "white", (0, 0), (40, 40), color="#FFB300FF", depth=57))])
    poke["components"][0]["fields"]["collider"] = True
    row["children"] = [
        psprite("Avatar", "slick", (-300, 0), (60, 60), depth=52),
        inactive(texture("Picture", "", pos=(-300, 0), size=(60, 60), depth=52)),
        inactive(dsprite("DuelFrame", "Frame_001", (-300, 0), (72, 72), depth=54)),
        inactive(psprite("AvatarFrame", "slick", (-300, 0), (76, 76), depth=55)),
        outlined(label("Name", "", pos=(-150, 18), size=(200, 34), font_size=24, depth=52, align="Left")),
        inactive(key_bar), inactive(coin_bar), coin_button, key_button, call, gift,
        {"name": "CoinPouch", "pos": [200, 30, 0]}, {"name": "KeyPouch", "pos": [200, 30, 0]},
        poke]
    ref = lambda p: {"ref": at + "CollectRow/" + p}
    row["components"].append({"type": "CollectHelperCrew", "fields": {
        "collectButtonCoin": ref("CollectCoin"), "collectButtonKey": ref("CollectKey"),
        "collectButtonGetKeyNum": ref("CollectKey/Num#UILabel"), "progressCoin": ref("CoinBar"),
        "progressKey": ref("KeyBar"), "progressCoinBar": ref("CoinBar#UIProgressBar"),
        "progressKeyBar": ref("KeyBar#UIProgressBar"), "collectProgressKeyNum": ref("KeyBar/Num#UILabel"),
        "collectProgressKeyText": ref("KeyBar/Text#UILabel"), "collectProgressCoinText": ref("CoinBar/Text#UILabel"),
        "collectProgressCoinIcon": ref("CoinBar/CoinIcon"), "coinPouch": ref("CoinPouch"), "keyPouch": ref("KeyPouch"),
        "friendName": ref("Name#UILabel"), "friendPicture": ref("Avatar#UISprite"),
        "textureProfile": ref("Picture#UITexture"), "spritePVPFrame": ref("DuelFrame#UISprite"),
        "m_rewardTex": ref("AvatarFrame#UISprite"), "m_giveIcon": ref("Gift/Give"), "m_hasGiveIcon": ref("Gift/Given"),
        "m_giftGreenBg": ref("Gift/Green"), "m_giftGrayBg": ref("Gift/Gray"), "b_callFriend": ref("CallBack"),
        "friendBackground": {"ref": at + "CollectRow#UISprite"}, "pokeHelper": {"ref": at + "CollectRow/Poke#FellowCrewPokeHelper"}}})
    return row


def friends_screen():
    """The friends screen: title and buttons on top, the collect list, the leaderboard or the rules page
    in the middle, the page switch and the back button at the foot, the connect button when offline."""
    clip = (0, -10, 720, 400)
    screen = lambda name, text, pos, method, size=(200, 60), colour="button_blue": calls_button(
        name, text, pos, "#FellowScreen", method, size=size, colour=colour, depth=30)
    invite = lambda at, name, pos: invite_friend_button(name, "邀请好友", pos, at + name)
    info = button("InfoButton", "规则", (-560, 272), ("PushPopup", "FriendCollectInfoPopup"), size=(110, 50), depth=30)
    requests = inactive(button("RequestButton", "好友申请", (530, 272), ("PushPopup", "RequestsPopup"),
                               size=(180, 56), depth=30))
    requests["children"].append(badge("Count", pos=(84, 24), size=(34, 34)))
    requests["children"][-1]["children"] = [label("Num", "0", size=(34, 30), font_size=20, depth=40)]
    leaderboard = {"name": "Leaderboard", "children": [
        label("Period", "本周排行", pos=(-250, 222), size=(200, 34), font_size=24, depth=12, align="Left"),
        label("DaysLeft", "", pos=(230, 222), size=(260, 34), font_size=22, depth=12, align="Right"),
        sprite("ListBack", "panel_bg", pos=(0, -10), size=(740, 420), color="#0E2242C0", depth=4),
        drag_area("DragArea", clip, "Leaderboard/List", 5), clipped_list("List", clip, 80, 2),
        fellow_rank_row("Leaderboard/"), invite("Leaderboard/", "InviteButton", (0, -250))]}
    leaderboard["components"] = [{"type": "FellowLeaderboardhelper", "fields": {
        "FellowRankPrefab": {"ref": "Leaderboard/FellowRow#FellowRankCell"},
        "inviteButton": {"ref": "Leaderboard/InviteButton"}, "_grid": {"ref": "Leaderboard/List/Grid#UIGrid"},
        "_scrollPanel": {"ref": "Leaderboard/List#UIPanel"}, "_scrollView": {"ref": "Leaderboard/List#UIScrollView"},
        "m_periodLabel": {"ref": "Leaderboard/Period#UILabel"}, "m_dayLeftLabel": {"ref": "Leaderboard/DaysLeft#UILabel"}}}]
    tip = inactive({"name": "GiftTip", "children": [
        sprite("Panel", "panel_bg", size=(420, 160), color="#2C3E66F0", depth=70),
        label("Text", "礼物已送出，好友会在邮件中收到", pos=(0, 26), size=(380, 60), font_size=22, depth=71),
        calls_button("Close", "知道了", (0, -44), "Collect#CollectInfoHelper", "CloseGiftTipHandler",
                  size=(160, 50), depth=72)]})
    collect = {"name": "Collect", "children": [
        label("Caption", "好友奖励", pos=(-250, 222), size=(200, 34), font_size=24, depth=12, align="Left"),
        sprite("ListBack", "panel_bg", pos=(0, -10), size=(740, 420), color="#0E2242C0", depth=4),
        drag_area("DragArea", clip, "Collect/List", 5), clipped_list("List", clip, 84, 2),
        collect_row("Collect/"), invite("Collect/", "InviteButton", (0, -250)), tip]}
    collect["components"] = [{"type": "CollectInfoHelper", "fields": {
        "CollectPrefab": {"ref": "Collect/CollectRow#CollectHelperCrew"},
        "inviteButton": {"ref": "Collect/InviteButton"}, "_grid": {"ref": "Collect/List/Grid#UIGrid"},
        "_scrollPanel": {"ref": "Collect/List#UIPanel"}, "_scrollView": {"ref": "Collect/List#UIScrollView"},
        "m_giftTip": {"ref": "Collect/GiftTip"}}}]
    rule_labels, rule_fields = friend_rules("Rules/")
    rules = {"name": "Rules", "pos": [0, 20, 0], "children": [
        sprite("Panel", "panel_bg", size=(620, 360), color="#0E2242C0", depth=4)] + rule_labels}
    # The rules page's invite button carries a red dot on the first opening of each server day.
    daily_invite = calls_button("InviteButton", "邀请好友", (0, -220), "InviteButton#InviteFriendsButtonHelper", "OnClick",
                                size=(220, 60), colour="button_green", depth=30)
    daily_invite["children"].append(badge("Red", pos=(100, 24), size=(22, 22)))
    daily_invite["components"].append({"type": "InviteFriendsButtonHelper", "fields": {
        "spriteRedInfo": {"ref": "InviteButton/Red"}}})
    connect = inactive(calls_button("Connect", "", (0, 0), "Connect/Offline#SocilSystemOfflineButtonHelper",
                                    "OnClick", size=(300, 60), depth=30))
    # Its press look, which the helper switches off while it loads.
    connect["components"].append({"type": "UIButtonOverlayOff", "fields": {"fillWithPrimeColor": {"ref": "Connect"}}})
    connect["children"] = [{"name": "Offline", "components": [{"type": "SocilSystemOfflineButtonHelper", "fields": {
        "_offlineText": {"ref": "Connect/Offline/OfflineText#UILabel"},
        "_offlineOverlay": {"ref": "Connect/Offline/Overlay#UISprite"},
        "_connectionLabel": {"ref": "Connect/Offline/Text#UILabel"},
        "_tryAgainText": {"ref": "Connect/Offline/TryAgain#UILabel"},
        "_tryAgainBackground": {"ref": "Connect/Offline/TryAgainBack#UISprite"},
        "_spinner": {"ref": "Connect/Offline/Spinner#UISprite"}}}], "children": [
        sprite("Overlay", "white", size=(278, 33), color="#00000040", depth=31),
        # The offline word stands on the overlay's left edge, moved in by the helper as it loads.
        on_anchor(label("OfflineText", "离线", size=(120, 30), font_size=20, depth=33, align="Left"),
                  "Connect/Offline/Overlay", "Left", (20, 0), "Left"),
        # The message stands on an anchor over its band, which the helper moves with the state.
        widget("TextBand", (400, 36), pos=(0, 50), depth=31),
        on_anchor(label("Text", "无法连接服务器", pos=(0, 50), size=(400, 36), font_size=26, depth=33,
                              align="Left"), "Connect/Offline/TextBand", "Left", (55, 0), "Left"),
        sprite("TryAgainBack", "button_blue", size=(280, 56), color="#3D7BD9FF", depth=32),
        # The try-again words stand right of the offline word.
        label("TryAgain", "点击重试", pos=(55, 0), size=(150, 44), font_size=26, depth=33),
        inactive(sprite("Spinner", "icon_classyclock", (0, 0), (40, 40), sliced=False, depth=33))]}]
    root = screen_root("FriendsUI", [
        sprite("Background", "white", size=(4000, 4000), color="#16325AFF", depth=0),
        sprite("TopBar", "white", pos=(0, 290), size=(1400, 140), color="#0E2242FF", depth=1),
        anchored("TitleAnchor", "Center", (0, 272),
                 [label("Title", "好友", size=(400, 50), font_size=38, depth=3)]),
        info, requests, collect, leaderboard, rules, daily_invite, connect,
        {"name": "Footer", "pos": [0, -300, 0], "children": [
            button("Home", "返回", (-520, 0), ("PushScreen", "FrontUI"), size=(160, 60), depth=30),
            screen("ToLeaderboard", "好友排行", (480, 0), "ShowLeaderboard"),
            screen("ToCollect", "好友奖励", (480, 0), "ShowCollectList")]}])
    fields = {"infoBtn": {"ref": "InfoButton"}, "requestBtn": {"ref": "RequestButton"},
              "requestCount": {"ref": "RequestButton/Count/Num#UILabel"},
              "changetoLeaderboardBtn": {"ref": "Footer/ToLeaderboard"}, "changetoCollectBtn": {"ref": "Footer/ToCollect"},
              "inviteBtn": {"ref": "InviteButton"}, "connectNetWorkBtn": {"ref": "Connect"},
              "leaderboardcontent": {"ref": "Leaderboard"}, "collectContent": {"ref": "Collect"},
              "collectInfoContent": {"ref": "Rules"}, "titleAnchor": {"ref": "TitleAnchor#UIAnchor"}}
    fields.update(rule_fields)
    root["components"][0] = {"type": "FellowScreen", "fields": fields}
    return root


def friend_collect_info_popup():
    rule_labels, rule_fields = friend_rules("")
    ok = calls_button("OK", "确定", (0, -190), "#FriendCollectInfoPopup", "OKClicked", size=(200, 60),
                      colour="button_green", depth=14)
    root = screen_root("FriendCollectInfoPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(640, 460), color="#2C3E66FF", depth=1)] + rule_labels + [ok],
        popup=True, panel_depth=40)
    rule_fields["ok"] = {"ref": "OK/Label#UILabel"}
    root["components"][0] = {"type": "FriendCollectInfoPopup", "fields": rule_fields}
    return root
