#include "ui/celebration/CelebrationPopup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "meta/progression/MissionsManager.h"
#include "meta/progression/MysteryBox.h"
#include "ui/celebration/MysteryBoxDoubleUp.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/UIScreenController.h"

using O = CelebrationRewardOrigin;
using T = CelebrationRewardType;

namespace {

// Every box node the layout holds under each slot; the look shows one of them.
constexpr std::string_view kBoxes[] = {
    "MysteryBox", "SuperMysteryBox", "VideoMysteryBox", "TokenMysteryBox", "MiniMysteryBox", "BirthdayBox",
    "GoldBox",    "AchievementBag",  "HiddenPrize",     "TreasureBox",     "TopRunModel"};

bool IsSuperBoxOrigin(O o) {
    return o == O::SuperMysteryBox || o == O::WeeklyChallengeSuperMysteryBox || o == O::TotalCollect ||
           o == O::CharacterEventSuperMysteryBox || o == O::BeatFellowSuperMysteryBox ||
           o == O::CollectAcitvitySuperMysteryBox;
}

bool IsNormalBoxOrigin(O o) {
    return o == O::MysteryBox || o == O::WeeklyChallengeMysteryBox || o == O::CollectActivityMysteryBox ||
           o == O::TreasureMysteryBox || o == O::TreasureMysteryBoxCoin;
}

// The instant unlocks: the prize is paid at once and its own celebration follows.
bool UnlocksAtOnce(const CelebrationReward& r) {
    return (r.rewardType == T::specialBoard && r.origin == O::MysteryBox) ||
           (r.rewardType == T::character && r.origin == O::SuperMysteryBox);
}

std::string CharacterName(int c) {
    const auto n = NameOf(static_cast<Characters::CharacterType>(c));
    return n.empty() ? std::to_string(c) : std::string(n);
}

std::string BoardName(int b) {
    const auto n = NameOf(static_cast<Rovurirediz::BoardType>(b));
    return n.empty() ? std::to_string(b) : std::string(n);
}

}  // namespace

eng::Event<>& CelebrationPopup::CloseCelebrationPopupEventHandler() {
    static eng::Event<> e;
    return e;
}

CelebrationLook CelebrationPopup::LookFor(CelebrationRewardOrigin origin) {
    switch (origin) {
        case O::MysteryBox:
            return {"MysteryBox", true, "normal", "", true, false};
        case O::CollectActivityMysteryBox:
            return {"MysteryBox", false, "stripes", "CollectActivityVirtualRawardTopTitle", true, true};
        case O::SuperMysteryBox:
            return {"SuperMysteryBox", true, "normal", "", true, true};
        case O::TokenMysteryBox:
            return {"TokenMysteryBox", true, "normal", "", true, true};
        case O::MysteryBoxMini:
            return {"MiniMysteryBox", true, "normal", "", true, false};
        case O::BirthdayBox:
            return {"BirthdayBox", true, "normal", "", true, false};
        case O::UnlockItem:
            return {"", true, "normal", "", true, false};
        case O::VideoMysteryBox:
        case O::RealPVPVideoMysteryBox:
            return {"VideoMysteryBox", true, "normal", "", false, true};
        case O::WeeklyChallengeNormal:
            return {"", false, "stripes", "ItemHuntTopTitle", false, true};
        case O::WeeklyChallengeMysteryBox:
            return {"MysteryBox", false, "stripes", "ItemHuntTopTitle", true, true};
        case O::WeeklyChallengeSuperMysteryBox:
            return {"SuperMysteryBox", false, "stripes", "ItemHuntTopTitle", true, true};
        case O::WeeklyChallengeHiddenPrize:
            return {"HiddenPrize", false, "stripes", "ItemHuntTopTitle", true, true};
        case O::WeeklyChallengeTokenMysteryBox:
            return {"TokenMysteryBox", false, "stripes", "ItemHuntTopTitle", true, true};
        case O::CharacterUnlock:
        case O::BoardUnlock:
        case O::FirstPlayGift:
        case O::Poster:
        case O::NewHighScore:
            return {"", false, "normal", "", false, false};
        case O::Award:
            return {"AchievementBag", true, "awards", "AwardTopTitle", true, true};
        case O::ActivityAward:
            return {"", false, "stripes", "ActivityTopTitle", false, false};
        case O::ValenvtineAward:
            return {"", false, "stripes", "ValentineTopTitle", false, false};
        case O::ShareHongbao:
            return {"", false, "normal", "HongbaoTopTitle", false, false};
        case O::TopRun:
            return {"TopRunModel", false, "awards", "", true, false};
        case O::Challenge:
            return {"", false, "stripes", "GoChallengeTopTitle", false, false};
        case O::GreatWall:
            return {"", false, "stripes", "GreatwallTopTitle", false, false};
        case O::TotalCollect:
            return {"SuperMysteryBox", false, "stripes", "GreatwallTopTitle", true, true};
        case O::CollectActivity:
            return {"", false, "normal", "CollectActivityTopTitle", false, false};
        case O::CollectActivityVirtualRaward:
            return {"", false, "stripes", "CollectActivityVirtualRawardTopTitle", true, false};
        case O::CollectAcitvitySuperMysteryBox:
            return {"SuperMysteryBox", false, "stripes", "CollectActivityVirtualRawardTopTitle", true, true};
        case O::CharacterEventSuperMysteryBox:
        case O::BeatFellowSuperMysteryBox:
            return {"SuperMysteryBox", true, "characterEvent", "", true, true};
        case O::SummerHoliday:
            return {"", false, "normal", "HongbaoTopTitle", false, false};
        case O::TreasureMysteryBox:
        case O::TreasureMysteryBoxCoin:
            return {"TreasureBox", false, "stripes", "CollectActivityVirtualRawardTopTitle", true, true};
        case O::GoldBox:
            return {"GoldBox", false, "", "", false, false};
        case O::Notset:
        case O::CharacterAndBoardUnlock:
        case O::NormalAward:
        case O::AvatarFrameUnlock:
        case O::RedPacket:
            break;
    }
    return {"", false, "", "", false, false};
}

bool CelebrationPopup::isJackpot(const CelebrationReward& reward, bool canIsJackPot) {
    if (reward.rewardType != T::coins) return false;
    if (IsSuperBoxOrigin(reward.origin)) {
        const bool jackpot = reward.amount >= MysteryBox::superMysteryBoxJackpotAmount;
        if (jackpot && canIsJackPot) eng::Log::info("superMysteryBoxJackpot");
        return jackpot;
    }
    if (IsNormalBoxOrigin(reward.origin)) {
        const bool jackpot = reward.amount >= MysteryBox::mysteryBoxJackpotAmount;
        if (jackpot && canIsJackPot) eng::Log::info("MysteryBoxJackPot");
        return jackpot;
    }
    return false;
}

void CelebrationPopup::PayoutReward(const CelebrationReward& reward, bool allowRemove) {
    if (reward.isRedPacketAward) return;
    auto& p = PlayerInfo::Instance();
    switch (reward.rewardType) {
        case T::powerup:
            p.Powerups().IncreaseUpgradeAmount(reward.powerupType, reward.amount);
            break;
        case T::token:
        case T::character:
            if (reward.rewardType == T::token || reward.origin == O::SuperMysteryBox)
                p.Collection().CollectToken(static_cast<Characters::CharacterType>(reward.characterType),
                                            reward.amount, false, true);
            break;
        case T::trophy:
            p.Rewards().OldTrophySpawned(reward.trophyType);
            break;
        case T::keys:
            p.amountOfKeys(p.amountOfKeys() + reward.amount);
            break;
        case T::topRun:
            // The top-run statistics are the weekly-hunt payer's; it removes and saves itself.
            RewardManager::PayoutWeeklyHuntReward(reward);
            break;
        case T::boardToken:
            p.Boards().CollectBoardToken(static_cast<Rovurirediz::BoardType>(reward.boardType),
                                         reward.amount);
            break;
        case T::treasure:
            p.Treasures().CollectTreasure(reward.amount, 1);
            break;
        case T::treasureKey:
            p.Treasures().treasureKey(p.Treasures().treasureKey() + reward.amount);
            break;
        case T::treasureTickHero:
            p.Treasures().treasureTickHero(p.Treasures().treasureTickHero() + reward.amount);
            break;
        case T::treasureTickLegend:
            p.Treasures().treasureTickLegend(p.Treasures().treasureTickLegend() + reward.amount);
            break;
        case T::coins:
            p.amountOfCoins(p.amountOfCoins() + reward.amount);
            MissionsManager::Instance().PlayerDidThis(MissionTarget::EarnCoin, reward.amount);
            break;
        case T::specialBoard:
            if (reward.origin == O::MysteryBox) {
                const auto board = static_cast<Rovurirediz::BoardType>(reward.boardType);
                p.Boards().UnlockHoverboard(board, false);
                // Its own celebration follows in the next batch.
                CelebrationReward unlock;
                unlock.origin = O::BoardUnlock;
                unlock.rewardType = T::specialBoard;
                unlock.boardType = reward.boardType;
                RewardManager::AddRewardToUnlock(unlock);
            }
            break;
        default:
            break;
    }
    if (allowRemove) RewardManager::RewardPayedOut(reward);
    p.SaveIfDirty();
}

std::pair<std::string, std::string> CelebrationPopup::LabelsFor(const CelebrationReward& r) {
    const auto n = std::to_string(r.amount);
    switch (r.rewardType) {
        case T::coins:
            return {n, "Coins"};
        case T::keys:
            return {n, "Keys"};
        case T::powerup:
            return {n + " x " + std::string(NameOf(r.powerupType)), "Power-up"};
        case T::token:
            return {n, CharacterName(r.characterType) + " tokens"};
        case T::character:
            return {CharacterName(r.characterType), "Unlocked!"};
        case T::specialBoard:
            return {BoardName(r.boardType), "Board unlocked!"};
        case T::boardToken:
            return {n, BoardName(r.boardType) + " tokens"};
        case T::trophy:
            return {"New trophy!", ""};
        case T::medal:
            return {"New medal!", ""};
        case T::highscore:
            return {"", ""};
        case T::topRun:
            return {"Rank " + std::to_string(r.rank), "Score " + std::to_string(r.score)};
        case T::treasure:
            return {"Treasure", "#" + n};
        case T::treasureKey:
            return {n, "Treasure keys"};
        case T::treasureTickHero:
            return {n, "Hero tickets"};
        case T::treasureTickLegend:
            return {n, "Legend tickets"};
        case T::pvpRank:
            return {"Rank frame", std::to_string(r.rank)};
        case T::avatarFrame:
            return {"Avatar frame", ""};
        default:
            return {n, std::string(NameOf(r.rewardType))};
    }
}

void CelebrationPopup::QueueMysteryBox() {
    const std::string name(UIScreens::MYSTERYBOX_POPUP);
    if (UIScreenController::GetCurrentPopupName() != name) UIScreenController::QueuePopup(name);
}

eng::Node* CelebrationPopup::Find(std::string_view path) const {
    return node().findChild(path);
}

void CelebrationPopup::Init() {
    UIPopUpScreen::Init();
    if (auto* n = Find("LabelAwardChange")) n->activate(false);
    if (auto* n = Find("DoubleUp")) _doubleUpButton = n->get<MysteryBoxDoubleUpButton>();
    if (auto* n = Find("DoubleUpPopup")) _doubleUpPopup = n->get<MysteryBoxDoubleUpPopup>();
}

void CelebrationPopup::OfferDoubleUp(const CelebrationReward& reward) {
    // Doubling pays the same prize once more and shows the doubled amount; the action holds its own
    // copy, so a purchase answered after the popup moved on still pays the prize it was bought for.
    auto doubleIt = [this, reward] {
        PayoutReward(reward, false);
        CelebrationReward doubled = reward;
        doubled.amount = reward.amount * 2;
        if (_shown && _waitingForTap) {
            const auto [big, sub] = LabelsFor(doubled);
            ShowRevealed(&doubled, big, sub);
            if (reward.rewardType == T::coins) SetCount(doubled.amount);
        }
    };
    const DoubleRewardCallbacks callbacks{
        {T::coins, doubleIt}, {T::powerup, doubleIt}, {T::token, doubleIt}, {T::keys, doubleIt}};
    // The popup shows no buy-again buttons: the long look.
    const bool video = _doubleUpButton && _doubleUpButton->TryEnable(reward, callbacks, true);
    if (!video && _doubleUpPopup && !_doubleUpPopup->purchasePending())
        _doubleUpPopup->TryEnable(reward, callbacks);
}

void CelebrationPopup::WithdrawDoubleUp() {
    if (_doubleUpButton) _doubleUpButton->DisableButton();
    if (_doubleUpPopup && !_doubleUpPopup->purchasePending()) _doubleUpPopup->Close();
}

bool CelebrationPopup::DoubleUpBusy() const {
    return (_doubleUpButton && _doubleUpButton->awaitingVideo()) ||
           (_doubleUpPopup && (_doubleUpPopup->isButtonEnabled() || _doubleUpPopup->purchasePending()));
}

void CelebrationPopup::ScreenData(const std::vector<std::any>& args) {
    UIPopUpScreen::ScreenData(args);
    if (args.size() != 2) return;
    std::string first;
    if (const auto* s = std::any_cast<std::string>(&args[0])) first = *s;
    if (const auto* i = std::any_cast<int>(&args[0])) first = std::to_string(*i);
    int v = 0;
    if (!first.empty()) {
        try {
            v = std::stoi(first);
        } catch (...) {
            v = 0;
        }
    }
    auto* n = Find("LabelAwardChange");
    const auto* text = std::any_cast<std::string>(&args[1]);
    if (v == 0 && n && text) {
        n->activate(true);
        if (auto* l = n->get<ui::Label>()) l->text = *text;
    }
}

void CelebrationPopup::Show() {
    UIPopUpScreen::Show();
    _shown = true;
    _timeScaleBeforeCelebrationPopup = eng::Time::timeScale();
    eng::Time::setTimeScale(1);
    SetupCelebrationScreen();
}

void CelebrationPopup::Hide() {
    UIPopUpScreen::Hide();
    _closeRequested = false;
    if (_revealRoutine) stopRoutine(_revealRoutine);
    _revealRoutine = 0;
    _openingBoxNow = false;
    if (auto* n = Find("LabelAwardChange")) n->activate(false);
    if (_doubleUpButton) {
        _doubleUpButton->DisableButton();
        _doubleUpButton->StopWaitingForVideo();
    }
    if (_doubleUpPopup && !_doubleUpPopup->purchasePending()) _doubleUpPopup->Close();
    if (_shown) eng::Time::setTimeScale(_timeScaleBeforeCelebrationPopup);
    _shown = false;
    if (onClose) {
        auto action = std::move(onClose);
        onClose = nullptr;
        action();
    }
}

bool CelebrationPopup::BoughtBatchRunning() const {
    return (remainingOpenMysteryBoxTimes >= 1 && remainingOpenMysteryBoxTimes < BUY_MYSTERY_BOX_TIMES) ||
           remainingOpenTreasureBoxTimes >= 1 ||
           (remainingOpenSuperMysteryBoxTimes >= 1 &&
            remainingOpenSuperMysteryBoxTimes < BUY_SUPER_MYSTERY_BOX_TIMES);
}

void CelebrationPopup::SetupCelebrationScreen() {
    _rewardsToUnlock = RewardManager::GetAndClearRewardsToUnlock();
    _numberOfRewards = static_cast<int>(_rewardsToUnlock.size());
    if (_numberOfRewards == 0) {
        _anotherReward = false;
        eng::Log::error("You should not be here when do do not have any celebration items");
        _openArea = false;
        UIScreenController::ClosePopup();
        return;
    }
    ++_batches;
    _anotherReward = _numberOfRewards != 1;
    _currentReward = 0;
    _tapped = false;
    SetCount(-1);
    ShowRevealed(nullptr, "", "");
    UpdateGui(_rewardsToUnlock[0]);
    if (auto* l = Find("ContinueLabel"); l && l->get<ui::Label>()) {
        const auto o = _rewardsToUnlock[0].origin;
        l->get<ui::Label>()->text =
            (o == O::TopRun || o == O::VideoMysteryBox || o == O::RealPVPVideoMysteryBox) ? "Tap to continue"
                                                                                          : "Tap to open";
    }
    if (BoughtBatchRunning() || _look.box.empty() || _rewardsToUnlock[0].origin == O::GoldBox)
        FingerReleased();
}

void CelebrationPopup::UpdateGui(const CelebrationReward& reward) {
    _look = LookFor(reward.origin);
    const bool keepsOpenArea = reward.origin == O::Notset || reward.origin == O::CharacterAndBoardUnlock ||
                               reward.origin == O::GoldBox || reward.origin == O::NormalAward ||
                               reward.origin == O::AvatarFrameUnlock || reward.origin == O::RedPacket;
    if (!keepsOpenArea) _openArea = _look.openArea;
    _skipArea = reward.origin != O::VideoMysteryBox && reward.origin != O::RealPVPVideoMysteryBox;
    for (auto box : kBoxes)
        if (auto* n = Find(std::string("BoxParent/") + std::string(box))) n->activate(box == _look.box);
    if (auto* n = Find("CoinCounter")) n->activate(_look.coinCounter);
    if (auto* n = Find("VideoButton")) n->activate(!_skipArea);
    if (auto* n = Find("BoxEffect")) n->activate(_look.boxEffect);
    if (auto* n = Find("Title")) {
        n->activate(!_look.title.empty());
        if (auto* l = n->get<ui::Label>())
            l->text = reward.isWelfare ? reward.welfareStr : std::string(_look.title);
    }
    if (!_look.background.empty())
        if (auto* n = Find("Background"); n && n->get<ui::Sprite>()) {
            auto& c = n->get<ui::Sprite>()->color;
            if (_look.background == "stripes")
                c = eng::Color{0.95f, 0.55f, 0.1f, 1};
            else if (_look.background == "awards")
                c = eng::Color{0.2f, 0.35f, 0.75f, 1};
            else if (_look.background == "characterEvent")
                c = eng::Color{0.55f, 0.2f, 0.7f, 1};
            else
                c = eng::Color{0.1f, 0.6f, 0.85f, 1};
        }
    if (auto* n = Find("ContinueLabel")) n->activate(!_look.box.empty() && _skipArea);
}

void CelebrationPopup::FingerPressed() {
    if (_isFingerPressed || !_openArea) return;
    _isFingerPressed = true;
}

void CelebrationPopup::FingerReleased() {
    if (_rewardsToUnlock.empty()) return;
    const auto& reward = _rewardsToUnlock[static_cast<std::size_t>(_currentReward)];
    if (reward.origin == O::TopRun && !_openingBoxNow) {
        // A model without the hand animation would never report its end: reveal at once.
        if (!topRunModelHasHandAnimation) StartReveal();
        _openArea = false;
        return;
    }
    if (_openingBoxNow) return;
    StartReveal();
}

void CelebrationPopup::OnTopRunAnimationFinished() {
    if (!_openingBoxNow) StartReveal();
}

void CelebrationPopup::StartReveal() {
    _openArea = false;
    _openingBoxNow = true;
    if (auto* n = Find("ContinueLabel")) n->activate(false);
    _revealRoutine = startRoutine(_ShowReward(_currentReward), "ShowReward");
}

void CelebrationPopup::SkipNow() {
    if (_maySetTimeScale) eng::Time::setTimeScale(SKIP_TIME_SCALE);
    if (_rewardsToUnlock.empty()) return;
    const auto& reward = _rewardsToUnlock[static_cast<std::size_t>(_currentReward)];
    if (reward.origin == O::VideoMysteryBox && !_videoClicked && !_openingBoxNow) _FinishOpening();
}

void CelebrationPopup::VideoMestreyboxButtonOnClick() {
    _videoClicked = true;
    if (auto* n = Find("VideoButton")) n->activate(false);
    // The video placement answers through the platform; headless it has played at once.
    FingerReleased();
}

void CelebrationPopup::GiveupVideoMysterybox() {
    SkipNow();
}

void CelebrationPopup::ShowRevealed(const CelebrationReward* reward, const std::string& big,
                                    const std::string& sub) {
    if (auto* n = Find("Prize")) {
        n->activate(reward != nullptr);
        if (reward)
            if (auto* l = n->get<ui::Label>()) l->text = big;
    }
    if (auto* n = Find("SubLabel")) {
        n->activate(reward != nullptr);
        if (auto* l = n->get<ui::Label>()) l->text = sub;
    }
    if (auto* n = Find("Glow")) n->activate(reward != nullptr && reward->origin != O::TopRun);
}

void CelebrationPopup::SetCount(int shown) {
    if (auto* n = Find("CountLabel")) {
        n->activate(shown >= 0);
        if (auto* l = n->get<ui::Label>()) l->text = shown >= 0 ? "+" + std::to_string(shown) : "";
    }
}

void CelebrationPopup::update() {
    if (_closeRequested) {
        _closeRequested = false;
        // A reward granted since the batch ended starts a new batch instead.
        if (RewardManager::rewardsToUnlockCount() > 0)
            SetupCelebrationScreen();
        else
            CloseCelebrationPopup();
        return;
    }
    if (_counting) {
        _countElapsed += eng::Time::delta();
        const float t = std::min(1.0f, _countElapsed / _countTime);
        SetCount(static_cast<int>(std::lround(_countFrom + (_countTo - _countFrom) * t)));
        if (t >= 1) _counting = false;
    }
    bool released = false;
    for (int i = 0; i < eng::Input::touchCount(); ++i)
        if (eng::Input::touch(i).phase == eng::TouchPhase::Ended) released = true;
    const bool back = eng::Input::getKeyDown(eng::KeyCode::Escape);
    if (released && _waitingForTap && !DoubleUpBusy()) _tapped = true;
    if (!_rewardsToUnlock.empty() && !_openingBoxNow && (released || back) && _openArea) {
        FingerPressed();
        FingerReleased();
    } else if (back && _skipArea && _openingBoxNow) {
        SkipNow();
    }
}

eng::Routine CelebrationPopup::_ShowReward(int index) {
    if (remainingOpenMysteryBoxTimes > 0 || remainingOpenSuperMysteryBoxTimes > 0 ||
        remainingOpenTreasureBoxTimes >= 1)
        eng::Time::setTimeScale(BOUGHT_BATCH_TIME_SCALE);
    const CelebrationReward reward = _rewardsToUnlock[static_cast<std::size_t>(index)];
    if (UnlocksAtOnce(reward)) {
        // The prize is paid at once; the rest of the batch goes back to the keeper in front of what
        // the payout queues, so that no reward of the batch is dropped.
        auto& rest = _rewardsToUnlock;
        std::vector<CelebrationReward> later(rest.begin() + index + 1, rest.end());
        auto queuedMeanwhile = RewardManager::GetAndClearRewardsToUnlock();
        PayoutReward(reward, true);
        auto fromPayout = RewardManager::GetAndClearRewardsToUnlock();
        for (auto& r : fromPayout) RewardManager::AddRewardToUnlock(r);
        for (auto& r : later) RewardManager::AddRewardToUnlock(r);
        for (auto& r : queuedMeanwhile) RewardManager::AddRewardToUnlock(r);
        _anotherReward = false;
        if (reward.origin == O::SuperMysteryBox && remainingOpenSuperMysteryBoxTimes > 0)
            --remainingOpenSuperMysteryBoxTimes;
        _revealRoutine = 0;
        _FinishOpening();
        co_return;
    }
    // The box opens and the prize flies in.
    _maySetTimeScale = _skipArea;
    if (auto* n = Find(std::string("BoxParent/") + std::string(_look.box))) n->activate(false);
    co_yield eng::ScaledSeconds{0.5f};
    const auto [big, sub] = LabelsFor(reward);
    ShowRevealed(&reward, big, sub);
    co_yield eng::ScaledSeconds{1.3f};
    co_yield eng::ScaledSeconds{0.5f};
    if (reward.rewardType == T::coins) {
        _countFrom = 0;
        _countTo = static_cast<float>(reward.amount);
        _countTime = 2.5f;
        _countElapsed = 0;
        _counting = true;
        co_yield eng::ScaledSeconds{2.5f};
        _counting = false;
        SetCount(reward.amount);
    } else if (reward.origin != O::CharacterUnlock && reward.origin != O::BoardUnlock &&
               reward.origin != O::Poster && reward.origin != O::Award && reward.origin != O::TopRun) {
        co_yield eng::ScaledSeconds{1.0f};
    }
    PayoutReward(reward, true);
    if (reward.origin != O::CharacterUnlock && reward.origin != O::BoardUnlock &&
        reward.origin != O::Poster && reward.origin != O::Award)
        co_yield eng::ScaledSeconds{1.0f};
    if (reward.origin == O::SuperMysteryBox && remainingOpenSuperMysteryBoxTimes > 0)
        --remainingOpenSuperMysteryBoxTimes;
    if (IsNormalBoxOrigin(reward.origin) && reward.origin != O::TreasureMysteryBox &&
        remainingOpenMysteryBoxTimes > 0)
        --remainingOpenMysteryBoxTimes;
    if (reward.origin == O::TreasureMysteryBox && remainingOpenTreasureBoxTimes > 0)
        --remainingOpenTreasureBoxTimes;
    if (reward.rewardType != T::poster) eng::Time::setTimeScale(1);
    if (auto* n = Find("ContinueLabel")) {
        n->activate(true);
        if (auto* l = n->get<ui::Label>()) l->text = "Tap to continue";
    }
    // The tap; a running bought batch goes on by itself except for a board or a character.
    _tapped = false;
    _waitingForTap = true;
    const bool batch = remainingOpenMysteryBoxTimes >= 1 || remainingOpenSuperMysteryBoxTimes >= 1 ||
                       remainingOpenTreasureBoxTimes >= 1;
    const bool needsTap = !batch || reward.rewardType == T::specialBoard || reward.rewardType == T::character;
    if (needsTap) OfferDoubleUp(reward);
    while (needsTap && (!_tapped || DoubleUpBusy())) co_yield eng::NextFrame{};
    _waitingForTap = false;
    WithdrawDoubleUp();
    if (reward.rewardType == T::poster) {
        while (!gameIsContinue) co_yield eng::NextFrame{};
        gameIsContinue = false;
    }
    _maySetTimeScale = false;
    _revealRoutine = 0;
    _FinishOpening();
}

void CelebrationPopup::_FinishOpening() {
    _openingBoxNow = false;
    _isFingerPressed = false;
    _videoClicked = false;
    _counting = false;
    if (!_anotherReward) {
        _rewardsToUnlock.clear();
        ShowRevealed(nullptr, "", "");
        SetCount(-1);
        _openArea = false;
        _skipArea = true;
        // Closing hides the popup, which ends its routines: not from inside the reveal that got here.
        if (RewardManager::rewardsToUnlockCount() < 1)
            _closeRequested = true;
        else
            SetupCelebrationScreen();
        return;
    }
    MoveNextBoxToFront();
}

void CelebrationPopup::MoveNextBoxToFront() {
    ++_currentReward;
    _anotherReward = _currentReward + 1 < _numberOfRewards;
    ShowRevealed(nullptr, "", "");
    SetCount(-1);
    const auto& reward = _rewardsToUnlock[static_cast<std::size_t>(_currentReward)];
    UpdateGui(reward);
    if (BoughtBatchRunning() || _look.box.empty() || reward.origin == O::GoldBox) FingerReleased();
}

void CelebrationPopup::CloseCelebrationPopup() {
    RewardManager::openCelebrationFromGameOverScreen = false;
    UIScreenController::ClosePopup();
    CloseCelebrationPopupEventHandler().invoke();
}

void CelebrationPopup::registerType() {
    eng::TypeRegistry::add<CelebrationPopup>(
        "CelebrationPopup",
        {UISCREEN_FIELDS(CelebrationPopup), ENG_FIELD(CelebrationPopup, topRunModelHasHandAnimation)});
}
