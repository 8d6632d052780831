"""The daily login boxes, the front screen's activity centre, the publisher's activity popups and the
3D-print order popups, for tools/gen_screen_layouts.py (register(g) with g the generator module)."""

GOLD = "#FFD54FFF"
PANEL = "#2C3E66FF"
DARK = "#1B2A4AFF"


def register(g):
    label, sprite, screen_root, inactive = g.label, g.sprite, g.screen_root, g.inactive
    with_text_id, calls_button, widget = g.with_text_id, g.calls_button, g.widget

    def close_button(own, pos, depth=48):
        node = sprite("CloseButton", "button_close_big", pos, (44, 44), sliced=False, depth=depth, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": own, "method": "OnClose"}]}}])
        node["components"][0]["fields"]["collider"] = True
        return node

    def login_box(name, kind, extra=None, size=(309, 370)):
        own = "#" + kind
        rays = [sprite("Ray%d" % (i + 1), "white", (x, y), (91, 117), color="#FFE08260", depth=42)
                for i, (x, y) in enumerate(((-90, 40), (90, 40), (-90, -40), (90, -40)))]
        stars = [inactive(sprite("Stars%d" % (i + 1), "icon_star", (x, 80), (36, 36), sliced=False, depth=46))
                 for i, x in enumerate((-70, 0, 70))]
        container = {"name": "Container5", "pos": [0, 30, 0], "children": [
            sprite("Glow", "white", size=(235, 182), color="#FFF3B040", depth=41)] + rays + [
            sprite("Bg", "panel_bg", size=(235, 182), color="#3D5A99FF", depth=43),
            label("Line1", "", pos=(0, 70), size=(220, 28), font_size=20, color=GOLD, depth=47),
            with_text_id(label("Line2", "超级宝箱", pos=(0, -60), size=(220, 28), font_size=20, color=GOLD,
                               depth=47), "EVENTS_POPUP_DESCRIPTION_TITLE_SMB")] + stars}
        button = sprite("RetrieveButton", "button_green", (0, -130), (200, 60), color=g.BUTTON_COLOURS["button_green"],
                        depth=46, extra=[{"type": "UIButton", "fields": {"onClick": [{"target": own,
                                                                                          "method": "OnClick"}]}}])
        button["components"][0]["fields"]["collider"] = True
        button["children"] = [with_text_id(label("Label", "领取", size=(184, 48), font_size=24, depth=47),
                                           "LOGIN_IN_BOX_POPUP_GET_GIFT")]
        outline = sprite("Outline", "panel_bg", size=size, color=PANEL, depth=40)
        outline["children"] = [sprite("Background", "panel_bg", size=(size[0] - 11, size[1] - 11), color=DARK,
                                      depth=40)]
        children = [
            sprite("Dim", "white", size=(4000, 4000), color="#000000A0", depth=0), outline,
            with_text_id(label("Title", "每日登录", pos=(0, size[1] // 2 - 30), size=(280, 40), font_size=30,
                               color=GOLD, depth=44), "LOGIN_IN_BOX_POPUP_TITLE"),
            with_text_id(label("Subtitle", "每天登录领取一个超级宝箱", pos=(0, size[1] // 2 - 62), size=(280, 26),
                               font_size=18, depth=44), "LOGIN_IN_BOX_POPUP_SUB_TITLE"),
            container,
            # The box model is drawn over the reward frame, under the stars and the button.
            g.prize_model_view("", 45),
            inactive(label("Time", "", pos=(0, -176), size=(280, 26), font_size=18, color="#C8D2E6FF", depth=44)),
            button, close_button(own, (size[0] // 2 - 10, size[1] // 2 - 10))]
        if extra:
            children += extra
        root = screen_root(name, children, popup=True, panel_depth=40)
        root["components"][0] = {"type": kind}
        return root

    def oppo_views():
        own = "#LoginOPPOPopup"
        daily = {"name": "DailyReward", "pos": [0, 0, 0], "children": [
            calls_button("ForumTab", "论坛", (-110, 170), own, "OnBbsBtn", size=(80, 40), depth=48)]}
        bbs = inactive({"name": "Bbs", "pos": [0, 0, 0], "children": [
            sprite("Cover", "panel_bg", (0, 10), (280, 300), color=DARK, depth=49),
            with_text_id(label("Text", "OPPO社区有更多福利", pos=(0, 60), size=(260, 60), font_size=20, depth=50),
                         "LOGIN_OPPO_BBS_TEXT"),
            calls_button("Go", "进入社区", (0, -30), own, "ShowOppoBBS", size=(180, 56), depth=50),
            calls_button("Back", "每日礼包", (0, -100), own, "OnDailyRewardBtn", size=(180, 56), depth=50)]})
        return [daily, bbs]

    def holiday_share_panel():
        # The holiday share's own panel in the centre's holiday-share area: the campaign's reward icon
        # and the share button, over the centre's big picture.
        own = "HolidayShare#HolidayShare"
        icons = [("keys", "icon_key"), ("hoverboard", "icon_hoverboard"), ("coins", "icon_coin"),
                 ("mysterybox", "icon_MysteryBox_big"), ("supermysterybox", "icon_bigSuperMysteryBox")]
        share = calls_button("ShareButton", "分享", (150, -210), own, "OnClickShareButton", size=(220, 56),
                             colour="button_green", depth=46)
        return inactive({"name": "HolidayShare", "pos": [0, 0, 0], "components": [{"type": "HolidayShare", "fields": {
            "shareButton": {"ref": "HolidayShare/ShareButton"},
            "buttonLabel": {"ref": "HolidayShare/ShareButton/Label#UILabel"}}}],
                         "children": [
                             sprite("RewardBack", "panel_bg", (-60, -210), (76, 60), color=DARK, depth=44),
                             {"name": "Rewards", "pos": [-60, -210, 0], "children": [
                                 inactive(sprite(n, i, (0, 0), (48, 48), sliced=False, depth=46)) for n, i in icons]},
                             label("Tips", "分享节日图片给好友，领取节日奖励", pos=(90, -166), size=(440, 26),
                                   font_size=18, color=GOLD, depth=46),
                             share]})

    def act_center_popup():
        own = "#FrontUIActCenterPopup"
        tabs = []
        for i in range(4):
            tab = sprite("Tab%d" % (i + 1), "button_blue", (-250, 150 - 90 * i), (170, 76), color="#EB6100FF", depth=44,
                         extra=[{"type": "ActCenterTab"},
                                {"type": "UIButton", "fields": {"onClick": [
                                    {"target": "Tabs/Tab%d#ActCenterTab" % (i + 1), "method": "OnClick"}]}}])
            tab["components"][0]["fields"]["collider"] = True
            tab["children"] = [
                sprite("Icon", "ac_center_no", (-56, 0), (39, 39), sliced=False, depth=46),
                with_text_id(label("Title", "敬请期待", pos=(18, 0), size=(110, 30), font_size=20, depth=46),
                             "AC_CENTER_COMING_SOON"),
                sprite("Overlay", "white", size=(170, 76), color="#FFFFFF18", depth=45),
                inactive(sprite("Triangle", "icon_arrow_right", (95, 0), (24, 24), sliced=False, depth=46))]
            tabs.append(tab)
        main = calls_button("MainButton", "", (90, -200), own, "OnClick", size=(220, 60), colour="button_green",
                            depth=46)
        root = screen_root("FrontUIActCenterPopup", [
            sprite("Dim", "white", size=(4000, 4000), color="#000000A0", depth=0),
            sprite("Frame", "panel_bg", size=(720, 500), color=PANEL, depth=41),
            {"name": "Tabs", "pos": [0, 0, 0], "children": tabs},
            sprite("PictureFrame", "panel_bg", (90, 20), (460, 340), color=DARK, depth=42),
            g.texture("Picture", "placeholder", (90, 20), (440, 320), depth=43),
            inactive({"name": "Common", "pos": [0, 0, 0], "children": [main]}),
            holiday_share_panel(),
            # the official-account panel: its copy button copies the account's id
            inactive({"name": "OfficeAccount", "pos": [0, 0, 0], "components": [
                {"type": "WechatOfficeAccount", "fields": {"collider": {"ref": "OfficeAccount/CopyButton"}}}],
                "children": [calls_button("CopyButton", "复制", (90, -200), "OfficeAccount#WechatOfficeAccount",
                                          "OnClickCopyButton", size=(220, 60), depth=46)]}),
            close_button(own, (340, 230))], popup=True, panel_depth=40)
        root["components"][0] = {"type": "FrontUIActCenterPopup"}
        return root

    def activity_popup():
        own = "#ActivityPopup"
        root = screen_root("ActivityPopup", [
            sprite("Dim", "white", size=(4000, 4000), color="#000000A0", depth=0),
            sprite("Frame", "panel_bg", size=(520, 400), color=PANEL, depth=41),
            sprite("Gift", "icon_gift", (-170, 40), (110, 110), sliced=False, depth=43),
            with_text_id(label("Hours", "限时活动", pos=(0, 160), size=(400, 44), font_size=32, color=GOLD, depth=44),
                         "ACTIVITY_HOURS"),
            with_text_id(label("Desc", "完成活动目标即可获得丰厚奖励", pos=(60, 70), size=(340, 60), font_size=22,
                               depth=44), "ACTIVITY_DESC"),
            with_text_id(label("SecondDesc", "活动期间每天都可参与", pos=(60, 20), size=(340, 30), font_size=20,
                               color="#C8D2E6FF", depth=44), "ACTIVITY_SECOND_DESC"),
            label("Content", "", pos=(0, -50), size=(460, 50), font_size=20, color=GOLD, depth=44),
            calls_button("GoButton", "去看看", (0, -140), own, "GoToActivityCenter", size=(220, 60),
                         colour="button_green", depth=46),
            close_button(own, (240, 180))], popup=True, panel_depth=40)
        for child in root["children"]:
            if child["name"] == "CloseButton":
                child["components"][1]["fields"]["onClick"][0]["method"] = "CloseClicked"
        root["components"][0] = {"type": "ActivityPopup", "fields": {
            "_0hoursLabel": {"ref": "Hours#UILabel"}, "_activityDesc": {"ref": "Desc#UILabel"},
            "_activitySecondDesc": {"ref": "SecondDesc#UILabel"}, "_contentLabel": {"ref": "Content#UILabel"},
            "labelButtonGo": {"ref": "GoButton/Label#UILabel"}}}
        return root

    def activity_center():
        own = "#ActivityCenter"
        gift = inactive(calls_button("GetGiftButton", "领取奖励", (0, -160), own, "GotoGetGift", size=(240, 64),
                                     colour="button_green", depth=16))
        footer = {"name": "Footer", "pos": [0, -320, 0], "components": [{"type": "ACFooter", "fields": {
            "menuLabel": {"ref": "Footer/Menu#UILabel"}, "activityLabel": {"ref": "Footer/Activity#UILabel"}}}],
            "children": [
            sprite("Bar", "white", size=(1280, 80), color="#1B2A4AE0", depth=20),
            g.button("BackButton", "", (-500, 0), ("PushScreen", "FrontUI"), size=(160, 56)),
            with_text_id(label("Menu", "返回", pos=(-500, 0), size=(140, 40), font_size=24, depth=23), "AC_FOOTER_BACK"),
            with_text_id(label("Activity", "活动", pos=(0, 0), size=(300, 40), font_size=28, color=GOLD, depth=23),
                         "AC_FOOTER_ACTIVITY")]}
        root = screen_root("ActivityCenterUI", [
            sprite("Back", "white", size=(1280, 720), color="#22324AFF", depth=0),
            sprite("Card", "panel_bg", (0, 40), (760, 420), color=PANEL, depth=10),
            label("ActTitle", "平台活动", pos=(0, 210), size=(680, 50), font_size=34, color=GOLD, depth=12),
            label("Dates", "", pos=(0, 160), size=(680, 30), font_size=20, color="#C8D2E6FF", depth=12),
            label("ActDesc", "跑出指定分数即可领取奖励", pos=(0, 40), size=(680, 160), font_size=22, depth=12,
                  overflow="ResizeHeight"),
            gift, footer])
        root["components"][0] = {"type": "ActivityCenter"}
        return root

    def ac_result_popup():
        own = "#ACResultPopup"
        root = screen_root("ACResultPopup", [
            sprite("Dim", "white", size=(4000, 4000), color="#000000A0", depth=0),
            sprite("Frame", "panel_bg", size=(460, 320), color=PANEL, depth=41),
            sprite("Coins", "icon_coinPack_3", (0, 30), (100, 100), sliced=False, depth=43),
            with_text_id(label("Title", "活动奖励", pos=(0, 120), size=(400, 44), font_size=32, color=GOLD, depth=44),
                         "POPUP_AC_RESULT_TITLE"),
            label("Desc", "恭喜获得500金币", pos=(0, -50), size=(400, 36), font_size=24, depth=44),
            calls_button("OkButton", "确定", (0, -115), own, "OkClicked", size=(200, 56), colour="button_green",
                         depth=46)], popup=True, panel_depth=40)
        root["components"][0] = {"type": "ACResultPopup"}
        return root

    def print_3d_popup():
        own = "#Print3DPopup"

        def tab(name, text, text_id, pos, boards):
            node = sprite(name, "button_blue", pos, (150, 56), color=g.BUTTON_COLOURS["button_blue"], depth=46, extra=[
                {"type": "Print3DTags", "fields": {"boardsPage": boards, "title": {"ref": "Tabs/%s/Label#UILabel" % name},
                                                   "activeTags": {"ref": "Tabs/%s/Active" % name},
                                                   "inActiveTags": {"ref": "Tabs/%s/Inactive" % name}}},
                {"type": "UIButton", "fields": {"onClick": [{"target": "Tabs/%s#Print3DTags" % name,
                                                             "method": "OnClick"}]}}])
            node["components"][0]["fields"]["collider"] = True
            active = sprite("Active", "white", (0, -32), (150, 6), color=GOLD, depth=47)
            inactive_look = sprite("Inactive", "white", (0, -32), (150, 6), color="#00000000", depth=47)
            if boards:
                active = inactive(active)
            else:
                inactive_look = inactive(inactive_look)
            node["children"] = [with_text_id(label("Label", text, size=(140, 44), font_size=24, depth=47), text_id),
                                active, inactive_look]
            return node

        def theme_button(name, x):
            node = g.outfit_button(name, x, 56, 46, row="Characters/ThemeShifter")
            # the outfit button of the offers, with the gift icon as its gift mark
            node["children"] = [
                sprite("Icon", "white", (0, 0), (30, 30), color="#0E3650FF", depth=47),
                inactive(sprite("Gift", "icon_gift", (20, 20), (20, 20), sliced=False, depth=48)),
                inactive(sprite("New", "icon_new", (20, 20), (16, 16), depth=48, sliced=False)),
                inactive(sprite("Lock", "icon_lock", (0, -20), (18, 18), depth=48, sliced=False))]
            return node

        def theme_shifter():
            # The outfit row: the default outfit and the first custom one; the selector copies the
            # custom button for further outfits.
            return inactive({"name": "ThemeShifter", "pos": [-380, 40, 0], "components": [
                {"type": "UICharacterThemeShifter", "fields": {
                    "_defaultCharacterThemeButton": {"ref": "Characters/ThemeShifter/DefaultThemeBtn"},
                    "_customCharacterThemeButton": {"ref": "Characters/ThemeShifter/1CharThemeBtn"},
                    "_selectedMarker": {"ref": "Characters/ThemeShifter/Marker"}}}],
                "children": [sprite("Marker", "outfit_marker", (0, 0), (66, 66), color="#FFD600FF", depth=45),
                             theme_button("DefaultThemeBtn", 0), theme_button("1CharThemeBtn", 70)]})

        def list_overlay(page_name):
            # The marks over one list item: the new, limited, gift and event bubbles above it (and the
            # discount one), the selected and owned ribbons under it. The popup copies it for every item,
            # keeps each copy over its item and dresses it with the item's overlay helper.
            def bubble(name, x, colour, icon):
                node = inactive(sprite(name, "badge_dot", (x, 0), (24, 24), color=colour, depth=48, sliced=False))
                node["children"] = [sprite("Icon", icon, (0, 0), (18, 18), depth=49, sliced=False)]
                return node
            top = [bubble("New", -39, "#2486BBFF", "icon_new"), bubble("Limited", -13, "#02DBA5FF", "icon_clock"),
                   bubble("Gift", 13, "#E53935FF", "icon_gift"), bubble("Event", 39, "#FFD504FF", "icon_star"),
                   bubble("Discount", 65, "#DF3C00FF", "icon_percent")]
            bottom = [inactive(sprite("Selected", "white", (0, 0), (96, 8), color="#35B04AFF", depth=48)),
                      inactive(sprite("Owned", "white", (0, 0), (96, 8), color="#DDE7EEFF", depth=48))]
            if page_name == "Boards":
                bottom.append(inactive(sprite("Trial", "white", (0, 0), (96, 8), color="#FFB300FF", depth=48)))
            return inactive({"name": "Overlay", "pos": [0, -170, 0], "children": [
                {"name": "Top", "pos": [0, 58, 0], "children": top},
                {"name": "Bottom", "pos": [0, -68, 0], "children": bottom}]})

        def page(name, hidden):
            list_area = sprite("List", "panel_bg", (0, -170), (760, 150), color="#1B2A4AC0", depth=42, extra=[
                {"type": "UIButton", "fields": {"onClick": [{"target": own, "method": "OnListClick"}]}}])
            list_area["components"][0]["fields"]["collider"] = True
            node = {"name": name, "pos": [0, 0, 0], "children": [
                list_area,
                sprite("Focus", "white", (0, -170), (150, 150), color="#FFD54F30", depth=43),
                # the items' marks, over the list's middle, each kept over its item
                {"name": "Overlays", "pos": [0, -170, 0]}, list_overlay(name),
                label("Name", "", pos=(250, 120), size=(260, 40), font_size=28, color=GOLD, depth=44),
                label("Theme", "", pos=(250, 80), size=(260, 30), font_size=18, color="#C8D2E6FF", depth=44),
                calls_button("Previous", "<", (-410, -170), own, "OnPrevious", size=(50, 80), depth=46),
                calls_button("Next", ">", (410, -170), own, "OnNext", size=(50, 80), depth=46)]}
            if name == "Characters":
                node["children"].append(theme_shifter())
            return inactive(node) if hidden else node

        root = screen_root("3DPrintPopup", [
            sprite("Dim", "white", size=(4000, 4000), color="#000000B0", depth=0),
            sprite("Frame", "panel_bg", size=(880, 600), color=PANEL, depth=41),
            with_text_id(label("Title", "3D打印", pos=(0, 265), size=(400, 44), font_size=32, color=GOLD, depth=44),
                         "UI_LAYOUT_3D_PRINT"),
            widget("Container", (220, 240), pos=(-60, 80)),
            page("Characters", False), page("Boards", True),
            {"name": "Tabs", "pos": [0, 0, 0], "children": [
                tab("CharactersTab", "角色", "PRINT3D_CHARACTERS_TAB", (-330, 200), False),
                tab("BoardsTab", "滑板", "PRINT3D_BOARDS_TAB", (-330, 130), True)]},
            inactive(sprite("Gift", "icon_gift", (110, 180), (56, 56), sliced=False, depth=45)),
            g.prize_model_view("", 45),
            calls_button("OrderButton", "下单", (300, -10), own, "OkClicked", size=(180, 60), colour="button_green",
                         depth=46),
            calls_button("RuleButton", "规则", (300, 60), own, "ClikcRule", size=(180, 56), depth=46),
            close_button(own, (420, 280))], popup=True, panel_depth=40)
        for n in root["children"]:
            if n["name"] in ("OrderButton", "RuleButton"):
                n["children"][0] = with_text_id(n["children"][0], "PRINT3D_ORDER" if n["name"] == "OrderButton"
                                                else "PRINT3D_RULES_BUTTON")
        root["components"][0] = {"type": "Print3DPopup"}
        return root

    def print_3d_rule_popup():
        own = "#Print3DRulePopup"
        root = screen_root("Print3DRulePopup", [
            sprite("Dim", "white", size=(4000, 4000), color="#000000A0", depth=0),
            sprite("Frame", "panel_bg", size=(560, 380), color=PANEL, depth=41),
            with_text_id(label("Title", "3D打印规则", pos=(0, 150), size=(460, 44), font_size=30, color=GOLD, depth=44),
                         "PRINT3D_RULE_TITLE"),
            with_text_id(label("Text", "选择角色和滑板，下单后即可获得实体3D打印手办，并解锁所选角色。", pos=(0, 30),
                               size=(480, 150), font_size=22, depth=44, overflow="ResizeHeight"), "PRINT3D_RULE_TEXT"),
            calls_button("OkButton", "知道了", (0, -130), own, "OkClicked", size=(200, 60), colour="button_green",
                         depth=46)], popup=True, panel_depth=40)
        root["components"][0] = {"type": "Print3DRulePopup"}
        return root

    g.HAND_MADE_POPUPS["3DPrintPopup"] = print_3d_popup
    g.HAND_MADE_POPUPS["Print3DRulePopup"] = print_3d_rule_popup
    g.HAND_MADE_POPUPS["ActivityPopup"] = activity_popup
    g.HAND_MADE_SCREENS["ActivityCenterUI"] = activity_center
    g.HAND_MADE_POPUPS["ACResultPopup"] = ac_result_popup
    g.HAND_MADE_POPUPS["FrontUIActCenterPopup"] = act_center_popup
    g.HAND_MADE_POPUPS["LoginBoxPopup"] = lambda: login_box("LoginBoxPopup", "LoginBoxPopup")
    g.HAND_MADE_POPUPS["LoginOppoPopup"] = lambda: login_box("LoginOppoPopup", "LoginOPPOPopup", oppo_views(),
                                                             (306, 406))
    g.HAND_MADE_POPUPS["LoginVivoPopup"] = lambda: login_box("LoginVivoPopup", "LoginVIVOPopup", None, (306, 406))
