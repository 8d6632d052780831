"""The building blocks of the menus' layouts, shared by every area of tools/gen_screen_layouts.py:
labels, sprites, buttons and the other widgets, the names of the screens and popups, and the registries
every area adds its layouts to."""

import os
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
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
POPUP_NAMES = {"ChallengeScreen", "CoinsUI_quick", "CoinsUI_quick_Pause", "UpgradesUI_quick", "Marquee", "NickNameTips",
               "ConfirmChangeNickName", "ShareHongbao", "RealPVPUserFeedback", "RealPVPUserInfo",
               "LeagueMatchPhoneNumber", "RealPVPLeagueMatchRule", "ReturnTopMenuFromGame", "LotteryPage",
               "LotteryNewPage", "AboutFamilyMode", "PriorityPayments", "DuelScreen",
               "RechargePackage"}


def is_popup(name):
    return name in POPUP_NAMES or re.search(r"pop", name, re.IGNORECASE) is not None


# The hand-made layouts by name (the rest get a placeholder), and the templates written beside them by
# resource path; every area of the menus adds its own.
HAND_MADE_SCREENS = {}
HAND_MADE_POPUPS = {}
EXTRA_TEMPLATES = {}
LAYOUT_MODULE_TEMPLATES = {}


def label(name, text, pos=(0, 0), size=(400, 40), font_size=24, color="#FFFFFFFF", depth=10, align="Center",
          overflow="ShrinkContent"):
    return {"name": name, "pos": [pos[0], pos[1], 0], "components": [{"type": "UILabel", "fields": {
        "font": FONT, "text": text, "fontSize": font_size, "width": size[0], "height": size[1],
        "color": color, "depth": depth, "alignment": align, "overflow": overflow}}]}


def with_text_id(node, ident):
    """A label showing the table's text of that id, whatever words it was made with."""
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


# The touch area over the whole screen that every popup's layout starts with.
POPUP_TOUCH_GUARD = "TouchGuard"


def guard_touches(root):
    """Makes a popup take every touch on the screen: its first child becomes a touch area over the whole
    screen, drawn first in the popup's panel and so under the popup's own buttons, so that a tap beside
    the popup's frame lands on it and reaches no button of the screen below."""
    guard = widget(POPUP_TOUCH_GUARD, (4000, 4000))
    guard["components"][0]["fields"]["collider"] = True
    # a list panel of the popup drawn below the popup's own panel keeps its rows above the guard
    depths = [c["fields"].get("depth", 0) for c in _components(root, "UIPanel")]
    if depths and min(depths) < depths[0]:
        guard["components"].append({"type": "UIPanel", "fields": {"depth": min(depths)}})
    root["children"] = [guard] + root.get("children", [])
    return root


# The lowest panel depth of the popups: every panel of a screen stays below it.
POPUP_PANEL_DEPTH = 40


def keep_below_popups(root):
    """Keeps every panel of a screen below the popups' panels, so that a popup over the screen covers
    all of it: a list panel of the screen drawn at a popup's depth would print its rows over the popup.
    The panels above that line take the next depths above the screen's other panels, in their order."""
    panels = _components(root, "UIPanel")
    if not panels or panels[0]["fields"].get("depth", 0) >= POPUP_PANEL_DEPTH:
        return root
    depths = [c["fields"].get("depth", 0) for c in panels]
    base = max(d for d in depths if d < POPUP_PANEL_DEPTH)
    high = sorted({d for d in depths if d >= POPUP_PANEL_DEPTH})
    for c in panels:
        d = c["fields"].get("depth", 0)
        if d >= POPUP_PANEL_DEPTH:
            c["fields"]["depth"] = base + 1 + high.index(d)
    return root


def _components(node, kind):
    """The components of that type on the node and every node under it, the node's own first."""
    found = [c for c in node.get("components", []) if c.get("type") == kind and "fields" in c]
    for child in node.get("children", []):
        found += _components(child, kind)
    return found


def screen_root(name, children, popup=False, panel_depth=0, fields=None):
    comp = {"type": "UIPopUpScreen" if popup else "UIScreen"}
    if fields:
        comp["fields"] = fields
    return {"name": name, "layer": "UI", "components": [
        comp, {"type": "UIPanel", "fields": {"depth": panel_depth}}], "children": children}


def game_button(name, text, pos, target, method, size=(220, 64), sprite_name="button_blue", depth=2, collider=True):
    """A button calling an operation of the screen's own component."""
    node = calls_button(name, text, pos, "#" + target, method, size, sprite_name, depth, font=28)
    node["components"][0]["fields"]["collider"] = collider
    return node


def group(name, pos, children):
    """A plain node; the front screen's intro springs such groups from their offset to the origin."""
    return {"name": name, "pos": [pos[0], pos[1], 0], "children": children}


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


def celebration_double_up():
    """The video offer: one button in a short and a long look, a sticker bouncing in on the long one."""
    def calls(target, method):
        return [{"target": target, "method": method}]
    press = sprite("Button", "button_green", (0, -290), (320, 72), color=BUTTON_COLOURS["button_green"], depth=20,
                   extra=[{"type": "UIButton", "fields": {
                       "onClick": calls("DoubleUp#MysteryBoxDoubleUpButton", "OnRelease")}}])
    press["components"][0]["fields"]["collider"] = True
    press["children"] = [
        inactive(label("Short", "x2", size=(140, 56), font_size=30, depth=21)),
        label("Long", "看视频 奖励翻倍", size=(300, 56), font_size=28, depth=21),
        inactive(sprite("Sticker", "splat_star", (150, 36), (56, 56), color="#E53935FF", depth=22, sliced=False, extra=[
            {"type": "ClipPlayer", "fields": {"playAutomatically": False,
                                              "clip": "Animations/Menu/double_up_sticker"}}]))]
    press["children"][2]["children"] = [label("Label", "x2", size=(50, 40), font_size=22, depth=23)]
    press["active"] = False
    return {"name": "DoubleUp", "components": [{"type": "MysteryBoxDoubleUpButton", "fields": {
        "_doubleButton": {"ref": "DoubleUp/Button"}, "_btnDoubleShort": {"ref": "DoubleUp/Button/Short"},
        "_btnDoubleLong": {"ref": "DoubleUp/Button/Long"}, "_stickerObject": {"ref": "DoubleUp/Button/Sticker"},
        "_stickerAnimation": {"ref": "DoubleUp/Button/Sticker#ClipPlayer"}}}],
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
            "closeBtn": {"ref": "DoubleUpPopup/Panel/Confirm/CloseButton#UIButton"},
            "buyBtn": {"ref": "DoubleUpPopup/Panel/Confirm/BuyButton#UIButton"},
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
            "_doublePopup": {"ref": "DoubleUpPopup/Panel"}, "title": {"ref": "DoubleUpPopup/Panel/Title#UILabel"},
            "subTitle": {"ref": "DoubleUpPopup/Panel/SubTitle#UILabel"},
            "secondPopup": {"ref": "DoubleUpPopup/Panel/Confirm"}}}],
        "children": [panel]}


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


def inactive(node):
    node["active"] = False
    return node


def clocked(timer):
    """A countdown (a TimerHelper over a background sprite and a time label) made whole: its spinning
    clock and the time stand in a row whose layout sizes the background to them, never below the
    background's own width. The paths come from the helper's background and time references."""
    helper = next(c for c in timer["components"] if c["type"] == "TimerHelper")
    fields = helper["fields"]
    back_ref = fields["_background"]["ref"]
    prefix, back_name = back_ref[:back_ref.rindex("#")].rpartition("/")[::2]
    prefix = prefix + "/" if prefix else ""
    time_name = fields["_timerTime"]["ref"].split("#")[0].rpartition("/")[2]
    children = [c for c in timer["children"] if c["name"] != "Clock"]
    back = next(c for c in children if c["name"] == back_name)
    time = next(c for c in children if c["name"] == time_name)
    back_fields = back["components"][0]["fields"]
    width, height = back_fields["width"], back_fields["height"]
    time_fields = time["components"][0]["fields"]
    side = min(28, height - 8)
    clock = sprite("Clock", "icon_clock", (0, 0), (side, side), sliced=False, depth=time_fields["depth"])
    clock["components"].append({"type": "TimeSpinner"})
    time["pos"] = [0, 0, 0]
    row = {"name": "Row", "pos": [0, 0, 0], "components": [
        {"type": "UIWidget", "fields": {"width": 4, "height": 4}},
        {"type": "HorizontalLayout", "fields": {
            "padding": 6, "_snapToLabelContent": True, "autosizeWidget": True,
            "targetWidget": {"ref": back_ref}, "autosizeWidgetMargin": 24, "autosizeWidgetMinWidth": width}}],
        "children": [clock, time]}
    timer["children"] = [c for c in children if c is not time] + [row]
    fields.update({"_animatedClock": {"ref": prefix + "Row/Clock#UISprite"},
                   "_clockFrame": {"ref": prefix + "Row/Clock#UISprite"},
                   "_timerTime": {"ref": prefix + "Row/" + time_name + "#UILabel"},
                   "_timerLayout": {"ref": prefix + "Row#HorizontalLayout"}})
    return timer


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


def badge(name, pos=(44, 20), colour="#E53935FF", size=(18, 18), active=True):
    """A notice dot on a button, in the badge's colour."""
    node = sprite(name, "badge_dot", pos, size, color=colour, depth=6, sliced=False)
    node["active"] = active
    return node


def widget(name, size, pos=(0, 0), extra=None, children=None, depth=0):
    node = {"name": name, "pos": [pos[0], pos[1], 0], "components": [
        {"type": "UIWidget", "fields": {"width": size[0], "height": size[1], "depth": depth}}] + (extra or [])}
    if children:
        node["children"] = children
    return node


def calls_button(name, text, pos, target, method, size=(220, 64), colour="button_blue", depth=12, font=24,
                 inset=(16, 12)):
    """A touchable button calling `method` of the node `target` names; its words in a label `inset`
    smaller than the button."""
    node = sprite(name, colour, pos, size, color=BUTTON_COLOURS[colour], depth=depth, extra=[
        {"type": "UIButton", "fields": {"onClick": [{"target": target, "method": method}]}}])
    node["components"][0]["fields"]["collider"] = True
    node["children"] = [label("Label", text, size=(size[0] - inset[0], size[1] - inset[1]), font_size=font,
                              depth=depth + 1)]
    return node


def invite_friend_button(name, text, pos, path, size=(220, 60), depth=30):
    """A green button opening the add-friend popup through its own InviteFriendButton; `path` is the
    button's path from the screen root."""
    node = calls_button(name, text, pos, path + "#InviteFriendButton", "Click", size=size, colour="button_green",
                        depth=depth)
    node["components"].append({"type": "InviteFriendButton"})
    return node


def own_button(name, text, pos, target, method, size=(200, 60), colour="button_green", depth=46, font=24,
               inset=(12, 10)):
    """The offer and event popups' buttons: green, drawn above the popup's frame (depth 41 to 45)."""
    return calls_button(name, text, pos, target, method, size, colour, depth, font, inset)


# Their scripts find the widgets by these names; labels the scripts fill start empty.

PROFILE_ATLAS = "UI/Atlases/Profile"


def psprite(name, sprite_name, pos=(0, 0), size=(64, 64), depth=0, color="#FFFFFFFF"):
    """A sprite of the profile atlas (avatars, frames, medals, rank and badge icons)."""
    node = sprite(name, sprite_name, pos, size, color=color, depth=depth, sliced=False)
    node["components"][0]["fields"]["atlas"] = PROFILE_ATLAS
    return node


def avatar_item(name, pos, size=96, depth=20, extra=None):
    """The avatar widget: the built-in avatar, the WeChat picture in its place, the avatar frame or the
    real-time PVP rank frame over both."""
    node = {"name": name, "pos": [pos[0], pos[1], 0], "components": [{"type": "AvatarItem"}] + (extra or []),
            "children": [psprite("Avatar", "slick", size=(size, size), depth=depth),
                         inactive(texture("Picture", "", size=(size, size), depth=depth)),
                         inactive(psprite("Frame", "AvatarFrame_1", size=(size + 24, size + 24), depth=depth + 1)),
                         inactive(psprite("FrameRealPVP", "PVP_dwk_1", size=(size + 24, size + 24),
                                          depth=depth + 1))]}
    return node


def caption(name, zh, pos, size=(200, 30), font_size=20, align="Left", depth=20, color="#B8C7E6FF"):
    return label(name, zh, pos=pos, size=size, font_size=font_size, align=align, depth=depth, color=color)


def calls(name, zh, pos, target, method, size=(180, 56), colour="button_blue", depth=21):
    return calls_button(name, zh, pos, "#" + target, method, size=size, colour=colour, depth=depth)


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
                sprite("Key", "icon_key", (0, 0), (20, 20), depth=5, sliced=False),
                inactive(sprite("Character", "icon_characters", (0, 0), (20, 20), depth=5, sliced=False))])))
        else:
            continue
        row["components"][0]["fields"]["collider"] = True
        row["components"] += [{"type": kind, "fields": fields}, {"type": "UIButton", "fields": {"onClick": [
            {"target": base + "#" + kind, "method": "OnClick"}]}}]
        row["children"] += [label("Desc", "", pos=(40, -12), size=(260, 20), font_size=14, depth=5),
                            badge("RedPoint", pos=(176, 16), active=False)]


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


FRIENDS_UI = "Prefabs/UI/Friends/"


def gameover_friends_leaderboard():
    """The game-over screen's friends grid on the top-run page: the friends by score with the player's
    row, the brag button and the way to the whole friends leaderboard."""
    # The list shows from y 75 to -80 of the page; the handler places its panel by the rows' pitch and
    # the clip height (the top of the list at clip / 2 + 140 + cell / 2 above the group).
    cell, clip, centre = 33, 155, -2
    group_y = centre - 156 - cell
    base = clip // 2 + 140 + cell // 2
    # The group stands on the bottom of the page's back (240 below its centre, the page 20 below it),
    # which a notched screen raises by 16.
    list_group = {"name": "FriendsLeaderboard", "pos": [0, group_y, 0], "components": [
        {"type": "UIAnchor", "fields": {"side": "Bottom", "container": {"ref": "Right/TabsBack"},
                                        "pixelOffset": [0, group_y - 20 + 240]}},
        {"type": "GameOverLeaderboardHandler", "fields": {
            "_leaderboardGrid": {"ref": "Right/TopRunContent/FriendsLeaderboard/ScrollPanel/Grid#UIGrid"},
            "friendNoBragPrefab": FRIENDS_UI + "BragRow", "facebookLoginNoBonusPrefab": FRIENDS_UI + "LoginRowSmall",
            "loginFBPrefab": FRIENDS_UI + "LoginRowSmall"}}],
        "children": [{"name": "ScrollPanel", "pos": [0, base, 0], "components": [
            {"type": "UIPanel", "fields": {"depth": 6, "clipping": "SoftClip",
                                           "clipRegion": [0, centre - 5 - group_y - base, 236, clip]}},
            {"type": "UIScrollView", "fields": {"movement": "Vertical", "dragEffect": "MomentumAndSpring",
                                                "restrictWithinPanel": False}}],
            "children": [{"name": "Grid", "pos": [0, 16, 0], "components": [
                {"type": "UIGrid", "fields": {"arrangement": "Vertical", "sorting": "None", "cellWidth": 230,
                                              "cellHeight": cell, "maxPerLine": 0, "hideInactive": True}}]}]}]}
    # The brag button has the screen's brag list drawn, then opens the brag popup, which sends to it.
    brag = inactive(button("BragButton", "炫耀", (60, -180), ("PushPopup", "BragPopup"), size=(110, 44), depth=8,
                           sprite_name="button_green"))
    brag["components"][1]["fields"] = {"onClick": [{"target": "BragList#FriendHandlerBrag", "method": "ShowFriendList"}]}
    everyone = calls_button("AllFriendsButton", "好友排行", (-60, -180),
                            "Right/TopRunContent/FriendsLeaderboard#GameOverLeaderboardHandler",
                            "OpenFriendsLeaderboard", size=(110, 44), depth=8)
    return [list_group, brag, everyone]


def gameover_brag_list():
    """The game-over screen's brag list: the friends the new best passed, which the brag popup tells.
    It stays with the screen while it shows (leaving the screen ends the brag); its grids are out of
    sight, the page's friends leaderboard shows the ranking."""
    def grid(pos=(0, 0)):
        return {"name": "Grid", "pos": [pos[0], pos[1], 0], "components": [
            {"type": "UIGrid", "fields": {"arrangement": "Vertical", "sorting": "None", "cellWidth": 300,
                                          "cellHeight": 33, "maxPerLine": 0, "hideInactive": True}}]}
    both = {"name": "Both", "children": [{"name": "ScrollPanel", "components": [
        {"type": "UIPanel", "fields": {"depth": 7, "clipping": "SoftClip", "clipRegion": [0, 0, 320, 350]}},
        {"type": "UIScrollView", "fields": {"movement": "Vertical", "dragEffect": "MomentumAndSpring",
                                            "restrictWithinPanel": True}}], "children": [grid((0, 158))]}]}
    rows = inactive(group("Rows", (0, 0), [
        both, inactive({"name": "Facebook", "children": [grid()]}),
        inactive({"name": "GameCenter", "children": [grid()]}),
        group("FacebookLoginButtonParent", (0, 150), []), group("GameCenterLoginButtonParent", (0, 150), []),
        inactive(label("Getting", "好友成绩加载中", size=(300, 40), font_size=22, depth=8))]))
    at = "BragList/Rows/"
    return {"name": "BragList", "components": [{"type": "FriendHandlerBrag", "fields": {
        "friendRowTemplate": FRIENDS_UI + "BragRow", "facebookLoginWithBonusTemplate": FRIENDS_UI + "LoginRowSmall",
        "facebookLoginWithoutBonusTemplate": FRIENDS_UI + "LoginRowSmall",
        "OnlineFacebookParent": {"ref": at + "Facebook"}, "OnlineGameCenterParent": {"ref": at + "GameCenter"},
        "OnlineBothNoBragParent": {"ref": at + "Both"}, "OnlineFacebookGrid": {"ref": at + "Facebook/Grid#UIGrid"},
        "OnlineGameCenterGrid": {"ref": at + "GameCenter/Grid#UIGrid"},
        "OnlineBothNoBragGrid": {"ref": at + "Both/ScrollPanel/Grid#UIGrid"},
        "FacebookLoginButtonParent": {"ref": at + "FacebookLoginButtonParent"},
        "GameCenterLoginButtonParent": {"ref": at + "GameCenterLoginButtonParent"},
        "gettingLabel": {"ref": at + "Getting#UILabel"}, "height": 33}}], "children": [rows]}


# The scripts fill every label they own; the words here are what shows before (by their table's ids).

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


def award_line(pos):
    """A shop row's award line: coins, keys, headstarts and score boosters, each an icon and its count."""
    return group("Award", pos, [
        sprite("CoinIcon", "icon_coin", (-170, 0), (26, 26), sliced=False, depth=3),
        label("Coins", "", pos=(-115, 0), size=(90, 30), font_size=20, align="Left", depth=3),
        sprite("KeyIcon", "icon_key", (-40, 0), (26, 26), sliced=False, depth=3),
        label("Keys", "", pos=(5, 0), size=(70, 30), font_size=20, align="Left", depth=3),
        sprite("HeadstartIcon", "icon_upgrades_headstart500", (70, 0), (26, 26), sliced=False, depth=3),
        label("Headstarts", "", pos=(110, 0), size=(50, 30), font_size=20, align="Left", depth=3),
        sprite("ScoreboosterIcon", "icon_upgrades_scorebooster", (155, 0), (26, 26), sliced=False, depth=3),
        label("Scoreboosters", "", pos=(195, 0), size=(50, 30), font_size=20, align="Left", depth=3)])


def outfit_button(name, x, size, depth, row="ThemeShifter"):
    """One button of a character's outfit row (the node `row`): the outfit's icon and the gift, new and
    lock marks its script switches on, all sized from the button's `size`."""
    p = "%s/%s" % (row, name)
    half = size // 2
    node = sprite(name, "outfit_tile", (x, 0), (size, size), color="#3689BEFF", depth=depth, extra=[
        {"type": "UIButton"},
        {"type": "CharacterThemeButton", "fields": {
            "_background": {"ref": p + "#UISprite"}, "_icon": {"ref": p + "/Icon#UISprite"},
            "giftBuble": {"ref": p + "/Gift"}, "newBuble": {"ref": p + "/New"},
            "_lockIcon": {"ref": p + "/Lock"}}}])
    node["components"][0]["fields"]["collider"] = True
    mark, mark_at, lock = half - 14, half - 8, half - 12
    node["children"] = [
        sprite("Icon", "outfit_shirt", (0, 0), (half + 10, half + 10), color="#0E3650FF", depth=depth + 1, sliced=False),
        inactive(sprite("Gift", "badge_dot", (mark_at, mark_at), (mark, mark), color="#E53935FF", depth=depth + 2,
                        sliced=False)),
        inactive(sprite("New", "badge_dot", (mark_at, mark_at), (mark, mark), color="#2486BBFF", depth=depth + 2,
                        sliced=False)),
        inactive(sprite("Lock", "icon_lock", (0, -(half - 10)), (lock, lock), depth=depth + 2, sliced=False))]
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


def account_frame(name, size, title, depth=40):
    """The dimmed back, the frame and the title every account popup starts with."""
    return [sprite("Dim", "white", size=(4000, 4000), color="#00000099", depth=0),
            sprite("Frame", "panel_bg", size=size, color="#2C3E66FF", depth=1),
            sprite("TitleBar", "white", pos=(0, size[1] // 2 - 34), size=(size[0] - 24, 52), color="#3D7BD9FF",
                   depth=2),
            label("Title", title, pos=(0, size[1] // 2 - 34), size=(size[0] - 80, 44), font_size=30, depth=3)]


def text_input(name, pos, hint, limit):
    return {"name": name, "pos": [pos[0], pos[1], 0], "components": [
        {"type": "UISprite", "fields": {"atlas": ATLAS, "spriteName": "panel_bg", "type": "Sliced", "width": 380,
                                        "height": 60, "color": "#FFFFFFFF", "depth": 20, "collider": True}},
        {"type": "UIInput", "fields": {"label": {"ref": name + "/Text#UILabel"}, "characterLimit": limit,
                                       "defaultText": hint}}],
        "children": [label("Text", "", size=(360, 48), font_size=24, color="#1F2A44FF", depth=21)]}


def try_text_beside_offline_word(retry, word_width):
    """Moves a try-again button's words right of the offline word standing on its left edge."""
    fields = retry["children"][0]["components"][0]["fields"]
    room = word_width + 20
    fields["width"] -= room
    retry["children"][0]["pos"][0] += room // 2
    return retry
