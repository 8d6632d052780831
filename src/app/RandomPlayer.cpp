#include "app/RandomPlayer.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>
#include <thread>

#include "app/HeadlessRun.h"
#include "app/TapDriver.h"
#include "data/store/FileUtil.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/native/Receivers.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Widget.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "online/platform/CorvalaSDKController.h"
#include "run/control/Game.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/PurchaseLedger.h"
#include "shop/store/SecondConfirmManager.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FrontScreen.h"

namespace velmor_app {

namespace {

// The calendar starts on a day of the year from 2025-01-06 00:00 UTC, drawn from the seed.
constexpr std::int64_t kCalendarStartMs = 1736121600000;
constexpr std::int64_t kHourMs = 3600 * 1000;
constexpr std::int64_t kDayMs = 24 * kHourMs;
// Share of the seeds whose player has been through the tutorial (the others must play it).
constexpr float kSkipTutorialShare = 0.75f;
// Share of the runs the dodger plays between the random swipes.
constexpr float kDodgedRunShare = 0.6f;
// Share of the purchases that buy the double coins (while the player does not own them).
constexpr float kDoubleCoinsShare = 0.2f;

// Layouts only a run shows (the HUD, pause, the revive offer, game over), the debug panel and the
// promotion poster that nothing opens: the player cannot open them from the menus, so they are not
// opened by name.
constexpr std::array kRunOnlyLayouts = {
    std::string_view{"IngameUI"},      std::string_view{"GameoverUI"},
    std::string_view{"PauseUI"},       std::string_view{"PauseUI_classic"},
    std::string_view{"SaveMePopup"},   std::string_view{"RevivePopup"},
    std::string_view{"Revive5tPopup"}, std::string_view{"DebugSystemPopup"},
    std::string_view{"Marquee"},       std::string_view{"GameOverAdPopup"},
};

// The layouts of a folder of templates, by name, sorted (a folder lists its files in no fixed order).
std::vector<std::string> layoutsIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string file = entry.path().filename().string();
        constexpr std::string_view suffix = ".node.json";
        if (file.size() <= suffix.size() || !file.ends_with(suffix)) continue;
        const std::string name = file.substr(0, file.size() - suffix.size());
        if (std::find(kRunOnlyLayouts.begin(), kRunOnlyLayouts.end(), name) == kRunOnlyLayouts.end())
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::string_view RandomPlayer::ToString(Action action) {
    switch (action) {
        case Action::TapButton:
            return "TapButton";
        case Action::TapAnywhere:
            return "TapAnywhere";
        case Action::StartRun:
            return "StartRun";
        case Action::Swipe:
            return "Swipe";
        case Action::Back:
            return "Back";
        case Action::OpenScreen:
            return "OpenScreen";
        case Action::OpenPopup:
            return "OpenPopup";
        case Action::Buy:
            return "Buy";
        case Action::LeaveGame:
            return "LeaveGame";
        case Action::MoveClock:
            return "MoveClock";
        case Action::Race:
            return "Race";
    }
    return "Unknown";
}

void RandomPlayer::setUp(std::uint32_t seed, bool racesReachable) {
    // Its own generator, apart from the game's: its draws do not shift the game's, nor the game's its.
    dice_.seed(seed ^ 0x9e3779b9u);
    racesReachable_ = racesReachable;
    // The store's side of a start: asked about payments an earlier process left waiting, from its book.
    // Each delivered order is printed with the balances then (after its goods were saved), for the soak.
    readBook();
    if (const char* at = std::getenv("VELMOR_KILL_AT_PURCHASE_WRITE")) {
        int n = -1;
        const std::string_view text(at);
        if (const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            ec == std::errc() && end == text.data() + text.size() && n >= 0)
            killAtWrite_ = n;
    }
    StoreQuery::UseAnswerer(this);
    granting_ = InAppManager::OnPurchaseGranting.subscribeScoped([this](const PurchaseOrder& order) {
        PlayerInfo& p = PlayerInfo::Instance();
        say("granting order " + order.id + ", coins " + std::to_string(p.amountOfCoins()) + ", keys " +
            std::to_string(p.amountOfKeys()));
    });
    delivered_ = InAppManager::OnPurchaseDelivered.subscribeScoped([this](const PurchaseOrder& order) {
        PlayerInfo& p = PlayerInfo::Instance();
        say("delivered order " + order.id + ", store order " +
            (order.platformOrderId.empty() ? std::string("none") : order.platformOrderId) + ", of " +
            (order.productId.empty() ? std::string("nothing") : order.productId) + ", coins " +
            std::to_string(p.amountOfCoins()) + ", keys " + std::to_string(p.amountOfKeys()) +
            ", double coins " + (p.Powerups().hasDoubleCoins() ? "1" : "0"));
    });
    skipTutorial_ = dice_.value() < kSkipTutorialShare;
    const std::int64_t start = kCalendarStartMs + static_cast<std::int64_t>(dice_.range(0, 365)) * kDayMs +
                               static_cast<std::int64_t>(dice_.range(0, 24 * 3600)) * 1000;
    eng::WallClock::setNowUtcMs(start);
    const std::string prefabs = eng::Application::contentPath() + "/Prefabs/";
    screens_ = layoutsIn(prefabs + "Screens");
    popups_ = layoutsIn(prefabs + "Popups");
    Corvala::UseStoreStandIn(this);
    readKillPlan();
    std::printf("velmor random: seed %u, %s the tutorial, %zu screens and %zu popups to open%s\n", seed,
                skipTutorial_ ? "skips" : "plays", screens_.size(), popups_.size(),
                racesReachable ? ", races on this machine" : "");
    std::fflush(stdout);
}

void RandomPlayer::readKillPlan() {
    const char* plan = std::getenv("VELMOR_SOAK_KILL");
    if (plan == nullptr || *plan == '\0') return;
    KillPlan k;
    std::string_view rest(plan);
    while (!rest.empty()) {
        const std::string_view part = rest.substr(0, rest.find(','));
        rest.remove_prefix(std::min(rest.size(), part.size() + 1));
        const std::size_t eq = part.find('=');
        int value = -1;
        const char* end = part.data() + part.size();
        if (eq != std::string_view::npos) {
            const auto read = std::from_chars(part.data() + eq + 1, end, value);
            if (read.ec != std::errc() || read.ptr != end) value = -1;
        }
        if (value < 0) {
            std::fprintf(stderr, "velmor random: VELMOR_SOAK_KILL \"%s\" is not frame=F,pay=P,us=U\n", plan);
            return;
        }
        const std::string_view name = part.substr(0, eq);
        if (name == "frame")
            k.frame = value;
        else if (name == "pay")
            k.pay = value;
        else if (name == "us")
            k.delayUs = value;
    }
    kill_ = k;
}

void RandomPlayer::armSoakKill() {
    if (!kill_ || kill_->armed) return;
    kill_->armed = true;
    say("the soak's kill in " + std::to_string(kill_->delayUs) + " us");
    const int us = kill_->delayUs;
    // A thread of its own, so the kill falls wherever the game is then: in a frame, or in a save.
    std::thread([us] {
        std::this_thread::sleep_for(std::chrono::microseconds(us));
        ::kill(::getpid(), SIGKILL);
    }).detach();
}

void RandomPlayer::onDestroy() {
    if (killArmed_) Tovrik::Common::FileUtil::SetWriteHook(nullptr);
    Corvala::UseStoreStandIn(nullptr);
    StoreQuery::UseAnswerer(nullptr);
    granting_.reset();
    delivered_.reset();
}

void RandomPlayer::say(const std::string& what) const {
    // Flushed line by line: a soak that kills the game reads every choice made up to the kill.
    std::printf("velmor random: %.2f s %s\n", static_cast<double>(eng::Time::unscaledTime()), what.c_str());
    std::fflush(stdout);
}

void RandomPlayer::heartbeat() const {
    const std::string popup = UIScreenController::GetCurrentPopupName();
    const std::string screen = UIScreenController::GetTopScreenName();
    say("heartbeat frame " + std::to_string(frames_) + ", screen " + (screen.empty() ? "none" : screen) +
        ", popup " + (popup.empty() ? "none" : popup));
}

void RandomPlayer::update() {
    // The calendar moves on with the frames' unscaled time, in whole milliseconds.
    const double before = clockMs_;
    clockMs_ += static_cast<double>(eng::Time::unscaledDelta()) * 1000.0;
    eng::WallClock::advanceMs(static_cast<std::int64_t>(std::floor(clockMs_) - std::floor(before)));
    if (++frames_ % kHeartbeatFrames == 0) heartbeat();
    if (kill_ && kill_->frame >= 0 && frames_ >= kill_->frame) armSoakKill();

    const float now = eng::Time::unscaledTime();
    answerStore(now);
    if (awayUntil_) {
        if (now < *awayUntil_) return;
        awayUntil_.reset();
        eng::Engine& engine = eng::Engine::current();
        engine.sendAppPause(false);
        engine.sendAppFocus(true);
        say("back in the game");
    }

    Game* game = Game::Instance();
    if (game == nullptr) return;
    const bool inRun = game->IsInGame.Value();
    if (inRun && !inRun_) {
        dodging_ = dice_.value() < kDodgedRunShare;
        say(dodging_ ? "a run starts: dodging" : "a run starts: swiping at random");
    }
    inRun_ = inRun;
    if (inRun && dodging_ && !game->isDead) dodger_.step(world());

    const bool inMenus = game->IsInTopMenu.Value() && UIScreenController::Instance() != nullptr;
    if (inMenus && skipTutorial_ && HeadlessRun::SkipTutorial()) say("has been through the tutorial");
    if (now < nextChoiceAt_) return;
    choose(inRun, inMenus);
    nextChoiceAt_ = now + (!inRun     ? dice_.range(0.3f, 2.0f)
                           : dodging_ ? dice_.range(0.5f, 3.0f)
                                      : dice_.range(0.15f, 0.9f));
}

void RandomPlayer::choose(bool inRun, bool inMenus) {
    const bool frontScreen = inMenus && UIScreenController::GetTopScreenName() == "FrontUI" &&
                             UIScreenController::GetCurrentPopupName().empty();
    // In a run it mostly swipes (a player seldom pauses), so runs end in a crash and game over pays
    // their coins; in the menus it mostly taps.
    std::vector<Choice> choices;
    if (inRun)
        choices = {{Action::Swipe, dodging_ ? 4 : 40},
                   {Action::TapButton, 6},
                   {Action::TapAnywhere, 4},
                   {Action::Back, 2},
                   {Action::LeaveGame, 1},
                   {Action::MoveClock, 1}};
    else
        choices = {{Action::TapButton, 40}, {Action::TapAnywhere, 6}, {Action::Swipe, 6},
                   {Action::Back, 6},       {Action::LeaveGame, 1},   {Action::MoveClock, 2}};
    if (inMenus) {
        choices.push_back({Action::OpenScreen, 3});
        choices.push_back({Action::OpenPopup, 2});
        choices.push_back({Action::Buy, 3});
        // a popup over the menus is mostly closed again
        if (!UIScreenController::GetCurrentPopupName().empty()) choices.push_back({Action::Back, 10});
    }
    if (frontScreen) {
        // the front screen is mostly left for a run, as a player does
        choices.push_back({Action::StartRun, 40});
        if (racesReachable_) choices.push_back({Action::Race, 2});
    }
    int total = 0;
    for (const Choice& c : choices) total += c.weight;
    int draw = dice_.range(0, total);
    for (const Choice& c : choices) {
        if (draw < c.weight) {
            ++choices_;
            act(c.action, inRun);
            return;
        }
        draw -= c.weight;
    }
}

void RandomPlayer::tapAt(int x, int y) {
    input_.setWindowSize(eng::Screen::width(), eng::Screen::height());
    input_.mouseDown(x, y);
    input_.mouseUp(x, y);
}

void RandomPlayer::act(Action action, bool inRun) {
    const int width = eng::Screen::width(), height = eng::Screen::height();
    switch (action) {
        case Action::TapButton: {
            const std::vector<eng::Node*> buttons = ButtonsAFingerReaches(world());
            if (buttons.empty()) {
                say("finds no button to tap");
                return;
            }
            eng::Node& button =
                *buttons[static_cast<std::size_t>(dice_.range(0, static_cast<int>(buttons.size())))];
            say("tap " + ButtonPath(button, 3));
            TapNode(button);
            return;
        }
        case Action::TapAnywhere: {
            const int x = dice_.range(0, width), y = dice_.range(0, height);
            say("tap at " + std::to_string(x) + "," + std::to_string(y));
            tapAt(x, y);
            return;
        }
        case Action::StartRun: {
            const FrontScreen* front = FrontScreen::front_;
            if (front == nullptr || !front->startAreaEnabled()) {
                say("finds the start area closed");
                return;
            }
            say("start a run");
            TapNode(front->startButtonCollider->node());
            return;
        }
        case Action::Swipe: {
            if (inRun) {
                constexpr std::array keys = {eng::KeyCode::LeftArrow, eng::KeyCode::RightArrow,
                                             eng::KeyCode::UpArrow, eng::KeyCode::DownArrow};
                constexpr std::array names = {"left", "right", "up", "down"};
                const auto k = static_cast<std::size_t>(dice_.range(0, 4));
                say(std::string("swipe ") + names[k]);
                input_.key(keys[k], true);
                input_.key(keys[k], false);
                return;
            }
            const int x0 = dice_.range(0, width), y0 = dice_.range(0, height);
            const int x1 = dice_.range(0, width), y1 = dice_.range(0, height);
            say("drag " + std::to_string(x0) + "," + std::to_string(y0) + " to " + std::to_string(x1) + "," +
                std::to_string(y1));
            input_.setWindowSize(width, height);
            input_.mouseDown(x0, y0);
            input_.mouseMove((x0 + x1) / 2, (y0 + y1) / 2);
            input_.mouseMove(x1, y1);
            input_.mouseUp(x1, y1);
            return;
        }
        case Action::Back:
            say("back key");
            input_.key(eng::KeyCode::Escape, true);
            input_.key(eng::KeyCode::Escape, false);
            return;
        case Action::OpenScreen:
        case Action::OpenPopup: {
            const std::vector<std::string>& names = action == Action::OpenScreen ? screens_ : popups_;
            if (names.empty()) return;
            const std::string& name =
                names[static_cast<std::size_t>(dice_.range(0, static_cast<int>(names.size())))];
            say((action == Action::OpenScreen ? "open screen " : "open popup ") + name);
            if (action == Action::OpenScreen)
                UIScreenController::PushScreen(name);
            else
                UIScreenController::QueuePopup(name);
            return;
        }
        case Action::Buy: {
            // Now and then the double coins, a product owned for good once paid.
            if (dice_.value() < kDoubleCoinsShare && !PlayerInfo::Instance().Powerups().hasDoubleCoins()) {
                say("buy double coins");
                InAppManager::Instance().BuyInApp(InAppData::inAppDoubleCoins(), "", 0.0f, false, nullptr,
                                                  "RandomPlayer");
                return;
            }
            // What a shop asks of the store when the balance falls short of a price.
            const bool keys = dice_.value() < 0.5f;
            const PlayerInfo& profile = PlayerInfo::Instance();
            const int beyond = keys ? dice_.range(1, 30) : dice_.range(1, 5000);
            const int cost = (keys ? profile.amountOfKeys() : profile.amountOfCoins()) + beyond;
            say("buy " + std::to_string(beyond) + (keys ? " keys" : " coins"));
            const PurchaseOrder asked = InAppManager::Instance().SetupNativePopup(
                cost, "RandomPlayer", keys ? InAppManager::DataType::Key : InAppManager::DataType::Coin);
            // The confirmation asks first: this player always agrees.
            if (asked.id.empty() && asked.state == PurchaseOrder::State::Pending) {
                say("confirm the purchase");
                SecondConfirmManager::instance().ConfirmPurchase();
            }
            return;
        }
        case Action::LeaveGame: {
            const float seconds = dice_.range(1.0f, 10.0f);
            char what[64];
            std::snprintf(what, sizeof what, "leave the game for %.1f s", static_cast<double>(seconds));
            say(what);
            awayUntil_ = eng::Time::unscaledTime() + seconds;
            eng::Engine& engine = eng::Engine::current();
            engine.sendAppFocus(false);
            engine.sendAppPause(true);
            return;
        }
        case Action::MoveClock: {
            const bool days = dice_.value() < 0.3f;
            const int amount = days ? dice_.range(1, 4) : dice_.range(1, 24);
            say("clock on by " + std::to_string(amount) + (days ? " d" : " h"));
            eng::WallClock::advanceMs(amount * (days ? kDayMs : kHourMs));
            return;
        }
        case Action::Race:
            if (FrontScreen::front_ == nullptr) return;
            say("race");
            FrontScreen::front_->OnClickPVPButton();
            return;
    }
}

std::string RandomPlayer::BookPath() {
    return (std::filesystem::path(eng::Application::persistentDataPath()) / "random-store.book").string();
}

void RandomPlayer::readBook() {
    book_.clear();
    bookOrder_.clear();
    std::ifstream in(BookPath());
    std::string line;
    // "<store order id> <product id> asked|paid|refused", the newest entry of an id standing; a line cut
    // short by a kill is skipped
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string id, product, state;
        if (!(fields >> id >> product >> state)) continue;
        Booked booked = Booked::Asked;
        if (state == "paid")
            booked = Booked::Paid;
        else if (state == "refused")
            booked = Booked::Refused;
        else if (state != "asked")
            continue;
        if (!book_.contains(id)) bookOrder_.push_back(id);
        book_[id] = BookEntry{product, booked};
    }
}

void RandomPlayer::book(const std::string& storeOrderId, const std::string& productId, Booked state) {
    if (!book_.contains(storeOrderId)) bookOrder_.push_back(storeOrderId);
    book_[storeOrderId] = BookEntry{productId, state};
    // Flushed before the store tells the game: the book holds every answer the game may have heard.
    std::ofstream out(BookPath(), std::ios::app);
    out << storeOrderId << ' ' << productId << ' '
        << (state == Booked::Paid      ? "paid"
            : state == Booked::Refused ? "refused"
                                       : "asked")
        << '\n';
    out.flush();
}

void RandomPlayer::Purchase(const std::string& productId) {
    // The store numbers the payment after the game's order it answers, the newest waiting one (the
    // purchase is asked for right after its order was saved).
    const auto order = InAppManager::Instance().pending();
    const std::string storeOrderId = order && order->productId == productId
                                         ? "RND." + order->id
                                         : "RND.unknown." + std::to_string(choices_);
    book(storeOrderId, productId, Booked::Asked);
    store_.push_back(
        StoreRequest{productId, storeOrderId, eng::Time::unscaledTime() + dice_.range(0.3f, 3.0f)});
    say("store asked for " + productId + ", store order " + storeOrderId);
    native::sendMessage(CorvalaSDKController::OBJECT_NAME, "onPurchaseProductOrder",
                        productId + "," + storeOrderId);
}

bool RandomPlayer::Query(const std::string& productId, const std::string& storeOrderId) {
    // The payment the question is about: by its store order id, else the product's newest one.
    std::string id = storeOrderId;
    if (id.empty())
        for (auto it = bookOrder_.rbegin(); it != bookOrder_.rend(); ++it)
            if (book_[*it].productId == productId) {
                id = *it;
                break;
            }
    const auto found = book_.find(id);
    const char* receiver = CorvalaSDKController::OBJECT_NAME;
    if (found == book_.end() || found->second.productId != productId) {
        // a payment the store never saw (the process ended before it was asked for)
        say("store asked again about " + productId + ": it has no such payment");
        native::sendMessage(receiver, "onPurchaseProductFail", productId);
        return true;
    }
    const StoreRequest request{productId, id, eng::Time::unscaledTime() + dice_.range(0.3f, 3.0f)};
    switch (found->second.state) {
        case Booked::Paid:
            say("store asked again about order " + id + ": it was paid");
            answer(request, true, false);
            return true;
        case Booked::Refused:
            say("store asked again about order " + id + ": it was refused");
            answer(request, false, false);
            return true;
        case Booked::Asked:
            // never answered: the store answers now, drawn like any answer (once, however often asked)
            say("store asked again about order " + id + ": not answered yet");
            if (std::none_of(store_.begin(), store_.end(),
                             [&id](const StoreRequest& r) { return r.storeOrderId == id; }))
                store_.push_back(request);
            return true;
    }
    return false;
}

void RandomPlayer::armKill() {
    killArmed_ = true;
    say("the process ends at write " + std::to_string(killAtWrite_) +
        " of the profile or the ledger from here");
    // Counted at each write's opening, on whichever thread writes: the process dies there, before that
    // write, as a phone's process killed mid-purchase does.
    auto left = std::make_shared<std::atomic<int>>(killAtWrite_);
    Tovrik::Common::FileUtil::SetWriteHook(
        [left](Tovrik::Common::FileUtil::WriteStep step, const std::string& target) {
            if (step != Tovrik::Common::FileUtil::WriteStep::Open) return;
            if (target.find("playerdata") == std::string::npos &&
                target.find("purchaseledger") == std::string::npos)
                return;
            if (left->fetch_sub(1) <= 0) std::raise(SIGKILL);
        });
}

void RandomPlayer::answer(const StoreRequest& request, bool paid, bool cancelled) {
    const char* receiver = CorvalaSDKController::OBJECT_NAME;
    const std::string text = request.productId + "," + request.storeOrderId;
    if (paid) {
        native::sendMessage(receiver, "onPurchaseProductSuccessWithOrder", text);
        return;
    }
    if (cancelled) native::sendMessage(receiver, "onPurchaseCancel", request.productId);
    native::sendMessage(receiver, "onPurchaseProductFailWithOrder", text);
}

void RandomPlayer::answerStore(float now) {
    const auto due = std::find_if(store_.begin(), store_.end(),
                                  [now](const StoreRequest& r) { return now >= r.answerAt; });
    if (due == store_.end()) return;
    StoreRequest request = *due;
    store_.erase(due);
    const std::string& id = request.productId;
    const std::string order = " order " + request.storeOrderId + " of " + id;
    if (request.repeat) {
        say("store pays" + order + " again");
        answer(request, true, false);
        if (kill_ && ++paid_ == kill_->pay) armSoakKill();
        return;
    }
    const float drawn = dice_.value();
    if (drawn < 0.45f) {
        book(request.storeOrderId, id, Booked::Paid);
        say("store pays" + order);
        if (killAtWrite_ >= 0 && !killArmed_) armKill();
        answer(request, true, false);
        if (kill_ && ++paid_ == kill_->pay) armSoakKill();
        // Now and then the store says it twice: the second answer must pay nothing more.
        if (dice_.value() < 0.15f) {
            request.repeat = true;
            request.answerAt = now + dice_.range(0.1f, 2.0f);
            store_.push_back(request);
        }
    } else if (drawn < 0.75f) {
        book(request.storeOrderId, id, Booked::Refused);
        say("store refuses" + order);
        answer(request, false, false);
    } else {
        book(request.storeOrderId, id, Booked::Refused);
        say("store purchase cancelled" + order);
        answer(request, false, true);
    }
}

}  // namespace velmor_app
