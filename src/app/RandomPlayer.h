#pragma once
// The headless game's random player (`velmor --player random`), the monkey tester a phone game gets:
// from a seed it taps the buttons on screen and taps anywhere, swipes, presses the back key, opens
// screens and popups, starts runs, leaves the game and comes back, buys coins, keys and double coins
// through its own store simulator, moves the calendar clock on by hours or days and, when the race
// service runs on this machine, goes to race. In some runs it dodges as the stand-in player does
// (RunDodger), so those runs last and reach their checkpoints; in the others it only swipes at random.
//
// Every draw comes from its own generator, seeded from the seed alone, and what it chooses among is
// read from the game's state in a fixed order (the buttons on screen in tree order, the layouts by
// name), so a seed plays the same session in every process. The calendar clock is pinned to a date
// drawn from the seed and moved on with the frames, so the game's days and timers are the seed's too.
// Each choice is printed ("velmor random: 12.40 s tap FrontUI/Menu/ShopButton"), and a heartbeat every
// five simulated seconds shows that the game still runs its frames.
//
// Its store simulator numbers every payment ("RND." and the game's order id), then pays, refuses or
// is cancelled, now and then says a payment twice, and keeps its book of payments in the data folder
// (random-store.book, written before each answer is sent, as a store's own records survive the
// phone): a start that asks about a payment an earlier process left waiting gets the answer the book
// holds (a payment asked for but never answered is drawn then; one the store never saw is refused).
// Each payment is printed ("store pays order RND.L3 of ..."), each grant as it starts ("granting order
// L3, coins 0, keys 5"), and each order the game delivers, after its goods were saved, with the
// balances then ("delivered order L3, store order RND.L3, of ..., coins 120, keys 6, double coins 0"):
// the soak (scripts/soak) holds them against each other and against the saves.
// With VELMOR_KILL_AT_PURCHASE_WRITE=N in the environment the process kills itself (SIGKILL) at the
// opening of the Nth write of the profile or the purchase ledger after the store's first payment, so
// the soak's kills land on every step of the road from the payment to the saved goods.
//
// The soak's kill (docs/soak.md): with VELMOR_SOAK_KILL="frame=F,pay=P,us=U" the process kills itself
// with SIGKILL U microseconds after its frame F begins, or after the store's P-th paid answer if that
// comes first (either part may be left out), as the phone's system kills an app at any moment. The
// moment is the seed's frame, not a wall-clock time, so it lands at the same place in every build.
//
// Kept across scenes. It is the desktop's store while it lives (Corvala::UseStoreStandIn,
// StoreQuery::UseAnswerer) and takes the store away when destroyed.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/RunDodger.h"
#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/math/Rng.h"
#include "engine/present/DesktopInput.h"
#include "online/platform/Corvala.h"
#include "online/platform/StoreQuery.h"

namespace eng {
class Node;
}

namespace velmor_app {

class RandomPlayer : public eng::Script, public Corvala::StoreStandIn, public StoreQuery::Answerer {
  public:
    // What it may do at one of its moments; the ones that fit the moment are drawn among by weight.
    enum class Action {
        TapButton,    // a button on screen, not covered by another widget
        TapAnywhere,  // a point of the screen
        StartRun,     // the front screen's start area
        Swipe,        // in a run a swipe of the runner, in the menus a drag across the screen
        Back,         // the back key
        OpenScreen,   // a screen layout pushed by name
        OpenPopup,    // a popup layout queued by name
        Buy,          // coins or keys beyond the balance, bought from the store
        LeaveGame,    // the game loses focus and is paused for a while, then comes back
        MoveClock,    // the calendar clock jumps on by hours or days
        Race,         // the front screen's race button (only with the race service on this machine)
    };
    static std::string_view ToString(Action action);

    // Before the first frame: the seed of its draws, and whether the race service runs on this machine.
    void setUp(std::uint32_t seed, bool racesReachable);

    void update() override;
    void onDestroy() override;

    // The store's side of a purchase: it numbers the payment at once (a store order id made from the
    // game's order, which no other order of the player has), and the answer comes later, drawn like any
    // other choice.
    void Purchase(const std::string& productId) override;
    // A start asks about a payment an earlier process left waiting (it ended before the store's
    // answer): the store answers what its book holds for it, and draws an answer for one it never gave.
    bool Query(const std::string& productId, const std::string& storeOrderId) override;
    // The store's book, in the data folder.
    static std::string BookPath();

    // Choices made so far.
    int choices() const { return choices_; }

    static constexpr int kHeartbeatFrames = 300;

  private:
    struct Choice {
        Action action;
        int weight;
    };
    // What the store's book holds for a payment.
    enum class Booked { Asked, Paid, Refused };
    struct BookEntry {
        std::string productId;
        Booked state = Booked::Asked;
    };
    struct StoreRequest {
        std::string productId;
        std::string storeOrderId;
        float answerAt = 0.0f;
        bool repeat = false;  // a paid answer the store sends a second time
    };

    void choose(bool inRun, bool inMenus);
    void act(Action action, bool inRun);
    void answerStore(float now);
    void answer(const StoreRequest& request, bool paid, bool cancelled);
    // Reads the book an earlier process left; writes one entry, flushed before the store says it.
    void readBook();
    void book(const std::string& storeOrderId, const std::string& productId, Booked state);
    void armKill();
    void heartbeat() const;
    void say(const std::string& what) const;
    void readKillPlan();
    void armSoakKill();
    void tapAt(int x, int y);

    eng::Rng dice_;
    eng::DesktopInput input_;
    RunDodger dodger_;
    bool racesReachable_ = false;
    bool skipTutorial_ = true;
    bool inRun_ = false;
    bool dodging_ = false;  // this run is played by the dodger between the random swipes
    float nextChoiceAt_ = 1.0f;
    std::optional<float> awayUntil_;
    std::vector<StoreRequest> store_;        // the payments waiting for the store's answer, oldest first
    std::map<std::string, BookEntry> book_;  // by store order id
    std::vector<std::string> bookOrder_;     // the store order ids in the order they were first booked
    int killAtWrite_ = -1;                   // VELMOR_KILL_AT_PURCHASE_WRITE (-1: none)
    bool killArmed_ = false;
    eng::ScopedConnection granting_, delivered_;  // print each grant and each delivered order for the soak
    double clockMs_ = 0.0;                        // unscaled time already added to the calendar clock, in ms
    int frames_ = 0;
    int choices_ = 0;
    int paid_ = 0;  // the store's paid answers so far
    struct KillPlan {
        int frame = -1;
        int pay = -1;
        int delayUs = 0;
        bool armed = false;
    };
    std::optional<KillPlan> kill_;
    std::vector<std::string> screens_, popups_;
};

}  // namespace velmor_app
