#pragma once
// One row of the awards screen: the award's title, its description or goal icons, the tier being worked
// on and the tiers reached, progress, the tier's key reward, a new or collectible sticker and, when the
// tier's goals are met, a collect button that pays the keys through the celebration popup. The next
// build of a collected cell animates the tier icon just earned. Also the awards screen that lists them,
// filling cells lazily as they scroll into view, and the awards introduction popup.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "meta/progression/awards/Award.h"
#include "ui/framework/UIScreen.h"

class ScrollViewHeightResizer;
namespace eng {
class ClipPlayer;
}  // namespace eng

namespace ui {
class Label;
class Meter;
class Sprite;
class Table;
}  // namespace ui

// A marker a layout may put on an award's row; it holds nothing and does nothing.
class AwardConfig : public eng::Script {};

// Shifts a label-and-icon group so that it sits about the middle of its parent.
class CenterLabelAndSpriteUnit : public eng::Script {
  public:
    void CenterUnit(float aditionalOffset);
    static void registerType();
};

class AwardCollectibleHelper : public eng::Script {
  public:
    ui::Sprite* _itemIconSprite = nullptr;
    eng::Node* _completeIcon = nullptr;
    eng::Node* _glitterOverlay = nullptr;
    ui::Sprite* _background = nullptr;
    void SetupAwardCollectible(const std::string& backgroundToUse, const std::string& itemIconName,
                               bool useGlitter, bool isItemCollected);
    void remapReferences(const eng::CloneMap& map) override;
};

class AwardTierHelper : public eng::Script {
  public:
    eng::Node* inactiveElementsParent = nullptr;
    eng::Node* activeElement = nullptr;
    void TierComplete(bool complete);
    bool isComplete() const { return activeElement && activeElement->isActiveSelf(); }
    void remapReferences(const eng::CloneMap& map) override;
};

class AwardCellHelper : public eng::Script {
    ENG_MESSAGES(AwardCellHelper, M("CollectRewardClicked", &AwardCellHelper::CollectRewardClicked))
  public:
    using Award = com::tovrik::awards::Award;
    enum class AwardCellState {
        NotSet = 0,
        SocialNetworksLocked = 1,
        PreviewInProgress = 2,
        InProgress = 3,
        Collectible = 4,
        PreviewFinished = 5,
        Finished = 6
    };
    static constexpr const char* AWARD_IN_PROGRESS_DESCRIPTION_HEX_COLOR = "[2486BB]";
    static constexpr const char* AWARD_IN_PROGRESS_VALUE_HEX_COLOR = "[004A7D]";
    static constexpr const char* AWARD_COMPLETE_DESCRIPTION_HEX_COLOR = "[549133]";
    static constexpr const char* AWARD_COMPLETE_VALUE_HEX_COLOR = "[015A01]";
    static constexpr const char* END_COLOR_SYMBOL = "[-]";
    // Played, softly, as a tier's icon turns reached.
    std::string _awardTierUnlockSound = "Sounds/UI/Fanfare";
    float soundVolume = 0.1f;
    float soundPitch = 1;
    static constexpr eng::Color32 COMPLETED_TITLE_TEXT_COLOR{1, 90, 1, 255};
    static constexpr eng::Color32 ACTIVE_TITLE_TEXT_COLOR{0, 74, 125, 255};
    static constexpr eng::Color32 ACTIVE_TITLE_TEXT_SHADOW_COLOR{229, 234, 238, 255};
    static constexpr eng::Color32 COMPLETED_TITLE_TEXT_SHADOW_COLOR{232, 248, 228, 255};
    static constexpr eng::Color32 COLLECTIBLE_SEGMENT_BACKGROUND_COLOR{142, 206, 242, 180};
    static constexpr eng::Color32 PROGRESS_SEGMENT_BACKGROUND_COLOR{170, 190, 204, 180};
    static constexpr eng::Color32 COMPLETE_SEGMENT_BACKGROUND_COLOR{146, 231, 127, 180};
    static constexpr eng::Color32 REWARD_BIG_BACKGROUND_FINISHED_COLOR{90, 124, 90, 255};
    static constexpr eng::Color32 REWARD_BIG_BACKGROUND_IN_PROGRESS_COLOR{99, 116, 128, 255};
    static constexpr eng::Color32 REWARD_BIG_BACKGROUND_COLLECTIBLE_COLOR{91, 116, 134, 255};
    static constexpr eng::Color EFFECT_INITIAL_COLOR{1, 1, 1, 0};

    AwardCollectibleHelper* _mainGoalElementsHelper = nullptr;
    eng::Node* _expandedParent = nullptr;
    eng::Node* _missionIconsDescriptionParent = nullptr;
    eng::Node* _collectButtonParent = nullptr;
    eng::Node* _progressBarParent = nullptr;
    eng::Node* _progressBarFG = nullptr;
    eng::Node* _tieredParent = nullptr;
    eng::Node* _rewardContentParent = nullptr;
    eng::Node* _stickerParent = nullptr;
    ui::Label* _missionTitle = nullptr;
    ui::Label* _missionTextDescription = nullptr;
    ui::Label* _collectButtonLabel = nullptr;
    ui::Label* _previewCompleteLabel = nullptr;
    ui::Label* _lockedMessageLabel = nullptr;
    ui::Label* _inMysteryBoxLabel = nullptr;
    ui::Label* _progressAmount = nullptr;
    ui::Label* _rewardAmount = nullptr;
    ui::Label* _stickerLabel = nullptr;
    ui::Sprite* _cellBackground = nullptr;
    ui::Sprite* _progressIconsBG = nullptr;
    ui::Sprite* _rewardBigBG = nullptr;
    ui::Sprite* _tierEffectSprite = nullptr;
    ui::Sprite* _noTierEffectSprite = nullptr;
    ui::Sprite* _mysteryBoxIcon = nullptr;
    ui::Sprite* _stickerIconSprite = nullptr;
    ui::Sprite* _stickerSprite = nullptr;
    ui::Meter* _progressBarSlider = nullptr;
    AwardTierHelper* _notTieredParent = nullptr;
    std::vector<AwardTierHelper*> _tierIconHelpers;
    std::vector<AwardCollectibleHelper*> _goalIcons;
    CenterLabelAndSpriteUnit* centerer = nullptr;
    // Loops while the tier can be collected.
    eng::ClipPlayer* wiggleAnimation = nullptr;
    std::vector<std::string> _mainTierGoalSpriteNames{"icon_bronze_can", "icon_silver_can", "icon_gold_can",
                                                      "icon_diamond_can"};
    // The box pictures of the two old-trophy awards: the mystery box's, the super mystery box's.
    std::vector<std::string> _mysteryBoxIconNames{"icon_MysteryBox_big", "icon_bigSuperMysteryBox"};

    void InitCell(Award* award, bool isConnectedToFacebook, bool isConnectedToGameCenter);
    void SetupCellContent();
    void CollectRewardClicked();
    AwardCellState GetCellState() const;
    int GetNbToAnimate() const;
    std::string FindBackgroundToUse(bool mainGoalIcon) const;
    bool HasSetupCellContent() const { return _hasSetupCellContent; }
    AwardCellState cellState() const { return _currentCellState; }
    Award* award() const { return current(); }
    bool wiggling() const { return _wiggle; }

    void onDisable() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void SetupCellStructure();
    void SetupCellColors();
    eng::Routine AnimateChangingOfTierSprite(eng::Ref<ui::Sprite> effectSprite,
                                             eng::Ref<AwardTierHelper> tier);
    eng::Routine AnimateEffectColor(eng::Ref<ui::Sprite> sprite, eng::Color color1, eng::Color color2,
                                    float speedFactor);

    Award* current() const;

    std::optional<com::tovrik::awards::AwardId> _awardId;
    AwardCellState _currentCellState = AwardCellState::NotSet;
    bool _hasManyTiers = false;
    bool _enablePreview = false;
    bool _isConnectedToFacebook = false;
    bool _isConnectedToGameCenter = false;
    float _animationLerpFactor = 0;  // the progress of the running colour blend
    bool _hasSetupCellContent = false;
    bool _wiggle = false;
};

// The awards list: a clipped panel that scrolls, the table of rows under it (_tableGO) and, on the
// layout's list node, the fitter that sizes the list to the screen's height.
class AwardsScreen : public UIScreen {
  public:
    eng::Node* _tableGO = nullptr;
    ScrollViewHeightResizer* _scrollViewHeightResizer = nullptr;  // optional
    static constexpr float kCellSpacing = 110;                    // from one row's centre to the next
    std::string _trophyMissionPrefab;
    std::string _facebookLoginPrefab;
    // Named by the layout; the list never shows a game-centre row.
    std::string _gameCenterLoginPrefab;
    std::string listTitleComponent;
    int initAwardCellHelpersAmount = 5;
    // The list's top edge moves down and its bottom edge up by these on a notched screen.
    static constexpr float kNotchTopOffset = 20;
    static constexpr float kNotchBottomOffset = 16;

    void Init() override;
    void Show() override;
    void Hide() override;
    void update() override;
    void LoadAwards();
    const std::vector<AwardCellHelper*>& cells() const { return listAwardCellHelpers; }
    bool isReturningFromCelebration() const { return _isReturningFromCelebration; }

    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void InsertTitle(int& position);
    void InsertSocialNetworkButtons(int& position);
    void InsertAndSetupCellForMission(AwardCellHelper::Award* award, int& position);
    void OnScreenChanged(const std::string& screenName);
    void ApplyNotchOffsets();

    eng::Node* scrollPanel = nullptr;  // the parent of _tableGO
    // The table of _tableGO, which lays the rows out one under the other in the order of their names.
    ui::Table* _uiTable = nullptr;
    bool _hasSetiPhoneXOffsetsIfNecessary = false;
    eng::ScopedConnection _listFitted;  // on a notched screen: each fit of the list keeps the offsets
    bool _allowedToInsertFacebookElement = false;
    bool _allowedToInsertGameCenterElement = false;
    bool _isReturningFromCelebration = false;
    std::vector<AwardCellHelper*> listAwardCellHelpers;
    eng::ScopedConnection _screenChanged, _popupClosed;
    eng::ScopedConnection _friendsChanged;  // while shown: a new friend list rebuilds the rows
};
