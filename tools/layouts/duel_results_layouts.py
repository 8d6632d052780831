"""The layouts of the trophy duel: matching, the settlement wait, the result, the season and rank-up screens, the
season, for tools/gen_screen_layouts.py."""

from layouts.kit import (
    CELEBRATION_LAYER, HAND_MADE_POPUPS, HAND_MADE_SCREENS, PROFILE_ATLAS, anchored, button, calls_button,
    dsprite, inactive, label, model_stage, model_stage_component, placeholder, psprite, screen_root, sprite,
    texture, widget)


# reward popups and the opponent panel of the run ------------------------------------------------------------

PVP_GLOW_LAYER = CELEBRATION_LAYER


def pvp_glow(name, pos, scale=46):
    """The animated glow of the duel's celebrations: rays on the model stage whose colour and turn the screen
    animates (the first ray's renderer carries the material)."""
    rays = []
    for i in range(8):
        rays.append({"name": "Ray%d" % i, "layer": PVP_GLOW_LAYER, "scale": [7.0, 0.5, 1], "rot": [0, 0, 22.5 * i],
                     "components": [{"type": "MeshRenderer", "fields": {"mesh": "@quad",
                                                                         "material": "Materials/Celebration/GlowRays"}}]})
    return {"name": name, "layer": PVP_GLOW_LAYER, "active": False, "pos": [pos[0], pos[1], 600],
            "scale": [scale, scale, scale], "children": rays}


def pvp_stage(children, position):
    """A model stage with extra nodes of its own (glows), and the component that draws it."""
    stage = model_stage()
    stage["children"] += children
    return stage, model_stage_component(position)


def pvp_treasure_cell(name, pos, parent):
    """A worn treasure of a match panel: the cell's frame (the empty cell while it holds none), the icon, the
    level badge and the name."""
    node = sprite(name, "treasure_empty", pos, (48, 48), depth=22)
    node["children"] = [inactive(sprite("Icon", "treasure_icon_01", (0, 0), (40, 40), depth=23, sliced=False)),
                        inactive(label("Lev", "", pos=(14, 16), size=(30, 16), font_size=12, depth=24)),
                        inactive(label("Name", "", pos=(0, -32), size=(80, 20), font_size=14, depth=23))]
    ref = lambda q: {"ref": "%s/%s" % (parent, q)}
    node["components"].append({"type": "TreasureItem", "fields": {
        "m_bgSprite": ref(name + "#UISprite"), "m_iconSprite": ref(name + "/Icon#UISprite"),
        "m_levelLabel": ref(name + "/Lev#UILabel"), "m_nameLable": ref(name + "/Name#UILabel")}})
    return node


def pvp_match_side(prefix, x, own, path=None):
    """One player of the match popup: avatar in its previous-season frame, nick, cups, tier badge and name,
    the super-VIP mark, and the guide where the 3D model stands."""
    head = {"name": "Head", "pos": [(-170 if own else 170), 150, 0], "children": [
        psprite("Avatar", "slick", (0, 0), (84, 84), depth=22),
        inactive(texture("Picture", "", pos=(0, 0), size=(84, 84), depth=22)),
        inactive(dsprite("PreFrame", "Frame_001", (0, 0), (104, 104), depth=23)),
        label("Nick", "", pos=(0, -62), size=(220, 34), font_size=24, depth=22),
        {"name": "Cups", "pos": [0, -96, 0], "children": [
            dsprite("CupIcon", "cup", (-30, 0), (30, 30), depth=22),
            label("CupNum", "0", pos=(10, 0), size=(60, 30), font_size=22, depth=22, align="Left")]}]}
    side = {"name": prefix, "pos": [x, 0, 0], "children": [
        head,
        inactive(dsprite("CupObj", "cup", (0, 40), (40, 40), depth=22)),
        dsprite("RankTex", "Awards_001", ((-170 if own else 170), -20), (70, 70), depth=22),
        label("RankLabel", "", pos=((-170 if own else 170), -70), size=(200, 30), font_size=22, depth=22,
              color="#FFD966FF"),
        inactive(psprite("Vip", "cjhy_003", ((-230 if own else 110), 190), (40, 30), depth=24)),
        widget("ModelAnchor", (200, 260), pos=(0, -230), depth=21),
        {"name": "Treasures", "pos": [(-170 if own else 170), -130, 0],
         "children": [pvp_treasure_cell("Cell%d" % i, (-56 + 56 * i, 0), (path or prefix) + "/Treasures")
                      for i in range(3)]}]}
    ref = lambda q: {"ref": "%s/%s" % (path or prefix, q)}
    side["components"] = [{"type": "PVPMatchRoleInfo", "fields": {
        "HeadObj": ref("Head"), "CupObj": ref("CupObj"), "IconSprite": ref("Head/Avatar#UISprite"),
        "IconTexture": ref("Head/Picture#UITexture"), "NameLabel": ref("Head/Nick#UILabel"),
        "CupNumLabel": ref("Head/Cups/CupNum#UILabel"), "CupSprite": ref("Head/Cups/CupIcon#UISprite"),
        "CupTrans": ref("Head/Cups"), "FrameTex": ref("Head/PreFrame#UISprite")}}]
    return side


def pvp_match_popup(name="PVPMatchPopUp2"):
    search = dsprite("Searching", "pvp_search", (0, 40), (120, 120), depth=24)
    search["components"].append({"type": "TweenRotation", "fields": {"from": [0, 0, 0], "to": [0, 0, -360],
                                                                      "duration": 1.2, "style": "Loop"}})
    right = pvp_match_side("RightSide", 300, False, "RightObjects/RightSide")
    stage, stage_comp = pvp_stage([], (0, -900000, 0))
    cancel = calls_button("CancelButton", "取消", (0, -250), "#PVPMatchPopUp2", "OnClickCancel", size=(200, 60), depth=30)
    root = screen_root(name, [
        sprite("Dim", "white", size=(4000, 4000), color="#000000B0", depth=0),
        sprite("Frame", "panel_bg", size=(1040, 620), color="#1F2A44FF", depth=1),
        label("Title", "匹配对手", pos=(0, 272), size=(400, 50), font_size=34, depth=3),
        pvp_match_side("LeftSide", -300, True),
        {"name": "RightObjects", "children": [right]},
        dsprite("Vs", "pvp_vs", (0, 130), (96, 72), depth=22),
        search,
        inactive(dsprite("Matched", "pvp_success", (0, 40), (120, 120), depth=24)),
        label("Time", "10秒...", pos=(0, -50), size=(260, 40), font_size=28, depth=24),
        label("Players", "", pos=(0, -100), size=(320, 30), font_size=20, depth=24, color="#B8C7E6FF"),
        inactive(label("CountDown", "3", pos=(0, 40), size=(160, 120), font_size=96, depth=26, color="#FFE14DFF")),
        inactive(label("CountDownStart", "开始!", pos=(0, 40), size=(300, 100), font_size=64, depth=26,
                       color="#FFE14DFF")),
        inactive(sprite("Shadow", "white", (320, -200), (160, 20), color="#00000060", depth=20)),
        cancel,
        texture("ModelView", "", size=(1280, 720), depth=21), stage], popup=True, panel_depth=47)
    root["components"][0] = {"type": "PVPMatchPopUp2", "fields": {
        "LeftRoleAnchor": {"ref": "LeftSide/ModelAnchor"}, "RightRoleAnchor": {"ref": "RightObjects/RightSide/ModelAnchor"},
        "TimeLabel": {"ref": "Time#UILabel"}, "MatchingRollObj": {"ref": "Searching"}, "SuccessObj": {"ref": "Matched"},
        "LeftRoleInfo": {"ref": "LeftSide#PVPMatchRoleInfo"},
        "RightRoleInfo": {"ref": "RightObjects/RightSide#PVPMatchRoleInfo"}, "ShadowObj": {"ref": "Shadow"},
        "PlayerCountLabel": {"ref": "Players#UILabel"}, "CountDownLabel": {"ref": "CountDown#UILabel"},
        "CountDownStartLabel": {"ref": "CountDownStart#UILabel"}, "LeftRankTex": {"ref": "LeftSide/RankTex#UISprite"},
        "LeftRankLabel": {"ref": "LeftSide/RankLabel#UILabel"}, "LeftVIPSprite": {"ref": "LeftSide/Vip#UISprite"},
        "RightRankTex": {"ref": "RightObjects/RightSide/RankTex#UISprite"},
        "RightRankLabel": {"ref": "RightObjects/RightSide/RankLabel#UILabel"},
        "RightVIPSprite": {"ref": "RightObjects/RightSide/Vip#UISprite"}, "m_rightObjects": {"ref": "RightObjects"},
        "m_cancelBtn": {"ref": "CancelButton"}, "modelStage": {"ref": "#UIModelStage"},
        "m_leftTreasure": [{"ref": "LeftSide/Treasures/Cell%d#TreasureItem" % i} for i in range(3)],
        "m_rightTreasure": [{"ref": "RightObjects/RightSide/Treasures/Cell%d#TreasureItem" % i} for i in range(3)]}}
    root["components"].append(stage_comp)
    return root


def pvp_player_panel(name, x, component, with_result):
    """A player of the wait and result screens: level frame around the avatar, nick, score (and the result word
    on the result screen)."""
    children = [
        sprite("Back", "panel_bg", (0, 0), (300, 190), color="#0E2242C0", depth=5),
        psprite("Avatar", "slick", (0, 40), (80, 80), depth=7),
        inactive(texture("Picture", "", pos=(0, 40), size=(80, 80), depth=7)),
        dsprite("Frame", "Frame_001", (0, 40), (104, 104), depth=8),
        label("Nick", "", pos=(0, -30), size=(260, 32), font_size=24, depth=7),
        label("Score", "", pos=(0, -66), size=(260, 36), font_size=30, depth=7, color="#FFE14DFF")]
    if with_result:
        children.append(label("Result", "", pos=(0, 120), size=(200, 44), font_size=36, depth=7))
    ref = lambda q: {"ref": "Players/%s/%s" % (name, q)}
    fields = {"m_pvpFrame": ref("Frame#UISprite"), "m_headSprite": ref("Avatar#UISprite"),
              "m_headTexture": ref("Picture#UITexture"), "m_name": ref("Nick#UILabel"), "m_score": ref("Score#UILabel")}
    if with_result:
        fields["m_result"] = ref("Result#UILabel")
    return {"name": name, "pos": [x, 0, 0], "children": children,
            "components": [{"type": component, "fields": fields}]}


def pvp_wait_settle_screen():
    stage, stage_comp = pvp_stage([], (0, -910000, 0))
    root = screen_root("PVPWaitSettleScreen", [
        sprite("Background", "white", size=(4000, 4000), color="#16325AFF", depth=0),
        label("Title", "结算中", pos=(0, 300), size=(400, 56), font_size=40, depth=3),
        label("Hint", "对手还在疾行，结果稍后在对战页揭晓", pos=(0, 250), size=(700, 34), font_size=24, depth=3,
              color="#B8C7E6FF"),
        {"name": "Players", "pos": [0, 60, 0], "children": [
            pvp_player_panel("Me", -420, "PVPWaitSettlePlayerComponent", False),
            dsprite("Vs", "pvp_vs", (0, 0), (96, 72), depth=6),
            pvp_player_panel("Other", 420, "PVPWaitSettlePlayerComponent", False)]},
        widget("CharacterAnchor", (240, 300), pos=(0, -120), depth=4),
        calls_button("ContinueButton", "返回对战", (0, -300), "#PVPWaitSettleScreen", "OnClickContinue",
                     size=(240, 64), colour="button_green", depth=20),
        texture("ModelView", "", size=(1280, 720), depth=10), stage])
    root["components"][0] = {"type": "PVPWaitSettleScreen", "fields": {
        "m_characterAnchor": {"ref": "CharacterAnchor"}, "m_myPlayer": {"ref": "Players/Me#PVPWaitSettlePlayerComponent"},
        "m_otherPlayer": {"ref": "Players/Other#PVPWaitSettlePlayerComponent"}, "modelStage": {"ref": "#UIModelStage"},
        "FooterPrefab": ""}}
    root["components"].append(stage_comp)
    return root


def pvp_result_screen():
    cups = [dsprite("Cup%d" % i, "cup", (0, 0), (48, 48), depth=24) for i in range(5)]
    grey = [dsprite("Slot%d" % i, "Icon_TrophyCup_272", (0, 0), (48, 48), depth=23) for i in range(5)]
    grid = lambda name, children: {"name": name, "pos": [-104, -150, 0], "components": [
        {"type": "UIGrid", "fields": {"arrangement": "Horizontal", "cellWidth": 52, "cellHeight": 52, "maxPerLine": 5}}],
        "children": children}
    stage, stage_comp = pvp_stage([{"name": "RoundGlowParent", "layer": PVP_GLOW_LAYER, "pos": [0, 20, 620],
                                    "scale": [40, 40, 40]}, pvp_glow("Glow", (0, 20))], (0, -920000, 0))
    close = widget("ClickArea", (1280, 720), depth=40, extra=[{"type": "UIButton", "fields": {"onClick": [
        {"target": "#PVPResultScreen2", "method": "OnClickClose"}]}}])
    close["components"][0]["fields"]["collider"] = True
    close["active"] = False
    close["children"] = [label("Continue", "点击继续", pos=(0, -310), size=(400, 36), font_size=26, depth=41,
                               color="#FFF2A0FF")]
    root = screen_root("PVPResultScreen2", [
        sprite("Background", "white", size=(4000, 4000), color="#16325AFF", depth=0),
        texture("ModelView", "", size=(1280, 720), depth=2), stage,
        label("Title", "", pos=(0, 310), size=(700, 40), font_size=28, depth=20, color="#B8C7E6FF"),
        label("Result", "", pos=(0, 255), size=(400, 70), font_size=60, depth=20, color="#FFE14DFF"),
        label("Bonus", "", pos=(0, 205), size=(300, 34), font_size=26, depth=20, color="#7CF0A0FF"),
        dsprite("RankTex", "Awards_001", (0, 40), (170, 170), depth=21),
        dsprite("RankBanner", "A_003", (0, -70), (260, 78), depth=22),
        grid("CupGray", grey), grid("Cups", cups),
        dsprite("CupLight", "pvp_light", (0, 0), (90, 90), depth=26, color="#FFFFFF00"),
        inactive({"name": "KingCounter", "pos": [0, -150, 0], "children": [
         dsprite("Icon", "cup", (-40, 0), (48, 48), depth=24),
         label("Count", "0", pos=(20, 0), size=(100, 48), font_size=40, depth=24, align="Left")]}),
        {"name": "Players", "pos": [0, 0, 0], "children": [
            pvp_player_panel("Me", -440, "PVPResultPlayerComponent", True),
            pvp_player_panel("Other", 440, "PVPResultPlayerComponent", True)]},
        close])
    # the light flash must share the slots' parent: it moves to a slot's local position
    cups_node = next(c for c in root["children"] if c["name"] == "Cups")
    light = root["children"].pop(next(i for i, c in enumerate(root["children"]) if c["name"] == "CupLight"))
    cups_node["children"].append(light)
    root["components"][0] = {"type": "PVPResultScreen2", "fields": {
        "RankTex": {"ref": "RankTex#UISprite"}, "RankBannerTex": {"ref": "RankBanner#UISprite"},
        "BonusLabel": {"ref": "Bonus#UILabel"},
        "CupTexArray": [{"ref": "Cups/Cup%d#UISprite" % i} for i in range(5)],
        "CupGrayTexArray": [{"ref": "CupGray/Slot%d#UISprite" % i} for i in range(5)],
        "CupGrid": {"ref": "Cups#UIGrid"}, "CupGrayGrid": {"ref": "CupGray#UIGrid"}, "CupObj1": {"ref": "Cups"},
        "CupGrayObj1": {"ref": "CupGray"}, "CupObj2": {"ref": "KingCounter"}, "CupLabel2": {"ref": "KingCounter/Count#UILabel"},
        "ResultLabel0": {"ref": "Title#UILabel"}, "ResultLabel1": {"ref": "Result#UILabel"},
        "CupLightSprite": {"ref": "Cups/CupLight#UISprite"}, "ClickObject": {"ref": "ClickArea"},
        "m_myPlayer": {"ref": "Players/Me#PVPResultPlayerComponent"},
        "m_otherPlayer": {"ref": "Players/Other#PVPResultPlayerComponent"},
        "m_roundEffectParent": {"ref": "ModelStage/RoundGlowParent"}, "m_glowEffect": {"ref": "ModelStage/Glow"},
        "modelStage": {"ref": "#UIModelStage"}, "FooterPrefab": ""}}
    root["components"].append(stage_comp)
    return root


def pvp_celebration_screen(name, component, title, fields, stage_position, tap_text, button):
    """The season result and rank-up screens: the glow behind a big badge, the rank name, a line under it and
    the way on."""
    stage, stage_comp = pvp_stage([{"name": "GlowParent", "layer": PVP_GLOW_LAYER, "pos": [0, 60, 620],
                                    "scale": [46, 46, 46]}, pvp_glow("Glow", (0, 60), 54)], stage_position)
    root = screen_root(name, [
        sprite("Background", "white", size=(4000, 4000), color="#101E3AFF", depth=0),
        texture("ModelView", "", size=(1280, 720), depth=2), stage,
        label("Title", title, pos=(0, 300), size=(600, 56), font_size=44, depth=20, color="#FFE14DFF"),
        dsprite("Badge", "Awards_001", (0, 60), (220, 220), depth=21),
        label("RankName", "", pos=(0, -100), size=(400, 56), font_size=44, depth=21),
        label("Line", "", pos=(0, -160), size=(500, 36), font_size=26, depth=21, color="#B8C7E6FF"),
        button], panel_depth=0)
    root["components"][0] = {"type": component, "fields": dict(fields, modelStage={"ref": "#UIModelStage"},
                                                               FooterPrefab="")}
    root["components"].append(stage_comp)
    return root


def pvp_season_result_screen():
    tap = widget("ClickArea", (1280, 720), depth=40, extra=[{"type": "UIButton", "fields": {"onClick": [
        {"target": "#PVPSeasonResultScreen", "method": "OnClickClose"}]}}])
    tap["components"][0]["fields"]["collider"] = True
    tap["active"] = False
    tap["children"] = [label("Continue", "点击继续", pos=(0, -290), size=(400, 36), font_size=26, depth=41,
                             color="#FFF2A0FF")]
    return pvp_celebration_screen("PVPSeasonResultScreen", "PVPSeasonResultScreen", "上赛季成绩", {
        "boxParent": {"ref": "ModelStage/GlowParent"}, "GlowEffect": {"ref": "ModelStage/Glow"},
        "RankTex": {"ref": "Badge#UISprite"}, "RankLabel": {"ref": "RankName#UILabel"},
        "SeasonLabel": {"ref": "Line#UILabel"}, "ClickObject": {"ref": "ClickArea"}}, (0, -930000, 0), "点击继续", tap)


def pvp_rank_up_screen():
    ok = calls_button("OkButton", "太棒了", (0, -260), "#PVPRankUpPopup", "OnClickClose", size=(220, 64),
                      colour="button_green", depth=30)
    root = pvp_celebration_screen("PVPRankUpScreen", "PVPRankUpPopup", "段位提升！", {
        "m_rankSprite": {"ref": "Badge#UISprite"}, "m_rankLabel": {"ref": "RankName#UILabel"},
        "m_roundEffectParent": {"ref": "ModelStage/GlowParent"}, "m_glowEffect": {"ref": "ModelStage/Glow"}},
        (0, -940000, 0), "", ok)
    line = next(c for c in root["children"] if c["name"] == "Line")
    line["components"][0]["fields"]["text"] = "继续对战，冲击更高段位"
    return root


def pvp_award_item(name, size, active=False):
    """One season reward tier: its coloured back, icon frame, tier name and the cups that earn it."""
    w, h = size
    node = sprite(name, "panel_bg", (0, 0), (w, h), color="#808080FF", depth=50)
    node["active"] = active
    node["children"] = [dsprite("Icon", "frame_c", (0, 14), (44, 44), depth=52),
                        label("Name", "", pos=(0, -22), size=(w - 6, 26), font_size=18, depth=52),
                        label("Cups", "", pos=(0, -40), size=(w - 6, 22), font_size=16, depth=52, color="#1F2A44FF")]
    # the item's position is its centre column and its bottom line: the widget's pivot sits at the bottom
    node["components"][0]["fields"]["pivot"] = "Bottom"
    ref = lambda q: {"ref": "%s/%s" % (name, q)}
    node["components"].append({"type": "PVPAwardItemHelper", "fields": {
        "BGSprite": {"ref": name + "#UISprite"}, "IconSprite": ref("Icon#UISprite"),
        "NameLabel": ref("Name#UILabel"), "CupNumLabel": ref("Cups#UILabel")}})
    for c in node["children"]:
        c["pos"][1] += h / 2
    return node


def pvp_award_popup():
    root = screen_root("PVPAwardPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(380, 380), color="#1F2A44FF", depth=1),
        label("Season", "", pos=(0, 150), size=(320, 44), font_size=30, depth=3, color="#FFD966FF"),
        label("Caption", "赛季奖励", pos=(0, 110), size=(320, 30), font_size=22, depth=3, color="#B8C7E6FF"),
        {"name": "Table", "pos": [-140, 90, 0]},
        pvp_award_item("NormalItem", (66, 100)), pvp_award_item("SuperItem", (280, 100)),
        button("CloseButton", "X", (170, 170), ("ClosePopup", ""), size=(50, 50))], popup=True, panel_depth=48)
    root["components"][0] = {"type": "PVPAwardPopup", "fields": {
        "normalItem": {"ref": "NormalItem#PVPAwardItemHelper"}, "superItem": {"ref": "SuperItem#PVPAwardItemHelper"},
        "SeasonLabel": {"ref": "Season#UILabel"}, "TableAnchor": {"ref": "Table"}}}
    return root


def pvp_head_award_popup():
    root = screen_root("PVPHeadAwardPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(460, 400), color="#1F2A44FF", depth=1),
        label("Title", "赛季头像框", pos=(0, 160), size=(400, 44), font_size=32, depth=3),
        label("Season", "", pos=(0, 116), size=(400, 32), font_size=24, depth=3, color="#FFD966FF"),
        psprite("Avatar", "slick", (0, 10), (110, 110), depth=4),
        inactive(dsprite("AwardFrame", "Award_Frame_Bronze", (0, 10), (160, 160), depth=5)),
        button("OkButton", "知道了", (0, -140), ("ClosePopup", ""), size=(200, 60), sprite_name="button_green")],
        popup=True, panel_depth=48)
    root["components"][0] = {"type": "PvpHeadAwardPopup", "fields": {
        "SeasonLabel": {"ref": "Season#UILabel"}, "AwardSprite": {"ref": "AwardFrame#UISprite"}}}
    return root


def pvp_competitor_ghost():
    """The opponent's panel of a duel run: background and frame, the character's head, nick, cups and score.
    The handler's node stays active so that it hears every run start; it hides itself outside duels."""
    panel = {"name": "Panel", "pos": [80, -75, 0], "children": [
        sprite("Background", "panel_bg", (0, 0), (230, 76), color="#1F2A44D0", depth=20),
        sprite("Frame", "panel_bg", (-78, 0), (64, 64), color="#FFD966FF", depth=21),
        psprite("Head", "slick", (-78, 0), (56, 56), depth=22),
        label("Nick", "", pos=(30, 18), size=(150, 28), font_size=20, depth=22, align="Left"),
        dsprite("CupIcon", "cup", (-30, -16), (22, 22), depth=22),
        label("Cups", "0", pos=(8, -16), size=(50, 24), font_size=18, depth=22, align="Left"),
        label("Score", "0", pos=(82, -16), size=(90, 26), font_size=22, depth=22, align="Left", color="#FFE14DFF")]}
    panel["components"] = [{"type": "CompetitorGhostHelper", "fields": {
        "background": {"ref": "DuelGhost/Ghost/Panel/Background#UISprite"}, "frame": {"ref": "DuelGhost/Ghost/Panel/Frame#UISprite"},
        "points": {"ref": "DuelGhost/Ghost/Panel/Score#UILabel"}, "head": {"ref": "DuelGhost/Ghost/Panel/Head#UISprite"},
        "nickName": {"ref": "DuelGhost/Ghost/Panel/Nick#UILabel"}, "rankTitle": {"ref": "DuelGhost/Ghost/Panel/Cups#UILabel"}}}]
    ghost = {"name": "Ghost", "children": [panel], "components": [{"type": "CompetitorGhostHandler", "fields": {
        "comHelper": {"ref": "DuelGhost/Ghost/Panel#CompetitorGhostHelper"}, "normalAtlas_": PROFILE_ATLAS,
        "grayAtlas_": "UI/Atlases/ProfileGray"}}]}
    return ghost


def with_competitor_ghost(root):
    root["children"].append(anchored("DuelGhost", "TopRight", (-150, -170), [pvp_competitor_ghost()]))
    return root


def pvp_selection_screen():
    """The choice between the trophy duel and the real-time race (its lobby), until the mode-select screen
    comes."""
    root = placeholder("PvpSelection", False, "对战模式")
    root["children"].append(anchored("Center", "Center", (0, 0), [
        button("DuelButton", "天天对战", (-200, 0), ("PushScreen", "PVPEntry"), size=(320, 90), sprite_name="button_green"),
        button("RaceButton", "实时对战", (200, 0), ("PushScreen", "RealPVPSinglePropScreen"), size=(320, 90))]))
    return root


HAND_MADE_SCREENS.setdefault("PvpSelection", pvp_selection_screen)
HAND_MADE_SCREENS.update({"PVPWaitSettleScreen": pvp_wait_settle_screen, "PVPResultScreen2": pvp_result_screen,
                          "PVPSeasonResultScreen": pvp_season_result_screen, "PVPRankUpScreen": pvp_rank_up_screen})
HAND_MADE_POPUPS.update({"PVPMatchPopUp2": pvp_match_popup, "PVPAwardPopup": pvp_award_popup,
                         "PVPHeadAwardPopup": pvp_head_award_popup})
_plain_ingame_ui = HAND_MADE_SCREENS["IngameUI"]
HAND_MADE_SCREENS["IngameUI"] = lambda: with_competitor_ghost(_plain_ingame_ui())
