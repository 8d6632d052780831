"""The layouts of the my-info screen: the own card as a page, and the missions page, behind a footer, for
tools/gen_screen_layouts.py."""

from layouts.kit import (
    HAND_MADE_SCREENS, inactive, label, model_stage, model_stage_component, screen_root, sprite, texture, widget)
from layouts.profile_layouts import GRAY_MATERIALS, PROFILE_TEMPLATES, info_card_main


MY_INFO_PAGE = "Prefabs/UI/MyInfo/MyInfoPage"
CARD_SCALE = 0.88
# The page groups the card in three containers, which a tall screen moves apart: who the player is,
# the ranks and trophies, and what the player uses and owns (the rest).
USER_INFO = {"Avatar", "NameLabel", "LevelCaption", "LevelLabel", "Vip", "IdCaption", "IdLabel", "CopyButton",
             "ChangeNameButton"}
RANK = {"RankCaption", "MonthRankLabel", "MaxRankLabel", "TrophyCaption", "WeekTrophyLabel", "WeekTrophy",
        "NoWeekTrophy", "MaxTrophyLabel", "MaxTrophy", "NoMaxTrophy", "PvpCaption", "PvpSeasonLabel", "PvpSeason",
        "PvpMaxLabel", "PvpMax"}


def my_info_page():
    """The own profile card as a page of the my-info screen; the avatar carries the red dot that shows
    until the player first taps it."""
    main = info_card_main(True, "MyInfoPage", change_name=True)
    avatar = main[0]
    avatar["children"].append(inactive(sprite("RedDot", "badge_dot", (40, 40), (20, 20), color="#E53935FF", depth=24, sliced=False)))
    main = [{"name": "UserInfo", "children": [n for n in main if n["name"] in USER_INFO]},
            {"name": "Rank", "children": [n for n in main if n["name"] in RANK]},
            {"name": "Using", "children": [n for n in main if n["name"] not in USER_INFO | RANK]}]
    for node in main[0]["children"]:
        if node["name"] == "ChangeNameButton":
            for c in node["components"]:
                if c["type"] == "UIButton":
                    c["fields"]["onClick"] = [
                        {"target": "MainView/UserInfo/ChangeNameButton#ChangeNickName", "method": "OnClick"}]
    # The worn treasures are cells that open the treasure's information when tapped.
    for node in main[2]["children"]:
        if node["name"] == "Treasures":
            for slot in node["children"]:
                path = "MainView/Using/Treasures/" + slot["name"]
                slot["components"][0]["fields"]["collider"] = True
                slot["components"] += [
                    {"type": "TreasureItem", "fields": {"m_iconSprite": {"ref": path + "/Icon#UISprite"}}},
                    {"type": "UIButton", "fields": {"onClick": [{"target": path + "#TreasureItem", "method": "OnClick"}]}}]
    return {"name": "MyInfoPage", "layer": "UI", "components": [
        {"type": "UIWidget", "fields": {"width": 1040, "height": 580}},
        {"type": "MyInfoPage", "fields": dict(GRAY_MATERIALS)}, model_stage_component((0, -800000, 0))],
        # The card of the popup at CARD_SCALE, so that it fits between the top bar and the footer.
        "children": [
            sprite("Frame", "panel_bg", size=(int(1040 * CARD_SCALE), int(600 * CARD_SCALE)), color="#2C3E66FF",
                   depth=10),
            label("Title", "我的信息", pos=(0, int(262 * CARD_SCALE)), size=(600, 50), font_size=30, depth=20),
            {"name": "MainView", "scale": [CARD_SCALE, CARD_SCALE, 1], "children": main},
            inactive({"name": "WaitView", "children": [
                label("Waiting", "正在读取玩家信息…", size=(600, 50), font_size=30, depth=20)]}),
            texture("ModelView", "", size=(1280, 720), depth=30),
            model_stage()]}


def my_info_screen():
    root = screen_root("MyInfoScreen", [
        sprite("Background", "white", size=(4000, 4000), color="#3A5A8CFF", depth=0),
        widget("PageGuide", (1040, 580), pos=(0, -4)),
        widget("FooterGuide", (600, 70), pos=(0, -325), extra=[{"type": "HorizontalLayout", "fields": {"padding": 8}}])],
        panel_depth=2)
    root["components"][0] = {"type": "MyInfoScreen", "fields": {
        "_footerGuideWidget": {"ref": "FooterGuide#UIWidget"}, "_pageGuideWidget": {"ref": "PageGuide#UIWidget"},
        "_footerLayout": {"ref": "FooterGuide#HorizontalLayout"},
        "footerButtonTemplate": "Prefabs/UI/Challenges/FooterButton",
        "pageTemplates": [MY_INFO_PAGE, "Prefabs/UI/Challenges/MissionsPage"]}}
    return root


HAND_MADE_SCREENS["MyInfoScreen"] = my_info_screen
PROFILE_TEMPLATES["MyInfo/MyInfoPage"] = my_info_page
