"""The layouts of the main road, for tools/gen_screen_layouts.py."""

from layouts.kit import (
    BUTTON_COLOURS, CELEBRATION_LAYER, CELEBRATION_LAYER_BIT, EXTRA_TEMPLATES, PROFILE_ATLAS, account_avatar,
    anchored, avatar_item, button, calls_button,
    celebration_double_up, celebration_double_up_popup, dsprite, facebook_login_button, game_button,
    game_center_login_button, gameover_brag_list, gameover_friends_leaderboard, group, inactive, invite_friend_button,
    label, model_stage,
    model_stage_component, outlined, psprite, PVP_ATLAS, screen_root, sprite, texture, widget, with_text_id)
from layouts.prizes_and_challenges_layouts import completed_row, mission_cell_fields


# The menu row's buttons, narrow enough for two on each side of the runner.
MENU_BUTTON = (180, 64)


def missions_button():
    node = button("MissionsButton", "", (350, -80), ("PushPopup", "Mission_popup"), size=MENU_BUTTON)
    node["children"].append(inactive(label("Num", "", size=(200, 40), depth=4)))
    return node


def start_button():
    # The framework's game button starts the run; the screen only opens its touch area, one frame after
    # the intro starts. Its caption's box is one line high, so the caption sits in the middle of it.
    node = game_button("PlayButton", "开始", (0, 60), "FrontScreen", "StartNewRun", size=(360, 110),
                       sprite_name="button_green", collider=False)
    node["components"][1]["fields"]["onClick"] = []  # kept for its pressed look
    node["components"].append({"type": "UIButtonGame", "fields": {"messageType": "StartNewRun"}})
    node["children"][0]["components"][0]["fields"].update({"height": 44, "fontSize": 36})
    return node


def tap_to_play_label():
    # Over the run's scene behind the menu (the rails meet just there): a dark plate of its own under
    # the caption keeps it readable, and hides and shows with it.
    node = label("TapToPlayLabel", "点击开始", pos=(0, 150), size=(600, 44), font_size=30, color="#FFF2A0FF")
    node["children"] = [sprite("Plate", "panel_bg", (0, 0), (260, 46), color="#1F2A44F0", depth=9)]
    return node


def front_ui():
    root = screen_root("FrontUI", [
        # The screen's own size, stretched over the screen: the frames below take their edges from it.
        widget("Screen", (1, 1), extra=[{"type": "UIStretch", "fields": {"relativeSize": [1, 1]}}]),
        # The title's frame hangs from the top of the screen, lowered by the top bar's height once the
        # bar shows (the screen sets its top edge's offset), so the bar never covers the title.
        {**widget("Top", (800, 170)), "components": [
            {"type": "UIWidget", "fields": {"width": 800, "height": 170, "pivot": "Top",
                                            "topAnchor": {"target": {"ref": "Screen"}, "relative": 1}}}],
         "children": [group("Fly", (0, 400), [
            with_text_id(label("TitleLabel", "VELMOR", pos=(0, -70), size=(800, 80), font_size=64,
                               color="#FFE14DFF"), "UI_LAYOUT_GAME_LOGO"),
            label("SubtitleLabel", "地铁跑酷", pos=(0, -127), size=(600, 44), font_size=32)])]},
        anchored("Center", "Center", (0, -20), [
            # The start area: its touch is off until one frame after the intro starts.
            start_button(),
            tap_to_play_label(),
            group("Fly", (0, -500), [
                # The runner stands in the middle of the menu: the buttons keep to either side of it.
                button("CharacterButton", "角色", (-350, -80), ("PushScreen", "CharacterScreen"), size=MENU_BUTTON),
                button("ShopButton", "商店", (-160, -80), ("PushScreen", "UpgradesUI_shop"), size=MENU_BUTTON),
                button("SettingsButton", "设置", (160, -80), ("PushPopup", "SettingsPopup"), size=MENU_BUTTON),
                button("BoardButton", "滑板", (-540, -80), ("PushScreen", "BoardScreen"), size=MENU_BUTTON),
                # Its caption is the mission level, written by the screen.
                missions_button()])]),
        anchored("BottomRight", "BottomRight", (-200, 60), [group("Fly", (600, 0), [
            # The player card: avatar with the level (completed mission sets) on it, and the nickname.
            group("PlayerCard", (0, 48), [
                # the account button: a tap opens the own info popup
                account_avatar(),
                # the level on a small plate at the avatar's lower corner
                sprite("LevelPlate", "panel_bg", (-130, -18), (30, 22), color="#3D7BD9FF", depth=5),
                label("LevelLabel", "0", pos=(-130, -18), size=(28, 20), font_size=16, depth=6),
                label("NameLabel", "", pos=(0, 0), size=(240, 32), font_size=22, align="Left", depth=3)]),
            # The title ends left of where the value starts: their boxes meet, neither covers the other.
            label("BestScoreLabel", "最高分", pos=(-110, 0), size=(200, 40), align="Right", depth=3),
            {**label("BestScoreValue", "0000", pos=(100, 0), size=(200, 40), align="Left", depth=3),
             "components": label("BestScoreValue", "0000", size=(200, 40), align="Left", depth=3)["components"] + [
                 {"type": "FrontHighscoreLabel"}]}])])])
    root["components"][0] = {"type": "FrontScreen", "fields": {
        "gameobjectsToTween": [{"ref": "Top/Fly"}, {"ref": "Center/Fly"}, {"ref": "BottomRight/Fly"}],
        "_widgetFrames": [{"ref": "Top#UIWidget"}],
        "startButtonCollider": {"ref": "Center/PlayButton#UISprite"},
        "tapToPlayLabel": {"ref": "Center/TapToPlayLabel#UILabel"},
        "missionsButtonLabel": {"ref": "Center/Fly/MissionsButton/Label#UILabel"},
        "missionsNumLabel": {"ref": "Center/Fly/MissionsButton/Num#UILabel"},
        "m_avaterItem": {"ref": "BottomRight/Fly/PlayerCard/Avatar"},
        "m_nameLabel": {"ref": "BottomRight/Fly/PlayerCard/NameLabel#UILabel"},
        "m_levelLabel": {"ref": "BottomRight/Fly/PlayerCard/LevelLabel#UILabel"},
        "bestScoreLabel": {"ref": "BottomRight/Fly/BestScoreLabel#UILabel"}}}
    return root


def run_start_offer():
    """The score-booster (upper) and head-start (lower) buttons, parked left of the screen edge."""
    target = "Left/Offer#SlideinPowerupHelper"

    def offer_button(name, pos, kind, icon, text):
        # The button's own sender taps on the release of a press and tints the button while held.
        node = sprite(name, "panel_bg", pos, (110, 90), color="#00000080", depth=6, extra=[
            {"type": "SlideinPowerupButton", "fields": {
                "trigger": "OnPress", "_headstartModel": {"ref": "Left/Offer/%s/Icon#UISprite" % name},
                "_background": {"ref": "Left/Offer/%s#UISprite" % name}, "buttonType": kind}}])
        node["components"][0]["fields"]["collider"] = False
        node["children"] = [
            sprite("Glow", "white", (0, 0), (126, 106), color="#FFFFFF00", depth=5),
            # The picture and the count on top, the name under them, the price at the bottom.
            sprite("Icon", icon, (-24, 20), (40, 40), sliced=False, depth=7),
            label("Amount", "0", pos=(24, 20), size=(50, 30), font_size=24, align="Right", depth=8),
            label("Name", text, pos=(0, -10), size=(104, 24), font_size=18, depth=8),
            inactive({"name": "Price", "pos": [0, -33, 0], "children": [
             sprite("CoinIcon", "icon_coin", (-30, 0), (22, 22), sliced=False, depth=8),
             label("PriceLabel", "", pos=(15, 0), size=(70, 22), font_size=18, align="Left", depth=8)]})]
        return node

    root = {"name": "Offer", "components": [{"type": "SlideinPowerupHelper", "fields": {
        "powerup1Button": {"ref": "Left/Offer/ScoreBooster"}, "powerup2Button": {"ref": "Left/Offer/Headstart"},
        "powerup1Collider": {"ref": "Left/Offer/ScoreBooster#UISprite"},
        "powerup2Collider": {"ref": "Left/Offer/Headstart#UISprite"},
        "powerup1AmountLabel": {"ref": "Left/Offer/ScoreBooster/Amount#UILabel"},
        "powerup2AmountLabel": {"ref": "Left/Offer/Headstart/Amount#UILabel"},
        "goPanelPrice1": {"ref": "Left/Offer/ScoreBooster/Price"},
        "goPanelPrice2": {"ref": "Left/Offer/Headstart/Price"},
        "labelPrice1": {"ref": "Left/Offer/ScoreBooster/Price/PriceLabel#UILabel"},
        "labelPrice2": {"ref": "Left/Offer/Headstart/Price/PriceLabel#UILabel"},
        "_powerup1ButtonGlow": {"ref": "Left/Offer/ScoreBooster/Glow#UISprite"},
        "_powerup2ButtonGlow": {"ref": "Left/Offer/Headstart/Glow#UISprite"},
        "scoreBoosterModel": {"ref": "Left/Offer/ScoreBooster/Icon"},
        "headstartModel": {"ref": "Left/Offer/Headstart/Icon"}}}],
        "children": [offer_button("ScoreBooster", (-100, 160), 0, "icon_upgrades_scorebooster", "加分"),
                     offer_button("Headstart", (-100, 60), 1, "icon_upgrades_headstart500", "冲刺")]}
    return root


def speedometers():
    """The head-start (left) and score-booster (right) dials: base, needle and three gears each."""
    def dial(name, x, colour):
        gears = []
        for i, (gx, gy) in enumerate([(-40, 40), (0, 55), (40, 40)]):
            gear = sprite("Gear%d" % (i + 1), "badge_dot", (gx, gy), (26, 26), color="#00000066", depth=13, sliced=False)
            gear["children"] = [label("Label", str(i + 1), size=(24, 24), font_size=18, depth=14),
                                sprite("Glow", "white", (0, 0), (40, 46), color="#FFFFFF00", depth=12)]
            gears.append(gear)
        return {"name": name, "pos": [x, 0, 0], "active": False,
                "components": [{"type": "UIPanel", "fields": {"depth": 12, "alpha": 0}}],
                "children": [sprite("Base", "white", (0, 0), (120, 120), color=colour, depth=12),
                             sprite("Needle", "white", (0, 10), (6, 60), color="#FFFFFFFF", depth=14)] + gears}

    return group("Speedometers", (0, 0), [dial("Headstart", 0, "#991507FF"), dial("Scorebooster", 140, "#1A3EA2FF")])


def speedometer_fields():
    """The screen's references to both dials' widgets, gear 1 first."""
    fields = {}
    for prefix, name in (("_turboHeadstart", "Headstart"), ("_scoreBooster", "Scorebooster")):
        path = "TopLeft/Speedometers/" + name
        fields.update({
            prefix + "UI": {"ref": path},
            prefix + "Indicator": {"ref": path + "/Needle"},
            prefix + "GearBackgrounds": [{"ref": path + "/Gear%d#UISprite" % i} for i in (1, 2, 3)],
            prefix + "GearLabels": [{"ref": path + "/Gear%d/Label#UILabel" % i} for i in (1, 2, 3)],
            prefix + "GearsGlow": [{"ref": path + "/Gear%d/Glow#UISprite" % i} for i in (1, 2, 3)],
            prefix + "Base": {"ref": path + "/Base#UISprite"},
            prefix + "Panel": {"ref": path + "#UIPanel"}})
    return fields


def hud_hoverboard_button():
    node = sprite("HoverboardButton", "panel_bg", (0, 0), (110, 110), color="#00000080", depth=6, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": "BottomRight/HoverboardButton#IngameHoverboard",
                                                     "method": "OnPowerupClick"}]}},
        {"type": "IngameHoverboard", "fields": {
            "numLabel": {"ref": "BottomRight/HoverboardButton/Num#UILabel"},
            "costLabel": {"ref": "BottomRight/HoverboardButton/Cost#UILabel"},
            "coinIcon": {"ref": "BottomRight/HoverboardButton/CoinIcon#UISprite"}}}])
    node["components"][0]["fields"]["collider"] = True
    node["children"] = [
        sprite("Glow", "white", (0, 0), (126, 126), color="#FFFFFF00", depth=5),
        sprite("Board", "white", (0, 10), (70, 30), color="#35B04AFF", depth=7),
        label("Num", "0", pos=(30, -35), size=(60, 30), font_size=24, align="Right", depth=8),
        inactive(sprite("CoinIcon", "icon_coin", (-20, -35), (22, 22), sliced=False, depth=8)),
        inactive(label("Cost", "300", pos=(20, -35), size=(60, 30), font_size=22, depth=8))]
    return node


def golden_box_row():
    """Five slots for the golden boxes of the collect activity and the box that flies into them; the row
    slides down into view and back up."""
    slots = [inactive(sprite("Slot%d" % i, "icon_goldenBox", (-120 + 60 * i, 0), (44, 44), depth=6, sliced=False))
             for i in range(5)]
    flying = sprite("Flying", "icon_goldenBox", (0, -170), (48, 48), depth=7, sliced=False, extra=[
        {"type": "ParticleEmitter", "fields": {"looping": True, "playOnAwake": False, "emissionRate": 30,
                                               "lifetime": 0.4, "maxParticles": 40, "startSize": 6,
                                               "startColorMin": "#FFF2A0FF", "startColorMax": "#FFFFFFFF"}}])
    row = group("GoldenBoxFrame", (0, 0), [
        sprite("Back", "panel_bg", (0, 0), (320, 64), color="#00000080", depth=5)] + slots + [inactive(flying)])
    row["components"] = [{"type": "TweenPosition", "enabled": False, "fields": {
        "from": [0, 160, 0], "to": [0, 0, 0], "duration": 0.25, "method": "EaseOut"}}]
    return row


def video_box():
    """The video mystery box with its sparkle and the spot beside the golden-box row it settles on."""
    sparkle = group("Sparkle", (0, 0), [])
    sparkle["components"] = [{"type": "ParticleEmitter", "fields": {
        "looping": True, "playOnAwake": False, "emissionRate": 30, "lifetime": 0.4, "maxParticles": 40,
        "startSize": 6, "startColorMin": "#BFEAFFFF", "startColorMax": "#FFFFFFFF"}}]
    box = sprite("VideoBox", "icon_MysteryBox_big", (0, -190), (48, 48), depth=7, sliced=False)
    box["children"] = box.get("children", []) + [sparkle]
    return group("Video", (0, 0), [inactive(box), group("VideoTarget", (200, 0), [])])


def hud_score_group():
    """The score with its box and the multiplier beside it, and the coins below. Laid out at a small
    scale (11 units a digit), the group is drawn twice as large: the box grows 11 units to the left
    for every digit past the sixth, and the coin box is 64 units for one digit and 12 more for each
    further one."""
    multiplier = group("Multiplier", (-26, 0), [
        sprite("Box", "panel_bg", (0, 0), (46, 30), color="#35B04AFF", depth=1),
        label("MultiplierLabel", "x1", size=(42, 21), font_size=18, depth=3, overflow="ShrinkContent")])
    score_box = sprite("ScoreBox", "panel_bg", (85, 0), (84, 34), color="#00000070", depth=1)
    score_box["components"][0]["fields"]["pivot"] = "Right"
    score_label = label("ScoreLabel", "000000", pos=(10, 0), size=(70, 28), font_size=20, align="Left", depth=3,
                        overflow="ResizeFreely")
    score_label["components"][0]["fields"]["pivot"] = "Left"
    coin_box = sprite("CoinBox", "panel_bg", (85, -36), (64, 28), color="#00000070", depth=1)
    coin_box["components"][0]["fields"]["pivot"] = "Right"
    coins = label("CoinsLabel", "0", pos=(56, -36), size=(60, 26), font_size=22, align="Right", depth=3,
                  overflow="ResizeFreely")
    coins["components"][0]["fields"]["pivot"] = "Right"
    node = group("Score", (-22, 0), [score_box, score_label, multiplier, coin_box,
                                   sprite("CoinIcon", "icon_coin", (71, -36), (22, 22), sliced=False, depth=3),
                                   coins])
    node["scale"] = [2, 2, 1]
    return node


def pause_button():
    """The run's pause button: the pause sign, no text."""
    node = button("PauseButton", "", (0, 0), ("PushScreen", "PauseUI"), size=(80, 80))
    node["children"].append(sprite("Icon", "icon_pause", (0, 0), (44, 44), sliced=False, depth=3))
    return node


def hunt_counter():
    """The weekly hunt's tokens of the running period: the counter keeps its text and its background's
    width with the hunt, the placers put the token icon and the background at the counter's spots."""
    node = group("HuntCounter", (60, -124), [
        sprite("Back", "panel_bg", (0, 0), (65, 44), color="#00000070", depth=1, extra=[
            {"type": "WeeklyHuntIconPositioning", "fields": {"_placement": 7}}]),
        label("Amount", "0/0", pos=(-24, 3), size=(80, 36), font_size=26, depth=3, overflow="ResizeFreely"),
        sprite("Icon", "icon_hunt_item_big", (0, 0), (34, 34), depth=4, sliced=False, extra=[
            {"type": "WeeklyHuntIconPositioning", "fields": {"_placement": 6}}])])
    node["components"] = [{"type": "UIWeeklyHuntLabelChanger", "fields": {
        "amountLabel": {"ref": "TopRight/HuntCounter/Amount#UILabel"},
        "labelBg": {"ref": "TopRight/HuntCounter/Back#UISprite"},
        "isInGameCounter": True}}]
    return node


def ingame_ui():
    # The run stays visible: only small widgets at the edges, the countdown in the middle.
    root = screen_root("IngameUI", [
        anchored("TopRight", "TopRight", (-170, -50), [
            hud_score_group(),
            inactive(hunt_counter())]),
        anchored("Right", "Right", (-70, 120), [
            pause_button(),
            # Shown by the screen only while the debug system is switched on.
            inactive(game_button("DebugButton", "调试", (0, -100), "IngameScreen", "DebugButtonOnclick",
                                 size=(100, 56)))]),
        anchored("Center", "Center", (0, 40), [
            label("CountdownStartingLabel", "", pos=(0, 90), size=(700, 56), font_size=40, depth=5),
            label("CountdownLabel", "", size=(200, 140), font_size=120, color="#FFE14DFF", depth=5)]),
        anchored("Bottom", "Bottom", (0, 60), [
            inactive(sprite("TipBack", "panel_bg", (0, 0), (150, 52), color="#00000080", depth=4)),
            inactive(sprite("TipIconBack", "white", (-200, 0), (52, 52), color="#00000080", depth=4)),
            inactive(sprite("TipIcon", "white", (-200, 0), (44, 44), color="#F2C14EFF", depth=5)),
            label("MessageLabel", "", size=(900, 48), font_size=30, color="#FFF2A0FF"),
            label("SubLabel", "", pos=(0, -40), size=(700, 30), font_size=22, color="#FFFFFFFF")]),
        anchored("GoldenBoxes", "Top", (0, -150), [inactive(golden_box_row()), video_box()]),
        anchored("Left", "Left", (0, -110), [run_start_offer()]),
        anchored("TopLeft", "TopLeft", (120, -170), [speedometers()]),
        anchored("BottomRight", "BottomRight", (-90, 170), [hud_hoverboard_button()]),
        anchored("Treasures", "TopLeft", (70, -60), [hud_treasure_row()]),
        anchored("Top", "Top", (0, -70), [inactive(hud_duel_group())]),
        hud_race_panel()],
        fields={"FooterPrefab": ""})
    root["components"][0]["type"] = "IngameScreen"
    root["components"][0]["fields"].update({
        "scoreLabel": {"ref": "TopRight/Score/ScoreLabel#UILabel"},
        "scoreBG": {"ref": "TopRight/Score/ScoreBox#UISprite"},
        "_multiplier": {"ref": "TopRight/Score/Multiplier"},
        "coinLabel": {"ref": "TopRight/Score/CoinsLabel#UILabel"},
        "coinBG": {"ref": "TopRight/Score/CoinBox#UISprite"},
        "multiplierLabel": {"ref": "TopRight/Score/Multiplier/MultiplierLabel#UILabel"},
        "screenAnchors": [{"ref": name + "#UIAnchor"} for name in (
            "TopRight", "Right", "Center", "Bottom", "GoldenBoxes", "Left", "TopLeft", "BottomRight", "Treasures",
            "Top")],
        "debugButton": {"ref": "Right/DebugButton"},
        "HoverboardGlow": {"ref": "BottomRight/HoverboardButton/Glow#UISprite"},
        "countdownStartingLabel": {"ref": "Center/CountdownStartingLabel#UILabel"},
        "countdownLabel": {"ref": "Center/CountdownLabel#UILabel"},
        "pickupTipLable": {"ref": "Bottom/MessageLabel#UILabel"},
        "PauseButtonObj": {"ref": "Right/PauseButton"},
        "pauseButton": {"ref": "Right/PauseButton"},
        "ItemHuntObj": {"ref": "TopRight/HuntCounter"},
        "slideinPowerupHelper": {"ref": "Left/Offer#SlideinPowerupHelper"},
        "hoverboardButton": {"ref": "BottomRight/HoverboardButton"},
        "pickupTipSubLable": {"ref": "Bottom/SubLabel#UILabel"},
        "spriteActivityIcon": {"ref": "Bottom/TipIcon#UISprite"},
        "spriteActivityIconBg": {"ref": "Bottom/TipIconBack#UISprite"},
        "spriteActivityBg": {"ref": "Bottom/TipBack#UISprite"},
        "GoldenBoxFrame": {"ref": "GoldenBoxes/GoldenBoxFrame"},
        "GoldenBoxList": [{"ref": "GoldenBoxes/GoldenBoxFrame/Slot%d" % i} for i in range(5)],
        "GoldenBoxMiddle": {"ref": "GoldenBoxes/GoldenBoxFrame/Flying"},
        "GoldenBoxTween": {"ref": "GoldenBoxes/GoldenBoxFrame#TweenPosition"},
        "GoldenBoxParticle": {"ref": "GoldenBoxes/GoldenBoxFrame/Flying#ParticleEmitter"},
        "VideoObject": {"ref": "GoldenBoxes/Video/VideoBox"},
        "VideoTarge": {"ref": "GoldenBoxes/Video/VideoTarget"},
        "VideoBoxParticle": {"ref": "GoldenBoxes/Video/VideoBox/Sparkle#ParticleEmitter"},
        "itemHuntCounter": {"ref": "TopRight/HuntCounter"},
        "_huntAmountLabel": {"ref": "TopRight/HuntCounter/Amount#UILabel"},
        # The counter's own script sizes its background by the digits.
        "_huntIcon": {"ref": "TopRight/HuntCounter/Icon"},
        "TreasureDesItemSet": [{"ref": "Treasures/TreasurePos/TreasureRow/Cell%d#TreasureDesItem" % i}
                               for i in range(3)],
        "TreasureCDSet": [{"ref": "Treasures/TreasurePos/TreasureRow/Cell%d/Cooldown#UISprite" % i} for i in range(3)],
        "m_treasurePosTran": {"ref": "Treasures/TreasurePos"},
        "AnchorTop": {"ref": "Top/Duel"},
        "AnchorTopLeft": {"ref": "TopLeft"},
        "AnchorTopRight": {"ref": "TopRight"},
        "PvpHeadLeft": {"ref": "Top/Duel/HeadLeft#PVPHeadHelper"},
        "PvpHeadRight": {"ref": "Top/Duel/HeadRight#PVPHeadHelper"},
        "PvpCoinLabel": {"ref": "Top/Duel/CoinLabel#UILabel"},
        "PvpCoinBg": {"ref": "Top/Duel/CoinBack#UISprite"},
        "PvpMultiplyLabel": {"ref": "Top/Duel/HeadLeft/Multiplier#UILabel"},
        "PvpOtherMultiplyLabel": {"ref": "Top/Duel/HeadRight/Multiplier#UILabel"},
        "PvpProgressBar": {"ref": "Top/Duel/Bar#UISprite"},
        "PvpTimeLabel": {"ref": "Top/Duel/Time#UILabel"},
        "MyRankTex": {"ref": "Top/Duel/HeadLeft/RankFrame#UISprite"},
        "OtherRankTex": {"ref": "Top/Duel/HeadRight/RankFrame#UISprite"},
        # The opponent's head as it runs, and grey once it has finished.
        "PvpHeadNormalShader": "", "PvpHeadDeadShader": "UI/Grayscale",
        "PvpHeadNormalAtlas": PROFILE_ATLAS, "PvpHeadGrayMat": "Materials/UI/PvpHeadGray",
        "PVPCountDownObj": {"ref": "Top/Duel/Time"},
        "objRealPVP": {"ref": "Race"},
        "scriptRealPVP": {"ref": "Race#IngameScreen_RealPVP"},
        "AnchorBottomRight": {"ref": "BottomRight"}})
    root["components"][0]["fields"].update(speedometer_fields())
    # Everything but the race's panel goes in one group, the normal HUD the race hides.
    normal = [child for child in root["children"] if child["name"] != "Race"]
    normal_names = {child["name"] for child in normal}

    def under_normal(path):
        return "Normal/" + path if path.split("/")[0].split("#")[0] in normal_names else path

    def retarget(node):
        for comp in node.get("components", []):
            for key, value in comp.get("fields", {}).items():
                values = value if isinstance(value, list) else [value]
                for v in values:
                    if isinstance(v, dict) and "ref" in v:
                        v["ref"] = under_normal(v["ref"])
                    elif isinstance(v, dict) and "target" in v:
                        v["target"] = under_normal(v["target"])
        for child in node.get("children", []):
            retarget(child)
    retarget(root)
    root["children"] = [group("Normal", (0, 0), normal)] + [child for child in root["children"] if child not in normal]
    root["components"][0]["fields"]["objNormal"] = {"ref": "Normal"}
    return root


def race_treasure_cell():
    """The treasure worn in a race: one cell (frame, icon and level badge) in its holder, hidden until the
    race's controls show."""
    path = "Race/TreasureSlot/Treasure/Cell/"
    cell = group("Cell", (0, 0), [
        sprite("Bg", "treasure_empty", (0, 0), (52, 52), color="#FFFFFFFF", depth=3),
        inactive(sprite("Icon", "treasure_icon_01", (0, 0), (42, 42), depth=4, sliced=False)),
        inactive(label("Lev", "", pos=(16, 18), size=(30, 20), font_size=14, depth=6))])
    cell["components"] = [{"type": "TreasureDesItem", "fields": {
        "TreasureBg": {"ref": path + "Bg#UISprite"}, "TreasureIcon": {"ref": path + "Icon#UISprite"},
        "TreasureLev": {"ref": path + "Lev#UILabel"}}}]
    return inactive(group("Treasure", (0, 0), [cell]))


def hud_treasure_row():
    """The worn treasures: three cells (frame, icon and level badge), each with its cooldown overlay filling
    from the bottom, inside the holder the screen places."""
    cells = []
    for i in range(3):
        path = "Treasures/TreasurePos/TreasureRow/Cell%d/" % i
        cooldown = sprite("Cooldown", "white", (0, 0), (48, 48), color="#000000A0", depth=5, sliced=False)
        cooldown["components"][0]["fields"].update({"type": "Filled", "fillDirection": "Vertical",
                                                    "fillAmount": 0})
        cell = group("Cell%d" % i, (60 * i, 0), [
            sprite("Bg", "treasure_empty", (0, 0), (52, 52), color="#FFFFFFFF", depth=3),
            inactive(sprite("Icon", "treasure_icon_01", (0, 0), (42, 42), depth=4, sliced=False)),
            inactive(label("Lev", "", pos=(16, 18), size=(30, 20), font_size=14, depth=6)),
            cooldown])
        cell["components"] = [{"type": "TreasureDesItem", "fields": {
            "TreasureBg": {"ref": path + "Bg#UISprite"}, "TreasureIcon": {"ref": path + "Icon#UISprite"},
            "TreasureLev": {"ref": path + "Lev#UILabel"}}}]
        cells.append(cell)
    return group("TreasurePos", (0, 0), [inactive(group("TreasureRow", (0, 0), cells))])


def hud_duel_group():
    """The trophy duel's top group: both heads, the time left, the tug-of-war bar and the coins."""
    def head(name, x, colour):
        frame = sprite("RankFrame", "Frame_001", (0, 0), (100, 100), depth=2, sliced=False)
        frame["components"][0]["fields"]["atlas"] = PVP_ATLAS
        node = group(name, (x, 0), [
            sprite("Frame", "panel_bg", (0, 0), (92, 92), color=colour, depth=2),
            inactive(frame),
            psprite("Picture", "slick", (0, 0), (80, 80), depth=3),
            inactive(texture("PictureTexture", None, (0, 0), (80, 80), depth=3)),
            label("Nick", "", pos=(0, -62), size=(200, 30), font_size=22, depth=4),
            label("Score", "0", pos=(0, -92), size=(200, 32), font_size=26, color="#FFE14DFF", depth=4),
            label("Multiplier", "x1", pos=(0, 58), size=(90, 30), font_size=22, color="#B8F25AFF", depth=4)])
        path = "Top/Duel/" + name + "/"  # references resolve from the screen's root
        node["components"] = [{"type": "PVPHeadHelper", "fields": {
            "NickLabel": {"ref": path + "Nick#UILabel"}, "RoleSprite": {"ref": path + "Picture#UISprite"},
            "RoleTexture": {"ref": path + "PictureTexture#UITexture"},
            "ScoreLabel": {"ref": path + "Score#UILabel"}, "FrameObj": {"ref": path + "Frame"}}}]
        return node

    bar = sprite("Bar", "white", (0, -10), (400, 22), color="#35B04AFF", depth=3, sliced=False)
    bar["components"][0]["fields"].update({"type": "Filled", "fillDirection": "Horizontal", "fillAmount": 0.5})
    return group("Duel", (0, 0), [
        head("HeadLeft", -290, "#4DA6FFFF"), head("HeadRight", 290, "#FF6B6BFF"),
        label("Time", "00:00", pos=(0, 30), size=(160, 44), font_size=36, depth=4),
        sprite("BarBack", "white", (0, -10), (404, 26), color="#C0392BFF", depth=2, sliced=False), bar,
        sprite("CoinBack", "panel_bg", (0, -56), (56, 36), color="#00000080", depth=2),
        label("CoinLabel", "0", pos=(0, -56), size=(120, 30), font_size=24, depth=4)])


RACE_ATLAS = "UI/Atlases/Race"


def race_sprite(name, sprite_name, pos=(0, 0), size=(64, 64), depth=4, extra=None):
    node = sprite(name, sprite_name, pos, size, depth=depth, sliced=False, extra=extra)
    node["components"][0]["fields"]["atlas"] = RACE_ATLAS
    return node


def race_button(name, sprite_name, pos, size, target, method, depth=4):
    """A round HUD button of the race atlas calling an operation of the race panel's components."""
    node = race_sprite(name, sprite_name, pos, size, depth=depth, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": "Race#" + target, "method": method}]}}])
    node["components"][0]["fields"]["collider"] = True
    return node


def race_chat_bubble(name):
    """A chat bubble: the frame, an emoji and a text label (RealPVPHeadChat)."""
    return name, [
        sprite("Frame", "panel_bg", (0, 0), (60, 48), color="#FFFFFFF0", depth=20),
        race_sprite("Emoji", "chat_smile", (0, 2), (40, 40), depth=21),
        label("Label", "", pos=(-1, 2), size=(76, 24), font_size=18, color="#27304AFF", depth=21,
              overflow="ResizeHeight")]


def race_bubble(name, path, pos=(0, 0)):
    _, children = race_chat_bubble(name)
    node = inactive(group(name, pos, children))
    node["components"] = [{"type": "RealPVPHeadChat", "fields": {
        "m_frame": {"ref": path + "/Frame#UISprite"}, "m_emoji": {"ref": path + "/Emoji#UISprite"},
        "m_contentLabel": {"ref": path + "/Label#UILabel"}}}]
    return node


def race_banner(name, sprite_name, text):
    node = race_sprite(name, sprite_name, (0, 0), (480, 144), depth=30, extra=[
        {"type": "TweenScale", "fields": {"from": [1.6, 1.6, 1], "to": [1, 1, 1], "duration": 0.35,
                                          "method": "EaseOut"}}])
    node["children"] = [label("Label", text, pos=(0, 10), size=(360, 70), font_size=48, color="#FFFFFFFF",
                              depth=31)]
    return inactive(node)


def race_tag_template():
    """One racer's name tag: icon, leader line, range mark, nickname, distance and chat bubble."""
    path = "Race/Tags/Template"
    icon = sprite("Icon", "slick", (0, 0), (44, 44), depth=12, sliced=False)
    icon["components"][0]["fields"]["atlas"] = PROFILE_ATLAS
    name = label("Name", "", pos=(33, 24), size=(160, 26), font_size=20, align="Left", depth=13)
    name["components"][0]["fields"]["pivot"] = "Left"
    node = inactive(group("Template", (0, 0), [
        sprite("IconBack", "white", (0, 0), (50, 50), color="#FFFFFFFF", depth=11, sliced=False), icon,
        race_sprite("Line", "pvp_tag_line", (2, 7), (40, 24), depth=12),
        race_sprite("Range", "pvp_tag_range", (18, 19), (20, 20), depth=13), name,
        label("Meter", "0 米", pos=(0, -36), size=(120, 24), font_size=18, color="#FFE14DFF", depth=13),
        race_bubble("Chat", path + "/Chat", (36, 58))]))
    node["components"] = [{"type": "PVPHeadInformationItem", "fields": {
        "_line": {"ref": path + "/Line#UISprite"}, "_iconRange": {"ref": path + "/Range#UISprite"},
        "_icon": {"ref": path + "/Icon#UISprite"}, "_name": {"ref": path + "/Name#UILabel"},
        "_meter": {"ref": path + "/Meter#UILabel"}, "m_chatComponent": {"ref": path + "/Chat#RealPVPHeadChat"}}}]
    return node


def race_chat_panel():
    """The in-race chat panel: a row of emojis over a row of fixed words (RealPVPGameChatPanel)."""
    path = "Race/BottomLeft/ChatPanel"
    emoji = race_sprite("EmojiItem", "chat_smile", (0, 0), (52, 52), depth=42, extra=[{"type": "UIButton"}])
    emoji["components"][0]["fields"]["collider"] = True
    word = sprite("WordItem", "panel_bg", (0, 0), (80, 40), color="#3D7BD9FF", depth=42, extra=[{"type": "UIButton"}])
    word["components"][0]["fields"]["collider"] = True
    word["children"] = [label("Label", "", size=(200, 30), font_size=22, depth=43, overflow="ResizeFreely")]
    grid = {"name": "EmojiGrid", "pos": [-160, 34, 0], "components": [{"type": "UIGrid", "fields": {
        "cellWidth": 64, "cellHeight": 60, "maxPerLine": 6}}]}
    word_row = group("WordRow", (-205, -30), [])
    word_row["components"] = [{"type": "HorizontalLayout", "fields": {"alignment": "Left", "padding": 8}}]
    node = inactive(group("ChatPanel", (0, 0), [
        sprite("Back", "panel_bg", (0, 0), (440, 140), color="#1B2238C8", depth=40), grid,
        word_row, inactive(emoji), inactive(word)]))
    node["components"] = [{"type": "RealPVPGameChatPanel", "fields": {
        "m_emojiGrid": {"ref": path + "/EmojiGrid#UIGrid"}, "m_emojiItem": {"ref": path + "/EmojiItem"},
        "m_wordGrid": {"ref": path + "/WordRow#HorizontalLayout"}, "m_wordItem": {"ref": path + "/WordItem"}}}]
    return node


def race_buff(i):
    path = "Race/Top/Buff%d" % i
    bar = sprite("Bar", "white", (5, 0), (70, 10), color="#FFB13BFF", depth=6, sliced=False)
    bar["components"][0]["fields"].update({"type": "Filled", "fillDirection": "Horizontal", "fillAmount": 1,
                                           "pivot": "Left"})
    bar["components"].append({"type": "UIProgressBar", "fields": {"foreground": {"ref": path + "/Bar#UISprite"}}})
    node = inactive(group("Buff%d" % i, (-185 + 150 * i, 0), [
        sprite("Back", "panel_bg", (34, 0), (130, 56), color="#00000080", depth=4),
        race_sprite("Icon", "pic_shield", (0, 0), (48, 48), depth=6),
        sprite("BarBack", "white", (40, 0), (70, 10), color="#00000090", depth=5, sliced=False), bar]))
    node["components"] = [{"type": "HUIProgress", "fields": {
        "_imgIcon": {"ref": path + "/Icon#UISprite"}, "_barProgress": {"ref": path + "/Bar#UIProgressBar"}}}]
    return node


def hud_race_panel():
    """The real-time race's panel, shown instead of the score: countdowns, the progress track, place,
    time, speed and avatar, the result banners, the prop buttons with the energy gauge, the buff bars,
    the incoming warning, the hit view, the chat panel and bubbles, and the racers' name tags."""
    track = sprite("Track", "white", (0, 200), (10, 400), color="#FFFFFF60", depth=2, sliced=False)
    bar = sprite("Bar", "white", (0, 0), (10, 400), color="#35B04AFF", depth=3, sliced=False)
    bar["components"][0]["fields"].update({"type": "Filled", "fillDirection": "Vertical", "fillAmount": 0,
                                           "pivot": "Bottom"})
    progress = group("Progress", (0, -200), [
        track, bar, race_sprite("Finish", "num_1", (0, 418), (28, 28), depth=3),
        group("Others", (0, 0), [inactive(race_sprite("Marker%d" % k, "pvp_marker_other", (-18, 0), (24, 24),
                                                      depth=4 + k)) for k in range(3)]),
        race_sprite("Me", "pvp_marker_self", (18, 0), (32, 32), depth=8)])
    avatar = sprite("Avatar", "slick", (0, 0), (84, 84), depth=4, sliced=False)
    avatar["components"][0]["fields"]["atlas"] = PROFILE_ATLAS
    time_label = label("Time", "0:00:00", pos=(60, 18), size=(200, 40), font_size=34, align="Left", depth=5)
    time_label["components"][0]["fields"]["pivot"] = "Left"
    speed_label = label("Speed", "0.0", pos=(60, -22), size=(200, 32), font_size=26, align="Left",
                        color="#B8F25AFF", depth=5)
    speed_label["components"][0]["fields"]["pivot"] = "Left"
    gauge = race_sprite("Gauge", "pvp_energy_bar", (0, -26), (40, 52), depth=7)
    gauge["components"][0]["fields"]["pivot"] = "Bottom"
    energy = race_button("EnergyButton", "pvp_energy_bg", (0, 0), (120, 120), "HInGameScene", "OnClickEnergy", depth=4)
    energy["children"] = [inactive(gauge), inactive(race_sprite("Light", "pvp_energy_light", (0, 0), (132, 132), depth=6)),
                          inactive(race_sprite("Effect", "pvp_energy_fx", (0, 0), (132, 132), depth=8)),
                          race_sprite("Bolt", "pvp_tb", (0, 0), (56, 56), depth=9)]
    energy["components"].append({"type": "RealPVPEnergyButton", "fields": {
        "spriteBGs": [{"ref": "Race/BottomRight/EnergyButton#UISprite"}],
        "spriteProgress": {"ref": "Race/BottomRight/EnergyButton/Gauge#UISprite"},
        "spriteLight": {"ref": "Race/BottomRight/EnergyButton/Light#UISprite"},
        "objEffect": {"ref": "Race/BottomRight/EnergyButton/Effect"}}})

    def prop_button(name, x, method):
        node = race_button(name, "pvp_btn_round", (x, 0), (110, 110), "HInGameScene", method)
        node["children"] = [race_sprite("Icon", "", (0, 0), (76, 76), depth=6),
                            label("Key", "1" if name == "PropButton" else "2", pos=(36, -38), size=(30, 26),
                                  font_size=20, color="#FFFFFFB0", depth=7)]
        return inactive(node)

    board = race_button("BoardButton", "pvp_btn_round", (0, 150), (96, 96), "IngameScreen_RealPVP", "OnHoverboard")
    board["children"] = [sprite("Icon", "icon_hoverboard", (0, 0), (60, 60), depth=6, sliced=False)]
    quit_button = inactive(race_button("QuitButton", "pvp_btn_quit", (0, 0), (64, 64), "HInGameScene", "_OnClickBtnQuit"))
    chat_button = inactive(race_button("ChatButton", "pvp_btn_chat", (-84, 0), (64, 64), "IngameScreen_RealPVP",
                                       "OnClickChatBtn"))
    warning = inactive(race_sprite("Warning", "pvp_warning", (-40, -80), (84, 74), depth=8,
                                   extra=[{"type": "HUIFlash", "fields": {"_imgIcon": {"ref": "Race/Top/Warning/Prop#UISprite"}}}]))
    warning["children"] = [race_sprite("Prop", "pic_boom", (80, -4), (60, 60), depth=9)]
    # The hit view's frame: the picture its camera draws (the view itself rides on the struck racer).
    hit = inactive(group("HitFrame", (0, 0), [
        sprite("Back", "panel_bg", (0, 0), (210, 150), color="#101522D0", depth=20),
        texture("View", None, (0, 0), (196, 136), depth=22)]))
    result = inactive(group("Result", (0, 80), [
        race_banner("RankOne", "pvp_rank_one", "第一名"), race_banner("RankTwo", "pvp_rank_two", "第二名"),
        race_banner("Finish", "pvp_rank_finish", "完成比赛"), race_banner("Unfinished", "pvp_rank_unfinished", "未完成"),
        race_banner("NewRecord", "pvp_new_record", "新纪录"),
        inactive(label("NewRecordTime", "0:00:00", pos=(0, -90), size=(300, 50), font_size=40,
                    color="#FFE14DFF", depth=32))]))
    start = inactive(race_sprite("Start", "pvp_start", (0, 0), (208, 160), depth=12, extra=[
        {"type": "TweenScale", "fields": {"from": [2, 2, 1], "to": [1, 1, 1], "duration": 0.3, "method": "EaseOut"}}]))
    root = group("Race", (0, 0), [
        group("Tags", (0, 0), [group("Root", (0, 0), []), race_tag_template()]),
        group("MyChat", (0, 0), [race_bubble("Bubble", "Race/MyChat/Bubble")]),
        anchored("Center", "Center", (0, 60), [
            inactive(race_sprite("Ring", "pvp_djs_bg", (0, 0), (150, 150), depth=10)),
            inactive(race_sprite("Digit", "pvp_djs_004", (0, 0), (48, 60), depth=11)), start,
            inactive(label("EndCountdown", "", pos=(0, 0), size=(200, 140), font_size=110, color="#FFE14DFF",
                           depth=12)), result]),
        anchored("Left", "Left", (50, 0), [progress]),
        anchored("TopLeft", "TopLeft", (64, -62), [
            sprite("Back", "panel_bg", (120, 0), (300, 96), color="#00000070", depth=2), avatar,
            inactive(texture("Picture", None, (0, 0), (84, 84), depth=4)),
            race_sprite("Place", "num_1", (46, -34), (44, 44), depth=6), time_label, speed_label]),
        anchored("TopRight", "TopRight", (-56, -56), [quit_button, chat_button]),
        anchored("BottomRight", "BottomRight", (-90, 100), [
            energy, prop_button("PropButton", -140, "OnClickPowerup"), prop_button("PropButton2", -270, "OnClickPowerup2"),
            board]),
        anchored("Top", "Top", (0, -40), [warning, inactive(label("Hint", "", pos=(0, -150), size=(700, 40),
                                                                    font_size=28, color="#FFF2A0FF", depth=8))]
                 + [race_buff(i) for i in range(3)]),
        anchored("Right", "Right", (-130, 60), [hit]),
        anchored("TreasureSlot", "TopLeft", (400, -62), [race_treasure_cell()]),
        # The quick chat keeps to the bottom left corner, clear of the runner in the middle.
        anchored("BottomLeft", "BottomLeft", (310, 80), [race_chat_panel()])])
    root["active"] = False
    refs = {
        "_spriteCountdown": "Race/Center/Digit#UISprite", "_spriteProgress": "Race/Center/Ring#UISprite",
        "_spriteStart": "Race/Center/Start#UISprite", "_txtCountdown": "Race/Center/EndCountdown#UILabel",
        "objPalyer": "Race/Left/Progress/Me", "objPlayerNum": "Race/TopLeft/Place#UISprite",
        "progressBar": "Race/Left/Progress/Bar#UISprite", "timeLabel": "Race/TopLeft/Time#UILabel",
        "speedLabel": "Race/TopLeft/Speed#UILabel", "spriteProfile": "Race/TopLeft/Avatar#UISprite",
        "textureProfile": "Race/TopLeft/Picture#UITexture", "textureRankOne": "Race/Center/Result/RankOne#UISprite",
        "textureRankTwo": "Race/Center/Result/RankTwo#UISprite",
        "textureRankComptle": "Race/Center/Result/Finish#UISprite",
        "textureRankUnfinished": "Race/Center/Result/Unfinished#UISprite",
        "textureNewRecord": "Race/Center/Result/NewRecord#UISprite",
        "labelNewRecordTime": "Race/Center/Result/NewRecordTime#UILabel", "objPvpEnd": "Race/Center/Result",
        "m_chatPanel": "Race/BottomLeft/ChatPanel#RealPVPGameChatPanel", "m_myChatParent": "Race/MyChat",
        "m_myChatComponent": "Race/MyChat/Bubble#RealPVPHeadChat"}
    fields = {k: {"ref": v} for k, v in refs.items()}
    fields["objOtherPalyer"] = [{"ref": "Race/Left/Progress/Others/Marker%d" % k} for k in range(3)]
    fields["progressLegth"] = 400
    hud_refs = {
        "_btnQuit": "Race/TopRight/QuitButton", "_btnEnergy": "Race/BottomRight/EnergyButton#UIButton",
        "_btnPowerup": "Race/BottomRight/PropButton#UIButton", "_imgPowerup": "Race/BottomRight/PropButton/Icon#UISprite",
        "_btnPowerup2": "Race/BottomRight/PropButton2#UIButton",
        "_imgPowerup2": "Race/BottomRight/PropButton2/Icon#UISprite", "_followWarning": "Race/Top/Warning#HUIFlash",
        "_conHitDisplay": "Race/Right/HitFrame",
        "_hintDevil": "Race/Top/Hint#UILabel", "_btnChat": "Race/TopRight/ChatButton",
        "pvpButton": "Race/BottomRight/EnergyButton#RealPVPEnergyButton",
        "treausureItem": "Race/TreasureSlot/Treasure/Cell#TreasureDesItem"}
    hud = {k: {"ref": v} for k, v in hud_refs.items()}
    hud["_buffProgress"] = [{"ref": "Race/Top/Buff%d#HUIProgress" % i} for i in range(3)]
    hud["_others"] = [{"ref": "Race/BottomRight/BoardButton"}]
    hud["_hitDisplayPrefab"] = "Prefabs/HPowerup/HitDisplay"
    root["components"] = [{"type": "IngameScreen_RealPVP", "fields": fields},
                          {"type": "HInGameScene", "fields": hud}]
    root["children"][0]["components"] = [{"type": "PVPHeadInformation", "fields": {
        "_template": {"ref": "Race/Tags/Template"}, "_root": {"ref": "Race/Tags/Root"}}}]
    return root


def resume_button(pos):
    """The pause screens' resume button: it greys out for a second after the application returns."""
    node = button("ResumeButton", "继续", pos, ("PushScreen", "IngameUI"), sprite_name="button_green")
    node["components"][0]["fields"]["color"] = "#469D2AFF"  # the footer's play-and-resume colour
    node["components"] += [
        {"type": "UIButtonOverlayOff", "fields": {"fillWithPrimeColor": {"ref": "ResumeButton"}}},
        {"type": "ResumeButtonHelper", "fields": {"label": {"ref": "ResumeButton/Label#UILabel"}}}]
    return node


PAUSE_DAILY_TIMER = "Prefabs/UI/PauseDailyTimer"


def pause_daily_timer():
    """The daily challenge's countdown on the pause screen: the spinning clock and the time left on a
    background sized to them, right-aligned at its slot."""
    clock = sprite("Clock", "icon_clock", (0, 0), (28, 28), sliced=False, depth=4)
    clock["components"].append({"type": "TimeSpinner"})
    row = {"name": "Row", "pos": [0, 0, 0], "components": [
        {"type": "UIWidget", "fields": {"width": 4, "height": 4}},
        {"type": "HorizontalLayout", "fields": {
            "padding": 6, "_snapToLabelContent": True, "autosizeWidget": True, "targetWidget": {"ref": "Back#UISprite"},
            "autosizeWidgetMargin": 24, "autosizeWidgetMinWidth": 120}}], "children": [
        clock, label("Time", "", size=(150, 34), font_size=22, depth=4)]}
    return {"name": "PauseDailyTimer", "layer": "UI", "components": [
        {"type": "UIWidget", "fields": {"width": 200, "height": 40}},
        {"type": "TimerHelper", "fields": {"_background": {"ref": "Back#UISprite"},
                                           "_animatedClock": {"ref": "Row/Clock#UISprite"},
                                           "_clockFrame": {"ref": "Row/Clock#UISprite"},
                                           "_timerTime": {"ref": "Row/Time#UILabel"},
                                           "_timerLayout": {"ref": "Row#HorizontalLayout"}}}],
            "children": [sprite("Back", "panel_bg", (0, 0), (200, 40), depth=3), row]}


EXTRA_TEMPLATES[PAUSE_DAILY_TIMER] = pause_daily_timer


def end_run_button(pos):
    """Ends the paused run at once, without the home button's question: the run goes to the game-over
    screen with no revive offer."""
    node = calls_button("EndRunButton", "结束本局", pos, "EndRunButton#OnPauseToGameOver", "OnClick",
                        size=(200, 50), depth=2, font=24)
    node["components"].append({"type": "OnPauseToGameOver"})
    return node


PAUSE_MISSION_CELL = "Prefabs/UI/PauseMissionCell"


def pause_mission_cell():
    """A mission cell of the challenges screen's kind laid out for the pause screen: the mission and
    its progress on one line above the bar, the skip buttons at the right; 84 high, so that the skip
    (offered only in cells taller than 80) shows in the pause frame."""
    fields = mission_cell_fields()
    skip = sprite("SkipButton", "button_green", (280, -8), (120, 44), color=BUTTON_COLOURS["button_green"], depth=14,
                  extra=[{"type": "UIButton", "fields": {"onClick": [{"target": "#MissionCell", "method": "OnBuyClicked"}]}}])
    skip["components"][0]["fields"]["collider"] = True
    skip["children"] = [label("Cost", "", pos=(10, 0), size=(100, 36), font_size=20, depth=15)]
    video = inactive(sprite("VideoButton", "button_blue", (280, -8), (120, 44), color=BUTTON_COLOURS["button_blue"],
                            depth=14, extra=[{"type": "UIButton", "fields": {"onClick": [
                                {"target": "#MissionCell", "method": "OnSkipWithVideoClicked"}]}}]))
    video["components"][0]["fields"]["collider"] = True
    video["children"] = [label("Label", "看视频", pos=(14, 0), size=(80, 36), font_size=20, depth=15),
                         widget("TVIcon", (24, 24), pos=(-40, 0))]
    bar = sprite("Bar", "white", (-70, -24), (440, 12), color="#1F2A44FF", depth=12, extra=[
        {"type": "UIProgressBar", "fields": {"foreground": {"ref": "Bar/Fill#UISprite"}}}])
    bar["children"] = [sprite("Fill", "white", (0, 0), (440, 12), color="#8BCE3EFF", depth=13),
                       inactive(sprite("Flash", "white", (0, 0), (440, 12), color="#FFFFFFFF", depth=14))]
    return {"name": "PauseMissionCell", "layer": "UI", "components": [
        {"type": "UIWidget", "fields": {"width": 700, "height": 84}}, {"type": "MissionCell", "fields": fields}],
        "children": [
            sprite("Background", "panel_bg", size=(700, 84), color="#1F2A44FF", depth=10),
            sprite("Header", "white", pos=(0, 18), size=(700, 45), color="#FFFFFF10", depth=11),
            group("InProgress", (0, 0), [label("Text", "", pos=(-110, 14), size=(440, 36), font_size=22, align="Left",
                                               depth=12),
                                         label("SkipText", "", pos=(280, 26), size=(120, 24), font_size=14, depth=12),
                                         skip, video]),
            label("Progress", "", pos=(190, 14), size=(100, 30), font_size=20, depth=12), bar,
            inactive(sprite("ProgressComplete", "checkmark", (190, -24), (26, 26), color="#8BCE3EFF", depth=12, sliced=False)),
            group("Completed", (0, 0), [completed_row(
                inactive(label("Label", "", pos=(0, 0), size=(300, 40), font_size=26, depth=13)),
                inactive(sprite("Check", "checkmark", (200, 0), (36, 36), color="#2E7D32FF", depth=13, sliced=False))),
                inactive(sprite("Glow", "white", (0, 0), (680, 76), color="#FFFFFF40", depth=11))])]}


EXTRA_TEMPLATES[PAUSE_MISSION_CELL] = pause_mission_cell


def pause_ui():
    # The mission set's cells are made from their template under these two guides, one set each: the
    # old and the new set show together while the one slides in and the other out.
    def mission_set(n):
        return widget("Set%d" % n, (700, 264), (0, -48), extra=[{"type": "VerticalLayout", "fields": {"padding": 4}}])

    reward = group("Reward", (-80, 0), [
        inactive(sprite("Picture0", "icon_MysteryBox_big", (-220, 0), (50, 50), sliced=False, depth=3)),
        inactive(sprite("Picture1", "icon_coinPack_1", (-220, 0), (50, 50), sliced=False, depth=3)),
        inactive(sprite("Picture2", "icon_coinPack_5", (-220, 0), (60, 50), sliced=False, depth=3)),
        inactive(sprite("Picture3", "icon_bigSuperMysteryBox", (-220, 0), (50, 50), sliced=False, depth=3)),
        inactive(sprite("CoinIcon", "icon_coin", (-140, 0), (30, 30), sliced=False, depth=3)),
        label("Amount", "", pos=(-40, 0), size=(180, 40), align="Left", depth=3),
        inactive(sprite("Check", "checkmark", (100, 0), (30, 30), color="#35B04AFF", depth=3, sliced=False))])
    reward["components"] = [{"type": "HorizontalLayout", "fields": {"padding": 12}}]
    daily = group("Daily", (0, 0), [
        # The section's titles stand on the screen title's line, left and right of it.
        label("MainTitle", "", pos=(-260, 70), size=(220, 30), font_size=20, color="#FFE14DFF", depth=3),
        label("SubTitle", "", pos=(260, 70), size=(220, 30), font_size=18, depth=3),
        reward, widget("TimerSlot", (4, 4), (330, 0))])
    # The reward of the day: its picture, the coin icon, the amount or the box's name and the check mark,
    # lined up from the left at each refresh; the countdown stays at the right.
    daily["components"] = [
        {"type": "DailyChallengeRewardHelper", "fields": {
            "_rewardLayout": {"ref": "Top/Daily/Reward#HorizontalLayout"},
            "_coinIcon": {"ref": "Top/Daily/Reward/CoinIcon"}, "_checkmark": {"ref": "Top/Daily/Reward/Check"},
            "_rewardLabel": {"ref": "Top/Daily/Reward/Amount#UILabel"},
            "_mysteryBoxReward": {"ref": "Top/Daily/Reward/Picture0"}, "_3BagsReward": {"ref": "Top/Daily/Reward/Picture1"},
            "_6BagsReward": {"ref": "Top/Daily/Reward/Picture2"},
            "_superMysteryBoxReward": {"ref": "Top/Daily/Reward/Picture3"}}}]
    # The points to the next band above the week's time left, stacked again at every show.
    texts = group("Texts", (-80, -3), [label("WeekLabel", "", size=(480, 40), depth=3),
                                       label("DaysLeft", "", size=(480, 32), font_size=20, depth=3)])
    texts["components"] = [{"type": "VerticalLayout", "fields": {"padding": 4}}]
    top_run = inactive(group("TopRun", (0, 0), [
        label("MainTitle", "", pos=(-260, 70), size=(220, 30), font_size=20, color="#FFE14DFF", depth=3),
        texts,
        # The 3D medals stand beside this guide.
        sprite("MedalGuide", "white", (240, -10), (4, 4), color="#FFFFFF00", depth=3)]))
    root = screen_root("PauseUI", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000040", depth=0),
        sprite("Frame", "panel_bg", size=(780, 620), color="#2C3E66FF", depth=1),
        label("TitleLabel", "暂停", pos=(0, 260), size=(400, 70), font_size=56, depth=3),
        group("Top", (0, 190), [daily, top_run]),
        group("Missions", (0, 30), [
            label("MainTitle", "", pos=(-260, 100), size=(220, 30), font_size=20, color="#FFE14DFF", depth=3),
            label("SubTitle", "", pos=(0, 100), size=(400, 40), font_size=28, color="#FFE14DFF", depth=3),
            mission_set(0), mission_set(1),
            # The set's progress dots and reward beside the set's number, made from the challenges
            # screen's template.
            widget("ProgressSlot", (4, 4), (250, 100))]),
        resume_button((-140, -250)),
        button("HomeButton", "主菜单", (140, -250), ("PushPopup", "ReturnTopMenuFromGame")),
        end_run_button((0, -185)),
        # The store: the key packs, bought without leaving the run.
        button("StoreButton", "商店", (-400, -250), ("PushPopup", "CoinsUI_quick_Pause"), size=(200, 64)),
        texture("ModelView", "", size=(1280, 720), depth=4), model_stage()],
        panel_depth=20)
    root["components"][0] = {"type": "PauseScreen", "fields": {
        "titleLabel": {"ref": "TitleLabel#UILabel"},
        "_resumeButtonLabel": {"ref": "ResumeButton/Label#UILabel"},
        "_resumeButtonHelper": {"ref": "ResumeButton#ResumeButtonHelper"},
        "_homeButtonLabel": {"ref": "HomeButton/Label#UILabel"},
        "_settingsButtonLabel": {"ref": "StoreButton/Label#UILabel"},
        "_dailyChallengeMainTitle": {"ref": "Top/Daily/MainTitle#UILabel"},
        "_dailyChallengeSubTitle": {"ref": "Top/Daily/SubTitle#UILabel"},
        "_topRunMainTitle": {"ref": "Top/TopRun/MainTitle#UILabel"},
        "_missionsMainTitle": {"ref": "Missions/MainTitle#UILabel"},
        "_guideWidget": {"ref": "Frame#UISprite"}}}
    root["components"].append({"type": "PauseScreenContent", "fields": {
        "_missionSubTitle": {"ref": "Missions/SubTitle#UILabel"},
        "_missionCellPrefab": PAUSE_MISSION_CELL,
        "_missionCellLayouts": [{"ref": "Missions/Set0#VerticalLayout"}, {"ref": "Missions/Set1#VerticalLayout"}],
        "_slotForMissionItemLoad": {"ref": "Missions/ProgressSlot#UIWidget"},
        "_dailyChallenge": {"ref": "Top/Daily"},
        "_dailyChallengeRewardHelper": {"ref": "Top/Daily#DailyChallengeRewardHelper"},
        "_slotForDailyChallengeItemLoad": {"ref": "Top/Daily/TimerSlot#UIWidget"},
        "_timerPrefab": PAUSE_DAILY_TIMER, "_topRun": {"ref": "Top/TopRun"},
        "_topRunWeekLabel": {"ref": "Top/TopRun/Texts/WeekLabel#UILabel"},
        "_topRunDaysLeftLabel": {"ref": "Top/TopRun/Texts/DaysLeft#UILabel"},
        "_topRunLayot": {"ref": "Top/TopRun/Texts#VerticalLayout"},
        "_topRunMedalGuideSprite": {"ref": "Top/TopRun/MedalGuide#UISprite"}}})
    root["components"].append(model_stage_component((0, -300000, 0)))
    return root


def return_top_menu_popup():
    root = screen_root("ReturnTopMenuFromGame", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(600, 320), color="#1F2A44FF", depth=1),
        label("TitleLabel", "结束本局？", pos=(0, 90), size=(540, 60), font_size=40, depth=3),
        label("InfoLabel", "本局的分数和金币会被记录。", pos=(0, 20), size=(540, 50), depth=3),
        game_button("ConfirmButton", "确定", (-140, -90), "ReturnTopMenuFormGame", "ReadPrivacyPolicy",
                    sprite_name="button_green"),
        game_button("CancelButton", "取消", (140, -90), "ReturnTopMenuFormGame", "ClosePopup")],
        popup=True, panel_depth=45)
    root["components"][0]["type"] = "ReturnTopMenuFormGame"
    return root


ANIMATED_TV_ICON = "Prefabs/UI/AnimatedTVIcon"


def animated_tv_icon():
    """The video button's television: a screen that pulses while the offer waits."""
    icon = sprite("Screen", "white", (0, 0), (40, 32), color="#7FD4FFFF", depth=4, extra=[
        {"type": "TweenScale", "fields": {"from": [1, 1, 1], "to": [1.15, 1.15, 1], "duration": 0.5,
                                          "style": "PingPong"}}])
    return {"name": "AnimatedTVIcon", "layer": "UI", "components": [
        {"type": "FitSpriteToWidget", "fields": {"_spriteToFit": {"ref": "Screen#UISprite"}}}],
        "children": [icon]}


EXTRA_TEMPLATES[ANIMATED_TV_ICON] = animated_tv_icon


def save_me_popup():
    # One revive action shows at a time; the popup switches them on by its priority when it opens.
    hidden = inactive

    def action(name, text, pos, method, size=(300, 72), colour="button_green"):
        return hidden(game_button(name, text, pos, "SaveMePopup", method, size=size, sprite_name=colour))

    keys_button = game_button("SaveMeButton", "复活", (-80, -70), "SaveMePopup", "OnClickSaveMe", size=(220, 72),
                              sprite_name="button_green")
    keys_button["children"][0]["pos"] = [-30, 0, 0]
    # The price and the key icon after it, lined up by the printed price.
    price = label("Price", "1", pos=(-16, 0), size=(60, 40), font_size=18, align="Left", depth=4)
    price["components"][0]["fields"]["pivot"] = "Left"
    content = group("Content", (55, 0), [price, sprite("KeyIcon", "icon_key", (20, 0), (32, 32), sliced=False, depth=4)])
    content["components"] = [{"type": "SaveMeButtonContentLocation", "fields": {
        "saveMePrice": {"ref": "SaveMeButton/Content/Price#UILabel"},
        "priceKey": {"ref": "SaveMeButton/Content/KeyIcon#UISprite"}, "buttonOutline": {"ref": "SaveMeButton"}}}]
    keys_button["children"] += [content]
    keys_button["components"].append({"type": "SaveMeButton", "fields": {
        "saveMePrice": {"ref": "SaveMeButton/Content/Price#UILabel"}, "saveMePopup": {"ref": "#SaveMePopup"}}})
    five = action("FiveRevivesButton", "", (0, -70), "OnClickButton5tReviveRelay")
    five["children"] = [label("Label1", "", pos=(0, 14), size=(280, 32), font_size=26, depth=3),
                        label("Label2", "", pos=(0, -16), size=(280, 28), font_size=20, depth=3)]
    addition = action("AdditionReviveButton", "复活", (0, -70), "OnClickAdditionReviveButton")
    addition["children"].append(label("TimesLabel", "", pos=(0, -52), size=(280, 30), font_size=20, depth=3))
    first = hidden(group("FirstRevive", (0, -20), [
        label("DescLabel", "", pos=(0, 70), size=(520, 44), font_size=30, color="#FFE14DFF", depth=4),
        sprite("RewardKeyIcon", "icon_key", (-150, 20), (36, 36), sliced=False, depth=4),
        label("RewardKeysLabel", "x8", pos=(-90, 20), size=(100, 40), align="Left", depth=4),
        sprite("RewardCoinIcon", "icon_coin", (40, 20), (36, 36), sliced=False, depth=4),
        label("RewardCoinsLabel", "x18888", pos=(120, 20), size=(140, 40), align="Left", depth=4),
        game_button("BuyButton", "领取", (0, -60), "SaveMePopup", "OnClickButtonFirstRevive", size=(260, 72),
                    sprite_name="button_green"),
        game_button("CloseButton", "X", (260, 190), "SaveMePopup", "OnClickButtonCloseFirstRevive",
                    size=(56, 56))]))
    # The relay hands the run to another owned character, then revives it.
    relay = action("ReviveRelayButton", "复活接力", (0, -70), "OnClickButtonReviveRelay")
    relay["components"][1]["fields"]["onClick"].insert(0, {"target": "#SaveMePopup", "method": "ReviveRelay"})
    # The close button declines the revive, though not in the countdown's first second.
    cancel = calls_button("CancelButton", "X", (260, 190), "CancelButton#SaveMeCancelButton", "OnClick",
                          size=(56, 56), depth=2, font=28)
    cancel["components"].append({"type": "SaveMeCancelButton", "fields": {"saveMePopup": {"ref": "#SaveMePopup"}}})
    free_recovery = inactive(calls_button("FreeRecoveryButton", "免费复活", (-80, -150),
                                          "FreeRecoveryButton#SaveMeFreeRecovery", "OnClick", size=(220, 64),
                                          colour="button_green", depth=2, font=28))
    free_recovery["components"].append({"type": "SaveMeFreeRecovery", "fields": {"saveMePopup": {"ref": "#SaveMePopup"}}})
    coin_shop = calls_button("CoinShopButton", "买钥匙", (150, -150), "CoinShopButton#SaveMeCoinScreenButton", "OnClick",
                             size=(160, 64), depth=2, font=28)
    coin_shop["components"].append({"type": "SaveMeCoinScreenButton"})
    # The keys button and the video button side by side, centred: the row is 256 wide with the video
    # button and 180 without.
    row = {"name": "ButtonRow", "pos": [0, -70, 0], "components": [
        {"type": "UIWidget", "fields": {"width": 180, "height": 80}},
        {"type": "HorizontalLayout", "fields": {"padding": 16}}], "children": [
        keys_button,
        action("VideoButton", "看视频", (150, 0), "OnClickVideo", size=(160, 72), colour="button_blue")]}
    keys_button["pos"] = [-80, 0, 0]
    # The video button's television: the icon template is fitted into this box when the popup wakes.
    row["children"][1]["children"].append(widget("TVIcon", (40, 40), (-56, 0)))
    # The revive offer's video button: its label's words and its own hiding on a click.
    video = row["children"][1]
    video["components"].append({"type": "VideoSaveMe", "fields": {"saveMeTitle": {"ref": "VideoButton/Label#UILabel"}}})
    video["components"][1]["fields"]["onClick"].append({"target": "VideoButton#VideoSaveMe", "method": "OnClick"})
    content = [
        sprite("Frame", "panel_bg", size=(600, 460), color="#2C3E66FF", depth=1),
        # The key counter box stands against this box, in the frame's top-left corner.
        widget("Outline", (100, 100), (-215, 178)),
        label("TitleLabel", "复活？", pos=(0, 180), size=(540, 60), font_size=44, depth=3),
        sprite("ClockBack", "disc_fill", (0, 70), (140, 140), color="#1F2A44FF", depth=2, sliced=False),
        sprite("Clock", "disc_fill", (0, 70), (130, 130), color="#F2C14EFF", depth=3, sliced=False),
        row,
        free_recovery,
        coin_shop,
        relay,
        action("VIPFreeReviveButton", "VIP免费复活", (0, -70), "OnClickButtonVIPFreeRevive"),
        five,
        addition,
        first,
        cancel]
    clock = content[4]["components"][0]["fields"]
    clock.update({"type": "Filled", "fillDirection": "Radial360", "fillAmount": 1})
    content[4]["components"].append(
        {"type": "SaveMeAnimateClock", "fields": {"clockSprite": {"ref": "Content/Clock#UISprite"}}})
    # The popup's content stands at the screen's centre, 70 lower with the first-revive panel.
    root = screen_root("SaveMePopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        anchored("Content", "Center", (0, 0), content)],
        popup=True, panel_depth=40)

    def moved_under(node, parent):
        """The node's references (the root's own "#..." apart) now pass through parent."""
        for comp in node.get("components", []):
            for key, value in list(comp.get("fields", {}).items()):
                if key == "onClick":
                    for call in value:
                        if not call["target"].startswith("#"):
                            call["target"] = parent + "/" + call["target"]
                elif isinstance(value, dict) and "ref" in value and not value["ref"].startswith("#"):
                    value["ref"] = parent + "/" + value["ref"]
        for child in node.get("children", []):
            moved_under(child, parent)
    for child in row["children"]:
        moved_under(child, "ButtonRow")
    for child in content:
        if child is not content[4]:  # the clock's reference is written in full
            moved_under(child, "Content")
    c = lambda path: {"ref": "Content/" + path}  # noqa: E731
    root["components"][0] = {"type": "SaveMePopup", "fields": {
        "_outline": c("Outline#UIWidget"), "m_background": {"ref": "Dim#UISprite"},
        "saveMeAnimateClock": c("Clock#SaveMeAnimateClock"),
        "keysLabel": c("ButtonRow/SaveMeButton/Content/Price#UILabel"),
        "saveMeButton": c("ButtonRow/SaveMeButton"), "freeRecoveryButton": c("FreeRecoveryButton"),
        "spriteBGFill": c("ClockBack#UISprite"), "contentAnchor": {"ref": "Content#UIAnchor"},
        "videoButton": c("ButtonRow/VideoButton"), "_buttonLayout": c("ButtonRow#HorizontalLayout"),
        "goReviveRelayButton": c("ReviveRelayButton"),
        "labelReviveRelayButton": c("ReviveRelayButton/Label#UILabel"),
        "goVIPFreeReviveButton": c("VIPFreeReviveButton"),
        "labelVIPFreeReviveButton": c("VIPFreeReviveButton/Label#UILabel"),
        "saveMeTitle": c("TitleLabel#UILabel"),
        "FiveRevives": c("FiveRevivesButton"),
        "FiveRevivesLabel1": c("FiveRevivesButton/Label1#UILabel"),
        "FiveRevivesLabel2": c("FiveRevivesButton/Label2#UILabel"),
        "m_additionReviveButton": c("AdditionReviveButton"),
        "m_additionReviveTimesLabel": c("AdditionReviveButton/TimesLabel#UILabel"),
        "_animatedTVIconContainer": c("ButtonRow/VideoButton/TVIcon#UIWidget"),
        "_animatedTVIconPrefab": ANIMATED_TV_ICON,
        "goFirstRevive": c("FirstRevive"),
        "labelFirstReviveButton": c("FirstRevive/DescLabel#UILabel"),
        "labelFirstReviveRewardKeys": c("FirstRevive/RewardKeysLabel#UILabel"),
        "labelFirstReviveRewardCoins": c("FirstRevive/RewardCoinsLabel#UILabel")}}
    return root


def mission_lines(path, top, progress_y):
    """The three mission lines (number, check box, text) from y = top down, and the set's progress bar,
    percentage and goal at progress_y, for the panel at `path` from the screen's root; with the refs of
    the screen's mission fields."""
    def line(i):
        box = sprite("Box", "check_box", (-250, 0), (34, 34), color="#1F2A44FF", depth=2, extra=[
            {"type": "UIToggle", "fields": {"activeWidget": {"ref": "%s/Line%d/Check#UISprite" % (path, i)}}}])
        return group("Line%d" % i, (0, top - 52 * i), [
            label("Number", "", pos=(-300, 0), size=(40, 40), font_size=26, depth=3),
            box, sprite("Check", "checkmark", (-250, 0), (26, 26), color="#35B04AFF", depth=3, sliced=False),
            label("Text", "", pos=(40, 0), size=(540, 40), font_size=22, align="Left", depth=3)])

    bar = sprite("Bar", "white", (-60, 0), (400, 20), color="#FFE14DFF", depth=3, sliced=False)
    bar["components"][0]["fields"].update({"type": "Filled", "fillDirection": "Horizontal", "fillAmount": 0})
    children = [line(0), line(1), line(2), group("Progress", (0, progress_y), [
        sprite("BarBack", "white", (-60, 0), (404, 24), color="#00000080", depth=2, sliced=False), bar,
        label("ProgressLabel", "", pos=(-60, -28), size=(300, 28), font_size=20, depth=3),
        label("Goal", "", pos=(240, 0), size=(100, 40), font_size=30, color="#B8F25AFF", depth=3),
        inactive(sprite("GoalSprite", "icon_star", (240, 0), (36, 36), depth=3, sliced=False))])]
    refs = {
        **{"MissionCheckBox%d" % (i + 1): {"ref": "%s/Line%d/Box#UIToggle" % (path, i)} for i in range(3)},
        **{"MissionLabel%d" % (i + 1): {"ref": "%s/Line%d/Text#UILabel" % (path, i)} for i in range(3)},
        **{"MissionNumber%d" % (i + 1): {"ref": "%s/Line%d/Number#UILabel" % (path, i)} for i in range(3)},
        "missionProgressSlider": {"ref": path + "/Progress/Bar#UISprite"},
        "progressLabel": {"ref": path + "/Progress/ProgressLabel#UILabel"},
        "missionGoalLabel": {"ref": path + "/Progress/Goal#UILabel"},
        "MissionGoalSprite": {"ref": path + "/Progress/GoalSprite"}}
    return children, refs


def pause_ui_classic():
    """The classic layout of "PauseUI" (class PauseScreen2): the streak or the top run above three mission
    lines with a progress bar, and room for a promotion picture. Shipped beside the default layout as
    PauseUI_classic; a build that ships it as PauseUI serves it."""
    # The promotion picture reports a tap to the platform.
    ad_picture = sprite("AdPicture", "white", (0, 0), (435, 656), depth=31, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": "#PauseScreen2", "method": "onAdClicked"}]}}])
    ad_picture["components"][0]["fields"]["collider"] = True
    # The prize of the streak's next day, one picture per day (the daily word's reward table).
    icons = [inactive(sprite("Day%d" % i, picture, (-240 + 120 * i, 10), (56, 56), depth=3, sliced=False))
             for i, picture in enumerate(("icon_MysteryBox_big", "icon_MysteryBox_big", "icon_coinPack_2",
                                          "icon_coinPack_3", "icon_bigSuperMysteryBox"))]
    daily = group("Daily", (0, 0), icons + [
        inactive(sprite("CoinIcon", "icon_coin", (-40, -40), (26, 26), sliced=False, depth=3)),
        inactive(label("CoinReward", "", pos=(20, -40), size=(120, 30), font_size=22, align="Left", depth=3)),
        sprite("Bubble", "panel_bg", (0, 0), (680, 110), color="#1F2A44FF", depth=2),
        # Today open: the challenge's name and the countdown; today done: the next challenge's.
        group("Active", (0, 0), [
            label("CollectLetters", "", pos=(-170, -40), size=(220, 30), font_size=20, align="Left", depth=3),
            widget("TimerAuthor", (4, 4), (220, -40))]),
        inactive(group("Completed", (0, 0), [
            label("ComeBack", "", pos=(-170, -40), size=(220, 30), font_size=20, align="Left", depth=3),
            label("NextChallenge", "", pos=(60, -40), size=(140, 30), font_size=18, align="Right",
                  color="#FFE14DFF", depth=3),
            widget("TimerAuthor", (4, 4), (220, -40))]))])
    # The tournament's countdown: the points to the next band above the week's time left.
    top_run = inactive(group("TopRun", (0, 0), [
        label("WeekLabel", "", pos=(-80, 16), size=(480, 40), depth=3),
        label("DaysLeft", "", pos=(-80, -20), size=(480, 32), font_size=20, depth=3),
        # The 3D medals stand beside this guide.
        sprite("MedalGuide", "white", (220, -10), (4, 4), color="#FFFFFF00", depth=3)]))
    top_run["components"] = [{"type": "UITopRunTimer", "fields": {
        "_currentTopRunWeek": {"ref": "Top/TopRun/WeekLabel#UILabel"},
        "_timerLabel": {"ref": "Top/TopRun/DaysLeft#UILabel"}}}]
    # A tap on the week's texts fetches the tournament again.
    fetch = sprite("FetchArea", "white", (-80, 0), (480, 76), color="#FFFFFF00", depth=4, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": "Top/TopRun#UITopRunTimer",
                                                     "method": "FetchTournament"}]}}])
    fetch["components"][0]["fields"]["collider"] = True
    top_run["children"].append(fetch)

    lines, line_refs = mission_lines("Missions", 60, -110)
    root = screen_root("PauseUI", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000040", depth=0),
        sprite("Frame", "panel_bg", size=(780, 620), color="#2C3E66FF", depth=1),
        label("TitleLabel", "暂停", pos=(0, 260), size=(400, 70), font_size=48, depth=3),
        group("Top", (0, 170), [daily, top_run]),
        # The mission block keeps its place from the screen's centre; taller layouts move it up.
        anchored("Missions", "Center", (0, 10), [
            label("MissionsLabel", "", pos=(0, 100), size=(600, 40), font_size=28, color="#FFE14DFF", depth=3),
            *lines]),
        group("Pause", (0, 0), []),
        inactive(sprite("AdBack", "panel_bg", (0, 0), (441, 665), color="#1F2A44FF", depth=30)),
        inactive(ad_picture),
        inactive(game_button("CloseAd", "X", (200, 310), "PauseScreen2", "ClosePauseAd", size=(56, 56),
                             depth=32)),
        resume_button((-240, -250)),
        button("HomeButton", "主菜单", (0, -250), ("PushPopup", "ReturnTopMenuFromGame")),
        game_button("StoreButton", "商店", (240, -250), "PauseScreen2", "CoinBtnClicked"),
        texture("ModelView", "", size=(1280, 720), depth=4), model_stage()],
        panel_depth=20)
    root["components"][0] = {"type": "PauseScreen2", "fields": {
        "topTitleLabel": {"ref": "TitleLabel#UILabel"},
        "missionsLabel": {"ref": "Missions/MissionsLabel#UILabel"},
        "resumeButtonLabel": {"ref": "ResumeButton/Label#UILabel"},
        "resumeBtnHelper": {"ref": "ResumeButton#ResumeButtonHelper"},
        "homeButtonLabel": {"ref": "HomeButton/Label#UILabel"},
        "pauseObject": {"ref": "Pause"},
        "rewardIcons": [{"ref": "Top/Daily/Day%d" % i} for i in range(5)],
        "coinRewardLabel": {"ref": "Top/Daily/CoinReward#UILabel"},
        "coinRewardSprite": {"ref": "Top/Daily/CoinIcon"},
        "challengeActiveWidgets": {"ref": "Top/Daily/Active"},
        "challengeCompletedWidgets": {"ref": "Top/Daily/Completed"},
        "collectLettersLabel": {"ref": "Top/Daily/Active/CollectLetters#UILabel"},
        "comeBackLabel": {"ref": "Top/Daily/Completed/ComeBack#UILabel"},
        "nextChallengeLable": {"ref": "Top/Daily/Completed/NextChallenge#UILabel"},
        "settingsButtonLabel": {"ref": "StoreButton/Label#UILabel"},
        "_timerPrefab": PAUSE_DAILY_TIMER,
        "m_activeTimerAuthor": {"ref": "Top/Daily/Active/TimerAuthor"},
        "m_completedTimerAuthor": {"ref": "Top/Daily/Completed/TimerAuthor"},
        "missionHelperAnchor": {"ref": "Missions#UIAnchor"},
        "topRunTimerObject": {"ref": "Top/TopRun"},
        "topRunTimer": {"ref": "Top/TopRun#UITopRunTimer"},
        "_topRunBubbleSprite": {"ref": "Top/TopRun/MedalGuide#UISprite"},
        **line_refs,
        "pauseAdTexture": {"ref": "AdPicture"},
        "BgAdTexture": {"ref": "AdBack"},
        "CloseAd": {"ref": "CloseAd"}}}
    root["components"].append(model_stage_component((0, -310000, 0)))
    return root


def native_ad_card(node, path):
    """The native ad card's behaviour on the card: its widgets, and the card's button reporting the click."""
    node["components"].append({"type": "AdsOriginal", "fields": {
        "_appIcon": {"ref": path + "/Icon#UITexture"}, "_title": {"ref": path + "/Title#UILabel"},
        "_desc": {"ref": path + "/Desc#UILabel"}, "_producer": {"ref": path + "/Producer#UILabel"},
        "_producerBackground": {"ref": path + "/ProducerBack#UISprite"},
        "_leftTopPoint": {"ref": path + "/LeftTop"}}})
    for c in node["components"]:
        if c["type"] == "UIButton":
            c["fields"]["onClick"] = [{"target": path + "#AdsOriginal", "method": "ClickAds"}]
    return node


def gameover_ui():
    # The missions panel's lines, filled by whoever shows the panel.
    mission_rows, mission_refs = mission_lines("Center/Missions", -60, -220)
    # The boosts button: the first run's guide log, then the upgrade shop.
    boosts_button = game_button("BoostsButton", "道具", (270, -50), "GameOverScreen", "OnClickUpgrade",
                                size=(150, 56))
    boosts_button["components"][1]["fields"]["onClick"].append({"target": "#GameOverScreen", "method": "GoShop"})
    root = screen_root("GameoverUI", [
        anchored("Top", "Top", (0, -40), []),
        anchored("Center", "Center", (0, 0), [
            sprite("Frame", "panel_bg", size=(720, 480), color="#2C3E66FF", depth=1),
            label("TitleLabel", "游戏结束", pos=(0, 170), size=(600, 70), font_size=56, depth=3),
            label("ScoreTitle", "得分", pos=(-120, 80), size=(200, 44), depth=3),
            label("ScoreLabel", "0", pos=(120, 80), size=(260, 50), font_size=40, depth=3),
            label("CoinsTitle", "金币", pos=(-120, 20), size=(200, 44), depth=3),
            label("CoinsLabel", "0", pos=(120, 20), size=(260, 50), font_size=40, depth=3),
            # The score goal reached in the run.
            inactive(sprite("ScoreActivityInfo", "white", (-280, 80), (28, 28), color="#35B04AFF", depth=4)),
            game_button("PlayAgainButton", "再来一次", (-150, -160), "GameOverScreen", "OnClickStart",
                        sprite_name="button_green"),
            game_button("HomeButton", "主菜单", (150, -160), "GameOverScreen", "OnClickMenu"),
            # The boosts button gives its place to the premium shop's at every showing.
            inactive(boosts_button),
            # The platform's competition hall, after a run of the platform's competition mode.
            inactive(game_button("CompetitionButton", "比赛大厅", (0, -230), "GameOverScreen", "JoinCompetition",
                                 size=(200, 56))),
            # The three missions of the run's set, hidden on this screen.
            inactive(group("Missions", (0, -110), [
             label("MissionsLabel", "", pos=(0, 0), size=(300, 36), font_size=24, color="#FFE14DFF", depth=3),
             sprite("Divider", "white", (0, -22), (300, 2), color="#FFFFFF40", depth=3), *mission_rows])),
            # The run's coins once more by video, or one of the two coin offers.
            inactive(game_button("VideoButton", "看视频翻倍", (270, 20), "GameOverScreen", "OnVideo",
                                 size=(150, 56), sprite_name="button_green")),
            inactive(game_button("DoubleCoinButton", "双倍金币", (270, 20), "GameOverScreen",
                                 "OnClickDoubleCoin", size=(150, 56))),
            inactive(game_button("TenTimesScoreButton", "十倍积分", (270, 20), "GameOverScreen",
                                 "OnClickTenTimesScore", size=(150, 56))),
            # The premium shop of lasting purchases.
            game_button("AdvanceButton", "高级商店", (270, -50), "GameOverScreen", "OnClickAdvance",
                        size=(150, 56), sprite_name="button_green") | {"children": [
                label("Label", "高级商店", size=(134, 44), font_size=28, depth=3),
                # Shown on the first showing of the day and while a permanent power-up's next tier is
                # affordable.
                inactive(sprite("RedSpot", "badge_dot", (68, 22), (16, 16), color="#E5322DFF", depth=6, sliced=False)),
                # The sale sticker while double coins are on sale.
                inactive(group("DiscountSticker", (62, 26), [
                 sprite("Sticker", "white", (0, 0), (56, 26), color="#DF3C00FF", depth=4),
                 with_text_id(label("Label", "特惠", size=(52, 24), font_size=16, color="#FFD504FF", depth=5),
                              "FRONT_UI_SALE")]))]},
            # The treasures screen.
            game_button("TreasureButton", "宝物", (270, -102), "GameOverScreen", "ClickTreasureButton",
                        size=(150, 44)),
            # The character day's ribbon across the frame's top corner, with its sparkle.
            inactive(group("EventRibbon", (-250, 190), [
             sprite("Band", "white", (0, 0), (220, 80), color="#D0342CFF", depth=4),
             label("Line1", "", pos=(0, 24), size=(200, 24), font_size=18, depth=5),
             label("Line2", "", pos=(0, 2), size=(200, 22), font_size=16, depth=5),
             label("Line3", "", pos=(0, -22), size=(200, 24), font_size=18, color="#FFE14DFF", depth=5)])),
            inactive(group("CharacterDaySparkle", (-250, 190), [
             sprite("Glow", "white", (0, 0), (240, 100), color="#FFE14D40", depth=3)]))]),
        # The monthly challenge and the weekly top run, one page at a time.
        anchored("Right", "Right", (-135, 0), [
            sprite("TabsBack", "panel_bg", size=(250, 480), color="#1F2A44FF", depth=1),
            gameover_tabs(),
            group("ChallengeContent", (0, -20), [
                label("Info", "本月挑战排名", pos=(0, 100), size=(230, 40), font_size=24, depth=3),
                label("Empty", "暂无排名", pos=(0, 0), size=(230, 40), font_size=22, color="#B8C4E0FF",
                      depth=3)]),
            inactive(group("TopRunContent", (0, -20), [
             label("Info", "本周最佳成绩", pos=(0, 100), size=(230, 40), font_size=24, depth=3),
             gameover_offline_area()] + gameover_friends_leaderboard() + [gameover_fellows()])),
            # What each page ranks, told when its header is held.
            inactive(gameover_tab_info("TopRunInfo", (62, 140))),
            inactive(gameover_tab_info("RealRankInfo", (-62, 140)))]),
        # The player's avatar, drawn by the game-over camera of the menu scene.
        anchored("Left", "Left", (140, -20), [
            inactive(texture("ModelView", None, size=(280, 560), depth=2)),
            # The native ad card: the advertised app's icon, title and producer; a tap reports the click.
            inactive(native_ad_card(game_button("NativeAd", "", (0, -230), "GameOverScreen", "ClickNativeAd",
                                                size=(260, 96), depth=6) | {"children": [
             texture("Icon", "Textures/Ads/AppDownloadPoster", pos=(-90, 0), size=(72, 72), depth=7),
             label("Title", "", pos=(30, 22), size=(180, 44), font_size=18, depth=7, align="Left"),
             with_text_id(label("Desc", "热门推荐", pos=(30, -10), size=(180, 24), font_size=16,
                                color="#B8C4E0FF", depth=7, align="Left"), "NATIVE_AD_DESC"),
             sprite("ProducerBack", "panel_bg", (30, -34), (184, 26), color="#00000060", depth=7),
             label("Producer", "", pos=(30, -34), size=(180, 24), font_size=16, color="#FFE14DFF", depth=8,
                   align="Left"),
             group("LeftTop", (-130, 48), [])]}, "Left/NativeAd")),
            # The card some channels show in place of the first; not used by this build's ad SDK.
            inactive(group("NativeOppoAd", (0, -230), [])),
        ]), gameover_brag_list()],
        panel_depth=5)
    root["components"][0] = {"type": "GameOverScreen", "fields": {
        "modelView": {"ref": "Left/ModelView#UITexture"},
        "scoreLabel": {"ref": "Center/ScoreLabel#UILabel"},
        "collectedCoinLabel": {"ref": "Center/CoinsLabel#UILabel"},
        "topScoreLabel": {"ref": "Center/ScoreTitle#UILabel"},
        "homeButtonLabel": {"ref": "Center/HomeButton/Label#UILabel"},
        "playButtonLabel": {"ref": "Center/PlayAgainButton/Label#UILabel"},
        "playButtonFill": {"ref": "Center/PlayAgainButton#UISprite"},
        "UpgradesButton": {"ref": "Center/BoostsButton"},
        "boostsButtonLabel": {"ref": "Center/BoostsButton/Label#UILabel"},
        "advanceButton": {"ref": "Center/AdvanceButton"},
        "advanceRedHelper": {"ref": "Center/AdvanceButton#AdvanceRedHelper"},
        "competitionButton": {"ref": "Center/CompetitionButton"},
        "noChallengeLabel": {"ref": "Right/ChallengeContent/Empty#UILabel"},
        "missions": {"ref": "Center/Missions"},
        "divider": {"ref": "Center/Missions/Divider"},
        "missionsLabel": {"ref": "Center/Missions/MissionsLabel#UILabel"},
        **mission_refs,
        "_tabsBackground": {"ref": "Right/TabsBack#UISprite"},
        "_topAnchor": {"ref": "Top#UIAnchor"},
        "_anchorBackground": {"ref": "Center/Frame#UISprite"},
        "nativeAds": {"ref": "Left/NativeAd"},
        "nativeOppoAds": {"ref": "Left/NativeOppoAd"},
        "nativeAdCard": {"ref": "Left/NativeAd#AdsOriginal"},
        "challengeRankHandler": {"ref": "Right/ChallengeContent#GameOverChallengeHandler"},
        "FellowLeaderboardhelper": {"ref": "Right/TopRunContent/Fellows#FellowLeaderboardhelperForGameOver"},
        "videoButton": {"ref": "Center/VideoButton"},
        "doubleCoin": {"ref": "Center/DoubleCoinButton"},
        "tenTimesScore": {"ref": "Center/TenTimesScoreButton"},
        "discountSticker": {"ref": "Center/AdvanceButton/DiscountSticker"},
        "_eventRibbon": {"ref": "Center/EventRibbon"}, "_characterDayParticleSystem": {"ref": "Center/CharacterDaySparkle"},
        "_ribbonLabels": [{"ref": "Center/EventRibbon/Line%d#UILabel" % i} for i in (1, 2, 3)],
        "discountStickerSprite": {"ref": "Center/AdvanceButton/DiscountSticker/Sticker#UISprite"},
        "discountLabelSingleLine": {"ref": "Center/AdvanceButton/DiscountSticker/Label#UILabel"},
        "ChallengeContent": {"ref": "Right/ChallengeContent"},
        "leaderboardHandler": {"ref": "Right/TopRunContent/FriendsLeaderboard#GameOverLeaderboardHandler"},
        "_topRunContent": {"ref": "Right/TopRunContent"},
        "gameOverTabHelper": {"ref": "Right/Tabs#GameOverTabHelper"},
        "fellowsPage": {"ref": "Right/TopRunContent/Fellows"},
        "networkFriends": [{"ref": "Right/TopRunContent/" + n}
                           for n in ("Offline", "FriendsLeaderboard", "BragButton", "AllFriendsButton")],
        "spriteInfo": {"ref": "Center/ScoreActivityInfo"}}}
    root["components"].append({"type": "ScoreCounterSoundPlayer", "fields": {
        "scoreSound": "Sounds/UI/ScoreTick"}})
    root["components"].append({"type": "GameOverFriendsHandler", "fields": {}})
    center = next(c for c in root["children"] if c["name"] == "Center")
    advance = next(c for c in center["children"] if c["name"] == "AdvanceButton")
    advance["components"].append({"type": "AdvanceRedHelper", "fields": {
        "m_redSpot": {"ref": "Center/AdvanceButton/RedSpot"}}})
    return root


def gameover_tabs():
    """The two page headers: the chosen one light with a blue caption, the other blue with a white one.
    A tap turns the page, remembers it for the next run and redraws both headers."""
    def tab(name, text, text_id, x, page, record, drawn):
        node = sprite(name, "white", (x, 200), (118, 56), color="#00000000", depth=2, extra=[
            {"type": "UIButton", "fields": {"onClick": [
                {"target": "#GameOverScreen", "method": page}, {"target": "#GameOverScreen", "method": record},
                {"target": "Right/Tabs#GameOverTabHelper", "method": drawn}]}}])
        node["components"][0]["fields"]["collider"] = True
        node["children"] = [sprite("Active", "button_blue", size=(118, 56), color="#E8F1FAFF", depth=3),
                            sprite("Inactive", "button_blue", size=(118, 56), color="#3D7BD9FF", depth=3),
                            with_text_id(label("Label", text, size=(104, 44), font_size=24, depth=4), text_id)]
        return node

    top_run = tab("TopRunTab", "本周最佳", "TOPRUN_SCREEN_TITLE", 62, "TopRunTabTapped", "RecordLastTabTopRun", "FriendsTapped")
    top_run["children"].append(psprite("Flag", "icon_gold_medal", (48, 20), (22, 22), depth=5))
    tabs = {"name": "Tabs", "children": [
        tab("ChallengeTab", "挑战榜", "UI_LAYOUT_CHALLENGE_BOARD", -62, "LeaderboardTabTapped", "RecordLastTabLeaderboard", "LeaderboardTapped"),
        top_run]}
    at = "Right/Tabs/"
    tabs["components"] = [{"type": "GameOverTabHelper", "fields": {
        "_leaderboardTabActive": {"ref": at + "ChallengeTab/Active"},
        "_leaderboardTabInactive": {"ref": at + "ChallengeTab/Inactive"},
        "_leaderboardTabLabel": {"ref": at + "ChallengeTab/Label#UILabel"},
        "_leaderboard": {"ref": "Right/Tabs"},
        "_toprunTabActive": {"ref": at + "TopRunTab/Active"},
        "_toprunTabInactive": {"ref": at + "TopRunTab/Inactive"},
        "_toprunTabLabel": {"ref": at + "TopRunTab/Label#UILabel"},
        "_toprunTabFlag": {"ref": at + "TopRunTab/Flag#UISprite"},
        "fellowLeaderForGameOver": {"ref": "Right/TopRunContent/Fellows#FellowLeaderboardhelperForGameOver"},
        "_topRunInfo": {"ref": "Right/TopRunInfo"}, "_topRunInfoLabel": {"ref": "Right/TopRunInfo/Text#UILabel"},
        "_realRankInfo": {"ref": "Right/RealRankInfo"},
        "_realRankInfoLabel": {"ref": "Right/RealRankInfo/Text#UILabel"}}}]
    return tabs


def gameover_tab_info(name, pos):
    return group(name, pos, [sprite("Back", "panel_bg", size=(230, 60), color="#10203AF0", depth=20),
                             label("Text", "", size=(214, 50), font_size=18, depth=21)])


def gameover_fellows():
    """The top-run page's list of the friend system's fellows, best first with the player among them,
    ending in the invite row; shown in place of the social network's friends when the player has any."""
    base = "Right/TopRunContent/Fellows/"
    cell, clip = 33, 300
    row = sprite("FellowRow", "white", (0, 0), (230, cell - 2), color="#FFFFFF14", depth=50)
    # Touchable, so a tap opens the fellow's info and a long press asks to remove the friend.
    row["components"][0]["fields"]["collider"] = True
    row["active"] = False
    row["children"] = [
        label("Rank", "", pos=(-100, 0), size=(30, 26), font_size=17, depth=52),
        inactive(psprite("Medal", "icon_gold_medal", (-100, 0), (20, 20), depth=53)),
        psprite("Avatar", "slick", (-72, 0), (26, 26), depth=52),
        inactive(texture("Picture", "", pos=(-72, 0), size=(26, 26), depth=52)),
        inactive(dsprite("DuelFrame", "Frame_001", (-72, 0), (30, 30), depth=54)),
        inactive(psprite("AvatarFrame", "slick", (-72, 0), (32, 32), depth=55)),
        inactive(psprite("Vip", "cjhy_003", (-56, 10), (14, 11), depth=55)),
        # The row places its name 74 left of this holder.
        {"name": "NameHolder", "pos": [60, 0, 0], "children": [
            label("Name", "", pos=(-74, 0), size=(80, 24), font_size=15, depth=52, align="Left")]},
        label("Score", "", pos=(64, 0), size=(84, 24), font_size=14, depth=52, align="Right")]
    ref = lambda p: {"ref": base + "FellowRow/" + p}
    row["components"].append({"type": "FellowRankCell", "fields": {
        "background": {"ref": base + "FellowRow#UISprite"}, "rank": ref("Rank#UILabel"), "head": ref("Avatar#UISprite"),
        "name": ref("NameHolder/Name#UILabel"), "topRankModel": ref("Medal#UISprite"), "vipSprite": ref("Vip#UISprite"),
        "score": ref("Score#UILabel"), "textureProfile": ref("Picture#UITexture"),
        "spritePVPFrame": ref("DuelFrame#UISprite"), "rewardTex": ref("AvatarFrame#UISprite")}})
    invite = inactive(invite_friend_button("InviteRow", "邀请好友", (0, 0), base + "InviteRow", size=(200, cell - 4),
                                           depth=52))
    invite["children"][0]["components"][0]["fields"].update({"fontSize": 18, "depth": 53})
    # The list's top anchor follows this point, the top of the list's area (the game-over screen moves
    # the anchor's offset below it).
    top = {"name": "ListTop", "pos": [0, clip / 2 - 62, 0]}
    fellows = {"name": "Fellows", "active": False, "children": [
        top,
        {"name": "ScrollPanel", "pos": [0, -62, 0], "components": [
            {"type": "UIPanel", "fields": {"depth": 6, "clipping": "SoftClip", "clipRegion": [0, 0, 236, clip],
                                           "topAnchor": {"target": {"ref": base + "ListTop"}, "relative": 0,
                                                         "absolute": 0}}},
            {"type": "UIScrollView", "fields": {"movement": "Vertical", "dragEffect": "MomentumAndSpring",
                                                "restrictWithinPanel": False}}],
         "children": [{"name": "Grid", "components": [
             {"type": "UIGrid", "fields": {"arrangement": "Vertical", "sorting": "None", "cellWidth": 230,
                                           "cellHeight": cell, "maxPerLine": 0, "hideInactive": True}}]}]},
        row, invite]}
    fellows["components"] = [{"type": "FellowLeaderboardhelperForGameOver", "fields": {
        "FellowRankPrefab": {"ref": base + "FellowRow#FellowRankCell"}, "inviteButton": {"ref": base + "InviteRow"},
        "_grid": {"ref": base + "ScrollPanel/Grid#UIGrid"}, "_scrollPanel": {"ref": base + "ScrollPanel#UIPanel"},
        "_scrollView": {"ref": base + "ScrollPanel#UIScrollView"}}}]
    return fellows


def gameover_offline_area():
    """The friends page's login buttons for a player not connected: the Game Center one is removed when
    the area starts and the other moves to the middle."""
    def login(name, x, text, colour):
        node = sprite(name, "button_blue", (x, -120), (100, 48), color=colour, depth=3)
        node["children"] = [sprite("Icon", "white", (-30, 0), (24, 24), color="#FFFFFFFF", depth=4),
                            label("Label", text, pos=(12, 0), size=(60, 30), font_size=18, depth=4)]
        return node

    return {"name": "Offline", "components": [{"type": "GameOverOfflineHelper", "fields": {
        "FacebookLoginButton": {"ref": "Right/TopRunContent/Offline/LoginButton"},
        "GameCenterLoginButton": {"ref": "Right/TopRunContent/Offline/GameCenterButton"},
        "FacebookIcon": {"ref": "Right/TopRunContent/Offline/LoginButton/Icon#UISprite"},
        "GameCenterIcon": {"ref": "Right/TopRunContent/Offline/GameCenterButton/Icon#UISprite"}}}],
        "children": [facebook_login_button(login("LoginButton", -55, "登录", "#3D7BD9FF"),
                                           "Right/TopRunContent/Offline/LoginButton"),
                     game_center_login_button(login("GameCenterButton", 55, "登录", "#35B04AFF"),
                                              "Right/TopRunContent/Offline/GameCenterButton")]}


def gameover_poster_popup():
    """A promotion poster the platform downloaded, shown full size over the game-over screen."""
    poster = texture("Poster", None, pos=(0, -20), size=(440, 520), depth=2)
    poster["components"][0]["fields"]["collider"] = True
    poster["components"].append({"type": "UIButton", "fields": {"onClick": [
        {"target": "#GameOverPosterPopup", "method": "onAdClicked"}]}})
    root = screen_root("GameOverAdPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#000000A0", depth=0),
        sprite("Frame", "panel_bg", size=(480, 600), color="#1F2A44FF", depth=1),
        label("TitleLabel", "推荐", (0, 262), (300, 44), 32, depth=3),
        inactive(poster),
        game_button("CloseButton", "X", (212, 262), "GameOverPosterPopup", "ClosePopup", size=(56, 56))],
        popup=True, panel_depth=45)
    root["components"].append({"type": "GameOverPosterPopup", "fields": {"PosterAdTexture": {"ref": "Poster"}}})
    return root


def notebook_background():
    """The notebook the menus stand on: the paper, a ruled white page with its margin under a spiral
    binding, the decal (a strip of tape the screen sets at its height), the race screens' two
    backgrounds, the poster's frame and the settling sign, all shown or hidden by the screen."""
    # The settling sign shows over the paper while a race result or the first game over is worked out;
    # the screen only shows and hides it, so it takes its text from the table.
    sign = group("JieShuanZhong", (0, 0), [
        sprite("Back", "panel_bg", size=(460, 96), color="#2E3440E6", depth=8),
        with_text_id(label("Label", "结算中...", pos=(0, 0), size=(420, 60), font_size=36, depth=9),
                     "UI_LAYOUT_SETTLING")])
    sign["active"] = False
    # Over a paused or ended run the run itself shows, frozen and dimmed, in place of the paper.
    frozen = texture("FrozenRun", None, size=(1280, 720), color="#8C8C8CFF", depth=0)
    frozen["components"][0]["enabled"] = False
    top, bottom, left, right = 292, -340, -600, 600
    # The page's picture (tools/gen_notebook_page.py) carries its rules and its red margin.
    page = texture("WhiteBG", "Textures/NotebookPage", pos=(0, (top + bottom) / 2), size=(right - left, top - bottom),
                   depth=1)
    # The binding: a shadowed strip along the page's top, a punched hole and a wire loop every 50 units.
    spiral = sprite("Spiral", "white", pos=(0, top - 4), size=(right - left, 8), color="#E3DCC8FF", depth=2,
                    sliced=False)
    loops = []
    for k in range(23):
        x = left + 50 + 50 * k
        loops.append(sprite("Hole%02d" % k, "mission_progress_dot", pos=(x, -18), size=(14, 14), color="#4A4A4AFF",
                            depth=3, sliced=False))
        loops.append(sprite("Loop%02d" % k, "white", pos=(x, 2), size=(8, 40), color="#9AA0A8FF", depth=4, sliced=False))
    spiral["children"] = loops
    # The prop race's home and the race result each stand on their own backdrop in place of the page.
    single = inactive(group("RealPVPSinglePropBG", (0, 0), [
        sprite("Sheet", "white", size=(4000, 4000), color="#1D3557FF", depth=5, sliced=False),
        sprite("Track", "white", pos=(0, -230), size=(4000, 170), color="#274C77FF", depth=6, sliced=False)] + [
        sprite("Lane%02d" % k, "white", pos=(-900 + 150 * k, -230), size=(80, 8), color="#E0E6EEFF", depth=7,
               sliced=False) for k in range(13)]))
    result = inactive(group("RealPVPResultDataBG", (0, 0), [
        sprite("Sheet", "white", size=(4000, 4000), color="#2B2D42FF", depth=5, sliced=False),
        sprite("Band", "white", pos=(0, 250), size=(4000, 120), color="#F2B134FF", depth=6, sliced=False),
        sprite("Glow", "mission_progress_dot", pos=(0, 40), size=(520, 520), color="#3D405B80", depth=6,
               sliced=False)]))
    poster = [inactive(texture("PosterAdTextureBorder", None, pos=(0, -20), size=(460, 540), color="#FFFFFFFF",
                               depth=7)),
              inactive(texture("PosterAdTexture", None, pos=(0, -20), size=(440, 520), depth=8))]
    root = screen_root("NotebookPanel2", [
        frozen,
        sprite("Paper", "white", size=(4000, 4000), color="#F4EBD0FF", depth=0),
        page, spiral,
        sprite("Decal", "white", pos=(0, 0), size=(300, 40), color="#F3D37ACC", depth=3, sliced=False),
        anchored("TopDecalAnchor", "Top", (0, -130), []),
        anchored("CenterBackrenderAnchor", "Center", (0, 0), [single, result] + poster),
        sign],
        panel_depth=-10)
    root["components"][0] = {"type": "NotebookScreen", "fields": {
        "blurredBackground": {"ref": "FrozenRun#UITexture"},
        "background": {"ref": "Paper#UISprite"}, "decal": {"ref": "Decal#UISprite"},
        "spiral": {"ref": "Spiral#UISprite"}, "jieshuanzhong": {"ref": "JieShuanZhong"},
        "whiteBG": {"ref": "WhiteBG#UITexture"},
        "_topDecalAnchor": {"ref": "TopDecalAnchor#UIAnchor"},
        "_centerBackrenderAnchor": {"ref": "CenterBackrenderAnchor#UIAnchor"},
        "PosterAdTexture": {"ref": "CenterBackrenderAnchor/PosterAdTexture#UITexture"},
        "PosterAdTextureBorder": {"ref": "CenterBackrenderAnchor/PosterAdTextureBorder#UITexture"},
        "realPVPSinglePropBG": {"ref": "CenterBackrenderAnchor/RealPVPSinglePropBG"},
        "realPVPResultDataBG": {"ref": "CenterBackrenderAnchor/RealPVPResultDataBG"}}}
    return root


def modal_panel(name, title, buttons):
    children = [sprite("Frame", "panel_bg", size=(600, 340), color="#1F2A44FF", depth=1)]
    if title:
        children.append(label("Title", "", pos=(0, 120), size=(520, 50), font_size=36, depth=3))
    children.append(label("Content", "", pos=(0, 20 if title else 40), size=(520, 120), depth=3,
                          overflow="ShrinkContent"))
    xs = [0] if len(buttons) == 1 else [-140, 140]
    for (bname, colour), x in zip(buttons, xs):
        node = sprite(bname, colour, (x, -110), (220, 64), color=BUTTON_COLOURS[colour], depth=2,
                      extra=[{"type": "UIButton"}])
        node["components"][0]["fields"]["collider"] = True
        node["children"] = [label("Label", "", size=(200, 50), font_size=26, depth=4)]
        children.append(node)
    return {"name": name, "children": children}


def modal_record(path, title, buttons):
    rec = {"panel": {"ref": path}, "content": {"ref": path + "/Content#UILabel"},
           "btns": [{"ref": path + "/" + b} for b, _ in buttons],
           "txtBtnNames": [{"ref": path + "/" + b + "/Label#UILabel"} for b, _ in buttons]}
    if title:
        rec["title"] = {"ref": path + "/Title#UILabel"}
    return rec


def modal_popup():
    ok = [("OkButton", "button_green")]
    yes_no = [("YesButton", "button_green"), ("NoButton", "button_blue")]
    panels = [("OkPanel", True, ok), ("OkContentPanel", False, ok), ("YesNoPanel", True, yes_no),
              ("YesNoContentPanel", False, yes_no)]
    fields = {}
    for (name, title, buttons), field in zip(panels, ["_okPanel", "_okContentPanel", "_yesNoPanel",
                                                       "_yesNoContentPanel"]):
        fields[field] = modal_record(name, title, buttons)
    return {"name": "HModalPopup", "layer": "UI",
            "components": [{"type": "HUIModal", "fields": fields}, {"type": "UIPanel", "fields": {"depth": 100}}],
            "children": [sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0)] +
                        [modal_panel(n, t, b) for n, t, b in panels]}


def public_tips_popup():
    yes = sprite("YesButton", "button_green", (0, -21.52), (120, 40), color=BUTTON_COLOURS["button_green"],
                 depth=5, extra=[{"type": "UIButton", "fields": {
                     "onClick": [{"target": "#PublicTipsPopup", "method": "SureButton"}]}}])
    yes["components"][0]["fields"]["collider"] = True
    yes["children"] = [label("Label", "确定", size=(100, 30), font_size=22, depth=6)]
    root = screen_root("PublicTipsPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("OutLine", "panel_bg", size=(260, 123), color="#FFFFFFFF", depth=1),
        sprite("BgFill", "panel_bg", size=(250, 112), color="#1F2A44FF", depth=2),
        label("Title", "", pos=(0, 20), size=(230, 60), font_size=22, depth=4, overflow="ResizeHeight"),
        yes], popup=True, panel_depth=50)
    root["components"][0] = {"type": "PublicTipsPopup", "fields": {
        "bgFill": {"ref": "BgFill#UISprite"}, "outLine": {"ref": "OutLine#UISprite"},
        "_title": {"ref": "Title#UILabel"}, "yesBtn": {"ref": "YesButton"}}}
    return root


def shadowed(name, text, pos, size, font_size, color="#FFFFFFFF", depth=12):
    node = label(name, text, pos=pos, size=size, font_size=font_size, color=color, depth=depth)
    node["components"][0]["fields"].update({"effect": "Outline", "effectColor": "#1F2A44FF", "effectDistance": [2, 2]})
    return node


def celebration_label_template():
    t = "RewardLabelTemplate/"
    brag = sprite("Brag", "button_green", (230, -20), (120, 48), color=BUTTON_COLOURS["button_green"], depth=13)
    brag["children"] = [label("Label", "炫耀", size=(110, 40), font_size=22, depth=14),
                        inactive(sprite("Box", "white", (52, 20), (22, 22), color="#F2B632FF", depth=15))]
    # The red envelope's share button, under the envelope while its reveal waits for the share.
    hongbao = sprite("Hongbao", "white", (0, -60), (260, 64), color="#E03C31FF", depth=13)
    hongbao["children"] = [label("Label", "分享红包", size=(250, 48), font_size=26, color="#FFE14DFF", depth=14)]
    node = {"name": "RewardLabelTemplate", "active": False, "components": [
        {"type": "CelebrationPopupLabelTemplate", "fields": {
            "bigLabel": {"ref": t + "Normal/BigLabel#UILabel"}, "subLabel": {"ref": t + "Normal/SubLabel#UILabel"},
            "tipLine1": {"ref": t + "TipLine1#UILabel"}, "tipLine2": {"ref": t + "TipLine2#UILabel"},
            "brag": {"ref": t + "Brag"}, "bragTransform": {"ref": t + "Brag"}, "box": {"ref": t + "Brag/Box#UISprite"},
            "hongbao": {"ref": t + "Hongbao"}, "normalStateGO": {"ref": t + "Normal"},
            "megaJackpotStateGO": {"ref": t + "MegaJackpot"}, "awardStateGO": {"ref": t + "Award"},
            "topRunStateGO": {"ref": t + "TopRun"}, "characterEventStateGO": {"ref": t + "CharacterEvent"},
            "socialSystemStateGO": {"ref": t + "Social"},
            "jackpotBigLabel": {"ref": t + "MegaJackpot/BigLabel#UILabel"},
            "jackpotSubLabel": {"ref": t + "MegaJackpot/SubLabel#UILabel"},
            "awardTopDescriptionLabel": {"ref": t + "Award/TopDescription#UILabel"},
            "awardBigLabel": {"ref": t + "Award/BigLabel#UILabel"},
            "awardBottomDescriptionLabel": {"ref": t + "Award/BottomDescription#UILabel"},
            "topRunTopDescriptionLabel": {"ref": t + "TopRun/TopDescription#UILabel"},
            "topRunBigLabel": {"ref": t + "TopRun/BigLabel#UILabel"}, "topRunScore": {"ref": t + "TopRun/Score#UILabel"},
            "topRunWeekNr": {"ref": t + "TopRun/WeekNr#UILabel"}, "topRunMedalType": {"ref": t + "TopRun/MedalType#UILabel"},
            "characterEventWordNumber": {"ref": t + "CharacterEvent/WordNumber#UILabel"},
            "characterEventWordNumberShadow": {"ref": t + "CharacterEvent/WordNumberShadow#UILabel"},
            "characterEventWord": {"ref": t + "CharacterEvent/Word#UILabel"},
            "socialSystemTitle": {"ref": t + "Social/Title#UILabel"},
            "WelfareTitleObj": {"ref": t + "WelfareTitle"}, "WelfareTitleLabel": {"ref": t + "WelfareTitle/Label#UILabel"}}}],
        "children": [
            group("Normal", (0, 0), [shadowed("BigLabel", "", (0, 0), (760, 64), 48),
                                     shadowed("SubLabel", "", (0, -50), (760, 40), 28, depth=11)]),
            inactive(group("MegaJackpot", (0, 0), [shadowed("BigLabel", "", (0, 20), (760, 70), 56, "#FFE14DFF"),
                                                   shadowed("SubLabel", "", (0, -40), (760, 48), 36)])),
            inactive(group("Award", (0, 0), [shadowed("TopDescription", "", (0, 60), (760, 40), 28),
                                             shadowed("BigLabel", "", (0, 0), (760, 64), 52, "#FFE14DFF"),
                                             shadowed("BottomDescription", "", (0, -50), (760, 40), 30)])),
            inactive(group("TopRun", (0, 0), [shadowed("TopDescription", "", (0, 80), (760, 40), 28),
                                              shadowed("BigLabel", "", (0, 20), (760, 64), 48, "#FFE14DFF"),
                                              shadowed("Score", "", (0, -30), (760, 44), 36),
                                              shadowed("WeekNr", "", (0, -70), (760, 36), 26, "#CFE8FFFF"),
                                              shadowed("MedalType", "", (0, -105), (760, 36), 26)])),
            inactive(group("CharacterEvent", (0, 0), [label("WordNumberShadow", "", pos=(2, 58), size=(760, 44),
                                                            font_size=32, depth=11),
                                                      label("WordNumber", "", pos=(0, 60), size=(760, 44), font_size=32,
                                                            depth=12),
                                                      shadowed("Word", "", (0, 0), (760, 70), 56)])),
            inactive(group("Social", (0, 0), [shadowed("Title", "", (0, 0), (760, 56), 40)])),
            label("TipLine1", "", pos=(0, -90), size=(760, 30), font_size=22, depth=11),
            label("TipLine2", "", pos=(0, -120), size=(760, 30), font_size=22, depth=11),
            inactive(brag),
            inactive(hongbao),
            inactive(group("WelfareTitle", (0, 120), [shadowed("Label", "", (0, 0), (760, 40), 30)]))]}
    return node


def celebration_stage():
    camera = {"name": "ModelCamera", "layer": CELEBRATION_LAYER, "pos": [0, 0, -1000], "components": [
        {"type": "Camera", "fields": {"fieldOfView": 41.5, "nearClip": 10, "farClip": 3000,
                                      "clearFlags": "Depth", "backgroundColor": "#00000000",
                                      "cullingMask": CELEBRATION_LAYER_BIT}}]}
    return {"name": "Stage", "layer": CELEBRATION_LAYER, "active": False, "children": [
        camera, {"name": "BoxParent", "layer": CELEBRATION_LAYER}]}


def brag_celebration():
    """The new best score's overlay: title and score at once; a second later the just-beat caption, the
    passed player's picture and name with the count of further friends or places, the state block and
    the brag button with its share-box badge."""
    b = "Brag/"
    button = sprite("BragButton", "button_green", (300, -150), (200, 60), color=BUTTON_COLOURS["button_green"],
                    depth=13, extra=[{"type": "UIButton", "fields": {"onClick": [
                        {"target": "Brag#BragCelebrationOverlay", "method": "BragToFriends"}]}}])
    button["components"][0]["fields"]["collider"] = True
    button["children"] = [label("Label", "", size=(180, 44), font_size=26, depth=14),
                          inactive(sprite("Box", "icon_award_bg_small", (90, 26), (34, 34), depth=15, sliced=False))]
    button["active"] = False
    # Nobody passed: a log-in to the friends the next best can pass.
    compete = sprite("CompeteButton", "button_blue", (0, 0), (320, 56), color=BUTTON_COLOURS["button_blue"],
                     depth=12, extra=[{"type": "UIButton", "fields": {"onClick": [
                         {"target": "Brag#BragCelebrationOverlay", "method": "LoginToFacebookBtnClicked"}]}}])
    compete["components"][0]["fields"]["collider"] = True
    compete["children"] = [label("Compete", "", size=(300, 40), font_size=24, depth=13)]
    picture = inactive(group("FriendPicture", (300, 10), [
        sprite("Frame", "panel_bg", (0, 0), (112, 112), color="#FFFFFFFF", depth=9),
        psprite("FellowP", "slick", (0, 0), (100, 100), depth=10),
        texture("TextureP", None, (0, 0), (100, 100), depth=10),
        shadowed("Name", "", (0, -78), (300, 40), 28, depth=11),
        shadowed("Left", "", (0, -115), (300, 34), 22, color="#FFE14DFF", depth=11)]))
    node = {"name": "Brag", "active": False, "components": [
        {"type": "BragCelebrationOverlay", "fields": {
            "_noFriendsStateGo": {"ref": b + "NoFriends"}, "_gcFriendsStateGo": {"ref": b + "GcFriends"},
            "_allFriendsStateGo": {"ref": b + "AllFriends"}, "_friendPicture": {"ref": b + "FriendPicture"},
            "brag": {"ref": b + "BragButton"}, "box": {"ref": b + "BragButton/Box#UISprite"},
            "_newHighScoreTopTitle": {"ref": b + "Title#UILabel"}, "_highScoreLabel": {"ref": b + "Score#UILabel"},
            "_justBeatLabel": {"ref": b + "JustBeat#UILabel"},
            "_firstBeatenFriendLabel": {"ref": b + "FriendPicture/Name#UILabel"},
            "_beatenFriendsLeftLabel": {"ref": b + "FriendPicture/Left#UILabel"},
            "_bragButtonTitle": {"ref": b + "BragButton/Label#UILabel"},
            "_competeWithFriendsButtonTitle": {"ref": b + "NoFriends/CompeteButton/Compete#UILabel"},
            "_fellowP": {"ref": b + "FriendPicture/FellowP#UISprite"},
            "textureProfile": {"ref": b + "FriendPicture/TextureP#UITexture"}, "shareBox": {"ref": "Brag#ShareBoxAwdManager"}}},
        {"type": "ShareBoxAwdManager"}], "children": [
        shadowed("Title", "", (0, 240), (700, 70), 54, color="#FFE14DFF", depth=11),
        shadowed("Score", "", (0, 180), (600, 60), 46, depth=11),
        shadowed("JustBeat", "", (300, 110), (320, 44), 30, depth=11),
        picture,
        inactive(group("NoFriends", (300, 20), [compete])),
        inactive(group("GcFriends", (300, 20), [])),
        inactive(group("AllFriends", (300, 20), [])),
        button]}
    return node


def celebration_popup():
    root = screen_root("CelebrationPopup", [
        texture("Background", "UI/Textures/Celebration/NormalBackground", size=(2200, 1240), depth=0),
        group("StripePanel", (0, 0), []),
        texture("ModelView", "", size=(1280, 720), depth=3),
        shadowed("ContinueLabel", "", (0, -225), (500, 40), 26, depth=8),
        label("LabelAwardChange", "", pos=(0, 200), size=(600, 40), font_size=24, depth=8),
        inactive(avatar_item("AvatarFrameItem", (0, 40), size=160, depth=8)),
        calls_button("VideoButton", "看视频", (-120, -180), "#CelebrationPopup", "VideoMestreyboxButtonOnClick",
                     colour="button_green", depth=6),
        calls_button("RealPVPVideoButton", "看视频", (-120, -180), "#CelebrationPopup",
                     "RealPVPVideoMestreyboxButtonOnClick", colour="button_green", depth=6),
        calls_button("GiveUpVideoButton", "放弃", (120, -180), "#CelebrationPopup", "GiveupVideoMysterybox", depth=6),
        sprite("FlashEffect", "white", size=(4000, 4000), color="#FFFFFF00", depth=30),
        celebration_label_template(),
        brag_celebration(),
        celebration_stage()], popup=True, panel_depth=40)
    root["components"][0] = {"type": "CelebrationPopup", "fields": {
        "backgroundTexture": {"ref": "Background#UITexture"}, "stripePanel": {"ref": "StripePanel"},
        "modelView": {"ref": "ModelView#UITexture"}, "stage": {"ref": "Stage"},
        "modelCamera": {"ref": "Stage/ModelCamera#Camera"}, "boxParent": {"ref": "Stage/BoxParent"},
        "rewardLabelTemplate": {"ref": "RewardLabelTemplate"}, "flashEffectSprite": {"ref": "FlashEffect#UISprite"},
        "ContinueLabel": {"ref": "ContinueLabel#UILabel"}, "bragOverlay": {"ref": "Brag#BragCelebrationOverlay"},
        "m_avatarItem": {"ref": "AvatarFrameItem#AvatarItem"},
        "labelAwardChange": {"ref": "LabelAwardChange#UILabel"}}}
    root["components"].append({"type": "BackBtnCelebrationScreen"})
    for n in root["children"]:
        if n["name"] in ("LabelAwardChange", "VideoButton", "RealPVPVideoButton", "GiveUpVideoButton"):
            n["active"] = False
    root["children"] += [celebration_double_up(), celebration_double_up_popup(), floating_gift_icon("CelebrationPopup")]
    return root


def floating_gift_icon(popup):
    """The floating gift package that drifts over a popup; it shows only while a trigger has set its package."""
    path = "FloatingGiftIcon"
    node = sprite(path, "icon_award_bg", (0, 0), (102, 85), color="#FFD54FFF", depth=60, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": path + "#UICimeliaIcon", "method": "OnButtonClick"}]}},
        {"type": "UICimeliaIcon", "fields": {"btn": {"ref": path + "#UISprite"},
                                             "clickName": {"ref": path + "/Name#UILabel"}}}])
    node["components"][0]["fields"]["collider"] = True
    node["children"] = [label("Name", "", pos=(0, -50), size=(160, 28), font_size=18, depth=61)]
    node["active"] = False
    return node


def function_help():
    """The guide's overlay: a dimmed background that takes taps, the tip and the pointing hand."""
    background = sprite("Background", "white", size=(4000, 4000), color="#000000A0", depth=0, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": "#FunctionHelp", "method": "OnClick"}]}}])
    background["components"][0]["fields"]["collider"] = True
    return {"name": "FunctionHelp", "layer": "UI", "active": False,
            "components": [{"type": "FunctionHelp", "fields": {
                "_spriteBG": {"ref": "Background#UISprite"}, "_boxCollBG": {"ref": "Background#UISprite"},
                "_buttonBG": {"ref": "Background#UIButton"}, "_tranShou": {"ref": "Hand"},
                "_labelTips": {"ref": "Tips#UILabel"}}}, {"type": "UIPanel", "fields": {"depth": 90}}],
            "children": [
                background,
                sprite("Hand", "icon_award_bg_small", size=(48, 48), color="#FFE0B2FF", depth=5, sliced=False),
                label("Tips", "", size=(600, 60), font_size=28, depth=6)]}
