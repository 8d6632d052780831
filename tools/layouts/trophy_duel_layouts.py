"""The layouts of the trophy duel: entry screen, rank rows, history, hints and rules, for
tools/gen_screen_layouts.py."""

from layouts.kit import (
    HAND_MADE_SCREENS, PVP_ATLAS, button, calls_button, clipped_list, drag_area, dsprite, inactive, label, outlined,
    psprite, screen_root, sprite, texture, widget)
from layouts.monthly_challenge_layouts import on_anchor


def looping_list(node):
    """A clipped list whose few rows a looping list refills as they scroll: its grid stacks the rows
    downwards one per cell (the step the looping list moves a row by)."""
    grid = node["children"][0]
    grid["components"][0]["fields"].update({"arrangement": "Vertical", "maxPerLine": 0})
    grid["components"].append({"type": "LoopScrollView_QM"})
    return node


def pvp_rank_row():
    """One ranking row, kept hidden: rank, avatar in its level frame, nickname, tier badge and name, cups,
    the player's character and board portraits."""
    row = dsprite("RankRow", "pvp_row", (0, 0), (560, 60), depth=50, color="#19669F64", sliced=True)
    row["components"].append({"type": "UIButton", "fields": {"onClick": [
        {"target": "RankRow#PVPRankItemHelper", "method": "OnClick"}]}})
    row["components"][0]["fields"]["collider"] = True
    row["active"] = False
    row["children"] = [
        outlined(label("Rank", "", pos=(-246, 0), size=(60, 40), font_size=26, depth=52, align="Center")),
        inactive(dsprite("Reward", "Award_Frame_Bronze", (-186, 0), (58, 58), depth=53)),
        inactive(dsprite("NoReward", "Award_Frame_Bronze", (-186, 0), (58, 58), depth=51, color="#FFFFFF00")),
        psprite("Avatar", "slick", (-186, 0), (46, 46), depth=52),
        inactive(texture("Picture", "", pos=(-186, 0), size=(46, 46), depth=52)),
        dsprite("Frame", "Frame_001", (-186, 0), (58, 58), depth=54),
        outlined(label("Nick", "", pos=(-66, 0), size=(150, 34), font_size=22, depth=52, align="Left")),
        inactive(psprite("Honor", "icon_gold_medal", (-10, 14), (24, 24), depth=53)),
        inactive(psprite("Vip", "cjhy_003", (-150, 22), (28, 22), depth=55)),
        inactive(sprite("Oppo", "white", (0, 0), (4, 4), depth=51)),
        dsprite("Tier", "Awards_001", (40, 0), (44, 44), depth=52),
        outlined(label("TierName", "", pos=(110, 0), size=(96, 30), font_size=20, depth=52, align="Left")),
        dsprite("CupIcon", "cup", (176, 0), (28, 28), depth=52),
        outlined(label("Cups", "", pos=(206, 0), size=(50, 30), font_size=22, depth=52, align="Left")),
        inactive(texture("Character", "", pos=(236, 0), size=(40, 40), depth=52)),
        inactive(texture("Board", "", pos=(264, 0), size=(24, 40), depth=52))]
    ref = lambda p: {"ref": "RankRow/" + p}
    row["components"].append({"type": "PVPRankItemHelper", "fields": {
        "RankLabel": ref("Rank#UILabel"), "BgSprite": {"ref": "RankRow#UISprite"},
        "RewardSprite": ref("Reward#UISprite"), "NoRewardSprite": ref("NoReward#UISprite"),
        "ProfileSprite": ref("Avatar#UISprite"), "ProfileTexture": ref("Picture#UITexture"),
        "NickNameLabel": ref("Nick#UILabel"), "HonorSprite": ref("Honor#UISprite"), "vipSprite": ref("Vip#UISprite"),
        "CupNumLabel": ref("Cups#UILabel"), "oppo": ref("Oppo"), "RankTex2": ref("Tier#UISprite"),
        "RankLabel2": ref("TierName#UILabel"), "rewardTex": ref("Frame#UISprite"),
        "characterUITexture": ref("Character#UITexture"), "hoverboardUITexture": ref("Board#UITexture")}})
    return row


def pvp_popup_area(name, pos, size, popup):
    """An invisible tap area that opens a popup."""
    node = widget(name, size, pos=pos, depth=9, extra=[
        {"type": "UIButton"},
        {"type": "UIButtonChangeScreen", "fields": {"screenChangeType": "PushPopup", "ScreenNameToOpen": popup}}])
    node["components"][0]["fields"]["collider"] = True
    return node


def footer_face(button, width):
    """A footer button's face: its first child holds the outline widget whose width lays out the footer."""
    button.setdefault("children", []).insert(0, {"name": "Face", "children": [widget("2outline", (width, 64))]})
    return button


def pvp_entry_screen():
    """The duel's hub: season and days on top, the own level on the left and middle (badge, banner,
    cup slots, the season key award), the ranking on the right, the offline panel over it, and the
    back, history and fight buttons at the foot."""
    calls = lambda name, text, pos, method, size=(200, 60), colour="button_blue", depth=30: calls_button(
        name, text, pos, "#PVPEntryScreen", method, size=size, colour=colour, depth=depth)
    clip = (300, -40, 580, 400)
    cups = [dsprite("Cup%d" % i, "Icon_TrophyCup_272", (0, 0), (44, 44), depth=22) for i in range(5)]
    # The offline block: the message on an anchor over its band (the control moves it), and the
    # try-again button whose control switches between try-again and loading.
    retry = dict(calls("TryAgain", "请稍后再试", (0, -30), "OnOfflineClick", size=(260, 60), depth=61), active=True)
    retry["components"][1]["fields"]["onClick"] = [
        {"target": "Offline/TryAgain#PvpEntryOfflineStateHelper", "method": "OnClick"}]
    retry["children"].append(inactive(sprite("Spinner", "icon_classyclock", (0, 0), (40, 40), sliced=False,
                                             depth=63)))
    retry["children"].append(sprite("Overlay", "white", (0, 0), (278, 33), color="#FFFFFF20", depth=62))
    # The offline word stands on the overlay's left edge, moved in by the control as it loads.
    retry["children"].append(on_anchor(label("OfflineText", "离线", size=(120, 30), font_size=20, depth=64,
                                             align="Left"), "Offline/TryAgain/Overlay", "Left", (20, 0), "Left"))
    # Its press look, which the control switches off while it loads.
    retry["components"].append({"type": "UIButtonOverlayOff", "fields": {"fillWithPrimeColor": {"ref": "Offline/TryAgain"}}})
    retry["components"].append({"type": "PvpEntryOfflineStateHelper", "fields": {
        "_offlineText": {"ref": "Offline/TryAgain/OfflineText#UILabel"},
        "_offlineOverlay": {"ref": "Offline/TryAgain/Overlay#UISprite"},
        "_connectionLabel": {"ref": "Offline/Text#UILabel"},
        "_tryAgainText": {"ref": "Offline/TryAgain/Label#UILabel"},
        "_tryAgainBackground": {"ref": "Offline/TryAgain#UISprite"},
        "_spinner": {"ref": "Offline/TryAgain/Spinner#UISprite"}}})
    text = label("Text", "无法连接服务器", pos=(-230, 60), size=(460, 40), font_size=26, depth=61)
    text["components"][0]["fields"]["pivot"] = "Left"
    text["components"].append({"type": "UIAnchor", "fields": {
        "side": "Left", "container": {"ref": "Offline/TextBand"}, "pixelOffset": [55, 0]}})
    offline = inactive({"name": "Offline", "pos": [300, -40, 0], "children": [
        sprite("Panel", "panel_bg", size=(580, 400), color="#1F2A44F0", depth=60),
        widget("TextBand", (580, 40), pos=(0, 60), depth=60),
        text,
        retry]})
    shield = inactive({"name": "ShieldAlert", "children": [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=80),
        sprite("Frame", "panel_bg", size=(460, 240), color="#2C3E66FF", depth=81),
        label("Text", "你暂时无法匹配对手，请稍后再来", pos=(0, 40), size=(400, 80), font_size=24, depth=82),
        calls("OkButton", "知道了", (0, -60), "CloseShieldAlert", size=(180, 56), colour="button_green", depth=83)]})
    rule = calls("RuleButton", "规则", (-560, 256), "OnButtonRule", size=(110, 50))
    rule["components"].append({"type": "UIButtonChangeScreen", "fields": {"screenChangeType": "PushPopup",
                                                                         "ScreenNameToOpen": "PVPRulePopup"}})
    # The right-hand button: the duel's gift offers, or the one package the screen shows in turn.
    gift = calls("Gift", "", (0, 0), "OnClick", size=(150, 56), colour="button_green")
    gift["components"][1]["fields"]["onClick"] = [
        {"target": "RightButton/Gift#PackageGiftButtonHelper", "method": "OnClick"}]
    gift["children"] = [sprite("Icon", "icon_coin", (-50, 0), (36, 36), sliced=False, depth=32),
                        label("Name", "", pos=(16, 0), size=(100, 40), font_size=18, depth=32),
                        inactive(label("Time", "", pos=(16, 0), size=(100, 40), font_size=18, depth=32))]
    gift["children"][2]["components"].append({"type": "CustomizeTimeLabel"})
    gift["components"].append({"type": "PackageGiftButtonHelper", "fields": {
        "IconSprite": {"ref": "RightButton/Gift/Icon#UISprite"},
        "PackageNameLabel": {"ref": "RightButton/Gift/Name#UILabel"},
        "BgSprite": {"ref": "RightButton/Gift#UISprite"},
        "TimeDecLabel": {"ref": "RightButton/Gift/Time#CustomizeTimeLabel"}}})
    right = {"name": "RightButton", "pos": [560, 236, 0], "children": [
        calls("Normal", "礼包", (0, 0), "PopupGift", size=(150, 56)), inactive(gift)]}
    fight = calls("Fight", "开始对战", (0, 0), "OnButtonFight", size=(240, 70), colour="button_green")
    fight["children"].append(inactive(dsprite("Lock", "pvp_lock", (100, 20), (36, 36), depth=33)))
    fight_width = 240
    root = screen_root("PVPEntry", [
        sprite("Background", "white", size=(4000, 4000), color="#16325AFF", depth=0),
        sprite("TopBar", "white", pos=(0, 290), size=(1400, 140), color="#0E2242FF", depth=1),
        label("Title", "天天对战", pos=(0, 272), size=(400, 50), font_size=38, depth=3),
        inactive(label("Time", "", pos=(420, 272), size=(300, 30), font_size=20, depth=3)),
        inactive({"name": "Info", "pos": [0, 236, 0], "children": [
         label("Season", "", pos=(-110, 0), size=(220, 30), font_size=22, depth=3, color="#FFD966FF"),
         label("Days", "", pos=(110, 0), size=(220, 30), font_size=22, depth=3)]}),
        rule,
        right,
        {"name": "Left", "pos": [-470, 70, 0], "children": [
            sprite("Panel", "panel_bg", size=(220, 300), color="#0E2242C0", depth=5),
            label("Caption", "赛季奖励", pos=(0, 120), size=(200, 30), font_size=22, depth=6, color="#B8C7E6FF"),
            dsprite("Head", "Frame_001", (0, 30), (130, 130), depth=7),
            psprite("AvatarInFrame", "slick", (0, 30), (96, 96), depth=6),
            sprite("KeyIcon", "icon_key", (-30, -90), (40, 40), sliced=False, depth=7),
            label("Keys", "0", pos=(30, -90), size=(80, 36), font_size=28, depth=7, align="Left"),
            # the season's reward tiers, and the frame the last season earned
            pvp_popup_area("TiersButton", (0, 120), (200, 34), "PVPAwardPopup"),
            pvp_popup_area("FrameButton", (0, 30), (130, 130), "PVPHeadAwardPopup"),
            # the season's final prize: its panel is hidden on every refresh
            inactive({"name": "Award", "pos": [0, -130, 0], "children": [
                calls("Collect", "领取", (0, 0), "OnCollectFinalPrizeClick", size=(160, 56),
                      colour="button_green")]})]},
        {"name": "Middle", "pos": [-140, 70, 0], "children": [
            sprite("Panel", "panel_bg", size=(360, 300), color="#0E2242C0", depth=5),
            inactive({"name": "RankObj1", "children": [
             dsprite("Badge", "Awards_001", (0, 60), (140, 140), depth=20),
             dsprite("Banner", "A_003", (0, -30), (220, 66), depth=21),
             {"name": "Cups", "pos": [-88, -100, 0], "components": [
                 {"type": "UIGrid", "fields": {"arrangement": "Horizontal", "cellWidth": 44, "cellHeight": 44,
                                               "maxPerLine": 5}}], "children": cups}]}),
            inactive({"name": "RankObj2", "children": [
             dsprite("Badge", "Awards_006", (0, 50), (160, 160), depth=20),
             dsprite("Banner", "F", (0, -70), (240, 72), depth=21)]})]},
        {"name": "Points", "pos": [-300, -150, 0], "children": [
            sprite("Panel", "panel_bg", size=(560, 80), color="#0E2242C0", depth=5),
            label("Caption", "我的积分", pos=(-200, 0), size=(140, 30), font_size=22, depth=6, color="#B8C7E6FF"),
            label("Value", "0", pos=(-110, 0), size=(90, 36), font_size=28, depth=6, align="Left"),
            sprite("KeyIcon", "icon_key", (-30, 0), (36, 36), sliced=False, depth=7),
            label("MyKeys", "0", pos=(30, 0), size=(80, 36), font_size=28, depth=6, align="Left"),
            calls("Mall", "积分商城", (180, 0), "OnClickBonusShop", size=(180, 56))]},
        sprite("ListBack", "panel_bg", pos=(300, -40), size=(600, 420), color="#0E2242C0", depth=4),
        drag_area("DragArea", clip, "RankList", 5),
        clipped_list("RankList", clip, 64, 2),
        pvp_rank_row(),
        offline,
        {"name": "Footer", "pos": [-470, -290, 0], "children": [
            footer_face(calls("Home", "返回", (0, 0), "OnButtonBack", size=(160, 64)), 160),
            footer_face(calls("Item", "历史战绩", (0, 0), "OnButtonFightHistory", size=(200, 64)), 200),
            footer_face(fight, fight_width)]},
        shield])
    root["components"][0] = {"type": "PVPEntryScreen", "fields": {
        "TitleLabel": {"ref": "Title#UILabel"}, "TimeLabel": {"ref": "Time#UILabel"}, "InfoObj": {"ref": "Info"},
        "Info_SeasonLabel": {"ref": "Info/Season#UILabel"}, "Info_TimeLabel": {"ref": "Info/Days#UILabel"},
        "NoNetWorkObj": {"ref": "Offline"}, "RankListView": {"ref": "RankList#UIScrollView"},
        "_grid": {"ref": "RankList/Grid#UIGrid"}, "_scrollPanel": {"ref": "RankList#UIPanel"},
        "_challengeRank": {"ref": "RankRow#PVPRankItemHelper"},
        "SeasonKeyLabel": {"ref": "Left/Keys#UILabel"}, "SeasonHeadTex": {"ref": "Left/Head#UISprite"},
        "AwardObj": {"ref": "Left/Award"},
        "RankObj1": {"ref": "Middle/RankObj1"}, "RankTex": {"ref": "Middle/RankObj1/Badge#UISprite"},
        "RankBanner": {"ref": "Middle/RankObj1/Banner#UISprite"},
        "LevelCupSpriteArray": [{"ref": "Middle/RankObj1/Cups/Cup%d#UISprite" % i} for i in range(5)],
        "LevelCupGrid": {"ref": "Middle/RankObj1/Cups#UIGrid"}, "NormalAtlas": PVP_ATLAS, "MenuAtlas": PVP_ATLAS,
        "RankObj2": {"ref": "Middle/RankObj2"},
        "RankTex2": {"ref": "Middle/RankObj2/Badge#UISprite"}, "RankBanner2": {"ref": "Middle/RankObj2/Banner#UISprite"},
        "Footer_Home": {"ref": "Footer/Home"}, "Footer_Item": {"ref": "Footer/Item"},
        "Footer_Fight": {"ref": "Footer/Fight"}, "LockPvpButton": {"ref": "Footer/Fight/Lock"},
        "KeyNumLabel": {"ref": "Points/MyKeys#UILabel"}, "m_bonusValueText": {"ref": "Points/Value#UILabel"},
        "m_shieldAlert": {"ref": "ShieldAlert"},
        "m_pvpGiftButton": {"ref": "RightButton/Gift#PackageGiftButtonHelper"},
        "m_rightButton_normal": {"ref": "RightButton/Normal"}, "m_rightButton_gift": {"ref": "RightButton/Gift"}}}
    return root


def pvp_history_row():
    """One duel of the history, kept hidden: the player on the left, the opponent on the right, the
    result word and both scores between them."""
    row = dsprite("HistoryRow", "pvp_row", (0, 0), (640, 84), depth=50, color="#2C4A7AFF", sliced=True)
    row["active"] = False
    side = lambda prefix, x, flip: [
        psprite(prefix + "Avatar", "slick", (x, 0), (60, 60), depth=52),
        inactive(texture(prefix + "Picture", "", pos=(x, 0), size=(60, 60), depth=52)),
        dsprite(prefix + "Frame", "Frame_001", (x, 0), (74, 74), depth=53),
        label(prefix + "Nick", "", pos=(x + (120 if not flip else -120), 14), size=(150, 30), font_size=20,
              depth=52, align="Left" if not flip else "Right"),
        label(prefix + "Score", "", pos=(x + (120 if not flip else -120), -16), size=(150, 30), font_size=22,
              depth=52, color="#FFD966FF", align="Left" if not flip else "Right")]
    row["children"] = side("My", -270, False) + side("Other", 270, True) + [
        dsprite("Vs", "pvp_vs", (0, 10), (48, 36), depth=52),
        label("Result", "", pos=(0, -22), size=(100, 30), font_size=24, depth=53)]
    info = widget("OtherInfo", (80, 80), pos=(270, 0), depth=55, extra=[{"type": "UIButton", "fields": {"onClick": [
        {"target": "HistoryRow#PVPHistoryItemHelper", "method": "ShowOtherPlayerInfo"}]}}])
    info["components"][0]["fields"]["collider"] = True
    row["children"].append(info)
    ref = lambda p: {"ref": "HistoryRow/" + p}
    row["components"].append({"type": "PVPHistoryItemHelper", "fields": {
        "BGSprite": {"ref": "HistoryRow#UISprite"}, "MyRoleSprite": ref("MyAvatar#UISprite"),
        "MyRoleTexture": ref("MyPicture#UITexture"), "MyNickNameLabel": ref("MyNick#UILabel"),
        "MyRankSprite": ref("MyFrame#UISprite"), "MySocreLabel": ref("MyScore#UILabel"),
        "MyResultLabel": ref("Result#UILabel"), "OtherRoleSprite": ref("OtherAvatar#UISprite"),
        "OtherRoleTexture": ref("OtherPicture#UITexture"), "OtherNickNameLabel": ref("OtherNick#UILabel"),
        "OtherRankSprite": ref("OtherFrame#UISprite"), "OtherScoreLabel": ref("OtherScore#UILabel")}})
    return row


def pvp_history_popup():
    clip = (0, -20, 660, 440)
    root = screen_root("PVPHistoryPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(720, 580), color="#1F2A44FF", depth=1),
        label("Title", "历史战绩", pos=(0, 250), size=(400, 50), font_size=34, depth=3),
        drag_area("DragArea", clip, "HistoryList", 3),
        clipped_list("HistoryList", clip, 90, 46),
        pvp_history_row(),
        button("CloseButton", "X", (330, 260), ("ClosePopup", ""), size=(56, 56))], popup=True, panel_depth=45)
    root["components"][0] = {"type": "PVPHistoryPopup", "fields": {
        "RankListView": {"ref": "HistoryList#UIScrollView"}, "_challengeRank": {"ref": "HistoryRow#PVPHistoryItemHelper"},
        "_grid": {"ref": "HistoryList/Grid#UIGrid"}, "_scrollPanel": {"ref": "HistoryList#UIPanel"}}}
    return root


def pvp_small_popup(name, component, title, body, button_text, fields, extra=None):
    """A framed message with one button that closes it (or calls the popup's own handler)."""
    children = [sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
                sprite("Frame", "panel_bg", size=(560, 360), color="#2C3E66FF", depth=1),
                dsprite("Badge", "Awards_001", (0, 150), (90, 90), depth=3),
                label("Title", title, pos=(0, 80), size=(500, 44), font_size=30, depth=3),
                label("Body", body, pos=(0, 10), size=(480, 90), font_size=22, depth=3)] + (extra or [])
    close = button("OkButton", button_text, (0, -110), ("ClosePopup", ""), size=(220, 60), sprite_name="button_green")
    children.append(close)
    root = screen_root(name, children, popup=True, panel_depth=48)
    root["components"][0] = {"type": component, "fields": fields}
    return root


def pvp_enter_hint_popup():
    return pvp_small_popup("PVPEnterHintPopup", "PVPEnterHintPopup", "对战尚未开启",
                           "完成一组任务或跑一局，就能参加对战", "知道了", {
                               "labelTitle": {"ref": "Title#UILabel"}, "labelDescription": {"ref": "Body#UILabel"},
                               "labelButton": {"ref": "OkButton/Label#UILabel"}})


def try_pvp_tip_popup():
    root = pvp_small_popup("TryPvpTipPopup", "TryPvpTipPopup", "再跑几局吧", "", "好的",
                           {"labelContent": {"ref": "Body#UILabel"}})
    ok = root["children"][-1]
    ok["components"] = [c for c in ok["components"] if c["type"] != "UIButtonChangeScreen"]
    ok["components"][1] = {"type": "UIButton", "fields": {"onClick": [{"target": "#TryPvpTipPopup",
                                                                       "method": "OnClickOK"}]}}
    return root


def pvp_rule_popup():
    """The season's rule text in a scrolling panel."""
    clip = (0, -10, 520, 320)
    scroll = {"name": "RuleScroll", "components": [
        {"type": "UIPanel", "fields": {"depth": 49, "clipping": "SoftClip", "clipRegion": list(clip)}},
        {"type": "UIScrollView", "fields": {"movement": "Vertical", "dragEffect": "MomentumAndSpring",
                                            "restrictWithinPanel": True}}],
              "children": [label("Rule", "每天匹配对手同时开跑，三分钟内得分高者赢得奖杯；赛季结束按段位发放钥匙奖励。",
                                 pos=(0, 100), size=(500, 300), font_size=22, depth=50, align="Left",
                                 overflow="ResizeHeight")]}
    root = screen_root("PVPRulePopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(600, 480), color="#1F2A44FF", depth=1),
        label("Title", "对战规则", pos=(0, 200), size=(400, 50), font_size=32, depth=3),
        drag_area("DragArea", clip, "RuleScroll", 3), scroll,
        button("CloseButton", "X", (270, 210), ("ClosePopup", ""), size=(56, 56))], popup=True, panel_depth=48)
    root["components"][0] = {"type": "PVPRulePopup", "fields": {
        "RuleLabel": {"ref": "RuleScroll/Rule#UILabel"}, "scrollView_": {"ref": "RuleScroll#UIScrollView"}}}
    return root


def pvp_rule_popup3():
    """The first visit: the seven tiers with their badges and names, then on to the entry screen."""
    tiers = []
    for i in range(7):
        x = -270 + 90 * i
        tiers += [dsprite("Tier%d" % i, "Awards_%03d" % (i + 1), (x, 40), (76, 76), depth=4),
                  label("Name%d" % i, "", pos=(x, -14), size=(90, 30), font_size=18, depth=4)]
    sure = calls_button("SureButton", "开始挑战", (0, -150), "#PVPRulePopup2", "OnClickSure", size=(240, 64),
                        colour="button_green", depth=6)
    root = screen_root("PVPRulePopup3", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(700, 460), color="#1F2A44FF", depth=1),
        label("Title", "天天对战", pos=(0, 180), size=(400, 50), font_size=34, depth=3),
        label("Text", "与真实玩家同时开跑，赢取奖杯，冲击更高段位！", pos=(0, 126), size=(620, 36), font_size=22, depth=3),
        label("Hint", "赛季结束时按段位发放钥匙奖励", pos=(0, -70), size=(620, 36), font_size=20, depth=3,
              color="#B8C7E6FF")] + tiers + [sure], popup=True, panel_depth=48)
    root["components"][0] = {"type": "PVPRulePopup2", "fields": {
        "m_names": [{"ref": "Name%d#UILabel" % i} for i in range(7)]}}
    return root


HAND_MADE_SCREENS["PVPEntry"] = pvp_entry_screen
