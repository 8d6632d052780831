#!/usr/bin/env python3
"""Writes the screen and popup layouts of the menus.

Every named screen and popup gets a layout, so each can be opened (by the game or with
`velmor --open NAME`): the main road (front screen, in-run HUD, pause, game over, the notebook
background, the modal dialog) is laid out by hand below; every other name gets a placeholder with its
name as title and a button that leaves it. Screens go to content/Prefabs/Screens, popups to
content/Prefabs/Popups, the modal dialog to content/Prefabs/UI.

Run from the repository root: tools/gen_screen_layouts.py
"""
import json
import os
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
CONTENT = os.path.join(ROOT, "content")
FONT = "UI/Fonts/Default"
ATLAS = "UI/Atlases/Common"

# The named screens and popups, in their declaration order.
NAMES = """
BragPopup CharacterScreen CoinsUI_shop CoinsUI_quick CoinsUI_quick_Pause WelcomePopup DailyChallengePopup
FacebookPayoutPopup FriendsUI ChallengePrizeScreen RealprizePopup FriendsUI_offline FriendsUI_online FrontUI
GameCenterPayoutPopup GameoverUI HoverboardPopup PrivacyPolicyPopup LeaderboardUI LeaderboardUI_offline
LeaderboardUI_online TopRunUI Mission_popup CelebrationPopup NotebookPanelPosterPopup PauseUI PreBragPopup
PrizeMBPopup_Keys PrizeSMBPopup_Keys MysteryBoxProbabilityPopup SuperMysteryBoxProbabilityPopup SettingsPopup
IngameUI AwardsScreen TrophiesScreen TutorialCollectFromFriendsPopup TutorialDoubleCoinsPopup
TutorialEndGameMissionsPopup TutorialFacebookPopup TutorialRovuriredizPopup TutorialMissionPopup UpdateAppPopup
UpgradesUI_shop UpgradesUI_quick UpgradesPermanentPopup NotebookPanel2 NotebookPanelPoster BoardScreen
EarnCoinsScreen RatingPopup ItemHuntPopup SaveMePopup RealPVPDisconnectPopup UpgradesUI_shop_Permanent AboutPopup
TryPvpTipPopup ReturnTopMenuFromGame ShareHongbao DuelScreen Publicpopup EventsPopup EventsPopup2 AwardsPopup
ChallengeScreen ActivityPopup ActivityCenterUI ACResultPopup NewActivityPopup ChallengePrize_popup
ValenvtineActivityPopup SummerHolidayActivityPopup CollectActivityPopup CollectActivityPutPhoneNumPopup
CollectActivityCheckPhoneNumPopup PublicTipsPopup Marquee PhoneNumberPopup ChalleCheckPopup NickNamePopup
NickNameTips ConfirmChangeNickName ADHomePopup LoginHalvexOnGameStartPopup PVPEntry PVPAwardPopup PVPMatchPopUp
PVPMatchPopUp2 PVPResultScreen2 PVPHistoryPopup PVPEnterHintPopup PVPHeadAwardPopup PVPSeasonResultScreen
PVPRulePopup3 ScratchPopup PurchaseSuccessPopup FamilyModePopup AboutFamilyMode DataMovePopup ResumeDataPopup
ReplaceDataPopup ResumeBackupPopup BoundTelphoneNumberPopup ReplaceWarningPopup RorIzCollectActivityPopup
TopRunPopup ParticipatePopup RealRankUI RankRaisePopup TopRunRewardPopup TeleboardAdPopup
HoverboardCustomizationPopup TurboHeadstartIntroductionPopup GameOverAdPopup EventsPopupAd FirstPayPopup
QuicktobuyPopup CustomizationCoinBackPopup DragonPopup NotEnoughKeysPopup PackagePopupAd Invite_Friends_Popup
CharacterNameEventPopup DragonBoatActivityPopup DragonBoatSharePopup DragonBoatSharePopup2 HolidaySharePopup
HolidaySharePopup2 ConfirmRemoveFriendPopup MonkeyKingPopup ScoreActivityPopup DebugSystemPopup
WeiXinAttentionHowToGetPopup WeiXinAttentionPopup CollectGreatWallActivityPopup CollectCoinActivityPopup
CollectGoldBoxActivityPopup ParentModePopup CustomizeGiftNewPopup GiftPopupSingapore MoneyGiftSingapore_Character
MoneyGiftSingapore_Board InsiderPopup ChinaTelecomSecondConfirmPopUp ThreePayPackagePopup Alipay_Register_Screen
RemovePayPopup PriorityPayments MyAccountPopup ChargeActivityPopup TryEffectSkillFinishPopup LimitedCharacterPopup
WeChat_Login_Popup WeChatHintPopup TopRunAwardPopup LimitedBoardPopup LoginBoxPopup LoginOppoPopup LoginVivoPopup
FrontUIActCenterPopup BonusPointPopup BonusPointCharacterPopup BonusPointBoardPopup GoldVipTipPopup
GoldVipShowPopup DiamondVipPopup SuperGoldVipPopup DiamondVipPopup2 BindWeChatPopup RecoverDataPopup2
GWWakeboardPopup NinjaPopup Signed4399GiftPopup TutorialBBSPopup WelfarePopup InviteNewPlayerPopup
InputInviterPopup InviteNewPlayerInfoPopup MedalCharacterPopup MedalBoardPopup GotoLoginTipPopup
LuckyHolidayPopup ScoreChallangePopup LuckyRollPopup LuckyRollPhoneNumberPopup SpecialGiftPopup MyAvatarPopup
3DPrintPopup Print3DRulePopup FreeCharacterPopup MysteriousMallPopup ZeveCoinPopup AppDLAdPopup MyMailPopup
AdvicePopup NoticePopup LotteryPage LotteryNewPage TreasureScreen DiamondCTRulePopup TreasureUpgradePopup
TreasureMgrPop TreasureCoinsUI TreasureTujianPop TreasureLotteryPop TreasureSelectPop TreasureBlessPopup
TreasureInfoPopup TreasureRulePopup TreasureProbabilityPopup LDTVPopup Revive5tPopup PlayerInfoPopup
NewPlayerGiftPopup PackageCenterPopup SuperVipPopup SuperVipTipPopup PVPWaitSettleScreen PVPRankUpScreen
GatherExchangePopup MailDetailPopup TryRovuriredizPopup MyInfoPopup RealPVPUserFeedback RealPVPEntry
RealPVPResultEntry RealPVPMatchScreen RealPVPLeagueMatch RealPVPLeagueMatchRankUI RealPVPLeagueMatchNewsUI
LeagueMatchPhoneNumber LeagueMatchCheckPopup CollectPopup RealNameAuthPopup RealPVPSinglePropScreen
RealPVPResultData PvpSelection RealPvpSeasonAnnouncementPopup RealPvpSeasonRewardPopup RealPVPUserInfo
RealPvpRankListPopup RealPVPLeagueFinalMatch RealPVPRoom RealPVPCreateRoomPopup OppoMoreGamePopup
DavurPackagePopup DavurAwardPopup TenTimesScorePopup RealPVPLeagueMatchRule ChallengesScreen MyInfoScreen
ShieldAlertPopup AdvanceShopPopup ColorBoardPopup RevivePopup FirstPurchaseBonusPopup HolidayMissionScreen
MultiCharAndBoardPopup UnifyTipPopup ActivityScreen NewOrleansCharacterAndBoardPopup TokenMysteryBoxPopup
TokenMysteryBoxPrizesPopup PrizeMMBPopup BirthdayPopup RealRankPopup ChristmasPopup RedPacketPopup NewYearPopup
""".split()

# Names held outside the table, all popups.
EXTRA_POPUPS = ["NotEnoughCurrencyPopup", "RechargePackage", "RestorePurcharsePopup", "FriendCollectInfoPopup",
                "RequestsPopup"]

# Opened as popups although their names do not say so.
POPUP_NAMES = {"CoinsUI_quick", "CoinsUI_quick_Pause", "UpgradesUI_quick", "Marquee", "NickNameTips",
               "ConfirmChangeNickName", "ShareHongbao", "RealPVPUserFeedback", "RealPVPUserInfo",
               "LeagueMatchPhoneNumber", "RealPVPLeagueMatchRule", "ReturnTopMenuFromGame", "LotteryPage",
               "LotteryNewPage", "AboutFamilyMode", "PriorityPayments", "RealPVPResultData"}


def is_popup(name):
    return name in POPUP_NAMES or re.search(r"pop", name, re.IGNORECASE) is not None


# ---- building blocks ---------------------------------------------------------------------------------

def label(name, text, pos=(0, 0), size=(400, 40), font_size=24, color="#FFFFFFFF", depth=10, align="Center",
          overflow="ShrinkContent"):
    return {"name": name, "pos": [pos[0], pos[1], 0], "components": [{"type": "UILabel", "fields": {
        "font": FONT, "text": text, "fontSize": font_size, "width": size[0], "height": size[1],
        "color": color, "depth": depth, "alignment": align, "overflow": overflow}}]}


def sprite(name, sprite_name, pos=(0, 0), size=(100, 100), color="#FFFFFFFF", depth=0, sliced=True, extra=None):
    fields = {"atlas": ATLAS, "spriteName": sprite_name, "type": "Sliced" if sliced else "Simple",
              "width": size[0], "height": size[1], "color": color, "depth": depth}
    node = {"name": name, "pos": [pos[0], pos[1], 0], "components": [{"type": "UISprite", "fields": fields}]}
    if extra:
        node["components"] += extra
    return node


# The tints of the button sprites (the atlas ships without a picture, so the colour is what shows).
BUTTON_COLOURS = {"button_blue": "#3D7BD9FF", "button_green": "#35B04AFF"}


def button(name, text, pos, action, size=(220, 64), sprite_name="button_blue", depth=2):
    """A button sending a navigation message; action = (changeType, screenName)."""
    change, screen = action
    node = sprite(name, sprite_name, pos, size, color=BUTTON_COLOURS[sprite_name], depth=depth, extra=[
        {"type": "UIButton"},
        {"type": "UIButtonChangeScreen", "fields": {"screenChangeType": change, "ScreenNameToOpen": screen}}])
    node["components"][0]["fields"]["collider"] = True
    node["children"] = [label("Label", text, size=(size[0] - 16, size[1] - 12), font_size=26, depth=depth + 1)]
    return node


def anchored(name, side, pixel_offset, children):
    """A node kept at a side of the screen, with its children around it."""
    return {"name": name, "components": [{"type": "UIAnchor", "fields": {"side": side, "pixelOffset":
                                                                          list(pixel_offset)}}],
            "children": children}


def screen_root(name, children, popup=False, panel_depth=0, fields=None):
    comp = {"type": "UIPopUpScreen" if popup else "UIScreen"}
    if fields:
        comp["fields"] = fields
    return {"name": name, "layer": "UI", "components": [
        comp, {"type": "UIPanel", "fields": {"depth": panel_depth}}], "children": children}


# ---- the main road -----------------------------------------------------------------------------------

def game_button(name, text, pos, target, method, size=(220, 64), sprite_name="button_blue", depth=2, collider=True):
    """A button calling an operation of the screen's own component."""
    node = sprite(name, sprite_name, pos, size, color=BUTTON_COLOURS[sprite_name], depth=depth, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": "#" + target, "method": method}]}}])
    node["components"][0]["fields"]["collider"] = collider
    node["children"] = [label("Label", text, size=(size[0] - 16, size[1] - 12), font_size=28, depth=depth + 1)]
    return node


def group(name, pos, children):
    """A plain node; the front screen's intro springs such groups from their offset to the origin."""
    return {"name": name, "pos": [pos[0], pos[1], 0], "children": children}


def front_ui():
    root = screen_root("FrontUI", [
        anchored("Top", "Top", (0, -90), [group("Fly", (0, 400), [
            label("TitleLabel", "VELMOR", size=(800, 90), font_size=72, color="#FFE14DFF"),
            label("SubtitleLabel", "地铁跑酷", pos=(0, -70), size=(600, 44), font_size=32)])]),
        anchored("Center", "Center", (0, -20), [
            # The start area: its touch is off until one frame after the intro starts.
            game_button("PlayButton", "开始", (0, 60), "FrontScreen", "StartNewRun", size=(360, 110),
                        sprite_name="button_green", collider=False),
            label("TapToPlayLabel", "Tap to play", pos=(0, 150), size=(600, 44), font_size=30,
                  color="#FFF2A0FF"),
            group("Fly", (0, -500), [
                button("CharacterButton", "角色", (-260, -80), ("PushScreen", "CharacterScreen")),
                button("ShopButton", "商店", (0, -80), ("PushScreen", "UpgradesUI_shop")),
                button("SettingsButton", "设置", (260, -80), ("PushPopup", "SettingsPopup"))])]),
        anchored("BottomLeft", "BottomLeft", (150, 60), [group("Fly", (-600, 0), [
            sprite("CoinIcon", "icon_coin", (-60, 0), (40, 40), sliced=False, depth=3),
            label("CoinsLabel", "0", pos=(40, 0), size=(160, 40), align="Left", depth=3)])]),
        anchored("BottomRight", "BottomRight", (-200, 60), [group("Fly", (600, 0), [
            label("BestScoreLabel", "Best 0", size=(360, 40), align="Right", depth=3)])])])
    root["components"][0] = {"type": "FrontScreen", "fields": {
        "gameobjectsToTween": [{"ref": "Top/Fly"}, {"ref": "Center/Fly"}, {"ref": "BottomLeft/Fly"},
                               {"ref": "BottomRight/Fly"}],
        "startButtonCollider": {"ref": "Center/PlayButton#UISprite"},
        "tapToPlayLabel": {"ref": "Center/TapToPlayLabel#UILabel"},
        "coinsLabel": {"ref": "BottomLeft/Fly/CoinsLabel#UILabel"},
        "bestScoreLabel": {"ref": "BottomRight/Fly/BestScoreLabel#UILabel"}}}
    return root


def ingame_ui():
    # The run stays visible: only small widgets at the edges, the countdown in the middle.
    root = screen_root("IngameUI", [
        anchored("TopRight", "TopRight", (-170, -50), [
            sprite("ScoreBox", "panel_bg", (0, 0), (300, 60), color="#00000070", depth=1),
            label("ScoreLabel", "000000", size=(280, 52), font_size=44, align="Right", depth=3),
            sprite("MultiplierBox", "panel_bg", (-200, 0), (80, 52), color="#35B04AFF", depth=1),
            label("MultiplierLabel", "x1", pos=(-200, 0), size=(76, 44), font_size=32, depth=3),
            sprite("CoinBox", "panel_bg", (0, -66), (300, 52), color="#00000070", depth=1),
            sprite("CoinIcon", "icon_coin", (-110, -66), (40, 40), sliced=False, depth=3),
            label("CoinsLabel", "0", pos=(30, -66), size=(220, 44), font_size=36, align="Right", depth=3)]),
        anchored("Right", "Right", (-70, 120), [
            button("PauseButton", "II", (0, 0), ("PushScreen", "PauseUI"), size=(80, 80))]),
        anchored("Center", "Center", (0, 40), [
            label("CountdownStartingLabel", "", pos=(0, 90), size=(700, 56), font_size=40, depth=5),
            label("CountdownLabel", "", size=(200, 140), font_size=120, color="#FFE14DFF", depth=5)]),
        anchored("Bottom", "Bottom", (0, 60), [
            label("MessageLabel", "", size=(900, 48), font_size=32, color="#FFF2A0FF")])],
        fields={"FooterPrefab": ""})
    root["components"][0]["type"] = "IngameScreen"
    root["components"][0]["fields"].update({
        "scoreLabel": {"ref": "TopRight/ScoreLabel#UILabel"},
        "coinLabel": {"ref": "TopRight/CoinsLabel#UILabel"},
        "multiplierLabel": {"ref": "TopRight/MultiplierLabel#UILabel"},
        "countdownStartingLabel": {"ref": "Center/CountdownStartingLabel#UILabel"},
        "countdownLabel": {"ref": "Center/CountdownLabel#UILabel"},
        "pickupTipLabel": {"ref": "Bottom/MessageLabel#UILabel"},
        "PauseButtonObj": {"ref": "Right/PauseButton"}})
    return root


def pause_ui():
    root = screen_root("PauseUI", [
        sprite("Dim", "white", size=(4000, 4000), color="#000000A0", depth=0),
        sprite("Frame", "panel_bg", size=(560, 420), color="#2C3E66FF", depth=1),
        label("TitleLabel", "暂停", pos=(0, 140), size=(400, 70), font_size=56, depth=3),
        button("ResumeButton", "继续", (0, 20), ("PushScreen", "IngameUI"), sprite_name="button_green"),
        button("HomeButton", "主菜单", (0, -100), ("PushPopup", "ReturnTopMenuFromGame"))],
        panel_depth=20)
    root["components"][0] = {"type": "PauseScreen", "fields": {
        "titleLabel": {"ref": "TitleLabel#UILabel"},
        "_resumeButtonLabel": {"ref": "ResumeButton/Label#UILabel"},
        "_homeButtonLabel": {"ref": "HomeButton/Label#UILabel"}}}
    return root


def return_top_menu_popup():
    root = screen_root("ReturnTopMenuFromGame", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(600, 320), color="#1F2A44FF", depth=1),
        label("TitleLabel", "结束本局？", pos=(0, 90), size=(540, 60), font_size=40, depth=3),
        label("InfoLabel", "本局的分数和金币会被记录。", pos=(0, 20), size=(540, 50), depth=3),
        game_button("ConfirmButton", "确定", (-140, -90), "ReturnTopMenuFromGame", "ReadPrivacyPolicy",
                    sprite_name="button_green"),
        game_button("CancelButton", "取消", (140, -90), "ReturnTopMenuFromGame", "ClosePopup")],
        popup=True, panel_depth=45)
    root["components"][0]["type"] = "ReturnTopMenuFromGame"
    return root


def save_me_popup():
    root = screen_root("SaveMePopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(600, 420), color="#2C3E66FF", depth=1),
        label("TitleLabel", "复活？", pos=(0, 160), size=(540, 60), font_size=44, depth=3),
        sprite("ClockBack", "white", (0, 60), (140, 140), color="#1F2A44FF", depth=2),
        sprite("Clock", "white", (0, 60), (130, 130), color="#F2C14EFF", depth=3,
               extra=None),
        label("ClockLabel", "4", pos=(0, 60), size=(120, 100), font_size=72, color="#1F2A44FF", depth=5),
        game_button("SaveMeButton", "复活", (0, -70), "SaveMePopup", "OnClickSaveMe", size=(260, 72),
                    sprite_name="button_green"),
        sprite("KeyIcon", "icon_key", (-40, -130), (32, 32), sliced=False, depth=4),
        label("KeysLabel", "1", pos=(20, -130), size=(120, 40), align="Left", depth=4),
        label("OwnedKeysLabel", "0", pos=(220, 170), size=(120, 40), align="Right", depth=4),
        game_button("CancelButton", "X", (260, 170), "SaveMePopup", "OnClickCancel", size=(56, 56))],
        popup=True, panel_depth=40)
    clock = root["children"][4]["components"][0]["fields"]
    clock.update({"type": "Filled", "fillDirection": "Radial360", "fillAmount": 1})
    root["components"][0] = {"type": "SaveMePopup", "fields": {
        "clockSprite": {"ref": "Clock#UISprite"}, "clockLabel": {"ref": "ClockLabel#UILabel"},
        "keysLabel": {"ref": "KeysLabel#UILabel"}, "ownedKeysLabel": {"ref": "OwnedKeysLabel#UILabel"},
        "saveMeButton": {"ref": "SaveMeButton"}}}
    return root


def gameover_ui():
    root = screen_root("GameoverUI", [
        anchored("Top", "Top", (0, -40), [
            sprite("CoinBar", "panel_bg", (0, 0), (320, 56), color="#00000080", depth=1),
            sprite("CoinIcon", "icon_coin", (-120, 0), (40, 40), sliced=False, depth=3),
            label("CoinBoxLabel", "0", pos=(30, 0), size=(220, 44), font_size=34, align="Right", depth=3)]),
        anchored("Center", "Center", (0, 0), [
            sprite("Frame", "panel_bg", size=(720, 480), color="#2C3E66FF", depth=1),
            label("TitleLabel", "游戏结束", pos=(0, 170), size=(600, 70), font_size=56, depth=3),
            label("ScoreTitle", "得分", pos=(-120, 80), size=(200, 44), depth=3),
            label("ScoreLabel", "0", pos=(120, 80), size=(260, 50), font_size=40, depth=3),
            label("CoinsTitle", "金币", pos=(-120, 20), size=(200, 44), depth=3),
            label("CoinsLabel", "0", pos=(120, 20), size=(260, 50), font_size=40, depth=3),
            label("TopScoreTitle", "最高分", pos=(-120, -40), size=(200, 44), depth=3),
            label("TopScoreLabel", "0", pos=(120, -40), size=(260, 44), font_size=32, depth=3),
            label("NewBestLabel", "新纪录！", pos=(250, 170), size=(180, 44), font_size=30,
                  color="#FFE14DFF", depth=4),
            game_button("PlayAgainButton", "再来一次", (-150, -160), "GameOverScreen", "OnClickStart",
                        sprite_name="button_green"),
            game_button("HomeButton", "主菜单", (150, -160), "GameOverScreen", "OnClickMenu")])],
        panel_depth=5)
    root["components"][0] = {"type": "GameOverScreen", "fields": {
        "scoreLabel": {"ref": "Center/ScoreLabel#UILabel"},
        "collectedCoinLabel": {"ref": "Center/CoinsLabel#UILabel"},
        "topScoreLabel": {"ref": "Center/TopScoreLabel#UILabel"},
        "coinBoxLabel": {"ref": "Top/CoinBoxLabel#UILabel"},
        "newBestLabel": {"ref": "Center/NewBestLabel#UILabel"}}}
    root["components"].append({"type": "ScoreCounterSoundPlayer", "fields": {
        "scoreSound": "Sounds/UI/ScoreTick", "volume": 0.6}})
    return root


def notebook_background():
    return screen_root("NotebookPanel2", [
        sprite("Paper", "white", size=(4000, 4000), color="#F4EBD0FF", depth=0),
        sprite("Margin", "white", pos=(-500, 0), size=(4, 4000), color="#E58A8AFF", depth=1)],
        panel_depth=-10)


def modal_panel(name, title, buttons):
    children = [sprite("Frame", "panel_bg", size=(600, 340), color="#1F2A44FF", depth=1)]
    if title:
        children.append(label("Title", "", pos=(0, 120), size=(520, 50), font_size=36, depth=3))
    children.append(label("Content", "", pos=(0, 20 if title else 40), size=(520, 120), depth=3,
                          overflow="ShrinkContent"))
    xs = [0] if len(buttons) == 1 else [-140, 140]
    for (bname, colour), x in zip(buttons, xs):
        node = sprite(bname, colour, (x, -110), (220, 64), color=BUTTON_COLOURS[colour], depth=2,
                      extra=[{"type": "UIButton"}])
        node["components"][0]["fields"]["collider"] = True
        node["children"] = [label("Label", "", size=(200, 50), font_size=26, depth=4)]
        children.append(node)
    return {"name": name, "children": children}


def modal_record(path, title, buttons):
    rec = {"panel": {"ref": path}, "content": {"ref": path + "/Content#UILabel"},
           "btns": [{"ref": path + "/" + b} for b, _ in buttons],
           "txtBtnNames": [{"ref": path + "/" + b + "/Label#UILabel"} for b, _ in buttons]}
    if title:
        rec["title"] = {"ref": path + "/Title#UILabel"}
    return rec


def modal_popup():
    ok = [("OkButton", "button_green")]
    yes_no = [("YesButton", "button_green"), ("NoButton", "button_blue")]
    panels = [("OkPanel", True, ok), ("OkContentPanel", False, ok), ("YesNoPanel", True, yes_no),
              ("YesNoContentPanel", False, yes_no)]
    fields = {}
    for (name, title, buttons), field in zip(panels, ["_okPanel", "_okContentPanel", "_yesNoPanel",
                                                       "_yesNoContentPanel"]):
        fields[field] = modal_record(name, title, buttons)
    return {"name": "HModalPopup", "layer": "UI",
            "components": [{"type": "HUIModal", "fields": fields}, {"type": "UIPanel", "fields": {"depth": 100}}],
            "children": [sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0)] +
                        [modal_panel(n, t, b) for n, t, b in panels]}


def public_tips_popup():
    yes = sprite("YesButton", "button_green", (0, -21.52), (120, 40), color=BUTTON_COLOURS["button_green"],
                 depth=5, extra=[{"type": "UIButton", "fields": {
                     "onClick": [{"target": "#PublicTipsPopup", "method": "SureButton"}]}}])
    yes["components"][0]["fields"]["collider"] = True
    yes["children"] = [label("Label", "确定", size=(100, 30), font_size=22, depth=6)]
    root = screen_root("PublicTipsPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("OutLine", "panel_bg", size=(260, 123), color="#FFFFFFFF", depth=1),
        sprite("BgFill", "panel_bg", size=(250, 112), color="#1F2A44FF", depth=2),
        label("Title", "", pos=(0, 20), size=(230, 60), font_size=22, depth=4, overflow="ResizeHeight"),
        yes], popup=True, panel_depth=50)
    root["components"][0] = {"type": "PublicTipsPopup", "fields": {
        "bgFill": {"ref": "BgFill#UISprite"}, "outLine": {"ref": "OutLine#UISprite"},
        "_title": {"ref": "Title#UILabel"}, "yesBtn": {"ref": "YesButton"}}}
    return root


# The celebration: the background picture with its stripes, the picture of the 3D stage (boxes, prizes and
# glows drawn by the model camera), the titles, the continue label, the flash and the label template the
# popup copies for every revealed reward. The stage itself stands far below the track at run time.
CELEBRATION_LAYER = 20  # CELEBRATION, by number as templates name the game's layers
CELEBRATION_LAYER_BIT = 1 << CELEBRATION_LAYER


def texture(name, path, pos=(0, 0), size=(100, 100), color="#FFFFFFFF", depth=0):
    fields = {"width": size[0], "height": size[1], "color": color, "depth": depth}
    if path:
        fields["texture"] = path
    return {"name": name, "pos": [pos[0], pos[1], 0], "components": [{"type": "UITexture", "fields": fields}]}


def shadowed(name, text, pos, size, font_size, color="#FFFFFFFF", depth=12):
    node = label(name, text, pos=pos, size=size, font_size=font_size, color=color, depth=depth)
    node["components"][0]["fields"].update({"effect": "Outline", "effectColor": "#1F2A44FF", "effectDistance": [2, 2]})
    return node


def inactive(node):
    node["active"] = False
    return node


def celebration_label_template():
    t = "RewardLabelTemplate/"
    brag = sprite("Brag", "button_green", (230, -20), (120, 48), color=BUTTON_COLOURS["button_green"], depth=13)
    brag["children"] = [label("Label", "炫耀", size=(110, 40), font_size=22, depth=14),
                        inactive(sprite("Box", "white", (52, 20), (22, 22), color="#F2B632FF", depth=15))]
    node = {"name": "RewardLabelTemplate", "active": False, "components": [
        {"type": "CelebrationPopupLabelTemplate", "fields": {
            "bigLabel": {"ref": t + "Normal/BigLabel#UILabel"}, "subLabel": {"ref": t + "Normal/SubLabel#UILabel"},
            "tipLine1": {"ref": t + "TipLine1#UILabel"}, "tipLine2": {"ref": t + "TipLine2#UILabel"},
            "brag": {"ref": t + "Brag"}, "bragTransform": {"ref": t + "Brag"}, "box": {"ref": t + "Brag/Box#UISprite"},
            "hongbao": {"ref": t + "Hongbao"}, "normalStateGO": {"ref": t + "Normal"},
            "megaJackpotStateGO": {"ref": t + "MegaJackpot"}, "awardStateGO": {"ref": t + "Award"},
            "topRunStateGO": {"ref": t + "TopRun"}, "characterEventStateGO": {"ref": t + "CharacterEvent"},
            "socialSystemStateGO": {"ref": t + "Social"},
            "jackpotBigLabel": {"ref": t + "MegaJackpot/BigLabel#UILabel"},
            "jackpotSubLabel": {"ref": t + "MegaJackpot/SubLabel#UILabel"},
            "awardTopDescriptionLabel": {"ref": t + "Award/TopDescription#UILabel"},
            "awardBigLabel": {"ref": t + "Award/BigLabel#UILabel"},
            "awardBottomDescriptionLabel": {"ref": t + "Award/BottomDescription#UILabel"},
            "topRunTopDescriptionLabel": {"ref": t + "TopRun/TopDescription#UILabel"},
            "topRunBigLabel": {"ref": t + "TopRun/BigLabel#UILabel"}, "topRunScore": {"ref": t + "TopRun/Score#UILabel"},
            "topRunWeekNr": {"ref": t + "TopRun/WeekNr#UILabel"}, "topRunMedalType": {"ref": t + "TopRun/MedalType#UILabel"},
            "characterEventWordNumber": {"ref": t + "CharacterEvent/WordNumber#UILabel"},
            "characterEventWordNumberShadow": {"ref": t + "CharacterEvent/WordNumberShadow#UILabel"},
            "characterEventWord": {"ref": t + "CharacterEvent/Word#UILabel"},
            "socialSystemTitle": {"ref": t + "Social/Title#UILabel"},
            "WelfareTitleObj": {"ref": t + "WelfareTitle"}, "WelfareTitleLabel": {"ref": t + "WelfareTitle/Label#UILabel"}}}],
        "children": [
            group("Normal", (0, 0), [shadowed("BigLabel", "", (0, 0), (760, 64), 48),
                                     shadowed("SubLabel", "", (0, -50), (760, 40), 28, depth=11)]),
            inactive(group("MegaJackpot", (0, 0), [shadowed("BigLabel", "", (0, 20), (760, 70), 56, "#FFE14DFF"),
                                                   shadowed("SubLabel", "", (0, -40), (760, 48), 36)])),
            inactive(group("Award", (0, 0), [shadowed("TopDescription", "", (0, 60), (760, 40), 28),
                                             shadowed("BigLabel", "", (0, 0), (760, 64), 52, "#FFE14DFF"),
                                             shadowed("BottomDescription", "", (0, -50), (760, 40), 30)])),
            inactive(group("TopRun", (0, 0), [shadowed("TopDescription", "", (0, 80), (760, 40), 28),
                                              shadowed("BigLabel", "", (0, 20), (760, 64), 48, "#FFE14DFF"),
                                              shadowed("Score", "", (0, -30), (760, 44), 36),
                                              shadowed("WeekNr", "", (0, -70), (760, 36), 26, "#CFE8FFFF"),
                                              shadowed("MedalType", "", (0, -105), (760, 36), 26)])),
            inactive(group("CharacterEvent", (0, 0), [label("WordNumberShadow", "", pos=(2, 58), size=(760, 44),
                                                            font_size=32, depth=11),
                                                      label("WordNumber", "", pos=(0, 60), size=(760, 44), font_size=32,
                                                            depth=12),
                                                      shadowed("Word", "", (0, 0), (760, 70), 56)])),
            inactive(group("Social", (0, 0), [shadowed("Title", "", (0, 0), (760, 56), 40)])),
            label("TipLine1", "", pos=(0, -90), size=(760, 30), font_size=22, depth=11),
            label("TipLine2", "", pos=(0, -120), size=(760, 30), font_size=22, depth=11),
            inactive(brag),
            inactive(sprite("Hongbao", "white", (-230, -20), (64, 80), color="#E03C31FF", depth=13)),
            inactive(group("WelfareTitle", (0, 120), [shadowed("Label", "", (0, 0), (760, 40), 30)]))]}
    return node


def celebration_stage():
    camera = {"name": "ModelCamera", "layer": CELEBRATION_LAYER, "pos": [0, 0, -1000], "components": [
        {"type": "Camera", "fields": {"fieldOfView": 41.5, "nearClip": 10, "farClip": 3000,
                                      "clearFlags": "Depth", "backgroundColor": "#00000000",
                                      "cullingMask": CELEBRATION_LAYER_BIT}}]}
    return {"name": "Stage", "layer": CELEBRATION_LAYER, "active": False, "children": [
        camera, {"name": "BoxParent", "layer": CELEBRATION_LAYER}]}


def celebration_popup():
    root = screen_root("CelebrationPopup", [
        texture("Background", "UI/Textures/Celebration/NormalBackground", size=(2200, 1240), depth=0),
        group("StripePanel", (0, 0), []),
        texture("ModelView", "", size=(1280, 720), depth=3),
        label("Title", "", pos=(0, 250), size=(600, 56), font_size=34, depth=8),
        shadowed("ContinueLabel", "", (0, -225), (500, 40), 26, depth=8),
        label("CoinCounter", "", pos=(260, 320), size=(200, 40), font_size=24, depth=8),
        label("LabelAwardChange", "", pos=(0, 200), size=(600, 40), font_size=24, depth=8),
        sprite("VideoButton", "button_green", (0, -180), (220, 64), color=BUTTON_COLOURS["button_green"], depth=6),
        sprite("FlashEffect", "white", size=(4000, 4000), color="#FFFFFF00", depth=30),
        celebration_label_template(),
        celebration_stage()], popup=True, panel_depth=40)
    root["components"][0] = {"type": "CelebrationPopup", "fields": {
        "backgroundTexture": {"ref": "Background#UITexture"}, "stripePanel": {"ref": "StripePanel"},
        "modelView": {"ref": "ModelView#UITexture"}, "stage": {"ref": "Stage"},
        "modelCamera": {"ref": "Stage/ModelCamera#Camera"}, "boxParent": {"ref": "Stage/BoxParent"},
        "rewardLabelTemplate": {"ref": "RewardLabelTemplate"}, "flashEffectSprite": {"ref": "FlashEffect#UISprite"},
        "ContinueLabel": {"ref": "ContinueLabel#UILabel"}}}
    for n in root["children"]:
        if n["name"] in ("LabelAwardChange", "VideoButton", "Title"):
            n["active"] = False
    return root


# ---- placeholders ------------------------------------------------------------------------------------

def placeholder(name, popup):
    if popup:
        return screen_root(name, [
            sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
            sprite("Frame", "panel_bg", size=(640, 400), color="#2C3E66FF", depth=1),
            label("TitleLabel", name, pos=(0, 130), size=(580, 56), font_size=36, depth=3),
            label("InfoLabel", "", pos=(0, 30), size=(560, 100), depth=3),
            button("CloseButton", "关闭", (0, -120), ("ClosePopup", ""))], popup=True, panel_depth=40)
    return screen_root(name, [
        sprite("Background", "white", size=(4000, 4000), color="#3A5A8CFF", depth=0),
        anchored("Top", "Top", (0, -60), [label("TitleLabel", name, size=(900, 64), font_size=44, depth=3)]),
        anchored("TopLeft", "TopLeft", (130, -60), [
            button("BackButton", "返回", (0, 0), ("PushScreen", "FrontUI"), size=(200, 64))])], panel_depth=2)


HAND_MADE_SCREENS = {"FrontUI": front_ui, "IngameUI": ingame_ui, "PauseUI": pause_ui, "GameoverUI": gameover_ui,
                     "NotebookPanel2": notebook_background}
HAND_MADE_POPUPS = {"PublicTipsPopup": public_tips_popup, "ReturnTopMenuFromGame": return_top_menu_popup,
                    "SaveMePopup": save_me_popup, "CelebrationPopup": celebration_popup}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    screens = os.path.join(CONTENT, "Prefabs", "Screens")
    popups = os.path.join(CONTENT, "Prefabs", "Popups")
    for folder in (screens, popups):
        if os.path.isdir(folder):
            for f in os.listdir(folder):
                if f.endswith(".node.json"):
                    os.remove(os.path.join(folder, f))
    count = 0
    for name in NAMES + EXTRA_POPUPS:
        popup = is_popup(name) and name not in HAND_MADE_SCREENS
        make = (HAND_MADE_POPUPS if popup else HAND_MADE_SCREENS).get(name)
        data = make() if make else placeholder(name, popup)
        write(os.path.join(popups if popup else screens, name + ".node.json"), data)
        count += 1
    write(os.path.join(CONTENT, "Prefabs", "UI", "HModalPopup.node.json"), modal_popup())
    print(f"wrote {count} screen and popup layouts and the modal dialog")


if __name__ == "__main__":
    main()
