"""The upgrades shop's four layouts, its row templates, the restore-data popup and the two pack popups
(the multi character-and-board pack, the colour-board pack), for tools/gen_screen_layouts.py.

Kept in a module of their own so that the layout generator's main file stays merge-friendly; the
generator hands in its building blocks (register(g) with g the generator module)."""

from layouts.kit import clocked
import functools

ROW_WIDTH = 680
TITLE = "Prefabs/UI/ShopListTitle"
NOTICE_PANEL = "Prefabs/UI/ShopNoticePanel"
NOTICE_PAGE = "Prefabs/UI/ShopNoticePage"
NOTICE_DOT = "Prefabs/UI/ShopNoticeDot"
RESTORE_ROW = "Prefabs/UI/RestoreDataRow"
UNLOCK_RESTORE_ROW = "Prefabs/UI/UnlockRestoreRow"
REVIVE_RELAY_ROW = "Prefabs/UI/ReviveRelayRow"
VIP_CARD_ROW = "Prefabs/UI/VipCardRow"
TRAFFIC_ROW = "Prefabs/UI/TrafficPackageRow"
SCORE_WALL_ROW = "Prefabs/UI/ViravevScoreWallRow"

# Templates this module writes under content/, by resource path (filled by register).
TEMPLATES = {}


def register(g):
    label, sprite, group, anchored, screen_root, button = (
        g.label, g.sprite, g.group, g.anchored, g.screen_root, g.button)
    green = g.BUTTON_COLOURS["button_green"]
    blue = g.BUTTON_COLOURS["button_blue"]

    hidden = g.inactive

    own_button = functools.partial(g.own_button, depth=4)

    def drag_row(name, size, colour, depth=1):
        """A row's background: touchable, and a drag on it scrolls the list the row is in."""
        row = sprite(name, "panel_bg", (0, 0), size, color=colour, depth=depth, extra=[{"type": "UIDragScrollView"}])
        row["components"][0]["fields"]["collider"] = True
        return row

    # ---- row templates --------------------------------------------------------------------------------

    def list_title():
        row = sprite("ShopListTitle", "white", (0, 0), (ROW_WIDTH, 36), color="#00000000", depth=1,
                     extra=[{"type": "UIDragScrollView"}, {"type": "ListTitleComponentHelper", "fields": {
                         "label": {"ref": "Label#UILabel"}, "outline": {"ref": "Label#UILabel"}}}])
        row["components"][0]["fields"]["collider"] = True
        # the list indents the title when it sets the row up
        row["children"] = [label("Label", "", pos=(0, 0), size=(360, 32), font_size=24, color="#004A80FF",
                                 align="Left", depth=3)]
        return row

    def restore_row():
        row = drag_row("RestoreDataRow", (ROW_WIDTH, 66), "#1F2A44FF")
        row["components"].append({"type": "UIButton", "fields": {"onClick": [
            {"target": "#RestorePurchaseHelper", "method": "OnClick"}]}})
        row["components"].append({"type": "RestorePurchaseHelper", "fields": {
            "labelTitle": {"ref": "Title#UILabel"}, "labelDescription": {"ref": "Description#UILabel"},
            "spriteFillColor": {"ref": "Fill#UISprite"}}})
        row["children"] = [
            sprite("Fill", "white", (0, 0), (ROW_WIDTH - 8, 54), color="#2E4A7A80", depth=2),
            sprite("Icon", "icon_cloud", (-300, 0), (44, 44), sliced=False, depth=3),
            label("Title", "恢复数据", pos=(-70, 14), size=(380, 28), font_size=22, align="Left", depth=3),
            label("Description", "", pos=(-70, -14), size=(380, 24), font_size=16, color="#C8D2E0FF",
                  align="Left", depth=3),
            own_button("ReadButton", "恢复", (265, 0), "#RestorePurchaseHelper", "OnClick", size=(130, 48),
                       colour="button_blue", font=20)]
        return row

    def unlock_restore_row():
        row = drag_row("UnlockRestoreRow", (ROW_WIDTH, 75), "#00000000")
        row["components"].append({"type": "UIButton", "fields": {"onClick": [
            {"target": "#UnlockRestorePurchasesButton", "method": "OnClick"}]}})
        row["components"].append({"type": "UnlockRestorePurchasesButton", "fields": {
            "labelTitle": {"ref": "Title#UILabel"}, "labelDescription": {"ref": "Description#UILabel"},
            "labelPrice": {"ref": "BuyButton/Label#UILabel"}, "spriteFillGray": {"ref": "FillGray#UISprite"},
            "spriteFillColor": {"ref": "Fill#UISprite"}, "spriteOutLine": {"ref": "Outline#UISprite"},
            "gift": {"ref": "Gift"}, "coinNum": {"ref": "Gift/Coins#UILabel"}, "keyNum": {"ref": "Gift/Keys#UILabel"}}})
        buy = own_button("BuyButton", "", (265, 0), "#UnlockRestorePurchasesButton", "OnClick", size=(140, 48),
                         font=20)
        row["children"] = [
            sprite("Outline", "panel_bg", (0, 0), (ROW_WIDTH, 58), color="#F2C14EFF", depth=2),
            sprite("FillGray", "panel_bg", (0, 0), (ROW_WIDTH - 8, 54), color="#767676FF", depth=3),
            sprite("Fill", "panel_bg", (0, 0), (ROW_WIDTH - 8, 54), color="#1F2A44FF", depth=4),
            sprite("Icon", "icon_cloud", (-300, 0), (44, 44), sliced=False, depth=5),
            label("Title", "", pos=(-95, 12), size=(330, 28), font_size=22, align="Left", depth=5),
            label("Description", "", pos=(-95, -14), size=(330, 24), font_size=16, color="#C8D2E0FF", align="Left",
                  depth=5),
            hidden(group("Gift", (110, -16), [
                sprite("CoinIcon", "icon_coin", (-40, 0), (22, 22), sliced=False, depth=6),
                label("Coins", "", pos=(0, 0), size=(60, 24), font_size=18, color="#FFE14DFF", depth=6),
                sprite("KeyIcon", "icon_key", (40, 0), (22, 22), sliced=False, depth=6),
                label("Keys", "", pos=(72, 0), size=(44, 24), font_size=18, color="#FFE14DFF", depth=6)])),
            buy]
        buy["depth"] = 6
        return row

    def notice_page():
        page = sprite("ShopNoticePage", "white", (0, 0), (ROW_WIDTH - 20, 130), color="#14203AFF", depth=4,
                      extra=[{"type": "ShopNoticeItemComponent", "fields": {
                          "m_texture": {"ref": "Picture#UITexture"}, "m_loading": {"ref": "Loading"}}},
                             {"type": "UIDragScrollView"}])
        page["components"][0]["fields"]["collider"] = True
        picture = {"name": "Picture", "pos": [0, 0, 0], "components": [{"type": "UITexture", "fields": {
            "width": ROW_WIDTH - 40, "height": 120, "depth": 5}}]}
        page["children"] = [picture, label("Loading", "加载中…", size=(300, 30), font_size=20, depth=6)]
        return page

    def notice_dot():
        dot = sprite("ShopNoticeDot", "white", (0, 0), (14, 14), color="#FFFFFF80", depth=7,
                     extra=[{"type": "ShopNoticeDot"}])
        dot["components"][0]["fields"]["collider"] = True
        return dot

    def notice_panel():
        panel = sprite("ShopNoticePanel", "panel_bg", (0, 0), (ROW_WIDTH, 150), color="#1F2A44FF", depth=1,
                       extra=[{"type": "UIDragScrollView"}, {"type": "ShopNoticePanel", "fields": {
                           "m_itemGrid": {"ref": "Clip/Pages#UIGrid"}, "pageTemplate": NOTICE_PAGE,
                           "m_pagePanel": {"ref": "Dots"}, "m_pageBtnGrid": {"ref": "Dots/Grid#UIGrid"},
                           "dotTemplate": NOTICE_DOT, "m_pagePoint": {"ref": "Dots/Point"}}}])
        panel["components"][0]["fields"]["collider"] = True
        # The pages' clipping panel stands one above the list's panel it is placed in, in the shop's
        # screen as in the popups, whose panels lie far above the screen's: else the popup draws over it.
        clip = {"name": "Clip", "components": [{"type": "UIPanel", "fields": {
            "depth": 4, "clipping": "SoftClip", "clipRegion": [0, 4, ROW_WIDTH - 20, 134]}},
            {"type": "PanelDepthCorrector", "fields": {"_targetPanel": {"ref": "Clip#UIPanel"},
                                                       "_execute": "OnEnable"}}],
                "children": [{"name": "Pages", "pos": [0, 4, 0], "components": [
                    {"type": "UIGrid", "fields": {"arrangement": "Horizontal", "cellWidth": ROW_WIDTH,
                                                  "cellHeight": 134}}]}]}
        dots = {"name": "Dots", "pos": [0, -62, 0], "children": [
            {"name": "Grid", "pos": [-12, 0, 0], "components": [
                {"type": "UIGrid", "fields": {"arrangement": "Horizontal", "cellWidth": 24, "cellHeight": 14}}]},
            sprite("Point", "white", (-12, 0), (10, 10), color="#FFE14DFF", depth=8)]}
        panel["children"] = [clip, dots]
        return panel

    def revive_relay_row():
        path = ""
        node = sprite("ReviveRelayRow", "panel_bg", (0, 0), (ROW_WIDTH, 120), color="#1F2A44FF", depth=1, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": "#ReviveRelayButton", "method": "OnClick"}]}},
            {"type": "UIDragScrollView"},
            {"type": "ReviveRelayButton", "fields": {
                "labelTitle": {"ref": path + "Title#UILabel"}, "labelSubTitle": {"ref": path + "SubTitle#UILabel"},
                "labelPrice": {"ref": path + "Price#UILabel"}, "labelCoins": {"ref": path + "Award/Coins#UILabel"},
                "labelKeys": {"ref": path + "Award/Keys#UILabel"},
                "labelheadStarts": {"ref": path + "Award/Headstarts#UILabel"},
                "labelScoreBoosters": {"ref": path + "Award/Scoreboosters#UILabel"},
                "goGreenFill": {"ref": path + "GreenFill"}, "goAward": {"ref": path + "Award"},
                "goSelected": {"ref": path + "Selected"}, "goOpenSkillIcon": {"ref": path + "OnIcon"},
                "goCloseSkillIcon": {"ref": path + "OffIcon"}, "goOpenSkillButton": {"ref": path + "TurnOnButton"},
                "goCloseSkillButton": {"ref": path + "TurnOffButton"}, "selfBoxCollider": {"ref": "#UISprite"}}}])
        node["components"][0]["fields"]["collider"] = True

        def item_button(name, text, pos, method, colour="button_green"):
            return own_button(name, text, pos, "#ReviveRelayButton", method, size=(110, 44), colour=colour, font=20)
        node["children"] = [
            sprite("GreenFill", "white", (0, 0), (ROW_WIDTH - 10, 110), color="#35B04A40", depth=2),
            label("Title", "", pos=(-130, 36), size=(380, 36), font_size=26, align="Left", depth=3),
            label("SubTitle", "", pos=(-130, 4), size=(380, 28), font_size=18, align="Left", depth=3),
            g.award_line((-130, -34)),
            label("Price", "", pos=(250, 10), size=(150, 44), font_size=30, color="#FFE14DFF", depth=3),
            hidden(label("Selected", "已拥有", pos=(250, 30), size=(150, 36), depth=3)),
            hidden(sprite("OnIcon", "mission_progress_dot_completed", (190, -30), (30, 30), depth=3, sliced=False)),
            hidden(sprite("OffIcon", "mission_progress_dot", (190, -30), (30, 30), depth=3, sliced=False)),
            hidden(item_button("TurnOnButton", "开启", (270, -30), "OnClickTurnOn")),
            hidden(item_button("TurnOffButton", "关闭", (270, -30), "OnClickTurnOff", "button_blue"))]
        return node

    def traffic_row():
        """The operator's mobile-data offer: its title and the collect button, which opens the offer."""
        row = drag_row("TrafficPackageRow", (ROW_WIDTH, 66), "#1F4A44FF")
        row["components"].append({"type": "TrafficButtonHelper", "fields": {
            "title": {"ref": "Title#UILabel"}, "getIt": {"ref": "GetIt/Label#UILabel"}}})
        row["children"] = [
            sprite("Icon", "icon_ultimate_gift", (-300, 0), (48, 48), sliced=False, depth=3),
            label("Title", "", pos=(-70, 0), size=(380, 30), font_size=24, align="Left", depth=3),
            # A tap anywhere on the row opens the offer (the helper hears the row's own press).
            sprite("GetIt", "button_green", (265, 0), (130, 44), color=green, depth=4)]
        row["children"][-1]["children"] = [label("Label", "", size=(120, 34), font_size=20, depth=5)]
        return row

    def score_wall_row():
        """The platform's video row of the item shop: a click plays the shop's video; its look shows the
        key prize before today's video for keys, the mystery box after it."""
        row = drag_row("ViravevScoreWallRow", (ROW_WIDTH, 110), "#1F2A44FF")
        row["components"].append({"type": "UIButton", "fields": {"onClick": [
            {"target": "#VideoButtonRow", "method": "OnClick"}]}})
        row["components"].append({"type": "VideoButtonRow"})
        row["components"].append({"type": "ViravevScoreWallButton", "fields": {
            "labelTitle": {"ref": "Title#UILabel"}, "labelSub": {"ref": "Sub#UILabel"}, "icon": {"ref": "Icon"},
            "icon_box": {"ref": "IconBox"}, "keyPrize": {"ref": "KeyPrize"}, "boxPrize": {"ref": "BoxPrize"}}})
        row["children"] = [
            sprite("IconBackground", "icon_background_normal", (-280, 0), (96, 96), sliced=False, depth=2),
            sprite("Icon", "icon_key_cloud", (-280, 0), (80, 80), sliced=False, depth=3),
            hidden(sprite("IconBox", "icon_MysteryBox_big", (-280, 0), (80, 80), sliced=False, depth=3)),
            label("Title", "", pos=(-60, 22), size=(330, 36), font_size=26, align="Left", depth=3),
            label("Sub", "", pos=(-60, -18), size=(330, 30), font_size=20, align="Left", depth=3),
            sprite("KeyPrize", "icon_key", (140, 0), (40, 40), sliced=False, depth=3),
            hidden(sprite("BoxPrize", "icon_MysteryBox_big", (140, 0), (48, 48), sliced=False, depth=3)),
            sprite("Badge", "button_green", (240, 0), (150, 60), color=green, depth=3),
            g.with_text_id(label("Free", "免费", pos=(240, 0), size=(120, 40), font_size=24, depth=4), "UI_FREE")]
        return row

    TEMPLATES.update({TRAFFIC_ROW: traffic_row, SCORE_WALL_ROW: score_wall_row})
    TEMPLATES.update({TITLE: list_title, NOTICE_PANEL: notice_panel, NOTICE_PAGE: notice_page,
                      NOTICE_DOT: notice_dot, RESTORE_ROW: restore_row, UNLOCK_RESTORE_ROW: unlock_restore_row,
                      REVIVE_RELAY_ROW: revive_relay_row})

    # ---- the screens ----------------------------------------------------------------------------------

    def shop_fields(flags, list_path, fitted):
        fields = {"listTitleComponent": TITLE, "ConsumablePrefab": "Prefabs/UI/UpgradeRowSingle",
                  "PermanentPrefab": "Prefabs/UI/UpgradeRowPermanent", "goRestoreButtonPrefab": RESTORE_ROW,
                  "goUnlockRestoreButtonPrefab": UNLOCK_RESTORE_ROW, "m_shopNoticePrefab": NOTICE_PANEL,
                  "DoubleCoinsPrefab": g.DOUBLE_COINS_OFFER, "goEffectSkillButtonPrefab": "Prefabs/UI/EffectSkillCard",
                  "goReviveRelayButtonPrefab": REVIVE_RELAY_ROW, "goMonthCardButtonPrefab_VIPCard": VIP_CARD_ROW,
                  "goTenTimesScoreButtonPrefab": "Prefabs/UI/TenTimesScoreRow",
                  "goSuperGiftButtonPrefab": "Prefabs/UI/SuperGiftRow", "thanksGiftPrefab": "Prefabs/UI/ThanksGiftRow",
                  "coinPrefab": "Prefabs/UI/CoinShop/CoinPackRow",
                  "viravevGiftPrefab": "Prefabs/UI/CoinShop/ViravevGiftRow",
                  "viravevRafflePrefab": "Prefabs/UI/CoinShop/ViravevRaffleRow", "trafficPrefab": TRAFFIC_ROW,
                  "goViravevScoreWallButtonPrefab": SCORE_WALL_ROW,
                  "_table": {"ref": list_path + "/ScrollPanel/List#UITable"},
                  "_parentDragPanel": {"ref": list_path + "/ScrollPanel#UIScrollView"},
                  "_scrollBar": {"ref": list_path + "/ScrollBar"}}
        if fitted:
            fields.update({"_scrollViewHeightResizer": {"ref": list_path + "#ScrollViewHeightResizer"},
                           "fitterStaticHeight": 146, "fitterCenterOffset": 3})
        fields.update(flags)
        return fields

    def table_list(scroll_list):
        """The generator's list with a one-column table on its row node: rows go down in fill order."""
        scroll = next(c for c in scroll_list["children"] if c["name"] == "ScrollPanel")
        lst = scroll["children"][0]
        lst["pos"][0] -= ROW_WIDTH // 2
        lst["pos"][1] += 33
        lst["components"] = [{"type": "UITable", "fields": {"columns": 1, "padding": [0, 2]}}]
        return scroll_list

    def pay_tabs():
        """The three pay tabs over the list: Vivo pay, carrier message pay, WeChat pay."""
        own = "#UpgradeScreen"

        def tab(name, text, x, method):
            node = {"name": name, "pos": [x, 0, 0], "children": [
                sprite("Active", "button_green", (0, 0), (150, 44), color=green, depth=4),
                hidden(sprite("Inactive", "button_blue", (0, 0), (150, 44), color=blue, depth=4)),
                label("Label", text, size=(140, 36), font_size=20, depth=6)]}
            node["children"][1]["active"] = True
            node["children"][0]["active"] = False
            hit = sprite("Hit", "white", (0, 0), (150, 44), color="#00000000", depth=5, extra=[
                {"type": "UIButton", "fields": {"onClick": [{"target": own, "method": method}]}}])
            hit["components"][0]["fields"]["collider"] = True
            node["children"].append(hit)
            return node
        return group("PayTabs", (0, 0), [tab("TabVivo", "vivo支付", -155, "OnClickTabXiaoMiPayWeChat"),
                                          tab("TabMessage", "话费支付", 0, "OnClickTabXiaoMiPayMessage"),
                                          tab("TabWeChat", "微信支付", 155, "OnClickTabXiaoMiPayWeChat1")])

    def tab_fields(base):
        return {"hasTabView": True,
                "goXiaoMiTabWeChatActive": {"ref": base + "/TabVivo/Active"},
                "goXiaoMiTabWeChatInactive": {"ref": base + "/TabVivo/Inactive"},
                "labelXiaoMiTabWeChat": {"ref": base + "/TabVivo/Label#UILabel"},
                "goXiaoMiTabMessageActive": {"ref": base + "/TabMessage/Active"},
                "goXiaoMiTabMessageInactive": {"ref": base + "/TabMessage/Inactive"},
                "labelXiaoMiTabMessage": {"ref": base + "/TabMessage/Label#UILabel"},
                "goXiaoMiTabWeChatActive1": {"ref": base + "/TabWeChat/Active"},
                "goXiaoMiTabWeChatInactive1": {"ref": base + "/TabWeChat/Inactive"},
                "labelXiaoMiTabWeChat1": {"ref": base + "/TabWeChat/Label#UILabel"}}

    def upgrades_shop():
        # The item shop: notices, single-use items and the restore row in the list on the left; the pay
        # tabs over it; the way to the skill shop and the double-coins offer on the right.
        root = g.placeholder("UpgradesUI_shop", False, "商店")
        fields = shop_fields({"_watchVideoPrefab": "Prefabs/UI/VideoPrizeItemRow",
                              "videoButtonPrefab": "Prefabs/UI/VideoButtonRow",
                              "_rewardForVideoButtonPrefab": "Prefabs/UI/FreeStuffVideoRow"}, "ListArea", True)
        fields.update(tab_fields("Top/PayTabs"))
        root["components"][0] = {"type": "UpgradeScreen", "fields": fields}
        root["children"][1]["children"].append(g.group("PayTabs", (380, -90), pay_tabs()["children"]))
        root["children"].append(table_list(g.upgrades_scroll_list()))
        root["children"].append(anchored("Center", "Center", (380, 0), [
            # Under the pay tabs, clear of them.
            button("PermanentButton", "永久道具", (0, 70), ("PushScreen", "UpgradesUI_shop_Permanent"),
                   size=(300, 70)),
            g.double_coins_button("Center/DoubleCoins", (0, -40))]))
        return root

    def upgrades_shop_permanent():
        # The skill shop: the privilege title, the paid offers (revive relay, double coins, effect
        # skills, the mobile-data offer), the item shop's cards, videos and single-use items without
        # the thanks gift, then the permanent power-ups; the whole list, so no coin box.
        root = g.placeholder("UpgradesUI_shop_Permanent", False, "永久道具")
        root["components"][0] = {"type": "UpgradeScreen", "fields": shop_fields(
            {"DrawPermanentLable": True, "DrawAll": True}, "ListArea", True)}
        root["children"].append(table_list(g.upgrades_scroll_list()))
        root["children"].append(anchored("Center", "Center", (380, 0), [
            button("ItemsButton", "道具商店", (0, 120), ("PushScreen", "UpgradesUI_shop"), size=(300, 80))]))
        return root

    def popup_list(width, height, centre_y):
        """A clipped list inside a popup's frame (no fitter: the frame is fixed)."""
        x = 0
        scroll = {"name": "ScrollPanel", "components": [
            {"type": "UIPanel", "fields": {"depth": 43, "clipping": "SoftClip",
                                           "clipRegion": [x, centre_y, width, height]}},
            {"type": "UIScrollView", "fields": {"movement": "Vertical", "dragEffect": "Momentum",
                                                "restrictWithinPanel": True}}],
                  "children": [{"name": "List", "pos": [x - ROW_WIDTH // 2, centre_y + height // 2 - 4, 0],
                                "components": [{"type": "UITable", "fields": {"columns": 1, "padding": [0, 2]}}]}]}
        drag = g.widget("DragArea", (width, height), pos=(x, centre_y), depth=42, extra=[
            {"type": "UIDragScrollView", "fields": {"scrollView": {"ref": "ListArea/ScrollPanel#UIScrollView"}}}])
        drag["components"][0]["fields"]["collider"] = True
        bar = sprite("ScrollBar", "white", (x + width // 2 + 8, centre_y), (6, height - 20), color="#FFFFFF60",
                     depth=42)
        return {"name": "ListArea", "children": [drag, scroll, bar]}

    def shop_popup(name, title, flags, coinbox):
        root = screen_root(name, [
            sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
            sprite("Frame", "panel_bg", size=(760, 600), color="#2C3E66FF", depth=41),
            label("TitleLabel", title, pos=(0, 262), size=(600, 50), font_size=34, depth=44),
            popup_list(720, 440, 10),
            button("CloseButton", "关闭", (-120 if coinbox else 0, -255), ("ClosePopup", ""), size=(200, 60),
                   depth=44)], popup=True, panel_depth=40)
        # The controller's popup forwards its operations to the shop on the "Shop" node.
        root["components"][0] = {"type": "UpgradePopup", "fields": {"shop": {"ref": "Shop#UpgradeScreen"}}}
        root["children"].append({"name": "Shop", "components": [
            {"type": "UpgradeScreen", "fields": shop_fields(flags, "ListArea", False)}]})
        if coinbox:
            box = sprite("CoinboxButton", "button_green", (140, -255), (160, 60), color=green, depth=44, extra=[
                {"type": "UIButton", "fields": {"onClick": [
                    {"target": "CoinboxButton#UpgradeCoinboxButton", "method": "OnClick"}]}},
                {"type": "UpgradeCoinboxButton"}])
            box["components"][0]["fields"]["collider"] = True
            box["children"] = [sprite("Icon", "icon_coin", (-48, 0), (30, 30), sliced=False, depth=45),
                               label("Label", "金币", pos=(16, 0), size=(90, 40), font_size=24, depth=45)]
            root["children"].append(box)
        return root

    def upgrades_quick():
        # Over the pause and game-over screens: the single-use items and the permanent power-ups, the
        # coin box leading to the quick coin shop.
        return shop_popup("UpgradesUI_quick", "道具升级", {"DrawUpgradesPopup": True, "UpgradesUIQuick": True}, True)

    def upgrades_permanent_popup():
        return shop_popup("UpgradesPermanentPopup", "永久道具",
                          {"DrawPermanentPopup": True, "DrawPermanentLable": True}, False)

    def restore_popup():
        own = "#RestorePurcharsePopup"
        root = screen_root("RestorePurcharsePopup", [
            sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
            sprite("Frame", "panel_bg", size=(640, 440), color="#2C3E66FF", depth=1),
            sprite("Icon", "icon_cloud", (0, 140), (80, 80), sliced=False, depth=2),
            g.with_text_id(label("TitleLabel", "云端数据恢复", pos=(0, 80), size=(580, 50), font_size=34, depth=3),
                           "UI_LAYOUT_RESTORE_POPUP_TITLE"),
            g.with_text_id(label("Line1", "换手机也不怕丢失进度", pos=(0, 30), size=(560, 36), font_size=24, depth=3),
                           "UI_LAYOUT_RESTORE_POPUP_LINE1"),
            g.with_text_id(label("Line2", "金币、角色、滑板全部保存在云端", pos=(0, -6), size=(560, 36), font_size=22,
                                 color="#C8D2E0FF", depth=3), "UI_LAYOUT_RESTORE_POPUP_LINE2"),
            label("Line3", "", pos=(0, -44), size=(560, 36), font_size=22, color="#FFD966FF", depth=3),
            own_button("BuyButton", "¥20 开通", (120, -150), own, "OnClickBuy"),
            own_button("CloseButton", "关闭", (-120, -150), own, "OnClickClose", colour="button_blue")],
            popup=True, panel_depth=40)
        root["components"][0] = {"type": "RestorePurcharsePopup", "fields": {
            "labelTitleLine3": {"ref": "Line3#UILabel"}}}
        return root

    def timer_author(pos):
        # The popups make their countdown under this node from the gift countdown's template.
        return {"name": "TimerAuthor", "pos": [pos[0], pos[1], 0]}

    def sticker(name, pos):
        node = hidden(sprite(name, "white", pos, (90, 44), color="#E53935FF", depth=50))
        node["children"] = [label("Label", "", size=(86, 40), font_size=22, depth=51)]
        return node

    def multi_pack_popup():
        own = "#MultiCharAndBoardPopup"

        def slot(i, x):
            path = "Slots/Slot%d" % i
            # The pair's 3D model stands with its feet on the place holder, over the slot's backdrop.
            node = {"name": "Slot%d" % i, "pos": [x, 30, 0], "components": [{"type": "MultiCharAndBoardItem", "fields": {
                "m_characterNameLabel": {"ref": path + "/CharacterName#UILabel"},
                "m_boardNameLabel": {"ref": path + "/BoardName#UILabel"}, "m_bg": {"ref": path + "/ModelPlace"}}}],
                    "children": [sprite("Bg", "panel_bg", (0, 0), (230, 300), color="#1F2A44FF", depth=44),
                                 g.widget("ModelPlace", (20, 20), pos=(0, -52), depth=44),
                                 label("CharacterName", "", pos=(0, -90), size=(210, 32), font_size=24, depth=47),
                                 label("BoardName", "", pos=(0, -122), size=(210, 28), font_size=20,
                                       color="#C8D2E0FF", depth=47)]}
            return node
        buy = own_button("ConnectButton", "", (120, -215), own, "OnConnectClicked", size=(240, 66), depth=46)
        buy["components"].append({"type": "TweenScale", "enabled": False, "fields": {
            "from": [1, 1, 1], "to": [1.08, 1.08, 1], "duration": 0.6, "style": "PingPong"}})
        buy["children"].append(hidden(group("PriceTwo", (0, 0), [
            label("Price", "", pos=(0, 10), size=(220, 30), font_size=24, depth=48),
            label("Origin", "", pos=(0, -16), size=(220, 24), font_size=16, color="#FFD966FF", depth=48)])))
        heat = hidden(sprite("HeatArea", "white", (120, -215), (320, 110), color="#00000000", depth=45, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": own, "method": "OnConnectClicked"}]}}]))
        heat["components"][0]["fields"]["collider"] = True
        root = screen_root("MultiCharAndBoardPopup", [
            sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
            sprite("Frame", "panel_bg", size=(820, 560), color="#2C3E66FF", depth=41),
            g.with_text_id(label("TitleLabel", "超值组合礼包", pos=(0, 240), size=(600, 50), font_size=34, depth=44),
                           "UI_LAYOUT_MULTI_PACK_TITLE"),
            {"name": "Slots", "children": [slot(0, -260), slot(1, 0), slot(2, 260)]},
            timer_author((-200, -215)),
            sticker("Discount", (-330, 240)),
            heat, buy,
            own_button("CloseButton", "关闭", (360, 250), own, "ClickClose", size=(80, 50), colour="button_blue",
                       depth=46, font=20),
            g.texture("ModelView", "", size=(1280, 720), depth=45), g.model_stage()], popup=True, panel_depth=40)
        root["components"].append(g.model_stage_component((0, -910000, 0)))
        root["components"][0] = {"type": "MultiCharAndBoardPopup", "fields": {
            "connectObj": {"ref": "ConnectButton"}, "m_discountObj": {"ref": "Discount"},
            "m_discountLabel": {"ref": "Discount/Label#UILabel"},
            "connectButtonLabel": {"ref": "ConnectButton/Label#UILabel"},
            "connectButtonLabel2": {"ref": "ConnectButton/PriceTwo/Price#UILabel"},
            "originalPriceLabel2": {"ref": "ConnectButton/PriceTwo/Origin#UILabel"},
            "priceTwoObj": {"ref": "ConnectButton/PriceTwo"}, "m_heatArea": {"ref": "HeatArea"},
            "m_items": [{"ref": "Slots/Slot%d#MultiCharAndBoardItem" % i} for i in range(3)],
            "m_timerAuthor": {"ref": "TimerAuthor"}, "m_timerPrefab": "Prefabs/UI/GiftCountdown",
            "modelStage": {"ref": "#UIModelStage"}}}
        return root

    def color_board_popup():
        own = "#ColorBoardPopup"

        def power(name, y, path):
            node = {"name": name, "pos": [180, y, 0], "children": [
                sprite("Background", "panel_bg", (0, 0), (300, 60), color="#1F2A44FF", depth=44),
                sprite("Theme", "icon_hoverboard", (-120, 0), (44, 44), sliced=False, depth=45),
                label("Power", "", pos=(20, 0), size=(230, 50), font_size=20, align="Left", depth=45)]}
            return node
        try_buy = own_button("BuyButton", "", (80, 0), own, "OnClickBuy", size=(200, 62), depth=46)
        try_buy["components"].append({"type": "TweenScale", "enabled": False, "fields": {
            "from": [0.9, 0.9, 1], "to": [1, 1, 1], "duration": 0.6, "style": "PingPong"}})
        try_button = own_button("TryButton", "试用", (-150, 0), own, "OnClickTry", size=(200, 62),
                                colour="button_blue", depth=46)
        # The video mark and the caption side by side, laid out again when the mark shows.
        caption = try_button["children"][0]
        caption["components"][0]["fields"]["width"] = 150
        try_button["children"] = [{"name": "VideoLayout", "components": [{"type": "HorizontalLayout", "fields": {
            "alignment": "Center", "padding": 8}}], "children": [
                hidden(sprite("VideoIcon", "icon_video", (0, 0), (30, 22), depth=48, sliced=False)), caption]}]
        connect = own_button("ConnectButton", "", (0, 0), own, "OnClickBuy", size=(260, 66), depth=46)

        def two_prices(button):
            # The two-price caption: the price with the struck-through full price above it.
            button["children"].append(hidden({"name": "TwoPrices", "children": [
                label("Purchase", "", pos=(2, -9), size=(180, 30), font_size=22, depth=48),
                label("OriginPrice", "", pos=(2, 14), size=(180, 22), font_size=16, color="#B8C7E6FF", depth=48)]}))
        two_prices(try_buy)
        two_prices(connect)
        # The buy-only layout pulses as a whole.
        connect_group = hidden({"name": "Connect", "pos": [0, -215, 0], "children": [
            connect, sticker("Discount", (150, 40))]})
        connect_group["components"] = [{"type": "TweenScale", "enabled": False, "fields": {
            "from": [1, 1, 1], "to": [1.08, 1.08, 1], "duration": 0.6, "style": "PingPong"}}]
        big = sprite("BigCollider", "white", (120, -40), (420, 300), color="#00000000", depth=42, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": own, "method": "OnClickBigCollider"}]}}])
        big["components"][0]["fields"]["collider"] = True
        root = screen_root("ColorBoardPopup", [
            sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
            sprite("Frame", "panel_bg", size=(820, 540), color="#2C3E66FF", depth=41),
            big,
            label("MainTitle", "", pos=(0, 230), size=(600, 50), font_size=34, depth=44),
            label("SubTitle", "", pos=(0, 185), size=(640, 32), font_size=22, color="#4E92CEFF", depth=44),
            sprite("ModelBack", "panel_bg", (-200, 10), (300, 260), color="#14203AFF", depth=43),
            g.widget("ModelPlace", (20, 20), pos=(-200, -78), depth=43),
            label("BoardName", "", pos=(-200, -100), size=(280, 34), font_size=26, depth=45),
            power("Power1", 80, "Power1"), power("Power2", -18.2, "Power2"),
            hidden(power("Power3", -120, "Power3")),
            timer_author((-200, -150)),
            {"name": "Try", "pos": [0, -215, 0], "children": [try_button, try_buy, sticker("Discount", (200, 48))]},
            connect_group,
            own_button("CloseButton", "关闭", (360, 230), own, "OnClickClose", size=(80, 50), colour="button_blue",
                       depth=46, font=20),
            g.texture("ModelView", "", size=(1280, 720), depth=44), g.model_stage()], popup=True, panel_depth=40)
        root["components"].append(g.model_stage_component((0, -920000, 0)))
        root["components"][0] = {"type": "ColorBoardPopup", "fields": {
            "mainTitle": {"ref": "MainTitle#UILabel"}, "subTitle": {"ref": "SubTitle#UILabel"},
            "boardName": {"ref": "BoardName#UILabel"}, "ModelPlace": {"ref": "ModelPlace"},
            "modelStage": {"ref": "#UIModelStage"},
            "boardPowerlabel1": {"ref": "Power1/Power#UILabel"}, "background1": {"ref": "Power1/Background#UISprite"},
            "theme1": {"ref": "Power1/Theme#UISprite"}, "boardPowerlabel2": {"ref": "Power2/Power#UILabel"},
            "background2": {"ref": "Power2/Background#UISprite"}, "theme2": {"ref": "Power2/Theme#UISprite"},
            "powerButton2": {"ref": "Power2"}, "powerButton3": {"ref": "Power3"},
            "TryObj": {"ref": "Try"}, "ConnectObj": {"ref": "Connect"},
            "connectLabel": {"ref": "Try/BuyButton/Label#UILabel"}, "DiscountObj": {"ref": "Try/Discount"},
            "discountLabel": {"ref": "Try/Discount/Label#UILabel"}, "ConectDiscountObj": {"ref": "Connect/Discount"},
            "ConectDiscountLabel": {"ref": "Connect/Discount/Label#UILabel"},
            "NoTryconnectLabel": {"ref": "Connect/ConnectButton/Label#UILabel"},
            "purchaseLabel": {"ref": "Try/BuyButton/TwoPrices/Purchase#UILabel"},
            "originPrice": {"ref": "Try/BuyButton/TwoPrices/OriginPrice#UILabel"},
            "TryOriginPriceObj": {"ref": "Try/BuyButton/TwoPrices"},
            "ConnectOriginPriceObj": {"ref": "Connect/ConnectButton/TwoPrices"},
            "NoTrypurchaseLabel": {"ref": "Connect/ConnectButton/TwoPrices/Purchase#UILabel"},
            "NoTryoriginPrice": {"ref": "Connect/ConnectButton/TwoPrices/OriginPrice#UILabel"},
            "tryBuyButton": {"ref": "Try/BuyButton"},
            "m_videoIcon": {"ref": "Try/TryButton/VideoLayout/VideoIcon"},
            "m_videoLayout": {"ref": "Try/TryButton/VideoLayout#HorizontalLayout"},
            "m_timerAuthor": {"ref": "TimerAuthor"}, "m_timerPrefab": "Prefabs/UI/GiftCountdown"}}
        return root

    g.HAND_MADE_POPUPS["MultiCharAndBoardPopup"] = multi_pack_popup
    g.HAND_MADE_POPUPS["ColorBoardPopup"] = color_board_popup
    g.HAND_MADE_SCREENS["UpgradesUI_shop"] = upgrades_shop
    g.HAND_MADE_SCREENS["UpgradesUI_shop_Permanent"] = upgrades_shop_permanent
    g.HAND_MADE_POPUPS["UpgradesUI_quick"] = upgrades_quick
    g.HAND_MADE_POPUPS["UpgradesPermanentPopup"] = upgrades_permanent_popup
    g.HAND_MADE_POPUPS["RestorePurcharsePopup"] = restore_popup
    g.LAYOUT_MODULE_TEMPLATES.update(TEMPLATES)
