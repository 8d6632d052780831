// Reads arbitrary text as the news reply's "data" object, as the stored notice list and as the popup
// record: reading never throws, and whatever is read keeps the schedule's own rules (a shop picture
// never pops up, the shop list holds at most three pictures, a repeated id is kept once).
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "ScratchProfile.h"
#include "data/settings/MyJsonData.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "meta/profile/ProfileServices.h"
#include "online/account/NoticeManager.h"

namespace {
// The readers run as on a phone with a SIM card.
void prepare() {
    fuzzkit::prepare();
    Globals::hasSIM = true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepare();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        Tovrik::DateTime date;
        int32_t times = 0;
        NoticeManager::ReadPopupRecord(text, date, times);
        NoticeManager::ParseServerDate(text);

        PlayerInfo::Reset();
        NoticeManager::ResetForTests();
        PlayerInfo::Instance().Events().NoticeList(std::string(text));
        PlayerInfo::Instance().Events().NoticePopupData(std::string(text));
        NoticeManager& notices = NoticeManager::Instance();
        notices.LoadData();
        std::set<std::string> ids;
        for (const NoticeDetials& d : notices.Detials())
            if (!ids.insert(d.id).second) std::abort();
        notices.CheckNotice();
        for (const NoticeDetials& d : notices.ShowList())
            if (d.type == NoticeType::ShopPicture) std::abort();
        if (notices.GetShopNoticeList().size() > 3) std::abort();
        while (notices.ShowNoticeDetials()) notices.CloseNotice();
    } catch (...) {
        std::abort();
    }
    return 0;
}
