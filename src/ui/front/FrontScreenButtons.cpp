// The front screen's feature buttons: which show, which badges they carry, the limited-offer fly-in and
// the stacking of the two side columns.
#include <algorithm>
#include <cmath>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Tween.h"
#include "events/activities/ActivityDataManager.h"
#include "events/activities/SpecificActivity.h"
#include "events/collection/CollectionRunHooks.h"
#include "events/festival/DragonBoatActivityManager.h"
#include "events/festival/HolidayShareManager.h"
#include "events/festival/LimitedOfferManagers.h"
#include "events/festival/ScoreActivityManager.h"
#include "events/festival/TGEventsManagerController.h"
#include "events/holiday/FrontUIActCenterManager.h"
#include "events/holiday/HolidayMissionManager.h"
#include "events/holiday/MarqueePopup.h"
#include "events/holiday/RedPacketMainButtonHelper.h"
#include "events/holiday/SurveyManager.h"
#include "events/lottery/TreasureMgr.h"
#include "events/welfare/WelfareNetworkMgr.h"
#include "framework/core/CoroutineUtil.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/EffectSkillManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/profile/PlayerInfoPvp.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/account/mail/MailManager.h"
#include "online/friends/InviteNewPlayerNetworkInfo.h"
#include "online/platform/Corvala.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/league/LeagueMatchNewsUI.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "pvp/rooms/LeagueMatchMgr.h"
#include "shop/ads/AdManager.h"
#include "shop/ads/AppDLManager.h"
#include "shop/ads/RewardForVideoButtonHelper.h"
#include "shop/offers/CharactersAdManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/NewYearButtonHelper.h"
#include "shop/store/ColorBoardButtonHelper.h"
#include "shop/store/DiscountButton.h"
#include "shop/store/PackPopups.h"
#include "shop/store/StoreDataManager.h"
#include "shop/store/SuperGiftButton.h"
#include "shop/store/ThanksGiftButton.h"
#include "shop/vip/InsiderPopup.h"
#include "ui/framework/Strings.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/front/FrontScreen.h"
#include "ui/front/PackageGiftButtonHelper.h"

namespace {
// The limited offers fly in from here to the END position. Only x differs, from -31 to 31, so the
// flight is a level slide of 62 units.
const eng::Vec3 LIMITED_CHARACTER_POPUP_POSITION_START{-31, -72, 0};
const eng::Vec3 LIMITED_CHARACTER_POPUP_POSITION_END{31, -72, 0};
const eng::Vec3 _loginHalvexBtnPosWithWeekly{31, -193, 0};
// FlyIn doubles this inside its exponent, so the distance left shrinks as exp(-10t), with t in
// real seconds.
constexpr float kLimitedSpringStrength = 5.0f;
constexpr float kStackSlideSeconds = 0.1f;
// The main menu's rewarded-video slot.
const std::string& kVideoSlot = Corvala::videoAd_01;

// The scene may leave any of these nodes unassigned, so null is accepted and ignored. Most
// visibility changes in this file go through here for that reason.
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
bool tutorialDone() {
    return PlayerInfo::Instance().Get<PlayerInfo::Key::TutorialCompleted>();
}
int level() {
    return PlayerInfo::Instance().Missions().missionCompletedSum();
}

void removeFrom(std::vector<eng::Node*>& list, eng::Node* n) {
    // Removes every occurrence and keeps the others in order. A node that isn't in the list leaves
    // it unchanged.
    list.erase(std::remove(list.begin(), list.end(), n), list.end());
}
// Also adds a node that wasn't in the list. Removing it first keeps one entry per node, so
// repeated refreshes don't give a button two places in its column.
void moveToEnd(std::vector<eng::Node*>& list, eng::Node* n) {
    if (!n) return;
    removeFrom(list, n);
    list.push_back(n);
}

// The first-purchase bonus character is offered until it is complete.
bool DodizadDue() {
    return OnlineSettings::instance().DodizadButton() &&
           !PlayerInfo::Instance().Collection().IsCollectionComplete(
               Characters::CharacterType::firstPurchaseBonusCharacter01);
}

// Any of the three PVP modes is open.
bool anyPvp() {
    const OnlineSettings& s = OnlineSettings::instance();
    // Real-time PVP counts only while its season is open, the same test OnClickPVPButton makes. If
    // the two differed, the button could show with nothing behind it.
    return s.IsPvpOn() || (s.IsRealPvpOn() && RealPVPManager::Instance().SeasonOpenByTime()) ||
           HRealPVPRoomManager::isRealPVPFriendMatchEnable();
}
}  // namespace

void FrontScreen::RefreshPvpButton() {
    PlayerInfo& p = PlayerInfo::Instance();
    const bool open = anyPvp();
    show(goPVPButton, open);
    // One completed mission set is enough, as is reaching the server's number of games. This
    // mirrors the gate in OnClickPVPButton, so the tip doesn't invite a player who would be turned
    // away.
    const bool playedEnough = level() > 0 || p.playGames() >= OnlineSettings::instance().PvpPlayGamesLimit();
    show(PvpTips, playedEnough && open && !p.Pvp().FrontScreenPvpTips());
    // The red mark depends only on whether the button has been clicked before, not on whether a
    // mode is open.
    show(m_pvpRed, !p.Prompts().FrontScreenRed());
}

// Brings the feature buttons in line with server settings, profile and platform. It can be run
// again at any time, as it sets states instead of toggling them. The two columns are refreshed
// last, because stacking gives places only to buttons that are already active.
void FrontScreen::RefreshFeatureButtons() {
    const OnlineSettings& s = OnlineSettings::instance();
    PlayerInfo& p = PlayerInfo::Instance();
    const bool sim = Globals::hasSIM;
    const bool done = tutorialDone();

    RefreshPvpButton();
    if (m_HolidayMission) {
        HolidayMissionManager& holiday = HolidayMissionManager::Instance();
        m_HolidayMission->activate(holiday.OpenHolidayMission());
        show(m_RedHolidayMission, holiday.HasCompleteMission());
    }
    if (goChargeActivityInfo) {
        // Seen once it goes; a collectable award brings it back; otherwise it keeps its state.
        if (ScoreActivityManager::HasShownGreenInfo()) goChargeActivityInfo->activate(false);
        if (ScoreActivityManager::Instance().CanCollectChargeActivityAward())
            goChargeActivityInfo->activate(true);
    }
    // Skipped until the tutorial is done, so until then the events button keeps whatever state it
    // had.
    if (done) CheckTheEventsButtonState();
    CheckLimitedCharacterButtonState();
    CheckLimitedBoardButtonState(0.0f);
    CheckForDiscountButton();
    SetSurveyBtn();
    // The five groups around the edge stay hidden as a whole during the tutorial, which also hides
    // any button inside them that is switched on below.
    for (eng::Node* n : {topLeft, topRight, bottomLeft, bottomCenter, bottomRight}) show(n, done);
    show(goButtonActivityCenter, false);
    show(bbsButton, false);
    RefreshActivityInfo();
    if (acCenterButton) {
        const bool on = sim && !FrontUIActCenterManager::instance().cnList.empty();
        acCenterButton->activate(on);
        // The badge is touched only while its button shows; otherwise it keeps its state.
        if (on) show(acRedHot, !p.Events().HasShownRedHot());
    }
    show(bigWheelButton, Corvala::Version_XM() && s.ShowBigWheel());
    CheckTheLoginBoxShow();
    show(signed4399Button, s.IsPackage4399On());
    show(print3dButton, s.IsShow3DPrint() && level() > 4);
    show(print3dButtonInfos, !p.Events().HasShown3dprint());
    CheckPackageCenter();
    show(m_dodizadButton, DodizadDue());
    show(m_tokenMysteryBoxButton, false);
    show(weiXinAttentionButton, false);
    show(weiXinAttentionButtonInfos, false);
    RefreshHolidayShareButton();
    show(luckyRollButton, false);
    show(lotteryRollButton, false);

    PlayerInfoTreasures& t = p.Treasures();
    // All three conditions are needed: two completed mission sets, the server switch and a SIM.
    if (level() >= 2 && s.IsTreasureOpen() && sim) {
        show(TreasureButton, true);
        show(TreasureButtonIinfo, t.treasureGuide() == 0);
        // A free draw can come from the free myth draw or from a hero or legend ticket. Any one of
        // them lights the mark.
        const bool free = t.TreasureMythFree() || t.treasureTickHero() > 0 || t.treasureTickLegend() > 0;
        show(TreasureButtonFree, free);
        // One mark at most: the free draw, else the improved odds.
        show(TreasureButtonAddprop, !free && TreasureMgr::Instance().isProbAddd);
    } else {
        show(TreasureButton, false);
    }
    if (s.MysteriousMall() && sim) {
        show(mysteriousMallButton, true);
        if (mysteriousMallButtonLabel) mysteriousMallButtonLabel->text = "00:00:01";
        // The label above and this timer start from the same one second, so the first countdown
        // step replaces the placeholder text quickly.
        m_expireTime = 1.0f;
    } else {
        show(mysteriousMallButton, false);
    }
    show(debugButton, s.HasDebugSystemOn());
    UpdateSettingRed();
    show(goButtonChargeActivity, ScoreActivityManager::Instance().HasChargeActivityData());
    // A reward for the other app waits: the button goes and the award is checked against the server.
    show(AppDownload, !AppDLManager::hasAppDLAward && s.ShowAppDLAd() && !p.DailyRecords().HasGetAppDLCoin());
    // Done after the button's state is set, which has already hidden the button while the award is
    // waiting.
    if (AppDLManager::hasAppDLAward) AppDLManager::Instance().CheckNetWork();
    // The video button: a video is ready and the server's date is known.
    if (videoButton)
        videoButton->activate(AdManager::Instance().ShouldShowVedioAd(kVideoSlot) &&
                              s.GetValue("share_systime", "0") != "0");
    show(m_characterOfferButton, CharactersAdManager::ActiveEventType() != TGEventType::None);
    // Each call updates its column's own buttons and then stacks them, so switches made above
    // count for the layout. A button switched after this point would leave a gap or overlap until
    // the next refresh.
    RefreshButtons(leftButtons);
    RefreshButtons(rightButtons);
}

void FrontScreen::CheckTheLoginBoxShow() {
    if (!loginBoxButton) return;
    const bool on = Globals::hasSIM && OnlineSettings::instance().IsLoginBoxOn();
    // Switched off first; the branches below then set the final state for the running version.
    loginBoxButton->activate(false);
    std::string caption = "LOGIN_IN_BOX_POPUP_TITLE";
    if (Corvala::Version_OP()) {
        loginBoxButton->activate(on);
        caption = "LOGIN_IN_OPPO_POPUP_TITLE";
    } else if (Corvala::Version_VV()) {
        // Here the button also goes once today's reward has been taken. The other two branches
        // keep it for as long as the feature is on.
        loginBoxButton->activate(on && !PlayerInfo::Instance().HasGetLoginBoxToday());
        caption = "LOGIN_IN_VIVO_POPUP_TITLE";
    } else {
        loginBoxButton->activate(on);
    }
    if (loginBoxLabel) {
        loginBoxLabel->node().activate(true);
        loginBoxLabel->text = Strings::Get(caption);
    }
}

// Decides the one mark on the shop button. The sale chain picks the first that holds: jackpot
// event, super gift, thanks gift, double coins, none. The new-product mark then replaces a sale,
// and the direct-purchase icon replaces both. RecheckDiscountAndVideo may change the result once
// more a little later.
void FrontScreen::CheckForDiscountButton() {
    const auto caption = [](ui::Label* l, bool on, const eng::Color32* tint = nullptr) {
        if (!l) return;
        l->node().activate(on);
        // A null tint leaves the label's colour alone, which suits callers that only hide it.
        if (tint) l->color = *tint;
    };
    // The look every sale shares: the sticker with its two-line caption, no event icon.
    const auto common = [&](const char* line1, const char* line2) {
        show(eventIcon, false);
        if (sticker) {
            sticker->node().activate(true);
            sticker->color = GlobalColorsGenerated::DISCOUNT_STICKER_COLOR;
        }
        show(discountSticker, true);
        caption(shopDiscountLabel1, true, &GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR);
        caption(shopDiscountLabel2, true, &GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR);
        // A null line keeps the text already on the label. The double-coins sale relies on this
        // and changes only visibility and colour.
        if (line1 && shopDiscountLabel1) shopDiscountLabel1->text = Strings::Get(line1);
        if (line2 && shopDiscountLabel2) shopDiscountLabel2->text = Strings::Get(line2);
    };
    if (TGEventsManagerController::ActiveEventType() == TGEventType::BiggerJackpot) {
        show(discountSticker, true);
        if (sticker) {
            sticker->node().activate(true);
            sticker->color = GlobalColors::GIFT_COLOR;
        }
        show(eventIcon, true);
        for (ui::Label* l : {shopDiscountLabel1, shopDiscountLabel2, shopDiscountLabelSingleLine})
            caption(l, false);
    } else if (SuperGiftButton::Discount()) {
        common("FRONT_UI_OVERFLOW", "FRONT_UI_GIVING");
        caption(shopDiscountLabelSingleLine, true, &GlobalColors::DISCOUNT_STICKER_LABEL_COLOR);
    } else if (ThanksGiftButton::show_packs() != 0 && PlayerInfo::Instance().Offers().canBuyThanksGifts()) {
        common("FRONT_UI_THANKS", "FRONT_UI_GIFT");
        caption(shopDiscountLabelSingleLine, false);
    } else if (DiscountButton::DiscountDoubleCoins()) {
        common(nullptr, nullptr);
        caption(shopDiscountLabelSingleLine, true, &GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR);
    } else {
        // Only the sticker's parent is hidden. The labels keep their state, because each sale
        // branch sets the ones it needs.
        show(discountSticker, false);
    }
    // The new-product mark follows the effect-skill shop icon (never shown on this platform).
    const bool newProduct = EffectSkillManager::ShouldShowShopButtonIcon();
    show(goNewProduct, newProduct);
    if (newProduct) show(discountSticker, false);
    if (goXiaoMiBuyIcon) {
        // The icon needs a coin shop for third-party payment and a HasShownXiaoMiBuyIcon value of
        // 0, which is also the default for a missing key. Once something stores another value, the
        // icon stays away.
        const bool direct = !Corvala::Version_CM() && StoreDataManager::hasCoinShopForThirdPay() &&
                            eng::Prefs::getInt("HasShownXiaoMiBuyIcon", 0) == 0;
        goXiaoMiBuyIcon->activate(direct);
        if (direct) {
            show(discountSticker, false);
            show(goNewProduct, false);
        }
    }
    if (tutorialDone()) startRoutine(RecheckDiscountAndVideo(), "RecheckDiscountAndVideo");
}

// Runs after CheckForDiscountButton and has the last word on the mark. A free shop video or a
// coin-shop discount replaces whatever was chosen there; with neither, the earlier choice stands.
eng::Routine FrontScreen::RecheckDiscountAndVideo() {
    if (firstCheckDiscountAndVideo) {
        // Cleared before the wait, so a refresh during the first three seconds takes the short
        // path and doesn't wait three seconds too.
        firstCheckDiscountAndVideo = false;
        co_yield eng::ScaledSeconds{3.0f};
    } else {
        co_yield eng::EndOfFrame{};
    }
    const bool video = RewardForVideoButtonHelper::ShouldShowShopVideoTag();
    // Evaluated after the wait, so it uses the state at that moment and not the one at the start.
    if (!DiscountButton::DiscountInCoinShop() && !video) co_return;
    show(eventIcon, false);
    for (ui::Label* l : {shopDiscountLabel1, shopDiscountLabel2})
        if (l) l->node().activate(false);
    if (sticker) {
        sticker->node().activate(true);
        sticker->color = GlobalColorsGenerated::DISCOUNT_STICKER_COLOR;
    }
    show(discountSticker, true);
    if (shopDiscountLabelSingleLine) {
        // When both apply, the free video wins the single caption line.
        shopDiscountLabelSingleLine->text =
            Strings::Get(video ? "UI_FREE" : "SHOP_FOOTER_COOL_DEAL_SINGLE_LINE");
        shopDiscountLabelSingleLine->node().activate(true);
        shopDiscountLabelSingleLine->color = GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR;
    }
    show(goXiaoMiBuyIcon, false);
    show(goNewProduct, false);
}

void FrontScreen::SetSurveyBtn() {
    if (!surveyBtn) return;
    const bool on = !Corvala::Version_CM() && Globals::hasSIM && SurveyManager::needToShowSurveyBtn;
    surveyBtn->activate(on);
    if (!on) return;
    // The button sits 56 units lower while any event type is active, at y -130 instead of -74.
    const bool event = TGEventsManagerController::ActiveEventType() != TGEventType::None;
    surveyBtn->xform().setLocalPosition(event ? eng::Vec3{-28, -130, 0} : eng::Vec3{-28, -74, 0});
}

void FrontScreen::CheckTheEventsButtonState() {
    // A manager answers for "any type" exactly while some server-scheduled event runs.
    _isEventActive = TGEventsManagerController::ActiveEventType() != TGEventType::None && tutorialDone();
    show(_showEventsPopupBtn, _isEventActive);
}

void FrontScreen::RefreshHolidayShareButton() {
    if (!holidayShareButton) return;
    const HolidayShareManager& share = HolidayShareManager::Instance();
    // The rest of this function only dresses a visible button, so it stops early when sharing is
    // off.
    holidayShareButton->activate(share.IsHolidayShareEnabled());
    if (!share.IsHolidayShareEnabled()) return;
    show(holidayShareButtonInfos, false);
    eng::Node* const rewards[] = {holidayShareKeys, holidayShareHoverboard, holidayShareCoins,
                                  holidayShareMysterybox, holidayShareSupermysterybox};
    // All five reward sprites go off first, so a changed reward type can't leave two showing.
    for (eng::Node* n : rewards) show(n, false);
    if (amountLabel) amountLabel->text = std::to_string(HolidayShareManager::holidayShareRawardAmount());
    // Types 1 to 5 have a sprite; any other shows the amount alone.
    const int type = HolidayShareManager::holidayShareRawardType();
    // The array above follows the server's type numbers, so type 3 shows rewards[2], the coins.
    // Reordering the array would show the wrong sprite, and the range test keeps types such as 0
    // or 6 from indexing outside it.
    if (type >= 1 && type <= 5) show(rewards[type - 1], true);
}

void FrontScreen::UpdateSettingRed() {
    if (!settingsBtnRedPoint) return;
    // New mail first; otherwise the unified account centre asks for its binding.
    bool on = false;
    // Mail counts only with a SIM and while commitUID is off. If that fails or there is no new
    // mail, the account-binding question still gets its turn.
    if (Globals::hasSIM && !Corvala::commitUID && MailManager::Instance().GetNewMailCount() > 0)
        on = true;
    else if (OnlineSettings::instance().Unify())
        on = !DataMigrateManager::Instance().HasBindPhoneUnify();
    settingsBtnRedPoint->activate(on);
}

void FrontScreen::CheckLimitedCharacterButtonState() {
    if (!_limitedCharacterButton) return;
    // The offer waits until the screen's own buttons have finished tweening in. Until then the
    // button is kept off, and a later check starts the flight.
    if (LimitedCharacterPopupManager::ShouldButtonBeVisible() && buttonsHaveTweened)
        AnimateLimitedPopupButton(_limitedCharacterButton, 0.0f, false);
    else
        _limitedCharacterButton->activate(false);
}

void FrontScreen::CheckLimitedBoardButtonState(float activationDelay) {
    if (!_limitedBoardButton) return;
    if (LimitedBoardPopupManager::ShouldButtonBeVisible() && buttonsHaveTweened)
        AnimateLimitedPopupButton(_limitedBoardButton, activationDelay, true);
    else
        _limitedBoardButton->activate(false);
}

void FrontScreen::AnimateLimitedPopupButton(eng::Node* limitedButton, float delay, bool onSharedRunner) {
    // An active button has already flown in or is on its way, so repeated refreshes don't restart
    // the flight.
    if (limitedButton->isActiveSelf()) return;
    // Placed before it is activated, so it can't appear for a frame at its old position.
    limitedButton->xform().setLocalPosition(LIMITED_CHARACTER_POPUP_POSITION_START);
    limitedButton->activate(true);
    // FlyIn takes weak handles because the shared runner can outlive both the screen and the
    // button.
    eng::Routine flyIn = FlyIn(eng::Ref<FrontScreen>(this), eng::Ref<eng::Node>(limitedButton), delay);
    // The board's flight goes on while the menu is covered: cut short, it would stay half way, and an
    // active button is never flown in again.
    if (onSharedRunner && eng::Application::isPlaying())
        Tovrik::Common::CoroutineUtil::StartCoroutine(std::move(flyIn));
    else
        startRoutine(std::move(flyIn), "LimitedFlyIn");
}

eng::Routine FrontScreen::FlyIn(eng::Ref<FrontScreen> self, eng::Ref<eng::Node> button, float delay) {
    // A delay of zero or less starts in the same step, with no frame lost.
    if (delay > 0) co_yield eng::RealSeconds{delay};
    // If the screen has gone, only the layout work is skipped; the flight below needs just the
    // button.
    if (FrontScreen* front = self.get()) {
        for (eng::Node* n : {front->_showLoginHalvexBtn, front->_viravevIntegralWallBtn})
            if (n) n->xform().setLocalPosition(_loginHalvexBtnPosWithWeekly);
        // Stacks the left column again after the two buttons above have been moved.
        front->RefreshButtons(front->leftButtons);
    }
    // A spring on real time: the offer flies in over a paused game too.
    while (eng::Node* b = button.get()) {
        const eng::Vec3 p = b->xform().localPosition();
        const eng::Vec3 d = LIMITED_CHARACTER_POPUP_POSITION_END - p;
        // An exponential approach never quite arrives, so the last half unit is snapped. From 62
        // units away that point comes after about 0.48 seconds. Without it the routine would keep
        // running for as long as the button exists.
        if (std::abs(d.x) < 0.5f && std::abs(d.y) < 0.5f) {
            b->xform().setLocalPosition(LIMITED_CHARACTER_POPUP_POSITION_END);
            break;
        }
        // The share of the remaining way covered this frame, written so that the path doesn't
        // depend on frame rate. At 1/60 second k is about 0.15, so the first step is about 9.5 of
        // 62 units. A long frame brings k close to 1 but not past it, so the button can't
        // overshoot.
        const float k = 1.0f - std::exp(-kLimitedSpringStrength * eng::Time::unscaledDelta() * 2.0f);
        b->xform().setLocalPosition(p + d * k);
        co_yield eng::NextFrame{};
    }
}

// Sets the left column's feature buttons and their order in the list. Each one shown is moved to
// the end in turn, so the order of the blocks below is the order on screen, after any entries not
// handled here. Moving a block moves its button.
void FrontScreen::RefreshLeftColumn() {
    const OnlineSettings& s = OnlineSettings::instance();
    const bool sim = Globals::hasSIM;
    std::vector<eng::Node*>& list = leftButtons;
    if (welfareBtnObj) {
        const WelfareNetworkMgr& welfare = WelfareNetworkMgr::Instance();
        const bool on = welfare.CanShowAny() && sim && Corvala::isServerReachable();
        welfareBtnObj->activate(on);
        show(welfareBtnRedInfoObj, on && welfare.ShouldAlertAny());
        // Removed whether or not it shows, then added only when on. The questionnaire, league,
        // raru and more-game blocks do the same.
        removeFrom(list, welfareBtnObj);
        if (on) list.push_back(welfareBtnObj);
    }
    if (inviteNewPlayerBtnOjb) {
        // Gone once every tier is claimed; marked while one can be.
        const InviteNewPlayerNetworkInfo& invite = InviteNewPlayerNetworkInfo::Instance();
        const bool on = s.InviteNewPlayer() && sim && !invite.CanCloseDoor();
        inviteNewPlayerBtnOjb->activate(on);
        show(inviteNewPlayerHot, on && invite.CanShowHot());
        // When off, this button may stay in the list; StackButtons skips inactive entries, so it
        // takes no place.
        if (on) moveToEnd(list, inviteNewPlayerBtnOjb);
    }
    // Only its visibility is set here; this function doesn't change its place in the list.
    if (callcsBtnOjb) callcsBtnOjb->activate(s.IsCallCustomerservice());
    if (m_questionnaireBtn) {
        const bool on = CanShowQuestionnaireBtn();
        m_questionnaireBtn->activate(on);
        removeFrom(list, m_questionnaireBtn);
        if (on) {
            show(m_questionnaireTip,
                 !PlayerInfo::Instance().Events().HasQuestionnaireClick(m_questionnaireUrl));
            list.push_back(m_questionnaireBtn);
        }
    }
    if (leagueMatchButton) {
        // The mark is off until the checks below turn it on, so a closed league can't keep an old
        // one.
        show(leagueMatchRedButton, false);
        const bool on = s.IsLeagueMatchOpen() && sim;
        leagueMatchButton->activate(on);
        removeFrom(list, leagueMatchButton);
        if (on) {
            list.push_back(leagueMatchButton);
            if (!loadLeagueMatch) {
                // Set before the request, so refreshes made while the answer is on its way don't
                // ask again. They read the current tip state instead.
                loadLeagueMatch = true;
                // The screen may be gone when the answer comes: a weak handle.
                const eng::Ref<eng::Node> red(leagueMatchRedButton);
                LeagueMatchMgr::GetMatchConfig(1, [red] { show(red.get(), LeagueMatchMgr::IsNeedRedTip()); });
            } else {
                show(leagueMatchRedButton, LeagueMatchMgr::IsNeedRedTip());
            }
            // The league's news, once per process: a check that found no configuration is made again
            // at a later refresh, and one that ran to its end returns at once.
            LeagueMatchNewsUI::ShowIfNeeded();
        }
    }
    if (m_raruButton) {
        removeFrom(list, m_raruButton);
        m_raruButton->activate(s.RaruButton());
        if (s.RaruButton()) list.push_back(m_raruButton);
    }
    if (m_oppoMoreGame) {
        removeFrom(list, m_oppoMoreGame);
        const bool on = s.isOppoMoreGameEnable() && sim;
        m_oppoMoreGame->activate(on);
        if (on) list.push_back(m_oppoMoreGame);
    }
}

void FrontScreen::RefreshActivityInfo() {
    if (!infos) return;
    // Each rule may only take the badge away; otherwise it keeps its state.
    if (!ActivityDataManager::ShowActivityInfo()) infos->activate(false);
    const auto& activities = SpecificActivity::listActivitySystem;
    // Only the first activity in the list counts. An empty list gives 0, which matches neither of
    // the sort ids tested below.
    const int sortId = !activities.empty() ? activities.front().sortId : 0;
    // The collect activity whose last prize step is reached, and a finished dragon-boat activity.
    if (sortId == 2 && ActivityData::LastStep() &&
        PlayerInfo::Instance().Collect().curActivityItemNum() >= ActivityData::Total())
        infos->activate(false);
    if (sortId == 3 && DragonBoatActivityManager::IsDragonActivityComplete()) infos->activate(false);
    // Hidden for players with fewer than two completed mission sets, whatever the activity says.
    if (level() <= 1) infos->activate(false);
}

void FrontScreen::RefreshInsiderAndGiftButtons() {
    std::vector<eng::Node*>& list = rightButtons;
    if (insiderButtonObj) {
        removeFrom(list, insiderButtonObj);
        insiderButtonObj->activate(InsiderPopup::CanShowAll());
        // Added even when inactive, unlike most of the left column's buttons; StackButtons then
        // skips it. It goes in before the other buttons that RefreshRightColumn moves to the end,
        // so it stays above them.
        list.push_back(insiderButtonObj);
        // Titled after the diamond card's package inside its sale window, the newer kind first.
        const auto onSale = [](int type) -> const CustomizationDataStruct* {
            for (const CustomizationDataStruct& d : CustomizationDataManager::data())
                if (d.packageType == type && CustomizationDataManager::isActivityInTime(d)) return &d;
            return nullptr;
        };
        // Type 32 is looked up first and type 20 only if there is none. With neither on sale the
        // label keeps its last text.
        const CustomizationDataStruct* named = onSale(32);
        if (!named) named = onSale(20);
        if (named && insiderButtonLabel) insiderButtonLabel->text = named->name;
    }
    if (FirstRechargeButtonPrefab) {
        const CustomizationDataStruct* d = CustomizationDataManager::GetFirstRechargeShowInButton();
        FirstRechargeButtonPrefab->activate(d != nullptr);
        if (d)
            if (auto* helper = FirstRechargeButtonPrefab->get<PackageGiftButtonHelper>()) helper->SetData(*d);
        show(firstRechargeBtnRedPoint, CustomizationDataManager::showFirstRechargeRedPoint);
    }
    if (UltimateGiftButtonPrefab) {
        const CustomizationDataStruct* d = CustomizationDataManager::GetThirdGiftShowInButton();
        UltimateGiftButtonPrefab->activate(d != nullptr);
        // The helper is fetched even when there is no pack, but it is used only when both exist,
        // so a hidden button keeps its old content.
        auto* helper = UltimateGiftButtonPrefab->get<PackageGiftButtonHelper>();
        if (d && helper) {
            // The summer character's pack shows the character's head; every other pack the gift icon.
            const bool character = d->packageType == 54;
            if (ui::Sprite* icon = helper->IconSprite) {
                // Atlas and sprite name change together, since the name is looked up in the atlas.
                // The character's head is drawn at 38 and the gift icon at 48.
                icon->atlas = character ? headAtlas : normalAtlas;
                icon->spriteName = character ? std::string(NameOf(Characters::firstChargeCharacterType))
                                             : std::string("icon_ultimate_gift");
                icon->setSize(character ? 38 : 48, character ? 38 : 48);
            }
            if (helper->PackageNameLabel) helper->PackageNameLabel->node().activate(character);
            // The scale animation runs for the character pack only. It is set both ways because
            // the same button can be reused for another pack later.
            if (auto* tween = UltimateGiftButtonPrefab->get<ui::TweenScale>()) tween->setEnabled(character);
            helper->SetData(*d);
        }
    }
}

void FrontScreen::RefreshRightColumn() {
    std::vector<eng::Node*>& list = rightButtons;
    RefreshInsiderAndGiftButtons();
    show(m_ldtvButton, false);
    show(m_dodizadButton, DodizadDue());
    if (CustomizationDataManager::ShouldShowIcon_Normal()) {
        // The first two of the normal offers with an icon get a normal button, one per package type.
        int taken = 0;
        // The counter rises before the skip test, so an offer that gets no button still uses up
        // one of the two places. With three icon offers, the first of which already has a button,
        // the second gets one and the third is not considered.
        for (const CustomizationDataStruct& d : CustomizationDataManager::CustomizeNewPopupList_Normal()) {
            if (taken == 2) break;
            if (d.showIcon != 1) continue;
            ++taken;
            if (HasPackageButtonOfType(d.packageType) ||
                CustomizationDataManager::IsThirdPaymentPack(d.packageType) ||
                CustomizationDataManager::IsFirstRechargePack(d.packageType))
                continue;
            AddPackageButton(d, false, false);
        }
    }
    if (m_newYearButton) m_newYearButton->CheckPackage();
    if (m_redPacketButton) m_redPacketButton->CheckRedPacket();
    MarqueePopup::CheckShow();
    if (m_colorBoardButton) m_colorBoardButton->CheckShowBoard();
    if (m_multiPackButton) m_multiPackButton->CheckShow();
    if (m_sanyaPackageButton) {
        // The slot shows once it has found its pack, which it keeps for the app run.
        m_sanyaPackageButton->Refresh();
        // Refresh above may fill in the package type, so it is read only after that call; -1
        // stands for no pack found.
        show(&m_sanyaPackageButton->node(), SanyaPackageButtonHelper::m_curPackageType != -1);
    }
    // Components that aren't assigned become null nodes, which moveToEnd ignores, so the list
    // below needs no checks.
    const auto nodeOf = [](eng::Script* s) { return s ? &s->node() : nullptr; };
    // This array fixes the order at the bottom of the right column. Each entry moves to the end in
    // turn, so the last one named ends lowest among those showing.
    for (eng::Node* n : {m_ldtvButton, AppDownload, mysteriousMallButton, nodeOf(m_colorBoardButton),
                         nodeOf(m_multiPackButton), nodeOf(m_newYearButton), nodeOf(m_redPacketButton),
                         nodeOf(m_sanyaPackageButton), m_tokenMysteryBoxButton})
        moveToEnd(list, n);
}

void FrontScreen::RefreshButtons(std::vector<eng::Node*>& buttonList) {
    // The column is recognised by the address of the member list, not by its contents. A copy of
    // leftButtons or rightButtons would be stacked without its buttons being refreshed.
    const bool right = &buttonList == &rightButtons;
    if (right)
        RefreshRightColumn();
    else if (&buttonList == &leftButtons)
        RefreshLeftColumn();
    StackButtons(buttonList);
}

// Lays the active buttons out from top to bottom in list order, 58 units apart. Inactive and null
// entries take no place, so hiding a button closes the gap at the next call.
void FrontScreen::StackButtons(std::vector<eng::Node*>& buttonList) {
    const bool right = &buttonList == &rightButtons;
    if (buttonList.empty()) return;
    // The first entry sets x for the whole column, even when it is inactive. An entry at the head
    // of the list with another x would shift every button below it.
    const float x = buttonList.front() ? buttonList.front()->xform().localPosition().x : 0.0f;
    const bool video = videoButton && videoButton->isActiveSelf();
    int n = 0;
    for (eng::Node* b : buttonList) {
        if (!b || !b->isActiveSelf()) continue;
        float y;
        // The left column gives y -72, -130, -188. The right one gives -26, -84, -142, but with
        // the video button showing it gives -26, -72, -130: the second button is 46 units below
        // the first and the rest keep the usual 58.
        if (!right)
            y = -72.0f - 58.0f * static_cast<float>(n);
        else if (video)
            y = n == 0 ? -26.0f : -14.0f - 58.0f * static_cast<float>(n);
        else
            y = -26.0f - 58.0f * static_cast<float>(n);
        // A short slide rather than a jump when the column's membership changes.
        ui::tween::position(*b, {x, y, 0}, kStackSlideSeconds);
        // Counts placed buttons, not list positions, as the skipped entries never reach this line.
        ++n;
    }
}
