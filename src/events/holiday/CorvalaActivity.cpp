/*
 * Reads the SDK's JSON replies into static records and drives the advert popup, the activity
 * screen and its coin prize from them. The popup reply can queue the advert at once; later the
 * game-over screen can queue the same popup if the run's score meets a rule, which needs the popup
 * list, the rule list and the award state to have arrived. Static flags shared by both paths allow
 * one advert per process. The prize itself is paid by the result popup, which the activity screen
 * queues, and a mark in the player's profile keeps it from being paid twice.
 */
#include "events/holiday/CorvalaActivity.h"

#include <charconv>
#include <climits>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Xform.h"
#include "engine/math/Quat.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "events/activities/ActivityPageKit.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/analytics/Flurry.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "run/control/GameStats.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FrontScreen.h"
#include "ui/ingame/GameOverScreen.h"

using activitypage::Find;
using Json = nlohmann::json;

namespace {
// Integers are read through their text: a number or a numeric string.
int Int(const Json& v) {
    if (v.is_number_integer()) {
        // Read as 64 bits first, so that the range check sees the real value: 3000000000 throws
        // here, where a direct read as int would have changed it.
        const auto n = v.get<std::int64_t>();
        if (n < INT32_MIN || n > INT32_MAX) throw std::runtime_error("integer out of range");
        return static_cast<int>(n);
    }
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        int out = 0;
        const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        // The whole string must be a number. "12a" parses as 12 but stops before the end, so it
        // throws, as do "", " 12" and "+12"; "-5" is accepted. The quoted text is cut to 32
        // characters to keep the log entry short.
        if (ec != std::errc() || p != s.data() + s.size() || s.empty())
            throw std::runtime_error("not an integer: " + s.substr(0, 32));
        return out;
    }
    // Fractions such as 5.0, booleans, null and containers all end here.
    throw std::runtime_error("not an integer");
}

std::string Text(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    // A value that isn't a string is given as its JSON text. Date() relies on this: the number
    // 20260105 becomes "20260105" and is read like the quoted form.
    return v.dump();
}

// "yyyyMMdd" exactly.
Tovrik::DateTime Date(const Json& v) {
    const std::string s = Text(v);
    // With exactly eight digits confirmed here and in the loop, the three std::stoi calls below
    // can neither throw nor stop early.
    if (s.size() != 8) throw std::runtime_error("not a yyyyMMdd date");
    for (char c : s)
        if (c < '0' || c > '9') throw std::runtime_error("not a yyyyMMdd date");
    const int y = std::stoi(s.substr(0, 4)), m = std::stoi(s.substr(4, 2)), d = std::stoi(s.substr(6, 2));
    // Eight digits needn't form a date; a combination that TryFromParts() turns down is refused in
    // the same way as bad text.
    const auto t = Tovrik::DateTime::TryFromParts(y, m, d);
    if (!t) throw std::runtime_error("not a yyyyMMdd date");
    return *t;
}

// Throws for a missing key, so callers need no check of their own. The result is a reference into
// `o`, and the parsed document must outlive it.
const Json& At(const Json& o, const char* key) {
    if (!o.is_object()) throw std::runtime_error("not an object");
    const auto it = o.find(key);
    if (it == o.end()) throw std::runtime_error(std::string("missing key ") + key);
    return *it;
}

void Read(const Json& e, CorvalaActivityEntry& r, bool list) {
    auto set = [&](const char* key, auto apply) {
        // A key must be present, but its value may be null, in which case the field keeps its
        // default. Leaving the key out makes the whole reply fail.
        const Json& v = At(e, key);
        if (!v.is_null()) apply(v);
    };
    set("id", [&](const Json& v) { r.act_Id = Int(v); });
    set("act_url", [&](const Json& v) { r.act_Url = Text(v); });
    set("title", [&](const Json& v) { r.title_Activity = Text(v); });
    set("start_time", [&](const Json& v) { r.startTime_Activity = Date(v); });
    set("end_time", [&](const Json& v) { r.endTime_Activity = Date(v); });
    // Only the activity list has to carry the short title and, below, the button text. The popup
    // reply is read without them.
    if (list) set("short_title", [&](const Json& v) { r.short_Title = Text(v); });
    set("desc", [&](const Json& v) { r.desc_Activity = Text(v); });
    if (list) set("button_text", [&](const Json& v) { r.button_Text = Text(v); });
    set("event", [&](const Json& v) { r.act_Event = Int(v); });
    set("show_times_type", [&](const Json& v) { r.show_times_type = Int(v); });
}

// The general date-time text of the game's Chinese culture: "2026/1/5 0:00:00".
std::string DateText(Tovrik::DateTime t) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%d/%d/%d %d:%02d:%02d", t.Year(), t.Month(), t.Day(), t.Hour(),
                  t.Minute(), t.Second());
    return buf;
}
}  // namespace

bool CorvalaActivity::ParseList(const std::string& text, bool withRules,
                                std::vector<CorvalaActivityEntry>& out, std::string* why) {
    // The previous content goes first, even if the new text turns out to be unreadable. After a
    // failure, `out` holds the entries read up to then, including the one that failed as far as it
    // was filled, so false does not mean that the list is empty.
    out.clear();
    try {
        const Json reply = Json::parse(text);
        const Json& result = At(reply, "result");
        if (!result.is_array()) throw std::runtime_error("\"result\" is not a list");
        for (const Json& e : result) {
            out.emplace_back();
            CorvalaActivityEntry& r = out.back();
            Read(e, r, withRules);
            // Rules belong to the list reply alone; asking the popup reply for "reward_list" would
            // make it fail.
            if (!withRules) continue;
            const Json& rules = At(e, "reward_list");
            if (!rules.is_array()) throw std::runtime_error("\"reward_list\" is not a list");
            for (const Json& rule : rules) {
                CorvalaActivityRule x;
                const Json& c = At(rule, "condition");
                const Json& p = At(rule, "prize");
                // As with the entry's own fields, all four keys of a rule are required, and a null
                // leaves the rule's default in place.
                if (const Json& v = At(c, "type"); !v.is_null()) x.condition.type = Int(v);
                if (const Json& v = At(c, "num"); !v.is_null()) x.condition.num = Int(v);
                if (const Json& v = At(p, "content"); !v.is_null()) x.prize.content = Text(v);
                if (const Json& v = At(p, "num"); !v.is_null()) x.prize.num = Int(v);
                r.reward_list.push_back(std::move(x));
            }
        }
        return true;
    } catch (const std::exception& e) {
        // Callers may pass null for `why` if they don't want the reason.
        if (why) *why = e.what();
        return false;
    }
}

namespace {
// On the phone the SDK's Java side hears each reply too; a Java side without the call leaves the reply
// to be read here all the same.
std::optional<std::string> TellJava(const char* method, const std::string& text, bool wantAnswer) {
    // An empty result covers several cases: no SDK, no current activity, no answer wanted, or a
    // call that threw. Callers treat them alike and fall back on the text they already have.
    if (!Corvala::IsEnabled() || !Corvala::currentActivity) return std::nullopt;
    try {
        // The call without an answer uses the form that has no return type; asking for a string
        // there would require the Java method to return one.
        if (!wantAnswer) {
            Corvala::currentActivity->call(method, text);
            return std::nullopt;
        }
        return Corvala::currentActivity->call<std::string>(method, text);
    } catch (const std::exception& e) {
        CDebugLog::instance().CDLog(std::string(method) + ":" + e.what());
        return std::nullopt;
    }
}
}  // namespace

void CorvalaActivity::SplitGetActivityListSuccess(const std::string& text) {
    // Handles one reply per Connect(): the subscription is dropped on the first, and later ones go
    // unread until Connect() subscribes again.
    list_.reset();
    TellJava("getActivityList", text, false);
    std::string why;
    if (!ParseList(text, true, _reward_listA, &why))
        eng::Log::warning("GetActivityListSuccessEvent error:" + why);
    // Once true, this stays true through later empty or unreadable replies, although the list
    // itself was cleared. IsActivitySdk() reports it.
    hasData = hasData || !_reward_listA.empty();
}

void CorvalaActivity::SplitGetActivityPopupSuccess(const std::string& text) {
    // One reply per Connect() here too. ShowActPopup() comes through this handler as well, so the
    // shipped text also ends the wait for the SDK's reply.
    popup_.reset();
    std::string why;
    if (!ParseList(text, false, _reward_listB, &why)) eng::Log::warning(why);
    hasData = hasData || !_reward_listB.empty();
    // The activity is known now: the front screen's advert may show (once per process and device day).
    if (!_reward_listB.empty()) ActivityPopup::ShowIfNeeded();
}

void CorvalaActivity::SplitGetActivityAwardSuccess(const std::string& text) {
    // Reset before reading, so an award state from an earlier reply can't outlive a new one that
    // is broken or has no result.
    acti = CorvalaActivityEntry{};
    // On the phone the award state is what the Java side answers for the event's text; elsewhere
    // there is no Java side and the event's text is the reply.
    const std::string reply_text = TellJava("getActivityAward", text, true).value_or(text);
    try {
        const Json reply = Json::parse(reply_text);
        // A missing "result", or one that isn't an object, leaves the reset entry without a log
        // entry. A result object whose "canget" is missing, null or not an integer throws and is
        // logged below.
        const auto it = reply.find("result");
        if (it != reply.end() && it->is_object()) acti.canget = Int(At(*it, "canget"));
    } catch (const std::exception& e) {
        // The award stays not collectable; the SDK's event goes on for its other listeners.
        eng::Log::warning(std::string("GetActivityAwardSuccessEvent error:") + e.what());
        acti = CorvalaActivityEntry{};
    }
}

void CorvalaActivity::ShowActPopup() {
    const auto text = eng::Resources::loadText(kShippedPopupReply);
    if (!text) {
        eng::Log::warning(std::string("CorvalaActivity: no text resource ") + kShippedPopupReply);
        return;
    }
    // The text resource takes the same path as a live reply: parsing, `hasData` and the advert
    // check.
    SplitGetActivityPopupSuccess(*text);
}

void CorvalaActivity::Connect() {
    // These two are subscribed afresh at each call, because their handlers drop them after one
    // reply. The award and game-over subscriptions below stay alive, so they are made only when
    // not connected.
    list_ = CorvalaSDKController::GetActivityListSuccessEvent.subscribeScoped(&SplitGetActivityListSuccess);
    popup_ = CorvalaSDKController::GetActivityPopupSuccess.subscribeScoped(&SplitGetActivityPopupSuccess);
    if (!award_.connected())
        award_ =
            CorvalaSDKController::GetActivityAwardSuccessEvent.subscribeScoped(&SplitGetActivityAwardSuccess);
    // The score of the run the game-over screen shows is checked against the activity's rules (once
    // per process; a second showing of the same screen offers nothing more).
    if (!gameOver_.connected())
        gameOver_ = GameOverScreen::OnGameOverScreenShown().subscribeScoped([] {
            if (const GameStats* stats = GameStats::Instance())
                ActivityPopup::ShowWhenGameOver(stats->score());
        });
}

bool CorvalaActivity::IsActivitySdk() {
    // Without the SDK the answer is yes whatever has been read; with it, the answer waits until a
    // reply has brought at least one entry.
    if (!Corvala::IsEnabled()) return true;
    return hasData;
}

// Clears the data and subscriptions only; the popup's own flags are cleared by
// ActivityPopup::ResetForTests().
void CorvalaActivity::ResetForTests() {
    _reward_listA.clear();
    _reward_listB.clear();
    acti = CorvalaActivityEntry{};
    hasData = false;
    list_.reset();
    popup_.reset();
    award_.reset();
    gameOver_.reset();
}

// ---- the advert popup -----------------------------------------------------------------------------

void ActivityPopup::Init() {
    UIPopUpScreen::Init();
    // ShowWhenGameOver() is static and has no popup instance at hand, so Init() publishes these
    // two labels through static pointers. Until an instance has been initialised they are null,
    // and the game-over texts are skipped.
    labelButtonGoToAC = labelButtonGo;
    labelContent = _contentLabel;
    if (_0hoursLabel) _0hoursLabel->text = Strings::Get("ACTIVITY_HOURS");
    if (_activityDesc) _activityDesc->text = Strings::Get("ACTIVITY_DESC");
    if (_activitySecondDesc) _activitySecondDesc->text = Strings::Get("ACTIVITY_SECOND_DESC");
}

void ActivityPopup::remapReferences(const eng::CloneMap& map) {
    // Maps the instance's own fields. The static label pointers are not part of the clone and are
    // set from these fields in Init().
    UIPopUpScreen::remapReferences(map);
    _0hoursLabel = map.map(_0hoursLabel);
    _activityDesc = map.map(_activityDesc);
    _activitySecondDesc = map.map(_activitySecondDesc);
    _contentLabel = map.map(_contentLabel);
    labelButtonGo = map.map(labelButtonGo);
}

void ACFooter::start() {
    if (menuLabel) menuLabel->text = Strings::Get("AC_FOOTER_BACK");
    if (activityLabel) activityLabel->text = Strings::Get("AC_FOOTER_ACTIVITY");
}

void ACFooter::remapReferences(const eng::CloneMap& map) {
    menuLabel = map.map(menuLabel);
    activityLabel = map.map(activityLabel);
}

void ActivityPopup::onDestroy() {
    // The labels go with the popup; clearing the static pointers keeps a later game-over check
    // from writing to destroyed ones.
    labelButtonGoToAC = nullptr;
    labelContent = nullptr;
}

void ActivityPopup::ShowIfNeeded() {
    PlayerInfo& p = PlayerInfo::Instance();
    // The first three flags live for the process, the last one in the profile. They are set on
    // queueing, not on showing, so a second call finds them set even if the popup is still waiting
    // its turn.
    if (isACPopupNowOnScreen || _hasShownACPopup || _hasShownThisSession || p.Events().HasShownACPopupToday())
        return;
    if (FrontScreen::isChallengeTipShowing) return;
    UIScreenController::QueuePopup("ActivityPopup");
    isACPopupNowOnScreen = _hasShownThisSession = _hasShownACPopup = true;
    // Saved at once, so a restart on the same day doesn't bring the advert back.
    p.Events().HasShownACPopupToday(true);
    p.SaveIfDirty();
}

void ActivityPopup::ShowWhenGameOver(int currentScore) {
    const auto& A = CorvalaActivity::_reward_listA;
    const auto& B = CorvalaActivity::_reward_listB;
    if (CorvalaActivity::acti.canget != 1) return;
    // Shares its flags with ShowIfNeeded(): if the advert has already come up in this process, a
    // winning score no longer opens it. The mark for the day is neither read nor written on this
    // path.
    if (hasCollectedAward || isACPopupNowOnScreen || _hasShownACPopup || _hasShownThisSession) return;
    if (B.empty()) return;
    // The advertised activity is the first of the popup list. That list carries no rules, so they
    // are looked up by id in the activity list.
    const int id = B.front().act_Id;
    canCollectAward = false;
    for (const CorvalaActivityEntry& a : A) {
        if (a.act_Id != id) continue;
        // One satisfied rule is enough, and the threshold itself counts: a rule of type 5 with num
        // 5000 is met by a score of 5000 but not by 4999.
        for (const CorvalaActivityRule& r : a.reward_list)
            if (r.condition.type == 5 && r.condition.num <= currentScore) {
                canCollectAward = true;
                break;
            }
        // Ends the search at the first entry with this id, whether or not a rule was met.
        break;
    }
    if (!canCollectAward) return;
    UIScreenController::QueuePopup("ActivityPopup");
    isACPopupNowOnScreen = _hasShownThisSession = _hasShownACPopup = true;
    if (labelButtonGoToAC) {
        // Keeps the ordinary button text, so that GoToActivityCenter() can put it back once the
        // offer is taken.
        preButtonText = labelButtonGoToAC->text;
        labelButtonGoToAC->text = Strings::Get("POPUP_AC_GAME_OVER_BUTTON");
    }
    if (labelContent) labelContent->text = Strings::Get("POPUP_AC_GAME_OVER_CONTENT");
}

void ActivityPopup::GoToActivityCenter() {
    UIScreenController::ClosePopup(&node());
    isACPopupNowOnScreen = false;
    UIScreenController::PushScreen("ActivityCenterUI");
    // True only after the game-over path made an offer. It uses that offer up and blocks further
    // ones through `hasCollectedAward`; no coins are paid here, that is left to ACResultPopup.
    if (canCollectAward && !hasCollectedAward) {
        canCollectAward = false;
        hasCollectedAward = true;
        if (labelButtonGoToAC) labelButtonGoToAC->text = preButtonText;
    }
}

void ActivityPopup::CloseClicked() {
    UIScreenController::ClosePopup(&node());
    isACPopupNowOnScreen = false;
    Flurry::LogClosePressedOnPopup(UIScreens::GetFlurryPopUpWithOkAndCloseName(node().name()));
    // Closing gives up the game-over offer, so a later visit to the activity screen through this
    // popup doesn't count as collecting it.
    canCollectAward = false;
}

void ActivityPopup::PositionModelOnSprite(const eng::Node& tracker, eng::Node& objectToPosition,
                                          eng::Vec3 positionOffset, eng::Vec3 newRotation,
                                          eng::Vec3 newScale) {
    UIScreenController* screens = UIScreenController::Instance();
    if (!screens || !screens->Camera2DNormal || !screens->Camera3D) return;
    eng::Vec3 point = screens->Camera2DNormal->worldToScreenPoint(tracker.xform().position());
    // The depth seen by the 2D camera has no meaning for the 3D one, so a fixed depth of 1
    // replaces it.
    point.z = 1.0f;
    eng::Xform& t = objectToPosition.xform();
    t.setPosition(screens->Camera3D->screenToWorldPoint(point));
    // Has to follow setPosition(), which would otherwise overwrite the offset. The offset is added
    // in the parent's space, not in world units.
    t.setLocalPosition(t.localPosition() + positionOffset);
    t.setLocalRotation(eng::Quat::euler(newRotation));
    t.setLocalScale(newScale);
}

void ActivityPopup::ResetForTests() {
    isACPopupNowOnScreen = _hasShownThisSession = _hasShownACPopup = false;
    hasCollectedAward = canCollectAward = false;
    preButtonText.clear();
}

// ---- the activity screen and its result popup ---------------------------------------------------

void ActivityCenter::Init() {
    UIScreen::Init();
    eng::Node& root = node();
    // The widgets are found by node name, not through registered fields. A node renamed in the
    // layout leaves its pointer null, and Show() then skips that part.
    acLimitedLabel = Find<ui::Label>(root, "Dates");
    acTitleLabel = Find<ui::Label>(root, "ActTitle");
    acContectLabel = Find<ui::Label>(root, "ActDesc");
    getGiftButton = root.findChild("GetGiftButton");
    _hasInited = true;
    InitializeCoinbox(nullptr, true, true, true, false, 0.0f, 0.0f, 0.0f, false);
}

void ActivityCenter::Show() {
    UIScreen::Show();
    const bool canGet = CorvalaActivity::acti.canget == 1;
    if (!_hasShowACAward && canGet) {
        // Set before the call, even though ShowGiftPoppup() may find the prize already paid and
        // queue nothing; later shows don't ask again.
        _hasShowACAward = true;
        ShowGiftPoppup();
    }
    // The button appears on the first show with a collectable award and is hidden on the following
    // ones, even if the award state stays at 1.
    const bool showButton = canGet && !_hasShowButton;
    if (showButton) _hasShowButton = true;
    if (getGiftButton) getGiftButton->activate(showButton);
    const auto& A = CorvalaActivity::_reward_listA;
    // Without a list the labels keep their present text. Otherwise the screen describes the first
    // activity of the list.
    if (A.empty()) return;
    const CorvalaActivityEntry& first = A.front();
    if (acLimitedLabel)
        acLimitedLabel->text = DateText(first.startTime_Activity) + " - " + DateText(first.endTime_Activity);
    if (acTitleLabel) acTitleLabel->text = first.title_Activity;
    if (acContectLabel) acContectLabel->text = first.desc_Activity;
}

void ActivityCenter::TakeOverStoredMark() {
    if (!eng::Prefs::hasKey(kPaidOutKey)) return;
    PlayerInfo& p = PlayerInfo::Instance();
    // Older versions kept the mark in the preferences: the profile takes it over (and the cloud
    // backup carries it from then on), and the preference goes once the profile holds it.
    if (eng::Prefs::getInt(kPaidOutKey) == 1 && !p.Social().hasPayOutACResult()) {
        p.Social().hasPayOutACResult(true);
        p.Save();
    }
    eng::Prefs::deleteKey(kPaidOutKey);
    if (!eng::Prefs::save()) eng::Log::error("ActivityCenter: the old result mark could not be removed");
}

void ActivityCenter::ShowGiftPoppup() {
    // Must come before the check below, which looks at the profile alone; otherwise a player whose
    // mark is still in the preferences would be offered the prize again.
    TakeOverStoredMark();
    PlayerInfo& p = PlayerInfo::Instance();
    if (p.Social().hasPayOutACResult()) return;
    // Offered until its press pays it (once in a session): the mark is made with the press, in the
    // same save as the prize waiting in the reward keeper, so a stop before the press offers it again
    // and a stop after it leaves the prize to be paid at the next start.
    if (ACResultPopup::rType == ACResultPopup::ACResultType::PlayGameAward) return;
    ACResultPopup::rType = ACResultPopup::ACResultType::PlayGameAward;
    UIScreenController::QueueACResultPopup();
}

void ACResultPopup::Init() {
    UIPopUpScreen::Init();
    titleLabel = Find<ui::Label>(node(), "Title");
    descLabel = Find<ui::Label>(node(), "Desc");
}

void ACResultPopup::Show() {
    eng::Log::info("++++++++++++++++++++++++++++");
    UIPopUpScreen::Show();
    if (rType == ACResultType::none) return;
    if (titleLabel) titleLabel->text = Strings::Get("POPUP_AC_RESULT_TITLE");
    std::string desc;
    // The text is built in a separate string, so if formatting fails the label keeps what it had
    // instead of showing half a sentence.
    if (descLabel && Strings::Format(Strings::Get("POPUP_AC_RESULT_DESC"), {std::to_string(kCoins)}, desc))
        descLabel->text = desc;
}

void ACResultPopup::OkClicked() {
    // Ignores a press that arrives when this popup is not the current one, for example a second
    // press after it has closed.
    if (UIScreenController::GetCurrentPopupName() != "ACResultPopup") return;
    PayOut();
    UIScreenController::ClosePopup(&node());
}

void ACResultPopup::PayOut() {
    // Its prize goes with the one press that closes it, once per profile.
    if (rType == ACResultType::none) return;
    // Cleared before paying, so a repeated call returns at the test above.
    rType = ACResultType::none;
    PlayerInfo& p = PlayerInfo::Instance();
    if (p.Social().hasPayOutACResult()) return;
    p.Social().hasPayOutACResult(true);  // saved by the keeper with the prize it holds
    // The mark is set before this call because the save made here has to contain both the mark and
    // the prize. Set afterwards, it could be lost and the coins paid again.
    RewardManager::PayOutNow(CelebrationReward(CelebrationRewardOrigin::ActivityAward,
                                               CelebrationRewardType::coins, kCoins, 0, 0));
}

void ActivityPopup::registerType() {
    using P = ActivityPopup;
    eng::TypeRegistry::add<P>(
        "ActivityPopup",
        {UISCREEN_FIELDS(P), ENG_FIELD(P, _0hoursLabel), ENG_FIELD(P, _activityDesc),
         ENG_FIELD(P, _activitySecondDesc), ENG_FIELD(P, _contentLabel), ENG_FIELD(P, labelButtonGo)});
    eng::TypeRegistry::add<ACFooter>("ACFooter",
                                     {ENG_FIELD(ACFooter, menuLabel), ENG_FIELD(ACFooter, activityLabel)});
    // These two list no fields of their own, since Init() finds their labels by name.
    eng::TypeRegistry::add<ActivityCenter>("ActivityCenter", {UISCREEN_FIELDS(ActivityCenter)});
    eng::TypeRegistry::add<ACResultPopup>("ACResultPopup", {UISCREEN_FIELDS(ACResultPopup)});
}

// Empty because ActivityPopup::registerType() already registers both types.
void ActivityCenter::registerType() {}
void ACResultPopup::registerType() {}
