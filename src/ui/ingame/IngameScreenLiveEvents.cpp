// What the live features show on the in-run HUD: the banner of a character or board activity whose
// score the run reaches, the score-goal banners (each goal once per device), the weekly hunt's token
// counter, the worn treasures with the cooldowns of their automatic bonuses, and the trophy duel's top
// group with both heads, the time left and the tug-of-war bar.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include "pvp/net/IngameScreen_RealPVP.h"
#include "pvp/net/PVPHeadInformation.h"
#include "pvp/net/race/NetDirector.h"
#include "pvp/opponents/HInGameScene.h"

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Tween.h"
#include "events/activities/SpecificActivity.h"
#include "events/collection/WeeklyHuntManager.h"
#include "events/festival/ScoreActivityManager.h"
#include "events/lottery/TreasureMgr.h"
#include "framework/text/ProfileClock.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/leaderboards/ChallengeRankHelper.h"
#include "pvp/duel/PVPManager.h"
#include "pvp/duel/PVPRankItemHelper.h"
#include "run/character/AdditionManager.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FrontScreen.h"
#include "ui/ingame/GameOverScreen.h"
#include "ui/ingame/IngameScreen.h"

namespace {

// A null node is allowed, so callers can pass optional layout parts straight in. The state is
// compared first, which lets per-frame callers such as UpdateDuel ask for the same state
// repeatedly without calling the node again.
void activate(eng::Node* n, bool on) {
    if (n && n->isActiveSelf() != on) n->activate(on);
}

// Text is assigned only when it differs, so a label refreshed every frame is written only on a
// real change. A null label is skipped.
void setText(ui::Label* label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

// If the argument cannot be put into the text, the unformatted text is returned, so the caller
// still has something to show.
std::string format(std::string_view key, const std::string& arg) {
    std::string out;
    const std::string text = Strings::Get(key);
    return Strings::Format(text, {arg}, out) ? out : text;
}

// "#,###": thousands separated by commas.
std::string Thousands(int v) {
    std::string digits = std::to_string(v < 0 ? -v : v);
    // Working from the right keeps the positions still to come valid after each insert. For
    // 1234567 the commas go in at 4 and then 1, giving 1,234,567; with three digits or fewer the
    // loop does not run.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), ",");
    return v < 0 ? "-" + digits : digits;
}

}  // namespace

// The registry knows only the fields listed here, by name; a widget pointer added to the helper
// needs an entry of its own.
void IngameScreen::PVPHeadHelper::registerType() {
    eng::TypeRegistry::add<PVPHeadHelper>(
        "PVPHeadHelper", {ENG_FIELD(PVPHeadHelper, NickLabel), ENG_FIELD(PVPHeadHelper, RoleSprite),
                          ENG_FIELD(PVPHeadHelper, RoleTexture), ENG_FIELD(PVPHeadHelper, ScoreLabel),
                          ENG_FIELD(PVPHeadHelper, FrameObj)});
}

// ---- the character or board banner ----

void IngameScreen::InitSpecificActivityMessage() {
    // Cleared first, so that every early return below leaves the banner off.
    needToShowSpecificActivityMessage = false;
    SpecificActivity& activity = SpecificActivity::Instance();
    const auto& list = SpecificActivity::listActivitySystem;
    // The empty check also protects the list.front() call further down.
    if (activity.IsActivityFinished || list.empty()) return;
    const SpecificActivityItem* item = activity.GetActiveActivityItem();
    if (!item || item->hasFinished) return;
    PlayerInfo& profile = PlayerInfo::Instance();
    std::string name;
    // The first entry's sortId decides what the activity is about: 1 compares the current
    // character, 4 the current hoverboard, and any other value gives no banner.
    const int sort = list.front().sortId;
    if (sort == 1) {
        const Characters::CharacterType c = profile.Collection().currentCharacter();
        // The item must be of the matching kind and name exactly the character being played;
        // otherwise this run has no banner.
        if (item->activityType != 1 || item->roleName != NameOf(c)) return;
        if (const auto model = Characters::Find(c))
            name = Strings::Exists(model->name) ? Strings::Get(model->name) : std::string(model->englishName);
    } else if (sort == 4) {
        const Rovurirediz::BoardType b = profile.Boards().currentHoverboard();
        // Boards pair sortId 4 with activityType 3, unlike characters, where both numbers are 1.
        if (item->activityType != 3 || item->boardName != NameOf(b)) return;
        if (const auto board = Rovurirediz::Find(b))
            name = Strings::Exists(board->name) ? Strings::Get(board->name) : std::string(NameOf(b));
    } else {
        return;
    }
    needToShowSpecificActivityMessage = true;
    // A text not yet shown is kept along with its required score. UpdateLiveEvents empties the
    // text when it queues the banner, and only then is a new one built here.
    if (!specificActivityMessage.empty()) return;
    specificActivityScoreRequire = item->scoreRequire;
    specificActivityMessage =
        name + format("SPECIFIC_ACTIVITY_IN_GAME_MESSAGE", std::to_string(item->scoreRequire));
}

// ---- the weekly hunt ----

void IngameScreen::UpdateHuntLabel() {
    _currentWeekHuntPrize = WeeklyHuntManager::GetPrizeDataForPeriod(WeeklyHuntManager::GetActivePeriode());
    const WeeklyHuntManager::HuntPrizeData& period = _currentWeekHuntPrize;
    _huntMaxItems = period.itemsToColect;
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires. With 12
    // items collected out of 10 the label reads 10/10.
    _huntCollectedItems = std::clamp(period.itemsCollected, 0, std::max(0, _huntMaxItems));
    // The counts above are refreshed even when the layout has no label.
    if (!_huntAmountLabel) return;
    activate(&_huntAmountLabel->node(), WeeklyHuntManager::IsHuntStillActive());
    setText(_huntAmountLabel, std::to_string(_huntCollectedItems) + "/" + std::to_string(_huntMaxItems));
    // The gaps between label, background and icon are measured once, on the first call with a
    // label, and reused for every later width.
    if (!_hasCalculatedHuntLabelOffsets) {
        const float x = _huntAmountLabel->node().xform().localPosition().x;
        if (_huntLabelBg) _huntLabelFrontOffset = _huntLabelBg->node().xform().localPosition().x - x;
        if (_huntIcon) _huntLabelBackOffset = _huntIcon->xform().localPosition().x - x;
        _hasCalculatedHuntLabelOffsets = true;
    }
    // The label's text is set before this point because the width follows its printed size. With a
    // printed width of 50 and offsets of -15 and 25, the background becomes 50 + 15 + 25 + 20 =
    // 110 wide.
    if (_huntLabelBg)
        _huntLabelBg->width = static_cast<int>(
            std::lround(_huntAmountLabel->printedSize().x + std::fabs(_huntLabelFrontOffset) +
                        std::fabs(_huntLabelBackOffset) + HUNT_BG_EXTRA_SCALE));
}

// ---- worn treasures ----

bool IngameScreen::TreasureRules() {
    return PlayerInfo::Instance().Missions().missionCompletedSum() >= 2 &&
           OnlineSettings::instance().IsTreasureOpen() && Globals::hasSIM;
}

void IngameScreen::ShowTreasures(bool shown) {
    // The row is reached as the parent of the first cell, so without that cell or its parent there
    // is nothing to show or hide.
    if (TreasureDesItemSet.empty() || !TreasureDesItemSet[0] || !TreasureDesItemSet[0]->node().parent())
        return;
    eng::Node* row = TreasureDesItemSet[0]->node().parent();
    if (!shown) {
        activate(row, false);
        return;
    }
    PlayerInfoTreasures& treasures = PlayerInfo::Instance().Treasures();
    const std::vector<int>& wear = treasures.treasureWear();
    for (std::size_t i = 0; i < 3 && i < TreasureDesItemSet.size(); ++i) {
        TreasureDesItem* cell = TreasureDesItemSet[i];
        if (!cell) continue;
        // A slot past the end of the worn list and a negative entry both count as empty: the cell
        // is updated with -1 and its background dimmed to 0.4.
        const bool worn = i < wear.size() && wear[i] >= 0;
        cell->UpdateUI(worn ? TreasureMgr::GetTreasureID(wear[i]) : -1);
        if (cell->TreasureBg) cell->TreasureBg->setAlpha(worn ? 1.0f : 0.4f);
    }
    activate(row, true);
    // The row slides in again from the start of its tween.
    std::vector<ui::TweenPosition*> tweens;
    // The search is breadth-first, so the tween played is the one found nearest to the row; any
    // others are left alone.
    row->findAllInTreeBFS(tweens);
    if (!tweens.empty()) {
        tweens.front()->resetToBeginning();
        tweens.front()->playForward();
    }
}

void IngameScreen::UpdateTreasureCDTime() {
    // The list lives for one pass only: it keeps a bonus type already recorded from showing its
    // clock on a later treasure as well.
    shownBonusTypes_.clear();
    const TreasureMgr& treasures = TreasureMgr::Instance();
    const std::vector<int>& wear = PlayerInfo::Instance().Treasures().treasureWear();
    for (std::size_t i = 0; i < TreasureCDSet.size(); ++i) {
        ui::Sprite* overlay = TreasureCDSet[i];
        if (!overlay) continue;
        // Emptied before any check, so each way out of the loop body leaves the slot without a
        // cooldown.
        overlay->fillAmount = 0.0f;
        if (i >= wear.size()) continue;
        const TreasureConfig* config = treasures.GetTreasureConfigByKey(TreasureMgr::GetTreasureID(wear[i]));
        if (!config) continue;
        const std::pair<AdditionType, float> bonuses[2] = {{config->Rarity1, config->Value1},
                                                           {config->Rarity2, config->Value2}};
        for (std::size_t b = 0; b < 2; ++b) {
            const auto [type, value] = bonuses[b];
            const int key = static_cast<int>(type);
            if (!AdditionManager::IsAutoAdditionType(type) ||
                std::find(shownBonusTypes_.begin(), shownBonusTypes_.end(), key) != shownBonusTypes_.end())
                continue;
            // Only a bonus this treasure alone gives shows its clock.
            const float total = AdditionManager::GetValue(type);
            // A total equal to this treasure's own value means nothing else adds to the bonus.
            // With a value of 10 and a total of 15 the clock stays off. The second test also keeps
            // the division below from dividing by zero.
            if (std::fabs(total - value) >= 0.01f || total <= 0.0f) continue;
            // The overlay shows the share of time still to wait: 2.5 remaining of 10 fills a
            // quarter.
            overlay->fillAmount = AdditionManager::Instance().GetRemainTime(type) / total;
            if (b == 0) shownBonusTypes_.push_back(key);
        }
    }
}

// ---- show and frame ----

void IngameScreen::UpdateLiveEvents() {
    const GameStats* stats = GameStats::Instance();
    if (!stats) return;
    // Clearing the flag inside makes this fire once, on the first frame the score reaches the
    // requirement; an equal score is enough.
    if (needToShowSpecificActivityMessage && stats->score() >= specificActivityScoreRequire) {
        UIScreenController::QueueSlideIn(SlideInType::Mission, specificActivityMessage);
        needToShowSpecificActivityMessage = false;
        specificActivityMessage.clear();
    }
    ScoreActivityManager& goals = ScoreActivityManager::Instance();
    if (goals.HasActivityData() && goals.IsActivityActive() && !goals.HasReachedTopScore()) {
        // Activity 1 counts coins collected with the coin magnet; the others count score plus
        // converted coins.
        const bool magnet = goals.ActivityId() == 1;
        // The run's part is added to the progress already held in CurrentScore. With 100 held, 40
        // magnet coins and double coins active, progress is 100 + 40 * 2 = 180.
        const int progress =
            magnet ? goals.CurrentScore + stats->coinsCoinMagnet() *
                                              (PlayerInfo::Instance().Powerups().hasDoubleCoins() ? 2 : 1)
                   : goals.CurrentScore + stats->score() + stats->CoinToScoreConversion(stats->coins());
        for (const ScoreActivityManager::ScoreItem& goal : goals.ListScoreItem()) {
            if (progress < goal.scoreRequired) continue;
            // Goals known as announced are skipped without asking the preference store every frame.
            if (std::find(announcedGoals_.begin(), announcedGoals_.end(), goal.itemId) !=
                announcedGoals_.end())
                continue;
            // Remembered before the preference is read, so a goal announced in an earlier session
            // costs one lookup and is then skipped from memory.
            announcedGoals_.push_back(goal.itemId);
            // An old goal moves on to the next one instead of ending the loop, so it does not use
            // up this frame's single banner.
            if (eng::Prefs::getInt(ScoreGoalKey(goal.itemId), 0) != 0) continue;
            GameOverScreen::needToShowScoreActivityGreenIcon = true;
            FrontScreen::needToShowScoreActivityGreenIcon = true;
            const std::string text =
                Strings::Get(magnet ? "SCORE_ACTIVITY_FINISH_IN_GAME_1" : "SCORE_ACTIVITY_ITEM_STATE_2");
            UIScreenController::QueueSlideIn(SlideInType::TwoLineTip,
                                             text + "\n" + Thousands(goal.scoreRequired));
            // Stored on the device so the banner is not repeated after a restart, when
            // announcedGoals_ starts empty.
            eng::Prefs::setInt(ScoreGoalKey(goal.itemId), 1);
            break;  // at most one goal a frame
        }
    }
}

// ---- the real-time race ----

void IngameScreen::ShowRace(bool race) {
    // Switched in both directions, so leaving a race also hides its panel.
    activate(objRealPVP, race);
    if (!race || objRealPVP == nullptr) return;
    // The assigned script is preferred; the lookup on the panel's node is for a layout that leaves
    // the field empty.
    IngameScreen_RealPVP* panel = scriptRealPVP ? scriptRealPVP : objRealPVP->get<IngameScreen_RealPVP>();
    // A popup closing over the race shows the HUD again: only a new race resets the panel.
    if (panel == nullptr || !panel->TakeNewRace(NetDirector::GameStartTime)) return;
    // The name tags may be absent. When present they are hidden while the panel and its HUD are
    // set up, then shown and filled in for the new race.
    PVPHeadInformation* tags = PVPHeadInformation::Instan();
    if (tags != nullptr) tags->Hide();
    panel->Show();
    if (HInGameScene* hud = panel->hInGameScene()) hud->Show();
    if (tags != nullptr) {
        tags->Show();
        tags->InitInfo();
    }
}

// ---- the trophy duel ----

std::string IngameScreen::DuelTimeText(float secondsLeft) {
    // The fraction is cut off and negative time becomes 0: 89.9 gives 01:29 and -2 gives 00:00.
    // Minutes do not roll over into hours, so 3600 gives 60:00.
    const int s = std::max(0, static_cast<int>(secondsLeft));
    // Large enough for any int: the biggest value needs eight minute digits, the colon, two second
    // digits and the terminator.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", s / 60, s % 60);
    return buf;
}

int IngameScreen::DuelOwnScore() {
    const GameStats* stats = GameStats::Instance();
    return stats ? stats->score() + stats->CoinToScoreConversion(stats->coins()) : 0;
}

void IngameScreen::OnPvpScoreMultiplierChanged() {
    setText(PvpMultiplyLabel, "x" + std::to_string(PlayerInfo::Instance().Powerups().scoreMultiplier()));
}

void IngameScreen::ResizePvpCoinBox() {
    // Each character adds 13 units to a base of 30, so "0" gives 43 and "1250" gives 82. Call it
    // after the coin text changes, since the width is taken from the text.
    if (PvpCoinBg && PvpCoinLabel) PvpCoinBg->width = static_cast<int>(PvpCoinLabel->text.size()) * 13 + 30;
}

void IngameScreen::SetupDuel() {
    // Forgetting the last update lets the new duel's first UpdateProgressBar run at once instead
    // of waiting out the five seconds.
    lastUpdateProgressBarTime_.reset();
    setText(PvpCoinLabel, "0");
    ResizePvpCoinBox();
    const MatchPlayerData& match = PVPManager::Instance().MatchPlayer;
    // UpdateDuel hides a plain frame when it shows a rank frame, so both are brought back for the
    // next duel.
    for (PVPHeadHelper* head : {PvpHeadLeft, PvpHeadRight})
        if (head) activate(head->FrameObj, true);
    if (PvpHeadLeft) {
        setText(PvpHeadLeft->NickLabel, match.Me.Nick);
        PVPRankItemHelper::SetIcon(MyAvatarManager::Instance().CurrentAvatar(), PvpHeadLeft->RoleSprite,
                                   PvpHeadLeft->RoleTexture);
    }
    if (PvpHeadRight) {
        setText(PvpHeadRight->NickLabel, match.Other.Nick);
        // The previous opponent's picture is dropped before the new icon is requested, so it
        // cannot linger under the new name.
        if (PvpHeadRight->RoleTexture) PvpHeadRight->RoleTexture->texture = nullptr;
        PVPRankItemHelper::SetIcon(match.Other.HeadURL, match.Other.Role, PvpHeadRight->RoleSprite,
                                   PvpHeadRight->RoleTexture);
        // Shader and atlas go back to normal here because UpdateDuel turns them grey when an
        // opponent finishes, and nothing there turns them back.
        if (PvpHeadRight->RoleTexture) PvpHeadRight->RoleTexture->shader = PvpHeadNormalShader;
        if (PvpHeadRight->RoleSprite) PvpHeadRight->RoleSprite->atlas = PvpHeadNormalAtlas;
    }
    // Both rank frames start hidden; UpdateDuel shows them for players with trophies from the
    // previous season.
    activate(MyRankTex ? &MyRankTex->node() : nullptr, false);
    activate(OtherRankTex ? &OtherRankTex->node() : nullptr, false);
    OnPvpScoreMultiplierChanged();
}

void IngameScreen::UpdateProgressBar() {
    const double now = eng::Time::realtimeSinceStartup();
    // The bar moves at most once every five seconds of real time, while the score labels in
    // UpdateDuel follow every call.
    if (lastUpdateProgressBarTime_ && now - *lastUpdateProgressBarTime_ < 5.0) return;
    lastUpdateProgressBarTime_ = now;
    const Game* game = Game::Instance();
    const GameStats* stats = GameStats::Instance();
    // The bar weighs the plain scores; only the player's head label adds the coins' share.
    const double own = stats ? stats->score() : 0;
    // The own score is a double, so the addition is done in double and two large scores cannot
    // overflow an int.
    const double sum = own + (game ? game->PVPScore : 0);
    // Scores of 300 and 100 fill the bar to 0.75. While both are 0 it rests in the middle, which
    // also avoids dividing by zero.
    if (PvpProgressBar) PvpProgressBar->fillAmount = sum > 0.001 ? static_cast<float>(own / sum) : 0.5f;
}

void IngameScreen::UpdateDuel() {
    const Game* game = Game::Instance();
    if (!game) return;
    setText(PvpTimeLabel, DuelTimeText(game->PVPLeftTime()));
    UpdateProgressBar();
    if (PvpHeadLeft) setText(PvpHeadLeft->ScoreLabel, std::to_string(DuelOwnScore()));
    if (PvpHeadRight) setText(PvpHeadRight->ScoreLabel, std::to_string(game->PVPScore));
    const MatchPlayerData& match = PVPManager::Instance().MatchPlayer;
    setText(PvpOtherMultiplyLabel, "x" + std::to_string(match.Other.Multiply));
    // A finished opponent's head turns grey, its score staying on the label.
    if (PvpHeadRight && match.Other.IsEnd) {
        ui::Picture* picture = PvpHeadRight->RoleTexture;
        // The comparison keeps the shader from being assigned again on each later frame.
        if (picture && picture->shader != PvpHeadDeadShader) picture->shader = PvpHeadDeadShader;
        ui::Sprite* sprite = PvpHeadRight->RoleSprite;
        // Without a grey atlas the sprite keeps its normal one.
        if (sprite && pvpHeadGrayAtlas_ && sprite->atlas != pvpHeadGrayAtlas_)
            sprite->atlas = pvpHeadGrayAtlas_;
    }
    // The previous season's frames show from the end of the old ranking on; before it neither shows.
    if (ProfileClock::NowLocal() < ChallengeRankHelper::oldRankEndTime()) {
        activate(MyRankTex ? &MyRankTex->node() : nullptr, false);
        activate(OtherRankTex ? &OtherRankTex->node() : nullptr, false);
        return;
    }
    auto frame = [](const MatchPlayerData::MatchPlayer& p, ui::Sprite* rank,
                    IngameScreen::PVPHeadHelper* head) {
        // A player with no trophies from the previous season keeps the plain frame.
        if (!rank || p.PreTrophy < 1) return;
        // The frame lookup counts from one below the rank, so rank 3 asks for frame 2.
        rank->spriteName =
            PVPManager::GetFrameTexture(PVPManager::GetPvpLevelFromCup(p.PreTrophy, p.PreRank).Rank - 1);
        activate(&rank->node(), true);
        // The plain frame gives way to the rank frame, so the head never shows both.
        if (head) activate(head->FrameObj, false);
    };
    frame(match.Me, MyRankTex, PvpHeadLeft);
    frame(match.Other, OtherRankTex, PvpHeadRight);
}
