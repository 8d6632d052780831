"""The layouts of the holiday mission calendar, for tools/gen_screen_layouts.py."""

from layouts.kit import clocked
from layouts.kit import (
    HAND_MADE_SCREENS, anchored, calls_button, drag_area, game_button, group, inactive, label, screen_root, sprite,
    widget)

# The step row shows this many cells of this width; more scroll.
STEP_CELLS_SHOWN, STEP_CELL_WIDTH = 5, 130
# A mission row's height as made.
ROW_HEIGHT = 76
# The mission list's clip region: centre and size, below the list's top edge.
MISSION_CLIP = (0, -170, 1120, 350)


def holiday_step_cell():
    """One reward step: its price in exchange items, its first reward, the granted mark, and the two
    looks (the current goal, any other step) with the line to the next cell."""
    base = "Steps/Days/Day0/"
    # where the row lines it up (its left edge at the row's origin), so the row's first showing starts
    # its scroll view from the same bounds as every later one
    node = {"name": "Day0", "pos": [STEP_CELL_WIDTH / 2, 0, 0], "components": [
        # the cell's box: the row lines cells up by it, and moves by it to bring the current goal into view
        {"type": "UIWidget", "fields": {"width": STEP_CELL_WIDTH, "height": STEP_CELL_WIDTH}},
        {"type": "HolidayMissionDay", "fields": {
        "_labelItemNumCur": {"ref": base + "Cur/Price#UILabel"}, "_labelItemNumOther": {"ref": base + "Other/Price#UILabel"},
        "_objCur": {"ref": base + "Cur"}, "ObjOther": {"ref": base + "Other"},
        "_spriteAwardIcon": {"ref": base + "Icon#UISprite"}, "_labelAwardNum": {"ref": base + "Num#UILabel"},
        "_spriteHasGetAward": {"ref": base + "Granted#UISprite"}}}],
        "children": [
            group("Other", (0, 0), [sprite("Back", "white", size=(116, 120), color="#2C4A7AFF", depth=4),
                                    sprite("Line", "white", (57, 0), (16, 6), color="#9FB3C2FF", depth=4),
                                    label("Price", "", pos=(0, -45), size=(110, 26), font_size=20, depth=6)]),
            inactive(group("Cur", (0, 0), [sprite("Back", "white", size=(122, 126), color="#F2A93BFF", depth=4),
                                           label("Price", "", pos=(0, -45), size=(110, 26), font_size=22,
                                                 color="#3A2400FF", depth=6)])),
            sprite("Icon", "white", (0, 18), (56, 56), depth=5, sliced=False),
            label("Num", "", pos=(0, -18), size=(110, 24), font_size=18, depth=6),
            inactive(sprite("Granted", "checkmark", (38, 42), (30, 30), depth=7, sliced=False))]}
    return node


def holiday_award_slot(i):
    base = "MissionList/Missions/Mission0/Slide/Award%d/" % i
    return {"name": "Award%d" % i, "pos": [60 + 110 * i, 0, 0], "components": [{"type": "AwardItems", "fields": {
        "spriteIcon": {"ref": base + "Icon#UISprite"}, "labelNum": {"ref": base + "Num#UILabel"}, "iconWidth": 40}}],
        "children": [sprite("Icon", "white", (-24, 0), (40, 40), depth=14, sliced=False),
                     label("Num", "", pos=(26, 0), size=(60, 30), font_size=20, depth=14, align="Left")]}


def holiday_mission_row():
    """One mission of the day: its text and rewards, and the five state parts (progress area, no-go
    note, claim button, claimed mark, go button) inside the part that slides away after a claim."""
    base = "MissionList/Missions/Mission0/Slide/"
    target = "MissionList/Missions/Mission0#HolidayMissionItem"
    bar = sprite("Bar", "white", (0, -14), (160, 12), color="#1F2A44FF", depth=13, extra=[
        {"type": "UIProgressBar", "fields": {"foreground": {"ref": base + "Progress/Bar/Fill#UISprite"}}}])
    bar["children"] = [sprite("Fill", "white", (0, 0), (160, 12), color="#8BCE3EFF", depth=14)]
    parts = [
        group("Progress", (300, 0), [label("Value", "", pos=(0, 12), size=(160, 26), font_size=20, depth=14), bar]),
        inactive(label("NoGo", "进行中", pos=(470, 0), size=(120, 30), font_size=20, color="#C9D6E2FF", depth=14)),
        inactive(calls_button("ClaimButton", "领取", (470, 0), target, "GetAward", size=(130, 56),
                              colour="button_green", depth=14)),
        inactive(label("Claimed", "已领取", pos=(0, 0), size=(200, 30), font_size=22, color="#9FB3C2FF", depth=14)),
        inactive(calls_button("GoButton", "前往", (470, 0), target, "GoToMissionScreen", size=(130, 56), depth=14))]
    slide = group("Slide", (0, 0), [
        sprite("Back", "white", size=(1000, 72), color="#2C4A7ACC", depth=12),
        label("Desc", "", pos=(-330, 0), size=(300, 40), font_size=24, depth=14, align="Left"),
        holiday_award_slot(0), holiday_award_slot(1)] + parts)
    # where the list lays the first row out (its top edge at the list's top)
    node = {"name": "Mission0", "pos": [0, -ROW_HEIGHT / 2, 0], "components": [
        {"type": "UIWidget", "fields": {"width": 1000, "height": ROW_HEIGHT}},
        {"type": "HolidayMissionItem", "fields": {
            "_labelDesc": {"ref": base + "Desc#UILabel"}, "_labelProgress": {"ref": base + "Progress/Value#UILabel"},
            "_objFunctions": [{"ref": base + p} for p in ("Progress", "NoGo", "ClaimButton", "Claimed", "GoButton")],
            "_awardItems": [{"ref": base + "Award%d#AwardItems" % i} for i in range(2)],
            "_sliderProgress": {"ref": base + "Progress/Bar#UIProgressBar"},
            "_widget": {"ref": "MissionList/Missions/Mission0#UIWidget"}, "_background": {"ref": base + "Back#UISprite"},
            "_boxcoll": {"ref": "MissionList/Missions/Mission0/Touch#UIWidget"},
            "moveOffset": {"ref": base[:-1]},
            # out to the right in 0.6 s, then held there until the row snaps back
            "_progressCellScaleEffect": [[0, 0, 0, 2.5], [0.6, 1, 0, 0], [1, 1, 0, 0]]}}],
        "children": [
            # the row's touch area: drags on it scroll the list
            widget("Touch", (1000, 76), depth=11, extra=[
                {"type": "UIDragScrollView", "fields": {"scrollView": {"ref": "MissionList#UIScrollView"}}}]),
            slide]}
    node["children"][0]["components"][0]["fields"]["collider"] = True
    # the award slots sit left of the state parts, after the description
    for slot in slide["children"]:
        if slot["name"].startswith("Award"):
            slot["pos"][0] -= 120
    return node


def holiday_mission_screen():
    """The holiday calendar: title and countdown, exchange items, the reward steps, today's claim dots,
    today's missions and the rule panel."""
    # the bar starts at the node's origin and its right end stands at the bar's end; two dots 48 apart
    # in the layout, more cloned after them
    bar_left = sprite("BGLeft", "white", (0, 0), (88, 14), color="#1F2A44FF", depth=4)
    bar_left["components"][0]["fields"]["pivot"] = "Left"
    dots = {"name": "Progress", "pos": [-60, 48, 0], "components": [{"type": "HolidayMissionSetProgress", "fields": {
        "fillMParnt": {"ref": "Progress"}, "_fillSprites": [{"ref": "Progress/Dot%d#UISprite" % i} for i in range(2)],
        "spriteBGLeft": {"ref": "Progress/BGLeft#UISprite"}, "spriteBGRight": {"ref": "Progress/BGRight#UISprite"}}}],
        "children": [label("Caption", "今日领取", pos=(-90, 0), size=(150, 30), font_size=22, depth=6), bar_left,
                     sprite("BGRight", "white", (88, 0), (16, 22), color="#1F2A44FF", depth=4)] +
                    [sprite("Dot%d" % i, "mission_progress_dot", (20 + 48 * i, 0), (26, 26), depth=5, sliced=False)
                     for i in range(2)]}
    rule = inactive({"name": "Rule", "children": [
        sprite("Dim", "white", size=(4000, 4000), color="#000000AA", depth=30),
        sprite("Frame", "panel_bg", size=(720, 440), color="#2C3E66FF", depth=31),
        label("Title", "活动规则", pos=(0, 170), size=(400, 44), font_size=32, depth=32),
        label("Text", "", pos=(0, 10), size=(640, 260), font_size=22, depth=32, align="Left", overflow="ResizeHeight"),
        game_button("CloseRule", "知道了", (0, -170), "HolidayMissionsScreen", "OnRuleClose", size=(200, 60), depth=32)],
        # above the scrolling lists' panels
        "components": [{"type": "UIPanel", "fields": {"depth": 10}}]})
    clip_w = STEP_CELLS_SHOWN * STEP_CELL_WIDTH
    # the row starts at the clip's left edge: cells line up rightwards from the row's origin
    steps = group("Steps", (-clip_w / 2, 130), [group("Days", (0, 0), [holiday_step_cell()])])
    steps["components"] = [
        {"type": "UIPanel", "fields": {"depth": 3, "clipping": "SoftClip",
                                       "clipRegion": [clip_w / 2, 0, clip_w, 150]}},
        {"type": "UIScrollView", "fields": {"movement": "Horizontal", "dragEffect": "MomentumAndSpring",
                                            "restrictWithinPanel": True}}]
    steps["children"][0]["components"] = [{"type": "HorizontalLayout", "fields": {"alignment": "Left", "padding": 0}}]
    missions = group("MissionList", (0, 15), [group("Missions", (0, 0), [holiday_mission_row()])])
    missions["components"] = [
        {"type": "UIPanel", "fields": {"depth": 3, "clipping": "SoftClip", "clipRegion": list(MISSION_CLIP)}},
        {"type": "UIScrollView", "fields": {"movement": "Vertical", "dragEffect": "MomentumAndSpring",
                                            "restrictWithinPanel": True}}]
    root = screen_root("HolidayMissionScreen", [
        sprite("Background", "white", size=(4000, 4000), color="#7A1F2BFF", depth=0),
        anchored("Top", "Top", (0, -100), [
            # the title area: the title over the countdown, laid out again when the title is set
            {"name": "Title", "pos": [-450, 28, 0], "components": [
                {"type": "UITable", "fields": {"columns": 1, "cellAlignment": "Center", "padding": [0, 2]}}],
             "children": [
                label("TitleLabel", "", size=(900, 56), font_size=40, depth=3),
                clocked({"name": "Countdown", "pos": [0, -46, 0], "components": [
                    {"type": "TimerHelper", "fields": {"_background": {"ref": "Top/Title/Countdown/Back#UISprite"},
                                                       "_timerTime": {"ref": "Top/Title/Countdown/Time#UILabel"}}}],
                 "children": [sprite("Back", "panel_bg", (0, 0), (240, 36), color="#5A1320FF", depth=2),
                              sprite("Clock", "icon_clock", (-98, 0), (26, 26), depth=3, sliced=False),
                              label("Time", "", pos=(14, 0), size=(190, 30), font_size=22, color="#FFE7A3FF",
                                    depth=3)]})]}]),
        anchored("TopLeft", "TopLeft", (130, -100), [
            game_button("BackButton", "返回", (0, 0), "HolidayMissionsScreen", "OnButtonBack", size=(200, 64))]),
        anchored("TopRight", "TopRight", (-130, -100), [
            game_button("RuleButton", "规则", (0, 0), "HolidayMissionsScreen", "OnRule", size=(160, 64)),
            label("ExchangeCaption", "兑换券", pos=(-300, 0), size=(120, 30), font_size=22, depth=3),
            label("ExchangeNum", "0", pos=(-210, 0), size=(80, 30), font_size=26, color="#FFD126FF", depth=3)]),
        drag_area("StepDrag", (0, 130, clip_w, 150), "Steps", 1),
        steps,
        dots,
        drag_area("MissionDrag", (0, 15 + MISSION_CLIP[1], MISSION_CLIP[2], MISSION_CLIP[3]), "MissionList", 1),
        missions,
        rule], panel_depth=2)
    root["components"][0] = {"type": "HolidayMissionsScreen", "fields": {
        "_progress": {"ref": "Progress#HolidayMissionSetProgress"}, "_labelTitle": {"ref": "Top/Title/TitleLabel#UILabel"},
        "_tableTitle": {"ref": "Top/Title#UITable"},
        "_timeHelper": {"ref": "Top/Title/Countdown#TimerHelper"}, "_days": [{"ref": "Steps/Days/Day0#HolidayMissionDay"}],
        "_missionitems": [{"ref": "MissionList/Missions/Mission0#HolidayMissionItem"}],
        "_dayMParnt": {"ref": "Steps/Days"}, "_missionMParnt": {"ref": "MissionList/Missions"},
        "_labelExchangeItemNum": {"ref": "TopRight/ExchangeNum#UILabel"}, "_labelRule": {"ref": "Rule/Text#UILabel"},
        "_objRule": {"ref": "Rule"}, "scrollViewMission": {"ref": "MissionList#UIScrollView"},
        "scrollViewDay": {"ref": "Steps#UIScrollView"}, "dayLayout": {"ref": "Steps/Days#HorizontalLayout"},
        "dayCellWidth": STEP_CELL_WIDTH}}
    return root


HAND_MADE_SCREENS["HolidayMissionScreen"] = holiday_mission_screen
