"""The scheduled events' popups, for tools/gen_screen_layouts.py (register(g) with g the generator module):
"EventsPopup" (the running event with its 3D element over the splat) and "CharacterNameEventPopup" (the
letter event's strip of characters, spelled name and skip). Each draws its models on a model stage of
its own into its "ModelView" picture; the events popup's guide "TopSplat" says where its model stands,
the letter popup's strip stands on its stage ("CharacterStrip").
The two small element models the events popup makes live beside them under Prefabs/UI/EventElements."""

from layouts.kit import clocked
import functools

STAGES = {"EventsPopup": -1400000, "CharacterNameEventPopup": -1410000}
# The letter strip: 77 strip units between the characters are 230 layout units; a character stands
# LETTER_MODEL_UNIT strip units per model unit at scale 1 (about 180 layout units tall when focused).
LETTER_STRIP_SCALE = round(230 / 77, 4)
LETTER_STRIP_FOOT = -36
LETTER_MODEL_UNIT = 0.3
MYSTERY_POWERUP_ELEMENT = "Prefabs/UI/EventElements/MysteryPowerup"
RED_PACKET_ELEMENT = "Prefabs/UI/EventElements/RedPacket"
# The events popup keeps the sizes of its design (a panel about 280 units wide) and is drawn larger.
EVENTS_PANEL_SCALE = 1.7


def register(g):
    label, sprite, screen_root = g.label, g.sprite, g.screen_root

    hidden = g.inactive

    own_button = functools.partial(g.own_button, inset=(12, 8))

    def with_stage(root, name):
        root["children"] += [g.texture("ModelView", "", size=(1280, 720), depth=45), g.model_stage()]
        root["components"].append(g.model_stage_component((0, STAGES[name], 0)))
        return root

    def element(name, mesh):
        return lambda: {"name": name, "components": [{"type": "MeshRenderer", "fields": {"mesh": mesh}}]}

    # ---- the events popup ---------------------------------------------------------------------------

    def events_popup():
        own = "#TGEventsPopup"
        p = "Panel/"
        groups = {"name": "StateGroups", "pos": [0, 0, 0], "children": [
            hidden({"name": t, "children": [sprite("Ribbon", "white", (0, 146), (200, 10), color=c, depth=43)]})
            for t, c in [("SpecialPowerBoard", "#4FC3F7FF"), ("SuperMysteryBox", "#FFB300FF"),
                         ("ExpiredLimitedCharacter", "#BA68C8FF"), ("BiggerJackpot", "#FFD54FFF"),
                         ("MysteryPowerup", "#81C784FF"), ("WechatHongbao", "#E53935FF"),
                         ("ExpiredLimitedBoard", "#4DB6ACFF"), ("CharacterDay", "#FF8A65FF")]]}
        stripes = {"name": "Stripes", "pos": [0, 0, 0], "children": [
            sprite("Stripe%d" % i, "white", (0, 118 - 14 * i), (270, 5), color="#00A6FFFF", depth=42)
            for i in range(3)]}
        countdown = clocked({"name": "Countdown", "pos": [0, -92, 0], "components": [
            {"type": "TimerHelper", "fields": {"_background": {"ref": p + "Countdown/Back#UISprite"},
                                               "_timerTime": {"ref": p + "Countdown/Time#UILabel"}}}],
                     "children": [sprite("Back", "panel_bg", (0, 0), (150, 24), color="#00A6FFFF", depth=46),
                                  label("Time", "", size=(144, 22), font_size=16, depth=47)]})
        # The second title line: its layout size is the size a title of up to six characters keeps.
        # It fills the gap between the splat with its element and the description box, so a long
        # title shrinks to the box's width instead of covering the artwork.
        title = {"name": "TitleLine", "pos": [120, 0, 0], "children": [
            label("TitleLabel", "", pos=(-120, 0), size=(250, 30), font_size=28, depth=47, overflow="ShrinkContent")]}
        two_lines = {"name": "TwoLinesDescription", "pos": [0, 0, 0], "children": [
            label("MessageTitle", "", pos=(0, -36), size=(250, 24), font_size=17, depth=47),
            label("MessageSecondTitle", "", pos=(0, -60), size=(250, 22), font_size=14, color="#CFE8FFFF",
                  depth=47)]}
        jackpot_top = hidden({"name": "JackpotTopElements", "children": [
            label("JackpotsDescription", "", pos=(0, -30), size=(250, 24), font_size=17, depth=47)]})
        jackpot_bottom = hidden({"name": "JackpotBottomElements", "children": [
            label("MBCaption", "普通宝箱", pos=(-64, -50), size=(120, 18), font_size=12, color="#FFE9A8FF", depth=47),
            label("SMBCaption", "超级宝箱大奖", pos=(64, -50), size=(120, 18), font_size=12, color="#FFE9A8FF",
                  depth=47),
            label("MBJackpot", "", pos=(-60, -68), size=(110, 22), font_size=16, color="#FFE14DFF", depth=47),
            label("SMBJackpot", "", pos=(68, -68), size=(110, 22), font_size=16, color="#FFE14DFF", depth=47),
            # The coins stand beside the amounts: their group sits left of the amounts' places.
            {"name": "Coins", "pos": [-66, 0, 0], "children": [
                sprite("CoinLeft", "icon_coin", (-58, -66), (18, 18), sliced=False, depth=48),
                sprite("CoinRight", "icon_coin", (70, -66), (18, 18), sliced=False, depth=48)]}]})
        goto = own_button("GoToItemButton", "", (0, -124), own, "GoToEventItem", size=(150, 36), depth=46, font=18)
        panel = {"name": "Panel", "pos": [0, 0, 0], "scale": [EVENTS_PANEL_SCALE, EVENTS_PANEL_SCALE, 1], "children": [
            sprite("Outline", "panel_bg", (0, 0), (290, 315), color="#0B2A55FF", depth=41),
            sprite("Fill", "panel_bg", (0, 0), (279, 303), color="#17488CFF", depth=42),
            stripes, groups,
            sprite("Glow", "white", (0, 70), (200, 120), color="#8CDCFF55", depth=43),
            sprite("TopSplat", "panel_bg", (0, 72), (170, 110), color="#FFE24DFF", depth=43),
            label("HoursLabel", "", pos=(0, 134), size=(250, 24), font_size=17, color="#FFE14DFF", depth=47),
            title,
            sprite("DescriptionBox", "panel_bg", (0, -48), (260, 64), color="#0E3C78FF", depth=43),
            two_lines, jackpot_top, jackpot_bottom, countdown, goto,
            own_button("CloseButton", "关闭", (118, 138), own, "ClickClose", size=(50, 30), colour="button_blue",
                       depth=48, font=14)]}
        root = screen_root("EventsPopup", [sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
                                           panel], popup=True, panel_depth=40)
        ref = lambda path: {"ref": p + path}
        root["components"][0] = {"type": "TGEventsPopup", "fields": {
            "_hoursLabel": ref("HoursLabel#UILabel"), "_titleLabel": ref("TitleLine/TitleLabel#UILabel"),
            "_clockLabel": ref("Countdown/Row/Time#UILabel"),
            "_messageTitleLabel": ref("TwoLinesDescription/MessageTitle#UILabel"),
            "_messageSecondTitleLabel": ref("TwoLinesDescription/MessageSecondTitle#UILabel"),
            "_checkItOutLabel": ref("GoToItemButton/Label#UILabel"),
            "_jackpotsDescriptionLabel": ref("JackpotTopElements/JackpotsDescription#UILabel"),
            "_MBJackpotLabel": ref("JackpotBottomElements/MBJackpot#UILabel"),
            "_SMBJackpotLabel": ref("JackpotBottomElements/SMBJackpot#UILabel"),
            "_twoLinesDescription": ref("TwoLinesDescription"), "_jackpotBottomElements": ref("JackpotBottomElements"),
            "_jackpotTopElements": ref("JackpotTopElements"), "_goToItemButton": ref("GoToItemButton"),
            "_bgFill": ref("Fill#UISprite"), "_bgOutline": ref("Outline#UISprite"),
            "_coinLeft": ref("JackpotBottomElements/Coins/CoinLeft"),
            "_coinRight": ref("JackpotBottomElements/Coins/CoinRight"),
            "_bottomDescriptionBoxSprite": ref("DescriptionBox#UISprite"), "_topSplatSprite": ref("TopSplat#UISprite"),
            "_glowEffectSprite": ref("Glow#UISprite"), "_stripes": ref("Stripes"), "_stateGroups": ref("StateGroups"),
            "m_timerHelper": ref("Countdown#TimerHelper"), "modelStage": {"ref": "#UIModelStage"}}}
        return with_stage(root, "EventsPopup")

    # ---- the letter event popup ---------------------------------------------------------------------

    def character_name_event_popup():
        own = "#CharacterNameEventPopup"
        skip = own_button("SkipButton", "", (300, -232), own, "OnSkipClicked", size=(190, 60), depth=46)
        skip["children"] = [label("Label", "跳过", pos=(-40, 0), size=(80, 40), font_size=26, depth=47),
                            sprite("Key", "icon_key", (28, 0), (30, 30), sliced=False, depth=47),
                            label("KeyAmount", "", pos=(64, 0), size=(50, 40), font_size=26, depth=47)]
        inactive = {"name": "EventDescriptionBox", "pos": [0, -160, 0], "children": [
            sprite("Back", "panel_bg", (0, 0), (560, 96), color="#5A2E0EFF", depth=43),
            label("Title", "", pos=(0, 22), size=(520, 34), font_size=26, color="#FFE14DFF", depth=47),
            label("Tips", "", pos=(0, -18), size=(540, 30), font_size=20, depth=47)]}
        active = hidden({"name": "EventDescriptionBoxActive", "pos": [0, -160, 0], "children": [
            sprite("Back", "panel_bg", (0, 0), (560, 96), color="#FEE68CFF", depth=43),
            label("NameShadow", "", pos=(2, 16), size=(520, 44), font_size=36, depth=46),
            label("Name", "", pos=(0, 18), size=(520, 44), font_size=36, depth=47),
            label("Line", "", pos=(0, -28), size=(520, 26), font_size=18, color="#8F4500FF", depth=47)]})
        # the wardrobe action button for the focused character, drawn over the popup's frame
        action = g.character_action_button("ActionButton", (-290, -250), "CharacterNameEventPopup")
        def lift(node):
            for c in node.get("components", []):
                if "depth" in c.get("fields", {}):
                    c["fields"]["depth"] += 43
            for child in node.get("children", []):
                lift(child)
        lift(action)
        root = screen_root("CharacterNameEventPopup", [
            sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
            sprite("Frame", "panel_bg", (0, 0), (920, 600), color="#B5651DFF", depth=41),
            sprite("Inner", "panel_bg", (0, 10), (880, 540), color="#7A3E12FF", depth=42),
            # The titles keep clear of the screen's top left, where the letter banners come down.
            label("FirstTitle", "", pos=(0, 262), size=(560, 40), font_size=30, color="#FFE14DFF", depth=47),
            label("SecondTitle", "", pos=(0, 226), size=(560, 32), font_size=24, depth=47),
            label("Timer", "", pos=(0, 192), size=(500, 28), font_size=20, color="#FFE9A8FF", depth=47),
            {"name": "StartArrow", "pos": [-360, 10, 0], "children": [
                sprite("Back", "panel_bg", (0, 0), (100, 40), color="#35B04AFF", depth=46),
                label("Label", "", size=(96, 34), font_size=20, depth=47)]},
            hidden({"name": "EndArrow", "pos": [360, 10, 0], "children": [
                sprite("Back", "panel_bg", (0, 0), (100, 40), color="#E53935FF", depth=46),
                label("Label", "", size=(96, 34), font_size=20, depth=47)]}),
            label("NextArrow", "", pos=(230, 150), size=(140, 28), font_size=20, color="#FFE9A8FF", depth=47),
            label("FocusedName", "", pos=(0, -88), size=(400, 36), font_size=28, depth=47),
            # over the character on the left, the one completed last
            hidden({"name": "CompleteSign", "pos": [-230, 150, 0], "children": [
                sprite("Check", "checkmark", (-60, 0), (36, 36), sliced=False, depth=47),
                label("Label", "已完成", pos=(10, 0), size=(120, 36), font_size=24, color="#7CFC9AFF", depth=47)]}),
            inactive, active, skip, action,
            own_button("CloseButton", "关闭", (420, 270), own, "ClickClose", size=(80, 46), colour="button_blue",
                       depth=48, font=20)], popup=True, panel_depth=40)
        root["components"][0] = {"type": "CharacterNameEventPopup", "fields": {
            "characterScrollAnchor": {"ref": "ModelStage/CharacterStrip/CharacterScrollAnchor"},
            "skipButtonCollider": {"ref": "SkipButton#UISprite"}, "skipButtonWidget": {"ref": "SkipButton"},
            "completeSignWidget": {"ref": "CompleteSign"}, "startArrowWidget": {"ref": "StartArrow"},
            "endArrowWidget": {"ref": "EndArrow"}, "eventDescriptionBox": {"ref": "EventDescriptionBox"},
            "eventDescriptionBoxActive": {"ref": "EventDescriptionBoxActive"},
            "eventDescriptionBoxNameActive": {"ref": "EventDescriptionBoxActive/Name#UILabel"},
            "eventDescriptionBoxNameActiveShadow": {"ref": "EventDescriptionBoxActive/NameShadow#UILabel"},
            "firstTitle": {"ref": "FirstTitle#UILabel"}, "secondTitle": {"ref": "SecondTitle#UILabel"},
            "skipButtonKeyAmount": {"ref": "SkipButton/KeyAmount#UILabel"}, "timerLabel": {"ref": "Timer#UILabel"},
            "startArrowLabel": {"ref": "StartArrow/Label#UILabel"}, "endArrowLabel": {"ref": "EndArrow/Label#UILabel"},
            "nextArrowLabel": {"ref": "NextArrow#UILabel"},
            "eventDescriptionBoxTitle": {"ref": "EventDescriptionBox/Title#UILabel"},
            "eventDescriptionBoxTips": {"ref": "EventDescriptionBox/Tips#UILabel"},
            "boxActiveescriptionLine": {"ref": "EventDescriptionBoxActive/Line#UILabel"},
            "focusedNameLabel": {"ref": "FocusedName#UILabel"},
            "_activateItemButton": {"ref": "ActionButton#ActivateItemButton"},
            "modelStage": {"ref": "#UIModelStage"}, "characterModelUnit": LETTER_MODEL_UNIT}}
        root = with_stage(root, "CharacterNameEventPopup")
        # The strip on the stage: its units are the strip's (slots 77 apart), drawn LETTER_STRIP_SCALE
        # layout units each, its foot line at LETTER_STRIP_FOOT; the perspective camera sees as far as
        # the strip's depth and beyond.
        stage = next(c for c in root["children"] if c["name"] == "ModelStage")
        stage["children"].append({"name": "CharacterStrip", "layer": stage["layer"],
                                  "pos": [0, LETTER_STRIP_FOOT, 500], "scale": [LETTER_STRIP_SCALE] * 3,
                                  "children": [{"name": "CharacterScrollAnchor", "layer": stage["layer"]}]})
        stage["children"][0]["components"][0]["fields"]["farClip"] = 5000
        return root

    g.HAND_MADE_POPUPS["EventsPopup"] = events_popup
    g.HAND_MADE_POPUPS["CharacterNameEventPopup"] = character_name_event_popup
    g.LAYOUT_MODULE_TEMPLATES.update({
        MYSTERY_POWERUP_ELEMENT: element("MysteryPowerup", "Models/MysteryPowerup#MysteryPowerup"),
        RED_PACKET_ELEMENT: element("RedPacket", "@box")})
