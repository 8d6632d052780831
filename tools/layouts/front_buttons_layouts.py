"""The layouts of the front screen's buttons and its popups, for tools/gen_screen_layouts.py."""

from layouts.kit import (
    ATLAS, BUTTON_COLOURS, add_phone_binding_rows, anchored, badge, button, game_button, game_center_front_row,
    inactive, label, model_stage, model_stage_component, screen_root, sprite, texture, widget, with_text_id)


def side_button(name, text, method, x=0, size=(120, 50), colour="button_blue", children=(), active=True):
    node = game_button(name, text, (x, 0), "FrontScreen", method, size=size, sprite_name=colour)
    node["children"][0]["components"][0]["fields"]["fontSize"] = 20
    node["children"] += list(children)
    node["active"] = active
    return node


def pvp_button_with_arrow(button):
    """The duel button with the helper of its arrow."""
    button["components"].append({"type": "PVPButtonHelper", "fields": {"m_arrow": {"ref": "PvpCorner/PvpButton/Arrow"}}})
    return button


def hint_component(path, kind):
    """A menu button's hint (a GuidelineButton of the kind) over its two sprites, Hint and HintGlow."""
    return {"type": "GuidelineButton", "fields": {
        "infoSprite": {"ref": path + "/Hint#UISprite"}, "infoSpriteOverlay": {"ref": path + "/HintGlow#UISprite"},
        "guidelineButtonType": kind}}


def hint_sprites():
    return [sprite("Hint", "badge_dot", (100, 24), (20, 20), color="#FFC107FF", depth=6, sliced=False),
            sprite("HintGlow", "white", (100, 24), (20, 20), color="#FFFFFF00", depth=7)]


def package_template(name, colour, parent="TopRight"):
    path = parent + "/" + name
    node = sprite(name, "button_blue", (0, 0), (120, 50), color=colour, depth=2, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": path + "#PackageGiftButtonHelper",
                                                      "method": "OnClick"}]}},
        {"type": "PackageGiftButtonHelper", "fields": {
            "IconSprite": {"ref": path + "/Icon#UISprite"}, "PackageNameLabel": {"ref": path + "/Name#UILabel"},
            "BgSprite": {"ref": path + "#UISprite"}, "TimeDecLabel": {"ref": path + "/Time#CustomizeTimeLabel"}}}])
    node["components"][0]["fields"]["collider"] = True
    node["children"] = [sprite("Icon", "icon_coin", (-38, 0), (36, 36), sliced=False, depth=3),
                        label("Name", "", pos=(14, 0), size=(80, 40), font_size=18, depth=3),
                        label("Time", "", pos=(14, 0), size=(80, 40), font_size=18, depth=3)]
    node["children"][2]["components"].append({"type": "CustomizeTimeLabel"})
    node["active"] = False
    return node


LEFT_COLUMN = [("WelfareButton", "福利", "OnClickWelfare"),
               ("EventsButton", "活动", "EventsButtonClicked"),
               ("HolidayMissionButton", "节日任务", "OnClickBtnHolidayMission"),
               ("InviteNewPlayerButton", "邀请", "OnClickInviteNewPlayer"),
               ("CallCsButton", "客服", "OnClickCallCs"),
               ("QuestionnaireButton", "问卷调查", "ShowQuestionnaire"),
               ("LeagueMatchButton", "联赛", "OnClickLeagueMatch"),
               ("RaruButton", "抓娃娃", "OnClickRaru"),
               ("OppoMoreGameButton", "更多游戏", "OnClickBtnOppoMoreGame")]
RIGHT_COLUMN = [("VideoButton", "视频", "OnClickVideo"),
                ("TreasureButton", "宝物", "OnClickTreasureButton"),
                ("MysteriousMallButton", "神秘商店", "OnClickMysteriousMall"),
                ("Signed4399Button", "礼包", "OnClickSigned4399Button"),
                ("Print3DButton", "3D打印", "OnClickPrint3D"),
                ("DodizadButton", "首充", "OnClickDodizad"),
                ("HolidayShareButton", "分享", "OnClickHolidayShareButton"),
                ("ChargeActivityButton", "充值", "OnClickButtonChargeActivity"),
                ("AcCenterButton", "活动中心", "OnClickAcCenter"),
                ("AppDownloadButton", "下载", "OnClickAppDL"),
                ("LoginBoxButton", "登录", "OnClickLoginBoxButton"),
                ("PackageCenterButton", "礼包中心", "OnClickPackageGiftButton"),
                ("DebugButton", "调试", "DebugButtonOnclick")]


CHANNEL_BUTTONS = [("BigWheelButton", "幸运转盘", "OnClickBigWheel"),
                   ("BbsButton", "论坛", "OnClickUBBS"),
                   ("WeiXinAttentionButton", "关注微信", "OnClickWeiXinAttentionButton"),
                   ("IntegralWallButton", "积分墙", "OnChickViravevIntegralWallButton")]
OWN_RIGHT_BUTTONS = ("ActivityButton", "InsiderButton", "FirstRechargeButton", "UltimateGiftButton", "LdtvButton", "ColorBoardButton",
                     "NewYearButton", "RedPacketButton", "MultiPackButton")


# The feature buttons no setting switches: each a picture over its caption, two to a place of the menu's
# second row (left of the friends button, and either side of the runner, who stands in the middle), shown
# with the corner groups once the tutorial is done. The weekly hunt's entry is a guide button of kind itemHunt.
FEATURE_BUTTONS = [("DailyChallengeButton", "每日挑战", "OnClickDailyChallenge", "icon_daily_challenge", -575,
                    "FRONT_UI_DAILY_CHALLENGE"),
                   ("MyTourButton", "挑战", "OnClickMyTour", "icon_star", -465, None),
                   ("WeeklyHuntButton", "每周寻宝", None, "icon_weekly_hunt", -105, "WEEKLY_HUNT_BUBBLE_KEY"),
                   ("MysteryBoxButton", "神秘宝箱", "BuyMysteryBox", "icon_goldenBox", 105, None),
                   ("MoreGamesButton", "更多游戏", "OnClickMoreGames", "icon_recommended", 215, None),
                   ("HelpButton", "帮助", "OnClickHelp", "icon_question", 325, None)]
FEATURE_ROW_Y = -160


def feature_button(name, text, method, icon, x, text_id=None, y=FEATURE_ROW_Y, parent="BottomCenter", active=True):
    node = side_button(name, text, method or "", size=(104, 62), active=active)
    node["pos"] = [x, y, 0]
    caption = node["children"][0]
    caption["pos"] = [0, -17, 0]
    caption["components"][0]["fields"].update({"width": 98, "height": 22, "fontSize": 16})
    if text_id:
        with_text_id(caption, text_id)
    node["children"].insert(0, sprite("Icon", icon, (0, 10), (32, 32), sliced=False, depth=3))
    if method is None:
        # The hunt's guide button: its own component answers the tap.
        path = parent + "/" + name
        node["components"][1]["fields"]["onClick"] = [{"target": path + "#GuidelineButton", "method": "OnClick"}]
        node["components"].append({"type": "GuidelineButton", "fields": {
            "infoSprite": {"ref": path + "/Hint#UISprite"}, "infoSpriteOverlay": {"ref": path + "/HintGlow#UISprite"},
            "guidelineButtonType": 4}})
        node["children"] += [sprite("Hint", "badge_dot", (44, 22), (18, 18), color="#FFC107FF", depth=6, sliced=False),
                             sprite("HintGlow", "white", (44, 22), (18, 18), color="#FFFFFF00", depth=7)]
    return node


def bottom_center():
    """The second row's feature buttons, and the duel and competition entries the front screen keeps hidden
    (the competition shows its entry in the friends button's place)."""
    buttons = [feature_button(*b) for b in FEATURE_BUTTONS]
    buttons += [feature_button("DuelButton", "对战", "DuelButtonClick", "icon_medal_gold", -270, active=False),
                feature_button("ChallengeButton", "竞技赛", "OnButtonChallenge", "icon_Medal_68", -270, active=False)]
    return anchored("BottomCenter", "Center", (0, -20), buttons)


def hidden_right_buttons():
    """Entries of the right column that their rules keep hidden: the activity centre's go button, the lucky
    roll and the lottery (each with its red dot), the token box, and the holiday sale's entry, which no
    rule shows."""
    return [side_button("ActivityCenterButton", "活动中心", "OnClickActivityCenter", active=False),
            side_button("NewOrleansButton", "春节礼包", "OnClickNewOrleansCharAndBoard", active=False),
            side_button("LuckyRollButton", "幸运转盘", "OnClickLuckyRoll", active=False, children=[badge("Red")]),
            side_button("LotteryRollButton", "幸运寻宝", "OnClickLotteryButton", active=False, children=[badge("Red")]),
            side_button("TokenMysteryBoxButton", "角色令牌宝箱", "OnClickTokenMysteryBox", active=False)]


def video_bag():
    """The click area of the main menu's video bag (a 3D object of the menu scene, which places the area
    over itself once it has dropped in and shakes); a tap plays the bag's video."""
    bag = widget("VideoBag", (130, 130), depth=3, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": "#FrontScreen", "method": "OnClickBagVideo"}]}}])
    bag["components"][0]["fields"]["collider"] = True
    bag["active"] = False
    bag["children"] = [with_text_id(label("Label", "看视频", pos=(0, -62), size=(160, 30), font_size=20, depth=4),
                                    "FRONT_VIDEO_BAG_LABEL")]
    return bag


def own_right_buttons():
    """The right column's buttons with rules of their own: VIP privileges, the first-recharge and ultimate
    gift packages, LDTV, and the colour-board, New Year and red-packet helpers."""
    def helper_button(name, text, helper, children=(), fields=None):
        path = "TopRight/" + name
        node = sprite(name, "button_blue", (0, 0), (120, 50), color=BUTTON_COLOURS["button_blue"], depth=2, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": path + "#" + helper, "method": "OnClick"}]}},
            {"type": helper, "fields": fields or {}}])
        node["components"][0]["fields"]["collider"] = True
        node["children"] = [label("Label", text, size=(104, 38), font_size=20, depth=3)] + list(children)
        node["active"] = False
        return node
    first = package_template("FirstRechargeButton", "#E53935FF")
    first["children"].append(badge("Red", active=False))
    ultimate = package_template("UltimateGiftButton", "#D4AF37FF")
    ultimate["components"].append({"type": "TweenScale", "fields": {
        "from": [1, 1, 1], "to": [1.1, 1.1, 1], "duration": 0.6, "style": "PingPong"}})
    ldtv = sprite("LdtvButton", "button_blue", (0, 0), (120, 50), color=BUTTON_COLOURS["button_blue"], depth=2)
    ldtv["children"] = [label("Label", "LDTV", size=(104, 38), font_size=20, depth=3)]
    ldtv["active"] = False
    board_items = [inactive(sprite("Board%d" % i, "icon_award_bg_small", (-38, 0), (30, 30), sliced=False, depth=4))
                   for i in range(3)]
    colour = helper_button("ColorBoardButton", "炫彩滑板", "ColorBoardButtonHelper", children=[
        label("Title", "", pos=(0, -34), size=(120, 24), font_size=16, depth=4)] + board_items, fields={
        "m_title": {"ref": "TopRight/ColorBoardButton/Title#UILabel"},
        "m_itemList": [{"ref": "TopRight/ColorBoardButton/Board%d" % i} for i in range(3)]})
    # The animated 3D board over the button, drawn by the front screen's model stage.
    colour["children"].append(widget("BoardAnchor", (40, 24), pos=(-70, 4)))
    colour["components"].append({"type": "ColorBoardButtonItem", "fields": {
        "_boardAnchor": {"ref": "TopRight/ColorBoardButton/BoardAnchor"}, "stage": {"ref": "#UIModelStage"}}})
    new_year = helper_button("NewYearButton", "春节礼包", "NewYearButtonHelper", children=[
        sprite("Icon", "icon_coin", (-38, 0), (30, 30), sliced=False, depth=4)], fields={
        "m_icon": {"ref": "TopRight/NewYearButton/Icon#UISprite"}})
    # The red packet's countdown under it and two twinkling stars (tweens the helper replays) at its upper
    # corners, clear of the caption.
    red_stars = [sprite("Star%d" % i, "icon_star", (x, 22), (18, 18), color="#FFE14DFF", sliced=False, depth=4,
                        extra=[{"type": "TweenScale", "enabled": False, "fields": {
                            "from": [1, 1, 1], "to": [1.6, 1.6, 1], "duration": 0.4, "style": "PingPong"}}])
                 for i, x in enumerate((-62, 62))]
    red_packet = helper_button("RedPacketButton", "红包", "RedPacketMainButtonHelper", children=[
        label("Time", "新年红包", pos=(0, -34), size=(140, 24), font_size=16, color="#FFE14DFF", depth=4)] + red_stars,
        fields={"m_cdLabel": {"ref": "TopRight/RedPacketButton/Time#UILabel"},
                "m_starAnis": [{"ref": "TopRight/RedPacketButton/Star%d#TweenScale" % i} for i in range(2)]})
    multi_pack = helper_button("MultiPackButton", "组合礼包", "MultiCharacterAndBoardButtonHelper", children=[
        label("Title", "", pos=(0, -34), size=(120, 24), font_size=16, depth=4), badge("Red", active=False)], fields={
        "m_label": {"ref": "TopRight/MultiPackButton/Title#UILabel"},
        "m_redSprite": {"ref": "TopRight/MultiPackButton/Red"}})
    insider = side_button("InsiderButton", "特权", "OnClickInsider", active=False)
    activity = side_button("ActivityButton", "活动", "OnClickActivity", children=[
        badge("Info"), inactive(sprite("CollectIcon", "icon_goldenBox", (-44, 0), (26, 26), sliced=False, depth=4)),
        inactive(sprite("ScoreIcon", "icon_medal_gold", (-44, 0), (26, 26), sliced=False, depth=4))], active=False)
    # The caption moves right of the collect or score icon, which covered its first letter.
    activity["children"][0]["pos"] = [12, 0, 0]
    activity["children"][0]["components"][0]["fields"]["width"] = 92
    activity["components"].append({"type": "ActivityButtonHelper"})
    return [activity, insider, first, ultimate, ldtv, colour, new_year, red_packet, multi_pack]


def lottery_banner():
    """The rolling line of lottery wins along the foot of the screen: a dark strip that clips the line, which enters
    at the strip's right end and scrolls left; a tap opens the lottery."""
    half = 330
    line = label("Line", "", pos=(half, 0), size=(40, 30), font_size=20, align="Left", overflow="ResizeFreely",
                 depth=12)
    line["components"][0]["fields"]["pivot"] = "Left"
    line["components"].append({"type": "TweenPosition", "enabled": False, "fields": {
        "from": [half, 0, 0], "to": [-half, 0, 0], "duration": 10}})
    # The caption names the lottery beside the rolling line.
    caption = label("Caption", "幸运寻宝", pos=(-half + 50, 0), size=(96, 30), font_size=20, color="#FFE14DFF",
                    depth=5)
    clip = {"name": "Clip", "components": [{"type": "UIPanel", "fields": {
        "depth": 4, "clipping": "SoftClip", "clipRegion": [55, 0, 2 * half - 110, 34], "clipSoftness": [12, 0]}}],
        "children": [line]}
    strip = sprite("LotteryMessage", "panel_bg", (0, 0), (2 * half + 12, 38), color="#00000090", depth=3, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": "#FrontScreen", "method": "OnClickLotteryMessage"}]}},
        {"type": "RollMessage", "fields": {"LabelText": {"ref": "LotteryBanner/LotteryMessage/Clip/Line#UILabel"},
                                           "tposObject": {"ref": "LotteryBanner/LotteryMessage/Clip/Line#TweenPosition"}}}])
    strip["components"][0]["fields"]["collider"] = True
    strip["children"] = [caption, clip]
    return anchored("LotteryBanner", "Bottom", (0, 62), [strip])


def survey_button():
    """The survey's button: its caption, the key it pays and how many; a press opens the survey. The caption
    is left unlinked (titleLbl), so that it shows the loaded language's text."""
    path = "SurveyCorner/SurveyButton"
    node = side_button("SurveyButton", "问卷", "OnClickSurvey", size=(100, 50), active=False)
    node["components"][1]["fields"]["onClick"] = [{"target": path + "#SurveyButton", "method": "OnClick"}]
    node["children"] += [sprite("AwardLogo", "icon_key", (-34, -30), (22, 22), sliced=False, depth=4),
                         label("Amount", "x2", pos=(4, -30), size=(50, 22), font_size=16, depth=4)]
    node["components"].append({"type": "SurveyButton", "fields": {
        "awardLogoSprite": {"ref": path + "/AwardLogo#UISprite"}, "amountLbl": {"ref": path + "/Amount#UILabel"}}})
    return node


def corner_badges(buttons):
    """The side buttons' notice dots moved out to the buttons' corners, where they stay off the captions
    (at the default badge place a dot covered a long caption's last letter)."""
    places = {(44, 20): (58, 24), (-44, 20): (-58, 24), (-44, -20): (-58, -24)}
    for b in buttons:
        for child in b.get("children", []):
            kind = child["components"][0]
            at = tuple(child["pos"][:2])
            if kind["type"] == "UISprite" and kind["fields"].get("spriteName") == "badge_dot" and at in places:
                child["pos"] = list(places[at]) + [0]
    return buttons


def front_columns(root):
    """The side columns and the feature buttons of the front screen (shown once the tutorial is done)."""
    with_red = ("LeagueMatchButton", "WelfareButton", "HolidayMissionButton", "QuestionnaireButton",
                "InviteNewPlayerButton")
    left = [side_button(n, t, m, children=[badge("Red", active=n == "LeagueMatchButton")] if n in with_red else [],
                        active=False)
            for n, t, m in LEFT_COLUMN]
    # The events button wiggles while the running event is unseen and names the event beside it (under
    # its caption the name met the next button of the column).
    events = next(b for b in left if b["name"] == "EventsButton")
    events["components"].append({"type": "EventIconWiggleController", "fields": {"_wiggleIntervalInSeconds": 4}})
    event_name = label("EventName", "", pos=(132, 0), size=(140, 22), font_size=14, color="#FFE14DFF", depth=4)
    event_name["components"].append({"type": "TGEventsLabelTimer", "fields": {"_timespanToRefreshTimeLabel": 1}})
    events["children"].append(event_name)
    # The questionnaire button's hint grows out of it and then blinks while it shows.
    questionnaire = next(b for b in left if b["name"] == "QuestionnaireButton")
    q_path = "TopLeft/QuestionnaireButton"
    questionnaire["children"] += [sprite("Hint", "badge_dot", (56, 0), (20, 20), color="#FFC107FF", depth=6, sliced=False),
                                  sprite("HintGlow", "white", (56, 0), (20, 20), color="#FFFFFF00", depth=7)]
    questionnaire["components"].append({"type": "QuestionnaireButton", "fields": {
        "infoSprite": {"ref": q_path + "/Hint#UISprite"}, "infoSpriteOverlay": {"ref": q_path + "/HintGlow#UISprite"}}})
    # The customer-service button names itself and says what it does under its caption.
    call = next(b for b in left if b["name"] == "CallCsButton")
    call["children"] += [label("Description", "", pos=(0, -34), size=(120, 22), font_size=14, depth=4),
                         badge("Red", active=False)]
    call["components"].append({"type": "CallCustomerserviceButton", "fields": {
        "labelButton": {"ref": "TopLeft/CallCsButton/Label#UILabel"},
        "theDescription": {"ref": "TopLeft/CallCsButton/Description#UILabel"},
        "spriteRedPoint": {"ref": "TopLeft/CallCsButton/Red"}}})
    # The channel entries keep their own places at the bottom right (the SDK pages they open).
    channel = []
    for i, (n, t, m) in enumerate(CHANNEL_BUTTONS):
        b = side_button(n, t, m, size=(110, 44), children=[badge("Info", active=False)] if n == "WeiXinAttentionButton" else [],
                        active=False)
        b["pos"] = [0, 58 * i, 0]
        channel.append(b)
    extras = {"TreasureButton": [badge("Info"), badge("Free", (-44, 20), "#35B04AFF", active=False),
                                 badge("Addprop", (-44, -20), "#3D7BD9FF", active=False)],
              "MysteriousMallButton": [label("Countdown", "00:00:00", pos=(0, -34), size=(120, 24), font_size=18,
                                             depth=4), badge("RedHot", active=False)],
              "Print3DButton": [badge("Info")],
              "HolidayShareButton": [badge("Info", active=False),
                                     label("Amount", "", pos=(30, -34), size=(60, 24), font_size=18, depth=4)] + [
                  inactive(sprite(n, s, (-30, -34), (22, 22), sliced=False, depth=4))
                  for n, s in (("Keys", "icon_key"), ("Hoverboard", "icon_award_bg_small"), ("Coins", "icon_coin"),
                               ("Mysterybox", "icon_award_bg"), ("Supermysterybox", "icon_award_bg"))],
              "ChargeActivityButton": [badge("Info", active=False)],
              "AcCenterButton": [badge("RedHot", active=False)],
              "LoginBoxButton": [label("Caption", "", pos=(0, -34), size=(120, 24), font_size=16, depth=4)]}
    right = [side_button(n, t, m, children=extras.get(n, []), active=False) for n, t, m in RIGHT_COLUMN]
    # The mystery shop's countdown stands inside its button, under the caption: below the button it reached
    # the caption of the next button of the column, 58 lower.
    mall = next(b for b in right if b["name"] == "MysteriousMallButton")
    mall["children"][0]["pos"] = [0, 10, 0]
    mall["children"][0]["components"][0]["fields"].update({"height": 26, "fontSize": 18})
    countdown = next(c for c in mall["children"] if c["name"] == "Countdown")
    countdown["pos"] = [0, -13, 0]
    countdown["components"][0]["fields"].update({"height": 20, "fontSize": 16})
    # The bonus character stands live beside the first-purchase button's caption, on the screen's stage.
    dodizad = next(b for b in right if b["name"] == "DodizadButton")
    dodizad["children"].append(texture("CharacterPlace", "", (-56, -36), (30, 40), color="#FFFFFF00", depth=3))
    dodizad["components"].append({"type": "FirstPurchaseBonusMainButtonHelper", "fields": {
        "_firstPurchaseBonusRenderTextureSetup": {
            "_texture": {"ref": "TopRight/DodizadButton/CharacterPlace#UITexture"},
            "_modelStage": {"ref": "#UIModelStage"}, "_prefab": "Prefabs/Characters/RunnerModel",
            "_rotation": [0, 180, 0], "_scale": 0.6,
            "_firstPurchaseBonusIdleAnimation": "Animation/Avatar/TopRunIdle1"}}})
    # The login box's gift box wobbles on the channels whose login box it is.
    login_box = next(b for b in right if b["name"] == "LoginBoxButton")
    box = sprite("Box", "icon_award_bg_small", (-40, 0), (26, 26), sliced=False, depth=4, extra=[
        {"type": "TweenRotation", "enabled": False, "fields": {"from": [0, 0, -12], "to": [0, 0, 12], "duration": 0.8,
                                                               "style": "PingPong"}}])
    login_box["children"].append(box)
    login_box["components"].append({"type": "UILoginBoxShift", "fields": {
        "BoxAnim": {"ref": "TopRight/LoginBoxButton/Box#TweenRotation"}}})
    right += [package_template("SuperPackageTemplate", "#E67E22FF"), package_template("NormalPackageTemplate", "#9B59B6FF"),
              package_template("ExtraPackageTemplate", "#D4AF37FF")]
    right += own_right_buttons()
    right += hidden_right_buttons()
    limited = [side_button("LimitedCharacterButton", "限时角色", "LimitedCharacterButtonClicked", active=False),
               side_button("LimitedBoardButton", "限时滑板", "LimitedBoardButtonClicked", active=False),
               # The app-store channel's login, and the returning character's offer (stacked with the column).
               side_button("LoginHalvexButton", "登录", "OnClickLoginHalvex", active=False),
               side_button("CharacterOfferButton", "回归角色", "OnClickEventsPopup2", active=False)]
    # The channel login waits where the limited offers' fly-in puts it too.
    next(b for b in limited if b["name"] == "LoginHalvexButton")["pos"] = [31, -193, 0]
    root["children"] += [
        lottery_banner(),
        # The left column starts below the currency bar along the top of the screen, level with the right
        # column: at the top edge its first button ran under the bar.
        anchored("TopLeft", "TopLeft", (90, -18), corner_badges(left + limited)),
        anchored("TopRight", "TopRight", (-90, 0), corner_badges(right)),
        anchored("ChannelCorner", "BottomRight", (-90, 240), channel),
        anchored("SurveyCorner", "TopRight", (-200, 0), [survey_button()]),
        bottom_center(),
        anchored("BagCorner", "BottomRight", (-260, 178), [video_bag()]),
        anchored("PvpCorner", "BottomLeft", (120, 150), [
            pvp_button_with_arrow(side_button("PvpButton", "对战", "OnClickPVPButton", size=(160, 60),
                                              colour="button_green", children=[
                badge("Red", (70, 24)), label("Tips", "来挑战吧！", pos=(0, 50), size=(200, 30), font_size=20, depth=4),
                # The arrow that bounces over the button once ever; its helper shows and moves it.
                inactive(sprite("Arrow", "icon_arrow_down", (0, 90), (40, 48), depth=6, sliced=False))])),
            # The prop race's own entry, beside the PVP button; no rule shows it.
            side_button("PvpPropRaceButton", "道具赛", "OnClickPVPNewButton", x=180, size=(160, 60),
                        colour="button_green", active=False),
            {"name": "PvpWaiting", "active": False, "children": [
                sprite("Back", "panel_bg", (0, 110), (260, 50), color="#000000A0", depth=5),
                label("Label", "", pos=(0, 110), size=(240, 40), font_size=20, depth=6)]}])]
    fields = root["components"][0]["fields"]
    ref = lambda path: {"ref": path}
    fields.update({
        "topLeft": ref("TopLeft"), "topRight": ref("TopRight"), "bottomLeft": ref("PvpCorner"),
        "leftButtons": [ref("TopLeft/" + n) for n, _, _ in LEFT_COLUMN] + [ref("TopLeft/CharacterOfferButton")],
        "rightButtons": [ref("TopRight/" + n) for n, _, _ in RIGHT_COLUMN if n != "VideoButton"] + [
            ref("TopRight/" + n) for n in OWN_RIGHT_BUTTONS] + [ref("TopRight/TokenMysteryBoxButton")],
        "bottomCenter": ref("BottomCenter"),
        "dailyChallengeLabel": ref("BottomCenter/DailyChallengeButton/Label#UILabel"),
        "duelButton": ref("BottomCenter/DuelButton"), "goButtonChallenge": ref("BottomCenter/ChallengeButton"),
        "goButtonActivityCenter": ref("TopRight/ActivityCenterButton"),
        "luckyRollButton": ref("TopRight/LuckyRollButton"), "luckyRollRedInfo": ref("TopRight/LuckyRollButton/Red"),
        "lotteryRollButton": ref("TopRight/LotteryRollButton"), "lotteryRedTip": ref("TopRight/LotteryRollButton/Red"),
        "m_tokenMysteryBoxButton": ref("TopRight/TokenMysteryBoxButton"),
        "_showLoginHalvexBtn": ref("TopLeft/LoginHalvexButton"),
        "m_characterOfferButton": ref("TopLeft/CharacterOfferButton"),
        "videoButton": ref("TopRight/VideoButton"), "bagVideoArea": ref("BagCorner/VideoBag"),
        "inviteNewPlayerBtnOjb": ref("TopLeft/InviteNewPlayerButton"), "callcsBtnOjb": ref("TopLeft/CallCsButton"),
        "lotteryMessage": ref("LotteryBanner/LotteryMessage"),
        "leagueMatchButton": ref("TopLeft/LeagueMatchButton"), "leagueMatchRedButton": ref("TopLeft/LeagueMatchButton/Red"),
        "m_raruButton": ref("TopLeft/RaruButton"), "m_oppoMoreGame": ref("TopLeft/OppoMoreGameButton"),
        "m_questionnaireBtn": ref("TopLeft/QuestionnaireButton"),
        "m_questionnaireTip": ref("TopLeft/QuestionnaireButton/Red"),
        "bigWheelButton": ref("ChannelCorner/BigWheelButton"), "bbsButton": ref("ChannelCorner/BbsButton"),
        "weiXinAttentionButton": ref("ChannelCorner/WeiXinAttentionButton"),
        "weiXinAttentionButtonInfos": ref("ChannelCorner/WeiXinAttentionButton/Info"),
        "_viravevIntegralWallBtn": ref("ChannelCorner/IntegralWallButton"),
        "welfareBtnObj": ref("TopLeft/WelfareButton"), "welfareBtnRedInfoObj": ref("TopLeft/WelfareButton/Red"),
        "inviteNewPlayerHot": ref("TopLeft/InviteNewPlayerButton/Red"),
        "_showEventsPopupBtn": ref("TopLeft/EventsButton"), "m_HolidayMission": ref("TopLeft/HolidayMissionButton"),
        "m_RedHolidayMission": ref("TopLeft/HolidayMissionButton/Red"),
        "holidayShareButton": ref("TopRight/HolidayShareButton"),
        "holidayShareButtonInfos": ref("TopRight/HolidayShareButton/Info"),
        "amountLabel": ref("TopRight/HolidayShareButton/Amount#UILabel"),
        "holidayShareKeys": ref("TopRight/HolidayShareButton/Keys"),
        "holidayShareHoverboard": ref("TopRight/HolidayShareButton/Hoverboard"),
        "holidayShareCoins": ref("TopRight/HolidayShareButton/Coins"),
        "holidayShareMysterybox": ref("TopRight/HolidayShareButton/Mysterybox"),
        "holidayShareSupermysterybox": ref("TopRight/HolidayShareButton/Supermysterybox"),
        "goButtonChargeActivity": ref("TopRight/ChargeActivityButton"),
        "goChargeActivityInfo": ref("TopRight/ChargeActivityButton/Info"),
        "surveyBtn": ref("SurveyCorner/SurveyButton"), "acCenterButton": ref("TopRight/AcCenterButton"), "acRedHot": ref("TopRight/AcCenterButton/RedHot"),
        "_limitedCharacterButton": ref("TopLeft/LimitedCharacterButton"),
        "_limitedBoardButton": ref("TopLeft/LimitedBoardButton"),
        "TreasureButton": ref("TopRight/TreasureButton"), "TreasureButtonIinfo": ref("TopRight/TreasureButton/Info"),
        "TreasureButtonFree": ref("TopRight/TreasureButton/Free"),
        "TreasureButtonAddprop": ref("TopRight/TreasureButton/Addprop"),
        "mysteriousMallButton": ref("TopRight/MysteriousMallButton"),
        "mysteriousMallButtonLabel": ref("TopRight/MysteriousMallButton/Countdown#UILabel"),
        "mysteriousMallButtonRedHot": ref("TopRight/MysteriousMallButton/RedHot"),
        "signed4399Button": ref("TopRight/Signed4399Button"), "print3dButton": ref("TopRight/Print3DButton"),
        "print3dButtonInfos": ref("TopRight/Print3DButton/Info"), "m_dodizadButton": ref("TopRight/DodizadButton"),
        "AppDownload": ref("TopRight/AppDownloadButton"), "loginBoxButton": ref("TopRight/LoginBoxButton"),
        "loginBoxLabel": ref("TopRight/LoginBoxButton/Caption#UILabel"),
        "PackageCenter": ref("TopRight/PackageCenterButton"), "debugButton": ref("TopRight/DebugButton"),
        "SuperPackageGiftButtonPrefab": ref("TopRight/SuperPackageTemplate"),
        "NormalPackageGiftButtonPrefab": ref("TopRight/NormalPackageTemplate"),
        "ExtraPackageGiftButtonPrefab": ref("TopRight/ExtraPackageTemplate"),
        "infos": ref("TopRight/ActivityButton/Info"), "m_activityButton": ref("TopRight/ActivityButton"), "insiderButtonObj": ref("TopRight/InsiderButton"), "insiderButtonLabel": ref("TopRight/InsiderButton/Label#UILabel"),
        "FirstRechargeButtonPrefab": ref("TopRight/FirstRechargeButton"),
        "firstRechargeBtnRedPoint": ref("TopRight/FirstRechargeButton/Red"),
        "UltimateGiftButtonPrefab": ref("TopRight/UltimateGiftButton"),
        "headAtlas": ATLAS, "normalAtlas": ATLAS, "boardsAtlas": ATLAS, "m_ldtvButton": ref("TopRight/LdtvButton"),
        "m_colorBoardButton": ref("TopRight/ColorBoardButton#ColorBoardButtonHelper"),
        "m_multiPackButton": ref("TopRight/MultiPackButton#MultiCharacterAndBoardButtonHelper"),
        "m_newYearButton": ref("TopRight/NewYearButton#NewYearButtonHelper"),
        "m_redPacketButton": ref("TopRight/RedPacketButton#RedPacketMainButtonHelper"),
        "goPVPButton": ref("PvpCorner/PvpButton"), "m_pvpRed": ref("PvpCorner/PvpButton/Red"),
        "PvpTips": ref("PvpCorner/PvpButton/Tips"), "m_pvp_waiting": ref("PvpCorner/PvpWaiting"),
        "m_pvpTipsLabel": ref("PvpCorner/PvpWaiting/Label#UILabel"),
        "infosettings": ref("Center/Fly/SettingsButton/Info"),
        "settingsBtnRedPoint": ref("Center/Fly/SettingsButton/Red")})
    # The settings button asks the screen, which clears its hint first.
    center = next(c for c in root["children"] if c["name"] == "Center")
    settings = center["children"][2]["children"][2]
    settings["components"] = [settings["components"][0], {"type": "UIButton", "fields": {"onClick": [
        {"target": "#FrontScreen", "method": "OnClickSetting"}]}}]
    settings["children"] += [badge("Info", (100, 24), "#FFC107FF"), badge("Red", (100, -24), active=False)]
    # The shop button, the shop group's menu button: its hint introduces the turbo head start once, then
    # it opens the last shop screen (or the screen its sales lead to).
    fly = center["children"][2]["children"]
    shop = fly[1]
    shop_path = "Center/Fly/ShopButton"
    shop["components"] = [shop["components"][0],
                          {"type": "UIButton", "fields": {"onClick": [
                              {"target": shop_path + "#FrontscreenMenuButton", "method": "OnClick"}]}},
                          {"type": "FrontscreenMenuButton", "fields": {"relevantmenu": 3}},
                          hint_component(shop_path, 7)]
    shop["children"] += hint_sprites()
    # The shop button's sale sticker: a sticker with a two-line or one-line caption, or the event icon.
    sale = {"name": "DiscountSticker", "pos": [96, -30, 0], "active": False, "children": [
        sprite("Sticker", "white", (0, 0), (64, 40), color="#DF3C00FF", depth=8),
        sprite("EventIcon", "icon_key", (0, 0), (22, 22), sliced=False, depth=9),
        label("Label1", "", pos=(0, 9), size=(60, 18), font_size=14, depth=9),
        label("Label2", "", pos=(0, -9), size=(60, 18), font_size=14, depth=9),
        label("SingleLine", "", pos=(0, 0), size=(60, 20), font_size=16, depth=9)]}
    shop["children"] += [sale, badge("NewProduct", (-100, -24), "#35B04AFF", active=False),
                         badge("XiaoMiBuyIcon", (-100, -24), "#3D7BD9FF", active=False)]
    fields.update({
        "discountSticker": ref(shop_path + "/DiscountSticker"),
        "sticker": ref(shop_path + "/DiscountSticker/Sticker#UISprite"),
        "eventIcon": ref(shop_path + "/DiscountSticker/EventIcon"),
        "shopDiscountLabel1": ref(shop_path + "/DiscountSticker/Label1#UILabel"),
        "shopDiscountLabel2": ref(shop_path + "/DiscountSticker/Label2#UILabel"),
        "shopDiscountLabelSingleLine": ref(shop_path + "/DiscountSticker/SingleLine#UILabel"),
        "goNewProduct": ref(shop_path + "/NewProduct"), "goXiaoMiBuyIcon": ref(shop_path + "/XiaoMiBuyIcon")})
    # The character button opens the "me" group's last screen; its hint points at what is new there first
    # (the collect feature, the awards, the mission-level character).
    me = fly[0]
    me_path = "Center/Fly/CharacterButton"
    me["components"] = [me["components"][0], {"type": "UIButton", "fields": {"onClick": [
        {"target": me_path + "#GuidelineButton", "method": "OnClick"}]}}, hint_component(me_path, 5)]
    me["children"] += hint_sprites()
    # The friends button reopens the friends group's last screen (its ranking during a challenge).
    friends = button("FriendsButton", "好友", (-270, -160), ("PushScreen", "FriendsUI"))
    # Its hint introduces the friends' collecting and the top-run tournament as the player gets there.
    friends_path = "Center/Fly/FriendsButton"
    friends["components"] = [friends["components"][0], {"type": "UIButton", "fields": {"onClick": [
        {"target": friends_path + "#FrontscreenMenuButton", "method": "OnClick"}]}},
                             {"type": "FrontscreenMenuButton", "fields": {"relevantmenu": 1}},
                             hint_component(friends_path, 2)]
    friends["children"] += hint_sprites()
    fly.append(friends)
    fields["FriendsButton"] = ref("Center/Fly/FriendsButton")
    # The my-info button opens the player's own info screen; its hint introduces the missions there once
    # the first mission sets are done.
    my_info_path = "Center/Fly/MyInfoButton"
    my_info = button("MyInfoButton", "我的信息", (540, -80), ("PushScreen", "MyInfoScreen"), size=(180, 64))
    with_text_id(my_info["children"][0], "UI_LAYOUT_MY_INFO")
    my_info["components"] = [my_info["components"][0], {"type": "UIButton", "fields": {"onClick": [
        {"target": my_info_path + "#GuidelineButton", "method": "OnClick"}]}}, hint_component(my_info_path, 3)]
    my_info["children"] += hint_sprites()
    fly.append(my_info)
    # Badges of the character and shop buttons: what waits behind them.
    for node, path, location in ((fly[0], "Center/Fly/CharacterButton", 3), (shop, shop_path, 1)):
        node["components"].append({"type": "BreadCrumbHelper", "fields": {
            "sticker": {"ref": path + "/Sticker#UISprite"}, "eventIcon": {"ref": path + "/EventIcon#UISprite"},
            "_currentLocation": location}})
        node["children"] += [sprite("Sticker", "badge_dot", (-100, 24), (26, 26), color="#ED1C24FF", depth=6,
                                    sliced=False),
                             sprite("EventIcon", "icon_key", (-100, 24), (18, 18), sliced=False, depth=7)]
    # The stage of the front screen's small 3D models (the colour-board button's board).
    root["children"] += [texture("ModelView", "", size=(1280, 720), depth=8), model_stage()]
    root["components"].append(model_stage_component((0, -930000, 0)))
    return root


def character_view():
    """The picture a character popup's camera draws the character into, on the frame's left half."""
    return texture("CharacterView", "", pos=(-200, -10), size=(320, 400), depth=2)


# Each tip's class and the labels it fills, top to bottom in the order of its texts.
TIP_CLASSES = {"TutorialDoubleCoinsPopup": "TutorialDoubleCoinsPopup",
               "TutorialEndGameMissionsPopup": "TutorialEndGameMissionPopup",
               "TutorialMissionPopup": "TutorialMissionPopup", "TutorialFacebookPopup": "TutorialFaceBookPopup",
               "TutorialRovuriredizPopup": "TutorialHoverboardPopup",
               "TutorialCollectFromFriendsPopup": "TutorialCollectFromFriendsPopup",
               "TutorialBBSPopup": "TutorialBBSPopup", "TurboHeadstartIntroductionPopup": "TurboHeadstartIntroductionPopup"}
_TEN = ["topTitle", "bottomTitle", "subTitle", "line1Big", "line1Small", "line2Big", "line2Small", "line3Big",
        "line3Small", "buttonText"]
TIP_LABELS = {
    "TutorialDoubleCoinsPopup": ["line1Big", "line1Small", "line2Big", "line2Small", "line3Big", "line3Small"],
    "TutorialEndGameMissionsPopup": _TEN,
    "TutorialMissionPopup": ["topTitle", "middleTitle", "bottomTitle", "line1Big", "line1Small", "line2Big",
                             "line2Small", "line3Big", "line3Small", "buttonText"],
    "TutorialFacebookPopup": ["topTitle", "line1Big", "line1Small", "line2Big", "line2Small", "line3Big",
                              "line3Small"],
    "TutorialRovuriredizPopup": _TEN,
    "TutorialCollectFromFriendsPopup": _TEN,
    "TutorialBBSPopup": ["topTitle", "middleTitle", "line1Big", "line1Small", "line2Big", "line2Small",
                         "buttonText"],
    "TurboHeadstartIntroductionPopup": ["topTitle", "line1Big", "line1Small", "line2Big", "line2Small", "line3Big",
                                        "line3Small", "buttonText"]}
# The buttons each tip has: both, or the one its class answers.
_OK = ("OkButton", "好的", "OkClicked")
_CLOSE = ("CloseButton", "X", "CloseClicked")
TIP_BUTTONS = {"TutorialDoubleCoinsPopup": (("OkButton", "好的", "CloseClicked"), _CLOSE),
               "TutorialMissionPopup": (_OK,), "TutorialRovuriredizPopup": (_OK,), "TutorialBBSPopup": (_OK,)}


def tip_popup(name, lines):
    """A character tip: its text lines on the right half, the 3D character beside them on the left."""
    # The lines share the room between the frame's top and the OK button: a long tip sets them closer
    # and a little smaller, so that its last line stays above the button.
    step = min(40, (150 + 120) // max(lines - 1, 1))
    small = 22 if step >= 36 else 19
    labels = [label("Line%d" % i, "", pos=(110, 150 - step * i), size=(420, min(36, step)),
                    font_size=small if i else 30, depth=3)
              for i in range(lines)]
    kind = TIP_CLASSES[name]
    btns = []
    for bname, text, method in TIP_BUTTONS.get(name, (_OK, _CLOSE)):
        pos, size = ((110, -170), (220, 60)) if bname == "OkButton" else ((300, 190), (56, 56))
        btns.append(game_button(bname, text, pos, kind, method, size=size,
                                sprite_name="button_green" if bname == "OkButton" else "button_blue"))
    root = screen_root(name, [sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
                              sprite("Frame", "panel_bg", size=(680, 440), color="#2C3E66FF", depth=1),
                              character_view()] + labels + btns,
                       popup=True, panel_depth=42)
    fields = {field: {"ref": "Line%d#UILabel" % i} for i, field in enumerate(TIP_LABELS[name][:lines])}
    fields["characterView"] = {"ref": "CharacterView#UITexture"}
    root["components"][0] = {"type": kind, "fields": fields}
    return root


DOUBLE_COINS_OFFER = "Prefabs/UI/DoubleCoinsOffer"


def double_coins_tip():
    """The double-coins tip: the character and six lines below the offer it sells, which the popup
    makes from its own template at the top of the frame."""
    root = tip_popup("TutorialDoubleCoinsPopup", 6)
    for child in root["children"]:
        name = child["name"]
        if name == "Frame":
            child["components"][0]["fields"]["height"] = 560
        elif name.startswith("Line"):
            i = int(name[4:])
            child["pos"] = [110, 90 - 34 * i, 0]
            child["components"][0]["fields"]["fontSize"] = 26 if i == 0 else 20
        elif name == "CharacterView":
            child["pos"] = [-200, -60, 0]
            child["components"][0]["fields"]["height"] = 340
        elif name == "OkButton":
            child["pos"] = [110, -210, 0]
        elif name == "CloseButton":
            child["pos"] = [300, 250, 0]
    root["components"][0]["fields"]["doubleCoinsPrefab"] = DOUBLE_COINS_OFFER
    return root


TIP_POPUPS = {"TutorialDoubleCoinsPopup": 6, "TutorialEndGameMissionsPopup": 10, "TutorialMissionPopup": 10,
              "TutorialFacebookPopup": 7, "TutorialRovuriredizPopup": 10, "TutorialCollectFromFriendsPopup": 10,
              "TutorialBBSPopup": 7, "TurboHeadstartIntroductionPopup": 8}


def welcome_popup():
    names = ["titleLine", "line1Big", "line1Small", "line2Big", "line2Small", "line3Big", "line3Small"]
    labels = [label(n, "", pos=(110, 160 - 44 * i), size=(420, 40), font_size=30 if i == 0 else 22, depth=3)
              for i, n in enumerate(names)]
    root = screen_root("WelcomePopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(680, 440), color="#2C3E66FF", depth=1), character_view()] + labels + [
        sprite("Callout", "panel_bg", (-200, 150), (200, 50), depth=4),
        sprite("CalloutTriangle", "white", (-200, 120), (20, 20), depth=4),
        label("CalloutText", "新！", pos=(-200, 150), size=(180, 40), font_size=26, depth=5),
        game_button("OkButton", "确定", (110, -170), "WelcomePopup", "OkClicked", sprite_name="button_green"),
        game_button("CloseButton", "X", (300, 190), "WelcomePopup", "CloseClicked", size=(56, 56))],
        popup=True, panel_depth=42)
    fields = {n: {"ref": n + "#UILabel"} for n in names}
    fields.update({"buttonText": {"ref": "OkButton/Label#UILabel"}, "calloutText": {"ref": "CalloutText#UILabel"},
                   "calloutBackgroundSprite": {"ref": "Callout#UISprite"},
                   "calloutBackgroundTriangleSprite": {"ref": "CalloutTriangle#UISprite"},
                   "characterView": {"ref": "CharacterView#UITexture"}})
    root["components"][0] = {"type": "WelcomePopup", "fields": fields}
    return root


SETTINGS_ROWS = [("SoundRow", "声音"), ("ReminderRow", "提醒"), ("LanguageRow", "语言"),
                 ("AboutRow", "关于"), ("BindingPhoneRow", "绑定手机"),
                 ("RealNameAuthRow", "实名认证"), ("UserCenterRow", "用户中心"), ("BindPhoneUnifyRow", "绑定账号"),
                 ("MyMailRow", "邮件"), ("MoreGameRow", "更多游戏"), ("ForumRow", "论坛"), ("WeChatLogoutRow", "退出微信"),
                 ("BindWeChatRow", "绑定微信"), ("PriorityPaymentsRow", "优先支付方式"), ("FamilyModeRow", "家长模式")]


def settings_popup():
    # What a tap on a row calls: a component of the row (toggles) or an operation of the popup.
    toggles = {"SoundRow": ("SettingsSoundBtn", {}), "ReminderRow": ("SettingsReminderBtn", {"reminderLabel": True})}
    calls = {"AboutRow": "Grid/AboutRow#AboutGame", "RealNameAuthRow": "#SettingsPopup.OnClickRealNameAuth",
             "UserCenterRow": "#SettingsPopup.OnClickUserCenter", "MoreGameRow": "#SettingsPopup.OnClickMoreGame",
             "WeChatLogoutRow": "#SettingsPopup.OnClickWeChatLogoutButton",
             "BindWeChatRow": "#SettingsPopup.OnClickBindWeChatButton", "ForumRow": "Grid/ForumRow#ForumDize.OnClick"}
    rows = []
    for name, text in SETTINGS_ROWS:
        row = sprite(name, "button_blue", (0, 0), (380, 50), color=BUTTON_COLOURS["button_blue"], depth=3)
        row["children"] = [label("Label", text, size=(360, 40), font_size=24, depth=4)]
        target, method = None, "Click"
        if name in toggles:
            kind, labels = toggles[name]
            fields = {"iconOff": {"ref": "Grid/%s/Off#UISprite" % name}}
            for field in labels:
                fields[field] = {"ref": "Grid/%s/Label#UILabel" % name}
            row["components"].append({"type": kind, "fields": fields})
            row["children"].append(sprite("Off", "icon_cross", (170, 0), (24, 24), depth=5, sliced=False))
            target = "Grid/%s#%s" % (name, kind)
        if name == "LanguageRow":
            # A tap switches the language.
            row["components"][0]["fields"]["collider"] = True
            row["components"] += [
                {"type": "UIButton", "fields": {"onClick": [
                    {"target": "Grid/LanguageRow#SettingsLanguageBtn", "method": "Click"}]}},
                {"type": "SettingsLanguageBtn", "fields": {
                    "languageLabel": {"ref": "Grid/LanguageRow/Label#UILabel"}}}]
        if name == "AboutRow":
            row["components"].append({"type": "AboutGame"})
        if name == "ForumRow":
            # The forum entry: it stays only while the forum is offered (ForumDize).
            row["components"].append({"type": "ForumDize"})
        if name in calls:
            target, _, called = calls[name].partition(".")
            method = called or "Click"
        if target:
            row["components"][0]["fields"]["collider"] = True
            row["components"].append({"type": "UIButton", "fields": {"onClick": [{"target": target, "method": method}]}})
        if name == "MyMailRow":
            # The mail entry: the count of new mails and its dot; a tap opens the mail box.
            row["components"][0]["fields"]["collider"] = True
            row["components"] += [
                {"type": "UIButton", "fields": {"onClick": [{"target": "Grid/MyMailRow#MyMailButton",
                                                             "method": "OnClick"}]}},
                {"type": "MyMailButton", "fields": {"m_mailTips": {"ref": "Grid/MyMailRow/Tips#UILabel"},
                                                    "m_redPoint": {"ref": "Grid/MyMailRow/RedPoint"}}}]
            row["children"] += [inactive(label("Tips", "", pos=(120, 0), size=(140, 30), font_size=16, depth=5)),
                                badge("RedPoint", pos=(176, 16), active=False)]
        if name == "PriorityPaymentsRow":
            # The preferred payment method: shown only with a payment-method configuration.
            row["components"][0]["fields"]["collider"] = True
            row["components"] += [
                {"type": "UIButton", "fields": {"onClick": [{"target": "Grid/PriorityPaymentsRow#PriorityPaymentsSetting",
                                                             "method": "OnClick"}]}},
                {"type": "PriorityPaymentsSetting", "fields": {
                    "mainTitle": {"ref": "Grid/PriorityPaymentsRow/Label#UILabel"},
                    "secondTitle": {"ref": "Grid/PriorityPaymentsRow/Method#UILabel"}}}]
            row["children"][0] = label("Label", text, pos=(-40, 0), size=(280, 40), font_size=24, depth=4)
            row["children"].append(label("Method", "", pos=(130, 0), size=(110, 36), font_size=18, color="#FFE14DFF",
                                         depth=4))
        if name == "FamilyModeRow":
            # Family mode: its name, its state and the offer's countdown; a tap opens the gate or the offer.
            row["components"][0]["fields"]["collider"] = True
            row["components"] += [
                {"type": "UIButton", "fields": {"onClick": [{"target": "Grid/FamilyModeRow#FamilyMode",
                                                             "method": "OnClickFamilyModeButton"}]}},
                {"type": "FamilyMode", "fields": {
                    "mainTitle": {"ref": "Grid/FamilyModeRow/Label#UILabel"},
                    "description": {"ref": "Grid/FamilyModeRow/State#UILabel"},
                    "timeLabel": {"ref": "Grid/FamilyModeRow/Time#UILabel"}}}]
            row["children"][0] = label("Label", text, pos=(-110, 0), size=(140, 40), font_size=22, depth=4)
            row["children"].append(label("State", "", pos=(40, 0), size=(170, 36), font_size=14, depth=4))
            row["children"].append(label("Time", "", pos=(150, 0), size=(70, 36), font_size=14,
                                         color="#FFE14DFF", depth=4))
        if name in ("MyMailRow", "MoreGameRow", "WeChatLogoutRow", "BindWeChatRow", "FamilyModeRow"):
            row["active"] = False
        rows.append(row)
    add_phone_binding_rows(rows)
    # The data-move binding with the number it bound (BoundTelphone, shown with a SIM card only): its title
    # and line are written by the row.
    bound = sprite("BoundTelphoneRow", "button_blue", (0, 0), (380, 50), color=BUTTON_COLOURS["button_blue"], depth=3)
    bound["components"][0]["fields"]["collider"] = True
    base = "Grid/BoundTelphoneRow"
    bound["components"] += [
        {"type": "BoundTelphone", "fields": {"mainTile": {"ref": base + "/Label#UILabel"},
                                              "Describle": {"ref": base + "/Desc#UILabel"},
                                              "boundSprite": {"ref": base + "/RedPoint#UISprite"}}},
        {"type": "UIButton", "fields": {"onClick": [{"target": base + "#BoundTelphone",
                                                     "method": "OnClickBoundTelphoneButton"}]}}]
    bound["children"] = [label("Label", "", pos=(0, 10), size=(360, 26), font_size=20, depth=4),
                         label("Desc", "", pos=(0, -14), size=(300, 18), font_size=14, depth=5),
                         # Active: the row switches the dot's sprite, and a tap puts its object away.
                         badge("RedPoint", pos=(176, 16))]
    at = next(i for i, r in enumerate(rows) if r["name"] == "BindingPhoneRow")
    rows.insert(at + 1, bound)
    grid = {"name": "Grid", "pos": [0, 170, 0], "components": [{"type": "UIGrid", "fields": {
        "cellWidth": 400, "cellHeight": 60, "maxPerLine": 1}}], "children": rows}
    root = screen_root("SettingsPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Outline", "panel_bg", size=(451, 451), color="#FFFFFFFF", depth=1),
        sprite("Fill", "panel_bg", size=(440, 440), color="#1F2A44FF", depth=2),
        # The frame is sized to the shown rows from its top edge at 240 (SettingsPopup): the title stands
        # inside it, and the version (moved up by the popup for the usual rows) under the last row.
        label("TitleLabel", "设置", pos=(0, 214), size=(400, 46), font_size=34, depth=4),
        grid,
        game_center_front_row(),
        # Under the last of the usual rows (sound, reminder, classic pause, language, about): two rows
        # lower than the popup's offsets for the usual rows assume.
        label("VersionNr", "v", pos=(0, -280), size=(300, 30), font_size=18, depth=4),
        label("UserID", "", pos=(0, -340), size=(400, 30), font_size=18, depth=4),
        button("CloseButton", "X", (240, 240), ("ClosePopup", ""), size=(56, 56))], popup=True, panel_depth=42)
    root["children"][6]["components"].append({"type": "UIVersionLabel"})
    ref = lambda path: {"ref": path}
    root["components"][0] = {"type": "SettingsPopup", "fields": {
        "fill": ref("Fill#UISprite"), "outline": ref("Outline#UISprite"), "grid": ref("Grid#UIGrid"),
        "versionNr": ref("VersionNr"), "titleLabel": ref("TitleLabel#UILabel"), "userID": ref("UserID#UILabel"),
        "soundDescription": ref("Grid/SoundRow/Label#UILabel"),
        "m_realNameAuthLabel": ref("Grid/RealNameAuthRow/Label#UILabel"),
        "gameCenterButton": ref("GameCenterRow"), "aboutGame": ref("Grid/AboutRow"),
        "theBindingPhone": ref("Grid/BindingPhoneRow"), "m_realNameAuthBtn": ref("Grid/RealNameAuthRow"),
        "m_userCenter": ref("Grid/UserCenterRow"), "m_bindPhoneUnify": ref("Grid/BindPhoneUnifyRow"),
        "myMail": ref("Grid/MyMailRow"), "m_moreGameBtn": ref("Grid/MoreGameRow"),
        "goWeChatLogoutButton": ref("Grid/WeChatLogoutRow"), "goBindWeChatButton": ref("Grid/BindWeChatRow")}}
    return root


def about_popup():
    """The about page of the operator builds: the game, its version, its maker and the support line;
    the privacy button is kept hidden by the page."""
    lines = [("关于游戏", 36, 150), ("VELMOR 无尽跑酷", 28, 80), ("v", 22, 36), ("出品：Velmor 工作室", 22, -6),
             ("客服邮箱：support@velmor.net", 20, -46)]
    labels = [label("Line%d" % i, text, pos=(0, y), size=(560, 44), font_size=size, depth=3)
              for i, (text, size, y) in enumerate(lines)]
    labels[0]["name"] = "TitleLabel"
    labels[2]["name"] = "VersionLabel"
    labels[2]["components"].append({"type": "UIVersionLabel"})
    root = screen_root("AboutPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(640, 420), color="#2C3E66FF", depth=1)] + labels + [
        inactive(game_button("PrivacyPolicyButton", "隐私政策", (0, -110), "AboutGameScreen", "OnClickPrivacyPolicy")),
        button("CloseButton", "关闭", (0, -150), ("ClosePopup", ""))], popup=True, panel_depth=42)
    root["components"][0] = {"type": "AboutGameScreen", "fields": {"PrivacyPolicy_Btn": {"ref": "PrivacyPolicyButton"}}}
    return root


def menu_notice(name, title, lines, button_text="确定"):
    """A notice the menus queue: a title, a few lines and one button that closes it. What follows the
    button belongs to the notice's own feature."""
    labels = [label("Line%d" % i, text, pos=(0, 60 - 40 * i), size=(560, 38), font_size=22, depth=3)
              for i, text in enumerate(lines)]
    return screen_root(name, [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(640, 400), color="#2C3E66FF", depth=1),
        label("TitleLabel", title, pos=(0, 140), size=(580, 56), font_size=34, depth=3)] + labels + [
        button("OkButton", button_text, (0, -130), ("ClosePopup", ""), sprite_name="button_green")],
        popup=True, panel_depth=40)


# The notices the front screen and the settings queue by name.
MENU_NOTICES = {
    "AdvicePopup": ("健康游戏忠告", ["抵制不良游戏，拒绝盗版游戏。", "注意自我保护，谨防受骗上当。",
                                   "适度游戏益脑，沉迷游戏伤身。", "合理安排时间，享受健康生活。"]),
}


def revive_5t_popup():
    root = screen_root("Revive5tPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(600, 400), color="#2C3E66FF", depth=1),
        label("Title", "", pos=(0, 140), size=(540, 56), font_size=36, depth=3),
        label("SubTitle", "", pos=(0, 60), size=(540, 80), depth=3),
        game_button("BuyButton", "", (0, -100), "ReviveT", "OnClickBuyButton", size=(260, 72),
                    sprite_name="button_green"),
        game_button("CloseButton", "X", (270, 170), "ReviveT", "ClosePopup", size=(56, 56))],
        popup=True, panel_depth=44)
    root["components"][0] = {"type": "ReviveT", "fields": {
        "_title": {"ref": "Title#UILabel"}, "_subTitle": {"ref": "SubTitle#UILabel"},
        "_clickBuy": {"ref": "BuyButton/Label#UILabel"}}}
    return root


def revive_popup():
    names = ["line1Big", "line1Small", "line2Big", "line2Small", "line3Big", "line3Small"]
    labels = [label(n, "", pos=(110, 150 - 46 * i), size=(420, 40), font_size=26 if i % 2 == 0 else 20, depth=3)
              for i, n in enumerate(names)]
    root = screen_root("RevivePopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(680, 440), color="#2C3E66FF", depth=1), character_view()] + labels + [
        {"name": "ReviveParent", "pos": [-200, -330, 0]},
        game_button("CloseButton", "X", (300, 190), "RevivePopup", "CloseClicked", size=(56, 56))],
        popup=True, panel_depth=42)
    fields = {n: {"ref": n + "#UILabel"} for n in names}
    fields.update({"reviveParent": {"ref": "ReviveParent"}, "revivePrefab": "Prefabs/UI/RevivePrivilegeArt",
                   "characterView": {"ref": "CharacterView#UITexture"}})
    root["components"][0] = {"type": "RevivePopup", "fields": fields}
    return root


def revive_privilege_art():
    return {"name": "RevivePrivilegeArt", "layer": "UI", "children": [
        sprite("Badge", "panel_bg", (0, 0), (180, 60), color="#F2C14EFF", depth=6),
        label("Label", "复活特权", size=(170, 50), font_size=26, color="#1F2A44FF", depth=7)]}
