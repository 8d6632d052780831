#pragma once
// The permanent collect sets: a fixed, ordered table of three rewards (two boards and a character) that
// the player earns by picking up the current set's item in normal runs. The current set is the first
// whose reward is not owned; every pickup counts toward it and toward a daily limit of 10, and the run's
// pickups are banked into the profile when the game-over screen shows. The manager never grants a
// reward: the wardrobe buttons offer it once the banked count reaches the target.
//
// Static state, main thread only. The profile holds the banked counts (CollectedItemNum, one per set),
// today's banked pickups and the day of the last reset.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vec3.h"
#include "framework/text/DateTime.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"

enum class CollectItemType { Character = 0, Hoverboard = 1 };

// One set of the table.
struct CollectItem {
    CollectItemType collectItemType = CollectItemType::Hoverboard;
    Characters::CharacterType characterType{};
    Rovurirediz::BoardType hoverboardType{};
    std::string ItemPrefabNameInUI;
    std::string ItemPrefabNameInGame;
    // A vector of (0, 0, 0) is not set: the popup's default placement applies.
    eng::Vec3 FrontPosition{}, FrontRotation{}, FrontScale{};
    eng::Vec3 BackPosition{}, BackRotation{}, BackScale{};
};

class CollectManager {
  public:
    // Number of permanent collect sets; sizes the profile's banked-count array (a longer stored list,
    // from an older table, is read up to this length).
    static constexpr std::size_t kCollectListSize = 3;
    static constexpr int PickupNumPerDayTotal = 10;
    static inline const std::string ItemPrefabUIPath = "Prefabs/Collect/";

    static const std::vector<CollectItem>& CollectList();

    // ---- the run's count ----
    static int PickupNumPerPlay() { return pickupNumPerPlay; }
    static void PickupNumPerPlay(int v) {
        if (pickupNumPerPlay != v) pickupNumPerPlay = v;
    }

    // ---- the current set ----
    static int GetCurrentCollectItemIndex();
    static const CollectItem* GetCurrentCollect();
    static int GetCurrentCollectItemNum();
    static int GetCurrentCollectItemTotalNum();
    static std::string GetCurrentCollectItemIcon();
    static std::string GetCurrentCollectItemName();
    static int GetCharacterCollectIndex(Characters::CharacterType c);
    static int GetHoverboardCollectIndex(Rovurirediz::BoardType b);
    static int GetCharacterCollectNum(Characters::CharacterType c);
    static int GetHoverBoardCollectNum(Rovurirediz::BoardType b);
    // The target (pickups needed) of a set: its reward's second price.
    static int TargetOf(const CollectItem& set);
    static bool IsOwned(const CollectItem& set);

    // ---- rules ----
    static bool CanCollect();
    static bool CanShowCollect();
    static bool CanPickupCollect();
    static std::vector<CollectItem> CanCollectList();
    static bool IsShowingFirstElement();
    static bool IsShowingLastElement();
    // Resource paths of the current set's menu and run templates; empty when there is no current set.
    static std::string GetCurrentCollectItemPrefabUIPath();
    static const std::string& GetCurrentCollectItemPrefabGame();

    // ---- banking and the day ----
    // Adds the run's pickups to the current set and today's count, saved and backed up at once.
    static void SaveCurrentItemNum();
    // Zeroes today's count on any other server day than the stored one, earlier or later. Without a server
    // date (OnlineSettings::ServerTime answers the earliest date) nothing changes.
    static void CheckTodayPickupNumTotal();
    static void CheckTodayPickupNumTotal(Tovrik::DateTime serverTime);
    // The debug panel's grant.
    static void UnlockCurrentCollectItem(int num);

    // ---- the collect-started event ----
    static eng::Event<>& OnCollectStartedHandler() {
        static eng::Event<> e;
        return e;
    }
    static void OnCollectStartedEvent() { OnCollectStartedHandler().invoke(); }
    static std::vector<Characters::CharacterType> GetCharactersToDisplay() { return {}; }

    // The pickup's analytics and banner, after the count (called by the track's collect item).
    static void OnItemPickedUp();

    static inline bool IsShowCollectPopup = false;
    // Set by the guide button that opens the collect popup for the first time, for the popup to read.
    static inline bool firstShowCollectPopup = false;
    // The fragment activity's kind, as the activity list names it (sort id 7, goods "type").
    static inline std::string collectActivityType;

    static void ResetForTests() {
        pickupNumPerPlay = 0;
        IsShowCollectPopup = false;
        firstShowCollectPopup = false;
        OnCollectStartedHandler().clear();
    }

  private:
    static inline int pickupNumPerPlay = 0;
};
