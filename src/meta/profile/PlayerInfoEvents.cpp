/*
 * Decides whether the first running activity still needs its popup, and keeps two lists of survey
 * links in step with their stored texts. A query builds its list from the text on first use.
 * Recording a link asks the query first, then adds the link, writes the whole text back and marks
 * the profile dirty. The text is what the profile save writes, so a link added only to the list
 * would be lost.
 */
#include "meta/profile/PlayerInfoEvents.h"

#include <algorithm>

#include "events/activities/SpecificActivity.h"
#include "meta/profile/PlayerInfo.h"

using Key = ProfileKey;

namespace {
// A list without a value has not been built yet, while an empty list has been and is left alone.
// Empty text gives no entries, but "a||b" gives "a", "" and "b". Links must not contain '|', since
// Join uses it as the separator.
void Build(std::optional<std::vector<std::string>>& list, const std::string& text) {
    if (list) return;
    list.emplace();
    if (text.empty()) return;
    std::size_t start = 0;
    while (true) {
        const auto bar = text.find('|', start);
        list->push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
}
bool Holds(const std::vector<std::string>& list, const std::string& url) {
    return std::find(list.begin(), list.end(), url) != list.end();
}
std::string Join(const std::vector<std::string>& list) {
    std::string out;
    for (std::size_t i = 0; i < list.size(); ++i) out += (i ? "|" : "") + list[i];
    return out;
}
}  // namespace

void PlayerInfoEvents::SetScoreChallangeDirty() {
    p_.SetDirty();
}

bool PlayerInfoEvents::IfNeedShownACPopup() const {
    const auto& list = SpecificActivity::listActivitySystem;
    if (list.empty()) return false;
    return list.front().gameId != p_.Get<Key::activityGameId>();
}

void PlayerInfoEvents::IfNeedShownACPopup(bool v) {
    if (!v) return;
    const auto& list = SpecificActivity::listActivitySystem;
    // With 12 at the front and 7 stored, the popup is due; storing 12 makes the query answer false
    // until the front activity has another id.
    if (!list.empty() && list.front().gameId != p_.Get<Key::activityGameId>())
        p_.Ref<Key::activityGameId>() = list.front().gameId;
    // Reached for every true, even when the list is empty or the id was already stored.
    p_.SetDirty();
}

void PlayerInfoEvents::FreeCharacterData(const std::string& v) {
    p_.SetSaving(p_.Ref<Key::FreeCharacterData>(), v, false);
}
void PlayerInfoEvents::ActivityMD5Keys(const std::string& v) {
    p_.SetSaving(p_.Ref<Key::ActivityMD5Keys>(), v, true);
}

void PlayerInfoEvents::TryParseQuestionnaireFinishUrl() {
    Build(finish_, p_.Get<Key::QuestionnaireFinishUrl>());
}
void PlayerInfoEvents::TryParseQuestionnaireTipUrl() {
    Build(tip_, p_.Get<Key::QuestionnaireTipUrl>());
}

bool PlayerInfoEvents::HasQuestionnaireFinished(const std::string& url) {
    TryParseQuestionnaireFinishUrl();
    return Holds(*finish_, url);
}
void PlayerInfoEvents::FinishQuestionnaire(const std::string& url) {
    if (HasQuestionnaireFinished(url)) return;
    // The query above has built the list, so finish_ has a value here. With "a|b" stored,
    // finishing "c" stores "a|b|c".
    finish_->push_back(url);
    p_.Ref<Key::QuestionnaireFinishUrl>() = Join(*finish_);
    p_.SetDirty();
}
bool PlayerInfoEvents::HasQuestionnaireClick(const std::string& url) {
    TryParseQuestionnaireTipUrl();
    return Holds(*tip_, url);
}
void PlayerInfoEvents::ClickQuestionnaire(const std::string& url) {
    if (HasQuestionnaireClick(url)) return;
    tip_->push_back(url);
    p_.Ref<Key::QuestionnaireTipUrl>() = Join(*tip_);
    p_.SetDirty();
}
// Quiet, both. A new text also drops the list built from the old one, so the next survey is added to
// the new text instead of writing the old list back over it.
void PlayerInfoEvents::QuestionnaireFinishUrl(const std::string& v) {
    PlayerInfo::SetQuiet(p_.Ref<Key::QuestionnaireFinishUrl>(), v);
    finish_.reset();
}
void PlayerInfoEvents::QuestionnaireTipUrl(const std::string& v) {
    PlayerInfo::SetQuiet(p_.Ref<Key::QuestionnaireTipUrl>(), v);
    tip_.reset();
}
