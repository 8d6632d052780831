"""The limited-offer popups, for tools/gen_screen_layouts.py (register(g) with g the generator module):
"LimitedBoardPopup" (one board with its model, texts, theme row, countdown and board action button),
"LimitedCharacterPopup" (one character with its model, outfit row, countdown and character action button)
and "FreeCharacterPopup" (the free trial: the character, its name, the time left and the video button).
Each draws its model on a model stage of its own into its "ModelView" picture; the guide "ModelAnchor"
says where the model stands."""

from layouts.kit import clocked
STAGES = {"LimitedBoardPopup": -1420000, "LimitedCharacterPopup": -1430000, "FreeCharacterPopup": -1440000}


def register(g):
    label, sprite, screen_root, inactive = g.label, g.sprite, g.screen_root, g.inactive

    def frame(title):
        return [sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
                sprite("Outline", "panel_bg", size=(900, 560), color="#0B2A55FF", depth=40),
                sprite("Frame", "panel_bg", size=(884, 544), color="#17488CFF", depth=41),
                sprite("Splat", "panel_bg", (-190, 40), (420, 380), color="#2A6BC2FF", depth=42),
                sprite("Ribbon", "white", (0, 238), (884, 56), color="#DF3C00FF", depth=43),
                label("Title", title, pos=(0, 238), size=(800, 50), font_size=34, depth=44)]

    def countdown(path):
        return inactive(clocked({"name": "Timer", "pos": [200, 150, 0], "components": [
            {"type": "TimerHelper", "fields": {"_background": {"ref": path + "Timer/Back#UISprite"},
                                               "_timerTime": {"ref": path + "Timer/Time#UILabel"}}}],
            "children": [sprite("Back", "panel_bg", (0, 0), (260, 40), color="#DF3C00FF", depth=46),
                         label("Time", "", size=(250, 34), font_size=24, depth=47)]}))

    def coin_box():
        return {"name": "CoinBox", "pos": [330, 238, 0], "children": [
            sprite("Back", "panel_bg", (0, 0), (170, 40), color="#00000070", depth=45),
            sprite("Coin", "icon_coin", (-64, 0), (30, 30), sliced=False, depth=46),
            label("Amount", "0", pos=(14, 0), size=(120, 34), font_size=24, depth=46)]}

    def stage(root, name):
        root["children"] += [g.texture("ModelView", "", size=(1280, 720), depth=48), g.model_stage()]
        root["components"].append(g.model_stage_component((0, STAGES[name], 0)))
        return root

    # ---- the limited board -------------------------------------------------------------------------

    def limited_board_popup():
        shifter = {"name": "ThemeRow", "pos": [100, -120, 0], "children": [
            g.in_row(g.hoverboard_theme_button("ThemeDefault", (0, 0), True), "ThemeRow/"),
            g.in_row(g.hoverboard_theme_button("ThemeCustom", (100, 0), True), "ThemeRow/"),
            sprite("Marker", "white", (0, -52), (70, 6), color="#0E3650FF", depth=67)],
            "components": [{"type": "UIHoverboardThemeShifter", "fields": {
                "_defaultHoverboardThemeButton": {"ref": "ThemeRow/ThemeDefault#HoverboardThemeButton"},
                "_customHoverboardThemeButton": {"ref": "ThemeRow/ThemeCustom#HoverboardThemeButton"},
                "_selectedMarker": {"ref": "ThemeRow/Marker"}}}]}
        children = frame("限时滑板") + [
            g.widget("ModelAnchor", (300, 300), pos=(-190, 40)),
            {"name": "CenterAnchor", "pos": [200, 0, 0]},
            label("Name", "", pos=(200, 90), size=(420, 50), font_size=36, depth=46),
            inactive({"name": "ThemePower", "pos": [200, 90, 0], "children": [
                label("Title", "", size=(420, 50), font_size=36, color="#FFE14DFF", depth=46),
                label("Combine", "", pos=(0, -36), size=(420, 30), font_size=20, depth=46)]}),
            label("PowerCaption", "", pos=(200, 40), size=(420, 30), font_size=22, color="#DDE7EEFF", depth=46),
            sprite("PowerIcon", "white", (-10, 6), (28, 28), color="#FFE14DFF", depth=46),
            label("Description", "", pos=(210, 6), size=(380, 60), font_size=22, depth=46),
            label("Limited", "", pos=(200, -30), size=(420, 60), font_size=20, color="#8CDCFFFF", depth=46),
            shifter, countdown(""), coin_box(),
            {"name": "SelectButtonAnchor", "pos": [200, -210, 0], "children": [
                g.in_row(g.board_action_button("ActionButton", (0, 0)), "SelectButtonAnchor/")]},
            g.button("CloseButton", "X", (420, 250), ("ClosePopup", ""), size=(56, 56), depth=49)]
        root = screen_root("LimitedBoardPopup", children, popup=True, panel_depth=40)
        root["components"][0] = {"type": "LimitedBoardPopup", "fields": {
            "_modelAnchor": {"ref": "ModelAnchor"}, "_centerAnchor": {"ref": "CenterAnchor"},
            "_nameLabel": {"ref": "Name#UILabel"}, "_staticPowerupLabel": {"ref": "PowerCaption#UILabel"},
            "_combinePowerupLabel": {"ref": "ThemePower/Combine#UILabel"},
            "_descriptionLabel": {"ref": "Description#UILabel"}, "_powerIcon": {"ref": "PowerIcon#UISprite"},
            "_themeLimitedLabel": {"ref": "Limited#UILabel"}, "_themePower": {"ref": "ThemePower"},
            "_themePowerLabel": {"ref": "ThemePower/Title#UILabel"}, "_coinBoxAnchor": {"ref": "CoinBox"},
            "_hoverboardThemeShifter": {"ref": "ThemeRow#UIHoverboardThemeShifter"},
            "SelectButtonAnchor": {"ref": "SelectButtonAnchor"},
            "_rovurirediZelectButton": {"ref": "SelectButtonAnchor/ActionButton#BoardActionButtonView"},
            "TimerAnchor": {"ref": "Timer"}, "timerHelper": {"ref": "Timer#TimerHelper"},
            "coinBox": {"ref": "CoinBox"}, "coinLabel": {"ref": "CoinBox/Amount#UILabel"},
            "modelStage": {"ref": "#UIModelStage"}}}
        return stage(root, "LimitedBoardPopup")

    g.HAND_MADE_POPUPS["LimitedBoardPopup"] = limited_board_popup

    # ---- the limited character -----------------------------------------------------------------------

    def theme_button(name, x):
        return g.outfit_button(name, x, 64, 52)

    def limited_character_popup():
        shifter = inactive({"name": "ThemeShifter", "pos": [130, -110, 0], "components": [
            {"type": "UICharacterThemeShifter", "fields": {
                "_defaultCharacterThemeButton": {"ref": "ThemeShifter/DefaultThemeBtn"},
                "_customCharacterThemeButton": {"ref": "ThemeShifter/1CharThemeBtn"},
                "_selectedMarker": {"ref": "ThemeShifter/Marker"}}}],
            "children": [sprite("Marker", "outfit_marker", (0, 0), (76, 76), color="#FFD600FF", depth=51),
                         theme_button("DefaultThemeBtn", 0), theme_button("1CharThemeBtn", 80)]})
        action = g.character_action_button("ActionButton", (0, 0), "LimitedCharacterPopup", "SelectButtonAnchor/")
        # drawn over the popup's frame
        def lift(node):
            for c in node.get("components", []):
                if "depth" in c.get("fields", {}):
                    c["fields"]["depth"] += 47
            for child in node.get("children", []):
                lift(child)
        lift(action)
        children = frame("限时角色") + [
            g.widget("ModelAnchor", (300, 340), pos=(-190, 20)),
            {"name": "CenterAnchor", "pos": [200, 0, 0]},
            label("Name", "", pos=(200, 80), size=(420, 50), font_size=36, depth=46),
            label("ThemeLimited", "", pos=(200, 20), size=(420, 70), font_size=22, color="#8CDCFFFF", depth=46),
            shifter, countdown(""), coin_box(),
            {"name": "SelectButtonAnchor", "pos": [200, -210, 0], "children": [action]},
            g.button("CloseButton", "X", (420, 250), ("ClosePopup", ""), size=(56, 56), depth=49)]
        root = screen_root("LimitedCharacterPopup", children, popup=True, panel_depth=40)
        a = "SelectButtonAnchor/ActionButton"
        root["components"][0] = {"type": "LimitedCharacterPopup", "fields": {
            "_centerAnchor": {"ref": "CenterAnchor"}, "SelectButtonAnchor": {"ref": "SelectButtonAnchor"},
            "TimerAnchor": {"ref": "Timer"}, "_characterAnchor": {"ref": "ModelAnchor"},
            "_coinBoxAnchor": {"ref": "CoinBox"}, "_nameLabel": {"ref": "Name#UILabel"},
            "_themeLimitedLabel": {"ref": "ThemeLimited#UILabel"},
            "_characterThemeShifter": {"ref": "ThemeShifter#UICharacterThemeShifter"},
            "coinBox": {"ref": "CoinBox"}, "coinLabel": {"ref": "CoinBox/Amount#UILabel"},
            "timerHelper": {"ref": "Timer#TimerHelper"},
            "_characterSelectButton": {"ref": a + "#ActivateItemButton"},
            "modelStage": {"ref": "#UIModelStage"}}}
        return stage(root, "LimitedCharacterPopup")

    g.HAND_MADE_POPUPS["LimitedCharacterPopup"] = limited_character_popup

    # ---- the free character trial --------------------------------------------------------------------

    def free_character_popup():
        root = screen_root("FreeCharacterPopup", [
            sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
            sprite("Frame", "panel_bg", size=(680, 440), color="#2C3E66FF", depth=1), g.character_view(),
            label("Title", "免费试玩", pos=(110, 160), size=(420, 50), font_size=34, depth=3),
            label("Name", "", pos=(110, 100), size=(420, 44), font_size=30, color="#FFE14DFF", depth=3),
            label("Hint", "观看视频，免费试玩10分钟", pos=(110, 40), size=(420, 60), font_size=22, depth=3),
            sprite("TimeBack", "panel_bg", (110, -40), (220, 44), color="#DF3C00FF", depth=3),
            label("Time", "00:00:00", pos=(110, -40), size=(210, 40), font_size=26, depth=4),
            g.game_button("PlayButton", "免费试玩", (110, -140), "FreeCharacterPopup", "OnClickFreePlay",
                          sprite_name="button_green"),
            g.button("CloseButton", "X", (300, 190), ("ClosePopup", ""), size=(56, 56), depth=4)],
            popup=True, panel_depth=42)
        root["components"][0] = {"type": "FreeCharacterPopup", "fields": {
            "m_characterNameLabel": {"ref": "Name#UILabel"}, "m_timeLabel": {"ref": "Time#UILabel"},
            "characterView": {"ref": "CharacterView#UITexture"}}}
        return root

    g.HAND_MADE_POPUPS["FreeCharacterPopup"] = free_character_popup
