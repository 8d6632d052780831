#pragma once
// The blocks the challenge ranking screen places above its list: the normal block (period and days
// left, or the activity-over text), the offline block (try again, with a loading look for a few
// seconds after a retry), the own-rank cell, and the collect button of the result block, which pays a
// virtual reward through the celebration popup or starts the contact loop of a physical prize.
//
// Ownership: each is a component of the screen's layout; fields are links into it.
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/core/TypeRegistry.h"
#include "online/leaderboards/ChallengeRecords.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

class ChallengeManager;

class RealRankNormalStateHelper : public eng::Script {
  public:
    enum class NormalStateType { Ongoing = 0, WaitingForResults = 1, Over = 2, Normal = 3 };
    ui::Sprite* _background = nullptr;
    ui::Label* _weekLabel = nullptr;
    ui::Label* _statusLabel = nullptr;
    NormalStateType currentState = NormalStateType::Ongoing;
    bool hasFetchedTournament = false;
    // Where the week label stands on its anchor, when the layout asks for it (hasRecordOffset).
    float pixelOffset = 0;
    bool hasRecordOffset = false;

    static constexpr const char* AWARD_IN_PROGRESS_VALUE_HEX_COLOR = "[B4E0FFFF]";
    static constexpr const char* END_COLOR_SYMBOL = "[-]";

    void InitNormalState();
    void SetOverState(ChallengeManager& m);
    void SetNormalState(ChallengeManager& m);
    void SetOngoingState(ChallengeManager& m);
    // The status label stands right-aligned at the background's right edge.
    void PlaceStatus();
    // The week or month line and the days left beside it.
    void ShowWeekAndDaysLeft(ChallengeManager& m, const std::string& weekText);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class RealRankOfflineStateHelper : public eng::Script {
    ENG_MESSAGES(RealRankOfflineStateHelper, M("OnClick", &RealRankOfflineStateHelper::OnClick))
  public:
    enum class OfflineState { TryAgain = 0, Loading = 1 };
    ui::Label* _offlineText = nullptr;
    ui::Sprite* _offlineOverlay = nullptr;
    ui::Label* _connectionLabel = nullptr;
    ui::Label* _tryAgainText = nullptr;
    ui::Sprite* _tryAgainBackground = nullptr;
    ui::Sprite* _spinner = nullptr;
    int tryAgainOfflineLabelOffset = 20;
    int loadingOfflineLabelOffset = 70;
    int loadingTime = 5;

    void onEnable() override { SetState(OfflineState::TryAgain); }
    // An unknown value only logs.
    void SetState(OfflineState newState);
    // Asks for the announcement again and shows the loading look for loadingTime seconds.
    void OnClick();
    eng::Routine ResetAfterSeconds(int seconds);
    OfflineState state() const { return state_; }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  protected:
    // What a tap asks the server again for: the challenge announcement here.
    virtual void Retry();

  private:
    // The connection label's alignment and where it stands on its anchor.
    void PlaceConnectionLabel(bool loading);
    OfflineState state_ = OfflineState::TryAgain;
};

// The offline block's fields, for the registration of the blocks made on it.
#define OFFLINE_FIELD(H, m) \
    ::eng::field<H>(        \
        #m, static_cast<decltype(RealRankOfflineStateHelper::m) H::*>(&RealRankOfflineStateHelper::m))
#define OFFLINE_FIELDS(H)                                                                                   \
    OFFLINE_FIELD(H, _offlineText), OFFLINE_FIELD(H, _offlineOverlay), OFFLINE_FIELD(H, _connectionLabel),  \
        OFFLINE_FIELD(H, _tryAgainText), OFFLINE_FIELD(H, _tryAgainBackground), OFFLINE_FIELD(H, _spinner), \
        OFFLINE_FIELD(H, tryAgainOfflineLabelOffset), OFFLINE_FIELD(H, loadingOfflineLabelOffset),          \
        OFFLINE_FIELD(H, loadingTime)

// The same offline block for the other challenge layouts.
class ChallengeOffline : public RealRankOfflineStateHelper {
  public:
    static void registerType();
};

class RealRankPlayerCell : public eng::Script {
  public:
    ui::Sprite* _medal = nullptr;
    ui::Label* _rank = nullptr;
    ui::Sprite* spriteProfile = nullptr;
    ui::Label* _name = nullptr;
    ui::Label* _score = nullptr;
    ui::Sprite* _background = nullptr;

    // The own row of the challenge ranking.
    void InitCell();
    // The own row from a ranking's own entry (another ranking's, as the league's).
    void InitCell(const Chall::Interface::IChallengePlayer& me);
    void RankIsZero(const Chall::Interface::IChallengePlayer& me);
    void SetMedalForRank(int rank);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class RealRankResultButton : public eng::Script {
    ENG_MESSAGES(RealRankResultButton, M("OnClick", &RealRankResultButton::OnClick))
  public:
    ui::Label* weekLabel = nullptr;
    ui::Label* _3buttonLabel = nullptr;
    ui::Label* _4finishedLabel = nullptr;

    // The most mystery boxes one collection opens, whatever the server's count: far above any prize,
    // it only keeps a damaged count from queueing boxes without end. A negative count opens none.
    static constexpr int kMaxBoxes = 1000;

    void onEnable() override { SetWeekLabel(); }
    void SetWeekLabel();
    // Collects the reward once: the collected mark is stored with what it pays. A virtual reward of
    // kind 1 to 3 goes through the celebration popup (another kind of 3 or less has no reward type and
    // is skipped; a negative count from the server pays none), a higher kind opens mystery boxes (super
    // ones for kind 5); a physical prize starts the contact loop and stays collectable until the
    // contact upload.
    void OnClick();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    static void OpenCelebrationScreen(int kind, int amount);
    static void OpenMysteryBoxOrSuperMysteryBox(int kind, int amount);
    static void RefreshTopScreen();
};
