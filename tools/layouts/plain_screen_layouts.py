"""The last plain screens and popups, for tools/gen_screen_layouts.py (register(g) with g the generator
module): the shop's way to free coins ("EarnCoinsScreen"), the challenge's prize page
("ChallengePrizeScreen"), the passed-a-friend prompt before the brag ("PreBragPopup"), a racer's card
("RealPVPUserInfo"), the notebook's poster as a screen and as a popup ("NotebookPanelPoster",
"NotebookPanelPosterPopup") and the third-payment package ("ThreePayPackagePopup").

They have no script of their own: every button opens the screen or popup it names, or closes."""


def register(g):
    label, sprite, screen_root, texture, button = g.label, g.sprite, g.screen_root, g.texture, g.button
    group, anchored, psprite = g.group, g.anchored, g.psprite

    def popup_frame(size, title):
        return [sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
                sprite("Frame", "panel_bg", size=size, color="#2C3E66FF", depth=1),
                sprite("TitleBar", "white", pos=(0, size[1] // 2 - 34), size=(size[0] - 24, 52), color="#3D7BD9FF",
                       depth=2),
                label("Title", title, pos=(0, size[1] // 2 - 34), size=(size[0] - 80, 44), font_size=30, depth=3)]

    def close(pos, text="关闭", size=(200, 60)):
        return button("CloseButton", text, pos, ("ClosePopup", ""), size=size, depth=4)

    # ---- free coins in the shop ------------------------------------------------------------------------

    def earn_row(i, icon, title, desc, text, action):
        y = 150 - 120 * i
        go = button("Go", text, (300, 0), action, size=(170, 60), sprite_name="button_green", depth=5)
        return group("Row%d" % i, (0, y), [
            sprite("Back", "panel_bg", (0, 0), (820, 104), color="#1F2A44E0", depth=3),
            sprite("Icon", icon, (-350, 0), (72, 72), depth=4, sliced=False),
            label("Title", title, pos=(-120, 20), size=(380, 36), font_size=26, depth=4, align="Left"),
            label("Desc", desc, pos=(-120, -20), size=(380, 30), font_size=18, color="#B8C7E6FF", depth=4,
                  align="Left"), go])

    def earn_coins_screen():
        rows = [("icon_doubleCoins", "看视频领金币", "观看一段视频，领取金币奖励", "去观看", ("PushScreen", "UpgradesUI_shop")),
                ("icon_star", "完成任务", "完成每日任务，赢取金币和钥匙", "去完成", ("PushScreen", "ChallengesScreen")),
                ("icon_gift", "邀请好友", "邀请好友一起跑酷，双方都有奖励", "去邀请", ("PushPopup", "InviteNewPlayerPopup")),
                ("icon_coinPack_3", "福利中心", "每日登录、充值和升级都有福利", "去领取", ("PushPopup", "WelfarePopup"))]
        root = screen_root("EarnCoinsScreen", [
            sprite("Background", "white", size=(4000, 4000), color="#2F4F7FFF", depth=0),
            anchored("Top", "Top", (0, -96), [label("TitleLabel", "免费金币", size=(600, 60), font_size=44, depth=3)]),
            anchored("TopLeft", "TopLeft", (130, -96), [
                button("BackButton", "返回", (0, 0), ("PushScreen", "FrontUI"), size=(200, 64), depth=4)]),
            anchored("Center", "Center", (0, 40), [earn_row(i, *r) for i, r in enumerate(rows)]),
            g.shop_footer()], panel_depth=2)
        return root

    # ---- the challenge's prize page ----------------------------------------------------------------

    def challenge_prize_screen():
        tiers = [("icon_gift", "第1名", "实物大奖"), ("icon_bigSuperMysteryBox", "第2-10名", "超级宝箱"),
                 ("icon_coinPack_5", "第11-50名", "金币大礼包"), ("icon_coinPack_2", "第51-100名", "金币奖励")]
        cards = []
        for i, (icon, place, prize) in enumerate(tiers):
            x = -330 + 220 * i
            cards.append(group("Tier%d" % i, (x, 20), [
                sprite("Back", "panel_bg", (0, 0), (200, 240), color="#1F2A44E0", depth=3),
                label("Place", place, pos=(0, 90), size=(180, 36), font_size=26, color="#FFE14DFF", depth=4),
                sprite("Icon", icon, (0, 10), (96, 96), depth=4, sliced=False),
                label("Prize", prize, pos=(0, -80), size=(180, 32), font_size=22, depth=4)]))
        return screen_root("ChallengePrizeScreen", [
            sprite("Background", "white", size=(4000, 4000), color="#3A2F6AFF", depth=0),
            anchored("Top", "Top", (0, -96), [label("TitleLabel", "挑战赛奖品", size=(600, 60), font_size=44, depth=3)]),
            anchored("TopLeft", "TopLeft", (130, -96), [
                button("BackButton", "返回", (0, 0), ("PushScreen", "FrontUI"), size=(200, 64), depth=4)]),
            anchored("Center", "Center", (0, 0), cards + [
                label("Note", "月底按排名发放奖励，实物奖品将在核对联系方式后寄出", pos=(0, -150), size=(860, 32),
                      font_size=20, color="#B8C7E6FF", depth=4),
                button("RankButton", "查看排行", (0, -230), ("PushScreen", "RealRankUI"), size=(240, 64),
                       sprite_name="button_green", depth=4)])], panel_depth=2)

    # ---- the brag prompt, a racer's card ------------------------------------------------------------------

    def pre_brag_popup():
        # The brag goes out through the phone's share app: the button shows that app's icon and hides
        # when the phone has none (BragButton).
        brag = button("BragButton", "去炫耀", (130, -140), ("PushPopup", "BragPopup"), size=(200, 60),
                      sprite_name="button_green", depth=4)
        brag["children"].append(sprite("Icon", "weixin_01", pos=(-66, 0), size=(48, 48), depth=5, sliced=False))
        brag["components"].append({"type": "BragButton", "fields": {
            "buttonLable": {"ref": "BragButton/Label#UILabel"}, "buttonSprite": {"ref": "BragButton/Icon#UISprite"}}})
        return screen_root("PreBragPopup", popup_frame((600, 400), "超越好友") + [
            sprite("Trophy", "Icon_Medal_68", pos=(0, 70), size=(96, 96), depth=3, sliced=False),
            label("Line1", "你刚刚超越了好友！", pos=(0, -10), size=(520, 40), font_size=26, depth=3),
            label("Line2", "快去告诉他们吧", pos=(0, -50), size=(520, 32), font_size=20, color="#B8C7E6FF", depth=3),
            close((-130, -140), "以后再说"), brag], popup=True, panel_depth=45)

    def real_pvp_user_info():
        stats = [("段位", "白银 Ⅱ"), ("赛季胜场", "12"), ("最佳名次", "第1名")]
        rows = []
        for i, (k, v) in enumerate(stats):
            rows += [label("Key%d" % i, k, pos=(40, 50 - 44 * i), size=(160, 36), font_size=22, color="#B8C7E6FF",
                           depth=3, align="Left"),
                     label("Value%d" % i, v, pos=(200, 50 - 44 * i), size=(160, 36), font_size=22, depth=3,
                           align="Left")]
        return screen_root("RealPVPUserInfo", popup_frame((620, 420), "玩家信息") + [
            psprite("Avatar", "slick", (-190, 40), (120, 120), depth=3),
            label("Nick", "疾风少年", pos=(-190, -50), size=(220, 36), font_size=24, depth=3)] + rows + [
            close((0, -150), "知道了", (220, 60))], popup=True, panel_depth=46)

    # ---- the notebook's poster -----------------------------------------------------------------------

    def poster(popup):
        name = "NotebookPanelPosterPopup" if popup else "NotebookPanelPoster"
        children = [
            sprite("Dim" if popup else "Background", "white", size=(4000, 4000),
                   color="#00000099" if popup else "#1B2847FF", depth=0),
            sprite("Frame", "panel_bg", size=(700, 480), color="#F2E6C8FF", depth=1),
            texture("Poster", "Textures/Halvex_logo", pos=(0, 50), size=(600, 300), depth=2),
            label("Caption", "跑酷新赛季，等你来挑战！", pos=(0, -140), size=(600, 40), font_size=28,
                  color="#1F2A44FF", depth=3)]
        if popup:
            children.append(close((0, -200), "知道了", (220, 56)))
        else:
            children.append(anchored("TopLeft", "TopLeft", (130, -96), [
                button("BackButton", "返回", (0, 0), ("PushScreen", "FrontUI"), size=(200, 64), depth=4)]))
        return screen_root(name, children, popup=popup, panel_depth=44 if popup else 2)

    # ---- the third-payment package -------------------------------------------------------------------

    def three_pay_package_popup():
        items = [("icon_coinPack_4", "×30000"), ("icon_keyPack_03", "×20"), ("icon_upgrades_hoverboard", "×10")]
        cells = []
        for i, (icon, count) in enumerate(items):
            x = -160 + 160 * i
            cells.append(group("Item%d" % i, (x, 60), [
                sprite("Back", "icon_award_bg", (0, 0), (120, 120), color="#3B5A9AFF", depth=3),
                sprite("Icon", icon, (0, 12), (64, 64), depth=4, sliced=False),
                label("Count", count, pos=(0, -40), size=(120, 30), font_size=22, depth=5)]))
        # The payment rules fold in over the other ways' tip ("规则", top right).
        return g.pay_rules_panel(screen_root("ThreePayPackagePopup", popup_frame((640, 440), "超值礼包") + cells + [
            label("Price", "仅需 6元", pos=(0, -22), size=(400, 40), font_size=28, color="#FFE14DFF", depth=3),
            close((-130, -160), "取消"),
            button("PayButton", "选择支付方式", (130, -160), ("PushPopup", "PriorityPayments"), size=(220, 60),
                   sprite_name="button_green", depth=4)], popup=True, panel_depth=46))

    g.HAND_MADE_SCREENS.update({"EarnCoinsScreen": earn_coins_screen, "ChallengePrizeScreen": challenge_prize_screen,
                                "NotebookPanelPoster": lambda: poster(False)})
    g.HAND_MADE_POPUPS.update({"PreBragPopup": pre_brag_popup, "RealPVPUserInfo": real_pvp_user_info,
                               "NotebookPanelPosterPopup": lambda: poster(True),
                               "ThreePayPackagePopup": three_pay_package_popup})
