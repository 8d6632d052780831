#pragma once
// `velmor --crawl`: walks the menus the way a player's finger does, breadth first, and prints the reach
// map: for every screen and popup it reached the shortest tap path from boot, the layouts it did not
// reach, every request the local services refused, every warning and error line, and what the back key
// did on every screen it reached.
//
// It crawls offline, and with --online local also against the local services (scripts/services), each from a
// fresh profile, from a seasoned one (coins, keys, every character and board, upgrades, runs played,
// mission levels, a SIM card, an award to collect, the classic pause chosen; online the services' sample
// activity list runs every event) and from a veteran one (the seasoned holdings but the characters and
// boards, ten mission levels in). A reached screen counts as the layout it shows. A state is the screen on
// top and the popup over it. On each state reached it tries, one by one: every enabled button a finger there
// reaches (a tap through the widget toolkit's input queue), the front screen's start area, in a run the run
// itself (swipes, then no input until the crash: the revive offer, game over) and the back key as the
// platform delivers it. After each try it presses the back key to come back; when that does not lead back,
// the next try starts again from boot, replaying the tap path.
//
// Every try of a state runs in a process of its own (`--crawl-step`, CrawlStep below) on a fresh data
// folder, several side by side (--jobs); the crawl itself only hands out the steps and gathers what
// they print ("crawl> " and a JSON object a line). Nothing here is in a normal run's path.
//
// The map's judgement uses the lists of CrawlExceptions.h: the exit code is 0 when every layout is
// reached or excepted, no request is refused, no warning or error line was logged, no back key did
// other than the state's own close button and no back key left a run waiting, except what those
// lists know.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/present/DesktopInput.h"

namespace eng {
class Engine;
class Node;
}  // namespace eng

namespace velmor_app {

struct CrawlRequest {
    std::string exe;      // the game's program, run for each step
    std::string content;  // the content folder the steps play
    bool online = false;  // also crawl against the local services
    bool json = false;    // the map as one JSON object instead of text
    int jobs = 0;         // steps run side by side; 0: the machine's cores
    int maxDepth = 14;    // taps from boot, at most
};

// The whole crawl; answers the process exit code.
int RunCrawl(const CrawlRequest& request);

// One step of the crawl, in a process of its own: boots with the profile its line names, replays its
// tap path and tries the actions of the state it reaches from its line's first one on, printing each
// try ("crawl> {...}"). Made before the start-up scene loads (it hears every log line and request from
// there on); Prepare() after the profile's load, then Run() plays the frames.
class CrawlStep {
  public:
    CrawlStep(eng::Engine& engine, const std::string& spec);
    ~CrawlStep();
    CrawlStep(const CrawlStep&) = delete;
    CrawlStep& operator=(const CrawlStep&) = delete;

    // False, with the reason printed, when the step's line cannot be read.
    bool valid() const { return valid_; }
    // The seasoned (or veteran) profile's holdings, on the loaded profile.
    void Prepare();
    // Answers the process exit code.
    int Run();

    // The line of a step: the profile ("fresh", "seasoned" or "veteran"), the state expected at the path's
    // end, the first action to try there and the path's actions.
    static std::string Spec(const std::string& profile, const std::string& state, int first,
                            const std::vector<std::string>& path);

  private:
    struct Hearing;
    std::string state() const;
    // The buttons a finger reaches on the top layer: the popup (or the dialog) when one is up.
    std::vector<eng::Node*> buttons();
    std::vector<std::string> actions();
    // Runs frames until the screens have been still for a while and no request is waiting.
    void settle(int most = 900);
    bool waitForMenus();
    // False when the action cannot be done in the state the game is in.
    bool perform(const std::string& action);
    bool runWaitsWithoutScreen() const;
    void back();
    // What the try of an action heard, printed as one line.
    void begin();
    void end(const std::string& from, const std::string& action, bool done,
             const std::vector<std::string>& path, bool tried);

    eng::Engine& engine_;
    bool valid_ = false;
    bool seasoned_ = false;  // the seasoned profile's holdings (a veteran has them too)
    bool veteran_ = false;   // a seasoned player ten levels in
    std::string expected_;
    int first_ = 0;
    std::vector<std::string> path_;
    eng::DesktopInput input_;
    std::unique_ptr<Hearing> hearing_;  // the log lines, screens and requests of the try under way
    eng::ScopedConnection screens_;
};

}  // namespace velmor_app
