"""The layouts of the prop race's home: the hub, the prop race screen, the season and rank-list popups, for
tools/gen_screen_layouts.py."""

from layouts.kit import (
    HAND_MADE_SCREENS, anchored, calls_button, dsprite, inactive, label, placeholder, psprite, screen_root, sprite,
    texture, widget, with_text_id)
from layouts.main_road_layouts import race_sprite
from layouts.duel_results_layouts import pvp_stage


def rank_icon_templates(path):
    """One rank icon per big rank (inactive templates the rank detail widget clones): the badge, a glow
    and the rank name under it."""
    icons = []
    for level in range(1, 8):
        name = "Icon%d" % level
        icon = race_sprite(name, "PVP_dwxtb_%03d" % level, (0, 0), (88, 92), depth=24)
        icon["active"] = False
        icon["children"] = [
            inactive(race_sprite("Light", "pvp_energy_light", (0, 0), (120, 120), depth=23)),
            inactive(race_sprite("Ani", "pvp_energy_fx", (0, 0), (110, 110), depth=25)),
            label("Name", "", pos=(0, -62), size=(200, 30), font_size=22, depth=26, color="#FFE9A8FF")]
        icon["components"].append({"type": "RealPvpUpgradeAniTime", "fields": {
            "UVAni": {"ref": "%s/Templates/%s/Ani" % (path, name)},
            "rankLight": {"ref": "%s/Templates/%s/Light" % (path, name)},
            "labelName": {"ref": "%s/Templates/%s/Name#UILabel" % (path, name)}}})
        icons.append(icon)
    return {"name": "Templates", "children": icons}


STAR_ARCS = {5: [(-64, -6, 16), (-32, 6, 8), (0, 10, 0), (32, 6, -8), (64, -6, -16)],
             4: [(-48, -2, 12), (-16, 8, 4), (16, 8, -4), (48, -2, -12)],
             3: [(-32, 2, 8), (0, 8, 0), (32, 2, -8)]}


def rank_detail(path, pos):
    """The rank detail widget: rank icon, stars on their arc (or the counter past five), points and bar."""
    stars = {"name": "Stars", "pos": [0, -78, 0], "children": [
        race_sprite("Star%d" % i, "PVP_TuSu_002", (0, 0), (30, 30), depth=26) for i in range(5)]}
    for n, arc in STAR_ARCS.items():
        stars["children"].append({"name": "S%d" % n, "children": [
            {"name": "P%d" % i, "pos": [x, y, 0], "rot": [0, 0, r]} for i, (x, y, r) in enumerate(arc)]})
    sp = path + "/Stars"
    stars["components"] = [{"type": "AnglePvpStars", "fields": {
        "spriteStars": [{"ref": "%s/Star%d#UISprite" % (sp, i)} for i in range(5)],
        "s5": [{"ref": "%s/S5/P%d" % (sp, i)} for i in range(5)],
        "s4": [{"ref": "%s/S4/P%d" % (sp, i)} for i in range(4)],
        "s3": [{"ref": "%s/S3/P%d" % (sp, i)} for i in range(3)]}}]
    bar = sprite("Bar", "white", (-110, -124, 0)[:2], (220, 14), color="#FFC83DFF", depth=26, sliced=False)
    bar["components"][0]["fields"].update({"type": "Filled", "fillDirection": "Horizontal", "fillAmount": 0.0,
                                            "pivot": "Left"})
    node = {"name": path.split("/")[-1], "pos": [pos[0], pos[1], 0], "children": [
        {"name": "IconParent", "pos": [0, 10, 0]}, rank_icon_templates(path), stars,
        inactive(race_sprite("Star2", "PVP_TuSu_001", (-24, -78), (30, 30), depth=26)),
        inactive(label("StarNum", "X6", pos=(24, -78), size=(80, 30), font_size=24, depth=26, color="#FFE14DFF")),
        sprite("BarBack", "white", (0, -124), (224, 18), color="#1B2440FF", depth=25), bar,
        label("Score", "0/100", pos=(0, -124), size=(200, 20), font_size=16, depth=27),
        label("ScoreDesc", "", pos=(0, -150), size=(320, 24), font_size=16, depth=26, color="#B8C7E6FF")]}
    node["components"] = [{"type": "PvpIntegralLevelDetail", "fields": {
        "pvpStars": {"ref": sp + "#AnglePvpStars"},
        "pvpRankIconPrefabs": [{"ref": "%s/Templates/Icon%d" % (path, lv)} for lv in range(1, 8)],
        "mIconParnt": {"ref": path + "/IconParent"}, "labelRankScore": {"ref": path + "/Score#UILabel"},
        "labelRankScoreDesc": {"ref": path + "/ScoreDesc#UILabel"}, "spriteRankScore": {"ref": path + "/Bar#UISprite"},
        "spriteStar2": {"ref": path + "/Star2#UISprite"}, "labelStarNum": {"ref": path + "/StarNum#UILabel"}}}]
    return node


def reward_cell(path, name, pos, depth=30, with_name=False, icon=28):
    """A reward: the item's icon, its amount (and name)."""
    node = {"name": name, "pos": [pos[0], pos[1], 0], "children": [
        sprite("Back", "white", (0, 0), (56, 56), color="#FFFFFF30", depth=depth),
        sprite("Icon", "white", (0, 4), (icon, icon), depth=depth + 1, sliced=False),
        label("Num", "x0", pos=(0, -22), size=(60, 20), font_size=16, depth=depth + 2)]}
    fields = {"spriteIcon": {"ref": "%s/Icon#UISprite" % path}, "labelNum": {"ref": "%s/Num#UILabel" % path},
              "iconScale": icon}
    if with_name:
        node["children"].append(label("Name", "", pos=(0, 38), size=(120, 20), font_size=16, depth=depth + 2))
        fields["labelName"] = {"ref": "%s/Name#UILabel" % path}
    node["components"] = [{"type": "RealPVPRewardItem", "fields": fields}]
    return node


def real_pvp_single_prop_screen():
    name = "RealPVPSinglePropScreen"
    stage, stage_comp = pvp_stage([], (0, -1100000, 0))
    rules = {"name": "Rules", "active": False, "children": [
        sprite("Dim", "white", size=(4000, 4000), color="#000000A0", depth=40),
        sprite("Frame", "panel_bg", size=(620, 460), color="#1F2A44FF", depth=41),
        label("Title", "道具赛", pos=(0, 190), size=(500, 44), font_size=32, depth=43),
        {"name": "Scroll", "components": [
            {"type": "UIPanel", "fields": {"depth": 4, "clipping": "SoftClip", "clipRegion": [0, -10, 560, 330]}},
            {"type": "UIScrollView", "fields": {"movement": "Vertical", "dragEffect": "MomentumAndSpring",
                                                "restrictWithinPanel": True}}],
         "children": [label("Desc", "三名玩家同场竞速，拾取道具干扰对手。", pos=(0, 140), size=(540, 300), font_size=22,
                            depth=45, align="Left", overflow="ResizeHeight")]},
        widget("Drag", (560, 300), pos=(0, -10), depth=46, extra=[
            {"type": "UIDragScrollView", "fields": {"scrollView": {"ref": "Rules/Scroll#UIScrollView"}}}]),
        calls_button("Close", "关闭", (0, -200), "#RealPVPSinglePropPopup", "CloseRules", size=(180, 56), depth=47)]}
    rules["children"][4]["components"][0]["fields"]["collider"] = True
    rules["components"] = [{"type": "RealPVPSinglePropRules", "fields": {
        "labelTitle": {"ref": "Rules/Title#UILabel"}, "labelDesc": {"ref": "Rules/Scroll/Desc#UILabel"},
        "boxCollider": {"ref": "Rules/Drag#UIWidget"}, "scrollView": {"ref": "Rules/Scroll#UIScrollView"}}}]
    score = {"name": "ScoreRule", "active": False, "children": [
        sprite("Dim", "white", size=(4000, 4000), color="#000000A0", depth=40),
        sprite("Frame", "panel_bg", size=(560, 360), color="#1F2A44FF", depth=41),
        label("Title", "积分规则", pos=(0, 140), size=(400, 44), font_size=32, depth=43),
        label("Line1", "第一名：获得一颗星和最多积分", pos=(0, 70), size=(480, 30), font_size=22, depth=43),
        label("Line2", "第二名：获得积分，连胜有额外加成", pos=(0, 30), size=(480, 30), font_size=22, depth=43),
        label("Line3", "第三名：可能失去一颗星", pos=(0, -10), size=(480, 30), font_size=22, depth=43),
        calls_button("Close", "关闭", (0, -130), "#RealPVPSinglePropPopup", "CloseScoreRule", size=(180, 56), depth=47)]}
    rows = {"name": "Rows", "pos": [0, 120, 0], "children": [
        {"name": "Row0", "children": [
            label("Name", "", pos=(-200, 0), size=(160, 30), font_size=20, depth=44, align="Left"),
            {"name": "Table", "pos": [-40, 0, 0], "components": [
                {"type": "UITable", "fields": {"columns": 6, "padding": [4, 0]}}], "children": [
                reward_cell("RewardRule/Rows/Row0/Table/Cell0", "Cell0", (0, 0), depth=44, icon=24)]}]}]}
    rows["children"][0]["components"] = [{"type": "SeaonRankReward", "fields": {
        "labelRankName": {"ref": "RewardRule/Rows/Row0/Name#UILabel"},
        "table": {"ref": "RewardRule/Rows/Row0/Table#UITable"},
        "ritems": [{"ref": "RewardRule/Rows/Row0/Table/Cell0#RealPVPRewardItem"}]}}]
    reward_rule = {"name": "RewardRule", "active": False, "children": [
        sprite("Dim", "white", size=(4000, 4000), color="#000000A0", depth=40),
        sprite("Frame", "panel_bg", size=(600, 460), color="#1F2A44FF", depth=41),
        label("Title", "赛季奖励", pos=(0, 190), size=(400, 44), font_size=32, depth=43), rows,
        label("OldRank", "", pos=(0, -130), size=(540, 28), font_size=18, depth=43, color="#FFE14DFF"),
        label("UnDrop", "", pos=(0, -160), size=(540, 28), font_size=18, depth=43, color="#B8C7E6FF"),
        calls_button("Close", "关闭", (0, -200), "#RealPVPSinglePropPopup", "CloseRewardRule", size=(180, 56), depth=47)]}
    reward_rule["components"] = [{"type": "RealPVPSingleRewardHelp", "fields": {
        "tableRankReward": {"ref": "RewardRule/Rows"}, "sRanks": [{"ref": "RewardRule/Rows/Row0#SeaonRankReward"}],
        "labelOldRank": {"ref": "RewardRule/OldRank#UILabel"}, "labelUnDropInfo": {"ref": "RewardRule/UnDrop#UILabel"}}}]
    btn = lambda n, text, pos, method, size=(180, 60), colour="button_blue": calls_button(
        n, text, pos, "#RealPVPSinglePropPopup", method, size=size, colour=colour, depth=12)
    left = {"name": "Left", "pos": [-380, -30, 0], "children": [
        sprite("Card", "panel_bg", (0, 0), (380, 440), color="#1F2A44E0", depth=5),
        {"name": "Plate", "pos": [0, 190, 0], "components": [{"type": "RealPvpPlayerInfo", "fields": {
            "labelNickName": {"ref": "Left/Plate/Name#UILabel"},
            "spriteVip_ON": {"ref": "Left/Plate/VipButton/VipOn#UISprite"},
            "spriteVip_OFF": {"ref": "Left/Plate/VipButton/VipOff#UISprite"},
            "buttonVIP": {"ref": "Left/Plate/VipButton"}, "c_VIPOFF": "#FFFFFFFF"}}], "children": [
            label("Name", "玩家", pos=(0, 0), size=(260, 36), font_size=28, depth=8),
            widget("VipButton", (40, 34), pos=(150, 0), depth=9, extra=[
                {"type": "UIButton", "fields": {"onClick": [{"target": "Left/Plate#RealPvpPlayerInfo",
                                                             "method": "OnClick"}]}}], children=[
                inactive(psprite("VipOn", "cjhy_003", (0, 0), (36, 28), depth=9)),
                inactive(psprite("VipOff", "cjhy_003_001", (0, 0), (36, 28), depth=9))])]},
        rank_detail("Left/LevelDetail", (0, 70)),
        label("TopRewardCaption", "王者赛季奖励", pos=(0, -130), size=(300, 28), font_size=20, depth=8,
              color="#B8C7E6FF"),
        reward_cell("Left/TopReward", "TopReward", (0, -180), depth=8, with_name=False, icon=36)]}
    left["children"][1]["children"][1]["components"][0]["fields"]["collider"] = True  # the VIP badge's touch
    root = screen_root(name, [
        sprite("Background", "white", size=(4000, 4000), color="#24345CFF", depth=0),
        race_sprite("RankStarEffect", "pvp_energy_light", (-380, 40), (200, 200), depth=6),
        anchored("Top", "Top", (0, -100), [
            label("Title", "道具赛", pos=(0, 0), size=(600, 56), font_size=40, depth=6),
            label("Time", "", pos=(0, -44), size=(600, 30), font_size=20, depth=6, color="#B8C7E6FF")]),
        anchored("TopLeft", "TopLeft", (110, -100), [btn("BackButton", "返回", (0, 0), "OnButtonBack", (160, 56))]),
        anchored("TopRight", "TopRight", (-120, -100), [btn("RankListButton", "排行榜", (0, 0), "OnRealPvpRank", (180, 56))]),
        left,
        {"name": "Middle", "pos": [60, 0, 0], "children": [widget("PlayerAnchor", (240, 360), pos=(0, -150), depth=9)]},
        texture("ModelView", "", size=(1280, 720), depth=9),
        {"name": "Right", "pos": [420, -10, 0], "children": [
            btn("RulesButton", "规则", (0, 170), "OnRules"), btn("ScoreButton", "积分", (0, 100), "OnScore"),
            btn("SeasonRewardButton", "赛季奖励", (0, 30), "OnSeaonReward"),
            btn("CharacterButton", "换角色", (0, -40), "OnPlayerList"),
            inactive(btn("RoomButton", "好友房", (0, -110), "OnClickBtnRoom")),
            btn("StartButton", "开始匹配", (0, -200), "OnRankStart", (240, 80), "button_green"),
            btn("ResetEffectButton", "重置特效", (0, -290), "OnResetEffect")]},
        rules, score, reward_rule, stage], panel_depth=2)
    root["components"][0] = {"type": "RealPVPSinglePropPopup", "fields": {
        "labelTitle": {"ref": "Top/Title#UILabel"}, "labelTime": {"ref": "Top/Time#UILabel"},
        "labelName": {"ref": "Left/Plate/Name#UILabel"}, "playerInfo": {"ref": "Left/Plate#RealPvpPlayerInfo"},
        "levelDetail": {"ref": "Left/LevelDetail#PvpIntegralLevelDetail"},
        "reawdItem": {"ref": "Left/TopReward#RealPVPRewardItem"}, "objRule": {"ref": "Rules#RealPVPSinglePropRules"},
        "objScoreRule": {"ref": "ScoreRule"}, "objRewardRule": {"ref": "RewardRule#RealPVPSingleRewardHelp"},
        "rankStarEffect": {"ref": "RankStarEffect"}, "_btnRoom": {"ref": "Right/RoomButton"},
        "tranPlayer": {"ref": "Middle/PlayerAnchor"}, "panelCurrent": {"ref": "#UIPanel"},
        "modelStage": {"ref": "#UIModelStage"}}}
    root["components"].append(stage_comp)
    return root


def pvp_selection_hub():
    """The multiplayer hub: the prop race, the friend match, "more" and the native advert (the duel's button
    stays hidden)."""
    def mode(n, text, caption, icon, method, colour):
        node = calls_button(n, "", (0, 0), "#PvpSelection", method, size=(270, 360), colour=colour, depth=4)
        node["children"] = [dsprite("Icon", icon, (0, 50), (136, 136), depth=6) if icon == "pvp_friends" else
                            race_sprite("Icon", icon, (0, 50), (130, 136), depth=6),
                            label("Label", text, pos=(0, -70), size=(260, 44), font_size=34, depth=6),
                            label("Caption", caption, pos=(0, -120), size=(260, 30), font_size=20, depth=6,
                                  color="#E8F0FFFF")]
        return node
    more = sprite("MoreButton", "button_blue", (0, 0), (270, 360), color="#5B6C8FFF", depth=4)
    more["children"] = [race_sprite("Icon", "pvp_tb", (0, 50), (110, 110), depth=6),
                        label("Label", "更多玩法", pos=(0, -70), size=(260, 44), font_size=34, depth=6),
                        label("Caption", "敬请期待", pos=(0, -120), size=(260, 30), font_size=20, depth=6,
                              color="#E8F0FFFF")]
    grid = {"name": "Grid", "pos": [-435, 0, 0], "components": [{"type": "UIGrid", "fields": {
        "cellWidth": 290, "cellHeight": 380, "maxPerLine": 5}}], "children": [
        mode("RealPvpButton", "道具赛", "三人实时竞速", "PVP_dwxtb_003", "GoToRealPVP", "button_green"),
        mode("FriendButton", "好友约战", "邀请好友同场比拼", "pvp_friends", "GoToFriendMatch", "button_blue"),
        inactive(mode("DuelButton", "天天对战", "", "PVP_dwxtb_001", "GoToPVP", "button_blue")),
        more]}
    # The native ad card: the advertised app's icon, its title and its producer; a tap reports the click.
    advert = inactive(sprite("NativeAd", "panel_bg", (0, -250), (640, 70), color="#1F2A44E0", depth=6, extra=[
        {"type": "UIButton", "fields": {"onClick": [
            {"target": "Center/NativeAd#AdsOriginal", "method": "ClickAds"}]}},
        {"type": "AdsOriginal", "fields": {
            "_appIcon": {"ref": "Center/NativeAd/Icon#UITexture"}, "_title": {"ref": "Center/NativeAd/Text#UILabel"},
            "_desc": {"ref": "Center/NativeAd/Desc#UILabel"}, "_producer": {"ref": "Center/NativeAd/Producer#UILabel"},
            "_producerBackground": {"ref": "Center/NativeAd/ProducerBack#UISprite"},
            "_leftTopPoint": {"ref": "Center/NativeAd/LeftTop"}}}]) | {"children": [
        texture("Icon", "Textures/Ads/AppDownloadPoster", pos=(-280, 0), size=(60, 60), depth=7),
        label("Text", "", pos=(-60, 12), size=(380, 40), font_size=22, depth=7, align="Left"),
        with_text_id(label("Desc", "热门推荐", pos=(-60, -20), size=(380, 24), font_size=16, color="#B8C4E0FF",
                           depth=7, align="Left"), "NATIVE_AD_DESC"),
        sprite("ProducerBack", "panel_bg", (220, 0), (184, 26), color="#00000060", depth=7),
        label("Producer", "", pos=(220, 0), size=(180, 24), font_size=16, color="#FFE14DFF", depth=8),
        {"name": "LeftTop", "pos": [-320, 35, 0], "children": []}]})
    advert["components"][0]["fields"]["collider"] = True
    root = screen_root("PvpSelection", [
        sprite("Background", "white", size=(4000, 4000), color="#2B4372FF", depth=0),
        anchored("Top", "Top", (0, -110), [label("TitleLabel", "对战模式", size=(900, 64), font_size=44, depth=3)]),
        anchored("TopLeft", "TopLeft", (110, -110), [
            calls_button("BackButton", "返回", (0, 0), "#PvpSelection", "GoToFrontUI", size=(160, 56), depth=4)]),
        anchored("Center", "Center", (0, 20), [grid, advert])], panel_depth=2)
    root["components"][0] = {"type": "PvpSelection", "fields": {
        "_uiGrid": {"ref": "Center/Grid#UIGrid"}, "_btnPVP": {"ref": "Center/Grid/DuelButton"},
        "_btnRealPVP": {"ref": "Center/Grid/RealPvpButton"}, "_btnFriendMatch": {"ref": "Center/Grid/FriendButton"},
        "_btnMore": {"ref": "Center/Grid/MoreButton"},
        "_nativeAd": {"ref": "Center/NativeAd"},
        "_nativeAdText": {"ref": "Center/NativeAd/Text#UILabel"},
        "_nativeAdCard": {"ref": "Center/NativeAd#AdsOriginal"}}}
    return root


def real_pvp_entry_screen():
    """The room kinds of an ordinary race (one, two or three human seats) and the fight button."""
    kinds = []
    for i, text in enumerate(("单人+机器人", "双人", "三人")):
        b = calls_button("Kind%d" % (i + 1), text, (-300 + 300 * i, 40), "#RealPVPEntryScreen",
                         "OnButtonFight%d" % (i + 1), size=(260, 200), depth=4)
        b["children"] = [race_sprite("Icon", "num_%d" % (i + 1), (0, 30), (80, 80), depth=6),
                         label("Label", text, pos=(0, -55), size=(230, 40), font_size=26, depth=6, color="#1F2A44FF")]
        kinds.append(b)
    root = placeholder("RealPVPEntry", False, "实时对战")
    root["children"].append(anchored("Center", "Center", (0, 0), kinds + [
        calls_button("FightButton", "开始", (0, -190), "#RealPVPEntryScreen", "OnButtonFight", size=(260, 80),
                     colour="button_green", depth=4)]))
    root["components"][0] = {"type": "RealPVPEntryScreen", "fields": {
        "pvpModelSelSpriteObj": [{"ref": "Center/Kind%d#UISprite" % (i + 1)} for i in range(3)]}}
    return root


def season_reward_popup():
    cells = {"name": "Rewards", "pos": [-120, -40, 0], "components": [
        {"type": "UITable", "fields": {"columns": 4, "padding": [8, 0]}}], "children": [
        {"name": "Cell%d" % i, "children": [
            sprite("Back", "white", (0, 0), (72, 72), color="#FFFFFF30", depth=5),
            sprite("Icon", "white", (0, 6), (48, 48), depth=6, sliced=False),
            label("Num", "x0", pos=(0, -28), size=(70, 22), font_size=18, depth=7)]} for i in range(4)]}
    pages = [
        {"name": "Page0", "children": [
            label("RankCaption", "上赛季段位", pos=(0, 130), size=(300, 30), font_size=22, depth=4, color="#B8C7E6FF"),
            race_sprite("RankIcon", "PVP_dwxtb_001", (-90, 70), (70, 74), depth=5),
            label("CurrentRank", "", pos=(40, 70), size=(200, 36), font_size=28, depth=5)]},
        {"name": "Page1", "active": False, "children": [
            label("RankCaption", "上赛季全服排名", pos=(0, 130), size=(300, 30), font_size=22, depth=4,
                  color="#B8C7E6FF"),
            label("RankIndex", "", pos=(0, 76), size=(200, 50), font_size=44, depth=5, color="#FFE14DFF")]},
        {"name": "Page2", "active": False, "children": [
            {"name": "AreaTable", "pos": [0, 130, 0], "components": [
                {"type": "UITable", "fields": {"columns": 1}}], "children": [
                label("AreaName", "", pos=(0, 0), size=(400, 30), font_size=22, depth=4, color="#B8C7E6FF")]},
            label("RegionIndex", "", pos=(0, 76), size=(200, 50), font_size=44, depth=5, color="#FFE14DFF")]}]
    root = screen_root("RealPvpSeasonRewardPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#000000A0", depth=0),
        sprite("Frame", "panel_bg", size=(560, 420), color="#1F2A44FF", depth=1),
        label("Title", "赛季结算", pos=(0, 175), size=(400, 44), font_size=34, depth=3),
        label("ViewDesc", "", pos=(0, 20), size=(480, 30), font_size=20, depth=4)] + pages + [cells,
        calls_button("OkButton", "领取", (0, -160), "#RealPvpSeasonRewardPopup", "OnRealPvpReward", size=(200, 60),
                     colour="button_green", depth=4)], popup=True, panel_depth=49)
    root["components"][0] = {"type": "RealPvpSeasonRewardPopup", "fields": {
        "labelCurrentRank": {"ref": "Page0/CurrentRank#UILabel"}, "labelViewDesc": {"ref": "ViewDesc#UILabel"},
        "spriteRankIcon": {"ref": "Page0/RankIcon#UISprite"},
        "labelRewardNum": [{"ref": "Rewards/Cell%d/Num#UILabel" % i} for i in range(4)],
        "spriteRewardIcon": [{"ref": "Rewards/Cell%d/Icon#UISprite" % i} for i in range(4)],
        "tableReward": {"ref": "Rewards#UITable"}, "objSeasonAwards": [{"ref": "Page%d" % i} for i in range(3)],
        "labelRankIndex": {"ref": "Page1/RankIndex#UILabel"}, "labelRank_RegionIndex": {"ref": "Page2/RegionIndex#UILabel"},
        "labelAreaName": {"ref": "Page2/AreaTable/AreaName#UILabel"}, "tabelAreaName": {"ref": "Page2/AreaTable#UITable"}}}
    return root


def season_announcement_popup():
    title = {"name": "SeasonTitle", "pos": [0, 120, 0], "components": [
        {"type": "UITable", "fields": {"columns": 2, "padding": [6, 0]}}], "children": [
        label("Caption", "新赛季", pos=(-70, 0), size=(120, 40), font_size=30, depth=4),
        race_sprite("Number", "shuzi_0", (40, 0), (50, 56), depth=4)]}
    title["components"].append({"type": "RealPVPSeasonTitle", "fields": {
        "_spriteTitles": {"ref": "SeasonTitle/Number#UISprite"}, "_table": {"ref": "SeasonTitle#UITable"}}})
    root = screen_root("RealPvpSeasonAnnouncementPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#000000A0", depth=0),
        sprite("Frame", "panel_bg", size=(520, 400), color="#1F2A44FF", depth=1),
        label("Title", "新赛季开始", pos=(0, 165), size=(400, 44), font_size=34, depth=3), title,
        race_sprite("RankIcon", "PVP_dwxtb_001", (0, 30), (88, 92), depth=4),
        label("CurrentRank", "", pos=(0, -40), size=(300, 36), font_size=28, depth=4, color="#FFE14DFF"),
        label("CurrentRankTip", "", pos=(0, -85), size=(460, 30), font_size=20, depth=4),
        calls_button("OkButton", "知道了", (0, -150), "#RealPvpSeasonAnnouncementPopup", "OnRealPvp",
                     size=(200, 60), colour="button_green", depth=4)], popup=True, panel_depth=49)
    root["components"][0] = {"type": "RealPvpSeasonAnnouncementPopup", "fields": {
        "labelCurrentRank": {"ref": "CurrentRank#UILabel"}, "labelCurrentRankTip": {"ref": "CurrentRankTip#UILabel"},
        "spriteRankIcon": {"ref": "RankIcon#UISprite"}}}
    return root


def rank_row(path, name, pos):
    """One row of the rank lists: background, place, frame and avatar, badge, name, rank name, stars, VIP."""
    node = {"name": name, "pos": [pos[0], pos[1], 0], "children": [
        sprite("Background", "white", (0, 0), (620, 42), color="#F0F0F0FF", depth=12),
        label("Index", "1", pos=(-270, 0), size=(80, 30), font_size=22, depth=14),
        psprite("Head", "slick", (-190, 0), (36, 36), depth=14),
        inactive(texture("Picture", "", (-190, 0), (36, 36), depth=14)),
        psprite("Frame", "PVP_dwk_1", (-190, 0), (44, 44), depth=15),
        race_sprite("Badge", "PVP_dwxtb_001", (-130, 0), (22, 23), depth=14),
        label("Nick", "", pos=(-20, 0), size=(180, 30), font_size=20, depth=14, align="Left"),
        inactive(psprite("Vip", "cjhy_003", (-150, 14), (24, 18), depth=16)),
        label("RankName", "", pos=(150, 0), size=(120, 30), font_size=20, depth=14),
        race_sprite("StarIcon", "PVP_TuSu_001", (230, 0), (22, 22), depth=14),
        label("Stars", "0", pos=(268, 0), size=(50, 30), font_size=20, depth=14, align="Left"),
        inactive(texture("Role", "", (0, 0), (1, 1), depth=13)),
        inactive(texture("Skids", "", (0, 0), (1, 1), depth=13))]}
    node["components"] = [{"type": "UIButton", "fields": {"onClick": [{"target": path + "#RealPvpRankItem",
                                                                       "method": "OnClick"}]}},
                          {"type": "UIDragScrollView", "fields": {"scrollView": {"ref": "List/Scroll#UIScrollView"}}},
                          {"type": "RealPvpRankItem", "fields": {
                              "bgColor": "#F0F0F0FF", "nColor": "#FFFFFFFF", "oColor": "#1F5C8CFF",
                              "labelIndex": {"ref": path + "/Index#UILabel"},
                              "spriteBackground": {"ref": path + "/Background#UISprite"},
                              "spriteDwk": {"ref": path + "/Frame#UISprite"}, "spriteHead": {"ref": path + "/Head#UISprite"},
                              "textureHead": {"ref": path + "/Picture#UITexture"}, "spriteVIP": {"ref": path + "/Vip#UISprite"},
                              "spriteRank": {"ref": path + "/Badge#UISprite"}, "labelNickname": {"ref": path + "/Nick#UILabel"},
                              "labelRankName": {"ref": path + "/RankName#UILabel"},
                              "labelScore": {"ref": path + "/Stars#UILabel"}, "textureRole": {"ref": path + "/Role#UITexture"},
                              "textureSkids": {"ref": path + "/Skids#UITexture"}}}]
    node["children"][0]["components"][0]["fields"]["collider"] = True
    return node


def award_list_panel(path):
    """The rank-list rewards: titled sections of place brackets, each with its reward cells."""
    p = path + "/Scroll/Table"
    row = {"name": "Row0", "children": [
        label("Title", "", pos=(-180, 0), size=(140, 30), font_size=20, depth=64, align="Left"),
        {"name": "Cells", "pos": [-40, 0, 0], "components": [{"type": "UIGrid", "fields": {
            "cellWidth": 64, "cellHeight": 40}}], "children": [
            {"name": "Cell0", "children": [sprite("Icon", "white", (0, 0), (28, 28), depth=64, sliced=False),
                                           label("Num", "x0", pos=(22, -10), size=(50, 18), font_size=14, depth=65)],
             "components": [{"type": "AwardItems", "fields": {
                 "spriteIcon": {"ref": p + "/Row0/Cells/Cell0/Icon#UISprite"},
                 "labelNum": {"ref": p + "/Row0/Cells/Cell0/Num#UILabel"}, "iconWidth": 28}}]}]}]}
    row["components"] = [{"type": "AwardListItem", "fields": {
        "labelTitle": {"ref": p + "/Row0/Title#UILabel"},
        "awardItems": [{"ref": p + "/Row0/Cells/Cell0#AwardItems"}], "transParnt": {"ref": p + "/Row0/Cells"}}}]
    node = inactive({"name": path.split("/")[-1], "children": [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=60),
        sprite("Frame", "panel_bg", size=(520, 420), color="#1F2A44FF", depth=61),
        label("Caption", "排行奖励", pos=(0, 180), size=(300, 40), font_size=30, depth=63),
        label("RegionRule", "地区排名按你所在地区统计", pos=(0, 145), size=(460, 26), font_size=18, depth=63,
           color="#B8C7E6FF"),
        {"name": "Scroll", "components": [
         {"type": "UIPanel", "fields": {"depth": 62, "clipping": "SoftClip", "clipRegion": [0, 0, 480, 290]}},
         {"type": "UIScrollView", "fields": {"movement": "Vertical", "dragEffect": "MomentumAndSpring"}}],
         "children": [{"name": "Table", "pos": [0, 120, 0], "components": [
          {"type": "UITable", "fields": {"columns": 1, "padding": [0, 6]}}], "children": [
          label("Title0", "", pos=(0, 0), size=(440, 30), font_size=22, depth=64, color="#FFE14DFF"), row]}]},
        calls_button("Close", "X", (230, 180), "#RealPvpRankListPopup", "OnRuleClose", size=(48, 48), depth=66)]})
    node["components"] = [{"type": "AwardListPopup", "fields": {
        "labelTitle": [{"ref": p + "/Title0#UILabel"}], "listAwardItems": [{"ref": p + "/Row0#AwardListItem"}],
        "tranParnts": {"ref": p}, "table": {"ref": p + "#UITable"},
        "labelRankRule_Region": {"ref": path + "/RegionRule#UILabel"},
        "scroll_award": {"ref": path + "/Scroll#UIScrollView"}}}]
    return node


def rank_list_popup():
    rows = [rank_row("List/Scroll/Rows/Row%d" % i, "Row%d" % i, (0, -44 * i)) for i in range(9)]
    lst = {"name": "List", "pos": [0, -20, 0], "children": [
        {"name": "Scroll", "components": [
            {"type": "UIPanel", "fields": {"depth": 11, "clipping": "SoftClip", "clipRegion": [0, -150, 640, 380]}},
            {"type": "UIScrollView", "fields": {"movement": "Vertical", "dragEffect": "MomentumAndSpring",
                                                "restrictWithinPanel": True}}],
         "children": [{"name": "Rows", "pos": [0, 20, 0], "children": rows}]}]}
    lst["components"] = [{"type": "RealPvpRankList", "fields": {
        "_rankItems": [{"ref": "List/Scroll/Rows/Row%d#RealPvpRankItem" % i} for i in range(9)],
        "_scroll": {"ref": "List/Scroll#UIScrollView"}, "_panel": {"ref": "List/Scroll#UIPanel"}}}]

    def tab(i, text, method):
        n = "Tab%d" % i
        node = calls_button(n, "", (-110 + 220 * i, 190), "#RealPvpRankListPopup", method, size=(200, 52), depth=6)
        node["children"] = [sprite("On", "button_green", (0, 0), (200, 52), color="#35B04AFF", depth=7),
                            inactive(sprite("Off", "button_blue", (0, 0), (200, 52), color="#3D5A8CFF", depth=7)),
                            with_text_id(label("Label", text, pos=(0, 0), size=(180, 40), font_size=24, depth=8),
                                         ("UI_LAYOUT_PVP_NATIONAL", "UI_LAYOUT_PVP_REGIONAL")[i])]
        node["components"].append({"type": "RealPvpRankTab", "fields": {
            "spriteEnable": {"ref": n + "/On#UISprite"}, "spriteDisable": {"ref": n + "/Off#UISprite"},
            "labelTxt": {"ref": n + "/Label#UILabel"}, "functionIndex": i}})
        return node
    area = {"name": "AreaTable", "pos": [200, 246, 0], "components": [
        {"type": "UITable", "fields": {"columns": 2, "padding": [6, 0]}}], "children": [
        label("AreaCaption", "我的地区", pos=(-60, 0), size=(110, 26), font_size=18, depth=5, color="#B8C7E6FF"),
        label("AreaName", "", pos=(40, 0), size=(110, 26), font_size=18, depth=5)]}
    root = screen_root("RealPvpRankListPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#000000A0", depth=0),
        sprite("Frame", "panel_bg", size=(700, 600), color="#1F2A44FF", depth=1),
        label("SeasonTitle", "", pos=(-200, 250), size=(260, 36), font_size=26, depth=4, align="Left"),
        label("Time", "", pos=(-200, 220), size=(260, 26), font_size=18, depth=4, align="Left"),
        area, tab(0, "全国榜", "SelectionNational"), tab(1, "地区榜", "SelectionRegion"),
        inactive({"name": "RankObj"}), inactive({"name": "RankObjLimit"}), lst,
        inactive({"name": "Empty", "children": [
         race_sprite("Icon", "PVP_dwxtb_001", (0, 30), (88, 92), depth=5),
         label("Text", "暂无排名，比赛后再来看看", pos=(0, -50), size=(460, 30), font_size=22, depth=5,
               color="#B8C7E6FF")]}),
        calls_button("RuleButton", "奖励", (-250, -260), "#RealPvpRankListPopup", "OnRule", size=(140, 52), depth=6),
        calls_button("CloseButton", "X", (320, 270), "#RealPvpRankListPopup", "ClickClose", size=(52, 52), depth=6),
        award_list_panel("Reward")], popup=True, panel_depth=48)
    root["components"][0] = {"type": "RealPvpRankListPopup", "fields": {
        "labelTime": {"ref": "Time#UILabel"}, "labelSeasonTitle": {"ref": "SeasonTitle#UILabel"},
        "reward": {"ref": "Reward#AwardListPopup"},
        "rankTabs": [{"ref": "Tab0#RealPvpRankTab"}, {"ref": "Tab1#RealPvpRankTab"}],
        "labelAreaName": {"ref": "AreaTable/AreaName#UILabel"}, "tableAreaName": {"ref": "AreaTable#UITable"},
        "objRank": {"ref": "RankObj"}, "objRank_Limit": {"ref": "RankObjLimit"},
        "_realPvpRankList": {"ref": "List#RealPvpRankList"}, "objEmpty": {"ref": "Empty"}}}
    return root


HAND_MADE_SCREENS.update({"RealPVPSinglePropScreen": real_pvp_single_prop_screen, "PvpSelection": pvp_selection_hub,
                          "RealPVPEntry": real_pvp_entry_screen})
