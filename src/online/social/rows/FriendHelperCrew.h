#pragma once
// The crew rows of the online friends screen: a friend's name and picture with either a collect
// button (the friend has played enough games since the last collect) or a progress bar towards it,
// and a poke button offered every two days; also the built-in bonus friend.
//
// A row is in one of four states: progress without poke, progress with poke, collectible, collected
// (progress "0 / 50 局" until the list is rebuilt). Collecting pays a friend reward once per 50
// games the friend has played since the last collect: the row counts the games not yet cashed in,
// never the server's total, so a rebuild after a collect offers nothing until the friend plays on.
//
// Ownership: FriendHelperCrew is a script on a row cloned from the screen's row template; the
// collect button or progress bar it adds under itself is its own child (replaced on every change).
// FriendCrewPokeHelper sits on the row's poke button and FriendProgressHelper on the progress bar
// template. A row follows its friend's updates from its fill until it is filled again or destroyed.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Script.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vec3.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Events.h"
#include "engine/ui/Label.h"
#include "engine/ui/Meter.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "framework/text/DateTime.h"

class Friend;

class FriendProgressHelper : public eng::Script {
  public:
    ui::Label* label = nullptr;
    ui::Meter* slider = nullptr;
    ui::Sprite* coinPouch = nullptr;

    eng::Vec3 GetCoinPouchGlobalPosition() const;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class FriendCrewPokeHelper : public eng::Script, public ui::EventHandler {
  public:
    ui::Sprite* pokeIcon = nullptr;

    // Remembers the friend and makes the button tappable (its icon shown).
    void ActivatePoke(const std::shared_ptr<Friend>& friendRef);
    // No tap area, no icon.
    void DeactivatePoke();
    bool pokeActive() const { return _active; }
    // The poke: stamped now (UTC) and saved before the request, so a poke is offered again only two
    // days later whatever the server answers.
    void OnClick();
    void onClick() override { OnClick(); }

    void remapReferences(const eng::CloneMap& map) override { pokeIcon = map.map(pokeIcon); }
    static void registerType();

  private:
    std::shared_ptr<Friend> _friend;
    bool _active = false;
};

class FriendHelperCrew : public eng::Script {
    ENG_MESSAGES(FriendHelperCrew, M("CollectReward", &FriendHelperCrew::CollectReward))
  public:
    // The text id of the crew's progress: runs played of the runs to collect.
    static constexpr const char* PROGRESS_STRING = "FRIEND_CREW_PROGRESS";
    static constexpr int32_t RUNS_TO_COLLECT = 50;
    static constexpr int32_t REWARD_MIN = 50;
    static constexpr int32_t REWARD_MAX = 350;  // exclusive
    static constexpr const char* DUMMY_FRIEND_NAME = "Friend Bonus";
    // A friend is offered for poking this many whole days after the last poke (or first sighting).
    static constexpr int POKE_DAYS = 2;

    std::string collectButtonTemplate;  // resource paths of the two indicators
    std::string progressBarTemplate;
    ui::Label* friendName = nullptr;
    ui::Picture* friendPicture = nullptr;
    ui::Sprite* friendBackground = nullptr;
    FriendCrewPokeHelper* pokeHelper = nullptr;
    std::shared_ptr<const eng::Texture2D> dummyImage;
    std::shared_ptr<const eng::Texture2D> dummyFriendImage;
    eng::Vec3 COLLECT_POSITION{75.0f, -22.0f, 0.0f};

    // "37 / 50 局": the games clamped to 0..50.
    static std::string ProgressText(int32_t games);
    // Whole days (truncated) from the poke stamp to now; a stamp of "never" counts as long ago.
    static int64_t DaysSincePoke(Tovrik::DateTime lastPokeTime, Tovrik::DateTime nowUtc);

    void InitFriend(const std::shared_ptr<Friend>& friendRef, bool backgroundActive);
    void InitDummyFriend(bool collectible, bool backgroundActive);
    // The collect button's operation: the friend's games are cashed in and saved, then the coins paid.
    // Nothing is paid when there is nothing to cash in any more (a second tap, a rebuilt row).
    void CollectReward();
    void OnFriendUpdatedHandler();

    // What the row shows now (for its owner and tests).
    eng::Node* collectionIndicator() const { return _collectionIndicator; }
    bool showsCollectButton() const;
    bool isDummyFriend() const { return _isDummyFriend; }
    const std::shared_ptr<Friend>& friendShown() const { return _friend; }
    // The coins of the last collect (0 before any).
    int32_t lastPayout() const { return lastPayout_; }

    void onDisable() override;
    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void Unfollow();
    void ClearIndicator();
    void AddCollectButton();
    void AddProgressBar(int32_t games);
    void Pay();
    std::shared_ptr<Friend> _friend;
    eng::Node* _collectionIndicator = nullptr;
    bool _isDummyFriend = false;
    bool _hasAddedFriendUpdateHandler = false;
    bool collectible_ = false;
    uint64_t friendSubscription_ = 0;
    int32_t lastPayout_ = 0;
};
