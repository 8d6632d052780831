"""The layouts of the social and missions tips: the lines the popup moves, for tools/gen_screen_layouts.py."""

from layouts.kit import (
    BUTTON_COLOURS, HAND_MADE_POPUPS, HAND_MADE_SCREENS, button, calls_button, group, label, placeholder,
    screen_root, sprite)
from layouts.main_road_layouts import celebration_popup
from layouts.front_buttons_layouts import (
    MENU_NOTICES, TIP_POPUPS, about_popup, menu_notice, revive_5t_popup, revive_popup, settings_popup, tip_popup,
    welcome_popup)
from layouts.prizes_and_challenges_layouts import (
    CHALLENGE_SCREENS, PRIZE_POPUPS, celebration_prize_buttons, celebration_titles)
from layouts.top_bar_layouts import try_effect_skill_finish_popup


def with_moving_line(root, line, group_name, field, at):
    """Puts a tip's line in a group of its own at the line's place, so that the popup's moves of it
    (small offsets from where it stands) are local to that group; the field names the line."""
    children = root["children"]
    i = next(k for k, c in enumerate(children) if c["name"] == line)
    node = children[i]
    pos = node["pos"]
    node["pos"] = list(at) + [0]
    children[i] = {"name": group_name, "pos": [pos[0] - at[0], pos[1] - at[1], 0], "children": [node]}
    fields = root["components"][0]["fields"]
    for key, value in fields.items():
        if isinstance(value, dict) and value.get("ref") == line + "#UILabel":
            fields[key] = {"ref": "%s/%s#UILabel" % (group_name, line)}
    fields[field] = {"ref": "%s/%s#UILabel" % (group_name, line)}
    return root


def social_tip_popup():
    root = with_moving_line(tip_popup("TutorialFacebookPopup", TIP_POPUPS["TutorialFacebookPopup"]), "Line0", "Top",
                            "topLabel", (0, 9.5))
    # The reward line: its two texts and the coin between them.
    fields = root["components"][0]["fields"]
    fields["line2Label1"], fields["line2Label2"] = {"ref": "Line2#UILabel"}, {"ref": "Line3#UILabel"}
    root["children"].append(sprite("Line2Coin", "icon_coin", (-20, 70), (28, 28), sliced=False, depth=4))
    fields["line2CoinSprite"] = {"ref": "Line2Coin#UISprite"}
    return root


def missions_tip_popup():
    # The bottom title, the third of its lines, is set in from the left.
    return with_moving_line(tip_popup("TutorialMissionPopup", TIP_POPUPS["TutorialMissionPopup"]), "Line2", "Bottom",
                            "bottomTitle", (14, 0))


HAND_MADE_POPUPS.update({"TutorialFacebookPopup": social_tip_popup, "TutorialMissionPopup": missions_tip_popup})
HAND_MADE_POPUPS.update(PRIZE_POPUPS)
HAND_MADE_SCREENS.update(CHALLENGE_SCREENS)
HAND_MADE_POPUPS["CelebrationPopup"] = lambda: celebration_titles(celebration_prize_buttons(celebration_popup()))
HAND_MADE_POPUPS.update({n: (lambda n=n: menu_notice(n, *MENU_NOTICES[n])) for n in MENU_NOTICES})
HAND_MADE_POPUPS.update({"WelcomePopup": welcome_popup, "SettingsPopup": settings_popup, "AboutPopup": about_popup,
                         "Revive5tPopup": revive_5t_popup, "RevivePopup": revive_popup,
                         "TryEffectSkillFinishPopup": try_effect_skill_finish_popup})


def two_button_popup(name, screen_type, fields, text_name, buttons, text=""):
    """A small popup of the framework: a text and its buttons, each calling an operation of the popup."""
    root = screen_root(name, [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(560, 300), color="#2C3E66FF", depth=1),
        label(text_name, text, pos=(0, 40), size=(500, 120), font_size=28, depth=3, overflow="ResizeHeight")] + [
        calls_button(b_name, b_text, pos, "#" + screen_type, method, size=(200, 64), depth=4)
        for b_name, b_text, pos, method in buttons], popup=True, panel_depth=40)
    root["components"][0] = {"type": screen_type, "fields": fields}
    return root


def confirm_remove_friend_popup():
    return two_button_popup("ConfirmRemoveFriendPopup", "ConfirmPupop", {"tip": {"ref": "Tip#UILabel"}}, "Tip", [
        ("OkButton", "确定", (-120, -90), "OnOKBtn"), ("CancelButton", "取消", (120, -90), "OnCancalBtn")])


def replace_warning_popup():
    return two_button_popup("ReplaceWarningPopup", "ReplaceWarningPopup", {"TextLabel": {"ref": "Text#UILabel"}},
                            "Text", [("OkButton", "确定", (0, -90), "OkClickButton")])


def upgrades_quick_popup():
    """The quick upgrades popup; its coin box sends the player to the quick coin shop and back."""
    root = placeholder("UpgradesUI_quick", True)
    coinbox = sprite("CoinboxButton", "button_green", (200, -120), (150, 64), color=BUTTON_COLOURS["button_green"],
                     depth=2, extra=[{"type": "UIButton", "fields": {"onClick": [
                         {"target": "CoinboxButton#UpgradeCoinboxButton", "method": "OnClick"}]}},
                                     {"type": "UpgradeCoinboxButton"}])
    coinbox["components"][0]["fields"]["collider"] = True
    coinbox["children"] = [sprite("Icon", "icon_coin", (-44, 0), (30, 30), sliced=False, depth=3),
                           label("Label", "金币", pos=(16, 0), size=(90, 40), font_size=24, depth=3)]
    root["children"][-1]["pos"] = [-120, -120, 0]  # the close button moves aside for the coin box
    root["children"].append(coinbox)
    return root


def pay_rules_panel(root):
    """The payment rules a payment popup folds in and out: "more" shows them over the other ways' tips,
    a tap on the background takes them away again."""
    target = "RuleTips#RuleTipContainerHelper"
    more = sprite("MoreButton", "button_blue", (220, 150), (120, 44), color=BUTTON_COLOURS["button_blue"], depth=4,
                  extra=[{"type": "UIButton", "fields": {"onClick": [{"target": target, "method": "OnClickMore"}]}}])
    more["components"][0]["fields"]["collider"] = True
    more["children"] = [label("Label", "规则", size=(100, 36), font_size=22, depth=5)]
    background = sprite("Background", "panel_bg", (0, 20), (520, 200), color="#14203AF0", depth=6, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": target, "method": "OnBackgroud"}]}}])
    background["components"][0]["fields"]["collider"] = True
    rules = {"name": "Rules", "children": [
        sprite("Outline", "panel_bg", (0, 20), (530, 210), color="#FFFFFFFF", depth=5),
        background,
        label("Text", "支付成功后道具立即到账；如遇问题请联系客服。", pos=(0, 20), size=(480, 160), font_size=22,
              depth=7)]}
    # a group, not the label itself: a label a script links to keeps its layout text in every language
    other = group("OtherPayTips", (0, -60), [label("Label", "也可使用其他支付方式", size=(480, 36), font_size=20,
                                                   color="#C8D2E0FF", depth=3)])
    panel = {"name": "RuleTips", "components": [{"type": "RuleTipContainerHelper", "fields": {
        "ruleTips": {"ref": "RuleTips/Rules"}, "otherPayTips": {"ref": "RuleTips/OtherPayTips"},
        "outline": {"ref": "RuleTips/Rules/Outline#UISprite"}, "bgOutline": {"ref": "RuleTips/Rules/Outline"},
        "bg": {"ref": "RuleTips/Rules/Background"}, "flagOtherPayTips": True}}],
             "children": [more, other, rules]}
    root["children"].append(panel)
    return root


HAND_MADE_POPUPS.update({"ConfirmRemoveFriendPopup": confirm_remove_friend_popup,
                         "ReplaceWarningPopup": replace_warning_popup, "UpgradesUI_quick": upgrades_quick_popup,
                         "ThreePayPackagePopup": lambda: pay_rules_panel(placeholder("ThreePayPackagePopup", True))})

def with_revive_privilege(root, pos):
    """A profile page's revive privilege: tapping it explains the privilege in front of the queue."""
    root["children"].append(button("RevivePrivilegeButton", "复活特权", pos, ("PushPopup", "RevivePopup"),
                                   size=(200, 56)))
    return root
