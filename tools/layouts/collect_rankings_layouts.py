"""The layouts of the collect rankings: the Great Wall popup and page, the coin popup, the activity screen, the
gold box, for tools/gen_screen_layouts.py."""

from layouts.kit import clocked, try_text_beside_offline_word
from layouts.kit import (
    HAND_MADE_POPUPS, HAND_MADE_SCREENS, badge, button, calls_button, clipped_list, drag_area, inactive, label,
    psprite, screen_root, sprite, widget, with_text_id)
from layouts.prizes_and_challenges_layouts import prize_model_view
from layouts.trophy_duel_layouts import looping_list
from layouts.monthly_challenge_layouts import challenge_rank_row, on_anchor


def great_wall_offline(prefix, clip):
    """The offline view over a ranking list at `clip`: its message, and the retry that asks for the
    ranking again and spins while it waits. `prefix` is the view's path under the layout's root."""
    at = prefix + "Offline/"
    retry = calls_button("TryAgain", "请稍后再试", (0, -50), at + "TryAgain#TopRunOfflineStateHelper", "OnClick",
                         size=(260, 56), depth=62)
    try_text_beside_offline_word(retry, 90)
    retry["children"].append(inactive(sprite("Spinner", "icon_classyclock", (0, 0), (36, 36), sliced=False,
                                              depth=64)))
    retry["children"].append(sprite("Overlay", "white", (0, 0), (240, 32), color="#FFFFFF20", depth=63))
    # The offline word stands on the overlay's left edge, moved in by the view as it loads.
    retry["children"].append(on_anchor(label("OfflineText", "离线", size=(120, 30), font_size=20, depth=65,
                                             align="Left"), at + "TryAgain/Overlay", "Left", (20, 0), "Left"))
    # The press look, off while the retry waits.
    retry["components"].append({"type": "UIButtonOverlayOff", "fields": {}})
    retry["components"].append({"type": "TopRunOfflineStateHelper", "fields": {
        "bFromGreatWall": True,
        "_offlineText": {"ref": at + "TryAgain/OfflineText#UILabel"},
        "_offlineOverlay": {"ref": at + "TryAgain/Overlay#UISprite"},
        "_connectionLabel": {"ref": at + "Text#UILabel"},
        "_tryAgainText": {"ref": at + "TryAgain/Label#UILabel"},
        "_tryAgainBackground": {"ref": at + "TryAgain#UISprite"},
        "_spinner": {"ref": at + "TryAgain/Spinner#UISprite"}}})
    return inactive({"name": "Offline", "pos": [clip[0], clip[1], 0], "children": [
        sprite("Panel", "panel_bg", size=(clip[2], 200), color="#1F2A44F0", depth=60),
        label("Text", "无法连接服务器", pos=(0, 30), size=(clip[2] - 40, 40), font_size=24, depth=61), retry]})


def activity_friend_row(path):
    """One activity friend, kept hidden as the template: the picture, the name, and the ask button or the
    send and decline buttons; the cell shows the ones that apply and colours the row by its place."""
    row = sprite(path.split("/")[-1], "white", (0, 0), (250, 60), color="#F6DFBAFF", depth=50)
    row["active"] = False
    target = path + "#ActivityFriendCell"
    ask = calls_button("Ask", "索要", (82, 0), target, "OnAskBtn", size=(76, 40), depth=53)
    ask["children"].append(sprite("Overlay", "white", (0, 16), (70, 6), color="#FFFFFF60", depth=54))
    handle = inactive({"name": "Handle", "children": [
        calls_button("Send", "赠送", (82, 10), target, "OnSendBtn", size=(76, 34), colour="button_green", depth=53),
        calls_button("Cancel", "拒绝", (82, -18), target, "OnCancelBtn", size=(76, 26), depth=53)]})
    row["children"] = [
        psprite("Avatar", "slick", (-100, 0), (40, 40), depth=52),
        label("Name", "", pos=(-20, 0), size=(120, 44), font_size=18, depth=52, align="Left",
              overflow="ShrinkContent"),
        ask, handle]
    for b in [ask] + handle["children"]:
        b["children"][0]["components"][0]["fields"]["fontSize"] = 18
    ref = lambda q: {"ref": "%s/%s" % (path, q)}
    row["components"].append({"type": "ActivityFriendCell", "fields": {
        "bg": {"ref": path + "#UISprite"}, "name": ref("Name#UILabel"), "labelAskButton": ref("Ask/Label#UILabel"),
        "handleBtns": ref("Handle"), "sendBtn": ref("Handle/Send"), "cancelBtn": ref("Handle/Cancel"),
        "askBtn": ref("Ask"), "askSprite": ref("Ask#UISprite"), "askOverlay": ref("Ask/Overlay#UISprite")}})
    return row


def free_gift_row(path):
    """One received gift, kept hidden as the template: drawn from its left edge, so that the table
    standing 133.5 to the left of the list's centre centres it."""
    row = sprite(path.split("/")[-1], "white", (0, 0), (267, 60), color="#F09696FF", depth=83)
    row["components"][0]["fields"]["pivot"] = "Left"
    row["active"] = False
    row["children"] = [
        psprite("Head", "slick", (28.5, 0), (44, 44), depth=84),
        label("Name", "", pos=(158.5, 0), size=(200, 44), font_size=18, depth=84, align="Left",
              overflow="ShrinkContent")]
    ref = lambda q: {"ref": "%s/%s" % (path, q)}
    row["components"].append({"type": "FreeGiftInfoCell", "fields": {
        "bg": {"ref": path + "#UISprite"}, "name": ref("Name#UILabel"), "head": ref("Head#UISprite")}})
    return row


def share_strip(own, clip, badges=False):
    """The share strip along the bottom of the ranking: a QQ and a WeChat share button, each with the
    day's reward mark; hidden unless the activity's sharing is switched on. With badges (the activity
    page) each button shows its mark itself and moves its label to the middle without one."""
    def share_button(name, text, x, method, colour):
        node = calls_button(name, text, (x, 0), own, method, size=(200, 46), colour=colour, depth=50)
        node["children"].append(inactive(sprite("Reward", "icon_key", (96, 18), (30, 30), sliced=False,
                                                depth=52)))
        if badges:
            path = "Ranking/Share/" + name + "/"
            node["components"].append({"type": "ActivityShareButton", "fields": {
                "m_sharePanel": {"ref": path + "Label"}, "m_awardPanel": {"ref": path + "Reward"}}})
        return node
    return inactive({"name": "Share", "pos": [clip[0], clip[1] - clip[3] / 2 + 28, 0], "children": [
        sprite("Back", "panel_bg", size=(clip[2], 56), color="#0E2242E0", depth=49),
        share_button("QQ", "QQ分享", -clip[2] / 4, "QQShare", "button_blue"),
        share_button("WX", "微信分享", clip[2] / 4, "WXShare", "button_green")]})


def ranking_tabs(clip, fclip):
    """The header over the two lists: the ranking tab and the friends tab with its red dot. Each tab
    shows its own list and hides the other's."""
    target = "Ranking/Tabs#ActivityTabHelper"

    def tab(name, text, x, method):
        node = sprite(name, "panel_bg", (x, 212), (220, 40), color="#FFFFFFFF", depth=4, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": target, "method": method}]}}])
        node["components"][0]["fields"]["collider"] = True
        node["children"] = [label("Label", text, size=(200, 32), font_size=22, color="#936B43FF", depth=5)]
        return node

    first, second = tab("RankTab", "排行榜", clip[0], "LeaderboardTapped"), tab("FriendsTab", "活动好友", fclip[0],
                                                                                 "SecondTapped")
    second["children"].append(inactive(badge("RedDot", pos=(100, 14))))
    refs = {"_leaderboardTabActive": "Ranking/Tabs/RankTab#UISprite",
            "_leaderboardTabLabel": "Ranking/Tabs/RankTab/Label#UILabel",
            "_leaderboard": "Ranking/ListBack", "_leaderboardList": "Ranking/List",
            "_secondTabActive": "Ranking/Tabs/FriendsTab#UISprite",
            "_secondTabLabel": "Ranking/Tabs/FriendsTab/Label#UILabel",
            "redDot": "Ranking/Tabs/FriendsTab/RedDot", "_freeGiftList": "Ranking/Friends"}
    return {"name": "Tabs", "components": [
        {"type": "ActivityTabHelper", "fields": {k: {"ref": v} for k, v in refs.items()}}],
        "children": [first, second]}


def collect_ranking_block(owner, friends=True, coin=False, share_badges=False, list_depth=44):
    """The ranking block the popups and the page share: title, own rank and score, days left and the
    dates, the five tiers with their keys and marks, the rule button (the prize button once the prize
    is due), the ranking rows, the activity friends, the received gifts, the rule panel. list_depth
    orders the two lists' panels: in a popup above the popup's own panel; on the activity screen's page
    below every popup (their panels start at 40), which the screen opens over its page."""
    own = "#" + owner
    tiers = []
    for i in range(5):
        tiers.append({"name": "Tier%d" % i, "pos": [0, 96 - 48 * i, 0], "children": [
            sprite("Back", "panel_bg", (0, 0), (300, 42), color="#0E2242C0", depth=20),
            label("Distance", "", pos=(-70, 0), size=(140, 34), font_size=20, depth=22, align="Left"),
            sprite("Key", "icon_key", (40, 0), (28, 28), depth=22, sliced=False),
            label("Keys", "", pos=(86, 0), size=(60, 34), font_size=20, depth=22, align="Left", color="#FFE14DFF"),
            inactive(sprite("Check", "checkmark", (128, 0), (28, 28), depth=23, sliced=False))]})
    left = [
        label("MyRank", "我的排名 0", pos=(-400, 196), size=(300, 36), font_size=26, depth=20, align="Left"),
        psprite("ScoreIcon", "icon_gold_medal", (-530, 154), (34, 34), depth=20),
        label("MyScore", "0", pos=(-390, 154), size=(240, 34), font_size=24, depth=20, align="Left", color="#FFD966FF"),
        {"name": "Days", "pos": [-400, 112, 0], "children": [
            label("Left0", "活动剩余", pos=(-96, 0), size=(110, 32), font_size=20, depth=20, align="Left"),
            label("Left", "", pos=(-10, 0), size=(60, 32), font_size=26, depth=20, color="#FFE14DFF"),
            label("Left2", "日", pos=(30, 0), size=(40, 32), font_size=20, depth=20, align="Left"),
            label("Closed", "", pos=(0, 0), size=(300, 32), font_size=20, depth=20),
            label("Dates", "", pos=(0, -30), size=(300, 28), font_size=16, depth=20, color="#C8D2E0FF"),
            # The countdown to the end of the activity's last day, over the dates while it runs.
            inactive(clocked({"name": "Timer", "pos": [0, -27, 0], "components": [
                {"type": "TimerHelper", "fields": {"_background": {"ref": "Ranking/Days/Timer/Back#UISprite"},
                                                   "_timerTime": {"ref": "Ranking/Days/Timer/Time#UILabel"}}}],
                "children": [sprite("Back", "panel_bg", (0, 0), (220, 28), color="#30AFD6FF", depth=21),
                             sprite("Clock", "icon_clock", (-90, 0), (22, 22), depth=22, sliced=False),
                             label("Time", "", pos=(12, 0), size=(170, 26), font_size=17, depth=22)]}))]},
        {"name": "Ladder", "pos": [-400, -40, 0], "children": tiers},
        calls_button("RuleButton", "活动规则", (-400, -250), own, "OnClickRuleOrPrize", size=(240, 56),
                     colour="button_green", depth=20)]
    if share_badges:
        # The page names what its bare score counts: items of a collect ranking, points of a score one.
        left.append({"name": "ScoreSuffix", "pos": [-350, 154, 0], "children": [
            inactive(with_text_id(label("Collect", "个", size=(80, 34), font_size=22, depth=20, align="Left",
                                        color="#FFD966FF"), "UI_LAYOUT_COLLECT_SUFFIX")),
            inactive(with_text_id(label("Score", "分", size=(80, 34), font_size=22, depth=20, align="Left",
                                        color="#FFD966FF"), "UI_LAYOUT_SCORE_SUFFIX"))]})
    clip = (40 if friends else 150, -40, 520 if friends else 600, 440)
    rank_row = challenge_rank_row("Ranking/RankRow")
    offline = great_wall_offline("Ranking/", clip)
    ranking = [
        sprite("ListBack", "panel_bg", pos=(clip[0], clip[1]), size=(clip[2] + 20, clip[3] + 20), color="#EEF3FA30",
               depth=19),
        drag_area("DragArea", clip, "Ranking/List", 45),
        looping_list(clipped_list("List", clip, 64, list_depth)), offline, rank_row]
    ranking[2]["children"].append(inactive(label("Empty", "还没有玩家上榜，快去跑酷收集吧", pos=(0, 0),
                                                 size=(clip[2] - 40, 40), font_size=22, depth=46,
                                                 color="#22324AFF")))
    right = []
    if friends:
        fclip = (440, -20, 260, 400)
        right = [ranking_tabs(clip, fclip),
                 sprite("FriendsBack", "panel_bg", pos=(fclip[0], fclip[1]), size=(fclip[2] + 16, fclip[3] + 16),
                        color="#0E2242C0", depth=19),
                 drag_area("FriendsDrag", fclip, "Ranking/Friends", 47),
                 clipped_list("Friends", fclip, 64, list_depth + 4), activity_friend_row("Ranking/FriendRow"),
                 inactive(label("Bell", "收到好友礼物！", pos=(440, -240), size=(240, 30), font_size=20, depth=20,
                                color="#FFE14DFF"))]
        gclip = (0, -10, 300, 124)
        glist = clipped_list("List", gclip, 62, 91)
        glist["children"][0]["pos"][0] = -133.5
        glist["children"][0]["components"][0]["fields"]["cellWidth"] = 267
        panel = "Ranking/Gifts"
        gifts = inactive({"name": "Gifts", "pos": [0, 0, 0], "children": [
            sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=80),
            sprite("Panel", "panel_bg", size=(560, 330), color="#2C3E66FF", depth=81),
            with_text_id(label("Title", "好友赠礼", pos=(0, 130), size=(500, 40), font_size=28, depth=82),
                         "COLLECT_GREATWALL_ASK_FOR_GIFT_2"),
            with_text_id(label("SubTitle", "关闭即可全部收下", pos=(0, 88), size=(500, 30), font_size=20, depth=82,
                               color="#C8D2E0FF"), "COLLECT_GREATWALL_ASK_FOR_GIFT_3"),
            drag_area("Drag", gclip, panel + "/List", 90), glist, free_gift_row(panel + "/Row"),
            calls_button("Take", "全部收下", (0, -125), panel + "#GotFreeGiftPopupHelper", "ClosePopup",
                         size=(220, 56), colour="button_green", depth=83)]})
        gifts["components"] = [{"type": "UIPanel", "fields": {"depth": 90}}, {"type": "GotFreeGiftPopupHelper", "fields": {
            "_title": {"ref": panel + "/Title#UILabel"}, "labelSubTitle": {"ref": panel + "/SubTitle#UILabel"},
            "_gotFreeGiftInfoCell": {"ref": panel + "/Row"}, "_scrollview": {"ref": panel + "/List#UIScrollView"},
            "_scrollPanel": {"ref": panel + "/List#UIPanel"}, "_table": {"ref": panel + "/List/Grid#UIGrid"}}}]
        right.append(gifts)
    if not coin:
        right.append(share_strip(own, clip, share_badges))
    rule = inactive({"name": "RulePanel", "pos": [0, 0, 0], "children": [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=84),
        sprite("Panel", "panel_bg", size=(720, 420), color="#2C3E66FF", depth=85),
        label("Title", "活动规则", pos=(0, 160), size=(600, 44), font_size=30, depth=86),
        label("Text", "", pos=(0, 10), size=(640, 240), font_size=22, depth=86, overflow="ShrinkContent"),
        calls_button("Close", "知道了", (0, -160), own, "OnClickRuleButton", size=(200, 56), depth=87)]})
    # The overlays draw over the clipped lists' own panels.
    rule["components"] = [{"type": "UIPanel", "fields": {"depth": 92}}]
    title = label("Title", "", pos=(0, 246), size=(700, 52), font_size=36, depth=20, color="#FFE14DFF")
    return {"name": "Ranking", "children": [title] + left + ranking + right + [rule]}


def collect_great_wall_popup(name="CollectGreatWallActivityPopup", friends=True, coin=False):
    root = screen_root(name, [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", pos=(0, -24), size=(1200, 600), color="#2C3E66FF", depth=1),
        dict(collect_ranking_block(name, friends, coin), pos=[0, -24, 0]),
        calls_button("CloseButton", "X", (556, 236), "#" + name, "OnClickCloseButton", size=(64, 64), depth=30)],
        popup=True, panel_depth=40)
    root["components"][0] = {"type": name}
    return root


def collect_great_wall_page():
    block = collect_ranking_block("CollectGreatWallPage", share_badges=True, list_depth=24)
    return {"name": "CollectGreatWallPage", "layer": "UI", "components": [
        {"type": "UIWidget", "fields": {"width": 1200, "height": 600}},
        {"type": "CollectGreatWallPage", "fields": {"topContainer": {"ref": "Top#UIWidget"}}}],
        "children": [widget("Top", (1200, 80), pos=(0, 262)),
                     sprite("Frame", "panel_bg", pos=(0, -24), size=(1200, 560), color="#2C3E66FF", depth=1),
                     dict(block, pos=[0, -30, 0])]}


def activity_screen():
    root = screen_root("ActivityScreen", [
        sprite("Background", "white", size=(4000, 4000), color="#3A5A8CFF", depth=0),
        widget("PageGuide", (1200, 600), pos=(0, -6)),
        widget("FooterGuide", (600, 70), pos=(0, -325), extra=[{"type": "HorizontalLayout", "fields": {"padding": 8}}])],
        panel_depth=2)
    root["components"][0] = {"type": "ActivityScreen", "fields": {
        "_footerGuideWidget": {"ref": "FooterGuide#UIWidget"}, "_pageGuideWidget": {"ref": "PageGuide#UIWidget"},
        "_footerLayout": {"ref": "FooterGuide#HorizontalLayout"},
        "footerButtonTemplate": "Prefabs/UI/Challenges/FooterButton", "pageTemplates": []}}
    return root


def collect_gold_box_popup():
    own = "#CollectGoldBoxActivityPopup"
    boxes = [sprite("Box%d" % (i + 1), "icon_goldenBox", (-150 + 100 * i, 0), (80, 80), depth=12, sliced=False,
                    color="#FFFFFFFF" if i == 0 else "#333333AA") for i in range(4)]
    for b in boxes:
        b["children"] = [sprite("Slot", "panel_bg", (0, 0), (92, 92), color="#0E224280", depth=11)]
    grey = sprite("NotHaveBox", "button_blue", (0, -170), (260, 60), color="#7A7F8AFF", depth=20)
    grey["children"] = [label("Label", "暂无宝箱，跑酷中收集", size=(244, 48), font_size=22, depth=21)]
    root = screen_root("CollectGoldBoxActivityPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(760, 560), color="#2C3E66FF", depth=1),
        label("Title", "黄金宝箱", pos=(0, 236), size=(600, 50), font_size=34, depth=10, color="#FFE14DFF"),
        label("Time", "", pos=(0, 196), size=(600, 30), font_size=20, depth=10, color="#C8D2E0FF"),
        {"name": "Boxes", "pos": [0, 120, 0], "children": boxes},
        # Where the 3D box stands; the model view draws it over the frame, under the buttons.
        widget("BoxAnchor", (150, 150), pos=(0, -10)),
        prize_model_view("", 11),
        inactive(label("Countdown", "00:30:00", pos=(0, -104), size=(300, 40), font_size=30, depth=12)),
        grey,
        inactive(calls_button("Start", "开始开启", (0, -170), own, "OnStartOpen", size=(260, 60), colour="button_green",
                              depth=20)),
        inactive(calls_button("OpenNow", "2钥匙 立即开启", (0, -170), own, "OnOpenBoxNeedKey", size=(260, 60),
                              depth=20)),
        inactive(calls_button("OpenFree", "免费开启", (0, -170), own, "OnOpenBoxFree", size=(260, 60),
                              colour="button_green", depth=20)),
        calls_button("RuleButton", "规则", (-300, 236), own, "OnOpenRule", size=(110, 48), depth=20),
        inactive({"name": "Loading", "children": [sprite("Dim", "white", size=(760, 560), color="#00000060",
                                                            depth=60)]}),
        inactive({"name": "RulePanel", "children": [
         sprite("Panel", "panel_bg", size=(640, 380), color="#22324AFF", depth=70),
         with_text_id(label("Title", "黄金宝箱规则", pos=(0, 140), size=(560, 44), font_size=28, depth=71),
                      "GOLDBOX_RULE_TITLE"),
         label("Text", "", pos=(0, 10), size=(580, 200), font_size=22, depth=71, color="#C8D2E0FF"),
         calls_button("Close", "知道了", (0, -140), own, "OnCloseRule", size=(200, 56), depth=72)]}),
        button("CloseButton", "关闭", (300, -236), ("ClosePopup", ""), size=(120, 48))], popup=True, panel_depth=40)
    root["components"][0] = {"type": "CollectGoldBoxActivityPopup"}
    return root


HAND_MADE_POPUPS["CollectGreatWallActivityPopup"] = collect_great_wall_popup
HAND_MADE_POPUPS["CollectCoinActivityPopup"] = lambda: collect_great_wall_popup("CollectCoinActivityPopup", False, True)
HAND_MADE_POPUPS["CollectGoldBoxActivityPopup"] = collect_gold_box_popup
HAND_MADE_SCREENS["ActivityScreen"] = activity_screen


def summer_holiday_popup():
    """The summer holiday ranking: title and dates, the own rank, the mission in progress with the coins it
    is worth, the ranking rows, the rule panel and the prize or rule button."""
    own = "#SummerHolidayActivityPopup"
    clip = (150, -40, 560, 400)
    row = sprite("RankRow", "white", (0, 0), (560, 52), color="#19669F64", depth=50)
    row["active"] = False
    row["children"] = [label("Rank", "", pos=(-240, 0), size=(60, 36), font_size=22, depth=52),
                       label("Name", "", pos=(-90, 0), size=(220, 36), font_size=22, depth=52, align="Left"),
                       label("Number", "", pos=(150, 0), size=(120, 36), font_size=22, depth=52, align="Right"),
                       label("CountTitle", "", pos=(240, 0), size=(60, 36), font_size=18, depth=52)]
    rule = inactive({"name": "RulePanel", "children": [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=84),
        sprite("Panel", "panel_bg", size=(720, 420), color="#2C3E66FF", depth=85),
        label("Title", "", pos=(0, 160), size=(600, 44), font_size=30, depth=86),
        label("Text", "", pos=(0, 10), size=(640, 240), font_size=22, depth=86),
        calls_button("Close", "知道了", (0, -160), own, "OnClickRuleButton", size=(200, 56), depth=87)]})
    rule["components"] = [{"type": "UIPanel", "fields": {"depth": 92}}]
    offline = great_wall_offline("", clip)
    root = screen_root("SummerHolidayActivityPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", pos=(0, -24), size=(1000, 600), color="#2C3E66FF", depth=1),
        label("Title", "", pos=(0, 222), size=(700, 52), font_size=36, depth=20, color="#FFE14DFF"),
        label("Dates", "", pos=(0, 184), size=(600, 28), font_size=18, depth=20, color="#C8D2E0FF"),
        label("MyRank", "", pos=(-320, 120), size=(300, 36), font_size=24, depth=20),
        {"name": "Missions", "pos": [-320, 40, 0], "children": [
            sprite("Back", "panel_bg", size=(300, 110), color="#0E2242C0", depth=19),
            label("Count", "", pos=(0, 20), size=(280, 36), font_size=26, depth=20, color="#FFE14DFF"),
            label("Title", "", pos=(0, -22), size=(280, 30), font_size=20, depth=20)]},
        {"name": "Reward", "pos": [-320, -90, 0], "children": [
            sprite("Back", "panel_bg", size=(300, 110), color="#0E2242C0", depth=19),
            sprite("Coin", "icon_coin", (-100, -20), (32, 32), depth=20, sliced=False),
            label("Title", "", pos=(0, 22), size=(280, 30), font_size=20, depth=20),
            label("Count", "", pos=(20, -20), size=(200, 36), font_size=26, depth=20, color="#FFD966FF")]},
        calls_button("RuleButton", "", (-320, -230), own, "OnClickRuleOrPrize", size=(240, 56), colour="button_green",
                     depth=20),
        sprite("ListBack", "panel_bg", pos=(clip[0], clip[1]), size=(clip[2] + 20, clip[3] + 20), color="#EEF3FA30",
               depth=19),
        drag_area("DragArea", clip, "List", 45), clipped_list("List", clip, 56, 44), offline, row, rule,
        calls_button("CloseButton", "X", (456, 236), own, "OnClickCloseButton", size=(64, 64), depth=30)],
        popup=True, panel_depth=40)
    root["components"][0] = {"type": "SummerHolidayActivityPopup"}
    return root


HAND_MADE_POPUPS["SummerHolidayActivityPopup"] = summer_holiday_popup
