"""The layouts of the platform competition's duel popup, for tools/gen_screen_layouts.py."""

from layouts.kit import HAND_MADE_POPUPS, game_button, label, screen_root, sprite, with_text_id


DUEL_BUTTONS = [("StartChallengeButton", "_startChallenge", "DUEL_STARTCHALLENGE", "开始比赛", "StartGame"),
                ("MedalRankButton", "_medalRank", "DUEL_MEDALRANK", "奖牌榜", "ShowGameInfo"),
                ("MyRankButton", "_myRank", "DUEL_MYRANK", "我的排名", "StartFriendsButton"),
                ("MoreGamesButton", "_moreGames", "DUEL_MOREGAME", "更多游戏", "MoreGames"),
                ("BackGameButton", "_backGame", "DUEL_BACKGAME", "返回游戏", "Return")]


def duel_screen():
    """Five buttons in a column under the title; the popup sets their captions from the text table."""
    buttons = []
    for i, (name, _, ident, text, method) in enumerate(DUEL_BUTTONS):
        node = game_button(name, text, (0, 110 - 72 * i), "DuelScreen", method, size=(300, 60),
                           sprite_name="button_green" if i == 0 else "button_blue", depth=4)
        with_text_id(node["children"][0], ident)
        buttons.append(node)
    root = screen_root("DuelScreen", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(520, 480), color="#2C3E66FF", depth=1),
        sprite("TitleBar", "white", pos=(0, 196), size=(520, 64), color="#E0A030FF", depth=2),
        label("TitleLabel", "竞技赛", pos=(0, 196), size=(480, 56), font_size=36, depth=3)] + buttons,
        popup=True, panel_depth=40)
    root["components"][0] = {"type": "DuelScreen", "fields": {
        field: {"ref": name + "/Label#UILabel"} for name, field, _, _, _ in DUEL_BUTTONS}}
    return root


HAND_MADE_POPUPS["DuelScreen"] = duel_screen
