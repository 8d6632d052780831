#!/usr/bin/env python3
"""Writes the screen and popup layouts of the menus.

Every named screen and popup gets a layout, so each can be opened (by the game or with
`velmor --open NAME`): the main road (front screen, in-run HUD, pause, game over, the notebook
background, the modal dialog) is laid out by hand below; every other name gets a placeholder with its
name as title and a button that leaves it. Screens go to content/Prefabs/Screens, popups to
content/Prefabs/Popups, the modal dialog to content/Prefabs/UI.

Run from the repository root: tools/gen_screen_layouts.py [--check]. With --check nothing is written;
the exit status is 1 when a committed layout differs from what the tool makes.
"""
import json
import os
import re
import sys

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
               "LotteryNewPage", "AboutFamilyMode", "PriorityPayments", "RealPVPResultData", "DuelScreen",
               "RechargePackage"}


def is_popup(name):
    return name in POPUP_NAMES or re.search(r"pop", name, re.IGNORECASE) is not None


# ---- building blocks ---------------------------------------------------------------------------------

def label(name, text, pos=(0, 0), size=(400, 40), font_size=24, color="#FFFFFFFF", depth=10, align="Center",
          overflow="ShrinkContent"):
    return {"name": name, "pos": [pos[0], pos[1], 0], "components": [{"type": "UILabel", "fields": {
        "font": FONT, "text": text, "fontSize": font_size, "width": size[0], "height": size[1],
        "color": color, "depth": depth, "alignment": align, "overflow": overflow}}]}


def with_text_id(node, ident):
    """A label showing the table's text of that id (its layout text stays as the fallback)."""
    node["components"][0]["fields"]["textId"] = ident
    return node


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


def missions_button():
    node = button("MissionsButton", "", (520, -80), ("PushPopup", "Mission_popup"))
    node["children"].append(hidden_node(label("Num", "", size=(200, 40), depth=4)))
    return node


def start_button():
    # Its caption's box is one line high, so the caption sits in the middle of the button.
    node = game_button("PlayButton", "开始", (0, 60), "FrontScreen", "StartNewRun", size=(360, 110),
                       sprite_name="button_green", collider=False)
    node["children"][0]["components"][0]["fields"].update({"height": 44, "fontSize": 36})
    return node


def tap_to_play_label():
    # Over the run's scene behind the menu (the rails meet just there): a dark plate of its own under
    # the caption keeps it readable, and hides and shows with it.
    node = label("TapToPlayLabel", "Tap to play", pos=(0, 150), size=(600, 44), font_size=30, color="#FFF2A0FF")
    node["children"] = [sprite("Plate", "panel_bg", (0, 0), (260, 46), color="#1F2A44F0", depth=9)]
    return node


def front_ui():
    root = screen_root("FrontUI", [
        anchored("Top", "Top", (0, -90), [group("Fly", (0, 400), [
            with_text_id(label("TitleLabel", "VELMOR", size=(800, 90), font_size=72, color="#FFE14DFF"),
                         "UI_LAYOUT_GAME_LOGO"),
            label("SubtitleLabel", "地铁跑酷", pos=(0, -70), size=(600, 44), font_size=32)])]),
        anchored("Center", "Center", (0, -20), [
            # The start area: its touch is off until one frame after the intro starts.
            start_button(),
            tap_to_play_label(),
            group("Fly", (0, -500), [
                button("CharacterButton", "角色", (-260, -80), ("PushScreen", "CharacterScreen")),
                button("ShopButton", "商店", (0, -80), ("PushScreen", "UpgradesUI_shop")),
                button("SettingsButton", "设置", (260, -80), ("PushPopup", "SettingsPopup")),
                button("BoardButton", "滑板", (-520, -80), ("PushScreen", "BoardScreen")),
                # Its caption is the mission level, written by the screen.
                missions_button()])]),
        anchored("BottomLeft", "BottomLeft", (150, 60), [group("Fly", (-600, 0), [
            sprite("CoinIcon", "icon_coin", (-60, 0), (40, 40), sliced=False, depth=3),
            # a little clear of the coin, which ends where the label's box would otherwise begin
            label("CoinsLabel", "0", pos=(52, 0), size=(160, 40), align="Left", depth=3)])]),
        anchored("BottomRight", "BottomRight", (-200, 60), [group("Fly", (600, 0), [
            # The player card: avatar with the level (completed mission sets) on it, and the nickname.
            group("PlayerCard", (0, 48), [
                # the account button: a tap opens the own info popup
                account_avatar(),
                # the level on a small plate at the avatar's lower corner
                sprite("LevelPlate", "panel_bg", (-130, -18), (30, 22), color="#3D7BD9FF", depth=5),
                label("LevelLabel", "0", pos=(-130, -18), size=(28, 20), font_size=16, depth=6),
                label("NameLabel", "", pos=(0, 0), size=(240, 32), font_size=22, align="Left", depth=3)]),
            # The title ends left of where the value starts: their boxes meet, neither covers the other.
            label("BestScoreLabel", "Best", pos=(-110, 0), size=(200, 40), align="Right", depth=3),
            {**label("BestScoreValue", "0000", pos=(100, 0), size=(200, 40), align="Left", depth=3),
             "components": label("BestScoreValue", "0000", size=(200, 40), align="Left", depth=3)["components"] + [
                 {"type": "FrontHighscoreLabel"}]}])])])
    root["components"][0] = {"type": "FrontScreen", "fields": {
        "gameobjectsToTween": [{"ref": "Top/Fly"}, {"ref": "Center/Fly"}, {"ref": "BottomLeft/Fly"},
                               {"ref": "BottomRight/Fly"}],
        "startButtonCollider": {"ref": "Center/PlayButton#UISprite"},
        "tapToPlayLabel": {"ref": "Center/TapToPlayLabel#UILabel"},
        "missionsButtonLabel": {"ref": "Center/Fly/MissionsButton/Label#UILabel"},
        "missionsNumLabel": {"ref": "Center/Fly/MissionsButton/Num#UILabel"},
        "coinsLabel": {"ref": "BottomLeft/Fly/CoinsLabel#UILabel"},
        "m_avaterItem": {"ref": "BottomRight/Fly/PlayerCard/Avatar"},
        "m_nameLabel": {"ref": "BottomRight/Fly/PlayerCard/NameLabel#UILabel"},
        "m_levelLabel": {"ref": "BottomRight/Fly/PlayerCard/LevelLabel#UILabel"},
        "bestScoreLabel": {"ref": "BottomRight/Fly/BestScoreLabel#UILabel"}}}
    return root


def run_start_offer():
    """The score-booster (upper) and head-start (lower) buttons, parked left of the screen edge."""
    target = "Left/Offer#SlideinPowerupHelper"

    def offer_button(name, pos, kind, icon, text):
        # The button's own sender taps on the release of a press and tints the button while held.
        node = sprite(name, "panel_bg", pos, (110, 90), color="#00000080", depth=6, extra=[
            {"type": "SlideinPowerupButton", "fields": {
                "_headstartModel": {"ref": "Left/Offer/%s/Icon#UISprite" % name},
                "_background": {"ref": "Left/Offer/%s#UISprite" % name}, "buttonType": kind}}])
        node["components"][0]["fields"]["collider"] = False
        node["children"] = [
            sprite("Glow", "white", (0, 0), (126, 106), color="#FFFFFF00", depth=5),
            # The picture and the count on top, the name under them, the price at the bottom.
            sprite("Icon", icon, (-24, 20), (40, 40), sliced=False, depth=7),
            label("Amount", "0", pos=(24, 20), size=(50, 30), font_size=24, align="Right", depth=8),
            label("Name", text, pos=(0, -10), size=(104, 24), font_size=18, depth=8),
            hidden_node({"name": "Price", "pos": [0, -33, 0], "children": [
                sprite("CoinIcon", "icon_coin", (-30, 0), (22, 22), sliced=False, depth=8),
                label("PriceLabel", "", pos=(15, 0), size=(70, 22), font_size=18, align="Left", depth=8)]})]
        return node

    root = {"name": "Offer", "components": [{"type": "SlideinPowerupHelper", "fields": {
        "powerup1Button": {"ref": "Left/Offer/ScoreBooster"}, "powerup2Button": {"ref": "Left/Offer/Headstart"},
        "powerup1Collider": {"ref": "Left/Offer/ScoreBooster#UISprite"},
        "powerup2Collider": {"ref": "Left/Offer/Headstart#UISprite"},
        "powerup1AmountLabel": {"ref": "Left/Offer/ScoreBooster/Amount#UILabel"},
        "powerup2AmountLabel": {"ref": "Left/Offer/Headstart/Amount#UILabel"},
        "goPanelPrice1": {"ref": "Left/Offer/ScoreBooster/Price"},
        "goPanelPrice2": {"ref": "Left/Offer/Headstart/Price"},
        "labelPrice1": {"ref": "Left/Offer/ScoreBooster/Price/PriceLabel#UILabel"},
        "labelPrice2": {"ref": "Left/Offer/Headstart/Price/PriceLabel#UILabel"},
        "_powerup1ButtonGlow": {"ref": "Left/Offer/ScoreBooster/Glow#UISprite"},
        "_powerup2ButtonGlow": {"ref": "Left/Offer/Headstart/Glow#UISprite"},
        "scoreBoosterModel": {"ref": "Left/Offer/ScoreBooster/Icon"},
        "headstartModel": {"ref": "Left/Offer/Headstart/Icon"}}}],
        "children": [offer_button("ScoreBooster", (-100, 160), 0, "icon_upgrades_scorebooster", "加分"),
                     offer_button("Headstart", (-100, 60), 1, "icon_upgrades_headstart500", "冲刺")]}
    return root


def speedometers():
    """The head-start (left) and score-booster (right) dials: base, needle and three gears each."""
    def dial(name, x, colour):
        gears = []
        for i, (gx, gy) in enumerate([(-40, 40), (0, 55), (40, 40)]):
            gear = sprite("Gear%d" % (i + 1), "white", (gx, gy), (26, 26), color="#00000066", depth=13)
            gear["children"] = [label("Label", str(i + 1), size=(24, 24), font_size=18, depth=14),
                                sprite("Glow", "white", (0, 0), (40, 46), color="#FFFFFF00", depth=12)]
            gears.append(gear)
        return {"name": name, "pos": [x, 0, 0], "active": False,
                "components": [{"type": "UIPanel", "fields": {"depth": 12, "alpha": 0}}],
                "children": [sprite("Base", "white", (0, 0), (120, 120), color=colour, depth=12),
                             sprite("Needle", "white", (0, 10), (6, 60), color="#FFFFFFFF", depth=14)] + gears}

    return {"name": "Speedometers", "components": [{"type": "Speedometers"}],
            "children": [dial("Headstart", 0, "#991507FF"), dial("Scorebooster", 140, "#1A3EA2FF")]}


def hud_hoverboard_button():
    node = sprite("HoverboardButton", "panel_bg", (0, 0), (110, 110), color="#00000080", depth=6, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": "BottomRight/HoverboardButton#IngameHoverboard",
                                                     "method": "OnPowerupClick"}]}},
        {"type": "IngameHoverboard", "fields": {
            "numLabel": {"ref": "BottomRight/HoverboardButton/Num#UILabel"},
            "costLabel": {"ref": "BottomRight/HoverboardButton/Cost#UILabel"},
            "coinIcon": {"ref": "BottomRight/HoverboardButton/CoinIcon#UISprite"}}}])
    node["components"][0]["fields"]["collider"] = True
    node["children"] = [
        sprite("Glow", "white", (0, 0), (126, 126), color="#FFFFFF00", depth=5),
        sprite("Board", "white", (0, 10), (70, 30), color="#35B04AFF", depth=7),
        label("Num", "0", pos=(30, -35), size=(60, 30), font_size=24, align="Right", depth=8),
        hidden_node(sprite("CoinIcon", "icon_coin", (-20, -35), (22, 22), sliced=False, depth=8)),
        hidden_node(label("Cost", "300", pos=(20, -35), size=(60, 30), font_size=22, depth=8))]
    return node


def golden_box_row():
    """Five slots for the golden boxes of the collect activity and the box that flies into them; the row
    slides down into view and back up."""
    slots = [hidden_node(sprite("Slot%d" % i, "white", (-120 + 60 * i, 0), (44, 44), color="#F2C14EFF", depth=6))
             for i in range(5)]
    flying = sprite("Flying", "white", (0, -170), (48, 48), color="#FFE14DFF", depth=7, extra=[
        {"type": "ParticleEmitter", "fields": {"looping": True, "playOnAwake": False, "emissionRate": 30,
                                               "lifetime": 0.4, "maxParticles": 40, "startSize": 6,
                                               "startColorMin": "#FFF2A0FF", "startColorMax": "#FFFFFFFF"}}])
    row = group("GoldenBoxFrame", (0, 0), [
        sprite("Back", "panel_bg", (0, 0), (320, 64), color="#00000080", depth=5)] + slots + [hidden_node(flying)])
    row["components"] = [{"type": "TweenPosition", "enabled": False, "fields": {
        "from": [0, 160, 0], "to": [0, 0, 0], "duration": 0.25, "method": "EaseOut"}}]
    return row


def hud_score_group():
    """The score with its box and the multiplier beside it, and the coins below. Laid out at a small
    scale (11 units a digit), the group is drawn twice as large: the box grows 11 units to the left
    for every digit past the sixth, and the coin box is 64 units for one digit and 12 more for each
    further one."""
    multiplier = group("Multiplier", (-26, 0), [
        sprite("Box", "panel_bg", (0, 0), (46, 30), color="#35B04AFF", depth=1),
        label("MultiplierLabel", "x1", size=(42, 21), font_size=18, depth=3, overflow="ShrinkContent")])
    score_box = sprite("ScoreBox", "panel_bg", (85, 0), (84, 34), color="#00000070", depth=1)
    score_box["components"][0]["fields"]["pivot"] = "Right"
    score_label = label("ScoreLabel", "000000", pos=(10, 0), size=(70, 28), font_size=20, align="Left", depth=3,
                        overflow="ResizeFreely")
    score_label["components"][0]["fields"]["pivot"] = "Left"
    coin_box = sprite("CoinBox", "panel_bg", (85, -36), (64, 28), color="#00000070", depth=1)
    coin_box["components"][0]["fields"]["pivot"] = "Right"
    coins = label("CoinsLabel", "0", pos=(56, -36), size=(60, 26), font_size=22, align="Right", depth=3,
                  overflow="ResizeFreely")
    coins["components"][0]["fields"]["pivot"] = "Right"
    node = group("Score", (-22, 0), [score_box, score_label, multiplier, coin_box,
                                   sprite("CoinIcon", "icon_coin", (71, -36), (22, 22), sliced=False, depth=3),
                                   coins])
    node["scale"] = [2, 2, 1]
    return node


def pause_button():
    """The run's pause button: the pause sign, no text."""
    node = button("PauseButton", "", (0, 0), ("PushScreen", "PauseUI"), size=(80, 80))
    node["children"].append(sprite("Icon", "icon_pause", (0, 0), (44, 44), sliced=False, depth=3))
    return node


def hunt_counter():
    """The weekly hunt's tokens of the running period: the counter keeps its text and its background's
    width with the hunt, the placers put the token icon and the background at the counter's spots."""
    node = group("HuntCounter", (60, -124), [
        sprite("Back", "panel_bg", (0, 0), (65, 44), color="#00000070", depth=1, extra=[
            {"type": "WeeklyHuntIconPositioning", "fields": {"_placement": 7}}]),
        label("Amount", "0/0", pos=(-24, 3), size=(80, 36), font_size=26, depth=3, overflow="ResizeFreely"),
        sprite("Icon", "icon_hunt_item_big", (0, 0), (34, 34), depth=4, sliced=False, extra=[
            {"type": "WeeklyHuntIconPositioning", "fields": {"_placement": 6}}])])
    node["components"] = [{"type": "UIWeeklyHuntLabelChanger", "fields": {
        "amountLabel": {"ref": "TopRight/HuntCounter/Amount#UILabel"},
        "labelBg": {"ref": "TopRight/HuntCounter/Back#UISprite"},
        "isInGameCounter": True}}]
    return node


def ingame_ui():
    # The run stays visible: only small widgets at the edges, the countdown in the middle.
    root = screen_root("IngameUI", [
        anchored("TopRight", "TopRight", (-170, -50), [
            hud_score_group(),
            hidden_node(hunt_counter())]),
        anchored("Right", "Right", (-70, 120), [
            pause_button(),
            # Shown by the screen only while the debug system is switched on.
            hidden_node(game_button("DebugButton", "调试", (0, -100), "IngameScreen", "DebugButtonOnclick",
                                    size=(100, 56)))]),
        anchored("Center", "Center", (0, 40), [
            label("CountdownStartingLabel", "", pos=(0, 90), size=(700, 56), font_size=40, depth=5),
            label("CountdownLabel", "", size=(200, 140), font_size=120, color="#FFE14DFF", depth=5)]),
        anchored("Bottom", "Bottom", (0, 60), [
            hidden_node(sprite("TipBack", "panel_bg", (0, 0), (150, 52), color="#00000080", depth=4)),
            hidden_node(sprite("TipIconBack", "white", (-200, 0), (52, 52), color="#00000080", depth=4)),
            hidden_node(sprite("TipIcon", "white", (-200, 0), (44, 44), color="#F2C14EFF", depth=5)),
            label("MessageLabel", "", size=(900, 48), font_size=30, color="#FFF2A0FF"),
            label("SubLabel", "", pos=(0, -40), size=(700, 30), font_size=22, color="#FFFFFFFF")]),
        anchored("GoldenBoxes", "Top", (0, -150), [hidden_node(golden_box_row())]),
        anchored("Left", "Left", (0, -110), [run_start_offer()]),
        anchored("TopLeft", "TopLeft", (120, -170), [speedometers()]),
        anchored("BottomRight", "BottomRight", (-90, 170), [hud_hoverboard_button()]),
        anchored("Treasures", "TopLeft", (70, -60), [hidden_node(hud_treasure_row())]),
        anchored("Top", "Top", (0, -70), [hidden_node(hud_duel_group())]),
        hud_race_panel()],
        fields={"FooterPrefab": ""})
    root["components"][0]["type"] = "IngameScreen"
    root["components"][0]["fields"].update({
        "scoreLabel": {"ref": "TopRight/Score/ScoreLabel#UILabel"},
        "scoreBG": {"ref": "TopRight/Score/ScoreBox#UISprite"},
        "_multiplier": {"ref": "TopRight/Score/Multiplier"},
        "coinLabel": {"ref": "TopRight/Score/CoinsLabel#UILabel"},
        "coinBG": {"ref": "TopRight/Score/CoinBox#UISprite"},
        "multiplierLabel": {"ref": "TopRight/Score/Multiplier/MultiplierLabel#UILabel"},
        "screenAnchors": [{"ref": name + "#UIAnchor"} for name in (
            "TopRight", "Right", "Center", "Bottom", "GoldenBoxes", "Left", "TopLeft", "BottomRight", "Treasures",
            "Top")],
        "debugButton": {"ref": "Right/DebugButton"},
        "HoverboardGlow": {"ref": "BottomRight/HoverboardButton/Glow#UISprite"},
        "countdownStartingLabel": {"ref": "Center/CountdownStartingLabel#UILabel"},
        "countdownLabel": {"ref": "Center/CountdownLabel#UILabel"},
        "pickupTipLabel": {"ref": "Bottom/MessageLabel#UILabel"},
        "PauseButtonObj": {"ref": "Right/PauseButton"},
        "hoverboardButton": {"ref": "BottomRight/HoverboardButton"},
        "pickupTipSubLable": {"ref": "Bottom/SubLabel#UILabel"},
        "spriteActivityIcon": {"ref": "Bottom/TipIcon#UISprite"},
        "spriteActivityIconBg": {"ref": "Bottom/TipIconBack#UISprite"},
        "spriteActivityBg": {"ref": "Bottom/TipBack#UISprite"},
        "GoldenBoxFrame": {"ref": "GoldenBoxes/GoldenBoxFrame"},
        "GoldenBoxMiddle": {"ref": "GoldenBoxes/GoldenBoxFrame/Flying"},
        "GoldenBoxTween": {"ref": "GoldenBoxes/GoldenBoxFrame#TweenPosition"},
        "GoldenBoxParticle": {"ref": "GoldenBoxes/GoldenBoxFrame/Flying#ParticleEmitter"},
        "itemHuntCounter": {"ref": "TopRight/HuntCounter"},
        "_huntAmountLabel": {"ref": "TopRight/HuntCounter/Amount#UILabel"},
        # The counter's own script sizes its background by the digits.
        "_huntIcon": {"ref": "TopRight/HuntCounter/Icon"},
        "TreasureDesItemSet": [{"ref": "Treasures/TreasureRow/Cell%d" % i} for i in range(3)],
        "TreasureDesBgSet": [{"ref": "Treasures/TreasureRow/Cell%d/Back#UISprite" % i} for i in range(3)],
        "TreasureCDSet": [{"ref": "Treasures/TreasureRow/Cell%d/Cooldown#UISprite" % i} for i in range(3)],
        "AnchorTop": {"ref": "Top/Duel"},
        "AnchorTopLeft": {"ref": "TopLeft"},
        "AnchorTopRight": {"ref": "TopRight"},
        "PvpHeadLeft": {"ref": "Top/Duel/HeadLeft#PVPHeadHelper"},
        "PvpHeadRight": {"ref": "Top/Duel/HeadRight#PVPHeadHelper"},
        "PvpCoinLabel": {"ref": "Top/Duel/CoinLabel#UILabel"},
        "PvpCoinBg": {"ref": "Top/Duel/CoinBack#UISprite"},
        "PvpMultiplyLabel": {"ref": "Top/Duel/HeadLeft/Multiplier#UILabel"},
        "PvpOtherMultiplyLabel": {"ref": "Top/Duel/HeadRight/Multiplier#UILabel"},
        "PvpProgressBar": {"ref": "Top/Duel/Bar#UISprite"},
        "PvpTimeLabel": {"ref": "Top/Duel/Time#UILabel"},
        "MyRankTex": {"ref": "Top/Duel/HeadLeft/RankFrame#UISprite"},
        "OtherRankTex": {"ref": "Top/Duel/HeadRight/RankFrame#UISprite"},
        "RacePanel": {"ref": "Race"},
        "AnchorBottomRight": {"ref": "BottomRight"}})
    return root


def hud_treasure_row():
    """The worn treasures: three cells, each with its cooldown overlay filling from the bottom."""
    cells = []
    for i in range(3):
        cooldown = sprite("Cooldown", "white", (0, 0), (48, 48), color="#000000A0", depth=5, sliced=False)
        cooldown["components"][0]["fields"].update({"type": "Filled", "fillDirection": "Vertical",
                                                    "fillAmount": 0})
        cells.append(group("Cell%d" % i, (60 * i, 0), [
            sprite("Back", "panel_bg", (0, 0), (52, 52), color="#2C3E66FF", depth=3),
            sprite("Gem", "white", (0, 0), (30, 30), color="#8EE3F5FF", depth=4),
            cooldown]))
    return group("TreasureRow", (0, 0), cells)


def hud_duel_group():
    """The trophy duel's top group: both heads, the time left, the tug-of-war bar and the coins."""
    def head(name, x, colour):
        node = group(name, (x, 0), [
            sprite("Frame", "panel_bg", (0, 0), (92, 92), color="#FFFFFFFF", depth=2),
            hidden_node(sprite("RankFrame", "panel_bg", (0, 0), (100, 100), color="#FFD700FF", depth=2)),
            sprite("Picture", "white", (0, 0), (80, 80), color=colour, depth=3),
            label("Nick", "", pos=(0, -62), size=(200, 30), font_size=22, depth=4),
            label("Score", "0", pos=(0, -92), size=(200, 32), font_size=26, color="#FFE14DFF", depth=4),
            label("Multiplier", "x1", pos=(0, 58), size=(90, 30), font_size=22, color="#B8F25AFF", depth=4)])
        path = "Top/Duel/" + name + "/"  # references resolve from the screen's root
        node["components"] = [{"type": "PVPHeadHelper", "fields": {
            "NickLabel": {"ref": path + "Nick#UILabel"}, "RoleSprite": {"ref": path + "Picture#UISprite"},
            "ScoreLabel": {"ref": path + "Score#UILabel"}, "FrameObj": {"ref": path + "Frame"}}}]
        return node

    bar = sprite("Bar", "white", (0, -10), (400, 22), color="#35B04AFF", depth=3, sliced=False)
    bar["components"][0]["fields"].update({"type": "Filled", "fillDirection": "Horizontal", "fillAmount": 0.5})
    return group("Duel", (0, 0), [
        head("HeadLeft", -290, "#4DA6FFFF"), head("HeadRight", 290, "#FF6B6BFF"),
        label("Time", "00:00", pos=(0, 30), size=(160, 44), font_size=36, depth=4),
        sprite("BarBack", "white", (0, -10), (404, 26), color="#C0392BFF", depth=2, sliced=False), bar,
        sprite("CoinBack", "panel_bg", (0, -56), (56, 36), color="#00000080", depth=2),
        label("CoinLabel", "0", pos=(0, -56), size=(120, 30), font_size=24, depth=4)])


RACE_ATLAS = "UI/Atlases/Race"


def race_sprite(name, sprite_name, pos=(0, 0), size=(64, 64), depth=4, extra=None):
    node = sprite(name, sprite_name, pos, size, depth=depth, sliced=False, extra=extra)
    node["components"][0]["fields"]["atlas"] = RACE_ATLAS
    return node


def race_button(name, sprite_name, pos, size, target, method, depth=4):
    """A round HUD button of the race atlas calling an operation of the race panel's components."""
    node = race_sprite(name, sprite_name, pos, size, depth=depth, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": "Race#" + target, "method": method}]}}])
    node["components"][0]["fields"]["collider"] = True
    return node


def race_chat_bubble(name):
    """A chat bubble: the frame, an emoji and a text label (RealPVPHeadChat)."""
    return name, [
        sprite("Frame", "panel_bg", (0, 0), (60, 48), color="#FFFFFFF0", depth=20),
        race_sprite("Emoji", "chat_smile", (0, 2), (40, 40), depth=21),
        label("Label", "", pos=(-1, 2), size=(76, 24), font_size=18, color="#27304AFF", depth=21,
              overflow="ResizeHeight")]


def race_bubble(name, path, pos=(0, 0)):
    _, children = race_chat_bubble(name)
    node = hidden_node(group(name, pos, children))
    node["components"] = [{"type": "RealPVPHeadChat", "fields": {
        "m_frame": {"ref": path + "/Frame#UISprite"}, "m_emoji": {"ref": path + "/Emoji#UISprite"},
        "m_contentLabel": {"ref": path + "/Label#UILabel"}}}]
    return node


def race_banner(name, sprite_name, text):
    node = race_sprite(name, sprite_name, (0, 0), (480, 144), depth=30, extra=[
        {"type": "TweenScale", "fields": {"from": [1.6, 1.6, 1], "to": [1, 1, 1], "duration": 0.35,
                                          "method": "EaseOut"}}])
    node["children"] = [label("Label", text, pos=(0, 10), size=(360, 70), font_size=48, color="#FFFFFFFF",
                              depth=31)]
    return hidden_node(node)


def race_tag_template():
    """One racer's name tag: icon, leader line, range mark, nickname, distance and chat bubble."""
    path = "Race/Tags/Template"
    icon = sprite("Icon", "slick", (0, 0), (44, 44), depth=12, sliced=False)
    icon["components"][0]["fields"]["atlas"] = PROFILE_ATLAS
    name = label("Name", "", pos=(33, 24), size=(160, 26), font_size=20, align="Left", depth=13)
    name["components"][0]["fields"]["pivot"] = "Left"
    node = hidden_node(group("Template", (0, 0), [
        sprite("IconBack", "white", (0, 0), (50, 50), color="#FFFFFFFF", depth=11, sliced=False), icon,
        race_sprite("Line", "pvp_tag_line", (2, 7), (40, 24), depth=12),
        race_sprite("Range", "pvp_tag_range", (18, 19), (20, 20), depth=13), name,
        label("Meter", "0 米", pos=(0, -36), size=(120, 24), font_size=18, color="#FFE14DFF", depth=13),
        race_bubble("Chat", path + "/Chat", (36, 58))]))
    node["components"] = [{"type": "PVPHeadInformationItem", "fields": {
        "_line": {"ref": path + "/Line#UISprite"}, "_iconRange": {"ref": path + "/Range#UISprite"},
        "_icon": {"ref": path + "/Icon#UISprite"}, "_name": {"ref": path + "/Name#UILabel"},
        "_meter": {"ref": path + "/Meter#UILabel"}, "m_chatComponent": {"ref": path + "/Chat#RealPVPHeadChat"}}}]
    return node


def race_chat_panel():
    """The in-race chat panel: a row of emojis over a row of fixed words (RealPVPGameChatPanel)."""
    path = "Race/Bottom/ChatPanel"
    emoji = race_sprite("EmojiItem", "chat_smile", (0, 0), (52, 52), depth=42, extra=[{"type": "UIButton"}])
    emoji["components"][0]["fields"]["collider"] = True
    word = sprite("WordItem", "panel_bg", (0, 0), (80, 40), color="#3D7BD9FF", depth=42, extra=[{"type": "UIButton"}])
    word["components"][0]["fields"]["collider"] = True
    word["children"] = [label("Label", "", size=(200, 30), font_size=22, depth=43, overflow="ResizeFreely")]
    grid = {"name": "EmojiGrid", "pos": [-160, 34, 0], "components": [{"type": "UIGrid", "fields": {
        "cellWidth": 64, "cellHeight": 60, "maxPerLine": 6}}]}
    node = hidden_node(group("ChatPanel", (0, 0), [
        sprite("Back", "panel_bg", (0, 0), (440, 140), color="#1B2238C8", depth=40), grid,
        group("WordRow", (-205, -30), []), hidden_node(emoji), hidden_node(word)]))
    node["components"] = [{"type": "RealPVPGameChatPanel", "fields": {
        "m_emojiGrid": {"ref": path + "/EmojiGrid#UIGrid"}, "m_emojiItem": {"ref": path + "/EmojiItem"},
        "m_wordGrid": {"ref": path + "/WordRow"}, "m_wordItem": {"ref": path + "/WordItem"}}}]
    return node


def race_buff(i):
    path = "Race/Top/Buff%d" % i
    bar = sprite("Bar", "white", (5, 0), (70, 10), color="#FFB13BFF", depth=6, sliced=False)
    bar["components"][0]["fields"].update({"type": "Filled", "fillDirection": "Horizontal", "fillAmount": 1,
                                           "pivot": "Left"})
    bar["components"].append({"type": "UIProgressBar", "fields": {"foreground": {"ref": path + "/Bar#UISprite"}}})
    node = hidden_node(group("Buff%d" % i, (-185 + 150 * i, 0), [
        sprite("Back", "panel_bg", (34, 0), (130, 56), color="#00000080", depth=4),
        race_sprite("Icon", "pic_shield", (0, 0), (48, 48), depth=6),
        sprite("BarBack", "white", (40, 0), (70, 10), color="#00000090", depth=5, sliced=False), bar]))
    node["components"] = [{"type": "HUIProgress", "fields": {
        "_imgIcon": {"ref": path + "/Icon#UISprite"}, "_barProgress": {"ref": path + "/Bar#UIProgressBar"}}}]
    return node


def hud_race_panel():
    """The real-time race's panel, shown instead of the score: countdowns, the progress track, place,
    time, speed and avatar, the result banners, the prop buttons with the energy gauge, the buff bars,
    the incoming warning, the hit view, the chat panel and bubbles, and the racers' name tags."""
    track = sprite("Track", "white", (0, 200), (10, 400), color="#FFFFFF60", depth=2, sliced=False)
    bar = sprite("Bar", "white", (0, 0), (10, 400), color="#35B04AFF", depth=3, sliced=False)
    bar["components"][0]["fields"].update({"type": "Filled", "fillDirection": "Vertical", "fillAmount": 0,
                                           "pivot": "Bottom"})
    progress = group("Progress", (0, -200), [
        track, bar, race_sprite("Finish", "num_1", (0, 418), (28, 28), depth=3),
        group("Others", (0, 0), [hidden_node(race_sprite("Marker%d" % k, "pvp_marker_other", (-18, 0), (24, 24),
                                                         depth=4 + k)) for k in range(3)]),
        race_sprite("Me", "pvp_marker_self", (18, 0), (32, 32), depth=8)])
    avatar = sprite("Avatar", "slick", (0, 0), (84, 84), depth=4, sliced=False)
    avatar["components"][0]["fields"]["atlas"] = PROFILE_ATLAS
    time_label = label("Time", "0:00:00", pos=(60, 18), size=(200, 40), font_size=34, align="Left", depth=5)
    time_label["components"][0]["fields"]["pivot"] = "Left"
    speed_label = label("Speed", "0.0", pos=(60, -22), size=(200, 32), font_size=26, align="Left",
                        color="#B8F25AFF", depth=5)
    speed_label["components"][0]["fields"]["pivot"] = "Left"
    gauge = race_sprite("Gauge", "pvp_energy_bar", (0, -26), (40, 52), depth=7)
    gauge["components"][0]["fields"]["pivot"] = "Bottom"
    energy = race_button("EnergyButton", "pvp_energy_bg", (0, 0), (120, 120), "HInGameScene", "OnClickEnergy", depth=4)
    energy["children"] = [hidden_node(gauge), hidden_node(race_sprite("Light", "pvp_energy_light", (0, 0), (132, 132), depth=6)),
                          hidden_node(race_sprite("Effect", "pvp_energy_fx", (0, 0), (132, 132), depth=8)),
                          race_sprite("Bolt", "pvp_tb", (0, 0), (56, 56), depth=9)]
    energy["components"].append({"type": "RealPVPEnergyButton", "fields": {
        "spriteBGs": [{"ref": "Race/BottomRight/EnergyButton#UISprite"}],
        "spriteProgress": {"ref": "Race/BottomRight/EnergyButton/Gauge#UISprite"},
        "spriteLight": {"ref": "Race/BottomRight/EnergyButton/Light#UISprite"},
        "objEffect": {"ref": "Race/BottomRight/EnergyButton/Effect"}}})

    def prop_button(name, x, method):
        node = race_button(name, "pvp_btn_round", (x, 0), (110, 110), "HInGameScene", method)
        node["children"] = [race_sprite("Icon", "", (0, 0), (76, 76), depth=6),
                            label("Key", "1" if name == "PropButton" else "2", pos=(36, -38), size=(30, 26),
                                  font_size=20, color="#FFFFFFB0", depth=7)]
        return hidden_node(node)

    board = race_button("BoardButton", "pvp_btn_round", (0, 150), (96, 96), "IngameScreen_RealPVP", "OnHoverboard")
    board["children"] = [sprite("Icon", "icon_hoverboard", (0, 0), (60, 60), depth=6, sliced=False)]
    quit_button = hidden_node(race_button("QuitButton", "pvp_btn_quit", (0, 0), (64, 64), "HInGameScene", "_OnClickBtnQuit"))
    chat_button = hidden_node(race_button("ChatButton", "pvp_btn_chat", (-84, 0), (64, 64), "IngameScreen_RealPVP",
                                          "OnClickChatBtn"))
    warning = hidden_node(race_sprite("Warning", "pvp_warning", (-40, -80), (84, 74), depth=8,
                                      extra=[{"type": "HUIFlash", "fields": {"_imgIcon": {"ref": "Race/Top/Warning/Prop#UISprite"}}}]))
    warning["children"] = [race_sprite("Prop", "pic_boom", (80, -4), (60, 60), depth=9)]
    hit = hidden_node(group("HitFrame", (0, 0), [
        sprite("Back", "panel_bg", (0, 0), (210, 150), color="#101522D0", depth=20),
        hidden_node(group("HitView", (0, 0), [race_sprite("Icon", "pic_boom", (0, 18), (72, 72), depth=22),
                                              label("Name", "", pos=(0, -48), size=(190, 30), font_size=22, depth=22)]))]))
    hit["children"][1]["components"] = [{"type": "HHitDisplay", "fields": {
        "_icon": {"ref": "Race/Right/HitFrame/HitView/Icon#UISprite"},
        "_name": {"ref": "Race/Right/HitFrame/HitView/Name#UILabel"},
        "_cameraPositions": [[-6, 12, -30], [0, 12, -30], [6, 12, -30]],
        "_cameraRotations": [[12, 10, 0], [12, 0, 0], [12, -10, 0]], "_cameraFieldOfView": [45, 45, 45],
        "_cameraDogRotations": [[20, 14, 0], [20, 0, 0], [20, -14, 0]], "_cameraDogFieldOfView": [55, 55, 55]}}]
    result = hidden_node(group("Result", (0, 80), [
        race_banner("RankOne", "pvp_rank_one", "第一名"), race_banner("RankTwo", "pvp_rank_two", "第二名"),
        race_banner("Finish", "pvp_rank_finish", "完成比赛"), race_banner("Unfinished", "pvp_rank_unfinished", "未完成"),
        race_banner("NewRecord", "pvp_new_record", "新纪录"),
        hidden_node(label("NewRecordTime", "0:00:00", pos=(0, -90), size=(300, 50), font_size=40,
                          color="#FFE14DFF", depth=32))]))
    start = hidden_node(race_sprite("Start", "pvp_start", (0, 0), (208, 160), depth=12, extra=[
        {"type": "TweenScale", "fields": {"from": [2, 2, 1], "to": [1, 1, 1], "duration": 0.3, "method": "EaseOut"}}]))
    root = group("Race", (0, 0), [
        group("Tags", (0, 0), [group("Root", (0, 0), []), race_tag_template()]),
        group("MyChat", (0, 0), [race_bubble("Bubble", "Race/MyChat/Bubble")]),
        anchored("Center", "Center", (0, 60), [
            hidden_node(race_sprite("Ring", "pvp_djs_bg", (0, 0), (150, 150), depth=10)),
            hidden_node(race_sprite("Digit", "pvp_djs_004", (0, 0), (48, 60), depth=11)), start,
            hidden_node(label("EndCountdown", "", pos=(0, 0), size=(200, 140), font_size=110, color="#FFE14DFF",
                              depth=12)), result]),
        anchored("Left", "Left", (50, 0), [progress]),
        anchored("TopLeft", "TopLeft", (64, -62), [
            sprite("Back", "panel_bg", (120, 0), (300, 96), color="#00000070", depth=2), avatar,
            hidden_node(sprite("Picture", "white", (0, 0), (84, 84), depth=4, sliced=False)),
            race_sprite("Place", "num_1", (46, -34), (44, 44), depth=6), time_label, speed_label]),
        anchored("TopRight", "TopRight", (-56, -56), [quit_button, chat_button]),
        anchored("BottomRight", "BottomRight", (-90, 100), [
            energy, prop_button("PropButton", -140, "OnClickPowerup"), prop_button("PropButton2", -270, "OnClickPowerup2"),
            board]),
        anchored("Top", "Top", (0, -40), [warning, hidden_node(label("Hint", "", pos=(0, -150), size=(700, 40),
                                                                       font_size=28, color="#FFF2A0FF", depth=8))]
                 + [race_buff(i) for i in range(3)]),
        anchored("Right", "Right", (-130, 60), [hit]),
        anchored("Bottom", "Bottom", (0, 100), [race_chat_panel()])])
    root["active"] = False
    refs = {
        "_spriteCountdown": "Race/Center/Digit#UISprite", "_spriteProgress": "Race/Center/Ring#UISprite",
        "_spriteStart": "Race/Center/Start#UISprite", "_txtCountdown": "Race/Center/EndCountdown#UILabel",
        "objPalyer": "Race/Left/Progress/Me", "objPlayerNum": "Race/TopLeft/Place#UISprite",
        "progressBar": "Race/Left/Progress/Bar#UISprite", "timeLabel": "Race/TopLeft/Time#UILabel",
        "speedLabel": "Race/TopLeft/Speed#UILabel", "spriteProfile": "Race/TopLeft/Avatar#UISprite",
        "textureProfile": "Race/TopLeft/Picture#UISprite", "textureRankOne": "Race/Center/Result/RankOne#UISprite",
        "textureRankTwo": "Race/Center/Result/RankTwo#UISprite",
        "textureRankComptle": "Race/Center/Result/Finish#UISprite",
        "textureRankUnfinished": "Race/Center/Result/Unfinished#UISprite",
        "textureNewRecord": "Race/Center/Result/NewRecord#UISprite",
        "labelNewRecordTime": "Race/Center/Result/NewRecordTime#UILabel", "objPvpEnd": "Race/Center/Result",
        "m_chatPanel": "Race/Bottom/ChatPanel#RealPVPGameChatPanel", "m_myChatParent": "Race/MyChat",
        "m_myChatComponent": "Race/MyChat/Bubble#RealPVPHeadChat"}
    fields = {k: {"ref": v} for k, v in refs.items()}
    fields["objOtherPalyer"] = [{"ref": "Race/Left/Progress/Others/Marker%d" % k} for k in range(3)]
    fields["progressLegth"] = 400
    hud_refs = {
        "_btnQuit": "Race/TopRight/QuitButton", "_btnEnergy": "Race/BottomRight/EnergyButton#UIButton",
        "_btnPowerup": "Race/BottomRight/PropButton#UIButton", "_imgPowerup": "Race/BottomRight/PropButton/Icon#UISprite",
        "_btnPowerup2": "Race/BottomRight/PropButton2#UIButton",
        "_imgPowerup2": "Race/BottomRight/PropButton2/Icon#UISprite", "_followWarning": "Race/Top/Warning#HUIFlash",
        "_conHitDisplay": "Race/Right/HitFrame", "_hitDisplay": "Race/Right/HitFrame/HitView#HHitDisplay",
        "_hintDevil": "Race/Top/Hint#UILabel", "_btnChat": "Race/TopRight/ChatButton",
        "pvpButton": "Race/BottomRight/EnergyButton#RealPVPEnergyButton"}
    hud = {k: {"ref": v} for k, v in hud_refs.items()}
    hud["_buffProgress"] = [{"ref": "Race/Top/Buff%d#HUIProgress" % i} for i in range(3)]
    hud["_others"] = [{"ref": "Race/BottomRight/BoardButton"}]
    root["components"] = [{"type": "IngameScreen_RealPVP", "fields": fields},
                          {"type": "HInGameScene", "fields": hud}]
    root["children"][0]["components"] = [{"type": "PVPHeadInformation", "fields": {
        "_template": {"ref": "Race/Tags/Template"}, "_root": {"ref": "Race/Tags/Root"}}}]
    return root


def resume_button(pos):
    """The pause screens' resume button: it greys out for a second after the application returns."""
    node = button("ResumeButton", "继续", pos, ("PushScreen", "IngameUI"), sprite_name="button_green")
    node["components"][0]["fields"]["color"] = "#469D2AFF"  # the footer's play-and-resume colour
    node["components"] += [
        {"type": "UIButtonOverlayOff", "fields": {"fillWithPrimeColor": {"ref": "ResumeButton"}}},
        {"type": "ResumeButtonHelper", "fields": {"label": {"ref": "ResumeButton/Label#UILabel"}}}]
    return node


def pause_ui():
    def cell(i):
        node = group("Cell%d" % i, (0, 40 - 62 * i), [
            sprite("Back", "panel_bg", (0, 0), (700, 56), color="#1F2A44FF", depth=2),
            label("Title", "", pos=(-90, 0), size=(480, 44), font_size=24, align="Left", depth=3),
            label("Progress", "", pos=(200, 0), size=(100, 40), font_size=24, depth=3),
            hidden_node(sprite("Check", "mission_progress_dot_completed", (300, 0), (36, 36), sliced=False, depth=3)),
            game_button("Skip", "跳过", (300, 0), "PauseScreenContent", "OnSkip%d" % i, size=(90, 44))])
        return node

    def mission_set(n):
        return group("Set%d" % n, (0, 0), [cell(i) for i in range(3)])

    daily = group("Daily", (0, 0), [
        hidden_node(sprite("Picture0", "icon_MysteryBox_big", (-300, 0), (50, 50), sliced=False, depth=3)),
        hidden_node(sprite("Picture1", "icon_coinPack_1", (-300, 0), (50, 50), sliced=False, depth=3)),
        hidden_node(sprite("Picture2", "icon_coinPack_5", (-300, 0), (60, 50), sliced=False, depth=3)),
        hidden_node(sprite("Picture3", "icon_bigSuperMysteryBox", (-300, 0), (50, 50), sliced=False, depth=3)),
        hidden_node(sprite("CoinIcon", "icon_coin", (-220, 0), (30, 30), sliced=False, depth=3)),
        label("Reward", "", pos=(-120, 0), size=(180, 40), align="Left", depth=3),
        hidden_node(sprite("Check", "white", (20, 0), (30, 30), color="#35B04AFF", depth=3)),
        label("Time", "", pos=(240, 0), size=(200, 40), color="#B8F25AFF", depth=3)])
    top_run = hidden_node(group("TopRun", (0, 0), [
        label("WeekLabel", "", pos=(-80, 14), size=(480, 40), depth=3),
        label("DaysLeft", "", pos=(-80, -20), size=(480, 32), font_size=20, depth=3),
        # The 3D medals stand beside this guide.
        sprite("MedalGuide", "white", (240, -10), (4, 4), color="#FFFFFF00", depth=3)]))
    top_run["components"] = [{"type": "UITopRunTimer", "fields": {
        "_currentTopRunWeek": {"ref": "Top/TopRun/WeekLabel#UILabel"},
        "_timerLabel": {"ref": "Top/TopRun/DaysLeft#UILabel"}}}]
    root = screen_root("PauseUI", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000040", depth=0),
        sprite("Frame", "panel_bg", size=(780, 620), color="#2C3E66FF", depth=1),
        label("TitleLabel", "暂停", pos=(0, 260), size=(400, 70), font_size=56, depth=3),
        group("Top", (0, 190), [daily, top_run]),
        group("Missions", (0, 30), [
            label("SubTitle", "", pos=(0, 100), size=(600, 40), font_size=28, color="#FFE14DFF", depth=3),
            mission_set(0), mission_set(1),
            group("Dots", (0, -150), [
                sprite("Dot0", "mission_progress_dot", (-60, 0), (24, 24), sliced=False, depth=3),
                sprite("Dot1", "mission_progress_dot", (0, 0), (24, 24), sliced=False, depth=3),
                sprite("Dot2", "mission_progress_dot", (60, 0), (24, 24), sliced=False, depth=3),
                sprite("Reward", "icon_ultimate_gift", (120, 0), (36, 36), sliced=False, depth=3),
                hidden_node(sprite("MysteryBox", "icon_MysteryBox_big", (120, 0), (36, 36), sliced=False,
                                   depth=3))])]),
        resume_button((-140, -250)),
        button("HomeButton", "主菜单", (140, -250), ("PushPopup", "ReturnTopMenuFromGame")),
        # The quick upgrades: the single-use items and the power-ups, bought without leaving the run.
        button("UpgradesButton", "道具", (400, -250), ("PushPopup", "UpgradesUI_quick"), size=(200, 64)),
        # The store: the key packs, bought without leaving the run.
        button("StoreButton", "商店", (-400, -250), ("PushPopup", "CoinsUI_quick_Pause"), size=(200, 64)),
        texture("ModelView", "", size=(1280, 720), depth=4), model_stage()],
        panel_depth=20)
    root["components"][0] = {"type": "PauseScreen", "fields": {
        "titleLabel": {"ref": "TitleLabel#UILabel"},
        "_resumeButtonLabel": {"ref": "ResumeButton/Label#UILabel"},
        "_resumeButtonHelper": {"ref": "ResumeButton#ResumeButtonHelper"},
        "_homeButtonLabel": {"ref": "HomeButton/Label#UILabel"}}}
    root["components"].append({"type": "PauseScreenContent", "fields": {
        "_missionSubTitle": {"ref": "Missions/SubTitle#UILabel"}, "rewardIcon": {"ref": "Missions/Dots/Reward"},
        "mysteryBoxIcon": {"ref": "Missions/Dots/MysteryBox"},
        "_dailyChallenge": {"ref": "Top/Daily"}, "dailyRewardLabel": {"ref": "Top/Daily/Reward#UILabel"},
        "dailyTimeLabel": {"ref": "Top/Daily/Time#UILabel"}, "dailyCheckmark": {"ref": "Top/Daily/Check"},
        "dailyCoinIcon": {"ref": "Top/Daily/CoinIcon"}, "_topRun": {"ref": "Top/TopRun"},
        "_topRunTimer": {"ref": "Top/TopRun#UITopRunTimer"},
        "_topRunMedalGuideSprite": {"ref": "Top/TopRun/MedalGuide#UISprite"}}})
    root["components"].append(model_stage_component((0, -300000, 0)))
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
    # One revive action shows at a time; the popup switches them on by its priority when it opens.
    def hidden(node):
        node["active"] = False
        return node

    def action(name, text, pos, method, size=(300, 72), colour="button_green"):
        return hidden(game_button(name, text, pos, "SaveMePopup", method, size=size, sprite_name=colour))

    keys_button = game_button("SaveMeButton", "复活", (-80, -70), "SaveMePopup", "OnClickSaveMe", size=(220, 72),
                              sprite_name="button_green")
    keys_button["children"][0]["pos"] = [-30, 0, 0]
    # The price and the key icon after it, lined up by the printed price.
    price = label("Price", "1", pos=(-16, 0), size=(60, 40), font_size=18, align="Left", depth=4)
    price["components"][0]["fields"]["pivot"] = "Left"
    content = group("Content", (55, 0), [price, sprite("KeyIcon", "icon_key", (20, 0), (32, 32), sliced=False, depth=4)])
    content["components"] = [{"type": "SaveMeButtonContentLocation", "fields": {
        "saveMePrice": {"ref": "SaveMeButton/Content/Price#UILabel"},
        "priceKey": {"ref": "SaveMeButton/Content/KeyIcon#UISprite"}, "buttonOutline": {"ref": "SaveMeButton"}}}]
    keys_button["children"] += [content]
    keys_button["components"].append({"type": "SaveMeButton", "fields": {
        "saveMePrice": {"ref": "SaveMeButton/Content/Price#UILabel"}}})
    five = action("FiveRevivesButton", "", (0, -70), "OnClickButton5tReviveRelay")
    five["children"] = [label("Label1", "", pos=(0, 14), size=(280, 32), font_size=26, depth=3),
                        label("Label2", "", pos=(0, -16), size=(280, 28), font_size=20, depth=3)]
    addition = action("AdditionReviveButton", "复活", (0, -70), "OnClickAdditionReviveButton")
    addition["children"].append(label("TimesLabel", "", pos=(0, -52), size=(280, 30), font_size=20, depth=3))
    first = hidden(group("FirstRevive", (0, -20), [
        label("DescLabel", "", pos=(0, 70), size=(520, 44), font_size=30, color="#FFE14DFF", depth=4),
        sprite("RewardKeyIcon", "icon_key", (-150, 20), (36, 36), sliced=False, depth=4),
        label("RewardKeysLabel", "x8", pos=(-90, 20), size=(100, 40), align="Left", depth=4),
        sprite("RewardCoinIcon", "icon_coin", (40, 20), (36, 36), sliced=False, depth=4),
        label("RewardCoinsLabel", "x18888", pos=(120, 20), size=(140, 40), align="Left", depth=4),
        game_button("BuyButton", "领取", (0, -60), "SaveMePopup", "OnClickButtonFirstRevive", size=(260, 72),
                    sprite_name="button_green"),
        game_button("CloseButton", "X", (260, 190), "SaveMePopup", "OnClickButtonCloseFirstRevive",
                    size=(56, 56))]))
    root = screen_root("SaveMePopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(600, 460), color="#2C3E66FF", depth=1),
        label("TitleLabel", "复活？", pos=(0, 180), size=(540, 60), font_size=44, depth=3),
        sprite("ClockBack", "white", (0, 70), (140, 140), color="#1F2A44FF", depth=2),
        sprite("Clock", "white", (0, 70), (130, 130), color="#F2C14EFF", depth=3,
               extra=None),
        label("ClockLabel", "4", pos=(0, 70), size=(120, 100), font_size=72, color="#1F2A44FF", depth=5),
        sprite("ButtonRow", "white", (0, -70), (180, 80), color="#00000000", depth=1),
        keys_button,
        action("VideoButton", "看视频", (150, -70), "OnClickVideo", size=(160, 72), colour="button_blue"),
        action("FreeRecoveryButton", "免费复活", (-80, -150), "OnClickFreeRecovery", size=(220, 64)),
        game_button("CoinShopButton", "买钥匙", (150, -150), "SaveMePopup", "OnClickCoinScreen", size=(160, 64)),
        action("ReviveRelayButton", "复活接力", (0, -70), "OnClickButtonReviveRelay"),
        action("VIPFreeReviveButton", "VIP免费复活", (0, -70), "OnClickButtonVIPFreeRevive"),
        five,
        addition,
        first,
        sprite("OwnedKeysIcon", "icon_key", (-250, 190), (32, 32), sliced=False, depth=4),
        label("OwnedKeysLabel", "0", pos=(-180, 190), size=(100, 40), align="Left", depth=4),
        game_button("CancelButton", "X", (260, 190), "SaveMePopup", "OnClickCancel", size=(56, 56))],
        popup=True, panel_depth=40)
    clock = root["children"][4]["components"][0]["fields"]
    clock.update({"type": "Filled", "fillDirection": "Radial360", "fillAmount": 1})
    root["components"][0] = {"type": "SaveMePopup", "fields": {
        "clockSprite": {"ref": "Clock#UISprite"}, "clockLabel": {"ref": "ClockLabel#UILabel"},
        "keysLabel": {"ref": "SaveMeButton/Content/Price#UILabel"}, "ownedKeysLabel": {"ref": "OwnedKeysLabel#UILabel"},
        "saveMeButton": {"ref": "SaveMeButton"}, "freeRecoveryButton": {"ref": "FreeRecoveryButton"},
        "videoButton": {"ref": "VideoButton"}, "_buttonLayout": {"ref": "ButtonRow#UISprite"},
        "goReviveRelayButton": {"ref": "ReviveRelayButton"},
        "labelReviveRelayButton": {"ref": "ReviveRelayButton/Label#UILabel"},
        "goVIPFreeReviveButton": {"ref": "VIPFreeReviveButton"},
        "labelVIPFreeReviveButton": {"ref": "VIPFreeReviveButton/Label#UILabel"},
        "FiveRevives": {"ref": "FiveRevivesButton"},
        "FiveRevivesLabel1": {"ref": "FiveRevivesButton/Label1#UILabel"},
        "FiveRevivesLabel2": {"ref": "FiveRevivesButton/Label2#UILabel"},
        "m_additionReviveButton": {"ref": "AdditionReviveButton"},
        "m_additionReviveTimesLabel": {"ref": "AdditionReviveButton/TimesLabel#UILabel"},
        "goFirstRevive": {"ref": "FirstRevive"},
        "labelFirstReviveButton": {"ref": "FirstRevive/DescLabel#UILabel"},
        "labelFirstReviveRewardKeys": {"ref": "FirstRevive/RewardKeysLabel#UILabel"},
        "labelFirstReviveRewardCoins": {"ref": "FirstRevive/RewardCoinsLabel#UILabel"}}}
    return root


def pause_ui_classic():
    """The classic layout of "PauseUI" (class PauseScreen2): the streak or the top run above three mission
    lines with a progress bar, and room for a promotion picture. Shipped beside the default layout as
    PauseUI_classic; a build that ships it as PauseUI serves it."""
    icons = [hidden_node(sprite("Day%d" % i, "white", (-240 + 120 * i, 10), (56, 56),
                                color=["#F2C14EFF", "#F2C14EFF", "#F2C14EFF", "#8E1FBAFF", "#D0A6FFFF"][i],
                                depth=3)) for i in range(5)]
    daily = group("Daily", (0, 0), icons + [
        hidden_node(sprite("CoinIcon", "icon_coin", (-40, -40), (26, 26), sliced=False, depth=3)),
        hidden_node(label("CoinReward", "", pos=(20, -40), size=(120, 30), font_size=22, align="Left", depth=3)),
        sprite("Bubble", "panel_bg", (0, 0), (680, 110), color="#1F2A44FF", depth=2),
        group("Active", (0, 0), [label("ActiveTimer", "", pos=(220, -40), size=(200, 30), font_size=22,
                                       color="#B8F25AFF", depth=3)]),
        hidden_node(group("Completed", (0, 0), [label("CompletedTimer", "", pos=(220, -40), size=(200, 30),
                                                      font_size=22, color="#FFE14DFF", depth=3)]))])
    top_run = hidden_node(group("TopRun", (0, 0), [
        label("Timer", "", pos=(-80, 0), size=(480, 40), depth=3),
        sprite("Medal0", "white", (190, 4), (44, 44), color="#B9F2FFFF", depth=3),
        sprite("Medal1", "white", (240, 6), (38, 38), color="#FFD700FF", depth=3),
        sprite("Medal2", "white", (282, 2), (32, 32), color="#C0C0C0FF", depth=3),
        sprite("Medal3", "white", (316, -4), (26, 26), color="#CD7F32FF", depth=3)]))

    def line(i):
        return group("Line%d" % i, (0, 60 - 52 * i), [
            label("Number", "", pos=(-300, 0), size=(40, 40), font_size=26, depth=3),
            sprite("Box", "white", (-250, 0), (34, 34), color="#1F2A44FF", depth=2),
            hidden_node(sprite("Check", "white", (-250, 0), (26, 26), color="#35B04AFF", depth=3)),
            label("Text", "", pos=(40, 0), size=(540, 40), font_size=22, align="Left", depth=3)])

    bar = sprite("Bar", "white", (-60, 0), (400, 20), color="#FFE14DFF", depth=3, sliced=False)
    bar["components"][0]["fields"].update({"type": "Filled", "fillDirection": "Horizontal", "fillAmount": 0})
    root = screen_root("PauseUI", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000040", depth=0),
        sprite("Frame", "panel_bg", size=(780, 620), color="#2C3E66FF", depth=1),
        label("TitleLabel", "暂停", pos=(0, 260), size=(400, 70), font_size=48, depth=3),
        group("Top", (0, 170), [daily, top_run]),
        group("Missions", (0, 10), [
            label("MissionsLabel", "", pos=(0, 100), size=(600, 40), font_size=28, color="#FFE14DFF", depth=3),
            line(0), line(1), line(2),
            group("Progress", (0, -110), [
                sprite("BarBack", "white", (-60, 0), (404, 24), color="#00000080", depth=2, sliced=False), bar,
                label("ProgressLabel", "", pos=(-60, -28), size=(300, 28), font_size=20, depth=3),
                label("Goal", "", pos=(240, 0), size=(100, 40), font_size=30, color="#B8F25AFF", depth=3),
                hidden_node(sprite("GoalSprite", "white", (240, 0), (36, 36), color="#FFD700FF", depth=3))])]),
        group("Pause", (0, 0), []),
        hidden_node(sprite("AdBack", "panel_bg", (0, 0), (441, 665), color="#1F2A44FF", depth=30)),
        hidden_node(sprite("AdPicture", "white", (0, 0), (435, 656), depth=31)),
        hidden_node(game_button("CloseAd", "X", (200, 310), "PauseScreen2", "ClosePauseAd", size=(56, 56),
                                depth=32)),
        resume_button((-240, -250)),
        button("HomeButton", "主菜单", (0, -250), ("PushPopup", "ReturnTopMenuFromGame")),
        game_button("StoreButton", "商店", (240, -250), "PauseScreen2", "CoinBtnClicked")],
        panel_depth=20)
    root["components"][0] = {"type": "PauseScreen2", "fields": {
        "topTitleLabel": {"ref": "TitleLabel#UILabel"},
        "missionsLabel": {"ref": "Missions/MissionsLabel#UILabel"},
        "resumeButtonLabel": {"ref": "ResumeButton/Label#UILabel"},
        "resumeBtnHelper": {"ref": "ResumeButton#ResumeButtonHelper"},
        "homeButtonLabel": {"ref": "HomeButton/Label#UILabel"},
        "pauseObject": {"ref": "Pause"},
        "rewardIcons": [{"ref": "Top/Daily/Day%d" % i} for i in range(5)],
        "coinRewardLabel": {"ref": "Top/Daily/CoinReward#UILabel"},
        "coinRewardSprite": {"ref": "Top/Daily/CoinIcon"},
        "challengeActiveWidgets": {"ref": "Top/Daily/Active"},
        "challengeCompletedWidgets": {"ref": "Top/Daily/Completed"},
        "m_activeTimer": {"ref": "Top/Daily/Active/ActiveTimer#UILabel"},
        "m_completedTimer": {"ref": "Top/Daily/Completed/CompletedTimer#UILabel"},
        "topRunTimerObject": {"ref": "Top/TopRun"},
        "topRunTimer": {"ref": "Top/TopRun/Timer#UILabel"},
        "topRunMedals": [{"ref": "Top/TopRun/Medal%d" % i} for i in range(4)],
        "MissionCheckBox": [{"ref": "Missions/Line%d/Check" % i} for i in range(3)],
        "MissionLabel": [{"ref": "Missions/Line%d/Text#UILabel" % i} for i in range(3)],
        "MissionNumber": [{"ref": "Missions/Line%d/Number#UILabel" % i} for i in range(3)],
        "missionProgressSlider": {"ref": "Missions/Progress/Bar#UISprite"},
        "progressLabel": {"ref": "Missions/Progress/ProgressLabel#UILabel"},
        "missionGoalLabel": {"ref": "Missions/Progress/Goal#UILabel"},
        "MissionGoalSprite": {"ref": "Missions/Progress/GoalSprite"},
        "pauseAdTexture": {"ref": "AdPicture"},
        "BgAdTexture": {"ref": "AdBack"},
        "CloseAd": {"ref": "CloseAd"}}}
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
            with_text_id(label("NewBestLabel", "新纪录！", pos=(250, 170), size=(180, 44), font_size=30,
                               color="#FFE14DFF", depth=4), "UI_LAYOUT_NEW_RECORD"),
            # The score goal reached in the run.
            hidden_node(sprite("ScoreActivityInfo", "white", (-280, 80), (28, 28), color="#35B04AFF", depth=4)),
            game_button("PlayAgainButton", "再来一次", (-150, -160), "GameOverScreen", "OnClickStart",
                        sprite_name="button_green"),
            game_button("HomeButton", "主菜单", (150, -160), "GameOverScreen", "OnClickMenu"),
            # The run's coins once more by video, or one of the two coin offers.
            hidden_node(game_button("VideoButton", "看视频翻倍", (270, 20), "GameOverScreen", "OnVideo",
                                    size=(150, 56), sprite_name="button_green")),
            hidden_node(game_button("DoubleCoinButton", "双倍金币", (270, 20), "GameOverScreen",
                                    "OnClickDoubleCoin", size=(150, 56))),
            hidden_node(game_button("TenTimesScoreButton", "十倍积分", (270, 20), "GameOverScreen",
                                    "OnClickTenTimesScore", size=(150, 56))),
            # The premium shop of lasting purchases.
            game_button("AdvanceButton", "高级商店", (270, -50), "GameOverScreen", "OnClickAdvance",
                        size=(150, 56), sprite_name="button_green")]),
        # The monthly challenge and the weekly top run, one page at a time.
        anchored("Right", "Right", (-135, 0), [
            sprite("TabsBack", "panel_bg", size=(250, 480), color="#1F2A44FF", depth=1),
            gameover_tabs(),
            group("ChallengeContent", (0, -20), [
                label("Info", "本月挑战排名", pos=(0, 100), size=(230, 40), font_size=24, depth=3),
                label("Empty", "暂无排名", pos=(0, 0), size=(230, 40), font_size=22, color="#B8C4E0FF",
                      depth=3)]),
            hidden_node(group("TopRunContent", (0, -20), [
                label("Info", "本周最佳成绩", pos=(0, 100), size=(230, 40), font_size=24, depth=3),
                gameover_offline_area()] + gameover_friends_leaderboard() + [gameover_fellows()])),
            # What each page ranks, told when its header is held.
            hidden_node(gameover_tab_info("TopRunInfo", (62, 140))),
            hidden_node(gameover_tab_info("RealRankInfo", (-62, 140)))]),
        # The player's avatar, drawn by the game-over camera of the menu scene.
        anchored("Left", "Left", (140, -20), [
            hidden_node(texture("ModelView", None, size=(280, 560), depth=2)),
            # The native ad card: the advertised app's icon, title and producer; a tap reports the click.
            hidden_node(game_button("NativeAd", "", (0, -230), "GameOverScreen", "ClickNativeAd", size=(260, 96),
                                    depth=6) | {"children": [
                texture("Icon", "Textures/Ads/AppDownloadPoster", pos=(-90, 0), size=(72, 72), depth=7),
                label("Title", "", pos=(30, 22), size=(180, 44), font_size=18, depth=7, align="Left"),
                with_text_id(label("Desc", "热门推荐", pos=(30, -10), size=(180, 24), font_size=16,
                                   color="#B8C4E0FF", depth=7, align="Left"), "NATIVE_AD_DESC"),
                label("Producer", "", pos=(30, -34), size=(180, 24), font_size=16, color="#FFE14DFF", depth=7,
                      align="Left")]})])],
        panel_depth=5)
    root["components"][0] = {"type": "GameOverScreen", "fields": {
        "modelView": {"ref": "Left/ModelView#UITexture"},
        "scoreLabel": {"ref": "Center/ScoreLabel#UILabel"},
        "collectedCoinLabel": {"ref": "Center/CoinsLabel#UILabel"},
        "topScoreLabel": {"ref": "Center/TopScoreLabel#UILabel"},
        "coinBoxLabel": {"ref": "Top/CoinBoxLabel#UILabel"},
        "newBestLabel": {"ref": "Center/NewBestLabel#UILabel"},
        "videoButton": {"ref": "Center/VideoButton"},
        "doubleCoin": {"ref": "Center/DoubleCoinButton"},
        "tenTimesScore": {"ref": "Center/TenTimesScoreButton"},
        "ChallengeContent": {"ref": "Right/ChallengeContent"},
        "leaderboardHandler": {"ref": "Right/TopRunContent/FriendsLeaderboard#GameOverLeaderboardHandler"},
        "_topRunContent": {"ref": "Right/TopRunContent"},
        "gameOverTabHelper": {"ref": "Right/Tabs#GameOverTabHelper"},
        "fellowsPage": {"ref": "Right/TopRunContent/Fellows"},
        "networkFriends": [{"ref": "Right/TopRunContent/" + n}
                           for n in ("Offline", "FriendsLeaderboard", "BragButton", "AllFriendsButton")],
        "spriteInfo": {"ref": "Center/ScoreActivityInfo"}}}
    root["components"].append({"type": "ScoreCounterSoundPlayer", "fields": {
        "scoreSound": "Sounds/UI/ScoreTick", "volume": 0.6}})
    return root


def gameover_tabs():
    """The two page headers: the chosen one light with a blue caption, the other blue with a white one.
    A tap turns the page, remembers it for the next run and redraws both headers."""
    def tab(name, text, text_id, x, page, record, drawn):
        node = sprite(name, "white", (x, 200), (118, 56), color="#00000000", depth=2, extra=[
            {"type": "UIButton", "fields": {"onClick": [
                {"target": "#GameOverScreen", "method": page}, {"target": "#GameOverScreen", "method": record},
                {"target": "Right/Tabs#GameOverTabHelper", "method": drawn}]}}])
        node["components"][0]["fields"]["collider"] = True
        node["children"] = [sprite("Active", "button_blue", size=(118, 56), color="#E8F1FAFF", depth=3),
                            sprite("Inactive", "button_blue", size=(118, 56), color="#3D7BD9FF", depth=3),
                            with_text_id(label("Label", text, size=(104, 44), font_size=24, depth=4), text_id)]
        return node

    top_run = tab("TopRunTab", "本周最佳", "TOPRUN_SCREEN_TITLE", 62, "TopRunTabTapped", "RecordLastTabTopRun", "FriendsTapped")
    top_run["children"].append(psprite("Flag", "icon_gold_medal", (48, 20), (22, 22), depth=5))
    tabs = {"name": "Tabs", "children": [
        tab("ChallengeTab", "挑战榜", "UI_LAYOUT_CHALLENGE_BOARD", -62, "LeaderboardTabTapped", "RecordLastTabLeaderboard", "LeaderboardTapped"),
        top_run]}
    at = "Right/Tabs/"
    tabs["components"] = [{"type": "GameOverTabHelper", "fields": {
        "_leaderboardTabActive": {"ref": at + "ChallengeTab/Active"},
        "_leaderboardTabInactive": {"ref": at + "ChallengeTab/Inactive"},
        "_leaderboardTabLabel": {"ref": at + "ChallengeTab/Label#UILabel"},
        "_leaderboard": {"ref": "Right/Tabs"},
        "_toprunTabActive": {"ref": at + "TopRunTab/Active"},
        "_toprunTabInactive": {"ref": at + "TopRunTab/Inactive"},
        "_toprunTabLabel": {"ref": at + "TopRunTab/Label#UILabel"},
        "_toprunTabFlag": {"ref": at + "TopRunTab/Flag#UISprite"},
        "fellowLeaderForGameOver": {"ref": "Right/TopRunContent/Fellows#FellowLeaderboardhelperForGameOver"},
        "_topRunInfo": {"ref": "Right/TopRunInfo"}, "_topRunInfoLabel": {"ref": "Right/TopRunInfo/Text#UILabel"},
        "_realRankInfo": {"ref": "Right/RealRankInfo"},
        "_realRankInfoLabel": {"ref": "Right/RealRankInfo/Text#UILabel"}}}]
    return tabs


def gameover_tab_info(name, pos):
    return group(name, pos, [sprite("Back", "panel_bg", size=(230, 60), color="#10203AF0", depth=20),
                             label("Text", "", size=(214, 50), font_size=18, depth=21)])


def gameover_fellows():
    """The top-run page's list of the friend system's fellows, best first with the player among them,
    ending in the invite row; shown in place of the social network's friends when the player has any."""
    base = "Right/TopRunContent/Fellows/"
    cell, clip = 33, 300
    row = sprite("FellowRow", "white", (0, 0), (230, cell - 2), color="#FFFFFF14", depth=50)
    row["active"] = False
    row["children"] = [
        label("Rank", "", pos=(-100, 0), size=(30, 26), font_size=17, depth=52),
        hidden_node(psprite("Medal", "icon_gold_medal", (-100, 0), (20, 20), depth=53)),
        psprite("Avatar", "slick", (-72, 0), (26, 26), depth=52),
        hidden_node(texture("Picture", "", pos=(-72, 0), size=(26, 26), depth=52)),
        hidden_node(dsprite("DuelFrame", "Frame_001", (-72, 0), (30, 30), depth=54)),
        hidden_node(psprite("AvatarFrame", "slick", (-72, 0), (32, 32), depth=55)),
        hidden_node(psprite("Vip", "cjhy_003", (-56, 10), (14, 11), depth=55)),
        # The row places its name 74 left of this holder.
        {"name": "NameHolder", "pos": [60, 0, 0], "children": [
            label("Name", "", pos=(-74, 0), size=(80, 24), font_size=15, depth=52, align="Left")]},
        label("Score", "", pos=(64, 0), size=(84, 24), font_size=14, depth=52, align="Right")]
    ref = lambda p: {"ref": base + "FellowRow/" + p}
    row["components"].append({"type": "FellowRankCell", "fields": {
        "background": {"ref": base + "FellowRow#UISprite"}, "rank": ref("Rank#UILabel"), "head": ref("Avatar#UISprite"),
        "name": ref("NameHolder/Name#UILabel"), "topRankModel": ref("Medal#UISprite"), "vipSprite": ref("Vip#UISprite"),
        "score": ref("Score#UILabel"), "textureProfile": ref("Picture#UITexture"),
        "spritePVPFrame": ref("DuelFrame#UISprite"), "rewardTex": ref("AvatarFrame#UISprite")}})
    invite = hidden_node(button("InviteRow", "邀请好友", (0, 0), ("PushPopup", "Invite_Friends_Popup"),
                                size=(200, cell - 4), sprite_name="button_green", depth=52))
    invite["children"][0]["components"][0]["fields"].update({"fontSize": 18, "depth": 53})
    fellows = {"name": "Fellows", "active": False, "children": [
        {"name": "ScrollPanel", "pos": [0, -62, 0], "components": [
            {"type": "UIPanel", "fields": {"depth": 6, "clipping": "SoftClip", "clipRegion": [0, 0, 236, clip]}},
            {"type": "UIScrollView", "fields": {"movement": "Vertical", "dragEffect": "MomentumAndSpring",
                                                "restrictWithinPanel": False}}],
         "children": [{"name": "Grid", "components": [
             {"type": "UIGrid", "fields": {"arrangement": "Vertical", "sorting": "None", "cellWidth": 230,
                                           "cellHeight": cell, "maxPerLine": 0, "hideInactive": True}}]}]},
        row, invite]}
    fellows["components"] = [{"type": "FellowLeaderboardhelperForGameOver", "fields": {
        "FellowRankPrefab": {"ref": base + "FellowRow#FellowRankCell"}, "inviteButton": {"ref": base + "InviteRow"},
        "_grid": {"ref": base + "ScrollPanel/Grid#UIGrid"}, "_scrollPanel": {"ref": base + "ScrollPanel#UIPanel"},
        "_scrollView": {"ref": base + "ScrollPanel#UIScrollView"}}}]
    return fellows


def gameover_offline_area():
    """The friends page's login buttons for a player not connected: the Game Center one is removed when
    the area starts and the other moves to the middle."""
    def login(name, x, text, colour):
        node = sprite(name, "button_blue", (x, -120), (100, 48), color=colour, depth=3)
        node["children"] = [sprite("Icon", "white", (-30, 0), (24, 24), color="#FFFFFFFF", depth=4),
                            label("Label", text, pos=(12, 0), size=(60, 30), font_size=18, depth=4)]
        return node

    return {"name": "Offline", "components": [{"type": "GameOverOfflineHelper", "fields": {
        "FacebookLoginButton": {"ref": "Right/TopRunContent/Offline/LoginButton"},
        "GameCenterLoginButton": {"ref": "Right/TopRunContent/Offline/GameCenterButton"},
        "FacebookIcon": {"ref": "Right/TopRunContent/Offline/LoginButton/Icon#UISprite"},
        "GameCenterIcon": {"ref": "Right/TopRunContent/Offline/GameCenterButton/Icon#UISprite"}}}],
        "children": [facebook_login_button(login("LoginButton", -55, "登录", "#3D7BD9FF"),
                                           "Right/TopRunContent/Offline/LoginButton"),
                     game_center_login_button(login("GameCenterButton", 55, "登录", "#35B04AFF"),
                                              "Right/TopRunContent/Offline/GameCenterButton")]}


def gameover_poster_popup():
    """A promotion poster the platform downloaded, shown full size over the game-over screen."""
    poster = texture("Poster", None, pos=(0, -20), size=(440, 520), depth=2)
    poster["components"][0]["fields"]["collider"] = True
    poster["components"].append({"type": "UIButton", "fields": {"onClick": [
        {"target": "#GameOverPosterPopup", "method": "onAdClicked"}]}})
    root = screen_root("GameOverAdPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#000000A0", depth=0),
        sprite("Frame", "panel_bg", size=(480, 600), color="#1F2A44FF", depth=1),
        label("TitleLabel", "推荐", (0, 262), (300, 44), 32, depth=3),
        hidden_node(poster),
        game_button("CloseButton", "X", (212, 262), "GameOverPosterPopup", "ClosePopup", size=(56, 56))],
        popup=True, panel_depth=45)
    root["components"].append({"type": "GameOverPosterPopup", "fields": {"PosterAdTexture": {"ref": "Poster"}}})
    return root


def notebook_background():
    # The settling sign shows over the paper while a race result or the first game over is worked out;
    # the screen only shows and hides it, so it takes its text from the table.
    sign = with_text_id(label("JieShuanZhong", "结算中...", pos=(0, 0), size=(400, 60), font_size=36,
                              color="#3A3A3AFF", depth=3), "UI_LAYOUT_SETTLING")
    sign["active"] = False
    # Over a paused or ended run the run itself shows, frozen and dimmed, in place of the paper.
    frozen = texture("FrozenRun", None, size=(1280, 720), color="#8C8C8CFF", depth=0)
    frozen["components"][0]["enabled"] = False
    root = screen_root("NotebookPanel2", [
        frozen,
        sprite("Paper", "white", size=(4000, 4000), color="#F4EBD0FF", depth=0),
        sprite("Decal", "white", pos=(0, 0, ), size=(260, 6), color="#C9B98FFF", depth=2),
        sign],
        panel_depth=-10)
    root["components"][0] = {"type": "NotebookScreen", "fields": {
        "blurredBackground": {"ref": "FrozenRun#UITexture"},
        "background": {"ref": "Paper#UISprite"}, "decal": {"ref": "Decal#UISprite"},
        "jieshuanzhong": {"ref": "JieShuanZhong"}}}
    return root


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


def brag_celebration():
    """The new best score's overlay: title and score at once; a second later the just-beat caption, the
    passed player's picture and name with the count of further friends or places, the state block and
    the brag button with its share-box badge."""
    b = "Brag/"
    button = sprite("BragButton", "button_green", (300, -150), (200, 60), color=BUTTON_COLOURS["button_green"],
                    depth=13, extra=[{"type": "UIButton", "fields": {"onClick": [
                        {"target": "Brag#BragCelebrationOverlay", "method": "BragToFriends"}]}}])
    button["components"][0]["fields"]["collider"] = True
    button["children"] = [label("Label", "", size=(180, 44), font_size=26, depth=14),
                          hidden_node(sprite("Box", "icon_award_bg_small", (90, 26), (34, 34), depth=15, sliced=False))]
    button["active"] = False
    # Nobody passed: a log-in to the friends the next best can pass.
    compete = sprite("CompeteButton", "button_blue", (0, 0), (320, 56), color=BUTTON_COLOURS["button_blue"],
                     depth=12, extra=[{"type": "UIButton", "fields": {"onClick": [
                         {"target": "Brag#BragCelebrationOverlay", "method": "LoginToFacebookBtnClicked"}]}}])
    compete["components"][0]["fields"]["collider"] = True
    compete["children"] = [label("Compete", "", size=(300, 40), font_size=24, depth=13)]
    picture = hidden_node(group("FriendPicture", (300, 10), [
        sprite("Frame", "panel_bg", (0, 0), (112, 112), color="#FFFFFFFF", depth=9),
        psprite("FellowP", "slick", (0, 0), (100, 100), depth=10),
        texture("TextureP", None, (0, 0), (100, 100), depth=10),
        shadowed("Name", "", (0, -78), (300, 40), 28, depth=11),
        shadowed("Left", "", (0, -115), (300, 34), 22, color="#FFE14DFF", depth=11)]))
    node = {"name": "Brag", "active": False, "components": [
        {"type": "BragCelebrationOverlay", "fields": {
            "_noFriendsStateGo": {"ref": b + "NoFriends"}, "_gcFriendsStateGo": {"ref": b + "GcFriends"},
            "_allFriendsStateGo": {"ref": b + "AllFriends"}, "_friendPicture": {"ref": b + "FriendPicture"},
            "brag": {"ref": b + "BragButton"}, "box": {"ref": b + "BragButton/Box#UISprite"},
            "_newHighScoreTopTitle": {"ref": b + "Title#UILabel"}, "_highScoreLabel": {"ref": b + "Score#UILabel"},
            "_justBeatLabel": {"ref": b + "JustBeat#UILabel"},
            "_firstBeatenFriendLabel": {"ref": b + "FriendPicture/Name#UILabel"},
            "_beatenFriendsLeftLabel": {"ref": b + "FriendPicture/Left#UILabel"},
            "_bragButtonTitle": {"ref": b + "BragButton/Label#UILabel"},
            "_competeWithFriendsButtonTitle": {"ref": b + "NoFriends/CompeteButton/Compete#UILabel"},
            "_fellowP": {"ref": b + "FriendPicture/FellowP#UISprite"},
            "textureProfile": {"ref": b + "FriendPicture/TextureP#UITexture"}, "shareBox": {"ref": "Brag#ShareBoxAwdManager"}}},
        {"type": "ShareBoxAwdManager"}], "children": [
        shadowed("Title", "", (0, 240), (700, 70), 54, color="#FFE14DFF", depth=11),
        shadowed("Score", "", (0, 180), (600, 60), 46, depth=11),
        shadowed("JustBeat", "", (300, 110), (320, 44), 30, depth=11),
        picture,
        hidden_node(group("NoFriends", (300, 20), [compete])),
        hidden_node(group("GcFriends", (300, 20), [])),
        hidden_node(group("AllFriends", (300, 20), [])),
        button]}
    return node


def celebration_popup():
    root = screen_root("CelebrationPopup", [
        texture("Background", "UI/Textures/Celebration/NormalBackground", size=(2200, 1240), depth=0),
        group("StripePanel", (0, 0), []),
        texture("ModelView", "", size=(1280, 720), depth=3),
        label("Title", "", pos=(0, 250), size=(600, 56), font_size=34, depth=8),
        shadowed("ContinueLabel", "", (0, -225), (500, 40), 26, depth=8),
        label("LabelAwardChange", "", pos=(0, 200), size=(600, 40), font_size=24, depth=8),
        sprite("VideoButton", "button_green", (0, -180), (220, 64), color=BUTTON_COLOURS["button_green"], depth=6),
        sprite("FlashEffect", "white", size=(4000, 4000), color="#FFFFFF00", depth=30),
        celebration_label_template(),
        brag_celebration(),
        celebration_stage()], popup=True, panel_depth=40)
    root["components"][0] = {"type": "CelebrationPopup", "fields": {
        "backgroundTexture": {"ref": "Background#UITexture"}, "stripePanel": {"ref": "StripePanel"},
        "modelView": {"ref": "ModelView#UITexture"}, "stage": {"ref": "Stage"},
        "modelCamera": {"ref": "Stage/ModelCamera#Camera"}, "boxParent": {"ref": "Stage/BoxParent"},
        "rewardLabelTemplate": {"ref": "RewardLabelTemplate"}, "flashEffectSprite": {"ref": "FlashEffect#UISprite"},
        "ContinueLabel": {"ref": "ContinueLabel#UILabel"}, "bragOverlay": {"ref": "Brag#BragCelebrationOverlay"}}}
    for n in root["children"]:
        if n["name"] in ("LabelAwardChange", "VideoButton", "Title"):
            n["active"] = False
    root["children"] += [celebration_double_up(), celebration_double_up_popup(), floating_gift_icon("CelebrationPopup")]
    return root


def floating_gift_icon(popup):
    """The floating gift package that drifts over a popup; it shows only while a trigger has set its package."""
    path = "FloatingGiftIcon"
    node = sprite(path, "icon_award_bg", (0, 0), (102, 85), color="#FFD54FFF", depth=60, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": path + "#UICimeliaIcon", "method": "OnButtonClick"}]}},
        {"type": "UICimeliaIcon", "fields": {"btn": {"ref": path + "#UISprite"},
                                             "clickName": {"ref": path + "/Name#UILabel"}}}])
    node["components"][0]["fields"]["collider"] = True
    node["children"] = [label("Name", "", pos=(0, -50), size=(160, 28), font_size=18, depth=61)]
    node["active"] = False
    return node


def function_help():
    """The guide's overlay: a dimmed background that takes taps, the tip and the pointing hand."""
    background = sprite("Background", "white", size=(4000, 4000), color="#000000A0", depth=0, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": "#FunctionHelp", "method": "OnClick"}]}}])
    background["components"][0]["fields"]["collider"] = True
    return {"name": "FunctionHelp", "layer": "UI", "active": False,
            "components": [{"type": "FunctionHelp", "fields": {
                "_spriteBG": {"ref": "Background#UISprite"}, "_boxCollBG": {"ref": "Background#UISprite"},
                "_buttonBG": {"ref": "Background#UIButton"}, "_tranShou": {"ref": "Hand"},
                "_labelTips": {"ref": "Tips#UILabel"}}}, {"type": "UIPanel", "fields": {"depth": 90}}],
            "children": [
                background,
                sprite("Hand", "icon_award_bg_small", size=(48, 48), color="#FFE0B2FF", depth=5, sliced=False),
                label("Tips", "", size=(600, 60), font_size=28, depth=6)]}


# ---- the celebration's double-up offers ------------------------------------------------------------

def celebration_double_up():
    """The video offer: one button in a short and a long look, a sticker bouncing in on the long one."""
    def calls(target, method):
        return [{"target": target, "method": method}]
    press = sprite("Button", "button_green", (0, -290), (320, 72), color=BUTTON_COLOURS["button_green"], depth=20,
                   extra=[{"type": "UIButton", "fields": {
                       "onClick": calls("DoubleUp#MysteryBoxDoubleUpButton", "OnRelease")}}])
    press["components"][0]["fields"]["collider"] = True
    press["children"] = [
        hidden_node(label("Short", "x2", size=(140, 56), font_size=30, depth=21)),
        label("Long", "看视频 奖励翻倍", size=(300, 56), font_size=28, depth=21),
        hidden_node(sprite("Sticker", "white", (150, 36), (56, 56), color="#E53935FF", depth=22))]
    press["children"][2]["children"] = [label("Label", "x2", size=(50, 40), font_size=22, depth=23)]
    press["active"] = False
    return {"name": "DoubleUp", "components": [{"type": "MysteryBoxDoubleUpButton", "fields": {
        "_doubleButton": {"ref": "DoubleUp/Button"}, "_btnDoubleShort": {"ref": "DoubleUp/Button/Short"},
        "_btnDoubleLong": {"ref": "DoubleUp/Button/Long"}, "_stickerObject": {"ref": "DoubleUp/Button/Sticker"}}}],
        "children": [press]}


def celebration_double_up_popup():
    """The paid offer over the revealed prize, with its confirm step."""
    def action(name, text, pos, target, method, colour="button_green", depth=32):
        node = sprite(name, colour, pos, (200, 60), color=BUTTON_COLOURS[colour], depth=depth, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": target, "method": method}]}}])
        node["components"][0]["fields"]["collider"] = True
        node["children"] = [label("Label", text, size=(184, 48), font_size=26, depth=depth + 1)]
        return node
    offer = "DoubleUpPopup#MysteryBoxDoubleUpPopup"
    confirm = "DoubleUpPopup/Panel/Confirm#MysterBoxDoubleUpConfirmP"
    confirm_step = {"name": "Confirm", "active": False, "components": [
        {"type": "MysterBoxDoubleUpConfirmP", "fields": {
            "popup": {"ref": "DoubleUpPopup/Panel/Confirm"}, "doubleP": {"ref": offer}}}], "children": [
        sprite("Frame", "panel_bg", (0, 0), (460, 220), color="#1F2A44FF", depth=34),
        label("Question", "确定购买奖励翻倍吗?", pos=(0, 50), size=(420, 44), font_size=28, depth=35),
        action("BuyButton", "确定", (-110, -50), confirm, "Buy", depth=36),
        action("CloseButton", "取消", (110, -50), confirm, "ClosePopup", colour="button_blue", depth=36)]}
    panel = {"name": "Panel", "active": False, "children": [
        sprite("Frame", "panel_bg", (0, 0), (520, 260), color="#2C3E66FF", depth=30),
        label("Title", "奖励翻倍", pos=(0, 80), size=(480, 50), font_size=34, depth=31),
        label("SubTitle", "购买后本次奖励翻倍", pos=(0, 30), size=(480, 40), font_size=26, depth=31),
        action("BuyButton", "购买", (-120, -60), offer, "GotoPay"),
        action("CloseButton", "不用了", (120, -60), offer, "Close", colour="button_blue"),
        confirm_step]}
    return {"name": "DoubleUpPopup", "pos": [0, -20, 0], "components": [
        {"type": "MysteryBoxDoubleUpPopup", "fields": {
            "_doublePopup": {"ref": "DoubleUpPopup/Panel"}, "secondPopup": {"ref": "DoubleUpPopup/Panel/Confirm"}}}],
        "children": [panel]}


# ---- placeholders ------------------------------------------------------------------------------------

# ---- the revive relay's shop item and the shield alert ---------------------------------------------

def shield_alert_popup():
    root = screen_root("ShieldAlertPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(600, 320), color="#2C3E66FF", depth=1),
        sprite("Shield", "white", (0, 70), (90, 90), color="#F2C14EFF", depth=2),
        label("InfoLabel", "该功能暂时无法使用", pos=(0, -20), size=(540, 50), font_size=30, depth=3),
        game_button("CloseButton", "确定", (0, -100), "ShieldAlertPopup", "ClickClose")],
        popup=True, panel_depth=45)
    root["components"][0]["type"] = "ShieldAlertPopup"
    return root


SCROLLING_PLUS_LABEL = "Prefabs/UI/ScrollingPlusLabel"


def scrolling_plus_label():
    """The "+N" a hoverboard stock label floats for a grant: made under the number, it scrolls up,
    fades and destroys itself."""
    text = hidden_node(label("Text", "", size=(80, 30), color="#FFE14DFF", depth=6))
    return {"name": "ScrollingPlusLabel", "components": [
        {"type": "ScrollingTextLabel", "fields": {"label": {"ref": "Text#UILabel"}}}], "children": [text]}


def more_coins_button(pos):
    """"More coins": the quick coin shop in place of the popup, the popup queued again behind it."""
    node = calls_button("MoreCoins", "更多金币", pos, "MoreCoins#ForceCoinScreenButton", "OnClick", size=(180, 34),
                        depth=12)
    node["components"].append({"type": "ForceCoinScreenButton"})
    return node


def hoverboard_popup():
    root = screen_root("HoverboardPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(620, 460), color="#2C3E66FF", depth=1),
        label("Title", "", pos=(0, 180), size=(560, 56), font_size=40, depth=3),
        sprite("Glow", "white", (0, 70), (160, 160), color="#FFF2A060", depth=2),
        sprite("BoardBg", "white", (0, -10), (180, 40), color="#00000040", depth=2),
        texture("ModelView", "", size=(1280, 720), depth=3),
        label("Count", "", pos=(200, 130), size=(160, 36), align="Right", depth=3),
        label("Description", "", pos=(0, -40), size=(560, 36), depth=3),
        label("Description2", "", pos=(0, -80), size=(560, 32), font_size=20, depth=3),
        game_button("BuyButton", "", (-110, -160), "HoverboardPopup", "OnBuyClick", size=(200, 72),
                    sprite_name="button_green"),
        sprite("BuyCoin", "icon_coin", (-170, -160), (30, 30), sliced=False, depth=4),
        label("Price", "", pos=(-95, -160), size=(110, 40), font_size=30, depth=4),
        hidden_node(game_button("WatchButton", "看视频", (110, -160), "HoverboardPopup", "OnClickBtnWatch",
                                size=(200, 72))),
        game_button("CloseButton", "X", (280, 200), "HoverboardPopup", "OnCloseClick", size=(56, 56)),
        more_coins_button((0, -212)),
        {"name": "BoardStock", "pos": [-220, 130, 0], "components": [{"type": "UIHoverboardUpdateLabel", "fields": {
            "amountLabel": {"ref": "BoardStock/Amount#UILabel"}, "blinkSprite": {"ref": "BoardStock/Blink#UISprite"},
            "scrollingLabelPrefab": SCROLLING_PLUS_LABEL}}], "children": [
            sprite("Board", "white", (-40, 0), (40, 18), color="#35B04AFF", depth=3),
            label("Amount", "0", pos=(20, 0), size=(80, 36), align="Left", depth=4),
            hidden_node(sprite("Blink", "white", (10, 0), (100, 40), color="#FFFFFFFF", depth=5))]},
        model_stage()],
        popup=True, panel_depth=45)
    root["children"][12]["children"].append(
        label("Free", "", pos=(0, -46), size=(180, 28), font_size=20, depth=4))
    root["components"][0] = {"type": "HoverboardPopup", "fields": {
        "_consumableTitle": {"ref": "Title#UILabel"}, "_consumablePrice": {"ref": "Price#UILabel"},
        "_consumableDescription": {"ref": "Description#UILabel"},
        "_consumableDescription2": {"ref": "Description2#UILabel"},
        "_consumableCount": {"ref": "Count#UILabel"}, "_glowSprite": {"ref": "Glow#UISprite"},
        "_btnWatch": {"ref": "WatchButton"}, "_videoFreeLabel": {"ref": "WatchButton/Free#UILabel"},
        "boardBg": {"ref": "BoardBg#UISprite"}}}
    root["components"].append(model_stage_component((0, -200000, 0)))
    return root


def model_stage():
    """The stage of a screen's 3D models, drawn by its own camera into the screen's "ModelView"."""
    camera = {"name": "ModelCamera", "layer": CELEBRATION_LAYER, "components": [
        {"type": "Camera", "fields": {"orthographic": True, "orthographicSize": 360, "nearClip": 1,
                                      "farClip": 2000, "clearFlags": "Depth", "backgroundColor": "#00000000",
                                      "cullingMask": CELEBRATION_LAYER_BIT}}]}
    return {"name": "ModelStage", "layer": CELEBRATION_LAYER, "active": False, "children": [camera]}


def model_stage_component(position):
    return {"type": "UIModelStage", "fields": {
        "stage": {"ref": "ModelStage"}, "modelCamera": {"ref": "ModelStage/ModelCamera#Camera"},
        "modelView": {"ref": "ModelView#UITexture"}, "stagePosition": list(position)}}


def upgrades_shop():
    # The shop: the upgrade rows on the left (made from the two row templates), the way to the permanent
    # upgrades and the double-coins offer on the right.
    root = placeholder("UpgradesUI_shop", False, "商店")
    root["components"][0] = {"type": "UpgradeScreen", "fields": {"listRoot": {"ref": "ListArea/ScrollPanel/List"},
                                                                  "rowSpacing": 68}}
    root["children"].append(upgrades_scroll_list())
    root["children"].append(anchored("Center", "Center", (380, 0), [
        button("PermanentButton", "永久道具", (0, 120), ("PushScreen", "UpgradesUI_shop_Permanent"),
               size=(300, 80)),
        double_coins_button("Center/DoubleCoins", (0, -40))]))
    return root


def upgrades_scroll_list():
    """The upgrade rows in a clipped list that scrolls when they do not fit (the effect-skill cards make
    it longer than the screen), fitted to the screen's height between the title and the bottom by the
    list fitter. Its node stands at the bottom of the screen: the fitter counts from there."""
    x, width = -230, 700
    static, top_static, centre = 140, 124, -44  # 160 above the list, 20 below, at 720 high
    fitter = {"type": "ScrollViewHeightResizer", "fields": {
        "_scrollBar": {"ref": "ListArea/ScrollBar"}, "_scrollCollider": {"ref": "ListArea/DragArea"},
        "_scrollPanel": {"ref": "ListArea/ScrollPanel#UIPanel"}, "_grid": {"ref": "ListArea/ScrollPanel/List"},
        "_staticObjectsHeight": static, "_topStaticObjectsHeight": top_static, "_centerOffset": centre,
        "_isUpgradesUI_shop": True}}
    scroll = {"name": "ScrollPanel", "components": [
        {"type": "UIPanel", "fields": {"depth": 3, "clipping": "SoftClip",
                                       "clipRegion": [x, 360 + centre, width, 720 - static - 20]}},
        {"type": "UIScrollView", "fields": {"movement": "Vertical", "dragEffect": "Momentum",
                                            "restrictWithinPanel": True}}],
              "children": [{"name": "List", "pos": [x, 550, 0]}]}
    # One unit high: the fitter stretches it over the list's height.
    drag = widget("DragArea", (width, 1), pos=(x, 360 + centre), depth=1, extra=[
        {"type": "UIDragScrollView", "fields": {"scrollView": {"ref": "ListArea/ScrollPanel#UIScrollView"}}}])
    drag["components"][0]["fields"]["collider"] = True
    bar = sprite("ScrollBar", "white", (x + width // 2 + 8, 720 - top_static - 36), (6, 120), color="#FFFFFF60",
                 depth=2)
    bar["components"][0]["fields"]["pivot"] = "Top"
    return {"name": "ListArea", "components": [{"type": "UIAnchor", "fields": {"side": "Bottom", "pixelOffset": [0, 0]}},
                                               fitter], "children": [drag, scroll, bar]}


def upgrade_row(tiered):
    """One row of the upgrades shop; the row fills its texts from the upgrade table. Folded it shows the
    icon, title, amount or tier marks, the price and an open button; unfolded a second line under it
    holds the description, the description button and the buy button (or the video button while the
    row's power-up offers the video skip). The table lays out the active widgets only, so the row grows
    as it unfolds."""
    row = sprite("UpgradeRow", "panel_bg", (0, 0), (680, 66), color="#1F2A44FF", depth=1, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": "#UpgradeHelper", "method": "OnClick"}]}},
        {"type": "UIDragScrollView"}])  # a drag on a row scrolls the list it is in
    row["components"][0]["fields"]["collider"] = True
    line = -56  # the unfolded line, under the row's own 66

    def row_button(name, text, pos, size, colour, method, depth=3):
        node = sprite(name, colour, pos, size, color=BUTTON_COLOURS[colour], depth=depth, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": "#UpgradeHelper", "method": method}]}}])
        node["components"][0]["fields"]["collider"] = True
        node["children"] = [label("Title", text, size=(size[0] - 10, size[1] - 8), font_size=18, depth=depth + 1)]
        return node

    buy = sprite("BuyButton", "button_green", (265, line), (130, 40), color=BUTTON_COLOURS["button_green"], depth=3,
                 extra=[{"type": "UIButton", "fields": {"onClick": [{"target": "BuyButton#BuyButtonIngame",
                                                                     "method": "OnClick"}]}},
                        {"type": "BuyButtonIngame"}])
    buy["components"][0]["fields"]["collider"] = True
    # Over the button's sprite also when a closed row raises the button to depth 15 for its taps.
    buy["children"] = [label("Title", "购买", size=(120, 30), font_size=18, depth=16)]
    buy["active"] = False
    description = label("Description", "", pos=(-90, line), size=(360, 36), font_size=16, color="#C8D2E0FF",
                        align="Left", depth=3)
    # The unfolded line's background belongs to the description: they show and hide together.
    description["children"] = [sprite("Back", "panel_bg", (90, 0), (680, 46), color="#16203AFF", depth=1)]
    description["active"] = False
    about = row_button("DescButton", "说明", (150, line), (84, 36), "button_blue", "OnClick")
    about["active"] = False
    opener = row_button("OpenButton", "展开", (265, 0), (110, 44), "button_blue", "OnClick")
    fields = {"iconBG": {"ref": "IconBG#UISprite"}, "powerupIcon": {"ref": "IconBG/Icon#UISprite"},
              "titleLabel": {"ref": "Title#UILabel"}, "descLabel": {"ref": "Description#UILabel"},
              "priceLabel": {"ref": "Price#UILabel"}, "buyButton": {"ref": "BuyButton#BuyButtonIngame"},
              "buyButtonTitle": {"ref": "BuyButton/Title#UILabel"},
              "buyButtonBackground": {"ref": "BuyButton#UISprite"}, "coin": {"ref": "Coin#UISprite"},
              "_descButtonTitle": {"ref": "DescButton/Title#UILabel"},
              "descriptionButtonCollider": {"ref": "DescButton#UISprite"},
              "contentChanger": {"ref": "#ContentChange"}}
    folding = {"button": {"ref": "BuyButton"}, "openButton": {"ref": "OpenButton"},
               "descriptionButton": {"ref": "DescButton"}, "descriptionText": {"ref": "Description#UILabel"},
               "buyButtonCollider": {"ref": "BuyButton#UISprite"}, "buyButtonSprite": {"ref": "BuyButton#UISprite"},
               "buyButtonLabel": {"ref": "BuyButton/Title#UILabel"}, "tweensContainer": {"ref": ""},
               "descButtonCollider": {"ref": "DescButton#UISprite"}, "descButtonSprite": {"ref": "DescButton#UISprite"},
               "descButtonLabel": {"ref": "DescButton/Title#UILabel"},
               "openButtonSprite": {"ref": "OpenButton#UISprite"}}
    children = [
        sprite("IconBG", "white", (-300, 0), (56, 56), color="#2E4A7AFF", depth=2),
        label("Title", "", pos=(-70, 12), size=(380, 30), font_size=24, align="Left", depth=3),
        description, buy, about, opener,
        # The price and its currency stay on the folded line: a full row keeps its price text.
        sprite("Coin", "icon_coin", (115, 0), (22, 22), sliced=False, depth=5),
        label("Price", "", pos=(160, 0), size=(70, 26), font_size=20, color="#FFE14DFF", depth=5)]
    children[0]["children"] = [sprite("Icon", "white", (0, 0), (40, 40), color="#FFFFFFFF", sliced=False, depth=3)]
    if tiered:
        # The level bar builds its marks under this object from the atlas.
        marks = {"name": "Tiers", "pos": [-110, -26, 0], "components": [
            {"type": "UITierHelper", "fields": {"usedAtlas": ATLAS}}]}
        children.append(marks)
        fields["tierHelper"] = {"ref": "Tiers#UITierHelper"}
        video = row_button("VideoButton", "看视频升级", (265, line), (130, 40), "button_blue", "OnClickVideo")
        video["active"] = False
        children.append(video)
        fields["videoButton"] = {"ref": "VideoButton"}
    else:
        children.append(label("Amount", "", pos=(-70, -16), size=(240, 24), font_size=16, color="#FFE14DFF",
                              align="Left", depth=3))
        fields["amountLabel"] = {"ref": "Amount#UILabel"}
    # The row's extent for its list: the folded height, and the unfolded one under the same top (the
    # table keeps a row's top where it is while the row folds). Drawn clear.
    extent = sprite("Extent", "white", (0, 33), (680, 66), color="#00000000", depth=0, extra=[
        {"type": "TweenSize", "enabled": False, "fields": {"from": [680, 66], "to": [680, 112], "duration": 0.15}}])
    extent["components"][0]["fields"]["pivot"] = "Top"
    children.append(extent)
    row["children"] = children
    row["components"].append({"type": "UpgradeHelper", "fields": fields})
    row["components"].append({"type": "ContentChange", "fields": folding})
    # Before the row folds, the list makes room for its new height.
    row["components"].append({"type": "TableElementAlwaysVisible", "fields": {
        "_largestTweenHeight": {"ref": "Extent#TweenSize"}}})
    for clicker in [row] + [c for c in children if c.get("name") == "OpenButton"]:
        clicker["components"][1]["fields"]["onClick"].insert(
            0, {"target": "#TableElementAlwaysVisible", "method": "OnClick"})
    return row


def effect_skill_card():
    """One effect-skill card of the upgrades shop; the card fills its texts and icon from the skill table."""
    def card_button(name, text, pos, method, sprite_name="button_green", size=(130, 48)):
        node = sprite(name, sprite_name, pos, size, color=BUTTON_COLOURS[sprite_name], depth=4, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": "#EffectSkillButton", "method": method}]}}])
        node["components"][0]["fields"]["collider"] = True
        node["children"] = [label("Title", text, size=(size[0] - 10, size[1] - 10), font_size=18, depth=5)]
        return node

    card = sprite("EffectSkillCard", "panel_bg", (0, 0), (680, 66), color="#2A2044FF", depth=1, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": "#EffectSkillButton", "method": "OnClick"}]}}])
    card["components"][0]["fields"]["collider"] = True
    card["children"] = [
        sprite("Background", "white", (-300, 0), (56, 56), color="#3B2E66FF", depth=2),
        group("IconRoot", (-300, 0), [sprite("Image", "white", (0, 0), (36, 36), sliced=False, depth=3)]),
        label("Title", "", pos=(-70, 16), size=(380, 30), font_size=24, align="Left", depth=3),
        label("SubTitle", "", pos=(-70, -14), size=(380, 26), font_size=18, color="#C8D2E0FF", align="Left",
              depth=3),
        sprite("Key", "icon_key", (130, 0), (26, 26), sliced=False, depth=4),
        label("Price", "", pos=(175, 0), size=(70, 26), font_size=20, color="#FFE14DFF", depth=4),
        card_button("PullButton", "展开", (280, 0), "OnClick", "button_blue", (90, 48)),
        hidden_node(group("ClosedPart", (0, -60), [
            card_button("TryButton", "试用", (120, 0), "OnClickTry", "button_blue"),
            card_button("BuyButton", "购买", (265, 0), "OnClickBuy")])),
        hidden_node(group("AfterBuy", (0, 0), [
            card_button("OpenSkillButton", "开启", (265, 0), "OnClickTurnOn"),
            card_button("CloseSkillButton", "关闭", (265, 0), "OnClickTurnOff", "button_blue")]))]
    card["components"].append({"type": "EffectSkillButton", "fields": {
        "labelTitle": {"ref": "Title#UILabel"}, "labelSubTitle": {"ref": "SubTitle#UILabel"},
        "labelPrice": {"ref": "Price#UILabel"}, "key": {"ref": "Key"}, "goPullButton": {"ref": "PullButton"},
        "goClosedPart": {"ref": "ClosedPart"}, "goTryButton": {"ref": "ClosedPart/TryButton"},
        "tryButtonTitle": {"ref": "ClosedPart/TryButton/Title#UILabel"},
        "buyButtonTitle": {"ref": "ClosedPart/BuyButton/Title#UILabel"},
        "tryButtonCollider": {"ref": "ClosedPart/TryButton#UISprite"},
        "buyButtonCollider": {"ref": "ClosedPart/BuyButton#UISprite"},
        "goAfterBuy": {"ref": "AfterBuy"}, "goOpenSkillButton": {"ref": "AfterBuy/OpenSkillButton"},
        "goCloseSkillButton": {"ref": "AfterBuy/CloseSkillButton"}, "goIcon": {"ref": "IconRoot"},
        "image": {"ref": "IconRoot/Image#UISprite"}, "background": {"ref": "Background#UISprite"},
        "selfBoxCollider": {"ref": "#UISprite"}, "spriteFill0": {"ref": "#UISprite"}}})
    return card


def double_coins_button(path, pos):
    """The permanent double-coins offer: title and gift, price, the discount sticker and the fills."""
    target = path + "#DoubleCoinUpgradeHelper"
    under = path + "/" if path else ""  # the offer is a layout's root in the double-coins tip
    node = sprite("DoubleCoins", "panel_bg", pos, (460, 110), color="#00000000", depth=1, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": target, "method": "OnClick"}]}},
        {"type": "DoubleCoinUpgradeHelper", "fields": {
            "price": {"ref": under + "Price#UILabel"}, "description1": {"ref": under + "Title/Description#UILabel"},
            "discountLabel": {"ref": under + "DiscountSticker/Label#UILabel"},
            "discountLabelSingleLine": {"ref": under + "DiscountSticker/SingleLine#UILabel"},
            "fillColorSprite": {"ref": under + "Fill#UISprite"}, "fillGraySprite": {"ref": under + "FillGray#UISprite"},
            "outlineSprite": {"ref": under + "Outline#UISprite"},
            "discountSticker": {"ref": under + "DiscountSticker#UISprite"},
            "giftContent": {"ref": under + "Gift"}, "titleContent": {"ref": under + "Title"}}}])
    node["components"][0]["fields"]["collider"] = True
    sticker = sprite("DiscountSticker", "white", (0, 0), (70, 40), color="#E53935FF", depth=6)
    sticker["children"] = [label("Label", "", size=(66, 36), font_size=22, depth=7),
                           label("SingleLine", "", size=(66, 36), font_size=18, depth=7)]
    sticker["active"] = False
    node["children"] = [
        sprite("Outline", "panel_bg", (0, 0), (460, 110), color="#F2C14EFF", depth=2),
        sprite("FillGray", "panel_bg", (0, 0), (450, 100), color="#767676FF", depth=3),
        sprite("Fill", "button_green", (0, 0), (450, 100), color=BUTTON_COLOURS["button_green"], depth=4),
        group("Title", (-60, 20), [
            label("Name", "双倍金币", pos=(0, 12), size=(300, 40), font_size=30, depth=5),
            label("Description", "", pos=(0, -22), size=(300, 30), font_size=18, depth=5)]),
        group("Gift", (-60, -32), [
            sprite("CoinIcon", "icon_coin", (-40, 0), (28, 28), sliced=False, depth=5),
            label("Label", "x2", pos=(0, 0), size=(60, 30), depth=5)]),
        label("Price", "", pos=(160, 0), size=(120, 44), font_size=30, color="#FFE14DFF", depth=5),
        sticker]
    return node


def upgrades_shop_permanent():
    def item_button(name, text, pos, method, size=(180, 64), colour="button_green"):
        node = sprite(name, colour, pos, size, color=BUTTON_COLOURS[colour], depth=4, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": "Center/ReviveRelay#ReviveRelayButton",
                                                         "method": method}]}}])
        node["components"][0]["fields"]["collider"] = True
        node["children"] = [label("Label", text, size=(size[0] - 16, size[1] - 12), font_size=26, depth=5)]
        return node

    item = sprite("ReviveRelay", "panel_bg", (0, 0), (760, 220), color="#1F2A44FF", depth=1, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": "Center/ReviveRelay#ReviveRelayButton",
                                                     "method": "OnClick"}]}},
        {"type": "ReviveRelayButton", "fields": {
            "labelTitle": {"ref": "Center/ReviveRelay/Title#UILabel"},
            "labelSubTitle": {"ref": "Center/ReviveRelay/SubTitle#UILabel"},
            "labelPrice": {"ref": "Center/ReviveRelay/Price#UILabel"},
            "labelCoins": {"ref": "Center/ReviveRelay/Award/Coins#UILabel"},
            "labelKeys": {"ref": "Center/ReviveRelay/Award/Keys#UILabel"},
            "labelheadStarts": {"ref": "Center/ReviveRelay/Award/Headstarts#UILabel"},
            "labelScoreBoosters": {"ref": "Center/ReviveRelay/Award/Scoreboosters#UILabel"},
            "goGreenFill": {"ref": "Center/ReviveRelay/GreenFill"},
            "goAward": {"ref": "Center/ReviveRelay/Award"},
            "goSelected": {"ref": "Center/ReviveRelay/Selected"},
            "goOpenSkillIcon": {"ref": "Center/ReviveRelay/OnIcon"},
            "goCloseSkillIcon": {"ref": "Center/ReviveRelay/OffIcon"},
            "goOpenSkillButton": {"ref": "Center/ReviveRelay/TurnOnButton"},
            "goCloseSkillButton": {"ref": "Center/ReviveRelay/TurnOffButton"},
            "selfBoxCollider": {"ref": "Center/ReviveRelay#UISprite"}}}])
    item["components"][0]["fields"]["collider"] = True
    item["children"] = [
        sprite("GreenFill", "white", (0, 0), (750, 210), color="#35B04A40", depth=2),
        label("Title", "", pos=(-150, 70), size=(400, 44), font_size=34, align="Left", depth=3),
        label("SubTitle", "", pos=(-150, 25), size=(400, 36), align="Left", depth=3),
        group("Award", (-150, -40), [
            sprite("CoinIcon", "icon_coin", (-180, 0), (32, 32), sliced=False, depth=3),
            label("Coins", "", pos=(-120, 0), size=(100, 36), align="Left", depth=3),
            sprite("KeyIcon", "icon_key", (-40, 0), (32, 32), sliced=False, depth=3),
            label("Keys", "", pos=(10, 0), size=(80, 36), align="Left", depth=3),
            sprite("HeadstartIcon", "icon_upgrades_headstart500", (80, 0), (32, 32), sliced=False, depth=3),
            label("Headstarts", "", pos=(125, 0), size=(50, 36), align="Left", depth=3),
            sprite("ScoreboosterIcon", "icon_upgrades_scorebooster", (175, 0), (32, 32), sliced=False, depth=3),
            label("Scoreboosters", "", pos=(220, 0), size=(50, 36), align="Left", depth=3)]),
        label("Price", "", pos=(260, 0), size=(180, 50), font_size=36, color="#FFE14DFF", depth=3),
        hidden_node(label("Selected", "已拥有", pos=(260, 60), size=(180, 40), depth=3)),
        hidden_node(sprite("OnIcon", "white", (200, -50), (40, 40), color="#35B04AFF", depth=3)),
        hidden_node(sprite("OffIcon", "white", (200, -50), (40, 40), color="#767676FF", depth=3)),
        hidden_node(item_button("TurnOnButton", "开启", (300, -50), "OnClickTurnOn", size=(120, 56))),
        hidden_node(item_button("TurnOffButton", "关闭", (300, -50), "OnClickTurnOff", size=(120, 56),
                                colour="button_blue"))]
    root = placeholder("UpgradesUI_shop_Permanent", False, "永久道具")
    root["children"].append(anchored("Center", "Center", (0, 0), [item]))
    return root


def hidden_node(node):
    node["active"] = False
    return node


def placeholder(name, popup, title=None):
    """A plain screen or popup; its title is the layout's name unless one is given (a player sees it)."""
    title = name if title is None else title
    if popup:
        return screen_root(name, [
            sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
            sprite("Frame", "panel_bg", size=(640, 400), color="#2C3E66FF", depth=1),
            label("TitleLabel", title, pos=(0, 130), size=(580, 56), font_size=36, depth=3),
            label("InfoLabel", "", pos=(0, 30), size=(560, 100), depth=3),
            button("CloseButton", "关闭", (0, -120), ("ClosePopup", ""))], popup=True, panel_depth=40)
    return screen_root(name, [
        sprite("Background", "white", size=(4000, 4000), color="#3A5A8CFF", depth=0),
        anchored("Top", "Top", (0, -96), [label("TitleLabel", title, size=(900, 64), font_size=44, depth=3)]),
        anchored("TopLeft", "TopLeft", (130, -96), [
            button("BackButton", "返回", (0, 0), ("PushScreen", "FrontUI"), size=(200, 64))])], panel_depth=2)


# ---- the front screen's buttons and its popups -----------------------------------------------------

def badge(name, pos=(44, 20), colour="#E53935FF", size=(18, 18), active=True):
    node = sprite(name, "white", pos, size, color=colour, depth=6)
    node["active"] = active
    return node


def side_button(name, text, method, x=0, size=(120, 50), colour="button_blue", children=(), active=True):
    node = game_button(name, text, (x, 0), "FrontScreen", method, size=size, sprite_name=colour)
    node["children"][0]["components"][0]["fields"]["fontSize"] = 20
    node["children"] += list(children)
    node["active"] = active
    return node


def package_template(name, colour, parent="TopRight"):
    path = parent + "/" + name
    node = sprite(name, "button_blue", (0, 0), (120, 50), color=colour, depth=2, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": path + "#PackageGiftButtonHelper",
                                                      "method": "OnClick"}]}},
        {"type": "PackageGiftButtonHelper", "fields": {
            "IconSprite": {"ref": path + "/Icon#UISprite"}, "PackageNameLabel": {"ref": path + "/Name#UILabel"},
            "TimeDecLabel": {"ref": path + "/Time#UILabel"}}}])
    node["components"][0]["fields"]["collider"] = True
    node["children"] = [sprite("Icon", "icon_coin", (-38, 0), (36, 36), sliced=False, depth=3),
                        label("Name", "", pos=(14, 0), size=(80, 40), font_size=18, depth=3),
                        label("Time", "", pos=(14, 0), size=(80, 40), font_size=18, depth=3)]
    node["active"] = False
    return node


LEFT_COLUMN = [("WelfareButton", "福利", "OnClickWelfare"),
               ("EventsButton", "活动", "EventsButtonClicked"),
               ("HolidayMissionButton", "节日任务", "OnClickBtnHolidayMission"),
               ("InviteNewPlayerButton", "邀请", "OnClickInviteNewPlayer"),
               ("CallCsButton", "客服", "OnClickCallCs"),
               ("QuestionnaireButton", "问卷调查", "ShowQuestionnaire"),
               ("LeagueMatchButton", "联赛", "OnClickLeagueMatch"),
               ("RaruButton", "抓娃娃", "OnClickRaru"),
               ("OppoMoreGameButton", "更多游戏", "OnClickBtnOppoMoreGame")]
RIGHT_COLUMN = [("VideoButton", "视频", "OnClickVideo"),
                ("TreasureButton", "宝物", "OnClickTreasureButton"),
                ("MysteriousMallButton", "神秘商店", "OnClickMysteriousMall"),
                ("Signed4399Button", "礼包", "OnClickSigned4399Button"),
                ("Print3DButton", "3D打印", "OnClickPrint3D"),
                ("DodizadButton", "首充", "OnClickDodizad"),
                ("HolidayShareButton", "分享", "OnClickHolidayShareButton"),
                ("ChargeActivityButton", "充值", "OnClickButtonChargeActivity"),
                ("AcCenterButton", "活动中心", "OnClickAcCenter"),
                ("AppDownloadButton", "下载", "OnClickAppDL"),
                ("LoginBoxButton", "登录", "OnClickLoginBoxButton"),
                ("PackageCenterButton", "礼包中心", "OnClickPackageGiftButton"),
                ("DebugButton", "调试", "DebugButtonOnclick")]


CHANNEL_BUTTONS = [("BigWheelButton", "幸运转盘", "OnClickBigWheel"),
                   ("BbsButton", "论坛", "OnClickUBBS"),
                   ("WeiXinAttentionButton", "关注微信", "OnClickWeiXinAttentionButton"),
                   ("IntegralWallButton", "积分墙", "OnChickViravevIntegralWallButton")]
OWN_RIGHT_BUTTONS = ("ActivityButton", "InsiderButton", "FirstRechargeButton", "UltimateGiftButton", "LdtvButton", "ColorBoardButton",
                     "NewYearButton", "RedPacketButton", "MultiPackButton")


def video_bag():
    """The click area of the main menu's video bag (a 3D object of the menu scene, which places the area
    over itself once it has dropped in and shakes); a tap plays the bag's video."""
    bag = widget("VideoBag", (130, 130), depth=3, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": "#FrontScreen", "method": "OnClickBagVideo"}]}}])
    bag["components"][0]["fields"]["collider"] = True
    bag["active"] = False
    bag["children"] = [with_text_id(label("Label", "看视频", pos=(0, -62), size=(160, 30), font_size=20, depth=4),
                                    "FRONT_VIDEO_BAG_LABEL")]
    return bag


def own_right_buttons():
    """The right column's buttons with rules of their own: VIP privileges, the first-recharge and ultimate
    gift packages, LDTV, and the colour-board, New Year and red-packet helpers."""
    def helper_button(name, text, helper, children=(), fields=None):
        path = "TopRight/" + name
        node = sprite(name, "button_blue", (0, 0), (120, 50), color=BUTTON_COLOURS["button_blue"], depth=2, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": path + "#" + helper, "method": "OnClick"}]}},
            {"type": helper, "fields": fields or {}}])
        node["components"][0]["fields"]["collider"] = True
        node["children"] = [label("Label", text, size=(104, 38), font_size=20, depth=3)] + list(children)
        node["active"] = False
        return node
    first = package_template("FirstRechargeButton", "#E53935FF")
    first["children"].append(badge("Red", active=False))
    ultimate = package_template("UltimateGiftButton", "#D4AF37FF")
    ultimate["components"].append({"type": "TweenScale", "fields": {
        "from": [1, 1, 1], "to": [1.1, 1.1, 1], "duration": 0.6, "style": "PingPong"}})
    ldtv = sprite("LdtvButton", "button_blue", (0, 0), (120, 50), color=BUTTON_COLOURS["button_blue"], depth=2)
    ldtv["children"] = [label("Label", "LDTV", size=(104, 38), font_size=20, depth=3)]
    ldtv["active"] = False
    board_items = [hidden_node(sprite("Board%d" % i, "icon_award_bg_small", (-38, 0), (30, 30), sliced=False, depth=4))
                   for i in range(3)]
    colour = helper_button("ColorBoardButton", "炫彩滑板", "ColorBoardButtonHelper", children=[
        label("Title", "", pos=(0, -34), size=(120, 24), font_size=16, depth=4)] + board_items, fields={
        "m_title": {"ref": "TopRight/ColorBoardButton/Title#UILabel"},
        "m_itemList": [{"ref": "TopRight/ColorBoardButton/Board%d" % i} for i in range(3)]})
    # The animated 3D board over the button, drawn by the front screen's model stage.
    colour["children"].append(widget("BoardAnchor", (40, 24), pos=(-70, 4)))
    colour["components"].append({"type": "ColorBoardButtonItem", "fields": {
        "_boardAnchor": {"ref": "TopRight/ColorBoardButton/BoardAnchor"}, "stage": {"ref": "#UIModelStage"}}})
    new_year = helper_button("NewYearButton", "春节礼包", "NewYearButtonHelper", children=[
        sprite("Icon", "icon_coin", (-38, 0), (30, 30), sliced=False, depth=4)], fields={
        "m_icon": {"ref": "TopRight/NewYearButton/Icon#UISprite"}})
    # The red packet's countdown under it and two twinkling stars (tweens the helper replays).
    red_stars = [sprite("Star%d" % i, "icon_star", (x, 14), (18, 18), color="#FFE14DFF", sliced=False, depth=4,
                        extra=[{"type": "TweenScale", "enabled": False, "fields": {
                            "from": [1, 1, 1], "to": [1.6, 1.6, 1], "duration": 0.4, "style": "PingPong"}}])
                 for i, x in enumerate((-48, 46))]
    red_packet = helper_button("RedPacketButton", "红包", "RedPacketMainButtonHelper", children=[
        label("Time", "新年红包", pos=(0, -34), size=(140, 24), font_size=16, color="#FFE14DFF", depth=4)] + red_stars,
        fields={"m_cdLabel": {"ref": "TopRight/RedPacketButton/Time#UILabel"},
                "m_starAnis": [{"ref": "TopRight/RedPacketButton/Star%d#TweenScale" % i} for i in range(2)]})
    multi_pack = helper_button("MultiPackButton", "组合礼包", "MultiCharacterAndBoardButtonHelper", children=[
        label("Title", "", pos=(0, -34), size=(120, 24), font_size=16, depth=4), badge("Red", active=False)], fields={
        "m_label": {"ref": "TopRight/MultiPackButton/Title#UILabel"},
        "m_redSprite": {"ref": "TopRight/MultiPackButton/Red"}})
    insider = side_button("InsiderButton", "特权", "OnClickInsider", active=False)
    activity = side_button("ActivityButton", "活动", "OnClickActivity", children=[
        badge("Info"), hidden_node(sprite("CollectIcon", "icon_goldenBox", (-44, 0), (26, 26), sliced=False, depth=4)),
        hidden_node(sprite("ScoreIcon", "icon_medal_gold", (-44, 0), (26, 26), sliced=False, depth=4))], active=False)
    activity["components"].append({"type": "ActivityButtonHelper"})
    return [activity, insider, first, ultimate, ldtv, colour, new_year, red_packet, multi_pack]


def lottery_banner():
    """The rolling line of lottery wins along the foot of the screen: a dark strip that clips the line, which enters
    at the strip's right end and scrolls left; a tap opens the lottery."""
    half = 330
    line = label("Line", "", pos=(half, 0), size=(40, 30), font_size=20, align="Left", overflow="ResizeFreely",
                 depth=12)
    line["components"][0]["fields"]["pivot"] = "Left"
    line["components"].append({"type": "TweenPosition", "enabled": False, "fields": {
        "from": [half, 0, 0], "to": [-half, 0, 0], "duration": 10}})
    # The caption keeps the strip readable as the lottery's entry while no line rolls.
    caption = label("Caption", "幸运寻宝", pos=(-half + 50, 0), size=(96, 30), font_size=20, color="#FFE14DFF",
                    depth=5)
    clip = {"name": "Clip", "components": [{"type": "UIPanel", "fields": {
        "depth": 4, "clipping": "SoftClip", "clipRegion": [55, 0, 2 * half - 110, 34], "clipSoftness": [12, 0]}}],
        "children": [line]}
    strip = sprite("LotteryMessage", "panel_bg", (0, 0), (2 * half + 12, 38), color="#00000090", depth=3, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": "#FrontScreen", "method": "OnClickLotteryMessage"}]}},
        {"type": "RollMessage", "fields": {"LabelText": {"ref": "LotteryBanner/LotteryMessage/Clip/Line#UILabel"},
                                           "tposObject": {"ref": "LotteryBanner/LotteryMessage/Clip/Line#TweenPosition"}}}])
    strip["components"][0]["fields"]["collider"] = True
    strip["children"] = [caption, clip]
    return anchored("LotteryBanner", "Bottom", (0, 62), [strip])


def front_columns(root):
    """The side columns and the feature buttons of the front screen (shown once the tutorial is done)."""
    with_red = ("LeagueMatchButton", "WelfareButton", "HolidayMissionButton", "QuestionnaireButton",
                "InviteNewPlayerButton")
    left = [side_button(n, t, m, children=[badge("Red", active=n == "LeagueMatchButton")] if n in with_red else [],
                        active=False)
            for n, t, m in LEFT_COLUMN]
    # The events button wiggles while the running event is unseen and names the event under its caption.
    events = next(b for b in left if b["name"] == "EventsButton")
    events["components"].append({"type": "EventIconWiggleController", "fields": {"_wiggleIntervalInSeconds": 4}})
    event_name = label("EventName", "", pos=(0, -34), size=(140, 22), font_size=14, color="#FFE14DFF", depth=4)
    event_name["components"].append({"type": "TGEventsLabelTimer", "fields": {"_timespanToRefreshTimeLabel": 1}})
    events["children"].append(event_name)
    # The customer-service button names itself and says what it does under its caption.
    call = next(b for b in left if b["name"] == "CallCsButton")
    call["children"] += [label("Description", "", pos=(0, -34), size=(120, 22), font_size=14, depth=4),
                         badge("Red", active=False)]
    call["components"].append({"type": "CallCustomerserviceButton", "fields": {
        "labelButton": {"ref": "TopLeft/CallCsButton/Label#UILabel"},
        "theDescription": {"ref": "TopLeft/CallCsButton/Description#UILabel"},
        "spriteRedPoint": {"ref": "TopLeft/CallCsButton/Red"}}})
    # The channel entries keep their own places at the bottom right (the SDK pages they open).
    channel = []
    for i, (n, t, m) in enumerate(CHANNEL_BUTTONS):
        b = side_button(n, t, m, size=(110, 44), children=[badge("Info", active=False)] if n == "WeiXinAttentionButton" else [],
                        active=False)
        b["pos"] = [0, 58 * i, 0]
        channel.append(b)
    extras = {"TreasureButton": [badge("Info"), badge("Free", (-44, 20), "#35B04AFF", active=False),
                                 badge("Addprop", (-44, -20), "#3D7BD9FF", active=False)],
              "MysteriousMallButton": [label("Countdown", "00:00:00", pos=(0, -34), size=(120, 24), font_size=18,
                                             depth=4), badge("RedHot", active=False)],
              "Print3DButton": [badge("Info")],
              "HolidayShareButton": [badge("Info", active=False),
                                     label("Amount", "", pos=(30, -34), size=(60, 24), font_size=18, depth=4)] + [
                  hidden_node(sprite(n, s, (-30, -34), (22, 22), sliced=False, depth=4))
                  for n, s in (("Keys", "icon_key"), ("Hoverboard", "icon_award_bg_small"), ("Coins", "icon_coin"),
                               ("Mysterybox", "icon_award_bg"), ("Supermysterybox", "icon_award_bg"))],
              "ChargeActivityButton": [badge("Info", active=False)],
              "AcCenterButton": [badge("RedHot", active=False)],
              "LoginBoxButton": [label("Caption", "", pos=(0, -34), size=(120, 24), font_size=16, depth=4)]}
    right = [side_button(n, t, m, children=extras.get(n, []), active=False) for n, t, m in RIGHT_COLUMN]
    # The login box's gift box wobbles on the channels whose login box it is.
    login_box = next(b for b in right if b["name"] == "LoginBoxButton")
    box = sprite("Box", "icon_award_bg_small", (-40, 0), (26, 26), sliced=False, depth=4, extra=[
        {"type": "TweenRotation", "enabled": False, "fields": {"from": [0, 0, -12], "to": [0, 0, 12], "duration": 0.8,
                                                               "style": "PingPong"}}])
    login_box["children"].append(box)
    login_box["components"].append({"type": "UILoginBoxShift", "fields": {
        "BoxAnim": {"ref": "TopRight/LoginBoxButton/Box#TweenRotation"}}})
    right += [package_template("SuperPackageTemplate", "#E67E22FF"), package_template("NormalPackageTemplate", "#9B59B6FF"),
              package_template("ExtraPackageTemplate", "#D4AF37FF")]
    right += own_right_buttons()
    limited = [side_button("LimitedCharacterButton", "限时角色", "LimitedCharacterButtonClicked", active=False),
               side_button("LimitedBoardButton", "限时滑板", "LimitedBoardButtonClicked", active=False)]
    root["children"] += [
        lottery_banner(),
        anchored("TopLeft", "TopLeft", (90, 0), left + limited),
        anchored("TopRight", "TopRight", (-90, 0), right),
        anchored("ChannelCorner", "BottomRight", (-90, 240), channel),
        anchored("SurveyCorner", "TopRight", (-200, 0), [
            side_button("SurveyButton", "问卷", "OnClickSurvey", size=(100, 50), active=False)]),
        anchored("BagCorner", "BottomRight", (-260, 178), [video_bag()]),
        anchored("PvpCorner", "BottomLeft", (120, 150), [
            side_button("PvpButton", "对战", "OnClickPVPButton", size=(160, 60), colour="button_green", children=[
                badge("Red", (70, 24)), label("Tips", "来挑战吧！", pos=(0, 50), size=(200, 30), font_size=20, depth=4)]),
            {"name": "PvpWaiting", "active": False, "children": [
                sprite("Back", "panel_bg", (0, 110), (260, 50), color="#000000A0", depth=5),
                label("Label", "", pos=(0, 110), size=(240, 40), font_size=20, depth=6)]}])]
    fields = root["components"][0]["fields"]
    ref = lambda path: {"ref": path}
    fields.update({
        "topLeft": ref("TopLeft"), "topRight": ref("TopRight"), "bottomLeft": ref("PvpCorner"),
        "leftButtons": [ref("TopLeft/" + n) for n, _, _ in LEFT_COLUMN],
        "rightButtons": [ref("TopRight/" + n) for n, _, _ in RIGHT_COLUMN if n != "VideoButton"] + [
            ref("TopRight/" + n) for n in OWN_RIGHT_BUTTONS],
        "videoButton": ref("TopRight/VideoButton"), "bagVideoArea": ref("BagCorner/VideoBag"),
        "inviteNewPlayerBtnOjb": ref("TopLeft/InviteNewPlayerButton"), "callcsBtnOjb": ref("TopLeft/CallCsButton"),
        "lotteryMessage": ref("LotteryBanner/LotteryMessage"),
        "leagueMatchButton": ref("TopLeft/LeagueMatchButton"), "leagueMatchRedButton": ref("TopLeft/LeagueMatchButton/Red"),
        "m_raruButton": ref("TopLeft/RaruButton"), "m_oppoMoreGame": ref("TopLeft/OppoMoreGameButton"),
        "m_questionnaireBtn": ref("TopLeft/QuestionnaireButton"),
        "m_questionnaireTip": ref("TopLeft/QuestionnaireButton/Red"),
        "bigWheelButton": ref("ChannelCorner/BigWheelButton"), "bbsButton": ref("ChannelCorner/BbsButton"),
        "weiXinAttentionButton": ref("ChannelCorner/WeiXinAttentionButton"),
        "weiXinAttentionButtonInfos": ref("ChannelCorner/WeiXinAttentionButton/Info"),
        "_viravevIntegralWallBtn": ref("ChannelCorner/IntegralWallButton"),
        "welfareBtnObj": ref("TopLeft/WelfareButton"), "welfareBtnRedInfoObj": ref("TopLeft/WelfareButton/Red"),
        "inviteNewPlayerHot": ref("TopLeft/InviteNewPlayerButton/Red"),
        "_showEventsPopupBtn": ref("TopLeft/EventsButton"), "m_HolidayMission": ref("TopLeft/HolidayMissionButton"),
        "m_RedHolidayMission": ref("TopLeft/HolidayMissionButton/Red"),
        "holidayShareButton": ref("TopRight/HolidayShareButton"),
        "holidayShareButtonInfos": ref("TopRight/HolidayShareButton/Info"),
        "amountLabel": ref("TopRight/HolidayShareButton/Amount#UILabel"),
        "holidayShareKeys": ref("TopRight/HolidayShareButton/Keys"),
        "holidayShareHoverboard": ref("TopRight/HolidayShareButton/Hoverboard"),
        "holidayShareCoins": ref("TopRight/HolidayShareButton/Coins"),
        "holidayShareMysterybox": ref("TopRight/HolidayShareButton/Mysterybox"),
        "holidayShareSupermysterybox": ref("TopRight/HolidayShareButton/Supermysterybox"),
        "goButtonChargeActivity": ref("TopRight/ChargeActivityButton"),
        "goChargeActivityInfo": ref("TopRight/ChargeActivityButton/Info"),
        "surveyBtn": ref("SurveyCorner/SurveyButton"), "acCenterButton": ref("TopRight/AcCenterButton"), "acRedHot": ref("TopRight/AcCenterButton/RedHot"),
        "_limitedCharacterButton": ref("TopLeft/LimitedCharacterButton"),
        "_limitedBoardButton": ref("TopLeft/LimitedBoardButton"),
        "TreasureButton": ref("TopRight/TreasureButton"), "TreasureButtonIinfo": ref("TopRight/TreasureButton/Info"),
        "TreasureButtonFree": ref("TopRight/TreasureButton/Free"),
        "TreasureButtonAddprop": ref("TopRight/TreasureButton/Addprop"),
        "mysteriousMallButton": ref("TopRight/MysteriousMallButton"),
        "mysteriousMallButtonLabel": ref("TopRight/MysteriousMallButton/Countdown#UILabel"),
        "mysteriousMallButtonRedHot": ref("TopRight/MysteriousMallButton/RedHot"),
        "signed4399Button": ref("TopRight/Signed4399Button"), "print3dButton": ref("TopRight/Print3DButton"),
        "print3dButtonInfos": ref("TopRight/Print3DButton/Info"), "m_dodizadButton": ref("TopRight/DodizadButton"),
        "AppDownload": ref("TopRight/AppDownloadButton"), "loginBoxButton": ref("TopRight/LoginBoxButton"),
        "loginBoxLabel": ref("TopRight/LoginBoxButton/Caption#UILabel"),
        "PackageCenter": ref("TopRight/PackageCenterButton"), "debugButton": ref("TopRight/DebugButton"),
        "SuperPackageGiftButtonPrefab": ref("TopRight/SuperPackageTemplate"),
        "NormalPackageGiftButtonPrefab": ref("TopRight/NormalPackageTemplate"),
        "ExtraPackageGiftButtonPrefab": ref("TopRight/ExtraPackageTemplate"),
        "infos": ref("TopRight/ActivityButton/Info"), "m_activityButton": ref("TopRight/ActivityButton"), "insiderButtonObj": ref("TopRight/InsiderButton"), "insiderButtonLabel": ref("TopRight/InsiderButton/Label#UILabel"),
        "FirstRechargeButtonPrefab": ref("TopRight/FirstRechargeButton"),
        "firstRechargeBtnRedPoint": ref("TopRight/FirstRechargeButton/Red"),
        "UltimateGiftButtonPrefab": ref("TopRight/UltimateGiftButton"),
        "headAtlas": ATLAS, "normalAtlas": ATLAS, "m_ldtvButton": ref("TopRight/LdtvButton"),
        "m_colorBoardButton": ref("TopRight/ColorBoardButton#ColorBoardButtonHelper"),
        "m_multiPackButton": ref("TopRight/MultiPackButton#MultiCharacterAndBoardButtonHelper"),
        "m_newYearButton": ref("TopRight/NewYearButton#NewYearButtonHelper"),
        "m_redPacketButton": ref("TopRight/RedPacketButton#RedPacketMainButtonHelper"),
        "goPVPButton": ref("PvpCorner/PvpButton"), "m_pvpRed": ref("PvpCorner/PvpButton/Red"),
        "PvpTips": ref("PvpCorner/PvpButton/Tips"), "m_pvp_waiting": ref("PvpCorner/PvpWaiting"),
        "m_pvpTipsLabel": ref("PvpCorner/PvpWaiting/Label#UILabel"),
        "infosettings": ref("Center/Fly/SettingsButton/Info"),
        "settingsBtnRedPoint": ref("Center/Fly/SettingsButton/Red")})
    # The settings button asks the screen, which clears its hint first.
    settings = root["children"][1]["children"][2]["children"][2]
    settings["components"] = [settings["components"][0], {"type": "UIButton", "fields": {"onClick": [
        {"target": "#FrontScreen", "method": "OnClickSetting"}]}}]
    settings["children"] += [badge("Info", (100, 24), "#FFC107FF"), badge("Red", (100, -24), active=False)]
    # The shop button: its hint introduces the turbo head start once, then it opens the last shop screen.
    fly = root["children"][1]["children"][2]["children"]
    shop = fly[1]
    shop_path = "Center/Fly/ShopButton"
    shop["components"] = [shop["components"][0],
                          {"type": "UIButton", "fields": {"onClick": [
                              {"target": shop_path + "#GuidelineButton", "method": "OnClick"}]}},
                          {"type": "GuidelineButton", "fields": {
                              "infoSprite": {"ref": shop_path + "/Hint#UISprite"},
                              "infoSpriteOverlay": {"ref": shop_path + "/HintGlow#UISprite"},
                              "guidelineButtonType": 7}}]
    shop["children"] += [sprite("Hint", "white", (100, 24), (20, 20), color="#FFC107FF", depth=6),
                         sprite("HintGlow", "white", (100, 24), (20, 20), color="#FFFFFF00", depth=7)]
    # The shop button's sale sticker: a sticker with a two-line or one-line caption, or the event icon.
    sale = {"name": "DiscountSticker", "pos": [96, -30, 0], "active": False, "children": [
        sprite("Sticker", "white", (0, 0), (64, 40), color="#DF3C00FF", depth=8),
        sprite("EventIcon", "icon_key", (0, 0), (22, 22), sliced=False, depth=9),
        label("Label1", "", pos=(0, 9), size=(60, 18), font_size=14, depth=9),
        label("Label2", "", pos=(0, -9), size=(60, 18), font_size=14, depth=9),
        label("SingleLine", "", pos=(0, 0), size=(60, 20), font_size=16, depth=9)]}
    shop["children"] += [sale, badge("NewProduct", (-100, -24), "#35B04AFF", active=False),
                         badge("XiaoMiBuyIcon", (-100, -24), "#3D7BD9FF", active=False)]
    fields.update({
        "discountSticker": ref(shop_path + "/DiscountSticker"),
        "sticker": ref(shop_path + "/DiscountSticker/Sticker#UISprite"),
        "eventIcon": ref(shop_path + "/DiscountSticker/EventIcon"),
        "shopDiscountLabel1": ref(shop_path + "/DiscountSticker/Label1#UILabel"),
        "shopDiscountLabel2": ref(shop_path + "/DiscountSticker/Label2#UILabel"),
        "shopDiscountLabelSingleLine": ref(shop_path + "/DiscountSticker/SingleLine#UILabel"),
        "goNewProduct": ref(shop_path + "/NewProduct"), "goXiaoMiBuyIcon": ref(shop_path + "/XiaoMiBuyIcon")})
    # The character button opens the "me" group's last screen; its hint points at what is new there first
    # (the collect feature, the awards, the mission-level character).
    me = fly[0]
    me_path = "Center/Fly/CharacterButton"
    me["components"] = [me["components"][0], {"type": "UIButton", "fields": {"onClick": [
        {"target": me_path + "#GuidelineButton", "method": "OnClick"}]}},
                        {"type": "GuidelineButton", "fields": {
                            "infoSprite": {"ref": me_path + "/Hint#UISprite"},
                            "infoSpriteOverlay": {"ref": me_path + "/HintGlow#UISprite"},
                            "guidelineButtonType": 5}}]
    me["children"] += [sprite("Hint", "white", (100, 24), (20, 20), color="#FFC107FF", depth=6),
                       sprite("HintGlow", "white", (100, 24), (20, 20), color="#FFFFFF00", depth=7)]
    # The friends button reopens the friends group's last screen (its ranking during a challenge).
    friends = button("FriendsButton", "好友", (-260, -160), ("PushScreen", "FriendsUI"))
    friends["components"] = [friends["components"][0], {"type": "UIButton", "fields": {"onClick": [
        {"target": "Center/Fly/FriendsButton#FrontscreenMenuButton", "method": "OnClick"}]}},
                             {"type": "FrontscreenMenuButton", "fields": {"relevantmenu": 1}}]
    fly.append(friends)
    fields["FriendsButton"] = ref("Center/Fly/FriendsButton")
    # Badges of the character and shop buttons: what waits behind them.
    for node, path, location in ((fly[0], "Center/Fly/CharacterButton", 3), (shop, shop_path, 1)):
        node["components"].append({"type": "BreadCrumbHelper", "fields": {
            "sticker": {"ref": path + "/Sticker#UISprite"}, "eventIcon": {"ref": path + "/EventIcon#UISprite"},
            "_currentLocation": location}})
        node["children"] += [sprite("Sticker", "white", (-100, 24), (26, 26), color="#ED1C24FF", depth=6),
                             sprite("EventIcon", "icon_key", (-100, 24), (18, 18), sliced=False, depth=7)]
    # The stage of the front screen's small 3D models (the colour-board button's board).
    root["children"] += [texture("ModelView", "", size=(1280, 720), depth=8), model_stage()]
    root["components"].append(model_stage_component((0, -930000, 0)))
    return root


def character_view():
    """The picture a character popup's camera draws the character into, on the frame's left half."""
    return texture("CharacterView", "", pos=(-200, -10), size=(320, 400), depth=2)


def tip_popup(name, lines, buttons=(("OkButton", "好的", "OkClicked"), ("CloseButton", "X", "CloseClicked"))):
    """A character tip: its text lines on the right half, the 3D character beside them on the left."""
    # The lines share the room between the frame's top and the OK button: a long tip sets them closer
    # and a little smaller, so that its last line stays above the button.
    step = min(40, (150 + 120) // max(lines - 1, 1))
    small = 22 if step >= 36 else 19
    labels = [label("Line%d" % i, "", pos=(110, 150 - step * i), size=(420, min(36, step)),
                    font_size=small if i else 30, depth=3)
              for i in range(lines)]
    btns = []
    for bname, text, method in buttons:
        pos, size = ((110, -170), (220, 60)) if bname == "OkButton" else ((300, 190), (56, 56))
        btns.append(game_button(bname, text, pos, "TutorialTipPopup", method, size=size,
                                sprite_name="button_green" if bname == "OkButton" else "button_blue"))
    root = screen_root(name, [sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
                              sprite("Frame", "panel_bg", size=(680, 440), color="#2C3E66FF", depth=1),
                              character_view()] + labels + btns,
                       popup=True, panel_depth=42)
    root["components"][0] = {"type": "TutorialTipPopup", "fields": {
        "popupName": name, "labels": [{"ref": "Line%d#UILabel" % i} for i in range(lines)],
        "characterView": {"ref": "CharacterView#UITexture"}}}
    return root


DOUBLE_COINS_OFFER = "Prefabs/UI/DoubleCoinsOffer"


def double_coins_tip():
    """The double-coins tip: the character and six lines below the offer it sells, which the popup
    makes from its own template at the top of the frame."""
    root = tip_popup("TutorialDoubleCoinsPopup", 6)
    for child in root["children"]:
        name = child["name"]
        if name == "Frame":
            child["components"][0]["fields"]["height"] = 560
        elif name.startswith("Line"):
            i = int(name[4:])
            child["pos"] = [110, 90 - 34 * i, 0]
            child["components"][0]["fields"]["fontSize"] = 26 if i == 0 else 20
        elif name == "CharacterView":
            child["pos"] = [-200, -60, 0]
            child["components"][0]["fields"]["height"] = 340
        elif name == "OkButton":
            child["pos"] = [110, -210, 0]
        elif name == "CloseButton":
            child["pos"] = [300, 250, 0]
    root["components"][0]["fields"]["doubleCoinsPrefab"] = DOUBLE_COINS_OFFER
    return root


TIP_POPUPS = {"TutorialDoubleCoinsPopup": 6, "TutorialEndGameMissionsPopup": 10, "TutorialMissionPopup": 10,
              "TutorialFacebookPopup": 7, "TutorialRovuriredizPopup": 10, "TutorialCollectFromFriendsPopup": 10,
              "TutorialBBSPopup": 7, "TurboHeadstartIntroductionPopup": 8}


def welcome_popup():
    names = ["titleLine", "line1Big", "line1Small", "line2Big", "line2Small", "line3Big", "line3Small"]
    labels = [label(n, "", pos=(110, 160 - 44 * i), size=(420, 40), font_size=30 if i == 0 else 22, depth=3)
              for i, n in enumerate(names)]
    root = screen_root("WelcomePopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(680, 440), color="#2C3E66FF", depth=1), character_view()] + labels + [
        sprite("Callout", "panel_bg", (-200, 150), (200, 50), depth=4),
        sprite("CalloutTriangle", "white", (-200, 120), (20, 20), depth=4),
        label("CalloutText", "NEW!", pos=(-200, 150), size=(180, 40), font_size=26, depth=5),
        game_button("OkButton", "OK", (110, -170), "WelcomePopup", "OkClicked", sprite_name="button_green"),
        game_button("CloseButton", "X", (300, 190), "WelcomePopup", "CloseClicked", size=(56, 56))],
        popup=True, panel_depth=42)
    fields = {n: {"ref": n + "#UILabel"} for n in names}
    fields.update({"buttonText": {"ref": "OkButton/Label#UILabel"}, "calloutText": {"ref": "CalloutText#UILabel"},
                   "calloutBackgroundSprite": {"ref": "Callout#UISprite"},
                   "calloutBackgroundTriangleSprite": {"ref": "CalloutTriangle#UISprite"},
                   "characterView": {"ref": "CharacterView#UITexture"}})
    root["components"][0] = {"type": "WelcomePopup", "fields": fields}
    return root


SETTINGS_ROWS = [("SoundRow", "声音"), ("ReminderRow", "提醒"), ("ClassicPauseRow", "经典暂停：关"), ("LanguageRow", "语言"),
                 ("AboutRow", "关于"), ("BindingPhoneRow", "绑定手机"),
                 ("RealNameAuthRow", "实名认证"), ("UserCenterRow", "用户中心"), ("BindPhoneUnifyRow", "绑定账号"),
                 ("MyMailRow", "邮件"), ("MoreGameRow", "更多游戏"), ("WeChatLogoutRow", "退出微信"),
                 ("BindWeChatRow", "绑定微信"), ("PriorityPaymentsRow", "优先支付方式"), ("FamilyModeRow", "家长模式")]


def settings_popup():
    # What a tap on a row calls: a component of the row (toggles) or an operation of the popup.
    toggles = {"SoundRow": ("SettingsSoundBtn", {}), "ReminderRow": ("SettingsReminderBtn", {"reminderLabel": True}),
               "ClassicPauseRow": ("SettingsClassicPauseBtn", {"optionLabel": True})}
    calls = {"AboutRow": "Grid/AboutRow#AboutGame", "RealNameAuthRow": "#SettingsPopup.OnClickRealNameAuth",
             "UserCenterRow": "#SettingsPopup.OnClickUserCenter", "MoreGameRow": "#SettingsPopup.OnClickMoreGame",
             "WeChatLogoutRow": "#SettingsPopup.OnClickWeChatLogoutButton",
             "BindWeChatRow": "#SettingsPopup.OnClickBindWeChatButton"}
    rows = []
    for name, text in SETTINGS_ROWS:
        row = sprite(name, "button_blue", (0, 0), (380, 50), color=BUTTON_COLOURS["button_blue"], depth=3)
        row["children"] = [label("Label", text, size=(360, 40), font_size=24, depth=4)]
        target, method = None, "Click"
        if name in toggles:
            kind, labels = toggles[name]
            fields = {"iconOff": {"ref": "Grid/%s/Off#UISprite" % name}}
            for field in labels:
                fields[field] = {"ref": "Grid/%s/Label#UILabel" % name}
            row["components"].append({"type": kind, "fields": fields})
            row["children"].append(sprite("Off", "white", (170, 0), (24, 24), color="#888888FF", depth=5))
            target = "Grid/%s#%s" % (name, kind)
        if name == "LanguageRow":
            # A tap switches the language.
            row["components"][0]["fields"]["collider"] = True
            row["components"] += [
                {"type": "UIButton", "fields": {"onClick": [
                    {"target": "Grid/LanguageRow#SettingsLanguageBtn", "method": "Click"}]}},
                {"type": "SettingsLanguageBtn", "fields": {
                    "languageLabel": {"ref": "Grid/LanguageRow/Label#UILabel"}}}]
        if name == "AboutRow":
            row["components"].append({"type": "AboutGame"})
        if name in calls:
            target, _, called = calls[name].partition(".")
            method = called or "Click"
        if target:
            row["components"][0]["fields"]["collider"] = True
            row["components"].append({"type": "UIButton", "fields": {"onClick": [{"target": target, "method": method}]}})
        if name == "MyMailRow":
            # The mail entry: the count of new mails and its dot; a tap opens the mail box.
            row["components"][0]["fields"]["collider"] = True
            row["components"] += [
                {"type": "UIButton", "fields": {"onClick": [{"target": "Grid/MyMailRow#MyMailButton",
                                                             "method": "OnClick"}]}},
                {"type": "MyMailButton", "fields": {"m_mailTips": {"ref": "Grid/MyMailRow/Tips#UILabel"},
                                                    "m_redPoint": {"ref": "Grid/MyMailRow/RedPoint"}}}]
            row["children"] += [hidden_node(label("Tips", "", pos=(120, 0), size=(140, 30), font_size=16, depth=5)),
                                badge("RedPoint", pos=(176, 16), active=False)]
        if name == "PriorityPaymentsRow":
            # The preferred payment method: shown only with a payment-method configuration.
            row["components"][0]["fields"]["collider"] = True
            row["components"] += [
                {"type": "UIButton", "fields": {"onClick": [{"target": "Grid/PriorityPaymentsRow#PriorityPaymentsSetting",
                                                             "method": "OnClick"}]}},
                {"type": "PriorityPaymentsSetting", "fields": {
                    "mainTitle": {"ref": "Grid/PriorityPaymentsRow/Label#UILabel"},
                    "secondTitle": {"ref": "Grid/PriorityPaymentsRow/Method#UILabel"}}}]
            row["children"][0] = label("Label", text, pos=(-40, 0), size=(280, 40), font_size=24, depth=4)
            row["children"].append(label("Method", "", pos=(130, 0), size=(110, 36), font_size=18, color="#FFE14DFF",
                                         depth=4))
        if name == "FamilyModeRow":
            # Family mode: its name, its state and the offer's countdown; a tap opens the gate or the offer.
            row["components"][0]["fields"]["collider"] = True
            row["components"] += [
                {"type": "UIButton", "fields": {"onClick": [{"target": "Grid/FamilyModeRow#FamilyMode",
                                                             "method": "OnClickFamilyModeButton"}]}},
                {"type": "FamilyMode", "fields": {
                    "mainTitle": {"ref": "Grid/FamilyModeRow/Label#UILabel"},
                    "description": {"ref": "Grid/FamilyModeRow/State#UILabel"},
                    "timeLabel": {"ref": "Grid/FamilyModeRow/Time#UILabel"}}}]
            row["children"][0] = label("Label", text, pos=(-110, 0), size=(140, 40), font_size=22, depth=4)
            row["children"].append(label("State", "", pos=(40, 0), size=(170, 36), font_size=14, depth=4))
            row["children"].append(label("Time", "", pos=(150, 0), size=(70, 36), font_size=14,
                                         color="#FFE14DFF", depth=4))
        if name in ("MyMailRow", "MoreGameRow", "WeChatLogoutRow", "BindWeChatRow", "FamilyModeRow"):
            row["active"] = False
        rows.append(row)
    add_phone_binding_rows(rows)
    grid = {"name": "Grid", "pos": [0, 170, 0], "components": [{"type": "UIGrid", "fields": {
        "cellWidth": 400, "cellHeight": 60, "maxPerLine": 1}}], "children": rows}
    root = screen_root("SettingsPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Outline", "panel_bg", size=(451, 451), color="#FFFFFFFF", depth=1),
        sprite("Fill", "panel_bg", size=(440, 440), color="#1F2A44FF", depth=2),
        # The frame is sized to the shown rows from its top edge at 240 (SettingsPopup): the title stands
        # inside it, and the version (moved up by the popup for the usual rows) under the last row.
        label("TitleLabel", "设置", pos=(0, 214), size=(400, 46), font_size=34, depth=4),
        grid,
        game_center_front_row(),
        # Under the last of the usual rows (sound, reminder, classic pause, language, about): two rows
        # lower than the popup's offsets for the usual rows assume.
        label("VersionNr", "v", pos=(0, -280), size=(300, 30), font_size=18, depth=4),
        label("UserID", "", pos=(0, -340), size=(400, 30), font_size=18, depth=4),
        button("CloseButton", "X", (240, 240), ("ClosePopup", ""), size=(56, 56))], popup=True, panel_depth=42)
    root["children"][6]["components"].append({"type": "UIVersionLabel"})
    ref = lambda path: {"ref": path}
    root["components"][0] = {"type": "SettingsPopup", "fields": {
        "fill": ref("Fill#UISprite"), "outline": ref("Outline#UISprite"), "grid": ref("Grid#UIGrid"),
        "versionNr": ref("VersionNr"), "titleLabel": ref("TitleLabel#UILabel"), "userID": ref("UserID#UILabel"),
        "soundDescription": ref("Grid/SoundRow/Label#UILabel"),
        "m_realNameAuthLabel": ref("Grid/RealNameAuthRow/Label#UILabel"),
        "gameCenterButton": ref("GameCenterRow"), "aboutGame": ref("Grid/AboutRow"),
        "theBindingPhone": ref("Grid/BindingPhoneRow"), "m_realNameAuthBtn": ref("Grid/RealNameAuthRow"),
        "m_userCenter": ref("Grid/UserCenterRow"), "m_bindPhoneUnify": ref("Grid/BindPhoneUnifyRow"),
        "myMail": ref("Grid/MyMailRow"), "m_moreGameBtn": ref("Grid/MoreGameRow"),
        "goWeChatLogoutButton": ref("Grid/WeChatLogoutRow"), "goBindWeChatButton": ref("Grid/BindWeChatRow")}}
    return root


def about_popup():
    """The about page of the operator builds: the game, its version, its maker and the support line;
    the privacy button is kept hidden by the page."""
    lines = [("关于游戏", 36, 150), ("VELMOR 无尽跑酷", 28, 80), ("v", 22, 36), ("出品：Velmor 工作室", 22, -6),
             ("客服邮箱：support@velmor.net", 20, -46)]
    labels = [label("Line%d" % i, text, pos=(0, y), size=(560, 44), font_size=size, depth=3)
              for i, (text, size, y) in enumerate(lines)]
    labels[0]["name"] = "TitleLabel"
    labels[2]["name"] = "VersionLabel"
    labels[2]["components"].append({"type": "UIVersionLabel"})
    root = screen_root("AboutPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(640, 420), color="#2C3E66FF", depth=1)] + labels + [
        hidden_node(game_button("PrivacyPolicyButton", "隐私政策", (0, -110), "AboutGameScreen", "OnClickPrivacyPolicy")),
        button("CloseButton", "关闭", (0, -150), ("ClosePopup", ""))], popup=True, panel_depth=42)
    root["components"][0] = {"type": "AboutGameScreen", "fields": {"PrivacyPolicy_Btn": {"ref": "PrivacyPolicyButton"}}}
    return root


def menu_notice(name, title, lines, button_text="确定"):
    """A notice the menus queue: a title, a few lines and one button that closes it. What follows the
    button belongs to the notice's own feature."""
    labels = [label("Line%d" % i, text, pos=(0, 60 - 40 * i), size=(560, 38), font_size=22, depth=3)
              for i, text in enumerate(lines)]
    return screen_root(name, [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(640, 400), color="#2C3E66FF", depth=1),
        label("TitleLabel", title, pos=(0, 140), size=(580, 56), font_size=34, depth=3)] + labels + [
        button("OkButton", button_text, (0, -130), ("ClosePopup", ""), sprite_name="button_green")],
        popup=True, panel_depth=40)


# The notices the front screen and the settings queue by name.
MENU_NOTICES = {
    "AdvicePopup": ("健康游戏忠告", ["抵制不良游戏，拒绝盗版游戏。", "注意自我保护，谨防受骗上当。",
                                   "适度游戏益脑，沉迷游戏伤身。", "合理安排时间，享受健康生活。"]),
}


def revive_5t_popup():
    root = screen_root("Revive5tPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(600, 400), color="#2C3E66FF", depth=1),
        label("Title", "", pos=(0, 140), size=(540, 56), font_size=36, depth=3),
        label("SubTitle", "", pos=(0, 60), size=(540, 80), depth=3),
        game_button("BuyButton", "", (0, -100), "ReviveT", "OnClickBuyButton", size=(260, 72),
                    sprite_name="button_green"),
        game_button("CloseButton", "X", (270, 170), "ReviveT", "ClosePopup", size=(56, 56))],
        popup=True, panel_depth=44)
    root["components"][0] = {"type": "ReviveT", "fields": {
        "_title": {"ref": "Title#UILabel"}, "_subTitle": {"ref": "SubTitle#UILabel"},
        "_clickBuy": {"ref": "BuyButton/Label#UILabel"}}}
    return root


def revive_popup():
    names = ["line1Big", "line1Small", "line2Big", "line2Small", "line3Big", "line3Small"]
    labels = [label(n, "", pos=(110, 150 - 46 * i), size=(420, 40), font_size=26 if i % 2 == 0 else 20, depth=3)
              for i, n in enumerate(names)]
    root = screen_root("RevivePopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(680, 440), color="#2C3E66FF", depth=1), character_view()] + labels + [
        {"name": "ReviveParent", "pos": [-200, -330, 0]},
        game_button("CloseButton", "X", (300, 190), "RevivePopup", "CloseClicked", size=(56, 56))],
        popup=True, panel_depth=42)
    fields = {n: {"ref": n + "#UILabel"} for n in names}
    fields.update({"reviveParent": {"ref": "ReviveParent"}, "revivePrefab": "Prefabs/UI/RevivePrivilegeArt",
                   "characterView": {"ref": "CharacterView#UITexture"}})
    root["components"][0] = {"type": "RevivePopup", "fields": fields}
    return root


def tip_character_model():
    """The character beside a tip: a capsule body and a box head in the runner's material."""
    mesh = lambda m: [{"type": "MeshRenderer", "fields": {"mesh": m, "material": "Materials/runner"}}]
    return {"name": "TipCharacterModel", "children": [
        {"name": "Body", "pos": [0, 6, 0], "scale": [4, 6, 4], "components": mesh("@capsule")},
        {"name": "Head", "pos": [0, 15, 0], "scale": [3, 3, 3], "components": mesh("@box")}]}


def revive_privilege_art():
    return {"name": "RevivePrivilegeArt", "layer": "UI", "children": [
        sprite("Badge", "panel_bg", (0, 0), (180, 60), color="#F2C14EFF", depth=6),
        label("Label", "复活特权", size=(170, 50), font_size=26, color="#1F2A44FF", depth=7)]}


# ---- prize tables, the challenges screen and its pages, the awards screen ----------------------------

def widget(name, size, pos=(0, 0), extra=None, children=None, depth=0):
    node = {"name": name, "pos": [pos[0], pos[1], 0], "components": [
        {"type": "UIWidget", "fields": {"width": size[0], "height": size[1], "depth": depth}}] + (extra or [])}
    if children:
        node["children"] = children
    return node


def calls_button(name, text, pos, target, method, size=(220, 64), colour="button_blue", depth=12):
    node = sprite(name, colour, pos, size, color=BUTTON_COLOURS[colour], depth=depth, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": target, "method": method}]}}])
    node["components"][0]["fields"]["collider"] = True
    node["children"] = [label("Label", text, size=(size[0] - 16, size[1] - 12), font_size=24, depth=depth + 1)]
    return node


def prize_table(name, caption_type, rows, super_box=False):
    """A prize table: its rows with captions, the default and the bigger-jackpot row, the probabilities."""
    fields = {}
    children = [sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
                sprite("Frame", "panel_bg", size=(620, 560), color="#2C3E66FF", depth=1),
                label("Title", "", pos=(0, 240), size=(560, 50), font_size=34, depth=3),
                label("Subtitle", "", pos=(0, 200), size=(560, 36), font_size=22, depth=3)]
    fields.update({"titleLabel": {"ref": "Title#UILabel"}, "subtitleLabel": {"ref": "Subtitle#UILabel"}})
    for i, field in enumerate(rows):
        node_name = field[0].upper() + field[1:]
        children.append(label(node_name, "", pos=(-140 + 280 * (i % 2), 140 - 44 * (i // 2)), size=(260, 36),
                              font_size=20, depth=3))
        fields[field] = {"ref": node_name + "#UILabel"}
    if caption_type:
        default = group("DefaultJackpot", (0, -110), [label("CoinsTitle", "", pos=(0, 20), size=(520, 40), font_size=28,
                                                             color="#FFE14DFF", depth=4),
                                                       label("Jackpot", "", pos=(0, -20), size=(520, 36), font_size=22,
                                                             depth=4)])
        mega = inactive(group("MegaJackpot", (0, -110), [
            label("NewTitle", "", pos=(0, 30), size=(520, 36), font_size=24, depth=4),
            label("OldJackpot", "", pos=(-130, -10), size=(250, 36), font_size=22, color="#A0A0A0FF", depth=4),
            label("NewJackpot", "", pos=(130, -10), size=(250, 40), font_size=28, color="#FFE14DFF", depth=4)]))
        children += [default, mega]
        fields.update({"defaultJackpotElements": {"ref": "DefaultJackpot"}, "megaJackpotElements": {"ref": "MegaJackpot"},
                       "coinsTitleLabel": {"ref": "DefaultJackpot/CoinsTitle#UILabel"},
                       "jackpotLabel": {"ref": "DefaultJackpot/Jackpot#UILabel"},
                       "newJackpotTitleLabel": {"ref": "MegaJackpot/NewTitle#UILabel"},
                       "oldJackpotLabel": {"ref": "MegaJackpot/OldJackpot#UILabel"},
                       "newJackpotLabel": {"ref": "MegaJackpot/NewJackpot#UILabel"}})
        if super_box:
            children.append(label("Super", "", pos=(0, -170), size=(520, 36), font_size=24, depth=3))
            fields["superLabel"] = {"ref": "Super#UILabel"}
        children.append(calls_button("ProbabilityButton", "概率", (200, -230), "#" + caption_type,
                                     "ClickProbabilityHandler", size=(140, 52)))
        fields["m_probabilityBtn"] = {"ref": "ProbabilityButton"}
    children.append(calls_button("CloseButton", "关闭", (0, -230) if not caption_type else (-60, -230),
                                 "#PrizeListPopup", "ClosePrizeList", size=(180, 56)))
    root = screen_root(name, children, popup=True, panel_depth=60)
    root["components"][0] = {"type": "PrizeListPopup"}
    if caption_type:
        root["components"].append({"type": caption_type, "fields": fields})
    return root


MB_ROWS = ["commonLabel", "rareLabel", "keyLabel", "scoreLabel", "boosterLabel", "headstartsLabel", "specialLabel",
           "megaLabel"]


def token_prize_table():
    root = prize_table("TokenMysteryBoxPrizesPopup", None, [])
    root["children"][1:1] = [sprite("Gradient", "white", (0, 40), (600, 420), depth=2),
                             sprite("Bottom", "white", (0, -220), (600, 100), depth=2),
                             label("Description", "", pos=(0, 60), size=(540, 120), font_size=24, depth=4,
                                   overflow="ResizeHeight")]
    root["components"].append({"type": "TokenMysteryBoxPrizesPopup", "fields": {
        "_titleLabel": {"ref": "Title#UILabel"}, "_subTitleLabel": {"ref": "Subtitle#UILabel"},
        "_descriptionLabel": {"ref": "Description#UILabel"}, "_gradientBackground": {"ref": "Gradient#UISprite"},
        "_bottomBackground": {"ref": "Bottom#UISprite"}}})
    return root


def probability_popup(name):
    root = screen_root(name, [
        sprite("Frame", "panel_bg", size=(560, 420), color="#1F2A44FF", depth=70),
        label("Title", "掉落概率", pos=(0, 160), size=(500, 50), font_size=32, depth=71),
        label("Rows", "金币 60%  钥匙 10%  道具 25%  滑板 5%", pos=(0, 40), size=(500, 120), font_size=22, depth=71,
              overflow="ResizeHeight"),
        calls_button("OkButton", "好的", (0, -150), "#SuperMysteryBoxProbabilityPopup", "CloseHandler", depth=72)],
        popup=True, panel_depth=70)
    root["components"][0] = {"type": "SuperMysteryBoxProbabilityPopup"}
    return root


def challenge_footer_button():
    badge_node = {"name": "Badge", "pos": [28, 22, 0], "components": [{"type": "Breadcrumb", "fields": {
        "_normalBackground": {"ref": "Badge/Background#UISprite"}, "_exclamationMark": {"ref": "Badge/Mark#UISprite"},
        "_number": {"ref": "Badge/Number#UILabel"}}}], "children": [
        inactive(sprite("Background", "white", size=(24, 24), color="#E53935FF", depth=8)),
        inactive(sprite("Mark", "white", size=(6, 14), color="#FFFFFFFF", depth=9)),
        inactive(label("Number", "", size=(24, 24), font_size=16, depth=9))]}
    node = sprite("FooterButton", "button_blue", size=(72, 64), color=BUTTON_COLOURS["button_blue"], depth=5, extra=[
        {"type": "FooterButton", "fields": {"_baseWidget": {"ref": "#UISprite"}, "_collider": {"ref": "#UISprite"},
                                            "_fill": {"ref": "#UISprite"}, "_overlay": {"ref": "Overlay#UISprite"},
                                            "_icon": {"ref": "Icon#UISprite"}, "_title": {"ref": "Title#UILabel"},
                                            "_breadcrumb": {"ref": "Badge"}}}])
    node["components"][0]["fields"]["collider"] = True
    node["layer"] = "UI"
    node["children"] = [sprite("Overlay", "white", size=(72, 8), pos=(0, 28), color="#FFFFFF40", depth=6),
                        sprite("Icon", "white", size=(28, 28), pos=(0, 8), depth=6),
                        label("Title", "", pos=(0, -20), size=(70, 22), font_size=14, depth=7), badge_node]
    return node


def page_top():
    return {"name": "PageTop", "layer": "UI", "components": [{"type": "PageTop", "fields": {
        "_mainTitle": {"ref": "MainTitle#UILabel"}, "_subtitle": {"ref": "Subtitle#UILabel"},
        "_slotForItemLoad": {"ref": "Slot#UIWidget"}, "_bubbleSplat": {"ref": "BubbleSplat#UISprite"},
        "_bubbleSplatShadow": {"ref": "BubbleSplat/Shadow#UISprite"}, "_starSplat": {"ref": "StarSplat#UISprite"},
        "_starSplatShadow": {"ref": "StarSplat/Shadow#UISprite"}, "_multiplierText": {"ref": "Multiplier#UILabel"},
        "_shadowAnimText": {"ref": "MultiplierShadow#UILabel"}, "_iconAnchor": {"ref": "IconAnchor"}}}],
        "children": [
            label("MainTitle", "", pos=(-60, 40), size=(420, 48), font_size=34, depth=12),
            label("Subtitle", "", pos=(-60, 0), size=(420, 32), font_size=22, depth=12),
            sprite("BubbleSplat", "white", (220, 20), (110, 90), depth=10, extra=None),
            sprite("StarSplat", "white", (220, 20), (110, 90), depth=10),
            label("Multiplier", "", pos=(220, 20), size=(100, 50), font_size=34, depth=13),
            inactive(label("MultiplierShadow", "", pos=(220, 20), size=(100, 50), font_size=34, depth=12)),
            widget("Slot", (300, 40), pos=(-60, -44)),
            {"name": "IconAnchor", "pos": [-300, 20, 0]}]}


def add_shadow_children(top):
    for n in top["children"]:
        if n["name"] in ("BubbleSplat", "StarSplat"):
            n["children"] = [sprite("Shadow", "white", (4, -4), (110, 90), color="#00000060", depth=9)]
    return top


def mission_cell():
    fields = {"_headerSprite": {"ref": "Header#UISprite"}, "_missionText": {"ref": "InProgress/Text#UILabel"},
              "_missionSkipText": {"ref": "InProgress/SkipText#UILabel"},
              "_skipCost": {"ref": "InProgress/SkipButton/Cost#UILabel"},
              "_missionProgress": {"ref": "Progress#UILabel"}, "_progressSlider": {"ref": "Bar#UIProgressBar"},
              "_progressComplete": {"ref": "ProgressComplete"}, "_progressFlashSprite": {"ref": "Bar/Flash#UISprite"},
              "_completedLabel": {"ref": "Completed/Label#UILabel"}, "_checkmarkSprite": {"ref": "Completed/Check#UISprite"},
              "_completedGlows": [{"ref": "Completed/Glow#UISprite"}],
              "_skipWithKeysButton": {"ref": "InProgress/SkipButton#UISprite"},
              "_skipWithVideoButton": {"ref": "InProgress/VideoButton#UISprite"},
              "_backgroundSprite": {"ref": "Background#UISprite"}, "_inProgressDisplay": {"ref": "InProgress"},
              "_completedDisplay": {"ref": "Completed"}}
    skip = sprite("SkipButton", "button_green", (200, -10), (150, 50), color=BUTTON_COLOURS["button_green"], depth=14,
                  extra=[{"type": "UIButton", "fields": {"onClick": [{"target": "#MissionCell", "method": "OnBuyClicked"}]}}])
    skip["components"][0]["fields"]["collider"] = True
    skip["children"] = [label("Cost", "", pos=(10, 0), size=(120, 40), font_size=22, depth=15)]
    video = inactive(sprite("VideoButton", "button_blue", (200, -10), (150, 50), color=BUTTON_COLOURS["button_blue"],
                            depth=14, extra=[{"type": "UIButton", "fields": {"onClick": [
                                {"target": "#MissionCell", "method": "OnSkipWithVideoClicked"}]}}]))
    video["components"][0]["fields"]["collider"] = True
    video["children"] = [label("Label", "看视频", size=(130, 40), font_size=22, depth=15)]
    bar = sprite("Bar", "white", (-60, -40), (300, 14), color="#1F2A44FF", depth=12, extra=[
        {"type": "UIProgressBar", "fields": {"foreground": {"ref": "Bar/Fill#UISprite"}}}])
    bar["children"] = [sprite("Fill", "white", (0, 0), (300, 14), color="#8BCE3EFF", depth=13),
                       inactive(sprite("Flash", "white", (0, 0), (300, 14), color="#FFFFFFFF", depth=14))]
    return {"name": "MissionCell", "layer": "UI", "components": [
        {"type": "UIWidget", "fields": {"width": 640, "height": 120}}, {"type": "MissionCell", "fields": fields}],
        "children": [
            sprite("Background", "white", size=(640, 120), color="#AABECCFF", depth=10),
            sprite("Header", "white", pos=(0, 40), size=(640, 45), color="#FFFFFF30", depth=11),
            group("InProgress", (0, 0), [label("Text", "", pos=(-80, 30), size=(460, 40), font_size=22, depth=12),
                                         label("SkipText", "", pos=(200, 30), size=(150, 30), font_size=16, depth=12),
                                         skip, video]),
            label("Progress", "", pos=(150, -40), size=(80, 30), font_size=22, depth=12), bar,
            inactive(sprite("ProgressComplete", "white", (150, -40), (30, 30), color="#8BCE3EFF", depth=12)),
            group("Completed", (0, 0), [inactive(label("Label", "", pos=(0, 0), size=(300, 40), font_size=28, depth=13)),
                                        inactive(sprite("Check", "white", (180, 0), (40, 40), color="#2E7D32FF", depth=13)),
                                        inactive(sprite("Glow", "white", (0, 0), (600, 100), color="#FFFFFF40", depth=11))])]}


def mission_set_progress():
    dots = [sprite("Dot%d" % i, "mission_progress_dot", (-60 + 40 * i, 0), (26, 26), color="#FFFFFFFF", depth=14)
            for i in range(3)]
    return {"name": "MissionSetProgress", "layer": "UI", "components": [{"type": "MissionSetProgress", "fields": {
        "_fillSprites": [{"ref": "Dot%d#UISprite" % i} for i in range(3)],
        "_mysteryBoxIcon": {"ref": "MysteryBox"}, "_starIcon": {"ref": "Star"}}}],
        "children": dots + [inactive(sprite("MysteryBox", "white", (80, 0), (36, 36), color="#3D7BD9FF", depth=14)),
                            sprite("Star", "white", (80, 0), (36, 36), color="#FFD126FF", depth=14)]}


def missions_page():
    slots = [widget("Slot%d" % k, (640, 420), pos=(0, -80), extra=[
        {"type": "VerticalLayout", "fields": {"padding": 6}}]) for k in range(2)]
    return {"name": "MissionsPage", "layer": "UI", "components": [
        {"type": "UIWidget", "fields": {"width": 660, "height": 560}},
        {"type": "MissionsPage", "fields": {
            "topContainer": {"ref": "Top#UIWidget"}, "_topPrefab": "Prefabs/UI/Challenges/PageTop",
            "_missionCellPrefab": "Prefabs/UI/Challenges/MissionCell",
            "_setProgressPrefab": "Prefabs/UI/Challenges/MissionSetProgress",
            "_missionCellLayouts": [{"ref": "Slot0#VerticalLayout"}, {"ref": "Slot1#VerticalLayout"}]}}],
        "children": [widget("Top", (660, 130), pos=(0, 210))] + slots}


def regular_day():
    return {"name": "RegularDay", "layer": "UI", "components": [
        {"type": "UIWidget", "fields": {"width": 110, "height": 180}},
        {"type": "RegularDayHelper", "fields": {
            "_dayLabel": {"ref": "Day#UILabel"}, "_rewardLabel": {"ref": "Reward#UILabel"},
            "_checkMark": {"ref": "Check#UISprite"}, "_divider": {"ref": "Divider#UISprite"},
            "_backgroundActive": {"ref": "Active#UISprite"}, "_rewardCoinIcon": {"ref": "Coin#UISprite"}}}],
        "children": [sprite("Back", "white", size=(110, 180), color="#DDE7EEFF", depth=10),
                     inactive(sprite("Active", "white", size=(110, 180), color="#8BCE3EFF", depth=11)),
                     label("Day", "", pos=(0, 65), size=(104, 30), font_size=20, depth=12),
                     label("Reward", "", pos=(0, -60), size=(104, 30), font_size=18, depth=12),
                     sprite("Coin", "white", (-40, -60), (18, 18), color="#FFD126FF", depth=12),
                     inactive(sprite("Check", "white", (0, 0), (40, 40), color="#2E7D32FF", depth=13)),
                     sprite("Divider", "white", (56, 0), (2, 160), color="#9FB3C2FF", depth=12)]}


def prize_model_view(base, depth):
    """A picture over the whole screen that shows the prize models its camera draws (the camera moves onto
    a stage of its own at run time)."""
    view = texture("PrizeModelView", "", size=(1280, 720), depth=depth)
    view["components"].append({"type": "PrizeModelView", "fields": {
        "view": {"ref": base + "PrizeModelView#UITexture"}, "modelCamera": {"ref": base + "PrizeModelView/ModelCamera#Camera"}}})
    view["children"] = [{"name": "ModelCamera", "layer": "3DGUI", "components": [
        {"type": "Camera", "fields": {"fieldOfView": 30, "nearClip": 0.3, "farClip": 60, "clearFlags": "Depth",
                                      "backgroundColor": "#00000000", "cullingMask": 1 << 19}}]}]
    return view


def daily_challenge_page():
    final = {"name": "FinalDay", "pos": [250, -60, 0], "components": [
        {"type": "UIWidget", "fields": {"width": 150, "height": 200}},
        {"type": "FinalDayHelper", "fields": {
            "_dayLabel": {"ref": "FinalDay/Day#UILabel"}, "_rewardLabel": {"ref": "FinalDay/Reward#UILabel"},
            "_checkMark": {"ref": "FinalDay/Check#UISprite"}, "_background": {"ref": "FinalDay/Back#UISprite"},
            "_glow": {"ref": "FinalDay/Glow#UISprite"}}}],
        "children": [sprite("Back", "white", size=(150, 200), color="#F8C828FF", depth=10),
                     sprite("Glow", "white", size=(140, 140), color="#FFFFFFB4", depth=11),
                     label("Day", "", pos=(0, 75), size=(144, 30), font_size=20, depth=12),
                     label("Reward", "", pos=(0, -75), size=(144, 30), font_size=16, depth=12),
                     inactive(sprite("Check", "white", (0, 0), (44, 44), color="#2E7D32FF", depth=13))]}
    return {"name": "DailyChallengePage", "layer": "UI", "components": [
        {"type": "UIWidget", "fields": {"width": 660, "height": 560}},
        {"type": "DailyChallengePage", "fields": {
            "topContainer": {"ref": "Top#UIWidget"}, "_topPrefab": "Prefabs/UI/Challenges/PageTop",
            "_dayPrefab": "Prefabs/UI/Challenges/RegularDay", "_dayParent": {"ref": "Days#HorizontalLayout"},
            "_superMysteryBoxPrefab": "Prefabs/Celebration/Boxes/SuperMysteryBox",
            "_finalDay": {"ref": "FinalDay#FinalDayHelper"}, "_rewardGuide": {"ref": "RewardGuide#UIWidget"},
            "_modelView": {"ref": "PrizeModelView#PrizeModelView"}}}],
        "children": [widget("Top", (660, 130), pos=(0, 210)),
                     widget("Days", (480, 180), pos=(-80, -60), extra=[{"type": "HorizontalLayout", "fields": {"padding": 4}}]),
                     final, widget("RewardGuide", (120, 120), pos=(250, 90)), prize_model_view("", 14)]}


def challenges_screen():
    root = screen_root("ChallengesScreen", [
        sprite("Background", "white", size=(4000, 4000), color="#3A5A8CFF", depth=0),
        widget("PageGuide", (660, 560), pos=(0, 0)),
        widget("FooterGuide", (600, 70), pos=(0, -320), extra=[{"type": "HorizontalLayout", "fields": {"padding": 8}}]),
        anchored("TopRight", "TopRight", (-130, -100), [inactive(
            game_button("DailyTaskButton", "日常任务", (0, 0), "ChallengesScreen", "OnDailyTasks", size=(200, 64)))])],
        panel_depth=2)
    root["components"][0] = {"type": "ChallengesScreen", "fields": {
        "dailyTaskButton": {"ref": "TopRight/DailyTaskButton"},
        "_footerGuideWidget": {"ref": "FooterGuide#UIWidget"}, "_pageGuideWidget": {"ref": "PageGuide#UIWidget"},
        "_footerLayout": {"ref": "FooterGuide#HorizontalLayout"},
        "footerButtonTemplate": "Prefabs/UI/Challenges/FooterButton",
        "pageTemplates": ["Prefabs/UI/Challenges/DailyChallengePage", "Prefabs/UI/Challenges/WeeklyHuntPage",
                          "Prefabs/UI/Challenges/MissionsPage"]}}
    return root


def award_cell():
    def tier(i):
        return {"name": "Tier%d" % i, "pos": [-40 + 28 * i, -30, 0], "components": [{"type": "AwardTierHelper", "fields": {
            "inactiveElementsParent": {"ref": "Expanded/Tiers/Tier%d/Off" % i},
            "activeElement": {"ref": "Expanded/Tiers/Tier%d/On" % i}}}],
            "children": [sprite("Off", "white", size=(22, 22), color="#9FB3C2FF", depth=13),
                         inactive(sprite("On", "white", size=(22, 22), color="#FFD126FF", depth=13))]}
    collect = calls_button("Button", "", (0, 0), "#AwardCellHelper", "CollectRewardClicked", size=(140, 48),
                           colour="button_green", depth=14)
    reward = group("Reward", (230, 0), [label("Amount", "", pos=(10, 0), size=(70, 30), font_size=22, depth=14),
                                        sprite("Key", "white", (-30, 0), (20, 20), color="#3D7BD9FF", depth=14)])
    reward["components"] = [{"type": "CenterLabelAndSpriteUnit"}]
    bar = sprite("Bar", "white", (0, 0), (200, 12), color="#1F2A44FF", depth=13, extra=[
        {"type": "UIProgressBar", "fields": {"foreground": {"ref": "Expanded/Progress/Bar/Fill#UISprite"}}}])
    bar["children"] = [sprite("Fill", "white", (0, 0), (200, 12), color="#8BCE3EFF", depth=14)]
    goals = [{"name": "Goal%d" % i, "pos": [-60 + 40 * i, 0, 0], "components": [{"type": "AwardCollectibleHelper", "fields": {
        "_itemIconSprite": {"ref": "Icons/Goal%d/Icon#UISprite" % i}, "_completeIcon": {"ref": "Icons/Goal%d/Done" % i},
        "_background": {"ref": "Icons/Goal%d/Back#UISprite" % i}}}], "children": [
        sprite("Back", "icon_award_bg_small", size=(34, 34), color="#DDE7EEFF", depth=12),
        sprite("Icon", "white", size=(26, 26), depth=13), inactive(sprite("Done", "white", (10, -10), (12, 12),
                                                                          color="#2E7D32FF", depth=14))]} for i in range(4)]
    main_can = {"name": "MainCan", "pos": [-260, 0, 0], "components": [{"type": "AwardCollectibleHelper", "fields": {
        "_itemIconSprite": {"ref": "MainCan/Icon#UISprite"}, "_completeIcon": {"ref": "MainCan/Done"},
        "_glitterOverlay": {"ref": "MainCan/Glitter"}, "_background": {"ref": "MainCan/Back#UISprite"}}}], "children": [
        sprite("Back", "icon_award_bg", size=(70, 70), color="#DDE7EEFF", depth=11),
        sprite("Icon", "white", size=(50, 50), color="#CD7F32FF", depth=12),
        inactive(sprite("Glitter", "white", size=(60, 60), color="#FFFFFF40", depth=13)),
        inactive(sprite("Done", "white", (22, -22), (18, 18), color="#2E7D32FF", depth=14))]}
    fields = {"_mainGoalElementsHelper": {"ref": "MainCan#AwardCollectibleHelper"},
              "_expandedParent": {"ref": "Expanded"}, "_missionIconsDescriptionParent": {"ref": "Icons"},
              "_collectButtonParent": {"ref": "Expanded/Collect"}, "_progressBarParent": {"ref": "Expanded/Progress"},
              "_progressBarFG": {"ref": "Expanded/Progress/Bar/Fill"}, "_tieredParent": {"ref": "Expanded/Tiers"},
              "_rewardContentParent": {"ref": "Expanded/Reward"}, "_stickerParent": {"ref": "Sticker"},
              "_missionTitle": {"ref": "Title#UILabel"}, "_missionTextDescription": {"ref": "Description#UILabel"},
              "_collectButtonLabel": {"ref": "Expanded/Collect/Button/Label#UILabel"},
              "_previewCompleteLabel": {"ref": "Expanded/PreviewComplete#UILabel"},
              "_lockedMessageLabel": {"ref": "Expanded/Locked#UILabel"},
              "_inMysteryBoxLabel": {"ref": "Icons/InBox#UILabel"},
              "_progressAmount": {"ref": "Expanded/Progress/Amount#UILabel"},
              "_rewardAmount": {"ref": "Expanded/Reward/Amount#UILabel"}, "_stickerLabel": {"ref": "Sticker/Label#UILabel"},
              "_cellBackground": {"ref": "Background#UISprite"}, "_rewardBigBG": {"ref": "Expanded/RewardBack#UISprite"},
              "_tierEffectSprite": {"ref": "Expanded/Tiers/Effect#UISprite"},
              "_mysteryBoxIcon": {"ref": "Icons/Box#UISprite"}, "_stickerIconSprite": {"ref": "Sticker/Icon#UISprite"},
              "_stickerSprite": {"ref": "Sticker#UISprite"}, "_progressBarSlider": {"ref": "Expanded/Progress/Bar#UIProgressBar"},
              "_tierIconHelpers": [{"ref": "Expanded/Tiers/Tier%d#AwardTierHelper" % i} for i in range(4)],
              "_goalIcons": [{"ref": "Icons/Goal%d#AwardCollectibleHelper" % i} for i in range(4)],
              "centerer": {"ref": "Expanded/Reward#CenterLabelAndSpriteUnit"}}
    sticker = sprite("Sticker", "white", (290, 40), (60, 26), color="#02DBA5FF", depth=15)
    sticker["children"] = [label("Label", "NEW", size=(56, 24), font_size=14, depth=16),
                           inactive(sprite("Icon", "white", size=(18, 18), color="#FFFFFFFF", depth=16))]
    return {"name": "AwardCell", "layer": "UI", "components": [{"type": "AwardCellHelper", "fields": fields}], "children": [
        # A drag on a row scrolls the list.
        sprite("Background", "white", size=(640, 100), color="#AABECCB4", depth=10, extra=[{"type": "UIDragScrollView"}]),
        main_can,
        label("Title", "", pos=(-40, 30), size=(360, 32), font_size=22, depth=12, align="Left"),
        label("Description", "", pos=(-40, -4), size=(360, 40), font_size=16, depth=12, align="Left"),
        group("Icons", (-60, -10), goals + [sprite("Box", "white", (120, 0), (30, 30), depth=13),
                                            label("InBox", "", pos=(60, -30), size=(240, 24), font_size=14, depth=13)]),
        group("Expanded", (0, 0), [
            sprite("RewardBack", "white", (230, 0), (110, 90), color="#637480FF", depth=11),
            group("Collect", (80, -25), [collect]),
            group("Progress", (40, -30), [bar, label("Amount", "", pos=(0, 18), size=(200, 22), font_size=14, depth=14)]),
            group("Tiers", (-150, 0), [tier(i) for i in range(4)] + [
                inactive(sprite("Effect", "white", size=(30, 30), color="#FFFFFF00", depth=15))]),
            reward,
            label("PreviewComplete", "", pos=(40, -30), size=(240, 24), font_size=16, depth=13),
            label("Locked", "", pos=(40, -30), size=(240, 24), font_size=16, depth=13)]),
        sticker]}


def list_title():
    return {"name": "ListTitle", "layer": "UI", "children": [
        label("Label", "", size=(600, 40), font_size=28, color="#004A80FF", depth=12)]}


def awards_scroll_list():
    """The award rows in a clipped list that scrolls, fitted to the screen's height below the buttons by
    the list fitter; as with the upgrades' list its node stands at the bottom of the screen."""
    width = 660
    static, top_static, centre = 150, 114, -65  # 150 above the list, 20 below, at 720 high
    fitter = {"type": "ScrollViewHeightResizer", "fields": {
        "_scrollBar": {"ref": "ListArea/ScrollBar"}, "_scrollCollider": {"ref": "ListArea/DragArea"},
        "_scrollPanel": {"ref": "ListArea/ScrollPanel#UIPanel"}, "_grid": {"ref": "ListArea/ScrollPanel/Table"},
        "_staticObjectsHeight": static, "_topStaticObjectsHeight": top_static, "_centerOffset": centre}}
    clip_top = 360 + centre + (720 - static - 20) // 2
    scroll = {"name": "ScrollPanel", "components": [
        {"type": "UIPanel", "fields": {"depth": 3, "clipping": "SoftClip",
                                       "clipRegion": [0, 360 + centre, width, 720 - static - 20]}},
        {"type": "UIScrollView", "fields": {"movement": "Vertical", "dragEffect": "MomentumAndSpring",
                                            "restrictWithinPanel": True}}],
              # The title row's centre, 30 below the list's top edge.
              "children": [{"name": "Table", "pos": [0, clip_top - 30, 0]}]}
    # One unit high: the fitter stretches it over the list's height.
    drag = widget("DragArea", (width, 1), pos=(0, 360 + centre), depth=1, extra=[
        {"type": "UIDragScrollView", "fields": {"scrollView": {"ref": "ListArea/ScrollPanel#UIScrollView"}}}])
    drag["components"][0]["fields"]["collider"] = True
    bar = sprite("ScrollBar", "white", (width // 2 + 8, 720 - top_static - 36), (6, 120), color="#FFFFFF60", depth=2)
    bar["components"][0]["fields"]["pivot"] = "Top"
    return {"name": "ListArea", "components": [{"type": "UIAnchor", "fields": {"side": "Bottom", "pixelOffset": [0, 0]}},
                                               fitter], "children": [drag, scroll, bar]}


def awards_screen():
    root = screen_root("AwardsScreen", [
        sprite("Background", "white", size=(4000, 4000), color="#3A5A8CFF", depth=0),
        awards_scroll_list(),
        anchored("TopLeft", "TopLeft", (130, -100), [
            button("BackButton", "返回", (0, 0), ("PushScreen", "FrontUI"), size=(200, 64))]),
        anchored("TopRight", "TopRight", (-130, -100), [
            button("TrophiesButton", "奖杯", (0, 0), ("PushScreen", "TrophiesScreen"), size=(200, 64))])],
        panel_depth=2)
    root["components"][0] = {"type": "AwardsScreen", "fields": {
        "_tableGO": {"ref": "ListArea/ScrollPanel/Table"}, "_trophyMissionPrefab": "Prefabs/UI/Awards/AwardCell",
        "_scrollViewHeightResizer": {"ref": "ListArea#ScrollViewHeightResizer"},
        "listTitleComponent": "Prefabs/UI/Awards/ListTitle"}}
    return root


def celebration_prize_buttons(root):
    """The celebration's prize buttons (they slide in from the left) and its buy-again offers."""
    cp = "#CelebrationPopup"
    for name, method, colour in (("PrizeButtonNormal", "PrizeListNormalClicked", "button_blue"),
                                 ("PrizeButtonSuper", "PrizeListSuperClicked", "button_blue"),
                                 ("PrizeButtonToken", "PrizeListTokenClicked", "button_blue"),
                                 ("PrizeButtonMini", "PrizeListMiniClicked", "button_blue")):
        b = calls_button(name, "奖品", (-900, -260), cp, method, size=(140, 56), colour=colour, depth=20)
        root["children"].append(b)
    for name, method in (("BuyMysteryButton", "BuyMysteryBox"), ("GoBuySuperMysteryBoxButton", "BuySuperMysteryBox")):
        b = inactive(calls_button(name, "再开十个", (0, -290), cp, method, size=(260, 64), colour="button_green", depth=20))
        b["children"].append(label("Price", "", pos=(0, -44), size=(240, 28), font_size=20, depth=22))
        root["children"].append(b)
    # Five legendary treasure boxes for 40 treasure keys.
    b = inactive(calls_button("GoBuyTreasureMysteryBoxButton", "再开五个", (0, -290), cp, "BuyTreasureMysteryBoxOnce",
                              size=(260, 64), colour="button_green", depth=20))
    b["children"].append(label("Price", "40", pos=(0, -44), size=(240, 28), font_size=20, depth=22))
    root["children"].append(b)
    root["components"][0]["fields"].update({
        "prizeButtonNormal": {"ref": "PrizeButtonNormal"}, "prizeButtonSuper": {"ref": "PrizeButtonSuper"},
        "prizeButtonToken": {"ref": "PrizeButtonToken"}, "prizeButtonMini": {"ref": "PrizeButtonMini"},
        "_ShowPrizeButtonPosition": [-300, -260, 0], "_HidePrizeButtonPosition": [-900, -260, 0],
        "buyMysteryButton": {"ref": "BuyMysteryButton"}, "goBuySuperMysteryBoxButton": {"ref": "GoBuySuperMysteryBoxButton"},
        "goBuyTreasureMysteryBoxButton": {"ref": "GoBuyTreasureMysteryBoxButton"},
        "labelBuyMysteryBoxPrice": {"ref": "BuyMysteryButton/Price#UILabel"},
        "labelBuySuperMysteryBoxPrice": {"ref": "GoBuySuperMysteryBoxButton/Price#UILabel"}})
    return root


PRIZE_POPUPS = {"PrizeMBPopup_Keys": lambda: prize_table("PrizeMBPopup_Keys", "PrizeMBPopup", MB_ROWS),
                "PrizeSMBPopup_Keys": lambda: prize_table("PrizeSMBPopup_Keys", "PrizeSMBPopup", MB_ROWS, True),
                "PrizeMMBPopup": lambda: prize_table("PrizeMMBPopup", None, []),
                "TokenMysteryBoxPrizesPopup": token_prize_table,
                "MysteryBoxProbabilityPopup": lambda: probability_popup("MysteryBoxProbabilityPopup"),
                "SuperMysteryBoxProbabilityPopup": lambda: probability_popup("SuperMysteryBoxProbabilityPopup")}
CHALLENGE_SCREENS = {"ChallengesScreen": challenges_screen, "AwardsScreen": awards_screen}
def trophies_screen():
    """The old trophies: a column of eight rows (made from the row template by the screen), the title and
    subtitle the screen writes, and the host of the smart medal, which shows nothing."""
    root = placeholder("TrophiesScreen", False)
    root["children"][1] = anchored("Top", "Top", (0, -70), [
        label("TitleLabel", "", size=(900, 56), font_size=40, depth=3),
        label("SubtitleLabel", "", pos=(0, -50), size=(900, 36), font_size=24, color="#C8D2E0FF", depth=3)])
    root["children"].append(anchored("Center", "Center", (0, 40), [
        {"name": "Grid", "pos": [0, 160, 0], "components": [{"type": "UIGrid", "fields": {
            "arrangement": "Horizontal", "sorting": "Alphabetic", "cellWidth": 440, "cellHeight": 84,
            "maxPerLine": 2, "hideInactive": True}}]}]))
    root["children"].append({"name": "Medal", "components": [
        {"type": "UITrophies", "fields": {"trophyMedalSmartPrefab": "Prefabs/UI/Trophies/TrophyMedalSmart"}}]})
    root["components"][0] = {"type": "TrophiesScreen", "fields": {
        "gridGo": {"ref": "Center/Grid"}, "trophyPrefab": "Prefabs/UI/Trophies/TrophyRow",
        "titleLabel": {"ref": "Top/TitleLabel#UILabel"}, "subtitleLabel": {"ref": "Top/SubtitleLabel#UILabel"}}}
    return root


def trophy_row():
    row = sprite("TrophyRow", "panel_bg", (0, 0), (420, 76), color="#1F2A44FF", depth=1)
    row["children"] = [
        sprite("Image", "icon_question", (-170, 0), (56, 56), sliced=False, depth=2),
        label("Title", "", pos=(40, 16), size=(320, 30), font_size=22, align="Left", depth=3),
        label("Description", "", pos=(40, -16), size=(320, 30), font_size=16, color="#C8D2E0FF", align="Left",
              depth=3)]
    row["components"].append({"type": "TrophyHelper", "fields": {
        "title": {"ref": "Title#UILabel"}, "description": {"ref": "Description#UILabel"},
        "image": {"ref": "Image#UISprite"}}})
    return row


def trophy_medal(smart):
    """The 3D medal: its disc and, for the plain medal, one constellation root per star count (root k holds
    k + 1 stars). Meshes by metal: bronze, silver, gold."""
    metals = ["@cylinder", "@cylinder", "@cylinder"]
    stars = ["@box", "@box", "@box"]
    if smart:
        return {"name": "TrophyMedalSmart", "layer": "UI", "components": [{"type": "TrophyMedalSmart", "fields": {
            "medalMeshes": metals, "starMeshes": stars}}]}
    roots = []
    for k in range(5):
        roots.append({"name": "Stars%d" % (k + 1), "active": False, "children": [
            {"name": "Star%d" % i, "pos": [(i - k / 2) * 0.6, 1.2, 0], "scale": [0.25, 0.25, 0.25],
             "components": [{"type": "MeshRenderer", "fields": {"mesh": "@box"}}]} for i in range(k + 1)]})
    return {"name": "TrophyMedal", "components": [
        {"type": "TrophyMedal", "fields": {"medal": {"ref": "Disc#MeshRenderer"}, "medalMeshes": metals,
                                           "starMeshes": stars,
                                           "starConstellationRoots": [{"ref": r["name"]} for r in roots]}}],
            "children": [{"name": "Disc", "components": [{"type": "MeshRenderer", "fields": {"mesh": "@cylinder"}}]}]
            + roots}


def coinbox_quick():
    """The quick coin box a screen adds under itself (UIScreen.InitializeCoinbox): a bar of counters
    that grows to the left from its anchor (coins, then keys, then golden keys, each with its icon in a
    half-scale holder), its shadow, and the add-funds button across it."""
    box = "Box#CoinBoxSizer"

    def bar(name, x=0):
        node = sprite(name, "white", (x, 0), (60, 24), color="#1F2A44E0", depth=2)
        node["components"][0]["fields"]["pivot"] = "Right"
        return node

    def amount(name):
        # over the icons, which the bar's layout lets reach into the next amount
        node = label(name, "0", pos=(-8, 0), size=(40, 24), font_size=18, color="#FFE14DFF", depth=6,
                     align="Right", overflow="ResizeFreely")
        node["components"][0]["fields"]["pivot"] = "Right"
        return node

    def icon_holder(name, sprite_name):
        return {"name": "Icons", "scale": [0.5, 0.5, 1], "children": [
            sprite(name, sprite_name, (0, 0), (44, 44), sliced=False, depth=5)]}

    def coin_icon_holder():
        # The sizer stands the coin icon's box wholly left of the coin bar, where the key amount ends a
        # third of the box into it: the box stays (the sizer measures it) but shows nothing, and the
        # coin's picture stands 24 units (12 on the bar) to its right, across the bar's left edge between
        # the two amounts.
        holder = icon_holder("CoinIcon", "icon_coin")
        box = holder["children"][0]
        box["components"][0]["fields"]["color"] = "#FFFFFF00"
        box["children"] = [sprite("Picture", "icon_coin", (24, 0), (40, 40), sliced=False, depth=6)]
        return holder

    funds = sprite("AddFunds", "button_green", (16, 0), (80, 28), color=BUTTON_COLOURS["button_green"], depth=1,
                   extra=[{"type": "UIButton", "fields": {"onClick": [{"target": box, "method": "AddFunds"}]}}])
    funds["components"][0]["fields"].update({"pivot": "Right", "collider": True})
    funds["children"] = [label("Plus", "+", pos=(-8, 0), size=(20, 24), font_size=22, depth=6)]
    shadow = sprite("Shadow", "white", (0, -2), (60, 28), color="#00000060", depth=0)
    shadow["components"][0]["fields"]["pivot"] = "Right"
    # the platform's feedback page, beside the add-funds button while the platform offers it
    feedback = sprite("Feedback", "button_blue", (48, 0), (28, 28), color=BUTTON_COLOURS["button_blue"], depth=1,
                      extra=[{"type": "UIButton", "fields": {"onClick": [{"target": box, "method": "showFeedbackPage"}]}}])
    feedback["components"][0]["fields"].update({"pivot": "Right", "collider": True})
    feedback["children"] = [label("Mark", "?", pos=(-14, 0), size=(20, 24), font_size=20, depth=6)]
    golden = {"name": "GoldenKeys", "active": False,
              "children": [bar("GrayFGGoldenKeys"), amount("GoldenKeyAmount"), icon_holder("GoldenKeyIcon", "icon_key")]}
    fields = {"_addFundsSprite": {"ref": "Box/Funds/AddFunds#UISprite"},
              "_grayFGCoins": {"ref": "Box/Coins/GrayFGCoins#UISprite"},
              "_coinIcon": {"ref": "Box/Coins/Icons/CoinIcon#UISprite"},
              "_grayFGKeys": {"ref": "Box/Keys/GrayFGKeys#UISprite"},
              "_keyIcon": {"ref": "Box/Keys/Icons/KeyIcon#UISprite"},
              "_shadow": {"ref": "Box/Shadow#UISprite"}, "_fundsParent": {"ref": "Box/Funds"},
              "_coinsParent": {"ref": "Box/Coins"}, "_keysParent": {"ref": "Box/Keys"},
              "_goldenKeysParent": {"ref": "Box/GoldenKeys"}, "feedbackButton": {"ref": "Box/Feedback"},
              "_grayFGGoldenKeys": {"ref": "Box/GoldenKeys/GrayFGGoldenKeys#UISprite"},
              "_goldenKeyIcon": {"ref": "Box/GoldenKeys/Icons/GoldenKeyIcon#UISprite"},
              "_goldenKeyAmountLabel": {"ref": "Box/GoldenKeys/GoldenKeyAmount#UILabel"},
              "coinAmountLabel": {"ref": "Box/Coins/CoinAmount#UILabel"},
              "keyAmountLabel": {"ref": "Box/Keys/KeyAmount#UILabel"}}
    return {"name": "CoinboxQuick", "layer": "UI", "components": [
        {"type": "UIAnchor", "fields": {"side": "Top", "pixelOffset": [0, 0]}}], "children": [
        {"name": "Box", "components": [{"type": "CoinBoxSizer", "fields": fields}], "children": [
            shadow,
            {"name": "Funds", "children": [funds]},
            feedback,
            {"name": "Coins", "children": [bar("GrayFGCoins"), amount("CoinAmount"), coin_icon_holder()]},
            {"name": "Keys", "children": [bar("GrayFGKeys"), amount("KeyAmount"), icon_holder("KeyIcon", "icon_key")]},
            golden]}]}


CHALLENGE_PARTS = {"Challenges/FooterButton": challenge_footer_button,
                   "Challenges/PageTop": lambda: add_shadow_children(page_top()),
                   "Challenges/MissionCell": mission_cell, "Challenges/MissionSetProgress": mission_set_progress,
                   "Challenges/MissionsPage": missions_page, "Challenges/RegularDay": regular_day,
                   "Challenges/DailyChallengePage": daily_challenge_page,
                   "Awards/AwardCell": award_cell, "Awards/ListTitle": list_title,
                   "Trophies/TrophyRow": trophy_row, "Trophies/TrophyMedal": lambda: trophy_medal(False),
                   "Trophies/TrophyMedalSmart": lambda: trophy_medal(True)}
CHALLENGE_SCREENS["TrophiesScreen"] = trophies_screen


def token_mystery_box_popup():
    buy = calls_button("BuyButton", "", (0, -200), "#TokenMysteryBoxPopup", "OnPurchaseButtonClicked",
                       size=(260, 70), colour="button_green", depth=22)
    buy["children"] = [label("Label", "", pos=(14, 0), size=(180, 56), font_size=28, depth=24),
                       inactive(sprite("KeyIcon", "white", (-70, 0), (28, 28), color="#3D7BD9FF", depth=24)),
                       inactive(widget("Spacer", (8, 8), pos=(-50, 0)))]
    sticker = sprite("FreeSticker", "white", (170, 170), (110, 44), color="#783CA0FF", depth=23)
    sticker["children"] = [label("Label", "", size=(100, 40), font_size=22, depth=24)]
    root = screen_root("TokenMysteryBoxPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Background", "white", size=(560, 560), depth=20),
        label("Title", "", pos=(0, 230), size=(500, 50), font_size=34, depth=22),
        label("Description", "", pos=(0, -120), size=(500, 60), font_size=22, depth=22, overflow="ResizeHeight"),
        widget("GuideLarge", (220, 220), pos=(0, 40)), widget("GuideSmall", (160, 160), pos=(0, 40)),
        sticker, buy, prize_model_view("", 21),
        button("CloseButton", "X", (250, 250), ("ClosePopup", ""), size=(56, 56), depth=22)],
        popup=True, panel_depth=60)
    root["components"][0] = {"type": "TokenMysteryBoxPopup", "fields": {
        "_tokenMysteryBoxPrefab": "Prefabs/Celebration/Boxes/TokenMysteryBox",
        "_titleLabel": {"ref": "Title#UILabel"}, "_descriptionLabel": {"ref": "Description#UILabel"},
        "_freeSticker": {"ref": "FreeSticker#UISprite"}, "_freeStickerLabel": {"ref": "FreeSticker/Label#UILabel"},
        "_buttonlabel": {"ref": "BuyButton/Label#UILabel"}, "_buttonKeyIcon": {"ref": "BuyButton/KeyIcon#UISprite"},
        "_buttonLabelSpacer": {"ref": "BuyButton/Spacer#UIWidget"}, "_bg": {"ref": "Background#UISprite"},
        "_tokenMysteryBoxGuideWidgetLarge": {"ref": "GuideLarge#UIWidget"},
        "_tokenMysteryBoxGuideWidgetSmall": {"ref": "GuideSmall#UIWidget"},
        "_modelView": {"ref": "PrizeModelView#PrizeModelView"}}}
    return root


PRIZE_POPUPS["TokenMysteryBoxPopup"] = token_mystery_box_popup


def mission_popup():
    rows = []
    for i in range(3):
        y = 110 - 70 * i
        check = sprite("Check%d" % (i + 1), "white", (-240, y), (36, 36), color="#DDE7EEFF", depth=62,
                       extra=[{"type": "UIToggle", "fields": {}}])
        rows += [check, label("Number%d" % (i + 1), "", pos=(-240, y), size=(36, 36), font_size=22, color="#1F2A44FF",
                              depth=63),
                 label("Mission%d" % (i + 1), "", pos=(30, y), size=(460, 60), font_size=22, depth=62, align="Left",
                       overflow="ResizeHeight")]
    bar = sprite("Progress", "white", (0, -110), (420, 20), color="#1F2A44FF", depth=61, extra=[
        {"type": "UIProgressBar", "fields": {"foreground": {"ref": "Progress/Fill#UISprite"}}}])
    bar["children"] = [sprite("Fill", "white", (0, 0), (420, 20), color="#8BCE3EFF", depth=62)]
    root = screen_root("Mission_popup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(640, 520), color="#2C3E66FF", depth=60),
        label("Title", "", pos=(0, 210), size=(560, 48), font_size=32, depth=62),
        label("SetTip", "", pos=(0, 170), size=(560, 30), font_size=20, depth=62)] + rows + [
        bar, label("ProgressText", "", pos=(0, -140), size=(420, 28), font_size=18, depth=62),
        label("Reward1", "", pos=(-120, -180), size=(260, 30), font_size=20, depth=62),
        label("Reward2", "", pos=(-120, -210), size=(260, 30), font_size=20, depth=62),
        label("Goal", "", pos=(140, -180), size=(160, 40), font_size=30, color="#FFE14DFF", depth=62),
        label("Goal2", "", pos=(140, -212), size=(160, 26), font_size=18, depth=62),
        inactive(sprite("GoalBox", "white", (140, -190), (50, 50), color="#3D7BD9FF", depth=62)),
        calls_button("ShopButton", "商店", (170, -250), "#MissionPopup", "GoShop", size=(160, 52), depth=63),
        button("CloseButton", "关闭", (-170, -250), ("ClosePopup", ""), size=(160, 52), depth=63)],
        popup=True, panel_depth=60)
    root["components"][0] = {"type": "MissionPopup", "fields": {
        "MissionCheckBox": [{"ref": "Check%d#UIToggle" % (i + 1)} for i in range(3)],
        "MissionLabel": [{"ref": "Mission%d#UILabel" % (i + 1)} for i in range(3)],
        "MissionNumber": [{"ref": "Number%d#UILabel" % (i + 1)} for i in range(3)],
        "missionProgressSlider": {"ref": "Progress#UIProgressBar"}, "progressLabel": {"ref": "ProgressText#UILabel"},
        "missionGoalLabel": {"ref": "Goal#UILabel"}, "missionGoalLabelLine2": {"ref": "Goal2#UILabel"},
        "MissionGoalSprite": {"ref": "GoalBox#UISprite"}, "MissionSetLabel": {"ref": "SetTip#UILabel"},
        "RewardExplanationLine1": {"ref": "Reward1#UILabel"}, "RewardExplanationLine2": {"ref": "Reward2#UILabel"},
        "popupMainTitleLabel": {"ref": "Title#UILabel"}}}
    root["components"].append({"type": "UIPanelStaticDelayer", "fields": {"framesToWait": 3}})
    return root


PRIZE_POPUPS["Mission_popup"] = mission_popup


# ---- board themes: the theme buttons, the board action button and the customisation popup ------------

def hoverboard_theme_button(name, pos, popup):
    """One button of a board's theme row; a click reports its place to the row's owner."""
    node = sprite(name, "white", pos, (84, 84), color="#5A606EFF", depth=64, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": name + "#HoverboardThemeButton",
                                                     "method": "ButtonPressed"}]}},
        {"type": "HoverboardThemeButton", "fields": {
            "_background": {"ref": name + "#UISprite"}, "_icon": {"ref": name + "/Icon#UISprite"},
            "giftBuble": {"ref": name + "/Gift"}, "newBuble": {"ref": name + "/New"},
            "selectedCircle": {"ref": name + "/Selected"}, "ownedCircle": {"ref": name + "/Owned"},
            "_lockIcon": {"ref": name + "/Lock"}}}])
    node["components"][0]["fields"]["collider"] = True
    node["children"] = [
        sprite("Icon", "white", (0, 0), (40, 40), color="#FFFDE5FF", depth=65, sliced=False),
        inactive(sprite("Selected", "white", (0, -48), (70, 8), color="#35B04AFF", depth=65)),
        inactive(sprite("Owned", "white", (0, -48), (70, 8), color="#DDE7EEFF", depth=65)),
        inactive(sprite("Lock", "white", (26, 26), (24, 24), color="#767676FF", depth=66)),
        inactive(sprite("Gift", "white", (-30, 34), (26, 26), color="#E53935FF", depth=66)),
        inactive(sprite("New", "white", (30, 34), (26, 26), color="#2486BBFF", depth=66))]
    return node


def board_action_button(name, pos):
    """The action button under a shown board: one object per state, the price with its currency, the
    lock marks and the sticker; dressed by BoardActionButtonView."""
    p = name + "/"
    node = sprite(name, "white", pos, (280, 76), color="#469D2BFF", depth=64, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": name + "#BoardActionButtonView",
                                                     "method": "OnClick"}]}},
        {"type": "UIButtonOverlayOff", "fields": {"fillWithPrimeColor": {"ref": name}}},
        {"type": "BoardActionButtonView", "fields": {
            "buy": {"ref": p + "Buy"}, "select": {"ref": p + "Select"}, "trial": {"ref": p + "Trial"},
            "buyWithInapp": {"ref": p + "BuyWithInapp"}, "unselect": {"ref": p + "Unselect"},
            "labelSelected": {"ref": p + "Select/Label#UILabel"}, "labelUnselect": {"ref": p + "Unselect/Label#UILabel"},
            "labelTry": {"ref": p + "Trial/Label#UILabel"},
            "labelBuyWithInapp": {"ref": p + "BuyWithInapp/Label#UILabel"},
            "priceLabel": {"ref": p + "Price#UILabel"}, "_coinSprite": {"ref": p + "Coin#UISprite"},
            "_keySprite": {"ref": p + "Key#UISprite"}, "_treasureSprite": {"ref": p + "Treasure#UISprite"},
            "_collectSprite": {"ref": p + "Collect#UISprite"}, "lockedBoardGraphics": {"ref": p + "LockedBoard"},
            "lockedThemeGraphics": {"ref": p + "LockedTheme"}, "stickerContents": {"ref": p + "Sticker"},
            "eventIcon": {"ref": p + "Sticker/Event"}, "giftIcon": {"ref": p + "Sticker/Gift"},
            "clockIcon": {"ref": p + "Sticker/Clock"},
            "uiButtonOverlayOff": {"ref": name + "#UIButtonOverlayOff"}}}])
    node["components"][0]["fields"]["collider"] = True

    def state(n):
        return {"name": n, "children": [label("Label", "", size=(250, 56), font_size=28, depth=66)]}
    node["children"] = [
        {"name": "Buy"}, state("Select"), inactive(state("Trial")), inactive(state("BuyWithInapp")),
        inactive(state("Unselect")),
        label("Price", "", pos=(16, 0), size=(190, 56), font_size=30, depth=66),
        inactive(sprite("Coin", "icon_coin", (-92, 0), (34, 34), depth=66, sliced=False)),
        inactive(sprite("Key", "icon_key", (-92, 0), (34, 34), depth=66, sliced=False)),
        inactive(sprite("Treasure", "white", (-92, 0), (30, 30), color="#F2C14EFF", depth=66)),
        inactive(sprite("Collect", "white", (-92, 0), (30, 30), color="#8BCE3EFF", depth=66)),
        inactive(sprite("LockedBoard", "white", (118, 26), (28, 28), color="#3A3A3AFF", depth=67)),
        inactive(sprite("LockedTheme", "white", (118, 26), (28, 28), color="#3A3A3AFF", depth=67)),
        inactive({"name": "Sticker", "pos": [120, 44, 0], "children": [
            sprite("Background", "white", (0, 0), (70, 28), color="#DF3C00FF", depth=67),
            inactive(sprite("Event", "white", (0, 0), (20, 20), color="#FFD504FF", depth=68)),
            inactive(sprite("Gift", "white", (0, 0), (20, 20), color="#FFFDE5FF", depth=68)),
            inactive(sprite("Clock", "white", (0, 0), (20, 20), color="#CCF2FFFF", depth=68))]})]
    return node


HOVERBOARD_CUSTOMIZATION_MODELS = "Prefabs/UI/HoverboardCustomization/"


def board_model(name, parts):
    """A board model of the customisation popup: the plain board with the theme parts on it."""
    children = []
    for part, pos in parts:
        children.append({"name": part, "pos": list(pos), "components": [
            {"type": "MeshRenderer", "fields": {"mesh": "Models/%s#%s" % (part, part)}}]})
    # The board's own renderer sits on the root: the popup moves the plain board onto its layer alone.
    node = {"name": name, "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "Models/Hoverboard#Hoverboard"}}]}
    if children:
        node["children"] = children
    return node


BOARD_CUSTOMIZATION_MODELS = {
    "Board": board_model("Board", []),
    "Theme1": board_model("Theme1", [("BoardFins", (0, 0.5, -2.5))]),
    "Theme2": board_model("Theme2", [("BoardFlames", (0, 0.3, 3.5))]),
    "BothThemes": board_model("BothThemes", [("BoardFins", (0, 0.5, -2.5)), ("BoardFlames", (0, 0.3, 3.5))]),
}


def hoverboard_customization_popup():
    def panel(i, pos, size):
        return [sprite("container%d" % i, "panel_bg", pos, size, color="#639BC2FF", depth=61),
                sprite("container%dGlow" % i, "white", pos, (size[0] - 40, size[1] - 40), color="#FFFFFF30",
                       depth=62)]
    rays = [sprite("LightRay%d" % i, "white", (330, 70), (24, 320), color="#CCF2FF60", depth=60,
                   extra=None) for i in range(3)]
    for i, r in enumerate(rays):
        r["rot"] = [0, 0, -30 + 30 * i]
    children = [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(1120, 660), color="#1F2A44FF", depth=59),
        label("Title1", "", pos=(0, 290), size=(1000, 50), font_size=36, depth=64),
        texture("ModelView", "", size=(1280, 720), depth=63)] + rays
    children += panel(1, (-380, 70), (220, 220))
    children += panel(2, (-40, 160), (240, 150))
    children += panel(3, (-40, -20), (240, 150))
    children += panel(4, (330, 70), (280, 280))
    children += [
        sprite("container1Arrow", "white", (-235, 70), (50, 22), color="#266EABFF", depth=62),
        sprite("container2Arrow", "white", (125, 130), (50, 22), color="#266EABFF", depth=62),
        sprite("container3Arrow", "white", (125, 10), (50, 22), color="#266EABFF", depth=62),
        sprite("container2Footer", "white", (-40, 100), (240, 30), color="#266EABFF", depth=62),
        sprite("container3Footer", "white", (-40, -80), (240, 30), color="#266EABFF", depth=62),
        label("Board1Power", "", pos=(-40, 100), size=(230, 28), font_size=20, depth=64),
        label("Board2Power", "", pos=(-40, -80), size=(230, 28), font_size=20, depth=64),
        label("Title2", "", pos=(0, -130), size=(1000, 40), font_size=26, depth=64),
        hoverboard_theme_button("ThemePlain", (-430, -225), True),
        hoverboard_theme_button("Theme1", (-330, -225), True),
        hoverboard_theme_button("Theme2", (-230, -225), True),
        board_action_button("ActionButton", (60, -225)),
        calls_button("OkButton", "确定", (400, -225), "#HoverboardCustomizationPopup", "OKClicked",
                     size=(180, 64), colour="button_green", depth=64),
        button("CloseButton", "X", (530, 300), ("ClosePopup", ""), size=(56, 56), depth=64)]
    root = screen_root("HoverboardCustomizationPopup", children, popup=True, panel_depth=60)
    root["components"][0] = {"type": "HoverboardCustomizationPopup", "fields": {
        "title1": {"ref": "Title1#UILabel"}, "title2": {"ref": "Title2#UILabel"},
        "board1Power": {"ref": "Board1Power#UILabel"}, "board2Power": {"ref": "Board2Power#UILabel"},
        **{"container%d" % i: {"ref": "container%d#UISprite" % i} for i in range(1, 5)},
        **{"container%dGlow" % i: {"ref": "container%dGlow#UISprite" % i} for i in range(1, 5)},
        **{"container%dArrow" % i: {"ref": "container%dArrow#UISprite" % i} for i in range(1, 4)},
        "container2Footer": {"ref": "container2Footer#UISprite"},
        "container3Footer": {"ref": "container3Footer#UISprite"},
        "lightRays": [{"ref": "LightRay%d#UISprite" % i} for i in range(3)],
        "boardModelPrefab": HOVERBOARD_CUSTOMIZATION_MODELS + "Board",
        "theme1ModelPrefab": HOVERBOARD_CUSTOMIZATION_MODELS + "Theme1",
        "theme2ModelPrefab": HOVERBOARD_CUSTOMIZATION_MODELS + "Theme2",
        "bothThemesModelPrefab": HOVERBOARD_CUSTOMIZATION_MODELS + "BothThemes",
        "themeButtons": [{"ref": n + "#HoverboardThemeButton"} for n in ("ThemePlain", "Theme1", "Theme2")],
        "actionButton": {"ref": "ActionButton#BoardActionButtonView"},
        "modelView": {"ref": "ModelView#UITexture"}}}
    return root


def daily_challenge_popup():
    def day(i, last=False):
        name = "Day%d" % i
        base = "DailyChallenge/Days/%s/" % name
        size = (150, 200) if last else (110, 180)
        node = {"name": name, "pos": [-300 + 120 * i + (20 if last else 0), 0, 0], "components": [
            {"type": "DayHelper", "fields": {
                "dayType": "lastDay" if last else "regular", "dayLabel": {"ref": base + "Day#UILabel"},
                "rewardLabel": {"ref": base + "Reward#UILabel"}, "checkMark": {"ref": base + "Check#UISprite"},
                "divider": {"ref": base + "Divider#UISprite"}, "backgroundInactive": {"ref": base + "Back#UISprite"},
                "backgroundActive": {"ref": base + "Active#UISprite"},
                "checkbackBackground": {"ref": base + "CheckBack#UISprite"},
                "checkBackLabel": {"ref": base + "CheckBack/Label#UILabel"}, "glowEffect": {"ref": base + "Glow#UISprite"}}}],
            "children": [sprite("Back", "white", size=size, color="#DDE7EEFF", depth=61),
                         inactive(sprite("Active", "white", size=size, color="#8BCE3EFF", depth=62)),
                         sprite("Glow", "white", size=(size[0] - 20, size[0] - 20), color="#FFFFFF40", depth=62),
                         label("Day", "", pos=(0, size[1] / 2 - 20), size=(size[0] - 6, 30), font_size=20, depth=63),
                         label("Reward", "", pos=(0, -size[1] / 2 + 20), size=(size[0] - 6, 30), font_size=18, depth=63),
                         inactive(sprite("Check", "white", (0, 0), (40, 40), color="#2E7D32FF", depth=64)),
                         inactive(sprite("Divider", "white", (size[0] / 2 + 2, 0), (2, 160), color="#9FB3C2FF", depth=63)),
                         inactive(group("CheckBack", (0, -40), [label("Label", "明天再来", size=(140, 26), font_size=16, depth=64)]))]}
        node["children"][-1]["components"] = [{"type": "UISprite", "fields": {
            "atlas": ATLAS, "spriteName": "white", "type": "Sliced", "width": 140, "height": 30, "color": "#1A741EFF",
            "depth": 63}}]
        return node
    tab = lambda name, text, x, method: calls_button(name, text, (x, 250), "#DailyChallengeScreen", method,
                                                     size=(200, 52), depth=62)
    root = screen_root("DailyChallengePopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(780, 580), color="#2C3E66FF", depth=60),
        label("TopTitle", "", pos=(0, 185), size=(600, 48), font_size=34, depth=62),
        group("Tabs", (0, 0), [tab("ChallengeTab", "每日挑战", -110, "OnChallengeTab"),
                               tab("TaskTab", "日常任务", 110, "OnTaskTab")]),
        group("DailyChallenge", (0, 18), [
            label("Collect", "", pos=(0, 140), size=(600, 30), font_size=22, depth=62),
            group("Days", (0, 0), [day(i) for i in range(4)] + [day(4, True)]),
            label("NextChallenge", "", pos=(-120, -170), size=(300, 30), font_size=20, depth=62),
            label("CoinReward", "", pos=(150, -170), size=(140, 30), font_size=22, color="#FFD126FF", depth=62),
            sprite("CoinIcon", "white", (80, -170), (22, 22), color="#FFD126FF", depth=62)]),
        inactive(daily_task_list()),
        label("NetError", "", pos=(0, -230), size=(600, 30), font_size=20, color="#FFB0B0FF", depth=62),
        button("CloseButton", "X", (360, 260), ("ClosePopup", ""), size=(56, 56), depth=63)], popup=True, panel_depth=60)
    d = "DailyChallenge/Days/Day%d#DayHelper"
    root["components"][0] = {"type": "DailyChallengeScreen", "fields": {
        "dayHelpers": [{"ref": d % i} for i in range(5)], "coinRewardLabel": {"ref": "DailyChallenge/CoinReward#UILabel"},
        "coinRewardSprite": {"ref": "DailyChallenge/CoinIcon#UISprite"}, "topTitleLabel": {"ref": "TopTitle#UILabel"},
        "collectLettersLabel": {"ref": "DailyChallenge/Collect#UILabel"},
        "nextChallengeLabel": {"ref": "DailyChallenge/NextChallenge#UILabel"}, "NetError": {"ref": "NetError#UILabel"},
        "ChallengeButtonText": {"ref": "Tabs/ChallengeTab/Label#UILabel"},
        "DailyTaskButtonText": {"ref": "Tabs/TaskTab/Label#UILabel"},
        "ChallengeButton": {"ref": "Tabs/ChallengeTab#UISprite"}, "DailyTaskButton": {"ref": "Tabs/TaskTab#UISprite"},
        "DailyChallenge": {"ref": "DailyChallenge"}, "DailyTask": {"ref": "DailyTask"}, "Tabs": {"ref": "Tabs"}}}
    return root


PRIZE_POPUPS["DailyChallengePopup"] = daily_challenge_popup


def daily_task_list():
    """The daily-task tab: the rows' grid with its hidden row template (number, description, reward icon
    and amount, done mark) and the test button that forces a new draw, hidden until the debug panel
    shows it."""
    base = "DailyTask/Grid/Row/"
    row = inactive({"name": "Row", "components": [{"type": "DailyTaskItem", "fields": {
        "_indexLabel": {"ref": base + "Index#UILabel"}, "_descriptionLabel": {"ref": base + "Desc#UILabel"},
        "_giftIconSprite": {"ref": base + "Icon#UISprite"}, "_giftNumLabel": {"ref": base + "Num#UILabel"},
        "_completeSprite": {"ref": base + "Done#UISprite"}}}],
        "children": [sprite("Back", "white", size=(680, 52), color="#3D5A8AFF", depth=61),
                     label("Index", "", pos=(-310, 0), size=(40, 40), font_size=24, depth=63),
                     label("Desc", "", pos=(-60, 0), size=(420, 44), font_size=20, depth=63, align="Left"),
                     sprite("Icon", "coin2d", (220, 0), (32, 32), depth=63, sliced=False),
                     label("Num", "", pos=(270, 0), size=(70, 36), font_size=22, color="#FFD126FF", depth=63),
                     inactive(sprite("Done", "checkmark", (-310, 0), (30, 30), color="#FFFFFFFF", depth=64,
                                     sliced=False))]})
    refresh = inactive(calls_button("TestRefresh", "刷新", (300, 210), "", "", size=(110, 44), depth=64))
    refresh["components"][1]["fields"]["onClick"] = []
    node = group("DailyTask", (0, 0), [group("Grid", (0, 120), [row]), refresh])
    node["components"] = [{"type": "DailyTaskUI", "fields": {
        "Grid": {"ref": "DailyTask/Grid"}, "Item": {"ref": base[:-1] + "#DailyTaskItem"},
        "TestRefresh": {"ref": "DailyTask/TestRefresh"}, "NetError": {"ref": "NetError#UILabel"}}}]
    return node


def awards_popup():
    """The awards introduction: a title, three lines of a big and a small text, the three cans beside them
    and the OK button that leads to the awards screen."""
    lines = []
    for i in range(3):
        y = 70 - 80 * i
        lines += [label("Line%dBig" % (i + 1), "", pos=(60, y + 14), size=(400, 34), font_size=26, depth=62,
                        align="Left"),
                  label("Line%dSmall" % (i + 1), "", pos=(60, y - 16), size=(400, 28), font_size=18,
                        color="#DDE7EEFF", depth=62, align="Left")]
    ok = calls_button("OkButton", "", (0, -190), "#AwardsPopup", "OkClicked", size=(220, 64),
                      colour="button_green", depth=63)
    root = screen_root("AwardsPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(640, 480), color="#2C3E66FF", depth=60),
        label("Title", "", pos=(0, 185), size=(580, 50), font_size=34, depth=62)] + lines + [
        widget("CanGuide", (160, 160), pos=(-120, -10)), ok, prize_model_view("", 61)],
        popup=True, panel_depth=60)
    root["components"][0] = {"type": "AwardsPopup", "fields": {
        "titleLine": {"ref": "Title#UILabel"}, "buttonText": {"ref": "OkButton/Label#UILabel"},
        "line1Big": {"ref": "Line1Big#UILabel"}, "line1Small": {"ref": "Line1Small#UILabel"},
        "line2Big": {"ref": "Line2Big#UILabel"}, "line2Small": {"ref": "Line2Small#UILabel"},
        "line3Big": {"ref": "Line3Big#UILabel"}, "line3Small": {"ref": "Line3Small#UILabel"},
        "goldCanGO": "Prefabs/Celebration/Rewards/GoldCan", "silverCanGO": "Prefabs/Celebration/Rewards/SilverCan",
        "bronzeCanGO": "Prefabs/Celebration/Rewards/BronzeCan", "canGuide": {"ref": "CanGuide#UIWidget"},
        "modelView": {"ref": "PrizeModelView#PrizeModelView"}}}
    return root


PRIZE_POPUPS["AwardsPopup"] = awards_popup

def realpvp_disconnect_popup():
    """The race's connection is lost: a clock empties over four seconds, then the race ends; the button
    ends it at once."""
    clock = sprite("Clock", "white", (0, 10), (120, 120), color="#F2C14EFF", depth=3, sliced=False)
    clock["components"][0]["fields"].update({"type": "Filled", "fillDirection": "Radial360", "fillAmount": 1})
    root = screen_root("RealPVPDisconnectPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(560, 380), color="#2C3E66FF", depth=1),
        label("TitleLabel", "连接已断开", pos=(0, 140), size=(500, 50), font_size=36, depth=3),
        sprite("ClockBack", "white", (0, 10), (130, 130), color="#1F2A44FF", depth=2, sliced=False), clock,
        label("InfoLabel", "网络连接中断，比赛即将结束", pos=(0, -82), size=(500, 36), font_size=24, depth=3),
        game_button("CloseButton", "返回", (0, -140), "RealPVPDisconnectPopup", "OnClickButtonCloseFirstRevive",
                    size=(220, 64), sprite_name="button_green")], popup=True, panel_depth=40)
    root["components"][0] = {"type": "RealPVPDisconnectPopup", "fields": {
        "saveMeAnimateClock": {"ref": "Clock#UISprite"}}}
    return root


HAND_MADE_SCREENS = {"FrontUI": lambda: front_columns(front_ui()), "IngameUI": ingame_ui, "PauseUI": pause_ui,
                     "GameoverUI": gameover_ui, "NotebookPanel2": notebook_background,
                     "UpgradesUI_shop": upgrades_shop, "UpgradesUI_shop_Permanent": upgrades_shop_permanent}
HAND_MADE_POPUPS = {"PublicTipsPopup": public_tips_popup, "ReturnTopMenuFromGame": return_top_menu_popup,
                    "GameOverAdPopup": gameover_poster_popup,
                    "SaveMePopup": save_me_popup, "CelebrationPopup": celebration_popup,
                    "RealPVPDisconnectPopup": realpvp_disconnect_popup,
                    "ShieldAlertPopup": shield_alert_popup, "HoverboardPopup": hoverboard_popup,
                    "HoverboardCustomizationPopup": hoverboard_customization_popup}

# ---- the character screen ------------------------------------------------------------------------

def character_screen():
    """The character list: a clipped strip that scrolls sideways with one card per character (the
    centred one is shown), the 2D bubbles over the cards, the outfit row, the details of the shown
    character (name, limited or outfit line, abilities, ribbon, discount group, countdown) and the
    wardrobe action button with its price, currency, token progress and sticker.

    The list is drawn in list units: the screen scales its frame so that 320 units (384 on a tablet) span
    the screen's width, the measure in which the list reads taps; its visible region is 288 units wide."""
    cell = 56
    # Below the list the shown character stands large in the middle, its name, outfits and team-up
    # ability in the left column, the action button, its progress and the character's own ability in the
    # right one.
    left, right = -390, 390
    action = game_button("ActionButton", "", (right, -205), "CharacterScreen", "OnActionClick", size=(300, 84),
                         sprite_name="button_green")
    action["children"][0]["pos"] = [0, 14, 0]
    action["children"][0]["components"][0]["fields"]["height"] = 40
    action["children"] += [
        label("Price", "", pos=(16, -20), size=(220, 32), font_size=24, depth=4),
        sprite("Currency", "icon_coin", (-84, -20), (28, 28), sliced=False, depth=4),
        hidden_node(sprite("Sticker", "white", (136, 36), (30, 30), color="#E53935FF", depth=5))]
    # One placeholder per item: the card the grid lays out and the list centres; the character's model
    # stands in it, drawn by the screen's model stage.
    card = hidden_node(sprite("DummyObject", "panel_bg", (0, 0), (48, 64), color="#2C3E66FF", depth=3,
                              extra=[]))
    grid = {"name": "CharacterGrid", "components": [
        {"type": "UIGrid", "fields": {"arrangement": "Horizontal", "sorting": "Alphabetic", "cellWidth": cell,
                                      "cellHeight": 70, "hideInactive": True}},
        {"type": "CenterOnChild"}]}
    scroll = {"name": "ScrollPanel", "components": [
        {"type": "UIPanel", "fields": {"depth": 3, "clipping": "SoftClip", "clipRegion": [0, 0, 288, 72]}},
        {"type": "UIScrollView", "fields": {"movement": "Horizontal", "dragEffect": "Momentum",
                                            "restrictWithinPanel": False}}], "children": [grid]}
    catcher = widget("ClickCatcher", (288, 72), depth=2, extra=[
        {"type": "UIDragScrollView", "fields": {"scrollView": {"ref": "List/ScrollPanel#UIScrollView"}}},
        {"type": "UIEventListener"}])
    catcher["components"][0]["fields"]["collider"] = True
    # The bubbles over one card; the screen adds the overlay helper to each copy.
    bubble = lambda n, colour, pos, icon="white", size=8: hidden_node(
        sprite(n, icon, pos, (size, size), color=colour, depth=8, sliced=False))
    overlay = hidden_node({"name": "Char2dElements", "children": [
        bubble("Event", "#FF9800FF", (-16, 26)), bubble("Gift", "#E53935FF", (16, 26)),
        bubble("New", "#FFFFFFFF", (16, 26), "icon_new", 10), bubble("Limited", "#8E24AAFF", (-16, 26)),
        bubble("LimitedDis", "#6A1B9AFF", (-16, 26)), bubble("Owned", "#43A047FF", (0, -30)),
        # the worn character's tick, clear of its model's head
        bubble("Selected", "#FFD600FF", (16, 26), "checkmark", 10),
        # The character's name across the foot of its card, under its model.
        label("Name", "", pos=(0, -26), size=(46, 8), font_size=5, depth=8)]})
    overlays = {"name": "OverlayParent", "components": [{"type": "UIPanel", "fields": {"depth": 5}}],
                "children": [overlay]}
    models = {"name": "CharacterScrollAnchor", "layer": "UI"}
    lst = {"name": "List", "pos": [0, 110, 0], "children": [
        sprite("Strip", "panel_bg", (0, 0), (296, 76), color="#24406EFF", depth=1), catcher, scroll, models,
        overlays, card]}

    def theme_button(name, x, active=True):
        node = sprite(name, "white", (x, 0), (56, 56), color="#3689BEFF", depth=12, extra=[
            {"type": "UIButton"},
            {"type": "CharacterThemeButton", "fields": {
                "_background": {"ref": "ThemeShifter/%s#UISprite" % name},
                "_icon": {"ref": "ThemeShifter/%s/Icon#UISprite" % name},
                "giftBuble": {"ref": "ThemeShifter/%s/Gift" % name},
                "newBuble": {"ref": "ThemeShifter/%s/New" % name},
                "_lockIcon": {"ref": "ThemeShifter/%s/Lock" % name}}}])
        node["components"][0]["fields"]["collider"] = True
        node["children"] = [
            sprite("Icon", "white", (0, 0), (30, 30), color="#0E3650FF", depth=13),
            hidden_node(sprite("Gift", "white", (22, 22), (16, 16), color="#E53935FF", depth=14)),
            hidden_node(sprite("New", "white", (22, 22), (16, 16), color="#2486BBFF", depth=14,
                               extra=[]) | {"children": [sprite("Sprite", "icon_new", (0, 0), (6, 14),
                                                                  sliced=False, depth=15)]}),
            hidden_node(sprite("Lock", "white", (0, -20), (18, 18), color="#555555FF", depth=14))]
        if not active:
            node["active"] = False
        return node

    shifter = {"name": "ThemeShifter", "pos": [left + 70, -225, 0], "components": [
        {"type": "UICharacterThemeShifter", "fields": {
            "_defaultCharacterThemeButton": {"ref": "ThemeShifter/DefaultThemeBtn"},
            "_customCharacterThemeButton": {"ref": "ThemeShifter/1CharThemeBtn"},
            "_selectedMarker": {"ref": "ThemeShifter/Marker"}}}],
        "children": [sprite("Marker", "white", (-105, 0), (68, 68), color="#0E3650FF", depth=11),
                     theme_button("DefaultThemeBtn", -105), theme_button("1CharThemeBtn", -35)]}
    details = [
        label("Name", "", pos=(left, -125), size=(400, 44), font_size=32, depth=3),
        label("ThemeLimited", "", pos=(left, -165), size=(420, 28), font_size=20, color="#DDE7EEFF", depth=3),
        widget("LargeModelGuide", (160, 300), pos=(0, -190)),
        hidden_node({"name": "CombineAbility", "pos": [left, -300, 0], "children": [
            label("Ability1", "", pos=(0, 12), size=(300, 26), font_size=18, depth=3),
            label("Ability2", "", pos=(0, -12), size=(300, 26), font_size=18, depth=3)]}),
        hidden_node({"name": "PersonalAbility", "pos": [right, -320, 0], "children": [
            label("Ability1", "", pos=(0, 12), size=(300, 26), font_size=18, depth=3),
            label("Ability2", "", pos=(0, -12), size=(300, 26), font_size=18, depth=3)]}),
        label("Progress", "", pos=(right, -272), size=(300, 30), font_size=22, color="#FFE14DFF", depth=3),
        hidden_node(sprite("EventRibbon", "panel_bg", (-520, -40), (240, 110), color="#C62828FF", depth=6) |
                    {"children": [label("Line0", "", pos=(0, 30), size=(220, 30), font_size=22, depth=7),
                                  label("Line1", "", pos=(0, 0), size=(220, 26), font_size=18, depth=7),
                                  label("Line2", "", pos=(0, -30), size=(220, 26), font_size=18, depth=7)]}),
        hidden_node({"name": "DayEvent", "pos": [480, -40, 0], "children": [
            sprite("Back", "panel_bg", (0, 0), (240, 80), color="#00897BFF", depth=6),
            label("Desc", "", pos=(0, 16), size=(220, 26), font_size=18, depth=7),
            label("Timer", "", pos=(0, -14), size=(220, 30), font_size=22, depth=7)]}),
        hidden_node(sprite("Discount", "white", (right + 150, -170), (60, 30), color="#DF3C00FF", depth=6)),
        hidden_node({"name": "DayParticles"}),
        hidden_node({"name": "Countdown", "pos": [right, -125, 0], "components": [
            {"type": "TimerHelper", "fields": {"_background": {"ref": "Countdown/Back#UISprite"},
                                               "_timerTime": {"ref": "Countdown/Time#UILabel"}}}],
            "children": [sprite("Back", "panel_bg", (0, 0), (200, 40), color="#DF3C00FF", depth=8),
                         label("Time", "", pos=(0, 0), size=(190, 34), font_size=22, depth=9)]}),
    ]
    root = screen_root("CharacterScreen", [
        sprite("Background", "white", size=(4000, 4000), color="#3A5A8CFF", depth=0),
        anchored("Top", "Top", (0, -96), [label("TitleLabel", "角色", size=(900, 64), font_size=44, depth=3)]),
        anchored("TopLeft", "TopLeft", (130, -96), [
            button("BackButton", "返回", (0, 0), ("PushScreen", "FrontUI"), size=(200, 64))]),
        lst,
        game_button("PreviousButton", "<", (-612, 110), "CharacterScreen", "OnPreviousClick", size=(40, 80)),
        game_button("NextButton", ">", (612, 110), "CharacterScreen", "OnNextClick", size=(40, 80)),
        shifter] + details + [action,
        # The models' picture: above the cards' panel, under the bubbles' (its own panel between them).
        {"name": "ModelLayer", "components": [{"type": "UIPanel", "fields": {"depth": 4}}],
         "children": [texture("ModelView", "", size=(1280, 720), depth=0)]},
        model_stage()], panel_depth=2)
    root["components"][0] = {"type": "CharacterScreen", "fields": {
        "characterScrollAnchor": {"ref": "List/CharacterScrollAnchor"},
        "characterGrid": {"ref": "List/ScrollPanel/CharacterGrid#UIGrid"},
        "overlayParent": {"ref": "List/OverlayParent"},
        "scrollPanel": {"ref": "List/ScrollPanel#UIPanel"},
        "char2dElements": {"ref": "List/OverlayParent/Char2dElements"},
        "dummyObject": {"ref": "List/DummyObject"},
        "clickCatcher": {"ref": "List/ClickCatcher#UIEventListener"},
        "_characterThemeShifter": {"ref": "ThemeShifter#UICharacterThemeShifter"},
        "selectSound": "Sounds/UI/ScoreTick",
        "_actionButton": {"ref": "ActionButton#UISprite"},
        "_actionCaption": {"ref": "ActionButton/Label#UILabel"}, "_actionPrice": {"ref": "ActionButton/Price#UILabel"},
        "_actionCurrency": {"ref": "ActionButton/Currency#UISprite"},
        "_actionProgress": {"ref": "Progress#UILabel"}, "_sticker": {"ref": "ActionButton/Sticker#UISprite"},
        "nameLabel": {"ref": "Name#UILabel"}, "themeLimitedLabel": {"ref": "ThemeLimited#UILabel"},
        "CombineAbility": {"ref": "CombineAbility"}, "abilityLabel1": {"ref": "CombineAbility/Ability1#UILabel"},
        "abilityLabel2": {"ref": "CombineAbility/Ability2#UILabel"},
        "personalAbility": {"ref": "PersonalAbility"},
        "personalAbilityLabel1": {"ref": "PersonalAbility/Ability1#UILabel"},
        "personalAbilityLabel2": {"ref": "PersonalAbility/Ability2#UILabel"},
        "eventRibbon": {"ref": "EventRibbon"}, "ribbonLabel0": {"ref": "EventRibbon/Line0#UILabel"},
        "ribbonLabel1": {"ref": "EventRibbon/Line1#UILabel"}, "ribbonLabel2": {"ref": "EventRibbon/Line2#UILabel"},
        "characterDayEventElements": {"ref": "DayEvent"},
        "characterDayEventTimer": {"ref": "DayEvent/Timer#UILabel"},
        "characterDayEventTimeDesc": {"ref": "DayEvent/Desc#UILabel"},
        "discountObj": {"ref": "Discount"}, "_characterDayParticleSystem": {"ref": "DayParticles"},
        "timerObj": {"ref": "Countdown#TimerHelper"},
        "modelStage": {"ref": "#UIModelStage"}, "stageModelScale": 0.85,
        "largeModelGuide": {"ref": "LargeModelGuide#UIWidget"}, "largeModelScale": 14.5}}
    root["components"].append(model_stage_component((0, -600000, 0)))
    root["components"][-1]["fields"]["modelView"] = {"ref": "ModelLayer/ModelView#UITexture"}
    return root


HAND_MADE_SCREENS["CharacterScreen"] = character_screen


# ---- the holiday mission calendar -----------------------------------------------------------------

def holiday_step_cell():
    """One reward step: its price in exchange items, its first reward, the granted mark, and the two
    looks (the current goal, any other step) with the line to the next cell."""
    base = "Steps/Days/Day0/"
    node = {"name": "Day0", "pos": [0, 0, 0], "components": [{"type": "HolidayMissionDay", "fields": {
        "_labelItemNumCur": {"ref": base + "Cur/Price#UILabel"}, "_labelItemNumOther": {"ref": base + "Other/Price#UILabel"},
        "_objCur": {"ref": base + "Cur"}, "ObjOther": {"ref": base + "Other"},
        "_spriteAwardIcon": {"ref": base + "Icon#UISprite"}, "_labelAwardNum": {"ref": base + "Num#UILabel"},
        "_spriteHasGetAward": {"ref": base + "Granted#UISprite"}}}],
        "children": [
            group("Other", (0, 0), [sprite("Back", "white", size=(116, 120), color="#2C4A7AFF", depth=4),
                                    sprite("Line", "white", (66, 0), (16, 6), color="#9FB3C2FF", depth=4),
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
    node = {"name": "Mission0", "pos": [0, 0, 0], "components": [
        {"type": "UIWidget", "fields": {"width": 1000, "height": 76}},
        {"type": "HolidayMissionItem", "fields": {
            "_labelDesc": {"ref": base + "Desc#UILabel"}, "_labelProgress": {"ref": base + "Progress/Value#UILabel"},
            "_objFunctions": [{"ref": base + p} for p in ("Progress", "NoGo", "ClaimButton", "Claimed", "GoButton")],
            "_awardItems": [{"ref": base + "Award%d#AwardItems" % i} for i in range(2)],
            "_sliderProgress": {"ref": base + "Progress/Bar#UIProgressBar"},
            "_widget": {"ref": "MissionList/Missions/Mission0#UIWidget"}, "_background": {"ref": base + "Back#UISprite"},
            "moveOffset": {"ref": base[:-1]}}}],
        "children": [slide]}
    # the award slots sit left of the state parts, after the description
    for slot in slide["children"]:
        if slot["name"].startswith("Award"):
            slot["pos"][0] -= 120
    return node


def holiday_mission_screen():
    """The holiday calendar: title and countdown, exchange items, the reward steps, today's claim dots,
    today's missions and the rule panel."""
    dots = {"name": "Progress", "pos": [-160, 48, 0], "components": [{"type": "HolidayMissionSetProgress", "fields": {
        "dotTemplate": {"ref": "Progress/Dot#UISprite"}, "spriteBGLeft": {"ref": "Progress/BGLeft#UISprite"},
        "spriteBGRight": {"ref": "Progress/BGRight#UISprite"}, "lineW": 48}}],
        "children": [label("Caption", "今日领取", pos=(-110, 0), size=(150, 30), font_size=22, depth=6),
                     sprite("BGLeft", "white", (-20, 0), (40, 14), color="#1F2A44FF", depth=4),
                     sprite("BGRight", "white", (20, 0), (16, 22), color="#1F2A44FF", depth=4),
                     sprite("Dot", "white", (0, 0), (26, 26), color="#74808FFF", depth=5)]}
    rule = inactive({"name": "Rule", "children": [
        sprite("Dim", "white", size=(4000, 4000), color="#000000AA", depth=30),
        sprite("Frame", "panel_bg", size=(720, 440), color="#2C3E66FF", depth=31),
        label("Title", "活动规则", pos=(0, 170), size=(400, 44), font_size=32, depth=32),
        label("Text", "", pos=(0, 10), size=(640, 260), font_size=22, depth=32, align="Left", overflow="ResizeHeight"),
        game_button("CloseRule", "知道了", (0, -170), "HolidayMissionsScreen", "OnRuleClose", size=(200, 60), depth=32)]})
    root = screen_root("HolidayMissionScreen", [
        sprite("Background", "white", size=(4000, 4000), color="#7A1F2BFF", depth=0),
        anchored("Top", "Top", (0, -100), [
            label("TitleLabel", "", size=(900, 56), font_size=40, depth=3),
            label("Countdown", "", pos=(0, -46), size=(600, 30), font_size=22, color="#FFE7A3FF", depth=3)]),
        anchored("TopLeft", "TopLeft", (130, -100), [
            game_button("BackButton", "返回", (0, 0), "HolidayMissionsScreen", "OnButtonBack", size=(200, 64))]),
        anchored("TopRight", "TopRight", (-130, -100), [
            game_button("RuleButton", "规则", (0, 0), "HolidayMissionsScreen", "OnRule", size=(160, 64)),
            label("ExchangeCaption", "兑换券", pos=(-300, 0), size=(120, 30), font_size=22, depth=3),
            label("ExchangeNum", "0", pos=(-210, 0), size=(80, 30), font_size=26, color="#FFD126FF", depth=3)]),
        group("Steps", (-260, 130), [group("Days", (0, 0), [holiday_step_cell()])]),
        dots,
        group("MissionList", (0, 15), [group("Missions", (0, 0), [holiday_mission_row()])]),
        rule], panel_depth=2)
    root["components"][0] = {"type": "HolidayMissionsScreen", "fields": {
        "_progress": {"ref": "Progress#HolidayMissionSetProgress"}, "_labelTitle": {"ref": "Top/TitleLabel#UILabel"},
        "_labelTime": {"ref": "Top/Countdown#UILabel"}, "_days": [{"ref": "Steps/Days/Day0#HolidayMissionDay"}],
        "_missionitems": [{"ref": "MissionList/Missions/Mission0#HolidayMissionItem"}],
        "_dayMParnt": {"ref": "Steps/Days"}, "_missionMParnt": {"ref": "MissionList/Missions"},
        "_labelExchangeItemNum": {"ref": "TopRight/ExchangeNum#UILabel"}, "_labelRule": {"ref": "Rule/Text#UILabel"},
        "_objRule": {"ref": "Rule"}, "dayCellWidth": 130}}
    return root


HAND_MADE_SCREENS["HolidayMissionScreen"] = holiday_mission_screen


# ---- the board screen and the medal award popups -----------------------------------------------------

BOARD_SCROLL_OVERLAY = "Prefabs/UI/BoardScrollOverlay"


def board_scroll_overlay():
    """The 2D overlay of one carousel board: a card with the board's name that follows the board, the
    ribbons on the card and the bubbles above it; dressed by HoverboardOverlayHelper."""
    card = sprite("Card", "panel_bg", (0, 0), (210, 150), color="#2C3E66FF", depth=20)
    card["children"] = [
        sprite("Board", "white", (0, 12), (150, 34), color="#4FC3F7FF", depth=21),
        label("Name", "", pos=(0, -42), size=(196, 36), font_size=22, depth=22),
        inactive(sprite("Selected", "white", (0, -68), (180, 10), color="#35B04AFF", depth=22)),
        inactive(sprite("Owned", "white", (0, -68), (180, 10), color="#DDE7EEFF", depth=22)),
        inactive(sprite("Trial", "white", (0, -68), (180, 10), color="#FFB300FF", depth=22))]
    top = {"name": "Top", "pos": [0, 110, 0], "children": [
        inactive(sprite("New", "white", (-40, 0), (26, 26), color="#2486BBFF", depth=23)),
        inactive(sprite("Limited", "white", (-10, 0), (26, 26), color="#02DBA5FF", depth=23)),
        inactive(sprite("Gift", "white", (20, 0), (26, 26), color="#E53935FF", depth=23)),
        inactive(sprite("Event", "white", (50, 0), (26, 26), color="#FFD504FF", depth=23)),
        inactive(sprite("Discount", "white", (80, 0), (26, 26), color="#DF3C00FF", depth=23))]}
    return {"name": "BoardScrollOverlay", "layer": "UI", "components": [
        {"type": "HoverboardOverlayHelper", "fields": {
            "topOverlay": {"ref": "Top"}, "bottomOverlay": {"ref": "Card"}, "newSprite": {"ref": "Top/New"},
            "limitedSprite": {"ref": "Top/Limited"}, "ownedSprite": {"ref": "Card/Owned"},
            "selectedSprite": {"ref": "Card/Selected"}, "trialSprite": {"ref": "Card/Trial"},
            "giftSprite": {"ref": "Top/Gift"}, "eventSpriteBubble": {"ref": "Top/Event"},
            "DiscountBubble": {"ref": "Top/Discount"}}}],
        "children": [card, top]}


def in_row(node, prefix):
    """A button made for the root placed under a row: its references gain the row's path."""
    def fix(v):
        if isinstance(v, dict):
            return {k: (prefix + x if k in ("ref", "target") and isinstance(x, str) else fix(x)) for k, x in v.items()}
        if isinstance(v, list):
            return [fix(x) for x in v]
        return v
    node["components"] = fix(node["components"])
    return node


def board_screen():
    """The board carousel with its arrows, the shown board's texts, the theme row, the board action
    button, the event ribbon, the countdown, the discount badge and the combination box."""
    carousel = {"name": "Carousel", "pos": [0, 90, 0], "children": [
        {"name": "Anchor3D"}, {"name": "Overlays"}, {"name": "Grid"},
        calls_button("Tap", "", (0, 0), "#BoardScreen", "OnCarouselClick", size=(1000, 220), colour="button_blue",
                     depth=1)]}
    # The tap area is invisible: only its collider matters.
    carousel["children"][3]["components"][0]["fields"]["color"] = "#00000000"
    shifter = {"name": "ThemeRow", "pos": [-330, -280, 0], "children": [
        in_row(hoverboard_theme_button("ThemeDefault", (0, 0), False), "ThemeRow/"),
        in_row(hoverboard_theme_button("ThemeCustom", (100, 0), False), "ThemeRow/"),
        sprite("Marker", "white", (0, -52), (70, 6), color="#0E3650FF", depth=67)],
        "components": [{"type": "UIHoverboardThemeShifter", "fields": {
            "_defaultHoverboardThemeButton": {"ref": "ThemeRow/ThemeDefault#HoverboardThemeButton"},
            "_customHoverboardThemeButton": {"ref": "ThemeRow/ThemeCustom#HoverboardThemeButton"},
            "_selectedMarker": {"ref": "ThemeRow/Marker"}}}]}
    ribbon = inactive({"name": "EventRibbon", "pos": [440, 250, 0], "children": [
        sprite("Band", "white", (0, 0), (300, 110), color="#E53935FF", depth=30),
        label("Line1", "", pos=(0, 32), size=(280, 30), font_size=22, depth=31),
        label("Line2", "", pos=(0, 0), size=(280, 30), font_size=22, depth=31),
        label("Line3", "", pos=(0, -32), size=(280, 30), font_size=20, depth=31)]})
    combine = inactive({"name": "CombineAbility", "pos": [-420, -120, 0], "children": [
        sprite("Box", "panel_bg", (0, 0), (300, 80), color="#CD5407FF", depth=30),
        label("Ability1", "", pos=(0, 16), size=(280, 30), font_size=20, depth=31),
        label("Ability2", "", pos=(0, -16), size=(280, 30), font_size=20, depth=31)]})
    timer = inactive({"name": "Timer", "pos": [250, -215, 0], "children": [
        sprite("Background", "white", (0, 0), (200, 34), color="#02DBA5FF", depth=30),
        label("Time", "", size=(190, 30), font_size=22, color="#FFFDE5FF", depth=31)]})
    discount = inactive({"name": "Discount", "pos": [440, 110, 0], "children": [
        sprite("Badge", "white", (0, 0), (220, 70), color="#DF3C00FF", depth=30),
        label("Title", "", pos=(0, 16), size=(210, 28), font_size=18, depth=31),
        label("TimeLeft", "", pos=(0, -14), size=(210, 30), font_size=22, color="#FFD504FF", depth=31)]})
    children = [
        sprite("Background", "white", size=(4000, 4000), color="#3A5A8CFF", depth=0),
        anchored("Top", "Top", (0, -96), [label("TitleLabel", "滑板", size=(900, 64), font_size=44, depth=3)]),
        anchored("TopLeft", "TopLeft", (130, -96), [
            button("BackButton", "返回", (0, 0), ("PushScreen", "FrontUI"), size=(200, 64))]),
        carousel,
        # The arrows flank the shown board's name, under the carousel: beside it they would cover its outer cards.
        calls_button("PreviousButton", "<", (-380, -75), "#BoardScreen", "OnPreviousClick", size=(80, 80), depth=40),
        calls_button("NextButton", ">", (380, -75), "#BoardScreen", "OnNextClick", size=(80, 80), depth=40),
        label("Name", "", pos=(0, -75), size=(600, 48), font_size=34, depth=12),
        inactive({"name": "ThemePower", "pos": [0, -75, 0], "children": [
            label("Title", "", size=(600, 48), font_size=34, color="#FFE14DFF", depth=12),
            label("Caption", "", pos=(0, -40), size=(600, 30), font_size=22, depth=12)]}),
        label("PowerCaption", "", pos=(0, -115), size=(600, 30), font_size=22, color="#DDE7EEFF", depth=12),
        sprite("PowerIcon", "white", (-250, -150), (28, 28), color="#FFE14DFF", depth=12),
        label("Description", "", pos=(0, -150), size=(460, 30), font_size=22, depth=12),
        label("Limited", "", pos=(0, -185), size=(700, 30), font_size=20, color="#0374A5FF", depth=12),
        shifter, board_action_button("ActionButton", (250, -280)), ribbon, combine, timer, discount,
        texture("ModelView", "", size=(1280, 720), depth=25), model_stage(),
        widget("CharacterGuide", (160, 260), pos=(-470, -250))]
    root = screen_root("BoardScreen", children, panel_depth=2)
    root["components"][0] = {"type": "BoardScreen", "fields": {
        "nameLabel": {"ref": "Name#UILabel"}, "staticPowerupLabel": {"ref": "PowerCaption#UILabel"},
        "descriptionLabel": {"ref": "Description#UILabel"}, "powerIcon": {"ref": "PowerIcon#UISprite"},
        "themeLimitedLabel": {"ref": "Limited#UILabel"}, "eventRibbon": {"ref": "EventRibbon"},
        "ribbonLabels": [{"ref": "EventRibbon/Line%d#UILabel" % i} for i in (1, 2, 3)],
        "_selectButton": {"ref": "ActionButton#BoardActionButtonView"},
        "_hoverboardThemeShifter": {"ref": "ThemeRow#UIHoverboardThemeShifter"},
        "themePower": {"ref": "ThemePower"}, "themePowerLabel": {"ref": "ThemePower/Title#UILabel"},
        "staticLabel": {"ref": "ThemePower/Caption#UILabel"}, "CombineAbility": {"ref": "CombineAbility"},
        "abilityLabel1": {"ref": "CombineAbility/Ability1#UILabel"},
        "abilityLabel2": {"ref": "CombineAbility/Ability2#UILabel"}, "TimerParent": {"ref": "Timer"},
        "timerLabel": {"ref": "Timer/Time#UILabel"}, "DiscountObj": {"ref": "Discount"},
        "discountTimeLeft": {"ref": "Discount/TimeLeft#UILabel"}, "discountTimetitle": {"ref": "Discount/Title#UILabel"},
        "scrollAnchor": {"ref": "Carousel/Anchor3D"}, "overlayParent": {"ref": "Carousel/Overlays"},
        "scrollGrid": {"ref": "Carousel/Grid"}, "_cellWidth": 260, "modelStage": {"ref": "#UIModelStage"}, "stageModelScale": 2, "riderScale": 3,
        "characterGuide": {"ref": "CharacterGuide#UIWidget"}}}
    root["components"].append(model_stage_component((0, -400000, 0)))
    return root


def medal_popup(name, anchor_field):
    """A medal award the player cannot redeem yet: name, description, the medals needed on the button."""
    root = screen_root(name, [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(640, 440), color="#2C3E66FF", depth=40),
        widget("ModelAnchor", (200, 200), pos=(0, 60)),
        label("Name", "", pos=(0, 170), size=(580, 50), font_size=34, depth=42),
        label("Desc", "", pos=(0, -60), size=(560, 80), font_size=22, depth=42),
        inactive(sprite("NotBought", "white", (-230, 170), (40, 40), color="#FFB300FF", depth=42)),
        inactive(sprite("Bought", "white", (-230, 170), (40, 40), color="#35B04AFF", depth=42)),
        calls_button("BuyButton", "", (0, -160), "#" + name, "OnBuyClick", size=(240, 64), colour="button_green",
                     depth=42),
        button("CloseButton", "X", (290, 190), ("ClosePopup", ""), size=(56, 56), depth=42),
        texture("ModelView", "", size=(1280, 720), depth=41), model_stage()],
        popup=True, panel_depth=40)
    root["components"][0] = {"type": name, "fields": {
        anchor_field: {"ref": "ModelAnchor"}, "NameLabel": {"ref": "Name#UILabel"}, "DescLabel": {"ref": "Desc#UILabel"},
        "BtnLabel": {"ref": "BuyButton/Label#UILabel"}, "NotBoughtObj": {"ref": "NotBought"},
        "BoughtObj": {"ref": "Bought"}}}
    if name == "MedalBoardPopup":
        root["components"][0]["fields"]["modelStage"] = {"ref": "#UIModelStage"}
        root["components"].append(model_stage_component((0, -500000, 0)))
    else:
        root["children"] = root["children"][:-2]
    return root


HAND_MADE_SCREENS["BoardScreen"] = board_screen
HAND_MADE_POPUPS["MedalCharacterPopup"] = lambda: medal_popup("MedalCharacterPopup", "_characterAnchor")
HAND_MADE_POPUPS["MedalBoardPopup"] = lambda: medal_popup("MedalBoardPopup", "_modelAnchor")


# ---- the mail box and the mail detail -----------------------------------------------------------------

MAIL_STATE_ICONS = ["icon_new", "icon_missions", "checkmark", "icon_classyclock", "white"]


def mail_get_button():
    """The expanded row's claim button; the row wires its tap itself (rows are copies of the template)."""
    node = sprite("GetButton", "button_green", (180, -50), (140, 44), color=BUTTON_COLOURS["button_green"], depth=9,
                  extra=[{"type": "UIButton"}])
    node["components"][0]["fields"]["collider"] = True
    node["children"] = [label("Label", "领 取", size=(124, 32), font_size=22, depth=10)]
    return node


def mail_item_template():
    """One row of the mail box, kept hidden: the popup copies it under the table for every mail."""
    path = "MailItemTemplate/"
    icons = [hidden_node(sprite("State%d" % i, name, (0, 0), (44, 44), sliced=False, depth=8))
             for i, name in enumerate(MAIL_STATE_ICONS)]
    # Expanding grows the row to its open height (the row sets the target from its text) and back.
    row = sprite("MailItemTemplate", "panel_bg", (0, 0), (560, 96), color="#2C4A7AFF", depth=5, extra=[
        {"type": "UIButton"},
        {"type": "TweenSize", "enabled": False, "fields": {"from": [560, 96], "to": [560, 170], "duration": 0.2,
                                                           "method": "EaseOut"}}])
    row["components"][0]["fields"]["collider"] = True
    row["active"] = False
    row["children"] = [
        sprite("IconBg", "icon_award_bg_small", (-226, 0), (64, 64), sliced=False, depth=7, extra=[]),
        hidden_node({"name": "Head", "pos": [-226, 0, 0], "children": [
            sprite("AvatarSprite", "icon_random_character", (0, 0), (64, 64), sliced=False, depth=7),
            hidden_node(texture("AvatarTexture", "", size=(64, 64), depth=8))]}),
        hidden_node(sprite("FriendGiftIcon", "icon_ultimate_gift", (-196, -26), (30, 30), sliced=False,
                           depth=9)),
        label("Title", "", pos=(10, 16), size=(380, 36), font_size=26, depth=8, align="Left"),
        label("Time", "", pos=(10, -22), size=(380, 28), font_size=20, color="#C8D8F0FF", depth=8,
              align="Left"),
        sprite("Arrow", "icon_back_menu", (246, 0), (28, 28), sliced=False, depth=8),
        badge("RedPoint", pos=(262, 34), active=False),
        hidden_node({"name": "Container", "pos": [0, -80, 0], "children": [
            label("Name", "", pos=(0, 20), size=(500, 28), font_size=20, depth=8, align="Left"),
            label("Content", "", pos=(0, -16), size=(500, 58), font_size=20, depth=8, align="Left",
                  overflow="ResizeHeight"),
            mail_get_button()]})]
    row["children"][0]["children"] = icons
    ref = lambda p: {"ref": path + p}
    row["components"].append({"type": "MailItem", "fields": {
        "m_iconBgSprite": ref("IconBg#UISprite"), "m_bagckgroundSprite": {"ref": "MailItemTemplate#UISprite"},
        "m_titleLabel": ref("Title#UILabel"), "m_timeLabel": ref("Time#UILabel"),
        "m_container": ref("Container"), "m_nameLabel": ref("Container/Name#UILabel"),
        "m_contentLabel": ref("Container/Content#UILabel"), "m_getButton": ref("Container/GetButton"),
        "m_redPoint": ref("RedPoint"), "m_stateIcons": [ref("IconBg/State%d" % i) for i in range(5)],
        "m_tweeens": [{"ref": "MailItemTemplate#TweenSize"}],
        "m_headContainer": ref("Head"), "m_avatarSprite": ref("Head/AvatarSprite#UISprite"),
        "m_avatarTexture": ref("Head/AvatarTexture#UITexture"), "m_friendGiftIcon": ref("FriendGiftIcon")}})
    return row


def game_notice_entry():
    """The holiday notice's entry beside the mail box title: shown only while the notice window is open."""
    node = sprite("GameNotice", "button_blue", (-250, 256), (120, 48), color=BUTTON_COLOURS["button_blue"], depth=6,
                  extra=[{"type": "UIButton", "fields": {"onClick": [{"target": "GameNotice#GameNotice",
                                                                      "method": "Click"}]}},
                         {"type": "GameNotice"}])
    node["components"][0]["fields"]["collider"] = True
    node["children"] = [sprite("Icon", "icon_new", (-38, 0), (32, 32), sliced=False, depth=7),
                        label("Label", "公告", pos=(14, 0), size=(70, 36), font_size=22, depth=7)]
    return node


def my_mail_popup():
    """The mail box: a clipped list of mail rows, the delete-all button with its confirmation, the hint
    shown without mail."""
    calls = lambda name, text, pos, method, size=(200, 56), colour="button_blue": calls_button(
        name, text, pos, "#MyMailPopup", method, size=size, colour=colour, depth=14)
    scroll = {"name": "Scroll", "components": [
        {"type": "UIPanel", "fields": {"depth": 44, "clipping": "SoftClip", "clipRegion": [0, -10, 600, 420]}},
        {"type": "UIScrollView", "fields": {"movement": "Vertical", "dragEffect": "Momentum",
                                            "restrictWithinPanel": True}}],
              "children": [{"name": "Table", "pos": [-280, 190, 0], "components": [
                  {"type": "UITable", "fields": {"columns": 1, "padding": [0, 4]}}]}]}
    drag = widget("DragArea", (600, 420), pos=(0, -10), depth=3, extra=[
        {"type": "UIDragScrollView", "fields": {"scrollView": {"ref": "Scroll#UIScrollView"}}}])
    drag["components"][0]["fields"]["collider"] = True
    confirm = hidden_node({"name": "DeleteTips", "children": [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=20),
        sprite("Frame", "panel_bg", size=(420, 220), color="#1F2A44FF", depth=21),
        label("Text", "确定删除所有已读且没有奖励的邮件吗？", pos=(0, 40), size=(380, 80), font_size=24, depth=22),
        calls_button("SureButton", "确定", (-100, -60), "#MyMailPopup", "OnSureDelete", size=(160, 56),
                     colour="button_green", depth=23),
        calls_button("CancelButton", "取消", (100, -60), "#MyMailPopup", "OnCancelDelete", size=(160, 56),
                     depth=23)]})
    root = screen_root("MyMailPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(660, 600), color="#1F2A44FF", depth=1),
        label("TitleLabel", "我的邮件", pos=(0, 256), size=(400, 50), font_size=34, depth=4),
        drag, scroll,
        hidden_node(label("EmptyTips", "暂时没有邮件", pos=(0, 0), size=(400, 40), font_size=26, depth=4,
                          color="#C8D8F0FF")),
        calls("DeleteButton", "删除已读", (0, -258), "OnClickDelete"),
        button("CloseButton", "X", (300, 270), ("ClosePopup", ""), size=(56, 56)),
        game_notice_entry(), mail_item_template(), confirm], popup=True, panel_depth=43)
    root["components"][0] = {"type": "MyMailPopup", "fields": {
        "m_mailItem": {"ref": "MailItemTemplate#MailItem"}, "m_scrollView": {"ref": "Scroll#UIScrollView"},
        "m_scrollTable": {"ref": "Scroll/Table#UITable"}, "m_deleteTipsPopup": {"ref": "DeleteTips"},
        "m_emptyTips": {"ref": "EmptyTips"}}}
    return root


def mail_detail_popup():
    """One mail: title, text, the row of reward icons, the action and delete buttons, and the panel
    that confirms a gift sent back to a friend."""
    calls = lambda name, text, pos, method, size=(200, 60), colour="button_blue": calls_button(
        name, text, pos, "#MailDetailPopup", method, size=size, colour=colour, depth=14)
    award = hidden_node(sprite("AwardItem", "icon_award_bg_small", (0, 0), (96, 96), sliced=False, depth=6))
    award["children"] = [sprite("Icon", "icon_coin", (0, 6), (260, 260), sliced=False, depth=7),
                         label("Num", "", pos=(0, -40), size=(110, 28), font_size=20, depth=8)]
    award["components"].append({"type": "MailAwardItem", "fields": {
        "iconBg": {"ref": "Body/AwardItem#UISprite"}, "icon": {"ref": "Body/AwardItem/Icon#UISprite"},
        "numLabel": {"ref": "Body/AwardItem/Num#UILabel"}}})
    body = {"name": "Body", "pos": [0, 0, 0], "children": [
        label("Title", "", pos=(0, 200), size=(560, 48), font_size=30, depth=4),
        label("Content", "", pos=(0, 90), size=(540, 150), font_size=22, depth=4, align="Left",
              overflow="ShrinkContent"),
        {"name": "AwardGrid", "pos": [0, -50, 0], "components": [
            {"type": "UIGrid", "fields": {"cellWidth": 110, "cellHeight": 110, "maxPerLine": 5}}]},
        award]}
    buttons = {"name": "Buttons", "pos": [0, -200, 0], "children": [
        calls("GetAwardButton", "领 取", (-120, 0), "ClickGetAwardHandler", colour="button_green"),
        calls("DeleteButton", "删除", (120, 0), "ClickDeleteHandler")]}
    gift = hidden_node({"name": "GiftTip", "children": [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=20),
        sprite("Frame", "panel_bg", size=(420, 220), color="#2C3E66FF", depth=21),
        label("Text", "已回赠好友一块滑板！", pos=(0, 40), size=(380, 60), font_size=26, depth=22),
        calls_button("OkButton", "好的", (0, -60), "#MailDetailPopup", "CloseGiftTipHandler", size=(160, 56),
                     colour="button_green", depth=23)]})
    root = screen_root("MailDetailPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(640, 520), color="#1F2A44FF", depth=1),
        body, buttons,
        calls("CloseButton", "X", (290, 230), "CloseHandler", size=(56, 56)), gift], popup=True, panel_depth=45)
    root["components"][0] = {"type": "MailDetailPopup", "fields": {
        "m_mailTitle": {"ref": "Body/Title#UILabel"}, "m_mailContent": {"ref": "Body/Content#UILabel"},
        "m_awardGrid": {"ref": "Body/AwardGrid#UIGrid"}, "m_awardItem": {"ref": "Body/AwardItem"},
        "m_getAwardBtn": {"ref": "Buttons/GetAwardButton"},
        "m_getAwardLabel": {"ref": "Buttons/GetAwardButton/Label#UILabel"},
        "m_deleteBtn": {"ref": "Buttons/DeleteButton"}, "m_giftTip": {"ref": "GiftTip"}}}
    return root


HAND_MADE_POPUPS["MyMailPopup"] = my_mail_popup
HAND_MADE_POPUPS["MailDetailPopup"] = mail_detail_popup


# ---- the top bar and the slide-in banners -------------------------------------------------------------

def top_bar():
    """The menus' top bar: best score on the left, hoverboards and keys in the centre, coins and the
    settings button on the right; the bar's own widget is sized to the container by the controller."""
    def counter(name, icon, icon_colour, method, width=170):
        node = sprite(name, "panel_bg", (0, 0), (width, 44), color="#2B3A40FF", depth=2, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": "#TopBar", "method": method}]}}])
        node["components"][0]["fields"]["collider"] = True
        node["children"] = [
            sprite("Shadow", "panel_bg", (0, -3), (width, 44), color="#00000055", depth=1),
            sprite("Icon", icon, (-width // 2 + 26, 0), (34, 34), color=icon_colour, sliced=False, depth=3),
            label("Label", "0", pos=(14, 0), size=(width - 60, 36), font_size=26, align="Right", depth=3)]
        return node

    def layout(name, alignment, children):
        return {"name": name, "components": [{"type": "HorizontalLayout", "fields": {
            "alignment": alignment, "padding": 12}}], "children": children}

    settings = counter("Settings", "icon_settings", "#FFFFFFFF", "SettingsClicked", width=56)
    settings["children"][2]["active"] = False
    settings["children"].append(hidden_node(sprite("RedDot", "white", (22, 16), (14, 14), color="#E53935FF",
                                                   depth=4)))
    hoverboards = counter("Hoverboards", "icon_upgrades_hoverboard", "#FFFFFFFF", "RovuriredizClicked")
    hoverboards["children"].append(hidden_node({"name": "Tutorial", "pos": [70, 16, 0], "components": [
        {"type": "UISprite", "fields": {"atlas": ATLAS, "spriteName": "white", "width": 16, "height": 16,
                                        "color": "#FFE14DFF", "depth": 5}}]}))
    root = {"name": "TopBar", "layer": "UI", "components": [
        {"type": "UIWidget", "fields": {"width": 1280, "height": 56}},
        {"type": "UIPanel", "fields": {"depth": 90}},
        {"type": "TopBar", "fields": {
            "_background": {"ref": "Background#UISprite"}, "_settingsIcon": {"ref": "Right/Settings/Icon#UISprite"},
            "_coinboxFunds": {"ref": "Right/Coins#UISprite"},
            "_coinboxFundsBackground": {"ref": "Right/Coins/Shadow#UISprite"},
            "_scoreLabel": {"ref": "Left/Score/Label#UILabel"},
            "_rovuriredizLabel": {"ref": "Center/Hoverboards/Label#UILabel"},
            "_keysLabel": {"ref": "Center/Keys/Label#UILabel"}, "_coinsLabel": {"ref": "Right/Coins/Label#UILabel"},
            "_leftLayout": {"ref": "Left#HorizontalLayout"}, "_centerLayout": {"ref": "Center#HorizontalLayout"},
            "_rightLayout": {"ref": "Right#HorizontalLayout"},
            "m_settingsRed": {"ref": "Right/Settings/RedDot#UISprite"}}}],
        "children": [
            sprite("Background", "white", (0, 0), (1280, 56), color="#FFFFFFFF", depth=0),
            layout("Left", "Left", [counter("Score", "icon_score", "#FFFFFFFF", "ScoreClicked", width=200)]),
            layout("Center", "Center", [hoverboards, counter("Keys", "icon_key", "#FFFFFFFF", "ScoreClicked",
                                                             width=130)]),
            layout("Right", "Right", [counter("Coins", "icon_coin", "#FFFFFFFF", "CoinboxClicked", width=210),
                                      settings])]}
    # The keys counter opens nothing of its own.
    root["children"][2]["children"][1]["components"] = root["children"][2]["children"][1]["components"][:1]
    return root


def try_effect_skill_finish_popup():
    """The end of an effect-skill trial run: the closing text and one OK that ends the run."""
    root = screen_root("TryEffectSkillFinishPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(640, 400), color="#2C3E66FF", depth=1),
        label("TitleLabel", "特效试用", pos=(0, 140), size=(580, 56), font_size=36, depth=3),
        label("ContentLabel", "", pos=(0, 20), size=(560, 120), font_size=26, depth=3),
        game_button("OkButton", "OK", (0, -130), "TryEffectSkillFinishPopup", "OkClicked",
                    sprite_name="button_green")],
        popup=True, panel_depth=40)
    root["components"][0] = {"type": "TryEffectSkillFinishPopup",
                             "fields": {"labelContent": {"ref": "ContentLabel#UILabel"}}}
    return root


# The front screen's popups.
HAND_MADE_POPUPS.update({name: (lambda n=name, k=lines: tip_popup(n, k)) for name, lines in TIP_POPUPS.items()})
HAND_MADE_POPUPS["TutorialDoubleCoinsPopup"] = double_coins_tip


# ---- the social and missions tips: the lines the popup moves ------------------------------------------

def with_moving_line(root, line, group_name, field, at):
    """Puts a tip's line in a group of its own at the line's place, so that the popup's moves of it
    (small offsets from where it stands) are local to that group; the field names the line."""
    children = root["children"]
    i = next(k for k, c in enumerate(children) if c["name"] == line)
    node = children[i]
    pos = node["pos"]
    node["pos"] = list(at) + [0]
    children[i] = {"name": group_name, "pos": [pos[0] - at[0], pos[1] - at[1], 0], "children": [node]}
    fields = root["components"][0]["fields"]
    fields["labels"] = [{"ref": "%s/%s#UILabel" % (group_name, line)} if r["ref"] == line + "#UILabel" else r
                        for r in fields["labels"]]
    fields[field] = {"ref": "%s/%s#UILabel" % (group_name, line)}
    return root


def social_tip_popup():
    root = with_moving_line(tip_popup("TutorialFacebookPopup", TIP_POPUPS["TutorialFacebookPopup"]), "Line0", "Top",
                            "topLabel", (0, 9.5))
    # The reward line: its two texts and the coin between them.
    fields = root["components"][0]["fields"]
    fields["line2Label1"], fields["line2Label2"] = {"ref": "Line2#UILabel"}, {"ref": "Line3#UILabel"}
    root["children"].append(sprite("Line2Coin", "icon_coin", (-20, 70), (28, 28), sliced=False, depth=4))
    fields["line2CoinSprite"] = {"ref": "Line2Coin#UISprite"}
    return root


def missions_tip_popup():
    last = "Line%d" % (TIP_POPUPS["TutorialMissionPopup"] - 1)
    return with_moving_line(tip_popup("TutorialMissionPopup", TIP_POPUPS["TutorialMissionPopup"]), last, "Bottom",
                            "bottomTitle", (14, 0))


HAND_MADE_POPUPS.update({"TutorialFacebookPopup": social_tip_popup, "TutorialMissionPopup": missions_tip_popup})
HAND_MADE_POPUPS.update(PRIZE_POPUPS)
HAND_MADE_SCREENS.update(CHALLENGE_SCREENS)
HAND_MADE_POPUPS["CelebrationPopup"] = lambda: celebration_prize_buttons(celebration_popup())
HAND_MADE_POPUPS.update({n: (lambda n=n: menu_notice(n, *MENU_NOTICES[n])) for n in MENU_NOTICES})
HAND_MADE_POPUPS.update({"WelcomePopup": welcome_popup, "SettingsPopup": settings_popup, "AboutPopup": about_popup,
                         "Revive5tPopup": revive_5t_popup, "RevivePopup": revive_popup,
                         "TryEffectSkillFinishPopup": try_effect_skill_finish_popup})


def two_button_popup(name, screen_type, fields, text_name, buttons, text=""):
    """A small popup of the framework: a text and its buttons, each calling an operation of the popup."""
    root = screen_root(name, [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(560, 300), color="#2C3E66FF", depth=1),
        label(text_name, text, pos=(0, 40), size=(500, 120), font_size=28, depth=3, overflow="ResizeHeight")] + [
        calls_button(b_name, b_text, pos, "#" + screen_type, method, size=(200, 64), depth=4)
        for b_name, b_text, pos, method in buttons], popup=True, panel_depth=40)
    root["components"][0] = {"type": screen_type, "fields": fields}
    return root


def confirm_remove_friend_popup():
    return two_button_popup("ConfirmRemoveFriendPopup", "ConfirmPupop", {"tip": {"ref": "Tip#UILabel"}}, "Tip", [
        ("OkButton", "确定", (-120, -90), "OnOKBtn"), ("CancelButton", "取消", (120, -90), "OnCancalBtn")])


def replace_warning_popup():
    return two_button_popup("ReplaceWarningPopup", "ReplaceWarningPopup", {"TextLabel": {"ref": "Text#UILabel"}},
                            "Text", [("OkButton", "确定", (0, -90), "OkClickButton")])


def upgrades_quick_popup():
    """The quick upgrades popup; its coin box sends the player to the quick coin shop and back."""
    root = placeholder("UpgradesUI_quick", True)
    coinbox = sprite("CoinboxButton", "button_green", (200, -120), (150, 64), color=BUTTON_COLOURS["button_green"],
                     depth=2, extra=[{"type": "UIButton", "fields": {"onClick": [
                         {"target": "CoinboxButton#UpgradeCoinboxButton", "method": "OnClick"}]}},
                                     {"type": "UpgradeCoinboxButton"}])
    coinbox["components"][0]["fields"]["collider"] = True
    coinbox["children"] = [sprite("Icon", "icon_coin", (-44, 0), (30, 30), sliced=False, depth=3),
                           label("Label", "金币", pos=(16, 0), size=(90, 40), font_size=24, depth=3)]
    root["children"][-1]["pos"] = [-120, -120, 0]  # the close button moves aside for the coin box
    root["children"].append(coinbox)
    return root


def pay_rules_panel(root):
    """The payment rules a payment popup folds in and out: "more" shows them over the other ways' tips,
    a tap on the background takes them away again."""
    target = "RuleTips#RuleTipContainerHelper"
    more = sprite("MoreButton", "button_blue", (220, 150), (120, 44), color=BUTTON_COLOURS["button_blue"], depth=4,
                  extra=[{"type": "UIButton", "fields": {"onClick": [{"target": target, "method": "OnClickMore"}]}}])
    more["components"][0]["fields"]["collider"] = True
    more["children"] = [label("Label", "规则", size=(100, 36), font_size=22, depth=5)]
    background = sprite("Background", "panel_bg", (0, 20), (520, 200), color="#14203AF0", depth=6, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": target, "method": "OnBackgroud"}]}}])
    background["components"][0]["fields"]["collider"] = True
    rules = {"name": "Rules", "children": [
        sprite("Outline", "panel_bg", (0, 20), (530, 210), color="#FFFFFFFF", depth=5),
        background,
        label("Text", "支付成功后道具立即到账；如遇问题请联系客服。", pos=(0, 20), size=(480, 160), font_size=22,
              depth=7)]}
    # a group, not the label itself: a label a script links to keeps its layout text in every language
    other = group("OtherPayTips", (0, -60), [label("Label", "也可使用其他支付方式", size=(480, 36), font_size=20,
                                                   color="#C8D2E0FF", depth=3)])
    panel = {"name": "RuleTips", "components": [{"type": "RuleTipContainerHelper", "fields": {
        "ruleTips": {"ref": "RuleTips/Rules"}, "otherPayTips": {"ref": "RuleTips/OtherPayTips"},
        "outline": {"ref": "RuleTips/Rules/Outline#UISprite"}, "bgOutline": {"ref": "RuleTips/Rules/Outline"},
        "bg": {"ref": "RuleTips/Rules/Background"}, "flagOtherPayTips": True}}],
             "children": [more, other, rules]}
    root["children"].append(panel)
    return root


HAND_MADE_POPUPS.update({"ConfirmRemoveFriendPopup": confirm_remove_friend_popup,
                         "ReplaceWarningPopup": replace_warning_popup, "UpgradesUI_quick": upgrades_quick_popup,
                         "ThreePayPackagePopup": lambda: pay_rules_panel(placeholder("ThreePayPackagePopup", True))})

def with_revive_privilege(root, pos):
    """A profile page's revive privilege: tapping it explains the privilege in front of the queue."""
    root["children"].append(button("RevivePrivilegeButton", "复活特权", pos, ("PushPopup", "RevivePopup"),
                                   size=(200, 56)))
    return root


# ---- the player's profile: the info cards, the account and avatar popups, the nickname popups ---------
# Their scripts find the widgets by these names; labels the scripts fill start empty.

PROFILE_ATLAS = "UI/Atlases/Profile"
PROFILE_PARTS = "Prefabs/UI"


def psprite(name, sprite_name, pos=(0, 0), size=(64, 64), depth=0, color="#FFFFFFFF"):
    """A sprite of the profile atlas (avatars, frames, medals, rank and badge icons)."""
    node = sprite(name, sprite_name, pos, size, color=color, depth=depth, sliced=False)
    node["components"][0]["fields"]["atlas"] = PROFILE_ATLAS
    return node


def avatar_item(name, pos, size=96, depth=20, extra=None):
    """The avatar widget: the built-in avatar, the WeChat picture in its place, the frame over both."""
    node = {"name": name, "pos": [pos[0], pos[1], 0], "components": [{"type": "AvatarItem"}] + (extra or []),
            "children": [psprite("Avatar", "slick", size=(size, size), depth=depth),
                         inactive(texture("Picture", "", size=(size, size), depth=depth)),
                         inactive(psprite("Frame", "AvatarFrame_1", size=(size + 24, size + 24), depth=depth + 1))]}
    return node


def text(name, pos, size=(300, 34), font_size=24, align="Left", depth=20, color="#FFFFFFFF"):
    return label(name, "", pos=pos, size=size, font_size=font_size, align=align, depth=depth, color=color)


def caption(name, zh, pos, size=(200, 30), font_size=20, align="Left", depth=20, color="#B8C7E6FF"):
    return label(name, zh, pos=pos, size=size, font_size=font_size, align=align, depth=depth, color=color)


def calls(name, zh, pos, target, method, size=(180, 56), colour="button_blue", depth=21):
    return calls_button(name, zh, pos, "#" + target, method, size=size, colour=colour, depth=depth)


def badge_button(name, icon, zh, pos, popup):
    node = button(name, "", pos, ("PushPopup", popup), size=(150, 56))
    node["children"] = [psprite("Icon", icon, (-50, 0), (40, 40), depth=22),
                        label("Label", zh, pos=(18, 0), size=(100, 40), font_size=20, depth=22)]
    for c in node["components"]:
        if c["type"] == "UISprite":
            c["fields"]["depth"] = 21
    return node


def account_avatar():
    """The front screen's player card avatar (the player's picture in its frame), the menus' account
    button."""
    node = widget("Avatar", (48, 48), pos=(-150, 0), depth=3, extra=[
        {"type": "AvatarItem"},
        {"type": "MyAccountButton"},
        {"type": "UIButton", "fields": {"onClick": [
            {"target": "BottomRight/Fly/PlayerCard/Avatar#MyAccountButton", "method": "OnClick"}]}}],
        children=avatar_item("Avatar", (0, 0), size=48, depth=3)["children"])
    node["components"][0]["fields"]["collider"] = True
    return node


def info_card_main(own, target):
    """The widgets of a profile card; the own card's controls call the operations of target."""
    main = [
        avatar_item("Avatar", (-410, 170), extra=[{"type": "UIButton", "fields": {"onClick": [
            {"target": "#" + target, "method": "OnClickAvatar"}]}}] if own else None),
        text("NameLabel", (-130, 200), size=(300, 40), font_size=30),
        caption("LevelCaption", "等级", (-260, 150), size=(80, 30)),
        text("LevelLabel", (-160, 150), size=(120, 30)),
        inactive(psprite("Vip", "cjhy_003", (60, 200), (56, 28), depth=21)),
        caption("RankCaption", "月度排名", (-260, 100), size=(120, 30)),
        text("MonthRankLabel", (-130, 100), size=(150, 30), font_size=20),
        text("MaxRankLabel", (40, 100), size=(150, 30), font_size=20),
        caption("TrophyCaption", "冲榜奖杯", (-260, 50), size=(120, 30)),
        psprite("WeekTrophy", "icon_gold_medal", (-180, 50), (40, 40), depth=21),
        caption("NoWeekTrophy", "无", (-180, 50), size=(60, 30), align="Center"),
        psprite("MaxTrophy", "icon_gold_medal", (-100, 50), (40, 40), depth=21),
        caption("NoMaxTrophy", "无", (-100, 50), size=(60, 30), align="Center"),
        caption("PvpCaption", "段位", (0, 50), size=(80, 30)),
        psprite("PvpSeason", "PVP_dwxtb_2_001", (80, 50), (36, 36), depth=21),
        psprite("PvpMax", "PVP_dwxtb_2_001", (130, 50), (36, 36), depth=21),
        text("CharacterName", (-420, 0), size=(220, 30), font_size=22),
        text("CharacterCount", (-420, -35), size=(220, 30), font_size=20),
        widget("CharacterAnchor", (160, 180), pos=(-300, -200)),
        text("BoardName", (-60, 0), size=(220, 30), font_size=22),
        text("BoardCount", (-60, -35), size=(220, 30), font_size=20),
        widget("BoardAnchor", (200, 120), pos=(-20, -170)),
        text("TreasureCount", (200, 0), size=(240, 30), font_size=20),
        group("Treasures", (290, -110), [
            {**sprite("Slot%d" % i, "panel_bg", ((i % 2) * 110 - 55, -(i // 2) * 80 + 40), (96, 68),
                      color="#1F2A44FF", depth=20),
             "children": [psprite("Icon", "treasure_slot", (0, 6), (40, 40), depth=21),
                          label("Level", "", pos=(0, -22), size=(90, 22), font_size=16, depth=22)]}
            for i in range(4)]),
        badge_button("ReviveBadge", "badge_revive", "复活", (-300, -270), "RevivePopup"),
        badge_button("DoubleCoinBadge", "badge_double_coins", "双倍", (-140, -270), "TutorialDoubleCoinsPopup"),
        inactive(badge_button("TenTimesBadge", "badge_ten_times", "十倍", (20, -270), "TenTimesScorePopup")),
    ]
    if own:
        main += [
            caption("IdCaption", "ID", (130, 150), size=(40, 30)),
            text("IdLabel", (280, 150), size=(200, 30), font_size=20),
            calls("CopyButton", "复制", (420, 150), target, "CopyMyId", size=(100, 44)),
            calls("ChangeNameButton", "改名", (300, 200), target, "OnClickChangeName", size=(100, 44)),
            inactive(calls("ShareButton", "分享", (360, -270), target, "OnClickShare", size=(140, 56),
                           colour="button_green")),
        ]
    else:
        main += [
            calls("AddFriendButton", "加好友", (250, -270), "PlayerInfoPopup", "OnClickAddFriend", size=(160, 56),
                  colour="button_green"),
            inactive(calls("DeleteFriendButton", "删除好友", (250, -270), "PlayerInfoPopup", "OnClickDeleteFriend",
                           size=(160, 56))),
        ]
    if not own:
        main += [caption("MaxScoreCaption", "最高分", (130, 150), size=(100, 30)),
                 text("MaxScoreLabel", (240, 150), size=(200, 30))]
    return main


def info_card(name, own):
    """The profile card of the player info popup (another player) and the own info popup."""
    main = info_card_main(own, name)
    if own:
        main.append(calls("AccountButton", "账号", (200, -270), name, "OnClickAccount", size=(140, 56)))
    title = "我的信息" if own else "玩家信息"
    root = screen_root(name, [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(1040, 600), color="#2C3E66FF", depth=10),
        label("Title", title, pos=(0, 262), size=(600, 50), font_size=34, depth=20),
        calls("CloseButton", "X", (490, 270), name, "CloseButton", size=(56, 56)),
        {"name": "MainView", "children": main},
        inactive({"name": "WaitView", "children": [
            label("Waiting", "正在读取玩家信息…", size=(600, 50), font_size=30, depth=20)]}),
        texture("ModelView", "", size=(1280, 720), depth=30),
        model_stage()], popup=True, panel_depth=46)
    root["components"][0] = {"type": name}
    root["components"].append(model_stage_component((0, -700000 if own else -600000, 0)))
    return root


def my_account_popup():
    panel = [
        label("Title", "", pos=(0, 230), size=(500, 50), font_size=34, depth=20),
        avatar_item("Avatar", (-240, 120), extra=[{"type": "UIButton", "fields": {"onClick": [
            {"target": "#MyAccountPopup", "method": "OnClickAvatar"}]}}]),
        inactive(psprite("Avatar/PVPFrame", "PVP_dwk_1", (-240, 120), (120, 120), depth=22)),
        group("Name", (-80, 150), [caption("Caption", "", (0, 0), size=(120, 30)),
                                   text("Value", (150, 0), size=(240, 34), font_size=26)]),
        group("ID", (-80, 100), [caption("Caption", "", (0, 0), size=(120, 30)),
                                 {**text("Value", (150, 0), size=(240, 34), font_size=24),
                                  "components": text("Value", (0, 0), size=(240, 34), font_size=24)["components"] + [
                                      {"type": "UIButton", "fields": {"onClick": [
                                          {"target": "#MyAccountPopup", "method": "CopyMyId"}]}}]},
                                 sprite("Underline", "white", (150, -18), (150, 2), color="#B8C7E6FF", depth=20)]),
        group("Account", (-80, 30), [
            caption("Caption", "", (0, 0), size=(120, 30)),
            text("PhoneNumber", (150, 0), size=(200, 30)),
            {**calls("BindButton", "", (330, 0), "MyAccountPopup", "OnClickBoundTelphoneButton", size=(170, 50)),
             "children": [label("Label", "", size=(160, 40), font_size=20, depth=22),
                          sprite("Dot", "white", (80, 22), (14, 14), color="#E53935FF", depth=23)]},
            inactive(widget("BindingPhoneButton", (10, 10)))]),
        label("Tip", "", pos=(0, -40), size=(560, 60), font_size=18, depth=20, color="#B8C7E6FF"),
        group("Invite", (0, -130), [
            {**calls("WeChatButton", "", (-110, 0), "MyAccountPopup", "InviteWCBtn", size=(200, 56), colour="button_green"),
             "children": [label("Label", "", size=(190, 44), font_size=22, depth=22)]},
            {**calls("QQButton", "", (110, 0), "MyAccountPopup", "InviteQQBtn", size=(200, 56)),
             "children": [label("Label", "", size=(190, 44), font_size=22, depth=22)]},
            inactive(widget("ThirdButton", (10, 10)))]),
        inactive(widget("RedeemButton", (10, 10))),
        calls("QuestionMark", "?", (270, 230), "MyAccountPopup", "OnClickQuestionMark", size=(48, 48)),
        calls("CloseButton", "X", (330, 230), "MyAccountPopup", "OnClickCloseButton", size=(48, 48))]
    # the PVP frame stands over the avatar, as its child
    frame = panel.pop(2)
    frame["name"] = "PVPFrame"
    frame["pos"] = [0, 0, 0]
    panel[1]["children"].append(frame)
    root = screen_root("MyAccountPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(720, 540), color="#2C3E66FF", depth=10),
        {"name": "Panel", "children": panel}], popup=True, panel_depth=47)
    # the invitations and the phone row show only where the switches allow them
    root["components"][0] = {"type": "MyAccountPopup"}
    return root


def my_avatar_cell():
    node = sprite("MyAvatarCell", "panel_bg", size=(100, 100), color="#1F2A44FF", depth=20, extra=[
        {"type": "MyAvatarPopupCell"},
        {"type": "UIButton", "fields": {"onClick": [{"target": "#MyAvatarPopupCell", "method": "OnClickAvatar"}]}}])
    node["components"][0]["fields"]["collider"] = True
    node["layer"] = "UI"
    node["children"] = [psprite("Avatar", "slick", size=(84, 84), depth=21),
                        inactive(texture("Picture", "", size=(84, 84), depth=21)),
                        inactive(psprite("Select", "avatar_select", size=(104, 104), depth=22))]
    return node


def my_avatar_frame_item():
    node = sprite("MyAvatarFrameItem", "panel_bg", size=(110, 110), color="#1F2A44FF", depth=20, extra=[
        {"type": "MyAvatarFrameItem"},
        {"type": "UIButton", "fields": {"onClick": [{"target": "#MyAvatarFrameItem", "method": "OnClick"}]}}])
    node["components"][0]["fields"]["collider"] = True
    node["layer"] = "UI"
    node["children"] = [psprite("Frame", "AvatarFrame_1", size=(96, 96), depth=21),
                        inactive(psprite("Selected", "avatar_select", size=(114, 114), depth=22))]
    return node


def bind_wechat_button():
    node = calls_button("BindWechatButton", "绑定微信", (0, 0), "#MyAvatarPopup", "ClickBindWechatHandler",
                        size=(100, 100), colour="button_green", depth=21)
    node["layer"] = "UI"
    # the popup that makes the button sets what a tap calls
    node["components"][1]["fields"]["onClick"] = []
    return node


def my_avatar_popup():
    root = screen_root("MyAvatarPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(720, 560), color="#2C3E66FF", depth=10),
        label("Title", "更换头像", pos=(0, 240), size=(500, 50), font_size=34, depth=20),
        group("Tabs", (0, 180), [
            calls("AvatarTab", "头像", (-110, 0), "MyAvatarPopup", "OnAvatarTab", size=(200, 50)),
            {**calls("FrameTab", "头像框", (110, 0), "MyAvatarPopup", "OnFrameTab", size=(200, 50)),
             "children": [label("Label", "头像框", size=(190, 40), font_size=24, depth=22),
                          inactive(sprite("Red", "white", (92, 20), (14, 14), color="#E53935FF", depth=23))]}]),
        {"name": "AvatarPanel", "children": [group("Grid", (0, 90), [])]},
        inactive({"name": "FramePanel", "children": [
            caption("OwnedCaption", "已拥有", (-300, 110), size=(160, 30)),
            group("Owned", (0, 50), []),
            caption("NoneOwned", "还没有头像框", (0, 50), size=(300, 30), align="Center"),
            caption("UnownedCaption", "未拥有", (-300, -30), size=(160, 30)),
            group("Unowned", (0, -90), []),
            inactive({"name": "Detail", "pos": [0, -40, 0], "children": [
                sprite("Back", "panel_bg", size=(560, 200), color="#1F2A44F0", depth=30),
                psprite("Frame", "AvatarFrame_1", (-200, 0), (110, 110), depth=31),
                label("Name", "", pos=(60, 50), size=(360, 40), font_size=26, depth=31),
                label("Desc", "", pos=(60, -20), size=(360, 80), font_size=20, depth=31),
                calls("CloseDetail", "X", (250, 70), "MyAvatarPopup", "OnFrameTab", size=(44, 44), depth=32)]})]}),
        calls("CloseButton", "X", (330, 250), "MyAvatarPopup", "OnClickCloseButton", size=(48, 48))],
        popup=True, panel_depth=48)
    root["components"][0] = {"type": "MyAvatarPopup"}
    return root


def nickname_popup():
    field = {"name": "Input", "pos": [0, 20, 0], "components": [
        {"type": "UISprite", "fields": {"atlas": ATLAS, "spriteName": "panel_bg", "type": "Sliced", "width": 360,
                                        "height": 64, "color": "#FFFFFFFF", "depth": 20, "collider": True}},
        {"type": "UIInput", "fields": {"label": {"ref": "Input/Text#UILabel"}, "characterLimit": 8}}],
        "children": [label("Text", "", size=(340, 50), font_size=30, color="#1F2A44FF", depth=21)]}
    root = screen_root("NickNamePopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(600, 420), color="#2C3E66FF", depth=10),
        label("Title", "", pos=(0, 160), size=(520, 50), font_size=32, depth=20),
        label("Desc", "", pos=(0, 100), size=(520, 40), font_size=22, depth=20),
        field,
        label("Tips", "", pos=(0, -50), size=(520, 40), font_size=18, depth=20, color="#B8C7E6FF"),
        calls("ConfirmButton", "确定", (0, -140), "NickNamePopup", "OnClick", size=(220, 64), colour="button_green"),
        calls("CloseButton", "X", (270, 180), "NickNamePopup", "CloseButton", size=(48, 48))],
        popup=True, panel_depth=49)
    root["components"][0] = {"type": "NickNamePopup", "fields": {
        "_title": {"ref": "Title#UILabel"}, "_desc": {"ref": "Desc#UILabel"}, "_tips": {"ref": "Tips#UILabel"},
        "nickNameText": {"ref": "Input/Text#UILabel"}, "inputSaved": {"ref": "Input#UIInput"}}}
    return root


def confirm_change_nickname():
    root = screen_root("ConfirmChangeNickName", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(560, 340), color="#2C3E66FF", depth=10),
        label("Title", "修改昵称", pos=(0, 120), size=(500, 50), font_size=32, depth=20),
        label("Desc", "", pos=(0, 30), size=(500, 80), font_size=24, depth=20),
        {**calls("SureButton", "", (0, -100), "ConfirmChangeNickName", "SureButton", size=(220, 64),
                 colour="button_green"),
         "children": [psprite("Key", "icon_key_small", (-60, 0), (32, 32), depth=22),
                      label("Label", "10", pos=(20, 0), size=(100, 44), font_size=28, depth=22)]},
        calls("CloseButton", "X", (250, 140), "ConfirmChangeNickName", "ClosePopup", size=(48, 48))],
        popup=True, panel_depth=50)
    root["components"][0] = {"type": "ConfirmChangeNickName", "fields": {"_desc": {"ref": "Desc#UILabel"}}}
    return root


HAND_MADE_POPUPS.update({"PlayerInfoPopup": lambda: info_card("PlayerInfoPopup", False),
                         "MyInfoPopup": lambda: info_card("MyInfoPopup", True),
                         "MyAccountPopup": my_account_popup, "MyAvatarPopup": my_avatar_popup,
                         "NickNamePopup": nickname_popup, "ConfirmChangeNickName": confirm_change_nickname})
PROFILE_TEMPLATES = {"MyAvatarCell": my_avatar_cell, "MyAvatarFrameItem": my_avatar_frame_item,
                     "BindWechatButton": bind_wechat_button}


# ---- the my-info screen: the own card as a page, and the missions page, behind a footer -------------

MY_INFO_PAGE = "Prefabs/UI/MyInfo/MyInfoPage"
CARD_SCALE = 0.88


def my_info_page():
    """The own profile card as a page of the my-info screen; the avatar carries the red dot that shows
    until the player first taps it."""
    main = info_card_main(True, "MyInfoPage")
    avatar = main[0]
    avatar["children"].append(inactive(sprite("RedDot", "white", (40, 40), (20, 20), color="#E53935FF", depth=24)))
    for node in main:
        if node["name"] == "CharacterAnchor":
            node["components"].append({"type": "UIButton", "fields": {"onClick": [
                {"target": "#MyInfoPage", "method": "OnClickCharacter"}]}})
            node["components"][0]["fields"]["collider"] = True
        if node["name"] == "BoardAnchor":
            node["components"].append({"type": "UIButton", "fields": {"onClick": [
                {"target": "#MyInfoPage", "method": "OnClickHoverboard"}]}})
            node["components"][0]["fields"]["collider"] = True
    return {"name": "MyInfoPage", "layer": "UI", "components": [
        {"type": "UIWidget", "fields": {"width": 1040, "height": 580}},
        {"type": "MyInfoPage"}, model_stage_component((0, -800000, 0))],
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


# ---- the phone-binding rows of the settings popup and the bound-number popup -------------------------

def add_phone_binding_rows(rows):
    """The binding rows of the settings popup: their title, red dot and the (masked) bound number."""
    for row in rows:
        base = "Grid/" + row["name"]
        if row["name"] == "BindingPhoneRow":
            kind, fields = "BindingPhoneButton", {
                "labelButton": {"ref": base + "/Label#UILabel"}, "spriteRedPoint": {"ref": base + "/RedPoint#UISprite"},
                "theDescription": {"ref": base + "/Desc#UILabel"}}
        elif row["name"] == "BindPhoneUnifyRow":
            kind, fields = "BindPhoneUnifyButton", {
                "m_titleLabel": {"ref": base + "/Label#UILabel"}, "spriteRedPoint": {"ref": base + "/RedPoint#UISprite"},
                "m_descLabel": {"ref": base + "/Desc#UILabel"}, "m_awardGo": {"ref": base + "/Award"},
                "m_awardKey": {"ref": base + "/Award/Key"}, "m_awardCharacter": {"ref": base + "/Award/Character"}}
            row["children"].append(inactive(group("Award", (150, 0), [
                sprite("Key", "white", (0, 0), (20, 20), color="#3D7BD9FF", depth=5),
                inactive(sprite("Character", "white", (0, 0), (20, 20), color="#FFD126FF", depth=5))])))
        else:
            continue
        row["components"][0]["fields"]["collider"] = True
        row["components"] += [{"type": kind, "fields": fields}, {"type": "UIButton", "fields": {"onClick": [
            {"target": base + "#" + kind, "method": "OnClick"}]}}]
        row["children"] += [label("Desc", "", pos=(40, -12), size=(260, 20), font_size=14, depth=5),
                            badge("RedPoint", pos=(176, 16), active=False)]


def bound_telphone_number_popup():
    root = screen_root("BoundTelphoneNumberPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(520, 320), color="#2C3E66FF", depth=10),
        label("MainTitle", "已绑定手机号", pos=(0, 110), size=(460, 44), font_size=30, depth=20),
        label("GameInfo", "此账号已绑定手机号，可在新设备上用它找回游戏数据。", pos=(0, 20), size=(440, 90),
              font_size=22, depth=20),
        calls("OkButton", "确定", (0, -100), "BoundTelphoneNumberPopup", "OnClick", size=(180, 56)),
        calls("CloseButton", "X", (240, 140), "BoundTelphoneNumberPopup", "CloseClick", size=(48, 48))],
        popup=True, panel_depth=52)
    root["components"][0] = {"type": "BoundTelphoneNumberPopup"}
    return root


HAND_MADE_POPUPS["BoundTelphoneNumberPopup"] = bound_telphone_number_popup


# ---- the data-move popup: binding a phone number with an SMS code, moving the data to a new one -----

def data_move_input(name, hint, pos, size, limit):
    """A one-line input of the data-move popup on a panel: the label shows the typed text, or the hint while it is empty."""
    node = sprite(name, "panel_bg", pos, size, color="#1B2A4AFF", depth=3, extra=[
        {"type": "UIInput", "fields": {"label": {"ref": name + "/Label#UILabel"}, "defaultText": hint,
                                       "characterLimit": limit}}])
    node["components"][0]["fields"]["collider"] = True
    node["children"] = [label("Label", hint, size=(size[0] - 24, size[1] - 12), font_size=24, depth=4,
                              color="#C8D2E6FF", align="Left")]
    return node


def data_move_popup():
    """The phone binding: the number and its SMS code, the code button's countdown, confirm and help."""
    target = "MoveDataPopup"
    root = screen_root("DataMovePopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(660, 440), color="#2C3E66FF", depth=1),
        with_text_id(label("MainTitle", "绑定手机号", pos=(0, 170), size=(520, 44), font_size=30, depth=3),
                     "BOUND_CELLPHONE_NUMBER"),
        label("PhoneCaption", "手机号", pos=(-250, 90), size=(100, 40), font_size=22, depth=3),
        data_move_input("PhoneInput", "请输入手机号", (40, 90), (440, 56), 11),
        label("CodeCaption", "验证码", pos=(-250, 10), size=(100, 40), font_size=22, depth=3),
        data_move_input("CodeInput", "请输入验证码", (-50, 10), (260, 56), 6),
        game_button("GetButton", "获取验证码", (185, 10), target, "OnClickGetButton", size=(190, 56),
                    sprite_name="button_green"),
        inactive(label("SecondTitle", "请输入正确的手机号", pos=(0, -52), size=(560, 36), font_size=22,
                       color="#FF8A80FF", depth=3)),
        inactive(with_text_id(label("ConfirmCodeTile", "验证码错误", pos=(0, -84), size=(560, 32), font_size=20,
                                    color="#FF8A80FF", depth=3), "INPUT_CODE_ERROR_CONFIRM_CODE")),
        game_button("OkButton", "确定", (0, -150), target, "OkClicked", sprite_name="button_green"),
        game_button("HelpButton", "?", (250, 170), target, "OnClickHelpButton", size=(50, 50)),
        game_button("CloseButton", "X", (305, 195), target, "OnCloseButton", size=(56, 56))],
        popup=True, panel_depth=42)
    root["components"][0] = {"type": "MoveDataPopup", "fields": {
        "mainTitle": {"ref": "MainTitle#UILabel"}, "secondTitle": {"ref": "SecondTitle#UILabel"},
        "inputTelphone": {"ref": "PhoneInput#UIInput"}, "inputConfirmCode": {"ref": "CodeInput#UIInput"},
        "getButtonLable": {"ref": "GetButton/Label#UILabel"}, "getButtonSprite": {"ref": "GetButton#UISprite"},
        "getConfirmButton": {"ref": "GetButton"}, "confirmCodeTile": {"ref": "ConfirmCodeTile#UILabel"}}}
    return root


HAND_MADE_POPUPS["DataMovePopup"] = data_move_popup


# ---- the Game Center connect reward -----------------------------------------------------------------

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


# ---- the Facebook side: the connect reward popup and the social-connect button -------------------------

def facebook_payout_popup():
    """The social-connect reward, with the social network's badge."""
    return connect_reward_popup("FacebookPayoutPopup", [
        sprite("Disc", "panel_bg", (0, 0), (150, 150), color="#3B5998FF", depth=42),
        label("Letter", "f", pos=(12, -6), size=(120, 130), font_size=120, color="#FFFFFFFF", depth=43),
        label("Caption", "Facebook", pos=(0, -96), size=(170, 30), font_size=20, color="#DDE7EEFF", depth=43)],
        "+5000")


HAND_MADE_POPUPS["FacebookPayoutPopup"] = facebook_payout_popup


def social_login_looks(node, path, looks):
    """Replaces a social-connect button's label by its looks, one shown at a time by the button's
    script: looks = (name, number of text lines, shown at start); path is the button's path from the
    layout's root. Returns a function giving the reference of a path below the button."""
    width = node["components"][0]["fields"]["width"]
    # The captions draw over the button's own fill.
    depth = max(4, node["components"][0]["fields"].get("depth", 0) + 1)

    def look(name, lines, active):
        rows = [label("Label%d" % (i + 1), "", pos=(12, (lines - 1) * 9 - i * 18), size=(width - 36, 18),
                      font_size=14, depth=depth) for i in range(lines)]
        entry = {"name": name, "children": rows}
        if not active:
            entry["active"] = False
        return entry

    node["children"] = [c for c in node["children"] if c["name"] != "Label"] + [look(*l) for l in looks]
    node["components"][0]["fields"]["collider"] = True
    return lambda rel: {"ref": path + ("/" + rel if not rel.startswith("#") else rel)}


def facebook_login_button(node, path):
    """The social-connect button with its five looks and the script that switches them by the hub's
    state."""
    ref = social_login_looks(node, path, [("Connecting", 1, False), ("TryAgain", 2, False), ("Failed", 2, False),
                                          ("LogIn", 3, True), ("LogInNoReward", 2, False)])
    node["components"].append({"type": "FacebookLoginButton", "fields": {
        "_connecting": ref("Connecting"), "_connectionFailedTryAgain": ref("TryAgain"),
        "_connectionFailed": ref("Failed"), "_logIn": ref("LogIn"), "_logInNoReward": ref("LogInNoReward"),
        "_loginToHalvexLabel1": ref("LogIn/Label1#UILabel"), "_loginToHalvexLabel2": ref("LogIn/Label2#UILabel"),
        "_loginToHalvexLabel3": ref("LogIn/Label3#UILabel"), "_connectLabel": ref("Connecting/Label1#UILabel"),
        "_canNotConnectLabel": ref("TryAgain/Label1#UILabel"), "_tryAgainLabel": ref("TryAgain/Label2#UILabel"),
        "_canNotConnectLabel1": ref("Failed/Label1#UILabel"), "_tryAgainLabel1": ref("Failed/Label2#UILabel"),
        "_noLoginToHalvexLabel1": ref("LogInNoReward/Label1#UILabel"),
        "_noLoginToHalvexLabel2": ref("LogInNoReward/Label2#UILabel"), "buttonFill": ref("#UISprite")}})
    return node


def game_center_login_button(node, path):
    """The Game Center login button with its four looks, switched by the Game Center state."""
    ref = social_login_looks(node, path, [("Connecting", 1, False), ("TryAgain", 2, False), ("Failed", 2, False),
                                          ("LogIn", 3, True)])
    node["components"].append({"type": "GameCenterButton", "fields": {
        "_connecting": ref("Connecting"), "_connectionFailedTryAgain": ref("TryAgain"),
        "_connectionFailed": ref("Failed"), "_loginToGameCenter": ref("LogIn"),
        "_loginToHalvexLabel1": ref("LogIn/Label1#UILabel"), "_loginToHalvexLabel2": ref("LogIn/Label2#UILabel"),
        "_loginToHalvexLabel3": ref("LogIn/Label3#UILabel"), "_connectLabel": ref("Connecting/Label1#UILabel"),
        "_canNotConnectLabel": ref("TryAgain/Label1#UILabel"), "_tryAgainLabel": ref("TryAgain/Label2#UILabel"),
        "_canNotConnectLabel1": ref("Failed/Label1#UILabel"), "_tryAgainLabel1": ref("Failed/Label2#UILabel")}})
    return node


def game_center_front_row():
    """The settings' Game Center row (shown on the iPhone only): a player not signed in is told where to
    sign in."""
    row = sprite("GameCenterRow", "button_green", (0, -230), (380, 52), color="#35B04AFF", depth=4, extra=[
        {"type": "UIButton"}, {"type": "GameCenterFrontButton"}])
    row["components"][0]["fields"]["collider"] = True
    row["children"] = [label("Label", "Game Center", size=(340, 40), font_size=24, depth=5)]
    row["active"] = False
    return row


# ---- the friend views: ranked and crew rows, the friends and leaderboard screens, the brag popup ------

FRIENDS_UI = "Prefabs/UI/Friends/"
FRIEND_PICTURE = "Textures/Friends/DefaultFriend"
BONUS_FRIEND_PICTURE = "Textures/Friends/BonusFriend"


def friend_rank_row(name, component, size, font, plate=None):
    """A ranked row: the faint background the row shades, rank, picture, name and score (the local
    player's row colours the three labels); plate: a colour drawn under the row (for dark texts)."""
    w, h = size
    pic = h - 6
    text_h = min(h - 4, font + 12)
    fields = {"friendRank": {"ref": "Rank#UILabel"}, "friendName": {"ref": "Name#UILabel"},
              "friendScore": {"ref": "Score#UILabel"}, "friendPicture": {"ref": "Picture#UITexture"},
              "friendBackground": {"ref": "Background#UISprite"}, "dummyImage": FRIEND_PICTURE}
    x0 = -w // 2
    children = [sprite("Plate", "white", (0, 0), (w, h - 2), color=plate, depth=3)] if plate else []
    children += [
        sprite("Background", "white", (0, 0), (w, h - 2), color="#FFFFFF00", depth=4),
        label("Rank", "", pos=(x0 + 22, 0), size=(40, text_h), font_size=font, depth=6,
              color="#1F2A44FF" if plate else "#FFE14DFF"),
        texture("Picture", FRIEND_PICTURE, pos=(x0 + 44 + pic // 2, 0), size=(pic, pic), depth=5),
        label("Name", "", pos=(x0 + 50 + pic + (w - 150 - pic) // 2, 0), size=(w - 150 - pic, text_h),
              font_size=font, depth=6, align="Left"),
        label("Score", "", pos=(w // 2 - 50, 0), size=(92, text_h), font_size=font, depth=6, align="Right")]
    return {"name": name, "layer": "UI", "components": [
        {"type": "UIWidget", "fields": {"width": w, "height": h}}, {"type": component, "fields": fields}],
        "children": children}


def friend_crew_row():
    """A crew row: picture, name, the poke button (its icon shown while a poke is offered); the collect
    button or the progress bar is added by the row at its collect position."""
    # The button's look is its icon: hidden, with the tap area gone, while no poke is offered.
    poke = widget("PokeButton", (90, 50), pos=(315, 0), depth=6, extra=[
        {"type": "FriendCrewPokeHelper", "fields": {"pokeIcon": {"ref": "PokeButton/Icon#UISprite"}}}])
    icon = sprite("Icon", "button_blue", (0, 0), (90, 50), color="#3D7BD9FF", depth=6)
    icon["children"] = [sprite("Heart", "attention_heart", (-26, 0), (28, 28), sliced=False, depth=7),
                        label("Label", "戳一下", pos=(12, 0), size=(56, 30), font_size=18, depth=7)]
    poke["children"] = [icon]
    return {"name": "CrewRow", "layer": "UI", "components": [
        {"type": "UIWidget", "fields": {"width": 720, "height": 76}},
        {"type": "FriendHelperCrew", "fields": {
            "collectButtonTemplate": FRIENDS_UI + "CollectButton", "progressBarTemplate": FRIENDS_UI + "ProgressBar",
            "friendName": {"ref": "Name#UILabel"}, "friendPicture": {"ref": "Picture#UITexture"},
            "friendBackground": {"ref": "Background#UISprite"}, "pokeHelper": {"ref": "PokeButton#FriendCrewPokeHelper"},
            "dummyImage": FRIEND_PICTURE, "dummyFriendImage": BONUS_FRIEND_PICTURE, "COLLECT_POSITION": [140, 0, 0]}}],
        "children": [
            sprite("Background", "white", (0, 0), (720, 72), color="#FFFFFF00", depth=4),
            texture("Picture", FRIEND_PICTURE, pos=(-320, 0), size=(64, 64), depth=5),
            label("Name", "", pos=(-170, 0), size=(220, 40), font_size=26, depth=6, align="Left"), poke]}


def friend_collect_button():
    node = sprite("CollectButton", "button_green", (0, 0), (200, 54), color="#35B04AFF", depth=6,
                  extra=[{"type": "UIButton"}])
    node["layer"] = "UI"
    node["children"] = [sprite("Pouch", "icon_coinPack_1", (-70, 0), (40, 40), sliced=False, depth=7),
                        label("Label", "领取奖励", pos=(18, 0), size=(140, 40), font_size=24, depth=7)]
    return node


def friend_progress_bar():
    bar = sprite("Bar", "white", (-20, -12), (200, 14), color="#1F2A44FF", depth=6, extra=[
        {"type": "UIProgressBar", "fields": {"foreground": {"ref": "Bar/Fill#UISprite"}}}])
    fill = sprite("Fill", "white", (0, 0), (200, 14), color="#8BCE3EFF", depth=7)
    fill["components"][0]["fields"]["pivot"] = "Left"
    fill["pos"] = [-100, 0, 0]
    bar["children"] = [fill]
    return {"name": "ProgressBar", "layer": "UI", "pos": [140, 0, 0], "components": [
        {"type": "FriendProgressHelper", "fields": {"label": {"ref": "Label#UILabel"},
                                                    "slider": {"ref": "Bar#UIProgressBar"},
                                                    "coinPouch": {"ref": "Pouch#UISprite"}}}],
        "children": [label("Label", "0 / 50 局", pos=(-20, 14), size=(200, 28), font_size=20, depth=7),
                     bar, sprite("Pouch", "icon_coinPack_1", (110, 0), (40, 40), sliced=False, depth=7)]}


def friend_login_row(name, width=700):
    """The social login row of the friend lists: the social-connect button with its looks."""
    button_node = sprite("Button", "button_blue", (0, 0), (width, 60), color="#3D7BD9FF", depth=6)
    button_node["children"] = [label("Label", "登录", size=(width - 40, 40), font_size=22, depth=7)]
    return {"name": name, "layer": "UI", "children": [facebook_login_button(button_node, "Button")]}


def friend_invite_row():
    node = sprite("Button", "button_green", (0, 0), (700, 60), color="#35B04AFF", depth=6, extra=[
        {"type": "UIButton"}, {"type": "FacebookInviteButton", "fields": {"_inviteFriends": {"ref": "Button/Label#UILabel"}}}])
    node["components"][0]["fields"]["collider"] = True
    node["children"] = [label("Label", "邀请好友", size=(660, 40), font_size=24, depth=7)]
    return {"name": "InviteRow", "layer": "UI", "children": [node]}


def friend_list(path, clip, cell, width=720):
    """A vertical list: the clipping scroll panel with its grid, a drag area and a scroll bar beside it.
    clip = (centre y, height) of the visible region; the grid's first row sits at its top."""
    cy, ch = clip
    scroll = {"name": "ScrollPanel", "components": [
        {"type": "UIPanel", "fields": {"depth": 3, "clipping": "SoftClip", "clipRegion": [0, cy, width, ch]}},
        {"type": "UIScrollView", "fields": {"movement": "Vertical", "dragEffect": "MomentumAndSpring",
                                            "restrictWithinPanel": True}}],
        "children": [{"name": "Grid", "pos": [0, cy + ch // 2 - cell // 2, 0], "components": [
            {"type": "UIGrid", "fields": {"arrangement": "Vertical", "sorting": "None", "cellWidth": width,
                                          "cellHeight": cell, "maxPerLine": 0, "hideInactive": True}}]}]}
    drag = widget("DragArea", (width, ch), pos=(0, cy), depth=1, extra=[
        {"type": "UIDragScrollView", "fields": {"scrollView": {"ref": path + "/ScrollPanel#UIScrollView"}}}])
    drag["components"][0]["fields"]["collider"] = True
    bar = sprite("ScrollBar", "white", (width // 2 + 12, cy), (6, ch), color="#FFFFFF40", depth=2)
    return [drag, scroll, bar]


def friends_footer(current):
    """The friends screens' footer: menu (back to the front screen), the friends leaderboard or crew,
    the weekly top run and the challenge prize; the footer writes their labels."""
    other = "LeaderboardUI_online" if current == "FriendsUI_online" else "FriendsUI_online"
    target = "Bottom/Footer#FriendsFooter"
    footer = group("Footer", (0, 0), [
        sprite("Bar", "white", (0, 0), (1280, 90), color="#1F2A44E6", depth=20),
        calls_button("MenuButton", "菜单", (-450, 0), target, "OnButtonBack", size=(200, 64), depth=21),
        button("FriendsButton", "排行榜", (-150, 0), ("PushScreen", other), size=(200, 64), depth=21),
        button("TopRunButton", "本周最佳", (150, 0), ("PushScreen", "TopRunUI"), size=(200, 64), depth=21),
        button("ChallengePrizeButton", "挑战奖励", (450, 0), ("PushScreen", "ChallengePrizeScreen"),
               size=(200, 64), sprite_name="button_green", depth=21)])
    footer["components"] = [{"type": "FriendsFooter", "fields": {
        "menuLabel": {"ref": "Bottom/Footer/MenuButton/Label#UILabel"},
        "friendsLabel": {"ref": "Bottom/Footer/FriendsButton/Label#UILabel"},
        "toprunLabel": {"ref": "Bottom/Footer/TopRunButton/Label#UILabel"},
        "challengePrizeLabel": {"ref": "Bottom/Footer/ChallengePrizeButton/Label#UILabel"}}}]
    return anchored("Bottom", "Bottom", (0, 45), [footer])


def friends_online_screen():
    list_path = "Center/List"
    root = screen_root("FriendsUI_online", [
        sprite("Background", "white", size=(4000, 4000), color="#2F4F7FFF", depth=0),
        anchored("Top", "Top", (0, -120), [
            with_text_id(label("TitleLabel", "好友", size=(600, 60), font_size=44, depth=3), "FRIENDS_FOOTER_FRIENDS")]),
        anchored("Center", "Center", (0, -10), [
            sprite("Frame", "panel_bg", size=(780, 470), color="#1F2A44C0", depth=1),
            label("CrewHeader", "好友 (0)", pos=(-240, 212), size=(300, 36), font_size=26, depth=3, align="Left"),
            hidden_node(label("NoFriends", "还没有好友", pos=(0, 0), size=(500, 44), font_size=28, depth=3)),
            group("List", (0, -16), friend_list(list_path, (0, 420), 80))]),
        friends_footer("FriendsUI_online")], panel_depth=2)
    root["components"][0] = {"type": "FriendsOnlineScreen", "fields": {
        "friendRowTemplate": FRIENDS_UI + "CrewRow", "inviteRowTemplate": FRIENDS_UI + "InviteRow",
        "facebookLoginWithBonusTemplate": FRIENDS_UI + "LoginRow",
        "facebookLoginWithoutBonusTemplate": FRIENDS_UI + "LoginRowNoBonus",
        "title": {"ref": "Top/TitleLabel#UILabel"}, "CrewHeader": {"ref": "Center/CrewHeader#UILabel"},
        "NoFriends": {"ref": "Center/NoFriends#UILabel"}, "_grid": {"ref": list_path + "/ScrollPanel/Grid#UIGrid"},
        "_scrollBar": {"ref": list_path + "/ScrollBar#UISprite"},
        "_scrollPanel": {"ref": list_path + "/ScrollPanel#UIScrollView"}}}
    return root


def leaderboard_online_screen():
    list_path = "Center/List"
    root = screen_root("LeaderboardUI_online", [
        sprite("Background", "white", size=(4000, 4000), color="#2F4F7FFF", depth=0),
        anchored("Top", "Top", (0, -120), [label("TitleLabel", "好友排行", size=(600, 60), font_size=44, depth=3)]),
        anchored("Center", "Center", (0, -10), [
            sprite("Frame", "panel_bg", size=(780, 470), color="#1F2A44C0", depth=1),
            group("List", (0, 0), friend_list(list_path, (0, 440), 66))]),
        friends_footer("LeaderboardUI_online")], panel_depth=2)
    root["components"][0] = {"type": "LeaderboardOnlineScreen", "fields": {
        "FriendPrefab": FRIENDS_UI + "HighScoreRow", "FacebookLoginPrefab": FRIENDS_UI + "LoginRow",
        "FacebookLoginNoBonusPrefab": FRIENDS_UI + "LoginRowNoBonus", "title": {"ref": "Top/TitleLabel#UILabel"},
        "_grid": {"ref": list_path + "/ScrollPanel/Grid#UIGrid"}, "_scrollBar": {"ref": list_path + "/ScrollBar#UISprite"},
        "_scrollPanel": {"ref": list_path + "/ScrollPanel#UIScrollView"}}}
    return root


def offline_screen(name, kind):
    """The friends screens of a player not signed in: what signing in gives, the login buttons with their
    bonus badges, the disclaimer and the way back."""
    def login(node_name, x, colour, labels, bonus):
        node = sprite(node_name, "button_blue", (x, -120), (360, 110), color=colour, depth=4)
        node["children"] = [label("Label%d" % (i + 1), "", pos=(0, 30 - 28 * i), size=(330, 28), font_size=22,
                                  depth=5) for i in range(labels)]
        return node

    # The social-connect button writes its own lines, by the hub's state.
    facebook = facebook_login_button(login("FacebookButton", -200, "#3D7BD9FF", 0, True), "Center/FacebookButton")
    facebook["children"] += [sprite("Bonus", "icon_coinPack_5", (150, 40), (56, 56), sliced=False, depth=6)]
    game_center = login("GameCenterButton", 200, "#35B04AFF", 3, True)
    bullets = group("Bullets", (0, 70), [
        label("Line%d" % (i + 1), "", pos=(30, 60 - 50 * i), size=(640, 40), font_size=24, depth=4, align="Left")
        for i in range(3)] + [sprite("Dot%d" % (i + 1), "white", (-330, 60 - 50 * i), (14, 14), color="#FFE14DFF",
                                     depth=4) for i in range(3)])
    root = screen_root(name, [
        sprite("Background", "white", size=(4000, 4000), color="#2F4F7FFF", depth=0),
        anchored("Top", "Top", (0, -96), [label("TitleLabel", "好友", size=(600, 60), font_size=44, depth=3)]),
        anchored("TopLeft", "TopLeft", (130, -96), [
            calls_button("BackButton", "返回", (0, 0), "#OfflineScreen", "OnButtonBack", size=(200, 64), depth=4)]),
        anchored("Center", "Center", (0, 0), [
            sprite("Frame", "panel_bg", size=(800, 480), color="#1F2A44C0", depth=1), bullets, facebook, game_center,
            label("Disclaimer", "", pos=(0, -210), size=(740, 30), font_size=16, color="#B8C4E0FF", depth=4)])],
        panel_depth=2)
    fields = {
        "FacebookBonus": {"ref": "Center/FacebookButton/Bonus"}, "facebookButton": {"ref": "Center/FacebookButton"},
        "gameCenterButton": {"ref": "Center/GameCenterButton"}, "bullets": {"ref": "Center/Bullets"},
        "topTitleLabel": {"ref": "Top/TitleLabel#UILabel"},
        "gamecenterButtonLabel1": {"ref": "Center/GameCenterButton/Label1#UILabel"},
        "gamecenterButtonLabel2": {"ref": "Center/GameCenterButton/Label2#UILabel"},
        "gamecenterButtonLabel3": {"ref": "Center/GameCenterButton/Label3#UILabel"},
        "bulletLine1Label": {"ref": "Center/Bullets/Line1#UILabel"},
        "bulletLine2Label": {"ref": "Center/Bullets/Line2#UILabel"},
        "bulletLine3Label": {"ref": "Center/Bullets/Line3#UILabel"},
        "disclaimerLabel": {"ref": "Center/Disclaimer#UILabel"},
        "spriteFacebookButton": {"ref": "Center/FacebookButton#UISprite"}, "offlineScreenType": kind}
    root["components"][0] = {"type": "OfflineScreen", "fields": fields}
    return root


def brag_send_button(name, pos, icon, method):
    node = calls_button(name, "", pos, "#BragPopup", method, size=(360, 110), depth=44)
    node["children"] = [sprite("Icon", icon, (-140, 0), (56, 56), sliced=False, depth=45)] + [
        label("Line%d" % (i + 1), "", pos=(36, 30 - 30 * i), size=(270, 30), font_size=20 if i else 24, depth=45,
              align="Left") for i in range(3)]
    node["components"].append({"type": "BragSendHelper", "fields": {
        "icon": {"ref": name + "/Icon#UISprite"}, "line1": {"ref": name + "/Line1#UILabel"},
        "line2": {"ref": name + "/Line2#UILabel"}, "line3": {"ref": name + "/Line3#UILabel"}}})
    return node


def brag_popup():
    """The brag: the friends the new best passed, ranked with the player (the brag list's grid), a
    message to them and a post; the share button and its reward box."""
    grid_panel = group("Both", (-200, 0), [
        sprite("ListBack", "white", (0, 0), (320, 360), color="#101828A0", depth=41),
        {"name": "ScrollPanel", "components": [
            {"type": "UIPanel", "fields": {"depth": 42, "clipping": "SoftClip", "clipRegion": [0, 0, 320, 350]}},
            {"type": "UIScrollView", "fields": {"movement": "Vertical", "dragEffect": "MomentumAndSpring",
                                                "restrictWithinPanel": True}}],
         "children": [{"name": "Grid", "pos": [0, 158, 0], "components": [
             {"type": "UIGrid", "fields": {"arrangement": "Vertical", "sorting": "None", "cellWidth": 300,
                                           "cellHeight": 33, "maxPerLine": 0, "hideInactive": True}}]}]}])
    empty_grid = lambda n: {"name": n, "children": [{"name": "Grid", "components": [  # noqa: E731
        {"type": "UIGrid", "fields": {"arrangement": "Vertical", "cellWidth": 300, "cellHeight": 33}}]}]}
    share = sprite("ShareButton", "white", (190, -170), (220, 56), color="#35B04AFF", depth=44, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": "ShareButton#BragButtonClick", "method": "BragToFriends"}]}},
        {"type": "BragButtonClick", "fields": {
            "brag": {"ref": "ShareButton/Icon"}, "box": {"ref": "ShareButton/Box#UISprite"},
            "buttonLable": {"ref": "ShareButton/Label#UILabel"}, "buttonSprite": {"ref": "ShareButton/Icon#UISprite"},
            "shareBox": {"ref": "#ShareBoxAwdManager"}}}])
    share["components"][0]["fields"]["collider"] = True
    share["children"] = [sprite("Icon", "weixin_01", (-80, 0), (40, 40), sliced=False, depth=45),
                         label("Label", "分享", pos=(16, 0), size=(140, 40), font_size=24, depth=45),
                         sprite("Box", "icon_MysteryBox_big", (96, 22), (36, 36), sliced=False, depth=46)]
    root = screen_root("BragPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(800, 500), color="#2C3E66FF", depth=40),
        with_text_id(label("TitleLabel", "炫耀", pos=(0, 210), size=(600, 50), font_size=36, depth=43), "UI_LAYOUT_BRAG"),
        grid_panel, hidden_node(empty_grid("Facebook")), hidden_node(empty_grid("GameCenter")),
        group("FacebookLoginButtonParent", (-200, 150), []), group("GameCenterLoginButtonParent", (-200, 150), []),
        hidden_node(label("Getting", "好友成绩加载中", pos=(-200, 0), size=(300, 40), font_size=22, depth=44)),
        brag_send_button("SendMessageButton", (190, 110), "attention_heart", "SendMessageButtonClicked"),
        brag_send_button("FacebookBragButton", (190, -30), "icon_score", "FacebookBragButtonClicked"),
        share,
        calls_button("CloseButton", "X", (370, 220), "#BragPopup", "CloseClicked", size=(56, 56), depth=44)],
        popup=True, panel_depth=40)
    root["components"][0] = {"type": "BragPopup", "fields": {
        "SendMessageButton": {"ref": "SendMessageButton#BragSendHelper"},
        "FacebookBragButton": {"ref": "FacebookBragButton#BragSendHelper"},
        "buttonLable": {"ref": "ShareButton/Label#UILabel"}, "buttonSprite": {"ref": "ShareButton/Icon#UISprite"},
        "box": {"ref": "ShareButton/Box#UISprite"}}}
    root["components"] += [{"type": "ShareBoxAwdManager"}, {"type": "FriendHandlerBrag", "fields": {
        "friendRowTemplate": FRIENDS_UI + "BragRow", "facebookLoginWithBonusTemplate": FRIENDS_UI + "LoginRowSmall",
        "facebookLoginWithoutBonusTemplate": FRIENDS_UI + "LoginRowSmall",
        "OnlineFacebookParent": {"ref": "Facebook"}, "OnlineGameCenterParent": {"ref": "GameCenter"},
        "OnlineBothNoBragParent": {"ref": "Both"}, "OnlineFacebookGrid": {"ref": "Facebook/Grid#UIGrid"},
        "OnlineGameCenterGrid": {"ref": "GameCenter/Grid#UIGrid"},
        "OnlineBothNoBragGrid": {"ref": "Both/ScrollPanel/Grid#UIGrid"},
        "FacebookLoginButtonParent": {"ref": "FacebookLoginButtonParent"},
        "GameCenterLoginButtonParent": {"ref": "GameCenterLoginButtonParent"}, "gettingLabel": {"ref": "Getting#UILabel"},
        "initialPositionBothGrid": [-200, 0, 0], "height": 33}}]
    return root


def gameover_friends_leaderboard():
    """The game-over screen's friends grid on the top-run page: the friends by score with the player's
    row; the brag button shows once a friend was passed."""
    # The list shows from y 75 to -80 of the page; the handler places its panel by the rows' pitch and
    # the clip height (the top of the list at clip / 2 + 140 + cell / 2 above the group).
    cell, clip, centre = 33, 155, -2
    group_y = centre - 156 - cell
    base = clip // 2 + 140 + cell // 2
    list_group = {"name": "FriendsLeaderboard", "pos": [0, group_y, 0], "components": [
        {"type": "GameOverLeaderboardHandler", "fields": {
            "_leaderboardGrid": {"ref": "Right/TopRunContent/FriendsLeaderboard/ScrollPanel/Grid#UIGrid"},
            "friendNoBragPrefab": FRIENDS_UI + "BragRow", "facebookLoginNoBonusPrefab": FRIENDS_UI + "LoginRowSmall",
            "loginFBPrefab": FRIENDS_UI + "LoginRowSmall",
            "bragButton": {"ref": "Right/TopRunContent/BragButton"}}}],
        "children": [{"name": "ScrollPanel", "pos": [0, base, 0], "components": [
            {"type": "UIPanel", "fields": {"depth": 6, "clipping": "SoftClip",
                                           "clipRegion": [0, centre - 5 - group_y - base, 236, clip]}},
            {"type": "UIScrollView", "fields": {"movement": "Vertical", "dragEffect": "MomentumAndSpring",
                                                "restrictWithinPanel": False}}],
            "children": [{"name": "Grid", "pos": [0, 16, 0], "components": [
                {"type": "UIGrid", "fields": {"arrangement": "Vertical", "sorting": "None", "cellWidth": 230,
                                              "cellHeight": cell, "maxPerLine": 0, "hideInactive": True}}]}]}]}
    brag = hidden_node(button("BragButton", "炫耀", (60, -180), ("PushPopup", "BragPopup"), size=(110, 44), depth=8,
                              sprite_name="button_green"))
    everyone = calls_button("AllFriendsButton", "好友排行", (-60, -180),
                            "Right/TopRunContent/FriendsLeaderboard#GameOverLeaderboardHandler",
                            "OpenFriendsLeaderboard", size=(110, 44), depth=8)
    return [list_group, brag, everyone]


HAND_MADE_SCREENS.update({"FriendsUI_online": friends_online_screen, "LeaderboardUI_online": leaderboard_online_screen,
                          "FriendsUI_offline": lambda: offline_screen("FriendsUI_offline", 1),
                          "LeaderboardUI_offline": lambda: offline_screen("LeaderboardUI_offline", 2)})
HAND_MADE_POPUPS["BragPopup"] = brag_popup
CHALLENGE_PARTS.update({
    "Friends/BragRow": lambda: friend_rank_row("BragRow", "FriendHelperBrag", (230, 33), 16),
    "Friends/HighScoreRow": lambda: friend_rank_row("HighScoreRow", "FriendHelperHighScore", (720, 62), 26,
                                                    plate="#DDE7EEFF"),
    "Friends/CrewRow": friend_crew_row, "Friends/CollectButton": friend_collect_button,
    "Friends/ProgressBar": friend_progress_bar, "Friends/LoginRow": lambda: friend_login_row("LoginRow"),
    "Friends/LoginRowNoBonus": lambda: friend_login_row("LoginRowNoBonus"),
    "Friends/LoginRowSmall": lambda: friend_login_row("LoginRowSmall", 224), "Friends/InviteRow": friend_invite_row})


# ---- sharing: the share card, the screenshot share frame, the celebration's share popups --------------

SHARE_QR = "Textures/Share/QRCode"
SHARE_BG = "Textures/Share/CardBackground"
SHARE_LOGO = "Textures/Halvex_logo"


def share_root(name, component, children, paint_order=0):
    """A widget tree of its own (the card draws only into its picture, the frame over the menus)."""
    return {"name": name, "layer": "UI", "components": [
        component, {"type": "UIRoot", "fields": {"manualWidth": 1280, "manualHeight": 720, "fitWidth": True,
                                                 "fitHeight": True}},
        {"type": "UIPanel", "fields": {"depth": 60 + paint_order}}], "children": children}


def share_camera():
    return {"name": "Camera", "layer": "UI", "pos": [0, 0, -1000], "components": [
        {"type": "Camera", "fields": {"orthographic": True, "orthographicSize": 360, "clearFlags": "SolidColor",
                                      "backgroundColor": "#1A2340FF", "cullingMask": 0}}]}


def print_screen_card():
    """The share card: the celebration card (logos, background, the screen capture, QR code, player
    panel) and the activity card (activity picture, portrait, nickname, caption)."""
    panel = inactive(group("PlayerPanel", (0, -250), [
        sprite("Back", "white", size=(760, 120), color="#101828C0", depth=20),
        sprite("PlayerIcon", "white", (-310, 0), (96, 96), color="#F2C14EFF", depth=21),
        texture("PlayerTex", SHARE_LOGO, (-310, 0), (96, 96), depth=21),
        label("PlayerName", "", pos=(40, 28), size=(560, 40), font_size=30, depth=22, align="Left"),
        label("Desc", "", pos=(40, -22), size=(560, 40), font_size=24, depth=22, align="Left")]))
    activity = inactive(group("Activity", (0, 0), [
        sprite("Background", "white", size=(1280, 720), color="#FFFFFFFF", depth=1),
        texture("HolidayPicture", SHARE_BG, (0, 60), (900, 480), depth=2),
        sprite("Avatar", "white", (-420, -250), (120, 120), color="#3D7BD9FF", depth=3),
        label("PlayerName", "", pos=(0, -230), size=(600, 44), font_size=32, depth=4),
        label("Title", "", pos=(0, -290), size=(900, 40), font_size=26, depth=4)]))
    children = [
        share_camera(),
        inactive(texture("Background", SHARE_BG, size=(1280, 720), depth=0)),
        texture("ScreenPicture", "", (0, 20), (1100, 620), depth=5),
        inactive(texture("Logo", SHARE_LOGO, (-500, 290), (200, 112), depth=10)),
        inactive(group("Logo2", (500, 300), [shadowed("Label", "轨影疾行", (0, 0), (240, 48), 34, "#F2C14EFF", depth=11)])),
        inactive(texture("QRCode", SHARE_QR, (540, -250), (150, 150), depth=12)),
        inactive(texture("ScratchPicture", SHARE_BG, (0, 0), (1280, 720), depth=6)),
        panel, activity]
    component = {"type": "PrintScreen", "fields": {
        "camera": {"ref": "Camera#Camera"}, "root": {"ref": "#UIRoot"}, "qrCode": {"ref": "QRCode#UITexture"},
        "logoIcon": {"ref": "Logo"}, "logo2": {"ref": "Logo2"}, "bg": {"ref": "Background"},
        "UITex": {"ref": "ScreenPicture#UITexture"}, "activityLayout": {"ref": "Activity"},
        "holidayShareUITex": {"ref": "Activity/HolidayPicture#UITexture"},
        "ScratchTexture": {"ref": "ScratchPicture#UITexture"}, "avator": {"ref": "Activity/Avatar#UISprite"},
        "playerName": {"ref": "Activity/PlayerName#UILabel"}, "title": {"ref": "Activity/Title#UILabel"},
        "backgroundSprite": {"ref": "Activity/Background#UISprite"}, "m_playerPanel": {"ref": "PlayerPanel"},
        "m_playerIcon": {"ref": "PlayerPanel/PlayerIcon#UISprite"},
        "m_playerTex": {"ref": "PlayerPanel/PlayerTex#UITexture"},
        "m_playerName": {"ref": "PlayerPanel/PlayerName#UILabel"}, "m_desc": {"ref": "PlayerPanel/Desc#UILabel"}}}
    return share_root("PrintScreen", component, children)


def screenshot_share_frame():
    """The screenshot share frame: the capture, a bottom bar with the logo, subtitle and QR code (only in
    the picture), then the share buttons under the framed picture."""
    t = "ScreenShotShareManager"
    bar = inactive(group("BottomBar", (0, -300), [
        sprite("Back", "white", size=(1280, 120), color="#101828FF", depth=20),
        texture("Logo", SHARE_LOGO, (-520, 0), (160, 90), depth=21),
        inactive(label("Subtitle", "", pos=(-40, 0), size=(620, 44), font_size=30, depth=22)),
        inactive(group("MyInfo", (-40, 0), [label("Label", "我的信息", size=(620, 44), font_size=30, depth=22)])),
        texture("QRCode", SHARE_QR, (540, 0), (104, 104), depth=21)]))
    panel = inactive(group("SharePanel", (0, -290), [
        game_button("WechatFriends", "微信好友", (-330, 0), t, "OnClickWechatFriendsShare", sprite_name="button_green",
                    depth=31),
        game_button("WechatTimeline", "朋友圈", (-80, 0), t, "OnClickWechatTimelineShare", sprite_name="button_green",
                    depth=31),
        game_button("QQ", "QQ", (170, 0), t, "OnClickQQShare", depth=31),
        game_button("Close", "关闭", (420, 0), t, "OnClickClose", size=(160, 64), depth=31)]))
    container = inactive(group("Container", (0, 0), [
        sprite("Dim", "white", size=(4000, 4000), color="#000000C0", depth=0),
        texture("FullTexture", "", size=(1280, 720), depth=5), bar, panel]))
    component = {"type": "ScreenShotShareManager", "fields": {
        "m_camera": {"ref": "Camera#Camera"}, "m_uiRoot": {"ref": "#UIRoot"}, "m_container": {"ref": "Container"},
        "m_fullTexture": {"ref": "Container/FullTexture#UITexture"},
        "m_qrCodeTexture": {"ref": "Container/BottomBar/QRCode#UITexture"},
        "m_bottomBar": {"ref": "Container/BottomBar"}, "m_sharePanel": {"ref": "Container/SharePanel"},
        "m_labelSubtitle": {"ref": "Container/BottomBar/Subtitle#UILabel"},
        "m_myInfoShare": {"ref": "Container/BottomBar/MyInfo"}}}
    root = share_root("ScreenShotShare", component, [share_camera(), container], paint_order=20)
    root["components"].append({"type": "UICamera", "fields": {"depth": 30}})
    return root


def share_popup():
    """The celebration's picture share: the screen capture in a frame and the three networks."""
    t = "SharePopup"
    center = {"name": "Center", "components": [{"type": "UIAnchor", "fields": {"side": "Center",
                                                                              "relativeOffset": [0, -0.5]}}],
              "children": [group("Content", (0, 360), [
                  sprite("Frame", "panel_bg", (0, 30), (760, 520), color="#2C3E66FF", depth=1),
                  texture("PrintBackground", SHARE_BG, (0, 60), (700, 400), depth=2),
                  texture("PrintTexture", "", (0, 60), (660, 372), depth=3),
                  texture("Logo", SHARE_LOGO, (-290, 220), (140, 78), depth=4),
                  shadowed("Logo2", "轨影疾行", (270, 220), (200, 40), 28, "#F2C14EFF", depth=4),
                  game_button("QQButton", "QQ", (-240, -180), t, "QQShare", depth=5),
                  game_button("WeixinButton", "微信", (0, -180), t, "WeixinShare", sprite_name="button_green", depth=5),
                  game_button("WeiboButton", "微博", (240, -180), t, "WeiboShare", depth=5),
                  game_button("CloseButton", "X", (350, 260), t, "ClosePopup", size=(56, 56), depth=6)])]}
    root = screen_root("SharePopup", [sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0), center],
                       popup=True, panel_depth=45)
    root["components"][0] = {"type": "SharePopup", "fields": {
        "printTexture": {"ref": "Center/Content/PrintTexture#UITexture"}, "CenterAnchor": {"ref": "Center#UIAnchor"}}}
    return root


def share_hongbao_popup():
    """The red-packet share: the packet and its three share buttons."""
    t = "ShareHongbao"
    root = screen_root("ShareHongbao", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Packet", "panel_bg", (0, 20), (520, 560), color="#D8342CFF", depth=1),
        sprite("Seal", "white", (0, 120), (140, 140), color="#F2C14EFF", depth=2),
        shadowed("Title", "分享红包", (0, 240), (460, 50), 36, "#FFE9A8FF", depth=3),
        label("Info", "分享给好友，一起领新年礼物", pos=(0, 10), size=(460, 40), font_size=24, depth=3),
        texture("Logo", SHARE_LOGO, (0, -70), (160, 90), depth=3),
        game_button("WechatSnsButton", "朋友圈", (-170, -190), t, "WechatSnsButton", size=(150, 60),
                    sprite_name="button_green", depth=4),
        game_button("WechatFriendsButton", "微信好友", (0, -190), t, "WechatFriendsButton", size=(150, 60),
                    sprite_name="button_green", depth=4),
        game_button("WeiboButton", "微博", (170, -190), t, "WeiboShare", size=(150, 60), depth=4),
        game_button("CloseButton", "X", (240, 280), t, "ClosePopup", size=(56, 56), depth=5)],
        popup=True, panel_depth=45)
    root["components"][0] = {"type": "ShareHongbao"}
    return root


def celebration_share_wiring(root):
    """The celebration's brag and red-packet buttons take taps, and its label template carries the share
    reward."""
    for node in root["children"]:
        if node["name"] != "RewardLabelTemplate":
            continue
        node["components"].append({"type": "ShareBoxAwdManager"})
        for child in node["children"]:
            if child["name"] in ("Brag", "Hongbao"):
                child["components"][0]["fields"]["collider"] = True
                child["components"].append({"type": "UIButton"})
    return root


_celebration_popup_layout = HAND_MADE_POPUPS["CelebrationPopup"]
HAND_MADE_POPUPS["CelebrationPopup"] = lambda: celebration_share_wiring(_celebration_popup_layout())
HAND_MADE_POPUPS["SharePopup"] = share_popup
HAND_MADE_POPUPS["ShareHongbao"] = share_hongbao_popup
EXTRA_POPUPS.append("SharePopup")
SHARE_PARTS = {"PrintScreen": print_screen_card, "ScreenShotShare": screenshot_share_frame}


# ---- the platform competition's duel popup -------------------------------------------------------------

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


# ---- the trophy duel: entry screen, rank rows, history, hints and rules -------------------------------
# The scripts fill every label they own; the texts here are what shows before (and the table's ids).

PVP_ATLAS = "UI/Atlases/Pvp"


def dsprite(name, sprite_name, pos=(0, 0), size=(64, 64), depth=0, color="#FFFFFFFF", sliced=False):
    """A sprite of the duel atlas (tier badges, level frames and banners, cup slots)."""
    node = sprite(name, sprite_name, pos, size, color=color, depth=depth, sliced=sliced)
    node["components"][0]["fields"]["atlas"] = PVP_ATLAS
    return node


def clipped_list(name, clip, cell_height, depth):
    """A clipping panel at the clip's centre with a scroll view over a one-column grid that keeps its
    children's order."""
    return {"name": name, "pos": [clip[0], clip[1], 0], "components": [
        {"type": "UIPanel", "fields": {"depth": depth, "clipping": "SoftClip",
                                       "clipRegion": [0, 0, clip[2], clip[3]]}},
        {"type": "UIScrollView", "fields": {"movement": "Vertical", "dragEffect": "MomentumAndSpring",
                                            "restrictWithinPanel": True}}],
            "children": [{"name": "Grid", "pos": [4, clip[3] / 2 - cell_height / 2, 0], "components": [
                {"type": "UIGrid", "fields": {"arrangement": "Horizontal", "sorting": "None", "maxPerLine": 1,
                                              "cellWidth": clip[2], "cellHeight": cell_height}}]}]}


def looping_list(node):
    """A clipped list whose few rows a looping list refills as they scroll: its grid stacks the rows
    downwards one per cell (the step the looping list moves a row by)."""
    grid = node["children"][0]
    grid["components"][0]["fields"].update({"arrangement": "Vertical", "maxPerLine": 0})
    grid["components"].append({"type": "LoopScrollView_QM"})
    return node


def drag_area(name, clip, scroll, depth, scroller="UIScrollView"):
    node = widget(name, (clip[2], clip[3]), pos=(clip[0], clip[1]), depth=depth, extra=[
        {"type": "UIDragScrollView", "fields": {"scrollView": {"ref": scroll + "#" + scroller}}}])
    node["components"][0]["fields"]["collider"] = True
    return node


def outlined(node):
    """A label drawn with a dark outline, readable on the light and the dark rows alike."""
    node["components"][0]["fields"].update({"effect": "Outline", "effectColor": "#10203AFF", "effectDistance": [1, 1]})
    return node


def pvp_rank_row():
    """One ranking row, kept hidden: rank, avatar in its level frame, nickname, tier badge and name, cups,
    the player's character and board portraits."""
    row = dsprite("RankRow", "pvp_row", (0, 0), (560, 60), depth=50, color="#19669F64", sliced=True)
    row["components"].append({"type": "UIButton", "fields": {"onClick": [
        {"target": "RankRow#PVPRankItemHelper", "method": "OnClick"}]}})
    row["components"][0]["fields"]["collider"] = True
    row["active"] = False
    row["children"] = [
        outlined(label("Rank", "", pos=(-246, 0), size=(60, 40), font_size=26, depth=52, align="Center")),
        hidden_node(dsprite("Reward", "Award_Frame_Bronze", (-186, 0), (58, 58), depth=53)),
        hidden_node(dsprite("NoReward", "Award_Frame_Bronze", (-186, 0), (58, 58), depth=51, color="#FFFFFF00")),
        psprite("Avatar", "slick", (-186, 0), (46, 46), depth=52),
        hidden_node(texture("Picture", "", pos=(-186, 0), size=(46, 46), depth=52)),
        dsprite("Frame", "Frame_001", (-186, 0), (58, 58), depth=54),
        outlined(label("Nick", "", pos=(-66, 0), size=(150, 34), font_size=22, depth=52, align="Left")),
        hidden_node(psprite("Honor", "icon_gold_medal", (-10, 14), (24, 24), depth=53)),
        hidden_node(psprite("Vip", "cjhy_003", (-150, 22), (28, 22), depth=55)),
        hidden_node(sprite("Oppo", "white", (0, 0), (4, 4), depth=51)),
        dsprite("Tier", "Awards_001", (40, 0), (44, 44), depth=52),
        outlined(label("TierName", "", pos=(110, 0), size=(96, 30), font_size=20, depth=52, align="Left")),
        dsprite("CupIcon", "cup", (176, 0), (28, 28), depth=52),
        outlined(label("Cups", "", pos=(206, 0), size=(50, 30), font_size=22, depth=52, align="Left")),
        hidden_node(texture("Character", "", pos=(236, 0), size=(40, 40), depth=52)),
        hidden_node(texture("Board", "", pos=(264, 0), size=(24, 40), depth=52))]
    ref = lambda p: {"ref": "RankRow/" + p}
    row["components"].append({"type": "PVPRankItemHelper", "fields": {
        "RankLabel": ref("Rank#UILabel"), "BgSprite": {"ref": "RankRow#UISprite"},
        "RewardSprite": ref("Reward#UISprite"), "NoRewardSprite": ref("NoReward#UISprite"),
        "ProfileSprite": ref("Avatar#UISprite"), "ProfileTexture": ref("Picture#UITexture"),
        "NickNameLabel": ref("Nick#UILabel"), "HonorSprite": ref("Honor#UISprite"), "vipSprite": ref("Vip#UISprite"),
        "CupNumLabel": ref("Cups#UILabel"), "oppo": ref("Oppo"), "RankTex2": ref("Tier#UISprite"),
        "RankLabel2": ref("TierName#UILabel"), "rewardTex": ref("Frame#UISprite"),
        "characterUITexture": ref("Character#UITexture"), "hoverboardUITexture": ref("Board#UITexture")}})
    return row


def pvp_popup_area(name, pos, size, popup):
    """An invisible tap area that opens a popup."""
    node = widget(name, size, pos=pos, depth=9, extra=[
        {"type": "UIButton"},
        {"type": "UIButtonChangeScreen", "fields": {"screenChangeType": "PushPopup", "ScreenNameToOpen": popup}}])
    node["components"][0]["fields"]["collider"] = True
    return node


def pvp_entry_screen():
    """The duel's hub: season and days on top, the own level on the left and middle (badge, banner,
    cup slots, the season key award), the ranking on the right, the offline panel over it, and the
    back, history and fight buttons at the foot."""
    calls = lambda name, text, pos, method, size=(200, 60), colour="button_blue", depth=30: calls_button(
        name, text, pos, "#PVPEntryScreen", method, size=size, colour=colour, depth=depth)
    clip = (300, -40, 580, 400)
    cups = [dsprite("Cup%d" % i, "Icon_TrophyCup_272", (0, 0), (44, 44), depth=22) for i in range(5)]
    offline = hidden_node({"name": "Offline", "pos": [300, -40, 0], "children": [
        sprite("Panel", "panel_bg", size=(580, 400), color="#1F2A44F0", depth=60),
        label("Text", "无法连接服务器", pos=(0, 60), size=(460, 40), font_size=26, depth=61),
        dict(calls("TryAgain", "请稍后再试", (0, -30), "OnOfflineClick", size=(260, 60), depth=61),
             active=True)]})
    offline["children"][2]["components"][1]["fields"]["onClick"] = [
        {"target": "Offline/TryAgain#PvpEntryOfflineStateHelper", "method": "OnClick"}]
    offline["children"][2]["components"].append({"type": "PvpEntryOfflineStateHelper", "fields": {
        "_connectionLabel": {"ref": "Offline/Text#UILabel"}, "_tryAgainText": {"ref": "Offline/TryAgain/Label"},
        "_spinner": {"ref": "Offline/TryAgain/Spinner"},
        "_tryAgainLabel": {"ref": "Offline/TryAgain/Label#UILabel"}}})
    offline["children"][2]["children"].append(hidden_node(sprite("Spinner", "icon_classyclock", (0, 0), (40, 40),
                                                                 sliced=False, depth=63)))
    shield = hidden_node({"name": "ShieldAlert", "children": [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=80),
        sprite("Frame", "panel_bg", size=(460, 240), color="#2C3E66FF", depth=81),
        label("Text", "你暂时无法匹配对手，请稍后再来", pos=(0, 40), size=(400, 80), font_size=24, depth=82),
        calls("OkButton", "知道了", (0, -60), "CloseShieldAlert", size=(180, 56), colour="button_green", depth=83)]})
    rule = calls("RuleButton", "规则", (-560, 256), "OnButtonRule", size=(110, 50))
    rule["components"].append({"type": "UIButtonChangeScreen", "fields": {"screenChangeType": "PushPopup",
                                                                         "ScreenNameToOpen": "PVPRulePopup"}})
    fight = calls("Fight", "开始对战", (0, 0), "OnButtonFight", size=(240, 70), colour="button_green")
    fight["children"].append(hidden_node(dsprite("Lock", "pvp_lock", (100, 20), (36, 36), depth=33)))
    root = screen_root("PVPEntry", [
        sprite("Background", "white", size=(4000, 4000), color="#16325AFF", depth=0),
        sprite("TopBar", "white", pos=(0, 290), size=(1400, 140), color="#0E2242FF", depth=1),
        label("Title", "天天对战", pos=(0, 272), size=(400, 50), font_size=38, depth=3),
        hidden_node(label("Time", "", pos=(420, 272), size=(300, 30), font_size=20, depth=3)),
        hidden_node({"name": "Info", "pos": [0, 236, 0], "children": [
            label("Season", "", pos=(-110, 0), size=(220, 30), font_size=22, depth=3, color="#FFD966FF"),
            label("Days", "", pos=(110, 0), size=(220, 30), font_size=22, depth=3)]}),
        rule,
        {"name": "Left", "pos": [-470, 70, 0], "children": [
            sprite("Panel", "panel_bg", size=(220, 300), color="#0E2242C0", depth=5),
            label("Caption", "赛季奖励", pos=(0, 120), size=(200, 30), font_size=22, depth=6, color="#B8C7E6FF"),
            dsprite("Head", "Frame_001", (0, 30), (130, 130), depth=7),
            psprite("AvatarInFrame", "slick", (0, 30), (96, 96), depth=6),
            sprite("KeyIcon", "icon_key", (-30, -90), (40, 40), sliced=False, depth=7),
            label("Keys", "0", pos=(30, -90), size=(80, 36), font_size=28, depth=7, align="Left"),
            # the season's reward tiers, and the frame the last season earned
            pvp_popup_area("TiersButton", (0, 120), (200, 34), "PVPAwardPopup"),
            pvp_popup_area("FrameButton", (0, 30), (130, 130), "PVPHeadAwardPopup")]},
        {"name": "Middle", "pos": [-140, 70, 0], "children": [
            sprite("Panel", "panel_bg", size=(360, 300), color="#0E2242C0", depth=5),
            hidden_node({"name": "RankObj1", "children": [
                dsprite("Badge", "Awards_001", (0, 60), (140, 140), depth=20),
                dsprite("Banner", "A_003", (0, -30), (220, 66), depth=21),
                {"name": "Cups", "pos": [-88, -100, 0], "components": [
                    {"type": "UIGrid", "fields": {"arrangement": "Horizontal", "cellWidth": 44, "cellHeight": 44,
                                                  "maxPerLine": 5}}], "children": cups}]}),
            hidden_node({"name": "RankObj2", "children": [
                dsprite("Badge", "Awards_006", (0, 50), (160, 160), depth=20),
                dsprite("Banner", "F", (0, -70), (240, 72), depth=21)]})]},
        {"name": "Points", "pos": [-300, -150, 0], "children": [
            sprite("Panel", "panel_bg", size=(560, 80), color="#0E2242C0", depth=5),
            label("Caption", "我的积分", pos=(-200, 0), size=(140, 30), font_size=22, depth=6, color="#B8C7E6FF"),
            label("Value", "0", pos=(-110, 0), size=(90, 36), font_size=28, depth=6, align="Left"),
            sprite("KeyIcon", "icon_key", (-30, 0), (36, 36), sliced=False, depth=7),
            label("MyKeys", "0", pos=(30, 0), size=(80, 36), font_size=28, depth=6, align="Left"),
            calls("Mall", "积分商城", (180, 0), "OnClickBonusShop", size=(180, 56))]},
        sprite("ListBack", "panel_bg", pos=(300, -40), size=(600, 420), color="#0E2242C0", depth=4),
        drag_area("DragArea", clip, "RankList", 5),
        clipped_list("RankList", clip, 64, 44),
        pvp_rank_row(),
        offline,
        {"name": "Footer", "pos": [-470, -290, 0], "children": [
            calls("Home", "返回", (0, 0), "OnButtonBack", size=(160, 64)),
            calls("Item", "历史战绩", (0, 0), "OnButtonFightHistory", size=(200, 64)),
            fight]},
        shield])
    root["components"][0] = {"type": "PVPEntryScreen", "fields": {
        "TitleLabel": {"ref": "Title#UILabel"}, "TimeLabel": {"ref": "Time#UILabel"}, "InfoObj": {"ref": "Info"},
        "Info_SeasonLabel": {"ref": "Info/Season#UILabel"}, "Info_TimeLabel": {"ref": "Info/Days#UILabel"},
        "NoNetWorkObj": {"ref": "Offline"}, "RankListView": {"ref": "RankList#UIScrollView"},
        "_grid": {"ref": "RankList/Grid#UIGrid"}, "_scrollPanel": {"ref": "RankList#UIPanel"},
        "_challengeRank": {"ref": "RankRow#PVPRankItemHelper"},
        "SeasonKeyLabel": {"ref": "Left/Keys#UILabel"}, "SeasonHeadTex": {"ref": "Left/Head#UISprite"},
        "RankObj1": {"ref": "Middle/RankObj1"}, "RankTex": {"ref": "Middle/RankObj1/Badge#UISprite"},
        "RankBanner": {"ref": "Middle/RankObj1/Banner#UISprite"},
        "LevelCupSpriteArray": [{"ref": "Middle/RankObj1/Cups/Cup%d#UISprite" % i} for i in range(5)],
        "LevelCupGrid": {"ref": "Middle/RankObj1/Cups#UIGrid"}, "RankObj2": {"ref": "Middle/RankObj2"},
        "RankTex2": {"ref": "Middle/RankObj2/Badge#UISprite"}, "RankBanner2": {"ref": "Middle/RankObj2/Banner#UISprite"},
        "Footer_Home": {"ref": "Footer/Home"}, "Footer_Item": {"ref": "Footer/Item"},
        "Footer_Fight": {"ref": "Footer/Fight"}, "LockPvpButton": {"ref": "Footer/Fight/Lock"},
        "KeyNumLabel": {"ref": "Points/MyKeys#UILabel"}, "m_bonusValueText": {"ref": "Points/Value#UILabel"},
        "m_shieldAlert": {"ref": "ShieldAlert"}}}
    return root


def pvp_history_row():
    """One duel of the history, kept hidden: the player on the left, the opponent on the right, the
    result word and both scores between them."""
    row = dsprite("HistoryRow", "pvp_row", (0, 0), (640, 84), depth=50, color="#2C4A7AFF", sliced=True)
    row["active"] = False
    side = lambda prefix, x, flip: [
        psprite(prefix + "Avatar", "slick", (x, 0), (60, 60), depth=52),
        hidden_node(texture(prefix + "Picture", "", pos=(x, 0), size=(60, 60), depth=52)),
        dsprite(prefix + "Frame", "Frame_001", (x, 0), (74, 74), depth=53),
        label(prefix + "Nick", "", pos=(x + (120 if not flip else -120), 14), size=(150, 30), font_size=20,
              depth=52, align="Left" if not flip else "Right"),
        label(prefix + "Score", "", pos=(x + (120 if not flip else -120), -16), size=(150, 30), font_size=22,
              depth=52, color="#FFD966FF", align="Left" if not flip else "Right")]
    row["children"] = side("My", -270, False) + side("Other", 270, True) + [
        dsprite("Vs", "pvp_vs", (0, 10), (48, 36), depth=52),
        label("Result", "", pos=(0, -22), size=(100, 30), font_size=24, depth=53)]
    info = widget("OtherInfo", (80, 80), pos=(270, 0), depth=55, extra=[{"type": "UIButton", "fields": {"onClick": [
        {"target": "HistoryRow#PVPHistoryItemHelper", "method": "ShowOtherPlayerInfo"}]}}])
    info["components"][0]["fields"]["collider"] = True
    row["children"].append(info)
    ref = lambda p: {"ref": "HistoryRow/" + p}
    row["components"].append({"type": "PVPHistoryItemHelper", "fields": {
        "BGSprite": {"ref": "HistoryRow#UISprite"}, "MyRoleSprite": ref("MyAvatar#UISprite"),
        "MyRoleTexture": ref("MyPicture#UITexture"), "MyNickNameLabel": ref("MyNick#UILabel"),
        "MyRankSprite": ref("MyFrame#UISprite"), "MySocreLabel": ref("MyScore#UILabel"),
        "MyResultLabel": ref("Result#UILabel"), "OtherRoleSprite": ref("OtherAvatar#UISprite"),
        "OtherRoleTexture": ref("OtherPicture#UITexture"), "OtherNickNameLabel": ref("OtherNick#UILabel"),
        "OtherRankSprite": ref("OtherFrame#UISprite"), "OtherScoreLabel": ref("OtherScore#UILabel")}})
    return row


def pvp_history_popup():
    clip = (0, -20, 660, 440)
    root = screen_root("PVPHistoryPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(720, 580), color="#1F2A44FF", depth=1),
        label("Title", "历史战绩", pos=(0, 250), size=(400, 50), font_size=34, depth=3),
        drag_area("DragArea", clip, "HistoryList", 3),
        clipped_list("HistoryList", clip, 90, 46),
        pvp_history_row(),
        button("CloseButton", "X", (330, 260), ("ClosePopup", ""), size=(56, 56))], popup=True, panel_depth=45)
    root["components"][0] = {"type": "PVPHistoryPopup", "fields": {
        "RankListView": {"ref": "HistoryList#UIScrollView"}, "_challengeRank": {"ref": "HistoryRow#PVPHistoryItemHelper"},
        "_grid": {"ref": "HistoryList/Grid#UIGrid"}, "_scrollPanel": {"ref": "HistoryList#UIPanel"}}}
    return root


def pvp_small_popup(name, component, title, body, button_text, fields, extra=None):
    """A framed message with one button that closes it (or calls the popup's own handler)."""
    children = [sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
                sprite("Frame", "panel_bg", size=(560, 360), color="#2C3E66FF", depth=1),
                dsprite("Badge", "Awards_001", (0, 150), (90, 90), depth=3),
                label("Title", title, pos=(0, 80), size=(500, 44), font_size=30, depth=3),
                label("Body", body, pos=(0, 10), size=(480, 90), font_size=22, depth=3)] + (extra or [])
    close = button("OkButton", button_text, (0, -110), ("ClosePopup", ""), size=(220, 60), sprite_name="button_green")
    children.append(close)
    root = screen_root(name, children, popup=True, panel_depth=48)
    root["components"][0] = {"type": component, "fields": fields}
    return root


def pvp_enter_hint_popup():
    return pvp_small_popup("PVPEnterHintPopup", "PVPEnterHintPopup", "对战尚未开启",
                           "完成一组任务或跑一局，就能参加对战", "知道了", {
                               "labelTitle": {"ref": "Title#UILabel"}, "labelDescription": {"ref": "Body#UILabel"},
                               "labelButton": {"ref": "OkButton/Label#UILabel"}})


def try_pvp_tip_popup():
    root = pvp_small_popup("TryPvpTipPopup", "TryPvpTipPopup", "再跑几局吧", "", "好的",
                           {"labelContent": {"ref": "Body#UILabel"}})
    ok = root["children"][-1]
    ok["components"] = [c for c in ok["components"] if c["type"] != "UIButtonChangeScreen"]
    ok["components"][1] = {"type": "UIButton", "fields": {"onClick": [{"target": "#TryPvpTipPopup",
                                                                       "method": "OnClickOK"}]}}
    return root


def pvp_rule_popup():
    """The season's rule text in a scrolling panel."""
    clip = (0, -10, 520, 320)
    scroll = {"name": "RuleScroll", "components": [
        {"type": "UIPanel", "fields": {"depth": 49, "clipping": "SoftClip", "clipRegion": list(clip)}},
        {"type": "UIScrollView", "fields": {"movement": "Vertical", "dragEffect": "MomentumAndSpring",
                                            "restrictWithinPanel": True}}],
              "children": [label("Rule", "每天匹配对手同时开跑，三分钟内得分高者赢得奖杯；赛季结束按段位发放钥匙奖励。",
                                 pos=(0, 100), size=(500, 300), font_size=22, depth=50, align="Left",
                                 overflow="ResizeHeight")]}
    root = screen_root("PVPRulePopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(600, 480), color="#1F2A44FF", depth=1),
        label("Title", "对战规则", pos=(0, 200), size=(400, 50), font_size=32, depth=3),
        drag_area("DragArea", clip, "RuleScroll", 3), scroll,
        button("CloseButton", "X", (270, 210), ("ClosePopup", ""), size=(56, 56))], popup=True, panel_depth=48)
    root["components"][0] = {"type": "PVPRulePopup", "fields": {
        "RuleLabel": {"ref": "RuleScroll/Rule#UILabel"}, "scrollView_": {"ref": "RuleScroll#UIScrollView"}}}
    return root


def pvp_rule_popup3():
    """The first visit: the seven tiers with their badges and names, then on to the entry screen."""
    tiers = []
    for i in range(7):
        x = -270 + 90 * i
        tiers += [dsprite("Tier%d" % i, "Awards_%03d" % (i + 1), (x, 40), (76, 76), depth=4),
                  label("Name%d" % i, "", pos=(x, -14), size=(90, 30), font_size=18, depth=4)]
    sure = calls_button("SureButton", "开始挑战", (0, -150), "#PVPRulePopup2", "OnClickSure", size=(240, 64),
                        colour="button_green", depth=6)
    root = screen_root("PVPRulePopup3", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(700, 460), color="#1F2A44FF", depth=1),
        label("Title", "天天对战", pos=(0, 180), size=(400, 50), font_size=34, depth=3),
        label("Text", "与真实玩家同时开跑，赢取奖杯，冲击更高段位！", pos=(0, 126), size=(620, 36), font_size=22, depth=3),
        label("Hint", "赛季结束时按段位发放钥匙奖励", pos=(0, -70), size=(620, 36), font_size=20, depth=3,
              color="#B8C7E6FF")] + tiers + [sure], popup=True, panel_depth=48)
    root["components"][0] = {"type": "PVPRulePopup2", "fields": {
        "m_names": [{"ref": "Name%d#UILabel" % i} for i in range(7)]}}
    return root


HAND_MADE_SCREENS["PVPEntry"] = pvp_entry_screen


# ---- the own friend system: the friends screen, its rows and the rules popup ---------------------------

FRIEND_RULES = [  # (field, text shown before the table's text)
    ("title", "好友奖励", (0, 150), 32), ("requirement1", "好友完成5组任务", (-80, 96), 22),
    ("award1", "3把钥匙", (200, 96), 22), ("requirement2", "好友完成10组任务", (-80, 56), 22),
    ("award2", "5把钥匙", (200, 56), 22), ("requirement3", "好友完成15组任务", (-80, 16), 22),
    ("award3", "8把钥匙", (200, 16), 22), ("requirement4", "之后好友每跑50局，你得到金币奖励", (0, -24), 22),
    ("tip1", "邀请好友一起跑酷", (0, -70), 20), ("tip2", "好友越多，奖励越多", (0, -100), 20),
    ("tip3", "奖励每位好友只能领取一次", (0, -130), 20)]


def friend_rules(prefix):
    width = lambda field: 380 if field.startswith("req") else 560 if field.startswith(("tip", "title")) else 140
    return [label(field, text, pos=pos, size=(560 if field == "requirement4" else width(field), 34),
                  font_size=size, depth=12, color="#FFD966FF" if field.startswith("award") else "#FFFFFFFF")
            for field, text, pos, size in FRIEND_RULES], {
        field: {"ref": prefix + field + "#UILabel"} for field, _, _, _ in FRIEND_RULES}


def fellow_rank_row(at):
    """One leaderboard row, kept hidden: rank, medal, avatar in its frames, name, score, portraits."""
    row = sprite("FellowRow", "white", (0, 0), (700, 76), color="#FFFFFF00", depth=50)
    row["components"][0]["fields"]["collider"] = True
    row["active"] = False
    row["children"] = [
        outlined(label("Rank", "", pos=(-320, 0), size=(40, 40), font_size=28, depth=52, align="Left")),
        hidden_node(psprite("Medal", "icon_gold_medal", (-270, 0), (36, 36), depth=53)),
        psprite("Avatar", "slick", (-240, 0), (60, 60), depth=52),
        hidden_node(texture("Picture", "", pos=(-240, 0), size=(60, 60), depth=52)),
        hidden_node(dsprite("DuelFrame", "Frame_001", (-240, 0), (72, 72), depth=54)),
        hidden_node(psprite("AvatarFrame", "slick", (-240, 0), (76, 76), depth=55)),
        hidden_node(psprite("Vip", "cjhy_003", (-160, 22), (28, 22), depth=55)),
        outlined(label("Name", "", pos=(-74, 0), size=(220, 36), font_size=26, depth=52, align="Left")),
        outlined(label("Score", "", pos=(170, 0), size=(220, 34), font_size=24, depth=52, align="Left")),
        hidden_node(sprite("Oppo", "white", (0, 0), (4, 4), depth=51)),
        hidden_node(texture("Character", "", pos=(290, 0), size=(50, 66), depth=52)),
        hidden_node(texture("Board", "", pos=(330, 0), size=(30, 66), depth=52))]
    ref = lambda p: {"ref": at + "FellowRow/" + p}
    row["components"].append({"type": "FellowRankCell", "fields": {
        "background": {"ref": at + "FellowRow#UISprite"}, "rank": ref("Rank#UILabel"), "head": ref("Avatar#UISprite"),
        "name": ref("Name#UILabel"), "topRankModel": ref("Medal#UISprite"), "vipSprite": ref("Vip#UISprite"),
        "score": ref("Score#UILabel"), "oppo": ref("Oppo"), "textureProfile": ref("Picture#UITexture"),
        "spritePVPFrame": ref("DuelFrame#UISprite"), "rewardTex": ref("AvatarFrame#UISprite"),
        "characterUITexture": ref("Character#UITexture"), "hoverboardUITexture": ref("Board#UITexture")}})
    return row


def collect_row(at):
    """One collect-list row, kept hidden: avatar, name, the progress to the next friend reward, and the
    collect, gift and call-back buttons."""
    row = sprite("CollectRow", "white", (0, 0), (700, 80), color="#B8D7ED7F", depth=50)
    row["components"][0]["fields"]["collider"] = True
    row["active"] = False
    calls_row = lambda name, text, pos, method, size=(130, 52), colour="button_green": calls_button(
        name, text, pos, at + "CollectRow#CollectHelperCrew", method, size=size, colour=colour, depth=56)
    coin_button = hidden_node(calls_row("CollectCoin", "领取", (200, 0), "GetRewardButtonClick"))
    key_button = hidden_node(calls_row("CollectKey", "", (200, 0), "GetRewardButtonClick"))
    key_button["children"] = [sprite("KeyIcon", "icon_key", (-26, 0), (32, 32), sliced=False, depth=57),
                              label("Num", "3", pos=(16, 0), size=(50, 36), font_size=26, depth=57)]
    gift = calls_row("Gift", "", (296, 0), "GiveGiftHandler", size=(70, 56), colour="button_blue")
    gift["children"] = [sprite("Green", "white", (0, 0), (70, 56), color="#35B04AFF", depth=57),
                        hidden_node(sprite("Gray", "white", (0, 0), (70, 56), color="#7A7F8AFF", depth=57)),
                        {"name": "Give", "children": [label("Label", "送礼", size=(64, 40), font_size=22, depth=58)]},
                        hidden_node({"name": "Given", "children": [
                            label("Label", "已送", size=(64, 40), font_size=22, depth=58)]})]
    call = hidden_node(calls_row("CallBack", "召回", (200, 0), "OnClickBtnCallFriend", colour="button_blue"))
    bar = lambda name, colour: sprite(name, "white", (-10, -14), (220, 14), color="#1F2A44FF", depth=52, extra=[
        {"type": "UIProgressBar", "fields": {"foreground": {"ref": at + "CollectRow/%s/Fill#UISprite" % name}}}])
    key_bar, coin_bar = bar("KeyBar", "#FFD966FF"), bar("CoinBar", "#FFD966FF")
    key_bar["children"] = [sprite("Fill", "white", (0, 0), (220, 14), color="#FFD966FF", depth=53),
                           label("Text", "0/5", pos=(-60, 24), size=(120, 28), font_size=20, depth=53,
                                 align="Left", overflow="ResizeFreely"),
                           dict(label("Num", "3", pos=(64, 24), size=(24, 28), font_size=20, depth=53, align="Left"),
                                children=[sprite("KeyIcon", "icon_key", (30, 0), (26, 26), sliced=False, depth=53)])]
    coin_bar["children"] = [sprite("Fill", "white", (0, 0), (220, 14), color="#FFD966FF", depth=53),
                            label("Text", "0/50", pos=(-60, 24), size=(120, 28), font_size=20, depth=53,
                                  align="Left", overflow="ResizeFreely"),
                            sprite("CoinIcon", "icon_coin", (40, 24), (26, 26), sliced=False, depth=53)]
    row["children"] = [
        psprite("Avatar", "slick", (-300, 0), (60, 60), depth=52),
        hidden_node(texture("Picture", "", pos=(-300, 0), size=(60, 60), depth=52)),
        hidden_node(dsprite("DuelFrame", "Frame_001", (-300, 0), (72, 72), depth=54)),
        hidden_node(psprite("AvatarFrame", "slick", (-300, 0), (76, 76), depth=55)),
        outlined(label("Name", "", pos=(-150, 18), size=(200, 34), font_size=24, depth=52, align="Left")),
        hidden_node(key_bar), hidden_node(coin_bar), coin_button, key_button, call, gift,
        {"name": "CoinPouch", "pos": [200, 30, 0]}, {"name": "KeyPouch", "pos": [200, 30, 0]},
        widget("Poke", (56, 56), pos=(250, 0), depth=56, extra=[{"type": "FellowCrewPokeHelper", "fields": {
            "pokeSprite": {"ref": at + "CollectRow/Poke/Icon#UISprite"}}}],
               children=[hidden_node(sprite("Icon", "white", (0, 0), (40, 40), color="#FFB300FF", depth=57))])]
    ref = lambda p: {"ref": at + "CollectRow/" + p}
    row["components"].append({"type": "CollectHelperCrew", "fields": {
        "collectButtonCoin": ref("CollectCoin"), "collectButtonKey": ref("CollectKey"),
        "collectButtonGetKeyNum": ref("CollectKey/Num#UILabel"), "progressCoin": ref("CoinBar"),
        "progressKey": ref("KeyBar"), "progressCoinBar": ref("CoinBar#UIProgressBar"),
        "progressKeyBar": ref("KeyBar#UIProgressBar"), "collectProgressKeyNum": ref("KeyBar/Num#UILabel"),
        "collectProgressKeyText": ref("KeyBar/Text#UILabel"), "collectProgressCoinText": ref("CoinBar/Text#UILabel"),
        "collectProgressCoinIcon": ref("CoinBar/CoinIcon"), "coinPouch": ref("CoinPouch"), "keyPouch": ref("KeyPouch"),
        "friendName": ref("Name#UILabel"), "friendPicture": ref("Avatar#UISprite"),
        "textureProfile": ref("Picture#UITexture"), "spritePVPFrame": ref("DuelFrame#UISprite"),
        "m_rewardTex": ref("AvatarFrame#UISprite"), "m_giveIcon": ref("Gift/Give"), "m_hasGiveIcon": ref("Gift/Given"),
        "m_giftGreenBg": ref("Gift/Green"), "m_giftGrayBg": ref("Gift/Gray"), "b_callFriend": ref("CallBack"),
        "friendBackground": {"ref": at + "CollectRow#UISprite"}, "pokeHelper": {"ref": at + "CollectRow/Poke#FellowCrewPokeHelper"}}})
    return row


def friends_screen():
    """The friends screen: title and buttons on top, the collect list, the leaderboard or the rules page
    in the middle, the page switch and the back button at the foot, the connect button when offline."""
    clip = (0, -10, 720, 400)
    screen = lambda name, text, pos, method, size=(200, 60), colour="button_blue": calls_button(
        name, text, pos, "#FellowScreen", method, size=size, colour=colour, depth=30)
    invite = lambda name, pos: button(name, "邀请好友", pos, ("PushPopup", "Invite_Friends_Popup"), size=(220, 60),
                                      sprite_name="button_green", depth=30)
    info = button("InfoButton", "规则", (-560, 272), ("PushPopup", "FriendCollectInfoPopup"), size=(110, 50), depth=30)
    requests = hidden_node(button("RequestButton", "好友申请", (530, 272), ("PushPopup", "RequestsPopup"),
                                  size=(180, 56), depth=30))
    requests["children"].append(badge("Count", pos=(84, 24), size=(34, 34)))
    requests["children"][-1]["children"] = [label("Num", "0", size=(34, 30), font_size=20, depth=40)]
    leaderboard = {"name": "Leaderboard", "children": [
        label("Period", "本周排行", pos=(-250, 222), size=(200, 34), font_size=24, depth=12, align="Left"),
        label("DaysLeft", "", pos=(230, 222), size=(260, 34), font_size=22, depth=12, align="Right"),
        sprite("ListBack", "panel_bg", pos=(0, -10), size=(740, 420), color="#0E2242C0", depth=4),
        drag_area("DragArea", clip, "Leaderboard/List", 5), clipped_list("List", clip, 80, 44),
        fellow_rank_row("Leaderboard/"), invite("InviteButton", (0, -250))]}
    leaderboard["components"] = [{"type": "FellowLeaderboardhelper", "fields": {
        "FellowRankPrefab": {"ref": "Leaderboard/FellowRow#FellowRankCell"},
        "inviteButton": {"ref": "Leaderboard/InviteButton"}, "_grid": {"ref": "Leaderboard/List/Grid#UIGrid"},
        "_scrollPanel": {"ref": "Leaderboard/List#UIPanel"}, "_scrollView": {"ref": "Leaderboard/List#UIScrollView"},
        "m_periodLabel": {"ref": "Leaderboard/Period#UILabel"}, "m_dayLeftLabel": {"ref": "Leaderboard/DaysLeft#UILabel"}}}]
    tip = hidden_node({"name": "GiftTip", "children": [
        sprite("Panel", "panel_bg", size=(420, 160), color="#2C3E66F0", depth=70),
        label("Text", "礼物已送出，好友会在邮件中收到", pos=(0, 26), size=(380, 60), font_size=22, depth=71),
        calls_button("Close", "知道了", (0, -44), "Collect#CollectInfoHelper", "CloseGiftTipHandler",
                     size=(160, 50), depth=72)]})
    collect = {"name": "Collect", "children": [
        label("Caption", "好友奖励", pos=(-250, 222), size=(200, 34), font_size=24, depth=12, align="Left"),
        sprite("ListBack", "panel_bg", pos=(0, -10), size=(740, 420), color="#0E2242C0", depth=4),
        drag_area("DragArea", clip, "Collect/List", 5), clipped_list("List", clip, 84, 44),
        collect_row("Collect/"), invite("InviteButton", (0, -250)), tip]}
    collect["components"] = [{"type": "CollectInfoHelper", "fields": {
        "CollectPrefab": {"ref": "Collect/CollectRow#CollectHelperCrew"},
        "inviteButton": {"ref": "Collect/InviteButton"}, "_grid": {"ref": "Collect/List/Grid#UIGrid"},
        "_scrollPanel": {"ref": "Collect/List#UIPanel"}, "_scrollView": {"ref": "Collect/List#UIScrollView"},
        "m_giftTip": {"ref": "Collect/GiftTip"}}}]
    rule_labels, rule_fields = friend_rules("Rules/")
    rules = {"name": "Rules", "pos": [0, 20, 0], "children": [
        sprite("Panel", "panel_bg", size=(620, 360), color="#0E2242C0", depth=4)] + rule_labels}
    # The rules page's invite button carries a red dot on the first opening of each server day.
    daily_invite = calls_button("InviteButton", "邀请好友", (0, -220), "InviteButton#InviteFriendsButtonHelper", "OnClick",
                                size=(220, 60), colour="button_green", depth=30)
    daily_invite["children"].append(badge("Red", pos=(100, 24), size=(22, 22)))
    daily_invite["components"].append({"type": "InviteFriendsButtonHelper", "fields": {
        "spriteRedInfo": {"ref": "InviteButton/Red"}}})
    connect = hidden_node(calls_button("Connect", "", (0, 0), "Connect/Offline#SocilSystemOfflineButtonHelper",
                                       "OnClick", size=(300, 60), depth=30))
    connect["children"] = [{"name": "Offline", "components": [{"type": "SocilSystemOfflineButtonHelper", "fields": {
        "_offlineText": {"ref": "Connect/Offline/Text#UILabel"},
        "_offlineOverlay": {"ref": "Connect/Offline/Overlay#UISprite"},
        "_connectionLabel": {"ref": "Connect/Offline/Text#UILabel"},
        "_tryAgainText": {"ref": "Connect/Offline/TryAgain#UILabel"},
        "_tryAgainBackground": {"ref": "Connect/Offline/TryAgainBack#UISprite"},
        "_spinner": {"ref": "Connect/Offline/Spinner#UISprite"}}}], "children": [
        sprite("Overlay", "white", size=(278, 33), color="#00000040", depth=31),
        label("Text", "无法连接服务器", pos=(0, 50), size=(400, 36), font_size=26, depth=33),
        sprite("TryAgainBack", "button_blue", size=(280, 56), color="#3D7BD9FF", depth=32),
        label("TryAgain", "点击重试", size=(260, 44), font_size=26, depth=33),
        hidden_node(sprite("Spinner", "icon_classyclock", (0, 0), (40, 40), sliced=False, depth=33))]}]
    root = screen_root("FriendsUI", [
        sprite("Background", "white", size=(4000, 4000), color="#16325AFF", depth=0),
        sprite("TopBar", "white", pos=(0, 290), size=(1400, 140), color="#0E2242FF", depth=1),
        label("Title", "好友", pos=(0, 272), size=(400, 50), font_size=38, depth=3),
        info, requests, collect, leaderboard, rules, daily_invite, connect,
        {"name": "Footer", "pos": [0, -300, 0], "children": [
            button("Home", "返回", (-520, 0), ("PushScreen", "FrontUI"), size=(160, 60), depth=30),
            screen("ToLeaderboard", "好友排行", (480, 0), "ShowLeaderboard"),
            screen("ToCollect", "好友奖励", (480, 0), "ShowCollectList")]}])
    fields = {"infoBtn": {"ref": "InfoButton"}, "requestBtn": {"ref": "RequestButton"},
              "requestCount": {"ref": "RequestButton/Count/Num#UILabel"},
              "changetoLeaderboardBtn": {"ref": "Footer/ToLeaderboard"}, "changetoCollectBtn": {"ref": "Footer/ToCollect"},
              "inviteBtn": {"ref": "InviteButton"}, "connectNetWorkBtn": {"ref": "Connect"},
              "leaderboardcontent": {"ref": "Leaderboard"}, "collectContent": {"ref": "Collect"},
              "collectInfoContent": {"ref": "Rules"}}
    fields.update(rule_fields)
    root["components"][0] = {"type": "FellowScreen", "fields": fields}
    return root


def friend_collect_info_popup():
    rule_labels, rule_fields = friend_rules("")
    ok = calls_button("OK", "确定", (0, -190), "#FriendCollectInfoPopup", "OKClicked", size=(200, 60),
                      colour="button_green", depth=14)
    root = screen_root("FriendCollectInfoPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(640, 460), color="#2C3E66FF", depth=1)] + rule_labels + [ok],
        popup=True, panel_depth=40)
    rule_fields["ok"] = {"ref": "OK/Label#UILabel"}
    root["components"][0] = {"type": "FriendCollectInfoPopup", "fields": rule_fields}
    return root




# ---- adding friends: the add-friend popup with its id search and nearby tabs, the friend requests ------------

def player_card(at, name, size, depth, medal="icon_gold_medal"):
    """A player's card: avatar in its frames, medal, name and best score (the rows and the found card)."""
    card = sprite(name, "white", (0, 0), size, color="#2C4A7AFF", depth=depth)
    card["children"] = [
        psprite("Avatar", "slick", (-size[0] / 2 + 50, 0), (60, 60), depth=depth + 2),
        hidden_node(texture("Picture", "", pos=(-size[0] / 2 + 50, 0), size=(60, 60), depth=depth + 2)),
        hidden_node(dsprite("DuelFrame", "Frame_001", (-size[0] / 2 + 50, 0), (72, 72), depth=depth + 4)),
        hidden_node(psprite("AvatarFrame", "slick", (-size[0] / 2 + 50, 0), (76, 76), depth=depth + 5)),
        hidden_node(psprite("Medal", medal, (-size[0] / 2 + 110, 0), (36, 36), depth=depth + 3)),
        outlined(label("Name", "", pos=(-size[0] / 2 + 240, 14), size=(220, 34), font_size=24, depth=depth + 2,
                       align="Left")),
        outlined(label("Score", "", pos=(-size[0] / 2 + 240, -18), size=(220, 30), font_size=20, depth=depth + 2,
                       align="Left", color="#FFD966FF"))]
    return card


def near_row(at):
    """One nearby player, kept hidden: the card with the distance and an invite button."""
    row = player_card(at, "NearRow", (600, 76), 50)
    row["active"] = False
    row["components"][0]["fields"]["collider"] = True
    row["components"].append({"type": "UIButton", "fields": {"onClick": [
        {"target": at + "NearRow#CheckIDInfo", "method": "OnClick"}]}})
    invite = calls_button("Invite", "加好友", (230, 0), at + "NearRow#CheckIDInfo", "InviteById", size=(120, 50),
                          colour="button_green", depth=56)
    invite["children"].insert(0, sprite("Overlay", "white", (0, 12), (112, 18), color="#FFFFFF40", depth=57))
    row["children"] += [label("Distance", "", pos=(90, 0), size=(140, 30), font_size=20, depth=52, color="#B4E0FFFF"),
                        invite]
    ref = lambda p: {"ref": at + "NearRow/" + p}
    row["components"].append({"type": "CheckIDInfo", "fields": {
        "bg": {"ref": at + "NearRow#UISprite"}, "name": ref("Name#UILabel"), "head": ref("Avatar#UISprite"),
        "topRunRank": ref("Medal#UISprite"), "distance": ref("Distance#UILabel"), "score": ref("Score#UILabel"),
        "spritePVPFrame": ref("DuelFrame#UISprite"), "rewardTex": ref("AvatarFrame#UISprite"),
        "inviteBtnLabel": ref("Invite/Label#UILabel"), "inviteBtnfill": ref("Invite#UISprite"),
        "inviteBtnOverlay": ref("Invite/Overlay#UISprite"), "localPlayerColor": "#3A5C92FF"}})
    return row


def tab(name, text, pos, method, ident):
    node = calls_button(name, "", pos, "Tabs#AddFriendTabHelpler", method, size=(200, 56), depth=20)
    node["children"] = [sprite("Active", "white", (0, 0), (200, 56), color="#FFFFFFFF", depth=21),
                        hidden_node(sprite("Inactive", "white", (0, 0), (200, 56), color="#1F3A66FF", depth=21)),
                        with_text_id(label("Label", text, size=(190, 44), font_size=26, color="#1C679CFF", depth=22),
                                     ident)]
    return node


def add_friend_popup():
    """Looking for new friends: search by id (own id to copy, the found player's card, QQ and WeChat
    invitations) and the nearby players five at a time."""
    c = "IdContent/"
    near_clip = (0, -10, 620, 300)
    search = {"name": "IdContent", "pos": [0, -30, 0], "children": [
        label("MeTips", "我的ID：", pos=(-160, 150), size=(160, 36), font_size=24, depth=12, align="Right"),
        dict(label("MeId", "", pos=(40, 150), size=(240, 36), font_size=26, depth=12, color="#FFD966FF", align="Left"),
             components=[dict(label("x", "")["components"][0]), {"type": "UIButton", "fields": {"onClick": [
                 {"target": "IdContent#SearchByIdHelper", "method": "CopyMyId"}]}}]),
        sprite("Underline", "white", (-40, 132), (120, 2), color="#FFD966FF", depth=12),
        text_input("Input", (-80, 80), "输入玩家ID", 32),
        calls_button("Search", "搜索", (220, 80), "IdContent#SearchByIdHelper", "CheckId", size=(140, 56),
                     colour="button_green", depth=22),
        hidden_node(label("Result", "", pos=(0, 0), size=(560, 40), font_size=24, depth=12, color="#FF8A80FF")),
        hidden_node(dict(player_card(c, "Card", (600, 90), 20), pos=[0, 0, 0])),
        calls_button("WeChat", "微信邀请", (-130, -140), "IdContent#SearchByIdHelper", "InviteWCBtn", size=(200, 56),
                     colour="button_green", depth=22),
        calls_button("QQ", "QQ邀请", (130, -140), "IdContent#SearchByIdHelper", "InviteQQBtn", size=(200, 56), depth=22),
        hidden_node(calls_button("Channel", "渠道好友", (0, -200), "IdContent#SearchByIdHelper", "InvitHalvexBtn",
                                 size=(200, 56), depth=22))]}
    search["children"][3]["components"][1]["fields"]["label"] = {"ref": c + "Input/Text#UILabel"}
    label_fields = search["children"][1]["components"][0]["fields"]
    label_fields.update({"text": "", "fontSize": 26, "width": 240, "height": 36, "color": "#FFD966FF", "depth": 12,
                         "alignment": "Left", "collider": True})
    card = search["children"][6]
    card["components"][0]["fields"]["collider"] = True
    card["components"].append({"type": "UIButton", "fields": {"onClick": [
        {"target": "IdContent#SearchByIdHelper", "method": "ShowPlayerInfo"}]}})
    card["children"].append(calls_button("Invite", "加好友", (220, 0), "IdContent#SearchByIdHelper", "InviteById",
                                         size=(120, 50), colour="button_green", depth=26))
    ref = lambda p: {"ref": c + p}
    search["components"] = [{"type": "SearchByIdHelper", "fields": {
        "meIDLbl_tips": ref("MeTips#UILabel"), "meIDLbl": ref("MeId#UILabel"), "meID_uisp_underLine": ref("Underline#UISprite"),
        "checkIdInput": ref("Input#UIInput"), "checkIdLbl": ref("Input/Text#UILabel"), "resultLbl": ref("Result#UILabel"),
        "inviteContent": ref("Card"), "headSprite": ref("Card/Avatar#UISprite"), "textureProfile": ref("Card/Picture#UITexture"),
        "nameLbl": ref("Card/Name#UILabel"), "topRankModel": ref("Card/Medal#UISprite"), "score": ref("Card/Score#UILabel"),
        "spritePVPFrame": ref("Card/DuelFrame#UISprite"), "rewardTex": ref("Card/AvatarFrame#UISprite"),
        "wechatBtn": ref("WeChat"), "qqBtn": ref("QQ"), "thdBtn": ref("Channel")}}]
    n = "NearContent/"
    push = calls_button("Push", "一键申请", (-130, -200), "NearContent#ShowNearList", "OnClickPushBtn", size=(200, 56),
                        colour="button_green", depth=22)
    push["children"].insert(0, sprite("Overlay", "white", (0, 14), (190, 18), color="#FFFFFF40", depth=23))
    near = hidden_node({"name": "NearContent", "pos": [0, -20, 0], "children": [
        drag_area("DragArea", near_clip, "NearContent/List", 15), clipped_list("List", near_clip, 80, 44),
        near_row(n), label("Tip", "正在寻找附近的玩家……", pos=(0, 20), size=(560, 40), font_size=24, depth=12),
        push, calls_button("Change", "换一批", (130, -200), "NearContent#ShowNearList", "OnClickChangeBtn",
                           size=(200, 56), depth=22)]})
    near["components"] = [{"type": "ShowNearList", "fields": {
        "checkIDInfo": {"ref": n + "NearRow#CheckIDInfo"}, "_grid": {"ref": n + "List/Grid#UIGrid"},
        "_noNearTip": {"ref": n + "Tip#UILabel"}, "pushButtonLable": {"ref": n + "Push/Label#UILabel"},
        "pushBtnSprite": {"ref": n + "Push#UISprite"}, "pushOverlaySprite": {"ref": n + "Push/Overlay#UISprite"},
        "changeButtonLable": {"ref": n + "Change/Label#UILabel"}}}]
    tabs = {"name": "Tabs", "pos": [0, 170, 0], "children": [tab("IdTab", "ID搜索", (-105, 0), "ClickTabForId", "UI_LAYOUT_ADD_FRIEND_TAB_ID"),
                                                           tab("NearTab", "附近的人", (105, 0), "ClickTabForNear",
                                                               "UI_LAYOUT_ADD_FRIEND_TAB_NEAR")]}
    tabs["children"][1]["children"][0]["active"] = False
    tabs["children"][1]["children"][1]["active"] = True
    tabs["children"][1]["children"][2]["components"][0]["fields"]["color"] = "#FFFFFFFF"
    tabs["components"] = [{"type": "AddFriendTabHelpler", "fields": {
        "_idActive": {"ref": "Tabs/IdTab/Active#UISprite"}, "_idInactive": {"ref": "Tabs/IdTab/Inactive#UISprite"},
        "_nearActive": {"ref": "Tabs/NearTab/Active#UISprite"}, "_nearInactive": {"ref": "Tabs/NearTab/Inactive#UISprite"},
        "_tabIdContainer": {"ref": "IdContent"}, "_tabNearContainer": {"ref": "NearContent"},
        "_tabIdLable": {"ref": "Tabs/IdTab/Label#UILabel"}, "_tabNearLable": {"ref": "Tabs/NearTab/Label#UILabel"}}}]
    root = screen_root("Invite_Friends_Popup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(792, 582), color="#1F3A66FF", depth=1),
        sprite("Background", "panel_bg", size=(780, 570), color="#2C3E66FF", depth=2),
        label("Title", "邀请好友", pos=(0, 245), size=(400, 50), font_size=34, depth=10),
        calls_button("Rules", "规则", (-320, 245), "#InvitFriendsPopup", "OnClickRule", size=(100, 48), depth=20),
        button("CloseButton", "X", (360, 255), ("ClosePopup", ""), size=(56, 56), depth=20),
        tabs, search, near], popup=True, panel_depth=40)
    root["components"][0] = {"type": "InvitFriendsPopup", "fields": {
        "title": {"ref": "Title#UILabel"}, "background": {"ref": "Background#UISprite"}, "frame": {"ref": "Frame#UISprite"},
        "inviteIdContainer": {"ref": "IdContent"}, "nearContainer": {"ref": "NearContent"}, "ContainerTab": {"ref": "Tabs"}}}
    return root


def request_row(at):
    """One pending friend request, kept hidden: the card, where it came from, accept and reject."""
    row = player_card(at, "RequestRow", (640, 80), 50, medal="icon_diamond_medal_big")
    row["active"] = False
    row["components"][0]["fields"]["collider"] = True
    row["components"].append({"type": "UIButton", "fields": {"onClick": [
        {"target": at + "RequestRow#RequestInfoCell", "method": "OnClick"}]}})
    row["children"] += [
        hidden_node(label("Source", "", pos=(30, 0), size=(150, 30), font_size=18, depth=52, color="#B4E0FFFF")),
        calls_button("Accept", "接受", (170, 0), at + "RequestRow#RequestInfoCell", "OnAcceptBtn", size=(110, 50),
                     colour="button_green", depth=56),
        calls_button("Reject", "拒绝", (272, 0), at + "RequestRow#RequestInfoCell", "OnRejectBtn", size=(84, 50),
                     depth=56)]
    ref = lambda p: {"ref": at + "RequestRow/" + p}
    row["components"].append({"type": "RequestInfoCell", "fields": {
        "name": ref("Name#UILabel"), "head": ref("Avatar#UISprite"), "topRunRank": ref("Medal#UISprite"),
        "addType": ref("Source#UILabel"), "score": ref("Score#UILabel"), "spritePVPFrame": ref("DuelFrame#UISprite"),
        "rewardTex": ref("AvatarFrame#UISprite"), "acceptBtn": ref("Accept"), "rejectBtn": ref("Reject")}})
    return row


def requests_popup():
    clip = (0, 0, 660, 340)
    add_all = hidden_node({"name": "AddAll", "children": [
        sprite("Panel", "panel_bg", size=(520, 240), color="#1F3A66FF", depth=70),
        label("Tip", "", pos=(0, 40), size=(480, 90), font_size=24, depth=71, overflow="ShrinkContent"),
        calls_button("Confirm", "接受", (-110, -70), "#RequestsPopup", "GotoAddMore", size=(180, 56),
                     colour="button_green", depth=72),
        calls_button("Cancel", "取消", (110, -70), "#RequestsPopup", "CloseAddAllPopup", size=(180, 56), depth=72)]})
    root = screen_root("RequestsPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(720, 540), color="#2C3E66FF", depth=1),
        label("Title", "好友申请", pos=(0, 230), size=(400, 50), font_size=34, depth=10),
        button("CloseButton", "X", (330, 240), ("ClosePopup", ""), size=(56, 56), depth=20),
        drag_area("DragArea", clip, "List", 15), clipped_list("List", clip, 84, 44), request_row(""),
        calls_button("AcceptAll", "全部接受", (0, -215), "#RequestsPopup", "OnAllAcceptBtn", size=(220, 60),
                     colour="button_green", depth=20),
        add_all], popup=True, panel_depth=40)
    root["components"][0] = {"type": "RequestsPopup", "fields": {
        "title": {"ref": "Title#UILabel"}, "_requestInfoCell": {"ref": "RequestRow#RequestInfoCell"},
        "_scrollView": {"ref": "List#UIScrollView"}, "_scrollPanel": {"ref": "List#UIPanel"},
        "_table": {"ref": "List/Grid#UIGrid"}, "acceptAllBtn": {"ref": "AcceptAll#UISprite"},
        "addAllPopup": {"ref": "AddAll"}, "overFriendsTip": {"ref": "AddAll/Tip#UILabel"}}}
    return root


# ---- inviting new players: the reward tiers, the inviter input and the rules ------------------------------------

INVITE_TIERS = [(1, "1位好友"), (2, "2位好友"), (3, "4位好友"), (4, "7位好友"), (5, "10位好友")]
INVITE_GET = ["GetOnePlayerGift", "GetTwoPlayerGift", "GetFourPlayerGift", "GetSevenPlayerGift", "GetTenPlayerGift"]


def invite_tier(tier, need, x):
    """One reward tier: the card with its model's place and amount, the get button, the claimed view."""
    card = {"name": "Card", "children": [
        sprite("Back", "panel_bg", (0, 10), (200, 240), color="#1F3A66FF", depth=10),
        widget("Bg", (150, 150), pos=(0, 40), depth=11),
        label("Need", need, pos=(0, 110), size=(190, 30), font_size=20, depth=12, color="#B4E0FFFF"),
        outlined(label("Amount", "", pos=(0, -60), size=(190, 34), font_size=26, depth=12, color="#FFD966FF"))]}
    if tier == 4:
        card["children"][0]["components"][0]["fields"]["collider"] = True
        card["children"][0]["components"].append({"type": "UIButton", "fields": {"onClick": [
            {"target": "#InviteNewPlayerPopup", "method": "OnClickXiaoWuGe"}]}})
    if tier == 1:
        card["children"][0]["components"][0]["fields"]["collider"] = True
        card["children"][0]["components"].append({"type": "UIButton", "fields": {"onClick": [
            {"target": "#InviteNewPlayerPopup", "method": "OnClickLongZhou"}]}})
    get = calls_button("GetButton", "领取", (0, -130), "#InviteNewPlayerPopup", INVITE_GET[tier - 1], size=(160, 52),
                       colour="button_green", depth=14)
    get["children"].insert(0, sprite("Overlay", "white", (0, 12), (150, 16), color="#FFFFFF40", depth=15))
    claimed = hidden_node({"name": "Claimed", "children": [
        sprite("Back", "panel_bg", (0, 10), (200, 240), color="#31572CFF", depth=10),
        sprite("Check", "white", (0, 40), (70, 70), color="#35B04AFF", depth=12),
        label("Mark", "已领取", pos=(0, -20), size=(190, 34), font_size=26, depth=13),
        label("Amount", "", pos=(0, -60), size=(190, 30), font_size=22, depth=13, color="#FFD966FF")]})
    return {"name": "Tier%d" % tier, "pos": [x, 20, 0], "children": [card, get, claimed]}


def invite_new_player_popup():
    tiers = [invite_tier(t, need, -440 + (t - 1) * 220) for t, need in INVITE_TIERS]
    bar = sprite("Bar", "white", (0, 200), (600, 20), color="#1F2A44FF", depth=8, extra=[
        {"type": "UIProgressBar", "fields": {"foreground": {"ref": "Bar/Fill#UISprite"}}}])
    bar["children"] = [sprite("Fill", "white", (-300, 0), (600, 20), color="#FFD966FF", depth=9)]
    bar["children"][0]["components"][0]["fields"]["pivot"] = "Left"
    root = screen_root("InviteNewPlayerPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(1160, 620), color="#2C3E66FF", depth=1),
        label("Title", "邀请新玩家", pos=(0, 270), size=(400, 50), font_size=34, depth=10),
        button("CloseButton", "X", (550, 280), ("ClosePopup", ""), size=(56, 56), depth=20),
        calls_button("Info", "规则", (-500, 270), "#InviteNewPlayerPopup", "OnClickByInfo", size=(100, 48), depth=20),
        bar, label("Count", "0/10位好友", pos=(380, 200), size=(180, 32), font_size=22, depth=10),
        widget("LionAvatar", (150, 150), pos=(220, -15))] + tiers + [
        calls_button("QQ", "QQ邀请", (-250, -255), "#InviteNewPlayerPopup", "InviteQQBtn", size=(200, 56), depth=20),
        calls_button("WeChat", "微信邀请", (0, -255), "#InviteNewPlayerPopup", "InviteWXBtn", size=(200, 56),
                     colour="button_green", depth=20),
        calls_button("Inviter", "填写邀请人", (250, -255), "#InviteNewPlayerPopup", "InputInviterPopup",
                     size=(200, 56), depth=20),
        texture("ModelView", "", size=(1280, 720), depth=30), model_stage()], popup=True, panel_depth=40)
    root["components"][0] = {"type": "InviteNewPlayerPopup", "fields": {
        "slider": {"ref": "Bar#UIProgressBar"}, "invitedNumText": {"ref": "Count#UILabel"},
        "inputInviterButtonGo": {"ref": "Inviter"}, "container1Char": {"ref": "LionAvatar"},
        "modelStage": {"ref": "#UIModelStage"}}}
    root["components"].append(model_stage_component((0, -460000, 0)))
    return root


def input_inviter_popup():
    card = lambda n, x, amount: {"name": "Card%d" % n, "pos": [x, 10, 0], "children": [
        sprite("Back", "panel_bg", (0, 0), (180, 180), color="#1F3A66FF", depth=10),
        widget("Bg", (140, 140), pos=(0, 20), depth=11),
        outlined(label("Amount", amount, pos=(0, -65), size=(170, 34), font_size=26, depth=12, color="#FFD966FF"))]}
    root = screen_root("InputInviterPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(640, 520), color="#2C3E66FF", depth=1),
        label("Title", "填写邀请人", pos=(0, 220), size=(400, 50), font_size=34, depth=10),
        label("Hint", "填写邀请你的好友ID，领取奖励", pos=(0, 175), size=(560, 34), font_size=22, depth=10),
        button("CloseButton", "X", (290, 230), ("ClosePopup", ""), size=(56, 56), depth=20),
        card(1, -110, "x3"), card(2, 110, "x6000"),
        text_input("Input", (0, -110), "邀请人ID", 32),
        calls_button("Confirm", "确定", (0, -190), "#InputInviterPopup", "OnClick", size=(200, 60),
                     colour="button_green", depth=20),
        texture("ModelView", "", size=(1280, 720), depth=30), model_stage()], popup=True, panel_depth=40)
    root["components"][0] = {"type": "InputInviterPopup", "fields": {
        "uiInviterId": {"ref": "Input/Text#UILabel"}, "inviterInput": {"ref": "Input#UIInput"},
        "container1Amount": {"ref": "Card1/Amount#UILabel"}, "container2Amount": {"ref": "Card2/Amount#UILabel"},
        "container1Bg": {"ref": "Card1/Bg"}, "container2Bg": {"ref": "Card2/Bg"}, "modelStage": {"ref": "#UIModelStage"}}}
    root["components"].append(model_stage_component((0, -470000, 0)))
    return root


def invite_new_player_info_popup():
    lines = [("邀请新玩家加入游戏，对方填写你的ID作为邀请人", 120), ("邀请1位：狮王滑板", 70), ("邀请2位：20把钥匙", 30),
             ("邀请4位：2张传说宝藏券", -10), ("邀请7位：角色小武哥", -50), ("邀请10位：30把宝藏钥匙", -90)]
    root = screen_root("InviteNewPlayerInfoPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(640, 440), color="#2C3E66FF", depth=1),
        label("Title", "邀请规则", pos=(0, 180), size=(400, 50), font_size=34, depth=10)] +
        [label("Line%d" % i, text, pos=(0, y), size=(580, 34), font_size=22, depth=10) for i, (text, y) in enumerate(lines)] +
        [calls_button("OK", "确定", (0, -170), "#InviteNewPlayerInfoPopup", "OKClicked", size=(200, 60),
                      colour="button_green", depth=20)], popup=True, panel_depth=40)
    root["components"][0] = {"type": "InviteNewPlayerInfoPopup"}
    return root


HAND_MADE_POPUPS.update({"Invite_Friends_Popup": add_friend_popup, "RequestsPopup": requests_popup,
                         "InviteNewPlayerPopup": invite_new_player_popup, "InputInviterPopup": input_inviter_popup,
                         "InviteNewPlayerInfoPopup": invite_new_player_info_popup})
HAND_MADE_SCREENS["FriendsUI"] = friends_screen
HAND_MADE_POPUPS["FriendCollectInfoPopup"] = friend_collect_info_popup
HAND_MADE_POPUPS.update({"PVPHistoryPopup": pvp_history_popup, "PVPEnterHintPopup": pvp_enter_hint_popup,
                         "TryPvpTipPopup": try_pvp_tip_popup, "PVPRulePopup": pvp_rule_popup,
                         "PVPRulePopup3": pvp_rule_popup3})
EXTRA_POPUPS.append("PVPRulePopup")


# ---- the trophy duel: matching, the settlement wait, the result, the season and rank-up screens, the season
# reward popups and the opponent panel of the run ------------------------------------------------------------

PVP_GLOW_LAYER = CELEBRATION_LAYER


def pvp_glow(name, pos, scale=46):
    """The animated glow of the duel's celebrations: rays on the model stage whose colour and turn the screen
    animates (the first ray's renderer carries the material)."""
    rays = []
    for i in range(8):
        rays.append({"name": "Ray%d" % i, "layer": PVP_GLOW_LAYER, "scale": [7.0, 0.5, 1], "rot": [0, 0, 22.5 * i],
                     "components": [{"type": "MeshRenderer", "fields": {"mesh": "@quad",
                                                                         "material": "Materials/Celebration/GlowRays"}}]})
    return {"name": name, "layer": PVP_GLOW_LAYER, "active": False, "pos": [pos[0], pos[1], 600],
            "scale": [scale, scale, scale], "children": rays}


def pvp_stage(children, position):
    """A model stage with extra nodes of its own (glows), and the component that draws it."""
    stage = model_stage()
    stage["children"] += children
    return stage, model_stage_component(position)


def pvp_treasure_cell(name, pos, parent):
    """A worn treasure of a match panel: the cell (the empty slot while it holds none) and the icon."""
    node = psprite(name, "treasure_slot", pos, (48, 48), depth=22)
    node["children"] = [hidden_node(psprite("Icon", "treasure_slot", (0, 0), (40, 40), depth=23)),
                        hidden_node(label("Name", "", pos=(0, -32), size=(80, 20), font_size=14, depth=23))]
    ref = lambda q: {"ref": "%s/%s" % (parent, q)}
    node["components"].append({"type": "TreasureItem", "fields": {
        "bg": ref(name + "#UISprite"), "icon": ref(name + "/Icon#UISprite"), "nameLabel": ref(name + "/Name#UILabel")}})
    return node


def pvp_match_side(prefix, x, own, path=None):
    """One player of the match popup: avatar in its previous-season frame, nick, cups, tier badge and name,
    the super-VIP mark, and the guide where the 3D model stands."""
    head = {"name": "Head", "pos": [(-170 if own else 170), 150, 0], "children": [
        psprite("Avatar", "slick", (0, 0), (84, 84), depth=22),
        hidden_node(texture("Picture", "", pos=(0, 0), size=(84, 84), depth=22)),
        hidden_node(dsprite("PreFrame", "Frame_001", (0, 0), (104, 104), depth=23)),
        label("Nick", "", pos=(0, -62), size=(220, 34), font_size=24, depth=22),
        {"name": "Cups", "pos": [0, -96, 0], "children": [
            dsprite("CupIcon", "cup", (-30, 0), (30, 30), depth=22),
            label("CupNum", "0", pos=(10, 0), size=(60, 30), font_size=22, depth=22, align="Left")]}]}
    side = {"name": prefix, "pos": [x, 0, 0], "children": [
        head,
        hidden_node(dsprite("CupObj", "cup", (0, 40), (40, 40), depth=22)),
        dsprite("RankTex", "Awards_001", ((-170 if own else 170), -20), (70, 70), depth=22),
        label("RankLabel", "", pos=((-170 if own else 170), -70), size=(200, 30), font_size=22, depth=22,
              color="#FFD966FF"),
        hidden_node(psprite("Vip", "cjhy_003", ((-230 if own else 110), 190), (40, 30), depth=24)),
        widget("ModelAnchor", (200, 260), pos=(0, -230), depth=21),
        {"name": "Treasures", "pos": [(-170 if own else 170), -130, 0],
         "children": [pvp_treasure_cell("Cell%d" % i, (-56 + 56 * i, 0), (path or prefix) + "/Treasures")
                      for i in range(3)]}]}
    ref = lambda q: {"ref": "%s/%s" % (path or prefix, q)}
    side["components"] = [{"type": "PVPMatchRoleInfo", "fields": {
        "HeadObj": ref("Head"), "CupObj": ref("CupObj"), "IconSprite": ref("Head/Avatar#UISprite"),
        "IconTexture": ref("Head/Picture#UITexture"), "NameLabel": ref("Head/Nick#UILabel"),
        "CupNumLabel": ref("Head/Cups/CupNum#UILabel"), "CupSprite": ref("Head/Cups/CupIcon#UISprite"),
        "CupTrans": ref("Head/Cups"), "FrameTex": ref("Head/PreFrame#UISprite")}}]
    return side


def pvp_match_popup(name="PVPMatchPopUp2"):
    search = dsprite("Searching", "pvp_search", (0, 40), (120, 120), depth=24)
    search["components"].append({"type": "TweenRotation", "fields": {"from": [0, 0, 0], "to": [0, 0, -360],
                                                                      "duration": 1.2, "style": "Loop"}})
    right = pvp_match_side("RightSide", 300, False, "RightObjects/RightSide")
    stage, stage_comp = pvp_stage([], (0, -900000, 0))
    cancel = calls_button("CancelButton", "取消", (0, -250), "#PVPMatchPopUp2", "OnClickCancel", size=(200, 60), depth=30)
    root = screen_root(name, [
        sprite("Dim", "white", size=(4000, 4000), color="#000000B0", depth=0),
        sprite("Frame", "panel_bg", size=(1040, 620), color="#1F2A44FF", depth=1),
        label("Title", "匹配对手", pos=(0, 272), size=(400, 50), font_size=34, depth=3),
        pvp_match_side("LeftSide", -300, True),
        {"name": "RightObjects", "children": [right]},
        dsprite("Vs", "pvp_vs", (0, 130), (96, 72), depth=22),
        search,
        hidden_node(dsprite("Matched", "pvp_success", (0, 40), (120, 120), depth=24)),
        label("Time", "10秒...", pos=(0, -50), size=(260, 40), font_size=28, depth=24),
        label("Players", "", pos=(0, -100), size=(320, 30), font_size=20, depth=24, color="#B8C7E6FF"),
        hidden_node(label("CountDown", "3", pos=(0, 40), size=(160, 120), font_size=96, depth=26, color="#FFE14DFF")),
        hidden_node(label("CountDownStart", "开始!", pos=(0, 40), size=(300, 100), font_size=64, depth=26,
                          color="#FFE14DFF")),
        hidden_node(sprite("Shadow", "white", (320, -200), (160, 20), color="#00000060", depth=20)),
        cancel,
        texture("ModelView", "", size=(1280, 720), depth=21), stage], popup=True, panel_depth=47)
    root["components"][0] = {"type": "PVPMatchPopUp2", "fields": {
        "LeftRoleAnchor": {"ref": "LeftSide/ModelAnchor"}, "RightRoleAnchor": {"ref": "RightObjects/RightSide/ModelAnchor"},
        "TimeLabel": {"ref": "Time#UILabel"}, "MatchingRollObj": {"ref": "Searching"}, "SuccessObj": {"ref": "Matched"},
        "LeftRoleInfo": {"ref": "LeftSide#PVPMatchRoleInfo"},
        "RightRoleInfo": {"ref": "RightObjects/RightSide#PVPMatchRoleInfo"}, "ShadowObj": {"ref": "Shadow"},
        "PlayerCountLabel": {"ref": "Players#UILabel"}, "CountDownLabel": {"ref": "CountDown#UILabel"},
        "CountDownStartLabel": {"ref": "CountDownStart#UILabel"}, "LeftRankTex": {"ref": "LeftSide/RankTex#UISprite"},
        "LeftRankLabel": {"ref": "LeftSide/RankLabel#UILabel"}, "LeftVIPSprite": {"ref": "LeftSide/Vip#UISprite"},
        "RightRankTex": {"ref": "RightObjects/RightSide/RankTex#UISprite"},
        "RightRankLabel": {"ref": "RightObjects/RightSide/RankLabel#UILabel"},
        "RightVIPSprite": {"ref": "RightObjects/RightSide/Vip#UISprite"}, "m_rightObjects": {"ref": "RightObjects"},
        "m_cancelBtn": {"ref": "CancelButton"}, "modelStage": {"ref": "#UIModelStage"},
        "m_leftTreasure": [{"ref": "LeftSide/Treasures/Cell%d#TreasureItem" % i} for i in range(3)],
        "m_rightTreasure": [{"ref": "RightObjects/RightSide/Treasures/Cell%d#TreasureItem" % i} for i in range(3)]}}
    root["components"].append(stage_comp)
    return root


def pvp_player_panel(name, x, component, with_result):
    """A player of the wait and result screens: level frame around the avatar, nick, score (and the result word
    on the result screen)."""
    children = [
        sprite("Back", "panel_bg", (0, 0), (300, 190), color="#0E2242C0", depth=5),
        psprite("Avatar", "slick", (0, 40), (80, 80), depth=7),
        hidden_node(texture("Picture", "", pos=(0, 40), size=(80, 80), depth=7)),
        dsprite("Frame", "Frame_001", (0, 40), (104, 104), depth=8),
        label("Nick", "", pos=(0, -30), size=(260, 32), font_size=24, depth=7),
        label("Score", "", pos=(0, -66), size=(260, 36), font_size=30, depth=7, color="#FFE14DFF")]
    if with_result:
        children.append(label("Result", "", pos=(0, 120), size=(200, 44), font_size=36, depth=7))
    ref = lambda q: {"ref": "Players/%s/%s" % (name, q)}
    fields = {"m_pvpFrame": ref("Frame#UISprite"), "m_headSprite": ref("Avatar#UISprite"),
              "m_headTexture": ref("Picture#UITexture"), "m_name": ref("Nick#UILabel"), "m_score": ref("Score#UILabel")}
    if with_result:
        fields["m_result"] = ref("Result#UILabel")
    return {"name": name, "pos": [x, 0, 0], "children": children,
            "components": [{"type": component, "fields": fields}]}


def pvp_wait_settle_screen():
    stage, stage_comp = pvp_stage([], (0, -910000, 0))
    root = screen_root("PVPWaitSettleScreen", [
        sprite("Background", "white", size=(4000, 4000), color="#16325AFF", depth=0),
        label("Title", "结算中", pos=(0, 300), size=(400, 56), font_size=40, depth=3),
        label("Hint", "对手还在疾行，结果稍后在对战页揭晓", pos=(0, 250), size=(700, 34), font_size=24, depth=3,
              color="#B8C7E6FF"),
        {"name": "Players", "pos": [0, 60, 0], "children": [
            pvp_player_panel("Me", -420, "PVPWaitSettlePlayerComponent", False),
            dsprite("Vs", "pvp_vs", (0, 0), (96, 72), depth=6),
            pvp_player_panel("Other", 420, "PVPWaitSettlePlayerComponent", False)]},
        widget("CharacterAnchor", (240, 300), pos=(0, -120), depth=4),
        calls_button("ContinueButton", "返回对战", (0, -300), "#PVPWaitSettleScreen", "OnClickContinue",
                     size=(240, 64), colour="button_green", depth=20),
        texture("ModelView", "", size=(1280, 720), depth=10), stage])
    root["components"][0] = {"type": "PVPWaitSettleScreen", "fields": {
        "m_characterAnchor": {"ref": "CharacterAnchor"}, "m_myPlayer": {"ref": "Players/Me#PVPWaitSettlePlayerComponent"},
        "m_otherPlayer": {"ref": "Players/Other#PVPWaitSettlePlayerComponent"}, "modelStage": {"ref": "#UIModelStage"},
        "FooterPrefab": ""}}
    root["components"].append(stage_comp)
    return root


def pvp_result_screen():
    cups = [dsprite("Cup%d" % i, "cup", (0, 0), (48, 48), depth=24) for i in range(5)]
    grey = [dsprite("Slot%d" % i, "Icon_TrophyCup_272", (0, 0), (48, 48), depth=23) for i in range(5)]
    grid = lambda name, children: {"name": name, "pos": [-104, -150, 0], "components": [
        {"type": "UIGrid", "fields": {"arrangement": "Horizontal", "cellWidth": 52, "cellHeight": 52, "maxPerLine": 5}}],
        "children": children}
    stage, stage_comp = pvp_stage([{"name": "RoundGlowParent", "layer": PVP_GLOW_LAYER, "pos": [0, 20, 620],
                                    "scale": [40, 40, 40]}, pvp_glow("Glow", (0, 20))], (0, -920000, 0))
    close = widget("ClickArea", (1280, 720), depth=40, extra=[{"type": "UIButton", "fields": {"onClick": [
        {"target": "#PVPResultScreen2", "method": "OnClickClose"}]}}])
    close["components"][0]["fields"]["collider"] = True
    close["active"] = False
    close["children"] = [label("Continue", "点击继续", pos=(0, -310), size=(400, 36), font_size=26, depth=41,
                               color="#FFF2A0FF")]
    root = screen_root("PVPResultScreen2", [
        sprite("Background", "white", size=(4000, 4000), color="#16325AFF", depth=0),
        texture("ModelView", "", size=(1280, 720), depth=2), stage,
        label("Title", "", pos=(0, 310), size=(700, 40), font_size=28, depth=20, color="#B8C7E6FF"),
        label("Result", "", pos=(0, 255), size=(400, 70), font_size=60, depth=20, color="#FFE14DFF"),
        label("Bonus", "", pos=(0, 205), size=(300, 34), font_size=26, depth=20, color="#7CF0A0FF"),
        dsprite("RankTex", "Awards_001", (0, 40), (170, 170), depth=21),
        dsprite("RankBanner", "A_003", (0, -70), (260, 78), depth=22),
        grid("CupGray", grey), grid("Cups", cups),
        dsprite("CupLight", "pvp_light", (0, 0), (90, 90), depth=26, color="#FFFFFF00"),
        hidden_node({"name": "KingCounter", "pos": [0, -150, 0], "children": [
            dsprite("Icon", "cup", (-40, 0), (48, 48), depth=24),
            label("Count", "0", pos=(20, 0), size=(100, 48), font_size=40, depth=24, align="Left")]}),
        {"name": "Players", "pos": [0, 0, 0], "children": [
            pvp_player_panel("Me", -440, "PVPResultPlayerComponent", True),
            pvp_player_panel("Other", 440, "PVPResultPlayerComponent", True)]},
        close])
    # the light flash must share the slots' parent: it moves to a slot's local position
    cups_node = next(c for c in root["children"] if c["name"] == "Cups")
    light = root["children"].pop(next(i for i, c in enumerate(root["children"]) if c["name"] == "CupLight"))
    cups_node["children"].append(light)
    root["components"][0] = {"type": "PVPResultScreen2", "fields": {
        "RankTex": {"ref": "RankTex#UISprite"}, "RankBannerTex": {"ref": "RankBanner#UISprite"},
        "BonusLabel": {"ref": "Bonus#UILabel"},
        "CupTexArray": [{"ref": "Cups/Cup%d#UISprite" % i} for i in range(5)],
        "CupGrayTexArray": [{"ref": "CupGray/Slot%d#UISprite" % i} for i in range(5)],
        "CupGrid": {"ref": "Cups#UIGrid"}, "CupGrayGrid": {"ref": "CupGray#UIGrid"}, "CupObj1": {"ref": "Cups"},
        "CupGrayObj1": {"ref": "CupGray"}, "CupObj2": {"ref": "KingCounter"}, "CupLabel2": {"ref": "KingCounter/Count#UILabel"},
        "ResultLabel0": {"ref": "Title#UILabel"}, "ResultLabel1": {"ref": "Result#UILabel"},
        "CupLightSprite": {"ref": "Cups/CupLight#UISprite"}, "ClickObject": {"ref": "ClickArea"},
        "m_myPlayer": {"ref": "Players/Me#PVPResultPlayerComponent"},
        "m_otherPlayer": {"ref": "Players/Other#PVPResultPlayerComponent"},
        "m_roundEffectParent": {"ref": "ModelStage/RoundGlowParent"}, "m_glowEffect": {"ref": "ModelStage/Glow"},
        "modelStage": {"ref": "#UIModelStage"}, "FooterPrefab": ""}}
    root["components"].append(stage_comp)
    return root


def pvp_celebration_screen(name, component, title, fields, stage_position, tap_text, button):
    """The season result and rank-up screens: the glow behind a big badge, the rank name, a line under it and
    the way on."""
    stage, stage_comp = pvp_stage([{"name": "GlowParent", "layer": PVP_GLOW_LAYER, "pos": [0, 60, 620],
                                    "scale": [46, 46, 46]}, pvp_glow("Glow", (0, 60), 54)], stage_position)
    root = screen_root(name, [
        sprite("Background", "white", size=(4000, 4000), color="#101E3AFF", depth=0),
        texture("ModelView", "", size=(1280, 720), depth=2), stage,
        label("Title", title, pos=(0, 300), size=(600, 56), font_size=44, depth=20, color="#FFE14DFF"),
        dsprite("Badge", "Awards_001", (0, 60), (220, 220), depth=21),
        label("RankName", "", pos=(0, -100), size=(400, 56), font_size=44, depth=21),
        label("Line", "", pos=(0, -160), size=(500, 36), font_size=26, depth=21, color="#B8C7E6FF"),
        button], panel_depth=0)
    root["components"][0] = {"type": component, "fields": dict(fields, modelStage={"ref": "#UIModelStage"},
                                                               FooterPrefab="")}
    root["components"].append(stage_comp)
    return root


def pvp_season_result_screen():
    tap = widget("ClickArea", (1280, 720), depth=40, extra=[{"type": "UIButton", "fields": {"onClick": [
        {"target": "#PVPSeasonResultScreen", "method": "OnClickClose"}]}}])
    tap["components"][0]["fields"]["collider"] = True
    tap["active"] = False
    tap["children"] = [label("Continue", "点击继续", pos=(0, -290), size=(400, 36), font_size=26, depth=41,
                             color="#FFF2A0FF")]
    return pvp_celebration_screen("PVPSeasonResultScreen", "PVPSeasonResultScreen", "上赛季成绩", {
        "boxParent": {"ref": "ModelStage/GlowParent"}, "GlowEffect": {"ref": "ModelStage/Glow"},
        "RankTex": {"ref": "Badge#UISprite"}, "RankLabel": {"ref": "RankName#UILabel"},
        "SeasonLabel": {"ref": "Line#UILabel"}, "ClickObject": {"ref": "ClickArea"}}, (0, -930000, 0), "点击继续", tap)


def pvp_rank_up_screen():
    ok = calls_button("OkButton", "太棒了", (0, -260), "#PVPRankUpPopup", "OnClickClose", size=(220, 64),
                      colour="button_green", depth=30)
    root = pvp_celebration_screen("PVPRankUpScreen", "PVPRankUpPopup", "段位提升！", {
        "m_rankSprite": {"ref": "Badge#UISprite"}, "m_rankLabel": {"ref": "RankName#UILabel"},
        "m_roundEffectParent": {"ref": "ModelStage/GlowParent"}, "m_glowEffect": {"ref": "ModelStage/Glow"}},
        (0, -940000, 0), "", ok)
    line = next(c for c in root["children"] if c["name"] == "Line")
    line["components"][0]["fields"]["text"] = "继续对战，冲击更高段位"
    return root


def pvp_award_item(name, size, active=False):
    """One season reward tier: its coloured back, icon frame, tier name and the cups that earn it."""
    w, h = size
    node = sprite(name, "panel_bg", (0, 0), (w, h), color="#808080FF", depth=50)
    node["active"] = active
    node["children"] = [dsprite("Icon", "frame_c", (0, 14), (44, 44), depth=52),
                        label("Name", "", pos=(0, -22), size=(w - 6, 26), font_size=18, depth=52),
                        label("Cups", "", pos=(0, -40), size=(w - 6, 22), font_size=16, depth=52, color="#1F2A44FF")]
    # the item's position is its centre column and its bottom line: the widget's pivot sits at the bottom
    node["components"][0]["fields"]["pivot"] = "Bottom"
    ref = lambda q: {"ref": "%s/%s" % (name, q)}
    node["components"].append({"type": "PVPAwardItemHelper", "fields": {
        "BGSprite": {"ref": name + "#UISprite"}, "IconSprite": ref("Icon#UISprite"),
        "NameLabel": ref("Name#UILabel"), "CupNumLabel": ref("Cups#UILabel")}})
    for c in node["children"]:
        c["pos"][1] += h / 2
    return node


def pvp_award_popup():
    root = screen_root("PVPAwardPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(380, 380), color="#1F2A44FF", depth=1),
        label("Season", "", pos=(0, 150), size=(320, 44), font_size=30, depth=3, color="#FFD966FF"),
        label("Caption", "赛季奖励", pos=(0, 110), size=(320, 30), font_size=22, depth=3, color="#B8C7E6FF"),
        {"name": "Table", "pos": [-140, 90, 0]},
        pvp_award_item("NormalItem", (66, 100)), pvp_award_item("SuperItem", (280, 100)),
        button("CloseButton", "X", (170, 170), ("ClosePopup", ""), size=(50, 50))], popup=True, panel_depth=48)
    root["components"][0] = {"type": "PVPAwardPopup", "fields": {
        "normalItem": {"ref": "NormalItem#PVPAwardItemHelper"}, "superItem": {"ref": "SuperItem#PVPAwardItemHelper"},
        "SeasonLabel": {"ref": "Season#UILabel"}, "TableAnchor": {"ref": "Table"}}}
    return root


def pvp_head_award_popup():
    root = screen_root("PVPHeadAwardPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(460, 400), color="#1F2A44FF", depth=1),
        label("Title", "赛季头像框", pos=(0, 160), size=(400, 44), font_size=32, depth=3),
        label("Season", "", pos=(0, 116), size=(400, 32), font_size=24, depth=3, color="#FFD966FF"),
        psprite("Avatar", "slick", (0, 10), (110, 110), depth=4),
        hidden_node(dsprite("AwardFrame", "Award_Frame_Bronze", (0, 10), (160, 160), depth=5)),
        button("OkButton", "知道了", (0, -140), ("ClosePopup", ""), size=(200, 60), sprite_name="button_green")],
        popup=True, panel_depth=48)
    root["components"][0] = {"type": "PvpHeadAwardPopup", "fields": {
        "SeasonLabel": {"ref": "Season#UILabel"}, "AwardSprite": {"ref": "AwardFrame#UISprite"}}}
    return root


def pvp_competitor_ghost():
    """The opponent's panel of a duel run: background and frame, the character's head, nick, cups and score.
    The handler's node stays active so that it hears every run start; it hides itself outside duels."""
    panel = {"name": "Panel", "pos": [80, -75, 0], "children": [
        sprite("Background", "panel_bg", (0, 0), (230, 76), color="#1F2A44D0", depth=20),
        sprite("Frame", "panel_bg", (-78, 0), (64, 64), color="#FFD966FF", depth=21),
        psprite("Head", "slick", (-78, 0), (56, 56), depth=22),
        label("Nick", "", pos=(30, 18), size=(150, 28), font_size=20, depth=22, align="Left"),
        dsprite("CupIcon", "cup", (-30, -16), (22, 22), depth=22),
        label("Cups", "0", pos=(8, -16), size=(50, 24), font_size=18, depth=22, align="Left"),
        label("Score", "0", pos=(82, -16), size=(90, 26), font_size=22, depth=22, align="Left", color="#FFE14DFF")]}
    panel["components"] = [{"type": "CompetitorGhostHelper", "fields": {
        "background": {"ref": "DuelGhost/Ghost/Panel/Background#UISprite"}, "frame": {"ref": "DuelGhost/Ghost/Panel/Frame#UISprite"},
        "points": {"ref": "DuelGhost/Ghost/Panel/Score#UILabel"}, "head": {"ref": "DuelGhost/Ghost/Panel/Head#UISprite"},
        "nickName": {"ref": "DuelGhost/Ghost/Panel/Nick#UILabel"}, "rankTitle": {"ref": "DuelGhost/Ghost/Panel/Cups#UILabel"}}}]
    ghost = {"name": "Ghost", "children": [panel], "components": [{"type": "CompetitorGhostHandler", "fields": {
        "comHelper": {"ref": "DuelGhost/Ghost/Panel#CompetitorGhostHelper"}, "normalAtlas_": PROFILE_ATLAS,
        "grayAtlas_": "UI/Atlases/ProfileGray"}}]}
    return ghost


def with_competitor_ghost(root):
    root["children"].append(anchored("DuelGhost", "TopRight", (-150, -170), [pvp_competitor_ghost()]))
    return root


def pvp_selection_screen():
    """The choice between the trophy duel and the real-time race (its lobby), until the mode-select screen
    comes."""
    root = placeholder("PvpSelection", False, "对战模式")
    root["children"].append(anchored("Center", "Center", (0, 0), [
        button("DuelButton", "天天对战", (-200, 0), ("PushScreen", "PVPEntry"), size=(320, 90), sprite_name="button_green"),
        button("RaceButton", "实时对战", (200, 0), ("PushScreen", "RealPVPSinglePropScreen"), size=(320, 90))]))
    return root


HAND_MADE_SCREENS.setdefault("PvpSelection", pvp_selection_screen)
HAND_MADE_SCREENS.update({"PVPWaitSettleScreen": pvp_wait_settle_screen, "PVPResultScreen2": pvp_result_screen,
                          "PVPSeasonResultScreen": pvp_season_result_screen, "PVPRankUpScreen": pvp_rank_up_screen})
HAND_MADE_POPUPS.update({"PVPMatchPopUp2": pvp_match_popup, "PVPAwardPopup": pvp_award_popup,
                         "PVPHeadAwardPopup": pvp_head_award_popup})
_plain_ingame_ui = HAND_MADE_SCREENS["IngameUI"]
HAND_MADE_SCREENS["IngameUI"] = lambda: with_competitor_ghost(_plain_ingame_ui())


# ---- the prop race's home: the hub, the prop race screen, the season and rank-list popups --------------

def rank_icon_templates(path):
    """One rank icon per big rank (inactive templates the rank detail widget clones): the badge, a glow
    and the rank name under it."""
    icons = []
    for level in range(1, 8):
        name = "Icon%d" % level
        icon = race_sprite(name, "PVP_dwxtb_%03d" % level, (0, 0), (88, 92), depth=24)
        icon["active"] = False
        icon["children"] = [
            hidden_node(race_sprite("Light", "pvp_energy_light", (0, 0), (120, 120), depth=23)),
            hidden_node(race_sprite("Ani", "pvp_energy_fx", (0, 0), (110, 110), depth=25)),
            label("Name", "", pos=(0, -62), size=(200, 30), font_size=22, depth=26, color="#FFE9A8FF")]
        icon["components"].append({"type": "RealPvpUpgradeAniTime", "fields": {
            "UVAni": {"ref": "%s/Templates/%s/Ani" % (path, name)},
            "rankLight": {"ref": "%s/Templates/%s/Light" % (path, name)},
            "labelName": {"ref": "%s/Templates/%s/Name#UILabel" % (path, name)}}})
        icons.append(icon)
    return {"name": "Templates", "children": icons}


STAR_ARCS = {5: [(-64, -6, 16), (-32, 6, 8), (0, 10, 0), (32, 6, -8), (64, -6, -16)],
             4: [(-48, -2, 12), (-16, 8, 4), (16, 8, -4), (48, -2, -12)],
             3: [(-32, 2, 8), (0, 8, 0), (32, 2, -8)]}


def rank_detail(path, pos):
    """The rank detail widget: rank icon, stars on their arc (or the counter past five), points and bar."""
    stars = {"name": "Stars", "pos": [0, -78, 0], "children": [
        race_sprite("Star%d" % i, "PVP_TuSu_002", (0, 0), (30, 30), depth=26) for i in range(5)]}
    for n, arc in STAR_ARCS.items():
        stars["children"].append({"name": "S%d" % n, "children": [
            {"name": "P%d" % i, "pos": [x, y, 0], "rot": [0, 0, r]} for i, (x, y, r) in enumerate(arc)]})
    sp = path + "/Stars"
    stars["components"] = [{"type": "AnglePvpStars", "fields": {
        "spriteStars": [{"ref": "%s/Star%d#UISprite" % (sp, i)} for i in range(5)],
        "s5": [{"ref": "%s/S5/P%d" % (sp, i)} for i in range(5)],
        "s4": [{"ref": "%s/S4/P%d" % (sp, i)} for i in range(4)],
        "s3": [{"ref": "%s/S3/P%d" % (sp, i)} for i in range(3)]}}]
    bar = sprite("Bar", "white", (-110, -124, 0)[:2], (220, 14), color="#FFC83DFF", depth=26, sliced=False)
    bar["components"][0]["fields"].update({"type": "Filled", "fillDirection": "Horizontal", "fillAmount": 0.0,
                                            "pivot": "Left"})
    node = {"name": path.split("/")[-1], "pos": [pos[0], pos[1], 0], "children": [
        {"name": "IconParent", "pos": [0, 10, 0]}, rank_icon_templates(path), stars,
        hidden_node(race_sprite("Star2", "PVP_TuSu_001", (-24, -78), (30, 30), depth=26)),
        hidden_node(label("StarNum", "X6", pos=(24, -78), size=(80, 30), font_size=24, depth=26, color="#FFE14DFF")),
        sprite("BarBack", "white", (0, -124), (224, 18), color="#1B2440FF", depth=25), bar,
        label("Score", "0/100", pos=(0, -124), size=(200, 20), font_size=16, depth=27),
        label("ScoreDesc", "", pos=(0, -150), size=(320, 24), font_size=16, depth=26, color="#B8C7E6FF")]}
    node["components"] = [{"type": "PvpIntegralLevelDetail", "fields": {
        "pvpStars": {"ref": sp + "#AnglePvpStars"},
        "pvpRankIconPrefabs": [{"ref": "%s/Templates/Icon%d" % (path, lv)} for lv in range(1, 8)],
        "mIconParnt": {"ref": path + "/IconParent"}, "labelRankScore": {"ref": path + "/Score#UILabel"},
        "labelRankScoreDesc": {"ref": path + "/ScoreDesc#UILabel"}, "spriteRankScore": {"ref": path + "/Bar#UISprite"},
        "spriteStar2": {"ref": path + "/Star2#UISprite"}, "labelStarNum": {"ref": path + "/StarNum#UILabel"}}}]
    return node


def reward_cell(path, name, pos, depth=30, with_name=False, icon=28):
    """A reward: the item's icon, its amount (and name)."""
    node = {"name": name, "pos": [pos[0], pos[1], 0], "children": [
        sprite("Back", "white", (0, 0), (56, 56), color="#FFFFFF30", depth=depth),
        sprite("Icon", "white", (0, 4), (icon, icon), depth=depth + 1, sliced=False),
        label("Num", "x0", pos=(0, -22), size=(60, 20), font_size=16, depth=depth + 2)]}
    fields = {"spriteIcon": {"ref": "%s/Icon#UISprite" % path}, "labelNum": {"ref": "%s/Num#UILabel" % path},
              "iconScale": icon}
    if with_name:
        node["children"].append(label("Name", "", pos=(0, 38), size=(120, 20), font_size=16, depth=depth + 2))
        fields["labelName"] = {"ref": "%s/Name#UILabel" % path}
    node["components"] = [{"type": "RealPVPRewardItem", "fields": fields}]
    return node


def real_pvp_single_prop_screen():
    name = "RealPVPSinglePropScreen"
    stage, stage_comp = pvp_stage([], (0, -1100000, 0))
    rules = {"name": "Rules", "active": False, "children": [
        sprite("Dim", "white", size=(4000, 4000), color="#000000A0", depth=40),
        sprite("Frame", "panel_bg", size=(620, 460), color="#1F2A44FF", depth=41),
        label("Title", "道具赛", pos=(0, 190), size=(500, 44), font_size=32, depth=43),
        {"name": "Scroll", "components": [
            {"type": "UIPanel", "fields": {"depth": 44, "clipping": "SoftClip", "clipRegion": [0, -10, 560, 330]}},
            {"type": "UIScrollView", "fields": {"movement": "Vertical", "dragEffect": "MomentumAndSpring",
                                                "restrictWithinPanel": True}}],
         "children": [label("Desc", "三名玩家同场竞速，拾取道具干扰对手。", pos=(0, 140), size=(540, 300), font_size=22,
                            depth=45, align="Left", overflow="ResizeHeight")]},
        widget("Drag", (560, 300), pos=(0, -10), depth=46, extra=[
            {"type": "UIDragScrollView", "fields": {"scrollView": {"ref": "Rules/Scroll#UIScrollView"}}}]),
        calls_button("Close", "关闭", (0, -200), "#RealPVPSinglePropPopup", "CloseRules", size=(180, 56), depth=47)]}
    rules["children"][4]["components"][0]["fields"]["collider"] = True
    rules["components"] = [{"type": "RealPVPSinglePropRules", "fields": {
        "labelTitle": {"ref": "Rules/Title#UILabel"}, "labelDesc": {"ref": "Rules/Scroll/Desc#UILabel"},
        "boxCollider": {"ref": "Rules/Drag#UIWidget"}, "scrollView": {"ref": "Rules/Scroll#UIScrollView"}}}]
    score = {"name": "ScoreRule", "active": False, "children": [
        sprite("Dim", "white", size=(4000, 4000), color="#000000A0", depth=40),
        sprite("Frame", "panel_bg", size=(560, 360), color="#1F2A44FF", depth=41),
        label("Title", "积分规则", pos=(0, 140), size=(400, 44), font_size=32, depth=43),
        label("Line1", "第一名：获得一颗星和最多积分", pos=(0, 70), size=(480, 30), font_size=22, depth=43),
        label("Line2", "第二名：获得积分，连胜有额外加成", pos=(0, 30), size=(480, 30), font_size=22, depth=43),
        label("Line3", "第三名：可能失去一颗星", pos=(0, -10), size=(480, 30), font_size=22, depth=43),
        calls_button("Close", "关闭", (0, -130), "#RealPVPSinglePropPopup", "CloseScoreRule", size=(180, 56), depth=47)]}
    rows = {"name": "Rows", "pos": [0, 120, 0], "children": [
        {"name": "Row0", "children": [
            label("Name", "", pos=(-200, 0), size=(160, 30), font_size=20, depth=44, align="Left"),
            {"name": "Table", "pos": [-40, 0, 0], "components": [
                {"type": "UITable", "fields": {"columns": 6, "padding": [4, 0]}}], "children": [
                reward_cell("RewardRule/Rows/Row0/Table/Cell0", "Cell0", (0, 0), depth=44, icon=24)]}]}]}
    rows["children"][0]["components"] = [{"type": "SeaonRankReward", "fields": {
        "labelRankName": {"ref": "RewardRule/Rows/Row0/Name#UILabel"},
        "table": {"ref": "RewardRule/Rows/Row0/Table#UITable"},
        "ritems": [{"ref": "RewardRule/Rows/Row0/Table/Cell0#RealPVPRewardItem"}]}}]
    reward_rule = {"name": "RewardRule", "active": False, "children": [
        sprite("Dim", "white", size=(4000, 4000), color="#000000A0", depth=40),
        sprite("Frame", "panel_bg", size=(600, 460), color="#1F2A44FF", depth=41),
        label("Title", "赛季奖励", pos=(0, 190), size=(400, 44), font_size=32, depth=43), rows,
        label("OldRank", "", pos=(0, -130), size=(540, 28), font_size=18, depth=43, color="#FFE14DFF"),
        label("UnDrop", "", pos=(0, -160), size=(540, 28), font_size=18, depth=43, color="#B8C7E6FF"),
        calls_button("Close", "关闭", (0, -200), "#RealPVPSinglePropPopup", "CloseRewardRule", size=(180, 56), depth=47)]}
    reward_rule["components"] = [{"type": "RealPVPSingleRewardHelp", "fields": {
        "tableRankReward": {"ref": "RewardRule/Rows"}, "sRanks": [{"ref": "RewardRule/Rows/Row0#SeaonRankReward"}],
        "labelOldRank": {"ref": "RewardRule/OldRank#UILabel"}, "labelUnDropInfo": {"ref": "RewardRule/UnDrop#UILabel"}}}]
    btn = lambda n, text, pos, method, size=(180, 60), colour="button_blue": calls_button(
        n, text, pos, "#RealPVPSinglePropPopup", method, size=size, colour=colour, depth=12)
    left = {"name": "Left", "pos": [-380, -30, 0], "children": [
        sprite("Card", "panel_bg", (0, 0), (380, 440), color="#1F2A44E0", depth=5),
        label("Name", "玩家", pos=(0, 190), size=(320, 36), font_size=28, depth=8),
        rank_detail("Left/LevelDetail", (0, 70)),
        label("TopRewardCaption", "王者赛季奖励", pos=(0, -130), size=(300, 28), font_size=20, depth=8,
              color="#B8C7E6FF"),
        reward_cell("Left/TopReward", "TopReward", (0, -180), depth=8, with_name=False, icon=36)]}
    root = screen_root(name, [
        sprite("Background", "white", size=(4000, 4000), color="#24345CFF", depth=0),
        race_sprite("RankStarEffect", "pvp_energy_light", (-380, 40), (200, 200), depth=6),
        anchored("Top", "Top", (0, -100), [
            label("Title", "道具赛", pos=(0, 0), size=(600, 56), font_size=40, depth=6),
            label("Time", "", pos=(0, -44), size=(600, 30), font_size=20, depth=6, color="#B8C7E6FF")]),
        anchored("TopLeft", "TopLeft", (110, -100), [btn("BackButton", "返回", (0, 0), "OnButtonBack", (160, 56))]),
        anchored("TopRight", "TopRight", (-120, -100), [btn("RankListButton", "排行榜", (0, 0), "OnRealPvpRank", (180, 56))]),
        left,
        {"name": "Middle", "pos": [60, 0, 0], "children": [widget("PlayerAnchor", (240, 360), pos=(0, -150), depth=9)]},
        texture("ModelView", "", size=(1280, 720), depth=9),
        {"name": "Right", "pos": [420, -10, 0], "children": [
            btn("RulesButton", "规则", (0, 170), "OnRules"), btn("ScoreButton", "积分", (0, 100), "OnScore"),
            btn("SeasonRewardButton", "赛季奖励", (0, 30), "OnSeaonReward"),
            btn("CharacterButton", "换角色", (0, -40), "OnPlayerList"),
            hidden_node(btn("RoomButton", "好友房", (0, -110), "OnClickBtnRoom")),
            btn("StartButton", "开始匹配", (0, -200), "OnRankStart", (240, 80), "button_green")]},
        rules, score, reward_rule, stage], panel_depth=2)
    root["components"][0] = {"type": "RealPVPSinglePropPopup", "fields": {
        "labelTitle": {"ref": "Top/Title#UILabel"}, "labelTime": {"ref": "Top/Time#UILabel"},
        "labelName": {"ref": "Left/Name#UILabel"}, "levelDetail": {"ref": "Left/LevelDetail#PvpIntegralLevelDetail"},
        "reawdItem": {"ref": "Left/TopReward#RealPVPRewardItem"}, "objRule": {"ref": "Rules#RealPVPSinglePropRules"},
        "objScoreRule": {"ref": "ScoreRule"}, "objRewardRule": {"ref": "RewardRule#RealPVPSingleRewardHelp"},
        "rankStarEffect": {"ref": "RankStarEffect"}, "_btnRoom": {"ref": "Right/RoomButton"},
        "tranPlayer": {"ref": "Middle/PlayerAnchor"}, "panelCurrent": {"ref": "#UIPanel"},
        "modelStage": {"ref": "#UIModelStage"}}}
    root["components"].append(stage_comp)
    return root


def pvp_selection_hub():
    """The multiplayer hub: the prop race, the friend match, "more" and the native advert (the duel's button
    stays hidden)."""
    def mode(n, text, caption, icon, method, colour):
        node = calls_button(n, "", (0, 0), "#PvpSelection", method, size=(270, 360), colour=colour, depth=4)
        node["children"] = [race_sprite("Icon", icon, (0, 50), (130, 136), depth=6),
                            label("Label", text, pos=(0, -70), size=(260, 44), font_size=34, depth=6),
                            label("Caption", caption, pos=(0, -120), size=(260, 30), font_size=20, depth=6,
                                  color="#E8F0FFFF")]
        return node
    more = sprite("MoreButton", "button_blue", (0, 0), (270, 360), color="#5B6C8FFF", depth=4)
    more["children"] = [race_sprite("Icon", "pvp_tb", (0, 50), (110, 110), depth=6),
                        label("Label", "更多玩法", pos=(0, -70), size=(260, 44), font_size=34, depth=6),
                        label("Caption", "敬请期待", pos=(0, -120), size=(260, 30), font_size=20, depth=6,
                              color="#E8F0FFFF")]
    grid = {"name": "Grid", "pos": [-435, 0, 0], "components": [{"type": "UIGrid", "fields": {
        "cellWidth": 290, "cellHeight": 380, "maxPerLine": 5}}], "children": [
        mode("RealPvpButton", "道具赛", "三人实时竞速", "PVP_dwxtb_003", "GoToRealPVP", "button_green"),
        mode("FriendButton", "好友约战", "邀请好友同场比拼", "chat_thumb", "GoToFriendMatch", "button_blue"),
        hidden_node(mode("DuelButton", "天天对战", "", "PVP_dwxtb_001", "GoToPVP", "button_blue")),
        hidden_node(mode("LeagueButton", "联赛", "赛季联赛赢大奖", "PVP_dwxtb_007", "GoToLeagueMatch", "button_green")),
        more]}
    advert = hidden_node({"name": "NativeAd", "pos": [0, -250, 0], "children": [
        sprite("Back", "panel_bg", (0, 0), (640, 70), color="#1F2A44E0", depth=6),
        label("Text", "", pos=(0, 0), size=(600, 40), font_size=22, depth=7)]})
    root = screen_root("PvpSelection", [
        sprite("Background", "white", size=(4000, 4000), color="#2B4372FF", depth=0),
        anchored("Top", "Top", (0, -110), [label("TitleLabel", "对战模式", size=(900, 64), font_size=44, depth=3)]),
        anchored("TopLeft", "TopLeft", (110, -110), [
            calls_button("BackButton", "返回", (0, 0), "#PvpSelection", "GoToFrontUI", size=(160, 56), depth=4)]),
        anchored("Center", "Center", (0, 20), [grid, advert])], panel_depth=2)
    root["components"][0] = {"type": "PvpSelection", "fields": {
        "_uiGrid": {"ref": "Center/Grid#UIGrid"}, "_btnPVP": {"ref": "Center/Grid/DuelButton"},
        "_btnRealPVP": {"ref": "Center/Grid/RealPvpButton"}, "_btnFriendMatch": {"ref": "Center/Grid/FriendButton"},
        "_btnMore": {"ref": "Center/Grid/MoreButton"}, "_btnLeague": {"ref": "Center/Grid/LeagueButton"},
        "_nativeAd": {"ref": "Center/NativeAd"},
        "_nativeAdText": {"ref": "Center/NativeAd/Text#UILabel"}}}
    return root


def real_pvp_entry_screen():
    """The room kinds of an ordinary race (one, two or three human seats) and the fight button."""
    kinds = []
    for i, text in enumerate(("单人+机器人", "双人", "三人")):
        b = calls_button("Kind%d" % (i + 1), text, (-300 + 300 * i, 40), "#RealPVPEntryScreen",
                         "OnButtonFight%d" % (i + 1), size=(260, 200), depth=4)
        b["children"] = [race_sprite("Icon", "num_%d" % (i + 1), (0, 30), (80, 80), depth=6),
                         label("Label", text, pos=(0, -55), size=(230, 40), font_size=26, depth=6, color="#1F2A44FF")]
        kinds.append(b)
    root = placeholder("RealPVPEntry", False, "实时对战")
    root["children"].append(anchored("Center", "Center", (0, 0), kinds + [
        calls_button("FightButton", "开始", (0, -190), "#RealPVPEntryScreen", "OnButtonFight", size=(260, 80),
                     colour="button_green", depth=4)]))
    root["components"][0] = {"type": "RealPVPEntryScreen", "fields": {
        "pvpModelSelSpriteObj": [{"ref": "Center/Kind%d#UISprite" % (i + 1)} for i in range(3)]}}
    return root


def season_reward_popup():
    cells = {"name": "Rewards", "pos": [-120, -40, 0], "components": [
        {"type": "UITable", "fields": {"columns": 4, "padding": [8, 0]}}], "children": [
        {"name": "Cell%d" % i, "children": [
            sprite("Back", "white", (0, 0), (72, 72), color="#FFFFFF30", depth=5),
            sprite("Icon", "white", (0, 6), (48, 48), depth=6, sliced=False),
            label("Num", "x0", pos=(0, -28), size=(70, 22), font_size=18, depth=7)]} for i in range(4)]}
    pages = [
        {"name": "Page0", "children": [
            label("RankCaption", "上赛季段位", pos=(0, 130), size=(300, 30), font_size=22, depth=4, color="#B8C7E6FF"),
            race_sprite("RankIcon", "PVP_dwxtb_001", (-90, 70), (70, 74), depth=5),
            label("CurrentRank", "", pos=(40, 70), size=(200, 36), font_size=28, depth=5)]},
        {"name": "Page1", "active": False, "children": [
            label("RankCaption", "上赛季全服排名", pos=(0, 130), size=(300, 30), font_size=22, depth=4,
                  color="#B8C7E6FF"),
            label("RankIndex", "", pos=(0, 76), size=(200, 50), font_size=44, depth=5, color="#FFE14DFF")]},
        {"name": "Page2", "active": False, "children": [
            {"name": "AreaTable", "pos": [0, 130, 0], "components": [
                {"type": "UITable", "fields": {"columns": 1}}], "children": [
                label("AreaName", "", pos=(0, 0), size=(400, 30), font_size=22, depth=4, color="#B8C7E6FF")]},
            label("RegionIndex", "", pos=(0, 76), size=(200, 50), font_size=44, depth=5, color="#FFE14DFF")]}]
    root = screen_root("RealPvpSeasonRewardPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#000000A0", depth=0),
        sprite("Frame", "panel_bg", size=(560, 420), color="#1F2A44FF", depth=1),
        label("Title", "赛季结算", pos=(0, 175), size=(400, 44), font_size=34, depth=3),
        label("ViewDesc", "", pos=(0, 20), size=(480, 30), font_size=20, depth=4)] + pages + [cells,
        calls_button("OkButton", "领取", (0, -160), "#RealPvpSeasonRewardPopup", "OnRealPvpReward", size=(200, 60),
                     colour="button_green", depth=4)], popup=True, panel_depth=49)
    root["components"][0] = {"type": "RealPvpSeasonRewardPopup", "fields": {
        "labelCurrentRank": {"ref": "Page0/CurrentRank#UILabel"}, "labelViewDesc": {"ref": "ViewDesc#UILabel"},
        "spriteRankIcon": {"ref": "Page0/RankIcon#UISprite"},
        "labelRewardNum": [{"ref": "Rewards/Cell%d/Num#UILabel" % i} for i in range(4)],
        "spriteRewardIcon": [{"ref": "Rewards/Cell%d/Icon#UISprite" % i} for i in range(4)],
        "tableReward": {"ref": "Rewards#UITable"}, "objSeasonAwards": [{"ref": "Page%d" % i} for i in range(3)],
        "labelRankIndex": {"ref": "Page1/RankIndex#UILabel"}, "labelRank_RegionIndex": {"ref": "Page2/RegionIndex#UILabel"},
        "labelAreaName": {"ref": "Page2/AreaTable/AreaName#UILabel"}, "tabelAreaName": {"ref": "Page2/AreaTable#UITable"}}}
    return root


def season_announcement_popup():
    title = {"name": "SeasonTitle", "pos": [0, 120, 0], "components": [
        {"type": "UITable", "fields": {"columns": 2, "padding": [6, 0]}}], "children": [
        label("Caption", "新赛季", pos=(-70, 0), size=(120, 40), font_size=30, depth=4),
        race_sprite("Number", "shuzi_0", (40, 0), (50, 56), depth=4)]}
    title["components"].append({"type": "RealPVPSeasonTitle", "fields": {
        "_spriteTitles": {"ref": "SeasonTitle/Number#UISprite"}, "_table": {"ref": "SeasonTitle#UITable"}}})
    root = screen_root("RealPvpSeasonAnnouncementPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#000000A0", depth=0),
        sprite("Frame", "panel_bg", size=(520, 400), color="#1F2A44FF", depth=1),
        label("Title", "新赛季开始", pos=(0, 165), size=(400, 44), font_size=34, depth=3), title,
        race_sprite("RankIcon", "PVP_dwxtb_001", (0, 30), (88, 92), depth=4),
        label("CurrentRank", "", pos=(0, -40), size=(300, 36), font_size=28, depth=4, color="#FFE14DFF"),
        label("CurrentRankTip", "", pos=(0, -85), size=(460, 30), font_size=20, depth=4),
        calls_button("OkButton", "知道了", (0, -150), "#RealPvpSeasonAnnouncementPopup", "OnRealPvp",
                     size=(200, 60), colour="button_green", depth=4)], popup=True, panel_depth=49)
    root["components"][0] = {"type": "RealPvpSeasonAnnouncementPopup", "fields": {
        "labelCurrentRank": {"ref": "CurrentRank#UILabel"}, "labelCurrentRankTip": {"ref": "CurrentRankTip#UILabel"},
        "spriteRankIcon": {"ref": "RankIcon#UISprite"}}}
    return root


def rank_row(path, name, pos):
    """One row of the rank lists: background, place, frame and avatar, badge, name, rank name, stars, VIP."""
    node = {"name": name, "pos": [pos[0], pos[1], 0], "children": [
        sprite("Background", "white", (0, 0), (620, 42), color="#F0F0F0FF", depth=12),
        label("Index", "1", pos=(-270, 0), size=(80, 30), font_size=22, depth=14),
        psprite("Head", "slick", (-190, 0), (36, 36), depth=14),
        hidden_node(texture("Picture", "", (-190, 0), (36, 36), depth=14)),
        psprite("Frame", "PVP_dwk_1", (-190, 0), (44, 44), depth=15),
        race_sprite("Badge", "PVP_dwxtb_001", (-130, 0), (22, 23), depth=14),
        label("Nick", "", pos=(-20, 0), size=(180, 30), font_size=20, depth=14, align="Left"),
        hidden_node(psprite("Vip", "cjhy_003", (-150, 14), (24, 18), depth=16)),
        label("RankName", "", pos=(150, 0), size=(120, 30), font_size=20, depth=14),
        race_sprite("StarIcon", "PVP_TuSu_001", (230, 0), (22, 22), depth=14),
        label("Stars", "0", pos=(268, 0), size=(50, 30), font_size=20, depth=14, align="Left"),
        hidden_node(texture("Role", "", (0, 0), (1, 1), depth=13)),
        hidden_node(texture("Skids", "", (0, 0), (1, 1), depth=13))]}
    node["components"] = [{"type": "UIButton", "fields": {"onClick": [{"target": path + "#RealPvpRankItem",
                                                                       "method": "OnClick"}]}},
                          {"type": "UIDragScrollView", "fields": {"scrollView": {"ref": "List/Scroll#UIScrollView"}}},
                          {"type": "RealPvpRankItem", "fields": {
                              "bgColor": "#F0F0F0FF", "nColor": "#FFFFFFFF", "oColor": "#1F5C8CFF",
                              "labelIndex": {"ref": path + "/Index#UILabel"},
                              "spriteBackground": {"ref": path + "/Background#UISprite"},
                              "spriteDwk": {"ref": path + "/Frame#UISprite"}, "spriteHead": {"ref": path + "/Head#UISprite"},
                              "textureHead": {"ref": path + "/Picture#UITexture"}, "spriteVIP": {"ref": path + "/Vip#UISprite"},
                              "spriteRank": {"ref": path + "/Badge#UISprite"}, "labelNickname": {"ref": path + "/Nick#UILabel"},
                              "labelRankName": {"ref": path + "/RankName#UILabel"},
                              "labelScore": {"ref": path + "/Stars#UILabel"}, "textureRole": {"ref": path + "/Role#UITexture"},
                              "textureSkids": {"ref": path + "/Skids#UITexture"}}}]
    node["children"][0]["components"][0]["fields"]["collider"] = True
    return node


def award_list_panel(path):
    """The rank-list rewards: titled sections of place brackets, each with its reward cells."""
    p = path + "/Scroll/Table"
    row = {"name": "Row0", "children": [
        label("Title", "", pos=(-180, 0), size=(140, 30), font_size=20, depth=64, align="Left"),
        {"name": "Cells", "pos": [-40, 0, 0], "components": [{"type": "UIGrid", "fields": {
            "cellWidth": 64, "cellHeight": 40}}], "children": [
            {"name": "Cell0", "children": [sprite("Icon", "white", (0, 0), (28, 28), depth=64, sliced=False),
                                           label("Num", "x0", pos=(22, -10), size=(50, 18), font_size=14, depth=65)],
             "components": [{"type": "AwardItems", "fields": {
                 "spriteIcon": {"ref": p + "/Row0/Cells/Cell0/Icon#UISprite"},
                 "labelNum": {"ref": p + "/Row0/Cells/Cell0/Num#UILabel"}, "iconWidth": 28}}]}]}]}
    row["components"] = [{"type": "AwardListItem", "fields": {
        "labelTitle": {"ref": p + "/Row0/Title#UILabel"},
        "awardItems": [{"ref": p + "/Row0/Cells/Cell0#AwardItems"}], "transParnt": {"ref": p + "/Row0/Cells"}}}]
    node = hidden_node({"name": path.split("/")[-1], "children": [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=60),
        sprite("Frame", "panel_bg", size=(520, 420), color="#1F2A44FF", depth=61),
        label("Caption", "排行奖励", pos=(0, 180), size=(300, 40), font_size=30, depth=63),
        label("RegionRule", "地区排名按你所在地区统计", pos=(0, 145), size=(460, 26), font_size=18, depth=63,
              color="#B8C7E6FF"),
        {"name": "Scroll", "components": [
            {"type": "UIPanel", "fields": {"depth": 62, "clipping": "SoftClip", "clipRegion": [0, 0, 480, 290]}},
            {"type": "UIScrollView", "fields": {"movement": "Vertical", "dragEffect": "MomentumAndSpring"}}],
         "children": [{"name": "Table", "pos": [0, 120, 0], "components": [
             {"type": "UITable", "fields": {"columns": 1, "padding": [0, 6]}}], "children": [
             label("Title0", "", pos=(0, 0), size=(440, 30), font_size=22, depth=64, color="#FFE14DFF"), row]}]},
        calls_button("Close", "X", (230, 180), "#RealPvpRankListPopup", "OnRuleClose", size=(48, 48), depth=66)]})
    node["components"] = [{"type": "AwardListPopup", "fields": {
        "labelTitle": [{"ref": p + "/Title0#UILabel"}], "listAwardItems": [{"ref": p + "/Row0#AwardListItem"}],
        "tranParnts": {"ref": p}, "table": {"ref": p + "#UITable"},
        "labelRankRule_Region": {"ref": path + "/RegionRule#UILabel"},
        "scroll_award": {"ref": path + "/Scroll#UIScrollView"}}}]
    return node


def rank_list_popup():
    rows = [rank_row("List/Scroll/Rows/Row%d" % i, "Row%d" % i, (0, -44 * i)) for i in range(9)]
    lst = {"name": "List", "pos": [0, -20, 0], "children": [
        {"name": "Scroll", "components": [
            {"type": "UIPanel", "fields": {"depth": 11, "clipping": "SoftClip", "clipRegion": [0, -150, 640, 380]}},
            {"type": "UIScrollView", "fields": {"movement": "Vertical", "dragEffect": "MomentumAndSpring",
                                                "restrictWithinPanel": True}}],
         "children": [{"name": "Rows", "pos": [0, 20, 0], "children": rows}]}]}
    lst["components"] = [{"type": "RealPvpRankList", "fields": {
        "_rankItems": [{"ref": "List/Scroll/Rows/Row%d#RealPvpRankItem" % i} for i in range(9)],
        "_scroll": {"ref": "List/Scroll#UIScrollView"}, "_panel": {"ref": "List/Scroll#UIPanel"}}}]

    def tab(i, text, method):
        n = "Tab%d" % i
        node = calls_button(n, "", (-110 + 220 * i, 190), "#RealPvpRankListPopup", method, size=(200, 52), depth=6)
        node["children"] = [sprite("On", "button_green", (0, 0), (200, 52), color="#35B04AFF", depth=7),
                            hidden_node(sprite("Off", "button_blue", (0, 0), (200, 52), color="#3D5A8CFF", depth=7)),
                            with_text_id(label("Label", text, pos=(0, 0), size=(180, 40), font_size=24, depth=8),
                                         ("UI_LAYOUT_PVP_NATIONAL", "UI_LAYOUT_PVP_REGIONAL")[i])]
        node["components"].append({"type": "RealPvpRankTab", "fields": {
            "spriteEnable": {"ref": n + "/On#UISprite"}, "spriteDisable": {"ref": n + "/Off#UISprite"},
            "labelTxt": {"ref": n + "/Label#UILabel"}, "functionIndex": i}})
        return node
    area = {"name": "AreaTable", "pos": [200, 246, 0], "components": [
        {"type": "UITable", "fields": {"columns": 2, "padding": [6, 0]}}], "children": [
        label("AreaCaption", "我的地区", pos=(-60, 0), size=(110, 26), font_size=18, depth=5, color="#B8C7E6FF"),
        label("AreaName", "", pos=(40, 0), size=(110, 26), font_size=18, depth=5)]}
    root = screen_root("RealPvpRankListPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#000000A0", depth=0),
        sprite("Frame", "panel_bg", size=(700, 600), color="#1F2A44FF", depth=1),
        label("SeasonTitle", "", pos=(-200, 250), size=(260, 36), font_size=26, depth=4, align="Left"),
        label("Time", "", pos=(-200, 220), size=(260, 26), font_size=18, depth=4, align="Left"),
        area, tab(0, "全国榜", "SelectionNational"), tab(1, "地区榜", "SelectionRegion"),
        hidden_node({"name": "RankObj"}), hidden_node({"name": "RankObjLimit"}), lst,
        hidden_node({"name": "Empty", "children": [
            race_sprite("Icon", "PVP_dwxtb_001", (0, 30), (88, 92), depth=5),
            label("Text", "暂无排名，比赛后再来看看", pos=(0, -50), size=(460, 30), font_size=22, depth=5,
                  color="#B8C7E6FF")]}),
        calls_button("RuleButton", "奖励", (-250, -260), "#RealPvpRankListPopup", "OnRule", size=(140, 52), depth=6),
        calls_button("CloseButton", "X", (320, 270), "#RealPvpRankListPopup", "ClickClose", size=(52, 52), depth=6),
        award_list_panel("Reward")], popup=True, panel_depth=48)
    root["components"][0] = {"type": "RealPvpRankListPopup", "fields": {
        "labelTime": {"ref": "Time#UILabel"}, "labelSeasonTitle": {"ref": "SeasonTitle#UILabel"},
        "reward": {"ref": "Reward#AwardListPopup"},
        "rankTabs": [{"ref": "Tab0#RealPvpRankTab"}, {"ref": "Tab1#RealPvpRankTab"}],
        "labelAreaName": {"ref": "AreaTable/AreaName#UILabel"}, "tableAreaName": {"ref": "AreaTable#UITable"},
        "objRank": {"ref": "RankObj"}, "objRank_Limit": {"ref": "RankObjLimit"},
        "_realPvpRankList": {"ref": "List#RealPvpRankList"}, "objEmpty": {"ref": "Empty"}}}
    return root


HAND_MADE_SCREENS.update({"RealPVPSinglePropScreen": real_pvp_single_prop_screen, "PvpSelection": pvp_selection_hub,
                          "RealPVPEntry": real_pvp_entry_screen})
# ---- the friend room ---------------------------------------------------------------------------------


def room_member_slot(index, x):
    """One member place of the friend room: the member (portrait, name, rank, VIP and master marks, ready
    text, options) or the empty place with its add-member button."""
    path = "Slots/Slot%d" % index
    slot_target = "%s#HRealPVPRoomMember" % path
    member = {"name": "Member", "children": [
        sprite("Card", "panel_bg", (0, 0), (300, 400), color="#1F2A44E0", depth=4),
        dict(psprite("Portrait", "slick", (0, 60), (150, 150), depth=6), children=[
            psprite("Frame", "AvatarFrame_1", (0, 0), (176, 176), depth=7)]),
        label("Name", "", pos=(0, -80), size=(260, 36), font_size=26, depth=8),
        label("Rank", "", pos=(0, -115), size=(260, 28), font_size=20, depth=8, color="#B8C7E6FF"),
        label("Ready", "", pos=(0, -155), size=(260, 36), font_size=26, depth=8, color="#8BCE3EFF"),
        hidden_node(psprite("VIP", "cjhy_003", (110, 170), (48, 38), depth=11)),
        hidden_node(dict(psprite("Master", "icon_gold_medal", (-110, 170), (48, 48), depth=9), children=[
            label("Caption", "房主", pos=(0, -40), size=(80, 28), font_size=18, depth=9, color="#FFE14DFF")])),
        widget("Tap", (300, 400), depth=10, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": slot_target, "method": "OnClickMember"}]}}]),
        hidden_node({"name": "Options", "pos": [0, 20, 0], "children": [
            sprite("Back", "panel_bg", (0, 0), (240, 220), color="#0F1830F0", depth=20),
            calls_button("Kick", "移出房间", (0, 70), slot_target, "OnClickKick", size=(200, 56), depth=21),
            calls_button("Add", "加好友", (0, 0), slot_target, "OnClickAdd", size=(200, 56), depth=21),
            calls_button("Info", "玩家信息", (0, -70), slot_target, "OnClickInfo", size=(200, 56), depth=21)]}),
        widget("ModelAnchor", (200, 200), pos=(0, -45), depth=5)]}
    next(c for c in member["children"] if c["name"] == "Tap")["components"][0]["fields"]["collider"] = True
    # The VIP mark is the own place's button to the super-VIP offer; elsewhere it is switched off without
    # greying the mark.
    vip = next(c for c in member["children"] if c["name"] == "VIP")
    vip["components"][0]["fields"]["collider"] = True
    vip["components"].append({"type": "UIButton", "fields": {
        "onClick": [{"target": slot_target, "method": "OnClickVIP"}], "disabledColor": "#FFFFFFFF"}})
    # The race's bubble drawn twice as large: the frame fits the printed line (60 to 90 units wide).
    _, bubble_parts = race_chat_bubble("Bubble")
    for part in bubble_parts:
        part["components"][0]["fields"]["depth"] += 10
        if part["name"] == "Label":
            part["components"][0]["fields"]["color"] = "#FFFFFFFF"
    bubble = hidden_node({"name": "Bubble", "pos": [0, 230, 0], "scale": [2, 2, 1], "children": bubble_parts})
    empty = hidden_node({"name": "Empty", "children": [
        sprite("Card", "panel_bg", (0, 0), (300, 400), color="#1F2A4480", depth=4),
        psprite("Placeholder", "avatar_select", (0, 60), (150, 150), depth=6, color="#FFFFFF80"),
        label("Waiting", "等待加入", pos=(0, -50), size=(260, 36), font_size=24, depth=8, color="#B8C7E6FF"),
        calls_button("AddButton", "邀请好友", (0, -130), "#HRealPVPRoom", "OnClickBtnAddMember",
                     size=(200, 60), colour="button_green", depth=9)]})
    node = {"name": "Slot%d" % index, "pos": [x, 0, 0], "children": [member, empty, bubble]}
    node["components"] = [{"type": "HRealPVPRoomMember", "fields": {
        "labelName": {"ref": path + "/Member/Name#UILabel"}, "spritePlayer": {"ref": path + "/Member/Portrait#UISprite"},
        "labelRank": {"ref": path + "/Member/Rank#UILabel"}, "labelReady": {"ref": path + "/Member/Ready#UILabel"},
        "imgVIP": {"ref": path + "/Member/VIP"}, "imgMaster": {"ref": path + "/Member/Master"},
        "conMember": {"ref": path + "/Member"}, "conEmpty": {"ref": path + "/Empty"},
        "conOption": {"ref": path + "/Member/Options"}, "btnKick": {"ref": path + "/Member/Options/Kick"},
        "btnAdd": {"ref": path + "/Member/Options/Add"}, "btnInfo": {"ref": path + "/Member/Options/Info"},
        "_btnVIP": {"ref": path + "/Member/VIP"},
        "bubble": {"ref": path + "/Bubble"}, "bubbleText": {"ref": path + "/Bubble/Label#UILabel"},
        "bubbleEmoji": {"ref": path + "/Bubble/Emoji#UISprite"}, "bubbleFrame": {"ref": path + "/Bubble/Frame#UISprite"},
        "trsPlayer3D": {"ref": path + "/Member/ModelAnchor"}}}]
    return node


def room_invite_list(name, kind):
    """One list of the invite panel: a clipped, scrolling grid of rows made from its hidden row template,
    each with picture, name, rank, state, invite and call-back buttons."""
    base = "Invite/%s" % name
    row_path = base + "/List/Grid/Row"
    target = row_path + "#HRealPVPInviteRoomMemberItem"
    scroll = base + "/List#UIScrollView"
    back = sprite("Back", "white", (0, 0), (560, 72), color="#FFFFFFFF", depth=2, extra=[
        {"type": "UIDragScrollView", "fields": {"scrollView": {"ref": scroll}}}])
    back["components"][0]["fields"]["collider"] = True
    row = hidden_node({"name": "Row", "children": [
        back,
        psprite("Photo", "slick", (-245, 0), (56, 56), depth=3),
        hidden_node(texture("RemotePhoto", "", (-245, 0), (56, 56), depth=3)),
        label("Name", "", pos=(-120, 12), size=(180, 30), font_size=22, depth=3, align="Left"),
        race_sprite("RankIcon", "PVP_dwxtb_001", (-195, -16), (28, 28), depth=3),
        label("Rank", "", pos=(-110, -16), size=(150, 24), font_size=16, depth=3, align="Left", color="#B8C7E6FF"),
        label("State", "", pos=(70, 0), size=(100, 36), font_size=20, depth=3, color="#8BCE3EFF"),
        calls_button("Invite", "邀请", (210, 0), target, "OnClickBtnInvite", size=(110, 50), colour="button_green",
                     depth=4),
        hidden_node(calls_button("CallBack", "召回", (210, 0), target, "OnClickBtnCallFriend", size=(110, 50),
                                 depth=4))]})
    row["components"] = [{"type": "HRealPVPInviteRoomMemberItem", "fields": {
        "_bgColor1": "#2C3E66FF", "_bgColor2": "#33487AFF",
        "_txtName": {"ref": row_path + "/Name#UILabel"}, "_imgLocalPhoto": {"ref": row_path + "/Photo#UISprite"},
        "_imgRemotePhoto": {"ref": row_path + "/RemotePhoto#UITexture"},
        "_imgRank": {"ref": row_path + "/RankIcon#UISprite"}, "_txtRank": {"ref": row_path + "/Rank#UILabel"},
        "_btnInvite": {"ref": row_path + "/Invite"}, "_btnCallFreiend": {"ref": row_path + "/CallBack"},
        "_txtState": {"ref": row_path + "/State#UILabel"}, "_imgBG": {"ref": row_path + "/Back#UISprite"}}}]
    lst = clipped_list("List", (0, -20, 560, 300), 76, 3)
    grid = lst["children"][0]
    grid["pos"][0] = 0
    grid["children"] = [row]
    children = [drag_area("DragArea", (0, -20, 560, 300), base + "/List", 41), lst]
    fields = {"_type": kind, "_uiGrid": {"ref": base + "/List/Grid#UIGrid"}, "_prefab": {"ref": row_path}}
    if kind == 2:
        children.append(hidden_node(label("Tips", "暂无历史战斗玩家，玩一局试试？", pos=(0, -20), size=(540, 40),
                                          font_size=22, depth=43, color="#B8C7E6FF")))
        fields["_txtTips"] = {"ref": base + "/Tips#UILabel"}
    return hidden_node({"name": name, "children": children, "components": [
        {"type": "HRealPVPInviteRoomMemberGroup", "fields": fields}]})


def room_invite_panel():
    """The invite panel over the room: friends or recent opponents in scrolling lists, each row with its
    state, invite and call-back buttons; the rules page."""
    target = "Invite#HRealPVPInviteRoomMember"
    rule = hidden_node({"name": "Rule", "components": [{"type": "UIPanel", "fields": {"depth": 5}}], "children": [
        sprite("Frame", "panel_bg", size=(600, 480), color="#16213AFF", depth=50),
        label("Title", "邀请规则", pos=(0, 190), size=(400, 44), font_size=30, depth=51, color="#FFE14DFF")] + [
        label("Line%d" % i, text, pos=(0, 120 - 56 * i), size=(540, 40), font_size=22, depth=51, align="Left")
        for i, text in enumerate(("1. 在线的好友和最近对手可以邀请", "2. 同一玩家每5秒只能邀请一次",
                                  "3. 离线的好友每天可以召回一次", "4. 把房间号告诉好友，输入房间号即可加入",
                                  "5. 房间最多三人，到时自动关闭"))] + [
        calls_button("RuleClose", "知道了", (0, -190), target, "OnClickBtnRuleClose", size=(180, 56), depth=52)]})
    search = hidden_node({"name": "Search", "children": [
        race_sprite("Icon", "chat_thumb", (0, 40), (72, 72), depth=43),
        label("Text", "还没有好友，去好友页添加吧", pos=(0, -30), size=(540, 40), font_size=22, depth=43,
              color="#B8C7E6FF")]})
    panel = hidden_node({"name": "Invite", "children": [
        sprite("Dim", "white", size=(4000, 4000), color="#000000A0", depth=40),
        sprite("Frame", "panel_bg", size=(640, 520), color="#1F2A44FF", depth=41),
        label("Title", "邀请好友", pos=(0, 220), size=(400, 44), font_size=32, depth=43),
        calls_button("FriendTab", "好友", (-150, 170), target, "OnClickFriendTab", size=(200, 50), depth=43),
        calls_button("HistoryTab", "最近对手", (150, 170), target, "OnClickHistoryTab", size=(200, 50), depth=43),
        hidden_node(sprite("FriendTabOn", "white", (-150, 140), (200, 6), color="#FFE14DFF", depth=44)),
        hidden_node(sprite("HistoryTabOn", "white", (150, 140), (200, 6), color="#FFE14DFF", depth=44)),
        label("Loading", "加载中…", pos=(0, 0), size=(540, 40), font_size=22, depth=43, color="#B8C7E6FF"),
        search, room_invite_list("Friends", 1), room_invite_list("History", 2),
        calls_button("RuleButton", "规则", (60, -215), target, "OnClickBtnRule", size=(120, 50), depth=45),
        calls_button("Close", "关闭", (220, -215), target, "OnClickBtnClose", size=(150, 50), depth=45),
        rule]})
    panel["components"] = [{"type": "HRealPVPInviteRoomMember", "fields": {
        "tabFriendsOn": {"ref": "Invite/FriendTabOn"}, "tabHistoryOn": {"ref": "Invite/HistoryTabOn"},
        "_conSearch": {"ref": "Invite/Search"}, "_conFriends": {"ref": "Invite/Friends"},
        "_conHistory": {"ref": "Invite/History"}, "conRule": {"ref": "Invite/Rule"},
        "txtLoading": {"ref": "Invite/Loading#UILabel"}}}]
    return panel


def room_chat_entry():
    """The lobby's free chat: a line typed and sent to every member (the chat rules filter it)."""
    field = {"name": "Input", "pos": [0, 0, 0], "components": [
        {"type": "UISprite", "fields": {"atlas": ATLAS, "spriteName": "panel_bg", "type": "Sliced", "width": 320,
                                        "height": 56, "color": "#FFFFFFFF", "depth": 12, "collider": True}},
        {"type": "UIInput", "fields": {"label": {"ref": "BottomLeft/ChatEntry/Input/Text#UILabel"},
                                       "characterLimit": 30, "defaultText": "说点什么…"}}],
        "children": [label("Text", "说点什么…", size=(300, 44), font_size=22, color="#1F2A44FF", depth=13)]}
    return {"name": "ChatEntry", "children": [
        field, calls_button("Send", "发送", (210, 0), "#HRealPVPRoom", "OnClickBtnSend", size=(96, 56),
                            colour="button_green", depth=12)]}


def room_chat_picker(name, kind):
    """A room chat picker over the chat bar: the room's emojis (kind 1) or fixed words (kind 2), one cell
    per chat row made from the hidden cell template, over a mask that closes it."""
    base = "BottomRight/" + name
    mask = widget("Mask", (4000, 4000), depth=30, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": base + "#HRealPVPRoomChatPicker", "method": "Close"}]}}])
    mask["components"][0]["fields"]["collider"] = True
    if kind == 1:
        frame = sprite("Frame", "panel_bg", (0, 130), (300, 200), color="#1F2A44F0", depth=31)
        cell = hidden_node(race_sprite("Cell", "chat_smile", (0, 0), (76, 76), depth=33))
        cell["components"][0]["fields"]["collider"] = True
        cell["components"].append({"type": "UIButton", "fields": {}})
        grid = {"name": "Grid", "pos": [-96, 178, 0], "components": [
            {"type": "UIGrid", "fields": {"arrangement": "Horizontal", "maxPerLine": 3, "cellWidth": 96,
                                          "cellHeight": 96}}], "children": [cell]}
    else:
        frame = sprite("Frame", "panel_bg", (0, 130), (300, 200), color="#1F2A44F0", depth=31)
        cell = hidden_node(sprite("Cell", "button_blue", (0, 0), (260, 56), color=BUTTON_COLOURS["button_blue"],
                                  depth=33))
        cell["components"][0]["fields"]["collider"] = True
        cell["components"].append({"type": "UIButton", "fields": {}})
        cell["children"] = [label("Label", "", size=(240, 44), font_size=22, depth=34)]
        grid = {"name": "Grid", "pos": [0, 190, 0], "components": [
            {"type": "UIGrid", "fields": {"arrangement": "Horizontal", "maxPerLine": 1, "cellWidth": 260,
                                          "cellHeight": 64}}], "children": [cell]}
    node = hidden_node({"name": name, "children": [mask, frame, grid]})
    node["components"] = [{"type": "HRealPVPRoomChatPicker", "fields": {
        "_type": kind, "m_grid": {"ref": base + "/Grid#UIGrid"}, "m_item": {"ref": base + "/Grid/Cell"},
        "m_room": {"ref": "#HRealPVPRoom"}}}]
    return node


def real_pvp_room_screen():
    stage, stage_comp = pvp_stage([], (0, -1400000, 0))
    btn = lambda n, text, pos, method, size=(200, 64), colour="button_blue": calls_button(
        n, text, pos, "#HRealPVPRoom", method, size=size, colour=colour, depth=12)
    start = btn("StartButton", "准备", (0, 0), "StartRoomRun", (280, 84), "button_green")
    grey = hidden_node(sprite("StartGrey", "button_check_grey", (0, 0), (280, 84), color="#7A8499FF", depth=12))
    grey["children"] = [label("Label", "准备", size=(264, 72), font_size=26, depth=13)]
    loading = hidden_node(sprite("Loading", "white", (0, 0), (600, 24), color="#1F2A44FF", depth=12, extra=[
        {"type": "UIProgressBar", "fields": {"foreground": {"ref": "Bottom/Loading/Fill#UISprite"}}}]))
    loading["children"] = [sprite("Fill", "white", (0, 0), (600, 24), color="#8BCE3EFF", depth=13),
                           label("Caption", "正在进入比赛…", pos=(0, 36), size=(400, 30), font_size=20, depth=13)]
    share = {"name": "ShareBar", "children": [
        label("RoomNum", "房间号：", pos=(0, 0), size=(360, 40), font_size=26, depth=6, color="#FFE14DFF"),
        {"name": "ShareButtons", "children": [
            calls_button("QQ", "QQ邀请", (-90, -56), "#HRealPVPRoom", "OnClickBtnQQShare", size=(160, 52), depth=12),
            calls_button("WeChat", "微信邀请", (90, -56), "#HRealPVPRoom", "OnClickBtnWeChatShare", size=(160, 52),
                         depth=12)]}]}
    share["children"][1]["children"][0]["children"].append(sprite("Icon", "icon_qq_90", (-60, 0), (36, 36), depth=14,
                                                                   sliced=False))
    share["children"][1]["children"][1]["children"].append(sprite("Icon", "weixin_01", (-60, 0), (36, 36), depth=14,
                                                                   sliced=False))
    root = screen_root("RealPVPRoom", [
        sprite("Background", "white", size=(4000, 4000), color="#24345CFF", depth=0),
        anchored("Top", "Top", (0, -100), [
            race_sprite("Badge", "pvp_tb", (-330, 0), (56, 56), depth=6),
            label("Title", "的对战房间", size=(560, 56), font_size=38, depth=6),
            label("Mode", "三人道具赛 · 好友开黑", pos=(0, -44), size=(600, 30), font_size=20, depth=6,
                  color="#B8C7E6FF")]),
        anchored("TopLeft", "TopLeft", (110, -100), [btn("BackButton", "返回", (0, 0), "OnClickBack", (160, 56))]),
        anchored("TopRight", "TopRight", (-200, -100), [share]),
        {"name": "Slots", "pos": [0, 10, 0], "children": [room_member_slot(i, x) for i, x in
                                                             enumerate((-340, 0, 340))]},
        anchored("Bottom", "Bottom", (0, 90), [start, grey, loading]),
        anchored("BottomRight", "BottomRight", (-330, 90), [{"name": "ChatBar", "children": [
            calls_button("EmojiButton", "", (-110, 0), "#HRealPVPRoom", "OnClickEmojiBtn", size=(70, 70), depth=12),
            calls_button("WordButton", "快捷语", (0, 0), "#HRealPVPRoom", "OnClickWordBtn", size=(130, 56), depth=12)]},
            room_chat_picker("EmojiPanel", 1), room_chat_picker("WordPanel", 2)]),
        anchored("BottomLeft", "BottomLeft", (230, 90), [room_chat_entry()]),
        texture("ModelView", "", size=(1280, 720), depth=5), stage,
        room_invite_panel()], panel_depth=2)
    root["components"].append(stage_comp)
    for n in root["children"]:
        if n["name"] == "BottomRight":
            bar = n["children"][0]["children"]
            bar[0]["children"].append(race_sprite("Icon", "chat_smile", (0, 0), (52, 52), depth=14))
    root["components"][0] = {"type": "HRealPVPRoom", "fields": {
        "_txtRoomTitle": {"ref": "Top/Title#UILabel"}, "_txtRoomNum": {"ref": "TopRight/ShareBar/RoomNum#UILabel"},
        "_members": [{"ref": "Slots/Slot%d#HRealPVPRoomMember" % i} for i in range(3)],
        "_btnBack": {"ref": "TopLeft/BackButton"}, "_btnStart": {"ref": "Bottom/StartButton"},
        "_btnStartGrey": {"ref": "Bottom/StartGrey"}, "_txtBtnStart": {"ref": "Bottom/StartButton/Label#UILabel"},
        "_txtBtnStartGrey": {"ref": "Bottom/StartGrey/Label#UILabel"},
        "_inviteMember": {"ref": "Invite#HRealPVPInviteRoomMember"}, "_sliderLoading": {"ref": "Bottom/Loading#UIProgressBar"},
        "_conShareBar": {"ref": "TopRight/ShareBar"}, "_conShareBtns": {"ref": "TopRight/ShareBar/ShareButtons"},
        "_chatInput": {"ref": "BottomLeft/ChatEntry/Input#UIInput"}, "modelStage": {"ref": "#UIModelStage"},
        "m_emojiPanel": {"ref": "BottomRight/EmojiPanel#HRealPVPRoomChatPicker"},
        "m_wordPanel": {"ref": "BottomRight/WordPanel#HRealPVPRoomChatPicker"},
        "_standardScale": 14}}
    return root


def real_pvp_create_room_popup():
    target = "#HRealPVPCreateOrJoinRoom"
    field = {"name": "Input", "pos": [0, 40, 0], "components": [
        {"type": "UISprite", "fields": {"atlas": ATLAS, "spriteName": "panel_bg", "type": "Sliced", "width": 380,
                                        "height": 64, "color": "#FFFFFFFF", "depth": 20, "collider": True}},
        {"type": "UIInput", "fields": {"label": {"ref": "Input/Text#UILabel"}, "characterLimit": 12,
                                       "defaultText": "输入房间号"}}],
        "children": [label("Text", "输入房间号", size=(360, 50), font_size=28, color="#1F2A44FF", depth=21)]}
    root = screen_root("RealPVPCreateRoomPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(640, 460), color="#2C3E66FF", depth=10),
        race_sprite("Icon", "chat_thumb", (-250, 180), (72, 72), depth=19),
        label("Title", "好友约战", pos=(0, 180), size=(420, 50), font_size=34, depth=20),
        label("Desc", "输入好友的房间号加入，或创建新房间邀请好友", pos=(0, 120), size=(560, 36), font_size=20, depth=20,
              color="#B8C7E6FF"),
        field,
        calls_button("JoinButton", "加入房间", (-130, -70), target, "OnClickBtnJoin", size=(220, 68), depth=22),
        calls_button("CreateButton", "创建房间", (130, -70), target, "OnClickBtnCreate", size=(220, 68),
                     colour="button_green", depth=22),
        label("Hint", "房间最多三人，房主开始对战", pos=(0, -160), size=(560, 30), font_size=18, depth=20,
              color="#B8C7E6FF"),
        calls_button("CloseButton", "X", (290, 200), target, "OnClickBtnClose", size=(48, 48), depth=22)],
        popup=True, panel_depth=49)
    root["components"][0] = {"type": "HRealPVPCreateOrJoinRoom", "fields": {
        "_txtJoinRoomID": {"ref": "Input#UIInput"}}}
    return root


HAND_MADE_SCREENS["RealPVPRoom"] = real_pvp_room_screen
HAND_MADE_POPUPS["RealPVPCreateRoomPopup"] = real_pvp_create_room_popup


HAND_MADE_POPUPS.update({"RealPvpSeasonRewardPopup": season_reward_popup,
                         "RealPvpSeasonAnnouncementPopup": season_announcement_popup,
                         "RealPvpRankListPopup": rank_list_popup})


def real_pvp_match_slot(i, x):
    """One player slot of the ranked race's matching screen: the filled and the empty background, the
    silhouette and spinner of a searching slot, the number, name, rank frame, VIP mark, rank badge and the
    guide where the model stands."""
    path = "Slots/Slot%d" % i
    spin = dsprite("Spinner", "pvp_search", (0, 40), (110, 110), depth=24)
    spin["components"].append({"type": "TweenRotation", "fields": {"from": [0, 0, 0], "to": [0, 0, -360],
                                                                    "duration": 1.2, "style": "Loop"}})
    frame = {"name": "RankBox", "pos": [0, 40, 0], "children": [
        race_sprite("Piece%d" % k, "Frame_copper_%02d" % (k + 1), ((-96 if k in (0, 2) else 96),
                                                                    (120 if k < 2 else -120)), (40, 40), depth=23)
        for k in range(4)]}
    frame["components"] = [{"type": "RankBox", "fields": {
        "spriteBox": [{"ref": "%s/RankBox/Piece%d#UISprite" % (path, k)} for k in range(4)]}}]
    slot = {"name": "Slot%d" % i, "pos": [x, 0, 0], "children": [
        sprite("Filled", "panel_bg", (0, 20), (250, 330), color="#2C3E66FF", depth=20),
        hidden_node(sprite("Empty", "panel_bg", (0, 20), (250, 330), color="#1A2238FF", depth=20)),
        hidden_node(psprite("Silhouette", "slick", (0, 50), (120, 120), depth=21, color="#FFFFFF40")),
        label("Index", str(i + 1), pos=(-100, 165), size=(40, 36), font_size=28, depth=24, color="#FFE650FF"),
        label("Name", "", pos=(0, -120), size=(230, 34), font_size=24, depth=24),
        hidden_node(psprite("Vip", "cjhy_003", (-100, -120), (36, 28), depth=25)),
        hidden_node(spin), frame,
        hidden_node({"name": "RankBadge", "pos": [0, 150, 0], "children": [
            dsprite("Badge", "pvp_success", (0, 0), (48, 48), depth=25),
            label("Text", "", pos=(0, -30), size=(220, 28), font_size=20, depth=25, color="#FFD966FF")]}),
        widget("ModelAnchor", (200, 260), pos=(0, -100), depth=21)]}
    ref = lambda q: {"ref": "%s/%s" % (path, q)}
    slot["components"] = [{"type": "PvpMatchingPlayer", "fields": {
        "labelIndex": ref("Index#UILabel"), "labelName": ref("Name#UILabel"), "spriteBG01": ref("Filled#UISprite"),
        "spriteBG02": ref("Empty#UISprite"), "spritePlayerm": ref("Silhouette#UISprite"),
        "tranPlayer": ref("ModelAnchor"), "rotation": ref("Spinner"), "rankBox": ref("RankBox#RankBox"),
        "_imgVIP": ref("Vip#UISprite"), "sptiteBG": ref("RankBadge/Badge#UISprite"),
        "labelRank": ref("RankBadge/Text#UILabel"), "objRank": ref("RankBadge"),
        "modelStage": {"ref": "#UIModelStage"}}}]
    return slot


def real_pvp_match_screen():
    """The ranked race's matching screen: three player slots, the second counter and tip, the loading bar
    once a match is found, and the retry panel of a failed search (with its busy countdown)."""
    name = "RealPVPMatchScreen"
    stage, stage_comp = pvp_stage([], (0, -1200000, 0))
    bar = sprite("Loading", "white", (0, 20), (600, 22), color="#35B04AFF", depth=31)
    bar["components"][0]["fields"].update({"type": "Filled", "fillDirection": "Horizontal", "fillAmount": 0})
    btn = lambda n, text, pos, method, size=(220, 64), colour="button_blue": calls_button(
        n, text, pos, "#RealPVPMatchPopUp", method, size=size, colour=colour, depth=32)
    closed = sprite("RetryClosed", "button_blue", (0, -250), (240, 70), color="#5A6072FF", depth=32)
    closed["children"] = [label("Label", "重新匹配", size=(220, 56), font_size=24, depth=33, color="#B0B4BEFF")]
    root = screen_root(name, [
        sprite("Background", "white", size=(4000, 4000), color="#1B2847FF", depth=0),
        anchored("Top", "Top", (0, -70), [label("Title", "道具赛", pos=(0, 0), size=(600, 56), font_size=40, depth=6)]),
        anchored("TopLeft", "TopLeft", (110, -70), [btn("BackButton", "返回", (0, 0), "CloseUI", (160, 56))]),
        {"name": "Slots", "pos": [0, 40, 0], "children": [real_pvp_match_slot(i, x)
                                                          for i, x in enumerate((-380, 0, 380))]},
        texture("ModelView", "", size=(1280, 720), depth=22),
        hidden_node(dsprite("Success", "pvp_success", (0, 250), (120, 120), depth=30)),
        {"name": "MatchInfo", "pos": [0, -330, 0], "children": [
            label("Tip", "正在匹配玩家…", pos=(0, 120), size=(700, 50), font_size=40, depth=31, color="#B8C7E6FF"),
            label("Time", "0秒", pos=(0, 70), size=(300, 40), font_size=28, depth=31),
            hidden_node(bar)]},
        hidden_node({"name": "MatchReset", "children": [
            label("Failed", "暂时没有匹配到对手", pos=(0, -190), size=(600, 36), font_size=26, depth=31),
            btn("Retry", "重新匹配", (0, -250), "OnResetMacth", (240, 70), "button_green"),
            hidden_node(closed),
            label("BusyTime", "", pos=(0, -300), size=(500, 30), font_size=20, depth=31, color="#B8C7E6FF")]}),
        stage], panel_depth=3)
    root["components"][0] = {"type": "RealPVPMatchPopUp", "fields": {
        "_successEffect": {"ref": "Success"}, "_txtTitle": {"ref": "Top/Title#UILabel"},
        "players": [{"ref": "Slots/Slot%d#PvpMatchingPlayer" % i} for i in range(3)],
        "sliderLoading": {"ref": "MatchInfo/Loading#UISprite"}, "timeLabel": {"ref": "MatchInfo/Time#UILabel"},
        "tipLabel": {"ref": "MatchInfo/Tip#UILabel"}, "objMatchInfo": {"ref": "MatchInfo"},
        "objMatchReset": {"ref": "MatchReset"}, "buttonRankStart": {"ref": "MatchReset/Retry"},
        "buttonRankStartClose": {"ref": "MatchReset/RetryClosed"},
        "labelServerBusyWaitTime": {"ref": "MatchReset/BusyTime#UILabel"}, "modelStage": {"ref": "#UIModelStage"}}}
    root["components"].append(stage_comp)
    return root


HAND_MADE_SCREENS["RealPVPMatchScreen"] = real_pvp_match_screen


def real_pvp_result_data():
    """The ranked race's score screen: the place, the points breakdown and total, the rank detail with the
    rank animation's tip, the protection notice and the continue button."""
    name = "RealPVPResultData"
    detail = rank_detail("Card/LevelDetail", (0, 60))
    tip = hidden_node(label("RankTip", "", pos=(0, 200), size=(300, 40), font_size=30, depth=40, color="#FFE14DFF"))
    glow = hidden_node(race_sprite("AddStar", "PVP_TuSu_001", (0, -18), (44, 44), depth=41))
    lost = hidden_node(race_sprite("DelStar", "PVP_TuSu_002", (0, -18), (36, 36), depth=41))
    card = {"name": "Card", "pos": [-250, 0, 0], "children": [
        sprite("Back", "panel_bg", (0, 0), (420, 480), color="#1F2A44E0", depth=5), detail,
        {"name": "Effects", "pos": [0, 60, 0], "children": [tip, glow, lost]}]}
    card["components"] = [{"type": "RealPvpControl", "fields": {
        "detail": {"ref": "Card/LevelDetail#PvpIntegralLevelDetail"}, "labelRankTip": {"ref": "Card/Effects/RankTip#UILabel"},
        "objAddStar": {"ref": "Card/Effects/AddStar"}, "delStar": {"ref": "Card/Effects/DelStar"}}}]
    cont = calls_button("Continue", "查看排名", (0, -290), "#RealPVPResultDataScreen", "InResultEntry",
                        size=(240, 70), colour="button_green", depth=30)
    root = screen_root(name, [
        sprite("Dim", "white", size=(4000, 4000), color="#101830F0", depth=0),
        label("Title", "比赛结束", pos=(0, 300), size=(600, 56), font_size=40, depth=6),
        card,
        {"name": "Score", "pos": [230, 40, 0], "children": [
            sprite("Back", "panel_bg", (0, 0), (460, 420), color="#1F2A44E0", depth=5),
            label("Place", "第1名", pos=(0, 160), size=(400, 50), font_size=36, depth=8, color="#FFE14DFF"),
            label("Lines", "", pos=(-40, 20), size=(300, 200), font_size=24, depth=8, align="Left",
                  overflow="ResizeHeight"),
            label("Values", "", pos=(170, 20), size=(100, 200), font_size=24, depth=8, align="Left",
                  overflow="ResizeHeight", color="#7CE07CFF"),
            label("TotalCaption", "总积分", pos=(-100, -150), size=(160, 36), font_size=26, depth=8),
            label("Total", "+0", pos=(90, -150), size=(160, 36), font_size=30, depth=8, color="#7CE07CFF")]},
        hidden_node({"name": "UnDrop", "pos": [230, -210, 0], "children": [
            label("Tip", "", pos=(0, 0), size=(460, 30), font_size=20, depth=8, color="#B8C7E6FF")]}),
        cont], popup=True, panel_depth=46)
    root["components"][0] = {"type": "RealPVPResultDataScreen", "fields": {
        "levelDetail": {"ref": "Card/LevelDetail#PvpIntegralLevelDetail"}, "pvpControl": {"ref": "Card#RealPvpControl"},
        "labelPvpIndex": {"ref": "Score/Place#UILabel"}, "labelScoreAddDesc1": {"ref": "Score/Lines#UILabel"},
        "labelScoreAddDesc2": {"ref": "Score/Values#UILabel"}, "labelTotal": {"ref": "Score/Total#UILabel"},
        "labelUnDropTip": {"ref": "UnDrop/Tip#UILabel"}, "objUnDropTup": {"ref": "UnDrop"},
        "buttonClose": {"ref": "Continue"}}}
    return root


def real_pvp_result_row(i):
    """One placings row: place, name, run time, rank frame, place reward and the add-friend button."""
    path = "Rows/Row%d" % i
    add = calls_button("Add", "加好友", (330, 0), path + "#RealPVPResultEntryPlayerInfo", "OnClickBtnAdd",
                       size=(120, 44), depth=14)
    row = {"name": "Row%d" % i, "pos": [0, -74 * i, 0], "children": [
        sprite("Back", "white", (0, 0), (900, 68), color="#2E3E66FF", depth=10),
        label("Place", str(i + 1), pos=(-400, 0), size=(60, 50), font_size=34, depth=12, color="#FFE14DFF"),
        label("Name", "", pos=(-220, 0), size=(260, 40), font_size=26, depth=12, align="Left"),
        label("Time", "", pos=(20, 0), size=(180, 40), font_size=24, depth=12),
        hidden_node(label("Integral", "", pos=(140, 0), size=(120, 40), font_size=22, depth=12)),
        hidden_node({"name": "Reward", "pos": [180, 0, 0], "children": [
            sprite("Icon", "white", (0, 0), (40, 40), depth=12, sliced=False),
            label("Num", "0", pos=(50, 0), size=(80, 36), font_size=22, depth=12, align="Left")]}),
        hidden_node(add)]}
    ref = lambda q: {"ref": "%s/%s" % (path, q)}
    row["components"] = [{"type": "RealPVPResultEntryPlayerInfo", "fields": {
        "labelName": ref("Name#UILabel"), "labelTime": ref("Time#UILabel"), "labelPlace": ref("Place#UILabel"),
        "_imgBackground": ref("Back#UISprite"), "_btnAdd": ref("Add"), "_Reward": ref("Reward"),
        "rewardIcon": ref("Reward/Icon#UISprite"), "rewardNum": ref("Reward/Num#UILabel"),
        "_labelIntegral": ref("Integral#UILabel")}}]
    return row


def real_pvp_result_entry():
    """The placings after a race: a model and a name over it per place, a row per racer, run again, back,
    and the feedback button with its panel."""
    name = "RealPVPResultEntry"
    stage, stage_comp = pvp_stage([], (0, -1300000, 0))
    btn = lambda n, text, pos, method, size=(220, 64), colour="button_blue": calls_button(
        n, text, pos, "#RealPVPResultEntryScreen", method, size=size, colour=colour, depth=30)
    again = btn("RunAgain", "重新对战", (200, -320), "OnButtonFight", (240, 56), "button_green")
    root = screen_root(name, [
        sprite("Background", "white", size=(4000, 4000), color="#1B2847FF", depth=0),
        label("Title", "比赛排名", pos=(0, 320), size=(600, 56), font_size=40, depth=6),
        {"name": "Roles", "pos": [0, 100, 0], "children": [
            widget("Anchor%d" % i, (200, 220), pos=(x, -150), depth=8) for i, x in enumerate((-300, 0, 300))] + [
            label("Name%d" % i, "", pos=(x, 70), size=(260, 34), font_size=24, depth=9)
            for i, x in enumerate((-300, 0, 300))]},
        texture("ModelView", "", size=(1280, 720), depth=8),
        hidden_node(label("NewRecord", "新纪录!", pos=(-330, -115), size=(120, 30), font_size=22, depth=13,
                          color="#FF7040FF")),
        {"name": "Rows", "pos": [0, -115, 0], "children": [real_pvp_result_row(i) for i in range(3)]},
        {"name": "RewardCaption", "pos": [180, -72, 0], "children": [
            label("Text", "名次奖励", size=(160, 30), font_size=20, depth=9, color="#B8C7E6FF")]},
        btn("Back", "返回", (-200, -320), "SendReapPvpBack", (240, 56)),
        again,
        hidden_node(btn("Submit", "反馈", (480, -320), "OnButtonSubmit", (140, 56))),
        stage], panel_depth=4)
    root["components"][0] = {"type": "RealPVPResultEntryScreen", "fields": {
        "playersInfo": [{"ref": "Rows/Row%d#RealPVPResultEntryPlayerInfo" % i} for i in range(3)],
        "rolesInfo": [{"ref": "Roles/Name%d#UILabel" % i} for i in range(3)],
        "rolesAnchor": [{"ref": "Roles/Anchor%d" % i} for i in range(3)],
        "_btnRunAgain": {"ref": "RunAgain"}, "_txtRunAgain": {"ref": "RunAgain/Label#UILabel"},
        "_txtReward": {"ref": "RewardCaption"}, "tranNewHeight": {"ref": "NewRecord"}, "_submit": {"ref": "Submit"},
        "modelStage": {"ref": "#UIModelStage"}}}
    root["components"].append(stage_comp)
    return root


HAND_MADE_SCREENS["RealPVPResultEntry"] = real_pvp_result_entry
HAND_MADE_POPUPS["RealPVPResultData"] = real_pvp_result_data


SCREENS = os.path.join("Prefabs", "Screens")
POPUPS = os.path.join("Prefabs", "Popups")


def encoded(data):
    return json.dumps(data, ensure_ascii=False, indent=1) + "\n"


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)



def update_app_popup():
    """The update prompt: three title words, the change list and OK beside the character."""
    root = screen_root("UpdateAppPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(680, 440), color="#2C3E66FF", depth=1), character_view(),
        label("Update", "更新", pos=(20, 165), size=(140, 44), font_size=32, depth=3),
        label("The", "最新", pos=(130, 165), size=(100, 44), font_size=32, color="#FFD54FFF", depth=3),
        label("App", "版本", pos=(230, 165), size=(120, 44), font_size=32, depth=3),
        label("ChangeList", "新内容", pos=(110, 30), size=(420, 200), font_size=22, depth=3, align="Left",
              overflow="ShrinkContent"),
        game_button("OkButton", "立即更新", (110, -170), "UpdateApp", "OkClicked", sprite_name="button_green"),
        game_button("CloseButton", "X", (300, 190), "UpdateApp", "CloseClicked", size=(56, 56))],
        popup=True, panel_depth=42)
    root["components"][0] = {"type": "UpdateApp", "fields": {
        "updateLabel": {"ref": "Update#UILabel"}, "theLabel": {"ref": "The#UILabel"},
        "appLabel": {"ref": "App#UILabel"}, "okLabel": {"ref": "OkButton/Label#UILabel"},
        "changeListLabel": {"ref": "ChangeList#UILabel"}, "characterView": {"ref": "CharacterView#UITexture"}}}
    return root


def public_popup():
    """The public notice: title, the date line with the text, and OK (or the way to the promoted item)."""
    root = screen_root("Publicpopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(680, 440), color="#2C3E66FF", depth=1), character_view(),
        label("TitleLine1", "游戏公告", pos=(110, 165), size=(420, 44), font_size=30, depth=3),
        label("TitleLine2", "", pos=(110, 125), size=(420, 30), font_size=20, depth=3),
        label("TitleLine3", "", pos=(110, 100), size=(420, 30), font_size=20, depth=3),
        label("Line1Big", "", pos=(110, 10), size=(420, 180), font_size=22, depth=3, align="Left",
              overflow="ShrinkContent"),
        label("Line2Small", "", pos=(110, -100), size=(420, 30), font_size=18, depth=3),
        game_button("OkButton", "OK", (110, -170), "PublicPopup", "OkClicked", sprite_name="button_green"),
        inactive(game_button("GoToCharacterButton", "去看看", (110, -170), "PublicPopup", "OkClicked",
                             sprite_name="button_green")),
        game_button("CloseButton", "X", (300, 190), "PublicPopup", "CloseClicked", size=(56, 56))],
        popup=True, panel_depth=42)
    root["components"][0] = {"type": "PublicPopup", "fields": {
        "titleLine1": {"ref": "TitleLine1#UILabel"}, "line1Big": {"ref": "Line1Big#UILabel"},
        "buttonText": {"ref": "OkButton/Label#UILabel"}, "titleLine2": {"ref": "TitleLine2#UILabel"},
        "titleLine3": {"ref": "TitleLine3#UILabel"}, "line2Small": {"ref": "Line2Small#UILabel"},
        "_goToCharacterButton": {"ref": "GoToCharacterButton"}, "_okButton": {"ref": "OkButton"},
        "_closeButton": {"ref": "CloseButton"}, "characterView": {"ref": "CharacterView#UITexture"}}}
    return root


HAND_MADE_POPUPS.update({"UpdateAppPopup": update_app_popup, "Publicpopup": public_popup})

def privacy_policy_popup():
    """The privacy question: a plain object that removes itself on either answer."""
    root = screen_root("PrivacyPolicyPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(560, 300), color="#2C3E66FF", depth=1),
        label("Title", "是否阅读隐私政策？", pos=(0, 50), size=(500, 120), font_size=28, depth=3,
              overflow="ResizeHeight"),
        calls_button("NoButton", "不了", (-120, -90), "#PrivacyPolicyPopUp", "ClosePopup", size=(200, 64), depth=4),
        calls_button("YesButton", "阅读", (120, -90), "#PrivacyPolicyPopUp", "ReadPrivacyPolicy", size=(200, 64),
                     colour="button_green", depth=4)], popup=True, panel_depth=40)
    # The question itself is a plain component; the popup screen beside it lets the menus open the asset.
    root["components"].insert(1, {"type": "PrivacyPolicyPopUp", "fields": {
        "popupTitle": {"ref": "Title#UILabel"}, "noButtonLabel": {"ref": "NoButton/Label#UILabel"},
        "yesButtonLabel": {"ref": "YesButton/Label#UILabel"}}})
    return root


def login_choice_popup():
    """The app store channel's login choice at start: normal or visitor."""
    root = screen_root("LoginHalvexOnGameStartPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(560, 320), color="#2C3E66FF", depth=1),
        label("Title", "选择登录方式", pos=(0, 100), size=(500, 44), font_size=30, depth=3),
        calls_button("NormalLogin", "账号登录", (0, 10), "#LoginHalvexOnGameStartPopup", "NormalLoginButton",
                     size=(300, 64), colour="button_green", depth=4),
        calls_button("VisitorLogin", "游客登录", (0, -80), "#LoginHalvexOnGameStartPopup", "VisitorLoginButton",
                     size=(300, 64), depth=4)], popup=True, panel_depth=40)
    root["components"][0] = {"type": "LoginHalvexOnGameStartPopup", "fields": {
        "normalLoginLabel": {"ref": "NormalLogin/Label#UILabel"},
        "visitorLoginLabel": {"ref": "VisitorLogin/Label#UILabel"}}}
    return root


HAND_MADE_POPUPS.update({"PrivacyPolicyPopup": privacy_policy_popup, "LoginHalvexOnGameStartPopup": login_choice_popup})


def wechat_login_popup():
    """The login choice of the WeChat edition: QQ, WeChat or guest, the wait and the restart question."""
    target = "#WeChatLoginPopup"
    restart = inactive(group("RestartPopup", (0, 0), [
        sprite("Frame", "panel_bg", size=(520, 260), color="#1B2A4AFF", depth=20),
        label("Text", "此账号的数据在另一个存档中，重启游戏后切换", pos=(0, 50), size=(460, 90), font_size=22, depth=21,
              overflow="ResizeHeight"),
        calls_button("Restart", "重启", (-110, -70), target, "restart", size=(180, 60), colour="button_green",
                     depth=22),
        calls_button("Cancel", "取消", (110, -70), target, "RestartCanceled", size=(180, 60), depth=22)]))
    overlay = inactive(group("LoadingOverlay", (0, 0), [
        sprite("Shade", "white", size=(4000, 4000), color="#000000A0", depth=15),
        label("Text", "登录中…", pos=(0, 0), size=(400, 44), font_size=28, depth=16)]))
    root = screen_root("WeChat_Login_Popup", [
        inactive(sprite("Background", "white", size=(4000, 4000), color="#10182CFF", depth=0)),
        sprite("Frame", "panel_bg", size=(600, 420), color="#2C3E66FF", depth=1),
        label("Title", "登录游戏", pos=(0, 160), size=(500, 44), font_size=32, depth=3),
        calls_button("WeChatButton", "微信登录", (0, 60), target, "OnClickButtonWeChat", size=(320, 64),
                     colour="button_green", depth=4),
        calls_button("QQButton", "QQ登录", (0, -30), target, "OnClickButtonQQ", size=(320, 64), depth=4),
        calls_button("GuestButton", "游客登录", (0, -120), target, "OnClickButtonGuest", size=(320, 64), depth=4),
        overlay, restart], popup=True, panel_depth=44)
    # Texts shared with other screens' ids: named here.
    for child, ident in (("WeChatButton", "WECHAT_LOGIN_WECHAT"), ("QQButton", "WECHAT_LOGIN_QQ"),
                         ("GuestButton", "VISITOR_LOGIN_BUTTON")):
        with_text_id(next(c for c in root["children"] if c["name"] == child)["children"][0], ident)
    root["components"][0] = {"type": "WeChatLoginPopup", "fields": {
        "labelWeChatButton": {"ref": "WeChatButton/Label#UILabel"}, "labelQQButton": {"ref": "QQButton/Label#UILabel"},
        "labelGuestButton": {"ref": "GuestButton/Label#UILabel"}, "LoadingOverlay": {"ref": "LoadingOverlay"},
        "RestartPopup": {"ref": "RestartPopup"}, "_background": {"ref": "Background"}}}
    return root


def wechat_hint_popup():
    """The newcomer's hint of the WeChat edition, or the request to log in before a purchase."""
    target = "#WeChatHintPopup"
    root = screen_root("WeChatHintPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(560, 320), color="#2C3E66FF", depth=1),
        label("Desc0", "登录微信账号，进度不会丢失", pos=(0, 50), size=(500, 100), font_size=26, depth=3,
              overflow="ResizeHeight"),
        inactive(label("Desc1", "购买需要先登录账号", pos=(0, 50), size=(500, 100), font_size=26, depth=3,
                       overflow="ResizeHeight")),
        calls_button("OkButton", "知道了", (0, -90), target, "OnClickOKButton", size=(220, 64),
                     colour="button_green", depth=4),
        inactive(calls_button("LoginButton", "去登录", (0, -90), target, "OnClickLoginButton", size=(220, 64),
                              colour="button_green", depth=4)),
        calls_button("CloseButton", "X", (250, 130), target, "OnClickCloseButton", size=(56, 56), depth=4)],
        popup=True, panel_depth=44)
    for child, ident in (("Desc0", "WECHAT_HINT_DESC0"), ("Desc1", "WECHAT_HINT_DESC1")):
        with_text_id(next(c for c in root["children"] if c["name"] == child), ident)
    root["components"][0] = {"type": "WeChatHintPopup", "fields": {
        "desc0": {"ref": "Desc0"}, "desc1": {"ref": "Desc1"}, "okBtn": {"ref": "OkButton"},
        "loginBtn": {"ref": "LoginButton"}}}
    return root


HAND_MADE_POPUPS.update({"WeChat_Login_Popup": wechat_login_popup, "WeChatHintPopup": wechat_hint_popup})



# ---- the news notice and the account popups ------------------------------------------------------

def account_frame(name, size, title, depth=40):
    """The dimmed back, the frame and the title every account popup starts with."""
    return [sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
            sprite("Frame", "panel_bg", size=size, color="#2C3E66FF", depth=1),
            sprite("TitleBar", "white", pos=(0, size[1] // 2 - 34), size=(size[0] - 24, 52), color="#3D7BD9FF",
                   depth=2),
            label("Title", title, pos=(0, size[1] // 2 - 34), size=(size[0] - 80, 44), font_size=30, depth=3)]


def notice_popup():
    """The news notice: a text notice beside the version's character, a picture notice, the action button
    with the notice's own text and the close button."""
    target = "NoticePopup"
    text_group = group("TextNotice", (0, 0), [
        character_view(),
        sprite("TitleBg", "white", pos=(110, 150), size=(420, 56), color="#F2C24FFF", depth=3),
        label("TitleText", "", pos=(110, 150), size=(400, 48), font_size=30, color="#1F2A44FF", depth=4),
        label("Details", "", pos=(110, 20), size=(420, 190), font_size=22, depth=4, align="Left",
              overflow="ShrinkContent")])
    picture_group = inactive(group("PictureNotice", (0, 0), [
        texture("Picture", "Textures/Halvex_logo", pos=(0, 30), size=(600, 300), depth=3),
        inactive(group("Loading", (0, 30), [
            sprite("Spinner", "icon_classyclock", size=(72, 72), depth=4, sliced=False),
            label("Text", "加载中…", pos=(0, -60), size=(300, 36), font_size=22, depth=4)]))]))
    shop_group = inactive(group("ShopNotice", (0, 0), []))
    sure = calls("SureButton", "好的", (110, -170), target, "OnClickSure", size=(240, 64), colour="button_green")
    sure["children"].append(sprite("Overlay", "icon_new", pos=(100, 26), size=(40, 40), depth=23, sliced=False))
    root = screen_root("NoticePopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(700, 460), color="#2C3E66FF", depth=1),
        label("Header", "公告", pos=(-260, 200), size=(140, 40), font_size=26, color="#FFD54FFF", depth=3),
        text_group, picture_group, shop_group, sure,
        calls("CloseButton", "X", (320, 200), target, "OnClickClose", size=(56, 56))],
        popup=True, panel_depth=45)
    root["components"][0] = {"type": "NoticePopup", "fields": {
        "characterView": {"ref": "TextNotice/CharacterView#UITexture"},
        "textObject": {"ref": "TextNotice"}, "pictureObject": {"ref": "PictureNotice"},
        "shopObject": {"ref": "ShopNotice"}, "m_buttonLabel": {"ref": "SureButton/Label#UILabel"},
        "m_buttonOverlay": {"ref": "SureButton/Overlay"}, "m_titleLabel": {"ref": "TextNotice/TitleText#UILabel"},
        "m_detailsLabel": {"ref": "TextNotice/Details#UILabel"},
        "m_titleBgSprite": {"ref": "TextNotice/TitleBg#UISprite"},
        "m_picTexture": {"ref": "PictureNotice/Picture#UITexture"}, "m_waitObject": {"ref": "PictureNotice/Loading"},
        "m_characterAuthor": {"ref": "TextNotice/CharacterView"}}}
    return root


def goto_login_tip_popup():
    """The account switch: which login replaces which, then switch (log in again) or stay."""
    target = "GotoLoginTipPopup"
    root = screen_root("GotoLoginTipPopup", account_frame("GotoLoginTipPopup", (620, 400), "切换账号") + [
        sprite("QQIcon", "icon_random_character", pos=(-110, 70), size=(72, 72), depth=3, sliced=False),
        sprite("Arrow", "white", pos=(0, 70), size=(80, 8), color="#FFD54FFF", depth=3),
        sprite("WeChatIcon", "attention_heart", pos=(110, 70), size=(72, 72), depth=3, sliced=False),
        label("Desc", "", pos=(0, -20), size=(540, 90), font_size=24, depth=3, overflow="ResizeHeight"),
        calls("CancelButton", "取消", (-130, -140), target, "OnCancelSwitchAccount", size=(200, 64)),
        calls("ConfirmButton", "切换", (130, -140), target, "OnConfirmSwitchAccount", size=(200, 64),
              colour="button_green")], popup=True, panel_depth=46)
    root["components"][0] = {"type": "GotoLoginTipPopup", "fields": {"desc": {"ref": "Desc#UILabel"}}}
    return root


def weixin_attention_popup():
    """Following the official WeChat account: its id, copy and open WeChat, and how to follow."""
    target = "WeiXinAttentionPopup"
    root = screen_root("WeiXinAttentionPopup", account_frame("WeiXinAttentionPopup", (620, 440), "关注公众号") + [
        sprite("Heart", "attention_heart", pos=(-200, 60), size=(110, 110), depth=3, sliced=False),
        label("Line1", "关注官方公众号，领取专属礼包", pos=(60, 100), size=(400, 36), font_size=22, depth=3,
              align="Left"),
        label("Line2", "公众号：guiyingjixing2015", pos=(60, 50), size=(400, 36), font_size=22,
              color="#FFD54FFF", depth=3, align="Left"),
        label("Line3", "复制后在微信中搜索即可关注", pos=(60, 0), size=(400, 36), font_size=20,
              color="#B8C7E6FF", depth=3, align="Left"),
        calls("HowToButton", "如何关注", (-130, -150), target, "OnClickHowToGetButton", size=(200, 64)),
        calls("CopyButton", "复制并打开微信", (130, -150), target, "OnClickCopyButton", size=(240, 64),
              colour="button_green"),
        calls("CloseButton", "X", (290, 200), target, "OnClickCloseButton", size=(48, 48))],
        popup=True, panel_depth=46)
    root["components"][0] = {"type": "WeiXinAttentionPopup", "fields": {"collider": {"ref": "CopyButton"}}}
    return root


def weixin_attention_how_to_popup():
    """How to follow the official account, step by step; closing goes back to the follow popup."""
    target = "WeiXinAttentionHowToGetPopup"
    steps = ["1. 点击“复制并打开微信”", "2. 在微信顶部搜索框中粘贴", "3. 选择公众号并点击关注"]
    root = screen_root(target, account_frame(target, (600, 400), "如何关注") + [
        label("Step%d" % i, t, pos=(0, 80 - 55 * i), size=(520, 40), font_size=22, depth=3, align="Left")
        for i, t in enumerate(steps)] + [
        calls("CloseButton", "知道了", (0, -140), target, "OnClickCloseButton", size=(200, 64),
              colour="button_green")], popup=True, panel_depth=47)
    root["components"][0] = {"type": target}
    return root


def text_input(name, pos, hint, limit):
    return {"name": name, "pos": [pos[0], pos[1], 0], "components": [
        {"type": "UISprite", "fields": {"atlas": ATLAS, "spriteName": "panel_bg", "type": "Sliced", "width": 380,
                                        "height": 60, "color": "#FFFFFFFF", "depth": 20, "collider": True}},
        {"type": "UIInput", "fields": {"label": {"ref": name + "/Text#UILabel"}, "characterLimit": limit,
                                       "defaultText": hint}}],
        "children": [label("Text", "", size=(360, 48), font_size=24, color="#1F2A44FF", depth=21)]}


def real_name_auth_popup():
    """Real-name authentication: name and identity number, handed to the platform."""
    target = "RealNameAuthPopup"
    root = screen_root(target, account_frame(target, (620, 440), "实名认证") + [
        sprite("Badge", "icon_badge", pos=(-250, 120), size=(48, 48), depth=4, sliced=False),
        label("Hint", "根据国家规定，游戏需要实名认证", pos=(0, 110), size=(540, 36), font_size=20,
              color="#B8C7E6FF", depth=3),
        caption("NameCaption", "姓名", (-230, 50), size=(100, 36), font_size=22, depth=3),
        text_input("NameInput", (60, 50), "请输入真实姓名", 16),
        caption("IdCaption", "身份证号", (-230, -30), size=(100, 36), font_size=22, depth=3),
        text_input("IdCodeInput", (60, -30), "请输入身份证号", 18),
        calls("CloseButton", "取消", (-130, -150), target, "CloseHandler", size=(200, 64)),
        calls("ConfirmButton", "认证", (130, -150), target, "ConfirmAuthHandler", size=(200, 64),
              colour="button_green")], popup=True, panel_depth=46)
    root["components"][0] = {"type": target, "fields": {
        "m_nameInput": {"ref": "NameInput#UIInput"}, "m_idCodeInput": {"ref": "IdCodeInput#UIInput"}}}
    return root


def unify_tip_popup():
    """The explanation before the first visit to the unified account centre."""
    target = "UnifyTipPopup"
    lines = ["在用户中心绑定手机号，", "换手机时也能找回你的进度。", "再次点击即可进入用户中心。"]
    root = screen_root(target, account_frame(target, (620, 400), "用户中心") + [
        sprite("Phone", "Tel_Fare", pos=(-220, 30), size=(96, 96), depth=3, sliced=False)] + [
        label("Line%d" % i, t, pos=(60, 80 - 45 * i), size=(420, 36), font_size=22, depth=3, align="Left")
        for i, t in enumerate(lines)] + [
        calls("OkButton", "前往", (0, -140), target, "OnClickOK", size=(220, 64), colour="button_green")],
        popup=True, panel_depth=46)
    root["components"][0] = {"type": target}
    return root


def resume_backup_popup():
    """The local data changed: the message of its kind, then the app quits so the next start loads it."""
    target = "ResumeBackupPopup"
    root = screen_root(target, account_frame(target, (620, 420), "数据已更新") + [
        sprite("Icon", "icon_record", pos=(0, 108), size=(56, 56), depth=3, sliced=False),
        label("MainTitle", "", pos=(0, 46), size=(540, 44), font_size=26, depth=3),
        label("SubTitle", "", pos=(0, -3), size=(540, 70), font_size=20, color="#B8C7E6FF", depth=3,
              overflow="ResizeHeight"),
        label("BottomLabel", "点击确定后游戏将关闭，请重新打开", pos=(0, -80), size=(540, 32), font_size=18,
              color="#FFD54FFF", depth=3),
        calls("OkButton", "确定", (0, -150), target, "OkClickButton", size=(220, 64), colour="button_green")],
        popup=True, panel_depth=48)
    root["components"][0] = {"type": target, "fields": {
        "mainTitle": {"ref": "MainTitle#UILabel"}, "subTitle": {"ref": "SubTitle#UILabel"},
        "m_okButton": {"ref": "OkButton"}}}
    return root


def resume_data_popup():
    """The cloud data kept for a phone number: restore it, or not."""
    target = "ResumeDataPopup"
    root = screen_root(target, account_frame(target, (620, 400), "恢复云端数据") + [
        sprite("Icon", "icon_record", pos=(-240, 40), size=(64, 64), depth=3, sliced=False),
        label("Desc1", "", pos=(40, 60), size=(480, 60), font_size=22, depth=3, overflow="ResizeHeight"),
        label("Desc2", "", pos=(40, -10), size=(480, 60), font_size=20, color="#B8C7E6FF", depth=3,
              overflow="ResizeHeight"),
        calls("CancelButton", "取消", (-130, -140), target, "CancleClickButton", size=(200, 64)),
        calls("OkButton", "恢复", (130, -140), target, "OkClickButton", size=(200, 64), colour="button_green")],
        popup=True, panel_depth=47)
    root["components"][0] = {"type": target, "fields": {
        "descTitle1": {"ref": "Desc1#UILabel"}, "descTitle2": {"ref": "Desc2#UILabel"}}}
    return root


def replace_data_popup():
    """Information page of a phone-number exchange; both buttons close it."""
    target = "ReplaceDataPopup"
    lines = ["该手机号已绑定其他游戏数据。", "更换后，原手机号将无法找回本机进度。"]
    root = screen_root(target, account_frame(target, (620, 380), "更换手机号") + [
        sprite("Phone", "Tel_Fare", pos=(-230, 30), size=(80, 80), depth=3, sliced=False)] + [
        label("Line%d" % i, t, pos=(50, 60 - 50 * i), size=(440, 40), font_size=20, depth=3, align="Left")
        for i, t in enumerate(lines)] + [
        calls("CancelButton", "取消", (-130, -130), target, "CancleClickButton", size=(200, 64)),
        calls("OkButton", "知道了", (130, -130), target, "OkClickButton", size=(200, 64), colour="button_green")],
        popup=True, panel_depth=47)
    root["components"][0] = {"type": target}
    return root


HAND_MADE_POPUPS.update({"NoticePopup": notice_popup, "GotoLoginTipPopup": goto_login_tip_popup,
                         "WeiXinAttentionPopup": weixin_attention_popup,
                         "WeiXinAttentionHowToGetPopup": weixin_attention_how_to_popup,
                         "RealNameAuthPopup": real_name_auth_popup, "UnifyTipPopup": unify_tip_popup,
                         "ResumeBackupPopup": resume_backup_popup, "ResumeDataPopup": resume_data_popup,
                         "ReplaceDataPopup": replace_data_popup})


# ---- the monthly challenge: ranking screen, rows, blocks, popups and the game-over list -------------

def challenge_rank_row(path, narrow=False):
    """One challenge ranking row, kept hidden: rank, picture in its frame, name, score, last week's
    medal, the super-VIP crown and the character and board portraits; a tap opens the player's card."""
    # The narrow form fits the game-over screen's tab.
    x = (lambda v: {-260: -100, -190: -72, -71: -10, 40: 20, -150: -80}.get(v, v * 0.38)) if narrow else (lambda v: v)
    width, height, avatar, font = (236, 44, 32, 16) if narrow else (600, 60, 46, 22)
    row = sprite(path.split("/")[-1], "white", (0, 0), (width, height), color="#19669F64", depth=50)
    row["components"].append({"type": "UIButton", "fields": {"onClick": [
        {"target": path + "#ChallengeRankHelper", "method": "OnClick"}]}})
    row["components"][0]["fields"]["collider"] = True
    row["active"] = False
    row["children"] = [
        (label("Rank", "", pos=(x(-260), 0), size=(34 if narrow else 60, 40), font_size=font + 4, depth=52, align="Center")),
        sprite("PictureBack", "white", (x(-190), 0), (avatar + 6, avatar + 6), color="#0E2242FF", depth=51),
        hidden_node(dsprite("OldFrame", "Award_Frame_Bronze", (x(-190), 0), (avatar + 12, avatar + 12), depth=53)),
        psprite("Avatar", "slick", (x(-190), 0), (avatar, avatar), depth=52),
        hidden_node(texture("Picture", "", pos=(x(-190), 0), size=(avatar, avatar), depth=52)),
        hidden_node(psprite("Frame", "AvatarFrame_1", (x(-190), 0), (avatar + 14, avatar + 14), depth=54)),
        (label("Name", "", pos=(x(-71), 0), size=(80 if narrow else 170, 34), font_size=font, depth=52,
               align="Left")),
        hidden_node(psprite("Medal", "icon_gold_medal", (x(40), 12), (20 if narrow else 26,) * 2, depth=53)),
        hidden_node(psprite("Vip", "cjhy_003", (x(-150), height / 2 - 8), (22, 18), depth=55)),
        hidden_node(sprite("Award", "white", (0, 0), (4, 4), depth=51)),
        hidden_node(sprite("Oppo", "white", (0, 0), (4, 4), depth=51)),
        hidden_node(sprite("GreatWall", "white", (0, 0), (4, 4), depth=51)),
        (label("Score", "", pos=(x(210) if narrow else 150, 0), size=(76 if narrow else 160, 34), font_size=font - 2 if narrow else font,
               depth=52, align="Right")),
        hidden_node(texture("Character", "", pos=(x(250), 0), size=(40, 40), depth=52)),
        hidden_node(texture("Board", "", pos=(x(280), 0), size=(24, 40), depth=52))]
    ref = lambda p: {"ref": path + "/" + p}
    row["components"].append({"type": "ChallengeRankHelper", "fields": {
        "friendRank": ref("Rank#UILabel"), "friendName": ref("Name#UILabel"), "friendScore": ref("Score#UILabel"),
        "spriteProfile": ref("Avatar#UISprite"), "_pictureBackground": ref("PictureBack#UISprite"),
        "_pictureRewardBackground": ref("OldFrame#UISprite"), "Background": {"ref": path + "#UISprite"},
        "award": ref("Award#UISprite"), "oppo": ref("Oppo#UISprite"), "topRankModel": ref("Medal#UISprite"),
        "vipSprite": ref("Vip#UISprite"), "greatWall": ref("GreatWall#UISprite"), "rewardTex": ref("Frame#UISprite"),
        "textureProfile": ref("Picture#UITexture"), "characterTexture": ref("Character#UITexture"),
        "hoverboardTexture": ref("Board#UITexture"), "nameLocalX": x(-71)}})
    return row


def real_rank_ui():
    """The challenge ranking: title and the coins button on top; on the left the own rank, the period
    block, the collect block and the list switch; the ranking on the right; the offline block and the
    no-activity text in their place when they apply."""
    calls = lambda name, text, pos, target, method, size=(220, 60), colour="button_blue", depth=30: calls_button(
        name, text, pos, target, method, size=size, colour=colour, depth=depth)
    clip = (190, -60, 620, 460)
    me = {"name": "MeState", "pos": [-390, 150, 0], "components": [{"type": "RealRankPlayerCell", "fields": {
        "_medal": {"ref": "RankState/MeState/Medal#UISprite"}, "_rank": {"ref": "RankState/MeState/Rank#UILabel"},
        "spriteProfile": {"ref": "RankState/MeState/Avatar#UISprite"},
        "_name": {"ref": "RankState/MeState/Name#UILabel"}, "_score": {"ref": "RankState/MeState/Score#UILabel"},
        "_background": {"ref": "RankState/MeState/Panel#UISprite"}}}], "children": [
        sprite("Panel", "panel_bg", size=(400, 110), color="#272B37FF", depth=5),
        label("Caption", "我的排名", pos=(-120, 36), size=(140, 28), font_size=20, depth=6,
                           color="#B8C7E6FF"),
        label("Rank", "-", pos=(-150, -10), size=(90, 44), font_size=34, depth=6),
        hidden_node(psprite("Medal", "icon_gold_medal", (-150, -10), (40, 40), depth=7)),
        psprite("Avatar", "slick", (-60, -10), (64, 64), depth=6),
        label("Name", "", pos=(70, 10), size=(170, 32), font_size=24, depth=6, align="Left"),
        label("Score", "0", pos=(70, -26), size=(170, 30), font_size=22, depth=6, align="Left", color="#FFD966FF")]}
    normal = {"name": "NormalState", "pos": [-390, 40, 0], "components": [
        {"type": "RealRankNormalStateHelper", "fields": {
            "_background": {"ref": "RankState/NormalState/Panel#UISprite"},
            "_weekLabel": {"ref": "RankState/NormalState/Week#UILabel"},
            "_statusLabel": {"ref": "RankState/NormalState/Status#UILabel"}}}], "children": [
        sprite("Panel", "panel_bg", size=(400, 70), color="#0E2242C0", depth=5),
        label("Week", "", pos=(-80, 0), size=(200, 32), font_size=24, depth=6, align="Left"),
        label("Status", "", pos=(100, 0), size=(180, 32), font_size=22, depth=6, align="Right")]}
    collect = calls("CollectButton", "领取奖励", (0, -30), "RankState/ResultState/CollectButton#RealRankResultButton",
                    "OnClick", size=(220, 60), colour="button_green")
    collect["components"].append({"type": "RealRankResultButton", "fields": {
        "weekLabel": {"ref": "RankState/ResultState/Week#UILabel"},
        "_3buttonLabel": {"ref": "RankState/ResultState/CollectButton/Label#UILabel"},
        "_4finishedLabel": {"ref": "RankState/ResultState/Finished#UILabel"}}})
    result = hidden_node({"name": "ResultState", "pos": [-390, -90, 0], "children": [
        sprite("Panel", "panel_bg", size=(400, 150), color="#3A2A12E0", depth=5),
        label("Week", "", pos=(0, 52), size=(360, 30), font_size=22, depth=6),
        label("Finished", "", pos=(0, 18), size=(380, 30), font_size=20, depth=6, color="#FFD966FF"),
        collect]})
    retry = calls("TryAgain", "请稍后再试", (0, -40), "RankState/OfflineState/TryAgain#RealRankOfflineStateHelper",
                  "OnClick", size=(300, 60), depth=62)
    retry["children"].append(hidden_node(sprite("Spinner", "icon_classyclock", (0, 0), (40, 40), sliced=False,
                                                 depth=64)))
    retry["children"].append(sprite("Overlay", "white", (0, 0), (278, 33), color="#FFFFFF20", depth=63))
    retry["components"].append({"type": "RealRankOfflineStateHelper", "fields": {
        "_offlineText": {"ref": "RankState/OfflineState/Text#UILabel"},
        "_offlineOverlay": {"ref": "RankState/OfflineState/TryAgain/Overlay#UISprite"},
        "_connectionLabel": {"ref": "RankState/OfflineState/Text#UILabel"},
        "_tryAgainText": {"ref": "RankState/OfflineState/TryAgain/Label#UILabel"},
        "_tryAgainBackground": {"ref": "RankState/OfflineState/TryAgain#UISprite"},
        "_spinner": {"ref": "RankState/OfflineState/TryAgain/Spinner#UISprite"}}})
    offline = hidden_node({"name": "OfflineState", "pos": [0, -20, 0], "children": [
        sprite("Panel", "panel_bg", size=(620, 300), color="#1F2A44F0", depth=60),
        label("Text", "无法连接服务器", pos=(0, 50), size=(520, 40), font_size=28, depth=61),
        retry]})
    see_top = calls("SeeTop", "查看前100名", (-390, -220), "#RealRankScreen", "OnClickSeeTop30Button",
                    size=(260, 56))
    see_top["active"] = False
    state = {"name": "RankState", "children": [
        me, normal, result, offline, see_top,
        sprite("ListBack", "panel_bg", pos=(clip[0], clip[1]), size=(clip[2] + 20, clip[3] + 20), color="#EEF3FAFF",
               depth=4),
        drag_area("DragArea", clip, "RankState/RankList", 5),
        clipped_list("RankList", clip, 64, 44)]}
    root = screen_root("RealRankUI", [
        sprite("Background", "white", size=(4000, 4000), color="#16325AFF", depth=0),
        sprite("TopBar", "white", pos=(0, 262), size=(1400, 76), color="#0E2242FF", depth=1),
        label("Title", "月度挑战赛", pos=(0, 262), size=(600, 56), font_size=38, depth=3),
        psprite("PrizeIcon", "icon_gold_medal", (-250, 262), (44, 44), depth=3),
        button("BackButton", "返回", (-540, 262), ("PushScreen", "FrontUI"), size=(160, 56)),
        calls_button("TreasureButton", "金币", (540, 262), "#RealRankScreen", "GoToTreasure", size=(160, 56),
                     depth=3),
        hidden_node(label("NoRank", "本月暂无活动", pos=(0, 0), size=(700, 60), font_size=32, depth=3)),
        state,
        challenge_rank_row("RankRow")], panel_depth=2)
    root["components"][0] = {"type": "RealRankScreen", "fields": {
        "_noRealRank": {"ref": "NoRank#UILabel"}, "_realRankListView": {"ref": "RankState/RankList#UIScrollView"},
        "_titleLabel": {"ref": "Title#UILabel"}, "_prizeIcon": {"ref": "PrizeIcon#UISprite"},
        "_realRankstate": {"ref": "RankState"}, "_normalState": {"ref": "RankState/NormalState"},
        "_resultState": {"ref": "RankState/ResultState"}, "_offlineState": {"ref": "RankState/OfflineState"},
        "_meState": {"ref": "RankState/MeState"}, "_meRank": {"ref": "RankState/MeState#RealRankPlayerCell"},
        "_treasureButton": {"ref": "TreasureButton"}, "_treasureLabel": {"ref": "TreasureButton/Label#UILabel"},
        "_challengeRank": {"ref": "RankRow#ChallengeRankHelper"}, "_scrollPanel": {"ref": "RankState/RankList#UIPanel"},
        "_grid": {"ref": "RankState/RankList/Grid#UIGrid"}, "goSeeTop30Button": {"ref": "RankState/SeeTop"},
        "labelSeeTop30Button": {"ref": "RankState/SeeTop/Label#UILabel"}}}
    return root


def challenge_popup_frame(name, component, title, size=(640, 420)):
    return screen_root(name, [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=size, color="#2C3E66FF", depth=1),
        label("Title", title, pos=(0, size[1] / 2 - 44), size=(size[0] - 60, 50), font_size=34, depth=3)],
        popup=True, panel_depth=40)


def realprize_popup():
    root = challenge_popup_frame("RealprizePopup", "RealprizePopup", "月度挑战赛", size=(680, 460))
    root["children"] += [
        hidden_node(texture("Picture", "", pos=(0, 40), size=(560, 200), depth=2)),
        label("Content", "", pos=(0, -40), size=(600, 160), font_size=24, depth=3, overflow="ResizeHeight"),
        calls_button("OkButton", "知道了", (0, -170), "#RealprizePopup", "GoToChallengePrizeScreen",
                     colour="button_green")]
    root["components"][0] = {"type": "RealprizePopup", "fields": {
        "mainTitle": {"ref": "Title#UILabel"}, "mainContentLable": {"ref": "Content#UILabel"},
        "texture": {"ref": "Picture#UITexture"}}}
    return root


def challenge_prize_popup():
    root = challenge_popup_frame("ChallengePrize_popup", "ChallengePrizePopup", "挑战赛奖励")
    root["children"] += [
        psprite("Medal", "icon_gold_medal", (0, 60), (96, 96), depth=3),
        label("Content", "", pos=(0, -40), size=(560, 90), font_size=24, depth=3, overflow="ResizeHeight"),
        calls_button("OkButton", "去领取", (0, -150), "#ChallengePrizePopup", "GoTOPrizeScreen", colour="button_green"),
        button("CloseButton", "X", (280, 170), ("ClosePopup", ""), size=(60, 60))]
    root["components"][0] = {"type": "ChallengePrizePopup", "fields": {
        "mainTile": {"ref": "Title#UILabel"}, "mainContentLable": {"ref": "Content#UILabel"},
        "_okButtonLabel": {"ref": "OkButton/Label#UILabel"}, "_okButton": {"ref": "OkButton"}}}
    return root


def rank_raise_popup():
    root = challenge_popup_frame("RankRaisePopup", "RankRaisePopup", "排名上升")
    root["children"] += [
        label("NewRankCaption", "当前排名", pos=(-120, 70), size=(200, 36), font_size=24, depth=3,
                           color="#B8C7E6FF"),
        label("NewRank", "", pos=(100, 70), size=(200, 60), font_size=48, depth=3, color="#F9CA4AFF"),
        label("Raise", "", pos=(0, 10), size=(520, 40), font_size=28, depth=3),
        label("ScoreCaption", "最高分", pos=(-120, -50), size=(200, 36), font_size=24, depth=3,
                           color="#B8C7E6FF"),
        label("Score", "", pos=(100, -50), size=(240, 40), font_size=30, depth=3),
        calls_button("OkButton", "太棒了", (0, -150), "#RankRaisePopup", "OnClick", colour="button_green")]
    root["components"][0] = {"type": "RankRaisePopup", "fields": {
        "_title": {"ref": "Title#UILabel"}, "_score": {"ref": "Score#UILabel"},
        "_buttonText": {"ref": "OkButton/Label#UILabel"}, "_newRank": {"ref": "NewRank#UILabel"},
        "_rankRaise": {"ref": "Raise#UILabel"}}}
    return root


def phone_number_popup():
    root = challenge_popup_frame("PhoneNumberPopup", "PhoneNumberPopup", "填写领奖信息", size=(700, 520))
    error = hidden_node({"name": "ErrorPanel", "children": [
        sprite("Panel", "panel_bg", size=(520, 200), color="#5A1F1FF8", depth=70),
        label("Text", "", pos=(0, 40), size=(480, 60), font_size=24, depth=71),
        calls_button("OkButton", "好的", (0, -50), "#PhoneNumberPopup", "OnErrorTipsBtn", size=(180, 56), depth=72)]})
    root["children"] += [
        label("Tips", "", pos=(0, 170), size=(620, 60), font_size=20, depth=3, color="#B8C7E6FF",
              overflow="ResizeHeight"),
        caption("PhoneCaption", "手机号", (-300, 90), size=(120, 36), font_size=22, depth=3),
        text_input("PhoneInput", (60, 90), "请输入11位手机号", 11),
        caption("NameCaption", "姓名", (-300, 10), size=(120, 36), font_size=22, depth=3),
        text_input("NameInput", (60, 10), "请输入姓名", 20),
        caption("AddressCaption", "地址", (-300, -70), size=(120, 36), font_size=22, depth=3),
        text_input("AddressInput", (60, -70), "请输入地址", 60),
        calls_button("SubmitButton", "提交", (0, -180), "#PhoneNumberPopup", "OnClick", colour="button_green"),
        button("CloseButton", "X", (310, 220), ("ClosePopup", ""), size=(60, 60)),
        error]
    root["components"][0] = {"type": "PhoneNumberPopup", "fields": {
        "title": {"ref": "Title#UILabel"}, "tips": {"ref": "Tips#UILabel"},
        "phoneNumber": {"ref": "PhoneInput#UIInput"}, "name": {"ref": "NameInput#UIInput"},
        "address": {"ref": "AddressInput#UIInput"}, "errorTipsPanel": {"ref": "ErrorPanel"},
        "errorTipsPanelTitle": {"ref": "ErrorPanel/Text#UILabel"}}}
    return root


def challe_check_popup():
    root = challenge_popup_frame("ChalleCheckPopup", "ChallengeCheckPopup", "请确认领奖信息", size=(700, 460))
    root["children"] += [
        label("Phone", "", pos=(0, 100), size=(600, 40), font_size=26, depth=3, align="Left"),
        label("Name", "", pos=(0, 40), size=(600, 40), font_size=26, depth=3, align="Left"),
        label("Address", "", pos=(0, -30), size=(600, 80), font_size=26, depth=3, align="Left",
              overflow="ResizeHeight"),
        calls_button("SureButton", "确认提交", (-140, -160), "#ChallengeCheckPopup", "OnSureBtn",
                     colour="button_green"),
        calls_button("BackButton", "返回修改", (140, -160), "#ChallengeCheckPopup", "OnCloseBtn")]
    root["components"][0] = {"type": "ChallengeCheckPopup", "fields": {
        "phoneNumber": {"ref": "Phone#UILabel"}, "name": {"ref": "Name#UILabel"},
        "address": {"ref": "Address#UILabel"}, "title": {"ref": "Title#UILabel"}}}
    return root


def challenge_screen():
    """The platform's hosted competition: play, its prize and its leaderboard."""
    calls = lambda name, text, pos, method, colour="button_blue": calls_button(
        name, text, pos, "#ChallengeScreen", method, size=(260, 70), colour=colour, depth=4)
    root = screen_root("ChallengeScreen", [
        sprite("Background", "white", size=(4000, 4000), color="#16325AFF", depth=0),
        label("Title", "竞技挑战", pos=(0, 250), size=(600, 60), font_size=42, depth=3),
        {"name": "TopButtons", "pos": [0, 20, 0], "children": [
            calls("PlayButton", "开始比赛", (0, 100), "StartGame", "button_green"),
            calls("PrizeButton", "领取奖品", (0, 0), "ShowPrize"),
            calls("InfoButton", "排行榜", (0, -100), "ShowGameInfo")]},
        hidden_node(button("FriendsButton", "好友", (0, -200), ("PushScreen", "FriendsUI"), size=(260, 70))),
        calls_button("BackButton", "返回", (-540, 250), "#ChallengeScreen", "Return", size=(160, 60), depth=4)],
        panel_depth=2)
    root["components"][0] = {"type": "ChallengeScreen", "fields": {
        "goButtonFriends": {"ref": "FriendsButton"}, "trfTopButtons": {"ref": "TopButtons"}}}
    return root


def with_challenge_list(root):
    """The game-over screen's challenge tab: the header template, the row template and the list that
    the tab's list component fills."""
    base = "Right/ChallengeContent"
    right = next(c for c in root["children"] if c["name"] == "Right")
    content = next(c for c in right["children"] if c["name"] == "ChallengeContent")
    clip = (0, -40, 240, 340)
    # The header fills one cell of the list: the own rank, picture, name and score over the period line.
    # The number sits in a holder of its own, so that the places the list gives it stay inside the cell.
    header = {"name": "Header", "active": False, "components": [{"type": "RealRankStates", "fields": {
        "_weekLabel": {"ref": base + "/Header/Normal/Week#UILabel"},
        "_resultWeekLabel": {"ref": base + "/Header/Result/Week#UILabel"},
        "_statusLabel": {"ref": base + "/Header/Normal/Status#UILabel"},
        "_numberLabel": {"ref": base + "/Header/Me/NumberHolder/Number#UILabel"},
        "_name": {"ref": base + "/Header/Me/Content/Name#UILabel"},
        "_score": {"ref": base + "/Header/Me/Content/Score#UILabel"},
        "_medal": {"ref": base + "/Header/Me/Content/Medal#UISprite"},
        "_1background": {"ref": base + "/Header/Me/Back#UISprite"},
        "spriteProfile": {"ref": base + "/Header/Me/Content/Avatar#UISprite"},
        "normalState": {"ref": base + "/Header/Normal"}, "resultState": {"ref": base + "/Header/Result"},
        "meContent": {"ref": base + "/Header/Me/Content"}, "_meStateContainer": {"ref": base + "/Header/Me"},
        "goSeeTop30Button": {"ref": base + "/Header/SeeTop"},
        "labelSeeTop30Button": {"ref": base + "/Header/SeeTop/Label#UILabel"}}}], "children": [
        sprite("Back", "white", (0, 0), (236, 46), color="#272B37FF", depth=49),
        {"name": "Normal", "pos": [0, -10, 0], "children": [
            label("Week", "", pos=(-80, -4), size=(70, 20), font_size=14, depth=52, align="Left",
                  color="#B8C7E6FF"),
            label("Status", "", pos=(0, -4), size=(84, 20), font_size=14, depth=52, color="#B8C7E6FF")]},
        hidden_node({"name": "Result", "pos": [0, 25, 0], "children": [
            label("Week", "", pos=(0, -30), size=(220, 20), font_size=14, depth=52, color="#FFD966FF")]}),
        {"name": "Me", "pos": [0, 10, 0], "children": [
            sprite("Back", "white", (0, -2), (236, 26), color="#272B37FF", depth=50),
            {"name": "NumberHolder", "pos": [30, 14, 0], "children": [
                label("Number", "", pos=(-132, -16), size=(44, 24), font_size=16, depth=52)]},
            {"name": "Content", "pos": [14.1, 0, 0], "children": [
                hidden_node(psprite("Medal", "icon_gold_medal", (-90, 0), (20, 20), depth=53)),
                psprite("Avatar", "slick", (-70, 0), (24, 24), depth=52),
                label("Name", "", pos=(-10, 0), size=(80, 22), font_size=15, depth=52, align="Left"),
                label("Score", "", pos=(75, 0), size=(60, 22), font_size=15, depth=52, align="Right")]}]},
        hidden_node(calls_button("SeeTop", "查看前100名", (75, -14), base + "/Header#RealRankStates",
                                 "OnClickSeeTop30Button", size=(84, 22), depth=53))]}
    row = challenge_rank_row(base + "/Row", narrow=True)
    login = hidden_node({"name": "LoginRow", "children": [
        label("Label", "登录后查看排名", size=(220, 40), font_size=20, depth=52, color="#1F2A44FF")]})
    content["children"] = [
        label("Info", "本月挑战排名", pos=(0, 156), size=(230, 30), font_size=20, depth=3),
        hidden_node(label("Empty", "本月暂无活动", pos=(0, 0), size=(230, 40), font_size=22, color="#B8C4E0FF",
                          depth=3)),
        sprite("ListBack", "panel_bg", pos=(clip[0], clip[1]), size=(clip[2] + 8, clip[3] + 8), color="#EEF3FAFF",
               depth=4),
        drag_area("DragArea", clip, base + "/List", 5),
        clipped_list("List", clip, 48, 44),
        header, row, login]
    content["components"] = [{"type": "GameOverChallengeHandler", "fields": {
        "_leaderboardGrid": {"ref": base + "/List/Grid#UIGrid"},
        "challengeRank": {"ref": base + "/Row#ChallengeRankHelper"},
        "RealRankStatesTemplate": {"ref": base + "/Header#RealRankStates"},
        "facebookLoginNoBonusPrefab": {"ref": base + "/LoginRow"},
        "loginFBPrefab": {"ref": base + "/LoginRow"},
        "noChallengeLabel": {"ref": base + "/Empty#UILabel"},
        "scrollView": {"ref": base + "/List#UIScrollView"},
        "_scrollPanel": {"ref": base + "/List#UIPanel"}}}]
    return root


HAND_MADE_SCREENS["RealRankUI"] = real_rank_ui

# ---- the weekly top-run tournament: ranking screen, rows, panels and popups ------------------------

def toprun_player_row(path, width=600):
    """One tournament row, kept hidden as the list's template: avatar (built-in or downloaded) in its
    frames, name with last week's medal and the super-VIP badge, the week's score; a tap opens the
    player's card."""
    row = sprite(path.split("/")[-1], "white", (0, 0), (width, 50), color="#6D99B87F", depth=50)
    row["components"].append({"type": "UIButton", "fields": {"onClick": [
        {"target": path + "#TopRunPlayerCell", "method": "OnClick"}]}})
    row["components"][0]["fields"]["collider"] = True
    row["active"] = False
    x0 = -width / 2
    row["children"] = [
        sprite("PictureBack", "white", (x0 + 36, 0), (44, 44), color="#0E2242FF", depth=51),
        psprite("Avatar", "slick", (x0 + 36, 0), (40, 40), depth=52),
        hidden_node(texture("Picture", "", pos=(x0 + 36, 0), size=(40, 40), depth=52)),
        hidden_node(texture("SocialPicture", "", pos=(x0 + 36, 0), size=(40, 40), depth=52)),
        hidden_node(psprite("Competitor", "slick", (x0 + 36, 0), (20, 20), depth=53)),
        hidden_node(dsprite("PvpFrame", "Award_Frame_Bronze", (x0 + 36, 0), (50, 50), depth=53)),
        hidden_node(psprite("Frame", "AvatarFrame_1", (x0 + 36, 0), (54, 54), depth=54)),
        label("Name", "", pos=(x0 + 200, 0), size=(200, 34), font_size=22, depth=52, align="Left"),
        hidden_node(psprite("Medal", "icon_gold_medal", (x0 + 81, 0), (26, 26), depth=53)),
        hidden_node(psprite("Vip", "cjhy_003", (x0 + 62, 16), (22, 18), depth=55)),
        hidden_node(sprite("Flag", "white", (0, 0), (4, 4), depth=51)),
        hidden_node(sprite("Shadow", "white", (0, 0), (4, 4), depth=51)),
        hidden_node(sprite("Oppo", "white", (0, 0), (4, 4), depth=51)),
        label("Score", "", pos=(width / 2 - 100, 0), size=(180, 34), font_size=22, depth=52, align="Right")]
    ref = lambda p: {"ref": path + "/" + p}
    row["components"].append({"type": "TopRunPlayerCell", "fields": {
        "_picture": ref("SocialPicture#UITexture"), "_name": ref("Name#UILabel"), "_medal": ref("Medal#UISprite"),
        "_flag": ref("Flag#UISprite"), "_shadow": ref("Shadow#UISprite"), "_score": ref("Score#UILabel"),
        "_oppo": ref("Oppo#UISprite"), "_background": {"ref": path + "#UISprite"},
        "_competitorIcon": ref("Competitor#UISprite"), "spriteProfile": ref("Avatar#UISprite"),
        "textureProfile": ref("Picture#UITexture"), "spritePVPFrame": ref("PvpFrame#UISprite"),
        "vipSprite": ref("Vip#UISprite"), "RankTex": ref("Frame#UISprite")}})
    return row


def toprun_header_row(path, width=600, medal=True):
    """A band's header: the band's name and the score it starts above; the first band's form has no
    medal counter."""
    row = sprite(path.split("/")[-1], "white", (0, 0), (width, 40), color="#70849FFF", depth=50)
    row["active"] = False
    row["children"] = [
        label("Title", "", pos=(-width / 2 + 130, 0), size=(240, 32), font_size=24, depth=52, align="Left"),
        label("Best", "", pos=(width / 2 - 130, 0), size=(240, 30), font_size=20, depth=52, align="Right"),
        hidden_node(label("RankMedal", "", pos=(0, 0), size=(80, 30), font_size=20, depth=52))]
    if medal:
        row["children"].append(hidden_node(label("MedalAmount", "", pos=(40, 0), size=(80, 30), font_size=20,
                                                 depth=52)))
    ref = lambda p: {"ref": path + "/" + p}
    fields = {"_title": ref("Title#UILabel"), "_best": ref("Best#UILabel"), "_rankMedal": ref("RankMedal#UILabel"),
              "_background": {"ref": path + "#UISprite"}}
    if medal:
        fields["labelMedalAmount"] = ref("MedalAmount#UILabel")
    row["components"].append({"type": "RankHeader", "fields": fields})
    for c in row["children"][:2]:
        outlined(c)
    return row


def toprun_empty_row(path, width=600):
    row = sprite(path.split("/")[-1], "white", (0, 0), (width, 40), color="#6D99B87F", depth=50)
    row["active"] = False
    row["children"] = [label("Text", "暂无玩家", pos=(0, 0), size=(width - 40, 30), font_size=20, depth=52,
                             color="#0B2B53FF")]
    row["components"].append({"type": "TopRunEmptyCell", "fields": {"background": {"ref": path + "#UISprite"}}})
    return row


def recycling_list(name, clip, depth, spacing=2):
    """A clipped, draggable panel whose rows a recycling list view makes from row templates. The list
    scrolls by moving its own node, so it sits at the origin of a host node placed at the clip's
    centre ("<name>Host"). Its scroll view drags within the whole list's bounds, not the few rows made."""
    return {"name": name + "Host", "pos": [clip[0], clip[1], 0], "children": [{"name": name, "components": [
        {"type": "UIPanel", "fields": {"depth": depth, "clipping": "SoftClip",
                                       "clipRegion": [0, 0, clip[2], clip[3]]}},
        {"type": "KUIScrollView", "fields": {"movement": "Vertical", "dragEffect": "MomentumAndSpring",
                                             "restrictWithinPanel": True,
                                             "scrollView": {"ref": name + "Host/" + name + "#ScrollView"}}},
        {"type": "ScrollView", "fields": {"_arrangement": "Vertical", "cellSpaceY": spacing}}]}]}


def top_run_ui():
    """The weekly tournament: title, back and medal-shop buttons on top; on the left the week panel
    and, while last week's reward waits, the results panel with its collect button; the bands'
    ranking on the right; the offline panel over it while no week is known."""
    clip = (190, -50, 620, 500)
    normal = {"name": "NormalState", "pos": [-400, 170, 0], "components": [
        {"type": "TopRunNormalStateHelper", "fields": {
            "_background": {"ref": "NormalState/Panel#UISprite"}, "_weekLabel": {"ref": "NormalState/Week#UILabel"},
            "_statusLabel": {"ref": "NormalState/Status#UILabel"},
            "_numberLabel": {"ref": "NormalState/Number#UILabel"}}}], "children": [
        sprite("Panel", "panel_bg", size=(400, 110), color="#0E2242C0", depth=5),
        label("Week", "", pos=(0, 24), size=(360, 36), font_size=28, depth=6),
        label("Status", "", pos=(60, -22), size=(220, 32), font_size=22, depth=6, align="Right"),
        label("Number", "", pos=(-100, -22), size=(120, 32), font_size=22, depth=6, align="Right")]}
    collect = calls_button("CollectButton", "领取奖牌", (0, -40), "ResultState/CollectButton#TopRunResultsButton",
                           "OnClick", size=(220, 60), colour="button_green", depth=30)
    collect["components"].append({"type": "TopRunResultsButton", "fields": {
        "weekLabel": {"ref": "ResultState/Week#UILabel"},
        "_3buttonLabel": {"ref": "ResultState/CollectButton/Label#UILabel"},
        "_4finishedLabel": {"ref": "ResultState/Finished#UILabel"}}})
    result = hidden_node({"name": "ResultState", "pos": [-400, 10, 0], "children": [
        sprite("Panel", "panel_bg", size=(400, 170), color="#3A2A12E0", depth=5),
        label("Week", "", pos=(0, 58), size=(360, 30), font_size=24, depth=6),
        label("Finished", "", pos=(0, 20), size=(380, 30), font_size=20, depth=6, color="#FFD966FF"),
        collect]})
    retry = calls_button("TryAgain", "请稍后再试", (0, -40), "OfflineState/TryAgain#TopRunOfflineStateHelper",
                         "OnClick", size=(300, 60), depth=62)
    retry["children"].append(hidden_node(sprite("Spinner", "icon_classyclock", (0, 0), (40, 40), sliced=False,
                                                 depth=64)))
    retry["children"].append(sprite("Overlay", "white", (0, 0), (278, 33), color="#FFFFFF20", depth=63))
    retry["components"].append({"type": "TopRunOfflineStateHelper", "fields": {
        "_offlineText": {"ref": "OfflineState/Text#UILabel"},
        "_offlineOverlay": {"ref": "OfflineState/TryAgain/Overlay#UISprite"},
        "_connectionLabel": {"ref": "OfflineState/Text#UILabel"},
        "_tryAgainText": {"ref": "OfflineState/TryAgain/Label#UILabel"},
        "_tryAgainBackground": {"ref": "OfflineState/TryAgain#UISprite"},
        "_spinner": {"ref": "OfflineState/TryAgain/Spinner#UISprite"}}})
    offline = hidden_node({"name": "OfflineState", "pos": [clip[0], 150, 0], "children": [
        sprite("Panel", "panel_bg", size=(620, 200), color="#1F2A44F0", depth=60),
        label("Text", "无法连接服务器", pos=(0, 40), size=(520, 40), font_size=28, depth=61),
        retry]})
    award = button("AwardButton", "奖牌兑换", (540, 262), ("PushPopup", "TopRunAwardPopup"), size=(180, 56))
    award["active"] = False
    root = screen_root("TopRunUI", [
        sprite("Background", "white", size=(4000, 4000), color="#16325AFF", depth=0),
        sprite("TopBar", "white", pos=(0, 262), size=(1400, 76), color="#D8EAF6FF", depth=1),
        label("Title", "本周最佳", pos=(0, 262), size=(600, 56), font_size=38, depth=3, color="#004A80FF"),
        hidden_node(label("Country", "", pos=(0, 232), size=(300, 24), font_size=18, depth=3)),
        psprite("MedalIcon", "icon_diamond_medal_big", (-250, 262), (44, 44), depth=3),
        button("BackButton", "返回", (-540, 262), ("PushScreen", "FrontUI"), size=(160, 56)),
        award,
        normal, result, offline,
        label("Rule", "每周按最高分分档，周末按档位发放奖牌", pos=(-400, -150), size=(380, 80), font_size=20,
              depth=6, color="#B8C7E6FF", overflow="ResizeHeight"),
        sprite("ListBack", "panel_bg", pos=(clip[0], clip[1]), size=(clip[2] + 20, clip[3] + 20), color="#EEF3FAFF",
               depth=4),
        drag_area("DragArea", clip, "RankListHost/RankList", 5, scroller="KUIScrollView"),
        recycling_list("RankList", clip, 44),
        toprun_player_row("PlayerRow"), toprun_header_row("HeaderRow"),
        toprun_header_row("HeaderRowNoWidget", medal=False), toprun_empty_row("EmptyRow")], panel_depth=2)
    root["components"][0] = {"type": "TopRunOnlineScreen", "fields": {
        "_topRunListView": {"ref": "RankListHost/RankList#ScrollView"}, "_titleLabel": {"ref": "Title#UILabel"},
        "_countryLabel": {"ref": "Country#UILabel"}, "_playerPrefab": {"ref": "PlayerRow"},
        "_rankHeaderPrefab": {"ref": "HeaderRow"}, "_rankHeaderPrefab_noWidget": {"ref": "HeaderRowNoWidget"},
        "_emptyCell": {"ref": "EmptyRow"}, "_normalState": {"ref": "NormalState"},
        "_resultState": {"ref": "ResultState"}, "_offlineState": {"ref": "OfflineState"},
        "_scrollPanel": {"ref": "RankListHost/RankList#UIPanel"}, "_awardButton": {"ref": "AwardButton"}}}
    return root


def top_run_reward_popup():
    target = "TopRunRewardPopup"
    root = challenge_popup_frame(target, target, "周赛奖励", size=(600, 380))
    root["children"] += [
        sprite("Key", "icon_key", (0, 40), (80, 80), depth=3, sliced=False),
        label("Content", "", pos=(0, -50), size=(520, 80), font_size=24, depth=3, overflow="ResizeHeight"),
        calls_button("OkButton", "好的", (0, -140), "#" + target, "OnButtonOK", colour="button_green")]
    root["components"][0] = {"type": target, "fields": {
        "labelTitle": {"ref": "Title#UILabel"}, "labelContent": {"ref": "Content#UILabel"},
        "labelButtonOK": {"ref": "OkButton/Label#UILabel"}}}
    return root


def top_run_award_popup():
    """The medal shop: the medals held at the top, the redeemable characters and boards in three columns
    below, each with its portrait, name and medal price; an owned one greyed under its mark."""
    target = "TopRunAwardPopup"
    clip = (0, -30, 660, 360)
    root = challenge_popup_frame(target, target, "奖牌兑换", size=(720, 540))
    with_text_id(root["children"][-1], "TOPRUN_AWARD_BUTTON")
    item = sprite("AwardItem", "white", (0, 0), (196, 166), color="#4DA5DBFF", depth=50, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": "AwardItem#TopRunAwardItem",
                                                     "method": "GetTheCharacter"}]}},
        {"type": "UIDragScrollView", "fields": {"scrollView": {"ref": "List#UIScrollView"}}}])
    item["components"][0]["fields"]["collider"] = True
    item["active"] = False
    item["children"] = [
        sprite("WhiteBg", "white", (0, 30), (54, 54), color="#FFFFFFFF", depth=51),
        psprite("Head", "slick", (0, 30), (45, 45), depth=52),
        label("Name", "", pos=(0, -22), size=(180, 30), font_size=20, depth=52),
        psprite("Medal", "icon_gold_medal", (-24, -56), (26, 26), depth=52),
        label("Need", "", pos=(16, -56), size=(70, 28), font_size=22, depth=52, align="Left"),
        hidden_node(group("Redeemed", (56, 56), [
            sprite("Mark", "checkmark", size=(40, 40), depth=54, sliced=False),
            label("Text", "已兑换", pos=(-30, -28), size=(80, 24), font_size=16, color="#4D4748FF", depth=54)]))]
    item["components"].append({"type": "TopRunAwardItem", "fields": {
        "name": {"ref": "AwardItem/Name#UILabel"}, "needNum": {"ref": "AwardItem/Need#UILabel"},
        "headIcon": {"ref": "AwardItem/Head#UISprite"}, "t": {"ref": "AwardItem/Redeemed"},
        "bg": {"ref": "AwardItem#UISprite"}, "whiteBg": {"ref": "AwardItem/WhiteBg#UISprite"}}})
    grid_list = {"name": "List", "pos": [clip[0], clip[1], 0], "components": [
        {"type": "UIPanel", "fields": {"depth": 44, "clipping": "SoftClip", "clipRegion": [0, 0, clip[2], clip[3]]}},
        {"type": "UIScrollView", "fields": {"movement": "Vertical", "dragEffect": "MomentumAndSpring",
                                            "restrictWithinPanel": True}}],
        "children": [{"name": "Grid", "pos": [-218, 92, 0], "components": [
            {"type": "UIGrid", "fields": {"arrangement": "Horizontal", "sorting": "None", "maxPerLine": 3,
                                          "cellWidth": 218, "cellHeight": 180}}]}]}
    root["children"] += [
        psprite("MedalIcon", "icon_gold_medal", (200, 226), (36, 36), depth=4),
        label("MedalTotal", "0", pos=(262, 226), size=(100, 36), font_size=28, depth=4, align="Left"),
        drag_area("DragArea", clip, "List", 43), grid_list, item,
        button("CloseButton", "X", (326, 236), ("ClosePopup", ""), size=(56, 56), depth=6)]
    root["components"][0] = {"type": target, "fields": {
        "medalTotal": {"ref": "MedalTotal#UILabel"}, "title": {"ref": "Title#UILabel"},
        "topRunAwardItem": {"ref": "AwardItem#TopRunAwardItem"}, "scrollView": {"ref": "List#UIScrollView"},
        "table": {"ref": "List/Grid#UIGrid"}}}
    return root


HAND_MADE_SCREENS["TopRunUI"] = top_run_ui
HAND_MADE_POPUPS["TopRunRewardPopup"] = top_run_reward_popup
HAND_MADE_POPUPS["TopRunAwardPopup"] = top_run_award_popup


def top_run_popup():
    """The tournament's introduction: the rule line on its coloured block and the four medals on
    theirs, each with its band's name; OK leads on to the ranking."""
    target = "TopRunPopup"
    root = challenge_popup_frame(target, target, "每周冠军赛", size=(700, 480))
    medals = [("Diamond", "icon_diamond_medal_big", "#70549CFF"), ("Gold", "icon_gold_medal", "#EEB548FF"),
              ("Silver", "icon_silver_medal", "#3C7CADFF"), ("Bronze", "icon_bronze_medal", "#EC9160FF")]
    children = [
        sprite("InfoBack", "white", pos=(0, 110), size=(620, 90), color="#70549CFF", depth=2),
        label("Line1Big", "", pos=(0, 128), size=(580, 36), font_size=28, depth=3),
        label("Line1Small", "", pos=(0, 90), size=(580, 30), font_size=18, depth=3, overflow="ResizeHeight"),
        hidden_node(psprite("King", "cjhy_003", (-240, 110), (48, 40), depth=3)),
        hidden_node(label("Crown", "", pos=(30, 110), size=(420, 36), font_size=26, depth=3))]
    for i, (name, icon, colour) in enumerate(medals):
        x = -228 + 152 * i
        children += [sprite(name + "Back", "white", pos=(x, -20), size=(140, 130), color=colour, depth=2),
                     psprite(name + "Medal", icon, (x, 0), (64, 64), depth=3),
                     label(name + "Title", "", pos=(x, -62), size=(130, 30), font_size=20, depth=3)]
    children.append(calls_button("OkButton", "好的", (0, -170), "#" + target, "OKClicked", colour="button_green"))
    root["children"] += children
    root["components"][0] = {"type": target, "fields": {
        "_title": {"ref": "Title#UILabel"}, "line1Big": {"ref": "Line1Big#UILabel"},
        "line1Small": {"ref": "Line1Small#UILabel"}, "crownTitle": {"ref": "Crown#UILabel"},
        "diamondTitle": {"ref": "DiamondTitle#UILabel"}, "goldTitle": {"ref": "GoldTitle#UILabel"},
        "silverTitle": {"ref": "SilverTitle#UILabel"}, "bronzeTitle": {"ref": "BronzeTitle#UILabel"},
        "buttonText": {"ref": "OkButton/Label#UILabel"}, "kingIcon": {"ref": "King#UISprite"},
        "diamondBackground": {"ref": "DiamondBack#UISprite"}, "goldBackground": {"ref": "GoldBack#UISprite"},
        "silverBackground": {"ref": "SilverBack#UISprite"}, "bronzeBackground": {"ref": "BronzeBack#UISprite"},
        "_infoTextBackground": {"ref": "InfoBack#UISprite"}}}
    return root


HAND_MADE_POPUPS["TopRunPopup"] = top_run_popup


def friend_ghost():
    """The run's next player to beat: picture in its frames, name, where the rival comes from and the
    points still missing, sliding in from the right. Both components sit on the panel's node; its
    widgets are under Body, shown only while an entry is on the panel."""
    base = "FriendGhostAnchor/Panel/Body/"
    body = {"name": "Body", "active": False, "children": [
        sprite("Background", "panel_bg", (0, 0), (230, 76), color="#1F2A44D0", depth=20),
        sprite("Frame", "panel_bg", (-78, 0), (64, 64), color="#FFFFFFFF", depth=21),
        psprite("Head", "slick", (-78, 0), (56, 56), depth=22),
        hidden_node(texture("Picture", "", pos=(-78, 0), size=(56, 56), depth=22)),
        hidden_node(psprite("HeadFrame", "AvatarFrame_1", (-78, 0), (70, 70), depth=23)),
        label("Title", "", pos=(30, 22), size=(150, 22), font_size=16, depth=22, align="Left"),
        label("Nick", "", pos=(30, 0), size=(150, 26), font_size=20, depth=22, align="Left"),
        label("Points", "", pos=(30, -22), size=(150, 26), font_size=22, depth=22, align="Left",
              overflow="ResizeFreely")]}
    ref = lambda p: {"ref": base + p}
    panel = {"name": "Panel", "pos": [80, -75, 0], "children": [body], "components": [
        {"type": "FriendGhostHelper", "fields": {
            "background": ref("Background#UISprite"), "frame": ref("Frame#UISprite"), "points": ref("Points#UILabel"),
            "head": ref("Head#UISprite"), "nickName": ref("Nick#UILabel"), "rankTitle": ref("Title#UILabel"),
            "textureProfile": ref("Picture#UITexture"), "HeadFrame": ref("HeadFrame#UISprite"),
            "body": {"ref": "FriendGhostAnchor/Panel/Body"}}},
        {"type": "FriendGhostHandler", "fields": {
            "helper": {"ref": "FriendGhostAnchor/Panel#FriendGhostHelper"}}}]}
    return anchored("FriendGhostAnchor", "TopRight", (-200, -270), [panel])


_ingame_with_duel_ghost = HAND_MADE_SCREENS["IngameUI"]
HAND_MADE_SCREENS["IngameUI"] = lambda: (lambda root: root["children"].append(friend_ghost()) or root)(
    _ingame_with_duel_ghost())
HAND_MADE_SCREENS["ChallengeScreen"] = challenge_screen
HAND_MADE_POPUPS.update({"RealprizePopup": realprize_popup, "ChallengePrize_popup": challenge_prize_popup,
                         "RankRaisePopup": rank_raise_popup, "PhoneNumberPopup": phone_number_popup,
                         "ChalleCheckPopup": challe_check_popup})
_gameover_without_challenge_list = HAND_MADE_SCREENS["GameoverUI"]
HAND_MADE_SCREENS["GameoverUI"] = lambda: with_top_run_list(with_challenge_list(_gameover_without_challenge_list()))


def toprun_narrow_player_row(path, width=230):
    """A tournament row of the game-over page: the same widgets as the ranking screen's row, in the
    page's narrow column."""
    row = toprun_player_row(path, width)
    x0 = -width / 2
    places = {"PictureBack": ((x0 + 20, 0), (32, 32)), "Avatar": ((x0 + 20, 0), (28, 28)),
              "Picture": ((x0 + 20, 0), (28, 28)), "SocialPicture": ((x0 + 20, 0), (28, 28)),
              "Competitor": ((x0 + 20, 0), (14, 14)), "PvpFrame": ((x0 + 20, 0), (34, 34)),
              "Frame": ((x0 + 20, 0), (34, 34)), "Name": ((x0 + 104, 0), (100, 24)),
              "Medal": ((x0 + 46, 0), (18, 18)), "Vip": ((x0 + 32, 11), (14, 12)),
              "Score": ((width / 2 - 42, 0), (76, 24))}
    row["components"][0]["fields"]["height"] = 34
    for c in row["children"]:
        if c["name"] not in places:
            continue
        (x, y), (w, h) = places[c["name"]]
        c["pos"] = [x, y, 0]
        f = c["components"][0]["fields"]
        f["width"], f["height"] = w, h
        if "fontSize" in f:
            f["fontSize"] = 15
    return row


def with_top_run_list(root):
    """The game-over screen's top-run page while the tournament is on: the week's row (or the offline
    row, or last week's results above it) and the bands in one recycling list."""
    base = "Right/TopRunContent/TopRunList"
    right = next(c for c in root["children"] if c["name"] == "Right")
    page = next(c for c in right["children"] if c["name"] == "TopRunContent")
    # The list's laid-out top edge is the page top; the list lowers it by 39, or 78 with an advert.
    clip = (0, -47, 236, 330)
    width = 230
    normal = {"name": "NormalState", "active": False, "components": [
        {"type": "UISprite", "fields": {"atlas": ATLAS, "spriteName": "panel_bg", "type": "Sliced", "width": width,
                                        "height": 52, "color": "#0E2242FF", "depth": 50}},
        {"type": "TopRunNormalStateHelper", "fields": {
            "_background": {"ref": base + "/NormalState#UISprite"}, "_weekLabel": {"ref": base + "/NormalState/Week#UILabel"},
            "_statusLabel": {"ref": base + "/NormalState/Status#UILabel"},
            "_numberLabel": {"ref": base + "/NormalState/Number#UILabel"}}}], "children": [
        label("Week", "", pos=(0, 12), size=(210, 24), font_size=18, depth=52),
        label("Status", "", pos=(30, -12), size=(150, 22), font_size=15, depth=52, align="Right"),
        label("Number", "", pos=(-60, -12), size=(80, 22), font_size=15, depth=52, align="Right")]}
    collect = calls_button("CollectButton", "领取奖牌", (0, -22), base + "/ResultState/CollectButton#TopRunResultsButton",
                           "OnClick", size=(150, 40), colour="button_green", depth=53)
    collect["children"][0]["components"][0]["fields"]["fontSize"] = 18
    collect["components"].append({"type": "TopRunResultsButton", "fields": {
        "weekLabel": {"ref": base + "/ResultState/Week#UILabel"},
        "_3buttonLabel": {"ref": base + "/ResultState/CollectButton/Label#UILabel"},
        "_4finishedLabel": {"ref": base + "/ResultState/Finished#UILabel"}}})
    result = sprite("ResultState", "panel_bg", size=(width, 100), color="#3A2A12FF", depth=50)
    result["active"] = False
    result["children"] = [label("Week", "", pos=(0, 34), size=(210, 22), font_size=17, depth=52),
                          label("Finished", "", pos=(0, 12), size=(220, 22), font_size=15, depth=52,
                                color="#FFD966FF"),
                          collect]
    retry = calls_button("TryAgain", "请稍后再试", (0, -18), base + "/OfflineState/TryAgain#TopRunOfflineStateHelper",
                         "OnClick", size=(170, 40), depth=53)
    retry["children"][0]["components"][0]["fields"]["fontSize"] = 18
    retry["children"].append(hidden_node(sprite("Spinner", "icon_classyclock", (0, 0), (28, 28), sliced=False,
                                                 depth=55)))
    retry["children"].append(sprite("Overlay", "white", (0, 0), (160, 30), color="#FFFFFF20", depth=54))
    retry["components"].append({"type": "TopRunOfflineStateHelper", "fields": {
        "_offlineText": {"ref": base + "/OfflineState/Text#UILabel"},
        "_offlineOverlay": {"ref": base + "/OfflineState/TryAgain/Overlay#UISprite"},
        "_connectionLabel": {"ref": base + "/OfflineState/Text#UILabel"},
        "_tryAgainText": {"ref": base + "/OfflineState/TryAgain/Label#UILabel"},
        "_tryAgainBackground": {"ref": base + "/OfflineState/TryAgain#UISprite"},
        "_spinner": {"ref": base + "/OfflineState/TryAgain/Spinner#UISprite"}}})
    offline = sprite("OfflineState", "panel_bg", size=(width, 90), color="#1F2A44FF", depth=50)
    offline["active"] = False
    offline["children"] = [label("Text", "无法连接服务器", pos=(0, 24), size=(210, 26), font_size=18, depth=52), retry]
    header = toprun_header_row(base + "/HeaderRow", width)
    header["components"][0]["fields"]["height"] = 28
    for c in header["children"]:
        f = c["components"][0]["fields"]
        f["fontSize"], f["height"] = 15, 22
        f["width"] = 110
        c["pos"][0] = -width / 2 + 60 if c["name"] == "Title" else (width / 2 - 60 if c["name"] == "Best" else c["pos"][0])
    empty = toprun_empty_row(base + "/EmptyRow", width)
    empty["components"][0]["fields"]["height"] = 30
    empty["children"][0]["components"][0]["fields"].update({"fontSize": 15, "height": 22})
    lst = {"name": "RankListHost", "pos": [clip[0], clip[1], 0], "children": [{"name": "RankList", "components": [
        {"type": "UIPanel", "fields": {"depth": 7, "clipping": "SoftClip", "clipRegion": [0, 0, clip[2], clip[3]]}},
        {"type": "KUIScrollView", "fields": {"movement": "Vertical", "dragEffect": "MomentumAndSpring",
                                             "restrictWithinPanel": True,
                                             "scrollView": {"ref": base + "/RankListHost/RankList#ScrollView"}}},
        {"type": "ScrollView", "fields": {"_arrangement": "Vertical", "cellSpaceY": 2}}]}]}
    topRunList = {"name": "TopRunList", "active": False, "children": [
        sprite("ListBack", "panel_bg", pos=(clip[0], clip[1] - 20), size=(clip[2] + 6, clip[3] - 30),
               color="#EEF3FAFF", depth=4),
        drag_area("DragArea", clip, base + "/RankListHost/RankList", 6, scroller="KUIScrollView"), lst,
        toprun_narrow_player_row(base + "/PlayerRow"), header, empty, normal, result, offline]}
    topRunList["components"] = [{"type": "TopRunOnlineGameOverScreen", "fields": {
        "_topRunListView": {"ref": base + "/RankListHost/RankList#ScrollView"},
        "_playerPrefab": {"ref": base + "/PlayerRow"}, "_rankHeaderPrefab": {"ref": base + "/HeaderRow"},
        "_emptyCell": {"ref": base + "/EmptyRow"}, "_facebookLogInButton": FRIENDS_UI + "LoginRowSmall",
        "_facebookLogInButtonHeight": 60,
        "_normalState": {"ref": base + "/NormalState"}, "_resultState": {"ref": base + "/ResultState"},
        "_offlineState": {"ref": base + "/OfflineState"},
        "_scrollPanel": {"ref": base + "/RankListHost/RankList#UIPanel"}}}]
    page["children"].append(topRunList)
    root["components"][0]["fields"]["topRunList"] = {"ref": base}
    return root
# ---- the new-activity popup: a score activity's title, dates and one cell per reward item --------------

NEW_ACTIVITY_CELLS = {"NewActivityCell": ("NewActivityPopupCell", "GoToBuyCharacters", "去看看"),
                      "NewBoardCell": ("NewBoardCell", "GoToBuyBoards", "去看看")}


def new_activity_cell(name):
    """One reward: the item's picture (the script names it), the score it needs, the prize, the taken or
    open circle with the prize icon, and the link to the wardrobe for an item not owned."""
    script, method, link = NEW_ACTIVITY_CELLS[name]
    target = "#" + script
    row = sprite(name, "panel_bg", (0, 0), (560, 84), color="#BB99FFFF", depth=4)
    picture = psprite("ObjectType", "slick", (-220, 0), (64, 64), depth=6)
    link_button = sprite("Link", "button_blue", (180, -18), (150, 36), color=BUTTON_COLOURS["button_blue"], depth=6,
                         extra=[{"type": "UIButton", "fields": {"onClick": [{"target": target, "method": method}]}}])
    link_button["components"][0]["fields"]["collider"] = True
    link_button["children"] = [label("LinkLabel", link, size=(140, 30), font_size=18, depth=7, color="#CCF2FFFF",
                                     )]
    link_button["children"][0]["components"].append({"type": "UITextShadowHelper"})
    award = label("AwardType", "", pos=(-20, -18), size=(220, 30), font_size=20, depth=7, align="Left")
    award["components"].append({"type": "UITextShadowHelper"})
    row["children"] = [
        sprite("CircleBg", "white", (-220, 0), (72, 72), color="#BB99FFFF", depth=5),
        picture,
        {"name": "InactiveLabels", "children": [
            label("Requirement", "", pos=(-20, 16), size=(260, 30), font_size=22, depth=7, align="Left"), award]},
        {"name": "Icons", "children": [
            hidden_node(sprite("PrizeCoin", "icon_coin", (110, -18), (28, 28), depth=7, sliced=False)),
            hidden_node(sprite("PrizeBoard", "hoverboard", (110, -18), (28, 28), depth=7, sliced=False)),
            hidden_node(sprite("PrizeKey", "icon_key", (110, -18), (28, 28), depth=7, sliced=False))]},
        sprite("CircleState", "white", (230, 20), (40, 40), color="#6B47B3FF", depth=5),
        hidden_node(sprite("Completed", "checkmark", (230, 20), (28, 28), depth=6, sliced=False)),
        sprite("Failed", "icon_cross", (230, 20), (28, 28), depth=6, sliced=False),
        link_button]
    row["components"].append({"type": script, "fields": {
        "circleBg": {"ref": "CircleBg#UISprite"},
        "objectType": {"ref": "ObjectType#UISprite"}, "inactiveLabels": {"ref": "InactiveLabels"},
        "requirementLbl": {"ref": "InactiveLabels/Requirement#UILabel"},
        "awardType": {"ref": "InactiveLabels/AwardType#UILabel"}, "linkLbl": {"ref": "Link/LinkLabel#UILabel"},
        "iconsGroup": {"ref": "Icons"}, "spriteCircleBg": {"ref": "CircleState#UISprite"},
        "spriteCirclePrizeCompleted": {"ref": "Completed"}, "spriteCirclePrizeFailed": {"ref": "Failed"},
        "prizeCoinSprite": {"ref": "Icons/PrizeCoin"}, "prizeBoardSprite": {"ref": "Icons/PrizeBoard"},
        "prizeKeySprite": {"ref": "Icons/PrizeKey"}}})
    return row


def new_activity_popup():
    root = screen_root("NewActivityPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(640, 650), color="#2C3E66FF", depth=1),
        label("Title", "", pos=(0, 275), size=(580, 50), font_size=34, depth=3),
        with_text_id(label("Subtitle", "完成活动分数即可领取奖励", pos=(0, 236), size=(580, 36), font_size=22,
                           color="#C8D2E0FF", depth=3), "NEW_ACTIVITY_SUBTITLE"),
        label("Time", "", pos=(0, 203), size=(580, 30), font_size=20, color="#FFE14DFF", depth=3),
        {"name": "DragPanel", "components": [
            {"type": "UIPanel", "fields": {"depth": 42, "clipping": "SoftClip", "clipRegion": [0, -50, 600, 452]}},
            {"type": "UIScrollView", "fields": {"movement": "Vertical", "dragEffect": "Momentum",
                                                "restrictWithinPanel": True}}],
         "children": [{"name": "Grid", "components": [{"type": "UIGrid", "fields": {
             "arrangement": "Vertical", "sorting": "Alphabetic", "cellWidth": 560, "cellHeight": 90,
             "hideInactive": True}}]}]},
        button("CloseButton", "关闭", (0, -288), ("ClosePopup", ""))], popup=True, panel_depth=40)
    root["components"][0] = {"type": "NewActivityPopup", "fields": {
        "mianTitle": {"ref": "Title#UILabel"}, "mainSubtitle": {"ref": "Subtitle#UILabel"},
        "systemTimeTitle": {"ref": "Time#UILabel"}, "grid": {"ref": "DragPanel/Grid"},
        "_parentDragPanel": {"ref": "DragPanel"}, "newActivitycellPrefab": "Prefabs/UI/NewActivityCell",
        "boardCell": "Prefabs/UI/NewBoardCell"}}
    return root


HAND_MADE_POPUPS["NewActivityPopup"] = new_activity_popup

# ---- the payment channels: the carrier confirmation, the preferred payment method, quick pay --------

def china_telecom_confirm_popup():
    """A carrier purchase to confirm: the product, its price on the phone bill and the help line."""
    target = "ChinaTelecomSecondConfirmPopUp"
    root = screen_root(target, account_frame(target, (620, 420), "话费支付确认") + [
        sprite("Phone", "Tel_Fare", pos=(-230, 60), size=(80, 80), depth=3, sliced=False),
        label("NameLabel", "", pos=(40, 90), size=(440, 44), font_size=28, depth=3, align="Left"),
        label("CostLabel", "", pos=(40, 40), size=(440, 40), font_size=24, color="#FFE14DFF", depth=3, align="Left"),
        label("HelpLabel", "", pos=(0, -30), size=(540, 60), font_size=20, color="#B8C7E6FF", depth=3,
              overflow="ResizeHeight"),
        calls("CloseButton", "取消", (-130, -140), target, "ClickClose", size=(200, 64)),
        calls("PayButton", "支付", (130, -140), target, "BuyButtonClick", size=(200, 64), colour="button_green")],
        popup=True, panel_depth=46)
    root["components"][0] = {"type": target, "fields": {
        "NameLabel": {"ref": "NameLabel#UILabel"}, "CostLabel": {"ref": "CostLabel#UILabel"},
        "HelpLabel": {"ref": "HelpLabel#UILabel"}}}
    return root


def priority_payments_popup():
    """The preferred payment method: one row per method with its mark, the discount of the direct
    methods, and the Alipay quick-pay box."""
    target = "PriorityPayments"

    def method_row(name, y, text, method, mark, discount=None):
        row = sprite(name, "white", (0, y), (520, 64), color="#3A4F7AFF", depth=3, extra=[
            {"type": "UIButton", "fields": {"onClick": [{"target": "#" + target, "method": method}]}}])
        row["components"][0]["fields"]["collider"] = True
        row["children"] = [
            sprite(mark, "checkmark", (-220, 0), (36, 36), color="#35B04AFF", depth=5, sliced=False),
            label("Label", text, pos=(-20, 0), size=(300, 40), font_size=26, depth=4, align="Left")]
        if discount:
            row["children"].append(label(discount, "", pos=(190, 0), size=(130, 36), font_size=20,
                                         color="#FFE14DFF", depth=4))
        return row

    box = sprite("QuickPayBox", "white", (-220, -120), (36, 36), color="#DDE7EEFF", depth=4, extra=[
        {"type": "UIToggle", "fields": {"activeWidget": {"ref": "QuickPayBox/Check#UISprite"},
                                        "onChange": [{"target": "#" + target, "method": "OnCheckMarkChange"}]}}])
    box["components"][0]["fields"]["collider"] = True
    box["children"] = [sprite("Check", "checkmark", (0, 0), (30, 30), color="#35B04AFF", depth=5, sliced=False)]
    root = screen_root(target, account_frame(target, (620, 480), "") + [
        group("Rows", (0, 0), [
            method_row("AlipayRow", 110, "支付宝支付", "OnClickTaobaoPayment", "AlipayMark", "AlipayDiscount"),
            method_row("WeChatRow", 36, "微信支付", "OnClickWeiXinPayment", "WeChatMark", "WeChatDiscount"),
            method_row("CarrierRow", -38, "话费支付", "OnClickHuaFeiPayment", "CarrierMark")]),
        box,
        label("QuickPayLabel", "开通支付宝免密支付", pos=(20, -120), size=(420, 36), font_size=22, depth=4, align="Left"),
        calls("CancelButton", "关闭", (0, -195), target, "ClickCancel", size=(200, 60))],
        popup=True, panel_depth=46)
    ref = lambda path: {"ref": path}
    root["components"][0] = {"type": target, "fields": {
        "mainlable": ref("Title#UILabel"), "taobaoSprite": ref("Rows/AlipayRow/AlipayMark#UISprite"),
        "weixinSprite": ref("Rows/WeChatRow/WeChatMark#UISprite"),
        "huafeiSprite": ref("Rows/CarrierRow/CarrierMark#UISprite"), "checkboxToggle": ref("QuickPayBox#UIToggle"),
        "labelAlipayDiscount": ref("Rows/AlipayRow/AlipayDiscount#UILabel"),
        "labelWetChatDiscount": ref("Rows/WeChatRow/WeChatDiscount#UILabel")}}
    return root


def remove_pay_popup():
    """Cancels the quick-pay agreement: the question, then the notice that it is cancelled."""
    target = "RemovePayPopup"
    root = screen_root(target, account_frame(target, (620, 420), "") + [
        group("Content", (0, 0), [
            label("Desc1", "", pos=(0, 80), size=(540, 36), font_size=22, depth=3),
            label("Desc2", "", pos=(0, 36), size=(540, 36), font_size=22, depth=3),
            label("Desc", "", pos=(0, -20), size=(540, 40), font_size=24, color="#FFE14DFF", depth=3),
            calls("CancelButton", "取消", (-130, -140), target, "ClickCancel", size=(200, 64)),
            calls("OkButton", "确定", (130, -140), target, "ClickOk", size=(200, 64), colour="button_green")]),
        hidden_node(group("UnsignTip", (0, 0), [label("Label", "免密支付已解除", size=(540, 50), font_size=28,
                                                       depth=3)]))],
        popup=True, panel_depth=46)
    ref = lambda path: {"ref": path}
    root["components"][0] = {"type": target, "fields": {
        "mainTitle": ref("Title#UILabel"), "DescTitle1": ref("Content/Desc1#UILabel"),
        "DescTitle2": ref("Content/Desc2#UILabel"), "DescTitle": ref("Content/Desc#UILabel"),
        "content": ref("Content"), "unsignTip": ref("UnsignTip")}}
    return root


def alipay_register_screen():
    """The quick-pay registration: the account step, the verification step with its resend countdown,
    and the agreement text."""
    target = "AlipayRegisterScreen"

    def field(step, name, pos, limit):
        node = text_input(name, pos, "", limit)
        node["components"][0]["fields"]["width"] = 460
        node["components"][1]["fields"]["label"] = {"ref": "%s/%s/Text#UILabel" % (step, name)}
        return node

    account = group("SecondStep", (0, 0), [
        caption("LoginExplanation", "请输入支付宝账号（手机号或邮箱）", (0, 150), size=(460, 34), font_size=22),
        field("SecondStep", "AccountInput", (0, 95), 64),
        group("EnterTip", (0, 95), [label("Label", "账号为11位手机号或邮箱", size=(440, 40), font_size=20,
                                          color="#8899AAFF", depth=22)]),
        hidden_node(group("AccountWarning", (0, 52), [label("Label", "账号格式不正确", size=(460, 30), font_size=18,
                                                             color="#FF6B6BFF", depth=22)])),
        hidden_node(field("SecondStep", "PhoneInput", (0, 10), 11)),
        hidden_node(group("PhoneWarning", (0, -32), [label("Label", "请输入11位手机号", size=(460, 30), font_size=18,
                                                            color="#FF6B6BFF", depth=22)])),
        group("Buttons", (0, 0), [
            calls("CancelButton", "取消", (-130, -110), target, "OnCancelBtn", size=(200, 64)),
            calls("SubmitButton", "提交", (130, -110), target, "OnSumbitBtn", size=(200, 64), colour="button_green")]),
        calls("AgreementButton", "查看服务协议", (0, -200), target, "GotoAgreementContent", size=(240, 50))])
    code = hidden_node(group("ThirdStep", (0, 0), [
        caption("CodeExplanation", "验证码已发送到你的手机", (0, 150), size=(460, 34), font_size=22),
        field("ThirdStep", "CodeInput", (-70, 95), 8),
        calls("SendCodeButton", "", (180, 95), target, "OnSendCodBtn", size=(150, 60)),
        calls("BackButton", "返回", (-130, -110), target, "OnVerfiyViewCancelBtn", size=(200, 64)),
        calls("VerifyButton", "验证", (130, -110), target, "OnVerifyBtn", size=(200, 64), colour="button_green")]))
    agreement = hidden_node(group("AgreementContent", (0, 0), [
        label("Line%d" % i, t, pos=(0, 150 - 44 * i), size=(620, 40), font_size=20, depth=22, align="Left")
        for i, t in enumerate(["开通后，单笔60元以下的支付宝支付无需输入密码。", "免密支付由支付宝提供，游戏不保存你的账号密码。",
                               "你可以随时在优先支付方式中解除免密支付。"])]))
    root = screen_root("Alipay_Register_Screen", [
        sprite("Background", "white", size=(4000, 4000), color="#2C3E66FF", depth=0),
        sprite("Frame", "panel_bg", size=(720, 520), color="#1F2A44FF", depth=1),
        label("RegisterTitle", "支付宝免密支付", pos=(0, 215), size=(600, 50), font_size=34, depth=3),
        hidden_node(label("AgreementTitle", "服务协议", pos=(0, 215), size=(600, 50), font_size=34, depth=3)),
        hidden_node(group("FirstStep", (0, 0), [])),
        account, code, agreement,
        hidden_node(group("FailContainer", (0, -160), [label("Label", "操作失败，请重试", size=(460, 40), font_size=22,
                                                              color="#FF6B6BFF", depth=30)])),
        hidden_node(group("ReturnFooter", (0, 0), [
            calls("ReturnButton", "返回", (0, -200), target, "OnReturnBtn", size=(200, 60))]))], panel_depth=2)
    ref = lambda path: {"ref": path}
    root["components"][0] = {"type": target, "fields": {
        "register_title": ref("RegisterTitle#UILabel"), "agreement_title": ref("AgreementTitle#UILabel"),
        "first_step": ref("FirstStep"), "second_step": ref("SecondStep"),
        "ali_Login_Id_input": ref("SecondStep/AccountInput#UIInput"),
        "login_Id_Warning": ref("SecondStep/AccountWarning"), "enterTip": ref("SecondStep/EnterTip"),
        "phone_input": ref("SecondStep/PhoneInput#UIInput"), "phone_Warning": ref("SecondStep/PhoneWarning"),
        "BtnContainer": ref("SecondStep/Buttons"), "third_step": ref("ThirdStep"),
        "code_Input": ref("ThirdStep/CodeInput#UIInput"),
        "send_Verify_Code_Btn": ref("ThirdStep/SendCodeButton#UIButton"),
        "send_Verify_Code_lbl": ref("ThirdStep/SendCodeButton/Label#UILabel"),
        "send_Verify_Code_sprite": ref("ThirdStep/SendCodeButton#UISprite"),
        "failcontainer": ref("FailContainer"), "agreement_content": ref("AgreementContent"),
        "return_Footer": ref("ReturnFooter")}}
    return root


HAND_MADE_POPUPS["ChinaTelecomSecondConfirmPopUp"] = china_telecom_confirm_popup
HAND_MADE_POPUPS["PriorityPayments"] = priority_payments_popup
HAND_MADE_POPUPS["RemovePayPopup"] = remove_pay_popup
HAND_MADE_SCREENS["Alipay_Register_Screen"] = alipay_register_screen


# ---- the collect rankings: the Great Wall popup and page, the coin popup, the activity screen, the gold box

def activity_friend_row(path):
    """One activity friend, kept hidden as the template: the name, what stands between the two, and the
    ask, send and refuse buttons; the cell shows the buttons that apply."""
    row = sprite(path.split("/")[-1], "white", (0, 0), (250, 60), color="#19669F64", depth=50)
    row["active"] = False
    target = path + "#ActivityFriendCell"
    row["children"] = [
        psprite("Avatar", "slick", (-100, 0), (40, 40), depth=52),
        label("Name", "", pos=(-20, 12), size=(120, 28), font_size=18, depth=52, align="Left"),
        label("State", "", pos=(-20, -14), size=(120, 24), font_size=14, depth=52, align="Left", color="#FFE14DFF"),
        calls_button("Ask", "索要", (82, 0), target, "OnAsk", size=(76, 40), depth=53),
        hidden_node(calls_button("Send", "赠送", (82, 10), target, "OnSend", size=(76, 34), colour="button_green",
                                 depth=53)),
        hidden_node(calls_button("Refuse", "拒绝", (82, -18), target, "OnRefuse", size=(76, 26), depth=53))]
    for b in row["children"][3:]:
        b["children"][0]["components"][0]["fields"]["fontSize"] = 18
    row["components"].append({"type": "ActivityFriendCell"})
    return row


def share_strip(own, clip):
    """The share strip along the bottom of the ranking: a QQ and a WeChat share button, each with the
    day's reward mark; hidden unless the activity's sharing is switched on."""
    def share_button(name, text, x, method, colour):
        node = calls_button(name, text, (x, 0), own, method, size=(200, 46), colour=colour, depth=50)
        node["children"].append(hidden_node(sprite("Reward", "icon_key", (96, 18), (30, 30), sliced=False,
                                                   depth=52)))
        return node
    return hidden_node({"name": "Share", "pos": [clip[0], clip[1] - clip[3] / 2 + 28, 0], "children": [
        sprite("Back", "panel_bg", size=(clip[2], 56), color="#0E2242E0", depth=49),
        share_button("QQ", "QQ分享", -clip[2] / 4, "QQShare", "button_blue"),
        share_button("WX", "微信分享", clip[2] / 4, "WXShare", "button_green")]})


def collect_ranking_block(owner, friends=True, coin=False):
    """The ranking block the popups and the page share: title, own rank and score, days left and the
    dates, the five tiers with their keys and marks, the rule button (the prize button once the prize
    is due), the ranking rows, the activity friends, the received gifts, the rule panel."""
    own = "#" + owner
    tiers = []
    for i in range(5):
        tiers.append({"name": "Tier%d" % i, "pos": [0, 96 - 48 * i, 0], "children": [
            sprite("Back", "panel_bg", (0, 0), (300, 42), color="#0E2242C0", depth=20),
            label("Distance", "", pos=(-70, 0), size=(140, 34), font_size=20, depth=22, align="Left"),
            sprite("Key", "icon_key", (40, 0), (28, 28), depth=22, sliced=False),
            label("Keys", "", pos=(86, 0), size=(60, 34), font_size=20, depth=22, align="Left", color="#FFE14DFF"),
            hidden_node(sprite("Check", "checkmark", (128, 0), (28, 28), depth=23, sliced=False))]})
    left = [
        label("MyRank", "我的排名 0", pos=(-400, 196), size=(300, 36), font_size=26, depth=20, align="Left"),
        psprite("ScoreIcon", "icon_gold_medal", (-530, 154), (34, 34), depth=20),
        label("MyScore", "0", pos=(-390, 154), size=(240, 34), font_size=24, depth=20, align="Left", color="#FFD966FF"),
        {"name": "Days", "pos": [-400, 112, 0], "children": [
            label("Left0", "活动剩余", pos=(-96, 0), size=(110, 32), font_size=20, depth=20, align="Left"),
            label("Left", "", pos=(-10, 0), size=(60, 32), font_size=26, depth=20, color="#FFE14DFF"),
            label("Left2", "日", pos=(30, 0), size=(40, 32), font_size=20, depth=20, align="Left"),
            label("Closed", "", pos=(0, 0), size=(300, 32), font_size=20, depth=20),
            label("Dates", "", pos=(0, -30), size=(300, 28), font_size=16, depth=20, color="#C8D2E0FF")]},
        {"name": "Ladder", "pos": [-400, -40, 0], "children": tiers},
        calls_button("RuleButton", "活动规则", (-400, -250), own, "OnClickRuleOrPrize", size=(240, 56),
                     colour="button_green", depth=20)]
    clip = (40 if friends else 150, -40, 520 if friends else 600, 440)
    rank_row = challenge_rank_row("Ranking/RankRow")
    offline = hidden_node({"name": "Offline", "pos": [clip[0], clip[1], 0], "children": [
        sprite("Panel", "panel_bg", size=(clip[2], 200), color="#1F2A44F0", depth=60),
        label("Text", "无法连接服务器，请稍后再试", pos=(0, 0), size=(clip[2] - 40, 40), font_size=24, depth=61)]})
    ranking = [
        sprite("ListBack", "panel_bg", pos=(clip[0], clip[1]), size=(clip[2] + 20, clip[3] + 20), color="#EEF3FA30",
               depth=19),
        drag_area("DragArea", clip, "Ranking/List", 45),
        looping_list(clipped_list("List", clip, 64, 44)), offline, rank_row]
    ranking[2]["children"].append(hidden_node(label("Empty", "还没有玩家上榜，快去跑酷收集吧", pos=(0, 0),
                                                    size=(clip[2] - 40, 40), font_size=22, depth=46,
                                                    color="#22324AFF")))
    right = []
    if friends:
        fclip = (440, -20, 260, 400)
        right = [label("FriendsTitle", "活动好友", pos=(440, 208), size=(240, 32), font_size=22, depth=20),
                 sprite("FriendsBack", "panel_bg", pos=(fclip[0], fclip[1]), size=(fclip[2] + 16, fclip[3] + 16),
                        color="#0E2242C0", depth=19),
                 drag_area("FriendsDrag", fclip, "Ranking/Friends", 47),
                 clipped_list("Friends", fclip, 64, 48), activity_friend_row("Ranking/FriendRow"),
                 hidden_node(label("Bell", "收到好友礼物！", pos=(440, -240), size=(240, 30), font_size=20, depth=20,
                                   color="#FFE14DFF"))]
        gifts = hidden_node({"name": "Gifts", "pos": [0, 0, 0], "children": [
            sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=80),
            sprite("Panel", "panel_bg", size=(560, 300), color="#2C3E66FF", depth=81),
            with_text_id(label("Title", "好友送来的礼物", pos=(0, 110), size=(500, 40), font_size=28, depth=82),
                         "ACTIVITY_GIFTS_RECEIVED"),
            label("List", "", pos=(0, 20), size=(500, 120), font_size=22, depth=82, overflow="ShrinkContent"),
            calls_button("Take", "全部收下", (0, -100), own, "OnTakeGifts", size=(220, 56), colour="button_green",
                         depth=83)]})
        gifts["components"] = [{"type": "UIPanel", "fields": {"depth": 90}}]
        right.append(gifts)
    if not coin:
        right.append(share_strip(own, clip))
    rule = hidden_node({"name": "RulePanel", "pos": [0, 0, 0], "children": [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=84),
        sprite("Panel", "panel_bg", size=(720, 420), color="#2C3E66FF", depth=85),
        label("Title", "活动规则", pos=(0, 160), size=(600, 44), font_size=30, depth=86),
        label("Text", "", pos=(0, 10), size=(640, 240), font_size=22, depth=86, overflow="ShrinkContent"),
        calls_button("Close", "知道了", (0, -160), own, "OnClickRuleButton", size=(200, 56), depth=87)]})
    # The overlays draw over the clipped lists' own panels.
    rule["components"] = [{"type": "UIPanel", "fields": {"depth": 92}}]
    title = label("Title", "", pos=(0, 246), size=(700, 52), font_size=36, depth=20, color="#FFE14DFF")
    return {"name": "Ranking", "children": [title] + left + ranking + right + [rule]}


def collect_great_wall_popup(name="CollectGreatWallActivityPopup", friends=True, coin=False):
    root = screen_root(name, [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", pos=(0, -24), size=(1200, 600), color="#2C3E66FF", depth=1),
        dict(collect_ranking_block(name, friends, coin), pos=[0, -24, 0]),
        calls_button("CloseButton", "X", (556, 236), "#" + name, "OnClickCloseButton", size=(64, 64), depth=30)],
        popup=True, panel_depth=40)
    root["components"][0] = {"type": name}
    return root


def collect_great_wall_page():
    block = collect_ranking_block("CollectGreatWallPage")
    return {"name": "CollectGreatWallPage", "layer": "UI", "components": [
        {"type": "UIWidget", "fields": {"width": 1200, "height": 600}},
        {"type": "CollectGreatWallPage", "fields": {"topContainer": {"ref": "Top#UIWidget"}}}],
        "children": [widget("Top", (1200, 80), pos=(0, 262)),
                     sprite("Frame", "panel_bg", pos=(0, -24), size=(1200, 560), color="#2C3E66FF", depth=1),
                     dict(block, pos=[0, -30, 0])]}


def activity_screen():
    root = screen_root("ActivityScreen", [
        sprite("Background", "white", size=(4000, 4000), color="#3A5A8CFF", depth=0),
        widget("PageGuide", (1200, 600), pos=(0, -6)),
        widget("FooterGuide", (600, 70), pos=(0, -325), extra=[{"type": "HorizontalLayout", "fields": {"padding": 8}}])],
        panel_depth=2)
    root["components"][0] = {"type": "ActivityScreen", "fields": {
        "_footerGuideWidget": {"ref": "FooterGuide#UIWidget"}, "_pageGuideWidget": {"ref": "PageGuide#UIWidget"},
        "_footerLayout": {"ref": "FooterGuide#HorizontalLayout"},
        "footerButtonTemplate": "Prefabs/UI/Challenges/FooterButton", "pageTemplates": []}}
    return root


def collect_gold_box_popup():
    own = "#CollectGoldBoxActivityPopup"
    boxes = [sprite("Box%d" % (i + 1), "icon_goldenBox", (-150 + 100 * i, 0), (80, 80), depth=12, sliced=False,
                    color="#FFFFFFFF" if i == 0 else "#333333AA") for i in range(4)]
    for b in boxes:
        b["children"] = [sprite("Slot", "panel_bg", (0, 0), (92, 92), color="#0E224280", depth=11)]
    grey = sprite("NotHaveBox", "button_blue", (0, -170), (260, 60), color="#7A7F8AFF", depth=20)
    grey["children"] = [label("Label", "暂无宝箱，跑酷中收集", size=(244, 48), font_size=22, depth=21)]
    root = screen_root("CollectGoldBoxActivityPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(760, 560), color="#2C3E66FF", depth=1),
        label("Title", "黄金宝箱", pos=(0, 236), size=(600, 50), font_size=34, depth=10, color="#FFE14DFF"),
        label("Time", "", pos=(0, 196), size=(600, 30), font_size=20, depth=10, color="#C8D2E0FF"),
        {"name": "Boxes", "pos": [0, 120, 0], "children": boxes},
        # Where the 3D box stands; the model view draws it over the frame, under the buttons.
        widget("BoxAnchor", (150, 150), pos=(0, -10)),
        prize_model_view("", 11),
        hidden_node(label("Countdown", "00:30:00", pos=(0, -104), size=(300, 40), font_size=30, depth=12)),
        grey,
        hidden_node(calls_button("Start", "开始开启", (0, -170), own, "OnStartOpen", size=(260, 60), colour="button_green",
                                 depth=20)),
        hidden_node(calls_button("OpenNow", "2钥匙 立即开启", (0, -170), own, "OnOpenBoxNeedKey", size=(260, 60),
                                 depth=20)),
        hidden_node(calls_button("OpenFree", "免费开启", (0, -170), own, "OnOpenBoxFree", size=(260, 60),
                                 colour="button_green", depth=20)),
        calls_button("RuleButton", "规则", (-300, 236), own, "OnOpenRule", size=(110, 48), depth=20),
        hidden_node({"name": "Loading", "children": [sprite("Dim", "white", size=(760, 560), color="#00000060",
                                                               depth=60)]}),
        hidden_node({"name": "RulePanel", "children": [
            sprite("Panel", "panel_bg", size=(640, 380), color="#22324AFF", depth=70),
            with_text_id(label("Title", "黄金宝箱规则", pos=(0, 140), size=(560, 44), font_size=28, depth=71),
                         "GOLDBOX_RULE_TITLE"),
            label("Text", "", pos=(0, 10), size=(580, 200), font_size=22, depth=71, color="#C8D2E0FF"),
            calls_button("Close", "知道了", (0, -140), own, "OnCloseRule", size=(200, 56), depth=72)]}),
        button("CloseButton", "关闭", (300, -236), ("ClosePopup", ""), size=(120, 48))], popup=True, panel_depth=40)
    root["components"][0] = {"type": "CollectGoldBoxActivityPopup"}
    return root


HAND_MADE_POPUPS["CollectGreatWallActivityPopup"] = collect_great_wall_popup
HAND_MADE_POPUPS["CollectCoinActivityPopup"] = lambda: collect_great_wall_popup("CollectCoinActivityPopup", False, True)
HAND_MADE_POPUPS["CollectGoldBoxActivityPopup"] = collect_gold_box_popup
HAND_MADE_SCREENS["ActivityScreen"] = activity_screen


def summer_holiday_popup():
    """The summer holiday ranking: title and dates, the own rank, the mission in progress with the coins it
    is worth, the ranking rows, the rule panel and the prize or rule button."""
    own = "#SummerHolidayActivityPopup"
    clip = (150, -40, 560, 400)
    row = sprite("RankRow", "white", (0, 0), (560, 52), color="#19669F64", depth=50)
    row["active"] = False
    row["children"] = [label("Rank", "", pos=(-240, 0), size=(60, 36), font_size=22, depth=52),
                       label("Name", "", pos=(-90, 0), size=(220, 36), font_size=22, depth=52, align="Left"),
                       label("Number", "", pos=(150, 0), size=(120, 36), font_size=22, depth=52, align="Right"),
                       label("CountTitle", "", pos=(240, 0), size=(60, 36), font_size=18, depth=52)]
    rule = hidden_node({"name": "RulePanel", "children": [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=84),
        sprite("Panel", "panel_bg", size=(720, 420), color="#2C3E66FF", depth=85),
        label("Title", "", pos=(0, 160), size=(600, 44), font_size=30, depth=86),
        label("Text", "", pos=(0, 10), size=(640, 240), font_size=22, depth=86),
        calls_button("Close", "知道了", (0, -160), own, "OnClickRuleButton", size=(200, 56), depth=87)]})
    rule["components"] = [{"type": "UIPanel", "fields": {"depth": 92}}]
    offline = hidden_node({"name": "Offline", "pos": [clip[0], clip[1], 0], "children": [
        sprite("Panel", "panel_bg", size=(clip[2], 200), color="#1F2A44F0", depth=60),
        label("Text", "无法连接服务器，请稍后再试", size=(clip[2] - 40, 40), font_size=24, depth=61)]})
    root = screen_root("SummerHolidayActivityPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", pos=(0, -24), size=(1000, 600), color="#2C3E66FF", depth=1),
        label("Title", "", pos=(0, 222), size=(700, 52), font_size=36, depth=20, color="#FFE14DFF"),
        label("Dates", "", pos=(0, 184), size=(600, 28), font_size=18, depth=20, color="#C8D2E0FF"),
        label("MyRank", "", pos=(-320, 120), size=(300, 36), font_size=24, depth=20),
        {"name": "Missions", "pos": [-320, 40, 0], "children": [
            sprite("Back", "panel_bg", size=(300, 110), color="#0E2242C0", depth=19),
            label("Count", "", pos=(0, 20), size=(280, 36), font_size=26, depth=20, color="#FFE14DFF"),
            label("Title", "", pos=(0, -22), size=(280, 30), font_size=20, depth=20)]},
        {"name": "Reward", "pos": [-320, -90, 0], "children": [
            sprite("Back", "panel_bg", size=(300, 110), color="#0E2242C0", depth=19),
            sprite("Coin", "icon_coin", (-100, -20), (32, 32), depth=20, sliced=False),
            label("Title", "", pos=(0, 22), size=(280, 30), font_size=20, depth=20),
            label("Count", "", pos=(20, -20), size=(200, 36), font_size=26, depth=20, color="#FFD966FF")]},
        calls_button("RuleButton", "", (-320, -230), own, "OnClickRuleOrPrize", size=(240, 56), colour="button_green",
                     depth=20),
        sprite("ListBack", "panel_bg", pos=(clip[0], clip[1]), size=(clip[2] + 20, clip[3] + 20), color="#EEF3FA30",
               depth=19),
        drag_area("DragArea", clip, "List", 45), clipped_list("List", clip, 56, 44), offline, row, rule,
        calls_button("CloseButton", "X", (456, 236), own, "OnClickCloseButton", size=(64, 64), depth=30)],
        popup=True, panel_depth=40)
    root["components"][0] = {"type": "SummerHolidayActivityPopup"}
    return root


HAND_MADE_POPUPS["SummerHolidayActivityPopup"] = summer_holiday_popup


# ---- the fragment collection, its phone popups, the debris exchange and the heart ladder ----------

def collect_activity_popup():
    """The fragment collection: title and dates, the four-piece picture, the ranking rows with the own row,
    the offline panel, the rules, the prize buttons and the not-enough panel."""
    own = "#CollectActivityPopup"
    clip = (170, 10, 520, 330)
    row = sprite("RankRow", "white", (0, 0), (520, 50), color="#19669F64", depth=50)
    row["active"] = False
    row["children"] = [label("Name", "", pos=(-120, 0), size=(240, 34), font_size=22, depth=52, align="Left"),
                       label("Count", "", pos=(142, 0), size=(24, 34), font_size=22, depth=52, align="Right",
                             overflow="ResizeFreely"),
                       label("X", "x", pos=(119, 0), size=(16, 30), font_size=18, depth=52),
                       sprite("Card", "TreasurePiece", (101, 0), (18, 18), depth=52, sliced=False),
                       label("Got", "", pos=(200, 0), size=(100, 30), font_size=18, depth=52, color="#C8D2E0FF",
                             align="Right")]
    me = {"name": "MeRow", "pos": [170, -186, 0], "children": [
        sprite("Back", "white", size=(520, 50), color="#30AFD6C0", depth=50),
        label("Name", "", pos=(-120, 0), size=(240, 34), font_size=22, depth=52, align="Left"),
        label("Got", "", pos=(10, 0), size=(110, 30), font_size=18, depth=52),
        label("Count", "", pos=(142, 0), size=(24, 34), font_size=22, depth=52, align="Right", overflow="ResizeFreely"),
        label("X", "x", pos=(119, 0), size=(16, 30), font_size=18, depth=52),
        sprite("Card", "TreasurePiece", (101, 0), (18, 18), depth=52, sliced=False)]}
    pieces = []
    for k, (dx, dy) in enumerate([(0, 0), (1, 0), (0, -1), (1, -1)]):
        pieces.append({"name": f"Piece{k}", "pos": [-60 + 120 * dx, 60 + 120 * dy, 0], "children": [
            sprite("Back", "white", size=(116, 116), color="#FFD966FF", depth=22),
            sprite("Icon", "TreasurePiece", size=(90, 90), depth=23, sliced=False),
            label("Letter", "?", pos=(36, -36), size=(30, 30), font_size=20, depth=24, color="#1F2A44FF")]})
    model = {"name": "Model", "pos": [-300, 40, 0], "children": [
        sprite("Background", "panel_bg", size=(260, 260), color="#0E2242C0", depth=21),
        hidden_node({"name": "Whole", "children": [sprite("Picture", "TreasurePiece", size=(236, 236), depth=23,
                                                          sliced=False)]})] + pieces}
    offline = hidden_node({"name": "Offline", "pos": [clip[0], clip[1], 0], "children": [
        sprite("Panel", "panel_bg", size=(clip[2], 200), color="#1F2A44F0", depth=60),
        label("Text", "", pos=(20, 30), size=(clip[2] - 60, 40), font_size=24, depth=61),
        sprite("Overlay", "white", (0, -40), (278, 33), color="#3D7BD9FF", depth=61),
        label("TryText", "", pos=(0, -40), size=(260, 30), font_size=22, depth=62),
        hidden_node(sprite("Spinner", "icon_classyclock", (-110, -40), (30, 30), depth=62, sliced=False)),
        label("Connection", "", pos=(55, 70), size=(clip[2] - 80, 30), font_size=20, depth=61, color="#C8D2E0FF")]})
    offline["children"][2]["components"] += [{"type": "UIButton", "fields": {"onClick": [
        {"target": own, "method": "OnClickOffline"}]}}]
    offline["children"][2]["components"][0]["fields"]["collider"] = True
    rule = hidden_node({"name": "RulePanel", "children": [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=84),
        sprite("Panel", "panel_bg", size=(720, 420), color="#2C3E66FF", depth=85),
        label("Title", "", pos=(0, 160), size=(600, 44), font_size=30, depth=86),
        label("Text", "", pos=(0, 10), size=(640, 240), font_size=22, depth=86, overflow="ResizeHeight"),
        calls_button("Close", "知道了", (0, -160), own, "OnClickCloseRulePlane", size=(200, 56), depth=87)]})
    rule["components"] = [{"type": "UIPanel", "fields": {"depth": 92}}]
    lack = hidden_node({"name": "NotEnough", "children": [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=84),
        sprite("Panel", "panel_bg", size=(560, 300), color="#2C3E66FF", depth=85),
        label("Title", "", pos=(0, 100), size=(500, 44), font_size=30, depth=86, color="#FFE14DFF"),
        label("Tips", "", pos=(0, 10), size=(500, 110), font_size=22, depth=86),
        calls_button("Close", "知道了", (0, -100), own, "OnClickCloseNotEnoughFragmentsTipPanel", size=(200, 56),
                     depth=87)]})
    lack["components"] = [{"type": "UIPanel", "fields": {"depth": 93}}]
    root = screen_root("CollectActivityPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", pos=(0, -10), size=(1040, 600), color="#2C3E66FF", depth=1),
        label("Title", "", pos=(0, 250), size=(700, 52), font_size=36, depth=20, color="#FFE14DFF"),
        label("Dates", "", pos=(0, 212), size=(600, 28), font_size=18, depth=20, color="#C8D2E0FF"),
        model,
        calls_button("RuleButton", "", (-370, -200), own, "OnClickRuleButton", size=(160, 56), depth=20),
        calls_button("PrizeButton", "", (-210, -200), own, "OnClickGetPrizeButton", size=(160, 56),
                     colour="button_green", depth=20),
        hidden_node(calls_button("PrizeButtonNoPrize", "", (-210, -200), own, "OnClickGetPrizeButton",
                                 size=(160, 56), depth=20)),
        sprite("ListBack", "panel_bg", pos=(clip[0], clip[1]), size=(clip[2] + 20, clip[3] + 20), color="#EEF3FA30",
               depth=19),
        drag_area("DragArea", clip, "List", 45), clipped_list("List", clip, 52, 44), me, offline, row, rule, lack,
        calls_button("CloseButton", "X", (486, 256), own, "OnClickClose", size=(64, 64), depth=30)],
        popup=True, panel_depth=40)
    root["components"][0] = {"type": "CollectActivityPopup"}
    return root


def phone_input_field(name, pos):
    return {"name": name, "pos": [pos[0], pos[1], 0], "components": [
        {"type": "UISprite", "fields": {"atlas": ATLAS, "spriteName": "panel_bg", "type": "Sliced", "width": 420,
                                        "height": 64, "color": "#FFFFFFFF", "depth": 20, "collider": True}},
        {"type": "UIInput", "fields": {"label": {"ref": name + "/Text#UILabel"}, "characterLimit": 20}}],
        "children": [label("Text", "", size=(400, 50), font_size=30, color="#1F2A44FF", depth=21)]}


def collect_put_phone_popup():
    own = "#CollectActivityPutPhoneNumPopup"
    error = hidden_node({"name": "ErrorTips", "children": [
        sprite("Panel", "panel_bg", size=(520, 240), color="#5A2A2AFF", depth=60),
        label("Text", "", pos=(0, 30), size=(480, 80), font_size=24, depth=61),
        calls_button("Ok", "确定", (0, -70), own, "OnErrorTipsSureBtn", size=(180, 56), depth=62)]})
    error["components"] = [{"type": "UIPanel", "fields": {"depth": 60}}]
    root = screen_root("CollectActivityPutPhoneNumPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(640, 460), color="#2C3E66FF", depth=10),
        sprite("Gift", "Tel_Fare", (-250, 170), (70, 70), depth=12, sliced=False),
        label("Title", "", pos=(0, 180), size=(420, 50), font_size=34, depth=20, color="#FFE14DFF"),
        label("Desc", "", pos=(0, 120), size=(560, 40), font_size=24, depth=20),
        phone_input_field("Input", (0, 40)),
        label("Hint", "", pos=(0, 40), size=(400, 40), font_size=22, depth=22, color="#7F8AA3FF"),
        label("Tips", "", pos=(0, -50), size=(560, 60), font_size=20, depth=20, color="#B8C7E6FF"),
        calls_button("SureButton", "确定", (0, -150), own, "OnSureBtn", size=(220, 64), colour="button_green"),
        calls_button("CloseButton", "X", (290, 200), own, "OnCloseBtn", size=(48, 48)), error],
        popup=True, panel_depth=50)
    root["components"][0] = {"type": "CollectActivityPutPhoneNumPopup"}
    return root


def collect_check_phone_popup():
    own = "#CollectActivityCheckPhoneNumPopup"
    root = screen_root("CollectActivityCheckPhoneNumPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", size=(600, 360), color="#2C3E66FF", depth=10),
        sprite("Phone", "Tel_Fare", (0, 110), (64, 64), depth=12, sliced=False),
        label("Title", "", pos=(0, 50), size=(540, 44), font_size=28, depth=20),
        label("Number", "", pos=(0, -10), size=(540, 56), font_size=40, depth=20, color="#FFE14DFF"),
        calls_button("SureButton", "确定", (0, -110), own, "OnSureBtn", size=(220, 64), colour="button_green"),
        calls_button("CloseButton", "X", (270, 150), own, "OnCloseBtn", size=(48, 48))],
        popup=True, panel_depth=51)
    root["components"][0] = {"type": "CollectActivityCheckPhoneNumPopup"}
    return root


def roriz_collect_popup():
    """The debris exchange: title and dates, the player's debris, the days left, the three cards with their
    price, stock and exchange button, and the rules."""
    own = "#RorIzCollectActivityPopup"
    rows = []
    for i, picture in enumerate(["Tel_Fare", "Card_JD", "Toy_01"]):
        r = sprite(f"Row{i + 1}", "white", (0, 90 - 100 * i), (620, 88), color="#1595D3FF", depth=20)
        r["children"] = [
            sprite("Card", picture, (-250, 0), (70, 70), depth=22, sliced=False),
            sprite("Debris", "TreasurePiece", (-150, 0), (40, 40), depth=22, sliced=False),
            label("Price", "", pos=(-80, 0), size=(100, 36), font_size=26, depth=22, align="Left"),
            label("Left", "", pos=(60, 0), size=(160, 30), font_size=20, depth=22),
            calls_button("Change", "", (220, 0), own, f"OnClickRow{i + 1}", size=(140, 56), colour="button_green",
                         depth=23)]
        rows.append(r)
    rule = hidden_node({"name": "RulePanel", "children": [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=84),
        sprite("Panel", "panel_bg", size=(720, 420), color="#2C3E66FF", depth=85),
        label("Title", "", pos=(0, 160), size=(600, 44), font_size=30, depth=86),
        label("Text", "", pos=(0, 10), size=(640, 240), font_size=22, depth=86),
        calls_button("Close", "知道了", (0, -160), own, "OnClickRuleButton", size=(200, 56), depth=87)]})
    rule["components"] = [{"type": "UIPanel", "fields": {"depth": 92}}]
    root = screen_root("RorIzCollectActivityPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", pos=(0, -10), size=(760, 600), color="#2C3E66FF", depth=1),
        label("Title", "", pos=(0, 250), size=(640, 52), font_size=36, depth=20, color="#FFE14DFF"),
        label("Dates", "", pos=(0, 212), size=(600, 28), font_size=18, depth=20, color="#C8D2E0FF"),
        label("Desc", "", pos=(0, 176), size=(640, 30), font_size=22, depth=20),
        sprite("CardsIcon", "TreasurePiece", (-300, 150), (40, 40), depth=20, sliced=False),
        label("Cards", "", pos=(-220, 150), size=(120, 36), font_size=28, depth=20, align="Left", color="#FFE14DFF"),
        label("LeftTime", "", pos=(200, 150), size=(300, 30), font_size=20, depth=20),
        calls_button("RoleButton", "", (0, -250), own, "OnClickRuleButton", size=(200, 56), depth=20)] + rows + [
        rule, calls_button("CloseButton", "X", (366, 270), own, "OnClickCloseButton", size=(56, 56), depth=30)],
        popup=True, panel_depth=40)
    root["components"][0] = {"type": "RorIzCollectActivityPopup"}
    return root


def valentine_activity_popup():
    """The heart ladder: title and dates, subtitle, the heart bar to the last step and the five step rows."""
    steps = []
    for i in range(5):
        steps.append({"name": f"Step{i + 1}", "pos": [-280 + 140 * i, -110, 0], "children": [
            sprite("Back", "panel_bg", size=(124, 150), color="#0E2242C0", depth=20),
            sprite("Heart", "attention_heart", (0, 40), (48, 48), depth=21, sliced=False),
            label("Hearts", "", pos=(0, 0), size=(120, 30), font_size=22, depth=21),
            sprite("Key", "icon_key", (-24, -40), (32, 32), depth=21, sliced=False),
            label("Keys", "", pos=(20, -40), size=(60, 30), font_size=22, depth=21, align="Left"),
            hidden_node(sprite("Check", "checkmark", (40, 56), (36, 36), depth=22, sliced=False))]})
    root = screen_root("ValenvtineActivityPopup", [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
        sprite("Frame", "panel_bg", pos=(0, -10), size=(780, 540), color="#6A2C4AFF", depth=1),
        label("Title", "", pos=(0, 220), size=(640, 52), font_size=36, depth=20, color="#FFE14DFF"),
        label("Dates", "", pos=(0, 182), size=(600, 28), font_size=18, depth=20, color="#F2D0DCFF"),
        sprite("Bubble", "panel_bg", (0, 120), (520, 56), color="#8E3A60FF", depth=19),
        label("Subtitle", "", pos=(0, 120), size=(500, 40), font_size=26, depth=20),
        {"name": "Progress", "pos": [0, 40, 0], "children": [
            sprite("Back", "white", (0, 0), (560, 30), color="#3A1A2AFF", depth=3),
            sprite("Fill", "white", (-280, 0), (560, 26), color="#FF5C8AFF", depth=2, sliced=False,
                   extra=None),
            sprite("Icon", "attention_heart", (-300, 0), (48, 48), depth=23, sliced=False),
            label("Text", "", pos=(0, 0), size=(300, 28), font_size=20, depth=24)]},
        label("Reward", "", pos=(0, -20), size=(600, 30), font_size=20, depth=20, color="#F2D0DCFF")] + steps + [
        button("CloseButton", "X", (376, 246), ("ClosePopup", ""), size=(56, 56))], popup=True, panel_depth=40)
    root["components"][0] = {"type": "ValenvtineActivityPopup"}
    return root


HAND_MADE_POPUPS["CollectActivityPopup"] = collect_activity_popup
HAND_MADE_POPUPS["CollectActivityPutPhoneNumPopup"] = collect_put_phone_popup
HAND_MADE_POPUPS["CollectActivityCheckPhoneNumPopup"] = collect_check_phone_popup
HAND_MADE_POPUPS["RorIzCollectActivityPopup"] = roriz_collect_popup
HAND_MADE_POPUPS["ValenvtineActivityPopup"] = valentine_activity_popup


# ---- family mode: the purchase popup, the explanation and the parental gate --------------------------

FAMILY_PORTRAITS = ["lucy", "tag", "ninja", "frank", "king", "zoz", "tousle"]


def family_frame(name, height, children, component):
    root = screen_root(name, [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Outline", "panel_bg", size=(671, height + 11), color="#FFFFFFFF", depth=1),
        sprite("Frame", "panel_bg", size=(660, height), color="#23406BFF", depth=2)] + children,
        popup=True, panel_depth=44)
    root["components"][0] = component
    return root


def portrait(name, who, pos):
    node = sprite(name, who, pos, (64, 64), depth=5, sliced=False)
    node["components"][0]["fields"]["atlas"] = "UI/Atlases/Profile"
    return node


def parent_mode_popup():
    ref = lambda path: {"ref": path}
    portraits = [portrait("Portrait%d" % i, who, (-222 + 74 * i, 40)) for i, who in enumerate(FAMILY_PORTRAITS)]
    boards = [sprite("Board%d" % i, "icon_hoverboard", (-120 + 80 * i, -40), (60, 60), depth=5, sliced=False)
              for i in range(4)]
    children = [
        label("ModeLabel", "家长模式", pos=(0, 200), size=(560, 50), font_size=36, depth=6),
        label("Title1Label", "给孩子一个安心的游戏环境", pos=(0, 152), size=(600, 36), font_size=24,
              color="#FFE14DFF", depth=6),
        label("Title2Label", "不弹出促销，购买需家长验证", pos=(0, 116), size=(600, 32), font_size=20, depth=6),
        sprite("PortraitRow", "white", (0, 40), (560, 80), color="#FFFFFF22", depth=3)] + portraits + boards + [
        label("ValueLabel", "价值：11个角色和16块滑板", pos=(0, -92), size=(560, 32), font_size=22, depth=6),
        label("OriginalPriceLabel", "原价：¥98", pos=(-150, -136), size=(220, 32), font_size=20,
              color="#C0C8D8FF", depth=6),
        label("PriceLabel", "¥9", pos=(150, -136), size=(220, 40), font_size=32, color="#FFE14DFF", depth=6),
        label("TimeLabel", "", pos=(0, -176), size=(400, 30), font_size=20, depth=6),
        game_button("BuyButton", "购买", (0, -224), "ParentModePopup", "GoToButton", size=(240, 64),
                    sprite_name="button_green", depth=6),
        game_button("CloseButton", "X", (300, 210), "ParentModePopup", "OnClose", size=(56, 56), depth=6)]
    return family_frame("ParentModePopup", 520, children, {"type": "ParentModePopup", "fields": {
        "modeLabel": ref("ModeLabel#UILabel"), "title1Label": ref("Title1Label#UILabel"),
        "title2Label": ref("Title2Label#UILabel"), "valueLabel": ref("ValueLabel#UILabel"),
        "originalPriceLabel": ref("OriginalPriceLabel#UILabel"), "priceLabel": ref("PriceLabel#UILabel"),
        "timeLabel": ref("TimeLabel#UILabel")}})


def about_family_mode():
    icons = [portrait("Portrait%d" % i, who, (-111 + 74 * i, 90)) for i, who in enumerate(FAMILY_PORTRAITS[:4])]
    children = [
        label("MainTitle", "关于家长模式", pos=(0, 190), size=(560, 50), font_size=36, depth=6),
        sprite("Icon", "icon_question", (0, 0), (1, 1), depth=5, sliced=False)] + icons + [
        with_text_id(label("Description", "家长模式解锁全部角色和滑板30天。开启后，游戏不再弹出促销，每次购买前都需要家长输入验证数字。",
                           pos=(0, -30), size=(560, 150), font_size=22, depth=6, overflow="ResizeHeight"),
                     "ABOUT_FAMILY_MODE_DESC"),
        game_button("OkButton", "好的", (0, -170), "AboutFamilyMode", "OnClose", size=(220, 60), depth=6),
        game_button("CloseButton", "X", (300, 190), "AboutFamilyMode", "OnClose", size=(56, 56), depth=6)]
    children[1]["active"] = False
    return family_frame("AboutFamilyMode", 460, children, {"type": "AboutFamilyMode", "fields": {
        "mainTitle": {"ref": "MainTitle#UILabel"}}})


def family_mode_gate():
    ref = lambda path: {"ref": path}
    keys = []
    for i in range(6):
        x, y = -150 + 150 * (i % 3), -40 - 80 * (i // 3)
        key = sprite("Key%d" % i, "button_blue", (x, y), (120, 64), color=BUTTON_COLOURS["button_blue"], depth=5,
                     extra=[{"type": "UIButton", "fields": {"onClick": [
                         {"target": "Keypad/Key%d#NumberButtonHelper" % i, "method": "OnClick"}]}},
                         {"type": "NumberButtonHelper", "fields": {
                             "numberLabel": ref("Keypad/Key%d/Label#UILabel" % i),
                             "buttonSprite": ref("Keypad/Key%d#UISprite" % i)}}])
        key["components"][0]["fields"]["collider"] = True
        # The keys turn white when the gate deals them their digits: the digits are dark.
        key["children"] = [label("Label", str(i), size=(100, 52), font_size=34, color="#1F2A44FF", depth=6)]
        keys.append(key)
    children = [
        sprite("Lock", "icon_key", (-250, 200), (56, 56), depth=5, sliced=False),
        label("MainTitle", "开启家长模式", pos=(0, 200), size=(420, 50), font_size=34, depth=6),
        label("SecondTitle", "请按顺序输入下面的数字", pos=(0, 150), size=(560, 32), font_size=22, depth=6),
        label("Code", "一二三", pos=(0, 96), size=(360, 60), font_size=48, color="#FFE14DFF", depth=6),
        sprite("InputBox", "white", (0, 30), (240, 50), color="#FFFFFFFF", depth=5),
        label("Input", "", pos=(0, 30), size=(220, 44), font_size=34, color="#1F2A44FF", depth=6),
        hidden_node(label("Error", "输入错误，请重试", pos=(0, -10), size=(400, 28), font_size=20,
                          color="#FF6B6BFF", depth=6)),
        {"name": "Keypad", "pos": [0, -30, 0], "children": keys},
        game_button("HelpButton", "什么是家长模式？", (-130, -240), "FamilyModePopup", "OnClick", size=(260, 52),
                    sprite_name="button_green", depth=6),
        game_button("CloseButton", "X", (300, 210), "FamilyModePopup", "OnCloseButton", size=(56, 56), depth=6)]
    children[-2]["children"][0]["components"][0]["fields"]["fontSize"] = 22
    return family_frame("FamilyModePopup", 540, children, {"type": "FamilyModePopup", "fields": {
        "mainTitle": ref("MainTitle#UILabel"), "secondTitle": ref("SecondTitle#UILabel"),
        "familyPasswardNumber": ref("Code#UILabel"), "helpTitle": ref("HelpButton/Label#UILabel"),
        "inputLabel": ref("Input#UILabel"), "errorLabel": ref("Error#UILabel")}})


HAND_MADE_POPUPS["ParentModePopup"] = parent_mode_popup
HAND_MADE_POPUPS["AboutFamilyMode"] = about_family_mode
HAND_MADE_POPUPS["FamilyModePopup"] = family_mode_gate


# The treasure screens live in a module of their own.
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from layouts import treasure_layouts  # noqa: E402

treasure_layouts.register(sys.modules[__name__])

# Templates written beside the screens, by resource path (a module's panels and parts).
EXTRA_TEMPLATES = {}

from layouts import welfare_layouts  # noqa: E402

welfare_layouts.register(sys.modules[__name__])
# The lucky roll's popups and the hub's lottery and new-login panels.
from layouts import luckyroll_layouts  # noqa: E402

luckyroll_layouts.register(sys.modules[__name__])
# The league's screens live in a module of their own.
from layouts import league_layouts  # noqa: E402

league_layouts.register(sys.modules[__name__])
# Templates the layout modules write, by resource path.
LAYOUT_MODULE_TEMPLATES = {}
from layouts import upgrade_layouts  # noqa: E402

upgrade_layouts.register(sys.modules[__name__])
from layouts import video_offer_layouts  # noqa: E402

video_offer_layouts.register(sys.modules[__name__])
# The red packets, the red-envelope page, the gift-code popup and the marquee.
from layouts import holiday_layouts  # noqa: E402

holiday_layouts.register(sys.modules[__name__])
# The gift package popup and its twins.
from layouts import gift_package_layouts  # noqa: E402

gift_package_layouts.register(sys.modules[__name__])
# The shop's offer popups and rows.
from layouts import store_layouts  # noqa: E402

store_layouts.register(sys.modules[__name__])
# The VIP cards, month card entries and VIP popups.
from layouts import vip_layouts  # noqa: E402

vip_layouts.register(sys.modules[__name__])
# The starter gift and the coin-back popup.
from layouts import gift_layouts  # noqa: E402

gift_layouts.register(sys.modules[__name__])
# The festival and themed sale popups.
from layouts import festival_layouts  # noqa: E402

festival_layouts.register(sys.modules[__name__])
# The typed sales, quick-buy and first-purchase bonus popups.
from layouts import offer_layouts  # noqa: E402

offer_layouts.register(sys.modules[__name__])
# The scheduled events' popups.
from layouts import scheduled_event_layouts  # noqa: E402

scheduled_event_layouts.register(sys.modules[__name__])
# The limited board and character offers and the free character trial.
from layouts import event_offer_layouts  # noqa: E402

event_offer_layouts.register(sys.modules[__name__])
# The festival activities: lucky holiday, score challenge, goal ladders, holiday share.
from layouts import festival_activity_layouts  # noqa: E402

festival_activity_layouts.register(sys.modules[__name__])
# The weekly hunt, the collect sets and gather-and-exchange.
from layouts import collection_layouts  # noqa: E402

collection_layouts.register(sys.modules[__name__])
# The login boxes, the activity centres and the 3D-print popups.
from layouts import act_layouts  # noqa: E402

act_layouts.register(sys.modules[__name__])
# The limited offers' popups and the package centre.
from layouts import limited_offer_layouts  # noqa: E402

limited_offer_layouts.register(sys.modules[__name__])
# The treasure-hunt lottery page, the scratch card, the mysterious mall and the small treasure popups.
from layouts import lottery_layouts  # noqa: E402

lottery_layouts.register(sys.modules[__name__])
# The account, rating, race feedback, matching, ranking, recharge, nickname and leaderboard popups.
from layouts import account_layouts  # noqa: E402

account_layouts.register(sys.modules[__name__])
# The last plain screens and popups: free coins, the challenge's prizes, the brag prompt, a racer's card,
# the notebook's poster and the third-payment package.
from layouts import plain_screen_layouts  # noqa: E402

plain_screen_layouts.register(sys.modules[__name__])
# The testers' debug panel.
from layouts import debug_layouts  # noqa: E402

debug_layouts.register(sys.modules[__name__])


# ---- the advert popups: the home image ad, the app-download offer, more games ----------------------

def ad_home_popup():
    """The home image ad: the picture on a panel that zooms; a tap on the picture reports the click."""
    own = "#ADHomePopup"
    picture = texture("Picture", "Textures/Ads/HomeAdPicture", size=(360, 540), depth=3)
    picture["components"].append({"type": "UIButton", "fields": {"onClick": [{"target": own, "method": "OnAdClicked"}]}})
    picture["components"][0]["fields"]["collider"] = True
    panel = {"name": "AdPanel", "pos": [0, 0, 0], "components": [], "children": [
        sprite("Frame", "panel_bg", size=(392, 600), color="#2C3E66FF", depth=1), picture,
        calls_button("CloseButton", "关闭", (0, -320), own, "HideHomeAd", size=(200, 60), depth=4)]}
    root = screen_root("ADHomePopup", [sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0), panel],
                       popup=True, panel_depth=44)
    with_text_id(panel["children"][2]["children"][0], "AD_HOME_POPUP_CLOSE")
    root["components"][0] = {"type": "ADHomePopup", "fields": {
        "adPanel": {"ref": "AdPanel"}, "adTexture": {"ref": "AdPanel/Picture#UITexture"}}}
    return root


def app_download_popup():
    """The app-download offer: its poster, the gift line, the download button and the progress line."""
    own = "#AppDLAdPopup"
    root = screen_root("AppDLAdPopup", account_frame("AppDLAdPopup", (620, 520), "下载应用领金币") + [
        texture("Picture", "Textures/Ads/AppDownloadPoster", pos=(0, 50), size=(512, 320), depth=3),
        sprite("Overlay", "white", pos=(0, -176), size=(300, 76), color="#00000040", depth=3),
        with_text_id(label("Gift", "下载即送5000金币", pos=(0, -120), size=(520, 40), font_size=26,
                           color="#FFE14DFF", depth=4), "APP_DOWNLOAD_POPUP_GIFT"),
        hidden_node(label("Progress", "", pos=(0, -176), size=(520, 40), font_size=26, depth=4)),
        calls_button("DownloadButton", "立即下载", (0, -176), own, "OnClickDownLoad", size=(280, 64),
                     colour="button_green", depth=5),
        button("CloseButton", "X", (280, 230), ("ClosePopup", ""), size=(56, 56))],
        popup=True, panel_depth=44)
    root["components"][0] = {"type": "AppDLAdPopup", "fields": {
        "button": {"ref": "DownloadButton"}, "texture": {"ref": "Picture#UITexture"},
        "progressText": {"ref": "Progress#UILabel"}, "buttonShowGift": {"ref": "Gift"}, "overlay": {"ref": "Overlay"}}}
    return root


def oppo_more_game_popup():
    """More games: the configured game's picture (a tap opens its store page) and a waiting line."""
    own = "#OppoMoreGamePopup"
    picture = texture("Picture", "Textures/Ads/MoreGamesPoster", pos=(0, 10), size=(560, 315), depth=3)
    picture["components"].append({"type": "UIButton", "fields": {
        "onClick": [{"target": own, "method": "OnClickBtnImage"}]}})
    picture["components"][0]["fields"]["collider"] = True
    root = screen_root("OppoMoreGamePopup", account_frame("OppoMoreGamePopup", (620, 480), "更多好玩的游戏") + [
        picture,
        hidden_node(with_text_id(label("Waiting", "图片加载中…", pos=(0, 10), size=(520, 40), font_size=24, depth=4),
                                 "OPPO_MORE_GAME_LOADING")),
        button("CloseButton", "关闭", (0, -195), ("ClosePopup", ""), size=(200, 56))],
        popup=True, panel_depth=44)
    root["components"][0] = {"type": "OppoMoreGamePopup", "fields": {
        "_imgGame": {"ref": "Picture#UITexture"}, "_imgWaiting": {"ref": "Waiting"}}}
    return root


HAND_MADE_POPUPS.update({"ADHomePopup": ad_home_popup, "AppDLAdPopup": app_download_popup,
                         "OppoMoreGamePopup": oppo_more_game_popup})


def purchase_success_popup():
    """The thanks after a money purchase: title, body, the customer-service line and its call button."""
    own = "PurchaseSuccessPopup"
    root = screen_root(own, [
        sprite("Dim", "white", size=(4000, 4000), color="#00000080", depth=0),
        sprite("Frame", "panel_bg", size=(640, 380), color="#2C3E66FF", depth=1),
        sprite("Tick", "checkmark", (0, 110), (80, 80), depth=2, sliced=False),
        with_text_id(label("MainTitle", "购买成功", pos=(0, 40), size=(560, 50), font_size=34, depth=3),
                     "PURCHASE_SUCCESSS_POPUP"),
        with_text_id(label("MainContent", "感谢您的支持！物品已发放到您的账户。", pos=(0, -20), size=(560, 60),
                           font_size=24, depth=3), "PURCHASE_SUCCESSS_SECOND_POPUP"),
        label("BottomLabel", "客服电话", pos=(0, -70), size=(560, 36), font_size=22, depth=3, color="#FFD966FF"),
        game_button("CallButton", "拨打", (-140, -140), own, "CallTelephoneNumber", size=(200, 60)),
        game_button("OkButton", "确定", (140, -140), own, "GoToPurchaseSuccess", size=(200, 60),
                    sprite_name="button_green")],
        popup=True, panel_depth=60)
    root["components"][0] = {"type": own, "fields": {
        "mainTitle": {"ref": "MainTitle#UILabel"}, "mainContentLable": {"ref": "MainContent#UILabel"},
        "buttomLable": {"ref": "BottomLabel#UILabel"}}}
    return root


HAND_MADE_POPUPS["PurchaseSuccessPopup"] = purchase_success_popup


# ---- the coin shop: its three layouts, the pack row and the popups that sell packs -------------------

COIN_SHOP_UI = "Prefabs/UI/CoinShop/"


def coin_pack_row():
    """One coin or key pack: the icon on its background, title, amount, the price button, the deal
    sticker with the amount off, the countdown of the bonus activity and the most-popular sticker."""
    row = sprite("CoinPackRow", "white", (0, 0), (560, 84), color="#1F2A44FF", depth=4, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": "#CoinButtonHelper", "method": "OnClick"}]}},
        {"type": "UIDragScrollView"}])
    row["components"][0]["fields"]["collider"] = True
    timer = hidden_node(label("LimitedTime", "", pos=(-70, -30), size=(200, 22), font_size=16, color="#FFE14DFF",
                              depth=7, align="Left"))
    timer["components"].append({"type": "UIDiscountTimer"})
    sticker = hidden_node(sprite("Sticker", "white", (0, 0), (120, 30), color="#FF8A00FF", depth=8))
    sticker["children"] = [label("Label", "", size=(112, 26), font_size=16, depth=9)]
    sticker["components"].append({"type": "MostPopularStickerHelper", "fields": {
        "_title": {"ref": "Sticker/Label#UILabel"}}})
    deal = hidden_node(sprite("DiscountSticker", "white", (230, 30), (80, 30), color="#E53935FF", depth=8))
    deal["children"] = [label("Label", "", size=(76, 26), font_size=16, depth=9),
                        hidden_node(label("SingleLine", "", size=(76, 26), font_size=14, depth=9))]
    price = sprite("PriceButton", "button_green", (200, -4), (150, 52), color=BUTTON_COLOURS["button_green"],
                   depth=5)
    price["children"] = [label("Price", "", size=(140, 40), font_size=24, depth=6)]
    row["children"] = [
        sprite("Fill", "white", (0, 0), (552, 76), color="#2E4A7AFF", depth=5),
        sprite("IconBG", "white", (-225, 0), (72, 72), color="#3D5A8CFF", depth=6),
        sprite("Icon", "icon_coinPack_1", (-225, 0), (64, 64), depth=7, sliced=False),
        label("Title", "", pos=(-40, 22), size=(260, 30), font_size=24, depth=7, align="Left"),
        label("Description", "", pos=(-95, -6), size=(150, 24), font_size=18, color="#C8D2E0FF", depth=7,
              align="Left"),
        hidden_node(label("Description2", "", pos=(-5, -6), size=(110, 24), font_size=18, color="#FFE14DFF",
                          depth=7, align="Left")),
        price, deal, timer, sticker]
    ref = lambda p: {"ref": p}
    row["components"].append({"type": "CoinButtonHelper", "fields": {
        "price": ref("PriceButton/Price#UILabel"), "description1": ref("Description#UILabel"),
        "description2": ref("Description2#UILabel"), "title": ref("Title#UILabel"), "icon": ref("Icon#UISprite"),
        "limitedTime": ref("LimitedTime"), "discountLabel": ref("DiscountSticker/Label#UILabel"),
        "discountLabelSingleLine": ref("DiscountSticker/SingleLine#UILabel"),
        "fillColorSprite": ref("Fill#UISprite"), "discountSticker": ref("DiscountSticker#UISprite"),
        "m_stickerGo": ref("Sticker")}})
    return row


def treasure_key_row():
    """One treasure-key pack of the coin shop, after the last key pack."""
    row = sprite("TreasureKeyRow", "white", (0, 0), (560, 84), color="#1F2A44FF", depth=4, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": "#TreasureButtonHelper", "method": "OnClick"}]}},
        {"type": "UIDragScrollView"}])
    row["components"][0]["fields"]["collider"] = True
    price = sprite("PriceButton", "button_green", (200, -4), (150, 52), color=BUTTON_COLOURS["button_green"],
                   depth=5)
    price["children"] = [label("Price", "", size=(140, 40), font_size=24, depth=6)]
    row["children"] = [
        sprite("Fill", "white", (0, 0), (552, 76), color="#4A3A6EFF", depth=5),
        sprite("IconBG", "white", (-225, 0), (72, 72), color="#6B5A9CFF", depth=6),
        sprite("Icon", "treasurekeyPack01", (-225, 0), (64, 64), depth=7, sliced=False),
        label("Title", "", pos=(-40, 18), size=(260, 30), font_size=24, depth=7, align="Left"),
        hidden_node(label("Desc1", "", pos=(-40, -14), size=(260, 24), font_size=18, color="#C8D2E0FF", depth=7,
                          align="Left")),
        hidden_node(label("Desc2", "", pos=(60, -14), size=(160, 24), font_size=18, color="#FFE14DFF", depth=7,
                          align="Left")),
        hidden_node(sprite("Discount", "white", (230, 30), (30, 30), color="#E53935FF", depth=8)),
        hidden_node({"name": "OriginPro", "children": []}),
        price]
    ref = lambda p: {"ref": p}
    row["components"].append({"type": "TreasureButtonHelper", "fields": {
        "iconSprite": ref("Icon#UISprite"), "priceLabel": ref("PriceButton/Price#UILabel"),
        "titleLabel": ref("Title#UILabel"), "description1": ref("Desc1#UILabel"),
        "description2": ref("Desc2#UILabel"), "Discount": ref("Discount"), "OriginPro": ref("OriginPro")}})
    return row


def video_for_coins_row():
    """Coins for a watched video: the icon, the title and the rolled amount, a play button."""
    row = sprite("VideoForCoinsRow", "white", (0, 0), (560, 84), color="#0E7C86FF", depth=4, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": "#CoinsForVideoRow", "method": "OnClick"}]}}])
    row["components"][0]["fields"]["collider"] = True
    play = sprite("Play", "button_green", (200, -4), (150, 52), color=BUTTON_COLOURS["button_green"], depth=5)
    play["children"] = [label("Label", "看视频", size=(140, 40), font_size=24, depth=6)]
    row["children"] = [
        sprite("Icon", "icon_coinPack_3", (-225, 0), (64, 64), depth=7, sliced=False),
        label("Title", "", pos=(-40, 18), size=(260, 30), font_size=24, color="#FFE14DFF", depth=7, align="Left"),
        label("Description", "", pos=(-40, -14), size=(260, 26), font_size=18, depth=7, align="Left"),
        play]
    ref = lambda p: {"ref": p}
    row["components"].append({"type": "CoinsForVideoRow", "fields": {
        "icon": ref("Icon#UISprite"), "titleLabel": ref("Title#UILabel"), "descriptionLabel": ref("Description#UILabel")}})
    return row


def gift_bundle_row():
    """The starter bundle on sale: its icon, title, the contents as cells in a line, both prices."""
    row = sprite("GiftBundleRow", "white", (0, 0), (560, 84), color="#6B2E7AFF", depth=4, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": "#BundlePurchaseButton", "method": "Buy"}]}},
        {"type": "UIDragScrollView"}])
    row["components"][0]["fields"]["collider"] = True

    def cell(name, icon):
        # The row steps its cells 30 apart; the cells' parent doubles that, and each cell's own
        # widgets undo the stretch, so five amounts fit side by side.
        node = {"name": name, "components": [{"type": "BundleContentSlot", "fields": {
            "amountField": {"ref": "Active/Cells/%s/Text/Amount#UILabel" % name}}}], "children": [
            {"name": "Look", "scale": [0.5, 1, 1], "children": [
                sprite("Icon", icon, (0, 6), (24, 24), depth=7, sliced=False)]},
            {"name": "Text", "scale": [0.5, 1, 1], "children": [
                label("Amount", "", pos=(0, -14), size=(56, 18), font_size=14, depth=8)]}]}
        return node

    price = sprite("PriceButton", "button_green", (200, -4), (150, 52), color=BUTTON_COLOURS["button_green"], depth=5)
    price["children"] = [label("Price", "", size=(140, 40), font_size=24, depth=6)]
    active = {"name": "Active", "children": [
        sprite("Icon1", "icon_bundle_01", (-225, 0), (64, 64), depth=7, sliced=False),
        hidden_node(sprite("Icon2", "icon_bundle_02", (-225, 0), (64, 64), depth=7, sliced=False)),
        hidden_node(sprite("Icon3", "icon_bundle_03", (-225, 0), (64, 64), depth=7, sliced=False)),
        label("Title", "", pos=(-40, 22), size=(260, 30), font_size=22, depth=7, align="Left"),
        {"name": "Cells", "pos": [-160, -16, 0], "scale": [2, 1, 1], "children": [
            cell("Coins", "icon_coin"), cell("Boards", "icon_upgrades_hoverboard"), cell("Keys", "icon_key"),
            cell("Headstarts", "icon_upgrades_headstart2000"), cell("Scoreboosters", "icon_upgrades_scorebooster"),
            hidden_node(cell("Character", "icon_ultimate_gift"))]},
        label("OldPrice", "", pos=(90, -20), size=(110, 22), font_size=16, color="#C8D2E0FF", depth=7),
        price]}
    inactive = hidden_node({"name": "Inactive", "children": [
        label("Label", "新手礼包已全部购买", size=(400, 30), font_size=22, color="#C8D2E0FF", depth=7)]})
    row["children"] = [sprite("Fill", "white", (0, 0), (552, 76), color="#8A3FA0FF", depth=5), active, inactive]
    ref = lambda p: {"ref": p}
    row["components"].append({"type": "BundlePurchaseButton", "fields": {
        "activeButtonContents": ref("Active"), "inactiveButtonContents": ref("Inactive"),
        "titleLabel": ref("Active/Title#UILabel"), "nowPriceLabel": ref("Active/PriceButton/Price#UILabel"),
        "oldPriceLabel": ref("Active/OldPrice#UILabel"), "bundle1Icon": ref("Active/Icon1#UISprite"),
        "bundle2Icon": ref("Active/Icon2#UISprite"), "bundle3Icon": ref("Active/Icon3#UISprite"),
        "coinsSlot": ref("Active/Cells/Coins#BundleContentSlot"),
        "rovuriredizSlot": ref("Active/Cells/Boards#BundleContentSlot"),
        "keysSlot": ref("Active/Cells/Keys#BundleContentSlot"),
        "headstartSlot": ref("Active/Cells/Headstarts#BundleContentSlot"),
        "scoreboosterSlot": ref("Active/Cells/Scoreboosters#BundleContentSlot"),
        "characterSlot": ref("Active/Cells/Character#BundleContentSlot")}})
    return row


def viravev_bag_row(kind, title, colour):
    """The platform's gift bag or raffle: its name, one slot per prop (coins, keys, boards, head starts,
    score boosters) joined by plus signs, and the collect button."""
    row = sprite(kind + "Row", "white", (0, 0), (560, 84), color="#1F2A44FF", depth=4, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": "#" + kind, "method": "OnClick"}]}},
        {"type": "UIDragScrollView"}])
    row["components"][0]["fields"]["collider"] = True
    icons = ["icon_coin", "icon_key", "icon_upgrades_hoverboard", "icon_upgrades_headstart2000",
             "icon_upgrades_scorebooster"]
    slots = []
    for i, icon in enumerate(icons):
        slot = hidden_node({"name": "Slot%d" % i, "pos": [-200 + i * 70, -16, 0], "children": [
            label("Plus", "+", pos=(-30, 0), size=(16, 22), font_size=18, depth=8),
            sprite("Icon", icon, (-10, 0), (24, 24), depth=7, sliced=False),
            label("Amount", "", pos=(16, 0), size=(36, 20), font_size=16, color="#FFE14DFF", depth=8,
                  align="Left")]})
        slot["components"] = [{"type": "UIViravevGiftItem", "fields": {
            "labelAmount": {"ref": "Slot%d/Amount#UILabel" % i}, "labelPlus": {"ref": "Slot%d/Plus" % i}}}]
        slots.append(slot)
    collect = sprite("CollectButton", "button_green", (200, -4), (150, 52), color=BUTTON_COLOURS["button_green"],
                     depth=5)
    collect["children"] = [label("Price", "", size=(140, 40), font_size=20, depth=6)]
    row["children"] = [sprite("Fill", "white", (0, 0), (552, 76), color=colour, depth=5),
                       label("Name", title, pos=(-60, 18), size=(340, 30), font_size=22, depth=7, align="Left"),
                       collect] + slots
    row["components"].append({"type": kind, "fields": {
        "labelGiftName": {"ref": "Name#UILabel"}, "labelPrice": {"ref": "CollectButton/Price#UILabel"},
        "uiViravevGiftItems": [{"ref": "Slot%d#UIViravevGiftItem" % i} for i in range(len(icons))]}})
    return row


def coin_shop_title_row():
    return {"name": "ListTitle", "layer": "UI", "children": [
        label("Label", "", size=(540, 40), font_size=28, color="#004A80FF", depth=12),
        sprite("Outline", "white", (0, -22), (540, 3), color="#004A80FF", depth=11)]}


def coin_shop_banner():
    """The sale banner: the discounted packs move into it and stack under its title."""
    return {"name": "ShopBanner", "layer": "UI", "children": [
        sprite("Band", "white", (0, 58), (560, 36), color="#E53935FF", depth=5),
        label("Label", "限时优惠", pos=(0, 58), size=(540, 32), font_size=22, depth=6)]}


def coin_shop_first_purchase_banner():
    """The first-purchase bonus: the gift beside its title, an arrow pointing at the packs."""
    ref = lambda p: {"ref": p}
    return {"name": "FirstPurchaseBanner", "layer": "UI", "components": [
        {"type": "UIWidget", "fields": {"width": 330, "height": 82, "depth": 4}},
        {"type": "FirstPurchaseBonusCharacterHelper", "fields": {
            "_title": ref("Label#UILabel"), "_arrow": ref("Arrow"), "_character": ref("Character")}}],
        "children": [
            sprite("Band", "white", (0, 0), (330, 82), color="#FF8A00FF", depth=5),
            sprite("Character", "icon_ultimate_gift", (-125, 0), (64, 64), depth=7, sliced=False),
            label("Label", "", pos=(30, 0), size=(250, 70), font_size=22, depth=6),
            hidden_node(sprite("Arrow", "white", (140, -34), (14, 14), color="#FFE14DFF", depth=7))]}


def coin_shop_spacer():
    return {"name": "Spacer", "layer": "UI", "children": []}


def third_product_row():
    """One row of the server's direct-payment packs."""
    row = sprite("ThirdProductRow", "white", (0, 0), (560, 84), color="#1F2A44FF", depth=4, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": "#ThirdCoinButtonHelper", "method": "OnClick"}]}},
        {"type": "UIDragScrollView"}])
    row["components"][0]["fields"]["collider"] = True
    row["children"] = [
        sprite("Icon", "icon_coinPack_1", (-225, 0), (64, 64), depth=7, sliced=False),
        label("Title", "", pos=(-40, 18), size=(260, 30), font_size=24, depth=7, align="Left"),
        sprite("ReturnIcon", "icon_coin", (-150, -14), (22, 22), depth=7, sliced=False),
        label("ReturnNum", "", pos=(-20, -14), size=(220, 26), font_size=18, color="#FFE14DFF", depth=7, align="Left"),
        hidden_node(sprite("TipBg", "white", (120, 30), (120, 26), color="#FF8A00FF", depth=7)),
        hidden_node(label("TipDesc", "", pos=(120, 30), size=(116, 24), font_size=16, depth=8)),
        label("Price", "", pos=(200, -4), size=(150, 40), font_size=24, color="#FFE14DFF", depth=7)]
    ref = lambda p: {"ref": p}
    row["components"].append({"type": "ThirdCoinButtonHelper", "fields": {
        "itemTitle": ref("Title#UILabel"), "returnNum": ref("ReturnNum#UILabel"), "price": ref("Price#UILabel"),
        "tipDesc": ref("TipDesc#UILabel"), "tipBg": ref("TipBg"), "returnIcon": ref("ReturnIcon")}})
    return row


def shop_footer():
    """The shop screens' footer: back to the menu, the item shop, coins for free, this shop."""
    def item(name, x, action, extra=()):
        node = button(name, "", (x, 0), action, size=(150, 56), depth=21)
        node["children"].extend(extra)
        return node
    sticker = [sprite("CoolDeal", "white", (55, 26), (64, 24), color="#DF3C00FF", depth=24),
               label("CoolDealLine", "", pos=(55, 26), size=(60, 22), font_size=14, depth=25)]
    footer = {"name": "Footer", "pos": [0, -270, 0], "children": [
        item("Menu", -225, ("PushScreen", "FrontUI")), item("Boosts", -75, ("PushScreen", "UpgradesUI_shop"),
                                                           [hidden_node(label("CoolDealLine", "", pos=(55, 26),
                                                                              size=(60, 22), font_size=14, depth=25))]),
        item("EarnCoins", 75, ("PushScreen", "EarnCoinsScreen")), item("Store", 225, ("PushScreen", "CoinsUI_shop"), sticker)]}
    ref = lambda p: {"ref": "Footer/" + p}
    footer["components"] = [{"type": "ShopFooter", "fields": {
        "menuButtonLabel": ref("Menu/Label#UILabel"), "boostsButtonLabel": ref("Boosts/Label#UILabel"),
        "boostsCoolDealSingleLineLabel": ref("Boosts/CoolDealLine#UILabel"),
        "earnCoinsButtonLabel": ref("EarnCoins/Label#UILabel"), "storeButtonLabel": ref("Store/Label#UILabel"),
        "storeCoolDealSticker": ref("Store/CoolDeal#UISprite"),
        "storeCoolDealSingleLineLabel": ref("Store/CoolDealLine#UILabel")}}]
    return footer


def coin_shop(name):
    """The coin shop; the shop menu's screen, the quick popup and its pause variant share the layout."""
    popup = name != "CoinsUI_shop"
    pause = name == "CoinsUI_quick_Pause"
    size = (640, 620)

    def list_area(node_name, table):
        return {"name": node_name, "children": [{"name": "DragPanel", "pos": [0, 0, 0], "components": [
            {"type": "UIPanel", "fields": {"depth": 42, "clipping": "SoftClip", "clipRegion": [0, -20, 600, 440]}},
            {"type": "UIScrollView", "fields": {"movement": "Vertical", "dragEffect": "Momentum",
                                                "restrictWithinPanel": True}}],
            "children": [{"name": table, "pos": [0, 170, 0]}]}]}

    def tab(name_, x, text, method):
        node = {"name": name_, "pos": [x, 212, 0], "children": [
            sprite("Active", "white", (0, 0), (200, 44), color="#FFFFFFFF", depth=4, extra=[
                {"type": "UIButton", "fields": {"onClick": [{"target": "#CoinScreen", "method": method}]}}]),
            sprite("Inactive", "white", (0, 0), (200, 44), color="#3D5A8CFF", depth=4, extra=[
                {"type": "UIButton", "fields": {"onClick": [{"target": "#CoinScreen", "method": method}]}}]),
            label("Label", text, size=(190, 40), font_size=22, depth=5)]}
        for c in node["children"][:2]:
            c["components"][0]["fields"]["collider"] = True
        return node

    third = hidden_node({"name": "ThirdPay", "children": [
        tab("TabPay", -110, "", "OnClickTabXiaoMiPayWeChat"),
        hidden_node(tab("TabPay1", 0, "微信支付", "OnClickTabXiaoMiPayWeChat1")),
        tab("TabMessage", 110, "话费支付", "OnClickTabXiaoMiPayMessage"),
        list_area("PayList", "Table"), hidden_node(list_area("PayList1", "Table")),
        list_area("MessageList", "Table")]})
    third["children"][1]["children"][0]["components"][0]["fields"]["width"] = 190
    third["children"][1]["children"][1]["components"][0]["fields"]["width"] = 190
    children = [
        sprite("Dim", "white", size=(4000, 4000), color="#00000099" if popup else "#2C3E66FF", depth=0),
        sprite("Frame", "panel_bg", size=size, color="#2C3E66FF", depth=1),
        sprite("TitleBar", "white", pos=(0, 276), size=(600, 52), color="#3D7BD9FF", depth=2),
        label("Title", "金币商店", pos=(0, 276), size=(520, 44), font_size=30, depth=3),
        {"name": "Outline", "pos": [200, 276, 0], "components": [{"type": "UIWidget", "fields": {
            "width": 10, "height": 10, "depth": 2}}]},
        sprite("ListBg", "white", pos=(0, -20), size=(600, 440), color="#DDE7EEFF", depth=2),
        {"name": "DynamicContent", "pos": [0, 220, 0], "children": []},
        list_area("StandardList", "Table"), third,
        calls("CloseButton", "关闭", (0, -270), "CoinScreen", "OnClickCloseButton", size=(200, 56))]
    if not popup:
        children[-1] = shop_footer()
    root = screen_root(name, children, popup=popup, panel_depth=40)
    ref = lambda p: {"ref": p}
    root["components"].append({"type": "CoinScreen", "fields": {
        "coinPrefab": COIN_SHOP_UI + "CoinPackRow", "thirdProductItemPrefab": COIN_SHOP_UI + "ThirdProductRow",
        "treasureKeyProductItemPrefab": "" if pause else COIN_SHOP_UI + "TreasureKeyRow",
        "listTitleComponent": COIN_SHOP_UI + "ListTitle", "ShopBanner": COIN_SHOP_UI + "ShopBanner",
        "spacerPrefab": COIN_SHOP_UI + "Spacer",
        "_firstPurchaseBonusBannerPrefab": COIN_SHOP_UI + "FirstPurchaseBanner",
        "NewGiftPrefab": "" if pause else COIN_SHOP_UI + "GiftBundleRow",
        "viravevGiftPrefab": "" if pause else COIN_SHOP_UI + "ViravevGiftRow",
        "viravevRafflePrefab": "" if pause else COIN_SHOP_UI + "ViravevRaffleRow",
        "_table": ref("StandardList/DragPanel/Table"), "_parentDragPanel": ref("StandardList/DragPanel"),
        "_dynamicContentRoot": ref("DynamicContent"), "goXiaoMi": ref("ThirdPay"),
        "tableWeChat": ref("ThirdPay/PayList/DragPanel/Table"), "parentDragPanelWeChat": ref("ThirdPay/PayList/DragPanel"),
        "tableMessage": ref("ThirdPay/MessageList/DragPanel/Table"),
        "parentDragPanelMessage": ref("ThirdPay/MessageList/DragPanel"),
        "goXiaoMiTabWeChatActive": ref("ThirdPay/TabPay/Active#UISprite"),
        "goXiaoMiTabWeChatInactive": ref("ThirdPay/TabPay/Inactive#UISprite"),
        "labelXiaoMiTabWeChat": ref("ThirdPay/TabPay/Label#UILabel"),
        "goXiaoMiTabMessageActive": ref("ThirdPay/TabMessage/Active#UISprite"),
        "goXiaoMiTabMessageInactive": ref("ThirdPay/TabMessage/Inactive#UISprite"),
        "labelXiaoMiTabMessage": ref("ThirdPay/TabMessage/Label#UILabel"),
        "tableWeChat1": ref("ThirdPay/PayList1/DragPanel/Table"),
        "parentDragPanelWeChat1": ref("ThirdPay/PayList1/DragPanel"),
        "goXiaoMiTabWeChatActive1": ref("ThirdPay/TabPay1/Active#UISprite"),
        "goXiaoMiTabWeChatInactive1": ref("ThirdPay/TabPay1/Inactive#UISprite"),
        "labelXiaoMiTabWeChat1": ref("ThirdPay/TabPay1/Label#UILabel"), "tabWeChat2": ref("ThirdPay/TabPay1"),
        "isCoins_shop": not popup, "isCoinScreenPauseUI": pause}})
    return root


def payment_methods():
    """The payment-method choice: the amount and price, the three method buttons with the two discount
    stickers, the quick-pay box, the special payment and the button that reveals the other methods."""
    target = "PaymentMethods"

    def method(name, text, y, call, sticker=None):
        node = calls_button(name, text, (0, y), "Methods#" + target, call, size=(380, 52), colour="button_green",
                            depth=21)
        if sticker:
            node["children"].append(sprite(sticker[0], "white", (160, 22), (90, 24), color="#E53935FF", depth=23))
            node["children"].append(label(sticker[1], "", pos=(160, 22), size=(86, 22), font_size=14, depth=24))
        return node

    box = sprite("QuickPayBox", "white", (-170, 0), (30, 30), color="#DDE7EEFF", depth=22, extra=[
        {"type": "UIToggle", "fields": {"activeWidget": {"ref": "Methods/QuickPay/QuickPayBox/Check#UISprite"},
                                        "onChange": [{"target": "Methods#" + target, "method": "OnCheckMarkChange"}]}}])
    box["components"][0]["fields"]["collider"] = True
    box["children"] = [sprite("Check", "checkmark", (0, 0), (26, 26), color="#35B04AFF", depth=23, sliced=False)]
    special = hidden_node(calls_button("SpecialBuy", "", (0, -37.5), "Methods#" + target, "ClickTheSpecialBuy",
                                       size=(380, 52), colour="button_green", depth=21))
    special["children"] += [sprite("Logo", "white", (-160, 0), (36, 36), depth=23),
                            hidden_node({"name": "Discount", "pos": [160, 22, 0], "children": [
                                sprite("Bg", "white", (0, 0), (90, 24), color="#E53935FF", depth=23),
                                label("Label", "", size=(86, 22), font_size=14, depth=24)]})]
    special["components"].append({"type": "TheSpecialBuyHelper", "fields": {
        "buyLogo": {"ref": "Methods/SpecialBuy/Logo#UISprite"},
        "buyNameAndPrice": {"ref": "Methods/SpecialBuy/Label#UILabel"},
        "discountContainer": {"ref": "Methods/SpecialBuy/Discount"},
        "dicountLbl": {"ref": "Methods/SpecialBuy/Discount/Label#UILabel"}}})
    node = hidden_node({"name": "Methods", "pos": [0, -5, 0], "children": [
        sprite("Background", "white", (0, -40), (400, 300), color="#1F2A44FF", depth=20),
        sprite("Outline", "white", (0, -40), (410, 310), color="#3D5A8CFF", depth=19),
        {"name": "Description", "children": [
            label("Amount", "", pos=(0, 130), size=(500, 36), font_size=26, depth=21),
            label("Price", "", pos=(0, 96), size=(500, 30), font_size=22, color="#FFE14DFF", depth=21),
            hidden_node(label("Hint", "", pos=(0, 66), size=(500, 26), font_size=18, color="#B8C7E6FF",
                              depth=21))]},
        # The first revive's offer, shown in place of the amount and the price.
        hidden_node({"name": "Revive", "children": [
            label("FirstRevive", "", pos=(0, 110), size=(500, 60), font_size=26, color="#FFE14DFF", depth=21)]}),
        {"name": "Buttons", "pos": [0, 0, 0], "children": [
            method("WeChat", "", 17.5, "ClickWeiXinPay", ("StickerBg1", "Sticker1")),
            method("Alipay", "", -40, "ClickALiPay", ("StickerBg2", "Sticker2")),
            method("Message", "", -120, "ClickBuy")]},
        hidden_node({"name": "QuickPay", "pos": [0, -80, 0], "children": [
            box, label("Label", "开通支付宝免密支付", pos=(20, 0), size=(320, 30), font_size=18, depth=22,
                       align="Left")]}),
        special,
        hidden_node(calls_button("OtherMethods", "其他支付方式", (0, -50), "Methods#" + target,
                                 "OnClickOtherPayTypes", size=(260, 44), depth=21))]})
    ref = lambda p: {"ref": "Methods/" + p}
    node["components"] = [{"type": target, "fields": {
        "title": ref("Description/Amount#UILabel"), "desc": ref("Description/Price#UILabel"),
        "desc1": ref("Description/Hint#UILabel"), "descriptionGroup": ref("Description"),
        "reviveGroup": ref("Revive"), "firstRevivedesc": ref("Revive/FirstRevive#UILabel"),
        "payType_Message1": ref("Buttons/Message/Label#UILabel"),
        "payType1_Weixin1": ref("Buttons/WeChat/Label#UILabel"),
        "payType2_Zhifubao1": ref("Buttons/Alipay/Label#UILabel"), "threeButtonObject": ref("Buttons"),
        "goButtonOtherPayTypes": ref("OtherMethods"),
        "threeButtons": [ref("Buttons/WeChat"), ref("Buttons/Alipay"), ref("Buttons/Message")],
        "quickPayment": ref("QuickPay"), "checkboxToggle": ref("QuickPay/QuickPayBox#UIToggle"),
        "TheSpecialbuy": ref("SpecialBuy"), "discountLabel2": ref("Buttons/WeChat/Sticker1#UILabel"),
        "discountLabel3": ref("Buttons/Alipay/Sticker2#UILabel"), "backgroundSprit": ref("Background#UISprite"),
        "outlineSprit": ref("Outline#UISprite")}}]
    return node


def second_confirm_view():
    """The plain second confirmation: an item beside the showcase character, or a shortfall with the
    pack that covers it; buy, the acknowledge button while payments are stopped, the new confirmation's
    way to the coin shop, and the place of the first-purchase banner."""
    target = "Confirm#SecondConfirmPopup"
    node = hidden_node({"name": "Confirm", "pos": [0, 0, 0], "children": [
        sprite("BgFill", "white", (0, 40), (560, 171), color="#24365CFF", depth=2),
        {"name": "Item", "children": [
            sprite("TopSplat", "white", (-150, 150), (200, 14), color="#FFB300FF", depth=3),
            texture("CharacterView", "", pos=(-160, 75), size=(220, 250), depth=3),
            label("PackageDesc", "", pos=(110, 60), size=(300, 150), font_size=24, depth=4,
                  overflow="ShrinkContent"),
            hidden_node(label("PackageDesc1", "", pos=(110, -20), size=(300, 30), font_size=18, depth=4))]},
        hidden_node({"name": "Shortfall", "children": [
            hidden_node(label("Desc", "", pos=(0, 130), size=(520, 34), font_size=22, color="#FFE14DFF",
                              depth=4)),
            label("Offer", "", pos=(0, 110), size=(520, 60), font_size=24, depth=4),
            hidden_node(sprite("CoinSplash", "icon_coinPack_3", (0, 10), (110, 110), depth=4, sliced=False)),
            hidden_node(sprite("KeySplash", "icon_keyPack_02", (0, 10), (110, 110), depth=4, sliced=False)),
            hidden_node(sprite("TreasureKeySplash", "treasurekeyPack01", (0, 10), (110, 110), depth=4,
                               sliced=False))]}),
        {"name": "CenterContent", "pos": [0, -24, 0], "children": []},
        hidden_node(label("WeChatHint", "", pos=(0, 40), size=(520, 80), font_size=22, depth=4)),
        calls_button("Buy", "购买", (120, -150), target, "ClickBuy", size=(220, 60), colour="button_green",
                     depth=21),
        hidden_node(calls_button("Buy1", "前往购买", (120, -150), target, "GoToScreen", size=(220, 60),
                                 colour="button_green", depth=21)),
        calls_button("Cancel", "取消", (-120, -150), target, "ClickCancel", size=(220, 60), depth=21),
        hidden_node(calls_button("Sure", "知道了", (0, -150), target, "ClickCancel", size=(220, 60), depth=21)),
        hidden_node(calls_button("GoSure", "去商店", (0, -150), target, "ClickOnGoToShopButton", size=(220, 60),
                                 colour="button_green", depth=21)),
        calls_button("GoToShop", "更多金币和钥匙", (0, -215), target, "ClickOnGoToShopButton", size=(260, 44),
                     depth=21)]})
    ref = lambda p: {"ref": "Confirm/" + p}
    node["components"] = [{"type": "SecondConfirmPopup", "fields": {
        "title": {"ref": "Title#UILabel"}, "desc": ref("Shortfall/Desc#UILabel"), "desc1": ref("Shortfall/Offer#UILabel"),
        "packageDesc": ref("Item/PackageDesc#UILabel"), "packageDesc1": ref("Item/PackageDesc1#UILabel"),
        "shortfallGroup": ref("Shortfall"), "itemGroup": ref("Item"), "coinSplash": ref("Shortfall/CoinSplash"),
        "keySplash": ref("Shortfall/KeySplash"), "treasureKeySplash": ref("Shortfall/TreasureKeySplash"),
        "cancelButton": ref("Cancel"), "buyButton": ref("Buy"), "buyButton1": ref("Buy1"), "sure": ref("Sure"),
        "_topSplatSprite": ref("Item/TopSplat#UISprite"), "goGoToShopButton": ref("GoToShop"),
        "labelWeChatHint": ref("WeChatHint#UILabel"), "goSureButton": ref("GoSure"),
        "m_centerContent": ref("CenterContent"), "m_bgFill": ref("BgFill#UISprite"),
        "bannerTemplate": COIN_SHOP_UI + "FirstPurchaseBanner"}}]
    return node


def not_enough_currency_popup():
    """What is missing, the coin or key picture and the one pack that covers it; or, when the
    direct-payment configuration asks for it, the payment-method choice."""
    target = "NotEnoughCurrencyPopup"
    root = screen_root(target, account_frame(target, (620, 520), "") + [
        label("Description", "", pos=(0, 170), size=(540, 40), font_size=24, color="#FFE14DFF", depth=3),
        {"name": "Pack", "children": [
            hidden_node(sprite("Coins", "icon_coinPack_3", (0, 70), (80, 80), depth=3, sliced=False)),
            hidden_node(sprite("Keys", "icon_keyPack_02", (0, 70), (80, 80), depth=3, sliced=False)),
            {"name": "Space", "pos": [0, 0, 0]},
            {"name": "DynamicContent", "pos": [0, -30, 0], "children": []}]},
        payment_methods(), second_confirm_view(),
        calls("CloseButton", "取消", (0, -222), target, "OnCloseClicked", size=(200, 52))],
        popup=True, panel_depth=46)
    ref = lambda p: {"ref": p}
    root["components"][0] = {"type": target, "fields": {
        "_popupTitle": ref("Title#UILabel"), "_popupDescription": ref("Description#UILabel"),
        "_uiContentCoins": ref("Pack/Coins"), "_uiContentKeys": ref("Pack/Keys"),
        "_dynamicContentRoot": ref("Pack/DynamicContent"), "_emptySpaceAboveDynamicContent": ref("Pack/Space"),
        "_currencyButtonPrefab": COIN_SHOP_UI + "CoinPackRow", "methods": ref("Methods#PaymentMethods"),
        "packContent": ref("Pack"), "confirm": ref("Confirm#SecondConfirmPopup"),
        "characterView": ref("Confirm/Item/CharacterView#UITexture"), "closeButton": ref("CloseButton"),
        "_firstPurchaseBonusBannerPrefab": COIN_SHOP_UI + "FirstPurchaseBanner",
        "_uiContentVideoForCoins": COIN_SHOP_UI + "VideoForCoinsRow"}}
    return root


def zeve_coin_popup():
    """The special coin: the balance beside its icon and one pack per special-coin product."""
    target = "ZeveCoinPopup"
    root = screen_root(target, account_frame(target, (640, 560), "vu币") + [
        sprite("Icon", "icon_coin", (-60, 180), (40, 40), depth=3, sliced=False),
        label("Balance", "0", pos=(50, 180), size=(160, 40), font_size=28, color="#FFE14DFF", depth=3, align="Left"),
        {"name": "DragPanel", "components": [
            {"type": "UIPanel", "fields": {"depth": 48, "clipping": "SoftClip", "clipRegion": [0, -20, 600, 360]}},
            {"type": "UIScrollView", "fields": {"movement": "Vertical", "dragEffect": "Momentum",
                                                "restrictWithinPanel": True}}],
         "children": [{"name": "Grid", "pos": [0, 105, 0]}]},
        calls("CloseButton", "关闭", (0, -240), target, "OnClose", size=(200, 56))], popup=True, panel_depth=46)
    ref = lambda p: {"ref": p}
    root["components"][0] = {"type": target, "fields": {
        "Title": ref("Title#UILabel"), "BonusLabel": ref("Balance#UILabel"), "GridTransform": ref("DragPanel/Grid"),
        "entryTemplate": COIN_SHOP_UI + "CoinPackRow"}}
    return root


def quick_video_button(pos):
    """The quick video button: the prize cycle's icon turned a little, a glint kept upright, a caption;
    hidden while a popup shows."""
    base = "QuickVideo/Button"
    button = sprite("Button", "button_blue", (0, 0), (150, 150), color=BUTTON_COLOURS["button_blue"], depth=3,
                    extra=[{"type": "UIButton", "fields": {"onClick": [
                        {"target": "QuickVideo#QuickVideoButtonHelper", "method": "OnClick"}]}}])
    button["components"][0]["fields"]["collider"] = True
    button["children"] = [
        sprite("Icon", "icon_key_cloud", (0, 14), (52, 52), depth=5, sliced=False, extra=[]),
        sprite("Glint", "icon_upgrade_star_trail", (34, 44), (30, 30), depth=6, sliced=False),
        with_text_id(label("Label", "看视频", pos=(0, -48), size=(140, 32), font_size=22, depth=6),
                     "QUICK_VIDEO_BUTTON_LABEL")]
    return {"name": "QuickVideo", "pos": [pos[0], pos[1], 0], "components": [
        {"type": "QuickVideoButtonHelper", "fields": {
            "_hideWhenPopupsActive": [{"ref": base}], "_iconSprite": {"ref": base + "/Icon#UISprite"},
            "_unrotateGlint": {"ref": base + "/Glint"}, "_iconRotation": [0, 0, -12], "_iconHeight": 64}}],
        "children": [button]}


def coin_shop_screen():
    """The shop menu's coin shop, with the quick video button beside the list."""
    root = coin_shop("CoinsUI_shop")
    root.setdefault("children", []).append(quick_video_button((-480, 120)))
    return root


for _coin_shop in ("CoinsUI_shop", "CoinsUI_quick", "CoinsUI_quick_Pause"):
    (HAND_MADE_SCREENS if _coin_shop == "CoinsUI_shop" else HAND_MADE_POPUPS)[_coin_shop] = (
        coin_shop_screen if _coin_shop == "CoinsUI_shop" else lambda n=_coin_shop: coin_shop(n))
HAND_MADE_POPUPS["NotEnoughCurrencyPopup"] = not_enough_currency_popup
HAND_MADE_POPUPS["ZeveCoinPopup"] = zeve_coin_popup
COIN_SHOP_PARTS = {"CoinPackRow": coin_pack_row, "ListTitle": coin_shop_title_row, "ShopBanner": coin_shop_banner,
                   "FirstPurchaseBanner": coin_shop_first_purchase_banner, "Spacer": coin_shop_spacer,
                   "ThirdProductRow": third_product_row, "TreasureKeyRow": treasure_key_row,
                   "VideoForCoinsRow": video_for_coins_row, "GiftBundleRow": gift_bundle_row,
                   "ViravevGiftRow": lambda: viravev_bag_row("UIViravevGiftButton", "平台礼包", "#2E7A4AFF"),
                   "ViravevRaffleRow": lambda: viravev_bag_row("UIViravevRaffleButton", "平台抽奖", "#7A5A2EFF")}


def layouts():
    """Every layout this tool makes, by its path under content/, and the count of named screens and popups."""
    files = {}

    def add(path, data):
        files[os.path.relpath(path, CONTENT)] = data

    screens, popups = os.path.join(CONTENT, SCREENS), os.path.join(CONTENT, POPUPS)
    count = 0
    for name in NAMES + EXTRA_POPUPS:
        popup = is_popup(name) and name not in HAND_MADE_SCREENS
        make = (HAND_MADE_POPUPS if popup else HAND_MADE_SCREENS).get(name)
        data = make() if make else placeholder(name, popup)
        add(os.path.join(popups if popup else screens, name + ".node.json"), data)
        count += 1
    add(os.path.join(screens, "PauseUI_classic.node.json"), pause_ui_classic())
    add(os.path.join(CONTENT, "Prefabs", "UI", "HModalPopup.node.json"), modal_popup())
    add(os.path.join(CONTENT, "Prefabs", "UI", "FunctionHelp.node.json"), function_help())
    add(os.path.join(CONTENT, "Prefabs", "UI", "RevivePrivilegeArt.node.json"), revive_privilege_art())
    add(os.path.join(CONTENT, "Prefabs", "UI", "TipCharacterModel.node.json"), tip_character_model())
    for path, make in CHALLENGE_PARTS.items():
        add(os.path.join(CONTENT, "Prefabs", "UI", path + ".node.json"), make())
    add(os.path.join(CONTENT, "Prefabs", "UI", "TopBar.node.json"), top_bar())
    for path, make in SHARE_PARTS.items():
        add(os.path.join(CONTENT, "Prefabs", "UI", path + ".node.json"), make())
    add(os.path.join(CONTENT, SCROLLING_PLUS_LABEL + ".node.json"), scrolling_plus_label())
    add(os.path.join(CONTENT, "Prefabs", "DynamicLoad", "CoinboxQuick.node.json"), coinbox_quick())
    add(os.path.join(CONTENT, BOARD_SCROLL_OVERLAY + ".node.json"), board_scroll_overlay())
    for name, model in BOARD_CUSTOMIZATION_MODELS.items():
        add(os.path.join(CONTENT, HOVERBOARD_CUSTOMIZATION_MODELS, name + ".node.json"), model)
    add(os.path.join(CONTENT, DOUBLE_COINS_OFFER + ".node.json"), double_coins_button("", (0, 0)))
    add(os.path.join(CONTENT, "Prefabs", "UI", "UpgradeRowSingle.node.json"), upgrade_row(False))
    add(os.path.join(CONTENT, "Prefabs", "UI", "UpgradeRowPermanent.node.json"), upgrade_row(True))
    add(os.path.join(CONTENT, "Prefabs", "UI", "EffectSkillCard.node.json"), effect_skill_card())
    for name in NEW_ACTIVITY_CELLS:
        add(os.path.join(CONTENT, "Prefabs", "UI", name + ".node.json"), new_activity_cell(name))
    add(os.path.join(CONTENT, "Prefabs", "DynamicLoad", "Pages", "CollectGreatWallPage.node.json"),
          collect_great_wall_page())
    for name, make in PROFILE_TEMPLATES.items():
        add(os.path.join(CONTENT, PROFILE_PARTS, name + ".node.json"), make())
    for path, make in EXTRA_TEMPLATES.items():
        add(os.path.join(CONTENT, *path.split("/")) + ".node.json", make())
    for name, make in COIN_SHOP_PARTS.items():
        add(os.path.join(CONTENT, COIN_SHOP_UI + name + ".node.json"), make())
    for path, make in LAYOUT_MODULE_TEMPLATES.items():
        add(os.path.join(CONTENT, path + ".node.json"), make())
    return files, count


def main():
    """Writes the layouts, or with --check names those that differ from what is committed (a layout's
    labels are given their text ids by tools/locale/layout_text_ids.py after writing, so the check gives
    them too) and any layout the tool no longer makes. Exits 1 when the check finds one."""
    check = "--check" in sys.argv[1:]
    files, count = layouts()
    made = {path: encoded(data) for path, data in files.items()}
    unmade = [os.path.join(folder, f) for folder in (SCREENS, POPUPS)
              if os.path.isdir(os.path.join(CONTENT, folder))
              for f in sorted(os.listdir(os.path.join(CONTENT, folder)))
              if f.endswith(".node.json") and os.path.join(folder, f) not in made]
    if not check:
        for path in unmade:
            os.remove(os.path.join(CONTENT, path))
        for path, text in made.items():
            write(os.path.join(CONTENT, path), text)
        print(f"wrote {count} screen and popup layouts and the modal dialog")
        return 0
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "locale"))
    from content_files import write_or_check
    from layout_text_ids import read_table, with_text_ids
    _, by_text = read_table()
    missing, finished = set(), {}
    for path, text in made.items():
        given = with_text_ids(text, by_text, missing)
        finished[path] = (given[0] if given else text).encode("utf-8")
    status = write_or_check("gen_screen_layouts.py, then tools/locale/layout_text_ids.py", finished, True)
    if unmade or missing:
        print("layouts the tool no longer makes, or labels without a text id:", *unmade,
              *("no text id for: " + t for t in sorted(missing)), sep="\n  ")
        return 1
    return status

if __name__ == "__main__":
    sys.exit(main())
