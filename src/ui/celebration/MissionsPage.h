#pragma once
// The missions page of the challenges screen: the current mission set as three mission cells under a
// header with the mission level, the score multiplier and the set's progress dots. A completed mission
// fills the next dot; a completed set plays the set sequence: the last dot, the reward bounce, the
// multiplier raise (storyline sets only), the new set's cells sliding in over the old ones, the dots
// emptied. Everything runs on real time.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/celebration/ChallengesScreen.h"
#include "ui/celebration/MissionCell.h"

class MissionsPage : public Page {
  public:
    static constexpr int PAGE_INDEX = 1;
    static constexpr int MAX_MULTIPLIER = 30;
    static constexpr int MISSION_COUNT_IN_SET = 3;
    static constexpr float kCellIn = -350, kCellMain = 0, kCellOut = 350;

    std::string _topPrefab;
    std::string _missionCellPrefab;
    std::string _setProgressPrefab;
    std::vector<Layout*> _missionCellLayouts;
    float _cellAnimationDuration = 1;
    float _cellAnimationDelay = 0.1f;

    static FooterButton::FooterPayload ButtonPayload();
    void Init(ui::Widget* pageGuideWidget) override;
    void Show() override;
    void Hide() override;
    FooterButton::FooterPayload GetButtonPayload() const override { return ButtonPayload(); }

    int GetCurrentSetIndex() const { return _currentSet % 2; }
    int GetOtherSetIndex() const { return (_currentSet + 1) % 2; }
    float GetTotalMissionCellAnimationTime() const {
        return 2 * _cellAnimationDelay + _cellAnimationDuration;
    }
    void OnMissionCellAnimationComplete(int completedMissionsCount);

    PageTop* top() const { return _top.get(); }
    MissionSetProgress* missionSetProgress() const { return _missionSetProgress.get(); }
    // The cells of a slot (0 or 1); a destroyed cell reads as null.
    std::vector<MissionCell*> cells(int slot) const;
    int cellHeight() const { return _cellHeight; }
    bool missionCompleteAnimationInProgress() const { return _missionCompleteAnimationInProgress; }
    int currentMissionSetCompletedSum() const { return _currentMissionSetCompletedSum; }

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void CalculateCellHeight();
    void RefreshMissionInfos();
    void CreateNewMissionCells();
    void RefreshCurrentCells();
    void ResetCellPositions();
    void DestroyOtherMissionCells();
    void RefreshPageTitles(bool useEffect);
    eng::Routine MissionCompleteAnimation(int count);
    void AnimateNewMissionSet();
    eng::Routine AnimateCell(eng::Ref<eng::Node> cell, float delay, float startX, float endX,
                             bool destroyOld);

    eng::Ref<PageTop> _top;
    eng::Ref<MissionSetProgress> _missionSetProgress;
    PageTop::EventsPageTopPayload _topPayload;
    int _currentSet = 0;
    int _cellHeight = 0;
    std::array<std::array<MissionInfo, 3>, 2> _missionInfos{};
    std::array<std::vector<eng::Ref<MissionCell>>, 2> _missionCells;
    int _currentMissionSetCompletedSum = 0;
    bool _missionCompleteAnimationInProgress = false;
};
