#pragma once
// The collect rankings' screens: the Great Wall popup "CollectGreatWallActivityPopup", its older coin
// form "CollectCoinActivityPopup", the page "CollectGreatWallPage" of the activity screen
// "ActivityScreen", and the gold box popup "CollectGoldBoxActivityPopup".
//
// The three ranking screens share one view (CollectRankingView) over the same layout block: title,
// own rank and score, days left, the ranking rows, the tier ladder, the rule panel, the prize button,
// the activity friends and the received gifts. Each screen subscribes to the activity events while it
// shows and leaves them when it hides, so a screen that goes away leaves no handler behind.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"
#include "online/friends/GSocialSystem.h"
#include "ui/celebration/ChallengesScreen.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Grid;
class Label;
class Panel;
class Scroller;
class Sprite;
}  // namespace ui
class ActivityShareButton;
class ActivityTabHelper;
class GotFreeGiftPopupHelper;
class ChallengeRankHelper;
class LoopScrollView_QM;
class PrizeModelView;
namespace UI::Generic {
class TimerHelper;
}

class CollectRankingView {
  public:
    enum class Mode { Popup, Page, Coin };
    // The ranking shows any number of players through a fixed set of rows (seven on the popups, eleven
    // on the taller page) that the looping list refills as they scroll out of sight; the activity
    // friends are listed whole, up to kMaxRows.
    static constexpr std::size_t kRankRows = 7;
    static constexpr std::size_t ITEM_COUNT = 11;
    std::size_t RankRows() const { return mode == Mode::Page ? ITEM_COUNT : kRankRows; }
    static constexpr std::size_t kMaxRows = 50;

    Mode mode = Mode::Popup;
    ui::Label* mainTitle = nullptr;
    ui::Label* mainSubtitle = nullptr;
    ui::Label* myScore = nullptr;
    ui::Label* restDaysText0 = nullptr;
    ui::Label* restDaysText = nullptr;
    ui::Label* restDaysText2 = nullptr;
    ui::Label* restDaysClosed = nullptr;
    ui::Label* collectTimeTitle = nullptr;
    ui::Label* buttonText = nullptr;
    eng::Node* rulePanel = nullptr;
    ui::Label* ruleTitle = nullptr;
    ui::Label* ruleText = nullptr;
    ui::Grid* grid = nullptr;
    ChallengeRankHelper* rankRow = nullptr;
    // On the grid's node and on the clipped list above it; optional (without them the seven rows
    // show the first seven players).
    LoopScrollView_QM* loopList = nullptr;
    ui::Scroller* scroller = nullptr;
    eng::Vec3 listHome;  // where the list stands unscrolled, taken when the layout is bound
    eng::Node* offlineState = nullptr;
    ui::Label* emptyLabel = nullptr;
    ui::Label* labelDistance[5] = {};
    ui::Label* keyLabel[5] = {};
    eng::Node* checkMark[5] = {};
    ui::Grid* friendGrid = nullptr;
    eng::Node* friendRow = nullptr;
    GotFreeGiftPopupHelper* giftPanel = nullptr;
    eng::Node* bell = nullptr;
    // The share strip under the ranking, with the day's reward mark of each share button; the
    // ranking's clip gives the strip its room while it shows.
    eng::Node* shareObj = nullptr;
    eng::Node* qqShareReward = nullptr;
    eng::Node* wxShareReward = nullptr;
    // The page's share buttons, which show their badges themselves (in place of the marks above).
    ActivityShareButton* qqShareButton = nullptr;
    ActivityShareButton* wxShareButton = nullptr;
    // The day's reward badge of one share: through its button where the layout has one.
    void ShowShareReward(bool qq, bool due);
    // The countdown to the end of the activity's last day (server time); the popup and the page show it
    // over the date caption, the coin popup shows the dates instead.
    UI::Generic::TimerHelper* timerHelper = nullptr;
    void updateTimerSticker();
    // The page's words after its bare score: items of a collect ranking, points of a score ranking.
    eng::Node* m_collectSuffix = nullptr;
    eng::Node* m_scoreSuffix = nullptr;
    ui::Panel* listPanel = nullptr;
    // The header over the ranking and the friends; the ranking is the tab each showing opens on.
    ActivityTabHelper* tabs = nullptr;
    eng::Vec4 noShareClip;  // the ranking's clip without the strip, taken when the layout is bound
    static constexpr float kShareStripHeight = 56;

    // Finds the block's widgets under the screen's root by their layout paths.
    void Bind(eng::Node& root);
    void Show(eng::World& world);
    // Title, days left, dates and rule text of the running activity.
    void RefreshHeader();
    void SetPanelTargetsDependingOnTheState(eng::World& world);
    void RefreshTopContainer();
    void RefreshDataFromFreeGift();
    void updatePrizeState();
    void loadFriendToList(eng::World& world);
    void ShowGifts();
    void OnClickRuleOrPrize();
    void OnClickRuleButton();
    void OnClickGetPrizeButton();
    // Closes the rule panel when open; false when there was none to close.
    bool CloseRulePanel();
    // Shows or hides the strip: the popup hides it on the China Mobile, China Unicom and JL builds and
    // while the online switch is off; the page follows the switch alone.
    void RefreshShareStrip();
    // Shares through the platform; the day's share reward, while due and the activity runs, is the
    // popup's upload of three collected items (paid when the upload succeeds) or the page's key.
    void Share(bool qq);
    void ShareCallBack(bool qq, bool isOk);
    bool shareUploadPending() const { return shareUpload_.connected(); }
    bool prizeDue() const { return prizeDue_; }
    // The ranking rows now shown (at most RankRows()).
    int rowCount() const;
    // Refills the ranking rows from the manager's list from its top and hands the whole list to the
    // looping list, which fills the rows from the list as they scroll (public for the benchmark).
    void AddListOfRealRank(eng::World& world);

    // Days from the server's day to the end day, both counted.
    static int DaysLeft();
    // "2万分" for 25000, "0万分" for 9999.
    static std::string TenThousands(int amount);

  private:
    bool prizeDue_ = false;
    eng::ScopedConnection shareUpload_;
};

// The screens subscribe while shown.
class CollectRankingSubscriptions {
  public:
    void Connect(CollectRankingView& view, eng::World& world, bool withGifts);
    void Clear();

  private:
    eng::ScopedConnection rank_, gifts_, lists_, back_;
};

// The once-a-day opening of the ranking popup: each screen of the family keeps its own flags, set
// together when it opens the popup and kept for the rest of the run.
struct CollectRankingOpening {
    bool isACPopupNowOnScreen = false;
    bool _hasShownThisSession = false;
    bool _hasShownACPopup = false;
    // Queues "CollectGreatWallActivityPopup" unless the activity is finished, these flags are set, the
    // popup was shown today or the publisher's competition tip is up.
    void ShowIfNeeded();
};

class CollectGreatWallActivityPopup : public UIPopUpScreen {
    ENG_MESSAGES(CollectGreatWallActivityPopup,
                 M("OnClickRuleOrPrize", &CollectGreatWallActivityPopup::OnClickRuleOrPrize),
                 M("OnClickCloseButton", &CollectGreatWallActivityPopup::OnClickCloseButton),
                 M("OnClickRuleButton", &CollectGreatWallActivityPopup::OnClickRuleButton),
                 M("QQShare", &CollectGreatWallActivityPopup::QQShare),
                 M("WXShare", &CollectGreatWallActivityPopup::WXShare))
  public:
    static constexpr const char* kScreenName = "CollectGreatWallActivityPopup";
    static constexpr const char* KEY_ATTEND_ACTIVITY = "AttendCollectActivity";
    CollectRankingView view;
    void Init() override;
    void Show() override;
    void Hide() override;
    void OnClickRuleOrPrize() { view.OnClickRuleOrPrize(); }
    void OnClickCloseButton();
    void OnClickRuleButton() { view.OnClickRuleButton(); }
    void QQShare() { view.Share(true); }
    void WXShare() { view.Share(false); }
    static inline CollectRankingOpening opening;
    static void ShowIfNeeded() { opening.ShowIfNeeded(); }
    static void registerTypes();

  protected:
    virtual CollectRankingView::Mode mode() const { return CollectRankingView::Mode::Popup; }

  private:
    CollectRankingSubscriptions subs_;
};

class CollectCoinActivityPopup : public CollectGreatWallActivityPopup {
  public:
    static constexpr const char* kScreenName = "CollectCoinActivityPopup";
    static inline CollectRankingOpening opening;
    static void ShowIfNeeded() { opening.ShowIfNeeded(); }

  protected:
    CollectRankingView::Mode mode() const override { return CollectRankingView::Mode::Coin; }
};

// The base of the activity screen's pages: the footer button and the activity badge.
class ActivityPage : public Page {
  public:
    void Init(ui::Widget*) override {}
    void Show() override;
    void Hide() override;
    FooterButton::FooterPayload GetButtonPayload() const override;
};

class CollectGreatWallPage : public ActivityPage {
    ENG_MESSAGES(CollectGreatWallPage, M("OnClickRuleOrPrize", &CollectGreatWallPage::OnClickRuleOrPrize),
                 M("OnClickRuleButton", &CollectGreatWallPage::OnClickRuleButton),
                 M("QQShare", &CollectGreatWallPage::QQShare), M("WXShare", &CollectGreatWallPage::WXShare))
  public:
    CollectRankingView view;
    void Init(ui::Widget* pageGuideWidget) override;
    void Show() override;
    void Hide() override;
    void OnClickRuleOrPrize() { view.OnClickRuleOrPrize(); }
    void OnClickRuleButton() { view.OnClickRuleButton(); }
    void QQShare() { view.Share(true); }
    void WXShare() { view.Share(false); }
    static inline CollectRankingOpening opening;
    static void ShowIfNeeded() { opening.ShowIfNeeded(); }

  private:
    bool bound_ = false;
    CollectRankingSubscriptions subs_;
};

// The screen of the running activity's page: the Great Wall page for a collect ranking (sort id 5),
// none otherwise; the footer's menu button leads back to the front screen.
class ActivityScreen : public ChallengesScreen {
  public:
    static constexpr const char* kScreenName = "ActivityScreen";
    static constexpr const char* kPagePath = "Prefabs/DynamicLoad/Pages/";
    static std::string GetActivityPageName();
    void Init() override;
    void Show() override;
    void Hide() override;
    static void SetPageIndex(int newIndex) { _currentlySelectedPageIndex = newIndex; }

  protected:
    int& selectedPageIndex() override { return _currentlySelectedPageIndex; }
    FooterButton::FooterPayload PayloadOf(const std::string& pageTemplate) const override;

  private:
    static inline int _currentlySelectedPageIndex = 0;
};

// The front screen's activity button: titled after the running activity when it first shows ("收集抽奖"
// for a lucky-holiday draw, "高分赛" for a score ranking, "收集赛" for a collect ranking).
class ActivityButtonHelper : public eng::Script {
  public:
    void start() override;
};

// A share button of the activity page with its reward badge: with a reward due the badge shows and the
// button's own panel stands at its place; without one the badge hides and the panel moves 15 to the
// right, to the middle of the button.
class ActivityShareButton : public eng::Script {
  public:
    eng::Node* m_sharePanel = nullptr;
    eng::Node* m_awardPanel = nullptr;
    void SetAwardAvailable(bool available);
};

// The gold box popup: four box slots, one button by state (no box, start the countdown, open now for
// keys, open free), the countdown in server time, and the 3D gold box over its place in the layout
// while a box is held (made anew at every show, wiggling while it opens for free).
class CollectGoldBoxActivityPopup : public UIPopUpScreen {
    ENG_MESSAGES(CollectGoldBoxActivityPopup, M("OnStartOpen", &CollectGoldBoxActivityPopup::OnStartOpen),
                 M("OnOpenBoxNeedKey", &CollectGoldBoxActivityPopup::OnOpenBoxNeedKey),
                 M("OnOpenBoxFree", &CollectGoldBoxActivityPopup::OnOpenBoxFree),
                 M("OnOpenRule", &CollectGoldBoxActivityPopup::OnOpenRule),
                 M("OnCloseRule", &CollectGoldBoxActivityPopup::OnCloseRule))
  public:
    static constexpr const char* kScreenName = "CollectGoldBoxActivityPopup";
    enum class BoxButtonState { NotHaveBox = 0, Start = 1, Countdown = 2, Free = 3 };
    static constexpr float countdownNum = 1800.0f;
    static constexpr int COSTNUMBER = 2;
    static constexpr const char* REQUESTSERVERTIME_NORMAL = "normal";
    static constexpr const char* REQUESTSERVERTIME_COUNTDOWN = "countdown";
    static constexpr const char* ICONGOLDBOX_NORMAL = "icon_goldenBox";
    static constexpr const char* OPEN_NEEDKEY = "needKey";
    static constexpr const char* OPEN_FREE = "free";

    ui::Label* mainTitle = nullptr;
    ui::Label* activityTime = nullptr;
    ui::Label* countdownLabel = nullptr;
    ui::Label* ruleTitle = nullptr;
    ui::Label* ruleContent = nullptr;
    ui::Sprite* box[4] = {};
    eng::Node* notHaveBoxBtn = nullptr;
    eng::Node* startBtn = nullptr;
    eng::Node* countdownBtn = nullptr;
    eng::Node* freeBtn = nullptr;
    eng::Node* rulePopup = nullptr;
    eng::Node* loadingOverlay = nullptr;
    // The 3D box: made from its template on the popup's model view, over the `background` widget.
    static constexpr const char* GOLD_BOX_TEMPLATE = "Prefabs/Celebration/Boxes/GoldBox";
    ui::Widget* background = nullptr;
    PrizeModelView* modelView = nullptr;
    eng::Node* goldBoxModel = nullptr;
    eng::Vec3 goldBoxOffset{0, 6, 0};  // layout units from the widget's centre
    eng::Vec3 goldBoxRotation{-6, 65, -12};
    float goldBoxScale = 88;  // layout units per unit of the model

    BoxButtonState btnState = BoxButtonState::NotHaveBox;
    bool bClickOpen = false;

    void Init() override;
    void Show() override;
    void Hide() override;
    void update() override;
    void RefreshUI();
    void DefaultUI();
    void OnStartOpen();
    void OnOpenBoxNeedKey();
    void OnOpenBoxFree();
    void OnOpenRule();
    void OnCloseRule();
    void OpenBoxFromServer(bool ok, const std::string& from);
    // The countdown's text "hh:mm:ss" of the seconds left.
    static void FormatCountdown(float seconds, char (&out)[16]);

  private:
    void Request();
    void OpenBox();
    void AddGoldBoxModel();
    eng::Routine PlaceGoldBoxModel();
    eng::ScopedConnection num_, time_, open_;
    int shownSecond_ = -1;
    eng::Ref<eng::Node> modelAnchor_;
    float wiggle_ = 0;
};
