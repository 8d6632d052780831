#pragma once
// The holiday share campaign, switched on and tuned by the online settings: inside a date window (midnights
// of UTC+8, the end date excluded) the player may share a festival picture and, once per campaign id,
// receives the configured reward. The manager keeps the campaign's record in the profile (the text field
// "holidayShareData"), reads the settings, decides whether the share is offered and marks the reward
// granted; the share screens hand the reward out (HolidayShareScreens.h). Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "framework/text/DateTime.h"

class HolidayShareManager {
  public:
    struct HolidayShareData {
        int holidayShareID = 0;
        bool sharePopupShown = false;
        bool shareInfoShown = false;
        bool gotShareRaward = false;
        bool hadShared = false;
        // The record's text form; none for a text that holds no record.
        std::string ToJson() const;
        static std::optional<HolidayShareData> FromJson(const std::string& text);
    };
    static constexpr const char* HOLIDAY_SHARE_ID = "holiday_share_id";
    static constexpr const char* HOLIDAY_SHARE_TEXTURE = "holiday_share_texture";
    static constexpr const char* HOLIDAY_SHARE_CONTENT = "holiday_share_content";
    static constexpr const char* HOLIDAY_SHARE_TITLE = "holiday_share_title";
    static constexpr const char* HOLIDAY_SHARE_TIPS = "holiday_share_tips";
    static constexpr const char* HOLIDAY_SHARE_START_TIME = "holiday_share_start_time";
    static constexpr const char* HOLIDAY_SHARE_END_TIME = "holiday_share_end_time";
    static constexpr const char* HOLIDAY_SHARE_TYPE_AND_AMOUNT = "holiday_rawad_type_and_amount";
    static constexpr const char* HOLIDAY_SHARE_FONT_COLOR = "holiday_share_fontColor";
    static constexpr const char* HOLIDAY_SHARE_BACK_COLOR = "holiday_share_backColor";
    // A share pays at most this much of one kind, whatever the setting says.
    static constexpr int kMaxRewardAmount = 100000, kMaxRewardBoxes = 10;

    static HolidayShareManager& Instance();

    // (Re)reads the campaign: starts the picture download and keeps, resets or drops the record.
    void InitDragonBoatData();
    void ResetHolidayActivityData(int holidayShareID);
    void SaveProgress();
    bool DataEnable() const { return data_.has_value(); }
    const std::optional<HolidayShareData>& Data() const { return data_; }

    // The record's flags: true without a record; setting one saves it, and does nothing without one.
    bool sharePopupShown() const { return data_ ? data_->sharePopupShown : true; }
    bool shareInfoShown() const { return data_ ? data_->shareInfoShown : true; }
    bool gotShareRaward() const { return data_ ? data_->gotShareRaward : true; }
    bool hadShared() const { return data_ ? data_->hadShared : true; }
    void sharePopupShown(bool v) { SetFlag(&HolidayShareData::sharePopupShown, v); }
    void shareInfoShown(bool v) { SetFlag(&HolidayShareData::shareInfoShown, v); }
    void gotShareRaward(bool v) { SetFlag(&HolidayShareData::gotShareRaward, v); }
    void hadShared(bool v) { SetFlag(&HolidayShareData::hadShared, v); }
    // A share was sent and its reward not yet granted.
    bool RewardDue() const { return data_ && data_->hadShared && !data_->gotShareRaward; }
    // Marks the reward granted once (saved); false when it was granted already or there is no record,
    // so the caller hands nothing out.
    bool HolidayShareSuccess();

    static int holidayShareID();
    static std::string holidayShareTexture();
    static std::string holidayShareContent();
    static std::string holidayShareTitle();
    static std::string holidayShareTips();
    // The reward setting "type#amount"; a missing or broken one, or an amount at or below 0, gives one
    // super mystery box.
    static int holidayShareRawardType();
    static int holidayShareRawardAmount();
    static eng::Color backgroundColor32();
    static eng::Color fontColor32();
    static int64_t holidayShareStartTime();
    static int64_t holidayShareEndTime();
    static int64_t ChangeToTimeStamp(int64_t datetime);
    static double GetUnixTimestamp(const Tovrik::DateTime& dt);
    static double GetUnixCurrentTimestamp();
    bool IsHolidayShareEnabled() const;
    static int LastShareID();
    static void LastShareID(int v);
    void DragonBoatShareFail() {}

    // Raised when the share state or picture changes; the front screen's button follows it.
    eng::Event<> RefreshHolidayShareButton;
    // The back key closes the first share popup through it.
    eng::Event<> HolidaySharePopupCloseButton;
    std::shared_ptr<const eng::Texture2D> SharePopupPic;
    bool hasDownloadPic = false;

    void ResetForTests();

  private:
    void SetFlag(bool HolidayShareData::*flag, bool v);
    std::optional<HolidayShareData> data_;
};
