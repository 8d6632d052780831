#pragma once
// The publisher SDK's own limited-time activities: the activity list, the activity popup list and the
// award state arrive as SDK replies; each list reply replaces its records with what it carries (a
// reply that does not read leaves the records its good part made, and logs why). The award handler
// stays subscribed and catches a reply that does not read (the award then counts as not collectable).
//
// ActivityPopup ("ActivityPopup") advertises the activity once per process and device day from the
// front screen, and after a run that met a type-5 score rule. ActivityCenter ("ActivityCenterUI")
// shows the first activity and offers its result popup ("ACResultPopup") once per profile (saved);
// the result popup's OK pays its 500 coins once, marked and saved before the grant.
//
// Main thread only; the records are process-wide.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vec3.h"
#include "framework/text/DateTime.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
}  // namespace ui

struct CorvalaActivityCondition {
    int type = 0;
    int num = 0;
};
struct CorvalaActivityPrize {
    std::string content;
    int num = 0;
};
struct CorvalaActivityRule {
    CorvalaActivityCondition condition;
    CorvalaActivityPrize prize;
};

struct CorvalaActivityEntry {
    int act_Id = 0;
    std::string act_Url;
    std::string title_Activity;
    Tovrik::DateTime startTime_Activity;
    Tovrik::DateTime endTime_Activity;
    std::string short_Title;
    std::string desc_Activity;
    std::string button_Text;
    int act_Event = 0;
    int show_times_type = 0;
    std::vector<CorvalaActivityRule> reward_list;
    int canget = 0;
};

class CorvalaActivity {
  public:
    static inline std::vector<CorvalaActivityEntry> _reward_listA;  // the activity list
    static inline std::vector<CorvalaActivityEntry> _reward_listB;  // the popup list
    static inline CorvalaActivityEntry acti;                        // the award state
    static inline bool hasData = false;

    // The SDK events' handlers; each list handler serves one reply per subscription.
    static void SplitGetActivityListSuccess(const std::string& text);
    static void SplitGetActivityPopupSuccess(const std::string& text);
    static void SplitGetActivityAwardSuccess(const std::string& text);
    // Subscribes the three handlers (the list ones once each) to the SDK's events, and the game-over
    // popup to the game-over screen.
    static void Connect();
    // Whether activity data is here (always off the phone).
    static bool IsActivitySdk();
    // Reads the popup list that ships with the game (the text resource below) as a popup reply; logs
    // and reads nothing when the resource is missing.
    static constexpr const char* kShippedPopupReply = "json";
    static void ShowActPopup();
    // Reads a list reply into `out` (replaced); false, with `why`, when it did not read whole.
    static bool ParseList(const std::string& text, bool withRules, std::vector<CorvalaActivityEntry>& out,
                          std::string* why = nullptr);
    static void ResetForTests();

  private:
    static inline eng::ScopedConnection list_, popup_, award_, gameOver_;
};

class ActivityPopup : public UIPopUpScreen {
    ENG_MESSAGES(ActivityPopup, M("GoToActivityCenter", &ActivityPopup::GoToActivityCenter),
                 M("CloseClicked", &ActivityPopup::CloseClicked))
  public:
    static inline bool isACPopupNowOnScreen = false, _hasShownThisSession = false, _hasShownACPopup = false;
    static inline bool hasCollectedAward = false, canCollectAward = false;
    static inline std::string preButtonText;
    static inline ui::Label* labelButtonGoToAC = nullptr;
    static inline ui::Label* labelContent = nullptr;
    // The layout's labels.
    ui::Label* _0hoursLabel = nullptr;
    ui::Label* _activityDesc = nullptr;
    ui::Label* _activitySecondDesc = nullptr;
    ui::Label* _contentLabel = nullptr;
    ui::Label* labelButtonGo = nullptr;

    void Init() override;
    void remapReferences(const eng::CloneMap& map) override;
    void onDestroy() override;
    static void ShowIfNeeded();
    static void ShowWhenGameOver(int currentScore);
    static void AllowAgainThisSession() { _hasShownThisSession = false; }
    void GoToActivityCenter();
    void CloseClicked();
    // Places a 3D object over a UI sprite: the sprite's point on screen at depth 1 through the 3D
    // camera, then the local offset, rotation (Euler angles) and scale. Nothing without both cameras.
    static void PositionModelOnSprite(const eng::Node& tracker, eng::Node& objectToPosition,
                                      eng::Vec3 positionOffset, eng::Vec3 newRotation, eng::Vec3 newScale);
    static void ResetForTests();
    static void registerType();
};

class ActivityCenter : public UIScreen {
    ENG_MESSAGES(ActivityCenter, M("GotoGetGift", &ActivityCenter::GotoGetGift))
  public:
    ui::Label* acLimitedLabel = nullptr;
    ui::Label* acTitleLabel = nullptr;
    ui::Label* acContectLabel = nullptr;
    eng::Node* getGiftButton = nullptr;
    bool _hasShowACAward = false, _hasShowButton = false, _hasInited = false;

    void Init() override;
    void Show() override;
    // The preference in which older versions kept that the result popup was offered; the profile
    // keeps the mark now and takes this one over once.
    static constexpr const char* kPaidOutKey = "ACResultPaidOut";
    static void TakeOverStoredMark();
    void GotoGetGift() {}
    static void ShowGiftPoppup();
    static void registerType();
};

// The activity screen's footer: its back and title labels.
class ACFooter : public eng::Script {
  public:
    ui::Label* menuLabel = nullptr;
    ui::Label* activityLabel = nullptr;
    void start() override;
    void remapReferences(const eng::CloneMap& map) override;
};

class ACResultPopup : public UIPopUpScreen {
    ENG_MESSAGES(ACResultPopup, M("OkClicked", &ACResultPopup::OkClicked))
  public:
    enum class ACResultType { LoginAward = 0, PayAward = 1, PlayGameAward = 2, none = 3 };
    static constexpr int kCoins = 500;
    static inline ACResultType rType = ACResultType::none;
    ui::Label* titleLabel = nullptr;
    ui::Label* descLabel = nullptr;

    void Init() override;
    void Show() override;
    void OkClicked();
    // The offered prize: marked and handed to the reward keeper, which saves both at once and pays.
    static void PayOut();
    static void registerType();
};
