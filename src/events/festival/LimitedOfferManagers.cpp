/*
 * Turns the offers' date windows into countdowns that raise started and expired events, and
 * answers whether an offer's button may show. Either manager sets itself up on first access: it
 * subscribes to the application's resume and calls StartTimer, which reads the window, clears the
 * old pair through Restart and fills in the countdowns still ahead. From then on the host script
 * steps the pair each frame until StepOne raises the event. The availability checks don't look at
 * the countdowns; they compare the dates with the local clock at each call.
 */
#include "events/festival/LimitedOfferManagers.h"

#include "data/settings/OnlineSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Script.h"
#include "engine/core/World.h"
#include "events/festival/RealTimeTracker.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoAvailability.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "ui/framework/UIScreenController.h"
#include "ui/wardrobe/UIModelController.h"

using Tovrik::TimeSpan;

namespace {
// Passes the frame's real time to the countdowns that own it. The owner is a raw pointer, so the
// OfferCountdowns must outlive the node or the node must be destroyed first; Restart destroys the
// old node before making another.
class OfferCountdownHost : public eng::Script {
  public:
    OfferCountdowns* owner = nullptr;
    void update() override {
        if (owner) owner->Step(RealTimeTracker::deltaTime());
    }
    void onDestroy() override { owner = nullptr; }
};

// Negative when `later` is in fact the earlier date, which StartTimer relies on to see that a
// start has passed. The cast comes before the division, so fractions of a second survive.
double SecondsBetween(Tovrik::DateTime later, Tovrik::DateTime earlier) {
    return static_cast<double>((later - earlier).ticks) / TimeSpan::TicksPerSecond;
}
}  // namespace

// Leaves both countdowns stopped, so callers must fill them in after this call, not before. With
// no engine running there is no host, and the countdowns move only when Step is called by hand.
void OfferCountdowns::Restart(const char* hostName) {
    if (host && eng::Engine::hasCurrent()) eng::World::current().destroyNow(*host.get());
    host = {};
    start = {};
    expiry = {};
    if (!eng::Engine::hasCurrent()) return;
    eng::World& world = eng::World::current();
    eng::Node& node = world.create(hostName);
    world.keepAcrossScenes(node);
    node.add<OfferCountdownHost>().owner = this;
    host = eng::Ref<eng::Node>(node);
}

// Waits out the frames, then adds time, and raises the event on the step after the time is
// reached. With 2 frames to wait, 1 second left and steps of 0.5, steps one and two only wait,
// three and four bring elapsed to 1, and the fifth raises the event.
void OfferCountdowns::StepOne(Countdown& c, double realDelta) {
    if (!c.running) return;
    if (c.framesToWait > 0) {
        --c.framesToWait;
        return;
    }
    if (c.elapsed < c.timeLeft) {
        c.elapsed += realDelta;
        return;
    }
    // Cleared before the event goes out, so it is raised once and a countdown restarted by a
    // subscriber isn't switched off again here.
    c.running = false;
    if (c.handler) c.handler->invoke();
}

void OfferCountdowns::Step(double realDelta) {
    StepOne(start, realDelta);
    StepOne(expiry, realDelta);
}

// ---- character ----

LimitedCharacterPopupManager& LimitedCharacterPopupManager::Instance() {
    static LimitedCharacterPopupManager m;
    // Checked on each access, not just the first, so the manager sets itself up again after
    // ResetForTests.
    if (!m._isInitialized) m.Initialize();
    return m;
}

void LimitedCharacterPopupManager::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    resumed_ = UIScreenController::OnApplicationResumed().subscribeScoped([this] { StartTimer(); });
    StartTimer();
}

// Instance() may first initialise the manager; the steps after it undo that. The flag goes last,
// and the next Instance() subscribes and reads the window anew.
void LimitedCharacterPopupManager::ResetForTests() {
    LimitedCharacterPopupManager& m = Instance();
    m.timers_.Restart("LimitedCharacterTimers");
    m.resumed_.reset();
    m._currentThemeIndex = 0;
    m._isInitialized = false;
}

Characters::CharacterType LimitedCharacterPopupManager::currentCharacter() {
    return Characters::GetUniqueCharacterInCurrentVersion();
}

// Needs time left before the expiry and a start strictly in the past; at the exact start moment
// the answer is still no.
bool LimitedCharacterPopupManager::IsCharacterAvailable() {
    PlayerInfoAvailability& a = PlayerInfo::Instance().Availability();
    const Characters::CharacterType c = currentCharacter();
    return a.CharacterExpirationTimespan(c) > 0 &&
           ProfileClock::NowLocal() > a.CharacterStartAvailabilityDate(c);
}

bool LimitedCharacterPopupManager::ShouldButtonBeVisible() {
    return !PlayerInfo::Instance().Collection().IsCollectionComplete(currentCharacter()) &&
           IsCharacterAvailable() && OnlineSettings::instance().LimitedCharAndBoard();
}

bool LimitedCharacterPopupManager::CurrentlyShownCharacterMatchesEventItem() {
    IEventManager* m = TGEventsManagerController::instance().GetActiveEventManager(TGEventType::None);
    if (!m || m->GetEventType() != TGEventType::ExpiredLimitedCharacter) return false;
    const auto c = m->GetEventValue<Characters::CharacterType>();
    UIModelController* models = UIModelController::Instance();
    // The event's value and the model controller may both be absent, so they are tested before
    // either is read.
    return c && models && *c == models->currentlyShownModel;
}

void LimitedCharacterPopupManager::StartTimer() {
    PlayerInfoAvailability& a = PlayerInfo::Instance().Availability();
    const Characters::CharacterType c = currentCharacter();
    // The start is a date, while the expiry comes as remaining ticks, so only the start needs the
    // clock here.
    const Tovrik::DateTime start = a.CharacterStartAvailabilityDate(c);
    const Tovrik::DateTime now = ProfileClock::NowLocal();
    const double left = static_cast<double>(a.CharacterExpirationTimespan(c)) / TimeSpan::TicksPerSecond;
    const double wait = SecondsBetween(start, now);
    timers_.Restart("LimitedCharacterTimers");
    // The character's countdown starts one second early (from -1), as the offer has always counted.
    if (wait > 0) timers_.start = {true, 0, -1, wait, &OnLimitedCharacterStartedHandler()};
    // Counting from -1 with 10 seconds left takes 11 seconds of frame time. A window already
    // closed leaves this countdown stopped, so a resume doesn't announce the expiry again.
    if (left > 0) timers_.expiry = {true, 0, -1, left, &OnLimitedCharacterExpiredHandler()};
}

// A single event for the whole run: countdowns keep its address, and subscriptions outlast any
// Restart.
eng::Event<>& LimitedCharacterPopupManager::OnLimitedCharacterStartedHandler() {
    static eng::Event<> e;
    return e;
}

eng::Event<>& LimitedCharacterPopupManager::OnLimitedCharacterExpiredHandler() {
    static eng::Event<> e;
    return e;
}

// ---- board ----

LimitedBoardPopupManager& LimitedBoardPopupManager::Instance() {
    static LimitedBoardPopupManager m;
    if (!m._isInitialized) m.Initialize();
    return m;
}

void LimitedBoardPopupManager::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    resumed_ = UIScreenController::OnApplicationResumed().subscribeScoped([this] { StartTimer(); });
    StartTimer();
}

void LimitedBoardPopupManager::ResetForTests() {
    LimitedBoardPopupManager& m = Instance();
    m.timers_.Restart("LimitedBoardTimers");
    m.resumed_.reset();
    m.currentlyShownThemeIndex_ = 0;
    m._isInitialized = false;
}

Rovurirediz::BoardType LimitedBoardPopupManager::currentBoardType() {
    return Rovurirediz::GetUniqueHoverboardInCurrentVersion();
}

// Both ends are exclusive: the board is unavailable at the exact start and at the exact expiry.
bool LimitedBoardPopupManager::IsBoardAvailable() {
    PlayerInfoAvailability& a = PlayerInfo::Instance().Availability();
    const Rovurirediz::BoardType b = currentBoardType();
    const Tovrik::DateTime now = ProfileClock::NowLocal();
    return a.BoardStartAvailabilityDate(b) < now && now < a.BoardExpirationDate(b);
}

bool LimitedBoardPopupManager::ShouldButtonBeVisible() {
    // The board also gives way while the character popup is the current one, even if the
    // character's own button no longer qualifies.
    if (LimitedCharacterPopupManager::ShouldButtonBeVisible() ||
        UIScreenController::GetCurrentPopupName() == "LimitedCharacterPopup")
        return false;
    if (PlayerInfo::Instance().Boards().isHoverboardUnlocked(currentBoardType())) return false;
    if (!IsBoardAvailable()) return false;
    return OnlineSettings::instance().LimitedCharAndBoard();
}

void LimitedBoardPopupManager::StartTimer() {
    PlayerInfoAvailability& a = PlayerInfo::Instance().Availability();
    const Rovurirediz::BoardType b = currentBoardType();
    // One reading of the clock serves both countdowns. If the window opens in 60 seconds and
    // closes in 3600, both run, with 60 and 3600; once it is open only the expiry runs, and after
    // it neither.
    const Tovrik::DateTime now = ProfileClock::NowLocal();
    const Tovrik::DateTime start = a.BoardStartAvailabilityDate(b);
    const Tovrik::DateTime expiry = a.BoardExpirationDate(b);
    timers_.Restart("LimitedBoardTimers");
    // The board's countdowns let two frames pass before they count.
    if (now < start)
        timers_.start = {true, 2, 0, SecondsBetween(start, now), &OnLimitedBoardStartedHandler()};
    if (now < expiry)
        timers_.expiry = {true, 2, 0, SecondsBetween(expiry, now), &OnLimitedBoardExpiredHandler()};
}

eng::Event<>& LimitedBoardPopupManager::OnLimitedBoardStartedHandler() {
    static eng::Event<> e;
    return e;
}

eng::Event<>& LimitedBoardPopupManager::OnLimitedBoardExpiredHandler() {
    static eng::Event<> e;
    return e;
}
