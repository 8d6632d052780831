"""The layouts of the phone-binding rows of the settings popup and the bound-number popup, for
tools/gen_screen_layouts.py."""

from layouts.kit import HAND_MADE_POPUPS, calls, label, screen_root, sprite


def bound_telphone_number_popup():
    root = screen_root("BoundTelphoneNumberPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(520, 320), color="#2C3E66FF", depth=10),
        label("MainTitle", "已绑定手机号", pos=(0, 110), size=(460, 44), font_size=30, depth=20),
        label("GameInfo", "此账号已绑定手机号，可在新设备上用它找回游戏数据。", pos=(0, 20), size=(440, 90),
              font_size=22, depth=20),
        calls("OkButton", "确定", (0, -100), "BoundTelphoneNumberPopup", "OnClick", size=(180, 56)),
        calls("CloseButton", "X", (240, 140), "BoundTelphoneNumberPopup", "CloseClick", size=(48, 48))],
        popup=True, panel_depth=52)
    root["components"][0] = {"type": "BoundTelphoneNumberPopup", "fields": {
        "mainTitle": {"ref": "MainTitle#UILabel"}, "gameInfo": {"ref": "GameInfo#UILabel"}}}
    return root


HAND_MADE_POPUPS["BoundTelphoneNumberPopup"] = bound_telphone_number_popup
