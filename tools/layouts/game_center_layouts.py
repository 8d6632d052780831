"""The layouts of the Game Center connect reward, for tools/gen_screen_layouts.py."""

from layouts.kit import HAND_MADE_POPUPS, game_button, group, label, screen_root, sprite


def connect_reward_popup(name, badge_children, amount):
    """A social network's connect reward: the network's badge, the title and the reward's description
    (both written by the popup), the coins it pays, and one OK that closes it."""
    badge = group("Badge", (-200, 30), badge_children)
    reward = group("Reward", (-200, -130), [
        sprite("CoinPack", "icon_coinPack_5", (-40, 0), (64, 64), sliced=False, depth=43),
        label("Amount", amount, pos=(72, 0), size=(120, 44), font_size=32, color="#FFE14DFF", depth=43,
              align="Left")])
    root = screen_root(name, [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(700, 440), color="#2C3E66FF", depth=40),
        sprite("TitleBand", "white", (0, 170), (700, 80), color="#1F2A44FF", depth=41),
        label("TitleLabel", "", pos=(0, 170), size=(640, 56), font_size=34, depth=42),
        badge,
        label("DescLabel", "", pos=(90, 20), size=(380, 160), font_size=26, depth=42, overflow="ResizeHeight"),
        reward,
        game_button("OkButton", "确定", (120, -150), name, "OkClicked", sprite_name="button_green", depth=42)],
        popup=True, panel_depth=40)
    root["components"][0] = {"type": name, "fields": {
        "titleLabel": {"ref": "TitleLabel#UILabel"}, "descLabel": {"ref": "DescLabel#UILabel"}}}
    return root


def game_center_payout_popup():
    """The Game Center connect reward, with the Game Center badge."""
    def bubble(name, pos, size, colour):
        return sprite(name, "white", pos, (size, size), color=colour, depth=43, sliced=False)

    return connect_reward_popup("GameCenterPayoutPopup", [
        sprite("Disc", "panel_bg", (0, 0), (150, 150), color="#F4F6FAFF", depth=42),
        bubble("Violet", (-26, 24), 52, "#A05CE6FF"), bubble("Blue", (26, 24), 52, "#3D8CF0FF"),
        bubble("Green", (-26, -28), 52, "#3CC46AFF"), bubble("Yellow", (26, -28), 52, "#F5C02EFF"),
        label("Caption", "Game Center", pos=(0, -96), size=(170, 30), font_size=20, color="#DDE7EEFF", depth=43)],
        "+250")


HAND_MADE_POPUPS["GameCenterPayoutPopup"] = game_center_payout_popup
