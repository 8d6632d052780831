"""The account, rating, race feedback, matching, ranking, recharge, nickname and leaderboard popups, for
tools/gen_screen_layouts.py (register(g) with g the generator module): "BindWeChatPopup", "RatingPopup",
"RecoverDataPopup2", "RealPVPUserFeedback", "PVPMatchPopUp", "RealRankPopup", "RechargePackage",
"NickNameTips" and the screen "LeaderboardUI".

The popups' scripts find their widgets by name, so the names below are the code's."""

# What the ranking glance shows before the game fills it: the first places of a sample month.
RANK_SAMPLE = [("疾风少年", 957000), ("铁轨飞人", 934000), ("滑板达人", 911000), ("金币猎手", 888000),
               ("夜跑者", 865000)]


def register(g):
    label, sprite, screen_root, texture = g.label, g.sprite, g.screen_root, g.texture
    calls, account_frame, group, hidden = g.calls, g.account_frame, g.group, g.inactive

    # ---- WeChat profile binding ------------------------------------------------------------------------

    def bind_wechat_popup():
        """One button that asks WeChat for the player's nickname and picture."""
        target = "BindWeChatPopup"
        lines = ["绑定微信后，好友和对手将看到", "你的微信昵称和头像。"]
        root = screen_root(target, account_frame(target, (620, 420), "绑定微信") + [
            sprite("WeChatIcon", "icon_wechat", pos=(-210, 40), size=(110, 110), depth=3, sliced=False)] + [
            label("Line%d" % i, t, pos=(60, 70 - 44 * i), size=(400, 36), font_size=22, depth=3, align="Left")
            for i, t in enumerate(lines)] + [
            label("Hint", "昵称取前四个字", pos=(60, -20), size=(400, 30), font_size=18, color="#B8C7E6FF",
                  depth=3, align="Left"),
            calls("BindButton", "绑定微信", (0, -140), target, "OnClickBindWeChatButton", size=(240, 64),
                  colour="button_green"),
            calls("CloseButton", "X", (290, 190), target, "OnClickCloseButton", size=(48, 48))],
            popup=True, panel_depth=46)
        root["components"][0] = {"type": target}
        return root

    # ---- the store rating and the account help page ------------------------------------------------

    def rating_popup():
        """The store rating: a character beside the request, rate now or later."""
        target = "RatingPopup"
        stars = [sprite("Star%d" % i, "icon_star", pos=(30 + 56 * i, 60), size=(48, 48), depth=3, sliced=False)
                 for i in range(5)]
        root = screen_root(target, [
            sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
            sprite("Frame", "panel_bg", size=(680, 440), color="#2C3E66FF", depth=1), g.character_view(),
            label("Title", "喜欢这个游戏吗？", pos=(110, 160), size=(420, 44), font_size=30, depth=3)] + stars + [
            label("Line1", "给我们五星好评吧！", pos=(110, 0), size=(420, 36), font_size=22, depth=3),
            label("Line2", "你的评价是我们前进的动力", pos=(110, -40), size=(420, 32), font_size=18,
                  color="#B8C7E6FF", depth=3),
            calls("CancelButton", "以后再说", (-10, -160), target, "CancelClicked", size=(200, 60)),
            calls("OkButton", "去评分", (230, -160), target, "OkClicked", size=(200, 60), colour="button_green")],
            popup=True, panel_depth=42)
        root["components"][0] = {"type": target, "fields": {"characterView": {"ref": "CharacterView#UITexture"}}}
        return root

    def recover_data_popup():
        """The account popup's help: what the account, its id and the phone binding are for."""
        target = "RecoverDataPopup2"
        items = [("icon_record", "账号ID是你在游戏中的唯一身份，点击即可复制。"),
                 ("icon_gift_phone", "绑定手机号后，换手机也能找回你的进度。"),
                 ("icon_cloud", "游戏数据会定期备份到云端，请勿随意清除。")]
        rows = []
        for i, (icon, text) in enumerate(items):
            y = 90 - 70 * i
            rows += [sprite("Icon%d" % i, icon, pos=(-240, y), size=(48, 48), depth=3, sliced=False),
                     label("Line%d" % i, text, pos=(30, y), size=(470, 60), font_size=20, depth=3, align="Left",
                           overflow="ResizeHeight")]
        root = screen_root(target, account_frame(target, (640, 440), "账号帮助") + rows + [
            sprite("Question", "icon_question", pos=(-230, 186), size=(40, 40), depth=4, sliced=False),
            calls("CloseButton", "知道了", (0, -160), "RecoverDataPopup", "OnClickCloseButton", size=(220, 64),
                  colour="button_green")], popup=True, panel_depth=49)
        root["components"][0] = {"type": "RecoverDataPopup"}
        return root

    # ---- the race feedback ------------------------------------------------------------------------------

    def choice(name, x, icon, text, group_id):
        """A like or dislike toggle: a box that lights up while it is chosen."""
        node = sprite(name, "panel_bg", (x, 80), (200, 110), color="#3B5A9AFF", depth=3, extra=[
            {"type": "UIToggle", "fields": {"group": group_id, "activeWidget": {"ref": name + "/On#UISprite"},
                                            "onChange": [{"target": "#RealPVPFeedBack", "method": "OnChange"}]}}])
        node["components"][0]["fields"]["collider"] = True
        node["children"] = [
            sprite("On", "panel_bg", (0, 0), (212, 122), color="#FFD54FFF", depth=2),
            sprite("Icon", icon, (0, 14), (52, 52), depth=5, sliced=False),
            label("Label", text, pos=(0, -34), size=(180, 30), font_size=22, depth=5)]
        return node

    def real_pvp_user_feedback():
        """The race feedback: like or dislike, a suggestion, send or close."""
        target = "RealPVPFeedBack"
        field = g.text_input("Input", (0, -40), "点击输入内容", 60)
        field["components"][0]["fields"].update({"width": 520, "height": 90})
        field["children"][0]["components"][0]["fields"].update({"width": 500, "height": 80, "fontSize": 22})
        root = screen_root("RealPVPUserFeedback", account_frame("RealPVPUserFeedback", (640, 480), "反馈建议") + [
            label("Question", "你喜欢三人道具赛吗？", pos=(0, 160), size=(560, 34), font_size=22, depth=3,
                  color="#FFD54FFF"),
            choice("Like", -120, "attention_heart", "喜欢", 7),
            choice("Dislike", 120, "icon_question", "不喜欢", 7),
            field,
            label("Hint", "每天最多反馈三次", pos=(0, -105), size=(400, 28), font_size=16, color="#B8C7E6FF",
                  depth=3),
            calls("CloseButton", "关闭", (-130, -180), target, "OnClose", size=(200, 60)),
            calls("SubmitButton", "提交", (130, -180), target, "OnSubmit", size=(200, 60), colour="button_green")],
            popup=True, panel_depth=50)
        root["components"][0] = {"type": target, "fields": {
            "_inpute": {"ref": "Input#UIInput"}, "_like": {"ref": "Like#UIToggle"},
            "_dislike": {"ref": "Dislike#UIToggle"}}}
        return root

    # ---- the challenge ranking glance -------------------------------------------------------------------

    def rank_row(i, name, score):
        y = 100 - 52 * i
        medal = ["icon_medal_gold", "icon_medal_silver", "icon_medal_bronze"]
        children = [sprite("Back", "white", (0, 0), (560, 46), color="#3B5A9AFF" if i % 2 else "#34508AFF", depth=3),
                    label("Rank", str(i + 1), pos=(-240, 0), size=(60, 40), font_size=24, depth=5,
                          color="#FFE14DFF"),
                    label("Name", name, pos=(-60, 0), size=(240, 40), font_size=22, depth=5, align="Left"),
                    label("Score", str(score), pos=(200, 0), size=(160, 40), font_size=22, depth=5,
                          align="Right")]
        if i < 3:
            children.insert(1, sprite("Medal", medal[i], (-240, 0), (40, 40), depth=4, sliced=False))
        return {"name": "Row%d" % i, "pos": [0, y, 0], "children": children}

    def real_rank_popup():
        """The top bar's ranking: the month's first places, the player's own, and the whole ranking."""
        target = "RealRankPopup"
        rows = [rank_row(i, n, s) for i, (n, s) in enumerate(RANK_SAMPLE)]
        me = group("Me", (0, -172), [
            sprite("Back", "panel_bg", (0, 0), (560, 56), color="#F2C24FFF", depth=3),
            label("Caption", "我的排名", pos=(-200, 0), size=(140, 40), font_size=22, color="#1F2A44FF", depth=5),
            label("Rank", "12", pos=(-80, 0), size=(100, 40), font_size=26, color="#1F2A44FF", depth=5),
            label("ScoreCaption", "最高分", pos=(60, 0), size=(100, 40), font_size=20, color="#1F2A44FF", depth=5),
            label("Score", "704000", pos=(190, 0), size=(160, 40), font_size=24, color="#1F2A44FF", depth=5,
                  align="Right")])
        root = screen_root(target, account_frame(target, (660, 560), "月度挑战赛") + [
            sprite("Trophy", "ac_center_rank", pos=(-270, 246), size=(56, 56), depth=4, sliced=False),
            label("Days", "剩余2天", pos=(0, 196), size=(400, 30), font_size=20, color="#FFD54FFF", depth=3),
            group("List", (0, 50), rows), me,
            hidden(label("State", "", pos=(0, 40), size=(520, 80), font_size=24, depth=3)),
            calls("SeeAllButton", "查看完整排行", (0, -240), target, "OnClickSeeAll", size=(260, 60),
                  colour="button_green"),
            calls("CloseButton", "X", (300, 250), target, "OnClickCloseButton", size=(48, 48))],
            popup=True, panel_depth=44)
        root["components"][0] = {"type": target, "fields": {
            "rows": [{"ref": "List/Row%d" % i} for i in range(len(rows))], "titleLabel": {"ref": "Title#UILabel"},
            "daysLabel": {"ref": "Days#UILabel"}, "meRankLabel": {"ref": "Me/Rank#UILabel"},
            "meScoreLabel": {"ref": "Me/Score#UILabel"}, "stateLabel": {"ref": "State#UILabel"},
            "listRoot": {"ref": "List"}, "meRoot": {"ref": "Me"}}}
        return root

    # ---- the recharge package (the super gift) ----------------------------------------------------------

    def recharge_package():
        """The super gift on a card of its own: the pack, its countdown and the buy button."""
        own = "Card#SuperGiftButton"
        timer = label("Timer", "", pos=(0, -40), size=(300, 30), font_size=22, depth=6)
        timer["components"].append({"type": "UISuperGiftTimer"})
        buy = g.calls_button("BuyButton", "8元", (0, -110), own, "Buy", size=(240, 64), colour="button_green",
                             depth=6)

        def item(name, icon, text, x):
            return group(name, (x, 40), [
                sprite("Back", "icon_award_bg", (0, 0), (120, 120), color="#3B5A9AFF", depth=4),
                sprite("Icon", icon, (0, 12), (64, 64), depth=5, sliced=False),
                label("Count", text, pos=(0, -40), size=(120, 30), font_size=22, depth=6)])

        coins, keys, boards = item("CoinItem", "icon_coinPack_3", "×12000", -150), \
            item("KeyItem", "icon_keyPack_02", "×10", 0), item("BoardItem", "icon_upgrades_hoverboard", "×10", 150)
        card = {"name": "Card", "pos": [0, 0, 0], "components": [{"type": "SuperGiftButton", "fields": {
            "_title": {"ref": "Card/Title#UILabel"}, "discountLable": {"ref": "Card/Sticker/Label#UILabel"},
            "discountSticker": {"ref": "Card/Sticker#UISprite"},
            "_coinLable": {"ref": "Card/CoinItem/Count#UILabel"}, "_keyLable": {"ref": "Card/KeyItem/Count#UILabel"},
            "_boardLable": {"ref": "Card/BoardItem/Count#UILabel"},
            "_expiredTime": {"ref": "Card/OnSale/Timer#UILabel"}, "_price": {"ref": "Card/OnSale/BuyButton/Label#UILabel"},
            "Onsale": {"ref": "Card/OnSale"}}}], "children": [
            sprite("Ribbon", "white", (0, 170), (560, 60), color="#7A2B8CFF", depth=3),
            sprite("GiftIcon", "icon_ultimate_gift", (-230, 170), (72, 72), depth=4, sliced=False),
            label("Title", "超级礼包", pos=(0, 170), size=(360, 50), font_size=34, color="#FFE27AFF", depth=4),
            {"name": "Sticker", "pos": [220, 120, 0], "components": [
                {"type": "UISprite", "fields": {"atlas": g.ATLAS, "spriteName": "white", "type": "Sliced",
                                                "width": 110, "height": 40, "color": "#DF3C00FF", "depth": 5}}],
             "children": [label("Label", "超值", size=(100, 36), font_size=20, depth=6)]},
            coins, keys, boards,
            group("OnSale", (0, -30), [timer, buy]),
            hidden(group("NotOnSale", (0, -100), [
                label("Label", "礼包暂未开售，敬请期待", size=(480, 40), font_size=24, color="#B8C7E6FF",
                      depth=6)]))]}
        root = screen_root("RechargePackage", [
            sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
            sprite("Frame", "panel_bg", size=(640, 480), color="#2C3E66FF", depth=1), card,
            calls("CloseButton", "X", (300, 220), "RechargePackagePopup", "OnClickCloseButton", size=(48, 48))],
            popup=True, panel_depth=47)
        root["components"][0] = {"type": "RechargePackagePopup", "fields": {
            "onSale": {"ref": "Card/OnSale"}, "notOnSale": {"ref": "Card/NotOnSale"}}}
        return root

    # ---- the nickname tip --------------------------------------------------------------------------

    def nickname_tips():
        """A message about the nickname, and the button that goes on to choose one."""
        target = "NickNameTips"
        root = screen_root(target, [
            sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
            sprite("Frame", "panel_bg", size=(520, 300), color="#2C3E66FF", depth=10),
            sprite("Pen", "icon_record", pos=(0, 90), size=(56, 56), depth=20, sliced=False),
            label("Title", "请先设置昵称", pos=(0, 10), size=(460, 90), font_size=24, depth=20,
                  overflow="ResizeHeight"),
            calls("SureButton", "确定", (0, -100), target, "SureButton", size=(220, 64), colour="button_green")],
            popup=True, panel_depth=51)
        root["components"][0] = {"type": target, "fields": {"_title": {"ref": "Title#UILabel"}}}
        return root

    # ---- the leaderboard entry -----------------------------------------------------------------------

    def leaderboard_ui():
        """The leaderboard of a player not signed in: what signing in gives; a sign-in leads online."""
        root = g.offline_screen("LeaderboardUI", 2)
        top = next(c for c in root["children"] if c["name"] == "Top")
        top["children"][0]["components"][0]["fields"]["text"] = "排行榜"
        return root

    g.HAND_MADE_POPUPS.update({
        "BindWeChatPopup": bind_wechat_popup, "RatingPopup": rating_popup, "RecoverDataPopup2": recover_data_popup,
        "RealPVPUserFeedback": real_pvp_user_feedback, "PVPMatchPopUp": lambda: g.pvp_match_popup("PVPMatchPopUp"),
        "RealRankPopup": real_rank_popup, "RechargePackage": recharge_package, "NickNameTips": nickname_tips})
    g.HAND_MADE_SCREENS["LeaderboardUI"] = leaderboard_ui
