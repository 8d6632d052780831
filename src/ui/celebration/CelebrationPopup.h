#pragma once
// The popup "CelebrationPopup": takes the rewards waiting in the reward keeper as one batch, shows
// each in its slot (inside its box, or at once for a reward without one), reveals it, pays it into the
// profile and waits for a tap; after the last reward it starts a new batch when rewards arrived
// meanwhile, else it closes and raises its close event. While it is up it owns the engine's time
// scale: 1, 2.5 while a bought batch is revealed, 4 after a skip, and the old value again on hide.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Tween.h"
#include "events/collection/WeeklyHuntManager.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/progression/MysteryBox.h"
#include "online/leaderboards/BragCelebration.h"
#include "online/platform/ScreenShot.h"
#include "pvp/core/RealPVPVideoMysteryBoxButton.h"
#include "shop/ads/VideoButtons.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/celebration/MysteryBoxDoubleUp.h"
#include "ui/framework/UIScreen.h"
#include "ui/wardrobe/UIModelController.h"

namespace eng {
class Camera;
class MeshRenderer;
class RenderTarget;
class Texture2D;
}  // namespace eng
namespace ui {
class Label;
class Picture;
class Sprite;
class Widget;
}  // namespace ui
class CelebrationPopupLabelTemplate;
class AvatarItem;
class HUIPlayer;
class HUIShare;
class RedPacketCelebrationButtonHelper;
class BragCelebrationOverlay;
class SuperMysteryBoxEffect;
class TopRunIdleAnimation;

// How the popup looks for a reward of one origin.
struct CelebrationLook {
    // The box kind shown in the slot; empty for a reward shown without a box.
    std::string_view box;
    bool coinCounter = false;
    // "normal", "stripes", "awards" or "characterEvent"; empty keeps the current background. The awards
    // and character-event looks reset to normal first, then show their own picture.
    std::string_view background;
    // The name of the title node shown above the reward; empty for none.
    std::string_view title;
    // Whether a tap on the box opens it; a reward without an open area is revealed at once or
    // waits for its video.
    bool openArea = false;
    // The reward kind glows behind its box (the super box effect).
    bool boxEffect = false;
};

class CoinBoxSizer;

class CelebrationPopup : public UIPopUpScreen, public DoubleRewardHandler {
    ENG_MESSAGES(
        CelebrationPopup, M("BuyMysteryBox", &CelebrationPopup::BuyMysteryBox),
        M("BuySuperMysteryBox", &CelebrationPopup::BuySuperMysteryBox),
        M("BuyTreasureMysteryBoxOnce", &CelebrationPopup::BuyTreasureMysteryBoxOnce),
        M("AwardSuperBox", &CelebrationPopup::AwardSuperBox),
        M("PrizeListNormalClicked", &CelebrationPopup::PrizeListNormalClicked),
        M("PrizeListSuperClicked", &CelebrationPopup::PrizeListSuperClicked),
        M("PrizeListTokenClicked", &CelebrationPopup::PrizeListTokenClicked),
        M("PrizeListMiniClicked", &CelebrationPopup::PrizeListMiniClicked),
        M("ClosePrizeList", &CelebrationPopup::ClosePrizeList),
        M("HidePrizeButtons", &CelebrationPopup::HidePrizeButtons),
        M("ResetBoxBtnPos", &CelebrationPopup::ResetBoxBtnPos), M("HideModel", &CelebrationPopup::HideModel),
        M("HideSpecialBoard", &CelebrationPopup::HideSpecialBoard),
        M("HideCelebrationTunnel", &CelebrationPopup::HideCelebrationTunnel),
        M("SetBuySuperMysteryBoxButtonPosition", &CelebrationPopup::SetBuySuperMysteryBoxButtonPosition),
        M("VideoMestreyboxButtonOnClick", &CelebrationPopup::VideoMestreyboxButtonOnClick),
        M("RealPVPVideoMestreyboxButtonOnClick", &CelebrationPopup::RealPVPVideoMestreyboxButtonOnClick),
        M("GiveupVideoMysterybox", &CelebrationPopup::GiveupVideoMysterybox),
        M("SkipRealPVPVideo", &CelebrationPopup::SkipRealPVPVideo), M("OnShare", &CelebrationPopup::OnShare),
        M("StopWaitingForInput", &CelebrationPopup::StopWaitingForInput))
  public:
    static constexpr float MOVE_IN_NEXT_CELEBRATION_DURATION = 0.35f;
    static constexpr float BOX_IDLE_ANIM_SPEED = 2;
    static constexpr float BOX_IDLE_ANIM_AMOUNT = 10;
    static constexpr float BOX_IDLE_ANIM_END_SPEED = 20;
    static constexpr const char* STRIPE_COROUTINE_NAME = "AnimateStripes";
    // The continue label's fade-in after a reveal; a doubling that starts stops it.
    static constexpr const char* CONTINUE_FADE = "ContinueFade";
    static constexpr const char* POPUP_PATH = "Prefabs/Popups/";
    // The 3D stage: slots and effects in the model camera's units (at the front slot one unit is about
    // one unit of the 2D layout).
    static constexpr eng::Vec3 FIRST_SLOT_POSITION{0, 15, -50};
    static constexpr eng::Vec3 OTHER_SLOT_OFFSET{0, 0, 9370};
    static constexpr eng::Vec3 SUPERBOX_EFFECT_POSITION{0, 0, 180};
    static constexpr eng::Color EFFECT_INITIAL_COLOR{1, 1, 1, 0};
    // Far below the run's track, which its cameras never reach; only the model camera draws the layer.
    static constexpr eng::Vec3 STAGE_POSITION{0, -100000, 0};
    // Where the model controller's backdrop stands in the stage: behind the front slot.
    static constexpr eng::Vec3 BACKDROP_POSITION{0, 0, 150};
    static constexpr int MODEL_VIEW_WIDTH = 640;
    static constexpr int MODEL_VIEW_HEIGHT = 360;
    static constexpr float REMOVE_CELEBRATION_POPUP_AFTER_OPEN = 0.7f;
    static constexpr float BOUGHT_BATCH_TIME_SCALE = 2.5f;
    static constexpr float SKIP_TIME_SCALE = 4.0f;
    // Boxes the buy-again offers buy at once: the debug panel's count when it set one, else 10.
    static constexpr int DEFAULT_BUY_BOX_TIMES = 10;
    static int BUY_MYSTERY_BOX_TIMES();
    static int BUY_SUPER_MYSTERY_BOX_TIMES();

    // Raised each time the popup closes itself.
    static eng::Event<>& CloseCelebrationPopupEventHandler();
    // A one-shot follow-up: run once and cleared when the popup hides.
    static inline std::function<void()> onClose;
    // The celebration's share popups: the red-packet share may show; the picture share popup shows only
    // while canShowSharePopup is set; the red-packet popup was closed. The copy of the continue label
    // the share popups enable again when they close.
    static inline bool canShowHongbaoPopup = false;
    static inline bool canShowSharePopup = false;
    static inline bool isShowSharePopup = false;
    // Weak: the label goes with its popup, and the share screen may read it after that.
    static inline eng::Ref<ui::Label> continueLabelClone;

    static CelebrationLook LookFor(CelebrationRewardOrigin origin);
    // Where the continue text stands for a batch whose last reward has that origin, on a screen of
    // that size in pixels (a little higher or lower by the screen's shape).
    static eng::Vec3 ContinueLabelPosition(CelebrationRewardOrigin origin, int width, int height);
    // Counts a reveal of a box of these origins in the statistics the box awards read.
    static void CountOpenedBox(CelebrationRewardOrigin origin);
    // A coin reward from a box that reaches the box kind's jackpot threshold.
    static bool isJackpot(const CelebrationReward& reward, bool canIsJackPot);
    // Pays the reward into the profile; with allowRemove it also leaves the pending list. Saves.
    static void PayoutReward(const CelebrationReward& reward, bool allowRemove);
    // Raised after a reward was paid and the profile saved, with the reward (a red packet's, which
    // pays nothing here, is not reported).
    static eng::Event<const CelebrationReward&>& OnRewardPaid();
    // The box model a reward of that origin stands in; empty for none.
    std::string BoxPrefabFor(CelebrationRewardOrigin origin) const;
    // The hunt's hidden prize stands in the box of the hunt's running period: blue for the first, green
    // for the second, red for the third (blue, logged, outside them).
    std::string HiddenPrizeBoxFor(WeeklyHuntManager::PrizePeriodId period) const;
    // The great-wall title: the running activity's title, then the prize title.
    static std::string GreatWallTitle();
    // The background picture of a look ("normal", "stripes", ...).
    static std::string BackgroundFor(std::string_view background);
    // The prize model template of a reward (a fallback to the coins for a type without its own model).
    std::string ChooseRewardPrefab(const CelebrationReward& reward) const;
    // Queues the popup unless it already heads the popup queue.
    static void QueueMysteryBox();
    // Every model template the popup may clone: its boxes, prize models and effects.
    std::vector<std::string> ModelPaths() const;

    void Init() override;
    void ScreenData(const std::vector<std::any>& args) override;
    // Rewards wait to be revealed, or a batch cut short by a popup over it comes back to close itself.
    bool HasSomethingToShow() const override;
    void Show() override;
    void Hide() override;
    bool ShouldShowTopBar() override { return false; }
    void update() override;

    // A touch area of the popup. The whole screen is the area: the popup reads the touches itself
    // each frame and acts on a release while the area is enabled.
    struct TouchArea {
        bool enabled = false;
    };
    // A tap opens the box in front (or goes on with a reward shown without one).
    TouchArea openButtonCollider;
    // A tap during a reveal hurries it on; off while a video box waits for its video.
    TouchArea skipButtonCollider{true};
    // A tap on a reward shown goes on; off while a doubling plays, from its flash to its new label.
    TouchArea continueButtonCollider{true};

    // The touch areas (also the back key).
    void FingerPressed();
    void FingerReleased();
    void SkipNow();
    // The back key: opens or skips as a tap would, and ends a wait for the player's choice once.
    void BackPressed();
    bool skipWaitBackButtonPressed = false;
    // The red packet just drawn is to be revealed again with its content.
    bool m_needShowRedPacketAward = false;
    // The continue area: the tap the reveal waits for (off while an offer or a doubling holds it).
    void ContinueTapped() {
        // The tap that comes back from a celebration share ends the share, not the reveal.
        if (ScreenShot::isBrag) {
            ScreenShot::isBrag = false;
            return;
        }
        if (continueButtonCollider.enabled && !DoubleUpBusy() && !shareTopRun) _tapped = true;
    }
    bool tapped() const { return _tapped; }
    // A red-packet award shown unpaid waits for its buttons: paid (free or bought) or skipped, the
    // reveal goes on; taps meanwhile do nothing.
    RedPacketCelebrationButtonHelper* m_redPacketButtonHelper = nullptr;
    void OnDrawRedPacketAward();
    void SkipRedPacketAward();
    bool redPacketChoicePending() const { return _redPacketChoicePending; }
    // The video buttons of the two video boxes: the box opens once its own placement's video has played.
    void VideoMestreyboxButtonOnClick();
    void RealPVPVideoMestreyboxButtonOnClick();
    // Skips a race video box whose video was not started: it ends unpaid.
    void SkipRealPVPVideo();
    bool clickVideoMestreyboxButton = false;
    bool clickRealPVPVideoMestreyboxButton = false;
    void GiveupVideoMysterybox();
    // The top-run model's hand animation has played.
    void OnTopRunAnimationFinished();
    // The share of a weekly top run: its button opens the share panel with the player's card in the
    // picture; taps do not go on with the reveal until the panel has closed (and 0.1 s more).
    void OnShare();
    void EndShare() { shareTopRun = false; }
    // The share ends with the reveal: the panel closes and the share button goes.
    void CloseShare();
    bool shareTopRun = false;
    eng::Node* topRunShare = nullptr;
    eng::Node* shareBtn = nullptr;
    HUIShare* hUIShare = nullptr;
    HUIPlayer* hUIPlayer = nullptr;
    // The reveal waits for the player's choice of a double-up or a red packet: until a continue tap, the
    // red packet's buttons or the back key end it (the back key once).
    bool ShouldWaitForInput();
    void StopWaitingForInput();
    bool isWaitingForInput = false;
    // Plays the character's high five (or its miss), then reveals the tournament reward; a model
    // without the hand animation reveals at once.
    void PlayTopRunAnimation(bool didHighFive);

    // State other parts of the popup and the tests read.
    const std::vector<CelebrationReward>& rewardsToUnlock() const { return _rewardsToUnlock; }
    int currentReward() const { return _currentReward; }
    bool anotherReward() const { return _anotherReward; }
    bool openingBoxNow() const { return _openingBoxNow; }
    bool openAreaEnabled() const { return openButtonCollider.enabled; }
    bool waitingForTap() const { return _waitingForTap; }
    int batchesStarted() const { return _batches; }
    const CelebrationLook& look() const { return _look; }
    // The offers to double the revealed prize (children of the layout; none in a bare popup).
    MysteryBoxDoubleUpButton* doubleUpButton() const { return _mysteryBoxDoubleUpButton; }
    MysteryBoxDoubleUpPopup* doubleUpPopup() const { return _doubleUpPopup; }

    int remainingOpenMysteryBoxTimes = 0;
    int remainingOpenSuperMysteryBoxTimes = 0;
    int remainingOpenTreasureBoxTimes = 0;
    // A top-run model that plays a hand animation; without one the reveal starts at once.
    bool topRunModelHasHandAnimation = false;
    bool gameIsContinue = false;

    // The boxes a reward stands in until it is opened (template paths, set by the layout).
    std::string mysteryBoxPrefab = "Prefabs/Celebration/Boxes/MysteryBox";
    std::string superMysteryBoxPrefab = "Prefabs/Celebration/Boxes/SuperMysteryBox";
    std::string videoMysteryBoxPrefab = "Prefabs/Celebration/Boxes/VideoMysteryBox";
    std::string tokenMysteryBoxPrefab = "Prefabs/Celebration/Boxes/TokenMysteryBox";
    std::string miniMysteryBoxPrefab = "Prefabs/Celebration/Boxes/MiniMysteryBox";
    std::string birthdayBoxPrefab = "Prefabs/Celebration/Boxes/BirthdayBox";
    std::string goldBoxPrefab = "Prefabs/Celebration/Boxes/GoldBox";
    std::string achievementBagPrefab = "Prefabs/Celebration/Boxes/AchievementBag";
    std::string hiddenPrizePrefab_blue = "Prefabs/Celebration/Boxes/HiddenPrize_blue";
    std::string hiddenPrizePrefab_green = "Prefabs/Celebration/Boxes/HiddenPrize_green";
    std::string hiddenPrizePrefab_red = "Prefabs/Celebration/Boxes/HiddenPrize_red";

    // The reward models (template paths, set by the layout).
    std::string rewardCoins = "Prefabs/Celebration/Rewards/Coins";
    std::string rewardCoinsJackpot = "Prefabs/Celebration/Rewards/CoinsJackpot";
    std::string rewardBoardToken = "Prefabs/Celebration/Rewards/BoardToken";
    std::string rewardTokenSlick = "Prefabs/Celebration/Rewards/TokenSlick";
    std::string rewardTokenNimble = "Prefabs/Celebration/Rewards/TokenNimble";
    std::string rewardTokenFresh = "Prefabs/Celebration/Rewards/TokenFresh";
    std::string rewardTokenSpike = "Prefabs/Celebration/Rewards/TokenSpike";
    std::string rewardTokenKestrel = "Prefabs/Celebration/Rewards/TokenKestrel";
    std::string trophyDiamond = "Prefabs/Celebration/Rewards/TrophyDiamond";
    std::string trophyGoldBar = "Prefabs/Celebration/Rewards/TrophyGoldBar";
    std::string trophyChainClock = "Prefabs/Celebration/Rewards/TrophyChainClock";
    std::string trophyChainDollar = "Prefabs/Celebration/Rewards/TrophyChainDollar";
    std::string trophyGoldSkull = "Prefabs/Celebration/Rewards/TrophyGoldSkull";
    std::string trophyHeadphones = "Prefabs/Celebration/Rewards/TrophyHeadphones";
    std::string trophyLPBlack = "Prefabs/Celebration/Rewards/TrophyLPBlack";
    std::string trophyTapeBlack = "Prefabs/Celebration/Rewards/TrophyTapeBlack";
    std::string rewardPowerupHoverboard = "Prefabs/Celebration/Rewards/PowerupHoverboard";
    std::string rewardPowerupHeadstart500 = "Prefabs/Celebration/Rewards/PowerupHeadstart500";
    std::string rewardPowerupHeadstart2000 = "Prefabs/Celebration/Rewards/PowerupHeadstart2000";
    std::string rewardPowerupScoreBooster = "Prefabs/Celebration/Rewards/PowerupScoreBooster";
    std::string rewardSpecialBoard = "Prefabs/Celebration/Rewards/SpecialBoard";
    std::string rewardKey = "Prefabs/Celebration/Rewards/Key";
    std::string rewardGoldKey = "Prefabs/Celebration/Rewards/GoldKey";
    std::string rewardTreasureTickHero = "Prefabs/Celebration/Rewards/TreasureTickHero";
    std::string rewardTreasureTickLegend = "Prefabs/Celebration/Rewards/TreasureTickLegend";
    std::string rewardBronzeCan = "Prefabs/Celebration/Rewards/BronzeCan";
    std::string rewardSilverCan = "Prefabs/Celebration/Rewards/SilverCan";
    std::string rewardGoldCan = "Prefabs/Celebration/Rewards/GoldCan";
    std::string rewardDiamondCan = "Prefabs/Celebration/Rewards/DiamondCan";
    std::string collectActivityPrefab = "Prefabs/Celebration/Rewards/CollectActivity";
    std::vector<std::string> rewardsTopRun{
        "Prefabs/Celebration/Rewards/TopRun1", "Prefabs/Celebration/Rewards/TopRun2",
        "Prefabs/Celebration/Rewards/TopRun3", "Prefabs/Celebration/Rewards/TopRun4",
        "Prefabs/Celebration/Rewards/TopRun5"};
    std::string glowEffectPrefab = "Prefabs/Celebration/Effects/GlowEffect";
    std::string superMysteryBoxEffectPrefab = "Prefabs/Celebration/Effects/SuperMysteryBoxEffect";
    std::string roundGlowEffectPrefab = "Prefabs/Celebration/Effects/RoundGlowEffect";
    // The pictures of the backgrounds and the stripe.
    std::string normalBackground = "UI/Textures/Celebration/NormalBackground";
    std::string awardsBackground = "UI/Textures/Celebration/AwardsBackground";
    std::string characterEventBackgroundTexture = "UI/Textures/Celebration/CharacterEventBackground";
    std::string itemHuntBackground = "UI/Textures/Celebration/ItemHuntBackground";
    std::string itemHuntStripe = "UI/Textures/Celebration/ItemHuntStripe";

    // A line about the award that changed, shown when the popup is asked with one (ScreenData).
    ui::Label* labelAwardChange = nullptr;
    // The title over a red-packet prize, shown while it is revealed.
    eng::Node* m_redPacketTitle = nullptr;
    // The player's avatar in the frame an avatar-frame reward unlocked, over the glow.
    AvatarItem* m_avatarItem = nullptr;

    // The poses of the stage (the model camera's units: at the front slot a box stands about 170 units
    // high) and the places of the label copies in the 2D layout.
    eng::Vec3 _outOfScreenPosition{0, -500, 0};
    eng::Vec3 _jackpotPosition{0, -100, 0};
    float _boxScale = 170;
    float _miniboxScale = 130;
    eng::Vec3 _boxRotation{0, 250, 20};
    float _boxScaleAward = 150;
    eng::Vec3 _boxRotationAward{20, 220, 12};
    eng::Vec3 _boxPositionAward{0, 0, 0};
    // The player's character of a top run: the model controller's placement turns it to face the eye.
    float _boxScaleTopRun = 0.6f;
    eng::Vec3 _boxRotationTopRun{0, 0, 0};
    eng::Vec3 _boxPositionTopRun{0, 0, 0};
    float _rewardStartScale = 20;
    eng::Vec3 _rewardStartRotation{15, -10.5f, 0};
    float _rewardStartScaleCans = 30;
    eng::Vec3 _rewardStartRotationCans{15, 180, 0};
    eng::Vec3 _rewardStartPositionCans{0, 0, 0};
    float _rewardStartScaleJackpot = 40;
    eng::Vec3 _rewardStartRotationJackpot{0, 180, 0};
    eng::Vec3 _rewardStartRotationTopRunRank{-10, -180, 0};
    eng::Vec3 _rewardStartRotationTopRunMedal{-10, -180, 0};
    float _rewardEndScaleCoin = 130;
    float _rewardEndScaleCoiniPhoneX = 117;
    float _rewardEndScale_coin_jackpot = 140;
    float _rewardEndScale = 130;
    float _rewardEndScaleToken = 90;
    float _rewardEndScaleCan = 120;
    float _rewardEndScaleTopRunRank = 98;
    eng::Vec3 _rewardEndPositionCan{0, 0, 0};
    eng::Vec3 _rewardEndPositionTopRunRank{0, -35, 0};
    eng::Vec3 _rewardEndPositionTopRunMedal{0, 15, 0};
    eng::Vec3 _labelPosition{0, -110, -5};
    // Moved up for good on the first reveal on a wider screen.
    eng::Vec3 _labelPositionCelebration{0, -160, -5};
    static constexpr eng::Vec3 _continueLabelPosition{0, -225, -5};
    // Where the award's title stands above its bag.
    eng::Vec3 _awardTopLabelPosition{0, 150, -5};

    // Layout references.
    ui::Picture* backgroundTexture = nullptr;
    eng::Node* stripePanel = nullptr;
    ui::Picture* modelView = nullptr;
    eng::Node* stage = nullptr;
    eng::Camera* modelCamera = nullptr;
    eng::Node* boxParent = nullptr;
    eng::Node* rewardLabelTemplate = nullptr;
    ui::Sprite* flashEffectSprite = nullptr;
    ui::Label* ContinueLabel = nullptr;
    // The new best score's overlay, shown over its celebration.
    BragCelebrationOverlay* bragOverlay = nullptr;

    // The animation routines; each steps once per frame on the game clock.
    eng::Routine AnimateAlpha(eng::Ref<ui::Label> label, float duration, float toAlpha);
    eng::Routine AnimateAlpha(eng::Ref<CelebrationPopupLabelTemplate> labels, float duration, float toAlpha);
    eng::Routine AnimateColor(eng::Ref<ui::Widget> widget, float duration, eng::Color toColor);
    eng::Routine AnimateColor(eng::Ref<eng::MeshRenderer> renderer, float duration, eng::Color toColor);
    eng::Routine AnimateEffectColor(eng::Ref<ui::Sprite> sprite, eng::Color color1, eng::Color color2,
                                    float speedFactor, bool instant);
    eng::Routine MoveGameObject(eng::Ref<eng::Node> trans, float duration, eng::Vec3 toPos);
    eng::Routine ScaleGameObject(eng::Ref<eng::Node> trans, float duration, eng::Vec3 toScale);
    eng::Routine RotateGameObject(eng::Ref<eng::Node> trans, float duration, eng::Vec3 angleToRotate);
    eng::Routine AnimateScreenFlash(eng::Ref<ui::Sprite> effectSprite);
    eng::Routine AnimateStripes();
    eng::Routine BoxIdleAnimCoroutine(eng::Ref<eng::Node> rewardTrans, CelebrationReward reward);
    eng::Routine StartIdleAnimationFor(eng::Ref<eng::Node> rewardTrans, eng::Vec3 baseLocalPos);
    eng::Routine CharacterIdleAnimCoroutine();

    bool stopBoxIdleAnim = false;
    bool stripesRunning() const { return _stripeCoroutineRunning; }
    const std::vector<eng::Ref<eng::Node>>& stripes() const { return _stripeTextures; }
    float animationLerpFactor() const { return _animationLerpFactor; }
    // What the current reveal shows: the prize model, the label copy, the front box, the glow.
    eng::Node* rewardGo() const { return _rewardGo.get(); }
    CelebrationPopupLabelTemplate* labelGo() const { return _labelGo.get(); }
    eng::Node* currentBox() const;
    eng::Node* glowEffect() const { return _glowEffect.get(); }
    SuperMysteryBoxEffect* superMysteryBoxEffect() const { return _superMysteryBoxEffect.get(); }
    const std::shared_ptr<eng::RenderTarget>& modelTarget() const { return _modelTarget; }

    // ---- the titles above a revealed reward (layout objects with their labels) ----
    eng::Node* itemHuntTopTitle = nullptr;
    ui::Label* itemHuntTopTitleLabel = nullptr;
    eng::Node* itemHuntTopTitleIconObj = nullptr;
    ui::Label* welfareTitleLabel = nullptr;
    eng::Node* activityTopTitle = nullptr;
    ui::Label* activityTopTitleLabel = nullptr;
    eng::Node* valentineTopTitle = nullptr;
    ui::Label* valentineTopTitleLabel = nullptr;
    eng::Node* hongbaoTopTitle = nullptr;
    ui::Label* hongbaoTopTitleLabel = nullptr;
    eng::Node* greatwallTopTitle = nullptr;
    ui::Label* greatwallTopTitleLabel = nullptr;
    eng::Node* collectActivityTopTitle = nullptr;
    ui::Label* collectActivityTopTitleLabel = nullptr;
    eng::Node* collectActivityVirtualRawardTopTitle = nullptr;
    ui::Label* collectActivityVirtualRawardTopTitleLabel = nullptr;
    eng::Node* goChallengeTopTitle = nullptr;
    ui::Label* labelChallengeTopTitle = nullptr;
    // The award's title, faded in after its payout.
    eng::Node* awardTopTitleGo = nullptr;
    ui::Label* awardTopTitleLabel = nullptr;
    eng::Node* newTrophyLabel = nullptr;
    // The first run's gift: its title and the two power-ups it gives.
    eng::Node* FirstPlayGift = nullptr;
    ui::Label* _firstGiftTitle = nullptr;
    ui::Label* _headStartTip = nullptr;
    ui::Label* _scoreStartTip = nullptr;
    // The tokens collected towards a character, over a revealed token.
    eng::Node* _tokenCounter = nullptr;
    ui::Label* _tokenCounterLabel = nullptr;
    ui::Sprite* _tokenCounterSprite = nullptr;

    // ---- prize buttons, prize tables and the offers to buy another batch ----
    // Progress per second of a prize button's slide.
    static constexpr float buttonShowHideSpeed = 3.1f;
    // A second buy-again tap within this many seconds of an accepted one is ignored.
    static constexpr float BUY_AGAIN_GUARD_SECONDS = 2.0f;
    static constexpr int TREASURE_BOX_PRICE = 40;
    eng::Node* prizeButtonNormal = nullptr;
    eng::Node* prizeButtonSuper = nullptr;
    eng::Node* prizeButtonToken = nullptr;
    eng::Node* prizeButtonMini = nullptr;
    eng::Vec3 _ShowPrizeButtonPosition{-300, -260, 0};
    eng::Vec3 _HidePrizeButtonPosition{-900, -260, 0};
    eng::Node* buyMysteryButton = nullptr;
    eng::Node* goBuySuperMysteryBoxButton = nullptr;
    eng::Node* goBuyTreasureMysteryBoxButton = nullptr;
    ui::Label* labelBuyMysteryBoxPrice = nullptr;
    ui::Label* labelBuySuperMysteryBoxPrice = nullptr;
    eng::Vec3 _hasVideoPosition{200, -290, 0};
    eng::Vec3 _noVideoPosition{0, -290, 0};
    bool canShowBuyButton = true;
    bool canShowBuyButtonSuper = true;
    // Set from canShowBuyButton by a settling hide when the box was bought with the shop's button.
    static inline bool canBuyMesteryNormalBoxAgain = false;
    // Game time of the last accepted buy-again tap.
    float preTime = 0;

    void ShowPrizeButton(CelebrationRewardOrigin origin);
    void ShowPrizeButton(bool show);
    void TogglePrizeButtons(CelebrationRewardOrigin origin);
    void HidePrizeButtons();
    eng::Routine PrizeButtonShow(eng::Ref<eng::Node> toShow);
    eng::Routine PrizeButtonHide(eng::Ref<eng::Node> toHide);
    eng::Routine PrizeButtonHide(eng::Ref<eng::Node> toHide, bool canShowBuyButtonSuper,
                                 bool canShowBuyButton, bool isCheck);
    void PrizeListNormalClicked() { ShowPrizeList(MysteryBox::Type::Normal); }
    void PrizeListSuperClicked() { ShowPrizeList(MysteryBox::Type::Super); }
    void PrizeListTokenClicked() { ShowPrizeList(MysteryBox::Type::Token); }
    void PrizeListMiniClicked() { ShowPrizeList(MysteryBox::Type::Mini); }
    void ShowPrizeList(MysteryBox::Type type);
    void ShowPrizeList(bool show);
    void ClosePrizeList();
    eng::Node* prizeList() const { return _prizeList.get(); }
    // The three offers to buy another batch on the spot, and their steps.
    void BuyMysteryBox();
    void BuySuperMysteryBox();
    void BuyMysteryBoxByTimes(int times, int totalPrice);
    void BuySuperMysteryBoxByTimes(int times, int totalPrice);
    void BuyMysteryBoxOnce();
    void BuySuperMysteryBoxOnce();
    void ResetBoxBtnPos();
    void SetBuySuperMysteryBoxButtonPosition();
    // Forwards to the model controller (layout and animation events).
    void ShowBackgroundWithStripes(Rovurirediz::BoardType boardType,
                                   UIModelController::ModelScreen modelScreen, bool showSpecialCharacter,
                                   Characters::CharacterType specialCharacterType);
    void HideModel();
    void HideSpecialBoard();
    void HideCelebrationTunnel();
    static std::optional<float> SuperBuyButtonHeight(float aspect);
    // The buy-again buttons read one box's price times the batch.
    void FillBuyAgainPrices();

    // ---- the double-up decision and the count-ups ----
    // Offers the free birthday double or the video double for a revealed reward; places the buy-again
    // buttons beside the offer. True when an offer stands.
    bool CheckDoubleUpButtonShow(const CelebrationReward& reward);
    // The festival award on show still offers its double-up (its flag is set until the press): the
    // reveal does not go on meanwhile.
    bool FestivalDoubleOffered() const;
    // Seconds a doubled coin count takes: 1.5 s to 2 s by the difference, times the multiplier.
    static float CalcCoinCountTime(int toAmount, int fromAmount, float countTimeMultiplier);
    // Seconds the reveal's own coin count takes: 1.5 s to 4 s by the amount.
    static float CountUpTime(int amount);

    // ---- doubling a revealed prize ----
    static constexpr float DOUBLE_UP_REWARD_DELAY = 0.5f;
    static constexpr float DOUBLE_UP_SFX_VOLUME = 0.7f;
    // Seconds an offer to double stands before the continue text comes back.
    static constexpr float OFFER_CONTINUE_DELAY = 1.0f;
    // The sound of a doubling and the pulse of the doubled label (layout values).
    std::string _doubleRewardClip = "Sounds/UI/DoubleReward";
    float _scaleUpDuration = 0.0875f;
    float _scaleDownDurationFactor = 1.5f;
    ui::TweenMethod _scaleUpMethod = ui::TweenMethod::EaseOut;
    ui::TweenMethod _scaleDownMethod = ui::TweenMethod::EaseIn;
    eng::Vec3 _scaleTargetFactor{1.1f, 1.25f, 1.25f};
    // The coin and key counter at the top of the popup (the quick coin box) and its coin amount.
    eng::Node* coinbox = nullptr;
    CoinBoxSizer* sizer = nullptr;
    ui::Label* coinboxLabel = nullptr;
    // The double buttons' actions: each pays the remembered prize once more and plays its doubling.
    void DoubleCoins();
    void DoubleKeys();
    void DoubleTokens();
    void DoublePowerups();
    eng::Routine Initial_Generic_DoubleUp_Routine(CelebrationReward reward,
                                                  eng::Ref<CelebrationPopupLabelTemplate> rewardTemplate);
    eng::Routine DoubleCoins_Routine(CelebrationReward reward,
                                     eng::Ref<CelebrationPopupLabelTemplate> rewardTemplate);
    eng::Routine DoubleKeys_Routine(CelebrationReward reward,
                                    eng::Ref<CelebrationPopupLabelTemplate> rewardTemplate);
    eng::Routine DoubleTokens_Routine(CelebrationReward reward,
                                      eng::Ref<CelebrationPopupLabelTemplate> rewardTemplate);
    eng::Routine DoublePowerups_Routine(CelebrationReward reward,
                                        eng::Ref<CelebrationPopupLabelTemplate> rewardTemplate);
    // The doubled coin count: the counter from coinboxAmount up by the difference, the label from
    // fromAmount to toAmount, both eased, in CalcCoinCountTime after a 0.1 s wait.
    eng::Routine CountUpCoins(int coinboxAmount, int toAmount,
                              eng::Ref<CelebrationPopupLabelTemplate> rewardTemplate, bool isMegaJackpot,
                              int fromAmount, float countTimeMultiplier);
    // The reveal's coin count: after 0.5 s the label from 0 and the counter from the balance, both
    // eased, over CountUpTime(amount).
    eng::Routine CountUpCoins(int amount, eng::Ref<CelebrationPopupLabelTemplate> rewardTemplate,
                              bool isMegaJackpot);
    eng::Routine TweenScaleUpDown(eng::Ref<eng::Node> go);
    // While a count runs on the coin counter, or a counted reward is not paid out yet, the counter
    // does not follow the balance: it would fall back to the unpaid balance between the two. Each
    // hold is released once; the counter follows the balance again when none is left.
    void HoldCoinCounter();
    void ReleaseCoinCounter();
    // The coin counter shows the amount, its bar sized to it.
    void ShowOnCoinCounter(int coins);
    eng::Routine PlaySoundDelayed(std::string clip, float delay, float volume);
    // A doubling plays: the continue area stays off until it ends.
    bool doublingNow() const { return _doublingNow; }
    const std::optional<CelebrationReward>& rewardToDouble() const { return _rewardToDouble; }
    // How many doublings have started (tests follow the offer through its video).
    int doublingsStarted() const { return _doublingsStarted; }

    // ---- the legendary treasure boxes offer ----
    static constexpr int TREASURE_BOX_BATCH = 5;
    void BuyTreasureMysteryBoxOnce();
    // The gift of a super box for the first share, once the server's date is known.
    void AwardSuperBox();

    void lateUpdate() override;
    void onDestroy() override;
    static void registerType();

    // The brag celebration of the new best score on show, made once per celebration.
    const BragCelebrationHandler* brag() const { return _currentBragCelebrationHandler.get(); }

  private:
    std::unique_ptr<BragCelebrationHandler> _currentBragCelebrationHandler;
    void FillOutAllTheSlotsWithRewardBoxes();
    // The reward in that slot stands in a box, opened by a tap (or by the popup itself): a reveal in two
    // steps; a reward without one is revealed at once.
    bool HasRewardParentBox(int index) const;
    bool IsTwoStepsCelebration(int index) const;
    // The look of these origins leaves the open area as it was.
    static bool KeepsOpenArea(CelebrationRewardOrigin origin);
    bool _goldBoxPlaced = false;
    void ClearSlots();
    void ToggleSuperMysteryBoxEffect(CelebrationRewardOrigin origin);
    // Fades the glow behind the prize in (to its tint) or out.
    void FadeGlow(float duration, bool on);
    void ResetBackgroundToNormal();
    void ShowBackground(const std::string& picture);
    void StartStripes();
    void StartIdleAnimCoroutine(const CelebrationReward& reward);
    eng::Node* CloneModel(const std::string& path, eng::Node& parent);
    // Loads every model's template and the assets it names, with the popup.
    void StockModels() const;
    std::shared_ptr<const eng::Texture2D> Picture(const std::string& path) const;
    void SetupCelebrationScreen();
    void UpdateGui(const CelebrationReward& reward);
    // The title above the reward of that origin; the others hidden.
    void ShowTitleFor(const CelebrationReward& reward);
    // The tokens of a revealed token over it: collected (with this prize) of those its unlock needs.
    void ShowTokenCounter(const CelebrationReward& reward);
    eng::Color _hongbaoTitleColor = eng::Color::white();
    void StartReveal();
    eng::Routine _ShowReward(int index);
    void _FinishOpening();
    // Each frame a red envelope waits for its share: its share button shows while it may, and the
    // continue text comes back once the share popup has closed.
    void HoldForHongbaoShare();
    void MoveNextBoxToFront();
    eng::Routine NextBoxInFront();
    void CloseCelebrationPopup();
    bool BoughtBatchRunning() const;
    void CleanUpReveal();
    // An unlock or high-score reveal shows the player's avatar from the UI model controller in the
    // front slot; none without a controller in the scene.
    void ShowCelebrationAvatar(const CelebrationReward& reward, eng::Node& slot);
    eng::Node* Find(std::string_view path) const;
    // The double-up offers' action: the doubling show of the prize's type (coins, keys, tokens and
    // power-ups; other kinds are not doubled).
    void DoubleReward(const CelebrationReward& reward) override;
    // The doubling action of each reward type the celebration doubles (coins, keys, tokens, power-ups), as
    // the double-up offers take them.
    DoubleRewardCallbacks DoubleUpCallbacks();
    void WithdrawDoubleUp();
    // A double-up offer holds the reveal: its own buttons take the taps.
    bool DoubleUpBusy() const;

    void StartDoubling(const CelebrationReward& reward,
                       eng::Routine (CelebrationPopup::*routine)(CelebrationReward,
                                                                 eng::Ref<CelebrationPopupLabelTemplate>));
    // Pays a doubling started on screen that has not paid yet (its routine pays after the flash, and
    // stops where it stands when the popup hides).
    void PayStartedDoubling();
    // Pays a doubled prize once more, without removing it from the pending rewards.
    void PayDouble(CelebrationReward reward);
    std::optional<CelebrationReward> _rewardToDouble;
    eng::Ref<CelebrationPopupLabelTemplate> _rewardTemplate;
    std::optional<CelebrationReward> _doublingToPay;
    bool _doublingNow = false;
    int _coinCounterHolds = 0;
    int _doublingsStarted = 0;

    void SetPrizeButtonTouch(eng::Node* button, bool on);
    bool AnyBatchRunning() const;
    eng::Ref<eng::Node> _prizeList;
    std::vector<CelebrationReward> _rewardsToUnlock;
    int _numberOfRewards = 0;
    // How many of the batch, from its start, are paid or handed back to the keeper.
    std::size_t _paidCount = 0;
    // Hidden with its batch all paid (waiting for the last tap or its close): shown again, it closes.
    bool _hiddenWhenDone = false;
    int _currentReward = 0;
    bool _anotherReward = true;
    bool _openingBoxNow = false;
    bool _isFingerPressed = false;
    // The touch area the finger went down on; its lift goes there.
    enum class HeldArea { None, Open, Skip };
    HeldArea _heldArea = HeldArea::None;
    eng::ScopedConnection _resumed;  // while shown: a return from the background releases a held press
    bool _maySetTimeScale = false;
    bool _tapped = false;
    bool _waitingForTap = false;
    bool _redPacketChoicePending = false;
    // The video of a video mystery box: the run's box plays its own placement, the race's its own.
    VideoMysteryBoxButton _videoBoxButton;
    RealPVPVideoMysteryBoxButton _raceVideoBoxButton;
    void VideoMysteryBoxFinished(const std::string& placement, const std::string& result);
    void PlayBoxVideo(bool race);
    // The player's avatar in the frame an avatar-frame reward unlocked, over the glow.
    void ShowAvatarFrame(const CelebrationReward& reward);
    void HideAvatarFrame();
    void HideRedPacketTitle();

    bool _shown = false;
    bool _closeRequested = false;
    float _timeScaleBeforeCelebrationPopup = 1;
    int _batches = 0;
    CelebrationLook _look;
    std::uint64_t _revealRoutine = 0;
    MysteryBoxDoubleUpButton* _mysteryBoxDoubleUpButton = nullptr;
    MysteryBoxDoubleUpPopup* _doubleUpPopup = nullptr;

    // The 3D stage and what the reveal shows.
    std::shared_ptr<eng::RenderTarget> _modelTarget;
    eng::Ref<eng::Node> _stageRef;
    std::vector<eng::Ref<eng::Node>> _slots;
    std::vector<eng::Ref<eng::Node>> _rewardBox;
    eng::Ref<eng::Node> _rewardGo;
    bool _showsCelebrationAvatar = false;
    // The tournament reward's avatar in its slot, and its hand animation while it plays.
    eng::Node* ShowTopRunAvatar(eng::Node& slot);
    TopRunIdleAnimation* CurrentTopRunAnimation() const;
    eng::Routine EndTopRunAnimation();
    eng::Routine EndShareLater();
    eng::ScopedConnection topRunFinished_;
    eng::Ref<CelebrationPopupLabelTemplate> _labelGo;
    eng::Ref<CelebrationPopupLabelTemplate> preOpenLabel;
    eng::Ref<eng::Node> _glowEffect;
    std::vector<eng::Ref<eng::MeshRenderer>> _glowRays;  // the glow's renderers, inactive ones too
    eng::Ref<eng::Node> _effectNode;
    eng::Ref<SuperMysteryBoxEffect> _superMysteryBoxEffect;
    std::vector<eng::Ref<eng::Node>> _stripeTextures;
    bool _stripeCoroutineRunning = false;
    float _animationLerpFactor = 0;
};
