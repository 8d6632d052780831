"""The layouts of the Facebook side: the connect reward popup and the social-connect button, for
tools/gen_screen_layouts.py."""

from layouts.kit import HAND_MADE_POPUPS, label, sprite
from layouts.game_center_layouts import connect_reward_popup


def facebook_payout_popup():
    """The social-connect reward, with the social network's badge."""
    return connect_reward_popup("FacebookPayoutPopup", [
        sprite("Disc", "panel_bg", (0, 0), (150, 150), color="#3B5998FF", depth=42),
        label("Letter", "f", pos=(12, -6), size=(120, 130), font_size=120, color="#FFFFFFFF", depth=43),
        label("Caption", "Facebook", pos=(0, -96), size=(170, 30), font_size=20, color="#DDE7EEFF", depth=43)],
        "+5000")


HAND_MADE_POPUPS["FacebookPayoutPopup"] = facebook_payout_popup
