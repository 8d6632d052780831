"""The layouts of prize tables, the challenges screen and its pages, the awards screen, for
tools/gen_screen_layouts.py."""

from layouts.kit import (
    BUTTON_COLOURS, anchored, button, calls_button, group, inactive, label, placeholder, screen_root,
    sprite, texture, widget, with_text_id)


def prize_table(name, caption_type, rows, super_box=False):
    """A prize table: its rows with captions, the default and the bigger-jackpot row, the probabilities."""
    fields = {}
    # The dim is stretched across the screen, here and in the celebration that shows the table.
    children = [sprite("Dim", "white", size=(1, 1), color="#00000099", depth=0, sliced=False,
                       extra=[{"type": "UIStretch", "fields": {"relativeSize": [1, 1]}}]),
                sprite("Frame", "panel_bg", size=(620, 560), color="#2C3E66FF", depth=1),
                label("Title", "", pos=(0, 240), size=(560, 50), font_size=34, depth=3),
                label("Subtitle", "", pos=(0, 200), size=(560, 36), font_size=22, depth=3)]
    fields.update({"titleLabel": {"ref": "Title#UILabel"}, "subtitleLabel": {"ref": "Subtitle#UILabel"}})
    for i, field in enumerate(rows):
        node_name = field[0].upper() + field[1:]
        children.append(label(node_name, "", pos=(-225 + 150 * (i % 4), 140 - 40 * (i // 4)), size=(145, 34),
                              font_size=18, depth=3))
        fields[field] = {"ref": node_name + "#UILabel"}
    if caption_type:
        default = group("DefaultJackpot", (0, -110), [label("CoinsTitle", "", pos=(0, 20), size=(520, 40), font_size=28,
                                                             color="#FFE14DFF", depth=4),
                                                       label("Jackpot", "", pos=(0, -20), size=(520, 36), font_size=22,
                                                             depth=4)])
        mega = inactive(group("MegaJackpot", (0, -110), [
            label("NewTitle", "", pos=(0, 30), size=(520, 36), font_size=24, depth=4),
            label("OldJackpot", "", pos=(-130, -10), size=(250, 36), font_size=22, color="#A0A0A0FF", depth=4),
            label("NewJackpot", "", pos=(130, -10), size=(250, 40), font_size=28, color="#FFE14DFF", depth=4)]
            + ([label("NewSuperTitle", "", pos=(0, -50), size=(520, 32), font_size=22, depth=4)] if super_box else [])))
        children += [default, mega]
        fields.update({"defaultJackpotElements": {"ref": "DefaultJackpot"}, "megaJackpotElements": {"ref": "MegaJackpot"},
                       "coinsTitleLabel": {"ref": "DefaultJackpot/CoinsTitle#UILabel"},
                       "jackpotLabel": {"ref": "DefaultJackpot/Jackpot#UILabel"},
                       "newJackpotTitleLabel": {"ref": "MegaJackpot/NewTitle#UILabel"},
                       "oldJackpotLabel": {"ref": "MegaJackpot/OldJackpot#UILabel"},
                       "newJackpotLabel": {"ref": "MegaJackpot/NewJackpot#UILabel"}})
        if super_box:
            fields["newSuperTitleLabel"] = {"ref": "MegaJackpot/NewSuperTitle#UILabel"}
        if super_box:
            children.append(label("Super", "", pos=(0, -170), size=(520, 36), font_size=24, depth=3))
            fields["superLabel"] = {"ref": "Super#UILabel"}
        children.append(calls_button("ProbabilityButton", "概率", (200, -230), "#" + caption_type,
                                     "ClickProbabilityHandler", size=(140, 52)))
        fields["m_probabilityBtn"] = {"ref": "ProbabilityButton"}
    children.append(calls_button("CloseButton", "关闭", (0, -230) if not caption_type else (-60, -230),
                                 "#PrizeListPopup", "ClosePrizeList", size=(180, 56)))
    root = screen_root(name, children, popup=True, panel_depth=60)
    root["components"][0] = {"type": "PrizeListPopup"}
    if caption_type:
        root["components"].append({"type": caption_type, "fields": fields})
    elif name == "PrizeMMBPopup":  # the mini table's layout carries its texts; its component only names them
        with_text_id(children[2], "PRIZE_MB_POPUP_TITLE")
        with_text_id(children[3], "PRIZE_MB_POPUP_SUBTITLE")
        for i, (row, ident) in enumerate(MMB_ROWS):
            children.insert(4 + i, with_text_id(label(row, "", pos=(-140 + 280 * (i % 2), 140 - 44 * (i // 2)),
                                                      size=(260, 36), font_size=20, depth=3), ident))
        mini = {"_titleLabel": "Title", "_subtitleLabel": "Subtitle"}
        mini.update({"_" + row[0].lower() + row[1:]: row for row, _ in MMB_ROWS})
        root["components"].append({"type": "PrizeMMBPopup", "fields": {
            field: {"ref": node + "#UILabel"} for field, node in mini.items()}})
    return root


MB_ROWS = ["commonLabel", "rareLabel", "keyLabel", "scoreLabel", "boosterLabel", "headstartsLabel", "specialLabel",
           "megaLabel", "trophiesLabel", "upToBoardsLabel", "boardsLabel", "amountOfCoinsLabel", "coinsAmountLabel",
           "upToCoinsLabel", "coinsLabel"]
MMB_ROWS = [("CommonLabel", "PRIZE_MB_POPUP_COMMON"), ("RareLabel", "PRIZE_MB_POPUP_RARE"),
            ("KeyLabel", "PRIZE_MB_POPUP_KEY"), ("ScoreBoosterLabel", "PRIZE_MB_POPUP_SCORE"),
            ("BoardsLabel", "PRIZE_MB_POPUP_BOARDS"), ("CoinsLabel", "PRIZE_MB_POPUP_COINS")]
SMB_ROWS = ["commonLabel", "rareLabel", "keyLabel", "scoreLabel", "boosterLabel", "headstartsLabel", "specialLabel",
            "megaLabel", "upTo40BoardsLabel", "boardsUpTo40BoardsLabel", "upTo20BoardsLabel", "boardsUpTo20BoardsLabel",
            "amountOfCoinsLabel", "coinsAmountLabel", "upToCoinsLabel", "coinsLabel"]


def token_prize_table():
    root = prize_table("TokenMysteryBoxPrizesPopup", None, [])
    # The coloured field fills the frame from its top, under the title and the subtitle, to the bottom band.
    stripes = [sprite("Stripe%d" % i, "white", (-200 + 200 * i, 55), (40, 450), depth=2) for i in range(3)]
    root["children"][1:1] = [sprite("Gradient", "white", (0, 55), (600, 450), depth=2), *stripes,
                             sprite("Bottom", "white", (0, -220), (600, 100), depth=2),
                             label("Description", "", pos=(0, 60), size=(540, 120), font_size=24, depth=4,
                                   overflow="ResizeHeight")]
    # The title and the subtitle keep these texts; the popup writes the description.
    for node in root["children"]:
        if node["name"] in ("Title", "Subtitle"):
            node["components"][0]["fields"]["text"] = "角色令牌宝箱奖品" if node["name"] == "Title" else "打开宝箱可能获得"
    root["components"].append({"type": "TokenMysteryBoxPrizesPopup", "fields": {
        "_titleLabel": {"ref": "Title#UILabel"}, "_subTitleLabel": {"ref": "Subtitle#UILabel"},
        "_descriptionLabel": {"ref": "Description#UILabel"}, "_gradientBackground": {"ref": "Gradient#UISprite"},
        "_bottomBackground": {"ref": "Bottom#UISprite"},
        "_stripes": [{"ref": "Stripe%d#UISprite" % i} for i in range(3)]}})
    return root


def probability_popup(name):
    ok_button = calls_button("OkButton", "好的", (0, -150), "#" + name, "CloseHandler", depth=72)
    ok_button["components"][1]["fields"].pop("onClick")
    root = screen_root(name, [
        sprite("Frame", "panel_bg", size=(560, 420), color="#1F2A44FF", depth=70),
        label("Title", "掉落概率", pos=(0, 160), size=(500, 50), font_size=32, depth=71),
        label("Rows", "金币 60%  钥匙 10%  道具 25%  滑板 5%", pos=(0, 40), size=(500, 120), font_size=22, depth=71,
              overflow="ResizeHeight"),
        ok_button],
        popup=True, panel_depth=70)
    # The popup sets the OK button's click handler itself.
    root["components"][0] = {"type": name, "fields": {"m_okBtn": {"ref": "OkButton#UIButton"}}}
    return root


def challenge_footer_button():
    badge_node = {"name": "Badge", "pos": [28, 22, 0], "components": [{"type": "Breadcrumb", "fields": {
        "_normalBackground": {"ref": "Badge/Background#UISprite"}, "_exclamationMark": {"ref": "Badge/Mark#UISprite"},
        "_number": {"ref": "Badge/Number#UILabel"}}}], "children": [
        inactive(sprite("Background", "white", size=(24, 24), color="#E53935FF", depth=8)),
        inactive(sprite("Mark", "white", size=(6, 14), color="#FFFFFFFF", depth=9)),
        inactive(label("Number", "", size=(24, 24), font_size=16, depth=9))]}
    node = sprite("FooterButton", "button_blue", size=(72, 64), color=BUTTON_COLOURS["button_blue"], depth=5, extra=[
        {"type": "FooterButton", "fields": {"_baseWidget": {"ref": "#UISprite"}, "_collider": {"ref": "#UISprite"},
                                            "_fill": {"ref": "#UISprite"}, "_overlay": {"ref": "Overlay#UISprite"},
                                            "_icon": {"ref": "Icon#UISprite"}, "_title": {"ref": "Title#UILabel"},
                                            "_breadcrumb": {"ref": "Badge"}}}])
    node["components"][0]["fields"]["collider"] = True
    node["layer"] = "UI"
    node["children"] = [sprite("Overlay", "white", size=(72, 8), pos=(0, 28), color="#FFFFFF40", depth=6),
                        sprite("Icon", "white", size=(28, 28), pos=(0, 8), depth=6),
                        label("Title", "", pos=(0, -20), size=(70, 22), font_size=14, depth=7), badge_node]
    return node


def page_top():
    return {"name": "PageTop", "layer": "UI", "components": [{"type": "PageTop", "fields": {
        "_mainTitle": {"ref": "MainTitle#UILabel"}, "_subtitle": {"ref": "Subtitle#UILabel"},
        "_slotForItemLoad": {"ref": "Slot#UIWidget"}, "_bubbleSplat": {"ref": "BubbleSplat#UISprite"},
        "_bubbleSplatShadow": {"ref": "BubbleSplat/Shadow#UISprite"}, "_starSplat": {"ref": "StarSplat#UISprite"},
        "_starSplatShadow": {"ref": "StarSplat/Shadow#UISprite"}, "_multiplierText": {"ref": "Multiplier#UILabel"},
        "_shadowAnimText": {"ref": "MultiplierShadow#UILabel"}, "_iconAnchor": {"ref": "IconAnchor"},
        "_iconGuideWidget": {"ref": "IconGuide#UIWidget"}, "_starBurstVFX": {"ref": "StarBurst#ParticleEmitter"}}}],
        "children": [
            label("MainTitle", "", pos=(-60, 40), size=(420, 48), font_size=34, depth=12),
            label("Subtitle", "", pos=(-60, 0), size=(420, 32), font_size=22, depth=12),
            sprite("BubbleSplat", "splat_bubble", (220, 20), (110, 90), depth=10, extra=None),
            sprite("StarSplat", "splat_star", (220, 20), (110, 90), depth=10),
            label("Multiplier", "", pos=(220, 20), size=(100, 50), font_size=34, depth=13),
            inactive(label("MultiplierShadow", "", pos=(220, 20), size=(100, 50), font_size=34, depth=12)),
            widget("Slot", (300, 40), pos=(-60, -44)),
            # the burst of stars behind the multiplier when it goes up; enabling it plays it once
            inactive({"name": "StarBurst", "pos": [220, 20, 0], "components": [{"type": "ParticleEmitter", "fields": {
                "looping": False, "playOnAwake": True, "duration": 0.25, "emissionRate": 80, "lifetime": 0.5,
                "maxParticles": 30, "startSpeed": 160, "startSize": 8, "startColorMin": "#FFE14DFF",
                "startColorMax": "#FFFFFFFF"}}]}),
            widget("IconGuide", (90, 90), pos=(-300, 20)),
            {"name": "IconAnchor", "pos": [-300, 20, 0]}]}


def add_shadow_children(top):
    for n in top["children"]:
        if n["name"] in ("BubbleSplat", "StarSplat"):
            # the shadow has its splat's shape
            n["children"] = [sprite("Shadow", n["components"][0]["fields"]["spriteName"], (4, -4), (110, 90),
                                    color="#00000060", depth=9)]
    return top


def mission_cell_fields():
    """The MissionCell component's links into a mission cell's children, the same in every cell layout."""
    return {"_headerSprite": {"ref": "Header#UISprite"}, "_missionText": {"ref": "InProgress/Text#UILabel"},
            "_missionSkipText": {"ref": "InProgress/SkipText#UILabel"},
            "_skipCost": {"ref": "InProgress/SkipButton/Cost#UILabel"},
            "_missionProgress": {"ref": "Progress#UILabel"}, "_progressSlider": {"ref": "Bar#UIProgressBar"},
            "_progressComplete": {"ref": "ProgressComplete"}, "_progressFlashSprite": {"ref": "Bar/Flash#UISprite"},
            "_completedLabel": {"ref": "Completed/Row/Label#UILabel"},
            "_checkmarkSprite": {"ref": "Completed/Row/Check#UISprite"},
            "_completedGlows": [{"ref": "Completed/Glow#UISprite"}],
            "_skipWithKeysButton": {"ref": "InProgress/SkipButton#UISprite"},
            "_skipWithVideoButton": {"ref": "InProgress/VideoButton#UISprite"},
            "_backgroundSprite": {"ref": "Background#UISprite"}, "_inProgressDisplay": {"ref": "InProgress"},
            "_completedDisplay": {"ref": "Completed"},
            "_animatedTVIconPrefab": "Prefabs/UI/Challenges/AnimatedTVIcon",
            "_animatedTVIconContainer": {"ref": "InProgress/VideoButton/TVIcon#UIWidget"}}


def completed_row(label_node, check_node):
    """The completed text and its check mark side by side, centred by the row's layout."""
    return {"name": "Row", "components": [{"type": "HorizontalLayout", "fields": {
        "padding": 12, "_snapToLabelContent": True}}], "children": [label_node, check_node]}


def animated_tv_icon():
    """The video skip's symbol: a small television whose screen flickers between two blues."""
    tv = sprite("AnimatedTVIcon", "panel_bg", (0, 0), (28, 28), color="#1F2A44FF", depth=16, extra=[
        {"type": "FitSpriteToWidget", "fields": {"_spriteToFit": {"ref": "#UISprite"}}}])
    screen = sprite("Screen", "white", (0, 1), (20, 14), color="#7FD4FFFF", depth=17, extra=[
        {"type": "TweenColor", "fields": {"from": "#7FD4FFFF", "to": "#3D7BD9FF", "duration": 0.6,
                                          "style": "PingPong"}}])
    tv["children"] = [screen]
    return tv


def mission_cell():
    fields = mission_cell_fields()
    skip = sprite("SkipButton", "button_green", (200, -10), (150, 50), color=BUTTON_COLOURS["button_green"], depth=14,
                  extra=[{"type": "UIButton", "fields": {"onClick": [{"target": "#MissionCell", "method": "OnBuyClicked"}]}}])
    skip["components"][0]["fields"]["collider"] = True
    skip["children"] = [label("Cost", "", pos=(10, 0), size=(120, 40), font_size=22, depth=15)]
    video = inactive(sprite("VideoButton", "button_blue", (200, -10), (150, 50), color=BUTTON_COLOURS["button_blue"],
                            depth=14, extra=[{"type": "UIButton", "fields": {"onClick": [
                                {"target": "#MissionCell", "method": "OnSkipWithVideoClicked"}]}}]))
    video["components"][0]["fields"]["collider"] = True
    video["children"] = [label("Label", "看视频", pos=(16, 0), size=(100, 40), font_size=22, depth=15),
                         widget("TVIcon", (28, 28), pos=(-50, 0))]
    bar = sprite("Bar", "white", (-60, -40), (300, 14), color="#1F2A44FF", depth=12, extra=[
        {"type": "UIProgressBar", "fields": {"foreground": {"ref": "Bar/Fill#UISprite"}}}])
    bar["children"] = [sprite("Fill", "white", (0, 0), (300, 14), color="#8BCE3EFF", depth=13),
                       inactive(sprite("Flash", "white", (0, 0), (300, 14), color="#FFFFFFFF", depth=14))]
    return {"name": "MissionCell", "layer": "UI", "components": [
        {"type": "UIWidget", "fields": {"width": 640, "height": 120}}, {"type": "MissionCell", "fields": fields}],
        "children": [
            sprite("Background", "white", size=(640, 120), color="#AABECCFF", depth=10),
            sprite("Header", "white", pos=(0, 40), size=(640, 45), color="#FFFFFF30", depth=11),
            group("InProgress", (0, 0), [label("Text", "", pos=(-80, 30), size=(460, 40), font_size=22, depth=12),
                                         label("SkipText", "", pos=(200, 30), size=(150, 30), font_size=16, depth=12),
                                         skip, video]),
            label("Progress", "", pos=(150, -40), size=(80, 30), font_size=22, depth=12), bar,
            inactive(sprite("ProgressComplete", "checkmark", (150, -40), (30, 30), color="#8BCE3EFF", depth=12, sliced=False)),
            group("Completed", (0, 0), [completed_row(
                inactive(label("Label", "", pos=(0, 0), size=(300, 40), font_size=28, depth=13)),
                inactive(sprite("Check", "checkmark", (180, 0), (40, 40), color="#2E7D32FF", depth=13, sliced=False))),
                inactive(sprite("Glow", "white", (0, 0), (600, 100), color="#FFFFFF40", depth=11))])]}


def mission_set_progress():
    dots = [sprite("Dot%d" % i, "mission_progress_dot", (-60 + 40 * i, 0), (26, 26), color="#FFFFFFFF", depth=14)
            for i in range(3)]
    return {"name": "MissionSetProgress", "layer": "UI", "components": [{"type": "MissionSetProgress", "fields": {
        "_fillSprites": [{"ref": "Dot%d#UISprite" % i} for i in range(3)],
        "_mysteryBoxIcon": {"ref": "MysteryBox"}, "_starIcon": {"ref": "Star"}}}],
        "children": dots + [inactive(sprite("MysteryBox", "icon_MysteryBox_big", (80, 0), (36, 36), depth=14, sliced=False)),
                            sprite("Star", "icon_star", (80, 0), (36, 36), depth=14, sliced=False)]}


def missions_page():
    slots = [widget("Slot%d" % k, (640, 420), pos=(0, -80), extra=[
        {"type": "VerticalLayout", "fields": {"padding": 6}}]) for k in range(2)]
    return {"name": "MissionsPage", "layer": "UI", "components": [
        {"type": "UIWidget", "fields": {"width": 660, "height": 560}},
        {"type": "MissionsPage", "fields": {
            "topContainer": {"ref": "Top#UIWidget"}, "_topPrefab": "Prefabs/UI/Challenges/PageTop",
            "_missionCellPrefab": "Prefabs/UI/Challenges/MissionCell",
            "_setProgressPrefab": "Prefabs/UI/Challenges/MissionSetProgress",
            "_missionCellLayouts": [{"ref": "Slot0#VerticalLayout"}, {"ref": "Slot1#VerticalLayout"}]}}],
        "children": [widget("Top", (660, 130), pos=(0, 210))] + slots}


def regular_day():
    return {"name": "RegularDay", "layer": "UI", "components": [
        {"type": "UIWidget", "fields": {"width": 110, "height": 180}},
        {"type": "RegularDayHelper", "fields": {
            "_dayLabel": {"ref": "Day#UILabel"}, "_rewardLabel": {"ref": "RewardRow/Reward#UILabel"},
            "_checkMark": {"ref": "Check#UISprite"}, "_divider": {"ref": "Divider#UISprite"},
            "_backgroundActive": {"ref": "Active#UISprite"}, "_rewardCoinIcon": {"ref": "RewardRow/Coin#UISprite"},
            "_rewardLayout": {"ref": "RewardRow#HorizontalLayout"},
            "_rewards": [{"ref": "Rewards/Day%d" % (i + 1)} for i in range(4)]}}],
        "children": [sprite("Back", "white", size=(110, 180), color="#DDE7EEFF", depth=10),
                     inactive(sprite("Active", "white", size=(110, 180), depth=11)),
                     label("Day", "", pos=(0, 65), size=(104, 30), font_size=20, depth=12),
                     # the day's reward pictured, one picture per day
                     group("Rewards", (0, 2), [
                         inactive(sprite("Day%d" % (i + 1), picture, (0, 0), (64, 64), depth=12, sliced=False))
                         for i, picture in enumerate(("icon_MysteryBox_big", "icon_MysteryBox_big",
                                                      "icon_coinPack_2", "icon_coinPack_3"))]),
                     {"name": "RewardRow", "pos": [0, -60, 0], "components": [
                         {"type": "HorizontalLayout", "fields": {"padding": 4, "_snapToLabelContent": True}}],
                      "children": [sprite("Coin", "icon_coin", (0, 0), (20, 20), depth=12, sliced=False),
                                   label("Reward", "", size=(104, 30), font_size=18, color="#0A2954FF", depth=12)]},
                     inactive(sprite("Check", "checkmark", (30, -24), (36, 36), color="#2E7D32FF", depth=13,
                                     sliced=False)),
                     sprite("Divider", "white", (56, 0), (2, 160), color="#9FB3C2FF", depth=12)]}


def prize_model_view(base, depth):
    """A picture over the whole screen that shows the prize models its camera draws (the camera moves onto
    a stage of its own at run time)."""
    view = texture("PrizeModelView", "", size=(1280, 720), depth=depth)
    view["components"].append({"type": "PrizeModelView", "fields": {
        "view": {"ref": base + "PrizeModelView#UITexture"}, "modelCamera": {"ref": base + "PrizeModelView/ModelCamera#Camera"}}})
    view["children"] = [{"name": "ModelCamera", "layer": "3DGUI", "components": [
        {"type": "Camera", "fields": {"fieldOfView": 30, "nearClip": 0.3, "farClip": 60, "clearFlags": "Depth",
                                      "backgroundColor": "#00000000", "cullingMask": 1 << 19}}]}]
    return view


def daily_challenge_page():
    final = {"name": "FinalDay", "pos": [250, -60, 0], "components": [
        {"type": "UIWidget", "fields": {"width": 150, "height": 200}},
        {"type": "FinalDayHelper", "fields": {
            "_dayLabel": {"ref": "FinalDay/Day#UILabel"}, "_rewardLabel": {"ref": "FinalDay/Reward#UILabel"},
            "_checkMark": {"ref": "FinalDay/Check#UISprite"}, "_background": {"ref": "FinalDay/Back#UISprite"},
            "_glow": {"ref": "FinalDay/Glow#UISprite"}}}],
        "children": [sprite("Back", "white", size=(150, 200), color="#F8C828FF", depth=10),
                     sprite("Glow", "white", size=(140, 140), color="#FFFFFFB4", depth=11),
                     label("Day", "", pos=(0, 75), size=(144, 30), font_size=20, depth=12),
                     label("Reward", "", pos=(0, -75), size=(144, 30), font_size=16, depth=12),
                     inactive(sprite("Check", "checkmark", (0, 0), (44, 44), color="#2E7D32FF", depth=13, sliced=False))]}
    return {"name": "DailyChallengePage", "layer": "UI", "components": [
        {"type": "UIWidget", "fields": {"width": 660, "height": 560}},
        {"type": "DailyChallengePage", "fields": {
            "topContainer": {"ref": "Top#UIWidget"}, "_topPrefab": "Prefabs/UI/Challenges/PageTop",
            "_iconPrefab": "Prefabs/UI/Challenges/DailyChallengeIcon", "_timerPrefab": "Prefabs/UI/ItemHunt/PageTimer",
            "_scalingElement": {"ref": "Days#UIWidget"},
            "_dayPrefab": "Prefabs/UI/Challenges/RegularDay", "_dayParent": {"ref": "Days#HorizontalLayout"},
            "_superMysteryBoxPrefab": "Prefabs/Celebration/Boxes/SuperMysteryBox",
            "_finalDay": {"ref": "FinalDay#FinalDayHelper"}, "_rewardGuide": {"ref": "RewardGuide#UIWidget"},
            "_modelView": {"ref": "PrizeModelView#PrizeModelView"}}}],
        "children": [widget("Top", (660, 130), pos=(0, 210)),
                     widget("Days", (480, 180), pos=(-80, -60), extra=[{"type": "HorizontalLayout", "fields": {"padding": 4}}]),
                     final, widget("RewardGuide", (120, 120), pos=(250, 90)), daily_timer_row(),
                     prize_model_view("", 14)]}


def daily_timer_row():
    """Under the days: what today's word is for (the next challenge once it is done) and the time it has left;
    the countdown asks the page to start its own again when a return from the background finds it run out."""
    caption = with_text_id(label("Caption", "", size=(300, 32), font_size=22, depth=12), "DAILY_CHALLENGE_COLLECT")
    caption["components"].append({"type": "UIDailyTimerLabel"})
    timer = label("Time", "", size=(300, 32), font_size=22, color="#FFE14DFF", depth=12)
    timer["components"].append({"type": "UIDailyTimer", "fields": {"_timerLabel": {"ref": "TimerRow/Time#UILabel"}}})
    return {"name": "TimerRow", "pos": [0, -200, 0], "components": [
        {"type": "HorizontalLayout", "fields": {"padding": 16, "_snapToLabelContent": True, "mode": "OnLateUpdate"}}],
        "children": [caption, timer]}


def daily_challenge_icon():
    return sprite("DailyChallengeIcon", "icon_daily_challenge", (0, 0), (80, 80), depth=14, sliced=False)


def challenges_screen():
    root = screen_root("ChallengesScreen", [
        sprite("Background", "white", size=(4000, 4000), color="#3A5A8CFF", depth=0),
        widget("PageGuide", (660, 560), pos=(0, 0)),
        widget("FooterGuide", (600, 70), pos=(0, -320), extra=[{"type": "HorizontalLayout", "fields": {"padding": 8}}])],
        panel_depth=2)
    root["components"][0] = {"type": "ChallengesScreen", "fields": {
        "_footerGuideWidget": {"ref": "FooterGuide#UIWidget"}, "_pageGuideWidget": {"ref": "PageGuide#UIWidget"},
        "_footerLayout": {"ref": "FooterGuide#HorizontalLayout"},
        "footerButtonTemplate": "Prefabs/UI/Challenges/FooterButton",
        "pageTemplates": ["Prefabs/UI/Challenges/DailyChallengePage", "Prefabs/UI/Challenges/MissionsPage",
                          "Prefabs/UI/Challenges/WeeklyHuntPage"]}}
    return root


def award_cell():
    def tier(i):
        return {"name": "Tier%d" % i, "pos": [-40 + 28 * i, -30, 0], "components": [{"type": "AwardTierHelper", "fields": {
            "inactiveElementsParent": {"ref": "Expanded/Tiers/Tier%d/Off" % i},
            "activeElement": {"ref": "Expanded/Tiers/Tier%d/On" % i}}}],
            "children": [sprite("Off", "icon_star", size=(22, 22), color="#5A6473FF", depth=13, sliced=False),
                         inactive(sprite("On", "icon_star", size=(22, 22), depth=13, sliced=False))]}
    collect = calls_button("Button", "", (0, 0), "#AwardCellHelper", "CollectRewardClicked", size=(140, 48),
                           colour="button_green", depth=14)
    # The key reward over its box: the unit centres its amount and key icon on the box's middle.
    unit = group("Unit", (0, 0), [label("Amount", "", pos=(10, 0), size=(70, 30), font_size=22, depth=14),
                                  sprite("Key", "icon_key", (-30, 0), (24, 24), depth=14, sliced=False)])
    unit["components"] = [{"type": "CenterLabelAndSpriteUnit"}]
    reward = group("Reward", (230, 0), [unit])
    bar = sprite("Bar", "white", (0, 0), (200, 12), color="#1F2A44FF", depth=13, extra=[
        {"type": "UIProgressBar", "fields": {"foreground": {"ref": "Expanded/Progress/Bar/Fill#UISprite"}}}])
    bar["children"] = [sprite("Fill", "white", (0, 0), (200, 12), color="#8BCE3EFF", depth=14)]
    goals = [{"name": "Goal%d" % i, "pos": [-60 + 40 * i, 0, 0], "components": [{"type": "AwardCollectibleHelper", "fields": {
        "_itemIconSprite": {"ref": "Icons/Goal%d/Icon#UISprite" % i}, "_completeIcon": {"ref": "Icons/Goal%d/Done" % i},
        "_background": {"ref": "Icons/Goal%d/Back#UISprite" % i}}}], "children": [
        sprite("Back", "icon_award_bg_small", size=(34, 34), color="#DDE7EEFF", depth=12),
        sprite("Icon", "white", size=(26, 26), depth=13), inactive(sprite("Done", "white", (10, -10), (12, 12),
                                                                          color="#2E7D32FF", depth=14))]} for i in range(4)]
    main_can = {"name": "MainCan", "pos": [-260, 0, 0], "components": [{"type": "AwardCollectibleHelper", "fields": {
        "_itemIconSprite": {"ref": "MainCan/Icon#UISprite"}, "_completeIcon": {"ref": "MainCan/Done"},
        "_glitterOverlay": {"ref": "MainCan/Glitter"}, "_background": {"ref": "MainCan/Back#UISprite"}}}], "children": [
        sprite("Back", "icon_award_bg", size=(70, 70), color="#DDE7EEFF", depth=11),
        sprite("Icon", "white", size=(50, 50), color="#CD7F32FF", depth=12),
        inactive(sprite("Glitter", "white", size=(60, 60), color="#FFFFFF40", depth=13)),
        inactive(sprite("Done", "checkmark", (22, -22), (18, 18), color="#2E7D32FF", depth=14, sliced=False))]}
    fields = {"_mainGoalElementsHelper": {"ref": "MainCan#AwardCollectibleHelper"},
              "_expandedParent": {"ref": "Expanded"}, "_missionIconsDescriptionParent": {"ref": "Icons"},
              "_collectButtonParent": {"ref": "Expanded/Collect"}, "_progressBarParent": {"ref": "Expanded/Progress"},
              "_progressBarFG": {"ref": "Expanded/Progress/Bar/Fill"}, "_tieredParent": {"ref": "Expanded/Tiers"},
              "_rewardContentParent": {"ref": "Expanded/Reward"}, "_stickerParent": {"ref": "Sticker"},
              "_missionTitle": {"ref": "Title#UILabel"}, "_missionTextDescription": {"ref": "Description#UILabel"},
              "_collectButtonLabel": {"ref": "Expanded/Collect/Button/Label#UILabel"},
              "_previewCompleteLabel": {"ref": "Expanded/PreviewComplete#UILabel"},
              "_lockedMessageLabel": {"ref": "Expanded/Locked#UILabel"},
              "_inMysteryBoxLabel": {"ref": "Icons/InBox#UILabel"},
              "_progressAmount": {"ref": "Expanded/Progress/Amount#UILabel"},
              "_rewardAmount": {"ref": "Expanded/Reward/Unit/Amount#UILabel"}, "_stickerLabel": {"ref": "Sticker/Label#UILabel"},
              "_cellBackground": {"ref": "Background#UISprite"}, "_rewardBigBG": {"ref": "Expanded/RewardBack#UISprite"},
              "_tierEffectSprite": {"ref": "Expanded/Tiers/Effect#UISprite"},
              "_mysteryBoxIcon": {"ref": "Icons/Box#UISprite"}, "_stickerIconSprite": {"ref": "Sticker/Icon#UISprite"},
              "_stickerSprite": {"ref": "Sticker#UISprite"}, "_progressBarSlider": {"ref": "Expanded/Progress/Bar#UIProgressBar"},
              "_tierIconHelpers": [{"ref": "Expanded/Tiers/Tier%d#AwardTierHelper" % i} for i in range(4)],
              "_goalIcons": [{"ref": "Icons/Goal%d#AwardCollectibleHelper" % i} for i in range(4)],
              "centerer": {"ref": "Expanded/Reward/Unit#CenterLabelAndSpriteUnit"},
              "wiggleAnimation": {"ref": "Expanded/Collect#ClipPlayer"}}
    sticker = sprite("Sticker", "white", (290, 40), (60, 26), color="#02DBA5FF", depth=15)
    sticker["children"] = [label("Label", "新", size=(56, 24), font_size=14, depth=16),
                           inactive(sprite("Icon", "white", size=(18, 18), color="#FFFFFFFF", depth=16))]
    return {"name": "AwardCell", "layer": "UI", "components": [{"type": "AwardCellHelper", "fields": fields}], "children": [
        # A drag on a row scrolls the list.
        sprite("Background", "white", size=(640, 100), color="#AABECCB4", depth=10, extra=[{"type": "UIDragScrollView"}]),
        main_can,
        label("Title", "", pos=(-40, 30), size=(360, 32), font_size=22, depth=12, align="Left"),
        label("Description", "", pos=(-40, -4), size=(360, 40), font_size=16, depth=12, align="Left"),
        group("Icons", (-60, -10), goals + [sprite("Box", "white", (120, 0), (30, 30), depth=13),
                                            label("InBox", "", pos=(60, -30), size=(240, 24), font_size=14, depth=13)]),
        group("Expanded", (0, 0), [
            sprite("RewardBack", "white", (230, 0), (110, 90), color="#637480FF", depth=11),
            collect_group(collect),
            group("Progress", (40, -30), [bar, label("Amount", "", pos=(0, 18), size=(200, 22), font_size=14, depth=14)]),
            group("Tiers", (-150, 0), [tier(i) for i in range(4)] + [
                inactive(sprite("Effect", "white", size=(30, 30), color="#FFFFFF00", depth=15))]),
            reward,
            label("PreviewComplete", "", pos=(40, -30), size=(240, 24), font_size=16, depth=13),
            label("Locked", "", pos=(40, -30), size=(240, 24), font_size=16, depth=13)]),
        sticker]}


def collect_group(collect):
    """The collect button with the wiggle it plays, looping, while the award's tier can be collected."""
    node = group("Collect", (80, -25), [collect])
    node["components"] = [{"type": "ClipPlayer", "fields": {
        "clip": "Animations/Menu/award_collect_wiggle", "playAutomatically": False}}]
    return node


def list_title():
    return {"name": "ListTitle", "layer": "UI", "children": [
        label("Label", "", size=(600, 40), font_size=28, color="#004A80FF", depth=12)]}


CELL_WIDTH = 640  # an award row's width


def awards_scroll_list():
    """The award rows in a clipped list that scrolls, fitted to the screen's height below the buttons by
    the list fitter; as with the upgrades' list its node stands at the bottom of the screen."""
    width = 660
    static, top_static, centre = 150, 114, -65  # 150 above the list, 20 below, at 720 high
    fitter = {"type": "ScrollViewHeightResizer", "fields": {
        "_scrollBar": {"ref": "ListArea/ScrollBar"}, "_scrollCollider": {"ref": "ListArea/DragArea"},
        "_scrollPanel": {"ref": "ListArea/ScrollPanel#UIPanel"}, "_grid": {"ref": "ListArea/ScrollPanel/Table"},
        "_staticObjectsHeight": static, "_topStaticObjectsHeight": top_static, "_centerOffset": centre}}
    clip_top = 360 + centre + (720 - static - 20) // 2
    scroll = {"name": "ScrollPanel", "components": [
        {"type": "UIPanel", "fields": {"depth": 3, "clipping": "SoftClip",
                                       "clipRegion": [0, 360 + centre, width, 720 - static - 20]}},
        {"type": "UIScrollView", "fields": {"movement": "Vertical", "dragEffect": "MomentumAndSpring",
                                            "restrictWithinPanel": True}}],
              # The rows one under the other from just below the list's top edge (the title row's
              # centre 30 below it), each centred across the list's width, in the order of their names.
              "children": [{"name": "Table", "pos": [-CELL_WIDTH // 2, clip_top - 5, 0], "components": [
                  {"type": "UITable", "fields": {"columns": 1, "sorting": "Alphabetic", "cellAlignment": "Center",
                                                 "padding": [0, 5]}}]}]}
    # One unit high: the fitter stretches it over the list's height.
    drag = widget("DragArea", (width, 1), pos=(0, 360 + centre), depth=1, extra=[
        {"type": "UIDragScrollView", "fields": {"scrollView": {"ref": "ListArea/ScrollPanel#UIScrollView"}}}])
    drag["components"][0]["fields"]["collider"] = True
    bar = sprite("ScrollBar", "white", (width // 2 + 8, 720 - top_static - 36), (6, 120), color="#FFFFFF60", depth=2)
    bar["components"][0]["fields"]["pivot"] = "Top"
    return {"name": "ListArea", "components": [{"type": "UIAnchor", "fields": {"side": "Bottom", "pixelOffset": [0, 0]}},
                                               fitter], "children": [drag, scroll, bar]}


def awards_screen():
    root = screen_root("AwardsScreen", [
        sprite("Background", "white", size=(4000, 4000), color="#3A5A8CFF", depth=0),
        awards_scroll_list(),
        anchored("TopLeft", "TopLeft", (130, -100), [
            button("BackButton", "返回", (0, 0), ("PushScreen", "FrontUI"), size=(200, 64))]),
        anchored("TopRight", "TopRight", (-130, -100), [
            button("TrophiesButton", "奖杯", (0, 0), ("PushScreen", "TrophiesScreen"), size=(200, 64))])],
        panel_depth=2)
    root["components"][0] = {"type": "AwardsScreen", "fields": {
        "_tableGO": {"ref": "ListArea/ScrollPanel/Table"}, "_trophyMissionPrefab": "Prefabs/UI/Awards/AwardCell",
        "_scrollViewHeightResizer": {"ref": "ListArea#ScrollViewHeightResizer"},
        "listTitleComponent": "Prefabs/UI/Awards/ListTitle"}}
    return root


def celebration_prize_buttons(root):
    """The celebration's prize buttons (they slide in from the left) and its buy-again offers."""
    cp = "#CelebrationPopup"
    for name, method, colour in (("PrizeButtonNormal", "PrizeListNormalClicked", "button_blue"),
                                 ("PrizeButtonSuper", "PrizeListSuperClicked", "button_blue"),
                                 ("PrizeButtonToken", "PrizeListTokenClicked", "button_blue"),
                                 ("PrizeButtonMini", "PrizeListMiniClicked", "button_blue")):
        b = calls_button(name, "奖品", (-900, -260), cp, method, size=(140, 56), colour=colour, depth=20)
        root["children"].append(b)
    for name, method in (("BuyMysteryButton", "BuyMysteryBox"), ("GoBuySuperMysteryBoxButton", "BuySuperMysteryBox")):
        b = inactive(calls_button(name, "再开十个", (0, -290), cp, method, size=(260, 64), colour="button_green", depth=20))
        b["children"].append(label("Price", "", pos=(0, -44), size=(240, 28), font_size=20, depth=22))
        root["children"].append(b)
    # Five legendary treasure boxes for 40 treasure keys.
    b = inactive(calls_button("GoBuyTreasureMysteryBoxButton", "再开五个", (0, -290), cp, "BuyTreasureMysteryBoxOnce",
                              size=(260, 64), colour="button_green", depth=20))
    b["children"].append(label("Price", "40", pos=(0, -44), size=(240, 28), font_size=20, depth=22))
    root["children"].append(b)
    root["components"][0]["fields"].update({
        "prizeButtonNormal": {"ref": "PrizeButtonNormal"}, "prizeButtonSuper": {"ref": "PrizeButtonSuper"},
        "prizeButtonToken": {"ref": "PrizeButtonToken"}, "prizeButtonMini": {"ref": "PrizeButtonMini"},
        "_ShowPrizeButtonPosition": [-300, -260, 0], "_HidePrizeButtonPosition": [-900, -260, 0],
        "buyMysteryButton": {"ref": "BuyMysteryButton"}, "goBuySuperMysteryBoxButton": {"ref": "GoBuySuperMysteryBoxButton"},
        "goBuyTreasureMysteryBoxButton": {"ref": "GoBuyTreasureMysteryBoxButton"},
        "labelBuyMysteryBoxPrice": {"ref": "BuyMysteryButton/Price#UILabel"},
        "labelBuySuperMysteryBoxPrice": {"ref": "GoBuySuperMysteryBoxButton/Price#UILabel"}})
    return root


def celebration_titles(root):
    """The titles above a revealed reward, one per kind of prize (the popup fills and shows the one of its
    origin), the new-souvenir line, the first-run gift's lines and the token counter."""
    def title(name, children):
        return inactive(group(name, (0, 250), children))

    def line(name="Label", pos=(0, 0), color="#FFE14DFF"):
        node = label(name, "", pos=pos, size=(700, 56), font_size=34, color=color, depth=9)
        node["components"][0]["fields"].update({"effect": "Outline", "effectColor": "#1F2A44FF",
                                                "effectDistance": [2, 2]})
        return node
    titles = [
        title("ItemHuntTopTitle", [sprite("Icon", "icon_award_bg_small", (-230, 0), (48, 48), depth=9, sliced=False),
                                   line(), line("WelfareLabel")]),
        title("ActivityTopTitle", [line()]), title("ValentineTopTitle", [line()]),
        title("HongbaoTopTitle", [line()]), title("GreatwallTopTitle", [line()]),
        title("CollectActivityTopTitle", [line(pos=(0, -50))]),
        title("CollectActivityVirtualRawardTopTitle", [line(pos=(0, -50))]),
        title("GoChallengeTopTitle", [line()]), title("AwardTopTitle", [line()]),
        inactive(label("NewTrophyLabel", "新纪念品！", pos=(0, 180), size=(500, 44), font_size=30, color="#FFE14DFF",
                       depth=9)),
        # The first run's gift: a headstart and a score booster, each pictured over its name.
        inactive(group("FirstPlayGift", (0, 0), [
            line("Title", (0, 250)),
            sprite("HeadStartIcon", "icon_upgrades_headstart2000", (-160, -80), (120, 120), depth=9, sliced=False),
            label("HeadStartTip", "", pos=(-160, -160), size=(300, 36), font_size=26, depth=9),
            sprite("ScoreStartIcon", "icon_upgrades_scorebooster", (160, -80), (120, 120), depth=9, sliced=False),
            label("ScoreStartTip", "", pos=(160, -160), size=(300, 36), font_size=26, depth=9)])),
        inactive(group("TokenCounter", (0, 190), [sprite("Token", "collect_m", (-70, 0), (48, 48), depth=9, sliced=False),
                                                   label("Label", "", pos=(30, 0), size=(180, 40), font_size=28,
                                                         depth=9)]))]
    root["children"] += titles
    fields = {}
    for node in titles[:9]:
        name = node["name"]
        field = name[0].lower() + name[1:]
        fields[field] = {"ref": name}
        fields[field + "Label"] = {"ref": name + "/Label#UILabel"}
    fields.pop("awardTopTitle")
    fields.pop("awardTopTitleLabel")
    fields.update({
        "awardTopTitleGo": {"ref": "AwardTopTitle"}, "awardTopTitleLabel": {"ref": "AwardTopTitle/Label#UILabel"},
        "itemHuntTopTitleIconObj": {"ref": "ItemHuntTopTitle/Icon"},
        "welfareTitleLabel": {"ref": "ItemHuntTopTitle/WelfareLabel#UILabel"},
        "labelChallengeTopTitle": {"ref": "GoChallengeTopTitle/Label#UILabel"},
        "newTrophyLabel": {"ref": "NewTrophyLabel"}, "FirstPlayGift": {"ref": "FirstPlayGift"},
        "_firstGiftTitle": {"ref": "FirstPlayGift/Title#UILabel"},
        "_headStartTip": {"ref": "FirstPlayGift/HeadStartTip#UILabel"},
        "_scoreStartTip": {"ref": "FirstPlayGift/ScoreStartTip#UILabel"},
        "_tokenCounter": {"ref": "TokenCounter"}, "_tokenCounterLabel": {"ref": "TokenCounter/Label#UILabel"},
        "_tokenCounterSprite": {"ref": "TokenCounter/Token#UISprite"}})
    fields.pop("goChallengeTopTitleLabel")
    root["components"][0]["fields"].update(fields)
    return root


PRIZE_POPUPS = {"PrizeMBPopup_Keys": lambda: prize_table("PrizeMBPopup_Keys", "PrizeMBPopup", MB_ROWS),
                "PrizeSMBPopup_Keys": lambda: prize_table("PrizeSMBPopup_Keys", "PrizeSMBPopup", SMB_ROWS, True),
                "PrizeMMBPopup": lambda: prize_table("PrizeMMBPopup", None, []),
                "TokenMysteryBoxPrizesPopup": token_prize_table,
                "MysteryBoxProbabilityPopup": lambda: probability_popup("MysteryBoxProbabilityPopup"),
                "SuperMysteryBoxProbabilityPopup": lambda: probability_popup("SuperMysteryBoxProbabilityPopup")}
CHALLENGE_SCREENS = {"ChallengesScreen": challenges_screen, "AwardsScreen": awards_screen}
def trophies_screen():
    """The old trophies: a column of eight rows (made from the row template by the screen), the title and
    subtitle the screen writes, and the host of the smart medal, which shows nothing."""
    root = placeholder("TrophiesScreen", False)
    # The title stands below the top bar; the grid's first cell is centred on the grid's place, so the two
    # columns stand half a cell left of it to sit in the middle of the screen.
    root["children"][1] = anchored("Top", "Top", (0, -100), [
        label("TitleLabel", "", size=(900, 56), font_size=40, depth=3),
        label("SubtitleLabel", "", pos=(0, -50), size=(900, 36), font_size=24, color="#C8D2E0FF", depth=3)])
    root["children"].append(anchored("Center", "Center", (0, 40), [
        {"name": "Grid", "pos": [-220, 110, 0], "components": [{"type": "UIGrid", "fields": {
            "arrangement": "Horizontal", "sorting": "Alphabetic", "cellWidth": 440, "cellHeight": 84,
            "maxPerLine": 2, "hideInactive": True}}]}]))
    root["children"].append({"name": "Medal", "components": [
        {"type": "UITrophies", "fields": {"trophyMedalSmartPrefab": "Prefabs/UI/Trophies/TrophyMedalSmart"}}]})
    root["components"][0] = {"type": "TrophiesScreen", "fields": {
        "gridGo": {"ref": "Center/Grid"}, "trophyPrefab": "Prefabs/UI/Trophies/TrophyRow",
        "titleLabel": {"ref": "Top/TitleLabel#UILabel"}, "subtitleLabel": {"ref": "Top/SubtitleLabel#UILabel"}}}
    return root


def trophy_row():
    row = sprite("TrophyRow", "panel_bg", (0, 0), (420, 76), color="#1F2A44FF", depth=1)
    row["children"] = [
        sprite("Image", "icon_question", (-170, 0), (56, 56), sliced=False, depth=2),
        label("Title", "", pos=(40, 16), size=(320, 30), font_size=22, align="Left", depth=3),
        label("Description", "", pos=(40, -16), size=(320, 30), font_size=16, color="#C8D2E0FF", align="Left",
              depth=3)]
    row["components"].append({"type": "TrophyHelper", "fields": {
        "title": {"ref": "Title#UILabel"}, "description": {"ref": "Description#UILabel"},
        "image": {"ref": "Image#UISprite"}}})
    return row


def trophy_medal(smart):
    """The 3D medal: its disc and, for the plain medal, one constellation root per star count (root k holds
    k + 1 stars). Meshes by metal: bronze, silver, gold."""
    metals = ["@cylinder", "@cylinder", "@cylinder"]
    stars = ["@box", "@box", "@box"]
    if smart:
        return {"name": "TrophyMedalSmart", "layer": "UI", "components": [{"type": "TrophyMedalSmart", "fields": {
            "medalMeshes": metals, "starMeshes": stars}}]}
    roots = []
    for k in range(5):
        roots.append({"name": "Stars%d" % (k + 1), "active": False, "children": [
            {"name": "Star%d" % i, "pos": [(i - k / 2) * 0.6, 1.2, 0], "scale": [0.25, 0.25, 0.25],
             "components": [{"type": "MeshRenderer", "fields": {"mesh": "@box"}}]} for i in range(k + 1)]})
    return {"name": "TrophyMedal", "components": [
        {"type": "TrophyMedal", "fields": {"medal": {"ref": "Disc#MeshRenderer"}, "medalMeshes": metals,
                                           "starMeshes": stars,
                                           "starConstellationRoots": [{"ref": r["name"]} for r in roots]}}],
            "children": [{"name": "Disc", "components": [{"type": "MeshRenderer", "fields": {"mesh": "@cylinder"}}]}]
            + roots}


def coinbox_quick():
    """The quick coin box a screen adds under itself (UIScreen.InitializeCoinbox): a bar of counters
    that grows to the left from its anchor (coins, then keys, then golden keys, each with its icon in a
    half-scale holder), its shadow, and the add-funds button across it."""
    box = "Box#CoinBoxSizer"

    def bar(name, x=0):
        node = sprite(name, "white", (x, 0), (60, 24), color="#1F2A44E0", depth=2)
        node["components"][0]["fields"]["pivot"] = "Right"
        return node

    def amount(name):
        # over the icons, which the bar's layout lets reach into the next amount
        node = label(name, "0", pos=(-8, 0), size=(40, 24), font_size=18, color="#FFE14DFF", depth=6,
                     align="Right", overflow="ResizeFreely")
        node["components"][0]["fields"]["pivot"] = "Right"
        return node

    def icon_holder(name, sprite_name):
        return {"name": "Icons", "scale": [0.5, 0.5, 1], "children": [
            sprite(name, sprite_name, (0, 0), (44, 44), sliced=False, depth=5)]}

    def coin_icon_holder():
        # The sizer stands the coin icon's box wholly left of the coin bar, where the key amount ends a
        # third of the box into it: the box stays (the sizer measures it) but shows nothing, and the
        # coin's picture stands 24 units (12 on the bar) to its right, across the bar's left edge between
        # the two amounts.
        holder = icon_holder("CoinIcon", "icon_coin")
        box = holder["children"][0]
        box["components"][0]["fields"]["color"] = "#FFFFFF00"
        box["children"] = [sprite("Picture", "icon_coin", (24, 0), (40, 40), sliced=False, depth=6)]
        return holder

    funds = sprite("AddFunds", "button_green", (16, 0), (80, 28), color=BUTTON_COLOURS["button_green"], depth=1,
                   extra=[{"type": "UIButton", "fields": {"onClick": [{"target": box, "method": "AddFunds"}]}}])
    funds["components"][0]["fields"].update({"pivot": "Right", "collider": True})
    funds["children"] = [label("Plus", "+", pos=(-8, 0), size=(20, 24), font_size=22, depth=6)]
    shadow = sprite("Shadow", "white", (0, -2), (60, 28), color="#00000060", depth=0)
    shadow["components"][0]["fields"]["pivot"] = "Right"
    # the platform's feedback page, beside the add-funds button while the platform offers it
    feedback = sprite("Feedback", "button_blue", (48, 0), (28, 28), color=BUTTON_COLOURS["button_blue"], depth=1,
                      extra=[{"type": "UIButton", "fields": {"onClick": [{"target": box, "method": "showFeedbackPage"}]}}])
    feedback["components"][0]["fields"].update({"pivot": "Right", "collider": True})
    feedback["children"] = [label("Mark", "?", pos=(-14, 0), size=(20, 24), font_size=20, depth=6)]
    # the service line under the box: its number calls it, its button opens the redeem-code view; shown
    # where the screen asks for the exchange
    phone = sprite("PhoneNumber", "button_blue", (-60, -28), (120, 28), color=BUTTON_COLOURS["button_blue"], depth=1,
                   extra=[{"type": "UIButton", "fields": {"onClick": [{"target": box, "method": "CallTelephoneNumber"}]}}])
    phone["components"][0]["fields"].update({"pivot": "Right", "collider": True})
    exchange = sprite("ExChange", "button_green", (-124, 0), (90, 28), color=BUTTON_COLOURS["button_green"], depth=2,
                      extra=[{"type": "UIButton", "fields": {"onClick": [{"target": box, "method": "ExChange"}]}}])
    exchange["components"][0]["fields"].update({"pivot": "Right", "collider": True})
    exchange["children"] = [label("Text", "兑换码", pos=(-45, 0), size=(84, 24), font_size=16, depth=6)]
    phone["children"] = [label("Number", "", pos=(-60, 0), size=(112, 24), font_size=16, depth=6), exchange]
    complain = {"name": "Complain", "active": False, "pos": [-60, -66, 0], "children": [
        label("ComplainPhone", "", pos=(0, 0), size=(200, 24), font_size=16, depth=6)]}
    golden = {"name": "GoldenKeys", "active": False,
              "children": [bar("GrayFGGoldenKeys"), amount("GoldenKeyAmount"), icon_holder("GoldenKeyIcon", "icon_key")]}
    fields = {"_addFundsSprite": {"ref": "Box/Funds/AddFunds#UISprite"},
              "_grayFGCoins": {"ref": "Box/Coins/GrayFGCoins#UISprite"},
              "_coinIcon": {"ref": "Box/Coins/Icons/CoinIcon#UISprite"},
              "_grayFGKeys": {"ref": "Box/Keys/GrayFGKeys#UISprite"},
              "_keyIcon": {"ref": "Box/Keys/Icons/KeyIcon#UISprite"},
              "_shadow": {"ref": "Box/Shadow#UISprite"}, "_fundsParent": {"ref": "Box/Funds"},
              "_coinsParent": {"ref": "Box/Coins"}, "_keysParent": {"ref": "Box/Keys"},
              "_goldenKeysParent": {"ref": "Box/GoldenKeys"}, "feedbackButton": {"ref": "Box/Feedback"},
              "phoneNumberButton": {"ref": "Box/PhoneNumber"},
              "labelPhoneNumber": {"ref": "Box/PhoneNumber/Number#UILabel"},
              "_complainButton": {"ref": "Box/Complain"},
              "_complainPhone": {"ref": "Box/Complain/ComplainPhone#UILabel"},
              "_grayFGGoldenKeys": {"ref": "Box/GoldenKeys/GrayFGGoldenKeys#UISprite"},
              "_goldenKeyIcon": {"ref": "Box/GoldenKeys/Icons/GoldenKeyIcon#UISprite"},
              "_goldenKeyAmountLabel": {"ref": "Box/GoldenKeys/GoldenKeyAmount#UILabel"},
              "coinAmountLabel": {"ref": "Box/Coins/CoinAmount#UILabel"},
              "keyAmountLabel": {"ref": "Box/Keys/KeyAmount#UILabel"}}
    return {"name": "CoinboxQuick", "layer": "UI", "components": [
        {"type": "UIAnchor", "fields": {"side": "Top", "pixelOffset": [0, 0]}}], "children": [
        {"name": "Box", "components": [{"type": "CoinBoxSizer", "fields": fields}], "children": [
            shadow,
            {"name": "Funds", "children": [funds]},
            feedback,
            {"name": "Coins", "children": [bar("GrayFGCoins"), amount("CoinAmount"), coin_icon_holder()]},
            {"name": "Keys", "children": [bar("GrayFGKeys"), amount("KeyAmount"), icon_holder("KeyIcon", "icon_key")]},
            golden, phone, complain]}]}


CHALLENGE_PARTS = {"Challenges/FooterButton": challenge_footer_button,
                   "Challenges/PageTop": lambda: add_shadow_children(page_top()),
                   "Challenges/MissionCell": mission_cell, "Challenges/MissionSetProgress": mission_set_progress,
                   "Challenges/MissionsPage": missions_page, "Challenges/RegularDay": regular_day,
                   "Challenges/DailyChallengePage": daily_challenge_page,
                   "Challenges/DailyChallengeIcon": daily_challenge_icon,
                   "Challenges/AnimatedTVIcon": animated_tv_icon,
                   "Awards/AwardCell": award_cell, "Awards/ListTitle": list_title,
                   "Trophies/TrophyRow": trophy_row, "Trophies/TrophyMedal": lambda: trophy_medal(False),
                   "Trophies/TrophyMedalSmart": lambda: trophy_medal(True)}
CHALLENGE_SCREENS["TrophiesScreen"] = trophies_screen


def token_mystery_box_popup():
    buy = calls_button("BuyButton", "", (0, -200), "#TokenMysteryBoxPopup", "OnPurchaseButtonClicked",
                       size=(260, 70), colour="button_green", depth=22)
    # The key icon, a gap and the text, centred together on the button by the row's layout.
    buy["children"] = [{"name": "Row", "components": [{"type": "HorizontalLayout", "fields": {
        "_snapToLabelContent": True}}], "children": [
        inactive(sprite("KeyIcon", "icon_key", (-70, 0), (34, 34), depth=24, sliced=False)),
        inactive(widget("Spacer", (8, 8), pos=(-50, 0))),
        label("Label", "", size=(200, 56), font_size=28, depth=24)]}]
    sticker = sprite("FreeSticker", "white", (170, 170), (110, 44), color="#783CA0FF", depth=23)
    sticker["children"] = [label("Label", "", size=(100, 40), font_size=22, depth=24)]
    stripes = [sprite("Stripe%d" % i, "white", (-180 + 120 * i, 0), (36, 560), color="#FFFFFF1A", depth=20)
               for i in range(4)]
    root = screen_root("TokenMysteryBoxPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Background", "white", size=(560, 560), depth=19), *stripes,
        label("Title", "", pos=(0, 230), size=(500, 50), font_size=34, depth=22),
        label("Description", "", pos=(0, -120), size=(500, 60), font_size=22, depth=22, overflow="ResizeHeight"),
        widget("GuideLarge", (220, 220), pos=(0, 40)), widget("GuideSmall", (160, 160), pos=(0, 40)),
        sticker, buy, prize_model_view("", 21),
        button("CloseButton", "X", (250, 250), ("ClosePopup", ""), size=(56, 56), depth=22)],
        popup=True, panel_depth=60)
    root["components"][0] = {"type": "TokenMysteryBoxPopup", "fields": {
        "_tokenMysteryBoxPrefab": "Prefabs/Celebration/Boxes/TokenMysteryBox",
        "_titleLabel": {"ref": "Title#UILabel"}, "_descriptionLabel": {"ref": "Description#UILabel"},
        "_freeSticker": {"ref": "FreeSticker#UISprite"}, "_freeStickerLabel": {"ref": "FreeSticker/Label#UILabel"},
        "_buttonlabel": {"ref": "BuyButton/Row/Label#UILabel"},
        "_buttonKeyIcon": {"ref": "BuyButton/Row/KeyIcon#UISprite"},
        "_buttonLabelSpacer": {"ref": "BuyButton/Row/Spacer#UIWidget"},
        "_buttonLayout": {"ref": "BuyButton/Row#HorizontalLayout"}, "_bg": {"ref": "Background#UISprite"},
        "_stripes": [{"ref": "Stripe%d#UISprite" % i} for i in range(4)],
        "_tokenSpinnerPrefab": "Prefabs/Celebration/Effects/TokenSpinner",
        "_tokenMysteryBoxGuideWidgetLarge": {"ref": "GuideLarge#UIWidget"},
        "_tokenMysteryBoxGuideWidgetSmall": {"ref": "GuideSmall#UIWidget"},
        "_modelView": {"ref": "PrizeModelView#PrizeModelView"}}}
    return root


PRIZE_POPUPS["TokenMysteryBoxPopup"] = token_mystery_box_popup


def mission_popup():
    rows = []
    for i in range(3):
        y = 110 - 70 * i
        check = sprite("Check%d" % (i + 1), "check_box", (-240, y), (36, 36), color="#DDE7EEFF", depth=62,
                       extra=[{"type": "UIToggle", "fields": {}}])
        rows += [check, label("Number%d" % (i + 1), "", pos=(-240, y), size=(36, 36), font_size=22, color="#1F2A44FF",
                              depth=63),
                 label("Mission%d" % (i + 1), "", pos=(30, y), size=(460, 60), font_size=22, depth=62, align="Left",
                       overflow="ResizeHeight")]
    bar = sprite("Progress", "white", (0, -110), (420, 20), color="#1F2A44FF", depth=61, extra=[
        {"type": "UIProgressBar", "fields": {"foreground": {"ref": "Progress/Fill#UISprite"}}}])
    bar["children"] = [sprite("Fill", "white", (0, 0), (420, 20), color="#8BCE3EFF", depth=62)]
    root = screen_root("Mission_popup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(640, 520), color="#2C3E66FF", depth=60),
        label("Title", "", pos=(0, 210), size=(560, 48), font_size=32, depth=62),
        label("SetTip", "", pos=(0, 170), size=(560, 30), font_size=20, depth=62)] + rows + [
        bar, label("ProgressText", "", pos=(0, -140), size=(420, 28), font_size=18, depth=62),
        label("RewardTitle", "", pos=(-250, -195), size=(90, 30), font_size=18, color="#FFE14DFF", depth=62),
        label("Reward1", "", pos=(-120, -180), size=(260, 30), font_size=20, depth=62),
        label("Reward2", "", pos=(-120, -210), size=(260, 30), font_size=20, depth=62),
        label("Goal", "", pos=(140, -180), size=(160, 40), font_size=30, color="#FFE14DFF", depth=62),
        label("Goal2", "", pos=(140, -212), size=(160, 26), font_size=18, depth=62),
        inactive(sprite("GoalBox", "icon_MysteryBox_big", (140, -190), (50, 50), depth=62, sliced=False)),
        calls_button("ShopButton", "商店", (170, -250), "#MissionPopup", "GoShop", size=(160, 52), depth=63),
        button("CloseButton", "关闭", (-170, -250), ("ClosePopup", ""), size=(160, 52), depth=63)],
        popup=True, panel_depth=60)
    root["components"][0] = {"type": "MissionPopup", "fields": {
        "MissionCheckBox": [{"ref": "Check%d#UIToggle" % (i + 1)} for i in range(3)],
        "MissionLabel": [{"ref": "Mission%d#UILabel" % (i + 1)} for i in range(3)],
        "MissionNumber": [{"ref": "Number%d#UILabel" % (i + 1)} for i in range(3)],
        "missionProgressSlider": {"ref": "Progress#UIProgressBar"}, "progressLabel": {"ref": "ProgressText#UILabel"},
        "missionGoalLabel": {"ref": "Goal#UILabel"}, "missionGoalLabelLine2": {"ref": "Goal2#UILabel"},
        "MissionGoalSprite": {"ref": "GoalBox#UISprite"}, "MissionSetLabel": {"ref": "SetTip#UILabel"},
        "RewardExplanationLine1": {"ref": "Reward1#UILabel"}, "RewardExplanationLine2": {"ref": "Reward2#UILabel"},
        "popupMainTitleLabel": {"ref": "Title#UILabel"}, "goshop": {"ref": "ShopButton/Label#UILabel"},
        "rewardLabel": {"ref": "RewardTitle#UILabel"}}}
    root["components"].append({"type": "UIPanelStaticDelayer", "fields": {"framesToWait": 3}})
    return root


PRIZE_POPUPS["Mission_popup"] = mission_popup
