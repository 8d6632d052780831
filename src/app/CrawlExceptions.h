#pragma once
// What the crawl (Crawler.h) may leave unreached, or hear refused or logged, each with its reason. The
// crawl's map names every entry it used; an entry the crawl no longer needs is printed as one to remove.
//
// Kinds of reason: a screen of the phone's platform alone (a store or SDK page), a debug screen, a
// screen the game opens only from outside (a notification, a link, the platform's account switch),
// and "not yet reached": a screen the shipped game should reach by taps, which nothing leads to today.
#include <array>
#include <string_view>

namespace velmor_app {

struct CrawlException {
    std::string_view name;    // a layout's name; a request's path; a piece of a log line
    std::string_view reason;  // why, as found
};

// Layouts under Prefabs/Screens and Prefabs/Popups that no tap path reaches.
inline constexpr std::array<CrawlException, 1> kCrawlUnreached = {{
    {"DebugSystemPopup", "debug: the testers' panel, opened only with the server's debugSystem switch on"},
}};

// Requests the local services refuse (by path), known with their cause.
inline constexpr std::array<CrawlException, 0> kCrawlKnownRefusals = {{}};

// Warning and error lines (by a piece of their text), known with their cause.
inline constexpr std::array<CrawlException, 0> kCrawlKnownProblems = {{}};

// States (the screen, and the popup over it) whose back key does not do what their own close or back
// button does, known with their cause.
inline constexpr std::array<CrawlException, 0> kCrawlKnownBackKeys = {{}};

}  // namespace velmor_app
