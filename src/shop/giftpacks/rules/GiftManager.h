#pragma once
// The offer manager: decides which offer popup shows on which screen. It builds its trigger lists from
// the server's gift packages (Init, after each package load on a phone with a SIM card), and the
// screens call its hooks when they appear: each hook asks every trigger of its list (the package's own
// show test, a random draw, the condition tree), sorts the passing ones by weight, lowest first (equal
// weights keep their list order), queues their show actions in the place of the screen and saves the
// show records. A show action hands its package to the popup that presents it and queues that popup.
//
// Lasting state: the show records (profile texts "GiftSys_ShowTime" and "GiftSys_ShowTime_count") and
// the login days ("LastLoginDay", "LoginDayCount"); everything else lives for the run. The lists are
// never cleared: a further Init appends a second set of triggers, whose per-start counts start at 0.
//
// Class-wide state; main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "nlohmann/ordered_map.hpp"
#include "shop/giftpacks/rules/GiftConditions.h"

// A show action: equal ids run the same operation (package types 14 and 33 share one), so they share one
// place in every queue.
struct GiftShowAction {
    std::string id;
    std::function<void()> run;
    explicit operator bool() const { return static_cast<bool>(run); }
};

// One candidate offer: its package (none for the welfare offer), the tree that guards it, the action
// that shows it and its weight among the candidates of a hook.
class GiftTrigger {
  public:
    GiftTrigger(GiftPackageRef data, GiftConditionPtr cond, GiftShowAction callback, float weight,
                bool isLess);

    // The package's own show test, the draw, then the tree.
    bool Check();
    // A draw against popOne until the offer was first queued since the trigger was built, then popTwo.
    bool RollPop();
    void DoFront();
    void DoGameOver();
    void DoScreenShow();
    // Runs the action at once (the floating package icon); counts nothing.
    void SelfShow() const;

    GiftPackageRef data_;
    GiftConditionPtr cond_;
    GiftShowAction callback_;
    float weight_ = 0;
    // The tree as the builder made it, below the close-count test added for players who never bought.
    GiftCondition* tree_ = nullptr;
};

using GiftTriggerPtr = std::shared_ptr<GiftTrigger>;

class GiftManager {
  public:
    using Package = CustomizationDataStruct;
    using Table = nlohmann::ordered_map<std::string, std::string>;

    static constexpr std::string_view GiftScreen = "GiftManager.GiftScreen";

    // ---- the trigger lists (the game-over and screen lists hold the same triggers) -------------------
    static inline std::vector<GiftTriggerPtr> frontUITriggerList_;
    static inline std::vector<GiftTriggerPtr> gameOverUITriggerList_;
    static inline std::vector<GiftTriggerPtr> screenUITriggerlist;

    // ---- show records -------------------------------------------------------------------------------
    static inline Table showTimeHashTable_;
    static inline Table showTimeCountHashTable_;
    static std::string GetShowTimeKey(const Package& data);
    static void SaveShowTime();
    // Fills a table from a profile text: a JSON object's string members overwrite their entries; any
    // other text leaves the table as it was. Bounded: a text beyond kMaxRecordBytes is refused.
    static bool RestoreTable(std::string_view text, Table& table);
    static constexpr std::size_t kMaxRecordBytes = 256u * 1024u;
    // Show times are written "yyyy-MM-ddTHH:mm:ss" (local time); the profile's older date texts read too.
    static std::string TimeText(Tovrik::DateTime t);
    static std::optional<Tovrik::DateTime> ParseTime(std::string_view text);
    // A count entry as an integer; one that is no decimal integer reads 0 (logged).
    static int32_t ReadCount(const std::string& key, const std::string& text);

    // ---- waiting actions ----------------------------------------------------------------------------
    static inline std::vector<GiftShowAction> gameOverCallback_;
    static inline std::map<std::string, std::vector<GiftShowAction>> screenCallBack;
    static bool HasPending(const GiftShowAction& action);
    static inline int32_t nShowDoubleCoin = 0;
    static inline int32_t nShowTenTimesScore = 0;
    // The show action to run after a trial run: the gift-package service sets it (the front action of
    // the package type) when the player starts a try from a gift popup. Run, never cleared, by
    // OnTryPopupGameOverAction; every try sets it again.
    static inline std::function<void()> TryPopupAction;

    // ---- tables -------------------------------------------------------------------------------------
    // Package type to show action, for front triggers and for game-over and screen triggers. Made once;
    // tests may stand an entry in for a popup (ResetForTests makes the tables again).
    static std::map<int, GiftShowAction>& frontCallbackDict();
    static std::map<int, GiftShowAction>& gameoverCallbackDict();
    // Screen code (a package's popScreen and floatArea) to screen name.
    static const std::map<int, std::string>& parseToScreen();
    static bool InUISet(int packageType);

    // ---- start-up -----------------------------------------------------------------------------------
    // Login days from the server date, the show records from the profile, a set of triggers appended to
    // each list. A server date setting that is present but no date throws before any of it.
    static void Init();
    // How often Init ran since start (the package service's tests and the debug menu read it).
    static inline int initCalls = 0;
    static std::vector<GiftTriggerPtr> CreateTriggerList(bool isFront);
    static GiftTriggerPtr CreateGiftTrigger(const Package& data, bool isFront, bool isLess);
    static GiftConditionPtr CreateFreq(const GiftPackageRef& data);
    static GiftConditionPtr CreateUI(const GiftPackageRef& data);
    static GiftConditionPtr Create_LoginDay(const GiftPackageRef& data);

    // ---- hooks --------------------------------------------------------------------------------------
    static void OnFrontUIShow();
    static void OnGameOverUIShow();
    static void OnGameOverUIShow2();
    static void OnScreenUIShow();
    static void ShowPopupInScreenIfNeed();
    // The first screen trigger whose package floats over the screen on top; none when none qualifies.
    static GiftTrigger* ShowFloatingPackage();
    // Shows the floating icon with the package of ShowFloatingPackage, when there is one.
    static void CheckFloatingPackage();
    static void reflashFloatingPackage();
    // The game over of a trial run: the gift-package service ends the trial (ResetAll), then
    // TryPopupAction, when set, reopens the package's popup.
    static void OnTryPopupGameOverAction();
    static void OnPvpShow();
    // The duel hook once the duel's end is known (OnPvpShow asks the run controller).
    static void OnPvpShow(bool duelFinished);

    // ---- show actions -------------------------------------------------------------------------------
    static void ShowNormalGiftPopup(int type);
    static void ShowNewYearPopup(int type);
    static void Show_SpecialGift();
    static void Show_SpecialHoverboard();
    static void Show_ChineseCharacter();
    static void ShowSuperVipCard();
    static void ShowDoubleCoin();
    static void ShowTenTimesScore();
    static void ShowSuperRevive();
    static void ShowVipCardGold();
    static void ShowVipCardWhiteGold();
    static void ShowVipCardDiamondCT();
    static void ShowVipCardSuperGoldCU();
    static void ShowSmallSuperRevive();
    // The first package of the full list of that type that passes its own show test; none.
    static const Package* FirstPackageOfType(int type);

    // ---- seams --------------------------------------------------------------------------------------
    // The uniform draw from 0 to 1 of RollPop; the engine's random source unless a test injects one.
    static inline std::function<float()> random;
    static float Draw();

    static void ResetForTests();

  private:
    template <typename Queue>
    static void RunListHook(std::vector<GiftTriggerPtr>& list, Queue queue);
};
