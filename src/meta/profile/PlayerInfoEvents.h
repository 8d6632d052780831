/*
 * Gives typed access to the event, activity, notice and survey values of one player profile.
 * Nearly everything lives in the PlayerInfo slots, addressed by ProfileKey, and PlayerInfoFile
 * turns those slots into the saved texts and back. This object itself holds only a date text
 * without a key and two survey lists derived from stored texts. The survey queries fill those
 * lists when first needed, and setting a survey text empties the matching list so that the next
 * query builds it again.
 */
#pragma once
// Event ids and times, the activity popup of the first running activity, and the survey link lists.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "meta/profile/PlayerInfo.h"

class PlayerInfoEvents {
    using Key = ProfileKey;

  public:
    // Keeps a reference and no copy, so the PlayerInfo must outlive this object.
    explicit PlayerInfoEvents(PlayerInfo& p) : p_(p) {}

    static constexpr const char* Key_HolidayMission = "HolidayMission";
    // Changes no value here. The record of received score challenge awards sits in
    // ScoreChallangeManager but is written with the profile, so a change there has to mark the
    // profile as needing a save.
    void SetScoreChallangeDirty();

    // ---- server-scheduled events ----
    bool shouldRestoreAfterEvent() const { return p_.Get<Key::ShouldRestoreAfterEvent>(); }
    void shouldRestoreAfterEvent(bool v) { p_.Set<Key::ShouldRestoreAfterEvent>(v); }
    // A stored text that is absent or not an integer loads as 0, so 0 cannot be told apart from an
    // id that was never written.
    std::int64_t lastEventID() const { return p_.Get<Key::LastEventID>(); }
    void lastEventID(std::int64_t v) { p_.Set<Key::LastEventID>(v); }
    // Text getters hand out a reference, so a caller that needs the old text after a later write
    // or load must copy it first.
    const std::string& lastEventItemID() const { return p_.Get<Key::LastEventItemID>(); }
    void lastEventItemID(const std::string& v) { p_.Set<Key::LastEventItemID>(v); }
    // The number is kept exactly as given; its unit is settled by the code that writes it, so
    // writers and readers must agree on it.
    std::int64_t lastTimeAnEventWasStarted() const { return p_.Get<Key::LastTimeAnEventWasStarted>(); }
    void lastTimeAnEventWasStarted(std::int64_t v) { p_.Set<Key::LastTimeAnEventWasStarted>(v); }
    std::int64_t lastTimeAnEventHasBeenTried() const { return p_.Get<Key::LastTimeAnEventHasBeenTried>(); }
    void lastTimeAnEventHasBeenTried(std::int64_t v) { p_.Set<Key::LastTimeAnEventHasBeenTried>(v); }
    std::int64_t lastTimeEventPopupHasBeenForcedShown() const {
        return p_.Get<Key::LastTimeEventPopupHasBeenForcedShown>();
    }
    void lastTimeEventPopupHasBeenForcedShown(std::int64_t v) {
        p_.Set<Key::LastTimeEventPopupHasBeenForcedShown>(v);
    }
    // No bool is stored for the per-day flags. The slot holds a date, and GetPerDay derives the
    // answer from it, so the same stored value can give another answer later.
    bool HasShownEventPopupToday() const { return p_.GetPerDay(p_.Get<Key::LastShownEventPopupDate>()); }
    void HasShownEventPopupToday(bool v) { p_.SetPerDay(p_.Ref<Key::LastShownEventPopupDate>(), v); }
    const std::string& characterNameEventData() const { return p_.Get<Key::CharacterNameEventData>(); }
    void characterNameEventData(const std::string& v) { p_.Set<Key::CharacterNameEventData>(v); }
    // Loads as 0 when the profile has no such key, unlike a few other index keys that load as -1,
    // so 0 does not prove that an index was chosen.
    int characterNameCharacterIndex() const { return p_.Get<Key::CharacterNameCharacterIndex>(); }
    void characterNameCharacterIndex(int v) { p_.Set<Key::CharacterNameCharacterIndex>(v); }
    const std::string& dragonBoatActivityData() const { return p_.Get<Key::dragonBoatActivityData>(); }
    void dragonBoatActivityData(const std::string& v) { p_.Set<Key::dragonBoatActivityData>(v); }
    const std::string& holidayShareData() const { return p_.Get<Key::holidayShareData>(); }
    void holidayShareData(const std::string& v) { p_.Set<Key::holidayShareData>(v); }
    const std::string& FreeCharacterData() const { return p_.Get<Key::FreeCharacterData>(); }
    void FreeCharacterData(const std::string& v);  // saves on every write
    // Memory only, yet every write saves the profile like its sibling above.
    const std::string& FreeCharacterDateTime() const { return freeCharacterDateTime_; }
    // The save this triggers does not contain the value itself, because the value has no
    // ProfileKey; it writes the rest of the profile.
    void FreeCharacterDateTime(const std::string& v) { p_.SetSaving(freeCharacterDateTime_, v, false); }

    // ---- running activities and the activity centre ----
    int activityGameId() const { return p_.Get<Key::activityGameId>(); }
    // Writes the same slot that the popup check compares with the front activity. Setting it to
    // that activity's id therefore silences the popup, and a profile without the key loads 0.
    void activityGameId(int v) { p_.Set<Key::activityGameId>(v); }
    bool IfNeedShownACPopup() const;
    // Despite the matching name this is the recording half of the pair: true marks the front
    // activity as shown, and false changes nothing, so it cannot bring the popup back.
    void IfNeedShownACPopup(bool v);
    bool HasShownACPopupToday() const { return p_.GetPerDay(p_.Get<Key::LastShownACPopupDate>()); }
    void HasShownACPopupToday(bool v) { p_.SetPerDay(p_.Ref<Key::LastShownACPopupDate>(), v); }
    // Also a per-day value, though neither the method nor its key says so.
    bool HasShownActivityInfos() const { return p_.GetPerDay(p_.Get<Key::LastShownActivityInfos>()); }
    void HasShownActivityInfos(bool v) { p_.SetPerDay(p_.Ref<Key::LastShownActivityInfos>(), v); }
    const std::string& ActivityMD5Keys() const { return p_.Get<Key::ActivityMD5Keys>(); }
    void ActivityMD5Keys(const std::string& v);  // saves at once on a change
    int AcCenterId() const { return p_.Get<Key::AcCenterId>(); }
    void AcCenterId(int v) { p_.Set<Key::AcCenterId>(v); }
    // A plain flag, not a per-day one: it stays set until something writes false.
    bool HasShownRedHot() const { return p_.Get<Key::HasShownRedHot>(); }
    void HasShownRedHot(bool v) { p_.Set<Key::HasShownRedHot>(v); }
    bool HasShown3dprint() const { return p_.Get<Key::HasShown3dprint>(); }
    void HasShown3dprint(bool v) { p_.Set<Key::HasShown3dprint>(v); }

    // ---- promotion flags of the front screen ----
    bool IsPlayerLevel2TVShow() const { return p_.Get<Key::IsPlayerLevel2TVShow>(); }
    void IsPlayerLevel2TVShow(bool v) { p_.Set<Key::IsPlayerLevel2TVShow>(v); }
    bool IsOtherDayFrontUIFirstShow2TVShow() const {
        return p_.Get<Key::IsOtherDayFrontUIFirstShow2TVShow>();
    }
    void IsOtherDayFrontUIFirstShow2TVShow(bool v) { p_.Set<Key::IsOtherDayFrontUIFirstShow2TVShow>(v); }
    const std::string& PlayerLevel2DateTime() const { return p_.Get<Key::PlayerLevel2DateTime>(); }
    void PlayerLevel2DateTime(const std::string& v) { p_.Set<Key::PlayerLevel2DateTime>(v); }
    // Loads as true when the profile has no such key, as does the red point flag below, so older
    // profiles start with both on. The two 2TV flags above load as false.
    bool LDTVFirstShow() const { return p_.Get<Key::LDTVFirstShow>(); }
    void LDTVFirstShow(bool v) { p_.Set<Key::LDTVFirstShow>(v); }
    bool LDTVCanShowRedPoint() const { return p_.Get<Key::LDTVCanShowRedPoint>(); }
    void LDTVCanShowRedPoint(bool v) { p_.Set<Key::LDTVCanShowRedPoint>(v); }

    // ---- notices and mail ----
    const std::string& NoticeVersion() const { return p_.Get<Key::NoticeVersion>(); }
    void NoticeVersion(const std::string& v) { p_.Set<Key::NoticeVersion>(v); }
    const std::string& NoticeList() const { return p_.Get<Key::NoticeList>(); }
    void NoticeList(const std::string& v) { p_.Set<Key::NoticeList>(v); }
    const std::string& NoticeDetials() const { return p_.Get<Key::NoticeDetials>(); }
    void NoticeDetials(const std::string& v) { p_.Set<Key::NoticeDetials>(v); }
    const std::string& NoticePopupData() const { return p_.Get<Key::NoticePopupData>(); }
    void NoticePopupData(const std::string& v) { p_.Set<Key::NoticePopupData>(v); }
    // Like the notice texts above, this is passed through unread; its format belongs to the code
    // that writes and parses it.
    const std::string& MailStateData() const { return p_.Get<Key::MailStateData>(); }
    void MailStateData(const std::string& v) { p_.Set<Key::MailStateData>(v); }

    // ---- offers and holiday missions ----
    // Written to the file only when not empty.
    const std::string& HolidayMission() const { return p_.Get<Key::HolidayMission>(); }
    void HolidayMission(const std::string& v) { p_.SetAlways(p_.Ref<Key::HolidayMission>(), v); }
    bool HasReceivedBirthdayBoard() const { return p_.Get<Key::HasReceivedBirthdayBoard>(); }
    void HasReceivedBirthdayBoard(bool v) { p_.SetAlways(p_.Ref<Key::HasReceivedBirthdayBoard>(), v); }
    // An absent key loads as 0, here and for the three numbers below, so a stored 0 looks the same
    // as a value never written.
    int BirthdayBoxReceiveTime() const { return p_.Get<Key::BirthdayBoxReceiveTime>(); }
    void BirthdayBoxReceiveTime(int v) { p_.SetAlways(p_.Ref<Key::BirthdayBoxReceiveTime>(), v); }
    int DavurPackageDrawTime() const { return p_.Get<Key::DavurPackageDrawTime>(); }
    void DavurPackageDrawTime(int v) { p_.SetAlways(p_.Ref<Key::DavurPackageDrawTime>(), v); }
    int DavurPackageDrawDay() const { return p_.Get<Key::DavurPackageDrawDay>(); }
    void DavurPackageDrawDay(int v) { p_.SetAlways(p_.Ref<Key::DavurPackageDrawDay>(), v); }
    int ShowAdvanceRedTime() const { return p_.Get<Key::ShowAdvanceRedTime>(); }
    void ShowAdvanceRedTime(int v) { p_.SetAlways(p_.Ref<Key::ShowAdvanceRedTime>(), v); }

    // ---- survey link lists ----
    // Build the in-memory lists from the stored texts once.
    void TryParseQuestionnaireFinishUrl();
    void TryParseQuestionnaireTipUrl();

    // Not const, because the first call may have to build the list from the stored text. The match
    // is on the exact text, so two spellings of one link count as two surveys.
    bool HasQuestionnaireFinished(const std::string& url);
    // A link already in the list is ignored and leaves the profile untouched, so repeated calls
    // add no duplicates.
    void FinishQuestionnaire(const std::string& url);
    bool HasQuestionnaireClick(const std::string& url);
    // Clicked and finished links are recorded apart: finishing a survey does not add it to the
    // clicked ones, nor the other way round.
    void ClickQuestionnaire(const std::string& url);
    const std::string& QuestionnaireFinishUrl() const { return p_.Get<Key::QuestionnaireFinishUrl>(); }
    const std::string& QuestionnaireTipUrl() const { return p_.Get<Key::QuestionnaireTipUrl>(); }
    // Setting a text (the cloud restore) marks the profile dirty and drops the list built from the old
    // text, so the next survey is added to the new text instead of writing the old list over it.
    void QuestionnaireFinishUrl(const std::string& v);
    void QuestionnaireTipUrl(const std::string& v);

  private:
    // Not owned.
    PlayerInfo& p_;
    // Starts empty with each new object, since no save or load touches it.
    std::string freeCharacterDateTime_;
    // No value means "not built yet", which differs from a built list with no links. Only the text
    // setter clears it, so code that writes the slot by another way leaves a built list unchanged.
    std::optional<std::vector<std::string>> finish_;
    std::optional<std::vector<std::string>> tip_;
};
