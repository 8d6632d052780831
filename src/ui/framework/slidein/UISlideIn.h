#pragma once
// Slide-in banners: small notices that spring down from above the top edge, stay a few seconds and
// spring back up. The base owns the motion and the timing on real (unscaled) time, so banners keep
// moving while the game is paused: 3 s shown, then the slide out, and 1 s later the banner hides and
// tells the screen controller that the next request may show. The banners only fill their labels and
// sizes from the request and then start the base's slide.
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace ui {
class Label;
class Picture;
class Sprite;
class Widget;
}  // namespace ui

class UISlideIn : public eng::Script {
  public:
    static constexpr float SLIDE_OUT_AFTER = 3.0f;
    static constexpr float READY_AFTER = 1.0f;
    static constexpr float SPRING_STRENGTH = 10.0f;

    eng::Vec3 posOff{0, 65, 0};
    eng::Vec3 posOn{0, -5, 0};
    eng::Vec3 posOniPhoneX{0, -30, 0};

    // Makes the object active and starts the slide.
    void SetupSlideIn();
    virtual void SlideIn();
    virtual void SlideOut();
    virtual void ReadyForNewMessage();
    // Activates the object for two frames so its start step runs ahead of its first showing.
    eng::Routine PreloadSlideIn();
    // Looks up the fixed texts the banner shows with any request, outside the frames (at the preload
    // and at a run's start, after any change of language): its first showing in a run then reads
    // kept texts.
    virtual void KeepTexts() {}

    bool triggerSlideOut() const { return _triggerSlideOut; }
    bool triggerReadyForNext() const { return _triggerReadyForNext; }
    float slideOutTimer() const { return _slideOutTimer; }
    // Where the spring pulls the banner.
    eng::Vec3 springTarget() const { return _target; }
    // A setup may keep the banner longer than SLIDE_OUT_AFTER (after SlideIn).
    void setSlideOutTimer(float seconds) { _slideOutTimer = seconds; }

    void start() override;
    void update() override;

  protected:
    void ActivateObject();
    static void SetText(ui::Label* label, const std::string& text);
    static int LabelWidth(ui::Label* label);

  private:
    bool _triggerSlideOut = false;
    float _slideOutTimer = SLIDE_OUT_AFTER;
    bool _triggerReadyForNext = false;
    float _readyForNextTimer = READY_AFTER;
    bool _springing = false;
    eng::Vec3 _target;
};

#define UISLIDEIN_BASE_FIELD(T, member) \
    ::eng::field<T>(#member, static_cast<decltype(UISlideIn::member) T::*>(&UISlideIn::member))
#define UISLIDEIN_FIELDS(T) \
    UISLIDEIN_BASE_FIELD(T, posOff), UISLIDEIN_BASE_FIELD(T, posOn), UISLIDEIN_BASE_FIELD(T, posOniPhoneX)

class UISlideInMissionHelper : public UISlideIn {
  public:
    ui::Label* line1 = nullptr;
    ui::Label* line2 = nullptr;
    void SetupSlideInMission(const std::string& message);
    void KeepTexts() override;
    void remapReferences(const eng::CloneMap& map) override;
};

class UISlideInActivity : public UISlideIn {
  public:
    ui::Label* line1 = nullptr;
    ui::Label* line2 = nullptr;
    void SetupSlideInActivity(const std::string& lineStr, const std::string& line2Str);
    void remapReferences(const eng::CloneMap& map) override;
};

class UISlideInLettersHelper : public UISlideIn {
  public:
    void SetupLetters();
};

class UISlideInUnlock : public UISlideIn {
  public:
    ui::Label* unlockTip = nullptr;
    ui::Label* UnlockName = nullptr;
    void SetupSlideInUnlock(const std::string& message);
    void remapReferences(const eng::CloneMap& map) override;
};

class UISlideInErrorMessage : public UISlideIn {
  public:
    ui::Label* messageLabel = nullptr;
    void SetupErrorMessage(const std::string& message);
    void remapReferences(const eng::CloneMap& map) override;
};

class UISlideInErrorMessageRestoreData : public UISlideIn {
  public:
    ui::Label* messageLabel = nullptr;
    ui::Label* messageLabel1 = nullptr;
    void SetupErrorMessage(const std::string& message, const std::string& message1);
    void remapReferences(const eng::CloneMap& map) override;
};

class UISlideInOfferPayoutHelper : public UISlideIn {
  public:
    ui::Label* _tip = nullptr;
    ui::Label* _price = nullptr;
    eng::Node* CoinIcon = nullptr;
    eng::Node* KeyIcon = nullptr;
    void awake() override;
    // type is "OfferWall" or "ViravevIntegralWall"; any other shows nothing.
    void SetupSlideInOffer(const std::string& sum, const std::string& type);
    void remapReferences(const eng::CloneMap& map) override;
};

class UISlideInAwards : public UISlideIn {
  public:
    static constexpr const char* CAN_BRONZE = "icon_bronze_can";
    static constexpr const char* CAN_SILVER = "icon_silver_can";
    static constexpr const char* CAN_GOLD = "icon_gold_can";
    static constexpr const char* CAN_SuperMysteryBox = "icon_bigSuperMysteryBox";
    ui::Sprite* _icon = nullptr;
    eng::Node* _elements = nullptr;
    ui::Sprite* _mainBg = nullptr;
    ui::Label* _textLine1 = nullptr;
    ui::Label* _textLine2 = nullptr;
    eng::Vec3 INITIAL_ELEM_POS{0, 0, 0};
    eng::Vec3 INITIAL_BG_SCALE{230, 64, 0};
    float INITIAL_LINE1_SIZE = 140;
    // tier: the award framework's AwardTierType value.
    void SetupSlideInAward(const std::string& payload, int tier);
    void KeepTexts() override;
    void remapReferences(const eng::CloneMap& map) override;
};

class UISlideInTopRunTimer : public UISlideIn {
  public:
    ui::Label* _topLabel = nullptr;
    ui::Label* _timerLabel = nullptr;
    ui::Sprite* _slideInBackground = nullptr;
    ui::Sprite* _slideInBackgroundDark = nullptr;
    int _NotificationEdgeMargin = 35;
    void SetupSlideTopRunTimer(int TimeLeftInTopRunWeekInMinutes);
    void remapReferences(const eng::CloneMap& map) override;
};

class SlideinScratchAward : public UISlideIn {
  public:
    ui::Label* title1 = nullptr;
    ui::Label* title2 = nullptr;
    ui::Label* amount = nullptr;
    void SetupAmountSlideIn(int num);
    void remapReferences(const eng::CloneMap& map) override;
};

class SlideinAwardCoinAndKey : public UISlideIn {
  public:
    ui::Label* coinAmount = nullptr;
    ui::Label* KeyAmount = nullptr;
    void SetupAmountSlideIn(int coinnum, int keynum);
    void remapReferences(const eng::CloneMap& map) override;
};

class UISlideInTwoLineTip : public UISlideIn {
  public:
    ui::Label* unlockTip = nullptr;
    void SetupTipSlideIn(const std::string& message);
    void remapReferences(const eng::CloneMap& map) override;
};

class UISlideInKeyAward : public UISlideIn {
  public:
    ui::Label* messageLabel = nullptr;
    ui::Label* messageLabel1 = nullptr;
    ui::Sprite* icon = nullptr;
    void SetupKeyAwardMessage(const std::string& message, const std::string& message1);
    void remapReferences(const eng::CloneMap& map) override;
};

class UISlideInCharacterEventHelper : public UISlideIn {
  public:
    static constexpr int NOTIFICATION_EDGE_MARGIN = 22;
    static constexpr int MINIMUM_SLIDE_IN_WIDTH = 155;
    ui::Label* _timerLabel = nullptr;
    ui::Label* _textLabel = nullptr;
    ui::Label* shadowLabel = nullptr;
    ui::Sprite* _slideInBackground = nullptr;
    eng::Color MyColorActive = eng::Color::white();
    eng::Color MyColorInactive{0.5f, 0.5f, 0.5f, 1};
    eng::Color shadowColorActive = eng::Color::black();
    eng::Color shadowColorInactive = eng::Color::black();
    void awake() override;
    void SetupCharacterEventLetters(int letterMask, const std::string& extraInfo);
    // The name with the first letterMask + 1 letters (spaces not counted) in the active colours, every
    // character followed by a space, the last space dropped. Empty for an empty name.
    static std::pair<std::string, std::string> BuildWord(const std::string& name, int letterMask,
                                                         const std::string& active,
                                                         const std::string& inactive,
                                                         const std::string& shadowActive,
                                                         const std::string& shadowInactive);
    void remapReferences(const eng::CloneMap& map) override;

  private:
    std::string _MyColorActive, _MyColorInactive, _shadowColorActive, _shadowColorInactive;
};

class UISlideInCharacterEventRewardHelper : public UISlideIn {
  public:
    static constexpr int NOTIFICATION_EDGE_MARGIN = 90;
    static constexpr int MINIMUM_SLIDE_IN_WIDTH = 170;
    ui::Label* _label = nullptr;
    ui::Sprite* _slideInBackground = nullptr;
    ui::Sprite* _slideInBackgroundDark = nullptr;
    void SetupCharacterEventReward(const std::string& payload);
    void remapReferences(const eng::CloneMap& map) override;
};

// The collect activity's banners of a run: the activity started (17), a set finished (18) and a
// reward (20), with the activity's tip picture.
class UISlideInCollectActivity : public UISlideIn {
  public:
    ui::Picture* collectActivityTexture = nullptr;
    ui::Label* collectActivityTip = nullptr;
    ui::Label* collectActivityFinishTip1 = nullptr;
    ui::Label* collectActivityFinishTip2 = nullptr;
    ui::Label* collectActivityAwardTip1 = nullptr;
    ui::Label* collectActivityAwardTip2 = nullptr;
    ui::Sprite* awardCoin = nullptr;
    ui::Sprite* awardKey = nullptr;
    ui::Sprite* awardHoverBoard = nullptr;
    ui::Sprite* awardMysteryBox = nullptr;
    ui::Sprite* awardSuperMysteryBox = nullptr;
    // slideInType: the request's kind (CollectActivityTips, CollectActivityFinish or
    // CollectActivityAward); awardType "1" key, "2" hoverboard, "3" coins, "4" mystery box, "5" super
    // mystery box.
    void SetupSlideInColletion(int slideInType, const std::string& type, const std::string& awardType);
    void remapReferences(const eng::CloneMap& map) override;
};

// The dragon-boat reward (zongzi collected and the reward they bought) and the holiday-share reward.
class SlideinDragonBoadRaward : public UISlideIn {
  public:
    enum class DragonBoatRawardType : int {
        coins = 1,
        keys = 2,
        hoverboard = 3,
        headstart2000 = 4,
        scorebooster = 5,
        supermysterybox = 6
    };
    eng::Node* content = nullptr;
    eng::Node* content2 = nullptr;
    eng::Node* contentOnlyCoins = nullptr;
    eng::Node* contentOnlyKeys = nullptr;
    eng::Node* contentOnlyHoverboad = nullptr;
    ui::Label* amountOfZongzi = nullptr;
    ui::Label* amountOfOnlyZongzi = nullptr;
    ui::Label* amountOfRaward = nullptr;
    ui::Sprite* coins = nullptr;
    ui::Sprite* keys = nullptr;
    ui::Sprite* hoverboard = nullptr;
    ui::Sprite* scorebooste = nullptr;
    ui::Sprite* headstart2000 = nullptr;
    ui::Sprite* supermysterybox = nullptr;
    ui::Label* tips = nullptr;
    eng::Vec3 onlyZongziPosition{57.8f, -42.8f, 0};
    eng::Vec3 singlePosition{21.4f, -42.8f, 0};
    eng::Vec3 doublePosition{15.2f, -42.8f, 0};
    eng::Vec3 treblePosition{7.9f, -42.8f, 0};
    eng::Vec3 quadruplPosition{0.4f, -42.8f, 0};
    void SetupAwardMessage(const std::string& zongziCount, const std::string& rawardCount, int rawardType);
    // type "1" keys, "2" a hoverboard, "3" coins; text empty: the share's success text.
    void SetupHolidayShareMessage(int amount, const std::string& type, const std::string& text);
    void remapReferences(const eng::CloneMap& map) override;
};

// A waiting notice with a spinner that turns in steps of game time; no request shows it.
class UISlideInSpinner : public UISlideIn {
  public:
    ui::Label* messageLabel = nullptr;
    ui::Sprite* spinner = nullptr;
    eng::Vec3 _singleStepRotation{0, 0, -45};
    float _singleStepThreshold = 0.1f;
    int numberofSteps = 8;
    void SetupSlidein(const std::string& message);
    int currentStep() const { return _currentStep; }
    void update() override;
    void remapReferences(const eng::CloneMap& map) override;

  private:
    eng::Node* _spinnerTransform = nullptr;
    int _currentStep = 0;
    float _currentDuration = 0;
};

// The friend system's tip; no request shows it.
class UISlideInsocialSystemHelper : public UISlideIn {
  public:
    ui::Label* socialSystemTip = nullptr;
    void SetupTipSlideIn(const std::string& tip);
    void remapReferences(const eng::CloneMap& map) override;
};

// A rank banner that never shows.
class UISlideInRankHelper : public UISlideIn {
  public:
    ui::Label* line2 = nullptr;
    ui::Sprite* medal = nullptr;
    ui::Label* romanNumber = nullptr;
    void SetupRankSlideIn(int) {}
    void remapReferences(const eng::CloneMap& map) override;
};

namespace slidein {
// Every character (UTF-8 code point) of the text followed by a space, the last space dropped.
std::string SpacedOut(const std::string& text);
void registerTypes();
}  // namespace slidein
