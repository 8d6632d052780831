"""The starter gift popup and the coin-back popup, for tools/gen_screen_layouts.py.

Kept in a module of their own so that the layout generator's main file stays merge-friendly; the
generator hands in its building blocks (register(g) with g the generator module)."""


def register(g):
    label, sprite, screen_root = g.label, g.sprite, g.screen_root

    def own_button(name, text, pos, target, method, size=(220, 64), colour="button_green", depth=46, font=26):
        node = sprite(name, colour, pos, size, color=g.BUTTON_COLOURS[colour], depth=depth, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": target, "method": method}]}}])
        node["components"][0]["fields"]["collider"] = True
        node["children"] = [label("Label", text, size=(size[0] - 12, size[1] - 10), font_size=font, depth=depth + 1)]
        return node

    def new_player_gift_popup():
        own = "#NewPlayerGiftPopup"
        portrait = sprite("Portrait", "slick", (-150, 20), (150, 150), sliced=False, depth=44)
        portrait["components"][0]["fields"]["atlas"] = "UI/Atlases/Profile"
        root = screen_root("NewPlayerGiftPopup", [
            sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
            sprite("Frame", "panel_bg", size=(720, 480), color="#2C3E66FF", depth=41),
            label("Title", "新手礼包", pos=(0, 195), size=(560, 50), font_size=36, depth=44),
            label("Line", "免费送你一套装扮和一块滑板", pos=(0, 150), size=(600, 34), font_size=22,
                  color="#FFE14DFF", depth=44),
            sprite("CharacterBg", "panel_bg", (-150, 0), (260, 240), color="#14203AFF", depth=42),
            portrait,
            label("CharacterName", "黑色装扮 + 星星", pos=(-150, -100), size=(260, 34), font_size=24, depth=44),
            sprite("BoardBg", "panel_bg", (150, 0), (260, 240), color="#14203AFF", depth=42),
            sprite("Board", "icon_hoverboard", (150, 20), (200, 130), sliced=False, depth=44),
            label("BoardName", "星星", pos=(150, -100), size=(260, 34), font_size=24, depth=44),
            own_button("ClaimButton", "立即领取", (0, -185), own, "OnClick"),
            sprite("CloseButton", "button_close_big", (330, 210), (40, 40), sliced=False, depth=46, extra=[
                {"type": "UIButton", "fields": {"onClick": [{"target": own, "method": "OnClose"}]}}]),
        ], popup=True, panel_depth=40)
        root["children"][-1]["components"][0]["fields"]["collider"] = True
        root["components"][0] = {"type": "NewPlayerGiftPopup", "fields": {
            "characterBg": {"ref": "CharacterBg#UISprite"}, "characterName": {"ref": "CharacterName#UILabel"},
            "boardName": {"ref": "BoardName#UILabel"}}}
        return root

    def coin_back_popup():
        own = "#CustomizationCoinBackPopup"
        root = screen_root("CustomizationCoinBackPopup", [
            sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
            sprite("Frame", "panel_bg", size=(560, 340), color="#2C3E66FF", depth=41),
            label("Title", "金币返还", pos=(0, 125), size=(480, 50), font_size=34, depth=44),
            sprite("Coins", "icon_coinPack_3", (0, 45), (110, 90), sliced=False, depth=44),
            label("Content", "已拥有的装扮会返还金币", pos=(0, -40), size=(480, 70), font_size=24, depth=44,
                  overflow="ShrinkContent"),
            own_button("CloseButton", "确定", (0, -120), own, "OnClose", size=(200, 60), colour="button_blue"),
        ], popup=True, panel_depth=40)
        root["components"][0] = {"type": "CustomizationCoinBackPopup", "fields": {
            "contentLbl": {"ref": "Content#UILabel"}, "closeLbl": {"ref": "CloseButton/Label#UILabel"}}}
        return root

    g.HAND_MADE_POPUPS["NewPlayerGiftPopup"] = new_player_gift_popup
    g.HAND_MADE_POPUPS["CustomizationCoinBackPopup"] = coin_back_popup
