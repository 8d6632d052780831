"""The testers' debug panel ("DebugSystemPopup"), for tools/gen_screen_layouts.py.

The panel is a clipped, draggable list whose rows the popup copies from its row template ("List/Crew")
on its first show, one per debug entry, named 000, 001 and so on; a row shows its label and, by the
entry's kind, a text field with a confirm button, a true and a false button, or the true button alone.
The server date sits under the title. The generator hands in its building blocks (register(g) with g
the generator module)."""

FRAME = "#2C3E66FF"
INK = "#1B2A4AFF"
EVEN_ROW = "#8FC9F578"  # the popup recolours each row: odd rows (185, 214, 232, 120), even (143, 201, 245, 120)

ROW_WIDTH, ROW_HEIGHT, LIST_HEIGHT = 960, 54, 470


def register(g):
    label, sprite, screen_root, inactive = g.label, g.sprite, g.screen_root, g.inactive

    def row_button(name, text, pos, method, colour, size=(130, 42)):
        crew = "List/Crew#DebugSystemCrew"
        node = sprite(name, colour, pos, size, color=g.BUTTON_COLOURS[colour], depth=47, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": crew, "method": method}]}}])
        node["components"][0]["fields"]["collider"] = True
        node["children"] = [label("Label", text, size=(size[0] - 12, size[1] - 8), font_size=22, depth=48)]
        return node

    def crew_template():
        base = "List/Crew/"
        field = sprite("Input", "white", (150, 0), (260, 42), color="#FFFFFFFF", depth=45, extra=[
            {"type": "UIInput", "fields": {"label": {"ref": base + "Input/Text#UILabel"}, "defaultText": "",
                                           "characterLimit": 64}}])
        field["components"][0]["fields"]["collider"] = True
        field["children"] = [label("Text", "", size=(244, 30), font_size=22, color=INK, depth=46, align="Left")]
        crew = sprite("Crew", "white", (0, 0), (ROW_WIDTH, ROW_HEIGHT - 4), color=EVEN_ROW, depth=43, extra=[
            {"type": "UIDragScrollView"},  # a drag on a row scrolls the list it is in
            {"type": "DebugSystemCrew", "fields": {
                "title": {"ref": base + "Title#UILabel"}, "input": {"ref": base + "Input#UIInput"},
                "sureButton": {"ref": base + "SureButton"}, "trueButton": {"ref": base + "TrueButton"},
                "falseButton": {"ref": base + "FalseButton"}, "background": {"ref": "List/Crew#UISprite"}}}])
        crew["components"][0]["fields"]["collider"] = True
        crew["children"] = [
            label("Title", "", pos=(-240, 0), size=(440, 30), font_size=22, color=INK, depth=46, align="Left"),
            field,
            row_button("SureButton", "确定", (380, 0), "OnClickSureButton", "button_green"),
            row_button("TrueButton", "真", (240, 0), "OnClickTrueButton", "button_green"),
            row_button("FalseButton", "假", (390, 0), "OnClickFalseButton", "button_blue")]
        return inactive(crew)

    def debug_system_popup():
        own = "#DebugSystemPopup"
        grid = {"name": "Grid", "pos": [0, LIST_HEIGHT // 2 - ROW_HEIGHT // 2, 0], "components": [
            {"type": "UIGrid", "fields": {"arrangement": "Vertical", "sorting": "None", "cellWidth": ROW_WIDTH,
                                          "cellHeight": ROW_HEIGHT, "maxPerLine": 0, "hideInactive": True}}]}
        scroll = {"name": "ScrollPanel", "components": [
            {"type": "UIPanel", "fields": {"depth": 42, "clipping": "SoftClip",
                                           "clipRegion": [0, 0, ROW_WIDTH + 20, LIST_HEIGHT]}},
            {"type": "UIScrollView", "fields": {"movement": "Vertical", "dragEffect": "MomentumAndSpring",
                                                "restrictWithinPanel": True}}], "children": [grid]}
        # Below the menus' top bar: the frame's top edge stays under it.
        close = sprite("CloseButton", "button_blue", (445, 250), (120, 46), color=g.BUTTON_COLOURS["button_blue"],
                       depth=48, extra=[{"type": "UIButton", "fields": {"onClick": [{"target": own, "method": "OnClose"}]}}])
        close["components"][0]["fields"]["collider"] = True
        close["children"] = [label("Label", "关闭", size=(108, 38), font_size=24, depth=49)]
        root = screen_root("DebugSystemPopup", [
            sprite("Dim", "white", size=(4000, 4000), color="#000000A0", depth=0),
            sprite("Frame", "panel_bg", (0, -28), (1040, 610), color=FRAME, depth=41),
            label("TitleLabel", "调试系统", pos=(0, 250), size=(600, 44), font_size=32, color="#FFE14DFF", depth=44),
            label("ServerTimeLabel", "", pos=(0, 214), size=(600, 30), font_size=22, color="#B8C7E6FF", depth=44),
            {"name": "List", "pos": [0, -62, 0], "children": [scroll, crew_template()]},
            close], popup=True, panel_depth=40)
        root["components"][0] = {"type": "DebugSystemPopup", "fields": {
            "debugSystemCrew": {"ref": "List/Crew#DebugSystemCrew"}, "_grid": {"ref": "List/ScrollPanel/Grid#UIGrid"},
            "ServerTimeLabel": {"ref": "ServerTimeLabel#UILabel"}}}
        return root

    g.HAND_MADE_POPUPS["DebugSystemPopup"] = debug_system_popup
