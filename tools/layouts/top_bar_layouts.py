"""The layouts of the top bar and the slide-in banners, for tools/gen_screen_layouts.py."""

from layouts.kit import ATLAS, EXTRA_TEMPLATES, HAND_MADE_POPUPS, game_button, inactive, label, screen_root, sprite
from layouts.front_buttons_layouts import TIP_POPUPS, double_coins_tip, tip_popup


def top_bar():
    """The menus' top bar: best score on the left, hoverboards and keys in the centre, coins and the
    settings button on the right; the bar's own widget is sized to the container by the controller."""
    def counter(name, icon, icon_colour, method, width=170):
        node = sprite(name, "panel_bg", (0, 0), (width, 44), color="#2B3A40FF", depth=2, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": "#TopBar", "method": method}]}}])
        node["components"][0]["fields"]["collider"] = True
        node["children"] = [
            sprite("Shadow", "panel_bg", (0, -3), (width, 44), color="#00000055", depth=1),
            sprite("Icon", icon, (-width // 2 + 26, 0), (34, 34), color=icon_colour, sliced=False, depth=3),
            label("Label", "0", pos=(14, 0), size=(width - 60, 36), font_size=26, align="Right", depth=3)]
        return node

    def layout(name, alignment, children):
        return {"name": name, "components": [{"type": "HorizontalLayout", "fields": {
            "alignment": alignment, "padding": 12}}], "children": children}

    settings = counter("Settings", "icon_settings", "#FFFFFFFF", "SettingsClicked", width=56)
    settings["children"][2]["active"] = False
    settings["children"].append(inactive(sprite("RedDot", "badge_dot", (22, 16), (14, 14), color="#E53935FF",
                                                depth=4, sliced=False)))
    hoverboards = counter("Hoverboards", "icon_upgrades_hoverboard", "#FFFFFFFF", "RovuriredizClicked")
    hoverboards["children"].append(inactive({"name": "Tutorial", "pos": [70, 16, 0], "components": [
        {"type": "UISprite", "fields": {"atlas": ATLAS, "spriteName": "badge_dot", "width": 16, "height": 16,
                                     "color": "#FFE14DFF", "depth": 5}},
        {"type": "TutorialIconAnimation", "fields": {"_mainIcon": {"ref": "Center/Hoverboards/Tutorial#UISprite"}}}]}))
    buttons = ["Left/Score", "Center/Hoverboards", "Center/Keys", "Right/Coins", "Right/Settings"]
    root = {"name": "TopBar", "layer": "UI", "components": [
        {"type": "UIWidget", "fields": {"width": 1280, "height": 56}},
        {"type": "UIPanel", "fields": {"depth": 90}},
        {"type": "TopBar", "fields": {
            "_background": {"ref": "Background#UISprite"}, "_settingsIcon": {"ref": "Right/Settings/Icon#UISprite"},
            "_coinboxFunds": {"ref": "Right/Coins#UISprite"},
            "_coinboxFundsBackground": {"ref": "Right/Coins/Shadow#UISprite"},
            "_scoreLabel": {"ref": "Left/Score/Label#UILabel"},
            "_rovuriredizLabel": {"ref": "Center/Hoverboards/Label#UILabel"},
            "_keysLabel": {"ref": "Center/Keys/Label#UILabel"}, "_coinsLabel": {"ref": "Right/Coins/Label#UILabel"},
            "_leftLayout": {"ref": "Left#HorizontalLayout"}, "_centerLayout": {"ref": "Center#HorizontalLayout"},
            "_rightLayout": {"ref": "Right#HorizontalLayout"},
            "_buttonBackgrounds": [{"ref": b + "#UISprite"} for b in buttons],
            "_buttonShadows": [{"ref": b + "/Shadow#UISprite"} for b in buttons],
            "_hoverboardTutorial": {"ref": "Center/Hoverboards/Tutorial#TutorialIconAnimation"},
            "m_settingsRed": {"ref": "Right/Settings/RedDot#UISprite"}}}],
        "children": [
            sprite("Background", "white", (0, 0), (1280, 56), color="#FFFFFFFF", depth=0),
            layout("Left", "Left", [counter("Score", "icon_score", "#FFFFFFFF", "ScoreClicked", width=200)]),
            layout("Center", "Center", [hoverboards, counter("Keys", "icon_key", "#FFFFFFFF", "ScoreClicked",
                                                             width=130)]),
            layout("Right", "Right", [counter("Coins", "icon_coin", "#FFFFFFFF", "CoinboxClicked", width=210),
                                      settings])]}
    # The keys counter opens nothing of its own.
    root["children"][2]["children"][1]["components"] = root["children"][2]["children"][1]["components"][:1]
    return root


def mission_set_effect():
    """The sparks of the mission-set banner's count-up: a burst that the banner adds under itself and
    removes at the end of its pulse."""
    return {"name": "MissionSetEffect", "layer": "UI", "components": [{"type": "ParticleEmitter", "fields": {
        "looping": False, "playOnAwake": True, "duration": 0.4, "emissionRate": 60, "lifetime": 0.6,
        "maxParticles": 30, "startSpeed": 120, "startSize": 7, "startColorMin": "#FFE14DFF",
        "startColorMax": "#FFFFFFFF"}}]}


def try_effect_skill_finish_popup():
    """The end of an effect-skill trial run: the closing text and one OK that ends the run."""
    root = screen_root("TryEffectSkillFinishPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(640, 400), color="#2C3E66FF", depth=1),
        label("TitleLabel", "特效试用", pos=(0, 140), size=(580, 56), font_size=36, depth=3),
        label("ContentLabel", "", pos=(0, 20), size=(560, 120), font_size=26, depth=3),
        game_button("OkButton", "确定", (0, -130), "TryEffectSkillFinishPopup", "OkClicked",
                    sprite_name="button_green")],
        popup=True, panel_depth=40)
    root["components"][0] = {"type": "TryEffectSkillFinishPopup",
                             "fields": {"labelContent": {"ref": "ContentLabel#UILabel"}}}
    return root


# The front screen's popups.
HAND_MADE_POPUPS.update({name: (lambda n=name, k=lines: tip_popup(n, k)) for name, lines in TIP_POPUPS.items()})
HAND_MADE_POPUPS["TutorialDoubleCoinsPopup"] = double_coins_tip
EXTRA_TEMPLATES["Prefabs/UI/MissionSetEffect"] = mission_set_effect
