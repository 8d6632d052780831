#include "app/Crawler.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/CrawlExceptions.h"
#include "app/HeadlessRun.h"
#include "app/LabelOverlaps.h"
#include "app/TapDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/net/WebTransfer.h"
#include "engine/platform/Input.h"
#include "engine/ui/Widget.h"
#include "framework/util/EnumNames.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/progression/AwardsManager.h"
#include "meta/progression/PowerupType.h"
#include "meta/progression/Statistics.h"
#include "run/control/Game.h"
#include "ui/framework/HUIModal.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FrontScreen.h"
#include "ui/wardrobe/ActivateItemButton.h"
#include "ui/wardrobe/CharacterScreen.h"

extern char** environ;

namespace velmor_app {

namespace {

using nlohmann::json;

// A state is still once it has not changed for this many frames and no request is waiting.
constexpr int kQuietFrames = 60;
// A request's answer is waited for this long at most, in the machine's time.
constexpr auto kMostRequestWait = std::chrono::seconds(10);
// The boot reaches the menus within this many frames.
constexpr int kBootFrames = 60 * 90;
// The menus' own timers (the front screen's video offer, its popups) have run within this many frames.
constexpr int kArrivalFrames = 60 * 6;
// A run without input ends in a crash within this many frames (the tutorial's run never does).
constexpr int kRunFrames = 60 * 90;
// A resumed run's count-down is over within this many frames.
constexpr int kResumeFrames = 60 * 5;
// A step that prints nothing more for this long is ended.
constexpr auto kStepWallLimit = std::chrono::seconds(240);
// How often the crawl says how far it is (on the error stream, beside the map).
constexpr auto kProgressEvery = std::chrono::seconds(15);
// States with buttons beside their popup named in the map, at most.
constexpr std::size_t kMostBeside = 200;
// States crawled per profile and mode, at most.
constexpr std::size_t kMostStates = 400;
constexpr const char* kOutPrefix = "crawl> ";
// What the transfer layer answers a request made offline (OnlineMode.h).
constexpr std::string_view kOfflineAnswer = "online services are off";

// The request's address without its host and query: "/game/getnewactivity".
std::string pathOf(std::string_view url) {
    if (const std::size_t scheme = url.find("://"); scheme != std::string_view::npos) {
        url.remove_prefix(scheme + 3);
        const std::size_t slash = url.find('/');
        url = slash == std::string_view::npos ? std::string_view{"/"} : url.substr(slash);
    }
    return std::string(url.substr(0, url.find('?')));
}

// How the services answered: "200", "HTTP 404", "refused 3501: not the player's credential", "no answer:
// ...". A refusal is an HTTP error, or a JSON answer whose "code" is not 0 and that says why ("msg").
std::string answerOf(const net::WebTransfer::Completion& c, bool& refused) {
    refused = false;
    if (c.status == 0) return "no answer: " + std::string(c.error);
    if (c.status >= 400) {
        refused = true;
        return "HTTP " + std::to_string(c.status);
    }
    const std::size_t brace = c.text.find('{');
    if (brace != std::string_view::npos) {
        const json body = json::parse(c.text.substr(brace), nullptr, false);
        if (body.is_object() && body.contains("code") && body["code"].is_number_integer() &&
            body["code"].get<long long>() != 0 && body.contains("msg") && body["msg"].is_string() &&
            !body["msg"].get<std::string>().empty()) {
            refused = true;
            return "refused " + std::to_string(body["code"].get<long long>()) + ": " +
                   body["msg"].get<std::string>();
        }
    }
    return std::to_string(c.status);
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

}  // namespace

// ---- one step, in a process of its own -------------------------------------------------------------

struct CrawlStep::Hearing {
    std::mutex mutex;  // the log sink is called from any thread
    std::vector<std::string> seen;
    json requests = json::array();
    std::vector<std::string> problems;
    eng::LogSink previous;
};

std::string CrawlStep::Spec(const std::string& profile, const std::string& state, int first,
                            const std::vector<std::string>& path) {
    std::string spec = profile + "\n" + state + "\n" + std::to_string(first);
    for (const std::string& action : path) spec += "\n" + action;
    return spec;
}

CrawlStep::CrawlStep(eng::Engine& engine, const std::string& spec)
    : engine_(engine), hearing_(std::make_unique<Hearing>()) {
    const std::vector<std::string> lines = splitLines(spec);
    if (lines.size() >= 3 && (lines[0] == "fresh" || lines[0] == "seasoned" || lines[0] == "veteran")) {
        seasoned_ = lines[0] != "fresh";
        veteran_ = lines[0] == "veteran";
        expected_ = lines[1];
        const auto [end, ec] = std::from_chars(lines[2].data(), lines[2].data() + lines[2].size(), first_);
        valid_ = ec == std::errc() && end == lines[2].data() + lines[2].size() && first_ >= 0;
        path_.assign(lines.begin() + 3, lines.end());
    }
    if (!valid_) {
        std::fprintf(stderr, "velmor: --crawl-step takes a step the crawl made, not \"%s\"\n", spec.c_str());
        return;
    }
    Hearing* h = hearing_.get();
    h->previous = eng::Log::setSink([h](eng::LogLevel level, std::string_view message) {
        if (level != eng::LogLevel::Info) {
            const std::lock_guard lock(h->mutex);
            h->problems.push_back("[" + std::string(eng::ToString(level)) + "] " + std::string(message));
        }
        if (h->previous) h->previous(level, message);
    });
    net::WebTransfer::observeCompletions([h](const net::WebTransfer::Completion& c) {
        // Offline the game's requests never leave it: not sent, so not heard.
        if (c.status == 0 && c.error.starts_with(kOfflineAnswer)) return;
        bool refused = false;
        const std::string answer = answerOf(c, refused);
        const std::lock_guard lock(h->mutex);
        h->requests.push_back({{"path", pathOf(c.url)}, {"answer", answer}, {"refused", refused}});
    });
    screens_ = UIScreenController::OnChangedScreen().subscribeScoped([h](const std::string& name) {
        if (name.empty()) return;
        const std::lock_guard lock(h->mutex);
        h->seen.push_back(name);
    });
}

CrawlStep::~CrawlStep() {
    if (!valid_) return;
    screens_.reset();
    net::WebTransfer::observeCompletions({});
    eng::Log::setSink(std::move(hearing_->previous));
}

void CrawlStep::Prepare() {
    if (!seasoned_) return;
    // A player some weeks in: money to spend, every character and board, upgrades, runs played.
    PlayerInfo& p = PlayerInfo::Instance();
    p.amountOfCoins(250000);
    p.amountOfKeys(300);
    // The veteran has not won the tournament's medal shop: its characters and boards, with the others,
    // are still to get, so its rows open the item's own popup.
    if (!veteran_) p.Boards().DebugUnlockCharactersAndHoverboard(true);
    for (const PowerupType t : {PowerupType::hoverboard, PowerupType::headstart500, PowerupType::mysterybox})
        p.Powerups().IncreaseUpgradeAmount(t, 3);
    p.playGames(std::max(p.playGames(), 12));
    // The keys he picked up on the track since his awards began: the first tier of the keys award waits
    // to be collected (the front screen's me button points at the awards).
    AwardsManager::Instance().InitTrophiesIfNeeded();
    for (int key = 0; key < 10; ++key) p.Rewards().IncrementStat(Stat::KeysCollected);
    p.highestScore(std::max(p.highestScore(), 42000));
    p.Set<PlayerInfo::Key::TutorialCompleted>(true);
    PlayerInfo::firstPlay = false;
    // Five levels in (the front screen's treasure and 3D print buttons wait for them, and an invited
    // player may still name the friend who invited him), on a phone with its SIM card (the front screen's
    // offers, lottery and activity center are a SIM card's).
    // A veteran is ten levels in: the front screen's friends button introduces the weekly tournament
    // (past the five levels an invited player may still name who invited him).
    p.Missions().missionCompletedSum(std::max(p.Missions().missionCompletedSum(), veteran_ ? 10 : 5));
    p.isLocalSimCard(true);
    // He installed an earlier version and has updated since (the shop button's turbo head-start
    // introduction waits for a player who is not on a fresh install); he saw this version's news already.
    p.Prompts().isFreshInstall(false);
}

namespace {

// What the character screen's action button does for the shown character: "(owned)", or the button's
// state and the character's way to unlock: the next and previous taps lead to a new state only where that
// changes, so the buttons of a character of each kind are tried, not those of every character.
std::string wardrobeKind() {
    const auto* screen =
        dynamic_cast<const CharacterScreen*>(UIScreenController::GetScreenFromCache("CharacterScreen"));
    const ActivateItemButton* button = screen != nullptr ? screen->actionButton() : nullptr;
    if (button == nullptr) return {};
    if (button->inputs().owned) return " (owned)";
    return " (" + std::to_string(static_cast<int>(button->dress().state)) + " " +
           std::string(NameOf(button->inputs().record.unlockType)) + ")";
}

}  // namespace

std::string CrawlStep::state() const {
    if (UIScreenController::Instance() == nullptr) return "(no menus)";
    std::string s = UIScreenController::GetTopScreenName();
    if (s.empty()) s = "(no screen)";
    const std::string popup = UIScreenController::GetCurrentPopupName();
    if (s == "CharacterScreen" && popup.empty() && !HUIModal::IsShown()) s += wardrobeKind();
    if (!popup.empty()) s += " > " + popup;
    if (HUIModal::IsShown()) s += " > HModalPopup";
    return s;
}

std::vector<eng::Node*> CrawlStep::buttons() {
    std::vector<eng::Node*> out = ButtonsAFingerReaches(engine_.world());
    // Over a popup (or the dialog) a player taps the popup: what is around it is under it, even where
    // nothing covers it.
    const eng::Node* top = PopupOnTop();
    if (top == nullptr) return out;
    std::erase_if(out, [top](const eng::Node* node) {
        for (const eng::Node* n = node; n != nullptr; n = n->parent())
            if (n == top) return false;
        return true;
    });
    return out;
}

std::vector<std::string> CrawlStep::actions() {
    std::vector<std::string> out;
    std::map<std::string, int> count;
    for (const eng::Node* node : buttons()) {
        const std::string path = ButtonPath(*node);
        out.push_back("tap " + path + "#" + std::to_string(count[path]++));
    }
    const bool bare = UIScreenController::GetCurrentPopupName().empty() && !HUIModal::IsShown();
    if (bare && UIScreenController::GetTopScreenName() == "FrontUI" && FrontScreen::front_ != nullptr &&
        FrontScreen::front_->startAreaEnabled())
        out.push_back("start");
    if (const Game* game = Game::Instance();
        bare && game != nullptr && game->IsInGame.Value() && !game->isDead && !game->IsPaused())
        out.push_back("run");
    out.push_back("back");
    return out;
}

void CrawlStep::settle(int most) {
    std::string last = state();
    int quiet = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < most && !engine_.hasQuit(); ++frame) {
        engine_.runFrame();
        const std::string now = state();
        if (now != last) {
            last = now;
            quiet = 0;
        } else {
            ++quiet;
        }
        // The frames run on the game's own clock, the answers come in the machine's time.
        const bool waiting = net::WebTransfer::inFlight() > 0;
        if (waiting && std::chrono::steady_clock::now() - start < kMostRequestWait)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (quiet >= kQuietFrames && !waiting) return;
    }
}

bool CrawlStep::waitForMenus() {
    for (int frame = 0; frame < kBootFrames && !engine_.hasQuit(); ++frame) {
        const Game* game = Game::Instance();
        if (game != nullptr && game->IsInTopMenu.Value() && UIScreenController::Instance() != nullptr &&
            !UIScreenController::GetTopScreenName().empty())
            break;
        engine_.runFrame();
        if (net::WebTransfer::inFlight() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (UIScreenController::Instance() == nullptr || UIScreenController::GetTopScreenName().empty())
        return false;
    // A seasoned player has been through the tutorial: the menu lays the ordinary track again.
    if (seasoned_) HeadlessRun::SkipTutorial();
    // What the menus bring up on a timer a few seconds in comes before the first tap, as for a player.
    for (int frame = 0; frame < kArrivalFrames && !engine_.hasQuit(); ++frame) {
        engine_.runFrame();
        if (net::WebTransfer::inFlight() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    settle();
    return true;
}

void CrawlStep::back() {
    input_.key(eng::KeyCode::Escape, true);
    input_.key(eng::KeyCode::Escape, false);
}

bool CrawlStep::perform(const std::string& action) {
    if (action == "back") {
        back();
        return true;
    }
    if (action == "start") {
        const FrontScreen* front = FrontScreen::front_;
        if (front == nullptr || !front->startAreaEnabled()) return false;
        return TapNode(front->startButtonCollider->node());
    }
    if (action == "run") {
        const Game* game = Game::Instance();
        if (game == nullptr || !game->IsInGame.Value()) return false;
        // A player's swipes, then no input: the runner crashes at the next obstacle in its lane.
        for (const eng::KeyCode key : {eng::KeyCode::LeftArrow, eng::KeyCode::UpArrow,
                                       eng::KeyCode::RightArrow, eng::KeyCode::DownArrow}) {
            input_.key(key, true);
            input_.key(key, false);
            for (int frame = 0; frame < 20 && !engine_.hasQuit(); ++frame) engine_.runFrame();
        }
        const std::string before = state();
        for (int frame = 0; frame < kRunFrames && !engine_.hasQuit(); ++frame) {
            engine_.runFrame();
            if (Game::Instance() == nullptr || Game::Instance()->isDead || state() != before) break;
        }
        return true;
    }
    constexpr std::string_view tap = "tap ";
    if (!action.starts_with(tap)) return false;
    const std::string wanted = action.substr(tap.size());
    std::map<std::string, int> count;
    for (const eng::Node* node : buttons()) {
        const std::string path = ButtonPath(*node);
        if (path + "#" + std::to_string(count[path]++) == wanted) return TapNode(*node);
    }
    return false;
}

bool CrawlStep::runWaitsWithoutScreen() const {
    // A run paused with nothing on screen to resume it: the player is stuck.
    const Game* game = Game::Instance();
    return game != nullptr && game->IsInGame.Value() && game->IsPaused() && !game->isDead &&
           UIScreenController::GetCurrentPopupName().empty() && !HUIModal::IsShown() &&
           UIScreenController::GetTopScreenName() == "IngameUI";
}

void CrawlStep::begin() {
    const std::lock_guard lock(hearing_->mutex);
    hearing_->seen.clear();
    hearing_->requests = json::array();
    hearing_->problems.clear();
}

void CrawlStep::end(const std::string& from, const std::string& action, bool done,
                    const std::vector<std::string>& path, bool tried) {
    json line;
    {
        const std::lock_guard lock(hearing_->mutex);
        line = {{"from", from},
                {"action", action},
                {"path", path},
                {"try", tried},
                {"done", done},
                {"to", engine_.hasQuit() ? std::string("(quit)") : state()},
                {"seen", hearing_->seen},
                {"requests", hearing_->requests},
                {"problems", hearing_->problems},
                {"waiting", false}};
    }
    // A run the back key resumed counts down before it goes on: waiting is a run still paused after that.
    if (!engine_.hasQuit() && action == "back" && runWaitsWithoutScreen()) {
        for (int frame = 0; frame < kResumeFrames && runWaitsWithoutScreen() && !engine_.hasQuit(); ++frame)
            engine_.runFrame();
        line["waiting"] = runWaitsWithoutScreen();
    }
    if (HUIModal::IsShown()) line["seen"].push_back("HModalPopup");
    std::printf("%s%s\n", kOutPrefix, line.dump().c_str());
    std::fflush(stdout);
}

int CrawlStep::Run() {
    begin();
    const bool menus = waitForMenus();
    end("", "boot", menus, {}, false);
    if (!menus) return 1;
    std::vector<std::string> walked;
    for (const std::string& action : path_) {
        begin();
        const std::string from = state();
        const bool done = perform(action);
        if (done) settle();
        walked.push_back(action);
        end(from, action, done, walked, false);
        if (!done || engine_.hasQuit()) return 0;
    }
    const std::string at = state();
    if (!expected_.empty() && at != expected_) {
        std::printf("%s%s\n", kOutPrefix, json{{"diverged", at}, {"expected", expected_}}.dump().c_str());
        return 0;
    }
    const std::vector<std::string> todo = actions();
    // The buttons beside the popup that a finger there still reaches (the crawl leaves them alone).
    json beside = json::array();
    const std::vector<eng::Node*> onTop = buttons();
    for (const eng::Node* node : ButtonsAFingerReaches(engine_.world()))
        if (std::find(onTop.begin(), onTop.end(), node) == onTop.end()) beside.push_back(ButtonPath(*node));
    // The state at rest: no shown label over another.
    const std::vector<std::string> overlaps = LabelsOverlapping(engine_.world(), PopupOnTop());
    std::printf("%s%s\n", kOutPrefix,
                json{{"at", at}, {"actions", todo.size()}, {"besidePopup", beside}, {"overlaps", overlaps}}
                    .dump()
                    .c_str());
    std::fflush(stdout);
    for (std::size_t i = static_cast<std::size_t>(first_); i < todo.size(); ++i) {
        std::printf("%s%s\n", kOutPrefix, json{{"trying", i}}.dump().c_str());
        std::fflush(stdout);
        std::vector<std::string> tried = path_;
        tried.push_back(todo[i]);
        begin();
        const bool done = perform(todo[i]);
        if (done) settle();
        end(at, todo[i], done, tried, true);
        if (engine_.hasQuit()) break;
        const std::string to = state();
        if (to == at) continue;
        // Back along the path: the back key, as the platform delivers it.
        tried.push_back("back");
        begin();
        back();
        settle();
        end(to, "back", true, tried, false);
        if (engine_.hasQuit() || state() != at) {
            std::printf("%s%s\n", kOutPrefix, json{{"next", i + 1}}.dump().c_str());
            std::fflush(stdout);
            return 0;
        }
    }
    std::printf("%s%s\n", kOutPrefix, json{{"next", todo.size()}}.dump().c_str());
    std::fflush(stdout);
    return 0;
}

// ---- the crawl: steps side by side, and the map -------------------------------------------------

namespace {

struct Step {
    std::size_t graph = 0;
    std::string state;  // expected at the path's end; empty for the boot's
    int first = 0;
    std::vector<std::string> path;
    int crashes = 0;  // earlier steps of this state that ended without a word
};

struct Running {
    Step step;
    std::string out, data;
    std::chrono::steady_clock::time_point started;
};

struct Graph {
    std::string mode, profile;
    std::map<std::string, std::vector<std::string>> states;  // each state's shortest path
    std::map<std::string, std::pair<std::string, std::vector<std::string>>> backOf;  // where back led
    std::map<std::string, std::pair<std::string, std::string>> closeOf;  // state: close button, where it led
    int tries = 0, backs = 0, diverged = 0;
};

struct Finding {
    std::string what;
    std::string where;  // mode and profile
    std::vector<std::string> path;
    std::string known;  // the reason of its exception, empty when none
};

// A button that closes its screen or goes back: "CloseButton", "btn_close", "Back", "BackBtn".
bool closes(const std::string& action) {
    static const std::regex name("^(btn|button)?[_ ]?(close|back)[_ ]?(btn|button)?[0-9]*$",
                                 std::regex::icase);
    if (!action.starts_with("tap ")) return false;
    std::string last = action.substr(action.rfind('/') == std::string::npos ? 4 : action.rfind('/') + 1);
    last = last.substr(0, last.rfind('#'));
    return std::regex_match(last, name);
}

// Two states the same but for popups that came up by themselves on arrival (a popup the services' answer
// brings, which one step meets and another not): the longer one is the shorter with popups on top that
// the path there never touched.
bool sameButForArrivals(const std::string& a, const std::string& b, const std::vector<std::string>& path) {
    if (a == b) return true;
    const std::string& longer = a.size() > b.size() ? a : b;
    const std::string& shorter = a.size() > b.size() ? b : a;
    if (!longer.starts_with(shorter + " > ")) return false;
    for (std::size_t at = shorter.size() + 3; at != std::string::npos;) {
        const std::size_t cut = longer.find(" > ", at);
        const std::string popup = longer.substr(at, cut == std::string::npos ? std::string::npos : cut - at);
        for (const std::string& action : path)
            if (action.find("/" + popup + "/") != std::string::npos) return false;
        at = cut == std::string::npos ? cut : cut + 3;
    }
    return true;
}

template <std::size_t N>
std::string knownIn(const std::array<CrawlException, N>& list, const std::string& what, bool whole) {
    for (const CrawlException& e : list)
        if (whole ? what == e.name : CrawlExceptionMatches(e, what)) return std::string(e.reason);
    return {};
}

std::string pathText(const std::vector<std::string>& path) {
    std::string text = "boot";
    for (const std::string& a : path) text += " > " + a;
    return text;
}

std::vector<std::string> layoutsOf(const std::string& content) {
    std::vector<std::string> names;
    for (const char* folder : {"/Prefabs/Screens", "/Prefabs/Popups"}) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(content + folder, ec)) {
            const std::string file = entry.path().filename().string();
            constexpr std::string_view suffix = ".node.json";
            if (file.size() > suffix.size() && file.ends_with(suffix))
                names.push_back(file.substr(0, file.size() - suffix.size()));
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

class Crawl {
  public:
    explicit Crawl(const CrawlRequest& request) : request_(request) {}

    int run();

  private:
    void start(Step step);
    void finish(Running& job, int status);
    void heard(Graph& graph, const Step& step, const json& line);
    void reach(const std::string& name, const Graph& graph, const std::vector<std::string>& path);
    int report(double seconds);

    const CrawlRequest& request_;
    std::filesystem::path work_;
    std::vector<Graph> graphs_;
    std::deque<Step> queue_;
    std::map<pid_t, Running> running_;
    int serial_ = 0;
    // Each layout's shortest path, by mode.
    std::map<std::string, std::map<std::string, Finding>> reached_;
    std::vector<Finding> refused_, problems_, backKeys_, waiting_, failed_;
    // Shown labels over one another on a state at rest, each once (state and labels).
    std::vector<Finding> overlaps_;
    std::set<std::string> overlapTexts_;
    // States with a popup up whose screen's buttons beside it still take a finger's tap: said, not judged.
    std::vector<Finding> besidePopups_;
    std::set<std::string> besideStates_;
    std::set<std::string> problemTexts_;
    int requests_ = 0;
};

void Crawl::start(Step step) {
    const Graph& graph = graphs_[step.graph];
    Running job;
    const std::string n = std::to_string(serial_++);
    job.data = (work_ / ("data-" + n)).string();
    job.out = (work_ / ("out-" + n + ".txt")).string();
    std::error_code ec;
    std::filesystem::create_directories(job.data, ec);
    std::vector<std::string> args = {
        request_.exe,   "--headless",
        "--data",       job.data,
        "--content",    request_.content,
        "--online",     graph.mode == "online" ? "local" : "off",
        "--seed",       "1",
        "--crawl-step", CrawlStep::Spec(graph.profile, step.state, step.first, step.path)};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, job.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, request_.exe.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) {
        failed_.push_back({"the step could not be started: " + std::string(std::strerror(rc)),
                           graph.mode + " " + graph.profile,
                           step.path,
                           {}});
        return;
    }
    job.step = std::move(step);
    job.started = std::chrono::steady_clock::now();
    running_.emplace(pid, std::move(job));
}

void Crawl::reach(const std::string& name, const Graph& graph, const std::vector<std::string>& path) {
    auto& byMode = reached_[name];
    const auto found = byMode.find(graph.mode);
    if (found == byMode.end() || found->second.path.size() > path.size())
        byMode[graph.mode] = Finding{name, graph.mode + " " + graph.profile, path, {}};
}

void Crawl::heard(Graph& graph, const Step& step, const json& line) {
    const std::string action = line.value("action", "");
    std::vector<std::string> path;
    for (const auto& a : line["path"]) path.push_back(a.get<std::string>());
    const std::string from = line.value("from", "");
    const std::string to = line.value("to", "");
    const bool done = line.value("done", false);
    const std::string where = graph.mode + " " + graph.profile;
    for (const auto& name : line["seen"]) reach(name.get<std::string>(), graph, path);
    if (done && to != "(quit)")
        for (std::size_t at = 0; at != std::string::npos;) {
            const std::size_t cut = to.find(" > ", at);
            std::string shown = to.substr(at, cut == std::string::npos ? std::string::npos : cut - at);
            // The character screen's state names what its action button does after the screen's name.
            if (const std::size_t kind = shown.find(" ("); kind != std::string::npos) shown.resize(kind);
            reach(shown, graph, path);
            at = cut == std::string::npos ? cut : cut + 3;
        }
    for (const auto& r : line["requests"]) {
        ++requests_;
        if (!r.value("refused", false)) continue;
        const std::string p = r.value("path", "");
        // Each refusal once, with the shortest path that met it.
        const std::string what = p + " " + r.value("answer", "");
        const auto same = std::find_if(refused_.begin(), refused_.end(),
                                       [&what](const Finding& f) { return f.what == what; });
        if (same == refused_.end())
            refused_.push_back({what, where, path, knownIn(kCrawlKnownRefusals, p, true)});
        else if (same->path.size() > path.size())
            *same = {what, where, path, same->known};
    }
    for (const auto& p : line["problems"]) {
        const std::string text = p.get<std::string>();
        if (!problemTexts_.insert(text).second) continue;
        problems_.push_back({text, where, path, knownIn(kCrawlKnownProblems, text, false)});
    }
    if (line.value("waiting", false))
        waiting_.push_back(
            {"the back key left the run paused with nothing on screen at " + from, where, path, {}});
    if (line.value("try", false)) ++graph.tries;
    if (action == "back") {
        ++graph.backs;
        if (!graph.backOf.contains(from)) graph.backOf[from] = {to, path};
    }
    if (closes(action) && done && !graph.closeOf.contains(from)) graph.closeOf[from] = {action, to};
    // A new state: crawled in its turn, along the path that reached it first.
    if (done && action != "boot" && to != "(quit)" && !to.empty() && to != from &&
        !graph.states.contains(to) && static_cast<int>(path.size()) <= request_.maxDepth &&
        graph.states.size() < kMostStates) {
        graph.states[to] = path;
        queue_.push_back(Step{step.graph, to, 0, path, 0});
    }
}

void Crawl::finish(Running& job, int status) {
    Graph& graph = graphs_[job.step.graph];
    std::ifstream in(job.out);
    int next = -1;
    int tried = job.step.first - 1;
    std::size_t count = 0;
    std::vector<std::string> tail;
    bool atState = false;
    for (std::string line; std::getline(in, line);) {
        tail.push_back(line);
        if (tail.size() > 12) tail.erase(tail.begin());
        if (!line.starts_with(kOutPrefix)) continue;
        const json j = json::parse(line.substr(std::string_view(kOutPrefix).size()), nullptr, false);
        if (!j.is_object()) continue;
        if (j.contains("at")) {
            atState = true;
            count = j.value("actions", std::size_t{0});
            if (j.contains("besidePopup") && !j["besidePopup"].empty() &&
                besideStates_.insert(j.value("at", "")).second && besidePopups_.size() < kMostBeside) {
                std::string names;
                for (const auto& b : j["besidePopup"])
                    names += (names.empty() ? "" : ", ") + b.get<std::string>();
                besidePopups_.push_back(
                    {j.value("at", "") + ": " + names, graph.mode + " " + graph.profile, job.step.path, {}});
            }
            for (const auto& o : j.value("overlaps", json::array())) {
                const std::string what = j.value("at", "") + ": " + o.get<std::string>();
                if (overlapTexts_.insert(what).second)
                    overlaps_.push_back({what, graph.mode + " " + graph.profile, job.step.path,
                                         knownIn(kCrawlKnownOverlaps, what, false)});
            }
            if (job.step.state.empty()) {
                const std::string root = j.value("at", "");
                graph.states.emplace(root, std::vector<std::string>{});
                job.step.state = root;
            }
        } else if (j.contains("diverged")) {
            ++graph.diverged;
        } else if (j.contains("trying")) {
            tried = j.value("trying", 0);
        } else if (j.contains("next")) {
            next = j.value("next", 0);
        } else if (j.contains("action")) {
            heard(graph, job.step, j);
        }
    }
    const bool exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!exited) {
        std::string why = WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                              : "exit code " + std::to_string(WEXITSTATUS(status));
        std::string last;
        for (const std::string& l : tail) last += "\n    " + l;
        // A step that died after its last try died as the game quit; one that died before it, in a try.
        const std::string when = next >= 0 ? " after its last try, as the game quit:" : " during its tries:";
        const std::string what = "a step ended with " + why + when;
        failed_.push_back({what + last, graph.mode + " " + graph.profile, job.step.path,
                           knownIn(kCrawlKnownProblems, what, false)});
    }
    // The rest of the state's tries, from a fresh start: past the one that did not lead back (or past
    // the one the step died in).
    if (next < 0 && atState && !exited && job.step.crashes < 2 && tried + 1 < static_cast<int>(count)) {
        Step again = job.step;
        again.first = tried + 1;
        ++again.crashes;
        queue_.push_back(std::move(again));
    } else if (next >= 0 && static_cast<std::size_t>(next) < count) {
        Step again = job.step;
        again.first = next;
        queue_.push_back(std::move(again));
    }
    std::error_code ec;
    std::filesystem::remove_all(job.data, ec);
    std::filesystem::remove(job.out, ec);
}

int Crawl::run() {
    const auto began = std::chrono::steady_clock::now();
    std::random_device rd;
    for (int attempt = 0; attempt < 16 && work_.empty(); ++attempt) {
        const auto dir = std::filesystem::temp_directory_path() / ("velmor-crawl-" + std::to_string(rd()));
        std::error_code ec;
        if (std::filesystem::create_directory(dir, ec)) work_ = dir;
    }
    if (work_.empty()) {
        std::fprintf(stderr, "velmor: could not make a folder for the crawl\n");
        return 1;
    }
    for (const char* mode : {"offline", "online"}) {
        if (std::string_view(mode) == "online" && !request_.online) continue;
        for (const char* profile : {"fresh", "seasoned", "veteran"}) {
            Graph g;
            g.mode = mode;
            g.profile = profile;
            graphs_.push_back(std::move(g));
            queue_.push_back(Step{graphs_.size() - 1, "", 0, {}, 0});
        }
    }
    const std::size_t jobs = request_.jobs > 0
                                 ? static_cast<std::size_t>(request_.jobs)
                                 : std::max<std::size_t>(1, std::thread::hardware_concurrency());
    auto said = std::chrono::steady_clock::now();
    while (!queue_.empty() || !running_.empty()) {
        while (running_.size() < jobs && !queue_.empty()) {
            Step step = std::move(queue_.front());
            queue_.pop_front();
            start(std::move(step));
        }
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, WNOHANG);
        if (pid > 0) {
            if (const auto found = running_.find(pid); found != running_.end()) {
                Running job = std::move(found->second);
                running_.erase(found);
                finish(job, status);
            }
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now - said > kProgressEvery) {
            said = now;
            std::size_t states = 0;
            for (const Graph& g : graphs_) states += g.states.size();
            std::fprintf(stderr, "crawl: %d steps run, %zu running, %zu waiting, %zu states\n", serial_,
                         running_.size(), queue_.size(), states);
        }
        for (const auto& [child, job] : running_)
            if (now - job.started > kStepWallLimit) ::kill(child, SIGKILL);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Back keys against the states' own close buttons.
    for (const Graph& g : graphs_)
        for (const auto& [state, close] : g.closeOf) {
            const auto back = g.backOf.find(state);
            if (back == g.backOf.end() ||
                sameButForArrivals(back->second.first, close.second, back->second.second))
                continue;
            backKeys_.push_back({"on " + state + " the back key leads to " + back->second.first + ", " +
                                     close.first + " to " + close.second,
                                 g.mode + " " + g.profile, back->second.second,
                                 knownIn(kCrawlKnownBackKeys, state, true)});
        }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::error_code ec;
    std::filesystem::remove_all(work_, ec);
    return report(seconds);
}

json findingJson(const Finding& f) {
    json j = {{"what", f.what}, {"where", f.where}, {"path", pathText(f.path)}};
    if (!f.known.empty()) j["known"] = f.known;
    return j;
}

int Crawl::report(double seconds) {
    const std::vector<std::string> layouts = layoutsOf(request_.content);
    json map = {{"seconds", seconds}, {"jobs", request_.jobs}, {"layouts", layouts.size()}};
    int faults = 0;
    json graphs = json::array();
    for (const Graph& g : graphs_)
        graphs.push_back({{"mode", g.mode},
                          {"profile", g.profile},
                          {"states", g.states.size()},
                          {"tries", g.tries},
                          {"backKeys", g.backs},
                          {"diverged", g.diverged}});
    map["crawls"] = graphs;
    json reached = json::object(), unreached = json::array();
    std::map<std::string, int> byMode;
    std::set<std::string> usedExceptions;
    for (const std::string& name : layouts) {
        const auto found = reached_.find(name);
        if (found == reached_.end()) {
            const std::string why = knownIn(kCrawlUnreached, name, true);
            if (why.empty())
                ++faults;
            else
                usedExceptions.insert(name);
            json u = {{"name", name}};
            if (!why.empty()) u["known"] = why;
            unreached.push_back(u);
            continue;
        }
        json modes = json::object();
        for (const auto& [mode, f] : found->second) {
            ++byMode[mode];
            modes[mode] = {{"where", f.where}, {"path", pathText(f.path)}};
        }
        reached[name] = modes;
    }
    map["reached"] = reached;
    map["unreached"] = unreached;
    for (const std::string& mode : {std::string("offline"), std::string("online")})
        if (byMode.contains(mode)) map["reachedCount"][mode] = byMode[mode];
    json stale = json::array();
    for (const CrawlException& e : kCrawlUnreached)
        if (!usedExceptions.contains(std::string(e.name))) stale.push_back(std::string(e.name));
    map["exceptionsReachedNow"] = stale;
    map["requests"] = requests_;
    auto listOf = [&faults](const std::vector<Finding>& list, bool counts) {
        json out = json::array();
        for (const Finding& f : list) {
            out.push_back(findingJson(f));
            if (counts && f.known.empty()) ++faults;
        }
        return out;
    };
    map["refused"] = listOf(refused_, true);
    map["problems"] = listOf(problems_, true);
    map["backKeys"] = listOf(backKeys_, true);
    map["waitingRuns"] = listOf(waiting_, true);
    map["failedSteps"] = listOf(failed_, true);
    map["overlaps"] = listOf(overlaps_, true);
    map["buttonsBesidePopups"] = listOf(besidePopups_, false);
    map["faults"] = faults;
    if (request_.json) {
        std::printf("%s\n", map.dump(2).c_str());
        return faults == 0 ? 0 : 1;
    }
    for (const Graph& g : graphs_)
        std::printf(
            "crawl %s %s: %zu states, %d taps and other tries, %d back keys, %d replays that went astray\n",
            g.mode.c_str(), g.profile.c_str(), g.states.size(), g.tries, g.backs, g.diverged);
    for (const auto& [mode, n] : byMode)
        std::printf("crawl %s: %d of %zu layouts reached\n", mode.c_str(), n, layouts.size());
    for (const std::string& name : layouts) {
        const auto found = reached_.find(name);
        if (found == reached_.end()) {
            const std::string why = knownIn(kCrawlUnreached, name, true);
            std::printf("crawl unreached %s%s\n", name.c_str(),
                        why.empty() ? "" : (" (known: " + why + ")").c_str());
            continue;
        }
        for (const auto& [mode, f] : found->second)
            std::printf("crawl reached %s %s (%s): %s\n", name.c_str(), mode.c_str(), f.where.c_str(),
                        pathText(f.path).c_str());
    }
    for (const auto& name : stale)
        std::printf("crawl exception no longer needed: %s\n", name.get<std::string>().c_str());
    std::printf("crawl requests: %d answered or failed, %zu refused\n", requests_, refused_.size());
    auto print = [](const char* kind, const std::vector<Finding>& list) {
        for (const Finding& f : list)
            std::printf("crawl %s%s: %s (%s: %s)\n", kind, f.known.empty() ? "" : " (known)", f.what.c_str(),
                        f.where.c_str(), pathText(f.path).c_str());
    };
    print("refused", refused_);
    print("problem", problems_);
    print("back key", backKeys_);
    print("waiting run", waiting_);
    print("failed step", failed_);
    print("labels over each other", overlaps_);
    print("buttons beside a popup", besidePopups_);
    std::printf("crawl: %d faults, %.1f s\n", faults, seconds);
    return faults == 0 ? 0 : 1;
}

}  // namespace

int RunCrawl(const CrawlRequest& request) {
    Crawl crawl(request);
    return crawl.run();
}

}  // namespace velmor_app
