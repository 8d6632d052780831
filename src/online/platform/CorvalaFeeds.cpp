// The platform's configuration feeds (feedback switches, the super gift's givens, the two pushed
// notices, the game-box switch) and its activity requests. Each feed answer is parsed in the order of
// its fields and stops at the first bad one: fields already stored keep their new values, the rest keep
// theirs, and one debug line says what failed.
#include <climits>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/text/CDateTime.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaBridge.h"
#include "online/platform/CorvalaSDKController.h"

using corvala_detail::activity;
using corvala_detail::debugError;
using corvala_detail::debugInfo;
using corvala_detail::gatedCall;
using corvala_detail::leave;
using corvala_detail::parseInt32;
using corvala_detail::piece;
using corvala_detail::split;
using Tovrik::DateTime;
using Tovrik::TimeSpan;

namespace {

using R = CorvalaSDKController;

// The built-in givens list off the phone. Its "expired" is a millisecond time that does not fit the
// 32-bit field, so reading it stops after the coins count, as the phone's list of that form would.
constexpr const char* kSampleGivens =
    R"([{"gift_identifier":"coins","gift_count":30000,"expired":1389715200000},)"
    R"({"gift_identifier":"keys","gift_count":20,"expired":1389715200000},)"
    R"({"gift_identifier":"hoverboard","gift_count":99,"expired":1389715200000}])";

// One connection per one-shot feed handler; 0 means not joined. The join helper fills them, leave
// sets them back to 0.
struct FeedHandlers {
    eng::Connection givens = 0, noticeStart = 0, noticeShop = 0, box = 0;
};
// Built on first use, so it is ready whenever the first Add method or reset runs.
FeedHandlers& handlers() {
    static FeedHandlers h;
    return h;
}

template <class E>
void join(E& event, eng::Connection& c, void (*fn)(const std::string&)) {
    // Joined already only if the number is set and the event still knows it. Without this test a
    // second Add call would subscribe the parser twice and lose the first connection; a connection
    // the event has dropped is made anew.
    if (c != 0 && event.contains(c)) return;
    c = event.subscribe(fn);
}

// Stricter than std::stoi, which would accept " 123" or "+123"; an empty text is refused too.
bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Exactly "yyyyMMdd" or "yyyy-MM-dd"; throws std::invalid_argument for anything else.
DateTime parseDate(const std::string& text, bool dashed) {
    // Positions of month and day: "2024-03-09" has ten characters with the month at 5 and the day
    // at 8, "20240309" has eight with them at 4 and 6.
    const std::size_t size = dashed ? 10 : 8;
    const std::size_t m = dashed ? 5 : 4, d = dashed ? 8 : 6;
    // The length is tested first, and the && chain stops there for a wrong one, so the substr and
    // index accesses never reach past the text.
    const bool shape = text.size() == size && allDigits(text.substr(0, 4)) && allDigits(text.substr(m, 2)) &&
                       allDigits(text.substr(d, 2)) && (!dashed || (text[4] == '-' && text[7] == '-'));
    // The right shape is not enough: "20240230" has eight digits but names no day, so it falls
    // through to the throw.
    if (shape)
        if (auto date = DateTime::TryFromParts(std::stoi(text.substr(0, 4)), std::stoi(text.substr(m, 2)),
                                               std::stoi(text.substr(d, 2))))
            return date->WithKind(Tovrik::DateTimeKind::Local);
    throw std::invalid_argument("String '" + text + "' was not recognized as a valid DateTime.");
}

std::string dateText(DateTime t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.Year(), t.Month(), t.Day(), t.Hour(),
                  t.Minute(), t.Second());
    return buf;
}

// A day's date is valid through the whole day.
bool dayHasPassed(DateTime day, DateTime now) {
    // Dates are parsed as midnight. An end of 2024-03-09 gives the limit 2024-03-10 00:00; that
    // very moment still counts as valid, anything later does not.
    return day + TimeSpan::FromDays(1) < now;
}

// Points at the facade's static fields, so one parser can serve both notices. It owns nothing, and
// splitNotice writes through the pointers unchecked, so none may be null. Callers fill it by
// position, and a swapped title and content, or start and end, would still compile.
struct NoticeFields {
    std::string* title;
    std::string* content;
    DateTime* start;
    DateTime* end;
    std::string* placement;
    bool* flag;
    const char* suffix;  // the shop feed's debug lines name its own fields
};

// Expects title, content, start, end and placement, split by "||". For
// "A||B||2024-03-01||2024-03-09||home", 5 March stores all five and sets the flag; 11 March stores
// the first four, clears the flag and leaves the old placement.
void splitNotice(const std::string& text, const NoticeFields& f, bool shop) {
    const std::string sfx = f.suffix;
    try {
        const std::vector<std::string> pieces = split(text, "||");
        *f.title = piece(pieces, 0);
        // The progress lines here are written as error lines too, so an error line from this feed
        // does not by itself mean that parsing failed.
        debugError((shop ? "noticeContent titleShop:" : "noticeContent title:") + *f.title);
        *f.content = piece(pieces, 1);
        debugError("noticeContent notice_content" + sfx + ":" + *f.content);
        *f.start = parseDate(piece(pieces, 2), true);
        debugError("noticeContent notice_startTime" + sfx + ":" + dateText(*f.start));
        *f.end = parseDate(piece(pieces, 3), true);
        debugError("noticeContent notice_endTime" + sfx + ":" + dateText(*f.end));
        const DateTime now = Tovrik::CDateTime::Now();
        // The start is midnight of its day, so the notice counts as started from the first moment
        // of that day.
        if (*f.start > now || dayHasPassed(*f.end, now)) {
            debugError("Activity is end of time or is not started");
            *f.flag = false;
            return;
        }
        // Logged before the assignment, so the line shows the flag as the previous answer or the
        // reset left it.
        debugError("noticeContent isPushNotice" + sfx + ":" + (*f.flag ? "True" : "False"));
        *f.flag = true;
        debugError("noticeContent notice_type:" + std::to_string(Corvala::notice_type));
        *f.placement = piece(pieces, 4);
        // Piece 4 is read after the flag is set: with only four pieces the flag is already true
        // when piece throws, and the placement keeps its old text.
        if (shop) debugError("noticeContent notice_identyShop:" + *f.placement);
    } catch (const std::exception& e) {
        debugError(std::string("NoticeContent error:") + e.what());
    }
}

}  // namespace

// ---- requests -----------------------------------------------------------------------------------------

void Corvala::showFeedbackPage() {
    gatedCall(false, "", nullptr, "showFeedbackPage");
}

void Corvala::getGivensForProductCdn() {
    gatedCall(false, "", "Corvala.getGivensForProductCdn called: method will be ignored in simulator",
              "getGivensForProductCdn");
}

void Corvala::getNoticeFromHubei() {
    // Written before the gate, so this line appears off the phone as well.
    debugError("getNoticeFromHubei");
    gatedCall(false, "", nullptr, "getNoticeFromHubei");
}

void Corvala::getNoticeContent() {
    gatedCall(false, "", nullptr, "getNoticeContent");
}

void Corvala::getGameBoxConfig() {
    gatedCall(false, "", nullptr, "getGameBoxConfig");
}

// Asks and reads in one go, without an event. After a failed call the text is still empty, which
// ReadGivensList ignores, so the gift fields keep their values.
void Corvala::getGivensForProduct(const std::string& identifier) {
    std::string text;
    if (IsEnabled()) {
        try {
            text = activity().call<std::string>("getGivensForProduct", identifier);
        } catch (const std::exception& e) {
            debugInfo(e.what());
        }
        debugInfo("propid:" + identifier + "givenString:" + text);
    } else {
        text = kSampleGivens;
    }
    ReadGivensList(text);
}

// Each Add call waits for a single answer, as the handler leaves the event when it runs; the next
// answer needs another call. Calling it again while still joined changes nothing.
void Corvala::AddSplitGivensForProductConfig() {
    join(R::GetGivensForProductConfigEvent, handlers().givens, &SplitGivensForProductConfig);
}
void Corvala::AddSplitNoticeContentFromHuBeiConfigStart() {
    join(R::GetNoticeContentFromHuBeiEventStart, handlers().noticeStart,
         &SplitNoticeContentFromHuBeiConfigStart);
}
void Corvala::AddSplitNoticeContentFromHuBeiConfig() {
    join(R::GetNoticeContentFromHuBeiEvent, handlers().noticeShop, &SplitNoticeContentFromHuBeiConfig);
}
void Corvala::AddSetGaneBoxConfig() {
    join(R::GetBoxConfigEvent, handlers().box, &setGaneBoxConfig);
}

// ---- answers ------------------------------------------------------------------------------------------

void Corvala::ReadGivensList(const std::string& text) {
    // Nothing to read: no field changes and no line is written. "[ ]" with a space is not caught
    // here, but parses to an empty list and changes nothing either.
    if (text.empty() || text == "[]") return;
    try {
        // Read as the value of an object, as the dictionary reader takes only objects.
        const auto doc = nlohmann::json::parse("{\"data\": " + text + "}");
        const auto& list = doc.at("data");
        // Needed because the JSON library also iterates over an object, by its values; a lone
        // entry without its brackets would be walked field by field.
        if (!list.is_array()) throw std::invalid_argument("data is not a list");
        debugError("listData.size():" + std::to_string(list.size()));
        // Takes a count written as a number or as a string: 30000 and "30000" both give the text
        // 30000. A value such as 3.5 or true becomes text that parseInt32 refuses, which ends the
        // reading.
        auto count = [](const nlohmann::json& v) {
            return parseInt32(v.is_string() ? v.get<std::string>() : v.dump());
        };
        for (const auto& entry : list) {
            // An entry that is no object ends the whole reading, while an object lacking one of
            // the three fields is just skipped and the next one is read.
            if (!entry.is_object()) throw std::invalid_argument("an entry is not an object");
            if (!entry.contains("gift_identifier") || !entry.contains("gift_count") ||
                !entry.contains("expired"))
                continue;
            const auto& id = entry.at("gift_identifier");
            // A non-string identifier is turned into its JSON text, so 5 becomes "5" and matches
            // no kind; get<std::string> would throw and end the reading.
            const std::string kind = id.is_string() ? id.get<std::string>() : id.dump();
            if (kind == "coins") {
                superGiftCoins = count(entry.at("gift_count"));
                // Only the coins entry's date is stored. Keys and boards must still carry the
                // field, or the check above skips them. If a kind appears twice, the later entry
                // wins.
                superGiftexpired = count(entry.at("expired"));
            } else if (kind == "keys") {
                superGiftKeys = count(entry.at("gift_count"));
            } else if (kind == "hoverboard") {
                superGiftBoards = count(entry.at("gift_count"));
            }
        }
    } catch (const std::exception& e) {
        debugError(std::string("GetGivens error:") + e.what());
    }
}

void Corvala::SplitFeedbackConfig(const std::string& text) {
    // Left before parsing, so the handler is gone even if the answer turns out to be bad.
    corvala_detail::leaveFeedbackEvent();
    const std::vector<std::string> pieces = split(text, "||");
    try {
        // For "1||x||1||555" show_packs becomes 1, then "x" throws and the other three keep their
        // values. Pieces after the fourth are ignored.
        show_packs = parseInt32(piece(pieces, 0));
        show_revival_dialog = parseInt32(piece(pieces, 1));
        show_feedback = parseInt32(piece(pieces, 2));
        service_phone = piece(pieces, 3);
    } catch (const std::exception&) {
        debugInfo("Feedback SplitFeedbackConfig error");
    }
}

// The pieces are price, coins, boards, keys and end date, as in "20||9000||10||6||20240309". The
// date comes last but is read first, because it decides whether the other four are used at all.
void Corvala::SplitGivensForProductConfig(const std::string& text) {
    leave(R::GetGivensForProductConfigEvent, handlers().givens);
    PlayerInfo& profile = PlayerInfo::Instance();
    PlayerInfoOffers& offers = profile.Offers();
    try {
        const std::vector<std::string> pieces = split(text, "||");
        superGiftexpired = parseInt32(piece(pieces, 4));
        // 0 or a short number such as 2024 stops here, with superGiftexpired already overwritten
        // but the profile untouched. Nine digits or more pass this test and fail in parseDate,
        // which leads to the catch below.
        const std::string digits = std::to_string(superGiftexpired);
        // no whole end date: nothing else changes
        if (superGiftexpired == 0 || digits.size() < 8) return;
        superGiftexpiredTime = parseDate(digits, false);
        // An offer past its last day is withdrawn: it can no longer be bought, its end date is
        // recorded in the profile and the profile is saved. Price and counts keep their old
        // values.
        if (dayHasPassed(superGiftexpiredTime, Tovrik::CDateTime::Now())) {
            offers.canBuySuperGifts(false);
            activeSuperGift = false;
            offers.superGiftexpired(superGiftexpired);
            profile.SaveIfDirty();
            debugInfo("GivensForProduct is end of time");
            return;
        }
        superGiftPrice = parseInt32(piece(pieces, 0));
        superGiftCoins = parseInt32(piece(pieces, 1));
        superGiftBoards = parseInt32(piece(pieces, 2));
        superGiftKeys = parseInt32(piece(pieces, 3));
        // Set only after all four numbers were read, so a bad one cannot switch the offer on.
        activeSuperGift = true;
        // A new offer may be bought once; one already seen keeps whatever its purchase left.
        if (offers.superGiftexpired() != superGiftexpired) {
            // The end date serves as the offer's identity. With 20240301 in the profile, 20240309
            // is new and opens the purchase; the same answer on the next start skips this, so a
            // purchase already made is not offered again.
            offers.superGiftexpired(superGiftexpired);
            offers.canBuySuperGifts(true);
            profile.SaveIfDirty();
        }
    } catch (const std::exception& e) {
        // Unlike the other feeds, a bad answer here also changes state: the offer is switched off
        // and cannot be bought, though fields read before the failure keep their new values.
        activeSuperGift = false;
        offers.canBuySuperGifts(false);
        debugInfo(e.what());
    }
}

// Fills the start notice's fields. The shop notice has its own event, connection and fields, so
// either answer can come first without touching the other.
void Corvala::SplitNoticeContentFromHuBeiConfigStart(const std::string& text) {
    leave(R::GetNoticeContentFromHuBeiEventStart, handlers().noticeStart);
    splitNotice(text,
                {&notice_title, &notice_content, &notice_startTime, &notice_endTime, &notice_identy,
                 &isPushNotice, ""},
                false);
}

void Corvala::SplitNoticeContentFromHuBeiConfig(const std::string& text) {
    leave(R::GetNoticeContentFromHuBeiEvent, handlers().noticeShop);
    splitNotice(text,
                {&notice_titleShop, &notice_contentShop, &notice_startTimeShop, &notice_endTimeShop,
                 &notice_identyShop, &isPushNoticeShop, "Shop"},
                true);
}

void Corvala::setGaneBoxConfig(const std::string& text) {
    leave(R::GetBoxConfigEvent, handlers().box);
    // Only the exact text "1" switches it on; "true", " 1" or an empty answer switches it off, so
    // no answer counts as an error.
    activeSuperMysteryBox = text == "1";
    debugInfo(activeSuperMysteryBox ? "SuperMysteryBox  active" : "SuperMysteryBox  did not  active");
}

// ---- activities ------------------------------------------------------------------------------------

void Corvala::getActivityList() {
    gatedCall(false, "", "getActivityList !!!", "getActivityList");
}
void Corvala::getActivitySdk() {
    gatedCall(false, "", nullptr, "getActivitySdk");
}
void Corvala::getActivityAward(const std::string& activityId) {
    gatedCall(false, "", nullptr, "getActivityAward", activityId);
}
// The id goes over as an integer here, but as text in getActivityAward.
void Corvala::showActivityView(int32_t id) {
    gatedCall(false, "", "editor call showactivityview", "showActivityView", id);
}

// Handlers leave first, then the fields go back to their starting values. The feedback handler is
// not among these four; leaveFeedbackEvent takes care of it.
void corvala_detail::resetFeeds() {
    FeedHandlers& h = handlers();
    leave(R::GetGivensForProductConfigEvent, h.givens);
    leave(R::GetNoticeContentFromHuBeiEventStart, h.noticeStart);
    leave(R::GetNoticeContentFromHuBeiEvent, h.noticeShop);
    leave(R::GetBoxConfigEvent, h.box);
    Corvala::service_phone = std::string(Corvala::kServicePhone);
    Corvala::show_packs = 0;
    Corvala::show_revival_dialog = 0;
    // Feedback is the one switch that starts on; packs and the revival dialog stay off until a
    // feed answer says otherwise.
    Corvala::show_feedback = 1;
    Corvala::notice_title = Corvala::notice_titleShop = std::string(Corvala::kNoticeTitle);
    Corvala::notice_content = Corvala::notice_contentShop = std::string(Corvala::kNoticeContent);
    Corvala::notice_startTime = Corvala::notice_endTime = DateTime{};
    Corvala::notice_startTimeShop = Corvala::notice_endTimeShop = DateTime{};
    Corvala::notice_identy = std::string(Corvala::kNoticePlacementUnset);
    Corvala::notice_identyShop = "ppppp";
    Corvala::isPushNotice = Corvala::isPushNoticeShop = false;
    Corvala::notice_type = Corvala::notice_id = 0;
    // The gift has starting figures but is inactive, with 0 as its end date. Only these fields are
    // reset; the end date and the right to buy kept in the player's profile are not touched.
    Corvala::superGiftPrice = 20;
    Corvala::superGiftCoins = 9000;
    Corvala::superGiftKeys = 6;
    Corvala::superGiftBoards = 10;
    Corvala::superGiftexpired = 0;
    Corvala::superGiftexpiredTime = DateTime{};
    Corvala::activeSuperGift = Corvala::activeSuperMysteryBox = false;
}
