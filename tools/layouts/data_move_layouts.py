"""The layouts of the data-move popup: binding a phone number with an SMS code, moving the data to a new one, for
tools/gen_screen_layouts.py."""

from layouts.kit import HAND_MADE_POPUPS, game_button, inactive, label, screen_root, sprite, with_text_id


def data_move_input(name, hint, pos, size, limit):
    """A one-line input of the data-move popup on a panel: the label shows the typed text, or the hint while it is empty."""
    node = sprite(name, "panel_bg", pos, size, color="#1B2A4AFF", depth=3, extra=[
        {"type": "UIInput", "fields": {"label": {"ref": name + "/Label#UILabel"}, "defaultText": hint,
                                       "characterLimit": limit}}])
    node["components"][0]["fields"]["collider"] = True
    node["children"] = [label("Label", hint, size=(size[0] - 24, size[1] - 12), font_size=24, depth=4,
                              color="#C8D2E6FF", align="Left")]
    return node


def data_move_popup():
    """The phone binding: the number and its SMS code, the code button's countdown, confirm and help."""
    target = "MoveDataPopup"
    root = screen_root("DataMovePopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(660, 440), color="#2C3E66FF", depth=1),
        with_text_id(label("MainTitle", "绑定手机号", pos=(0, 170), size=(520, 44), font_size=30, depth=3),
                     "BOUND_CELLPHONE_NUMBER"),
        label("PhoneCaption", "手机号", pos=(-250, 90), size=(100, 40), font_size=22, depth=3),
        data_move_input("PhoneInput", "请输入手机号", (40, 90), (440, 56), 11),
        label("CodeCaption", "验证码", pos=(-250, 10), size=(100, 40), font_size=22, depth=3),
        data_move_input("CodeInput", "请输入验证码", (-50, 10), (260, 56), 6),
        game_button("GetButton", "获取验证码", (185, 10), target, "OnClickGetButton", size=(190, 56),
                    sprite_name="button_green"),
        inactive(label("SecondTitle", "请输入正确的手机号", pos=(0, -52), size=(560, 36), font_size=22,
                       color="#FF8A80FF", depth=3)),
        inactive(with_text_id(label("ConfirmCodeTile", "验证码错误", pos=(0, -84), size=(560, 32), font_size=20,
                                    color="#FF8A80FF", depth=3), "INPUT_CODE_ERROR_CONFIRM_CODE")),
        game_button("OkButton", "确定", (0, -150), target, "OkClicked", sprite_name="button_green"),
        game_button("HelpButton", "?", (250, 170), target, "OnClickHelpButton", size=(50, 50)),
        game_button("CloseButton", "X", (305, 195), target, "OnCloseButton", size=(56, 56))],
        popup=True, panel_depth=42)
    root["components"][0] = {"type": "MoveDataPopup", "fields": {
        "mainTitle": {"ref": "MainTitle#UILabel"}, "secondTitle": {"ref": "SecondTitle#UILabel"},
        "inputTelphoneLable": {"ref": "PhoneInput#UIInput"}, "inputConfirmCodeLable": {"ref": "CodeInput#UIInput"},
        "cellPhoneSprite": {"ref": "PhoneInput#UISprite"}, "confirmSprite": {"ref": "CodeInput#UISprite"},
        "getButtonLable": {"ref": "GetButton/Label#UILabel"}, "getButtonSprite": {"ref": "GetButton#UISprite"},
        "getConfirmButton": {"ref": "GetButton"}, "confirmCodeTile": {"ref": "ConfirmCodeTile#UILabel"}}}
    return root


HAND_MADE_POPUPS["DataMovePopup"] = data_move_popup
