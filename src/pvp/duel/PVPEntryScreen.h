#pragma once
// The duel's hub screen "PVPEntry": the season and its days, the own ladder level with its cup
// slots and key award, duel points and keys, and the season ranking, which loads further pages when a
// drag of the list ends at its bottom. From here the player starts a match, opens the history, the
// rules and the points mall, or goes back. The screen replays, one after another, the results of
// duels that were unsettled when their runs ended, hands out the previous season's key award once
// (claimed at the server, marked and saved, then granted), and shows an offline panel with one
// try-again in flight when the game server cannot be reached.
//
// Ownership: the screen controller owns the node; the rows are clones of the row template under the
// grid, rebuilt on every full refresh. Subscriptions end when the screen hides; the replay routine
// runs on the shared runner and outlives the screen.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "meta/profile/PlayerInfoPvp.h"
#include "online/leaderboards/RealRankBlocks.h"
#include "pvp/duel/PVPPlayerData.h"
#include "shop/offers/CustomizationDataStruct.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Atlas;
class Grid;
class Label;
class Panel;
class Scroller;
class Sprite;
class Tweener;
}  // namespace ui

class PackageGiftButtonHelper;
class PVPRankItemHelper;
class PVPEntryScreen;

// The duel hub's offline control: the ranking's offline block (try-again and loading looks), whose tap
// asks the hub to download the activities again; the hub's refresh brings the try-again look back.
// The entry screen's offline control. Its button takes taps in both states (a retry while loading is
// the screen's to ignore); only the button's press look is switched off while it loads.
class PvpEntryOfflineStateHelper : public RealRankOfflineStateHelper {
    ENG_MESSAGES(PvpEntryOfflineStateHelper, M("OnClick", &PvpEntryOfflineStateHelper::OnClick))
  public:
    void onEnable() override { ShowState(OfflineState::TryAgain); }
    void OnClick();
    static void registerType();

  private:
    void ShowState(OfflineState state);
};

class PVPEntryScreen : public UIScreen {
    ENG_MESSAGES(PVPEntryScreen, M("OnButtonFight", &PVPEntryScreen::OnButtonFight),
                 M("CloseShieldAlert", &PVPEntryScreen::CloseShieldAlert),
                 M("OnButtonRule", &PVPEntryScreen::OnButtonRule),
                 M("OnButtonFightHistory", &PVPEntryScreen::OnButtonFightHistory),
                 M("OnClickBonusShop", &PVPEntryScreen::OnClickBonusShop),
                 M("PopupGift", &PVPEntryScreen::PopupGift), M("OnButtonBack", &PVPEntryScreen::OnButtonBack),
                 M("OnCollectFinalPrizeClick", &PVPEntryScreen::OnCollectFinalPrizeClick),
                 M("OnClickAward", &PVPEntryScreen::OnClickAward),
                 M("AddPVPData", &PVPEntryScreen::AddPVPData))
  public:
    using Record = PlayerInfoPvp::PvpNotCompleteRecord;

    ui::Label* TitleLabel = nullptr;
    ui::Label* TimeLabel = nullptr;
    eng::Node* InfoObj = nullptr;
    ui::Label* Info_SeasonLabel = nullptr;
    ui::Label* Info_TimeLabel = nullptr;
    eng::Node* NoNetWorkObj = nullptr;
    ui::Scroller* RankListView = nullptr;
    ui::Grid* _grid = nullptr;
    ui::Panel* _scrollPanel = nullptr;
    PVPRankItemHelper* _challengeRank = nullptr;
    eng::Node* FirstWinObj = nullptr;
    eng::Node* AwardObj = nullptr;
    eng::Node* RankTitleObj = nullptr;
    ui::Label* SeasonKeyLabel = nullptr;
    ui::Sprite* SeasonHeadTex = nullptr;
    eng::Node* RankObj1 = nullptr;
    ui::Sprite* RankTex = nullptr;
    ui::Sprite* RankBanner = nullptr;
    std::vector<ui::Sprite*> LevelCupSpriteArray;
    ui::Grid* LevelCupGrid = nullptr;
    // The atlases the cup slots switch between: the level's empty cups, then the cups already won.
    std::shared_ptr<ui::Atlas> NormalAtlas, MenuAtlas;
    eng::Node* RankObj2 = nullptr;
    ui::Sprite* RankTex2 = nullptr;
    ui::Sprite* RankBanner2 = nullptr;
    eng::Node* Footer_Home = nullptr;
    eng::Node* Footer_Item = nullptr;
    eng::Node* Footer_Fight = nullptr;
    eng::Node* LockPvpButton = nullptr;
    ui::Label* KeyNumLabel = nullptr;
    ui::Label* m_bonusValueText = nullptr;
    eng::Node* m_shieldAlert = nullptr;
    // The right-hand button: the duel's gift offers, or one package of this screen at a time.
    PackageGiftButtonHelper* m_pvpGiftButton = nullptr;
    eng::Node* m_rightButton_normal = nullptr;
    eng::Node* m_rightButton_gift = nullptr;
    // The code by which a package names this screen's gift button among its popup screens.
    static constexpr int kGiftButtonScreen = 7;

    static constexpr eng::Color32 oddPlayerColor{25, 102, 159, 100};
    static constexpr eng::Color32 doublePlayerColor{240, 240, 240, 178};
    static constexpr eng::Color32 meColor{17, 67, 102, 255};
    static constexpr float FooterSpacing = 5.0f;
    // The looping decoration of the footer (none in a layout without it).
    ui::Tweener* BoxAnim = nullptr;
    static constexpr int kFirstPageLimit = 29;

    // The screen object, none before the first or once it is gone; the history popup reaches it here.
    static inline eng::Ref<PVPEntryScreen> instance_;
    static inline bool showPopup = true;
    // After a finished duel: the offer of the duel hook (double coins and ten-times score take turns).
    void PopupGift();
    // The previous season's result was shown in this process.
    static inline bool hasShow = false;

    void awake() override;
    void start() override;
    void onDestroy() override;
    void Init() override;
    void Show() override;
    void Hide() override;

    void OnButtonFight();
    void GotoFight();
    void CloseShieldAlert();
    void OnButtonRule();
    void OnButtonFightHistory();
    void OnClickBonusShop();
    void OnButtonBack();
    void OnCollectFinalPrizeClick();
    // The award button does nothing of its own.
    void OnClickAward() {}
    // Rebuilds the rows from the manager's data.
    void AddPVPData();
    // The offline control's try-again: the activity list is downloaded again (it brings the season),
    // then the screen refreshes and asks for the ranking; one retry at a time.
    void OnOfflineClick();
    // The retry's download ended, well or not.
    void On_ActivityDataManager_Callback();
    void OnDragFinished();

    // The unsettled duels whose result the history now shows ended on both sides, newest first;
    // with `remove` they leave the profile (saved).
    std::vector<Record> CheckNeedShowResult(bool remove);
    // Replays those results one by one; onComplete runs only when there were any and this screen is
    // on top at the end.
    void ShowReusltScreen(std::function<void()> onComplete);
    void RefreshUI(bool needQueryData);
    // The rows in list order: the own standing first, then the ranking; empty without a ranking.
    std::vector<const PVPPlayerData*> DataList() const;
    // Rows made so far in this screen's grid, and whether a next page is being fetched.
    int rowCount() const;
    bool loadingMore() const { return m_loadingMoreFlag; }
    // The packages the gift button takes turns with: chosen at the first showing, then only thinned.
    std::vector<CustomizationDataStruct>& giftPackagesForTests() { return m_pvpGiftDatas; }
    static bool IsEligible();
    static void registerType();

  private:
    void Reset();
    void ClearGrid();
    void RefreshLeft();
    void RefreshMiddle();
    void LayoutFooter();
    // A footer button's width: that of the widget "2outline" under its first child; 50 without one.
    static float GetFooterBtnSize(const eng::Node& button);
    void QueryPVPData();
    void AddPVPDataList(const std::vector<const PVPPlayerData*>& list, bool clearGrid);
    void OnData(int code);
    void ShowAward();
    void FillGiftData();
    // The replay routine on the shared runner: each result screen in turn, then onComplete once when
    // this screen is on top at the end.
    static void ShowResult(std::vector<Record> list, std::function<void()> onComplete);
    void OnKeyChange();
    void OnFinalPrizeData(int code);

    bool m_loadingMoreFlag = false;
    std::size_t m_lastRankCount = 0;
    bool canClickOffline = true;
    bool _hasSetiPhoneXOffsetsIfNecessary = false;  // the notch allowance is applied
    eng::Connection onData_ = 0, onKeys_ = 0, onPrize_ = 0, onActivities_ = 0;
    std::vector<CustomizationDataStruct> m_pvpGiftDatas;
    bool giftDatasChosen_ = false;
    std::size_t m_showGiftIndex = 0;
};
