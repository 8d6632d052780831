// Hands arbitrary bytes to the festival activities' readers: as the "userData" of a lucky-holiday entry,
// the "challengeScore" of a score challenge and the "actlist" of a goal activity (as JSON when the bytes
// read as JSON, else as text), as the holiday share's settings (reward, colours, dates) and as its saved
// record. None throws or crashes; a counter stays at or above 0 and a record saved again reads the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ScratchProfile.h"
#include "data/settings/OnlineSettings.h"
#include "engine/platform/Application.h"
#include "events/activities/SpecificActivity.h"
#include "events/festival/HolidayShareManager.h"
#include "events/festival/LuckyHolidayManager.h"
#include "events/festival/ScoreActivityManager.h"
#include "events/festival/ScoreChallangeManager.h"

namespace {
void prepare() {
    static const bool ready = [] {
        eng::Application::setPersistentDataPath(fuzzkit::scratchFolder());
        return true;
    }();
    (void)ready;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepare();
    using Json = MyJsonData::Json;
    const std::string text(reinterpret_cast<const char*>(data), size);
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) value = text;
    Json list = Json::array();
    for (const auto& [sort, member] : {std::pair{11, "userData"}, {12, "challengeScore"}, {3, "actlist"}}) {
        Json entry = {{"sortid", sort}, {"id", 5}, {"title", "t"}, {"starttime", 0}, {"endtime", 4102444800}};
        entry[member] = value;
        list.push_back(entry);
    }
    SpecificActivity::Instance().LoadData({{"systime", 1}, {"list", list}});
    if (LuckyHolidayManager::Instance().CollectNumInServer() < 0 ||
        LuckyHolidayManager::Instance().DrawNum() < 0)
        std::abort();
    ScoreActivityManager& goals = ScoreActivityManager::Instance();
    goals.RefreshItemState();
    (void)goals.HasReachedTopScore();

    OnlineSettings::SetForTests({{"holiday_rawad_type_and_amount", text},
                                 {"holiday_share_backColor", text},
                                 {"holiday_share_fontColor", text},
                                 {"holiday_share_end_time", text},
                                 {"holiday_share_start_time", text},
                                 {"holiday_share_id", text}});
    if (HolidayShareManager::holidayShareRawardAmount() < 1) std::abort();
    (void)HolidayShareManager::backgroundColor32();
    (void)HolidayShareManager::fontColor32();
    (void)HolidayShareManager::holidayShareEndTime();
    if (const auto record = HolidayShareManager::HolidayShareData::FromJson(text)) {
        const auto again = HolidayShareManager::HolidayShareData::FromJson(record->ToJson());
        if (!again || again->ToJson() != record->ToJson()) std::abort();
    }
    OnlineSettings::SetForTests({});
    SpecificActivity::ResetForTests();
    goals.ResetForTests();
    ScoreChallangeManager::Instance().ResetForTests();
    return 0;
}
